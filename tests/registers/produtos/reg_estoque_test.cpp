/*
 * Works the product register as a user would: it fills fields by name, leaves code fields through
 * SaiDoCodigo, calls the function-key handlers and then checks the tables. A tag of −1 before show
 * opens an insert and a product's code opens it for editing; without a tag, F5 starts the insert.
 * F7 validates and saves the product with its barcodes, branch prices, quantity prices and log. A
 * refusal raises EAbort, with its text in mensagens. The code of a saved product is read from
 * getUltValorChavePri.
 */
#include "ProdutosTeste.h"
#include "common/Povoado.h"

#include "frame/config/Ini.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Documentos.h"
#include "frame/forms/Dialogos.h"
#include "frame/config/Pastas.h"
#include "registers/dados/Precificacao.h"
#include "registers/dados/Produtos.h"
#include "registers/produtos/UnitRegEstoque.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

// Takes the first twelve digits and has the check digit added, so a barcode in these tests is
// valid unless it is broken on purpose.
QString ean13(const char *doze) { return CompletaDigitoEan13(QString::fromLatin1(doze)); }

class RegEstoque : public Povoado<ProdutosTeste>
{
protected:
    void Povoa() override
    {
        SQL_Executa("INSERT INTO grupo (codigo, nome) VALUES (1, 'BEBIDAS')");
        SQL_Executa("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (2, 'REFRIGERANTES', 1)");
    }
    void TearDown() override
    {
        // Both settings are static members of the form, so a value left here would reach the forms
        // of the next test. The composition callback also captures a local variable by reference.
        TFormRegEstoque::SetAbreComposicao({});
        TFormRegEstoque::SetArquivoPreenchimento(QString());
        ProdutosTeste::TearDown();
    }

    // Controls are found by name: edt followed by the column's name in upper case.
    static QLineEdit *edit(TFormRegEstoque &f, const QString &n) { return f.Controle<QLineEdit>(n); }
    static TEditNum *num(TFormRegEstoque &f, const QString &n) { return f.Controle<TEditNum>(n); }

    // Uses the form's own entry fields and button, so the button's checks run and their EAbort
    // reaches the caller. A vendaEmb of zero means no branch price, and then no estcodemb row is
    // saved.
    void incluiCodigo(TFormRegEstoque &f, const QString &ean, Currency fator = Currency(1), Currency vendaEmb = {})
    {
        f.edtNovoEan->setText(ean);
        f.edtNovoFator->SetValor(fator);
        f.edtNovoVendaEmb->SetValor(vendaEmb);
        f.btnIncluirCodigoClick();
    }

    // A product saved through the screen; its code.
    int novoProduto(const QString &nome, const QStringList &codigos = {})
    {
        TFormRegEstoque f;
        f.SetTag(-1);
        f.show();
        edit(f, "edtNOME")->setText(nome);
        edit(f, "edtUN")->setText("UN");
        for (const QString &c : codigos)
            incluiCodigo(f, c);
        f.mF7Click();
        // The code is never typed, so it is taken from the key of the last record saved.
        return TFormReg::getUltValorChavePri().toInt();
    }
};

}  // namespace

TEST_F(RegEstoque, IncluiComCodigosEmbalagemEPrecoPorQuantidadeDepoisAltera)
{
    const QString unidade = ean13("789100000001"), caixa = ean13("789100000002");
    int codigo = 0;
    {
        TFormRegEstoque f;
        f.SetTag(-1);
        f.show();
        ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo);
        edit(f, "edtNOME")->setText("REFRIGERANTE COLA 2L");
        edit(f, "edtUN")->setText("UN");
        edit(f, "edtCODNCM")->setText("22021000");
        edit(f, "edtSUBGRUPO")->setText("2");
        // Stands for the user leaving the field; this is the step that looks up the code and puts
        // its name in the label.
        f.SaiDoCodigo("SUBGRUPO");
        EXPECT_EQ(f.Controle<QLabel>("pnlSUBGRUPO")->text().trimmed(), "REFRIGERANTES");
        // Position 0 of this list is saved as '00', and position 3 of the ICMS list as 'F', as the
        // query below expects.
        f.cbTIPO->setCurrentIndex(0);
        f.Controle<QComboBox>("edtICMS_SAI")->setCurrentIndex(3);
        num(f, "edtCUSTO")->SetValor(Currency::fromRaw(45000));
        num(f, "edtVENDA")->SetValor(Currency(8));
        incluiCodigo(f, unidade);
        incluiCodigo(f, caixa, Currency(6), Currency(45));
        // From 12 units on, 7,20 against the price of 8,00. The table keeps the discount of 10%,
        // and the grid shows 7,20 again when the product is reopened.
        f.edtQtQuant->SetValor(Currency(12));
        f.edtQtValor->SetValor(Currency::fromRaw(72000));
        f.btnIncluirPrecoQtClick();
        f.mF7Click();
        // Opened with tag −1, the form ends once the product is saved. Started with F5 it goes on
        // to the next insert instead, as NovoProdutoNaoHerdaONomeDoSubgrupoDoAnterior shows.
        EXPECT_EQ(f.result(), QDialog::Accepted);
        codigo = TFormReg::getUltValorChavePri().toInt();
    }
    ASSERT_GT(codigo, 0);
    // situacao, cadastro, useratu, descitem and balanca were not filled in above; the form
    // supplies them.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque WHERE codigo = :c AND nome = 'REFRIGERANTE COLA 2L' AND un = 'UN' "
                    "AND codncm = '22021000' AND subgrupo = 2 AND tipo = '00' AND icms_sai = 'F' AND situacao = 'A' "
                    "AND cadastro IS NOT NULL AND useratu = 1 AND descitem = '1' AND balanca = '0'", {{"c", codigo}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE codigo = :c", {{"c", codigo}}), 2);
    EXPECT_EQ(valor("SELECT fator FROM estcod WHERE ean = :e", {{"e", caixa}}).value<Currency>(), Currency(6));
    EXPECT_EQ(valor("SELECT venda FROM estcodemb WHERE ean = :e AND codprod = :c AND codfil = 1", {{"e", caixa}, {"c", codigo}})
                  .value<Currency>(), Currency(45));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcodemb WHERE ean = :e", {{"e", unidade}}), 0) << "no branch price typed";
    EXPECT_EQ(valor("SELECT percdesc FROM est_precoporquant WHERE codprod = :c AND quant = 12", {{"c", codigo}})
                  .value<Currency>(), Currency(10)) << "7,20 on 8,00";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM logcad WHERE tabela = 'ESTOQUE' AND campo = 'CADASTRO' AND pk = :c", {{"c", codigo}}), 1);

    // editing: a new cost keeps the old one, a barcode removed goes away and the change is logged
    TFormRegEstoque f;
    f.SetTag(codigo);
    f.show();
    ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Editando);
    EXPECT_EQ(f.gridCodigos->Cells(0, 1), unidade);
    EXPECT_EQ(f.gridPrecoQt->Cells(1, 1), "7,20");
    EXPECT_EQ(f.cbTIPO->currentIndex(), 0);
    // Locate also makes the box's row the current one, which is the row the button removes.
    ASSERT_TRUE(f.gridCodigos->Locate(0, caixa));
    f.btnExcluirCodigoClick();
    num(f, "edtCUSTO")->SetValor(Currency(5));
    edit(f, "edtNOME")->setText("REFRIGERANTE COLA 2 LITROS");
    f.mF7Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE codigo = :c", {{"c", codigo}}), 1);
    // The box's branch price of 45,00 must go with its barcode, or a price would remain for a code
    // the product no longer has.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcodemb WHERE codprod = :c", {{"c", codigo}}), 0);
    EXPECT_EQ(valor("SELECT custoant FROM estoque WHERE codigo = :c", {{"c", codigo}}).value<Currency>(), Currency::fromRaw(45000));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM logcad WHERE tabela = 'ESTOQUE' AND campo = 'NOME' AND vatu = 'REFRIGERANTE COLA 2 LITROS'"), 1);
    // The log entry lists the barcodes that remain, here only the unit's.
    EXPECT_EQ(valor("SELECT vatu FROM logcad WHERE tabela = 'ESTOQUE' AND campo = 'ESTCOD'").toString(), unidade);
}

TEST_F(RegEstoque, RecusasComSuasMensagensSemGravarNada)
{
    const QString usado = ean13("789100000010");
    // Owns the barcode that the other product tries to take at the end of the test.
    const int outro = novoProduto("AGUA MINERAL", {usado});
    ASSERT_GT(outro, 0);
    mensagens.limpa();

    TFormRegEstoque f;
    f.show();
    f.mF5Click();
    // a barcode with a wrong check digit is refused as it is typed
    QString errado = usado;
    // Index 12 is the check digit. Adding 1 modulo 10 always gives a different single digit, with
    // 9 turning into 0.
    errado[12] = QChar(u'0' + (errado[12].digitValue() + 1) % 10);
    EXPECT_THROW(incluiCodigo(f, errado), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Código de barras inválido: o dígito verificador não confere.");
    EXPECT_TRUE(f.gridCodigos->Vazia());
    incluiCodigo(f, "1234");
    EXPECT_EQ(f.gridCodigos->Cells(0, 1), "1234") << "an internal code of the firm is not a GTIN";
    EXPECT_THROW(incluiCodigo(f, "1234"), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Código de barras já informado.");

    struct Caso { const char *campo, *texto; QString mensagem; };
    const QList<Caso> casos = {
        {"edtNOME", "", QStringLiteral("Favor informar o campo \"Descrição\".")},
        {"edtCODNCM", "2202100", QStringLiteral("O NCM deve conter 8 dígitos.")},
        {"edtCODCEST", "12345", QStringLiteral("O CEST deve conter 7 dígitos.")},
    };
    // Each pass first puts good values back in all four fields and then spoils one, so a single
    // rule can fire. The spoiled value has to be written last.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        edit(f, "edtNOME")->setText("SUCO");
        edit(f, "edtUN")->setText("UN");
        edit(f, "edtCODNCM")->setText("22021000");
        edit(f, "edtCODCEST")->clear();
        edit(f, c.campo)->setText(QString::fromLatin1(c.texto));
        EXPECT_THROW(f.mF7Click(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), c.mensagem);
    }
    // a code typed in a reference field must exist
    edit(f, "edtCODCEST")->clear();
    edit(f, "edtLINHA")->setText("99");
    // The code was never looked up through SaiDoCodigo, so F7 has to check for itself that the
    // line exists.
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Linha: código 99 não cadastrado.");
    edit(f, "edtLINHA")->clear();

    // a barcode of another product
    edit(f, "edtNOME")->setText("SUCO");
    edit(f, "edtCODNCM")->clear();
    edit(f, "edtCODCEST")->clear();
    // Accepted into the grid: that the barcode belongs to another product is found only on saving.
    incluiCodigo(f, usado);
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código de barras %1 já cadastrado no produto %2 - AGUA MINERAL.").arg(usado).arg(outro));
    // Only AGUA MINERAL is there, so none of the refused saves left a row behind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE ean = :e", {{"e", usado}}), 1);
    EXPECT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo) << "the typing is kept";
}

TEST_F(RegEstoque, ArquivoDePreenchimentoDaNotaDoFornecedor)
{
    struct Caso { QString ean; int codigos; };
    // An invoice states SEM GTIN for an item without a barcode. That text must not be stored as a
    // code, so the first case expects none.
    for (const Caso &c : {Caso{"SEM GTIN", 0}, Caso{ean13("789100000001"), 1}}) {
        SCOPED_TRACE(c.ean.toStdString());
        const QString arquivo = DiretorioTemp() + "/regest.ini";
        IniFile ini;
        // Written in mixed case on purpose; the form is expected to show both the name and the
        // unit in capitals.
        ini.define("REG", "NOME", "Sabao em po 1kg");
        ini.define("REG", "UN", "un");
        ini.define("REG", "CODNCM", "34022000");
        ini.define("REG", "ESTGEN", "34");
        ini.define("REG", "EAN", c.ean);
        ini.define("REG", "CUSTO", "12.3456");
        ASSERT_TRUE(ini.grava(arquivo));
        // Only names the file; the form reads it when show starts the insert.
        TFormRegEstoque::SetArquivoPreenchimento(arquivo);

        TFormRegEstoque f;
        f.SetTag(-1);
        f.show();
        EXPECT_FALSE(QFile::exists(arquivo)) << "the file is read once";
        EXPECT_EQ(edit(f, "edtNOME")->text(), "SABAO EM PO 1KG");
        EXPECT_EQ(edit(f, "edtUN")->text(), "UN");
        EXPECT_EQ(edit(f, "edtCODNCM")->text(), "34022000");
        EXPECT_EQ(edit(f, "edtESTGEN")->text(), "34");
        // All four decimals of 12.3456 survive, with no rounding to cents.
        EXPECT_EQ(num(f, "edtCUSTO")->Valor(), Currency::fromRaw(123456));
        f.mF7Click();
        const int codigo = TFormReg::getUltValorChavePri().toInt();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE codigo = :c", {{"c", codigo}}), c.codigos);
        EXPECT_EQ(valor("SELECT custo FROM estoque WHERE codigo = :c", {{"c", codigo}}).value<Currency>(), Currency::fromRaw(123456));
    }
    // the next insert starts empty
    TFormRegEstoque f;
    f.SetTag(-1);
    f.show();
    // No path was set again, so an empty name shows that nothing of the earlier file is left.
    EXPECT_EQ(edit(f, "edtNOME")->text(), "");
}

// A cost in the pre-fill file that a product cannot hold refuses the whole
// file with its line: the new product's form shows nothing of it.
TEST_F(RegEstoque, CustoImpossivelDoArquivoDePreenchimentoRecusado)
{
    // Three kinds of refusal: text that is no finite number, negative amounts, and amounts over
    // the limit. 18446744073709551616 is 2 to the 64th, too large for a 64-bit integer, and must
    // be reported as over the limit, not wrap round to a small value.
    const struct { const char *custo; const char *motivo; } casos[] = {
        {"nan", "inválido"}, {"inf", "inválido"}, {"-inf", "inválido"}, {"doze", "inválido"}, {"12,5,0", "inválido"},
        {"-0.01", "negativo"}, {"-5", "negativo"},
        {"1e30", "acima do limite de 999.999,9999"}, {"18446744073709551616", "acima do limite de 999.999,9999"},
        {"1000000", "acima do limite de 999.999,9999"}, {"1.000.000,00", "acima do limite de 999.999,9999"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.custo);
        const QString esperado = QStringLiteral("Linha \"CUSTO=%1\" do arquivo de preenchimento do produto com custo %2. "
                                                "Nenhum dado do arquivo foi usado.")
                                     .arg(QString::fromLatin1(c.custo), QString::fromUtf8(c.motivo));
        // Emptied on each pass, so the message compared comes from this cost and not from the one
        // before.
        mensagens.limpa();
        EXPECT_THROW(Produto_CustoDoPreenchimento(QString::fromLatin1(c.custo)), EAbort);
        EXPECT_EQ(mensagens.ultimo(), esperado);
    }
    // The limit itself is accepted. Its raw value does not fit in 32 bits, hence the LL.
    EXPECT_EQ(Produto_CustoDoPreenchimento("999999.9999"), Currency::fromRaw(9999999999LL));
    // With a comma present, the comma is the decimal mark and the point groups thousands, giving
    // 1234,50. Without one, as in the line above, the point is the decimal mark.
    EXPECT_EQ(Produto_CustoDoPreenchimento("1.234,50"), Currency::fromRaw(12345000));
    // An empty cost is no error and counts as zero.
    EXPECT_EQ(Produto_CustoDoPreenchimento(""), Currency());

    const QString arquivo = DiretorioTemp() + "/regest.ini";
    IniFile ini;
    // Name and barcode are good here, so the empty field and grid at the end show that one bad
    // cost discards the whole file.
    ini.define("REG", "NOME", "Sabao em po 1kg");
    ini.define("REG", "EAN", ean13("789100000001"));
    ini.define("REG", "CUSTO", "nan");
    ASSERT_TRUE(ini.grava(arquivo));
    TFormRegEstoque::SetArquivoPreenchimento(arquivo);
    mensagens.limpa();
    TFormRegEstoque f;
    f.SetTag(-1);
    f.show();
    EXPECT_EQ(mensagens.ultimo(), "Linha \"CUSTO=nan\" do arquivo de preenchimento do produto com custo inválido. "
                                  "Nenhum dado do arquivo foi usado.");
    // The file is removed even when refused, so the next insert does not meet the same error.
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(edit(f, "edtNOME")->text(), "");
    EXPECT_TRUE(f.gridCodigos->Vazia());
}

TEST_F(RegEstoque, ProdutoComMovimentoNaoSeExcluiEComposicaoPeloGancho)
{
    const int codigo = novoProduto("PARAFUSO");
    // One purchase movement is enough to keep the product.
    SQL_Executa("INSERT INTO razaloja (chavepri, codigo, movto, quant, codfil) VALUES (1, :c, 'CO', 10, 1)", {{"c", codigo}});
    TFormRegEstoque f;
    f.show();
    ASSERT_TRUE(f.CarregaRegistro(codigo));
    EXPECT_THROW(f.mF3Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Este produto possui movimentação, documentos ou saldo em estoque e não pode ser "
                                  "excluído.\nPara retirá-lo de uso, altere sua situação para Inativo.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque WHERE codigo = :c", {{"c", codigo}}), 1);

    // Refused because no callback is set yet; once there is one, it receives the code of the
    // product on screen.
    EXPECT_THROW(f.btnComposicaoClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Função indisponível neste momento.");
    int aberto = 0;
    TFormRegEstoque::SetAbreComposicao([&](int p) { aberto = p; });
    f.btnComposicaoClick();
    EXPECT_EQ(aberto, codigo);

    // the picture goes to the image folder under the product's code
    Pastas().online = pasta() + "/online";
    const QString foto = pasta() + "/foto.JPG";
    { QFile f(foto); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("jpeg"); }
    // Answers for the file dialog, so btnImagemClick gets this path without opening a window.
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return foto; });
    f.btnImagemClick();
    Dialogos::SetSeletorArquivo({});
    // The picture is named after the product's code, with the extension in lower case although the
    // chosen file ends in .JPG.
    EXPECT_TRUE(QFile::exists(QStringLiteral("%1/online/img/ITEM_%2.jpg").arg(pasta()).arg(codigo)));

    // No product is loaded in this form, so the button refuses although the callback is still set.
    TFormRegEstoque vazio;
    vazio.show();
    EXPECT_THROW(vazio.btnComposicaoClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Selecione um produto de composição");
}

TEST_F(RegEstoque, PrecoDeVendaCalculadoNoCadastro)
{
    SQL_Executa("INSERT INTO aliquota (codigo, nome, valor) VALUES (3, 'ICMS 18', 18)");
    SQL_Executa("INSERT INTO piscof (codigo, descricao, aliqpis, aliqcofins) VALUES (4, 'NORMAL', 1.65, 7.6)");
    TFormRegEstoque f;
    f.show();
    f.mF5Click();
    num(f, "edtCUSTO")->SetValor(Currency(10));
    num(f, "edtCUSTOFIXO")->SetValor(Currency(10));
    num(f, "edtLUCRO")->SetValor(Currency(20));
    // Typed without SaiDoCodigo, yet its 18% counts in the first price: the calculation takes the
    // codes as they stand in the fields.
    edit(f, "edtALIQUOTA")->setText("3");
    edit(f, "edtPISCOF")->setText("4");
    f.SaiDoCodigo("PISCOF");
    EXPECT_EQ(f.Controle<QLabel>("pnlPISCOF")->text().trimmed(), "NORMAL");
    f.Controle<QComboBox>("edtICMS_SAI")->setCurrentIndex(0);   // taxed
    f.btnCalcularPrecoClick();
    // 10 plus 10% is 11, and 11 / 0,5275 = 20,853…, which gives 20,85. Nothing has been saved, so
    // the figures come from the screen.
    EXPECT_EQ(num(f, "edtVENDA")->Valor(), Currency::fromRaw(208500));
    // The rate code stays typed, but its 18% leaves the divisor, which becomes 1 − 0,2925 =
    // 0,7075.
    f.Controle<QComboBox>("edtICMS_SAI")->setCurrentIndex(3);   // tax substitution: no ICMS in the price
    f.btnCalcularPrecoClick();
    EXPECT_EQ(num(f, "edtVENDA")->Valor(), Currency::fromRaw(155500)) << "11 / 0,7075 = 15,547…";
    // 95 plus the 9,25 of PIS and Cofins is more than 100, so the divisor is negative.
    num(f, "edtLUCRO")->SetValor(Currency(95));
    EXPECT_THROW(f.btnCalcularPrecoClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), tPrecificacao::MensagemDivisor);
    EXPECT_EQ(num(f, "edtVENDA")->Valor(), Currency::fromRaw(155500)) << "a refused price leaves the one typed";
}

TEST_F(RegEstoque, NovoProdutoNaoHerdaONomeDoSubgrupoDoAnterior)
{
    TFormRegEstoque f;
    f.show();
    f.mF5Click();
    edit(f, "edtNOME")->setText("GUARANA 2L");
    edit(f, "edtUN")->setText("UN");
    edit(f, "edtSUBGRUPO")->setText("2");
    f.SaiDoCodigo("SUBGRUPO");
    ASSERT_EQ(f.Controle<QLabel>("pnlSUBGRUPO")->text().trimmed(), "REFRIGERANTES");
    f.mF7Click();
    ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo) << "an insert starts the next one";
    EXPECT_TRUE(edit(f, "edtSUBGRUPO")->text().isEmpty());
    // Checked apart from the field, because the name is a separate label: clearing the code alone
    // could leave the former subgroup on screen.
    EXPECT_TRUE(f.Controle<QLabel>("pnlSUBGRUPO")->text().trimmed().isEmpty());
}

TEST_F(RegEstoque, FilialDeDestinoNaoCriaProdutoDaMatriz)
{
    Config("SincCgcOrigem", "99.888.777/0001-00");
    TFormRegEstoque f;
    f.show();
    // If show has already started an insert, F6 leaves it first; otherwise the state checked after
    // the refusal would prove nothing.
    if (f.cliDtSet().State() == EstadoDataSet::Inserindo) f.mF6Click();
    mensagens.limpa();
    EXPECT_THROW(f.mF5Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Não é possível efetuar o cadastro.\nSolicite o registro a matriz.");
    EXPECT_NE(f.cliDtSet().State(), EstadoDataSet::Inserindo);
    // Lifts the refusal, and the form already open obeys at its next F5.
    Config("SincNoEst", "TRUE");
    f.mF5Click();
    EXPECT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo);
}

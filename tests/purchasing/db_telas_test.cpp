// The purchasing screens driven offscreen by their controls: the receipt
// form with its item dialog, the payables, the freight document, the
// consult and the entry register.
#include "CompraTeste.h"
#include "common/RelatoriosCapturados.h"

#include "purchasing/AcoesCompras.h"
#include "finance/UnitRegPortador.h"
#include "purchasing/consulta/UnitCompraRecebimentoCon.h"
#include "purchasing/consulta/UnitCompraRecebimentoFrete.h"
#include "purchasing/consulta/UnitFisco_RegistroEntrada.h"
#include "purchasing/recebimento/EditNotaExt.h"
#include "purchasing/recebimento/UnitCompraRecebimento.h"
#include "purchasing/recebimento/UnitCompraRecebimento_AlteraTributos.h"
#include "purchasing/recebimento/UnitCompraRecebtoEditarItens.h"
#include "purchasing/recebimento/UnitCompraRecebtoPagar.h"
#include "purchasing/recebimento/UnitCompraRecebtoPedido.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/PesquisaPorCodigo.h"
#include "stock/posting/MovInterna.h"
#include "stock/posting/Pesquisa.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "frame/config/Pastas.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/Browser.h"

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// Drives the purchasing windows offscreen by filling their controls and calling their handlers,
// then checks the controls, the messages and the database rows that result. The base fixture
// supplies the database and the helpers that write receipts, build items and run an action that
// may be refused. Static hooks stand in for the person: one feeds the item editor, one acts inside
// each dialog as it opens, and a queue of answers replies to the questions. Those hooks are shared
// state, so they must be set before the handler that opens a window and cleared before the locals
// they refer to are gone. Data goes from the inserted rows or typed fields through a form into its
// grid and totals, and from there to the tables or to captured printouts.
class TelasCompraTeste : public CompraTeste
{
protected:
    void TearDown() override
    {
        // Both hooks are static and hold lambdas that refer to locals of a test, so they are
        // emptied here, before the base class takes its own setup down.
        TFormCompraRecebimento::SetEditorItem({});
        Dialogos::SetRoteiro({});
        CompraTeste::TearDown();
    }
    // The receipt form with supplier 40, model 01, document 1234 series 1.
    void cabecalho(TFormCompraRecebimento &f)
    {
        // Setting the text by code moves no focus, so the exit handler is called by hand. It is
        // what looks the supplier up and fills the name, CNPJ and city beside the code.
        f.edtFornec->setText(QString::number(kFornecedor));
        f.edtFornecExit();
        f.edtNumero->setText(QStringLiteral("1234"));
        f.edtSerie->setText(QStringLiteral("1"));
        f.edtEmissao->SetData(QDate(2024, 3, 4));
        f.edtDtEntrada->SetData(QDate(2024, 3, 5));
    }
    // Items come in through the editor hook, as the item dialog gives them.
    void incluiItens(TFormCompraRecebimento &f, QList<tItemRecebimento> itens)
    {
        // The hook plays the item dialog: true means an item was confirmed and is now in it, false
        // means the dialog was given up.
        TFormCompraRecebimento::SetEditorItem([&itens](TFormCompraRecebimento &, int, tItemRecebimento &it) {
            if (itens.isEmpty()) return false;
            // The form numbers the line before it calls the editor. The whole item is replaced
            // below, so that number is kept and put back; otherwise each line would carry whatever
            // sequence the test's item was built with.
            const int seq = it.seq;
            it = itens.takeFirst();
            it.seq = seq;
            // Each F5 is expected to ask the editor once, which takes one item off the list. If F5
            // stopped calling the hook, the list would never empty and this loop would not end.
            return true;
        });
        while (!itens.isEmpty()) f.cF5Click();
    }
    // The receipts consult shown, searching March 2024.
    static void pesquisaMarco(TFormCompraRecebimentoCon &con)
    {
        // The period must be set before the search: the helpers' receipts fall in March 2024, and
        // the tests that follow count on one of them being selected afterwards.
        con.show();
        con.edtDataIni->SetData(QDate(2024, 3, 1));
        con.edtDataFim->SetData(QDate(2024, 3, 31));
        con.btnPesquisarClick();
    }
};

TEST_F(TelasCompraTeste, RecebimentoCalculaRateiaEFinaliza)
{
    TFormCompraRecebimento f;
    f.show();
    cabecalho(f);
    // the key's first 25 digits from the supplier, emission and series
    f.edtTipoNota->setCurrentIndex(5);
    // The expected 25 digits are 6 + 14 + 5: state 35 with year and month 2403, the supplier's
    // CNPJ, then model 55 and series 1 padded to 001. Entering the key field is what writes them.
    f.edtEmissao->SetData(QDate(2024, 3, 15));
    f.edtChaveNfeEnter();
    EXPECT_EQ(f.edtChaveNfe->text(), QStringLiteral("352403") + QString::fromLatin1(kCnpj) + QStringLiteral("55001"));
    f.edtChaveNfe->clear();
    // Going back to the first note type hides the key field, and the date returns to the header's
    // 4 March, so the rest of the test runs on a note without a key.
    f.edtTipoNota->setCurrentIndex(0);
    EXPECT_FALSE(f.edtChaveNfe->isVisible());
    f.edtEmissao->SetData(QDate(2024, 3, 4));

    // 3 x 0.3333 is 0.9999, and the grid is expected to show 0,99: the subtotal is cut at two
    // places, where rounding would give 1,00.
    tItemRecebimento a = item(1, Currency(3), c("0.3333"), "5102", "040");
    tItemRecebimento b = item(2, Currency(1), c("0.33"), "5102", "040");
    // The deferred tax comes off the line's ICMS: 18% of 100 is 18, less 6 deferred leaves the
    // 12,00 expected in the grid. The 33.33 is the same 6 as a share of 18.
    tItemRecebimento d = item(3, Currency(1), c("0.33"), "5102", "051");
    d.baseIcms = Currency(100);
    d.aliqIcms = Currency(18);
    d.valorDif = Currency(6);
    d.percDif = c("33.33");
    incluiItens(f, {a, b, d});
    // Row 0 holds the titles, so three items make four rows and the first item is at row 1. The
    // same count applies to the other grids in these tests.
    ASSERT_EQ(f.gridItens->RowCount(), 4);
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cSubtotal, 1), QStringLiteral("0,99"));
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cValorIcms, 3), QStringLiteral("12,00"));
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cSeq, 3), QStringLiteral("3"));

    // three equal lines share the note's freight, the last one taking the rest
    f.gridItens->SetRow(3);
    // F3 takes the selected line out. The two lines that are not 1 x 0.33 are replaced in turn,
    // which leaves three equal lines adding up to 0.99.
    f.cF3Click();
    incluiItens(f, {item(3, Currency(1), c("0.33"), "5102", "040")});
    f.gridItens->SetRow(1);
    f.cF3Click();
    incluiItens(f, {item(1, Currency(1), c("0.33"), "5102", "040")});
    f.AtualizaCalculo(true);
    EXPECT_EQ(f.edtValorItens->Valor(), c("0.99"));
    // 10 / 3 is 3.33 for the first two lines, and the last takes 10 - 6.66 = 3.34, so the shares
    // add up to the freight exactly. The note's total is then 0.99 + 10 = 10.99.
    f.edtFreteN->SetValor(Currency(10));
    f.btnRateiaFreteClick();
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cFrete, 1), QStringLiteral("3,33"));
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cFrete, 2), QStringLiteral("3,33"));
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cFrete, 3), QStringLiteral("3,34"));
    EXPECT_EQ(f.edtTotalNota->Valor(), c("10.99"));

    // Enter in "Fator" asks the factor; 0 becomes 1, a text that is no number is refused
    f.gridItens->setCurrentCell(0, TFormCompraRecebimento::cFator);
    f.gridItens->SetRow(1);
    // The handler is called directly, without a key event, and works on the current cell. Both the
    // row and the factor column must therefore be current before the call.
    f.gridItens->setCurrentCell(f.gridItens->currentRow(), TFormCompraRecebimento::cFator);
    QString resposta = QStringLiteral("0");
    // The answer is captured by reference, so changing the variable below changes what the next
    // question receives without installing the hook again. Returning true stands for confirming
    // the input.
    Dialogos::SetEntradaTexto([&](const QString &, const QString &, QString &v) { v = resposta; return true; });
    f.gridItensKeyPress();
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cFator, 1), QStringLiteral("1,000"));
    resposta = QStringLiteral("doze");
    // Recusa runs the action and gives back the text it was refused with, or an empty text when it
    // went through. The tests use it both ways.
    EXPECT_EQ(Recusa([&] { f.gridItensKeyPress(); }), QStringLiteral("Fator não informado ou inválido."));
    // The input hook refers to a local of this test and the fixture's own teardown does not touch
    // it, so it is emptied as soon as it is no longer needed.
    Dialogos::SetEntradaTexto({});

    mensagens.respostas = {true, false};   // finish, no payables
    f.cF7Click();
    // There is no WHERE clause because this test saves a single receipt. A second one would make
    // the query ambiguous.
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM compra")), QStringLiteral("F"));
    EXPECT_EQ(linhas("icompra"), 3);
    EXPECT_TRUE(f.gridItens->Vazia()) << "a new receipt clears the screen";
}

TEST_F(TelasCompraTeste, RecebimentoCarregadoMostraModeloEPosicao)
{
    struct Caso
    {
        const char *refcia;
        int modelo;
    };
    // The note type is read back from the prefix of the stored reference: "NF" selects the first
    // entry of the box and "NT" the eighth, index 7.
    const Caso casos[] = {{"NF-000000001", 0}, {"NT-000000002", 7}};
    int codigo = 0;
    for (const Caso &k : casos) {
        compra(++codigo, 40, Currency(10), k.refcia, "1", "", "C");
        itemCompra(codigo, 1, Currency(10), 5102, "000");
        // The reason is tied to the receipt by its code together with the table name, and the red
        // label has to find it by that pair.
        exec("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (:c, 'COMPRA', 'ERRO DE DIGITACAO')",
             {{QStringLiteral("c"), codigo}});
        TFormCompraRecebimento f;
        // The tag says which receipt to open and is read when the form is shown, so it comes
        // before show. A new form is made for each case so that nothing of the previous receipt
        // remains.
        f.SetTag(codigo);
        f.show();
        EXPECT_EQ(f.edtTipoNota->currentIndex(), k.modelo) << k.refcia;
        EXPECT_EQ(f.lblPosicao->text(), QStringLiteral("Posição: Cancelada"));
        EXPECT_TRUE(f.lblCancelado->isVisible());
        EXPECT_EQ(f.lblCancelado->text(), QStringLiteral("Registro Cancelado:  ERRO DE DIGITACAO"));
        // A cancelled receipt can be looked at, but the button that finishes it has to be off.
        EXPECT_FALSE(f.Controle<QPushButton>(QStringLiteral("btnF7"))->isEnabled());
    }
}

TEST_F(TelasCompraTeste, AjusteFiscalLiberaOCodigoDoProdutoRepetido)
{
    compra(1, 40, Currency(30), "01-000000001", "1", "", "F");
    itemCompra(1, 1, Currency(10), 5102, "000");
    itemCompra(1, 2, Currency(20), 5102, "000");
    itemCompra(1, 1, Currency(30), 5102, "000");
    // The helper takes no sequence, so the lines are numbered from their prices: 10, 20 and 30
    // become 1, 2 and 3. Rows 1 to 3 then hold products 1, 2 and 1, the order the expected list
    // relies on.
    exec("UPDATE icompra SET seq = unitario / 10");
    TFormCompraRecebimento f;
    // The adjustment mode is chosen before the form is shown, so that the receipt, already
    // finished, is loaded with its items open to F4.
    f.ajusteFiscal = true;
    f.SetTag(1);
    f.show();
    ASSERT_EQ(f.gridItens->RowCount(), 4);
    QList<bool> codigoLiberado;
    // F4 returns only after the dialog has closed, so the state of the code field is noted from
    // inside the script while the dialog is open. Other dialogs are ignored by the cast.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *e = dynamic_cast<TFormCompraRecebtoEditarItens *>(&d)) codigoLiberado << e->edtCodigo->isEnabled();
    });
    for (int linha = 1; linha <= 3; ++linha) {
        f.gridItens->SetRow(linha);
        f.cF4Click();
    }
    // Product 1 is on rows 1 and 3, so its code is enabled there; product 2 comes once, on row 2,
    // and its code stays locked.
    const QList<bool> esperado{true, false, true};
    EXPECT_EQ(codigoLiberado, esperado) << "only a product that comes twice";
}

TEST_F(TelasCompraTeste, DefinicaoDeTributosDoItem)
{
    exec("INSERT INTO piscof (codigo, descricao) VALUES (91, 'TRIBUTADO')");
    exec("UPDATE estoque SET icms_sai = '', aliquota = 1, piscof = 91 WHERE codigo = 1");
    QStringList janelas;
    // The script only writes down the class of each window and chooses nothing, so any lookup that
    // opens ends without a choice.
    Dialogos::SetRoteiro([&](QDialog &d) { janelas << QString::fromLatin1(d.metaObject()->className()); });
    TFormCompraRecebimento_AlteraTributos f;
    f.SetCodItem(1);
    f.show();
    // Index -1 is a box with nothing chosen. The rate field shows only for a taxation that uses a
    // rate, so it is hidden now and appears when the first entry is picked.
    EXPECT_EQ(f.boxICMS_SAI->currentIndex(), -1);
    EXPECT_FALSE(f.edtAliq->isVisible());
    f.boxICMS_SAI->setCurrentIndex(0);
    EXPECT_TRUE(f.edtAliq->isVisible());
    EXPECT_EQ(f.edtPisCofNome->text(), QStringLiteral("TRIBUTADO"));
    // a rate code not registered opens the lookup; nothing chosen empties it
    f.edtAliq->setText(QStringLiteral("777"));
    f.edtAliqExit();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("TFormBrowser")});
    EXPECT_TRUE(f.edtAliq->text().isEmpty());
    // The rate is demanded while its field is visible and empty. With the exempt entry chosen
    // further down, the same empty field no longer stops the confirmation.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Favor informar o campo \"Alíquota ICMS\"."));
    // "Isento" hides the rate and leaves the product's own
    f.boxICMS_SAI->setCurrentIndex(1);
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }).toStdString(), "");
    EXPECT_TRUE(f.Confirmado());
    EXPECT_EQ(texto(QStringLiteral("SELECT icms_sai FROM estoque WHERE codigo = 1")), QStringLiteral("I"));
    // The field on the screen was emptied by the failed lookup, yet the product keeps rate code 1:
    // a hidden rate is not written back.
    EXPECT_EQ(texto(QStringLiteral("SELECT aliquota FROM estoque WHERE codigo = 1")), QStringLiteral("1"));
}

TEST_F(TelasCompraTeste, DialogoDoItem)
{
    TFormCompraRecebtoEditarItens f;
    f.SetTag(1);
    // The supplier's state matters only to the CFOP check at the end of the test, where RJ is set
    // against the establishment's SP.
    f.SetUfFornecedor(QStringLiteral("RJ"));
    f.show();
    f.edtQuant->SetValor(Currency(3));
    f.edtUnitario->SetValor(Currency(10));
    f.boxTipoDescItem->setCurrentIndex(0);
    f.edtDesc->SetValor(Currency(5));
    // Leaving the quantity recalculates the line: 3 x 10 = 30, less 5 is 25. The discount given as
    // a value is then turned into a percentage, 5 / 30 = 16.6667, and the box moves to "%" with
    // it.
    f.edtQuantExit();
    EXPECT_EQ(f.edtSubtotal->Valor(), Currency(25));
    EXPECT_EQ(f.edtDesc->Valor(), c("16.6667"));
    EXPECT_EQ(f.boxTipoDescItem->currentText(), QStringLiteral("%"));
    // The previous exit left the box on "%", so it is set back to the value type. A discount of 40
    // is more than the 30 of the line and is refused, and the earlier subtotal of 25 stays.
    f.boxTipoDescItem->setCurrentIndex(0);
    f.edtDesc->SetValor(Currency(40));
    EXPECT_EQ(Recusa([&] { f.edtQuantExit(); }), QStringLiteral("Desconto informado é inválido."));
    EXPECT_EQ(f.edtSubtotal->Valor(), Currency(25));

    // CST 051 brings the deferral into the sum: 18% of 100 is 18, half of it deferred is 9, and
    // 9,00 is what remains as the line's ICMS.
    f.edtCST->setText(QStringLiteral("051"));
    f.edtCSTExit();
    f.edtBaseCalc->SetValor(Currency(100));
    f.edtICMS->SetValor(Currency(18));
    f.edtPercDiferimento->SetValor(Currency(50));
    f.edtBaseCalcExit();
    EXPECT_EQ(f.edtValorDiferimento->Valor(), Currency(9));
    EXPECT_EQ(f.edtVAliqICMS->text(), QStringLiteral("9,00 "));

    f.edtCFOPItem->setText(QStringLiteral("5102"));
    // Messages pile up during a test, so they are cleared first; the last one can then only come
    // from the exit below. A CFOP starting with 5 is for operations inside the state, and this
    // supplier is from another.
    mensagens.limpa();
    f.edtCFOPItemExit();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("CFOP disponível para fornecedores do mesmo estado do estabelecimento (SP)."));
}

TEST_F(TelasCompraTeste, DialogoDoItemTravaOFatorDaEmbalagem)
{
    RegistraPesquisaEstoque();
    // The search factory is global. A destructor takes it away however the test ends, and since
    // this object is declared before the form, the form is destroyed first and never outlives its
    // factory.
    struct Retira
    {
        ~Retira() { SetFabricaDialogoPesquisa(nullptr); }
    } retira;
    Config(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    // The second barcode of product 1 stands for a package of 6. With packages per item turned on,
    // reading this code rather than the product's own is what fixes the factor at 6.
    exec("INSERT INTO estcod (codigo, ean, fator) VALUES (1, '7891000100066', 6)");
    TFormCompraRecebtoEditarItens f;
    f.SetTag(1);
    f.show();
    // the box's barcode brings its factor, which cannot be changed nor reached by Tab
    f.edtCodigo->setText(QStringLiteral("7891000100066"));
    f.edtCodigoExit();
    EXPECT_EQ(f.edtFator->Valor(), Currency(6));
    EXPECT_TRUE(f.edtFator->isReadOnly());
    EXPECT_EQ(f.edtFator->focusPolicy(), Qt::NoFocus);
    // the product's own code: editable and reached again
    f.edtCodigo->setText(QStringLiteral("2"));
    f.edtCodigoExit();
    EXPECT_FALSE(f.edtFator->isReadOnly());
    EXPECT_EQ(f.edtFator->focusPolicy(), Qt::StrongFocus);
}

TEST_F(TelasCompraTeste, DialogoDoItemPesquisaSubtotalDigitadoECodigoTributario)
{
    // product 1 follows a price indexer: its name and value come with it
    GravaConfig(QStringLiteral("Est_Indexador"), QStringLiteral("TRUE"));
    exec("INSERT INTO indexador (codigo, nome, valor, pesol) VALUES (1, 'DOLAR', 5.25, '0')");
    exec("UPDATE estoque SET indexador = 1 WHERE codigo = 1");
    // the search by code, with the product's indexer as the search gives it
    struct PesquisaComIndexador : PesquisaDeProdutosTeste
    {
        // The code is compared as text because the search receives what was typed, and the indexer
        // is among the columns because the item dialog takes it from the search's row.
        PesquisaComIndexador()
            : PesquisaDeProdutosTeste(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.tipo, e.venda, e.venda AS vendapadrao, "
                                                     "e.custo, e.indexador FROM estoque e WHERE CAST(e.codigo AS VARCHAR(10)) = :t"))
        {
        }
        // No window opens here: the query alone decides. It stays open when a product was found
        // and is closed when it has no rows.
        void Executa() override
        {
            if (Dados().tQry1.IsEmpty()) Dados().tQry1.Close();
        }
    };
    SetFabricaDialogoPesquisa([] { return std::make_unique<PesquisaComIndexador>(); });
    QStringList janelas;
    Dialogos::SetRoteiro([&](QDialog &d) { janelas << QString::fromLatin1(d.metaObject()->className()); });
    {
        // Each regime gets its own form inside a block, so the first dialog is gone before the
        // second is built and both are gone before the factory is removed.
        TFormCompraRecebtoEditarItens f;
        f.SetTag(1);
        f.SetCrt(3);
        f.show();
        // "3*1" is a quantity and a code in one field: 3 of product 1. The price is the indexer's
        // 5.25, so the subtotal is 3 x 5.25 = 15.75, and only the code stays in the field.
        f.edtCodigo->setText(QStringLiteral("3*1"));
        f.edtCodigoExit();
        EXPECT_EQ(f.edtCodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(f.edtNome->text(), QStringLiteral(" CANETA [DOLAR]"));
        EXPECT_EQ(f.edtUnitario->Valor(), c("5.25"));
        EXPECT_EQ(f.edtQuant->Valor(), Currency(3));
        EXPECT_EQ(f.edtSubtotal->Valor(), c("15.75"));
        // the sale section takes the product's rate code and shows its rate
        EXPECT_EQ(f.edtIcmVnd->text(), QStringLiteral("0001"));
        EXPECT_EQ(f.edtAliqIcmVnd->text(), QStringLiteral("18,00 "));
        EXPECT_GE(f.edtAliqIcmVnd->width(), f.edtAliqIcmVnd->fontMetrics().horizontalAdvance(QStringLiteral("18,00 ")))
            << "the rate shown can be read";
        f.edtIcmVnd->setText(QStringLiteral("0099"));
        f.edtIcmVndExit();
        EXPECT_TRUE(f.edtAliqIcmVnd->text().isEmpty()) << "a code not in the rate table shows no rate";

        // a typed subtotal gives the unit price
        f.edtSubtotal->SetValor(Currency(100));
        EXPECT_EQ(f.edtUnitario->Valor(), c("33.3333"));
        EXPECT_EQ(f.edtSubtotal->Valor(), Currency(100));

        // the code is checked by the regime: a CST under the normal one
        EXPECT_FALSE(f.pnlSugestao->isVisible());
        // 060 is valid under this regime, so no window opens and the suggestion for the sale
        // appears. The list of windows is checked to be still empty, which also covers the steps
        // above it.
        f.edtCST->setText(QStringLiteral("060"));
        EXPECT_EQ(Recusa([&] { f.edtCSTExit(); }), QString());
        EXPECT_TRUE(f.pnlSugestao->isVisible());
        EXPECT_TRUE(janelas.isEmpty());
        // An unknown code is announced, then the table of codes opens. As the script picks
        // nothing, the field is emptied before the refusal is written, which is why the quotes in
        // the refusal hold no code.
        f.edtCST->setText(QStringLiteral("055"));
        EXPECT_EQ(Recusa([&] { f.edtCSTExit(); }), QStringLiteral("Código tributário é inválido: ''."));
        EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Código tributário informado é inválido.")));
        EXPECT_EQ(janelas, QStringList{QStringLiteral("TFormRegEstoqueCST")});
        EXPECT_TRUE(f.edtCST->text().isEmpty());
        EXPECT_FALSE(f.pnlSugestao->isVisible());
    }
    {
        // a CSOSN under the Simples; without the sale section, no suggestion
        TFormCompraRecebtoEditarItens f;
        f.SetTag(1);
        // The same field is read against the other list here: 102 is accepted and 000, a CST, is
        // refused, the opposite of what the normal regime allows.
        f.SetCrt(1);
        f.SetMostraVenda(false);
        f.show();
        f.edtCST->setText(QStringLiteral("102"));
        EXPECT_EQ(Recusa([&] { f.edtCSTExit(); }), QString());
        EXPECT_FALSE(f.pnlSugestao->isVisible());
        f.edtCST->setText(QStringLiteral("000"));
        EXPECT_EQ(Recusa([&] { f.edtCSTExit(); }), QStringLiteral("Código tributário é inválido: ''."));
    }
    // The factory and the setting belong to the whole program and not to the forms, so both are
    // put back for the tests that follow.
    SetFabricaDialogoPesquisa(nullptr);
    GravaConfig(QStringLiteral("Est_Indexador"), QString());
}

TEST_F(TelasCompraTeste, ContasAPagarDaCompra)
{
    compra(1, 40, Currency(1000), "55-000001234");
    exec("INSERT INTO portador (codigo, nome) VALUES (3, 'CARTEIRA')");
    // The session's setting names the bearer to propose. The test never types one, so the bearer 3
    // found in the saved rows can only have come from here.
    SessaoAtual().inicio.compraPort = 3;
    TFormCompraRecebtoPagar f;
    f.SetTag(1);
    f.show();
    // The receipt's reference has nine digits after the dash, and the payable's document keeps the
    // last six of them: 000001234 becomes 001234.
    EXPECT_EQ(f.edtDocto->text(), QStringLiteral("55-001234"));
    // The factor is a percentage on the total: 1000 less 10% is 990. Setting it to zero and
    // leaving the field again brings back the whole amount before the instalments are typed.
    f.edtFator->SetValor(Currency(-10));
    f.edtFatorExit();
    EXPECT_EQ(f.edtValor->Valor(), Currency(990));
    f.edtFator->SetValor(Currency());
    f.edtFatorExit();
    f.edtValor->SetValor(Currency(500));
    f.edtParcela->setText(QStringLiteral("1"));
    f.edtVencto->SetData(QDate(2024, 4, 5));
    // After the first 500 the form moves on to instalment 2 and proposes the 500 that is left. The
    // totals panel is locked from then on, since a new total would no longer match what has been
    // entered.
    f.btnIncluirClick();
    EXPECT_EQ(f.edtParcela->text(), QStringLiteral("2"));
    EXPECT_EQ(f.edtValor->Valor(), Currency(500));
    EXPECT_FALSE(f.Controle<QWidget>(QStringLiteral("pnlTotais"))->isEnabled());
    f.edtVencto->SetData(QDate(2024, 5, 5));
    mensagens.limpa();
    // The second 500 completes the 1000, which gives the message. Both instalments are expected as
    // open rows of receipt 1.
    f.btnIncluirClick();
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Valor total atingido.")));
    EXPECT_EQ(linhas("pagar", "processo = 1 AND portador = 3 AND posicao = 'AB'"), 2);

    TEditNotaExt nota;
    nota.setText(QStringLiteral("55-1234"));
    QFocusEvent saida(QEvent::FocusOut);
    // The field formats its text when it loses the focus, so the event is sent by hand to a
    // control that was never shown. The part after the dash is padded to nine digits; a space
    // inside it is refused.
    QApplication::sendEvent(&nota, &saida);
    EXPECT_EQ(nota.text(), QStringLiteral("55-000001234"));
    nota.setText(QStringLiteral("55-12 34"));
    mensagens.limpa();
    QApplication::sendEvent(&nota, &saida);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Informação inválida.\nPor favor, corrija."));
}

TEST_F(TelasCompraTeste, BuscasDeFornecedorEPortadorELegendaDoCrt)
{
    exec("INSERT INTO portador (codigo, nome) VALUES (3, 'COBRANCA')");
    QStringList janelas;
    QString escolha, novoPortador;
    // The script is entered again while a dialog is open: F5 in the lookup opens the register,
    // which comes back here. The lookup is noted first and the register second, the order checked
    // at the end.
    Dialogos::SetRoteiro([&](QDialog &d) {
        janelas << QString::fromLatin1(d.metaObject()->className());
        // The register types the name and saves with F7, then leaves at once. When it returns, the
        // lookup that opened it goes on and can find the new row.
        if (auto *r = dynamic_cast<TFormRegPortador *>(&d)) {
            // the register opened from the lookup, for a new bearer
            d.show();
            r->Controle<QLineEdit>(QStringLiteral("edtNOME"))->setText(novoPortador);
            r->FormKeyDown(Qt::Key_F7);
            return;
        }
        // With no choice set, the lookup is left alone and ends without a selection, which is how
        // the test closes a window without choosing.
        if (auto *b = dynamic_cast<TFormBrowser *>(&d); b && !escolha.isEmpty()) {
            if (!novoPortador.isEmpty()) {
                auto *f5 = b->findChild<QPushButton *>(QStringLiteral("btnF5"));
                // An ASSERT inside the lambda leaves only the lambda, not the test, so the checks
                // after the handler still run.
                ASSERT_NE(f5, nullptr) << "the lookup offers the register";
                EXPECT_TRUE(f5->isVisible());
                b->btnF5Click();
            }
            ASSERT_TRUE(b->Pesquisa(escolha));
            b->Escolhe();
        }
    });

    // a registered supplier needs no window; one that is not opens the lookup
    TFormCompraRecebimento f;
    f.show();
    cabecalho(f);
    EXPECT_EQ(f.edtNome->text(), QStringLiteral("FORNECEDOR SP"));
    EXPECT_EQ(f.edtCNPJ->text(), QStringLiteral("61.585.865/0001-51"));
    EXPECT_TRUE(janelas.isEmpty());
    // No supplier has code 999, so leaving the field opens the lookup. Its choice must replace the
    // typed code with 40 and fill the other supplier fields as well.
    f.edtFornec->setText(QStringLiteral("999"));
    escolha = QStringLiteral("FORNECEDOR SP");
    f.edtFornecExit();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("TFormBrowser")});
    EXPECT_EQ(f.edtFornec->text(), QString::number(kFornecedor));
    EXPECT_EQ(f.edtCidade->text(), QStringLiteral("SAO PAULO"));
    // the window closed without a choice leaves no supplier
    f.edtFornec->setText(QStringLiteral("999"));
    escolha.clear();
    f.edtFornecExit();
    EXPECT_TRUE(f.edtFornec->text().isEmpty());
    EXPECT_TRUE(f.edtCNPJ->text().isEmpty());

    janelas.clear();
    // The signal is emitted directly, which does the same as a click on the link without needing
    // the mouse position inside the label.
    f.Controle<QLabel>(QStringLiteral("Label19"))->linkActivated(QStringLiteral("crt"));
    EXPECT_EQ(janelas, QStringList{QStringLiteral("TFormRegEstoqueCST")});
    // and beside the item's CFOP
    janelas.clear();
    TFormCompraRecebtoEditarItens item;
    item.SetTag(1);
    item.show();
    item.Controle<QPushButton>(QStringLiteral("btnCFOP"))->click();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("TFormRegEstoqueCST")});

    // the payables' bearer
    compra(1, 40, Currency(1000), "55-000001234");
    TFormCompraRecebtoPagar p;
    p.SetTag(1);
    p.show();
    janelas.clear();
    p.getPort->setText(QStringLiteral("77"));
    escolha = QStringLiteral("COBRANCA");
    p.getPortExit();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("TFormBrowser")});
    EXPECT_EQ(p.getPort->text(), QStringLiteral("3"));
    EXPECT_EQ(p.edtNomePort->text().trimmed(), QStringLiteral("COBRANCA"));
    // a bearer not yet registered is registered from the lookup and chosen
    janelas.clear();
    p.getPort->setText(QStringLiteral("0"));
    // One name serves both purposes: the register saves it, and the lookup then searches for it
    // and chooses it. A non-empty novoPortador is what sends the script through F5.
    escolha = novoPortador = QStringLiteral("BANCO DO BRASIL");
    p.getPortExit();
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("TFormBrowser"), QStringLiteral("TFormRegPortador")}));
    // Codes 1 and 3 are taken, and the new bearer is expected as 2. The payables form must show
    // that code and name without a second search.
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM portador WHERE codigo = 2")), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(p.getPort->text(), QStringLiteral("2"));
    EXPECT_EQ(p.edtNomePort->text().trimmed(), QStringLiteral("BANCO DO BRASIL"));
}

TEST_F(TelasCompraTeste, ContasAPagarComACarteiraEDocumentoDigitado)
{
    compra(1, 40, Currency(300), "55-000001234");
    SessaoAtual().inicio.compraPort = 0;
    // Characters go in one key event at a time because the field filters what is typed, which
    // setText would bypass. The focus event at the end starts the formatting.
    const auto digita = [](QLineEdit *e, const QString &t) {
        e->clear();
        for (QChar ch : t) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &k);
        }
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &saida);
    };
    {
        // the new database's only bearer is proposed while the setting names none
        TFormCompraRecebtoPagar f;
        f.SetTag(1);
        f.show();
        EXPECT_EQ(f.getPort->text(), QStringLiteral("1"));
        EXPECT_EQ(f.edtNomePort->text().trimmed(), QStringLiteral("CARTEIRA"));
        struct Caso { const char *digitado, *fica; };
        // A plain number stays as it is. A two-character prefix is put in capitals and its number
        // padded to six digits. A tenth digit is not taken, and neither is a dash after four
        // digits, so "4521-7" ends as 45217.
        const Caso casos[] = {{"4521", "4521"},         {"55-1234", "55-001234"}, {"nf-12", "NF-000012"},
                              {"1234567890", "123456789"}, {"4521-7", "45217"}};
        for (const Caso &k : casos) {
            mensagens.limpa();
            digita(f.edtDocto, QString::fromLatin1(k.digitado));
            EXPECT_EQ(f.edtDocto->text(), QString::fromLatin1(k.fica)) << k.digitado;
            EXPECT_TRUE(mensagens.textos().isEmpty()) << k.digitado << ": " << mensagens.textos().join(u'|').toStdString();
        }
        digita(f.edtDocto, QStringLiteral("4521"));
        f.edtParcela->setText(QStringLiteral("1"));
        f.edtVencto->SetData(QDate(2024, 4, 5));
        // Nothing has been entered yet, so the whole 300 of the receipt is proposed and a single
        // instalment settles it.
        EXPECT_EQ(f.edtValor->Valor(), Currency(300));
        f.btnIncluirClick();
    }
    EXPECT_EQ(linhas("pagar", "processo = 1 AND docto = '4521' AND portador = 1 AND valorab = 300 AND posicao = 'AB'"), 1);

    // with two bearers and no setting none is proposed
    exec("INSERT INTO portador (codigo, nome) VALUES (2, 'BANCO')");
    TFormCompraRecebtoPagar g;
    g.SetTag(1);
    g.show();
    EXPECT_TRUE(g.getPort->text().isEmpty());
}

TEST_F(TelasCompraTeste, FinalizarArquivaANotaDoFornecedor)
{
    Pastas().online = pasta() + QStringLiteral("/online");
    const QString nota = pasta() + QStringLiteral("/nota-nfe.xml");
    {
        QFile arquivo(nota);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<nfeProc/>");
    }
    const QString copia = pasta() + QStringLiteral("/online/XmlsCompras/11222333000181/3/nota-nfe.xml");
    TFormCompraRecebimento f;
    f.show();
    cabecalho(f);
    incluiItens(f, {item(1, Currency(10), Currency(10), "5102", "040")});
    // The path is set by hand, as if the receipt had come from this XML. F6 saves the draft
    // without using it; the copy is made only when a receipt is finished.
    f.arquivoXml = nota;
    mensagens.respostas = {true};   // archive the draft
    EXPECT_EQ(Recusa([&] { f.cF6Click(); }).toStdString(), "");
    EXPECT_FALSE(QFile::exists(copia)) << "a draft keeps no copy";

    f.Novo();
    EXPECT_TRUE(f.arquivoXml.isEmpty());
    cabecalho(f);
    // The draft saved above keeps number 1234 of the same supplier, so the second receipt takes
    // another number. Novo also dropped the path to the XML, which is why it is given again before
    // F7.
    f.edtNumero->setText(QStringLiteral("1235"));
    incluiItens(f, {item(1, Currency(10), Currency(10), "5102", "040")});
    f.AtualizaCalculo(true);
    f.arquivoXml = nota;
    mensagens.respostas = {true, false};   // finish, no payables
    EXPECT_EQ(Recusa([&] { f.cF7Click(); }).toStdString(), "");
    EXPECT_EQ(linhas("compra", "posicao = 'F'"), 1);
    EXPECT_TRUE(QFile::exists(copia));
}

TEST_F(TelasCompraTeste, FinalizarImprimeORendimentoDoAbate)
{
    RelatoriosCapturados saida;
    Config(QStringLiteral("EstRendimentoBovino"), QStringLiteral("TRUE"));
    // The yield row is kept under product 1, the one received below, with product 2 as its part.
    // With the setting on, finishing the receipt finds it, writes the slaughter movement and
    // prints it.
    exec("INSERT INTO est_rendimento_abate (codigo, codparte, perc_rendimento, percent_perda, flagatucusto, "
         "peso_total_estimado, quant) VALUES (1, 2, 100, 5, '0', 0, 0)");
    TFormCompraRecebimento f;
    f.show();
    cabecalho(f);
    incluiItens(f, {item(1, Currency(10), Currency(10), "5102", "040")});
    f.AtualizaCalculo(true);
    mensagens.respostas = {true, false};   // finish, no payables
    EXPECT_EQ(Recusa([&] { f.cF7Click(); }).toStdString(), "");
    ASSERT_EQ(linhas("est_mov_abate"), 1);
    // The count is asserted before the first document is read, because indexing an empty list
    // would bring the whole program down instead of failing one test.
    ASSERT_EQ(saida.documentos.size(), 1);
    EXPECT_TRUE(saida.documentos[0].textos(0).join(u'\n').contains(QStringLiteral("Movimentação de Abate Bovino Nº")));
}

TEST_F(TelasCompraTeste, FreteConsultaERegistro)
{
    compra(1, 30, Currency(1000), "01-000000777");
    exec("UPDATE compra SET freten = 120");
    {
        TFormCompraRecebimentoFrete f;
        f.SetTag(1);
        f.show();
        EXPECT_EQ(f.edtTotal->Valor(), Currency(120));
        EXPECT_EQ(f.edtOP->currentText(), QStringLiteral("1 - Por conta do Emitente"));
        // Only the number of the reference is shown; the "01-" in front of it is left out.
        EXPECT_EQ(f.lblNumeroCompra->text(), QStringLiteral("000000777"));
    }

    // the consult lists the branch's receipts of the period
    RegistraAcoesCompras();
    TFormCompraRecebimentoCon con;
    pesquisaMarco(con);
    EXPECT_EQ(con.CompraSelecionada(), 1);
    // The receipt has no entry record, so there is nothing to show. The fiscal adjustment is
    // refused for a different reason, the position, once it is changed to one that is not closed.
    EXPECT_EQ(Recusa([&] { con.btnVisualizaRegEClick(); }), QStringLiteral("Registro não encontrado."));
    exec("UPDATE compra SET posicao = 'A'");
    // The table was changed behind the consult's back. Without this refresh the handler would
    // still judge the old position.
    con.refreshInterno();
    EXPECT_EQ(Recusa([&] { con.mAcertoFiscoClick(); }),
              QStringLiteral("Disponível apenas para Notas Fiscais em posição \"Fechado\"."));

    // a manual entry record typed in the register
    TFormFisco_RegistroEntrada r;
    r.show();
    r.edtDtEntrada->SetData(QDate(2024, 3, 5));
    r.edtEspecie->setText(QStringLiteral("21"));
    r.edtNumero->setText(QStringLiteral("321"));
    r.edtDtEmissao->SetData(QDate(2024, 3, 5));
    // The record is worth 1000 and is entered in two lines: 800 taxed at 12%, then 200 exempt.
    // Together they cover the accounted value before F7 saves one header and its two lines.
    r.edtVContabil->SetValor(Currency(1000));
    r.edtResp->setText(QStringLiteral("40"));
    r.edtCodFisco->setText(QStringLiteral("1102"));
    r.edtValor->SetValor(Currency(800));
    r.edtAliquota->SetValor(Currency(12));
    r.btnIncluirClick();
    r.edtCodFisco->setText(QStringLiteral("1102"));
    r.edtAliquota->SetValor(Currency(18));
    r.edtIsento->SetValor(Currency(200));
    r.btnIncluirClick();
    // Cells takes the column first and then the row, so this reads column 8 of the first line.
    EXPECT_EQ(r.grid()->Cells(8, 1), QStringLiteral("800,00"));
    EXPECT_EQ(r.grid()->Cells(7, 1), QString());
    r.btnF7Click();
    EXPECT_EQ(linhas("fc_rege", "especie = '21'"), 1);
    EXPECT_EQ(linhas("fc_regei"), 2);

    {
        // the print's title names the filter with its value and name
        exec("UPDATE compra SET fornec = 40");
        QString titulo;
        // The hook receives the print instead of a printer. The title is its first argument and
        // the list of hidden columns its last, the two that matter here.
        TFormConsultaModulos::SetImpressao(
            [&](const QString &t, TDataSet &, const QString &, const QString &, const QString &) { titulo = t; });
        TFormCompraRecebimentoCon porFornecedor;
        porFornecedor.show();
        porFornecedor.boxFiltro->setCurrentIndex(3);
        porFornecedor.edtFiltro->setText(QStringLiteral("40"));
        // Leaving the filter is what finds the supplier's name, which the title needs besides the
        // code typed.
        porFornecedor.edtFiltroExit();
        porFornecedor.edtDataIni->SetData(QDate(2024, 3, 1));
        porFornecedor.edtDataFim->SetData(QDate(2024, 3, 31));
        porFornecedor.btnPesquisarClick();
        porFornecedor.btnPrintClick();
        EXPECT_TRUE(titulo.endsWith(QStringLiteral("Filtro: Fornecedor - 40 - FORNECEDOR SP"))) << titulo.toStdString();
        // the menu's print: totals of each receipt, under the shorter title
        QString ocultos;
        TFormConsultaModulos::SetImpressao([&](const QString &t, TDataSet &, const QString &, const QString &, const QString &o) {
            titulo = t;
            ocultos = o;
        });
        porFornecedor.Imprimir1Click();
        TFormConsultaModulos::SetImpressao(nullptr);
        EXPECT_TRUE(titulo.startsWith(QStringLiteral("Recebimento de Compras entre 01/03/2024 a 31/03/2024 - Posição "))) << titulo.toStdString();
        // The two prints build their titles differently: the button's puts dashes between the
        // filter, the value and the name, while the menu's uses only spaces.
        EXPECT_TRUE(titulo.endsWith(QStringLiteral("Filtro:  Fornecedor  40  FORNECEDOR SP"))) << titulo.toStdString();
        EXPECT_TRUE(ocultos.contains(QStringLiteral("DtPrecific")));
    }
}

TEST_F(TelasCompraTeste, ImpressoesDaCompraEDoPedido)
{
    RelatoriosCapturados saida;
    QList<RelDocumento> &documentos = saida.documentos;
    compra(1, 40, Currency(20), "55-000001234");
    itemCompra(1, 1, Currency(20), 5102, "000");
    // The line is 2 boxes of 6, worth 20. In base units that is 12,000, and 20 / 12 gives the unit
    // cost of 1,6667 expected in the note.
    exec("UPDATE icompra SET quant = 2, unitario = 10, fator = 6");
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891234567895')");
    // This code sits in the same table as the barcodes but links the product to its supplier. The
    // printouts must pick the barcode and leave this one out.
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, 'F00040-77')");
    exec("INSERT INTO portador (codigo, nome) VALUES (3, 'CARTEIRA')");
    exec("INSERT INTO pagar (codigo, processo, resp, posicao, valor, valorab, vencto, portador, codfil) VALUES "
         "(1, 1, 40, 'AB', 20, 20, '2024-04-05 00:00:00', 3, 1)");
    ImprimirConferenciaCompra(1);
    ImprimirNotaRecebimento(1);
    ASSERT_EQ(documentos.size(), 2);
    const QString conferencia = documentos[0].textos(0).join(u'\n');
    EXPECT_TRUE(conferencia.contains(QStringLiteral("Listagem para Conferência do Movimento de Compra nº 1"))) << conferencia.toStdString();
    EXPECT_TRUE(conferencia.contains(QStringLiteral("Fornecedor:  40.FORNECEDOR SP")));
    EXPECT_TRUE(conferencia.contains(QStringLiteral("7891234567895")));
    EXPECT_FALSE(conferencia.contains(QStringLiteral("F00040")));
    const QString nota = documentos[1].textos(0).join(u'\n');
    EXPECT_TRUE(nota.contains(QStringLiteral("05/04/2024 - R$ 20,00 - CARTEIRA"))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("12,000"))) << "quantity in base units";
    EXPECT_TRUE(nota.contains(QStringLiteral("1,6667"))) << nota.toStdString();
    EXPECT_EQ(Recusa([] { ImprimirConferenciaCompra(99); }), QStringLiteral("Registro não encontrado."));

    exec("INSERT INTO pedido (codigo, emissao, entrega, fornec, posicao, codfil) VALUES (7, '2024-03-01 00:00:00', "
         "'2024-03-10 00:00:00', 40, 'A', 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (7, 1, 10, 24, 12)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (7, 2, 1, 5, 1)");
    // Printing an order first asks for its model. The script marks option 1 and confirms, which
    // gives the title with "(Gerencial)".
    Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *f = qobject_cast<TFormEscolheOpcao *>(&d)) {
            f->Marca(1);
            f->btnOkClick();
        }
    });
    ImprimirPedidoCompra(7);
    ASSERT_EQ(documentos.size(), 3);
    const QString pedido = documentos[2].textos(0).join(u'\n');
    EXPECT_TRUE(pedido.contains(QStringLiteral("Pedido de Compra nº 0007 (Gerencial) Emitido em 01/03/2024 | Prazo de Entrega: 10/03/2024")))
        << pedido.toStdString();
    // The quantities are added as ordered, 10 + 1, without multiplying by the factors.
    EXPECT_TRUE(pedido.contains(QStringLiteral("2 Itens.   Qt.Total: 11,000")));
    EXPECT_FALSE(pedido.contains(QStringLiteral("ATENÇÃO FORNECEDOR")));
    // with the line discounts: the value and its share of one stock unit's cost
    // (24,00 for a box of 12: 2,00 a unit), whatever the model's cost column
    Config(QStringLiteral("Compra_DescontoItem"), QStringLiteral("TRUE"));
    // The discount is compared with one stock unit: 24 / 12 = 2, so -2 is -100%. For product 2 it
    // is 0.5 / 5 = 10%. The first line's total is 10 x 24 - 2 = 238,00.
    exec("UPDATE ipedido SET valordescacres = -2 WHERE codigo = 7 AND codprod = 1");
    exec("UPDATE ipedido SET valordescacres = 0.5 WHERE codigo = 7 AND codprod = 2");
    ImprimirPedidoCompra(7);
    ASSERT_EQ(documentos.size(), 4);
    // The document is taken off the list, which goes back to three. The next printout is therefore
    // counted as the fourth again.
    const QString comDesconto = documentos.takeLast().textos(0).join(u'\n');
    EXPECT_TRUE(comDesconto.contains(QStringLiteral("Desc./Acrés"))) << comDesconto.toStdString();
    EXPECT_TRUE(comDesconto.contains(QStringLiteral("-2,00 [-100,00%]"))) << comDesconto.toStdString();
    EXPECT_TRUE(comDesconto.contains(QStringLiteral("0,50 [10,00%]"))) << comDesconto.toStdString();
    EXPECT_TRUE(comDesconto.contains(QStringLiteral("238,00")));
    Config(QStringLiteral("Compra_PedidoPersonalizado"), QStringLiteral("TRUE"));
    // With this setting on, the order is refused before anything is printed, so the count of
    // documents does not move.
    EXPECT_TRUE(Recusa([] { ImprimirPedidoCompra(7); }).startsWith(QStringLiteral("Está configurado a opção para emissão personalizada")));

    // the order's conference list, under the supplier the consult shows
    ImprimirConferenciaPedido(7, QStringLiteral("40.FORNECEDOR SP"));
    ASSERT_EQ(documentos.size(), 4);
    const QString conferePedido = documentos.takeLast().textos(0).join(u'\n');
    EXPECT_TRUE(conferePedido.contains(QStringLiteral("Listagem para Conferência do Pedido nº 7\nFornecedor:  40.FORNECEDOR SP")))
        << conferePedido.toStdString();
    for (const char *texto : {"Unidade", "Unitário", "Assinatura Responsável", "2 Registro(s).", "7891234567895"})
        EXPECT_TRUE(conferePedido.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(conferePedido.contains(QStringLiteral("F00040"))) << "a supplier link code is no barcode";
    EXPECT_EQ(Recusa([] { ImprimirConferenciaPedido(99, QString()); }), QStringLiteral("Registro não encontrado."));

    // the reference-quantity sheet: a group line per reference
    exec("INSERT INTO estrota (pedido, codprod, refcia, quant) VALUES (7, 1, 'LOJA', 2.5)");
    exec("INSERT INTO estrota (pedido, codprod, refcia, quant) VALUES (7, 2, 'DEPOS', 1)");
    // The first argument says where the quantities belong, "P" for an order here, and the second
    // is its number. The rows come out grouped by reference in alphabetical order, so DEPOS
    // precedes LOJA although it was inserted later.
    ImprimirPlanilhaReferencial(QStringLiteral("P"), 7);
    ASSERT_EQ(documentos.size(), 4);
    const QStringList folha = documentos[3].textos(0);
    EXPECT_TRUE(folha.contains(QStringLiteral("Referencial de Quantidades - Pedido nº 7 - FORNECEDOR SP"))) << folha.join(u'\n').toStdString();
    const auto deposito = folha.indexOf(QStringLiteral("DEPOS")), loja = folha.indexOf(QStringLiteral("LOJA"));
    // indexOf gives -1 for a missing text, and any position is greater than -1. Without this check
    // the comparison below would pass with the first group absent.
    ASSERT_GE(deposito, 0);
    EXPECT_GT(loja, deposito);
    EXPECT_TRUE(folha.contains(QStringLiteral("1\tCANETA\t2,500"))) << folha.join(u'|').toStdString();
    EXPECT_EQ(Recusa([] { ImprimirPlanilhaReferencial(QStringLiteral("R"), 99); }), QStringLiteral("Registro não encontrado."));
}

TEST_F(TelasCompraTeste, MovimentoInternoConfereOPedido)
{
    exec("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (5, '2024-03-01 00:00:00', 40, 'A', 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (5, 1, 10, 10, 1)");
    tMovIntItem m;
    m.codprod = 1;
    m.quant = Currency(4);
    m.unitario = Currency(10);
    QStringList listadas;
    // The listing of differences is read while it is open; its third column holds the explanation
    // for the first line.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *f = qobject_cast<TFormCompraRecebimentoChecaPedido *>(&d)) listadas << f->gridItens->Cells(2, 1);
    });
    // The no answers the question that follows the listing, and the function returns it as false.
    // When the quantities agree, there is no listing and true comes back without any answer
    // queued.
    mensagens.respostas = {false};
    EXPECT_FALSE(ConferePedidoMovInterna(5, {m}));
    EXPECT_EQ(listadas, QStringList{QStringLiteral("Quantidade (Ped.10 / Rec.4). ")});
    m.quant = Currency(10);
    EXPECT_TRUE(ConferePedidoMovInterna(5, {m}));
    EXPECT_EQ(listadas.size(), 1) << "no differences, no listing";
}

TEST_F(TelasCompraTeste, PedidoDigitadoTrazOsItensEmAberto)
{
    exec("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (7, '2024-03-01 00:00:00', 40, 'A', 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (7, 1, 10, 2, 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (7, 2, 4, 5, 1)");
    exec("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (8, '2024-03-01 00:00:00', 40, 'A', 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (8, 2, 4, 5, 1)");
    // product 2 of each order came in on an earlier receipt
    for (int pedido : {7, 8}) {
        exec("INSERT INTO compra (codigo, fornec, refcia, posicao, codfil, npedido) VALUES (:p, 40, :r, 'F', 1, :p)",
             {{QStringLiteral("p"), pedido}, {QStringLiteral("r"), QStringLiteral("01-00000099%1").arg(pedido)}});
        exec("INSERT INTO icompra (codigo, seq, codprod, quant, unitario, fator) VALUES (:p, 1, 2, 4, 5, 1)",
             {{QStringLiteral("p"), pedido}});
    }

    TFormCompraRecebimento f;
    f.show();
    f.edtPedido->setText(QStringLiteral("7"));
    f.pedidoDigitado();
    // One title row and one item: product 1 with its whole 10 at 2, which makes the total of 20.
    // Product 2 is left out because it has been received in full.
    ASSERT_EQ(f.gridItens->RowCount(), 2) << "one open item";
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cCodigo, 1), QStringLiteral("1"));
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cQuant, 1), QStringLiteral("10,0000"));
    EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cUnitario, 1), QStringLiteral("2,0000"));
    EXPECT_EQ(f.edtFornec->text(), QString::number(kFornecedor));
    EXPECT_EQ(f.edtNome->text(), QStringLiteral("FORNECEDOR SP"));
    EXPECT_EQ(f.edtValorItens->Valor(), Currency(20));
    EXPECT_EQ(f.edtTotalNota->Valor(), Currency(20));
    // leaving the field again, or typing another order over the items, adds nothing
    f.pedidoDigitado();
    f.edtPedido->setText(QStringLiteral("8"));
    f.pedidoDigitado();
    EXPECT_EQ(f.gridItens->RowCount(), 2);
    // The header follows the order number typed last, while the items stay those of order 7.
    EXPECT_EQ(f.Recebimento().pedido, 8);

    // an order with nothing left to receive says so; an unknown one is refused
    f.Novo();
    f.edtPedido->setText(QStringLiteral("8"));
    mensagens.limpa();
    f.pedidoDigitado();
    EXPECT_TRUE(f.gridItens->Vazia());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não há itens em aberto no Pedido nº 8."));
    f.Novo();
    f.edtPedido->setText(QStringLiteral("99"));
    EXPECT_EQ(Recusa([&] { f.pedidoDigitado(); }), QStringLiteral("Pedido nº 99 não encontrado."));
    EXPECT_TRUE(f.gridItens->Vazia());
}

// The items a typed order brings take their CFOP and CST from their
// products, as the item screen proposes them for a product typed by hand,
// and F7 takes the receipt; a refusal names the item and the value.
TEST_F(TelasCompraTeste, PedidoDigitadoTrazOsTributosDosProdutos)
{
    // The CST is the origin digit followed by the taxation: exempt with origin 0 gives 040 and
    // CFOP 5102, and 'F' with origin 2 gives 260 and CFOP 5405.
    exec("UPDATE estoque SET icms_sai = 'I', origem = '0' WHERE codigo = 1");
    exec("UPDATE estoque SET icms_sai = 'F', origem = '2' WHERE codigo = 3");
    exec("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (7, '2024-03-01 00:00:00', 40, 'A', 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (7, 1, 10, 2, 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (7, 3, 4, 5, 1)");

    TFormCompraRecebimento f;
    f.show();
    cabecalho(f);
    f.edtPedido->setText(QStringLiteral("7"));
    f.pedidoDigitado();
    ASSERT_EQ(f.gridItens->RowCount(), 3);
    const QStringList esperado[] = {{QStringLiteral("1"), QStringLiteral("040"), QStringLiteral("5102")},
                                    {QStringLiteral("3"), QStringLiteral("260"), QStringLiteral("5405")}};
    for (int l = 1; l <= 2; ++l)
        EXPECT_EQ((QStringList{f.gridItens->Cells(TFormCompraRecebimento::cCodigo, l),
                               f.gridItens->Cells(TFormCompraRecebimento::cCst, l),
                               f.gridItens->Cells(TFormCompraRecebimento::cCfop, l)}),
                  esperado[l - 1]);

    // the item screen gives a product typed by hand the same
    RegistraPesquisaEstoque();
    struct Retira
    {
        ~Retira() { SetFabricaDialogoPesquisa(nullptr); }
    } retira;
    TFormCompraRecebtoEditarItens d;
    d.SetTag(1);
    d.SetCrt(3);
    d.SetUfFornecedor(QStringLiteral("SP"));
    // A blank item starts the dialog with its own proposal, 060. Choosing product 3 replaces it,
    // because nobody has typed over it yet.
    d.SetItem(tItemRecebimento());
    d.show();
    EXPECT_EQ(d.edtCST->text(), QStringLiteral("060"));
    d.edtCodigo->setText(QStringLiteral("3"));
    d.edtCodigoExit();
    EXPECT_EQ(d.edtNome->text().trimmed(), QStringLiteral("REFRIGERANTE")) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(d.edtCST->text(), QStringLiteral("260"));
    EXPECT_EQ(d.edtCFOPItem->text(), QStringLiteral("5405"));
    // what the person typed stays when the product changes
    d.edtCST->setText(QStringLiteral("010"));
    // setText clears the modified flag, so it is raised by hand to pass the text off as typed. The
    // dialog relies on that mark: the CST is kept for product 1, which would otherwise bring 040,
    // and the CFOP stays as well.
    d.edtCST->setModified(true);
    d.edtCodigo->setText(QStringLiteral("1"));
    d.edtCodigoExit();
    EXPECT_EQ(d.edtCST->text(), QStringLiteral("010"));
    EXPECT_EQ(d.edtCFOPItem->text(), QStringLiteral("5405"));
    d.close();

    f.gridItens->SetCells(TFormCompraRecebimento::cCst, 2, QString());
    // One answer is enough: the refusal comes after the question about finishing and before the
    // one about payables. Its text names the line, the product code and the product name.
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { f.cF7Click(); }), QStringLiteral("CST/CSOSN informado no item é desconhecido: \nitem 2 (3 - REFRIGERANTE)."));
    f.gridItens->SetCells(TFormCompraRecebimento::cCst, 2, QStringLiteral("260"));
    mensagens.respostas = {true, false};   // finish, no payables
    EXPECT_EQ(Recusa([&] { f.cF7Click(); }), QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM compra")), QStringLiteral("F"));
    EXPECT_EQ(texto(QStringLiteral("SELECT cst FROM icompra WHERE codprod = 3")), QStringLiteral("260"));
    EXPECT_EQ(conta(QStringLiteral("SELECT cfop FROM icompra WHERE codprod = 1")), 5102);
}

TEST_F(TelasCompraTeste, TotaisDosItensOferecidosAoCabecalho)
{
    TFormCompraRecebimento f;
    f.show();
    cabecalho(f);
    auto *usar = f.Controle<QPushButton>(QStringLiteral("btnTotaisItens"));
    ASSERT_NE(usar, nullptr);
    EXPECT_EQ(Recusa([&] { f.btnTotaisItensClick(); }), QStringLiteral("Registro de itens vazio."));
    // The second item is 2 x 25 = 50, with 10% IPI = 5 and 18% of 80 = 14.40 of tax by
    // substitution. It adds nothing to the ICMS base, which stays at the first item's 100.
    tItemRecebimento st = item(2, Currency(2), Currency(25), "5403", "060");
    st.baseSt = Currency(80);
    st.aliqSt = Currency(18);
    st.vIpi = Currency(5);
    st.ipiPerc = Currency(10);
    incluiItens(f, {item(1, Currency(10), Currency(10)), st});
    usar->click();
    EXPECT_EQ(f.edtValorItens->Valor(), Currency(150));
    EXPECT_EQ(f.edtBaseIcms->Valor(), Currency(100));
    EXPECT_EQ(f.edtValorIcms->Valor(), Currency(18));
    EXPECT_EQ(f.edtBaseSubst->Valor(), Currency(80));
    EXPECT_EQ(f.edtValorSubst->Valor(), c("14.40"));
    EXPECT_EQ(f.edtIPI->Valor(), Currency(5));
    // 150 of items, 14.40 of substitution and 5 of IPI make 169.40. The 18 of ICMS is already
    // inside the prices and is not added.
    EXPECT_EQ(f.edtTotalNota->Valor(), c("169.40"));
    // A total that differs from the header is marked through its style, so an empty style sheet
    // means that the two agree.
    for (QLabel *l : f.totalizadores) EXPECT_TRUE(l->styleSheet().isEmpty()) << l->text().toStdString() << ": agrees with the header";
    // and F7 takes them as they stand
    mensagens.respostas = {true, false};   // finish, no payables
    EXPECT_EQ(Recusa([&] { f.cF7Click(); }).toStdString(), "");
    EXPECT_EQ(moeda(QStringLiteral("SELECT valortot FROM compra")), c("169.40"));
}

TEST_F(TelasCompraTeste, ConsultaListaOsItensDeCustoDiferente)
{
    RelatoriosCapturados saida;
    QList<RelDocumento> &documentos = saida.documentos;
    Config(QStringLiteral("Compra_OpAtuCusto"), QStringLiteral("TRUE"));
    compra(1, 40, Currency(20), "55-000001234");
    compra(2, 40, Currency(20), "01-000000077");
    itemCompra(1, 1, Currency(20), 5102, "000");
    itemCompra(2, 3, Currency(20), 5102, "000");
    exec("UPDATE compra SET dtstatus = '2024-03-05 10:00:00'");
    // the products cost 2
    exec("UPDATE icompra SET custo = 2.5 WHERE codigo = 1");
    exec("UPDATE icompra SET custo = 4 WHERE codigo = 2");
    RegistraAcoesCompras();
    TFormCompraRecebimentoCon con;
    pesquisaMarco(con);
    // The later receipt is the one selected after the search, so the report of the selection must
    // show product 3 and not product 1.
    EXPECT_EQ(con.CompraSelecionada(), 2);
    auto *acao = con.findChild<QAction *>(QStringLiteral("btnRelatCustoDif"));
    ASSERT_TRUE(acao);
    EXPECT_TRUE(acao->isVisible());

    // the selected receipt, then every receipt listed
    con.findChild<QAction *>(QStringLiteral("mSelecionada"))->trigger();
    con.findChild<QAction *>(QStringLiteral("mTodas"))->trigger();
    ASSERT_EQ(documentos.size(), 2) << mensagens.ultimo().toStdString();
    const QString uma = documentos[0].textos(0).join(u'\n'), todas = documentos[1].textos(0).join(u'\n');
    for (const char *t : {"Listagem de itens com custo diferente.", "Custo Cad.", "Custo Nota", "Data Ult. Alteração de Custo",
                          "01-000000077 | FORNECEDOR SP - 05/03/2024 10:00:00", "REFRIGERANTE"})
        EXPECT_TRUE(uma.contains(QString::fromUtf8(t))) << t << "\n" << uma.toStdString();
    for (const char *t : {"Lucro", "Sugestão", "Precificação", "CANETA"}) EXPECT_FALSE(uma.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(todas.contains(QStringLiteral("CANETA")));
    EXPECT_TRUE(todas.contains(QStringLiteral("REFRIGERANTE")));

    // With both costs equal to the registered one there is nothing to list. The action answers
    // with a message, and the number of documents stays at two.
    exec("UPDATE icompra SET custo = 2");
    mensagens.limpa();
    con.findChild<QAction *>(QStringLiteral("mTodas"))->trigger();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    EXPECT_EQ(documentos.size(), 2);
    // offered only with the setting
    Config(QStringLiteral("Compra_OpAtuCusto"), QStringLiteral("FALSE"));
    // The visibility of the action is worked out again on refresh, so changing the setting alone
    // would not hide it.
    con.refreshInterno();
    EXPECT_FALSE(acao->isVisible());
}

TEST_F(TelasCompraTeste, ConsultaDeRecebimentosTitulaAsColunas)
{
    compra(1, 40, Currency(1000), "01-000000777");
    // These are the stored letters that the grid must show as words: 'L' as Loja and 'P' as Prazo.
    exec("UPDATE compra SET estoque = 'L', pagto = 'P', npedido = 0");
    TFormCompraRecebimentoCon con;
    con.show();
    con.edtDataIni->SetData(QDate(2024, 3, 1));
    con.edtDataFim->SetData(QDate(2024, 3, 31));
    con.btnPesquisarClick();
    TDbGrid *g = con.dbGrid();
    const TDataSet *ds = g->DataSet();
    ASSERT_NE(ds, nullptr);
    // every column shown is titled, none by its bare column name but the taxes' acronyms
    const QStringList siglas{QStringLiteral("IPI"), QStringLiteral("PIS"), QStringLiteral("COFINS")};
    // The loop goes over whatever columns are visible, so a column added later without a title
    // fails here even if it is not in the table of cases below.
    for (const QString &campo : g->CamposVisiveis()) {
        const QString titulo = g->model()->headerData(g->Coluna(campo), Qt::Horizontal).toString();
        EXPECT_FALSE(titulo.isEmpty()) << campo.toStdString();
        if (!siglas.contains(titulo)) {
            EXPECT_NE(titulo, campo) << campo.toStdString();
        }
    }
    // A null texto means that only the title is compared; otherwise the first row's cell is
    // checked too.
    struct Caso { const char *campo, *titulo, *texto; };
    const Caso casos[] = {{"emissao", "Emissão", nullptr},     {"dtentrada", "Dt.Entrada", nullptr},
                          {"npedido", "Nº Pedido", nullptr},   {"valortot", "Total Nota", nullptr},
                          {"posdoc", "Posição", "Fechado"},    {"estoque", "Estoque", "Loja"},
                          {"pagto", "Pagamento", "Prazo"},     {"userprecific", "Precificado Por", ""}};
    for (const Caso &k : casos) {
        const int coluna = g->Coluna(QString::fromLatin1(k.campo));
        // A field that is not in the grid gives a negative column. Stopping here keeps the model
        // from being asked for a column that does not exist.
        ASSERT_GE(coluna, 0) << k.campo;
        EXPECT_EQ(g->model()->headerData(coluna, Qt::Horizontal).toString(), QString::fromUtf8(k.titulo)) << k.campo;
        if (k.texto) {
            EXPECT_EQ(g->model()->index(0, coluna).data().toString().trimmed(), QString::fromUtf8(k.texto)) << k.campo;
        }
    }
}

// The supplier NF-e screens driven offscreen: the import screen with its
// links (F6) and F7, the receipt filled from it, the association of
// imported order lines and the portal's saved page.
#include "CompraTeste.h"
#include "NotaXmlTeste.h"

#include "purchasing/AcoesCompras.h"
#include "purchasing/documento/NotaFornecedor.h"
#include "purchasing/documento/PaginaPortal.h"
#include "purchasing/documento/XmlCompra.h"
#include "purchasing/recebimento/UnitCompraRecebimento.h"
#include "purchasing/recebimento/UnitCompraRecebimentoXML.h"
#include "purchasing/recebimento/UnitEstAssociaCodProd.h"
#include "purchasing/recebimento/UnitFisco_NfeSiteSefaz.h"

#include "common/Povoado.h"
#include "common/ServidorFtp.h"
#include "finance/rotinas/RotinasFinanc.h"
#include "frame/lookup/ModelosFrame.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/posting/RotinasEstoque.h"
#include "stock/importacao/ImportacoesMovInterna.h"
#include "stock/posting/ImportaMovimento.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/EntradaTexto.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>

#include <iostream>

using namespace nota_xml;

// Fixture for the screen tests. The scripted parts are process-wide hooks (product search, dialog
// script, file selector), so a test installs what it needs, presses the screens' keys by calling
// their handlers, and TearDown takes the hooks away. Messages and their queued answers go through
// mensagens.
class TelasXmlTeste : public Povoado<CompraTeste>
{
protected:
    // The first callback stands in for the product search and reads escolhido when it is called,
    // not when it is installed. A test can therefore change the member between two F6 presses
    // without installing the hook again. The third callback stays empty here; the portal test
    // supplies one for F1.
    void Povoa() override
    {
        // the tests' certificates lead to their own root, trusted through the setting's folder
        Config(QString::fromLatin1(kConfigRaizesNFe), GravaRaizesDeTeste(pasta()));
        escolhido = 0;
        TFormCompraRecebimentoXML::SetTelas({[this](bool) { return escolhido; }, [](const QString &) {}, {}});
    }
    // The hooks hold lambdas that capture this fixture or the locals of a test, so they are
    // emptied before the base teardown and cannot be called after those objects are gone. The text
    // entry hook is not among them: a test that sets it must clear it itself.
    void TearDown() override
    {
        if (HasFailure()) std::cerr << mensagens.textos().join(QStringLiteral(" || ")).toStdString() << std::endl;
        TFormCompraRecebimentoXML::SetTelas({});
        Dialogos::SetRoteiro({});
        Dialogos::SetSeletorArquivo({});
        CompraTeste::TearDown();
    }
    // Option `opcao` of the next choice window.
    static bool escolhe(QDialog &d, int opcao)
    {
        // The script is called for whatever dialog opens, so a window of another type is left
        // untouched and answered with false. The option is a zero-based index: 1 marks the second
        // option.
        auto *e = dynamic_cast<TFormEscolheOpcao *>(&d);
        if (!e) return false;
        e->Marca(opcao);
        e->btnOkClick();
        return true;
    }
    // A loopback FTP server holding the origin firm's folder, and the settings that reach it.
    bool iniciaFtp(ServidorFtp &servidor)
    {
        const QString raiz = pasta() + QStringLiteral("/servidor");
        // The folder name is the origin firm's CNPJ in bare digits, while SincCgcOrigem below
        // holds the same number with its punctuation. The two must stay the same CNPJ, or the
        // import looks in a folder without the request file.
        pastaDaOrigem = raiz + QStringLiteral("/k7/clientes/61585865000151");
        QDir().mkpath(pastaDaOrigem);
        // A server that does not start leaves the setting unwritten, and the callers stop the test
        // through ASSERT_TRUE.
        if (!servidor.iniciaConfigurado(raiz, QStringLiteral("orvan"), QStringLiteral("segredo"))) return false;
        Config(QStringLiteral("SincCgcOrigem"), QStringLiteral("61.585.865/0001-51"));
        return true;
    }
    // Product code returned by the scripted search; 0 means nothing was chosen.
    int escolhido = 0;
    QString pastaDaOrigem;
};

TEST_F(TelasXmlTeste, ImportacaoVinculaItensEPreencheORecebimento)
{
    Pastas().online = pasta() + QStringLiteral("/online");
    const Nota n = NotaTresItens();
    const QString xml = Grava(pasta(), n.chave() + QStringLiteral("-nfe.xml"), Autorizada(n));
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103')");
    // A manual link is an estcod row whose ean is F, the supplier's code, a bar and the supplier's
    // own product code. Here supplier 40 calls product 2 "B-2". The third item, C-4, gets no row,
    // so it arrives unlinked.
    exec("INSERT INTO estcod (codigo, ean) VALUES (2, 'F40|B-2')");
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return xml; });

    TFormCompraRecebimentoXML f;
    f.show();
    f.btnF2Click();
    EXPECT_EQ(f.edtNumero->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Nota Fiscal não cadastrada."));
    EXPECT_EQ(f.codFornec, kFornecedor);
    // Row 0 is the heading, so three items make four rows.
    ASSERT_EQ(f.grid->RowCount(), 4);
    // The third item shows 004, so the sequence column cannot serve as a row index.
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cSeq, 3), QStringLiteral("004"));
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cVinculo, 1), QStringLiteral("EAN"));
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cVinculo, 2), QStringLiteral("Manual"));
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cAssociado, 2), QStringLiteral("2.SERVICO"));
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cProduto, 3), QString());

    // the unlinked row stops F7, and becomes the current row
    f.grid->SetRow(1);
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Item não cadastrado ou não referenciado."));
    EXPECT_EQ(f.grid->Row(), 3);
    EXPECT_FALSE(f.confirmado);
    // The refusal comes before anything is written: the two items that were already linked leave
    // no reference rows either.
    EXPECT_EQ(linhas("SYS_REFPRODCOMPRA"), 0);

    // F6, option 2: product 3, confirmed, not by the barcode
    escolhido = 3;
    Dialogos::SetRoteiro([](QDialog &d) { escolhe(d, 1); });
    // Answers are used in the order the questions come: yes to the link, no to the barcode.
    mensagens.respostas = {true, false};
    f.btnF6Click();
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cVinculo, 3), QStringLiteral("Manual"));
    EXPECT_EQ(linhas("estcod", "ean = 'F40|C-4' AND codigo = 3"), 1);
    Dialogos::SetRoteiro({});

    f.btnF7Click();
    EXPECT_TRUE(f.confirmado);
    // The count is tied to the note's key and covers all three items, including those linked
    // before F6 was pressed.
    EXPECT_EQ(linhas("SYS_REFPRODCOMPRA", "CHAVENFE = '" + n.chave().toLatin1() + "'"), 3);

    // the receipt: three rows numbered 1 to 3, the third with the third row's product
    TFormCompraRecebimento r;
    r.show();
    // The receipt opens its own import screen, and the script works it from inside. F2 must load
    // the note before F7 can confirm it. No F6 is needed, because the link for C-4 was stored in
    // estcod by the first screen.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *x = dynamic_cast<TFormCompraRecebimentoXML *>(&d)) {
            x->btnF2Click();
            x->btnF7Click();
        }
    });
    r.ImportardoXMLNFe1Click();
    Dialogos::SetRoteiro({});
    ASSERT_EQ(r.gridItens->RowCount(), 4);
    EXPECT_EQ(r.gridItens->Cells(TFormCompraRecebimento::cCodigo, 3), QStringLiteral("3"));
    // The receipt numbers its rows afresh: the item shown as 004 on the import screen is 3 here.
    EXPECT_EQ(r.gridItens->Cells(TFormCompraRecebimento::cSeq, 3), QStringLiteral("3"));
    EXPECT_EQ(r.edtFornec->text(), QString::number(kFornecedor));
    EXPECT_EQ(r.edtNumero->text(), QStringLiteral("1234"));
    EXPECT_EQ(r.edtChaveNfe->text(), n.chave());
    EXPECT_EQ(r.edtEmissao->Data(), QDate(2024, 3, 15));
    EXPECT_EQ(r.arquivoXml, xml);

    // finished: the note file goes to the month folder of the entry date
    mensagens.respostas = {true, false, false};
    r.cF7Click();
    EXPECT_EQ(linhas("compra", "posicao = 'F'"), 1);
    EXPECT_TRUE(QFile::exists(QDir(PastaXmlsCompras(QDate::currentDate().month())).filePath(QFileInfo(xml).fileName())));
    // Once the file is archived the form lets go of its path, so the receipt no longer points at
    // the note.
    EXPECT_TRUE(r.arquivoXml.isEmpty());
}

// A supplier's note of 2026 with the IBS/CBS groups, signed under a chain
// the trust set holds, becomes a receipt as any other; the archived file
// keeps its groups.
TEST_F(TelasXmlTeste, NotaDe2026ComIbsCbsViraRecebimento)
{
    Pastas().online = pasta() + QStringLiteral("/online");
    Nota n = NotaTresItens();
    // The note is changed before chave() and Autorizada() are called, so the file name, the key
    // and the signed content all come from the same data.
    n.dhEmi = QStringLiteral("2026-02-10T09:30:00-03:00");
    n.reforma = true;
    const QString xml = Grava(pasta(), n.chave() + QStringLiteral("-nfe.xml"), Autorizada(n));
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103')");
    exec("INSERT INTO estcod (codigo, ean) VALUES (2, 'F40|B-2')");
    // With C-4 linked as well, all three items are known on loading, and the script can go from F2
    // straight to F7.
    exec("INSERT INTO estcod (codigo, ean) VALUES (3, 'F40|C-4')");
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return xml; });

    TFormCompraRecebimento r;
    r.show();
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *x = dynamic_cast<TFormCompraRecebimentoXML *>(&d)) {
            x->btnF2Click();
            x->btnF7Click();
        }
    });
    r.ImportardoXMLNFe1Click();
    Dialogos::SetRoteiro({});
    ASSERT_EQ(r.gridItens->RowCount(), 4);
    EXPECT_EQ(r.edtChaveNfe->text(), n.chave());
    EXPECT_EQ(r.edtEmissao->Data(), QDate(2026, 2, 10));
    EXPECT_EQ(r.gridItens->Cells(TFormCompraRecebimento::cCodigo, 3), QStringLiteral("3"));
    mensagens.respostas = {true, false, false};
    r.cF7Click();
    EXPECT_EQ(linhas("compra", "posicao = 'F' AND chavenfe = '" + n.chave().toLatin1() + "'"), 1);
    QFile arquivado(QDir(PastaXmlsCompras(QDate::currentDate().month())).filePath(QFileInfo(xml).fileName()));
    ASSERT_TRUE(arquivado.open(QIODevice::ReadOnly));
    const QByteArray guardado = arquivado.readAll();
    // The search is for an exact run of bytes, so it would also fail if archiving wrote the XML
    // anew with spaces or line breaks between the tags.
    EXPECT_TRUE(guardado.contains("<IBSCBS><CST>000</CST>"));
    EXPECT_TRUE(guardado.contains("<IBSCBSTot>"));
}

TEST_F(TelasXmlTeste, NotaDeOutraFirmaImportaDepoisDoAviso)
{
    Nota n = NotaTresItens();
    n.cnpjDest = QStringLiteral("11444777000161");
    const QString xml = Grava(pasta(), QStringLiteral("outra.xml"), Autorizada(n));
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return xml; });
    TFormCompraRecebimentoXML f;
    f.show();
    f.btnF2Click();
    // The notice does not stop the import: the grid checked next still has its three items. The
    // messages are joined so that the text is found whichever position it took.
    EXPECT_TRUE(mensagens.textos().join(u'|').contains(QStringLiteral("O arquivo XML não pertence ao estabelecimento.")));
    EXPECT_EQ(f.grid->RowCount(), 4);
    // a note from the portal's page says it carries no signature
    EXPECT_TRUE(f.Controle<QLabel>(QStringLiteral("lblAssinatura"))->text().contains(QStringLiteral("conferidos")));
}

TEST_F(TelasXmlTeste, FornecedorDesconhecidoCadastradoPelaNota)
{
    Nota n = NotaTresItens();
    n.cnpjEmit = QStringLiteral("11444777000161");
    // The case needs an issuer that no row of cliente answers for; the load then leaves codFornec
    // at 0 and the note's position cannot be told.
    exec("DELETE FROM cliente WHERE codigo = 30");
    const QString xml = Grava(pasta(), QStringLiteral("nova.xml"), Autorizada(n));
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return xml; });
    TFormCompraRecebimentoXML f;
    f.show();
    f.btnF2Click();
    EXPECT_EQ(f.codFornec, 0);
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Fornecedor desconhecido - Não é possível determinar a posição da Nota Fiscal."));
    // F6 asks to register it first; the new supplier takes the next code
    mensagens.respostas = {true};
    // Windows that open after the registration are cancelled. The supplier must stay registered
    // and codFornec filled even though no item gets linked.
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    f.btnF6Click();
    EXPECT_GT(f.codFornec, 0);
    // The register keeps the CNPJ with its punctuation: 11444777000161 in the note is found as
    // 11.444.777/0001-61. The postal code checked below is formatted too.
    EXPECT_EQ(texto("SELECT nome FROM cliente WHERE cpfcgc = '11.444.777/0001-61'"), QStringLiteral("DISTRIBUIDORA PAULISTA LTDA"));
    EXPECT_EQ(texto("SELECT endereco FROM cliente WHERE cpfcgc = '11.444.777/0001-61'"), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(conta("SELECT numero FROM cliente WHERE cpfcgc = '11.444.777/0001-61'"), 120);
    EXPECT_EQ(conta("SELECT municipio FROM cliente WHERE cpfcgc = '11.444.777/0001-61'"), 1);
    EXPECT_EQ(texto("SELECT cep FROM cliente WHERE cpfcgc = '11.444.777/0001-61'"), QStringLiteral("01.001-000"));
}

TEST_F(TelasXmlTeste, AssociacaoDeLinhasImportadas)
{
    exec("INSERT INTO estcod (codigo, ean) VALUES (2, 'F40|X2')");
    // Each line is the sender's product code, description, quantity and unit price, split by
    // semicolons, with a decimal comma.
    const QStringList entrada{QStringLiteral("X1;CANETA AZUL;10;1,50"), QStringLiteral("X2;SERVICO;2;30,00"),
                              QStringLiteral("X3;REFRI;6;4,00")};
    TFormEstAssociaCodProd f;
    // Set before the items are loaded, because links belong to a supplier: X2 is recognised only
    // through the key F40|X2.
    f.codFornec = kFornecedor;
    f.CarregarItens(entrada);
    f.show();
    ASSERT_EQ(f.grid->RowCount(), 4);
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cSeq, 3), QStringLiteral("003"));
    // linked in an earlier file
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cVinculo, 2), QStringLiteral("Manual"));
    EXPECT_EQ(f.grid->Cells(TFormCompraRecebimentoXML::cProduto, 2), QStringLiteral("2"));
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Item não cadastrado ou não referenciado."));
    // A refused F7 leaves no result file, so the caller cannot take a half-linked list for a
    // finished one.
    EXPECT_FALSE(QFile::exists(TFormEstAssociaCodProd::ArquivoResultado()));

    Dialogos::SetRoteiro([](QDialog &d) { escolhe(d, 1); });
    // Row 2 is skipped because it came linked. Row 1 takes product 1 and row 3 takes product 3,
    // and the single yes is queued again for each F6.
    for (int linha : {1, 3}) {
        escolhido = linha == 1 ? 1 : 3;
        f.grid->SetRow(linha);
        mensagens.respostas = {true};
        f.btnF6Click();
    }
    Dialogos::SetRoteiro({});
    f.btnF7Click();
    QFile r(TFormEstAssociaCodProd::ArquivoResultado());
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    // The result carries the firm's own code and description in place of the sender's, while
    // quantity and price pass through as they came: "X1;CANETA AZUL;10;1,50" becomes
    // "1;CANETA;10;1,50".
    EXPECT_EQ(QString::fromUtf8(r.readAll()), QStringLiteral("1;CANETA;10;1,50\n2;SERVICO;2;30,00\n3;REFRIGERANTE;6;4,00\n"));
    EXPECT_EQ(linhas("estcod", "ean IN ('F40|X1', 'F40|X3')"), 2);

    // an unknown sender has no CNPJ to register by: refused, no supplier row written
    TFormEstAssociaCodProd semRemetente;
    semRemetente.CarregarItens(entrada);
    semRemetente.show();
    // Counted before F6, so that the comparison afterwards shows that even a yes to the
    // registration added no row.
    const int clientes = linhas("cliente", "1 = 1");
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { semRemetente.btnF6Click(); }),
              QStringLiteral("Sem o CNPJ do emitente não é possível cadastrar o fornecedor.\n"
                             "Cadastre-o pelo cadastro de clientes e fornecedores."));
    EXPECT_EQ(linhas("cliente", "1 = 1"), clientes);
    EXPECT_EQ(semRemetente.codFornec, 0);
}

TEST_F(TelasXmlTeste, PedidoDeFilialPeloFtpPassaPelaAssociacao)
{
    if (!TemPyftpdlib()) GTEST_SKIP() << "pyftpdlib ausente";
    ServidorFtp servidor;
    ASSERT_TRUE(iniciaFtp(servidor));
    // The number at the end of the file name, 57, is what the text entry hook types below. The
    // only item is already linked, so the script needs just F7.
    Grava(pastaDaOrigem, QStringLiteral("pedcompra61585865000151_57.REQ"),
          QStringLiteral("X2;SERVICO;2;30,00\r\n"));
    exec("INSERT INTO estcod (codigo, ean) VALUES (2, 'F40|X2')");
    RegistraAcoesCompras();
    Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *a = dynamic_cast<TFormEstAssociaCodProd *>(&d)) a->btnF7Click();
    });
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &valor) {
        valor = QStringLiteral("57");
        return true;
    });
    tEst_TipoMovInterna tipo;
    tipo.movto = QStringLiteral("S");
    tipo.existe = true;
    tEst_Importacao r;
    // The outcome is kept in a variable so that the text entry hook is cleared and the server
    // stopped before the checks; a failing ASSERT leaves the test at once and would skip that
    // cleanup.
    const bool importou = est_ImportaPedidoFornecedor(kFornecedor, tipo, r);
    Dialogos::SetEntradaTexto({});
    servidor.para();
    EXPECT_TRUE(importou);
    ASSERT_EQ(r.itens.size(), 1);
    EXPECT_EQ(r.itens[0].codigo, 2);
    EXPECT_EQ(r.itens[0].quant, Currency(2));
}

TEST_F(TelasXmlTeste, PaginaSalvaDoPortalViraONfXml)
{
    // the key is checked first, reduced to its digits
    EXPECT_EQ(ChaveDigitadaValida(QStringLiteral("3512 0311.2223 3300 0181 5500 1000 0001 2310 0000 0016")),
              QStringLiteral("35120311222333000181550010000001231000000016"));
    EXPECT_EQ(ChaveDigitadaValida(QStringLiteral("35120311222333000181550010000001231000000017")), QString());
    // blank and script lines are left out; the last line is never examined
    EXPECT_EQ(LinhasDaPagina(QStringLiteral("<html><b>NF-e</b>\n   \n<script>function x() {\ndocument.write(1);\n}</script>\n"
                                            "Chave de acesso&nbsp;\n}")),
              (QStringList{QStringLiteral("NF-e"), QStringLiteral("Chave de acesso"), QStringLiteral("}")}));

    QFile modelo(QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(QStringLiteral("tests/nfe_xml/fixtures/portal_completo.txt")));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    QString pagina = QStringLiteral("<html><head><script>\nfunction f() { return 1; }\n</script></head><body>\n");
    // Each line of the model is wrapped in tags, an entity and a blank line, so the conversion has
    // to strip all of them to get back to the plain text.
    for (const QString &l : QString::fromUtf8(modelo.readAll()).split(u'\n'))
        pagina += QStringLiteral("<span>") + l + QStringLiteral("</span>&nbsp;\n\n");
    pagina += QStringLiteral("</body></html>");
    const QString salva = Grava(pasta(), QStringLiteral("consulta.html"), pagina);

    TFormFisco_nfeSiteSefaz f;
    f.show();
    f.edtChaveNFe->setText(QStringLiteral("3512 0311 2223 3300 0181 5500 1000 0001 2310 0000 0017"));
    f.edtArquivoPagina->setText(salva);
    EXPECT_EQ(Recusa([&] { f.PegarHTML(); }), QStringLiteral("Chave inválida."));
    // a page of another note than the key typed
    f.edtChaveNFe->setText(Nota().chave());
    // This key passes the check digit, so the refusal comes from the second test, the comparison
    // with the key found in the page.
    EXPECT_TRUE(Recusa([&] { f.PegarHTML(); }).contains(QStringLiteral("de outra NF-e")));
    f.edtChaveNFe->setText(QStringLiteral("3512 0311 2223 3300 0181 5500 1000 0001 2310 0000 0016"));
    f.PegarHTML();
    EXPECT_TRUE(f.sucesso);
    EXPECT_EQ(f.arquivoXml, QDir(DiretorioTemp()).filePath(QStringLiteral("nf.xml")));
    QFile txt(QDir(DiretorioTemp()).filePath(QStringLiteral("nf.txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // The text file is the cleaned page: no script, CRLF line ends and no blank line between two
    // lines. It is trimmed for that check so that line ends at the close of the file do not count.
    const QString texto = QString::fromUtf8(txt.readAll());
    EXPECT_FALSE(texto.contains(QStringLiteral("function")));
    EXPECT_FALSE(texto.trimmed().contains(QStringLiteral("\r\n\r\n")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("NF-e\r\nChave de acesso")));

    // the import screen takes the converted note without a signature
    TFormCompraRecebimentoXML x;
    x.show();
    const QString nfXml = f.arquivoXml;
    // SetTelas replaces the three hooks together, so the first two are given again along with the
    // third, which hands the converted file to F1. The path is captured by value.
    TFormCompraRecebimentoXML::SetTelas({[](bool) { return 0; }, [](const QString &) {}, [nfXml] { return nfXml; }});
    x.btnF1Click();
    EXPECT_TRUE(x.Controle<QLabel>(QStringLiteral("lblAssinatura"))->text().contains(QStringLiteral("sem assinatura digital")));
    // The number agrees with the key, whose nine-digit number field reads 000000123.
    EXPECT_EQ(x.edtNumero->text(), QStringLiteral("123"));
    EXPECT_GE(x.grid->RowCount(), 2);
}

TEST_F(TelasXmlTeste, PedidoDeClienteNoAtacadoPeloFtpPassaPelaAssociacao)
{
    if (!TemPyftpdlib()) GTEST_SKIP() << "pyftpdlib ausente";
    RegistraModelosDoFrame(dados());
    RegistraRotinasEstoque();
    RegistraRotinasFinanceiro();
    RegistraRotinasVendas();
    RegistraPesquisaEstoque();
    // The sale being edited is shared state reached through ve_Venda(), so it is started afresh
    // before the form uses it.
    ve_NovaVenda();
    exec("UPDATE estoque SET situacao = 'A', tipo = '00', custo = 1");
    // Products 1 and 3 get 100 units each, well above the 4 and 2 requested.
    exec("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES (1, 1, 0, 0, 100, 0), (3, 1, 0, 0, 100, 0)");
    exec("UPDATE cliente SET posicao = 'L', limite = 100000 WHERE codigo = 10");
    exec("INSERT INTO at_funario (codigo, nome) VALUES (7, 'VENDEDOR')");
    exec("INSERT INTO at_planove (codigo, nome, modalidade, nparcelas, ndiasparc, descmaxi, descmaxp, descmaxsup, descacresi, "
         "dn, cc, ch, ct) VALUES (2, 'PLANO', 'P', 1, 30, 0, 0, 0, 0, '1', '1', '1', '1')");
    // the customer's request: X1 linked before, X3 linked now in the association
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, 'F10|X1')");

    ServidorFtp servidor;
    ASSERT_TRUE(iniciaFtp(servidor));
    Grava(pastaDaOrigem, QStringLiteral("pedcompra11222333000181_57.REQ"),
          QStringLiteral("X1;CANETA;4;1,50\r\nX3;REFRIGERANTE;2;4,00\r\n"));
    RegistraAcoesCompras();

    TFormAt_PedLancto f;
    f.show();
    f.edtResp->setText(QStringLiteral("10"));
    // Setting the text from code moves no focus, so the exit handler is called by hand after each
    // field.
    f.edtRespExit();
    f.edtFunario->setText(QStringLiteral("7"));
    f.edtFunarioExit();
    f.edtPlanove->setText(QStringLiteral("2"));
    f.edtPlanoveExit();
    // The script is entered again from within itself: F6 on the association opens the choice
    // window, which comes back here, fails the cast and gets its second option marked. F7 runs
    // only after that link is made.
    Dialogos::SetRoteiro([this](QDialog &d) {
        auto *a = dynamic_cast<TFormEstAssociaCodProd *>(&d);
        if (!a) {
            escolhe(d, 1);
            return;
        }
        // The customer stands in the supplier's place here, which is why the links are keyed F10
        // and not F40.
        EXPECT_EQ(a->codFornec, 10);
        escolhido = 3;
        a->grid->SetRow(2);
        mensagens.respostas = {true};
        a->btnF6Click();
        a->btnF7Click();
    });
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &valor) {
        valor = QStringLiteral("57");
        return true;
    });
    f.btnImportaGridClick();
    // Cleared before the first ASSERT, as TearDown does not reset this hook.
    Dialogos::SetEntradaTexto({});
    servidor.para();
    ASSERT_EQ(ve_Venda().itens.size(), 2);
    EXPECT_EQ(ve_Venda().itens[0].codProd, 1);
    EXPECT_EQ(ve_Venda().itens[0].quant, Currency(4));
    EXPECT_EQ(ve_Venda().itens[1].codProd, 3);
    EXPECT_EQ(ve_Venda().itens[1].quant, Currency(2));
    EXPECT_TRUE(f.edtObs->toPlainText().contains(QStringLiteral("Doc. de Origem: 57.")));
    // The link made during the import is kept, so a later request from customer 10 finds X3
    // already associated.
    EXPECT_EQ(linhas("estcod", "ean = 'F10|X3'"), 1);
}

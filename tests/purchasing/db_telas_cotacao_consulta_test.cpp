// The quotation consult driven offscreen: the search, "Apuração" and
// cancellation with their refusals, the prints for the suppliers, the
// spreadsheet's folder choice, the minimum-stock selection opening the
// entry, and the comparison and winners screens (the winners' order form).
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "common/LinhasConsulta.h"
#include "common/BancoCompletoTest.h"

#include "purchasing/AcoesCompras.h"
#include "purchasing/cotacao/UnitCompraCotacaoConsulta.h"
#include "purchasing/cotacao/UnitCompraCotacaoLancto.h"
#include "purchasing/cotacao/UnitCompraCotacaoRelat.h"
#include "purchasing/pedidos/UnitCompraPedido.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using P = ParametroSql;

// Fixture that drives the quotation screens without a user. Scripts stand in for the modal dialogs
// and the file choosers, mensagens holds the answers and the last message, and documentos keeps
// what is printed, so a test can click a button and then look at the database or at the text.
class TelaCotacaoConsultaTeste : public Povoado<BancoCompletoTest>
{
protected:
    // Quotations 1 and 2 are open (NULL posicao) and 3 is already settled ('A'), with supplier 40
    // winning three of its four items. Changing these rows affects several tests at once.
    void Povoa() override
    {
        exec("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'CAMPINAS', 'SP')");
        exec("INSERT INTO cliente (codigo, nome, municipio, tpcad) VALUES (40, 'ALFA', 1, 'F'), (41, 'BETA', 1, 'F')");
        exec("INSERT INTO grupo (codigo, nome) VALUES (1, 'MERCEARIA')");
        exec("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'GRAOS', 1)");
        // All the products share a minimum of 5 and a maximum of 12, so only the balances decide
        // which of them need buying.
        for (int p = 1; p <= 4; ++p)
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, situacao, situacaocompra, custo, venda, quantm, quantmax, "
                                       "subgrupo) VALUES (:c, :n, 'UN', 'A', 'A', 2, 9, 5, 12, 1)"),
                        {P{"c", p}, P{"n", QStringLiteral("PRODUTO %1").arg(p)}});
        exec("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 3, 0), (2, 1, 20, 0)");
        // 1: open, three items, a tie on product 2, product 3 without price
        exec("INSERT INTO cotacao (codigo, data, obs, posicao) VALUES (1, '2024-05-02 10:00:00', 'MENSAL', NULL), "
             "(2, '2024-05-03 10:00:00', 'EXTRA', NULL), (3, '2024-05-04 10:00:00', 'FECHADA', 'A')");
        exec("INSERT INTO cotitens (codigo, codprod, qt, fganhador, pganhador) VALUES (1, 1, 10, 0, 0), (1, 2, 5, 0, 0), "
             "(1, 3, 2, 0, 0), (2, 2, 5, 0, 0), (3, 1, 10, 40, 5), (3, 2, 5, 40, 6), (3, 3, 2, 40, 7), (3, 4, 1, 0, 0)");
        // In the tie on product 2 the row of supplier 41 goes in before that of 40, so 40 cannot
        // win merely by being read first.
        exec("INSERT INTO cotpreco (codigo, codprod, fornec, preco) VALUES (1, 1, 40, 5), (1, 1, 41, 4.5), (1, 2, 41, 3), "
             "(1, 2, 40, 3), (3, 1, 40, 5), (3, 1, 41, 6)");
    }
    // The hooks are static and outlive the test, while the lambdas given to them capture its local
    // variables by reference. They are replaced here so that no later call reaches variables that
    // are gone.
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        Dialogos::SetSeletorPasta({});
        Dialogos::SetSeletorArquivo({});
        TFormCompraCotacaoConsulta::SetAbreLancamento([](int) {});
        BancoCompletoTest::TearDown();
    }
    void exec(const char *sql) { SQL_Executa(QString::fromUtf8(sql)); }
    QVariant valor(const QString &sql) { return ValorDaConsulta(sql); }
    // Searches the whole of May 2024, which covers the three quotations, and places the cursor on
    // the one wanted, since the buttons act on the current record. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void pesquisa(TFormCompraCotacaoConsulta &f, int selecionar)
    {
        f.edtDt1->SetData(QDate(2024, 5, 1));
        f.edtDt2->SetData(QDate(2024, 5, 31));
        f.btnPesquisarClick();
        ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), selecionar));
    }
    QString texto(int documento) const { return documentos.texto(documento); }
    // Documents are kept in printing order, so texto(0) is the first one printed in the test.
    RelatoriosCapturados documentos;
};

}  // namespace

TEST_F(TelaCotacaoConsultaTeste, ApuracaoECancelamentoComSuasRecusas)
{
    TFormCompraCotacaoConsulta f;
    f.show();
    // The dates are reversed on purpose: the search must refuse them before the valid period is
    // tried.
    f.edtDt1->SetData(QDate(2024, 6, 1));
    f.edtDt2->SetData(QDate(2024, 5, 1));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    pesquisa(f, 1);
    EXPECT_EQ(f.tQry.RecordCount(), 3);

    f.btnApuraClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Apuração concluído com êxito."));
    // the lower price wins; a tie goes to the lowest supplier code; no price, no winner
    EXPECT_EQ(valor(QStringLiteral("SELECT fganhador FROM cotitens WHERE codigo = 1 AND codprod = 1")).toInt(), 41);
    EXPECT_EQ(valor(QStringLiteral("SELECT fganhador FROM cotitens WHERE codigo = 1 AND codprod = 2")).toInt(), 40);
    EXPECT_EQ(valor(QStringLiteral("SELECT fganhador FROM cotitens WHERE codigo = 1 AND codprod = 3")).toInt(), 0);
    // The cursor is placed again after the button has run, so the check does not depend on where
    // the grid was left.
    ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), 1));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("posicao")).DisplayText(), QStringLiteral("Apurado"));
    // The same record is used for both refusals: once settled, a quotation can neither be settled
    // again nor be priced by hand.
    EXPECT_EQ(Recusa([&] { f.btnApuraClick(); }), QStringLiteral("Registro de cotação não selecionado ou já apurado."));
    EXPECT_EQ(Recusa([&] { f.mManualClick(); }), QStringLiteral("Função disponível apenas para cotação em Aberto."));

    // "No" to the question leaves the quotation as it was
    ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), 2));
    // Answers are used up one for each question, so this "No" serves the next click only.
    mensagens.respostas = {false};
    f.btnCancelarClick();
    EXPECT_TRUE(valor(QStringLiteral("SELECT posicao FROM cotacao WHERE codigo = 2")).toString().trimmed().isEmpty());
    // No answer is left in the list, and the question then counts as "Yes": this second click does
    // cancel.
    f.btnCancelarClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT posicao FROM cotacao WHERE codigo = 2")).toString().trimmed(), QStringLiteral("C"));
    ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), 2));
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Cotação já se encontra cancelada."));
    // A cancelled quotation has its own message, different from the one for a quotation already
    // settled.
    EXPECT_EQ(Recusa([&] { f.btnApuraClick(); }), QStringLiteral("Cotação cancelada não pode ser apurada."));
}

TEST_F(TelaCotacaoConsultaTeste, ImpressoesParaOsFornecedores)
{
    TFormCompraCotacaoConsulta f;
    f.show();
    pesquisa(f, 1);
    // The answer is consumed by the first of the three prints, which asks whether to show the last
    // sale price.
    mensagens.respostas = {false};  // without the sale price
    f.btnImprimeCotacaoClick();
    f.btnListaPrecosClick();
    f.btnNaoCotadosClick();
    ASSERT_EQ(documentos.size(), 3);
    const QString listagem = texto(0);
    EXPECT_TRUE(listagem.contains(QStringLiteral("Listagem de Itens para Cotação nº 1")));
    EXPECT_TRUE(listagem.contains(QStringLiteral("SR. VENDEDOR, FAVOR AGREGAR OS IMPOSTOS")));
    EXPECT_FALSE(listagem.contains(QStringLiteral("Ult. Venda")));
    const QString precos = texto(1);
    EXPECT_TRUE(precos.contains(QStringLiteral("Cotação para Compra nº 1")));
    EXPECT_TRUE(precos.contains(QStringLiteral("41.BETA")));
    EXPECT_TRUE(precos.contains(QStringLiteral("1.PRODUTO 1")));
    const QString nao = texto(2);
    // Product 3 is the only item of quotation 1 without a row in cotpreco. One price from any
    // supplier is enough to keep a product off this list.
    EXPECT_TRUE(nao.contains(QStringLiteral("Itens não Precificados na Cotação nº 0001")));
    EXPECT_TRUE(nao.contains(QStringLiteral("PRODUTO 3")));
    EXPECT_FALSE(nao.contains(QStringLiteral("PRODUTO 1")));

    // The same print with "Yes" becomes the fourth document, index 3, and now has the sale column.
    mensagens.respostas = {true};
    f.btnImprimeCotacaoClick();
    EXPECT_TRUE(texto(3).contains(QStringLiteral("Ult. Venda")));
}

TEST_F(TelaCotacaoConsultaTeste, PlanilhaNaPastaEscolhidaEImportacaoSemArquivo)
{
    TFormCompraCotacaoConsulta f;
    f.show();
    pesquisa(f, 1);
    QTemporaryDir pasta;
    QString escolhida;  // cancelled first: nothing is written
    // The lambda captures escolhida by reference, so one chooser serves both cases: it returns an
    // empty name, as a cancelled dialog would, until the variable is given a folder.
    Dialogos::SetSeletorPasta([&](const QString &, const QString &) { return escolhida; });
    f.mExportarClick();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    escolhida = pasta.path();
    f.mExportarClick();
    // The file name carries the quotation number padded to six digits.
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("COT000001.xlsx"))));
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Planilha concluído em ")));

    // An empty name is how a cancelled file choice reaches the import, which must refuse it
    // instead of trying to open it.
    Dialogos::SetSeletorArquivo([](const QString &, const QString &, const QString &) { return QString(); });
    EXPECT_EQ(Recusa([&] { f.mImportarClick(); }), QStringLiteral("Arquivo não selecionado ou inválido."));
}

TEST_F(TelaCotacaoConsultaTeste, QuantidadeMinimaAbreOLancamento)
{
    int tag = 0;
    QList<tItemCotacao> itens;
    // Replaces the opening of the entry screen. The items have to be copied inside the hook,
    // because the pending list is empty again once the click has returned.
    TFormCompraCotacaoConsulta::SetAbreLancamento([&](int t) {
        tag = t;
        itens = TFormCompraCotacaoLancto::ItensQtMinimoPendentes();
    });
    TFormCompraCotacaoConsulta f;
    f.show();
    // The script runs while the dialog is open. The cast to a reference throws if some other
    // dialog appears, so the wrong screen cannot pass unnoticed.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &q = dynamic_cast<TFormCompraCotacaoLancto_ItensQtMinimo &>(d);
        // This filter needs a code. The refusal leaves the dialog open, so the same script can
        // fill the field in and confirm.
        q.boxFiltro->setCurrentIndex(1);
        EXPECT_EQ(Recusa([&] { q.btnOkClick(); }), QStringLiteral("Favor informar o campo \"Código\"."));
        q.edtCodigo->setText(QStringLiteral("1"));
        q.btnOkClick();
    });
    f.mQtMinimoClick();
    // The entry receives -2 as its tag when it is opened from the minimum-stock selection.
    EXPECT_EQ(tag, -2);
    // products 3 and 4 have no balance row in the branch; 2 is above its minimum
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].codprod, 1);
    // The quantity fills the stock up to its maximum: 12 - 3 in balance = 9.
    EXPECT_EQ(itens[0].qt, Currency(9));
    EXPECT_TRUE(TFormCompraCotacaoLancto::ItensQtMinimoPendentes().isEmpty());

    // closed without "Processar": the entry does not open
    tag = 0;
    // The tag was set back to 0 first, so a value left from the earlier opening cannot hide an
    // unwanted one.
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    f.mQtMinimoClick();
    EXPECT_EQ(tag, 0);
}

TEST_F(TelaCotacaoConsultaTeste, ComparativoEGanhadoresComOPedido)
{
    TFormCompraCotacaoRelatComparativo c;
    c.show();
    // Both fields hold an existing quotation, so only their being equal can cause the refusal.
    c.edtCotacao1->setText(QStringLiteral("3"));
    c.edtCotacao2->setText(QStringLiteral("3"));
    EXPECT_EQ(Recusa([&] { c.btnOkClick(); }), QStringLiteral("Cotação 1 não pode ser igual a Cotação 2."));
    c.edtCotacao2->setText(QStringLiteral("1"));
    c.btnOkClick();
    ASSERT_EQ(documentos.size(), 1);
    const QString comparativo = texto(0);
    EXPECT_TRUE(comparativo.contains(QStringLiteral("Listagem Comparativo entre Cotações nº 3 e 1")));
    // The heading joins the number, the date and the remark of the quotation, which lets the user
    // tell the two price columns apart.
    EXPECT_TRUE(comparativo.contains(QStringLiteral("Cotação 3 de 04/05/2024 - FECHADA")));
    EXPECT_TRUE(comparativo.contains(QStringLiteral("Preço 1")));

    RegistraAcoesCompras();
    TFormCompraCotacaoRelatGanhadores g;
    // The tag carries the quotation number and is set before the screen is shown, so that the
    // supplier box can be filled for it.
    g.SetTag(3);
    g.show();
    // Entry 0 is no supplier, as the refusal below shows. Supplier 40 alone won items here, so the
    // three entries are not one for each winner.
    ASSERT_EQ(g.boxFornecedor->count(), 3);
    EXPECT_EQ(g.boxFornecedor->itemText(1), QStringLiteral("000040 - ALFA"));
    EXPECT_EQ(Recusa([&] { g.btnF7Click(); }), QStringLiteral("Favor selecionar o Fornecedor."));
    // Printing, unlike the order, works with no supplier chosen and then lists the winners of the
    // whole quotation.
    g.btnOkClick();
    ASSERT_EQ(documentos.size(), 2);
    const QString ganhadores = texto(1);
    EXPECT_TRUE(ganhadores.contains(QStringLiteral("Relação dos Ganhadores da Cotação nº 000003")));
    EXPECT_TRUE(ganhadores.contains(QStringLiteral("PRODUTO 3")));
    EXPECT_FALSE(ganhadores.contains(QStringLiteral("PRODUTO 4")));  // no winner

    g.boxFornecedor->setCurrentIndex(1);
    QMap<int, QPair<QString, QString>> pedido;
    QString fornecedor;
    // The form is read while it is open, and the values are kept in local variables to be checked
    // after it has closed.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &p = dynamic_cast<TFormCompraPedido &>(d);
        fornecedor = p.edtFornec->text();
        // Row 0 holds the headings. A blank row would read as product 0 and show up as an extra
        // key in the check below.
        for (int l = 1; l < p.grid->RowCount(); ++l)
            pedido[p.grid->Cells(TFormCompraPedido::cCodigo, l).toInt()] =
                qMakePair(p.grid->Cells(TFormCompraPedido::cQuantidade, l), p.grid->Cells(TFormCompraPedido::cCusto, l));
        // Closes the order without confirming it; otherwise the modal form would go on waiting and
        // the click would never return.
        d.reject();
    });
    g.btnF7Click();
    EXPECT_EQ(fornecedor, QStringLiteral("40"));
    // QMap gives its keys in ascending order, so the check does not depend on the order of the
    // rows in the grid.
    EXPECT_EQ(pedido.keys(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(pedido[1], qMakePair(QStringLiteral("10"), QStringLiteral("5,00")));
    // Product 3 has no supplier price recorded for quotation 3, so 7,00 can only come from the
    // winning price kept with the item.
    EXPECT_EQ(pedido[3], qMakePair(QStringLiteral("2"), QStringLiteral("7,00")));
}

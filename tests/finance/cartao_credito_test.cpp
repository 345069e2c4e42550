// Card sale records registered from the point of sale's payments, and the
// customer credit register with its cancel and history.
#include "FinanceTest.h"
#include "common/RelatoriosCapturados.h"

#include "finance/UnitFinancCtRegistroVenda.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/UnitRegCredito.h"
#include "frame/controls/DbGrid.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/FormReg.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the card sale and customer credit forms without a user: a test plants rows with SQL, sets
// the controls, calls the button handlers directly, then checks the grid, the captured messages
// and the tables. Modal dialogs are answered by a script given to Dialogos::SetRoteiro, which runs
// against the dialog the handler opens. That script, the text-entry answer and the sale opener are
// hooks held outside the fixture, so they have to be cleared after use. A refusal surfaces as
// EAbort, with its text kept as the last message in mensagens.
class CartaoCreditoTest : public CartoesTest
{
protected:
    void TearDown() override
    {
        // Drops the dialog script before the base tear-down, because some scripts capture a test's
        // local variables by reference and must not outlive them.
        Dialogos::SetRoteiro({});
        CartoesTest::TearDown();
    }
    // Plants a sale and its till movement, tied by the sale number: an integer in venda.codigo and
    // the same number as text in movpdv.processo. The sale gets condicao '2', which the first test
    // expects to find again on the card rows.
    void pagamento(int venda, const char *valor, const QDateTime &quando)
    {
        exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, condicao) VALUES (:v, :d, 10, :val, '2')"),
             {{QStringLiteral("v"), venda}, {QStringLiteral("d"), quando}, {QStringLiteral("val"), QVariant::fromValue(R(valor))}});
        exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, ncaixa, coduser, especie, codfil, flag_gr1) "
                            "VALUES (:p, 'VE', :val, :d, 2, 1, 'CT', 1, '3')"),
             {{QStringLiteral("p"), QString::number(venda)}, {QStringLiteral("val"), QVariant::fromValue(R(valor))},
              {QStringLiteral("d"), quando}});
    }
};

TEST_F(CartaoCreditoTest, RegistrosDeVendaDoPontoDeVenda)
{
    // Fixed time, so that the batch text 240305 can be checked literally; the second payment comes
    // a minute later and so lands in the row after the first.
    const QDateTime quando(QDate(2024, 3, 5), QTime(10, 30));
    pagamento(77, "90", quando);
    pagamento(78, "40", quando.addSecs(60));
    TFormFinancCtRegistroVenda f;
    // The start lies a month after the end, so the search must stop at the range check before it
    // lists anything.
    f.edtDt1->SetData(QDate(2024, 3, 1));
    f.edtDt2->SetData(QDate(2024, 2, 1));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    f.edtDt2->SetData(QDate(2024, 3, 31));
    f.btnPesquisarClick();
    // Row 0 holds the titles, so two payments make three rows and the first payment is row 1.
    ASSERT_EQ(f.grid->RowCount(), 3);
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("77"));
    EXPECT_EQ(f.grid->Cells(8, 1), QStringLiteral("VISA CREDITO"));
    EXPECT_EQ(f.grid->Cells(9, 1), QStringLiteral("1.ADMIN"));
    // A search that found rows locks the filter; the last search of this test finds none and
    // leaves it open.
    EXPECT_FALSE(f.pnlFiltro->isEnabled());

    // the dialog always takes the payment's date as the batch
    f.grid->SetCells(4, 1, QStringLiteral("999999"));
    // Selects the row of sale 77, which btnF6Click then opens in the dialog scripted below.
    f.grid->SetRow(1);
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &l = static_cast<TFormFinancCtRegistroVendaLancto &>(d);
        // The batch is the payment's day as yyMMdd: 2024-03-05 gives 240305, whatever was typed
        // into column 4 of the grid.
        EXPECT_EQ(l.lblLote->text(), QStringLiteral("240305"));
        l.edtAutorizacao->setText(QStringLiteral("123456"));
        // Three instalments become three icartao rows when the grid is saved.
        l.edtParcelas->setText(QStringLiteral("3"));
        l.edtModalidade->setText(QStringLiteral("3"));
        l.btnSalvarClick();
    });
    f.btnF6Click();
    // Saving the dialog copies its fields back to the grid row, replacing the 999999; the tables
    // are checked only after F7.
    EXPECT_EQ(f.grid->Cells(4, 1), QStringLiteral("240305"));
    EXPECT_EQ(f.grid->Cells(5, 1), QStringLiteral("123456"));
    f.btnF7Click();   // the second payment has no authorisation: left for later
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE nvenda = 77 AND autorizacao = '123456'")), 3);
    // The three rows have to add up to the payment, 90 in all, so splitting may neither lose nor
    // create cents.
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(valor) FROM icartao WHERE nvenda = 77")), R("90"));
    EXPECT_EQ(texto(QStringLiteral("SELECT MAX(condicao) FROM icartao WHERE nvenda = 77")), QStringLiteral("2"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE nvenda = 78")), 0);

    // A new form searches afresh, since the first one has its filter locked. Sale 77 now has card
    // rows and drops out, leaving the title row and sale 78.
    TFormFinancCtRegistroVenda g;
    g.edtDt1->SetData(QDate(2024, 3, 1));
    g.edtDt2->SetData(QDate(2024, 3, 31));
    g.btnPesquisarClick();
    ASSERT_EQ(g.grid->RowCount(), 2);
    EXPECT_EQ(g.grid->Cells(1, 1), QStringLiteral("78"));

    // a sale with any card row, even a cancelled one, is not listed
    exec(QStringLiteral("UPDATE icartao SET posicao = 'C' WHERE nvenda = 77"));
    // Removes the other candidate, so that an empty search can only mean that sale 77 is still
    // left out with its rows cancelled.
    exec(QStringLiteral("DELETE FROM movpdv WHERE processo = '78'"));
    TFormFinancCtRegistroVenda h;
    h.edtDt1->SetData(QDate(2024, 3, 1));
    h.edtDt2->SetData(QDate(2024, 3, 31));
    EXPECT_THROW(h.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Movimento não encontrado."));
    EXPECT_TRUE(h.pnlFiltro->isEnabled());
}

TEST_F(CartaoCreditoTest, CreditoRegistradoCanceladoEHistorico)
{
    // Kept outside the block because the form that creates the credit is destroyed before its code
    // is used.
    int codigo = 0;
    {
        TFormRegCredito f;
        // Tag -1 leads to a new credit here, while the later SetTag(codigo) opens the saved one.
        f.SetTag(-1);
        f.show();
        f.edtRESP->setText(QStringLiteral("10"));
        f.edtVALOR->SetValor(R("50"));
        f.edtREFCIA->setText(QStringLiteral("BALCAO"));
        f.mF7Click();
        // The key of the last saved record is read through a static call, so it has to be taken
        // before another register form saves something.
        codigo = TFormReg::getUltValorChavePri().toInt();
    }
    ASSERT_GT(codigo, 0);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    // A new credit starts with its open value equal to its full value, 50, and in position AB.
    EXPECT_EQ(q.FieldByName(QStringLiteral("valorab")).AsCurrency(), R("50"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("posicao")).AsString().trimmed(), QStringLiteral("AB"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("codfil")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("resp")).AsInteger(), 10);

    // Uses 30 of the 50 under the reference VE-77. The title then shows 50,00 with 20,00
    // available, and the history gains a single row with that reference.
    QuitarCreditoCliente(codigo, QStringLiteral("VE-77"), R("30"));
    EXPECT_EQ(TFormRegCreditoHistorico::Titulo(codigo), QStringLiteral("Crédito nº %1 de 50,00 :: Disponível 20,00").arg(codigo));
    TQuery h;
    TFormRegCreditoHistorico::Carrega(codigo, h);
    ASSERT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(h.FieldByName(QStringLiteral("operacao")).AsString().trimmed(), QStringLiteral("VE-77"));

    {
        // a saved credit's value does not change on edit
        TFormRegCredito f;
        f.SetTag(codigo);
        f.show();
        EXPECT_TRUE(f.edtVALOR->isReadOnly());
        // A read-only edit refuses typing but still accepts a value set from code, so this puts
        // 999 in the control and proves that the save itself leaves the stored 50 alone.
        f.edtVALOR->SetValor(R("999"));
        f.mF7Click();
    }
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), R("50"));

    TFormRegCredito f;
    f.show();
    ASSERT_TRUE(f.CarregaRegistro(codigo));
    // The credit is cancelled although 30 of it was already used: what counts is that its position
    // is still AB. The second F3 meets CA and is refused.
    f.mF3Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), QStringLiteral("CA"));
    EXPECT_THROW(f.mF3Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função de cancelamento disponível somente a Créditos em Aberto."));
}

TEST_F(CartaoCreditoTest, PesquisaDoCreditoListaEImprimeComTotais)
{
    // The two credits differ in value, open value and position, so that each total has its own
    // sum: 50 + 30 = 80 and 20 + 30 = 50.
    exec(QStringLiteral("INSERT INTO credito (codigo, resp, posicao, valor, valorab, codfil) VALUES "
                        "(1, 10, 'AB', 50, 20, 1), (2, 10, 'CA', 30, 30, 1)"));
    TFormRegCredito f;
    f.show();
    RelatoriosCapturados saida;
    QList<RelDocumento> &docs = saida.documentos;
    // Answers the search prompt with an empty text and accepts it, which lets both credits into
    // the list.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v.clear(); return true; });
    int linhas = 0;
    // Runs inside the list opened by F2: counts the rows, prints, then moves to the last row and
    // chooses it. Printing comes first because choosing ends the list.
    Dialogos::SetRoteiro([&](QDialog &dlg) {
        auto &lista = static_cast<TFormConsulta &>(dlg);
        linhas = lista.dbGrid()->DataSet()->RecordCount();
        lista.ClicaBotao(QStringLiteral("btnPrint"));
        // The grid hands out its data set as const, but the cursor must move for Escolhe to take
        // credit 2 instead of the first row.
        const_cast<TDataSet *>(lista.dbGrid()->DataSet())->Last();
        lista.Escolhe();
    });
    f.mF2Click();
    // The script refers to linhas and lista's rows through this scope, so the hooks are taken down
    // as soon as F2 returns; the report output is reset with them.
    Dialogos::SetRoteiro(nullptr);
    Dialogos::SetEntradaTexto({});
    TFormRelat::DefineSaida({});
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(f.cliDtSet().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 2);   // the row chosen is opened
    ASSERT_EQ(docs.size(), 1);
    const QStringList t = docs[0].textos(0);
    // the value and the open value are totalled
    EXPECT_TRUE(t.contains(QStringLiteral("2 Registro(s).\t80,00\t50,00"))) << t.join(QLatin1Char('|')).toStdString();
    // the columns are titled as on the screen, not by their field names
    const QString tudo = t.join(QLatin1Char('|'));
    for (const char *titulo : {"Código", "Posição", "Disponível"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(titulo))) << titulo;
    for (const char *campo : {"CODIGO", "VALORAB", "POSICAO"})
        EXPECT_FALSE(tudo.contains(QString::fromLatin1(campo))) << campo;
}

TEST_F(CartaoCreditoTest, HistoricoAbreVendaOuMovimento)
{
    QList<int> abertas;
    // Replaces the opener of sales with one that records the number, so the test sees which sale
    // would be shown. It refers to a local list and is removed at the end.
    SetAbridorVendaOuPedido([&](int n) { abertas << n; });
    EXPECT_THROW(TFormRegCreditoHistorico::VisualizaVenda(QStringLiteral("DV-000012")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de venda desconhecido."));
    TFormRegCreditoHistorico::VisualizaVenda(QStringLiteral("77"));
    EXPECT_EQ(abertas, QList<int>{77});

    EXPECT_THROW(TFormRegCreditoHistorico::VisualizaMovimento(QStringLiteral("ABC")), EAbort);
    // One refusal leaves two messages, the reason and then the general one, so the last two are
    // compared in order.
    EXPECT_EQ(mensagens.textos().mid(mensagens.textos().size() - 2),
              (QStringList{QStringLiteral("Movimento desconhecido no registro selecionado."),
                           QStringLiteral("Não há movimento algum vinculado ao registro.")}));
    // A 'VE' movement leads to its sale: 88 is opened the same way as 77 was directly.
    exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, especie, codfil) VALUES ('88', 'VE', 5, 'CR', 1)"));
    TFormRegCreditoHistorico::VisualizaMovimento(QStringLiteral("88"));
    EXPECT_EQ(abertas, (QList<int>{77, 88}));

    receber(1, QStringLiteral("NT-000001"), 10, QDate(2024, 3, 5), R("30"), R("0"), QStringLiteral("PG"));
    // The title was settled by operation 55 with 28 plus 2 in descacres, so the list of paid
    // titles must show 30.
    exec(QStringLiteral("INSERT INTO recebido (codigo, codop, valor, descacres, transferido, useratu) VALUES (1, 55, 28, 2, 0, 1)"));
    exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, especie, codfil) VALUES ('55', 'RE', 30, 'CR', 1)"));
    QString titulo;
    // Notes the title and closes the dialog at once; without a script the modal list would wait
    // for a user.
    Dialogos::SetRoteiro([&](QDialog &d) { titulo = d.windowTitle(); d.reject(); });
    TFormRegCreditoHistorico::VisualizaMovimento(QStringLiteral("55"));
    EXPECT_EQ(titulo, QStringLiteral("Títulos pagos com o Crédito Selecionado"));
    TQuery q;
    TFormRegCreditoHistorico::CarregaTitulosPagos(55, q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), R("30"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("usuario")).AsString(), QStringLiteral("1.ADMIN"));

    // A movement of type 'SA' exists but is neither a sale nor a receipt, so it gets a different
    // message from that of a missing movement.
    exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, especie, codfil) VALUES ('66', 'SA', 5, 'CR', 1)"));
    EXPECT_THROW(TFormRegCreditoHistorico::VisualizaMovimento(QStringLiteral("66")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Movimento não disponível para visualização para o registro selecionado."));
    SetAbridorVendaOuPedido({});
}

}  // namespace

// After a credit is saved the register starts the next one: nothing of the
// saved credit (code, open value, customer's name) stays on screen.
TEST_F(CartaoCreditoTest, NovoCreditoAposSalvarNaoMostraOAnterior)
{
    TFormRegCredito f;
    f.show();
    f.mF5Click();
    f.edtRESP->setText(QStringLiteral("10"));
    // Setting the text from code does not move the focus, so the exit handler of the customer
    // field is called by hand.
    f.edtRespExit();
    f.edtVALOR->SetValor(R("50"));
    f.mF7Click();
    // Confirms that the save took place; empty labels on a form that never saved would prove
    // nothing.
    ASSERT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM credito")), 1);
    EXPECT_TRUE(f.lblCodigo->text().isEmpty());
    EXPECT_TRUE(f.lblDisponivel->text().isEmpty());
    EXPECT_TRUE(f.lblNome->text().isEmpty());
    // The position is the exception among the labels: it already shows AB for the credit about to
    // be entered.
    EXPECT_EQ(f.lblPosicao->text(), QStringLiteral("AB"));
}

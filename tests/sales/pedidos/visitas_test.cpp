// Sales visit plans: the save (new number, items replaced, all in one
// transaction), adding customers, the receivables filter, the consult's
// cancel, customer removal and printed detail.
#include "../VendaTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/Venda.h"
#include "sales/pedidos/UnitAt_Visita.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using L = TFormAt_VisitaLancto;
}

// Works on the plan form, the consult and FiltroVisita against the same few customers. cabecalho
// and individual fill the plan form through its controls and handlers, F7 writes the plan, and
// itens counts what reached the table. Dialogs are answered by a script set beforehand and the
// supervisor's release by a replaced function. Both are global, as is the report output, so
// TearDown clears them before the base fixture is taken down.
class VisitasTest : public Povoado<VendaTest>
{
protected:
    // Customers 10 and 11 are the ones a filter on route 2 should find. 12 differs by its route
    // and 13 by its posicao, so each shows that one condition is applied.
    void Povoa() override
    {
        Exec(QStringLiteral("INSERT INTO at_rota (codigo, nome) VALUES (2, 'NORTE')"));
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (5, 'PEDRO')"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, tpcad, at_rota, at_funario) VALUES "
                            "(10, 'ANA', 'L', 'C', 2, 5), (11, 'BETO', 'L', 'C', 2, 5), (12, 'CARLA', 'L', 'C', 3, 5), "
                            "(13, 'DINO', 'B', 'C', 2, 5)"));
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        TFormRelat::DefineSaida({});
        SetLiberacaoSupervisorVenda({});
        VendaTest::TearDown();
    }
    // The exit handlers of route and seller are called by hand. After this the route filter is
    // ticked, which limits the customers that can be added.
    void cabecalho(L &f)
    {
        f.edtNome->setText(QStringLiteral("ROTA DA SEMANA"));
        f.edtCodRota->setText(QStringLiteral("2"));
        f.edtCodRotaExit();
        f.edtVendor->setText(QStringLiteral("5"));
        f.edtVendorExit();
        f.edtDtInicio->SetData(QDate(2026, 3, 2));
        f.edtDtFim->SetData(QDate(2026, 3, 6));
    }
    // Adds one customer by code. Without a date an invalid QDate is set, which leaves the visit
    // unscheduled and is saved as NULL.
    void individual(L &f, int cliente, const QDate &programado = QDate())
    {
        f.edtResp->setText(QString::number(cliente));
        f.edtDtProgramado->SetData(programado);
        f.btnIncluirClick();
    }
    // Counts the rows in the table, not those in the grid, so it sees only what a save has
    // written.
    int itens(int plano) { return Int(QStringLiteral("SELECT COUNT(*) FROM at_visitai WHERE codvisita = %1").arg(plano)); }
};

// The second save goes to the same plan: the items fall from 2 to 1 while at_visita still has one
// row, so the number was kept and no new plan was made.
TEST_F(VisitasTest, SalvaPlanoNovoESubstituiOsItensDoExistente)
{
    // Declared outside the block so that the number outlives the first form, which is destroyed
    // before the second opens the plan.
    int plano = 0;
    {
        L f;
        f.SetTag(-1);
        f.show();
        EXPECT_EQ(f.edtPosicao->text(), QStringLiteral("Aberto"));
        cabecalho(f);
        EXPECT_TRUE(f.chkRota->isChecked());
        individual(f, 10, QDate(2026, 3, 3));
        individual(f, 11);
        // a customer of another route does not pass the filter; one already in the plan is refused
        EXPECT_EQ(Recusa([&] { individual(f, 12); }), QStringLiteral("Registro não encontrado."));
        EXPECT_EQ(Recusa([&] { individual(f, 10); }), QStringLiteral("Cliente já informado."));
        // Row 2 is customer 11, the second one added. The apostrophe would end an SQL literal if
        // the text were pasted into the statement unescaped.
        f.grid()->SetCells(L::cObs, 2, QStringLiteral("D'AVILA, FALAR COM O GERENTE"));
        // An emptied status is not saved as empty: the check below finds 'A'.
        f.grid()->SetCells(L::cStatus, 2, QString());
        f.btnF7Click();
        // The form clears itself on saving, so the number is read from the table. No plan was
        // seeded, so the highest code is the one just saved.
        plano = Int(QStringLiteral("SELECT MAX(codigo) FROM at_visita"));
        ASSERT_GT(plano, 0);
        // a tag of -1 keeps the screen open for the next plan
        EXPECT_TRUE(f.edtCodigo->text().isEmpty());
        EXPECT_TRUE(f.grid()->Vazia());
    }
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_visita WHERE codigo = %1").arg(plano)), QStringLiteral("A"));
    EXPECT_EQ(Int(QStringLiteral("SELECT codrota FROM at_visita WHERE codigo = %1").arg(plano)), 2);
    EXPECT_EQ(itens(plano), 2);
    // Looking up by resp alone is enough while a single plan exists.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT dtprogramado FROM at_visitai WHERE resp = 11")).isNull());
    EXPECT_FALSE(Valor(QStringLiteral("SELECT dtprogramado FROM at_visitai WHERE resp = 10")).isNull());
    EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM at_visitai WHERE resp = 11")), QStringLiteral("A"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM at_visitai WHERE resp = 11")), QStringLiteral("D'AVILA, FALAR COM O GERENTE"));

    L g;
    g.SetTag(plano);
    g.show();
    ASSERT_EQ(g.grid()->RowCount(), 3);
    // The table holds 'A' and the grid shows the word for it.
    EXPECT_EQ(g.grid()->Cells(L::cStatus, 1), QStringLiteral("Aberto"));
    g.grid()->SetRow(1);
    g.grid()->ExcluirLinha();
    g.btnF7Click();
    EXPECT_EQ(itens(plano), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_visita")), 1);
}

// The column is dropped while the form is open, so the save gets as far as the items and fails
// there. The old name and both items must still be found afterwards.
TEST_F(VisitasTest, FalhaAoGravarOsItensDesfazOPlanoInteiro)
{
    Exec(QStringLiteral("INSERT INTO at_visita (codigo, nome, dtemissao, dtinicio, dtfim, posicao, codrota, vendor, coduser, codfil) "
                        "VALUES (7, 'ANTIGO', '2026-03-01', '2026-03-02', '2026-03-06', 'A', 2, 5, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO at_visitai (codvisita, resp, status) VALUES (7, 10, 'A'), (7, 11, 'V')"));
    // The plan is loaded while the table still has all its columns, so it is the save that fails
    // and not the load.
    L f;
    f.SetTag(7);
    f.show();
    // Called ahead of the failing save, because the test goes on querying the database after the
    // error.
    f.DesativaEncerramentoDatabaseEmErro();
    // The new name is the marker: if the header's update survived the failure, the query below
    // would read NOVO.
    f.edtNome->setText(QStringLiteral("NOVO"));
    // the items can no longer be written: nothing of the save may stay
    Exec(QStringLiteral("ALTER TABLE at_visitai DROP COLUMN obs"));
    EXPECT_ANY_THROW(f.btnF7Click());
    EXPECT_EQ(Txt(QStringLiteral("SELECT nome FROM at_visita WHERE codigo = 7")), QStringLiteral("ANTIGO"));
    // A save replaces the items, so a count other than 2 would mean that part of the replacement
    // had stayed.
    EXPECT_EQ(itens(7), 2);
}

TEST_F(VisitasTest, ConsultaIncluiAListaFiltradaEReceberPorCarencia)
{
    L f;
    f.SetTag(-1);
    f.show();
    cabecalho(f);
    // Index 1 adds the list found by the consult dialog instead of the single customer typed.
    f.cbxOpcao->setCurrentIndex(1);
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }), QStringLiteral("Solicitação não confirmada."));
    // The cast is unchecked, so this script fits only while the dialog that opens is a
    // TFormConsulta.
    Dialogos::SetRoteiro([](QDialog &d) { static_cast<TFormConsulta &>(d).Escolhe(); });
    f.btnIncluirClick();
    f.btnIncluirClick();
    // the route's registered customers (not the blocked one), twice
    EXPECT_EQ(f.grid()->RowCount(), 5);

    // in arrears with grace 5: an open receivable due more than 5 days ago
    const QDate hoje = QDate::currentDate();
    // Due 6 and 4 days ago, one on each side of the 5 days of grace, so customer 10 is found and
    // 11 is not. The dates are counted from today to keep that distance on whatever day the test
    // runs.
    Exec(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, vencto, valor, valorab, codfil) VALUES "
                        "(1, 'A', 10, 'AB', '%1', 10, 10, 1), (2, 'B', 11, 'AB', '%2', 10, 10, 1)")
             .arg(hoje.addDays(-6).toString(Qt::ISODate), hoje.addDays(-4).toString(Qt::ISODate)));
    FiltroVisita filtro;
    filtro.receber = 2;
    filtro.carencia = 5;
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    // The condition is joined straight to the table name, so Condicao has to bring its own WHERE.
    // The list p goes to both calls and carries the values for the query.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM cliente") + filtro.Condicao(p) + QStringLiteral(" ORDER BY codigo"), p, &q);
    // An ASSERT, because the next line reads a field of the record.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 10);
}

// The product filter: the customers with a sale of the product in the
// period, each sale found by its own number among the ledger's lines.
TEST_F(VisitasTest, FiltroDeProdutoPelasVendasDoPeriodo)
{
    // Customer 12 has two sales, 102 before the period and 10 inside it, and neither may count.
    Exec(QStringLiteral("INSERT INTO venda (codigo, resp, data, valor, codfil) VALUES "
                        "(100, 10, '2026-03-03 10:00:00', 10, 1), (101, 11, '2026-03-03 10:00:00', 10, 1), "
                        "(102, 12, '2026-02-01 10:00:00', 10, 1), (10, 12, '2026-03-03 10:00:00', 10, 1)"));
    // sale 100 sells product 7; 101 sells another; 102 sells it before the
    // period; sale 10 has only a return of it (and its number is only the
    // start of 100's)
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, coduser, codfil) VALUES "
                        "(7, '2026-03-03 10:00:00', 'VE', '100', -1, 10, 1, 1), (8, '2026-03-03 10:00:00', 'VE', '101', -1, 10, 1, 1), "
                        "(7, '2026-02-01 10:00:00', 'VE', '102', -1, 10, 1, 1), (7, '2026-03-03 10:00:00', 'DV', '10', 1, 10, 1, 1)"));
    FiltroVisita filtro;
    filtro.produto = 7;
    // The sale of February 1 lies before this start, and the three other sales, all of March 3,
    // lie inside the period.
    filtro.analiseIni = QDate(2026, 3, 1);
    filtro.analiseFim = QDate(2026, 3, 31);
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM cliente") + filtro.Condicao(p) + QStringLiteral(" ORDER BY codigo"), p, &q);
    QList<int> clientes;
    for (q.First(); !q.Eof(); q.Next()) clientes << q.FieldByName(QStringLiteral("codigo")).AsInteger();
    // Customer 11 bought product 8. Customer 12 would slip in if returns counted, if the period
    // were ignored, or if sale 10 matched the start of '100'.
    EXPECT_EQ(clientes, QList<int>({10}));
}

TEST_F(VisitasTest, ConsultaCancelaRemoveClienteEImprimeODetalhe)
{
    const QDate d = QDate::currentDate();
    // Builds a timestamp of the current day with the hour padded to two digits, so em(8) ends in
    // 08:00:00. The three plans thus differ by an hour each.
    auto em = [&d](int h) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:00:00").arg(h, 2, 10, QLatin1Char('0')); };
    Exec(QStringLiteral("INSERT INTO at_visita (codigo, nome, dtemissao, dtinicio, dtfim, posicao, codrota, vendor, coduser, codfil) "
                        "VALUES (7, 'SEMANA 1', '%1', '2026-03-02', '2026-03-06', 'A', 2, 5, 1, 1), "
                        "(8, 'SEMANA 2', '%2', '2026-03-09', '2026-03-13', 'F', 2, 5, 1, 1), "
                        "(9, 'SEMANA 3', '%3', '2026-03-16', '2026-03-20', 'P', 2, 5, 1, 1)")
             .arg(em(8), em(9), em(10)));
    Exec(QStringLiteral("INSERT INTO at_visitai (codvisita, resp, status, obs) VALUES (7, 10, 'A', 'LIGAR'), (7, 11, 'V', NULL), "
                        "(8, 10, 'E', NULL), (9, 10, 'A', NULL), (9, 11, 'A', NULL)"));
    TFormAT_VisitaConsulta c;
    c.show();
    // With this filter the code typed is a customer's. All three plans contain customer 10, so all
    // three come back, and the button for removing a customer is shown.
    c.cbxFiltro->setCurrentIndex(4);
    c.edtCodigo->setText(QStringLiteral("10"));
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 3);
    EXPECT_TRUE(c.Controle(QStringLiteral("btnExcluirCliente"))->isVisibleTo(&c));
    // Plan 7 is the current record, and printing and cancelling below both act on it.
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), 7);
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("posicao")).AsString(), QStringLiteral("Aberto"));

    RelatoriosCapturados saida;
    QList<RelDocumento> &docs = saida.documentos;
    c.btnImprimirClick();
    ASSERT_EQ(docs.size(), 1);
    const QString t = docs[0].textos(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Detalhe de planejamento de vistias."))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("2.NORTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("10.ANA")));
    EXPECT_TRUE(t.contains(QStringLiteral("LIGAR")));
    // Plan 7 has one item with status 'A' and one with 'V', hence 1 open out of 2.
    EXPECT_TRUE(t.contains(QStringLiteral("Abertas : ........\t1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: ............\t2")));

    // A release of 0 means that no supervisor was given and stops the cancel. The 9 returned
    // further down lets it go on to the confirmation.
    SetLiberacaoSupervisorVenda([](const QString &) { return 0; });
    EXPECT_EQ(Recusa([&] { c.btnCancelarClick(); }), QStringLiteral("Operação abortada.\nSupervisor não informado."));
    QString pedido;
    SetLiberacaoSupervisorVenda([&](const QString &m) { pedido = m; return 9; });
    mensagens.respostas = {true};
    c.btnCancelarClick();
    // The plan's number is padded to four digits in the text the supervisor sees.
    EXPECT_EQ(pedido, QStringLiteral("Cancelamento de Visitas nº 0007."));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_visita WHERE codigo = 7")), QStringLiteral("C"));
    EXPECT_EQ(Recusa([&] { c.btnCancelarClick(); }), QStringLiteral("Registro já cancelado."));

    // only the open and partial plans lose the customer
    Dialogos::SetRoteiro([](QDialog &dl) { dl.accept(); });
    // Plan 7 was cancelled just above and 8 is closed, so both keep customer 10. Plan 9 is partial
    // and drops from 2 items to 1. Without the earlier cancel plan 7 would lose the customer too.
    c.btnExcluirClienteClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Exclusão de Clientes Concluída!"));
    EXPECT_EQ(itens(7), 2);
    EXPECT_EQ(itens(8), 1);
    EXPECT_EQ(itens(9), 1);
    // No open or partial plan holds the customer any more, so the same click now ends in the other
    // message.
    c.btnExcluirClienteClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Sem Rotas Abertas ou Parcias Desse Cliente!"));

    // a plan that is not open opens read-only
    L g;
    g.SetTag(8);
    g.show();
    EXPECT_EQ(g.edtPosicao->text(), QStringLiteral("Fechado"));
    EXPECT_FALSE(g.Controle(QStringLiteral("btnF7"))->isEnabled());
    EXPECT_FALSE(g.edtCodRota->isEnabled());
}

// City and segment obey the same rules, so one table of cases drives both: a known code shows its
// name and sets the filter, an empty field means all, and an unknown code is refused.
TEST_F(VisitasTest, CidadeESegmentoVaziosFiltramTodos)
{
    Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (77, 'JOINVILLE', 'SC')"));
    Exec(QStringLiteral("INSERT INTO clisegto (codigo, nome) VALUES (4, 'MERCADOS')"));
    L f;
    // A case bundles the field, its label, the exit handler and a reader for the filter value that
    // the handler should have set.
    struct Caso
    {
        QLineEdit *edit;
        QLabel *nome;
        std::function<void()> sai;
        std::function<int()> filtro;
        const char *codigo, *nomeEsperado;
    };
    // The exit lambdas refer to f, so the table must not outlive the form. The filter is read
    // through FiltroVisitaAtual, outside the form.
    const Caso casos[] = {
        {f.edtCidade, f.lblNomeCidade, [&] { f.edtCidadeExit(); }, [] { return FiltroVisitaAtual().cidade; }, "77", "JOINVILLE"},
        {f.edtSegto, f.lblNomeSegto, [&] { f.edtSegtoExit(); }, [] { return FiltroVisitaAtual().segmento; }, "4", "MERCADOS"},
    };
    for (const Caso &c : casos) {
        // Adds the code to a failure's output, which tells the city case from the segment case.
        SCOPED_TRACE(c.codigo);
        c.edit->setText(QString::fromLatin1(c.codigo));
        c.sai();
        EXPECT_EQ(c.nome->text(), QString::fromLatin1(c.nomeEsperado));
        EXPECT_EQ(c.filtro(), QString::fromLatin1(c.codigo).toInt());
        // Emptying the field must also undo the filter left by the code before it, so the value
        // goes from 77 or 4 back to 0.
        c.edit->clear();
        c.sai();
        EXPECT_EQ(c.nome->text(), QStringLiteral(" Geral"));
        EXPECT_EQ(c.filtro(), 0);
        // No city or segment has code 999. The refusal also empties the field, so the unknown code
        // cannot stay on screen while the filter is 0.
        c.edit->setText(QStringLiteral("999"));
        EXPECT_EQ(Recusa(c.sai), QStringLiteral("Registro não encontrado."));
        EXPECT_TRUE(c.edit->text().isEmpty());
        EXPECT_EQ(c.filtro(), 0);
    }
}

// The finance report dialogs driven by their controls: what each offers,
// what it refuses, and what its print holds.
#include "FinanceTest.h"

#include "finance/relatorios/ControlesRelat.h"
#include "finance/relatorios/UnitFinancRelat.h"
#include "finance/relatorios/UnitFinancRelatClienteAtraso.h"
#include "finance/relatorios/UnitFinancRelatQuitado.h"
#include "finance/relatorios/UnitGerRelatPrevisaoCaixa.h"
#include "finance/relatorios/UnitRecebimentoCaixa.h"
#include "frame/controls/Edits.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"
#include "frame/lookup/ModelosFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace relatfinanc;

namespace {

// Opens the finance report dialogs without a user, sets their controls, presses OK and reads the
// text of what was printed. Each test seeds its own receivables, payables or cash movements on top
// of the two customers added here. A print lands in the shared capture list, so the tests assert
// the list's size first and then look for phrases in the last document. Refusals are checked
// through the message that Recusa hands back. One test skips the dialogs and builds the report
// form directly, to measure where its columns stand.
class TelasRelatoriosFinancTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        // Customer 10 owns the receivables in these tests and 20 the one payable.
        cliente(10, QStringLiteral("ANA"));
        cliente(20, QStringLiteral("FORNECEDOR"));
        // bearer 1, CARTEIRA, is the new database's own
    }
    // A negative index means the latest print: after three prints, texto() reads document 2. With
    // nothing printed the index passed on would be -1, hence the size assertions before each use.
    QString texto(int i = -1) const { return relatorios.texto(i < 0 ? relatorios.size() - 1 : i); }
    RelatoriosCapturados relatorios;
    // An alias of the list inside relatorios, not a copy. It must stay declared after relatorios,
    // because members are initialised in declaration order.
    QList<RelDocumento> &impressos = relatorios.documentos;
};

// Walks one dialog through its options, the species list, two refusals and one print. The order
// matters: the species left in the list halfway decides what the print holds.
TEST_F(TelasRelatoriosFinancTest, ContasAVencerOpcoesEspeciesEImpressao)
{
    // Due dates are counted from today so that both receivables are still to fall due whenever the
    // test runs.
    const QDate hoje = QDate::currentDate();
    receber(1, QStringLiteral("NT-000100"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("CH-000200"), 10, hoje.addDays(6), R("50"));
    exec(QStringLiteral("UPDATE receber SET obs = 'LIGAR ANTES' WHERE codigo = 1"));
    TFormFinancRelat f;
    // Tag 1 puts the dialog on the receivables side, which the window title confirms.
    f.SetTag(1);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber"));
    // findText gives -1 when the combo has no such entry, so these two lines check that the
    // options are not offered at all.
    EXPECT_EQ(f.boxPeriodo->findText(QStringLiteral("Protesto")), -1);
    EXPECT_EQ(f.boxFiltro->findText(QStringLiteral("Vendedor")), -1);   // no sales representatives

    // the species list
    f.pnlEspecies->edtEspecie->setText(QStringLiteral("CH"));
    f.pnlEspecies->btnIncluirClick();
    f.pnlEspecies->edtEspecie->setText(QStringLiteral("CH"));
    // The first CH is still in the list, so the same code is refused as a duplicate.
    EXPECT_EQ(Recusa([&] { f.pnlEspecies->btnIncluirClick(); }), QStringLiteral("Registro já informado."));
    // Ticking the discounted option empties the species list and locks its button. Unticking it
    // only unlocks the button, which is why CH is typed in again below.
    f.boxDescontados->setChecked(true);
    EXPECT_EQ(f.pnlEspecies->lstEspecies->count(), 0);
    EXPECT_FALSE(f.pnlEspecies->btnIncluir->isEnabled());
    f.boxDescontados->setChecked(false);
    EXPECT_TRUE(f.pnlEspecies->btnIncluir->isEnabled());
    f.pnlEspecies->edtEspecie->setText(QStringLiteral("CH"));
    f.pnlEspecies->btnIncluirClick();
    // Index 1 turns the list into an exclusion: the heading then reads "(Não Incluso)" and the CH
    // document must not be printed.
    f.pnlEspecies->boxAplicacao->setCurrentIndex(1);

    // The start is one day after the end, the smallest inverted period.
    f.edtDt1->SetData(hoje.addDays(1));
    f.edtDt2->SetData(hoje);
    f.setPergunta(QString());
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    // The period now runs from day 1 to day 10 and covers both due dates, days 5 and 6. The
    // species list alone therefore keeps CH-000200 out, leaving one record of 100,00.
    f.edtDt2->SetData(hoje.addDays(10));
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1);
    const QString t = texto();
    // The phrases are narrow literals with accents, so they go through fromUtf8 before the
    // comparison. On a failure the whole printed text is shown.
    for (const char *s : {"Relação de Contas a Vencer. - Vencimento: ", " - Espécie(s) (Não Incluso): \"CH\" | Ordenado por: Emissão",
                          "Filtro: Nenhum", "NT-000100-1/1", "Obs.: LIGAR ANTES", "Total em 1 Registro(s)", "100,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("CH-000200")));

    // nothing in the period
    f.edtDt1->SetData(hoje.addDays(40));
    // Days 40 to 41 lie beyond both due dates, so an empty result is refused with a message.
    f.edtDt2->SetData(hoje.addDays(41));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Movimento não encontrado."));
}

// Compares two layouts of the same data, with and without the bearer column, and then the payables
// layout. Positions are measured on the full report instead of being written as constants, so a
// change of column widths does not break the test.
TEST_F(TelasRelatoriosFinancTest, PortadorEscolhidoTiraSuaColunaEFechaAsOutras)
{
    receber(1, QStringLiteral("NT-000100"), 10, D(2026, 3, 8), R("100"));
    TDataSet ds;
    ParametrosListagem p;
    p.inicio = D(2026, 3, 1);
    p.fim = D(2026, 3, 31);
    // The reference day is a parameter of the listing, so this test can use fixed dates and does
    // not depend on the clock.
    p.hoje = D(2026, 3, 10);
    // Fills ds once; the three report forms below are built on the same rows.
    ListagemFinanc(p, ds);
    OpcoesRelatFinanc o;
    o.ordem = OrdemListagem::Especie;
    TFormRelatFinanc todos(ds, QStringLiteral("T"), o);
    const double larguraPortador = todos.Controle(QStringLiteral("dbtPORTADOR"))->Width();
    const double xEmissao = todos.Controle(QStringLiteral("dbtEMISSAO"))->Left();
    // The same options object is changed step by step, so semPortador is still true when the
    // payables form is built.
    o.semPortador = true;
    TFormRelatFinanc semPortador(ds, QStringLiteral("T"), o);
    // Controle gives a null pointer for a control that is not on the report; both the field and
    // its heading have to go.
    EXPECT_EQ(semPortador.Controle(QStringLiteral("dbtPORTADOR")), nullptr);
    EXPECT_EQ(semPortador.Controle(QStringLiteral("lblPORTADOR")), nullptr);
    // Each control to the right moves left by the width of the removed column: with a column 60
    // wide, one at 200 would end at 140. The heading and the grand total must move by the same
    // amount or they no longer line up with the values.
    EXPECT_DOUBLE_EQ(semPortador.Controle(QStringLiteral("dbtEMISSAO"))->Left(), xEmissao - larguraPortador);
    EXPECT_DOUBLE_EQ(semPortador.Controle(QStringLiteral("lblEMISSAO"))->Left(), xEmissao - larguraPortador);
    EXPECT_DOUBLE_EQ(semPortador.Controle(QStringLiteral("expGeralVALORAB"))->Left(),
                     todos.Controle(QStringLiteral("expGeralVALORAB"))->Left() - larguraPortador);
    // the count of a group stays at the margin
    EXPECT_DOUBLE_EQ(semPortador.Controle(QStringLiteral("txtRegistrosGrupo"))->Left(), 0);
    // payables: the protest date in the operator's place, no salesman
    o.receber = false;
    TFormRelatFinanc pagar(ds, QStringLiteral("T"), o);
    EXPECT_EQ(pagar.Controle(QStringLiteral("dbtVENDNOME")), nullptr);
    EXPECT_EQ(pagar.Controle(QStringLiteral("lblUSUARIO"))->texto, QStringLiteral("A Protesto"));
}

// Checks what the movement type offers, when the cash register field appears, and how an
// incomplete time range is completed.
TEST_F(TelasRelatoriosFinancTest, MovimentacaoPorEspecieOfereceEJanela)
{
    TFormRecebimentoCaixa f;
    f.show();
    // With movement 2 chosen the species combo is cut to the general entry plus cash and credit,
    // in this order.
    f.boxMovimento->setCurrentIndex(2);
    QStringList especies;
    for (int i = 0; i < f.boxEspecie->count(); ++i) especies << f.boxEspecie->itemText(i);
    EXPECT_EQ(especies, QStringList({"Geral", "DN - Dinheiro", "CR - Crédito"}));
    EXPECT_FALSE(f.edtCaixa->isVisible());
    f.boxCaixa->setCurrentIndex(1);
    EXPECT_TRUE(f.edtCaixa->isVisible());
    // Back to all registers, as the printed heading "Caixa: Geral" requires.
    f.boxCaixa->setCurrentIndex(0);

    // A return of 15,00 at 22:30, late enough to be lost if the last day were cut at midnight.
    exec(QStringLiteral("INSERT INTO movpdv (chavepri, processo, movto, valor, data, ncaixa, coduser, especie, codfil) "
                        "VALUES (1, '77', 'DV', 15, :d, 1, 1, 'DN', 1)"),
         {{QStringLiteral("d"), QDateTime(D(2026, 3, 5), QTime(22, 30))}});
    f.edtDt1->SetData(D(2026, 3, 5));
    f.edtDt2->SetData(D(2026, 3, 5));
    f.edtHr1->setText(QStringLiteral("08:00"));   // only the end time empty: whole days
    f.setPergunta(QString());
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1) << mensagens.textos().join(u'|').toStdString();
    // Both fields are rewritten, and the typed 08:00 is dropped. The 22:30 movement would also fit
    // a range starting at 08:00, so these two checks, not the print, prove that the start was
    // reset.
    EXPECT_EQ(f.edtHr1->text(), QStringLiteral("00:00"));
    EXPECT_EQ(f.edtHr2->text(), QStringLiteral("23:59"));
    const QString t = texto();
    for (const char *s : {"Títulos de Devoluções do Caixa no período de 05/03/2026 a 05/03/2026", "Caixa: Geral, Espécie: Geral.",
                          "Dinheiro", "CAIXA 1", "15,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// Two date rules are broken one at a time, then the report is printed with and without the sales
// forecast.
TEST_F(TelasRelatoriosFinancTest, PrevisaoDeCaixaRecusaInicioPassadoEImprime)
{
    const QDate hoje = QDate::currentDate();
    TFormGerRelatPrevisaoCaixa f;
    f.show();
    f.setPergunta(QString());
    // Only the forecast start is wrong here; the sales period below is valid, so the message can
    // come from one rule alone.
    f.edtDt1->SetData(hoje.addDays(-1));
    f.edtDt2->SetData(hoje.addDays(5));
    f.edtDtVnd1->SetData(hoje.addDays(-30));
    f.edtDtVnd2->SetData(hoje.addDays(-1));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser menor que data atual."));
    f.edtDt1->SetData(hoje);
    // The forecast start is now valid and the sales period ends tomorrow, which the second rule
    // refuses.
    f.edtDtVnd2->SetData(hoje.addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data final não pode ser maior que data atual."));
    f.edtDtVnd2->SetData(hoje.addDays(-1));
    // Due in two days, inside the period of today to day 5. As money going out it is printed with
    // a minus sign.
    pagar(1, QStringLiteral("NT-000001"), 20, hoje.addDays(2), R("40"));
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1);
    const QStringList etapas{"Aguarde, inicializando transação...", "Processando Previsão de Vendas...",
                             "Aguarde, processando solicitação...", "Processando recebimentos...", "Processando A Pagar...",
                             "Aguarde, organizando...", "Aguarde, gerando relatório..."};
    // Keeps the first sighting of each expected status text and drops repeats and other texts.
    // Comparing the result with etapas then proves both that every stage was shown and that they
    // came in this order.
    QStringList vistas;
    for (const QString &t : mensagens.statusTextos())
        if (etapas.contains(t) && !vistas.contains(t)) vistas << t;
    EXPECT_EQ(vistas, etapas);
    EXPECT_TRUE(texto().contains(QStringLiteral("Previsão de Venda")));
    EXPECT_TRUE(texto().contains(QStringLiteral("R E C E B E R")));
    EXPECT_TRUE(texto().contains(QStringLiteral("-40,00")));
    // Without the forecast option the second print must lack the section the first one had.
    f.boxPrevisao->setChecked(false);
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_FALSE(texto().contains(QStringLiteral("Previsão de Venda")));
}

// Four kinds of report share one capture list, so the expected size grows from 1 to 2, 3 and
// finally 5.
TEST_F(TelasRelatoriosFinancTest, QuitadosCanceladosAtrasoESpcImprimem)
{
    // A settled receivable: 50 in value, 0 open, position PG. The settlement itself is the
    // recebido row that follows.
    receber(8, QStringLiteral("NT-000800"), 10, D(2026, 3, 5), R("50"), R("0"), QStringLiteral("PG"));
    exec(QStringLiteral("INSERT INTO recebido (codigo, dtquitado, valor, descacres, dtstatus, useratu, codfil, codop) "
                        "VALUES (8, :d, 50, 0, :d, 1, 1, 0)"),
         {{QStringLiteral("d"), QDateTime(D(2026, 3, 8), QTime(0, 0))}});
    TFormFinancRelatQuitado q;
    q.SetTag(1);
    q.show();
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Contas Recebidas"));
    EXPECT_NE(q.boxOperacional->findText(QStringLiteral("Quitação Manual")), -1);
    EXPECT_TRUE(q.boxFiltroEmissao->isVisible());
    // The issue filter is shown for period type 0 and hidden for type 1. The type goes back to 0
    // because the heading expected below names the settlement date.
    q.boxPeriodo->setCurrentIndex(1);
    EXPECT_FALSE(q.boxFiltroEmissao->isVisible());
    q.boxPeriodo->setCurrentIndex(0);
    q.setPergunta(QString());
    q.edtDt1->SetData(D(2026, 3, 1));
    q.edtDt2->SetData(D(2026, 3, 31));
    q.btnOkClick();
    ASSERT_EQ(impressos.size(), 1) << mensagens.textos().join(u'|').toStdString();
    // The "-3" matches a due date of 5 March against a settlement on 8 March: 5 - 8 = -3 days.
    for (const char *s : {"Documentos Quitados entre 01/03/2026 a 31/03/2026 (Dt.Quitação)", "10.ANA", "-3", "1 registro(s).", "50,00"})
        EXPECT_TRUE(texto().contains(QString::fromUtf8(s))) << s << "\n" << texto().toStdString();

    TFormFinancRelatQuitado pg;
    // With tag 2 the dialog offers no manual settlement and starts with the issue filter hidden.
    pg.SetTag(2);
    pg.show();
    EXPECT_EQ(pg.boxOperacional->findText(QStringLiteral("Quitação Manual")), -1);
    EXPECT_FALSE(pg.boxFiltroEmissao->isVisible());

    receber(9, QStringLiteral("NT-000900"), 10, D(2026, 3, 5), R("15"), R("15"), QStringLiteral("CA"));
    // The status is set at 09:00 while the report asks for 6 March to 6 March, so a last day that
    // stopped at midnight would miss this row.
    exec(QStringLiteral("UPDATE receber SET dtstatus = :d WHERE codigo = 9"), {{QStringLiteral("d"), QDateTime(D(2026, 3, 6), QTime(9, 0))}});
    TFormFinancRelatCancelado c;
    c.SetTag(1);
    c.show();
    c.setPergunta(QString());
    c.edtDt1->SetData(D(2026, 3, 6));
    c.edtDt2->SetData(D(2026, 3, 6));
    c.btnOkClick();
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(texto().contains(QStringLiteral("Contas a Receber - Contas Canceladas entre 06/03/2026 a 06/03/2026 | Operador: 0.Geral |")));
    EXPECT_TRUE(texto().contains(QStringLiteral("NT-000900/1")));

    receber(10, QStringLiteral("NT-001000"), 10, D(2026, 3, 20), R("70"));
    TFormFinancRelatClienteAtrasoSimples a;
    a.show();
    a.setPergunta(QString());
    a.edtDt1->SetData(D(2026, 3, 1));
    a.edtDt2->SetData(D(2026, 3, 31));
    a.btnOkClick();
    ASSERT_EQ(impressos.size(), 3);
    for (const char *s : {"Relação de Débitos Simplicado entre 01/03/2026 a 31/03/2026", "Valores em débito a vencer não considerado.",
                          "70,00", "20/03/2026"})
        EXPECT_TRUE(texto().contains(QString::fromUtf8(s))) << s << "\n" << texto().toStdString();
    EXPECT_FALSE(texto().contains(QStringLiteral("A Vencer")));

    exec(QStringLiteral("UPDATE cliente SET spc = :d WHERE codigo = 10"), {{QStringLiteral("d"), QDateTime(D(2026, 3, 25), QTime(0, 0))}});
    TFormClienteRelatSPC s;
    s.show();
    s.setPergunta(QString());
    // Option 1 lists customers with debts; ANA still has the open 70,00 of receivable 10.
    s.boxOpcao->setCurrentIndex(1);
    s.btnOkClick();
    // The second press must print again, taking the count from 3 to 5.
    s.btnOkClick();   // twice in a row
    ASSERT_EQ(impressos.size(), 5);
    EXPECT_TRUE(texto().contains(QStringLiteral("Registro de Clientes em SPC - Opção:  Com Débito")));
    EXPECT_TRUE(texto().contains(QStringLiteral("ANA")));
}

// Two slips discounted on different days must come out as two groups of one record each.
TEST_F(TelasRelatoriosFinancTest, BoletosDescontadosAgrupadosPelaImportacao)
{
    for (int c : {1, 2}) {
        receber(c, QStringLiteral("BO-00010%1").arg(c), 10, D(2026, 3, 20), R("90"));
        // The discount dates become 4 and 5 March (3 + c). The slip rows below both carry 1 March,
        // so the two group lines show that grouping follows the discount date.
        exec(QStringLiteral("UPDATE receber SET valordesc = 90, dtdesconto = :d WHERE codigo = :c"),
             {{QStringLiteral("d"), QDateTime(D(2026, 3, 3 + c), QTime(14, 0))}, {QStringLiteral("c"), c}});
        exec(QStringLiteral("INSERT INTO recbo (codrec, banco, nossonum, digitavel, barras, coduser, posicao, dtstatus) "
                            "VALUES (:c, 1, :n, '', '', 1, 'A', :d)"),
             {{QStringLiteral("c"), c}, {QStringLiteral("n"), 500 + c}, {QStringLiteral("d"), QDateTime(D(2026, 3, 1), QTime(0, 0))}});
    }
    TFormFinancRelatBoletoDescontado f;
    f.show();
    f.setPergunta(QString());
    f.edtDt1->SetData(D(2026, 3, 1));
    f.edtDt2->SetData(D(2026, 3, 10));
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1);
    const QString t = texto();
    // The grand total adds both groups: 90 + 90 = 180,00.
    for (const char *s : {"Boletos descontados pelo banco.", "- Importados no período de 01/03/2026 a 10/03/2026", "Nosso Número",
                          "1 Registro(s) em 04/03/2026", "1 Registro(s) em 05/03/2026", "180,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

}  // namespace

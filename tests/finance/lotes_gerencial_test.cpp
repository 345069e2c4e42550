// The batches of the management ledger: the consult's list, close and
// reopen, the cancellation of an open batch with the settlements it made,
// the register's checks and the movement report.
#include "GerencialTest.h"
#include "common/Povoado.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_MovtoCon.h"
#include "finance/management/razao/Lotes.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Transacao.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

namespace {

// Fixture for the batch tests. Each test builds its batches by code and date, then drives the
// forms' own click handlers and reads the tables back, so form, rules and SQL are checked
// together. The tests rely on the accounts and on client 10 from Povoa being there.
class LotesGerencialTest : public Povoado<GerencialTest>
{
protected:
    // The codes form a tree: 1.01.01 lies under 1.01, which lies under 1. The closing test needs
    // those levels to see a posting rise to the top, and the register test needs 1.01.00.00.00
    // refused as synthetic while 1.01.01.00.00 is accepted.
    void Povoa() override
    {
        conta(1, QStringLiteral("1.00.00.00.00"), QStringLiteral("ATIVO"));
        conta(2, QStringLiteral("1.01.00.00.00"), QStringLiteral("CAIXA GERAL"));
        conta(3, QStringLiteral("1.01.01.00.00"), QStringLiteral("CAIXA LOJA"));
        conta(4, QStringLiteral("3.00.00.00.00"), QStringLiteral("RECEITAS"));
        conta(5, QStringLiteral("3.01.00.00.00"), QStringLiteral("VENDAS"));
        cliente(10, QStringLiteral("JOAO DA SILVA"));
    }
    // Settles receivable `doc` with `valor` as the entry form does; the operation.
    int quita(int doc, const char *valor)
    {
        // The mode, user, branch and date are set before a document is added. AdicionaDocumento
        // gives the index that Docto takes, while SelecionaDocumento takes the document code, so
        // the two numbers must not be swapped.
        tCtrlFinanc e;
        e.SetReceber(true);
        e.SetUsuario(1);
        e.SetFilial(1);
        e.SetDataQuitacao(QDateTime::currentDateTime());
        const int i = e.AdicionaDocumento();
        e.Docto(i).Carrega(doc);
        e.SelecionaDocumento(doc, true);
        e.Totaliza();
        e.Docto(i).DtQuitado = QDate::currentDate();
        // Quitar writes inside this transaction, and Confirma has to run before the helper returns
        // so that the batch lines saved later can refer to a stored operation.
        TransacaoSql t;
        const int op = e.Quitar(QStringLiteral("F"), QString(), Currency(), Currency(), R(valor));
        t.Confirma();
        return op;
    }
    // The letters compared in these tests are A for open, F for closed and C for cancelled.
    QString posicao(int lote) { return PosicaoLote(lote); }
};

// Batches 7 and 9 belong to the branch in use and batch 11 to branch 2, with a date inside the
// searched period, so it can be left out only because of its branch.
TEST_F(LotesGerencialTest, ConsultaListaOsLotesDaFilialEFechaOuReabre)
{
    lote(7, D(2026, 3, 10));
    lote(9, D(2026, 3, 12), QStringLiteral("F"));
    lote(11, D(2026, 3, 11), QStringLiteral("A"), 2);
    linha(7, "1.01.01.00.00", "3.01.00.00.00", "C", "100");
    TFormGr_MovtoCon f;
    f.show();
    f.edtDt1->SetData(D(2026, 3, 12));
    f.edtDt2->SetData(D(2026, 3, 10));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    f.edtDt1->SetData(D(2026, 3, 1));
    // The end day is part of the range: batch 9 is dated the 12th and has to be counted for the
    // total of 2.
    f.edtDt2->SetData(D(2026, 3, 12));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 2);   // branch 2's batch is not listed
    EXPECT_EQ(f.CodigoDaLinha(), 7);

    // closing asks first; No changes nothing
    mensagens.respostas = {false};
    // Recusa gives back the message that stopped the action. With a No the question itself is what
    // comes back, while an action that goes through gives an empty string.
    EXPECT_EQ(Recusa([&] { f.mFechtoClick(); }), QStringLiteral("O procedimento a seguir Encerrará o registro de lote.\nDeseja continuar?"));
    EXPECT_EQ(posicao(7), QStringLiteral("A"));
    mensagens.respostas = {true};
    f.mFechtoClick();
    EXPECT_EQ(posicao(7), QStringLiteral("F"));
    // The 100 was posted to 1.01.01.00.00, yet it is read at 1.00.00.00.00: closing carries an
    // amount up through the parent accounts.
    EXPECT_EQ(moeda(QStringLiteral("SELECT saldo FROM gr_saldo WHERE conta = '1.00.00.00.00'")), R("100"));
    // One menu action both closes and reopens, so its caption has to be refreshed from the current
    // row when the popup opens.
    f.popupOpPopup();
    EXPECT_EQ(f.mFechto->text(), QStringLiteral("Abertura"));
    mensagens.respostas = {true};
    f.mFechtoClick();
    EXPECT_EQ(posicao(7), QStringLiteral("A"));
    // Reopening deletes the balances that closing wrote. Rows left behind would count the batch
    // twice at the next closing.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_saldo")), 0);

    // a closed batch: no cancel; an open one: no day balances
    EXPECT_EQ(Recusa([&] { f.btnDemoSaldoClick(); }), QStringLiteral("Disponível somente para arquivos encerrados (Fechado)."));
    // The row moves from batch 7, open again by now, to batch 9, which is closed. The two refusals
    // therefore come from opposite states.
    f.tQry.Next();
    EXPECT_EQ(f.CodigoDaLinha(), 9);
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Cancelamento disponível somente para lotes em Aberto."));
}

// Document 1 is really settled through quita and its operation goes into the batch line; document
// 2 is inserted as already paid. Cancelling must undo the first and leave the second alone.
TEST_F(LotesGerencialTest, CancelarLoteAbertoEstornaAQuitacaoDaLinha)
{
    receber(1, QStringLiteral("NT-000001"), 10, QDate::currentDate(), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, QDate::currentDate(), R("80"), R("0"), QStringLiteral("PG"));
    lote(1, QDate::currentDate());
    const int op = quita(1, "100");
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    gerencial::LinhaLote l;
    l.lote = 1;
    l.conta1 = 3;
    l.conta2 = 5;
    l.movto = QStringLiteral("C");
    l.valor = R("100");
    l.codFinanc = 1;
    // This code links the line to the settlement to be reversed.
    l.codQuitacao = op;
    l.codUser = 1;
    GravaLinhaLote(l);
    // a paid document carried without a settlement code or 'GE' row stays paid
    l.codFinanc = 2;
    // The struct is reused, so the operation of document 1 has to be cleared or the second line
    // would carry it too.
    l.codQuitacao = 0;
    GravaLinhaLote(l);

    EXPECT_EQ(Recusa([&] { TFormGr_MovtoCon::cancelaLote(1); }), QString());
    EXPECT_EQ(posicao(1), QStringLiteral("C"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("AB"));
    // The reversal restores the open amount as well as the position: 100 settled, 0 open, then 100
    // open again.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 1")), R("100"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 2")), QStringLiteral("PG"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 2")), R("0"));
    // cancelled once, it cannot be cancelled again
    EXPECT_EQ(Recusa([&] { TFormGr_MovtoCon::cancelaLote(1); }), QStringLiteral("Cancelamento disponível somente para lotes em Aberto."));
}

// Three forms are opened in turn: a new batch, a new batch with the fixed account required, and
// the edit of a closed one. A tag of -1 starts a new record and another value is the code of the
// batch to load.
TEST_F(LotesGerencialTest, RegistroRecusaDiaAnteriorAFechadoEContaFixaIncompletaOuSintetica)
{
    lote(5, D(2026, 3, 6), QStringLiteral("F"));
    lote(6, D(2026, 3, 9), QStringLiteral("F"), 2);   // another branch's
    TFormGr_MovtoArqReg f;
    f.SetTag(-1);
    f.show();
    // The 5th is before the closed 6th of this branch and is refused. The 7th passes further down
    // although branch 2 has closed the 9th, so the check looks at one branch at a time.
    f.edtDIARIO->SetData(D(2026, 3, 5));
    EXPECT_EQ(Recusa([&] {
                  mensagens.respostas = {true};
                  f.mF7Click();
              }),
              QStringLiteral("Não é possível iniciar um novo arquivo com a data informada por haver registros de período "
                             "posterior já encerrado."));
    f.edtDIARIO->SetData(D(2026, 3, 7));
    f.edtOBS->setText(QStringLiteral("LOJA"));
    mensagens.respostas = {true};
    f.mF7Click();
    const int novo = TFormReg::getUltValorChavePri().toInt();
    EXPECT_GE(novo, 5000);
    // COALESCE is needed because joining text with a null gives null in SQL. The empty last part
    // shows that no fixed account was stored.
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao || '|' || codfil || '|' || COALESCE(cntfixo, '') FROM gr_arq WHERE codigo = :c"),
                    {{QStringLiteral("c"), novo}}),
              QStringLiteral("A|1|"));
    EXPECT_EQ(f.lblPosicao->text(), QStringLiteral("Aberto"));

    // the fixed account required: an incomplete one is refused
    Config(QStringLiteral("GrContaFixa"), QStringLiteral("TRUE"));
    TFormGr_MovtoArqReg g;
    g.SetTag(-1);
    g.show();
    EXPECT_FALSE(g.boxCntFixo->isVisible());
    EXPECT_TRUE(g.lblInfoCntFixo->isVisible());
    // The 8th is later than the closed 6th, so the date check passes and the refusal can only
    // concern the account.
    g.edtDIARIO->SetData(D(2026, 3, 8));
    g.edtCntFixo->setText(QStringLiteral("1.01"));
    EXPECT_EQ(Recusa([&] {
                  mensagens.respostas = {true};
                  g.mF7Click();
              }),
              QStringLiteral("Favor selecionar a conta fixa para movimentação."));
    // opened by the batch settlement, a synthetic account is refused
    g.ExigeContaAnalitica = true;
    g.edtCntFixo->setText(QStringLiteral("1.01.00.00.00"));
    EXPECT_EQ(Recusa([&] { g.edtCntFixoExit(); }), QStringLiteral("O lançamento só pode ser realizado por Conta Analítica."));
    // The refused account is also wiped from the field, so a later save cannot pick it up.
    EXPECT_TRUE(ContaDigitada(g.edtCntFixo).isEmpty());
    g.edtCntFixo->setText(QStringLiteral("1.01.01.00.00"));
    g.edtCntFixoExit();
    EXPECT_EQ(g.lblCntFixoNome->text(), QStringLiteral("CAIXA LOJA"));
    mensagens.respostas = {true};
    g.mF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT cntfixo FROM gr_arq WHERE codigo = :c"), {{QStringLiteral("c"), TFormReg::getUltValorChavePri()}}),
              QStringLiteral("1.01.01.00.00"));

    // a closed batch edited keeps only its note editable, and saves it
    Config(QStringLiteral("GrContaFixa"), QStringLiteral("FALSE"));
    TFormGr_MovtoArqReg h;
    h.SetTag(5);
    h.show();
    EXPECT_FALSE(h.edtDIARIO->isEnabled());
    h.edtOBS->setText(QStringLiteral("CONFERIDO"));
    mensagens.respostas = {true};
    h.mF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM gr_arq WHERE codigo = 5")), QStringLiteral("CONFERIDO"));
    EXPECT_EQ(Recusa([&] { h.mF3Click(); }), QStringLiteral("O cancelamento é permitido somente a lotes em \"Aberto\"."));
}

// The title, the filter on cancelled lines and the column layout are read from the report's source
// without printing.
TEST_F(LotesGerencialTest, RelatorioDoMovimentoDoLote)
{
    centro(2, QStringLiteral("LOJA"));
    lote(3, D(2026, 3, 10));
    linha(3, "1.01.01.00.00", "3.01.00.00.00", "C", "1234.5", 2, QStringLiteral("VENDAS DO DIA"));
    // The helper returns the id of the new line, which the update below uses to cancel it. The
    // report must then show one row out of two.
    const int cancelada = linha(3, "1.01.01.00.00", "3.01.00.00.00", "D", "9");
    exec(QStringLiteral("UPDATE gr_arqi SET posicao = 'C' WHERE id = :i"), {{QStringLiteral("i"), cancelada}});
    TFormRelat_Gr_Movto1 r(3);
    EXPECT_EQ(r.Titulo(), QStringLiteral("Movimento Gerencial :: Arquivo nº 0003 no Diário de 10/03/2026"));
    ASSERT_EQ(r.Fonte()->linhas(), 1);
    // This local hides the fixture's helper of the same name, so batch lines have to be created
    // before this point.
    QStringList linha;
    for (int c = 0; c < r.Fonte()->colunas().size(); ++c) linha << r.Fonte()->valor(0, c).toString();
    // The row leads with the line's second account and puts the first one near the end. The value
    // 1234.5 is shown as 1.234,50 and the cost centre as code and name.
    EXPECT_EQ(linha.join(u'|'), QStringLiteral("|3.01.00.00.00|VENDAS|C|VENDAS DO DIA|1.234,50|CAIXA LOJA|1.01.01.00.00|2.LOJA"));
}

}  // namespace

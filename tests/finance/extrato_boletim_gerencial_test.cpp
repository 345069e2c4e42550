// The management movement reports over one small ledger: the account
// statement (plain and analytic), the cash bulletin and the receipts consult.
#include "GerencialTest.h"

#include "finance/management/UnitGr_MovtoBoletim.h"
#include "finance/management/UnitGr_MovtoExtratoCnt.h"
#include "finance/management/UnitGr_RecibosCon.h"
#include "finance/management/razao/ExtratoBoletim.h"
#include "finance/management/razao/Recibos.h"
#include "frame/controls/Edits.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace gerencial;

namespace {

// Runs the account statement, the cash bulletin and the receipts consult against one small ledger,
// both through their query functions and through their forms. Povoa books seven batches, and the
// expected figures of the ledger tests all derive from those amounts, so a changed seed line
// usually moves several tests at once. The small helpers build the parameters and flatten results
// into strings, so that one comparison covers content and order together. Whatever a form prints
// is collected in relatorios and read back page by page as text.
class ExtratoBoletimTest : public Povoado<GerencialTest>
{
protected:
    void Povoa() override
    {
        // The shortcut typed in the bulletin form test, 2, has to resolve to 1.01.00.00.00
        // DISPONIVEL, while 77 must stay unregistered here.
        conta(1, QStringLiteral("1.00.00.00.00"), QStringLiteral("ATIVO"));
        conta(2, QStringLiteral("1.01.00.00.00"), QStringLiteral("DISPONIVEL"), 2);
        conta(3, QStringLiteral("1.01.01.00.00"), QStringLiteral("CAIXA"));
        conta(5, QStringLiteral("1.01.01.01.01"), QStringLiteral("GAVETA"));
        conta(4, QStringLiteral("1.01.02.00.00"), QStringLiteral("BANCOS"));
        conta(6, QStringLiteral("3.01.00.00.00"), QStringLiteral("VENDAS"));
        conta(7, QStringLiteral("4.01.00.00.00"), QStringLiteral("DESPESAS"));
        centro(2, QStringLiteral("LOJA"));
        // before the period: the opening balance
        fechado(1, D(2026, 2, 20), "1.01.01.01.01", "3.01.00.00.00", "C", "200", 1, "ABERTURA");
        // the period: a transfer between two accounts under 1.01, a sale, a fee on another centre
        fechado(2, D(2026, 3, 3), "1.01.02.00.00", "1.01.01.01.01", "C", "50", 1, "TRANSF");
        // Batch 3 carries two lines on different cost centres, so it is opened, filled and closed
        // by hand; fechado writes a single line per batch.
        lote(3, D(2026, 3, 5));
        linha(3, "1.01.01.01.01", "3.01.00.00.00", "C", "100", 1, QStringLiteral("VENDA"));
        linha(3, "1.01.02.00.00", "4.01.00.00.00", "D", "30", 2, QStringLiteral("TARIFA"));
        AlternaPosicaoLote(3, 1);
        // never listed: an open batch, a cancelled batch, a cancelled line, another branch
        lote(4, D(2026, 3, 4));
        // Batch 4 gets no AlternaPosicaoLote call and so stays open. The 999, 888, 777 and 666
        // amounts are distinctive: any of them leaking through a filter would show at once in the
        // balances.
        linha(4, "1.01.01.01.01", "3.01.00.00.00", "C", "999", 1, QStringLiteral("ABERTO"));
        fechado(5, D(2026, 3, 4), "1.01.01.01.01", "3.01.00.00.00", "C", "888", 1, "LOTECANC");
        exec(QStringLiteral("UPDATE gr_arq SET posicao = 'C' WHERE codigo = 5"));
        lote(6, D(2026, 3, 4));
        // The batch itself is closed but its line is cancelled, so a query that looked only at the
        // batch's status would still list it.
        linha(6, "1.01.01.01.01", "3.01.00.00.00", "C", "777", 1, QStringLiteral("LINHACANC"));
        exec(QStringLiteral("UPDATE gr_arqi SET posicao = 'C' WHERE codigo = 6"));
        AlternaPosicaoLote(6, 1);
        // The last argument puts the batch in branch 2, while extrato and boletim both ask for
        // branch 1.
        lote(7, D(2026, 3, 4), QStringLiteral("A"), 2);
        linha(7, "1.01.01.01.01", "3.01.00.00.00", "C", "666", 1, QStringLiteral("FILIAL2"));
        AlternaPosicaoLote(7, 1);
    }
    // Books one line and closes its batch. The movement is seen from c1: "C" adds the value to c1
    // and takes it from c2, "D" takes it from c1. Batch 2 therefore moves 50 from GAVETA to
    // BANCOS.
    void fechado(int lt, const QDate &dia, const char *c1, const char *c2, const char *movto, const char *valor, int centro,
                 const char *historico)
    {
        lote(lt, dia);
        linha(lt, c1, c2, movto, valor, centro, QString::fromLatin1(historico));
        AlternaPosicaoLote(lt, 1);
    }
    // The period is fixed at 1 to 10 March 2026, which leaves the opening batch of 20 February
    // outside. Centre 0 means all centres.
    static ParametrosExtrato extrato(const char *c, int centro = 0)
    {
        return {D(2026, 3, 1), D(2026, 3, 10), QString::fromLatin1(c), centro, 1};
    }
    // Keeps the query's order and any repeated row, so a line listed twice or out of place makes
    // the comparison fail.
    QStringList historicos(const ParametrosExtrato &p)
    {
        ParametrosSql ps;
        TQuery q;
        SQL_Consulta(SqlExtratoConta(p, ps), ps, &q);
        QStringList h;
        for (; !q.Eof(); q.Next()) h << q.FieldByName(QStringLiteral("historico")).AsString().trimmed();
        return h;
    }
    // Flattens a row to account, previous balance, movement, current balance and a bold mark, as
    // in "1.01.02.00.00 0.00 20.00 20.00 N".
    static QString figuras(const ContaBoletim &c)
    {
        return QStringList{c.conta, c.saldoAnt.toDecimalText(2), c.movimento.toDecimalText(2), c.saldoAtual.toDecimalText(2),
                           c.negrito ? QStringLiteral("N") : QStringLiteral("-")}
            .join(u' ');
    }
    Boletim boletim(int centro = 0)
    {
        return BoletimCaixa({D(2026, 3, 1), D(2026, 3, 10), QStringLiteral("1.01.00.00.00"), centro, 1});
    }
    RelatoriosCapturados relatorios;
    // A reference into relatorios, declared after it because members are initialised in
    // declaration order.
    QList<RelDocumento> &impressos = relatorios.documentos;
};

TEST_F(ExtratoBoletimTest, ExtratoListaCadaLinhaFechadaUmaVezEmOrdem)
{
    // the transfer touches two accounts under 1.01 and still comes once
    EXPECT_EQ(historicos(extrato("1.01.00.00.00")), QStringList({"TRANSF", "VENDA", "TARIFA"}));
    // The fee is the only line of the period on centre 2, so centre 1 loses just TARIFA.
    EXPECT_EQ(historicos(extrato("1.01.00.00.00", 1)), QStringList({"TRANSF", "VENDA"}));
    EXPECT_EQ(historicos(extrato("1.01.00.00.00", 2)), QStringList({"TARIFA"}));
    // BANCOS is one side of the transfer and of the fee, but has no part in the sale.
    EXPECT_EQ(historicos(extrato("1.01.02.00.00")), QStringList({"TRANSF", "TARIFA"}));
    // An account also matches as the second account of a line. The opening batch uses 3.01 too,
    // but its date keeps it out.
    EXPECT_EQ(historicos(extrato("3.01.00.00.00")), QStringList({"VENDA"}));
    // With all five levels filled there is nothing to cut, so the prefix is the whole code.
    EXPECT_EQ(PrefixoExtrato(QStringLiteral("1.01.02.03.04")), QStringLiteral("1.01.02.03.04"));
}

TEST_F(ExtratoBoletimTest, TelaDoExtratoRecusaNivelVazioEImprimeAGrade)
{
    TFormGr_MovtoExtratoCnt f;
    f.show();
    f.edtD1->SetData(D(2026, 3, 1));
    f.edtD2->SetData(D(2026, 3, 10));
    f.edtCntCusto->setText(QStringLiteral("0"));
    // Without the zeros of the lower levels the account counts as not informed; 101000000 is
    // accepted as 1.01.00.00.00.
    f.edtConta->setText(QStringLiteral("101"));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Favor informar a Conta."));
    f.edtConta->setText(QStringLiteral("101000000"));
    // The account is now valid, so the refusal can only come from the dates.
    f.edtD1->SetData(D(2026, 3, 11));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    f.edtD1->SetData(D(2026, 3, 1));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 3);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("Usuario")).DisplayLabel(), QStringLiteral("Usuário"));
    // The first row is the transfer of 3 March, the earliest line of the period.
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("LOTE")).AsInteger(), 2);

    // Prints from the filters already on the form; the title must repeat the period, the account
    // and the centre, with 0 shown as Geral.
    f.btnAnaliticoClick();
    ASSERT_EQ(impressos.size(), 1);
    const QString texto = impressos[0].textos(0).join(u'\n');
    for (const char *t : {"Extrato de Conta - Período:  01/03/2026 a 10/03/2026 :: 1.01.00.00.00 - DISPONIVEL",
                          "Centro de Custos:  0 - Geral", "1.01.01.00.00.CAIXA", "1.01.01.01.01.GAVETA", "1.01.02.00.00.BANCOS",
                          "3.01.00.00.00.VENDAS"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(ExtratoBoletimTest, AnaliticoAgrupaPorContasReais)
{
    // Rows are grouped by the account one level below the one asked for: 1.01 gives groups 1.01.01
    // and 1.01.02.
    const QList<LinhaExtratoAnalitico> ls = ExtratoAnalitico(extrato("1.01.00.00.00"));
    QStringList s;
    for (const LinhaExtratoAnalitico &l : ls)
        s << l.historico + u' ' + l.contaOrig + u' ' + l.conta + u' ' + l.subConta + u'.' + l.descSubConta;
    // The sale of the 5th comes before the transfer of the 3rd because the CAIXA group sorts
    // before BANCOS. The transfer touches both groups but appears only under that of its first
    // account.
    EXPECT_EQ(s, QStringList({"VENDA 1.01.01.01.01 3.01.00.00.00 1.01.01.00.00.CAIXA",
                              "TRANSF 1.01.02.00.00 1.01.01.01.01 1.01.02.00.00.BANCOS",
                              "TARIFA 1.01.02.00.00 4.01.00.00.00 1.01.02.00.00.BANCOS"}));
    // the typed account at the last level groups under itself; level 1 under level 2
    EXPECT_EQ(SubContaExtrato(QStringLiteral("1.01.01.01.01"), QStringLiteral("1.01.01.01.01")), QStringLiteral("1.01.01.01.01"));
    // The group is always one level deeper than the filter: one filled level groups at the second,
    // and three filled levels group at the fourth.
    EXPECT_EQ(SubContaExtrato(QStringLiteral("1"), QStringLiteral("1.01.01.01.01")), QStringLiteral("1.01.00.00.00"));
    EXPECT_EQ(SubContaExtrato(QStringLiteral("1.01.01"), QStringLiteral("1.01.01.01.01")), QStringLiteral("1.01.01.01.00"));
}

TEST_F(ExtratoBoletimTest, BoletimEntradasSaidasSaldosETabelaDeContas)
{
    const Boletim b = boletim();
    ASSERT_EQ(b.linhas.size(), 3);
    EXPECT_EQ(b.entradas(), R("150"));   // the transfer is an inflow and an outflow
    // Inflows are 50 of the transfer plus 100 of the sale; outflows are the same 50 plus the fee
    // of 30.
    EXPECT_EQ(b.saidas(), R("80"));
    EXPECT_EQ(b.entradas() - b.saidas(), R("70"));
    EXPECT_EQ(b.saldoAnterior, R("200"));
    // 200 opening + 150 in - 80 out = 270.
    EXPECT_EQ(b.saldoFinal, R("270"));
    QStringList contas;
    for (const ContaBoletim &c : b.contas) contas << figuras(c);
    // Parent rows add up their children: 50 in CAIXA plus 20 in BANCOS make the 70 of 1.01.
    // GAVETA, at the last level, is the only row not in bold.
    EXPECT_EQ(contas, QStringList({"1.01.00.00.00 200.00 70.00 270.00 N", "1.01.01.00.00 200.00 50.00 250.00 N",
                                   "1.01.01.01.01 200.00 50.00 250.00 -", "1.01.02.00.00 0.00 20.00 20.00 N"}));
    // one centre, and centre 0 as their sum
    EXPECT_EQ(boletim(1).saldoFinal, R("300"));
    // Centre 2 has only the fee, hence -30 from a zero opening; with the 300 of centre 1 this
    // gives the 270 of centre 0.
    EXPECT_EQ(boletim(2).saldoFinal, R("-30"));
    EXPECT_EQ(boletim(2).saldoAnterior, R("0"));
}

TEST_F(ExtratoBoletimTest, TelaDoBoletimAtalhoEImpressao)
{
    TFormGr_MovtoBoletim f;
    f.show();
    f.edtConta->setText(QStringLiteral("101010101"));
    f.lblConta->setText(QStringLiteral("GAVETA"));
    // An unknown shortcut must leave the chosen account and its label alone and only clear itself.
    f.edtAtalho->setText(QStringLiteral("77"));
    f.edtAtalhoExit();
    EXPECT_EQ(f.edtConta->displayText(), QStringLiteral("1.01.01.01.01"));
    EXPECT_EQ(f.lblConta->text(), QStringLiteral("GAVETA"));
    EXPECT_TRUE(f.edtAtalho->text().isEmpty());
    f.edtAtalho->setText(QStringLiteral("2"));
    // A known shortcut replaces both the account and the label, then clears itself as well.
    f.edtAtalhoExit();
    EXPECT_EQ(f.edtConta->displayText(), QStringLiteral("1.01.00.00.00"));
    EXPECT_EQ(f.lblConta->text(), QStringLiteral("DISPONIVEL"));
    EXPECT_TRUE(f.edtAtalho->text().isEmpty());

    f.edtDt1->SetData(D(2026, 3, 1));
    f.edtDt2->SetData(D(2026, 3, 10));
    f.edtCntCusto->setText(QStringLiteral("0"));
    f.boxAnalitico->setChecked(true);
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1);
    // The totals are looked for on the last page, while the title and the movement lines are
    // looked for on the first.
    const QString texto = impressos.last().textos(impressos.last().quantidadePaginas() - 1).join(u'\n');
    const QString todas = impressos.last().textos(0).join(u'\n');
    for (const char *t : {"Boletim de Caixa entre 01/03/2026 e 10/03/2026 :: Conta:  1.01.00.00.00 DISPONIVEL",
                          "1.01.02.00.00 - BANCOS :: 1.01.01.01.01 - GAVETA - [ C ] "})
        EXPECT_TRUE(todas.contains(QString::fromUtf8(t))) << t;
    for (const char *t : {"Saldo Apurado (Entradas - Saídas):", "70,00", "Apuração Final:", "270,00", "BANCOS:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // Both flags start false, so a label missing from the report fails the test just as a wrong
    // font does.
    bool gavetaNormal = false, caixaNegrito = false;
    for (const RelPagina &pg : impressos.last().paginas)
        for (const RelItem &i : pg.itens) {
            if (i.texto == u"GAVETA:") gavetaNormal = !i.fonte.bold();
            if (i.texto == u"CAIXA:") caixaNegrito = i.fonte.bold();
        }
    EXPECT_TRUE(gavetaNormal && caixaNegrito);

    // a period without lines still prints the balances
    f.edtDt1->SetData(D(2026, 4, 1));
    // Nothing moves in April, so the 270 closed in March is carried over as the balance.
    f.edtDt2->SetData(D(2026, 4, 2));
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos.last().textos(0).join(u'\n').contains(QStringLiteral("270,00")));
}

TEST_F(ExtratoBoletimTest, RecibosOperacaoFilialCancelamentoEReimpressao)
{
    cliente(10, QStringLiteral("JOAO DA SILVA"));
    // Three receipts differ in operation or branch: R and P in branch 1, and an R of 70 in branch
    // 2 that neither search may return.
    const int r1 = GravaRecibo({0, QStringLiteral("R"), R("100"), 10, QStringLiteral("ALUGUEL"), D(2026, 3, 5)}, 1, 1);
    GravaRecibo({0, QStringLiteral("P"), R("40"), 10, QStringLiteral("FRETE"), D(2026, 3, 5)}, 1, 1);
    GravaRecibo({0, QStringLiteral("R"), R("70"), 10, QStringLiteral("OUTRA"), D(2026, 3, 5)}, 1, 2);
    TFormGr_RecibosCon f;
    f.show();
    f.edtDt1->SetData(D(2026, 3, 1));
    f.edtDt2->SetData(D(2026, 3, 10));
    f.boxOp->setCurrentIndex(1);
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), r1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("10.JOAO DA SILVA"));

    f.btnEmitirClick();
    EXPECT_EQ(impressos.size(), 1);

    // Queues a yes for the confirmation that the cancel button asks.
    mensagens.respostas = {true};
    f.btnCancelarClick();
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM recibos WHERE codigo = :c"), {{QStringLiteral("c"), r1}}), u"C");
    // The row on the form must show the new status without another search.
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("posicao")).DisplayText(), QStringLiteral("Cancelado"));
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Disponível somente para recibos Fechados."));
    // The same refusal comes from CancelaRecibo itself, so the rule holds for callers that bypass
    // the form.
    EXPECT_EQ(Recusa([&] { CancelaRecibo(r1, 1); }), QStringLiteral("Disponível somente para recibos Fechados."));

    f.Comecar();
    // Index 0 selects the P receipts, leaving the one of 40; index 1 above selected R.
    f.boxOp->setCurrentIndex(0);
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("valor")).AsCurrency(), R("40"));
}

}  // namespace

// The management ledger: account numbers and the analytic rule, the posting
// of closed batches into the daily balances, the close / reopen rebuild and
// two workstations closing batches or writing lines at once.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "frame/db/Transacao.h"

#include <atomic>
#include <thread>

using namespace gerencial;

namespace {

// Pins down the five-level account number, one digit followed by four pairs. The parent is found
// by zeroing the last level that is not already zero. A top-level number and the all-zero number
// return themselves, so a loop climbing the tree has to stop when the parent equals the number it
// came from.
TEST(ContasGerenciais, ContaPaiEPrefixo)
{
    EXPECT_EQ(ContaPai(QStringLiteral("1.01.01.01.01")), QStringLiteral("1.01.01.01.00"));
    EXPECT_EQ(ContaPai(QStringLiteral("1.01.01.01.00")), QStringLiteral("1.01.01.00.00"));
    EXPECT_EQ(ContaPai(QStringLiteral("1.01.01.00.00")), QStringLiteral("1.01.00.00.00"));
    EXPECT_EQ(ContaPai(QStringLiteral("1.01.00.00.00")), QStringLiteral("1.00.00.00.00"));
    EXPECT_EQ(ContaPai(QStringLiteral("1.00.00.00.00")), QStringLiteral("1.00.00.00.00"));
    EXPECT_EQ(ContaPai(QStringLiteral("0.00.00.00.00")), QStringLiteral("0.00.00.00.00"));
    // A level counts as a whole pair: "10" is not zero although it ends in one, so stripping
    // trailing zeros character by character would give a wrong parent.
    EXPECT_EQ(ContaPai(QStringLiteral("3.10.00.00.00")), QStringLiteral("3.00.00.00.00"));
    // The prefix drops the zero levels but keeps the dot after the last one used, so it matches
    // what lies below that level. A fifth-level number has nothing below it and comes back whole,
    // without a dot.
    EXPECT_EQ(PrefixoConta(QStringLiteral("1.01.00.00.00")), QStringLiteral("1.01."));
    EXPECT_EQ(PrefixoConta(QStringLiteral("1.00.00.00.00")), QStringLiteral("1."));
    EXPECT_EQ(PrefixoConta(QStringLiteral("1.01.01.01.01")), QStringLiteral("1.01.01.01.01"));
}

TEST(ContasGerenciais, RegraAnalitica)
{
    struct Caso { QStringList contas; QString analiticas; };
    // An account is analytic when no other account of the list starts with its prefix. In the
    // fourth case "1." is found in 1.01.00.00.00 and "1.01." in 1.01.01.00.00, so both are
    // dropped; 1.01.01.00.00 and 1.02.00.00.00 have nothing below them and stay, at whatever level
    // they are. Each number kept is followed by ";", the last one too, and an empty list gives an
    // empty text.
    const Caso casos[] = {
        {{"1.01.00.00.00", "1.01.01.00.00"}, "1.01.01.00.00;"},
        {{"1.02.00.00.00", "1.03.01.02.00"}, "1.02.00.00.00;1.03.01.02.00;"},
        {{"1.01.01.01.01", "1.01.01.01.02"}, "1.01.01.01.01;1.01.01.01.02;"},
        {{"1.00.00.00.00", "1.01.00.00.00", "1.01.01.00.00", "1.02.00.00.00"}, "1.01.01.00.00;1.02.00.00.00;"},
        // a prefix shared by text only: "1.1" is not below "1."
        {{"1.00.00.00.00", "2.00.00.00.00"}, "1.00.00.00.00;2.00.00.00.00;"},
        {{}, ""},
    };
    for (const auto &c : casos) EXPECT_EQ(ContasAnaliticas(c.contas), c.analiticas) << c.contas.join(u' ').toStdString();

    const QString lista = QStringLiteral("1.01.01.00.00;1.02.00.00.00;");
    EXPECT_TRUE(ContaAnalitica(lista, QStringLiteral("1.02.00.00.00")));
    // The opening balance number is accepted although the list does not hold it.
    EXPECT_TRUE(ContaAnalitica(lista, QStringLiteral("0.00.00.00.00")));
    EXPECT_FALSE(ContaAnalitica(lista, QStringLiteral("1.01.00.00.00")));
    // "1.01.01" does occur inside the text of the list, and an empty text is contained in any
    // string, so a bare substring search would accept both. Only a complete number may match.
    EXPECT_FALSE(ContaAnalitica(lista, QStringLiteral("1.01.01")));
    EXPECT_FALSE(ContaAnalitica(lista, QString()));
}

// Fixture with a small chart and helpers that write batches and read balances directly in the
// tables, so that a test sees what AlternaPosicaoLote really stored. Batches and balance lookups
// default to branch 1 and cost centre 1; a test that changes one side has to change the other.
class RazaoGerencialTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        int c = 1;
        // Two branches, complete from the first to the fifth level, with codes 1 to 11 in this
        // order. The ancestors must be there: the row counts below rely on five levels for each
        // account moved.
        for (const char *n : {"1.00.00.00.00", "1.01.00.00.00", "1.01.01.00.00", "1.01.01.01.00", "1.01.01.01.01",
                              "1.01.01.01.02", "3.00.00.00.00", "3.01.00.00.00", "3.01.02.00.00", "3.01.02.01.00",
                              "3.01.02.01.05"})
            conta(c++, QString::fromLatin1(n));
    }

    void conta(int codigo, const QString &numero, const QString &inativar = QStringLiteral("0"))
    {
        // The number also serves as the name, so :n is bound once and used twice.
        exec(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, inativar) VALUES (:c, :n, :n, :i)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}, {QStringLiteral("i"), inativar}});
    }
    int codigoConta(const QString &numero)
    {
        return inteiro(QStringLiteral("SELECT codigo FROM gr_placon WHERE conta = :n"), {{QStringLiteral("n"), numero}});
    }
    void lote(int codigo, const QDate &dia, const QString &posicao = QStringLiteral("A"), int codfil = 1)
    {
        // The batch is dated 09:30 while saldo() looks for midnight, so the tests also prove that
        // posting cuts the time off the day.
        exec(QStringLiteral("INSERT INTO gr_arq (codigo, diario, posicao, codfil, obs, cntfixo) VALUES (:c, :d, :p, :f, '', '')"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(dia, QTime(9, 30))},
              {QStringLiteral("p"), posicao}, {QStringLiteral("f"), codfil}});
    }
    // A line of `lote` moving `valor` from `c1` against `c2` (numbers; "" = code 0).
    int linha(int codLote, const char *c1, const char *c2, const char *movto, const char *valor, int cntCusto = 1)
    {
        // Turns the account numbers into chart codes, which is what a line stores. The result is
        // the id of the new row in gr_arqi, used by tests that change or look up that line
        // afterwards.
        return linhaLote(codLote, *c1 ? codigoConta(QString::fromLatin1(c1)) : 0, *c2 ? codigoConta(QString::fromLatin1(c2)) : 0, movto,
                         valor, cntCusto, QStringLiteral("TESTE"));
    }
    // Closes an open batch or reopens a closed one, and returns the new position: "F" after
    // closing, "A" after reopening.
    QString alterna(int codLote) { return AlternaPosicaoLote(codLote, 1); }

    // `linhas` tells a missing balance row from one whose amounts are zero.
    struct Saldo { Currency debito, credito, saldo; int linhas; };
    Saldo saldo(const QString &c, const QDate &dia, int cntCusto = 1)
    {
        const ParametrosSql p = {{QStringLiteral("c"), c}, {QStringLiteral("d"), QDateTime(dia, QTime(0, 0))},
                                 {QStringLiteral("k"), cntCusto}};
        const QString onde = QStringLiteral(" FROM gr_saldo WHERE conta = :c AND dia = :d AND cntcusto = :k AND codfil = 1");
        return {moeda(QStringLiteral("SELECT debito") + onde, p), moeda(QStringLiteral("SELECT credito") + onde, p),
                moeda(QStringLiteral("SELECT saldo") + onde, p), inteiro(QStringLiteral("SELECT count(*)") + onde, p)};
    }
    int linhasSaldo() { return inteiro(QStringLiteral("SELECT count(*) FROM gr_saldo")); }
    // Every balance row as one text, to compare whole ledgers.
    QString ledger()
    {
        // Ordering by the whole key makes the text independent of the order in which rows were
        // written. The seq column is left out, so a rebuild that numbers the rows differently
        // still compares equal.
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT conta, dia, cntcusto, codfil, debito, credito, saldo FROM gr_saldo "
                                    "ORDER BY conta, dia, cntcusto, codfil"),
                     &q);
        QStringList s;
        for (; !q.Eof(); q.Next())
            s << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(q.Fields(0).AsString().trimmed(), q.Fields(1).AsDateTime().date().toString(Qt::ISODate),
                          q.Fields(2).AsString(), q.Fields(3).AsString(), q.Fields(4).AsCurrency().toDecimalText(2),
                          q.Fields(5).AsCurrency().toDecimalText(2), q.Fields(6).AsCurrency().toDecimalText(2));
        return s.join(u'\n');
    }
    const QDate dia1 = D(2026, 3, 6);
};

TEST_F(RazaoGerencialTest, AnaliticasDoPlanoIgnoramInativas)
{
    EXPECT_EQ(ContasAnaliticas(), QStringLiteral("1.01.01.01.01;1.01.01.01.02;3.01.02.01.05;"));
    // The pattern catches two accounts, the fourth-level one and its only child.
    exec(QStringLiteral("UPDATE gr_placon SET inativar = '1' WHERE conta LIKE '3.01.02.01%'"));
    // without its children, "3.01.02.00.00" is now the last of its branch
    EXPECT_EQ(ContasAnaliticas(), QStringLiteral("1.01.01.01.01;1.01.01.01.02;3.01.02.00.00;"));
}

TEST_F(RazaoGerencialTest, CreditoSobeAteOsCincoNiveisDosDoisLados)
{
    lote(1, dia1);
    // "C" credits the first account and debits the second; "D" does the reverse. The balance is
    // credit minus debit, hence 100 on one side and -100 on the other.
    linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "100");
    EXPECT_EQ(alterna(1), QStringLiteral("F"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM gr_arq WHERE codigo = 1")), QStringLiteral("F"));
    // Two accounts times five levels: the line posts to both and to all their ancestors.
    EXPECT_EQ(linhasSaldo(), 10);
    for (const char *c : {"1.01.01.01.01", "1.01.01.01.00", "1.01.01.00.00", "1.01.00.00.00", "1.00.00.00.00"}) {
        const Saldo s = saldo(QString::fromLatin1(c), dia1);
        EXPECT_EQ(s.credito, R("100")) << c;
        EXPECT_EQ(s.debito, R("0")) << c;
        EXPECT_EQ(s.saldo, R("100")) << c;
    }
    for (const char *c : {"3.01.02.01.05", "3.01.02.01.00", "3.01.02.00.00", "3.01.00.00.00", "3.00.00.00.00"}) {
        const Saldo s = saldo(QString::fromLatin1(c), dia1);
        EXPECT_EQ(s.debito, R("100")) << c;
        EXPECT_EQ(s.saldo, R("-100")) << c;
    }
}

TEST_F(RazaoGerencialTest, DebitoSobreSaldoAnteriorEMesmoDiaSomado)
{
    lote(1, dia1);
    linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "200");
    alterna(1);
    // No row exists for the day in between, so the opening balance must come from the latest
    // earlier day that has one, not simply from the day before.
    lote(2, dia1.addDays(2));
    linha(2, "1.01.01.01.01", "3.01.02.01.05", "D", "30");
    linha(2, "1.01.01.01.01", "3.01.02.01.05", "D", "20");
    alterna(2);
    const Saldo s = saldo(QStringLiteral("1.01.01.01.01"), dia1.addDays(2));
    // Both lines fall on the same account and day and share one row: debit 30 + 20 = 50, balance
    // 200 - 50 = 150. The counterpart goes from -200 to -150.
    EXPECT_EQ(s.linhas, 1);
    EXPECT_EQ(s.debito, R("50"));
    EXPECT_EQ(s.credito, R("0"));
    EXPECT_EQ(s.saldo, R("150"));
    EXPECT_EQ(saldo(QStringLiteral("3.00.00.00.00"), dia1.addDays(2)).saldo, R("-150"));
    // the earlier day is left as it was
    EXPECT_EQ(saldo(QStringLiteral("1.01.01.01.01"), dia1).saldo, R("200"));
}

TEST_F(RazaoGerencialTest, ContrapartidaDeSaldoInicialELinhaCancelada)
{
    lote(1, dia1);
    // counterpart "0.00.00.00.00" not in the chart: code 0, only one side moves
    linha(1, "1.01.01.01.02", "", "C", "70");
    // The odd amount would show up in the balances at once if the cancelled line were posted.
    const int cancelada = linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "999");
    exec(QStringLiteral("UPDATE gr_arqi SET posicao = 'C' WHERE id = :i"), {{QStringLiteral("i"), cancelada}});
    alterna(1);
    // Only the five levels above and including 1.01.01.01.02 have a row; code 0 and the cancelled
    // line add none.
    EXPECT_EQ(linhasSaldo(), 5);
    EXPECT_EQ(saldo(QStringLiteral("1.00.00.00.00"), dia1).saldo, R("70"));
    EXPECT_EQ(saldo(QStringLiteral("1.01.01.01.01"), dia1).linhas, 0);

    // in the chart, the number is its own parent: one row for it
    conta(99, ContaSaldoInicial());
    lote(2, dia1.addDays(1));
    linha(2, "1.01.01.01.02", "0.00.00.00.00", "C", "5");
    alterna(2);
    // Climbing from this number leads back to itself. Without a stop there, the 5 would be posted
    // again to the same key.
    EXPECT_EQ(saldo(ContaSaldoInicial(), dia1.addDays(1)).linhas, 1);
    EXPECT_EQ(saldo(ContaSaldoInicial(), dia1.addDays(1)).saldo, R("-5"));
    // 70 from the day before plus 5.
    EXPECT_EQ(saldo(QStringLiteral("1.00.00.00.00"), dia1.addDays(1)).saldo, R("75"));

    // a batch without recorded lines still rebuilds, and changes nothing
    const QString antes = ledger();
    lote(3, dia1);
    alterna(3);
    EXPECT_EQ(ledger(), antes);
}

TEST_F(RazaoGerencialTest, LoteAntigoEncerradoDepoisEReaberturaVoltamAoMesmoRazao)
{
    exec(QStringLiteral("INSERT INTO gr_cntcusto (codigo, nome) VALUES (2, 'LOJA')"));
    lote(1, dia1);
    linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "100");
    lote(2, dia1.addDays(3));
    // The last argument puts this line in cost centre 2; the next one stays in centre 1.
    linha(2, "1.01.01.01.01", "3.01.02.01.05", "D", "40", 2);
    linha(2, "1.01.01.01.02", "3.01.02.01.05", "C", "15");
    alterna(2);
    alterna(1);  // the older one, after the newer
    // centre 1 of the later day carries the older batch's 100 and its own 15
    EXPECT_EQ(saldo(QStringLiteral("1.00.00.00.00"), dia1.addDays(3)).saldo, R("115"));
    // Each cost centre runs its own balance, so the 100 of centre 1 does not reach this row.
    EXPECT_EQ(saldo(QStringLiteral("1.00.00.00.00"), dia1.addDays(3), 2).saldo, R("-40"));

    // the same ledger as closing them in order
    const QString fora = ledger();
    // Reopening takes the batch out of the ledger: the later day falls from 115 to 15, and the
    // older day, left without movement, loses its row instead of keeping a zero one.
    EXPECT_EQ(alterna(1), QStringLiteral("A"));
    EXPECT_EQ(saldo(QStringLiteral("1.00.00.00.00"), dia1.addDays(3)).saldo, R("15"));
    EXPECT_EQ(saldo(QStringLiteral("1.00.00.00.00"), dia1).linhas, 0);
    alterna(1);
    EXPECT_EQ(ledger(), fora);
    // reopening and closing the newer one as well
    alterna(2);
    alterna(2);
    EXPECT_EQ(ledger(), fora);
}

TEST_F(RazaoGerencialTest, MovimentoInvalidoDesfazTudo)
{
    lote(1, dia1);
    linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "100");
    alterna(1);
    const QString antes = ledger();
    lote(2, dia1);
    linha(2, "1.01.01.01.01", "3.01.02.01.05", "C", "10");
    // Changed directly in the table, since the value has to be there when the batch is closed: 'X'
    // is neither credit nor debit.
    exec(QStringLiteral("UPDATE gr_arqi SET movto = 'X' WHERE codigo = 2"));
    EXPECT_THROW(alterna(2), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Movimento inválido ao processar o resultado na conta: 'X'.\n"
                                                 "Não é possível concluir a solicitação"));
    // The position and the balances change together or not at all. Both batches share a day, so a
    // rebuild stopped halfway would leave a difference in the ledger text.
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM gr_arq WHERE codigo = 2")), QStringLiteral("A"));
    EXPECT_EQ(ledger(), antes);
}

TEST_F(RazaoGerencialTest, LinhaSoEmLoteAbertoESeqCrescente)
{
    lote(1, dia1);
    const int a = linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "1");
    const int b = linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "2");
    EXPECT_NE(a, b);
    // The line number counts within the batch, so the second line gets 2.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT seq FROM gr_arqi WHERE id = :i"), {{QStringLiteral("i"), b}}), 2);
    alterna(1);
    EXPECT_THROW(linha(1, "1.01.01.01.01", "3.01.02.01.05", "C", "3"), EAbort);
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("não está mais aberto")));
    // The refused line left nothing behind.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM gr_arqi")), 2);
    lote(2, dia1, QStringLiteral("C"));
    // Position "C" is neither open nor closed, so there is nothing to toggle and the call aborts.
    EXPECT_THROW(alterna(2), EAbort);
    // the database keeps one line number per batch and one balance row per key
    EXPECT_ANY_THROW(exec(QStringLiteral("INSERT INTO gr_arqi (codigo, seq, posicao) VALUES (1, 2, 'F')")));
    // Shifting seq keeps that column from colliding, which leaves the account, day, branch and
    // centre key to reject the copy. It needs the rows posted by batch 1: with an empty gr_saldo
    // the SELECT would insert nothing and raise no error.
    EXPECT_ANY_THROW(exec(QStringLiteral("INSERT INTO gr_saldo (seq, conta, dia, debito, credito, saldo, codfil, cntcusto) "
                                         "SELECT seq + 1000, conta, dia, 0, 0, 0, codfil, cntcusto FROM gr_saldo")));
}

// Two workstations, each closing a batch of branch 1 or writing lines into
// one batch, at the same moment.
TEST_F(RazaoGerencialTest, DuasEstacoesAoMesmoTempo)
{
    constexpr int kLotes = 6;
    for (int l = 1; l <= kLotes; ++l) {
        // l % 3 spreads the six batches over three days, two on each: 3 and 6 on dia1, 1 and 4 on
        // the next, 2 and 5 on the last. Closings of both threads therefore meet on the same
        // balance rows.
        lote(l, dia1.addDays(l % 3));
        for (int i = 0; i < 5; ++i) linha(l, "1.01.01.01.01", "3.01.02.01.05", i % 2 ? "D" : "C", "10");
    }
    // Batch 50 is never closed; both threads add lines to it and compete for its line numbers.
    lote(50, dia1);
    const int c1 = codigoConta(QStringLiteral("1.01.01.01.01")), c2 = codigoConta(QStringLiteral("3.01.02.01.05"));
    const ConfigConexao cfg = config();
    std::atomic<int> prontos{0}, falhas{0};
    auto trabalho = [&](int par) {
        // Each thread works on its own connection, as a separate workstation would, and registers
        // it as the one for that thread.
        TDados d(cfg);
        if (!d.Conecta()) { ++falhas; return; }
        SetDadosDaThread(&d);
        ++prontos;
        while (prontos.load() < 2) std::this_thread::yield();
        try {
            // Thread 0 closes batches 1, 3 and 5, thread 1 closes 2, 4 and 6; each closing is
            // followed by one line in batch 50.
            for (int l = 1 + par; l <= kLotes; l += 2) {
                AlternaPosicaoLote(l, 1);
                LinhaLote x;
                x.lote = 50;
                x.conta1 = c1;
                x.conta2 = c2;
                x.movto = QStringLiteral("C");
                x.valor = R("1");
                GravaLinhaLote(x);
            }
        } catch (...) {
            // An exception leaving the thread function would end the whole program, so it is
            // counted here and checked after the joins.
            ++falhas;
        }
        // Cleared while `d` still exists, so the thread is not left pointing at a destroyed
        // connection.
        SetDadosDaThread(nullptr);
    };
    std::thread t1(trabalho, 0), t2(trabalho, 1);
    // The lambda captures locals by reference, so both threads must end before the results are
    // read.
    t1.join();
    t2.join();
    ASSERT_EQ(falhas.load(), 0);
    // One line per closed batch makes six. A line number given twice, or a lost line, would lower
    // the count.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(DISTINCT seq) FROM gr_arqi WHERE codigo = 50")), kLotes);
    const QString concorrente = ledger();
    // the ledger of one run: reopen and close the oldest batch, rebuilding all
    alterna(3);
    // Batch 3 lies on the first day, so its rebuild runs over all three.
    alterna(3);
    EXPECT_EQ(ledger(), concorrente);
    // each batch credits and debits the account by 10 (3 C, 2 D): 10 per batch
    EXPECT_EQ(saldo(QStringLiteral("1.00.00.00.00"), dia1.addDays(2)).saldo, R("60"));
}

}  // namespace

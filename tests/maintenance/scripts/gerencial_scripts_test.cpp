// The management-ledger and receivables scripts of the scripts form, with the
// ledger's own batch closing installed as at start-up.

#include "ScriptsBancoTeste.h"
#include "common/Povoado.h"

#include "maintenance/scripts/ScriptsGerencial.h"
#include "maintenance/reparos/UnitScripts.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "finance/management/razao/RazaoNosScripts.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Fixture for the chart of accounts, the management balances and the receivables prefix. Tests
// insert accounts, batches and lines with fixed codes, press a button, and compare whole tables as
// lists of texts joined by bars.
class GerencialScriptsTeste : public Povoado<ScriptsBancoTeste>
{
protected:
    void Povoa() override
    {
        InstalaRazaoNosScripts();
        // The function reads arquivoCsv at the moment of each call, so changing the member is
        // enough to switch files between runs.
        TFormScripts::SetCaminhoArquivoCsv([this] { return arquivoCsv; });
    }
    void TearDown() override
    {
        // Both functions are emptied because the path one captures this, and the fixture is
        // destroyed at the end of each test.
        SetRazaoParaScripts({});
        TFormScripts::SetCaminhoArquivoCsv({});
        BancoCompletoTest::TearDown();
    }
    // One text per account, in code order. An account without a shortcut ends in a bare bar, as in
    // 1|1.00.00.00.00|ATIVO|.
    QStringList plano() { return linhas(QStringLiteral("SELECT codigo, conta, nome, atalho FROM gr_placon ORDER BY codigo")); }
    // Returns void because ASSERT_TRUE needs it. A failed open leaves only this helper and does
    // not stop the test that called it.
    void arquivo(const QByteArray &conteudo)
    {
        arquivoCsv = pastaCsv.filePath(QStringLiteral("plano.csv"));
        QFile f(arquivoCsv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // The number is bound to both conta and nome, which is why an account made here shows the same
    // text twice in plano().
    void conta(int codigo, const QString &numero)
    {
        exec(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, inativar) VALUES (:c, :n, :n, '0')"),
             {par("c", codigo), par("n", numero)});
    }
    // The day is stored at midnight. In these tests posicao A is an open batch, F a closed one and
    // C a cancelled one.
    void lote(int codigo, const QDate &dia, const char *posicao, int codfil = 1)
    {
        exec(QStringLiteral("INSERT INTO gr_arq (codigo, diario, posicao, codfil, coduser) VALUES (:c, :d, :p, :f, 1)"),
             {par("c", codigo), par("d", QDateTime(dia, QTime(0, 0))), par("p", QString::fromLatin1(posicao)), par("f", codfil)});
    }
    // c2 is 0 for a line with a single account. An empty QVariant as the last argument stores NULL
    // as the cost centre, for old lines that have none.
    void linha(int lote, int seq, int c1, int c2, const char *movto, int valor, const QVariant &cntcusto = 1)
    {
        exec(QStringLiteral("INSERT INTO gr_arqi (codigo, seq, conta1, conta2, movto, valor, cntcusto, posicao) "
                            "VALUES (:l, :s, :a, :b, :m, :v, :k, 'F')"),
             {par("l", lote), par("s", seq), par("a", c1), par("b", c2), par("m", QString::fromLatin1(movto)), par("v", valor),
              par("k", cntcusto)});
    }
    // The sequence number is left out and the order is fixed, so balances closed by hand and
    // balances rebuilt by the script compare equal even if their rows were written in another
    // order.
    QStringList saldos()
    {
        return linhas(QStringLiteral("SELECT conta, dia, cntcusto, codfil, debito, credito, saldo FROM gr_saldo "
                                     "ORDER BY codfil, conta, dia, cntcusto"));
    }
    QStringList posicoes() { return linhas(QStringLiteral("SELECT codigo, posicao FROM gr_arq ORDER BY codigo")); }

    QTemporaryDir pastaCsv;
    QString arquivoCsv;
};

const QString kFalha = FalhaTransacao();

} // namespace

TEST_F(GerencialScriptsTeste, PlanoDeContasPadrao)
{
    // a counter left by an older chart does not number the new one
    exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('GR_PLACO', 77)"));
    // a failure at the 20th account leaves none and the counter as it was
    int n = 0;
    // The callback runs for each account. Throwing at the twentieth leaves earlier ones already
    // processed, so the zero count below proves a rollback.
    EXPECT_ANY_THROW(MontaPlanoContasPadrao([&](const QString &) {
        if (++n == 20) throw std::runtime_error("falha");
    }));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_placon")), 0);
    // The counter row is keyed GR_PLACO, eight characters, while SQL_PegaNumero is called with
    // GR_PLACON.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT codigo FROM ultreg WHERE tabela = 'GR_PLACO'")), 77);

    ASSERT_TRUE(roda("btnPlaconDefault"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    const QStringList p = plano();
    // ASSERT and not EXPECT, since the loop below indexes up to 40 and would run past a shorter
    // list.
    ASSERT_EQ(p.size(), 41);
    const QList<ContaPadrao> padrao = PlanoContasPadrao();
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(p[i], QStringLiteral("%1|%2|%3|").arg(i + 1).arg(padrao[i].conta, padrao[i].nome));
    // The loop compares the table with PlanoContasPadrao itself, so a mistake in that list would
    // go unseen there. These four literal rows pin the content down, accents included.
    EXPECT_EQ(p.first(), QStringLiteral("1|1.00.00.00.00|ATIVO|"));
    EXPECT_EQ(p[7], QStringLiteral("8|1.02.00.00.00|NÃO CIRCULANTE|"));
    EXPECT_EQ(p[20], QStringLiteral("21|2.01.01.03.00|FGTS|"));
    EXPECT_EQ(p.last(), QStringLiteral("41|4.01.01.02.00|SERVIÇOS|"));
    // The old 77 is gone: 41 accounts were numbered from 1, so the next number is 42.
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("GR_PLACON")), 42);

    // twice: refused, nothing added
    EXPECT_EQ(Recusa([] { MontaPlanoContasPadrao(); }),
              QStringLiteral("Para efetivação do plano de contas padrão, é necessário que a tabela esteja vazia."));
    roda("btnPlaconDefault");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Para efetivação do plano de contas padrão, é necessário que a tabela esteja vazia."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_placon")), 41);
}

// The first level stays as written and later ones are filled to two digits. One or two levels stay
// that short, while three or more are extended to five: 1-1-2 becomes 1.01.02, then 1.01.02.00.00.
// Dashes count as points, blanks are dropped, and an empty level becomes a single 0.
TEST_F(GerencialScriptsTeste, NormalizaCodigoDaConta)
{
    const struct
    {
        const char *de, *para;
    } casos[] = {
        {"1", "1"},
        {"1.1", "1.01"},
        {"1-1-2", "1.01.02.00.00"},
        {"1.01.2.3", "1.01.02.03.00"},
        {"1.1.1.1.1", "1.01.01.01.01"},
        {" 2 . 01 ", "2.01"},
        {"1..3", "1.0.03.00.00"},
    };
    for (const auto &c : casos) EXPECT_EQ(NormalizaContaPlano(QString::fromUtf8(c.de)), QString::fromLatin1(c.para)) << c.de;
    // The non-breaking space, which exported files can carry, is dropped like an ordinary blank,
    // both before the point and at the end.
    EXPECT_EQ(NormalizaContaPlano(QStringLiteral("3") + QChar(0xA0) + QStringLiteral(".1") + QChar(0xA0)), QStringLiteral("3.01"));
}

TEST_F(GerencialScriptsTeste, ImportacaoDoPlanoDaContabilidade)
{
    // An account with code 1 that must vanish: the imported chart also numbers from 1, so a
    // leftover row would show up in the list.
    conta(1, QStringLiteral("9.00.00.00.00"));
    // header, a five-level code with a non-breaking space (Latin-1), a dashed
    // code, a long name, an account without a shortcut
    arquivo(QByteArray("Conta;Nome;Atalho\r\n") + "1\xa0;Ativo;10\r\n1-1;Circulante;11\r\n1.1.1;Caixa;12;extra\r\n1.01.2.3;" +
            QByteArray(70, 'N') + ";13\r\n2;Passivo;\r\n");

    mensagens.respostas = {false};
    roda("btnPlanosDeConta");
    EXPECT_EQ(plano(), QStringList{QStringLiteral("1|9.00.00.00.00|9.00.00.00.00|")}) << "Nao changes nothing";

    mensagens.limpa();
    ASSERT_TRUE(roda("btnPlanosDeConta"));
    // Clearing the messages first lets the whole list be compared: the question is asked once, and
    // success adds no message of its own.
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Esse procedimento irá apagar qualque registro de conta no Plano de Contas atual. CONFIRMA?")});
    // Codes are normalised on the way in, so 1-1 becomes 1.01 and 1.1.1 becomes 1.01.01.00.00. The
    // name of 70 letters is cut to 60, the extra field after 12 is ignored and an empty shortcut
    // is accepted.
    EXPECT_EQ(plano(), (QStringList{QStringLiteral("1|1|Ativo|10"), QStringLiteral("2|1.01|Circulante|11"),
                                    QStringLiteral("3|1.01.01.00.00|Caixa|12"),
                                    QStringLiteral("4|1.01.02.03.00|") + QString(60, u'N') + QStringLiteral("|13"),
                                    QStringLiteral("5|2|Passivo|")}));
    // the next account made by hand takes the number after them
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("GR_PLACON")), 6);

    // a bad line leaves the old chart: too few fields, a shortcut that is no number, a repeated code
    for (const QByteArray &ruim : {QByteArray("3;Resultado"), QByteArray("3;Resultado;x1"), QByteArray("1-01;Repetida;20")}) {
        arquivo("h\r\n1.2;Outra;1\r\n1.1;Circulante;2\r\n" + ruim + "\r\n");
        mensagens.limpa();
        roda("btnPlanosDeConta");
        EXPECT_TRUE(mensagens.textos().contains(kFalha)) << ruim.constData();
        // The line's own message comes last, after the general one about the transaction.
        EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Linha 4 do arquivo: "))) << mensagens.ultimo().toStdString();
        EXPECT_EQ(plano().size(), 5) << ruim.constData();
    }
    // The earlier call took 6, so 7 shows that the three failed imports did not touch the counter.
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("GR_PLACON")), 7);

    // refused while a batch line, a balance or a payable names the chart
    lote(1, QDate(2026, 3, 2), "A");
    // The line points at account 2 of the current chart; replacing the chart would leave it naming
    // another account or none.
    linha(1, 1, 2, 0, "C", 10);
    // With only a header the file itself is acceptable, so the refusal can come only from the
    // batch line.
    arquivo("h\r\n");
    mensagens.limpa();
    roda("btnPlanosDeConta");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível substituir o plano de contas.\nHá lançamentos gerenciais nas contas do plano atual."));
    EXPECT_EQ(plano().size(), 5);
    // Removes the first obstacle, so that the payable inserted next is the only reason left to
    // refuse.
    exec(QStringLiteral("DELETE FROM gr_arqi"));
    exec(QStringLiteral("INSERT INTO pagar (codigo, docto, grconta) VALUES (1, 'PG-000001', 3)"));
    EXPECT_EQ(Recusa([] { ImportaPlanoContas({QStringLiteral("h")}); }),
              QStringLiteral("Não é possível substituir o plano de contas.\nHá contas a pagar vinculadas às contas do plano atual."));
    // No account of the chart has code 99, so the payable stays in the table but no longer blocks
    // the replacement.
    exec(QStringLiteral("UPDATE pagar SET grconta = 99"));

    // a header-only file empties the chart
    mensagens.limpa();
    roda("btnPlanosDeConta");
    EXPECT_TRUE(plano().isEmpty());
    // Emptying the chart restarts the numbering as well.
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("GR_PLACON")), 1);

    // a file that cannot be opened: before the question, nothing changed
    conta(1, QStringLiteral("1.00.00.00.00"));
    arquivoCsv = pastaCsv.filePath(QStringLiteral("falta.csv"));
    mensagens.limpa();
    roda("btnPlanosDeConta");
    // The comparison covers the whole list, so it also proves that the confirmation was not asked
    // for a file that cannot be read.
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Não foi possível abrir o arquivo: ") + arquivoCsv + u'.'});
    EXPECT_EQ(plano().size(), 1);
}

TEST_F(GerencialScriptsTeste, SaldosDoCaixaGerencial)
{
    conta(1, QStringLiteral("1.00.00.00.00"));
    conta(2, QStringLiteral("1.01.00.00.00"));
    conta(3, QStringLiteral("1.01.01.00.00"));
    conta(4, QStringLiteral("3.00.00.00.00"));
    conta(5, QStringLiteral("3.01.00.00.00"));
    exec(QStringLiteral("INSERT INTO gr_cntcusto (codigo, nome) VALUES (7, 'LOJA')"));
    const QDate d(2026, 3, 2);
    // day 2 first in codes, day 1 closed already, a cancelled batch, a second branch
    lote(1, d.addDays(1), "A");
    linha(1, 1, 3, 5, "C", 100);
    // Cost centre 7 instead of the default 1, so the balances must be kept apart by cost centre
    // too.
    linha(1, 2, 5, 2, "D", 30, 7);
    lote(2, d, "A");
    linha(2, 1, 3, 4, "D", 40);
    linha(2, 2, 3, 0, "C", 25, QVariant());   // an old line without a cost centre
    lote(3, d, "C");
    // 999 belongs to a cancelled batch and must not enter any balance.
    linha(3, 1, 3, 5, "C", 999);
    lote(4, d.addDays(2), "A", 2);
    linha(4, 1, 2, 5, "C", 12);

    // the balances closing every batch by hand, in day order
    exec(QStringLiteral("UPDATE gr_arqi SET cntcusto = 1 WHERE cntcusto IS NULL"));
    // Batches are closed in day order, 2, 1 and 4, although the codes run otherwise. The call
    // switches the position, so it closes these because all three are still open; batch 3 is left
    // cancelled.
    for (int l : {2, 1, 4}) gerencial::AlternaPosicaoLote(l, 1);
    const QStringList aMao = saldos();
    // Two empty lists would compare equal below, so the reference must hold something for that
    // comparison to mean anything.
    ASSERT_FALSE(aMao.isEmpty());
    // Puts the NULL back, so that the script has to fill in the cost centre by itself and still
    // reach the balances made by hand.
    exec(QStringLiteral("UPDATE gr_arqi SET cntcusto = NULL WHERE codigo = 2 AND seq = 2"));

    // stale balances, batch 1 reopened, batch 2 closed before
    exec(QStringLiteral("UPDATE gr_saldo SET saldo = saldo + 1000"));
    // Batch 2 stays closed on purpose: the rebuild must count it again as well as closing the open
    // ones.
    exec(QStringLiteral("UPDATE gr_arq SET posicao = 'A' WHERE codigo IN (1, 4)"));
    exec(QStringLiteral("DELETE FROM ultreg WHERE tabela = 'GR_SALDO'"));
    // A high counter makes the restart visible: without it the new balance rows would be numbered
    // from about 900 and not from 1.
    exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('GR_SALDO', 900)"));
    mensagens.limpa();
    ASSERT_TRUE(roda("btnSaldoCxGerencial"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Concluído.")});
    // The stale 1000 added to every balance must be gone, so the old rows were replaced and not
    // added to.
    EXPECT_EQ(saldos(), aMao);
    EXPECT_EQ(posicoes(), (QStringList{QStringLiteral("1|F"), QStringLiteral("2|F"), QStringLiteral("3|C"), QStringLiteral("4|F")}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_arqi WHERE cntcusto IS NULL")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT MIN(seq) FROM gr_saldo")), 1) << "the balance counter starts again";
    EXPECT_EQ(mensagens.statusTextos().first(), QStringLiteral("Aguarde..."));
    // Three batches are closed, the cancelled one not counted. Batch 2 has the earliest day and is
    // first, giving 1 of 3 = 33%, and batch 4 is last with 100%.
    EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("Encerrando arquivo gerencial nº 2  -  33% ...")));
    EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("Encerrando arquivo gerencial nº 4  -  100% ...")));

    // an invalid movement rolls the whole rebuild back, with the message
    exec(QStringLiteral("UPDATE gr_arq SET posicao = 'A' WHERE codigo = 4"));
    // Batch 4 has the latest day, so the others have been processed again before the invalid X is
    // met, and the rollback has real work to undo.
    linha(4, 2, 2, 5, "X", 5);
    const QStringList antes = saldos();
    mensagens.limpa();
    roda("btnSaldoCxGerencial");
    // Here the specific message comes first and the general one about the transaction second, the
    // reverse of the chart import.
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Movimento inválido ao processar o resultado na conta: 'X'.\n"
                                                              "Não é possível concluir a solicitação"),
                                               kFalha}));
    EXPECT_EQ(saldos(), antes);
    // Batch 4 is still open: the failed run kept neither its position nor its balances.
    EXPECT_EQ(posicoes(), (QStringList{QStringLiteral("1|F"), QStringLiteral("2|F"), QStringLiteral("3|C"), QStringLiteral("4|A")}));

    // without the ledger installed
    SetRazaoParaScripts({});
    mensagens.limpa();
    roda("btnSaldoCxGerencial");
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Função indisponível neste momento.")});
}

TEST_F(GerencialScriptsTeste, PrefixoBoletoNoContasAReceber)
{
    int plano = 0;
    // Each plan uses its name as prefix, bound once and used for both columns, so the final list
    // shows which prefixes were cleared.
    for (const char *p : {"BO", "CT", "CH", "DN"})
        exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, prefixorec) VALUES (:c, :n, :n)"),
             {par("c", ++plano), par("n", QString::fromLatin1(p))});
    exec(QStringLiteral("INSERT INTO receber (codigo, docto) VALUES (1, 'DV-001234'), (2, 'DV-001235')"));
    // Only receivable 1 has a bank slip row, so only it may change; receivable 2 has the same DV
    // prefix and serves as the control.
    exec(QStringLiteral("INSERT INTO recbo (codrec, banco, digitavel, barras, coduser, posicao) VALUES (1, 1, 'x', 'y', 1, 'A')"));

    mensagens.respostas = {false};
    roda("Button11");
    EXPECT_EQ(valor(QStringLiteral("SELECT docto FROM receber WHERE codigo = 1")).toString().trimmed(), QStringLiteral("DV-001234"));

    mensagens.limpa();
    roda("Button11");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Procedimento concluído com sucesso em 1 registro(s)."));
    // The two letters before the dash are replaced and the number is kept: DV-001234 becomes
    // BO-001234.
    EXPECT_EQ(linhas(QStringLiteral("SELECT codigo, docto FROM receber ORDER BY codigo")),
              (QStringList{QStringLiteral("1|BO-001234"), QStringLiteral("2|DV-001235")}));
    // The script also clears the prefixes BO, CT and CH from the plans and leaves DN alone.
    EXPECT_EQ(linhas(QStringLiteral("SELECT nome, prefixorec FROM at_planove ORDER BY codigo")),
              (QStringList{QStringLiteral("BO|"), QStringLiteral("CT|"), QStringLiteral("CH|"), QStringLiteral("DN|DN")}));
    EXPECT_EQ(mensagens.statusTextos().first(), QStringLiteral("Aguarde, em processo..."));
}

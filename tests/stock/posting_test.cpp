// Posting of stock movements: where a posting lands, what it writes, kits,
// products without stock, refusals, transactions and two workstations.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QRegularExpression>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <QSqlDriver>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace {

const QDateTime kData(QDate(2026, 3, 5), QTime(10, 30));

qint64 posta(int codigo, const QString &movto, Currency quant, const QString &tipo = QStringLiteral("L"),
             const QString &docto = QStringLiteral("100"))
{
    return est_AtuEstoque(codigo, movto, docto, kData, quant, 0, 0, 0, Currency(5), Currency(0), tipo, 1,
                          QStringLiteral("VENDA"));
}

} // namespace

class PostagemTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(1, QStringLiteral("CANETA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(2), Currency(5));
        Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'FUNDOS', 1)"));
    }
    Currency qtl(int c = 1) { return Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = %1").arg(c)); }
    Currency qtd(int c = 1) { return Moeda(QStringLiteral("SELECT SUM(qtd) FROM estqt WHERE codprod = %1").arg(c)); }
    int linhas(const QString &t) { return Int(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)); }
};

TEST_F(PostagemTest, PrimeiraPostagemCriaSaldoESeguintesSomam)
{
    const qint64 k1 = posta(1, QStringLiteral("CO"), Currency(10));
    const qint64 k2 = posta(1, QStringLiteral("VE"), Currency(-3));
    EXPECT_GT(k1, 0);
    EXPECT_GT(k2, k1);
    EXPECT_EQ(qtl(), Currency(7));
    EXPECT_EQ(qtd(), Currency(0));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE codprod = 1")), 1);
    // each line carries the balance its own posting left, the cost and the data passed
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k1)), Currency(10));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k2)), Currency(7));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT custo FROM razaloja WHERE chavepri = %1").arg(k2)), Currency(2));
    EXPECT_EQ(Valor(QStringLiteral("SELECT movto FROM razaloja WHERE chavepri = %1").arg(k2)).toString().trimmed(),
              QStringLiteral("VE"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT info FROM razaloja WHERE chavepri = %1").arg(k2)).toString().trimmed(),
              QStringLiteral("VENDA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT codfil FROM razaloja WHERE chavepri = %1").arg(k2)).toInt(), 1);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT lote FROM razaloja WHERE chavepri = %1").arg(k2)).isNull());
    EXPECT_FALSE(Valor(QStringLiteral("SELECT assinatura FROM estqt WHERE codprod = 1")).toString().trimmed().isEmpty());
    // a sale stamps the last-sale date, a receipt the last-purchase date (the day only)
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = 1")).toDateTime(),
              QDateTime(kData.date(), QTime(0, 0)));
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtultco FROM estoque WHERE codigo = 1")).toDateTime(),
              QDateTime(kData.date(), QTime(0, 0)));
}

TEST_F(PostagemTest, ProdutoGenericoDeCodigoAltoPostaSaldo)
{
    Produto(999999, QStringLiteral("PRODUTO GENERICO"));
    const qint64 k = posta(999999, QStringLiteral("VE"), Currency(-2));
    EXPECT_GT(k, 0);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 999999")), Currency(-2));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT assinatura FROM estqt WHERE codprod = 999999")).toString().trimmed().isEmpty());
}

TEST_F(PostagemTest, DepositoELoteTemSaldosProprios)
{
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (9, 'L9', '2026-01-01 00:00:00', 1)"));
    const qint64 k = posta(1, QStringLiteral("CO"), Currency(6), QStringLiteral("D"));
    posta(1, QStringLiteral("CO"), Currency(4));
    est_AtuEstoque(1, QStringLiteral("CO"), QStringLiteral("7"), kData, Currency(2), 0, 0, 9, Currency(0), Currency(0),
                   QStringLiteral("L"), 1, QString());
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k)), Currency(6));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 1 AND lote IS NULL")), Currency(4));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtd FROM estqt WHERE codprod = 1 AND lote IS NULL")), Currency(6));
    // a row opened by a deposit movement is marked active
    EXPECT_EQ(Valor(QStringLiteral("SELECT ativo FROM estqt WHERE codprod = 1 AND lote IS NULL")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT ativo FROM estqt WHERE codprod = 1 AND lote = 9")).isNull());
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 1 AND lote = 9")), Currency(2));
    EXPECT_EQ(linhas(QStringLiteral("razalocdep")), 0);
}

// Where each place text lands, with and without quantities by location.
TEST_F(PostagemTest, TabelaDoTipoDeLancamento)
{
    struct Caso {
        bool quantLoc;
        const char *tipo;
        const char *gravado;   // razaloja.tipo, empty when refused
        int local;             // razalocdep.locdep, 0 for none
        const char *mensagem;
    };
    const Caso casos[] = {
        {true, "00.INTERNO", "L", 0, nullptr},
        {true, "03.FUNDOS", "D", 3, nullptr},
        {true, "03.", "D", 3, nullptr},
        {true, "3", "D", 3, nullptr},
        {true, "L", "L", 0, nullptr},
        {true, "D", "", 0, "Informação do local de estoque depósito não informado."},
        {true, "07.OUTRO", "", 0, "Local de estoque não cadastrado nesta filial: '07.OUTRO'."},
        {true, "X", "", 0, "Tipo para lançamento em estoque inválido: 'X'."},
        {false, "D", "D", 0, nullptr},
        {false, "L", "L", 0, nullptr},
        {false, "00.INTERNO", "L", 0, nullptr},
        {false, "DEPOSITO", "D", 0, nullptr},
        {false, "Z", "", 0, "Tipo para lançamento em estoque inválido: 'Z'."},
        {false, "  ", "", 0, "Tipo para lançamento em estoque não informado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.quantLoc ? " com locais" : " sem locais"));
        Config(QStringLiteral("EST_QUANTLOC"), c.quantLoc ? QStringLiteral("TRUE") : QString());
        Exec(QStringLiteral("DELETE FROM razaloja"));
        Exec(QStringLiteral("DELETE FROM razalocdep"));
        Exec(QStringLiteral("DELETE FROM estlocqt"));
        mensagens.limpa();
        SQL_IniciaTransacao();
        qint64 k = 0;
        bool abortou = false;
        try {
            k = posta(1, QStringLiteral("MI"), Currency(2), QString::fromUtf8(c.tipo));
        } catch (const EAbort &) {
            abortou = true;
        }
        SQL_ConfirmaTransacao();
        if (c.mensagem) {
            EXPECT_TRUE(abortou);
            EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(linhas(QStringLiteral("razaloja")), 0);
            continue;
        }
        ASSERT_FALSE(abortou) << mensagens.ultimo().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT tipo FROM razaloja WHERE chavepri = %1").arg(k)).toString(),
                  QString::fromLatin1(c.gravado));
        if (c.local) {
            EXPECT_EQ(Int(QStringLiteral("SELECT locdep FROM razalocdep WHERE chavepri = %1").arg(k)), c.local);
            EXPECT_EQ(Moeda(QStringLiteral("SELECT slocdep FROM razalocdep WHERE chavepri = %1").arg(k)), Currency(2));
            EXPECT_EQ(Moeda(QStringLiteral("SELECT quantd FROM estlocqt WHERE codprod = 1 AND codloc = %1").arg(c.local)),
                      Currency(2));
        } else {
            EXPECT_EQ(linhas(QStringLiteral("razalocdep")), 0);
            EXPECT_EQ(linhas(QStringLiteral("estlocqt")), 0);
        }
    }
}

TEST_F(PostagemTest, SaldoDoLocalAcumulaESaldoNegativoEhPermitido)
{
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    posta(1, QStringLiteral("TR"), Currency(5), QStringLiteral("03.FUNDOS"));
    const qint64 k = posta(1, QStringLiteral("TR"), Currency(-8), QStringLiteral("03"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT slocdep FROM razalocdep WHERE chavepri = %1").arg(k)), Currency(-3));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantd FROM estlocqt WHERE codprod = 1 AND codloc = 3")), Currency(-3));
    // the deposit balance follows its locations and may go below zero
    EXPECT_EQ(qtd(), Currency(-3));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k)), Currency(-3));
}

TEST_F(PostagemTest, KitExplodeNoEstornoENaoNaVenda)
{
    Produto(10, QStringLiteral("KIT"), QStringLiteral("00"), QStringLiteral("UN"), Currency(7), Currency(20));
    Produto(11, QStringLiteral("PECA A"));
    Produto(12, QStringLiteral("PECA B"));
    Exec(QStringLiteral("INSERT INTO itp (codigo, codprod, quant) VALUES (10, 11, 2)"));
    Exec(QStringLiteral("INSERT INTO itp (codigo, codprod, quant) VALUES (10, 12, 0.5)"));

    posta(10, QStringLiteral("VE"), Currency(-3));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto LIKE 'IT%'")), 0);

    posta(10, QStringLiteral("VE-"), Currency(3));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'IT-'")), 2);
    EXPECT_EQ(qtl(11), Currency(6));
    EXPECT_EQ(qtl(12), Currency::fromRaw(15000));
    // the part lines carry the kit's cost and the kit line's kind
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE codigo = 11")), Currency(7));
    EXPECT_EQ(Valor(QStringLiteral("SELECT info FROM razaloja WHERE codigo = 11")).toString().trimmed(), QStringLiteral("VE-"));

    // any other exit explodes too, with the plain kind
    posta(10, QStringLiteral("MI"), Currency(-1));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'IT'")), 2);
    EXPECT_EQ(qtl(11), Currency(4));
    // a count never does
    posta(10, QStringLiteral("BL"), Currency(-1));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto LIKE 'IT%'")), 4);
}

// Rows left from sizes and colours, the setting now off, match the same
// balance twice: both move and the posting writes one ledger line.
TEST_F(PostagemTest, DuasLinhasDeSaldoDoMesmoProdutoDaoUmaLinhaNoRazao)
{
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (1, 1, 4, 0, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (1, 1, 4, 0, 2, 1)"));
    const qint64 k = posta(1, QStringLiteral("VE"), Currency(-1));
    EXPECT_EQ(linhas(QStringLiteral("razaloja")), 1);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k)), Currency(3));
    EXPECT_EQ(qtl(), Currency(6));
}

TEST_F(PostagemTest, ProdutosSemEstoqueNaoTocamSaldos)
{
    for (const char *tipo : {"07", "08", "09"}) {
        SCOPED_TRACE(tipo);
        const int c = 20 + QString::fromLatin1(tipo).toInt();
        Produto(c, QStringLiteral("SERVICO"), QString::fromLatin1(tipo));
        // a balance row left from before the product became a service
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (%1, 1, 4, 0)").arg(c));
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (%1, 2, 1, 0)").arg(c));
        const qint64 k = posta(c, QStringLiteral("VE"), Currency(-1));
        EXPECT_GT(k, 0);
        EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k)), Currency(0));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE codprod = %1").arg(c)), 2);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE codprod = -%1").arg(c)), 0);
        EXPECT_EQ(qtl(c), Currency(5));
    }
}

// Kinds that stamp no date move a balance row already there with the
// product checked by the update itself: the stock products' rows move and
// each ledger line takes the cost (the branch's, when kept per branch),
// the no-stock products' rows stay; the same inside a transaction, where
// the second line of a product skips the check.
TEST_F(PostagemTest, SaidaSemDataMoveSaldoExistenteEGuardaCusto)
{
    Produto(27, QStringLiteral("SERVICO"), QStringLiteral("07"), QStringLiteral("UN"), Currency(4), Currency(9));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (27, 1, 4, 0)"));
    Exec(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, custo) VALUES (1, 1, 3)"));
    posta(1, QStringLiteral("CO"), Currency(10));
    Currency esperado(10);
    for (const bool porFilial : {false, true}) {
        for (const bool emTransacao : {false, true}) {
            SCOPED_TRACE(QStringLiteral("por filial %1, em transação %2").arg(porFilial).arg(emTransacao).toStdString());
            Config(QStringLiteral("CompraCustoPorFilial"), porFilial ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            const Currency custo = porFilial ? Currency(3) : Currency(2);
            std::optional<TransacaoSql> t;
            if (emTransacao) t.emplace();
            const qint64 k1 = posta(1, QStringLiteral("TR"), Currency(-4));
            const qint64 k2 = posta(1, QStringLiteral("TR"), Currency(-1));
            const qint64 s = posta(27, QStringLiteral("TR"), Currency(-1));
            if (t) t->Confirma();
            esperado -= Currency(5);
            EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k1)), esperado + Currency(1));
            EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k2)), esperado);
            for (qint64 k : {k1, k2})
                EXPECT_EQ(Moeda(QStringLiteral("SELECT custo FROM razaloja WHERE chavepri = %1").arg(k)), custo) << k;
            EXPECT_EQ(qtl(), esperado);
            EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(s)), Currency(0));
            EXPECT_EQ(qtl(27), Currency(4));
        }
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt")), 2);
}

TEST_F(PostagemTest, ProdutoDesconhecidoNaoGravaNada)
{
    SQL_IniciaTransacao();
    EXPECT_THROW(posta(999, QStringLiteral("VE"), Currency(-1)), ESqlErro);
    SQL_CancelaTransacao();
    EXPECT_EQ(linhas(QStringLiteral("razaloja")), 0);
    EXPECT_EQ(linhas(QStringLiteral("estqt")), 0);
}

TEST_F(PostagemTest, GradeCorExigeGrade)
{
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    EXPECT_THROW(posta(1, QStringLiteral("VE"), Currency(-1), QStringLiteral("L"), QStringLiteral("55")), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Grade não declarada no item cód. 1 do dia %1 do movimento 'VE' de número 55.")
                  .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    // sizes and colours keep balances of their own
    est_AtuEstoque(1, QStringLiteral("CO"), QStringLiteral("1"), kData, Currency(3), 2, 5, 0, Currency(0), Currency(0),
                   QStringLiteral("L"), 1, QString());
    est_AtuEstoque(1, QStringLiteral("CO"), QStringLiteral("1"), kData, Currency(4), 2, 6, 0, Currency(0), Currency(0),
                   QStringLiteral("L"), 1, QString());
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 1 AND grade = 2 AND cor = 6")), Currency(4));
    EXPECT_EQ(Int(QStringLiteral("SELECT cor FROM razaloja WHERE saldo = 4")), 6);
}

TEST_F(PostagemTest, TransacaoDesfeitaNaoDeixaNada)
{
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    SQL_IniciaTransacao();
    posta(1, QStringLiteral("CO"), Currency(10), QStringLiteral("03.FUNDOS"));
    posta(1, QStringLiteral("VE"), Currency(-1));
    SQL_CancelaTransacao();
    for (const char *t : {"razaloja", "estqt", "estlocqt", "razalocdep"}) EXPECT_EQ(linhas(QLatin1String(t)), 0) << t;
    EXPECT_TRUE(Valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = 1")).isNull());
}

// With the cost kept per branch, each ledger line carries the branch's cost,
// on the first posting of the product and on those that follow it.
TEST_F(PostagemTest, CustoPorFilialVaiParaCadaLinhaDoRazao)
{
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, custo) VALUES (1, 1, 3)"));
    TransacaoSql t;
    const qint64 k1 = posta(1, QStringLiteral("CO"), Currency(10));
    const qint64 k2 = posta(1, QStringLiteral("VE"), Currency(-3));
    const qint64 k3 = posta(1, QStringLiteral("VE"), Currency(-2));
    t.Confirma();
    for (qint64 k : {k1, k2, k3}) EXPECT_EQ(Moeda(QStringLiteral("SELECT custo FROM razaloja WHERE chavepri = %1").arg(k)), Currency(3)) << k;
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(k3)), Currency(5));
}

// The last-sale date of the product and of its branch row follow every
// sale of a transaction, also after part of it was undone and in the next
// transaction, whatever another workstation wrote in between.
TEST_F(PostagemTest, DataDaUltimaVendaSegueCadaPostagemDaTransacao)
{
    Exec(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil) VALUES (1, 1)"));
    const auto venda = [](const QDate &d) {
        est_AtuEstoque(1, QStringLiteral("VE"), QStringLiteral("1"), QDateTime(d, QTime(9, 0)), Currency(-1), 0, 0, 0,
                       Currency(5), Currency(0), QStringLiteral("L"), 1, QString());
    };
    const auto datas = [this] {
        return std::make_pair(Valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = 1")).toDateTime().date(),
                              Valor(QStringLiteral("SELECT dtultve FROM estoque_aux WHERE codigo = 1 AND codfil = 1"))
                                  .toDateTime()
                                  .date());
    };
    const QDate d1(2026, 3, 5), d2(2026, 3, 6), d3(2026, 3, 9);
    {
        TransacaoSql t;
        venda(d1);
        venda(d1);
        venda(d2);
        venda(d1);   // an earlier day too: the stamp is the movement's day
        EXPECT_EQ(datas(), std::make_pair(d1, d1));
        {
            TransacaoSql ponto(TransacaoSql::Aninhamento::PontoDeSalvamento);
            venda(d3);
            EXPECT_EQ(datas(), std::make_pair(d3, d3));
        }
        EXPECT_EQ(datas(), std::make_pair(d1, d1));
        venda(d3);
        EXPECT_EQ(datas(), std::make_pair(d3, d3));
        t.Confirma();
    }
    Exec(QStringLiteral("UPDATE estoque SET dtultve = NULL"));
    Exec(QStringLiteral("UPDATE estoque_aux SET dtultve = NULL"));
    {
        TransacaoSql t;
        venda(d3);
        t.Confirma();
    }
    EXPECT_EQ(datas(), std::make_pair(d3, d3));
    EXPECT_EQ(linhas(QStringLiteral("razaloja")), 6);
    EXPECT_EQ(qtl(), Currency(-6));
}

// Two workstations posting the same product at the same time lose nothing.
TEST_F(PostagemTest, DuasEstacoesPostamSemPerderQuantidade)
{
    tConfig::Carrega();
    const int n = 500;
    EXPECT_EQ(DuasEstacoes(n,
                           [](TDados &d, Currency q) {
                               try {
                                   d.IniciaTransacao();
                                   est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("1"), kData, q, 0, 0, 0, Currency(0),
                                                  Currency(0), QStringLiteral("L"), 1, QString());
                                   d.ConfirmaTransacao();
                               } catch (...) {
                                   d.CancelaTransacao();
                                   throw;
                               }
                           }),
              0);
    EXPECT_EQ(qtl(), Currency(3 * n));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE codprod = 1")), 1);
    // the highest balance is the sum and no two lines show the same balance
    EXPECT_EQ(Moeda(QStringLiteral("SELECT MAX(saldo) FROM razaloja")), Currency(3 * n));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(DISTINCT saldo) FROM razaloja")), 2 * n);
}

// A product's first sale or receipt (no balance row yet) stamps the day on
// the product and on its branch row where one exists, whatever either held,
// and makes no branch row; a receipt leaves the last-sale date alone.
TEST_F(PostagemTest, PrimeiraPostagemCarimbaProdutoELinhaDaFilial)
{
    const QDateTime dia(kData.date(), QTime(0, 0));
    for (int c = 2; c <= 6; ++c) Produto(c, QStringLiteral("P%1").arg(c));
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultve = :d WHERE codigo IN (5, 6)"), {{QStringLiteral("d"), dia}});
    SQL_Executa(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, dtultve) VALUES (2, 1, :d), (3, 1, NULL), (5, 1, :d2), "
                               "(6, 1, NULL)"),
                {{QStringLiteral("d"), dia.addDays(-2)}, {QStringLiteral("d2"), dia}});
    for (int c = 2; c <= 5; ++c) posta(c, QStringLiteral("VE"), Currency(-1));
    posta(6, QStringLiteral("CO"), Currency(4));
    const auto data = [this](const char *sql) { return Valor(QString::fromLatin1(sql)).toDateTime(); };
    for (int c = 2; c <= 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = %1").arg(c)).toDateTime(), dia);
        EXPECT_EQ(qtl(c), Currency(-1));
    }
    EXPECT_EQ(data("SELECT dtultve FROM estoque_aux WHERE codigo = 2"), dia);
    EXPECT_EQ(data("SELECT dtultve FROM estoque_aux WHERE codigo = 3"), dia);
    EXPECT_EQ(data("SELECT dtultve FROM estoque_aux WHERE codigo = 5"), dia);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque_aux WHERE codigo = 4")), 0);
    EXPECT_EQ(data("SELECT dtultco FROM estoque WHERE codigo = 6"), dia);
    EXPECT_EQ(data("SELECT dtultco FROM estoque_aux WHERE codigo = 6"), dia);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT dtultve FROM estoque_aux WHERE codigo = 6")).isNull());
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE codigo = 6")), Currency(4));
}

// Two workstations posting the same new products at the same moment (each
// product's first posting on both at once, a sale that stamps its dates
// and a movement that does not; one station names its sales first, as a
// document does): one balance row each, nothing lost, no failure, and each
// line carries a balance of its own.
TEST_F(PostagemTest, DuasEstacoesAbremOSaldoDoMesmoProdutoNovo)
{
    tConfig::Carrega();
    const int n = 60;
    for (int i = 0; i < n; ++i) Produto(101 + i, QStringLiteral("NOVO %1").arg(i), QStringLiteral("00"), QStringLiteral("UN"), Currency(3));
    // each station starts its i-th posting once the other has reached its own
    // (or after a while, so that a station that cannot connect stops nothing)
    std::array<std::atomic<int>, 2> chegou{};
    EXPECT_EQ(DuasEstacoes(n,
                           [&](TDados &d, Currency q) {
                               const int k = q == Currency(1) ? 0 : 1;
                               const int i = chegou[k]++;
                               const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                               while (chegou[1 - k].load() <= i && std::chrono::steady_clock::now() < limite)
                                   std::this_thread::yield();
                               try {
                                   d.IniciaTransacao();
                                   if (k == 0 && i % 2) est_AnunciaPostagens({101 + i}, QStringLiteral("VE"), kData);
                                   est_AtuEstoque(101 + i, i % 2 ? QStringLiteral("VE") : QStringLiteral("MI"), QStringLiteral("1"),
                                                  kData, q, 0, 0, 0, Currency(0), Currency(0), QStringLiteral("L"), 1, QString());
                                   d.ConfirmaTransacao();
                               } catch (...) {
                                   d.CancelaTransacao();
                                   throw;
                               }
                           }),
              0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE codprod > 100")), n);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE codprod > 100 AND qtl = 3 AND assinatura IS NOT NULL")), n);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM (SELECT codigo FROM razaloja WHERE codigo > 100 GROUP BY codigo "
                                 "HAVING COUNT(*) = 2 AND MAX(saldo) = 3 AND COUNT(DISTINCT saldo) = 2 AND MIN(custo) = 3) x")),
              n);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE codigo > 100 AND dtultve IS NOT NULL")), n / 2);
}

// A document that names its products before posting them leaves exactly
// what the same postings leave unannounced: ledger lines, balances, the
// last-sale and last-purchase dates of the products and of their branch
// rows, the same refusal at the same line. Products with balance rows and
// without, stamped that day, another day or never, with a branch row or
// not, one holding no stock, one posted twice, one posted on another day,
// one not announced and one announced but not posted.
TEST_F(PostagemTest, DocumentoAnunciadoGravaOMesmoQueAvulso)
{
    const QDateTime dia(kData.date(), QTime(0, 0));
    for (int c = 2; c <= 8; ++c) Produto(c, QStringLiteral("P%1").arg(c), c == 4 ? QStringLiteral("07") : QStringLiteral("00"),
                                         QStringLiteral("UN"), Currency(c), Currency(2 * c));
    for (int c : {1, 2, 3, 4, 5, 7}) Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (%1, 1, 10, 2)").arg(c));
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultve = :d, dtultco = :d2 WHERE codigo IN (2, 5)"),
                {{QStringLiteral("d"), dia}, {QStringLiteral("d2"), dia}});
    SQL_Executa(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, dtultve) VALUES (2, 1, :d), (3, 1, :d2), (6, 1, NULL)"),
                {{QStringLiteral("d"), dia}, {QStringLiteral("d2"), dia.addDays(-3)}});

    struct Linha {
        int produto;
        const char *movto;
        int quant;
        int dias;   // after kData
    };
    const Linha linhas[] = {{1, "VE", -1, 0}, {2, "VE", -2, 0}, {3, "VE", -1, 0}, {4, "VE", -1, 0}, {5, "VE", -3, 0},
                            {6, "VE", -1, 0}, {1, "VE", -1, 0}, {2, "VE", -1, 1}, {3, "CO", 5, 0}, {7, "VE", -2, 0},
                            {8, "CO", 4, 0}, {999, "VE", -1, 0}};
    const auto tabelas = [] {
        QStringList r;
        for (const char *sql : {"SELECT codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, custo, codfil, "
                                "info, tipo, lote FROM razaloja ORDER BY chavepri",
                                "SELECT codprod, codfil, lote, qtl, qtd, ativo, assinatura FROM estqt ORDER BY codprod, codfil",
                                "SELECT codigo, dtultve, dtultco FROM estoque ORDER BY codigo",
                                "SELECT codigo, codfil, dtultve, dtultco FROM estoque_aux ORDER BY codigo, codfil"}) {
            TQuery q;
            q.SetSQL(QString::fromLatin1(sql));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList campos;
                for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString();
                r << campos.join(u'|');
            }
        }
        return r;
    };
    // each run from the same start, undone at the end
    const auto executa = [&](bool anuncia) {
        std::pair<QStringList, QString> r;
        SQL_IniciaTransacao();
        if (anuncia) {
            est_AnunciaPostagens({1, 2, 3, 4, 5, 6, 9, 999}, QStringLiteral("VE"), kData);
            est_AnunciaPostagens({3}, QStringLiteral("CO"), kData);
        }
        for (const Linha &l : linhas) {
            try {
                est_AtuEstoque(l.produto, QString::fromLatin1(l.movto), QStringLiteral("300"), kData.addDays(l.dias),
                               Currency(l.quant), 0, 0, 0, Currency(7), Currency(0), QStringLiteral("L"), 1,
                               QStringLiteral("VENDA"));
            } catch (const ESqlErro &e) {
                r.second = QStringLiteral("%1: %2").arg(l.produto).arg(e.what());
            }
        }
        r.first = tabelas();
        SQL_CancelaTransacao();
        return r;
    };
    const auto avulso = executa(false);
    const auto anunciado = executa(true);
    EXPECT_EQ(anunciado.first.join(u'\n').toStdString(), avulso.first.join(u'\n').toStdString());
    EXPECT_EQ(anunciado.second.toStdString(), avulso.second.toStdString());
    EXPECT_TRUE(avulso.second.startsWith(QStringLiteral("999: Produto não cadastrado"))) << avulso.second.toStdString();
    EXPECT_EQ(avulso.first.filter(QStringLiteral("|300|")).size(), 11);
}

// A sale of products named first stamps the branch row of each product that
// has one and was not stamped that day, and writes to no branch row that is
// not there: the announcement's "has a branch row" read is what decides it,
// since an update of a missing row would leave every stored row the same.
TEST_F(PostagemTest, AnunciadoCarimbaSoALinhaDaFilialQueExiste)
{
    if (!Dados().dialeto().sqlite()) GTEST_SKIP() << "the announcement reads nothing ahead on PostgreSQL";
    const QDateTime dia(kData.date(), QTime(0, 0));
    for (int c : {2, 3, 4}) Produto(c, QStringLiteral("P%1").arg(c));
    // balance rows there: a first posting in the branch reads the product
    // again as it creates its row, announced or not
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 5, 0), (2, 1, 5, 0), (3, 1, 5, 0), (4, 1, 5, 0)"));
    // 1 and 2 stamped today; 1 without a branch row, 2 with one of another
    // day; 3 with a branch row never stamped; 4 without either
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultve = :d WHERE codigo IN (1, 2)"), {{QStringLiteral("d"), dia}});
    SQL_Executa(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, dtultve) VALUES (2, 1, :d), (3, 1, NULL)"),
                {{QStringLiteral("d"), dia.addDays(-2)}});

    // the branch-row updates the postings send, by product
    struct Rastro { std::set<int> produtos; } rastro;
    sqlite3 *db = *static_cast<sqlite3 *const *>(Dados().dbConnect().driver()->handle().constData());
    const auto anota = [](unsigned, void *ctx, void *p, void *) -> int {
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
        const QString texto = QString::fromUtf8(sql ? sql : "");
        sqlite3_free(sql);
        static const QRegularExpression re(QStringLiteral("^UPDATE estoque_aux .*WHERE codigo = (\\d+)"));
        const auto m = re.match(texto);
        if (m.hasMatch()) static_cast<Rastro *>(ctx)->produtos.insert(m.captured(1).toInt());
        return 0;
    };
    TransacaoSql t;
    est_AnunciaPostagens({1, 2, 3, 4}, QStringLiteral("VE"), kData);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, anota, &rastro);
    for (int c : {1, 2, 3, 4}) posta(c, QStringLiteral("VE"), Currency(-1));
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    t.Confirma();
    EXPECT_EQ(rastro.produtos, (std::set<int>{2, 3}));
    for (int c : {2, 3})
        EXPECT_EQ(Valor(QStringLiteral("SELECT dtultve FROM estoque_aux WHERE codigo = %1 AND codfil = 1").arg(c)).toDateTime(), dia) << c;
    for (int c : {1, 2, 3, 4})
        EXPECT_EQ(Valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = %1").arg(c)).toDateTime(), dia) << c;
}

/*
 * Gives the stock cases their SQL helpers to insert a product, run a statement and read one value
 * back, and a runner that repeats a step on two threads at once.
 */
#include "EstoqueTest.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QThread>
#include <atomic>

void EstoqueTest::Produto(int codigo, const QString &nome, const QString &tipo, const QString &un, Currency custo,
                          Currency venda)
{
    SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) "
                               "VALUES (:c, :n, :t, :u, :custo, :venda, 'A')"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("t"), tipo},
                 {QStringLiteral("u"), un}, {QStringLiteral("custo"), QVariant::fromValue(custo)},
                 {QStringLiteral("venda"), QVariant::fromValue(venda)}});
}

void EstoqueTest::Exec(const QString &sql) { SQL_Executa(sql); }

QVariant EstoqueTest::Valor(const QString &sql)
{
    TQuery q;
    q.SetSQL(sql);
    q.Open();
    // No row gives an invalid QVariant, which Int turns into 0, the same as a stored zero.
    return q.RecordCount() > 0 ? q.Fields(0).Value() : QVariant();
}

int EstoqueTest::DuasEstacoes(int n, const std::function<void(TDados &, Currency)> &passo)
{
    std::atomic<int> falhas{0};
    auto estacao = [&](Currency q) {
        TDados d(config());
        if (!d.Conecta()) { ++falhas; return; }
        SetDadosDaThread(&d);
        for (int i = 0; i < n; ++i) {
            try {
                passo(d, q);
            } catch (...) {
                // Caught per step, so the loop goes on: with n = 10 both stations together can
                // count up to 20.
                ++falhas;
            }
        }
        // Cleared before d, a local of this lambda, is destroyed.
        SetDadosDaThread(nullptr);
    };
    QThread *a = QThread::create(estacao, Currency(1));
    QThread *b = QThread::create(estacao, Currency(2));
    a->start();
    b->start();
    // Both threads use falhas, n and passo by reference, so they must end before this function
    // returns.
    a->wait();
    b->wait();
    delete a;
    delete b;
    return falhas.load();
}

#include "EstoqueTest.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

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
    return q.RecordCount() > 0 ? q.Fields(0).Value() : QVariant();
}

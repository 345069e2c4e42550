// A document's ledger rows are found by the ledger's process index whether
// the document's code is stored as written or padded to the column's width,
// and never by a code that merely starts or ends like it; a code read back
// from text finds an integer key through that key's own index.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

#include <optional>

class DocumentoRazaoTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(1);
        // movement 30 of order 1 and movement 3 of order 2; the ledger holds
        // 30 as written and padded, and the codes 300 and 3
        Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, npedido, codfil, coduser, dtstatus) VALUES "
                            "(30, 1, 'F', 1, 1, 1, '2026-05-09 10:00:00'), (3, 1, 'F', 2, 1, 1, '2026-05-09 10:00:00')"));
        const struct { const char *processo; int quant; } linhas[] = {{"30", 1}, {"30          ", 2}, {"300", 4}, {"3", 8}};
        for (const auto &l : linhas)
            SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, tipo, codfil) "
                                       "VALUES (1, '2026-05-09 10:00:00', 'MI', :p, :q, 'L', 1)"),
                        {{QStringLiteral("p"), QString::fromLatin1(l.processo)}, {QStringLiteral("q"), l.quant}});
    }
    QString juncao() const
    {
        return QStringLiteral("FROM razaloja r INNER JOIN movintc m ON ") +
               SQL_ProcessoRazao(Dialeto::comoTexto(QStringLiteral("m.codigo"))) +
               QStringLiteral(" WHERE r.movto = 'MI' AND m.npedido = :p");
    }
    static QVariant valor(const QString &sql, const ParametrosSql &p)
    {
        TQuery q;
        SQL_Consulta(sql, p, &q);
        return q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
    }
    QString plano(const QString &sql, const ParametrosSql &p)
    {
        const bool pg = Dados().dialeto().postgres();
        TQuery q;
        if (pg) {
            // PostgreSQL prepares no EXPLAIN: the test's own values go in as
            // literals; on a handful of rows it would read the table whole
            // anyway, so sequential reads are made the last resort
            QString literal = sql;
            for (const ParametroSql &v : p)
                literal.replace(QLatin1Char(':') + v.first, v.second.typeId() == QMetaType::QString
                                                                ? QLatin1Char('\'') + v.second.toString() + QLatin1Char('\'')
                                                                : v.second.toString());
            SQL_Executa(QStringLiteral("SET enable_seqscan = off"));
            SQL_Consulta(QStringLiteral("EXPLAIN ") + literal, &q);
        } else {
            SQL_Consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p, &q);
        }
        QString r;
        for (q.First(); !q.Eof(); q.Next()) r += q.Fields(q.FieldCount() - 1).AsString() + u'\n';
        if (pg) SQL_Executa(QStringLiteral("RESET enable_seqscan"));
        return r.toUpper();
    }
};

TEST_F(DocumentoRazaoTest, LinhasDoDocumentoPeloIndiceComOuSemPreenchimento)
{
    const QString soma = QStringLiteral("SELECT SUM(r.quant) ") + juncao();
    EXPECT_EQ(Currency::fromVariant(valor(soma, {{QStringLiteral("p"), 1}})), Currency(3));
    EXPECT_EQ(Currency::fromVariant(valor(soma, {{QStringLiteral("p"), 2}})), Currency(8));
    const QString porTexto = QStringLiteral("SELECT SUM(r.quant) FROM razaloja r WHERE ") +
                             SQL_ProcessoRazao(QStringLiteral(":t")) +
                             QStringLiteral(" AND r.movto = 'MI'");
    EXPECT_EQ(Currency::fromVariant(valor(porTexto, {{QStringLiteral("t"), QStringLiteral("30")}})), Currency(3));
    EXPECT_EQ(Currency::fromVariant(valor(porTexto, {{QStringLiteral("t"), QStringLiteral("300")}})), Currency(4));

    const QString j = plano(QStringLiteral("SELECT r.quant ") + juncao(), {{QStringLiteral("p"), 1}});
    EXPECT_TRUE(j.contains(QLatin1String("IX_RAZALOJA_PROCESSO"))) << j.toStdString();
    const QString t = plano(porTexto, {{QStringLiteral("t"), QStringLiteral("30")}});
    EXPECT_TRUE(t.contains(QLatin1String("IX_RAZALOJA_PROCESSO"))) << t.toStdString();
}

TEST_F(DocumentoRazaoTest, CodigoLidoDoTextoSoQuandoEscritoComoOInteiro)
{
    const QString sql = QStringLiteral("SELECT ") + Dados().dialeto().inteiroDoTexto(QStringLiteral("CAST(:t AS VARCHAR)"));
    const struct { const char *texto; std::optional<qint64> valor; } casos[] = {
        {"0", 0},      {"12", 12},     {"123456789012345678", 123456789012345678LL},
        {"012", {}},   {"12a", {}},    {"", {}},
        {" 12", {}},   {"-5", {}},     {"1234567890123456789", {}},
    };
    for (const auto &c : casos) {
        const QVariant v = valor(sql, {{QStringLiteral("t"), QString::fromLatin1(c.texto)}});
        if (c.valor) EXPECT_EQ(v.toLongLong(), *c.valor) << c.texto;
        else EXPECT_TRUE(v.isNull()) << c.texto << " -> " << v.toString().toStdString();
    }
    // a cash move's sale found by the sale's key
    const QString venda = QStringLiteral("SELECT v.codigo FROM venda v WHERE v.codigo = ") +
                          Dados().dialeto().inteiroDoTexto(QStringLiteral("TRIM(CAST(:t AS VARCHAR))"));
    const QString p = plano(venda, {{QStringLiteral("t"), QStringLiteral("950 ")}});
    EXPECT_FALSE(p.contains(QLatin1String("SCAN V")) || p.contains(QLatin1String("SEQ SCAN"))) << p.toStdString();
}

/*
 * Reads the razaloja movement history and finds the receipt behind one of its lines. For all
 * branches together, the lines are copied to a work table, one opening balance is worked out, and
 * each row then gets its running balance. The returned statement reads that table, so the table
 * must still exist when the statement runs. The caller keeps `tabela` between calls, which is how
 * the earlier table gets dropped.
 */
#include "stock/posting/HistoricoEstoque.h"

#include "frame/db/Dialeto.h"

QString est_NomeDaFilial(int filial)
{
    TQuery f;
    SQL_Consulta(QStringLiteral("SELECT nome FROM filiais WHERE codigo = :f"), {{QStringLiteral("f"), filial}}, &f);
    return f.Fields(0).AsString().trimmed();
}

QString est_HistoricoTodasFiliais(QString &tabela, const QString &sql, const ParametrosSql &p, const QString &filtro,
                                  const QString &ordem)
{
    TQuery b;
    ParametrosSql pb;
    // The closing query is written without ":g" and ":cr", so binding them there would pass
    // parameters it has no place for.
    for (const ParametroSql &x : p)
        if (x.first != QLatin1String("g") && x.first != QLatin1String("cr")) pb << x;
    SQL_Consulta(QStringLiteral("SELECT COALESCE(SUM(r.saldo), 0) FROM razaloja r WHERE r.chavepri IN ("
                                "SELECT MAX(r.chavepri) FROM razaloja r") +
                     filtro + QStringLiteral(" GROUP BY r.codfil, r.lote)"),
                 pb, &b, 60);
    const Currency fechamento = b.Fields(0).AsCurrency();
    if (!tabela.isEmpty()) SQL_Executa(QStringLiteral("DROP TABLE ") + tabela, false);
    tabela = SQL_NomeTabelaTemp() + QStringLiteral("raza");
    SQL_Executa(Dialeto::criaTemporaria(
        tabela, QStringLiteral("chavepri BIGINT, data TIMESTAMP, movto VARCHAR(3), processo VARCHAR(12), quant NUMERIC(18,4), "
                                    "saldo NUMERIC(18,4), grade VARCHAR(60), cor VARCHAR(60), unitario NUMERIC(18,4), "
                                    "valortot NUMERIC(18,4), lote INT, usuario VARCHAR(80), codfil INT")));
    SQL_Executa(QStringLiteral("INSERT INTO ") + tabela + QLatin1Char(' ') + sql, p, true, 60);
    TQuery linhas;
    SQL_Consulta(QStringLiteral("SELECT chavepri, quant FROM ") + tabela + QStringLiteral(" ORDER BY chavepri"), &linhas, 60);
    Currency soma;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) soma += linhas.FieldByName(QStringLiteral("QUANT")).AsCurrency();
    // The opening balance, walking back from the close: closing 10 with quantities 5 and -2 gives
    // 10 - 3 = 7, and the rows then show 12 and 10, the last one meeting the close.
    Currency saldo = fechamento - soma;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        saldo += linhas.FieldByName(QStringLiteral("QUANT")).AsCurrency();
        SQL_Executa(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET saldo = :s WHERE chavepri = :k"),
                    {{QStringLiteral("s"), QVariant::fromValue(saldo)},
                     {QStringLiteral("k"), linhas.FieldByName(QStringLiteral("CHAVEPRI")).Value()}});
    }
    // The left joins keep lines whose lot or branch has no register row.
    return QStringLiteral("SELECT r.*, lt.nome AS desclote, f.nome AS descfil FROM ") + tabela +
          QStringLiteral(" r LEFT JOIN estlote lt ON lt.codigo = r.lote LEFT JOIN filiais f ON f.codigo = r.codfil") + ordem;
}

bool est_CompraDoLancamento(const QString &refcia, const QDateTime &data, int *compra)
{
    TQuery c;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM compra WHERE refcia = :r AND dtstatus = :d AND posicao = 'F'"),
                 {{QStringLiteral("r"), refcia}, {QStringLiteral("d"), data}}, &c);
    // `compra` may be null when only the existence matters; it is left untouched when nothing is
    // found.
    if (c.IsEmpty()) return false;
    if (compra) *compra = c.Fields(0).AsInteger();
    return true;
}

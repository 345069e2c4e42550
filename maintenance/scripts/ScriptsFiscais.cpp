/*
 * Rewrites fiscal columns and rows directly in SQL. The code conversion checks the branch's tax
 * regime first and then runs the mapping's updates inside one transaction. The Z reduction fill is
 * a loop of separate updates that can be repeated, since they touch nulls alone. The coupon
 * cleanup lists the duplicate groups, then reads and replaces each one in a transaction of its
 * own, so an interrupted run keeps the groups already confirmed.
 */
#include "maintenance/scripts/ScriptsFiscais.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "frame/db/Ambiente.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

namespace {

using scripts_param::par;

} // namespace

// None of the new codes appears among the old ones, so a row changed by one pass is not picked up
// by a later one: "020" becomes "102", which no old list contains. A new entry has to keep that
// property.
QList<CsosnDoCst> MapaCstCsosn()
{
    return {{QStringLiteral("102"), {QStringLiteral("000"), QStringLiteral("020")}},
            {QStringLiteral("300"), {QStringLiteral("040"), QStringLiteral("050"), QStringLiteral("051")}},
            {QStringLiteral("400"), {QStringLiteral("041")}},
            {QStringLiteral("500"), {QStringLiteral("060")}},
            {QStringLiteral("900"), {QStringLiteral("090")}}};
}

void ExigeSimplesNacional()
{
    if (!tAmbiente::Instancia().GetFilial().IsSimplesNacional())
        Aviso(QStringLiteral("Função disponível somente para empresas optante pelo SIMPLES."));
}

int ConverteCstParaCsosn()
{
    // The refusal aborts the call, so it comes before the transaction is opened.
    ExigeSimplesNacional();
    TransacaoSql t;
    int n = 0;
    // the product's own situation code lives in its extra-fields row
    for (const CsosnDoCst &m : MapaCstCsosn()) {
        ParametrosSql p{par("novo", m.csosn)};
        QStringList marcas;
        // One marker per old code: for "300" the list is ":c0, :c1, :c2", bound to "040", "050"
        // and "051".
        for (int i = 0; i < m.csts.size(); ++i) {
            marcas << QStringLiteral(":c%1").arg(i);
            p << ParametroSql{QStringLiteral("c%1").arg(i), m.csts[i]};
        }
        n += SQL_Executa(QStringLiteral("UPDATE estout SET cst = :novo WHERE cst IN (") + marcas.join(QStringLiteral(", ")) + u')', p);
    }
    t.Confirma();
    return n;
}

void PreencheCamposReducaoZ()
{
    // each column takes the empty value of its own type; the version date has
    // none, and takes the server's empty date (1 January 1900)
    const struct
    {
        const char *coluna;
        QVariant valor;
    } campos[] = {
        {"ecfversaosb", QStringLiteral("")},
        {"ecfmfadicional", QStringLiteral("")},
        {"ecfparamdesciss", QStringLiteral("0")},
        {"ecfnusuario", 0},
        {"canc_iss", 0},
        {"desc_icm", 0},
        {"desc_iss", 0},
        {"acres_icm", 0},
        {"acres_iss", 0},
        {"ecfversaosbdt", QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {"ecfcro", 0},
        {"ecfcrz", 0},
    };
    for (const auto &c : campos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        // A column name cannot be a bound parameter, so it is put into the text from the fixed
        // list above.
        SQL_Executa(QStringLiteral("UPDATE fc_regsecf SET %1 = :v WHERE %1 IS NULL").arg(coluna), {par("v", c.valor)});
    }
}

int RemoveCuponsDuplicados(const StatusScript &status)
{
    if (status) status(QStringLiteral("Acessando base de dados..."));
    // The same expression groups the rows and selects them again below, so a null seal, which a
    // plain comparison would never match, is found too.
    const QString selo = QStringLiteral("COALESCE(TRIM(assinatura), '')");
    TQuery g;
    const int total = SQL_Consulta(QStringLiteral("SELECT coo, ecfcod, ") + selo + QStringLiteral(" AS selo FROM fc_ecfops "
                                                                                              "GROUP BY coo, ecfcod, ") +
                                       selo + QStringLiteral(" HAVING COUNT(*) > 1 ORDER BY coo, ecfcod"),
                                   &g);
    int n = 0, i = 0;
    for (g.First(); !g.Eof(); g.Next()) {
        const QString coo = g.Fields(0).AsString(), ecf = g.Fields(1).AsString();
        if (status)
            status(QStringLiteral("Verificando COO ") + coo + u'/' + ecf + QStringLiteral(" - ") + QString::number(++i) + QStringLiteral(" de ") +
                   QString::number(total) + QStringLiteral(" ..."));
        // GROUP BY gathers nulls in one group, but an equality with null matches no row, so such
        // groups are left as they are.
        if (g.Fields(0).IsNull() || g.Fields(1).IsNull()) continue;
        const ParametrosSql p{par("coo", g.Fields(0).AsLargeInt()), par("ecf", g.Fields(1).AsLargeInt()), par("selo", g.Fields(2).AsString())};
        const QString onde = QStringLiteral(" WHERE coo = :coo AND ecfcod = :ecf AND ") + selo + QStringLiteral(" = :selo");
        TransacaoSql t;
        TQuery r;
        // Counted again inside the transaction, as another session may have removed rows since the
        // list was read.
        if (SQL_Consulta(QStringLiteral("SELECT * FROM fc_ecfops") + onde, p, &r) < 2) continue;
        // the first row is written back as it was, every column and the
        // seconds of its time included
        QStringList colunas, marcas;
        ParametrosSql valores;
        for (int c = 0; c < r.FieldCount(); ++c) {
            colunas << r.Fields(c).FieldName();
            marcas << QStringLiteral(":v%1").arg(c);
            valores << ParametroSql{QStringLiteral("v%1").arg(c), r.Fields(c).Value()};
        }
        // The delete takes the whole group, the kept row included, because the condition cannot
        // tell its rows apart; the values to insert were collected before it.
        SQL_Executa(QStringLiteral("DELETE FROM fc_ecfops") + onde, p);
        SQL_Executa(QStringLiteral("INSERT INTO fc_ecfops (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marcas.join(QStringLiteral(", ")) + u')',
                    valores);
        t.Confirma();
        ++n;
    }
    if (status) status(QString());
    return n;
}

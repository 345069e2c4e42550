/*
 * Builds a balance per day by gathering figures from several ledgers into one temporary table and
 * folding them into one row per day. ValidaResumoDiarioGerencial only checks the dates;
 * LeResumoDiarioGerencial does not call it, so the caller runs it first. Each insert fills its own
 * columns and writes 0 in the others, which lets the final GROUP BY add the pieces together.
 * Inserts, the NULL clean-up and the final read share one transaction and one table name, so they
 * must run in that order.
 */
#include "sales/documento/ResumoDiarioGerencial.h"

#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDateTime>

// Returns the first problem found, as text for the user. Validity is tested before the comparisons
// because an invalid QDate sorts before a valid one: a blank final date would otherwise be
// reported as an inverted period.
QString ValidaResumoDiarioGerencial(const QDate &inicio, const QDate &fim, const QDate &hoje)
{
    if (!inicio.isValid()) return QStringLiteral("Favor informar o campo \"Data Inicial\".");
    if (!fim.isValid()) return QStringLiteral("Favor informar o campo \"Data Final\".");
    // Equal dates pass and give a one-day period; a final date equal to hoje passes the next test
    // too.
    if (inicio > fim) return QStringLiteral("Data inicial não pode ser maior que final.");
    if (fim > hoje) return QStringLiteral("Data final não pode ser maior que data atual.");
    return {};
}

void LeResumoDiarioGerencial(const QDate &inicio, const QDate &fim, TQuery &destino)
{
    const Dialeto d = Dados().dialeto();
    // whole days: every column from the first second of the initial date to
    // the last second of the final one
    const ParametrosSql periodo = {{QStringLiteral("ini"), QDateTime(inicio, QTime(0, 0))},
                                   {QStringLiteral("fim"), QDateTime(fim, QTime(23, 59, 59))}};
    MsgStatus(QStringLiteral("Aguarde, inicializando transação..."));
    TransacaoSql t;   // never confirmed: the work table goes with its rollback
    MsgStatus(QStringLiteral("Aguarde, processando solicitação..."));
    const QString tab = SQL_NomeTabelaTemp() + QStringLiteral("_ResDiario");
    SQL_Executa(Dialeto::criaTemporaria(tab, QStringLiteral("data %1 NOT NULL, vvista NUMERIC(11,2), vprazo NUMERIC(11,2), "
                                                            "cvista NUMERIC(11,2), cprazo NUMERIC(11,2), recebto NUMERIC(11,2), "
                                                            "pagto NUMERIC(11,2), grcred NUMERIC(11,2), grdeb NUMERIC(11,2)")
                                                 .arg(Dialeto::tipoDataHora())));
    const QString insere = QStringLiteral("INSERT INTO %1 (data, vvista, vprazo, cvista, cprazo, recebto, pagto, grcred, grdeb) ").arg(tab);
    // Builds the day expression of a column. The same text replaces %1 in both the SELECT and the
    // GROUP BY, so the two cannot drift apart.
    const auto dia = [&d](const char *coluna) { return d.soData(QString::fromLatin1(coluna)); };

    // Condition '1' goes to vvista and '2' to vprazo; a sale with another condition adds to
    // neither.
    MsgStatus(QStringLiteral("Processando vendas..."));
    // a sale's value already carries its discount or surcharge
    SQL_Executa(insere + QStringLiteral("SELECT %1, SUM(CASE WHEN v.condicao = '1' THEN v.valor ELSE 0 END), "
                                        "SUM(CASE WHEN v.condicao = '2' THEN v.valor ELSE 0 END), "
                                        "0, 0, 0, 0, 0, 0 FROM venda v WHERE v.cancelado IS NULL AND v.data BETWEEN :ini AND :fim "
                                        "GROUP BY %1")
                             .arg(dia("v.data")),
                periodo);
    MsgStatus(QStringLiteral("Processando compras..."));
    // Only 'V' counts as cash. The COALESCE sends a NULL pagto to the term column: NULL <> 'V' is
    // not true in SQL, so the purchase would otherwise be missing from both sums.
    SQL_Executa(insere + QStringLiteral("SELECT %1, 0, 0, SUM(CASE WHEN c.pagto = 'V' THEN c.valortot ELSE 0 END), "
                                        "SUM(CASE WHEN COALESCE(c.pagto, '') <> 'V' THEN c.valortot ELSE 0 END), 0, 0, 0, 0 "
                                        "FROM compra c WHERE c.posicao = 'F' AND c.dtentrada BETWEEN :ini AND :fim GROUP BY %1")
                             .arg(dia("c.dtentrada")),
                periodo);
    // receipts and payments settled
    const struct { const char *status, *tabela, *colunas; } quitados[] = {
        {"Processando recebimento...", "recebido", "0, 0, 0, 0, SUM(COALESCE(x.descacres, 0) + x.valor), 0"},
        {"Processando pagamentos...", "pago", "0, 0, 0, 0, 0, SUM(COALESCE(x.descacres, 0) + x.valor)"}};
    for (const auto &q : quitados) {
        MsgStatus(QString::fromUtf8(q.status));
        // Adds the signed adjustment to the value: 100.00 with descacres -5.00 counts as 95.00,
        // and a NULL adjustment counts as 0. The colunas text supplies the first six figures and
        // the two trailing zeros fill grcred and grdeb.
        SQL_Executa(insere + QStringLiteral("SELECT %1, %2, 0, 0 FROM %3 x WHERE x.dtquitado BETWEEN :ini AND :fim GROUP BY %1")
                                 .arg(dia("x.dtquitado"), QLatin1String(q.colunas), QLatin1String(q.tabela)),
                    periodo);
    }
    // the management ledger: the finished lines of each batch, by the batch's day
    MsgStatus(QStringLiteral("Processando lançamentos gerenciais..."));
    SQL_Executa(insere + QStringLiteral("SELECT %1, 0, 0, 0, 0, 0, 0, SUM(CASE WHEN i.movto = 'C' THEN i.valor ELSE 0 END), "
                                        "SUM(CASE WHEN i.movto = 'D' THEN i.valor ELSE 0 END) FROM gr_arqi i "
                                        "JOIN gr_arq a ON a.codigo = i.codigo WHERE i.posicao = 'F' AND a.data BETWEEN :ini AND :fim "
                                        "GROUP BY %1")
                             .arg(dia("a.data")),
                periodo);
    MsgStatus(QStringLiteral("Aguarde, organizando..."));
    // SUM gives NULL when every value it adds is NULL. A NULL left here would turn vvista +
    // vprazo, and the other sums across columns, into NULL for that row.
    for (const char *c : {"vvista", "vprazo", "cvista", "cprazo", "recebto", "pagto", "grcred", "grdeb"})
        SQL_Executa(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(tab, QString::fromLatin1(c)));
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    // LUCRO follows cash movement: term sales and term purchases stay out and count when settled.
    // Cash sales 500, receipts 200, credits 50, cash purchases 300, payments 100 and debits 20
    // give 330. MAX picks the day's single ledger row among the zeros of the other inserts.
    SQL_Consulta(QStringLiteral("SELECT MAX(data) AS DATA, SUM(vvista) AS VVISTA, SUM(vprazo) AS VPRAZO, SUM(vvista + vprazo) AS TOTAL, "
                                "SUM(cvista) AS CVISTA, SUM(cprazo) AS CPRAZO, SUM(cvista + cprazo) AS CTOTAL, SUM(recebto) AS RECEBTO, "
                                "SUM(pagto) AS PAGTO, SUM(vvista) + SUM(recebto) + MAX(grcred) - SUM(cvista) - SUM(pagto) - MAX(grdeb) AS LUCRO, "
                                "MAX(grcred) AS GRCRED, MAX(grdeb) AS GRDEB FROM %1 GROUP BY %2 ORDER BY %2")
                     .arg(tab, d.soData(QStringLiteral("data"))),
                 &destino);
}

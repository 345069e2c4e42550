/*
 * Builds the SQL for card receivables and checks the filters behind it; nothing is executed here.
 * Each builder returns the text and appends its named parameters to the caller's list, which it
 * does not clear, so a reused list would carry old parameters along. The small helpers produce
 * fragments that begin with a space and rely on fixed aliases: i for icartao, r for receber, a for
 * admc. The consult and the two printouts run ConfereFiltroCartao first, so an invalid filter
 * stops them before any text is built.
 */
#include "finance/rotinas/CartoesFinanc.h"

#include "frame/db/Dialeto.h"
#include "frame/db/FiltrosSql.h"
#include "frame/messages/Mensagens.h"

namespace {

// Indexed by tFiltroCartao::posicao; entry 0 is a placeholder, as 0 means no condition.
const char *const kPosicoesReceber[] = {"", "AB", "PG", "CA"};

// Covers whole days, from 00:00:00 on the first to 23:59:59 on the last, so rows with a time on
// the last day are included. The text has no leading AND; the caller puts WHERE or AND before it.
QString periodo(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p)
{
    p.append({QStringLiteral("d1"), QDateTime(f.dt1, QTime(0, 0))});
    p.append({QStringLiteral("d2"), QDateTime(f.dt2, QTime(23, 59, 59))});
    return (f.porVencto ? QStringLiteral(" r.vencto") : QStringLiteral(" r.emissao")) + QStringLiteral(" BETWEEN :d1 AND :d2");
}

// Gives 0 for text that is not a number, which is why ConfereFiltroCartao has to run earlier.
int codigoFiltro(const tFiltroCartao &f) { return f.codigo.trimmed().toInt(); }

// Begins with AND because the callers append it straight after the ON condition of the join with
// receber; it has to go in before the next JOIN is written.
QString filial(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p)
{
    if (!f.filtraFilial) return QString();
    p.append({QStringLiteral("fil"), f.filial});
    return QStringLiteral(" AND r.codfil = :fil");
}

QString posicaoReceber(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p)
{
    // Geral and values outside the table add no condition, which also keeps the index within
    // bounds.
    if (f.posicao <= 0 || f.posicao > 3) return QString();
    p.append({QStringLiteral("pos"), QString::fromLatin1(kPosicoesReceber[f.posicao])});
    return QStringLiteral(" AND r.posicao = :pos");
}

// The modality filters the printouts keep (administrator, modality).
QString filtroModalidade(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p)
{
    // The result extends the ON condition of the join with admc. Filters 3 to 5 give an empty
    // text, so they do not narrow the printouts.
    if (f.filtro == 1) {
        p.append({QStringLiteral("cod"), codigoFiltro(f)});
        return QStringLiteral(" AND a.resp = :cod");
    }
    if (f.filtro == 2) {
        p.append({QStringLiteral("cod"), codigoFiltro(f)});
        return QStringLiteral(" AND a.codigo = :cod");
    }
    return QString();
}

}  // namespace

// Usable just where both i and a are joined. A condition other than '2' or 'P', null included,
// takes a.taxa. For a value of 200 with condition '2' and a taxap of 3.5, the fee is 200 * 3.5 /
// 100 = 7.00.
QString TaxaCartaoSql() { return QStringLiteral("(CASE WHEN i.condicao IN ('2', 'P') THEN a.taxap ELSE a.taxa END)"); }

QString TextoPosicaoCartao(int posicao)
{
    static const char *const t[] = {"Geral", "Aberto", "Quitado", "Cancelado"};
    // An unknown position gives an empty text instead of reading past the table.
    return posicao >= 0 && posicao < 4 ? QString::fromLatin1(t[posicao]) : QString();
}

void ConfereFiltroCartao(const tFiltroCartao &f)
{
    if (!f.dt1.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Data Inicial\"."));
    if (!f.dt2.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Data Final\"."));
    if (f.dt1 > f.dt2) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));
    // Indexed by the filter number. It is read as UTF-8 because "Autorização" has accented
    // letters, unlike the plain ASCII tables elsewhere in this file.
    static const char *const nomes[] = {"", "Administradora", "Modalidade", "Banco", "Operador", "Autorização"};
    if (f.filtro > 0 && f.filtro < 6) {
        bool ok = false;
        // Filters 1 to 5 need a whole number above zero: blank, "abc", "0" and "-3" all get the
        // same message naming the field. With filter 0 the code is not looked at.
        const qint64 v = f.codigo.trimmed().toLongLong(&ok);
        if (f.codigo.trimmed().isEmpty() || !ok || v <= 0)
            MsgAlertaAborta(QStringLiteral("Favor informar o campo \"") + QString::fromUtf8(nomes[f.filtro]) + QStringLiteral("\"."));
    }
}

QString SqlConsultaCartao(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p)
{
    ConfereFiltroCartao(f);
    // Value times rate, summed and divided by the summed value, gives the weighted rate.
    // Instalments of 100 at 2 and 300 at 4 give 1400 / 400 = 3.50, and a fee of 1400 / 100 =
    // 14.00.
    const QString vr = QStringLiteral("i.valor * ") + TaxaCartaoSql();
    const QString taxa = Dialeto::divide(QStringLiteral("SUM(") + vr + QStringLiteral(")"), QStringLiteral("100"));
    // The join repeats the receivable for each of its instalment rows, so MAX picks its open value
    // once where SUM would multiply it.
    QString sql = QStringLiteral(
                      "SELECT i.codreceber AS CODRECEBER, MAX(c.nome) AS Administradora, MAX(a.nome) AS Modalidade, "
                      "MAX(r.emissao) AS EMISSAO, MAX(r.parcela) AS PARCELA, MAX(r.vencto) AS VENCTO, MAX(r.valorab) AS VALOR, "
                      "ROUND(%1, 2) AS TAXA, ROUND(%2, 2) AS VALORTAXA, ROUND(MAX(r.valorab) - %2, 2) AS Liquido, "
                      "COUNT(*) AS Transacoes FROM icartao i JOIN receber r ON r.codigo = i.codreceber")
                      .arg(Dialeto::divide(QStringLiteral("SUM(") + vr + QStringLiteral(")"), QStringLiteral("SUM(i.valor)")), taxa);
    QString where;
    sql += filial(f, p);
    sql += QStringLiteral(" JOIN cliente c ON c.codigo = r.resp JOIN admc a ON a.codigo = i.admc");
    // These conditions belong to the ON of the admc join just added, so they must come before
    // WHERE is written.
    if (f.filtro == 1) sql += QStringLiteral(" AND a.resp = :cod");
    if (f.filtro == 2) sql += QStringLiteral(" AND a.codigo = :cod");
    if (f.filtro == 3) sql += QStringLiteral(" AND a.banco = :cod");
    if (f.filtro >= 1 && f.filtro <= 3) p.append({QStringLiteral("cod"), codigoFiltro(f)});
    sql += QStringLiteral(" WHERE") + periodo(f, p) + posicaoReceber(f, p) + QStringLiteral(" AND i.posicao IN ('A', 'F')");
    // Operator and authorisation are columns of icartao and are added after WHERE. The
    // authorisation is read as 64 bits, so numbers above 2147483647 keep their value.
    if (f.filtro == 4) CondicaoIgual(sql, p, u"i.coduser", u"op", codigoFiltro(f));
    if (f.filtro == 5) CondicaoIgual(sql, p, u"i.autorizacao", u"aut", f.codigo.trimmed().toLongLong());
    return sql + QStringLiteral(" GROUP BY i.codreceber, i.admc ORDER BY MAX(r.vencto), MAX(a.nome)");
}

QString SqlLoteCartao(int codReceber, int operador, QList<QPair<QString, QVariant>> &p)
{
    const QString vr = QStringLiteral("i.valor * ") + TaxaCartaoSql();
    // The user is joined with LEFT JOIN, so a transaction whose user no longer exists is still
    // listed: code 12 without a name shows as "12.".
    QString sql = QStringLiteral("SELECT i.admc, i.lote, i.autorizacao, i.valor, %1 AS Taxa, ROUND(%2, 2) AS valorTaxa, "
                                 "ROUND(i.valor - %2, 2) AS Liquido, i.posicao, "
                                 "CAST(i.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS \"Usuário\" FROM icartao i "
                                 "LEFT JOIN usuario u ON u.codigo = i.coduser JOIN admc a ON a.codigo = i.admc WHERE i.codreceber = :c")
                      .arg(TaxaCartaoSql(), Dialeto::divide(vr, QStringLiteral("100")));
    p.append({QStringLiteral("c"), codReceber});
    // An operator of 0 or less lists the transactions of every operator.
    if (operador > 0) CondicaoIgual(sql, p, u"i.coduser", u"op", operador);
    return sql + QStringLiteral(" ORDER BY i.lote, i.autorizacao");
}

QString SqlParcelamentoCartao(const QString &lote, qint64 autorizacao, int admc, QList<QPair<QString, QVariant>> &p)
{
    p.append({QStringLiteral("l"), lote.trimmed()});
    p.append({QStringLiteral("a"), autorizacao});
    p.append({QStringLiteral("m"), admc});
    // Lot, authorisation and modality identify the transaction together; its instalments may lie
    // in different receivables, so each one's position and due date come from its own.
    return QStringLiteral("SELECT r.posicao, r.parcela, r.vencto, i.valor FROM icartao i JOIN receber r ON r.codigo = i.codreceber "
                          "WHERE i.lote = :l AND i.autorizacao = :a AND i.admc = :m ORDER BY r.parcela");
}

QString SqlCartaoSintetico(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p)
{
    ConfereFiltroCartao(f);
    const QString vr = QStringLiteral("i.valor * ") + TaxaCartaoSql();
    // Rounding each instalment before the sum matters to the cent: three of 33.33 at 2% give 0.67
    // each, so 2.01, while rounding the sum would give 2.00. The net is rounded per row too: 3 *
    // 32.66 = 97.98, and 97.98 + 2.01 is again 99.99.
    const QString fee = QStringLiteral("ROUND(") + Dialeto::divide(vr, QStringLiteral("100")) + QStringLiteral(", 2)");
    QString sql = QStringLiteral("SELECT i.lote AS Lote, i.autorizacao AS Autorizacao, MAX(r.emissao) AS Emissao, MAX(c.nome) AS ADM, "
                                 "MAX(a.nome) AS Modalidade, COUNT(*) AS Parcela, SUM(i.valor) AS Valor, SUM(%1) AS vTaxa, "
                                 "SUM(ROUND(i.valor - %2, 2)) AS vFinal FROM icartao i JOIN receber r ON r.codigo = i.codreceber")
                      .arg(fee, Dialeto::divide(vr, QStringLiteral("100")));
    sql += filial(f, p);
    sql += QStringLiteral(" LEFT JOIN cliente c ON c.codigo = r.resp JOIN admc a ON a.codigo = i.admc") + filtroModalidade(f, p);
    sql += QStringLiteral(" WHERE") + periodo(f, p) + posicaoReceber(f, p);
    // Cancelled receivables are matched with cancelled instalments, any other choice with those in
    // 'F'. The consult differs: it takes 'A' and 'F' whatever the position.
    sql += f.posicao == 3 ? QStringLiteral(" AND i.posicao = 'C'") : QStringLiteral(" AND i.posicao = 'F'");
    return sql + QStringLiteral(" GROUP BY i.lote, i.autorizacao ORDER BY MAX(c.nome), MAX(a.nome), MAX(r.emissao), i.autorizacao");
}

QString SqlCartaoAnalitico(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p)
{
    ConfereFiltroCartao(f);
    const QString vr = QStringLiteral("i.valor * ") + TaxaCartaoSql();
    // No grouping here, so fee and net are rounded on each instalment row, as in the synthetic
    // listing before its sums.
    QString sql = QStringLiteral(
                      "SELECT CAST(c.codigo AS VARCHAR(6)) || '.' || COALESCE(c.nome, '') AS Administradora, "
                      "CAST(a.codigo AS VARCHAR(6)) || '.' || COALESCE(a.nome, '') AS Modalidade, %1 AS taxa, i.valor, r.parcela, "
                      "ROUND(%2, 2) AS VALORTAXA, ROUND(i.valor - %2, 2) AS repasse, r.emissao, r.vencto, i.lote, i.autorizacao, "
                      "CAST(i.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS Operador "
                      "FROM icartao i JOIN receber r ON r.codigo = i.codreceber")
                      .arg(TaxaCartaoSql(), Dialeto::divide(vr, QStringLiteral("100")));
    sql += filial(f, p);
    sql += QStringLiteral(" JOIN cliente c ON c.codigo = r.resp LEFT JOIN usuario u ON u.codigo = i.coduser "
                          "JOIN admc a ON a.codigo = i.admc") +
           filtroModalidade(f, p);
    // Just receivables whose document begins with "CT" are listed, a condition the other queries
    // here do not have.
    sql += QStringLiteral(" WHERE r.docto LIKE 'CT%' AND") + periodo(f, p) + posicaoReceber(f, p);
    sql += f.posicao == 3 ? QStringLiteral(" AND i.posicao = 'C'") : QStringLiteral(" AND i.posicao = 'F'");
    return sql + QStringLiteral(" ORDER BY c.nome, a.nome, r.vencto, i.lote, i.autorizacao, r.parcela");
}

void ConfereDescricaoAdmc(const QString &descricao, int ecfTefOperadora)
{
    // A description made of blanks counts as empty. With ecfTefOperadora 1 even an empty one
    // passes.
    if (ecfTefOperadora != 1 && descricao.trimmed().isEmpty()) MsgAlertaAborta(QStringLiteral("Preencha o campo descrição"));
}

/*
 * Reads the notes of a period in sequence order, records each jump in their numbering and stores
 * the jumps in a temporary table for the report. QuebrasSequenciaNotas yields the list,
 * GravaQuebrasSequencia stores it and returns the table name, and SqlRelatorioQuebraSequencia
 * builds the query over that name. The walk compares a row just with the one before it, so it
 * depends on the sort order of the query.
 */
#include "fiscal/sped/QuebraSequencia.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/TemporariaNumerada.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

void ValidaPeriodoQuebraSequencia(const QDate &inicio, const QDate &fim)
{
    if (inicio > QDate::currentDate()) Aviso(QStringLiteral("Data inicial não pode ser maior que data atual."));
    if (inicio > fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

QList<tQuebraSequencia> QuebrasSequenciaNotas(const QDate &inicio, const QDate &fim)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codfil, especie, serie, numero FROM fc_regs WHERE dtemissao BETWEEN :d1 AND :d2 "
                                "AND especie IN ('55', '65') ORDER BY especie, serie, codfil, numero"),
                 {{QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))}}, &q);
    QList<tQuebraSequencia> r;
    // The query returns models 55 and 65, so the empty model held here differs from the first
    // row's and that row opens a sequence.
    int filial = -1;
    QString modelo, serie;
    qlonglong anterior = 0;
    for (; !q.Eof(); q.Next()) {
        const int f = q.FieldByName(QStringLiteral("codfil")).AsInteger();
        const QString m = q.FieldByName(QStringLiteral("especie")).AsString().trimmed();
        const QString s = q.FieldByName(QStringLiteral("serie")).AsString().trimmed();
        const qlonglong n = q.FieldByName(QStringLiteral("numero")).AsLargeInt();
        // The first number read of a branch, model and series is the starting point; numbers below
        // it are not reported.
        if (f != filial || m != modelo || s != serie) {
            filial = f;
            modelo = m;
            serie = s;
            anterior = n;
            continue;
        }
        // After 10, a 12 records "11" and then a 15 records "13/14"; a second 10 or an 11 records
        // nothing.
        if (n > anterior + 1) {
            const QString falta = n == anterior + 2 ? QString::number(anterior + 1)
                                                    : QString::number(anterior + 1) + u'/' + QString::number(n - 1);
            r.append({f, m, s, falta});
        }
        anterior = n;
    }
    return r;
}

QString GravaQuebrasSequencia(const QList<tQuebraSequencia> &quebras)
{
    return GravaTemporariaNumerada(
        QStringLiteral("_RelCliAtrasoSimples"),
        QStringLiteral("SEQ INTEGER, FILIAL NUMERIC(4), NUMERO VARCHAR(20), SERIE VARCHAR(3), MODELO VARCHAR(4)"),
        QStringLiteral("INSERT INTO %1 (seq, filial, numero, serie, modelo) VALUES (:q, :f, :n, :s, :m)"), quebras,
        [](int seq, const tQuebraSequencia &g) {
            // seq carries the list's order into the table, where the report sorts by it; numero is
            // text because it may hold a range.
            return ParametrosSql{{QStringLiteral("q"), seq},      {QStringLiteral("f"), g.filial}, {QStringLiteral("n"), g.numero},
                                 {QStringLiteral("s"), g.serie}, {QStringLiteral("m"), g.modelo}};
        });
}

QString SqlRelatorioQuebraSequencia(const QString &tabela)
{
    return QStringLiteral("SELECT filial AS \"Filial\", modelo AS \"Modelo\", serie AS \"Serie\", numero AS \"Numero\" FROM %1 ORDER BY seq")
        .arg(tabela);
}

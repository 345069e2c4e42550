/*
 * Lists the executed fractions of sold services and restores missing links between finished orders
 * and their sales. The listing joins sale, order, item and execution, then splits each joined row
 * into up to two FracaoServico records, whose forecast comes from the start and the product's
 * standard time. It finds orders through davpre.nvenda, the column the repair fills, so an order
 * without that link does not appear until it is repaired.
 */
#include "sales/documento/FracoesServico.h"

#include "frame/db/Sql.h"

namespace {

QDateTime dataHora(const TField &f) { return f.IsNull() ? QDateTime() : f.AsDateTime(); }

QDateTime inicioDoDia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
QDateTime fimDoDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }

}  // namespace

// Accepts a time, a date-time or text, since the column type decides what the variant holds. 01:30
// gives 90; what cannot be read as a time gives 0, the same as no duration.
int MinutosTempoServico(const QVariant &tempo)
{
    if (!tempo.isValid() || tempo.isNull()) return 0;
    QTime t;
    if (tempo.metaType().id() == QMetaType::QTime)
        t = tempo.toTime();
    else if (tempo.metaType().id() == QMetaType::QDateTime)
        t = tempo.toDateTime().time();
    else {
        // the text a driver may hand back: "2000-01-01 01:30:00", "01:30"
        const QString s = tempo.toString().trimmed();
        // ISODate expects a "T" between date and time, hence the replacement. Text such as "01:30"
        // fails here and is read as hh:mm below.
        const QDateTime dh = QDateTime::fromString(s.left(19).replace(u' ', u'T'), Qt::ISODate);
        t = dh.isValid() ? dh.time() : QTime::fromString(s.left(5), QStringLiteral("hh:mm"));
    }
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

QDateTime PrevisaoFracao(const QDateTime &inicio, int minutosPadrao)
{
    if (!inicio.isValid() || minutosPadrao <= 0) return {};
    // Widened to 64 bits before the multiplication, so the seconds cannot overflow an int.
    return inicio.addSecs(qint64(minutosPadrao) * 60);
}

FimFracao ComparaComPrevisto(const QDateTime &previsto, const QDateTime &fim)
{
    if (!previsto.isValid() || !fim.isValid()) return FimFracao::Indefinido;
    // to the minute, as the executions are recorded
    const qint64 p = previsto.toSecsSinceEpoch() / 60, f = fim.toSecsSinceEpoch() / 60;
    // Whole minutes are compared: a forecast of 10:30:00 and an end at 10:30:59 count as
    // NoPrevisto, while 10:31:00 is Depois.
    return f < p ? FimFracao::Antes : f == p ? FimFracao::NoPrevisto : FimFracao::Depois;
}

QList<FracaoServico> FracoesServicoVendidas(const FiltroFracoesServico &filtro)
{
    ParametrosSql params{{QStringLiteral("de"), inicioDoDia(filtro.inicio)}, {QStringLiteral("ate"), fimDoDia(filtro.fim)}};
    QString onde;
    if (!filtro.todasFiliais) {
        onde += QStringLiteral(" AND d.codfil = :fil");
        params.append({QStringLiteral("fil"), filtro.codFilial});
    }
    if (filtro.funario != 0) {
        // Keeps the row when either fraction belongs to the executor; the loop below then drops
        // the other fraction.
        onde += QStringLiteral(" AND (f.funario = :fu OR f.funario2 = :fu)");
        params.append({QStringLiteral("fu"), filtro.funario});
    }
    if (filtro.somenteComTempo2) onde += QStringLiteral(" AND e.temposerv2 IS NOT NULL");
    TQuery q;
    // The executor codes come from at_funario and not from davpre_if, so a code that is not
    // registered there arrives as NULL and its fraction is skipped. Items without a davpre_if row
    // drop out through the inner join.
    SQL_Consulta(QStringLiteral("SELECT d.codigo AS codos, d.comanda, s.placa, s.modelo, v.codigo AS nvenda, v.data, i.seq, "
                                "i.codprod, i.quant, e.nome AS servico, e.temposerv, e.temposerv2, e.metaserv, e.metaserv2, "
                                "f1.codigo AS fun1, f1.nome AS nome1, f.dtinifracao, f.dtfimfracao, f2.codigo AS fun2, "
                                "f2.nome AS nome2, f.dtinifracao2, f.dtfimfracao2 FROM venda v JOIN davpre d ON d.nvenda = "
                                "v.codigo JOIN vendai i ON i.nvenda = v.codigo JOIN estoque e ON e.codigo = i.codprod JOIN "
                                "davpre_if f ON f.codigo = d.codigo AND f.seq = i.seq LEFT JOIN at_funario f1 ON f1.codigo = "
                                "f.funario LEFT JOIN at_funario f2 ON f2.codigo = f.funario2 LEFT JOIN itemse s ON s.codigo = "
                                "d.itemse WHERE v.data >= :de AND v.data <= :ate AND v.cancelado IS NULL AND e.tipo = '09' AND "
                                "(f1.codigo IS NOT NULL OR f2.codigo IS NOT NULL)") +
                     onde + QStringLiteral(" ORDER BY d.codigo, i.seq"),
                 params, &q);
    QList<FracaoServico> r;
    for (q.First(); !q.Eof(); q.Next()) {
        FracaoServico base;
        base.codOs = q.FieldByName(QStringLiteral("codos")).AsInteger();
        base.comanda = q.FieldByName(QStringLiteral("comanda")).AsInteger();
        base.placa = q.FieldByName(QStringLiteral("placa")).AsString().trimmed();
        base.modelo = q.FieldByName(QStringLiteral("modelo")).AsString().trimmed();
        base.nvenda = q.FieldByName(QStringLiteral("nvenda")).AsInteger();
        base.dataVenda = dataHora(q.FieldByName(QStringLiteral("data")));
        base.seq = q.FieldByName(QStringLiteral("seq")).AsInteger();
        base.codProd = q.FieldByName(QStringLiteral("codprod")).AsInteger();
        base.servico = q.FieldByName(QStringLiteral("servico")).AsString().trimmed();
        base.quant = q.FieldByName(QStringLiteral("quant")).AsFloat();
        for (int fr = 1; fr <= 2; ++fr) {
            // Fraction 2 reads the columns with the suffix "2", such as temposerv2; fraction 1
            // reads those without one. The executor aliases fun1 and nome1 carry the number in
            // both cases.
            const QString n = fr == 1 ? QString() : QStringLiteral("2");
            const TField &fun = q.FieldByName(QStringLiteral("fun") + QString::number(fr));
            if (fun.IsNull()) continue;
            FracaoServico f = base;
            f.fracao = fr;
            f.funario = fun.AsInteger();
            // The row may have matched through its other fraction, so the executor is tested again
            // for this one.
            if (filtro.funario != 0 && f.funario != filtro.funario) continue;
            f.nomeFunario = q.FieldByName(QStringLiteral("nome") + QString::number(fr)).AsString().trimmed();
            f.meta = q.FieldByName(QStringLiteral("metaserv") + n).AsInteger();
            if (filtro.somenteComMeta && f.meta <= 0) continue;
            f.minutosPadrao = MinutosTempoServico(q.FieldByName(QStringLiteral("temposerv") + n).Value());
            f.inicio = dataHora(q.FieldByName(QStringLiteral("dtinifracao") + n));
            f.fim = dataHora(q.FieldByName(QStringLiteral("dtfimfracao") + n));
            f.previsto = PrevisaoFracao(f.inicio, f.minutosPadrao);
            r.append(f);
        }
    }
    return r;
}

// The same subquery serves as value and as EXISTS condition, so an order without a matching sale
// is neither changed nor counted. An order with no branch matches a sale of any branch, and MAX
// picks the highest sale code when several share the codoff.
int ReparaVinculoVendaServicos(const QDate &inicio, const QDate &fim)
{
    const QString venda = QStringLiteral("FROM venda v WHERE v.codoff = davpre.ecfcoo AND (davpre.codfil IS NULL OR v.codfil = "
                                         "davpre.codfil)");
    return SQL_Executa(QStringLiteral("UPDATE davpre SET nvenda = (SELECT MAX(v.codigo) %1) WHERE posicao = 'F' AND emissao >= "
                                      ":de AND emissao <= :ate AND (nvenda IS NULL OR nvenda = 0) AND ecfcoo > 0 AND EXISTS "
                                      "(SELECT 1 %1)")
                           .arg(venda),
                       {{QStringLiteral("de"), inicioDoDia(inicio)}, {QStringLiteral("ate"), fimDoDia(fim)}});
}

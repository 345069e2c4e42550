/*
 * Builds the text of the sales listing piece by piece and gathers its bound values alongside,
 * handing both back for the caller to run. ParametrosConsultaVendasAtuais gives the part of the
 * parameters that settings and session decide, the caller adds period, situations and filter, and
 * SqlConsultaVendas turns the whole into SQL. The fragments for ledger lines, coupon and NFC-e are
 * written once and used both in columns and in conditions, so what is shown and what is filtered
 * agree. The analytic form wraps the finished listing as a subquery. SeriesNFCe stands apart and
 * runs its own query at once.
 */
#include "sales/documento/ConsultaVendas.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

namespace {

QString texto(const char *s) { return QString::fromLatin1(s); }

// Gives "12.Maria" for code 12. The COALESCE turns a missing name into an empty text, giving
// "12.", because in standard SQL a NULL part would make the whole result NULL.
QString concat(const QString &codigo, const QString &nome)
{
    return Dialeto::concatena({Dialeto::comoTexto(codigo), QStringLiteral("'.'"), QStringLiteral("COALESCE(") + nome + QStringLiteral(", '')")});
}

// The series kept apart, as numbers only ("0" when none).
QString seriesForaNFCe(const QString &lista)
{
    // The result goes into the SQL text itself, not as a bound value, so only pieces that read as
    // whole numbers may pass: "1, 9,x" gives "1,9".
    QStringList numeros;
    for (const QString &s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (ok) numeros << QString::number(n);
    }
    // An empty NOT IN () would be a syntax error, so the list has at least one number.
    if (numeros.isEmpty()) numeros << QStringLiteral("0");
    return numeros.join(QLatin1Char(','));
}

} // namespace

ParametrosConsultaVendas ParametrosConsultaVendasAtuais()
{
    // Period, situations and extra filter keep their defaults here and are the caller's to set.
    ParametrosConsultaVendas p;
    p.numeroInterno = tConfig::Ecf_InformarNumInterno();
    p.entrega = tConfig::Liga(QStringLiteral("Ecf_Entrega"));
    p.vendedor = tConfig::ecf_Vendor();
    p.representante = tConfig::AtPedInfoRep();
    const bool filtra = FiltraFilialAtual();
    // Zero means no restriction. The branch column is asked for only when the session has several
    // branches and the listing is not held to one, since it would then repeat the same branch on
    // each row.
    p.filial = filtra ? SessaoAtual().codFilial : 0;
    p.colunaFilial = SessaoAtual().variasFiliais && !filtra;
    p.seriesForaNFCe = SessaoAtual().seriesForaNFCeVirgulas;
    return p;
}

SqlConsulta SqlConsultaVendas(const ParametrosConsultaVendas &p, bool analitico)
{
    using F = FiltroConsultaVendas;
    if (p.inicio > p.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // the sale's code compared with the ledger's and the cash moves' text
    // column in that column's own terms, so that its index finds the lines
    const QString cod = Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo"));
    // Starts at FROM so that it serves SUM, COUNT and EXISTS alike, and leaves alias r open for
    // one more condition, as the product filter adds. It refers to v and so works only inside the
    // main SELECT.
    const QString itens = QStringLiteral(" FROM razaloja r WHERE r.processo = ") + cod + QStringLiteral(" AND r.movto = 'VE'");
    // MAX keeps this subquery to a single value when a sale has more than one coupon row.
    const QString coo = QStringLiteral("(SELECT MAX(o.coo) FROM fc_ecfops o WHERE o.codvnd = v.codigo)");
    const QString temCupom = QStringLiteral("EXISTS (SELECT 1 FROM fc_ecfops o WHERE o.codvnd = v.codigo)");
    const QString temNFCe = QStringLiteral("COALESCE(v.nfce_num, 0) > 0");

    QString s = QStringLiteral("SELECT v.codigo AS Codigo, mp.especie AS ESPECIE, "
                               "(SELECT MAX(d.codoff) FROM davpre d WHERE d.nvenda = v.codigo) AS NUMERO_DAV, "
                               "c.fone1 AS Telefone, ");
    // Without the internal number, the coupon's number wins, then the NFC-e's, then the sale's
    // own: coupon 345 with NFC-e 12 shows 345.
    if (p.numeroInterno)
        s += QStringLiteral("v.codoff AS CodOff, ");
    else
        s += QStringLiteral("CASE WHEN ") + temCupom + QStringLiteral(" THEN ") + coo + QStringLiteral(" WHEN ") + temNFCe +
             QStringLiteral(" THEN v.nfce_num ELSE v.codoff END AS CodOff, ");
    // The model follows the coupon-first order too. Sale lines carry negative quantities in the
    // ledger, so the sum is negated: -2 at 10.00 gives a Valor of 20.00. DescAcres adds the sale's
    // own amount to that of its lines, with NULL counted as zero on both sides.
    s += QStringLiteral("CASE WHEN ") + temCupom + QStringLiteral(" THEN '2D' WHEN ") + temNFCe +
         QStringLiteral(" THEN '65' ELSE '' END AS Modelo, v.data AS Data, v.resp AS Resp, c.naocontribuinte, ") +
         concat(QStringLiteral("v.resp"), QStringLiteral("c.nome")) +
         QStringLiteral(" AS Cliente, ci.uf AS UF, v.condicao AS Condicao, "
                        "ROUND(-(SELECT COALESCE(SUM(r.quant * r.unitario), 0)") + itens +
         QStringLiteral("), 2) AS Valor, COALESCE(v.descacres, 0) + (SELECT COALESCE(SUM(r.descacres), 0)") + itens +
         QStringLiteral(") AS DescAcres, v.descacres AS DescAcresVenda, v.valor AS VALORTOT, ");
    if (p.entrega) s += QStringLiteral("v.entrega AS ENTREGA, ");
    s += QStringLiteral("(SELECT MAX(nf.numero) FROM fc_nfref fr JOIN fc_nf nf ON nf.codigo = fr.codnf "
                        "WHERE fr.codvnd = v.codigo AND fr.tipo = 'V' AND nf.posicao = 'F') AS NF, "
                        "CASE WHEN v.cancelado IS NULL OR v.cancelado = '' THEN 'Confirmado' ELSE 'Cancelado' END AS Situacao, "
                        "mp.ncaixa AS NCaixa, v.cancelado, p.funario AS Funario, ");
    if (p.vendedor) s += concat(QStringLiteral("p.funario"), QStringLiteral("fu.nome")) + QStringLiteral(" AS Vendedor, ");
    if (p.representante) s += QStringLiteral("p.reptante, rep.nome AS ReptanteNome, ");
    // The sale's own key comes first, the event's only when that is blank. The operator's code is
    // padded to four digits, so 7 becomes "0007.Ana" and 1234 stays as it is.
    s += QStringLiteral("pl.nome AS nomePlanove, CASE WHEN COALESCE(v.nfce_chv, '') <> '' THEN v.nfce_chv ELSE n.chave END AS Chv_Nfe, "
                        "n.numero AS NFCe, n.datahora AS nfce_dh, n.cstat AS cStat, v.nfce_ser, n.nprot AS nProt_nfce, "
                        "n.xmotivo AS xmotivo, ") +
         Dialeto::concatena({QStringLiteral("CASE WHEN mp.coduser < 10 THEN '000' WHEN mp.coduser < 100 THEN '00' "
                                            "WHEN mp.coduser < 1000 THEN '0' ELSE '' END"),
                             Dialeto::comoTexto(QStringLiteral("mp.coduser")), QStringLiteral("'.'"),
                             QStringLiteral("COALESCE(u.nome, '')")}) +
         QStringLiteral(" AS Operador");
    if (p.colunaFilial) s += QStringLiteral(", ") + concat(QStringLiteral("v.codfil"), QStringLiteral("fi.nome")) + QStringLiteral(" AS Filial");
    // LEFT JOINs keep sales that lack a client, cash move, order or event. The cash move is picked
    // by its highest chavepri, so several moves of one sale do not multiply its row.
    s += QStringLiteral(" FROM venda v LEFT JOIN cliente c ON c.codigo = v.resp LEFT JOIN cidades ci ON ci.codigo = c.municipio "
                        "LEFT JOIN movpdv mp ON mp.chavepri = (SELECT MAX(m.chavepri) FROM movpdv m WHERE m.processo = ") + cod +
         QStringLiteral(") LEFT JOIN usuario u ON u.codigo = mp.coduser "
                        "LEFT JOIN at_pedido p ON p.codigo = v.codigo LEFT JOIN cliente rep ON rep.codigo = p.reptante "
                        "LEFT JOIN at_funario fu ON fu.codigo = p.funario LEFT JOIN at_planove pl ON pl.codigo = p.planove "
                        "LEFT JOIN eventos_nfce n ON n.codvnd = v.codigo");
    // Must depend on the same flag as the Filial column above, which reads alias fi.
    if (p.colunaFilial) s += QStringLiteral(" LEFT JOIN filiais fi ON fi.codigo = v.codfil");

    ParametrosSql par;
    // Adds the value and returns its placeholder, so text and list grow together. A name may be
    // bound once per statement; the filter cases can share "cod" because only one of them runs.
    const auto bind = [&par](const char *nome, const QVariant &v) {
        par << ParametroSql{texto(nome), v};
        return QStringLiteral(":") + texto(nome);
    };
    // Searching by n.datahora leaves out sales with no event, as a NULL never falls within
    // BETWEEN.
    const QString coluna = p.periodo == PeriodoConsultaVendas::ProcNFCe ? QStringLiteral("n.datahora") : QStringLiteral("v.data");
    // The end is taken to 23:59:59, so a period with the same first and last day covers that whole
    // day.
    s += QStringLiteral(" WHERE ") + coluna + QStringLiteral(" BETWEEN ") + bind("d1", QDateTime(p.inicio, QTime(0, 0))) +
         QStringLiteral(" AND ") + bind("d2", QDateTime(p.fim, QTime(23, 59, 59))) + QStringLiteral(" AND v.flagvnd = 'CF'");
    // a sale whose every item was taken out has no sale line left (asked
    // per sale: an EXISTS would let PostgreSQL read the whole ledger)
    s += QStringLiteral(" AND (SELECT COUNT(*)") + itens + QStringLiteral(") > 0");
    if (p.filial > 0) s += QStringLiteral(" AND v.codfil = ") + bind("fil", p.filial);
    const qint64 c = p.codigo;
    // This filter is applied here, which is why its case in the second switch adds nothing.
    if (p.filtro == F::Dav)
        s += QStringLiteral(" AND EXISTS (SELECT 1 FROM davpre d WHERE d.nvenda = v.codigo AND d.codoff = ") + bind("dav", c) + QStringLiteral(")");
    if (p.situacao == SituacaoConsultaVendas::Confirmadas) s += QStringLiteral(" AND (v.cancelado IS NULL OR v.cancelado = '')");
    // A NULL compared with <> is not true in SQL, so sales whose cancelado is NULL stay out as
    // well.
    if (p.situacao == SituacaoConsultaVendas::Canceladas) s += QStringLiteral(" AND v.cancelado <> ''");
    // Each choice but Geral tests columns of the event, so it also drops sales that have none.
    switch (p.nfce) {
    case SituacaoNFCeConsulta::Geral: break;
    case SituacaoNFCeConsulta::Contingencia: s += QStringLiteral(" AND n.cstat = '000'"); break;
    case SituacaoNFCeConsulta::Autorizada: s += QStringLiteral(" AND n.registro = 'V' AND n.cstat IN ('100', '150')"); break;
    case SituacaoNFCeConsulta::Cancelada: s += QStringLiteral(" AND n.registro = 'C' AND n.cstat <> '204'"); break;
    case SituacaoNFCeConsulta::Inutilizada: s += QStringLiteral(" AND n.registro = 'I'"); break;
    case SituacaoNFCeConsulta::AProcessar:
        // The NULL status is asked for explicitly because NOT IN alone would lose those rows. The
        // event must have a number and the sale no coupon.
        s += QStringLiteral(" AND NOT ") + temCupom +
             QStringLiteral(" AND n.numero IS NOT NULL AND (n.cstat IS NULL OR n.cstat NOT IN ('102', '110', '206', '301', '303', "
                            "'101', '135', '136', '151', '218', '100', '150'))");
        break;
    }
    // The IS NULL test keeps rows without a series, including sales with no event when the NFC-e
    // situation is Geral.
    if (p.nfce == SituacaoNFCeConsulta::AProcessar || p.filtraDesassociado)
        s += QStringLiteral(" AND (n.serie IS NULL OR n.serie NOT IN (") + seriesForaNFCe(p.seriesForaNFCe) + QStringLiteral("))");
    // Filters on p, rep, c or mp need the joined row to exist, so here the LEFT JOINs act as inner
    // ones.
    switch (p.filtro) {
    case F::Vendedor: s += QStringLiteral(" AND p.funario = ") + bind("cod", c); break;
    case F::PlanoVenda: s += QStringLiteral(" AND p.planove = ") + bind("cod", c); break;
    case F::Representante: s += QStringLiteral(" AND p.reptante = ") + bind("cod", c); break;
    case F::Servico: s += QStringLiteral(" AND p.itemse = ") + bind("cod", c); break;
    case F::Serie: s += QStringLiteral(" AND v.nfce_ser = ") + bind("serie", p.serie); break;
    case F::SegmentoRepresentante: s += QStringLiteral(" AND rep.segto = ") + bind("cod", c); break;
    case F::Segmento: s += QStringLiteral(" AND c.segto = ") + bind("cod", c); break;
    case F::Cliente: s += QStringLiteral(" AND v.resp = ") + bind("cod", c); break;
    case F::Dependente: s += QStringLiteral(" AND v.clidep = ") + bind("cod", c); break;
    case F::NumeroVenda:
        // One number is looked for in four places: sale code, own number, coupon and NFC-e. Each
        // place binds the value under a name of its own.
        s += QStringLiteral(" AND (v.codigo = ") + bind("n1", c) + QStringLiteral(" OR v.codoff = ") + bind("n2", c) +
             QStringLiteral(" OR EXISTS (SELECT 1 FROM fc_ecfops o WHERE o.codvnd = v.codigo AND o.coo = ") + bind("n3", c) +
             QStringLiteral(") OR n.numero = ") + bind("n4", c) + QStringLiteral(")");
        break;
    case F::FaixaValores:
        // Compares the total stored in the sale, shown as VALORTOT, not the Valor summed from the
        // ledger.
        s += QStringLiteral(" AND v.valor BETWEEN ") + bind("v1", QVariant::fromValue(p.valor1)) + QStringLiteral(" AND ") +
             bind("v2", QVariant::fromValue(p.valor2));
        break;
    case F::Operador: s += QStringLiteral(" AND mp.coduser = ") + bind("cod", c); break;
    case F::Mercadoria:
        s += QStringLiteral(" AND EXISTS (SELECT 1") + itens + QStringLiteral(" AND r.codigo = ") + bind("cod", c) + QStringLiteral(")");
        break;
    case F::Ecf:
        s += QStringLiteral(" AND EXISTS (SELECT 1 FROM fc_ecfops o WHERE o.codvnd = v.codigo AND o.ecfcod = ") + bind("cod", c) +
             QStringLiteral(")");
        break;
    case F::Caixa: s += QStringLiteral(" AND mp.ncaixa = ") + bind("cod", c); break;
    case F::Nenhum:
    case F::Dav: break;
    }
    // The plain listing gets its order here. The analytic one orders the outer statement instead,
    // since the order of a subquery is not kept by the join around it.
    if (!analitico) return {s + QStringLiteral(" ORDER BY v.data, Cliente"), par};

    // one row per product of each listed sale
    // a product sold at two prices in one sale: its unit value is the
    // quantity-weighted average and its subtotal the sum of its lines
    const QString a = QStringLiteral(
                          "SELECT s.*, i.codprod, e.nome, i.quant, i.unitario, i.descAcresItem, i.totItem FROM (") +
                      s +
                      QStringLiteral(") s JOIN (SELECT r.processo, r.codigo AS codprod, -SUM(r.quant) AS quant, "
                                     "CASE WHEN SUM(r.quant) <> 0 THEN ROUND(") +
                      Dialeto::divide(QStringLiteral("SUM(r.quant * r.unitario)"), QStringLiteral("SUM(r.quant)")) +
                      QStringLiteral(", 4) ELSE AVG(r.unitario) END AS unitario, SUM(r.descacres) AS descAcresItem, "
                                     "-SUM(r.quant * r.unitario) + SUM(r.descacres) AS totItem FROM razaloja r "
                                     "WHERE r.movto = 'VE' GROUP BY r.processo, r.codigo) i ON i.processo = ") +
                      Dados().dialeto().comoTextoDeColuna(QStringLiteral("s.Codigo")) +
                      QStringLiteral(" LEFT JOIN estoque e ON e.codigo = i.codprod ORDER BY s.Data, s.Cliente, e.nome, i.codprod");
    // Lines of -1 at 10.00 and -3 at 8.00 give quantity 4, unit value 8.5000 (-34 / -4) and
    // subtotal 34.00 plus their descacres. When the quantities cancel out, the plain average
    // avoids a division by zero. The wrapper adds no placeholder, so the inner list serves
    // unchanged.
    return {a, par};
}

// Values are trimmed after the query, so padding of the column does not reach the caller.
QStringList SeriesNFCe()
{
    TQuery q;
    SQL_Consulta(QStringLiteral(" select distinct(serie) from eventos_nfce order by serie"), {}, &q, 60);
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString().trimmed();
    return r;
}

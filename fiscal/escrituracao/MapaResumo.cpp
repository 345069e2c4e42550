/*
 * Keeps the daily summary maps of the fiscal printers (ECF): checks and stores them, loads and
 * cancels them, compares them with the sales, and builds the SQL of their listings. A map is
 * spread over three tables sharing one codigo: fc_regs for the book record, fc_regsecf for the
 * counters and totals, and fc_regsi for one row per tax line. Lines enter through IncluiLinhaMapa,
 * which settles their amounts, and SalvarMapaResumo then relies on those amounts to balance the
 * map before writing. The listing functions return only SQL text, which must be run with the
 * parameters ParametrosMapas gives for the same filter.
 */
#include "fiscal/escrituracao/MapaResumo.h"

#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <algorithm>

namespace {

using P = std::pair<QString, QVariant>;
P par(const char *n, const QVariant &v) { return {QString::fromLatin1(n), v}; }
// Wraps the amount as a Currency, so no double comes between the figure and the bound parameter.
QVariant dinheiro(Currency c) { return QVariant::fromValue(c); }
// An invalid date becomes a null parameter; a valid one is bound as midnight of that day.
QVariant dia(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// Rate 18 becomes "18,00%". ValidaMapaResumo matches sales to map lines by this text, so both
// sides must format their rates here.
QString rotuloTaxa(Currency aliquota) { return aliquota.toDecimalText(2).replace(u'.', u',') + u'%'; }

} // namespace

// Gross sales less cancellations and discounts plus surcharges, for ICMS and ISS together. With
// 1000,00 gross, 50,00 cancelled, 20,00 discount and 10,00 surcharge it gives 940,00. The opnf
// amount takes no part.
Currency ValorContabilMapa(const tMapaResumo &m)
{
    return m.vndBruta - m.cancIcm - m.cancIss - m.descIcm - m.descIss + m.acresIcm + m.acresIss;
}

// Works on its own copy of the line, so the caller's stays as typed. Operation '1' may repeat with
// different rates; any other operation may appear once per map.
void IncluiLinhaMapa(QList<tMapaResumoLinha> &linhas, tMapaResumoLinha linha)
{
    for (const tMapaResumoLinha &l : linhas) {
        if (linha.operacao != u'1' && l.operacao == linha.operacao) Aviso(QStringLiteral("Operação já cadastrada."));
        if (linha.operacao == u'1' && l.operacao == u'1' && l.aliquota == linha.aliquota)
            Aviso(QStringLiteral("Tributo já informado."));
    }
    // The tax is worked out here, replacing whatever valor came in: base 33,33 at 18 gives 5,9994,
    // stored as 6,00. For the other operations the base is cleared, because SalvarMapaResumo takes
    // a non-zero base as the line's share of the total.
    if (linha.operacao == u'1')
        linha.valor = (linha.base * linha.aliquota / Currency(100)).rounded(2);
    else
        linha.base = linha.aliquota = Currency();
    linhas << linha;
}

// Returns the codigo of the stored map: the one received when it is above zero, else a newly drawn
// one. The checks have no return after Aviso, so they count on it to leave the function; all of
// them come before the transaction, so a refused map touches no table.
int SalvarMapaResumo(const tMapaResumo &m)
{
    // Equal counters are accepted, as on a day without movement between them.
    if (m.cont2 < m.cont1) Aviso(QStringLiteral("Contador final não pode ser menor que inicial."));
    if (m.gt < m.vndBruta) Aviso(QStringLiteral("Venda Bruta não pode ser maior que Grande Total."));
    const Currency contabil = ValorContabilMapa(m);
    if (contabil > m.gt)
        Aviso(QStringLiteral("Valor Contábil não pode ser maior que Grande Total.\nVerifique os cancelamentos,descontos,acréscimos e "
                             "venda bruta lançado."));
    // Taxed lines count by their base, not their tax, and the others by valor. For an accounting
    // value of 940,00, a base of 800,00 (tax 144,00) plus 140,00 exempt balances. The comparison
    // is exact, so a difference of one cent refuses the map.
    Currency soma;
    for (const tMapaResumoLinha &l : m.linhas) soma += l.base.isZero() ? l.valor : l.base;
    if (soma != contabil) Aviso(QStringLiteral("Os valores lançados em impostos não conferem com Valor Contábil."));
    // The inserts below choose a column by operation, so anything outside '1' to '5' has to stop
    // here.
    for (const tMapaResumoLinha &l : m.linhas)
        if (l.operacao < u'1' || l.operacao > u'5')
            Aviso(QStringLiteral("Tipo de imposto desconhecido: ") + l.operacao + QStringLiteral("\nNão é possível finalizar o processo."));

    TransacaoSql t;
    int codigo = m.codigo;
    // An existing map is replaced whole under the same codigo, not updated, so lines removed on
    // screen leave no rows behind. The line and detail rows go before their fc_regs record.
    if (codigo > 0) {
        for (const char *tabela : {"fc_regsi", "fc_regsecf", "fc_regs"})
            SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo = :c").arg(QString::fromLatin1(tabela)), {par("c", codigo)});
    } else
        codigo = SQL_PegaNumero(QStringLiteral("FC_REGS"));
    const Sessao &s = SessaoAtual();
    // Position goes in as 'F' whatever m.posicao holds, and the user, branch and status time are
    // those of this save, also when an older map is replaced.
    SQL_Executa(QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, useratu, posicao, "
                               "dtstatus, codfil) VALUES (:c, '2D', 'ECF', :n, :d, 999999, :v, :u, 'F', :s, :f)"),
                {par("c", codigo), par("n", m.numero), par("d", dia(m.emissao)), par("v", dinheiro(contabil)),
                 par("u", s.codUsuario), par("s", SQL_AcertaRelogio()), par("f", s.codFilial)});
    // A blank ecfnusuario is stored as null, not as an empty text.
    SQL_Executa(QStringLiteral("INSERT INTO fc_regsecf (codigo, ecfversaosb, ecfversaosbdt, ecfmfadicional, ecfcrz, ecfcro, "
                               "ecfdtmovto, ecfparamdesciss, ecfnusuario, cont1, cont2, gt, vndbruta, canc_icm, canc_iss, desc_icm, "
                               "desc_iss, acres_icm, acres_iss, opnf, codecf) VALUES (:c, :sb, :sbd, :mf, :crz, :cro, :mov, '0', :nu, "
                               ":c1, :c2, :gt, :vb, :ci, :cs, :di, :ds, :ai, :as, :op, :e)"),
                {par("c", codigo), par("sb", m.versaoSb), par("sbd", dia(m.versaoSbDt)), par("mf", m.mfAdicional),
                 par("crz", m.crz), par("cro", m.cro), par("mov", dia(m.dtMovto)), par("nu", m.nUsuario.trimmed().isEmpty() ? QVariant() : QVariant(m.nUsuario.trimmed())), par("c1", m.cont1),
                 par("c2", m.cont2), par("gt", dinheiro(m.gt)), par("vb", dinheiro(m.vndBruta)), par("ci", dinheiro(m.cancIcm)),
                 par("cs", dinheiro(m.cancIss)), par("di", dinheiro(m.descIcm)), par("ds", dinheiro(m.descIss)),
                 par("ai", dinheiro(m.acresIcm)), par("as", dinheiro(m.acresIss)), par("op", dinheiro(m.opnf)),
                 par("e", m.codEcf)});
    for (const tMapaResumoLinha &l : m.linhas) {
        const bool tributada = l.operacao == u'1';
        // Each line fills one amount column: '1' tributado, with its base in basecalc, '2' isento,
        // and '3' to '5' outros. The unused ones get zero. CarregaMapaResumo reads the columns
        // back by the same split, so both must change together.
        SQL_Executa(QStringLiteral("INSERT INTO fc_regsi (codigo, codfisco, tipoop, tipoaliq, basecalc, aliq, tributado, isento, outros, "
                                   "indicealiq) VALUES (:c, 5102, :op, :ta, :b, :a, :t, :i, :o, :ix)"),
                    {par("c", codigo), par("op", QString(l.operacao)), par("ta", l.iss ? QStringLiteral("S") : QStringLiteral("I")),
                     par("b", dinheiro(tributada ? l.base : Currency())), par("a", dinheiro(l.aliquota)),
                     par("t", dinheiro(tributada ? l.valor : Currency())),
                     par("i", dinheiro(l.operacao == u'2' ? l.valor : Currency())),
                     par("o", dinheiro(l.operacao >= u'3' ? l.valor : Currency())), par("ix", l.indice)});
    }
    // Confirmed only after the record, its detail and every line are in, so the three tables
    // change together.
    t.Confirma();
    return codigo;
}

// Returns false, leaving m as it was, when no ECF record has this codigo. Otherwise m is reset
// first, so no lines of an earlier map remain, and carries the codigo that makes a later
// SalvarMapaResumo replace this map.
bool CarregaMapaResumo(int codigo, tMapaResumo &m)
{
    TQuery q;
    // The left join still finds a record that has no fc_regsecf row; its detail columns then come
    // back null.
    if (SQL_Consulta(QStringLiteral("SELECT r.numero, r.dtemissao, r.posicao, e.* FROM fc_regs r "
                                    "LEFT JOIN fc_regsecf e ON e.codigo = r.codigo WHERE r.codigo = :c AND r.serie = 'ECF'"),
                     {par("c", codigo)}, &q) == 0)
        return false;
    auto v = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
    m = tMapaResumo();
    m.codigo = codigo;
    m.numero = v("numero").AsLargeInt();
    m.emissao = v("dtemissao").AsDateTime().date();
    m.posicao = v("posicao").AsString().trimmed();
    m.codEcf = v("codecf").AsInteger();
    m.cont1 = v("cont1").AsLargeInt();
    m.cont2 = v("cont2").AsLargeInt();
    m.crz = v("ecfcrz").AsLargeInt();
    m.cro = v("ecfcro").AsLargeInt();
    m.dtMovto = v("ecfdtmovto").AsDateTime().date();
    m.gt = v("gt").AsCurrency();
    m.vndBruta = v("vndbruta").AsCurrency();
    m.cancIcm = v("canc_icm").AsCurrency();
    m.cancIss = v("canc_iss").AsCurrency();
    m.descIcm = v("desc_icm").AsCurrency();
    m.descIss = v("desc_iss").AsCurrency();
    m.acresIcm = v("acres_icm").AsCurrency();
    m.acresIss = v("acres_iss").AsCurrency();
    m.opnf = v("opnf").AsCurrency();
    m.versaoSb = v("ecfversaosb").AsString().trimmed();
    m.versaoSbDt = v("ecfversaosbdt").AsDateTime().date();
    m.mfAdicional = v("ecfmfadicional").AsString().trimmed();
    m.nUsuario = v("ecfnusuario").AsString().trimmed();
    TQuery l;
    SQL_Consulta(QStringLiteral("SELECT tipoop, tipoaliq, basecalc, aliq, tributado, isento, outros, indicealiq FROM fc_regsi "
                                "WHERE codigo = :c ORDER BY tipoop"),
                 {par("c", codigo)}, &l);
    for (l.First(); !l.Eof(); l.Next()) {
        tMapaResumoLinha x;
        const QString op = l.FieldByName(QStringLiteral("tipoop")).AsString().trimmed();
        // A row without an operation is read as taxed.
        x.operacao = op.isEmpty() ? u'1' : op.at(0);
        x.iss = l.FieldByName(QStringLiteral("tipoaliq")).AsString().trimmed() == QLatin1String("S");
        x.aliquota = l.FieldByName(QStringLiteral("aliq")).AsCurrency();
        x.indice = l.FieldByName(QStringLiteral("indicealiq")).AsInteger();
        if (x.operacao == u'1') {
            x.base = l.FieldByName(QStringLiteral("basecalc")).AsCurrency();
            x.valor = l.FieldByName(QStringLiteral("tributado")).AsCurrency();
        } else
            x.valor = l.FieldByName(x.operacao == u'2' ? QStringLiteral("isento") : QStringLiteral("outros")).AsCurrency();
        m.linhas << x;
    }
    return true;
}

// Marks the record and keeps its rows: SqlConsultaMapas still lists the map, while the totals, the
// analytic report and ValidaMapaResumo, which ask for position 'F', drop it. The series condition
// leaves records of other books alone.
void CancelaMapaResumo(int codigo)
{
    TransacaoSql t;
    SQL_Executa(QStringLiteral("UPDATE fc_regs SET posicao = 'C', useratu = :u, dtstatus = :s WHERE codigo = :c AND serie = 'ECF'"),
                {par("u", SessaoAtual().codUsuario), par("s", SQL_AcertaRelogio()), par("c", codigo)});
    t.Confirma();
}

// Compares one printer's sales of a day with its finished maps issued that day. Sales create the
// first lines, the map rows are matched to them by label, and the differences are worked out last,
// once both sides are in.
tValidacaoMapa ValidaMapaResumo(int codEcf, const QDate &emissao)
{
    tValidacaoMapa r;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT i.aliquota, SUM(i.subtotal) AS total FROM vendai i INNER JOIN venda v ON v.codigo = i.nvenda "
                                "INNER JOIN fc_ecfops o ON o.codvnd = v.codigo WHERE o.ecfcod = :e AND v.data >= :d1 AND v.data <= :d2 "
                                "GROUP BY i.aliquota ORDER BY i.aliquota"),
                 {par("e", codEcf), par("d1", QDateTime(emissao, QTime(0, 0))), par("d2", QDateTime(emissao, QTime(23, 59, 59)))}, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("aliquota")).AsString().trimmed();
        tValidacaoMapaLinha l;
        // Takes the four digits after the T as a rate with two decimals. With raw units of one
        // ten-thousandth, "T1800" gives 180000, hence "18,00%". Other codes serve as labels
        // unchanged.
        l.rotulo = codigo.startsWith(u'T') ? rotuloTaxa(Currency::fromRaw(codigo.mid(1, 4).toLongLong() * 100)) : codigo;
        l.sistema = q.FieldByName(QStringLiteral("total")).AsCurrency();
        r.linhas << l;
    }
    TQuery m;
    // The tax itself is left out of valor: sales are compared with the base, and adding tributado
    // would count the taxed sales beyond their amount.
    SQL_Consulta(QStringLiteral("SELECT i.tipoop, i.aliq, COALESCE(i.basecalc, 0) + COALESCE(i.isento, 0) + COALESCE(i.outros, 0) AS valor "
                                "FROM fc_regs r INNER JOIN fc_regsecf e ON e.codigo = r.codigo INNER JOIN fc_regsi i ON i.codigo = r.codigo "
                                "WHERE e.codecf = :e AND r.dtemissao >= :d1 AND r.dtemissao <= :d2 AND r.serie = 'ECF' AND r.posicao = 'F' "
                                "ORDER BY r.numero, i.tipoop"),
                 {par("e", codEcf), par("d1", QDateTime(emissao, QTime(0, 0))), par("d2", QDateTime(emissao, QTime(23, 59, 59)))}, &m);
    for (m.First(); !m.Eof(); m.Next()) {
        const QString op = m.FieldByName(QStringLiteral("tipoop")).AsString().trimmed();
        // Operations are turned into the labels the sales side uses: '2' is I, '4' is N, '3' and
        // '5' share F, and the rest go by their rate.
        QString rotulo;
        if (op == QLatin1String("2"))
            rotulo = QStringLiteral("I");
        else if (op == QLatin1String("4"))
            rotulo = QStringLiteral("N");
        else if (op == QLatin1String("3") || op == QLatin1String("5"))
            rotulo = QStringLiteral("F");
        else
            rotulo = rotuloTaxa(m.FieldByName(QStringLiteral("aliq")).AsCurrency());
        const Currency v = m.FieldByName(QStringLiteral("valor")).AsCurrency();
        auto it = std::find_if(r.linhas.begin(), r.linhas.end(), [&](const tValidacaoMapaLinha &l) { return l.rotulo == rotulo; });
        // A label found only in the map gets a line with no system amount, so it shows up as a
        // difference. The iterator is taken again because the append may move the list's storage.
        if (it == r.linhas.end()) {
            tValidacaoMapaLinha l;
            l.rotulo = rotulo;
            r.linhas << l;
            it = r.linhas.end() - 1;
        }
        it->reducaoZ = v;   // a later line of the same label replaces an earlier one
        it->temReducao = true;
    }
    for (tValidacaoMapaLinha &l : r.linhas) {
        // The CANC line stays in the list but enters neither total and gets no difference.
        if (l.rotulo == QLatin1String("CANC")) continue;
        // Positive when the map declares more than the system sold: 500,00 against 480,00 gives
        // 20,00.
        l.diferenca = l.reducaoZ - l.sistema;
        r.totalSistema += l.sistema;
        r.totalEcf += l.reducaoZ;
    }
    return r;
}

namespace {

// Starts with AND, so it must follow an existing WHERE. The column name is joined into the text
// and has to be a constant from the code; typed values go through :d1, :d2 and :v.
QString filtroMapas(const tFiltroMapas &f, const QString &data)
{
    QString s = QStringLiteral(" AND ") + data + QStringLiteral(" >= :d1 AND ") + data + QStringLiteral(" <= :d2");
    if (f.filtro == 1) s += QStringLiteral(" AND e.codecf = :v");
    if (f.filtro == 2) s += QStringLiteral(" AND r.numero = :v");
    return s;
}

} // namespace

// Must mirror filtroMapas: :v is bound just for filters 1 and 2, the ones that write it. The end
// runs to 23:59:59, so the last day counts in full.
QList<std::pair<QString, QVariant>> ParametrosMapas(const tFiltroMapas &f)
{
    QList<P> p{par("d1", QDateTime(f.inicio, QTime(0, 0))), par("d2", QDateTime(f.fim, QTime(23, 59, 59)))};
    if (f.filtro == 1 || f.filtro == 2) p << par("v", f.valor);
    return p;
}

// Lists cancelled maps too. Left joins keep a map whose user, printer or branch record is gone;
// without the CASE and COALESCE a null part would blank the whole user text. User 7 named ANA
// reads "7.ANA".
QString SqlConsultaMapas(const tFiltroMapas &f)
{
    return QStringLiteral("SELECT r.codigo, x.ncaixa, x.serial, r.numero, e.ecfdtmovto, r.dtemissao, e.cont1, e.cont2, e.ecfcrz, "
                          "e.vndbruta, e.gt, r.posicao, r.dtstatus, e.codecf, r.codfil, fl.nome AS nomefil, ") +
           QStringLiteral("CASE WHEN u.codigo IS NULL THEN '' ELSE CAST(u.codigo AS VARCHAR(10)) || '.' || COALESCE(u.nome, '') END "
                          "AS Usuario "
                          "FROM fc_regs r INNER JOIN fc_regsecf e ON e.codigo = r.codigo LEFT JOIN usuario u ON u.codigo = r.useratu "
                          "LEFT JOIN fc_ecf x ON x.codigo = e.codecf LEFT JOIN filiais fl ON fl.codigo = r.codfil "
                          "WHERE r.serie = 'ECF'") +
           filtroMapas(f, QStringLiteral("e.ecfdtmovto")) + QStringLiteral(" ORDER BY e.ecfdtmovto, r.numero");
}

// The inner COALESCE keeps a null in one column from dropping the other from the sum; the outer
// one gives zero instead of null when no map matches.
QString SqlTotaisMapas(const tFiltroMapas &f)
{
    return QStringLiteral("SELECT COALESCE(SUM(e.gt), 0) AS gt, COALESCE(SUM(e.vndbruta), 0) AS vndbruta, "
                          "COALESCE(SUM(r.vcontabil), 0) AS vcontabil, "
                          "COALESCE(SUM(COALESCE(e.desc_icm, 0) + COALESCE(e.desc_iss, 0)), 0) AS descontos, "
                          "COALESCE(SUM(COALESCE(e.canc_icm, 0) + COALESCE(e.canc_iss, 0)), 0) AS cancelamentos "
                          "FROM fc_regs r INNER JOIN fc_regsecf e ON e.codigo = r.codigo WHERE r.serie = 'ECF' AND r.posicao = 'F'") +
           filtroMapas(f, QStringLiteral("e.ecfdtmovto"));
}

// Gives one row per tax line, so gt, vndbruta and the other map figures repeat on each row and
// must not be summed across rows. Lines whose base, exempt and other amounts add up to zero are
// left out.
QString SqlAnaliticoMapas(const tFiltroMapas &f)
{
    return QStringLiteral("SELECT r.codigo, r.dtemissao, e.ecfdtmovto, x.ncaixa, x.serial, r.numero, e.cont1, e.cont2, e.gt, e.vndbruta, "
                          "r.vcontabil, COALESCE(e.canc_icm, 0) + COALESCE(e.canc_iss, 0) AS cancelamentos, "
                          "COALESCE(e.desc_icm, 0) + COALESCE(e.desc_iss, 0) AS descontos, "
                          "i.basecalc, i.aliq, i.tributado, i.isento, i.outros "
                          "FROM fc_regs r INNER JOIN fc_regsecf e ON e.codigo = r.codigo LEFT JOIN fc_ecf x ON x.codigo = e.codecf "
                          "INNER JOIN fc_regsi i ON i.codigo = r.codigo "
                          "WHERE r.serie = 'ECF' AND r.posicao = 'F' "
                          "AND COALESCE(i.basecalc, 0) + COALESCE(i.isento, 0) + COALESCE(i.outros, 0) > 0") +
           filtroMapas(f, QStringLiteral("e.ecfdtmovto")) + QStringLiteral(" ORDER BY r.dtemissao, r.numero, i.tipoop, i.aliq");
}

/*
 * Builds the SQL of the fiscal entry and exit book listings and carries out the work around them:
 * cancelling an entry record, storing prior-period credits and the ICMS apuration. The Sql...
 * functions execute nothing; they return statement text with its named parameters, and the two
 * must be used together. The branch comes from the session: the entry listings are tied to it,
 * while the exit ones drop it under multi-analysis. ApuraIcms is the long sequence: it brings the
 * ledgers up to date, fills a work table from them and returns the table's name with the totals,
 * and SqlApuracaoIcms then queries that table. CancelaRegistroEntrada checks nothing itself, so
 * ChecaCancelamentoEntrada has to run first.
 */
#include "fiscal/escrituracao/Livros.h"

#include "fiscal/nfe/Tributos.h"
#include "fiscal/escrituracao/Escrituracao.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

using Params = QList<QPair<QString, QVariant>>;

// Lower bound of a BETWEEN on a date-and-time column; pairs with fimDia so that a period covers
// whole days.
QVariant inicioDia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// The last second of the day, because BETWEEN includes its upper bound: with midnight here,
// documents issued during the last day of the period would be left out.
QVariant fimDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }
int filialAtual() { return SessaoAtual().codFilial; }

// SQL for the usuario column, the code and name joined by a dot: useratu 12 with the name ANA
// reads "12.ANA". The calling statement must join the user table under the alias u.
QString usuarioDoRegistro(const char *alias)
{
    return Dialeto::concatena({Dialeto::comoTexto(QString::fromLatin1(alias) + QStringLiteral(".useratu")), QStringLiteral("'.'"),
                               QStringLiteral("u.nome")}) +
           QStringLiteral(" AS usuario");
}

// Period, position, no ECF records, and the branch unless multi-analysis is on.
QString condicoesSaida(const tFiltroSaida &f, Params &p)
{
    // The COALESCE keeps records whose series is null: a bare comparison of null with 'ECF' is
    // unknown, and WHERE would drop the row.
    QString w = QStringLiteral(" WHERE f.dtemissao BETWEEN :i AND :t AND f.posicao = :p AND COALESCE(f.serie, '') <> 'ECF'");
    // Appends i, t and p, and f further down, to the caller's parameters. A caller adding
    // conditions of its own must choose other names, as SqlRegistrosSaida does with e.
    p << qMakePair(QStringLiteral("i"), inicioDia(f.inicio)) << qMakePair(QStringLiteral("t"), fimDia(f.fim))
      << qMakePair(QStringLiteral("p"), QVariant(f.posicao));
    // Under multi-analysis neither the condition nor the f parameter is added, so the text and the
    // parameter list stay in step.
    if (!SessaoAtual().multiAnalise) {
        w += QStringLiteral(" AND f.codfil = :f");
        p << qMakePair(QStringLiteral("f"), QVariant(filialAtual()));
    }
    return w;
}

// First column of the first row as an amount; zero when the statement returns no row, so a month
// without a stored credit needs no special case in the callers.
Currency moedaUnica(const QString &sql, const Params &p)
{
    TQuery q;
    SQL_Consulta(sql, p, &q);
    return q.Eof() ? Currency() : q.Fields(0).AsCurrency();
}

}  // namespace

// Stops with a message unless the period lies before the month of hoje; the current month itself
// is refused. With hoje in March 2024, February compares as 202402 against 202403 and passes,
// while March is equal and is stopped.
void ValidaPeriodoFiscal(int mes, int ano, const QDate &hoje)
{
    // the month counts together with its year: December of last year is an
    // earlier period than January of this one
    if (ano * 100 + mes >= hoje.year() * 100 + hoje.month())
        MsgAlertaAborta(QStringLiteral("Período informado não pode ser igual ou superior ao período vigente."));
}

// --- exit book ------------------------------------------------------------------------

tSqlLivro SqlRegistrosSaida(const tFiltroSaida &f)
{
    tSqlLivro r;
    // NFC-e sold to an unnamed consumer have no participant: they are listed too
    r.sql = QStringLiteral("SELECT f.dtemissao, f.especie, f.serie, f.numero, r.nome AS destinatario, m.uf AS estado, f.vcontabil, "
                           "f.obs, f.codigo, ") +
            usuarioDoRegistro("f") +
            QStringLiteral(", f.dtstatus FROM fc_regs f LEFT JOIN cliente r ON r.codigo = f.resp LEFT JOIN cidades m ON m.codigo = "
                           "r.municipio LEFT JOIN usuario u ON u.codigo = f.useratu") +
            condicoesSaida(f, r.params);
    // A blank kind means no filter on it, so the listing then holds every kind the common
    // conditions let through.
    if (!f.especie.isEmpty()) {
        r.sql += QStringLiteral(" AND f.especie = :e");
        r.params << qMakePair(QStringLiteral("e"), QVariant(f.especie));
    }
    r.sql += QStringLiteral(" ORDER BY f.dtemissao, f.numero");
    return r;
}

// The kinds found in the exit ledger, trimmed and without blanks. No branch, period or position is
// applied, so a kind listed here may still give an empty result in SqlRegistrosSaida.
QStringList EspeciesRegistroSaida()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT DISTINCT especie FROM fc_regs WHERE especie IS NOT NULL ORDER BY especie"), &q);
    QStringList r;
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).AsString().trimmed().isEmpty()) r << q.Fields(0).AsString().trimmed();
    return r;
}

// One statement in three levels of detail, assembled from parts: extras goes into the SELECT,
// grupo into the GROUP BY, and juncao adds the event join where needed. A plain column added to
// extras must also go into grupo, or the grouped statement becomes invalid.
tSqlLivro SqlRelatorioNfce(FormatoNfce formato, const tFiltroSaida &f)
{
    tSqlLivro r;
    tFiltroSaida nfce = f;
    nfce.especie.clear();
    QString extras, juncao, grupo, ordem;
    switch (formato) {
    case FormatoNfce::Sintetico:
        extras = QStringLiteral("f.dtemissao, f.especie, ");
        grupo = QStringLiteral("f.especie, f.dtemissao, ");
        ordem = QStringLiteral(" ORDER BY f.dtemissao");
        break;
    // The one format that reads the event table. The join is an inner one, so an NFC-e without a
    // matching event is absent here though the other two formats count it.
    case FormatoNfce::Analitico: {
        extras = QStringLiteral("f.dtemissao, f.especie, f.serie, ");
        grupo = QStringLiteral("f.especie, f.serie, f.dtemissao, ");
        ordem = QStringLiteral(" ORDER BY f.dtemissao, f.serie");
        // the NFC-e's own latest event: same number, series and branch
        const QString serieEvento = QStringLiteral("TRIM(%1)").arg(Dialeto::comoTexto(QStringLiteral("e2.serie")));
        // The inner MAX looks only at events whose sale belongs to the record's branch, because
        // branches can repeat a number and series. The closing IN repeats the branch test on ev
        // itself: another branch's event with the same number, series and time would otherwise
        // join too and double the sums. The series is cast to text and trimmed so that both sides
        // compare alike.
        juncao = QStringLiteral(
                     " INNER JOIN eventos_nfce ev ON ev.numero = f.numero AND TRIM(%1) = TRIM(f.serie) AND ev.datahora = "
                     "(SELECT MAX(e2.datahora) FROM eventos_nfce e2 INNER JOIN venda v2 ON v2.codigo = e2.codvnd WHERE "
                     "e2.numero = f.numero AND %2 = TRIM(f.serie) AND v2.codfil = f.codfil) AND ev.codvnd IN (SELECT v3.codigo "
                     "FROM venda v3 WHERE v3.codfil = f.codfil)")
                     .arg(Dialeto::comoTexto(QStringLiteral("ev.serie")), serieEvento);
        break;
    }
    // No date or series in the grouping and no ordering: the whole period collapses into one row
    // per state, CFOP and rate.
    case FormatoNfce::Resumo:
        extras = QStringLiteral("f.especie, ");
        grupo = QStringLiteral("f.especie, ");
        break;
    }
    // The accounting value is rebuilt from the ledger lines and not taken from the head, since a
    // record with several CFOPs or rates is split over several rows. The inner join to fc_regsi
    // leaves out records that have no lines.
    r.sql = QStringLiteral("SELECT ") + extras +
            QStringLiteral("m.uf AS estado, c.codfisco, SUM(c.basecalc) AS basecalc, c.aliq, SUM(c.tributado) AS tributado, "
                           "SUM(c.isento) AS isento, SUM(c.outros) AS outros, SUM(COALESCE(c.basecalc, 0) + COALESCE(c.isento, 0) + "
                           "COALESCE(c.outros, 0)) AS vcontabil FROM fc_regs f LEFT JOIN cliente r ON r.codigo = f.resp "
                           "LEFT JOIN cidades m ON m.codigo = r.municipio LEFT JOIN usuario u ON u.codigo = f.useratu "
                           "INNER JOIN fc_regsi c ON c.codigo = f.codigo") +
            juncao + condicoesSaida(nfce, r.params) + QStringLiteral(" AND f.especie = '65'");
    // The alias ev exists only in this format's join, so the condition cannot go into the common
    // part. It drops a record whose latest event has cstat 102; a null cstat is kept.
    if (formato == FormatoNfce::Analitico) r.sql += QStringLiteral(" AND COALESCE(ev.cstat, '') <> '102'");
    r.sql += QStringLiteral(" GROUP BY ") + grupo + QStringLiteral("m.uf, c.codfisco, c.aliq") + ordem;
    return r;
}

QString TituloRelatorioNfce(FormatoNfce formato, const QString &inicio, const QString &fim)
{
    // Sintetico and Resumo share the second title. The two period texts are inserted as received,
    // so the caller formats them.
    return (formato == FormatoNfce::Analitico ? QStringLiteral("Relatório Analítico Fiscal de NFC-e entre ")
                                              : QStringLiteral("Resumo Fiscal de NFC-e entre ")) +
           inicio + QStringLiteral(" a ") + fim;
}

// --- entry book -------------------------------------------------------------------------

QString ExpressaoTipoOpEntrada()
{
    // Derives the operation type from the amounts of a line aliased i, in this order: tax above
    // zero gives '1' even when there is also an exempt amount, exempt above zero gives '2', both
    // zero or null gives '3'. The stored tipoop is used only for what remains, where neither is
    // positive and at least one is negative, such as tax 0 and exempt -5.
    return QStringLiteral("CASE WHEN COALESCE(i.tributado, 0) > 0 THEN '1' WHEN COALESCE(i.isento, 0) > 0 THEN '2' "
                          "WHEN COALESCE(i.tributado, 0) = 0 AND COALESCE(i.isento, 0) = 0 THEN '3' ELSE i.tipoop END");
}

// The entry book listing, always for the session's branch, even under multi-analysis. The
// participant is an inner join, unlike in the exit listing, so a record whose resp has no cliente
// row does not appear.
tSqlLivro SqlRegistrosEntrada(const tFiltroEntrada &f)
{
    tSqlLivro r;
    r.sql = QStringLiteral("SELECT f.dtentrada, f.especie, f.serie, f.numero, f.posicao, f.dtemissao, r.cpfcgc, m.uf AS estado, "
                           "f.resp, r.nome, f.vcontabil, f.obs, f.codigo, ") +
            usuarioDoRegistro("f") +
            QStringLiteral(", f.dtstatus FROM fc_rege f INNER JOIN cliente r ON r.codigo = f.resp LEFT JOIN cidades m ON m.codigo "
                           "= r.municipio LEFT JOIN usuario u ON u.codigo = f.useratu WHERE f.dtentrada BETWEEN :i AND :t AND "
                           "f.posicao = :p AND f.codfil = :f");
    r.params << qMakePair(QStringLiteral("i"), inicioDia(f.inicio)) << qMakePair(QStringLiteral("t"), fimDia(f.fim))
             << qMakePair(QStringLiteral("p"), QVariant(f.posicao)) << qMakePair(QStringLiteral("f"), QVariant(filialAtual()));
    // The number narrows the period and does not replace it: a record with this number but entered
    // outside the dates is not found.
    if (f.porNumero) {
        r.sql += QStringLiteral(" AND f.numero = :n");
        r.params << qMakePair(QStringLiteral("n"), QVariant(f.numero));
    }
    r.sql += QStringLiteral(" ORDER BY f.dtentrada, f.numero, r.cpfcgc");
    return r;
}

// Ledger lines of finished entry records, grouped within each record. The filter's posicao is not
// read here: 'F' is fixed in the statement, so cancelled records stay out whatever the caller
// sets.
tSqlLivro SqlLivroP1A(const tFiltroEntrada &f)
{
    tSqlLivro r;
    const QString tipo = ExpressaoTipoOpEntrada();
    // The MAX around the head and participant columns picks nothing: the grouping includes
    // i.codigo, so a group belongs to one record and these columns hold one value in it. They are
    // wrapped only because they are not in the GROUP BY. MIN(%1) works the same way, its
    // expression being grouped below.
    r.sql = QStringLiteral("SELECT i.codigo, MAX(r.especie) AS esp, MAX(r.serie) AS serie, r.numero, MAX(r.dtemissao) AS dtemissao, "
                           "r.dtentrada, f.cpfcgc AS cpfcnpj, MAX(m.uf) AS uf, MAX(f.nome) AS nome, SUM(COALESCE(i.basecalc, 0) + "
                           "COALESCE(i.isento, 0) + COALESCE(i.outros, 0) + COALESCE(i.ipi, 0)) AS vcontabil, i.codfisco, "
                           "i.tpimposto, MIN(%1) AS tipoop, MAX(i.basecalc) AS basecalc, i.aliq, SUM(i.tributado) AS tributado "
                           "FROM fc_regei i INNER JOIN fc_rege r ON r.codigo = i.codigo AND r.codfil = :f LEFT JOIN cliente f ON "
                           "f.codigo = r.resp LEFT JOIN cidades m ON m.codigo = f.municipio WHERE r.posicao = 'F' AND "
                           "r.dtentrada BETWEEN :i AND :t")
                .arg(tipo);
    r.params << qMakePair(QStringLiteral("f"), QVariant(filialAtual())) << qMakePair(QStringLiteral("i"), inicioDia(f.inicio))
             << qMakePair(QStringLiteral("t"), fimDia(f.fim));
    if (f.porNumero) {
        r.sql += QStringLiteral(" AND r.numero = :n");
        r.params << qMakePair(QStringLiteral("n"), QVariant(f.numero));
    }
    // Grouping by the derived type separates taxed from exempt lines that share CFOP and rate: a
    // line with tax 18.00 and another with tax 0 and exempt 50.00 give two rows, types '1' and
    // '2'.
    r.sql += QStringLiteral(" GROUP BY i.codigo, i.codfisco, i.tpimposto, i.aliq, %1, r.dtentrada, r.numero, f.cpfcgc "
                            "ORDER BY r.dtentrada, r.numero, f.cpfcgc, tipoop, i.aliq")
                 .arg(tipo);
    return r;
}

// Returns quietly when the entry record may be changed or cancelled, and stops with a message
// otherwise. It only reads, so it must be called before CancelaRegistroEntrada.
void ChecaCancelamentoEntrada(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao, resp, vcontabil, especie, numero, dtemissao, codvinculado FROM fc_rege WHERE codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
    // A code that does not exist gets the same message as a record in another position. The field
    // reads below depend on the message ending the call here, as they need a current row.
    if (q.Eof() || q.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != QLatin1String("F"))
        MsgAlertaAborta(QStringLiteral("Função disponível somente para posição Fechado."));
    const QDate emissao = q.FieldByName(QStringLiteral("dtemissao")).AsDate();
    // Rebuilds the purchase's reference in the form it is compared with: kind 55 and number 1234
    // give "55-001234". Six is a minimum width, so a longer number is not cut.
    const QString refcia = q.FieldByName(QStringLiteral("especie")).AsString().trimmed() + u'-' +
                           QStringLiteral("%1").arg(q.FieldByName(QStringLiteral("numero")).AsCurrency().toInt(), 6, 10, QLatin1Char('0'));
    // the record a finished purchase wrote (its link), or one that looks
    // like that purchase's (a record typed by hand for it); the link also
    // holds for a number longer than the six digits the book keeps
    const int vinculo = q.FieldByName(QStringLiteral("codvinculado")).AsInteger();
    TQuery c;
    // The purchase matches by its link or, failing that, by supplier, total, reference and issue
    // day all together. A record without a link passes -1, which leaves the decision to the second
    // test. The issue date is compared as a whole day, so a time stored with it does not prevent
    // the match.
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM compra WHERE posicao = 'F' AND (codigo = :k OR (fornec = :r AND valortot = :v "
                                "AND TRIM(refcia) = :f AND emissao BETWEEN :i AND :t))"),
                 {{QStringLiteral("k"), vinculo > 0 ? vinculo : -1},
                  {QStringLiteral("r"), q.FieldByName(QStringLiteral("resp")).AsInteger()},
                  {QStringLiteral("v"), QVariant::fromValue(q.FieldByName(QStringLiteral("vcontabil")).AsCurrency())},
                  {QStringLiteral("f"), refcia},
                  {QStringLiteral("i"), inicioDia(emissao)},
                  {QStringLiteral("t"), fimDia(emissao)}},
                 &c);
    // COUNT gives one row even when nothing matches, so no Eof test is needed before reading it.
    if (c.Fields(0).AsInteger() > 0)
        MsgAlertaAborta(QStringLiteral("Não é possível alterar/cancelar registro em movimento.\nPara efetivação, cancele o documento "
                                       "fiscal vinculado no módulo de compras."));
}

// Marks the record cancelled and keeps it with its lines. It then falls out of the queries that
// ask for position 'F', among them the P1A book, the totals and the ICMS apuration. The position
// is not tested here.
void CancelaRegistroEntrada(int codigo)
{
    TransacaoSql t;
    // The time is the dialect's own SQL expression, placed in the text because it cannot be bound
    // as a value.
    SQL_Executa(QStringLiteral("UPDATE fc_rege SET posicao = 'C', dtstatus = %1, useratu = :u WHERE codigo = :c")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("c"), codigo}});
    t.Confirma();
}

// Finished entry lines of the period summed per derived operation type, CFOP and rate. A row's
// codre, cfop and icms are the values SqlComprasDoTotalizador takes to list the purchases behind
// it.
tSqlLivro SqlTotalizadoresEntrada(const QDate &inicio, const QDate &fim)
{
    tSqlLivro r;
    const QString tipo = ExpressaoTipoOpEntrada();
    r.sql = QStringLiteral("SELECT %1 AS codre, i.codfisco AS cfop, SUM(COALESCE(i.basecalc, 0) + COALESCE(i.isento, 0) + "
                           "COALESCE(i.outros, 0) + COALESCE(i.ipi, 0)) AS vl_opr, i.aliq AS icms, SUM(COALESCE(i.tributado, 0)) "
                           "AS vicms, SUM(COALESCE(i.ipi, 0)) AS ipi FROM fc_regei i INNER JOIN fc_rege r ON r.codigo = i.codigo "
                           "WHERE r.posicao = 'F' AND r.codfil = :f AND r.dtentrada BETWEEN :i AND :t GROUP BY %1, i.codfisco, "
                           "i.aliq ORDER BY codre, cfop, icms")
                .arg(tipo);
    r.params << qMakePair(QStringLiteral("f"), QVariant(filialAtual())) << qMakePair(QStringLiteral("i"), inicioDia(inicio))
             << qMakePair(QStringLiteral("t"), fimDia(fim));
    return r;
}

// Label for the codre of a totals row. An unknown code comes back trimmed and is not an error.
QString TextoCodigoTotalizador(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == QLatin1String("1")) return QStringLiteral("1.Tributado");
    if (c == QLatin1String("2")) return QStringLiteral("2.Isento");
    if (c == QLatin1String("3")) return QStringLiteral("3.Subst.Tr.");
    return c;
}

// The purchases behind one totals row: those with a finished ledger record in the period and at
// least one item of the given code and CFOP. Ledger records not linked to a purchase contribute
// nothing, since the join goes through codvinculado. EXISTS tests the items without multiplying
// the purchase by them.
tSqlLivro SqlComprasDoTotalizador(const QDate &inicio, const QDate &fim, const QString &codigo, int cfop, Currency aliq)
{
    tSqlLivro r;
    r.sql = QStringLiteral("SELECT DISTINCT c.codigo, c.emissao, r.especie, r.numero, c.serie, f.nome, c.valortot FROM compra c "
                           "INNER JOIN cliente f ON f.codigo = c.fornec INNER JOIN fc_rege r ON r.codvinculado = c.codigo WHERE "
                           "r.posicao = 'F' AND r.codfil = :f AND r.dtentrada BETWEEN :i AND :t AND EXISTS (SELECT 1 FROM icompra i "
                           "WHERE i.codigo = c.codigo AND TRIM(i.codre) = :k AND i.cfop_dest = :cf");
    // Only the first character of the code is compared, so both "1" and the label "1.Tributado"
    // select code 1.
    r.params << qMakePair(QStringLiteral("f"), QVariant(filialAtual())) << qMakePair(QStringLiteral("i"), inicioDia(inicio))
             << qMakePair(QStringLiteral("t"), fimDia(fim)) << qMakePair(QStringLiteral("k"), QVariant(codigo.trimmed().left(1)))
             << qMakePair(QStringLiteral("cf"), QVariant(cfop));
    // The EXISTS parenthesis is still open at this point, so the condition lands on the items; it
    // is closed together with the ORDER BY below. A rate of zero adds no condition, and items of
    // every rate with that code and CFOP then count.
    if (aliq > Currency()) {
        r.sql += QStringLiteral(" AND i.icms = :a");
        r.params << qMakePair(QStringLiteral("a"), QVariant::fromValue(aliq));
    }
    r.sql += QStringLiteral(") ORDER BY c.emissao, r.numero");
    return r;
}

// The lowest finished entry record linked to the purchase, or 0 when there is none. The branch is
// not tested.
int RegistroEntradaDaCompra(int compra)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MIN(codigo) FROM fc_rege WHERE codvinculado = :c AND posicao = 'F'"),
                 {{QStringLiteral("c"), compra}}, &q);
    // MIN over no rows still returns a row, holding null, so the null test is the one that detects
    // a purchase without a record.
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

// --- prior-period credits -------------------------------------------------------------------

tCreditosMes CarregaCreditosAnteriores(int mes, int ano)
{
    // A month with nothing stored gives a zero ICMS credit and an empty PIS/COFINS list, without a
    // message.
    tCreditosMes r;
    const Params p{{QStringLiteral("m"), mes}, {QStringLiteral("a"), ano}, {QStringLiteral("f"), filialAtual()}};
    r.icms = moedaUnica(QStringLiteral("SELECT credito FROM fc_credant WHERE ano = :a AND mes = :m AND codfil = :f"), p);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT pis, cofins, cod FROM fc_credant_i WHERE ano = :a AND mes = :m AND codfil = :f ORDER BY cod"),
                 p, &q);
    for (; !q.Eof(); q.Next())
        r.pisCofins << tCreditoPisCofins{q.Fields(0).AsCurrency(), q.Fields(1).AsCurrency(), q.Fields(2).AsString().trimmed()};
    return r;
}

// Replaces the whole month for the session's branch with what is passed in. PIS/COFINS lines
// missing from creditos are thereby deleted, so a caller must pass the complete set and not just
// the changed lines.
void GravaCreditosAnteriores(int mes, int ano, const tCreditosMes &creditos, const QDate &hoje)
{
    ValidaPeriodoFiscal(mes, ano, hoje);
    const Params p{{QStringLiteral("m"), mes}, {QStringLiteral("a"), ano}, {QStringLiteral("f"), filialAtual()}};
    // The deletes and inserts share one transaction: if an insert fails, the credits stored before
    // must not be lost with it.
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM fc_credant WHERE ano = :a AND mes = :m AND codfil = :f"), p);
    SQL_Executa(QStringLiteral("DELETE FROM fc_credant_i WHERE ano = :a AND mes = :m AND codfil = :f"), p);
    // Written even when the credit is zero. The tributo 'I' matters: ApuraIcms looks for it when
    // it fetches the previous month's credit.
    SQL_Executa(QStringLiteral("INSERT INTO fc_credant (ano, mes, tributo, credito, coduser, codfil) VALUES (:a, :m, 'I', :c, :u, :f)"),
                {{QStringLiteral("a"), ano},
                 {QStringLiteral("m"), mes},
                 {QStringLiteral("c"), QVariant::fromValue(creditos.icms)},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("f"), filialAtual()}});
    for (const auto &l : creditos.pisCofins) {
        // the grid's blank line is no credit
        if (l.pis.isZero() && l.cofins.isZero() && l.cod.trimmed().isEmpty()) continue;
        // Reached when at least one of the three values is filled, so a code with zero amounts is
        // stored too.
        SQL_Executa(QStringLiteral("INSERT INTO fc_credant_i (ano, mes, pis, cofins, cod, codfil) VALUES (:a, :m, :p, :c, :k, :f)"),
                    {{QStringLiteral("a"), ano},
                     {QStringLiteral("m"), mes},
                     {QStringLiteral("p"), QVariant::fromValue(l.pis)},
                     {QStringLiteral("c"), QVariant::fromValue(l.cofins)},
                     {QStringLiteral("k"), l.cod.trimmed()},
                     {QStringLiteral("f"), filialAtual()}});
    }
    t.Confirma();
}

// --- ICMS apuration ---------------------------------------------------------------------------

namespace {

// The order must match both sides of the inserts: the first three are selected by each statement
// itself and the other six come from somas in this same sequence. The columns cfop_i and zero are
// left out and get their values at the end of ApuraIcms.
const char *colunasApuracao = "movto, cidade, cfop, vcontabil, basecalc, tributo, isento, outros, ipi";

// The six sums for the work table, read from the ledger lines under the given alias. IPI always
// has its own column; comIpi only decides whether it also enters the accounting value. With base
// 100, exempt 20, others 5 and IPI 10, vcontabil is 135 with it and 125 without.
QString somas(const char *alias, bool comIpi)
{
    const QString a = QString::fromLatin1(alias);
    auto c = [&](const char *col) { return QStringLiteral("COALESCE(%1.%2, 0)").arg(a, QLatin1String(col)); };
    return QStringLiteral("SUM(%1 + %2 + %3%4), SUM(%1), SUM(%5), SUM(%2), SUM(%3), SUM(%6)")
        .arg(c("basecalc"), c("isento"), c("outros"), comIpi ? QStringLiteral(" + ") + c("ipi") : QString(), c("tributado"), c("ipi"));
}

// The own notes of one operation into the work table as one side.
void registra(const QString &tabela, const QString &movto, const QString &operacao, const Params &p)
{
    // movto is written into the statement as a literal, not bound, so it is limited to the two
    // values the work table uses.
    if (movto != QLatin1String("S") && movto != QLatin1String("E"))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em \"codre\" na função \"registra\"."));
    if (operacao != QLatin1String("SA") && operacao != QLatin1String("EN"))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em \"codop\" na função \"registra\"."));
    Params q = p;
    q << qMakePair(QStringLiteral("op"), QVariant(operacao));
    // The inner join to fc_nf demands a finished note of the requested operation behind the ledger
    // record. Rows are kept per number and city, finer than the reports need, as SqlApuracaoIcms
    // sums them again.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) SELECT '%3', c.municipio, i.codfisco, %4 FROM fc_regsi i INNER JOIN fc_regs r ON "
                               "r.codigo = i.codigo INNER JOIN fc_nf n ON n.codigo = r.codvinculado AND n.posicao = 'F' AND "
                               "n.operacao = :op LEFT JOIN cliente c ON c.codigo = r.resp WHERE r.codfil = :f AND r.posicao = 'F' "
                               "AND r.dtemissao BETWEEN :i AND :t GROUP BY i.codfisco, r.numero, c.municipio")
                    .arg(tabela, QLatin1String(colunasApuracao), movto, somas("i", true)),
                q);
}

}  // namespace

// Collects the period's ledger movement into a work table and returns its name with debits,
// credits, previous credit, reversals and FECP. The balance is not worked out here. The dates
// filter the ledgers, but the previous credit and the reversals go by the month of inicio, so the
// period is expected to lie within one month.
tApuracaoIcms ApuraIcms(const QDate &inicio, const QDate &fim)
{
    tApuracaoIcms a;
    // The day before the first of the month, which also crosses the year: any start in January
    // gives 31 December of the year before.
    const QDate anterior = QDate(inicio.year(), inicio.month(), 1).addDays(-1);

    MsgStatus(QStringLiteral("Verificando Escrituração Fiscal (Entrada/Saída)..."));
    // Has to come before the inserts, so that they sum records already rewritten to the current
    // layout. It runs outside this function's own transactions, and a failure further down does
    // not by itself undo the rewriting.
    AtualizaEscrituracaoPeriodo(inicio, fim);

    MsgStatus(QStringLiteral("Criando base de dados temporária..."));
    a.tabela = SQL_NomeTabelaTemp();
    {
        // Creating the table is confirmed on its own, in a transaction that ends with this block;
        // the t declared below covers only the filling and the totals.
        TransacaoSql t;
        SQL_Executa(Dialeto::criaTemporaria(a.tabela, QStringLiteral(
                                                          "MOVTO CHAR(1), CIDADE NUMERIC(10), CFOP NUMERIC(4), CFOP_I NUMERIC(1), "
                                                          "VCONTABIL NUMERIC(16,2), BASECALC NUMERIC(16,2), TRIBUTO NUMERIC(14,2), "
                                                          "ISENTO NUMERIC(14,2), OUTROS NUMERIC(14,2), IPI NUMERIC(14,2), ZERO "
                                                          "NUMERIC(10,2)")));
        t.Confirma();
    }

    const Params p{{QStringLiteral("f"), filialAtual()}, {QStringLiteral("i"), inicioDia(inicio)}, {QStringLiteral("t"), fimDia(fim)}};
    TransacaoSql t;
    MsgStatus(QStringLiteral("Apurando Registros de Entrada..."));
    // Entry records of kind 65 are left out. The COALESCE keeps those with a null kind, which a
    // bare comparison would drop.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) SELECT 'E', c.municipio, i.codfisco, %3 FROM fc_regei i INNER JOIN fc_rege r ON "
                               "r.codigo = i.codigo LEFT JOIN cliente c ON c.codigo = r.resp WHERE r.dtentrada BETWEEN :i AND :t AND "
                               "r.posicao = 'F' AND r.codfil = :f AND COALESCE(r.especie, '') <> '65' GROUP BY i.codfisco, r.numero, "
                               "c.municipio")
                    .arg(a.tabela, QLatin1String(colunasApuracao), somas("i", true)),
                p);

    MsgStatus(QStringLiteral("Apurando Registros de Saída..."));
    registra(a.tabela, QStringLiteral("S"), QStringLiteral("SA"), p);
    // Own notes are in the exit ledger even when they document an entry, so these are read from
    // there but counted on the entry side, where their tax becomes credit.
    registra(a.tabela, QStringLiteral("E"), QStringLiteral("EN"), p);
    // ECF records are selected by the movement date in fc_regsecf and not by the issue date of the
    // ledger head. Their IPI stays out of the accounting value.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) SELECT 'S', c.municipio, i.codfisco, %3 FROM fc_regsi i INNER JOIN fc_regs r ON "
                               "r.codigo = i.codigo INNER JOIN fc_regsecf e ON e.codigo = r.codigo LEFT JOIN cliente c ON c.codigo = "
                               "r.resp WHERE r.codfil = :f AND r.posicao = 'F' AND e.ecfdtmovto BETWEEN :i AND :t GROUP BY "
                               "i.codfisco, r.numero, c.municipio")
                    .arg(a.tabela, QLatin1String(colunasApuracao), somas("i", false)),
                p);
    // Kind 65 is grouped without the number, giving one row per CFOP and city for the whole period
    // instead of one per document.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) SELECT 'S', c.municipio, i.codfisco, %3 FROM fc_regsi i INNER JOIN fc_regs r ON "
                               "r.codigo = i.codigo LEFT JOIN cliente c ON c.codigo = r.resp WHERE r.codfil = :f AND r.posicao = "
                               "'F' AND r.especie = '65' AND r.dtemissao BETWEEN :i AND :t GROUP BY i.codfisco, c.municipio")
                    .arg(a.tabela, QLatin1String(colunasApuracao), somas("i", false)),
                p);

    MsgStatus(QStringLiteral("Calculando crédito anterior..."));
    a.creditoAnterior = moedaUnica(QStringLiteral("SELECT credito FROM fc_credant WHERE tributo = 'I' AND mes = :m AND ano = :a AND "
                                                  "codfil = :f"),
                                   {{QStringLiteral("m"), anterior.month()}, {QStringLiteral("a"), anterior.year()},
                                    {QStringLiteral("f"), filialAtual()}});

    MsgStatus(QStringLiteral("Calculando estornos de crédito ou débito..."));
    const Params mes{{QStringLiteral("m"), inicio.month()}, {QStringLiteral("a"), inicio.year()}, {QStringLiteral("f"), filialAtual()}};
    a.estornoCredito = moedaUnica(QStringLiteral("SELECT SUM(valor) FROM fc_estornocreditodebito WHERE tipo = 'C' AND mes = :m AND "
                                                 "ano = :a AND codfil = :f"),
                                  mes);
    // Debit reversals are returned with the sign turned, unlike the credit ones: stored amounts
    // adding up to 50.00 come back as -50.00. Whoever combines the totals must take this into
    // account.
    a.estornoDebito = -moedaUnica(QStringLiteral("SELECT SUM(valor) FROM fc_estornocreditodebito WHERE tipo = 'D' AND mes = :m AND "
                                                 "ano = :a AND codfil = :f"),
                                  mes);

    MsgStatus(QStringLiteral("Calculando FECP..."));
    a.fecp = fisco_CalculaFecp(inicio, fim);

    MsgStatus(QStringLiteral("Aguarde..."));
    // Keeps the first digit of the CFOP, by which the report groups. The cast gives a division of
    // integers, 5929 to 5; the decimal quotient 5.929 could be rounded to 6 in the one-digit
    // column.
    SQL_Executa(QStringLiteral("UPDATE %1 SET cfop_i = %2 / 1000").arg(a.tabela, Dialeto::comoInteiro(QStringLiteral("cfop"))));
    // No insert fills zero, so this is what gives that column its value; the amounts already
    // arrive coalesced from somas.
    for (const char *c : {"vcontabil", "basecalc", "tributo", "isento", "outros", "ipi", "zero"})
        SQL_Executa(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(a.tabela, QLatin1String(c)));
    // Whatever is not 'E' counts as debit, so the two sums together cover the table. The side is
    // trimmed in case the CHAR column comes back padded.
    a.debitos = moedaUnica(QStringLiteral("SELECT SUM(tributo) FROM %1 WHERE TRIM(movto) <> 'E'").arg(a.tabela), {});
    a.creditos = moedaUnica(QStringLiteral("SELECT SUM(tributo) FROM %1 WHERE TRIM(movto) = 'E'").arg(a.tabela), {});
    t.Confirma();
    MsgStatus();
    return a;
}

// Reads the table ApuraIcms filled, so it is usable only with that function's result. The
// statement takes no parameters.
tSqlLivro SqlApuracaoIcms(const tApuracaoIcms &a, bool porEstado)
{
    const QString somas = QStringLiteral("SUM(t.vcontabil) AS vcontabil, SUM(t.basecalc) AS basecalc, SUM(t.tributo) AS tributo, "
                                         "SUM(t.isento) AS isento, SUM(t.outros) AS outros, SUM(t.ipi) AS ipi, SUM(t.zero) AS zero");
    tSqlLivro r;
    // By state, the city leads to the state through a left join: movement without a known city
    // stays in the totals under a null state, so both versions of the report add up to the same
    // amounts.
    if (porEstado)
        r.sql = QStringLiteral("SELECT t.movto, m.uf, %2 FROM %1 t LEFT JOIN cidades m ON m.codigo = t.cidade GROUP BY t.movto, m.uf "
                               "ORDER BY t.movto, m.uf")
                    .arg(a.tabela, somas);
    else
        r.sql = QStringLiteral("SELECT t.movto, t.cfop, t.cfop_i, %2 FROM %1 t GROUP BY t.movto, t.cfop, t.cfop_i ORDER BY t.movto, "
                               "t.cfop")
                    .arg(a.tabela, somas);
    return r;
}

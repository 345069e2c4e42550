/*
 * Builds and runs the SQL that lists the documents a load list may receive, and turns the rows
 * into DocRomaneio values. The searches assemble a text of conditions and a ParametrosSql list
 * side by side: periodo, filtro and foraDeRomaneio add their pieces, and pedidos or
 * foraDosRomaneios places them after a fixed WHERE. Every added piece therefore begins with "
 * AND", and each named parameter in the text needs its entry in the list. The window functions
 * work on dates alone, while rom_Destino reuses the SQL of the look-up window to validate a typed
 * code.
 */
#include "logistics/documento/SelecaoRomaneio.h"

#include "logistics/documento/CamposRomaneio.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QTime>

#include <functional>

using namespace romaneio;

namespace {

// The document `coluna` of kind `tipo` is on no load list that is not cancelled.
QString foraDeRomaneio(const QString &coluna, const char *tipo)
{
    // A null posicao is read as 'A', so a line on such a list still blocks the document; only 'C'
    // releases it. The kind is compared as well as the number, because an order and a delivery may
    // share the same code.
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM at_rneioi ri JOIN at_rneio rr ON rr.codigo = ri.codigo WHERE ri.pedido = ") +
           coluna + QStringLiteral(" AND ri.tipo = '") + QLatin1String(tipo) +
           QStringLiteral("' AND COALESCE(rr.posicao, 'A') <> 'C')");
}

// Both ends are inclusive and cover whole days: a period from day 1 to day 3 becomes day 1 at
// 00:00:00 through day 3 at 23:59:59. The names d1 and d2 are taken by this condition, so a query
// that uses it must not bind them to something else.
void periodo(const FiltroSelecao &f, const QString &coluna, QString &w, ParametrosSql &p)
{
    w += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= :d1 AND ") + coluna + QStringLiteral(" <= :d2");
    p.append({QStringLiteral("d1"), QDateTime(f.inicio, QTime(0, 0))});
    p.append({QStringLiteral("d2"), QDateTime(f.fim, QTime(23, 59, 59))});
}

// The filter's condition: the customer's route or the customer (and, for
// orders, the salesperson or the city).
void filtro(const FiltroSelecao &f, const QString &cliente, const QString &vendedor, QString &w, ParametrosSql &p)
{
    // Nenhum returns before the append below, so :cod is bound only when the text mentions it. The
    // route and city cases name the alias `c`, which means the query must join the customer under
    // that alias.
    switch (f.tipo) {
    case FiltroSelecao::Nenhum: return;
    case FiltroSelecao::Rota: w += QStringLiteral(" AND c.at_rota = :cod"); break;
    case FiltroSelecao::Cliente: w += QStringLiteral(" AND ") + cliente + QStringLiteral(" = :cod"); break;
    case FiltroSelecao::Vendedor: w += QStringLiteral(" AND ") + vendedor + QStringLiteral(" = :cod"); break;
    case FiltroSelecao::Cidade: w += QStringLiteral(" AND c.municipio = :cod"); break;
    }
    p.append({QStringLiteral("cod"), f.codigo});
}

// Selects the joins and the ordering in pedidos; the conditions themselves come from the caller.
enum class ModoPedidos { Periodo, Origem, Numero };

QList<DocRomaneio> pedidos(ModoPedidos modo, const QString &where, const ParametrosSql &params, bool rotaPorNome)
{
    // By number, an order is found even if its customer has no matching city. By period, the city
    // is required but the route is optional; the other two modes drop orders whose customer has no
    // route.
    const bool semCidade = modo == ModoPedidos::Numero;
    const bool rotaObrigatoria = modo != ModoPedidos::Periodo;
    TQuery q;
    // The text ends inside the WHERE clause, so `where` has to start with " AND". Only the search
    // by number sorts by customer name first, with the order code as tie-breaker.
    SQL_Consulta(QStringLiteral("SELECT p.codigo, v.codoff, p.dtstatus, c.codigo AS cli, c.nome, c.bairro, cd.nome AS cidade, cd.uf, "
                                "v.valor, ro.codigo AS rota, ro.nome AS nomerota FROM at_pedido p JOIN venda v ON v.codigo = p.codigo "
                                "JOIN cliente c ON c.codigo = v.resp ") +
                     (semCidade ? QStringLiteral("LEFT ") : QString()) +
                     QStringLiteral("JOIN cidades cd ON cd.codigo = c.municipio ") +
                     (rotaObrigatoria ? QString() : QStringLiteral("LEFT ")) +
                     QStringLiteral("JOIN at_rota ro ON ro.codigo = c.at_rota WHERE v.flagvnd = 'PE' AND v.cancelado IS NULL") + where +
                     (modo == ModoPedidos::Numero ? QStringLiteral(" ORDER BY c.nome, p.codigo") : QStringLiteral(" ORDER BY p.codigo")),
                 params, &q);
    QList<DocRomaneio> l;
    for (q.First(); !q.Eof(); q.Next()) {
        DocRomaneio d;
        d.codigo = inteiro(q, "codigo");
        d.numero = inteiro(q, "codoff");
        d.data = data(q, "dtstatus");
        d.pessoa = codigoNome(inteiro(q, "cli"), txt(q, "nome"));
        d.bairro = txt(q, "bairro");
        // An empty city leaves the whole text empty instead of a lone separator; "Santos" with
        // "SP" gives "Santos - SP".
        d.cidade = txt(q, "cidade").isEmpty() ? QString() : txt(q, "cidade") + QStringLiteral(" - ") + txt(q, "uf");
        d.valor = moeda(q, "valor");
        // The period search left-joins the route, hence the null test before code and name are
        // combined; without a route d.rota keeps its default.
        if (rotaPorNome) d.rota = txt(q, "nomerota");
        else if (!q.FieldByName(QStringLiteral("rota")).IsNull()) d.rota = codigoNome(inteiro(q, "rota"), txt(q, "nomerota"));
        l << d;
    }
    return l;
}

// COALESCE matters here: NULL NOT IN (...) is not true in SQL, so without it orders with a null
// posicao would vanish from the search.
QString posicoesPedido(bool fechados)
{
    return fechados ? QStringLiteral(" AND COALESCE(p.posicao, '') NOT IN ('X', 'C')")
                    : QStringLiteral(" AND COALESCE(p.posicao, '') NOT IN ('X', 'C', 'F')");
}

} // namespace

// The order is checked only when both dates are valid, and equal dates pass as a one-day period.
void rom_ChecaPeriodo(const FiltroSelecao &f)
{
    if (f.inicio.isValid() && f.fim.isValid() && f.inicio > f.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

QList<DocRomaneio> rom_PesquisaPedidos(const FiltroSelecao &f, bool fechados)
{
    rom_ChecaPeriodo(f);
    ParametrosSql p;
    QString w;
    // The period applies to the sale's date, whereas the date shown on each row is p.dtstatus, so
    // a row may display a day outside the period.
    periodo(f, QStringLiteral("v.data"), w, p);
    w += posicoesPedido(fechados) + foraDeRomaneio(QStringLiteral("p.codigo"), "P");
    filtro(f, QStringLiteral("v.resp"), QStringLiteral("p.funario"), w, p);
    return pedidos(ModoPedidos::Periodo, w, p, false);
}

// No foraDeRomaneio here: these orders are on the source list by definition, and while that list
// is not cancelled the condition would remove them all.
QList<DocRomaneio> rom_PedidosDaOrigem(int origem)
{
    return pedidos(ModoPedidos::Origem,
                   QStringLiteral(" AND p.codigo IN (SELECT pedido FROM at_rneioi WHERE codigo = :o AND tipo = 'P')"),
                   {{QStringLiteral("o"), origem}}, true);
}

QList<DocRomaneio> rom_PedidosPorNumero(int codoff, bool fechados)
{
    return pedidos(ModoPedidos::Numero,
                   QStringLiteral(" AND v.codoff = :n") + posicoesPedido(fechados) + foraDeRomaneio(QStringLiteral("p.codigo"), "P"),
                   {{QStringLiteral("n"), codoff}}, true);
}

QDateTime rom_MomentoJanela(const QDate &data, const QString &hora, bool inicio)
{
    if (!data.isValid()) return {};
    QString h = hora.trimmed();
    // Trimming reduces the blank mask to ":". It has to be replaced before parsing, since it would
    // not parse as a time and the moment would come out invalid.
    if (h.isEmpty() || h == QLatin1String(":")) h = inicio ? QStringLiteral("00:00") : QStringLiteral("23:59");
    const QTime t = QTime::fromString(h, QStringLiteral("hh:mm"));
    if (!t.isValid()) return {};
    return QDateTime(data, t);
}

// Corrects at most one end per call, because each correction returns at once. With a start of
// 09:00 and a `menor` of 08:00 on the same day, `inicio` becomes 08:00 and the text is returned
// without the end having been compared to `maior`; another call checks the rest.
QString rom_ChecaJanela(QDateTime &inicio, QDateTime &fim, const QDateTime &menor, const QDateTime &maior)
{
    if (!inicio.isValid() || !fim.isValid()) return QStringLiteral("Período inicial/final não informado ou inválido.");
    if (inicio > fim) return QStringLiteral("Data/Hora inicial não pode ser maior que final.");
    const QString formato = QStringLiteral("dd/MM/yyyy hh:mm");
    // An invalid `menor` or `maior` means no restriction on that side, so the comparison is
    // skipped.
    if (menor.isValid() && inicio > menor) {
        inicio = menor;
        return QStringLiteral("Data/Hora inicial não pode ser maior que a data do menor ítem programado ( ") + menor.toString(formato) +
               QStringLiteral(").");
    }
    if (maior.isValid() && fim < maior) {
        fim = maior;
        return QStringLiteral("Data/Hora inicial não pode ser menor que a data do maior ítem programado ( ") + maior.toString(formato) +
               QStringLiteral(").");
    }
    return QString();
}

// Sums quantity times unit weight: 10 units of 2.5 and 4 of 1 give 29. The aggregate returns one
// row even when no line matches, so the field is read without testing for an empty result. The
// same conditions appear in the weight subquery of rom_PesquisaEntregas, and the two must change
// together to keep showing equal weights.
Currency rom_PesoEntrega(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(p.qt * e.pesob) AS peso FROM entrega_p p JOIN entrega_i i ON i.codigo = p.codigo AND i.seq = p.seq "
                                "JOIN estoque e ON e.codigo = i.codprod WHERE p.codigo = :c AND p.posicao = 'A' AND COALESCE(p.romaneio, 0) = 0"),
                 {{QStringLiteral("c"), codigo}}, &q);
    return moeda(q, "peso");
}

QList<DocRomaneio> rom_PesquisaEntregas(const QDateTime &inicio, const QDateTime &fim, int rota, int codigo)
{
    ParametrosSql p{{QStringLiteral("d1"), inicio}, {QStringLiteral("d2"), fim}};
    QString w;
    // Zero or less means no restriction, and then neither the condition nor its parameter is
    // added.
    if (rota > 0) {
        w += QStringLiteral(" AND c.at_rota = :rota");
        p.append({QStringLiteral("rota"), rota});
    }
    if (codigo > 0) {
        w += QStringLiteral(" AND e.codigo = :e");
        p.append({QStringLiteral("e"), codigo});
    }
    TQuery q;
    // EXISTS keeps a delivery to one row however many of its schedule lines fall in the window.
    // The weight subquery ignores the window: it adds up all open lines not yet on a load list,
    // including those scheduled for other days.
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.data, c.codigo AS cli, c.nome, f.codigo AS fil, f.nome AS nomefil, c.endereco, "
                                "c.numero, c.bairro, (SELECT SUM(pp.qt * pe.pesob) FROM entrega_p pp JOIN entrega_i pi ON "
                                "pi.codigo = pp.codigo AND pi.seq = pp.seq JOIN estoque pe ON pe.codigo = pi.codprod WHERE "
                                "pp.codigo = e.codigo AND pp.posicao = 'A' AND COALESCE(pp.romaneio, 0) = 0) AS peso "
                                "FROM entrega e JOIN cliente c ON c.codigo = e.resp LEFT JOIN filiais f ON f.codigo = e.codfil "
                                "WHERE EXISTS (SELECT 1 FROM entrega_p x JOIN entrega_i xi ON xi.codigo = x.codigo AND xi.seq = x.seq "
                                "WHERE x.codigo = e.codigo AND x.posicao = 'A' AND x.dtentrega >= :d1 AND x.dtentrega <= :d2)") +
                     w + foraDeRomaneio(QStringLiteral("e.codigo"), "E") + QStringLiteral(" ORDER BY e.codigo"),
                 p, &q);
    QList<DocRomaneio> l;
    for (q.First(); !q.Eof(); q.Next()) {
        DocRomaneio d;
        // A delivery has no separate visible number, so its code fills both fields.
        d.codigo = d.numero = inteiro(q, "codigo");
        d.data = data(q, "data");
        d.pessoa = codigoNome(inteiro(q, "cli"), txt(q, "nome"));
        d.filial = q.FieldByName(QStringLiteral("fil")).IsNull() ? QString() : codigoNome(inteiro(q, "fil"), txt(q, "nomefil"));
        d.pesoBruto = moeda(q, "peso");
        d.endereco = txt(q, "endereco") + QStringLiteral(" - Nº ") + txt(q, "numero") + QStringLiteral(" - ") + txt(q, "bairro");
        l << d;
    }
    return l;
}

namespace {

// The documents of kind `tipo` (table alias `x`) that no load list holds:
// `select` up to its fixed condition, then the filter's period on
// `colunaData` and its customer on x.resp, ordered by x.codigo; each row's
// code, date and person's name read alike, what else it shows by `le`.
QList<DocRomaneio> foraDosRomaneios(const FiltroSelecao &f, ParametrosSql p, const QString &select, QLatin1Char x, const char *colunaData,
                                    const char *tipo, const std::function<void(TQuery &, DocRomaneio &)> &le)
{
    // Checked before any SQL is built, as in the order search.
    rom_ChecaPeriodo(f);
    const QString coluna = QString(x) + QLatin1Char('.');
    const QString chave = coluna + QStringLiteral("codigo");
    QString w;
    periodo(f, coluna + QLatin1String(colunaData), w, p);
    // The salesperson column is passed empty, so the filter's type must not be Vendedor in the
    // searches that come through here.
    filtro(f, coluna + QStringLiteral("resp"), QString(), w, p);
    TQuery q;
    // `select` must already contain its WHERE. Its own parameters arrive in `p`, a private copy to
    // which the period and filter values were added above.
    SQL_Consulta(select + w + foraDeRomaneio(chave, tipo) + QStringLiteral(" ORDER BY ") + chave, p, &q);
    return documentosDasLinhas(q, colunaData, le);
}

} // namespace

QList<DocRomaneio> rom_PesquisaMovimentos(const FiltroSelecao &f)
{
    // The branch is bound by the caller, ahead of the parameters that foraDosRomaneios appends.
    return foraDosRomaneios(f, {{QStringLiteral("fil"), SessaoAtual().codFilial}},
                            QStringLiteral("SELECT m.codigo, m.dtstatus, c.nome, t.nome AS nomemov FROM movintc m LEFT JOIN cliente c ON c.codigo = m.resp "
                                           "LEFT JOIN movint t ON t.codigo = m.movint WHERE m.posicao = 'F' AND m.codfil = :fil"),
                            QLatin1Char('m'), "dtstatus", "M", [](TQuery &q, DocRomaneio &d) { d.movimento = txt(q, "nomemov"); });
}

QList<DocRomaneio> rom_PesquisaConsignacoes(const FiltroSelecao &f)
{
    return foraDosRomaneios(f, {},
                            QStringLiteral("SELECT s.codigo, s.data, s.posicao, c.codigo AS cli, c.nome, s.valor, ro.codigo AS rota, ro.nome AS nomerota "
                                           "FROM at_consig s LEFT JOIN cliente c ON c.codigo = s.resp LEFT JOIN at_rota ro ON ro.codigo = c.at_rota "
                                           "WHERE s.posicao = 'A'"),
                            QLatin1Char('s'), "data", "C", [](TQuery &q, DocRomaneio &d) {
                                d.posicao = txt(q, "posicao");
                                // Consignments show the person as code and name together, so the
                                // field is set here from both columns.
                                d.pessoa = codigoNome(inteiro(q, "cli"), txt(q, "nome"));
                                d.valor = moeda(q, "valor");
                                if (!q.FieldByName(QStringLiteral("rota")).IsNull()) d.rota = codigoNome(inteiro(q, "rota"), txt(q, "nomerota"));
                            });
}

QList<DocRomaneio> rom_PesquisaDevolucoes(const FiltroSelecao &f)
{
    return foraDosRomaneios(f, {},
                            QStringLiteral("SELECT d.codigo, d.emissao, d.resp, c.nome, fu.nome AS nomevendor, d.valor FROM devoluc d "
                                           "LEFT JOIN cliente c ON c.codigo = d.resp LEFT JOIN at_funario fu ON fu.codigo = d.funario "
                                           "WHERE d.recolher = 'P'"),
                            QLatin1Char('d'), "emissao", "D", [](TQuery &q, DocRomaneio &d) {
                                d.cliente = inteiro(q, "resp");
                                d.vendedor = txt(q, "nomevendor");
                                d.valor = moeda(q, "valor");
                            });
}

// Appends to `params` without clearing it and returns text still open inside the WHERE, so that a
// caller can add further conditions, as rom_Destino does.
QString rom_SqlRomaneiosAbertos(int origem, ParametrosSql &params)
{
    QString sql = QStringLiteral("SELECT r.codigo, t.nome AS transportnome, r.emissao, ro.nome AS rotanome FROM at_rneio r "
                                 "LEFT JOIN at_rota ro ON ro.codigo = r.rota LEFT JOIN cliente t ON t.codigo = r.transport "
                                 "WHERE r.posicao = 'A'");
    if (origem > 0) {
        sql += QStringLiteral(" AND r.codigo <> :origem");
        params.append({QStringLiteral("origem"), origem});
    }
    return sql;
}

bool rom_Destino(int codigo, int origem, RomaneioDestino &destino)
{
    // Reset first, so a refused code leaves no data from an earlier choice.
    destino = RomaneioDestino();
    if (codigo <= 0) return false;
    ParametrosSql p;
    // Typed codes obey the same rules as the look-up window because both use this SQL. With source
    // 12 and code 12, the conditions "<> 12" and "= 12" exclude each other, no row is found and
    // the result is false.
    QString sql = rom_SqlRomaneiosAbertos(origem, p) + QStringLiteral(" AND r.codigo = :c");
    p.append({QStringLiteral("c"), codigo});
    TQuery q;
    if (SQL_Consulta(sql, p, &q) == 0) return false;
    destino.codigo = codigo;
    destino.emissao = data(q, "emissao");
    destino.transportadora = txt(q, "transportnome");
    destino.rota = txt(q, "rotanome");
    return true;
}

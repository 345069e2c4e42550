/*
 * Loads a load list into working data, gathers its goods into a weighted summary and writes the
 * whole back in one transaction. rom_Carrega fills the documents and the manifest but not the
 * summary, which rom_AtualizaCarga builds from those lists and rom_Salva rebuilds before it
 * writes. Manifest goods exist in the database as razaloja postings under the text of
 * rom_Processo, so loading and saving both work out the current quantity by netting those rows
 * through manifestoCarregado. An order transfer passes through the shared state of
 * rom_Transferencia, which the save reads to take the moved orders off their source.
 */
#include "logistics/documento/Romaneio.h"

#include "logistics/documento/CamposRomaneio.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "stock/posting/AtuEstoque.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <functional>

using namespace romaneio;

namespace {

// ":p0, :p1, ..." for the codes, their values appended to `params`.
QString lista(const QString &prefixo, const QStringList &valores, ParametrosSql &params)
{
    QStringList nomes;
    // The prefix keeps the names apart when several lists share one statement: "cs" with two codes
    // gives ":cs0, :cs1" beside ":ve0". No codes give an empty text, and so an "IN ()", which is
    // why the callers test for an empty list first.
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = prefixo + QString::number(i);
        nomes << QLatin1Char(':') + nome;
        params.append({nome, valores[i]});
    }
    return nomes.join(QStringLiteral(", "));
}

// The codes go out as text because they are matched against razaloja.processo, a text column that
// also holds values such as "RO-000042".
QStringList codigos(const QList<DocRomaneio> &docs)
{
    QStringList l;
    for (const DocRomaneio &d : docs) l << QString::number(d.codigo);
    return l;
}

// Matches the letters anywhere and in either case, so "und" and "UNID" count as whole units and
// "KG" does not.
bool umaUnidade(const QString &un) { return un.toUpper().contains(QLatin1String("UN")); }

// Merges one quantity into the summary, keyed by product and normalised barcode. Description, unit
// and unit weights come from the call that creates the row; later calls add to the quantities
// alone, so the order of the calls decides what a merged row shows.
void adiciona(QList<ItemCarga> &carga, int codigo, const QString &descricao, const QString &un, Currency pesoLiqUnit,
              Currency pesoBrutoUnit, const QString &codBarras, Currency devolvido, Currency quant)
{
    const QString barras = codBarras.trimmed().toUpper();
    auto it = std::find_if(carga.begin(), carga.end(), [&](const ItemCarga &c) {
        return c.codigo == codigo && c.codBarras.trimmed().toUpper() == barras;
    });
    if (it == carga.end()) {
        ItemCarga c;
        c.codigo = codigo;
        c.codBarras = barras;
        c.descricao = descricao;
        c.un = un.trimmed();
        c.pesoLiqUnit = pesoLiqUnit;
        c.pesoBrutoUnit = pesoBrutoUnit;
        carga.append(c);
        // The append may move the list's storage, so the iterator is taken again before it is used
        // below.
        it = carga.end() - 1;
    }
    it->quant = (it->quant + quant).rounded(3);
    it->qtDevolvido = (it->qtDevolvido + devolvido).rounded(3);
    // The net quantity and the weights are worked out again from the running totals, not added up
    // call by call. With 10 loaded, 2 returned and a unit weight of 1.5, the net is 8 and the
    // weight 12.
    it->qtFinalizada = it->quant - it->qtDevolvido;
    it->pesoLiq = (it->qtFinalizada * it->pesoLiqUnit).rounded(3);
    it->pesoBruto = (it->qtFinalizada * it->pesoBrutoUnit).rounded(3);
}

// The stored position under the save's lock; empty when there is no such
// load list.
QString posicaoGravada(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), codigo}}, &q);
    // "?" marks a load list with no row and keeps it apart from one whose posicao is blank.
    return q.IsEmpty() ? QStringLiteral("?") : txt(q, "posicao");
}

// Lets a missing load list, a blank posicao and "A" pass; "C" is reported as cancelled and any
// other value as closed. It belongs inside the save's transaction, since the row lock taken by the
// read has to last until the writes are done.
void checaAberto(int codigo)
{
    const QString p = posicaoGravada(codigo);
    if (p == QLatin1String("?") || p == QLatin1String("A") || p.isEmpty()) return;
    Aviso(QStringLiteral("O romaneio ") + QString::number(codigo) + QStringLiteral(" foi ") +
          (p == QLatin1String("C") ? QStringLiteral("cancelado") : QStringLiteral("fechado")) +
          QStringLiteral(" em outra estação e não pode mais ser alterado."));
}

// What the load list's manifest already carries: per product, the net of its
// loading rows and the unit value of its last exit.
struct Carregado
{
    Currency quant, unitario;
};
// Exits are posted as negative quantities, so the net carried is the sum with its sign turned:
// postings of -10, -5 and +3 leave 12. A product that came back in full stays in the map with 0,
// so callers have to expect zero entries.
QMap<int, Carregado> manifestoCarregado(int codigo)
{
    QMap<int, Carregado> m;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, quant, unitario, info FROM razaloja WHERE processo = :p AND movto = 'MF' "
                                "ORDER BY chavepri"),
                 {{QStringLiteral("p"), rom_Processo(codigo)}}, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        // Rows with something in info are not loading rows and stay out of the net.
        if (!txt(q, "info").isEmpty()) continue;
        Carregado &c = m[inteiro(q, "codigo")];
        const Currency quant = moeda(q, "quant");
        c.quant = c.quant - quant;
        // Rows come in chavepri order, so the last exit's value wins; a positive row lowers the
        // quantity but leaves the value alone.
        if (quant < Currency(0)) c.unitario = moeda(q, "unitario");
    }
    return m;
}

// The documents of one kind the load list holds: a row each of `sql` (the
// load list bound as :c), its code (its number too), its date (the column
// `colunaData`) and its person's name read alike, what else it shows by
// `le`.
QList<DocRomaneio> documentos(const QString &sql, const ParametrosSql &c, const char *colunaData,
                              const std::function<void(TQuery &, DocRomaneio &)> &le)
{
    TQuery q;
    SQL_Consulta(sql, c, &q);
    return documentosDasLinhas(q, colunaData, le);
}

} // namespace

// One instance for the whole program, handed out by reference so that a change made by one caller
// is seen by the others.
TransferenciaRomaneio &rom_Transferencia()
{
    static TransferenciaRomaneio t;
    return t;
}

// 42 gives "RO-000042"; six digits is a minimum width, so a longer number is not cut. Postings are
// found again by this exact text, so a change of format would cut stored load lists off from their
// manifest.
QString rom_Processo(int codigo) { return QStringLiteral("RO-") + QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')); }

// Blank text counts as "S". A value already reduced to its letter comes out unchanged, so
// rom_Salva can pass the stored letter through again.
QString rom_LetraModoFrete(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("S") : t.left(1).toUpper();
}

// Customer returns carry a value too but are left out of the total, and manifest subtotals count
// without deducting what came back. The sum is not rounded here; rom_Salva rounds it to two places
// when storing it.
Currency rom_Valor(const DadosRomaneio &d)
{
    Currency v;
    for (const DocRomaneio &c : d.consignacoes) v = v + c.valor;
    for (const DocRomaneio &p : d.pedidos) v = v + p.valor;
    for (const ItemManifesto &m : d.manifesto) v = v + m.subtotal;
    return v;
}

bool rom_JanelaCarregada(int codigo, QDateTime &menor, QDateTime &maior)
{
    // A romaneio of 0 in entrega_p marks a line that no load list carries, so asking for number 0
    // would return the window of the free lines.
    if (codigo <= 0) return false;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MIN(dtentrega) AS d1, MAX(dtentrega) AS d2 FROM entrega_p WHERE romaneio = :r AND posicao = 'A'"),
                 {{QStringLiteral("r"), codigo}}, &q);
    // An aggregate without GROUP BY yields a row even when nothing matches, so "none" shows as a
    // null minimum. Both output arguments are then left untouched.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("d1")).IsNull()) return false;
    menor = data(q, "d1");
    maior = data(q, "d2");
    return true;
}

DadosRomaneio rom_Carrega(int codigo)
{
    DadosRomaneio d;
    const ParametrosSql c{{QStringLiteral("c"), codigo}};
    TQuery h;
    SQL_Consulta(QStringLiteral("SELECT * FROM at_rneio WHERE codigo = :c"), c, &h);
    // The header is read straight after this, so the code counts on Aviso not returning.
    if (h.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    d.codigo = codigo;
    d.emissao = data(h, "emissao");
    d.posicao = txt(h, "posicao");
    d.rota = inteiro(h, "rota");
    d.obs = txt(h, "obs");
    d.transport = inteiro(h, "transport");
    d.transModo = txt(h, "transmodo").isEmpty() ? QStringLiteral("S") : txt(h, "transmodo");
    d.transPlaca = txt(h, "transplaca");
    d.transUF = txt(h, "transuf");
    d.transRNTC = txt(h, "transrntc");
    // A null end leaves the date invalid, which rom_AtualizaCarga and rom_Salva take as "no
    // window".
    if (!h.FieldByName(QStringLiteral("dt1_entrega")).IsNull()) d.dt1Entrega = data(h, "dt1_entrega");
    if (!h.FieldByName(QStringLiteral("dt2_entrega")).IsNull()) d.dt2Entrega = data(h, "dt2_entrega");

    // The inner join also drops a line whose sale no longer exists, while the left join keeps an
    // order without a customer. rom_Salva rewrites at_rneioi from these lists, so an order left
    // out here loses its line at the next save unless it is added again.
    d.pedidos = documentos(QStringLiteral("SELECT v.codigo, v.codoff, v.data, c.nome, v.valor FROM at_rneioi i JOIN venda v ON v.codigo = i.pedido "
                                          "LEFT JOIN cliente c ON c.codigo = v.resp WHERE i.codigo = :c AND i.tipo = 'P' AND v.cancelado IS NULL "
                                          "ORDER BY v.codigo"),
                           c, "data", [](TQuery &q, DocRomaneio &p) {
                               // Replaces the number that was first set to the internal code,
                               // since an order is shown by its codoff.
                               p.numero = inteiro(q, "codoff");
                               p.valor = moeda(q, "valor").rounded(2);
                           });
    d.consignacoes = documentos(QStringLiteral("SELECT s.codigo, s.data, s.posicao, s.resp, c.nome, s.valor, ro.nome AS nomerota FROM at_rneioi i "
                                               "JOIN at_consig s ON s.codigo = i.pedido LEFT JOIN cliente c ON c.codigo = s.resp "
                                               "LEFT JOIN at_rota ro ON ro.codigo = c.at_rota WHERE i.codigo = :c AND i.tipo = 'C' ORDER BY s.codigo"),
                                c, "data", [](TQuery &q, DocRomaneio &s) {
                                    s.posicao = txt(q, "posicao");
                                    s.pessoa = codigoNome(inteiro(q, "resp"), txt(q, "nome"));
                                    s.valor = moeda(q, "valor");
                                    s.rota = txt(q, "nomerota");
                                });
    d.movimentos = documentos(QStringLiteral("SELECT m.codigo, m.dtstatus, c.nome, t.nome AS nomemov FROM at_rneioi i JOIN movintc m ON m.codigo = i.pedido "
                                             "LEFT JOIN cliente c ON c.codigo = m.resp LEFT JOIN movint t ON t.codigo = m.movint "
                                             "WHERE i.codigo = :c AND i.tipo = 'M' ORDER BY m.codigo"),
                              c, "dtstatus", [](TQuery &q, DocRomaneio &m) { m.movimento = txt(q, "nomemov"); });
    d.entregas = documentos(QStringLiteral("SELECT e.codigo, e.data, c.nome, e.endereco, e.bairro FROM at_rneioi i JOIN entrega e ON e.codigo = i.pedido "
                                           "LEFT JOIN cliente c ON c.codigo = e.resp WHERE i.codigo = :c AND i.tipo = 'E' ORDER BY e.codigo"),
                            c, "data", [](TQuery &q, DocRomaneio &e) {
                                e.endereco = txt(q, "endereco") + QStringLiteral(" - ") + txt(q, "bairro");
                            });
    d.devolucoes = documentos(QStringLiteral("SELECT d.codigo, d.emissao, c.nome, d.valor FROM devoluc d LEFT JOIN cliente c ON c.codigo = d.resp "
                                             "WHERE d.codigo IN (SELECT pedido FROM at_rneioi WHERE codigo = :c AND tipo = 'D') ORDER BY d.codigo"),
                              c, "emissao", [](TQuery &q, DocRomaneio &r) { r.valor = moeda(q, "valor"); });

    // the manifest: what the loading rows still carry, then what came back
    const QMap<int, Carregado> carregado = manifestoCarregado(codigo);
    // With no products the query below would contain an empty "IN ()".
    if (!carregado.isEmpty()) {
        TQuery p;
        QStringList cods;
        for (auto it = carregado.begin(); it != carregado.end(); ++it) cods << QString::number(it.key());
        ParametrosSql pp;
        const QString in = lista(QStringLiteral("m"), cods, pp);
        SQL_Consulta(QStringLiteral("SELECT codigo, nome, un FROM estoque WHERE codigo IN (") + in + QStringLiteral(") ORDER BY nome"),
                     pp, &p);
        for (p.First(); !p.Eof(); p.Next()) {
            const Carregado &c0 = carregado[inteiro(p, "codigo")];
            // Going through rom_GravaItemManifesto drops products whose net is 0, so goods taken
            // off the manifest earlier do not reappear. The subtotal passed as 0 makes it compute
            // quantity × unit value.
            rom_GravaItemManifesto(d.manifesto, inteiro(p, "codigo"), txt(p, "nome"), Currency(0), c0.unitario, c0.quant, txt(p, "un"));
        }
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, SUM(quant) AS quant FROM razaloja WHERE processo = :p AND movto = 'MD' GROUP BY codigo"),
                 {{QStringLiteral("p"), rom_Processo(codigo)}}, &q);
    // The returned quantity is attached to products still on the manifest; returns of other
    // products are ignored. The sign of the "MD" sum is dropped, so qtDevolvido is positive.
    for (q.First(); !q.Eof(); q.Next())
        for (ItemManifesto &m : d.manifesto)
            if (m.codigo == inteiro(q, "codigo")) m.qtDevolvido = moeda(q, "quant").abs().rounded(3);
    return d;
}

// The factor scales the product's weights to the unit shown: 0.5 per piece with a factor of 12
// gives 6 per pack. The quantity is not converted here and has to be in that same unit already.
void rom_AdicionaItemCarga(QList<ItemCarga> &carga, int codigo, const QString &descricao, const QString &un, Currency fator,
                           const QString &codBarras, Currency devolvido, Currency quant)
{
    if (codigo == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT pesol, pesob FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    adiciona(carga, codigo, descricao, un, moeda(q, "pesol") * fator, moeda(q, "pesob") * fator, codBarras, devolvido, quant);
}

void rom_AtualizaCarga(DadosRomaneio &d)
{
    // Starting from an empty summary lets this run again after every change without doubling
    // quantities.
    d.carga.clear();
    d.pesoLiq = d.pesoBruto = Currency(0);
    const QStringList consig = codigos(d.consignacoes), pedidos = codigos(d.pedidos), movs = codigos(d.movimentos),
                      entregas = codigos(d.entregas);
    // A row on its way to the summary: the quantity is in the unit shown and the weights are for
    // one such unit.
    struct Linha
    {
        int codigo;
        QString descricao, un, barras;
        Currency quant, pesoL, pesoB;
    };
    QList<Linha> linhas;
    if (!consig.isEmpty() || !pedidos.isEmpty() || !movs.isEmpty()) {
        ParametrosSql params;
        // One condition per kind of document present, joined by OR. The enclosing test guarantees
        // at least one, so the WHERE is not left empty.
        QStringList ou;
        if (!consig.isEmpty())
            ou << QStringLiteral("(r.movto = 'CS' AND r.processo IN (") + lista(QStringLiteral("cs"), consig, params) + QStringLiteral("))");
        if (!pedidos.isEmpty())
            ou << QStringLiteral("(r.movto = 'VE' AND r.processo IN (") + lista(QStringLiteral("ve"), pedidos, params) + QStringLiteral("))");
        // COALESCE keeps postings whose info is null; without it the comparison with 'TRANSF'
        // would be unknown and the row would be lost.
        if (!movs.isEmpty())
            ou << QStringLiteral("(r.movto = 'MI' AND r.processo IN (") + lista(QStringLiteral("mi"), movs, params) +
                      QStringLiteral(") AND COALESCE(TRIM(r.info), '') <> 'TRANSF')");
        // With this setting a product posted under two packaging barcodes gives two rows, which
        // adiciona keeps apart by barcode; without it the product gives one row showing the
        // highest barcode.
        const bool porEmbalagem = tConfig::EstEmbalagemPorItem();
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT r.codigo, MAX(e.nome) AS nome, MAX(e.un) AS unprod, MAX(r.unemb) AS unemb, "
                                    "SUM(ABS(r.quant)) AS quant, MAX(e.pesol) AS pesol, MAX(e.pesob) AS pesob, MAX(r.fatorve) AS fator, "
                                    "MAX(b.eanemb) AS ean, MAX(k.obs) AS obsean FROM razaloja r JOIN estoque e ON e.codigo = r.codigo "
                                    "LEFT JOIN razaloja_emb b ON b.razaloja = r.chavepri LEFT JOIN estcod k ON k.ean = b.eanemb WHERE ") +
                         ou.join(QStringLiteral(" OR ")) + QStringLiteral(" GROUP BY r.codigo") +
                         (porEmbalagem ? QStringLiteral(", b.eanemb") : QString()),
                     params, &q);
        for (q.First(); !q.Eof(); q.Next()) {
            Currency fator = moeda(q, "fator");
            // A missing or negative factor counts as 1, which also keeps the division below from
            // dividing by 0.
            if (fator <= Currency(0)) fator = Currency(1);
            Linha l;
            l.codigo = inteiro(q, "codigo");
            l.descricao = (txt(q, "nome") + QStringLiteral("  ") + txt(q, "obsean")).trimmed();
            l.un = txt(q, "unemb").isEmpty() ? txt(q, "unprod") : txt(q, "unemb");
            l.barras = txt(q, "ean");
            // Turns product units into packs while the weights go the other way, so the total
            // holds: 24 pieces with a factor of 12 become 2 packs, and 0.5 per piece becomes 6 per
            // pack, 12 in both cases.
            l.quant = moeda(q, "quant") / fator;
            l.pesoL = moeda(q, "pesol") * fator;
            l.pesoB = moeda(q, "pesob") * fator;
            linhas << l;
        }
    }
    if (!entregas.isEmpty()) {
        ParametrosSql params;
        const QString in = lista(QStringLiteral("en"), entregas, params);
        QString janela;
        // The window applies when both ends are set, and both ends are included; otherwise the
        // open lines of any date count.
        if (d.dt1Entrega.isValid() && d.dt2Entrega.isValid()) {
            janela = QStringLiteral(" AND p.dtentrega >= :d1 AND p.dtentrega <= :d2");
            params.append({QStringLiteral("d1"), d.dt1Entrega});
            params.append({QStringLiteral("d2"), d.dt2Entrega});
        }
        // lines another load list carries are on another vehicle
        params.append({QStringLiteral("num"), d.codigo});
        TQuery q;
        // For a new load list :num is 0, so the lines that match are those no load list carries
        // yet.
        SQL_Consulta(QStringLiteral("SELECT i.codprod, MAX(e.nome) AS nome, MAX(e.un) AS un, SUM(p.qt) AS quant, MAX(e.pesol) AS pesol, "
                                    "MAX(e.pesob) AS pesob FROM entrega_p p JOIN entrega_i i ON i.codigo = p.codigo AND i.seq = p.seq "
                                    "JOIN estoque e ON e.codigo = i.codprod WHERE p.codigo IN (") +
                         in + QStringLiteral(") AND p.posicao = 'A'") + janela +
                         QStringLiteral(" AND (COALESCE(p.romaneio, 0) = 0 OR p.romaneio = :num) GROUP BY i.codprod"),
                     params, &q);
        for (q.First(); !q.Eof(); q.Next()) {
            Linha l;
            l.codigo = inteiro(q, "codprod");
            l.descricao = txt(q, "nome");
            l.un = txt(q, "un");
            l.quant = moeda(q, "quant");
            l.pesoL = moeda(q, "pesol");
            l.pesoB = moeda(q, "pesob");
            linhas << l;
        }
    }
    // Sorted before merging because the first row of a product and barcode gives the summary row
    // its description, unit and weights.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.descricao < b.descricao; });
    for (const Linha &l : linhas) adiciona(d.carga, l.codigo, l.descricao, l.un, l.pesoL, l.pesoB, l.barras, Currency(0), l.quant);
    // Manifest goods are in the product's own unit, hence the factor of 1 and the empty barcode,
    // so they join a row of the same product that has no barcode. This is the one source that
    // brings a returned quantity.
    for (const ItemManifesto &m : d.manifesto)
        rom_AdicionaItemCarga(d.carga, m.codigo, m.descricao, m.un, Currency(1), QString(), m.qtDevolvido, m.quant);
    // Sorted again because manifest products not yet listed were appended at the end.
    std::stable_sort(d.carga.begin(), d.carga.end(), [](const ItemCarga &a, const ItemCarga &b) { return a.descricao < b.descricao; });
    // The row weights are already net of returned goods, and so are these sums.
    for (const ItemCarga &c : d.carga) {
        d.pesoLiq = d.pesoLiq + c.pesoLiq;
        d.pesoBruto = d.pesoBruto + c.pesoBruto;
    }
}

// Adds up quant, not qtFinalizada, so returned goods still count. It reads the summary as last
// built, so rom_AtualizaCarga has to run after a change to the documents or the manifest.
Currency rom_QuantidadeNaCarga(const DadosRomaneio &d, int codigo)
{
    Currency q;
    for (const ItemCarga &c : d.carga)
        if (c.codigo == codigo) q = q + c.quant;
    return q;
}

bool rom_GravaItemManifesto(QList<ItemManifesto> &manifesto, int codigo, const QString &descricao, Currency subtotal,
                            Currency unitario, Currency quant, const QString &un)
{
    // The cut comes before the test for 0: 2.7 "UN" becomes 2, while 0.9 "UN" becomes 0 and is
    // refused.
    if (umaUnidade(un)) quant = quant.truncated(0);
    if (quant <= Currency(0)) return false;
    auto it = std::find_if(manifesto.begin(), manifesto.end(), [codigo](const ItemManifesto &m) { return m.codigo == codigo; });
    // A product already listed keeps its description, unit and returned quantity. Searching by
    // code first is what keeps each product on a single row, which rom_Salva depends on.
    if (it == manifesto.end()) {
        ItemManifesto m;
        m.codigo = codigo;
        m.descricao = descricao.trimmed();
        m.un = un.trimmed();
        manifesto.append(m);
        it = manifesto.end() - 1;
    }
    it->quant = quant.rounded(3);
    it->valor = unitario;
    // With no subtotal given, 2.5 at 3.30 makes 8.25; a given one is kept as it is, even if it
    // differs from quantity × value.
    it->subtotal = subtotal.isZero() ? (it->quant * unitario).rounded(2) : subtotal;
    return true;
}

QList<ItemManifesto> rom_ConsignadosDaRota(int rota)
{
    QList<ItemManifesto> l;
    TQuery q;
    // Exits are negative, so the sum is negated: -10 out and +4 back leave 6 with the customer.
    // The consignment code is turned into text to be compared with processo.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, -SUM(r.quant) AS quant, MAX(r.unitario) AS unitario "
                                "FROM razaloja r JOIN estoque e ON e.codigo = r.codigo WHERE r.movto = 'CS' AND r.processo IN "
                                "(SELECT ") + Dados().dialeto().comoTextoDeColuna(QStringLiteral("s.codigo")) +
                     QStringLiteral(" FROM at_consig s JOIN cliente c ON c.codigo = s.resp "
                                    "WHERE s.posicao IN ('A', 'F') AND c.at_rota = :r) GROUP BY r.codigo ORDER BY MAX(e.nome)"),
                 {{QStringLiteral("r"), rota}}, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        ItemManifesto m;
        m.codigo = inteiro(q, "codigo");
        m.descricao = txt(q, "nome");
        m.un = txt(q, "un");
        m.quant = moeda(q, "quant");
        m.valor = moeda(q, "unitario");
        // Goods returned in full, or beyond what went out, are not offered.
        if (m.quant > Currency(0)) l << m;
    }
    return l;
}

int rom_Salva(DadosRomaneio &d)
{
    if (d.transport <= 0) Aviso(QStringLiteral("Favor informar o campo \"Transportadora\"."));
    if (d.rota <= 0) Aviso(QStringLiteral("Favor informar o campo \"Rota\"."));
    // Rebuilt before the test below, which takes an empty summary as nothing to carry. Customer
    // returns do not enter the summary, so they are tested separately and are enough on their own.
    rom_AtualizaCarga(d);
    if (d.carga.isEmpty() && d.devolucoes.isEmpty()) Aviso(QStringLiteral("Registro não lançado."));

    // Opened before the checks so that the row locks they take cover all the writes up to
    // Confirma.
    TransacaoSql t;
    // another workstation may have closed or cancelled it since it was read
    if (d.codigo > 0) checaAberto(d.codigo);
    const TransferenciaRomaneio transf = rom_Transferencia();
    // The source is changed at the end of the save as well, so it has to be open just like the
    // target.
    if (transf.ativa && transf.origem > 0) checaAberto(transf.origem);

    // The number of a new load list is handed back as the result; d.codigo itself stays 0.
    const int numero = d.codigo > 0 ? d.codigo : SQL_PegaNumero(QStringLiteral("AT_RNEIO"));
    const ParametrosSql n{{QStringLiteral("n"), numero}};
    // Header and document lines are replaced, not updated, so whatever is missing from the working
    // data is gone after the save.
    SQL_Executa(QStringLiteral("DELETE FROM at_rneio WHERE codigo = :n"), n);
    SQL_Executa(QStringLiteral("DELETE FROM at_rneioi WHERE codigo = :n"), n);

    // A null typed as date-time, bound when an end of the window is missing or there are no
    // deliveries.
    const QVariant nulo{QMetaType(QMetaType::QDateTime)};
    const bool comEntregas = !d.entregas.isEmpty();
    const QString agora = Dados().dialeto().agora();
    // emissao and dtstatus both take the database's current time at each save, whatever d.emissao
    // holds. Texts are cut to fixed lengths before they are bound.
    SQL_Executa(QStringLiteral("INSERT INTO at_rneio (codigo, emissao, dtstatus, posicao, rota, coduser, valor, obs, transport, "
                               "dt1_entrega, dt2_entrega, transmodo, transplaca, transuf, transrntc, codfil) VALUES (:n, ") +
                    agora + QStringLiteral(", ") + agora +
                    QStringLiteral(", 'A', :rota, :u, :v, :obs, :tr, :d1, :d2, :modo, :placa, :uf, :rntc, :fil)"),
                {{QStringLiteral("n"), numero},
                 {QStringLiteral("rota"), d.rota},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("v"), QVariant::fromValue(rom_Valor(d).rounded(2))},
                 {QStringLiteral("obs"), d.obs.left(40)},
                 {QStringLiteral("tr"), d.transport},
                 {QStringLiteral("d1"), comEntregas && d.dt1Entrega.isValid() ? QVariant(d.dt1Entrega) : nulo},
                 {QStringLiteral("d2"), comEntregas && d.dt2Entrega.isValid() ? QVariant(d.dt2Entrega) : nulo},
                 {QStringLiteral("modo"), rom_LetraModoFrete(d.transModo)},
                 {QStringLiteral("placa"), d.transPlaca.left(7)},
                 {QStringLiteral("uf"), d.transUF.left(2)},
                 {QStringLiteral("rntc"), d.transRNTC.left(20)},
                 {QStringLiteral("fil"), SessaoAtual().codFilial}});

    const QString linha = QStringLiteral("INSERT INTO at_rneioi (codigo, codvnd, pedido, tipo) VALUES (:n, :v, :p, :t)");
    // Writes one line per document of a kind. The code goes into pedido for all kinds and into
    // codvnd for orders alone; the other kinds store 0 there.
    auto linhas = [&](const QString &status, const QList<DocRomaneio> &docs, const char *tipo) {
        if (docs.isEmpty()) return;
        MsgStatus(status);
        const QString t0 = QString::fromLatin1(tipo);
        for (const DocRomaneio &doc : docs)
            SQL_Executa(linha, {{QStringLiteral("n"), numero},
                                {QStringLiteral("v"), t0 == QLatin1String("P") ? doc.codigo : 0},
                                {QStringLiteral("p"), doc.codigo},
                                {QStringLiteral("t"), t0}});
    };
    MsgStatusEscopo fecha;
    linhas(QStringLiteral("Salvando consignações..."), d.consignacoes, "C");
    linhas(QStringLiteral("Salvando pedidos..."), d.pedidos, "P");
    linhas(QStringLiteral("Salvando Movimentação Interna..."), d.movimentos, "M");
    linhas(QStringLiteral("Salvando Devoluções..."), d.devolucoes, "D");

    MsgStatus(QStringLiteral("Salvando Entrega..."));
    // Frees every schedule line the load list held, so lines of a removed delivery or outside a
    // changed window are let go. It has to come before the update below, which takes free lines
    // only.
    SQL_Executa(QStringLiteral("UPDATE entrega_p SET romaneio = 0 WHERE romaneio = :n"), n);
    linhas(QStringLiteral("Salvando Entrega..."), d.entregas, "E");
    // without a window (an old load list) every open line of the delivery goes
    const bool janela = d.dt1Entrega.isValid() && d.dt2Entrega.isValid();
    for (const DocRomaneio &e : d.entregas) {
        ParametrosSql p{{QStringLiteral("n"), numero}, {QStringLiteral("e"), e.codigo}};
        if (janela) {
            p.append({QStringLiteral("d1"), d.dt1Entrega});
            p.append({QStringLiteral("d2"), d.dt2Entrega});
        }
        // Lines already held by another load list are left alone, so one delivery can be split
        // between vehicles.
        SQL_Executa(QStringLiteral("UPDATE entrega_p SET romaneio = :n WHERE codigo = :e AND posicao = 'A' AND COALESCE(romaneio, 0) = 0") +
                        (janela ? QStringLiteral(" AND dtentrega >= :d1 AND dtentrega <= :d2") : QString()),
                    p);
    }
    // The deliveries are looked up in the lines just written, so this has to follow their
    // insertion.
    if (comEntregas)
        SQL_Executa(QStringLiteral("UPDATE entrega SET posicao = 'T' WHERE codigo IN (SELECT pedido FROM at_rneioi WHERE codigo = :n "
                                   "AND tipo = 'E')"),
                    n);

    MsgStatus(QStringLiteral("Salvando Manifesto..."));
    // each item leaves stock once: only what differs from what the load list
    // already carries is posted, a removed item comes back at its last value
    QMap<int, Carregado> carregado = manifestoCarregado(numero);
    const QString processo = rom_Processo(numero);
    // One moment is shared by all the postings of this save.
    const QDateTime momento = SQL_AcertaRelogio();
    const int usuario = SessaoAtual().codUsuario;
    // Each product may appear once in the manifest: its carried quantity is removed from the map
    // on first use, so a second row would be posted in full.
    for (const ItemManifesto &m : d.manifesto) {
        // Carrying 10 and now listing 12 gives 2 and posts -2, a further exit; listing 7 gives -3
        // and posts +3, a return to stock. A product not carried before counts from 0.
        const Currency diferenca = m.quant - carregado.value(m.codigo).quant;
        carregado.remove(m.codigo);
        if (!diferenca.isZero())
            est_AtuEstoque(m.codigo, QStringLiteral("MF"), processo, momento, -diferenca, 0, 0, 0, m.valor, Currency(0),
                           QStringLiteral("L"), usuario, QString());
    }
    // What is left in the map was carried but is no longer listed, so its whole net goes back into
    // stock. Entries of 0 had come back already and need no posting.
    for (auto it = carregado.begin(); it != carregado.end(); ++it)
        if (!it->quant.isZero())
            est_AtuEstoque(it.key(), QStringLiteral("MF"), processo, momento, it->quant, 0, 0, 0, it->unitario, Currency(0),
                           QStringLiteral("L"), usuario, QString());

    // If source and target were the same, the deletion below would remove the order lines just
    // written.
    if (transf.ativa && transf.origem > 0 && transf.origem != numero) {
        // only the orders still on the target leave the source
        Currency baixa;
        for (const auto &p : d.transferidos) {
            // An order taken off the target before saving stays on its source. With orders of 100
            // and 50 brought over and the second removed, one line is deleted and the source's
            // value drops by 100.
            const bool noDestino = std::any_of(d.pedidos.begin(), d.pedidos.end(), [&p](const DocRomaneio &x) { return x.codigo == p.first; });
            if (!noDestino) continue;
            SQL_Executa(QStringLiteral("DELETE FROM at_rneioi WHERE codigo = :o AND pedido = :p AND tipo = 'P'"),
                        {{QStringLiteral("o"), transf.origem}, {QStringLiteral("p"), p.first}});
            baixa = baixa + p.second;
        }
        if (!baixa.isZero())
            SQL_Executa(QStringLiteral("UPDATE at_rneio SET valor = valor - :v WHERE codigo = :o"),
                        {{QStringLiteral("v"), QVariant::fromValue(baixa)}, {QStringLiteral("o"), transf.origem}});
    }
    // Confirmed last, so that the load list, the schedule lines, the stock postings and the
    // transfer's source take effect together.
    t.Confirma();
    return numero;
}

// Returns the same columns as the deliveries query in rom_Carrega, so the two have to change
// together. A delivery without a customer still gives a row; an unknown code gives none.
void rom_EntregaParaRomaneio(int entrega, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.data, c.nome, e.endereco, e.bairro FROM entrega e LEFT JOIN cliente c ON "
                                "c.codigo = e.resp WHERE e.codigo = :c"),
                 {{QStringLiteral("c"), entrega}}, &q);
}

QPair<QString, QString> rom_NomesRotaETransportador(int rota, int transportador)
{
    TQuery q;
    // Two scalar subqueries give one row whatever is found, so a missing name arrives as null
    // instead of emptying the result. The carrier's name comes from cliente, the same table as the
    // customers.
    SQL_Consulta(QStringLiteral("SELECT (SELECT nome FROM at_rota WHERE codigo = :r) AS rota, (SELECT nome FROM cliente WHERE codigo = :t) "
                                "AS transp"),
                 {{QStringLiteral("r"), rota}, {QStringLiteral("t"), transportador}}, &q);
    return {q.FieldByName(QStringLiteral("rota")).AsString().trimmed(), q.FieldByName(QStringLiteral("transp")).AsString().trimmed()};
}

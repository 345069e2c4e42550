/*
 * Fills a tve_Documento from what the database holds of a sale, a pre-sale or a quotation. The
 * header loaders start a new sale, and every line goes in through semChecagem, which returns its
 * index so the remaining fields can be written straight into it. Customer, salesperson and plan
 * are filled by the ve_Carrega helpers from the codes in the header row, and header values that
 * must prevail are written after them. Totals are computed last, once lines and adjustments are in
 * place. A missing header row ends a loader early, so callers can tell by the document's number
 * whether it was found.
 */
#include "sales/documento/Carga.h"

#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/session/Sessao.h"

#include <QVariant>
#include <QVector>

#include <algorithm>

namespace {

// Trimmed because the results are compared with exact literals such as "1" or "S", which a padded
// column would miss. Free text such as the notes is read without it, to keep its spacing.
QString txt(const TDataSet &q, const QString &c) { return q.FieldByName(c).AsString().trimmed(); }
int inteiro(const TDataSet &q, const QString &c) { return q.FieldByName(c).AsInteger(); }
Currency moeda(const TDataSet &q, const QString &c) { return q.FieldByName(c).AsCurrency(); }
QDateTime dataHora(const TDataSet &q, const QString &c) { return q.FieldByName(c).AsDateTime(); }

// The flag is set again on every call, so loading does not depend on whether ve_IncluiItem clears
// it. The loaders index v.itens with the result at once, so it has to be a valid position. The
// price is passed twice, and the adjustment goes in as an amount, "$".
int semChecagem(tve_Documento &d, int codProd, const QString &nome, const QString &un, const QString &icms, Currency quant, int grade,
                int cor, Currency unitario, Currency descAcres, bool descPlano)
{
    d.itemSemChecagem = true;
    return ve_IncluiItem(d, codProd, nome, un, icms, quant, Currency(1), grade, cor, unitario, unitario, QStringLiteral("$"),
                         descAcres, descPlano, QString(), 0);
}

// Loading sets the flag for its own run only.
struct Carregando
{
    // Holds a reference into the document, so the document must outlive the guard.
    explicit Carregando(tve_Documento &d) : flag(d.carregandoDocumento) { flag = true; }
    // Runs on early returns and exceptions too. It writes false rather than the value found
    // before, so two guards on one document must not be nested: the inner one would end the flag
    // for both.
    ~Carregando() { flag = false; }
    bool &flag;
};

} // namespace

// Replaces the document's lines from one of three sources: the quotation's lines for "ORCAMENTO",
// otherwise the stock ledger rows of the number with movement `tipo`, and the wholesale order's
// own lines when the ledger has none. The header fields are left to the caller.
void ve_CarregaItensVenda(tve_Documento &d, int codigo, const QString &tipo)
{
    tve_Venda &v = d.venda;
    v.itens.clear();
    const bool gradeCor = tConfig::Est_GradeCor();
    // A table name cannot be a bound parameter, so it is put into the SQL text; the values still
    // go in as parameters.
    const QString tabela = SQL_TabelaEstoque();
    if (tipo == QLatin1String("ORCAMENTO")) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT i.codprod, i.quant, i.unitario, i.descacres, e.nome, e.un, e.icms_sai, e.tipo, e.descplano, "
                                    "e.codncm FROM at_orcpedi i JOIN %1 e ON e.codigo = i.codprod WHERE i.codigo = :c "
                                    "ORDER BY e.nome").arg(tabela),
                     {{QStringLiteral("c"), codigo}}, &q, 60);
        for (q.First(); !q.Eof(); q.Next()) {
            // Here descplano counts as set with "1" or "S".
            const int k = semChecagem(d, inteiro(q, "codprod"), txt(q, "nome"), txt(q, "un"), txt(q, "icms_sai"),
                                      moeda(q, "quant"), 0, 0, moeda(q, "unitario"), moeda(q, "descacres"),
                                      txt(q, "descplano") == QLatin1String("1") || txt(q, "descplano") == QLatin1String("S"));
            v.itens[k].tipo = txt(q, "tipo");
            v.itens[k].codNcm = txt(q, "codncm");
            v.itens[k].cstPisCofins = QStringLiteral("00");
        }
        return;
    }
    TQuery q;
    // The inner join to the product table leaves out a ledger row whose product is not there,
    // while lot, deposit, pack and tax data are optional and come through left joins. Rows marked
    // 'RET' are skipped, with the NULL test keeping the rows that have no mark.
    SQL_Consulta(QStringLiteral(
                     "SELECT r.chavepri, r.codigo AS codprod, r.quant, r.unitario, r.descacres, r.grade, r.cor, r.lote, r.info, "
                     "r.fatorve, r.unemb, e.nome, e.un, e.icms_sai, e.tipo, e.descplano, e.codncm, e.codcest, "
                     "l.nome AS lotenome, l.dtvalid, c.locdep, b.eanemb, n.lote AS loteenc, "
                     "p.aliqpis, p.aliqcofins, p.saida AS cstpis "
                     "FROM razaloja r JOIN %1 e ON e.codigo = r.codigo "
                     "LEFT JOIN estlote l ON l.codigo = r.lote LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                     "LEFT JOIN razaloja_emb b ON b.razaloja = r.chavepri "
                     "LEFT JOIN estencomenda n ON n.razaloja = r.chavepri LEFT JOIN piscof p ON p.codigo = e.piscof "
                     "WHERE r.processo = :c AND r.movto = :m AND (r.info IS NULL OR r.info <> 'RET') "
                     "ORDER BY r.chavepri").arg(tabela),
                 {{QStringLiteral("c"), QString::number(codigo)}, {QStringLiteral("m"), tipo}}, &q, 60);
    // One ledger row is enough to choose this source; the order's own lines are then not read.
    if (!q.IsEmpty()) {
        for (q.First(); !q.Eof(); q.Next()) {
            Currency fator = moeda(q, "fatorve");
            // A factor of 0 would divide by zero below, and with packs per item switched off the
            // line stays in the base unit; both cases use 1.
            if (fator.isZero() || !tConfig::EstEmbalagemPorItem()) fator = Currency(1);
            // The ledger keeps sales negative and in base units, the document positive and in
            // packs. With factor 12, a row of -24 at 1.50 becomes 2 at 18.00, and the line's value
            // stays 36.00.
            const Currency quant = -(moeda(q, "quant") / fator);
            const Currency unit = moeda(q, "unitario") * fator;
            const int k = semChecagem(d, inteiro(q, "codprod"), txt(q, "nome"), txt(q, "un"), txt(q, "icms_sai"), quant,
                                      gradeCor ? inteiro(q, "grade") : 0, gradeCor ? inteiro(q, "cor") : 0, unit,
                                      moeda(q, "descacres"), txt(q, "descplano") == QLatin1String("1"));
            tve_Itens &it = v.itens[k];
            it.chavePri = q.FieldByName(QStringLiteral("chavepri")).AsLargeInt();
            // a line the point of sale cancelled
            it.cancelado = txt(q, "info") == QLatin1String("ITEMCANC");
            it.tipo = txt(q, "tipo");
            it.codNcm = txt(q, "codncm");
            it.codCest = txt(q, "codcest");
            it.aliqPis = moeda(q, "aliqpis");
            it.aliqCofins = moeda(q, "aliqcofins");
            it.cstPisCofins = txt(q, "cstpis");
            // The lot of a special order tied to this ledger row wins over the ledger's own lot.
            it.lote = inteiro(q, "loteenc") > 0 ? inteiro(q, "loteenc") : inteiro(q, "lote");
            if (tConfig::EST_LOTE()) {
                it.loteNome = txt(q, "lotenome");
                it.loteValidade = q.FieldByName(QStringLiteral("dtvalid")).DisplayText();
            }
            // The deposit is kept as two digits, so 3 becomes "03"; without a positive deposit the
            // line keeps the value it was added with.
            if (SessaoAtual().inicio.localPorPedido && inteiro(q, "locdep") > 0)
                it.localDep = QStringLiteral("%1").arg(inteiro(q, "locdep"), 2, 10, QLatin1Char('0'));
            // The pack's unit replaces the product's only when one was stored, so a line sold
            // without a pack still shows a unit.
            if (tConfig::EstEmbalagemPorItem()) {
                it.eanEmb = txt(q, "eanemb");
                it.fator = fator;
                if (!txt(q, "unemb").isEmpty()) it.un = txt(q, "unemb");
            }
        }
        // The NFC-e data of the sale's lines: one vendai row per line under
        // its number (seq). A line takes the row of its own number; when that
        // row is another line's (the point of sale numbered them otherwise),
        // the first row left with the same product, quantity, price and
        // adjustment. A row serves one line only, so equal lines keep each
        // its own net value.
        struct LinhaNfce
        {
            // The rows are built below from a plain list of values, so the order of these members
            // must match the order in that list; `usada` is not in it and starts false.
            int seq = 0, codProd = 0;
            Currency quant, unitario, descAcres, base, fcp, reducao, icms;
            bool cancelada = false, usada = false;
        };
        QVector<LinhaNfce> linhas;
        TQuery n;
        SQL_Consulta(QStringLiteral("SELECT seq, codprod, quant, unitario, descacres, basenfce, aliqfcp, reducaobasecalculo, "
                                    "aliqicm, aliquota FROM vendai WHERE nvenda = :c ORDER BY seq"),
                     {{QStringLiteral("c"), codigo}}, &n, 60);
        // The "CANC" text in aliquota marks a cancelled row, which may then pair only with a
        // cancelled line.
        for (n.First(); !n.Eof(); n.Next())
            linhas.append({inteiro(n, "seq"), inteiro(n, "codprod"), moeda(n, "quant"), moeda(n, "unitario"), moeda(n, "descacres"),
                           moeda(n, "basenfce"), moeda(n, "aliqfcp"), moeda(n, "reducaobasecalculo"), moeda(n, "aliqicm"),
                           txt(n, "aliquota") == QLatin1String("CANC")});
        for (auto &it : v.itens) {
            // The comparison is exact and uses the quantity and price already converted to packs.
            // The cancelled state must agree too, so a cancelled line cannot take the data of an
            // active one.
            const auto mesmoItem = [&it](const LinhaNfce &l) {
                return !l.usada && l.cancelada == it.cancelado && l.codProd == it.codProd && l.quant == it.quant &&
                       l.unitario == it.unitario;
            };
            auto l = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaNfce &l) { return mesmoItem(l) && l.seq == it.seq; });
            if (l == linhas.end())
                l = std::find_if(linhas.begin(), linhas.end(),
                                 [&](const LinhaNfce &l) { return mesmoItem(l) && l.descAcres == it.descAcres; });
            // A line without a partner is no error; it keeps the tax values it was added with.
            if (l == linhas.end()) continue;
            l->usada = true;
            it.baseNfce = l->base;
            it.aliqFcp = l->fcp;
            it.reducaoBase = l->reducao;
            it.aliqIcms = l->icms;
        }
        return;
    }
    // Reached only when the ledger has no row for the number and movement. Quantities are stored
    // positive here, so the sign is not turned.
    SQL_Consulta(QStringLiteral("SELECT i.codprod, i.quant, i.unitario, i.descacres, i.unemb, i.fatorve, i.eanemb, e.nome, "
                                "e.un, e.icms_sai, e.tipo, e.descplano, e.codncm FROM at_pedidoi i JOIN %1 e ON "
                                "e.codigo = i.codprod WHERE i.codigo = :c").arg(tabela),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    for (q.First(); !q.Eof(); q.Next()) {
        Currency fator = moeda(q, "fatorve");
        // A missing factor counts as 1, which keeps the division below from failing.
        if (fator.isZero()) fator = Currency(1);
        const int k = semChecagem(d, inteiro(q, "codprod"), txt(q, "nome"), txt(q, "un"), txt(q, "icms_sai"),
                                  moeda(q, "quant") / fator, 0, 0, moeda(q, "unitario"), moeda(q, "descacres"),
                                  txt(q, "descplano") == QLatin1String("1"));
        tve_Itens &it = v.itens[k];
        it.tipo = txt(q, "tipo");
        it.codNcm = txt(q, "codncm");
        it.cstPisCofins = QStringLiteral("00");
        it.fator = fator;
        it.eanEmb = txt(q, "eanemb");
        if (!txt(q, "unemb").isEmpty()) it.un = txt(q, "unemb");
    }
}

// Loads a sale by its number together with its wholesale order. The order is a left join, so a
// sale without one still loads, with the order's fields empty.
void ve_CarregaPedido(tve_Documento &d, int codigo)
{
    ve_NovaVenda(d);
    tve_Venda &v = d.venda;
    TQuery q;
    SQL_Consulta(QStringLiteral(
                     "SELECT v.codigo, v.codoff, v.data, v.codsup, v.flagvnd, v.resp, v.clidep, v.valor, v.descacres, "
                     "v.codfil, v.obs, v.nfce_num, v.nfce_ser, v.nfce_chv, v.cancelado, v.troco, p.funario, p.planove, "
                     "p.obsnf, p.coduser, p.dtentrega, p.posicao, p.entrega, p.tipo, p.pagtodn, "
                     "p.pagtoch, p.pagtocc, p.pagtobo, p.pagtoct, p.pagtocr, p.reptante, p.frete, p.codpedweb, "
                     "p.codpedafv, p.entrada, p.parcela, m.motivo FROM venda v LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                     "LEFT JOIN motivos m ON m.codvinculo = v.codoff AND m.tabela = 'VENDA' WHERE v.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    // An unknown number leaves the document as the new sale made above, with its number not set.
    if (q.IsEmpty()) return;
    // The lookups run before the header fields are copied, so values stored with the order can
    // replace what they filled in. The instalments depend on this: on a plan of 3, an order closed
    // in 5 must end with 5.
    ve_CarregaCliente(d, inteiro(q, "resp"));
    ve_CarregaReptante(d, inteiro(q, "reptante"));
    ve_CarregaVendedor(d, inteiro(q, "funario"));
    ve_CarregaPlano(d, inteiro(q, "planove"));
    // Asks for the 'VE' movement; an order without ledger rows still gets its lines, from the
    // order's own table.
    ve_CarregaItensVenda(d, codigo, QStringLiteral("VE"));
    v.codigo = codigo;
    v.codOff = inteiro(q, "codoff");
    v.emissao = dataHora(q, "data");
    v.codSup = inteiro(q, "codsup");
    v.operacao = txt(q, "flagvnd");
    // A second copy of the operation as stored, so a later change to `operacao` can be told from
    // what was loaded.
    v.flagVndOrig = v.operacao;
    v.dependente = inteiro(q, "clidep");
    v.descAcres = moeda(q, "descacres");
    v.codFil = inteiro(q, "codfil");
    v.obs = q.FieldByName(QStringLiteral("obs")).AsString();
    v.nfceNum = inteiro(q, "nfce_num");
    v.nfceSer = inteiro(q, "nfce_ser");
    v.nfceChave = txt(q, "nfce_chv");
    v.cancelado = txt(q, "cancelado");
    v.troco = moeda(q, "troco");
    v.obsNf = q.FieldByName(QStringLiteral("obsnf")).AsString();
    v.codUser = inteiro(q, "coduser");
    v.dtEntrega = dataHora(q, "dtentrega");
    v.posicao = txt(q, "posicao");
    // Only an explicit "N" turns delivery off; an empty value, as for a sale without an order,
    // leaves it on.
    v.entrega = txt(q, "entrega") != QLatin1String("N");
    v.tipo = txt(q, "tipo");
    v.pagtoDn = txt(q, "pagtodn") == QLatin1String("1");
    v.pagtoCh = txt(q, "pagtoch") == QLatin1String("1");
    v.pagtoCc = txt(q, "pagtocc") == QLatin1String("1");
    v.pagtoBo = txt(q, "pagtobo") == QLatin1String("1");
    v.pagtoCt = txt(q, "pagtoct") == QLatin1String("1");
    v.pagtoCr = txt(q, "pagtocr") == QLatin1String("1");
    v.frete = moeda(q, "frete");
    v.codPedWeb = inteiro(q, "codpedweb");
    v.codPedAfv = inteiro(q, "codpedafv");
    v.motivo = q.FieldByName(QStringLiteral("motivo")).AsString();
    v.entrada = moeda(q, "entrada");
    v.parcela = inteiro(q, "parcela");
    // the instalments the order was closed with, not the plan's count; an
    // order never closed keeps the plan's
    if (v.parcela >= 1) v.nParcelas = v.parcela;
    // For operation "PE" the stock comes from "D" or "L" by configuration; for other operations
    // the value from the new sale stays.
    if (v.operacao == QLatin1String("PE")) v.estoque = tConfig::AtPedDep() ? QStringLiteral("D") : QStringLiteral("L");
    // the totals come from the items (the stored value less the down
    // payment would be saved back as a wrong order value)
    ve_AtualizaTotais(d);
}

// Loads a pre-sale in two passes: first the lines, through a stored procedure, then the header.
// Unlike the sale above, it keeps the total stored in the header instead of the computed one.
void ve_CarregaDavPre(tve_Documento &d, int codigo)
{
    ve_NovaVenda(d);
    Carregando carregando(d);
    tve_Venda &v = d.venda;
    const bool servico = tConfig::Liga(QStringLiteral("Servico"));
    // Done before the procedure is opened, so that the sales routines are registered when
    // usp_CarregaItensDavPre is called by name.
    RegistraRotinasVendas();
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_CarregaItensDavPre"));
    sp.SetParam(0, codigo);
    sp.SetParam(1, SessaoAtual().codFilial);
    sp.Open();
    TDataSet &q = sp.DataSet();
    // No line has been seen yet; this relies on -1 not being used as a line number.
    int seqAnterior = -1;
    for (q.First(); !q.Eof(); q.Next()) {
        const int seq = inteiro(q, "seq");
        // The procedure gives a line once per employee entry, so the line is added only when seq
        // changes: rows with seq 1, 1, 2 make two lines, the first with up to two employee
        // entries. Rows of one line must come together, or it would be added twice.
        if (seq != seqAnterior) {
            seqAnterior = seq;
            // The lot is not an argument of semChecagem; it travels in the document, so it must be
            // set before the line is added.
            d.loteCorrente.codigo = inteiro(q, "lote");
            d.loteCorrente.nome = txt(q, "lotenome");
            d.loteCorrente.validade = q.FieldByName(QStringLiteral("lotevalid")).DisplayText();
            const int k = semChecagem(d, inteiro(q, "codprod"), txt(q, "nome"), txt(q, "un"), txt(q, "icms_sai"),
                                      moeda(q, "quant"), inteiro(q, "grade"), inteiro(q, "cor"), moeda(q, "unitario"),
                                      moeda(q, "descacres"), txt(q, "descplano") == QLatin1String("1"));
            tve_Itens &it = v.itens[k];
            it.codSup = inteiro(q, "codsup");
            it.cancelado = txt(q, "posicao") == QLatin1String("C");
            it.embalagem = inteiro(q, "embalagem");
            it.tipo = txt(q, "tipo");
            // The employee is asked for only with services switched on, on a product of type "09"
            // that has the option marked.
            it.informaFuncionario = servico && it.tipo == QLatin1String("09") && txt(q, "chkfunariovnd") == QLatin1String("1");
            it.recolher = txt(q, "recolher") == QLatin1String("S");
            it.encomenda = txt(q, "encomenda") == QLatin1String("S");
            it.descricaoAux = q.FieldByName(QStringLiteral("descricao_aux")).AsString();
        }
        // A row with neither employee filled in adds no entry, so an ordinary line keeps an empty
        // list.
        if (inteiro(q, "funario") >= 1 || inteiro(q, "funario2") >= 1) {
            tve_ItensFunc f;
            f.funario = inteiro(q, "funario");
            f.nome = txt(q, "nfun");
            f.fracao = txt(q, "fracao");
            f.funario2 = inteiro(q, "funario2");
            f.nome2 = txt(q, "nfun2");
            f.fracao2 = txt(q, "fracao2");
            f.dtIniFracao = dataHora(q, "dtinifracao");
            f.dtFimFracao = dataHora(q, "dtfimfracao");
            f.dtIniFracao2 = dataHora(q, "dtinifracao2");
            f.dtFimFracao2 = dataHora(q, "dtfimfracao2");
            // The entry goes to the last line of the list, which is the one added for the current
            // seq; this holds only while new lines are added at the end.
            v.itens.last().funcionarios.append(f);
        }
    }
    // Emptied so that a line entered after loading does not inherit the lot of the last one
    // loaded.
    d.loteCorrente = tve_LoteCorrente();

    TQuery h;
    SQL_Consulta(QStringLiteral("SELECT d.*, o.lote AS davop_lote FROM davpre d LEFT JOIN davop o ON o.codigo = d.davop "
                                "WHERE d.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &h, 60);
    // Without a header the lines already read stay in the document, but its number is not set.
    if (h.IsEmpty()) return;
    if (inteiro(h, "davop") > 0) ve_CarregaDavOp(d, inteiro(h, "davop"));
    // Written after ve_CarregaDavOp, so that load cannot overwrite it. The lot option of the
    // operation counts only when lots are switched on in the configuration.
    v.davOp.usaLote = txt(h, "davop_lote") == QLatin1String("1") && tConfig::EST_LOTE();
    v.codigo = codigo;
    v.codOff = inteiro(h, "codoff");
    v.comanda = inteiro(h, "comanda");
    v.emissao = dataHora(h, "emissao");
    v.dtValid = dataHora(h, "dtvalid");
    v.posicao = txt(h, "posicao");
    v.codSup = inteiro(h, "codsup");
    v.codUser = inteiro(h, "coduser");
    v.operacao = txt(h, "operacao");
    v.obs = h.FieldByName(QStringLiteral("obs")).AsString();
    v.previsto = dataHora(h, "previsto");
    v.dtStatus = dataHora(h, "dtstatus");
    v.dtPrevEntrega = dataHora(h, "dtpreventrega");
    v.pagtoDn = txt(h, "pagtodn") == QLatin1String("1");
    v.pagtoTk = txt(h, "pagtotk") == QLatin1String("1");
    v.pagtoCh = txt(h, "pagtoch") == QLatin1String("1");
    v.pagtoCt = txt(h, "pagtoct") == QLatin1String("1");
    v.pagtoCc = txt(h, "pagtocc") == QLatin1String("1");
    ve_CarregaItemSe(d, inteiro(h, "itemse"));
    ve_CarregaPlano(d, inteiro(h, "planove"));
    // An empty condition is read as "V".
    v.condicao = txt(h, "condicao").isEmpty() ? QStringLiteral("V") : txt(h, "condicao");
    ve_CarregaCliente(d, inteiro(h, "resp"));
    ve_CarregaVendedor(d, inteiro(h, "vendor"));
    ve_CarregaReptante(d, inteiro(h, "reptante"));
    v.ecfCod = inteiro(h, "ecfcod");
    v.ecfCoo = inteiro(h, "ecfcoo");
    v.ecfCcf = inteiro(h, "ecfccf");
    v.produc = inteiro(h, "produc");
    // Comes after the plan is loaded, so the count stored with the pre-sale is the one that stays.
    v.nParcelas = inteiro(h, "nparcelas");
    v.vinculado = inteiro(h, "vinculado");
    TQuery s;
    SQL_Consulta(QStringLiteral("SELECT nome FROM usuario WHERE codigo = :c"), {{QStringLiteral("c"), v.codSup}}, &s, 60);
    // Emptied when the user is not found, so no other name stays beside the code.
    v.nomeSup = s.IsEmpty() ? QString() : txt(s, "nome");
    ve_AtualizaTotais(d);
    // Set after ve_AtualizaTotais, which would otherwise replace the stored total with the
    // computed one.
    v.valorTotal = moeda(h, "total");
    // The items' value is worked back from the total: a total of 95.00 with an adjustment of -5.00
    // gives 100.00.
    v.valorItens = v.valorTotal - moeda(h, "descacres");
}

// Loads a quotation with its header. Unlike the quotation branch of ve_CarregaItensVenda, it also
// brings each line's pack, position and reason.
void ve_CarregaOrcamento(tve_Documento &d, int codigo)
{
    ve_NovaVenda(d);
    Carregando carregando(d);
    tve_Venda &v = d.venda;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT i.codprod, i.eanemb, i.unemb, i.quant, i.posicao, i.motivo, i.unitario, i.descacres, "
                                "i.fatorean, e.nome, e.un, e.icms_sai, e.descplano, c.obs AS obsean FROM at_orcpedi i "
                                "JOIN estoque e ON e.codigo = i.codprod LEFT JOIN estcod c ON c.ean = i.eanemb "
                                "WHERE i.codigo = :c ORDER BY e.nome, i.codprod, i.eanemb"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    for (q.First(); !q.Eof(); q.Next()) {
        // The note of the pack's bar code is added to the product name, so "PARAFUSO" with the
        // note "CX" shows as "PARAFUSO CX"; a line without a note keeps the plain name.
        const QString nota = txt(q, "obsean");
        const QString un = txt(q, "unemb").isEmpty() ? txt(q, "un") : txt(q, "unemb");
        const int k = semChecagem(d, inteiro(q, "codprod"),
                                  nota.isEmpty() ? txt(q, "nome") : txt(q, "nome") + QStringLiteral(" ") + nota, un,
                                  txt(q, "icms_sai"), moeda(q, "quant"), 0, 0, moeda(q, "unitario"), moeda(q, "descacres"),
                                  txt(q, "descplano") == QLatin1String("1"));
        tve_Itens &it = v.itens[k];
        it.eanEmb = txt(q, "eanemb");
        // A factor of 0 or none counts as 1, so code that multiplies or divides by it gets a
        // usable number.
        it.fator = moeda(q, "fatorean").isZero() ? Currency(1) : moeda(q, "fatorean");
        it.posicao = txt(q, "posicao");
        it.motivo = txt(q, "motivo");
        // A refused line stays in the list marked as cancelled, so its position and reason can
        // still be shown.
        it.cancelado = it.posicao == QLatin1String("C");
    }
    TQuery h;
    SQL_Consulta(QStringLiteral("SELECT o.*, m.motivo AS motivotxt FROM at_orcped o LEFT JOIN motivos m ON "
                                "m.codvinculo = o.codigo AND m.tabela = 'AT_ORCPED' WHERE o.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &h, 60);
    // As with the pre-sale, a missing header leaves the lines in place and the number not set.
    if (h.IsEmpty()) return;
    v.codigo = codigo;
    v.emissao = dataHora(h, "emissao");
    v.dtValid = dataHora(h, "dtvalid");
    v.posicao = txt(h, "posicao");
    v.tipo = txt(h, "tipo");
    v.codUser = inteiro(h, "useratu");
    v.obs = h.FieldByName(QStringLiteral("obs")).AsString();
    v.vinculado = inteiro(h, "npedido");
    v.codFil = inteiro(h, "codfil");
    v.motivo = h.FieldByName(QStringLiteral("motivotxt")).AsString();
    ve_CarregaPlano(d, inteiro(h, "planove"));
    ve_CarregaCliente(d, inteiro(h, "resp"));
    ve_CarregaVendedor(d, inteiro(h, "funario"));
    if (tConfig::AtPedInfoRep()) ve_CarregaReptante(d, inteiro(h, "reptante_orc"));
    // Taken from the plan, so it has to follow ve_CarregaPlano.
    v.condicao = v.plano.modalidade;
    // Set before the totals are computed, since the adjustment is part of what the document holds
    // at that point.
    v.descAcres = h.FieldByName(QStringLiteral("descacres")).AsCurrency();
    ve_AtualizaTotais(d);
}

/*
 * Takes goods back from customers: a sale is found and its ledger rows loaded as work lines, the
 * quantities to return are marked on them, and they are posted as 'DV' stock movements with a
 * devoluc header, an optional customer credit and adjusted deliveries. The steps share the one
 * state held by Devolucao(), so LocalizaVendaDevolucao, CarregaItensVendaDevolucao,
 * IncluiItemDevolucao and FinalizaDevolucao must run in that order. Depending on a setting, goods
 * still to be collected wait in idevoluc_tmp until MovimentaRecolhidosDevolucao posts them.
 * CancelaDevolucao reverses a return with 'DV-' rows instead of deleting anything. The remaining
 * functions read a stored return back for guides, reports and screens. The checks count on Aviso
 * not returning to its caller.
 */
#include "sales/documento/Devolucao.h"

#include "sales/documento/Gravacao.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"

#include <QVariant>

#include <algorithm>

namespace {

const QString kIndisponivel = QStringLiteral("Função indisponível neste momento.");

// The three hooks the screens plug in. They are empty until set, so each use tests its hook first
// and stops with kIndisponivel when there is none.
NavegaVendasDevolucao g_navega;
EscolheVendaDevolucao g_escolhe;
ImprimeDadosDevolucao g_imprime;

QVariant moeda(Currency c) { return QVariant::fromValue(c); }
// Pads to six digits, 42 giving "000042"; a longer number keeps all its digits.
QString num6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
// The document text of the credit a return creates, such as "DV-000042". FinalizaDevolucao stores
// it and CancelaDevolucao searches by it, so both must build it here.
QString docCredito(int devolucao) { return QStringLiteral("DV-") + num6(devolucao); }
// A factor of zero counts as 1, so a row without packaging is neither multiplied to zero nor
// divided by zero.
Currency fator(Currency f) { return f.isZero() ? Currency(1) : f; }
int usuario() { return SessaoAtual().codUsuario; }

// Deposit-location mode: order lines carry a deposit location of their own.
bool modoLocal() { return SessaoAtual().inicio.localPorPedido; }

// The return number as the ledger's document text.
QString docto(int devolucao) { return QString::number(devolucao); }

// The open deliveries of a sale (not cancelled, not finished).
QList<int> entregasAbertas(int venda)
{
    // The sale is reached through its davpre rows. Codes come back ascending, and CancelaDevolucao
    // takes the first one.
    QList<int> r;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.codigo FROM entrega e JOIN davpre d ON d.codigo = e.davpre "
                                "WHERE d.nvenda = :v AND e.posicao NOT IN ('C', 'F') ORDER BY e.codigo"),
                 {{QStringLiteral("v"), venda}}, &q, 60);
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsInteger();
    return r;
}

// A sale line (or a returned group) of the ledger: the keys a return line
// is matched by and the sums it is made of.
struct Grupo
{
    // The fields two ledger rows must share to fall into one group. For a customer order row, lote
    // is the lot of the order.
    int codprod = 0, grade = 0, cor = 0, lote = 0, encomenda = 0;
    // Left empty when the location or packaging mode is off, so they cannot split a group then.
    QString locdep, eanemb;
    // Keeps the ledger's sign: negative for sale rows, positive for return rows.
    Currency quant;   // base units
    Currency valor;   // sum of (-quantity x unit value + discount/surcharge)
    // Taken, like the names below, from the first row of the group.
    Currency fatorve = Currency(1);
    QString unemb, nome, un, nomeGrade, nomeCor, nomeLote;
};

// The location and the package code count only in the modes that use them; the other five keys
// must always agree.
bool mesmaChave(const Grupo &a, const Grupo &b, bool local, bool embalagem)
{
    return a.codprod == b.codprod && a.grade == b.grade && a.cor == b.cor && a.lote == b.lote &&
           a.encomenda == b.encomenda && (!local || a.locdep == b.locdep) && (!embalagem || a.eanemb == b.eanemb);
}

// Short readers for one column of the current row; text comes back trimmed, so codes padded by the
// database still compare equal.
QString t(const TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
int i(const TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); }
Currency m(const TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); }

// The ledger lines of `movto` of a document, grouped by the return's keys.
QList<Grupo> agrupa(const QString &sql, const ParametrosSql &params, bool local, bool embalagem)
{
    // Rows are added to the first group with the same key, and groups stay in the order they were
    // first met. The query must supply the column names selectLedger gives.
    QList<Grupo> grupos;
    TQuery q;
    SQL_Consulta(sql, params, &q, 60);
    for (q.First(); !q.Eof(); q.Next()) {
        Grupo g;
        g.codprod = i(q, "codigo");
        g.grade = i(q, "grade");
        g.cor = i(q, "cor");
        g.encomenda = i(q, "encomenda");
        // An order row takes its lot from estencomenda, not from the ledger row.
        g.lote = g.encomenda > 0 ? i(q, "lote_enc") : i(q, "lote");
        g.locdep = local ? t(q, "locdep") : QString();
        g.eanemb = embalagem ? t(q, "eanemb") : QString();
        auto it = std::find_if(grupos.begin(), grupos.end(),
                               [&](const Grupo &x) { return mesmaChave(x, g, local, embalagem); });
        // Factor, unit and names are read once, when the group is created; later rows of the same
        // key add only quantity and value.
        if (it == grupos.end()) {
            g.fatorve = fator(m(q, "fatorve"));
            g.unemb = t(q, "unemb");
            g.nome = t(q, "nome");
            g.un = t(q, "un");
            g.nomeGrade = t(q, "nomegrade");
            g.nomeCor = t(q, "nomecor");
            g.nomeLote = t(q, "nomelote");
            grupos << g;
            it = grupos.end() - 1;
        }
        const Currency quant = m(q, "quant");
        it->quant += quant;
        // A sale row of -3 at 10.00 with a discount of -2.00 adds 30.00 - 2.00 = 28.00.
        it->valor += -quant * m(q, "unitario") + m(q, "descacres");
    }
    return grupos;
}

// Builds the query agrupa reads. The text in `onde` goes after the fixed joins, so it may begin
// with another JOIN as well as with WHERE.
QString selectLedger(const QString &onde)
{
    // The left joins keep a ledger row even when its product, grade, colour or lot record is gone.
    // Sorting by product and ledger key makes the first row of each group, and so its factor and
    // names, the same on every load.
    return QStringLiteral("SELECT r.chavepri, r.codigo, r.quant, r.unitario, r.descacres, r.fatorve, r.unemb, r.grade, "
                          "r.cor, r.lote, r.encomenda, enc.lote AS lote_enc, ") +
           SQL_ColunaLocDep() +
           QStringLiteral(", emb.eanemb, e.nome, e.un, g.nome AS nomegrade, co.nome AS nomecor, l.nome AS nomelote "
                          "FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                          "LEFT JOIN razaloja_emb emb ON emb.razaloja = r.chavepri "
                          "LEFT JOIN estencomenda enc ON enc.codigo = r.encomenda "
                          "LEFT JOIN estoque e ON e.codigo = r.codigo LEFT JOIN grade g ON g.codigo = r.grade "
                          "LEFT JOIN cor co ON co.codigo = r.cor "
                          "LEFT JOIN estlote l ON l.codigo = CASE WHEN r.encomenda > 0 THEN enc.lote ELSE r.lote END ") +
           onde + QStringLiteral(" ORDER BY r.codigo, r.chavepri");
}

// The returned group a work line takes its returned quantity from.
const Grupo *devolvidoDaLinha(const t_ItensDev &l, const QList<Grupo> &devolvidos, bool local)
{
    // Whatever the mode, product and package code must agree; `casa` adds the test that depends on
    // the settings. The result points into `devolvidos` and lasts only as long as that list; null
    // means nothing was returned yet.
    auto acha = [&](auto &&casa) -> const Grupo * {
        for (const Grupo &g : devolvidos)
            if (g.codprod == l.codprod && g.eanemb == l.eanemb && casa(g)) return &g;
        return nullptr;
    };
    auto porEncomenda = [&](const Grupo &g) { return g.encomenda == l.codEncomenda; };
    auto porLocal = [&](const Grupo &g) { return g.locdep == l.locest; };
    if (tConfig::EST_LOTE()) {
        if (l.lote == 0) return local ? acha(porLocal) : acha(porEncomenda);
        // A line with a lot needs both its lot and its order to agree, so the same lot sold from
        // an order and from free stock is kept apart.
        return acha([&](const Grupo &g) { return g.lote == l.lote && g.encomenda == l.codEncomenda; });
    }
    if (local) return acha(porLocal);
    if (tConfig::Est_GradeCor())
        if (const Grupo *g = acha([&](const Grupo &x) { return x.grade == l.grade && x.cor == l.cor; })) return g;
    return acha(porEncomenda);
}

// One return ledger line with the packaging of its work line.
qint64 postaLinha(const t_ItensDev &l, int devolucao, const QString &local, const QDateTime &agora)
{
    // Work lines are in sale units and the ledger in base units, so the quantity is multiplied and
    // the unit value divided by the factor. Two boxes of 12 at 24.00 are posted as 24 units at
    // 2.00, both worth 48.00.
    const Currency f = fator(l.fatorve);
    const qint64 chave = est_AtuEstoque(l.codprod, QStringLiteral("DV"), docto(devolucao), agora, l.quant * f, l.grade,
                                        l.cor, l.lote, l.unitario / f, l.descacres, local, usuario(), QString());
    // the ledger keeps the sale unit of the line, so that the quantity
    // returned reads back in sale units
    if (f != Currency(1) || !l.eanemb.trimmed().isEmpty())
        SQL_Executa(QStringLiteral("UPDATE razaloja SET unemb = :u, fatorve = :f WHERE chavepri = :k"),
                    {{QStringLiteral("u"), l.unemb.left(2)}, {QStringLiteral("f"), moeda(f)}, {QStringLiteral("k"), chave}},
                    true, 60);
    // Callers use this key to attach the order, the collect mark and the package code to the new
    // row.
    return chave;
}

} // namespace

EstadoDevolucao &Devolucao()
{
    // One state for the whole program, created on first use and kept from one return to the next,
    // so values of an earlier return stay until a step overwrites them.
    static EstadoDevolucao estado;
    return estado;
}

void SetNavegaVendasDevolucao(NavegaVendasDevolucao f) { g_navega = std::move(f); }
void SetEscolheVendaDevolucao(EscolheVendaDevolucao f) { g_escolhe = std::move(f); }
void SetImprimeDadosDevolucao(ImprimeDadosDevolucao f) { g_imprime = std::move(f); }

void ImprimeDevolucao(const QString &titulo, TDataSet &dados, const QString &totais, const QString &ocultos)
{
    // Aviso breaks off here, so the empty hook is not called below.
    if (!g_imprime) Aviso(kIndisponivel);
    g_imprime(titulo, dados, totais, ocultos);
}

// Turns the stored position letter into display text; an unknown letter comes back as it is.
QString TextoPosicaoDevolucao(const QString &posicao)
{
    const QString p = posicao.trimmed();
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    return p;
}

// Gives the code of the sale to return from, 0 when the list was left without a choice, or -1 when
// returns work without a receipt. Number 0 opens the list of sales; another number is searched
// among the fiscal documents.
int LocalizaVendaDevolucao(int numero)
{
    EstadoDevolucao &e = Devolucao();
    // The number of days a sale stays returnable. Empty or non-numeric text becomes 0, which means
    // no time limit.
    QString dias = LeConfig(QStringLiteral("pdvndiasprazoDevoluc")).trimmed();
    if (dias.isEmpty()) dias = QStringLiteral("0");
    const int prazo = dias.toInt();
    // Forgets the credit of the previous return, so that it is not taken for the credit of this
    // one.
    e.DevCodCredito = 0;
    if (tConfig::dev_SemCupom()) {
        e.DevNVenda = -1;
        return -1;
    }
    // Counted back from this very moment, not from midnight: with 30 days, a search at 10:00
    // leaves out a sale made at 09:00 thirty days ago. Without a limit the date stays null and is
    // not bound to any query.
    const QDateTime limite = prazo > 0 ? QDateTime::currentDateTime().addDays(-prazo) : QDateTime();
    int escolhida = 0;
    if (numero == 0) {
        if (!g_navega) Aviso(kIndisponivel);
        // The condition names the table venda itself, so the hook has to place it in a query where
        // that name is valid, together with the parameters.
        QString restricao = QStringLiteral(" WHERE venda.codfil = :fil AND venda.cancelado IS NULL ");
        ParametrosSql p{{QStringLiteral("fil"), SessaoAtual().codFilial}};
        if (prazo > 0) {
            restricao += QStringLiteral(" AND venda.data >= :lim ");
            p << ParametroSql{QStringLiteral("lim"), limite};
        }
        escolhida = g_navega(restricao, p);
        if (escolhida <= 0) return 0;
    }
    QString sql = QStringLiteral(
        "SELECT v.codigo, n.numero AS NFCe, n.serie, COALESCE(o.coo, v.codoff) AS codoff, v.data, ") +
                  Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("v.resp")), QStringLiteral("'.'"),
                                      QStringLiteral("c.nome")}) +
                  QStringLiteral(" AS Cliente, v.valor FROM venda v LEFT JOIN eventos_nfce n ON n.codvnd = v.codigo "
                                 "LEFT JOIN fc_ecfops o ON o.codvnd = v.codigo LEFT JOIN cliente c ON c.codigo = v.resp ");
    ParametrosSql p;
    // A sale picked from the list is read by its code; a typed number has to be looked up in three
    // places.
    if (escolhida > 0) {
        sql += QStringLiteral("WHERE v.codigo = :c");
        p << ParametroSql{QStringLiteral("c"), escolhida};
    } else {
        // The typed number may be the NFC-e number, the receipt's COO or the sale's codoff, so it
        // can hit several sales. The parentheses around the ORs are needed because the time limit
        // is added with AND.
        sql += QStringLiteral("WHERE v.codfil = :fil AND v.cancelado IS NULL AND (n.numero = :n1 OR o.coo = :n2 OR "
                              "v.codoff = :n3)");
        p << ParametroSql{QStringLiteral("fil"), SessaoAtual().codFilial} << ParametroSql{QStringLiteral("n1"), numero}
          << ParametroSql{QStringLiteral("n2"), numero} << ParametroSql{QStringLiteral("n3"), numero};
    }
    if (prazo > 0) {
        sql += QStringLiteral(" AND v.data >= :lim");
        p << ParametroSql{QStringLiteral("lim"), limite};
    }
    sql += QStringLiteral(" ORDER BY v.data");
    TQuery q;
    const int n = SQL_Consulta(sql, p, &q, 60);
    // Holds the number searched for, not a sale code, until CarregaItensVendaDevolucao stores the
    // code of the sale.
    e.DevNVenda = numero;
    if (n == 0) Aviso(QStringLiteral("Registro de venda não encontrado."));
    // No hit has already stopped above; a single one is taken without asking, and several go to
    // the chooser.
    if (n == 1) return q.FieldByName(QStringLiteral("codigo")).AsInteger();
    if (!g_escolhe) Aviso(kIndisponivel);
    return g_escolhe(q, QStringLiteral("Registros de Venda nº ") + num6(numero));
}

// Rebuilds the work list from the ledger: first a line for each group sold, then the quantities
// already returned. Quantities marked before the call are lost, because the list is cleared first.
void CarregaItensVendaDevolucao(int venda)
{
    EstadoDevolucao &e = Devolucao();
    e.ItensDev.clear();
    e.DevNVenda = venda;
    TQuery v;
    SQL_Consulta(QStringLiteral("SELECT v.resp, v.flagvnd, v.valor, v.descacres, p.funario FROM venda v "
                                "LEFT JOIN at_pedido p ON p.codigo = v.codigo WHERE v.codigo = :c"),
                 {{QStringLiteral("c"), venda}}, &v, 60);
    // FinalizaDevolucao refuses a return whose customer code is 0.
    e.DevResp = i(v, "resp");
    e.DevFunario = i(v, "funario");
    // Locations split the lines only for sales flagged "PE"; in other sales the same product from
    // two locations becomes one line.
    const bool local = modoLocal() && t(v, "flagvnd") == QLatin1String("PE");
    const bool embalagem = tConfig::EstEmbalagemPorItem();
    const bool gradeCor = tConfig::Est_GradeCor();
    const Currency valor = m(v, "valor");
    const Currency descVenda = m(v, "descacres");

    // The ledger's processo column is text, so the sale code is bound as a string. Rows whose info
    // is 'RET' do not count as sold.
    const QList<Grupo> vendidos =
        agrupa(selectLedger(QStringLiteral("WHERE r.movto = 'VE' AND r.processo = :p AND COALESCE(r.info, '') <> 'RET'")),
               {{QStringLiteral("p"), QString::number(venda)}}, local, embalagem);
    if (vendidos.isEmpty()) Aviso(QStringLiteral("Itens em registro de venda não encontrado."));
    for (const Grupo &g : vendidos) {
        t_ItensDev l;
        l.codprod = g.codprod;
        l.nome = g.nome;
        // Grade and colour are added to the name so that lines of the same product can be told
        // apart on screen.
        if (gradeCor && g.grade > 0) l.nome += QStringLiteral(" [") + g.nomeGrade + u'/' + g.nomeCor + u']';
        // Falls back to the product's own unit when the ledger row names none.
        l.unemb = g.unemb.isEmpty() ? g.un : g.unemb;
        l.fatorve = g.fatorve;
        // Sale rows are negative base units: -24 with a factor of 12 gives 2 sold.
        l.qtVendida = g.quant.isZero() ? Currency(0) : -g.quant / g.fatorve;
        // the sale's own discount or surcharge spread over its lines, per sale unit
        Currency total = g.valor * g.fatorve;
        // With a sale of 90.00 that includes a discount of -10.00, the lines add up to 100.00, so
        // a line of 50.00 becomes 50 x 90 / 100 = 45.00. The test on the two amounts keeps the
        // divisor from being zero.
        if (valor > Currency(0) && valor != descVenda) total = total * valor / (valor - descVenda);
        // The total was multiplied by the factor and is divided here by base units, which gives a
        // price per sale unit: 24 units worth 48.00 with a factor of 12 give 48 x 12 / 24 = 24.00.
        l.unitario = g.quant.isZero() ? Currency(0) : total / -g.quant;
        l.eanemb = g.eanemb;
        l.codEncomenda = g.encomenda;
        l.lote = g.lote;
        l.descLote = g.nomeLote;
        l.locest = local ? g.locdep : QString();
        // Zero when grade and colour are not in use, whatever the ledger holds.
        l.grade = gradeCor ? g.grade : 0;
        l.cor = gradeCor ? g.cor : 0;
        e.ItensDev << l;
    }

    // Only finished returns count, so cancelling one makes its quantity returnable again although
    // its 'DV' rows stay. The return's code is turned into text to be compared with processo.
    const QList<Grupo> devolvidos = agrupa(
        selectLedger(QStringLiteral("JOIN devoluc d ON r.processo = ") + Dados().dialeto().comoTextoDeColuna(QStringLiteral("d.codigo")) +
                     QStringLiteral(" WHERE r.movto = 'DV' AND d.posicao = 'F' AND d.nvenda = :v")),
        {{QStringLiteral("v"), venda}}, local, embalagem);
    // Return rows are positive, so no sign change is needed; dividing by the factor brings them to
    // the sale units of qtVendida.
    for (t_ItensDev &l : e.ItensDev)
        if (const Grupo *g = devolvidoDaLinha(l, devolvidos, local)) l.qtDevolvida += g->quant / g->fatorve;
}

// Marks a quantity for return and gives the index of its line. With a sale loaded, the line must
// already exist and its limit is checked; without a receipt each call adds a new line.
int IncluiItemDevolucao(int codprod, int grade, int cor, Currency quant, Currency unitario, Currency descacres,
                        bool recolher, const QString &local, const QString &eanemb, const QString &marcador)
{
    EstadoDevolucao &e = Devolucao();
    // The lot is not a parameter: it comes from the current lot selection, which must be set
    // before the call.
    const int lote = loteAtual().codigo;
    // Without a receipt there is no sold quantity to compare with, so the price, discount and
    // quantity passed in are taken as they come.
    if (tConfig::dev_SemCupom()) {
        t_ItensDev l;
        l.seq = int(e.ItensDev.size()) + 1;
        l.codprod = codprod;
        l.grade = grade;
        l.cor = cor;
        l.lote = lote;
        l.unitario = unitario;
        l.descacres = descacres;
        l.quant = quant;
        l.recolher = recolher;
        e.ItensDev << l;
        return int(e.ItensDev.size()) - 1;
    }
    const bool porLocal = modoLocal();
    const bool gradeCor = tConfig::Est_GradeCor();
    for (int k = 0; k < e.ItensDev.size(); ++k) {
        t_ItensDev &l = e.ItensDev[k];
        // Whether the line comes from a customer order, in the words the screen's marker uses, so
        // that the two can be compared as text.
        const QString proprio = l.codEncomenda > 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
        bool casa;
        if (porLocal) {
            // Locations are compared by name, as the screen passes them; a line without one is
            // looked up as "0". Lot, grade and colour are not compared in this mode.
            casa = l.codprod == codprod &&
                   est_NomeLocal(l.locest.isEmpty() ? QStringLiteral("0") : l.locest) == local.trimmed() &&
                   l.eanemb.trimmed() == eanemb.trimmed();
        } else {
            // An order line that has a lot is accepted whatever the current lot is, since its lot
            // came from the order. Free stock must agree on the lot.
            casa = l.codprod == codprod && proprio == marcador &&
                   (l.lote == lote || (l.lote > 0 && marcador == QLatin1String("Sim"))) &&
                   l.eanemb.trimmed() == eanemb.trimmed() && (!gradeCor || (l.grade == grade && l.cor == cor));
            // In execution mode 2 a line from free stock that already has a quantity is refused
            // until it is cancelled. In other cases the new quantity replaces the old one.
            if (casa && SessaoAtual().modoExecucao == 2 && l.quant > Currency(0) && marcador == QStringLiteral("Não"))
                Aviso(QStringLiteral("Item já informado para devolução.\nPara lançá-lo novamente, cancele o registro já "
                                     "efetuado."));
        }
        if (!casa) continue;
        // With 5 sold and 2 already returned, 3 passes and 4 stops, as 4 + 2 is more than 5.
        // Quantities are in sale units on both sides.
        if (l.qtVendida < quant + l.qtDevolvida)
            Aviso(QStringLiteral("Quantidade solicitada ultrapassa ao disponível.\n\n   Qt.Vendida: ") +
                  CurrToStr2(3, l.qtVendida) + QStringLiteral("\n   Qt.Devolvido: ") + CurrToStr2(3, l.qtDevolvida) +
                  QStringLiteral("\n   Qt.Solicitada: ") + CurrToStr2(3, quant));
        // Replaces the quantity instead of adding to it. The price passed in is not used here: the
        // line keeps the one derived from the sale.
        l.quant = quant;
        l.recolher = recolher;
        return k;
    }
    Aviso(QStringLiteral("Item não encontrado no registro de venda.\nNão é possível efetuar o registro do item "
                         "selecionado."));
}

// Zeroes the quantity of every matching line instead of removing it, so indexes given out by
// IncluiItemDevolucao stay valid; FinalizaDevolucao skips such lines. A negative lot matches any
// lot. False means no line matched.
bool CancelaItemDevolucao(int codprod, int grade, int cor, int lote)
{
    bool achou = false;
    for (t_ItensDev &l : Devolucao().ItensDev)
        if (l.codprod == codprod && l.grade == grade && l.cor == cor && (lote < 0 || l.lote == lote)) {
            l.quant = Currency(0);
            achou = true;
        }
    return achou;
}

// Rounds each line before adding, exactly as FinalizaDevolucao does, so the amount agreed on
// screen matches its check. Two lines of 1.004 give 2.00, where rounding the sum would give 2.01.
Currency TotalItensDevolucao()
{
    Currency total;
    for (const t_ItensDev &l : Devolucao().ItensDev) total += ArredondaValor(2, l.quant * l.unitario + l.descacres);
    return total;
}

// Stores the return and gives its number: lines first, then the header, the deliveries and the
// credit. The amounts are checked after the lines are posted, because the total is built in the
// same loop, so a stop at those checks comes after ledger rows were written.
int FinalizaDevolucao(bool doPedido, Currency credito, Currency dinheiro, Currency descAcres, const QDate &data)
{
    EstadoDevolucao &e = Devolucao();
    e.DevCodCredito = 0;
    if (e.DevResp == 0) Aviso(QStringLiteral("Código do Cliente não informado ao finalizar a devolução."));
    dinheiro = ArredondaValor(2, dinheiro);
    credito = ArredondaValor(2, credito);
    // Taken before any posting, because each ledger row carries the number as its document.
    const int numero = SQL_PegaNumero(QStringLiteral("DEVOLUC"));
    // One moment for the whole return, so all its ledger rows bear the same time.
    const QDateTime agora = SQL_AcertaRelogio();
    Currency totalItens;
    QString recolher = QStringLiteral("N");
    const bool naoMove = tConfig::Dev_ItensRecolherNaoMovEst();
    const QList<int> entregas = tConfig::Dav_Entrega() ? entregasAbertas(e.DevNVenda) : QList<int>();
    // The stock side the goods go back to. Which setting decides it depends on whether the sale
    // came from an order.
    const QString lado = (doPedido ? tConfig::AtPedDep() : tConfig::DavAtuEstDeposito()) ? QStringLiteral("D")
                                                                                          : QStringLiteral("L");
    const bool porLocal = modoLocal();
    for (int k = 0; k < e.ItensDev.size(); ++k) {
        const t_ItensDev &l = e.ItensDev[k];
        // Lines with nothing marked, or cancelled, leave no trace in the return.
        if (l.quant <= Currency(0)) continue;
        const QString localLinha = l.locest.trimmed().isEmpty() ? QStringLiteral("L") : l.locest.trimmed();
        // With this setting each line is stored in idevoluc_tmp, including those posted at once
        // below, so the table shows the whole return while some of it waits to be collected.
        if (naoMove)
            SQL_Executa(QStringLiteral("INSERT INTO idevoluc_tmp (codigo, codprod, seq, quant, unitario, descacres, grade, "
                                       "cor, lote, fatorve, unemb, encomenda, recolher, eanemb, locest, codencomenda) "
                                       "VALUES (:c, :p, :s, :q, :u, :d, :g, :co, :l, :f, :un, :en, :r, :ean, :loc, :en2)"),
                        {{QStringLiteral("c"), numero}, {QStringLiteral("p"), l.codprod}, {QStringLiteral("s"), l.seq},
                         {QStringLiteral("q"), moeda(l.quant)}, {QStringLiteral("u"), moeda(l.unitario)},
                         {QStringLiteral("d"), moeda(l.descacres)}, {QStringLiteral("g"), l.grade},
                         {QStringLiteral("co"), l.cor}, {QStringLiteral("l"), l.lote},
                         {QStringLiteral("f"), moeda(fator(l.fatorve))}, {QStringLiteral("un"), l.unemb.left(2)},
                         {QStringLiteral("en"), l.codEncomenda},
                         {QStringLiteral("r"), l.recolher ? QStringLiteral("S") : QStringLiteral("N")},
                         {QStringLiteral("ean"), l.eanemb.trimmed()}, {QStringLiteral("loc"), localLinha.left(2)},
                         {QStringLiteral("en2"), l.codEncomenda}},
                        true, 60);
        // A line to be collected is held back only under that setting; otherwise it enters stock
        // now and is merely marked.
        if (!naoMove || !l.recolher) {
            if (porLocal) {
                est_AtuEstoque(l.codprod, QStringLiteral("DV"), docto(numero), agora, l.quant, l.grade, l.cor, l.lote,
                               l.unitario, l.descacres, localLinha, usuario(), QString());
            } else {
                const qint64 chave = postaLinha(l, numero, lado, agora);
                if (l.codEncomenda > 0) {
                    // Passes the index, not the line, because the order's quantities are worked
                    // out from the shared list.
                    BaixaEncomendaDevolucao(l.codEncomenda, k);
                    // The ledger row is linked to its order only after posting; later loads match
                    // returned groups to sold lines by this code.
                    SQL_Executa(QStringLiteral("UPDATE razaloja SET encomenda = :e WHERE chavepri = :k"),
                                {{QStringLiteral("e"), l.codEncomenda}, {QStringLiteral("k"), chave}}, true, 60);
                }
                // The mark that puts a ledger line on the collection guide.
                SQL_Executa(QStringLiteral("INSERT INTO razaloja_idev (id_razaloja, recolher) VALUES (:k, :r)"),
                            {{QStringLiteral("k"), chave}, {QStringLiteral("r"), l.recolher ? QStringLiteral("S")
                                                                                           : QStringLiteral("N")}},
                            true, 60);
                // Keeps the package code with the row; without it a later load could not match
                // this return to its sold line.
                if (tConfig::EstEmbalagemPorItem() && !l.eanemb.trimmed().isEmpty())
                    SQL_Executa(QStringLiteral("INSERT INTO razaloja_emb (razaloja, eanemb) VALUES (:k, :e)"),
                                {{QStringLiteral("k"), chave}, {QStringLiteral("e"), l.eanemb.trimmed()}}, true, 60);
            }
        }
        // The header's mark: 'P' as soon as one line is to be collected, 'N' when none is.
        if (l.recolher && recolher == QLatin1String("N")) recolher = QStringLiteral("P");
        totalItens += ArredondaValor(2, l.quant * l.unitario + l.descacres);
    }
    // Also stops when lines were marked but their amounts cancel out.
    if (totalItens.isZero()) Aviso(QStringLiteral("Ocorrência de devolução nos itens da venda não encontrado."));
    const Currency total = ArredondaValor(2, totalItens + descAcres);
    // Both sides are rounded to cents and must agree exactly: items of 28.00 with -3.00 need, for
    // instance, 10.00 in cash and 15.00 in credit.
    if (total != dinheiro + credito)
        Aviso(QStringLiteral("O valor do acordo estabelecido não confere com o valor da devolução.\n       Valor da "
                             "Devolução: ") +
              CurrToStr2(total) + QStringLiteral("\n       --\n       Dinheiro: ") + CurrToStr2(dinheiro) +
              QStringLiteral("\n       Crédito: ") + CurrToStr2(credito));
    // The status time is kept to the minute; the seconds are dropped.
    const QDateTime status(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    // The header is written as 'F' at once, so the return counts as finished and lowers what can
    // still be returned. A refcia of 0 is stored as null.
    SQL_Executa(QStringLiteral("INSERT INTO devoluc (codigo, refcia, dtstatus, emissao, descacres, valor, coduser, posicao, "
                               "codfil, nvenda, resp, funario, dinheiro, credito, recolher) VALUES (:c, :ref, :st, :em, "
                               ":d, :v, :u, 'F', :fil, :nv, :r, :fu, :dn, :cr, :rec)"),
                {{QStringLiteral("c"), numero},
                 {QStringLiteral("ref"), e.DevRefcia == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(e.DevRefcia)},
                 {QStringLiteral("st"), status}, {QStringLiteral("em"), QDateTime(data, QTime(0, 0))},
                 {QStringLiteral("d"), moeda(descAcres)}, {QStringLiteral("v"), moeda(total)},
                 {QStringLiteral("u"), usuario()}, {QStringLiteral("fil"), SessaoAtual().codFilial},
                 {QStringLiteral("nv"), e.DevNVenda}, {QStringLiteral("r"), e.DevResp}, {QStringLiteral("fu"), e.DevFunario},
                 {QStringLiteral("dn"), moeda(dinheiro)}, {QStringLiteral("cr"), moeda(credito)},
                 {QStringLiteral("rec"), recolher}},
                true, 60);
    // With nothing left to collect, the waiting rows go and the ledger alone describes the return.
    // Otherwise they all stay until MovimentaRecolhidosDevolucao runs.
    if (recolher == QLatin1String("N") && naoMove)
        SQL_Executa(QStringLiteral("DELETE FROM idevoluc_tmp WHERE codigo = :c"), {{QStringLiteral("c"), numero}}, true, 60);
    // Comes after the lines because the quantities are read back from the ledger. Lines held back
    // for collection have no ledger row yet and so do not change the delivery here.
    for (int entrega : entregas) AtualizaEntregaDevolucao(numero, e.DevNVenda, entrega, false);
    // The credit's code stays in the shared state for the caller; a return paid wholly in cash
    // leaves it at 0.
    if (credito > Currency(0))
        e.DevCodCredito = IncluirCreditoCliente(e.DevResp, usuario(), docCredito(numero), credito,
                                                e.DevRefcia == 0 ? QString() : QString::number(e.DevRefcia));
    return numero;
}

// Posts a 'CE' movement for the part of a returned line that concerns its customer order. `indice`
// is the line's place in the shared list, which must hold it before the call.
void BaixaEncomendaDevolucao(int encomenda, int indice)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, lote, quant, qtbaixa, status FROM estencomenda WHERE codigo = :c"),
                 {{QStringLiteral("c"), encomenda}}, &q, 60);
    // A missing or finished order gets no movement.
    if (q.IsEmpty() || t(q, "status") == QLatin1String("F")) return;
    const t_ItensDev &l = Devolucao().ItensDev.at(indice);
    const Currency baixa = m(q, "qtbaixa");
    // Stays zero, and posts nothing, when none of the cases below applies. With qtbaixa 0 a return
    // of 5 counts in full; with qtbaixa 3 it counts 2. A return of 2 against 3 counts in full only
    // if the line had earlier returns.
    Currency quant;
    if (baixa.isZero()) quant = l.quant;
    else if (l.quant < baixa && l.qtDevolvida > Currency(0)) quant = l.quant;
    else if (l.quant > baixa) quant = l.quant - baixa;
    if (!quant.isZero()) {
        const Currency f = fator(l.fatorve);
        // Negative and in base units, under the order's own code as document, unlike the return
        // row itself.
        est_AtuEstoque(l.codprod, QStringLiteral("CE"), QString::number(encomenda), SQL_AcertaRelogio(), -(quant * f),
                       l.grade, l.cor, l.lote, l.unitario / f, l.descacres, QStringLiteral("L"), usuario(), QString());
    }
    // Done even when no movement was posted.
    if (t(q, "status") == QLatin1String("P")) ve_AtualizaStatusEncomenda(encomenda, usuario());
}

// Takes a quantity off the open schedule of one delivery line, earliest programmed date first.
// Taking 4 from rows of 3 and 5 cancels the first and leaves 4 in the second.
void ReduzProgramacaoEntrega(int entrega, int seq, Currency quant)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT qt, dtentrega FROM entrega_p WHERE codigo = :c AND seq = :s AND posicao = 'A' "
                                "ORDER BY dtprogramado"),
                 {{QStringLiteral("c"), entrega}, {QStringLiteral("s"), seq}}, &q, 60);
    // Schedule rows are told apart by their delivery time; the dialect supplies the comparison for
    // the database in use.
    const QString mesma = Dados().dialeto().mesmaDataHora(QStringLiteral("dtentrega"), QStringLiteral(":dt"));
    for (q.First(); !q.Eof() && quant > Currency(0); q.Next()) {
        const Currency qt = m(q, "qt");
        const QVariant dt = q.FieldByName(QStringLiteral("dtentrega")).Value();
        const ParametrosSql chave{{QStringLiteral("c"), entrega}, {QStringLiteral("s"), seq}, {QStringLiteral("dt"), dt}};
        // A row used up entirely is cancelled with quantity 0, and the rest is taken from the next
        // one.
        if (qt <= quant) {
            SQL_Executa(QStringLiteral("UPDATE entrega_p SET qt = 0, posicao = 'C' WHERE codigo = :c AND seq = :s AND "
                                       "posicao = 'A' AND ") + mesma,
                        chave, true, 60);
            quant -= qt;
        } else {
            // The last row touched is only reduced, so nothing remains to be taken.
            ParametrosSql p = chave;
            p << ParametroSql{QStringLiteral("q"), moeda(qt - quant)};
            SQL_Executa(QStringLiteral("UPDATE entrega_p SET qt = :q WHERE codigo = :c AND seq = :s AND posicao = 'A' AND ") +
                            mesma,
                        p, true, 60);
            break;
        }
    }
}

// Moves quantities of a return between "to deliver" and "returned" on the lines of one delivery,
// or back when it is cancelled. The amounts come from the ledger, so the return's rows, or its
// 'DV-' rows, must be posted first.
void AtualizaEntregaDevolucao(int devolucao, int venda, int entrega, bool cancela)
{
    (void)venda;
    TQuery s;
    SQL_Consulta(QStringLiteral("SELECT codigo, COALESCE(lote, 0) AS lote, SUM(quant) AS quant FROM razaloja WHERE "
                                "movto = :m AND processo = :p GROUP BY codigo, COALESCE(lote, 0)"),
                 {{QStringLiteral("m"), cancela ? QStringLiteral("DV-") : QStringLiteral("DV")},
                  {QStringLiteral("p"), docto(devolucao)}},
                 &s, 60);
    for (s.First(); !s.Eof(); s.Next()) {
        // Cancellation rows are negative; the sign is turned so that both directions count down
        // from a positive amount.
        Currency resta = cancela ? -m(s, "quant") : m(s, "quant");
        TQuery q;
        // The amount a line can give: what it still has to deliver, or, when cancelling, what it
        // recorded as returned.
        SQL_Consulta(QStringLiteral("SELECT i.seq, ") +
                         (cancela ? QStringLiteral("COALESCE(i.qtdevolvida, 0)") : QStringLiteral("i.qtentregar")) +
                         QStringLiteral(" AS quantia FROM entrega_i i LEFT JOIN entrega_p p ON p.codigo = i.codigo AND "
                                        "p.seq = i.seq AND p.posicao = 'A' WHERE i.codigo = :c AND i.codprod = :p AND "
                                        "COALESCE(i.lote, 0) = :l ORDER BY i.seq"),
                     {{QStringLiteral("c"), entrega}, {QStringLiteral("p"), i(s, "codigo")}, {QStringLiteral("l"), i(s, "lote")}},
                     &q, 60);
        // The product and lot are not on this delivery.
        if (q.IsEmpty()) continue;
        // A single line with nothing left to deliver only has the return recorded; there is no
        // pending quantity or schedule to reduce.
        if (!cancela && q.RecordCount() == 1 && m(q, "quantia").isZero()) {
            SQL_Executa(QStringLiteral("UPDATE entrega_i SET qtdevolvida = COALESCE(qtdevolvida, 0) + :q, flagencomenda = "
                                       "'N' WHERE codigo = :c AND seq = :s"),
                        {{QStringLiteral("q"), moeda(resta)}, {QStringLiteral("c"), entrega}, {QStringLiteral("s"), i(q, "seq")}},
                        true, 60);
            continue;
        }
        // one pass per delivery line: a line with several open schedule rows
        // comes back once per row, and its amount was read before any change
        QList<int> vistos;
        for (q.First(); !q.Eof() && resta > Currency(0); q.Next()) {
            const int seq = i(q, "seq");
            if (vistos.contains(seq)) continue;
            vistos << seq;
            const Currency quantia = m(q, "quantia");
            // The smaller of the two, so a line never gives more than it has: 7 spread over lines
            // of 4 and 5 takes 4, then 3.
            const Currency parte = quantia > resta ? resta : quantia;
            const ParametrosSql p{{QStringLiteral("q"), moeda(parte)}, {QStringLiteral("c"), entrega}, {QStringLiteral("s"), seq}};
            // Cancelling restores the quantity to deliver but not the schedule, which is why
            // CancelaDevolucao warns that the items must be programmed again.
            if (cancela)
                SQL_Executa(QStringLiteral("UPDATE entrega_i SET qtdevolvida = COALESCE(qtdevolvida, 0) - :q, qtentregar = "
                                           "qtentregar + :q WHERE codigo = :c AND seq = :s"),
                            p, true, 60);
            else {
                SQL_Executa(QStringLiteral("UPDATE entrega_i SET qtentregar = qtentregar - :q, qtdevolvida = "
                                           "COALESCE(qtdevolvida, 0) + :q WHERE codigo = :c AND seq = :s"),
                            p, true, 60);
                // Uses the same share as the line, so schedule and quantity to deliver go down
                // together.
                ReduzProgramacaoEntrega(entrega, seq, parte);
            }
            resta -= parte;
        }
    }
    // Runs once, after all lines have their new quantities.
    ve_AtualizaPosicaoEntrega(entrega);
}

// Undoes a return: opposite stock rows, header and credit marked 'C', and the delivery's
// quantities given back. `cliente` must be the customer the credit was made for, as the credit is
// found by document and customer.
void CancelaDevolucao(int devolucao, int cliente, bool vendaPedido)
{
    TQuery d;
    SQL_Consulta(QStringLiteral("SELECT posicao, nvenda FROM devoluc WHERE codigo = :c"), {{QStringLiteral("c"), devolucao}},
                 &d, 60);
    // a return already cancelled has nothing left to reverse
    if (d.IsEmpty() || t(d, "posicao") == QLatin1String("C")) return;
    int entrega = 0;
    const int venda = i(d, "nvenda");
    if (tConfig::Dav_Entrega()) {
        const QList<int> entregas = entregasAbertas(venda);
        if (!entregas.isEmpty()) {
            entrega = entregas.first();
            // Asked before anything is written, so a "no" leaves the return as it was.
            if (!MsgPergunta(QStringLiteral(" Há itens na entrega Nº ") + QString::number(entrega) +
                             QStringLiteral(" que precisarão ser Programados novamente. Confirma o cancelamento?")))
                return;
        }
    }
    const QDateTime agora = SQL_AcertaRelogio();
    const bool local = vendaPedido && modoLocal();
    TQuery r;
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.grade, r.cor, r.tipo, r.lote, c.locdep FROM razaloja r "
                                "LEFT JOIN razalocdep c ON c.chavepri = r.chavepri WHERE r.movto = 'DV' AND r.processo = :p "
                                "ORDER BY r.chavepri"),
                 {{QStringLiteral("p"), docto(devolucao)}}, &r, 60);
    for (r.First(); !r.Eof(); r.Next()) {
        // The goods leave from the side they entered. In location mode the row's own location
        // takes precedence, and 'L' serves when the row names neither.
        QString lado = t(r, "tipo");
        if (local && !r.FieldByName(QStringLiteral("locdep")).IsNull()) lado = QString::number(i(r, "locdep"));
        if (lado.isEmpty()) lado = QStringLiteral("L");
        // The original 'DV' rows stay; a row with the opposite quantity and no value balances each
        // one. Quantities are already in base units, so no factor is applied.
        est_AtuEstoque(i(r, "codigo"), QStringLiteral("DV-"), docto(devolucao), agora, -m(r, "quant"), i(r, "grade"),
                       i(r, "cor"), i(r, "lote"), Currency(0), Currency(0), lado, usuario(), QString());
    }
    const QDateTime status(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    // Once the position is 'C', the return no longer counts in CarregaItensVendaDevolucao, and a
    // second cancellation stops at the top.
    SQL_Executa(QStringLiteral("UPDATE devoluc SET dtstatus = :t, posicao = 'C', recolher = 'C', coduser = :u WHERE codigo = :c"),
                {{QStringLiteral("t"), status}, {QStringLiteral("u"), usuario()}, {QStringLiteral("c"), devolucao}}, true, 60);
    // Also zeroes valorab. A return without a credit simply matches no row.
    SQL_Executa(QStringLiteral("UPDATE credito SET posicao = 'C', dtstatus = :t, coduser = :u, valorab = 0 WHERE processo = :p "
                               "AND resp = :r"),
                {{QStringLiteral("t"), agora}, {QStringLiteral("u"), usuario()}, {QStringLiteral("p"), docCredito(devolucao)},
                 {QStringLiteral("r"), cliente}},
                true, 60);
    // Must follow the loop above, since the amounts are read from its 'DV-' rows.
    if (entrega > 0) AtualizaEntregaDevolucao(devolucao, venda, entrega, true);
}

// Posts to stock the lines that waited for collection, then empties the return's waiting rows.
// Lines not marked to collect were posted by FinalizaDevolucao and are left out here.
void MovimentaRecolhidosDevolucao(int devolucao)
{
    EstadoDevolucao &e = Devolucao();
    // Clears the shared list on every way out, early return and exceptions included. A return
    // being entered at that moment would lose its lines too.
    struct Esvazia { EstadoDevolucao &e; ~Esvazia() { e.ItensDev.clear(); } } esvazia{e};
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, quant, unitario, descacres, grade, cor, lote, fatorve, unemb, encomenda, "
                                "codencomenda, eanemb, locest FROM idevoluc_tmp WHERE codigo = :c AND recolher = 'S' "
                                "ORDER BY seq"),
                 {{QStringLiteral("c"), devolucao}}, &q, 60);
    if (q.IsEmpty()) return;
    const QDateTime agora = SQL_AcertaRelogio();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n) {
        t_ItensDev l;
        l.codprod = i(q, "codprod");
        l.quant = m(q, "quant");
        l.unitario = m(q, "unitario");
        l.descacres = m(q, "descacres");
        l.grade = i(q, "grade");
        l.cor = i(q, "cor");
        l.lote = i(q, "lote");
        l.fatorve = fator(m(q, "fatorve"));
        l.unemb = t(q, "unemb");
        // The order code is stored in two columns; taking the larger finds it when only one of
        // them is filled.
        l.codEncomenda = std::max(i(q, "codencomenda"), i(q, "encomenda"));
        l.locest = t(q, "locest");
        const QString local = l.locest.isEmpty() ? QStringLiteral("L") : l.locest;
        qint64 chave;
        // In location mode the line goes straight to its location, with no order write-off.
        if (modoLocal()) {
            chave = est_AtuEstoque(l.codprod, QStringLiteral("DV"), docto(devolucao), agora, l.quant, l.grade, l.cor,
                                   l.lote, l.unitario, l.descacres, local, usuario(), QString());
        } else {
            chave = postaLinha(l, devolucao, local, agora);
            if (l.codEncomenda > 0) {
                while (e.ItensDev.size() <= n) e.ItensDev << t_ItensDev{};
                // BaixaEncomendaDevolucao reads its line from the shared list by index, so the
                // list is filled up to position n and the line put there. Lines without an order
                // may leave blank entries before it.
                e.ItensDev[n] = l;
                BaixaEncomendaDevolucao(l.codEncomenda, n);
                SQL_Executa(QStringLiteral("UPDATE razaloja SET encomenda = :e WHERE chavepri = :k"),
                            {{QStringLiteral("e"), l.codEncomenda}, {QStringLiteral("k"), chave}}, true, 60);
            }
        }
        // Marked 'N' because the goods have now been collected; with 'S' the line would show on a
        // guide built from the ledger.
        SQL_Executa(QStringLiteral("INSERT INTO razaloja_idev (id_razaloja, recolher) VALUES (:k, 'N')"),
                    {{QStringLiteral("k"), chave}}, true, 60);
    }
    // Removes all waiting rows of the return, also those posted earlier, so that reports turn to
    // the ledger from now on.
    SQL_Executa(QStringLiteral("DELETE FROM idevoluc_tmp WHERE codigo = :c"), {{QStringLiteral("c"), devolucao}}, true, 60);
}

// Opens in `q` the lines to collect and fills the heading. False, with `guia` untouched, means
// there is nothing to collect. The setting alone decides whether the lines come from the waiting
// table or the ledger.
bool MontaGuiaRecolhimento(int devolucao, TQuery &q, GuiaRecolhimento &guia)
{
    const bool pendentes = tConfig::Dev_ItensRecolherNaoMovEst();
    const QString endereco = Dialeto::concatena({QStringLiteral("c.endereco"), QStringLiteral("' '"), QStringLiteral("c.numero"),
                                                 QStringLiteral("' - '"), QStringLiteral("c.bairro"), QStringLiteral("' - '"),
                                                 QStringLiteral("ci.nome")});
    // the lines still waiting in idevoluc_tmp, or the ledger lines marked to collect
    const QString produto = pendentes ? QStringLiteral("x.codprod") : QStringLiteral("x.codigo");
    // Both sources are given the alias x, so the rest of the statement can serve either; only the
    // product column and the filter differ.
    const QString origem =
        pendentes ? QStringLiteral("FROM idevoluc_tmp x JOIN devoluc d ON d.codigo = x.codigo")
                  : QStringLiteral("FROM razaloja x JOIN razaloja_idev ri ON ri.id_razaloja = x.chavepri JOIN devoluc d ON x.processo = ") +
                        Dados().dialeto().comoTextoDeColuna(QStringLiteral("d.codigo"));
    const QString filtro = pendentes ? QStringLiteral("x.recolher = 'S'")
                                     : QStringLiteral("x.movto = 'DV' AND ri.recolher = 'S'");
    // a ledger line holds base units; the guide counts in the sale unit it names,
    // as the waiting lines do
    const QString fatorLinha = QStringLiteral("COALESCE(NULLIF(x.fatorve, 0), 1)");
    // A ledger row of 24 units at 2.00 with a factor of 12 reads as 2 at 24.00. The subtotal needs
    // no conversion, as the factor cancels out in the product.
    const QString quant = pendentes ? QStringLiteral("x.quant") : Dialeto::divide(QStringLiteral("x.quant"), fatorLinha);
    const QString unitario = pendentes ? QStringLiteral("x.unitario") : QStringLiteral("x.unitario * ") + fatorLinha;
    const QString sql =
        QStringLiteral("SELECT d.codigo AS numero, d.emissao, d.posicao, c.codigo AS resp, c.nome, ") + endereco +
        QStringLiteral(" AS endereco, c.fone1, c.fone2, ") + produto +
        QStringLiteral(" AS codprod, e.nome AS descitem, COALESCE(NULLIF(TRIM(x.unemb), ''), e.un) AS un, ") + quant +
        QStringLiteral(" AS quant, ") + unitario + QStringLiteral(" AS unitario, x.quant * x.unitario AS subtotal ") +
        origem +
        QStringLiteral(" LEFT JOIN cliente c ON c.codigo = d.resp LEFT JOIN cidades ci ON ci.codigo = c.municipio "
                       "LEFT JOIN estoque e ON e.codigo = ") +
        produto + QStringLiteral(" WHERE d.codigo = :c AND ") + filtro + QStringLiteral(" ORDER BY e.nome, ") + produto;
    if (SQL_Consulta(sql, {{QStringLiteral("c"), devolucao}}, &q, 60) == 0) return false;
    // the subtotal is shown as the unit value is, under its own heading, so
    // that it is not read as a second unit price
    RotulaCampos(q, {{"codprod", "Código"}, {"descitem", "Descrição"}, {"un", "Un."}, {"quant", "Quantidade"},
                     {"unitario", "Unitário"}, {"subtotal", "Subtotal"}});
    FormataCampos(q, {"unitario", "subtotal"}, QStringLiteral("#,##0.00"));
    // Reads the heading from the first row, which is enough because the return and customer
    // columns are the same on every row.
    auto campo = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    guia.titulo = QStringLiteral("Guia de Recolhimento nº ") + num6(devolucao) + QStringLiteral(" em ") +
                  q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" - Posição: ") + TextoPosicaoDevolucao(campo("posicao")) + u'\n' +
                  QStringLiteral("Cliente: ") + campo("nome") + QStringLiteral(" - Fone: ") + campo("fone1") +
                  QStringLiteral(" / ") + campo("fone2") + u'\n' + campo("endereco");
    guia.totais = QStringLiteral("subtotal");
    // These columns are only there to feed the title, so they are hidden from the listed lines.
    guia.ocultos = QStringLiteral("numero;emissao;posicao;resp;nome;endereco;fone1;fone2");
    return true;
}

// Does nothing when there are no lines to collect. The query lives only during this call, so the
// print hook must be done with it before returning.
void ImprimeGuiaRecolhimento(int devolucao)
{
    TQuery q;
    GuiaRecolhimento guia;
    if (!MontaGuiaRecolhimento(devolucao, q, guia)) return;
    ImprimeDevolucao(guia.titulo, q, guia.totais, guia.ocultos);
}

// Reads the header with its customer and employee names. False leaves `cab` untouched; the left
// joins still find a return whose customer or employee record is gone.
bool LeCabecalhoDevolucao(int devolucao, CabecalhoDevolucao &cab)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT d.codigo, d.codfil, d.nvenda, d.resp, d.funario, d.refcia, d.posicao, d.recolher, "
                                "d.emissao, d.valor, d.descacres, d.dinheiro, d.credito, c.nome AS nomeresp, "
                                "f.nome AS nomefunario FROM devoluc d LEFT JOIN cliente c ON c.codigo = d.resp "
                                "LEFT JOIN at_funario f ON f.codigo = d.funario WHERE d.codigo = :c"),
                 {{QStringLiteral("c"), devolucao}}, &q, 60);
    if (q.IsEmpty()) return false;
    cab.codigo = i(q, "codigo");
    cab.codfil = i(q, "codfil");
    cab.nvenda = i(q, "nvenda");
    cab.resp = i(q, "resp");
    cab.funario = i(q, "funario");
    cab.refcia = i(q, "refcia");
    cab.posicao = t(q, "posicao");
    cab.recolher = t(q, "recolher");
    cab.nomeResp = t(q, "nomeresp");
    cab.nomeFunario = t(q, "nomefunario");
    cab.emissao = q.FieldByName(QStringLiteral("emissao")).AsDateTime();
    cab.valor = m(q, "valor");
    cab.descAcres = m(q, "descacres");
    cab.dinheiro = m(q, "dinheiro");
    cab.credito = m(q, "credito");
    return true;
}

// Lists the lines of a return in sale units, from the waiting table if it has rows for it,
// otherwise from the ledger. `soRazao` skips the waiting table, so only what was really posted is
// shown.
QList<LinhaDevolucao> LinhasDevolucao(int devolucao, bool soRazao)
{
    QList<LinhaDevolucao> linhas;
    TQuery q;
    const QString nomes = QStringLiteral("e.nome, e.un, g.nome AS nomegrade, co.nome AS nomecor, l.nome AS nomelote, "
                                         "l.dtvalid ");
    const QString juncoes = QStringLiteral("LEFT JOIN grade g ON g.codigo = x.grade LEFT JOIN cor co ON co.codigo = x.cor "
                                           "LEFT JOIN estlote l ON l.codigo = x.lote ");
    if (!soRazao)
        SQL_Consulta(QStringLiteral("SELECT x.codprod, x.quant, x.unitario, x.descacres, x.lote, x.unemb, x.fatorve, "
                                    "x.recolher, x.eanemb, x.locest, ") +
                         nomes + QStringLiteral("FROM idevoluc_tmp x LEFT JOIN estoque e ON e.codigo = x.codprod ") + juncoes +
                         QStringLiteral("WHERE x.codigo = :c ORDER BY e.nome, x.codprod"),
                     {{QStringLiteral("c"), devolucao}}, &q, 60);
    // With soRazao the query has not been opened yet, and the short circuit keeps IsEmpty from
    // being asked of it.
    const bool doRazao = soRazao || q.IsEmpty();
    if (doRazao)
        SQL_Consulta(QStringLiteral("SELECT x.codigo AS codprod, x.quant, x.unitario, x.descacres, x.lote, x.unemb, x.fatorve, "
                                    "ri.recolher, emb.eanemb, c.locdep AS locest, ") +
                         nomes +
                         QStringLiteral("FROM razaloja x LEFT JOIN razaloja_idev ri ON ri.id_razaloja = x.chavepri "
                                        "LEFT JOIN razaloja_emb emb ON emb.razaloja = x.chavepri "
                                        "LEFT JOIN razalocdep c ON c.chavepri = x.chavepri "
                                        "LEFT JOIN estoque e ON e.codigo = x.codigo ") +
                         juncoes + QStringLiteral("WHERE x.movto = 'DV' AND x.processo = :p ORDER BY e.nome, x.codigo"),
                     {{QStringLiteral("p"), docto(devolucao)}}, &q, 60);
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaDevolucao l;
        l.codprod = i(q, "codprod");
        l.lote = i(q, "lote");
        l.nome = t(q, "nome");
        l.unemb = t(q, "unemb").isEmpty() ? t(q, "un") : t(q, "unemb");
        l.nomeGrade = t(q, "nomegrade");
        l.nomeCor = t(q, "nomecor");
        l.nomeLote = t(q, "nomelote");
        l.validade = q.FieldByName(QStringLiteral("dtvalid")).AsDate();
        l.eanemb = t(q, "eanemb");
        l.locest = t(q, "locest");
        l.descacres = m(q, "descacres");
        // A ledger row with no razaloja_idev record reads as not to be collected.
        l.recolher = t(q, "recolher") == QLatin1String("S");
        // ledger lines hold base units: back into sale units
        const Currency f = doRazao ? fator(m(q, "fatorve")) : Currency(1);
        // Waiting rows already hold sale units, hence their factor of 1. The discount belongs to
        // the whole line and is not converted.
        l.quant = m(q, "quant") / f;
        l.unitario = m(q, "unitario") * f;
        linhas << l;
    }
    return linhas;
}

// Opens the printable lines of a return and builds its title; false means the return does not
// exist.
bool MontaRelatorioDevolucao(int devolucao, TQuery &linhas, QString &titulo)
{
    CabecalhoDevolucao cab;
    if (!LeCabecalhoDevolucao(devolucao, cab)) return false;
    // Tests for actual rows besides the setting, because after collection the waiting table is
    // empty and the ledger has to be read.
    const bool pendentes = tConfig::Dev_ItensRecolherNaoMovEst() &&
                           SQL_Consulta(QStringLiteral("SELECT codigo FROM idevoluc_tmp WHERE codigo = :c"),
                                        {{QStringLiteral("c"), devolucao}}) > 0;
    // With packaging per item the note of the package code is added to the name. An empty string
    // stands in for a missing note, so that a null cannot wipe out the name.
    const QString obs = tConfig::EstEmbalagemPorItem()
                            ? Dialeto::concatena({QStringLiteral("e.nome"), QStringLiteral("' '"),
                                                  QStringLiteral("COALESCE(ec.obs, '')")})
                            : QStringLiteral("e.nome");
    // Both statements give the same columns under the same names, so one layout prints either.
    const QString sql =
        pendentes
            ? QStringLiteral("SELECT x.codprod, e.nome AS nome, COALESCE(x.unemb, e.un) AS un, x.quant AS quant, "
                             "x.unitario AS unitario, ROUND(x.quant * x.unitario, 2) AS subtotal FROM idevoluc_tmp x "
                             "LEFT JOIN estoque e ON e.codigo = x.codprod WHERE x.codigo = :c ORDER BY e.nome")
            : QStringLiteral("SELECT x.codigo AS codprod, ") + obs +
                  QStringLiteral(" AS nome, COALESCE(x.unemb, e.un) AS un, ") +
                  Dialeto::divide(QStringLiteral("x.quant"), QStringLiteral("COALESCE(NULLIF(x.fatorve, 0), 1)")) +
                  QStringLiteral(" AS quant, x.unitario * COALESCE(NULLIF(x.fatorve, 0), 1) AS unitario, "
                                 "ROUND(x.quant * x.unitario, 2) AS subtotal FROM razaloja x "
                                 "LEFT JOIN estoque e ON e.codigo = x.codigo "
                                 "LEFT JOIN razaloja_emb emb ON emb.razaloja = x.chavepri "
                                 "LEFT JOIN estcod ec ON ec.ean = emb.eanemb "
                                 "WHERE x.movto = 'DV' AND x.processo = :p ORDER BY e.nome");
    // Each statement names its own parameter, so the list must be chosen by the same test as the
    // text.
    SQL_Consulta(sql,
                 pendentes ? ParametrosSql{{QStringLiteral("c"), devolucao}}
                           : ParametrosSql{{QStringLiteral("p"), docto(devolucao)}},
                 &linhas, 60);
    titulo = QStringLiteral("Devolução de Consumidor ao Estabelecimento - Nº ") + num6(devolucao) + u'\n' +
             QStringLiteral("Emissão: ") + cab.emissao.toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(" - Posição: ") + TextoPosicaoDevolucao(cab.posicao) + u'\n';
    // The line is left out for returns with no employee.
    if (cab.funario > 0)
        titulo += QStringLiteral("Vendedor/Funcionário: ") + QString::number(cab.funario) + QStringLiteral(" - ") +
                  cab.nomeFunario + u'\n';
    titulo += QStringLiteral("Consumidor: ") + QString::number(cab.resp) + QStringLiteral(" - ") + cab.nomeResp + u'\n' +
              QStringLiteral("Total: R$") + CurrToStr2(cab.valor) + QStringLiteral("    Desc./Acres.: ") +
              CurrToStr2(2, cab.descAcres);
    return true;
}

// Reads a sale of one branch for a return; a `filial` of 0 or less means the session's branch.
// False, with `v` untouched, covers a sale that is missing, belongs to another branch or, unless
// `incluiCancelada` is set, was cancelled.
bool LeVendaDevolucao(int venda, bool incluiCancelada, int filial, VendaDevolucao &v)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT v.codigo, v.codoff, v.resp, v.flagvnd, c.nome, p.funario FROM venda v "
                                "LEFT JOIN cliente c ON c.codigo = v.resp LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                                "WHERE v.codigo = :c AND v.codfil = :f") +
                     (incluiCancelada ? QString() : QStringLiteral(" AND v.cancelado IS NULL")),
                 {{QStringLiteral("c"), venda}, {QStringLiteral("f"), filial > 0 ? filial : SessaoAtual().codFilial}}, &q, 60);
    if (q.IsEmpty()) return false;
    v.codigo = i(q, "codigo");
    v.codoff = i(q, "codoff");
    v.resp = i(q, "resp");
    v.funario = i(q, "funario");
    v.nomeResp = t(q, "nome");
    v.flagVnd = t(q, "flagvnd");
    return true;
}

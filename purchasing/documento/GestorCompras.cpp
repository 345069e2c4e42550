/*
 * Works out what to buy from past sales, and handles the list the buyer makes from it. `Consulta`
 * builds temporary tables of balances, of products sold with their suggestion, and of products
 * without sales. The list methods mostly return SQL text and parameters over those tables, so they
 * need a finished `Consulta` and stay usable only until the tables are dropped by the next one or
 * by the destructor. The free functions keep the working list in memory, write and read it as a
 * fixed-width file, and pass it to a quotation or purchase order through the shared temporary item
 * list.
 */
#include "purchasing/documento/GestorCompras.h"

#include "purchasing/documento/Cotacoes.h"
#include "purchasing/documento/PedidoCompraCo.h"
#include "purchasing/documento/PedidosCompra.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QFile>
#include <algorithm>
#include <QTextStream>

namespace {

using P = ParametroSql;

// Types that never enter a list (finished product, use and consumption,
// fixed asset, services) and the blocked products.
const QString kTipoPermitido = QStringLiteral(" e.tipo NOT IN ('04', '07', '08', '09') ");
// Both conditions name the product table as `e`, so a query that uses them must give it that
// alias. A null in one of these columns also leaves the product out, as the comparison is then not
// true.
const QString kNaoBloqueado = QStringLiteral(" e.situacao <> 'I' AND e.situacaocompra <> 'I' ");

// The display barcode: each product's greatest code that is not an "F" code.
const QString kCodBarras = QStringLiteral(
    " LEFT JOIN (SELECT codigo, MAX(ean) AS ean FROM estcod WHERE ean NOT LIKE 'F%' GROUP BY codigo) cb "
    "ON cb.codigo = e.codigo ");

// Margin over cost, in percent: cost 8 and sale 10 give 25. The CASE gives 0 when either value is
// missing or not positive, which also keeps a zero cost out of the division.
QString lucro(bool arredonda)
{
    const QString l = Dialeto::divide(QStringLiteral("(e.venda - e.custo) * 100"), QStringLiteral("e.custo"));
    return QStringLiteral("CASE WHEN e.venda > 0 AND e.custo > 0 THEN %1 ELSE 0 END")
        .arg(arredonda ? QStringLiteral("ROUND(%1, 2)").arg(l) : l);
}

// With `fimDia`, turns dates into the inclusive ends of a BETWEEN on date-time columns, so that a
// sale at 18:30 on the last day still counts.
QDateTime inicioDia(const QDate &d) { return QDateTime(d, QTime(0, 0, 0)); }
QDateTime fimDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }

// Whole days from the date-time `expr` to the bound date `:hoje`.
QString diasAteHoje(const QString &expr)
{
    // PostgreSQL subtracts two dates into whole days; the other branch uses SQLite's `julianday`.
    // Both drop the time of day first: registered on the 1st at 18:00, with `:hoje` the 10th,
    // gives 9.
    if (Dados().dialeto().postgres())
        return QStringLiteral("(CAST(:hoje AS DATE) - CAST(%1 AS DATE))").arg(expr);
    return QStringLiteral("CAST(julianday(:hoje) - julianday(date(%1)) AS INTEGER)").arg(expr);
}

// dd/mm/yyyy of a date-time column (its text is yyyy-mm-dd on both engines).
QString dataBr(const QString &expr)
{
    // SUBSTR counts from 1: "2024-03-15 10:20:00" is cut into "15", "03" and "2024" and joined as
    // 15/03/2024.
    const QString t = Dialeto::comoTexto(expr);
    return Dialeto::concatena({QStringLiteral("SUBSTR(%1, 9, 2)").arg(t), QStringLiteral("'/'"),
                               QStringLiteral("SUBSTR(%1, 6, 2)").arg(t), QStringLiteral("'/'"),
                               QStringLiteral("SUBSTR(%1, 1, 4)").arg(t)});
}

void status(const QString &t) { MsgStatus(t); }

}  // namespace

// --- the search -------------------------------------------------------------------

GestorCompras::~GestorCompras()
{
    // An exception leaving a destructor would end the program, so a failed drop is swallowed here.
    try {
        apaga();
    } catch (...) {
        // the connection may be gone; its tables went with it
    }
}

// Counts both ends: the 1st to the 30th is 30 days, and a single day is 1. An end one day before
// the start gives 0, which the average in `passeVendas` tests for.
int GestorCompras::DiasDoPeriodo(const QDate &inicio, const QDate &fim) { return int(inicio.daysTo(fim)) + 1; }

// Rounds up to whole packs: 25 in packs of 12 gives 36, while 24 stays 24. It works on the raw
// integers, so no binary fraction can push an exact multiple into one more pack. A factor of zero
// or less counts as 1. A negative projection is cut towards zero: -5 in packs of 12 gives 0.
Currency GestorCompras::ArredondaEmbalagem(Currency projecao, Currency fator)
{
    const int64_t f = fator.raw() > 0 ? fator.raw() : Currency(1).raw();
    const int64_t a = projecao.raw();
    int64_t q = a / f;
    if (a % f != 0 && a > 0) ++q;
    return Currency::fromRaw(q * f);
}

// The name is noted before the table is created, so `apaga` also covers a run that stops in
// between.
QString GestorCompras::novaTabela(const QString &sufixo)
{
    const QString nome = SQL_NomeTabelaTemp() + sufixo;
    criadas_ << nome;
    return nome;
}

void GestorCompras::apaga()
{
    // Without a connection nothing is dropped and the names stay noted.
    if (!DadosAtual()) return;
    for (const QString &t : std::as_const(criadas_)) SQL_Executa(QStringLiteral("DROP TABLE IF EXISTS ") + t, false);
    criadas_.clear();
}

// The group condition is written on `g`, which exists in the sales query only through these joins.
// The lists that apply the filter themselves join both tables in their own text.
QString GestorCompras::joinsGrupo() const
{
    if (p_.filtro == FiltroGestor::Grupo || p_.filtro == FiltroGestor::Subgrupo)
        return QStringLiteral(" LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo ");
    return QString();
}

// Returns the condition and adds its parameter in the same step, so a parameter is bound only when
// the text names it. Each condition starts with AND and must therefore follow an existing one.
// With `comFornecedor` false, the supplier and manufacturer filters are left out.
QString GestorCompras::condicaoFiltro(ParametrosSql &params, bool comFornecedor) const
{
    const P fv{QStringLiteral("fv"), p_.codigo};
    switch (p_.filtro) {
    case FiltroGestor::Nenhum: return QString();
    case FiltroGestor::Grupo: params << fv; return QStringLiteral(" AND g.codigo = :fv ");
    case FiltroGestor::Subgrupo: params << fv; return QStringLiteral(" AND e.subgrupo = :fv ");
    case FiltroGestor::Produto: params << fv; return QStringLiteral(" AND e.codigo = :fv ");
    case FiltroGestor::Descricao:
        params << P{QStringLiteral("fd"), QStringLiteral("%") + p_.descricao + QStringLiteral("%")};
        return QStringLiteral(" AND e.nome %1 :fd ").arg(Dados().dialeto().likeSemCaixa());
    case FiltroGestor::Fornecedor:
        if (!comFornecedor) return QString();
        params << fv;
        return QStringLiteral(" AND e.fornec = :fv ");
    case FiltroGestor::Fabricante:
        if (!comFornecedor) return QString();
        params << fv;
        return QStringLiteral(" AND e.fabric = :fv ");
    }
    return QString();
}

// Must give one row per product: `passeVendas` joins this table to the ledger, and a second row
// for a product would double its sold quantity. For all branches the balances are summed; with
// `filialAtual` only the branch's own rows count.
void GestorCompras::criaSaldo(const QString &nome)
{
    ParametrosSql params;
    QString onde;
    if (p_.filialAtual) {
        onde = QStringLiteral(" WHERE codfil = :f ");
        params << P{QStringLiteral("f"), p_.codfil};
    }
    SQL_Executa(Dialeto::criaTemporariaComo(
                    nome, QStringLiteral("SELECT codprod, SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM estqt%1 GROUP BY codprod").arg(onde)),
                params);
    SQL_Executa(QStringLiteral("CREATE INDEX %1_ix ON %1 (codprod)").arg(nome));
}

// The primary key relies on the two sales passes never bringing the same product. `ultvnd` is the
// date of the last ledger move found, while `ultvenda` is a number copied from the product.
void GestorCompras::criaSugestao(const QString &nome)
{
    const QString dh = Dialeto::tipoDataHora();
    SQL_Executa(Dialeto::criaTemporaria(
        nome, QStringLiteral("codigo NUMERIC(6) PRIMARY KEY, ultvnd %1, ultvenda NUMERIC(9,3), venda NUMERIC(9,3), "
                             "mediav NUMERIC(9,3), codaux1 VARCHAR(20), codaux2 VARCHAR(20), codaux3 VARCHAR(20), "
                             "pedido NUMERIC(9,3), quantl NUMERIC(12,3), quantd NUMERIC(12,3), sugestao NUMERIC(9,3), "
                             "fator NUMERIC(9,3), reposicao NUMERIC(9,3)")
                  .arg(dh)));
}

// One pass over the ledger: pass 1 the products registered on or before the
// period start (averaged over the period's days), pass 2 the later ones
// (averaged over the days since their registration). A sale counts by its
// sale's date, a customer return by its return's date.
void GestorCompras::passeVendas(const QString &tabela, const QDate &inicio, int passe)
{
    ParametrosSql params{{QStringLiteral("d1"), inicioDia(inicio)}, {QStringLiteral("d2"), fimDia(p_.fim)}};
    QString dias;
    if (passe == 1) {
        // Pass 1 puts a plain number in the SQL, the same for all its products. Pass 2 uses an
        // expression per product, and binds `:hoje` only there because only that text names it.
        dias = QString::number(DiasDoPeriodo(inicio, p_.fim));
    } else {
        dias = diasAteHoje(QStringLiteral("MAX(e.cadastro)"));
        params << P{QStringLiteral("hoje"), p_.hoje};
    }
    // The ledger holds sales as negative quantities, hence the minus sign, and customer returns
    // reduce the sum. Moves of -50, -20 and +10 over 30 days give 60 sold and an average of 2.000.
    // Zero days, as for a product registered today, give 0 instead of a division by zero.
    const QString media = QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE ROUND(%2, 3) END")
                              .arg(dias, Dialeto::divide(QStringLiteral("SUM(-r.quant)"), dias));
    // The CASE yields a number only for moves of the wanted kind. Without it, return 120 would
    // also join sale 120, and `processo` would be converted for moves whose document is of another
    // kind.
    const QString processo = QStringLiteral("CASE WHEN r.movto LIKE '%1%' THEN ") + Dialeto::comoInteiro(QStringLiteral("r.processo")) +
                             QStringLiteral(" END");
    // Each move matches at most one of the two documents, so COALESCE takes the date of the one
    // found. A return whose position is not 'F' finds none, gets a null date and drops out of the
    // BETWEEN.
    QString onde = QStringLiteral(" WHERE (r.movto LIKE 'VE%' OR r.movto LIKE 'DV%') AND e.situacao = 'A' "
                                  "AND COALESCE(v.data, d.emissao) BETWEEN :d1 AND :d2 ");
    if (p_.filialAtual) {
        onde += QStringLiteral(" AND r.codfil = :f ");
        params << P{QStringLiteral("f"), p_.codfil};
    }
    // The two conditions exclude each other, so a product enters the table in one pass only; one
    // without a registration date enters in neither.
    onde += passe == 1 ? QStringLiteral(" AND e.cadastro <= :d1 ") : QStringLiteral(" AND e.cadastro > :d1 ");
    onde += condicaoFiltro(params, true);
    // The order of the last three pieces matters: the type condition completes the ON of the
    // product join, then come the group joins, then the WHERE. All texts go in with a single `arg`
    // call, so the % signs inside them, as in LIKE 'VE%', are not taken for places to fill. The
    // MAX calls only satisfy the GROUP BY, as the product's values are the same on each row.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (codigo, ultvnd, ultvenda, venda, fator, mediav, pedido, sugestao, reposicao, quantl, "
                       "quantd, codaux3) "
                       "SELECT r.codigo, MAX(r.data), MAX(e.ultvenda), SUM(-r.quant), MAX(e.fatorc), %2, 0, 0, 0, MAX(q.qtl), "
                       "MAX(q.qtd), MAX(e.codaux3) "
                       "FROM razaloja r "
                       "LEFT JOIN %3 q ON q.codprod = r.codigo "
                       "LEFT JOIN venda v ON v.codigo = %4 "
                       "LEFT JOIN devoluc d ON d.codigo = %5 AND d.posicao = 'F' "
                       "INNER JOIN %6 e ON e.codigo = r.codigo AND %7 %8 %9 GROUP BY r.codigo")
            .arg(tabela, media, saldoAtual_, processo.arg(QStringLiteral("VE")), processo.arg(QStringLiteral("DV")),
                 SQL_TabelaEstoque(), kTipoPermitido, joinsGrupo(), onde);
    SQL_Executa(sql, params);
}

// Works on either table, the one of products sold or the one of products without sales; both have
// `codigo`, `pedido` and `venda`. `comSugestao` must be false for the second, which lacks the
// columns that `passoSugestao` reads and writes.
void GestorCompras::atualizaPedidos(const QString &tabela, bool comSugestao)
{
    // Due on open and partly received orders less what partly received
    // orders already brought in, in base units, per product.
    ParametrosSql params;
    QString filial;
    if (p_.filialAtual) {
        filial = QStringLiteral(" AND pd.codfil = :f ");
        params << P{QStringLiteral("f"), p_.codfil};
    }
    const QString devido = novaTabela(QStringLiteral("_ped"));
    SQL_Executa(Dialeto::criaTemporaria(devido, QStringLiteral("codprod NUMERIC(6) PRIMARY KEY, quant NUMERIC(14,3)")));
    // An order in position 'P' for 10 boxes of 12 counts 120; a closed receipt of 4 boxes takes
    // off 48 and leaves 72 due. UNION ALL is needed because a plain UNION would merge equal rows
    // and lose quantity.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codprod, quant) SELECT codprod, SUM(quant) FROM ("
                               "SELECT i.codprod, i.quant * i.fator AS quant FROM ipedido i "
                               "INNER JOIN pedido pd ON pd.codigo = i.codigo WHERE pd.posicao IN ('A', 'P')%2 "
                               "UNION ALL "
                               "SELECT ic.codprod, -(ic.quant * ic.fator) FROM icompra ic "
                               "INNER JOIN compra c ON c.codigo = ic.codigo INNER JOIN pedido pd ON pd.codigo = c.npedido "
                               "WHERE c.posicao = 'F' AND pd.posicao = 'P'%2) u WHERE quant IS NOT NULL GROUP BY codprod")
                    .arg(devido, filial),
                params);
    // More received than ordered gives 0 instead of a negative amount, and so does a product
    // without orders.
    SQL_Executa(QStringLiteral("UPDATE %1 SET pedido = COALESCE((SELECT CASE WHEN x.quant < 0 THEN 0 ELSE x.quant END "
                               "FROM %2 x WHERE x.codprod = %1.codigo), 0)")
                    .arg(tabela, devido));
    status(QStringLiteral("Ajustando base temporária..."));
    // Runs after `pedido` is filled, because the replenishment subtracts it.
    if (comSugestao) passoSugestao(tabela);
    // In the sales table this removes products whose returns cancel their sales. They then count
    // as products without sales, which is why `criaNaoApurados` has to come later.
    SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE venda = 0").arg(tabela));
}

// Projects the daily average up to the limit date and rounds it to packs here rather than in SQL,
// so that the rule stays in `ArredondaEmbalagem`. The results return through an auxiliary table
// and one UPDATE.
void GestorCompras::passoSugestao(const QString &tabela)
{
    const QDate hoje = p_.hoje.isValid() ? p_.hoje : QDate::currentDate();
    // Today is not counted: from the 10th to the 20th is 10 days. An invalid limit gives 0 days,
    // and so a suggestion of 0.
    const Currency horizonte(int(hoje.daysTo(p_.limite)));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, mediav, fator FROM %1").arg(tabela), &q);
    QStringList valores;
    for (; !q.Eof(); q.Next()) {
        // An average of 2.5 a day over 10 days projects 25, which with a factor of 12 becomes a
        // suggestion of 36.
        const Currency s = ArredondaEmbalagem(q.Fields(1).AsCurrency() * horizonte, q.Fields(2).AsCurrency());
        valores << QStringLiteral("(%1, %2)").arg(q.Fields(0).AsInteger()).arg(SQL_Valor(s));
    }
    if (!valores.isEmpty()) {
        const QString aux = novaTabela(QStringLiteral("_sug"));
        SQL_Executa(Dialeto::criaTemporaria(aux, QStringLiteral("codigo NUMERIC(6) PRIMARY KEY, sugestao NUMERIC(12,3)")));
        constexpr int kLote = 500;
        // Groups of 500 rows keep each statement to a bounded size: 1200 products take three
        // inserts, the last with 200.
        for (int i = 0; i < valores.size(); i += kLote)
            SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, sugestao) VALUES ").arg(aux) +
                        valores.mid(i, kLote).join(QLatin1Char(',')));
        SQL_Executa(QStringLiteral("UPDATE %1 SET sugestao = COALESCE((SELECT x.sugestao FROM %2 x WHERE x.codigo = %1.codigo), 0)")
                        .arg(tabela, aux));
    }
    // A product without a balance row counts as nothing in stock.
    SQL_Executa(QStringLiteral("UPDATE %1 SET reposicao = sugestao - (COALESCE(quantl, 0) + COALESCE(quantd, 0) + pedido)")
                    .arg(tabela));
}

// Takes the permitted, unblocked products that have no row in `sugestao`. The filter chosen by the
// user is not applied here; the lists add it when they read the table. `saldoAtual_` must already
// name a filled balance table.
void GestorCompras::criaNaoApurados(const QString &nome, const QString &sugestao)
{
    SQL_Executa(Dialeto::criaTemporaria(
        nome, QStringLiteral("codigo NUMERIC(6) PRIMARY KEY, ultvenda NUMERIC(9,3), venda NUMERIC(9,3), qtl NUMERIC(12,3), "
                             "qtd NUMERIC(12,3), codaux1 VARCHAR(20), codaux2 VARCHAR(20), codaux3 VARCHAR(20), "
                             "pedido NUMERIC(9,3)")));
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, ultvenda, venda, qtl, qtd, codaux1, codaux2, codaux3) "
                               "SELECT e.codigo, e.ultvenda, e.venda, q.qtl, q.qtd, e.codaux1, e.codaux2, e.codaux3 "
                               "FROM %2 e LEFT JOIN %3 q ON q.codprod = e.codigo "
                               "WHERE e.codigo NOT IN (SELECT codigo FROM %4) AND %5 AND %6")
                    .arg(nome, SQL_TabelaEstoque(), saldoAtual_, sugestao, kTipoPermitido, kNaoBloqueado));
}

void GestorCompras::Consulta(const ParametrosGestor &p)
{
    MsgStatusEscopo limpa;
    // Drops the tables of the previous run, so a query obtained from an earlier list can no longer
    // be opened after this.
    apaga();
    saldo_.clear();
    sugestao_.clear();
    naoApurados_.clear();
    p_ = p;
    if (!p_.hoje.isValid()) p_.hoje = QDate::currentDate();

    status(QStringLiteral("Aguarde..."));
    status(QStringLiteral("Verificando saldo em estoque..."));
    const QString saldo = novaTabela(QStringLiteral("_estqt"));
    // `passeVendas` and `criaNaoApurados` take the balance table from this member, not from a
    // parameter, so it is set before either runs.
    saldoAtual_ = saldo;
    criaSaldo(saldo);

    const QString sugestao = novaTabela(QStringLiteral("_sug_c"));
    const QString naoApurados = novaTabela(QStringLiteral("_nap"));
    sugestaoAtual_ = sugestao;
    criaSugestao(sugestao);

    status(QStringLiteral("Processando Vendas/Compras 1/2..."));
    passeVendas(sugestao, p_.inicio, 1);
    status(QStringLiteral("Processando Vendas/Compras 2/2..."));
    passeVendas(sugestao, p_.inicio, 2);

    status(QStringLiteral("Verificando saldos em pedidos de compra..."));
    atualizaPedidos(sugestao, true);

    status(QStringLiteral("Disponibilizando itens não apurados..."));
    // Only now is the sales table final: both passes are in, and the products with a net sale of
    // zero are gone.
    criaNaoApurados(naoApurados, sugestao);
    status(QStringLiteral("Verificando saldos em pedidos de compra..."));
    atualizaPedidos(naoApurados, false);

    // The names used by the lists are set only once everything has worked, so a run that fails
    // leaves them empty instead of pointing at half-filled tables.
    saldo_ = saldo;
    sugestao_ = sugestao;
    naoApurados_ = naoApurados;
}

// --- the lists ----------------------------------------------------------------------

namespace {

// Common sources of the suggestion and surplus lists. `cliente` is joined twice, as supplier `f`
// and manufacturer `b`. The LEFT JOINs keep products that lack a supplier, a manufacturer, a
// barcode or a balance.
QString fontes(const QString &tabela, const QString &saldo)
{
    return QStringLiteral(" FROM %1 t INNER JOIN %2 e ON e.codigo = t.codigo %3 LEFT JOIN %4 q ON q.codprod = t.codigo "
                          "LEFT JOIN cliente f ON f.codigo = e.fornec LEFT JOIN cliente b ON b.codigo = e.fabric ")
        .arg(tabela, SQL_TabelaEstoque(), kCodBarras, saldo);
}

}  // namespace

// Products whose stock and orders do not exceed the suggestion. Zero is included here and negative
// values go to `ListaEstocados`, so no product appears in both lists.
ConsultaGestor GestorCompras::ListaSugestao() const
{
    ConsultaGestor c;
    c.params << P{QStringLiteral("d1f"), fimDia(p_.inicio)};
    // A product registered after the first day of the period shows its registration date beside
    // the name, as in "ARROZ  **  [ Dt.Base 15/03/2024]", since its average covers fewer days than
    // the others'.
    const QString nome = QStringLiteral("CASE WHEN e.cadastro > :d1f THEN %1 ELSE e.nome END")
                             .arg(Dialeto::concatena({QStringLiteral("e.nome"), QStringLiteral("'  **  [ Dt.Base '"),
                                                      dataBr(QStringLiteral("e.cadastro")), QStringLiteral("'] '")}));
    c.sql = QStringLiteral("SELECT t.codigo AS CODIGO, cb.ean AS CODBAR, %1 AS NOME, e.un AS UN, t.ultvnd AS ULTVND, "
                           "t.ultvenda AS ULTVENDA, t.venda AS VENDA, t.fator AS FATOR, t.sugestao AS SUGESTAO, "
                           "COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) AS ESTOQUE, t.pedido AS PEDIDO, t.reposicao AS REPOSICAO, "
                           "e.custo AS CUSTOU, %2 AS LUCRO, e.venda AS VENDAU, e.quantm AS QUANTM, e.quantmax AS QUANTMAX, "
                           "t.reposicao * e.custo AS CUSTO, e.curva_abc AS CURVA_ABC, e.fornec AS CODFORNEC, "
                           "f.nome AS FORNECEDOR, e.fabric AS CODFABRIC, b.nome AS FABRICANTE, t.mediav AS MEDIA, "
                           "e.codaux1 AS CODAUX1, e.codaux2 AS CODAUX2, e.codaux3 AS CODAUX3")
                .arg(nome, lucro(false)) +
            fontes(sugestao_, saldo_) + QStringLiteral(" WHERE t.reposicao >= 0 AND ") + kNaoBloqueado +
            QStringLiteral(" ORDER BY e.nome, t.codigo");
    return c;
}

// The other side of the suggestion: products already covered. SOBRA is the replenishment with its
// sign turned: stock 30 plus 10 on order against a suggestion of 24 gives TOTAL 40 and SOBRA 16.
ConsultaGestor GestorCompras::ListaEstocados() const
{
    ConsultaGestor c;
    const QString estoque = QStringLiteral("(COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0))");
    c.sql = QStringLiteral("SELECT t.codigo AS CODIGO, cb.ean AS CODBAR, e.nome AS NOME, e.un AS UN, t.ultvnd AS ULTVND, "
                           "t.ultvenda AS ULTVENDA, t.venda AS VENDA, t.fator AS FATOR, t.sugestao AS SUGESTAO, "
                           "%1 AS ESTOQUE, t.pedido AS PEDIDO, %1 + t.pedido AS TOTAL, %1 + t.pedido - t.sugestao AS SOBRA, "
                           "e.custo AS CUSTOU, %2 AS LUCRO, e.venda AS VENDAU, e.quantm AS QUANTM, e.quantmax AS QUANTMAX, "
                           "e.curva_abc AS CURVA_ABC, e.fornec AS CODFORNEC, f.nome AS FORNECEDOR, e.fabric AS CODFABRIC, "
                           "b.nome AS FABRICANTE, e.codaux1 AS CODAUX1, e.codaux2 AS CODAUX2, e.codaux3 AS CODAUX3")
                .arg(estoque, lucro(false)) +
            fontes(sugestao_, saldo_) + QStringLiteral(" WHERE t.reposicao < 0 AND ") + kNaoBloqueado +
            QStringLiteral(" ORDER BY e.nome, t.codigo");
    return c;
}

namespace {

// Shared by the two lists of products without sales. The query that follows must supply the
// aliases `e`, `n`, `q`, `cb`, `f` and `b`.
QString colunasNaoApurados()
{
    return QStringLiteral("SELECT e.codigo AS CODIGO, cb.ean AS CODBAR, e.nome AS NOME, e.un AS UN, q.qtl AS QUANTL, "
                          "q.qtd AS QUANTD, e.custo AS CUSTO, n.pedido AS PEDIDO, %1 AS LUCRO, e.ultvenda AS ULTVENDA, "
                          "e.venda AS VENDA, e.codaux1 AS CODAUX1, e.codaux2 AS CODAUX2, e.codaux3 AS CODAUX3, "
                          "e.fornec AS CODFORNEC, f.nome AS FORNECEDOR, e.fabric AS CODFABRIC, b.nome AS FABRICANTE ")
        .arg(lucro(true));
}

}  // namespace

// Starts from the product table and takes only the ordered quantity from `naoApurados_`, so a
// product missing there still appears, with PEDIDO null. The user's filter is applied here, which
// is why the group joins are always present.
ConsultaGestor GestorCompras::ListaNaoApurados() const
{
    ConsultaGestor c;
    c.sql = colunasNaoApurados() +
            QStringLiteral("FROM %1 e LEFT JOIN %2 n ON n.codigo = e.codigo LEFT JOIN cliente f ON f.codigo = e.fornec "
                           "LEFT JOIN cliente b ON b.codigo = e.fabric "
                           "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo %3 "
                           "LEFT JOIN %4 q ON q.codprod = e.codigo "
                           "WHERE e.codigo NOT IN (SELECT codigo FROM %5) AND %6 AND %7 ")
                .arg(SQL_TabelaEstoque(), naoApurados_, kCodBarras, saldo_, sugestao_, kTipoPermitido, kNaoBloqueado) +
            condicaoFiltro(c.params, true) + QStringLiteral(" ORDER BY e.nome, e.codigo");
    return c;
}

// Repeats the calculation with a start 30 days earlier, and leaves out what has no sales in that
// longer period either. With a period from 1 May, a product sold on 20 April but not in May is in
// neither excluded table and is listed. Before a `Consulta` it returns an empty query.
ConsultaGestor GestorCompras::ListaRecentesNaoApurados()
{
    if (!consultado()) return {};
    MsgStatusEscopo limpa;
    status(QStringLiteral("Aguarde..."));
    const QDate inicio = p_.inicio.addDays(-30);
    const QString saldoAnterior = saldoAtual_;
    // Puts `saldoAtual_` back on every way out, exceptions included, because the steps below point
    // it at this method's own balance table.
    struct Volta
    {
        QString &alvo;
        QString valor;
        ~Volta() { alvo = valor; }
    } volta{saldoAtual_, saldoAnterior};

    // These tables join the list in `criadas_` and are not dropped on return, as the query handed
    // back still reads one of them.
    const QString saldo = novaTabela(QStringLiteral("_estqt_r"));
    saldoAtual_ = saldo;
    criaSaldo(saldo);
    const QString sugestao = novaTabela(QStringLiteral("_r"));
    criaSugestao(sugestao);
    status(QStringLiteral("Processando Vendas/Compras 1/2..."));
    passeVendas(sugestao, inicio, 1);
    status(QStringLiteral("Processando Vendas/Compras 2/2..."));
    passeVendas(sugestao, inicio, 2);
    status(QStringLiteral("Verificando saldos em pedidos de compra..."));
    atualizaPedidos(sugestao, true);
    const QString naoApurados = novaTabela(QStringLiteral("_nap_r"));
    criaNaoApurados(naoApurados, sugestao);
    atualizaPedidos(naoApurados, false);

    ConsultaGestor c;
    // The quantities shown come from the tables of the main run; of the new ones, only the last
    // exclusion reads `naoApurados`.
    c.sql = colunasNaoApurados() +
            QStringLiteral("FROM %1 e LEFT JOIN %2 n ON n.codigo = e.codigo LEFT JOIN cliente f ON f.codigo = e.fornec "
                           "LEFT JOIN cliente b ON b.codigo = e.fabric "
                           "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo %3 "
                           "LEFT JOIN %4 q ON q.codprod = e.codigo "
                           "WHERE e.codigo NOT IN (SELECT codigo FROM %5) AND e.codigo NOT IN (SELECT codigo FROM %6) "
                           "AND %7 AND %8 ")
                .arg(SQL_TabelaEstoque(), naoApurados_, kCodBarras, saldo_, sugestao_, naoApurados, kTipoPermitido,
                     kNaoBloqueado) +
            condicaoFiltro(c.params, true) + QStringLiteral(" ORDER BY e.nome, e.codigo");
    return c;
}

// Internal moves ('MI') in the period for the products without sales. It looks at the branch in
// `p_.codfil` even when the search covered all branches.
ConsultaGestor GestorCompras::ListaNaoApuradosMovInterna() const
{
    ConsultaGestor c;
    if (!consultado()) return c;
    c.params << P{QStringLiteral("d1"), inicioDia(p_.inicio)} << P{QStringLiteral("d2"), fimDia(p_.fim)}
             << P{QStringLiteral("f"), p_.codfil};
    // Balances use MAX because the product's balance row repeats on each move: with three moves
    // and a stock of 5, a SUM would show 15.
    c.sql = QStringLiteral("SELECT e.codigo AS CODIGO, e.nome AS NOME, MAX(e.un) AS UN, SUM(r.quant) AS QUANTMOV, "
                           "MAX(q.qtl) AS QTL, MAX(q.qtd) AS QTD, MAX(e.custo) AS CUSTO, MAX(e.lucro) AS LUCRO, "
                           "MAX(e.venda) AS VENDA FROM razaloja r INNER JOIN %1 e ON e.codigo = r.codigo "
                           "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo "
                           "LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :f "
                           "WHERE r.movto = 'MI' AND r.codfil = :f AND r.data BETWEEN :d1 AND :d2 "
                           "AND r.codigo IN (SELECT codigo FROM %2) ")
                .arg(SQL_TabelaEstoque(), naoApurados_) +
            condicaoFiltro(c.params, true) + QStringLiteral(" GROUP BY e.codigo, e.nome ORDER BY e.nome");
    return c;
}

// --- working list -----------------------------------------------------------------

void IncluiNaLista(QList<LinhaListaGestor> &lista, const LinhaListaGestor &linha)
{
    // A product has one row in the list. Including it again replaces quantity, price and weights
    // instead of adding: 10 and then 4 leaves 4. Its name and place in the list stay.
    for (LinhaListaGestor &l : lista)
        if (l.codigo == linha.codigo) {
            l.quant = linha.quant;
            l.unitario = linha.unitario;
            l.pesol = linha.pesol;
            l.pesob = linha.pesob;
            return;
        }
    LinhaListaGestor nova = linha;
    nova.nome = nova.nome.trimmed();
    lista << nova;
}

// Replenishment as a quantity to buy: products sold by "UN" are rounded to whole units, other
// units keep their decimals, and a negative result becomes 0.
Currency QuantidadeListarTodos(Currency reposicao, const QString &unidade)
{
    Currency q = reposicao;
    if (unidade.trimmed().toUpper() == QLatin1String("UN")) {
        const int64_t um = Currency(1).raw();
        int64_t inteiro = q.raw() / um;
        const int64_t resto = q.raw() % um;
        const int64_t metade = um / 2;
        // Exact halves go to the even number: 2.5 has an even whole part and stays 2, while 3.5
        // becomes 4. The remainder takes the sign of the dividend, hence the mirrored test for
        // negative values.
        if (resto > metade || (resto == metade && (inteiro % 2) != 0)) ++inteiro;
        else if (-resto > metade || (-resto == metade && (inteiro % 2) != 0)) --inteiro;
        q = Currency::fromRaw(inteiro * um);
    }
    return q > Currency() ? q : Currency();
}

// Builds 26 characters without separators: code in 6, quantity in thousandths in 10, unit value in
// cents in 10. Code 123, quantity 2.5 and value 19.90 give "00012300000025000000001990". The
// widths are minimums, so each number must fit its own for `LeLinhaArquivoLista` to read it back.
QString LinhaArquivoLista(const LinhaListaGestor &linha)
{
    // The raw value has four decimals, so it is rounded first; the division alone would cut the
    // extra digits off.
    const qint64 quant = linha.quant.rounded(3).raw() / 10;
    const qint64 unit = linha.unitario.rounded(2).raw() / 100;
    return QStringLiteral("%1%2%3")
        .arg(linha.codigo, 6, 10, QLatin1Char('0'))
        .arg(quant, 10, 10, QLatin1Char('0'))
        .arg(unit, 10, 10, QLatin1Char('0'));
}

// The inverse of `LinhaArquivoLista`. A line that is too short or has a part that is not a number
// returns false and leaves `linha` untouched; text after the 26th character is ignored.
bool LeLinhaArquivoLista(const QString &texto, LinhaListaGestor &linha)
{
    const QString t = texto.trimmed();
    if (t.size() < 26) return false;
    bool a = false, b = false, c = false;
    const int codigo = t.left(6).toInt(&a);
    const qint64 quant = t.mid(6, 10).toLongLong(&b);
    const qint64 unit = t.mid(16, 10).toLongLong(&c);
    if (!a || !b || !c) return false;
    // Starts from a fresh row, so no name or weight from the caller's previous use remains; the
    // file carries neither.
    linha = LinhaListaGestor();
    linha.codigo = codigo;
    linha.quant = Currency::fromRaw(quant * 10);
    linha.unitario = Currency::fromRaw(unit * 100);
    return true;
}

void GravaArquivoLista(const QString &arquivo, const QList<LinhaListaGestor> &lista)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
    // Declared after the file, so it is destroyed first and writes out its buffer while the file
    // is still open.
    QTextStream s(&f);
    for (const LinhaListaGestor &l : lista) s << LinhaArquivoLista(l) << '\n';
}

QList<LinhaListaGestor> LeArquivoLista(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        MsgAlertaAborta(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral("."));
    QList<LinhaListaGestor> lista;
    TQuery q;
    while (!f.atEnd()) {
        LinhaListaGestor l;
        // Lines that do not fit the format, blank ones included, are skipped without a message.
        if (!LeLinhaArquivoLista(QString::fromLatin1(f.readLine()), l)) continue;
        // The name comes from the current product record; a code that is not found keeps its row
        // with an empty name.
        if (SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), l.codigo}}, &q) > 0)
            l.nome = q.Fields(0).AsString().trimmed();
        // Added directly, not through `IncluiNaLista`, so a code that occurs twice in the file
        // gives two rows.
        lista << l;
    }
    return lista;
}

QString TotalLista(const QList<LinhaListaGestor> &lista)
{
    if (lista.isEmpty()) return QStringLiteral("--");
    Currency total;
    for (const LinhaListaGestor &l : lista) total += l.subtotal();
    return QStringLiteral("R$ ") + CurrToStr2(total, 2) + QStringLiteral(" em ") + QString::number(lista.size()) +
           QStringLiteral(" registro(s).");
}

// --- screen rules ---------------------------------------------------------------

namespace {
// A text as an SQL string literal would show it (for the messages and titles).
QString aspas(const QString &t) { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; }
}  // namespace

bool PassaFiltroRapido(const QString &texto, const QString &nome, qint64 codigo, const QString &codbar)
{
    if (texto.isEmpty()) return true;
    // Only the typed text is put in upper case, so the match relies on names being in upper case
    // already.
    if (nome.contains(texto.toUpper())) return true;
    const QString t = texto.trimmed();
    // Text that did not match the name goes on only if it is all digits, to be compared as a code
    // or barcode.
    if (t.isEmpty() || soNumero(t) != t) return false;
    // Compared as a number, so "000123" finds product 123. A short text that is not the code can
    // still match a barcode, but only in full.
    if (t.size() <= 6 && t.toLongLong() == codigo) return true;
    return t.size() <= 14 && t == codbar.trimmed();
}

QString TextoFiltroGestor(FiltroGestor filtro, const QString &legenda, qint64 codigo, const QString &nome,
                          const QString &descricao)
{
    // Legend "Grupo", code 5 and name "BEBIDAS" give "Grupo  5  BEBIDAS". A description filter
    // shows only the quoted text, and the remaining filters only their legend.
    switch (filtro) {
    case FiltroGestor::Grupo:
    case FiltroGestor::Subgrupo:
    case FiltroGestor::Produto:
        return legenda.trimmed() + QStringLiteral("  ") + QString::number(codigo) + QStringLiteral("  ") + nome.trimmed();
    case FiltroGestor::Descricao:
        return aspas(descricao);
    default:
        return legenda.trimmed();
    }
}

// Refuses a quotation or order that does not exist or is no longer open to new items.
void ChecaDocumentoExportacao(DestinoExportacao destino, int numero)
{
    TQuery q;
    const bool cotacao = destino == DestinoExportacao::Cotacao;
    SQL_Consulta(cotacao ? QStringLiteral("SELECT posicao FROM cotacao WHERE codigo = :n")
                         : QStringLiteral("SELECT posicao FROM pedido WHERE codigo = :n"),
                 {{QStringLiteral("n"), numero}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    const QString posicao = q.Fields(0).AsString().trimmed();
    const QString texto = cotacao ? TextoPosicaoCotacao(posicao) : TextoPosicaoPedido(posicao);
    // The test reads the first letter of the position's text, not the stored code, so a change to
    // the wording in `TextoPosicaoCotacao` or `TextoPosicaoPedido` can change what is accepted.
    if (!texto.startsWith(QLatin1Char('A')))
        Aviso(QStringLiteral("Solicitação indisponível para Posição ") + aspas(texto) + QStringLiteral("."));
}

// The result has the form that `PreparaExportacaoGestor` takes as `existentes`. An item whose
// product record is gone still comes, with an empty name, so its code is recognised as present.
QList<QPair<int, QString>> ItensDocumentoExportacao(DestinoExportacao destino, int numero)
{
    TQuery q;
    SQL_Consulta(destino == DestinoExportacao::Cotacao
                     ? QStringLiteral("SELECT i.codprod, e.nome FROM cotitens i LEFT JOIN estoque e ON e.codigo = i.codprod "
                                      "WHERE i.codigo = :n ORDER BY i.codprod")
                     : QStringLiteral("SELECT i.codprod, e.nome FROM ipedido i LEFT JOIN estoque e ON e.codigo = i.codprod "
                                      "WHERE i.codigo = :n ORDER BY i.codprod"),
                 {{QStringLiteral("n"), numero}}, &q);
    QList<QPair<int, QString>> r;
    for (q.First(); !q.Eof(); q.Next()) r << qMakePair(q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed());
    return r;
}

// Fills the shared temporary item list, which is emptied first, so rows left from an earlier
// export do not mix in. `escolhe` is asked only about products the document already has.
void PreparaExportacaoGestor(const QList<LinhaListaGestor> &lista, const QList<QPair<int, QString>> &existentes,
                             const std::function<OcorrenciaItem(const LinhaListaGestor &)> &escolhe)
{
    ListaItensPedidoTemp().clear();
    for (const LinhaListaGestor &l : lista) {
        // "S" goes with a product new to the document, and also with an existing one when the
        // answer is neither to ignore nor to add; "A" marks an addition to the existing item.
        QString opcao = QStringLiteral("S");
        const bool ja = std::any_of(existentes.begin(), existentes.end(), [&](const auto &e) { return e.first == l.codigo; });
        if (ja) {
            const OcorrenciaItem o = escolhe(l);
            if (o == OcorrenciaItem::Ignorar) continue;
            if (o == OcorrenciaItem::Adicionar) opcao = QStringLiteral("A");
        }
        IncluirItemPedidoTemp(l.codigo, opcao, l.unitario, l.quant);
    }
}

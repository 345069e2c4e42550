// How the sales analyses count what was sold, and the items sold analysis
// built on it. Widget-free: the screens fill the parameters and the filter
// list and open the statement these routines return.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// --- sales and returns as every analysis counts them ---------------------------

// The apportioning factor valor / (valor - descacres) of a sale or return
// header `doc`, which spreads the document's own discount or surcharge over
// its items; 1 for a document whose value equals its discount/surcharge.
QString FatorRateioAnalise(const QString &doc);
// Net value of a sale ledger row `r` of sale `v`: ((-quant) x unitario +
// descacres) x factor; positive for a sale.
QString ValorVendaAnalise(const QString &r = QStringLiteral("r"), const QString &v = QStringLiteral("v"));
// Net value of a return ledger row `r` of return `d`: ((-quant) x unitario -
// descacres) x factor; negative, as a return counts.
QString ValorDevolucaoAnalise(const QString &r = QStringLiteral("r"), const QString &d = QStringLiteral("p"));
// FROM and the fixed conditions of counted sales: ledger rows "r" of kind
// "VE..." whose info is not "RET", of the sale "v" not cancelled. The
// returned text is "razaloja r JOIN venda v ON ..." and the WHERE conditions
// (without "WHERE") separately.
QString OrigemVendasAnalise();
QString CondicaoVendasAnalise();
// The same for counted returns: ledger rows "r" of kind "DV" of the return
// "p" (devoluc) in position "F".
QString OrigemDevolucoesAnalise();
QString CondicaoDevolucoesAnalise();

// Whole days an analysis period covers: 00:00 to 23:59 of one day is 1; at
// least 1.
int DiasAnalise(const QDateTime &inicio, const QDateTime &fim);

// --- the filter list of the items sold analysis --------------------------------

// Positions of the fixed options of "Filtro:"; the options added at opening
// get the next positions in the order they were added.
enum PosicaoFiltroItens {
    FiltroNenhum = 0,
    FiltroGrupo,
    FiltroSubgrupo,
    FiltroMercadoria,
    FiltroDescricao,
    FiltroNfCompra,
    FiltroCliente,
    FiltroSeguimento,
    FiltroCidade,
    FiltroCotacao,
    FiltroLocalDeposito,
    FiltroNumCaixa,
    FiltroModeloNota,
    FiltroRomaneio,
    FiltrosFixos
};

struct LinhaFiltroItens
{
    QString filtro;     // the option's text
    QString descricao;  // the value as shown: "code.name", the text, the range...
    int posicao = -1;
    QString chave;      // the purchase code of "NF-Compra"
    Currency valor1, valor2;
};

// A piece of SQL with the values it binds.
struct ClausulaSql
{
    QString texto;
    ParametrosSql params;
    bool vazia() const { return texto.isEmpty(); }
};

class FiltroItensVendidos
{
public:
    // The fixed options up to, not including, `fixas` (the items sold report
    // offers only those before "Local de Depósito").
    explicit FiltroItensVendidos(int fixas = FiltrosFixos);

    // Appends an option (its text) and returns its position.
    int adicionaOpcao(const QString &opcao);
    // Position of an option, -1 when it was not added.
    int posicao(const QString &opcao) const;
    QString opcao(int posicao) const { return opcoes_.value(posicao); }
    QStringList opcoes() const { return opcoes_; }

    // Declares a filter row; the refusal message, empty when accepted. The
    // row's option comes from `posicao`; the caller fills the value fields.
    QString inclui(LinhaFiltroItens linha);
    void remove(int indice) { if (indice >= 0 && indice < linhas_.size()) linhas_.removeAt(indice); }
    void limpa() { linhas_.clear(); }
    const QList<LinhaFiltroItens> &linhas() const { return linhas_; }

    // The clause of every row of the option at `posicao`, wrapped in " ( "
    // and " ) ", with its values bound; empty when no row has it. `coluna`
    // replaces the option's own column (the returns step compares another
    // alias).
    ClausulaSql clausula(int posicao, const QString &coluna = {}) const;
    bool tem(int posicao) const;

private:
    QStringList opcoes_;
    QList<LinhaFiltroItens> linhas_;
};

// The column an IN-list option compares; empty for options with a clause of
// their own or unknown options.
QString ColunaFiltroItens(const QString &opcao);

// One line per option present in the list, in the order of its first row:
// "<option>: <value> / <value>...", for a report's title.
QStringList LinhasTituloFiltro(const FiltroItensVendidos &filtro);

// Pieces of the result statements over a work table "r" of products sold
// (columns codigo, quant, total, custo).
// The product's greatest barcode that does not begin with "F".
QString CodBarrasAnalise(const QString &produto = QStringLiteral("r.codigo"));
// Markup on cost (`sobre` = custo) or margin on sale (`sobre` = total) of
// the sums, 0 unless both sums are above zero.
QString MargemAnalise(const QString &sobre);
// LEFT JOINs "ic" (the product's line of its latest closed purchase), "cm"
// (that purchase) and "ff" (its supplier).
QString JuncaoUltimaCompraAnalise(const QString &produto = QStringLiteral("r.codigo"));

// --- the items sold search -----------------------------------------------------

struct ParametrosItensVendidos
{
    QDateTime inicio, fim;              // to the minute; the end takes its 59 seconds here
    QString origem = QStringLiteral("Geral");    // "Geral", "Varejo", "Atacado"
    QString natureza = QStringLiteral("Geral");  // with "Atacado": "Faturamento", "Bonificação ", "Outros"
    Currency qtMinima;
    QString icms;                       // one-letter output ICMS code, empty for "Geral"
    QString piscof;                     // PIS/COFINS profile code, empty for "Geral"
    QString registroItens = QStringLiteral("Geral"); // "Itens", "Serviços"
    bool gradeCor = false;              // one row per size and colour ("Discriminar Grade/Cor.")
    bool artigo = false;                // with lines, articles and collections: their columns
    bool servico = false;               // with the service module: the service item columns
    const FiltroItensVendidos *filtro = nullptr;
};

struct ItensVendidos
{
    QString tabelaItens, tabelaSaldo, tabelaMovPdv;
    int dias = 1;
    bool gradeCor = false;  // sizes and colours discriminated (asked, or a size or colour filter)
    ClausulaSql resultado;  // the result statement, for the grid
    // Its pieces, for the listings and summaries over the same rows: the
    // select list, the joins after "FROM <tabelaItens> r", the conditions
    // with their values, and the minimum and margin conditions (HAVING).
    QString selecao, juncoes, condicao;
    ParametrosSql paramsOrigem;
    ClausulaSql having;
    QString agrupamento, ordem;  // the result's GROUP BY and ORDER BY lists
};

// Refusal of the period, empty when it is valid.
QString ValidaPeriodoItensVendidos(const QDateTime &inicio, const QDateTime &fim);
// The stock of the products `w` picks (codprod, quant: store plus warehouse;
// with `gradeCor` by size and colour too) into the new temporary table
// `tabela`. The condition reads estqt as s.
void SaldoEstoqueAnalise(const QString &tabela, const ClausulaSql &w, bool gradeCor);
// The join of the listed rows (r) to their product (e): the product filters
// chosen (subgroup, product, description, line, article, collection,
// supplier, maker) and the PIS/COFINS and ICMS codes when given.
ClausulaSql JuncaoProdutoAnalise(const FiltroItensVendidos &f, const QString &piscof, const QString &icms);

// Builds the work tables of a search (cash movements, items sold and
// returned, stock) and returns the result statement over them. Throws the
// SQL layer's errors.
ItensVendidos PesquisaItensVendidos(const ParametrosItensVendidos &par);

// The PIS/COFINS codes as the tax filters list them: "code.description", by code.
QStringList ve_CodigosPisCofins();

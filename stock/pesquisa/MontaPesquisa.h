// The statement of the product search: everything the search dialog decides
// from its settings and state goes in through ParametrosPesquisaEstoque, and
// the text comes back with its bound values, so it can be checked without a
// window. Typed text is always bound, never pasted into the statement.
#pragma once

#include "stock/posting/Pesquisa.h"

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QList>
#include <QString>

class TDataSet;

// One price table of the sale plans (at_planove.tabpreco = '1').
struct tTabela
{
    int codigo = 0;
    QString nome;
    Currency percentual;
    bool operator==(const tTabela &) const = default;
};

struct ParametrosPesquisaEstoque
{
    QString texto;                 // trimmed search text
    bool dialogoAtivo = false;     // false for the look-up's pre-search
    bool codigoExato = false;      // PesquisaCodigoExato
    bool consultaRapida = false;
    bool incluiInativos = false;
    tFiltroAuxiliarPesquisa filtroAuxiliar; // the calling screen's restriction (replaces the base condition)
    int modoCodificacao = 3;       // EcfCodificacaoItem: 1 code, 2 barcode, 3 both
    bool exibeEan = false;         // Est_exibeEanConAux
    bool embalagemPorItem = false; // EstEmbalagemPorItem
    bool codAux = false;           // EstCodAux
    int modoExecucao = 1;
    int filial = 1;
    int limite = 0;                // DatabasePacketRecords, 0 = none
    int similar = 0;               // similar group of F9, 0 = none
    bool filtroAcabados = false;   // Dav_EmbalagemProdAcab: the F11 button is shown
    int fabricanteAcabado = 0;
    tEst_FiltroPesquisa filtro;
    int plano = 0;                 // PlanoVendaAtual when AtTabPreco, else 0
    Currency percentualPlano;      // P
    QList<tTabela> tabelas;        // loaded price tables
    bool compraCustoPorFilial = false;
    QString tabelaSaldo;           // balance work table, empty = estqt
    bool gradeCor = false;         // Est_GradeCor
    int produtoGrade = 0, grade = 0, cor = 0; // a decoded size/colour barcode
    QString ordem;                 // user sort clause (" ORDER BY F [DESC ]")
    QString tabelaEstoque = QStringLiteral(" estoque "); // SQL_TabelaEstoque()
    QStringList camposCatalogo;    // stored product columns, upper case
    bool porIndices = true;        // false: the plain statement, every row tested (the reference)
    bool operator==(const ParametrosPesquisaEstoque &) const = default;
};

// One row of a search's result by its key: the product and, when the
// barcode column is shown, the barcode of that row (null for a product
// without one).
struct ChavePesquisaEstoque
{
    int codigo = 0;
    QString ean;
};

struct SqlPesquisaEstoque
{
    QString sql;
    ParametrosSql params;
    bool joinEan = false;          // the statement lists one row per barcode
    bool codigoExato = false;      // X: the exact-code search
};

// Where a page of keys starts: the sort key of the row next to it (the
// last row read going forward, the first one going back). `ordem` is the
// value of the user's sort column; `fator` and `ean` are the barcode row's,
// with the barcode column.
struct PosicaoPesquisaEstoque
{
    QVariant ordem;
    QVariant nome;
    qlonglong codigo = 0;
    QVariant fator;
    QString ean;
};

// True when the text is at most 6 characters, all digits.
bool est_PareceCodigo(const QString &texto);
// True when the text is a GTIN: 8, 12, 13 or 14 digits, the last one the
// check digit of the others (mod 10, weights 3 and 1 from the right).
bool est_PareceGtin(const QString &texto);
// The whole statement: every column, every matching row (up to the row
// limit), in the user's order when one is chosen.
SqlPesquisaEstoque est_MontaPesquisa(const ParametrosPesquisaEstoque &p);
// The keys of up to `quantas` matching rows in the order shown (the user's
// column first when one is chosen, then the name, with the product code
// and, with the barcode column, the barcode's factor and code as unique
// tiebreak): from the first row on, or after `depois`; `reverso` reads
// backwards, from the last row or before `depois`, the rows coming last
// first. Columns CODIGO, NOME, with the barcode column EAN and FATOR, and
// the sort key (read back with est_PosicaoDaChave). Each kind of text finds
// its rows by its own index; no row before the key is sorted or skipped:
// each kind's statement reads its first rows alone, in the order shown (by
// the names' index, or the sale price's, the products on promotion today
// apart, or the cost's; the kind that reads every product by the
// manufacturers', the suppliers' or the subgroups' names, each one's products by its key,
// or by the branch's balance rows), and the rows whose sort value is null,
// when they come after the key, are read apart, so that the rest keep the
// index's bound. The count of all the rows is est_MontaContagemPesquisa's.
SqlPesquisaEstoque est_MontaChavesPesquisa(const ParametrosPesquisaEstoque &p, int quantas,
                                           const PosicaoPesquisaEstoque *depois = nullptr, bool reverso = false);
// The keys statement's row (the same columns, the sort key read back with
// est_PosicaoDaChave) of one row of the result, by the product and, with
// the barcode column, its barcode (empty for the row of a product without
// one); no row when that row is not in the result.
SqlPesquisaEstoque est_MontaChaveDaLinhaPesquisa(const ParametrosPesquisaEstoque &p, const ChavePesquisaEstoque &linha);
// The number of all the matching rows (column TOTAL), once per search.
SqlPesquisaEstoque est_MontaContagemPesquisa(const ParametrosPesquisaEstoque &p);
// The sort key of row `linha` (0 = the first) of a keys statement's result.
PosicaoPesquisaEstoque est_PosicaoDaChave(const TDataSet &chaves, int linha);
// Every column of the rows of `chaves` (at most `tamanho` keys), in the
// order shown (the user's column first when one is chosen). The statement always has `tamanho` marks. Its text and most
// of its values come from the parameters but for the search text: the last
// page made is kept, and the next page of the same kind of search gets the
// same text with its keys and text bound anew.
SqlPesquisaEstoque est_MontaPaginaPesquisa(const ParametrosPesquisaEstoque &p, const QList<ChavePesquisaEstoque> &chaves, int tamanho);
// The per-product balance sums for the work table (a SELECT; the caller
// creates the temporary table from it).
SqlPesquisaEstoque est_MontaSaldoPesquisa(bool todasFiliais, int filial, int produto, int grade, int cor);
// The banner text of an active filter.
QString est_TextoFiltroPesquisa(const tEst_FiltroPesquisa &f);

// Quotations: the products and quantities asked of several suppliers, the
// prices they return (typed, or in the quotation spreadsheet), the winner
// per product and the quotation's position ("" open, "A" computed, "C"
// cancelled).
#pragma once

#include "frame/db/DataSet.h"

#include "purchasing/documento/PedidosCompra.h"

#include "stock/posting/Coletor.h"

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// --- entry ------------------------------------------------------------------------

struct tItemCotacao
{
    int codprod = 0;
    QString nome, un;
    Currency quantm;   // minimum stock
    Currency estoque;  // store + deposit
    Currency qt;       // quantity to quote
};

struct tCotacao
{
    int codigo = 0;
    QDateTime data;
    QString posicao;   // "", "A", "C"
    QString obs;
    QList<tItemCotacao> itens;
    QList<tRegistro_CompraListRota> referencias;
    bool aberta() const { return posicao.trimmed().isEmpty(); }
};

// "Apurado", "Cancelado" or "Aberto".
QString TextoPosicaoCotacao(const QString &posicao);

// The quotation with its items (by name: the product's minimum, its stock
// over every branch, the quantity) and its reference rows; a reference of a
// product whose quantity is 0 adds to it. Codigo 0 when it does not exist.
tCotacao CarregaCotacao(int numero);

// Puts a product into the grid's items. Outside an import a product already
// there is refused with "Item já informado."; while importing its quantity
// adds up. A new item takes the product's name, unit, minimum and stock.
void IncluiItemCotacao(QList<tItemCotacao> &itens, int codprod, Currency quant, bool importando);

// The hand-over list of other screens (ListaItensPedidoTemp): option "A"
// adds to a product already among the items, any other replaces it.
void AplicaItensPedidoTemp(QList<tItemCotacao> &itens);

// The data-collector records, one item per product with the quantities of
// repeated products summed.
void ImportaItensColetor(QList<tItemCotacao> &itens, const QList<tEst_ItensColetor> &registros);

// Saves in one transaction under `numero` (0: the next number of the
// counter "COTACAO"): the previous rows of cotacao, cotitens and estrota are
// replaced, so a save resets the date and the winners and keeps the
// suppliers' prices. With `somenteComQuantidade` items of quantity 0 are
// left out. A special order (`encomenda` above 0) gets the quotation's
// number. A quotation that is no longer open is refused. Returns the number.
int SalvaCotacao(int numero, const QString &obs, const QList<tItemCotacao> &itens,
                 const QList<tRegistro_CompraListRota> &referencias, int encomenda = 0, bool somenteComQuantidade = false);

// Minimum-stock selection: products of the current branch with a minimum
// above 0 and stock at or below it, not blocked. `estoque`: 0 "Geral",
// 1 "Positivo", 2 "Zerado e Positivo"; `filtro` 0 none, 1 group, 2
// subgroup with `codigo`. The items with the quantity to quote: the maximum
// less the stock (a negative stock as 0) when a maximum is set, else 0.
QList<tItemCotacao> ItensQtMinimo(int estoque, int filtro, int codigo);

// --- consult ------------------------------------------------------------------------

// The consult's statement: quotations dated in the period, by number.
QString SqlConsultaCotacoes(ParametrosSql &params, const QDate &inicio, const QDate &fim);

// The consult's prints, each opened into `q` (returns the rows):
// the item listing for the suppliers (CODIGO, NOME, VENDA, UN, QUANT, EAN;
// VENDA empty unless `comVenda`), by name;
int ConsultaListagemCotacao(int numero, bool comVenda, TQuery &q);
// the prices received (CODPROD, NOME, FORNECEDOR, ESTADO, PRECO, QUANT), by
// product name and price;
int ConsultaPrecosCotacao(int numero, TQuery &q);
// the products without any price (CODIGO, NOME, ESTOQUE, VENDA), by name:
// the stock of every branch when the firm has several, else the current one's.
int ConsultaItensNaoCotados(int numero, TQuery &q);

// "Apuração": in one transaction, reading the prices inside it, each item's
// winner becomes the lowest price (the lowest supplier code among equal
// prices) unless its winning price is already lower or equal; the quotation
// becomes "A". Refuses a computed or cancelled quotation.
void ApuraCotacao(int numero);

// "Cancelar": the quotation becomes "C"; refuses one already cancelled.
void CancelaCotacao(int numero);

// --- spreadsheet ------------------------------------------------------------------------

// "COT" + the number in 6 digits + ".xlsx".
QString NomePlanilhaCotacao(int numero);
// Writes the quotation's spreadsheet into the folder; returns the path.
// Aborts when it cannot be written.
QString ExportaPlanilhaCotacao(int numero, const QString &pasta);

// The cells the import reads.
struct tPlanilhaCotacao
{
    QString cabecalho;  // A1
    int numero = 0;     // B2
    QString documento;  // D2
    QString nomePlanilha;
    struct Linha
    {
        int codprod = 0;
        Currency preco;
    };
    QList<Linha> linhas;  // from row 4 up to the first row without a code
};
// Reads the first sheet of an .xlsx file; false when it is not one.
bool LePlanilhaCotacao(const QString &arquivo, tPlanilhaCotacao &planilha);

// Imports the supplier's prices of a returned spreadsheet in one
// transaction: the quotation must exist and be open, the supplier must be
// registered under the document typed over the template, and every priced
// row must be a product of the quotation. Rows without a price keep the
// supplier's earlier price. `confirma` gets the question and may say no.
// Returns the number of prices written.
int ImportaPlanilhaCotacao(const QString &arquivo, const std::function<bool(const QString &pergunta)> &confirma);

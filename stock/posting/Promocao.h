// Promotions: a promotional price for a period given to the minute, saved
// into the product's promotion columns or into the price-table rows of one
// plan or of every plan, each item recorded in the promotion register
// (ipromoc); the price-checker terminal's file; and the consult's search,
// cancellation, extension and print mark. No widgets here.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct ItemPromocao
{
    int codigo = 0;
    Currency quant;     // initial promotional quantity
    Currency promocv;   // promotional price, as the grid shows it
};

// Plan of a promotion: -1 without price tables, 0 every plan, else one plan.
struct Promocao
{
    QDateTime inicio, fim;       // to the minute
    int plano = -1;
    bool sincroniza = false;     // goes into the synchronisation export files
    bool solicitacao = false;    // filed as price requests instead
    QList<ItemPromocao> itens;
};

// The period check of a save: no items stop with "Item não lançado.\nNão é
// possível finalizar o lançamento.", a start after the end with
// "Data/Hora inicial não pode ser maior que final.".
void ValidaPromocao(const Promocao &p);
// Saves every item in grid order inside one transaction (joining the
// caller's): the product, the price-table rows or a price request, and the
// register row of the product and period in every case. With EcfArqElgin
// the price-checker file follows (see GravaArquivoVerificadorPreco).
void GravaPromocao(const Promocao &p);

// The product's own promotion as the entry's status line shows it.
struct SituacaoPromocao
{
    bool emPromocao = false;
    QString texto;
};
SituacaoPromocao SituacaoPromocaoProduto(int codigo, const QDateTime &agora = QDateTime::currentDateTime());

// A product offered by the selection dialog.
struct ProdutoSelecaoPromocao
{
    int codigo = 0;
    QString nome;
    Currency venda;
};
// Products whose name holds the text anywhere, active or not, by name.
QList<ProdutoSelecaoPromocao> ProdutosPorDescricao(const QString &texto);
// The products of a search statement's rows (column CODIGO), in its order.
QList<ProdutoSelecaoPromocao> ProdutosDaConsulta(const QString &sql, const ParametrosSql &params);

// A typed time: blanks read as zeros, "h:m", "h:m:s" or the digits alone
// ("1830", "830"); invalid when it is none of them.
QTime LeHoraDigitada(const QString &texto);

// price × (1 − percentage / 100) to the cent.
Currency PrecoComDesconto(Currency venda, Currency percentual);

// The price-checker file: the barcodes (longer than six characters, not
// "F…") of products in promotion now, with the promotional price, then those
// of products without a priced register row, with the sale price; one line
// "barcode;name;price" each (two decimals and a comma), Windows-1252, CR LF.
// Empty when there is no line.
QByteArray ArquivoVerificadorPreco();
// Writes it as "elginbp.txt" in `pasta`, replacing the old file as a whole;
// nothing when it is empty.
void GravaArquivoVerificadorPreco(const QString &pasta);

// ---- consult -------------------------------------------------------------------------

enum OpcaoConsultaPromocao { PromocaoPeriodo = 0, PromocaoDataFinal, PromocaoProduto, PromocaoGeral };

struct FiltroConsultaPromocao
{
    bool tabelas = false;     // price tables in use: the rows of `plano`
    int plano = 0;
    int opcao = PromocaoGeral;
    QDateTime inicio, fim;    // Período; Data Final takes the day of `fim`
    int produto = 0;
};

struct SqlConsultaPromocao
{
    QString sql;
    ParametrosSql params;
};
// The consult's statement: columns CODIGO, NOME, DATA1, DATA2, CUSTO, VENDA,
// PROMOCV, QUANT, QUANTVND, (with tables) COD_ATPRECO, and FLAG_PROMO; the
// register row joined is the one of the same period.
SqlConsultaPromocao MontaConsultaPromocao(const FiltroConsultaPromocao &f, const QDateTime &agora = QDateTime::currentDateTime());

// Clears the promotion of a product (the plan's row with tables, else the
// product's or its branch row) and deletes its register rows of exactly that
// period. One transaction.
void CancelaPromocao(bool tabelas, int plano, int produto, const QDateTime &data1, const QDateTime &data2);
// Moves to `novoFim` the end of the promotions ending on `dia` (the plan's
// rows with tables, else the register rows only); only `produto`'s when
// above 0. One transaction; the rows moved.
int ProrrogaPromocoes(bool tabelas, int plano, const QDate &dia, const QDateTime &novoFim, int produto);
// Switches the print mark of the product's register rows (of the plan with
// tables): marked rows get 0, the others 1.
void AlternaImpressaoPromocao(bool tabelas, int plano, int produto, bool marcado);

// The rules every sales document applies while its items are entered and
// before it is finished: the whole-document discount limit, prices by
// quantity, the sale-price column of product queries, commission by
// discount, the stock check of the items and the batch test; and the line
// subtotal and point-of-sale limits that several screens share.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QString>


// Point-of-sale limits (percent, positive) and their loader.
extern Currency LimiteDescPdv;
extern Currency LimiteDescItemPdv;
void CarregaLimitesPlanoPdv(int plano);

bool vnd_CheckDescTotal(const QString &tipo, Currency valor);
// The price of the product's quantity band that `quant` (its size counts)
// reaches: the band's price, or with a price table the band's percentage off
// `preco`. False (and `novoPreco` = `preco`) when no band is reached.
bool ve_PrecoPorQuantidade(int codProd, Currency quant, Currency preco, Currency &novoPreco);
void ve_SqlPrecoVenda(bool tabelaPreco, bool promocao, QString &sql);
Currency ve_PercComissaoPorDesc(int codProd, Currency descAcres, Currency valorItem);
bool ve_CheckEstoqueDoDavPre(const QString &tipo, bool incluiPostados);
bool ve_ProdutoUsaLote(int codProd);
// Which balance rows (estqt q) of branch `filial` an item counts: its
// product, grid and colour (grid above 0), lot (above 0) and, where expired
// lots are blocked and the product uses lots, unexpired lots only (estlote l
// joined). `juncao` follows the statement's FROM part, `onde` is its WHERE
// clause, `params` their parameters.
struct FiltroSaldoItem
{
    QString juncao, onde;
    ParametrosSql params;
};
FiltroSaldoItem ve_FiltroSaldoItem(int codProd, int grade, int cor, int lote, int filial);

// The subtotal of an entry line (quantity, unit price, list price,
// discount, surcharge): a typed unit price away from the list price turns
// into a discount or surcharge value; `alterou` tells whether it did.
struct LinhaSubtotal
{
    Currency quant;
    Currency unitario;
    Currency precoTabela;
    Currency desconto;
    bool descontoPercentual = false;
    bool descontoVisivel = true;
    Currency acrescimo;
    bool acrescimoPercentual = false;
    bool alterou = false;
};
Currency CalcularSubtotalItem(LinhaSubtotal &linha);

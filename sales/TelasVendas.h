// The sales routines that show a screen or work over a screen's controls:
// the register's species totals, the top customers of a product, the lines
// sold to a customer, the item rules read from a line's edits or grid, and
// the registers a sale document cannot do without.
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/ControlesTela.h"

#include <QDate>
#include <QString>

// Totals of one register's session (every user), shown modally in
// TFormVndEspeciesClassific.
void ExibirEspeciesCaixa(int caixa, const QString &controle);
// The customers who bought most of a product between two days (sales "VE"
// of the stock ledger; only this branch when queries are kept to it), as a
// grid report with the quantity totalled.
void RelatMaioresConsumidores(int produto, const QDate &inicio, const QDate &fim);
// The lines sold to a customer in the look-up window; the chosen product, 0
// when none.
int ConsultarItensVendidosCliente(int cliente);
// CalcularSubtotalItem over the five edits of a line; the list-price edit's "tag"
// property becomes 1 when the line was rewritten.
Currency CalcularSubtotalItem(TEditNum *quant, TEditNum *unitario, TEditNum *precoTabela, TEditNum *desconto,
                              TEditNum *acrescimo);
// ve_PrecoPorQuantidade from a grid line: with `grade` and `somaGrade`, the
// quantities of the grid's rows of the same product are added to `quant`
// first.
bool ve_PrecoPorQuantidade(int codProd, const tGrade *grade, int colQuant, Currency quant, Currency preco,
                           int colCodigo, Currency &novoPreco, bool somaGrade);

// Stop with the register's name and menu path when it is still empty: the
// salespeople, the sales plans, the DAV operations.
void ExigeVendedores();
void ExigePlanosDeVenda();
void ExigeOperacoesDav();

// The stock routines that open a screen: the location chooser, the balance
// screens and the printed lists over the stock rules.
#pragma once

#include <QString>

class QComboBox;

// The chosen location as its code followed by "." ("03."), empty when none.
QString est_SelecionaLocal(int codigo);
// Opens the product's balance screen (by location with locations in use).
void est_MostraSaldoItem(int codigo);
// Prints the product's balances per branch.
void est_MostraInventarioItem(int codigo);
// With Est_Artigo on adds "Linha", "Artigo" and "Coleção"; the indexes of
// the three items (-1 when not added).
void est_AdicionaAgrupamentosCombo(QComboBox *combo);
struct IndicesAgrupamento { int linha = -1, artigo = -1, colecao = -1; };
const IndicesAgrupamento &est_IndicesAgrupamento();
// Prints the products without barcodes, in name order.
void est_RelatItensSemEAN();
// Prints the yield of one movement.
void est_RelatRendimentoAbate(int codigo);

// The import buttons of the internal movement entry: each runs its dialog,
// the import routine of ImportaMovimento.h and puts the rows into the
// entry's grid (all or none).
#pragma once

#include "stock/importacao/ImportaMovimento.h"

#include <functional>

class TFormEstMovInterna;

// Adds the buttons to the entry (its constructor calls it).
void est_AdicionaImportacoes(TFormEstMovInterna &f);

// The rows and the header values an import brings, into the entry.
void est_AplicaImportacao(TFormEstMovInterna &f, const tEst_Importacao &r);

// The buttons' actions.
void est_ImportacaoMovInterna(TFormEstMovInterna &f);   // the chooser (package, other branch, other movement)
void est_ImportaItensVendidosMovInterna(TFormEstMovInterna &f);
void est_ImportaCsvMovInterna(TFormEstMovInterna &f);
void est_ImportaPedidoFornecedorMovInterna(TFormEstMovInterna &f);
void est_ImportaColetorMovInterna(TFormEstMovInterna &f);
void est_ImportaCompraMovInterna(TFormEstMovInterna &f);
void est_ImportaPedidoCompraMovInterna(TFormEstMovInterna &f);

// The purchase-order picker of the purchasing screens: the chosen order
// number, 0 when none. Until installed the button says "Função
// indisponível neste momento.".
void SetEscolhePedidoCompra(std::function<int()> escolhe);

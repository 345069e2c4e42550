// The import buttons of the internal movement entry: each runs its dialog,
// the import routine of ImportaMovimento.h and puts the rows into the
// entry's grid (all or none).
#pragma once

#include "stock/posting/ImportaMovimento.h"

#include <functional>

class TFormEstMovInterna;

// Registers the imports on the entry's toolbar and the origin-document
// chooser of the types that require one (start-up).
void RegistraImportacoesMovInterna();

// The supplier's order request: checks what it needs, asks the order
// number and imports it (est_ImportaPedidoFornecedorNumero); false when
// the question is declined.
bool est_ImportaPedidoFornecedor(int pessoa, const tEst_TipoMovInterna &tipo, tEst_Importacao &r);

// The rows and the header values an import brings, into the entry.
void est_AplicaImportacao(TFormEstMovInterna &f, const tEst_Importacao &r);

// The buttons' actions.
// The chooser (package, other branch, other movement): true when the type's
// origin-document requirement is met (options 1 and 2) or given up.
bool est_ImportacaoMovInterna(TFormEstMovInterna &f);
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

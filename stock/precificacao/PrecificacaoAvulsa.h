// Single-product repricing at the shelf: a new cost, a new sale price or
// both, applied to the register now or filed as price requests, the price
// optionally carried over to the product's similar items. No widgets here.
#pragma once

#include "frame/core/Currency.h"

#include <QString>
#include <functional>

struct PrecoAvulso
{
    int codigo = 0;
    Currency custoAtual, vendaAtual;   // as the screen shows them
    Currency custo, venda;             // 0: leave as it is
    bool solicitacao = false;          // file requests instead of applying
};

// Asked before the similar items get the price: the question text; true
// when the person agreed (and confirmed deliberately).
using ConfirmaSimilares = std::function<bool(const QString &pergunta)>;

// Applies or files the change in one transaction (joining the caller's).
// Nothing typed stops with "Favor informar um dos parâmetros solicitados
// (Custo ou Venda).". The similar items are asked about (before anything is
// written) only when a price is due for the product and it has some.
void GravaPrecoAvulso(const PrecoAvulso &p, const ConfirmaSimilares &confirma);

// The wholesale quotation (at_orcped, at_orcpedi) as its entry saves it.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A line as the entry shows it: the price per package of `fator` units.
struct ItemOrcamento
{
    int produto = 0;
    Currency quant, unitario, fator;
    Currency bruto, subtotal;  // before and after the line's discount
    QString un, ean;
    QString motivo;  // why a cancelled line was cancelled
};

struct Orcamento
{
    int codigo = 0;  // 0: a new quotation takes the next number
    QDate emissao;   // invalid: today
    int cliente = 0, vendedor = 0, plano = 0, representante = 0;
    Currency totalItens, total;
    QDate validade;
    QString obs;
    int filial = 0;
    QList<ItemOrcamento> itens, cancelados;
    // packaging kept by item: the quantity is not multiplied out
    bool embalagemPorItem = false;
};

// Writes the quotation whole (an existing one is rewritten), in one
// transaction, and returns its number. A line's quantity goes in base units
// at the price per base unit, that price kept to two decimals: what they lose
// goes into the line's adjustment.
int at_GravaOrcamento(const Orcamento &o);

// The text of the observation `codigo`; none when there is no such one.
std::optional<QString> at_TextoDaObservacao(int codigo);

// One-shot stock counts outside the count sheet: the single-item count of
// one product at one place, posted at once as a "BL" movement without a
// document, and the zeroing of the balances of a selection of products.
#pragma once

#include "frame/core/Currency.h"

#include <QString>

// A product found for the single count, with its balance at the place.
struct ItemBalancoAvulso
{
    int codigo = 0;
    QString nome;
    QString un;
    Currency saldo;
};

// The place of a "Tipo:" text: "L" for a text beginning "L" or "00", "D"
// for one beginning "D", else its first two characters (a location).
QString est_LocalBalancoAvulso(const QString &tipo);

// Looks the typed code up (a text of 7 or more characters first as a
// barcode, then as a product code), with the lookup's own not-found message;
// false when nothing was found.
bool est_ItemBalancoAvulso(const QString &texto, const QString &tipo, ItemBalancoAvulso &item);

// Posts the count: product `codigo` counted `apurado` where the balance was
// `saldo`, at the place of the "Tipo:" text, by the logged-in user now, and
// stamps the product's last count date. One transaction. A code that names
// no product is refused with the lookup's message before anything is
// written. The posted difference.
Currency est_PostaBalancoAvulso(int codigo, const QString &tipo, Currency apurado, Currency saldo);

// The zeroing's product selection, in the order of its "Opção:" list.
enum class OpcaoZeragem { Geral, Inativo, Negativo, Grupo, Subgrupo, Colecao, Fornecedor, Fabricante };

// Brings the chosen balances to zero with one movement of the opposite
// quantity per non-zero balance row, in one transaction with a number of the
// counter "BALZERA": store or deposit rows as kind "ZE" (the number as
// document) per lot, size and colour; with EST_QUANTLOC and the deposit, the
// location rows as kind "BL" with document "ZE-" + six digits. No store or
// deposit row: "Registro não encontrado." (nothing written, the counter
// included). The run number.
int est_ZeraEstoque(bool deposito, OpcaoZeragem opcao, int codigo);

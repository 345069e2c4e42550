// The count sheet of a branch (ibalanco): one open sheet per branch, shared
// by all its workstations, whose lines add up what was counted of a product
// at one place, lot, size and colour, and its posting as one "BL" document.
//
// Every routine here runs in one transaction of its own, or joins the
// caller's. Entries of the same line from several workstations are taken
// one after the other under the branch's sheet lock, so their quantities
// add into one line.
#pragma once

#include "frame/core/Currency.h"

#include <QString>

// What identifies a line of the sheet. `estoque`: "L" store, "D" deposit, or
// a two-digit location code ("00" the store). `grade` and `cor` only count
// under size/colour control; `lote` 0 without lots.
struct LinhaBalanco
{
    int codigo = 0;
    QString estoque = QStringLiteral("L");
    int lote = 0;
    int grade = 0;
    int cor = 0;
};

// The counted quantity in stock units: for an item of type "01" with a
// purchase factor above 0 the count was typed in purchase units and is
// multiplied by the factor, unless NaoCalcQuantTipo01 is on.
Currency est_BalancoQuantidade(Currency digitada, const QString &tipoItem, Currency fatorCompra);

// Adds `quant` to the line of the current branch (creating it), and sets its
// difference to the new counted total minus `saldo`, the balance shown when
// it was entered. The new counted total.
Currency est_BalancoInsere(const LinhaBalanco &linha, Currency quant, Currency saldo);

// Deletes one line of the current branch's sheet / the whole sheet.
void est_BalancoApagaLinha(const LinhaBalanco &linha);
void est_BalancoApagaTudo();

// Number of lines of the current branch's sheet.
int est_BalancoLinhas();

// Posts the current branch's sheet: one "BL" movement per line (also a line
// whose difference is 0) under "BL-" + the count number with six digits, by
// the user who entered the line last; stamps each product's last count
// date and empties the sheet. `numero` above 0 is used as the count number,
// otherwise the counter "BALANCO" gives the next one. All or nothing: any
// failure leaves the sheet, the balances and the counter as they were.
// An empty sheet is refused with "Registro de lançamento de item não
// encontrado.". The count number.
int est_BalancoPosta(int numero = 0);

// "BL-" + the number with six digits.
QString est_DocumentoBalanco(int numero);

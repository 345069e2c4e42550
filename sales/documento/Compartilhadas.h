// Sales routines several screens share: the customer-card barcode, the
// payment-species totals of a cash-register session with their screen, and
// the largest consumers of a product.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>

// A customer code (7 characters or fewer) becomes its card barcode; a card
// barcode (12 or 13 digits) of this branch gives back the customer code;
// "0" otherwise (with a warning for an unknown or foreign barcode).
QString CodBarrasCliente(const QString &texto);

struct tTotaisEspeciesCaixa
{
    Currency dn, tk, cr, ch, ct, cc;
    Currency ve, re, sa, su, outros;
    int cupons = 0;
    Currency quantItens;
    bool totaisGerais = false;
};
tTotaisEspeciesCaixa &TotaisEspeciesCaixa();
// `controle`: a day ("05/03/2024") or a session number ("120"). Register
// and user -1 = all.
void TotalizarEspeciesCaixa(int caixa, int usuario, const QString &controle, bool zera);


// The interstate ICMS rate of a customer (0 inside the firm's state); kept
// in AliqInterUFCliente.
extern Currency AliqInterUFCliente;
Currency ChecaAliqInterUF(int cliente);

// The transport document (freight bill or CT-e) of a received purchase: one
// entry-book record of the carrier with its ICMS line, linked to the
// purchase, whose own entry-book record is written again in the same
// transaction.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>

struct tNotaFreteCompra
{
    int compra = 0;
    int vinculada = 0;        // fc_rege.codigo of the document already linked, 0 when none
    int transportadora = 0;
    QString modelo = QStringLiteral("08");  // "08", "8B", "57"
    qint64 numero = 0;
    QString serie;
    Currency total, base, aliq;
    QString chave;            // CT-e key (model 57)
};

// The purchase as the screen shows it.
struct tCompraFrete
{
    QString fornecedor, numero;
    QDate emissao, dtEntrada;
    Currency valorTot, freteN, freteC;
    // "0 - Por conta de Terceiros", "1 - Por conta do Emitente", "2 - Por conta do Destinatário"
    int indicador() const;
};

// The purchase and its linked document (or a new one whose total is the
// purchase's freight); "Registro não encontrado." when the purchase does not exist.
tCompraFrete CarregaCompraFrete(int compra, tNotaFreteCompra &nota);

// ICMS value of the document: base x rate / 100, four decimals.
Currency ValorIcmsFrete(const tNotaFreteCompra &nota);
// The series a CT-e key carries (digits 23 to 25); empty for a shorter key.
QString SerieDaChaveCte(const QString &chave);

// Checks and writes the document (replacing the linked one under its code);
// the record's code.
int SalvarFreteCompra(tNotaFreteCompra &nota);

// The credit-type codes of the PIS/COFINS credits (table 4.3.6 of the
// EFD-Contribuições): three groups by the revenue the credit is linked to,
// each with its codes. The prior-period credits screen shows them.
#pragma once

#include <QList>
#include <QString>

struct tTipoCreditoPisCofins
{
    QString codigo;      // three digits
    QString descricao;
};

struct tGrupoTipoCredito
{
    QString titulo;
    QList<tTipoCreditoPisCofins> tipos;
};

// The groups 100, 200 and 300 in order, each with its codes in order.
const QList<tGrupoTipoCredito> &TiposCreditoPisCofins();

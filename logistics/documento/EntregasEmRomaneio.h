// The delivery items that travel on load lists, by scheduled delivery
// period, with the branch's current stock of each item: one row per item and
// schedule line (analytic) or per product (summary).
#pragma once

#include "frame/db/Sql.h"

#include <QDateTime>
#include <QString>

struct FiltroEntregasEmRomaneio
{
    enum Romaneios { Geral, Aberto, Fechado, Informar };
    QDateTime inicio, fim;   // the start counts from 00:00:00 of its day
    Romaneios romaneios = Geral;
    int numero = 0;          // with Informar
    int rota = 0;            // 0: every route
};

// One row per schedule line of the branch's deliveries named by a load list
// of the filter (never a cancelled one under Geral), in load list, customer,
// delivery and product name order; `saldo` the store plus deposit stock of
// the item's product and batch (size and colour with the size grid on).
QString rom_SqlEntregasEmRomaneio(const FiltroEntregasEmRomaneio &f, ParametrosSql &params);
// Its rows into `q`; how many.
int rom_AbreEntregasEmRomaneio(const FiltroEntregasEmRomaneio &f, TQuery &q);
// The same rows summed per product, batch, colour and size, with the
// product's stock of those once per group; by product name.
QString rom_SqlEntregasEmRomaneioSintetico(const FiltroEntregasEmRomaneio &f, ParametrosSql &params);
// Its rows into `q`; how many.
int rom_AbreEntregasEmRomaneioSintetico(const FiltroEntregasEmRomaneio &f, TQuery &q);

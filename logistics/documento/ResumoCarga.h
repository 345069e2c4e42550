// The load summary the warehouse loads the truck from: per product and
// batch, what the orders, consignments, internal movements, manifest and
// deliveries of one load list (or of every load list of the consult's
// search) put on it, with weights and the last purchase price per unit.
#pragma once

#include "frame/db/Sql.h"
#include "logistics/documento/FechamentoRomaneio.h"

#include <QList>
#include <QString>

struct OpcoesResumoCarga
{
    int romaneio = 0;              // the one load list; 0 with `todos`
    bool todos = false;            // every load list of `filtro`
    FiltroRomaneios filtro;
    enum Ordem { Nenhuma, PesoCrescente, PesoDecrescente } ordem = Nenhuma;
    bool porSubgrupo = false;
    bool porFilial = false;        // one row per branch too
    bool semFabricante = false;    // the name without " - Fab.: " and the manufacturer
};

// The load lists the summary covers, in number order.
QList<int> rom_RomaneiosDoResumo(const OpcoesResumoCarga &o);

// The summary's rows: codigo, lote, codaux, nome (product, batch, the
// packaging barcode's note, manufacturer, location), un, pedido, consig,
// movint, manifest, entrega, quant, pesob, pesol, unitario (last purchase
// per unit), valormedio (average value of the lines per package), volume
// (quantity in sale multiples), ean, codsub, nomesub, codfil, nomefil. The
// manifest is each covered load list's own ("RO-" + its number), net per
// product.
QString rom_SqlResumoCarga(const OpcoesResumoCarga &o, ParametrosSql &params);
// Its rows into `q`; how many.
int rom_AbreResumoCarga(const OpcoesResumoCarga &o, TQuery &q);

// The orders of the covered load lists: "number - customer.name".
QStringList rom_PedidosDoResumo(const OpcoesResumoCarga &o);

// The header lines of one load list: "Transportadora:  " code "." name,
// "Rota:  " code "." name, "Observação:  " note.
struct CabecalhoResumoCarga
{
    QString transportadora, rota, obs;
};
CabecalhoResumoCarga rom_CabecalhoResumoCarga(int romaneio);

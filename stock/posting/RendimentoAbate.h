// The yield table of a carcass (est_rendimento_abate: its parts, their share
// and weight, the loss margin, the estimated gross weight, whether the parts'
// cost follows) and the slaughter movements' consult.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QList>
#include <QString>

// The loss margin (PERDA), estimated gross weight (PESO) and cost flag
// (FLAGATUCUSTO) of a carcass's table.
void est_LeRendimentoAbate(int carcaca, TQuery &q);
// The parts of a carcass's table with their name, unit and cost, by part.
void est_PartesRendimentoAbate(int carcaca, TQuery &q);

struct ParteRendimentoAbate
{
    int parte = 0;
    Currency percentual;
    Currency peso;
};
// Replaces the carcass's table by the parts given.
void est_GravaRendimentoAbate(int carcaca, const QList<ParteRendimentoAbate> &partes, Currency margem, Currency pesoBruto,
                              bool atualizaCusto);
// The table's report rows: each part with its cost and total cost, the
// carcass, its loss and gross weight.
void est_RelatorioRendimentoAbate(int carcaca, TQuery &q);

// The slaughter movements' consult: one movement (":n") or the movements of
// a period and branch (":d1", ":d2", ":f").
QString est_SqlConsultaAbate(bool porNumero);
// The parts ("RA" lines) a movement brought in, with their cost.
void est_ItensDoAbate(int numero, TQuery &q);
// One movement's carcass line (the consult's statement by number).
void est_AbreMovimentoAbate(int numero, TQuery &q);

// A movement's report rows: each part with its share of the net weight and
// its cost, the carcass's weight and value, loss, invoice and supplier.
void est_AbreRelatorioMovimentoAbate(int codigo, TQuery &q);

// The price tables (sale plans marked as tables) the price list shows.
#pragma once

#include "frame/db/DataSet.h"

// The sale plans that are price tables, with their surcharge, by code.
void at_TabelasDePreco(TQuery &t);

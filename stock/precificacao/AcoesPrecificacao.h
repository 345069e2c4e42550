// Menu actions of the indexers, the adjustment by indexer and the price
// rounding table.
#pragma once

void RegistraAcoesPrecificacao();

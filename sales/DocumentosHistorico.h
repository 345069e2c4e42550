// The sales documents behind the lines of the stock's item history (sale or
// order, returned sale, consignment), installed into the history screen.
#pragma once

void InstalaDocumentosHistoricoVendas();

// How the other screens open the load list entry: a delivery sent to a new
// or an open load list, and the transfer of a load list's orders to another.
#pragma once

// The target dialog, then the entry with the delivery preset (its window
// from 01/01/2000 00:00:00 to 01/01/2060 23:00:00); the deliveries' picker
// link shows only for a new load list. True when a load list was saved.
bool EnviaEntregaParaRomaneio(int entrega);

// The target dialog in transfer mode, then the entry of the target with the
// orders picker on the source's orders; the transfer state is cleared
// afterwards. True when saved.
bool TransferePedidosDoRomaneio(int origem);

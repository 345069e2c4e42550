// The note register's side of the stock consult's "NF-e" action: installs
// into the stock library the linked-note check and the hand-off that opens
// the register with an internal movement's items.
#pragma once

void InstalaNfeMovInterna();

// Printing a DAV: the standard A4 and A5 pages or the custom layout of its
// operation, in the format the setting OpPrintDav chooses. Printing an open
// DAV ("A") marks it emitted ("E"), and only when a page was previewed or
// printed. The routines read settings and data only, so the consult prints
// without the entry screen.
#pragma once

#include <QString>

class TQuery;

// The copies of a print: the database flag VIASDAV, 1 when it is not a
// positive whole number.
int ViasDav();

// The print query of a DAV, one row per item (in sequence) with the header,
// the customer, the salesperson, the operation and the issuing branch.
void AbreConsultaImpressaoDav(int codigo, TQuery &q);

// Prints one DAV. `copias` above 0 prints that many; otherwise VIASDAV's.
// `ocultaBloqueados` leaves out custom layouts blocked for preview. True
// when something went out (the preview counts). The session's preview
// switch is on again afterwards.
bool ImprimirDav(int codigo, bool ocultaBloqueados, int copias = 0);

// The A4 / A5 page over the open print query; marks the DAV emitted when
// the page went out.
bool relatA4(int codigo, TQuery &q, int copias);
bool relatA5(int codigo, TQuery &q, int copias);

// "A" → "E" (any other position stays), with the current user.
void AtuPosicaoEmitido(int codigo);

// What the DAV register reads besides the DAV itself.
#pragma once

#include "frame/db/DataSet.h"

// The reason the DAV was cancelled with.
void dav_MotivoCancelamento(int dav, TQuery &m);
// The product's first auxiliary code.
void dav_CodigoAuxiliar(int produto, TQuery &q);
// The DAV's number, date, customer, total and position.
void dav_ResumoDoDav(int codigo, TQuery &q);
// The DAV's position.
void dav_PosicaoDoDav(int codigo, TQuery &q);
// The DAV's new position, while it is open, delivered or pending.
void dav_MudaPosicao(int codigo, const QString &nova);
// The last delivery of the DAV.
void dav_UltimaEntrega(int codigo, TQuery &q);
// An open DAV printed ('E') by the session's user.
void dav_MarcaEmitido(int codigo);

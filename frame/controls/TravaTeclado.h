// Blocks (true) or releases (false) keyboard and mouse input of the whole
// program, for long operations that must not be interrupted.
#pragma once

void TravaTeclado(bool trava);
bool TecladoTravado();

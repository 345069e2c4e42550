// The menu actions of the users, shortcut bar and support screens, and the
// support password check the frame asks through SolicitaSenhaSuporte.
#pragma once

void RegistraAcoesUsuarios();

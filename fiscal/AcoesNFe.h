// The NF-e exchange's start-up: the note consult's menu action and the
// sending hook of the note register.
#pragma once

void RegistraAcoesNFe();

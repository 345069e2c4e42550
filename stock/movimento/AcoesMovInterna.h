// Menu actions of the internal movement screens (the entry and the
// movement type register), registered by the stock library.
#pragma once

void RegistraAcoesMovInterna();

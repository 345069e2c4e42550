// The finance screens' menu actions, registered once at start-up.
#pragma once

void RegistraAcoesFinanceiro();

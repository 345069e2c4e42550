// The logistics library's start-up: its menu actions.
#pragma once

void RegistraAcoesLogistica();

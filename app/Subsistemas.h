// The start-up registration of every subsystem: menu actions and the hooks
// by which lower libraries reach higher ones.
#pragma once

void RegistraSubsistemas();

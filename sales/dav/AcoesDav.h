// The DAV's menu action (Vendas > Processos Auxiliares (DAV)).
#pragma once

void RegistraAcoesDav();

// What the SQL layer needs of the session: the logged-in user's code (the
// debug aid, temporary names, the change log) and the run mode (5 = quiet).
// The session sets the providers at start-up; until then user 0, mode 0.
#pragma once

#include <functional>

int UsuarioSql();
int ModoExecucaoSql();
void SetSessaoSql(std::function<int()> usuario, std::function<int()> modo);

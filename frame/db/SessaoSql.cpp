/*
 * Holds the two session providers installed by SetSessaoSql and asks them anew on each call,
 * answering 0 while unset.
 */
#include "frame/db/SessaoSql.h"

namespace {
std::function<int()> g_usuario;
std::function<int()> g_modo;
} // namespace

int UsuarioSql() { return g_usuario ? g_usuario() : 0; }
int ModoExecucaoSql() { return g_modo ? g_modo() : 0; }

void SetSessaoSql(std::function<int()> usuario, std::function<int()> modo)
{
    g_usuario = std::move(usuario);
    g_modo = std::move(modo);
}

// orvan: the back-office program.
#include "app/Subsistemas.h"
#include "frame/app/Aplicacao.h"
#include "frame/app/LinhaComando.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

int main(int argc, char **argv)
{
    if (const int r = OpcoesDeLinhaDeComando(argc, argv); r >= 0) return r;
    TAplicacao app(argc, argv);
    // A new database gets the whole schema; an old one opens the update.
    InstalaEsquemaNaInicializacao();
    RegistraSubsistemas();
    return ExecutaOrvan(app);
}

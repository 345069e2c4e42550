// orvan: the back-office program.
#include "app/Configuracoes.h"
#include "app/Subsistemas.h"
#include "frame/app/Aplicacao.h"
#include "frame/app/LinhaComando.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

int main(int argc, char **argv)
{
    // The settings are known before anything reads them, the command line
    // options too.
    RegistraConfiguracoesDoPrograma();
    if (const int r = OpcoesDeLinhaDeComando(argc, argv); r >= 0) return r;
    InstalaAvisoSemTela();
    TAplicacao app(argc, argv);
    // A new database gets the whole schema; an old one opens the update.
    InstalaEsquemaNaInicializacao();
    RegistraSubsistemas();
    return ExecutaOrvan(app);
}

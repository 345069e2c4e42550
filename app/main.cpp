// orvan: the back-office program.
#include "frame/app/Aplicacao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "stock/AcoesEstoque.h"

int main(int argc, char **argv)
{
    TAplicacao app(argc, argv);
    RegistraAcoesEstoque();
    // A new database gets the whole schema; an old one opens the update.
    InstalaEsquemaNaInicializacao();
    return ExecutaOrvan(app);
}

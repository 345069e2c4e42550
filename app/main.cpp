// orvan: the back-office program.
#include "app/Configuracoes.h"
#include "finance/AcoesFinanceiro.h"
#include "fiscal/AcoesFiscal.h"
#include "frame/app/Aplicacao.h"
#include "frame/app/LinhaComando.h"
#include "maintenance/AcoesManutencao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "registers/pessoas/AcoesPessoas.h"
#include "registers/produtos/AcoesProdutos.h"
#include "registers/labels/AcoesEtiquetas.h"
#include "registers/usuarios/AcoesUsuarios.h"
#include "sales/AcoesVendas.h"
#include "stock/AcoesEstoque.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

int main(int argc, char **argv)
{
    RegistraConfiguracoesDoPrograma();
    if (const int r = OpcoesDeLinhaDeComando(argc, argv); r >= 0) return r;
    InstalaAvisoSemTela();
    TAplicacao app(argc, argv);
    // A new database gets the whole schema; an old one opens the update.
    InstalaEsquemaNaInicializacao();
    RegistraAcoesManutencao();
    RegistraAcoesPessoas();
    RegistraAcoesProdutos();
    RegistraAcoesUsuarios();
    RegistraAcoesEtiquetas();
    RegistraAcoesEstoque();
    RegistraPesquisaEstoque();
    RegistraAcoesFinanceiro();
    RegistraAcoesFiscal();
    RegistraAcoesVendas();
    return ExecutaOrvan(app);
}

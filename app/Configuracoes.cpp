#include "app/Configuracoes.h"

#include "finance/ConfiguracoesFinanceiro.h"
#include "frame/app/UnitConfig.h"
#include "fiscal/ConfiguracoesFiscal.h"
#include "logistics/ConfiguracoesLogistica.h"
#include "maintenance/ConfiguracoesManutencao.h"
#include "nfce/ConfiguracoesNFCe.h"
#include "purchasing/ConfiguracoesCompras.h"
#include "registers/ConfiguracoesCadastros.h"
#include "sales/ConfiguracoesVendas.h"
#include "stock/ConfiguracoesEstoque.h"

void RegistraConfiguracoesDoPrograma()
{
    // Bottom up, as the libraries stand: a key read by several keeps the
    // definition of the lowest.
    RegistraConfiguracoesDoFrame();
    RegistraConfiguracoesManutencao();
    RegistraConfiguracoesCadastros();
    RegistraConfiguracoesEstoque();
    RegistraConfiguracoesFinanceiro();
    RegistraConfiguracoesFiscal();
    RegistraConfiguracoesVendas();
    RegistraConfiguracoesNFCe();
    RegistraConfiguracoesCompras();
    RegistraConfiguracoesLogistica();
}

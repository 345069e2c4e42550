/*
 * Calls the registration routine of one library after another, from maintenance and the registers
 * through stock, finance, fiscal, sales, purchasing and logistics to the NFC-e; main runs it once,
 * after the application object exists and before ExecutaOrvan.
 */
#include "app/Subsistemas.h"

#include "finance/AcoesFinanceiro.h"
#include "fiscal/AcoesFiscal.h"
#include "logistics/AcoesLogistica.h"
#include "maintenance/AcoesManutencao.h"
#include "nfce/AcoesNFCe.h"
#include "nfce/component/nfcNFCeRules.h"
#include "purchasing/AcoesCompras.h"
#include "registers/labels/AcoesEtiquetas.h"
#include "registers/pessoas/AcoesPessoas.h"
#include "registers/produtos/AcoesProdutos.h"
#include "registers/usuarios/AcoesUsuarios.h"
#include "sales/AcoesVendas.h"
#include "stock/AcoesEstoque.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

void RegistraSubsistemas()
{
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
    RegistraAcoesCompras();
    RegistraAcoesLogistica();
    // The rules go in first, so they are already installed when the NFC-e actions are registered.
    nfc::InstalarRegrasNFCe();
    RegistraAcoesNFCe();
}

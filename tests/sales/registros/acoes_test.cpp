/*
 * Registers the menu actions of these screens and checks that each listed action, under its parent
 * menu entry, opens the form of the given class.
 */
#include "RegistrosVendasTeste.h"

#include "sales/registros/AcoesRegistrosVendas.h"

#include "common/AcoesMenuTest.h"
#include "frame/app/Acoes.h"

using AcoesRegistrosVendasTest = RegistrosVendasTeste;

TEST_F(AcoesRegistrosVendasTest, CadaAcaoAbreSuaTela)
{
    // Has to run first, since the check below looks for actions already registered.
    RegistraAcoesRegistrosVendas();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nUtlConfPdv", "nUtlConf", "FormConfPDV"},
                                      {"nCadCliSegto", "nCadCli", "FormRegClienteSegto"},
                                      {"nCadRota", "nCad", "FormRegAtRotas"},
                                      {"nCadLocEntrega", "nCad", "FormRegAtLogEntreg"},
                                  });
}

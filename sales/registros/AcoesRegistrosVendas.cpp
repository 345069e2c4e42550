/*
 * Registers the menu actions that open the point-of-sale settings, customer segments, delivery
 * routes and delivery places, and ties three data models to the forms that edit them. The lambdas
 * create nothing at registration; a form is opened when its action runs.
 */
#include "sales/registros/AcoesRegistrosVendas.h"

#include "sales/registros/UnitConfPDV.h"
#include "sales/registros/UnitRegClienteSegto.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesRegistrosVendas()
{
    RegistraAcao(QStringLiteral("nUtlConfPdv"), QStringLiteral("Configuração &PDV (Local)"), QStringLiteral("nUtlConf"), 60,
                 [] { AbrirForm<TFormConfPDV>(); });
    RegistraAcao(QStringLiteral("nCadCliSegto"), QStringLiteral("&Segmentos de Clientes"), QStringLiteral("nCadCli"), 30,
                 [] { AbrirForm<TFormRegClienteSegto>(); });
    RegistraAcao(QStringLiteral("nCadRota"), QStringLiteral("&Rotas de Entrega"), QStringLiteral("nCad"), 80,
                 [] { AbrirForm<TFormRegAtRotas>(); });
    // A second name for the action just registered, so both names lead to it.
    RegistraOutroNome(QStringLiteral("nCadRota"), QStringLiteral("nCadRotas"));
    RegistraAcao(QStringLiteral("nCadLocEntrega"), QStringLiteral("Locais de &Entrega"), QStringLiteral("nCad"), 81,
                 [] { AbrirForm<TFormRegAtLogEntreg>(); });
    RegistraOutroNome(QStringLiteral("nCadLocEntrega"), QStringLiteral("nCadLocEntreg"));
    // Links a model name to its form class; the names must match those the forms use themselves.
    RegistraCadastroDoModelo<TFormRegClienteSegto>(QStringLiteral("tCliSegto"));
    RegistraCadastroDoModelo<TFormRegAtRotas>(QStringLiteral("tRota"));
    RegistraCadastroDoModelo<TFormRegAtLogEntreg>(QStringLiteral("tLocEntreg"));
}

/*
 * Registers the count menu: nEstBal goes under nEst as a plain branch without an action, and its
 * four entries each open their form through AbrirForm.
 */
#include "stock/balanco/AcoesBalanco.h"

#include "stock/balanco/UnitEstBalanco.h"
#include "stock/balanco/UnitEstBalancoLanctoConsulta.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesBalanco()
{
    RegistraAcao(QStringLiteral("nEstBal"), QStringLiteral("&Balanço"), QStringLiteral("nEst"), 50);
    // The entries name nEstBal as their parent, so it is registered first; their last number rises
    // by ten in listing order.
    RegistraAcao(QStringLiteral("nEstBalPlan"), QStringLiteral("&Balanço"), QStringLiteral("nEstBal"), 10,
                 [] { AbrirForm<TFormEstBalancoLanctoConsulta>(0, true); });
    RegistraAcao(QStringLiteral("nEstBalLisBal"), QStringLiteral("&Listagem para Balanço"), QStringLiteral("nEstBal"), 20,
                 [] { AbrirForm<TFormEstRelatParaBalanco>(0, true); });
    RegistraAcao(QStringLiteral("nEstBalAvulso"), QStringLiteral("Lançamento &Avulso"), QStringLiteral("nEstBal"), 30,
                 [] { AbrirForm<TFormEstBalanco>(0, true); });
    RegistraAcao(QStringLiteral("nEstBalZera"), QStringLiteral("&Zerar Estoque"), QStringLiteral("nEstBal"), 40,
                 [] { AbrirForm<TFormEstBalancoZera>(0, true); });
}

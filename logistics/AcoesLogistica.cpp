/*
 * Connects the logistics screens to the rest of the program in two ways: as menu actions that open
 * a form, and as callbacks through which the sales screens reach logistics forms. Actions
 * registered without a callback serve as headings, and others name them as parent; each heading
 * made here is registered before its children, while nVnd and nEst are only referred to. An
 * action's name is also what a rights string uses to deny it, so a renamed action no longer
 * matches the rights already stored.
 */
#include "logistics/AcoesLogistica.h"

#include "logistics/afv/UnitAt_AFV.h"
#include "logistics/consignacao/UnitAt_ConsigCon.h"
#include "logistics/devolucoes/UnitDevolucAlteraCliVendor.h"
#include "logistics/devolucoes/UnitDevoluc_Con.h"
#include "logistics/entregas/UnitVndEntregaCon.h"
#include "logistics/entregas/UnitVndEntregaEcf.h"
#include "logistics/entregas/UnitVndEntregaReg.h"
#include "logistics/exportacoes/UnitAt_IntegracaoAcceraGuabi.h"
#include "logistics/exportacoes/UnitEstBCE.h"
#include "logistics/exportacoes/UnitEstImpPrecoLazzuril.h"
#include "logistics/romaneio/UnitAt_RomaneioCon.h"
#include "logistics/romaneio/UnitVndEntregaEmRomaneio.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "sales/dav/UnitDavCon.h"
#include "sales/devolucao/AcoesDevolucao.h"
#include "sales/pedidos/UnitVndEncomenda.h"
#include "sales/pedidos/UnitVndEntregasCaixa.h"
#include "stock/dialogos/TelasEstoque.h"

void RegistraAcoesLogistica()
{
    // the deliveries: the consult, and the register opened by the sales screens
    RegistraAcao(QStringLiteral("nVndEntrega"), QStringLiteral("E&ntregas"), QStringLiteral("nVnd"), 415);
    RegistraAcao(QStringLiteral("nVndEntregaMov"), QStringLiteral("&Movimentação"), QStringLiteral("nVndEntrega"), 10,
                 [] { AbrirForm<TFormVndEntregaCon>(0, true); });
    RegistraAcao(QStringLiteral("nVndEntregaItensEmRomaneio"), QStringLiteral("Itens em &Romaneio"), QStringLiteral("nVndEntrega"), 20,
                 [] { AbrirForm<TFormVndEntregaEmRomaneio>(0, true); });
    // Hands over the function itself; it runs when the sales side calls the hook, not during
    // registration.
    SetAberturaEntregaDav(AbrirEntregaDefinicao);
    // Starts from the installed set and replaces two members, so the others keep what was put
    // there before; starting from an empty TelasEncomenda would lose them.
    TelasEncomenda encomenda = TelasEncomendaInstaladas();
    encomenda.saldo = est_MostraSaldoItem;
    encomenda.entrega = AbrirEntregaProgramacao;
    // encomenda is a local copy, so the two changes count only once it is handed back.
    SetTelasEncomenda(encomenda);
    // The sale's code goes to the form as first argument, where the menu actions pass 0.
    SetUtilitarioEntregaCaixa([](int venda) { AbrirForm<TFormVndEntregaEcf>(venda); });
    // the stock returns: in no menu, on the user's shortcut bar; the returns
    // consult of the sales side changes a return's customer or salesperson here
    RegistraAcaoForaDoMenu(QStringLiteral("nEstDevoluc"), QStringLiteral("Devolução"),
                           [] { AbrirForm<TFormDevoluc_Con>(0, true); });
    // Like the cash delivery hook, this opens the form on a given record, here the return's code.
    SetAbridorAlteraCliVendorDevolucao([](int devolucao) { AbrirForm<TFormDevolucAlteraCliVendor>(devolucao); });

    // Heading of the four actions that follow. In Qt captions "&" marks the access key, and these
    // four use R, C, A and G, so a further one needs another letter.
    RegistraAcao(QStringLiteral("nAtc"), QStringLiteral("&Atacado"), QStringLiteral("nVnd"), 20);
    RegistraAcao(QStringLiteral("nAtcRom"), QStringLiteral("&Romaneios"), QStringLiteral("nAtc"), 40,
                 [] { AbrirForm<TFormAt_RomaneioCon>(0, true); });
    RegistraAcao(QStringLiteral("nAtcConsig"), QStringLiteral("&Consignações"), QStringLiteral("nAtc"), 30,
                 [] { AbrirForm<TFormAt_ConsigCon>(0, true); });
    RegistraAcao(QStringLiteral("nSyncAFV"), QStringLiteral("Comunica &AFV"), QStringLiteral("nAtc"), 80,
                 [] { AbrirForm<TFormAt_AFV>(0, true); });
    RegistraAcao(QStringLiteral("nAcceraGuabi"), QStringLiteral("Integração Accera/&Guabi"), QStringLiteral("nAtc"), 90,
                 [] { AbrirForm<TFormAt_IntegracaoAcceraGuabi>(0, true); });
    RegistraAcao(QStringLiteral("nEstReaj"), QStringLiteral("&Reajuste de Preços/Margens"), QStringLiteral("nEst"), 55);
    RegistraAcao(QStringLiteral("nEstReajLazzuril"), QStringLiteral("Importar tabela de preço &Lazzuril"), QStringLiteral("nEstReaj"), 10,
                 [] { AbrirForm<TFormEstImpPrecoLazzuril>(0, true); });
    // Another heading without a callback; the export below hangs under it.
    RegistraAcao(QStringLiteral("nEstBal"), QStringLiteral("&Balanço"), QStringLiteral("nEst"), 50);
    RegistraAcao(QStringLiteral("nEstBalBCE"), QStringLiteral("Exportação &BCE"), QStringLiteral("nEstBal"), 90,
                 [] { AbrirForm<TFormEstBCE>(0, true); });
}

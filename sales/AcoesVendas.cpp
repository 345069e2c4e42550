#include "sales/AcoesVendas.h"

#include "sales/DocumentosHistorico.h"

#include "sales/dav/AcoesDav.h"
#include "sales/documento/Compartilhadas.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/AcoesAtacado.h"
#include "sales/wholesale/AcoesPedidosAtacado.h"
#include "sales/wholesale/UnitAt_Consig.h"
#include "sales/wholesale/UnitAt_PedLancto.h"

#include "sales/pedidos/ImpressaoAtacado.h"
#include "sales/pedidos/UnitAt_OrcPedLancto.h"
#include "sales/pedidos/UnitAt_Visita.h"
#include "sales/pedidos/UnitVndEncomenda.h"
#include "sales/pedidos/UnitVndEntregasCaixa.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Escolhas.h"
#include "registers/labels/Etiq.h"
#include "stock/posting/Pesquisa.h"

void RegistraAcoesVendas()
{
    RegistraRotinasVendas();
    InstalaDocumentosHistoricoVendas();
    SetCodBarrasCliente(CodBarrasCliente);
    SetLiberacaoSupervisorVenda([](const QString &mensagem) { return LiberacaoSupervisor(mensagem); });
    // The product search asks the packaging for orders and quotations.
    SetTipoDocumentoVenda([] { return ve_Venda().operacao; });
    // the order and consignment prints of the wholesale screens
    SetImpressaoPedidoAtacado([](int codigo, bool visualiza) { ImprimirPedido(codigo, visualiza ? 1 : 0); });
    SetImpressaoConsignacao(ImprimirConsignacao);
    RegistraAcoesAtacado();
    RegistraAcoesPedidosAtacado();
    RegistraAcoesDav();

    // special orders, cash-desk deliveries, sales visits and the quotation
    // entry; an entry registered before keeps its place (the quotation
    // consult, once built, takes the entry's)
    const auto registra = [](const char *nome, const char *caption, const char *pai, int ordem, std::function<void()> executa) {
        if (!RegistroAcoes::instancia().busca(QString::fromLatin1(nome)))
            RegistraAcao(QString::fromLatin1(nome), QString::fromUtf8(caption), QString::fromLatin1(pai), ordem, std::move(executa));
    };
    registra("nAtcOrc", "&Orçamentos", "nAtc", 40, [] { AbrirForm<TFormAt_OrcPedLancto>(-1); });
    registra("nVndEncomenda", "&Encomendas", "nVnd", 410, [] { AbrirForm<TFormVndEncomenda>(); });
    registra("nVndEntregasCaixa", "Entregas do &Caixa", "nVnd", 420, [] { AbrirForm<TFormVndEntregasCaixa>(); });
    registra("nAtcVisitas", "&Visitas", "nAtc", 50, [] { AbrirForm<TFormAT_VisitaConsulta>(); });
}

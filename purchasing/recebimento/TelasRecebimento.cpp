/*
 * Wraps each receipt dialog in a function that returns the choice, so callers need no dialog
 * class; pricing is reached through a function installed at run time.
 */
#include "purchasing/recebimento/TelasRecebimento.h"

#include "purchasing/recebimento/UnitCompraRecebimento_AlteraTributos.h"
#include "purchasing/recebimento/UnitCompraRecebtoPagar.h"
#include "purchasing/recebimento/UnitCompraRecebtoPedido.h"

#include "frame/controls/Grade.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"

namespace {
// Being created on first use, the holder is ready whatever the moment of installation.
std::function<void(int)> &precificacao()
{
    static std::function<void(int)> f;
    return f;
}
}  // namespace

tPedidoCompra EscolhePedidoAberto()
{
    TFormCompraRecebtoPedido f(TFormPadrao::JanelaPrincipal());
    Dialogos::Executa(f);
    return f.Escolhido();
}

void MostraDiferencasPedido(const tPedidoCompra &pedido, const QList<tDiferencaPedido> &diferencas, QWidget *pai)
{
    TFormCompraRecebimentoChecaPedido f(pai ? pai : TFormPadrao::JanelaPrincipal());
    f.SetPedido(pedido);
    for (const auto &d : diferencas) f.gridItens->Adicionar({QString::number(d.codprod), d.descricao, d.restricao});
    Dialogos::Executa(f);
}

void AbreContasPagarCompra(int compra) { AbrirForm<TFormCompraRecebtoPagar>(compra); }

void SetPrecificacaoCompra(std::function<void(int)> abre) { precificacao() = std::move(abre); }

void AbrePrecificacaoCompra(int compra)
{
    // Calling an empty std::function throws, so the message must end the routine here.
    if (!precificacao()) Aviso(QStringLiteral("Função indisponível neste momento."));
    precificacao()(compra);
}

bool AlteraTributosItem(int codprod, int &destino)
{
    TFormCompraRecebimento_AlteraTributos f(TFormPadrao::JanelaPrincipal());
    f.SetCodItem(codprod);
    Dialogos::Executa(f);
    // Written even when the dialog was not confirmed; callers must test the returned value before
    // using it.
    destino = f.Destino();
    return f.Confirmado();
}

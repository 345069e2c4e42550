#include "sales/wholesale/AcoesAtacado.h"

#include "sales/documento/Receber.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "sales/wholesale/UnitAt_TabelaPreco.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "frame/messages/Mensagens.h"

namespace {

void registra(const char *nome, const char *caption, const char *pai, int ordem, std::function<void()> executa = {})
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    // a menu another screen registered first keeps its entry
    if (!executa && r.busca(QString::fromLatin1(nome))) return;
    AcaoMenu a;
    a.nome = QString::fromLatin1(nome);
    a.caption = QString::fromUtf8(caption);
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    a.executa = std::move(executa);
    r.registra(a);
}

} // namespace

void RegistraAcoesAtacado()
{
    SetTelasAtacado(
        [](int venda, bool pedido) {
            if (!pedido) {
                MsgAlerta(QStringLiteral("Função indisponível neste momento."));
                return;
            }
            AbrirForm<TFormAt_PedLancto>(venda);
        },
        ConsultaTabelaPrecoAtacado);
    registra("nAtc", "&Atacado", "nVnd", 20);
    registra("nAtcPedLancto", "&Lançamento de Pedido", "nAtc", 20, [] { AbrirForm<TFormAt_PedLancto>(0); });
    registra("nAtcTabPreco", "&Tabela de Preços", "nAtc", 60, [] { AbrirForm<TFormAt_TabelaPreco>(0); });
}

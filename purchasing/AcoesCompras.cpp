#include "purchasing/AcoesCompras.h"

#include "purchasing/consulta/UnitCompraRecebimentoCon.h"
#include "purchasing/consulta/UnitCompraRecebimentoFrete.h"
#include "purchasing/consulta/UnitFisco_RegistroEntrada.h"
#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/recebimento/TelasRecebimento.h"
#include "purchasing/recebimento/UnitCompraRecebimento.h"
#include "purchasing/recebimento/UnitEstAssociaCodProd.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "stock/consulta/UnitEstHistorico.h"
#include "stock/importacao/ImportaMovimento.h"
#include "stock/movimento/FormEstMovInterna.h"

#include "frame/app/Acoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"

namespace {

void abreRecebimento(int compra, bool ajusteFiscal)
{
    std::unique_ptr<TFormCompraRecebimento> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormCompraRecebimento>(TFormPadrao::JanelaPrincipal());
        f->ajusteFiscal = ajusteFiscal;
        f->SetTag(compra);
        Dialogos::Executa(*f);
    });
}

void abreRegistroFiscal(const QString &modo, int chave, bool somenteLeitura)
{
    std::unique_ptr<TFormFisco_RegistroEntrada> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormFisco_RegistroEntrada>(TFormPadrao::JanelaPrincipal());
        f->SetModo(modo);
        f->SetSomenteLeitura(somenteLeitura);
        f->SetTag(chave);
        Dialogos::Executa(*f);
    });
}

}  // namespace

bool ConferePedidoMovInterna(int pedido, const QList<tMovIntItem> &itens)
{
    const tPedidoCompra p = CarregaPedidoCompra(pedido);
    if (p.codigo == 0) Aviso(QStringLiteral("Pedido nº %1 não encontrado.").arg(pedido));
    QList<tItemRecebimento> linhas;
    for (const tMovIntItem &m : itens) {
        tItemRecebimento it;
        it.codprod = m.codprod;
        it.quant = m.quant;
        it.unitario = m.unitario;
        it.fator = m.fatorve.isZero() ? Currency(1) : m.fatorve;
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), m.codprod}}, &q);
        it.nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
        linhas << it;
    }
    const QList<tDiferencaPedido> diferencas = AnalisaPedido(p, linhas);
    if (diferencas.isEmpty()) return true;
    MostraDiferencasPedido(p, diferencas);
    return TFormPadrao::pergunta(QStringLiteral("Deseja continuar?"));
}

void RegistraAcoesCompras()
{
    RegistraAcao(QStringLiteral("nComRecebimento"), QStringLiteral("&Recebimento de Compras"), QStringLiteral("nCom"), 20,
                 [] { AbrirForm<TFormCompraRecebimentoCon>(0, true); });

    TFormCompraRecebimentoCon::Telas telas;
    telas.recebimento = abreRecebimento;
    telas.frete = [](int compra) { AbrirForm<TFormCompraRecebimentoFrete>(compra); };
    telas.pagar = AbreContasPagarCompra;
    telas.registroEntrada = [](int registro) { abreRegistroFiscal(QStringLiteral("C"), registro, true); };
    telas.danfe = [](const QString &chave) { ImprimirDanfeNFe(chave, true, false, false); };
    telas.conferencia = ImprimirConferenciaCompra;
    telas.nota = ImprimirNotaRecebimento;
    TFormCompraRecebimentoCon::SetTelas(telas);

    GanchosEscrituracao().AbreRegistroManual = abreRegistroFiscal;
    GanchosEscrituracao().AbreRecebimentoAcertoFiscal = [](int compra) { abreRecebimento(compra, true); };
    SetAbreDocumentoHistorico(QStringLiteral("CO"), [](int compra) {
        abreRecebimento(compra, false);
        return true;
    });
    tPedidoCompraMovInterna movimento;
    movimento.confere = ConferePedidoMovInterna;
    movimento.atualizaPosicao = [](int pedido) { AtualizarPosicaoPedidoCompra(pedido, 1); };
    SetPedidoCompraMovInterna(movimento);

    // the order-file imports of the internal movement and of the wholesale order
    SetAssociacaoProdutos(AssociaProdutosImportados);
    SetAssociacaoProdutosImportados([](int pessoa, const QStringList &linhas) { AssociaProdutosImportados(pessoa, linhas); });
}

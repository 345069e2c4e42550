/*
 * Connects the purchasing screens to the menu and to other modules. RegistraAcoesCompras runs at
 * start-up and hands out functions; the screens themselves are created later, when a menu action
 * or hook is called. Some openers pass data to a form through shared variables such as
 * EncomendaPendente or CotacaoOrigem, which are set just before the dialog and reset by a small
 * local struct when it ends. The order of those steps matters, because a value left behind would
 * reach the next form opened.
 */
#include "purchasing/AcoesCompras.h"

#include "purchasing/consulta/UnitCompraRecebimentoCon.h"
#include "purchasing/cotacao/UnitCompraCotacaoConsulta.h"
#include "purchasing/cotacao/UnitCompraCotacaoLancto.h"
#include "purchasing/cotacao/UnitCompraCotacaoRelat.h"
#include "purchasing/consulta/UnitCompraRecebimentoFrete.h"
#include "purchasing/consulta/UnitFisco_RegistroEntrada.h"
#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/gestor/UnitCompraGestor.h"
#include "purchasing/historico/UnitCompraHistoricoCusto.h"
#include "purchasing/devolucao/UnitCompraDevolucReg.h"
#include "purchasing/pedidos/UnitCompraPedido.h"
#include "purchasing/pedidos/UnitCompraPedidoConsulta.h"
#include "purchasing/pedidos/UnitCompraPedidoLancto.h"
#include "purchasing/pedidos/UnitPesquisaPedidoCompra.h"
#include "purchasing/precificacao/UnitCompraPrecificacao.h"
#include "purchasing/recebimento/TelasRecebimento.h"
#include "purchasing/recebimento/UnitCompraRecebimento.h"
#include "purchasing/recebimento/UnitEstAssociaCodProd.h"
#include "purchasing/relatorios/RelatoriosCompra.h"
#include "purchasing/relatorios/UnitCompraItensRecebidos.h"
#include "purchasing/relatorios/UnitCompraRelatPrecific.h"

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "registers/produtos/DialogosEstoque.h"
#include "sales/pedidos/UnitVndEncomenda.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "stock/consulta/UnitEstHistorico.h"
#include "stock/posting/ImportaMovimento.h"
#include "stock/importacao/ImportacoesMovInterna.h"
#include "stock/movimento/FormEstMovInterna.h"

#include "frame/app/Acoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"

#include <QLineEdit>

namespace {

// The form is created and run inside the guarded block but owned outside it, so it is destroyed
// only after ExecutaProtegido has returned. The flag and the purchase number are both set before
// the dialog runs.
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
        // Mode and read-only state are set before the tag that carries the key, and all three
        // before the dialog runs.
        f->SetModo(modo);
        f->SetSomenteLeitura(somenteLeitura);
        f->SetTag(chave);
        Dialogos::Executa(*f);
    });
}

// A special order's item into a purchase order: an open order chosen in the
// pick dialog takes it, else a new one.
void pedidoDaEncomenda(int produto, Currency quant, Currency unitario, int encomenda)
{
    std::unique_ptr<TFormCompraPedidoLancto> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormCompraPedidoLancto>(TFormPadrao::JanelaPrincipal());
        // toInt gives 0 for empty or non-numeric text, so leaving the pick dialog without a number
        // leads to a new order, while \"152\" loads order 152.
        const int numero = EscolheNumeroPedido(false).toInt();
        if (numero > 0) {
            if (!f->Pedido.Carrega(numero, false, false)) Aviso(QStringLiteral("Registro não encontrado."));
            if (f->Pedido.posicao != QLatin1String("A"))
                Aviso(QStringLiteral("Função disponível para registros com posição em Aberto."));
            // Raised only when an existing order was loaded; Limpa lowers it again.
            PedidoPreCarregado = true;
        }
        TQuery q;
        // The columns are read by position below, so their order in the SELECT must be kept. For a
        // product that is not found the item still goes in, with its code, quantity and cost but
        // blank texts.
        SQL_Consulta(QStringLiteral("SELECT nome, codaux1, un, fatorc FROM estoque WHERE codigo = :c"),
                     {{QStringLiteral("c"), produto}}, &q);
        tItemDeCesta_PedidoCo it;
        it.codprod = produto;
        it.nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
        it.codaux = q.IsEmpty() ? QString() : q.Fields(1).AsString().trimmed();
        it.un = q.IsEmpty() ? QString() : q.Fields(2).AsString().trimmed();
        it.quant = quant;
        it.custo = unitario;
        // Appended, so an order that was loaded keeps the items it already had.
        f->Pedido.itens << it;
        EncomendaPendente = encomenda;
        // Resets the shared values when the block is left, also by an exception, so that the next
        // order opened is not tied to this special order.
        struct Limpa
        {
            ~Limpa()
            {
                EncomendaPendente = 0;
                PedidoPreCarregado = false;
            }
        } limpa;
        Dialogos::Executa(*f);
    });
}

// A special order's item into a new quotation, which then answers it.
void cotacaoDaEncomenda(int produto, Currency quant, Currency unitario, int encomenda)
{
    // Declared before anything is filled, so the temporary list and the special order number are
    // cleared on every way out.
    struct Limpa
    {
        ~Limpa()
        {
            ListaItensPedidoTemp().clear();
            TFormCompraCotacaoLancto::SetEncomenda(0);
        }
    } limpa;
    // Drops items left by earlier work; the quotation must start with this product alone.
    ListaItensPedidoTemp().clear();
    IncluirItemPedidoTemp(produto, QStringLiteral("S"), unitario, quant);
    TFormCompraCotacaoLancto::SetEncomenda(encomenda);
    AbrirForm<TFormCompraCotacaoLancto>(-1);
}

}  // namespace

// Turns the movement's lines into receipt lines so that AnalisaPedido can compare them with the
// order, as it takes that type.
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
        // A factor of zero means none was given and counts as 1: a line with quant 5 and fatorve 0
        // is compared with factor 1.
        it.fator = m.fatorve.isZero() ? Currency(1) : m.fatorve;
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), m.codprod}}, &q);
        // A product missing from the table gets a blank name and stays in the comparison.
        it.nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
        linhas << it;
    }
    const QList<tDiferencaPedido> diferencas = AnalisaPedido(p, linhas);
    // With no differences nothing is shown or asked. Otherwise the list comes first, so the person
    // answers the question having seen it.
    if (diferencas.isEmpty()) return true;
    MostraDiferencasPedido(p, diferencas);
    return TFormPadrao::pergunta(QStringLiteral("Deseja continuar?"));
}

// The functions registered here capture nothing from this call, so they remain valid after it
// returns. Each menu entry gives its own name, its caption, the parent menu nCom, a number and the
// function that opens the screen.
void RegistraAcoesCompras()
{
    RegistraAcao(QStringLiteral("nComRec"), QStringLiteral("&Recebimento de Compras"), QStringLiteral("nCom"), 20,
                 [] { AbrirForm<TFormCompraRecebimentoCon>(0, true); });
    // Makes the same action answer to a second name.
    RegistraOutroNome(QStringLiteral("nComRec"), QStringLiteral("nComRecebimento"));

    TFormCompraRecebimentoCon::Telas telas;
    telas.recebimento = abreRecebimento;
    telas.frete = [](int compra) { AbrirForm<TFormCompraRecebimentoFrete>(compra); };
    telas.pagar = AbreContasPagarCompra;
    // Opened from the purchase consultation, the fiscal entry is read-only; the fiscal books hook
    // further down lets its caller choose.
    telas.registroEntrada = [](int registro) { abreRegistroFiscal(QStringLiteral("C"), registro, true); };
    telas.danfe = [](const QString &chave) { ImprimirDanfeNFe(chave, true, false, false); };
    telas.conferencia = ImprimirConferenciaCompra;
    telas.nota = ImprimirNotaRecebimento;
    telas.precificacao = [](int compra) { AbrirForm<TFormCompraPrecificacao>(compra); };
    TFormCompraRecebimentoCon::SetTelas(telas);
    // The same pricing screen as in telas, offered through a hook of its own.
    SetPrecificacaoCompra([](int compra) { AbrirForm<TFormCompraPrecificacao>(compra); });
    TFormCompraHistoricoCusto::SetAbreRecebimento([](int compra) { abreRecebimento(compra, false); });
    RegistraAcao(QStringLiteral("nComHistCusto"), QStringLiteral("&Histórico de Custos"), QStringLiteral("nCom"), 40,
                 [] { AbrirForm<TFormCompraHistoricoCusto>(0, true); });
    TFormEstEstatist::SetAbreHistoricoCusto([](int produto, const QDate &mes, const QString &caption) {
        std::unique_ptr<TFormCompraHistoricoCusto> f;
        ExecutaProtegido([&] {
            f = std::make_unique<TFormCompraHistoricoCusto>(TFormPadrao::JanelaPrincipal());
            // Product and month must be given before the dialog runs. The caption comes from the
            // caller and replaces the form's own title.
            f->SetProduto(produto, mes);
            f->setWindowTitle(caption);
            Dialogos::Executa(*f);
        });
    });
    TFormCompraGestor::Telas gestor;
    gestor.cotacao = [](int numero) { AbrirForm<TFormCompraCotacaoLancto>(numero); };
    gestor.pedido = [](int numero, int fornecedor) {
        std::unique_ptr<TFormCompraPedido> f;
        ExecutaProtegido([&] {
            f = std::make_unique<TFormCompraPedido>(TFormPadrao::JanelaPrincipal());
            f->SetTag(numero);
            // The supplier is filled in only for a new order: numero 0 with fornecedor 37 starts
            // an order for supplier 37, while numero 120 opens that order and ignores the
            // supplier.
            if (fornecedor > 0 && numero <= 0) {
                f->edtFornec->setText(QString::number(fornecedor));
                // Called by hand, because setting the text does not move the focus and so the
                // field is never left.
                f->edtFornecExit();
            }
            Dialogos::Executa(*f);
        });
    };
    TFormCompraGestor::SetTelas(gestor);
    TFormCompraCotacaoRelatGanhadores::SetAbrePedido([](int cotacao, int fornecedor) {
        // Declared before the form, hence destroyed after it: the origin and the pending items
        // remain available for the form's whole life and are cleared afterwards, even when opening
        // it fails.
        struct Limpa
        {
            ~Limpa()
            {
                OrigemPedido.clear();
                CotacaoOrigem = 0;
                FornecedorOrigem = 0;
                ItensPedidoPendentes().clear();
            }
        } limpa;
        std::unique_ptr<TFormCompraPedido> f;
        ExecutaProtegido([&] {
            f = std::make_unique<TFormCompraPedido>(TFormPadrao::JanelaPrincipal());
            // the form clears the origin when created
            CotacaoOrigem = cotacao;
            FornecedorOrigem = fornecedor;
            OrigemPedido = QStringLiteral("C");
            Dialogos::Executa(*f);
        });
    });
    RegistraAcao(QStringLiteral("nComListItensRec"), QStringLiteral("Itens Rece&bidos"), QStringLiteral("nCom"), 60,
                 [] { AbrirForm<TFormCompraItensRecebidos>(0, true); });
    RegistraAcao(QStringLiteral("nComListPre"), QStringLiteral("&Listagem de Precificação"), QStringLiteral("nCom"), 61,
                 [] { AbrirForm<TFormCompraRelatPrecific>(0, true); });
    RegistraAcao(QStringLiteral("nComCot"), QStringLiteral("C&otação"), QStringLiteral("nCom"), 42,
                 [] { AbrirForm<TFormCompraCotacaoConsulta>(0, true); });
    RegistraAcao(QStringLiteral("nComGestor"), QStringLiteral("&Gestor de Compras"), QStringLiteral("nCom"), 45,
                 [] { AbrirForm<TFormCompraGestor>(0, true); });
    RegistraAcao(QStringLiteral("nComPrecificacao"), QStringLiteral("Precificação de &Itens"), QStringLiteral("nCom"), 35,
                 [] { AbrirForm<TFormCompraPrecificacao>(0, true); });

    GanchosEscrituracao().AbreRegistroManual = abreRegistroFiscal;
    // Same screen as the ordinary receipt, with the fiscal adjustment flag on.
    GanchosEscrituracao().AbreRecebimentoAcertoFiscal = [](int compra) { abreRecebimento(compra, true); };
    // The result is true whatever the person did in the screen, since abreRecebimento returns
    // nothing.
    SetAbreDocumentoHistorico(QStringLiteral("CO"), [](int compra) {
        abreRecebimento(compra, false);
        return true;
    });
    // Both functions are filled in before the record is installed: one checks the movement against
    // its order, the other updates the order's position.
    tPedidoCompraMovInterna movimento;
    movimento.confere = ConferePedidoMovInterna;
    movimento.atualizaPosicao = [](int pedido) { AtualizarPosicaoPedidoCompra(pedido, 1); };
    SetPedidoCompraMovInterna(movimento);

    RegistraAcao(QStringLiteral("nComPedMov"), QStringLiteral("&Pedido de Compra"), QStringLiteral("nCom"), 10,
                 [] { AbrirForm<TFormCompraPedidoConsulta>(0, true); });
    RegistraOutroNome(QStringLiteral("nComPedMov"), QStringLiteral("nComPed"));
    RegistraAcao(QStringLiteral("nComDev"), QStringLiteral("&Devolução a Fornecedor"), QStringLiteral("nCom"), 30,
                 [] { AbrirForm<TFormCompraDevolucCon>(0, true); });
    TFormCompraPedidoConsultaNfVinculado::SetAbreRecebimento([](int compra) { abreRecebimento(compra, false); });
    // Gives 0 when no order number comes back from the pick dialog.
    SetEscolhePedidoCompra([] { return EscolheNumeroPedido(false).toInt(); });
    // Starts from the hooks already installed and replaces only compra, so the others set
    // elsewhere are kept.
    TelasEncomenda encomenda = TelasEncomendaInstaladas();
    encomenda.compra = [](int tipo, int produto, Currency quant, Currency unitario, int codigo) {
        // Type 1 goes to a purchase order; any other value goes to a quotation.
        if (tipo == 1)
            pedidoDaEncomenda(produto, quant, unitario, codigo);
        else
            cotacaoDaEncomenda(produto, quant, unitario, codigo);
    };
    SetTelasEncomenda(encomenda);

    // the order-file imports of the internal movement and of the wholesale order
    SetAssociacaoProdutos(AssociaProdutosImportados);
    SetAssociacaoProdutosImportados([](int pessoa, const QStringList &linhas) { AssociaProdutosImportados(pessoa, linhas); });
}

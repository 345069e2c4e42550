/*
 * Start-up wiring of the sales library, done by one function. It first hands routines and lambdas
 * to hooks that other code calls later, then runs the registration functions of the sales
 * subfolders, and last adds its own menu entries and model registers. Nearly everything passed on
 * is a lambda without captures, so documents, settings and forms are touched when a hook or menu
 * entry runs, not at start-up. The two helpers at the top serve the plan change of a document: one
 * lets the user pick a plan, the other looks up an item's prices under it.
 */
#include "sales/AcoesVendas.h"

#include "sales/DocumentosHistorico.h"

#include "sales/cadastros/UnitRegAtFunario.h"
#include "sales/consultas/UnitAt_OrcPedConsulta.h"
#include "sales/consultas/UnitVndConsulta.h"
#include "sales/consultas/UnitVndNFConsumidor.h"
#include "sales/consultas/UnitVndPreVendaConsulta.h"
#include "sales/cadastros/UnitRegAtPlanove.h"
#include "sales/cadastros/UnitRegAtTransportadora.h"
#include "sales/dav/AcoesDav.h"
#include "sales/devolucao/AcoesDevolucao.h"
#include "sales/pdv/AcoesPdv.h"
#include "sales/documento/Cancelamento.h"
#include "sales/documento/Compartilhadas.h"
#include "sales/documento/Receber.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/registros/AcoesRegistrosVendas.h"
#include "sales/wholesale/AcoesAtacado.h"
#include "sales/wholesale/AcoesPedidosAtacado.h"
#include "sales/wholesale/UnitAt_Consig.h"
#include "sales/wholesale/UnitAt_PedLancto.h"

#include "sales/pedidos/ImpressaoAtacado.h"
#include "sales/pedidos/UnitAt_OrcPedLancto.h"
#include "sales/pedidos/UnitAt_Visita.h"
#include "sales/pedidos/UnitVndEncomenda.h"
#include "sales/pedidos/UnitVndEntregasCaixa.h"
#include "sales/analises/UnitVndAcompanhamentoAnual.h"
#include "sales/analises/UnitVndDesempenho1.h"
#include "sales/analises/UnitVndItensVendidos.h"
#include "sales/analises/UnitVndRelatItensVendidos.h"
#include "sales/analises/UnitVndRelatClienteSemMovto.h"
#include "sales/analises/UnitVndRelatPercentualContribuicao.h"
#include "sales/analises/UnitVndRelatItensProcurados.h"
#include "sales/analises/UnitVndRelatResumoDiarioVenda.h"
#include "sales/analises/UnitAt_VndFaturada.h"
#include "sales/analises/UnitVndCampanha.h"
#include "sales/analises/UnitVndComissao.h"
#include "sales/analises/UnitVndComparativoItensEntrePeriodo.h"
#include "sales/analises/UnitVndItensConsumoVencido.h"
#include "sales/analises/UnitVndItensSemMovto.h"
#include "sales/analises/UnitVndRelatClientesAtivos.h"
#include "sales/analises/UnitVndRelatAnaliticoServicos.h"
#include "sales/analises/UnitVndRelatMonitoramentoServicos.h"
#include "sales/analises/UnitRegMetasServico.h"
#include "sales/analises/UnitVndRelatServicos.h"
#include "frame/messages/Mensagens.h"

#include "finance/UnitFinancExtrato.h"
#include "finance/UnitRegCredito.h"
#include "sales/wholesale/UnitAt_PedFinal.h"
#include "fiscal/UnitFisco_NfCon.h"
#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/lookup/Browser.h"
#include "registers/labels/Etiq.h"
#include "registers/dados/GanchosPessoas.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"
#include "stock/dialogos/TelasEstoque.h"

namespace {

// The plan change of a document: the plan look-up without the current plan;
// 0 when none was chosen.
int escolhePlano(int planoAtual)
{
    // Without the tPlanove model there is nothing to browse, and the answer is the same 0 as for a
    // closed look-up, so callers need just one test for "no plan chosen".
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPlanove"));
    if (!modelo) return 0;
    // The restriction is never passed to SQL_Browser; it is a named local so that it stays alive
    // during the look-up below. Turned into a temporary, it would be gone before the browser opens
    // and the current plan would be offered again. With plan 3 in use, the condition reads
    // at_planove.codigo <> 3.
    RestricaoConsulta restricao(QStringLiteral("at_planove.codigo <> :plano_atual"), {{QStringLiteral("plano_atual"), planoAtual}});
    // A false return means no row was chosen. The result is fetched through SQL_BrowserResultado,
    // so read it straight after the call, before another look-up can run.
    if (!SQL_Browser(*modelo, QString(), QStringList{}, {})) return 0;
    return SQL_BrowserResultado().FieldByName(QStringLiteral("codigo")).AsInteger();
}

// An item's prices under the document's (new) plan: the product look-up
// again, by the packaging barcode when the item has one and packaging per
// item is on, else by the product code.
bool precoNoPlano(const tve_Itens &item, PrecoItemPlano &preco)
{
    // The search takes its plan and its exact-code mode from this shared state, not from
    // arguments. Since estado is a reference, both values set here stay in force after the
    // function returns.
    EstadoPesquisa &estado = EstadoDaPesquisa();
    // The prices follow the plan held by the open document, so the new plan must already be in
    // ve_Venda() when this runs. Called earlier, it would price the item under the old plan.
    estado.planoVendaAtual = ve_Venda().plano.codigo;
    // A barcode made of blanks counts as none. For codProd 123 with eanEmb " 789 ", the text
    // searched is "789" when packaging per item is on and "123" when it is off.
    const bool porEmbalagem = tConfig::EstEmbalagemPorItem() && !item.eanEmb.trimmed().isEmpty();
    // Exact-code mode goes with the product code alone; a search by packaging barcode turns it off
    // and passes porEmbalagem to the search instead.
    estado.pesquisaCodigoExato = !porEmbalagem;
    const QString texto = porEmbalagem ? item.eanEmb.trimmed() : QString::number(item.codProd);
    // Both tests are needed: the search may fail, or it may return with no product loaded, which
    // shows as code 0. In either case preco is left as the caller passed it, so its values count
    // only when the function returns true.
    if (!est_PesquisaItem(texto, false, porEmbalagem) || CheckCadEstoque().codigo == 0) return false;
    // CheckCadEstoque() holds the product the search has just loaded, so both prices are copied
    // out before anything else searches.
    preco.padrao = CheckCadEstoque().vendaPadrao;
    preco.venda = CheckCadEstoque().venda;
    return true;
}

} // namespace

// Meant to run once at start-up, before a sales screen is opened, since the screens rely on the
// hooks set here. Keep the order of the blocks: hooks, then the subfolders' registrations, then
// this function's own entries, because the registra helper checks which names are already taken.
void RegistraAcoesVendas()
{
    RegistraRotinasVendas();
    InstalaDocumentosHistoricoVendas();
    SetCodBarrasCliente(CodBarrasCliente);
    SetLiberacaoSupervisorVenda([](const QString &mensagem) { return LiberacaoSupervisor(mensagem); });
    // The product search asks the packaging for orders and quotations.
    SetTipoDocumentoVenda([] { return ve_Venda().operacao; });
    SetAcompanhamentoCancelamento([](const QString &texto, const QString &detalhe) { MsgStatusCompleto(texto, detalhe); });
    // The two functions work as a pair around a change made by the caller. The first returns the
    // chosen plan or 0; the plan then has to be put in the document before the second is called
    // for an item, as it reads the plan from ve_Venda().
    SetEscolhaPlanoVenda(escolhePlano, precoNoPlano);
    // the credit history opens the sale or order the credit came from
    SetAbridorVendaOuPedido([](int venda) { AbrirVendaOuPedido(venda); });
    // the finance statement's cash sales open a wholesale order's finishing form
    SetAbridorPedidoFinal([](int pedido) { AbrirForm<TFormAt_PedFinal>(pedido); });
    // the special orders show the product's balance; their purchasing and
    // delivery screens belong to subsystems not built here
    TelasEncomenda encomenda;
    // Just the balance screen is assigned; the other members go in as TelasEncomenda initialises
    // them. Assign any further member before the SetTelasEncomenda call below.
    encomenda.saldo = est_MostraSaldoItem;
    SetTelasEncomenda(encomenda);
    // the order and consignment prints of the wholesale screens
    SetImpressaoPedidoAtacado([](int codigo, bool visualiza) { ImprimirPedido(codigo, visualiza ? 1 : 0); });
    // This print routine fits its hook as it is, whereas the order print above needs a lambda to
    // turn the preview flag into the number 1 or 0 that ImprimirPedido takes.
    SetImpressaoConsignacao(ImprimirConsignacao);
    // a new note typed in the NF-e consult starts from a fresh sale document
    TFormFisco_NfCon::SetNovaVenda([] { ve_NovaVenda(); });
    // These registrations must stay above the uses of registra below. If one of them has already
    // added an entry under the same name, registra finds it and leaves it alone; moved to the end,
    // they would come too late for that check.
    RegistraAcoesAtacado();
    RegistraAcoesPedidosAtacado();
    RegistraAcoesDav();
    RegistraAcoesRegistrosVendas();
    RegistraAcoesDevolucao();
    RegistraAcoesPdv();

    // special orders, cash-desk deliveries, sales visits and the quotation
    // entry; an entry registered before keeps its place
    const auto registra = [](const char *nome, const char *caption, const char *pai, int ordem, std::function<void()> executa) {
        // The name is looked up once, at registration. Names and parents are read as Latin-1, so
        // keep them plain ASCII, while captions are read as UTF-8 and may carry accents. Entries
        // added through RegistraAcao directly skip this test.
        if (!RegistroAcoes::instancia().busca(QString::fromLatin1(nome)))
            RegistraAcao(QString::fromLatin1(nome), QString::fromUtf8(caption), QString::fromLatin1(pai), ordem, std::move(executa));
    };
    // the sales registers
    RegistraAcao(QStringLiteral("nCadPlanoVe"), QStringLiteral("Planos de Venda"), QStringLiteral("nCad"), 70,
                 [] { AbrirForm<TFormRegAtPlanove>(); });
    // ExigeVendedores refers to this entry by the name nCadFun, and ExigePlanosDeVenda refers to
    // nCadPlanoVe above in the same way. Renaming either one means changing both places.
    RegistraAcao(QStringLiteral("nCadFun"), QStringLiteral("Vendedores"), QStringLiteral("nCad"), 72, [] { AbrirForm<TFormRegAtFunario>(); });
    RegistraAcao(QStringLiteral("nCadTrans"), QStringLiteral("Transportadoras"), QStringLiteral("nCad"), 74,
                 [] { AbrirForm<TFormRegAtTransportadora>(); });
    // the counter sales consult; the customer register opens it on one customer
    RegistraAcao(QStringLiteral("nVndCon"), QStringLiteral("&Consulta de Vendas"), QStringLiteral("nVnd"), 30,
                 [] { AbrirForm<TFormVndConsulta>(); });
    GanchosPessoas::SetAbreCupons(TFormVndConsulta::AbrirCliente);
    // The ampersand in a caption marks the next letter as the menu's keyboard mnemonic, here P; it
    // is not shown as text.
    RegistraAcao(QStringLiteral("nVndPre"), QStringLiteral("&Pré-Vendas"), QStringLiteral("nVnd"), 32,
                 [] { AbrirForm<TFormVndPreVendaConsulta>(); });
    RegistraAcao(QStringLiteral("nVndConsumidor"), QStringLiteral("&Notas de Venda a Consumidor"), QStringLiteral("nVnd"), 34,
                 [] { AbrirForm<TFormVndNFConsumidorConsulta>(); });
    RegistraAcao(QStringLiteral("nAtcOrc"), QStringLiteral("&Orçamentos"), QStringLiteral("nAtc"), 40,
                 [] { AbrirForm<TFormAt_OrcPedConsulta>(); });
    // Ties a data model's name to the form that maintains it. The name must match the model's
    // exactly: "tPlanove" is also the one escolhePlano asks Dados() for.
    RegistraCadastroDoModelo<TFormRegAtPlanove>(QStringLiteral("tPlanove"));
    RegistraCadastroDoModelo<TFormRegAtFunario>(QStringLiteral("tFunario"));
    RegistraCadastroDoModelo<TFormRegAtTransportadora>(QStringLiteral("tTransport"));
    // Goes through registra, unlike the entries above, so an nVndEncomenda that already exists is
    // kept and this one is dropped without a message.
    registra("nVndEncomenda", "&Encomendas", "nVnd", 410, [] { AbrirForm<TFormVndEncomenda>(); });
    registra("nVndEntregasCaixa", "Entregas do &Caixa", "nVnd", 420, [] { AbrirForm<TFormVndEntregasCaixa>(); });
    // the items sold analysis, or the report screen when the setting asks for it
    RegistraAcao(QStringLiteral("nVndItensVnd"), QStringLiteral("Itens Vendidos"), QStringLiteral("nVnd"), 300, [] {
        // Read when the entry is chosen, so the choice is made afresh at each opening. Blanks and
        // case do not matter: " true " opens the report screen, while an empty value, "FALSE" or
        // "1" opens the analysis.
        if (LeConfig(QStringLiteral("InterfaceRetroItensVendidos")).trimmed().toUpper() == QLatin1String("TRUE"))
            AbrirForm<TFormVndRelatItensVendidos>();
        else
            AbrirForm<TFormVndItensVendidos>();
    });
    RegistraAcao(QStringLiteral("nVndAnDes"), QStringLiteral("Análise do Desempenho"), QStringLiteral("nVnd"), 310,
                 [] { AbrirForm<TFormVndDesempenho1>(); });
    RegistraAcao(QStringLiteral("nVndAcompAnual"), QStringLiteral("Acompanhamento Anual de Vendas"), QStringLiteral("nVnd"), 320,
                 [] { AbrirForm<TFormVndAcompanhamentoAnual>(); });
    RegistraAcao(QStringLiteral("nVndCliAtv"), QStringLiteral("Clientes Ativos"), QStringLiteral("nVnd"), 330,
                 [] { AbrirForm<TFormVndRelatClientesAtivos>(); });
    // The order numbers 305 and 306 fall between Itens Vendidos (300) and Análise do Desempenho
    // (310), although these two are registered after entries with higher numbers. Pick a number
    // for a new entry by its neighbours' numbers, not by its line here.
    RegistraAcao(QStringLiteral("nVndPercentual"), QStringLiteral("Percentual de Contribuição"), QStringLiteral("nVnd"), 305,
                 [] { AbrirForm<TFormVndRelatPercentualContribuicao>(); });
    RegistraAcao(QStringLiteral("nVndItensPro"), QStringLiteral("Itens Procurados"), QStringLiteral("nVnd"), 306,
                 [] { AbrirForm<TFormVndRelatItensProcurados>(); });
    RegistraAcao(QStringLiteral("nEstAnItem"), QStringLiteral("Análise da Procura por Item"), QStringLiteral("nEst"), 45,
                 [] { AbrirForm<TFormEstAnaliseProcuraPorItem>(); });
    RegistraAcao(QStringLiteral("nGerDiario"), QStringLiteral("Resumo Diário"), QStringLiteral("nGer"), 60,
                 [] { AbrirForm<TFormVndRelatResumoDiarioVenda>(); });
    RegistraAcao(QStringLiteral("nVndCliSemMov"), QStringLiteral("Clientes sem Movimentação"), QStringLiteral("nVnd"), 335,
                 [] { AbrirForm<TFormVndRelatClienteSemMovto>(); });
    RegistraAcao(QStringLiteral("nVndItensSemMovto"), QStringLiteral("Itens Não Vendidos"), QStringLiteral("nVnd"), 340,
                 [] { AbrirForm<TFormVndItensSemMovto>(); });
    RegistraAcao(QStringLiteral("nVndItensConsumoVenc"), QStringLiteral("Itens com Consumo Vencido"), QStringLiteral("nVnd"), 350,
                 [] { AbrirForm<TFormVndItensConsumoVencido>(); });
    // From here on several forms are opened with a number. It is not the same for all: the daily
    // service monitoring passes 1, the others 0, so check it when copying an entry.
    RegistraAcao(QStringLiteral("nVndComis"), QStringLiteral("Comissão"), QStringLiteral("nVnd"), 360,
                 [] { AbrirForm<TFormVndComissao>(0); });
    RegistraAcao(QStringLiteral("nVndCampanha"), QStringLiteral("Campanhas de Vendas"), QStringLiteral("nVnd"), 370,
                 [] { AbrirForm<TFormVndCampanhaCon>(0); });
    RegistraAcao(QStringLiteral("nVndComItensData"), QStringLiteral("Comparativo de Itens por Período"), QStringLiteral("nVnd"), 380,
                 [] { AbrirForm<TFormVndComparativoItensEntrePeriodo>(0); });
    // the service monitoring and analytic reports
    RegistraAcao(QStringLiteral("nRelatVndMonitoramentoServicos"), QStringLiteral("Relatório de Monitoramento Diário de Serviços"),
                 QStringLiteral("nVnd"), 396, [] { AbrirForm<TFormVndRelatMonitoramentoServicos>(1); });
    RegistraAcao(QStringLiteral("nVndRelatAnaliticoServicos"), QStringLiteral("Relatório Analítico de Serviços"), QStringLiteral("nVnd"),
                 397, [] { AbrirForm<TFormVndRelatAnaliticoServicos>(0); });
    RegistraAcao(QStringLiteral("nAtcPedFat"), QStringLiteral("Pedidos Faturados"), QStringLiteral("nAtc"), 70,
                 [] { AbrirForm<TFormAt_VndFaturada>(0); });
    // service orders: the executors' goals and the reports over the executions
    RegistraAcao(QStringLiteral("nMetasServicos"), QStringLiteral("Metas"), QStringLiteral("nCad"), 61,
                 [] { AbrirForm<TFormRegMetasServico>(); });
    // The goals register needs both calls: the menu entry above opens it by hand, and this one
    // links it to the tMetasServico model, as done for the plans, salespeople and carriers.
    RegistraCadastroDoModelo<TFormRegMetasServico>(QStringLiteral("tMetasServico"));
    RegistraAcao(QStringLiteral("nVndRelatComissaoMetaServicos"), QStringLiteral("Relatório de Comissão por Metas em Serviços"),
                 QStringLiteral("nVnd"), 390, [] { AbrirForm<TFormVndRelatComissaoMetaServicos>(0); });
    RegistraAcao(QStringLiteral("nVndRelatPerdaTempoServico"), QStringLiteral("Relatório de Serviços Executados"),
                 QStringLiteral("nVnd"), 391, [] { AbrirForm<TFormVndRelatPerdaTempoServicos>(0); });
    // Order 50 lies between the quotations (40) and the invoiced orders (70) under nAtc. Like the
    // other registra entries, it gives way to one already registered as nAtcVisitas.
    registra("nAtcVisitas", "&Visitas", "nAtc", 50, [] { AbrirForm<TFormAT_VisitaConsulta>(); });
}

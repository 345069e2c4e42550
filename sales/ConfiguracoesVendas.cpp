/*
 * Declares the settings of the sales area to the settings registry in three titled groups:
 * wholesale, sales with DAV, and services. Each row gives the key, the label shown to the user,
 * the kind of value and the default as text; the numeric rows add their lowest and highest value.
 * Nothing is read or applied here: the code that uses a setting asks for it by its key.
 */
#include "sales/ConfiguracoesVendas.h"

#include "frame/config/RegistroConfig.h"

// A key is the only link between a row and the code that reads it, so its spelling must stay as it
// is, mixed case included. RegistraAcoesVendas, for one, reads "InterfaceRetroItensVendidos" by
// that exact text.
void RegistraConfiguracoesVendas()
{
    using T = TipoConfig;
    // The switches start as "FALSE", so an untouched installation keeps the stricter or plainer
    // behaviour the label describes. The two numbers start empty, which is not the same text as
    // "0"; a reader has to cope with an empty value.
    RegistraConfigs(QStringLiteral("Atacado"), {
        {"AtAlterPed", "Permitir alterar pedidos.", T::Chave, "FALSE"},
        {"AtAlterPedFunario", "Não permitir alterar o vendedor no pedido.", T::Chave, "FALSE"},
        {"AtAlterPedNFeVinculada", "Permitir alterar pedido com NF-e vinculada.", T::Chave, "FALSE"},
        {"AtAlterPrecoVnd", "Permitir alterar o preço de venda no pedido.", T::Chave, "FALSE"},
        {"AtCodDefaultTabela", "Plano de venda padrão (tabela de preço):", T::Numero, "", 0, 999999},
        {"ATDTVALID", "Validade do orçamento (dias):", T::Numero, "", 0, 9999},
        {"AtFechamentoEmLote", "Permitir o fechamento de pedidos em lote.", T::Chave, "FALSE"},
        {"AtTravarSemRomaneio", "Travar o fechamento de pedido sem romaneio.", T::Chave, "FALSE"},
        {"AtVolInativoPed", "Não informar volumes no pedido.", T::Chave, "FALSE"},
        {"CliLimiteObrigatorio", "Exigir limite de crédito do cliente no pedido.", T::Chave, "FALSE"},
        {"NaoPermiteBoletoPedOutros", "Não permitir boleto com outras formas de pagamento no pedido.", T::Chave, "FALSE"},
        {"AtImpressaoConfiguradaPedido", "Impressão configurada do pedido.", T::Chave, "FALSE"},
        {"AtImpressaoConfiguradaOrcamento", "Impressão configurada do orçamento.", T::Chave, "FALSE"},
        {"AtImpressaoConfiguradaConsig", "Impressão configurada da consignação.", T::Chave, "FALSE"},
        {"AtLogoPedido", "Logotipo impresso no pedido:", T::Arquivo, ""},
        {"EstDescCodAux3", "Rótulo do código auxiliar 3 na impressão:", T::Texto, ""},
        {"PdvOcultarAcresReimprimirVenda", "Ocultar o acréscimo na reimpressão da venda.", T::Chave, "FALSE"},
    });
    // Empty and zero carry meaning in some rows, as their labels say: an empty RespAvista stands
    // for customer 999999, and 0 in pdvndiasprazoDevoluc means no limit on returns. The range must
    // agree with the label: SERVTIPOCOMISSAO explains the values 0, 1 and 2 and is bounded by 0
    // and 2, so a new mode needs both changed.
    RegistraConfigs(QStringLiteral("Vendas e DAV"), {
        {"InterfaceRetroItensVendidos", "Itens Vendidos abre a relação de itens vendidos.", T::Chave, "FALSE"},
        {"RespAvista", "Cliente das vendas à vista (código; vazio = 999999):", T::Numero, "", 0, 999999},
        {"Est_ComissaoPorDesc", "Comissão do item pela tabela de comissão por desconto do produto.", T::Chave, "FALSE"},
        {"SERVTIPOCOMISSAO", "Comissão de serviços (vazio ou 0 = não calcula; 1 = itens de unidade \"SE\"; 2 = também os "
                             "vinculados a serviço):", T::Numero, "", 0, 2},
        {"Dav_AlterarEmitido", "Permitir alterar DAV já emitido.", T::Chave, "FALSE"},
        {"Dav_ComandaAuto", "Número de comanda automático no DAV.", T::Chave, "FALSE"},
        {"Prevnd_ComandaAuto", "Número de comanda automático na pré-venda.", T::Chave, "FALSE"},
        {"Prevnd_AltPreco", "Permitir alterar o preço na pré-venda.", T::Chave, "FALSE"},
        {"Dav_NaoVisualizarImpressao", "Imprimir o DAV sem visualizar.", T::Chave, "FALSE"},
        {"Dav_NotaAuxItem", "Observação por item no DAV (F2).", T::Chave, "FALSE"},
        {"Dav_SupervisaoReplicar", "Replicar DAV só com liberação do supervisor.", T::Chave, "FALSE"},
        {"OpDefaultDav", "Operação padrão do DAV:", T::Numero, "", 0, 9999},
        {"OpPrintDav", "Modelo de impressão do DAV (4 = personalizado):", T::Numero, "", 0, 4},
        {"Ecf_AlterarVencto", "Permitir alterar o vencimento das parcelas de cartão.", T::Chave, "FALSE"},
        {"Ecf_Entrega", "Informar a entrega nas vendas do caixa.", T::Chave, "FALSE"},
        {"PermitirSubstItemVnd", "Permitir substituir um item da venda do caixa sem documento fiscal.", T::Chave, "FALSE"},
        {"Ecf_DadosCheque", "Pedir os dados dos cheques no fechamento.", T::Chave, "FALSE"},
        {"Ecf_DadosFechto", "Pedir os dados do fechamento da venda.", T::Chave, "FALSE"},
        {"Ecf_DadosFechtoIndic", "Pedir a indicação no fechamento da venda.", T::Chave, "FALSE"},
        {"pdvndiasprazoDevoluc", "Prazo para devolução de uma venda (dias; 0 = sem limite):", T::Numero, "", 0, 9999},
        {"PdvGerarBoleto", "Emitir boleto no PDV para as vendas em carteira (planos com \"Boleto no PDV\").", T::Chave, "FALSE"},
        {"Ecf_InformarAdm", "Informar a administradora do cartão nas vendas (totais por administradora no resumo diário).",
         T::Chave, "FALSE"},
        {"Ecf_COO_AuditCaixa", "Mostrar o COO do cupom na movimentação do caixa.", T::Chave, "FALSE"},
    });
    // A group of its own for service orders; a further service setting goes in as another row of
    // this list.
    RegistraConfigs(QStringLiteral("Serviços"), {
        {"ModoOrdemServico", "Itens de ordem de serviço por funcionário.", T::Chave, "FALSE"},
    });
}

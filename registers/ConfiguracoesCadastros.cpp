/*
 * Enters the settings in the registry, group by group, as plain tables. Each entry gives the key,
 * the text shown, the kind of value and the default, and the decimal ones add a lowest and a
 * highest value.
 */
#include "registers/ConfiguracoesCadastros.h"

#include "frame/config/RegistroConfig.h"

void RegistraConfiguracoesCadastros()
{
    using T = TipoConfig;
    // The switches here default to "FALSE". The credit limit has an empty default, not a zero, and
    // a range from 0 to 99999.
    RegistraConfigs(QStringLiteral("Cadastros"), {
        {"PessoaSemCPF", "Permitir cadastro de pessoa sem CPF/CNPJ.", T::Chave, "FALSE"},
        {"Dav_validarEndereco", "Exigir o endereço completo do cliente.", T::Chave, "FALSE"},
        {"LimiteInicialCadPessoa", "Limite de crédito inicial de novos clientes:", T::Decimal, "", 0, 99999},
        {"Compra_PrecificArredondamento", "Aplicar arredondamento na sugestão de venda.", T::Chave, "FALSE"},
        {"ECFPRECODIFERENCIADO", "Preço diferenciado por quantidade.", T::Chave, "FALSE"},
    });
    // Each payment minimum takes two entries: a switch that demands it and the amount itself. The
    // keys must be used literally: the switch ending in BOCC goes with the amount ending in BO, so
    // one name cannot be built from the other.
    RegistraConfigs(QStringLiteral("Atacado"), {
        {"AtAtivarValorMinCH", "Exigir valor mínimo para pagamento em cheque.", T::Chave, "FALSE"},
        {"AtPedValorMinCH", "Valor mínimo para pagamento em cheque:", T::Decimal, "", 0, 9999999.99},
        {"AtAtivarValorMinCT", "Exigir valor mínimo para pagamento em cartão.", T::Chave, "FALSE"},
        {"AtPedValorMinCT", "Valor mínimo para pagamento em cartão:", T::Decimal, "", 0, 9999999.99},
        {"AtAtivarValorMinCR", "Exigir valor mínimo para pagamento em crédito.", T::Chave, "FALSE"},
        {"AtPedValorMinCR", "Valor mínimo para pagamento em crédito:", T::Decimal, "", 0, 9999999.99},
        {"AtAtivarValorMinBOCC", "Exigir valor mínimo para pagamento em carteira.", T::Chave, "FALSE"},
        {"AtPedValorMinBO", "Valor mínimo para pagamento em carteira:", T::Decimal, "", 0, 9999999.99},
        {"AtOdernarItensOrcamento", "Ordenar os itens do orçamento pela descrição.", T::Chave, "FALSE"},
    });
    RegistraConfigs(QStringLiteral("Etiquetas"), {
        {"Dav_ImpressaoDePromocaoBobina", "Permitir impressão de promoções no DAV (bobina).", T::Chave, "FALSE"},
        {"EtiqDispositivos", "Dispositivos das impressoras de etiquetas (separados por \";\"):", T::Texto, ""},
        {"EtiqPasta", "Pasta dos arquivos de etiquetas:", T::Pasta, ""},
    });
    RegistraConfigs(QStringLiteral("FTP e Suporte"), {
        {"SuporteModulos", "Pastas de módulos do suporte no FTP:", T::Texto, ""},
        {"SuporteArqLinks", "Arquivo de links do suporte:", T::Texto, ""},
    });
}

/*
 * Declares the settings of the logistics area in three titled groups, each entry with its key, the
 * label shown to the user, a type and a default. It stores no values itself; code elsewhere looks
 * a setting up by its key, so a key changed here must change there too.
 */
#include "logistics/ConfiguracoesLogistica.h"

#include "frame/config/RegistroConfig.h"

void RegistraConfiguracoesLogistica()
{
    using T = TipoConfig;
    // Defaults are written as text whatever the type: a switch starts as "FALSE", not as a bool.
    RegistraConfigs(QStringLiteral("Força de vendas (AFV)"), {
        {"AtCnpjAfv", "CNPJ da filial que se comunica com o AFV:", T::Texto, ""},
        {"UnificaEstoqueFilial", "Enviar ao AFV o estoque somado de todas as filiais.", T::Chave, "FALSE"},
        {"AtSomenteDepAVF", "Enviar ao AFV o estoque do depósito (não o da loja).", T::Chave, "FALSE"},
        {"AtNaoEnviarBonificAFV", "Não enviar a natureza de pedido Bonificação ao AFV.", T::Chave, "FALSE"},
    });
    RegistraConfigs(QStringLiteral("Romaneios"), {
        {"AtFechtoDurlo", "Fechar romaneios pelas consignações (com o relatório de fechamento e a impressão das consignações em lote).", T::Chave, "FALSE"},
    });
    // The two code lists are single texts, such as "1,4", so whoever reads them has to split at
    // the commas.
    RegistraConfigs(QStringLiteral("Integração Accera/Guabi"), {
        {"AccCodFabricante", "Código do fabricante (cadastro de pessoas):", T::Numero, "2093", 0, 999999},
        {"AccFiliais", "Filiais exportadas (códigos separados por vírgula):", T::Texto, "1,4"},
        {"AccSubgruposExcluidos", "Subgrupos não exportados (códigos separados por vírgula):", T::Texto, "9,11"},
        {"AccCnpjFabricante", "CNPJ do fabricante:", T::Texto, ""},
        {"AccRazaoFabricante", "Razão social do fabricante:", T::Texto, ""},
        {"GERENCIADORARQUIVOS", "Programa que mostra a pasta dos arquivos gerados:", T::Arquivo, ""},
    });
}

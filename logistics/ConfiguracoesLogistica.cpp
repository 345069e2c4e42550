#include "logistics/ConfiguracoesLogistica.h"

#include "frame/config/RegistroConfig.h"

void RegistraConfiguracoesLogistica()
{
    using T = TipoConfig;
    RegistraConfigs(QStringLiteral("Força de vendas (AFV)"), {
        {"AtCnpjAfv", "CNPJ da filial que se comunica com o AFV:", T::Texto, ""},
        {"UnificaEstoqueFilial", "Enviar ao AFV o estoque somado de todas as filiais.", T::Chave, "FALSE"},
        {"AtSomenteDepAVF", "Enviar ao AFV o estoque do depósito (não o da loja).", T::Chave, "FALSE"},
        {"AtNaoEnviarBonificAFV", "Não enviar a natureza de pedido Bonificação ao AFV.", T::Chave, "FALSE"},
    });
}

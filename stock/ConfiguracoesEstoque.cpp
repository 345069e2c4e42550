/*
 * Declares the settings of the stock and purchasing areas, so that each has a label, a type and a
 * default value in the settings registry. It only registers descriptions; the values are read
 * elsewhere by key.
 */
#include "stock/ConfiguracoesEstoque.h"

#include "frame/config/RegistroConfig.h"

void RegistraConfiguracoesEstoque()
{
    using T = TipoConfig;
    // Each entry gives key, label, type and default, the default being text whatever the type. The
    // key is the string by which a setting is looked up, so renaming one here cuts it off from its
    // readers. All the switches start as "FALSE", and the file paths start empty.
    RegistraConfigs(QStringLiteral("Estoque"), {
        {"Est_TransfEstAb", "Transferências entre filiais abertas até o recebimento.", T::Chave, "FALSE"},
        {"Est_TransfAgrupSldOrigem", "Agrupar o saldo de origem nas transferências.", T::Chave, "FALSE"},
        {"EstTransProcSld", "Processamento do saldo nas transferências:", T::Numero, "", 0, 3},
        {"Est_ProducaoSemMP", "Permitir produção sem matéria-prima suficiente em estoque.", T::Chave, "FALSE"},
        {"EDITORTEXTO", "Editor de texto dos arquivos do coletor:", T::Arquivo, ""},
        {"AtivaBCE", "Oferecer os arquivos de balanço da WEB no coletor.", T::Chave, "FALSE"},
        {"FiscoXmlNamespace", "Espaço de nomes dos arquivos XML do módulo fiscal externo (inventário):", T::Texto,
         "http://www.orvan.com.br/fiscal/xml"},
        {"ArqBalancaToledo", "Balança Toledo - Cadastro:", T::Arquivo, ""},
        {"ArqBalancaFilizola", "Balança Filizola - Cadastro:", T::Arquivo, ""},
        {"ArqBalancaSetorFilizola", "Balança Filizola - Arq.Setores:", T::Arquivo, ""},
        {"ArqBalancaSetorDescricaoFilizola", "Balança Filizola - Desc.Setor:", T::Texto, ""},
        {"ArqBalancaUrano", "Balança Urano - Cadastro:", T::Arquivo, ""},
        {"EcfArqElgin", "Habilita geração de arquivo Elgin.", T::Chave, "FALSE"},
        {"DAV_IMPRESSAODEPROMOCAOBOBINA", "Permitir impressão de promoções no DAV (bobina).", T::Chave, "FALSE"},
    });
    RegistraConfigs(QStringLiteral("Compras"), {
        {"Compra_MelhorPrecoCot", "Ocultar melhor preço em Cotação.", T::Chave, "FALSE"},
    });
}

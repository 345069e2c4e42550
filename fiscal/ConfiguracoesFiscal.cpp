#include "fiscal/ConfiguracoesFiscal.h"

#include "frame/config/RegistroConfig.h"

void RegistraConfiguracoesFiscal()
{
    using T = TipoConfig;
    const QString nfe = QStringLiteral("NF-e");
    RegistraConfigs(nfe, {
        {"NfeInstal", "Pasta de instalação do UniNFe:", T::Pasta, ""},
        {"NfeEnvio", "Pasta de envio do UniNFe (#CNPJ: CNPJ da filial):", T::Pasta, ""},
        {"NfeRetorno", "Pasta de retorno do UniNFe (#CNPJ: CNPJ da filial):", T::Pasta, ""},
        {"NfeBackup", "Pasta de backup do UniNFe (#CNPJ: CNPJ da filial):", T::Pasta, ""},
        {"NfeTempoEspera", "Tempo de espera pela resposta do UniNFe (segundos):", T::Numero, "120"},
        {"NfeUnidanfe", "Programa UniDANFE:", T::Arquivo, ""},
        {"NfeVersaoGov", "Versão do emissor do governo:", T::Texto, ""},
        {"NfeCadOp", "Usar o cadastro de operações da nota fiscal.", T::Chave, "FALSE"},
        {"NfeAlterarCodigo", "Simples Nacional: alterar o código do produto na NF-e.", T::Chave, "FALSE"},
        {"NfeSelecCodAuxiliar", "Escolher o código auxiliar do produto na NF-e.", T::Chave, "FALSE"},
        {"DescComplProd", "Descrição complementar do produto na nota.", T::Chave, "FALSE"},
        {"NFBelcor", "Totais das parcelas com a substituição tributária.", T::Chave, "FALSE"},
        {"NfObsContribuinte", "Observação ao contribuinte nas notas:", T::Texto, ""},
    });
    RegistraConfig({.chave = QStringLiteral("nfeAmbiente"), .pagina = nfe, .legenda = QStringLiteral("Ambiente:"),
                    .tipo = T::Escolha, .padrao = QStringLiteral("2"),
                    .opcoes = {QStringLiteral("1=Produção"), QStringLiteral("2=Homologação")}});
    RegistraConfig({.chave = QStringLiteral("nfeTpEmis"), .pagina = nfe, .legenda = QStringLiteral("Tipo de emissão:"),
                    .tipo = T::Escolha,
                    .opcoes = {QStringLiteral("=Normal"), QStringLiteral("1=Normal"), QStringLiteral("2=Contingência FS"),
                               QStringLiteral("3=Contingência SCAN"), QStringLiteral("4=Contingência DPEC"),
                               QStringLiteral("5=Contingência FS-DA"), QStringLiteral("6=Contingência SVC-AN"),
                               QStringLiteral("7=Contingência SVC-RS")}});
    RegistraConfigs(QStringLiteral("Fiscal"), {
        {"SeriesForaNFCe", "Séries de notas fora da NFC-e (separadas por \";\"):", T::Texto, ""},
        {"fiscoFecp", "Alíquota do FECP (%):", T::Numero, ""},
        {"IND_ATIV", "Indicador de atividade (SPED):", T::Numero, ""},
        {"AtFreteNoPedido", "Informar o frete no pedido e na nota.", T::Chave, "FALSE"},
        {"AtPedItemDuplicadoGrid", "Permitir item repetido na grade do pedido e da nota.", T::Chave, "FALSE"},
        {"CONTABILNOME", "Contato na contabilidade (Sintegra):", T::Texto, ""},
        {"ContabilFone", "Telefone do contato na contabilidade (Sintegra):", T::Texto, ""},
        {"SintegraSite", "Endereço do portal do Sintegra:", T::Texto, "http://www.sintegra.gov.br"},
        {"NFCeSiteInutilizadas", "Página de consulta das NFC-e inutilizadas:", T::Texto, ""},
        {"ModuloFiscalNamespace", "Namespace dos XML do módulo fiscal externo:", T::Texto, "http://www.orvan.com.br/modulofiscal"},
    });
    RegistraConfigs(QStringLiteral("Contabilidade"), {
        {"CONTABILCPF", "CPF do contabilista:", T::Texto, ""},
        {"CONTABILCRC", "CRC do contabilista:", T::Texto, ""},
        {"CONTABILCNPJ", "CNPJ do escritório de contabilidade:", T::Texto, ""},
        {"CONTABILCEP", "CEP do contabilista:", T::Texto, ""},
        {"CONTABILENDERECO", "Endereço do contabilista:", T::Texto, ""},
        {"CONTABILNUMERO", "Número do endereço do contabilista:", T::Texto, ""},
        {"CONTABILCOMPLEMENTO", "Complemento do endereço do contabilista:", T::Texto, ""},
        {"CONTABILBAIRRO", "Bairro do contabilista:", T::Texto, ""},
        {"CONTABILFAX", "Fax do contabilista:", T::Texto, ""},
        {"CONTABILMAIL", "E-mail do contabilista:", T::Texto, ""},
        {"CONTABILIBGE", "Código IBGE do município do contabilista:", T::Numero, ""},
    });
}

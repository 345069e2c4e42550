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
        {"NfeUnidanfe", "Programa UniDANFE:", T::Arquivo, ""},
        {"NfeVersaoGov", "Versão do emissor do governo:", T::Texto, ""},
        {"NfeCadOp", "Usar o cadastro de operações da nota fiscal.", T::Chave, "FALSE"},
        {"NfeAlterarCodigo", "Simples Nacional: alterar o código do produto na NF-e.", T::Chave, "FALSE"},
        {"NfeSelecCodAuxiliar", "Escolher o código auxiliar do produto na NF-e.", T::Chave, "FALSE"},
        {"DescComplProd", "Descrição complementar do produto na nota.", T::Chave, "FALSE"},
        {"NFBelcor", "Totais das parcelas com a substituição tributária.", T::Chave, "FALSE"},
        {"NfObsContribuinte", "Observação ao contribuinte nas notas:", T::Texto, ""},
    });
    RegistraConfig({.chave = QStringLiteral("NfeTempoEspera"), .pagina = nfe,
                    .legenda = QStringLiteral("Tempo de espera pela resposta do UniNFe (segundos):"), .tipo = T::Numero,
                    .padrao = QStringLiteral("120"), .minimo = 1, .maximo = 3600});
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
        {"fiscoFecp", "Alíquota do FECP (%):", T::Decimal, "", 0, 100},
        {"IND_ATIV", "Indicador de atividade (SPED):", T::Numero, "", 0, 1},
        {"AtFreteNoPedido", "Informar o frete no pedido e na nota.", T::Chave, "FALSE"},
        {"AtPedItemDuplicadoGrid", "Permitir item repetido na grade do pedido e da nota.", T::Chave, "FALSE"},
        {"CONTABILNOME", "Contato na contabilidade (Sintegra):", T::Texto, ""},
        {"ContabilFone", "Telefone do contato na contabilidade (Sintegra):", T::Texto, ""},
        {"SintegraSite", "Endereço do portal do Sintegra:", T::Texto, "http://www.sintegra.gov.br"},
        {"NFCeSiteInutilizadas", "Página de consulta das NFC-e inutilizadas:", T::Texto, ""},
        {"ModuloFiscalNamespace", "Namespace dos XML do módulo fiscal externo:", T::Texto, "http://www.orvan.com.br/modulofiscal"},
    });
    RegistraConfigs(QStringLiteral("SPED"), {
        {"SUFRAMA", "Inscrição SUFRAMA da empresa (SPED):", T::Texto, ""},
        {"SpedCnpjRegimeEspecial", "CNPJs de emitentes em regime especial (situação 08 no SPED Fiscal; separados por \";\"):", T::Texto, ""},
        {"SpedCodReceitaIcms", "Código de receita do ICMS a recolher (SPED Fiscal, registro E116; vazio: 121-0 no ES, 0213 no RJ):", T::Texto, ""},
        {"SpedSiteIcms", "Página do SPED Fiscal (EFD ICMS/IPI):", T::Texto, "http://sped.rfb.gov.br/"},
        {"SpedSitePisCofins", "Página da EFD-Contribuições:", T::Texto, "http://sped.rfb.gov.br/"},
        {"CONTABILCPF", "CPF do contador:", T::Texto, ""},
        {"CONTABILCRC", "CRC do contador:", T::Texto, ""},
        {"CONTABILCNPJ", "CNPJ do escritório de contabilidade:", T::Texto, ""},
        {"CONTABILCEP", "CEP da contabilidade:", T::Texto, ""},
        {"CONTABILENDERECO", "Endereço da contabilidade:", T::Texto, ""},
        {"CONTABILNUMERO", "Número do endereço da contabilidade:", T::Texto, ""},
        {"CONTABILCOMPLEMENTO", "Complemento do endereço da contabilidade:", T::Texto, ""},
        {"CONTABILBAIRRO", "Bairro da contabilidade:", T::Texto, ""},
        {"CONTABILFONE", "Telefone da contabilidade:", T::Texto, ""},
        {"CONTABILFAX", "Fax da contabilidade:", T::Texto, ""},
        {"CONTABILMAIL", "E-mail da contabilidade:", T::Texto, ""},
        {"CONTABILIBGE", "Código IBGE do município da contabilidade:", T::Texto, ""},
    });
}

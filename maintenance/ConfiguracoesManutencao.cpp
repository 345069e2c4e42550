#include "maintenance/ConfiguracoesManutencao.h"

#include "frame/config/RegistroConfig.h"
#include "maintenance/replication/ExportacaoCadastros.h"

void RegistraConfiguracoesManutencao()
{
    using T = TipoConfig;
    RegistraConfigs(QStringLiteral("Estoque"), {
        {"OpEstoquePre", "Operação de estoque das pré-vendas:", T::Numero, "", 0, 9999},
    });
    const QString sinc = QStringLiteral("Sincronização de Cadastros");
    RegistraConfigs(sinc, {
        {"SincReplic", "Ativar o Gerenciamento para Replicação de Dados.", T::Chave, "FALSE"},
        {"SincCgcOrigem", "CNPJ Origem:", T::Texto, ""},
        {"SincNoPessoas", "Opções de Descarte: Pessoas", T::Chave, "FALSE"},
        {"SincNoEst", "Opções de Descarte: Estoque", T::Chave, "FALSE"},
        {"SincNoVendores", "Opções de Descarte: Vendedores", T::Chave, "FALSE"},
        {"SincNoUsuarios", "Opções de Descarte: Usuários", T::Chave, "FALSE"},
    });
    RegistraConfig({.chave = QStringLiteral("SincSenha"), .pagina = sinc, .legenda = QStringLiteral("Senha:"),
                    .segredo = true,
                    .dica = QStringLiteral("O uso de caracteres especiais na senha poderá impedir o perfeito funcionamento."),
                    .valida = [](const QString &v) {
                        return v.size() > 14 ? QStringLiteral("a senha tem no máximo 14 caracteres.") : QString();
                    }});
    // signs the register packages: the same on every branch of the firm
    RegistraConfig({.chave = QStringLiteral("SincChave"), .pagina = sinc,
                    .legenda = QStringLiteral("Chave de assinatura dos pacotes:"), .segredo = true,
                    .dica = QStringLiteral("A mesma chave em todas as filiais. Sem ela nada é exportado nem importado; "
                                           "só são importados pacotes assinados com ela.")});
    RegistraConfigs(sinc, {
        {"SincSqlImport", "Instrução em SQL para execução após importação:", T::Texto, ""},
        {"Dav_EmbalagemProdAcab", "Solicitar embalagem para Produtos Acabados (Item Tipo 04).", T::Chave, "FALSE"},
    });
    RegistraConfig({.chave = QStringLiteral("ExportEstoquePerso"), .pagina = sinc,
                    .legenda = QStringLiteral("Para personalizar o estoque, informe os campos separados por vírcula "
                                              "(ex.: Codigo, Nome, Un, Venda, etc.):"),
                    .botao = QStringLiteral("Padrão"),
                    .dicaBotao = QStringLiteral("Lista os campos Padrão utilizados no processo."),
                    .valorBotao = [] { return GetCamposExpEstoque().trimmed(); }});
}

#include "maintenance/ConfiguracoesManutencao.h"

#include "frame/config/RegistroConfig.h"

QString GetCamposExpEstoque()
{
    return QStringLiteral("codigo , nome , un , venda , subgrupo , estgen , tipo , icms_sai , promocdt1 , promocdt2 , "
                          "promocv , promocSinc , balanca , balancaval , aliquota , cadastro , ippt , pesol , pesob , "
                          "codncm , icmreduc , alterado , mrgSubst , ipi , situacao , assinatura , piscof , descitem , "
                          "descplano , codaux1 , codaux2 , codaux3 , origem , artigo , linha , colecao ");
}

void RegistraConfiguracoesManutencao()
{
    using T = TipoConfig;
    RegistraConfigs(QStringLiteral("Estoque"), {
        {"OpEstoquePre", "Operação de estoque das pré-vendas:", T::Numero, ""},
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

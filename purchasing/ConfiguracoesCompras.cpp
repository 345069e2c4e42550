/*
 * Declares the purchasing settings on the page Compras, so that they exist with a caption, a type
 * and a starting value. The simple ones go in as one table; the certificate folder is registered
 * apart because it also has a hint and a check of the value typed.
 */
#include "purchasing/ConfiguracoesCompras.h"

#include "frame/config/RegistroConfig.h"
#include "purchasing/documento/NotaFornecedor.h"

#include <QFileInfo>

void RegistraConfiguracoesCompras()
{
    using T = TipoConfig;
    // Each row gives key, caption, type and starting value. The switches all start as the text
    // FALSE, so a new installation has these options off; of the texts, only the portal address
    // starts filled.
    RegistraConfigs(QStringLiteral("Compras"), {
        {"ControleDepFechado", "Controle de depósito fechado (remessas 5905/5906).", T::Chave, "FALSE"},
        {"Compra_InativarAplicVnd", "Não aplicar na venda a tributação informada no recebimento.", T::Chave, "FALSE"},
        {"Compra_PrecificLancto", "Precificar os itens após o lançamento do recebimento.", T::Chave, "FALSE"},
        {"Compra_CnpjSemChecagemChave", "CNPJs sem checagem da chave de acesso (separados por \";\"):", T::Texto, ""},
        {"EstRendimentoBovino", "Gerar o rendimento de abate no recebimento.", T::Chave, "FALSE"},
        {"Compra_PedidoPersonalizado", "Emitir o pedido de compra em layout personalizado.", T::Chave, "FALSE"},
        {"Compra_DescontoItem", "Desconto/acréscimo por item no pedido de compra.", T::Chave, "FALSE"},
        {"EstDescCodAux", "Título do código auxiliar do produto:", T::Texto, ""},
        {"Compra_DevolucSaldoInsuficiente", "Não devolver ao fornecedor acima do saldo em estoque.", T::Chave, "FALSE"},
        {"Compra_AtualizarNCM", "Atualizar o NCM dos produtos pelo XML da NF-e importada.", T::Chave, "FALSE"},
        {"Compra_PortalNFe", "Endereço da consulta completa do portal da NF-e:", T::Texto,
         "https://www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx?tipoConsulta=completa"},
    });
    // The key comes from a shared constant instead of a literal, so the name is kept in one place.
    RegistraConfig({.chave = QString::fromLatin1(kConfigRaizesNFe), .pagina = QStringLiteral("Compras"),
                    .legenda = QStringLiteral("Pasta de certificados confiáveis além dos da ICP-Brasil (NF-e de fornecedores):"),
                    .dica = QStringLiteral("Só é importada a NF-e cujo certificado de assinatura leva a uma das "
                                           "autoridades certificadoras da ICP-Brasil que acompanham o programa; a pasta "
                                           "informada acrescenta os certificados raiz e intermediários dela (arquivos "
                                           "PEM ou DER)."),
                    .valida = [](const QString &v) {
                        // An empty result accepts the value; any other text is the reason for
                        // refusing it. Blank is accepted, as the folder is optional, and so is an
                        // existing folder with spaces around its path. A path to a file is
                        // refused.
                        return v.trimmed().isEmpty() || QFileInfo(v.trimmed()).isDir() ? QString()
                                                                                        : QStringLiteral("a pasta não existe.");
                    }});
}

#include "nfce/ConfiguracoesNFCe.h"

#include "frame/config/RegistroConfig.h"

void RegistraConfiguracoesNFCe()
{
    RegistraConfig({.chave = QStringLiteral("NFCeSufixoCSCHomologacao"),
                    .pagina = QStringLiteral("NFC-e"),
                    .legenda = QStringLiteral("Sufixo do CSC de homologação (sem CSC configurado):"),
                    .tipo = TipoConfig::Texto,
                    .padrao = QString(),
                    .segredo = true,
                    .dica = QStringLiteral("Usado só em homologação quando não há CSC: o CSC passa a ser a raiz do "
                                           "CNPJ, o ano corrente e este sufixo. Vazio: o QR Code exige o CSC.")});
}

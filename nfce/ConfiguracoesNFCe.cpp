/*
 * Declares the settings of the NFC-e component and of the custody service, each as one record
 * passed to RegistraConfig; no value is read here. Settings that differ only in key and caption
 * come from small local tables walked by a loop, and the addresses share one validator.
 * RegistraConfiguracoesNFCe() has to run before the keys are looked up through that registry.
 */
#include "nfce/ConfiguracoesNFCe.h"

#include "frame/config/RegistroConfig.h"

namespace {

// An address of an outside service: https only (empty: none).
QString enderecoHttps(const QString &v)
{
    // The result is the message to show, and an empty result means the value is accepted. The
    // scheme may be typed in capitals, while an address starting with plain http gets the message.
    // Only the start is tested, not the rest of the address.
    return v.isEmpty() || v.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
               ? QString()
               : QStringLiteral("O endereço deve começar com https://.");
}

} // namespace

void RegistraConfiguracoesNFCe()
{
    // Designated initializers must follow the order in which the fields are declared, so a field
    // added to a call has to go in its declared place; fields left out keep their defaults.
    RegistraConfig({.chave = QStringLiteral("NFCeSufixoCSCHomologacao"),
                    .pagina = QStringLiteral("NFC-e"),
                    .legenda = QStringLiteral("Sufixo do CSC de homologação (sem CSC configurado):"),
                    .tipo = TipoConfig::Texto,
                    .padrao = QString(),
                    .segredo = true,
                    .dica = QStringLiteral("Usado só em homologação quando não há CSC: o CSC passa a ser a raiz do "
                                           "CNPJ, o ano corrente e este sufixo. Vazio: o QR Code exige o CSC.")});
    // Where the component fetches the authorities' server lists (https
    // only; empty: never fetched) and whose certificates sign the servers'.
    const struct
    {
        const char *chave, *legenda;
    } listas[] = {{"NFCeServidoresProdURL", "Endereço da lista de servidores de produção (https):"},
                  {"NFCeServidoresHomURL", "Endereço da lista de servidores de homologação (https):"}};
    // Keys are plain ASCII and can be read as Latin-1, but the captions have accented letters in
    // UTF-8 and would come out garbled that way.
    for (const auto &l : listas)
        RegistraConfig({.chave = QString::fromLatin1(l.chave),
                        .pagina = QStringLiteral("NFC-e"),
                        .legenda = QString::fromUtf8(l.legenda),
                        .tipo = TipoConfig::Texto,
                        .dica = QStringLiteral("Vazio: a lista instalada é usada como está, sem atualização."),
                        .valida = enderecoHttps});
    // A file setting without a validator: nothing here tests that the chosen file exists or holds
    // certificates.
    RegistraConfig({.chave = QStringLiteral("NFCeAutoridadesCertificadoras"),
                    .pagina = QStringLiteral("NFC-e"),
                    .legenda = QStringLiteral("Certificados das autoridades dos servidores (PEM):"),
                    .tipo = TipoConfig::Arquivo,
                    .dica = QStringLiteral("Vazio: os certificados do sistema.")});
    // The component's secrets, kept in the secrets store.
    const struct
    {
        const char *chave, *legenda;
    } segredos[] = {{"NFCeSenhaCertificado", "Senha do certificado A1:"},
                    {"NFCePinCertificado", "PIN do certificado A3:"},
                    {"NFCeSenhaProxy", "Senha do proxy:"},
                    {"NFCeSenhaSmtp", "Senha do e-mail (SMTP):"}};
    // An entry added to the table above is marked as a secret by this loop. A password registered
    // elsewhere needs segredo set by hand.
    for (const auto &s : segredos)
        RegistraConfig({.chave = QString::fromLatin1(s.chave),
                        .pagina = QStringLiteral("NFC-e"),
                        .legenda = QString::fromUtf8(s.legenda),
                        .tipo = TipoConfig::Texto,
                        .segredo = true,
                        .dica = QStringLiteral("Guardada no arquivo de segredos desta estação, nunca em config.ini.")});
    // The custody service (Nota Segura): its address and the certificates
    // of its server; the API token is a secret of the workstation.
    RegistraConfig({.chave = QStringLiteral("NotaSeguraServidor"),
                    .pagina = QStringLiteral("Fiscal"),
                    .legenda = QStringLiteral("Endereço do serviço da Nota Segura (https):"),
                    .tipo = TipoConfig::Texto,
                    .dica = QStringLiteral("O recurso de notas do serviço, por exemplo https://servidor/api/invoices."),
                    .valida = enderecoHttps});
    // Being a secret, the token is a separate entry from the address of the service, which is
    // registered as an ordinary setting.
    RegistraConfig({.chave = QStringLiteral("NotaSeguraToken"),
                    .pagina = QStringLiteral("Fiscal"),
                    .legenda = QStringLiteral("Token da API da Nota Segura:"),
                    .tipo = TipoConfig::Texto,
                    .segredo = true,
                    .dica = QStringLiteral("Guardado no arquivo de segredos desta estação, nunca em config.ini.")});
    // Separate from NFCeAutoridadesCertificadoras, so the certificates for the custody server can
    // be changed without touching those for the authorities' servers.
    RegistraConfig({.chave = QStringLiteral("NotaSeguraAutoridades"),
                    .pagina = QStringLiteral("Fiscal"),
                    .legenda = QStringLiteral("Certificados das autoridades do servidor da Nota Segura (PEM):"),
                    .tipo = TipoConfig::Arquivo,
                    .dica = QStringLiteral("Vazio: os certificados do sistema.")});
}

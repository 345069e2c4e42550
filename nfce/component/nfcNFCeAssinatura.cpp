/*
 * Turns NFC-e notes, events and number-voiding requests into signed XML, and builds a note's QR
 * Code link. Each signing operation cuts its element out of the text received, fills a template
 * with it, puts the result on one line, signs it and tidies the signature. Notes need a strict
 * order around that step: the CSRT hash goes in before signing because the signature covers it,
 * while the QR Code link comes after because it carries the digest. The operations share the
 * settings in p_, a certificate cached under the settings that loaded it, and the DANFCE rows the
 * link is built from.
 */
#include "nfce/component/nfcNFCeAssinatura.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace nfc {

// Hashes the CSRT followed by the access key, in that order, and gives the SHA-1 digest as Base64.
// Swapping the two parts would give another hash.
QString CalcularHashCSRT(const QString &chave, const QString &csrt)
{
    // The length must be exactly 36 characters; a stray blank copied with the code is enough to be
    // refused.
    if (csrt.size() != 36)
        throw EnfcNFCeCheckParamsException(QStringLiteral("aCSRT inválida para gerar a HashCSRT."));
    return gov::Sha1Base64(csrt + chave);
}

// Checks the emission type against the contingency data before a note is signed. Type 1 must come
// without a justification; the contingency types must have one of at least 15 characters.
void ConfereJustificativaContingencia(const QString &nota)
{
    const QString tpEmis = ExtrairTag(QStringLiteral("tpEmis"), nota);
    // These are substring tests on the whole note: "dhCon" also matches a dhCont tag, and either
    // name is enough to count as a justification here.
    const bool temJustificativa = nota.contains(QLatin1String("xJust")) || nota.contains(QLatin1String("dhCon"));
    if (tpEmis == QLatin1String("1")) {
        if (temJustificativa)
            throw EnfcNFCeRegraDeNegocioException(QStringLiteral(
                "556 - Rejeição: Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"));
        return;
    }
    // Type 8 is not in the list, so it is refused as invalid even when a justification is present.
    static const QStringList contingencia = {"2", "3", "4", "5", "6", "7", "9"};
    if (!contingencia.contains(tpEmis))
        throw EnfcNFCeRegraDeNegocioException::CreateFmt(
            QStringLiteral("Tipo de Emissão %s é inválido. Utilize (1,2,3,4,5,6,7 e 9)"), {tpEmis});
    if (!temJustificativa)
        throw EnfcNFCeRegraDeNegocioException(
            QStringLiteral("557 - Rejeição: A Justificativa de entrada em contingência deve ser informada"));
    // A note holding just the contingency date gets past the previous test, so the text itself is
    // measured here: 14 characters are refused, 15 are accepted.
    if (ExtrairTag(QStringLiteral("xJust"), nota).size() < 15)
        throw EnfcNFCeRegraDeNegocioException(
            QStringLiteral("A justificativa para entrada em contingência deve ter no mínimo 15 dígitos."));
}

namespace {

// Each character of `conjunto` found in the text becomes its plain letter.
QString RemoverCaracteres(const QString &texto, const QString &conjunto)
{
    QString r = texto;
    for (const QChar c : conjunto) {
        if (!r.contains(c))
            continue;
        // The ordinal signs º (0xBA) and ª (0xAA) are mapped by hand to "o" and "a"; the other
        // characters of the set go through RemoverAcentos.
        QString simples = c == QChar(0xBA) ? QStringLiteral("o") : c == QChar(0xAA) ? QStringLiteral("a")
                                                                                    : gov::RemoverAcentos(QString(c));
        r.replace(c, simples);
    }
    return r;
}

// The document on one line: no line breaks or tabs, no blanks between tags.
QString Normalizar(const QString &xml)
{
    // Matches an element holding nothing but blanks too, so its value becomes empty. This has to
    // happen before signing, since whitespace inside the signed element is part of the digest.
    static const QRegularExpression entreTags(QStringLiteral(">[ \\t\\r\\n]+<"));
    QString r = xml;
    r.replace(entreTags, QStringLiteral("><"));
    // Line breaks and tabs inside a value are dropped without a blank in their place: "Rua A", a
    // line break and "Centro" become "Rua ACentro".
    r.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    return r.trimmed();
}

// Blanks the signing may leave inside the Base64 values, the declaration and
// the line breaks, all of which the authorities refuse.
QString NormalizarAssinatura(QString xml)
{
    // KeyInfo and SignatureValue lie outside the element whose digest is signed, so their blanks
    // can be removed without invalidating it. A tag is recognised here only when it has no
    // attributes.
    for (const char *tag : {"KeyInfo", "SignatureValue"}) {
        const QString abre = QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
        const QString fecha = QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
        const int i = int(xml.indexOf(abre));
        const int f = i < 0 ? -1 : int(xml.indexOf(fecha, i));
        if (f < 0)
            continue;
        // Blanks go in pairs: a run of four disappears, a run of three leaves one, and a single
        // blank stays.
        QString valor = xml.mid(i, f - i);
        while (valor.contains(QLatin1String("  ")))
            valor.remove(QStringLiteral("  "));
        xml.replace(i, f - i, valor);
    }
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\"?>");
    const int d = int(xml.indexOf(declaracao));
    if (d >= 0)
        xml.remove(d, declaracao.size());
    xml.remove(QStringLiteral("\r\n"));
    return xml;
}

// The text of the infNFe's first Id attribute.
QString IdDaNota(const QString &nota)
{
    // The word boundary after infNFe keeps infNFeSupl from matching, and a namespace prefix is
    // accepted. Without an Id the result is empty, which AssinarNota tests for.
    static const QRegularExpression id(QStringLiteral("<(?:\\w+:)?infNFe\\b[^>]*\\sId=\"([^\"]*)\""));
    return id.match(nota).captured(1);
}

// Position of the text whatever its letter case, or -1 when absent. AssinarNota uses it so that
// "qrcode" also finds a qrCode tag and nothing is inserted twice.
int IndiceSemCaixa(const QString &texto, const QString &procurado, int de = 0)
{
    return int(texto.indexOf(procurado, de, Qt::CaseInsensitive));
}

// Sets `tag` in the infRespTec group: a present element gets the value, a
// missing one is added at the end of the group.
void DefinirNoRespTec(QString &nota, const QString &tag, const QString &valor)
{
    const int inicio = int(nota.indexOf(QLatin1String("<infRespTec>")));
    const int fim = int(nota.indexOf(QLatin1String("</infRespTec>"), inicio));
    if (inicio < 0 || fim < 0)
        return;
    // A tag found beyond the end of the group belongs to something else, so it counts as missing.
    // For a present idCSRT of "01" at position 0, the closing tag is at 10 and the opening one is
    // 8 long, so 2 characters are replaced.
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const int a = int(nota.indexOf(abre, inicio));
    if (a >= 0 && a < fim) {
        const int f = int(nota.indexOf(fecha, a));
        nota.replace(a + abre.size(), f - a - int(abre.size()), valor);
    } else {
        nota.insert(fim, abre + valor + fecha);
    }
}

} // namespace

TnfcAssinaturaNFCe::TnfcAssinaturaNFCe(TnfcParametrosAssinatura parametros) : p_(std::move(parametros)) {}

// Replaces each %s, from left to right, with the next value. The search runs over the template
// alone, so a "%s" inside a value is left as it is. Missing values become empty and surplus ones
// are ignored: two marks filled with just "1" give "1" and nothing.
QString TnfcAssinaturaNFCe::PreencherModelo(const QString &modelo, const QStringList &valores)
{
    QString r;
    int de = 0, n = 0;
    for (int i; (i = int(modelo.indexOf(QLatin1String("%s"), de))) >= 0; de = i + 2)
        r += modelo.mid(de, i - de) + valores.value(n++);
    return r + modelo.mid(de);
}

// Looks for the name as given, then in the state's subfolder, then in the templates folder itself,
// so a state can override a common template. The text is trimmed at both ends.
QString TnfcAssinaturaNFCe::LoadTemplate(const QString &nome) const
{
    QString caminho = nome;
    if (!QFileInfo(caminho).isFile()) {
        const QDir pasta(QString(p_.DiretorioTemplates).replace(QLatin1Char('\\'), QLatin1Char('/')));
        caminho = QDir::cleanPath(pasta.filePath(p_.UF + QLatin1Char('/') + nome));
        // The path moves to the common folder only if the file is there. When both places lack it,
        // the error therefore names the state's path.
        if (!QFileInfo(caminho).isFile() && QFileInfo(pasta.filePath(nome)).isFile())
            caminho = QDir::cleanPath(pasta.filePath(nome));
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EnfcTemplateNotFoundException::CreateFmt(QStringLiteral("Arquivo de template não encontrado: %s"), {caminho},
                                                       p_.DiretorioLogErro);
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Chooses the PKCS#12 file in a fixed order: the configured path, the hash, the holder's name,
// then the folder's sole certificate. It throws std::runtime_error, which Certificado turns into
// the component's own exception.
QString ArquivoDoCertificadoA1(const TnfcParametrosAssinatura &p)
{
    if (!p.CaminhoCertificado.isEmpty())
        return p.CaminhoCertificado;
    if (p.PastaCertificados.isEmpty())
        throw std::runtime_error("Nenhum certificado digital foi configurado.");
    const auto lista = gov::ListarCertificadosA1(p.PastaCertificados, p.SenhaCertificado);
    // A configured hash is binding: if no certificate has it, the search ends in an error and does
    // not fall back to the name. Blanks and colons are ignored, so "ab:cd 12" is compared as
    // "ABCD12".
    if (!p.HashCertificado.trimmed().isEmpty()) {
        static const QRegularExpression separadores(QStringLiteral("[\\s:]"));
        const QString hash = QString(p.HashCertificado).remove(separadores).toUpper();
        for (const gov::InfoCertificado &c : lista)
            if (c.hash.toUpper() == hash)
                return c.arquivo;
        throw std::runtime_error(QStringLiteral("Certificado digital de hash %1 não encontrado na pasta %2.")
                                     .arg(p.HashCertificado, p.PastaCertificados)
                                     .toStdString());
    }
    // The first certificate whose holder contains the configured text wins, whatever the letter
    // case, so a short name may match several.
    for (const gov::InfoCertificado &c : lista)
        if (!p.NomeCertificado.isEmpty() && c.titular.contains(p.NomeCertificado, Qt::CaseInsensitive))
            return c.arquivo;
    // With neither hash nor name, a choice is made only when it is unambiguous: no certificates,
    // or two of them, lead to the error below.
    if (p.NomeCertificado.isEmpty() && lista.size() == 1)
        return lista.first().arquivo;
    throw std::runtime_error(QStringLiteral("Certificado digital \"%1\" não encontrado na pasta %2.")
                                 .arg(p.NomeCertificado, p.PastaCertificados)
                                 .toStdString());
}

// Gives the certificate in use, loading it on the first call and again when a setting it depends
// on has changed. The reference points to the cached object, so it must not be kept across a later
// call that reloads it.
const gov::CertificadoDigital &TnfcAssinaturaNFCe::Certificado()
{
    const bool cartao = p_.TipoCertificado == ckSmartCard;
    // The cache key joins the settings that decide which certificate is loaded; a new setting of
    // that kind must be added here or a change to it would go unnoticed. The text holds the PIN or
    // the password in clear, so it must never reach a log.
    const QString origem = cartao ? QStringLiteral("cartao|") + p_.ModuloPKCS11 + QLatin1Char('|') + p_.NomeCertificado +
                                        QLatin1Char('|') + p_.PinCode
                                  : QStringLiteral("arquivo|") + p_.CaminhoCertificado + QLatin1Char('|') +
                                        p_.PastaCertificados + QLatin1Char('|') + p_.NomeCertificado +
                                        QLatin1Char('|') + p_.HashCertificado + QLatin1Char('|') +
                                        p_.SenhaCertificado;
    if (certificado_ && origem == certificadoCarregado_)
        return *certificado_;
    // The old certificate is dropped before loading and the key is stored only after success. A
    // failed load thus leaves nothing cached, and the next call tries again.
    certificado_.reset();
    try {
        if (cartao) {
            certificado_ = gov::CertificadoDigital::DoCartao(p_.ModuloPKCS11, p_.PinCode, p_.NomeCertificado);
        } else {
            certificado_ = gov::CertificadoDigital::DoArquivo(ArquivoDoCertificadoA1(p_), p_.SenhaCertificado);
        }
    } catch (const std::runtime_error &e) {
        throw EnfcCertStoreException(QString::fromUtf8(e.what()), p_.DiretorioLogErro);
    }
    certificadoCarregado_ = origem;
    return *certificado_;
}

QString TnfcAssinaturaNFCe::ServidoresDoAmbiente() const
{
    const QString arquivo = p_.Ambiente == akProducao ? p_.ArquivoServidoresProd : p_.ArquivoServidoresHom;
    if (!QFileInfo(arquivo).isFile())
        throw EnfcFileNotFoundException::CreateFmt(QStringLiteral("O arquivo de servidores informado não existe: %s"),
                                                   {arquivo}, p_.DiretorioLogErro);
    return arquivo;
}

// Builds the "name=value" rows for the DANFCE and keeps them in danfce_, where GetLinkQRCode looks
// them up by name. Both server lists must exist whatever the environment, because the rows carry
// both addresses.
QStringList TnfcAssinaturaNFCe::ParametrosDanfce()
{
    for (const QString &arquivo : {p_.ArquivoServidoresProd, p_.ArquivoServidoresHom})
        if (!QFileInfo(arquivo).isFile())
            throw EnfcFileNotFoundException::CreateFmt(QStringLiteral("O arquivo de servidores informado não existe: %s"),
                                                       {arquivo}, p_.DiretorioLogErro);
    const QString manual = VersaoManualToStr(p_.VersaoManual);
    // An address specific to the manual version, keyed by the state, "_" and the version text,
    // takes precedence; the entry under the state alone is used when that one is empty.
    auto endereco = [&](const QString &arquivo) {
        const QString v = LerIni(arquivo, QStringLiteral("URLQRCODE"), p_.UF + QLatin1Char('_') + manual);
        return v.isEmpty() ? LerIni(arquivo, QStringLiteral("URLQRCODE"), p_.UF) : v;
    };
    const TDanfceSettings &d = p_.DanfceSettings;
    danfce_ = QStringList{
        QStringLiteral("QtdeCopias=") + QString::number(d.QtdeCopias),
        QStringLiteral("Versao=") + manual,
        QStringLiteral("LogotipoEmitente=") + d.LogotipoEmitente,
        QStringLiteral("FraseContingencia=") + d.FraseContingencia,
        QStringLiteral("FraseHomologacao=") + d.FraseHomologacao,
        QStringLiteral("VersaoManual=") + manual,
        QStringLiteral("LineDelimiter=") + d.LineDelimiter,
        QStringLiteral("InfCplMaxCol=") + QString::number(d.InfCplMaxCol()),
        QStringLiteral("InfCplMaxRow=") + QString::number(d.InfCplMaxRow),
        QStringLiteral("ModeloDanfce=") + d.ModeloDanfce,
        QStringLiteral("ModeloDanfceMensagemEletronica=") + d.ModeloDanfceMensagemEletronica,
        QStringLiteral("URLSefazProd=") + endereco(p_.ArquivoServidoresProd),
        QStringLiteral("URLSefazHom=") + endereco(p_.ArquivoServidoresHom),
        QStringLiteral("ExibirDetalhamento=") + (d.ExibirDetalhamento ? QStringLiteral("-1") : QStringLiteral("0")),
        QStringLiteral("TokenNFCe=") + d.TokenNFCe,
        QStringLiteral("IdTokenNFCe=") + d.IdTokenNFCe,
        QStringLiteral("ParamsAvancados=") + d.ParamsAvancados,
    };
    return danfce_;
}

// Builds the QR Code link from a note that is already signed, since the digest is read from its
// Signature. The empty-note check stands outside the try so that its message is not wrapped a
// second time.
QString TnfcAssinaturaNFCe::GetLinkQRCode(const QString &nota)
{
    if (nota.isEmpty())
        throw EnfcNFCeGetLinkQRCodeException(QStringLiteral("Arquivo xml informado vazio"), p_.DiretorioLogErro);
    try {
        // Refreshes danfce_ on each call, so the addresses and token used below follow the current
        // settings.
        ParametrosDanfce();
        auto parametro = [this](const char *nome) {
            // The "=" belongs to the prefix and the match starts at the beginning of the row, so
            // neither VersaoManual is taken for Versao nor IdTokenNFCe for TokenNFCe. An unknown
            // name gives an empty text.
            const QString prefixo = QLatin1String(nome) + QLatin1Char('=');
            for (const QString &linha : danfce_)
                if (linha.startsWith(prefixo))
                    return linha.mid(prefixo.size());
            return QString();
        };
        // The values are read back by position, v[0] to v[10]; adding or moving a path means
        // renumbering the uses below.
        const QStringList v = gov::ValoresPorCaminho(
            nota, {"infNFe/@Id", "dest/CNPJ", "dest/CPF", "dest/idEstrangeiro", "emit/CNPJ", "ide/dhEmi", "ide/tpAmb",
                   "total/ICMSTot/vNF", "total/ICMSTot/vICMS", "tpEmis", "Signature/SignedInfo/Reference/DigestValue"});
        // Drops the "NFe" that precedes the 44-digit access key in the Id.
        const QString chave = v[0].mid(3);
        QString destinatario = v[1];
        if (destinatario.isEmpty())
            destinatario = v[2];
        if (destinatario.isEmpty())
            destinatario = v[3];
        const QString &cnpj = v[4], &dhEmi = v[5], &tpAmb = v[6], &vNF = v[7], &vICMS = v[8], &tpEmis = v[9],
                      &digest = v[10];

        // The advanced parameters are split at ";", so "ModeloQrCode=100;X=1" gives "100"; if the
        // name is repeated, the last one counts. The ini file is consulted only when this gives
        // nothing.
        QString modelo;
        for (const QString &linha : p_.DanfceSettings.ParamsAvancados.split(QLatin1Char(';')))
            if (linha.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("ModeloQrCode"))
                modelo = linha.section(QLatin1Char('='), 1).trimmed();
        if (modelo.isEmpty())
            modelo = LerIni(p_.ArquivoQrCodeIni, QStringLiteral("modeloqrcode"), QStringLiteral("modelo"));

        // Version 2 is the default for vm60, including when no model is configured; "100" forces
        // the older form. The two take different input: version 2 gets the emission date as it is
        // and the emission type, while version 100 gets the date through TextoParaHex and no
        // emission type.
        if (p_.VersaoManual == vm60 && modelo != QLatin1String("100"))
            return GerarParametrosQRCodeV2(chave, QStringLiteral("2"), destinatario, cnpj, dhEmi, vNF, vICMS,
                                           TextoParaHex(digest), tpAmb, parametro("URLSefazHom"),
                                           parametro("IdTokenNFCe"), parametro("TokenNFCe"),
                                           parametro("URLSefazProd"), tpEmis, p_.SufixoCSCHomologacao);
        return GerarParametrosQRCode(chave, QStringLiteral("100"), destinatario, cnpj, TextoParaHex(dhEmi), vNF, vICMS,
                                     TextoParaHex(digest), tpAmb, parametro("URLSefazHom"), parametro("IdTokenNFCe"),
                                     parametro("TokenNFCe"), parametro("URLSefazProd"), p_.SufixoCSCHomologacao);
    } catch (const EnfcException &e) {
        throw EnfcNFCeGetLinkQRCodeException(
            QStringLiteral("Ocorreu um erro na geração do link do QRCode com a seguinte mensagem: ") + e.Message(),
            p_.DiretorioLogErro);
    } catch (const std::exception &e) {
        throw EnfcNFCeGetLinkQRCodeException(
            QStringLiteral("Ocorreu um erro na geração do link do QRCode com a seguinte mensagem: ") +
                QString::fromUtf8(e.what()),
            p_.DiretorioLogErro);
    }
}

// Signs each note of a batch and returns them joined with no separator. Characters are replaced
// over the whole batch first, because a change inside a note after signing would break its
// signature.
QString TnfcAssinaturaNFCe::AssinarNota(const QString &loteOriginal)
{
    const QString lote = RemoverCaracteres(loteOriginal, p_.CaracteresRemoverAcentos);
    // Loaded once for the batch and outside the try below, so a certificate failure keeps its own
    // exception type and is reported before the notes are counted.
    const gov::CertificadoDigital &certificado = Certificado();
    // The blank after the name keeps infNFeSupl from being counted. A batch of exactly 50 notes is
    // accepted.
    const int notas = int(lote.count(QLatin1String("<infNFe ")));
    if (notas > 50)
        throw EnfcNFCeMaxSizeException(QStringLiteral("O Lote não pode possuir mais de 50 notas."), p_.DiretorioLogErro);
    if (notas == 0)
        throw EnfcNFCeException(QStringLiteral("Não foi possível encontrar notas fiscais no arquivo"), p_.DiretorioLogErro);

    QString suplemento;
    // The loop below cuts out just the infNFe elements, so the supplement has to be picked up
    // beforehand. The 12 is the length of its opening tag.
    if (const int i = int(lote.indexOf(QLatin1String("<infNFeSupl>"))); i >= 0) {
        const int comeco = i + 12;
        const int f = int(lote.indexOf(QLatin1String("</infNFeSupl>"), comeco));
        if (f >= 0)
            suplemento = lote.mid(comeco, f - comeco);
    }
    // Relies on the manual versions being declared in ascending order.
    const bool comSuplemento = p_.VersaoManual >= vm50b;
    const QString modeloNota = LoadTemplate(QStringLiteral("assinar_nota.xml"));

    QString resultado;
    for (int de = 0, inicio; (inicio = int(lote.indexOf(QLatin1String("<infNFe "), de))) >= 0;) {
        int fim = int(lote.indexOf(QLatin1String("</infNFe>"), inicio));
        fim = fim < 0 ? int(lote.size()) : fim + 9;
        de = fim;
        QString nota = lote.mid(inicio, fim - inicio);
        if (nota.trimmed().isEmpty())
            continue;
        // The º sign becomes "o" here even when the configured character set lacks it. The
        // template's second mark, if it has one, is filled with nothing.
        nota = PreencherModelo(modeloNota, {Normalizar(nota).replace(QChar(0xBA), QLatin1Char('o')), QString()});
        // Stands outside the try so that a broken business rule reaches the caller as such and not
        // as a signature error.
        ConfereJustificativaContingencia(nota);
        try {
            const QString id = IdDaNota(nota);
            if (!id.isEmpty()) {
                // Skips "NFe" and takes the 44 digits of the key, which is hashed with the CSRT
                // below.
                const QString chave = id.mid(3, 44);
                if (!p_.IdCSRT.isEmpty() && !p_.CSRT.isEmpty() && nota.contains(QLatin1String("<infRespTec>"))) {
                    // idCSRT is set before hashCSRT because missing tags are appended at the end
                    // of the group, so this order of calls fixes their order in the XML.
                    DefinirNoRespTec(nota, QStringLiteral("idCSRT"), p_.IdCSRT);
                    DefinirNoRespTec(nota, QStringLiteral("hashCSRT"), CalcularHashCSRT(chave, p_.CSRT));
                }
                nota = gov::AssinarXml(nota, QStringLiteral("infNFe"), certificado);

                // The supplement goes right after the closing infNFe tag (9 characters), outside
                // the signed element, so inserting it leaves the signature valid. When there is
                // none, an empty pair serves as an anchor for the insertions below.
                const int aposNota = IndiceSemCaixa(nota, QStringLiteral("</infNFe>")) + 9;
                nota.insert(aposNota, comSuplemento && !suplemento.isEmpty()
                                          ? QStringLiteral("<infNFeSupl>") + suplemento + QStringLiteral("</infNFeSupl>")
                                          : QStringLiteral("<infNFeSupl></infNFeSupl>"));
                if (comSuplemento && IndiceSemCaixa(nota, QStringLiteral("<qrcode>")) < 0) {
                    QString link = GetLinkQRCode(nota);
                    const QString modelo = LoadTemplate(QStringLiteral("qrcode.xml"));
                    // In a CDATA section the link goes in raw; elsewhere a bare "&" would make the
                    // XML malformed, so "a=1&b=2" becomes "a=1&amp;b=2".
                    if (!modelo.contains(QLatin1String("<![CDATA[%s]]>")))
                        link.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
                    // The QR Code goes to the start of the supplement and urlChave, further down,
                    // to its end, which keeps the QR Code first.
                    nota.insert(IndiceSemCaixa(nota, QStringLiteral("<infNFeSupl>")) + 12, PreencherModelo(modelo, {link}));
                }
                if (p_.VersaoManual == vm60 && IndiceSemCaixa(nota, QStringLiteral("urlchave")) < 0) {
                    const QString servidores = ServidoresDoAmbiente();
                    QString endereco = LerIni(servidores, QStringLiteral("URLCONSULTACHAVE"), p_.UF);
                    // An empty urlChave makes the note invalid: said here, not by the authority.
                    if (endereco.isEmpty())
                        throw EnfcNFCeAddressException::CreateFmt(
                            QStringLiteral("Endereço de consulta pela chave (URLCONSULTACHAVE) não definido para %s no "
                                           "arquivo: %s"),
                            {p_.UF, servidores}, p_.DiretorioLogErro);
                    endereco.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
                    nota.insert(IndiceSemCaixa(nota, QStringLiteral("</infNFeSupl>")),
                                QStringLiteral("<urlChave>") + endereco + QStringLiteral("</urlChave>"));
                }
                // Removes the anchor if nothing was put into it, as happens for manual versions
                // before vm50b.
                nota.remove(QStringLiteral("<infNFeSupl></infNFeSupl>"), Qt::CaseInsensitive);
            }
        } catch (const EnfcException &e) {
            throw EnfcNFCeSignatureException(e.Message(), p_.DiretorioLogErro);
        } catch (const std::exception &e) {
            throw EnfcNFCeSignatureException(QString::fromUtf8(e.what()), p_.DiretorioLogErro);
        }
        resultado += NormalizarAssinatura(nota);
    }
    return resultado;
}

// Common path for events and voiding requests. Every change to the text comes before the
// signature, and the certificate is obtained outside the try so that its failure is not reported
// as a signature error.
QString TnfcAssinaturaNFCe::AssinarElemento(const QString &texto, const QString &elemento, const QString &modelo,
                                            bool removerAcentos)
{
    QString doc = PreencherModelo(LoadTemplate(modelo), {texto, QString()});
    if (removerAcentos)
        doc = RemoverCaracteres(doc, p_.CaracteresRemoverAcentos);
    doc = Normalizar(doc).replace(QChar(0xBA), QLatin1Char('o'));
    const gov::CertificadoDigital &certificado = Certificado();
    try {
        return NormalizarAssinatura(gov::AssinarXml(doc, elemento, certificado));
    } catch (const std::exception &e) {
        throw EnfcSignatureException(QString::fromUtf8(e.what()), p_.DiretorioLogErro);
    }
}

// Signs each infEvento separately, with its own template and signature, and joins the results. An
// empty result is never returned for lack of events: that case throws.
QString TnfcAssinaturaNFCe::AssinarEventos(const QString &loteEventos)
{
    QString resultado;
    int encontrados = 0;
    for (int de = 0, inicio; (inicio = int(loteEventos.indexOf(QLatin1String("<infEvento"), de))) >= 0;) {
        const int f = int(loteEventos.indexOf(QLatin1String("</infEvento>"), inicio));
        if (f < 0)
            break;
        // Moves past the closing tag, 12 characters long, so the slice includes it and the next
        // search starts after it.
        de = f + 12;
        ++encontrados;
        resultado += AssinarElemento(loteEventos.mid(inicio, de - inicio), QStringLiteral("infEvento"),
                                     QStringLiteral("assinarEvento.xml"), false);
    }
    if (encontrados == 0)
        throw EnfcSignatureException(QStringLiteral("Nenhum evento encontrado para assinar."), p_.DiretorioLogErro);
    return resultado;
}

// Signs the first infInut found; whatever surrounds it in the request is discarded and replaced by
// the template. Unlike events, the text also has the configured accented characters replaced
// before signing.
QString TnfcAssinaturaNFCe::AssinarInutilizacao(const QString &pedido)
{
    const int inicio = int(pedido.indexOf(QLatin1String("<infInut")));
    const int f = inicio < 0 ? -1 : int(pedido.indexOf(QLatin1String("</infInut>"), inicio));
    if (f < 0)
        throw EnfcSignatureException(QStringLiteral("Nenhum pedido de inutilização encontrado para assinar."),
                                     p_.DiretorioLogErro);
    // The 10 is the length of the closing infInut tag, which must be part of the slice.
    return AssinarElemento(pedido.mid(inicio, f + 10 - inicio), QStringLiteral("infInut"),
                           QStringLiteral("assinar_inutilizacao.xml"), true);
}

} // namespace nfc

/*
 * Builds the text delivered to a note's recipient by pairing what was sent with what the authority
 * answered, both read back from logs. A key or receipt number leads to a marker file, which names
 * the send log; the note comes from that log and its protocol from the reply log, and a template
 * joins the two. The static log readers hold no state, while the note builder passes the key, the
 * send log and the destination between its steps through members, so these must be set before the
 * text is built. The cancellation builder works on two XML texts given beforehand and returns its
 * result without writing a file.
 */
#include "nfce/component/nfcNFCeXmlDestinatario.h"

#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeAssinatura.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace nfc {

namespace {

// Needed by the queries that use the "nfe:" prefix; those written with local-name() match in any
// namespace and go without it.
const QStringList kNs = {QStringLiteral("nfe=http://www.portalfiscal.inf.br/nfe")};
// Protocol statuses that yield a recipient file. For any other status Montar returns an empty text
// and Gravar then neither writes nor removes the marker.
const QStringList kCStatsDestinatario = {QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("301"),
                                         QStringLiteral("302"), QStringLiteral("150")};

// A file that can't be opened reads as empty, so callers test for the file first or handle an
// empty text.
QString LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Only the first character is examined: it catches an Id such as "NFe" + key passed in place of
// the bare key. Length and digits are not checked here.
void ConfereChave(const QString &chave)
{
    if (chave.startsWith(QLatin1Char('N')))
        throw std::runtime_error("A Chave deve ser composta apenas por Números");
}

QString LimparXml(QString texto)
{
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    return texto.trimmed();
}

} // namespace

// The character "<" tells content from a file name. An absolute path must exist or it throws; a
// relative name is reduced to its last part, so "a/b.xml" is sought as "b.xml" in `pasta`. A bare
// name without such a file comes back as if it were the log's text, with no exception here.
QString TnfcNFCeXMLLogs::CarregarLog(const QString &nome, const QString &pasta, const QString &pastaLogErro)
{
    const QString n = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!n.contains(QLatin1Char('<')) && QDir::isAbsolutePath(n)) {
        if (!QFileInfo(n).isFile())
            throw EnfcNFCeLogNotFoundException::CreateFmt(QStringLiteral("Arquivo de Log %s não existe."), {nome},
                                                          pastaLogErro);
        return LimparXml(LerArquivo(n));
    }
    if (!n.contains(QLatin1Char('<')) && !n.isEmpty()) {
        const QString caminho = QDir(pasta).filePath(QFileInfo(n).fileName());
        if (QFileInfo(caminho).isFile())
            return LimparXml(LerArquivo(caminho));
    }
    return LimparXml(nome);
}

// Three outcomes are kept apart: an empty log and a log without any NFe element throw, while a log
// that has notes but not this one returns an empty string, which Montar turns into its own
// exception.
QString TnfcNFCeXMLLogs::ObterNFeDoLog(const QString &chave, const QString &nome, const QString &pasta,
                                       const QString &pastaLogErro)
{
    ConfereChave(chave);
    const QString log = CarregarLog(nome, pasta, pastaLogErro);
    if (log.isEmpty())
        throw EnfcNFCeCheckParamsException(QStringLiteral("Arquivo de Log Vazio"), pastaLogErro);
    const QStringList notas = gov::XPathLista(log, QStringLiteral("//*[local-name()=\"NFe\"]"));
    if (notas.isEmpty())
        throw EnfcNFCeCheckParamsException(QStringLiteral("Arquivo Log não contém Chave de NFCe ou é inválido."),
                                           pastaLogErro);
    // The key is sought anywhere in the note's text, and the first note holding it wins.
    for (const QString &nota : notas)
        if (nota.contains(chave, Qt::CaseInsensitive))
            return nota;
    return {};
}

QString TnfcNFCeXMLLogs::ObterInfProt(const QString &chave, const QString &nome, const QString &pasta,
                                      const QString &pastaLogErro)
{
    ConfereChave(chave);
    const QString log = CarregarLog(nome, pasta, pastaLogErro);
    // The protocol of this note: a reply log may hold those of other notes.
    for (const QString &prot : gov::XPathLista(log, QStringLiteral("//nfe:infProt"), kNs))
        if (ExtrairTag(QStringLiteral("chNFe"), prot) == chave)
            return prot;
    return {};
}

// Keys are appended, so what the caller already had in `lista` stays; GerarPorRecibo relies on
// this to gather several statuses in one list. The arguments are checked before the log is read.
void TnfcNFCeXMLLogs::ListarChavesPorCStat(const QString &nome, int cStat, const QString &pasta, QStringList *lista,
                                           const QString &pastaLogErro)
{
    if (cStat <= 0)
        throw EnfcNFCeCheckParamsException(QStringLiteral("O cStat deve ser informado."), pastaLogErro);
    if (!lista)
        throw EnfcNFCeCheckParamsException(QStringLiteral("Lista não foi instanciada."), pastaLogErro);
    const QString log = CarregarLog(nome, pasta, pastaLogErro);
    // A protocol with no numeric cStat converts to 0, which can't match because `cStat` is above
    // zero by now.
    for (const QString &prot : gov::XPathLista(log, QStringLiteral("//nfe:protNFe"), kNs))
        if (ExtrairTag(QStringLiteral("cStat"), prot).toInt() == cStat)
            *lista += ExtrairTag(QStringLiteral("chNFe"), prot);
}

// Appends the key held in the Id of each infNFe, in document order, without clearing the list or
// dropping duplicates.
void TnfcNFCeXMLLogs::ListarChaves(const QString &nome, QStringList *lista, const QString &pasta,
                                   const QString &pastaLogErro)
{
    if (!lista)
        throw EnfcNFCeCheckParamsException(QStringLiteral("Lista não foi instanciada."), pastaLogErro);
    const QString log = CarregarLog(nome, pasta, pastaLogErro);
    for (const QString &inf : gov::XPathLista(log, QStringLiteral("//nfe:infNFe"), kNs))
        *lista += ChaveDoId(inf);
}

// ---- recipient file of a note ----

void TnfcNFCeXmlDestinatario::Gerar(const QString &numero)
{
    // The length alone chooses the path: 44 characters are a key, 15 a receipt, and anything else
    // throws.
    if (numero.size() == 44)
        GerarPorChave(numero);
    else if (numero.size() == 15)
        GerarPorRecibo(numero);
    else
        throw EnfcNFCeXmlDestinatarioException::CreateFmt(
            QStringLiteral("O Número informado: %s não se refere nem a um Recibo e nem a uma Chave de NFce"), {numero},
            PastaLogErro);
}

namespace {

// The send-lot log the marker named `nome` points at; empty without marker.
QString LogDoMarcador(const QString &pasta, const QString &nome, const QString &pastaLog)
{
    // The marker is a file named exactly as the key or receipt, without extension. If it has
    // several "env-lot=" lines the last one wins; mid(8) skips the 8 characters of that prefix,
    // leaving the log's file name.
    const QString marcador = pasta + nome;
    if (!QFileInfo(marcador).isFile())
        return {};
    QString valor;
    for (const QString &linha : LerArquivo(marcador).split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (l.startsWith(QLatin1String("env-lot="), Qt::CaseInsensitive))
            valor = l.mid(8);
    }
    return valor.isEmpty() ? QString() : pastaLog + valor;
}

QString ArquivoPorCStat(const QString &pasta, const QString &chave, const QString &cStat)
{
    // Everything other than 100 and 150 gets the "-den.xml" name, an empty status included.
    const bool autorizada = cStat == QLatin1String("100") || cStat == QLatin1String("150");
    return pasta + chave + (autorizada ? QStringLiteral("-nfce.xml") : QStringLiteral("-den.xml"));
}

} // namespace

void TnfcNFCeXmlDestinatario::GerarPorChave(const QString &chave)
{
    // Without a marker there is nothing pending for this key, and the method ends silently rather
    // than throwing.
    FArquivoLogEnvio = LogDoMarcador(DiretorioXml, chave, DiretorioLog);
    if (FArquivoLogEnvio.isEmpty())
        return;
    Chave = chave;
    const QString prot = TnfcNFCeXMLLogs::ObterInfProt(chave, ArquivoLogRetorno, DiretorioLog, PastaLogErro);
    // A missing protocol gives an empty status and a "-den.xml" name here, but Montar throws for
    // it before anything is written.
    ArquivoDestino = ArquivoPorCStat(DiretorioXml, chave, ExtrairTag(QStringLiteral("cStat"), prot));
    Gravar(Montar());
}

void TnfcNFCeXmlDestinatario::GerarPorRecibo(const QString &recibo)
{
    FArquivoLogEnvio = LogDoMarcador(DiretorioXml, recibo, DiretorioLog);
    if (FArquivoLogEnvio.isEmpty())
        return;
    // The first status of each group picks the file suffix for the whole group: 100 gives
    // "-nfce.xml" and 110 gives "-den.xml". The keys come from the reply log, and each must also
    // be in the send log or Montar throws.
    const QList<QList<int>> grupos = {{100, 150}, {110, 301, 302}};
    for (const QList<int> &grupo : grupos) {
        QStringList chaves;
        for (int cStat : grupo)
            TnfcNFCeXMLLogs::ListarChavesPorCStat(ArquivoLogRetorno, cStat, DiretorioLog, &chaves, PastaLogErro);
        for (const QString &chave : chaves) {
            Chave = chave;
            ArquivoDestino = ArquivoPorCStat(DiretorioXml, chave, QString::number(grupo.first()));
            Gravar(Montar());
        }
        // The receipt's marker goes only after the group's keys have been handled; an exception in
        // the loop leaves it in place.
        if (!chaves.isEmpty())
            QFile::remove(DiretorioXml + recibo);
    }
}

// Returns the text to be written, and may also change ArquivoDestino, so Gravar must run after it.
// An empty result means the status calls for no file.
QString TnfcNFCeXmlDestinatario::Montar()
{
    const QString nota = TnfcNFCeXMLLogs::ObterNFeDoLog(Chave, FArquivoLogEnvio, DiretorioLog, PastaLogErro);
    if (nota.isEmpty())
        throw EnfcNFCeXmlDestinatarioException::CreateFmt(QStringLiteral("NFCe Id: %s não encontrada no Log : %s "),
                                                          {Chave, FArquivoLogEnvio}, PastaLogErro);
    const QString prot = TnfcNFCeXMLLogs::ObterInfProt(Chave, ArquivoLogRetorno, DiretorioLog, PastaLogErro);
    if (prot.isEmpty())
        throw EnfcNFCeXmlDestinatarioException::CreateFmt(QStringLiteral("NFce Id: %s não encontrada no Log : %s "),
                                                          {Chave, ArquivoLogRetorno}, PastaLogErro);
    const QString cStat = ExtrairTag(QStringLiteral("cStat"), prot);
    if (!kCStatsDestinatario.contains(cStat))
        return {};
    QStringList valores;
    // The order of these tags must stay that of the "%s" marks in the model below, since the
    // values carry no names.
    for (const char *tag : {"tpAmb", "verAplic", "chNFe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
        valores += ExtrairTag(QLatin1String(tag), prot);
    const QString protocolo = TnfcAssinaturaNFCe::PreencherModelo(
        QStringLiteral("<infProt><tpAmb>%s</tpAmb><verAplic>%s</verAplic><chNFe>%s</chNFe><dhRecbto>%s</dhRecbto>"
                       "<nProt>%s</nProt><digVal>%s</digVal><cStat>%s</cStat><xMotivo>%s</xMotivo></infProt>"),
        valores);
    if (ArquivoDestino.isEmpty())
        ArquivoDestino = ArquivoPorCStat(DiretorioXml, Chave, cStat);
    const QString notaLimpa = RemoverNamespaceNFe(nota.trimmed());
    const QString digest = ExtrairTag(QStringLiteral("DigestValue"), notaLimpa);
    const QString digVal = ExtrairTag(QStringLiteral("digVal"), prot);
    // A digest mismatch does not throw. The destination changes to "Erro-" + key and the message
    // becomes the file's content, so Gravar writes it and notifies the handler as for a good file.
    if (ConfereDigestValue(notaLimpa, prot))
        return TnfcAssinaturaNFCe::PreencherModelo(Template, {notaLimpa, protocolo});
    ArquivoDestino = DiretorioXml + QStringLiteral("Erro-") + Chave;
    return FormatarMensagem(QStringLiteral("O digVal encontrado no Xml de Envio %s difere do digVal de processamento %s "),
                            {digest, digVal});
}

// With an empty text or Salvar off it returns early, keeping the marker. A failed write throws,
// also before the marker is removed, so the note remains pending.
void TnfcNFCeXmlDestinatario::Gravar(const QString &resultado)
{
    const QString r = resultado.trimmed();
    if (r.isEmpty() || !Salvar)
        return;
    if (!ArquivoDestino.isEmpty()) {
        QFile f(ArquivoDestino);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(r.toUtf8()) < 0)
            throw EnfcNFCeXmlDestinatarioException(
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(ArquivoDestino, f.errorString()),
                PastaLogErro);
        // Closed before the handler is called, so that it finds the complete file on disk.
        f.close();
        if (OnXmlDestinatario)
            OnXmlDestinatario(ArquivoDestino);
    }
    if (QFileInfo(DiretorioXml + Chave).isFile())
        QFile::remove(DiretorioXml + Chave);
}

// ---- recipient file of a cancellation event ----

void TnfcNFCeEventoXmlCancelamentoDestinatario::SetXmlPedido(const QString &xml)
{
    // Lower-cased only for the event type test, so the tag's letter case doesn't matter;
    // "infEvento" must appear exactly as written. The stored text keeps its own case.
    const QString minusculo = xml.toLower();
    if (!xml.contains(QLatin1String("infEvento")) ||
        !(minusculo.contains(QLatin1String("<tpevento>110111</tpevento>")) ||
          minusculo.contains(QLatin1String("<tpevento>110112</tpevento>"))))
        throw EnfcNFCeXmlDestinatarioException(QStringLiteral("O conteúdo do Log de pedido de Cancelamento é inválido."),
                                               PastaLogErro);
    FXmlPedido = xml;
}

void TnfcNFCeEventoXmlCancelamentoDestinatario::SetXmlRetorno(const QString &xml)
{
    if (!xml.contains(QLatin1String("retEvento")))
        throw EnfcNFCeXmlDestinatarioException(QStringLiteral("O conteúdo do Log de Retorno de Cancelamento é inválido."),
                                               PastaLogErro);
    FXmlRetorno = xml;
}

// Request and reply must be set first. The checks run from the event's Id through the key shared
// by both logs to the registration status, and only then is the template filled.
QString TnfcNFCeEventoXmlCancelamentoDestinatario::Gerar()
{
    auto falha = [this](const char *texto) {
        return EnfcNFCeCheckParamsException(QString::fromUtf8(texto), PastaLogErro);
    };
    if (Id.startsWith(QLatin1Char('N')))
        throw falha("A Chave deve ser composta apenas por Números");
    QString infEvento;
    gov::XPath(FXmlPedido, QStringLiteral("//nfe:infEvento"), 0, kNs, infEvento);
    // Id may come with or without "ID": "110111" + key + sequence becomes "ID110111…", the form
    // sought inside the request's infEvento.
    const QString id = Id.contains(QLatin1String("ID")) ? Id : QStringLiteral("ID") + Id;
    if (infEvento.isEmpty() || !infEvento.contains(id, Qt::CaseInsensitive))
        throw falha("ID informado não confere com a chave do log de pedido de cancelamento.");
    if (ExtrairTag(QStringLiteral("chNFe"), FXmlPedido) != ExtrairTag(QStringLiteral("chNFe"), FXmlRetorno))
        throw falha("A chave do log de pedido de cancelamento não confere com a chave do log de retorno de cancelamento.");
    QString cStat;
    // The reply to a lot carries a cStat of its own, so the query takes only one below retEvento,
    // the result of the event itself.
    gov::XPath(FXmlRetorno, QStringLiteral("//*[local-name()=\"retEvento\"]//*[local-name()=\"cStat\"]"), -1, {}, cStat);
    if (cStat != QLatin1String("135") && cStat != QLatin1String("136") && cStat != QLatin1String("155"))
        throw falha("Não se trata de cancelamento de NF-e homologado.");
    // An XML declaration may stand only at the start of a document, and both texts are about to be
    // placed inside the template. Going through the setters repeats their content checks.
    SetXmlPedido(RemoverDeclaracaoXml(FXmlPedido));
    SetXmlRetorno(RemoverDeclaracaoXml(FXmlRetorno));
    if (Template.isEmpty())
        throw EnfcNFCeXmlDestinatarioException(QStringLiteral("O arquivo de template não foi configurado."), PastaLogErro);
    QString evento, retorno;
    if (!gov::XPath(FXmlPedido, QStringLiteral("//*[local-name()=\"evento\"]"), 0, {}, evento))
        throw EnfcNFCeXmlDestinatarioException(QStringLiteral("Não foi encontrado evento de NF-e no envio do cancelamento."),
                                               PastaLogErro);
    if (!gov::XPath(FXmlRetorno, QStringLiteral("//*[local-name()=\"retEvento\"]"), 0, {}, retorno))
        throw EnfcNFCeXmlDestinatarioException(
            QStringLiteral("Não foi encontrado retorno do evento de NF-e no retorno do cancelamento."), PastaLogErro);
    return TnfcAssinaturaNFCe::PreencherModelo(Template, {evento, retorno});
}

} // namespace nfc

/*
 * Sends, consults, cancels and voids NFC-e notes for the company described by the object's
 * properties. An operation checks the parameters, fills a request from a template, can validate it
 * against a schema, logs it, sends it, and logs and returns the reply as XML. The exchange goes
 * either directly to the authority, through ServicoDe, PreencherEnvelope and ChamarServico, or,
 * with Integrador.Ativar, through files swapped in two folders by TrocarComIntegrador. Certain
 * reply codes also lead to a recipient's XML file. The same object prepares the DANFCE for
 * printing and answers certificate queries.
 */
#include "nfce/component/nfcNFCe.h"

#include "frame/config/Ini.h"
#include "frame/config/Log.h"
#include "frame/config/Segredos.h"
#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/gov/nfcGovSoap.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"
#include "nfce/component/nfcNFCeXmlDestinatario.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <stdexcept>

namespace nfc {

namespace {

const QStringList kNs = {QStringLiteral("nfe=http://www.portalfiscal.inf.br/nfe")};
// Reply codes after which EnviarNFSincrono and ConsultarNF ask for the recipient's XML; they are
// compared as text with the cStat of the reply.
const QStringList kCStatsDestinatario = {QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("301"),
                                         QStringLiteral("302"), QStringLiteral("150")};

// Names of the secrets the component keeps in the frame's store.
const char *const kSegredoProxy = "NFCeSenhaProxy";
const char *const kSegredoCertificado = "NFCeSenhaCertificado";
const char *const kSegredoPin = "NFCePinCertificado";
const char *const kSegredoSmtp = "NFCeSenhaSmtp";

// Gives a folder path with forward slashes and a closing slash, so a file name can be appended
// directly. An empty path stays empty, because a lone slash would mean the root folder.
QString Barra(QString caminho)
{
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!caminho.isEmpty() && !caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
    return caminho;
}

// A folder property as used: relative to the program's folder, ending in "/".
QString PastaAbsoluta(const QString &valor, const char *padrao)
{
    QString v = QString(valor).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (v.isEmpty())
        v = QString::fromLatin1(padrao);
    // A relative value is joined to DiretorioAplicacao, so the result does not depend on the
    // process's current directory. For example Log\a\..\b becomes Log/a/../b, is put under the
    // program's folder, cleanPath reduces its end to Log/b, and Barra adds the slash that
    // cleanPath leaves out.
    if (QDir::isRelativePath(v))
        v = DiretorioAplicacao() + v;
    return Barra(QDir::cleanPath(v));
}

// Unlike a folder, an unset file stays empty instead of taking a default or resolving to the
// program's folder; callers test isEmpty to tell that no file was configured.
QString ArquivoAbsoluto(const QString &valor)
{
    if (valor.isEmpty())
        return {};
    QString v = QString(valor).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(v))
        v = DiretorioAplicacao() + v;
    return QDir::cleanPath(v);
}

// Keeps the templates and schemas of the manual versions in separate subfolders. The switch has no
// default, which lets a compiler warn when a new enumerator is left out; a value without a case
// gives an empty string.
QString PastaDaVersao(TVersaoManual v)
{
    switch (v) {
    case vm50: return QStringLiteral("vm50/");
    case vm50a: return QStringLiteral("vm50a/");
    case vm50b: return QStringLiteral("vm50b/");
    case vm60: return QStringLiteral("vm60/");
    }
    return {};
}

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
// leaves an earlier file untouched and a reader does not find half a file. False covers a failure
// to open, to write or to commit.
bool GravarTexto(const QString &caminho, const QString &texto)
{
    QSaveFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) >= 0 && f.commit();
}

// Removes line breaks everywhere, not just at the ends, so a template laid out on several lines
// becomes one line. Other inner white space is kept.
QString SemQuebras(QString texto)
{
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    return texto.trimmed();
}

// The first "<tag>" value inside the first "<pai" element (any namespace
// prefix or attributes on the parent).
QString ValorDentroDe(const QString &pai, const QString &tag, const QString &texto)
{
    // Cutting the text at the parent skips values of the same name that come earlier. In a reply
    // with one cStat for the batch and another inside infProt, asking for the latter gives the
    // note's own code.
    const auto inicio = texto.indexOf(QLatin1Char('<') + pai);
    if (inicio < 0)
        return {};
    return ExtrairTag(tag, texto.mid(inicio));
}

// 14 digits of a date-time: the first 19 characters without separators.
QString DigitosData(const QString &dataHora)
{
    // Cutting at 19 drops fractions and the zone: yyyy-MM-ddThh:mm:ss-03:00 loses its last six
    // characters and then becomes yyyyMMddhhmmss. The value is not checked, so a shorter text
    // gives fewer digits.
    QString d = dataHora.left(19);
    for (const char *c : {"-", ":", "T", " "})
        d.remove(QLatin1String(c));
    return d;
}

bool SemAcentos(const QString &texto) { return gov::RemoverAcentos(texto) == texto; }

} // namespace

TnfcNFCe::TnfcNFCe() = default;

// ---- properties ----

void TnfcNFCe::SetVersaoManual(int v)
{
    // The range test relies on the enumerators running in order from vm50 to vm60; InutilizarNF
    // also compares versions by that order. The test precedes the assignment, so an invalid number
    // leaves the current version in place.
    if (v < vm50 || v > vm60)
        throw EnfcNFCeVersaoManualException(
            QStringLiteral("O componente NFCe só aceita VersaoManual = vm50, vm50a, vm50b ou vm60"), FDiretorioLogErro);
    FVersaoManual = TVersaoManual(v);
}

void TnfcNFCe::SetUF(const QString &uf)
{
    // The text is trimmed and upper-cased, then must have an entry in nfc::CodigoUF. Empty is
    // accepted here and caught later by ChecarParametros. FUF is also the section name in the
    // server lists and a template subfolder, so its spelling matters beyond this check.
    const QString u = uf.trimmed().toUpper();
    if (!u.isEmpty() && nfc::CodigoUF(u).isEmpty())
        throw EnfcNFCeCheckParamsException::CreateFmt(QStringLiteral("a sigla da UF %s, é inválida."), {uf},
                                                      FDiretorioLogErro);
    FUF = u;
}

QString TnfcNFCe::CodigoUF() const { return nfc::CodigoUF(FUF); }

void TnfcNFCe::SetDiretorioLogErro(const QString &pasta)
{
    // The folder is created at once because its path is handed to the exceptions raised throughout
    // this class.
    FDiretorioLogErro = PastaAbsoluta(pasta, "LogErro");
    QDir().mkpath(FDiretorioLogErro);
}

// Only secrets that hold a value overwrite the properties, so a password set elsewhere survives
// when the store has none for it. The mail password goes through a local copy because
// EmailSettings offers it by getter and setter.
void TnfcNFCe::CarregarSegredos()
{
    auto le = [](const char *nome, QString &destino) {
        const QString v = LeSegredo(QString::fromLatin1(nome));
        if (!v.isEmpty())
            destino = v;
    };
    le(kSegredoProxy, Senha);
    le(kSegredoCertificado, SenhaCertificado);
    le(kSegredoPin, PinCode);
    QString smtp = EmailSettings.GetSenha();
    le(kSegredoSmtp, smtp);
    EmailSettings.SetSenha(smtp);
}

// Stops at the first secret that cannot be stored: those before it are already written, and false
// does not say which one failed.
bool TnfcNFCe::GravarSegredos() const
{
    return GravaSegredo(QString::fromLatin1(kSegredoProxy), Senha) &&
           GravaSegredo(QString::fromLatin1(kSegredoCertificado), SenhaCertificado) &&
           GravaSegredo(QString::fromLatin1(kSegredoPin), PinCode) &&
           GravaSegredo(QString::fromLatin1(kSegredoSmtp), EmailSettings.GetSenha());
}

// ---- folders ----

QString TnfcNFCe::PastaLog() const { return PastaAbsoluta(DiretorioLog, "Log"); }
QString TnfcNFCe::PastaXmlDestinatario() const { return PastaAbsoluta(DiretorioXmlDestinatario, "XmlDestinatario"); }

QString TnfcNFCe::PastaTemplates() const
{
    // The configured folder may already name a version subfolder. RemoverPastaVersao works on the
    // path first, so that the subfolder of the current version is added to the base folder and not
    // below another version's.
    QString p = PastaAbsoluta(DiretorioTemplates, "Templates");
    RemoverPastaVersao(p);
    return Barra(p) + PastaDaVersao(FVersaoManual);
}

QString TnfcNFCe::PastaEsquemas() const
{
    QString p = PastaAbsoluta(DiretorioEsquemas, "Esquemas");
    RemoverPastaVersao(p);
    return Barra(p) + PastaDaVersao(FVersaoManual);
}

QString TnfcNFCe::PastaTemplatesUF() const { return PastaTemplates() + FUF + QLatin1Char('/'); }

QString TnfcNFCe::LayoutVersao() const { return VersaoManualToVersaoLayout(FVersaoManual); }

// ---- templates and server lists ----

TnfcAssinaturaNFCe &TnfcNFCe::Assinatura()
{
    // The current properties are copied into the signer on each access, so a property changed
    // between two operations takes effect in the next one. Other methods reach FAssinatura through
    // this one for that reason; using the member directly would work with the settings of an
    // earlier call.
    TnfcParametrosAssinatura &p = FAssinatura.Parametros();
    p.VersaoManual = FVersaoManual;
    p.UF = FUF;
    p.Ambiente = Ambiente;
    p.DiretorioTemplates = PastaTemplates();
    p.ArquivoServidoresHom = ArquivoAbsoluto(ArquivoServidoresHom);
    p.ArquivoServidoresProd = ArquivoAbsoluto(ArquivoServidoresProd);
    p.IdCSRT = IdCSRT;
    p.CSRT = CSRT;
    p.CaracteresRemoverAcentos = CaracteresRemoverAcentos;
    p.TipoCertificado = TipoCertificado;
    p.CaminhoCertificado = ArquivoAbsoluto(CaminhoCertificado);
    p.PastaCertificados = PastaCertificados;
    p.SenhaCertificado = SenhaCertificado;
    p.PinCode = PinCode;
    // The handler runs on each access, LoadTemplate included, so it can be called several times
    // within one operation and should not do work that must happen once.
    QString nome = NomeCertificado.Text().trimmed();
    if (OnCheckCertificate)
        OnCheckCertificate(nome);
    p.NomeCertificado = nome;
    p.HashCertificado = FHashCertificado;
    p.ModuloPKCS11 = ModuloPKCS11;
    p.DanfceSettings = DanfceSettings;
    p.SufixoCSCHomologacao = SufixoCSCHomologacao;
    p.ArquivoQrCodeIni = ArquivoQrCodeIni;
    p.DiretorioLogErro = FDiretorioLogErro;
    return FAssinatura;
}

QString TnfcNFCe::LoadTemplate(const QString &nome) const
{
    // Assinatura is not const because it refreshes the signer's parameters, which the loader needs
    // to find the template folder of the current version. Casting const away lets const methods
    // load templates too.
    return const_cast<TnfcNFCe *>(this)->Assinatura().LoadTemplate(nome);
}

QString TnfcNFCe::ArquivoServidores() const
{
    // A value of Ambiente other than akProducao selects the homologation list, so production
    // servers are used only when asked for explicitly.
    const QString arquivo = ArquivoAbsoluto(Ambiente == akProducao ? ArquivoServidoresProd : ArquivoServidoresHom);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        throw EnfcFileNotFoundException::CreateFmt(QStringLiteral("O arquivo de servidores informado não existe: %s"),
                                                   {arquivo}, FDiretorioLogErro);
    return arquivo;
}

QString TnfcNFCe::ValorServidor(const QString &chave, const QString &padrao) const
{
    // The state is the section of the list and chave the key. A key without a value counts as
    // absent and gives padrao, so a list needs to name just what differs from the defaults in
    // ServicoDe.
    const QString v = IniFile::carrega(ArquivoServidores()).valor(FUF, chave).trimmed();
    return v.isEmpty() ? padrao : v;
}

QString TnfcNFCe::ServicoServidor(const QString &chave) const
{
    const QString arquivo = ArquivoServidores();
    const QString v = IniFile::carrega(arquivo).valor(FUF, chave).trimmed();
    // There is no default for an address, since without one there is nothing to call. Naming both
    // key and file in the message tells which entry has to be added, and where.
    if (v.isEmpty())
        throw EnfcNFCeAddressException::CreateFmt(QStringLiteral("Servidor para %s não definido no arquivo: %s"),
                                                  {chave, arquivo}, FDiretorioLogErro);
    return v;
}

namespace {

// Every address a server list holds is https.
bool SomenteHttps(const QString &texto)
{
    // Captures the scheme that stands between an equals sign and "://". One entry with another
    // scheme, such as http, rejects the whole text, and a text without any address, such as an
    // empty download, is rejected as well.
    static const QRegularExpression endereco(QStringLiteral("=\\s*([a-z][a-z0-9+.-]*)://"),
                                             QRegularExpression::CaseInsensitiveOption);
    bool algum = false;
    for (auto m = endereco.globalMatch(texto); m.hasNext();) {
        algum = true;
        if (m.next().captured(1).compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            return false;
    }
    return algum;
}

} // namespace

// Refreshes the server lists when either is at least four hours old. Errors are reported through
// Relatar and go no further, so a failed download does not stop the operation that called this; it
// goes on with the files on disk. ChecarParametros runs before this in the operations, so it
// judges the files as they were before the refresh.
void TnfcNFCe::UpdateIniServidores()
{
    try {
        Relatar(QStringLiteral("UpdateIniServidores: início"));
        const QString arquivos[2] = {ArquivoAbsoluto(ArquivoServidoresProd), ArquivoAbsoluto(ArquivoServidoresHom)};
        const QString enderecos[2] = {EnderecoServidoresProd.trimmed(), EnderecoServidoresHom.trimmed()};
        const QDateTime limite = QDateTime::currentDateTime().addSecs(-4 * 3600);
        bool antigo = false;
        for (const QString &a : arquivos) {
            const QFileInfo fi(a);
            // A missing file counts as dated 2000 and is therefore due. For a call at 12:00 limite
            // is 08:00: a list changed at 07:50 makes both due, even if the other was changed at
            // 11:00.
            const QDateTime data = fi.isFile() ? fi.lastModified() : QDateTime(QDate(2000, 1, 1), QTime(0, 0));
            antigo = antigo || data <= limite;
        }
        if (!antigo || (enderecos[0].isEmpty() && enderecos[1].isEmpty()))
            return;
        // Both lists are fetched and checked before either file is touched:
        // a failure leaves both as they were.
        QString novos[2];
        for (int i = 0; i < 2; ++i) {
            // A list without an address or without a file is left out, and its empty entry in
            // novos keeps the write loop from touching it.
            if (enderecos[i].isEmpty() || arquivos[i].isEmpty())
                continue;
            novos[i] = QString::fromUtf8(gov::BaixarHttps(ConfiguracaoHttp(false), enderecos[i]));
            if (!SomenteHttps(novos[i]))
                throw EnfcNFCeAddressException(
                    QStringLiteral("A lista de servidores baixada de %1 contém endereços que não são https; os arquivos "
                                   "atuais foram mantidos.")
                        .arg(enderecos[i]),
                    FDiretorioLogErro);
        }
        for (int i = 0; i < 2; ++i)
            if (!novos[i].isEmpty() && !GravarTexto(arquivos[i], novos[i]))
                throw EnfcNFCeException(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivos[i]),
                                        FDiretorioLogErro);
        const QDateTime agora = QDateTime::currentDateTime();
        // The new time is set on both files, also on one that was not downloaded. Otherwise a list
        // without an address would keep its old time and make each later call download the other
        // one again.
        for (const QString &a : arquivos) {
            QFile f(a);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(agora, QFileDevice::FileModificationTime);
        }
    } catch (const std::exception &e) {
        Relatar(QStringLiteral("UpdateIniServidores: erro: %1").arg(QString::fromUtf8(e.what())));
    }
}

// Stops at the first problem, so one call reports one fault. Besides checking, it creates the log
// and recipient folders for the writes that follow. The homologation list is required in either
// environment, the production list only when Ambiente is akProducao.
void TnfcNFCe::ChecarParametros()
{
    auto falha = [this](const QString &formato, const QStringList &args = {}) {
        return EnfcNFCeCheckParamsException::CreateFmt(formato, args, FDiretorioLogErro);
    };
    if (FUF.isEmpty())
        throw falha(QStringLiteral("O campo UF está vazio."));
    if (CNPJ.isEmpty())
        throw falha(QStringLiteral("O campo CNPJ está vazio."));
    if (CNPJ.size() != 14)
        throw falha(QStringLiteral("O CNPJ não possui 14 digitos. %s"), {CNPJ});
    if (!QDir().mkpath(PastaLog()))
        throw falha(QStringLiteral("O diretório para salvar os Logs, é inválido. %s"), {PastaLog()});
    const QString hom = ArquivoAbsoluto(ArquivoServidoresHom);
    if (hom.isEmpty() || !QFileInfo(hom).isFile())
        throw falha(QStringLiteral("Caminho dos servidores de Homologação inválido. %s"), {hom});
    const QString prod = ArquivoAbsoluto(ArquivoServidoresProd);
    if (Ambiente == akProducao && (prod.isEmpty() || !QFileInfo(prod).isFile()))
        throw falha(QStringLiteral("Caminho dos servidores de Produção inválido. %s"), {prod});
    if (!QDir().mkpath(PastaXmlDestinatario()))
        throw falha(QStringLiteral("O caminho configurado para salvar o XMLDestinatario é inválido. %s"),
                    {PastaXmlDestinatario()});
    if (MaxSizeLoteEnvio < 1)
        throw falha(QStringLiteral("O tamanho máximo para o lote está com valor menor que um."));
}

// Finds the schema in two ways. If the XML carries a schemaLocation, its file name is looked up in
// the local schema folder; otherwise Mapping.txt names the file for comando in its ValidarXML
// section. Messages accumulate in ErrosValidador across calls, while the exception holds just
// those of this call.
void TnfcNFCe::Validar(const QString &xml, const QString &comando)
{
    const QString pasta = PastaEsquemas();
    QString esquema;
    // For schemaLocation="urn:x dir/nota.xsd" the capture is dir/nota.xsd, and the file used is
    // nota.xsd in the local folder: a path in the attribute is dropped. A value of a single word
    // does not match and falls back to the mapping.
    static const QRegularExpression local(QStringLiteral("schemaLocation\\s*=\\s*\"[^\"]*?\\s+([^\"\\s]+)\\s*\""));
    const auto m = local.match(xml);
    if (m.hasMatch()) {
        esquema = pasta + QFileInfo(m.captured(1)).fileName();
    } else {
        const QString mapa = pasta + QStringLiteral("Mapping.txt");
        if (!QFileInfo(mapa).isFile())
            throw EnfcFileNotFoundException::CreateFmt(
                QStringLiteral("Arquivo %s utilizado na validação de esquema, não foi encontrado"), {mapa},
                FDiretorioLogErro);
        const QString arquivo = IniFile::carrega(mapa).valor(QStringLiteral("ValidarXML"), comando).trimmed();
        if (arquivo.isEmpty())
            throw EnfcNFCeCheckParamsException::CreateFmt(
                QStringLiteral("Não foi encontrado mapeamento de XSD para o comando %s "), {comando}, FDiretorioLogErro);
        esquema = QDir(pasta).filePath(arquivo);
    }
    const QStringList erros = gov::ValidarEsquema(xml, esquema);
    if (erros.isEmpty())
        return;
    ErrosValidador += erros;
    throw EnfcSchemaValidationException(erros.join(QLatin1Char('\n')), FDiretorioLogErro);
}

// ---- the operation frame and its reports ----

void TnfcNFCe::Relatar(const QString &texto) const
{
    // Without DiagnosticMode nothing is logged, and that includes the errors UpdateIniServidores
    // keeps to itself. An empty CNPJ is written as fourteen zeros so that the fields of a line
    // keep their places.
    if (!DiagnosticMode)
        return;
    RegistraLog(QStringLiteral("NFCE COMPONENTE %1 %2 %3 %4 (%5): %6")
                    .arg(CNPJ.isEmpty() ? QStringLiteral("00000000000000") : CNPJ, FUF, Versao(),
                         VersaoManualToStr(FVersaoManual), TpAmb(), texto));
}

// Wraps an operation: reports its start, runs trabalho and returns its result, or reports the
// exception and lets it go on. The bare throw keeps the exception's type, which EnviarNFSincrono
// needs to catch EnfcNFCeMaxSizeException from ValidarLote. Calls nest, so one failure may be
// reported by an inner and an outer operation.
template <class F> auto TnfcNFCe::Executar(const char *operacao, F &&trabalho) -> decltype(trabalho())
{
    Relatar(QStringLiteral("%1: início").arg(QLatin1String(operacao)));
    try {
        return trabalho();
    } catch (const EnfcException &e) {
        Relatar(QStringLiteral("%1: erro %2: %3").arg(QLatin1String(operacao), e.ClassName(), e.Message()));
        throw;
    } catch (const std::exception &e) {
        Relatar(QStringLiteral("%1: erro: %2").arg(QLatin1String(operacao), QString::fromUtf8(e.what())));
        throw;
    }
}

void TnfcNFCe::RelatarResultado(const char *operacao, const QString &resposta, const QString &pai) const
{
    const QString cStat = pai.isEmpty() ? ExtrairTag(QStringLiteral("cStat"), resposta)
                                        : ValorDentroDe(pai, QStringLiteral("cStat"), resposta);
    const QString xMotivo = pai.isEmpty() ? ExtrairTag(QStringLiteral("xMotivo"), resposta)
                                          : ValorDentroDe(pai, QStringLiteral("xMotivo"), resposta);
    Relatar(QStringLiteral("%1: cStat %2 - %3").arg(QLatin1String(operacao), cStat, xMotivo));
}

void TnfcNFCe::RelatarTempo(const char *operacao, const QElapsedTimer &t, const char *alvo) const
{
    Relatar(QStringLiteral("%1: %2 ms (%3)").arg(QLatin1String(operacao)).arg(t.elapsed()).arg(QLatin1String(alvo)));
}

// ---- signing ----

QString TnfcNFCe::AssinarNota(const QString &lote)
{
    return Executar("AssinarNota", [&] { return Assinatura().AssinarNota(lote); });
}

QString TnfcNFCe::GetLinkQRCode(const QString &nota)
{
    return Executar("GetLinkQRCode", [&] { return Assinatura().GetLinkQRCode(nota); });
}

// ---- transport ----

TnfcNFCe::Servico TnfcNFCe::ServicoDe(Operacao op) const
{
    const QString ns = NamespaceNFe();
    const bool v4 = VersaoServico() == 4;
    struct Linha
    {
        const char *endereco[2];
        const char *chave; // suffix of the action, result and namespace keys
        const char *acao[2];
        const char *tag[2];
        const char *alvo[2];
    };
    // Rows are picked by the numeric value of Operacao, so their order must follow the
    // enumeration's; a row out of place would send requests to another operation's service. In
    // each pair index 0 serves service version 4 and index 1 the other version.
    static const Linha tabela[] = {
        {{"NfeRecepcao4", "NfeRecepcao3"}, "EnviarSincrono",
         {"/wsdl/NfeAutorizacao4/nfeAutorizacaoLote", "/wsdl/NfeAutorizacao/nfeAutorizacaoLote"},
         {"nfeAutorizacaoLoteResult4", "nfeAutorizacaoLoteResult"}, {"/wsdl/NfeAutorizacao4", "/wsdl/NfeAutorizacao"}},
        {{"NfeRecepcao4", "NfeRecepcao3"}, "EnviarSincronoZip",
         {"/wsdl/NfeAutorizacao4/nfeAutorizacaoLoteZip", "/wsdl/NfeAutorizacao/nfeAutorizacaoLoteZip"},
         {"nfeAutorizacaoLoteZipResult4", "nfeAutorizacaoLoteZipResult"},
         {"/wsdl/NfeAutorizacao4", "/wsdl/NfeAutorizacao"}},
        {{"NfeConsulta4", "NfeConsulta3"}, "Consulta",
         {"/wsdl/NfeConsulta4/nfceConsultaNF4", "/wsdl/NfeConsulta2/nfceConsultaNF2"},
         {"nfeConsultaNF4Result", "nfeConsultaNF2Result"}, {"/wsdl/NfeConsulta4", "/wsdl/NfeConsulta2"}},
        {{"NfeStatusServico4", "NfeStatusServico3"}, "Status",
         {"/wsdl/NfeStatusServico4/nfeStatusServicoNF4", "/wsdl/NfeStatusServico2/nfeStatusServicoNF2"},
         {"nfeStatusServicoNF4Result", "nfeStatusServicoNF2Result"},
         {"/wsdl/NfeStatusServico4", "/wsdl/NfeStatusServico2"}},
        {{"nfeRecepcaoEvento4", "nfeRecepcaoEvento3"}, "Evento",
         {"/wsdl/RecepcaoEvento/nfeRecepcaoEvento", "/wsdl/RecepcaoEvento/nfeRecepcaoEvento"},
         {"nfeRecepcaoEventoResult", "nfeRecepcaoEventoResult"}, {"/wsdl/RecepcaoEvento", "/wsdl/RecepcaoEvento"}},
        {{"NfeInutilizacao4", "NfeInutilizacao3"}, "Inutiliza",
         {"/wsdl/NfeInutilizacao4/nfeInutilizacaoNF4", "/wsdl/NfeInutilizacao2/nfeInutilizacaoNF2"},
         {"nfeInutilizacaoNF4Result", "nfeInutilizacaoNF2Result"},
         {"/wsdl/NfeInutilizacao4", "/wsdl/NfeInutilizacao2"}},
    };
    const Linha &l = tabela[int(op)];
    const int i = v4 ? 0 : 1;
    const QString chave = QString::fromLatin1(l.chave);
    // The zip service's namespace key defaults to the plain service's value.
    const QString alvoPadrao = op == Operacao::EnvioZip
                                   ? ValorServidor(QStringLiteral("TargetNamespaceEnviarSincrono"),
                                                   ns + QLatin1String(l.alvo[i]))
                                   : ns + QLatin1String(l.alvo[i]);
    // Only the address must be in the server list; action, result tag and namespace have defaults
    // that the list may override. For Status in version 4 the address key is NfeStatusServico4,
    // while the overrides are SoapActionStatus, ResultTagStatus and TargetNamespaceStatus.
    return {ServicoServidor(QString::fromLatin1(l.endereco[i])),
            ValorServidor(QStringLiteral("SoapAction") + chave, ns + QLatin1String(l.acao[i])),
            ValorServidor(QStringLiteral("ResultTag") + chave, QString::fromLatin1(l.tag[i])),
            ValorServidor(QStringLiteral("TargetNamespace") + chave, alvoPadrao)};
}

// Builds the transport settings from the properties. Without a certificate it serves the list
// downloads; with one, the file is located anew at each call, and a failure to do so becomes
// EnfcCertStoreException.
gov::ConfiguracaoHttp TnfcNFCe::ConfiguracaoHttp(bool comCertificado) const
{
    gov::ConfiguracaoHttp cfg;
    cfg.arquivoAutoridades = ArquivoAbsoluto(ArquivoAutoridades);
    cfg.proxy = Proxy;
    cfg.usuarioProxy = Usuario;
    cfg.senhaProxy = Senha;
    cfg.timeoutSegundos = TimeOut;
    if (!comCertificado)
        return cfg;
    // A separate parameter object is filled instead of calling Assinatura, which keeps this method
    // const and does not run OnCheckCertificate.
    TnfcParametrosAssinatura p;
    p.CaminhoCertificado = ArquivoAbsoluto(CaminhoCertificado);
    p.PastaCertificados = PastaCertificados;
    p.SenhaCertificado = SenhaCertificado;
    p.NomeCertificado = NomeCertificado.Text().trimmed();
    p.HashCertificado = FHashCertificado;
    try {
        cfg.certificadoPfx = ArquivoDoCertificadoA1(p);
    } catch (const std::runtime_error &e) {
        throw EnfcCertStoreException(QString::fromUtf8(e.what()), FDiretorioLogErro);
    }
    cfg.senhaCertificado = SenhaCertificado;
    return cfg;
}

// An early check, made before a request is logged or sent: it opens the certificate file with its
// password and discards the result. Nothing stays loaded, because ChamarServico hands the path and
// password to the transport again. Cards are refused since the transport presents a PKCS#12 file.
void TnfcNFCe::CarregarCertificado()
{
    if (TipoCertificado == ckSmartCard)
        throw EnfcCertStoreException(
            QStringLiteral("A comunicação com a SEFAZ exige um certificado A1 (arquivo PKCS#12); certificado em cartão "
                           "não é aceito."),
            FDiretorioLogErro);
    const gov::ConfiguracaoHttp cfg = ConfiguracaoHttp(true);
    if (cfg.certificadoPfx.isEmpty())
        throw EnfcCertStoreException(QStringLiteral("Nenhum certificado digital foi configurado."), FDiretorioLogErro);
    try {
        gov::CertificadoDigital::DoArquivo(cfg.certificadoPfx, cfg.senhaCertificado);
    } catch (const std::exception &e) {
        throw EnfcCertStoreException(QString::fromUtf8(e.what()), FDiretorioLogErro);
    }
}

QString TnfcNFCe::PreencherEnvelope(const QString &modelo, const QString &pedido, const Servico &s) const
{
    // Version 4 templates take the request alone; the others expect the state code first. The
    // values carry no names, so the list has to match the template's version.
    QString envelope = TnfcAssinaturaNFCe::PreencherModelo(
        modelo, VersaoServico() == 4 ? QStringList{pedido} : QStringList{CodigoUF(), pedido});
    // The message elements take the service's namespace of the server list.
    static const QRegularExpression mensagem(QStringLiteral("(<nfe(?:DadosMsg|DadosMsgZip|CabecMsg) xmlns=\")[^\"]*\""));
    QString alvo = s.namespaceAlvo;
    // The ampersand is escaped first; in the other order the one in &quot; would itself be escaped
    // again.
    alvo.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('"'), QLatin1String("&quot;"));
    // The back-reference puts the element name and its xmlns attribute back as they were, so only
    // the quoted value is exchanged. An envelope without such an element passes through unchanged.
    envelope.replace(mensagem, QStringLiteral("\\1") + alvo + QLatin1Char('"'));
    return envelope;
}

// Turns transport failures into the component's own exception type. An EnfcException, such as the
// certificate error of ConfiguracaoHttp, passes unchanged, which is why its catch stands before
// the general one.
QString TnfcNFCe::ChamarServico(Operacao op, const QString &envelope)
{
    const Servico s = ServicoDe(op);
    try {
        return gov::ChamarSoap12(ConfiguracaoHttp(true), s.endereco, envelope, s.acao);
    } catch (const EnfcException &) {
        throw;
    } catch (const std::exception &e) {
        throw EnfcNFCeException(QString::fromUtf8(e.what()), FDiretorioLogErro);
    }
}

// Strips the SOAP wrapping in order of preference: a retInutNFe anywhere, then the first element
// inside Envelope/Body, and otherwise the text as it came. The last case lets a bare answer, or
// one that is not XML, still reach the caller and the logs. Matching by local-name makes the
// prefix used by the server irrelevant.
QString TnfcNFCe::DesembrulharResposta(const QString &resposta)
{
    QString r;
    if (gov::XPath(resposta, QStringLiteral("//*[local-name()=\"retInutNFe\"]"), 0, {}, r))
        return r;
    if (gov::XPath(resposta, QStringLiteral("/*[local-name()=\"Envelope\"]/*[local-name()=\"Body\"]/*[1]"), 0, {}, r))
        return r;
    return resposta;
}

// ---- logs and markers ----

QString TnfcNFCe::NomeArquivoLog(const QString &tipo) const
{
    // The milliseconds and the session number help to keep the names of successive logs apart, and
    // the leading time makes them sort by age.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz")) + QLatin1Char('-') +
           QString::number(Integrador.NumeroSessao) + QLatin1Char('-') + tipo + QStringLiteral("-nfce.xml");
}

QString TnfcNFCe::GravarLog(const QString &conteudo, const QString &tipo, const QString &chave) const
{
    QString nome = NomeArquivoLog(tipo);
    // The key goes in just before the type: with session 7 and type env, "...-7-env-nfce.xml"
    // becomes "...-7-KEY-env-nfce.xml". What precedes the type is digits and hyphens, so the first
    // match of tipo is the type itself.
    if (!chave.isEmpty())
        nome.insert(nome.indexOf(tipo) - 1, QLatin1Char('-') + chave);
    const QString caminho = PastaLog() + nome;
    QDir().mkpath(PastaLog());
    if (!GravarTexto(caminho, conteudo))
        throw EnfcNFCeException(QStringLiteral("Não foi possível gravar o log %1.").arg(caminho), FDiretorioLogErro);
    // OnLog gets the full path, but the return value is the bare name, because GravarMarcadores
    // and GerarXmlDestinatario combine it with PastaLog themselves.
    if (OnLog)
        OnLog(tipo, chave, caminho);
    return nome;
}

// Leaves a file named after each key in the log, holding "env-lot=" and the log's name, so that a
// note can be traced back to the request that carried it. GerarXmlDestinatario does nothing for a
// key without this marker, so it has to be written before the reply is handled.
void TnfcNFCe::GravarMarcadores(const QString &arquivoLog)
{
    QStringList chaves;
    TnfcNFCeXMLLogs::ListarChaves(arquivoLog, &chaves, PastaLog(), FDiretorioLogErro);
    for (const QString &chave : chaves)
        if (!chave.isEmpty() && !GravarTexto(PastaXmlDestinatario() + chave, QStringLiteral("env-lot=") + arquivoLog))
            throw EnfcNFCeXmlDestinatarioException(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(PastaXmlDestinatario() + chave),
                FDiretorioLogErro);
}

void TnfcNFCe::GerarXmlDestinatario(const QString &chave, const QString &arquivoLogRetorno)
{
    const QString pasta = PastaXmlDestinatario();
    // Without the marker from GravarMarcadores the request log of this key is unknown, so
    // consulting a note that was sent elsewhere ends here without an error.
    if (!QFileInfo(pasta + chave).isFile())
        return;
    TnfcNFCeXmlDestinatario d;
    d.OnXmlDestinatario = OnXmlDestinatario;
    d.Template = LoadTemplate(QStringLiteral("envioxml_dest.xml"));
    d.Chave = chave;
    d.DiretorioXml = pasta;
    d.DiretorioLog = PastaLog();
    d.ArquivoLogRetorno = PastaLog() + arquivoLogRetorno;
    d.ArquivoDestino = pasta + chave + QStringLiteral("-nfce.xml");
    d.PastaLogErro = FDiretorioLogErro;
    d.Gerar(chave);
}

// ---- sending and consults ----

void TnfcNFCe::ValidarTamanhoArquivoEnvio(const QString &lote)
{
    Executar("ValidarTamanhoArquivoEnvio", [&] {
        // KB here means thousands of characters, not bytes: size() counts UTF-16 units, so 500000
        // of them make 500 KB. The comparison is strict, and a request exactly at MaxSizeLoteEnvio
        // passes.
        const double kb = double(lote.size()) / 1000.0;
        if (kb > MaxSizeLoteEnvio)
            throw EnfcNFCeMaxSizeException::CreateFmt(
                QStringLiteral("O Lote de NFCes possui %s KB ultrapassando o limite de %s KB."),
                {QString::number(kb, 'g', 15), QString::number(MaxSizeLoteEnvio)}, FDiretorioLogErro);
    });
}

QString TnfcNFCe::ValidarLoteParaEnvio(const QString &lote, const QString &nota)
{
    QString pedido;
    ValidarLote(lote, nota, pedido);
    return pedido;
}

void TnfcNFCe::ValidarLote(const QString &lote, const QString &nota, QString &pedido)
{
    Executar("ValidarLoteParaEnvio", [&] {
        // Built before the checks: a caller that takes the size error still
        // has the request.
        pedido = TnfcAssinaturaNFCe::PreencherModelo(LoadTemplate(QStringLiteral("pedido_enviarnota.xml")), {lote, nota, {}});
        CarregarCertificado();
        if (!SemAcentos(lote))
            throw EnfcNFCeCheckParamsException::CreateFmt(QStringLiteral("Numero do Lote não pode conter acento: %s"),
                                                          {lote}, FDiretorioLogErro);
        ValidarTamanhoArquivoEnvio(pedido);
        if (!PossuiAssinatura(nota))
            throw EnfcSignatureException(QStringLiteral("A nota não possui assinatura"), FDiretorioLogErro);
        if (ValidarEsquemaAntesEnvio)
            Validar(pedido, QStringLiteral("ENVIO"));
    });
}

QString TnfcNFCe::MetodoIntegrador(const QString &metodo) const
{
    // The Integrador's method names differ by environment: NfeAutorizacaoLote12 becomes
    // HNfeAutorizacaoLote12 in homologation.
    return Ambiente == akHomologacao ? QLatin1Char('H') + metodo : metodo;
}

// Sends one note and waits for its result. The request is logged and its markers are written
// before the exchange, so a transmission that fails on the way still leaves a trace on disk, and
// GerarXmlDestinatario finds the marker when the reply carries one of the listed codes.
QString TnfcNFCe::EnviarNFSincrono(const QString &lote, const QString &nota, bool compactar)
{
    return Executar("EnviarNFSincrono", [&] {
        ChecarParametros();
        if (AtualizarArquivoServidores)
            UpdateIniServidores();
        // The trailing space keeps longer names such as infNFeSupl from being counted, so two
        // matches mean two notes.
        if (nota.count(QLatin1String("<infNFe ")) > 1)
            throw EnfcNFCeQuantidadeNotasEnviarSincronoException(
                QStringLiteral("O lote de notas para envio síncrono deve conter somente uma NFCe"), FDiretorioLogErro);
        QString pedido;
        bool zip = compactar;
        try {
            ValidarLote(lote, nota, pedido);
        } catch (const EnfcNFCeMaxSizeException &) {
            // A size error does not stop the sending: it selects the zip service for the direct
            // exchange, even if the caller did not ask for compression.
            zip = true;
        }
        // The request is forced to synchronous mode, indSinc 0 becoming 1, because the code below
        // reads the note's result from the immediate reply. Only the first occurrence is replaced.
        static const QRegularExpression assincrono(QStringLiteral("<indSinc>0</indSinc>"),
                                                   QRegularExpression::CaseInsensitiveOption);
        const auto m = assincrono.match(pedido);
        if (m.hasMatch())
            pedido.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<indSinc>1</indSinc>"));
        const QString chave = ChaveDoId(nota);

        GravarMarcadores(GravarLog(pedido, QStringLiteral("env-sinc-lot"), chave));

        QElapsedTimer tempo;
        QString resposta, logRetorno;
        if (Integrador.Ativar) {
            const Servico s = ServicoDe(Operacao::Envio);
            const QString envelope = PreencherEnvelope(LoadTemplate(QStringLiteral("pedido_enviarnfe.soap")), pedido, s);
            // The Integrador gets the ordinary SOAP envelope in Base64 as one value of its own
            // document, beside the key, the issue time as 14 digits and the note's total with a
            // decimal point.
            const QString documento = TnfcAssinaturaNFCe::PreencherModelo(
                LoadTemplate(QStringLiteral("envio_nfce_mfe.xml")),
                {QString::number(Integrador.NumeroSessao), MetodoIntegrador(QStringLiteral("NfeAutorizacaoLote12")),
                 QString::number(Integrador.NumeroSessao), LayoutVersao(), ExtrairTag(QStringLiteral("cUF"), nota),
                 gov::Base64(envelope.toUtf8()), chave, DigitosData(ExtrairTag(QStringLiteral("dhEmi"), nota)),
                 ExtrairTag(QStringLiteral("vNF"), nota).replace(QLatin1Char(','), QLatin1Char('.'))});
            GravarLog(documento, QStringLiteral("env"), chave);
            tempo.start();
            resposta = DesembrulharResposta(DecodificarRespostaIntegrador(TrocarComIntegrador(documento)));
            RelatarTempo("EnviarNFSincrono", tempo, "SEFAZ");
            RelatarResultado("EnviarNFSincrono", resposta, QStringLiteral("infProt"));
            logRetorno = GravarLog(resposta, QStringLiteral("rec"), chave);
        } else {
            const Operacao op = zip ? Operacao::EnvioZip : Operacao::Envio;
            const Servico s = ServicoDe(op);
            // Compression replaces the request by a single Base64 text, so the message element
            // then holds no XML. Operation, body and template must change together, which is why
            // the same flag selects all of them.
            const QString corpo = zip ? gov::Base64(gov::Comprimir(pedido.toUtf8())) : pedido;
            const QString envelope = PreencherEnvelope(
                LoadTemplate(zip ? QStringLiteral("pedido_enviarnfezip.soap") : QStringLiteral("pedido_enviarnfe.soap")),
                corpo, s);
            tempo.start();
            const QString bruta = ChamarServico(op, envelope);
            RelatarTempo("EnviarNFSincrono", tempo, "SEFAZ");
            RelatarResultado("EnviarNFSincrono", bruta, QStringLiteral("infProt"));
            resposta = DesembrulharResposta(bruta);
            logRetorno = GravarLog(resposta, QStringLiteral("rec-sinc"), chave);
        }
        if (kCStatsDestinatario.contains(ValorDentroDe(QStringLiteral("infProt"), QStringLiteral("cStat"), resposta)))
            GerarXmlDestinatario(chave, logRetorno);
        return resposta;
    });
}

QString TnfcNFCe::ConsultarNF(const QString &chave)
{
    return Executar("ConsultarNF", [&] {
        ChecarParametros();
        if (AtualizarArquivoServidores)
            UpdateIniServidores();
        CarregarCertificado();
        if (!SemAcentos(chave))
            throw EnfcNFCeCheckParamsException::CreateFmt(QStringLiteral("ID da Nota não pode conter acentos: %s"),
                                                          {chave}, FDiretorioLogErro);
        // The request is reduced to one line before anything else uses it, so the text validated,
        // logged and put into the envelope is the same.
        const QString pedido = SemQuebras(
            TnfcAssinaturaNFCe::PreencherModelo(LoadTemplate(QStringLiteral("pedido_consultanf.xml")), {TpAmb(), chave}));
        Validar(pedido, QStringLiteral("CONSULTANF"));
        QString resposta;
        QElapsedTimer tempo;
        // Failures from filling the envelope to receiving the reply are rethrown as
        // EnfcNFCeConsultaException with a common prefix. Callers can thus tell a failed exchange
        // from the parameter and schema errors, which arise before this block.
        try {
            const QString envelope =
                PreencherEnvelope(LoadTemplate(QStringLiteral("pedido_consultanf.soap")), pedido, ServicoDe(Operacao::Consulta));
            if (Integrador.Ativar) {
                GravarLog(pedido, QStringLiteral("ped-sit"), chave);
                const QString documento = TnfcAssinaturaNFCe::PreencherModelo(
                    LoadTemplate(QStringLiteral("envio_nfce_sem_chave_mfe.xml")),
                    {QString::number(Integrador.NumeroSessao), MetodoIntegrador(QStringLiteral("NfeConsulta2Soap12")),
                     QString::number(Integrador.NumeroSessao), LayoutVersao(), gov::Base64(envelope.toUtf8())});
                tempo.start();
                resposta = DesembrulharResposta(DecodificarRespostaIntegrador(TrocarComIntegrador(documento)));
                RelatarTempo("ConsultarNF", tempo, "INTEGRADOR");
            } else {
                GravarLog(pedido, QStringLiteral("ped-sit"), chave);
                tempo.start();
                const QString bruta = ChamarServico(Operacao::Consulta, envelope);
                RelatarTempo("ConsultarNF", tempo, "SEFAZ");
                RelatarResultado("ConsultarNF", bruta, QStringLiteral("retConsSitNFe"));
                resposta = DesembrulharResposta(bruta);
            }
        } catch (const std::exception &e) {
            throw EnfcNFCeConsultaException(QStringLiteral("Erro ao enviar pedido de consulta: ") +
                                                QString::fromUtf8(e.what()),
                                            FDiretorioLogErro);
        }
        const QString logRetorno = GravarLog(resposta, QStringLiteral("sit"), chave);
        // Here the first cStat of the reply decides, without narrowing to infProt as the sending
        // does. The recipient's file is made only if the key's marker is still in the folder.
        if (kCStatsDestinatario.contains(ExtrairTag(QStringLiteral("cStat"), resposta)))
            GerarXmlDestinatario(chave, logRetorno);
        return resposta;
    });
}

QString TnfcNFCe::StatusDoServico()
{
    return Executar("StatusDoServico", [&] {
        ChecarParametros();
        if (AtualizarArquivoServidores)
            UpdateIniServidores();
        CarregarCertificado();
        const QString pedido = SemQuebras(
            TnfcAssinaturaNFCe::PreencherModelo(LoadTemplate(QStringLiteral("pedido_status.xml")), {TpAmb(), CodigoUF()}));
        Validar(pedido, QStringLiteral("STATUS"));
        // No note is involved, so both logs are written with an empty key and no recipient's file
        // follows.
        GravarLog(pedido, QStringLiteral("ped-sta"), {});
        const QString envelope =
            PreencherEnvelope(LoadTemplate(QStringLiteral("pedido_status.soap")), pedido, ServicoDe(Operacao::Status));
        QElapsedTimer tempo;
        tempo.start();
        QString resposta;
        if (Integrador.Ativar) {
            const QString documento = TnfcAssinaturaNFCe::PreencherModelo(
                LoadTemplate(QStringLiteral("envio_nfce_sem_chave_mfe.xml")),
                {QString::number(Integrador.NumeroSessao), MetodoIntegrador(QStringLiteral("NfeStatusServico2Soap12")),
                 QString::number(Integrador.NumeroSessao), LayoutVersao(), gov::Base64(envelope.toUtf8())});
            resposta = DesembrulharResposta(DecodificarRespostaIntegrador(TrocarComIntegrador(documento)));
            RelatarTempo("StatusDoServico", tempo, "INTEGRADOR");
        } else {
            resposta = DesembrulharResposta(ChamarServico(Operacao::Status, envelope));
            RelatarTempo("StatusDoServico", tempo, "SEFAZ");
        }
        GravarLog(resposta, QStringLiteral("sta"), {});
        return resposta;
    });
}

// Collects schema, signature and digest problems instead of stopping at the first; the result is
// true only when none was found, and erros, if given, has its former content replaced. Empty text
// still raises, and so does a missing Mapping.txt when the XML names no schema.
bool TnfcNFCe::ValidarArquivoXmlDestinatario(const QString &xml, QStringList *erros)
{
    return Executar("ValidarArquivoXmlDestinatario", [&] {
        if (xml.trimmed().isEmpty())
            throw EnfcNFCeValidarArquivoXmlDestinatarioException(QStringLiteral("Xml sem conteúdo, informar um xml válido."),
                                                                 FDiretorioLogErro);
        QStringList coletados;
        try {
            Validar(xml, QStringLiteral("XMLDESTINATARIO"));
        } catch (const EnfcSchemaValidationException &e) {
            coletados += e.Message();
        }
        // Takes the text from infNFe up to the end of the protocol, or to the end of the text when
        // no protocol follows, since mid with length -1 runs to the end. Without infNFe the note
        // is an empty string.
        const auto inicio = xml.indexOf(QLatin1String("<infNFe "));
        const auto fim = inicio < 0 ? -1 : xml.indexOf(QLatin1String("</protNFe>"), inicio);
        const QString nota = inicio < 0 ? QString() : xml.mid(inicio, fim < 0 ? -1 : fim - inicio);
        if (!xml.contains(QLatin1String("<Signature")))
            coletados += QStringLiteral("A nota não possui assinatura");
        QString digVal;
        // The nfe prefix from kNs is needed because XPath does not match an element in a namespace
        // by its plain name.
        gov::XPath(xml, QStringLiteral("//nfe:infProt/nfe:digVal"), -1, kNs, digVal);
        // DigestValue comes from the note's signature and digVal from the authority's protocol; a
        // difference shows that the protocol was given for other content.
        if (ExtrairTag(QStringLiteral("DigestValue"), nota) != digVal)
            coletados += QStringLiteral("O DigestValue da nota assinada, difere do digVal do protocolo processado");
        if (erros)
            *erros = coletados;
        return coletados.isEmpty();
    });
}

// ---- cancellation and voiding ----

QString TnfcNFCe::CancelarNF(const QString &chaveInformada, const QString &protocolo, const QString &justificativa,
                             const QString &dataHora, int sequencia, QString fuso, QString idLote)
{
    // The event is filled and signed first, then placed in a batch, which is validated and logged
    // before it is sent. An empty idLote becomes 1 and an empty fuso -03:00; both parameters are
    // copies, so the caller's strings stay as they were.
    return Executar("CancelarNF", [&] {
        ChecarParametros();
        if (idLote.isEmpty())
            idLote = QStringLiteral("1");
        if (fuso.isEmpty())
            fuso = QStringLiteral("-03:00");
        auto falha = [this](const char *texto) {
            return EnfcNFCeCheckParamsException(QString::fromUtf8(texto), FDiretorioLogErro);
        };
        const QString chave = chaveInformada.trimmed();
        // A zone is a sign, two digits, a colon and two digits: -03:00 passes, -3:00 and Z do not.
        // The key's digits are tested apart from its length so that each fault has its own
        // message.
        static const QRegularExpression formatoFuso(QStringLiteral("^[+-]\\d\\d:\\d\\d$"));
        static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
        if (protocolo.isEmpty())
            throw falha("Código do Protocolo não pode ser vazio.");
        if (!formatoFuso.match(fuso).hasMatch())
            throw falha("Fuso Horario do evento inválido, o valor deve ser no formato -HH:MM");
        if (!DataHoraValida(dataHora))
            throw falha("Data/Hora do evento inválida");
        if (chave.isEmpty())
            throw falha("Chave da NF-e está vazia");
        if (chave.size() != 44)
            throw falha("Chave da NF-e deve conter exatamente 44 dígitos");
        if (justificativa.size() < 15)
            throw falha("Justificativa deve ter no mínimo 15 dígitos");
        if (protocolo.size() != 15)
            throw falha("Número do protocolo deve ter 15 dígitos");
        if (!digitos.match(chave).hasMatch())
            throw falha("Chave da NF-e deve conter apenas números");
        if (!CodigoOrgaoValido(CodigoUF().toInt()))
            throw falha("Código do Órgão incorreto");

        const QString id = GerarIdEvento(chave, sequencia, 0);
        // The values fill the template by position, so their order must match its placeholders.
        // Accents and line breaks are taken out of the reason before signing, because a later
        // change to the text would no longer agree with the signature.
        const QString evento = TnfcAssinaturaNFCe::PreencherModelo(
            LoadTemplate(QStringLiteral("evento_cancelar.xml")),
            {id, CodigoUF(), TpAmb(), CNPJ, chave, FormatarDataHoraXml(dataHora) + fuso, QStringLiteral("110111"),
             QString::number(sequencia), protocolo, SemQuebras(gov::RemoverAcentos(justificativa))});
        const QString assinado = Assinatura().AssinarEventos(evento);
        const QString lote = SemQuebras(TnfcAssinaturaNFCe::PreencherModelo(
            LoadTemplate(QStringLiteral("evento_enviocancelar.xml")), {idLote, assinado}));
        CarregarCertificado();
        Validar(lote, QStringLiteral("ENVIOCANCEVENTO"));
        GravarLog(lote, QStringLiteral("caneve-env"), chave);

        QElapsedTimer tempo;
        tempo.start();
        QString resposta;
        if (Integrador.Ativar) {
            // Here the Integrador receives the signed batch as it is, not a SOAP envelope in
            // Base64 as in the other operations. The first two digits of a note's key are its
            // state code.
            const QString documento = TnfcAssinaturaNFCe::PreencherModelo(
                LoadTemplate(QStringLiteral("evento_cancelar_mfe.xml")),
                {QString::number(Integrador.NumeroSessao), MetodoIntegrador(QStringLiteral("nfceCancelamentoSefaz")),
                 chave.left(2), QString::number(Integrador.NumeroSessao), lote});
            resposta = DesembrulharResposta(DecodificarRespostaIntegrador(TrocarComIntegrador(documento)));
            RelatarTempo("CancelarNFeEvento", tempo, "INTEGRADORCEARA");
            RelatarResultado("CancelarNFeEvento", resposta, QStringLiteral("retEvento"));
        } else {
            const Servico s = ServicoDe(Operacao::Evento);
            const QString envelope = SemQuebras(PreencherEnvelope(LoadTemplate(QStringLiteral("envio.soap")), lote, s));
            resposta = DesembrulharResposta(ChamarServico(Operacao::Evento, envelope));
            RelatarTempo("CancelarNFeEvento", tempo, "SEFAZ");
            RelatarResultado("CancelarNFeEvento", resposta, QStringLiteral("retEvento"));
        }
        GravarLog(resposta, QStringLiteral("caneve-ret"), chave);

        const QString cStat = ValorDentroDe(QStringLiteral("retEvento"), QStringLiteral("cStat"), resposta);
        // Only these codes lead to a recipient's file. With another code the reply is returned
        // without an exception, so callers must read cStat to learn the outcome.
        if (cStat == QLatin1String("135") || cStat == QLatin1String("136") || cStat == QLatin1String("155")) {
            QString retEvento;
            // The reply is already logged at this point; an exception from here on concerns the
            // local file and does not mean that the request was not sent.
            if (!gov::XPath(resposta, QStringLiteral("//*[local-name()=\"retEvento\"]"), 0, {}, retEvento))
                throw EnfcNFCeException(QStringLiteral("Não foi possível encontrar a tag RetEvento do XML."),
                                        FDiretorioLogErro);
            TnfcNFCeEventoXmlCancelamentoDestinatario c;
            c.PastaLogErro = FDiretorioLogErro;
            c.SetXmlPedido(lote);
            c.SetXmlRetorno(retEvento);
            c.Template = LoadTemplate(QStringLiteral("cancxmlevento_dest.xml"));
            c.Id = id.mid(2);
            const QString texto = c.Gerar();
            if (!texto.trimmed().isEmpty()) {
                const QString arquivo = PastaXmlDestinatario() + chave + QStringLiteral("-caneve.xml");
                if (!GravarTexto(arquivo, texto.trimmed()))
                    throw EnfcNFCeXmlDestinatarioException(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo),
                                                           FDiretorioLogErro);
                if (OnXmlCanDestinatario)
                    OnXmlCanDestinatario(arquivo);
            }
        }
        return resposta;
    });
}

QString TnfcNFCe::InutilizarNF(const QString &idInformado, const QString &ano, const QString &cnpj, const QString &modelo,
                               const QString &serie, const QString &numeroInicial, const QString &numeroFinal,
                               const QString &justificativa)
{
    return Executar("InutilizarNF", [&] {
        ChecarParametros();
        auto falha = [this](const QString &formato, const QStringList &args = {}) {
            return EnfcNFCeCheckParamsException::CreateFmt(formato, args, FDiretorioLogErro);
        };
        // valor refers to the caller's strings instead of copying them, which holds because the
        // table lives only within this call.
        const struct
        {
            const QString &valor;
            const char *mensagem;
        } acentos[] = {{idInformado, "O Id da Nota não pode conter acento: %s"},
                       {ano, "O Ano não pode conter acento: %s"},
                       {cnpj, "O CNPJ não pode conter acento: %s"},
                       {modelo, "O Modelo não pode conter acento: %s"},
                       {serie, "O Série não pode conter acento: %s"}};
        for (const auto &a : acentos)
            if (!SemAcentos(a.valor))
                throw falha(QString::fromUtf8(a.mensagem), {a.valor});
        // Years are handled in two digits: 2031 gives 31, and "06" becomes 6 and meets the lower
        // bound. Text that is not a number converts to 0 and is refused. The length test further
        // down catches what the conversion hides, such as "7", which is in range but has one
        // digit.
        const int anoAtual = QDate::currentDate().year() % 100;
        const int anoNumero = ano.toInt();
        if (anoNumero < 6 || anoNumero > anoAtual)
            throw falha(QStringLiteral("O Ano deve ser entre %s e %s"),
                        {QStringLiteral("06"), QStringLiteral("%1").arg(anoAtual, 2, 10, QLatin1Char('0'))});
        bool okIni = false, okFim = false;
        const qlonglong ini = numeroInicial.toLongLong(&okIni), fim = numeroFinal.toLongLong(&okFim);
        if (okIni && okFim && fim - ini > 10000)
            throw falha(QStringLiteral(
                "[I04]: 201 - Rejeição: Número máximo de numeração a inutilizar ultrapassou o limite (10000)."));
        CarregarCertificado();
        if (ano.size() != 2)
            throw falha(QStringLiteral("O Ano informado na Inutilização deve possuir exatamente 2 dígitos."));
        // The series and both numbers go through ZerosEsquerda with widths 3, 9 and 9 for the id,
        // while the template below receives them as given. The same id later names the recipient's
        // file.
        const QString id = CodigoUF() + ano + cnpj + modelo + gov::ZerosEsquerda(serie, 3) +
                           gov::ZerosEsquerda(numeroInicial, 9) + gov::ZerosEsquerda(numeroFinal, 9);
        const QString infInut = TnfcAssinaturaNFCe::PreencherModelo(
            LoadTemplate(QStringLiteral("infinut_inutilizarnf.xml")),
            {QStringLiteral("ID"), id, TpAmb(), CodigoUF(), ano, cnpj, modelo, serie, numeroInicial, numeroFinal,
             justificativa});
        QString pedido = TnfcAssinaturaNFCe::PreencherModelo(LoadTemplate(QStringLiteral("pedido_inutilizarnf.xml")),
                                                             {Assinatura().AssinarInutilizacao(infInut)});
        // XML allows a declaration only at the very start of a document, so one found in the
        // filled request is cut out. The 21 characters are the exact length of the text searched
        // for.
        const auto decl = pedido.indexOf(QLatin1String("<?xml version=\"1.0\"?>"));
        if (decl >= 0)
            pedido.remove(decl, 21);
        pedido.remove(QLatin1String("\r\n"));
        Validar(pedido, QStringLiteral("INUTILIZACAO"));
        // A voiding has no note key, so its logs are named after the values as given, joined
        // without separators or padding.
        const QString chaveLog = ano + cnpj + modelo + serie + numeroInicial + numeroFinal;
        GravarLog(pedido, QStringLiteral("ped-inu"), chaveLog);

        QElapsedTimer tempo;
        tempo.start();
        QString resposta;
        if (Integrador.Ativar) {
            const QString envelope = PreencherEnvelope(LoadTemplate(QStringLiteral("pedido_inutilizarnf.soap")),
                                                       SemQuebras(pedido), ServicoDe(Operacao::Inutilizacao));
            // The template is the one used for sending a note. A voiding has no issue time or
            // total, so the current time and 0.00 fill those places, and the id stands where the
            // note's key would be.
            const QString documento = TnfcAssinaturaNFCe::PreencherModelo(
                LoadTemplate(QStringLiteral("envio_nfce_mfe.xml")),
                {QString::number(Integrador.NumeroSessao), MetodoIntegrador(QStringLiteral("NfeInutilizacao2Soap12")),
                 QString::number(Integrador.NumeroSessao), LayoutVersao(), id.left(2), gov::Base64(envelope.toUtf8()), id,
                 DigitosData(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                 QStringLiteral("0.00")});
            resposta = DesembrulharResposta(DecodificarRespostaIntegrador(TrocarComIntegrador(documento)));
            RelatarTempo("InutilizarNF", tempo, "INTEGRADOR");
            // the Integrador's answer, as decoded, beside the request of the exchange
            GravarLog(resposta, QStringLiteral("ret-inu"), chaveLog);
        } else {
            const QString envelope = PreencherEnvelope(LoadTemplate(QStringLiteral("pedido_inutilizarnf.soap")),
                                                       SemQuebras(pedido), ServicoDe(Operacao::Inutilizacao));
            resposta = DesembrulharResposta(ChamarServico(Operacao::Inutilizacao, envelope));
            RelatarTempo("InutilizarNF", tempo, "SEFAZ");
        }
        RelatarResultado("InutilizarNF", resposta);
        // Relies on the enumerators' order: vm50b and vm60 write the recipient's file, while vm50
        // and vm50a do not, whatever the reply.
        if (ExtrairTag(QStringLiteral("cStat"), resposta) == QLatin1String("102") && FVersaoManual >= vm50b) {
            try {
                GravarTexto(PastaXmlDestinatario() + id + QStringLiteral("-inut.xml"),
                            GerarxmlDestinatarioInutilizacao(resposta, pedido));
            } catch (const std::exception &) {
                // the voiding stands at the authority; its file is a copy
            }
        }
        GravarLog(resposta, QStringLiteral("inu"), chaveLog);
        return resposta;
    });
}

QString TnfcNFCe::GerarxmlDestinatarioInutilizacao(const QString &retorno, const QString &pedido)
{
    // Both parts lose their XML declaration because they become inner elements of one document.
    return Executar("GerarxmlDestinatarioInutilizacao", [&] {
        return TnfcAssinaturaNFCe::PreencherModelo(LoadTemplate(QStringLiteral("inutxml_dest.xml")),
                                                   {RemoverDeclaracaoXml(pedido).trimmed(),
                                                    RemoverDeclaracaoXml(retorno).trimmed()});
    });
}

// ---- the Integrador ----

QString TnfcNFCe::LerSaidaIntegrador(const QString &arquivo) const
{
    // Returns the answer if the file belongs to the current session and an empty string otherwise,
    // which tells the caller to try the next file. A file that is not XML or has another layout
    // yields empty values and is passed over; one that cannot be opened raises.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler %1").arg(arquivo).toStdString());
    const QString texto = QString::fromUtf8(f.readAll());
    const QString sessao = QString::number(Integrador.NumeroSessao);
    const QStringList v = gov::ValoresPorCaminho(
        texto, {QStringLiteral("Integrador/Resposta/retorno"), QStringLiteral("Integrador/Identificador/Valor")});
    if (!v.at(0).isEmpty()) {
        bool ok = false;
        // The session sits in characters 3 to 8 of retorno: for "01000123|..." mid(2, 6) is
        // 000123, toInt gives 123, and session 123 matches. Converting to a number drops the
        // leading zeros. Just the field's text is returned then, in the layout
        // DecodificarRespostaIntegrador splits.
        const int n = v.at(0).mid(2, 6).toInt(&ok);
        if (ok && QString::number(n).compare(sessao, Qt::CaseInsensitive) == 0)
            return v.at(0);
    }
    // A match through Identificador/Valor returns the whole file instead, which
    // DecodificarRespostaIntegrador leaves unchanged when it has fewer than seven parts between
    // bars.
    if (v.at(1).trimmed().compare(sessao, Qt::CaseInsensitive) == 0)
        return texto;
    return {};
}

// Writes the request to the Integrador's input folder, then polls the output folder until a file
// of this session appears or the limit is reached. Failures of the exchange are rethrown as
// EnfcNFCeIntegradorException with a common prefix. The session number is what links an answer to
// its request, so two pending requests must not share it.
QString TnfcNFCe::TrocarComIntegrador(const QString &documento)
{
    const QString entrada = Integrador.DiretorioEntrada(), saida = Integrador.DiretorioSaida();
    if (Integrador.Ativar && (entrada.isEmpty() || saida.isEmpty()))
        throw EnfcNFCeCheckParamsException(
            QStringLiteral("As propriedades \"DiretorioEntrada\" ou \"DiretorioSaida\" não podem ser vazias se a "
                           "propriedade \"Ativar\" estiver configurada como verdadeiro. DiretorioEntrada: ") +
                entrada + QStringLiteral(" DiretorioSaida: ") + saida,
            FDiretorioLogErro);
    try {
        const QString sessao = QString::number(Integrador.NumeroSessao);
        const QString pedido = Barra(entrada) +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz")) +
                               QLatin1Char('_') + sessao + QStringLiteral(".xml");
        // GravarTexto gives the file its final name only once it is complete, so the Integrador
        // does not find half a request under that name.
        if (!GravarTexto(pedido, documento))
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(pedido).toStdString());
        QElapsedTimer inicio;
        inicio.start();
        QString resposta;
        UltimasPassagensIntegrador = 0;
        // passagens counts finished passes, so the first look into the folder happens without a
        // pause. UltimasPassagensIntegrador keeps the number of passes available after the call.
        for (int passagens = 0;;) {
            if (passagens > 0)
                QThread::msleep(ulong(PausaIntegradorMs));
            ++UltimasPassagensIntegrador;
            const QFileInfoList entradas =
                QDir(saida).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo &fi : entradas) {
                try {
                    resposta = LerSaidaIntegrador(fi.filePath());
                } catch (const std::exception &) {
                    // The file may still be held by the program writing it, so a failed read is
                    // repeated once after five seconds. A second failure ends the whole exchange.
                    QThread::msleep(5000);
                    resposta = LerSaidaIntegrador(fi.filePath());
                }
                if (!resposta.isEmpty()) {
                    const QString destino = PastaLog() + fi.fileName();
                    QDir().mkpath(PastaLog());
                    // The answer is moved out of the output folder so that a later call does not
                    // read it again. An older file of the same name goes first because
                    // QFile::rename does not overwrite.
                    QFile::remove(destino);
                    QFile::rename(fi.filePath(), destino);
                    break;
                }
            }
            if (!resposta.isEmpty())
                break;
            ++passagens;
            // Polling goes on while the time limit is not reached or fewer than four passes are
            // done, so a TimeOut of 0 still gives four passes. The division yields whole seconds:
            // with a TimeOut of 30 the loop continues up to 29999 ms.
            if (!(inicio.elapsed() / 1000 < Integrador.TimeOut || passagens <= 3))
                break;
        }
        if (resposta.isEmpty())
            throw EnfcNFCeIntegradorException(
                QStringLiteral("Não obteve retorno do Integrador, verifique se o mesmo está executando na máquina ou se "
                               "as propriedades DiretorioEntrada e DiretorioSaida foram configurados corretamente."),
                FDiretorioLogErro);
        return resposta;
    } catch (const EnfcException &e) {
        throw EnfcNFCeIntegradorException(QStringLiteral("Ocorreu um problema ao comunicar com Integrador: ") + e.Message(),
                                          FDiretorioLogErro);
    } catch (const std::exception &e) {
        throw EnfcNFCeIntegradorException(QStringLiteral("Ocorreu um problema ao comunicar com Integrador: ") +
                                              QString::fromUtf8(e.what()),
                                          FDiretorioLogErro);
    }
}

QString TnfcNFCe::DecodificarRespostaIntegrador(const QString &resposta) const
{
    // The answer has fields separated by bars, and the seventh, index 6, carries the authority's
    // reply in Base64. Text with fewer fields is returned unchanged. The server error is looked
    // for before decoding because it stands in that field as plain text.
    const QStringList campos = resposta.split(QLatin1Char('|'));
    if (campos.size() < 7)
        return resposta;
    QString campo = campos.at(6);
    campo.remove(QLatin1String("\r\n"));
    if (campo.contains(QLatin1String("Internal Server Error")))
        throw EnfcNFCeIntegradorException(QStringLiteral("Integrador não respondeu corretamente, resposta: ") + campo,
                                          FDiretorioLogErro);
    QByteArray dados = gov::DeBase64(campo.trimmed());
    dados.replace("\n", "\r\n");
    return QString::fromUtf8(dados);
}

// ---- DANFCE and certificate queries ----

namespace {

// The '=' is part of the prefix compared, so setting ModeloDanfce does not overwrite
// ModeloDanfceMensagemEletronica. The first matching line is replaced, and a new one is appended
// only when none matches.
void DefinirLinha(QStringList &linhas, const QString &nome, const QString &valor)
{
    const QString prefixo = nome + QLatin1Char('=');
    for (QString &l : linhas)
        if (l.startsWith(prefixo)) {
            l = prefixo + valor;
            return;
        }
    linhas << prefixo + valor;
}

bool EhNota(const QString &texto)
{
    // Looks at the text without parsing it, so ide and emit are recognised only when written
    // without a prefix or attributes.
    return texto.contains(QLatin1String("<ide>")) && texto.contains(QLatin1String("<emit>"));
}

bool EhCancelamento(const QString &texto)
{
    return ExtrairTag(QStringLiteral("tpEvento"), texto) == QLatin1String("110111");
}

QString LerTexto(const QString &arquivo)
{
    QFile f(arquivo);
    // Raised without a log folder, which a free function does not know; PrepararDanfce catches it
    // and raises again with the folder and a prefix.
    if (!f.open(QIODevice::ReadOnly))
        throw EnfcNFCeException(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    return QString::fromUtf8(f.readAll());
}

} // namespace

TnfcNFCeDanfce &TnfcNFCe::Danfce()
{
    // Created on first use and kept, so the XML and parameters set by PrepararDanfce are still
    // there when ImprimirDanfce or VisualizarDanfce asks for the object again.
    if (!FDanfce) {
        FDanfce = std::make_unique<TnfcNFCeDanfce>();
        FDanfce->SetVersao(FVersaoManual);
    }
    FDanfce->DiretorioLogErro = FDiretorioLogErro;
    FDanfce->ArquivoQrCodeIni = ArquivoQrCodeIni;
    FDanfce->SufixoCSCHomologacao = SufixoCSCHomologacao;
    return *FDanfce;
}

// Gathers the parameters, turns entrada into XML and loads both into the Danfce object. entrada
// may be two paths separated by a comma, one path, or the XML itself. An explicit modelo wins over
// the configured one, so an invalid FormatoDanfce raises only when no model is given.
void TnfcNFCe::PrepararDanfce(const QString &entrada, const QString &modelo, const QString &impressora,
                              bool imprimir)
{
    QStringList parametros = Assinatura().ParametrosDanfce();
    QString escolhido = modelo;
    if (escolhido.isEmpty()) {
        if (DanfceSettings.FormatoDanfce == fdNormal)
            escolhido = DanfceSettings.ModeloDanfce;
        else if (DanfceSettings.FormatoDanfce == fdMensagemEletronica)
            escolhido = DanfceSettings.ModeloDanfceMensagemEletronica;
        else
            throw EnfcNFCeFormatoDanfceInvalidoException(QStringLiteral("Formato do DANFCE inválido para NFCe. "),
                                                         FDiretorioLogErro);
    }
    // Both model lines get the chosen model, so it applies whichever of the two is read.
    if (!escolhido.isEmpty()) {
        DefinirLinha(parametros, QStringLiteral("ModeloDanfce"), escolhido);
        DefinirLinha(parametros, QStringLiteral("ModeloDanfceMensagemEletronica"), escolhido);
    }

    QString texto;
    try {
        // The two parts are used only when both are existing files, so a comma inside XML text or
        // in a single path does no harm. For "nota.xml,canc.xml" primeiro is nota.xml, and segundo
        // is everything after the first comma.
        const QString primeiro = entrada.section(QLatin1Char(','), 0, 0).trimmed();
        const QString segundo = entrada.section(QLatin1Char(','), 1).trimmed();
        if (entrada.contains(QLatin1String(".xml")) && entrada.contains(QLatin1Char(',')) &&
            QFileInfo(primeiro).isFile() && QFileInfo(segundo).isFile()) {
            const QString a = LerTexto(primeiro), b = LerTexto(segundo);
            texto = a + QStringLiteral("\r\n") + b;
            // One file must be the note and the other a cancellation, in either order; whether
            // they belong together is checked further down by the key.
            if (!((EhNota(a) && EhCancelamento(b)) || (EhNota(b) && EhCancelamento(a))))
                throw EnfcNFCeException(
                    QStringLiteral("Não foi informado um XML de autorização ou cancelamento válido."));
        } else if (!entrada.contains(QLatin1Char('<')) && QFileInfo(entrada.trimmed()).isFile()) {
            texto = LerTexto(entrada.trimmed());
            if (!EhNota(texto))
                throw EnfcNFCeException(QStringLiteral("Não foi informado um XML de autorização válido."));
        } else {
            texto = entrada.trimmed();
            if (!EhNota(texto))
                throw EnfcNFCeException(QStringLiteral("Não foi informado um XML de autorização válido."));
            if (texto.contains(QLatin1String("</procEventoNFe>")) &&
                !texto.contains(QLatin1String("<tpEvento>110111</tpEvento>")))
                throw EnfcNFCeException(QStringLiteral("Não foi informado um XML de cancelamento autorizado válido."));
        }
    } catch (const EnfcException &e) {
        throw EnfcNFCeCarregarLoteNotasImpressaoException(
            QStringLiteral("Problema ao carregar lote de notas para impressão: ") + e.Message(), FDiretorioLogErro);
    }

    // An event type alone is not enough: a value for xLgr, which comes from the note, shows that
    // note and cancellation are both in the text.
    if (EhCancelamento(texto) && !ExtrairTag(QStringLiteral("xLgr"), texto).isEmpty()) {
        static const QRegularExpression declaracao(QStringLiteral("<\\?xml version=\"1.0\" encoding=\"UTF-8\"\\?>"),
                                                   QRegularExpression::CaseInsensitiveOption);
        QString semDeclaracao = texto;
        semDeclaracao.remove(declaracao);
        // Two documents side by side have no single root, so they are wrapped in one to be parsed.
        // Their declarations are taken out first, since inside an element they would make the text
        // unreadable.
        const QString raiz = QStringLiteral("<root xmlns=\"%1\">%2</root>").arg(NamespaceNFe(), semDeclaracao.trimmed());
        const QStringList procs = gov::XPathLista(raiz, QStringLiteral("//*[local-name()=\"nfeProc\"]"));
        // The event's key must occur in the first nfeProc, otherwise the cancellation belongs to
        // another note and the call fails. After that just the note remains as the report's XML,
        // and the cancellation survives as the ImprimirTarjaCancelada line.
        const QString chave = ExtrairTag(QStringLiteral("chNFe"), ExtrairTag(QStringLiteral("infEvento"), texto));
        if (procs.isEmpty() || chave.isEmpty() || !procs.first().contains(chave))
            throw EnfcNFCeReportException(
                QStringLiteral("Os XMLs de envio e cancelamento informados não pertencem a mesma NFC-e"),
                FDiretorioLogErro);
        texto = procs.first();
        DefinirLinha(parametros, QStringLiteral("ImprimirTarjaCancelada"), QStringLiteral("1"));
    }
    // The printer is set only for printing, so a preview keeps what ParametrosDanfce supplied.
    if (imprimir)
        DefinirLinha(parametros, QStringLiteral("Impressora"), impressora);
    TnfcNFCeDanfce &danfce = Danfce();
    danfce.SetParams(parametros.join(QStringLiteral("\r\n")));
    danfce.SetXML(texto);
}

void TnfcNFCe::ImprimirDanfce(const QString &xml, const QString &impressora, const QString &modelo)
{
    Executar("ImprimirDanfce", [&] {
        QElapsedTimer t;
        t.start();
        PrepararDanfce(xml, modelo, impressora, true);
        Danfce().Imprimir();
        RelatarTempo("ImprimirDanfce", t, "IMPRESSAO");
    });
}

void TnfcNFCe::VisualizarDanfce(const QString &xml, const QString &modelo)
{
    Executar("VisualizarDanfce", [&] {
        PrepararDanfce(xml, modelo, {}, false);
        Danfce().Visualizar();
    });
}

QDateTime TnfcNFCe::GetVencimentoCertificado()
{
    return Executar("GetVencimentoCertificado", [&] {
        // Callers see certificate trouble as one type: EnfcCertStoreException passes as it is and
        // the others are converted with their text. The narrower catches must therefore come
        // first.
        try {
            return Assinatura().ValidadeCertificado();
        } catch (const EnfcCertStoreException &) {
            throw;
        } catch (const EnfcException &e) {
            throw EnfcCertStoreException(e.Message(), FDiretorioLogErro);
        } catch (const std::exception &e) {
            throw EnfcCertStoreException(QString::fromUtf8(e.what()), FDiretorioLogErro);
        }
    });
}

void TnfcNFCe::ListarCertificados(QStringList *lista)
{
    Executar("ListarCertificados", [&] {
        if (!lista)
            throw EnfcNFCeCheckParamsException(QStringLiteral("A lista do certificado não foi instanciada. "),
                                               FDiretorioLogErro);
        try {
            lista->clear();
            // With a certificate folder set, the holder of each certificate found there is listed,
            // using the same SenhaCertificado for all; otherwise the list has just the holder of
            // the configured certificate. The list is cleared beforehand, so a failure may leave
            // it empty.
            if (!PastaCertificados.isEmpty()) {
                for (const gov::InfoCertificado &c : gov::ListarCertificadosA1(PastaCertificados, SenhaCertificado))
                    lista->append(c.titular);
            } else {
                lista->append(Assinatura().TitularCertificado());
            }
        } catch (const EnfcCertStoreException &) {
            throw;
        } catch (const EnfcException &e) {
            throw EnfcCertStoreException(e.Message(), FDiretorioLogErro);
        } catch (const std::exception &e) {
            throw EnfcCertStoreException(QString::fromUtf8(e.what()), FDiretorioLogErro);
        }
    });
}

QString TnfcNFCe::HashCertificado() { return Assinatura().HashDoCertificado(); }

} // namespace nfc

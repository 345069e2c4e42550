/*
 * Runs a sale's NFC-e from signing to archiving: it configures the component, signs and sends the
 * note, records the authority's reply, cancels notes or voids numbers, produces the DANFCE and
 * moves the XML files to the backup. PrepararNFCe must come before EnviarNFCe, because it leaves
 * the signed note and its key in members that sending reads. Those members are shared: documento_
 * holds the note before sending and the last reply afterwards, and consulting a note overwrites it
 * too. Replies are read by plain text search between tags, and their status codes decide what is
 * stored, deleted or shown.
 */
#include "nfce/documento/NFCe.h"

#include "fiscal/nfe/FormatosNFe.h"
#include "frame/config/Config.h"
#include "frame/config/Ini.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Log.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/reportengine/Relatorio.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"
#include "nfe_xml/nfAuxiliar.h"
#include "registers/dados/Comprovante.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString kSecaoIni = QStringLiteral("NFCE");

// The opening mark is passed without its ">", so an element with attributes is found too; its
// attributes then come at the start of the result. The first element whose name begins with `tag`
// is taken.
QString entre(const QString &texto, const char *tag)
{
    return tNFCe::TextoEntreTags(texto, QLatin1Char('<') + QLatin1String(tag), QStringLiteral("</") + QLatin1String(tag));
}

// An unreadable file gives an empty string, the same as an empty file.
QString leArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Never returns false: a folder that can't be created throws. Missing parent folders are created
// as well.
bool criaPasta(const QString &pasta)
{
    if (QDir(pasta).exists()) return true;
    if (!QDir().mkpath(pasta)) throw ENFCe(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
    return true;
}

// "yyyy-mm-ddThh:nn:ss…" as a moment; anything else gives an invalid one.
QDateTime momentoDoTexto(const QString &texto)
{
    // The first 19 characters leave out fractions and the offset, so "…T10:20:30-03:00" becomes
    // 10:20:30 local time with no conversion between zones.
    return QDateTime::fromString(texto.trimmed().left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Rethrows the silent abort and the program's end; any other failure is the
// caller's to wrap.
template <class F> void semAborto(F &&f)
{
    try {
        f();
    } catch (const EAbort &) {
        throw;
    } catch (const EEncerraPrograma &) {
        throw;
    }
}

} // namespace

// The class's own exceptions and the component's carry ready text; any other failure goes through
// the general user message.
QString TextoDaFalha(const std::exception &e)
{
    if (const auto *n = dynamic_cast<const ENFCe *>(&e)) return n->texto();
    if (const auto *c = dynamic_cast<const nfc::EnfcException *>(&e)) return c->Message();
    return MensagemParaUsuario(e);
}

// Static, so shared by every instance: EnviarNFCe stores the change and the amount received, and
// ProduzirDanfce prints them. They keep the values of the last sale sent until another one is
// sent.
Currency tNFCe::ValorTroco;
Currency tNFCe::ValorRecebido;
QString tNFCe::InformacoesAdicionais;

// A replaceable check held in a function-local static, created at first use. While it is empty,
// InternetDisponivel falls back to the system's own connection test.
std::function<bool()> &tNFCe::VerificadorInternet()
{
    static std::function<bool()> f;
    return f;
}

bool tNFCe::InternetDisponivel()
{
    return VerificadorInternet() ? VerificadorInternet()() : tUtil::VerificaConexaoInternet();
}

// Called by SetContingencia only when the state really changes; may be left empty.
std::function<void(bool)> &tNFCe::AvisoContingencia()
{
    static std::function<void(bool)> f;
    return f;
}

// When set, it replaces the report engine's list of installed printers in the constructor.
std::function<QStringList()> &tNFCe::ListaImpressoras()
{
    static std::function<QStringList()> f;
    return f;
}

// ---- creation ----------------------------------------------------------------

tNFCe::tNFCe()
{
    // The folder members end in "/" because the paths below are made by plain concatenation.
    pastaNFCe_ = tUtil::DiretorioAplicacao() + QStringLiteral("NFC-e/");
    pastaDestinatario_ = pastaNFCe_ + QStringLiteral("XmlDestinatario/");
    pastaContingencia_ = pastaNFCe_ + QStringLiteral("Contingencia/");
    // The main folder must already exist, since it holds the templates and server files; only the
    // contingency folder is created on demand.
    if (!QDir(pastaNFCe_).exists())
        throw ENFCe(QStringLiteral("Pasta da NFC-e não encontrada: %1").arg(QDir::toNativeSeparators(pastaNFCe_)));
    criaPasta(pastaContingencia_);

    const QString online = tUtil::LerPathOnLine().trimmed();
    pastaBackup_ = online + QStringLiteral("nfce_bak/");
    // The backup folder is created only when the on-line path can be reached, and a failure here
    // does not stop the constructor.
    if (QDir(online).exists() && !QDir(pastaBackup_).exists()) QDir().mkpath(pastaBackup_);

    arquivoEnvio_ = pastaNFCe_ + QStringLiteral("Req.xml");
    arquivoResposta_ = pastaNFCe_ + QStringLiteral("Resp.xml");

    // Must come before the component is configured: a missing environment aborts here, so no
    // component is ever set up without one.
    CarregarAmbiente();

    dataSets_ = std::make_unique<nfc::TnfcNFCeDataSets>();
    dataSets_->SetVersaoEsquema(nfc::pl_009);
    dataSets_->SetXMLDicionario(pastaNFCe_ + QStringLiteral("Templates/vm60/Conversor/NFCeDataSets.xml"));
    dataSets_->DiretorioLogErro = pastaNFCe_ + QStringLiteral("LogErro");

    componente_ = std::make_unique<nfc::TnfcNFCe>();
    nfc::TnfcNFCe &c = *componente_;
    c.Ambiente = EmHomologacao() ? nfc::akHomologacao : nfc::akProducao;
    c.SetVersaoManual(nfc::vm60);
    c.ArquivoServidoresHom = pastaNFCe_ + QStringLiteral("nfceServidoresHom.ini");
    c.ArquivoServidoresProd = pastaNFCe_ + QStringLiteral("nfceServidoresProd.ini");
    c.DiretorioEsquemas = pastaNFCe_ + QStringLiteral("Esquemas");
    c.DiretorioLog = pastaNFCe_ + QStringLiteral("Log");
    c.SetDiretorioLogErro(pastaNFCe_ + QStringLiteral("LogErro"));
    c.DiretorioTemplates = pastaNFCe_ + QStringLiteral("Templates");
    c.DiretorioXmlDestinatario = pastaDestinatario_;
    c.IgnoreInvalidCertificates = false;
    c.ValidarEsquemaAntesEnvio = false;
    // The workstation's certificates: the PKCS#12 files of the NFC-e folder.
    c.PastaCertificados = pastaNFCe_ + QStringLiteral("Certificados");
    c.EnderecoServidoresProd = LeConfig(QStringLiteral("NFCeServidoresProdURL")).trimmed();
    c.EnderecoServidoresHom = LeConfig(QStringLiteral("NFCeServidoresHomURL")).trimmed();
    // One configured address, for either environment, is enough to turn the update on.
    c.AtualizarArquivoServidores = !c.EnderecoServidoresProd.isEmpty() || !c.EnderecoServidoresHom.isEmpty();
    c.ArquivoAutoridades = LeConfig(QStringLiteral("NFCeAutoridadesCertificadoras")).trimmed();
    c.SufixoCSCHomologacao = LeConfig(QStringLiteral("NFCeSufixoCSCHomologacao")).trimmed();
    c.CarregarSegredos();

    nfc::TDanfceSettings &d = c.DanfceSettings;
    d.ExibirDetalhamento = true;
    d.FormatoDanfce = nfc::fdNormal;
    d.FraseContingencia = QStringLiteral("Danfce em contingência - Impresso em decorrência de problemas técnicos.");
    d.FraseHomologacao = QStringLiteral("HOMOLOGACAO - SEM VALOR FISCAL");
    // The roll layouts of the report engine stand for the designer's layout.
    d.ModeloDanfce = pastaNFCe_ + QStringLiteral("Templates/vm60/Danfce/DanfceNormal.txt");
    d.ModeloDanfceMensagemEletronica = pastaNFCe_ + QStringLiteral("Templates/vm60/Danfce/DanfceMensagemEletronica.txt");
    d.SetInfCplMaxCol(68);
    d.InfCplMaxRow = 7;

    // The DANFCE printer: the configured non-fiscal printer, when installed.
    impressoraDanfce_.clear();
    // The member stays empty unless the configured name is among the installed printers. The
    // comparison ignores case and outer spaces, and the configured spelling is the one kept.
    const QString prn = ArquivoPrnConf();
    if (QFileInfo::exists(prn)) {
        const QString nome = IniFile::carrega(prn).valor(QStringLiteral("PDV"), QStringLiteral("PRINTNAOFISCO")).trimmed();
        if (!nome.isEmpty()) {
            const QStringList instaladas = ListaImpressoras() ? ListaImpressoras()() : RelImpressorasInstaladas();
            for (const QString &i : instaladas)
                if (i.trimmed().toUpper() == nome.toUpper()) {
                    impressoraDanfce_ = nome;
                    break;
                }
        }
    }
}

tNFCe::~tNFCe() = default;

// Only the first letter of the setting counts, and it must be a capital: "P" gives "1", "H" gives
// "2", and anything else, an empty setting included, aborts.
void tNFCe::CarregarAmbiente()
{
    const QString valor = LerNfceIni(QStringLiteral("Ambiente")).trimmed();
    const QString letra = valor.left(1);
    if (letra == QLatin1String("P")) ambiente_ = QStringLiteral("1");
    else if (letra == QLatin1String("H")) ambiente_ = QStringLiteral("2");
    else ambiente_.clear();
    // Neither production nor homologation: the component would go to
    // production while the notes say homologation.
    if (ambiente_.isEmpty()) MsgAlertaAborta(QStringLiteral("Ambiente de NFC-e não configurado."));
}

// Key names and values are stored scrambled. The wanted name is put in upper case and scrambled
// the same way, then compared with the stored one; the value is unscrambled on return. A missing
// section or key gives an empty string.
QString tNFCe::LerNfceIni(const QString &chave) const
{
    const IniFile ini = IniFile::carrega(tUtil::DiretorioAplicacao() + QStringLiteral("nfce.ini"));
    const IniFile::Secao *s = ini.secao(kSecaoIni);
    if (!s) return {};
    const QString alvo = Embaralha(chave.trimmed().toUpper(), true);
    for (const IniFile::Entrada &e : s->entradas)
        if (e.chave.trimmed() == alvo) return Embaralha(e.valor, false);
    return {};
}

// Reads when `valor` is empty and writes otherwise, so this method can't store an empty value. A
// write returns an empty string.
QString tNFCe::AcessarNfceIni(const QString &chave, const QString &valor)
{
    if (valor.isEmpty()) return LerNfceIni(chave);
    const QString arquivo = tUtil::DiretorioAplicacao() + QStringLiteral("nfce.ini");
    IniFile ini = IniFile::carrega(arquivo);
    IniFile::Secao &s = ini.secaoCriada(kSecaoIni);
    const QString alvo = Embaralha(chave.trimmed().toUpper(), true);
    bool achou = false;
    // The loop has no early exit: if the key occurs more than once, each occurrence gets the new
    // value, and LerNfceIni, which takes the first, agrees with the rest.
    for (IniFile::Entrada &e : s.entradas)
        if (e.chave.trimmed() == alvo) {
            e.valor = Embaralha(valor, true);
            achou = true;
        }
    if (!achou) s.entradas.append({alvo, Embaralha(valor, true)});
    ini.grava(arquivo);
    return {};
}

QString tNFCe::VersaoComponente() const { return nfc::TnfcNFCe::Versao(); }

void tNFCe::ListarCertificados(QStringList &lista) { componente_->ListarCertificados(&lista); }

namespace {
// Common form for comparing certificate names: no quotes, no outer spaces, upper case.
QString semAspas(QString t) { return t.remove(QLatin1Char('"')).trimmed().toUpper(); }
} // namespace

// A component failure while listing counts as "not found", so PrepararNFCe reports it as a
// certificate that is not configured or invalid.
bool tNFCe::CertificadoExiste(const QString &nome)
{
    QStringList lista;
    try {
        ListarCertificados(lista);
    } catch (const nfc::EnfcException &) {
        return false;
    }
    const QString alvo = semAspas(nome);
    for (const QString &c : lista)
        if (semAspas(c) == alvo) return true;
    return false;
}

// Returns the name exactly as listed, quotes included. Quotes are dropped only from the listed
// names, so `nome` must come without them.
QString tNFCe::NomeCompletoCertificado(const QString &nome)
{
    QStringList lista;
    try {
        ListarCertificados(lista);
    } catch (const nfc::EnfcException &) {
        return {};
    }
    const QString alvo = nome.trimmed().toUpper();
    for (const QString &c : lista)
        if (semAspas(c) == alvo) return c;
    return {};
}

void tNFCe::SetContingencia(bool ligada)
{
    // The state is stored before the notice goes out, so a handler that reads it back sees the new
    // value. Setting the same state again notifies nobody.
    const bool mudou = contingencia_ != ligada;
    contingencia_ = ligada;
    if (mudou && AvisoContingencia()) AvisoContingencia()(ligada);
}

QString tNFCe::DataHoraNFCe(const QDateTime &momento) { return DataHoraComFuso(momento); }

QString tNFCe::ArquivoNaPasta(const QString &pasta, const QString &nome) const { return pasta + nome.trimmed(); }

bool tNFCe::SerieForaNFCe(int serie)
{
    return tConfig::SerieForaNFCe(QString::number(serie));
}

// ---- preparation and sending ----------------------------------------------------------

void tNFCe::PrepararNFCe(int venda, bool forcaContingencia)
{
    // Checked before anything is cleared, so a missing certificate leaves the previous note's
    // state untouched.
    if (!CertificadoExiste(componente_->NomeCertificado.Text()))
        throw ENFCe(QStringLiteral("Certificado para emissão da NFC-e não configurado ou inválido."));
    // The previous note must be gone before loading: a key present after CarregaDataSet is what
    // marks a stored contingency note below.
    documento_.clear();
    chave_.clear();
    dataSets_->LoteNFCe().clear();
    // Settled before the note is loaded. Contingency is on when there is no connection or when the
    // caller forces it.
    SetContingencia(!InternetDisponivel() || forcaContingencia);

    CarregaDataSet(venda);

    const tMdlFilial &filial = tAmbiente::Instancia().GetFilial();
    // Set before the early return, so a stored note and a newly signed one both have the branch's
    // token in the DANFCE settings.
    componente_->DanfceSettings.TokenNFCe = filial.GetTokenNFCe();
    componente_->DanfceSettings.IdTokenNFCe = filial.GetIdTokenNFCe();

    // A stored contingency note is signed already (its DANFCE went out with
    // that signature and QR code): it is sent as it stands.
    if (!chave_.isEmpty()) return;
    documento_ = componente_->AssinarNota(documento_);
    // The Id is "NFe" followed by the key: mid(3) skips the prefix and left(44) keeps the key. If
    // the field is empty, the key is read from the signed XML instead.
    chave_ = dataSets_->ObterCampo(QStringLiteral("Id_A03"))->AsString().mid(3).left(44).trimmed();
    if (chave_.isEmpty()) chave_ = nfc::ChaveDoId(documento_);
}

// Sends the note PrepararNFCe left in documento_. True means the authority holds an accepted note
// for the sale; false covers both no reply and a reply with another status.
bool tNFCe::EnviarNFCe(int venda, Currency troco, Currency recebido)
{
    ValorTroco = troco;
    ValorRecebido = recebido;
    // The files of an earlier note are removed first, so after a failed send no old reply can pass
    // for this one's.
    QFile::remove(arquivoEnvio_);
    QFile::remove(arquivoResposta_);
    GravarArquivoTexto(arquivoEnvio_, documento_);
    if (documento_.isEmpty()) GravarArquivoTexto(pastaNFCe_ + QStringLiteral("gatilhoOrvan.txt"), QString::number(venda));

    // Both attempts send this copy, because documento_ is overwritten with the reply.
    const QString pedido = documento_;
    bool respondeu = false;
    QString falha;
    auto envia = [&] {
        documento_ = componente_->EnviarNFSincrono(QStringLiteral("1"), pedido, false);
        // Reached only when the call returns, so an exception keeps this false and the retry or
        // the failure exit follows.
        respondeu = true;
        if (documento_.isEmpty()) GravarArquivoTexto(pastaNFCe_ + QStringLiteral("gatilhoNFCe.txt"), QString::number(venda));
    };
    try {
        semAborto(envia);
    } catch (const std::exception &e) {
        falha = TextoDaFalha(e);
        // One retry, and only with a connection.
        if (InternetDisponivel()) {
            MsgStatus(QStringLiteral("PROCESSANDO NFC-e (2)..."));
            try {
                semAborto(envia);
            } catch (const std::exception &e2) {
                falha = TextoDaFalha(e2);
            }
            MsgStatus();
        }
    }
    if (!respondeu) {
        // Neither send reached the authority: there is no reply to record.
        if (SessaoAtual().modoExecucao != 5)
            tUtil::MensagemInfo(QStringLiteral("Não foi possível enviar a NFC-e.\n") + falha);
        return false;
    }
    GravarArquivoTexto(arquivoResposta_, documento_);

    // The status is read inside infProt, since the reply has another cStat for the lot, which says
    // nothing about this note.
    const QString prot = entre(documento_, "infProt");
    const bool rejeitado = prot.contains(QLatin1String("Rejeicao"));
    const QString cStat = entre(prot, "cStat").trimmed();
    // 539 is a duplicate under another key: the authority already has the sale's number, and
    // SalvarEvento looks up the note it holds.
    const bool aceito = CodigoNaLista(cStat, QStringLiteral("100;150;539"));

    // Recorded before the contingency copies are deleted; if it throws, they are still there.
    SalvarEvento(documento_, venda);

    if (rejeitado || aceito) {
        // A rejected note also loses its copies, here and in the backup. Any other unaccepted
        // status keeps them.
        QFile::remove(ArquivoNaPasta(pastaContingencia_, chave_ + QStringLiteral(".xml")));
        QFile::remove(ArquivoNaPasta(pastaBackup_.trimmed() + QStringLiteral("Contingencia/"), chave_ + QStringLiteral(".xml")));
    }
    if (!aceito && SessaoAtual().modoExecucao != 5)
        tUtil::MensagemInfo(QStringLiteral("Não foi possível confirmar a NFC-e.\n") + entre(prot, "xMotivo") +
                            QStringLiteral(" (cStat") + entre(prot, "cStat") + QStringLiteral(")."));
    return aceito;
}

// True only when the authority answers 107, service in operation. In contingency it returns false
// without asking, and a missing connection switches contingency on.
bool tNFCe::VerificarServico()
{
    if (contingencia_) return false;
    if (!InternetDisponivel()) {
        SetContingencia(true);
        return false;
    }
    bool emOperacao = false;
    try {
        semAborto([&] {
            const QString resposta = componente_->StatusDoServico();
            emOperacao = entre(resposta, "cStat").trimmed() == QLatin1String("107");
            const QString dh = entre(resposta, "dhRecbto");
            // The time is used only if its year is the station's current one, which also discards
            // an empty or malformed field.
            if (dh.left(4) == QString::number(QDate::currentDate().year())) {
                // The authority's time: the clock belongs to the system, so
                // the difference is only logged.
                const QDateTime sefaz = momentoDoTexto(dh);
                if (sefaz.isValid()) {
                    // Positive when the authority is ahead: 30 means the station's clock is 30
                    // seconds behind. A difference of one second is tolerated.
                    const qint64 diferenca = QDateTime::currentDateTime().secsTo(sefaz);
                    if (qAbs(diferenca) > 1)
                        RegistraLog(QStringLiteral("NFC-e: o relógio da estação difere do horário da SEFAZ em %1 s.")
                                        .arg(diferenca));
                    tUtil::AjustaDataHoraSistema(sefaz);
                }
            }
        });
    } catch (const std::exception &) {
    }
    // A failed query is not reported; the value stays false unless the status had already been
    // read.
    return emOperacao;
}

// Takes the first part found in the reply, in the order infProt, infEvento, infInut and finally
// the whole text, and stores one event for the sale from it. EnviarNFCe and CancelarInutilizarNota
// both pass their replies here.
void tNFCe::SalvarEvento(const QString &resposta, int venda)
{
    const QString t = resposta.trimmed();
    // Declared outside the try block so that the handler can add the reply's reason to the
    // exception.
    QString parte;
    const bool depura = LeConfig(QStringLiteral("DEBUG")).trimmed().toUpper() == QLatin1String("TRUE") &&
                        SessaoAtual().codUsuario == 1;
    auto mostra = [&](const char *rotulo, const QString &xml, const char *rotuloData, const QString &dh) {
        if (!depura) return;
        MsgAlerta(QLatin1String(rotulo) + xml);
        if (rotuloData) MsgAlerta(QLatin1String(rotuloData) + dh);
    };
    try {
        semAborto([&] {
            QString chave = entre(t, "chNFe").trimmed();
            // Offsets in the 44-digit key: state 2, year and month 4, CNPJ 14 and model 2 make 22,
            // where the 3-digit series begins; the 9-digit number follows at 25.
            QString serie = chave.mid(22, 3);
            QString numero = chave.mid(25, 9);
            parte = entre(t, "infProt");
            QString dh = entre(parte, "dhRecbto");
            const bool rejeitado = parte.contains(QLatin1String("Rejeicao"));
            mostra("XML1: ", parte, "DH1: ", dh);
            if (entre(parte, "cStat").trimmed() == QLatin1String("539")) {
                // Duplicate under another key: the key in the reason is the
                // note the authority holds.
                // (the reason also carries the receipt's number: the key is
                // its run of 44 digits)
                const QString motivo = entre(parte, "xMotivo");
                static const QRegularExpression chave44(QStringLiteral("(?<!\\d)\\d{44}(?!\\d)"));
                const auto m = chave44.match(motivo);
                // Without an isolated run of 44 digits, all the digits of the reason are used as
                // the key. The consult's whole reply then takes the place of the protocol, so the
                // status stored is that of the note found, not 539.
                chave = m.hasMatch() ? m.captured() : soNumero(motivo);
                parte = componente_->ConsultarNF(chave);
            }
            if (parte.isEmpty()) {
                // Put in upper case; the searches below still work because the tag search ignores
                // case, but the texts taken from it are stored in capitals.
                parte = entre(t, "infEvento").trimmed().toUpper();
                dh = entre(parte, "dhRegEvento");
                mostra("XML2: ", parte, "DH2: ", dh);
            }
            if (parte.isEmpty()) {
                // A voiding reply has no note key, so series and number come from its own fields;
                // for a range only the first number is recorded.
                parte = entre(t, "infInut");
                serie = entre(parte, "serie");
                numero = entre(parte, "nNFIni");
                dh = entre(parte, "dhRecbto");
                mostra("XML3: ", parte, "DH3: ", dh);
            }
            if (parte.isEmpty()) {
                parte = t;
                dh = entre(parte, "dhRecbto");
                if (dh.isEmpty()) dh = entre(parte, "dhEmi");
                mostra("XML4: ", parte, "DH4: ", dh);
            }
            const QString cStat = entre(parte, "cStat").trimmed();
            // "V" marks an authorised or rejected note, "C" a cancellation and "I" a voiding; any
            // other status is stored with an empty mark. The rejection is judged on the original
            // protocol, even after the consult made for 539.
            QString registro;
            if (CodigoNaLista(cStat, QStringLiteral("100;150")) || rejeitado) registro = QStringLiteral("V");
            else if (CodigoNaLista(cStat, QStringLiteral("135;241"))) registro = QStringLiteral("C");
            else if (CodigoNaLista(cStat, QStringLiteral("102;256;563"))) registro = QStringLiteral("I");
            const bool homologacao = entre(parte, "tpAmb").trimmed() == QLatin1String("2");
            mostra("XML Final: ", parte, "DH Final: ", dh);
            QDateTime momento = momentoDoTexto(dh);
            mostra("DH Usado: ", momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), nullptr, {});
            if (cStat == QLatin1String("100") || cStat == QLatin1String("150")) {
                // An authorised note is dated by its sale.
                momento = QDateTime::currentDateTime();
                // The sale's date is read only with this connection state; otherwise, or when the
                // sale has no valid date, the current time stands.
                if (SessaoAtual().conexao == 1) {
                    TQuery q;
                    SQL_Consulta(QStringLiteral("SELECT data FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), venda}}, &q, 60);
                    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("data")).AsDateTime().isValid())
                        momento = q.FieldByName(QStringLiteral("data")).AsDateTime();
                }
            }
            GravarDadosEvento(venda, registro, homologacao, chave, entre(parte, "nProt"), cStat, entre(parte, "xMotivo"),
                              numero, serie, momento);
        });
    } catch (const std::exception &e) {
        throw ENFCe(QStringLiteral("tNFCe.SalvarEvento.\n") + TextoDaFalha(e) + QLatin1Char('\n') + entre(parte, "xMotivo"));
    }
}

// Either copy will do: the one in the backup or the one still waiting in the local folder.
bool tNFCe::ExisteXmlContingencia(const QString &chave) const
{
    const QString nome = chave.trimmed() + QStringLiteral(".xml");
    return QFileInfo::exists(pastaBackup_ + QStringLiteral("Contingencia/") + nome) ||
           QFileInfo::exists(pastaContingencia_ + nome);
}

// False means only that no key was given; true means a reply came, whatever its status. The reply
// stays in documento_ and in Status.xml, and component exceptions pass through to the caller.
bool tNFCe::ConsultarNota(const QString &chave)
{
    documento_.clear();
    QFile::remove(pastaNFCe_ + QStringLiteral("Status.xml"));
    if (chave.trimmed().isEmpty()) return false;
    documento_ = componente_->ConsultarNF(chave.trimmed());
    GravarArquivoTexto(pastaNFCe_ + QStringLiteral("Status.xml"), documento_);
    return true;
}

// With an empty key `cStat` keeps the value the caller gave it.
void tNFCe::ConsultarCStat(const QString &chave, QString &cStat)
{
    if (ConsultarNota(chave)) cStat = entre(documento_, "cStat").trimmed();
}

// ---- status lists and helpers ----------------------------------------------------------

bool tNFCe::CodigoNaLista(const QString &codigo, const QString &lista)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty()) return false;
    static const QRegularExpression separador(QStringLiteral("[;,]"));
    for (const QString &item : lista.split(separador))
        if (item.trimmed() == c) return true;
    return false;
}

bool tNFCe::CStatNaoProcessado(const QString &cStat) { return CodigoNaLista(cStat, CStatsNaoProcessados()); }

bool tNFCe::CStatAutorizado(const QString &cStat) { return CodigoNaLista(cStat, CStatsAutorizados()); }

// Tags are sought without regard to case, while the result keeps the original letters. An empty or
// absent opening tag, or a missing closing one, gives an empty string.
QString tNFCe::TextoEntreTags(const QString &texto, const QString &abre, const QString &fecha)
{
    const QString t = texto.trimmed();
    const QString maiusculo = t.toUpper();
    const QString a = abre.trimmed().toUpper();
    const QString f = fecha.trimmed().toUpper();
    if (a.isEmpty()) return {};
    const qsizetype i = maiusculo.indexOf(a);
    if (i < 0) return {};
    // The extra 1 skips the character after the opening mark, normally ">". In
    // "<cStat>100</cStat>" the mark "<cStat" has 6 characters, so the value starts at 7 and ends
    // at 10, giving "100".
    const qsizetype inicio = i + a.size() + 1;
    const qsizetype fim = maiusculo.indexOf(f, inicio);
    if (fim < 0 || f.isEmpty()) return {};
    return t.mid(inicio, fim - inicio);
}

QString tNFCe::FormataValor(int decimais, Currency valor)
{
    // Zero decimals stands for the usual two, so a value without decimals can't be asked for.
    return valor.rounded(decimais == 0 ? 2 : decimais).toDecimalText(decimais == 0 ? 2 : decimais);
}

// The parts are joined without zero filling, leading zeros are dropped by the number conversion,
// and fixed digits complete the 8. At 09:05:07.030 the parts give "95730" and the result is
// "95730123"; at 00:05:07.030 "05730" becomes "5730" and the result is "57301234".
QString tNFCe::GerarCodigoNumerico(const QTime &agora)
{
    const QString partes = QString::number(agora.hour()) + QString::number(agora.minute()) +
                           QString::number(agora.second()) + QString::number(agora.msec());
    return (QString::number(partes.toLongLong()) + QStringLiteral("12345678")).left(8);
}

QString tNFCe::FiltrarCaracteres(const QString &texto)
{
    // An accented letter becomes its plain letter; "&" stays (the writer
    // escapes it); any other sign is dropped.
    QString r;
    r.reserve(texto.size());
    // For example, "Pão & Cia!" becomes "Pao & Cia".
    for (const QChar original : texto) {
        const QChar c = nfe::LetraSemAcento(original);
        const ushort u = c.unicode();
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
            c == QLatin1Char('_') || c == QLatin1Char('&') || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
            (u >= 'a' && u <= 'z'))
            r += c;
    }
    return r.trimmed();
}

void tNFCe::GravarArquivoTexto(const QString &arquivo, const QString &texto)
{
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failure
    // keeps the old file and a reader never finds half a text. An error in the write itself also
    // makes the commit fail.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) throw ENFCe(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    f.write((texto + QStringLiteral("\r\n")).toUtf8());
    if (!f.commit()) throw ENFCe(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

// ---- cancellation and voiding ----------------------------------------------------------

void tNFCe::DecomporChave(const QString &chave, tDadosChaveNFe &d)
{
    const QString k = chave.trimmed();
    if (k.size() != 44) throw ENFCe(QStringLiteral("Falha ao determinar parâmetros de Chave NFC-e.\n") + chave);
    d.cUF = k.mid(0, 2);
    d.AAMM = k.mid(2, 4);
    d.CNPJ = k.mid(6, 14);
    d.mod = k.mid(20, 2);
    d.serie = k.mid(22, 3);
    d.nNF = k.mid(25, 9);
    d.tpEmis = k.mid(34, 1);
    d.cNF = k.mid(35, 8);
    d.cDV = k.mid(43, 1);
}

// Like ConsultarNota, but the reply goes to the response file and the last request file is
// removed; an empty key is not filtered here.
void tNFCe::ConsultarGravandoResposta(const QString &chave)
{
    QFile::remove(arquivoEnvio_);
    QFile::remove(arquivoResposta_);
    documento_ = componente_->ConsultarNF(chave.trimmed());
    GravarArquivoTexto(arquivoResposta_, documento_);
}

// Returns false with no message when the series is outside NFC-e.
bool tNFCe::CancelarOuInutilizar(int venda, const QString &chave, int serie, int numeroInicial, int numeroFinal,
                                 const QString &justificativa)
{
    if (SerieForaNFCe(serie)) return false;
    return CancelarInutilizarNota(venda, chave, serie, numeroInicial, numeroFinal, QString(), justificativa);
}

bool tNFCe::CancelarPorChave(int venda, const QString &chave, const QString &protocolo, const QString &justificativa)
{
    // The zeros passed on for series and numbers are placeholders: with a key,
    // CancelarInutilizarNota takes them from the key.
    if (chave.trimmed().size() != 44) throw ENFCe(QStringLiteral("Chave para cancelamento de NFC-e não informada ou inválida."));
    return CancelarInutilizarNota(venda, chave, 0, 0, 0, protocolo, justificativa);
}

namespace {

// True if any cStat in the reply, at whatever level, has one of the codes. The tags are part of
// the search, so a code found in another field doesn't count.
bool contemStatus(const QString &resposta, std::initializer_list<const char *> codigos)
{
    const QString m = resposta.toUpper();
    for (const char *c : codigos)
        if (m.contains(QStringLiteral("<CSTAT>") + QLatin1String(c) + QStringLiteral("</CSTAT>"))) return true;
    return false;
}

// Two-digit year as the voiding request takes it: 2031 gives "31".
QString anoDoPedido() { return QString::number(QDate::currentDate().year() - 2000).right(2); }

// The reason and status of a reply that did not confirm the operation.
void MostraFalhaDoProcessamento(const QString &resposta)
{
    QString parte = entre(resposta, "infEvento");
    if (parte.isEmpty()) parte = resposta;
    tUtil::MensagemInfo(QStringLiteral("Não foi possível confirmar o processamento da NFC-e.\n") + entre(parte, "xMotivo") +
                        QStringLiteral(" (cStat ") + entre(parte, "cStat") + QStringLiteral(")."));
}

} // namespace

// Chooses the operation from what the authority says about the note: an authorised key is
// cancelled; a key in another state, or a bare number range, is voided. True is returned only when
// the operation was confirmed and its event was stored.
bool tNFCe::CancelarInutilizarNota(int venda, const QString &chave, int serie, int numeroInicial, int numeroFinal,
                                   const QString &protocolo, const QString &justificativa)
{
    QFile::remove(arquivoEnvio_);
    QFile::remove(arquivoResposta_);
    const QString k = chave.trimmed();
    tDadosChaveNFe partes;
    if (!k.isEmpty()) {
        // With a key, its own series and number replace the caller's, and the range shrinks to
        // that single number.
        DecomporChave(k, partes);
        serie = partes.serie.toInt();
        numeroInicial = numeroFinal = partes.nNF.toInt();
    }
    // Called for its effect on the contingency state; its answer does not stop the operation.
    VerificarServico();

    QString cStat, autorizacao, protocoloConsulta;
    if (!k.isEmpty()) {
        ConsultarGravandoResposta(k);
        // These values are copied out now because the cancellation's reply will overwrite
        // documento_.
        cStat = entre(documento_, "cStat").trimmed();
        autorizacao = entre(entre(documento_, "protNFe"), "dhRecbto");
        protocoloConsulta = entre(entre(documento_, "protNFe"), "nProt").trimmed();
    }
    bool sucesso = false;
    // An empty or non-numeric status converts to "0" before it is looked up among the authorised
    // codes.
    if (!k.isEmpty() && CStatAutorizado(QString::number(cStat.toInt()))) {
        const QDateTime agora = QDateTime::currentDateTime();
        const QString momento = agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        // Without a protocol from the caller, the one of the authorisation
        // the consult gave (the event needs it).
        const QString prot = protocolo.trimmed().isEmpty() ? protocoloConsulta : protocolo.trimmed();
        documento_ = componente_->CancelarNF(k, prot, justificativa, momento, 1, FusoHorarioDe(agora), QStringLiteral("1"));
        // Only 135 confirms the cancellation; the whole reply is searched because the lot has a
        // status of its own.
        sucesso = contemStatus(documento_, {"135"});
        QString mes = MesDaData(autorizacao);
        // The note lies under its month of issue when it was authorised in a
        // later month (the transfer files it by its issue).
        const QString emissao = MesDaChave(k);
        if (!emissao.isEmpty() && emissao != mes &&
            !QFileInfo::exists(pastaBackup_.trimmed() + mes + QLatin1Char('/') + k + QStringLiteral("-nfce.xml")) &&
            QFileInfo::exists(pastaBackup_.trimmed() + emissao + QLatin1Char('/') + k + QStringLiteral("-nfce.xml")))
            mes = emissao;
        if (sucesso && !mes.isEmpty()) {
            const QString pastaMes = pastaBackup_.trimmed() + mes + QLatin1Char('/');
            const QString cancelados = pastaMes + QStringLiteral("cancelados/");
            criaPasta(cancelados);
            const QString nota = k + QStringLiteral("-nfce.xml");
            // The authorised note leaves its month folder only once its
            // copy is in "cancelados".
            if (QFileInfo::exists(pastaMes + nota) && CopiaSemSobrescrever(pastaMes + nota, cancelados, nota))
                QFile::remove(pastaMes + nota);
            const QString evento = k + QStringLiteral("-caneve.xml");
            // The event file is copied, not moved: TransferirXmls later takes the original from
            // the recipient folder.
            CopiaSemSobrescrever(componente_->PastaXmlDestinatario().trimmed() + evento, cancelados, evento);
        }
    } else {
        const QString ano = anoDoPedido();
        // 217 says the authority doesn't know the note, so the component's CNPJ and model 65 are
        // used, as for a range without a key. In any other state the key's own CNPJ and model go
        // in the request.
        if (!k.isEmpty() && cStat != QLatin1String("217"))
            documento_ = componente_->InutilizarNF(k, ano, partes.CNPJ, partes.mod, QString::number(serie),
                                                   QString::number(numeroInicial), QString::number(numeroFinal), justificativa);
        else
            documento_ = componente_->InutilizarNF(k, ano, componente_->CNPJ, QStringLiteral("65"), QString::number(serie),
                                                   QString::number(numeroInicial), QString::number(numeroFinal), justificativa);
        sucesso = contemStatus(documento_, {"102", "206", "563", "256"});
        QFile::remove(pastaBackup_.trimmed() + QStringLiteral("Contingencia/") + k + QStringLiteral(".xml"));
    }
    GravarArquivoTexto(arquivoResposta_, documento_);

    if (sucesso) {
        TQuery q;
        // If the sale's stored event is already a voiding (102), the new reply is not recorded
        // over it and the method ends as unconfirmed.
        SQL_Consulta(QStringLiteral("SELECT cstat FROM eventos_nfce WHERE codvnd = :v"), {{QStringLiteral("v"), venda}}, &q, 60);
        if (!q.IsEmpty() && q.FieldByName(QStringLiteral("cstat")).AsString().trimmed() == QLatin1String("102")) sucesso = false;
    }
    if (sucesso) {
        SalvarEvento(documento_, venda);
        return true;
    }
    MostraFalhaDoProcessamento(documento_);
    return false;
}

// Voids a range that belongs to no sale, so nothing goes through SalvarEvento; the reply is only
// written to file and shown. Equal first and last numbers void a single one.
bool tNFCe::InutilizarFaixa(const QString &ano, int serie, int numeroInicial, int numeroFinal, const QString &justificativa)
{
    if (numeroInicial > numeroFinal) MsgAlertaAborta(QStringLiteral("Número final não pode ser menor do que o inicial."));
    QFile::remove(arquivoEnvio_);
    QFile::remove(arquivoResposta_);
    VerificarServico();
    const QString cnpj = soNumero(tAmbiente::Instancia().GetFilial().GetCNPJ());
    // the year of the numbers, as asked (last year's range in January), else the current one
    const QString anoPedido = ano.trimmed().isEmpty() ? anoDoPedido() : ano.trimmed().right(2).rightJustified(2, u'0');
    documento_ = componente_->InutilizarNF(QString(), anoPedido, cnpj, QStringLiteral("65"), QString::number(serie),
                                           QString::number(numeroInicial), QString::number(numeroFinal), justificativa);
    const bool sucesso = contemStatus(documento_, {"102", "241", "563", "256"});
    GravarArquivoTexto(arquivoResposta_, documento_);
    if (sucesso) {
        tUtil::MensagemInfo(QStringLiteral("Status: ") + entre(documento_, "cStat") + QStringLiteral(" - ") +
                            entre(documento_, "xMotivo"));
    } else {
        MostraFalhaDoProcessamento(documento_);
    }
    return sucesso;
}

// ---- DANFCE and backup -------------------------------------------------------------

void tNFCe::EmitirDanfce(const QString &nome) { ProduzirDanfce(nome, false, 1); }

// `nome` may be a file path or a note's key. Local and contingency copies are tried first; only
// when none exists is the authority consulted for the month folder, which overwrites documento_. A
// note that is not found gives a message, not an exception.
void tNFCe::ProduzirDanfce(const QString &nome, bool imprimir, int copias)
{
    const QString n = nome.trimmed();
    QString arquivo;
    // The order is the priority: the first existing file is the one shown or printed.
    const QStringList candidatos = {nome, pastaContingencia_ + n + QStringLiteral(".xml"),
                                    pastaDestinatario_ + n + QStringLiteral("-nfce.xml"),
                                    pastaBackup_ + QStringLiteral("Contingencia/") + n + QStringLiteral(".xml")};
    for (const QString &c : candidatos)
        if (!n.isEmpty() && QFileInfo(c).isFile()) {
            arquivo = c;
            break;
        }
    if (arquivo.isEmpty() && !n.isEmpty() && InternetDisponivel()) {
        const QDate data = DataAutorizacao(n);
        // The month of the authorisation; then the month of issue, under
        // which the transfer keeps the note (a note authorised after the turn
        // of the month, as a contingency note sent later, lies there).
        QStringList meses;
        if (data.isValid()) meses << data.toString(QStringLiteral("yyyy-MM"));
        if (const QString emissao = MesDaChave(n); !emissao.isEmpty() && !meses.contains(emissao)) meses << emissao;
        for (const QString &mes : meses) {
            const QString c = pastaBackup_ + mes + QLatin1Char('/') + n + QStringLiteral("-nfce.xml");
            if (QFileInfo(c).isFile()) {
                arquivo = c;
                break;
            }
        }
    }
    if (arquivo.isEmpty()) {
        tUtil::MensagemInfo(QStringLiteral("XML declarado para emissão do DANFE não encontrado.\n") + nome);
        return;
    }
    const QString xml = leArquivo(arquivo);
    nfc::TDanfceSettings &d = componente_->DanfceSettings;
    // Puts the number of copies back to 1 on leaving the method, even by an exception, so that the
    // next DANFCE doesn't inherit it.
    struct Restaura
    {
        nfc::TDanfceSettings &d;
        ~Restaura() { d.QtdeCopias = 1; }
    } restaura{d};
    d.QtdeCopias = copias > 1 ? copias : 1;
    // Change and amount received are passed on only when there is change to give.
    d.ParamsAvancados = ValorTroco > Currency(0) ? QStringLiteral("ValorTroco= ") + CurrToStr2(2, ValorTroco) +
                                                       QStringLiteral(";ValorRecebido= ") + CurrToStr2(2, ValorRecebido)
                                                 : QString();
    // The printer name is empty if the constructor did not find the configured printer installed.
    if (imprimir) componente_->ImprimirDanfce(xml, impressoraDanfce_);
    else componente_->VisualizarDanfce(xml);
}

// Tries the authorisation's date, then the registration and the date of an event; with none of
// them the result is an invalid date, which ProduzirDanfce tests. Replaces documento_ with the
// consult's reply.
QDate tNFCe::DataAutorizacao(const QString &chave)
{
    if (!ConsultarNota(chave)) return {};
    QString data = entre(entre(documento_, "infProt"), "dhRecbto");
    if (data.isEmpty()) data = entre(documento_, "dhRegEvento");
    if (data.isEmpty()) data = entre(documento_, "dhEvento");
    return QDate::fromString(data.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

// Year and month of issue are digits 3 to 6 of the key: one starting with "353107" gives
// "2031-07". Anything but exactly 44 digits gives an empty string.
QString tNFCe::MesDaChave(const QString &chave)
{
    static const QRegularExpression chave44(QStringLiteral("^\\d{44}$"));
    const QString k = chave.trimmed();
    return chave44.match(k).hasMatch() ? QStringLiteral("20") + k.mid(2, 2) + QLatin1Char('-') + k.mid(4, 2) : QString();
}

// Keeps the first 7 characters if they have the form "yyyy-mm"; any other text gives an empty
// string, which callers take as "no month folder".
QString tNFCe::MesDaData(const QString &data)
{
    static const QRegularExpression mes(QStringLiteral("^\\d{4}-\\d{2}$"));
    const QString m = data.trimmed().left(7);
    return mes.match(m).hasMatch() ? m : QString();
}

// The result tells whether the destination exists, not whether it was copied now: a file already
// there is kept as it is and also gives true. Callers delete the original only after a true
// result.
bool tNFCe::CopiaSemSobrescrever(const QString &origem, const QString &pasta, const QString &nome)
{
    const QString destino = pasta + nome;
    if (!QFileInfo::exists(destino)) QFile::copy(origem, destino);
    return QFileInfo::exists(destino);
}

void tNFCe::MoverArquivoDestinatario(const QString &arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName().trimmed();
    const QString texto = leArquivo(arquivo);
    // The issue date comes first, so a note lies under its month of issue even if authorised
    // later. Events, which lack it, fall back to the dates tried in the loop, where the first one
    // found stays.
    QString data = entre(texto, "dhEmi");
    QString parte = entre(texto, "infProt");
    if (parte.isEmpty()) parte = entre(texto, "infEvento");
    if (parte.isEmpty()) parte = texto;
    for (const char *tag : {"dhRecbto", "dhRegEvento", "dhEvento"})
        if (data.isEmpty()) data = entre(parte, tag);
    // The month folder comes from the file: only a "yyyy-mm" date names it.
    const QString mes = MesDaData(data);
    if (mes.isEmpty()) return;
    const QString pastaMes = pastaBackup_.trimmed() + mes + QLatin1Char('/');
    criaPasta(pastaMes);
    // A name already in the month folder leaves the file where it is.
    if (QFileInfo::exists(pastaMes + nome)) return;
    if (CopiaSemSobrescrever(arquivo, pastaMes, nome)) {
        const QString transferidos = pastaDestinatario_ + QStringLiteral("transferidos/");
        // QFile::copy does not overwrite, so an older copy is removed first. The original goes
        // last, after the month copy is known to exist.
        QFile::remove(transferidos + nome);
        QFile::copy(arquivo, transferidos + nome);
        QFile::remove(arquivo);
    }
}

// The "transferidos" folders are created here because the moves below copy into them without
// creating them.
void tNFCe::TransferirXmls()
{
    const QString destinatario = componente_->PastaXmlDestinatario();
    criaPasta(destinatario + QStringLiteral("transferidos/"));
    criaPasta(pastaContingencia_ + QStringLiteral("transferidos/"));
    // The list is taken before the loop, so removing files during it is harmless; it holds files
    // only, which leaves out the "transferidos" subfolder.
    for (const QFileInfo &f : QDir(destinatario).entryInfoList(QDir::Files, QDir::Name))
        MoverArquivoDestinatario(f.absoluteFilePath());

    const QString backup = pastaBackup_.trimmed() + QStringLiteral("Contingencia/");
    criaPasta(backup);
    for (const QFileInfo &f : QDir(pastaContingencia_).entryInfoList(QDir::Files, QDir::Name)) {
        const QString nome = f.fileName().trimmed();
        // A note already in the backup keeps its local file, which EnviarNFCe deletes together
        // with the backup copy once the note is accepted or rejected.
        if (QFileInfo::exists(backup + nome)) continue;
        if (CopiaSemSobrescrever(f.absoluteFilePath(), backup, nome)) {
            const QString transferidos = pastaContingencia_ + QStringLiteral("transferidos/");
            QFile::remove(transferidos + nome);
            QFile::copy(f.absoluteFilePath(), transferidos + nome);
            QFile::remove(f.absoluteFilePath());
        }
    }
}

/*
 * Reads and writes the program's settings, whose keys and values lie in config.ini passed through
 * Embaralha, with true on the way in and false on the way out. The LeConfig functions parse the
 * file on each call, while tConfig answers from a process-wide cache filled by Carrega on first
 * use. Writers change the file first and the cache only once the file is written, so the two stay
 * in step. Settings the registry marks as secret go to a separate store and are left out of both
 * config.ini and the cache of answers. VerificaConfig examines config.ini for damage and
 * hand-written keys, and LeGravaIni and LeRegistroIni deal with other ini files.
 */
#include "frame/config/Config.h"

#include "frame/config/Ini.h"
#include "frame/config/Pastas.h"
#include "frame/config/RegistroConfig.h"
#include "frame/config/Segredos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QHash>
#include <optional>

namespace {

const QString kSecaoConfig = QStringLiteral("CONFIG");

// Holds the CONFIG section only; settings of other sections are read from the file.
struct Cache
{
    bool carregado = false;
    QHash<QString, QString> valores;   // plain key upper-cased -> plain value
    // The value by the key exactly as a caller spelt it, so the hot paths
    // (a posting asks several settings per line) skip trimming and
    // upper-casing the key on every call. Emptied whenever `valores` changes.
    QHash<QString, QString> porChaveDada;
    // Registry generation that porChaveDada was built against; Valor empties that map when the
    // number differs, since remembered answers may include defaults.
    quint64 geracaoRegistro = 0;
    // Empty means no override, and dev_SemCupom then reads the setting; false is an override like
    // true.
    std::optional<bool> devSemCupom;   // in-memory override
    QString seriesForaNFCe = QStringLiteral("0;0");
};

Cache &cache()
{
    static Cache c;
    return c;
}

// Index of the entry whose plain key is `chave` (case ignored), -1 when none.
qsizetype achaEntrada(const IniFile::Secao &s, const QString &chave)
{
    const QString alvo = chave.trimmed();
    // Stored keys are scrambled, so each one is unscrambled to be compared. The first match wins
    // when a key is there twice.
    for (qsizetype i = 0; i < s.entradas.size(); ++i)
        if (Embaralha(s.entradas[i].chave, false).trimmed().compare(alvo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An ini line ends at a line break: such a value would spill into a line of
// its own and be read back as another key.
bool quebraLinha(const QString &t)
{
    return t.contains(u'\n') || t.contains(u'\r');
}

// A relative name is taken from the application's folder, not from the current working directory.
QString caminhoIni(const QString &arquivo)
{
    if (QFileInfo(arquivo).isAbsolute()) return arquivo;
    return DiretorioAplicacao() + u'/' + arquivo;
}

} // namespace

QString ArquivoConfig()
{
    return DiretorioAplicacao() + QStringLiteral("/config.ini");
}

// Tells a missing entry (nullopt) from one that is present but empty, which LeConfigSecao needs:
// only the missing one falls back to the default.
std::optional<QString> LeConfigNoArquivo(const QString &secao, const QString &chave)
{
    const IniFile ini = IniFile::carrega(ArquivoConfig());
    const IniFile::Secao *s = ini.secao(secao);
    if (!s) return std::nullopt;
    const qsizetype i = achaEntrada(*s, chave);
    if (i < 0) return std::nullopt;
    return Embaralha(s->entradas[i].valor, false);
}

QString LeConfigSecao(const QString &secao, const QString &chave)
{
    const ItemConfig *item = ItemDaConfig(chave);
    // The registry decides by key alone, whatever section was asked for. A secret's copy left in
    // config.ini is not consulted: the answer is the stored secret or, when that is empty, the
    // default.
    if (item && item->segredo) {
        const QString v = LeSegredo(chave);
        return v.isEmpty() ? PadraoLido(*item) : v;
    }
    const std::optional<QString> v = LeConfigNoArquivo(secao, chave);
    if (v) return *v;
    return item ? PadraoLido(*item) : QString();
}

QString LeConfig(const QString &chave)
{
    return LeConfigSecao(kSecaoConfig, chave);
}

// Text that is not a whole number gives 0, so "abc" and "2,5" both read as 0, the same as a
// setting that is really 0.
int LeConfigInteiro(const QString &chave)
{
    bool ok = false;
    const int v = LeConfig(chave).trimmed().toInt(&ok);
    return ok ? v : 0;
}

namespace {

// A decimal setting's value: "2,5" and "2.5" both mean two and a half;
// "1.234,5" has grouping.
Currency decimalDeConfig(QString t)
{
    t = t.trimmed();
    // A comma marks the Brazilian form, where points only group: "1.234,5" becomes "1234.5". With
    // no comma the point is the decimal mark, so "1.234" is a little over one. Text that does not
    // parse gives a default Currency.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return Currency::fromDecimalText(t).value_or(Currency());
}

} // namespace

Currency LeConfigDecimal(const QString &chave) { return decimalDeConfig(LeConfig(chave)); }

namespace {

// Changes only the copy in memory; nothing reaches the disk until the caller calls grava. An
// existing entry keeps its key as written and gets a new value, and a new one is appended with
// both parts scrambled.
void defineNoIni(IniFile &ini, const QString &secao, const QString &chave, const QString &valor)
{
    IniFile::Secao &s = ini.secaoCriada(secao.trimmed().toUpper());
    const qsizetype i = achaEntrada(s, chave);
    if (i >= 0)
        s.entradas[i].valor = Embaralha(valor, true);
    else
        s.entradas.append({Embaralha(chave.trimmed(), true), Embaralha(valor, true)});
}

void atualizaCache(const QString &secao, const QString &chave, const std::optional<QString> &valor)
{
    // Other sections are not cached, and an unloaded cache needs no update because Carrega will
    // read the file just written.
    if (secao.trimmed().compare(kSecaoConfig, Qt::CaseInsensitive) != 0 || !cache().carregado) return;
    if (valor)
        cache().valores.insert(chave.trimmed().toUpper(), *valor);
    else
        cache().valores.remove(chave.trimmed().toUpper());
    // One key may have been remembered under several spellings, such as "NfeSerie" and "NFESERIE",
    // so the whole map goes rather than one entry.
    cache().porChaveDada.clear();
}

} // namespace

// Returns false with nothing written when the key is blank or either text has a line break. An
// empty value is stored as an entry of its own here, unlike in GravaConfiguracoes, where it
// removes the entry.
bool GravaConfigSecao(const QString &secao, const QString &chave, const QString &valor)
{
    if (chave.trimmed().isEmpty() || quebraLinha(chave) || quebraLinha(valor)) return false;
    // A secret never goes into config.ini, whose scrambling anyone can undo.
    if (ConfigSecreta(chave)) return GravaSegredo(chave, valor) && RemoveConfig(chave);
    IniFile ini = IniFile::carrega(ArquivoConfig());
    defineNoIni(ini, secao, chave, valor);
    if (!ini.grava(ArquivoConfig())) return false;
    atualizaCache(secao, chave, valor);
    return true;
}

// Saves several settings with a single write of config.ini. All pairs are checked before anything
// is touched, so one bad value stops the whole batch. On failure it returns false and, when erro
// is given, puts the message there.
bool GravaConfiguracoes(const QList<QPair<QString, QString>> &valores, QString *erro)
{
    auto falha = [erro](const QString &t) {
        if (erro) *erro = t;
        return false;
    };
    for (const auto &[chave, valor] : valores)
        if (chave.trimmed().isEmpty() || quebraLinha(chave) || quebraLinha(valor))
            return falha(QStringLiteral("A configuração %1 tem um valor inválido (quebra de linha).").arg(chave));
    IniFile ini = IniFile::carrega(ArquivoConfig());
    bool mudouIni = false;
    // Secrets are only collected in the loop and stored after it, ahead of config.ini. The old
    // copy therefore leaves the file only once the new value is in the store.
    QList<QPair<QString, QString>> segredos;
    for (const auto &[chave, valor] : valores) {
        const ItemConfig *item = ItemDaConfig(chave);
        if (item && item->segredo) {
            segredos << qMakePair(chave, valor);
            // An older copy of the secret goes out of config.ini as well.
            if (IniFile::Secao *s = ini.secao(kSecaoConfig)) {
                const qsizetype i = achaEntrada(*s, chave);
                if (i >= 0) {
                    s->entradas.removeAt(i);
                    // Set only if an old copy was found, so a batch of nothing but secrets
                    // normally leaves config.ini unwritten.
                    mudouIni = true;
                }
            }
            continue;
        }
        // A registered setting goes to the section its registry entry names; an unknown key goes
        // to CONFIG.
        const QString secao = item ? item->secao : kSecaoConfig;
        if (valor.isEmpty()) {
            // Empty: the setting goes back to its default.
            if (IniFile::Secao *s = ini.secao(secao)) {
                const qsizetype i = achaEntrada(*s, chave);
                if (i >= 0) s->entradas.removeAt(i);
            }
        } else {
            defineNoIni(ini, secao, chave, valor);
        }
        mudouIni = true;
    }
    for (const auto &[chave, valor] : segredos)
        if (!GravaSegredo(chave, valor))
            return falha(QStringLiteral("Não foi possível gravar %1 (deve ser um arquivo só deste usuário, 0600).")
                             .arg(ArquivoSegredos()));
    if (mudouIni && !ini.grava(ArquivoConfig()))
        return falha(QStringLiteral("Não foi possível gravar %1.").arg(ArquivoConfig()));
    // Reached only after the writes succeeded, so a failed save does not leave the cache with
    // values the file lacks. An empty value is passed as nullopt, which drops the key and lets
    // Valor find the default again.
    for (const auto &[chave, valor] : valores) {
        const ItemConfig *item = ItemDaConfig(chave);
        if (item && item->segredo) continue;
        atualizaCache(item ? item->secao : kSecaoConfig, chave,
                      valor.isEmpty() ? std::nullopt : std::optional<QString>(valor));
    }
    return true;
}

bool GravaConfig(const QString &chave, const QString &valor)
{
    return GravaConfigSecao(kSecaoConfig, chave, valor);
}

// A key that is not there counts as removed and gives true without writing. GravaConfigSecao
// depends on this, since most secrets have no older copy in config.ini.
bool RemoveConfig(const QString &chave)
{
    IniFile ini = IniFile::carrega(ArquivoConfig());
    IniFile::Secao *s = ini.secao(kSecaoConfig);
    const qsizetype i = s ? achaEntrada(*s, chave) : -1;
    if (i < 0) return true;
    s->entradas.removeAt(i);
    if (!ini.grava(ArquivoConfig())) return false;
    cache().valores.remove(chave.trimmed().toUpper());
    cache().porChaveDada.clear();
    return true;
}

namespace {

// A letter followed by letters, digits or underscores. VerificaConfig uses this to tell readable
// key names from scrambled text.
bool ehNomeDeChave(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return re.match(t).hasMatch();
}

// Settings a person is likely to write by hand: every registered key
// (DATABASE_SENHA too, though it lives in the secrets store: a hand-written
// one is still reported).
bool ehChaveConhecida(const QString &t)
{
    return ItemDaConfig(t) != nullptr;
}

} // namespace

QString ComandoDoPrograma(const QString &opcoes)
{
    return QStringLiteral("scripts/run %1 (na pasta do código-fonte do Orvan)").arg(opcoes);
}

// Looks at config.ini without changing it. Damage to the file as a whole sets danificado and
// motivo and ends the check at the first finding; otherwise each hand-written key adds a warning
// and the file still counts as usable. A missing file is no problem and gives an empty result.
ProblemasConfig VerificaConfig()
{
    ProblemasConfig r;
    const QString caminho = ArquivoConfig();
    if (!QFileInfo::exists(caminho)) return r;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        r.danificado = true;
        r.motivo = QStringLiteral("o arquivo %1 não pode ser lido (%2).").arg(caminho, f.errorString());
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.contains('\0')) {
        r.danificado = true;
        r.motivo = QStringLiteral("o arquivo %1 não é um arquivo de texto.").arg(caminho);
        return r;
    }
    // The program ends every line it writes: a file whose last line has no
    // end was cut (a full disk, a copy stopped), and that line's value with it.
    if (!bytes.trimmed().isEmpty() && !bytes.endsWith('\n')) {
        r.danificado = true;
        // With no line break in the file lastIndexOf gives -1, so the text starts at 0 and the
        // single line is taken whole.
        const QString ultima = QString::fromUtf8(bytes.mid(bytes.lastIndexOf('\n') + 1));
        const qsizetype igual = ultima.indexOf(u'=');
        // The cut took the end of the line, so the key before "=" may still be intact. If it
        // unscrambles to a registered setting, the message can name it and the command to save it
        // again; otherwise the advice is general.
        const ItemConfig *item = igual > 0 ? ItemDaConfig(Embaralha(ultima.left(igual).trimmed(), false)) : nullptr;
        if (item)
            r.motivo = QStringLiteral("a última linha do arquivo %1, a da configuração %2, foi cortada. "
                                      "Grave-a de novo com: %3")
                           .arg(caminho, item->chave,
                                ComandoDoPrograma(item->chave.compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0
                                                      ? QStringLiteral("--database URL")
                                                      : QStringLiteral("--setting %1=VALOR").arg(item->chave)));
        else
            r.motivo = QStringLiteral("a última linha do arquivo %1 foi cortada. Grave de novo as configurações "
                                      "(veja as gravadas com: %2).")
                           .arg(caminho, ComandoDoPrograma(QStringLiteral("--settings")));
        return r;
    }
    const IniFile ini = IniFile::carrega(caminho);
    // Entries are kept by section, so text without a section header yields no settings at all even
    // though the file has content.
    if (!bytes.trimmed().isEmpty() && ini.secoes().isEmpty()) {
        r.danificado = true;
        r.motivo = QStringLiteral("o arquivo %1 não tem nenhuma seção (como [CONFIG]).").arg(caminho);
        return r;
    }
    for (const IniFile::Secao &s : ini.secoes()) {
        for (const IniFile::Entrada &e : s.entradas) {
            const QString bruta = e.chave.trimmed();
            // Both readings are needed, because unscrambling a hand-written name may by chance
            // give something that also looks like a name. A raw "DATABASE" is then still reported,
            // as it is registered and its unscrambled form is not.
            const QString plana = Embaralha(bruta, false).trimmed();
            // Keys are stored scrambled: a key that reads as a setting's name
            // only before unscrambling was written by hand and is never read.
            const bool textoSimples =
                ehNomeDeChave(bruta) && (!ehNomeDeChave(plana) || (ehChaveConhecida(bruta) && !ehChaveConhecida(plana)));
            if (!textoSimples) continue;
            r.chavesIgnoradas << bruta.toUpper();
            QString aviso = QStringLiteral("Configuração %1 ignorada: a chave está em texto simples na seção [%2] de %3, "
                                           "e as chaves do config.ini são gravadas codificadas.")
                                .arg(bruta, s.nome, caminho);
            // These two get the exact command to use: the address through one option, the password
            // through another that keeps it out of config.ini.
            if (bruta.compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0)
                aviso += QStringLiteral(" Grave-a com: ") + ComandoDoPrograma(QStringLiteral("--database URL"));
            else if (bruta.compare(QLatin1String("DATABASE_SENHA"), Qt::CaseInsensitive) == 0)
                aviso += QStringLiteral(" Grave-a com: %1; a senha fica em %2, não no config.ini.")
                             .arg(ComandoDoPrograma(QStringLiteral("--database-password")), ArquivoSegredos());
            r.avisos << aviso;
        }
    }
    return r;
}

// Reads or writes one entry of any ini file, without passing it through Embaralha. A null
// novoValor means read; an empty but non-null one is a write of an empty value.
bool LeGravaIni(const QString &arquivo, const QString &secao, const QString &chave,
                QString &valor, const QString &novoValor)
{
    const QString caminho = caminhoIni(arquivo);
    const QString sec = secao.trimmed().toUpper();
    const QString key = chave.trimmed().toUpper();
    IniFile ini = IniFile::carrega(caminho);
    if (novoValor.isNull()) {
        // A missing entry leaves valor as the caller set it, so a default can be placed there
        // beforehand. The read returns true either way.
        if (ini.contem(sec, key)) valor = ini.valor(sec, key);
        return true;
    }
    if (key.isEmpty() || quebraLinha(key) || quebraLinha(novoValor)) return false;
    ini.define(sec, key, novoValor);
    // The target folder may not exist yet, and writing the file would not create it.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    return ini.grava(caminho);
}

namespace {
// Kept inside a function so that it is built on first use, whatever the order in which other
// static objects start.
std::function<void(const QString &, const QString &)> &gravadorRegistro()
{
    static std::function<void(const QString &, const QString &)> g;
    return g;
}
} // namespace

void SetGravadorFlagRegistro(std::function<void(const QString &, const QString &)> gravador)
{
    gravadorRegistro() = std::move(gravador);
}

// Reads a key from the CONFIG section of Registro.ini in the temporary folder, scrambled like
// config.ini. With gravar set, the value is also handed to the function given to
// SetGravadorFlagRegistro, even when the key was not found and the value is empty; with no
// function set, that step is skipped.
QString LeRegistroIni(const QString &chave, bool gravar)
{
    const IniFile ini = IniFile::carrega(DiretorioTemp() + QStringLiteral("/Registro.ini"));
    QString valor;
    if (const IniFile::Secao *s = ini.secao(kSecaoConfig)) {
        const qsizetype i = achaEntrada(*s, chave);
        if (i >= 0) valor = Embaralha(s->entradas[i].valor, false);
    }
    if (gravar && gravadorRegistro()) gravadorRegistro()(chave.trimmed().toUpper(), valor);
    return valor;
}

// ---- tConfig -------------------------------------------------------------

void tConfig::Carrega()
{
    Cache &c = cache();
    // Starts from empty maps, so a reload also forgets keys deleted from the file. The
    // dev_SemCupom override and the NFC-e series list are not touched.
    c.valores.clear();
    c.porChaveDada.clear();
    const IniFile ini = IniFile::carrega(ArquivoConfig());
    if (const IniFile::Secao *s = ini.secao(kSecaoConfig)) {
        for (const auto &e : s->entradas) {
            const QString k = Embaralha(e.chave, false).trimmed().toUpper();
            // The first of two equal keys wins, as LeConfig reads it.
            if (!c.valores.contains(k)) c.valores.insert(k, Embaralha(e.valor, false));
        }
    }
    c.carregado = true;
}

void tConfig::Limpa()
{
    // Unlike Carrega, this also drops the dev_SemCupom override and returns the series list to
    // "0;0". The file is read again at the next Valor.
    cache() = Cache();
}

// Looks first under the exact spelling given, then in the loaded values by upper-case key, then at
// the registered default. The answer is remembered under the given spelling, even when it is a
// default or empty.
QString tConfig::Valor(const QString &chave)
{
    Cache &c = cache();
    if (!c.carregado) Carrega();
    // A key registered after a value was remembered may bring a default.
    if (c.geracaoRegistro != RegistroConfig::instancia().geracao()) {
        c.porChaveDada.clear();
        c.geracaoRegistro = RegistroConfig::instancia().geracao();
    }
    const auto dada = c.porChaveDada.constFind(chave);
    if (dada != c.porChaveDada.constEnd()) return *dada;
    const ItemConfig *item = ItemDaConfig(chave);
    // Secrets are read from their store each time and never kept here.
    if (item && item->segredo) {
        const QString v = LeSegredo(chave);
        return v.isEmpty() ? PadraoLido(*item) : v;
    }
    const auto i = c.valores.constFind(chave.trimmed().toUpper());
    const QString v = i != c.valores.constEnd() ? *i : item ? PadraoLido(*item) : QString();
    c.porChaveDada.insert(chave, v);
    return v;
}

bool tConfig::Liga(const QString &chave)
{
    // Exact comparison: "true" or "TRUE " with a space counts as off.
    return Valor(chave) == QLatin1String("TRUE");
}

int tConfig::Inteiro(const QString &chave)
{
    bool ok = false;
    const int v = Valor(chave).trimmed().toInt(&ok);
    return ok ? v : 0;
}

Currency tConfig::Moeda(const QString &chave) { return decimalDeConfig(Valor(chave)); }

OrdemData tConfig::OrdemDataSql()
{
    // Only "MDY", in any case, selects month first; a missing or unknown value falls to year
    // first.
    return Valor(QStringLiteral("DATAORDEM")).trimmed().compare(QLatin1String("MDY"), Qt::CaseInsensitive) == 0
               ? OrdemData::MesDiaAno
               : OrdemData::AnoMesDia;
}

int tConfig::EcfTefOperadora()
{
    const int v = Inteiro(QStringLiteral("EcfTefOperadora"));
    // Only 1 to 4 are accepted; 7, a negative number or plain text gives 0.
    return v >= 1 && v <= 4 ? v : 0;
}

int tConfig::PdvNMaxParcela()
{
    // At least one instalment: a missing, unreadable, zero or negative setting gives 1.
    return std::max(1, Inteiro(QStringLiteral("PdvNMaxParcela")));
}

bool tConfig::dev_SemCupom()
{
    // The override comes before the setting and is not written to config.ini; it lasts until
    // Limpa.
    if (cache().devSemCupom) return *cache().devSemCupom;
    return Liga(QStringLiteral("dev_SemCupom"));
}

void tConfig::SetDev_SemCupom(bool valor)
{
    if (!cache().carregado) Carrega();
    cache().devSemCupom = valor;
}

QString tConfig::SegtoPadrao()
{
    const QString v = Valor(QStringLiteral("SegtoPadrao")).trimmed();
    return v.isEmpty() ? QStringLiteral("0") : v;
}

int tConfig::ServCtrl()
{
    return Inteiro(QStringLiteral("ServCtrl"));
}

QString tConfig::RotuloServCtrl()
{
    switch (ServCtrl()) {
    case 1: return QStringLiteral("Automóvel");
    case 2: return QStringLiteral("Animal");
    default: return QStringLiteral("Automóvel/Animal");
    }
}

QString tConfig::RotuloServCtrlPlural()
{
    switch (ServCtrl()) {
    case 1: return QStringLiteral("Automóveis");
    case 2: return QStringLiteral("Animais");
    default: return QStringLiteral("Automóvel/Animais");
    }
}

QString tConfig::NfeSerie()
{
    const QString v = Valor(QStringLiteral("NfeSerie")).trimmed();
    return v.isEmpty() ? QStringLiteral("1") : v;
}

QString tConfig::SeriesForaNFCe()
{
    return cache().seriesForaNFCe;
}

void tConfig::SetSeriesForaNFCe(const QString &lista)
{
    // Puts "0" at both ends and squeezes repeated separators: "1;2" becomes "0;1;2;0", and an
    // empty list gives "0;;0" and then "0;0". The loop repeats until no ";;" is left, as one pass
    // over a long run can leave some.
    QString s = QStringLiteral("0;") + lista.trimmed() + QStringLiteral(";0");
    while (s.contains(QLatin1String(";;"))) s.replace(QLatin1String(";;"), QLatin1String(";"));
    cache().seriesForaNFCe = s;
}

// The "0" padding at both ends keeps the SQL lists from being empty; it is not
// a series of the list, so only ";series;" inside the text counts.
bool tConfig::SerieForaNFCe(const QString &serie)
{
    // The separators on both sides force a whole match: in "0;12;0" series "12" is found and "1"
    // is not.
    return SeriesForaNFCe().contains(u';' + serie.trimmed() + u';');
}

QString tConfig::SeriesForaNFCeVirgulas()
{
    // Works on a copy, so the stored list keeps its semicolons: "0;1;2;0" comes out as "0,1,2,0".
    return QString(SeriesForaNFCe()).replace(u';', u',');
}

int tConfig::TipoIntegracaoFiscal()
{
    const int v = Inteiro(QStringLiteral("TipoIntegracaoFiscal"));
    return v >= 1 && v <= 3 ? v : 0;
}

QString tConfig::PastaImagens()
{
    QString base = Pastas().online;
    // With no online folder the result is empty; going on would give "/img/", a folder at the root
    // of the disk.
    if (base.isEmpty()) return QString();
    if (!base.endsWith(u'/')) base += u'/';
    return base + QStringLiteral("img/");
}

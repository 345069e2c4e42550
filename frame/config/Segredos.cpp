/*
 * Keeps named secrets in an INI file that is read or written only after its type, owner and mode
 * pass a check. Branch secrets are ordinary entries under a composed key, so they take the same
 * path. A read that finds no entry in the store falls back to the settings file and moves the
 * value across through the write function. Masking a text reads the registered secrets through
 * that same read, so it can trigger the move and the log lines too.
 */
#include "frame/config/Segredos.h"

#include "frame/config/Config.h"
#include "frame/config/Ini.h"
#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/config/RegistroConfig.h"

#include <QUrl>

#include <QFile>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSecao = QStringLiteral("SEGREDOS");

enum class Estado { Ausente, Privado, Exposto };

// The store may be read only when it is a regular file of this user that
// nobody else may read or write.
Estado estadoDoArquivo(const QString &caminho)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link is judged as itself and fails the
    // regular-file test below. Any lstat failure counts as absent.
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0) return Estado::Ausente;
    // The mask 077 covers the group and other bits: 0600 leaves 0 and passes, 0640 leaves 040 and
    // is refused.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return Estado::Exposto;
    return Estado::Privado;
}

bool quebraLinha(const QString &t) { return t.contains(u'\n') || t.contains(u'\r'); }

} // namespace

QString ArquivoSegredos()
{
    return DiretorioAplicacao() + QStringLiteral("/segredos.ini");
}

QString ProblemaSegredos()
{
    const QString caminho = ArquivoSegredos();
    if (estadoDoArquivo(caminho) != Estado::Exposto) return QString();
    return QStringLiteral("O arquivo de segredos %1 foi recusado: outros usuários podem lê-lo ou ele não é um arquivo "
                          "deste usuário. Deixe-o só para o dono (chmod 600 %1) e troque as senhas que ele guarda.")
        .arg(caminho);
}

QString LeSegredo(const QString &nome)
{
    // Names are normalised as in GravaSegredo, so " token " and "TOKEN" reach the same entry.
    const QString chave = nome.trimmed().toUpper();
    if (chave.isEmpty()) return QString();
    const QString caminho = ArquivoSegredos();
    const Estado estado = estadoDoArquivo(caminho);
    if (estado == Estado::Exposto) {
        RegistraLog(QStringLiteral("Arquivo de segredos %1 recusado: outros usuários podem lê-lo ou não é um arquivo "
                                   "deste usuário (permissões devem ser 0600).")
                        .arg(caminho));
        return QString();
    }
    if (estado == Estado::Privado) {
        const IniFile ini = IniFile::carrega(caminho);
        // An entry in the store wins even when its value is empty; the settings file is then not
        // consulted.
        if (ini.contem(kSecao, chave)) return ini.valor(kSecao, chave);
    }
    // From before the store: move it out of the settings file.
    const QString antigo = LeConfigNoArquivo(QStringLiteral("CONFIG"), chave).value_or(QString());
    if (antigo.isEmpty()) return QString();
    // The old copy is removed only after the store has taken the value. If the write fails the
    // value is still returned, and the next read tries the move again.
    if (GravaSegredo(chave, antigo)) {
        RemoveConfig(chave);
        RegistraLog(QStringLiteral("Configuração %1 movida para o arquivo de segredos.").arg(chave));
    }
    return antigo;
}

bool GravaSegredo(const QString &nome, const QString &valor)
{
    const QString chave = nome.trimmed().toUpper();
    if (chave.isEmpty() || quebraLinha(chave) || quebraLinha(valor)) return false;
    const QString caminho = ArquivoSegredos();
    const Estado estado = estadoDoArquivo(caminho);
    if (estado == Estado::Exposto) {
        // Never trusted nor taken over: someone must look at it first.
        RegistraLog(QStringLiteral("Arquivo de segredos %1 recusado para gravação: permissões devem ser 0600.").arg(caminho));
        return false;
    }
    // The existing entries are loaded first because the file is written back as a whole.
    IniFile ini = estado == Estado::Ausente ? IniFile() : IniFile::carrega(caminho);
    if (valor.isEmpty())
        ini.remove(kSecao, chave);
    else
        ini.define(kSecao, chave, valor);
    // The mode is checked again after writing, so true also means the resulting file is private.
    return ini.grava(caminho) && estadoDoArquivo(caminho) == Estado::Privado;
}

QString ChaveSegredoFilial(const QString &nome, int filial)
{
    return nome.trimmed().toUpper() + QStringLiteral("_FILIAL") + QString::number(filial);
}

QString LeSegredoFilial(const QString &nome, int filial)
{
    // Branch codes start at 1; zero or a negative code reads as empty without touching the store.
    return filial > 0 ? LeSegredo(ChaveSegredoFilial(nome, filial)) : QString();
}

bool GravaSegredoFilial(const QString &nome, int filial, const QString &valor)
{
    return filial > 0 && GravaSegredo(ChaveSegredoFilial(nome, filial), valor);
}

QString OcultaSegredos(const QString &texto, const QStringList &outros)
{
    QStringList valores = outros;
    for (const ItemConfig &item : RegistroConfig::instancia().itens())
        if (item.segredo) valores << LeSegredo(item.chave);
    QStringList formas;
    for (const QString &v : std::as_const(valores)) {
        // A secret "a b" is also masked as "a%20b". Empty forms are left out because an empty
        // pattern would match everywhere in the text.
        for (const QString &f : {v, v.trimmed(), QString::fromUtf8(QUrl::toPercentEncoding(v)),
                                 QString::fromUtf8(QUrl::toPercentEncoding(v.trimmed()))})
            if (!f.isEmpty() && !formas.contains(f)) formas << f;
    }
    // the longest first: a secret inside another is not left half shown
    std::sort(formas.begin(), formas.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString r = texto;
    for (const QString &f : std::as_const(formas)) r.replace(f, QStringLiteral("********"));
    return r;
}

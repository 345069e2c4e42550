/*
 * Holds an ini file in memory as an ordered list of sections, each with its ordered entries.
 * carrega parses the text into that list, the lookup and edit methods work on it, and grava writes
 * the whole list back, so an edit reaches the disk only when grava runs. Comment lines, blank
 * lines and lines without "=" are not kept in the list, so grava does not write them.
 */
#include "frame/config/Ini.h"

#include "frame/core/Arquivos.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::carrega(const QString &path)
{
    IniFile ini;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return ini;
    QString texto = TextoUtf8OuLatin1(f.readAll());
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    // Points into the section list, whose elements may move when a section is added; it stays good
    // because each header line sets it again.
    Secao *atual = nullptr;
    const QStringList linhas = texto.split(u'\n');
    for (QString linha : linhas) {
        if (linha.endsWith(u'\r')) linha.chop(1);
        const QString t = linha.trimmed();
        if (t.isEmpty() || t.startsWith(u';')) continue;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            const QString nome = t.mid(1, t.size() - 2).trimmed();
            atual = &ini.secaoCriada(nome);
            continue;
        }
        // The first "=" splits the raw line, so spaces in the value survive: "A = b=c" gives key
        // "A" and value " b=c". Entries before the first header are dropped.
        const qsizetype eq = linha.indexOf(u'=');
        if (eq < 0 || !atual) continue;
        atual->entradas.append({linha.left(eq).trimmed(), linha.mid(eq + 1)});
    }
    return ini;
}

bool IniFile::grava(const QString &path) const
{
    QString texto;
    for (const Secao &s : secoes_) {
        texto += u'[' + s.nome + QStringLiteral("]\r\n");
        for (const Entrada &e : s.entradas)
            texto += e.chave + u'=' + e.valor + QStringLiteral("\r\n");
        texto += QStringLiteral("\r\n");
    }
    // Settings hold scrambled passwords and addresses: owner-only, also when
    // an older copy was readable by others (the new file replaces it).
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Set before any text is written, so the content never sits in a file others can read; on
    // failure the old file stays.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    // A failed write makes commit return false, so the result is not checked here.
    f.write(texto.toUtf8());
    return f.commit();
}

IniFile::Secao *IniFile::secao(const QString &nome)
{
    for (Secao &s : secoes_)
        if (igual(s.nome, nome.trimmed())) return &s;
    return nullptr;
}

const IniFile::Secao *IniFile::secao(const QString &nome) const
{
    for (const Secao &s : secoes_)
        if (igual(s.nome, nome.trimmed())) return &s;
    return nullptr;
}

// The reference is good only until another section is added.
IniFile::Secao &IniFile::secaoCriada(const QString &nome)
{
    if (Secao *s = secao(nome)) return *s;
    secoes_.append({nome.trimmed(), {}});
    return secoes_.last();
}

bool IniFile::contem(const QString &secaoNome, const QString &chave) const
{
    if (const Secao *s = secao(secaoNome))
        for (const Entrada &e : s->entradas)
            if (igual(e.chave, chave.trimmed())) return true;
    return false;
}

QString IniFile::valor(const QString &secaoNome, const QString &chave, const QString &padrao) const
{
    if (const Secao *s = secao(secaoNome))
        for (const Entrada &e : s->entradas)
            if (igual(e.chave, chave.trimmed())) return e.valor;
    return padrao;
}

// Changes the first matching entry, the one valor returns when a key is repeated; a new key goes
// last in its section.
void IniFile::define(const QString &secaoNome, const QString &chave, const QString &valor)
{
    Secao &s = secaoCriada(secaoNome);
    for (Entrada &e : s.entradas)
        if (igual(e.chave, chave.trimmed())) { e.valor = valor; return; }
    s.entradas.append({chave.trimmed(), valor});
}

bool IniFile::remove(const QString &secaoNome, const QString &chave)
{
    Secao *s = secao(secaoNome);
    if (!s) return false;
    for (qsizetype i = 0; i < s->entradas.size(); ++i)
        if (igual(s->entradas[i].chave, chave.trimmed())) { s->entradas.removeAt(i); return true; }
    return false;
}

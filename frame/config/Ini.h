// Windows-style ini files ("[SECTION]" then "key=value" lines), read and
// written by hand rather than through QSettings: QSettings escapes keys and
// values in its own way, while the files here are shared with other
// workstations and tools that expect plain lines. Section and key lookups
// ignore case; the file is saved atomically.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class IniFile
{
public:
    struct Entrada { QString chave; QString valor; };
    struct Secao { QString nome; QList<Entrada> entradas; };

    // Reads `path`; a missing or unreadable file gives an empty document.
    static IniFile carrega(const QString &path);
    // Writes the document to `path` (UTF-8, CR LF, readable by its owner
    // only); false when it cannot.
    bool grava(const QString &path) const;

    bool contem(const QString &secao, const QString &chave) const;
    QString valor(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
    void define(const QString &secao, const QString &chave, const QString &valor);
    bool remove(const QString &secao, const QString &chave);

    // Raw access for files whose keys are scrambled: the caller matches keys itself.
    QList<Secao> &secoes() { return secoes_; }
    const QList<Secao> &secoes() const { return secoes_; }
    Secao *secao(const QString &nome);
    const Secao *secao(const QString &nome) const;
    Secao &secaoCriada(const QString &nome);

private:
    QList<Secao> secoes_;
};

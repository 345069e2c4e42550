// The reports a test's screens lay out, kept instead of previewed while the
// object lives, with the text of each one's pages.
#pragma once

#include "frame/datareports/FormRelat.h"

#include <QList>
#include <QStringList>

class RelatoriosCapturados
{
public:
    RelatoriosCapturados()
    {
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) { documentos << d; });
    }
    ~RelatoriosCapturados() { TFormRelat::DefineSaida({}); }
    RelatoriosCapturados(const RelatoriosCapturados &) = delete;
    RelatoriosCapturados &operator=(const RelatoriosCapturados &) = delete;

    int size() const { return int(documentos.size()); }
    // Every page's lines of the report, one text, joined by `separador`.
    QString texto(int documento, QChar separador = u'\n') const
    {
        QStringList t;
        for (int p = 0; p < documentos.value(documento).quantidadePaginas(); ++p) t << documentos[documento].textos(p);
        return t.join(separador);
    }
    // texto() of the last report ("" when none was laid out).
    QString ultimo(QChar separador = u'\n') const { return texto(size() - 1, separador); }

    QList<RelDocumento> documentos;
};

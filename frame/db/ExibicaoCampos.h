#pragma once

// Display properties of a result's fields, set by field name. A name the
// result lacks is passed over, so one list serves a query whose columns
// vary with its filters.

#include "frame/db/DataSet.h"

#include <initializer_list>
#include <utility>

inline void RotulaCampos(TDataSet &ds, std::initializer_list<std::pair<const char *, const char *>> rotulos)
{
    for (const auto &r : rotulos)
        if (TField *f = ds.FindField(QString::fromLatin1(r.first))) f->SetDisplayLabel(QString::fromUtf8(r.second));
}

inline void FormataCampos(TDataSet &ds, std::initializer_list<const char *> campos, const QString &formato)
{
    for (const char *c : campos)
        if (TField *f = ds.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(formato);
}

inline void OcultaCampos(TDataSet &ds, std::initializer_list<const char *> campos)
{
    for (const char *c : campos)
        if (TField *f = ds.FindField(QString::fromLatin1(c))) f->SetVisible(false);
}

// Columns that hold dates but may come as text (on SQLite an expression such
// as MAX(v.data) or CASE ... END has no declared type): shown as the date
// columns are, dd/MM/yyyy, with the time when it is not midnight; a text that
// is no date is shown as it is.
inline void ExibeComoData(TDataSet &ds, std::initializer_list<const char *> campos)
{
    for (const char *c : campos)
        if (TField *f = ds.FindField(QString::fromLatin1(c)))
            f->SetOnGetText([](const TField &campo) {
                if (campo.IsNull()) return QString();
                const QString data = TField::TextoDe(TipoCampo::DataHora, campo.Value());
                return data.isEmpty() ? campo.AsString() : data;
            });
}

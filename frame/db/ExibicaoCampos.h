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

// Builders the pricing and price-report screens share.
#pragma once

#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QBoxLayout>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <functional>

// The screen's bold heading.
inline QLabel *NovoTituloTela(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    EmNegrito(l);
    return l;
}

// A dialog's fields under its heading: the heading added to the column
// `coluna` of `pai`, then the form layout returned for the fields.
inline QFormLayout *FormularioComTitulo(QBoxLayout *coluna, QWidget *pai, const QString &titulo)
{
    coluna->addWidget(NovoTituloTela(pai, titulo));
    auto *f = new QFormLayout;
    coluna->addLayout(f);
    return f;
}

// A moment of a promotion's period: the date edit `nomeData` (at most 100
// pixels wide) and the time edit `nomeHora` (at most 8 characters, 70 pixels
// wide), read aloud as "Data Inicial"/"Hora Inicial" or "Data Final"/"Hora
// Final".
inline void DataEHora(QWidget *pai, bool inicial, const char *nomeData, TEditDate *&data, const char *nomeHora, QLineEdit *&hora)
{
    data = NovoControle<TEditDate>(pai, QLatin1String(nomeData));
    data->setMaximumWidth(100);
    data->setAccessibleName(inicial ? QStringLiteral("Data Inicial") : QStringLiteral("Data Final"));
    hora = NovoEdit(pai, QLatin1String(nomeHora), 8);
    hora->setMaximumWidth(70);
    hora->setAccessibleName(inicial ? QStringLiteral("Hora Inicial") : QStringLiteral("Hora Final"));
}

// Builders the pricing and price-report screens share.
#pragma once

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
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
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

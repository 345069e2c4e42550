// Builders the pricing and price-report screens share.
#pragma once

#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QFont>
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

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

// A button whose click runs `f` protected (a refusal shows its message).
inline QPushButton *NovoBotaoProtegido(QWidget *pai, QAnyStringView nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoBotao(pai, nome, texto);
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(f)] { ExecutaProtegido(f); });
    return b;
}

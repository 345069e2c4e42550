// Small builders the screens share while they lay out their controls.
#pragma once

#include "frame/forms/Protegido.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <functional>

// A value shown read-only: a label in a sunken panel, named `nome` (the
// name the screen's code and its tests find it by).
inline QLabel *NovoPainel(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Runs `f` protected (ExecutaProtegido) each time the edit loses the focus
// or Enter is pressed in it.
inline void AoSairProtegido(QLineEdit *e, std::function<void()> f)
{
    QObject::connect(e, &QLineEdit::editingFinished, e, [f = std::move(f)] { ExecutaProtegido(f); });
}

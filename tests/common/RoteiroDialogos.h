// A screen test's answers to the dialogs its screens open.
#pragma once

#include "frame/forms/Dialogos.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

// While it lives, every dialog shown runs the next script of `roteiros`, in
// the order they were added, and with none left is refused; `abertos` keeps
// the class name of each dialog shown.
class RoteiroDialogos
{
public:
    using Roteiro = std::function<void(QDialog &)>;

    RoteiroDialogos()
    {
        Dialogos::SetRoteiro([this](QDialog &d) {
            abertos << QString::fromLatin1(d.metaObject()->className());
            if (roteiros.isEmpty()) return d.reject();
            roteiros.takeFirst()(d);
        });
    }
    ~RoteiroDialogos() { Dialogos::SetRoteiro({}); }
    RoteiroDialogos(const RoteiroDialogos &) = delete;
    RoteiroDialogos &operator=(const RoteiroDialogos &) = delete;

    QList<Roteiro> roteiros;
    QStringList abertos;
};

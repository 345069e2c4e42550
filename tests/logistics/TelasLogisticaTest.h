// Shared by the logistics screen tests over a fixture `Base` of this folder:
// the frame's look-up models registered, the dialogs answered by `roteiros`
// (RoteiroDialogos, each dialog's class in `abertos`) and every report kept
// instead of shown: its first page's lines in `impressos`, joined by '\n',
// and whether it went straight to the printer in `direto`.
#pragma once

#include "common/RoteiroDialogos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/reportengine/Relatorio.h"

#include <QList>
#include <QStringList>

template <class Base>
class TelasLogisticaTest : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        RegistraModelosDoFrame(this->dados());
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool imprimir, const QString &) {
            impressos << d.textos(0).join(QLatin1Char('\n'));
            direto << imprimir;
        });
    }
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        Base::TearDown();
    }

    RoteiroDialogos dialogos;
    QList<RoteiroDialogos::Roteiro> &roteiros = dialogos.roteiros;
    QStringList &abertos = dialogos.abertos;
    QStringList impressos;
    QList<bool> direto;
};

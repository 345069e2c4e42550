/*
 * Notes the dialogs that menu actions open and compares them with a table of expectations.
 * TelasAbertas hooks the dialog script, and ConfereAcoesAbremTelas runs each action while that
 * hook is in place.
 */
#include "AcoesMenuTest.h"

#include "frame/app/Acoes.h"
#include "frame/forms/Dialogos.h"

#include <QDialog>
#include <gtest/gtest.h>

TelasAbertas::TelasAbertas()
{
    Dialogos::SetRoteiro([this](QDialog &d) {
        abertas << d.objectName();
        d.reject();
    });
}

TelasAbertas::~TelasAbertas() { Dialogos::SetRoteiro({}); }

void ConfereAcoesAbremTelas(TelasAbertas &telas, std::initializer_list<AcaoEsperada> casos)
{
    for (const AcaoEsperada &c : casos) {
        SCOPED_TRACE(c.acao);
        const AcaoMenu *a = RegistroAcoes::instancia().busca(QString::fromLatin1(c.acao));
        if (!a) {
            // Non-fatal, so the remaining actions are still checked.
            ADD_FAILURE() << "action not registered";
            continue;
        }
        EXPECT_EQ(a->pai, QString::fromLatin1(c.pai));
        // Drops the previous action's screens, since the comparison is with the whole list.
        telas.abertas.clear();
        EXPECT_TRUE(RegistroAcoes::instancia().executa(QString::fromLatin1(c.acao)));
        EXPECT_EQ(telas.abertas, QStringList{QString::fromLatin1(c.tela)});
    }
}

// A fresh database with the whole schema, branch 1 and user 1 logged in, and
// every library's menu actions, look-ups and routines registered as the
// program does at start-up.
#pragma once

#include "common/BancoCompletoTest.h"

#include "app/Subsistemas.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

class ProgramaTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        RegistroAcoes::instancia().limpa();
        RegistraAcoesDoFrame();
        RegistraSubsistemas();
        mensagens.limpa();
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        RegistroAcoes::instancia().limpa();
        BancoCompletoTest::TearDown();
    }
};

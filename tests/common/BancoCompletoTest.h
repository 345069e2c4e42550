// Fixture for the subsystem tests over a whole new database: DatabaseTest
// with the full schema of a new database created and installed in the frame,
// branch 1 and user 1 logged in, and the session cleared at the end.
// Header-only: the programs that include it link the maintenance library.
#pragma once

#include "common/DatabaseTest.h"

#include "frame/session/Sessao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Banco.h"

class BancoCompletoTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        {
            esquema::BancoDados banco(dados());
            esquema::tAtuBancoDados run(banco);
            run.criaBancoNovo();
        }
        InstalaEsquemaNoFrame(dados());
        dados().EsqueceColunas();
        LimpaSessao();
        SessaoAtual().codFilial = 1;
        SessaoAtual().codUsuario = 1;
        usuario = 1;
        mensagens.limpa();
    }

    void TearDown() override
    {
        LimpaSessao();
        DatabaseTest::TearDown();
    }
};

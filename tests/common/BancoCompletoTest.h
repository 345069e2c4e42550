// Fixture for the subsystem tests over a whole new database: DatabaseTest
// with the full schema of a new database created and installed in the frame
// (its look-up models registered), branch 1 and user 1 logged in, and the
// session cleared at the end. The library holding it links maintenance.
#pragma once

#include "common/DatabaseTest.h"
#include "common/Recusa.h"

#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Banco.h"

#include <QString>

class BancoCompletoTest : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs f and returns the text of the message it aborted with (empty when
    // it ran to the end).
    template <typename F> QString Recusa(F &&f) { return RecusaRegistrada(mensagens, f); }
};

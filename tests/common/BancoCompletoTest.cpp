/*
 * Builds the full schema on top of DatabaseTest's connection, then logs the session in.
 */
#include "common/BancoCompletoTest.h"

#include "frame/lookup/ModelosFrame.h"

void BancoCompletoTest::SetUp()
{
    DatabaseTest::SetUp();
    // A fatal failure in the base returns from the base alone.
    if (HasFatalFailure()) return;
    CriaBancoNovo(dados());
    InstalaEsquemaNoFrame(dados());
    dados().EsqueceColunas();
    RegistraModelosDoFrame(dados());
    LimpaSessao();
    SessaoAtual().codFilial = 1;
    SessaoAtual().codUsuario = 1;
    usuario = 1;
    mensagens.limpa();
}

void BancoCompletoTest::TearDown()
{
    LimpaSessao();
    DatabaseTest::TearDown();
}

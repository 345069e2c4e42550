// A fresh database with the whole schema and the data module's model
// datasets, for the product and small register screens.
#pragma once

#include "common/DatabaseTest.h"

#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

class ProdutosTeste : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        CriaBancoNovo(dados());
        dados().EsqueceColunas();
        RegistraModelosDoFrame(dados());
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

    QVariant valor(const QString &sql, const ParametrosSql &p = {})
    {
        return SQL_Consulta(sql, p, &dados().tQry5) > 0 ? dados().tQry5.Fields(0).Value() : QVariant();
    }
    int conta(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toInt(); }
};

// A fresh database with the whole schema and the data module's model
// datasets, for the product and small register screens.
#pragma once

#include "common/BancoCompletoTest.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

class ProdutosTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        mensagens.limpa();
    }
    void TearDown() override
    {
        BancoCompletoTest::TearDown();
    }

    QVariant valor(const QString &sql, const ParametrosSql &p = {})
    {
        return SQL_Consulta(sql, p, &dados().tQry5) > 0 ? dados().tQry5.Fields(0).Value() : QVariant();
    }
    int conta(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toInt(); }
};

// A whole new database with the frame's and these registers' datasets, and
// helpers to read rows back.
#pragma once

#include "common/BancoCompletoTest.h"

#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"
#include "sales/registros/UnitRegClienteSegto.h"

class RegistrosVendasTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        RegistraModelosSegmentosRotas();
    }

    void Exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    QVariant valor(const QString &sql, const ParametrosSql &p = {})
    {
        return SQL_Consulta(sql, p, &dados().tQry5) > 0 ? dados().tQry5.Fields(0).Value() : QVariant();
    }
    int conta(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toInt(); }
};

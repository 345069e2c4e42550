// The fixture of the scripts' database tests: a whole new database, the
// scripts form run button by button, and small readers of the rows written.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"

#include "maintenance/scripts/ParametrosScripts.h"
#include "maintenance/reparos/UnitScripts.h"

#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QTemporaryDir>

using scripts_param::par;

class ScriptsBancoTeste : public BancoCompletoTest
{
protected:
    void exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    QVariant valor(const QString &sql, const ParametrosSql &p = {}) { return ValorDaConsulta(sql, p); }
    int inteiro(const QString &sql, const ParametrosSql &p = {}) { return Currency::fromVariant(valor(sql, p)).toInt(); }
    // The rows, each as its trimmed columns joined by "|".
    QStringList linhas(const QString &sql, const ParametrosSql &p = {}) { return LinhasEmTexto(sql, p); }
    // A click on the button of a new scripts form; a refusal ends the script
    // as on the screen.
    bool roda(const char *botao)
    {
        TFormScripts f;
        bool r = false;
        ExecutaProtegido([&] { r = f.Executa(QString::fromLatin1(botao)); });
        return r;
    }
};

// ScriptsBancoTeste with the program folder, where the scripts write their
// files, in a temporary folder of its own (`pasta`) while the test runs.
class ScriptsPastaTeste : public ScriptsBancoTeste
{
protected:
    void SetUp() override
    {
        ScriptsBancoTeste::SetUp();
        if (HasFatalFailure()) return;
        programaAntes = Pastas().programa;
        Pastas().programa = pasta.path();
    }
    void TearDown() override
    {
        Pastas().programa = programaAntes;
        ScriptsBancoTeste::TearDown();
    }
    QTemporaryDir pasta;
    QString programaAntes;
};

inline const QString &FalhaTransacao()
{
    static const QString t = QStringLiteral("Falha no processamento da transação atual.");
    return t;
}

// Shared by the persons register tests: a fresh database with the whole
// schema, the data module's models, a logged-in user at branch 1, a few
// cities, and every modal dialog played by `roteiro` (closed by default).
#pragma once

#include "common/BancoCompletoTest.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"
#include "registers/dados/GanchosPessoas.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

class PessoasTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        Sessao &s = SessaoAtual();
        s.codUsuario = usuario = 7;
        s.nomeUsuario = QStringLiteral("MARIA");
        s.codFilial = 1;
        s.cnpjEmpresa = QStringLiteral("11.222.333/0001-81");
        GanchosPessoas::Limpa();
        Dialogos::SetRoteiro([this](QDialog &d) {
            dialogos << d.windowTitle();
            if (roteiro)
                roteiro(d);
            else
                d.reject();
        });
        SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'SAO PAULO', 'SP'), "
                                   "(2, 'CURITIBA', 'PR'), (3, 'RECIFE', 'PE')"));
        SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (7, 'MARIA', '')"));
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        GanchosPessoas::Limpa();
        BancoCompletoTest::TearDown();
    }

    // `q` opened on `sql` with the parameters `p`.
    static void abreConsulta(TQuery &q, const QString &sql, const ParametrosSql &p)
    {
        q.SetSQL(sql);
        for (const auto &x : p)
            q.Param(x.first, x.second);
        q.Open();
    }
    int conta(const QString &sql, const ParametrosSql &p = {})
    {
        TQuery q;
        abreConsulta(q, sql, p);
        return q.Fields(0).AsInteger();
    }
    QString texto(const QString &sql, const ParametrosSql &p = {})
    {
        TQuery q;
        abreConsulta(q, sql, p);
        return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
    }

    QStringList dialogos;                      // titles of the modal dialogs shown
    std::function<void(QDialog &)> roteiro;    // plays them; empty closes them
};

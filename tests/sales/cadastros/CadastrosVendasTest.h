// Shared by the sales registers' tests: a new database with the whole
// schema and the frame's models, user 7 at branch 1, three cities, and the
// register forms opened and saved by key as a user would.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/RegistroTest.h"
#include "frame/dataforms/FormReg.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QDialog>
#include <memory>
#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

class CadastrosVendasTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        SessaoAtual().codUsuario = usuario = 7;
        Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
        SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'SAO PAULO', 'SP'), (2, 'CURITIBA', 'PR')"));
        SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (7, 'MARIA', '')"));
        mensagens.limpa();
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        BancoCompletoTest::TearDown();
    }

    template <class F> std::unique_ptr<F> abre(int tag = 0) { return AbreTela<F>(tag); }
    // F7 answered yes: the refusal's text, or empty when saved.
    QString salva(TFormReg &f) { return SalvaRegistro(f, mensagens); }
    QString texto(const QString &sql)
    {
        TQuery q;
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields(0).IsNull() ? QStringLiteral("NULL") : q.Fields(0).AsString().trimmed();
    }
    int conta(const QString &sql) { return texto(sql).toInt(); }
};

// A fresh database with the whole schema, branch 1 and user 1 logged in, and
// every library's menu actions, look-ups and routines registered as the
// program does at start-up; helpers that read the first value of a query and
// run a register's F7 or a refused step as a person would.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/RegistroTest.h"
#include "common/LinhasConsulta.h"

#include "app/Subsistemas.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/controls/Edits.h"
#include "frame/core/Currency.h"
#include "frame/dataforms/FormReg.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"
#include "registers/produtos/UnitRegEstoque.h"

#include <QLineEdit>
#include <QVariant>

#include <initializer_list>
#include <utility>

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
    // The first column of the first row (null when none).
    QVariant valor(const QString &sql, const ParametrosSql &p = {}) { return ValorDaConsulta(sql, p); }
    QString texto(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toString().trimmed(); }
    Currency moeda(const QString &sql, const ParametrosSql &p = {}) { return Currency::fromVariant(valor(sql, p)); }
    int inteiro(const QString &sql, const ParametrosSql &p = {}) { return int(moeda(sql, p).toInt()); }
    // F7 of a register as the key runs it; the refusal, empty when saved.
    QString salva(TFormReg &f) { return SalvaRegistro(f, mensagens); }
    // Product CAFE TORRADO 500G (UN, NCM 09012100, cost 6,00, price 12,00)
    // typed into its register screen with the edits of `outros` (control
    // name, text) and saved: its code (0, and a failure, when refused).
    int cadastraCafe(std::initializer_list<std::pair<const char *, const char *>> outros = {})
    {
        TFormRegEstoque f;
        f.SetTag(-1);
        f.show();
        f.Controle<QLineEdit>("edtNOME")->setText("CAFE TORRADO 500G");
        f.Controle<QLineEdit>("edtUN")->setText("UN");
        f.Controle<QLineEdit>("edtCODNCM")->setText("09012100");
        for (const auto &[controle, texto] : outros) f.Controle<QLineEdit>(controle)->setText(QString::fromUtf8(texto));
        f.Controle<TEditNum>("edtCUSTO")->SetValor(Currency(6));
        f.Controle<TEditNum>("edtVENDA")->SetValor(Currency(12));
        const QString recusado = salva(f);
        EXPECT_EQ(recusado.toStdString(), "");
        return recusado.isEmpty() ? TFormReg::getUltValorChavePri().toInt() : 0;
    }
    template <class F> QString recusa(F &&f)
    {
        mensagens.limpa();
        try {
            f();
        } catch (const EAbort &) {
            return mensagens.textos().join(u'|');
        }
        return QString();
    }
};

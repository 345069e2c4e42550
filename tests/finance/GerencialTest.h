// Fixture of the management-ledger screen tests: the finance fixture with
// the frame's model datasets, a small chart, and helpers for batches and
// lines.
#pragma once

#include "FinanceTest.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include <QDateTime>

class GerencialTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        // numbers the screens draw stay clear of the codes the cases insert (a
        // counter keeps the first 8 characters of its name)
        // (a new database starts the cost centres' one after its own "GERAL")
        for (const char *c : {"GR_PLACO", "GR_CNTCU", "GR_ARQ", "RECIBOS"}) {
            exec(QStringLiteral("DELETE FROM ultreg WHERE tabela = :t"), {{QStringLiteral("t"), QString::fromLatin1(c)}});
            exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES (:t, 5000)"),
                 {{QStringLiteral("t"), QString::fromLatin1(c)}});
        }
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        FinanceTest::TearDown();
    }
    void conta(int codigo, const QString &numero, const QString &nome = QString(), int atalho = 0,
               const QString &movto = QStringLiteral("C"))
    {
        exec(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, atalho, inativar, movto) "
                            "VALUES (:c, :n, :nome, :a, '0', :m)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero},
              {QStringLiteral("nome"), nome.isEmpty() ? QStringLiteral("CONTA ") + numero : nome},
              {QStringLiteral("a"), atalho > 0 ? QVariant(atalho) : QVariant()}, {QStringLiteral("m"), movto}});
    }
    int codigoConta(const QString &numero)
    {
        return inteiro(QStringLiteral("SELECT codigo FROM gr_placon WHERE conta = :n"), {{QStringLiteral("n"), numero}});
    }
    void centro(int codigo, const QString &nome)
    {
        exec(QStringLiteral("INSERT INTO gr_cntcusto (codigo, nome) VALUES (:c, :n)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}});
    }
    void lote(int codigo, const QDate &dia, const QString &posicao = QStringLiteral("A"), int codfil = 1,
              const QString &cntfixo = QString())
    {
        exec(QStringLiteral("INSERT INTO gr_arq (codigo, diario, posicao, codfil, obs, cntfixo, coduser) "
                            "VALUES (:c, :d, :p, :f, '', :k, 1)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(dia, QTime(0, 0))},
              {QStringLiteral("p"), posicao}, {QStringLiteral("f"), codfil}, {QStringLiteral("k"), cntfixo}});
    }
    // A line of `codLote` moving `valor` from `c1` against `c2` (numbers).
    int linha(int codLote, const char *c1, const char *c2, const char *movto, const char *valor, int cntCusto = 1,
              const QString &historico = QStringLiteral("TESTE"), int idVinc = 0, bool desconto = false)
    {
        return linhaLote(codLote, *c1 ? codigoConta(QString::fromLatin1(c1)) : 0, *c2 ? codigoConta(QString::fromLatin1(c2)) : 0, movto,
                         valor, cntCusto, historico, idVinc, desconto);
    }
};

// Fixture of the finance tests: a fresh database with the whole schema,
// branch 1 and user 1 in the session, the finance routines registered, and
// small helpers to insert the rows a case needs.
#pragma once

#include "common/BancoCompletoTest.h"

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QVariant>
#include <ostream>

inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.toDecimalText(4).toStdString(); }
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class FinanceTest : public BancoCompletoTest
{
protected:
    void SetUp() override;

    void exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    QVariant valor(const QString &sql, const ParametrosSql &p = {});
    Currency moeda(const QString &sql, const ParametrosSql &p = {}) { return Currency::fromVariant(valor(sql, p)).rounded(2); }
    int inteiro(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toInt(); }
    QString texto(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toString().trimmed(); }

    void cliente(int codigo, const QString &nome, const QString &cpf = QString(), int segto = 0, int limite = 0);
    // The customer most cases bill: 10, JOAO DA SILVA, CPF 123.456.789-09.
    void clienteJoao() { cliente(10, QStringLiteral("JOAO DA SILVA"), QStringLiteral("123.456.789-09")); }
    // Card administrator 3, VISA CREDITO: customer 900 (ADM CARTOES) pays
    // in 30 days less 2.5 %.
    void administradoraVisa()
    {
        cliente(900, QStringLiteral("ADM CARTOES"));
        exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp, ndias, taxa) VALUES (3, 'VISA CREDITO', 900, 30, 2.5)"));
    }
    // An open receivable (valorab = valor unless given).
    void receber(int codigo, const QString &docto, int resp, const QDate &vencto, Currency valor,
                 Currency valorab = Currency::fromRaw(-1), const QString &posicao = QStringLiteral("AB"),
                 const QString &parcela = QStringLiteral("1"), int processo = 0);
    void pagar(int codigo, const QString &docto, int resp, const QDate &vencto, Currency valor, int portador = 1);

    // A management-ledger line of batch `codLote` by user 1: `valor` moved
    // from account code `conta1` against `conta2` (0: none).
    int linhaLote(int codLote, int conta1, int conta2, const char *movto, const char *valor, int cntCusto, const QString &historico,
                  int idVinc = 0, bool desconto = false);

    static Currency R(const char *texto) { return *Currency::fromDecimalText(QString::fromLatin1(texto)); }
    static QDate D(int a, int m, int d) { return QDate(a, m, d); }
};

// The card cases' fixture: the usual customer and the VISA CREDITO card
// administrator.
class CartoesTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (HasFatalFailure()) return;
        clienteJoao();
        administradoraVisa();
    }
};

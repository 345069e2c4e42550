// Money as typed, stored and read back on both engines: a text gives its
// exact amount in the database, or it is refused; an amount stored beyond
// what the program holds is refused when read, naming the column.
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Executor.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/db/SqlErro.h"

#include <functional>

namespace {

class Moeda : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        // valor keeps 14 whole digits and 4 decimals, the same width as the largest text accepted
        // below; grande has no declared precision, so it can take whole numbers far beyond what
        // Currency holds.
        SQL_Executa(QStringLiteral("CREATE TABLE valores (codigo INT NOT NULL PRIMARY KEY, valor NUMERIC(18,4), "
                                   "grande NUMERIC)"));
    }
};

// The result is dereferenced unchecked, so t must be a valid amount with a point for decimals and
// no thousands separators; a null t must not get here.
Currency C(const char *t) { return *Currency::fromDecimalText(QString::fromLatin1(t)); }

// How each text ends: the amount read back, refused as typed (StrToCurr2),
// or refused at the binding on SQLite (more digits than a double keeps).
enum Fim { Exato, RecusadoAoLer, RecusadoNoSqlite };

} // namespace

TEST_F(Moeda, TextoDigitadoGravadoELidoExatoOuRecusado)
{
    // In typed text the comma marks decimals and points only group thousands, so "1.234" is 1234
    // while "12.34", with a group of two digits, is refused. SQLite's refusals begin at 16
    // significant digits: 1234567890123.45 has 15 and is stored, 123456789012.3456 has 16 and is
    // not. A nullptr valor goes with RecusadoAoLer, whose branch never reads it.
    const struct { const char *texto; const char *valor; Fim fim; } casos[] = {
        {"1.234,56", "1234.56", Exato},
        {"1234,56", "1234.56", Exato},
        {"1234", "1234", Exato},
        {"-1.234,5", "-1234.5", Exato},
        {"1.234", "1234", Exato},
        {"1.234.567,8901", "1234567.8901", Exato},
        {"12,5%", "12.5", Exato},
        {"0,0001", "0.0001", Exato},
        {"99.999.999.999,9999", "99999999999.9999", Exato},
        {"99.999.999.999.999", "99999999999999", Exato},
        {"-99.999.999.999.999", "-99999999999999", Exato},
        {"99.999.999.999.999,9", "99999999999999.9", Exato},
        {"1.234.567.890.123,45", "1234567890123.45", Exato},
        {"99.999.999.999.999,9999", "99999999999999.9999", RecusadoNoSqlite},
        {"-99.999.999.999.999,9999", "-99999999999999.9999", RecusadoNoSqlite},
        {"12.345.678.901.234,5678", "12345678901234.5678", RecusadoNoSqlite},
        {"123.456.789.012,3456", "123456789012.3456", RecusadoNoSqlite},
        {"12.34", nullptr, RecusadoAoLer},
        {"1.2.3", nullptr, RecusadoAoLer},
        {"0.500", nullptr, RecusadoAoLer},
        {"1234.567", nullptr, RecusadoAoLer},
        {"1.234,5.6", nullptr, RecusadoAoLer},
        {".5", nullptr, RecusadoAoLer},
        {"100.000.000.000.000,00", nullptr, RecusadoAoLer},
    };
    // Primary key of the next row. It advances for each text that parses, even one SQLite then
    // refuses, so no two cases share a key.
    int codigo = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromLatin1(c.texto);
        bool ok = true;
        const Currency v = StrToCurr2(texto, &ok);
        // The same refusal has two forms: with the flag passed it is reported through ok, without
        // it StrToCurr2 throws. The continue also keeps the null valor away from C.
        if (c.fim == RecusadoAoLer) {
            EXPECT_FALSE(ok);
            EXPECT_THROW(StrToCurr2(texto), EConversao);
            continue;
        }
        ASSERT_TRUE(ok);
        ASSERT_EQ(v, C(c.valor));
        ++codigo;
        // Captures by reference, so it inserts the current codigo and v; the refused and the
        // stored path both run this same INSERT.
        const auto grava = [&] {
            SQL_Executa(QStringLiteral("INSERT INTO valores (codigo, valor) VALUES (:c, :v)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("v"), QVariant::fromValue(v)}});
        };
        // On PostgreSQL these amounts fall through to the exact round trip below, since NUMERIC
        // keeps all 18 digits.
        if (c.fim == RecusadoNoSqlite && !postgres()) {
            try {
                grava();
                ADD_FAILURE() << "stored";
            } catch (const EMoedaNaoGravavel &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), db_interno::MensagemMoedaNaoGravavel(v));
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(CurrToStr2(4, v)));
            }
            // The exception alone would not prove that nothing was written; the key is new to this
            // case, so a count of 0 does.
            EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM valores WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), 0);
            continue;
        }
        grava();
        const QString sql = QStringLiteral("SELECT valor FROM valores WHERE codigo = :c");
        const QList<QPair<QString, QVariant>> params{{QStringLiteral("c"), codigo}};
        // through a dataset, the row reader and the kept rows alike
        ASSERT_EQ(SQL_Consulta(sql, params), 1);
        // The fields of tQry1 belong to the SQL_Consulta just run, so they are checked before the
        // next one, further down, replaces the result.
        EXPECT_EQ(Dados().tQry1.Fields(0).AsCurrency(), v);
        EXPECT_EQ(Dados().tQry1.Fields(0).Value().value<Currency>(), v);
        tLeitorSql l(sql, params);
        ASSERT_TRUE(l.Proxima());
        EXPECT_EQ(l.Moeda(0), v);
        const tLinhasSql linhas(sql, params);
        ASSERT_EQ(linhas.Linhas(), 1);
        EXPECT_EQ(linhas.Moeda(0, 0), v);
        // found again by the same bound amount
        EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM valores WHERE valor = :v AND codigo = :c"),
                               {{QStringLiteral("v"), QVariant::fromValue(v)}, {QStringLiteral("c"), codigo}}),
                  1);
    }
    // an amount stored as before reads as before, and sums in SQL
    SQL_Executa(QStringLiteral("DELETE FROM valores"));
    SQL_Executa(QStringLiteral("INSERT INTO valores (codigo, valor) VALUES (1, 25.5), (2, 0.1), (3, 7)"));
    // Only this row is bound, the other three being SQL literals; the sum needs both kinds stored
    // as comparable numbers.
    SQL_Executa(QStringLiteral("INSERT INTO valores (codigo, valor) VALUES (4, :v)"), {{QStringLiteral("v"), QVariant::fromValue(C("0.2"))}});
    // The bound 0.15 leaves out only 0.1, so the total is 25.5 + 7 + 0.2 = 32.7.
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT SUM(valor) AS total FROM valores WHERE valor > :m"), {{QStringLiteral("m"), QVariant::fromValue(C("0.15"))}}), 1);
    EXPECT_EQ(Dados().tQry1.Fields(0).AsCurrency(), C("32.7"));
}

// A whole number beyond the amounts the program holds, read as money, is
// refused naming its column: never wrapped round (9223372036854775807 read
// -1,0000 on SQLite) nor taken as 0 (PostgreSQL's text). The largest whole
// amount still reads.
TEST_F(Moeda, InteiroAlemDoLimiteLidoComoMoedaRecusadoComAColuna)
{
    // With four decimals in 64 bits the limit is 922337203685477.5807. Row 4 is the first whole
    // number past it, rows 5 and 6 the last ones inside it on either side, and row 3 does not even
    // fit a 64-bit integer. Scaling row 1 by 10000 would wrap to -10000, which is the -1,0000
    // mentioned above.
    SQL_Executa(QStringLiteral("INSERT INTO valores (codigo, grande) VALUES (1, 9223372036854775807), "
                               "(2, -9223372036854775807), (3, 100000000000000000000), (4, 922337203685478), "
                               "(5, 922337203685477), (6, -922337203685477)"));
    const QString sql = QStringLiteral("SELECT grande FROM valores WHERE codigo = :c");
    for (int codigo = 1; codigo <= 6; ++codigo) {
        SCOPED_TRACE(codigo);
        const QList<QPair<QString, QVariant>> params{{QStringLiteral("c"), codigo}};
        ASSERT_EQ(SQL_Consulta(sql, params), 1);
        // A reference into tQry1, used until the end of the pass, so no other SQL_Consulta may run
        // in between.
        const TField &campo = Dados().tQry1.Fields(0);
        tLeitorSql l(sql, params);
        ASSERT_TRUE(l.Proxima());
        // Built outside recusa: loading an oversized number must not throw, only reading it.
        const tLinhasSql linhas(sql, params);
        ASSERT_EQ(linhas.Linhas(), 1);
        if (codigo >= 5) {
            const Currency esperado = codigo == 5 ? Currency(922337203685477LL) : Currency(-922337203685477LL);
            EXPECT_EQ(campo.AsCurrency(), esperado);
            EXPECT_EQ(l.Moeda(0), esperado);
            EXPECT_EQ(linhas.Moeda(0, 0), esperado);
            continue;
        }
        // Passes only if f throws EConversao with the column and the limit in its text; returning
        // normally is recorded as a failure, and another exception type escapes and fails the
        // test.
        const auto recusa = [](const std::function<void()> &f) {
            try {
                f();
                ADD_FAILURE() << "read";
            } catch (const EConversao &e) {
                const QString m = QString::fromUtf8(e.what());
                EXPECT_TRUE(m.contains(QStringLiteral("da coluna \"grande\" está fora do limite dos valores (até "
                                                      "922.337.203.685.477,5807) e não foi lido.")))
                    << m.toStdString();
            }
        };
        recusa([&] { campo.AsCurrency(); });
        // The generic getters must refuse too, not just the money ones, or the oversized number
        // would slip out as a variant or as text.
        recusa([&] { campo.Value(); });
        recusa([&] { campo.AsString(); });
        recusa([&] { l.Moeda(0); });
        recusa([&] { l.Valor(0); });
        recusa([&] { linhas.Moeda(0, 0); });
    }
    // Without a column the limit still holds for each source type: integer, double and numeric
    // text.
    EXPECT_THROW(Currency::fromVariant(QVariant(qlonglong(9223372036854775807LL))), EConversao);
    EXPECT_THROW(Currency::fromVariant(QVariant(1e300)), EConversao);
    EXPECT_THROW(Currency::fromVariant(QVariant(QStringLiteral("9223372036854775807"))), EConversao);
    // Text that is no number at all gives zero instead of throwing; the exception is for amounts
    // out of range.
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("abc"))), Currency());
}

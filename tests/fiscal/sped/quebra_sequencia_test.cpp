// The numbers missing in the sales notes' numbering: one sequence per branch,
// model and series, and the period checks.

#include "fiscal/FiscalTeste.h"

#include "fiscal/sped/QuebraSequencia.h"

namespace {

class QuebraSequenciaTeste : public FiscalTeste
{
protected:
    void nota(int filial, const char *modelo, const char *serie, qlonglong numero, const QDate &data = QDate(2024, 3, 10))
    {
        exec("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, codfil, posicao) VALUES (:c, :e, :s, :n, :d, :f, 'F')",
             {{QStringLiteral("c"), ++codigo}, {QStringLiteral("e"), QString::fromLatin1(modelo)},
              {QStringLiteral("s"), QString::fromLatin1(serie)}, {QStringLiteral("n"), numero},
              {QStringLiteral("d"), QDateTime(data, QTime(15, 30))}, {QStringLiteral("f"), filial}});
    }
    QStringList quebras()
    {
        QStringList r;
        for (const tQuebraSequencia &q : QuebrasSequenciaNotas(QDate(2024, 3, 1), QDate(2024, 3, 31)))
            r << QStringLiteral("%1 %2/%3 %4").arg(q.filial).arg(q.modelo, q.serie, q.numero);
        return r;
    }
    int codigo = 0;
};

TEST_F(QuebraSequenciaTeste, FaltasPorFilialModeloESerie)
{
    for (int n : {1, 2, 3, 5, 6, 9}) nota(1, "55", "1", n);
    // an unbroken run and a single note open nothing
    for (int n : {10, 11, 12}) nota(1, "55", "2", n);
    nota(1, "65", "3", 40);
    // series 1 of the NFC-e is another sequence: 2 is missing only there
    for (int n : {1, 3}) nota(1, "65", "1", n);
    // branch 3 numbers series 1 of model 55 on its own: its 7 fills no gap of
    // branch 1, and branch 1's numbers none of its own
    for (int n : {4, 7}) nota(3, "55", "1", n);
    // the same number twice in one sequence opens nothing
    nota(3, "55", "1", 7);
    // other species and other months stay out
    nota(1, "01", "1", 50);
    nota(1, "55", "1", 20, QDate(2024, 4, 1));

    EXPECT_EQ(quebras(), (QStringList{QStringLiteral("1 55/1 4"), QStringLiteral("1 55/1 7/8"), QStringLiteral("3 55/1 5/6"),
                                      QStringLiteral("1 65/1 2")}));

    const QString tabela = GravaQuebrasSequencia(QuebrasSequenciaNotas(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    TQuery q;
    ASSERT_EQ(SQL_Consulta(SqlRelatorioQuebraSequencia(tabela), &q), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Modelo")).AsString(), QStringLiteral("55"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Filial")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Numero")).AsString(), QStringLiteral("4"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Numero")).AsString(), QStringLiteral("7/8"));
}

TEST_F(QuebraSequenciaTeste, PeriodoSemNotasEDatasRecusadas)
{
    EXPECT_TRUE(quebras().isEmpty());
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(Recusa([&] { ValidaPeriodoQuebraSequencia(hoje.addDays(1), hoje.addDays(5)); }),
              QStringLiteral("Data inicial não pode ser maior que data atual."));
    EXPECT_EQ(Recusa([&] { ValidaPeriodoQuebraSequencia(hoje, hoje.addDays(-1)); }), QStringLiteral("Data inicial não pode ser maior que final."));
    EXPECT_EQ(Recusa([&] { ValidaPeriodoQuebraSequencia(hoje, hoje); }), QString());
}

} // namespace

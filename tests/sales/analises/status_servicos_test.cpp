// The status of a service item against its order's promised time.
#include "sales/documento/AnaliticoServicos.h"

#include <gtest/gtest.h>

namespace {

const QDate kDia(2024, 3, 4);
QDateTime As(int h, int m) { return QDateTime(kDia, QTime(h, m)); }

// One row of the status table. The flags say which times and durations are present; the loop turns
// them into fixed times, so a row varies only presence and the current time.
struct Caso
{
    const char *nome;
    int funario1, funario2;
    bool inicio1, fim1, inicio2, fim2;
    // Whether the service has a duration for each fraction. That decides which fractions must be
    // finished before the item is done.
    bool duracao1, duracao2;
    // When false, no promised time is set, and the item can be neither in alert nor late.
    bool previsto;
    QTime agora;
    char status;
};

TEST(StatusServico, FromTheExecutorsTheFractionsAndThePromisedTime)
{
    // The alert covers the last 15 minutes with both ends included: for 10:00, 09:45 and 10:00
    // give A, 09:40 gives F or I, and 10:01 gives E. Finished work stays C even at 10:30. With two
    // fractions and only the first done, the item is still open, so 09:50 gives A.
    const Caso casos[] = {
        // both executors, fraction 2 unfinished, promised 10:00
        {"alert 10 minutes before", 1, 2, true, true, true, false, true, true, true, QTime(9, 50), 'A'},
        {"alert at exactly 15 minutes", 1, 2, true, true, true, false, true, true, true, QTime(9, 45), 'A'},
        {"alert at the promised time", 1, 2, true, true, true, false, true, true, true, QTime(10, 0), 'A'},
        {"in progress with 20 minutes left", 1, 2, true, true, true, false, true, true, true, QTime(9, 40), 'F'},
        {"late one minute after", 1, 2, true, true, true, false, true, true, true, QTime(10, 1), 'E'},
        {"both finished", 1, 2, true, true, true, true, true, true, true, QTime(10, 30), 'C'},
        {"no promised time, under way", 1, 2, true, false, false, false, true, true, false, QTime(10, 30), 'F'},
        // nothing under way
        {"no executor, early", 0, 0, false, false, false, false, true, true, true, QTime(9, 40), 'I'},
        {"no executor, in the last 15 minutes", 0, 0, false, false, false, false, true, true, true, QTime(9, 50), 'A'},
        {"no executor, past the time", 0, 0, false, false, false, false, true, true, true, QTime(10, 1), 'E'},
        {"executors but nothing started", 1, 2, false, false, false, false, true, true, true, QTime(9, 40), 'I'},
        {"no promised time, not started", 0, 0, false, false, false, false, true, true, false, QTime(11, 0), 'I'},
        // one executor: the product's own fractions decide
        {"fraction 1 only, finished", 1, 0, true, true, false, false, true, false, true, QTime(10, 30), 'C'},
        {"fraction 1 only, running", 1, 0, true, false, false, false, true, false, true, QTime(9, 40), 'F'},
        {"fraction 1 only, late", 1, 0, true, false, false, false, true, false, true, QTime(10, 1), 'E'},
        {"fraction 1 only, its executor missing", 0, 2, false, false, true, false, true, false, true, QTime(9, 40), 'I'},
        {"fraction 2 only, finished", 0, 2, false, false, true, true, false, true, true, QTime(10, 30), 'C'},
        {"fraction 2 only, its executor missing", 1, 0, true, false, false, false, false, true, true, QTime(9, 40), 'I'},
        {"two fractions, one executor, first done", 1, 0, true, true, false, false, true, true, true, QTime(9, 50), 'A'},
    };
    for (const Caso &c : casos) {
        ExecucaoServico x;
        x.funario1 = c.funario1;
        x.funario2 = c.funario2;
        // Start and end times are fixed, and an absent one is left unset. The rows therefore test
        // whether a fraction started or ended, not how long it took.
        if (c.inicio1) x.inicio1 = As(9, 0);
        if (c.fim1) x.fim1 = As(9, 30);
        if (c.inicio2) x.inicio2 = As(9, 30);
        if (c.fim2) x.fim2 = As(9, 55);
        x.duracao1 = c.duracao1;
        x.duracao2 = c.duracao2;
        if (c.previsto) x.previsto = As(10, 0);
        // The current time is passed in, which keeps the result independent of the clock. The
        // row's name is printed on failure to tell which case broke.
        EXPECT_EQ(StatusServico(x, QDateTime(kDia, c.agora)), QChar::fromLatin1(c.status)) << c.nome;
    }
}

TEST(StatusServico, OptionsKeepTheirLetters)
{
    const QStringList opcoes = OpcoesStatusServicos();
    ASSERT_EQ(opcoes.size(), 6);
    // The first option has no letter, so it selects no particular status.
    EXPECT_EQ(LetraStatusServicos(opcoes[0]), QString());
    // These letters are the ones StatusServico returns. Text and letter must stay paired, or
    // choosing a status would pick another one's items.
    EXPECT_EQ(QStringList({LetraStatusServicos(QStringLiteral("Não iniciados")), LetraStatusServicos(QStringLiteral("Concluído")),
                           LetraStatusServicos(QStringLiteral("Em Andamento")), LetraStatusServicos(QStringLiteral("Alerta")),
                           LetraStatusServicos(QStringLiteral("Atrasado"))}),
              (QStringList{"I", "C", "F", "A", "E"}));
}

} // namespace

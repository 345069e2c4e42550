// The SPED files' frame: the line writer's normalisation and buffer, the
// counters, block 9 read back from the file, and the period checks.

#include "fiscal/FiscalTeste.h"

#include "fiscal/sped/Sped.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Drives the SPED line writer on its own: each text is normalised, counted and buffered, flushed
// to a temporary file, and given the chosen name by Conclui. A test that writes calls Abre first,
// then w, then p9999 where block 9 is wanted, and ends with Conclui, with Descarta or by letting
// the object go. The tests share one target path inside a temporary directory, which is new for
// each test. The last two tests need no writer and check how a period's dates choose or refuse a
// layout.
class SpedArquivoTeste : public FiscalTeste
{
protected:
    // Returns raw bytes, so line ends and encoding are compared exactly. A file that cannot be
    // opened gives a marker text instead of nothing, which keeps a missing file distinct from an
    // empty one.
    QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }

    // QTemporaryDir deletes the directory with its content when the fixture goes, so no output
    // reaches the next test.
    QTemporaryDir pasta;
    QString caminho() const { return pasta.filePath(QStringLiteral("SPED Fiscal.TXT")); }
};

TEST_F(SpedArquivoTeste, LinhaNormalizada)
{
    struct Caso
    {
        const char *entrada, *saida;
    };
    // The lone "|" row shows that one bar cannot serve as both ends: it still becomes "||". The "A
    // # " row needs "#" removed before the blanks beside bars are, or a blank would stay in front
    // of the bar.
    const Caso casos[] = {
        {"0000|013", "|0000|013|"},                          // bars added on both ends
        {"|C100 | 0 |  1|", "|C100|0|1|"},                  // blanks beside bars, however many
        {"  0150|LOJA #1 CENTRO|  ", "|0150|LOJA 1 CENTRO|"}, // "#" removed, blanks inside a field kept
        {"0200|A # |B", "|0200|A|B|"},                      // a blank freed by "#" beside a bar
        {"|9900|9900|3|", "|9900|9900|3|"},
        {"C170|1|2,50|", "|C170|1|2,50|"},                 // nothing to take out: only the opening bar
        {"|C190|060", "|C190|060|"},
        {"", "||"},
        {"|", "||"},
        {"A", "|A|"},
        {"\t0990|2|\r\n", "|0990|2|"},                     // other blanks trimmed at the ends
        {"0200|PÃO|UN", "|0200|PÃO|UN|"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tSpedArquivo::Normaliza(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;

    // A bar inside a value would split it into two fields, so fStr turns it into a blank.
    EXPECT_EQ(tSpedArquivo::fStr(QStringLiteral(" RUA A|B ")), QStringLiteral("RUA A B"));
    EXPECT_EQ(tSpedArquivo::fData(QDate(2012, 7, 1)), QStringLiteral("01072012"));
    // Currency keeps four decimals in its raw integer: 12345000 is 1234.5000.
    EXPECT_EQ(tSpedArquivo::fValor(Currency::fromRaw(12345000)), QStringLiteral("1234,50"));
    // -0.0005 rounds to zero at two places, and the sign must go with it: no "-0,00".
    EXPECT_EQ(tSpedArquivo::fValor(Currency::fromRaw(-5), 2), QStringLiteral("0,00"));
    // Halves round away from zero: 1.2345 becomes 1,235, where rounding to even would give 1,234.
    // Asking for more than four places, as in the next check, pads with zeros.
    EXPECT_EQ(tSpedArquivo::fValor(Currency::fromRaw(12345), 3), QStringLiteral("1,235"));
    EXPECT_EQ(tSpedArquivo::fValor(Currency::fromRaw(12345), 6), QStringLiteral("1,234500"));
    EXPECT_EQ(tSpedArquivo::fValor(Currency::fromRaw(-98765432105), 2), QStringLiteral("-9876543,21"));
    EXPECT_EQ(tSpedArquivo::fValor(Currency::fromRaw(15000), 0), QStringLiteral("2"));
    EXPECT_EQ(tSpedArquivo::fValor(Currency::fromRaw(7), 4), QStringLiteral("0,0007"));
}

TEST_F(SpedArquivoTeste, BlocoDesconhecidoPara)
{
    tSpedArquivo a;
    a.Abre(caminho());
    // The record's first character selects the block, and the message carries the line already
    // normalised, so even an empty text appears as "||".
    EXPECT_EQ(Recusa([&] { a.w(QStringLiteral("X100|1")); }), QStringLiteral("Registro de bloco desconhecido: \n|X100|1|"));
    EXPECT_EQ(Recusa([&] { a.w(QString()); }), QStringLiteral("Registro de bloco desconhecido: \n||"));
    // A refused line must not stay in the buffer, or a later flush would write it.
    EXPECT_TRUE(a.listaLinhas().isEmpty());
    a.Descarta();
    EXPECT_FALSE(QFile::exists(caminho()));
}

// Four records in block 0 make the smallest whole file: its 9900 lines come
// sorted by record id with "9001" between block 0 and "9900", and the counts
// of 9900, 9990 and 9999 cover block 9's own lines.
TEST_F(SpedArquivoTeste, Bloco9DeQuatroRegistros)
{
    tSpedArquivo a;
    a.Abre(caminho());
    a.w(QStringLiteral("0000|013|0|01012019|31012019|JOSÉ AÇÚCAR LTDA|"));
    a.w(QStringLiteral("0001|0"));
    a.w(QStringLiteral("0100|CONTADOR"));
    a.w(QStringLiteral("0990|4"));
    EXPECT_EQ(a.contadorBloco(u'0'), 4);
    // Four lines are far below the flush limit, so they are counted by block but not yet written.
    EXPECT_EQ(a.linhasGravadas(), 0);
    a.p9999();
    a.Conclui();

    // Expected bytes are Latin-1. The literal is split after \xDA because the following "CA" are
    // hex digits and would join the escape. The counts: 9900 has 4 lines for block 0 plus 9001,
    // 9900, 9990 and 9999, so 8; 9990 counts 9001, those 8, itself and 9999, so 11; 9999 is 4 + 11
    // = 15.
    const char *esperado[] = {
        "|0000|013|0|01012019|31012019|JOS\xC9 A\xC7\xDA" "CAR LTDA|",
        "|0001|0|", "|0100|CONTADOR|", "|0990|4|", "|9001|0|",
        "|9900|0000|1|", "|9900|0001|1|", "|9900|0100|1|", "|9900|0990|1|", "|9900|9001|1|",
        "|9900|9900|8|", "|9900|9990|1|", "|9900|9999|1|", "|9990|11|", "|9999|15|",
    };
    QByteArray bytes;
    for (const char *l : esperado) bytes += QByteArray(l) + "\r\n";
    EXPECT_EQ(conteudo(caminho()), bytes);
    EXPECT_EQ(a.contadorBloco(u'9'), 11);
    EXPECT_EQ(a.gradeRegistros().value(QStringLiteral("9900")), 8);
}

TEST_F(SpedArquivoTeste, BufferDescarregadoAMilELinhaAPartirDoBloco9)
{
    tSpedArquivo a;
    a.Abre(caminho());
    const QString temporario = a.arquivoTemporario();
    for (int i = 1; i < 1000; ++i) a.w(QStringLiteral("0200|%1|").arg(i));
    EXPECT_EQ(a.descargas(), 0);
    EXPECT_EQ(QFileInfo(temporario).size(), 0);
    // The thousandth line triggers the flush, which writes the whole buffer and empties it.
    a.w(QStringLiteral("0200|1000|"));
    EXPECT_EQ(a.descargas(), 1);
    EXPECT_EQ(a.linhasGravadas(), 1000);
    EXPECT_TRUE(a.listaLinhas().isEmpty());

    a.p9999();
    // 9001 went with a flush of its own; every later line at once
    EXPECT_TRUE(a.fimArquivo());
    EXPECT_TRUE(a.listaLinhas().isEmpty());
    const int linhasBloco9 = 1 + 2 + 3 + 2;   // 9001, 9900 of 0200 and 9001, of 9900/9990/9999, 9990, 9999
    // One flush for the first thousand lines, then one for each of the eight lines of block 9.
    EXPECT_EQ(a.descargas(), 1 + linhasBloco9);
    EXPECT_EQ(a.linhasGravadas(), 1000 + linhasBloco9);
    // the chosen name appears only when the run is concluded
    EXPECT_FALSE(QFile::exists(caminho()));
    a.Conclui();
    const QList<QByteArray> linhas = conteudo(caminho()).split('\n');
    // Splitting at "\n" leaves an empty piece after the last line end, hence the extra 1, and each
    // line keeps its "\r".
    ASSERT_EQ(linhas.size(), 1000 + linhasBloco9 + 1);
    EXPECT_EQ(linhas.at(1000), QByteArray("|9001|0|\r"));
    EXPECT_EQ(linhas.at(1001), QByteArray("|9900|0200|1000|\r"));
    EXPECT_EQ(linhas.at(1000 + linhasBloco9 - 1), QByteArray("|9999|1008|\r"));
}

TEST_F(SpedArquivoTeste, LinhaInseridaERetirada)
{
    tSpedArquivo a;
    a.Abre(caminho());
    a.w(QStringLiteral("D990|2"));
    a.w(QStringLiteral("E001|1"));
    // The second argument is a position in the buffer: 0 puts the line before those already
    // waiting.
    a.w(QStringLiteral("D001|0"), 0);
    EXPECT_EQ(a.listaLinhas(), (QStringList{"|D001|0|", "|D990|2|", "|E001|1|"}));
    // Removal must also lower the block's counter, otherwise the closing counts would include a
    // line that is not in the file.
    a.RetiraLinha(2);
    EXPECT_EQ(a.contadorBloco(u'E'), 0);
    EXPECT_EQ(a.contadorBloco(u'D'), 2);
    // Conclui writes what is still buffered but adds no block 9 of its own; that takes a call to
    // p9999.
    a.Conclui();
    EXPECT_EQ(conteudo(caminho()), QByteArray("|D001|0|\r\n|D990|2|\r\n"));
}

// A run that stops before its end keeps the file of an earlier run.
TEST_F(SpedArquivoTeste, ArquivoAnteriorMantidoAteOFim)
{
    {
        QFile f(caminho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    {
        tSpedArquivo a;
        a.Abre(caminho());
        // 1500 lines force one flush, so the run is abandoned with 1000 lines on disk and 500 in
        // memory.
        for (int i = 0; i < 1500; ++i) a.w(QStringLiteral("C100|%1").arg(i));
        EXPECT_EQ(a.linhasGravadas(), 1000);
        // the run stops here: the object goes without Conclui
    }
    EXPECT_EQ(conteudo(caminho()), QByteArray("anterior\r\n"));
    // The temporary file must be gone as well, not just kept away from the chosen name.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("SPED Fiscal.TXT")});

    tSpedArquivo a;
    // An unusable folder is reported by Abre, before any line is produced.
    EXPECT_EQ(Recusa([&] { a.Abre(pasta.filePath(QStringLiteral("nao-existe/SPED.TXT"))); }),
              QStringLiteral("Não foi possível gerar o arquivo que receberá as informações.\nPressione \"OK\" e tente novamente."));
}

TEST_F(SpedArquivoTeste, VersaoDoLeiautePeloFimDoPeriodo)
{
    struct Caso
    {
        QDate fim;
        const char *fiscal, *contribuicoes;
    };
    // Rows sit on both sides of each change, such as 30/06/2012 and 01/07/2012, where both files
    // move to a new layout. The two series change at different dates: 06/2018 changes only the
    // contributions column.
    const Caso casos[] = {
        {QDate(2010, 12, 31), "003", "002"}, {QDate(2011, 1, 31), "004", "002"}, {QDate(2012, 6, 30), "005", "002"},
        {QDate(2012, 7, 1), "006", "003"},   {QDate(2016, 3, 31), "010", "003"}, {QDate(2017, 1, 31), "011", "003"},
        {QDate(2018, 5, 31), "012", "003"},  {QDate(2018, 6, 30), "012", "004"}, {QDate(2018, 12, 31), "012", "004"},
        {QDate(2019, 1, 31), "013", "005"},  {QDate(2019, 12, 31), "013", "005"}, {QDate(2020, 1, 31), "014", "006"},
        {QDate(2021, 6, 30), "015", "006"},  {QDate(2022, 6, 30), "016", "006"}, {QDate(2023, 12, 31), "017", "006"},
        {QDate(2024, 1, 31), "", "006"},     {QDate(2024, 12, 31), "", "006"},   {QDate(2025, 1, 31), "019", "006"},
        {QDate(2026, 12, 31), "020", "006"}, {QDate(2027, 1, 31), "", "006"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(CodVerSped(false, c.fim), QString::fromLatin1(c.fiscal)) << c.fim.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(CodVerSped(true, c.fim), QString::fromLatin1(c.contribuicoes)) << c.fim.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(SpedArquivoTeste, PeriodoRecusado)
{
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(Recusa([&] { ValidaPeriodoSped(false, hoje.addDays(1), hoje.addDays(2)); }),
              QStringLiteral("Data inicial não pode ser maior que data atual."));
    EXPECT_EQ(Recusa([&] { ValidaPeriodoSped(false, QDate(2019, 2, 1), QDate(2019, 1, 31)); }),
              QStringLiteral("Data inicial não pode ser maior que final."));
    // the layout of 2024 is missing and named; a period after 2026 names
    // the newest period known
    const QString sem018 = QStringLiteral("Leiaute do arquivo não disponível para o período informado.\nO leiaute 018 do SPED Fiscal "
                                          "(períodos de 01/2024 a 12/2024) não é gerado por este programa.");
    EXPECT_EQ(Recusa([&] { ValidaPeriodoSped(false, QDate(2024, 1, 1), QDate(2024, 1, 31)); }), sem018);
    // The period starts in 2023, which has a layout, but its end decides, so it is refused like
    // the one wholly inside 2024.
    EXPECT_EQ(Recusa([&] { ValidaPeriodoSped(false, QDate(2023, 12, 1), QDate(2024, 12, 31)); }), sem018);
    EXPECT_EQ(MotivoSemLeiauteSped(false, QDate(2027, 1, 31)),
              QStringLiteral("Leiaute do arquivo não disponível para o período informado.\nO programa conhece os leiautes do SPED Fiscal "
                             "até o período 12/2026."));
    // The same month that SPED Fiscal refuses passes here, because the flag selects the other
    // file's layouts.
    EXPECT_EQ(Recusa([&] { ValidaPeriodoSped(true, QDate(2024, 1, 1), QDate(2024, 1, 31)); }), QString());
    EXPECT_EQ(Recusa([&] { ValidaPeriodoSped(false, QDate(2026, 12, 1), QDate(2026, 12, 31)); }), QString());
    EXPECT_EQ(Recusa([&] { ValidaPeriodoSped(true, QDate(2012, 6, 1), QDate(2012, 6, 30)); }), QString());
    EXPECT_EQ(MotivoSemLeiauteSped(true, QDate(2027, 1, 31)), QString());
}

} // namespace

/*
 * Checks the NF-e text at three levels: the formatting of single values, the building of one
 * record line, and whole generated notes. A whole note is generated from a fixture, compared byte
 * for byte with its expected file, then read again by confere(), which holds each line to the
 * record table, and by ErrosNFeTxt(), which looks for faults across the note. The generator reads
 * process-wide state (NFeTxtEstado, the loaded branch, the configuration), so tests reset or
 * restore it around a generation. One test damages a good file on purpose to prove that the reader
 * notices.
 */
#include "LeitorNFeTxt.h"
#include "Notas.h"

#include "common/FusoDoProcesso.h"
#include "frame/messages/Mensagens.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// The base folder comes from the environment, so the tests can run from any build folder. With the
// variable unset the path becomes relative to the working directory.
QString esperado_(const QString &nome)
{
    return QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(QStringLiteral("tests/fiscal/nfe/dados/") + nome + QStringLiteral(".txt"));
}

// Why a line does not follow its record of the table; empty when it does.
QString confere(const QString &linha)
{
    // The closing bar is checked first because the split relies on it: "O08|53|" loses its last
    // character, splits into O08 and 53, and so counts one field. Without the check a missing bar
    // would cost the last character of the last value. A record without fields, "W|", leaves just
    // the tag.
    if (!linha.endsWith(QLatin1Char('|'))) return QStringLiteral("sem o | final");
    QStringList campos = linha.chopped(1).split(QLatin1Char('|'));
    const QString tag = campos.takeFirst();
    const auto &registros = RegistrosNFeTxt();
    const auto reg = std::find_if(registros.begin(), registros.end(), [&](const tRegistroNFeTxt &r) { return r.tag == tag; });
    if (reg == registros.end()) return QStringLiteral("registro desconhecido");
    const tRegistroNFeTxt &r = *reg;
    // The count has to match before the loop below, which uses one index for both lists.
    if (campos.size() != r.campos.size()) return QStringLiteral("%1 campos em vez de %2").arg(campos.size()).arg(r.campos.size());
    // Built once and reused for every line. The map is const, so a format without an entry here
    // yields a default pattern, which is empty and matches any text: a new format has to be added
    // or its fields go unchecked. Numero takes up to four places and no trailing zero, so 1.5
    // passes and 1.50 does not. The two date-time formats take only the offsets -02:00 and -03:00.
    static const QMap<FormatoCampoNFe, QRegularExpression> padroes = {
        {FormatoCampoNFe::Texto, QRegularExpression(QStringLiteral("^[^|]*$"))},
        {FormatoCampoNFe::Digitos, QRegularExpression(QStringLiteral("^\\d+$"))},
        {FormatoCampoNFe::DigitosOuVazio, QRegularExpression(QStringLiteral("^\\d*$"))},
        {FormatoCampoNFe::Gtin, QRegularExpression(QStringLiteral("^(\\d{8}|\\d{12,14}|SEM GTIN)$"))},
        {FormatoCampoNFe::Dec2, QRegularExpression(QStringLiteral("^\\d+\\.\\d{2}$"))},
        {FormatoCampoNFe::Dec3, QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$"))},
        {FormatoCampoNFe::Dec4, QRegularExpression(QStringLiteral("^\\d+\\.\\d{4}$"))},
        {FormatoCampoNFe::Dec2OuVazio, QRegularExpression(QStringLiteral("^(\\d+\\.\\d{2})?$"))},
        {FormatoCampoNFe::Dec2OuZero, QRegularExpression(QStringLiteral("^(\\d+\\.\\d{2}|0)$"))},
        {FormatoCampoNFe::Numero, QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d{0,3}[1-9])?$"))},
        {FormatoCampoNFe::DataHora, QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-0[23]:00$"))},
        {FormatoCampoNFe::DataHoraOuVazio,
         QRegularExpression(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-0[23]:00)?$"))},
        {FormatoCampoNFe::Data, QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))},
        {FormatoCampoNFe::Vazio, QRegularExpression(QStringLiteral("^$"))},
    };
    // Faulty fields are gathered rather than stopping at the first, and an empty list joins to an
    // empty string, which callers read as a good line.
    QStringList ruins;
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (!padroes[r.campos[i].formato].match(campos[i]).hasMatch()) ruins << r.campos[i].nome + QStringLiteral("='") + campos[i] + QLatin1Char('\'');
    return ruins.join(QStringLiteral(", "));
}

} // namespace

// ---- formats -------------------------------------------------------------------------------------

TEST(FormatosNFe, ValoresSemSinalComAsCasasPedidas)
{
    struct Caso { Currency valor; int casas; const char *texto; };
    // Raw values count ten-thousandths: 12345 is 1.2345 and shows as 1.23, while 12355 is 1.2355
    // and rounds up to 1.24. The sign of -125000 is dropped, giving 12.50.
    const Caso casos[] = {
        {Currency::fromRaw(-125000), 2, "12.50"}, {Currency(0), 2, "0.00"},        {Currency::fromRaw(12345), 2, "1.23"},
        {Currency::fromRaw(12355), 2, "1.24"},    {Currency(1234567), 2, "1234567.00"}, {Currency::fromRaw(12500), 3, "1.250"},
        {Currency::fromRaw(12345), 4, "1.2345"},
    };
    for (const Caso &c : casos) EXPECT_EQ(ValorNFe(c.casas, c.valor), QString::fromLatin1(c.texto)) << c.texto;
}

// A suite of its own because GoogleTest does not let TEST and TEST_F share one suite name, and the
// plain FormatosNFe tests need no fixture.
class FormatosNFeBanco : public NFeTxtTeste
{
};

TEST_F(FormatosNFeBanco, DatasComFusoEUFsPelaTabelaDoIBGE)
{
    // One instant (12:07:03 UTC) in the zone the machine is in: local time
    // and that zone's offset at the moment, whatever the summer-time setting.
    Config(QStringLiteral("Ecf_Verao"), QStringLiteral("TRUE"));
    const QDateTime instante(QDate(2026, 3, 5), QTime(12, 7, 3), Qt::UTC);
    const struct
    {
        const char *zona, *texto;
    } zonas[] = {{"America/Sao_Paulo", "2026-03-05T09:07:03-03:00"},
                 {"America/Manaus", "2026-03-05T08:07:03-04:00"},
                 {"UTC", "2026-03-05T12:07:03+00:00"},
                 {"Asia/Kolkata", "2026-03-05T17:37:03+05:30"}};
    for (const auto &z : zonas) {
        // Local to the pass, so one zone's object is gone before the next one is made.
        FusoDoProcesso fuso(z.zona);
        EXPECT_EQ(DataHoraNFe(instante), QLatin1String(z.texto)) << z.zona;
        // The same instant handed over as local time must give the same text: the result depends
        // on the moment, not on how the QDateTime expresses it.
        EXPECT_EQ(DataHoraNFe(instante.toLocalTime()), QLatin1String(z.texto)) << z.zona;
    }
    {
        // (Brasília's summer time of 2018: -02:00 then)
        FusoDoProcesso fuso("America/Sao_Paulo");
        // A QDateTime built without a time zone is local time, so the hour stays 10:00 and only
        // the offset shows which rule was in force on that day.
        EXPECT_EQ(DataHoraNFe(QDateTime(QDate(2018, 12, 1), QTime(10, 0))), QStringLiteral("2018-12-01T10:00:00-02:00"));
    }
    const QDateTime d(QDate(2026, 3, 5), QTime(9, 7, 3));
    // 1 January 1900 counts as "no date" and gives the same empty text as an invalid QDateTime.
    EXPECT_EQ(DataHoraNFe(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), QString());
    EXPECT_EQ(DataHoraNFe(QDateTime()), QString());
    EXPECT_EQ(DataNFe(d.date()), QStringLiteral("2026-03-05"));
    EXPECT_EQ(HoraNFe(QTime(7, 5, 9)), QStringLiteral("07:05:09"));

    EXPECT_EQ(CodigoIBGEdaUF(QStringLiteral("SP")), 35);
    // Blanks around the state are ignored, but case is not: "sp" is among the unknown ones below.
    EXPECT_EQ(CodigoIBGEdaUF(QStringLiteral(" TO ")), 17);
    EXPECT_EQ(UFdoCodigoIBGE(43), QStringLiteral("RS"));
    EXPECT_EQ(UFdoCodigoIBGE(12), QStringLiteral("AC"));
    // Has to come before the unknown codes: it proves that the known ones raised no message.
    EXPECT_TRUE(mensagens.textos().isEmpty());
    // unknown ones warn and give nothing; a part of an entry is no state
    for (const char *uf : {"XX", "sp", "S", "C1"}) {
        mensagens.limpa();
        EXPECT_EQ(CodigoIBGEdaUF(QString::fromLatin1(uf)), 0) << uf;
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Estado desconhecido na tabela interna do IBGE: '") + QString::fromLatin1(uf) +
                                          QStringLiteral("'."));
    }
    mensagens.limpa();
    EXPECT_EQ(UFdoCodigoIBGE(99), QString());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Estado desconhecido na tabela interna do IBGE com código 99."));
}

// ---- records table -------------------------------------------------------------------------------

TEST(RegistrosNFeTxt, LinhaTemOsCamposDoRegistroEFechaComBarra)
{
    // the line as the file gets it, in Windows-1252, with its line end
    const auto linha = [](const QString &tag, std::initializer_list<tValorNFeTxt> valores) {
        // The buffer starts with a line already in it, so each expected value also proves that the
        // function appends and leaves earlier content alone.
        QByteArray b = "antes\r\n";
        AcrescentaLinhaNFeTxt(b, RegistroNFeTxt(tag), std::span(valores.begin(), valores.size()), "\r\n");
        return b;
    };
    const QString cpf = QStringLiteral("12345678909"), barra = QStringLiteral("a|b"), acento = QStringLiteral("Ação nº 5|");
    EXPECT_EQ(linha(QStringLiteral("O08"), {u"53"}), "antes\r\nO08|53|\r\n");
    EXPECT_EQ(linha(QStringLiteral("G02a"), {cpf}), "antes\r\nG02a|12345678909|\r\n");
    EXPECT_EQ(linha(QStringLiteral("W"), {}), "antes\r\nW|\r\n");
    // numbers unsigned with their places, rounded half away from zero; blank when asked for zero
    EXPECT_EQ(linha(QStringLiteral("O11"), {tValorNFeTxt::Numero(Currency::fromRaw(-12355), 4), tValorNFeTxt::Numero(Currency::fromRaw(12355), 2),
                                            tValorNFeTxt::Numero(Currency(), 2, true)}),
              "antes\r\nO11|1.2355|1.24||\r\n");
    // a bar typed into a register must not shift the fields after it
    EXPECT_EQ(linha(QStringLiteral("Z"), {barra, QString()}), "antes\r\nZ|a b||\r\n");
    EXPECT_EQ(linha(QStringLiteral("Z"), {acento, QString()}), QByteArray("antes\r\nZ|A\xe7\xe3o n\xba 5 ||\r\n"));
    // A wrong number of values or an unknown tag is a programming error and throws, instead of
    // writing a line whose fields have moved.
    EXPECT_THROW(linha(QStringLiteral("O08"), {}), std::logic_error);
    EXPECT_THROW(RegistroNFeTxt(QStringLiteral("ZZ")), std::logic_error);
    // Compares addresses, not contents: the lookup must return the table's own entry. Two records
    // sharing a tag would also fail here, since a lookup by tag can return only one of them.
    for (const tRegistroNFeTxt &r : RegistrosNFeTxt()) EXPECT_EQ(&RegistroNFeTxt(r.tag), &r) << r.tag.toStdString();
}

TEST(RegistrosNFeTxt, CadaRegistroEscritoEstaNoLeiauteComSeusCampos)
{
    // the service picks the field list by record and count: a record the
    // layout lacks, or a count it does not list, puts fields in wrong elements
    const auto &leiaute = LeiauteNFeTxt();
    ASSERT_GT(leiaute.size(), 140);
    for (const tRegistroNFeTxt &r : RegistrosNFeTxt()) {
        QStringList nomes;
        for (const tCampoNFeTxt &c : r.campos) nomes << c.nome;
        ASSERT_TRUE(leiaute.contains(r.tag)) << r.tag.toStdString();
        // One record may have several accepted field lists. The whole list of names is compared,
        // so the right count with two fields swapped still fails.
        const QList<QStringList> &aceitas = leiaute[r.tag];
        EXPECT_TRUE(aceitas.contains(nomes)) << r.tag.toStdString() << " " << nomes.join(QLatin1Char('|')).toStdString();
    }
}

// ---- whole files -----------------------------------------------------------------------------------

TEST_F(NotasNFe, ArquivoInteiroIgualAoEsperado)
{
    // ORVAN_ATUALIZA_NFE=1 rewrites the expected files after a deliberate change of the layout
    const bool atualiza = qEnvironmentVariableIsSet("ORVAN_ATUALIZA_NFE");
    for (const Fixture &f : fixtures()) {
        // each fixture starts from a clean state
        NFeTxtEstado() = tNFeTxtEstado();
        // The fixtures build on these settings and may change them, so the branch and both keys
        // are put back before each one is set up; otherwise the result would depend on the order
        // of the fixtures.
        tAmbiente::Instancia().CarregaFilial(1);
        Config(QStringLiteral("nfeAmbiente"), QStringLiteral("1"));
        Config(QStringLiteral("NfeAlterarCodigo"), QString());
        (this->*f.monta)();
        mensagens.limpa();
        ASSERT_TRUE(GerarNFeTxt(f.codigo, arquivo())) << f.nome << " " << mensagens.ultimo().toStdString();
        QFile gerado(arquivo());
        ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
        const QByteArray bytes = gerado.readAll();
        QFile esperado(esperado_(QString::fromLatin1(f.nome)));
        // The variable only has to exist: even a value of 0 turns this on. In this mode the fresh
        // bytes become the expected file and the remaining checks of the fixture are skipped, so a
        // passing run proves nothing about the content.
        if (atualiza) {
            ASSERT_TRUE(esperado.open(QIODevice::WriteOnly));
            esperado.write(bytes);
            continue;
        }
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << esperado.fileName().toStdString();
        // Latin-1 maps every byte to one character, so the comparison stays exact per byte and a
        // difference can still be printed.
        EXPECT_EQ(QString::fromLatin1(bytes).toStdString(), QString::fromLatin1(esperado.readAll()).toStdString()) << f.nome;
        for (const QString &l : linhas(arquivo())) EXPECT_EQ(confere(l), QString()) << f.nome << ": " << l.toStdString();
        EXPECT_EQ(ErrosNFeTxt(arquivo()), QString()) << f.nome;
        // the register's scratch copy (not forced to the disk) is the same
        // file, over an older one, and leaves nothing else in the folder
        NFeTxtEstado().Rascunho = true;
        const QString rascunho = QDir(pasta()).filePath(QStringLiteral("rascunho.txt"));
        QFile velho(rascunho);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        // An older, shorter file is put at the target so that the copy has to replace it
        // completely.
        velho.write("NOTA FISCAL|1|\r\n");
        velho.close();
        const bool gerou = GerarNFeTxt(f.codigo, rascunho);
        // Switched off before the assertion, because a failing ASSERT leaves the test at once and
        // the global switch would stay on for the tests after it.
        NFeTxtEstado().Rascunho = false;
        ASSERT_TRUE(gerou) << f.nome;
        QFile copia(rascunho);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copia.readAll() == bytes) << f.nome;
        // The pattern ends in a star, so a temporary file with something added after ".txt" would
        // be listed too. entryList sorts by name, which fixes the order expected below.
        const QStringList naPasta = QDir(pasta()).entryList({QStringLiteral("*.txt*")}, QDir::Files);
        EXPECT_EQ(naPasta, (QStringList{QStringLiteral("nfe.txt"), QStringLiteral("rascunho.txt")})) << f.nome;
    }
}

// A scratch copy of a note that is refused leaves nothing at its name (an
// older file included) nor beside it.
TEST_F(NotasNFe, RascunhoRecusadoNaoDeixaArquivo)
{
    // A note with totals but without items, which the generator has to refuse.
    nota(24);
    totaliza(24);
    QFile velho(arquivo());
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("NOTA FISCAL|1|\r\n");
    velho.close();
    NFeTxtEstado().Rascunho = true;
    EXPECT_TRUE(recusa(24).startsWith(QStringLiteral("A nota fiscal não possui itens.")));
    NFeTxtEstado().Rascunho = false;
    EXPECT_EQ(QDir(pasta()).entryList({QStringLiteral("nfe.txt*")}, QDir::Files), QStringList());
}

TEST_F(NotasNFe, ArquivosEsperadosSeguemATabelaDeRegistros)
{
    // the checked-in files themselves, so a hand edit of one cannot slip out of the layout
    for (const Fixture &f : fixtures()) {
        const QStringList l = linhas(esperado_(QString::fromLatin1(f.nome)));
        // Stops on a missing or nearly empty file, for which the line loop below would have little
        // or nothing to complain about.
        ASSERT_GT(l.size(), 20) << f.nome;
        EXPECT_EQ(l.value(0), QStringLiteral("NOTA FISCAL|1|"));
        EXPECT_EQ(l.value(1), QStringLiteral("A|4.00|NFe|"));
        for (const QString &x : l) EXPECT_EQ(confere(x), QString()) << f.nome << ": " << x.toStdString();
        EXPECT_EQ(ErrosNFeTxt(esperado_(QString::fromLatin1(f.nome))), QString()) << f.nome;
    }
}

TEST(LeitorNFeTxt, RecusaLinhaForaDoLeiauteTotalErradoEValorQueOEsquemaNaoAceita)
{
    // the test reader must see the faults it is there to find
    QFile f(esperado_(QStringLiteral("venda_estadual")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bom = f.readAll();
    const tNFeLida lida = LeNFeTxt(bom);
    ASSERT_EQ(lida.erros, QStringList());
    // The totals agree with each other: 4.50 is 18 % of the base 25.00, and 0.50 is 2 % of it.
    EXPECT_TRUE(lida.xml.contains(QLatin1String("<ICMSTot><vBC>25.00</vBC><vICMS>4.50</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.50</vFCP>")))
        << lida.xml.toStdString();
    EXPECT_TRUE(lida.xml.contains(QStringLiteral("Id=\"NFe") + lida.chave + QLatin1Char('"')));
    // The access key opens with the state code and the year and month of issue: 35 for SP, then 26
    // and 03.
    EXPECT_EQ(lida.chave.left(6), QStringLiteral("352603"));

    struct Caso { const char *de, *para, *erro; };
    const Caso casos[] = {
        {"YA|1|01||129.00|||||", "YA|01|129.00|", "YA com 2 campos"},
        {"\r\nW|\r\n", "\r\nB14|35|2601|11222333000181|01|1|555|\r\nW|\r\n", "registro fora do leiaute"},
        {"W02|25.00|4.50|", "W02|25.00|4.60|", "W02 vICMS = 4.60, os itens somam 4.50"},
        {"X26|2|", "X26|VOLUMES|", "qVol"},
        {"E|PAPELARIA CENTRAL LTDA|1|111222333444|", "E|PAPELARIA CENTRAL LTDA|2|ISENTO|", "IE"},
    };
    for (const Caso &c : casos) {
        // Each case starts from an undamaged copy, so the reported fault can only come from its
        // own replacement.
        QByteArray ruim = bom;
        // If the expected file changes and the text to damage is no longer in it, the replacement
        // would do nothing; this points at the outdated case instead.
        ASSERT_TRUE(ruim.contains(c.de)) << c.de;
        ruim.replace(c.de, c.para);
        // The process number keeps two test runs at the same time from writing to one file.
        const QString arquivo = QDir::temp().filePath(QStringLiteral("leitor-nfe-%1.txt").arg(QCoreApplication::applicationPid()));
        QFile g(arquivo);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(ruim);
        g.close();
        const QString erros = ErrosNFeTxt(arquivo);
        QFile::remove(arquivo);
        // Looks for the message inside the result, since one damaged line can cause further
        // faults.
        EXPECT_TRUE(erros.contains(QString::fromLatin1(c.erro))) << c.erro << ": " << erros.toStdString();
    }
}

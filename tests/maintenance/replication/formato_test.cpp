// The table file of the register package: its lines, their packing, the
// value forms both sides agree on and the package signature.
#include "maintenance/replication/FormatoReplicacao.h"
#include "TabelaEmMemoria.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Embaralha.h"
#include "frame/core/Currency.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace replicacao;

namespace {


const QList<ColunaArquivo> kCidades = {{"CODIGO", u'N'}, {"NOME", u'C'}, {"UF", u'C'}};

} // namespace

TEST(FormatoReplicacao, LinhasDeReferencia)
{
    const QByteArray b = TabelaEmMemoria(kCidades, {{"1", "SANTOS", "SP"}, {"2", "BAURU", "SP"}});
    EXPECT_EQ(LinhasDoArquivo(b), (QStringList{"F|CODIGO|N|NOME|C|UF|C|", "R|1|SANTOS|SP|R|2|BAURU|SP|"}));
    // The bytes other installations read: scrambled from start 0, CR LF.
    EXPECT_EQ(b, ParaWindows1252(Embaralha("F|CODIGO|N|NOME|C|UF|C|", true, 0)) + "\r\n"
                     + ParaWindows1252(Embaralha("R|1|SANTOS|SP|R|2|BAURU|SP|", true, 0)) + "\r\n");
    EXPECT_EQ(b, QByteArray("@NjHxR^6w*.|A(lenNnFksb\r\nONqBY$5Q%3.HmpVe9N7_PTG0kx.\r\n"));
    EXPECT_FALSE(b.contains("SANTOS"));
}

TEST(FormatoReplicacao, LinhasGuardamLinhasInteirasAlemDe500)
{
    // 20 rows of 30 characters: 17 rows pass 500 (510), the last 3 follow
    const QList<ColunaArquivo> um = {{"NOME", u'C'}};
    const QString v28 = QString(25, u'x');   // "R|" + 25 + "|" + ... = 30 with the row mark
    QList<QStringList> linhas;
    for (int i = 0; i < 20; ++i) linhas << QStringList{v28 + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))};
    QStringList lidas = LinhasDoArquivo(TabelaEmMemoria(um, linhas));
    ASSERT_EQ(lidas.size(), 3);
    EXPECT_EQ(lidas[1].size(), 510);
    EXPECT_EQ(lidas[2].size(), 90);
    QList<QStringList> linha;
    ASSERT_TRUE(LeLinhas(lidas[1], 1, linha));
    EXPECT_EQ(linha.size(), 17);
    EXPECT_EQ(linha.last().first(), v28 + "16");

    // one row of 800 characters is a line of its own; no rows: the column line alone
    lidas = LinhasDoArquivo(TabelaEmMemoria(um, {{QString(797, u'a')}, {"b"}}));
    ASSERT_EQ(lidas.size(), 3);
    EXPECT_EQ(lidas[1].size(), 800);
    EXPECT_EQ(lidas[2], "R|b|");
    EXPECT_EQ(LinhasDoArquivo(TabelaEmMemoria(kCidades, {})).size(), 1);
}

TEST(FormatoReplicacao, ValoresEscritosELidos)
{
    // one form whatever the locale
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 37, 59));
    struct Caso
    {
        QChar letra;
        QVariant valor;
        QString escrito;
        QVariant lido;
    };
    const QList<Caso> casos = {
        {u'N', QVariant::fromValue(Currency::fromRaw(12345000)), "1234,5", QVariant::fromValue(Currency::fromRaw(12345000))},
        {u'N', QVariant::fromValue(Currency::fromRaw(-5)), "-0,0005", QVariant::fromValue(Currency::fromRaw(-5))},
        {u'N', qlonglong(7), "7", QVariant::fromValue(Currency(7))},
        {u'I', qlonglong(9000000000LL), "9000000000", qlonglong(9000000000LL)},
        {u'D', t, "05/03/2024 14:37:59", t},
        {u'D', QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024 00:00:00", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {u'D', QDate(2024, 1, 10), "10/01/2024", QDateTime(QDate(2024, 1, 10), QTime(0, 0))},
        {u'D', QVariant(), "null", QVariant()},
        {u'C', "A|B", "A\u00A6B", "A|B"},
        {u'C', "l1\r\nl2", "l1 l2", "l1 l2"},
        {u'C', "D'Ávila", "D'Ávila", "D'Ávila"},
        {u'T', " A\r\nB ", "A\u00EC B", "A\r B"},
        {u'T', "A\nB", "A\u00ECB", "A\rB"},
        {u'T', "A\r B", "A\u00EC B", "A\r B"},
        {u'C', QString(), "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        EXPECT_EQ(TextoDoValor(c.letra, c.valor), c.escrito);
        const ValorLido l = InterpretaValor(c.letra, LimpaValor(c.escrito));
        EXPECT_TRUE(l.ok);
        EXPECT_FALSE(l.omitido);
        if (c.lido.metaType().id() == qMetaTypeId<Currency>())
            EXPECT_EQ(l.valor.value<Currency>(), c.lido.value<Currency>());
        else
            EXPECT_EQ(l.valor, c.lido);
    }
    QLocale::setDefault(QLocale::c());

    // blank and "null" dates arrive as NULL; quotes become blanks; the marker skips
    EXPECT_TRUE(InterpretaValor(u'D', "").valor.isNull());
    EXPECT_TRUE(InterpretaValor(u'D', "null").valor.isNull());
    EXPECT_EQ(LimpaValor(" a\"b`c "), "a b c");
    EXPECT_TRUE(InterpretaValor(u'N', MarcaOmitida()).omitido);
    EXPECT_FALSE(InterpretaValor(u'D', "31/02/2024").ok);
    EXPECT_FALSE(InterpretaValor(u'I', "x").ok);
    EXPECT_FALSE(InterpretaValor(u'X', "1").ok);
}

TEST(FormatoReplicacao, LeituraDeLinhasEColunas)
{
    QList<ColunaArquivo> cols;
    ASSERT_TRUE(LeColunas("F|CODIGO|N|NOME|C|UF|C|", cols));
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[1].nome, "NOME");
    EXPECT_EQ(cols[2].letra, u'C');
    EXPECT_FALSE(LeColunas("F|CODIGO|N|NOME|", cols));
    EXPECT_FALSE(LeColunas("X|CODIGO|N|", cols));

    QList<QStringList> linhas;
    ASSERT_TRUE(LeLinhas("R|1|SANTOS|SP|R|2|BAURU|SP|R|3|null||", 3, linhas));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[2], (QStringList{"3", "null", ""}));
    EXPECT_FALSE(LeLinhas("R|1|SANTOS|", 3, linhas));
    EXPECT_FALSE(LeLinhas("R|1|A|B|C|", 3, linhas)) << "a row cut short";

    EXPECT_EQ(LetraDoTipo(12), u'C');
    EXPECT_EQ(LetraDoTipo(3), u'N');
    EXPECT_EQ(LetraDoTipo(-5), u'I');
    EXPECT_EQ(LetraDoTipo(5), u'I');
    EXPECT_TRUE(LetraDoTipo(-7).isNull());
}

TEST(FormatoReplicacao, AssinaturaCobreCabecalhoETabelas)
{
    QTemporaryDir d;
    const auto grava = [&d](const QString &nome, const QByteArray &b) {
        QFile f(d.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(b);
        return f.fileName();
    };
    const QString a = grava("X1CIDADES.idb", "a"), b = grava("C2cliente.idb", "b");
    const CabecalhoPacote c{"9.5/2", "11222333000181", 7, "2024-03-05T14:37:59"};
    const QString s = AssinaturaPacote("chave", c, {a, b});
    EXPECT_EQ(s.size(), 64);
    EXPECT_EQ(AssinaturaPacote("chave", c, {b, a}), s) << "the order of the list does not count";
    EXPECT_TRUE(AssinaturasIguais(s, s.toUpper()));
    EXPECT_NE(AssinaturaPacote("outra", c, {a, b}), s);
    // every part of the header counts
    const QList<CabecalhoPacote> outros = {{"9.5/3", c.origem, c.sequencia, c.data},
                                           {c.indicador, "11222333000262", c.sequencia, c.data},
                                           {c.indicador, c.origem, 8, c.data},
                                           {c.indicador, c.origem, c.sequencia, "2024-03-05T14:38:00"}};
    for (const CabecalhoPacote &o : outros) EXPECT_NE(AssinaturaPacote("chave", o, {a, b}), s) << o.indicador.toStdString();
    EXPECT_NE(AssinaturaPacote("chave", c, {a}), s);
    grava("C2cliente.idb", "B");
    EXPECT_NE(AssinaturaPacote("chave", c, {a, b}), s);
    EXPECT_FALSE(AssinaturasIguais(QString(), QString()));
}

/*
 * Checks the slip's barcode from its 44 digits to its picture: the digits are composed from a
 * title or from loose fields, written as a digitable line, and folded back from that line as a
 * cross-check. The bars are then compared as a string of narrow and wide elements, as pixels, and
 * through an outside reader when one is installed. Expected numbers are written out in full, so a
 * change in padding, check digits or field order shows up as a different string.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCodigoBarra.h"
#include "bank_slips/bancos/BolCob000.h"

namespace {

// The barcode back from a digitable line: fields 1-3 without their check
// digits, then the general digit and factor/value in barcode order.
QString CodigoDaLinha(QString linha)
{
    // What stays is 47 digits: fields of 10, 11 and 11 whose check digits sit at indexes 9, 20 and
    // 31, the general digit at 32, then 14 digits of factor and value. The slices below step over
    // those three check digits, which leaves the barcode's 44.
    linha.remove(u'.').remove(u' ');
    const QString c1 = linha.mid(0, 9), c2 = linha.mid(10, 10), c3 = linha.mid(21, 10);
    return c1.left(4) + linha.mid(32, 1) + linha.mid(33, 14) + c1.mid(4) + c2 + c3;
}

} // namespace

TEST(BolCodigoBarra, Banco001ELinhaDigitavel)
{
    TBolTitulo t;
    PreencherTitulo001(t);
    t.NossoNumero = QStringLiteral("12345");
    const auto cb = t.MontarCodigoBarra();
    EXPECT_EQ(cb->Codigo, QStringLiteral("00191100000000100000000001234567000001234518"));
    const QString linha = cb->GetLinhaDigitavel();
    EXPECT_EQ(linha, QStringLiteral("00190.00009 01234.567004 00012.345187 1 10000000010000"));
    // 47 digits, three dots and four spaces.
    EXPECT_EQ(linha.size(), 54);
    EXPECT_EQ(CodigoDaLinha(linha), cb->Codigo);
}

TEST(BolCodigoBarra, BancoGenericoELinhaDigitavel)
{
    TBolTitulo t;
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("572");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("31948");
    t.Carteira = QStringLiteral("175");
    t.NossoNumero = QStringLiteral("87203");
    const QString campo = TBolBanco000::ComporCampoLivre(t);
    // 175 is the carteira, 00087203 the number padded to eight, 0572 the agency padded to four,
    // 31948 the account, and 000 fills up the 25 digits. The 4 and the 1 come from none of the
    // fields set above: ComporCampoLivre adds them.
    EXPECT_EQ(campo, QStringLiteral("1750008720340572319481000"));
    TBolCobCodBar cb;
    cb.Codigo = TBolCobCodBar::Compor(QStringLiteral("000"), QStringLiteral("1000"), QStringLiteral("0000012345"), campo);
    EXPECT_EQ(cb.Codigo, QStringLiteral("00091100000000123451750008720340572319481000"));
    EXPECT_EQ(cb.GetLinhaDigitavel(), QStringLiteral("00091.75001 08720.340572 23194.810000 1 10000000012345"));
    EXPECT_EQ(CodigoDaLinha(cb.GetLinhaDigitavel()), cb.Codigo);
}

TEST(BolCodigoBarra, DigitoGeralNuncaZero)
{
    // Search a value whose modulo 11 gives 0 or 1 and check it is written 1.
    const QString campo(25, u'0');
    int vistos = 0;
    for (int v = 1; v < 200 && vistos < 2; ++v) {
        const QString valor = QStringLiteral("%1").arg(v, 10, 10, QChar(u'0'));
        const QString base = QStringLiteral("0019") + QStringLiteral("1000") + valor + campo;
        // 11 minus a remainder of 0 or 1 gives 11 or 10, which do not fit one digit. With weights
        // 2 to 9 from the right, value 3 leaves 1 and value 15 leaves 0, so the two hits cover
        // both remainders.
        const int resto = Modulo11(base, 9, true).toInt();
        if (resto == 0 || resto == 1) {
            ++vistos;
            EXPECT_EQ(TBolCobCodBar::Compor(QStringLiteral("001"), QStringLiteral("1000"), valor, campo).mid(4, 1), QStringLiteral("1"));
        }
    }
    // Without this count the loop could find no hit and the test would pass having compared
    // nothing.
    EXPECT_EQ(vistos, 2);
}

TEST(BolCodigoBarra, FalhasDeMontagem)
{
    TBolTitulo t;
    PreencherTitulo001(t);
    t.Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("999"));
    EXPECT_EQ(MensagemDe([&] { t.MontarCodigoBarra(); }), QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));

    // Filling the title again undoes the previous fault, so the next message has a single cause.
    PreencherTitulo001(t);
    t.DataVencimento = QDate(1997, 10, 2);
    EXPECT_TRUE(MensagemDe([&] { t.MontarCodigoBarra(); }).contains(QStringLiteral("anterior a 07/10/1997")));

    PreencherTitulo001(t);
    // In centavos: 100.000.000,00, one centavo more than the ten digits of the value can hold.
    t.ValorDocumento = TBolMoeda::DeCentavos(Q_INT64_C(10000000000));
    EXPECT_TRUE(MensagemDe([&] { t.MontarCodigoBarra(); }).contains(QStringLiteral("fora do limite")));
}

TEST(BolCodigoBarra, BarrasEImagem)
{
    TBolCobCodBar cb;
    cb.Codigo = QStringLiteral("12");
    // 1 "10001" bars, 2 "01001" spaces, interleaved.
    EXPECT_EQ(cb.GerarBarras(), QStringLiteral("0000") + QStringLiteral("1001000011") + QStringLiteral("100"));
    cb.Codigo = QStringLiteral("2");   // odd: a leading 0 is assumed
    EXPECT_EQ(cb.GerarBarras(), QStringLiteral("0000") + QStringLiteral("0001101001") + QStringLiteral("100"));
    cb.Codigo = QStringLiteral("12a4");
    EXPECT_EQ(cb.GerarBarras(), QStringLiteral("Erro"));
    EXPECT_FALSE(cb.GerarImagem().isNull());

    cb.Codigo = QStringLiteral("00191100000000100000000001234567000001234518");
    const QImage img = cb.GerarImagem();
    // A narrow element is 1 pixel and a wide one 3: the start takes 4, each of the 22 digit pairs
    // 6 + 4 x 3 = 18, and the stop 3 + 1 + 1 = 5, so 4 + 396 + 5 = 405.
    EXPECT_EQ(img.width(), 405);
    EXPECT_EQ(img.height(), 50);
    EXPECT_EQ(img.pixelColor(0, 25), QColor(Qt::black));     // no quiet zone
    EXPECT_EQ(img.pixelColor(1, 25), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(404, 0), QColor(Qt::black));    // the stop's last bar
}

TEST(BolCodigoBarra, LeitorIndependenteDecodificaAImagem)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) não está instalado: leitura do código de barras não verificada";

    const QString codigo = QStringLiteral("00191100000000100000000001234567000001234518");
    TBolCobCodBar cb;
    cb.Codigo = codigo;
    // The slip prints the picture on white paper: give it that margin and
    // a printer's size before the reader sees it.
    const QImage barras = cb.GerarImagem().scaled(405 * 3, 150, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // 60 white pixels on each side are 20 narrow bars at this scale of three; interleaved 2 of 5
    // needs a quiet zone of at least ten.
    QImage folha(barras.width() + 120, barras.height() + 60, QImage::Format_RGB32);
    folha.fill(Qt::white);
    for (int y = 0; y < barras.height(); ++y)
        for (int x = 0; x < barras.width(); ++x)
            folha.setPixel(x + 60, y + 30, barras.pixel(x, y));
    QTemporaryDir dir;
    const QString png = QDir(dir.path()).filePath(QStringLiteral("barras.png"));
    ASSERT_TRUE(folha.save(png));

    QProcess p;
    // The settings apply in order: every symbology off first, then interleaved 2 of 5 alone on.
    // With --raw the symbology name is left out, so only the digits and a line end come back.
    p.start(zbar, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Senable=0"),
                   QStringLiteral("-Si25.enable=1"), png});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), codigo);
}

/*
 * Checks the edit controls through the events a user causes: keys typed one by one, then the loss
 * of focus, which is when a control rounds, formats or masks its text and reports a bad entry.
 * Messages go to a recording sink, so a test can read the text or make sure there was none. The
 * EAN-13 drawing is tested by decoding its bars again, and the keyboard lock by typing while it is
 * on.
 */
#include "frame/controls/Ean13.h"
#include "frame/controls/Edits.h"
#include "frame/controls/TravaTeclado.h"
#include "frame/core/Conversoes.h"
#include "frame/messages/Mensagens.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Only the text of each event is filled in, the key code being 0. sendEvent delivers at once and
// needs no real focus, so the widget does not have to be shown.
void digita(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

// Runs the leaving code of a control without moving the real focus.
void perdeFoco(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(EditNum, ValorFormatado)
{
    struct Caso { double valor; int decimais; QString prefixo; bool percentual; QString texto; };
    const Caso casos[] = {
        {1234.5, 2, "", false, "1.234,50"},
        {0, 2, "", false, "0,00"},
        {-1234567.891, 2, "", false, "-1.234.567,89"},
        {12.3456, 3, "", false, "12,346"},
        {7, 0, "", false, "7"},
        {1234.5, 2, "R$", false, "R$ 1.234,50"},
        {12.5, 2, "", true, "12,50 %"},
    };
    for (const auto &c : casos) {
        TEditNum e;
        e.SetDecimais(c.decimais);
        // The kind is set before the value, because changing it clears the value.
        e.SetPercentual(c.percentual);
        e.SetPrefixo(c.prefixo);
        e.SetValor(Currency::fromDouble(c.valor));
        EXPECT_EQ(e.text(), c.texto);
        // The value is rounded too, not just its text: 12.3456 with 3 decimals becomes 12.346 in
        // both.
        EXPECT_EQ(e.Valor(), Currency::fromDouble(c.valor).rounded(c.decimais)) << c.texto.toStdString();
    }
}

TEST(EditNum, LeOTextoDigitado)
{
    struct Caso { QString texto; Currency valor; };
    // Raw amounts are in ten-thousandths, so "1.234,56" is 12345600. Prefix and percent sign are
    // skipped, and text with no number in it gives zero.
    const Caso casos[] = {
        {"1.234,56", Currency::fromRaw(12345600)},
        {"R$ 3,10", Currency::fromRaw(31000)},
        {"12%", Currency(12)},
        {"-0,5", Currency::fromRaw(-5000)},
        {"", Currency()},
        {"abc", Currency()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TEditNum::LeTexto(c.texto), c.valor) << c.texto.toStdString();
}

TEST(EditNum, DigitacaoRespeitaNegativoEDecimais)
{
    TEditNum e;
    e.clear();
    // What remains is "12,345"; leaving the field rounds it to 12,35, which is 123500 in raw
    // units.
    digita(&e, "-12a,345");   // '-' refused, letters ignored
    perdeFoco(&e);
    EXPECT_EQ(e.Valor(), Currency::fromRaw(123500));   // rounded to 2 decimals
    EXPECT_EQ(e.text(), "12,35");

    e.SetNegativo(true);
    e.clear();
    // Once negatives are allowed, a '-' typed at the end still turns the whole number negative:
    // "7,5-" is read as -7.5.
    digita(&e, "7,5-");
    perdeFoco(&e);
    EXPECT_EQ(e.Valor(), Currency::fromRaw(-75000));

    e.SetPercentual(true);
    EXPECT_TRUE(e.Valor().isZero()) << "changing the kind resets the value";
}

// A number past the limit is never taken: a digit that would pass it is not
// typed, and such a text put in some other way leaves the value as it was,
// with the reason.
TEST(EditNum, NumeroForaDoLimiteNaoEAceito)
{
    RecordingMessageSink sink;
    ScopedMessageSink escopo{&sink};
    TEditNum e;
    e.clear();
    digita(&e, "99999999999999999999");
    // Fourteen nines are kept. With a fifteenth, the amount in ten-thousandths would be
    // 9999999999999990000, above the largest signed 64-bit number, 9223372036854775807.
    EXPECT_EQ(e.text(), "99999999999999");
    perdeFoco(&e);
    EXPECT_EQ(e.Valor(), Currency::fromRaw(999999999999990000LL));
    // Digits refused while typing are dropped without a message.
    EXPECT_TRUE(sink.textos().isEmpty());

    e.SetValor(Currency(5));
    // setText does not pass through the key handling, so it is the check on leaving that catches
    // this number and puts 5,00 back.
    e.setText("18446744073709551616");
    perdeFoco(&e);
    EXPECT_EQ(e.Valor(), Currency(5));
    EXPECT_EQ(e.text(), "5,00");
    EXPECT_EQ(sink.ultimo(), MensagemForaDoLimite("18446744073709551616"));
}

// A pasted amount is taken as typed: with its thousands grouped, or not at
// all when a dot groups no thousands ("12.34" is no 1.234,00), the value
// staying what it was, with the reason.
TEST(EditNum, ValorColadoComPontoQueNaoSeparaMilharNaoEAceito)
{
    RecordingMessageSink sink;
    ScopedMessageSink escopo{&sink};
    TEditNum e;
    // In each row either lido or recusado is set, and that picks the branch below. "-1.234,5" is
    // read as 1234.5 because negatives are off in a new control. "0.500" is refused because a lone
    // zero before the dot groups no thousands. The refused text is quoted without its prefix or
    // unit.
    const struct { const char *colado; const char *lido; const char *recusado; } casos[] = {
        {"R$ 1.234,56", "1234.56", nullptr}, {"1234,56", "1234.56", nullptr}, {"-1.234,5", "1234.5", nullptr},
        {"R$ 12.34", nullptr, "12.34"},      {"1.2.3", nullptr, "1.2.3"},      {"0.500 kg", nullptr, "0.500"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado);
        // A known value is put in first, so that a refusal can be told from a text read as zero.
        e.SetValor(Currency(5));
        e.setText(QString::fromUtf8(c.colado));
        perdeFoco(&e);
        if (c.lido) {
            EXPECT_EQ(e.Valor(), *Currency::fromDecimalText(QString::fromLatin1(c.lido)));
            continue;
        }
        EXPECT_EQ(e.Valor(), Currency(5));
        EXPECT_EQ(e.text(), "5,00");
        EXPECT_EQ(sink.ultimo(), MensagemPontoSemMilhar(QString::fromLatin1(c.recusado)));
    }
}

// A step run as the control is left (an exit connected to the end of the
// edit, or an event filter on the focus going out) reads what was typed.
TEST(EditNum, QuemTrataASaidaLeOValorDigitado)
{
    // This test needs a shown and active window with a second control, because the focus has to
    // move for real.
    QWidget janela;
    auto *e = new TEditNum(&janela);
    auto *outro = new QLineEdit(&janela);
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    e->SetValor(Currency(3));
    Currency noFiltro, noFim;
    // An event filter runs before the control handles the event itself, so Valor has to read the
    // current text and cannot rely on what leaving the field stores later.
    struct Filtro : QObject {
        TEditNum *e; Currency *lido;
        Filtro(TEditNum *e, Currency *lido) : e(e), lido(lido) {}
        bool eventFilter(QObject *, QEvent *ev) override
        {
            if (ev->type() == QEvent::FocusOut) *lido = e->Valor();
            return false;
        }
    } filtro(e, &noFiltro);
    e->installEventFilter(&filtro);
    // QLineEdit emits this signal while it handles the loss of focus, so the value must be right
    // at that moment too.
    QObject::connect(e, &QLineEdit::editingFinished, [&] { noFim = e->Valor(); });
    e->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(e->hasFocus());
    // With "3,00" selected, the first typed key replaces it instead of adding to it.
    e->selectAll();
    digita(e, "12,5");
    EXPECT_EQ(e->Valor(), Currency::fromRaw(125000)) << "while typing";
    outro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(noFiltro, Currency::fromRaw(125000));
    EXPECT_EQ(noFim, Currency::fromRaw(125000));
    EXPECT_EQ(e->Valor(), Currency::fromRaw(125000));
    EXPECT_EQ(e->text(), "12,50");
    e->removeEventFilter(&filtro);
}

TEST(EditCPFCGC, DigitosVerificadoresEMascara)
{
    struct Caso { QString texto; bool cpfcgc; bool cgc; QString mascara; };
    // For 529982247 the weights 10 down to 2 give 295, and 2950 mod 11 is 2; with that digit
    // added, weights 11 down to 2 give 347, and 3470 mod 11 is 5. So 25 is right and 24 is wrong.
    // Eleven equal digits would pass this sum and are refused all the same. The mask goes by
    // length, so invalid numbers get it too, while "123" stays bare.
    const Caso casos[] = {
        {"52998224725", true, false, "529.982.247-25"},
        {"529.982.247-24", false, false, "529.982.247-24"},
        {"11222333000181", true, true, "11.222.333/0001-81"},
        {"11.222.333/0001-80", false, false, "11.222.333/0001-80"},
        {"11111111111", false, false, "111.111.111-11"},
        {"123", false, false, "123"},
    };
    for (const auto &c : casos) {
        TEditCPFCGC e;
        // The second control takes a CNPJ only, so a CPF that is valid in the first one is invalid
        // here.
        TEditCGC so;
        e.SetDigitos(c.texto);
        so.SetDigitos(c.texto);
        EXPECT_EQ(e.text(), c.mascara);
        EXPECT_EQ(e.Valido(), c.cpfcgc) << c.texto.toStdString();
        EXPECT_EQ(so.Valido(), c.cgc) << c.texto.toStdString();
    }
}

TEST(EditCPFCGC, AoSairAplicaAMascaraEAvisaQuandoInvalido)
{
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    TEditCPFCGC e;
    // The letter is not taken, so eleven digits remain for the mask.
    digita(&e, "52998224725x");
    perdeFoco(&e);
    EXPECT_EQ(e.text(), "529.982.247-25");
    EXPECT_TRUE(sink.textos().isEmpty());

    e.setText("52998224724");
    perdeFoco(&e);
    // Eleven digits are reported as a CPF; the CNPJ control names the CNPJ whatever the length.
    EXPECT_EQ(sink.ultimo(), "CPF inválido.");

    TEditCGC c;
    c.setText("52998224725");   // a valid CPF is no CNPJ
    perdeFoco(&c);
    EXPECT_EQ(sink.ultimo(), "CNPJ inválido.");

    sink.limpa();
    // Blanks alone count as an empty field, which is left without a warning.
    e.setText("  ");
    perdeFoco(&e);
    EXPECT_TRUE(e.Vazio());
    EXPECT_TRUE(sink.textos().isEmpty());
}

TEST(EditDate, TextoVazioDataECompleta)
{
    TEditDate d;
    // The empty text keeps the slashes and has blanks for the digits, so emptiness has to be asked
    // with Vazia and not by an empty string.
    EXPECT_EQ(d.Texto(), "  /  /    ");
    EXPECT_TRUE(d.Vazia());
    EXPECT_FALSE(d.Data().isValid());

    d.SetData(QDate(2024, 2, 29));
    EXPECT_EQ(d.Texto(), "29/02/2024");
    EXPECT_EQ(d.Data(), QDate(2024, 2, 29));

    d.clear();
    // Only digits are typed, as the mask supplies the slashes. A half-filled date is neither empty
    // nor complete, and Data gives an invalid QDate.
    digita(&d, "0503");
    EXPECT_EQ(d.Texto(), "05/03/    ");
    EXPECT_FALSE(d.Completa());
    EXPECT_FALSE(d.Vazia());
    EXPECT_FALSE(d.Data().isValid());

    d.Limpa();
    EXPECT_EQ(d.Texto(), TEditDate::TextoVazio);
}

TEST(EditDate, DataInvalidaAvisaAoSair)
{
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    TEditDate d;
    // All the places are filled, but February has no 31st, so the check needs the calendar and not
    // just the mask.
    d.setText("31/02/2023");
    perdeFoco(&d);
    EXPECT_EQ(sink.ultimo(), "Data inválida.");
    // Both an empty date and a real one can be left without a message.
    sink.limpa();
    d.Limpa();
    perdeFoco(&d);
    d.SetData(QDate(2023, 1, 31));
    perdeFoco(&d);
    EXPECT_TRUE(sink.textos().isEmpty());
}

TEST(EditNota, SaidaEscreveONumeroComSeisDigitos)
{
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    struct Caso { const char *digitado; const char *fica; bool valido; };
    // Letters become upper case and the number is padded to six digits: "ch-123" ends as
    // "CH-000123". A prefix without a number is accepted as it is. The blank inside "1 3" makes
    // the number invalid, and the text is left for the user to correct.
    const Caso casos[] = {
        {"ch-123", "CH-000123", true}, {"NF-45", "NF-000045", true}, {"NF-", "NF-", true},
        {"NF-1 3", "NF-1 3", false},
    };
    for (const auto &c : casos) {
        TEditNota n;
        EXPECT_EQ(n.width(), 65);
        n.setText(QString::fromLatin1(c.digitado));
        sink.limpa();
        EXPECT_EQ(n.Ajusta(), c.valido) << c.digitado;
        EXPECT_EQ(n.displayText().trimmed(), QString::fromLatin1(c.fica)) << c.digitado;
        EXPECT_EQ(sink.textos(), c.valido ? QStringList() : QStringList{QStringLiteral("Informação inválida.\nPor favor, corrija.")});
    }
    // without "-" the number starts at the third character
    QString s;
    EXPECT_TRUE(TEditNota::AjustaNumero(QStringLiteral("BO77"), &s));
    EXPECT_EQ(s, QStringLiteral("BO000077"));
    // digits alone are a plain document number, kept as typed
    EXPECT_TRUE(TEditNota::AjustaNumero(QStringLiteral("4521"), &s));
    EXPECT_EQ(s, QStringLiteral("4521"));
}

TEST(EditNota, TipoENumero)
{
    TEditNota n;
    // In this mask '>' turns letters to upper case and '_' shows the unfilled places. Numero then
    // drops the leading zeros: 0001234 is 1234.
    n.SetMascara(">AA-9999999;_");
    n.setText("nf-0001234");
    EXPECT_EQ(n.Tipo(), "NF");
    EXPECT_EQ(n.Numero(), 1234);
}

// Reads back the digits from the modules with the published code tables.
static QString decodificaEan13(const QString &m)
{
    // One table serves three codes: r holds the right-hand patterns, the left L pattern is r
    // inverted, and G is r reversed. For 0, "1110010" gives L "0001101" and G "0100111".
    static const QStringList r = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                  "1001110", "1010000", "1000100", "1001000", "1110100"};
    static const QStringList paridades = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                          "LGGLLG", "LGGGLG", "LGLGGL", "LGLGLG", "LGGLGL"};
    auto inverte = [](QString s) { for (QChar &c : s) c = c == '1' ? '0' : '1'; return s; };
    QString digitos, par;
    // The left half starts after the 3 guard modules and takes 6 times 7, up to 45. The 5 middle
    // modules bring the right half to 50, and it ends at 92, before the last 3.
    for (int i = 0; i < 6; ++i) {
        const QString s = m.mid(3 + 7 * i, 7);
        QString rev = s;
        std::reverse(rev.begin(), rev.end());
        if (r.contains(inverte(s))) { par += 'L'; digitos += QString::number(r.indexOf(inverte(s))); }
        else if (r.contains(rev)) { par += 'G'; digitos += QString::number(r.indexOf(rev)); }
        else return {};
    }
    for (int i = 0; i < 6; ++i)
        digitos += QString::number(r.indexOf(m.mid(50 + 7 * i, 7)));
    // The first of the 13 digits has no bars of its own; it is the index of the L and G order of
    // the left half. A pattern not found adds "-1", which cannot match a code made of digits.
    return QString::number(paridades.indexOf(par)) + digitos;
}

TEST(Ean13, ModulosEDesenho)
{
    for (QString codigo : {"7891234567895", "4006381333931", "0000000000000"}) {
        const QString m = Ean13Modulos(codigo);
        ASSERT_EQ(m.size(), 95);
        EXPECT_EQ(m.left(3), "101");
        EXPECT_EQ(m.mid(45, 5), "01010");
        EXPECT_EQ(m.right(3), "101");
        EXPECT_EQ(decodificaEan13(m), codigo);

        // each module drawn as one column of 2 pixels
        QImage img(95 * 2, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        ASSERT_TRUE(DesenhaEan13(codigo, p, QRectF(0, 0, 190, 40), false));
        p.end();
        QString lido;
        for (int i = 0; i < 95; ++i)
            lido += qGray(img.pixel(i * 2 + 1, 20)) < 128 ? '1' : '0';
        EXPECT_EQ(lido, m);
    }
    QImage img(100, 40, QImage::Format_RGB32);
    QPainter p(&img);
    // The first code has 12 digits; the second has 13 characters, but one is a letter.
    EXPECT_FALSE(DesenhaEan13("789123456789", p, QRectF(0, 0, 100, 40)));
    EXPECT_FALSE(DesenhaEan13("78912345678a5", p, QRectF(0, 0, 100, 40)));
    EXPECT_TRUE(Ean13Modulos("123").isEmpty());
}

TEST(TravaTeclado, BloqueiaELiberaAEntrada)
{
    QLineEdit e;
    TravaTeclado(true);
    EXPECT_TRUE(TecladoTravado());
    digita(&e, "ab");
    EXPECT_EQ(e.text(), "");
    // The lock is not tied to one widget, so it must be released here or it would still hold in
    // the tests that follow.
    TravaTeclado(false);
    EXPECT_FALSE(TecladoTravado());
    digita(&e, "ab");
    EXPECT_EQ(e.text(), "ab");
}

/*
 * Carries a slip's code from its fields to paper. Compor assembles the 44 digits; a caller stores
 * them in Codigo, and from there GetLinhaDigitavel makes the line to type while GerarBarras makes
 * the bar pattern that GerarImagem paints. The typed line is cut at fixed positions, so Codigo
 * must be complete before it is called.
 */
#include "bank_slips/BolCodigoBarra.h"

#include <QPainter>

#include "bank_slips/BolCalculo.h"

QString TBolCobCodBar::Compor(const QString &banco, const QString &fator, const QString &valor, const QString &campoLivre)
{
    // 43 digits, without the check digit, which is computed over them and then inserted at index
    // 4.
    const QString base = banco + u'9' + fator + valor + campoLivre;
    QString dv = Modulo11(base, 9);
    // A remainder digit of 0 is written as 1, so this position never holds 0.
    if (dv == u'0')
        dv = QStringLiteral("1");
    return base.left(4) + dv + base.mid(4);
}

QString TBolCobCodBar::GetLinhaDigitavel() const
{
    // The free field starts at index 19. The first group joins bank and currency digit to its
    // first five digits, and the other two take ten each.
    const QString c1 = Codigo.mid(0, 4) + Codigo.mid(19, 5);
    const QString c2 = Codigo.mid(24, 10);
    const QString c3 = Codigo.mid(34, 10);
    const QString d1 = c1 + Modulo10(c1);
    const QString d2 = c2 + Modulo10(c2);
    const QString d3 = c3 + Modulo10(c3);
    // Index 4 is the general check digit; the 14 digits after it are factor and value.
    return d1.left(5) + u'.' + d1.mid(5) + u' ' + d2.left(5) + u'.' + d2.mid(5) + u' ' + d3.left(5) + u'.' + d3.mid(5)
         + u' ' + Codigo.mid(4, 1) + u' ' + Codigo.mid(5, 14);
}

QString TBolCobCodBar::GerarBarras() const
{
    static const char *const kCodigos[10] = {"00110", "10001", "01001", "11000", "00101",
                                             "10100", "01100", "00011", "10010", "01010"};
    // Must come before the table lookup, which uses each character as an index from 0 to 9.
    for (QChar c : Codigo)
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
    QString digitos = Codigo;
    if (digitos.size() % 2)
        digitos.prepend(u'0');
    QString r = QStringLiteral("0000");
    r.reserve(4 + digitos.size() * 5 + 3);
    // Digits go in pairs, the first in the bars and the second in the spaces: "12" mixes 10001 and
    // 01001 into 1001000011.
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const char *barras = kCodigos[digitos[i].unicode() - '0'];
        const char *espacos = kCodigos[digitos[i + 1].unicode() - '0'];
        for (int k = 0; k < 5; ++k) {
            r += QChar(barras[k]);
            r += QChar(espacos[k]);
        }
    }
    r += QStringLiteral("100");
    return r;
}

QImage TBolCobCodBar::GerarImagem() const
{
    const QString barras = GerarBarras();
    if (barras == QLatin1String("Erro")) {
        QImage img(60, 50, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 60, 20), Qt::AlignLeft | Qt::AlignTop, barras);
        return img;
    }
    int largura = 0;
    // 44 digits give 405 pixels: 4 for the start, 9 per digit and 5 for the stop.
    for (QChar c : barras)
        largura += c == u'1' ? 3 : 1;
    QImage img(largura, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    int x = 0;
    for (qsizetype i = 0; i < barras.size(); ++i) {
        const int w = barras[i] == u'1' ? 3 : 1;
        // Even elements are bars; odd ones are spaces and stay white.
        if (i % 2 == 0)
            for (int k = 0; k < w; ++k)
                for (int y = 0; y < 50; ++y)
                    img.setPixel(x + k, y, qRgb(0, 0, 0));
        x += w;
    }
    return img;
}

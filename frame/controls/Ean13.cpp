/*
 * Turns a 13-digit code into a string of 95 modules and paints the dark ones as rectangles.
 * Drawing takes its pattern from the encoding function, whose empty result marks a code that
 * cannot be drawn. Bars and digits are both placed in module widths, so the whole scales with the
 * area. The check digit is not verified.
 */
#include "frame/controls/Ean13.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

const char *const codigosL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
// The first digit is carried by the L/G parity of the left half.
const char *const paridade[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                  "LGGLLG", "LGGGLG", "LGLGGL", "LGLGLG", "LGGLGL"};

// The right-half pattern is the left one with bars and spaces swapped: for 0, 0001101 becomes
// 1110010.
QString codigoR(int d)
{
    QString r = QString::fromLatin1(codigosL[d]);
    for (QChar &c : r)
        c = c == '1' ? '0' : '1';
    return r;
}

// The G pattern is the right-half one read backwards: for 0, 1110010 becomes 0100111.
QString codigoG(int d)
{
    QString r = codigoR(d);
    std::reverse(r.begin(), r.end());
    return r;
}

bool valido(const QString &codigo)
{
    // The digits index the tables below, so this check must come before any lookup.
    if (codigo.size() != 13)
        return false;
    for (QChar c : codigo)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

QString Ean13Modulos(const QString &codigo)
{
    if (!valido(codigo))
        return {};
    // A first digit of 4 selects LGLLGG, so the second, fifth and sixth digits after it use the G
    // pattern.
    const QString par = QString::fromLatin1(paridade[codigo[0].digitValue()]);
    QString m = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i) {
        const int d = codigo[i].digitValue();
        m += par[i - 1] == 'L' ? QString::fromLatin1(codigosL[d]) : codigoG(d);
    }
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        m += codigoR(codigo[i].digitValue());
    m += QStringLiteral("101");
    return m;
}

bool DesenhaEan13(const QString &codigo, QPainter &p, const QRectF &area, bool comTexto)
{
    const QString m = Ean13Modulos(codigo);
    if (m.isEmpty())
        return false;
    // Room for the first digit left of the guard bars.
    const double margem = comTexto ? 7.0 : 0.0;
    // With text the width is shared by 102 modules: an area 204 wide gives modules of 2 and bars
    // starting 14 from the left.
    const double modulo = area.width() / (95.0 + margem);
    const double alturaTexto = comTexto ? area.height() * 0.18 : 0.0;
    const double alturaBarra = area.height() - alturaTexto;
    const double x0 = area.left() + margem * modulo;

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < m.size(); ++i) {
        if (m[i] != '1')
            continue;
        // The guards are modules 0-2, 45-49 and 92-94. In an area 100 high with text, ordinary
        // bars are 82 high and guards 91.
        const bool guarda = i < 3 || (i >= 45 && i < 50) || i >= 92;
        const double h = guarda && comTexto ? alturaBarra + alturaTexto * 0.5 : alturaBarra;
        p.fillRect(QRectF(x0 + i * modulo, area.top(), modulo, h), Qt::black);
    }
    if (comTexto) {
        QFont f = p.font();
        f.setPixelSize(std::max(6, int(alturaTexto)));
        p.setFont(f);
        p.setPen(Qt::black);
        const double base = area.top() + alturaBarra;
        const auto texto = [&](double x, double largura, const QString &t) {
            p.drawText(QRectF(x, base, largura, alturaTexto), Qt::AlignCenter, t);
        };
        texto(area.left(), margem * modulo, codigo.left(1));
        texto(x0 + 3 * modulo, 42 * modulo, codigo.mid(1, 6));
        // The right half starts at module 50, after 3 guard, 42 digit and 5 centre modules.
        texto(x0 + 50 * modulo, 42 * modulo, codigo.mid(7, 6));
    }
    p.restore();
    return true;
}

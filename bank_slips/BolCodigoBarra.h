// The 44-digit slip barcode: digitable line, interleaved 2 of 5 pattern
// and its picture.
#pragma once

#include <QImage>
#include <QString>

class TBolCobCodBar
{
public:
    QString Codigo;   // 44 digits

    // Bank (3) + "9" + general check digit + factor (4) + value (10) + free field (25).
    static QString Compor(const QString &banco, const QString &fator, const QString &valor, const QString &campoLivre);

    // 54 characters: "ddddd.ddddd ddddd.dddddd ddddd.dddddd d dddddddddddddd".
    QString GetLinhaDigitavel() const;
    // "0" narrow and "1" wide elements, start and stop included; "Erro" for a
    // text that is not all digits.
    QString GerarBarras() const;
    // 1 pixel per narrow and 3 per wide element, 50 high, no quiet zone.
    QImage GerarImagem() const;
};

// The expression language of report controls and of SQL_Totaliza's totals
// and group headers: field names, 'text' literals, numbers, + - * /,
// comparisons (= <> < > <= >=) and the functions SUM, COUNT, INT, IF and
// FORMATNUMERIC(mask, value). Field names and functions ignore case.
//
// A field outside SUM reads the row the caller names (the detail row, the
// first row of a group header, the last row of a footer); SUM and COUNT run
// over the rows the context closes (RelContexto::inicio..fim).
#pragma once

#include "frame/reportengine/Relatorio.h"

#include <QString>
#include <QVariant>
#include <memory>

class ExpressaoRelat
{
public:
    ExpressaoRelat() = default;
    explicit ExpressaoRelat(const QString &texto);
    ~ExpressaoRelat();
    ExpressaoRelat(const ExpressaoRelat &) = default;
    ExpressaoRelat &operator=(const ExpressaoRelat &) = default;

    const QString &texto() const { return texto_; }
    bool valida() const { return raiz_ != nullptr; }
    QString erro() const { return erro_; }

    // The value: double for numbers, QString for texts, bool for comparisons.
    // Field values come from `fonte` at row `linha`; an unknown field name
    // reads as an empty text. Division by zero gives 0.
    QVariant avalia(const RelContexto &ctx, int linha) const;
    // The value as printed: texts as they are, numbers without superfluous
    // decimals ("12", "12,5"), "Sim"/"Não" for comparisons. An invalid
    // expression prints its own text.
    QString avaliaTexto(const RelContexto &ctx, int linha) const;

    struct No;

private:
    QString texto_;
    QString erro_;
    std::shared_ptr<const No> raiz_;
};

// A number through a display mask in the Brazilian style: "#,##0.00" gives
// "1.234,56", "0.000" gives "1,500", "###,###,##0.00" groups thousands.
// Text around the digits (a "%" after them, a prefix) is kept. Rounded half
// away from zero.
QString FormataNumeroMascara(const QString &mascara, double valor);

// A number as the expressions print it: integral values bare, others with up
// to four decimals, decimal comma, no thousands separator.
QString FormataNumeroGeral(double valor);

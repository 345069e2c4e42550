/*
 * Turns a typed code into the name shown beside it and gives the reports the same code as a
 * number.
 */
#include "sales/pdv/CamposPdv.h"

#include "frame/db/Dados.h"
#include "frame/lookup/Browser.h"

#include <QLabel>
#include <QLineEdit>

void ProcuraCodigoGeral(const QString &modelo, QLineEdit *codigo, QLabel *nome)
{
    const QString c = codigo->text().trimmed();
    if (c.isEmpty()) {
        nome->clear();
        return;
    }
    // Zeros of any length count as 0: "000" becomes "0" without a lookup.
    if (c.toLongLong() == 0) {
        codigo->setText(QStringLiteral("0"));
        nome->setText(QStringLiteral(" Geral"));
        return;
    }
    if (TTabela *m = Dados().Modelo(modelo)) SQL_Browser(*m, c, QStringLiteral("CODIGO;NOME"), {codigo, nome});
}

int CodigoOuGeral(const QLineEdit *codigo) { return codigo->text().trimmed().toInt(); }

/*
 * Gives an NF-e its version attribute, turns a vehicle's fuel code into a description, and presets
 * the issuer's and recipient's addresses of a new note.
 */
#include "nfe_xml/nfNFe.h"

namespace nfe {

QString TInfNFe::VersaoStr() const
{
    // Always a point as decimal separator, whatever the regional settings.
    const QString v = FVersao > 0 ? QString::number(FVersao, 'f', 2) : QStringLiteral("2.00");
    return QStringLiteral("versao=\"") + v + QLatin1Char('"');
}

QString TveicProd::CombDescricao() const
{
    static const char *const textos[] = {
        "01 - ALCOOL", "02 - GASOLINA", "03 - DIESEL", "04 - GASOGENIO", "05 - GAS METANO",
        "06 - ELETRICO/FONTE INTERNA", "07 - ELETRICO/FONTE EXTERNA", "08 - GASOL/GAS NATURAL COMBUSTIVEL",
        "09 - ALCOOL/GAS NATURAL COMBUSTIVEL", "10 - DIESEL/GAS NATURAL COMBUSTIVEL", "11 - VIDE/CAMPO/OBSERVACAO",
        "12 - ALCOOL/GAS NATURAL VEICULAR", "13 - GASOLINA/GAS NATURAL VEICULAR", "14 - DIESEL/GAS NATURAL VEICULAR",
        "15 - GAS NATURAL VEICULAR", "16 - ALCOOL/GASOLINA", "17 - GASOLINA/ALCOOL/GAS NATURAL",
        "18 - GASOLINA/ELETRICO"};
    bool ok = false;
    const int codigo = tpComb.trimmed().toInt(&ok);
    // Codes count from 1, the table from 0: "2" and "02" both give textos[1]. Text that is not a
    // number from 1 to 18 is returned as it came.
    if (ok && codigo >= 1 && codigo <= 18)
        return QString::fromLatin1(textos[codigo - 1]);
    return tpComb;
}

TNFe::TNFe()
{
    // Loops over pointers so that the note's own addresses are filled, not copies.
    for (TenderEmit *e : {&Emit.EnderEmit, &Dest.EnderDest}) {
        e->cPais = 1058;
        e->xPais = QStringLiteral("BRASIL");
        e->nro = QStringLiteral("SEM NUMERO");
    }
}

} // namespace nfe

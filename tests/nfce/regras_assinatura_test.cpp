// hashCSRT and the contingency justification checked before signing.
#include "nfce/component/nfcNFCeAssinatura.h"
#include "nfce/component/nfcNFCeException.h"

#include <gtest/gtest.h>

using namespace nfc;

TEST(RegrasAssinatura, HashCsrt)
{
    // The example of the technical note on the CSRT.
    EXPECT_EQ(CalcularHashCSRT(QStringLiteral("41180678393592000146558900000006041028190697"),
                               QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")),
              QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
    // The CSRT of the example has 36 characters; the lengths tried are zero, one below and one
    // above. ADD_FAILURE, unlike FAIL, lets the loop reach the remaining lengths.
    for (const QString &ruim : {QString(), QString(35, QLatin1Char('A')), QString(37, QLatin1Char('A'))}) {
        try {
            CalcularHashCSRT(QStringLiteral("41180678393592000146558900000006041028190697"), ruim);
            ADD_FAILURE() << ruim.size();
        } catch (const EnfcNFCeCheckParamsException &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("aCSRT inválida para gerar a HashCSRT."));
        }
    }
}

TEST(RegrasAssinatura, JustificativaDeContingencia)
{
    // Builds only the fragment the check needs. Both arguments are filled in one pass, so a
    // percent mark inside resto would not be taken for a placeholder.
    const auto nota = [](const char *tpEmis, const char *resto) {
        return QStringLiteral("<infNFe><ide><tpEmis>%1</tpEmis>%2</ide></infNFe>")
            .arg(QLatin1String(tpEmis), QLatin1String(resto));
    };
    const QString justificativa = QStringLiteral("<dhCont>2024-06-15T10:00:00-03:00</dhCont><xJust>%1</xJust>");
    EXPECT_NO_THROW(ConfereJustificativaContingencia(nota("1", "")));
    // The justification has 27 characters, above the minimum of 15. The temporary Latin-1 buffer
    // lives until the end of the whole expression, and nota copies it into a QString before that.
    EXPECT_NO_THROW(ConfereJustificativaContingencia(
        nota("9", justificativa.arg(QStringLiteral("SEM COMUNICACAO COM A SEFAZ")).toLatin1().constData())));

    // Covers a contingency date in a normal emission, a missing justification, one of 14
    // characters, just under the limit, and an unknown type. Type 8 also lacks a justification,
    // yet the error about the type is the one expected.
    struct { QString texto; QString mensagem; } casos[] = {
        {nota("1", "<dhCont>2024-06-15T10:00:00-03:00</dhCont>"),
         "556 - Rejeição: Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"},
        {nota("9", ""), "557 - Rejeição: A Justificativa de entrada em contingência deve ser informada"},
        {nota("9", justificativa.arg(QString(14, QLatin1Char('X'))).toLatin1().constData()),
         "A justificativa para entrada em contingência deve ter no mínimo 15 dígitos."},
        {nota("8", ""), "Tipo de Emissão 8 é inválido. Utilize (1,2,3,4,5,6,7 e 9)"},
    };
    for (const auto &c : casos) {
        try {
            ConfereJustificativaContingencia(c.texto);
            ADD_FAILURE() << c.texto.toStdString();
        } catch (const EnfcNFCeRegraDeNegocioException &e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

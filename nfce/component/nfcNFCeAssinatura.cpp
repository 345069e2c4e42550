#include "nfce/component/nfcNFCeAssinatura.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

namespace nfc {

QString CalcularHashCSRT(const QString &chave, const QString &csrt)
{
    if (csrt.size() != 36)
        throw EnfcNFCeCheckParamsException(QStringLiteral("aCSRT inválida para gerar a HashCSRT."));
    return gov::Sha1Base64(csrt + chave);
}

void ConfereJustificativaContingencia(const QString &nota)
{
    const QString tpEmis = ExtrairTag(QStringLiteral("tpEmis"), nota);
    const bool temJustificativa = nota.contains(QLatin1String("xJust")) || nota.contains(QLatin1String("dhCon"));
    if (tpEmis == QLatin1String("1")) {
        if (temJustificativa)
            throw EnfcNFCeRegraDeNegocioException(QStringLiteral(
                "556 - Rejeição: Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"));
        return;
    }
    static const QStringList contingencia = {"2", "3", "4", "5", "6", "7", "9"};
    if (!contingencia.contains(tpEmis))
        throw EnfcNFCeRegraDeNegocioException::CreateFmt(
            QStringLiteral("Tipo de Emissão %s é inválido. Utilize (1,2,3,4,5,6,7 e 9)"), {tpEmis});
    if (!temJustificativa)
        throw EnfcNFCeRegraDeNegocioException(
            QStringLiteral("557 - Rejeição: A Justificativa de entrada em contingência deve ser informada"));
    if (ExtrairTag(QStringLiteral("xJust"), nota).size() < 15)
        throw EnfcNFCeRegraDeNegocioException(
            QStringLiteral("A justificativa para entrada em contingência deve ter no mínimo 15 dígitos."));
}

} // namespace nfc

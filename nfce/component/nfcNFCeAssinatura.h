// Rules the NFC-e component applies around a note's signature.
#pragma once

#include <QString>

namespace nfc {

// hashCSRT of infRespTec: SHA-1 in Base64 of the CSRT followed by the access
// key. A CSRT other than 36 characters: EnfcNFCeCheckParamsException.
QString CalcularHashCSRT(const QString &chave, const QString &csrt);

// The contingency justification against the note's first tpEmis: none for
// a normal emission (1), present and of 15 characters or more in
// contingency (2 to 7 and 9); other types refused.
// EnfcNFCeRegraDeNegocioException with the authority's message.
void ConfereJustificativaContingencia(const QString &nota);

} // namespace nfc

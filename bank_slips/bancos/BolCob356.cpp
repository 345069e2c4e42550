/*
 * Formats slips for bank 356 and delegates the rest: the check digit, the remittance and the
 * return come from TBolBanco275's static functions. kVariante is what tells those functions to
 * work for this bank, so it goes into both file directions.
 */
#include "bank_slips/bancos/BolCob356.h"

#include "bank_slips/bancos/BolCob275.h"

#include "bank_slips/BolCnab.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

static const TBolRegistroBanco<TBolBanco356> registro(QStringLiteral("TBolBanco356"));

namespace {

// This and kNome have to stay above kVariante, which is built from them: globals of one file are
// initialized in order of declaration.
const QString kCodigo = QStringLiteral("356");
const QString kNome = QStringLiteral("Banco Real ABN AMRO");

// Bank 275's layout, with this bank's registration numbers, document
// number and trailer total.
const TBolBanco275::TVariante kVariante{kCodigo, kNome, true, true, true};

} // namespace

TBolBanco356::TBolBanco356() : TBolBancoCompleto(kNome, 8) {}

QString TBolBanco356::CalcularDigitoNossoNumero(const TBolTitulo &t) const { return TBolBanco275::DigitoNossoNumero(t); }

QString TBolBanco356::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    // 4 + 7 + 1 + 13 makes the 25 digits of the free field.
    return NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(c.NumeroConta, 7) + NumeroFixo(CalcularDigitoNossoNumero(t), 1) + NumeroSemCorte(t.NossoNumero, 13);
}

void TBolBanco356::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    // The number's check digit is printed behind the account here, so nossoNumero below carries
    // none.
    agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4) + u'/' + NumeroFixo(c.NumeroConta, 7) + u'-' + t.CalcularDigitoNossoNumero();
    nossoNumero = NumeroSemCorte(t.NossoNumero, 7);
    carteira = NumeroFixo(t.Carteira, 2);
    especie = SiglaEspecie(t.EspecieDocumento);
}

bool TBolBanco356::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    TBolBanco275::GerarRemessa400(kVariante, remessa, linhas);
    return true;
}

bool TBolBanco356::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    return TBolBanco275::LerRetorno400(kVariante, remessa, linhas);
}

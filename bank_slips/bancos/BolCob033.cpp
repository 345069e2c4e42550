/*
 * Produces the barcode field and printed texts of a bank 033 slip, writes the CNAB 400 remittance,
 * and passes CNAB 240 work on to the functions that handle it. The check digit from
 * CalcularDigitoNossoNumero ties the parts together: barcode, printed number and remittance line
 * all take it from there and so agree. For CNAB 400, three lambdas describe header, title line and
 * trailer, and MontarRemessa400 assembles the file from them. A title with a value the layout
 * cannot carry ends in an EBolErro that names it.
 */
#include "bank_slips/bancos/BolCob033.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

// Runs during static initialisation, ahead of kCodigo and kNome, which are defined further down.
// The TBolBanco033 constructor reads kNome, so an instance should be made only once this file's
// statics are ready.
static const TBolRegistroBanco<TBolBanco033> registro(QStringLiteral("TBolBanco033"));

namespace {

const QString kCodigo = QStringLiteral("033");
const QString kNome = QStringLiteral("SANTANDER");

QString codigoOcorrencia400(const TBolTitulo &t)
{
    // No code of this layout for the others: sending one as another
    // command would make the bank do something the firm did not ask.
    return CodigoOcorrenciaDoBanco(t, {});
}

QString codigoEspecie400(const TBolTitulo &t)
{
    switch (t.EspecieDocumento) {
    case edDuplicataMercantil: return QStringLiteral("01");
    case edOutros: return QStringLiteral("07");
    default:
        throw EBolErro(QStringLiteral("Espécie de documento sem código na remessa CNAB 400 do banco 033 "
                                      "(use Duplicata Mercantil ou Outros) - Nosso número: %1 / Seu número: %2")
                           .arg(t.NossoNumero, t.SeuNumero));
    }
}

// The fine field holds four digits: a larger value would push every later
// field one place to the right.
QString multa400(const TBolTitulo &t)
{
    // Counted in centavos: R$ 12,34 is 1234 and gives "41234", R$ 0,50 gives "40050", and zero or
    // less gives "00000". Each result is five characters long.
    const qint64 c = t.ValorOutrasDespesas.Centavos();
    if (c <= 0)
        return QStringLiteral("00000");
    if (c > 9999)
        throw EBolErro(QStringLiteral("Valor de outras despesas R$ %1 acima do limite da remessa CNAB 400 do banco 033 (99,99) "
                                      "- Nosso número: %2 / Seu número: %3")
                           .arg(FormatarValorBR(t.ValorOutrasDespesas), t.NossoNumero, t.SeuNumero));
    return QStringLiteral("4") + QStringLiteral("%1").arg(c, 4, 10, QChar(u'0'));
}

} // namespace

TBolBanco033::TBolBanco033() : TBolBancoCompleto(kNome, 12) {}

// Numbers that differ only ahead of their last seven digits share a check digit. The CNAB 400 line
// sends the number in seven columns too, next to this digit.
QString TBolBanco033::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    // Only the last seven digits count, however long the printed number.
    return Modulo11(NumeroFixo(t.NossoNumero, 7), 9);
}

QString TBolBanco033::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const QString &carteira = t.Carteira;
    // Compared with '0' to '9' by hand because QChar::isDigit also accepts digits of other
    // scripts. An empty wallet already fails on its size.
    bool digitos = carteira.size() == 3;
    for (QChar c : carteira)
        digitos = digitos && c >= u'0' && c <= u'9';
    // The wallet goes into the barcode as stored; anything but three digits
    // would give a barcode no bank could read.
    if (!digitos)
        throw EBolErro(QStringLiteral("A carteira \"%1\" do banco 033 deve ter três dígitos para o código de barras - Nosso número: %2")
                           .arg(carteira, t.NossoNumero));
    // The parts are 1 + 7 + 12 + 1 + 1 + 3 = 25 characters, the length of the free field in a
    // Brazilian slip barcode. A change to one width must be made up in another.
    return QStringLiteral("9") + NumeroFixo(t.Cedente.CodigoCedente, 7) + NumeroSemCorte(t.NossoNumero, 12) + CalcularDigitoNossoNumero(t)
         + QStringLiteral("0") + carteira;
}

void TBolBanco033::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + QStringLiteral(" / ") + NumeroFixo(t.Cedente.CodigoCedente, 7);
    nossoNumero = NumeroSemCorte(t.NossoNumero, 12) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = TextoFixo(t.Carteira, 3);
    // Cleared so that text the caller's variable held before does not reach the slip.
    especie.clear();
}

bool TBolBanco033::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    // CNAB 240 goes first, CNAB 400 second. Both functions have the same signature, so the
    // compiler would not notice a swap.
    return GerarRemessaPorLayout(remessa, linhas, std::bind_front(&TBolBanco033::GerarRemessaCNAB240, this),
                                 std::bind_front(&TBolBanco033::GerarRemessaCNAB400, this));
}

bool TBolBanco033::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    // Summed by the detail lambda and read by the trailer, so the trailer must be built last. It
    // counts ten-thousandths: two titles of R$ 10,50 add 105000 each, and 210000 becomes R$ 21,00.
    qint64 total = 0;
    const auto cabecalho = [&](const TBolTitulo &p) {
        return CabecalhoRemessa400()
            .Numero(p.Referencia, 20)
            .CedenteEBanco400(p, kNome, p.DataProcessamento)
            .Zeros(16)
            .Brancos(275)
            .Literal(QStringLiteral("000000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        total += t.ValorDocumento.DezMilesimos();
        // The line number at the end is taken before this line joins the list: with only the
        // header in it, size() is 1 and the title gets 2.
        arquivo << TBolRegistro(400)
                       .Literal(QStringLiteral("1"))
                       .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
                       .NumeroBrancos(t.Cedente.NumeroCPFCGC, 14)
                       .Numero(t.Referencia, 20)
                       .Documento(t.SeuNumero, 25)
                       .Numero(t.NossoNumero, 7)
                       .Literal(CalcularDigitoNossoNumero(t))
                       .Zeros(6)
                       .Brancos(1)
                       .Literal(multa400(t))
                       .Zeros(2)
                       .Zeros(13)
                       .Brancos(4)
                       .Data6(t.DataMoraJuros)
                       .Literal(QStringLiteral("5"))
                       .Literal(codigoOcorrencia400(t))
                       .Documento(t.NumeroDocumento, 10)
                       .Data6(t.DataVencimento)
                       .Valor(t.ValorDocumento, 13)
                       .Numero(c.Banco.Codigo(), 3)
                       .Numero(c.CodigoAgencia + c.DigitoAgencia, 5)
                       .Literal(codigoEspecie400(t))
                       .Literal(CodigoAceite(t.AceiteDocumento))
                       .Data6(t.DataDocumento)
                       .Zeros(4)
                       .EncargosESacado400(t)
                       .Texto(t.Sacado.Nome, 40)
                       .Endereco400(t)
                       .Brancos(31)
                       // The complement: the account's last digit and its
                       // check digit, which the bank reads with the code.
                       .Literal(QStringLiteral("I"))
                       .Numero(NumeroFixo(c.NumeroConta, 1), 1)
                       .Numero(c.DigitoConta, 1)
                       .Brancos(6)
                       .Literal(QStringLiteral("00"))
                       .Brancos(1)
                       .Numero(arquivo.size() + 1, 6)
                       .Linha();
    };
    // The line count, the total of the titles' values and the line count again.
    const auto trailer = [&](qsizetype n) {
        // 1 + 6 + 13 + 374 + 6 = 400 columns.
        return TBolRegistro(400).Literal(QStringLiteral("9")).Numero(n, 6).Valor(TBolMoeda::DeDezMilesimos(total), 13).Zeros(374).Numero(n, 6).Linha();
    };
    return MontarRemessa400(remessa, linhas,
                            {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes, .Trailer = trailer});
}

bool TBolBanco033::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    // A CNAB 400 reader would go where nullptr stands.
    return LerRetornoPorTamanho(remessa, linhas, std::bind_front(&TBolBanco033::LerRetornoCNAB240, this), nullptr, kCodigo,
                                kNome);
}

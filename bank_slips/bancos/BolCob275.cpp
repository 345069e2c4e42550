/*
 * Prints slip fields and writes and reads CNAB 400 files for bank 275. The file work sits in
 * static methods driven by a TVariante, so another bank with the same layout can reuse them; the
 * virtual methods just pass kVariante, whose flags are all false. For a remittance,
 * MontarRemessa400 receives header, detail and trailer lambdas. The details add up totals that the
 * trailer writes, so the trailer has to run after them.
 */
#include "bank_slips/bancos/BolCob275.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

static const TBolRegistroBanco<TBolBanco275> registro(QStringLiteral("TBolBanco275"));

namespace {

const QString kCodigo = QStringLiteral("275");
const QString kNome = QStringLiteral("Banco Real S.A.");

// Has to stay below kCodigo and kNome, which it copies during static initialisation.
const TBolBanco275::TVariante kVariante{kCodigo, kNome};

// Marked noreturn so that codigoOcorrencia can end its switch with this call and no return value.
[[noreturn]] void falharOcorrencia(const TBolBanco275::TVariante &v)
{
    throw EBolErro(QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco %1 - %2").arg(v.Codigo, v.Nome));
}

// The common codes are tried first, and an empty answer means there is none. An unsupported
// command throws while its detail is being built, so records already appended for earlier titles
// may remain in `linhas`.
QString codigoOcorrencia(const TBolBanco275::TVariante &v, const TBolTitulo &t)
{
    if (QString c = CodigoOcorrenciaComum(t.TipoOcorrencia); !c.isEmpty())
        return c;
    switch (t.TipoOcorrencia) {
    case toRemessaAlterarNumeroControle: return QStringLiteral("07");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaConcederDesconto: return QStringLiteral("17");
    default: falharOcorrencia(v);
    }
}

// Variants fold into the code of their base kind, such as the rural promissory note into "02";
// kinds without a case go out as "99".
QString codigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: case edDuplicataMercantialIndicacao: case edDuplicataRural: return QStringLiteral("01");
    case edNotaPromissoria: case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    case edDuplicataServico: case edDuplicataServicoIndicacao: return QStringLiteral("08");
    default: return QStringLiteral("99");
    }
}

// A CPF goes in as its nine base digits, "000" and its two check digits;
// each piece is padded so that a short number cannot shift the record
// (or, `corrida`, the whole is padded to the 14 places).
QString inscricao(const TBolPessoa &p, bool corrida)
{
    if (p.TipoInscricao != tiPessoaFisica)
        return NumeroFixo(p.NumeroCPFCGC, 14);
    // For a full CPF both forms agree: 12345678901 gives 12345678900001. They part on short ones:
    // 12345678 becomes 00012345678000 here and 01234567800000 below.
    if (corrida)
        return NumeroFixo(p.NumeroCPFCGC.left(9) + QStringLiteral("000") + p.NumeroCPFCGC.mid(9, 2), 14);
    return NumeroFixo(p.NumeroCPFCGC.left(9), 9) + QStringLiteral("000") + NumeroFixo(p.NumeroCPFCGC.mid(9, 2), 2);
}

// Protest days after the due date; under four days, or without either
// date, the bank reads "00" as no protest instruction.
QString diasProtesto(const TBolTitulo &t)
{
    if (!t.DataVencimento.isValid() || !t.DataProtesto.isValid())
        return QStringLiteral("00");
    const qint64 dias = t.DataVencimento.daysTo(t.DataProtesto);
    // A protest date before the due date gives a negative count and ends here too. Four days is
    // the first count sent, and the filler for a single digit is a blank, not a zero.
    if (dias < 4)
        return QStringLiteral("00");
    return FormatarTamanhoFixo(QString::number(dias), 2, true, u' ');
}

} // namespace

TBolBanco275::TBolBanco275() : TBolBancoCompleto(kNome, 8) {}

QString TBolBanco275::CalcularDigitoNossoNumero(const TBolTitulo &t) const { return DigitoNossoNumero(t); }

// Runs over 15 + 4 + 7 = 26 digits; the account's own check digit is left out. Being static, it
// can be used without a TBolBanco275 object.
QString TBolBanco275::DigitoNossoNumero(const TBolTitulo &t)
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    return Modulo10(NumeroFixo(t.NossoNumero, 15) + NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(c.NumeroConta, 7));
}

// The widths 4 + 7 + 1 + 13 make the barcode's 25 free places. The bank number has 13 places here,
// 15 in the check digit and on the slip, and 7 in the remittance.
QString TBolBanco275::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    return NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(c.NumeroConta, 7) + NumeroFixo(c.DigitoConta, 1) + NumeroSemCorte(t.NossoNumero, 13);
}

void TBolBanco275::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4) + u'/' + NumeroFixo(c.NumeroConta, 7) + u'-' + c.DigitoConta;
    nossoNumero = NumeroSemCorte(t.NossoNumero, 15) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = NumeroFixo(t.Carteira, 1);
    // Emptied so that the caller doesn't keep a kind from an earlier slip.
    especie.clear();
}

bool TBolBanco275::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    GerarRemessa400(kVariante, remessa, linhas);
    return true;
}

void TBolBanco275::GerarRemessa400(const TVariante &v, const TBolRemessa &remessa, QStringList &linhas)
{
    // Cleared before the layout check, so a refused layout leaves no old records behind.
    linhas.clear();
    if (remessa.LayoutArquivo != laCNAB400)
        throw EBolErro(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2").arg(v.Codigo, v.Nome));
    const TBolTituloList &titulos = remessa.Titulos;
    // Two totals run side by side and the trailer picks one. Three titles of 1.0040 make 3.00 when
    // each is first taken to cents, but 3.0120, written as 3.01, when summed unrounded.
    qint64 centavos = 0;
    TBolMoeda total;
    // Agency and account with their fillers take 1 + 4 + 1 + 7 + 7 = 20 places, and the fields
    // after the bank's name and date take 8 + 286 + 6 = 300.
    const auto cabecalho = [&](const TBolTitulo &p) {
        const TBolContaBancaria &cp = p.Cedente.ContaBancaria;
        return CabecalhoRemessa400()
            .Literal(QStringLiteral("0"))
            .Numero(cp.CodigoAgencia, 4)
            .Literal(QStringLiteral("0"))
            .Numero(cp.NumeroConta, 7)
            .Brancos(7)
            .CedenteEBanco400(p, v.Nome, remessa.DataArquivo.date())
            .Literal(QStringLiteral("01600BPI"))
            .Brancos(286)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int i, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        TBolRegistro d(400);
        d.Literal(QStringLiteral("1"))
            .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
            .Literal(inscricao(t.Cedente, v.InscricaoCorrida))
            .Literal(QStringLiteral("0"))
            .Numero(c.CodigoAgencia, 4)
            .Literal(QStringLiteral("0"))
            .Numero(c.NumeroConta, 7)
            .Brancos(7)
            .Documento(t.SeuNumero, 25)
            .Literal(QStringLiteral("00"))
            .Numero(t.NossoNumero, 7)
            .Literal(QStringLiteral("0000"))
            .Zeros(13)
            .Brancos(7)
            .Zeros(9)
            .Brancos(3)
            .Numero(t.Carteira, 1)
            .Literal(codigoOcorrencia(v, t));
        // The chain is split here because just this field, 111-120, depends on the variant. It
        // repeats SeuNumero, already written in 38-62.
        if (v.DocumentoComZeros)
            d.Numero(t.SeuNumero, 10);
        else
            d.Documento(t.SeuNumero, 10);
        // A title without a discount date sends "999999" in its place. Records count from the
        // header's 000001, so index 0 gets 000002.
        arquivo << d.Data6(t.DataVencimento)
                       .Valor(t.ValorDocumento, 13)
                       .Numero(c.Banco.Codigo(), 3)
                       .Literal(QStringLiteral("00000"))
                       .Literal(codigoEspecie(t.EspecieDocumento))
                       .Literal(CodigoAceite(t.AceiteDocumento))
                       .Data6(t.DataDocumento)
                       .Literal(diasProtesto(t))
                       .Brancos(2)
                       .Literal(QStringLiteral("0"))
                       .Valor(t.ValorMoraJuros, 12)
                       .Literal(t.DataDesconto.isValid() ? t.DataDesconto.toString(QStringLiteral("ddMMyy")) : QStringLiteral("999999"))
                       .Valor(t.ValorDesconto, 13)
                       .Valor(t.ValorIOF, 13)
                       .Valor(t.ValorAbatimento, 13)
                       .Literal(CodigoInscricao400(t.Sacado.TipoInscricao))
                       .Literal(inscricao(t.Sacado, v.InscricaoCorrida))
                       .Texto(t.Sacado.Nome, 40)
                       .Endereco400(t)
                       .Brancos(40)
                       .Literal(QStringLiteral("007"))
                       .Numero(i + 2, 6)
                       .Linha();
        // Both sums grow once per detail, so calling this lambda twice for a title would inflate
        // the trailer.
        centavos += t.ValorDocumento.Centavos();
        total = TBolMoeda::DeDezMilesimos(total.DezMilesimos() + t.ValorDocumento.DezMilesimos());
    };
    // The argument is ignored and the count comes from the title list. Three titles give details 2
    // to 4 and trailer number 3 + 2 = 5.
    const auto trailer = [&](qsizetype) {
        return TBolRegistro(400)
            .Literal(QStringLiteral("9"))
            .Numero(titulos.Count(), 6)
            .Valor(v.TotalArredondadoNoFim ? total : TBolMoeda::DeCentavos(centavos), 13)
            .Brancos(374)
            .Numero(titulos.Count() + 2, 6)
            .Linha();
    };
    MontarRemessa400(remessa, linhas,
                     {.Codigo = v.Codigo, .Nome = v.Nome, .Cabecalho = cabecalho, .Detalhes = detalhes, .Trailer = trailer});
}

bool TBolBanco275::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    return LerRetorno400(kVariante, remessa, linhas);
}

bool TBolBanco275::LerRetorno400(const TVariante &v, TBolRemessa &remessa, const QStringList &linhas)
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(remessa, linhas, {.Codigo = v.Codigo, .Nome = v.Nome});
    // Eight places hold at most 99999999, which fits qint32.
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(109, 116, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        // Agency and account are read where the remittance writes them. The bank number is not: it
        // has 15 places at 45-59 here, against 7 at 65-71 there.
        c.CodigoAgencia = Campo(l, 19, 22);
        c.NumeroConta = Campo(l, 24, 30);
        // The assignor's code is filled with the account number, so it has to follow the line that
        // reads the account.
        t.Cedente.CodigoCedente = c.NumeroConta;
        t.NossoNumero = Campo(l, 45, 59);
        t.Carteira = Campo(l, 108, 108);
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        LerValoresRetorno400(l, t, vrDocumento | vrIOF | vrAbatimento | vrDesconto | vrMoraJuros | vrOutrosCreditos);
        t.DataCredito = l.Data6(296, 301, u"DataCredito");
        // No filter by occurrence: each detail handed to this lambda is added, unlike bank 237,
        // which keeps payments only.
        remessa.Titulos.IncluirCopia(t);
    });
    return true;
}

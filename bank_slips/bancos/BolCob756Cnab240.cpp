// Bank 756 on the CNAB 240 frame: one batch of P, Q and R segments.
#include "bank_slips/bancos/BolCob756.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolCnab240.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"

namespace {

// The daily interest rate in percent, as the monthly rate with two
// decimals: value × 30 × 100, halves away from zero.
qint64 jurosMensais(TBolMoeda taxaDiaria)
{
    // The amount counts in ten-thousandths, so 0.0333% a day is 333, and times 30 gives 9990,
    // still in ten-thousandths.
    const qint64 v = taxaDiaria.DezMilesimos() * 30;
    // Integer division drops the remainder, so half the divisor is added first: 9990 becomes 10040
    // / 100 = 100, which is 1.00% a month. The negative branch rounds the magnitude and restores
    // the sign, so -150 gives -2 just as 150 gives 2.
    return v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100);
}

// Supplies the bank's own fields to the shared CNAB 240 frame. The public methods at the end of
// the file call the inherited GerarRemessa and LerRetorno, and these overrides build or read the
// records. Records are fixed-width, so the order of the chained calls is the order of the fields,
// and a changed width shifts everything after it.
class TBolCnab240Banco756 : public TBolCnab240
{
public:
    explicit TBolCnab240Banco756(const TBolBanco756 &banco) : m_banco(banco) {}

protected:
    QString CodigoBanco() const override { return QStringLiteral("756"); }
    QString NomeBanco() const override { return QStringLiteral("BANCOOB"); }

    QString CabecalhoArquivo(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        // The account in the header comes from the title passed in, not from the remittance.
        const TBolContaBancaria &c = p.Cedente.ContaBancaria;
        return InicioCabecalhoArquivo(p)
            .Brancos(20)
            .Conta240(c)
            .Literal(QStringLiteral("0"))
            .GeracaoArquivo240(r, p, QStringLiteral("SICOOB"), HoraDoArquivo(r))
            .Literal(QStringLiteral("081"))
            .Literal(QStringLiteral("00000"))
            .Brancos(69)
            .Linha();
    }

    QString CabecalhoLote(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        const TBolContaBancaria &c = p.Cedente.ContaBancaria;
        // The blanks inside this literal are part of the fixed-width field: it must stay six
        // characters long.
        return InicioCabecalhoLote(p, QStringLiteral("  040 "))
            .Brancos(20)
            .Conta240(c)
            .Brancos(1)
            .CedenteELote240(r, p)
            .Literal(QStringLiteral("00000000"))
            .Brancos(33)
            .Linha();
    }

    // Turns one title into three records numbered sequencial, sequencial + 1 and sequencial + 2.
    // The position of the title in the list plays no part.
    QStringList Segmentos(const TBolTitulo &t, int indice, int sequencial) const override
    {
        Q_UNUSED(indice);
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        // Worked out once, because P, Q and R of a title carry the same movement code.
        const QString movimento = CodigoMovimento(t);
        // Zero or negative interest counts as none: code, date and rate in segment P then go out
        // as 0, an empty date and 0.
        const bool juros = t.ValorMoraJuros > TBolMoeda();
        // Both dates must be valid and the protest strictly later than the due date, so the day
        // count below is at least 1. Due on 1 April with protest on 6 April gives code 1 and 5
        // days; a protest on the due date itself gives code 3 and 0 days.
        const bool protesto = t.DataProtesto.isValid() && t.DataVencimento.isValid() && t.DataProtesto > t.DataVencimento;
        const bool multa = t.ValorMulta > TBolMoeda();

        // The check digit is calculated here from the title and follows the nine digits of
        // NossoNumero. DataMoraJuros only decides whether an interest date is written: the date
        // that goes out is the due date. The interest value is a rate with two decimals, so a
        // daily 0.0333% is written as 100.
        const QString p = InicioSegmento(sequencial, u'P', movimento)
                              .Conta240(c)
                              .Brancos(1)
                              .Numero(t.NossoNumero, 9)
                              .Numero(m_banco.CalcularDigitoNossoNumero(t), 1)
                              .Literal(QStringLiteral("01014"))
                              .Brancos(5)
                              .Literal(QStringLiteral("10 "))
                              .Literal(CodigoEmissao(t, QStringLiteral("11"), QStringLiteral("22")))
                              .Numero(t.SeuNumero, 15)
                              .VencimentoEEmissao240(t, QStringLiteral("00000 "), CodigoEspecie(t.EspecieDocumento))
                              // Interest as a monthly rate from the due date.
                              .Literal(juros ? QStringLiteral("2") : QStringLiteral("0"))
                              .Data8(juros && t.DataMoraJuros.isValid() ? t.DataVencimento : QDate())
                              .Numero(juros ? jurosMensais(t.ValorMoraJuros) : 0, 15)
                              .DescontoEAbatimento240(t)
                              .Literal(protesto ? QStringLiteral("1") : QStringLiteral("3"))
                              .Numero(protesto ? t.DataVencimento.daysTo(t.DataProtesto) : 0, 2)
                              .Literal(QStringLiteral("0"))
                              .Brancos(3)
                              .Literal(QStringLiteral("09"))
                              .Zeros(10)
                              .Brancos(1)
                              .Linha();

        // The common part of Q comes from the frame's SegmentoQ, and only the last 71 positions
        // are filled here.
        const QString q = SegmentoQ(sequencial + 1, movimento, t)
                              .Brancos(40)
                              .Literal(QStringLiteral("000"))
                              .Brancos(28)
                              .Linha();

        // The fields added here take 223 of the 240 positions, so a change to one width must be
        // balanced in another. As with interest, DataMulta only switches the date on and the due
        // date is what is written. Without a fine, the code, date and value are all neutral.
        const QString r = InicioSegmento(sequencial + 2, u'R', movimento)
                              .Zeros(48)
                              .Literal(multa ? QStringLiteral("2") : QStringLiteral("0"))
                              .Data8(multa && t.DataMulta.isValid() ? t.DataVencimento : QDate())
                              .Valor(multa ? t.ValorMulta : TBolMoeda(), 15)
                              .Brancos(110)
                              .Zeros(16)
                              .Brancos(1)
                              .Zeros(12)
                              .Brancos(2)
                              .Literal(QStringLiteral("0"))
                              .Brancos(9)
                              .Linha();
        // The list order must follow the sequence numbers given to the three records above.
        return {p, q, r};
    }

    QString TrailerLote(const TBolRemessa &, int linhasAntes, int) const override
    {
        return InicioTrailerLote(linhasAntes)
            .Numero(linhasAntes, 6)
            .Zeros(40)
            .Literal(QStringLiteral("000000"))
            .Zeros(40)
            .Brancos(125)
            .Linha();
    }

    QString TrailerArquivo(const TBolRemessa &, int totalLinhas, int) const override
    {
        // Built from an empty 240-position record: 8 + 9 + 6 + 6 + 6 + 205 = 240. The batch count
        // is the fixed 000001, which holds only while the file carries a single batch.
        return TBolRegistro(240)
            .Literal(QStringLiteral("75699999"))
            .Brancos(9)
            .Literal(QStringLiteral("000001"))
            .Numero(totalLinhas, 6)
            .Literal(QStringLiteral("000000"))
            .Brancos(205)
            .Linha();
    }

    void LerCabecalhos(TBolRemessa &r, const QStringList &linhas, TBolTitulo &m) const override
    {
        // Requires at least one line, since first() on an empty list is invalid.
        const QString &h = linhas.first();
        LerCedenteDoCabecalho(h, m);
        // Assigned after the shared header reading, so positions 33 to 52 decide the code whatever
        // that step left there.
        m.Cedente.CodigoCedente = Campo(h, 33, 52);
        LerDataENumeroDoLote(r, linhas);
    }

    void LerSegmentoT(const TBolLinha &l, const TBolTitulo &m, TBolTitulo &t) const override
    {
        // The same two positions are kept as text and, on the next line, read as a number to
        // choose the occurrence type, so the bank's original code stays available beside the
        // translated one.
        t.OcorrenciaOriginal = Campo(l, 16, 17);
        t.TipoOcorrencia = OcorrenciaRetorno(int(l.Inteiro(16, 17, u"OcorrenciaOriginal")));
        // Nine positions, the same width segment P writes for the number; the check digit is not
        // included.
        t.NossoNumero = Campo(l, 38, 46);
        LerTituloSegmentoT(l, m, t);
        // Code 1 or 2 in position 133 tells which kind of registration the number in positions 134
        // to 148 is.
        t.Sacado.TipoInscricao = InscricaoDeCodigo(Campo(l, 133, 133), QStringLiteral("1"), QStringLiteral("2"));
        t.Sacado.NumeroCPFCGC = Campo(l, 134, 148);
        t.Sacado.Nome = Campo(l, 149, 188).trimmed();
    }

    void LerSegmentoU(const TBolLinha &l, TBolTitulo &t) const override
    {
        LerValoresSegmentoU(l, t, true);
    }

private:
    // Not owned: the bank must outlive this object. That holds below, where each object is a
    // temporary used within a single call on the bank.
    const TBolBanco756 &m_banco;
};

} // namespace

bool TBolBanco756::GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const
{
    return TBolCnab240Banco756(*this).GerarRemessa(remessa, linhas);
}

bool TBolBanco756::LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const
{
    return TBolCnab240Banco756(*this).LerRetorno(remessa, linhas);
}

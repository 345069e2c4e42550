// Bank 001 on the CNAB 240 frame: one batch of P and Q segments.
#include "bank_slips/bancos/BolCob001.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolCnab240.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"

namespace {

// Fills in the hooks of the TBolCnab240 frame and holds no data of its own. A record is written as
// a chain of fields laid end to end, so a field's column is the sum of the widths before it, and
// changing one width moves everything after it. The readers name their columns outright, counted
// from 1 with both ends included: Campo(l, 16, 17) takes two characters.
class TBolCnab240Banco001 : public TBolCnab240
{
protected:
    QString CodigoBanco() const override { return QStringLiteral("001"); }
    QString NomeBanco() const override { return QStringLiteral("BANCO DO BRASIL"); }

    QString CabecalhoArquivo(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        const TBolContaBancaria &c = p.Cedente.ContaBancaria;
        return InicioCabecalhoArquivo(p)
            .Numero(p.Cedente.CodigoCedente, 20)
            .Conta240(c)
            .Brancos(1)
            .GeracaoArquivo240(r, p, QStringLiteral("BANCO DO BRASIL"), HoraDoArquivo(r))
            .Literal(QStringLiteral("03000000"))
            .Brancos(51)
            .Literal(QStringLiteral("CSP0  "))
            .Brancos(12)
            .Linha();
    }

    QString CabecalhoLote(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        const TBolContaBancaria &c = p.Cedente.ContaBancaria;
        return InicioCabecalhoLote(p, QStringLiteral("00020 "))
            .Numero(p.Cedente.CodigoCedente, 20)
            .Conta240(c)
            .Brancos(1)
            .CedenteELote240(r, p)
            .Literal(QStringLiteral("0"))
            .Brancos(7)
            .Brancos(33)
            .Linha();
    }

    // Gives one title its two lines, P and then Q. The numbering comes from sequencial alone,
    // which is why indice goes unused: a title that gets 5 writes P as 5 and Q as 6, and the next
    // title has to start at 7.
    QStringList Segmentos(const TBolTitulo &t, int indice, int sequencial) const override
    {
        Q_UNUSED(indice);
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        const QString movimento = CodigoMovimento(t);
        // Strictly later than the due date, so a protest date equal to it or earlier sends code 3
        // and 0 days. Due on the 10th with protest on the 15th sends code 1 and 5 days. The
        // write-off date below goes through the same test, with codes 1 and 2 and a day count
        // three columns wide.
        const bool protesto = t.DataProtesto > t.DataVencimento;
        const bool baixa = t.DataBaixa > t.DataVencimento;

        const QString p = InicioSegmento(sequencial, u'P', movimento)
                              .Conta240(c)
                              .Brancos(1)
                              .TextoZeros(t.NossoNumero, 20)
                              .Literal(QStringLiteral("111"))
                              .Literal(CodigoEmissao(t, QStringLiteral("11"), QStringLiteral("22")))
                              .Numero(t.SeuNumero, 15)
                              .VencimentoEEmissao240(t, QStringLiteral("00000 "), CodigoEspecie(t.EspecieDocumento))
                              .JurosDiarios240(t, QStringLiteral("0"))
                              .DescontoEAbatimento240(t)
                              .Literal(protesto ? QStringLiteral("1") : QStringLiteral("3"))
                              .Numero(protesto ? t.DataVencimento.daysTo(t.DataProtesto) : 0, 2)
                              .Literal(baixa ? QStringLiteral("1") : QStringLiteral("2"))
                              .Numero(baixa ? t.DataVencimento.daysTo(t.DataBaixa) : 0, 3)
                              .Literal(QStringLiteral("09"))
                              .Brancos(11)
                              .Linha();

        const QString q = SegmentoQ(sequencial + 1, movimento, t)
                              .Brancos(71)
                              .Linha();
        return {p, q};
    }

    // The totals go out as zeros whatever the batch holds. The widths 6 + 17 + 23 + 6 + 17 + 148
    // make 217, which leaves 23 of the 240 columns for InicioTrailerLote.
    QString TrailerLote(const TBolRemessa &, int linhasAntes, int) const override
    {
        return InicioTrailerLote(linhasAntes)
            .Literal(QStringLiteral("000000"))
            .Zeros(17)
            .Brancos(23)
            .Literal(QStringLiteral("000000"))
            .Zeros(17)
            .Brancos(148)
            .Linha();
    }

    QString TrailerArquivo(const TBolRemessa &, int totalLinhas, int) const override
    {
        return TrailerArquivoUmLote(totalLinhas);
    }

    void LerCabecalhos(TBolRemessa &r, const QStringList &linhas, TBolTitulo &m) const override
    {
        // Needs at least one line: first() on an empty list has nothing to refer to.
        const QString &h = linhas.first();
        LerCedenteDoCabecalho(h, m);
        // Comes after LerCedenteDoCabecalho, so the code taken here stands whatever that call left
        // in the field.
        m.Cedente.CodigoCedente = Campo(h, 33, 48);
        LerDataENumeroDoLote(r, linhas);
    }

    void LerSegmentoT(const TBolLinha &l, const TBolTitulo &m, TBolTitulo &t) const override
    {
        // The movement code is kept as sent: settlement knows a liquidation
        // by it ("06").
        t.OcorrenciaOriginal = Campo(l, 16, 17);
        t.TipoOcorrencia = OcorrenciaRetorno(int(l.Inteiro(16, 17, u"OcorrenciaOriginal")));
        t.NossoNumero = Campo(l, 38, 54);
        LerTituloSegmentoT(l, m, t);
        // The payer where the bank's T segment carries him (133-188);
        // 18-103 hold the branch, account, number, due date and value.
        t.Sacado.TipoInscricao = InscricaoDeCodigo(Campo(l, 133, 133), QStringLiteral("1"), QStringLiteral("2"));
        t.Sacado.NumeroCPFCGC = Campo(l, 134, 148);
        t.Sacado.Nome = Campo(l, 149, 188).trimmed();
    }

    void LerSegmentoU(const TBolLinha &l, TBolTitulo &t) const override
    {
        LerValoresSegmentoU(l, t, false);
        // The paid value is what settlement posts; blanks mean nothing paid.
        t.ValorRecebido = l.ValorOuZero(78, 92, u"ValorRecebido");
        // Read for every occurrence, where bank 033 takes the credit date for liquidations only.
        t.DataCredito = l.Ler(146, 153, u"DataCredito", LerData8OuVazia);
    }
};

} // namespace

// The frame object lives for this one call, so nothing carries over from one file to the next.
bool TBolBanco001::GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const
{
    return TBolCnab240Banco001().GerarRemessa(remessa, linhas);
}

bool TBolBanco001::LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const
{
    return TBolCnab240Banco001().LerRetorno(remessa, linhas);
}

// Bank 001 on the CNAB 240 frame: one batch of P and Q segments.
#include "bank_slips/bancos/BolCob001.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolCnab240.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"

namespace {

QString codigoMovimento(const TBolTitulo &t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("31");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default: FalharOcorrenciaRemessa(t);
    }
}

QString codigoEmissao(const TBolTitulo &t)
{
    switch (t.EmissaoBoleto) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: return QStringLiteral("52");
    }
    throw EBolErro(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2")
                       .arg(t.NossoNumero, t.SeuNumero));
}

QString codigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edDuplicataRural: return QStringLiteral("06");
    case edLetraCambio: return QStringLiteral("07");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    case edNotaSeguro: return QStringLiteral("16");
    case edRecibo: return QStringLiteral("17");
    case edFatura: return QStringLiteral("18");
    case edNotaDebito: return QStringLiteral("19");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edParcelaConsorcio: return QStringLiteral("22");
    default: return QStringLiteral("99");
    }
}

TTipoOcorrencia ocorrenciaRetorno(int c)
{
    switch (c) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: case 30: return toRetornoRegistroRecusado;
    case 6: case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

class TBolCnab240Banco001 : public TBolCnab240
{
protected:
    QString CodigoBanco() const override { return QStringLiteral("001"); }
    QString NomeBanco() const override { return QStringLiteral("BANCO DO BRASIL"); }

    QString CabecalhoArquivo(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        const TBolContaBancaria &c = p.Cedente.ContaBancaria;
        return TBolRegistro(240)
            .Literal(QStringLiteral("00100000"))
            .Brancos(9)
            .Literal(CodigoInscricao(p.Cedente.TipoInscricao, QStringLiteral("3")))
            .Numero(p.Cedente.NumeroCPFCGC, 14)
            .Numero(p.Cedente.CodigoCedente, 20)
            .Numero(c.CodigoAgencia, 5)
            .Numero(c.DigitoAgencia, 1)
            .Numero(c.NumeroConta, 12)
            .Numero(c.DigitoConta, 1)
            .Brancos(1)
            .Texto(p.Cedente.Nome, 30)
            .Texto(QStringLiteral("BANCO DO BRASIL"), 30)
            .Brancos(10)
            .Literal(QStringLiteral("1"))
            .Data8(r.DataArquivo.date())
            .Literal(r.DataArquivo.isValid() ? r.DataArquivo.time().toString(QStringLiteral("HHmmss")) : QStringLiteral("000000"))
            .Numero(r.NumeroArquivo, 6)
            .Literal(QStringLiteral("03000000"))
            .Brancos(51)
            .Literal(QStringLiteral("CSP0  "))
            .Brancos(12)
            .Linha();
    }

    QString CabecalhoLote(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        const TBolContaBancaria &c = p.Cedente.ContaBancaria;
        return TBolRegistro(240)
            .Literal(QStringLiteral("00100011R0100020 "))
            .Literal(CodigoInscricao(p.Cedente.TipoInscricao, QStringLiteral("3")))
            .Numero(p.Cedente.NumeroCPFCGC, 15)
            .Numero(p.Cedente.CodigoCedente, 20)
            .Numero(c.CodigoAgencia, 5)
            .Numero(c.DigitoAgencia, 1)
            .Numero(c.NumeroConta, 12)
            .Numero(c.DigitoConta, 1)
            .Brancos(1)
            .Texto(p.Cedente.Nome, 30)
            .Brancos(80)
            .Numero(r.NumeroArquivo, 8)
            .Data8(r.DataArquivo.date())
            .Literal(QStringLiteral("0"))
            .Brancos(7)
            .Brancos(33)
            .Linha();
    }

    QStringList Segmentos(const TBolTitulo &t, int indice, int sequencial) const override
    {
        Q_UNUSED(indice);
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        const QString movimento = codigoMovimento(t);
        const bool juros = t.ValorMoraJuros > TBolMoeda();
        const bool desconto = t.ValorDesconto > TBolMoeda();
        const bool protesto = t.DataProtesto > t.DataVencimento;
        const bool baixa = t.DataBaixa > t.DataVencimento;
        const TBolRegistro inicio = TBolRegistro(240).Literal(QStringLiteral("00100013"));

        const QString p = TBolRegistro(inicio)
                              .Numero(sequencial, 5)
                              .Literal(QStringLiteral("P "))
                              .Literal(movimento)
                              .Numero(c.CodigoAgencia, 5)
                              .Numero(c.DigitoAgencia, 1)
                              .Numero(c.NumeroConta, 12)
                              .Numero(c.DigitoConta, 1)
                              .Brancos(1)
                              .TextoZeros(t.NossoNumero, 20)
                              .Literal(QStringLiteral("111"))
                              .Literal(codigoEmissao(t))
                              .Numero(t.SeuNumero, 15)
                              .Data8(t.DataVencimento)
                              .Valor(t.ValorDocumento, 15)
                              .Literal(QStringLiteral("00000 "))
                              .Literal(codigoEspecie(t.EspecieDocumento))
                              .Literal(CodigoAceite(t.AceiteDocumento))
                              .Data8(t.DataDocumento)
                              .Literal(juros ? QStringLiteral("1") : QStringLiteral("0"))
                              .Data8(juros ? t.DataMoraJuros : QDate())
                              .Valor(juros ? t.ValorMoraJuros : TBolMoeda(), 15)
                              .Literal(desconto ? QStringLiteral("1") : QStringLiteral("0"))
                              .Data8(desconto ? t.DataDesconto : QDate())
                              .Valor(desconto ? t.ValorDesconto : TBolMoeda(), 15)
                              .Valor(t.ValorIOF, 15)
                              .Valor(t.ValorAbatimento, 15)
                              .Texto(t.SeuNumero, 25)
                              .Literal(protesto ? QStringLiteral("1") : QStringLiteral("3"))
                              .Numero(protesto ? t.DataVencimento.daysTo(t.DataProtesto) : 0, 2)
                              .Literal(baixa ? QStringLiteral("1") : QStringLiteral("2"))
                              .Numero(baixa ? t.DataVencimento.daysTo(t.DataBaixa) : 0, 3)
                              .Literal(QStringLiteral("09"))
                              .Brancos(11)
                              .Linha();

        const TBolEndereco &e = t.Sacado.Endereco;
        const QString q = TBolRegistro(inicio)
                              .Numero(sequencial + 1, 5)
                              .Literal(QStringLiteral("Q "))
                              .Literal(movimento)
                              .Literal(CodigoInscricao(t.Sacado.TipoInscricao, QStringLiteral("9")))
                              .Numero(t.Sacado.NumeroCPFCGC, 15)
                              .Texto(t.Sacado.Nome, 40)
                              .Texto(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40)
                              .Texto(e.Bairro, 15)
                              .TextoZeros(e.CEP, 8)
                              .Texto(e.Cidade, 15)
                              .NumeroBrancos(e.Estado, 2)
                              .Literal(QStringLiteral("0"))
                              .Zeros(15)
                              .Brancos(71)
                              .Linha();
        return {p, q};
    }

    QString TrailerLote(const TBolRemessa &, int linhasAntes, int) const override
    {
        return TBolRegistro(240)
            .Literal(QStringLiteral("00100015"))
            .Brancos(9)
            .Numero(linhasAntes, 6)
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
        return TBolRegistro(240)
            .Literal(QStringLiteral("00199999"))
            .Brancos(9)
            .Literal(QStringLiteral("000001"))
            .Numero(totalLinhas, 6)
            .Brancos(211)
            .Linha();
    }

    void LerCabecalhos(TBolRemessa &r, const QStringList &linhas, TBolTitulo &m) const override
    {
        const QString &h = linhas.first();
        TBolContaBancaria &c = m.Cedente.ContaBancaria;
        m.Cedente.TipoInscricao = InscricaoDeCodigo(Campo(h, 18, 18), QStringLiteral("1"), QStringLiteral("2"));
        m.Cedente.NumeroCPFCGC = Campo(h, 19, 32);
        m.Cedente.CodigoCedente = Campo(h, 33, 48);
        c.Banco.DefinirCodigo(Campo(h, 1, 3));
        c.CodigoAgencia = Campo(h, 53, 57);
        c.DigitoAgencia = Campo(h, 58, 58);
        c.NumeroConta = Campo(h, 59, 70);
        c.DigitoConta = Campo(h, 71, 71);
        m.Cedente.Nome = Campo(h, 73, 102).trimmed();
        const QString &lote = linhas.at(1);
        r.DataArquivo = QDateTime(LerData8(Campo(lote, 192, 199)), QTime(0, 0));
        r.NumeroArquivo = qint32(LerInteiro(Campo(lote, 184, 191)));
    }

    void LerSegmentoT(const QString &l, const TBolTitulo &m, TBolTitulo &t) const override
    {
        t.TipoOcorrencia = ocorrenciaRetorno(int(LerInteiro(Campo(l, 16, 17))));
        t.NossoNumero = Campo(l, 38, 54);
        t.SeuNumero = Campo(l, 106, 130);
        t.ValorDocumento = LerValorCentavos(Campo(l, 82, 96));
        t.Cedente.Assign(m.Cedente);
        t.Sacado.TipoInscricao = InscricaoDeCodigo(Campo(l, 18, 18), QStringLiteral("1"), QStringLiteral("2"));
        t.Sacado.NumeroCPFCGC = Campo(l, 19, 33);
        t.Sacado.Nome = Campo(l, 74, 103).trimmed();
        t.ValorDespesaCobranca = LerValorCentavos(Campo(l, 199, 213));
        t.MotivoRejeicaoComando = Campo(l, 214, 223);
    }

    void LerSegmentoU(const QString &l, TBolTitulo &t) const override
    {
        t.ValorMoraJuros = LerValorCentavos(Campo(l, 18, 32));
        t.ValorDesconto = LerValorCentavos(Campo(l, 33, 47));
        t.ValorAbatimento = LerValorCentavos(Campo(l, 48, 62));
        t.ValorIOF = LerValorCentavos(Campo(l, 63, 77));
        t.ValorOutrasDespesas = LerValorCentavos(Campo(l, 108, 122));
        t.ValorOutrosCreditos = LerValorCentavos(Campo(l, 123, 137));
        t.DataOcorrencia = LerData8OuVazia(Campo(l, 138, 145));
        t.DataCredito = LerData8OuVazia(Campo(l, 146, 153));
    }
};

} // namespace

bool TBolBanco001::GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const
{
    return TBolCnab240Banco001().GerarRemessa(remessa, linhas);
}

bool TBolBanco001::LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const
{
    return TBolCnab240Banco001().LerRetorno(remessa, linhas);
}

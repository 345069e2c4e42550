#include "bank_slips/bancos/BolCob409.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

static const TBolRegistroBanco<TBolBanco409> registro(QStringLiteral("TBolBanco409"));

namespace {

const QString kCodigo = QStringLiteral("409");
const QString kNome = QStringLiteral("UNIBANCO");

const TBolTextoCodigo kOcorrencias[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO POR CONTA"},
    {8, u"08-LIQUIDAÇÃO POR SALDO"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÃO"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {16, u"16-SEU NUMERO ALTERADO"},
    {18, u"18-DESPESA DE PROTESTO EFETIVADO"},
    {19, u"19-DESPESA DE SUSTAÇÃO DE TÍTULO"},
    {20, u"20-DESPESA COM ENTRADA EM CARTÓRIO"},
    {21, u"21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"},
    {22, u"22-ENTRADA POR TRANSFERÊNCIA"},
    {23, u"23-EMISSÇO DE CARTA DE PROTESTO"},
    {30, u"30-BAIXA POR TRANSFERÉNCIA"},
    {31, u"31-SUSTAÇÃO EFETIVADA"},
    {33, u"33-PEDIDO DE PROTESTO CONFIRMADO"},
    {34, u"34-INÍCIO DO PROCESSO DE PROTESTO"},
    {35, u"35-TARIFA DE SUSTAÇÃO DE PROTESTO"},
    {36, u"36-TARIFA DE PROTESTO"},
    {37, u"37-TARIFA DE PERMANÊNCIA EM CARTEIRA"},
    {38, u"38-TARIFA DE REAPRESENTAÇÃO"},
    {39, u"39-TARIFA DE GARANTIA DE CRÉDITO"},
    {41, u"41-ENTRADA EM CARTÓRIO CONFIRMADA"},
    {45, u"45-DÉBITO DE TARIFA ACUMULADA"},
    {77, u"77-INSTRUÇÃO REJEITADA"},
    {86, u"86-PAGAMENTO INFORMATIVO"},
    {87, u"87-PAGAMENTO PARCIAL INFORMATIVO"},
    {88, u"88-PAGAMENTO APÓS BAIXA INFORMATIVO"},
    {89, u"89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO"},
    {98, u"98-PAGAMENTO APÓS BAIXA"},
    {99, u"99-PAGAMENTO EM CARTÓRIO"},
};

const TBolTextoCodigo kMotivos[] = {
    {5, u"05-Tipo de transação / código do movimento inválido"},
    {7, u"07-Agência / conta e dígito inválido"},
    {8, u"08-Nosso número inválido"},
    {9, u"09-Nosso número duplicado"},
    {10, u"10-Carteira inválida"},
    {11, u"11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)"},
    {12, u"12-Tipo de documento inválido"},
    {13, u"13-Identificação de emissão de bloqueto inválido"},
    {15, u"15-Características cobrança incompatível"},
    {16, u"16-Data de vencimento inválida"},
    {18, u"18-Vencimento fora do prazo de operação"},
};

QString codigoOcorrencia(const TBolTitulo &t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    // The bank has no code for the others; "00" would reach it as no
    // command at all, so the title is refused instead.
    default: FalharOcorrenciaRemessa(t);
    }
}

QString codigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("01");
    case edNotaPromissoria: return QStringLiteral("02");
    case edRecibo: return QStringLiteral("05");
    case edLetraCambio: return QStringLiteral("10");
    case edDuplicataServico: return QStringLiteral("11");
    case edOutros: return QStringLiteral("99");
    default: return QStringLiteral("00");
    }
}

TTipoOcorrencia ocorrenciaRetorno(int c)
{
    switch (c) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

} // namespace

TBolBanco409::TBolBanco409() : TBolBancoCompleto(kNome, 15) {}

QString TBolBanco409::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    return Modulo11(NumeroFixo(t.NossoNumero, 14), 9);
}

QString TBolBanco409::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    return QStringLiteral("5") + NumeroFixo(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente, 7) + QStringLiteral("00")
         + NumeroSemCorte(t.NossoNumero, 15);
}

void TBolBanco409::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    agenciaCodigo = t.Cedente.ContaBancaria.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    nossoNumero = NumeroSemCorte(t.NossoNumero, 15) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = FormatarTamanhoFixo(t.Carteira, 3, true, u' ');
    especie.clear();
}

bool TBolBanco409::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    return GerarRemessaPorLayout(remessa, linhas, nullptr, std::bind_front(&TBolBanco409::GerarRemessaCNAB400, this));
}

bool TBolBanco409::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    const auto cabecalho = [&](const TBolTitulo &p) {
        const TBolContaBancaria &cp = p.Cedente.ContaBancaria;
        return CabecalhoRemessa400()
            .Numero(cp.CodigoAgencia, 3)
            .Numero(cp.DigitoAgencia, 1)
            .Numero(cp.NumeroConta, 6)
            .Texto(cp.DigitoConta, 1)
            .Zeros(9)
            .CedenteEBanco400(p, QStringLiteral("UNIBANCO"), p.DataProcessamento)
            .Literal(QStringLiteral("01600BPI"))
            .Zeros(286)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int i, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        TBolRegistro d(400);
        d.Literal(QStringLiteral("1"))
            .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
            .Numero(t.Cedente.NumeroCPFCGC, 14)
            .Numero(c.CodigoAgencia, 3)
            .Numero(c.DigitoAgencia, 1)
            .Numero(c.NumeroConta, 6)
            .Texto(c.DigitoConta, 1)
            .Zeros(9)
            .Documento(t.SeuNumero, 25)
            .Numero(t.NossoNumero, 11)
            .NumeroBrancos(t.Instrucoes.join(QStringLiteral("\r\n")), 30)
            .Literal(QStringLiteral("R$14"))
            .Texto(t.Carteira, 1)
            .Literal(codigoOcorrencia(t));
        DocumentoESacado400(d, t, codigoEspecie(t.EspecieDocumento), QStringLiteral("0100"), u'0');
        arquivo << d.Brancos(30).Zeros(13).Numero(i + 2, 6).Linha();
    };
    const auto trailer = [&](qsizetype numero) {
        return TBolRegistro(400).Literal(QStringLiteral("9")).Zeros(390).Numero(remessa.NumeroArquivo, 3).Numero(numero, 6).Linha();
    };
    return MontarRemessa400(remessa, linhas,
                            {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes, .Trailer = trailer});
}

bool TBolBanco409::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    return LerRetornoPorTamanho(remessa, linhas, RetornoCnab240Indisponivel(kCodigo, kNome), std::bind_front(&TBolBanco409::LerRetornoCNAB400, this));
}

bool TBolBanco409::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .CitarLayout = true});
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(392, 394, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        c.CodigoAgencia = Campo(l, 18, 21);
        c.NumeroConta = Campo(l, 22, 27);
        c.DigitoConta = Campo(l, 28, 28);
        t.SeuNumero = Campo(l, 38, 62);
        t.NossoNumero = Campo(l, 63, 72);
        t.Carteira = Campo(l, 108, 108);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        t.DescricaoOcorrenciaOriginal = l.Ler(109, 110, u"OcorrenciaOriginal", VerificaOcorrenciaOriginal);
        t.TipoOcorrencia = ocorrenciaRetorno(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        t.DataCredito = t.DataOcorrencia;
        t.NumeroDocumento = Campo(l, 117, 126);
        LerValoresRetorno400(l, t, vrDocumento | vrDespesaCobranca | vrAbatimento | vrDesconto | vrMoraJuros);
        t.Sacado.Nome = Campo(l, 347, 376);
        t.MotivoRejeicaoComando = Campo(l, 380, 381);
        t.DescricaoMotivoRejeicaoComando = l.Ler(380, 381, u"MotivoRejeicaoComando", VerificaMotivoRejeicaoComando);
        remessa.Titulos.IncluirCopia(t);
    });
    return true;
}

QString TBolBanco409::VerificaOcorrenciaOriginal(const QString &codigo)
{
    return TextoDoCodigoLido(kOcorrencias, codigo);
}

QString TBolBanco409::VerificaMotivoRejeicaoComando(const QString &codigo)
{
    return TextoDoCodigoLido(kMotivos, codigo);
}

#include "bank_slips/bancos/BolCob756.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"
#include "bank_slips/bancos/BolCob001.h"

static const TBolRegistroBanco<TBolBanco756> registro(QStringLiteral("TBolBanco756"));

namespace {

const QString kCodigo = QStringLiteral("756");
const QString kNome = QStringLiteral("BANCOOB");
// The wallet whose nosso número has the short base and the "P" digit.
const QString kCarteira23709 = QStringLiteral("237-09");

// The finance screens keep rates, not amounts, in these values for this
// bank; the money type holds ten-thousandths, so the value times 10000 is
// its raw count.
QString taxa(TBolMoeda valor, int fator) { return NumeroFixo(QString::number(valor.DezMilesimos() * fator), 6); }

} // namespace

TBolBanco756::TBolBanco756() : TBolBancoCompleto(kNome, 20) {}

QString TBolBanco756::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    if (t.Carteira == kCarteira23709) {
        const QString base = NumeroFixo(t.Carteira, 2) + NumeroSemCorte(t.NossoNumero, 6);
        const int r = Modulo11(base, 7, true).toInt();
        if (r == 1)
            return QStringLiteral("P");
        return QString::number(r == 0 ? 0 : 11 - r);
    }
    const QString base = NumeroFixo(t.Cedente.ContaBancaria.CodigoAgencia, 4) + NumeroFixo(t.Cedente.CodigoCedente, 10) + NumeroSemCorte(t.NossoNumero, 7);
    static const int kPesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const QChar c = base[i];
        if (c < u'0' || c > u'9')
            throw EBolErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(QString(c)));
        soma += (c.unicode() - '0') * kPesos[i % 4];
    }
    const int d = 11 - soma % 11;
    return QString::number(d >= 10 ? 0 : d);
}

QString TBolBanco756::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const QString carteira = QString::number(LerInteiro(t.Carteira));
    return carteira.left(1) + NumeroFixo(t.Cedente.ContaBancaria.CodigoAgencia, 4) + QStringLiteral("01") + NumeroFixo(t.Cedente.CodigoCedente, 7)
         + NumeroSemCorte(t.NossoNumero, 7) + CalcularDigitoNossoNumero(t) + QStringLiteral("001");
}

void TBolBanco756::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4) + u'-' + NumeroFixo(c.DigitoAgencia, 1) + QStringLiteral(" / ") + NumeroFixo(t.Cedente.CodigoCedente, 7);
    // The title appends "-" and the digit after this call.
    nossoNumero = NumeroSemCorte(t.NossoNumero, 7);
    carteira = t.Carteira;
    especie = SiglaEspecie(t.EspecieDocumento);
}

bool TBolBanco756::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    return GerarRemessaPorLayout(remessa, linhas, std::bind_front(&TBolBanco756::GerarRemessaCNAB240, this),
                                 std::bind_front(&TBolBanco756::GerarRemessaCNAB400, this));
}

bool TBolBanco756::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    const TBolTituloList &titulos = remessa.Titulos;
    // The records of this wallet do not come to 400 characters yet; a bank
    // would reject the whole file, so no title of it is sent at all.
    for (int i = 0; i < titulos.Count(); ++i) {
        const TBolTitulo &t = titulos.GetTitulo(i);
        if (t.Carteira == kCarteira23709)
            throw EBolErro(QStringLiteral("A carteira 237-09 não está disponível na remessa CNAB400 do banco 756 - BANCOOB - Nosso número: %1 / Seu número: %2")
                               .arg(t.NossoNumero, t.SeuNumero));
    }
    const auto cabecalho = [&](const TBolTitulo &p) {
        const TBolContaBancaria &cp = p.Cedente.ContaBancaria;
        return TBolRegistro(400)
            .Literal(QStringLiteral("01REMESSA01COBRANÇA"))
            .Brancos(7)
            .NumeroBrancos(cp.CodigoAgencia, 4)
            .NumeroBrancos(cp.DigitoAgencia, 1)
            .Numero(p.Cedente.CodigoCedente, 9)
            .Brancos(6)
            .CedenteEBanco400(p, QStringLiteral("BANCOOBCED"), p.DataProcessamento)
            .Numero(remessa.NumeroArquivo, 7)
            .Brancos(287)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        const TBolEndereco &e = t.Sacado.Endereco;
        const bool juros = !t.ValorMoraJuros.Zero();
        arquivo << TBolRegistro(400)
                       .Literal(QStringLiteral("1"))
                       .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
                       .Numero(t.Cedente.NumeroCPFCGC, 14)
                       .Numero(c.CodigoAgencia, 4)
                       .Numero(c.DigitoAgencia, 1)
                       .Numero(c.NumeroConta, 8)
                       .NumeroBrancos(c.DigitoConta, 1)
                       .Literal(QStringLiteral("000000"))
                       .Brancos(25)
                       .Numero(t.NossoNumero, 11)
                       .NumeroBrancos(CalcularDigitoNossoNumero(t), 1)
                       .Literal(QStringLiteral("0100"))
                       .Brancos(7)
                       .Literal(QStringLiteral("000" "0" "00000" "0"))
                       .Literal(QStringLiteral("000000"))
                       .Brancos(4)
                       .Literal(QStringLiteral("2"))
                       .Texto(t.Carteira, 2)
                       .Literal(TBolBanco001::CodigoOcorrencia400(t))
                       .Documento(t.NumeroDocumento, 10)
                       .Data6(t.DataVencimento)
                       .Valor(t.ValorDocumento, 13)
                       .Numero(c.Banco.Codigo(), 3)
                       .NumeroBrancos(c.CodigoAgencia, 4)
                       .NumeroBrancos(c.DigitoAgencia, 1)
                       .Literal(TBolBanco001::CodigoEspecie400(t.EspecieDocumento))
                       .Literal(QStringLiteral("0"))
                       .Data6(t.DataDocumento)
                       .Literal(juros ? QStringLiteral("01") : QStringLiteral("00"))
                       .Literal(QStringLiteral("00"))
                       .Literal(taxa(t.ValorMoraJuros, 30))
                       .Literal(taxa(t.ValorMulta, 1))
                       .Literal(QStringLiteral("2"))
                       .Data6(t.DataDesconto)
                       .Valor(t.ValorDesconto, 13)
                       .Literal(QStringLiteral("9"))
                       .Valor(t.ValorIOF, 12)
                       .Valor(t.ValorAbatimento, 13)
                       .Literal(CodigoInscricao400(t.Sacado.TipoInscricao))
                       .Numero(t.Sacado.NumeroCPFCGC, 14)
                       .NomeEEndereco400(t, e.Bairro.trimmed())
                       .Brancos(40)
                       .Literal(QStringLiteral("00"))
                       .Brancos(1)
                       .Numero(arquivo.size() + 1, 6)
                       .Linha();
    };
    // The first title's instructions, when it has interest.
    const auto trailer = [&](qsizetype numero) {
        const TBolTitulo &p = titulos.GetTitulo(0);
        const QString instrucoes = p.Instrucoes.join(u'\n');
        const QString mensagem = !instrucoes.isEmpty() && !p.ValorMoraJuros.Zero() ? instrucoes : QString();
        return TBolRegistro(400).Literal(QStringLiteral("9")).Brancos(193).Texto(mensagem, 200).Numero(numero, 6).Linha();
    };
    return MontarRemessa400(remessa, linhas,
                            {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes, .Trailer = trailer});
}

bool TBolBanco756::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    return LerRetornoPorTamanho(remessa, linhas, std::bind_front(&TBolBanco756::LerRetornoCNAB240, this),
                                std::bind_front(&TBolBanco756::LerRetornoCNAB400, this));
}

bool TBolBanco756::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(remessa, linhas,
                                                        {.Codigo = kCodigo,
                                                         .Nome = kNome,
                                                         .Tamanho = TBolRegrasRetorno400::SemTamanho,
                                                         .CitarLayout = true,
                                                         .AceitarCedilha = true});
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(101, 107, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        t.SeuNumero = Campo(l, 38, 62);
        t.NumeroDocumento = Campo(l, 117, 126);
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        LerValoresRetorno400(l, t, vrDocumento | vrIOF | vrAbatimento | vrDesconto | vrRecebido | vrMoraJuros | vrOutrosCreditos);
        t.NossoNumero = Campo(l, 63, 73);
        c.CodigoAgencia = Campo(l, 18, 21);
        c.DigitoConta = Campo(l, 22, 22);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        t.DescricaoOcorrenciaOriginal = l.Ler(109, 110, u"OcorrenciaOriginal", VerificaOcorrenciaOriginal);
        t.TipoOcorrencia = OcorrenciaRetorno400(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        t.MotivoRejeicaoComando = Campo(l, 81, 82);
        t.DescricaoMotivoRejeicaoComando = l.Ler(81, 82, u"MotivoRejeicaoComando", VerificaMotivoRejeicaoComando);
        t.Carteira = Campo(l, 107, 108);
        t.ValorDespesaCobranca = l.Valor(189, 201, u"ValorDespesaCobranca");
        t.DataCredito = t.DataOcorrencia;
        t.Sacado.Nome = Campo(l, 347, 376);
        remessa.Titulos.IncluirCopia(t);
    });
    return true;
}

TTipoOcorrencia TBolBanco756::OcorrenciaRetorno400(int c)
{
    switch (c) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: case 22: return toRetornoLiquidado;
    case 23: case 24: return toRetornoBaixado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 30: return toRetornoDadosAlterados;
    case 31: case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

QString TBolBanco756::VerificaOcorrenciaOriginal(const QString &codigo)
{
    return TBolBanco001::VerificaOcorrenciaOriginal(codigo);
}

QString TBolBanco756::VerificaMotivoRejeicaoComando(const QString &codigo)
{
    return TBolBanco001::VerificaMotivoRejeicaoComando(codigo);
}

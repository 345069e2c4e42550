/*
 * Builds and reads what bank 104 needs for a slip: the barcode free field, the printed texts, and
 * the CNAB 400 remittance and return. Slips take one of three forms, tested in the same order
 * everywhere: wallet "1", then the SIGCB agreement, then the plain form. NossoNumeroSIGCB is the
 * shared step that turns a stored number into the seventeen digits used by the barcode, the
 * printed slip and the remittance. The public entry points hand two bound private methods to a
 * helper that picks the CNAB 240 or CNAB 400 one, and the 400 methods supply lambdas that shared
 * routines call for the header and the details.
 */
#include "bank_slips/bancos/BolCob104.h"

#include <algorithm>

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

static const TBolRegistroBanco<TBolBanco104> registro(QStringLiteral("TBolBanco104"));

namespace {

const QString kCodigo = QStringLiteral("104");
const QString kNome = QStringLiteral("Caixa Econ. Federal");

// Exact comparison, without trimming or padding: "01" or "1 " is not this wallet and falls through
// to the SIGCB or plain form.
bool carteira1(const QString &carteira) { return carteira == QLatin1String("1"); }

// Each text already starts with its own number, so it is stored as it stands. Codes missing from
// the table, such as 15, get a generic text in LerRetornoCNAB400.
const TBolTextoCodigo kMotivos400[] = {
    {1, u"01 - Movimento sem Cedente Correspondente"},
    {2, u"02 - Movimento sem Titulo Correspondente"},
    {8, u"08 - Movimento para Titulo já com Movimentacao no dia"},
    {9, u"09 - Nosso Numero nao Pertence ao Cedente"},
    {10, u"10 - Inclusao de Titulo ja Existente"},
    {12, u"12 - Movimento  Duplicado"},
    {13, u"13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
    {20, u"20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o Titulo)"},
    {21, u"21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao Cadastrada no Sistema)"},
    {45, u"45 - Data de Vencimento com prazo mais de 1 ano"},
    {49, u"49 - Movimento Invalido para Titulo Baixado/Liquidado"},
    {50, u"50 - Movimento Invalido para Titulo Protestado"},
    {54, u"54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
    {55, u"55 - Titulo ja com Opcao de Devolucao"},
    {56, u"56 - Processo de Protesto em Andamento"},
    {57, u"57 - Titulo ja com Opcao de Protesto"},
    {58, u"58 - Processo de Devolucao em Andamento"},
    {59, u"59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
    {76, u"76 - Alteracao de Prazo de Protesto Invalida"},
    {77, u"77 - Alteracao de  Prazo  de  Devolução  Inválida"},
    {81, u"81 - CEP  do  Sacado  Inválido"},
    {82, u"82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
};

// Several bank codes share one result (6 to 12 and 30 all mean changed data), so the mapping
// cannot be reversed; LerRetornoCNAB400 keeps the bank's own code in OcorrenciaOriginal. Only 99
// yields a refusal, and a number not listed becomes toRetornoOutrasOcorrencias instead of failing.
TTipoOcorrencia ocorrenciaRetorno400(int c)
{
    switch (c) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: return toRetornoLiquidado;
    case 22: return toRetornoLiquidadoEmCartorio;
    case 23: return toRetornoBaixadoPorDevolucao;
    case 24: return toRetornoBaixadoFrancoPagamento;
    case 25: return toRetornoBaixaPorProtesto;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31: return toRetornoManutencaoTituloVencido;
    case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Whole days between due date and write-off date, either order; a title
// without one of them has no span to write.
qint64 diasBaixa(const TBolTitulo &t)
{
    if (!t.DataVencimento.isValid() || !t.DataBaixa.isValid())
        return 0;
    // Due on the 10th and written off on the 25th of the same month gives 15, and so does the
    // reverse.
    return qAbs(t.DataVencimento.daysTo(t.DataBaixa));
}

// The layout has no command field: every detail is a registration.
void exigirRegistro400(const TBolTitulo &t)
{
    if (t.TipoOcorrencia != toRemessaRegistrar)
        FalharOcorrenciaRemessa(t);
}

// A due date of the return: the century that puts the year within fifty
// years before and forty-nine after the current one; zeros or a text that
// is no date give no date.
QDate vencimentoRetorno(const QString &texto)
{
    if (texto.size() != 6)
        return QDate();
    // toInt would accept a sign or surrounding blanks, so "+10125" could pass as a date without
    // this check on each character.
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return QDate();
    const int dia = texto.mid(0, 2).toInt();
    const int mes = texto.mid(2, 2).toInt();
    const int aa = texto.mid(4, 2).toInt();
    const int atual = QDate::currentDate().year();
    // Starts from the current century and shifts once at most. In 2025, "74" stays 2074, the last
    // year allowed, while "75" becomes 1975. The other branch matters late in a century: in 2060,
    // "05" starts as 2005, earlier than 2010, and becomes 2105.
    int ano = atual / 100 * 100 + aa;
    if (ano > atual + 49)
        ano -= 100;
    else if (ano < atual - 50)
        ano += 100;
    return QDate(ano, mes, dia);   // invalid (hence no date) when it does not exist
}

} // namespace

TBolBanco104::TBolBanco104() : TBolBancoCompleto(kNome, 4) {}

QString TBolBanco104::NossoNumeroSIGCB(const QString &nossoNumero)
{
    // The width shows how many digits came in: "123" is padded to 00000000000000123 and leaves as
    // 14000000000000123, while a sixteen-digit number such as 1234567890123456 gets a single
    // leading zero and is refused. The "00" test has to come before the "0" test, which would
    // match both cases.
    const QString n = NumeroSemCorte(nossoNumero, 17);
    // "00" is no modality of the bank's: the number came without one.
    if (n.startsWith(QLatin1String("00")))
        return QStringLiteral("14") + n.mid(2);
    // Sixteen digits are too many for the number and leave no modality.
    if (n.startsWith(u'0'))
        throw EBolNumeroLongo(QStringLiteral("O número %1 não cabe nas 15 posições do campo e não pode ser cortado").arg(nossoNumero.trimmed()),
                              nossoNumero);
    // Seventeen digits pass through unchanged, so applying the method to its own result changes
    // nothing.
    return n;
}

QString TBolBanco104::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    // The width is part of the calculation: eighteen digits for wallet "1", ten otherwise. The
    // SIGCB slip does not use this method; FormatarBoleto takes that digit from the
    // seventeen-digit number.
    return Modulo11(NumeroFixo(t.NossoNumero, carteira1(t.Carteira) ? 18 : 10), 9);
}

QString TBolBanco104::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const QString codigo = NumeroFixo(t.Cedente.CodigoCedente, 6);
    // Wallet "1" wins even when the agreement says SIGCB. The parts add up to 1 + 6 + 18 = 25
    // digits.
    if (carteira1(t.Carteira))
        return QStringLiteral("1") + codigo + NumeroSemCorte(t.NossoNumero, 18);
    // Compared as the barcode builder compares it: it adds the 25th digit.
    if (t.Cedente.ContaBancaria.Convenio.trimmed().toUpper() == QLatin1String("SIGCB")) {
        const QString n = NossoNumeroSIGCB(t.NossoNumero);
        // Scatters the two modality digits among the number's groups. For 14000000000000123 the
        // part after the assignor's digit is 000, 1, 000, 4, 000000123. With a one-character
        // DigitoCodigoCedente this makes 6 + 1 + 17 = 24 digits, leaving room for the builder's
        // 25th.
        return codigo + t.Cedente.DigitoCodigoCedente + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
    }
    // Plain form: 10 + 4 + 11 = 25 digits, with the assignor's code at eleven digits instead of
    // the six used above.
    return NumeroSemCorte(t.NossoNumero, 10) + NumeroFixo(t.Cedente.ContaBancaria.CodigoAgencia, 4) + NumeroFixo(t.Cedente.CodigoCedente, 11);
}

void TBolBanco104::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const QString agencia = NumeroFixo(t.Cedente.ContaBancaria.CodigoAgencia, 4);
    const QString &codigo = t.Cedente.CodigoCedente;
    const QString &digito = t.Cedente.DigitoCodigoCedente;
    // carteira is both input and output: it is tested here and then replaced by the printed code,
    // so the test must come first. The check digit picks its width from t.Carteira instead, so
    // both must hold the same wallet on entry.
    if (carteira1(carteira)) {
        agenciaCodigo = agencia + u'/' + NumeroFixo(codigo, 6) + u'-' + digito;
        nossoNumero = NumeroSemCorte(t.NossoNumero, 18) + u'-' + CalcularDigitoNossoNumero(t);
        carteira = QStringLiteral("SR");
    } else if (t.Cedente.ContaBancaria.Convenio.trimmed().toUpper() == QLatin1String("SIGCB")) {
        // As the free field compares it: the printed number is the barcode's.
        agenciaCodigo = agencia + QStringLiteral(" / ") + NumeroFixo(codigo, 6) + u'-' + NumeroFixo(digito, 1);
        const QString n = NossoNumeroSIGCB(t.NossoNumero);
        // The digit is computed from the same seventeen digits that are printed, modality
        // included.
        nossoNumero = n + u'-' + Modulo11(n, 9);
        carteira = QStringLiteral("RG");
    } else {
        // The code is split after its third character: agency 1234, code 87000000123 and digit 4
        // print as 1234.870.00000123-4.
        agenciaCodigo = agencia + u'.' + codigo.left(3) + u'.' + NumeroFixo(codigo.mid(3, 8), 8) + u'-' + digito;
        nossoNumero = NumeroSemCorte(t.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(t);
        carteira = TextoFixo(t.Carteira, 2);
    }
    especie = SiglaEspecie(t.EspecieDocumento);
}

bool TBolBanco104::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    // Both methods have the same signature, so swapping the two arguments would still compile and
    // write the wrong layout. Binding this lets the helper call them although they are private.
    return GerarRemessaPorLayout(remessa, linhas, std::bind_front(&TBolBanco104::GerarRemessaCNAB240, this),
                                 std::bind_front(&TBolBanco104::GerarRemessaCNAB400, this));
}

bool TBolBanco104::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    // p supplies the assignor's data for the whole file. Counted back from column 400, the file
    // number lands in 390-394, where LerRetornoCNAB400 reads it on the way back.
    const auto cabecalho = [&](const TBolTitulo &p) {
        return CabecalhoRemessa400()
            .Numero(p.Cedente.ContaBancaria.CodigoAgencia, 4)
            .TextoZeros(p.Cedente.CodigoCedente, 6)
            .Brancos(10)
            .CedenteEBanco400(p, QStringLiteral("C ECON FEDERAL"), remessa.DataArquivo.date())
            .Brancos(289)
            .Numero(remessa.NumeroArquivo, 5)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int, QStringList &arquivo) {
        // Nothing in the record below depends on TipoOcorrencia, so any other command would go out
        // as a registration. The check runs before the line is added.
        exigirRegistro400(t);
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        // The order of the calls is the layout: changing one width shifts every later column. The
        // nosso número always goes out in its seventeen-digit form. The record number comes from
        // the lines already in arquivo, read before this one is appended, so a detail following
        // just the header gets 000002.
        arquivo << TBolRegistro(400)
                       .Literal(QStringLiteral("1"))
                       .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
                       .Numero(t.Cedente.NumeroCPFCGC, 14)
                       .Numero(c.CodigoAgencia, 4)
                       .TextoZeros(t.Cedente.CodigoCedente, 6)
                       .Literal(QStringLiteral("2000"))
                       .Documento(t.SeuNumero, 25)
                       .Literal(NossoNumeroSIGCB(t.NossoNumero))
                       .Brancos(3)
                       .Texto(InstrucoesEmTexto(t), 30)
                       .Literal(QStringLiteral("0101"))
                       .Documento(t.SeuNumero, 10)
                       .Data6(t.DataVencimento)
                       .Valor(t.ValorDocumento, 13)
                       .Numero(c.Banco.Codigo(), 3)
                       .Zeros(5)
                       .Literal(QStringLiteral("01N"))
                       .Data6(t.DataDocumento)
                       .Literal(QStringLiteral("0200"))
                       .Zeros(13)
                       .Zeros(6)
                       .Zeros(39)
                       .Literal(CodigoInscricao400(t.Sacado.TipoInscricao))
                       .Numero(t.Sacado.NumeroCPFCGC, 14)
                       .Texto(t.Sacado.Nome, 40)
                       .Endereco400(t)
                       .Zeros(16)
                       .Brancos(22)
                       .Literal(QStringLiteral("00"))
                       .Numero(diasBaixa(t), 2)
                       .Literal(QStringLiteral("1"))
                       .Numero(arquivo.size() + 1, 6)
                       .Linha();
    };
    return MontarRemessa400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes});
}

bool TBolBanco104::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    // The 240 reader comes first and the 400 reader second; as their signatures match, the
    // compiler would not notice a swap.
    return LerRetornoPorTamanho(remessa, linhas, std::bind_front(&TBolBanco104::LerRetornoCNAB240, this),
                                std::bind_front(&TBolBanco104::LerRetornoCNAB400, this));
}

bool TBolBanco104::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(
        remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .CitarLayout = true, .MinimoLinhas = 3, .DataVaziaSeZeros = true});
    // Five columns hold at most 99999, so narrowing to qint32 loses nothing.
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(390, 394, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        c.CodigoAgencia = Campo(l, 18, 21);
        c.NumeroConta = Campo(l, 22, 27);
        t.NossoNumero = Campo(l, 57, 73);
        t.Carteira = Campo(l, 107, 108);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        t.TipoOcorrencia = ocorrenciaRetorno400(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
            const QString motivo = Campo(l, 80, 82);
            // Out-of-range values become -1 or 1000, neither of which is in the table, so the
            // conversion to int cannot turn them into a listed code.
            const QString texto = TextoDoCodigo(kMotivos400, int(std::clamp<qint64>(l.Inteiro(80, 82, u"MotivoRejeicaoComando"), -1, 1000)));
            // Code 015 is not listed and gives "015 - Outros motivos"; a listed code gives its own
            // text.
            t.MotivoRejeicaoComando = texto.isEmpty() ? motivo + QStringLiteral(" - Outros motivos") : texto;
        }
        t.DataOcorrencia = l.Ler(111, 116, u"DataOcorrencia", [](const QString &d) { return LerData6OuVazia(d); });
        // An unreadable due date leaves the field without a date instead of raising an error.
        t.DataVencimento = vencimentoRetorno(Campo(l, 147, 152));
        const unsigned valores = vrDocumento | vrDespesaCobranca | vrIOF | vrAbatimento | vrDesconto | vrRecebido | vrMoraJuros | vrOutrosCreditos;
        // The same mask fills both parameters, so a flag added to valores reaches both.
        LerValoresRetorno400(l, t, valores, valores);
        t.DataCredito = l.Ler(294, 299, u"DataCredito", [](const QString &d) { return LerData6OuVazia(d); });
        // Comes last, once every field of the title has been filled.
        remessa.Titulos.IncluirCopia(t);
    });
    return true;
}

/*
 * Carries the rules of bank 001 for the digit of the nosso número, the free field of the barcode,
 * the printed slip and the CNAB files. The length of the agreement (Convenio) and the title's
 * LayoutNN decide how many digits of the number follow the agreement. sequenciaDoConvenio makes
 * that split for slip, barcode and remittance, so that the three carry the same number.
 * GerarRemessa and LerRetorno pass the work to a 240 or 400 column method, and the static tables
 * turn returned codes into text.
 */
#include "bank_slips/bancos/BolCob001.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

static const TBolRegistroBanco<TBolBanco001> registro(QStringLiteral("TBolBanco001"));

namespace {

const QString kCodigo = QStringLiteral("001");
const QString kNome = QStringLiteral("BANCO DO BRASIL");

// Text and type of an occurrence are two separate lookups: a new code needs an entry here and a
// case in ocorrenciaRetorno400. The number is repeated inside the text because the description is
// shown without the code.
const TBolTextoCodigo kOcorrencias[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {3, u"03-Comando recusado"},
    {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"},
    {10, u"10-Baixa Solicitada"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {28, u"28-Manutenção de titulo vencido"},
    {72, u"72-Alteração de tipo de cobrança"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};

// The codes have gaps, from 67 to 79 and from 85 to 98, so an entry is found by its own number and
// not by its position in the table.
const TBolTextoCodigo kMotivos[] = {
    {1, u"01-Identificação inválida"},
    {2, u"02-Variação da carteira inválida"},
    {3, u"03-Valor dos juros por um dia inválido"},
    {4, u"04-Valor do desconto inválido"},
    {5, u"05-Espécie de título inválida para carteira"},
    {6, u"06-Espécie de valor variável inválido"},
    {7, u"07-Prefixo da agência usuária inválido"},
    {8, u"08-Valor do título/apólice inválido"},
    {9, u"09-Data de vencimento inválida"},
    {10, u"10-Fora do prazo"},
    {11, u"11-Inexistência de margem para desconto"},
    {12, u"12-O Banco não tem agência na praça do sacado"},
    {13, u"13-Razões cadastrais"},
    {14, u"14-Sacado interligado com o sacador"},
    {15, u"15-Título sacado contra orgão do Poder Público"},
    {16, u"16-Título preenchido de forma irregular"},
    {17, u"17-Título rasurado"},
    {18, u"18-Endereço do sacado não localizado ou incompleto"},
    {19, u"19-Código do cedente inválido"},
    {20, u"20-Nome/endereco do cliente não informado /ECT/"},
    {21, u"21-Carteira inválida"},
    {22, u"22Quantidade de valor variável inválida"},
    {23, u"23-Faixa nosso número excedida"},
    {24, u"24-Valor do abatimento inválido"},
    {25, u"25-Novo número do título dado pelo cedente inválido"},
    {26, u"26-Valor do IOF de seguro inválido"},
    {27, u"27-Nome do sacado/cedente inválido ou não informado"},
    {28, u"28-Data do novo vencimento inválida"},
    {29, u"29-Endereco não informado"},
    {30, u"30-Registro de título já liquidado"},
    {31, u"31-Numero do bordero inválido"},
    {32, u"32-Nome da pessoa autorizada inválido"},
    {33, u"33-Nosso número já existente"},
    {34, u"34-Numero da prestação do contrato inválido"},
    {35, u"35-Percentual de desconto inválido"},
    {36, u"36-Dias para fichamento de protesto inválido"},
    {37, u"37-Data de emissão do título inválida"},
    {38, u"38-Data do vencimento anterior a data da emissão do título"},
    {39, u"39-Comando de alteração indevido para a carteira"},
    {40, u"40-Tipo de moeda inválido"},
    {41, u"41-Abatimento não permitido"},
    {42, u"42-CEP do sacado inválido /ECT/"},
    {43, u"43-Codigo de unidade variavel incompativel com a data emissão do título"},
    {44, u"44-Dados para debito ao sacado inválidos"},
    {45, u"45-Carteira"},
    {46, u"46-Convenio encerrado"},
    {47, u"47-Título tem valor diverso do informado"},
    {48, u"48-Motivo de baixa inválido para a carteira"},
    {49, u"49-Abatimento a cancelar não consta do título"},
    {50, u"50-Comando incompativel com a carteira"},
    {51, u"51-Codigo do convenente inválido"},
    {52, u"52-Abatimento igual ou maior que o valor do título"},
    {53, u"53-Título já se encontra situação pretendida"},
    {54, u"54-Título fora do prazo admitido para a conta 1"},
    {55, u"55-Novo vencimento fora dos limites da carteira"},
    {56, u"56-Título não pertence ao convenente"},
    {57, u"57-Variação incompativel com a carteira"},
    {58, u"58-Impossivel a transferencia para a carteira indicada"},
    {59, u"59-Título vencido em transferencia para a carteira 51"},
    {60, u"60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {61, u"61-Título já foi fichado para protesto"},
    {62, u"62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
    {63, u"63-DV do nosso número inválido"},
    {64, u"64-Título não passivel de debito/baixa - situação anormal"},
    {65, u"65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
    {66, u"66-Título/carne rejeitado"},
    {80, u"80-Nosso número inválido"},
    {81, u"81-Data para concessão do desconto inválida"},
    {82, u"82-CEP do sacado inválido"},
    {83, u"83-Carteira/variação não localizada no cedente"},
    {84, u"84-Título não localizado na existencia"},
    {99, u"99-Outros motivos"},
};

// Maps the bank's code to the general type of occurrence. An unknown code is not an error: it
// becomes toRetornoOutrasOcorrencias, and the title keeps the raw code in OcorrenciaOriginal.
TTipoOcorrencia ocorrenciaRetorno400(int c)
{
    switch (c) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoComandoRecusado;
    // Four kinds of payment share one type; which of them it was can still be read from
    // OcorrenciaOriginal and its description.
    case 5: case 6: case 7: case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 10: return toRetornoBaixaSolicitada;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 15: return toRetornoLiquidadoEmCartorio;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoDebitoEmConta;
    case 21: return toRetornoNomeSacadoAlterado;
    case 22: return toRetornoEnderecoSacadoAlterado;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoProtestoSustado;
    case 25: return toRetornoJurosDispensados;
    case 28: return toRetornoManutencaoTituloVencido;
    case 31: return toRetornoDescontoConcedido;
    case 32: case 33: return toRetornoDescontoCancelado;
    case 72: return toRetornoTipoCobrancaAlterado;
    case 96: return toRetornoDespesasProtesto;
    case 97: return toRetornoDespesasSustacaoProtesto;
    case 98: return toRetornoDebitoCustasAntecipadas;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Tells the wallets whose free field contains the agreement. The comparison is exact, so the
// argument must already be in the two-character form that TextoFixo gives.
bool carteiraConvenio(const QString &w)
{
    return w == QLatin1String("11") || w == QLatin1String("16") || w == QLatin1String("17") || w == QLatin1String("18");
}

// The nosso número in the places after the agreement. It may come with the
// agreement in front (the finance routine numbers the slips so): that
// prefix is no digit lost; any other longer number is refused.
QString sequenciaDoConvenio(const TBolTitulo &t, qsizetype casasConvenio, int casas)
{
    // Trimmed before the length is measured, as a stray blank would make a complete number fail
    // the test below.
    const QString nn = t.NossoNumero.trimmed();
    // Both the exact length and the prefix must match. With agreement 1234567 and 10 places,
    // "12345670000000042" has 17 digits and yields "0000000042"; 17 digits that begin otherwise go
    // on to NumeroSemCorte and are refused there.
    if (nn.size() == casasConvenio + casas && nn.startsWith(NumeroFixo(t.Cedente.ContaBancaria.Convenio, int(casasConvenio))))
        return nn.right(casas);
    return NumeroSemCorte(nn, casas);
}

} // namespace

TBolBanco001::TBolBanco001() : TBolBancoCompleto(kNome, 0) {}

QString TBolBanco001::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    const QString &convenio = t.Cedente.ContaBancaria.Convenio;
    QString base;
    // The digit is computed over the number as the layout composes it: 7 + 10 = 17 digits for a
    // seven-digit agreement, 6 + 5 = 11 for a six-digit one, and 11 digits of the plain number
    // otherwise. The agreement enters as stored, which is why its real size is passed for the
    // prefix test.
    switch (t.LayoutNN) {
    case lnC7_N10: base = convenio + sequenciaDoConvenio(t, convenio.size(), 10); break;
    case lnC6_N5: base = convenio + sequenciaDoConvenio(t, convenio.size(), 5); break;
    default: base = NumeroSemCorte(t.NossoNumero, 11); break;
    }
    // The bank's own modulo 11: a remainder of 1 gives "X", not 0.
    const int resto = int(Modulo11(base, 9, true).toInt());
    // The remainder lies between 0 and 10, so d lies between 1 and 11 and its two-digit values
    // need a character of their own. Remainder 5 gives "6", remainder 1 gives 10 and so "X",
    // remainder 0 gives 11 and so "0".
    const int d = 11 - resto;
    if (d == 10)
        return QStringLiteral("X");
    if (d == 11)
        return QStringLiteral("0");
    return QString::number(d);
}

// Composes the 25 digits in one of two shapes. The short shape is number (11), agency (4),
// assignor code (8) and wallet (2); the shape for a seven-digit agreement is six zeros, the
// agreement with its sequence (17) and the wallet (2). Both add up to 25.
QString TBolBanco001::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    const QString w = TextoFixo(t.Carteira, 2);
    const qsizetype n = c.Convenio.size();
    QString p;
    // For these wallets the length of the agreement, not LayoutNN, chooses the split. An agreement
    // of 5 digits is treated as one of 6, and one of up to 4 digits as one of 4, so the two parts
    // fill 11 places either way.
    if (carteiraConvenio(w)) {
        if (n <= 4)
            p = NumeroFixo(c.Convenio, 4) + sequenciaDoConvenio(t, 4, 7);
        else if (n <= 6)
            p = NumeroFixo(c.Convenio, 6) + sequenciaDoConvenio(t, 6, 5);
        else if (n == 7)
            p = NumeroFixo(c.Convenio, 7) + sequenciaDoConvenio(t, 7, 10);
    } else {
        // The other wallets do not put the agreement in the field; the number alone fills the 11
        // places.
        p = NumeroSemCorte(t.NossoNumero, 11);
    }
    // Tests n again and not the wallet, so the size check below catches the odd pairs. An
    // agreement of 7 with another wallet gives 6 + 11 + 2 = 19, and one of 8 digits with wallet 17
    // leaves p empty and gives 4 + 8 + 2 = 14.
    const QString campo = n == 7 ? QStringLiteral("000000") + p + w : p + NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(t.Cedente.CodigoCedente, 8) + w;
    // An agreement of 7 with another wallet, or a longer agreement, gives
    // no 25-digit field; a barcode from it would not be readable.
    if (campo.size() != 25)
        throw EBolErro(QStringLiteral("O convênio %1 (%2 dígitos) com a carteira %3 não forma o campo livre do código de barras do banco %4 - Nosso número: %5")
                           .arg(c.Convenio).arg(n).arg(t.Carteira, kCodigo, t.NossoNumero));
    return campo;
}

// Replaces the general texts prepared by PrepararImpressao with this bank's form. The strings are
// both input and output, so what is not assigned here prints as it came in.
void TBolBanco001::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    // The agency digit decides the punctuation. Agency 1234, digit 5 and code 00000012345 with
    // digit 6 print as "1234-5/00000012345-6"; without the agency digit the same account prints as
    // "1234.00000012345.6".
    if (!c.DigitoAgencia.trimmed().isEmpty())
        agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + NumeroFixo(t.Cedente.CodigoCedente, 11) + u'-'
                      + t.Cedente.DigitoCodigoCedente;
    else
        agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4) + u'.' + NumeroFixo(t.Cedente.CodigoCedente, 11) + u'.' + t.Cedente.DigitoCodigoCedente;

    switch (t.LayoutNN) {
    case lnN11: nossoNumero = NumeroSemCorte(t.NossoNumero, 11) + u'.' + t.CalcularDigitoNossoNumero(); break;
    // Nothing is assigned on purpose of the layout: nossoNumero keeps the number, hyphen and digit
    // it came in with.
    case lnN16: break;
    case lnN17: nossoNumero = NumeroSemCorte(t.NossoNumero, 17) + u'.' + t.CalcularDigitoNossoNumero(); break;
    // The 17 digits of agreement and sequence are printed without a check digit, unlike the
    // shorter forms below.
    case lnC7_N10: nossoNumero = NumeroFixo(c.Convenio, 7) + sequenciaDoConvenio(t, 7, 10); break;
    case lnC4_N7: nossoNumero = NumeroFixo(c.Convenio, 4) + sequenciaDoConvenio(t, 4, 7) + u'.' + t.CalcularDigitoNossoNumero(); break;
    case lnC6_N5: nossoNumero = NumeroFixo(c.Convenio, 6) + sequenciaDoConvenio(t, 6, 5) + u'.' + t.CalcularDigitoNossoNumero(); break;
    }
    carteira = TextoFixo(t.Carteira, 2);
    especie = SiglaEspecie(t.EspecieDocumento);
}

bool TBolBanco001::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    // The order of the two writers matters: first the one for CNAB 240, then the one for CNAB 400.
    // bind_front ties them to this object, which must live until the call returns.
    return GerarRemessaPorLayout(remessa, linhas, std::bind_front(&TBolBanco001::GerarRemessaCNAB240, this),
                                 std::bind_front(&TBolBanco001::GerarRemessaCNAB400, this));
}

// Supplies the two parts that are particular to this bank, the header line and the lines of one
// title, as lambdas to MontarRemessa400. They capture by reference and so are valid during this
// call and no longer.
bool TBolBanco001::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    const auto cabecalho = [&](const TBolTitulo &p) {
        const TBolContaBancaria &cp = p.Cedente.ContaBancaria;
        // The header has two places for the agreement and fills one. The short form writes six
        // digits after the account and seven blanks later on; the other form writes "000000" first
        // and the seven digits later. The widths are equal in both, so the columns after them do
        // not move.
        const bool curto = p.LayoutNN == lnC6_N5;
        return CabecalhoRemessa400()
            .NumeroBrancos(cp.CodigoAgencia, 4)
            .NumeroBrancos(cp.DigitoAgencia, 1)
            .Numero(cp.NumeroConta, 8)
            .Numero(cp.DigitoConta, 1)
            .Literal(curto ? NumeroFixo(cp.Convenio, 6) : QStringLiteral("000000"))
            .CedenteEBanco400(p, QStringLiteral("BANCODOBRASIL"), remessa.DataArquivo.date())
            .Numero(remessa.NumeroArquivo, 7)
            .Brancos(22)
            .Literal(curto ? QString(7, u' ') : NumeroFixo(cp.Convenio, 7))
            .Brancos(258)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    // Appends one line for the title and a second one if the payer has an e-mail. It writes
    // straight into the file's list because the sequence number is derived from the list's size.
    const auto detalhes = [&](const TBolTitulo &t, int, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        const TBolEndereco &e = t.Sacado.Endereco;
        const bool formaCurta = t.LayoutNN == lnC6_N5;
        // A title of wallet 11 may go out without a number, and zeros then fill the whole place,
        // agreement included: 12 in the short form, 17 in the other. Titles of other wallets go
        // through sequenciaDoConvenio even when the number is blank.
        const bool semNossoNumero = t.Carteira.trimmed() == QLatin1String("11") && t.NossoNumero.trimmed().isEmpty();
        // Just wallet 17 sends the title's own variation, or "019" when it is blank. For the rest
        // the field is "027", whatever VariacaoCarteira says.
        const QString variacao = t.Carteira == QLatin1String("17")
                                     ? (t.VariacaoCarteira.trimmed().isEmpty() ? QStringLiteral("019") : NumeroFixo(t.VariacaoCarteira, 3))
                                     : QStringLiteral("027");
        // An unset QDate sorts before a valid one, so a title without a protest date gives false
        // here, and so does a protest on the due date itself. When true, the days between the two
        // dates go near the end of the line: due on the 10th and protest on the 15th gives 5.
        const bool protesto = t.DataProtesto > t.DataVencimento;

        // Fields are appended from left to right without naming their columns, so a change in one
        // width shifts what follows it.
        TBolRegistro r(400);
        r.Literal(t.LayoutNN == lnC7_N10 ? QStringLiteral("7") : QStringLiteral("1"))
            .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
            .Numero(t.Cedente.NumeroCPFCGC, 14)
            .Numero(c.CodigoAgencia, 4)
            .Numero(c.DigitoAgencia, 1)
            .Numero(c.NumeroConta, 8)
            .Numero(c.DigitoConta, 1);
        // The two branches differ inside but must come out equally long: 6 + 25 + 12 + 4 + 7 + 3 +
        // 1 + 6 = 64 columns here and 7 + 25 + 17 + 4 + 7 + 3 + 1 = 64 below. The fields after the
        // branch depend on that.
        if (formaCurta) {
            // The 12 places of the number are agreement (6), sequence (5) and check digit (1).
            r.Numero(c.Convenio, 6)
                .Documento(t.NumeroDocumento, 25)
                .Literal(semNossoNumero ? QString(12, u'0') : NumeroFixo(c.Convenio, 6) + sequenciaDoConvenio(t, 6, 5) + NumeroFixo(t.CalcularDigitoNossoNumero(), 1))
                .Literal(QStringLiteral("0000"))
                .Brancos(7)
                .Literal(variacao)
                .Literal(QStringLiteral("0"))
                .Zeros(6);
        } else {
            // Agreement (7) and sequence (10) fill the 17 places, which leaves no room for a check
            // digit.
            r.Numero(c.Convenio, 7)
                .Documento(t.NumeroDocumento, 25)
                .Literal(semNossoNumero ? QString(17, u'0') : NumeroFixo(c.Convenio, 7) + sequenciaDoConvenio(t, 7, 10))
                .Literal(QStringLiteral("0000"))
                .Brancos(7)
                .Literal(variacao)
                .Literal(QStringLiteral("0"));
        }
        r.Zeros(6)
            .Brancos(5)
            .Texto(t.Carteira, 2)
            .Literal(CodigoOcorrencia400(t))
            .Documento(t.SeuNumero, 10)
            .Data6(t.DataVencimento)
            .Valor(t.ValorDocumento, 13)
            .Numero(c.Banco.Codigo(), 3)
            .Literal(QStringLiteral("0000"))
            .Brancos(1)
            .Literal(CodigoEspecie400(t.EspecieDocumento))
            .Literal(CodigoAceite(t.AceiteDocumento))
            .Data6(t.DataDocumento)
            .Literal(formaCurta ? QStringLiteral("0100") : (protesto ? QStringLiteral("0601") : QStringLiteral("0007")))
            .EncargosESacado400(t)
            .NomeEEndereco400(t, QString())
            .Brancos(40)
            .Literal(protesto ? NumeroFixo(QString::number(t.DataVencimento.daysTo(t.DataProtesto)), 2) : QStringLiteral("  "))
            .Brancos(1)
            .Numero(arquivo.size() + 1, 6);
        arquivo << r.Linha();

        // The extra line adds up to the same length as the others: 3 + 136 + 255 + 6 = 400. A
        // blank address produces no line, and the next title takes that number.
        if (!e.EMail.trimmed().isEmpty())
            arquivo << TBolRegistro(400)
                           .Literal(QStringLiteral("501"))
                           .Texto(e.EMail, 136)
                           .Brancos(255)
                           .Numero(arquivo.size() + 1, 6)
                           .Linha();
    };
    return MontarRemessa400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes});
}

bool TBolBanco001::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    return LerRetornoPorTamanho(remessa, linhas, std::bind_front(&TBolBanco001::LerRetornoCNAB240, this),
                                std::bind_front(&TBolBanco001::LerRetornoCNAB400, this));
}

// Reads the header first, then lets LerDetalhesRetorno400 call the lambda for the detail lines.
// The lambda fills the title it is handed and adds a copy of it to remessa.Titulos.
bool TBolBanco001::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .CitarLayout = true});
    // These are the seven digits that hold the file number; at most 9999999, they fit a qint32.
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(101, 107, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        // The first character gives the kind of line. It decides below from which columns the
        // nosso número and the credit date are read.
        const QString tipo = l.Texto().left(1);
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        t.SeuNumero = Campo(l, 117, 126);
        t.NumeroDocumento = t.SeuNumero;
        // Columns 115 and 116 are the year of the occurrence date. When they are zero the date is
        // not parsed, and the title is added with its document number but without amounts, account
        // or occurrence.
        if (l.Inteiro(115, 116, u"DataOcorrencia") != 0) {
            t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
            LerValoresRetorno400(l, t, vrDocumento | vrIOF | vrAbatimento | vrDesconto | vrMoraJuros | vrOutrosCreditos | vrRecebido);
            // Read by itself and left out of the flags above, because the charge is taken here
            // from columns 182 to 188 and not by the shared reader.
            t.ValorDespesaCobranca = l.Valor(182, 188, u"ValorDespesaCobranca");
            // Type 7: the agreement and the ten-digit sequence (64-80), the
            // number as the slip prints it, the remittance sends it and the
            // slips are stored; without the agreement no slip is found.
            t.NossoNumero = tipo == u'7' ? Campo(l, 64, 80) : Campo(l, 69, 73);
            c.Convenio = Campo(l, 64, 70);
            c.CodigoAgencia = Campo(l, 18, 21);
            c.DigitoAgencia = Campo(l, 22, 22);
            c.NumeroConta = Campo(l, 23, 30);
            c.DigitoConta = Campo(l, 31, 31);
            t.OcorrenciaOriginal = Campo(l, 109, 110);
            t.DescricaoOcorrenciaOriginal = l.Ler(109, 110, u"OcorrenciaOriginal", VerificaOcorrenciaOriginal);
            // Raw code, description and type come from the same two columns, so the three cannot
            // disagree about which code was read.
            t.TipoOcorrencia = ocorrenciaRetorno400(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
            t.MotivoRejeicaoComando = Campo(l, 81, 82);
            t.DescricaoMotivoRejeicaoComando = l.Ler(81, 82, u"MotivoRejeicaoComando", VerificaMotivoRejeicaoComando);
            t.Carteira = Campo(l, 107, 108);
            if (tipo == u'7') {
                // Its own field, after the kind: the day the money reaches
                // the account, zeros (or blanks) while there is none.
                t.DataCredito = l.Ler(176, 181, u"DataCredito", [](const QString &d) { return LerData6OuVazia(d, true); });
            } else {
                // In this kind of line the date is written year first. "250310" gives year 25,
                // month 3 and day 10, that is 10 March 2025; a zero month or day, as in "000000",
                // means no credit and leaves the date unset.
                t.DataCredito = l.Ler(147, 152, u"DataCredito", [](const QString &cr) {
                    const int ano = int(LerInteiro(cr.mid(0, 2)));
                    const int mes = int(LerInteiro(cr.mid(2, 2)));
                    const int dia = int(LerInteiro(cr.mid(4, 2)));
                    return mes != 0 && dia != 0 ? MontarData(2000 + ano, mes, dia, cr) : QDate();
                });
            }
            t.Sacado.Nome = Campo(l, 347, 376);
        }
        // Stands outside the test of the date, so a line without an occurrence date still yields a
        // title and the list matches the lines read.
        remessa.Titulos.IncluirCopia(t);
    }, u"17");
    return true;
}

QString TBolBanco001::VerificaOcorrenciaOriginal(const QString &codigo)
{
    return TextoDoCodigoLido(kOcorrencias, codigo);
}

QString TBolBanco001::VerificaMotivoRejeicaoComando(const QString &codigo)
{
    return TextoDoCodigoLido(kMotivos, codigo);
}

// These are commands sent to the bank and use another numbering than the codes it returns: "11"
// here asks to waive interest, while 11 in kOcorrencias reports titles still open. The two lists
// must not be merged.
QString TBolBanco001::CodigoOcorrencia400(const TBolTitulo &t)
{
    // The bank has no command for the others: refused like in the CNAB 240
    // file rather than sent with a code the bank would read otherwise.
    return CodigoOcorrenciaDoBanco(t, {{toRemessaDebitarEmConta, "03"}, {toRemessaAlterarNumeroControle, "07"},
                                       {toRemessaCancelarInstrucaoProtesto, "10"}, {toRemessaDispensarJuros, "11"},
                                       {toRemessaAlterarNomeEnderecoSacado, "12"}});
}

// Gives the two-character code for the kind of document. The result is written with Literal, so a
// new code must also have two characters to keep the line at 400 columns.
QString TBolBanco001::CodigoEspecie400(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("01");
    case edNotaPromissoria: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    case edLetraCambio: return QStringLiteral("08");
    case edWarrant: return QStringLiteral("09");
    case edCheque: return QStringLiteral("10");
    case edDuplicataServico: return QStringLiteral("12");
    case edNotaDebito: return QStringLiteral("13");
    case edApoliceSeguro: return QStringLiteral("15");
    case edDividaAtivaUniao: return QStringLiteral("25");
    case edDividaAtivaEstado: return QStringLiteral("26");
    case edDividaAtivaMunicipio: return QStringLiteral("27");
    // Kinds without a code of their own are sent as "99" and do not stop the remittance, unlike a
    // command the bank does not have.
    default: return QStringLiteral("99");
    }
}

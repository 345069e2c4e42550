/*
 * Prepares boletos for bank 237 and translates its CNAB 400 files in both directions. The printed
 * slip and the remittance detail take their check digit from the same method, so they agree.
 * GerarRemessa and LerRetorno settle the layout first and throw EBolErro for one they don't
 * handle; then the CNAB 400 methods run, passing lambdas to the shared routines that walk the
 * titles or lines. Tables and helpers in the unnamed namespace turn bank codes into texts and enum
 * values, and enum values into bank codes. The bank object keeps no state between calls: results
 * go into the arguments.
 */
#include "bank_slips/bancos/BolCob237.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

// A file-scope object, so the class is registered under this name during static initialisation; no
// call in this file triggers it.
static const TBolRegistroBanco<TBolBanco237> registro(QStringLiteral("TBolBanco237"));

namespace {

const QString kCodigo = QStringLiteral("237");
const QString kNome = QStringLiteral("BRADESCO");

// Each text repeats its code, so a description shown alone still identifies the occurrence. This
// table supplies wording only; ocorrenciaRetorno decides what a code means, and the two cover
// different codes. For instance 35, 68 and 69 have a text here but map to
// toRetornoOutrasOcorrencias, while 16, 22 and 99 are mapped there and have no text here.
const TBolTextoCodigo kOcorrencias[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação normal"},
    {9, u"09-Baixado Automaticamente via Arquivo"},
    {10, u"10-Baixado conforme instruções da Agência"},
    {11, u"11-Em Ser - Arquivo de Títulos pendentes"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Liquidação em Cartório"},
    {17, u"17-Liquidação após baixa ou Título não registrado"},
    {18, u"18-Acerto de Depositária"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, u"21-Acerto do Controle do Participante"},
    {23, u"23-Entrada do Título em Cartório"},
    {24, u"24-Entrada rejeitada por CEP Irregular"},
    {27, u"27-Baixa Rejeitada"},
    {28, u"28-Débito de tarifas/custas"},
    {30, u"30-Alteração de Outros Dados Rejeitados"},
    {32, u"32-Instrução Rejeitada"},
    {33, u"33-Confirmação Pedido Alteração Outros Dados"},
    {34, u"34-Retirado de Cartório e Manutenção Carteira"},
    {35, u"35-Desagendamento do débito automático"},
    {68, u"68-Acerto dos dados do rateio de Crédito"},
    {69, u"69-Cancelamento dos dados do rateio"},
};

// Texts for places 319-320 of a return detail. A code may be absent: the reader then builds a text
// from the code itself, so 55 becomes "55-Outros motivos".
const TBolTextoCodigo kMotivos[] = {
    {0, u"00-Ocorrencia aceita"},
    {4, u"04-Tarifa de protesto"},
    {8, u"08-Tarifa de protesto"},
    {14, u"14-Título protestado"},
    {15, u"15-Título pago com cheque"},
    {16, u"16-Título baixado pelo Banco por decurso Prazo"},
    {17, u"17-Data de vencimento anterior a data de emissão"},
    {20, u"20-Título baixado e transferido para desconto"},
    {21, u"21-Espécie do Título inválido"},
    {24, u"24-Data da emissão inválida"},
    {38, u"38-Prazo para protesto inválido"},
    {39, u"39-Pedido para protesto não permitido para título"},
    {43, u"43-Prazo para baixa e devolução inválido"},
    {45, u"45-Nome do Sacado inválido"},
    {46, u"46-Tipo/num. de inscrição do Sacado inválidos"},
    {47, u"47-Endereço do Sacado não informado"},
    {48, u"48-CEP irregular"},
    {50, u"50-CEP referente a Banco correspondente"},
    {53, u"53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {54, u"54-Sacador/avalista não informado"},
    {63, u"63-Titulo já cadastrado"},
    {67, u"67-Débito automático agendado"},
    {68, u"68-Débito não agendado - erro nos dados de remessa"},
    {69, u"69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, u"70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, u"71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {72, u"72-Débito não agendado - Código de moeda diferente de R$"},
    {73, u"73-Débito não agendado - Data de vencimento inválida"},
    {75, u"75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {86, u"86-Seu número do documento inválido"},
};

// Three commands have their codes given here as pairs; for the rest the answer comes from
// CodigoOcorrenciaDoBanco.
QString codigoOcorrencia(const TBolTitulo &t)
{
    // A command without a code of its own would reach the bank as a new
    // registration of a title it already holds.
    return CodigoOcorrenciaDoBanco(t, {{toRemessaAlterarNumeroControle, "08"}, {toRemessaCancelarInstrucaoProtesto, "19"},
                                       {toRemessaOutrasOcorrencias, "31"}});
}

// Kinds without a case go out as "99" instead of stopping the file, so a new kind needs its own
// case to be told apart.
QString codigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("01");
    case edNotaPromissoria: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    case edLetraCambio: return QStringLiteral("10");
    case edNotaDebito: return QStringLiteral("11");
    case edDuplicataServico: return QStringLiteral("12");
    default: return QStringLiteral("99");
    }
}

// Several bank codes can share one type, so the code can't be recovered from the type;
// OcorrenciaOriginal keeps it. Codes 6 and 16 both become toRetornoLiquidado, and an unlisted code
// does not fail. Through liquidacao the result also decides whether a title is kept, so moving a
// code to another type can add titles to the return or drop them from it.
TTipoOcorrencia ocorrenciaRetorno(int c)
{
    switch (c) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: case 24: case 99: return toRetornoRegistroRecusado;
    case 6: case 16: return toRetornoLiquidado;
    case 9: case 10: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 15: return toRetornoLiquidadoEmCartorio;
    case 17: return toRetornoLiquidadoSemRegistro;
    case 18: return toRetornoAcertoDepositaria;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 21: return toRetornoDadosAlterados;
    case 22: case 33: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 23: return toRetornoEncaminhadoACartorio;
    case 27: case 30: case 32: return toRetornoComandoRecusado;
    case 28: return toRetornoDebitoTarifas;
    case 34: return toRetornoRetiradoDeCartorio;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Decides which return details reach the caller. With the mapping above, codes 6, 15, 16 and 17
// pass; the other three types are accepted although ocorrenciaRetorno produces none of them.
bool liquidacao(TTipoOcorrencia o)
{
    switch (o) {
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoParcialmente:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
    case toRetornoLiquidadoPorConta:
        return true;
    default:
        return false;
    }
}

// Fills four places. A protest date after the due date gives "06" and the days between: due on 10
// March, protest on 15 March, gives "0605". A protest date on or before the due date counts as
// none. Protest is tested first, so it wins over the "9999" of toRemessaOutrasOcorrencias.
QString instrucao400(const TBolTitulo &t)
{
    if (t.DataProtesto.isValid() && t.DataVencimento.isValid() && t.DataProtesto > t.DataVencimento)
        return QStringLiteral("06") + NumeroFixo(QString::number(t.DataVencimento.daysTo(t.DataProtesto)), 2);
    return t.TipoOcorrencia == toRemessaOutrasOcorrencias ? QStringLiteral("9999") : QStringLiteral("0000");
}

// The due date of a return detail: the year is always of this century.
QDate vencimentoRetorno(const QString &texto)
{
    // Six zeros mean no due date; without this test they would reach MontarData as day 0 of month
    // 0.
    if (texto == QLatin1String("000000"))
        return QDate();
    // The text is ddMMyy: "150326" gives day 15, month 3 and year 2000 + 26 = 2026.
    const int dia = int(LerInteiro(texto.mid(0, 2)));
    const int mes = int(LerInteiro(texto.mid(2, 2)));
    const int aa = int(LerInteiro(texto.mid(4, 2)));
    return MontarData(2000 + aa, mes, dia, texto);
}

} // namespace

TBolBanco237::TBolBanco237() : TBolBancoCompleto(kNome, 6) {}

// The portfolio in 2 places and the bank number in 11 go into Modulo11, whose result is used here
// as a remainder. The digit is 11 minus it, so a remainder of 4 gives "7".
QString TBolBanco237::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    const int resto = Modulo11(NumeroFixo(t.Carteira, 2) + NumeroFixo(t.NossoNumero, 11), 7, true).toInt();
    // 11 - 0 would be 11, two characters where the detail record has one place.
    if (resto == 0)
        return QStringLiteral("0");
    // 11 - 1 would be 10, again too wide, so a letter takes the place. Code that handles this
    // digit has to treat it as text, not as a number.
    if (resto == 1)
        return QStringLiteral("P");
    return QString::number(11 - resto);
}

// The widths 4 + 2 + 11 + 7 + 1 make 25 places, the fixed length of the free field in a boleto
// barcode. The account's check digit is not part of it.
QString TBolBanco237::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    return NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(t.Carteira, 2) + NumeroSemCorte(t.NossoNumero, 11) + NumeroFixo(c.NumeroConta, 7) + QStringLiteral("0");
}

void TBolBanco237::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    // The slip reads the title's place of payment after this call, and the
    // title is to keep the bank's text. The protocol hands the title as
    // const, but its only caller is a title preparing its own slip.
    if (t.LocalPagamento == QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
        const_cast<TBolTitulo &>(t).LocalPagamento = QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO.");
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4);
    // The agency digit is optional: with it the text reads like "1234-5/0012345-6", without it
    // "1234/0012345-6". The test avoids a hyphen with nothing after it.
    if (!c.DigitoAgencia.isEmpty())
        agenciaCodigo += u'-' + c.DigitoAgencia;
    agenciaCodigo += u'/' + NumeroFixo(c.NumeroConta, 7) + u'-' + c.DigitoConta;
    // The portfolio takes two places here, as in the check digit's input, but three in the
    // separate field that follows.
    nossoNumero = NumeroFixo(t.Carteira, 2) + u'/' + NumeroSemCorte(t.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = NumeroFixo(t.Carteira, 3);
    especie = SiglaEspecie(t.EspecieDocumento);
}

bool TBolBanco237::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    // A refused layout is reported by exception, not by returning false. CNAB 240 has its own
    // message because it is a known layout that this bank's class does not write.
    switch (remessa.LayoutArquivo) {
    case laCNAB400: return GerarRemessaCNAB400(remessa, linhas);
    case laCNAB240:
        throw EBolErro(QStringLiteral("A geração de arquivo de remessa para o %1 não está está disponível para o layout laCNAB240").arg(kNome));
    default:
        throw EBolErro(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
    }
}

bool TBolBanco237::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    // From the eight blanks on, the widths are 8 + 2 + 7 + 277 + 6 = 300, so the pieces before
    // them have to fill exactly 100 of the 400 places. The assignor's data come from the single
    // title `p`.
    const auto cabecalho = [&](const TBolTitulo &p) {
        return CabecalhoRemessa400()
            .Numero(p.Cedente.CodigoCedente, 20)
            .CedenteEBanco400(p, GetNomeBanco(), remessa.DataArquivo.date())
            .Brancos(8)
            .Literal(QStringLiteral("MX"))
            .Numero(remessa.NumeroArquivo, 7)
            .Brancos(277)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        const TBolEndereco &e = t.Sacado.Endereco;
        // Places 335-394 carry either the guarantor or the instructions, not both: once a
        // guarantor is named, the instructions are left out. The guarantor form is 15 + 2 + 43 =
        // 60 places, as wide as the instruction text, so the record number after it stays in
        // place.
        const QString avalistaOuInstrucoes =
            t.Sacado.SacadorAvalista.trimmed().isEmpty()
                ? TextoFixo(InstrucoesEmTexto(t), 60)
                : NumeroFixo(t.Sacado.SacadorAvalistaCNPJ, 15) + QStringLiteral("  ") + TextoFixo(t.Sacado.SacadorAvalista, 43);
        // A field's position is the sum of the widths before it, so changing one width moves all
        // that follow. The portfolio lands on 22-24, the account on 30-36, the bank number on
        // 71-81 with its digit on 82, and the occurrence on 109-110. The record number is the
        // list's size plus one: with just the header in the list, the first title gets 000002.
        arquivo << TBolRegistro(400)
                       .Literal(QStringLiteral("1"))
                       .Zeros(19)
                       .Literal(QStringLiteral("0"))
                       .Numero(t.Carteira, 3)
                       .Numero(c.CodigoAgencia, 5)
                       .Numero(c.NumeroConta, 7)
                       .Texto(c.DigitoConta, 1)
                       .Documento(t.SeuNumero, 25)
                       .Zeros(3)
                       .Zeros(5)
                       .Numero(t.NossoNumero, 11)
                       .Literal(CalcularDigitoNossoNumero(t))
                       .Zeros(10)
                       .Literal(QStringLiteral("2N"))
                       .Brancos(11)
                       .Literal(QStringLiteral("0"))
                       .Brancos(2)
                       .Literal(codigoOcorrencia(t))
                       .Documento(t.NumeroDocumento, 10)
                       .Data6(t.DataVencimento)
                       .Valor(t.ValorDocumento, 13)
                       .Zeros(8)
                       .Literal(codigoEspecie(t.EspecieDocumento))
                       .Literal(QStringLiteral("N"))
                       .Data6(t.DataDocumento)
                       .Literal(instrucao400(t))
                       .Valor(t.ValorMoraJuros, 13)
                       .Zeros(6)
                       .Zeros(39)
                       .Literal(CodigoInscricao400(t.Sacado.TipoInscricao))
                       .Numero(t.Sacado.NumeroCPFCGC, 14)
                       .Texto(t.Sacado.Nome, 40)
                       .Texto(QStringList{e.Rua, e.Numero, e.Complemento, e.Bairro, e.Cidade, e.Estado}.join(u' '), 40)
                       .Brancos(12)
                       .TextoZeros(e.CEP, 8)
                       .Literal(avalistaOuInstrucoes)
                       .Numero(arquivo.size() + 1, 6)
                       .Linha();
    };
    return MontarRemessa400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes});
}

bool TBolBanco237::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    // Emptied before the checks, so a file refused by an exception leaves no titles from an
    // earlier read.
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // The first line alone decides the layout here; the lengths of later lines are not looked at
    // in this method.
    const qsizetype n = linhas.first().size();
    if (n == 240)
        throw EBolErro(QStringLiteral("A leitura de arquivo de retorno para o %1 não está está disponível para o layout laCNAB240").arg(kNome));
    // Lengths other than 240 and 400 mark the layout as laOutro before throwing, while the 240
    // case above throws with LayoutArquivo untouched.
    if (n != 400) {
        remessa.LayoutArquivo = laOutro;
        throw EBolErro(QStringLiteral("Tamanho de registro inválido: %1").arg(n));
    }
    remessa.LayoutArquivo = laCNAB400;
    return LerRetornoCNAB400(remessa, linhas);
}

bool TBolBanco237::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab =
        LerCabecalhoRetorno400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .Tamanho = TBolRegrasRetorno400::SemTamanho});
    // Five places hold at most 99999, which fits qint32. The remittance header writes its own
    // number elsewhere, in 111-117.
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(109, 113, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        // The fields from here to the bank number sit where GerarRemessaCNAB400 writes them. The
        // document number does not: it is at 117-126 here and at 111-120 in the remittance.
        t.Carteira = Campo(l, 22, 24);
        c.CodigoAgencia = Campo(l, 25, 29);
        // The account's seven places, as the remittance writes them (30-36);
        // from 31 an account of seven digits lost its first one.
        c.NumeroConta = Campo(l, 30, 36);
        c.DigitoConta = Campo(l, 37, 37);
        t.SeuNumero = Campo(l, 38, 62);
        t.NossoNumero = Campo(l, 71, 81);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        // Two blanks only skip the description; the type is still mapped from the same two places.
        if (t.OcorrenciaOriginal != QLatin1String("  "))
            t.DescricaoOcorrenciaOriginal = TextoDoCodigo(kOcorrencias, int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        t.TipoOcorrencia = ocorrenciaRetorno(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        t.NumeroDocumento = Campo(l, 117, 126);
        t.DataVencimento = l.Ler(147, 152, u"DataVencimento", vencimentoRetorno);
        LerValoresRetorno400(l, t, vrDocumento | vrDespesaCobranca);
        t.ValorOutrasDespesas = l.Valor(189, 201, u"ValorOutrasDespesas");
        LerValoresRetorno400(l, t, vrIOF | vrAbatimento | vrDesconto | vrRecebido | vrMoraJuros | vrOutrosCreditos);
        // Records without a credit (an entry confirmed) leave the date in
        // zeros or in blanks: no date.
        t.DataCredito = l.Ler(296, 301, u"DataCredito", [](const QString &d) { return LerData6OuVazia(d, true); });
        const QString motivo = Campo(l, 319, 320);
        // With "00" both motive fields are left as they were.
        if (motivo != QLatin1String("00")) {
            t.MotivoRejeicaoComando = motivo;
            const QString texto = TextoDoCodigo(kMotivos, int(l.Inteiro(319, 320, u"MotivoRejeicaoComando")));
            t.DescricaoMotivoRejeicaoComando = texto.isEmpty() ? motivo + QStringLiteral("-Outros motivos") : texto;
        }
        // The filter comes last, so each detail is fully read even when it is then dropped: an
        // entry confirmed (02) is parsed and left out, a payment (06) is added. Callers therefore
        // see settled titles only.
        if (liquidacao(t.TipoOcorrencia))
            remessa.Titulos.IncluirCopia(t);
    });
    return true;
}

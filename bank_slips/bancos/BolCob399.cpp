/*
 * Computes check digits, barcode fields and slip texts for bank 399, and writes and reads its CNAB
 * 400 files. The slip side forks on TituloCSB: one branch uses a five-digit code and a five-digit
 * number, the other seven and thirteen digits with the due date worked in. Digit, free field and
 * slip text have to take the same branch, or the printed number and the barcode would describe
 * different titles. Occurrences and document kinds of a return are classified by TBolBanco341, so
 * changes there reach this bank as well.
 */
#include "bank_slips/bancos/BolCob399.h"

#include "bank_slips/bancos/BolCob341.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

// Takes effect through its constructor at static initialization; no code below refers to it.
static const TBolRegistroBanco<TBolBanco399> registro(QStringLiteral("TBolBanco399"));

namespace {

const QString kCodigo = QStringLiteral("399");
const QString kNome = QStringLiteral("HSBC");

// Strips punctuation from a registration number before it goes into a numeric field: "12.345-6"
// becomes "123456". Only the characters 0 to 9 pass, so digits of other scripts are dropped too,
// and a text without digits gives an empty string.
QString digitos(const QString &v)
{
    QString r;
    for (QChar c : v)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// Wording only. The type of an occurrence comes from TBolBanco341::OcorrenciaRetorno, which knows
// nothing of this table, so an entry added here doesn't change how a title is classified.
const TBolTextoCodigo kOcorrencias[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA OU INSTRUÇÃO REJEITADA"},
    {6, u"06-LIQUIDAÇÃO NORMAL EM DINHEIRO"},
    {7, u"07-LIQUIDAÇÃO POR CONTA EM DINHEIRO"},
    {9, u"09-BAIXA AUTOMÁTICA"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, u"11-TÍTULOS EM SER (CONCILIAÇÃO MENSAL)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO PRORROGADO"},
    {15, u"15-LIQUIDAÇÃO EM CARTÓRIO EM DINHEIRO"},
    {16, u"16-LIQUIDAÇÃO - BAIXADO/DEVOLVIDO EM DATA ANTERIOR DINHEIRO"},
    {17, u"17-ENTREGUE EM CARTÓRIO EM .../... PROTOCOLO ..........."},
    {18, u"18-INSTRUÇÃO AUTOMÁTICA DE PROTESTO"},
    {21, u"21-INSTRUÇÃO DE ALTERAÇÃO DE MORA"},
    {22, u"22-INSTRUÇÃO DE PROTESTO PROCESSADA/RE-EMITIDA"},
    {23, u"23-CANCELAMENTO DE PROTESTO PROCESSADO"},
    {27, u"27-NÚMERO DO CEDENTE OU CONTROLE DO PARTICIPANTE ALTERADO."},
    {31, u"31-LIQUIDAÇÃO NORMAL EM CHEQUE/COMPENSAÇÃO/BANCO CORRESPONDENTE"},
    {32, u"32-LIQUIDAÇÃO EM CARTÓRIO EM CHEQUE"},
    {33, u"33-LIQUIDAÇÃO POR CONTA EM CHEQUE"},
    {36, u"36-LIQUIDAÇÃO - BAIXADO/DEVOLVIDO EM DATA ANTERIOR EM CHEQUE"},
    {37, u"37-BAIXA DE TÍTULO PROTESTADO"},
    {38, u"38-LIQUIDAÇÃO DE TÍTULO NÃO REGISTRADO - EM DINHEIRO (COBRANÇA EXPRESSA OU COBRANÇA DIRETIVA)"},
    {39, u"39-LIQUIDAÇÃO DE TÍTULO NÃO REGISTRADO - EM CHEQUE (COBRANÇA EXPRESSA OU COBRANÇA DIRETIVA)"},
    {49, u"49-VENCIMENTO ALTERADO PARA .../.../..."},
    {51, u"51-TÍTULO DDA ACEITO PELO SACADO."},
    {52, u"52-TÍTULO DDA NÃO RECONHECIDO PELO SACADO."},
    {69, u"69-DESPESAS/CUSTAS DE CARTÓRIO"},
    {70, u"70-RESSARCIMENTO SOBRE TÍTULOS"},
    {71, u"71-OCORRÊNCIA/INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO EM GARANTIA DE OPERAÇÃO"},
    {72, u"72-CONCESSÃO DE DESCONTO ACEITO"},
    {73, u"73-CANCELAMENTO CONDIÇÃO DE DESCONTO FIXO ACEITO"},
    {74, u"74-CANCELAMENTO DE DESCONTO DIÁRIO ACEITO"},
};

// Codes run from 1 to 45 and from 50 to 89. Some texts occur twice (16 and 56 read the same, as do
// 35 and 68), so a text can't be turned back into its code; use MotivoRejeicaoComando to tell them
// apart.
const TBolTextoCodigo kMotivos[] = {
    {1, u"VALOR DO DESCONTO NÃO INFORMADO/INVÁLIDO."},
    {2, u"INEXISTÊNCIA DE AGÊNCIA DO HSBC NA PRAÇA DO SACADO."},
    {3, u"CEP DO SACADO INCORRETO OU INVÁLIDO."},
    {4, u"CADASTRO DO CEDENTE NÃO ACEITA BANCO CORRESPONDENTE."},
    {5, u"TIPO DE MOEDA INVÁLIDO."},
    {6, u"PRAZO DE PROTESTO INDEFINIDO (NÃO INFORMADO)/INVÁLIDO OU PRAZO DE PROTESTO INFERIOR AO TEMPO DECORRIDO DA DATA DE VENCIMENTO EM RELAÇÃO AO ENVIO DA INSTRUÇÃO DE ALTERAÇÃO DE PRAZO."},
    {7, u"DATA DO VENCIMENTO INVÁLIDA."},
    {8, u"NOSSO NÚMERO(NÚMERO BANCÁRIO) UTILIZADO NÃO POSSUI VINCULAÇÃO COM A CONTA COBRANÇA."},
    {9, u"TAXA MENSAL DE MORA ACIMA DO PERMITIDO (170%)."},
    {10, u"TAXA DE MULTA ACIMA DO PERMITIDO (10% AO MÊS)."},
    {11, u"DATA LIMITE DE DESCONTO INVÁLIDA."},
    {12, u"CEP INVÁLIDO/INEXISTÊNCIA DE AG HSBC."},
    {13, u"VALOR/TAXA DE MULTA INVÁLIDA."},
    {14, u"VALOR DIÁRIO DA MULTA NÃO INFORMADO."},
    {15, u"QUANTIDADE DE DIAS APÓS VENCIMENTO PARA INCIDÊNCIA DA MULTA NÃO INFORMADA."},
    {16, u"OUTRAS IRREGULARIDADES."},
    {17, u"DATA DE INÍCIO DA MULTA INVÁLIDA."},
    {18, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) JÁ EXISTENTE PARA OUTRO TÍTULO."},
    {19, u"VALOR DO TÍTULO INVÁLIDO."},
    {20, u"AUSÊNCIA CEP/ENDEREÇO/CNPJ OU SACADOR AVALISTA."},
    {21, u"TÍTULO SEM BORDERÔ."},
    {22, u"NÚMERO DA CONTA DO CEDENTE NÃO CADASTRADO."},
    {23, u"INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO EM GARANTIA DE OPERAÇÃO."},
    {24, u"CONDIÇÃO DE DESCONTO NÃO PERMITIDA PARA TITULO EM GARANTIA DE OPERAÇÃO."},
    {25, u"UTILIZADA MAIS DE UMA INSTRUÇÃO DE MULTA."},
    {26, u"AUSÊNCIA DO ENDEREÇO DO SACADO."},
    {27, u"CEP INVÁLIDO.DO SACADO."},
    {28, u"AUSÊNCIA DO CPF/CNPJ DO SACADO EM TÍTULO COM INSTRUÇÃO DE PROTESTO."},
    {29, u"AGÊNCIA CEDENTE INFORMADA INVÁLIDA."},
    {30, u"NÚMERO DA CONTA DO CEDENTE INVÁLIDO."},
    {31, u"CONTRATO GARANTIA NÃO CADASTRADO/INVÁLIDO."},
    {32, u"TIPO DE CARTEIRA INVÁLIDO."},
    {33, u"CONTA CORRENTE DO CEDENTE NÃO COMPATÍVEL COM O ÓRGÃO DO CONTRATANTE."},
    {34, u"FAIXA DE APLICAÇÃO NÃO CADASTRADA/INVÁLIDA."},
    {35, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) INVÁLIDO."},
    {36, u"DATA DE EMISSÃO DO TÍTULO INVÁLIDA."},
    {37, u"VALOR DO TÍTULO ACIMA DE R$ 5.000.000,00 (CINCO MILHÕES DE REAIS)."},
    {38, u"DATA DE DESCONTO MENOR QUE DATA DA EMISSÃO."},
    {39, u"ESPÉCIE INVÁLIDA."},
    {40, u"AUSÊNCIA NO NOME DO SACADOR AVALISTA."},
    {41, u"DATA DE INÍCIO DE MULTA MENOR QUE DATA DE EMISSÃO."},
    {42, u"QUANTIDADE DE MOEDA VARIÁVEL INVÁLIDA."},
    {43, u"CONTROLE DO PARTICIPANTE INVÁLIDO."},
    {44, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) DUPLICADO NO MESMO MOVIMENTO."},
    {45, u"TÍTULO NÃO ACEITO PARA COMPOR A CARTEIRA DE GARANTIAS"},
    {50, u"TÍTULO LIQUIDADO EM..../..../... .(VIDE DATA NAS POSIÇÕES 111 A 116)."},
    {51, u"DATA DE EMISSÃO DA OCORRÊNCIA INVÁLIDA"},
    {52, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) DUPLICADO."},
    {53, u"CÓDIGO DE OCORRÊNCIA COMANDADA INVÁLIDO."},
    {54, u"VALOR DO DESCONTO CONCEDIDO INVÁLIDO. (VIDE VALOR NAS POSIÇÕES 228 A 240)."},
    {55, u"DATA DE PRORROGAÇÃO DE VENCIMENTO NÃO INFORMADA."},
    {56, u"OUTRAS IRREGULARIDADES."},
    {57, u"OCORRÊNCIA NÃO PERMITIDA PARA TÍTULO EM GARANTIA DE OPERAÇÕES."},
    {58, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) COMANDADO NA INSTRUÇÃO/OCORRÊNCIA NÃO POSSUI VINCULAÇÃO COM A CONTA COBRANÇA."},
    {59, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) COMANDADO NA BAIXA NÃO POSSUI VINCULAÇÃO COM A CONTA COBRANÇA."},
    {60, u"VALOR DO DESCONTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO."},
    {61, u"TITULO COM VALOR EM MOEDA VARIÁVEL NÃO PERMITE CONDIÇÃO DE DESCONTO."},
    {62, u"DATA DO DESCONTO INFORMADA NÃO COINCIDE COM O REGISTRO DO TÍTULO."},
    {63, u"TITULO NÃO POSSUI CONDIÇÃO DE DESCONTO DIÁRIO."},
    {64, u"TÍTULO BAIXADO EM...../...../.....(VIDE DATA NAS POSIÇÕES 111 A 116)"},
    {65, u"TÍTULO DEVOLVIDO EM...../...../.....(VIDE DATA NAS POSIÇÕES 111 A 116)"},
    {66, u"VALOR DO TÍTULO NÃO CONFERE COM O REGISTRADO."},
    {67, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) NÃO INFORMADO."},
    {68, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) INVÁLIDO."},
    {69, u"CONCESSÃO DE ABATIMENTO NÃO É PERMITIDA PARA MOEDA DIFERENTE DE REAL."},
    {70, u"VALOR DO ABATIMENTO CONCEDIDO INVÁLIDO. (VALOR DO ABATIMENTO ZERADO, MAIOR OU IGUAL AO VALOR DO TÍTULO)."},
    {71, u"CANCELAMENTO COMANDADO SOBRE TÍTULO SEM ABATIMENTO."},
    {72, u"CONCESSÃO DE DESCONTO NÃO É PERMITIDA PARA MOEDA DIFERENTE DE REAL."},
    {73, u"VALOR DO DESCONTO NÃO INFORMADO."},
    {74, u"CANCELAMENTO COMANDADO SOBRE TÍTULO SEM DESCONTO."},
    {75, u"DATA DE VENCIMENTO ALTERADO INVÁLIDA. (VIDE DATA NAS POSIÇÕES 111 A 116)."},
    {76, u"DATA DE PRORROGAÇÃO DE VENCIMENTO INVÁLIDA."},
    {77, u"DATA DA INSTRUÇÃO INVÁLIDA."},
    {78, u"PROTESTO COMANDADO EM DUPLICIDADE NO MESMO DIA."},
    {79, u"TÍTULO NÃO POSSUI INSTRUÇÃO DE PROTESTO OU ESTÁ COM ENTRADA JÁ CONFIRMADA EM CARTÓRIO."},
    {80, u"TÍTULO NÃO POSSUI CONDIÇÃO DE DESCONTO."},
    {81, u"TÍTULO NÃO POSSUI INSTRUÇÃO DE ABATIMENTO."},
    {82, u"VALOR DE JUROS INVÁLIDO."},
    {83, u"NOSSO NÚMERO (NÚMERO BANCÁRIO) INEXISTENTE."},
    {84, u"BAIXA/LIQUIDAÇÃO POR ÓRGÃO NÃO AUTORIZADO."},
    {85, u"INSTRUÇÃO DE PROTESTO RECUSADA/INVÁLIDA."},
    {86, u"INSTRUÇÃO NÃO PERMITIDA PARA BANCO CORRESPONDENTE."},
    {87, u"VALOR DA INSTRUÇÃO INVÁLIDO."},
    {88, u"INSTRUÇÃO INVÁLIDA PARA TIPO DE CARTEIRA."},
    {89, u"VALOR DO DESCONTO INFORMADO NÃO COINCIDE COM O REGISTRO DO TÍTULO."},
};

// Three commands have codes of their own at this bank; the code for any other command comes from
// the shared helper.
QString codigoOcorrencia(const TBolTitulo &t)
{
    return CodigoOcorrenciaDoBanco(t, {{toRemessaAlterarNumeroControle, "08"}, {toRemessaCancelarInstrucaoProtesto, "10"},
                                       {toRemessaDispensarJuros, "11"}});
}

// Not interchangeable with bank 341's map: edDuplicataServico is 10 here and 08 there. edOutros
// has its own code, 98, while a kind that isn't listed, such as edContrato, goes out as 99.
QString codigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("01");
    case edNotaPromissoria: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    case edDuplicataServico: return QStringLiteral("10");
    case edOutros: return QStringLiteral("98");
    default: return QStringLiteral("99");
    }
}

// Protest needs a valid date strictly after the due date. Due on the 10th with protest on the 10th
// gives false, on the 11th true.
bool comProtesto(const TBolTitulo &t)
{
    return t.DataProtesto.isValid() && t.DataProtesto > t.DataVencimento;
}

} // namespace

TBolBanco399::TBolBanco399() : TBolBancoCompleto(kNome, 14) {}

// Surrounding blanks are ignored, but the rest must match exactly: "CSB" and "00" take this
// branch, while "0", "csb" or an empty wallet take the other one.
bool TBolBanco399::TituloCSB(const TBolTitulo &t)
{
    const QString w = t.Carteira.trimmed();
    return w == QLatin1String("CSB") || w == QLatin1String("00");
}

// For CSB titles the result is the Modulo11 of code and number. Otherwise it is three characters:
// a first digit over the number, a type, and a second digit over a sum. Take number 1234567890123,
// code 1234567, due 15 March 2024, and suppose the first digit is 3. The sum is then
// 123456789012334 + 1234567 + 150324 = 123456790397225, and the result is 3, 4 and the Modulo11 of
// that sum.
QString TBolBanco399::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    if (TituloCSB(t))
        return Modulo11(NumeroFixo(t.Cedente.CodigoCedente, 5) + NumeroFixo(t.NossoNumero, 5), 7);

    const QString n = NumeroSemCorte(t.NossoNumero, 13);
    const QString c = NumeroFixo(t.Cedente.CodigoCedente, 7);
    const QString d1 = Modulo11(n, 9);
    const bool comVencimento = t.DataVencimento.isValid();
    // The type records whether the due date is part of the sum: 4 with a date, 5 without. It has
    // to agree with the addition further down, so both use comVencimento.
    const QString tipo = comVencimento ? QStringLiteral("4") : QStringLiteral("5");
    // At most 15 digits each: the sum stays well inside 64 bits. Modulo11
    // has refused a number with other characters; the code is read strictly.
    qint64 soma = (n + d1 + tipo).toLongLong() + LerInteiro(c);
    // The date joins the sum as the plain number ddMMyy. A leading zero disappears without harm: 5
    // March 2024 is "050324" and adds 50324.
    if (comVencimento)
        soma += t.DataVencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
    return d1 + tipo + Modulo11(QString::number(soma), 9);
}

// Both layouts come to 25 digits. CSB: code 5, number 5, check digit 1, branch 4, account 5,
// account digit 2 and the closing 001. The other: code 7, number 13, date 4 and the closing 2. The
// second layout leaves the three check characters out, so they appear on the printed slip but not
// in the barcode.
QString TBolBanco399::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    if (TituloCSB(t))
        return NumeroFixo(t.Cedente.CodigoCedente, 5) + NumeroSemCorte(t.NossoNumero, 5) + CalcularDigitoNossoNumero(t) + NumeroFixo(c.CodigoAgencia, 4)
             + NumeroFixo(c.NumeroConta, 5) + NumeroFixo(c.DigitoConta, 2) + QStringLiteral("001");
    const QDate &v = t.DataVencimento;
    // Day of the year in three digits plus the last digit of the year: 15 March 2024 is day 75, so
    // 0754, and 1 January 2025 is 0015. Without a due date four zeros keep the width.
    const QString juliana = v.isValid() ? QStringLiteral("%1%2").arg(v.dayOfYear(), 3, 10, QChar(u'0')).arg(v.year() % 10)
                                        : QStringLiteral("0000");
    return NumeroFixo(t.Cedente.CodigoCedente, 7) + NumeroSemCorte(t.NossoNumero, 13) + juliana + QStringLiteral("2");
}

void TBolBanco399::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    // Wallet and kind are fixed texts in this branch, independent of the title's own document
    // kind.
    if (TituloCSB(t)) {
        const QString k = NumeroFixo(t.Cedente.CodigoCedente, 5);
        const QString m = NumeroSemCorte(t.NossoNumero, 5);
        agenciaCodigo = c.CodigoAgencia + QStringLiteral(" - ") + c.NumeroConta + c.DigitoConta;
        // Groups the ten digits for reading. Code 12345 and number 67890 print as 12 345 678 90
        // followed by the check digit. The slices rely on k and m being exactly five characters
        // long.
        nossoNumero = k.left(2) + u' ' + k.mid(2, 3) + u' ' + m.left(3) + u' ' + m.mid(3, 2) + u' ' + t.CalcularDigitoNossoNumero();
        carteira = QStringLiteral("CSB");
        especie = QStringLiteral("PD");
    } else {
        agenciaCodigo = t.Cedente.CodigoCedente;
        // Thirteen digits of number followed directly by the three characters from
        // CalcularDigitoNossoNumero, sixteen in all.
        nossoNumero = NumeroSemCorte(t.NossoNumero, 13) + t.CalcularDigitoNossoNumero();
        carteira = QStringLiteral("CNR");
        // Cleared explicitly because the caller owns the string and may pass one that still holds
        // a text from an earlier title.
        especie.clear();
    }
}

// Supplies two callables to MontarRemessa400, one for the header and one for a title's record.
// They capture by reference, which is enough because they are handed over and used for this one
// call.
bool TBolBanco399::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    const auto cabecalho = [&](const TBolTitulo &p) {
        const TBolContaBancaria &cp = p.Cedente.ContaBancaria;
        // Chooses the application name in the header. The file has one header, so the wallet of
        // the title passed in speaks for the whole file.
        const bool cobrancaSimples = p.Carteira == QLatin1String("00") || p.Carteira == QLatin1String("CSB");
        // The widths listed here, with the ten-character and seven-character literals, take 320
        // columns, and the two shared helpers fill the other 80. Both application names are seven
        // characters long, so the choice doesn't move what follows.
        return CabecalhoRemessa400()
            .Literal(QStringLiteral("0"))
            .Numero(cp.CodigoAgencia, 4)
            .Literal(QStringLiteral("55"))
            .Numero(cp.CodigoAgencia, 4)
            .Numero(cp.NumeroConta, 5)
            .Numero(cp.DigitoConta, 2)
            .Brancos(2)
            .CedenteEBanco400(p, GetNomeBanco(), remessa.DataArquivo.date())
            .Literal(QStringLiteral("01600BPI  "))
            .Literal(cobrancaSimples ? QStringLiteral("LANCV08") : QStringLiteral("COBHSBC"))
            .Brancos(277)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int i, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        const TBolEndereco &e = t.Sacado.Endereco;
        // Worked out once because two distant fields depend on it: 6875 in columns 157 to 160 and
        // 20 in columns 392 and 393. Set from one flag, they can't contradict each other.
        const bool protesto = comProtesto(t);
        // Order and widths are the format: the pieces fill exactly 400 columns, and widening one
        // moves all that follow. Columns 63 to 73 carry agreement, number and check digit, 108 the
        // wallet, and 109 and 110 the occurrence. A negative rebate is written as zero. The final
        // record number is i + 2 since the header is 000001, so index 0 gives 000002.
        arquivo << TBolRegistro(400)
                       .Literal(QStringLiteral("1"))
                       .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
                       .Numero(digitos(t.Cedente.NumeroCPFCGC), 14)
                       .Literal(QStringLiteral("0"))
                       .Numero(c.CodigoAgencia, 4)
                       .Literal(QStringLiteral("55"))
                       .Numero(c.CodigoAgencia, 4)
                       .Numero(c.NumeroConta, 5)
                       .Numero(c.DigitoConta, 2)
                       .Brancos(27)
                       .Numero(c.Convenio, 5)
                       .Numero(t.NossoNumero, 5)
                       .Literal(NumeroFixo(t.CalcularDigitoNossoNumero(), 1))
                       .Literal(QStringLiteral("000000"))
                       .Zeros(11)
                       .Literal(QStringLiteral("000000"))
                       .Zeros(11)
                       .Literal(t.Carteira == QLatin1String("CSB") ? QStringLiteral("1") : NumeroFixo(t.Carteira, 1))
                       .Literal(codigoOcorrencia(t))
                       .Documento(t.SeuNumero, 10)
                       .Data6(t.DataVencimento)
                       .Valor(t.ValorDocumento, 13)
                       .Numero(c.Banco.Codigo(), 3)
                       .Literal(QStringLiteral("00000"))
                       .Literal(codigoEspecie(t.EspecieDocumento))
                       .Literal(CodigoAceite(t.AceiteDocumento))
                       .Data6(t.DataProcessamento)
                       .Literal(protesto ? QStringLiteral("6875") : QStringLiteral("0000"))
                       .Valor(t.ValorMoraJuros, 13)
                       .Literal(QStringLiteral("000000"))
                       .Valor(t.ValorDesconto, 13)
                       .Valor(t.ValorIOF, 13)
                       .Valor(t.ValorAbatimento > TBolMoeda() ? t.ValorAbatimento : TBolMoeda(), 13)
                       .Literal(CodigoInscricao400(t.Sacado.TipoInscricao))
                       .Numero(digitos(t.Sacado.NumeroCPFCGC), 14)
                       .Texto(t.Sacado.Nome, 40)
                       .Texto(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 38)
                       .Brancos(2)
                       .Texto(e.Bairro, 12)
                       .TextoZeros(e.CEP, 8)
                       .Texto(e.Cidade, 15)
                       .Texto(e.Estado, 2)
                       .Brancos(40)
                       .Literal(protesto ? QStringLiteral("20") : QStringLiteral("  "))
                       .Literal(QStringLiteral("9"))
                       .Numero(i + 2, 6)
                       .Linha();
    };
    // Code and name go along with the callables; the result of the shared builder is passed on
    // unchanged.
    return MontarRemessa400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes});
}

bool TBolBanco399::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    // Only the 400-column layout has a reader here; for 240 columns a handler for an unavailable
    // layout is supplied.
    return LerRetornoPorTamanho(remessa, linhas, RetornoCnab240Indisponivel(kCodigo, kNome), std::bind_front(&TBolBanco399::LerRetornoCNAB400, this));
}

bool TBolBanco399::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(
        remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .Tamanho = TBolRegrasRetorno400::TamanhoDepoisDaMarca});
    // This bank keeps the file number near the end of the header, in columns 389 to 393, whereas
    // bank 341 has it in 109 to 113.
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(389, 393, u"NumeroArquivo"));

    // Fills a title from one detail line and adds a copy to the remittance. No occurrence type is
    // filtered out, unlike in bank 341's reader, so rejected and informative records show up in
    // the list too.
    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        c.CodigoAgencia = Campo(l, 19, 22);
        c.NumeroConta = Campo(l, 29, 33);
        c.DigitoConta = Campo(l, 34, 35);
        // In the remittance this number starts at column 111. In the return, columns 111 to 116
        // hold the occurrence date and the number follows at 117.
        t.SeuNumero = Campo(l, 117, 126);
        t.NumeroDocumento = t.SeuNumero;
        // Eleven columns, where the remittance puts agreement (5), number (5) and check digit (1).
        // The value read back is therefore longer than the five digits sent, which matters when
        // matching a return to stored titles.
        t.NossoNumero = Campo(l, 63, 73);
        t.Carteira = Campo(l, 108, 108);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        t.DescricaoOcorrenciaOriginal = l.Ler(109, 110, u"OcorrenciaOriginal", VerificaOcorrenciaOriginal);
        // Reads the two columns again as a number; the raw code and its text were stored just
        // before, so the original stays available whatever type results.
        t.TipoOcorrencia = TBolBanco341::OcorrenciaRetorno(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        // A single two-digit code, not a group of four as at bank 341, so one table lookup is
        // enough.
        t.MotivoRejeicaoComando = Campo(l, 302, 303);
        t.DescricaoMotivoRejeicaoComando = l.Ler(302, 303, u"MotivoRejeicaoComando", VerificaMotivoRejeicaoComando);
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        // The return's occurrence date also serves as the write-off date, whatever the occurrence
        // is.
        t.DataBaixa = t.DataOcorrencia;
        t.EspecieDocumento = TBolBanco341::EspecieRetorno(Campo(l, 174, 175));
        LerValoresRetorno400(l, t, vrDocumento | vrDesconto | vrMoraJuros | vrRecebido);
        // Blank or all zeros is no date.
        const auto dataOuVazia = [](const QString &d) { return LerData6OuVazia(d, true); };
        t.DataVencimento = l.Ler(147, 152, u"DataVencimento", dataOuVazia);
        const QDate credito = l.Ler(83, 88, u"DataCredito", dataOuVazia);
        // A missing credit date falls back to the occurrence date, so DataOcorrencia must be set
        // before this line. Zeros count as missing here: 000000 credited with occurrence 150324
        // gives 15 March 2024.
        t.DataCredito = credito.isValid() ? credito : t.DataOcorrencia;
        // The payer's registration type isn't read from the line, so it gets the neutral value.
        t.Sacado.TipoInscricao = tiOutro;
        // Comes last because it takes a copy: a field set on t afterwards wouldn't reach the list.
        remessa.Titulos.IncluirCopia(t);
    });
    return true;
}

QString TBolBanco399::VerificaOcorrenciaOriginal(const QString &codigo)
{
    return TextoDoCodigoLido(kOcorrencias, codigo);
}

// Passed to Ler as the converter for columns 302 and 303, so its single-string signature has to
// stay as it is.
QString TBolBanco399::VerificaMotivoRejeicaoComando(const QString &codigo)
{
    return TextoDoCodigoLido(kMotivos, codigo);
}

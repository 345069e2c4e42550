/*
 * Builds the barcode free field and slip texts for bank 341, writes its CNAB 400 remittance and
 * reads its CNAB 400 return. The slip and remittance work sits in static functions that take the
 * title and the codes as arguments, so other banks can call them without an object of this class.
 * Going out, a title becomes one 400-column record through the code maps below. Coming back, the
 * header is read first, then every detail fills a title by column, and titles of some occurrence
 * types are copied into the remittance object. The class itself holds no data.
 */
#include "bank_slips/bancos/BolCob341.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

// Nothing here uses this object by name: its constructor, run during static initialization, is its
// whole purpose.
static const TBolRegistroBanco<TBolBanco341> registro(QStringLiteral("TBolBanco341"));

namespace {

const QString kCodigo = QStringLiteral("341");
const QString kNome = QStringLiteral("Banco Itaú SA");
// Compared as a whole with the return's type text; a match makes the detail reader pick up an
// interest rate as well.
const QString kEmprestimo = QStringLiteral("02RETORNO04EMPRESTIMO");

// Texts of the return occurrences, looked up by number; the numbers have gaps (7, 22 and 31, for
// example). The table gives wording only. OcorrenciaRetorno classifies the same codes separately,
// so a code added here still counts as toRetornoOutrasOcorrencias until it gets a case there.
const TBolTextoCodigo kOcorrencias[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"},
    {4, u"04-ALTERAÇÃO DE DADOS - NOVA ENTRADA"},
    {5, u"05-ALTERAÇÃO DE DADOS - BAIXA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {8, u"08-LIQUIDAÇÃO EM CARTÓRIO"},
    {9, u"09-BAIXA SIMPLES"},
    {10, u"10-BAIXA POR TER SIDO LIQUIDADO"},
    {11, u"11-EM SER (SÓ NO RETORNO MENSAL)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-BAIXAS REJEITADAS (NOTA 20 - TABELA 4)"},
    {16, u"16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)"},
    {17, u"17-ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)"},
    {18, u"18-COBRANÇA CONTRATUAL - ABATIMENTO E BAIXA BLOQUEADOS(NOTA 20 - TABELA 5)"},
    {19, u"19-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE PROTESTO"},
    {20, u"20-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO /TARIFA"},
    {21, u"21-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE NÃO PROTESTAR"},
    {23, u"23-PROTESTO ENVIADO A CARTÓRIO/TARIFA"},
    {24, u"24-INSTRUÇÃO DE PROTESTO REJEITADA / SUSTADA / PENDENTE (NOTA 20 - TABELA 7)"},
    {25, u"25-ALEGAÇÕES DO SACADO (NOTA 20 - TABELA 6)"},
    {26, u"26-TARIFA DE AVISO DE COBRANÇA"},
    {27, u"27-TARIFA DE EXTRATO POSIÇÃO (B40X)"},
    {28, u"28-TARIFA DE RELAÇÃO DAS LIQUIDAÇÕES"},
    {29, u"29-TARIFA DE MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {30, u"30-DÉBITO MENSAL DE TARIFAS (PARA ENTRADAS E BAIXAS)"},
    {32, u"32-BAIXA POR TER SIDO PROTESTADO"},
    {33, u"33-CUSTAS DE PROTESTO"},
    {34, u"34-CUSTAS DE SUSTAÇÃO"},
    {35, u"35-CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {36, u"36-CUSTAS DE EDITAL"},
    {37, u"37-TARIFA DE EMISSÃO DE BLOQUETO/TARIFA DE ENVIO DE DUPLICATA"},
    {38, u"38-TARIFA DE INSTRUÇÃO"},
    {39, u"39-TARIFA DE OCORRÊNCIAS"},
    {40, u"40-TARIFA MENSAL DE EMISSÃO DE BLOQUETO/TARIFA MENSAL DE ENVIO DE DUPLICATA"},
    {41, u"41-DÉBITO MENSAL DE TARIFAS - EXTRATO DE POSIÇÃO (B4EP/B4OX)"},
    {42, u"42-DÉBITO MENSAL DE TARIFAS - OUTRAS INSTRUÇÕES"},
    {43, u"43-DÉBITO MENSAL DE TARIFAS - MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {44, u"44-DÉBITO MENSAL DE TARIFAS - OUTRAS OCORRÊNCIAS"},
    {45, u"45-DÉBITO MENSAL DE TARIFAS - PROTESTO"},
    {46, u"46-DÉBITO MENSAL DE TARIFAS - SUSTAÇÃO DE PROTESTO"},
    {47, u"47-BAIXA COM TRANSFERÊNCIA PARA DESCONTO"},
    {48, u"48-CUSTAS DE SUSTAÇÃO JUDICIAL"},
    {51, u"51-TARIFA MENSAL REF A ENTRADAS BANCOS CORRESPONDENTES NA CARTEIRA"},
    {52, u"52-TARIFA MENSAL BAIXAS NA CARTEIRA"},
    {53, u"53-TARIFA MENSAL BAIXAS EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {54, u"54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA"},
    {55, u"55-TARIFA MENSAL DE LIQUIDAÇÕES EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {56, u"56-CUSTAS DE IRREGULARIDADE"},
    {57, u"57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"},
};

// Texts of the rejection codes. Unlike the occurrences, they don't repeat their code, so the
// number survives only in MotivoRejeicaoComando.
const TBolTextoCodigo kMotivos[] = {
    {3, u"AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"},
    {4, u"ESTADO - SIGLA DO ESTADO INVÁLIDA"},
    {5, u"DATA VENCIMENTO - PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, u"VALOR DO TÍTULO - VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, u"NOME DO SACADO - NÃO INFORMADO OU DESLOCADO"},
    {9, u"AGÊNCIA/CONTA - AGÊNCIA ENCERRADA"},
    {10, u"LOGRADOURO - NÃO INFORMADO OU DESLOCADO"},
    {11, u"CEP\t- CEP NÃO NUMÉRICO"},
    {12, u"SACADOR / AVALISTA - NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, u"ESTADO/CEP - CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, u"NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, u"NOSSO NÚMERO - NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, u"DATA DE ENTRADA - DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, u"OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
    {21, u"AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU  ENCERRANDO"},
    {22, u"CARTEIRA - CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {27, u"CGC INAPTO - CGC DO CEDENTE INAPTO"},
    {29, u"CÓDIGO EMPRESA - CATEGORIA DA CONTA INVÁLIDA"},
    {35, u"VALOR DO IOF - IOF MAIOR QUE 5%"},
    {36, u"QTDADE DE MOEDA - QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, u"CGC/CPF DO SACADO - NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, u"NOSSO NÚMERO - NOSSO NÚMERO FORA DE FAIXA"},
    {52, u"AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, u"AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE  - COBRANÇA MENSAGEM"},
    {54, u"DATA DE VENCTO - BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, u"DEP/BCO CORRESP - CEP NÃO PERTENCE A DEPOSITÁRIA INFORMADA"},
    {56, u"DT VENCTO/BCO CORRESP - VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, u"DATA DE VENCTO - CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {60, u"ABATIMENTO - VALOR DO ABATIMENTO INVÁLIDO"},
    {61, u"JUROS DE MORA - JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {62, u"DESCONTO - VALOR DO DESCONTO MAIOR QUE O VALOR DO TÍTULO"},
    {63, u"IMPORTÂNCIA POR DIA DE DESCONTO - NÃO PERMITIDO"},
    {64, u"EMISSÃO DO TÍTULO - DATA DE EMISSÃO DO TÍTULO INVÁLIDA (VENDOR)"},
    {65, u"TAXA FINANCTO - TAXA INVÁLIDA (VENDOR)"},
    {66, u"DATA DE VENCTO - INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, u"VALOR/QTIDADE - VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, u"CARTEIRA - CARTEIRA INVÁLIDA"},
    {98, u"FLASH INVÁLIDO - REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {99, u"FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
};

QString codigoOcorrencia(const TBolTitulo &t)
{
    // The pairs are this bank's own codes for two commands; the code for any other command is left
    // to the shared helper.
    return CodigoOcorrenciaDoBanco(t, {{toRemessaCancelarInstrucaoProtesto, "18"}, {toRemessaDispensarJuros, "47"}});
}

// Many to one, so a round trip loses detail: edNotaPromissoriaRural goes out as 02 and
// EspecieDoCodigo reads 02 back as edNotaPromissoria. A kind without a case goes out as 99, which
// comes back as edOutros.
QString codigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria: case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico: case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

// Decides which return details are kept: LerRetornoCNAB400 copies a title into the remittance's
// list only for these three types. A detail with occurrence 3, a rejected entry, is still parsed
// in full but is not added there.
bool listado(TTipoOcorrencia o)
{
    return o == toRetornoRegistroConfirmado || o == toRetornoLiquidado || o == toRetornoDebitoTarifas;
}

} // namespace

TBolBanco341::TBolBanco341() : TBolBancoCompleto(kNome, 10) {}

// The bank's own slips apply the special wallet rule, hence true; the static function defaults to
// false for callers without such wallets.
QString TBolBanco341::CalcularDigitoNossoNumero(const TBolTitulo &t) const { return DigitoNossoNumero(t, true); }

// The digit covers branch, account, wallet and number, in that order. With branch 1234, account
// 56789, wallet 109 and number 12345678 the input to Modulo10 is 12345678910912345678; with wallet
// 126 and the flag set it is just 12612345678.
QString TBolBanco341::DigitoNossoNumero(const TBolTitulo &t, bool carteirasDiretas)
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    const QString carteiraENumero = NumeroFixo(t.Carteira, 3) + NumeroFixo(t.NossoNumero, 8);
    // The bank computes the digit of these wallets over wallet and number
    // only; with the agency and account the barcode would not read.
    static const QStringList kCarteirasDiretas = {QStringLiteral("126"), QStringLiteral("131"), QStringLiteral("146"),
                                                  QStringLiteral("150"), QStringLiteral("168")};
    // The wallet is brought to three digits before the lookup, so it is compared in the same form
    // as the list entries.
    if (carteirasDiretas && kCarteirasDiretas.contains(NumeroFixo(t.Carteira, 3)))
        return Modulo10(carteiraENumero);
    return Modulo10(NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(c.NumeroConta, 5) + carteiraENumero);
}

QString TBolBanco341::GetCampoLivreCodigoBarra(const TBolTitulo &t) const { return CampoLivre(t, true); }

// The parts add up to the 25 digits of a free field: wallet 3, number 8, its digit 1, branch 4,
// account 5, their digit 1 and three zeros. Wallet 109, number 12345678, branch 1234 and account
// 56789 give 109 12345678 x 1234 56789 y 000, where x is the number's digit and y the account's. A
// change of one width shifts the columns after it and must be made up elsewhere.
QString TBolBanco341::CampoLivre(const TBolTitulo &t, bool carteirasDiretas)
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    // Kept in one variable because it is both written out and fed to Modulo10; the digit must
    // belong to exactly the digits printed before it.
    const QString agenciaConta = NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(c.NumeroConta, 5);
    return NumeroFixo(t.Carteira, 3) + NumeroSemCorte(t.NossoNumero, 8) + DigitoNossoNumero(t, carteirasDiretas) + agenciaConta
         + Modulo10(agenciaConta) + QStringLiteral("000");
}

void TBolBanco341::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    FormatarCampos(t, agenciaCodigo, nossoNumero, carteira, especie);
}

// Produces texts such as 1234/56789-0 for the branch and code, and 109/12345678-x for the number.
// The first text uses the assignor's code and digit, not the account, so those two fields must be
// filled even where the account is known.
void TBolBanco341::FormatarCampos(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie)
{
    agenciaCodigo = NumeroFixo(t.Cedente.ContaBancaria.CodigoAgencia, 4) + u'/' + NumeroFixo(t.Cedente.CodigoCedente, 5) + u'-'
                  + t.Cedente.DigitoCodigoCedente;
    // The digit is asked of the title instead of DigitoNossoNumero, so this static function needs
    // no flag for the special wallets.
    nossoNumero = NumeroFixo(t.Carteira, 3) + u'/' + NumeroSemCorte(t.NossoNumero, 8) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = NumeroFixo(t.Carteira, 3);
    especie = SiglaEspecie(t.EspecieDocumento);
}

bool TBolBanco341::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    // The 400-column writer is the only one supplied; the slot before it is null. The bound
    // callable holds a plain pointer to this object and must not outlive it.
    return GerarRemessaPorLayout(remessa, linhas, nullptr, std::bind_front(&TBolBanco341::GerarRemessaCNAB400, this));
}

bool TBolBanco341::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    GerarRemessa400(remessa, linhas, kCodigo, kNome, GetNomeBanco());
    return true;
}

// Has no bank object to ask, so the code and both names arrive as parameters. The occurrence and
// kind codes, however, come from this file's maps whoever calls. The two lambdas capture by
// reference and are meant to run inside MontarRemessa400, while the arguments are still alive.
void TBolBanco341::GerarRemessa400(const TBolRemessa &remessa, QStringList &linhas, const QString &codigo,
                                   const QString &nome, const QString &nomeCabecalho)
{
    // Fills the header from a title's assignor. The widths given here take 320 columns;
    // CabecalhoRemessa400 and CedenteEBanco400 supply the other 80. The closing 000001 is the
    // header's own record number, which the details continue from.
    const auto cabecalho = [&](const TBolTitulo &p) {
        const TBolContaBancaria &cp = p.Cedente.ContaBancaria;
        return CabecalhoRemessa400()
            .Numero(cp.CodigoAgencia, 4)
            .Literal(QStringLiteral("00"))
            .Numero(cp.NumeroConta, 5)
            .Texto(cp.DigitoConta, 1)
            .Brancos(8)
            .CedenteEBanco400(p, nomeCabecalho, remessa.DataArquivo.date())
            .Brancos(294)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    // Writes one record per title. Fields are positional: branch falls in columns 18 to 21,
    // account in 24 to 28, the firm's number in 38 to 62, the bank's number in 63 to 70 and the
    // occurrence in 109 and 110. The return is read at these same columns, so both sides have to
    // be kept in step.
    const auto detalhes = [&](const TBolTitulo &t, int i, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        TBolRegistro r(400);
        r.Literal(QStringLiteral("1"))
            .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
            .Numero(t.Cedente.NumeroCPFCGC, 14)
            .Numero(c.CodigoAgencia, 4)
            .Literal(QStringLiteral("00"))
            .Numero(c.NumeroConta, 5)
            .Texto(c.DigitoConta, 1)
            .Brancos(8)
            .Documento(t.SeuNumero, 25)
            .Numero(t.NossoNumero, 8)
            .Zeros(13)
            .Numero(t.Carteira, 3)
            .Brancos(21)
            .Literal(QStringLiteral("I"))
            .Literal(codigoOcorrencia(t));
        // The shared helper continues at column 111 and runs to 351; the 49 columns that remain
        // are written by the next statement.
        DocumentoESacado400(r, t, codigoEspecie(t.EspecieDocumento), QStringLiteral("0000"), u' ');
        // Index 0 gets record number 000002, because the header is 000001; index 9 gets 000011.
        // This holds only while a title takes exactly one line.
        arquivo << r.Brancos(34).Literal(QStringLiteral("00000000")).Brancos(1).Numero(i + 2, 6).Linha();
    };
    MontarRemessa400(remessa, linhas, {.Codigo = codigo, .Nome = nome, .Cabecalho = cabecalho, .Detalhes = detalhes});
}

bool TBolBanco341::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    // The 240-column slot gets a handler that stands for an unavailable layout; the 400-column one
    // goes to the member function.
    return LerRetornoPorTamanho(remessa, linhas, RetornoCnab240Indisponivel(kCodigo, kNome), std::bind_front(&TBolBanco341::LerRetornoCNAB400, this));
}

// The header has to be read before the details, since its result is passed to the detail loop and
// the type of return decides how details are read.
bool TBolBanco341::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(
        remessa, linhas,
        {.Codigo = kCodigo, .Nome = kNome, .Tamanho = TBolRegrasRetorno400::TamanhoDepoisDaMarca, .AceitarEmprestimo = true});
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(109, 113, u"NumeroArquivo"));
    // Worked out once after the header, so that every detail in the file is read by the same
    // choice.
    const bool emprestimo = remessa.TipoRetorno == kEmprestimo;

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        LerContaRetorno400(l, t);
        // Columns 31 to 37 hold the rate in ten-thousandths: 0012345 is 1.2345. In other returns
        // these columns are left alone.
        if (emprestimo)
            t.TaxaJuros = TBolMoeda::DeDezMilesimos(l.Inteiro(31, 37, u"TaxaJuros"));
        LerOcorrenciaRetorno400(l, t);
        // The raw eight columns are kept beside the text because the text covers one code at most,
        // while the field can carry four.
        t.MotivoRejeicaoComando = Campo(l, 378, 385);
        t.DescricaoMotivoRejeicaoComando = l.Ler(378, 385, u"MotivoRejeicaoComando", VerificaMotivoRejeicaoComando);
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        t.EspecieDocumento = EspecieRetorno(Campo(l, 174, 175));
        LerValoresRetorno400(l, t,
                             vrDocumento | vrDespesaCobranca | vrIOF | vrAbatimento | vrDesconto | vrRecebido | vrMoraJuros | vrOutrosCreditos,
                             vrAbatimento);
        // The true makes a field of zeros count as no date, as a blank one does.
        t.DataVencimento = l.Ler(147, 152, u"DataVencimento", [](const QString &v) { return LerData6OuVazia(v, true); });
        t.DataCredito = DataCreditoRetorno400(l);
        t.Sacado.Nome = Campo(l, 325, 354);
        t.Sacado.TipoInscricao = tiOutro;
        // Must come after LerOcorrenciaRetorno400, which sets the type tested here.
        if (listado(t.TipoOcorrencia)) {
            // The copy leaves the rate out; a loan return carries it here.
            TBolTitulo &copia = remessa.Titulos.IncluirCopia(t);
            copia.TaxaJuros = t.TaxaJuros;
        }
    });
    return true;
}

QString TBolBanco341::VerificaOcorrenciaOriginal(const QString &codigo)
{
    return TextoDoCodigoLido(kOcorrencias, codigo);
}

// Walks the field two characters at a time and lets later texts overwrite earlier ones. For "0314"
// followed by blanks the result is the text of 14. For "0317" followed by blanks it is the text of
// 3, because 17 is not in the table and an unknown code doesn't clear what was found. Nothing
// known gives an empty string.
QString TBolBanco341::VerificaMotivoRejeicaoComando(const QString &codigos)
{
    QString r;
    if (codigos == QLatin1String("        "))
        return r;
    for (int i = 0; i < 8; i += 2) {
        const QString c = codigos.mid(i, 2);
        // A field shorter than eight characters is accepted too: mid() past the end returns an
        // empty string, which is skipped like a blank pair.
        if (c == QLatin1String("  ") || c.isEmpty())
            continue;
        const QString texto = TextoMotivo(int(LerInteiro(c)));
        if (!texto.isEmpty())
            r = texto;
    }
    return r;
}

// Bank 399 classifies its returns through this function as well, so a case changed here changes
// its titles too. Codes without a case, such as 4, 10 or 57, end as toRetornoOutrasOcorrencias,
// and those details are not kept by this bank's reader.
TTipoOcorrencia TBolBanco341::OcorrenciaRetorno(int c)
{
    switch (c) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16: case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    // Charges and costs share one type, and listado accepts it, so these details reach the title
    // list although they report a charge, not a payment.
    case 26: case 27: case 28: case 29: case 30: case 33:
    case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43: case 44:
    case 48: case 51: case 52: case 53: case 54: case 55: case 56:
        return toRetornoDebitoTarifas;
    case 32: return toRetornoProtestado;
    case 34: case 45: return toRetornoDespesasProtesto;
    case 35: case 46: return toRetornoDespesasSustacaoProtesto;
    default: return toRetornoOutrasOcorrencias;
    }
}

QString TBolBanco341::TextoMotivo(int codigo) { return TextoDoCodigo(kMotivos, codigo); }

// The account and its digit are stored twice, as account and as assignor code. FormatarCampos
// prints the code, so a title read from a return can still be formatted. Columns 22 and 23, where
// the remittance writes 00, are skipped.
void TBolBanco341::LerContaRetorno400(const TBolLinha &l, TBolTitulo &t)
{
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.CodigoAgencia = Campo(l, 18, 21);
    c.NumeroConta = Campo(l, 24, 28);
    t.Cedente.CodigoCedente = c.NumeroConta;
    c.DigitoConta = Campo(l, 29, 29);
    t.Cedente.DigitoCodigoCedente = c.DigitoConta;
}

void TBolBanco341::LerOcorrenciaRetorno400(const TBolLinha &l, TBolTitulo &t)
{
    t.SeuNumero = Campo(l, 38, 62);
    t.NossoNumero = Campo(l, 63, 70);
    t.Carteira = Campo(l, 108, 108);
    t.OcorrenciaOriginal = Campo(l, 109, 110);
    // The same two columns are read twice on purpose: first as wording from the table, then as a
    // number for the type that program logic tests.
    t.DescricaoOcorrenciaOriginal = l.Ler(109, 110, u"OcorrenciaOriginal", VerificaOcorrenciaOriginal);
    t.TipoOcorrencia = OcorrenciaRetorno(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
}

QDate TBolBanco341::DataCreditoRetorno400(const TBolLinha &l)
{
    return l.Ler(296, 301, u"DataCredito", [&](const QString &credito) {
        // Only blanks lead to the occurrence date; a field with any other content, zeros included,
        // goes through LerData6.
        if (!credito.trimmed().isEmpty())
            return LerData6(credito);
        // The bank leaves the credit date blank when it equals the
        // occurrence date; that one is always of this century.
        const QString o = Campo(l, 111, 116);
        // The date is stored day, month, year and reassembled the other way round: 150324 becomes
        // year 2000 + 24, month 3, day 15.
        return MontarData(2000 + int(LerInteiro(o.mid(4, 2))), int(LerInteiro(o.mid(2, 2))), int(LerInteiro(o.mid(0, 2))), o);
    });
}

TEspecieDocumento TBolBanco341::EspecieRetorno(const QString &campo)
{
    if (campo.trimmed().isEmpty())
        return edOutros;
    bool ok = false;
    // The ok flag is not needed: toInt returns 0 for text that is no number, and 0 falls to
    // edOutros. The base is ten, so "08" reads as 8 and gives edDuplicataServico.
    return EspecieDoCodigo(campo.trimmed().toInt(&ok));
}

// Inverse of codigoEspecie for the codes it can tell apart; keep the two switches matched when a
// kind is added.
TEspecieDocumento TBolBanco341::EspecieDoCodigo(qint64 codigo)
{
    switch (codigo) {
    case 1: return edDuplicataMercantil;
    case 2: return edNotaPromissoria;
    case 3: return edNotaSeguro;
    case 4: return edMensalidadeEscolar;
    case 5: return edRecibo;
    case 6: return edContrato;
    case 7: return edCosseguros;
    case 8: return edDuplicataServico;
    case 9: return edLetraCambio;
    case 13: return edNotaDebito;
    default: return edOutros;
    }
}

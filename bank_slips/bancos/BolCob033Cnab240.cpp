// Bank 033 on the CNAB 240 frame: one batch of P and Q segments, and the
// return's occurrence and rejection texts.
#include "bank_slips/bancos/BolCob033.h"

#include <algorithm>

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolCnab240.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/bancos/BolCob001.h"

namespace {

// Each row pairs the number looked up with a text that repeats it in front, and nothing checks
// that the two agree, so change both together. The numbers have gaps: 07, 08, 10 and 16, for
// instance, have no row and so no text of their own here.
const TBolTextoCodigo kOcorrencias240[] = {
    {2, u"02-Entrada confirmada"},
    {3, u"03-Entrada rejeitada"},
    {4, u"04-Transferencia de carteira/entrada"},
    {5, u"05-Transferencia de carteira/baixa"},
    {6, u"06-Liquidação"},
    {9, u"09-Baixa"},
    {11, u"11-Titulos em carteira /em ser/"},
    {12, u"12-Confirmação recebimento instrução de abatimento"},
    {13, u"13-Confirmação recebimento instrução de cancelamento abatimento"},
    {14, u"14-Confirmação recebimento instrução alteração de vencimento"},
    {15, u"15-Franco de pagamento"},
    {17, u"17-Liquidação após baixa ou liquidação título não registrado"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Confirmação recebimento instrução de sustção/cancelamento de protesto"},
    {23, u"23-Remessa a cartorio"},
    {24, u"24-Retirada de cartorio e manutenção em carteira"},
    {25, u"25-Protestado e baixado /baixa por ter sido protestado/"},
    {26, u"26-Instrução rejeitada"},
    {27, u"27-Confirmação do pedido de alteração de outros dados"},
    {28, u"28-Manutenção de tarifas/custas"},
    {29, u"29-Ocorrencias do sacado"},
    {30, u"30-Alteração de dados rejeitada"},
};

// Occurrences 02, 03, 26 and 30.
const TBolTextoCodigo kRejeicoes[] = {
    {1, u"01-Código do banco inválido"},
    {2, u"02-Código do registro detalhe inválido"},
    {3, u"03-Código do segmento inválido"},
    {4, u"04-Código de movimento não permitido para carteira"},
    {5, u"05-Código de movimento inválido"},
    {6, u"06-Tipo/Número de inscrição do cedente inválidos"},
    {7, u"07-Agência/Conta/DV inválido"},
    {8, u"08-Nosso número inválido"},
    {9, u"09-Nosso número duplicado"},
    {10, u"10-Carteira inválida"},
    {11, u"11-Forma de cadastramento do título inválido"},
    {12, u"12-Tipo de documento inválido"},
    {13, u"13-Identificação da emissão do bloqueto inválida"},
    {14, u"14-Identificação da distribuição do bloqueto inválida"},
    {15, u"15-Características da cobrança incompatíveis"},
    {16, u"16-Data de vencimento inválida"},
    {17, u"17-Data de vencimento anterior a data de emissão"},
    {18, u"18-Vencimento fora do prazo de operação"},
    {19, u"19-Títulos a cargo de bancos correspondendtes com vencimento inferiror a XX dias"},
    {20, u"20-Valor do título inválido"},
    {21, u"21-Espécie do título inválida"},
    {22, u"22-Espécie do título não permitida para a carteira"},
    {23, u"23-Aceite inválido"},
    {24, u"24-Data da emissão inválida"},
    {25, u"25-Data da emissão posterior a data de entrada"},
    {26, u"26-Código de juros de mora inválido"},
    {27, u"27-Valor/Taxa de juros de mora inválido"},
    {28, u"28-Código do desconto inválido"},
    {29, u"29-Valor do desconto maior ou igual ao valor do título"},
    {30, u"30-Desconto a conceder não confere"},
    {31, u"31-Concessão de desconto - Já existe desconto anterior"},
    {32, u"32-Valor do IOF iválido"},
    {33, u"33-Valor do abatimento inválido"},
    {34, u"34-Valor do abatimento maior ou igual ao valor do título"},
    {35, u"35-Valor a conceder não confere"},
    {36, u"36-Concessão de abatimento - Já existe abatimento anterior"},
    {37, u"37-Código para protesto inválido"},
    {38, u"38-Prazo para protesto inválido"},
    {39, u"39-Pedido de protesto não permitido para o título"},
    {40, u"40-Título com ordem de protesto emitida"},
    {41, u"41-Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {42, u"42-Código para Baixa/Devolução Inválido"},
    {43, u"43-Prazo para baixa/devolução inválido"},
    {44, u"44-Código da moeda inválido"},
    {45, u"45-Nome do sacado não informado"},
    {46, u"46-Tipo/Número de inscrição do sacado inválidos"},
    {47, u"47-Endereco do sacado não informado"},
    {48, u"48-CEP inválido"},
    {49, u"49-CEP sem praça de cobrança (não localizado)"},
    {50, u"50-CEP referente a um banco correspondente"},
    {51, u"51-CEP incompatível com a Unidade da Federação"},
    {52, u"52-Unidade da Federação inválida"},
    {53, u"53-Tipo/Número de inscrição do Sacador/Avalista inválido"},
    {54, u"54-Sacador/Avalista não informado"},
    {55, u"55-Nosso número no banco correspondente não informado"},
    {56, u"56-Código do banco correspondente não informado"},
    {57, u"57-Código da multa inválido"},
    {58, u"58-Data da multa inválida"},
    {59, u"59-Valor/Percentual da multa inválido"},
    {60, u"60-Movimento para título não cadastrado"},
    {61, u"61-Alteração da agência cobradora/DV inválida"},
    {62, u"62-Tipo de emissão inválido"},
    {63, u"63-Entrada para título já cadastrada"},
    {64, u"64-Número da linha inválido"},
    {65, u"65-Código do banco para débido inválido"},
    {66, u"66-Agência/Conta/DV para débito inválido"},
    {67, u"67-Dados para débito incompatível com a identificação da emissão do bloqueto"},
    {68, u"68-Débito automático agendado"},
    {69, u"69-Débito não agendado - Erro nos dados da remessa"},
    {70, u"70-Débito não agendado - Sacado não consta do cadastro de autorizante"},
    {71, u"71-Débito não agendado - Cedente não autorizado pelo sacado"},
    {72, u"72-Débito não agendado - Cedente não participa da modalidade débito automático"},
    {73, u"73-Débito não agendado - Código de moeda diferente de Real (R$)"},
    {74, u"74-Débito não agendado - Data de vencimento inválida"},
    {75, u"75-Débito não agendado, conforme seu pedido, titulo não registrado"},
    {76, u"76-Débito não agendado, Tipo/Número da inscrição do debitado, inválido"},
    {77, u"77-Transferencia para desconto não permitida para carteira do título"},
    {78, u"78-Data inferior ou igual ao vencimento para débito automático"},
    {79, u"79-Data juros de mora inválida"},
    {80, u"80-Data do desconto Inválida"},
    {81, u"81-Tentativas de débito esgotadas - Baixado"},
    {82, u"82-Tentativas de débito esgotadas - Pendente"},
    {83, u"83-Limite excedido"},
    {84, u"84-Número autorização inexistente"},
    {85, u"85-Título com pagamento vinculado"},
    {86, u"86-Seu número inválido"},
    {88, u"88-Arquivo em duplicidade"},
    {99, u"99-Contrato inexistente"},
};

// Occurrence 28.
const TBolTextoCodigo kTarifas[] = {
    {1, u"01-Tarifa de extrato de posição"},
    {2, u"02-Tarifa de manutençaõ de título vencido"},
    {3, u"03-Tarifa de sustação"},
    {4, u"04-Tarifa de Protesto"},
    {5, u"05-Tarifa de outras insturções"},
    {6, u"06-Tarifa de outras ocorrencias"},
    {7, u"07-Tarifa de envio de duplicata ao sacado"},
    {8, u"08-Custas de protesto"},
    {9, u"09-Custas de sustação de protestos"},
    {10, u"10-Custas de cartório distribuidor"},
    {11, u"11-Custas de edital"},
    {12, u"12-Tarifa sobre devolução de título vencido"},
    {13, u"13-Tarifa sobre registro cobrada na baixa/liquidação"},
    {14, u"14-Tarifa sobre reapresentação automática"},
    {15, u"15-Tarifa sobre rateio de crédito"},
    {16, u"16-Tarifa sobre informações via fax"},
    {17, u"17-Tarifa sobre prorrogação de vencimento"},
    {18, u"18-Tarifa sobre alteração de abatimento/desconto"},
    {19, u"19-Tarifa sobre arquivo mensal (em ser)"},
    {20, u"20-Tarifa de emissão de bloquto pré-emitido pelo banco"},
};

// Occurrences 06, 09 and 17.
const TBolTextoCodigo kLiquidacoes[] = {
    {1, u"01-Por saldo"},
    {2, u"02-Por Conta"},
    {3, u"03-No próprio banco"},
    {4, u"04-Compensação eletônica"},
    {5, u"05-Compensação convencional"},
    {6, u"06-Por meio eletônico"},
    {7, u"07-Após feriado local"},
    {8, u"08-Em cartório"},
    {9, u"09-Comandada banco"},
    {10, u"10-Comandada cliente arquivo"},
    {11, u"11-Comandada cliente on-line"},
    {12, u"12-Decurso prazo - Cliente"},
    {13, u"13-Decurso prazo - Banco"},
    {14, u"14-Protestado"},
    {15, u"15-Título excluído"},
};

// The same frame as bank 001, with this bank's columns. In a return, LerCabecalhos has to run
// first, because it fills the model title m from which LerSegmentoT copies the beneficiary. For
// each title LerSegmentoT must then come before LerSegmentoU, which looks at the occurrence type
// the T segment set.
class TBolCnab240Banco033 : public TBolCnab240
{
protected:
    QString CodigoBanco() const override { return QStringLiteral("033"); }
    QString NomeBanco() const override { return QStringLiteral("SANTANDER"); }

    QString CabecalhoArquivo(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        // Built from an empty record instead of InicioCabecalhoArquivo, which bank 001 uses. The
        // fields up to GeracaoArquivo240 take 8 + 8 + 1 + 15 + 4 + 11 + 25 = 72 columns, so that
        // block starts at 73, where LerCabecalhos finds the beneficiary's name in a return. The
        // six blanks handed to it take the place of the time that bank 001 gets from
        // HoraDoArquivo.
        return TBolRegistro(240)
            .Literal(QStringLiteral("03300000"))
            .Brancos(8)
            .Literal(CodigoInscricao(p.Cedente.TipoInscricao, QStringLiteral("3")))
            .Numero(p.Cedente.NumeroCPFCGC, 15)
            .Numero(p.Cedente.ContaBancaria.CodigoAgencia, 4)
            .Numero(p.Cedente.CodigoCedente, 11)
            .Brancos(25)
            .GeracaoArquivo240(r, p, QStringLiteral("Banco Santander"), QString(6, u' '))
            .Literal(QStringLiteral("040"))
            .Brancos(74)
            .Linha();
    }

    QString CabecalhoLote(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        // The instructions become one text, cut by length and not at words: 55 characters give a
        // first message of 40 and a second of 15. What lies beyond the 80th character is not sent.
        // A text of 40 or fewer leaves the second message empty, since mid() past the end returns
        // an empty string.
        const QString mensagens = InstrucoesEmTexto(p);
        return InicioCabecalhoLote(p, QStringLiteral("  030 "))
            .Brancos(20)
            .Numero(p.Cedente.ContaBancaria.CodigoAgencia, 4)
            .Numero(p.Cedente.CodigoCedente, 11)
            .Brancos(5)
            .CedenteELote240(r, p, mensagens.mid(0, 40), mensagens.mid(40, 40))
            .Brancos(41)
            .Linha();
    }

    QStringList Segmentos(const TBolTitulo &t, int indice, int sequencial) const override
    {
        // Only sequencial sets the line numbers, so the title's position in the batch is not
        // needed.
        Q_UNUSED(indice);
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        const QString movimento = CodigoMovimento(t);

        // Branch and account are written out field by field where bank 001 calls Conta240, because
        // this layout puts the 11-column beneficiary code between them. Protest and write-off go
        // through ProtestoEBaixa240, while bank 001 works out both day counts itself.
        const QString p = InicioSegmento(sequencial, u'P', movimento)
                              .Numero(c.CodigoAgencia, 4)
                              .Numero(t.Cedente.CodigoCedente, 11)
                              .Numero(c.NumeroConta, 9)
                              .Numero(c.DigitoConta, 1)
                              .Brancos(2)
                              .Numero(t.NossoNumero, 13)
                              .Literal(QStringLiteral("111"))
                              .Brancos(2)
                              .Documento(t.SeuNumero, 15)
                              .VencimentoEEmissao240(t, QStringLiteral("00000 "), CodigoEspecie(t.EspecieDocumento))
                              .JurosDiarios240(t, QStringLiteral("3"))
                              .DescontoEAbatimento240(t)
                              .ProtestoEBaixa240(t, QStringLiteral("0"))
                              .Literal(QStringLiteral("00"))
                              .Brancos(11)
                              .Linha();

        // Takes the number after P's, so one title uses up two. The tail of 40 + 12 + 19 columns
        // is as wide as the 71 blanks of bank 001, but its middle 12 are zeros and must stay
        // digits.
        const QString q = SegmentoQ(sequencial + 1, movimento, t)
                              .Brancos(40)
                              .Zeros(12)
                              .Brancos(19)
                              .Linha();
        return {p, q};
    }

    QString TrailerLote(const TBolRemessa &, int linhasAntes, int) const override
    {
        // One run of blanks as wide as all the fields bank 001 writes here, 217 columns, so no
        // totals are sent.
        return InicioTrailerLote(linhasAntes).Brancos(217).Linha();
    }

    QString TrailerArquivo(const TBolRemessa &, int totalLinhas, int) const override
    {
        return TrailerArquivoUmLote(totalLinhas);
    }

    // Reads only the first line of the file, which must exist. The columns are those of the bank's
    // return header and differ from the remittance header above: there 37 to 47 hold the
    // beneficiary code, here the branch digit, a nine-digit account and its check digit. Changing
    // one of the two layouts therefore says nothing about the other.
    void LerCabecalhos(TBolRemessa &r, const QStringList &linhas, TBolTitulo &m) const override
    {
        // Wrapped in a TBolLinha because the file date and number below go through its readers,
        // which take a field name as well. Campo alone would do with the bare string, as in bank
        // 001.
        const TBolLinha h(linhas.first(), 0);
        TBolContaBancaria &c = m.Cedente.ContaBancaria;
        m.Cedente.TipoInscricao = InscricaoDeCodigo(Campo(h, 17, 17), QStringLiteral("1"), QStringLiteral("2"));
        m.Cedente.NumeroCPFCGC = Campo(h, 18, 32);
        // The columns read here give branch, account and name but no beneficiary code. Clearing it
        // keeps a code already in m from being copied to every title.
        m.Cedente.CodigoCedente.clear();
        c.Banco.DefinirCodigo(Campo(h, 1, 3));
        c.CodigoAgencia = Campo(h, 33, 36);
        c.DigitoAgencia = Campo(h, 37, 37);
        c.NumeroConta = Campo(h, 38, 46);
        c.DigitoConta = Campo(h, 47, 47);
        m.Cedente.Nome = Campo(h, 73, 102).trimmed();
        // Only the day is read, so the time is set to midnight. If the date comes back null, the
        // QDateTime is invalid too and does not turn into some default day.
        r.DataArquivo = QDateTime(h.Ler(144, 151, u"DataArquivo", LerData8OuVazia), QTime(0, 0));
        // Six columns hold at most 999999, so the narrowing to qint32 loses nothing.
        r.NumeroArquivo = qint32(h.Inteiro(158, 163, u"NumeroArquivo"));
    }

    void LerSegmentoT(const TBolLinha &l, const TBolTitulo &m, TBolTitulo &t) const override
    {
        // Stored before anything else because the rejection text at the end of this method is
        // chosen by it. The same two columns are used three times: kept as sent, turned into a
        // text, and mapped to the occurrence type.
        t.OcorrenciaOriginal = Campo(l, 16, 17);
        t.DescricaoOcorrenciaOriginal = l.Ler(16, 17, u"OcorrenciaOriginal", [](const QString &c) {
            return TBolBanco033::VerificaOcorrenciaOriginal(c, laCNAB240);
        });
        // LerSegmentoU tests this type to decide whether the title gets a credit date.
        t.TipoOcorrencia = OcorrenciaRetorno(int(l.Inteiro(16, 17, u"OcorrenciaOriginal")));
        // Twelve columns, the width in which the slip and the barcode write the number.
        t.NossoNumero = Campo(l, 41, 52);
        t.SeuNumero = Campo(l, 55, 69).trimmed();
        t.DataVencimento = l.Ler(70, 77, u"DataVencimento", LerData8OuVazia);
        t.ValorDocumento = l.Valor(78, 92, u"ValorDocumento");
        // The beneficiary comes from the file header by way of m, not from this line, so each
        // title carries the same one.
        t.Cedente.Assign(m.Cedente);
        t.Sacado.TipoInscricao = InscricaoDeCodigo(Campo(l, 128, 128), QStringLiteral("1"), QStringLiteral("2"));
        t.Sacado.NumeroCPFCGC = Campo(l, 129, 143);
        t.Sacado.Nome = Campo(l, 144, 183).trimmed();
        t.ValorDespesaCobranca = l.Valor(194, 208, u"ValorDespesaCobranca");
        // Trimmed so that ten blanks become an empty string, which VerificaMotivoRejeicaoComando
        // answers with no text. Untrimmed they would match none of its blank cases, as the longest
        // of those is two characters.
        t.MotivoRejeicaoComando = Campo(l, 209, 218).trimmed();
        // The lambda ignores the raw field it is given and uses the trimmed one from t, so the
        // assignments to MotivoRejeicaoComando and OcorrenciaOriginal must both stay ahead of this
        // call.
        t.DescricaoMotivoRejeicaoComando = l.Ler(209, 218, u"MotivoRejeicaoComando", [&](const QString &) {
            return TBolBanco033::VerificaMotivoRejeicaoComando(t.OcorrenciaOriginal, t.MotivoRejeicaoComando, laCNAB240);
        });
    }

    void LerSegmentoU(const TBolLinha &l, TBolTitulo &t) const override
    {
        LerValoresSegmentoU(l, t, false);
        // The paid value is what settlement posts; blanks mean nothing paid.
        t.ValorRecebido = l.ValorOuZero(78, 92, u"ValorRecebido");
        // For any other occurrence both dates keep the value they had, so a confirmed entry or a
        // rejection does not look settled.
        if (t.TipoOcorrencia == toRetornoLiquidado) {
            t.DataCredito = l.Ler(146, 153, u"DataCredito", LerData8OuVazia);
            // In a return DataBaixa is the day the paid title is credited; the remittance of bank
            // 001 uses the same field for a write-off deadline counted from the due date.
            t.DataBaixa = t.DataCredito;
        }
    }
};

} // namespace

bool TBolBanco033::GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const
{
    // A new frame object for each call; the hooks are const and the class has no fields, so two
    // files cannot affect each other.
    return TBolCnab240Banco033().GerarRemessa(remessa, linhas);
}

bool TBolBanco033::LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const
{
    return TBolCnab240Banco033().LerRetorno(remessa, linhas);
}

// Expects the code as the two characters of the file: "06" is read as 6 and gives "06-Liquidação".
// Two blanks give an empty text before any number is parsed. CNAB 400 codes are looked up in the
// texts of bank 001, and any other layout gives an empty text.
QString TBolBanco033::VerificaOcorrenciaOriginal(const QString &codigo, TLayoutArquivo layout)
{
    if (codigo == QLatin1String("  "))
        return QString();
    switch (layout) {
    case laCNAB240: return TextoDoCodigo(kOcorrencias240, int(LerInteiro(codigo)));
    case laCNAB400: return TBolBanco001::VerificaOcorrenciaOriginal(codigo);
    default: return QString();
    }
}

// The number is clamped while still 64 bits wide, because the ten-column field can exceed an int:
// 4294967299 cut to 32 bits would become 3 and find a text that does not belong to it. Clamped, it
// becomes 1000, and no table here goes beyond 99.
QString TBolBanco033::VerificaMotivoRejeicaoComando(const QString &ocorrencia, const QString &motivo, TLayoutArquivo layout)
{
    // Tested ahead of the layout, so a missing reason gives an empty text in CNAB 400 as well.
    if (motivo.isEmpty() || motivo == QLatin1String("  ") || motivo == QLatin1String("00"))
        return QString();
    // Bank 001's texts depend on the reason alone, so the occurrence plays no part in this layout.
    if (layout == laCNAB400)
        return TBolBanco001::VerificaMotivoRejeicaoComando(motivo);
    if (layout != laCNAB240)
        return QString();
    // The same number means different things by occurrence: 03 is an invalid segment code after a
    // rejected entry (03), a suspension fee after 28, and payment at the bank itself after 06. An
    // occurrence outside the three groups returns an empty text, so a new one has to be added to a
    // group here. The span only points at the static tables and copies no rows.
    std::span<const TBolTextoCodigo> tabela;
    if (ocorrencia == QLatin1String("02") || ocorrencia == QLatin1String("03") || ocorrencia == QLatin1String("26")
        || ocorrencia == QLatin1String("30"))
        tabela = kRejeicoes;
    else if (ocorrencia == QLatin1String("28"))
        tabela = kTarifas;
    else if (ocorrencia == QLatin1String("06") || ocorrencia == QLatin1String("09") || ocorrencia == QLatin1String("17"))
        tabela = kLiquidacoes;
    else
        return QString();
    // The whole field is one number, so a field of two codes finds no text.
    return TextoDoCodigo(tabela, int(std::clamp<qint64>(LerInteiro(motivo), -1, 1000)));
}

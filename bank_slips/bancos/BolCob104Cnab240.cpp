// Bank 104 on the CNAB 240 frame: one batch of P, Q and (with instructions)
// S segments; the return reads T and the long U segments.
#include "bank_slips/bancos/BolCob104.h"

#include <QTime>

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolCnab240.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"

namespace {

// Reason codes of the CNAB 240 return, separate from the CNAB 400 table because the same number
// means different things: 08 is an invalid nosso número here, but a title already moved that day
// there. Each text carries its own number. The list has gaps, such as 4 and 17, which LerSegmentoT
// covers with a generic text.
const TBolTextoCodigo kMotivos[] = {
    {1, u"01 - Codigo do banco invalido"},
    {2, u"02 - Código do registro invalido"},
    {3, u"03 - Código do segmento invalido"},
    {5, u"05 - Código de movimento invalido"},
    {6, u"06 - Tipo/numero de inscricao do cedente invalidos"},
    {7, u"07 - Agência/Conta/DV invalido"},
    {8, u"08 - Nosso numero invalido"},
    {9, u"09 - Nosso numero duplicado"},
    {10, u"10 - Carteira invalida"},
    {11, u"11 - Forma de cadastramento do titulo invalido"},
    {12, u"12 - Tipo de documento invalido"},
    {13, u"13 - Identificacao da emissao do bloqueto invalida"},
    {14, u"14 - Identificacao da distribuicao do bloqueto invalida"},
    {15, u"15 - Caracteristicas da cobrança incompativeis"},
    {16, u"16 - Data de vencimento invalida"},
    {20, u"20 - Valor do titulo invalido"},
    {21, u"21 - Especie do titulo invalida"},
    {23, u"23 - Aceite invalido"},
    {24, u"24 - Data da emissao invalida"},
    {26, u"26 - Codigo de juros de mora invalido"},
    {27, u"27 - Valor/Taxa de juros de mora invalido"},
    {28, u"28 - Codigo do desconto invalido"},
    {29, u"29 - Valor do desconto maior ou igual ao valor do titulo"},
    {30, u"30 - Desconto a conceder nao confere"},
    {32, u"32 - Valor do IOF invalido"},
    {33, u"33 - Valor do abatimento invalido"},
    {37, u"37 - Codigo para protesto invalido"},
    {38, u"38 - Prazo para protesto invalido"},
    {40, u"40 - Titulo com ordem de protesto emitida"},
    {42, u"42 - Codigo para baixa/devolucao invalido"},
    {43, u"43 - Prazo para baixa/devolucao invalido"},
    {44, u"44 - Codigo da moeda invalido"},
    {45, u"45 - Nome do sacado nao informado"},
    {46, u"46 - Tipo/numero de inscricao do sacado invalidos"},
    {47, u"47 - Endereco do sacado não informado"},
    {48, u"48 - CEP invalido"},
    {49, u"49 - CEP sem praca de cobranca (nao localizado)"},
    {52, u"52 - Unidade da federacao invalida"},
    {53, u"53 - Tipo/numero de inscricao do sacador/avalista invalidos"},
    {57, u"57 - Codigo da multa invalido"},
    {58, u"58 - Data da multa invalida"},
    {59, u"59 - Valor/Percentual da multa invalido"},
    {60, u"60 - Movimento para titulo nao cadastrado"},
    {61, u"61 - Agencia cobradora invalida"},
    {62, u"62 - Tipo de impressao invalido"},
    {63, u"63 - Entrada para titulo ja cadastrado"},
    {68, u"68 - Movimentacao invalida para o titulo"},
    {69, u"69 - Alteracao de dados invalida"},
    {70, u"70 - Apelido do cliente nao cadastrado"},
    {71, u"71 - Erro na composição do arquivo"},
    {72, u"72 - Lote de servico invalido"},
    {73, u"73 - Codigo do cedente invalido"},
    {74, u"74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente"},
    {75, u"75 - Nome da empresa invalido"},
    {76, u"76 - Nome do banco invalido"},
    {77, u"77 - Codigo da remessa invalido"},
    {78, u"78 - Data/Hora de geracao do arquivo invalida"},
    {79, u"79 - Numero sequencial do arquivo invalido"},
    {80, u"80 - Numero da versao do Layout do arquivo/lote invalido"},
    {81, u"81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
    {82, u"82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
    {83, u"83 - Tipo/numero de inscricao da empresa invalidos"},
    {84, u"84 - Tipo de operacao invalido"},
    {85, u"85 - Tipo de servico invalido"},
    {86, u"86 - Forma de lancamento invalido"},
    {87, u"87 - Numero da remessa invalido"},
    {88, u"88 - Numero da remessa menor/igual que da remessa anterior"},
    {89, u"89 - Lote de servico divergente"},
    {90, u"90 - Numero sequencial do registro invalido"},
    {91, u"91 - Erro na sequência de segmento do registro detalhe"},
    {92, u"92 - Código de movimento divergente entre grupo de segmentos"},
    {93, u"93 - Quantidade de registros no lote invalido"},
    {94, u"94 - Quantidade de registros no lote divergente"},
    {95, u"95 - Quantidade de lotes do arquivo invalido"},
    {96, u"96 - Quantidade de lotes no arquivo divergente"},
    {97, u"97 - Quantidade de registros no arquivo invalido"},
    {98, u"98 - Quantidade de registros no arquivo divergente"},
};

// Lines holding only blanks do not count, and an empty list gives false, so such a title goes out
// without an S segment.
bool temInstrucoes(const TBolTitulo &t)
{
    for (const QString &l : t.Instrucoes)
        if (!l.trimmed().isEmpty())
            return true;
    return false;
}

// Supplies the bank's part of the CNAB 240 frame. The base class runs the remittance and the
// return and calls these overrides for each header, title and trailer. The class adds no fields of
// its own, so the two methods at the end of the file create a temporary object for each call; what
// must pass from one reading step to another travels in the TBolRemessa and in the model title m.
class TBolCnab240Banco104 : public TBolCnab240
{
protected:
    // The constants in BolCob104.cpp sit in an unnamed namespace and cannot be reached from here,
    // so code and name are repeated; a change to either has to be made in both places.
    QString CodigoBanco() const override { return QStringLiteral("104"); }
    QString NomeBanco() const override { return QStringLiteral("Caixa Econ. Federal"); }

    // Five digits in this layout, against four on the slip and in CNAB 400: agency 1234 becomes
    // 01234.
    static QString Agencia(const TBolTitulo &t) { return NumeroFixo(t.Cedente.ContaBancaria.CodigoAgencia, 5); }
    // Computed from the padded five digits, not taken from the account's DigitoAgencia.
    static QString DigitoAgencia(const TBolTitulo &t) { return Modulo11(Agencia(t), 9); }
    // Despite its name, this field carries the assignor's code with the bank; LerCabecalhos reads
    // it back into NumeroConta in the same way.
    static QString Conta(const TBolTitulo &t) { return NumeroFixo(t.Cedente.ContaBancaria.NumeroConta, 6); }
    // The common kinds, and the insurance policy this bank has a code for.
    static QString Especie(TEspecieDocumento e)
    {
        // The policy is caught before CodigoEspecie, which handles every other kind.
        return e == edApoliceSeguro ? QStringLiteral("20") : CodigoEspecie(e);
    }

    QString CabecalhoArquivo(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        // The time is taken from the clock when the header is built, as six digits (09:05:07 gives
        // 090507), so generating the same remittance twice gives files that differ here. Any
        // TipoMovimento other than tmRemessaTeste is marked as production; reasons 81 and 82 of
        // the table above are the bank's refusals over the test mark.
        return InicioCabecalhoArquivo(p)
            .Zeros(20)
            .Literal(Agencia(p))
            .Literal(DigitoAgencia(p))
            .Literal(Conta(p))
            .Zeros(7)
            .Literal(QStringLiteral("0"))
            .GeracaoArquivo240(r, p, QStringLiteral("CAIXA ECONOMICA FEDERAL"), QTime::currentTime().toString(QStringLiteral("HHmmss")))
            .Literal(QStringLiteral("050"))
            .Zeros(5)
            .Brancos(20)
            .Texto(r.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"), 20)
            .Brancos(29)
            .Linha();
    }

    QString CabecalhoLote(const TBolRemessa &r, const TBolTitulo &p) const override
    {
        // The account goes in twice, before the fourteen zeros and again after the agency and its
        // digit. Both come from Conta, so they cannot differ.
        return InicioCabecalhoLote(p, QStringLiteral("00030 "))
            .Literal(Conta(p))
            .Zeros(14)
            .Literal(Agencia(p))
            .Literal(DigitoAgencia(p))
            .Literal(Conta(p))
            .Zeros(7)
            .Literal(QStringLiteral("0"))
            .CedenteELote240(r, p)
            .Zeros(8)
            .Brancos(33)
            .Linha();
    }

    // Returns two records for a title, or three when it has instructions. sequencial is the number
    // of the first one: starting at 4, P is 4, Q is 5 and S is 6. As the count varies, the next
    // title's number has to follow from the lines returned, not from a fixed step.
    QStringList Segmentos(const TBolTitulo &t, int indice, int sequencial) const override
    {
        Q_UNUSED(indice);
        // Taken once and shared by all the title's segments; the bank refuses a group whose
        // movement codes differ (reason 92).
        const QString movimento = CodigoMovimento(t);

        QStringList r;
        // The seventeen digits of the nosso número start at column 41 here, after 17 columns of
        // common start, 5 + 1 + 6 of agency and account and 11 zeros. The return's T segment has
        // them one column earlier, at 40-56, so the two positions must not be aligned. SeuNumero
        // is written with eleven digits, the same width that LerSegmentoT reads back.
        // NossoNumeroSIGCB throws on a number it cannot fit, before any line of this title is
        // returned.
        r << InicioSegmento(sequencial, u'P', movimento)
                 .Literal(Agencia(t))
                 .Literal(DigitoAgencia(t))
                 .Literal(Conta(t))
                 .Zeros(8)
                 .Zeros(3)
                 .Literal(TBolBanco104::NossoNumeroSIGCB(t.NossoNumero))
                 .Literal(QStringLiteral("112"))
                 .Literal(CodigoEmissao(t, QStringLiteral("10"), QStringLiteral("20")))
                 .Numero(t.SeuNumero, 11)
                 .Brancos(4)
                 .VencimentoEEmissao240(t, QStringLiteral("00000") + NumeroFixo(t.Cedente.ContaBancaria.DigitoAgencia, 1),
                                        Especie(t.EspecieDocumento))
                 .JurosDiarios240(t, QStringLiteral("3"))
                 .DescontoEAbatimento240(t)
                 .ProtestoEBaixa240(t, QStringLiteral("3"))
                 .Literal(QStringLiteral("09"))
                 .Zeros(10)
                 .Brancos(1)
                 .Linha();

        // Q always follows P, so its number is fixed at one more.
        r << SegmentoQ(sequencial + 1, movimento, t)
                 .Brancos(71)
                 .Linha();

        // S comes last because it is optional: leaving it out makes no gap in the numbering of P
        // and Q.
        if (temInstrucoes(t)) {
            TBolRegistro s = InicioSegmento(sequencial + 2, u'S', movimento);
            s.Literal(QStringLiteral("3"));
            // Four texts are always written, since the record has a fixed width: 17 + 1 + 4 x 40 +
            // 62 = 240. With two instructions the other two fields are blank, and the size check
            // keeps at() within the list. Entries after the fourth are not sent.
            for (int i = 0; i < 4; ++i)
                s.Texto(i < t.Instrucoes.size() ? t.Instrucoes.at(i) : QString(), 40);
            r << s.Brancos(62).Linha();
        }
        return r;
    }

    // linhasAntes is passed on without adjustment. For one title with P and Q, the lines before
    // this trailer are the file header, the batch header, P and Q, four in all; the batch's own
    // records are its header, P, Q and the trailer, also four. The file header left out and the
    // trailer added cancel each other.
    QString TrailerLote(const TBolRemessa &, int linhasAntes, int) const override
    {
        // The batch's own records: its header, the segments and this trailer.
        return InicioTrailerLote(linhasAntes)
            .Zeros(69)
            .Brancos(148)
            .Linha();
    }

    QString TrailerArquivo(const TBolRemessa &, int totalLinhas, int) const override
    {
        return TrailerArquivoUmLote(totalLinhas);
    }

    // This bank's return is not checked for the batch mark.
    void VerificarCabecalhos(const TBolRemessa &remessa, const QStringList &linhas) const override
    {
        VerificarCabecalhoArquivo(remessa, linhas);
    }

    void LerCabecalhos(TBolRemessa &r, const QStringList &linhas, TBolTitulo &m) const override
    {
        // Fills m, the model whose assignor LerSegmentoT gives to every title, so this has to run
        // before any segment is read. It uses the first two lines without checking that they
        // exist; LerRetornoCNAB240 has already refused anything shorter than four.
        const TBolLinha h(linhas.first(), 0);
        // Has to stay ahead of the assignments below, which replace whatever it stored in the same
        // fields.
        LerCedenteDoCabecalho(h.Texto(), m);
        // After the agency the header names the assignor by its code with
        // the bank (59-64, where the remittance writes it); 65-72 are the
        // bank's own zeros, no account digits.
        m.Cedente.ContaBancaria.NumeroConta = Campo(h, 59, 64);
        m.Cedente.ContaBancaria.DigitoConta.clear();
        m.Cedente.CodigoCedente = Campo(h, 33, 47);
        m.Cedente.DigitoCodigoCedente = Campo(h, 48, 48);
        // Only the date is kept: the time part is set to midnight, and the hour the file was
        // generated is not read.
        r.DataArquivo = QDateTime(h.Ler(144, 151, u"DataArquivo", LerData8OuVazia), QTime(0, 0));
        // The number comes from the second line, the batch header, not from the file header. Eight
        // digits reach 99999999 at most, which fits a qint32.
        r.NumeroArquivo = qint32(TBolLinha(linhas.at(1), 1).Inteiro(184, 191, u"NumeroArquivo"));
    }

    void LerSegmentoT(const TBolLinha &l, const TBolTitulo &m, TBolTitulo &t) const override
    {
        // The bank's own two characters are kept next to the translated type, so the original code
        // remains available after the mapping.
        t.OcorrenciaOriginal = Campo(l, 16, 17);
        t.TipoOcorrencia = OcorrenciaRetorno(int(l.Inteiro(16, 17, u"OcorrenciaOriginal")));
        if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
            const QString motivo = Campo(l, 214, 215);
            // Only the two columns 214-215 are looked up, so no limit on the value is needed
            // before the conversion to int. "08" gives the listed text, while "04" has no entry
            // and gives "04 - Outros motivos".
            const QString texto = TextoDoCodigo(kMotivos, int(l.Inteiro(214, 215, u"MotivoRejeicaoComando")));
            t.MotivoRejeicaoComando = texto.isEmpty() ? motivo + QStringLiteral(" - Outros motivos") : texto;
        }
        // The modality (40-41) and the number (42-56): the seventeen digits
        // the slip and the remittance carry.
        t.NossoNumero = Campo(l, 40, 56);
        t.SeuNumero = Campo(l, 59, 69);
        t.DataVencimento = l.Ler(74, 81, u"DataVencimento", LerData8OuVazia);
        t.ValorDocumento = l.ValorOuZero(82, 96, u"ValorDocumento");
        // No assignor is read from the segment itself; each title receives the one LerCabecalhos
        // put into m.
        t.Cedente.Assign(m.Cedente);
        t.Sacado.TipoInscricao = InscricaoDeCodigo(Campo(l, 133, 133), QStringLiteral("1"), QStringLiteral("2"));
        t.Sacado.NumeroCPFCGC = Campo(l, 135, 148);
        t.Sacado.Nome = Campo(l, 149, 188).trimmed();
        t.ValorDespesaCobranca = l.ValorOuZero(199, 213, u"ValorDespesaCobranca");
    }

    // The bank sends U segments with nothing after position 200; they carry
    // no values and are passed over.
    bool IgnorarSegmentoU(const QString &linha) const override { return linha.trimmed().size() <= 200; }

    // Completes the title that the T segment started, with the amounts and dates that T does not
    // carry. For a U segment passed over by IgnorarSegmentoU these fields keep the values they
    // had.
    void LerSegmentoU(const TBolLinha &l, TBolTitulo &t) const override
    {
        t.ValorMoraJuros = l.ValorOuZero(18, 32, u"ValorMoraJuros");
        t.ValorDesconto = l.ValorOuZero(33, 47, u"ValorDesconto");
        t.ValorAbatimento = l.ValorOuZero(48, 62, u"ValorAbatimento");
        t.ValorIOF = l.ValorOuZero(63, 77, u"ValorIOF");
        t.ValorRecebido = l.ValorOuZero(80, 92, u"ValorRecebido");
        t.ValorOutrasDespesas = l.ValorOuZero(108, 122, u"ValorOutrasDespesas");
        t.ValorOutrosCreditos = l.ValorOuZero(123, 137, u"ValorOutrosCreditos");
        // The only place in this class that sets DataOcorrencia; LerSegmentoT reads the occurrence
        // code but no date for it.
        t.DataOcorrencia = l.Ler(138, 145, u"DataOcorrencia", LerData8OuVazia);
        t.DataCredito = l.Ler(146, 153, u"DataCredito", LerData8OuVazia);
    }
};

} // namespace

bool TBolBanco104::GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const
{
    return TBolCnab240Banco104().GerarRemessa(remessa, linhas);
}

bool TBolBanco104::LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const
{
    // Cleared before the length check, so a file that is refused leaves an empty list and not the
    // titles of an earlier reading.
    remessa.Titulos.Clear();
    // This minimum is also what makes the direct access to the second line in LerCabecalhos valid.
    if (linhas.size() < 4)
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    return TBolCnab240Banco104().LerRetorno(remessa, linhas);
}

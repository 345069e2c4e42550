/*
 * Writes CNAB 240 remittances and reads CNAB 240 returns for a bank class, keeping the order of
 * the records and the checks common to them. GerarRemessa asks for the file header, batch header,
 * segments and trailers in file order and tests the length of what it gets. LerRetorno validates
 * the headers, finds the trailer and checks its counts before it reads a title, then joins T and U
 * segments into titles. The Inicio… functions return records still open, which the caller
 * completes up to 240 positions. The remaining functions translate codes or read fixed positions.
 * Everything written goes into one batch, 0001, while a return may hold several.
 */
#include "bank_slips/BolCnab240.h"

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"

#include <stdexcept>

namespace {

// A wrong length here comes from the layout code and not from the user's data, hence logic_error
// instead of EBolErro. The argument itself is returned, so a temporary passed in lives just to the
// end of the calling statement, long enough to be appended.
const QString &conferir(const QString &linha)
{
    if (linha.size() != 240)
        throw std::logic_error(QStringLiteral("registro CNAB 240 com %1 posições").arg(linha.size()).toStdString());
    return linha;
}

} // namespace

void TBolCnab240::VerificarTitulo(const TBolTitulo &titulo) const
{
    if (CodigoBancoBusca(titulo.Cedente.ContaBancaria.Banco.Codigo()) != CodigoBanco())
        throw EBolErro(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                           .arg(titulo.NossoNumero, CodigoBanco(), NomeBanco()));
}

// The first title supplies the assignor data for both headers, so it is checked before they are
// written. An empty list is refused, since there would be no title to take that data from.
bool TBolCnab240::GerarRemessa(const TBolRemessa &remessa, QStringList &linhas) const
{
    linhas.clear();
    const TBolTituloList &titulos = remessa.Titulos;
    if (titulos.Vazia())
        throw EBolErro(QStringLiteral("Não há títulos para gerar remessa"));
    const TBolTitulo &primeiro = titulos.GetTitulo(0);
    VerificarTitulo(primeiro);

    // Two segments a title, two headers and two trailers. This is a capacity hint; a title with
    // more segments still fits.
    linhas.reserve(titulos.Count() * 2 + 4);
    EscreverTitulo(primeiro, 0, [&] {
        linhas << conferir(CabecalhoArquivo(remessa, primeiro));
        linhas << conferir(CabecalhoLote(remessa, primeiro));
    });
    // Numbers the segments within the batch and runs on from title to title. If the first title
    // yields two segments, they are 1 and 2 and the second title starts at 3.
    int sequencial = 1;
    for (int i = 0; i < titulos.Count(); ++i) {
        const TBolTitulo &t = titulos.GetTitulo(i);
        VerificarTitulo(t);
        QStringList segmentos;
        EscreverTitulo(t, i, [&] { segmentos = Segmentos(t, i, sequencial); });
        for (const QString &s : segmentos)
            linhas << conferir(s);
        sequencial += int(segmentos.size());
    }
    // The size is taken before the trailer is added, and it equals the batch's own count: the file
    // header, which is outside the batch, makes up for the trailer not yet there. With four
    // segments, 2 + 4 = 6 lines stand here, and the batch also has 1 + 4 + 1 = 6 records.
    linhas << conferir(TrailerLote(remessa, int(linhas.size()), titulos.Count()));
    // This total covers the whole file, so one is added for the file trailer itself: in the same
    // example, 7 lines stand and 8 is passed.
    linhas << conferir(TrailerArquivo(remessa, int(linhas.size()) + 1, titulos.Count()));
    return true;
}

// The file header is judged first, so a file of another bank or kind gets that message and not the
// one about the batch. The size test must precede at(1). Offset 8 is position 9: "T" marks a
// return batch and "01" collection.
void TBolCnab240::VerificarCabecalhos(const TBolRemessa &remessa, const QStringList &linhas) const
{
    VerificarCabecalhoArquivo(remessa, linhas);
    if (linhas.size() < 2 || linhas.at(1).mid(8, 3) != QLatin1String("T01"))
        throw EBolErro(QStringLiteral("Este não é um lote de retorno de cobrança"));
}

// Needs at least one line, which LerRetorno has ensured. Offsets count from 0: 142 is position
// 143, where "2" means a return and "1" a remittance, and 7 is position 8, the record type.
void TBolCnab240::VerificarCabecalhoArquivo(const TBolRemessa &remessa, const QStringList &linhas) const
{
    const QString &h = linhas.first();
    if (h.mid(142, 1) != QLatin1String("2"))
        throw EBolErro(remessa.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (h.left(3) != CodigoBanco())
        throw EBolErro(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(CodigoBanco(), NomeBanco()));
    if (h.mid(7, 1) != QLatin1String("0"))
        throw EBolErro(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
}

// The titles are cleared before any check, so a refused file does not leave those of an earlier
// reading behind. The layout is set even when the length is refused, as laOutro.
bool TBolCnab240::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (linhas.first().size() != 240) {
        remessa.LayoutArquivo = laOutro;
        throw EBolErro(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(linhas.first().size()));
    }
    remessa.LayoutArquivo = laCNAB240;
    VerificarCabecalhos(remessa, linhas);
    // Holds what the headers say of the assignor; LerTituloSegmentoT copies it into a title.
    TBolTitulo modelo;
    LerCabecalhos(remessa, linhas, modelo);

    // The trailers are found by their record type (position 8): titles end
    // at the file trailer, which must follow a batch trailer. A file cut
    // short has neither and is refused rather than read in part.
    const auto tipo = [&](qsizetype i) { return linhas.at(i).mid(7, 1); };
    qsizetype fim = 2;
    while (fim < linhas.size() && tipo(fim) != u'9')
        ++fim;
    if (fim >= linhas.size())
        throw EBolErro(QStringLiteral("Linha %1: o retorno está incompleto, sem o trailer de arquivo (registro tipo 9)").arg(linhas.size() + 1));
    if (tipo(fim - 1) != u'5')
        throw EBolErro(QStringLiteral("Linha %1: o retorno está incompleto, sem o trailer de lote (registro tipo 5) antes do trailer de arquivo")
                           .arg(fim + 1));

    // Must come before the titles are read, so that a file with a record lost or doubled adds none
    // of them.
    ConferirContagens(linhas, fim);

    const auto segmento = [&](qsizetype i, QChar s) { return SegmentoDe(linhas.at(i)) == s; };
    qsizetype i = 2;
    // A T and the U right after it make one title; a T alone or a U alone makes one too. The
    // sequence T, U, T, T, U therefore gives three titles.
    while (i < fim) {
        TBolTitulo titulo;
        bool lido = false;
        if (segmento(i, u'T')) {
            LerSegmentoT(TBolLinha(linhas.at(i), i), modelo, titulo);
            ++i;
            lido = true;
        }
        // The index may have moved past the T, so the limit is tested again. A U to be ignored is
        // not consumed here: the title of its T is still added, and the next turn steps over the
        // line.
        if (i < fim && segmento(i, u'U') && !IgnorarSegmentoU(linhas.at(i))) {
            LerSegmentoU(TBolLinha(linhas.at(i), i), titulo);
            ++i;
            lido = true;
        }
        // Any other line (another segment, a second batch's header or
        // trailer, an ignored U) is passed over; without this the walk
        // would stand on it for ever.
        if (!lido) {
            ++i;
            continue;
        }
        remessa.Titulos.IncluirCopia(titulo);
    }
    return true;
}

// Compares the counts in the trailers with the lines present; `fim` is the index of the file
// trailer. For a file header, batch header, T, U, batch trailer and file trailer, `fim` is 5: the
// batch must state 5 - 1 = 4 + 0 records from index 1 to 4, and the file 1 batch and 6 records.
void TBolCnab240::ConferirContagens(const QStringList &linhas, qsizetype fim)
{
    const auto falha = [](qint64 contado, qint64 havia, const char *oque) {
        return QStringLiteral("o trailer conta %1 %2, e o arquivo tem %3: falta ou sobra um registro, e o arquivo de "
                              "retorno não foi lido")
            .arg(contado)
            .arg(QString::fromUtf8(oque))
            .arg(havia);
    };
    // Line 2 is the first batch header (VerificarCabecalhos); any other
    // starts by its record type.
    qsizetype lotes = 1;
    // Index of the current batch's header. It moves with each new header, so a batch trailer is
    // measured against its own batch; both ends count, hence the + 1 below.
    qsizetype inicioLote = 1;
    for (qsizetype k = 2; k < fim; ++k) {
        const QString tipo = linhas.at(k).mid(7, 1);
        if (tipo == u'1') {
            ++lotes;
            inicioLote = k;
        } else if (tipo == u'5') {
            const TBolLinha l(linhas.at(k), k);
            const qint64 n = l.Inteiro(18, 23, u"QuantidadeRegistrosLote");
            if (n != k - inicioLote + 1)
                l.Falhar(18, 23, u"QuantidadeRegistrosLote", falha(n, k - inicioLote + 1, "registros no lote"));
        }
    }
    const TBolLinha trailer(linhas.at(fim), fim);
    const qint64 nLotes = trailer.Inteiro(18, 23, u"QuantidadeLotes");
    if (nLotes != lotes)
        trailer.Falhar(18, 23, u"QuantidadeLotes", falha(nLotes, lotes, "lotes"));
    const qint64 nRegistros = trailer.Inteiro(24, 29, u"QuantidadeRegistros");
    if (nRegistros != fim + 1)
        trailer.Falhar(24, 29, u"QuantidadeRegistros", falha(nRegistros, fim + 1, "registros"));
}

// `outro` is the code for any other kind of inscription, because it depends on the record: the
// headers here pass "3" and segment Q passes "9".
QString TBolCnab240::CodigoInscricao(TTipoInscricao tipo, const QString &outro)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    default: return outro;
    }
}

// The codes common to all layouts take precedence over this table. Waiving interest and changing
// the payer's name or address share "31". A command found in neither place raises an error.
QString TBolCnab240::CodigoMovimento(const TBolTitulo &t)
{
    return CodigoOcorrenciaDoBanco(t, {{toRemessaConcederDesconto, "07"}, {toRemessaCancelarDesconto, "08"},
                                       {toRemessaCancelarInstrucaoProtesto, "10"}, {toRemessaDispensarJuros, "31"},
                                       {toRemessaAlterarNomeEnderecoSacado, "31"}});
}

// The bank chooses the codes for the first two cases; the other two are fixed. The throw is
// reached by a value outside the four listed.
QString TBolCnab240::CodigoEmissao(const TBolTitulo &t, const QString &banco, const QString &cliente)
{
    switch (t.EmissaoBoleto) {
    case ebBancoEmite: return banco;
    case ebClienteEmite: return cliente;
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: return QStringLiteral("52");
    }
    throw EBolErro(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2")
                       .arg(t.NossoNumero, t.SeuNumero));
}

// A kind without a code of its own goes out as "99" and is not refused, unlike an unknown command
// in CodigoMovimento.
QString TBolCnab240::CodigoEspecie(TEspecieDocumento e)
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

// An unlisted code becomes toRetornoOutrasOcorrencias, so it does not stop the reading of the
// file.
TTipoOcorrencia TBolCnab240::OcorrenciaRetorno(int c)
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

// Fills positions 1 to 32, given a bank code of three digits; the caller goes on at 33.
// LerCedenteDoCabecalho reads the inscription back from the same places, 18 and 19 to 32.
TBolRegistro TBolCnab240::InicioCabecalhoArquivo(const TBolTitulo &p) const
{
    TBolRegistro r(240);
    r.Literal(CodigoBanco() + QStringLiteral("00000"))
        .Brancos(9)
        .Literal(CodigoInscricao(p.Cedente.TipoInscricao, QStringLiteral("3")))
        .Numero(p.Cedente.NumeroCPFCGC, 14);
    return r;
}

// `versao` is written unpadded, so its length decides where the inscription falls: six characters
// put the kind in position 18 and the number in 19 to 33. The number has 15 places here, against
// 14 in the file header.
TBolRegistro TBolCnab240::InicioCabecalhoLote(const TBolTitulo &p, const QString &versao) const
{
    TBolRegistro r(240);
    r.Literal(CodigoBanco() + QStringLiteral("00011R01") + versao)
        .Literal(CodigoInscricao(p.Cedente.TipoInscricao, QStringLiteral("3")))
        .Numero(p.Cedente.NumeroCPFCGC, 15);
    return r;
}

QString TBolCnab240::HoraDoArquivo(const TBolRemessa &r)
{
    return r.DataArquivo.isValid() ? r.DataArquivo.time().toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
}

// Fills positions 1 to 17 when `movimento` has two characters: bank, batch 0001, record type 3,
// number (9 to 13), segment letter (14), a blank and the command.
TBolRegistro TBolCnab240::InicioSegmento(int sequencial, QChar segmento, const QString &movimento) const
{
    TBolRegistro r(240);
    r.Literal(CodigoBanco() + QStringLiteral("00013")).Numero(sequencial, 5).Literal(QString(segmento) + u' ').Literal(movimento);
    return r;
}

// `linhasAntes` lands in positions 18 to 23, the field that ConferirContagens checks in a return.
// It is written as given, so it must already be the batch's record count.
TBolRegistro TBolCnab240::InicioTrailerLote(int linhasAntes) const
{
    TBolRegistro r(240);
    r.Literal(CodigoBanco() + QStringLiteral("00015")).Brancos(9).Numero(linhasAntes, 6);
    return r;
}

// Fills positions 18 to 169 after the common start and leaves 170 to 240 to the caller. The
// address is joined before it is cut to 40 places, so a long street pushes out the complement
// first. A CEP of five digits, "12345", becomes "12345000".
TBolRegistro TBolCnab240::SegmentoQ(int sequencial, const QString &movimento, const TBolTitulo &t) const
{
    const TBolEndereco &e = t.Sacado.Endereco;
    TBolRegistro q = InicioSegmento(sequencial, u'Q', movimento);
    q.Literal(CodigoInscricao(t.Sacado.TipoInscricao, QStringLiteral("9")))
        .Numero(t.Sacado.NumeroCPFCGC, 15)
        .Texto(t.Sacado.Nome, 40)
        .Texto(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40)
        .Texto(e.Bairro, 15)
        .TextoZeros(e.CEP, 8)
        .Texto(e.Cidade, 15)
        .NumeroBrancos(e.Estado, 2)
        .Literal(QStringLiteral("0"))
        .Zeros(15);
    return q;
}

// The assignor comes from `m`, the header's model, as the segment is not read for it. The document
// number and the rejection reasons are kept untrimmed.
void TBolCnab240::LerTituloSegmentoT(const TBolLinha &l, const TBolTitulo &m, TBolTitulo &t)
{
    t.SeuNumero = Campo(l, 106, 130);
    t.ValorDocumento = l.Valor(82, 96, u"ValorDocumento");
    t.Cedente.Assign(m.Cedente);
    t.ValorDespesaCobranca = l.Valor(199, 213, u"ValorDespesaCobranca");
    t.MotivoRejeicaoComando = Campo(l, 214, 223);
}

// With `comValorRecebido` false, ValorRecebido stays as it was, for the caller to set. A date of
// eight zeros gives an empty date; an unreadable amount fails naming line and field.
void TBolCnab240::LerValoresSegmentoU(const TBolLinha &l, TBolTitulo &t, bool comValorRecebido)
{
    t.ValorMoraJuros = l.Valor(18, 32, u"ValorMoraJuros");
    t.ValorDesconto = l.Valor(33, 47, u"ValorDesconto");
    t.ValorAbatimento = l.Valor(48, 62, u"ValorAbatimento");
    t.ValorIOF = l.Valor(63, 77, u"ValorIOF");
    if (comValorRecebido)
        t.ValorRecebido = l.Valor(78, 92, u"ValorRecebido");
    t.ValorOutrasDespesas = l.Valor(108, 122, u"ValorOutrasDespesas");
    t.ValorOutrosCreditos = l.Valor(123, 137, u"ValorOutrosCreditos");
    t.DataOcorrencia = l.Ler(138, 145, u"DataOcorrencia", LerData8OuVazia);
}

// `totalLinhas` must include this trailer, as the count GerarRemessa passes does. The 211 blanks
// complete the record: 8 + 9 + 6 + 6 + 211 = 240.
QString TBolCnab240::TrailerArquivoUmLote(int totalLinhas) const
{
    return TBolRegistro(240)
        .Literal(CodigoBanco() + QStringLiteral("99999"))
        .Brancos(9)
        .Literal(QStringLiteral("000001"))
        .Numero(totalLinhas, 6)
        .Brancos(211)
        .Linha();
}

// Positions 53 to 71 follow the widths Conta240 writes: 5, 1, 12 and 1. Just the name is trimmed;
// agency and account keep their leading zeros.
void TBolCnab240::LerCedenteDoCabecalho(const QString &h, TBolTitulo &m)
{
    TBolContaBancaria &c = m.Cedente.ContaBancaria;
    m.Cedente.TipoInscricao = InscricaoDeCodigo(Campo(h, 18, 18), QStringLiteral("1"), QStringLiteral("2"));
    m.Cedente.NumeroCPFCGC = Campo(h, 19, 32);
    c.Banco.DefinirCodigo(Campo(h, 1, 3));
    c.CodigoAgencia = Campo(h, 53, 57);
    c.DigitoAgencia = Campo(h, 58, 58);
    c.NumeroConta = Campo(h, 59, 70);
    c.DigitoConta = Campo(h, 71, 71);
    m.Cedente.Nome = Campo(h, 73, 102).trimmed();
}

// Reads the second line, so VerificarCabecalhos must have passed first. The field has a date
// without a time, hence midnight. Eight digits reach 99,999,999 at most, which fits a qint32.
void TBolCnab240::LerDataENumeroDoLote(TBolRemessa &r, const QStringList &linhas)
{
    const TBolLinha lote(linhas.at(1), 1);
    r.DataArquivo = QDateTime(lote.Data8(192, 199, u"DataArquivo"), QTime(0, 0));
    r.NumeroArquivo = qint32(lote.Inteiro(184, 191, u"NumeroArquivo"));
}

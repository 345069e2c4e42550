/*
 * Writes and reads the fixed-width CNAB 240 and 400 records for the bank classes. On the way out,
 * TBolRegistro appends fields in call order, so the order of the chained calls is the layout, and
 * Linha checks the total length; MontarRemessa400 joins header, details and trailer, and
 * EscreverTitulo names the title whose field did not fit. On the way back, LerRetornoPorTamanho
 * picks a reader by line length, LerCabecalhoRetorno400 checks the header and the record sequence,
 * and LerDetalhesRetorno400 hands the accepted lines to the bank's own reader.
 */
#include "bank_slips/BolCnab.h"

#include <algorithm>
#include <stdexcept>

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

TBolRegistro &TBolRegistro::Numero(const QString &valor, int n)
{
    m_texto += NumeroSemCorte(valor, n);
    return *this;
}

TBolRegistro &TBolRegistro::Texto(const QString &valor, int n)
{
    m_texto += FormatarTamanhoFixo(valor, n, true, u' ');
    return *this;
}

TBolRegistro &TBolRegistro::Documento(const QString &valor, int n)
{
    // Tested before Texto brings the value to the field width, because a shortened document number
    // would no longer identify the title.
    if (valor.trimmed().size() > n)
        throw EBolNumeroLongo(QStringLiteral("O documento %1 não cabe nas %2 posições do campo e não pode ser cortado").arg(valor.trimmed()).arg(n),
                              valor);
    return Texto(valor, n);
}

TBolRegistro &TBolRegistro::TextoZeros(const QString &valor, int n)
{
    // Codes and numbers written from the left (CEP, nosso número): never cut.
    if (valor.trimmed().size() > n)
        throw EBolNumeroLongo(QStringLiteral("O número %1 não cabe nas %2 posições do campo e não pode ser cortado").arg(valor.trimmed()).arg(n),
                              valor);
    m_texto += FormatarTamanhoFixo(valor, n, true, u'0');
    return *this;
}

TBolRegistro &TBolRegistro::NumeroBrancos(const QString &valor, int n)
{
    m_texto += FormatarTamanhoFixo(valor, n, false, u' ');
    return *this;
}

TBolRegistro &TBolRegistro::Literal(const QString &valor)
{
    // Goes in as it stands, neither filled nor cut, so the caller must pass exactly the field's
    // width.
    m_texto += valor;
    return *this;
}

TBolRegistro &TBolRegistro::Valor(TBolMoeda valor, int n)
{
    // Amounts are unsigned whole cents: a negative one or one with more
    // digits than the field would shift every later position.
    const qint64 centavos = valor.Centavos();
    // The width n is only a minimum: 1234 cents in 13 positions gives 0000000001234, while a
    // longer amount comes out longer than n and is caught by the size test below. Both tests throw
    // before anything is appended.
    const QString texto = QStringLiteral("%1").arg(centavos, n, 10, QChar(u'0'));
    if (centavos < 0)
        throw EBolNumeroLongo(QStringLiteral("O valor %1 é negativo, e os valores do arquivo não têm sinal").arg(FormatarValorBR(valor)),
                              FormatarValorBR(valor));
    if (texto.size() > n)
        throw EBolNumeroLongo(QStringLiteral("O valor %1 não cabe nas %2 posições do campo").arg(FormatarValorBR(valor)).arg(n),
                              FormatarValorBR(valor));
    m_texto += texto;
    return *this;
}

TBolRegistro &TBolRegistro::Data6(const QDate &data)
{
    // An unset date still takes its six positions, as zeros, so the fields after it keep their
    // place.
    m_texto += data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
    return *this;
}

TBolRegistro &TBolRegistro::Data8(const QDate &data)
{
    // LerData8OuVazia reads these same zeros back as an empty date.
    m_texto += data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
    return *this;
}

TBolRegistro &TBolRegistro::Conta240(const TBolContaBancaria &c)
{
    // 19 positions in all: 5+1+12+1.
    return Numero(c.CodigoAgencia, 5).Numero(c.DigitoAgencia, 1).Numero(c.NumeroConta, 12).Numero(c.DigitoConta, 1);
}

TBolRegistro &TBolRegistro::GeracaoArquivo240(const TBolRemessa &r, const TBolTitulo &p, const QString &nomeBanco,
                                              const QString &hora)
{
    // 85 positions plus the length of hora, which is written as given and must already have the
    // width the layout wants.
    return Texto(p.Cedente.Nome, 30)
        .Texto(nomeBanco, 30)
        .Brancos(10)
        .Literal(QStringLiteral("1"))
        .Data8(r.DataArquivo.date())
        .Literal(hora)
        .Numero(r.NumeroArquivo, 6);
}

TBolRegistro &TBolRegistro::CedenteELote240(const TBolRemessa &r, const TBolTitulo &p, const QString &mensagem1,
                                            const QString &mensagem2)
{
    // 126 positions: 30+40+40+8+8.
    return Texto(p.Cedente.Nome, 30).Texto(mensagem1, 40).Texto(mensagem2, 40).Numero(r.NumeroArquivo, 8).Data8(r.DataArquivo.date());
}

TBolRegistro &TBolRegistro::VencimentoEEmissao240(const TBolTitulo &t, const QString &agenciaCobradora, const QString &especie)
{
    // 32 positions plus agenciaCobradora and especie, whose widths are the caller's
    // responsibility.
    return Data8(t.DataVencimento)
        .Valor(t.ValorDocumento, 15)
        .Literal(agenciaCobradora)
        .Literal(especie)
        .Literal(CodigoAceite(t.AceiteDocumento))
        .Data8(t.DataDocumento);
}

TBolRegistro &TBolRegistro::JurosDiarios240(const TBolTitulo &t, const QString &semJuros)
{
    // Code, date and amount switch together: without daily interest the date goes out as zeros
    // even when DataMoraJuros is set, so the three fields never contradict each other. The code
    // for "no interest" comes from the caller.
    const bool juros = t.ValorMoraJuros > TBolMoeda();
    return Literal(juros ? QStringLiteral("1") : semJuros)
        .Data8(juros ? t.DataMoraJuros : QDate())
        .Valor(juros ? t.ValorMoraJuros : TBolMoeda(), 15);
}

TBolRegistro &TBolRegistro::DescontoEAbatimento240(const TBolTitulo &t)
{
    // The discount's code, date and amount follow this one test; IOF, abatement and SeuNumero are
    // written either way. The block takes 79 positions.
    const bool desconto = t.ValorDesconto > TBolMoeda();
    return Literal(desconto ? QStringLiteral("1") : QStringLiteral("0"))
        .Data8(desconto ? t.DataDesconto : QDate())
        .Valor(desconto ? t.ValorDesconto : TBolMoeda(), 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Documento(t.SeuNumero, 25);
}

TBolRegistro &TBolRegistro::ProtestoEBaixa240(const TBolTitulo &t, const QString &semProtesto)
{
    // Days from the due date to a later date; none when either is not set.
    const auto diasApos = [&](const QDate &data) -> qint64 {
        // A date equal to or before the due date also counts as 0 days.
        return data.isValid() && t.DataVencimento.isValid() && data > t.DataVencimento ? t.DataVencimento.daysTo(data) : 0;
    };
    const qint64 protesto = diasApos(t.DataProtesto);
    const qint64 baixa = diasApos(t.DataBaixa);
    // Due on 10/05 with protest on 15/05 gives code 1 and 5 days. A title without a write-off date
    // gets code 2 and 0 days, and one without protest gets the caller's semProtesto.
    return Literal(protesto > 0 ? QStringLiteral("1") : semProtesto)
        .Numero(protesto, 2)
        .Literal(baixa > 0 ? QStringLiteral("1") : QStringLiteral("2"))
        .Numero(baixa, 3);
}

TBolRegistro &TBolRegistro::CedenteEBanco400(const TBolTitulo &p, const QString &nomeBanco, const QDate &data)
{
    // 54 positions: 30+3+15+6.
    return Texto(p.Cedente.Nome, 30).Numero(p.Cedente.ContaBancaria.Banco.Codigo(), 3).Texto(nomeBanco, 15).Data6(data);
}

TBolRegistro &TBolRegistro::EncargosESacado400(const TBolTitulo &t)
{
    // 74 positions. Unlike the 240 blocks, the discount date is written from DataDesconto without
    // looking at the amount.
    return Valor(t.ValorMoraJuros, 13)
        .Data6(t.DataDesconto)
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Literal(CodigoInscricao400(t.Sacado.TipoInscricao))
        .Numero(t.Sacado.NumeroCPFCGC, 14);
}

TBolRegistro &TBolRegistro::Endereco400(const TBolTitulo &t)
{
    const TBolEndereco &e = t.Sacado.Endereco;
    // 77 positions: 40+12+8+15+2. Street, number and complement share one field of 40, so a long
    // street leaves less room for the other two.
    return Texto(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40)
        .Texto(e.Bairro, 12)
        .TextoZeros(e.CEP, 8)
        .Texto(e.Cidade, 15)
        .NumeroBrancos(e.Estado, 2);
}

TBolRegistro &TBolRegistro::NomeEEndereco400(const TBolTitulo &t, const QString &bairro)
{
    const TBolEndereco &e = t.Sacado.Endereco;
    // 117 positions. The name has 37 positions and three blanks instead of 40, and the district is
    // a parameter, so the caller may put another text in that field.
    return Texto(t.Sacado.Nome, 37)
        .Brancos(3)
        .Texto(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 37)
        .Texto(bairro, 15)
        .TextoZeros(e.CEP, 8)
        .Texto(e.Cidade, 15)
        .NumeroBrancos(e.Estado, 2);
}

TBolRegistro CabecalhoRemessa400()
{
    // Fills the first 26 positions (11+15); the caller must append the other 374 before calling
    // Linha, which otherwise throws.
    TBolRegistro r(400);
    r.Literal(QStringLiteral("01REMESSA01")).Texto(QStringLiteral("COBRANCA"), 15);
    return r;
}

QString TBolRegistro::Linha() const
{
    // A layout table that does not add up is a fault of the bank module,
    // caught before a bank ever sees the file.
    if (m_texto.size() != m_tamanho)
        throw std::logic_error(QStringLiteral("registro de %1 posições montado com %2").arg(m_tamanho).arg(m_texto.size()).toStdString());
    return m_texto;
}

QString CodigoInscricao400(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

TTipoInscricao InscricaoDeCodigo(const QString &codigo, const QString &fisica, const QString &juridica)
{
    // The codes are parameters because layouts write them with different widths; the 400 reader
    // passes "01" and "02". Any other code becomes tiOutro and is not an error.
    if (codigo == fisica)
        return tiPessoaFisica;
    if (codigo == juridica)
        return tiPessoaJuridica;
    return tiOutro;
}

QString CodigoAceite(TAceiteDocumento aceite)
{
    return aceite == adSim ? QStringLiteral("A") : QStringLiteral("N");
}

void ExigirBancoDoTitulo400(const TBolTitulo &titulo, const QString &codigo, const QString &nome)
{
    // The title's code is brought to three characters first, so an account holding "1" matches
    // "001"; codigo itself must already have three.
    if (CodigoBancoBusca(titulo.Cedente.ContaBancaria.Banco.Codigo()) != codigo)
        throw EBolErro(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
}

QString InstrucoesEmTexto(const TBolTitulo &t)
{
    QString r;
    for (const QString &l : t.Instrucoes)
        r += l + QStringLiteral("\r\n");
    return r;
}

QString TrailerRemessa400(qsizetype numero)
{
    // 1+393+6 makes the 400 positions that Linha requires.
    return TBolRegistro(400).Literal(QStringLiteral("9")).Brancos(393).Numero(numero, 6).Linha();
}

QString CodigoOcorrenciaComum(TTipoOcorrencia o)
{
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    // Empty means "not a shared code" and sends CodigoOcorrenciaDoBanco on to the bank's own list.
    default: return QString();
    }
}

void FalharOcorrenciaRemessa(const TBolTitulo &titulo)
{
    throw EBolErro(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2").arg(titulo.NossoNumero, titulo.SeuNumero));
}

QString CodigoOcorrenciaDoBanco(const TBolTitulo &titulo, std::initializer_list<TBolCodigoOcorrencia> proprios)
{
    // The shared codes win: an entry in proprios for an occurrence already in the common table has
    // no effect.
    if (QString c = CodigoOcorrenciaComum(titulo.TipoOcorrencia); !c.isEmpty())
        return c;
    for (const TBolCodigoOcorrencia &p : proprios)
        if (p.ocorrencia == titulo.TipoOcorrencia)
            return QString::fromLatin1(p.codigo);
    // This throws, so an occurrence without a code never reaches the file.
    FalharOcorrenciaRemessa(titulo);
}

QString TextoDoCodigo(std::span<const TBolTextoCodigo> tabela, int codigo)
{
    // The first entry with the code is used; an unknown code gives an empty text, not an error.
    for (const TBolTextoCodigo &t : tabela)
        if (t.codigo == codigo)
            return QString::fromUtf16(t.texto);
    return QString();
}

QString TextoDoCodigoLido(std::span<const TBolTextoCodigo> tabela, const QString &codigo)
{
    // Two blanks mean that no code was given. Other text must be a number: "03" looks up entry 3,
    // and letters make LerInteiro throw.
    if (codigo == QLatin1String("  "))
        return QString();
    return TextoDoCodigo(tabela, int(LerInteiro(codigo)));
}

bool LerRetornoPorTamanho(TBolRemessa &remessa, const QStringList &linhas, const TBolLeitorRetorno &ler240,
                          const TBolLeitorRetorno &ler400, const QString &codigo, const QString &nome)
{
    // Emptied before the checks, so a refused file leaves no titles of an earlier one in the list.
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // The first line alone decides the layout; later lines are not measured here.
    const qsizetype n = linhas.first().size();
    if (n == 240 && ler240) {
        remessa.LayoutArquivo = laCNAB240;
        return ler240(remessa, linhas);
    }
    if (n == 400 && ler400) {
        remessa.LayoutArquivo = laCNAB400;
        return ler400(remessa, linhas);
    }
    // Set before both throws, so after a failure the object does not keep the layout of an earlier
    // file.
    remessa.LayoutArquivo = laOutro;
    // A file of the bank in the layout the program does not read for it.
    if (!codigo.isEmpty() && ((n == 240 && ler400) || (n == 400 && ler240)))
        throw EBolErro(QStringLiteral("O banco %1 - %2: o programa lê os arquivos de retorno no leiaute CNAB %3, "
                                      "e este arquivo é do leiaute CNAB %4.")
                           .arg(codigo, nome)
                           .arg(n == 240 ? 400 : 240)
                           .arg(n));
    throw EBolErro(QStringLiteral("Tamanho de registro inválido: %1").arg(n));
}

TBolMoeda TBolLinha::ValorOuZero(int de, int ate, const char16_t *nome) const
{
    // Blanks count as zero here, where LerInteiro would refuse them; "0000000001234" still reads
    // as 12,34.
    return Ler(de, ate, nome, [](const QString &t) { return t.trimmed().isEmpty() ? TBolMoeda() : LerValorCentavos(t); });
}

void TBolLinha::Falhar(int de, int ate, const char16_t *nome, const QString &motivo) const
{
    // The reason goes in last because each arg call replaces the lowest marker left in the text; a
    // "%1" inside the reason would otherwise be filled by a later value.
    throw EBolErro(QStringLiteral("Linha %1, campo %2 (posições %3 a %4): %5")
                       .arg(m_numero)
                       .arg(QString::fromUtf16(nome))
                       .arg(de)
                       .arg(ate)
                       .arg(motivo));
}

void ConferirSequencia400(const QStringList &linhas)
{
    // Header and trailer count too: the line at index 0 must carry 1. If the third line carries 4,
    // the message gives 4 as found and 3 as expected.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const TBolLinha l(linhas.at(i), i);
        const qint64 numero = l.Inteiro(395, 400, u"NumeroSequencial");
        if (numero != i + 1)
            l.Falhar(395, 400, u"NumeroSequencial",
                     QStringLiteral("o registro traz o número %1, e não %2: falta, sobra ou se repete um registro, "
                                    "e o arquivo de retorno não foi lido")
                         .arg(numero)
                         .arg(i + 1));
    }
}

TBolCabecalho400 LerCabecalhoRetorno400(TBolRemessa &remessa, const QStringList &linhas, const TBolRegrasRetorno400 &regras)
{
    remessa.Titulos.Clear();
    // The max with 1 keeps linhas.first() valid even when the rules set no minimum.
    if (linhas.size() < std::max(regras.MinimoLinhas, 1))
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString &h = linhas.first();

    // A step of its own because regras.Tamanho decides whether it runs before or after the mark
    // test. For a file that fails both, that order decides which message the user sees and whether
    // LayoutArquivo is changed.
    const auto tamanho = [&] {
        if (h.size() != 400) {
            remessa.LayoutArquivo = laOutro;
            throw EBolErro(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(h.size()));
        }
        remessa.LayoutArquivo = laCNAB400;
    };
    const auto marca = [&] {
        // 26 characters hold the 11 of the record mark and the 15 of the service name. The loan
        // mark must equal the whole trimmed text, while the collection marks need only begin the
        // line.
        const QString tipo = h.left(26).trimmed();
        if (h.startsWith(QLatin1String("02RETORNO01COBRANCA"))
            || (regras.AceitarCedilha && h.startsWith(QStringLiteral("02RETORNO01COBRANÇA")))
            || (regras.AceitarEmprestimo && tipo == QLatin1String("02RETORNO04EMPRESTIMO")))
            return;
        throw EBolErro(remessa.NomeArquivo + (regras.CitarLayout ? QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")
                                                                  : QStringLiteral(" não é um arquivo de retorno de cobrança")));
    };
    if (regras.Tamanho == TBolRegrasRetorno400::TamanhoAntesDaMarca)
        tamanho();
    marca();
    if (regras.Tamanho == TBolRegrasRetorno400::TamanhoDepoisDaMarca)
        tamanho();
    // Stored only for banks that accept loans, so their reader can tell the two kinds of return
    // apart.
    if (regras.AceitarEmprestimo)
        remessa.TipoRetorno = h.left(26).trimmed();
    // A valid return of another bank stops here, before any title is read.
    if (Campo(h, 77, 79) != regras.Codigo)
        throw EBolErro(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(regras.Codigo, regras.Nome));

    // Runs over the whole file before any title is made, so a lost or repeated record refuses the
    // file instead of settling part of it.
    ConferirSequencia400(linhas);

    TBolCabecalho400 cabecalho{TBolLinha(h, 0), Campo(h, 47, 76).trimmed()};
    if (regras.LerData) {
        const QDate data = cabecalho.Linha.Ler(95, 100, u"DataArquivo", [&](const QString &t) {
            // Without DataVaziaSeZeros, "000000" goes to LerData6 and fails, since there is no
            // month 0.
            return regras.DataVaziaSeZeros && t == QLatin1String("000000") ? QDate() : LerData6(t);
        });
        // An empty date leaves DataArquivo invalid, not at some default day.
        remessa.DataArquivo = QDateTime(data, QTime(0, 0));
    }
    return cabecalho;
}

void LerCedenteRetorno400(const TBolLinha &d, const TBolCabecalho400 &cabecalho, TBolTitulo &t)
{
    // The type and number of the assignor's registration come from the detail line; the bank code
    // and the name come from the header.
    t.Cedente.TipoInscricao = InscricaoDeCodigo(Campo(d, 2, 3), QStringLiteral("01"), QStringLiteral("02"));
    t.Cedente.NumeroCPFCGC = Campo(d, 4, 17);
    t.Cedente.ContaBancaria.Banco.DefinirCodigo(Campo(cabecalho.Linha, 77, 79));
    t.Cedente.Nome = cabecalho.NomeCedente;
}

void LerDetalhesRetorno400(const QStringList &linhas, const TBolCabecalho400 &cabecalho,
                           const std::function<void(const TBolLinha &, TBolTitulo &)> &ler, QStringView tipos)
{
    // Leaves out header and trailer by position: of five lines, indexes 1 to 3 are read, and a
    // file of two lines yields no titles.
    for (qsizetype i = 1; i < linhas.size() - 1; ++i) {
        const TBolLinha l(linhas.at(i), i);
        // tipos lists the accepted first characters; lines of other record types are skipped
        // without an error.
        if (l.Texto().isEmpty() || !tipos.contains(l.Texto().at(0)))
            continue;
        // The title lives for this turn only, so ler must add it to the remittance if it is to be
        // kept.
        TBolTitulo t;
        LerCedenteRetorno400(l, cabecalho, t);
        ler(l, t);
    }
}

void LerValoresRetorno400(const TBolLinha &d, TBolTitulo &t, unsigned valores, unsigned brancoEhZero)
{
    struct Campo400 {
        TBolValorRetorno400 valor;
        int de, ate;
        const char16_t *nome;
        TBolMoeda TBolTitulo::*membro;
    };
    // Each row ties a flag to 13 positions of the detail line and to the member that receives the
    // amount. The positions are common to the callers, and the flags choose which of them a bank
    // uses.
    static const Campo400 campos[] = {
        {vrDocumento, 153, 165, u"ValorDocumento", &TBolTitulo::ValorDocumento},
        {vrDespesaCobranca, 176, 188, u"ValorDespesaCobranca", &TBolTitulo::ValorDespesaCobranca},
        {vrIOF, 215, 227, u"ValorIOF", &TBolTitulo::ValorIOF},
        {vrAbatimento, 228, 240, u"ValorAbatimento", &TBolTitulo::ValorAbatimento},
        {vrDesconto, 241, 253, u"ValorDesconto", &TBolTitulo::ValorDesconto},
        {vrRecebido, 254, 266, u"ValorRecebido", &TBolTitulo::ValorRecebido},
        {vrMoraJuros, 267, 279, u"ValorMoraJuros", &TBolTitulo::ValorMoraJuros},
        {vrOutrosCreditos, 280, 292, u"ValorOutrosCreditos", &TBolTitulo::ValorOutrosCreditos},
    };
    for (const Campo400 &c : campos) {
        // A field not asked for is not even parsed, so whatever a bank puts there cannot fail the
        // read, and the title keeps its value.
        if (!(valores & c.valor))
            continue;
        // The brancoEhZero flag matters only for a field that valores also selects; without it,
        // the field goes through the plain Valor reader.
        t.*c.membro = (brancoEhZero & c.valor) ? d.ValorOuZero(c.de, c.ate, c.nome) : d.Valor(c.de, c.ate, c.nome);
    }
}

void DocumentoESacado400(TBolRegistro &r, const TBolTitulo &t, const QString &especie, const QString &instrucoes,
                         QChar preenchimento)
{
    // 235 positions plus especie and instrucoes, which are written as given. preenchimento fills
    // the ten positions between the payer's name and the address.
    r.Documento(t.NumeroDocumento, 10)
        .Data6(t.DataVencimento)
        .Valor(t.ValorDocumento, 13)
        .Numero(t.Cedente.ContaBancaria.Banco.Codigo(), 3)
        .Literal(QStringLiteral("00000"))
        .Literal(especie)
        .Literal(CodigoAceite(t.AceiteDocumento))
        .Data6(t.DataDocumento)
        .Literal(instrucoes)
        .EncargosESacado400(t)
        .Texto(t.Sacado.Nome, 30)
        .Literal(QString(10, preenchimento))
        .Endereco400(t);
}

QString IdentificacaoTitulo(const TBolTitulo &t, int indice)
{
    // indice counts from 0, and the message from 1.
    return QStringLiteral("Título %1 (nosso número %2, seu número %3)").arg(indice + 1).arg(t.NossoNumero.trimmed(), t.SeuNumero.trimmed());
}

void EscreverTitulo(const TBolTitulo &t, int indice, const std::function<void()> &escrever)
{
    // Only the "does not fit" error is reworded; a wrong bank or an invalid occurrence already has
    // its own message and passes through.
    try {
        escrever();
    } catch (const EBolNumeroLongo &e) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        // The exception carries only the refused text, so the field is found by comparing that
        // text with the title's values. The amount is formatted as TBolRegistro::Valor formats it,
        // or it would never match.
        const std::pair<const char16_t *, QString> campos[] = {
            {u"NossoNumero", t.NossoNumero},
            {u"NumeroDocumento", t.NumeroDocumento},
            {u"SeuNumero", t.SeuNumero},
            {u"Sacado.NumeroCPFCGC", t.Sacado.NumeroCPFCGC},
            {u"Cedente.NumeroCPFCGC", t.Cedente.NumeroCPFCGC},
            {u"Cedente.CodigoCedente", t.Cedente.CodigoCedente},
            {u"Carteira", t.Carteira},
            {u"ContaBancaria.Convenio", c.Convenio},
            {u"ContaBancaria.CodigoAgencia", c.CodigoAgencia},
            {u"ContaBancaria.NumeroConta", c.NumeroConta},
            {u"ValorDocumento", FormatarValorBR(t.ValorDocumento)},
        };
        QString campo;
        // The first match wins: when NossoNumero and SeuNumero hold the same text, the message
        // names NossoNumero. Empty values are passed over, and without a match the message names
        // just the title.
        for (const auto &[nome, valor] : campos)
            if (!valor.trimmed().isEmpty() && valor.trimmed() == e.Valor().trimmed()) {
                campo = QStringLiteral(", campo %1").arg(QString::fromUtf16(nome));
                break;
            }
        throw EBolErro(QStringLiteral("%1%2: %3; o arquivo remessa não foi gerado").arg(IdentificacaoTitulo(t, indice), campo, e.Mensagem()));
    }
}

bool MontarRemessa400(const TBolRemessa &remessa, QStringList &linhas, const TBolLayoutRemessa400 &layout)
{
    linhas.clear();
    const TBolTituloList &titulos = remessa.Titulos;
    // The file is built apart and moved into linhas at the end, so an exception halfway leaves
    // linhas empty, not partly filled.
    QStringList arquivo;
    arquivo.reserve(titulos.Count() + 2);
    // The header takes its data from the first title, so the list must hold at least one.
    EscreverTitulo(titulos.GetTitulo(0), 0, [&] { arquivo << layout.Cabecalho(titulos.GetTitulo(0)); });
    for (int i = 0; i < titulos.Count(); ++i) {
        const TBolTitulo &t = titulos.GetTitulo(i);
        ExigirBancoDoTitulo400(t, layout.Codigo, layout.Nome);
        // Detalhes may append several lines for one title.
        EscreverTitulo(t, i, [&] { layout.Detalhes(t, i, arquivo); });
    }
    // Counts lines, not titles: a header and three titles of two lines each make 7, so the trailer
    // is record 8.
    const qsizetype numero = arquivo.size() + 1;
    arquivo << (layout.Trailer ? layout.Trailer(numero) : TrailerRemessa400(numero));
    linhas = std::move(arquivo);
    return true;
}

bool GerarRemessaPorLayout(const TBolRemessa &remessa, QStringList &linhas, const TBolGeradorRemessa &gerar240,
                           const TBolGeradorRemessa &gerar400)
{
    switch (remessa.LayoutArquivo) {
    // false tells the caller there is no file to save; linhas is then left as it came.
    case laCNAB240: return gerar240 ? gerar240(remessa, linhas) : false;
    case laCNAB400: return gerar400 ? gerar400(remessa, linhas) : false;
    default: return false;
    }
}

TBolLeitorRetorno RetornoCnab240Indisponivel(const QString &codigo, const QString &nome)
{
    // Being a real reader, it makes LerRetornoPorTamanho choose it for 240-position files, so the
    // user gets this message naming the bank. The names are captured by value because the reader
    // outlives this call.
    return [codigo, nome](TBolRemessa &, const QStringList &) -> bool {
        throw EBolErro(QStringLiteral("A leitura de arquivo de retorno do banco %1 - %2 não está disponível para o layout CNAB240").arg(codigo, nome));
    };
}

QString SiglaEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    // A kind without an abbreviation gives an empty text, which the caller must be ready for.
    default: return QString();
    }
}

QDate LerData8OuVazia(const QString &texto)
{
    // Only zeros mean "no date"; blanks go on to LerData8 and fail.
    return texto == QLatin1String("00000000") ? QDate() : LerData8(texto);
}

QDate LerData6OuVazia(const QString &texto, bool brancoVazio)
{
    // Zeros are always an empty date, blanks only when the caller allows them; otherwise a blank
    // field fails in LerData6.
    if (texto == QLatin1String("000000") || (brancoVazio && texto.trimmed().isEmpty()))
        return QDate();
    return LerData6(texto);
}

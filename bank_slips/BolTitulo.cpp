/*
 * Turns one slip title into printable data: it copies titles, composes the barcode and fills the
 * record of fields that goes to the print. Rules that differ by bank come from a bank class looked
 * up by the code of the assignor's account, and a title that cannot be rendered ends in an
 * EBolErro. PrepararImpressao ties the parts together: number and digit, the bank's own
 * formatting, instruction lines, barcode, then one record added to m_impressao. That batch grows
 * with each successful call until LiberarImpressao drops it.
 */
#include "bank_slips/BolTitulo.h"

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCodigoBarra.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/BolTexto.h"

// ---- bank, account, person -------------------------------------------------

void TBolBanco::DefinirCodigo(const QString &codigo)
{
    // The bank-use text belongs to the old code, so it is cleared even when the new code turns out
    // to be the same.
    m_usoBanco.clear();
    QString c = FormatarTamanhoFixo(codigo, 3, false, u'0');
    // An empty input is zero-filled to "000" as well, so this one comparison covers both ways of
    // saying that the account has no bank.
    if (c == QLatin1String("000"))
        c.clear();
    if (c != m_codigo)
        m_codigo = c;
}

// Gives the digit printed after the bank code. An account without a code has none, and the result
// is text because it can be a letter.
QString TBolBanco::Digito() const
{
    if (m_codigo.isEmpty())
        return QString();
    // The digit of this bank is fixed as "X" and does not go through the modulo 11 used for the
    // others.
    if (m_codigo == QLatin1String("748"))
        return QStringLiteral("X");
    return Modulo11(m_codigo, 9);
}

// Looks the bank class up again on each call, so a code with no class behind it throws here and
// not in DefinirCodigo, which accepts it.
QString TBolBanco::Nome() const
{
    const QString codigo = CodigoBancoBusca(m_codigo);
    auto classe = LocalizarBolBanco(codigo);
    if (!classe)
        throw EBolErro(QStringLiteral("O banco %1 não está disponível").arg(codigo));
    ExigirOperacao(*classe, TBolOperacao::GetNomeBanco, codigo, QStringLiteral("O nome do banco %1 não está disponível"));
    const QString nome = classe->GetNomeBanco();
    // This const read writes the mutable m_imagem, so ImagemBanco() answers 0 until Nome() has run
    // on this object. Assign on the bank carries over the code, not this index.
    if (classe->Oferece(TBolOperacao::GetImagem))
        m_imagem = classe->GetImagem();
    return nome;
}

void TBolContaBancaria::Assign(const TBolContaBancaria &origem)
{
    // The bank goes through its own Assign, which normalises the code again and clears the
    // bank-use text.
    Banco.Assign(origem.Banco);
    CodigoAgencia = origem.CodigoAgencia;
    DigitoAgencia = origem.DigitoAgencia;
    NumeroConta = origem.NumeroConta;
    DigitoConta = origem.DigitoConta;
    Convenio = origem.Convenio;
    NomeCliente = origem.NomeCliente;
}

void TBolPessoa::Assign(const TBolPessoa &origem)
{
    TipoInscricao = origem.TipoInscricao;
    NumeroCPFCGC = origem.NumeroCPFCGC;
    Nome = origem.Nome;
    SacadorAvalista = origem.SacadorAvalista;
    SacadorAvalistaCNPJ = origem.SacadorAvalistaCNPJ;
    Endereco.Assign(origem.Endereco);
    ContaBancaria.Assign(origem.ContaBancaria);
}

void TBolCedente::Assign(const TBolCedente &origem)
{
    // The base part is copied by a qualified call, because this Assign hides the one of TBolPessoa
    // and neither is virtual.
    TBolPessoa::Assign(origem);
    CodigoCedente = origem.CodigoCedente;
    DigitoCodigoCedente = origem.DigitoCodigoCedente;
}

// ---- title -----------------------------------------------------------------

TBolTitulo::TBolTitulo(QObject *owner)
    : QObject(owner), LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
{
}

// Defaulted here and not in the header, where TBolDadosImpressao is just declared: destroying the
// unique_ptr needs the complete type.
TBolTitulo::~TBolTitulo() = default;

// A QObject cannot be copied by assignment, so the fields are copied one by one. A field added to
// the class must be added here too, or copies lose it without an error.
void TBolTitulo::Assign(const TBolTitulo &o)
{
    PrintDialog = o.PrintDialog;
    OcorrenciaOriginal = o.OcorrenciaOriginal;
    DescricaoOcorrenciaOriginal = o.DescricaoOcorrenciaOriginal;
    TipoOcorrencia = o.TipoOcorrencia;
    MotivoRejeicaoComando = o.MotivoRejeicaoComando;
    DescricaoMotivoRejeicaoComando = o.DescricaoMotivoRejeicaoComando;
    Cedente.Assign(o.Cedente);
    Sacado.Assign(o.Sacado);
    LocalPagamento = o.LocalPagamento;
    SeuNumero = o.SeuNumero;
    LayoutNN = o.LayoutNN;
    NossoNumero = o.NossoNumero;
    NumeroDocumento = o.NumeroDocumento;
    Carteira = o.Carteira;
    VariacaoCarteira = o.VariacaoCarteira;
    AceiteDocumento = o.AceiteDocumento;
    EspecieDocumento = o.EspecieDocumento;
    DataProcessamento = o.DataProcessamento;
    DataDocumento = o.DataDocumento;
    DataVencimento = o.DataVencimento;
    DataOcorrencia = o.DataOcorrencia;
    DataCredito = o.DataCredito;
    DataAbatimento = o.DataAbatimento;
    DataDesconto = o.DataDesconto;
    DataMoraJuros = o.DataMoraJuros;
    DataProtesto = o.DataProtesto;
    DataBaixa = o.DataBaixa;
    DataMulta = o.DataMulta;
    Referencia = o.Referencia;
    ValorDocumento = o.ValorDocumento;
    ValorDespesaCobranca = o.ValorDespesaCobranca;
    ValorAbatimento = o.ValorAbatimento;
    ValorDesconto = o.ValorDesconto;
    ValorMoraJuros = o.ValorMoraJuros;
    ValorIOF = o.ValorIOF;
    ValorOutrasDespesas = o.ValorOutrasDespesas;
    ValorOutrosCreditos = o.ValorOutrosCreditos;
    ValorRecebido = o.ValorRecebido;
    ValorMulta = o.ValorMulta;
    Instrucoes = o.Instrucoes;
    EmissaoBoleto = o.EmissaoBoleto;
    // The pointer is copied, not the picture: both titles then refer to one image, which must
    // outlive them both.
    ImagemEmpresa = o.ImagemEmpresa;
}

// The result is text and not a number because a bank may answer with a letter: the class for 001
// gives "X" when its digit comes to 10.
QString TBolTitulo::CalcularDigitoNossoNumero() const
{
    auto classe = BolBancoDoTitulo(*this, QString::fromUtf8(BolMensagens::BoletosIndisponiveis));
    ExigirOperacao(*classe, TBolOperacao::CalcularDigitoNossoNumero, CodigoBancoBusca(Cedente.ContaBancaria.Banco.Codigo()),
                   QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível"));
    return classe->CalcularDigitoNossoNumero(*this);
}

// Must end in the throw, as the declaration promises that it does not return; MontarCodigoBarra
// goes straight on to format the amount after calling it.
void FalharValorDocumento(const TBolMoeda &valor)
{
    throw EBolErro(QStringLiteral("Valor do documento R$ %1 fora do limite do código de barras (0,00 a 99.999.999,99)")
                       .arg(FormatarValorBR(valor)));
}

// Collects the parts that Compor joins: bank (3), due date factor (4), amount in cents (10) and
// the bank's free field (25). That makes 42 of the 44 digits of the standard barcode; the currency
// digit and the overall check digit are not prepared here. The caller owns the returned object.
std::unique_ptr<TBolCobCodBar> TBolTitulo::MontarCodigoBarra() const
{
    const QString banco = CodigoBancoBusca(Cedente.ContaBancaria.Banco.Codigo());
    const QString fator = FormatarTamanhoFixo(FatorVencimento(DataVencimento), 4, false, u'0');
    const qint64 centavos = ValorDocumento.Centavos();
    // The value field holds ten digits; a larger or negative value would
    // shift every later digit of the barcode.
    if (centavos < 0 || centavos > Q_INT64_C(9999999999))
        FalharValorDocumento(ValorDocumento);
    // Width 10, base 10, filled with zeros: R$ 1.234,56 is 123456 cents and becomes "0000123456".
    const QString valor = QStringLiteral("%1").arg(centavos, 10, 10, QChar(u'0'));

    auto classe = BolBancoDoTitulo(*this, QString::fromUtf8(BolMensagens::BoletosIndisponiveis));
    ExigirOperacao(*classe, TBolOperacao::GetCampoLivreCodigoBarra, banco,
                   QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível"));
    QString campoLivre = classe->GetCampoLivreCodigoBarra(*this);
    // SIGCB agreements give 24 digits and are completed here; the agreement
    // is compared in capitals, as the bank class compares it.
    if (banco == QLatin1String("104") && Cedente.ContaBancaria.Convenio.trimmed().toUpper() == QLatin1String("SIGCB"))
        campoLivre += Modulo11(campoLivre, 9);
    // Tested after the SIGCB digit is appended, so that 24 digits plus 1 pass. The test holds for
    // whichever bank class answered, since a field of another length would move the digits behind
    // it.
    if (campoLivre.size() != 25)
        throw EBolErro(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 dígitos em vez de 25 - Nosso número: %3")
                           .arg(banco).arg(campoLivre.size()).arg(NossoNumero));

    auto cb = std::make_unique<TBolCobCodBar>();
    cb->Codigo = TBolCobCodBar::Compor(banco, fator, valor, campoLivre);
    return cb;
}

namespace {

// Masks the number by the kind of person. For other kinds the number comes back as stored, and
// without a label even when comRotulo is true, because neither CPF nor CNPJ would be right.
QString inscricao(const TBolPessoa &p, bool comRotulo)
{
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        return (comRotulo ? QStringLiteral("CPF: ") : QString()) + FormatarMascara(QStringLiteral("000.000.000-00"), p.NumeroCPFCGC);
    case tiPessoaJuridica:
        return (comRotulo ? QStringLiteral("CNPJ: ") : QString()) + FormatarMascara(QStringLiteral("00.000.000/0000-00"), p.NumeroCPFCGC);
    default:
        return p.NumeroCPFCGC;
    }
}

QString reais(TBolMoeda v) { return QStringLiteral("R$ ") + FormatarValorBR(v); }

// Builds the instruction text in a fixed order: protest, abatement, discount, interest, then the
// title's free lines. An unset protest date or a zero amount yields no line, so a plain title
// shows its own Instrucoes alone.
QStringList linhasInstrucao(const TBolTitulo &t)
{
    QStringList r;
    // The slip states a number of days, not the date: due on the 10th with protest on the 15th of
    // the same month prints 5.
    if (t.DataProtesto.isValid())
        r << QStringLiteral("Protestar %1 dias após o vencimento.").arg(qAbs(t.DataVencimento.daysTo(t.DataProtesto)));
    // This sentence has no form without a date, so an unset DataAbatimento falls back to the due
    // date. Discount and interest below have a second wording for that case.
    if (!t.ValorAbatimento.Zero())
        r << QStringLiteral("Conceder abatimento de %1 para pagamento até %2")
                 .arg(reais(t.ValorAbatimento), FormatarDataBR(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento));
    if (!t.ValorDesconto.Zero())
        r << (t.DataDesconto.isValid()
                  ? QStringLiteral("Conceder desconto de %1 por dia de antecipação para pagamento até %2")
                        .arg(reais(t.ValorDesconto), FormatarDataBR(t.DataDesconto))
                  : QStringLiteral("Conceder desconto de %1 por dia de antecipação").arg(reais(t.ValorDesconto)));
    if (!t.ValorMoraJuros.Zero())
        r << (t.DataMoraJuros.isValid()
                  ? QStringLiteral("Cobrar juros de %1 por dia de atraso para pagamento a partir de %2")
                        .arg(reais(t.ValorMoraJuros), FormatarDataBR(t.DataMoraJuros))
                  : QStringLiteral("Cobrar juros de %1 por dia de atraso").arg(reais(t.ValorMoraJuros)));
    r << t.Instrucoes;
    return r;
}

} // namespace

// Works on local copies of the texts, so the bank's formatting does not alter the title itself.
// The digit, the bank formatting and the barcode can each throw; the batch is touched after all of
// them.
void TBolTitulo::PrepararImpressao()
{
    const TBolContaBancaria &conta = Cedente.ContaBancaria;
    QString agenciaCodigo = conta.CodigoAgencia + u'/' + Cedente.CodigoCedente;
    QString nossoNumero = NossoNumero + u'-' + CalcularDigitoNossoNumero();
    QString carteira = Carteira;
    QString especie;

    const QString codigo = CodigoBancoBusca(conta.Banco.Codigo());
    quint8 imagem = 0;
    if (auto classe = LocalizarBolBanco(codigo)) {
        // The four strings are passed by reference and already hold the general form, except
        // especie, which starts empty. A bank that does not offer this operation prints those
        // defaults.
        if (classe->Oferece(TBolOperacao::FormatarBoleto))
            classe->FormatarBoleto(*this, agenciaCodigo, nossoNumero, carteira, especie);
        if (classe->Oferece(TBolOperacao::GetImagem))
            imagem = classe->GetImagem();
    }
    // Has to come after FormatarBoleto, which may replace nossoNumero; a digit appended earlier
    // could be overwritten.
    if (codigo == QLatin1String("756"))
        nossoNumero += u'-' + CalcularDigitoNossoNumero();

    QString instrucoes;
    for (const QString &l : linhasInstrucao(*this))
        instrucoes += l + QStringLiteral("\r\n");

    // The record is built whole before it joins the batch, so a slip whose
    // barcode fails never reaches the print.
    const auto cb = MontarCodigoBarra();
    const TBolEndereco &es = Sacado.Endereco;
    QHash<QString, QString> v;
    // Code and digit are joined by a hyphen, for example "748-X".
    v.insert(QStringLiteral("NumeroBanco"), conta.Banco.Codigo() + u'-' + conta.Banco.Digito());
    v.insert(QStringLiteral("ImagemBanco"), QString::number(imagem));
    v.insert(QStringLiteral("LocalPagamento"), MaiusculasLatin1(LocalPagamento));
    v.insert(QStringLiteral("DataVencimento"), FormatarDataBR(DataVencimento));
    v.insert(QStringLiteral("Referencia"), Referencia);
    v.insert(QStringLiteral("NomeCedente"), MaiusculasLatin1(Cedente.Nome));
    v.insert(QStringLiteral("CpfCnpjCedente"), inscricao(Cedente, false));
    v.insert(QStringLiteral("CodigoCedente"), agenciaCodigo);
    v.insert(QStringLiteral("EnderecoCedente"), Cedente.Endereco.Rua);
    v.insert(QStringLiteral("NumeroDocumento"), NumeroDocumento);
    v.insert(QStringLiteral("DataDocumento"), FormatarDataBR(DataDocumento));
    v.insert(QStringLiteral("EspecieDoc"), especie);
    v.insert(QStringLiteral("DataProcessamento"), FormatarDataBR(DataProcessamento));
    // Acceptance other than adSim prints as "N".
    v.insert(QStringLiteral("Aceite"), AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N"));
    v.insert(QStringLiteral("NossoNumero"), nossoNumero);
    v.insert(QStringLiteral("UsoDoBanco"), conta.Banco.UsoBanco());
    v.insert(QStringLiteral("Carteira"), carteira);
    v.insert(QStringLiteral("VariacaoCarteira"), VariacaoCarteira);
    v.insert(QStringLiteral("ValorDocumento"), FormatarValorBR(ValorDocumento));
    v.insert(QStringLiteral("Instrucoes"), instrucoes);
    v.insert(QStringLiteral("NomeSacado"), MaiusculasLatin1(Sacado.Nome));
    v.insert(QStringLiteral("CpfCnpjSacado"), inscricao(Sacado, true));
    v.insert(QStringLiteral("EnderecoSacado"), MaiusculasLatin1(es.Rua + QStringLiteral(", ") + es.Numero + QStringLiteral("   ") + es.Complemento));
    v.insert(QStringLiteral("CidadeSacado"),
             MaiusculasLatin1(FormatarMascara(QStringLiteral("00000-000"), es.CEP) + QStringLiteral("    ") + es.Bairro
                              + QStringLiteral("    ") + es.Cidade + QStringLiteral("    ") + es.Estado));
    v.insert(QStringLiteral("SacadorAvalista"), MaiusculasLatin1(Sacado.SacadorAvalista));
    // Carries the same formatted number as the NossoNumero field, so a change to one is a change
    // to both.
    v.insert(QStringLiteral("CodigoBaixa"), nossoNumero);
    v.insert(QStringLiteral("LinhaDigitavel"), cb->GetLinhaDigitavel());
    v.insert(QStringLiteral("ID"), m_id);

    // The batch is created with its first slip; later calls append to the same object.
    if (!m_impressao)
        m_impressao = std::make_unique<TBolDadosImpressao>();
    // GerarImagem is an argument, so it has finished before Acrescentar starts: if drawing throws,
    // the batch has gained no slip.
    m_impressao->Acrescentar(v, cb->GerarImagem());
}

// Destroys the batch, so a pointer taken earlier from DadosImpressao() must not be used
// afterwards.
void TBolTitulo::LiberarImpressao()
{
    m_impressao.reset();
}

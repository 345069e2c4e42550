#include "bank_slips/bancos/BolCob748.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"
#include "bank_slips/bancos/BolCob001.h"
#include "bank_slips/bancos/BolCob756.h"

static const TBolRegistroBanco<TBolBanco748> registro(QStringLiteral("TBolBanco748"));

namespace {

const QString kCodigo = QStringLiteral("748");
const QString kNome = QStringLiteral("BANSICREDI");

// The two-digit year of the document date, part of the nosso número.
QString ano(const TBolTitulo &t)
{
    // Without it the number would be two digits short and its check digit
    // and barcode would name another title.
    if (!t.DataDocumento.isValid())
        throw EBolErro(QStringLiteral("Data do documento não informada: o nosso número do banco 748 - BANSICREDI não pode ser formado - Nosso número: %1")
                           .arg(t.NossoNumero));
    return t.DataDocumento.toString(QStringLiteral("yy"));
}

QString siglaEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edLetraCambio: return QStringLiteral("LC");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edOutros: return QStringLiteral("OS");
    case edRecibo: return QStringLiteral("RC");
    default: return QString();
    }
}

} // namespace

TBolBanco748::TBolBanco748() : TBolBancoCompleto(kNome, 19) {}

QString TBolBanco748::Modulo11CampoLivre(const QString &numero)
{
    return Modulo11(numero, 9);
}

QString TBolBanco748::CalcularDigitoNossoNumero(const TBolTitulo &t) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    return Modulo11(NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(c.DigitoAgencia, 2) + NumeroFixo(c.NumeroConta, 5) + ano(t) + u'2' + NumeroFixo(t.NossoNumero, 5), 9);
}

QString TBolBanco748::GetCampoLivreCodigoBarra(const TBolTitulo &t) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    // "1": a registered slip (the remittance registers it; collection
    // without registration is no longer taken), then the simple wallet "1".
    const QString campo = QStringLiteral("11") + ano(t) + u'2' + NumeroSemCorte(t.NossoNumero, 5) + CalcularDigitoNossoNumero(t)
                        + NumeroFixo(c.CodigoAgencia, 4) + NumeroFixo(c.DigitoAgencia, 2) + NumeroFixo(c.NumeroConta, 5) + QStringLiteral("10");
    return campo + Modulo11CampoLivre(campo);
}

void TBolBanco748::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    const TBolContaBancaria &c = t.Cedente.ContaBancaria;
    agenciaCodigo = NumeroFixo(c.CodigoAgencia, 4) + u'.' + NumeroFixo(c.DigitoAgencia, 2) + u'/' + NumeroFixo(t.Cedente.CodigoCedente, 5);
    nossoNumero = ano(t) + QStringLiteral("/2") + NumeroSemCorte(t.NossoNumero, 5) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = FormatarTamanhoFixo(t.Carteira, 3, false, u' ');
    especie = siglaEspecie(t.EspecieDocumento);
}

bool TBolBanco748::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    return GerarRemessaPorLayout(remessa, linhas, nullptr, std::bind_front(&TBolBanco748::GerarRemessaCNAB400, this));
}

bool TBolBanco748::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    const auto cabecalho = [&](const TBolTitulo &p) {
        const TBolContaBancaria &cp = p.Cedente.ContaBancaria;
        return CabecalhoRemessa400()
            .NumeroBrancos(cp.CodigoAgencia, 4)
            .NumeroBrancos(cp.DigitoAgencia, 1)
            .Texto(p.Cedente.CodigoCedente, 15)
            .CedenteEBanco400(p, kNome, p.DataProcessamento)
            .Numero(remessa.NumeroArquivo, 7)
            .Brancos(287)
            .Literal(QStringLiteral("000001"))
            .Linha();
    };
    const auto detalhes = [&](const TBolTitulo &t, int, QStringList &arquivo) {
        const TBolContaBancaria &c = t.Cedente.ContaBancaria;
        arquivo << TBolRegistro(400)
                       .Literal(QStringLiteral("1"))
                       .Literal(CodigoInscricao400(t.Cedente.TipoInscricao))
                       .Numero(t.Cedente.NumeroCPFCGC, 14)
                       .Numero(c.CodigoAgencia, 4)
                       .Numero(c.DigitoAgencia, 1)
                       .Texto(t.Cedente.CodigoCedente, 15)
                       .Texto(t.Cedente.DigitoCodigoCedente, 25)
                       .TextoZeros(t.NossoNumero, 16)
                       .Brancos(4)
                       .Literal(QStringLiteral("AI 019" "0" "00000" "0" "000000"))
                       .Brancos(5)
                       .Texto(t.Carteira, 2)
                       .Literal(TBolBanco001::CodigoOcorrencia400(t))
                       .Documento(t.NumeroDocumento, 10)
                       .Data6(t.DataVencimento)
                       .Valor(t.ValorDocumento, 13)
                       .Numero(c.Banco.Codigo(), 3)
                       .Literal(QStringLiteral("0000" "0"))
                       .Literal(TBolBanco001::CodigoEspecie400(t.EspecieDocumento))
                       .Literal(CodigoAceite(t.AceiteDocumento))
                       .Data6(t.DataDocumento)
                       .Literal(QStringLiteral("0000"))
                       .EncargosESacado400(t)
                       .NomeEEndereco400(t, QString())
                       .Brancos(43)
                       .Numero(arquivo.size() + 1, 6)
                       .Linha();
    };
    return MontarRemessa400(remessa, linhas, {.Codigo = kCodigo, .Nome = kNome, .Cabecalho = cabecalho, .Detalhes = detalhes});
}

bool TBolBanco748::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    return LerRetornoPorTamanho(remessa, linhas, nullptr, std::bind_front(&TBolBanco748::LerRetornoCNAB400, this), kCodigo, kNome);
}

bool TBolBanco748::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(
        remessa, linhas,
        {.Codigo = kCodigo, .Nome = kNome, .Tamanho = TBolRegrasRetorno400::SemTamanho, .CitarLayout = true, .LerData = false});
    const TBolLinha &h = cab.Linha;
    // Year, month and day, in that order.
    remessa.DataArquivo = QDateTime(h.Ler(95, 102, u"DataArquivo", [](const QString &d) { return LerData8(d.mid(6, 2) + d.mid(4, 2) + d.left(4)); }),
                                    QTime(0, 0));
    remessa.NumeroArquivo = qint32(h.Inteiro(101, 107, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        t.SeuNumero = Campo(l, 117, 126);
        t.NumeroDocumento = t.SeuNumero;
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        const QString credito = Campo(l, 329, 336);
        if (!credito.trimmed().isEmpty())
            t.DataCredito = l.Ler(329, 336, u"DataCredito", [](const QString &d) { return LerData8(d.mid(6, 2) + d.mid(4, 2) + d.left(4)); });
        // Blank amounts are zero; the document value is always there.
        const unsigned valores = vrIOF | vrAbatimento | vrDesconto | vrMoraJuros | vrOutrosCreditos | vrRecebido;
        LerValoresRetorno400(l, t, vrDocumento | valores, valores);
        t.NossoNumero = Campo(l, 48, 62);
        c.CodigoAgencia = Campo(l, 18, 21);
        c.DigitoConta = Campo(l, 22, 22);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        t.DescricaoOcorrenciaOriginal = l.Ler(109, 110, u"OcorrenciaOriginal", VerificaOcorrenciaOriginal);
        t.TipoOcorrencia = TBolBanco756::OcorrenciaRetorno400(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        t.MotivoRejeicaoComando = Campo(l, 319, 320);
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
        t.Carteira = Campo(l, 107, 108);
        t.ValorDespesaCobranca = l.ValorOuZero(189, 201, u"ValorDespesaCobranca");
        t.Sacado.Nome = Campo(l, 347, 376);
        remessa.Titulos.IncluirCopia(t);
    });
    return true;
}

QString TBolBanco748::VerificaOcorrenciaOriginal(const QString &codigo)
{
    if (codigo == QLatin1String("  "))
        return QString();
    if (LerInteiro(codigo) == 28)
        return QStringLiteral("28-Tarifa");
    return TBolBanco001::VerificaOcorrenciaOriginal(codigo);
}

QString TBolBanco748::VerificaMotivoRejeicaoComando(const QString &codigo)
{
    if (codigo == QLatin1String("  "))
        return QString();
    bool ok = false;
    const QString t = codigo.trimmed();
    const int n = t.startsWith(u'+') ? 0 : t.toInt(&ok);
    if (!ok || n == 0)
        return QStringLiteral("00-");
    return TBolBanco001::VerificaMotivoRejeicaoComando(QString::number(n));
}

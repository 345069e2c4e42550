#include "bank_slips/bancos/BolCob000.h"

#include "bank_slips/bancos/BolCob341.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTitulo.h"

static const TBolRegistroBanco<TBolBanco000> registro(QStringLiteral("TBolBanco000"));

namespace {

const QString kCodigo = QStringLiteral("000");

TEspecieDocumento especieDeCodigo(const QString &campo)
{
    if (campo.trimmed().isEmpty())
        return edOutros;
    switch (LerInteiro(campo)) {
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

} // namespace

TBolBanco000::TBolBanco000()
    : TBolBancoClasse({TBolOperacao::GetNomeBanco, TBolOperacao::GetImagem, TBolOperacao::CalcularDigitoNossoNumero,
                       TBolOperacao::GetCampoLivreCodigoBarra, TBolOperacao::FormatarBoleto, TBolOperacao::GerarRemessa,
                       TBolOperacao::LerRetorno})
{
}

QString TBolBanco000::GetNomeBanco() const { return QString(); }

quint8 TBolBanco000::GetImagem() const { return 0; }

QString TBolBanco000::CalcularDigitoNossoNumero(const TBolTitulo &titulo) const
{
    return TBolBanco341::DigitoNossoNumero(titulo);
}

QString TBolBanco000::ComporCampoLivre(const TBolTitulo &t) { return TBolBanco341::CampoLivre(t); }

QString TBolBanco000::GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const
{
    // A barcode that begins with "000" names no bank and no bank would
    // accept it: refuse the slip instead of printing an unpayable one.
    throw EBolErro(QStringLiteral("A conta bancária do cedente não tem código de banco. Informe o banco da conta para emitir o boleto (Nosso número: %1)")
                       .arg(titulo.NossoNumero));
}

void TBolBanco000::FormatarBoleto(const TBolTitulo &t, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                                  QString &especie) const
{
    TBolBanco341::FormatarCampos(t, agenciaCodigo, nossoNumero, carteira, especie);
}

bool TBolBanco000::GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const
{
    return GerarRemessaPorLayout(remessa, linhas, nullptr,
                                 [this](const TBolRemessa &r, QStringList &l) { return GerarRemessaCNAB400(r, l); });
}

bool TBolBanco000::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    // The header names the account's own bank.
    linhas.clear();
    const QString nomeBanco = remessa.Titulos.GetTitulo(0).Cedente.ContaBancaria.Banco.Nome();
    TBolBanco341::GerarRemessa400(remessa, linhas, kCodigo, QString(), nomeBanco);
    return true;
}

bool TBolBanco000::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    return LerRetornoPorTamanho(remessa, linhas, RetornoNaoLido,
                                [this](TBolRemessa &r, const QStringList &l) { return LerRetornoCNAB400(r, l); });
}

bool TBolBanco000::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const QString &h = CabecalhoRetorno400(remessa, linhas);
    ConferirMarcaRetorno400(remessa, h, false);
    ConferirTamanho400(remessa, h);
    ConferirBancoRetorno400(h, kCodigo, QString());
    const QString banco = Campo(h, 77, 79);
    const QString nomeCedente = Campo(h, 47, 76).trimmed();
    remessa.DataArquivo = QDateTime(LerData6(Campo(h, 95, 100)), QTime(0, 0));
    remessa.NumeroArquivo = qint32(LerInteiro(Campo(h, 109, 113)));

    for (qsizetype i = 1; i < linhas.size() - 1; ++i) {
        const QString &l = linhas.at(i);
        if (!l.startsWith(u'1'))
            continue;
        TBolTitulo t;
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        t.Cedente.TipoInscricao = InscricaoDeCodigo(Campo(l, 2, 3), QStringLiteral("01"), QStringLiteral("02"));
        t.Cedente.NumeroCPFCGC = Campo(l, 4, 17);
        c.Banco.DefinirCodigo(banco);
        c.CodigoAgencia = Campo(l, 18, 21);
        c.NumeroConta = Campo(l, 24, 28);
        t.Cedente.CodigoCedente = c.NumeroConta;
        c.DigitoConta = Campo(l, 29, 29);
        t.Cedente.DigitoCodigoCedente = c.DigitoConta;
        t.Cedente.Nome = nomeCedente;
        t.SeuNumero = Campo(l, 38, 62);
        t.NossoNumero = Campo(l, 63, 70);
        t.Carteira = Campo(l, 108, 108);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
        t.TipoOcorrencia = TBolBanco341::OcorrenciaRetorno(int(LerInteiro(t.OcorrenciaOriginal)));
        t.DataOcorrencia = LerData6(Campo(l, 111, 116));
        const QString venc = Campo(l, 147, 152);
        t.DataVencimento = venc == QLatin1String("000000") ? QDate() : LerData6(venc);
        t.ValorDocumento = LerValorCentavos(Campo(l, 153, 165));
        t.EspecieDocumento = especieDeCodigo(Campo(l, 174, 175));
        t.ValorDespesaCobranca = LerValorCentavos(Campo(l, 176, 188));
        t.ValorIOF = LerValorCentavos(Campo(l, 215, 227));
        t.ValorAbatimento = LerValorCentavos(Campo(l, 228, 240));
        t.ValorDesconto = LerValorCentavos(Campo(l, 241, 253));
        t.ValorMoraJuros = LerValorCentavos(Campo(l, 267, 279));
        t.ValorOutrosCreditos = LerValorCentavos(Campo(l, 280, 292));
        const QString credito = Campo(l, 296, 301);
        if (credito.trimmed().isEmpty()) {
            const QString oc = Campo(l, 111, 116);
            t.DataCredito = MontarData(2000 + int(LerInteiro(oc.mid(4, 2))), int(LerInteiro(oc.mid(2, 2))), int(LerInteiro(oc.mid(0, 2))), oc);
        } else {
            t.DataCredito = LerData6(credito);
        }
        t.Sacado.Nome = Campo(l, 325, 354);
        t.Sacado.TipoInscricao = tiOutro;
        t.MotivoRejeicaoComando = Campo(l, 378, 385);
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
        remessa.Titulos.IncluirCopia(t);
    }
    return true;
}

QString TBolBanco000::VerificaOcorrenciaOriginal(const QString &codigo)
{
    return TBolBanco341::VerificaOcorrenciaOriginal(codigo);
}

QString TBolBanco000::VerificaMotivoRejeicaoComando(const QString &motivos)
{
    if (motivos == QLatin1String("        "))
        return QString();
    QString r;
    for (int i = 0; i + 2 <= motivos.size(); i += 2) {
        const QString par = motivos.mid(i, 2);
        if (par.trimmed().isEmpty())
            continue;
        const QString texto = TBolBanco341::TextoMotivo(int(LerInteiro(par)));
        if (!texto.isEmpty())
            r = texto;
    }
    return r;
}

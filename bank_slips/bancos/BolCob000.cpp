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
    : TBolBancoClasse(TodasAsOperacoes())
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
    return GerarRemessaPorLayout(remessa, linhas, nullptr, std::bind_front(&TBolBanco000::GerarRemessaCNAB400, this));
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
    return LerRetornoPorTamanho(remessa, linhas, RetornoCnab240Indisponivel(kCodigo, QString()),
                                std::bind_front(&TBolBanco000::LerRetornoCNAB400, this));
}

bool TBolBanco000::LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const
{
    const TBolCabecalho400 cab = LerCabecalhoRetorno400(
        remessa, linhas, {.Codigo = kCodigo, .Nome = QString(), .Tamanho = TBolRegrasRetorno400::TamanhoDepoisDaMarca});
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(109, 113, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolContaBancaria &c = t.Cedente.ContaBancaria;
        c.CodigoAgencia = Campo(l, 18, 21);
        c.NumeroConta = Campo(l, 24, 28);
        t.Cedente.CodigoCedente = c.NumeroConta;
        c.DigitoConta = Campo(l, 29, 29);
        t.Cedente.DigitoCodigoCedente = c.DigitoConta;
        t.SeuNumero = Campo(l, 38, 62);
        t.NossoNumero = Campo(l, 63, 70);
        t.Carteira = Campo(l, 108, 108);
        t.OcorrenciaOriginal = Campo(l, 109, 110);
        t.DescricaoOcorrenciaOriginal = l.Ler(109, 110, u"OcorrenciaOriginal", VerificaOcorrenciaOriginal);
        t.TipoOcorrencia = TBolBanco341::OcorrenciaRetorno(int(l.Inteiro(109, 110, u"OcorrenciaOriginal")));
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        t.DataVencimento = l.Ler(147, 152, u"DataVencimento", [](const QString &v) { return LerData6OuVazia(v); });
        t.EspecieDocumento = l.Ler(174, 175, u"EspecieDocumento", especieDeCodigo);
        LerValoresRetorno400(l, t, vrDocumento | vrDespesaCobranca | vrIOF | vrAbatimento | vrDesconto | vrMoraJuros | vrOutrosCreditos);
        t.DataCredito = l.Ler(296, 301, u"DataCredito", [&](const QString &credito) {
            if (!credito.trimmed().isEmpty())
                return LerData6(credito);
            // Blank when it equals the occurrence date, which is always of this century.
            const QString oc = Campo(l, 111, 116);
            return MontarData(2000 + int(LerInteiro(oc.mid(4, 2))), int(LerInteiro(oc.mid(2, 2))), int(LerInteiro(oc.mid(0, 2))), oc);
        });
        t.Sacado.Nome = Campo(l, 325, 354);
        t.Sacado.TipoInscricao = tiOutro;
        t.MotivoRejeicaoComando = Campo(l, 378, 385);
        t.DescricaoMotivoRejeicaoComando = l.Ler(378, 385, u"MotivoRejeicaoComando", VerificaMotivoRejeicaoComando);
        remessa.Titulos.IncluirCopia(t);
    });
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

/*
 * Handles titles whose account has no bank code by applying the rules of TBolBanco341 under the
 * code "000". The digit, the slip fields, the remittance lines and most of the return reading are
 * delegated to that class, so a change there shows up here too. Remittance and return pass through
 * dispatchers that choose by layout, and CNAB 400 is the one layout handled. The slip barcode is
 * the exception to the delegation: it is refused with an EBolErro.
 */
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

// 341's kinds, read strictly: a code that is not a number is refused.
TEspecieDocumento especieDeCodigo(const QString &campo)
{
    // Blank is tested first because the strict reader would otherwise be given a field without
    // digits; it counts as edOutros.
    return campo.trimmed().isEmpty() ? edOutros : TBolBanco341::EspecieDoCodigo(LerInteiro(campo));
}

} // namespace

// The name stays empty here; the remittance header takes its name from the account of the first
// title.
TBolBanco000::TBolBanco000() : TBolBancoCompleto(QString(), 0) {}

QString TBolBanco000::CalcularDigitoNossoNumero(const TBolTitulo &titulo) const
{
    return TBolBanco341::DigitoNossoNumero(titulo);
}

// Unlike GetCampoLivreCodigoBarra, this one does compose the field, by the 341 layout and without
// looking at the bank code.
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
    // The null stands in the place of the CNAB 240 writer, which this bank does not have.
    return GerarRemessaPorLayout(remessa, linhas, nullptr, std::bind_front(&TBolBanco000::GerarRemessaCNAB400, this));
}

// Needs at least one title, since the bank name is taken from title 0, and fails with EBolErro
// when that bank has no class.
bool TBolBanco000::GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const
{
    // The header names the account's own bank.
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
    // Five columns hold at most 99999, so the narrowing to qint32 loses nothing.
    remessa.NumeroArquivo = qint32(cab.Linha.Inteiro(109, 113, u"NumeroArquivo"));

    LerDetalhesRetorno400(linhas, cab, [&](const TBolLinha &l, TBolTitulo &t) {
        TBolBanco341::LerContaRetorno400(l, t);
        TBolBanco341::LerOcorrenciaRetorno400(l, t);
        t.DataOcorrencia = l.Data6(111, 116, u"DataOcorrencia");
        // The due date may come empty and then stays unset, while the occurrence date above goes
        // through Data6 without that allowance.
        t.DataVencimento = l.Ler(147, 152, u"DataVencimento", [](const QString &v) { return LerData6OuVazia(v); });
        t.EspecieDocumento = l.Ler(174, 175, u"EspecieDocumento", especieDeCodigo);
        LerValoresRetorno400(l, t, vrDocumento | vrDespesaCobranca | vrIOF | vrAbatimento | vrDesconto | vrMoraJuros | vrOutrosCreditos);
        t.DataCredito = TBolBanco341::DataCreditoRetorno400(l);
        t.Sacado.Nome = Campo(l, 325, 354);
        // The kind would otherwise remain at its default, tiPessoaFisica, and claim a CPF that was
        // not read from the line.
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

// Reads the field as two-character codes and returns a single text: the last code that has one.
// With "0305" followed by blanks, the text of 5 wins, or that of 3 if 5 has none.
QString TBolBanco000::VerificaMotivoRejeicaoComando(const QString &motivos)
{
    if (motivos == QLatin1String("        "))
        return QString();
    QString r;
    // The bound i + 2 leaves out a lone character at the end, so LerInteiro is not given half a
    // code.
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

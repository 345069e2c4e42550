#include "bank_slips/BolCnab.h"

#include <stdexcept>

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

TBolRegistro &TBolRegistro::Numero(const QString &valor, int n)
{
    m_texto += FormatarTamanhoFixo(valor, n, false, u'0');
    return *this;
}

TBolRegistro &TBolRegistro::Texto(const QString &valor, int n)
{
    m_texto += FormatarTamanhoFixo(valor, n, true, u' ');
    return *this;
}

TBolRegistro &TBolRegistro::TextoZeros(const QString &valor, int n)
{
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
    m_texto += valor;
    return *this;
}

TBolRegistro &TBolRegistro::Valor(TBolMoeda valor, int n)
{
    m_texto += QStringLiteral("%1").arg(valor.Centavos(), n, 10, QChar(u'0'));
    return *this;
}

TBolRegistro &TBolRegistro::Data6(const QDate &data)
{
    m_texto += data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
    return *this;
}

TBolRegistro &TBolRegistro::Data8(const QDate &data)
{
    m_texto += data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
    return *this;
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
    if (CodigoBancoBusca(titulo.Cedente.ContaBancaria.Banco.Codigo()) != codigo)
        throw EBolErro(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
}

void FalharOcorrenciaRemessa(const TBolTitulo &titulo)
{
    throw EBolErro(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2").arg(titulo.NossoNumero, titulo.SeuNumero));
}

QString TextoDoCodigo(std::span<const TBolTextoCodigo> tabela, int codigo)
{
    for (const TBolTextoCodigo &t : tabela)
        if (t.codigo == codigo)
            return QString::fromUtf16(t.texto);
    return QString();
}

QString TextoDoCodigoLido(std::span<const TBolTextoCodigo> tabela, const QString &codigo)
{
    if (codigo == QLatin1String("  "))
        return QString();
    return TextoDoCodigo(tabela, int(LerInteiro(codigo)));
}

bool LerRetornoPorTamanho(TBolRemessa &remessa, const QStringList &linhas, const TBolLeitorRetorno &ler240,
                          const TBolLeitorRetorno &ler400)
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const qsizetype n = linhas.first().size();
    if (n == 240 && ler240) {
        remessa.LayoutArquivo = laCNAB240;
        return ler240(remessa, linhas);
    }
    if (n == 400 && ler400) {
        remessa.LayoutArquivo = laCNAB400;
        return ler400(remessa, linhas);
    }
    remessa.LayoutArquivo = laOutro;
    throw EBolErro(QStringLiteral("Tamanho de registro inválido: %1").arg(n));
}

const QString &CabecalhoRetorno400(TBolRemessa &remessa, const QStringList &linhas)
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    return linhas.first();
}

void ConferirTamanho400(TBolRemessa &remessa, const QString &h)
{
    if (h.size() != 400) {
        remessa.LayoutArquivo = laOutro;
        throw EBolErro(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(h.size()));
    }
    remessa.LayoutArquivo = laCNAB400;
}

void ConferirMarcaRetorno400(const TBolRemessa &remessa, const QString &h, bool citarLayout)
{
    if (!h.startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw EBolErro(remessa.NomeArquivo + (citarLayout ? QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")
                                                          : QStringLiteral(" não é um arquivo de retorno de cobrança")));
}

void ConferirBancoRetorno400(const QString &h, const QString &codigo, const QString &nome)
{
    if (Campo(h, 77, 79) != codigo)
        throw EBolErro(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
}

bool GerarRemessaPorLayout(const TBolRemessa &remessa, QStringList &linhas, const TBolGeradorRemessa &gerar240,
                           const TBolGeradorRemessa &gerar400)
{
    switch (remessa.LayoutArquivo) {
    case laCNAB240: return gerar240 ? gerar240(remessa, linhas) : false;
    case laCNAB400: return gerar400 ? gerar400(remessa, linhas) : false;
    default: return false;
    }
}

bool RetornoNaoLido(TBolRemessa &, const QStringList &) { return true; }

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
    default: return QString();
    }
}

QDate LerData8OuVazia(const QString &texto)
{
    return texto == QLatin1String("00000000") ? QDate() : LerData8(texto);
}

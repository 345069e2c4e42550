/*
 * Gives classes derived from tUtil, and outside callers, one place for shared helpers, and keeps
 * no state of its own. Many methods only forward to free functions of the frame; age, file
 * removal, strict integer conversion and rounding of doubles add their own handling of edge cases.
 */
#include "frame/session/Util.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

int tUtil::IdadeEmAnos(const QDate &data, const QDate &hoje)
{
    if (!data.isValid() || !hoje.isValid()) return 0;
    int anos = hoje.year() - data.year();
    // Takes a year off until the day is reached: from 20 May 2000 to 19 May 2024 is 24 - 1 = 23, a
    // day later 24. Someone born on 29 February turns a year older on 1 March in common years.
    if (hoje.month() < data.month() || (hoje.month() == data.month() && hoje.day() < data.day())) --anos;
    return anos;
}

QString tUtil::EmbaralhaTexto(const QString &texto, int direcao, int inicio)
{
    return Embaralha(texto, direcao != 0, inicio);
}

bool tUtil::ApagaArquivo(const QString &caminho)
{
    // QFile::remove reports failure for a missing file, so absence is answered as success first.
    if (!QFileInfo::exists(caminho)) return true;
    return QFile::remove(caminho);
}

int tUtil::StrParaInt(const QString &texto)
{
    bool ok = false;
    const int v = StrToInt2(texto, &ok);
    if (!ok)
        throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto.trimmed()).toStdString());
    return v;
}

QString tUtil::SoNumeros(const QString &texto) { return soNumero(texto.trimmed()); }

// The leading :: selects the free function; without it the method would call itself.
QString tUtil::DiretorioAplicacao() { return ComBarra(::DiretorioAplicacao()); }
QString tUtil::DiretorioTemp() { return ComBarra(::DiretorioTemp()); }

QString tUtil::LerPathOnLine()
{
    const QString p = LePathOnLine();
    // EncerraPrograma leaves by exception, so an empty path does not reach ComBarra.
    if (p.isEmpty()) EncerraPrograma(QStringLiteral("PathOnLine não configurado.\nAplicação será encerrada."));
    return ComBarra(p);
}

double tUtil::ArredondaDecimais(int decimais, double valor)
{
    // Infinity and NaN go back unchanged, before either conversion below.
    if (!std::isfinite(valor)) return valor;
    if (decimais >= 0 && decimais <= 4) return Currency::fromDouble(valor).rounded(decimais).toDouble();
    // Reached for more than 4 decimals or a negative count, which is taken as 0: -1 with 12.4
    // gives 12.
    return QString::number(valor, 'f', std::max(0, decimais)).toDouble();
}

// The argument types pick the order, so the value must be a double or a Currency; two ints fit
// both orders and do not compile.
double tUtil::ArredondaDecimais(double valor, int decimais) { return ArredondaDecimais(decimais, valor); }
Currency tUtil::ArredondaDecimais(int decimais, Currency valor) { return RoundTo(decimais, valor); }
Currency tUtil::ArredondaDecimais(Currency valor, int decimais) { return RoundTo(decimais, valor); }

QString tUtil::FormataMilhar(int decimais, Currency valor) { return CurrToStr2(decimais, valor); }

QString tUtil::LerConfig(const QString &chave) { return LeConfig(chave); }

bool tUtil::ValidaCPFCNPJ(const QString &texto) { return ::ValidaCPFCNPJ(texto); }

bool tUtil::VerificaConexaoInternet() { return InternetDisponivel(); }

void tUtil::MensagemAborta(const QString &texto) { MsgAlertaAborta(texto); }

void tUtil::MensagemInfo(const QString &texto)
{
    LiberaEntrada();
    CurrentMessageSink().mostra(TipoMensagem::Informacao, QStringLiteral("Atenção"), texto);
}

bool tUtil::AjustaDataHoraSistema(const QDateTime &)
{
    return false;
}

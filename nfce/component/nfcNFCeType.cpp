/*
 * Sets the print defaults and guards the settings whose change needs more than a plain store. The
 * column limit and the folders are checked first and assigned last, so an exception leaves the
 * earlier value in place. Certificate text is split into lines, and its handler runs once the list
 * is refilled. The folder setters share one check, each passing the other's current folder for
 * comparison.
 */
#include "nfce/component/nfcNFCeType.h"

#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDir>

namespace nfc {

TDanfceSettings::TDanfceSettings()
    : ModeloDanfce(CaminhoAbsoluto(QStringLiteral("Templates/Vm60/Danfce/retrato.rtm"))),
      ModeloDanfceMensagemEletronica(ModeloDanfce),
      FraseContingencia(QStringLiteral("Danfce em contingência - Impresso em decorrência de problemas técnicos"))
{
}

void TDanfceSettings::SetInfCplMaxCol(int valor)
{
    if (valor < 50)
        throw EnfcNFCeConfigException(QStringLiteral("A propriedade InfCplMaxCol não pode ter valor menor que 50."));
    FInfCplMaxCol = valor;
}

QString TnfcCertStringNFCe::Text() const
{
    QString t;
    for (const QString &linha : *this)
        t += linha + QLatin1Char('\n');
    return t;
}

void TnfcCertStringNFCe::SetText(const QString &texto)
{
    clear();
    if (!texto.isEmpty()) {
        QString t = texto;
        // With "A\r\nB\r\n" the list becomes A and B; without the chop, the split would add an
        // empty third line.
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (t.endsWith(QLatin1Char('\n')))
            t.chop(1);
        append(t.split(QLatin1Char('\n')));
    }
    DoChangeCertString(texto);
}

namespace {

void ConfereDiretorio(bool ativar, const QString &v, const QString &outro, const QString &inexistente)
{
    if (!ativar)
        return;
    // QDir reads an empty path as the current directory, which exists, so emptiness needs its own
    // test.
    if (!QDir(v).exists() || v.isEmpty())
        throw EnfcNFCeCheckParamsException(inexistente);
    // "C:/Troca/" and "c:/troca" count as the same folder, on case-sensitive file systems too. An
    // empty other folder never matches, so the first one can be set alone.
    if (!v.isEmpty() && QString::compare(QDir::cleanPath(v), QDir::cleanPath(outro), Qt::CaseInsensitive) == 0)
        throw EnfcNFCeCheckParamsException(
            QStringLiteral("As propriedades DiretorioEntrada e DiretorioSaida devem ser configuradas em diretórios diferentes."));
}

} // namespace

void TnfcIntegrador::SetDiretorioEntrada(const QString &v)
{
    ConfereDiretorio(Ativar, v, FDiretorioSaida,
                     QStringLiteral("DiretorioEntrada, Diretório inexistente: ") + v +
                         QStringLiteral("\r\nPor favor configure o mesmo diretório monitorado pelo Integrador do Ceará."));
    FDiretorioEntrada = v;
}

void TnfcIntegrador::SetDiretorioSaida(const QString &v)
{
    ConfereDiretorio(Ativar, v, FDiretorioEntrada,
                     QStringLiteral("DiretorioSaida, Diretório inexistente: ") + v +
                         QStringLiteral("\r\n Por favor configure o mesmo diretório monitorado pelo Integrador do Ceará."));
    FDiretorioSaida = v;
}

} // namespace nfc

#include "logistics/trocas/TextoTroca.h"

#include "bank_slips/BolTexto.h"
#include "frame/db/DataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString CampoTroca(const QString &valor)
{
    QString v = valor;
    for (QChar &c : v)
        if (c == u';' || c == u'\r' || c == u'\n') c = u' ';
    return v.trimmed();
}

QString LinhaTroca(const QStringList &campos)
{
    QStringList l;
    l.reserve(campos.size());
    for (const QString &c : campos) l << CampoTroca(c);
    return l.join(u';');
}

QString NumeroTroca(Currency valor)
{
    QString s = valor.toDecimalText(4);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    s.replace(u'.', u',');
    return s;
}

QString DataHoraTroca(const QDateTime &valor)
{
    if (!valor.isValid()) return QString();
    if (valor.time() == QTime(0, 0)) return valor.toString(QStringLiteral("dd/MM/yyyy"));
    return valor.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString ValorTroca(const TField &campo)
{
    if (campo.IsNull()) return QString();
    switch (campo.Tipo()) {
    case TipoCampo::Inteiro:
    case TipoCampo::Moeda:
    case TipoCampo::Real: return NumeroTroca(campo.AsCurrency());
    case TipoCampo::Data: return campo.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoCampo::DataHora: return DataHoraTroca(campo.AsDateTime());
    default: return campo.AsString();
    }
}

bool ArquivoTroca::Grava(const QString &caminho, bool utf8) const
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (utf8) {
        QByteArray b;
        for (const QString &l : linhas_) b += l.toUtf8() + "\r\n";
        f.write(b);
    } else {
        f.write(LinhasParaArquivo(linhas_));
    }
    return f.commit();
}

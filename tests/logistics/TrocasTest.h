// Shared by the exchange files' tests: a whole new database, branch 1 and
// user 1, the folders of the run in the test's own folder, and helpers to
// read back the files written.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"

#include "frame/config/Pastas.h"
#include "logistics/ConfiguracoesLogistica.h"
#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDir>
#include <QFile>
#include <QVariant>
#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

class TrocasTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        // the defaults of the settings, as at start-up
        RegistraConfiguracoesLogistica();
        Pastas().online = pasta() + QStringLiteral("/online");
        QDir().mkpath(Pastas().online);
        QDir().mkpath(Pastas().temp);
    }

    void Exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    QVariant Valor(const QString &sql, const ParametrosSql &p = {}) { return ValorDaConsulta(sql, p); }
    QString Txt(const QString &sql, const ParametrosSql &p = {})
    {
        TQuery q;
        SQL_Consulta(sql, p, &q);
        if (q.RecordCount() == 0) return QStringLiteral("<nenhum>");
        return q.Fields(0).IsNull() ? QStringLiteral("NULL") : q.Fields(0).AsString().trimmed();
    }
    int Int(const QString &sql, const ParametrosSql &p = {}) { return Valor(sql, p).toInt(); }

    static QByteArray Le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // The text of a Windows-1252 file as Latin-1 (the tests write no
    // character beyond it).
    static QString LeTexto(const QString &caminho) { return QString::fromLatin1(Le(caminho)); }
    static void Escreve(const QString &caminho, const QByteArray &dados)
    {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dados);
    }
    QString Temp(const QString &nome) const { return ComBarra(DiretorioTemp()) + nome; }

    static QVariant M(const char *valor) { return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(valor)).value_or(Currency())); }
    static QDateTime Dia(int dias) { return QDateTime(QDate::currentDate().addDays(dias), QTime(0, 0)); }
    static QString TextoDia(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }
};

// gtest shows a QString as its text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

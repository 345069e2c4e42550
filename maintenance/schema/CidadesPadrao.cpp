// The cities a database starts with: IBGE's municipalities
// (dados/ibge-municipios.csv, where they come from in dados/SOURCES.md), put
// into a cities table found empty, so that the first supplier or customer
// of a new firm can be given an address. A city's code is the first six
// digits of its IBGE code (the seventh is a check digit): the register's
// counter, which starts at 1, does not reach them, and the firm's default
// city (setting CADCIDADE) names one by it, 355030 for São Paulo.
#include "maintenance/schema/AtuBancoDados.h"

#include "frame/db/Transacao.h"

#include <QFile>

static void IniciaDadosEsquema() { Q_INIT_RESOURCE(DadosEsquema); }

namespace esquema {

void tAtuBancoDados::cidadesPadrao()
{
    const QString t = QStringLiteral("CIDADES");
    ProcessaTable(t);
    if (!temTabela(t) || banco_.valor(QStringLiteral("SELECT count(*) FROM CIDADES")).toInt() > 0)
        return;
    status(QStringLiteral("Incluindo os municípios do IBGE..."));
    IniciaDadosEsquema();
    QFile f(QStringLiteral(":/esquema/ibge-municipios.csv"));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroSql(QStringLiteral("A tabela de municípios do IBGE não está no programa."), QString());
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // 500 cities a statement, their values written into it: they are the
    // program's own (a name's quotes doubled), and bound values would cost
    // more than the rows themselves (SQLite's driver looks each one's name
    // up among all of the statement's)
    constexpr int kPorComando = 500;
    const QString cabeca = QStringLiteral("INSERT INTO CIDADES (CODIGO, NOME, IBGE, UF) VALUES ");
    const auto texto = [](QString v) { return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    QStringList valores;
    TransacaoSql transacao(banco_.dados());
    const auto grava = [&] {
        if (valores.isEmpty()) return;
        banco_.executa(cabeca + valores.join(QLatin1Char(',')));
        valores.clear();
    };
    for (qsizetype i = 1; i < linhas.size(); ++i) {  // the header first
        const QList<QByteArray> c = linhas[i].trimmed().split(',');
        if (c.size() != 3)
            continue;
        const int ibge = c[0].toInt();
        valores << QStringLiteral("(%1,%2,%3,%4)")
                       .arg(QString::number(ibge / 10), texto(QString::fromUtf8(c[2]).toUpper()), QString::number(ibge),
                            texto(QString::fromLatin1(c[1])));
        if (valores.size() == kPorComando) grava();
    }
    grava();
    transacao.Confirma();
}

}  // namespace esquema

/*
 * Reads and stores the settings of a customer segment, and writes its customers' addresses to a
 * text file. The functions keep no state between calls: each works from the segment code it
 * receives and goes straight to the database or the disk. ExportaEmailsSegmento relies on
 * ArquivoEmailsSegmento for the path.
 */
#include "sales/documento/Segmentos.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

void ValidaDescontoSegmento(Currency desconto)
{
    // A discount equal to the limit passes; with a limit of 5, 5 is accepted and 5.01 is not.
    if (LeConfigDecimal(QStringLiteral("PdvDescMaxVnd")) < desconto)
        Aviso(QStringLiteral("O Valor informado para atribuição automática de desconto ultrapassa máximo permitido."));
}

QList<QPair<int, QString>> CarregaTabelasSegmento(int segmento)
{
    TQuery q;
    // The LEFT JOIN keeps a linked table whose plan no longer exists; it is listed with its code.
    SQL_Consulta(QStringLiteral("SELECT t.tabela, p.nome FROM cliSegto_TAB t "
                                "LEFT JOIN at_planove p ON p.codigo = t.tabela "
                                "WHERE t.cliSegto = :s ORDER BY t.tabela"),
                 {{QStringLiteral("s"), segmento}}, &q);
    QList<QPair<int, QString>> lista;
    for (; !q.Eof(); q.Next())
        lista.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed()});
    return lista;
}

void GravaTabelasSegmento(int segmento, const QList<int> &planos)
{
    // Delete and inserts stand or fall together: an error before Confirma leaves the earlier list
    // in place.
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM cliSegto_TAB WHERE cliSegto = :s"), {{QStringLiteral("s"), segmento}});
    for (int plano : planos)
        SQL_Executa(QStringLiteral("INSERT INTO cliSegto_TAB (cliSegto, tabela) VALUES (:s, :t)"),
                    {{QStringLiteral("s"), segmento}, {QStringLiteral("t"), plano}});
    t.Confirma();
}

QString ArquivoEmailsSegmento(const QString &nomeSegmento)
{
    QString nome = nomeSegmento;
    // The name "Atacado/Sul" gives emails_Atacado_Sul.txt; accented letters count as letters and
    // stay.
    for (QChar &c : nome)
        if (!c.isLetterOrNumber() && c != u' ' && c != u'-')
            c = u'_';
    return QDir(DiretorioAplicacao()).filePath(QStringLiteral("emails_") + nome + QStringLiteral(".txt"));
}

QString ExportaEmailsSegmento(int segmento, const QString &nomeSegmento)
{
    TQuery q;
    // Runs before the file is opened, so a failing query leaves an earlier export untouched. The
    // pattern also drops NULL and blank addresses.
    SQL_Consulta(QStringLiteral("SELECT email FROM cliente WHERE segto = :s AND email LIKE :a"),
                 {{QStringLiteral("s"), segmento}, {QStringLiteral("a"), QStringLiteral("%@%")}}, &q);
    const QString arquivo = ArquivoEmailsSegmento(nomeSegmento);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        Aviso(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo));
    QTextStream out(&f);
    for (; !q.Eof(); q.Next())
        out << q.Fields(0).AsString().trimmed() << ";\n";
    return arquivo;
}

// A table file of the register package written in memory: the columns'
// line, then each row, then the closing line.
#pragma once

#include "maintenance/replication/FormatoReplicacao.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QStringList>

inline QByteArray TabelaEmMemoria(const QList<replicacao::ColunaArquivo> &colunas, const QList<QStringList> &linhas)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    replicacao::EscritorTabela e(buf);
    e.colunas(colunas);
    for (const QStringList &l : linhas) e.linha(l);
    e.termina();
    return b;
}

// A report's work table of numbered rows, made and filled in one transaction.
#pragma once

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

// A new temporary table named SQL_NomeTabelaTemp() + `sufixo`, of the columns
// `definicao` (the row's number first), filled with one row per item of
// `itens`: `insere` (its %1 the table's name) bound to what
// `valores(numero, item)` gives, the items numbered from 1. Gives the
// table's name.
template <class Lista, class Valores>
QString GravaTemporariaNumerada(const QString &sufixo, const QString &definicao, const QString &insere, const Lista &itens,
                                Valores valores)
{
    const QString tabela = SQL_NomeTabelaTemp() + sufixo;
    TransacaoSql t;
    SQL_Executa(Dialeto::criaTemporaria(tabela, definicao));
    const QString sql = insere.arg(tabela);
    int numero = 0;
    for (const auto &item : itens)
        SQL_Executa(sql, valores(++numero, item));
    t.Confirma();
    return tabela;
}

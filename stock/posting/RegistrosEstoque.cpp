/*
 * Checks whether a stock register entry is still in use before it is deleted, by looking for rows
 * that carry its code. The lot delete does not repeat that check, so a caller has to run
 * VerificaExclusaoLote first.
 */
#include "stock/posting/RegistrosEstoque.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

namespace {

// Each statement given here must name its one parameter :c; a single row found is enough.
bool existe(const QString &sql, int codigo)
{
    TQuery q;
    return SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q) > 0;
}

}  // namespace

void VerificaExclusaoSimilar(int grupo)
{
    if (existe(QStringLiteral("SELECT codigo FROM estoque WHERE \"similar\" = :c"), grupo))
        Aviso(QStringLiteral("Registro com itens associados."));
}

void VerificaExclusaoLote(int lote)
{
    if (existe(QStringLiteral("SELECT chavepri FROM razaloja WHERE lote = :c"), lote))
        Aviso(QStringLiteral("Registro em movimento."));
}

void ExcluiLote(int lote)
{
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM estqt WHERE lote = :c"), {{QStringLiteral("c"), lote}});
    SQL_Executa(QStringLiteral("DELETE FROM estlote WHERE codigo = :c"), {{QStringLiteral("c"), lote}});
    t.Confirma();
}

void VerificaExclusaoLocal(int local)
{
    // A negative balance blocks too; balance rows left at zero do not.
    if (existe(QStringLiteral("SELECT codprod FROM estlocqt WHERE codloc = :c AND quantd <> 0"), local)
        || existe(QStringLiteral("SELECT chavepri FROM razalocdep WHERE locdep = :c"), local))
        Aviso(QStringLiteral("Registro em movimento."));
}

bool HaVariasFiliais()
{
    TQuery q;
    return SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM filiais"), &q) > 0 && q.Fields(0).AsInteger() > 1;
}

/*
 * Runs SQL on a chosen or the current data module, logging each failed query or action statement
 * before raising it again with its text. Consulta() leaves its rows in the shared Qry, while
 * Executa() works on a query of its own.
 */
#include "frame/db/DaoAdo.h"
#include "frame/db/ErroBanco.h"

tDaoAdo::tDaoAdo(TDados *dados) : Qry(dados), dados_(dados) { Qry.Name = QStringLiteral("tDaoAdo"); }

// Without a fixed module the current one is looked up at each call, so it must exist by then or
// Dados() throws.
TDados &tDaoAdo::dados() const { return dados_ ? *dados_ : Dados(); }

int tDaoAdo::Consulta(const QString &sql, const ParametrosSql &params)
{
    Qry.SetSQL(sql);
    for (const auto &p : params) Qry.Param(p.first, p.second);
    try {
        Qry.Open();
    } catch (const ESqlErro &e) {
        SQL_GravaErro(sql, params, e.erroBanco());
        throw ESqlErroServidor(QStringLiteral("Falha ao executar a seguinte instrução SQL: ") + sql, sql, e.erroBanco(), true);
    }
    return Qry.RecordCount();
}

int tDaoAdo::Executa(const QString &sql, const ParametrosSql &params)
{
    TDados &d = dados();
    if (!d.Conectado()) throw ESqlErro(QStringLiteral("Falha ao efetuar conexão a base de dados."), sql);
    // A local query, so rows still open in Qry survive an action statement.
    TQuery q(&d);
    q.SetSQL(sql);
    for (const auto &p : params) q.Param(p.first, p.second);
    SQL_MostraDebug(sql, params);
    try {
        return q.ExecSQL();
    } catch (const ESqlErro &e) {
        SQL_GravaErro(sql, params, e.erroBanco());
        throw ESqlErroServidor(QStringLiteral("Falha ao executar a seguinte instrução SQL: ") + sql, sql, e.erroBanco(), true);
    }
}

int tDaoAdo::PegaNumero(const QString &contador)
{
    tStoredProc sp(&dados());
    sp.SetProcedureName(QStringLiteral("usp_PegaNumero"));
    // " pedido " and "PEDIDO" name the same counter.
    sp.SetParam(0, contador.trimmed().toUpper());
    sp.ExecProc();
    return sp.ReturnInt();
}

void tDaoAdo::IniciaTransacao() { dados().IniciaTransacao(); }
void tDaoAdo::ConfirmaTransacao() { dados().ConfirmaTransacao(); }
void tDaoAdo::CancelaTransacao() { dados().CancelaTransacao(); }

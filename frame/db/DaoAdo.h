// A small data-access object with its own query, on a data module's
// connection (the current one by default).
#pragma once

#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"

class tDaoAdo
{
public:
    explicit tDaoAdo(TDados *dados = nullptr);

    // Opens a SELECT in Qry; the row count. Failures raise ESqlErro
    // "Falha ao executar a seguinte instrução SQL: " + statement.
    int Consulta(const QString &sql, const ParametrosSql &params = {});
    // Runs an action statement; the rows affected. "Falha ao efetuar conexão
    // a base de dados." without a connection, "Falha ao executar a seguinte
    // instrução SQL: " + statement on failure (both raised).
    int Executa(const QString &sql, const ParametrosSql &params = {});
    int PegaNumero(const QString &contador);
    static QString SqlValor(Currency valor) { return SQL_Valor(valor); }
    // Modes 0 date only, 1 " 00:00:00", 3 " hh:mm" (as SQL_Data).
    static QString SqlData(const QDateTime &data, int modo = 0) { return SQL_Data(modo, data); }
    static QString SqlData(const QDate &data, int modo = 0) { return SQL_Data(modo, data); }

    void IniciaTransacao();
    void ConfirmaTransacao();
    void CancelaTransacao();

    TQuery Qry;

private:
    TDados &dados() const;
    TDados *dados_;
};

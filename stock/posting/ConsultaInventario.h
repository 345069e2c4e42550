// The inventory consult: the stock of every product on a base date (today's
// balances, or those rebuilt from the ledger for a past date) in a work table
// of the connection, filtered by product attributes, and the inventory file
// "XmlInventario.xml".
#pragma once

#include "frame/db/Sql.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TDataSet;

// The filter kinds, as the screen lists them.
QStringList est_TiposFiltroInventario();

struct ParametrosInventario
{
    int situacao = 0;   // 0 "Geral", 1 "Ativo", 2 "Inativo"
    int estoque = 0;    // 0 "Geral", 1 "Loja", 2 "Depósito"
    int saldo = 0;      // 0 "Geral", 1 "Positivo", 2 "Negativo", 3 "Zerado", 4 "Informar"
    Currency qt1, qt2;  // "Informar"
    QDate data;
    // kind text and value (a code, or the text of "Descrição"); rows of one
    // kind are ORed, kinds ANDed
    QList<QPair<QString, QString>> filtros;
    bool revenda = false;
    bool distinguirLote = false;
    bool comValidade = false;
    QDate validade1, validade2;
};

struct ConsultaInventario
{
    QString sql;        // the result statement (ORDER BY at its end)
    ParametrosSql params;
};

// Checks the parameters (the screen's refusals), fills the work tables and
// returns the result statement. One row per product (and lot, size and
// colour when told apart); QUANT is the store plus deposit quantity (the
// location's with a deposit-location filter), divided by the purchase factor
// for items of type "01" whose factor is above 0.
ConsultaInventario est_PreparaInventario(const ParametrosInventario &p);

// The statement with the grouping columns put first in its order:
// 1 group/subgroup, 2 maker, 3 supplier, 4 location.
QString est_OrdemInventario(const QString &sql, int agrupamento);

// The inventory file of a result, every row from the first: root
// XmlInventario in the namespace `ns` (versao "1.00"), infInventario with
// the branch's CNPJ digits and the base date dd/mm/yyyy, one item per row
// (CodInterno, Un, Quant, Custo; numbers with a decimal comma). UTF-8.
QByteArray est_XmlInventario(TDataSet &resultado, const QString &cnpj, const QDate &data, const QString &ns);
// Writes it to "XmlInventario.xml" in the program folder; the path.
QString est_GravaXmlInventario(TDataSet &resultado, const QDate &data);

// "Itens Não Vendidos": the active products without a sale in a period,
// with their stock and the balance at their last sale, and their
// inactivation in one step with its log file. Widget-free: the screen fills
// the parameters, opens the statement and hands the listed rows back.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

// "Filtro:" in screen order (indexes 0 to 7).
QStringList OpcoesFiltroItensSemMovto();

struct ParametrosItensSemMovto
{
    QDate inicio, fim;
    QString filtro = QStringLiteral("Nenhum");
    qint64 codigo = 0;
    QString descricao;
    bool estoquePositivo = true;   // "Listar itens com estoque positivo."
    bool ignorarNovos = true;      // "Ignorar itens cadastrados após o período."
    bool distinguirLotes = true;   // "Distinguir Lotes"
    // The optional columns, as the settings and the user's rights give them.
    bool fabricante = false, fornecedor = false, codAux = false, local = false, deposito = false, custo = false;
};

struct ItensSemMovto
{
    QString tabelaSaldo;    // "ItensSaldoAnt"
    ClausulaSql resultado;
};

// The refusal of the period, empty when it is valid.
QString ValidaPeriodoItensSemMovto(const QDate &inicio, const QDate &fim);
// Builds "ItensSaldoAnt" and returns the result statement. Throws the SQL
// layer's errors.
ItensSemMovto PesquisaItensSemMovto(const ParametrosItensSemMovto &par);
QString TituloItensSemMovto(const QDate &inicio, const QDate &fim);
// The order clause's head of a grouped print: "Grupo/Subgrupo",
// "Fabricante" or "Fornecedor"; the statement with it inserted.
QString OrdemAgrupadaItensSemMovto(const QString &sql, const QString &agrupamento);

// --- the inactivation ------------------------------------------------------------

struct LinhaInativacao
{
    qint64 codigo = 0;
    QString nome;
    double quantidade = 0;     // the row's stock ("Qt")
};

struct ResultadoInativacao
{
    QStringList paraCompra;    // "code - name" of those inactivated for purchase
    QStringList inativados;    // of those inactivated
    bool vazio() const { return paraCompra.isEmpty() && inativados.isEmpty(); }
};

// Inactivates every row in one transaction: a row with stock above 0 only
// for purchase, any other one wholly. A failing row leaves nothing changed
// and throws.
ResultadoInativacao InativaItensSemMovto(const QList<LinhaInativacao> &linhas, int usuario);
// The log's name for an inactivation at `quando`.
QString NomeLogInativacao(const QDateTime &quando);
// Appends the lists to the log in `pasta` (created when missing) and
// returns the file's path; empty when the file could not be written.
QString GravaLogInativacao(const QString &pasta, const QDateTime &quando, const ResultadoInativacao &r);

// The sales performance analysis and the yearly follow-up: one work table of
// the period's sale and return rows ("AnDesemp"), grouped by product group,
// customer, salesperson, branch, supplier, maker or representative. Widget-
// free: the screens fill the parameters and open the statements returned.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>
#include <QStringList>

class TDataSet;

// The groupings, in the order the screens offer them.
enum class AgrupamentoDesempenho { Grupo, Clientes, Vendedores, Filiais, Fornecedor, Fabricante, Representante };

// "Agrupamento:" as the settings offer it: the first entry's text differs
// between the two screens ("Grupo/Subgrupo" or "Grupo").
QStringList OpcoesAgrupamentoDesempenho(const QString &primeiro, bool fornecedor, bool fabricante);
AgrupamentoDesempenho AgrupamentoDeTexto(const QString &texto);
// "Filtro:" as the settings offer it; the index of an entry is its place in
// this list, so a screen keeps the list to know which filter was chosen.
QStringList OpcoesFiltroDesempenho(bool fornecedor, bool fabricante, bool representante, bool artigo);

struct ParametrosDesempenho
{
    QDateTime inicio, fim;      // sales to the minute (the end to its 59th second); returns by date
    AgrupamentoDesempenho agrupamento = AgrupamentoDesempenho::Grupo;
    QString filtro = QStringLiteral("Nenhum"); // an entry of OpcoesFiltroDesempenho
    qint64 codigoFiltro = 0;
    QString registroItens = QStringLiteral("Geral"); // "Itens", "Serviços"
    bool ignorarBonificacoes = false, ignorarDevolucoes = false, ignorarVndCredito = false, ignorarAbertos = false;
    // The credit taken off only for point-of-sale sale movements dated in the
    // period (the yearly follow-up); otherwise any credit movement of a sale.
    bool creditoDoPeriodo = false;
};

// Creates and fills a fresh "AnDesemp" (one row per ledger row of a counted
// sale or return, DATA the sale date or the return's issue date) and returns
// its name. Throws the SQL layer's errors.
QString MontaAnDesemp(const ParametrosDesempenho &par);

// Period totals.
struct TotaisDesempenho
{
    Currency vendas, devolucoes, quant, custo, valor; // devolucoes positive
};
TotaisDesempenho TotaisPeriodoDesempenho(const QString &tabela);
// The totals of the listed rows (the "Representante" grouping, whose returns
// carry no representative): VENDAS, QUANT, Valor and Custo summed, no returns.
TotaisDesempenho TotaisDoResultadoDesempenho(TDataSet &resultado);

// The totals bar, in the order shown.
struct TextosTotaisDesempenho
{
    QString vendas, itens, custo, valor, mkpVenda, mkpCusto, mItens, vlMedio, devolucoes;
};
TextosTotaisDesempenho TextosTotais(const TotaisDesempenho &t);

// The grouped result over "AnDesemp". `ordem` is the order clause chosen by
// the user (" ORDER BY field [DESC]"), empty for the group name.
ClausulaSql ResultadoDesempenho(const ParametrosDesempenho &par, const QString &tabela, bool porQuantidade, bool custoVisivel, const QString &ordem = {});
// The walk-in customer code (setting "RespAvista", 999999 when empty).
qint64 ClienteAvista();

// The subgroups of group `grupo`: creates "sub_DesempVnd" with the period's
// sales and returns of those subgroups (valued as the result values them)
// and returns the statement listing them by subgroup, by quantity or value
// descending, then by name.
ClausulaSql SubgruposDesempenho(const ParametrosDesempenho &par, qint64 grupo, bool porQuantidade);

// --- the yearly follow-up ------------------------------------------------------

// The parameters of one calendar year.
ParametrosDesempenho ParametrosAnoDesempenho(int ano);

struct AcompanhamentoAnual
{
    bool vazio = true;      // no sale or return, or no group with a code: "Registro não encontrado!"
    QString tabelaMovimento, tabelaMeses, tabela;
    QString principal;      // cod, nome, tot1, per1 ... tot12, per12, subtotal
    QString total;          // one row: nome (the count), tot1..., per1..., Subtotal
};
// Builds "AnDesemp", "_tmpRelat" and "AcompAnual" for the year in `par`.
// `ordem` as in ResultadoDesempenho; empty orders by subtotal descending.
AcompanhamentoAnual MontaAcompanhamentoAnual(const ParametrosDesempenho &par, const QString &ordem = {});
// The title of month m's columns: "Mar/2024" and "(%)Fev -> Mar".
QString TituloMesAnual(int mes, int ano);
QString TituloPercentualAnual(int mes);

// The order clause a Ctrl+click on `campo` gives, after `atual`: ascending,
// or descending when already ascending by that field.
QString OrdemPorColuna(const QString &atual, const QString &campo);
bool OrdemDescendente(const QString &ordem);

// The export name: ".xls" appended only to a name without an extension.
QString NomeExportacaoAnalise(const QString &arquivo);

// The items sold report of a period of whole days: per product (and
// customer, salesperson, size and colour as asked) what was sold net of the
// finished returns, what it cost, its margins and its stock; and the minimum
// stock set from it. Widget-free: the report screen fills the parameters
// and opens the statement returned; the minimum-stock screen calls the
// calculation and the save.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// "Agrupamento:".
enum class AgrupamentoRelatItens { Nenhum, Grupo, Cliente, Fornecedor, Vendedor, Fabricante, GradeCor };
// "Ordenar por:".
enum class OrdemRelatItens { Descricao, Quantidade, Valor, LucroCusto, LucroVenda };

// The options of "Filtro:" the report offers: the fixed ones up to
// "Cotação", then, each only with its setting, "Vendedor", "Fornecedor",
// "Fabricante", the two margin ranges and "Linha", "Artigo", "Coleção".
FiltroItensVendidos FiltroRelatItensVendidos(bool vendedor, bool fornecedor, bool fabricante, bool artigo);

struct ParametrosRelatItens
{
    QDate inicio, fim;
    Currency qtMinima;                  // 0: none
    QString situacao;                   // "A", "I", empty for "Geral"
    AgrupamentoRelatItens agrupamento = AgrupamentoRelatItens::Nenhum;
    OrdemRelatItens ordem = OrdemRelatItens::Descricao;
    QString icms;                       // output ICMS letter, empty for "Geral"
    QString piscof;                     // PIS/COFINS code, empty for "Geral"
    bool devolucoes = true;             // "Considerar devoluções."
    bool ultimaCompra = false;          // "Incluir dados da últ. compra."
    bool gradeCor = false;              // "Discriminar Grade/Cor."
    const FiltroItensVendidos *filtro = nullptr;
};

struct RelatItensVendidos
{
    QString tabelaVendas, tabelaEstoque;    // the "_raza" and "_estqt" work tables
    bool gradeCor = false;                  // sizes and colours discriminated
    ClausulaSql resultado;
};

// The refusal of the parameters, empty when they are sound.
QString ValidaRelatItensVendidos(const QDate &inicio, const QDate &fim, bool sintetico, AgrupamentoRelatItens agrupamento);
// Fills the two work tables of the connection and returns the result
// statement over them. Throws the SQL layer's errors.
RelatItensVendidos PesquisaRelatItensVendidos(const ParametrosRelatItens &par);

// Days the daily average divides by: the final date minus the initial one,
// at least 1.
int DiasMediaRelatItens(const QDate &inicio, const QDate &fim);

// The report's title: period, order, the ICMS and PIS/COFINS choices when
// not "Geral" and the minimum quantity as typed when above zero.
QString TituloRelatItensVendidos(const QDate &inicio, const QDate &fim, const QString &ordem, const QString &icms,
                                 const QString &piscof, Currency qtMinima, const QString &qtMinimaTexto);

// --- minimum stock from the quantities sold ---------------------------------------

// Whether a unit takes whole minimums: the trimmed, upper-cased unit is
// "UN", "U" or "N".
bool UnidadeMinimoInteiro(const QString &un);
// The minimum of one row: sold x factor / 100, to four decimals; the whole
// part of it for a whole unit.
Currency MinimoDoVendido(Currency vendido, Currency fator, const QString &un);
// The minimum as the grid shows it: three decimals with thousand separators,
// none for a whole unit.
QString TextoMinimo(Currency minimo, const QString &un);

struct MinimoProduto
{
    int codigo = 0;
    Currency minimo;
};
// Writes each product's minimum stock in the order given (a product listed
// twice keeps the last), with the server's time and the session's user.
// Runs inside the caller's transaction. Throws the SQL layer's errors.
void GravaEstoqueMinimo(const QList<MinimoProduto> &linhas);

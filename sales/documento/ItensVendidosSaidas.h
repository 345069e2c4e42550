// What the items sold analysis gives out from a result: the grouped
// listings, the cost-of-goods-sold summary, the deposit file and the sales of
// the period hour by hour. Widget-free: the screen prints and shows them.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QList>
#include <QStringList>

class TDataSet;

// The totals of the listings; `dias` is the period's number of days.
QString TotaisRelatorioItens(int dias);

// One grouped listing of the print menu.
struct AgrupamentoItens
{
    QString chave;          // "GRUPO", "FABRIC", "FORNEC", "RESP", "VENDOR", "FUNARIO_SERV", "LINHA", ...
    QString menu;           // "Agrupado por Grupo/Subgrupo", ...
    QString selecao;        // added to the select list
    QString juncao;         // joined before the result's own joins
    QString agrupa;         // grouped by before the product
    QString ordem;          // ordered by before the product's name
    QString grupos;         // the print's group bands
    QString codigo, nome;   // the code and name fields, left out of the detail line
    QString tituloCodigo, tituloNome;
    QString subtitulo;
    QString contagem;       // counted distinct for the sub-title, empty for none
};
// The listings in menu order.
const QList<AgrupamentoItens> &AgrupamentosItens();
// The listing of a key; nullptr for a key outside the table.
const AgrupamentoItens *AgrupamentoItensDe(const QString &chave);

// The result statement grouped for a listing.
ClausulaSql ResultadoItensAgrupado(const ItensVendidos &iv, const AgrupamentoItens &g);
// The number of distinct customers or salespeople of the filtered rows.
ClausulaSql ContagemItensAgrupados(const ItensVendidos &iv, const AgrupamentoItens &g);
// One row of every filtered row (no minimum, no grouping): qtv, custo,
// LucroB and vnd.
ClausulaSql CmvItensVendidos(const ItensVendidos &iv);

// "itensvendidosdeposito.csv": the header and one line per row of the
// result (product, net quantity, current cost).
QStringList LinhasDepositoItens(TDataSet &resultado);
QString NomeArquivoDepositoItens();
// Writes the lines into `pasta`, replacing an earlier file; false when it
// cannot be written.
bool GravaDepositoItens(const QString &pasta, const QStringList &linhas);

// The period's sales hour by hour: coluna (the hour), valor and
// totalQuantidadeVenda (distinct sales of the hour), over the ledger rows of
// kind "VE" with a point-of-sale movement of another species than "NN".
// Size and colour filters act on the stock rows of `tabelaSaldo`, the
// search's work table.
ClausulaSql GraficoHorasItensVendidos(const ParametrosItensVendidos &par, const QString &tabelaSaldo = {});

struct HoraVendas
{
    int hora = 0;
    Currency valor;
    int vendas = 0;
};
struct ResumoHoras
{
    QString valor, vendas, media, maiorPico, menorPico;
};
// The chart's labels from its rows in the order received; a period without
// sales shows zeros.
ResumoHoras ResumeHoras(const QList<HoraVendas> &linhas);

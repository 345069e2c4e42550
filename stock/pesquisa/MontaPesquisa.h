// The statement of the product search: everything the search dialog decides
// from its settings and state goes in through ParametrosPesquisaEstoque, and
// the text comes back with its bound values, so it can be checked without a
// window. Typed text is always bound, never pasted into the statement.
#pragma once

#include "stock/posting/Pesquisa.h"

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QList>
#include <QString>

// One price table of the sale plans (at_planove.tabpreco = '1').
struct tTabela
{
    int codigo = 0;
    QString nome;
    Currency percentual;
};

struct ParametrosPesquisaEstoque
{
    QString texto;                 // trimmed search text
    bool dialogoAtivo = false;     // false for the look-up's pre-search
    bool codigoExato = false;      // PesquisaCodigoExato
    bool consultaRapida = false;
    bool incluiInativos = false;
    tFiltroAuxiliarPesquisa filtroAuxiliar; // the calling screen's restriction (replaces the base condition)
    int modoCodificacao = 3;       // EcfCodificacaoItem: 1 code, 2 barcode, 3 both
    bool exibeEan = false;         // Est_exibeEanConAux
    bool embalagemPorItem = false; // EstEmbalagemPorItem
    bool codAux = false;           // EstCodAux
    int modoExecucao = 1;
    int filial = 1;
    int limite = 0;                // DatabasePacketRecords, 0 = none
    int similar = 0;               // similar group of F9, 0 = none
    bool filtroAcabados = false;   // Dav_EmbalagemProdAcab: the F11 button is shown
    int fabricanteAcabado = 0;
    tEst_FiltroPesquisa filtro;
    int plano = 0;                 // PlanoVendaAtual when AtTabPreco, else 0
    Currency percentualPlano;      // P
    QList<tTabela> tabelas;        // loaded price tables
    bool compraCustoPorFilial = false;
    QString tabelaSaldo;           // balance work table, empty = estqt
    bool gradeCor = false;         // Est_GradeCor
    int produtoGrade = 0, grade = 0, cor = 0; // a decoded size/colour barcode
    QString ordem;                 // user sort clause (" ORDER BY F [DESC ]")
    QString tabelaEstoque = QStringLiteral(" estoque "); // SQL_TabelaEstoque()
    QStringList camposCatalogo;    // stored product columns, upper case
};

struct SqlPesquisaEstoque
{
    QString sql;
    ParametrosSql params;
    bool joinEan = false;          // the statement lists one row per barcode
    bool codigoExato = false;      // X: the exact-code search
};

// True when the text is at most 6 characters, all digits.
bool est_PareceCodigo(const QString &texto);
SqlPesquisaEstoque est_MontaPesquisa(const ParametrosPesquisaEstoque &p);
// The per-product balance sums for the work table (a SELECT; the caller
// creates the temporary table from it).
SqlPesquisaEstoque est_MontaSaldoPesquisa(bool todasFiliais, int filial, int produto, int grade, int cor);
// The banner text of an active filter.
QString est_TextoFiltroPesquisa(const tEst_FiltroPesquisa &f);

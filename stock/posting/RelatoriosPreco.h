// The price reports' statements: the products changed in a period (their
// record or their sale price) and the price list. No widgets here.
#pragma once

#include "frame/db/Sql.h"

#include <QDate>
#include <QDateTime>

enum FiltroItensAlterados { AlteradosNenhum = 0, AlteradosGrupo, AlteradosSubgrupo, AlteradosDescricao, AlteradosUsuario,
                            AlteradosFornecedor };

struct ParamItensAlterados
{
    QDate d1, d2;
    int filtro = AlteradosNenhum;
    int codigo = 0;
    QString descricao;
    bool precoVenda = false;      // the sale price's changes, else the record's
    bool porCodigo = false;       // order by code, else by name
    int tabela = 0;               // price table (sale plan), 0 the product's price
    bool agrupa = false;          // by group and subgroup
    bool ean = false;
    bool promocao = true;         // the promotional price while it runs
    bool saldoPositivo = false;
    bool somenteComTabela = false;  // only products with a row in `tabela`
    int filial = 0;               // balances of this branch only (0: all)
};
// Columns (QUANT with the positive-balance option), CODIGO, (EAN), NOME,
// CUSTO, VENDA, ALTERADO, DTULTVND, ULTVENDA, USUARIO, GRUPO, SGRUPO,
// FORNECEDOR, GNOME, SUBNOME. A start after the end stops with "Data inicial
// não pode ser maior que final.".
QString est_SqlItensAlterados(const ParamItensAlterados &f, ParametrosSql &p, const QDateTime &agora = QDateTime::currentDateTime());

// The margin column of the changed items: ((price − cost) / cost × 100)
// with two decimals when both are above zero, else "--".
QString est_MargemItemAlterado(double venda, double custo);

enum FiltroTabelaPreco { TabelaNenhum = 0, TabelaGrupo, TabelaSubgrupo, TabelaDescricao };

struct ParamTabelaPreco
{
    int filtro = TabelaNenhum;
    int codigo = 0;
    QString descricao;
    int situacao = 0;     // 0 every product, 1 active, 2 inactive
    QString tributo;      // empty: every one; "-": not informed; else the code (T, I, N, F)
    int estoque = 0;      // 0 every product, 1 positive, 2 zero or negative
    int ordem = 0;        // 0 code, 1 barcode (once per barcode), 2 name
    int filial = 1;
};
// Columns CODIGO, EAN, NOME, UN, VENDA, CUSTO, ICMS, TPPRECO.
QString est_SqlTabelaPreco(const ParamTabelaPreco &f, ParametrosSql &p);

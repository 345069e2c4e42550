// The ABC curve: products, customers or suppliers ranked by their share of a
// period's net movement (value, quantity or profit) and classed A, B, C by
// the cumulative limits kept per kind (curvaabc); the product classes can be
// written into the product register.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDateTime>
#include <QList>
#include <QString>

enum class TipoCurva { Produtos, Clientes, Fornecedores };
enum class BaseCurva { Valor, Quantidade, Lucro };

// "E", "C", "F".
QChar est_LetraCurva(TipoCurva tipo);

struct LimitesCurva
{
    int a = 0, b = 0, c = 0;
};
// The limits of a kind; all 0 when none are stored.
LimitesCurva est_LimitesCurvaABC(QChar letra);
// Checks (every value above 0, C at most 100, A < B < C) and stores them.
void est_GravaLimitesCurvaABC(QChar letra, const LimitesCurva &l);

// The class of a cumulative share: "A" up to A, "B" up to B, "C" up to C,
// empty beyond.
QString est_ClasseCurva(Currency acumulado, const LimitesCurva &l);

// Filter kinds, by index: 1 group, 2 subgroup, 3 description, 4 city,
// 5 salesperson, 6 maker, 7 representative, 8 supplier, 9 customer.
struct FiltroCurva
{
    int tipo = 0;
    QString valor;   // the code (text before a "."), or the description
};

struct ParametrosCurva
{
    TipoCurva tipo = TipoCurva::Produtos;
    BaseCurva base = BaseCurva::Valor;
    QDateTime inicio, fim;   // as typed; the end to its 59th second
    QList<FiltroCurva> filtros;
};

struct ResultadoCurva
{
    QString tabela;     // the result table of the connection
    TipoCurva tipo = TipoCurva::Produtos;
    BaseCurva base = BaseCurva::Valor;
    QDateTime inicio, fim;
    bool vazio() const { return tabela.isEmpty(); }
};

// Gathers, nets, shares and classes the rows into a new work table. A
// period whose total for the base is 0 is refused with "Registro não
// encontrado.".
ResultadoCurva est_CurvaABC(const ParametrosCurva &p);

// The grid's statement / the print's (0 all, 1 classed only, 2 "A", 3 "B",
// 4 "C"), ordered like the grid; `p` gets the bound values.
QString est_SqlGradeCurva(const ResultadoCurva &r, ParametrosSql &p);
QString est_SqlImpressaoCurva(const ResultadoCurva &r, int opcao, ParametrosSql &p);

// Writes each product's class into estoque.curva_abc, all in one
// transaction. The number of products written.
int est_GravaClassesCurvaABC(const ResultadoCurva &r);

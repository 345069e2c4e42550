// The count sheet of a branch (ibalanco): one open sheet per branch, shared
// by all its workstations, whose lines add up what was counted of a product
// at one place, lot, size and colour, and its posting as one "BL" document.
//
// Every routine here runs in one transaction of its own, or joins the
// caller's. Entries of the same line from several workstations are taken
// one after the other under the branch's sheet lock, so their quantities
// add into one line.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QString>

// What identifies a line of the sheet. `estoque`: "L" store, "D" deposit, or
// a two-digit location code ("00" the store). `grade` and `cor` only count
// under size/colour control; `lote` 0 without lots.
struct LinhaBalanco
{
    int codigo = 0;
    QString estoque = QStringLiteral("L");
    int lote = 0;
    int grade = 0;
    int cor = 0;
};

// The counted quantity in stock units: for an item of type "01" with a
// purchase factor above 0 the count was typed in purchase units and is
// multiplied by the factor, unless NaoCalcQuantTipo01 is on.
Currency est_BalancoQuantidade(Currency digitada, const QString &tipoItem, Currency fatorCompra);
// The same with the product's type and factor as registered.
Currency est_BalancoQuantidadeProduto(int codigo, Currency digitada);

// Adds `quant` to the line of the current branch (creating it), and sets its
// difference to the new counted total minus `saldo`, the balance shown when
// it was entered. The new counted total.
Currency est_BalancoInsere(const LinhaBalanco &linha, Currency quant, Currency saldo);

// Deletes one line of the current branch's sheet / the whole sheet.
void est_BalancoApagaLinha(const LinhaBalanco &linha);
void est_BalancoApagaTudo();

// Number of lines of the current branch's sheet.
int est_BalancoLinhas();

// Posts the current branch's sheet: one "BL" movement per line (also a line
// whose difference is 0) under "BL-" + the count number with six digits, by
// the user who entered the line last; stamps each product's last count
// date and empties the sheet. `numero` above 0 is used as the count number,
// otherwise the counter "BALANCO" gives the next one. All or nothing: any
// failure leaves the sheet, the balances and the counter as they were.
// An empty sheet is refused with "Registro de lançamento de item não
// encontrado.". The count number.
int est_BalancoPosta(int numero = 0);

// "BL-" + the number with six digits.
QString est_DocumentoBalanco(int numero);

// The balance an entry is counted against: for a location "NN" above "00"
// that location's quantity; otherwise the store ("L", "00") or deposit sum of
// the product's balance rows in the branch, of its size and colour when it
// has one.
Currency est_BalancoSaldo(int codigo, const QString &estoque, int grade, int cor);

// "Seleção de Itens": one zero-count line (difference = minus the balance)
// for each active product of the filter that has no line of this branch yet
// (at any place), per lot under EST_LOTE and per size/colour balance row
// under Est_GradeCor (products without such a row then skipped). One
// transaction. The number of lines added.
enum class FiltroBalanco { Geral, Grupo, Subgrupo, Fabricante };
int est_BalancoPreencheFiltro(FiltroBalanco filtro, int codigo, const QString &estoque);

// Statements of the count screens; every value bound (:f the branch).
// The open sheet (AtuLista); `ordem` a column of its result, or empty.
QString est_SqlPlanilhaBalanco(const QString &ordem = QString());
// A posted count (:p the document) read-only, and its general listing.
QString est_SqlBalancoPostado();
QString est_SqlBalancoGeral();
// The counts posted in a period (:d1, :d2).
QString est_SqlListaBalancos();

// The two count reports' filter: 0 "Nenhum", 1 "Grupo", 2 "Subgrupo",
// 3 "Descrição" (a name prefix).
struct FiltroRelatBalanco
{
    int opcao = 0;
    int codigo = 0;
    QString descricao;
    bool semZerados = false;
};
// Items posted with a difference other than 0 / active items left out of
// the count (per size and colour under Est_GradeCor). Fills `p`.
QString est_SqlBalancoDiferenca(const QString &documento, const FiltroRelatBalanco &f, ParametrosSql &p);
QString est_SqlBalancoNaoLancados(const QString &documento, const FiltroRelatBalanco &f, ParametrosSql &p);

// The list a count is written on by hand: one row per product and balance
// row of the branch (products without any once). `filtro` 0 "Geral",
// 1 "Grupo", 2 "Subgrupo", 3 "Fornecedor", 4 "Fabricante"; `situacao`
// 0 all, 1 active, 2 inactive; `lotes` 0 all, 1 without show lots, 2 only
// show lots.
struct FiltroParaBalanco
{
    int filtro = 0;
    int codigo = 0;
    bool porNome = false;
    int situacao = 0;
    int lotes = 0;
};
QString est_SqlListagemParaBalanco(const FiltroParaBalanco &f, ParametrosSql &p);

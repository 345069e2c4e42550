// The product register's statements: its barcodes (estcod, with the
// packaging price of the branch in estcodemb), its prices by quantity
// (est_precoporquant), the name of a code of the small registers it points
// to, and the references that keep a product from being deleted.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QString>

#include <optional>

// One barcode of a product; `vendaEmb` is the branch's packaging price
// (zero: none).
struct CodigoBarrasProduto
{
    QString ean;
    Currency fator;
    QString un;
    Currency difVenda;
    Currency vendaEmb;
    QString obs;
};

// One step of the price by quantity.
struct PrecoPorQuantidade
{
    Currency quant;
    Currency valor;
    Currency percDesc;
};

// The barcodes of the product, by factor and code, with the packaging
// price of `filial`.
QList<CodigoBarrasProduto> Produto_CodigosBarras(int codigo, int filial);
// Replaces the product's barcodes and the branch's packaging prices: the
// rows with an empty code are skipped, a packaging price is written only
// above zero.
void Produto_GravaCodigosBarras(int codigo, int filial, const QList<CodigoBarrasProduto> &codigos);

// The price steps of the product, by quantity.
QList<PrecoPorQuantidade> Produto_PrecosPorQuantidade(int codigo);
// Replaces the product's price steps (every step given is written).
void Produto_GravaPrecosPorQuantidade(int codigo, const QList<PrecoPorQuantidade> &precos);

// The product other than `codigo` that already holds the barcode `ean`:
// true with its code and name, false when none does.
bool Produto_DonoDoCodigoBarras(const QString &ean, int codigo, QString *dono, QString *nome);

// True when the product has sales, purchases, notes, orders, DAVs, ledger
// rows or a stock balance (any branch, any size or colour) that is not zero.
bool Produto_TemMovimentacao(int codigo);

// The value of column `campoNome` of code `codigo` in `tabela` (a small
// register named by the program, never by the person), trimmed; empty when
// the code is not above zero or is missing.
QString Cadastro_NomeDoCodigo(const QString &tabela, const QString &campoNome, int codigo);
// The same for a code as typed in an edit: the text the column shows (money
// as "18,00"), trimmed; empty for a blank text or a missing code.
QString Cadastro_TextoDoCodigoDigitado(const QString &tabela, const QString &coluna, const QString &codigo);
// True when `tabela` (named by the program) holds the code.
bool Cadastro_CodigoExiste(const QString &tabela, int codigo);

// One size/colour of a product in a branch (estqt rows with a size or a
// colour) and its balance (store plus warehouse).
struct GradeCorProduto
{
    int grade = 0;
    QString nomeGrade;
    int cor = 0;
    QString nomeCor;
    bool ativo = true;
    Currency saldo;
};
// The sizes/colours of the product in the branch, by size and colour.
QList<GradeCorProduto> Produto_GradesCores(int produto, int filial);
// Gives the product a size/colour in the branch, active and with no
// balance. Refuses "Grade não cadastrada.", "Cor não cadastrada." and
// "Grade/Cor já atribuída ao produto.".
void Produto_IncluiGradeCor(int produto, int filial, int grade, int cor);
// Activates or inactivates one size/colour of the product in the branch.
void Produto_AtivaGradeCor(int produto, int filial, int grade, int cor, bool ativo);
// Removes one size/colour of the product from the branch.
void Produto_ExcluiGradeCor(int produto, int filial, int grade, int cor);

// The product's price in a price table: written over the row there is, a
// new row only for a price above zero (zero: the table follows the
// product's price with its surcharge).
void Produto_GravaPrecoTabela(int produto, int tabela, Currency preco);

// What a pre-fill file (section "REG", handed over by the supplier-note
// screen for a new product) gives the register, already in the form's
// shape: name upper-cased to 60, unit to 2, NCM and genre as digits, a valid
// barcode ("SEM GTIN" and an invalid one give none). An absent key stays
// empty.
struct PreenchimentoProduto
{
    std::optional<QString> nome;
    std::optional<QString> un;
    std::optional<QString> codNcm;
    std::optional<QString> estGen;
    QString ean;
    std::optional<Currency> custo;
};

// Reads and deletes the pre-fill file (read once, kept or refused); false
// when there is none. A "CUSTO" that is no number, negative or beyond what a
// product's cost holds (999.999,9999) refuses the whole file naming that
// line, so that nothing of it reaches the form.
bool Produto_LePreenchimento(const QString &arquivo, PreenchimentoProduto &p);
// The "CUSTO" of such a file: the note's "12.5000" or a typed "12,50"
// (points before the comma group thousands); empty is 0. Refuses as above.
Currency Produto_CustoDoPreenchimento(const QString &texto);

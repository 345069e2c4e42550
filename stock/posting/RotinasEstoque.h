// The stock's stored routines, as C++ routines of the frame's registry:
// usp_AtuEstoque (one posting: balance row, ledger line, location balance),
// usp_AtuCustoEstoque, usp_AtuVendaEstoque, usp_PegaProduto and
// usp_Inventario. They run on the caller's connection, inside its open
// transaction, and behave the same on SQLite and PostgreSQL.
#pragma once

#include <QString>
#include <QDateTime>

// Registers the routines (again: it replaces them). The stock routines call
// GaranteRotinasEstoque() before they use one, so registration at start-up
// is only a matter of having them listed early.
void RegistraRotinasEstoque();
void GaranteRotinasEstoque();

// The seal of a balance row (estqt.assinatura) as an SQL expression over the
// given SQL expressions: product code, day, month and year of the row's last
// change, store and deposit balance. The seal uses the day and the month
// twice: `dia2` and `mes2`, when given, stand for the second use (so that a
// statement can bind each placeholder once).
QString SQL_SeloSaldo(const QString &codigo, const QString &dia, const QString &mes, const QString &ano,
                      const QString &qtl, const QString &qtd, const QString &dia2 = QString(),
                      const QString &mes2 = QString());

// Midnight (local time) of a day, kept for the day last asked: the
// postings of a document all ask for the same one.
QDateTime InicioDoDia(const QDate &dia);

// Product types that hold no stock (use and consumption material, fixed
// assets, services).
bool TipoSemEstoque(const QString &tipo);

// What the last usp_AtuEstoque of this thread read of its product for a
// sale ("VE") or a receipt ("CO"): whether the product's last sale
// (purchase) date and that of its branch row already are the movement's
// day. The posting skips a stamp that is already right.
struct ProdutoPostado
{
    qlonglong codigo = 0;
    QString movto;
    QDateTime dia;
    bool produtoEmDia = false;
    bool temAux = false;
    bool auxEmDia = false;
    bool valido = false;
};
const ProdutoPostado &UltimoProdutoPostado();
// The product's last sale ("VE") or purchase ("CO") date and that of its
// branch row are the day `dia` now, inside the open transaction of `dados`:
// the postings after this one in the same transaction neither read nor
// stamp them again.
class TDados;
void ProdutoFicaEmDia(const TDados &dados, qlonglong codigo, qlonglong codfil, bool venda, const QDateTime &dia);
// A document about to post sales ("VE", `venda`) or receipts of these
// products dated `dia` (the day counts) in branch `codfil`, inside the open transaction of
// `dados`: on SQLite, whose transaction holds the write lock, whether each
// product holds stock and whether its last sale (purchase) date and that of
// its branch row already are that day are read at once, and the postings
// that follow in the transaction take them from there instead of reading
// each product. On PostgreSQL (whose posting reads them along with its
// statement) the products with no balance row in the branch get their
// lock at once, in the order of their codes, and their first posting opens
// the row in one statement. Nothing outside a transaction.
void AntecipaProdutosPostados(TDados &dados, const QList<qlonglong> &produtos, qlonglong codfil, bool venda,
                              const QDateTime &dia);
// Whether the product is a kit (has parts in itp). Inside an open
// transaction the kits are read once, with the first line that asks, and
// kept until the transaction ends.
bool ProdutoTemPartes(TDados &dados, qlonglong codigo);

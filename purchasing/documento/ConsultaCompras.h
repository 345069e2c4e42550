// The receipt consult's rules: the search over the branch's receipts, the
// cancellation that reverses a receipt whole, the entry-book rewrite of a
// list of receipts, the entry-book record a receipt is shown by, and the
// checks of the consult's actions.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct tFiltroCompras
{
    int posicao = 0;          // "Geral", "Aberto", "Fechado", "Pré-Lançada", "Cancelada"
    int tipoData = 0;         // "Dt.Entrada", "Emissão", "Status"
    QDate inicio, fim;
    QString modelo;           // two characters; empty for all
    int pagamento = 0;        // "Geral", "À Vista", "A Prazo", "Bonificação"
    int filtro = 0;           // "Nenhum", "Nº Nota", "Nº Pedido", "Fornecedor", "Faixa de Valores", "Mercadoria"
    qint64 valor = 0;
    Currency valorInicial, valorFinal;
};

// The SELECT of the consult (current branch), with its parameters; refuses
// a period whose start lies after its end.
QString SqlConsultaCompras(const tFiltroCompras &f, ParametrosSql &parametros);

// True when a receipt of that model and key is written into the entry book:
// every model but "99", "65" and "00", unless its key belongs to another
// firm than the supplier.
bool CompraEscrituravel(const QString &modelo, const QString &chave, const QString &digitosFornecedor);
// Rewrites the entry book of each finished receipt that has one; each in a
// savepoint of the run's transaction, a failure stops the run.
void ReescriturarCompras(const QList<int> &codigos);

// Refusals of the cancellation before the question: the stock side and the
// position.
void ChecaCancelamentoCompra(int codigo);
// Cancels the receipt: reverses its "CO" lines (positions "F" and "P"), its
// entry-book and freight records, open payables, its order's position, its
// links, and keeps the reason; one transaction.
void CancelarRecebimento(int codigo, const QString &motivo);

// The active entry-book record of a finished receipt (number = the last six
// digits of the note); 0 when none.
int RegistroEntradaDaNota(int codigo);

// Refusals of the consult's actions on a receipt.
void ChecaPosicaoFechada(int codigo, const QString &mensagem);
void ChecaLancamentoPagar(int codigo);
void ChecaPrecificacao(int codigo);

// An item whose cost on its receipt differs from its product's cost.
struct tItemCustoDiferente
{
    int codprod = 0;
    QString nome;
    Currency custoCadastro, custoNota, venda, quant;  // quantity in units (x factor)
    // reference + " | " + the supplier's name (28 characters) + " - " +
    // the receipt's status date and time
    QString fornecedor;
    QDateTime ultimaAlteracao;  // of the product's cost; invalid when never changed
};
// The items of the finished receipts among `compras` (current branch) whose
// cost differs from their product's, by entry date, reference and name.
QList<tItemCustoDiferente> ItensCustoDiferente(const QList<int> &compras);

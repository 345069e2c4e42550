// The posting of a batch settlement into the management ledger, without
// screens: the open batches of a day, the chart look-ups the settlement's
// dialogs need, and the settlement's one transaction (the engine's
// settlement, then one main line per settled document with its discount,
// interest and fine lines linked to it).
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

class tCtrlFinanc;

namespace gerencial {

// An open batch of a day with its fixed account.
struct LoteDoDia {
    int codigo = 0;
    QString cntFixo;        // account number; blank when the batch has none
    int codConta = 0;       // chart code of the fixed account (0: not in the chart)
    QString nomeConta;
    QString movto;          // the fixed account's movement kind
    QDate diario;
    QString obs;
};
// The batches of branch `codfil` still open on `dia`.
QList<LoteDoDia> LotesAbertosDoDia(const QDate &dia, int codfil);

// One account of the chart.
struct ContaPlano {
    int codigo = 0;
    QString conta;
    QString nome;
    QString movto;
    int atalho = 0;
};
// An active account by number, by shortcut or by code; false when none.
bool ContaAtivaPorNumero(const QString &conta, ContaPlano *c);
bool ContaAtivaPorAtalho(int atalho, ContaPlano *c);
bool ContaPorCodigo(int codigo, ContaPlano *c);

// What the settlement entry decided before its transaction.
struct QuitacaoLote {
    bool receber = true;
    QString obs;
    Currency dinheiro;      // receivables
    Currency cheque;        // receivables
    Currency total;         // the settlement's total (selection + adjustment)
    Currency ajuste;        // the adjustment in money: < 0 discount, > 0 surcharge
    bool gerencial = false; // post into the ledger ("L"), else "P"
    int lote = 0;
    int codContaLote = 0;
    int usuario = 0;
};

// Writes the ledger lines of a settlement just made by `ctrl` (inside the
// caller's transaction): one main line per selected document, in list
// order, then its discount, interest and fine lines tied to it by id_vinc.
// The batch is read again under its lock before each line: a batch closed
// meanwhile refuses the lines.
void QuitarGerencial(const tCtrlFinanc &ctrl, const QuitacaoLote &q);

// The whole finalization in one transaction: the over-payment check of
// receivables, the engine's settlement with localOp "L" or "P", and the
// ledger lines when posting. Any failure leaves nothing written. Returns the
// operation number.
int QuitaLote(tCtrlFinanc &ctrl, const QuitacaoLote &q);

}  // namespace gerencial

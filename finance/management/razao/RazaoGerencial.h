// The management ledger without screens: account numbers and the analytic
// rule, the posting of a batch into the daily balances, the close / reopen
// rebuild, and the writing of batch lines. The screens of the ledger (the
// entry form, the batch consult and register, the chart) call these.
//
// Two workstations must not rebuild the balances of one branch at once, nor
// number lines of one batch at once: every routine here that writes runs
// inside the caller's transaction (one of its own when there is none) and
// takes the branch's ledger lock, or the batch row's lock, first.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace gerencial {

// "0.00.00.00.00": the opening-balance counterpart, accepted wherever an
// analytic account is required.
inline const QString &ContaSaldoInicial()
{
    static const QString c = QStringLiteral("0.00.00.00.00");
    return c;
}

// The parent of an account number ("1.01.01.00.00" -> "1.01.00.00.00");
// a level-1 account is its own parent.
QString ContaPai(const QString &conta);
// The account's prefix: the number up to and including the dot before its
// first "00" group ("1.01." for "1.01.00.00.00"); the whole number when it
// has no such group.
QString PrefixoConta(const QString &conta);
// The analytic list ("c1;c2;...;") of account numbers given in number order.
QString ContasAnaliticas(const QStringList &contasEmOrdem);
// The same over the active accounts of the chart.
QString ContasAnaliticas();
// True when `conta` is in the list, or is the opening-balance counterpart.
bool ContaAnalitica(const QString &lista, const QString &conta);

// Posts `valor` (signed) with movement "C" / "D" into one account and its
// ancestors, on `dia`, cost centre `cntCusto` and branch `codfil`. A blank
// account posts nothing.
void AtualizaSaldoConta(const QString &conta, const QString &movto, int cntCusto, Currency valor, const QDate &dia,
                        int codfil);
// Posts the recorded lines of a batch into the balances (encerrar) or takes
// them out again. Throws EAbort after the message on a line whose movement
// is neither "C" nor "D".
void EncerrarLote(int lote, bool encerrar);
inline void AbrirLote(int lote) { EncerrarLote(lote, false); }

// Waits for and holds, until the end of the open transaction, the ledger
// lock of a branch.
void TravaRazaoFilial(int codfil);

// Closes an open batch ("A" -> "F") or reopens a closed one ("F" -> "A") for
// user `codUser`, and rebuilds the balances of the batch's branch from the
// batch's day on. Refuses (EAbort after a message) a batch in any other
// position. Returns the new position.
QString AlternaPosicaoLote(int lote, int codUser);

// One line of a batch, as the entry form and the batch settlement write it.
struct LinhaLote {
    int lote = 0;
    QString docto;
    int cntCusto = 1;
    int conta1 = 0;
    int conta2 = 0;
    QString movto;              // "C" or "D"
    QString historico;
    Currency valor;
    int codFinanc = 0;
    int codUser = 0;
    int codQuitacao = 0;
    int idVinc = 0;             // id of the main line; 0 on a main line
    bool desconto = false;
    QDateTime dtStatus;         // when the line was entered; the server's now when empty
};
// Writes a line into an open batch: the batch's position is read again
// under its row lock, the line takes the batch's highest seq + 1. Refuses
// (EAbort after a message) when the batch is no longer open. Returns the
// line's id.
int GravaLinhaLote(const LinhaLote &linha);

}  // namespace gerencial

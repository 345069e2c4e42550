// The batches of the management ledger as the batch consult and the batch
// register handle them: their list, the checks of a new batch, the
// cancellation of an open batch and the lines its movement report prints.
#pragma once

#include <QDate>
#include <QString>

class TQuery;

namespace gerencial {

// The batch's position ("A", "F", "C"); empty when there is no such batch.
QString PosicaoLote(int lote);
// "Aberto", "Fechado", "Cancelado" for a position letter.
QString TextoPosicaoLote(const QString &posicao);

// The batches of a branch whose day lies between the two dates (the
// consult's columns), ordered by day then number, or by number.
QString SqlLotes(bool porDiario);

// Refuses (EAbort after the message) a batch day before a closed batch of
// the branch.
void VerificaDiarioLote(const QDate &dia, int codfil);

// Cancels an open batch in one transaction: reverses the settlements its
// lines made (the settlement engine's reversal) and takes back the 'GE'
// settlement rows of documents it carries; the batch becomes "C".
// Refuses (EAbort after the message) a batch that is not open.
void CancelaLote(int lote, int codUser, int codfil);

// The recorded lines of a batch as its movement report prints them
// (docto, conta, descricao, movto, historico, valor, analitica, cnt,
// cntCusto), in entry order.
void AbreMovimentoLote(int lote, TQuery &q);

}  // namespace gerencial

// The movement entry of the management ledger without screens: the totals
// of the point-of-sale movements proposed as a line, the open documents a
// line may settle, the value a line carries, and the saving of the form's
// new and cancelled lines.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TQuery;

namespace gerencial {

// ---- point-of-sale totals ------------------------------------------------------------------

struct FiltroTotaisPdv {
    QDate inicio, fim;
    int movimento = 0;      // 0 "Recebimentos" (RE), 1 "Vendas" (VE), 2 "Devoluções" (DV, negated)
    int especie = 0;        // 0 "Geral", then "Carteira" CC, "Dinheiro" DN, "Cheque" CH, "Cartão" CT, "Crédito" CR, "Ticket" TK
    int caixa = 0;          // 0 every cash register
    int codfil = 0;         // 0 every branch
};
struct TotalPdv {
    Currency total;
    int linhas = 0;
};
// The highest value of each sale, kind and cash register, summed.
TotalPdv TotalMovimentosPdv(const FiltroTotaisPdv &f);
// The history of the proposed line ("Vendas no período de ... a ....").
QString HistoricoTotaisPdv(const FiltroTotaisPdv &f);
QStringList ItensMovimentoPdv();
QStringList ItensEspeciePdv();

// ---- documents -----------------------------------------------------------------------------

// The open receivables (or payables) whose number holds the six digits of
// `numero` (every open one when empty), with DOCTO, REFCIA, PARCELA,
// CODIGO, EMISSAO, VENCTO, VALOR, VALORAB, NOME, GRCONTA and RESP.
void AbreDocumentosAbertos(bool receber, const QString &numero, TQuery &q);

// The value a new main line carries: with a document attached, the
// document's total (the money received, its discount or surcharge already
// in it) less an interest and fine split onto their own lines; without a
// document, the value typed.
Currency ValorLinhaPrincipal(Currency valor, bool documento, Currency juros, Currency multa);

// ---- the batch's lines --------------------------------------------------------------------

struct CabecalhoLote {
    QString posicao;
    QDate diario;
    QString cntFixo;
};
// The batch's position, day and fixed account; refuses (EAbort after the
// message) a batch that does not exist.
CabecalhoLote LeCabecalhoLote(int lote);
// Every line of the batch by seq, with seq, docto, conta (counterpart
// number), descricao, movto, centro ("code.name"), historico, valor,
// analitica (initial account's name), cnt (its number), codfinanc, posicao,
// operador ("code.name"), dtstatus, codquitacao, id_vinc and id.
void AbreLinhasLote(int lote, TQuery &q);

// ---- saving --------------------------------------------------------------------------------

// A new line of the form's grid.
struct LinhaNova {
    int seqTela = 0;            // the number shown in the grid
    QString docto;
    QString conta;              // the counterpart's number
    QString analitica;          // the initial (analytic) account's number
    int cntCusto = 1;
    QString movto;              // "C" / "D"
    QString historico;
    Currency valor;
    Currency descAcres;         // the attached document's discount (-) or surcharge (+)
    int codFinanc = 0;
    int seqPrincipal = 0;       // a linked line: seqTela of its main line; 0 on a main line
    bool desconto = false;
    bool parte = false;         // a further cost-centre part of the main line before it: its
                                // document is settled once, by the first part
    QDateTime entrada;          // when it was added
};
// A saved line marked for cancellation.
struct LinhaCancelada {
    int seq = 0;
    QString movto;
    int codQuitacao = 0;
};
// Writes the entry into the batch inside the caller's transaction (one of
// its own otherwise): cancels the marked lines, reversing their
// settlements; settles each new line's document on the batch's day with the
// line's value as cash (a future day refused) and writes the line, a linked
// line tied to the id of the main line it was added with. Refuses (EAbort
// after the message) a batch no longer open.
void GravaLancamentos(int lote, const QList<LinhaCancelada> &canceladas, const QList<LinhaNova> &novas, int codUser,
                      int codfil);

}  // namespace gerencial

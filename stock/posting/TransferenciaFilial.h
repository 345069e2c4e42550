// Transfers between branches (tr_fil): each branch records its own side, an
// exit ("S") towards the other branch or an entry ("E") from it, posted at
// once into its stock as kind "TF" (negative for an exit). The document stays
// open ("A") until it is confirmed ("F", no stock) or cancelled ("C", every
// posting reversed as "TF-"); both only at the branch that recorded it.
// While an exit of a product to a branch is open, that product cannot be
// entered in another transfer with the same branch.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct ItemTransfFilial
{
    int codigo = 0;
    Currency quant;   // positive, as typed
    // "L" store, "D" deposit, or with locations a location text ("00.INTERNO", "03.FUNDOS")
    QString local;
};

struct TransfFilial
{
    QString op;        // "E" entry, "S" exit
    int filial = 0;    // the other branch
    QString requerente, obs;
    QDateTime emissao;
    QList<ItemTransfFilial> itens;
};

// One open exit that holds a product back.
struct PendenciaTransf
{
    int numero = 0;
    QDateTime emissao;
    Currency quant;
};

// The open exits of `produto` from the current branch to `filial`, by number
// (store and deposit ledgers summed per transfer).
QList<PendenciaTransf> trf_Pendencias(int produto, int filial);

// Refuses a transfer with the current branch itself (the item's or the
// save's message).
void trf_ChecaFilial(int filial, const QString &mensagem);

// Saves the transfer inside the caller's transaction: the header (number
// from counter "TR_FIL", position "A") and one "TF" posting per item, in
// item order, dated at the emission. The number.
int trf_Grava(const TransfFilial &t);

// The branch that recorded a transfer: the origin of an exit, the
// destination of an entry.
int trf_FilialDoDocumento(const QString &op, int origem, int destino);

// Confirmation and cancellation, each in one transaction. Refused unless the
// transfer is open and the current branch recorded it ("Operação disponível
// somente na filial N."). The cancellation stores the reason (motivos,
// "TR_FIL") and reverses every "TF" posting as "TF-" at the server's time.
void trf_Confirma(int numero);
void trf_Cancela(int numero, const QString &motivo);
// The refusals both check, without changing anything (the screens ask
// their questions after it).
void trf_ChecaConfirmacao(int numero);
void trf_ChecaCancelamento(int numero);

// The consult: emitted from d1 00:00:00 to d2 23:59:59, position "" (all),
// "A", "F" or "C", number 0 (any); every branch's transfers.
QString trf_SqlConsulta(const QDate &d1, const QDate &d2, const QString &posicao, int numero, ParametrosSql &p);

// A saved transfer for viewing: the header row and its items (codigo,
// quant, tipo, nome, un, locdep) by name.
void trf_Carrega(int numero, TQuery &cabecalho, TQuery &itens);

// The transfer document: the header (emissao, posicao, op, requerente,
// Filial, dtstatus, obs; empty when there is no such transfer) and one row
// per product (CODIGO, NOME, UN, EAN, CODAUX1 with EstCodAux, FORNECEDOR
// with Est_InfoFabricItem, QUANT) with positive quantities for both
// operations and the greatest barcode not beginning with "F". Its work
// tables live in a savepoint rolled back at the end.
void trf_DadosImpressao(int numero, TQuery &cabecalho, TQuery &itens);

// The label items of a transfer of kind "TF" (branches) or "TR" (stock
// points: origin rows only): codigo, quant, nome.
QString trf_SqlEtiquetas(int numero, const QString &movto, ParametrosSql &p);

// Open items whose origin is the current branch, per product (codigo, NOME,
// QUANT with the ledger's sign), emitted in the period. filtro: 0 none,
// 1 group, 2 subgroup (codigo), 3 description (texto, a part of the name).
void trf_ItensAbertos(const QDate &d1, const QDate &d2, int filtro, int codigo, const QString &texto, TQuery &resultado);

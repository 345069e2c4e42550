// An internal movement's data the consult acts on: its position, the lines
// its labels take, the reversal of its ledger lines on cancellation, and the
// fiscal note it becomes.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One line of the note a movement becomes.
struct tEst_ItemNotaMovInterna
{
    int codigo = 0;
    int cfop = 0;
    int pisCofins = 0;
    Currency quant, unitario;
    QString un, ean, cst;
    Currency aliqIcms;        // set only for exempt items taxed by the movement type
    bool temAliqIcms = false;
};

struct tEst_NotaMovInterna
{
    int movimento = 0;
    QString operacao;         // first letter of the head's tipo
    int pessoa = 0;
    QString natureza;         // the movement type's name, at most 40 characters
    QString texto;            // "Referente a Mov.Interna nº " + code + "."
    bool ocultaTributos = false;
    QList<tEst_ItemNotaMovInterna> itens;
};

// The note of a movement as the checks and the items give it (refusals are a
// message and a silent abort).
tEst_NotaMovInterna est_DadosNfeMovInterna(int codigo);

// The movement's position and type; false when there is no such movement.
bool est_PosicaoMovInterna(int codigo, QString *posicao, int *movint);
// The movement's "MI" lines but the transfer ones, with the product names.
void est_ItensEtiquetaMovInterna(int codigo, TQuery &q);
// Inside the caller's transaction: reverses every "MI" line of the movement
// ("MI-", to the store, the line's warehouse place or the warehouse) and
// leaves its head cancelled ("C") at `agora` by the session's user. A head no
// longer closed ("F") when the transaction reaches it is refused, nothing posted.
void est_EstornaMovInterna(int codigo, const QDateTime &agora);

// The other PIS/COFINS operations kept by hand (fc_f100): operations that
// give rise to a contribution or a credit without a fiscal document in the
// books. The entry form and the consult of fiscal/registros call these.
#pragma once

#include "fiscal/escrituracao/Livros.h"
#include "frame/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

struct tOperacaoF100
{
    int seq = 0;              // 0: a new operation
    int resp = 0;             // participant (person register)
    int item = 0;             // product
    QDate data;
    Currency valor;
    QString tipoOp;           // "C" credit, "D" debit
    int natBcCred = 0;        // base-of-credit code, 1 to 18
    QString indOrigCred;      // "0" domestic market, "1" import
    QString descricao;        // up to 150 characters
    QString posicao;          // "F" confirmed, "C" cancelled (read only)
};

// The base-of-credit list of the entry form, codes 1 to 18 in order, each
// item the code, " - " and the description of the EFD table.
QStringList ItensBaseCreditoF100();
// The two lists' code: the number formed by the first two characters of the
// chosen item ("10 - …" → 10, "1 - …" → 1); 0 when they hold none.
int CodigoDoItemF100(const QString &item);

std::optional<tOperacaoF100> CarregaOperacaoF100(int seq);
// Stores the operation in one transaction, under its own key when it has one
// (the row is replaced) or under a new one from the counter "FC_F100"; the
// row is confirmed ("F"), stamped with the server time, the current user and
// the current branch. Returns the key.
int GravaOperacaoF100(const tOperacaoF100 &op);
// Sets the operation cancelled ("C", server time, current user) in one transaction.
void CancelaOperacaoF100(int seq);

// The consult's rows of the current branch between the dates, "F" or "C".
tSqlLivro SqlOperacoesF100(const QDate &inicio, const QDate &fim, const QString &posicao);

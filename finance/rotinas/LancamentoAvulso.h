// One-off receivables and payables without their screen: the instalments
// of a series, the document-number rule, and the save of one or more
// documents in one transaction, refused as a whole when one already exists.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace avulso {

struct Parcela {
    QDate vencto;
    Currency valor;
};
// `n` instalments from `emissao`: rule "Fixo" (day `param` of each following
// month, at most 28) or "Adicionais" (`param` days after the previous one);
// `dividir` splits `valor` (the last takes the rounding remainder), else
// every instalment is `valor`. Refuses a count below 1 and a day above 28.
QList<Parcela> GeraParcelas(int n, const QDate &emissao, bool fixo, int param, Currency valor, bool dividir);

// Refuses a number with a blank, or one whose prefix is two digits or a
// prefix of the slip, card and cheque screens ("BO", "CT", "CH").
void ConfereDocumento(const QString &docto);

// One document to write.
struct Documento {
    QString docto;
    QString parcela;
    int resp = 0;
    QDate emissao, vencto;
    Currency taxa;          // receivables: added to the open value
    Currency valor;
    int portador = 0;
    QString refcia;
    QString obs;
    int codfil = 0;
    int grconta = 0;
    int protesto = -1;      // payables: days to protest; -1 none
    int vendor = -1;        // receivables with salesmen; -1 none
};
// Writes the documents in one transaction (receber or pagar); a document
// already open stops the whole save with "Documento já cadastrado.".
void Grava(bool receber, const QList<Documento> &documentos);

}  // namespace avulso

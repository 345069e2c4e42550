// The rules of the batch settlement entry ("Quitação de Documentos") that
// need no screen: the adjustment in money, the bearer-change note of a
// document, and the reading of one settled operation for its view.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

class tFinanc;
class TQuery;

namespace quitacao {

// The adjustment typed (negative a discount, positive a surcharge) in money:
// in per cent mode it is that share of the selected total, rounded to two
// decimals.
Currency AjusteEmDinheiro(Currency digitado, bool percentual, Currency selecionado);

// The document's bearer becomes `novo`: its note loses an earlier
// " - Portador alterado de ..." and gets one naming `anterior` (the bearer as
// loaded, "code.name") and the new one.
void AlteraPortador(tFinanc &d, const QString &anterior, int novo, const QString &nomeNovo);

// "code.name" of a bearer (the code alone when it is not registered).
QString NomePortador(int codigo);

// What a receivables operation created or moved: its received cheques and
// the card items paid through it, ordered by document.
struct DocumentoTransferido {
    QString docto;
    QDate vencto;
    QString posicao;
    Currency valor;
    Currency aberto;
};
QList<DocumentoTransferido> TransferidosDaOperacao(int operacao);

// The settlement lines of one operation with their document, operation and
// person (receivables also the slip's nosso número): numero, localop, data,
// obs, resp, nome, docto, parcela, emissao, vencto, valordoc, descacres,
// quitado (valor + descacres), transferido, dtquitado, nossonum.
void LinhasDaOperacao(bool receber, int operacao, TQuery &q);

}  // namespace quitacao

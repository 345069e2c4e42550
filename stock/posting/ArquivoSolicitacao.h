// The price request sheet (estarq): the pending requests, their removal and
// their posting into the product register with the change log. No widgets
// here.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Kinds the search offers: every kind, cost, sale price, promotion.
enum FiltroSolicitacao { SolicitacaoGeral = 0, SolicitacaoCusto, SolicitacaoVenda, SolicitacaoPromocao };

// One request as the sheet shows it.
struct SolicitacaoPreco
{
    int codprod = 0;
    QString nome;          // trimmed
    Currency vendaAtual;
    QDateTime dtStatus;
    QString operacao;      // "Custo", "Venda", "Promoção" or the field's label
    QString valor;         // as shown: the amount, or a field's new value
    QDateTime dt1, dt2;    // promotion period
    QString campo;         // the field of a field change, else empty
    int codUser = 0;
    QString usuario;       // code "." name
};

// The columns a field change may post, with their label and kind.
struct CampoSolicitado
{
    const char *campo;     // lower case
    const char *rotulo;
    bool letra;            // a one-letter code, else a decimal number
};
const QList<CampoSolicitado> &CamposSolicitaveis();

// The text of an outgoing ICMS code: "N" "Não Tributado", "I" "Isento", "T"
// "Tributado", "F" "Subst. Tributária"; any other code as it is.
QString TextoTributacaoIcms(const QString &codigo);

// The requests of that kind (of `usuario` when above 0), by product name.
// None stops with "Registro não encontrado.".
QList<SolicitacaoPreco> PesquisaSolicitacoes(FiltroSolicitacao filtro, int usuario);

// Deletes the requests of the rows: prices by product, kind and value;
// field changes by product and field. One transaction.
void RemoveSolicitacoes(const QList<SolicitacaoPreco> &linhas);

// Applies the rows in order, each with its change-log rows, and deletes
// their requests, in one transaction joining the caller's. A kind or a field
// the sheet does not post stops with "Operação desconhecida: '…'." and
// nothing is written.
void PostaSolicitacoes(const QList<SolicitacaoPreco> &linhas);

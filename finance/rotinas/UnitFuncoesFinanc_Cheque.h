// The pending list of cheques received by hand and its save: one "CH-"
// receivable and one `chrec` row per cheque.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace UnitFuncoesFinanc_Cheque {

struct tCheque
{
    QString Banco;
    QString Agencia;
    QString Conta;
    int Numero = 0;
    QDate Emissao;
    QDate Vencto;
    Currency Valor;
    QString CpfCgc;
    QString Refcia;
    int Resp = 0;
    int Processo = 0;
    int Portador = 0;
    QString Obs;
    int Vendor = 0;
};

QList<tCheque> &ListaCheques();
// Appends a cheque with today's dates and the bearer of PORTCH; returns it.
tCheque &AdicionarCheque();
void LimparCheques();
// True when a cheque of that bank, agency, account and number is already
// registered (in `chrec` with its "CH-" receivable).
bool ChequeCadastrado(const QString &banco, const QString &agencia, const QString &conta, int numero);
// Writes every listed cheque (in the caller's transaction). A cheque already
// registered is refused with "Cheque já cadastrado: ...".
void GravarCheques();

}  // namespace UnitFuncoesFinanc_Cheque

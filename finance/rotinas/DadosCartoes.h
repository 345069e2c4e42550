// The card transactions (icartao) as the finance screens read and cancel
// them.
#pragma once

#include "frame/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Inside the caller's transaction: one card line of the authorization and
// administrator cancelled ('C') by the session's user, its receivable
// reduced by the value and closed ('CA') when nothing is left to receive.
// The number of card lines cancelled (0: none was still closed, 'F').
int fin_CancelaLinhaCartao(const QString &autorizacao, int admc, int rec, const QVariant &valor);
// The card administrator's name.
void fin_NomeDaAdministradora(int cod, TQuery &q);
// The closed card lines of the authorization and administrator whose
// receivables were issued on the date, by instalment.
void fin_LinhasDaTransacao(const QDate &emissao, const QString &autorizacao, int admc, TQuery &q);
// The bank account's name and ledger account.
void fin_BancoDaAdministradora(int c, TQuery &q);
// The branch's name.
void fin_NomeDaFilialAdministradora(int c, TQuery &q);
// The administrators the TEF knows, by name.
void fin_AdministradorasTef(TQuery &q);
// The card administrator's name, rate and days.
void fin_TaxaDaAdministradora(int cod, TQuery &q);
// The user's name.
void fin_NomeDoUsuarioCartao(int cod, TQuery &q);

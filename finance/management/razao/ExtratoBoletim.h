// The management ledger's two movement reports without screens: the
// statement of an account ("Extrato por Conta"), plain for the consult's grid
// and analytic for its printout grouped by account, and the cash bulletin
// ("Boletim de Caixa") with its inflows, outflows, balances and account table.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace gerencial {

struct ParametrosExtrato {
    QDate inicio, fim;
    QString conta;          // the typed number, "1.01.00.00.00"
    int centro = 0;         // 0 = every cost centre
    int codfil = 0;
};

// The statement's prefix: the number without its first ".00" and what
// follows ("1.01" for "1.01.00.00.00"); the whole number when it has none.
QString PrefixoExtrato(const QString &conta);

// The closed lines of the period touching the account or an account below
// it, each once, in journal-date, batch and line order. Columns LOTE,
// diario, docto, historico, valor, Usuario, dtstatus.
QString SqlExtratoConta(const ParametrosExtrato &p, QList<QPair<QString, QVariant>> &params);

// The grouping account of the analytic statement: the account one level
// below the typed one on the way to `contaOrig`, or `contaOrig` itself when
// the typed account is at the last level.
QString SubContaExtrato(const QString &prefixo, const QString &contaOrig);

struct LinhaExtratoAnalitico {
    int lote = 0;
    QDate diario;
    QString docto, historico;
    Currency valor;
    QString conta, descConta;            // the other side of the line
    QString contaOrig, descContaOrig;    // the side under the typed account
    QString subConta, descSubConta;      // the group above contaOrig
    Currency saldoConta;                 // contaOrig's movement in the period
};
// The analytic statement's lines, by contaOrig, date, batch, line.
QList<LinhaExtratoAnalitico> ExtratoAnalitico(const ParametrosExtrato &p);

// ---- cash bulletin ---------------------------------------------------------------------------

struct ParametrosBoletim {
    QDate inicio, fim;
    QString conta;
    int centro = 0;
    int codfil = 0;
};

// The balance of an account (its number) at the start of `dia` (antes) or at
// its end: per cost centre the running balance of its latest day before (or
// up to) `dia`, summed over the centres; 0 without rows.
Currency SaldoContaBoletim(const QString &conta, const QDate &dia, bool antes, int centro, int codfil);

struct LinhaBoletim {
    QString docto, historico;
    QDateTime dtStatus;
    QString conta1, descConta1, conta2, descConta2, movto;
    Currency entrada, saida;
};
struct ContaBoletim {
    QString conta, nome;
    Currency saldoAnt, movimento, saldoAtual;
    bool negrito = false;    // the first row and every number with ".00"
};
struct Boletim {
    QList<LinhaBoletim> linhas;
    Currency saldoAnterior, saldoFinal;    // of the typed account
    QList<ContaBoletim> contas;
    Currency entradas() const;
    Currency saidas() const;
};
Boletim BoletimCaixa(const ParametrosBoletim &p);
// The number of the account with that shortcut; empty when none has it.
QString ContaDoAtalho(int atalho);

}  // namespace gerencial

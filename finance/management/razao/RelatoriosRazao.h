// The reports of the management ledger without screens: the balance report
// ("Demonstrativo de Saldos") read from the daily balances, the way both
// ledger reports print an account's name, and the movement file of one
// account.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace gerencial {

// The level mark printed before an account's name: none on level 1, ".. "
// on level 2, "..... " on level 3, "......... " on levels 4 and 5.
QString MarcaNivel(const QString &conta);
// The name as the reports print it: the level mark and the trimmed name;
// `negrito` true for a synthetic account (not in the analytic list),
// false for an analytic one (printed in italic).
QString NomeImpresso(const QString &conta, const QString &nome, const QString &analiticas, bool *negrito = nullptr);

// The account filter of the balance report: "1.01.%" for "1.01.00.00.00",
// the number itself for a level-5 account, empty for none.
QString FiltroContaBalanco(const QString &conta);

struct ParametrosBalanco {
    QDate inicio, fim;
    QString conta;          // as typed; empty = every account
    int centro = 0;         // 0 = every cost centre ("Geral")
    bool agrupar = false;   // with centre 0: one group per cost centre after the general one
    int codfil = 0;
};

struct LinhaBalanco {
    int centro = 0;
    QString nomeCentro, conta, nome;
    QDate dia;                 // latest day with a balance row
    Currency saldoAnt, credito, debito, valor, saldo;
};

// The report's rows, per cost centre then account, built in a temporary
// table of the connection that is dropped afterwards.
QList<LinhaBalanco> DemonstrativoSaldos(const ParametrosBalanco &p);

// "Listagem do Demonstrativo de Saldos" and its period ("de 10/03/2026
// (Terça-feira) " for one day, "entre ... e ..." otherwise) and account.
QString TituloDemonstrativo(const QDate &inicio, const QDate &fim, const QString &conta, const QString &nome);

// Which money columns the report keeps for the two options.
struct ColunasBalanco {
    bool saldoAnt = true, credito = true, debito = true, valor = true, saldo = true;
};
ColunasBalanco ColunasDemonstrativo(bool somenteSaldo, bool somenteValor);

// ---- movement file -----------------------------------------------------------------------------

// One field of the movement file: between double quotes, a double quote
// inside it doubled.
QString CampoArquivoMovto(const QString &valor);
// The records of the movement file for the account of chart code `conta`
// (its recorded lines in closed batches of the branch whose day lies in the
// period), one text per record, in order. Empty when there is none.
QStringList RegistrosArquivoMovto(const QDate &inicio, const QDate &fim, int conta, int codfil);
// Writes the records into `pasta` (created when missing) as
// "MovtoGerencial-dd-mm-yyyy-hhmmss.txt", in the 8-bit code page, each
// record ended by CR LF; the file's path.
QString GravaArquivoMovto(const QStringList &registros, const QString &pasta, const QDateTime &quando);

}  // namespace gerencial

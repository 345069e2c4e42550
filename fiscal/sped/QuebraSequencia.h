// The numbers missing in the numbering of the sales notes of a period: NF-e
// (model 55) and NFC-e (model 65) as the exit ledger holds them. Each branch
// numbers its own notes, so each branch, model and series is one sequence:
// one branch's notes never fill another's gap.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

struct tQuebraSequencia
{
    int filial = 0;
    QString modelo;   // "55" or "65"
    QString serie;
    // the missing number, or the first and last missing joined by "/"
    QString numero;
};

// "Data inicial não pode ser maior que data atual.", "Data inicial não pode
// ser maior que final." (each ends the action).
void ValidaPeriodoQuebraSequencia(const QDate &inicio, const QDate &fim);

// The gaps of the period, by branch, model, series and number. A number
// repeated within one sequence opens no gap.
QList<tQuebraSequencia> QuebrasSequenciaNotas(const QDate &inicio, const QDate &fim);

// The gaps in a connection-local table (FILIAL, NUMERO, SERIE, MODELO, in the
// order given); its name.
QString GravaQuebrasSequencia(const QList<tQuebraSequencia> &quebras);
// The report's rows over that table: "Filial", "Modelo", "Serie", "Numero".
QString SqlRelatorioQuebraSequencia(const QString &tabela);

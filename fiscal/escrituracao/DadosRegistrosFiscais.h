// The fiscal registers' rules and statements: the NCM table (its file,
// its exchange by FTP, the PIS/COFINS it gives the products), the ICMS of a
// product per state, and the monthly ICMS credit/debit reversals.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// Gives every product of each NCM (by code prefix, shorter codes first) that
// NCM's PIS/COFINS row; one transaction per NCM row.
void AtualizaPisCofinsPorNcm();
// Writes "codncm.txt" in the temporary folder; the number of rows.
int GeraArquivoNcm(const QString &arquivo);
// Replaces the ncm table by the lines of the file (one transaction).
void ImportaArquivoNcm(const QString &arquivo);
void ExportaNcmWeb();
void ImportaNcmWeb();

struct tIcmsInterUF
{
    QString uf;
    Currency aliqIcms, aliqFcp, mvaSt;
};

// The product's rows for the current branch (costs per branch), else those without branch.
QList<tIcmsInterUF> CarregaIcmsInterUF(int produto);
// Inserts or updates each row, one transaction.
void GravaIcmsInterUF(int produto, const QList<tIcmsInterUF> &linhas);
// Removes the state's row that a save writes (the current branch's with costs
// per branch, else the one without branch): other branches keep theirs.
void ExcluiIcmsInterUF(int produto, const QString &uf);

struct tEstorno
{
    QString tipo;   // "C" credit, "D" debit
    Currency valor;
};

// A month of the current year-month or later is refused (year and month both count).
void ValidaPeriodoEstorno(int mes, int ano, const QDate &hoje = QDate::currentDate());
QList<tEstorno> CarregaEstornos(int mes, int ano);
// Replaces the month's rows of the current branch, one transaction.
void GravaEstornos(int mes, int ano, const QList<tEstorno> &linhas);

// The PIS/COFINS apuration of a period as the EFD-Contribuições run leaves
// it: the lines per CFOP, CST and rates gathered while block M is built, the
// block-M totals, the prior credits used and the deductions, handed to the
// report through the exchange file "AP_PISCOF.TXT" of the temporary folder.
//
// The exchange file's amounts are written with a decimal comma, whatever
// the workstation's locale, and read with either separator.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct tEscrit_ApuracaoPisCof
{
    int CFOP = 0;
    QString CST;
    Currency VL_CONTABIL, VL_OPR, BASECALC, ALIQ_PIS, VPIS, ALIQ_COFINS, VCOF;
};

// Adds one item to the line of the same CFOP, CST and rates (a new one at
// the end otherwise); its PIS and COFINS are recomputed from the summed base.
void pRelPisCof(QVector<tEscrit_ApuracaoPisCof> &lista, int cfop, const QString &cst, Currency aliqCofins, Currency aliqPis,
                Currency base, Currency valorOperacao, Currency valorContabil);

struct tTotaisApuracaoPisCof
{
    // block M: contributions (M200/M600) and credits (M100/M500)
    Currency contribPis, contribCofins, credPis, credCofins;
    // prior credits (1100/1500): used in the period and available
    Currency credAntUsadoPis, credAntUsadoCofins, credAntDispPis, credAntDispCofins;
    // the F700 deductions of every establishment
    Currency deducPis, deducCofins;
};

// An amount of the exchange file: shortest form, decimal comma ("10,5").
QString fValorApuracao(Currency valor);
// An amount read back: "10,5" and "10.5" are both ten and a half.
Currency LeValorApuracao(const QString &texto);

// The exchange file's lines, in order.
QStringList LinhasApuracaoPisCof(const QVector<tEscrit_ApuracaoPisCof> &lista, const tTotaisApuracaoPisCof &totais);
// Writes them (CR LF) to `arquivo`, replacing it; a failure stops the run.
void sRelPisCof(const QString &arquivo, const QVector<tEscrit_ApuracaoPisCof> &lista, const tTotaisApuracaoPisCof &totais);

struct tArquivoApuracaoPisCof
{
    QVector<tEscrit_ApuracaoPisCof> linhas;   // CFOP, CST and amounts (no rates)
    tTotaisApuracaoPisCof totais;
};
tArquivoApuracaoPisCof LeArquivoApuracaoPisCof(const QString &arquivo);

// The exchange file and the run's own EFD-Contribuições text, in the
// temporary folder.
QString ArquivoApuracaoPisCof();
QString ArquivoSpedApuracao();

// The report's figures, with its rows in a connection-local table: ORDEM
// "A" per line of the file, "Z" per CST, the group key CFOP1, CFOP, CST and
// the five amounts.
struct tRelApuracaoPisCof
{
    QString tabela;
    tTotaisApuracaoPisCof t;
    Currency saidaContabil, saidaOpr, saidaBase, entradaContabil, entradaOpr, entradaBase;
    // declared for the month before the period, of every branch
    Currency credAntDeclPis, credAntDeclCofins;
    Currency resultadoPis, resultadoCofins, saldoPis, saldoCofins;
    // the balance line prints only with a PIS balance above 0
    bool MostraSaldo() const { return saldoPis > Currency(); }
};
tRelApuracaoPisCof MontaRelApuracaoPisCof(const tArquivoApuracaoPisCof &arquivo, const QDate &inicio);
QString SqlRelApuracaoPisCof(const QString &tabela);

// "Data inicial não pode ser maior que final."
void ValidaPeriodoApuracaoPisCof(const QDate &inicio, const QDate &fim);

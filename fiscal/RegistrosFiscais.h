// The tax tables other screens read: NCM (with its exchange through the
// support server), PIS/COFINS setups, ICMS rates per product and state, the
// monthly ICMS credit/debit reversals and the products' tax-review report.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormReg.h"
#include "frame/forms/FormConfRelat.h"
#include "registers/produtos/RegSimples.h"

#include <QDate>
#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class QLabel;
class TEditNum;
class tGrade;

// ---- NCM ------------------------------------------------------------------------------

// Gives every product of each NCM (by code prefix, shorter codes first) that
// NCM's PIS/COFINS row; one transaction per NCM row.
void AtualizaPisCofinsPorNcm();
// Writes "codncm.txt" in the temporary folder; the number of rows.
int GeraArquivoNcm(const QString &arquivo);
// Replaces the ncm table by the lines of the file (one transaction).
void ImportaArquivoNcm(const QString &arquivo);
void ExportaNcmWeb();
void ImportaNcmWeb();

class TFormRegNCM : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegNCM(QWidget *parent = nullptr);
    void edtPisCofExit();
    QLineEdit *edtCODNCM, *edtPISCOF, *edtDESCRICAO;
    QLabel *edtPisCofExitPanel;

protected:
    void FormShow() override;
    void ProcBeforePost() override;
};

// ---- PIS/COFINS ------------------------------------------------------------------------

// Stops with the message of the first CST out of its range.
void ValidaCstsPisCofins(int entrada, int saida);

class TFormRegPisCofins : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegPisCofins(QWidget *parent = nullptr);

protected:
    void ProcBeforePost() override;
};

// ---- ICMS per product and state --------------------------------------------------------

struct tIcmsInterUF
{
    QString uf;
    Currency aliqIcms, aliqFcp, mvaSt;
};

// The product's rows for the current branch (costs per branch), else those without branch.
QList<tIcmsInterUF> CarregaIcmsInterUF(int produto);
// Inserts or updates each row, one transaction.
void GravaIcmsInterUF(int produto, const QList<tIcmsInterUF> &linhas);
void ExcluiIcmsInterUF(int produto, const QString &uf);

class TFormEstInterEstadualUF : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstInterEstadualUF(QWidget *parent = nullptr);
    void btnIncluirClick();
    void btnExcluirClick();
    QLineEdit *edtUF;
    TEditNum *edtAliqIcms, *edtAliqFcp, *edtMvaSt;
    tGrade *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// ---- ICMS reversals ----------------------------------------------------------------------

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

class TFormFisco_EstornoCredDeb : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_EstornoCredDeb(QWidget *parent = nullptr);
    void btnCarregarClick();
    void btnIncluirClick();
    void btnApagarClick();
    void btnLimparClick();
    QComboBox *edtMes, *edtTipo;
    QLineEdit *edtAno;
    TEditNum *edtValor;
    tGrade *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// ---- tax-review status ---------------------------------------------------------------------

class TFormStatusTributacaoProduto : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormStatusTributacaoProduto(QWidget *parent = nullptr);
    QComboBox *edtStatus;
    // Title and filter of the chosen status.
    static QString Titulo(int status);
    static QString Sql(int status);

protected:
    void ProcessarRelat() override;
};

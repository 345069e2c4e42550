// The tax tables other screens read: NCM (with its exchange through the
// support server), PIS/COFINS setups, ICMS rates per product and state, the
// monthly ICMS credit/debit reversals and the products' tax-review report.
#pragma once

#include "fiscal/escrituracao/DadosRegistrosFiscais.h"

#include "frame/core/Currency.h"
#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"
#include "registers/produtos/RegSimples.h"

#include <QDate>
#include <QList>
#include <QString>

// ---- NCM ------------------------------------------------------------------------------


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

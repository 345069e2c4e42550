// "Segmentos de Clientes": the segment register, its e-mail export and the
// price tables a segment may buy with; "Rotas de Entrega" and "Locais de
// Entrega".
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"
#include "registers/produtos/RegSimples.h"

class TFormRegClienteSegto : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegClienteSegto(QWidget *parent = nullptr);

    void btnTabelaClick();
    void btnEmailCSVClick();

    QLabel *edtCODIGO, *lblDescMaxPermitido;
    QLineEdit *edtNOME, *edtCARENCIADT;
    QCheckBox *edtTK, *edtCC, *edtCH, *edtBO, *edtCT;
    TEditNum *edtDESCVND, *edtVMINDESC;
    QPushButton *btnTabela, *btnEmailCSV;

protected:
    void FormShow() override;
    void ProcSetValueFields() override;

private:
    int segmento() const;
};

// Tag: the segment.
class TFormRegCliSegto_TAB : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormRegCliSegto_TAB(QWidget *parent = nullptr);

    void edtCodigoExit();
    void btnIncluirClick();

    QLineEdit *edtCodigo;
    QLabel *edtNome;

protected:
    void FormShow() override;
    void processaF7() override;
};

class TFormRegAtRotas : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegAtRotas(QWidget *parent = nullptr);
};

class TFormRegAtLogEntreg : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegAtLogEntreg(QWidget *parent = nullptr);
    void edtRotaExit();
    void cliDtSetAfterScroll() override;

    QLineEdit *edtRota;
    QLabel *edtNomeRota;

protected:
    void FormShow() override;
    void ProcIns() override;
};

// The data module's dataset of the delivery places (with their route's
// name); registered once, when first needed.
void RegistraModelosSegmentosRotas();

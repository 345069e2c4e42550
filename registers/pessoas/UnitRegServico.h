// TFormRegServico: the services the firm sells, rows of the product table
// with type "09" and unit "SE", with their service times, targets and size
// class for the service-control screens.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesDaTela.h"

class TFormRegServico : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegServico(QWidget *parent = nullptr);

    // F2 and the register's own look-ups list services only.
    void mF2Click() override;
    void cliDtSetAfterScroll() override;
    void edtTribSaiClick();
    void edtSubgrupoExit();
    void edtMetaServExit();
    void edtMetaServ2Exit();
    void edtAliquotaExit();
    // Shows the stored times, "00:00" for none.
    void normalizaTempos();

    // The condition that keeps the look-ups on services.
    static QString FiltroServicos();

    QLabel *edtCODIGO, *lblCadastro, *lblAlterado, *lblUsuario, *lblGrupo, *pnlSubgrupo, *pnlMeta, *pnlMeta2,
        *pnlAliquota, *lblAliquota, *lblTempo, *lblTempo2, *lblMeta2;
    QLineEdit *edtNOME, *edtSUBGRUPO, *edtMETASERV, *edtMETASERV2, *edtALIQUOTA, *getTempoServ, *getTempoServ2;
    TEditNum *edtVENDA, *edtCOMISSAO;
    QCheckBox *edtCOMISSIONADO, *edtDESCITEM, *edtCHKFUNARIOVND, *boxSituacao;
    QComboBox *boxTribSai, *boxTamServ;
    QWidget *pnlTempoTamanho;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcBeforeEdit() override;
    void ProcBeforePost() override;

private:
    void preencheGrupo();
};

// The batches of the management ledger: the batch consult ("Movimentação ::
// Módulo Gerencial"), the batch register ("Arquivos Gerenciais") and the
// movement report of one batch.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormReg.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesFwd.h"

class QAction;

class TFormGr_MovtoCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormGr_MovtoCon(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnEmitClick();
    void btnDemoSaldoClick();
    void mFechtoClick();
    void popupOpPopup();
    void btnArqMovClick();
    void btnCancelarClick();
    void btnPrintLista();
    // Cancels an open batch (its settlements reversed) in one transaction.
    static void cancelaLote(int lote);


    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOrdem;
    QPushButton *btnPesquisar, *btnEmit, *btnDemoSaldo, *btnArqMov, *btnCancelar;
    QMenu *popupOp;
    QAction *mFechto;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    QString posicaoSelecionada() const;
};

class TFormGr_MovtoArqReg : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormGr_MovtoArqReg(QWidget *parent = nullptr);

    void boxCntFixoClick();
    void edtCntFixoExit();
    void mF3Click() override;
    void mF4Click() override;
    void cliDtSetAfterScroll() override;

    // Set by the batch settlement: the fixed account must be analytic.
    bool ExigeContaAnalitica = false;

    QLabel *edtCODIGO, *lblPosicao, *lblOperador, *lblProcessamento, *lblCntFixoNome, *lblInfoCntFixo, *lblCntFixo;
    TEditDate *edtDIARIO;
    QLineEdit *edtOBS, *edtCntFixo;
    QCheckBox *boxCntFixo;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcBeforePost() override;
};

// "Movimento Gerencial :: Arquivo nº ...": the recorded lines of a batch.
class TFormRelat_Gr_Movto1 : public TFormRelat
{
public:
    explicit TFormRelat_Gr_Movto1(int lote);

private:
    RelFonteMemoria fonte_;
};

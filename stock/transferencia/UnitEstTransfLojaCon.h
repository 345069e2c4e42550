// "Transferência de Itens entre Filiais": the transfers of every branch by
// emission period, position and number; from here a transfer is entered,
// viewed, printed, labelled, confirmed or cancelled. Beside it the transfer
// document (RelatSimples), the label hand-over shared with the stock-point
// transfers (etiq) and "Itens não Confirmados", the open items whose origin
// is the current branch.
#pragma once

#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstTransfLojaCon : public TFormConsultaPeriodoPosicao
{
    Q_OBJECT
public:
    explicit TFormEstTransfLojaCon(QWidget *parent = nullptr);

    void btnPesquisarClick() override;
    void btnF5Click();
    void btnF6Click();
    void btnEmitClick();
    void btnEtiqClick();
    void btnConfirmClick();
    void btnCancelClick();

    // The transfer document, previewed.
    static void RelatSimples(int numero);
    // The loose-label screen over the items of a transfer of kind "TF" or "TR".
    static void etiq(int numero, const QString &movto);

    QLineEdit *edtCodFiltro;
    QPushButton *btnEmit, *btnEtiq, *btnConfirm, *btnCancel;

protected:
    void tQryAfterOpen() override;
};

// The printed transfer between branches.
class TFormEstTransfLojaRelat01 : public TFormRelat
{
public:
    TFormEstTransfLojaRelat01(int numero, const TDataSet &cabecalho, TDataSet &itens);
};

class TFormEstTransfLojaItensAb : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstTransfLojaItensAb(QWidget *parent = nullptr);

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp;
    QLabel *lblFiltro;
    QLineEdit *edtCodigo, *edtNomeCod, *edtDescricao;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    FiltroGrupoSubgrupo filtro_{};
};

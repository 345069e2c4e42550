// "Itens Não Vendidos": the active products without a sale in a period,
// their prints (plain or grouped), the product's register, balance and
// statistics, and the inactivation of the listed products with its log. The
// rules and the SQL are in ItensSemMovimento.h.
#pragma once

#include "sales/documento/ItensSemMovimento.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormVndItensSemMovto : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndItensSemMovto(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodigoExit();
    void btnPesquisarClick();
    void mPrintClick();
    void RelatGroup(const QString &agrupamento);
    void btnF4Click();
    void btnSaldoItensClick();
    void btnEstatisticaClick();
    void btnInativarClick();
    // "Filial": the branch choice, and the search again over a result
    void btnCtrlLClick();
    // The log of the last inactivation (empty when none was written).
    QString UltimoLog() const { return ultimoLog_; }

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp;
    QLabel *lblCodigo, *edtNome;
    QLineEdit *edtCodigo, *edtDesc;
    QCheckBox *boxEst, *boxNovosCadastros, *cboxDistLotes;
    QPushButton *btnPesquisar, *btnF4, *btnSaldoItens, *btnEstatistica, *btnInativar, *btnCtrlL;
    QMenu *popupPrint;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    ParametrosItensSemMovto par_;
    QString ultimoLog_;
};

// "Devolução/Troca": the customer returns of an emission period, by number
// (or reference), customer, product or salesperson and pickup status. From a
// row: a new return (F5), the return shown (F6), the change of its customer
// or salesperson, its cancellation (F3), its entry NF-e, the close of its
// pickup and the prints of the return, its pickup guide and the list.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormVndConsultaDevolucao : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndConsultaDevolucao(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtRespExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void ToolButton9Click();
    void btnNfeClick();
    void btnF3Click();
    void ToolButton8Click();
    void btnRelatClick();
    void EmissaoClick();
    void GuiaRecolhimentoClick();
    void btnPrintClick();

    // Fills the note hand-off of a return (items, header, the return's
    // discount or surcharge for the register to spread when shown).
    static void PreparaNfeDevolucao(int devolucao, const QString &recolher, int cliente, const QString &descAcres);

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxFiltro, *boxRecolher;
    QLabel *lblResp, *edtNome;
    QLineEdit *edtResp;
    QPushButton *btnPesquisar, *ToolButton9, *btnNfe, *btnF3, *ToolButton8, *btnRelat;
    QMenu *PopupPrn;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    QString campo(const char *nome) const;
    int indiceVendedor_ = -1;
};

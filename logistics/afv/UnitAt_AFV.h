// "Comunicação com Automação de Força de Vendas (AFV)": the exchange run with
// the sales-force application over the chosen salespeople (the run itself is
// in logistics/trocas/SincronizacaoAfv).
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_AFV : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_AFV(QWidget *parent = nullptr);

    void FormShow() override;
    void btnTodosClick();
    void btnNenhumClick();
    void cbxExportarClick();
    void AFV_Log(const QString &texto);

    QTabWidget *PageControl1;
    QCheckBox *cbxExportar, *cbxEstPositivo, *cbxImportar;
    QListWidget *VndCheckListBox;
    QPlainTextEdit *mLog, *edtMsgAFV;
    QWidget *pnlAviso;
    QLabel *lblAviso, *lblTitulo1, *lblTitulo2;

protected:
    void ProcessarRelat() override;

private:
    bool temFilial_ = false;
    int codFilial_ = 0;
    QString fantasia_, cnpj_;
};

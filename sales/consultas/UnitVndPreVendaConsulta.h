// "Pré-Venda": the pre-sales and pre-sale returns issued in a period, by
// position; F6 shows the chosen one.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormVndPreVendaConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndPreVendaConsulta(QWidget *parent = nullptr);
    void btnPesquisaClick();
    void btnF6Click();
    void btnPrintClick();
    QString TituloImpressao() const;

    TEditDate *edtD1, *edtD2;
    QComboBox *boxPosicao;
    QPushButton *btnPesquisa;

protected:
    void tQryAfterOpen() override;
};

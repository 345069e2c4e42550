// "Orçamentos": the wholesale quotations of a period (by their last status
// change), by position, customer, salesperson or value; new, view, print
// one or every listed one, cancel an open one with its reason.
#pragma once

#include "sales/documento/ConsultasVarejo.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_OrcPedConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormAt_OrcPedConsulta(QWidget *parent = nullptr);
    void boxFiltroClick();
    void edtCodigoExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnF3Click();
    void Oramento1Click();
    void odosListados1Click();
    void btnPrintClick();
    ParametrosOrcamentos Parametros() const;
    QString TotalTexto() const;

    // Prints one quotation (code, preview); replaceable for tests.
    using Impressao = std::function<void(int codigo, bool visualiza)>;
    static void SetImpressaoOrcamento(Impressao f);

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxFiltro, *boxPosicao;
    QLabel *lblCodigo, *edtCodNome;
    QLineEdit *edtCodigo;
    TEditNum *edtV1, *edtV2;
    QPushButton *btnPesquisar, *btnEmit, *btnF3;
    QMenu *popupOp;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
};

// "Planilha de Solicitações": the pending price and product requests,
// selected and posted (F7) or removed (F3).
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormEstArquivoSolicitacao : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormEstArquivoSolicitacao(QWidget *parent = nullptr);

    // The order is shared with the headings set in FormShow and the cells added by
    // btnPesquisarClick, so a new column has to be placed alike in all three. The last one,
    // cStatus, holds the selection mark.
    enum Coluna { cDescricao, cCodigo, cVenda, cDtSolic, cOperacao, cValor, cParam1, cParam2, cCampo, cCodUser, cUsuario, cStatus };

    void boxFiltroChange();
    void edtRespExit();
    void btnPesquisarClick();
    void btnF6Click();
    void ToolButton1Click();
    void btnF3Click() override;

    QComboBox *boxOp, *boxFiltro;
    QLineEdit *edtResp;
    // The label, the edit and the name panel appear together, only under the user filter.
    QLabel *lblResp, *edtNomeResp;
    QPushButton *btnPesquisar;

protected:
    void FormShow() override;
    void processaF7() override;
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) override;
};

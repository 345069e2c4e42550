// "Alteração do Registro": due date, bearer, salesman, observation and (with
// the user's confirmation) the open value of one open receivable (Tag 1) or
// payable (Tag 2) of the branch.
#pragma once

#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormPadrao.h"

class TFormFinancEditarDocto : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFinancEditarDocto(QWidget *parent = nullptr);

    bool Receber() const { return Tag() == 1; }
    void btnPesquisarClick();
    void btnProcessaClick();
    void btnSalvarClick();
    // Back to the search state.
    void EstadoPesquisa();
    bool Carregado() const { return carregado_; }

    QWidget *pnlTop = nullptr, *pnlEdicao = nullptr;
    QLineEdit *edtDocto = nullptr, *edtParcela = nullptr, *edtResp = nullptr, *edtValorDoc = nullptr, *edtCodigo = nullptr,
              *edtPort = nullptr, *edtObs = nullptr, *edtVendor = nullptr;
    QLabel *lblResp = nullptr, *lblNomeResp = nullptr, *lblNomePort = nullptr, *lblNomeVendor = nullptr, *lblVendor = nullptr;
    TEditDate *edtVencto = nullptr;
    TEditNum *edtValorNovo = nullptr;
    QCheckBox *boxOutrasParc = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnProcessa = nullptr, *btnSalvar = nullptr;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    tEdicaoDocto lido_;
    bool carregado_ = false;
};

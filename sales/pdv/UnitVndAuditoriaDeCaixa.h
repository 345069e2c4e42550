// "Auditoria de Caixa": the point-of-sale movements of the branch by register,
// operator, kind and date, control or process number; from a movement its
// document (the sale, the receivables settlement, the return, the register's
// closing) or its voucher again. "Devolução": the read-only view of one
// return with its items and the species agreed for it.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesTela.h"

class TFormVndAuditoriaDeCaixa : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndAuditoriaDeCaixa(QWidget *parent = nullptr);

    void boxOpClick();
    void edtOperadorExit();
    void btnPesquisarClick();
    void btnF6Click();
    void btnComprovanteClick();
    void btnPrintClick();

    QComboBox *boxMovto, *boxOp;
    QLineEdit *edtNCaixa, *edtOperador, *edtControle;
    QLabel *edtNomeOperador, *lblFiltro;
    TEditDate *edtData;
    QPushButton *btnPesquisar, *btnComprovante;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
};

class TFormVndDevoluc : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormVndDevoluc(QWidget *parent = nullptr);
    ~TFormVndDevoluc() override;

    QLabel *edtCodigo, *edtDtStatus, *edtValor, *edtCliente, *edtUsuario;
    TDbGrid *grdItens, *grdAcordo;
    TQuery itens, acordo;
    QPushButton *btnFechar;

protected:
    void FormShow() override;
};

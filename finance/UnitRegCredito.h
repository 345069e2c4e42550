// "Crédito": customer credits registered and cancelled by hand, and the
// history of one credit's uses.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/db/DataSet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TEditNum;

class TFormRegCredito : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegCredito(QWidget *parent = nullptr);

    // F3 cancels an open credit instead of deleting it.
    void mF3Click() override;
    void btnHistoricoClick();
    void edtRespExit();
    void cliDtSetAfterScroll() override;

    QLabel *lblCodigo = nullptr, *lblData = nullptr, *lblPosicao = nullptr, *lblProcesso = nullptr, *lblNome = nullptr,
           *lblDisponivel = nullptr;
    QLineEdit *edtRESP = nullptr, *edtREFCIA = nullptr;
    TEditNum *edtVALOR = nullptr;
    QPushButton *btnHistorico = nullptr;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcAfterEdit() override;
    void ProcBeforePost() override;
};

// "Histórico de Movimentação de Crédito": the uses of one credit.
class TFormRegCreditoHistorico
{
public:
    // The title and the rows of the credit's uses.
    static QString Titulo(int credito);
    static void Carrega(int credito, TQuery &q);
    static void Mostra(int credito);
};

// NF-e batch: the saved notes of a period not yet sent, written as text
// files in one pass, into a folder for the government's free issuing
// program or handed to UniNFe, with the DANFEs of the batch.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class QButtonGroup;

class TFormFisco_NfeEnviaLote1 : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_NfeEnviaLote1(QWidget *parent = nullptr);

    // Grid columns.
    enum Coluna { ColNumero, ColOperacao, ColEmissao, ColCliente, ColUF, ColTotal, ColStatus, ColCodigo };

    void btnListarClick();
    void btnF3Click();
    void boxOpClick();
    void btnVisualizaDanfeClick();
    void btnImprimirDanfeClick();
    // 0 integration with the government's program, 1 sending through UniNFe.
    int Opcao() const;
    void SetOpcao(int opcao);
    // "Total de N Registro(s) " (empty for an empty grid).
    void nRegs();
    // The note's stored access key, trimmed.
    static QString getNfeKey(int codigo);

    TEditDate *edtDt1, *edtDt2;
    tGrade *grid;
    QLabel *edtNRegs, *lblBar;
    QGroupBox *boxOp;
    QCheckBox *boxDanfeAuto;
    QPushButton *btnListar, *btnF3, *btnVisualizaDanfe, *btnImprimirDanfe;
    QProgressBar *ProgressBar;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    void imprimeDanfe(int linha, bool visualizar);
    QButtonGroup *opcoes_;
};

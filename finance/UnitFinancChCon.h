// "Cheques": the consult of cheques received, with its printed list; F5
// opens the hand entry.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormFinancChCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancChCon(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF5Click();
    void cbxFiltroChange();
    void edtCodigoExit();
    // The report's two title lines as printed.
    QString TituloRelatorio() const;

    QComboBox *cbxPosicao = nullptr, *cbxSituacao = nullptr, *cbxOrdem = nullptr, *cbxFiltro = nullptr;
    QLabel *lblPesquisa = nullptr, *lblNome = nullptr;
    QLineEdit *edtCodigo = nullptr, *edtCpfCgc = nullptr;
    TEditNum *edtValor1 = nullptr, *edtValor2 = nullptr;
    TEditDate *edtData1 = nullptr, *edtData2 = nullptr;
    QPushButton *btnPesquisar = nullptr;

protected:
    void tQryAfterOpen() override;
};

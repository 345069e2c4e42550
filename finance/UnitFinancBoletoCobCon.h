// "Boletos de Cobrança": the recorded slips, with their cancel and reprint,
// the remittance file of an account's slips and its withdrawal; F5 opens the
// register "Boleto de Cobrança".
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"

struct tFiltroBoletos;

class TFormFinancBoletoCobCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancBoletoCobCon(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void cbxFiltroChange();
    void edtCodigoExit();
    void btnCancelaBoletoClick();
    void btnReimprimeClick();
    void btnRemessaClick();
    void btnCancelaRemessaClick();
    QString TituloRelatorio() const;

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *cbxPeriodo = nullptr, *cbxPosicao = nullptr, *cbxFiltro = nullptr;
    QLabel *lblCodigo = nullptr, *lblNome = nullptr;
    QLineEdit *edtCodigo = nullptr, *edtTexto = nullptr;
    TEditNum *edtValor1 = nullptr, *edtValor2 = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnCancelaBoleto = nullptr, *btnReimprime = nullptr, *btnRemessa = nullptr,
                *btnCancelaRemessa = nullptr;

protected:
    void tQryAfterOpen() override;
    void novo() override;

private:
    void filtro(tFiltroBoletos &f) const;
};

// "Registro de Entrada" (or "Registro de Saída" in exit mode): one record of
// the fiscal book shown, typed by hand or corrected; records written for a
// document are read-only.
#pragma once

#include "purchasing/documento/RegistroEntrada.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormFisco_RegistroEntrada : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFisco_RegistroEntrada(QWidget *parent = nullptr);
    // "S" exit book; anything else the entry book. Before the show.
    void SetModo(const QString &modo) { modo_ = modo; }
    // The caller hides delete, finish and line entry (a view).
    void SetSomenteLeitura(bool s) { somenteLeitura_ = s; }

    void btnIncluirClick();
    void edtValorExit();
    void edtEspecieExit();
    void edtRespExit();
    void btnTipoDocClick();
    tRegistroFiscal Registro() const;

    TEditDate *edtDtEntrada, *edtDtEmissao;
    QLineEdit *edtEspecie, *edtSerie, *edtNumero, *edtResp, *edtObs, *edtCodFisco;
    TEditNum *edtVContabil, *edtValor, *edtAliquota, *edtIsento, *edtOutros;
    QComboBox *boxImposto;
    QLabel *edtNomeResp, *edtCpfCnpj, *edtVCredito, *lblResp, *lblTotais, *lblImpostos;

protected:
    void FormShow() override;
    void processaF7() override;

private:
    void escreveLinha(const tLinhaRegistroFiscal &l);
    void totaliza();
    QString modo_;
    bool somenteLeitura_ = false;
    int vinculado_ = 0;
};

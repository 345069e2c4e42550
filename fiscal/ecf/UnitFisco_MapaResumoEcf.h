// The ECF summary map entry ("Mapa Resumo", Tag 0 new, else the map's code)
// and its validator against the point-of-sale sales of that ECF and day.
// Rules and statements: fiscal/escrituracao/MapaResumo.h.
#pragma once

#include "fiscal/escrituracao/MapaResumo.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormFisco_MapaResumoEcf : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFisco_MapaResumoEcf(QWidget *parent = nullptr);

    void edtCodEcfExit();
    void btnIncluirImpostoClick();
    void btnF2Click();
    // Recomputes "Valor Contábil" and a taxed line's tax.
    void recalcula();

    TEditDate *edtDtEmissao, *edtEcfDtMovto;
    QLineEdit *edtCodEcf, *edtNumero, *edtCont1, *edtCont2, *edtEcfCRZ, *edtEcfCRO;
    QLabel *edtSerial, *edtNCaixa;
    TEditNum *edtGT, *edtVndBruta, *edtCanc_ICM, *edtCanc_ISS, *edtDesc_ICM, *edtDesc_ISS, *edtAcres_ICM, *edtAcres_ISS, *edtOPNF,
        *edtVContabil;
    QLineEdit *edtEcfVersaoSB, *edtEcfVersaoSbDt, *edtEcfMfAdicional, *edtEcfNUsuario;
    QComboBox *boxOp, *boxTipoAliq;
    TEditNum *edtBaseCalc, *edtAliq, *edtVImposto;
    QLabel *lblBaseCalc;
    QLineEdit *edtIndice;   // the ECF's rate index of the line being entered (hidden)
    QPushButton *btnIncluirImposto, *btnF2;

    // The map as the controls hold it.
    tMapaResumo Mapa() const;

protected:
    void FormShow() override;
    void novo() override;
    void processaF7() override;
    // F3: the tax line removed from the grid leaves the map's lines too.
    void procDelete() override;

private:
    void carrega(int codigo);
    void adicionaLinha(const tMapaResumoLinha &l);
    void operacaoMudou();
    QList<tMapaResumoLinha> linhas_;
};

class TFormFisco_MapaResumoValidadorSintegra : public TFormConfRelat2
{
    Q_OBJECT
public:
    TFormFisco_MapaResumoValidadorSintegra(int codEcf, const QDate &emissao, QWidget *parent = nullptr);
    tGrade *grid;
    QLabel *lblSistema, *lblEcf;

protected:
    void FormShow() override;

private:
    int codEcf_;
    QDate emissao_;
};

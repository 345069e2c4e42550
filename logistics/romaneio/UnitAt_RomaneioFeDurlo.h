// "Finalização do Manifesto": the open load list closed along a route of
// consignment customers. Customer by customer what was bought from the
// truck, given back onto it or left with the customer is saved (F7) and may
// become a wholesale order (F6); "Encerramento do Romaneio" then closes the
// load list and prints its closing report. Tag = the load list.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/FechamentoManifesto.h"

class TFormAt_RomaneioFeDurlo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioFeDurlo(QWidget *parent = nullptr);

    void FormShow() override;
    void novo();
    void edtRespExit();
    // Refuses the entry without a known consignment.
    void checkConsig() const;
    void edtCodprodExit();
    void btnIncluirClick();
    Currency calcular();
    void btnHistoricoItemClick();
    void btnF6Click();
    void btnEncerraClick();
    bool FormCloseQuery() override;

    const QList<ItemManifestoConsig> &Itens() const { return itens_; }
    int Consignacao() const { return consignacao_; }

    QLineEdit *edtResp, *edtCodprod;
    QLabel *edtNomeResp, *lblTot, *edtProdNome, *edtUnProd, *lblSubTitulo;
    TEditNum *edtTot, *edtEfetivado, *edtDevolvido, *edtIncluido;
    QPlainTextEdit *edtObs;
    QPushButton *btnIncluir, *btnF7, *btnHistoricoItem, *btnF6, *btnEncerra;
    tGrade *tgrid;

protected:
    void ProcessarRelat() override;

private:
    void mostraGrade();
    int rota_ = 0;
    int consignacao_ = 0;
    QList<ItemManifestoConsig> itens_;
};

// "Consulta de Transações em Cartão": the card administrators' receivables
// with their fees, the transactions behind one, a transaction's
// instalments, and the synthetic and analytic listings.
#pragma once

#include "finance/rotinas/CartoesFinanc.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"

class TFormFinancCtConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancCtConsulta(QWidget *parent = nullptr);

    void boxFiltroChange();
    void edtAdmcExit();
    void btnPesquisarClick();
    // F6: the batch panel of the selected receivable.
    void btnVisualizarClick();
    void btnParcelamentoClick();
    void fechaLote();
    void ImprimeSintetico();
    void ImprimeAnalitico();
    tFiltroCartao Filtro() const;
    QString SegundaLinha() const;

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *boxRefciaDt = nullptr, *boxPosicao = nullptr, *boxFiltro = nullptr;
    QLabel *lblAdmc = nullptr, *lblNome = nullptr;
    QLineEdit *edtAdmc = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnListagem = nullptr, *btnParcelamento = nullptr;
    QWidget *pnlLote = nullptr;
    QLabel *lblLote = nullptr;
    TDbGrid *grdLote = nullptr;
    TQuery qLote;

protected:
    void tQryAfterOpen() override;
    void novo() override;

private:
    tFiltroCartao periodo_;
};

// The analytic listing ("Transações em Cartão"): one line per instalment,
// grouped by administrator and modality.
class TFormRelatFinancCt1
{
public:
    static void Imprime(TQuery &q, const QString &titulo);
};

// The synthetic listing: one line per transaction.
class TFormRelatFinancCt2
{
public:
    static void Imprime(TQuery &q, const QString &titulo);
};

// "Entregas": the deliveries of a period with their filters, and the office's
// work on them: scheduling (F6), closing as delivered, marking in transit,
// the delivery document and the expedition note. The open result refreshes
// itself every 15 seconds.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/ConsultaEntregas.h"

class QTimer;

class TFormVndEntregaCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndEntregaCon(QWidget *parent = nullptr);

    void cbxFiltroChange();
    void edtCodFiltroExit();
    void btnPesquisarClick();
    void btnF6Click();
    void btnFinalizarClick();
    void btnTransitoClick();
    void btnExportarClick();
    void btnEmissaoClick();
    void btnExpedicaoClick();
    void btnAnaliticoClick();
    // the 15-second refresh
    void tmrRefreshTimer();

    FiltroEntregas Filtro() const;

    TEditDate *edtData1, *edtData2;
    QComboBox *cbxFiltro, *cbxPosicao;
    QLabel *lblCodFiltro, *lblNomeFiltro;
    QLineEdit *edtCodFiltro, *edtCodInterno;
    QPushButton *btnPesquisar, *btnExportar, *btnFinalizar, *btnTransito, *btnImpressao;
    QMenu *popupImpressao;
    QTimer *tmrRefresh;

protected:
    void tQryAfterOpen() override;

private:
    int codigoSelecionado() const;
    QString posicaoSelecionada() const;
    // a layout of the delivery documents (`tabela`), chosen when several; 0 when none
    int layout(const QString &tabela);
};

// The analytic list of deliveries: grouped by customer and by delivery, one
// line per item and schedule line.
class TFormVndEntregaRelatAnalitico : public TFormRelat
{
public:
    TFormVndEntregaRelatAnalitico();
};

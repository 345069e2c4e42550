// "Romaneios de Entrega": the load lists of a period by status date, and the
// office's work on the selected one: entry, issue, delivery map, closing,
// transfer of its orders and cancellation. The open result refreshes itself
// every 15 seconds.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/FechamentoRomaneio.h"

class QTimer;

class TFormAt_RomaneioCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioCon(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtFiltroExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnEmitClick();
    void btnResumoCargaClick();
    void btnMapaEntregaClick();
    void btnFechtoClick();
    void mRelatFechtoClick();
    void btnAddOutroRomaneioClick();
    void btnCancelarClick();
    // the 15-second refresh
    void Timer1Timer();
    // The consignment-based closing's report of a load list: per product
    // what was consigned on the route, loaded, effected, returned, included
    // and what comes back on the truck.
    static void relatFechtoDurlo(int romaneio);

    FiltroRomaneios Filtro() const;

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxFiltro;
    QLabel *lblFiltro, *edtNomeFiltro;
    QLineEdit *edtFiltro;
    QPushButton *btnPesquisar, *btnOpRelat, *btnFechto, *btnRelatFechto, *btnAddOutroRomaneio, *btnCancelar;
    QMenu *popupEmissao;
    QTimer *Timer1;

protected:
    void tQryAfterOpen() override;
    void novo() override {}

private:
    int codigoSelecionado() const;
    QString posicaoSelecionada() const;
    FiltroRomaneios filtroPesquisado_;   // of the last search: the load summary's "all listed"
};

// "Gerenciamento de Encomenda": the special orders (items sold before the
// firm holds them) by period, situation and filter; settle one from stock
// or cancel it under a supervisor's release, send its product to
// purchasing, open its sale, delivery or balance.
#pragma once

#include "sales/documento/Encomendas.h"

#include "frame/core/Currency.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

#include <QColor>
#include <functional>

// The row colour of the list: pending blue without a purchase, green with
// one; cancelled red; finished the window text colour (invalid).
QColor CorEncomenda(const QString &status, bool comCompra);

// Screens of purchasing, deliveries and stock that the list opens; their
// libraries install them. Until then the buttons say "Função indisponível
// neste momento.".
struct TelasEncomenda
{
    // kind 1 purchase order, 2 quotation; product, quantity, unit value, special order
    std::function<void(int tipo, int produto, Currency quant, Currency unitario, int encomenda)> compra;
    std::function<void(int entrega)> entrega;
    std::function<void(int produto)> saldo;
};
void SetTelasEncomenda(TelasEncomenda telas);
// The set as installed so far: each library changes its own members only.
TelasEncomenda TelasEncomendaInstaladas();

class TFormVndEncomenda : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndEncomenda(QWidget *parent = nullptr);

    void cbxFiltroChange();
    void edtCodigoExit();
    void btnPesquisarClick();
    void btnFinalizarClick();
    void btnCancelarClick();
    void btnPedidoCompraClick() { compra(1); }
    void btnCotacaoClick() { compra(2); }
    void btnVisualizarVendaClick();
    void btnVisualizarEntregaClick();
    void btnSaldoClick();
    // The open delivery ("B") of a DAV the item may join; -1 when none.
    int EntregaAbertaDav(int dav);

    TEditDate *edtData1, *edtData2;
    QComboBox *cbxSituacao, *cbxFiltro;
    QLabel *lblFiltro, *lblNome;
    QLineEdit *edtCodigo;
    QPushButton *btnPesquisar;

protected:
    void tQryAfterOpen() override;

private:
    void compra(int tipo);
    // the supervisor who released, after the rights check
    int supervisor(const QString &titulo);
    QString texto(const char *campo) const;
};

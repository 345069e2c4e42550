// "Itens Vendidos": every product sold in a period given to the minute, net
// of the customer returns, with its margins, stock and last purchase. The
// rules and the SQL are in VendasAnalise.h; the screen declares the filters
// and shows the result.
#pragma once

#include "sales/analises/VendasAnalise.h"

#include "frame/dataforms/FormConsultaModulos.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QDoubleSpinBox;
class QTableWidget;
class TEditDate;

class TFormVndItensVendidos : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndItensVendidos(QWidget *parent = nullptr);

    void boxOpClick();
    void btnIncFiltroClick();
    void btnDelFiltroClick();
    void btlLimpaFiltroClick();
    void btnPesquisarClick();
    // option position -> clause, as the search uses it
    ClausulaSql checkFiltro(int posicao) const { return filtro_.clausula(posicao); }
    const FiltroItensVendidos &Filtro() const { return filtro_; }
    const ItensVendidos &UltimaPesquisa() const { return pesquisa_; }

    TEditDate *edtD1, *edtD2;
    QLineEdit *edtH1, *edtH2, *edtCod, *edtDescricao, *edtNCaixa;
    QDoubleSpinBox *edtValor1, *edtValor2, *edtQuant;
    QComboBox *boxOp, *boxModelo;
    QLabel *lblCod;
    QTableWidget *gFiltro;

protected:
    void tQryAfterOpen() override;

private:
    void mostraFiltros();
    FiltroItensVendidos filtro_;
    ItensVendidos pesquisa_;
};

// "Relação de Itens Vendidos": the parameters of the items sold report, its
// filter list, and the three ways out of its result (the print, the labels
// of the products sold, the minimum stock from the quantities sold). The
// rules and the SQL are in sales/documento/RelatItensVendidos.h.
#pragma once

#include "sales/analises/UnitRelatVndItensVendidos.h"
#include "sales/documento/RelatItensVendidos.h"

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

#include <functional>

class TFormVndRelatItensVendidos : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatItensVendidos(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodExit();
    void btnIncFiltroClick();
    void btnDelFiltroClick();
    void btlLimpaFiltroClick();
    void boxRelatClick();
    // The clause of one filter option (by its position in "Filtro:").
    ClausulaSql checkFiltro(int posicao) const { return filtro_.clausula(posicao); }
    const FiltroItensVendidos &Filtro() const { return filtro_; }
    // The report's title with the filter lines.
    LayoutRelatItens montaTitle() const;
    // The parameters as the screen holds them.
    ParametrosRelatItens Parametros() const;

    // Where the prepared report goes instead of its preview (tests).
    static void SetDestinoRelatorio(std::function<void(TFormRelatVndItensVendidos &)> destino);

    TEditDate *edtDt1, *edtDt2;
    TEditNum *edtQuant, *edtValor1, *edtValor2;
    QComboBox *boxSituacao, *boxAgrup, *BoxTribICM, *BoxTribPis, *boxOrdem, *boxOp;
    QLabel *lblCod;
    QLineEdit *edtCod, *edtDescricao;
    QLabel *edtNome;
    QLineEdit *pkCod;
    QPushButton *btnIncFiltro, *btnDelFiltro, *btlLimpaFiltro, *btnCtrlL;
    tGrade *gFiltro;
    QCheckBox *boxSintetico, *boxPreco, *boxDevoluc, *boxUltCompra, *boxTotalizador, *BoxMedQt, *boxAgrupGradeCor;
    QRadioButton *boxRelat, *boxEtiq, *RadioButton3;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    void mostraFiltros();
    AgrupamentoRelatItens agrupamento() const;
    FiltroItensVendidos filtro_;
};

// "Inventário do Estoque": the stock of every product on a base date, its
// prints (plain or grouped) and the inventory file.
#pragma once

#include "stock/posting/ConsultaInventario.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesDaTela.h"

class TFormEstInventario : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormEstInventario(QWidget *parent = nullptr);

    void EfetuaConsulta();
    void btnIncluiFiltroClick();
    void btnApagaFiltroClick();
    void btnLimpaFiltroClick();
    void boxQuantClick();
    void edtCodFiltroExit();
    // 0 "Listagem", 1 group/subgroup, 2 maker, 3 supplier, 4 location.
    void Print(int agrupamento);
    void btnXmlIventarioClick();
    // "Filial": the branch choice, then the search again when a result is open.
    void btnCtrlLClick();
    // "Visualizar o saldo em estoque.": the balances of the row's product.
    void btnSaldoItensClick();
    // The totals of the status bar's first panel.
    QString Totais() const { return totais_; }

    QComboBox *boxSituacao, *boxEstoque, *boxQuant, *boxOp;
    TEditNum *EdtQt1, *EdtQt2;
    TEditDate *edtData, *edtVal1, *edtVal2;
    QLineEdit *edtCodFiltro, *edtDescFiltro;
    QLabel *edtNomeFiltro;
    tGrade *gFiltro;
    QCheckBox *boxRevenda, *boxLote, *boxValidade;
    QPushButton *btnCtrlL, *btnSaldoItens;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    ParametrosInventario parametros() const;
    QString titulo() const;
    ConsultaInventario ultima_;
    QString totais_;
};

// "Acompanhamento Anual de Vendas": one calendar year month by month per
// product group, customer, salesperson, branch, supplier, maker or
// representative, with the change between months, the total row, the
// subgroups of a group and the export. The rules and the SQL are in
// DesempenhoVendas.h.
#pragma once

#include "sales/analises/DesempenhoTela.h"
#include "frame/forms/ControlesTela.h"

class TFormVndAcompanhamentoAnual : public TFormDesempenhoTela
{
    Q_OBJECT
public:
    explicit TFormVndAcompanhamentoAnual(QWidget *parent = nullptr);
    ~TFormVndAcompanhamentoAnual() override;

    void novo() override;
    void btnPesquisarClick();
    void ConsultaNova() override;
    // A click on a title of either grid (over `ds`, the main result when
    // null), with or without Ctrl; the main result is reordered.
    void gridGrupoTitleClick(int coluna, bool ctrl, TDataSet *ds = nullptr);
    void gridGrupoDblClick();
    QString btnExportarClick(const QString &arquivo = {});

    QComboBox *boxAno;
    TDbGrid *gridGrupo, *DBGrid1;

protected:
    QWidget *primeiroCampo() const override;

private:
    void exibe();
    int ano_ = 0;
};

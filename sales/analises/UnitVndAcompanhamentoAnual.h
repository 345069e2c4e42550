// "Acompanhamento Anual de Vendas": one calendar year month by month per
// product group, customer, salesperson, branch, supplier, maker or
// representative, with the change between months, the total row, the
// subgroups of a group and the export. The rules and the SQL are in
// DesempenhoVendas.h.
#pragma once

#include "sales/analises/FiltroAnaliseTela.h"
#include "sales/documento/DesempenhoVendas.h"

#include "frame/dataforms/PosicaoCamposGrid.h"
#include "frame/db/DataSet.h"
#include "frame/forms/FormPadrao.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDbGrid;

class TFormVndAcompanhamentoAnual : public TFormPadrao, public TFiltroDesempenhoTela
{
    Q_OBJECT
public:
    explicit TFormVndAcompanhamentoAnual(QWidget *parent = nullptr);
    ~TFormVndAcompanhamentoAnual() override;

    void novo();
    void btnPesquisarClick();
    void ConsultaNova();
    void btnFilialClick();
    // A click on a title of either grid (over `ds`, the main result when
    // null), with or without Ctrl; the main result is reordered.
    void gridGrupoTitleClick(int coluna, bool ctrl, TDataSet *ds = nullptr);
    void gridGrupoDblClick();
    QString btnExportarClick(const QString &arquivo = {});

    bool EmResultado() const { return resultado_; }

    QComboBox *boxAno;
    QPushButton *btnPesquisar, *btnFilial, *btnExportar;
    QFrame *pnlTop;
    TDbGrid *gridGrupo, *DBGrid1;
    TQuery tQry1, tQry2;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void exibe();
    ParametrosDesempenho par_;
    QString ordem_;
    int ano_ = 0;
    bool resultado_ = false, ativado_ = false;
    tPosicaoCamposGrid pos1_, pos2_;
};

// TFormAt_TabelaPreco ("Consulta", "Tabela de Preços"): active products with
// one price column per wholesale price table (its own price, or the sale
// price raised by the table's surcharge), filtered and printed plain or
// grouped by subgroup or supplier (TFormRelat_At_TabelaPreco). Opened from
// the order entry on a product, it gives back the product the user stood on.
#pragma once

#include "frame/dataforms/PosicaoCamposGrid.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

// The grouped print: code, name, unit and five price slots
// (lblPreco1..5 / edtPreco1..5), one group per subgroup or supplier.
class TFormRelat_At_TabelaPreco : public TFormRelat
{
public:
    TFormRelat_At_TabelaPreco();
    // Fills the slots with the price columns (title, field) and the balance
    // after them (the fifth slot when all five are used); unused slots hide.
    void Monta(const QList<QPair<QString, QString>> &precos, bool saldo, const QString &grupo);
};

class TFormAt_TabelaPreco : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormAt_TabelaPreco(QWidget *parent = nullptr);

    int produtoEntrada = 0;
    int produtoResultado = 0;

    void boxOpChange();
    void edtCodigoExit();
    void btnPesquisarClick();
    void btnImprimirClick();
    // A column title: the choice of fields shown, kept as the user's layout.
    void gridTitleClick();
    // The grouped print of the result (1 subgroup, 2 supplier), built and not shown.
    std::unique_ptr<TFormRelat_At_TabelaPreco> RelatorioAgrupado(int agrupamento);
    bool ResultadoAberto() const { return resultado.Active(); }

    QComboBox *boxOp, *boxEstoque;
    QLineEdit *edtCodigo, *edtDescricao;
    QLabel *lblCodigo, *lblNome, *lblStatus;
    QCheckBox *boxAlterados, *boxSaldo;
    QWidget *pnlFiltro;
    TDbGrid *grid;
    TQuery resultado;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    QString tituloRelatorio() const;
    QList<QPair<QString, QString>> colunasPreco() const;
    int indiceFornec_ = -10;
    QString sqlSemOrdem_;
    ParametrosSql params_;
    tPosicaoCamposGrid layout_;
    bool aplicandoLayout_ = false;   // the saved layout is being applied: no column move is the user's
    TQuery agrupado_;
};

// Opens the consult on the product (0: none) and gives back the chosen one.
int ConsultaTabelaPrecoAtacado(int produto);

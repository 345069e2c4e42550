// "Itens Procurados": the products of a period ranked by the sale rows that
// hold them, and "Análise da Procura por Item": what is bought together with
// one product and what share of the period's documents hold it. Statements
// in sales/documento/ProcuraItens.h.
#pragma once

#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

#include <QDate>

class TFormVndRelatItensProcurados : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndRelatItensProcurados(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnAnaliseProcClick();
    void btnMaiorConsumidorClick();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp;
    QLabel *lblCodigo, *edtNome;
    QLineEdit *edtCodigo, *edtDescricao;
    QPushButton *btnPesquisar, *btnMaiorConsumidor, *btnAnaliseProc;

protected:
    void novo() override;
    void tQryAfterOpen() override;

private:
    QDate ini_, fim_;
    FiltroGrupoSubgrupo filtro_{};
};

class TFormEstAnaliseProcuraPorItem : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormEstAnaliseProcuraPorItem(QWidget *parent = nullptr);

    // The item and period the sought-items list opens the screen for.
    void SetItem(int produto, const QDate &inicio, const QDate &fim);
    void edtCodItemExit();
    void btnProcessarClick();
    void btnMaiorConsumidoresClick();
    int CuponsPeriodo() const { return cuponsPeriodo_; }
    int CuponsItem() const { return cuponsItem_; }

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtCodItem;
    QLabel *edtNomeItem, *lblCuponsPeriodo, *lblCuponsProcura;
    QPushButton *btnProcessar, *btnMaiorConsumidores;

protected:
    void FormShow() override;
    void novo() override;
    void tQryAfterOpen() override;

private:
    int item_ = 0;
    QDate ini_, fim_;
    int cuponsPeriodo_ = 0, cuponsItem_ = 0;
};

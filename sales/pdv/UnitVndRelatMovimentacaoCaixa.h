// "Movimentação do Caixa": one register over days or one control number —
// the grid of amounts per movement kind and species, the sale indicators,
// and the movements of the ticked kinds listed in detail.
#pragma once

#include "sales/documento/MovimentoCaixa.h"

#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndRelatMovimentacaoCaixa : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatMovimentacaoCaixa(QWidget *parent = nullptr);

    void boxOpClick();
    void edtControleExit();
    // All kinds, or only the ticked ones: the movement query into `tQry`;
    // without a ticked kind the query stays closed.
    void EfetuaConsulta(bool todos);

    QLineEdit *edtNCaixa, *edtControle;
    QComboBox *boxOp;
    QLabel *lblOp;
    TEditDate *edtD1, *edtD2;
    QCheckBox *boxAbertura, *boxSangria, *boxSuprimento, *boxRecebimento, *boxVendas, *boxDevolucao, *boxFechamento;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    ParametrosMovimentoCaixa parametros() const;
    QStringList tiposMarcados() const;
    qint64 controle_ = 0;
};

class TFormRelatVndMovimentacaoCaixa : public TFormRelat
{
public:
    // `detalhe` null or empty: the grid alone.
    TFormRelatVndMovimentacaoCaixa(const TotaisMovimentoCaixa &t, TDataSet *detalhe, const QString &titulo, bool coo);

private:
    RelFonteMemoria vazia_;
};

// "Contas a Vencer": the open receivables (Tag 1) or payables (Tag 2) of a
// period with their interest to today, grouped by the chosen order, and
// "Boletos descontados": the receivables whose slip the bank discounted.
#pragma once

#include "finance/rotinas/RelatoriosFinanc.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

namespace relatfinanc { class TPainelEspecies; }

class TFormFinancRelat : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancRelat(QWidget *parent = nullptr);

    void boxFiltroChange();
    void edtCodigoExit();
    void edtRotaExit();
    void edtPortadorExit();
    void boxDescontadosClick();

    bool Receber() const { return Tag() != 2; }
    // The rows of the last run.
    TDataSet resultado;

    QComboBox *boxPeriodo, *boxFiltro, *boxOrdem;
    TEditDate *edtDt1, *edtDt2;
    QLabel *lblTitulo, *lblCodigo, *lblNome, *lblRota, *lblRotaNome, *lblPortador;
    QLineEdit *edtCodigo, *edtRota, *edtPortador;
    relatfinanc::TPainelEspecies *pnlEspecies;
    QCheckBox *boxObs, *boxDescontados;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    relatfinanc::FiltroListagem filtro() const;
    int idxVendedor_ = -1, idxRota_ = -1;
};

struct OpcoesRelatFinanc {
    bool receber = true;
    relatfinanc::OrdemListagem ordem = relatfinanc::OrdemListagem::Emissao;
    bool semPortador = false;    // a bearer was chosen: its column goes
    bool observacao = true;
    bool filiais = false;        // the firm has several branches
};

class TFormRelatFinanc : public TFormRelat
{
public:
    TFormRelatFinanc(TDataSet &ds, const QString &titulo, const OpcoesRelatFinanc &o);
};

class TFormFinancRelatBoletoDescontado : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancRelatBoletoDescontado(QWidget *parent = nullptr);

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtCliente;
    QLabel *lblCliente;
    TDataSet resultado;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// The cheques the firm issues to pay its payables: the consult ("Cheques")
// and the entry ("Contas a Pagar - Cheque"), which records the cheque as a
// payable of its own and attaches to it the payables it pays.
#pragma once

#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFinancChPagLancto : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancChPagLancto(QWidget *parent = nullptr);

    void edtBancoExit();
    void edtGrContaExit();
    void btnAnexarClick();
    void btnPesquisarPagarClick();
    void btnApagarAnexoClick();
    // A new entry: attachments, names, observation and number cleared.
    void NovoLancamento();
    int UltimoCodigo() const { return ultimo_; }
    QList<tAnexoCheque> Anexos() const { return anexos_; }

    QLineEdit *edtBanco = nullptr, *edtNumero = nullptr, *edtPortador = nullptr, *edtResp = nullptr, *edtObs = nullptr,
              *edtGrConta = nullptr, *edtDoctoAnexo = nullptr, *edtParcAnexo = nullptr, *edtCredor = nullptr;
    TEditDate *edtEmissao = nullptr, *edtVencto = nullptr;
    TEditNum *edtValor = nullptr;
    QLabel *lblNomeBanco = nullptr, *lblNumBanco = nullptr, *lblAgencia = nullptr, *lblConta = nullptr,
           *pnlVinculado = nullptr, *lblNomePortador = nullptr, *lblNomeResp = nullptr, *lblNomeConta = nullptr,
           *lblNomeCredor = nullptr, *lblVenctoAnexo = nullptr, *lblValorAnexo = nullptr;
    tGrade *grdAnexos = nullptr;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    void mostraAnexos();
    QList<tAnexoCheque> anexos_;
    int grConta_ = 0;
    int ultimo_ = 0;
};

class TFormFinancChPagConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancChPagConsulta(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void boxFiltroChange();
    void btnVinculadosClick();

    QComboBox *boxDataOp = nullptr, *boxPosicao = nullptr, *boxFiltro = nullptr;
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLabel *lblFiltro = nullptr, *lblNomeFiltro = nullptr;
    TEditNum *edtV1 = nullptr, *edtV2 = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnVinculados = nullptr;

protected:
    void tQryAfterOpen() override;
};

// TFormCompraCotacaoConsulta ("Módulo de Cotação"): the quotations of a
// period and what follows their entry: prints for the suppliers, the
// spreadsheet sent and read back, the winners' computation ("Apuração"),
// cancellation, and the comparison and winners reports. Also the
// minimum-stock selection that starts a quotation.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

#include <functional>

// "Relação de Itens com Quantidade Mínima Atingido.": the products at or
// below their minimum stock, handed to the quotation entry.
class TFormCompraCotacaoLancto_ItensQtMinimo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraCotacaoLancto_ItensQtMinimo(QWidget *parent = nullptr);
    bool Confirmado() const { return confirmado_; }
    void boxFiltroChange();
    void edtCodigoExit();

    QComboBox *boxEstoque, *boxFiltro;
    QLabel *lblCodigo, *pnlNome;
    QLineEdit *edtCodigo;

protected:
    void ProcessarRelat() override;

private:
    bool confirmado_ = false;
};

class TFormCompraCotacaoConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormCompraCotacaoConsulta(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void mAvulsoClick();
    void mQtMinimoClick();
    void btnF6Click();
    void btnImprimeCotacaoClick();
    void btnListaPrecosClick();
    void btnGanhadoresClick();
    void btnNaoCotadosClick();
    void btnComparativoClick();
    void mManualClick();
    void mVendedoresClick();
    void mExportarClick();
    void mImportarClick();
    void btnApuraClick();
    void btnCancelarClick();

    // The selected quotation's number; "Registro não selecionado." when none.
    int CotacaoSelecionada();

    TEditDate *edtDt1, *edtDt2;

    // The quotation entry (Tag: -1 new, -2 from the minimum-stock selection,
    // or the number); the library installs it.
    static void SetAbreLancamento(std::function<void(int tag)> abre);

protected:
    void tQryAfterOpen() override;

private:
    QString posicaoSelecionada();
    // The supplier price entry of the selected open quotation in the mode.
    void lancaPrecos(int modo);
};

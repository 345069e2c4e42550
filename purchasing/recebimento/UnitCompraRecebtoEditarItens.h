// "Recebimento de Compras" / "Manutenção nos lançamentos.": one item of a
// goods receipt typed or changed; the receipt screen fills it, shows it and,
// when confirmed, copies the fields back into its grid.
#pragma once

#include "purchasing/documento/Recebimento.h"

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormCompraRecebtoEditarItens : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraRecebtoEditarItens(QWidget *parent = nullptr);

    // Before the show: the regime (1 and 2 make the code a CSOSN), the
    // supplier's state, whether the sale section is shown, the item.
    void SetCrt(int crt) { crt_ = crt; }
    void SetUfFornecedor(const QString &uf) { uf_ = uf; }
    void SetMostraVenda(bool mostra) { mostraVenda_ = mostra; }
    void SetTitulo(const QString &titulo);
    void SetSeq(int seq) { seq_ = seq; }
    void SetItem(const tItemRecebimento &item);
    // The typed item (the subtotal recomputed).
    tItemRecebimento Item() const;
    bool itemConfirmado = false;

    void edtCodigoExit();
    void edtQuantExit();
    // A typed subtotal gives the unit price (subtotal / quantity).
    void edtSubtotalExit();
    void boxTipoDescItemClick();
    void edtBaseCalcEnter();
    void edtBaseCalcExit();
    void edtBaseSTExit();
    void edtCSTExit();
    void edtCFOPItemExit();
    // The tax-code list ("Código de Regimes Tributários").
    void btnCFOPClick();
    void edtTribSaiClick();
    // The sale section's rate code looked up in the ICMS rate table.
    void edtIcmVndExit();

    QLineEdit *edtCodigo, *edtCST, *edtCFOPItem, *edtDescComp, *edtIcmVnd;
    QLabel *edtNome, *edtUN, *lblPrecoFator2, *lblTitulo, *edtVAliqICMS, *edtValorST, *getTipoProd, *edtAliqIcmVnd;
    // "Sugestão para Aplicação do ICMS na Saída:", shown after the tax code
    // is left while the sale section is shown.
    QWidget *pnlSugestao;
    QComboBox *boxTipoDescItem, *boxLocalDep, *edtTribSai;
    QPushButton *btnCFOP;
    TEditNum *edtQuant, *edtUnitario, *edtDesc, *edtSubtotal, *edtFator, *edtBaseCalc, *edtICMS, *edtBaseST, *edtAliqST,
        *edtMvaST, *edtVIPI, *edtAliqIPI, *edtValorFcpStItem, *edtvPIS, *edtVCofins, *edtReducBcIcms, *edtReducBcIcmsST,
        *edtPercDiferimento, *edtValorDiferimento, *edtFrete, *edtSeguro, *edtOutros;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int crt_ = 3;
    int seq_ = 0;
    QString uf_;
    bool mostraVenda_ = true;
    int ultimoCodigo_ = 0;
    // a new item handed over without CFOP and CST: the product found takes
    // the ones proposed for it, until the person types either
    bool tributosDoProduto_ = false;
    Currency multiplo_;
    Currency valorIcms_;
    QWidget *blocoVenda_ = nullptr;
};

// "Orçamento": the wholesale quotation entry. The lines live in the grid and
// are written from there (at_orcped and its at_orcpedi lines); the current
// sale document only serves to load a saved quotation and the customer.
// Opened with Tag -1 (or 0) for a new quotation or with a quotation code.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_OrcPedLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_OrcPedLancto(QWidget *parent = nullptr);

    // Grid columns.
    enum Coluna { cCodigo, cEan, cNome, cUn, cQuant, cUnitario, cDescAcres, cUnitLiq, cSubtotal, cBruto, cFator, cStatus,
                  cMotivo, cColunas };

    void edtRespExit();
    void edtFunarioExit();
    void edtReptanteExit();
    void edtPlanoveExit();
    void edtDescAcresExit();
    void boxDescAcresClick();
    void edtCodProdExit();
    void edtQuantProdExit();
    void boxDescAcresItemClick();
    void btnIncluirClick();
    void btnF3Click() override;
    // True when the line was moved to the cancelled lines.
    bool deleta_linhas();
    void gridClick();
    void grid2Click();
    void grid2DblClick();
    void btnCtrlEClick();
    void btnCtrlTClick();
    void btnCtrlVClick();
    void btnExtratoCliClick();
    void ToolButton1Click();
    void AtuTot();

    Currency TotalItens() const { return totalItens_; }
    Currency TotalFinal() const { return totalFinal_; }
    int CodigoSalvo() const { return codigoSalvo_; }
    tGrade *grid2() const { return grid2_; }

    QLineEdit *edtCodigo, *edtResp, *edtFunario, *edtReptante, *edtPlanove, *edtCodProd;
    TEditDate *edtEmissao, *edtDtValid;
    QPlainTextEdit *edtObs;
    TEditNum *edtDescAcres, *edtQuantProd, *edtPrecoProd, *edtDescAcresItem;
    QComboBox *boxDescAcres, *boxDescAcresItem;
    QLabel *lblNomeResp, *lblNomeFunario, *lblNomeReptante, *lblNomePlanove, *lblDisponibilidade, *lblNomeProd, *lblUn,
        *lblSubtotalItem, *lblQtLoja, *lblQtDeposito, *lblEstMinimo, *lblVariacao, *lblTotalItens, *lblDAItens, *lblTotal,
        *lblCancelados, *lblMotivo, *lblObsCli;
    QPushButton *btnIncluir;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void procSubProcesso() override;
    void processaF7() override;
    void ImprimirRelatorio() override;

private:
    void LimparGets();
    void AjustaWidthGridDescAcres();
    void reprecaProduto(int codProd, Currency preco);
    void carregaOrcamento();
    void abreObsCliente(int codigoObs);
    Currency subtotalLinha() const;

    tGrade *grid2_;
    int codFil_ = 0;
    int diasValidade_ = 0;
    bool aberto_ = true;
    bool gridPrincipalClicado_ = false;
    bool precoPorQuantidade_ = false;
    int ultimoPlano_ = 0;
    int codigoSalvo_ = 0;
    bool restricaoSegmento_ = false;
    Currency totalItens_, totalFinal_, descAcresDoc_;
    // the plan's limits (percent) and the current product
    Currency descMaxP_, descMaxI_, descAcresI_;
    QString modalidade_;
    Currency precoVenda_, multiplo_;
    int segmento_ = 0, funarioCliente_ = 0;
};

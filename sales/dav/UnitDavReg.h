// "Processo Auxiliar (DAV)": the DAV entry. The screen fills the current
// sale document through its loaders and rules and saves it with the sale
// document routines inside F7's transaction, then prints it. Tag 0 starts a
// new DAV; a DAV code shows that DAV (read only), or, with the consult's
// modes, edits it (alter) or turns a copy of it into a new DAV (replica).
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormDavReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormDavReg(QWidget *parent = nullptr);

    // Grid columns.
    enum Coluna {
        cCodigo, cCodAux, cDescricao, cUn, cLocal, cQuant, cCodLote, cLote, cUnitario, cDesconto, cAcrescimo,
        cSubtotal, cPosicao, cDescPlano, cSeq, cIndice, cTotalColunas
    };

    // The consult's modes, set before the form is shown.
    void SetModoAlteracao(bool on) { alteracao_ = on; }
    void SetModoReplica(bool on) { replica_ = on; }

    // Header.
    void edtOpExit();
    void edtRespExit();
    void edtItemSeExit();
    void edtVendorExit();
    void edtReptanteExit();
    void edtPlanoveExit();
    void btnTrocaTabelaClick();
    void edtDescExit();
    void edtAcresExit();
    // Item line.
    void edtCodProdExit();
    void edtQuantExit();
    void edtDescItemEnter();
    // "P" flips a discount or surcharge box between percent and value.
    void AlternaPercentual(TEditNum *edit);
    void btnIncluirClick();
    void btnF3Click() override;
    void btnFuncionarioItemClick();
    // F2 on a grid row: the item's auxiliary note.
    void gridKeyDown(int tecla);

    void PreencheGrid();
    void gridInc(int indice, bool comNotaAuxiliar = false);
    void totaliza();
    void limparGets();
    void StatusLoc(const QString &texto);
    QString StatusTexto() const;

    // Controls, by their names.
    QLineEdit *edtCodigo, *edtEmissao, *edtOp, *edtResp, *edtItemSe, *edtVendor, *edtReptante, *edtObs, *edtPosicao,
        *edtPlanove, *edtCodProd;
    TEditDate *edtDtValid;
    QComboBox *edtCondicao;
    QLabel *lblOpNome, *lblOpLote, *lblDtValid, *lblRespNome, *lblCpfCnpj, *lblUf, *lblItemSe, *lblItemSeModelo,
        *lblVendor, *lblVendorNome, *lblReptante, *lblReptanteNome, *lblCondicao, *lblTotal, *lblPlanoveNome,
        *lblModalidade, *lblTotalPlano, *lblNomeProd, *lblUn, *lblSubtotal, *lblQtLoja, *lblQtDeposito,
        *lblEstMinimo, *lblPercDescItens, *lblDescItem, *lblCancelado, *lblMotivo, *lblStatus;
    TEditNum *edtDesc, *edtAcres, *edtQuant, *edtUnitario, *edtDescItem, *edtAcresItem, *edtPrecoCad;
    QPushButton *btnTrocaTabela, *btnIncluir, *btnFuncionarioItem;
    QGroupBox *pnlCabecalho, *pnlPlano, *pnlItem;
    QWidget *pnlCancelado;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void procSubProcesso() override;
    void processaF7() override;
    void ImprimirRelatorio() override;
    void procPosFinalizacao() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraDav();
    // The lookups of the boxes whose code differs from the document's.
    void sincronizaCabecalho();
    int linhaDoIndice(int indice) const;

    int opDefault_ = 0;
    int modoImpressao_ = 0;
    bool alteracao_ = false;
    bool replica_ = false;
    bool preenchendo_ = false;
    bool novoDav_ = true;
    int itemSeAnterior_ = 0;
};

// "Lançamento de Entrega": one delivery of a DAV's goods. In definition mode
// the person chooses how much of each item goes to the customer; in
// scheduling mode gives each item dated schedule lines; with neither it is
// shown for viewing. F7 writes the whole delivery.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/Entrega.h"

class TFormVndEntregaReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormVndEntregaReg(QWidget *parent = nullptr);

    enum Coluna { cCodigo, cDescricao, cUn, cQtFonte, cQtEntregar, cQtDevolvida, cProgramado, cEntregue, cSeq,
                  cQtLoja, cQtDeposito, cFabricante, cEncomenda };

    void SetModoDefinicao(bool on = true) { modoDefinicao_ = on; }
    void SetModoProgramacao(bool on = true) { modoProgramacao_ = on; }
    bool ModoDefinicao() const { return modoDefinicao_; }
    bool ModoProgramacao() const { return modoProgramacao_; }
    int CodEntrega = 0;
    int CodDavPre = 0;

    void GetDoBanco(int codigo);
    void GetPrevenda(int dav);
    void atuInterface();
    void atuGrid();

    void btnF7Click() override;
    void btnF6Click();
    void SelecionarItemParaEntrega();
    void btnCtrlEClick();
    void btnCtrlGClick();
    void btnOKClick();
    void btnCancelaProgramacaoClick();
    void btnConfirmaProgramacaoClick();
    void btnFechaPnlProgramacaoClick() { AtivarProgramacao(false); }
    void btnConfirmaProgAllClick();
    void btnCancelarProgAllClick() { AtivaProgAllItens(false); }
    void LimpartodasasProgramaes1Click();
    void edtRespExit();
    void edtCidadeExit();

    DadosEntrega &Dados() { return d_; }
    int ItemEmProgramacao() const { return itemProg_; }

    QLineEdit *edtCodigo, *edtData, *edtPosicao, *edtResp, *edtFone, *edtFone2, *edtEndereco, *edtBairro, *edtCidade,
        *edtCep, *edtHrProg, *edtHrAll;
    QLabel *lblNomeResp, *lblNomeCidade, *lblUF, *lblTituloProg;
    QPlainTextEdit *edtObs;
    QPushButton *btnF6, *btnProgramacao, *btnOK, *btnCancelaProgramacao, *btnConfirmaProgramacao, *btnFechaPnlProgramacao,
        *btnConfirmaProgAll, *btnCancelarProgAll;
    QWidget *pnlProgramacao, *pnlProgAll;
    TEditDate *edtDtProg, *edtDtAll;
    TEditNum *edtQtProg;
    tGrade *gridP;
    QMenu *popupProgramacao;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void novo() override;
    void procSubProcesso() override;
    void processaF7() override;
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores) override;

private:
    void AtivarProgramacao(bool mostra);
    void AtivaProgAllItens(bool mostra);
    int SeekGridpEmProgramacao();
    // The selected schedule line of the item shown changed by `muda` (cancelled
    // or confirmed by the session's user); the panel and grid shown again.
    void mudaProgramacao(bool (*muda)(tItem &, int, int, const QString &));
    tItem *itemDaLinha(int linha);
    void abrePainel(tItem &item);
    QDateTime momento(TEditDate *data, QLineEdit *hora) const;

    DadosEntrega d_;
    bool modoDefinicao_ = false, modoProgramacao_ = false;
    int itemProg_ = -1;
};

// The register opened by the other screens: definition mode for a DAV's
// delivery (the stored one, or a new one of the DAV), and definition then
// scheduling for a special order's delivery.
void AbrirEntregaDefinicao(int entrega, int dav);
void AbrirEntregaProgramacao(int entrega);

// "Ordem de Produção": a production order of composed products. Saving
// records the order closed and posts it ("PS": raw materials out, products
// into the store) in one transaction, then prints the order document. An
// order opened with its number is shown read-only.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormProducaoReg : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColCodigo, ColDescricao, ColUn, ColQuant };

    explicit TFormProducaoReg(QWidget *parent = nullptr);

    void SaiResp();
    void SaiCodprod();
    void btnIncluirClick();
    void btnComposicaoClick();
    void FechaComposicao();
    void novo() override;
    void btnF7Click() override;
    // Prints order `numero` (the print step runs it after a save).
    static void Relatorio(int numero);

    QLabel *lblNumero, *lblData, *lblNomeResp, *lblPosicao, *lblDescricao, *lblUn, *lblTituloComp;
    QLineEdit *edtResp, *edtCodprod;
    QPlainTextEdit *edtObs;
    TEditNum *edtQuant;
    QPushButton *btnIncluir, *btnComposicao;
    QWidget *pnlComposicao;
    tGrade *gridComposicao;
    int UltimaOrdem() const { return ultima_; }

protected:
    void FormShow() override;
    void processaF7() override;
    void procDelete() override;
    void ImprimirRelatorio() override;

private:
    void carrega(int numero);
    int ultima_ = 0;
};

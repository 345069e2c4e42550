// TFormCompraPrecificacao ("Precificação de Itens"): the sale prices of one
// finished purchase's products, with the suggestion from this purchase's
// cost; F7 applies the prices chosen (or stores them as requests) and marks
// the purchase as priced. Tag 0: the purchase is searched by its note;
// Tag > 0: that purchase, and the screen closes after F7.
#pragma once

#include "purchasing/documento/PrecificacaoCompra.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormCompraPrecificacao : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormCompraPrecificacao(QWidget *parent = nullptr);

    // Columns of the grid.
    enum Coluna { cCodigo, cDescricao, cQtEntrada, cCustoAnt, cCustoAtual, cVenda, cLucro, cMrgCusto, cMrgVenda, cSugestao,
                  cSeuPreco, cSimilar, cSituacao };

    void ProcessarConsulta();
    // Recomputes the current row from the product and the purchase.
    void AtuLinha();
    void btnConsultarClick();
    // Toggles "Precif. Similar" of the current row.
    void marcaSimilar();
    void edtNotaManuExit();
    void btnF4Click();
    void btnF6Click();
    void btnAplicSugestaoClick();
    void btnPrintClick();
    void btnCtrlTClick();

    // Enter on the grid marks the similar products; Ctrl+T the price tables.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) override;
    // The lines as the grid holds them.
    QList<tLinhaPrecificacao> Linhas() const;
    int Compra() const { return compra_; }

    QLineEdit *edtNotaManu;
    QLabel *pnlNota, *pnlValor, *pnlFornecedor;
    QCheckBox *boxSolicitacao;
    QPushButton *btnConsultar, *btnF4, *btnF6, *btnAplicSugestao, *btnPrint, *btnCtrlT;

protected:
    void FormShow() override;
    void processaF7() override;
    void ProcAfterNovo() override;

private:
    void mostraLinha(int linha, const tLinhaPrecificacao &l);
    tLinhaPrecificacao linha(int linha) const;
    void mostraBotoes(bool visiveis);

    int compra_ = 0;
    tPrecificacao calculo_;
    tCompraPrecificacao dados_;
};

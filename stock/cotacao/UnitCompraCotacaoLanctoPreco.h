// TFormCompraCotacaoLanctoPreco ("Cotação de Compra"): one supplier's prices
// for the items of one quotation. Tag is the quotation; the mode is -1 when
// the supplier's seller types the prices (identified by the supplier's
// quotation password, without the other suppliers' prices), any other value
// when the buyer does. Two stages: the header (supplier choice) and the
// entry grid; the screen closes only from the header stage.
#pragma once

#include "stock/posting/PrecosCotacao.h"

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

class TFormCompraCotacaoLanctoPreco : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormCompraCotacaoLanctoPreco(QWidget *parent = nullptr);

    enum Coluna { cCodigo, cDescricao, cQuant, cPreco, cFornecedor, cMelhorPreco };

    // Opens the screen modally for the quotation in the mode.
    static void Abrir(int cotacao, int modo);

    void SetModo(int modo) { modo_ = modo; }
    bool ModoFornecedor() const { return modo_ == -1; }
    bool EmLancamento() const { return lancando_; }

    void edtFornecExit();
    void btnIniciarClick();
    void btnF5Click();
    void btnF6Click();
    void btnF7Click();
    void btnProcessaPrecoClick();
    void Novo();

    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) override;

    QLabel *lblTitulo, *pnlData, *pnlObs, *pnlNomeFornec, *pnlEstado;
    QLineEdit *edtFornec, *edtSenha;
    QLabel *lblSenha;
    QPushButton *btnIniciar, *btnF5, *btnF6, *btnF7, *btnEsc;
    tGrade *grid;
    QFrame *pnlPrecoItem;
    QLabel *pnlCodigoItem, *pnlDescricaoItem, *lblMelhorPreco, *pnlMelhorPreco;
    TEditNum *getPreco;
    QPushButton *btnProcessaPreco;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void mostraCabecalho();
    void fechaPainel();
    bool mostraMelhorPreco() const;

    int modo_ = 0;
    int fornecedor_ = 0;
    bool lancando_ = false;
};

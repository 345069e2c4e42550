// TFormAt_PedFinal ("Pedido", "Fechamento de Pedido"): the counter closing of
// a wholesale order. The amount due is split among cash, cheque, carteira or
// slip, customer credit and card; the payment dialogs collect their details
// first, then one short transaction writes the payment rows, the
// receivables, cheques, cards and credits used, closes the order and, when
// configured, its automatic production. Opened with Tag = the order code.
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_PedPagtoCH;
class TFormAt_PedPagtoCR;
class TFormAt_PedPagtoCT;

class TFormAt_PedFinal : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_PedFinal(QWidget *parent = nullptr);
    ~TFormAt_PedFinal() override;

    void novo();
    void AtuTotalizadores();
    void AtualizaTotalItens();
    void PreencheGridItens();
    void LiberaFormaPagto(bool libera);
    void verficaValorMinimoPagto(Currency total);
    static bool temBoletos(int venda, const QString &posicao);
    static bool temBoletosQuitados(int venda);
    void edtDNExit();
    void edtCHExit();
    void edtCCExit();
    void edtCRExit();
    void edtCTExit();
    void btnF1Click();
    void btnF6Click();
    void edtCodProdExit();
    void btnSalvaItemDevolucClick();
    // True once "Processar" closed the order.
    bool Fechado() const { return fechado_; }
    // Whether the screen opened read-only (position other than "A"/"V").
    bool SomenteLeitura() const { return somenteLeitura_; }

    TEditNum *edtDN, *edtCH, *edtCC, *edtCR, *edtCT, *edtDescAcres;
    QLabel *lblNumero, *lblEmissao, *lblCliente, *lblTotalItens, *lblDtEntrega, *lblTotal, *lblRecebido, *lblFalta,
        *lblTitRecebido, *lblTitFalta, *lblBonificacao, *lblDisponibilidade, *lblPlano, *lblPlanoDesc, *lblEntrada,
        *lblParc, *lblCredito, *lblValorPago, *lblDevolvido;
    QLineEdit *edtCodProd;
    QLabel *lblNomeProd;
    TEditNum *edtQtDev;
    QComboBox *boxLocal;
    QCheckBox *boxCredDev;
    QPushButton *btnSalvaItemDevoluc;
    tGrade *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    void preencheTela();
    void saiValor(TEditNum *edt, const QString &chave, const QString &especie);
    Currency recebido() const;
    void producaoAutomatica();
    bool fCarteira();

    int venda_ = 0;
    int codOff_ = 0;
    int cliente_ = 0;
    int filial_ = 0;
    int vendedor_ = 0;
    int parcelas_ = 0;
    QString posicao_;
    QString tipo_;
    QDateTime data_;
    QDateTime dtEntrega_;
    Currency devido_;
    bool bonificacao_ = false;
    bool fechado_ = false;
    bool somenteLeitura_ = false;
    QString prefixoRec_;
    int diasPrazo_ = 0, nDiasParc_ = 0;
    bool devolucoes_ = false;      // the grid holds the return work list, row for line
    int escolhaDevolucao_ = 0;     // 0 credit, 1 adjust the slips, else none
    QString eanDev_;               // packaging barcode of the returned item
};

// Opens the counter closing of the order modally (the consult's closing,
// the order entry's "F2 - Fechamento" and close-after-entry, the batch
// closing); true when the order was closed there.
bool AbrirFechamentoPedido(int venda);

// "Pedido de Compra": the entry of one purchase order (supplier, delivery,
// the items with their cost differences), saved whole by F7; the imports of
// another order, of a sale's items and of a data collector's file.
#pragma once

#include "purchasing/documento/PedidoCompraCo.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

// Set by a caller that already loaded the order into the form's model.
extern bool PedidoPreCarregado;
// The special order to link to the order saved next (0 none).
extern int EncomendaPendente;

class TFormCompraPedidoLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna {
        cCodigo, cCodAux, cDescricao, cGrade, cCor, cQuantidade, cFator, cRecebido, cAReceber, cUnitario, cDiferenca, cCusto,
        cCodCor, cCodGrade, cSubtotal, cTotalColunas
    };

    explicit TFormCompraPedidoLancto(QWidget *parent = nullptr);

    tPedidoCoDao Pedido;
    int NumeroGravado = 0;
    Currency ValorDescAcresItem;

    void IncGrade(const tItemDeCesta_PedidoCo &item);
    void AtuGrade();
    void Totalizar();
    void AtuInterface();
    void Novo();
    void LogStatusReceb(int numero);
    void edtFornecedorExit();
    void edtItemExit();
    void edtQuantidadeExit();
    void btnOKClick();
    void btnF1Click();
    void btnF2Click();
    void btnF3Click() override;
    void btnF4Click();
    void btnF6Click();
    void ImportarPedidoCompra();
    void ImportarPedidoVenda();
    void ImportarColetor();

    // The item search and the order-pick dialog; tests replace them.
    struct Telas
    {
        std::function<int()> pesquisaItem;                       // the product chosen, 0 none
        std::function<QString(bool pedidoVenda)> escolhePedido;  // the number typed, empty none
    };
    static void SetTelas(Telas t);

    QLabel *lblNumero, *lblEmissao, *lblPosicao, *lblNomeFornec, *lblSubTotal, *lblDescAcres, *lblTotal;
    QLineEdit *edtFornecedor, *edtItem;
    TEditDate *edtPrazoEntrega;
    QPlainTextEdit *edtObs, *memoLogStatus;
    QLabel *lblItemNome, *lblUn, *lblSubtotalItem, *lblCustoAnt, *lblCustoAtual, *lblVariacao;
    TEditNum *edtQuantidade, *edtFator, *edtCusto, *edtDescAcresItem;
    QComboBox *boxDescAcresItem;

protected:
    void FormShow() override;
    void processaF7() override;
    void ImprimirRelatorio() override;

private:
    static Telas &telas();
    bool descontoPorItem() const;
    void limpaLinha();
    void mostraStatus();
    int linhaDoItem(const tItemDeCesta_PedidoCo &item, bool porGradeCor) const;
    Currency custoAtual_;
};

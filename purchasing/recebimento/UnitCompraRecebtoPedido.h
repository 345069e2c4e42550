// The order pick of the goods receipt ("Consulta de Pedidos em Aberto") and
// the order check listing ("Recebimento de Compras - Verificação do
// Pedido"), which the internal movement shows too.
#pragma once

#include "purchasing/documento/PedidosCompra.h"

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormCompraRecebtoPedido : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraRecebtoPedido(QWidget *parent = nullptr);
    void edtFornecExit();
    void btnPesquisarClick();
    void btnF6Click();
    // The order of the current row once confirmed; codigo 0 otherwise.
    tPedidoCompra Escolhido() const { return escolhido_; }

    QLineEdit *edtFornec;
    QLabel *edtNomeFornec;
    TEditDate *edtDataIni, *edtDataFim;
    QTableWidget *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    QList<tPedidoCompra> pedidos_;
    tPedidoCompra escolhido_;
};

class TFormCompraRecebimentoChecaPedido : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormCompraRecebimentoChecaPedido(QWidget *parent = nullptr);
    void SetPedido(const tPedidoCompra &pedido);
    void btnImprimirClick();
    tGrade *gridItens;
    QLabel *lblNumero, *lblFornecedor, *lblEmissao, *lblValor;
};

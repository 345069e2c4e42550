// TFormAt_ReceberPedido ("Documentos Receber do Pedido"): the receivables of
// one order, as the counter closing's "F6-Visualizar Receber" lists them
// into the data module's first query before showing it (Tag = the number).
#pragma once

#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_ReceberPedido : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormAt_ReceberPedido(QWidget *parent = nullptr);
    tGrade *grid;
    QLabel *lblTitulo;

protected:
    void FormShow() override;
};

// Lists the order's receivables (all but the cancelled ones) and shows them;
// "Registro não encontrado." when there are none.
void MostrarReceberPedido(int venda, int numero);

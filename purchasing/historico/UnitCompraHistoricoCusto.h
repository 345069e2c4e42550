// TFormCompraHistoricoCusto ("Histórico de Custos"): the finished receipts
// of one product, newest first, with the unit price, the per-unit costs and
// the final unit cost; opened empty from the menu, for a product (and a
// month) from other screens, or per branch ("Último Custo por Filial").
#pragma once

#include "purchasing/documento/RelatoriosItensCompra.h"

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <QDate>
#include <functional>

class TFormCompraHistoricoCusto : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormCompraHistoricoCusto(QWidget *parent = nullptr);

    enum Coluna { cCodigo, cRefcia, cEmissao, cDtEntrada, cFornecedor, cQuant, cPrecoi, cOutros, cDesconto, cSeguro, cFrete, cIpi,
                  cSt, cCusto, cValor, cFilial };

    // The product (0: typed by the user), the month (invalid: every month)
    // and the per-branch mode, set before showing.
    void SetProduto(int produto, const QDate &mes = QDate(), bool porFilial = false);
    void ExibirHistoricoCusto();
    void edtCodigoExit();
    void btnPesquisarClick();
    void btnF6Click();
    void btnImprimirClick();

    // The goods receipt form, installed at start-up.
    static void SetAbreRecebimento(std::function<void(int compra)> abre);

    QLineEdit *edtCodigo;
    QLabel *pnlNome, *pnlQtVenda, *pnlUltVenda;
    QPushButton *btnPesquisar, *btnF6, *btnImprimir;
    tGrade *grid;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    int produto_ = 0;
    QDate mes_;
    bool porFilial_ = false;
    QList<tLinhaHistoricoCusto> linhas_;
};

// The cost history of one product over every month, modal; `porFilial`
// shows each branch's last purchase only.
void AbrirHistoricoCusto(int produto, bool porFilial = false);

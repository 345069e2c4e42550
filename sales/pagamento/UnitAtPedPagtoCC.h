// The "em Carteira" payment of a wholesale order: the instalments (due date,
// value, bearer) confirmed or edited by the user and the choice of bank
// slips, handed on as ParcelasPedido and through tVarTemp.
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

#include <QDateTime>

class TFormAt_PedPagtoCC : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormAt_PedPagtoCC(QWidget *parent = nullptr);

    int cliente = 0;
    int nParcelas = 0;
    int diasPrazo = 0;
    int diasIntervalo = 0;
    QDateTime dataBase;
    Currency valor;
    bool confirmado = false;

    // Fills the list (the kept instalments, or new ones) and the inputs;
    // run when shown.
    void Prepara();
    void btnIncluirClick();
    void btnF3Click();
    void btnF7Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void limpaEntrada();
    QString nomePortador(int codigo) const;
    Currency totalGrade() const;
    void adiciona(const QDate &vencto, Currency valor, int portador);

    TEditDate *edtVencto;
    TEditNum *edtValor;
    QLineEdit *edtPort;
    QLabel *edtNomePort;
    QLineEdit *edtBanco;
    QLabel *edtBancoNome;
    QCheckBox *cbEmitirBoleto;
    tGrade *grid;
    QPushButton *btnF3;
    bool preparado_ = false;
};

// Shows the dialog; not confirmed: "Dados para pagamento em Carteira não
// confirmado." and the caller's operation stops.
void ConfirmarPagamentoCarteira(int cliente, int nParcelas, int diasPrazo, Currency valor, const QDateTime &dataBase,
                                int diasIntervalo);

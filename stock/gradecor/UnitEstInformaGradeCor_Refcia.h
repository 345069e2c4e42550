// "Selecione uma Referência": the size/colour combinations of a reference.
// With mode 0 the user picks one combination for the current item; with a
// product code the user spreads the quantity over the combinations of that
// launched item.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormEstInformaGradeCor_Refcia : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColGrade, ColCor, ColCodigo, ColSaldo, ColCodGrade, ColCodCor, ColQtLoja, ColQtDep, ColLancado };

    explicit TFormEstInformaGradeCor_Refcia(QWidget *parent = nullptr);
    // `modo` 0 selects for the current item; a product code distributes.
    void SetParametros(int modo, Currency quantidade);
    bool Confirmado() const { return confirmado_; }

    // Fills the grid with the product's combinations (the show step runs it).
    void Consulta();
    // The sum of "Lançado", refreshing "A Definir:".
    Currency qtLancado();
    // Enter (or a digit, which starts the value) on the current row.
    void EnterNaLinha(const QString &digito = QString());
    // The quantity panel's Enter: the value goes to the row, and the dialog
    // finishes by itself once the whole quantity is given.
    void InformaQuantidade(Currency quantidade);
    void btnF7Click() override;
    // "F8 - Atribuição de Grade/Cor ao Item".
    void btnF8Click();
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) override;

    QLineEdit *edtQuant() const { return edtQuant_; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override { return true; }

private:
    void ativaGetQuant(bool abre);
    int produto() const;
    Currency celula(int coluna, int linha) const;

    int modo_ = 0;
    Currency quantidade_;
    bool confirmado_ = false;
    QLabel *lblDescricao_, *lblUnidade_, *lblQtMovimentar_, *lblADefinir_, *rotADefinir_;
    QLineEdit *edtQuant_;
    QPushButton *btnF8_;
};

// Installs the dialog as the stock core's size/colour reference request.
void InstalaDialogoGradeCorRefcia();

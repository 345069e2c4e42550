// "Filiais": the working branch of a firm with several branches and the
// user's multi-analysis switch. The main window opens it as its branch
// choice; the branch loads through the frame's own branch loading.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormFiliaisOp : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFiliaisOp(QWidget *parent = nullptr);

    // Loads the session's current branch (environment, taxpayer record, tax
    // regime, product look-up joins); needs no form.
    static void ClassificarFilial();
    // Sets the session's switch and stores it for the logged-in user
    // (usuario.multianalise "1" or "0") in one transaction.
    void SetMultiAnalise(bool valor);
    void ArrumarComandoF5();
    void btnF5Click();
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) override;

    // The branch chosen by the last F7 of any branch form; 0 when none.
    static int Escolhida();

    QLabel *lblFilSelect, *BarraStatus;
    QPushButton *btnF5;

protected:
    void FormShow() override;
    void processaF7() override;
};

// "Gerar Arquivo das Movimentações": the movement file of one account over
// a period, written into the program folder's "gerencial" folder.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

#include <functional>

class TFormGr_ArquivoMovto : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGr_ArquivoMovto(QWidget *parent = nullptr);

    void edtAtalhoExit();
    void edtContaExit();
    // The file written last (empty before any).
    QString Arquivo() const { return arquivo_; }
    // How the folder is shown after the file is written (the desktop's file
    // browser by default).
    static void SetAbrePasta(std::function<void(const QString &pasta)> f);

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtAtalho, *edtConta;
    QLabel *edtContaNome, *edtContaCod;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    QString arquivo_;
};

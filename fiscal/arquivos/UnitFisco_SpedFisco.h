// TFormFisco_SpedFisco: the SPED Fiscal (EFD ICMS/IPI) or EFD-Contribuições
// file of a period (floor: fiscal/sped/SpedGeracao.h).
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

#include <functional>

struct tSpedParametros;

class TFormFisco_SpedFisco : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_SpedFisco(QWidget *parent = nullptr);

    QRadioButton *boxICMS, *boxPis;
    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPerfil, *boxInventario, *boxOp;
    QLabel *lblInventario;
    QLineEdit *edtCaminho;
    QLabel *edtStatus;
    QPushButton *btnArqModelo, *btnRelatQuebraSequencia;

    // The sequence-break report, installed by whoever builds it.
    static std::function<void(TFormFisco_SpedFisco &)> &AbreQuebraSequencia();

    void boxICMSClick();
    void boxPisClick();
    // The run with no current branch: the branch totals read nothing.
    void btnArqModeloClick();
    void btnRelatQuebraSequenciaClick();
    // The parameters of a run as the form holds them.
    tSpedParametros Parametros() const;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    bool modelo_ = false;
};

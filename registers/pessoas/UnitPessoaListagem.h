// TFormPessoaListagem ("Listagem", "Relação de Pessoas"): selects persons by
// relation, credit position, birthday, segment, route, city, salesperson,
// registration period and e-mail, and prints them (TFormRelatPessoa) or
// hands them to the ad-hoc label screen.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormPessoaListagem : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormPessoaListagem(QWidget *parent = nullptr);

    // Builds and opens the statement in the shared query; "Registro não
    // encontrado." when nothing matches.
    void geraConsulta();
    void btnEtiqClick();
    void edtCliSegtoExit();
    void edtCliRotaExit();
    void edtCliCidadeExit();
    void edtCliVendedorExit();
    // Completes a partly typed day/month with today's day or month.
    static void edtDt1Exit(QLineEdit *edit);

    QComboBox *boxTpCad, *boxPosicao;
    QLineEdit *edtDt1, *edtDt2, *edtCliSegto, *edtCliRota, *edtCliCidade, *edtCliVendedor;
    QLabel *pnlSegto, *pnlRota, *pnlCidade, *pnlVendedor, *lblRota;
    QCheckBox *boxVendedorAfv, *ckEmail, *ckDtUltCompra, *ckDebito;
    TEditDate *edtC1, *edtC2;
    QPushButton *btnEtiq;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

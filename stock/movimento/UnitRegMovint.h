// The register of internal movement types (TFormRegMovint, "Cadastro de
// Movimentos") and the per-user restrictions of one type
// (TFormRegMovint_UserRestrict).
#pragma once

#include "registers/produtos/RegSimples.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormRegMovint : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegMovint(QWidget *parent = nullptr);

    // The handlers are ordinary public members, not listed under a slots section, so a connection
    // has to name them by pointer to member; a string-based SLOT() connection would not find them.
    void edtModoClick();
    void edtAlterarCustoClick();
    void edtFlagAliqICMSClick();
    void edtRelatExit();
    void edtPisCofExit();
    void btnLegendaCstClick();
    void btnUserRestrictClick();
    void cliDtSetAfterScroll() override;

    // None of these pointers has an initialiser here, so the constructor has to assign them before
    // a handler or an override reads one.
    QComboBox *edtMOVTO, *edtPRECO, *edtMODO, *edtSTATUS, *edtORDEMITENS;
    QLineEdit *edtRELAT, *edtPISCOF, *edtALIQICMS;
    QCheckBox *edtALTERARCUSTO, *edtFLAGALIQICMS, *edtTRANSF;
    QLabel *pnlRelat, *pnlPisCof;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcAfterEdit() override;
    void ProcBeforePost() override;

private:
    void aplicaRegras();
    bool naturezaOperacao_ = false;
};

class TFormRegMovint_UserRestrict : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormRegMovint_UserRestrict(QWidget *parent = nullptr);
    void edtCodUserExit();
    void btnIncluirClick();
    void gridDblClick(int coluna, int linha);
    void limparGets();

protected:
    void FormShow() override;
    void processaF7() override;

private:
    // Private, unlike the controls of TFormRegMovint, so code outside the class has to go through
    // the form's public methods.
    QLineEdit *edtCodUser_;
    QLabel *pnlNomeUser_;
    QCheckBox *ckInserir_, *ckCancelar_, *ckEstorno_;
};

// The salespeople register, with the subgroups, branches and team the
// sales-force application uses, and the window that moves another
// salesperson's customers (and open receivables) to the one on screen.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"
#include "sales/cadastros/EnderecoCadastro.h"

class TFormRegAtFunario : public TFormReg, public CamposEndereco
{
    Q_OBJECT
public:
    explicit TFormRegAtFunario(QWidget *parent = nullptr);

    void mF3Click() override;
    void mF6Click() override;
    void mF7Click() override;
    void cliDtSetAfterScroll() override;
    void edtMunicipioExit();
    void edtSupAFVClick();
    void btnImportCliClick();
    // Fills the three lists and ticks the salesperson's links.
    void MontaChkListBox(int vendedor);

    QLineEdit *edtRG, *edtCPF, *edtFONE1, *edtFONE2, *edtMAIL;
    TEditNum *edtFATOR1, *edtFATOR2;
    QCheckBox *edtINATIVO, *edtINATIVASERVICO, *edtEXPAFV, *edtSUPAFV;
    QComboBox *edtVNDSUBGRUPOAFV;
    QListWidget *chkSubgrupos, *chkFiliais, *chkEquipe;
    QTabWidget *pgcVendedor;
    QPushButton *btnImportCli;

protected:
    void FormShow() override;
    void ProcBeforeIns() override;
    void ProcIns() override;
    void ProcBeforeEdit() override;
    void ProcAfterEdit() override;
    void ProcBeforePost() override;

private:
    void limpaListas();
};

class TFormRegSelectFunario : public TFormConfRelat2
{
    Q_OBJECT
public:
    TFormRegSelectFunario(int destino, QWidget *parent = nullptr);

    void edtVendorExit();
    void chkFlagFinancClick();
    int Origem() const { return origem_; }

    QLineEdit *edtVendor;
    QLabel *edtNomeVendor;
    QCheckBox *chkFlagFinanc;

protected:
    void ProcessarRelat() override;

private:
    int destino_;
    int origem_ = 0;
};

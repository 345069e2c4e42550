// TFormRegCliente ("Cliente"): the register of every person and firm the
// business deals with (customers, suppliers, manufacturers, representatives,
// carriers, others) in table cliente, told apart by the relation code TPCAD.
// Besides the base register it keeps the dependants (clidep), references
// (cliref), the purchase-release password (cliente.senha, history in
// clisenha) and opens the extra addresses and the views of other screens.
// The dependants and references are written inside the save's transaction,
// so a failed save leaves nothing behind.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesDaTela.h"

class TFormRegCliente : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegCliente(QWidget *parent = nullptr);

    void mF4Click() override;
    void mF5Click() override;
    void cliDtSetAfterScroll() override;

    // Relation-dependent controls and the CPF/CNPJ-dependent ones.
    void boxTpCadClick();
    void ajustaCamposCpfCgc();
    void SetarPendencia();

    // Look-ups on leaving an edit.
    void edtMunicipioExit();
    void edtSegtoExit();
    void edtAt_RotaExit();
    void edtAt_BancoExit();
    void edtCodfilNfExit();
    void edtAt_FunarioEnter();
    void edtAt_FunarioExit();
    void edtOrdEmbarqueExit();
    void edtUltAlteraClick();
    void imgSiteClick();

    // "Outros" page: lists the dependants and references.
    void tabOutrosShow();
    void btnDepIncluirClick();
    void btnDepLiberarClick();
    void btnRefIncluirClick();
    void btnRefApagarClick();

    // Tool bar.
    void btnDependentesClick();
    void btnEnderecosClick();
    void btnItemSeClick();
    void btnVendAdicAFVClick();
    // Pop-up items of the password and statement buttons.
    void mnuSenhaDesbloquearClick();
    void mnuSenhaImplementarClick();
    void mnuSenhaHistoricoClick();
    void mnuExtratoClick();
    void mnuCuponsClick();
    void mnuPedidosClick();

    // Stores a release password's stored form and its history row in one
    // transaction; the error goes on after the rollback message.
    void GravaSenhaLibCompra(const QString &embaralhada, int operacao);

    // Whether the current user may open the register (worked out at login),
    // and the opener other screens hand to their person look-ups: empty
    // when the user may not, so the look-up window offers no register.
    static bool CheckTipo();
    static std::function<void()> CheckForm();

    // Controls (by name for the tests too).
    QLabel *edtCODIGO;
    QLineEdit *edtNOME, *edtFANTASIA, *edtINSCESTRG, *edtENDERECO, *edtNUMERO, *edtCOMPLEM, *edtBAIRRO, *edtMUNICIPIO,
        *edtCEP, *edtREFCIA, *edtFONE1, *edtFONE2, *edtFAX, *edtSITE, *edtEMAIL, *edtCONTATO, *edtCONJUGE, *edtPAI,
        *edtMAE, *edtEMPREGO, *edtFONEMP, *edtLIMITE, *edtRENDA, *edtDIASVND, *edtSEGTO, *edtAT_FUNARIO, *edtAT_ROTA,
        *edtORDEMBARQUE, *edtAT_BANCO, *edtCODFILNF, *getSenhaCot, *edtTRANS_PLACA, *edtTRANS_UF, *edtTRANS_RNTC;
    TEditCPFCGC *edtCPFCGC;
    TEditDate *edtNASCIMENTO, *edtSPC;
    TEditNum *edtMORAD;
    QComboBox *edtSEXO, *edtPOSICAO, *boxTpCad;
    QCheckBox *edtNAOCONTRIBUINTE;
    QLabel *pnlCidade, *pnlUF, *pnlSegto, *pnlFunario, *pnlRota, *pnlBanco, *pnlFilialNF;
    QLabel *lblInscEstRg, *lblRenda, *lblCadastro, *lblUltAltera, *lblUltCompra;
    QPushButton *imgSite;
    QTabWidget *pgcCliente;
    QWidget *tabOutros;
    tGrade *gridDep, *gridRefcia;
    QLineEdit *edtDepNome, *edtRefNome, *edtRefFone;
    TEditCPFCGC *edtDepCpf;
    QComboBox *boxRefTipo;
    QPushButton *btnDepIncluir, *btnDepLiberar, *btnRefIncluir, *btnRefApagar;
    QPushButton *btnDependentes, *btnEnderecos, *btnSenhaCli, *btnExtrato, *btnItemSe, *btnVendAdicAFV;
    QWidget *pnlFilialNFGrupo, *pnlAtacado;
    bool mnuPedidosVisivel = true;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void FormShow() override;
    void ProcBeforeIns() override;
    void ProcIns() override;
    void ProcBeforeEdit() override;
    void ProcSetValueFields() override;
    void ProcBeforePost() override;

private:
    void preenchePaineis();
    void gravaDependentesReferencias(int codigo);
    void verificaOrdemEmbarque();
    int codigoAtual() const;
    QString relacaoAtual() const;
    bool temRegistro() const;

    Currency limiteInicial_;
    bool exigeCpf_ = false;
    bool insercaoF5_ = false;
    bool emShow_ = false;
    QString funarioAnterior_;
};

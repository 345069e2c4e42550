// "Notas Fiscais": the consult of the firm's fiscal notes, from which every
// NF-e action runs on the current note or on the listed ones: process
// (text file and sending), DANFE, key copy, service status, situation
// query, correction letter, voiding, cancellation, exit date, the file for
// the government's issuing program, batch voiding, batch DANFE and the
// rebuilding of the exit ledger. The consult only reads; the routines it
// calls make the changes.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Sql.h"
#include "frame/forms/ControlesFwd.h"

#include <QDate>
#include <functional>

class QAction;

class TFormFisco_NfCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFisco_NfCon(QWidget *parent = nullptr);

    // ---- filters
    void boxFiltroClick();
    void edtCodigoExit();
    void btnPesquisarClick();
    // The statement of the search with its bound values.
    QString MontaConsulta(ParametrosSql &params) const;
    QString TituloRelatorio() const;

    // ---- actions on the current row
    // False (after saying why) when the row is not an NF-e; otherwise the
    // correction letter entry follows the row's position.
    bool popupOpPopup();
    void btnF5Click();
    void btnF6Click();
    void GerarArquivoNFe1Click();
    void EmitirDANFE1Click();
    void brnEmitirDANFEsClick();
    void CopiarChaveNFe1Click();
    void VerificarDisponibilidadedoServioNFe1Click();
    void VerificarsituaodaNFe1Click();
    void mCCeClick();
    void Inutilizao1Click();
    void CancelarNFe1Click();
    void mCancelClick();
    void ToolButton8Click();
    void btnRegsClick();
    void mDtSaidaClick();
    void btnGeraNfeArqGovClick();

    QComboBox *boxPosicao = nullptr, *boxSituacao = nullptr, *boxFiltro = nullptr;
    QLabel *lblCodigo = nullptr, *edtNome = nullptr;
    QLineEdit *edtCodigo = nullptr, *edtNatureza = nullptr;
    TEditNum *edtV1 = nullptr, *edtV2 = nullptr;
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QMenu *popupOp = nullptr;
    QAction *mCCe = nullptr;

    // Whether the Internet answers (batch voiding); tests replace it.
    static void SetVerificaInternet(std::function<bool()> f);
    // Resets the current sale document before a new note ("Incluir"); sales
    // installs it at start-up.
    static void SetNovaVenda(std::function<void()> f);
    static bool NovaVendaInstalada();

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
    void novo() override {}

private:
    int codigoAtual() const;
    QString campoAtual(const char *campo) const;
    void refresca();

    QDate dt1_, dt2_;
};

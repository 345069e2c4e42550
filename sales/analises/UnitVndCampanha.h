// Sales campaigns: the consult ("Campanhas de Vendas") with the apuration
// print, the entry screen ("Campanha de Venda") over the work list of
// CampanhasVendas.h, and the dialog of a salesperson's own target and prize.
#pragma once

#include "sales/documento/CampanhasVendas.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndCampanhaRegPerso : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndCampanhaRegPerso(QWidget *parent = nullptr);
    void boxAtivoClick();
    bool Confirmado() const { return confirmado_; }

    QLabel *lblVendedor, *lblItem, *lblNome, *lblMetaPadrao, *lblPremioPadrao;
    QCheckBox *boxAtivo;
    TEditNum *edtMeta, *edtPremio;

protected:
    void ProcessarRelat() override;

private:
    bool confirmado_ = false;
};

class TFormVndCampanhaReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormVndCampanhaReg(QWidget *parent = nullptr);

    void btnIncluirVendorClick();
    void btnTodosVndClick();
    void edtVendorExit();
    void edtCodItemExit();
    void btnIncluirItemClick();
    void mPersoVendorClick();
    void mPersoMetaClick();
    void btnF3Click() override;
    // Enter on the products grid customises the row, as a double click does,
    // once salespeople are listed.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) override;
    // Redraws the products grid for a salesperson (0: the defaults).
    void AtuGridItens(qint64 vendor);
    CampanhaVendas &Campanha() { return campanha_; }
    // Replaces the customisation dialog (tests).
    using Personalizacao = std::function<bool(TFormVndCampanhaRegPerso &)>;
    static void SetPersonalizacao(Personalizacao f);

    QLabel *lblNumero, *lblPosicao, *lblVendorNome, *lblItens, *lblNomeItem, *lblUn;
    TEditDate *edtEmissao, *edtDt1, *edtDt2;
    QLineEdit *edtDescricao, *edtVendor, *edtCodItem;
    QPlainTextEdit *memObs;
    TEditNum *edtMeta, *edtPremio;
    tGrade *gridVendor;
    QPushButton *btnIncluirVendor, *btnTodosVnd, *btnIncluirItem, *btnPersonalizar;
    QMenu *popupPerso;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void processaF7() override;

private:
    void carrega(qint64 codigo);
    qint64 vendorSelecionado_ = 0;
    CampanhaVendas campanha_;
};

class TFormVndCampanhaCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndCampanhaCon(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnApuracaoClick();
    void ListagemApuracao(qint64 campanha);

    TEditDate *edtDt1, *edtDt2;
    QPushButton *btnPesquisar, *btnApuracao;
};

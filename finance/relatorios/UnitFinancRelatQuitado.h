// The settled documents ("Contas Recebidas", "Contas Pagas"; Tag 1 =
// receivables) with their print, and the cancelled documents ("Contas
// Canceladas"; Tag 1 = receivables, other = payables).
#pragma once

#include "finance/rotinas/RelatoriosFinanc.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

namespace relatfinanc { class TPainelEspecies; }

// Receber() reads Tag on every call and keeps no copy, so Tag has to be set before any code that
// depends on the receivables or payables mode runs.
class TFormFinancRelatQuitado : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancRelatQuitado(QWidget *parent = nullptr);

    // Tag 1 gives true; any other value, 0 included, means payables.
    bool Receber() const { return Tag() == 1; }
    void boxPeriodoChange();
    void boxFiltroEmissaoClick();

    // These pointers have no initialisers here, so they hold no defined value until they are
    // assigned.
    QComboBox *boxPeriodo, *boxOperacional, *boxOrdem;
    TEditDate *edtDt1, *edtDt2, *edtEmissao1, *edtEmissao2;
    QCheckBox *boxFiltroEmissao, *boxPortador;
    QLineEdit *edtOperador, *edtPessoa, *edtPortador, *edtVendedor, *edtRota;
    QLabel *lblOperador, *lblPessoaRotulo, *lblPessoa, *lblPortador, *lblVendedorRotulo, *lblVendedor, *lblRotaRotulo, *lblRota;
    relatfinanc::TPainelEspecies *pnlEspecies;
    TDataSet resultado;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    QStringList locais_;
};

// The defaults describe the plain listing: ordered by name, without the holder, for a single
// branch and with no issue date filter.
struct OpcoesRelatQuitado {
    relatfinanc::OrdemQuitados ordem = relatfinanc::OrdemQuitados::Nome;
    bool portador = false;       // "Exibir o  Portador. "
    bool filiais = false;        // several branches with multi-analysis on
    bool filtroEmissao = false;
};

class TFormRelatFinancQuitado : public TFormRelat
{
public:
    // Takes the data set by non-const reference, so the report may change the caller's rows or
    // their display settings.
    TFormRelatFinancQuitado(TDataSet &ds, const QString &titulo, const OpcoesRelatQuitado &o);
};

class TFormFinancRelatCancelado : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancRelatCancelado(QWidget *parent = nullptr);

    // Same rule as in the settled form: Tag 1 is receivables, and for instance 0 or 2 is payables.
    bool Receber() const { return Tag() == 1; }

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtOperador, *edtPessoa, *edtSupervisor;
    QLabel *lblOperador, *lblPessoaRotulo, *lblPessoa, *lblSupervisor;
    TDataSet resultado;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// "Contas a Receber - Cobrança": the customers in the branch's collection
// set and their debts; builds the set (TFormFinancCobNovo) and writes the
// letters and labels (TFormFinancCobEmissaoCarta).
#pragma once

#include "finance/rotinas/CobrancaClientes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFinancCob : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancCob(QWidget *parent = nullptr);

    void btnClientesClick();
    // F6: the selected customer's debts in the lookup window.
    void btnDebitosClick();
    void btnApagarClick();
    void btnConfiguracaoClick();

    QPushButton *btnClientes = nullptr, *btnCarta = nullptr, *btnConfiguracao = nullptr, *btnApagar = nullptr;

protected:
    void tQryAfterOpen() override;
};

class TFormFinancCobNovo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancCobNovo(QWidget *parent = nullptr);
    void edtPortadorExit();

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QLineEdit *edtPortador = nullptr;
    QLabel *lblPortador = nullptr;

protected:
    void ProcessarRelat() override;
};

class TFormFinancCobEmissaoCarta : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancCobEmissaoCarta(QWidget *parent = nullptr);

    void edtClienteExit();
    void btnIncluirClick();
    void btnPesquisarClick();
    void btnApagarClick();
    void btnArquivoClick();
    void btnEtiquetasClick();
    QList<tClienteCarta> Clientes() const;

    QLineEdit *edtCliente = nullptr, *edtArquivo = nullptr;
    QLabel *lblNome = nullptr, *lblCpf = nullptr;
    tGrade *grdClientes = nullptr;

protected:
    void ProcessarRelat() override;
};

// The letters' report: the letters, one per page, in one RTF file handed to
// the configured editor or print command, which shows and prints them.
class TFormFinancCobRelat
{
public:
    static QString Emite(const QString &modelo, const QList<tClienteCarta> &clientes, int filial);
};

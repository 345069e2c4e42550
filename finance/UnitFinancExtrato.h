// "Administração Financeira": everything the firm has with one person. Tag 1
// is the customer statement over receivables ("Extrato por Cliente"), any
// other Tag the supplier statement over payables ("Extrato por
// Fornecedor"). The tabs list the open documents with today's interest, the
// settled and the other documents, and for customers the dependents, the
// register note, the cash sales and the sales of the last twelve months; the
// toolbar acts on the row of the active tab or on the person.
// "Filtro Extrato" (TFormFinancFiltroExtrato) restricts the next load.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/FormPadrao.h"

#include <functional>
#include <memory>

class QTabWidget;
class tCtrlFinanc;

class QChartView;

// The screens of the sales and fiscal sides the statement opens (installed
// at their start-up): the order finishing form and the fiscal note register.
void SetAbridorPedidoFinal(std::function<void(int pedido)> f);
void SetAbridorNotaFiscal(std::function<void(int nota)> f);

class TFormFinancExtrato : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFinancExtrato(QWidget *parent = nullptr);
    ~TFormFinancExtrato() override;

    // The person loaded when the form is shown (0: none).
    int PessoaInicial = 0;
    bool Cliente() const { return Tag() == 1; }

    // Loads (or reloads) the statement of the code in edtResp.
    void edtRespExit();
    // The same for the person shown, without asking again (after an action).
    void Recarrega();
    // Back to the empty statement.
    void Novo();

    // The toolbar.
    void btnF3Click();
    void btnDelClick();
    void btnEditCliClick();
    void btnF4Click();
    void btnVisualizaNFClick();
    void btnBoletoClick();
    void btnPrintClick();
    void btnAltPortadorClick();
    void btnFiltraExtratoClick();
    void btnRegAvulsoClick();
    void btnVendaClick();
    void btnGridClick(int passo);   // -2 first, -1 prior, 1 next, 2 last

    // The print of the active list: its title and the fields left out.
    QString TituloImpressao() const;
    QString OcultosImpressao() const;

    // The tab lists.
    TDataSet tQryAB, tQryPG, tQryCA, tQryDep, tQryAVista, tQryVnd;

    QLineEdit *edtResp = nullptr;
    QLabel *lblCodigo = nullptr, *lblNome = nullptr, *lblFantasia = nullptr, *lblCpfCgc = nullptr, *lblEndereco = nullptr,
           *lblNumero = nullptr, *lblBairro = nullptr, *lblCidade = nullptr, *lblEstado = nullptr, *lblFone1 = nullptr,
           *lblFone2 = nullptr, *lblFone3 = nullptr, *lblLimite = nullptr, *lblRenda = nullptr, *lblPosicao = nullptr,
           *lblSpc = nullptr, *lblEmprego = nullptr, *lblCadastro = nullptr, *lblVendedor = nullptr, *lblContato = nullptr,
           *lblSegmento = nullptr, *lblDisponivel = nullptr, *lblCredito = nullptr, *lblMorad = nullptr,
           *lblObsCliente = nullptr;
    QLabel *lblValorBruto = nullptr, *lblJuros = nullptr, *lblSubtotal = nullptr, *lblVencido = nullptr,
           *lblVencer = nullptr, *lblObs = nullptr, *pnlPG = nullptr, *pnlCA = nullptr, *pnlAvista = nullptr;
    QTabWidget *pgControl = nullptr;
    QWidget *tabAB = nullptr, *tabPG = nullptr, *tabCA = nullptr, *tabDep = nullptr, *tabObs = nullptr,
            *tabAVista = nullptr, *tabVnd = nullptr;
    TDbGrid *dbGridAB = nullptr, *dbGridPG = nullptr, *dbGridCA = nullptr, *gridDep = nullptr, *DBGrid_vendas = nullptr;
    QPlainTextEdit *memoObs = nullptr;
    QChartView *grafico = nullptr;
    QPushButton *btnF3 = nullptr, *btnDel = nullptr, *btnEditCli = nullptr, *btnF4 = nullptr, *btnVisualizaNF = nullptr,
                *btnBoleto = nullptr, *btnPrint = nullptr, *btnAltPortador = nullptr, *btnFiltraExtrato = nullptr,
                *btnRegAvulso = nullptr, *btnVenda = nullptr, *btnEsc = nullptr;
    QString TituloGrafico() const;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *abaAtiva() const;
    TDataSet *listaAtiva() const;
    TDbGrid *gradeAtiva() const;
    // The selected row's field of the active list (invalid without a row).
    QVariant campo(const QString &nome) const;
    void leCabecalho();
    void mostraGrafico();
    int pessoa() const;
    std::unique_ptr<tCtrlFinanc> ctrl_;
    bool carregado_ = false;
    bool recarga_ = false;
    int obsNumero_ = 0;
    Currency limite_;
    QString tituloGrafico_;
};

// Opens the statement modally: Tag 1 customer, 2 supplier, with the person loaded.
void AbrirExtratoFinanc(int tag, int pessoa);

class TFormFinancFiltroExtrato : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancFiltroExtrato(QWidget *parent = nullptr);

    void boxPeriodoClick();
    void boxFiltroClick();
    void edtDocumentoExit();
    void edtH1Exit();
    void edtH2Exit();

    QComboBox *boxPeriodo = nullptr, *boxFiltro = nullptr;
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QLineEdit *edtH1 = nullptr, *edtH2 = nullptr;
    TEditNota *edtDocumento = nullptr;
    QLabel *pnlDocumento = nullptr;
    QWidget *pnlPeriodo = nullptr, *pnlFiltro = nullptr;

protected:
    void ProcessarRelat() override;
};

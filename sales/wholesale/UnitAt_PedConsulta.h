// "Pedidos de Venda": the wholesale order consult, from which orders are
// opened, confirmed (external ones), invoiced, closed, cancelled, exported
// and corrected.
#pragma once

#include "sales/documento/DadosConsultaPedidos.h"

#include "frame/core/Currency.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

#include <QDate>
#include <functional>

// The order print (the order print forms install it).
void at_ImprimirPedido(int codigo, bool visualizar);
// The cancellation of a customer return (code, customer, 1) of the returns side.
using CancelamentoDevolucao = std::function<void(int codigo, int cliente, int modo)>;
void SetCancelamentoDevolucao(CancelamentoDevolucao f);

class TFormAt_PedConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormAt_PedConsulta(QWidget *parent = nullptr);

    // Filters.
    void boxFiltroClick();
    void edtCodigoExit();
    void EfetuaConsulta();
    FiltroPedidos LeFiltro() const;
    QString TextoStatus() const;

    // The selection rule: the one selected order's row (the dataset is on it),
    // or the message and abort.
    void UmPedidoSelecionado();
    QList<int> LinhasSelecionadas() const;
    // The listed codes (CODPK) of the rows whose position is one of `posicoes`.
    QList<int> CodigosListados(const QString &posicoes) const;

    // Actions.
    void btnF5Click();
    void btnF6Click();
    void AtualizaStatusEntrega();
    void AlteraNatureza();
    void ReajustaDataEntrega();
    void AlteraFilialExterno();
    void TrocaClienteVendedor();
    void ConfirmaExternos(bool soChecar);
    void Faturamento();
    void FechamentoEmLote();
    void FechamentoPedido();
    void VincularNotaFiscal();
    void CancelarPedido();
    void ExportaPedidoREQ();
    void ImprimirSelecionados();
    void ImprimirListados();
    void ImprimirCarne();
    void ImprimirBoletos();
    void EtiquetaPedido();
    void btnPrintClick2();
    // Ctrl+L: the main window's branch choice, then the query again.
    void TrocaFilial();
    // Opens the counter closing for the order when the user holds the right.
    void fecharPed(int codigo, bool aborta);
    // The customer register's hand-over: filter "Cliente" on that customer,
    // "Incluir" hidden, the last filters not restored.
    void PreFiltraCliente(int cliente);
    // The fiscal note of one order; the issued note's code, 0 when none.
    int GerarNfe(int codigo, bool interativo, Currency reducao);

    QComboBox *boxPeriodo = nullptr, *boxPosicao = nullptr, *boxEntrega = nullptr, *BoxModalidade = nullptr,
              *BoxNatureza = nullptr, *boxFiltro = nullptr;
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QLineEdit *edtCodigo = nullptr, *edtDescricao = nullptr;
    QLabel *lblCodigo = nullptr, *edtCodNome = nullptr;
    TEditNum *edtV1 = nullptr, *edtV2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QToolButton *btnCtrlL = nullptr, *btnEmit = nullptr, *btnTrocaCliVnd = nullptr, *btnPrintBoleto = nullptr,
                *btnEtiq = nullptr, *ToolButton9 = nullptr, *ToolButton7 = nullptr, *mFechto = nullptr, *btnNfe = nullptr,
                *btnCancelar = nullptr;
    QMenu *popupOp = nullptr, *popupPrint = nullptr;
    QAction *mReajustaData = nullptr, *mStatusEntrega = nullptr, *mFechtoLote = nullptr, *mCarne = nullptr;

protected:
    void tQryAfterOpen() override;
    void novo() override {}
    void FormShow() override;

private:
    QString texto(const char *campo) const;
    int inteiro(const char *campo) const;
    void atualizaMenus();
    void atualizaCaption();
    int indiceRepresentante_ = -1;
    bool filtroPreDefinido_ = false;
};

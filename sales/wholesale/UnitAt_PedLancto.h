// TFormAt_PedLancto ("Pedido"): the wholesale order entry. The header
// (customer with its credit panel, salesperson, representative, plan,
// nature), the item line with its checks, the item grid and totals, the
// freight panel; F7 asks the closing dialog, the supervisor releases and
// the stock check, then saves the current sale document as an order.
// Opened with Tag 0 for a new order or Tag = the order's code; generators
// of orders drive it (set `conduzido`, push the customer and the items
// through the exit handlers and btnIncluirClick, then show it).
#pragma once

#include "sales/documento/GravacaoAtacado.h"

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

#include <QStringList>
#include <functional>

struct tve_Itens;

class TFormAt_PedLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_PedLancto(QWidget *parent = nullptr);

    // Driven mode: the product code never takes the focus and the item line
    // asks only code, quantity and unit price. Cleared when the screen shows.
    bool conduzido = false;
    // The last choice of "Efetuar o Fechamento após o Lançamento.".
    bool fechamentoAposLancto = false;
    // The order the screen works on (Tag at start, the new code after a save).
    int codigoSalvo = 0;
    // Whether the loaded order may be changed.
    bool editavel = true;

    // Exit handlers and actions, by their control names.
    void edtRespExit();
    void edtFunarioExit();
    void edtReptanteExit();
    void edtPlanoveExit();
    void edtCodProdExit();
    void edtQuantProdExit();
    void boxTpDescAcresChange();
    void btnIncluirClick();
    void btnF3Click() override;
    void btnF4Click();
    void btnF2Click();
    void btnCtrlOClick();
    void btnCtrlEClick();
    void btnCtrlTClick();
    void btnCtrlVClick();
    void btnExtratoCliClick();
    void btnImportaGridClick();
    void btnAlteraPlanoVeClick();
    void edtNPedAbClick();
    void boxFreteModoChange();

    // A generator that fills the current sale document's items itself shows
    // the item of that index in the grid, then the totals.
    void lancarNoGrid(int indice);
    void atuTot();

    // Launches the lines of an association file ("code;name;quantity;cost"),
    // each through the checks of a typed line; deletes the file. The lines
    // launched.
    int lancaItensImportados(const QString &arquivo, const QString &numero);

    // The order's transport data into the data module's second query.
    static void carregaTransportadorPedido(int codigo);

    // Grid columns.
    enum Coluna {
        cCodigo = 0, cEan, cDescricao, cUn, cVolume, cQuant, cCodLote, cLote, cSaldo, cUnitario, cDescAcres,
        cUnitLiq, cSubtotal, cDevolvido, cTotal, cPrecoBruto, cFlagOp, cSeq, cLocal, cColunas
    };

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void procSubProcesso() override;
    void processaF7() override;
    void ImprimirRelatorio() override;
    void procPosFinalizacao() override;

private:
    void montaTela();
    void mostraPedidoSalvo();
    void lancarNoGrid(const tve_Itens &item);
    void refazLanctoGrade();
    void limpaLinhaItem();
    void mostraPlano();
    bool checkSupervisorDeb();
    bool checkSupervisorSomenteDinheiro();
    bool liberacao(const QString &ocorrencias);
    void mostraLiberacao();
    bool checkEstoque();
    void verificaCustoVendaExterno();
    // The freight data as the entry shows it.
    FretePedido fretePedido() const;
    void habilitaFrete();
    void calculaPeso();
    bool somenteDinheiro() const;
    Currency disponivel() const;
    Currency debitoTotal() const;
    // The checks of a launched line (typed or imported): cost, price,
    // lot, stock, duplicate. `perguntas` false refuses where a typed line
    // would ask (imported lines: nobody is there to answer per line).
    void checaItem(Currency quant, Currency subtotal, bool perguntas);
    void incluiLinha(bool perguntas);
    void lancaItemCorrente();
    int localIndex() const;

public:
    QLineEdit *edtResp, *edtFunario, *edtReptante, *edtPlanove, *edtCodProd, *edtVolume;
    QLabel *lblNomeResp, *lblNomeFunario, *lblNomeReptante, *lblNomePlano, *edtTrat, *lblNomeProd, *lblUn;
    QLabel *lblCredito, *lblLimite, *lblCpfCgc, *lblSegto, *lblDisponivel, *lblVencido, *lblAVencer, *lblDebitoTot,
        *lblPosicao;
    QLabel *edtNPedAb, *lblQtLoja, *lblQtDep, *lblEstMin, *lblVariacao, *lblSubtotal, *lblPrecoBruto, *lblMultiplo;
    QLabel *lblPesoItemB, *lblPesoItemL;
    QLabel *lblNumero, *lblData, *lblCancelado, *lblMotivo, *lblLiberado, *lblObsCliente;
    QWidget *pnlLiberado, *pnlObsCliente, *pnlItem, *pnlFrete, *tbFechamento;
    TEditNum *edtQuantProd, *edtUnitario, *edtDescAcres;
    QComboBox *boxTpDescAcres, *boxTipo, *boxLocal, *boxFreteModo;
    QLabel *lblLocal, *lblStatus;
    QLabel *lblTotItens, *lblDAItens, *lblPercDAItens, *lblDescAcres, *lblTotal;
    QPlainTextEdit *edtObs, *edtObsNf;
    QLineEdit *edtTransport, *edtPlaca, *edtUF, *edtRNTC, *edtEspecie, *edtMarca, *edtNumeracao;
    QLabel *lblNomeTransport;
    TEditNum *edtPesoB, *edtPesoL, *edtVolQtd;

private:
    bool iniciado_ = false;
    int respLembrado_ = 0;       // the customer whose release was already asked
    Currency quantLembrada_;
    int tabelasSegmento_ = 0;
};

// The order print after a save belongs to the order print forms, and the
// link of a purchase request's lines to own products to purchasing; each
// installs its part. Without them the action shows "Função indisponível
// neste momento.". The association writes "imptemp.txt" in the temporary
// folder ("own code;own name;quantity;cost" per line).
using ImpressaoPedido = std::function<void(int codigo, bool visualiza)>;
void SetImpressaoPedidoAtacado(ImpressaoPedido f);
void ImprimirPedidoAtacado(int codigo, bool visualiza);
using AssociacaoProdutosImportados = std::function<void(int pessoa, const QStringList &linhas)>;
void SetAssociacaoProdutosImportados(AssociacaoProdutosImportados f);

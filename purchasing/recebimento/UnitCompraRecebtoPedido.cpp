/*
 * Holds two dialogs around purchase orders: one searches the open orders by supplier and period
 * and hands back the one picked, the other shows the header of an order above a list of checked
 * items and prints that list. In the first, btnPesquisarClick loads pedidos_ and draws one grid
 * row per order in the same order, so a row number serves directly as an index into pedidos_. The
 * item view and the confirmation both depend on that match. The caller reads the pick through
 * Escolhido() after the dialog has closed.
 */
#include "purchasing/recebimento/UnitCompraRecebtoPedido.h"

#include "purchasing/documento/Recebimento.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

TFormCompraRecebtoPedido::TFormCompraRecebtoPedido(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebtoPedido"));
    setWindowTitle(QStringLiteral("Recebimento de Compra"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(new QLabel(QStringLiteral("Consulta de Pedidos em Aberto"), p));
    auto *g = new QGridLayout;
    edtFornec = NovoEditDigitos(p, "edtFornec", 6);
    edtNomeFornec = NovoPainel(p, "edtNomeFornec");
    // Creates both date edits and stores them in the two members, so it has to run before the row
    // below places them.
    NovoPeriodo(p, edtDataIni, "edtDataIni", edtDataFim, "edtDataFim");
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Fornecedor (0 - Geral):"), {edtFornec, edtNomeFornec}, 2}});
    LinhaDeGrade(g, p, 1,
                 {{QStringLiteral("Data Inicial/Final:"),
                   {edtDataIni, edtDataFim, NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); }),
                    NovoBotaoProtegido(p, "btnF6", QStringLiteral("F6 - Visualizar Itens"), [this] { btnF6Click(); })}}});
    lay->addLayout(g);
    grid = new QTableWidget(p);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Emissão"), QStringLiteral("Fornecedor"),
                                     QStringLiteral("Total")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is a view of pedidos_; text edited in a cell would not reach the order that is
    // handed back.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(grid, 1);
    AoSairProtegido(edtFornec, [this] { edtFornecExit(); });
}

void TFormCompraRecebtoPedido::FormShow()
{
    TFormConfRelat2::FormShow();
    // Forgets the pick of an earlier show, so closing without confirming gives codigo 0 and not
    // the previous order.
    escolhido_ = tPedidoCompra();
    edtFornec->setText(QStringLiteral("0"));
    // Setting the text by code does not make the edit lose focus, so the exit is called by hand to
    // show the name for 0.
    edtFornecExit();
}

// Shows the name of the supplier typed. Text that is blank converts to 0 and counts as all
// suppliers here, though btnPesquisarClick still asks for the field to be filled.
void TFormCompraRecebtoPedido::edtFornecExit()
{
    const int codigo = edtFornec->text().trimmed().toInt();
    if (codigo == 0) {
        edtNomeFornec->setText(QStringLiteral(" Geral"));
        return;
    }
    const tFornecedorCompra f = CarregaFornecedorCompra(codigo);
    if (f.codigo == 0) {
        // The old name is removed before the message, so it does not stand beside a code it does
        // not belong to.
        edtNomeFornec->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    edtNomeFornec->setText(f.nome);
}

void TFormCompraRecebtoPedido::btnPesquisarClick()
{
    VerificaEdits({edtDataIni, edtDataFim, edtFornec},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Fornecedor")});
    // Equal dates pass, which makes a search of a single day possible.
    if (edtDataIni->Data() > edtDataFim->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // Replaces the list the grid rows point into; from here to the end of the loop the rows must
    // be rebuilt to match it. Sorting the grid on its own would break the link between row and
    // order.
    pedidos_ = PedidosEmAberto(edtFornec->text().trimmed().toInt(), edtDataIni->Data(), edtDataFim->Data());
    // Emptied before the check on the result, so a search that finds nothing does not leave the
    // orders of the previous one on screen.
    grid->setRowCount(0);
    if (pedidos_.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    grid->setRowCount(int(pedidos_.size()));
    for (int i = 0; i < pedidos_.size(); ++i) {
        const tPedidoCompra &p = pedidos_[i];
        const QStringList c{QString::number(p.codigo), p.emissao.toString(QStringLiteral("dd/MM/yyyy")), p.nomeFornec,
                            CurrToStr2(p.total)};
        for (int k = 0; k < c.size(); ++k) grid->setItem(i, k, new QTableWidgetItem(c[k]));
    }
    // With the first row current, F6 and the confirmation work straight after the search without a
    // click.
    grid->selectRow(0);
}

void TFormCompraRecebtoPedido::btnF6Click()
{
    const int linha = grid->currentRow();
    // currentRow() is -1 when no row is current, as before the first search; nothing is shown
    // then.
    if (linha < 0 || linha >= pedidos_.size()) return;
    TQuery q;
    // The left join keeps items whose product is no longer in the stock register, with an empty
    // description. The quantity is shown multiplied by the item's factor: 10 with a factor of 12
    // appears as 120.
    SQL_Consulta(QStringLiteral("SELECT i.codprod AS codigo, e.nome AS descricao, i.quant * i.fator AS quant, i.custo FROM ipedido i "
                                "LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :p ORDER BY e.nome"),
                 {{QStringLiteral("p"), pedidos_[linha].codigo}}, &q);
    SQL_ExibeConsulta(q, QStringLiteral("Itens do Pedido"));
}

void TFormCompraRecebtoPedido::ProcessarRelat()
{
    const int linha = grid->currentRow();
    // Without a valid row the pick keeps codigo 0 and the dialog still closes, so the caller has
    // to test the code before using the order.
    if (linha >= 0 && linha < pedidos_.size()) escolhido_ = pedidos_[linha];
    close();
}

// Builds the check listing with its grid empty. gridItens is public for the caller to fill, one
// row per product with the restriction found for it.
TFormCompraRecebimentoChecaPedido::TFormCompraRecebimentoChecaPedido(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebimentoChecaPedido"));
    setWindowTitle(QStringLiteral("Recebimento de Compras - Verificação do Pedido"));
    setSizeGripEnabled(true);
    auto *lay = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    lblNumero = NovoPainel(this, "lblNumero");
    lblFornecedor = NovoPainel(this, "lblFornecedor");
    lblEmissao = NovoPainel(this, "lblEmissao");
    lblValor = NovoPainel(this, "lblValor");
    LinhaDeGrade(g, this, 0, {{QStringLiteral("Número:"), {lblNumero}}, {QStringLiteral("Fornecedor:"), {lblFornecedor}}});
    LinhaDeGrade(g, this, 1, {{QStringLiteral("Emissão:"), {lblEmissao}}, {QStringLiteral("Valor:"), {lblValor}}});
    lay->addLayout(g);
    gridItens = new tGrade(this);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Restrição")});
    // The description takes the spare width, as its texts vary most in length.
    gridItens->ExpandirColuna(1);
    lay->addWidget(gridItens, 1);
    auto *barra = new QHBoxLayout;
    NovosBotoesDaBarra(this, barra, {{"btnImprimir", "Imprime Relatório", [this] { btnImprimirClick(); }}});
    barra->addStretch();
    auto *fechar = NovoBotao(this, "btnEsc", QStringLiteral("Fechar"));
    barra->addWidget(fechar);
    lay->addLayout(barra);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    resize(700, 420);
}

// Fills the header alone and leaves gridItens as it is. The value is summed from pedido.itens and
// not taken from pedido.total, so the order must come with its items loaded.
void TFormCompraRecebimentoChecaPedido::SetPedido(const tPedidoCompra &pedido)
{
    // Pads to six digits: 123 becomes 000123, while a longer number is shown whole.
    lblNumero->setText(QStringLiteral("%1").arg(pedido.codigo, 6, 10, QLatin1Char('0')));
    lblFornecedor->setText(pedido.nomeFornec);
    lblEmissao->setText(pedido.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    Currency total;
    for (const auto &i : pedido.itens) total += i.quant * i.custo;
    lblValor->setText(CurrToStr2(total));
}

void TFormCompraRecebimentoChecaPedido::btnImprimirClick()
{
    // Prints the rows the grid holds at this moment, so it has to be filled before the button is
    // used.
    SQL_TotalizaGrade(QStringLiteral("Listagem de Verificação de Pedido"), *gridItens);
}

/*
 * Two dialogs work here on the caller's behalf. The first looks an order up as soon as its number
 * field is left and shows the person, the date and the branch; EscolheNumeroPedido wraps it, sets
 * the mode flag around it and returns the number as text. The second fills a grid from a search by
 * description and keeps itens_ in the same order as the rows, so the current row index leads to
 * the product that F5, F6 and F7 pass on. The last description lives outside the dialog and
 * outlasts it.
 */
#include "purchasing/pedidos/UnitPesquisaPedidoCompra.h"

#include "purchasing/gestor/UnitCompraGestor.h"
#include "purchasing/historico/UnitCompraHistoricoCusto.h"

#include "registers/produtos/DialogosEstoque.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Read both when the dialog is shown and when the number field is left, so it must keep its value
// for as long as the dialog is open.
bool PesquisaPedidoVenda = false;

namespace {
// The literals hold accented letters as UTF-8 bytes, which a Latin-1 conversion would garble.
QString S(const char *t) { return QString::fromUtf8(t); }
}  // namespace

// The text is created on the first call and handed out by reference: btnF2Click writes through it
// and btnF7Click reads it, even from a later instance of the dialog.
QString &DescricaoPesquisada()
{
    static QString d;
    return d;
}

TFormPesquisaPedidoCompra::TFormPesquisaPedidoCompra(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormPesquisaPedidoCompra"));
    setWindowTitle(S("Importação de Pedido de Compra"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtCodMovInt = NovoEditDigitos(p, "edtCodMovInt", 9);
    lblCodMovInt = NovoRotulo(p, "lblCodMovInt", S("Cod. Pedido de Compra:"));
    lblCodMovInt->setBuddy(edtCodMovInt);
    edtPessoaNome = NovoPainel(p, "edtPessoaNome");
    edtMovIntEmissao = NovoPainel(p, "edtMovIntEmissao");
    edtMovIntNome = NovoPainel(p, "edtMovIntNome");
    g->addWidget(lblCodMovInt, 0, 0);
    g->addWidget(edtCodMovInt, 0, 1);
    g->addWidget(edtPessoaNome, 0, 2);
    g->addWidget(NovoRotulo(p, "lblEmissao", S("Emissão:")), 1, 0);
    g->addWidget(edtMovIntEmissao, 1, 1);
    g->addWidget(NovoRotulo(p, "lblFilial", S("Filial:")), 2, 0);
    g->addWidget(edtMovIntNome, 2, 1, 1, 2);
    AoSairProtegido(edtCodMovInt, [this] { edtCodMovIntExit(); });
}

// The caption is chosen here and not in the constructor because it depends on the mode flag at the
// moment of showing. Clearing the fields keeps an earlier order from showing.
void TFormPesquisaPedidoCompra::FormShow()
{
    TFormConfRelat::FormShow();
    lblCodMovInt->setText(PesquisaPedidoVenda ? S("Cod. Pedido de Venda") : S("Cod. Pedido de Compra:"));
    for (QLabel *l : {edtPessoaNome, edtMovIntEmissao, edtMovIntNome}) l->clear();
    edtCodMovInt->clear();
}

// The three panels are emptied before anything else, so a blank or unknown number does not leave
// the previous order's data beside it. Text that is not a number converts to 0 and ends the lookup
// without a message.
void TFormPesquisaPedidoCompra::edtCodMovIntExit()
{
    for (QLabel *l : {edtPessoaNome, edtMovIntEmissao, edtMovIntNome}) l->clear();
    const int numero = edtCodMovInt->text().trimmed().toInt();
    if (numero <= 0) return;
    TQuery q;
    // Both queries return name, date and branch in that order, so one block below fills the panels
    // for either mode. The LEFT JOINs keep an order whose person or branch is not registered, and
    // a sale must also have flagvnd 'PE' to be found.
    if (PesquisaPedidoVenda)
        SQL_Consulta(QStringLiteral("SELECT c.nome, v.data, f.nome FROM venda v LEFT JOIN cliente c ON c.codigo = v.resp "
                                    "LEFT JOIN filiais f ON f.codigo = v.codfil WHERE v.codigo = :n AND v.flagvnd = 'PE'"),
                     {{QStringLiteral("n"), numero}}, &q);
    else
        SQL_Consulta(QStringLiteral("SELECT c.nome, p.emissao, f.nome FROM pedido p LEFT JOIN cliente c ON c.codigo = p.fornec "
                                    "LEFT JOIN filiais f ON f.codigo = p.codfil WHERE p.codigo = :n"),
                     {{QStringLiteral("n"), numero}}, &q);
    // The number is cleared before the message so that EscolheNumeroPedido cannot return an order
    // that does not exist. The lines below read the first row and count on Aviso leaving the
    // handler.
    if (q.IsEmpty()) {
        edtCodMovInt->clear();
        Aviso(S("Registro não encontrado."));
    }
    edtPessoaNome->setText(q.Fields(0).AsString().trimmed());
    edtMovIntEmissao->setText(q.Fields(1).Value().toDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtMovIntNome->setText(q.Fields(2).AsString().trimmed());
}

// Accepting gives the dialog the result code that EscolheNumeroPedido tests before it reads the
// number.
void TFormPesquisaPedidoCompra::ProcessarRelat() { accept(); }

void TFormPesquisaPedidoCompra::btnCancelarClick()
{
    edtCodMovInt->clear();
    reject();
}

QString EscolheNumeroPedido(bool pedidoVenda)
{
    PesquisaPedidoVenda = pedidoVenda;
    // The destructor puts the flag back on every way out, an exception included. Declared before
    // the dialog, it is destroyed after it, so the mode holds for the dialog's whole life.
    struct Volta
    {
        ~Volta() { PesquisaPedidoVenda = false; }
    } volta;
    TFormPesquisaPedidoCompra f(TFormPadrao::JanelaPrincipal());
    if (pedidoVenda) f.setWindowTitle(S("Importação de Pedido de Venda"));
    const int r = Dialogos::Executa(f);
    // The text is copied out before f is destroyed. Cancelling and accepting a blank field both
    // give an empty text.
    return r == QDialog::Accepted ? f.edtCodMovInt->text().trimmed() : QString();
}

// --- item search ---------------------------------------------------------------------

TFormCompraPedidoPesquisaItens::TFormCompraPedidoPesquisaItens(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraPedidoPesquisaItens"));
    setWindowTitle(S("Sistema de Apoio"));
    resize(820, 480);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(NovoRotulo(this, "lblTitulo", S("Pedido de Compra - Posição do Estoque")));
    grid = NovoControle<QTableWidget>(this, "grid");
    grid->setColumnCount(8);
    grid->setHorizontalHeaderLabels({S("Código"), S("Descrição"), S("Situação"), S("Un."), S("Qt. Loja"), S("Qt. Depósito"),
                                     S("Qt. Mínima"), S("Custo")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setAccessibleName(S("Produtos encontrados"));
    lay->addWidget(grid, 1);
    auto *barra = new QHBoxLayout;
    struct Botao
    {
        const char *nome, *texto;
        void (TFormCompraPedidoPesquisaItens::*f)();
    };
    const Botao botoes[] = {{"btnF2", "F2 - Pesquisar", &TFormCompraPedidoPesquisaItens::btnF2Click},
                            {"btnF5", "F5 - Histórico Custo", &TFormCompraPedidoPesquisaItens::btnF5Click},
                            {"btnF6", "F6 - Estatística", &TFormCompraPedidoPesquisaItens::btnF6Click},
                            {"btnF7", "F7 - Gestor", &TFormCompraPedidoPesquisaItens::btnF7Click}};
    for (const Botao &b : botoes) {
        auto *w = NovoBotao(this, b.nome, S(b.texto));
        // The member pointer is copied because b refers to an array that is gone by the time the
        // button is clicked.
        const auto f = b.f;
        connect(w, &QPushButton::clicked, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
        barra->addWidget(w);
    }
    const struct
    {
        const char *nome, *texto;
        // Steps of 1 and -1 move by one row; 2 and -2 stand for the last and the first row.
        int passo;
    } nav[] = {{"btnPrimeiro", "Primeiro Registro", -2}, {"btnAnterior", "Registro Anterior", -1},
               {"btnProximo", "Próximo Registro", 1},    {"btnUltimo", "Último Registro", 2}};
    for (const auto &n : nav) {
        auto *w = NovoBotao(this, n.nome, S(n.texto));
        const int passo = n.passo;
        connect(w, &QPushButton::clicked, this, [this, passo] {
            // Without rows the upper bound below would be -1, under the lower bound 0, which
            // std::clamp does not allow. With 10 rows, "next" on row 9 gives 10 and is held at 9.
            if (grid->rowCount() == 0) return;
            const int r = passo == -2 ? 0 : passo == 2 ? grid->rowCount() - 1 : std::clamp(grid->currentRow() + passo, 0, grid->rowCount() - 1);
            grid->selectRow(r);
        });
        barra->addWidget(w);
    }
    barra->addStretch();
    auto *esc = NovoBotao(this, "btnEsc", S("Fechar"));
    connect(esc, &QPushButton::clicked, this, &QDialog::close);
    barra->addWidget(esc);
    lay->addLayout(barra);
}

// With rows but no current one, the first row counts as chosen; -1 comes back just for an empty
// list, which is what the F5 to F7 handlers test.
int TFormCompraPedidoPesquisaItens::atual() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < itens_.size() ? r : (itens_.isEmpty() ? -1 : 0);
}

int TFormCompraPedidoPesquisaItens::CodigoEscolhido() const
{
    const int r = atual();
    return r < 0 ? 0 : itens_[r].codigo;
}

void TFormCompraPedidoPesquisaItens::btnF2Click()
{
    // Cleared before the question, so cancelling leaves the shared description empty while the
    // grid keeps its rows.
    DescricaoPesquisada().clear();
    QString texto;
    if (!InputQuery(S("Atenção"), S("Informe a Descrição:"), texto)) return;
    DescricaoPesquisada() = texto;
    MsgStatus(S("Aguarde, pesquisando..."));
    QList<tItemPesquisado> itens;
    {
        // The inner block ends this object's life right after the search, also when the search
        // throws, and before the grid is filled or a warning appears.
        MsgStatusEscopo fecha;
        itens = PesquisaItensPorDescricao(texto);
    }
    // an empty search leaves an empty list, not the last one's rows
    SetResultado(itens);
    if (itens.isEmpty()) Aviso(S("Registro não encontrado."));
    grid->setFocus();
}

// itens_ and the grid rows are replaced together, because atual and CodigoEscolhido use the row
// number as an index into itens_. The grid owns each new cell item and deletes the one it
// replaces.
void TFormCompraPedidoPesquisaItens::SetResultado(const QList<tItemPesquisado> &itens)
{
    itens_ = itens;
    grid->setRowCount(int(itens_.size()));
    for (int i = 0; i < itens_.size(); ++i) {
        const tItemPesquisado &it = itens_[i];
        // The order follows the header labels. Without temSaldo the two stock quantities stay
        // blank, which tells "no balance" apart from a balance of 0,000.
        const QStringList c{QString::number(it.codigo),
                            it.nome,
                            it.situacao,
                            it.un,
                            it.temSaldo ? CurrToStr2(it.qtl, 3) : QString(),
                            it.temSaldo ? CurrToStr2(it.qtd, 3) : QString(),
                            CurrToStr2(it.quantm, 3),
                            CurrToStr2(it.custo, 2)};
        for (int k = 0; k < c.size(); ++k) grid->setItem(i, k, new QTableWidgetItem(c[k]));
    }
    // Selecting a row at once gives the function keys a product without a click.
    if (!itens_.isEmpty()) grid->selectRow(0);
}

void TFormCompraPedidoPesquisaItens::btnF5Click()
{
    if (atual() < 0) Aviso(S("Registro não selecionado ou inválido."));
    // Declared outside the protected call, so the dialog is destroyed when the handler returns,
    // whether or not the call was cut short.
    std::unique_ptr<TFormCompraHistoricoCusto> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormCompraHistoricoCusto>(this);
        f->SetProduto(CodigoEscolhido(), QDate(), false);
        Dialogos::Executa(*f);
    });
}

void TFormCompraPedidoPesquisaItens::btnF6Click()
{
    if (atual() < 0) Aviso(S("Registro não selecionado ou inválido."));
    AbrirForm<TFormEstEstatist>(CodigoEscolhido());
}

void TFormCompraPedidoPesquisaItens::btnF7Click()
{
    if (atual() < 0) Aviso(S("Registro não selecionado ou inválido."));
    std::unique_ptr<TFormCompraGestor> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormCompraGestor>(this);
        // The description of the last search goes along with the code; it is empty after a
        // cancelled question.
        f->SetProdutoLocalizar(CodigoEscolhido(), DescricaoPesquisada());
        Dialogos::Executa(*f);
    });
}

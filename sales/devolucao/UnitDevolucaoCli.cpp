/*
 * Screen for making a customer return or showing a saved one. It works in two modes chosen by
 * semVenda: against a sale, whose items are loaded into the grid, or directly for a customer, with
 * products typed in. The requested items live in the shared Devolucao().ItensDev, and the grid
 * mirrors that list, with row r standing for item r - 1 because row 0 holds the titles. Leaving a
 * box looks up its data, the item line adds to the list, totalizar recomputes the values from the
 * grid, and processaF7 hands everything to FinalizaDevolucao. A Tag above zero opens that return
 * for reading only.
 */
#include "sales/devolucao/UnitDevolucaoCli.h"

#include "sales/documento/Devolucao.h"
#include "sales/wholesale/UnitAt_PedFinal.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Shared by all instances of the form. It is read when a sale is loaded for a new return; showing
// a saved return passes true in its place.
bool TFormDevolucaoCli::IncluiVendaCancelada = false;

namespace {

// The order must match the titles given to SetColunas, the widths in layoutGrade and the 14-cell
// rows built in three methods. A new column means changing all of them.
enum {
    cCodigo, cDescricao, cUn, cQtVendido, cUnitario, cDescAcr, cSubtotal, cDevolvido, cProcessar, cGrade, cCor, cLote,
    cLocal, cRecolher
};

TEditNum *numero(QWidget *p, const char *nome, int decimais, int tamanho = 0)
{
    auto *e = NovoEditNum(p, nome, decimais);
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
}

QString qt(Currency q) { return est_TextoQuantidade(q); }
QString simNao(bool s) { return s ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// The item found by the last product look-up of the item line.
struct ItemLinha
{
    int grade = 0, cor = 0;
    bool lote = false;
    QString nome;
};
// One instance serves the whole program. edtCodprodExit resets and fills it, and btnIncluirClick
// reads it later, so the code box and this record must describe the same product when the item is
// added.
ItemLinha &itemLinha()
{
    static ItemLinha i;
    return i;
}

} // namespace

TFormDevolucaoCli::TFormDevolucaoCli(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormDevolucaoCli"));
    setWindowTitle(QStringLiteral("Devolução"));
    SetAfterNovo(true);
    SetModePrint(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    pnlCabecalho = NovoControle<QWidget>(pnlCampos(), "pnlCabecalho");
    auto *g = new QGridLayout(pnlCabecalho);
    edtCodigo = NovoPainel(pnlCabecalho, "edtCodigo", 80);
    edtPosicao = NovoPainel(pnlCabecalho, "edtPosicao", 80);
    edtEmissao = NovoPainel(pnlCabecalho, "edtEmissao", 80);
    edtNVenda = numero(pnlCabecalho, "edtNVenda", 0, 6);
    edtNomeResp = NovoPainel(pnlCabecalho, "edtNomeResp", 200);
    edtVendor = numero(pnlCabecalho, "edtVendor", 0, 6);
    edtVendorNome = NovoPainel(pnlCabecalho, "edtVendorNome", 150);
    edtRefcia = numero(pnlCabecalho, "edtRefcia", 0, 8);
    edtValor = NovoPainel(pnlCabecalho, "edtValor", 80);
    edtDescAcres = numero(pnlCabecalho, "edtDescAcres", 2);
    edtDescAcres->SetNegativo(true);
    edtValorTotal = NovoPainel(pnlCabecalho, "edtValorTotal", 80);
    edtDinheiro = numero(pnlCabecalho, "edtDinheiro", 2);
    edtCredito = numero(pnlCabecalho, "edtCredito", 2);
    lblNVenda = new QLabel(QStringLiteral("Número da Venda:"), pnlCabecalho);
    auto *lblVendor = NovoRotulo(pnlCabecalho, "lblVendor", QStringLiteral("Vendedor:"));
    int c = 0;
    // Places a caption and its control side by side and moves the shared column counter c on by
    // two. The counter is put back to 0 before each new grid line.
    auto par = [&](int linha, QLabel *rotulo, QWidget *w) {
        g->addWidget(rotulo, linha, c++);
        g->addWidget(w, linha, c++);
    };
    auto rot = [&](const char *t) { return new QLabel(QString::fromUtf8(t), pnlCabecalho); };
    par(0, rot("Número:"), edtCodigo);
    par(0, rot("Posição:"), edtPosicao);
    par(0, rot("Emissão:"), edtEmissao);
    c = 0;
    par(1, lblNVenda, edtNVenda);
    g->addWidget(edtNomeResp, 1, c++, 1, 2);
    // The customer's name spans two grid columns, so the counter skips the second one.
    ++c;
    par(1, lblVendor, edtVendor);
    g->addWidget(edtVendorNome, 1, c++);
    par(1, rot("Referência:"), edtRefcia);
    c = 0;
    par(2, rot("SubTotal:"), edtValor);
    par(2, rot("Desc./Acrés.:"), edtDescAcres);
    par(2, rot("Total:"), edtValorTotal);
    g->addWidget(rot("Procedimento adotado no Acordo"), 3, 0, 1, 2);
    c = 0;
    par(4, rot("Dinheiro:"), edtDinheiro);
    par(4, rot("Crédito:"), edtCredito);
    lblDebReceber = NovoRotulo(pnlCabecalho, "lblDebReceber", QStringLiteral("Valor debitado do Contas a Receber."));
    lblDebReceber->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblDebReceber->hide();
    g->addWidget(lblDebReceber, 4, c++, 1, 3);
    // Hidden labels used as storage for the internal sale key, the customer, the salesperson and
    // the branch. Other methods read the codes back with toInt, where an empty label gives 0.
    for (QLabel **l : {&lblPkVenda, &lblResp, &lblCodVendor, &lblDevCodFil}) {
        *l = new QLabel(pnlCabecalho);
        (*l)->hide();
    }
    lblPkVenda->setObjectName(QStringLiteral("lblPkVenda"));
    lblResp->setObjectName(QStringLiteral("lblResp"));
    lblCodVendor->setObjectName(QStringLiteral("lblCodVendor"));
    lblDevCodFil->setObjectName(QStringLiteral("lblDevCodFil"));
    lay->addWidget(pnlCabecalho);

    pnlItens = NovoControle<QWidget>(pnlCampos(), "pnlItens");
    auto *gi = new QGridLayout(pnlItens);
    edtCodprod = NovoEdit(pnlItens, "edtCodprod", 20);
    edtNomeProd = NovoEdit(pnlItens, "edtNomeProd");
    edtNomeProd->setReadOnly(true);
    edtUnProd = NovoEdit(pnlItens, "edtUnProd");
    edtUnProd->setReadOnly(true);
    edtQuant = numero(pnlItens, "edtQuant", 3);
    edtUnitario = numero(pnlItens, "edtUnitario", 2);
    edtSubtotal = NovoPainel(pnlItens, "edtSubtotal", 80);
    boxRecolher = NovaCaixa(pnlItens, "boxRecolher", QStringLiteral("Recolher"));
    btnIncluir = NovoBotao(pnlItens, "btnIncluir", QStringLiteral("Incluir"));
    const struct { const char *rotulo; QWidget *w; } itens[] = {
        {"Código:", edtCodprod}, {"Descrição:", edtNomeProd}, {"Un.:", edtUnProd}, {"Quantidade:", edtQuant},
        {"Unitário:", edtUnitario}, {"Subtotal:", edtSubtotal}};
    c = 0;
    for (const auto &i : itens) {
        auto *l = new QLabel(QString::fromUtf8(i.rotulo), pnlItens);
        l->setBuddy(i.w);
        // Ties the caption to its box, so that mostraLayoutNovo can hide both together.
        i.w->setProperty("rotulo", QVariant::fromValue<QObject *>(l));
        gi->addWidget(l, 0, c);
        gi->addWidget(i.w, 1, c++);
    }
    gi->addWidget(boxRecolher, 1, c++);
    gi->addWidget(btnIncluir, 1, c++);
    lay->addWidget(pnlItens);

    btnDevolveTudo = NovoBotao(this, "btnDevolveTudo", QStringLiteral("Devolver Tudo"));
    btnDevolveTudo->setToolTip(QStringLiteral("Efetua a devolução de todos os itens disponíveis."));
    btnDevolveTudo->setFocusPolicy(Qt::NoFocus);
    // The button joins the layout that holds F7, if both are found; otherwise it stays a plain
    // child of the form.
    if (auto *f7 = Controle<QPushButton>(QStringLiteral("btnF7"))) {
        if (auto *barra = qobject_cast<QBoxLayout *>(f7->parentWidget()->layout()->itemAt(0)->layout()))
            barra->insertWidget(2, btnDevolveTudo);
    }

    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."),
                        QStringLiteral("Qt.Vendido"), QStringLiteral("Unitário"), QStringLiteral("Desc./Acr."),
                        QStringLiteral("Subtotal"), QStringLiteral("Devolvido"), QStringLiteral("Processar"),
                        QStringLiteral("Cód.Grade"), QStringLiteral("Cód.Cor"), QStringLiteral("Lote"),
                        QStringLiteral("Local Baixa de Estoque"), QStringLiteral("Recolher")});
    // Drops whatever this form had connected to the grid's double click, including connections
    // made by the base class.
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);

    AoSairProtegido(edtNVenda, [this] { edtNVendaExit(); });
    AoSairProtegido(edtVendor, [this] { edtVendorExit(); });
    AoSairProtegido(edtCodprod, [this] { edtCodprodExit(); });
    AoSairProtegido(edtUnitario, [this] { edtUnitarioExit(); });
    AoSairProtegido(edtQuant, [this] { edtUnitarioExit(); });
    AoSairProtegido(edtDescAcres, [this] { edtDescAcresExit(); });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
    AoClicarProtegido(btnDevolveTudo, [this] { btnDevolveTudoClick(); });
}

bool TFormDevolucaoCli::semVenda() const { return tConfig::dev_SemCupom(); }
// The column with the quantity to return. Without a sale, each row is itself a request and uses
// the "Qt.Vendido" column; with a sale, that column shows what was sold and "Processar" holds the
// request. Totals and F3 go through this method to work in both modes.
int TFormDevolucaoCli::colunaPedida() const { return semVenda() ? cQtVendido : cProcessar; }

// The grade, colour and batch columns get -1 in both modes but still carry data: btnIncluirClick
// finds rows by them and btnF3Click identifies the item to cancel with them.
void TFormDevolucaoCli::layoutGrade()
{
    const bool local = SessaoAtual().inicio.localPorPedido;
    QList<int> l = {70, 260, 40, 78, 70, 70, 70, 78, 78, -1, -1, -1, local ? 130 : -1, 62};
    if (semVenda())
        for (int k = cDevolvido; k <= cRecolher; ++k) l[k] = -1;
    grid()->SetLarguras(l);
    grid()->ExpandirColuna(cDescricao);
}

// vendedor_ is read once here and then decides whether edtVendorExit and processaF7 deal with the
// salesperson. numero_ must take the Tag before mostraDevolucao, which loads the return by it. The
// column widths are set earlier, and mostraDevolucao then hides two more columns.
void TFormDevolucaoCli::FormShow()
{
    Devolucao().ItensDev.clear();
    vendedor_ = tConfig::ecf_Vendor();
    for (QWidget *w : std::initializer_list<QWidget *>{edtVendor, edtVendorNome, Controle(QStringLiteral("lblVendor"))})
        if (w) w->setVisible(vendedor_);
    layoutGrade();
    TFormRegLancto::FormShow();
    lblDevCodFil->clear();
    numero_ = Tag();
    if (numero_ > 0) mostraDevolucao();
    mostraLayoutNovo();
}

void TFormDevolucaoCli::mostraLayoutNovo()
{
    lblNVenda->setText(semVenda() ? QStringLiteral("Cliente:") : QStringLiteral("Número da Venda:"));
    // with a sale the values come from the sale's lines
    for (QWidget *w : std::initializer_list<QWidget *>{edtUnitario, edtSubtotal}) {
        w->setVisible(semVenda());
        if (auto *l = qobject_cast<QLabel *>(w->property("rotulo").value<QObject *>())) l->setVisible(semVenda());
    }
}

// Brings the form back to an empty new return. The grid and ItensDev are cleared together, since
// rows and items are matched by position.
void TFormDevolucaoCli::ProcAfterNovo()
{
    grid()->Limpar();
    LimparCampos();
    limparGets();
    Devolucao().ItensDev.clear();
    // Without this, entering the same sale again would count as unchanged and its items would not
    // be loaded into the emptied grid.
    ultimaVenda_ = 0;
    for (QLabel *l : {lblPkVenda, lblResp, lblCodVendor}) l->clear();
    edtNomeResp->clear();
    edtVendorNome->clear();
    edtCodigo->setText(QStringLiteral("Inclusão "));
    edtPosicao->setText(QStringLiteral("Aberto"));
    edtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    btnDevolveTudo->setVisible(!semVenda() && Tag() == 0);
    totalizar();
    if (edtNVenda->isEnabled()) edtNVenda->setFocus();
}

// Fills the form from a saved return and locks it: both panels are disabled and the F3, F7 and
// return-all buttons are hidden. The quantity column is retitled, because here it shows what was
// returned and not what was sold.
void TFormDevolucaoCli::mostraDevolucao()
{
    CabecalhoDevolucao cab;
    if (!LeCabecalhoDevolucao(numero_, cab)) Aviso(QStringLiteral("Registro de devolução não encontrado."));
    grid()->setColumnHidden(cDevolvido, true);
    grid()->setColumnHidden(cProcessar, true);
    grid()->SetCells(cQtVendido, 0, QStringLiteral("Qt.Devolvido"));
    lblDevCodFil->setText(QString::number(cab.codfil));
    edtCodigo->setText(QStringLiteral("%1").arg(cab.codigo, 6, 10, QLatin1Char('0')));
    edtPosicao->setText(TextoPosicaoDevolucao(cab.posicao));
    edtEmissao->setText(cab.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    edtDescAcres->SetValor(cab.descAcres);
    edtDinheiro->SetValor(cab.dinheiro);
    edtCredito->SetValor(cab.credito);
    edtRefcia->SetValor(Currency(cab.refcia));
    edtVendor->SetValor(Currency(cab.funario));
    edtVendorNome->setText(cab.nomeFunario);
    lblResp->setText(QString::number(cab.resp));
    edtNomeResp->setText(cab.nomeResp);
    bool pedido = false;
    // A return without a sale shows the customer's code in the box that otherwise holds the sale
    // number.
    if (cab.nvenda < 1) {
        edtNVenda->SetValor(Currency(cab.resp));
    } else {
        Devolucao().DevNVenda = cab.nvenda;
        VendaDevolucao v;
        if (LeVendaDevolucao(cab.nvenda, true, cab.codfil, v)) {
            edtNVenda->SetValor(Currency(v.codoff));
            pedido = v.flagVnd == QLatin1String("PE");
        }
        lblPkVenda->setText(QString::number(cab.nvenda));
        // The receivables notice is considered only when the sale carries the flag "PE"; for other
        // sales the bill query is not made.
        lblDebReceber->setVisible(pedido && TFormAt_PedFinal::temBoletos(cab.nvenda, QStringLiteral("F")));
    }
    const bool local = pedido && SessaoAtual().inicio.localPorPedido;
    for (const LinhaDevolucao &l : LinhasDevolucao(numero_, pedido)) {
        // Builds one text from name, barcode note, grade and colour, and batch. A product P with
        // grade G, colour C and batch L1 ends in "[G/C] [ Lote: L1 ]", with the expiry date added
        // inside the last brackets when it is valid.
        QString desc = l.nome + QStringLiteral("  ") + est_ObsCodBarras(l.eanemb);
        if (!l.nomeGrade.isEmpty() || !l.nomeCor.isEmpty())
            desc += QStringLiteral(" [") + l.nomeGrade + u'/' + l.nomeCor + u']';
        if (l.lote > 0) {
            desc += QStringLiteral(" [ Lote: ") + l.nomeLote;
            if (l.validade.isValid()) desc += QStringLiteral(" - Vencimento: ") + l.validade.toString(QStringLiteral("dd/MM/yyyy"));
            desc += QStringLiteral(" ]");
        }
        QStringList linha(14);
        linha[cCodigo] = QString::number(l.codprod);
        linha[cDescricao] = desc.trimmed();
        linha[cUn] = l.unemb;
        linha[cQtVendido] = qt(l.quant);
        linha[cUnitario] = CurrToStr2(l.unitario);
        linha[cDescAcr] = CurrToStr2(l.descacres);
        // descacres is signed and applies to the whole line: 2 x 10,00 with -1,50 gives 18,50.
        linha[cSubtotal] = CurrToStr2(l.quant * l.unitario + l.descacres);
        linha[cLote] = QString::number(l.lote);
        if (local) linha[cLocal] = est_NomeLocal(l.locest.isEmpty() ? QStringLiteral("0") : l.locest);
        linha[cRecolher] = simNao(l.recolher);
        grid()->Adicionar(linha);
    }
    grid()->Primeiro();
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = Controle(QString::fromLatin1(b))) w->setVisible(false);
    btnDevolveTudo->setVisible(false);
    pnlItens->setEnabled(false);
    pnlCabecalho->setEnabled(false);
    // The stored value already includes the adjustment, so it is taken out to show the subtotal: a
    // value of 95,00 with -5,00 gives a subtotal of 100,00 and a total of 95,00.
    const Currency sub = cab.valor - cab.descAcres;
    edtValor->setText(CurrToStr2(sub) + u' ');
    edtValorTotal->setText(CurrToStr2(sub + cab.descAcres) + u' ');
}

// Without a sale, the box holds a customer code and only the customer is looked up. With a sale,
// the typed number is resolved to the internal key, the header is filled from that sale and its
// items are loaded. Disabled boxes and saved returns are left alone.
void TFormDevolucaoCli::edtNVendaExit()
{
    if (!edtNVenda->isEnabled() || Tag() > 0) return;
    const int numero = int(edtNVenda->Valor().toInt());
    EstadoDevolucao &e = Devolucao();
    if (semVenda()) {
        if (numero <= 0) return;
        TTabela *pessoas = Dados().Modelo(QStringLiteral("tPessoa"));
        if (!pessoas) Aviso(QStringLiteral("Função indisponível neste momento."));
        lblResp->clear();
        if (SQL_Browser(*pessoas, QString::number(numero), QStringLiteral("CODIGO;NOME"), {lblResp, edtNomeResp})) {
            lblResp->setText(lblResp->text().trimmed());
            edtNomeResp->setText(edtNomeResp->text().trimmed());
            edtNVenda->SetValor(Currency(lblResp->text().toInt()));
            e.DevResp = lblResp->text().toInt();
        }
        // Reached whether or not a customer was chosen; in this mode no sale number goes to the
        // locating routine.
        LocalizaVendaDevolucao(0);
        return;
    }
    if (numero <= 0) return;
    const int venda = LocalizaVendaDevolucao(numero);
    lblPkVenda->setText(QString::number(venda));
    if (venda <= 0) return;
    VendaDevolucao v;
    // The label is cleared when the form opens, so a new return passes branch 0.
    const int filial = lblDevCodFil->text().toInt();
    if (!LeVendaDevolucao(venda, IncluiVendaCancelada, filial, v)) Aviso(QStringLiteral("Registro de venda não encontrado."));
    // The box shows the sale's codoff, while lblPkVenda keeps the key used to read it. The two may
    // differ, so later reads should not take the key from the box.
    edtNVenda->SetValor(Currency(v.codoff));
    lblResp->setText(QString::number(v.resp));
    edtNomeResp->setText(v.nomeResp);
    lblCodVendor->setText(QString::number(v.funario));
    // Proposes the sale's salesperson only while the box is empty, so a code the user already
    // typed is kept.
    if (edtVendor->Valor().isZero() && v.funario > 0) {
        edtVendor->SetValor(Currency(v.funario));
        edtVendorExit();
    }
    // the same sale again keeps what was requested
    if (venda == ultimaVenda_) return;
    grid()->Limpar();
    // Fills ItensDev from the sale. The loop below adds one row per item in the same order, and
    // that keeps row r paired with item r - 1; sorting or filtering the rows would break it.
    CarregaItensVendaDevolucao(venda);
    ultimaVenda_ = venda;
    for (const t_ItensDev &l : e.ItensDev) {
        QStringList linha(14);
        linha[cCodigo] = QString::number(l.codprod);
        linha[cDescricao] = l.nome + (tConfig::EST_LOTE() && l.lote > 0 ? QStringLiteral(" [") + l.descLote + u']' : QString());
        linha[cUn] = l.unemb;
        linha[cQtVendido] = qt(l.qtVendida);
        linha[cUnitario] = CurrToStr2(l.unitario);
        linha[cDescAcr] = CurrToStr2(Currency(0));
        linha[cSubtotal] = CurrToStr2(l.qtVendida * l.unitario);
        linha[cDevolvido] = qt(l.qtDevolvida);
        linha[cProcessar] = QStringLiteral("0");
        linha[cGrade] = QString::number(l.grade);
        linha[cCor] = QString::number(l.cor);
        linha[cLote] = QString::number(l.lote);
        linha[cLocal] = est_NomeLocal(l.locest.isEmpty() ? QStringLiteral("0") : l.locest);
        linha[cRecolher] = simNao(l.recolher);
        grid()->Adicionar(linha);
    }
    grid()->Primeiro();
    totalizar();
}

// Turns the typed code into a name and keeps the confirmed code in lblCodVendor, which is what
// processaF7 saves. It does nothing when the salesperson is not in use.
void TFormDevolucaoCli::edtVendorExit()
{
    if (!vendedor_) return;
    edtVendorNome->clear();
    const int cod = int(edtVendor->Valor().toInt());
    if (cod <= 0) return;
    TTabela *vendedores = Dados().Modelo(QStringLiteral("tFunario"));
    if (!vendedores) return;
    if (SQL_Browser(*vendedores, QString::number(cod), QStringLiteral("CODIGO;NOME"), {lblCodVendor, edtVendorNome})) {
        lblCodVendor->setText(lblCodVendor->text().trimmed());
        edtVendorNome->setText(edtVendorNome->text().trimmed());
        edtVendor->SetValor(Currency(lblCodVendor->text().toInt()));
    }
}

// Looks up the typed product, asks for a batch if the product is controlled by batch, and fills
// the item line. A failed search clears the code and moves the focus to the sale or customer box.
void TFormDevolucaoCli::edtCodprodExit()
{
    const QString texto = edtCodprod->text().trimmed();
    if (!pnlItens->isEnabled() || texto.isEmpty()) return;
    ItemLinha &item = itemLinha();
    item = ItemLinha{};
    if (!est_PesquisaItem(texto) || CheckCadEstoque().codigo == 0) {
        edtCodprod->clear();
        edtNVenda->setFocus();
        return;
    }
    const b_CheckCadEstoque &p = CheckCadEstoque();
    item.grade = p.grade;
    item.cor = p.cor;
    item.lote = p.controlaLote;
    // The batch is shared state, so the one left by the previous product is dropped before a new
    // one is requested.
    loteAtual() = b_LoteItem{};
    if (item.lote && !est_SolicitaLote(p.codigo, QStringLiteral("L"), 0, p.quantidade))
        Aviso(QStringLiteral("Lote não informado."));
    QString nome = u' ' + p.nome;
    if (p.grade > 0) nome += QStringLiteral(" [") + p.descGrade + u'/' + p.descCor + QStringLiteral("] ");
    if (item.lote) nome += QStringLiteral(" [") + loteAtual().nome + QStringLiteral(" ]");
    item.nome = p.nome;
    edtCodprod->setText(QString::number(p.codigo));
    edtNomeProd->setText(nome);
    edtUnProd->setText(p.un);
    // The number of decimals depends on the unit and is set before the quantity goes into the box.
    edtQuant->SetDecimais(est_CasasDecimaisQt(p.un));
    edtQuant->SetValor(p.quantidade);
    // The product's sale price is only a proposal for returns without a sale: a price already
    // typed stays.
    if (semVenda() && edtUnitario->Valor().isZero()) edtUnitario->SetValor(p.venda);
    edtUnitarioExit();
}

void TFormDevolucaoCli::edtUnitarioExit() { edtSubtotal->setText(CurrToStr2(edtUnitario->Valor() * edtQuant->Valor())); }

// Total is the subtotal shown in edtValor plus a signed adjustment, so a discount is typed as a
// negative: 100,00 with -5,00 gives 95,00. edtValor must be up to date first, which is why
// totalizar writes it before calling this.
void TFormDevolucaoCli::edtDescAcresExit()
{
    const Currency sub = StrToCurr2(edtValor->text());
    edtValorTotal->setText(CurrToStr2(sub + edtDescAcres->Valor()) + u' ');
}

// Adds the item line to the return. Without a sale it creates or updates an item and redraws the
// grid from the list. With a sale the product must already be a row, and only that row's request
// and collect mark change.
void TFormDevolucaoCli::btnIncluirClick()
{
    VerificaEdits({edtNVenda, edtCodprod, edtQuant, edtUnitario},
                  {semVenda() ? QStringLiteral("Cliente") : QStringLiteral("Número da Venda"), QStringLiteral("Código"),
                   QStringLiteral("Quantidade"), QStringLiteral("Unitário")});
    const int codigo = edtCodprod->text().trimmed().toInt();
    const ItemLinha item = itemLinha();
    const Currency quant = edtQuant->Valor();
    // Asked before anything is changed, so a refusal leaves the list and the grid as they were.
    if (!est_SolicitaGradeCorRefcia(codigo, quant)) Aviso(QStringLiteral("Operação não confirmada."));
    EstadoDevolucao &e = Devolucao();
    if (semVenda()) {
        const int indice = IncluiItemDevolucao(codigo, item.grade, item.cor, quant, edtUnitario->Valor(), Currency(0),
                                               boxRecolher->isChecked(), QString(), QString(), QStringLiteral("Não"));
        // The call above receives no name or unit, so both are written into the item before
        // atuGrid draws it.
        t_ItensDev &l = e.ItensDev[indice];
        l.nome = item.nome;
        if (item.grade > 0)
            l.nome += QStringLiteral(" [") + CheckCadEstoque().descGrade + u'/' + CheckCadEstoque().descCor + u']';
        l.unemb = edtUnProd->text().trimmed();
        atuGrid();
    } else {
        // Locates also moves the current row, which is read below as the item to return. The first
        // search matches product, grade and colour; for batch-controlled products the second
        // settles on the row of the chosen batch, since one product may have been sold from
        // several.
        if (!grid()->Locates({cCodigo, cGrade, cCor},
                             {QString::number(codigo), QString::number(item.grade), QString::number(item.cor)}))
            Aviso(QStringLiteral("Registro de item não encontrado."));
        if (item.lote &&
            !grid()->Locates({cCodigo, cLote}, {QString::number(codigo), QString::number(loteAtual().codigo)}))
            Aviso(QStringLiteral("Lote selecionado não encontrado."));
        const int linha = grid()->Row();
        // IncluiItemDevolucao takes no batch argument, so the row's own batch is placed in the
        // shared record before the call.
        loteAtual().codigo = grid()->Cells(cLote, linha).toInt();
        const t_ItensDev &l = e.ItensDev.at(linha - 1);
        // the row's own line: its special-order mark, packaging and location
        const QString local =
            SessaoAtual().inicio.localPorPedido ? grid()->Cells(cLocal, linha) : QString();
        // Price and adjustment go in as zero because the values come from the sale's line. The
        // result is the item's position in the list: index 0 is written to grid row 1.
        const int indice = IncluiItemDevolucao(codigo, item.grade, item.cor, quant, Currency(0), Currency(0),
                                               boxRecolher->isChecked(), local, l.eanemb,
                                               l.codEncomenda > 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        grid()->SetCells(cProcessar, indice + 1, qt(quant));
        grid()->SetCells(cRecolher, indice + 1, simNao(e.ItensDev.at(indice).recolher));
    }
    totalizar();
    limparGets();
}

// Redraws the whole grid for a return without a sale. The requested quantity goes into cQtVendido,
// where colunaPedida looks for it in this mode.
void TFormDevolucaoCli::atuGrid()
{
    grid()->Limpar();
    for (const t_ItensDev &l : Devolucao().ItensDev) {
        QStringList linha(14);
        linha[cCodigo] = QString::number(l.codprod);
        linha[cDescricao] = l.nome.trimmed();
        linha[cUn] = l.unemb.trimmed();
        linha[cQtVendido] = qt(l.quant);
        linha[cUnitario] = CurrToStr2(l.unitario);
        linha[cDescAcr] = CurrToStr2(l.descacres);
        linha[cSubtotal] = CurrToStr2(l.unitario * l.quant);
        linha[cDevolvido] = qt(l.qtDevolvida);
        linha[cGrade] = QString::number(l.grade);
        linha[cCor] = QString::number(l.cor);
        linha[cLote] = QString::number(l.lote);
        linha[cRecolher] = simNao(l.recolher);
        grid()->Adicionar(linha);
    }
}

void TFormDevolucaoCli::btnDevolveTudoClick()
{
    if (semVenda() || grid()->Vazia()) return;
    if (!MsgPergunta(QStringLiteral("Esta ação devolverá todos os itens disponíveis na venda.\nDeseja continuar?"))) Abort();
    const EstadoDevolucao &e = Devolucao();
    // Bounded by both the rows and the list, because each pass reads the batch from the row and
    // the quantities from the item at the same position.
    for (int r = 1; r < grid()->RowCount() && r <= e.ItensDev.size(); ++r) {
        const t_ItensDev &l = e.ItensDev.at(r - 1);
        loteAtual().codigo = grid()->Cells(cLote, r).toInt();
        // What is still left to return: 5 sold with 2 already returned gives 3. The floor of zero
        // covers an item whose returned quantity exceeds the sold one; such an item is still
        // passed on, with quantity 0.
        const Currency resta = std::max(Currency(0), l.qtVendida - l.qtDevolvida);
        const QString local = SessaoAtual().inicio.localPorPedido ? grid()->Cells(cLocal, r) : QString();
        const int indice = IncluiItemDevolucao(l.codprod, l.grade, l.cor, resta, Currency(0), Currency(0), false, local,
                                               l.eanemb, l.codEncomenda > 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        grid()->SetCells(cProcessar, indice + 1, CurrToStr2(3, resta));
    }
    totalizar();
}

// Withdraws the request of the selected row after confirmation. The row itself stays with a
// quantity of zero, so totalizar no longer counts it and the other rows keep their positions.
void TFormDevolucaoCli::btnF3Click()
{
    if (Tag() > 0 || grid()->Vazia()) return;
    const int r = grid()->Row();
    const Currency pedida = StrToCurr2(grid()->Cells(colunaPedida(), r));
    if (pedida.isZero()) Aviso(QStringLiteral("Não há solicitação para devolução do item selecionado."));
    if (!MsgPergunta(QStringLiteral("Deseja cancelar a devolução do item?\n\n     ") + grid()->Cells(cDescricao, r) +
                     QStringLiteral("\n") + QStringLiteral("     Quant.: ") + grid()->Cells(colunaPedida(), r)))
        Abort();
    // only the row's own batch
    CancelaItemDevolucao(grid()->Cells(cCodigo, r).toInt(), grid()->Cells(cGrade, r).toInt(), grid()->Cells(cCor, r).toInt(),
                         grid()->Cells(cLote, r).toInt());
    grid()->SetCells(colunaPedida(), r, CurrToStr2(3, Currency(0)));
    totalizar();
}

// Recomputes the subtotal from the texts in the grid and refreshes the total through
// edtDescAcresExit. The returned value leaves out the discount or surcharge.
Currency TFormDevolucaoCli::totalizar()
{
    Currency sub;
    // Each line is rounded to cents before it is added: 1,255 x 9,99 counts as 12,54. Rounding
    // only the sum could differ from the lines by cents. Row 0 is skipped because it holds the
    // titles.
    if (!grid()->Vazia())
        for (int r = 1; r < grid()->RowCount(); ++r)
            sub += (StrToCurr2(grid()->Cells(cUnitario, r)) * StrToCurr2(grid()->Cells(colunaPedida(), r))).rounded(2);
    edtValor->setText(CurrToStr2(sub) + u' ');
    edtDescAcresExit();
    return sub;
}

void TFormDevolucaoCli::limparGets()
{
    boxRecolher->setChecked(false);
    edtSubtotal->setText(CurrToStr2(Currency(0)));
    edtUnitario->SetValor(Currency(0));
    edtQuant->SetValor(Currency(0));
    edtUnProd->clear();
    edtNomeProd->clear();
    edtCodprod->clear();
    // With no rows yet, the sale or customer has to come first; afterwards the focus returns to
    // the product code, so that items can be entered one after another.
    if (grid()->Vazia())
        edtNVenda->setFocus();
    else
        edtCodprod->setFocus();
}

void TFormDevolucaoCli::processaF7()
{
    // a return shown by its number is only read
    if (Tag() > 0) Abort();
    VerificaEdits({edtNVenda}, {semVenda() ? QStringLiteral("Cliente") : QStringLiteral("Número da Venda")});
    // Tests the subtotal before the adjustment, so a surcharge alone cannot make up a return with
    // no requested items.
    if (totalizar().isZero()) Aviso(QStringLiteral("Não é possível finalizar a devolução com total zerado."));
    EstadoDevolucao &e = Devolucao();
    // FinalizaDevolucao does not receive the customer, salesperson or reference as arguments, so
    // they are placed in the shared state before the call.
    e.DevResp = lblResp->text().toInt();
    if (vendedor_) e.DevFunario = lblCodVendor->text().toInt();
    e.DevRefcia = int(edtRefcia->Valor().toInt());
    // Credit comes before cash in the arguments, the reverse of the screen's order. The new number
    // is kept because ImprimirRelatorio prints the return by it.
    numero_ = FinalizaDevolucao(false, edtCredito->Valor(), edtDinheiro->Valor(), edtDescAcres->Valor(), QDate::currentDate());
    // The list outlives the form, so it is emptied once the return is finished, to keep these
    // items out of the next one.
    e.ItensDev.clear();
}

void TFormDevolucaoCli::ImprimirRelatorio() { relat(numero_); }

// Prints the return with a total on SUBTOTAL. If the report cannot be assembled, it ends without a
// message.
void TFormDevolucaoCli::relat(int devolucao)
{
    TQuery q;
    QString titulo;
    if (!MontaRelatorioDevolucao(devolucao, q, titulo)) return;
    const struct { const char *campo, *rotulo; } rotulos[] = {
        {"codprod", "Código"}, {"nome", "Descrição"}, {"un", "Un."}, {"quant", "Quantidade"}, {"unitario", "Valor"},
        {"subtotal", "Subtotal"}};
    // A column absent from the query is skipped, so the labels can cover fields that not every
    // result has.
    for (const auto &r : rotulos)
        if (TField *f = q.FindField(QString::fromLatin1(r.campo))) f->SetDisplayLabel(QString::fromUtf8(r.rotulo));
    ImprimeDevolucao(titulo, q, QStringLiteral("SUBTOTAL"), QString());
}

/*
 * Takes a stock return item by item, or shows a stored one when the tag holds its number. In
 * entry, leaving the item field looks the product up and fills its description, unit and price,
 * btnIncluirClick turns the fields into a grid row, and processaF7 reads the rows back as lines
 * for GravaDevolucaoEstoque. The grid is the only store of the typed lines, kept as formatted
 * text, so columns and conversions must agree between writing and reading. In display mode
 * FormShow fills the same controls from LeDevolucaoEstoque and disables them.
 */
#include "logistics/devolucoes/UnitDevoluc_Reg.h"

#include "sales/documento/NomesCadastro.h"

#include "logistics/documento/DevolucaoEstoque.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Pesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The order is that of the titles in SetColunas and of the values given to Adicionar. tot and
// processaF7 read cells by these indexes, so a moved column must be moved in all of these places.
enum { cCodigo, cDescricao, cUn, cQuantidade, cUnitario, cSubtotal };

} // namespace

TFormDevoluc_Reg::TFormDevoluc_Reg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormDevoluc_Reg"));
    setWindowTitle(QStringLiteral("Devolução"));
    SetAfterNovo(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    pnlCabecalho = NovoControle<QWidget>(pnlCampos(), "pnlCabecalho");
    auto *g = new QGridLayout(pnlCabecalho);
    edtCodigo = NovoPainel(pnlCabecalho, "edtCodigo", 80);
    edtEmissao = NovoPainel(pnlCabecalho, "edtEmissao", 80);
    cbxOperacao = NovaLista(pnlCabecalho, "cbxOperacao",
                            {QStringLiteral("1. Devolução de Cliente"), QStringLiteral("2. Devolução para Fornecedor")});
    edtResp = NovoEditDigitos(pnlCabecalho, "edtResp", 6);
    edtNomeResp = NovoPainel(pnlCabecalho, "edtNomeResp", 220);
    edtTotal = NovoPainel(pnlCabecalho, "edtTotal", 80);
    int c = 0;
    // Puts a label and its control in the next two columns and advances the shared counter c,
    // which has to be set back to 0 before each new row. Three pairs on row 0 take columns 0 to 5.
    auto par = [&](QGridLayout *gl, QWidget *pai, int linha, const char *rotulo, QWidget *w) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), pai);
        l->setBuddy(w);
        gl->addWidget(l, linha, c++);
        gl->addWidget(w, linha, c++);
    };
    par(g, pnlCabecalho, 0, "Número:", edtCodigo);
    par(g, pnlCabecalho, 0, "Emissão:", edtEmissao);
    par(g, pnlCabecalho, 0, "Operação:", cbxOperacao);
    c = 0;
    par(g, pnlCabecalho, 1, "Código:", edtResp);
    g->addWidget(edtNomeResp, 1, c++, 1, 2);
    // The name spans two columns but c++ counted one. It sits in columns 2 and 3, so this step
    // moves c from 3 to 4 and the total lands in columns 4 and 5, under the operation.
    ++c;
    par(g, pnlCabecalho, 1, "Total:", edtTotal);
    lay->addWidget(pnlCabecalho);

    pnlItens = NovoControle<QWidget>(pnlCampos(), "pnlItens");
    auto *gi = new QGridLayout(pnlItens);
    edtItem = NovoEdit(pnlItens, "edtItem", 20);
    edtDescricao = NovoEdit(pnlItens, "edtDescricao");
    edtDescricao->setReadOnly(true);
    edtUn = NovoEdit(pnlItens, "edtUn");
    edtUn->setReadOnly(true);
    edtQuantidade = NovoControle<TEditNum>(pnlItens, "edtQuantidade");
    edtQuantidade->SetDecimais(3);
    edtUnitario = NovoControle<TEditNum>(pnlItens, "edtUnitario");
    edtUnitario->SetDecimais(2);
    edtSubtotal = NovoPainel(pnlItens, "edtSubtotal", 80);
    btnIncluir = NovoBotao(pnlItens, "btnIncluir", QStringLiteral("Incluir"));
    c = 0;
    par(gi, pnlItens, 0, "Item:", edtItem);
    par(gi, pnlItens, 0, "Descrição:", edtDescricao);
    par(gi, pnlItens, 0, "Un.:", edtUn);
    c = 0;
    par(gi, pnlItens, 1, "Quantidade:", edtQuantidade);
    par(gi, pnlItens, 1, "Unitário:", edtUnitario);
    par(gi, pnlItens, 1, "Subtotal:", edtSubtotal);
    gi->addWidget(btnIncluir, 1, c++);
    lay->addWidget(pnlItens);

    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."),
                        QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("Subtotal")});
    grid()->SetLarguras({70, 260, 40, 80, 80, 80});
    grid()->ExpandirColuna(cDescricao);
    // Removes the connections from the grid's double click to this form, so a double click on a
    // row starts no action of the form.
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);

    AoSairProtegido(edtItem, [this] { edtItemExit(); });
    AoSairProtegido(edtUnitario, [this] { edtUnitarioExit(); });
    // Quantity and price share one handler, since the subtotal depends on both.
    AoSairProtegido(edtQuantidade, [this] { edtUnitarioExit(); });
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
}

void TFormDevoluc_Reg::FormShow()
{
    TFormRegLancto::FormShow();
    numero_ = Tag();
    // Without a number the form stays in entry mode, and the rest of this method applies only to
    // display.
    if (numero_ <= 0) return;
    // a return opened by its number is only shown
    DevolucaoEstoque d;
    if (!LeDevolucaoEstoque(numero_, d)) Aviso(QStringLiteral("Registro de devolução não encontrado."));
    // Pads the number with zeros to six digits: 42 shows as 000042.
    edtCodigo->setText(QStringLiteral("%1").arg(d.codigo, 6, 10, QLatin1Char('0')));
    edtEmissao->setText(d.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    // Any stored operation other than F is shown as a customer return.
    cbxOperacao->setCurrentIndex(d.op == QLatin1String("F") ? 1 : 0);
    edtResp->setText(QString::number(d.resp));
    edtNomeResp->setText(d.nomeResp);
    // The subtotal is computed from quantity and price and written in the same form as in
    // btnIncluirClick, so tot can add up loaded and typed rows alike.
    for (const LinhaDevolucaoEstoque &l : d.linhas)
        grid()->Adicionar({QString::number(l.codprod), l.nome, l.un, CurrToStr2(3, l.quant), CurrToStr2(l.unitario),
                           CurrToStr2(l.quant * l.unitario) + u' '});
    tot();
    pnlCabecalho->setEnabled(false);
    pnlItens->setEnabled(false);
    // Hides the two buttons in display mode. processaF7 tests the tag as well, so saving does not
    // depend on the hidden button alone.
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = Controle(QString::fromLatin1(b))) w->setVisible(false);
}

void TFormDevoluc_Reg::ProcAfterNovo()
{
    edtCodigo->clear();
    edtCodigo->setEnabled(false);
    edtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtTotal->setText(CurrToStr2(Currency(0)) + u' ');
    limparGets();
    // Must come after limparGets, which ends by putting the focus on the item field.
    cbxOperacao->setFocus();
}

void TFormDevoluc_Reg::edtItemExit()
{
    const QString texto = edtItem->text().trimmed();
    // An empty field starts no search, and neither does a disabled item panel, which is the state
    // of a return on display.
    if (texto.isEmpty() || !pnlItens->isEnabled()) return;
    // The search leaves the product it found in the record behind CheckCadEstoque, which is read
    // right after it. A code of 0 there counts as no product, even if the search returned true.
    if (!est_PesquisaItem(texto) || CheckCadEstoque().codigo == 0) {
        edtItem->clear();
        return;
    }
    const b_CheckCadEstoque &p = CheckCadEstoque();
    // Replaces whatever was typed with the product's code, because btnIncluirClick reads this
    // field as a number.
    edtItem->setText(QString::number(p.codigo));
    edtDescricao->setText(u' ' + p.nome);
    edtUn->setText(p.un);
    // The sale price is only a proposal: the field stays editable, and the row takes what it holds
    // when the item is included.
    edtUnitario->SetValor(p.venda);
    // Called directly because setting the price from code does not leave the field, so the exit
    // handler would not run.
    edtUnitarioExit();
}

void TFormDevoluc_Reg::edtUnitarioExit()
{
    // For display only, as btnIncluirClick multiplies again from the two fields. A quantity of
    // 2,500 at 10,40 gives 26,00.
    edtSubtotal->setText(CurrToStr2(edtQuantidade->Valor() * edtUnitario->Valor()) + u' ');
}

void TFormDevoluc_Reg::edtRespExit()
{
    // Cleared first, so that an empty or unknown code does not keep the name of the person typed
    // before.
    edtNomeResp->clear();
    const int cod = StrToInt2(edtResp->text());
    if (cod <= 0) return;
    // Both operations look the code up in the same register, so a supplier is searched in
    // "cliente" too.
    const auto nome = ve_CampoDoCadastro(QStringLiteral("cliente"), cod);
    // The dereference below relies on Aviso not returning when no name was found.
    if (!nome) Aviso(QStringLiteral("Registro não encontrado."));
    edtNomeResp->setText(*nome);
}

void TFormDevoluc_Reg::btnIncluirClick()
{
    VerificaEdits({edtResp, edtItem, edtQuantidade, edtUnitario},
                  {QStringLiteral("Código"), QStringLiteral("Item"), QStringLiteral("Quantidade"), QStringLiteral("Unitário")});
    // Rewrites the code as a plain number so that Locate compares like with like: 0015 and 15 are
    // the same item.
    const QString codigo = QString::number(StrToInt2(edtItem->text()));
    // A product may appear on one row only, so a second entry is refused rather than added to the
    // first.
    if (grid()->Locate(cCodigo, codigo)) Aviso(QStringLiteral("Item já informado."));
    grid()->Adicionar({codigo, edtDescricao->text().trimmed(), edtUn->text().trimmed(), CurrToStr2(3, edtQuantidade->Valor()),
                       CurrToStr2(edtUnitario->Valor()), CurrToStr2(edtQuantidade->Valor() * edtUnitario->Valor()) + u' '});
    tot();
    limparGets();
}

void TFormDevoluc_Reg::tot()
{
    Currency total;
    // Row 0 holds the titles, so the items start at row 1. The sum is taken from the subtotal
    // texts and therefore agrees with what the rows show.
    if (!grid()->Vazia())
        for (int r = 1; r < grid()->RowCount(); ++r) total += StrToCurr2(grid()->Cells(cSubtotal, r));
    edtTotal->setText(CurrToStr2(total) + u' ');
}

void TFormDevoluc_Reg::limparGets()
{
    for (QLineEdit *e : {edtItem, edtDescricao, edtUn}) e->clear();
    edtQuantidade->SetValor(Currency(0));
    edtUnitario->SetValor(Currency(0));
    edtSubtotal->setText(CurrToStr2(Currency(0)) + u' ');
    edtItem->setFocus();
}

void TFormDevoluc_Reg::processaF7()
{
    // A return opened by its number stops here, before anything is read from the grid or stored.
    if (Tag() > 0) Abort();
    VerificaEdits({edtResp}, {QStringLiteral("Código")});
    QList<LinhaDevolucaoEstoque> linhas;
    for (int r = 1; r < grid()->RowCount(); ++r) {
        // A row without a code is not an item, such as a blank row in a grid that has no entries.
        if (grid()->Cells(cCodigo, r).trimmed().isEmpty()) continue;
        LinhaDevolucaoEstoque l;
        // Only code, quantity and price go into the line. Description, unit and subtotal in the
        // grid are for the eye and are not handed over.
        l.codprod = grid()->Cells(cCodigo, r).toInt();
        l.quant = StrToCurr2(grid()->Cells(cQuantidade, r));
        l.unitario = StrToCurr2(grid()->Cells(cUnitario, r));
        linhas << l;
    }
    // The second entry of the list, index 1, is stored as F and any other index as C. The date is
    // parsed with the same format ProcAfterNovo wrote it in, so the two formats must stay equal.
    // The number returned is kept for Numero().
    numero_ = GravaDevolucaoEstoque(cbxOperacao->currentIndex() == 1 ? QStringLiteral("F") : QStringLiteral("C"),
                                    QDate::fromString(edtEmissao->text(), QStringLiteral("dd/MM/yyyy")),
                                    StrToInt2(edtResp->text()), linhas);
}

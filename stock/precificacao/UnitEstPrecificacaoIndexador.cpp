/*
 * Keeps the register of indexers and reprices products by one of them. In the adjustment form a
 * search fills the grid with suggested costs and prices and locks the search fields; the user then
 * marks rows, and posting reads the grid's texts back and applies them. A new entry unlocks the
 * fields for the next search. Both forms need the tIndexador model, so each has it registered as
 * it is shown.
 */
#include "stock/precificacao/UnitEstPrecificacaoIndexador.h"

#include "stock/posting/Indexador.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The order is shared with the headings in FormShow and the cells added in btnOKClick; cCodigo is
// column 0 and cSelecionado column 9.
enum Coluna { cCodigo, cNome, cPeso, cVariacao, cCusto, cLucro, cVenda, cCustoSug, cVendaSug, cSelecionado };

QString numero(Currency v, int decimais) { return CurrToStr2(v, decimais); }

}  // namespace

// The leading blanks are part of the value: marking and posting compare the whole cell text, so
// cells must be written with these constants.
const QString TFormEstPrecificacaoIndexador::Sim = QStringLiteral("   Sim");
const QString TFormEstPrecificacaoIndexador::Nao = QStringLiteral("   Não");

// May be called any number of times; the check keeps the second form to open from registering the
// model again.
void RegistraModeloIndexador()
{
    if (!Dados().Modelo(QStringLiteral("tIndexador")))
        Dados().RegistraModelo(QStringLiteral("tIndexador"), QStringLiteral("indexador"), QStringLiteral("codigo"));
}

// ---- register ------------------------------------------------------------------------

TFormRegIndexador::TFormRegIndexador(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegIndexador"));
    setWindowTitle(QStringLiteral("Indexadores"));
    auto *f = new QFormLayout(pnlCampos());
    CodigoEDescricaoDoCadastro(f, pnlCampos(), edtCODIGO, edtNOME, 30);
    edtValor = NovoEditNum(pnlCampos(), "edtValor", 2);
    f->addRow(QStringLiteral("Valor:"), edtValor);
    edtPesoL = NovaCaixa(pnlCampos(), "edtPesoL", QStringLiteral("Considerar Peso Líq. na Formação do Custo do Item."));
    f->addRow(edtPesoL);
    f->addRow(NovoBotaoProtegido(pnlCampos(), "btnReajustePreco", QStringLiteral("Reajuste de Custo/Venda por Indexador"),
                    [] { AbrirForm<TFormEstPrecificacaoIndexador>(0, true); }));
}

void TFormRegIndexador::FormShow()
{
    // Has to come before the next line, which dereferences the model pointer.
    RegistraModeloIndexador();
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tIndexador")), QStringLiteral("CODIGO"));
    RotulaColunas({{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"VALOR", "Valor"}, {"PESOL", "Peso Líq. na Variação"}});
    ExigeColunas({"NOME"});
    // The base step runs last, once the data set, the captions and the required column are in
    // place.
    TFormReg::FormShow();
}

// ---- adjustment ----------------------------------------------------------------------

TFormEstPrecificacaoIndexador::TFormEstPrecificacaoIndexador(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstPrecificacaoIndexador"));
    setWindowTitle(QStringLiteral("Precificação por Indexador"));
    auto *f = new QFormLayout(pnlCampos());
    auto *ind = new QHBoxLayout;
    edtCodInd = NovoControle<QLineEdit>(pnlCampos(), "edtCodInd");
    // Allows up to four digits; an empty field passes here and is refused only when the search
    // starts.
    edtCodInd->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtCodInd));
    edtNomeInd = NovoPainel(pnlCampos(), "edtNomeInd");
    edtNomeInd->setMinimumWidth(200);
    edtValorInd = NovoPainel(pnlCampos(), "edtValorInd");
    edtValorInd->setMinimumWidth(80);
    ind->addWidget(edtCodInd);
    ind->addWidget(edtNomeInd);
    ind->addWidget(new QLabel(QStringLiteral("Valor:"), pnlCampos()));
    ind->addWidget(edtValorInd);
    f->addRow(QStringLiteral("Indexador:"), ind);
    edtDescricao = NovoControle<QLineEdit>(pnlCampos(), "edtDescricao");
    edtDescricao->setMaxLength(40);
    f->addRow(QStringLiteral("Descrição Item (Vazio para todos):"), edtDescricao);
    auto *opcoes = new QHBoxLayout;
    boxCusto = NovaCaixa(pnlCampos(), "boxCusto", QStringLiteral("Atualizar Custo."));
    boxVenda = NovaCaixa(pnlCampos(), "boxVenda", QStringLiteral("Atualizar Venda."));
    btnOK = NovoBotaoProtegido(pnlCampos(), "btnOK", QStringLiteral("Pesquisar"), [this] { btnOKClick(); });
    auto *f6 = NovoBotaoProtegido(pnlCampos(), "btnF6", QStringLiteral("F6 - Selecionar"), [this] { btnF6Click(); });
    f6->setToolTip(QStringLiteral("Ativa ou não o registro selecionado."));
    opcoes->addWidget(btnOK);
    opcoes->addWidget(boxCusto);
    opcoes->addWidget(boxVenda);
    opcoes->addStretch();
    opcoes->addWidget(f6);
    opcoes->addWidget(NovoBotaoProtegido(pnlCampos(), "btnSelectAll", QStringLiteral("Select.Todos"), [this] { btnSelectAllClick(); }));
    f->addRow(opcoes);
    AoSairProtegido(edtCodInd, [this] { edtCodIndExit(); });
    // a double click marks the row, as F6 does; it never posts the prices
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // Connected after the disconnect, which would otherwise remove this connection along with the
    // inherited one.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    SetAfterNovo();
}

void TFormEstPrecificacaoIndexador::FormShow()
{
    RegistraModeloIndexador();
    TFormRegLancto::FormShow();
    // The rows are calculated suggestions, not stored records, so the delete button is hidden; the
    // test covers a form that has no such button.
    if (auto *apaga = Controle(QStringLiteral("btnF3")))
        apaga->hide();
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Peso Líq."),
                        QStringLiteral("Variação"), QStringLiteral("Custo Cad."), QStringLiteral("Lucro Cad."),
                        QStringLiteral("Venda Cad."), QStringLiteral("Custo Sugerido"), QStringLiteral("Venda Sugerida"),
                        QStringLiteral("Selecionado")});
    boxCusto->setChecked(true);
    boxVenda->setChecked(true);
    // Called here as well, so that the first display starts in the same state as a new entry.
    ProcAfterNovo();
}

// Undoes the lock set at the end of btnOKClick. Both places list the same three widgets, so one
// added to the lock must be added here too, or it stays disabled.
void TFormEstPrecificacaoIndexador::ProcAfterNovo()
{
    for (QWidget *w : {static_cast<QWidget *>(edtCodInd), static_cast<QWidget *>(edtDescricao), static_cast<QWidget *>(btnOK)})
        w->setEnabled(true);
    edtCodInd->setFocus();
}

void TFormEstPrecificacaoIndexador::edtCodIndExit()
{
    // Clears the value together with the name, so that an emptied code does not leave the previous
    // indexer's value on show.
    if (edtCodInd->text().trimmed().isEmpty()) {
        edtNomeInd->clear();
        edtValorInd->clear();
        return;
    }
    // The value lands in a panel, and btnOKClick later takes it from there.
    SQL_Browser(*Dados().Modelo(QStringLiteral("tIndexador")), edtCodInd->text(),
                QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                {edtCodInd, edtNomeInd, edtValorInd});
}

void TFormEstPrecificacaoIndexador::btnOKClick()
{
    VerificaEdits({edtCodInd}, {QStringLiteral("Indexador")});
    // Answering no leaves before the grid is cleared, so the rows of an earlier search stay.
    if (!pergunta(QStringLiteral("Dados OK?")))
        throw EAbort();
    // Taken from the panel, not read from the table again: the calculation uses the value the user
    // has just confirmed on screen.
    const Currency valor = StrToCurr2(edtValorInd->text());
    grid()->Limpar();
    const ReajusteIndexador r = CarregaReajusteIndexador(StrToInt2(edtCodInd->text()), valor, edtDescricao->text());
    // The weight column is of use only when the indexer works by weight, so it is hidden
    // otherwise; it keeps its position, and the column numbers stay valid.
    grid()->setColumnHidden(cPeso, !r.porPeso);
    // Weight and variation are written with three decimals and the money values with two. The
    // loaded selection decides whether a row starts as Sim or Nao.
    for (const LinhaReajusteIndexador &l : r.linhas)
        grid()->Adicionar({QString::number(l.codigo), l.nome, numero(l.pesoLiquido, 3), numero(l.variacao, 3),
                           numero(l.custo, 2), numero(l.lucro, 2), numero(l.venda, 2), numero(l.custoSugerido, 2),
                           numero(l.vendaSugerida, 2), l.selecionado ? Sim : Nao});
    // Locked while the grid is loaded, so that the indexer and the description on screen keep
    // matching the rows calculated from them.
    for (QWidget *w : {static_cast<QWidget *>(edtCodInd), static_cast<QWidget *>(edtDescricao), static_cast<QWidget *>(btnOK)})
        w->setEnabled(false);
    grid()->Primeiro();
    grid()->setFocus();
}

void TFormEstPrecificacaoIndexador::btnF6Click()
{
    if (grid()->Vazia())
        return;
    const int linha = grid()->Row();
    // A toggle: Sim becomes Nao, and any other content becomes Sim.
    grid()->SetCells(cSelecionado, linha, grid()->Cells(cSelecionado, linha) == Sim ? Nao : Sim);
}

void TFormEstPrecificacaoIndexador::btnSelectAllClick()
{
    if (grid()->Vazia())
        return;
    const int atual = grid()->Row();
    for (int linha = 1; linha < grid()->RowCount(); ++linha)
        grid()->SetCells(cSelecionado, linha, Sim);
    // Puts the cursor back on the row where the user was before all were marked.
    grid()->SetRow(atual);
}

bool TFormEstPrecificacaoIndexador::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    // Only Enter without modifiers marks a row; Ctrl+Enter, for example, goes on to the base form.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier && focusWidget() == grid()) {
        ExecutaProtegido([this] { btnF6Click(); });
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, mods);
}

void TFormEstPrecificacaoIndexador::processaF7()
{
    // the values as the grid shows them
    QList<LinhaReajusteIndexador> linhas;
    // Every row is handed over, marked or not, and only its code, suggestions and selection are
    // filled in. Since the suggestions come from cells with two decimals, a finer fraction from
    // the calculation is not applied.
    for (int linha = 1; linha < grid()->RowCount(); ++linha) {
        LinhaReajusteIndexador l;
        l.codigo = StrToInt2(grid()->Cells(cCodigo, linha));
        l.custoSugerido = StrToCurr2(grid()->Cells(cCustoSug, linha));
        l.vendaSugerida = StrToCurr2(grid()->Cells(cVendaSug, linha));
        // A row without a positive code never counts as selected, even if select-all has marked
        // it.
        l.selecionado = l.codigo > 0 && grid()->Cells(cSelecionado, linha) == Sim;
        linhas << l;
    }
    // The two checkboxes are read at posting time, so they can still be changed after the search;
    // cost and sale price are switched separately.
    AplicaReajusteIndexador(linhas, boxCusto->isChecked(), boxVenda->isChecked());
}

bool TFormEstPrecificacaoIndexador::FormCloseQuery()
{
    // With no rows loaded, or with the work already saved, there is nothing to lose and the window
    // closes at once.
    if (grid()->Vazia() || Salvo())
        return true;
    // a loaded grid, once abandoned, gives way to a new entry
    if (TFormRegLancto::FormCloseQuery())
        novo();
    // Returned whether or not the user gave up the loaded rows, so the window stays open in both
    // cases; giving them up only starts a new entry, and closing takes another request.
    return false;
}

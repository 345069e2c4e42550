/*
 * Loads one purchase's items into dados_, shows them in the grid and collects a price and a
 * "similar" mark for each. Grid row l belongs to dados_.linhas[l - 1], and linha joins the two:
 * computed figures come from the list, the user's two choices from the cells. A search or Tag sets
 * compra_, ProcessarConsulta then fills the screen, and processaF7 sends compra_ and the joined
 * lines to FinalizaPrecificacao. ProcAfterNovo takes the screen back to the search.
 */
#include "purchasing/precificacao/UnitCompraPrecificacao.h"

#include "purchasing/relatorios/RelatoriosCompra.h"

#include "registers/produtos/DialogosEstoque.h"
#include "registers/produtos/UnitPrecificacaoItem.h"
#include "registers/produtos/UnitRegEstoque.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString valor(Currency v, int decimais = 2) { return CurrToStr2(v, decimais); }
QString perc(Currency v) { return CurrToStr2(v, 2) + QLatin1Char('%'); }
// The cell text is where the mark is kept, so writing and comparing must use this same constant:
// mostraLinha and marcaSimilar write it, linha and marcaSimilar test it.
const QString kSim = QStringLiteral("Sim");

}  // namespace

TFormCompraPrecificacao::TFormCompraPrecificacao(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormCompraPrecificacao"));
    setWindowTitle(QStringLiteral("Precificação de Itens"));
    auto *f = new QFormLayout(pnlCampos());
    auto *busca = new QHBoxLayout;
    edtNotaManu = NovoEdit(pnlCampos(), "edtNotaManu", 12);
    btnConsultar = NovoBotaoProtegido(pnlCampos(), "btnConsultar", QStringLiteral("Pesquisar"), [this] { btnConsultarClick(); });
    busca->addWidget(edtNotaManu);
    busca->addWidget(btnConsultar);
    busca->addStretch();
    f->addRow(QStringLiteral("Nota:"), busca);
    auto *paineis = new QHBoxLayout;
    pnlNota = NovoPainel(pnlCampos(), "pnlNota", 100);
    pnlValor = NovoPainel(pnlCampos(), "pnlValor", 100);
    pnlFornecedor = NovoPainel(pnlCampos(), "pnlFornecedor", 300);
    paineis->addWidget(pnlNota);
    paineis->addWidget(new QLabel(QStringLiteral("Valor:"), pnlCampos()));
    paineis->addWidget(pnlValor);
    paineis->addWidget(new QLabel(QStringLiteral("Fornecedor:"), pnlCampos()));
    paineis->addWidget(pnlFornecedor, 1);
    f->addRow(QStringLiteral("Nota Fiscal:"), paineis);
    auto *acoes = new QHBoxLayout;
    btnF4 = NovoBotaoProtegido(pnlCampos(), "btnF4", QStringLiteral("F4 - Editar"),
                               QStringLiteral("F4 - Editar"), [this] { btnF4Click(); });
    btnF6 = NovoBotaoProtegido(pnlCampos(), "btnF6", QStringLiteral("F6 - Precificar"),
                               QStringLiteral("F6 - Precificar"), [this] { btnF6Click(); });
    btnAplicSugestao = NovoBotaoProtegido(pnlCampos(), "btnAplicSugestao", QStringLiteral("Aplicar Sugestão"),
                                          QStringLiteral("Aplica as sugestões nos itens."), [this] { btnAplicSugestaoClick(); });
    btnPrint = NovoBotaoProtegido(pnlCampos(), "btnPrint", QStringLiteral("Imprimir"),
                                  QStringLiteral("Imprimir"), [this] { btnPrintClick(); });
    btnCtrlT = NovoBotaoProtegido(pnlCampos(), "btnCtrlT", QStringLiteral("Ctrl+T - Tabela de Preço"),
                                  QStringLiteral("Ctrl+T - Tabela de Preço"), [this] { btnCtrlTClick(); });
    boxSolicitacao = NovaCaixa(pnlCampos(), "boxSolicitacao", QStringLiteral("Enviar para Planilha de Solicitações."));
    // The casts give the braced list a single element type; buttons and a check box mixed would
    // not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(btnF4), static_cast<QWidget *>(btnF6), static_cast<QWidget *>(btnAplicSugestao),
                       static_cast<QWidget *>(btnPrint), static_cast<QWidget *>(btnCtrlT), static_cast<QWidget *>(boxSolicitacao)})
        acoes->addWidget(w);
    acoes->addStretch();
    f->addRow(acoes);
    AoSairProtegido(edtNotaManu, [this] { edtNotaManuExit(); });
    // a double click prices the row, as F6 does; it never finishes the pricing
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    SetAfterNovo();
    resize(1150, 560);
}

void TFormCompraPrecificacao::FormShow()
{
    const bool tabelas = tConfig::AtTabPreco();
    // The request box and the price table button exclude each other: AtTabPreco shows the button,
    // otherwise the box appears. FormKeyDown and processaF7 rely on this visibility.
    boxSolicitacao->setVisible(!tabelas);
    btnCtrlT->setVisible(tabelas);
    TFormRegLancto::FormShow();
    if (auto *apaga = Controle(QStringLiteral("btnF3"))) apaga->hide();
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qt.Entrada"), QStringLiteral("Custo Ant."),
                        QStringLiteral("Custo Atual"), QStringLiteral("Venda"), QStringLiteral("Lucro"), QStringLiteral("Mrg.Custo"),
                        QStringLiteral("Mrg.Venda"), QStringLiteral("Sugestão"), QStringLiteral("Seu Preço"),
                        QStringLiteral("Precif. Similar"), QStringLiteral("Situação")});
    // Two fixed widths plus one for each column from cQtEntrada (2) to cSituacao (12) make 13, as
    // many as the captions above. A column added to the enum needs its caption too.
    QList<int> larguras{70, 400};
    for (int c = cQtEntrada; c <= cSituacao; ++c) larguras << 65;
    grid()->SetLarguras(larguras);
    // With a purchase given by Tag the search is locked and the items load at once; otherwise the
    // screen starts blank and waits for a note number.
    if (Tag() > 0) {
        edtNotaManu->setEnabled(false);
        btnConsultar->setEnabled(false);
        compra_ = Tag();
        ProcessarConsulta();
    } else {
        ProcAfterNovo();
    }
}

// F6, printing and F7 make sense once items are loaded, so they are hidden during the search. The
// F7 button is not a member here, so it is looked up by name and skipped if absent.
void TFormCompraPrecificacao::mostraBotoes(bool visiveis)
{
    for (QWidget *w : {static_cast<QWidget *>(btnF6), static_cast<QWidget *>(btnPrint)}) w->setVisible(visiveis);
    if (auto *f7 = Controle(QStringLiteral("btnF7"))) f7->setVisible(visiveis);
}

// Emptying dados_ along with the grid matters, since Linhas counts the list and not the rows. The
// note field is enabled before it gets the focus because a disabled widget cannot take it.
void TFormCompraPrecificacao::ProcAfterNovo()
{
    compra_ = 0;
    dados_ = tCompraPrecificacao();
    grid()->Limpar();
    for (QLabel *l : {pnlNota, pnlValor, pnlFornecedor}) l->clear();
    edtNotaManu->clear();
    edtNotaManu->setEnabled(true);
    btnConsultar->setEnabled(true);
    mostraBotoes(false);
    edtNotaManu->setFocus();
}

void TFormCompraPrecificacao::edtNotaManuExit() { edtNotaManu->setText(soNumero(edtNotaManu->text())); }

void TFormCompraPrecificacao::btnConsultarClick()
{
    // Repeated here so the search gets the cleaned number even if the field has not lost the
    // focus.
    edtNotaManuExit();
    VerificaEdits({edtNotaManu}, {QStringLiteral("Nota")});
    // On an abort the cursor goes back to the note and the exception travels on, so the loading
    // below is skipped. The search fields are locked after a successful load, which leaves them
    // open for another try when loading fails.
    try {
        compra_ = LocalizaCompraParaPrecificar(edtNotaManu->text());
    } catch (const EAbort &) {
        edtNotaManu->setFocus();
        throw;
    }
    ProcessarConsulta();
    edtNotaManu->setEnabled(false);
    btnConsultar->setEnabled(false);
    grid()->setFocus();
}

// The position in this list is the column number, so the order must be that of the Coluna enum.
// Costs carry four decimals, the quantity three and prices two.
void TFormCompraPrecificacao::mostraLinha(int l, const tLinhaPrecificacao &x)
{
    const QStringList celulas{QString::number(x.codprod), x.nome, valor(x.qtEntrada, 3), valor(x.custoAnt, 4), valor(x.custo, 4),
                              valor(x.venda), perc(x.lucro), perc(x.mrgCusto), perc(x.mrgVenda), valor(x.sugestao),
                              valor(x.seuPreco), x.similar ? kSim : QString(), x.ativo ? QStringLiteral("Ativo")
                                                                                           : QStringLiteral("Inativo")};
    for (int c = 0; c < celulas.size(); ++c) grid()->SetCells(c, l, celulas[c]);
}

// Grid rows count from 1 because row 0 is the heading, hence l - 1. A row outside the list starts
// from an empty line and takes just the price and the mark from the cells.
tLinhaPrecificacao TFormCompraPrecificacao::linha(int l) const
{
    tLinhaPrecificacao x = (l >= 1 && l <= dados_.linhas.size()) ? dados_.linhas[l - 1] : tLinhaPrecificacao();
    x.seuPreco = StrToCurr2(grid()->Cells(cSeuPreco, l));
    x.similar = grid()->Cells(cSimilar, l) == kSim;
    return x;
}

QList<tLinhaPrecificacao> TFormCompraPrecificacao::Linhas() const
{
    QList<tLinhaPrecificacao> r;
    for (int l = 1; l <= dados_.linhas.size(); ++l) r << linha(l);
    return r;
}

void TFormCompraPrecificacao::ProcessarConsulta()
{
    grid()->Limpar();
    // calculo_ is kept as a member because AtuLinha needs it again to recompute a single row.
    dados_ = CarregaCompraPrecificacao(compra_, calculo_);
    pnlNota->setText(dados_.refcia);
    pnlValor->setText(CurrToStr2(dados_.valor, 2) + QLatin1Char(' '));
    // The code is padded to four digits: 37 is shown as " 0037." before the name.
    pnlFornecedor->setText(QStringLiteral(" %1.").arg(dados_.fornec, 4, 10, QLatin1Char('0')) + dados_.nomeFornec);
    for (const tLinhaPrecificacao &l : std::as_const(dados_.linhas)) {
        grid()->Adicionar({QString::number(l.codprod)});
        // Row() is taken as the row just added, so the line is written where Adicionar left the
        // grid.
        mostraLinha(grid()->Row(), l);
    }
    mostraBotoes(true);
    grid()->Primeiro();
    grid()->setFocus();
}

// Starting from linha brings the price and mark in the cells into the recalculation. The result
// goes back to both the list and the grid, which must stay equal for the next call of linha.
void TFormCompraPrecificacao::AtuLinha()
{
    const int l = grid()->Row();
    if (l < 1 || l > dados_.linhas.size()) return;
    tLinhaPrecificacao x = linha(l);
    AtualizaLinhaPrecificacao(calculo_, compra_, x);
    dados_.linhas[l - 1] = x;
    mostraLinha(l, x);
}

void TFormCompraPrecificacao::marcaSimilar()
{
    if (grid()->Vazia()) return;
    const int l = grid()->Row();
    grid()->SetCells(cSimilar, l, grid()->Cells(cSimilar, l) == kSim ? QString() : kSim);
}

void TFormCompraPrecificacao::btnAplicSugestaoClick()
{
    // The text is copied cell to cell over any price already typed; dados_ keeps its old values
    // until linha reads the cells.
    for (int l = 1; l <= dados_.linhas.size(); ++l) grid()->SetCells(cSeuPreco, l, grid()->Cells(cSugestao, l));
}

void TFormCompraPrecificacao::btnF6Click()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int l = grid()->Row();
    const tLinhaPrecificacao x = linha(l);
    TFormPrecificacaoItem d(this);
    d.SetProduto(x.codprod);
    d.SetNaoSalvarVenda();
    // A price already chosen for the row replaces the one the item dialog opened with; zero counts
    // as not chosen.
    if (x.seuPreco > Currency()) d.edtVenda->SetValor(x.seuPreco);
    Dialogos::Executa(d);
    if (!d.isOk()) return;
    const Currency preco = d.edtVenda->Valor();
    // Refreshing rewrites the whole row, "Seu Preço" included. That is why the new price is read
    // from the dialog before this and put into the cell as the last step; the other way round it
    // could be overwritten.
    AtuLinha();
    const int similares = est_QtSimilares(x.codprod);
    if (similares > 0 && pergunta(QStringLiteral("O item selecionado possui %1 produtos similares. \n Gostaria de marcar para "
                                                 "alterar seus preços ao finalizar?!")
                                      .arg(similares)))
        marcaSimilar();
    grid()->SetCells(cSeuPreco, l, valor(preco));
}

void TFormCompraPrecificacao::btnF4Click()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    if (!SessaoAtual().podeCadastrarProduto)
        Aviso(QStringLiteral("Função indisponível neste momento.\nFavor contactar o Administrador do Sistema para liberação."));
    AbrirForm<TFormRegEstoque>(StrToInt2(grid()->Cells(cCodigo, grid()->Row())), true);
    // The product may have been changed in its register, so the row is computed again.
    AtuLinha();
}

void TFormCompraPrecificacao::btnCtrlTClick()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    AbrirForm<TFormRegEstoqueTabpreco>(StrToInt2(grid()->Cells(cCodigo, grid()->Row())));
}

void TFormCompraPrecificacao::btnPrintClick()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    // The query is declared before the report that reads it, so it is destroyed after it.
    TQuery q;
    SQL_Consulta(PreparaImpressaoPrecificacao(Linhas()), &q);
    TFormRelatCompraItensParaPrecific r;
    r.SetDataSet(q);
    r.SetTitulo(TituloImpressaoPrecificacao(dados_));
    r.Visualizar();
}

// Enter counts for the similar mark when the grid has the focus and holds rows; in the edit fields
// it goes to the base class. Returning true tells the caller that the key was used.
bool TFormCompraPrecificacao::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && focusWidget() == grid() && !grid()->Vazia()) {
        marcaSimilar();
        return true;
    }
    if (tecla == Qt::Key_T && (modificadores & Qt::ControlModifier) && btnCtrlT->isVisible()) {
        ExecutaProtegido([this] { btnCtrlTClick(); });
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, modificadores);
}

void TFormCompraPrecificacao::processaF7()
{
    // A hidden box counts as unticked, so no requests are asked for while price tables are in use.
    FinalizaPrecificacao(compra_, Linhas(), boxSolicitacao->isVisible() && boxSolicitacao->isChecked());
}

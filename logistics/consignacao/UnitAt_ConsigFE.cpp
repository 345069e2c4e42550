/*
 * Settles one consignment, whose code is in Tag. FormShow loads the header into cab_ and the
 * products into itens_; btnIncluirClick and btnInativaClick change that list, and mostraGrade
 * followed by atuTotal bring the grid, the remaining quantities and the order button up to date.
 * Grid row r always stands for itens_[r - 1], because row 0 is the heading. ProcessarRelat passes
 * the list and the note to consig_Finaliza, while btnF6Click can turn the effected quantities into
 * an order.
 */
#include "logistics/consignacao/UnitAt_ConsigFE.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "sales/wholesale/UnitAt_PedLancto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Grid columns in the order given to SetColunas and filled by mostraGrade; the three must change
// together. cRestante is 7, the eighth column.
enum { cCodigo, cDescricao, cUn, cConsignado, cEfetivado, cDevolvido, cInclusao, cRestante, cUnitario, cColunas };

// Quantities are shown with three decimals, the same number edtQuant accepts.
QString qt(Currency c) { return CurrToStr2(3, c); }

} // namespace

TFormAt_ConsigFE::TFormAt_ConsigFE(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_ConsigFE"));
    setWindowTitle(QStringLiteral("Consignação"));
    auto *lay = new QVBoxLayout(pnlCampos());
    QWidget *p = pnlCampos();
    lay->addWidget(new QLabel(QStringLiteral("Módulo para Fechamento/Finalização."), p));
    lblSubTitulo = NovoRotulo(p, "lblSubTitulo");
    lay->addWidget(lblSubTitulo);
    lay->addWidget(new QLabel(QStringLiteral("Nota de Observação da Consignação (alterável ao registro):"), p));
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(60);
    lay->addWidget(edtObs);
    auto *linha = new QWidget(p);
    auto *g = new QGridLayout(linha);
    g->setContentsMargins(0, 0, 0, 0);
    // The index is cast to OperacaoConsig in btnIncluirClick, so the texts must keep the order of
    // that enum.
    boxOp = NovaLista(linha, "boxOp", {QStringLiteral("Efetivação"), QStringLiteral("Devolução"), QStringLiteral("Inclusão")});
    edtCodigo = NovoEditDigitos(linha, "edtCodigo", 6);
    edtCodigo->setMaximumWidth(80);
    edtDescricao = NovoEdit(linha, "edtDescricao");
    edtDescricao->setReadOnly(true);
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    edtUn = NovoEdit(linha, "edtUn");
    edtUn->setReadOnly(true);
    edtUn->setFocusPolicy(Qt::NoFocus);
    edtUn->setMaximumWidth(40);
    // Never shown: it only gives the product lookup a place to put the VENDA field.
    edtVenda = NovoRotulo(linha, "edtVenda");
    edtVenda->setVisible(false);
    edtQuant = NovoControle<TEditNum>(linha, "edtQuant");
    edtQuant->SetDecimais(3);
    edtQuant->SetNegativo(false);
    edtQuant->setMaximumWidth(100);
    btnIncluir = NovoBotao(linha, "btnIncluir", QStringLiteral("Incluir"));
    // Labels go in row 0 and controls in row 1, one column each. After the five pairs c is 5,
    // which places the "Incluir" button right after the quantity.
    int c = 0;
    for (const auto &[rotulo, w] : {std::pair{"Operação:", static_cast<QWidget *>(boxOp)}, std::pair{"Código:", static_cast<QWidget *>(edtCodigo)},
                                    std::pair{"Descrição:", static_cast<QWidget *>(edtDescricao)}, std::pair{"Un.:", static_cast<QWidget *>(edtUn)},
                                    std::pair{"Quantidade:", static_cast<QWidget *>(edtQuant)}}) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), linha), 0, c);
        g->addWidget(w, 1, c++);
    }
    g->setColumnStretch(2, 1);
    g->addWidget(btnIncluir, 1, c++);
    lay->addWidget(linha);
    tgrid = NovoControle<tGrade>(p, "tgrid");
    tgrid->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Consignado"),
                       QStringLiteral("Efetivado"), QStringLiteral("Devolvido"), QStringLiteral("Inclusão"), QStringLiteral("Restante"),
                       QStringLiteral("Unitário")});
    tgrid->SetLarguras({70, 300, 40, 90, 90, 90, 90, 90, -1});
    tgrid->ExpandirColuna(cDescricao);
    lay->addWidget(tgrid, 1);

    // the bottom buttons before the base's "Finalizar" and "Cancelar"
    auto *botoes = Controle<QWidget>("pnlBotoes");
    auto *lb = qobject_cast<QBoxLayout *>(botoes->layout());
    btnF6 = NovoBotao(botoes, "btnF6", QStringLiteral("F6 - Gerar Pedido"));
    btnInativa = NovoBotao(botoes, "btnInativa", QStringLiteral("Inativar"));
    btnHistoricoItem = NovoBotao(botoes, "btnHistoricoItem", QStringLiteral("Histórico do Item"));
    // Inserting at 0, 1 and 2 pushes the base's own buttons to the right and keeps the order of
    // this list.
    for (int i = 0; QPushButton *b : {btnF6, btnInativa, btnHistoricoItem}) lb->insertWidget(i++, b);
    Controle<QPushButton>("btnOK")->setText(QStringLiteral("Finalizar"));

    using F = TFormAt_ConsigFE;
    AoClicarProtegido(btnIncluir, this, &F::btnIncluirClick);
    AoClicarProtegido(btnF6, this, &F::btnF6Click);
    AoClicarProtegido(btnInativa, this, &F::btnInativaClick);
    AoClicarProtegido(btnHistoricoItem, this, &F::btnHistoricoItemClick);
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
}

// Tag must hold the consignment's code before the form is shown, as header, title and items are
// all read by it.
void TFormAt_ConsigFE::FormShow()
{
    TFormConfRelat2::FormShow();
    for (QLineEdit *e : {edtCodigo, edtDescricao, edtUn}) e->clear();
    edtVenda->clear();
    edtQuant->SetValor(Currency(0));
    cab_ = consig_Cabecalho(Tag());
    // The number is padded with zeros to four digits: 37 becomes 0037, and 12345 stays whole.
    setWindowTitle(QStringLiteral("Consignação nº %1").arg(Tag(), 4, 10, QLatin1Char('0')));
    edtObs->setPlainText(cab_.obs);
    lblSubTitulo->setText(QStringLiteral("Efetivado em ") + cab_.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" para ") +
                          cab_.nomeResp);
    itens_ = consig_Itens(Tag());
    // The rows must exist before atuTotal, which writes into them.
    mostraGrade();
    atuTotal();
    if (!tgrid->Vazia()) tgrid->SetRow(1);
    edtCodigo->setFocus();
}

// Rebuilds the grid from itens_, one row per item in list order. The selected row is read before
// the grid is emptied and then put back, limited to the number of items: row 5 with three items
// left becomes row 3.
void TFormAt_ConsigFE::mostraGrade()
{
    const int atual = tgrid->Vazia() ? 1 : tgrid->Row();
    tgrid->Limpar();
    for (const ItemConsig &i : itens_)
        tgrid->Adicionar({QString::number(i.codigo), i.Descricao(), i.un, qt(i.consignado), qt(i.efetivado), qt(i.devolvido), qt(i.inclusao),
                          qt(i.Restante()), CurrToStr2(i.unitario)});
    if (!tgrid->Vazia()) tgrid->SetRow(qMin(atual, int(itens_.size())));
}

// Looks the product up when the field loses focus. The names of the fields and the list of
// controls pair up by position. If nothing is found, all four are cleared, so no half-filled
// product remains.
void TFormAt_ConsigFE::edtCodigoExit()
{
    edtDescricao->clear();
    edtUn->clear();
    edtVenda->clear();
    if (edtCodigo->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"));
    if (!m || !SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME;UN;VENDA"), {edtCodigo, edtDescricao, edtUn, edtVenda})) {
        edtCodigo->clear();
        edtDescricao->clear();
        edtUn->clear();
        edtVenda->clear();
    }
}

void TFormAt_ConsigFE::btnIncluirClick()
{
    edtCodigo->setFocus();
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    const OperacaoConsig op = OperacaoConsig(boxOp->currentIndex());
    const int produto = StrToInt2(edtCodigo->text());
    // The entry is checked against the current items before the user is asked to confirm, so the
    // question appears only for an entry that passed.
    consig_ChecaLancamento(itens_, op, produto, edtQuant->Valor());
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    ProdutoConsig p = consig_Produto(produto);
    // Returns the item's index in itens_, which the selection below turns into a grid row by
    // adding 1: index 2 is row 3.
    const int linha = consig_Lanca(itens_, op, p, edtQuant->Valor());
    edtQuant->SetValor(Currency(0));
    edtUn->clear();
    edtDescricao->clear();
    mostraGrade();
    tgrid->SetRow(linha + 1);
    atuTotal();
}

// Works out again what depends on the quantities: the settled flag, the remaining column and the
// order button, visible only while some quantity was effected. It expects a grid row for each
// item, so call it after mostraGrade when the list has changed.
void TFormAt_ConsigFE::atuTotal()
{
    quitada_ = consig_Quitada(itens_);
    for (int l = 0; l < itens_.size(); ++l) tgrid->SetCells(cRestante, l + 1, qt(itens_[l].Restante()));
    btnF6->setVisible(consig_TotalEfetivado(itens_) > Currency(0));
}

void TFormAt_ConsigFE::btnInativaClick()
{
    if (tgrid->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    const int linha = tgrid->Row();
    // The row is turned into an index by taking off the heading. The item is changed in the list
    // itself, so the grid has to be redrawn from it.
    consig_AlternaInativo(itens_[linha - 1]);
    mostraGrade();
    atuTotal();
}

void TFormAt_ConsigFE::btnHistoricoItemClick()
{
    if (tgrid->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    consig_AbreHistorico(Tag(), itens_[tgrid->Row() - 1].codigo, q);
    RotulaCampos(q, {{"data", "Data"}, {"quant", "Quantidade"}, {"usuario", "Usuário"}});
    SQL_ExibeResultado(q, QStringLiteral("Transações do Item na Consignação nº %1").arg(Tag(), 4, 10, QLatin1Char('0')));
}

void TFormAt_ConsigFE::btnF6Click()
{
    // the order form takes the customer and each effected item through its own checks
    auto f = std::make_unique<TFormAt_PedLancto>(this);
    f->conduzido = true;
    f->edtResp->setText(QString::number(cab_.resp));
    // Filling a field by code does not make it lose focus, so the form's exit handlers are called
    // by hand, as if the user had typed and moved on.
    f->edtRespExit();
    for (const ItemConsig &i : itens_) {
        // Items with nothing effected are left out: effected quantities of 2, 0 and 5 give two
        // order lines.
        if (i.efetivado <= Currency(0)) continue;
        f->edtCodProd->setText(QString::number(i.codigo));
        f->edtCodProdExit();
        f->edtQuantProd->SetValor(i.efetivado);
        // Quantity and price are set after the product's exit handler, so the consignment's own
        // unit price is the last value written before the line is included.
        f->edtUnitario->SetValor(i.unitario);
        f->btnIncluirClick();
    }
    f->conduzido = true;
    f->SetTag(0);
    Dialogos::Executa(*f);
}

// The form closes only if consig_Finaliza returns normally; an exception skips close() and leaves
// the entries on screen.
void TFormAt_ConsigFE::ProcessarRelat()
{
    consig_Finaliza(Tag(), itens_, edtObs->toPlainText());
    close();
}

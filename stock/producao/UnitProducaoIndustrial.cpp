/*
 * Edits the composition of one finished product: its raw materials with quantity and cost, its
 * yield and its operational cost. The screen has two states, told apart by whether the material
 * panel is visible: first a product code is entered, then btnAcessarClick loads the stored
 * composition into the grid and locks the code. From there the grid is the working copy, and
 * processaF7 hands it whole to est_GravaComposicao. An item search leaves its result in the shared
 * CheckCadEstoque() record, which has to be read before another search replaces it.
 */
#include "stock/producao/UnitProducaoIndustrial.h"

#include "stock/dialogos/RotulosAcima.h"
#include "stock/posting/ComposicaoProducao.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// a product name is read whole in its panel
constexpr int LarguraDescricao = 180;
} // namespace

namespace {

// Kept outside the class because AbreComposicao must set it before the window exists, and the
// constructor takes only a parent.
int g_preDefinido = 0;

// processaF7 reads quantities back from this text, so fewer decimals here would round what gets
// saved.
QString quantidade(Currency q) { return fCurrStr(3, q); }

} // namespace

void TFormProducaoIndustrial::SetProdutoPreDefinido(int codigo) { g_preDefinido = codigo; }
int TFormProducaoIndustrial::ProdutoPreDefinido() { return g_preDefinido; }

void TFormProducaoIndustrial::AbreComposicao(int produto)
{
    SetProdutoPreDefinido(produto);
    // The guard clears the product whether AbrirForm returns or throws, so a later ordinary
    // opening does not load it again. FormShow therefore has to run while AbrirForm is still
    // executing.
    struct Limpa { ~Limpa() { SetProdutoPreDefinido(0); } } limpa;
    AbrirForm<TFormProducaoIndustrial>();
}

TFormProducaoIndustrial::TFormProducaoIndustrial(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormProducaoIndustrial"));
    setWindowTitle(QStringLiteral("Composição"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *cab = new QGridLayout;
    edtCodigo = NovoControle<QLineEdit>(p, "edtCodigo");
    lblDescricao = NovoPainel(p, "lblDescricao");
    lblDescricao->setMinimumWidth(LarguraDescricao);
    lblUn = NovoPainel(p, "lblUn");
    lblGrade = NovoPainel(p, "lblGrade");
    lblCor = NovoPainel(p, "lblCor");
    edtRendimento = NovoEditNum(p, "edtRendimento", 3);
    lblCustoMat = NovoPainel(p, "lblCustoMat");
    lblCustoMat->setToolTip(QStringLiteral("Custo Material"));
    edtCustoOp = NovoEditNum(p, "edtCustoOp", 3);
    lblCustoTotal = NovoPainel(p, "lblCustoTotal");
    btnAcessar = NovoBotao(p, "btnAcessar", QStringLiteral("Acessar"));
    const bool gradeCor = tConfig::Est_GradeCor();
    QList<QPair<QString, QWidget *>> campos = {{QStringLiteral("Código:"), edtCodigo}, {QStringLiteral("Descrição:"), lblDescricao},
                                               {QStringLiteral("Un.:"), lblUn}};
    if (gradeCor) campos += {{QStringLiteral("Grade:"), lblGrade}, {QStringLiteral("Cor:"), lblCor}};
    campos += {{QStringLiteral("Rendimento:"), edtRendimento}, {QStringLiteral("Custo Mat.:"), lblCustoMat},
               {QStringLiteral("Operacional:"), edtCustoOp}, {QStringLiteral("Custo Total:"), lblCustoTotal}};
    // Both panels exist even when grade and colour are off, because SaiCodigo and novo() write to
    // them regardless. They are then in no layout and have to be hidden.
    lblGrade->setVisible(gradeCor);
    lblCor->setVisible(gradeCor);
    // The returned column is the first free one, so the buttons follow the fields whether or not
    // the two grade fields are there.
    int c = RotulosAcima(cab, p, 0, campos);
    cab->addWidget(btnAcessar, 1, c++);
    btnDesfazer = NovoBotao(p, "btnDesfazer", QStringLiteral("Desfazer Produção"));
    cab->addWidget(btnDesfazer, 1, c);
    // the name panel takes the room left over
    cab->setColumnStretch(1, 1);
    lay->addLayout(cab);

    pnlMaterial = NovoControle<QFrame>(p, "pnlMaterial");
    auto *lm = new QGridLayout(pnlMaterial);
    lm->addWidget(new QLabel(QStringLiteral("Discriminação da Matéria-Prima"), pnlMaterial), 0, 0, 1, 6);
    edtCodItem = NovoControle<QLineEdit>(pnlMaterial, "edtCodItem");
    edtCodItem->setMaxLength(6);
    lblDescItem = NovoPainel(pnlMaterial, "lblDescItem");
    edtQuantItem = NovoEditNum(pnlMaterial, "edtQuantItem", 3);
    lblUnItem = NovoPainel(pnlMaterial, "lblUnItem");
    lblCustoItem = NovoPainel(pnlMaterial, "lblCustoItem");
    btnIncluir = NovoBotao(pnlMaterial, "btnIncluir", QStringLiteral("Incluir"));
    const QList<QPair<QString, QWidget *>> material = {
        {QStringLiteral("Código:"), edtCodItem}, {QStringLiteral("Descrição:"), lblDescItem},
        {QStringLiteral("Quantidade:"), edtQuantItem}, {QStringLiteral("Un.:"), lblUnItem}, {QStringLiteral("Custo:"), lblCustoItem}};
    lm->addWidget(btnIncluir, 2, RotulosAcima(lm, pnlMaterial, 1, material));
    lay->addWidget(pnlMaterial);

    // The order must match enum Coluna, which totais(), btnIncluirClick and processaF7 use to
    // address the cells.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Quantidade"),
                        QStringLiteral("Custo")});
    grid()->ExpandirColuna(ColDescricao);

    AoSairProtegido(edtCodigo, [this] { SaiCodigo(); });
    AoSairProtegido(edtCodItem, [this] { SaiCodItem(); });
    AoSairProtegido(edtQuantItem, [this] { SaiQuantItem(); });
    AoSairProtegido(edtCustoOp, [this] { SaiCustoOp(); });
    AoClicarProtegido(btnAcessar, [this] { btnAcessarClick(); });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
    AoClicarProtegido(btnDesfazer, [this] { btnDesfazerClick(); });
}

int TFormProducaoIndustrial::codigo() const { return StrToInt2(edtCodigo->text()); }
// The panel's visibility is the state itself; there is no separate flag. Qt also reports a child
// as not visible while its window is hidden, so the answer only counts on a shown window.
bool TFormProducaoIndustrial::EmMateriais() const { return pnlMaterial->isVisible(); }

void TFormProducaoIndustrial::FormShow()
{
    TFormRegLancto::FormShow();
    if (g_preDefinido > 0) {
        edtCodigo->setText(QString::number(g_preDefinido));
        // This call does not come through the wired button, so it needs its own protection for a
        // refusal raised during the access.
        ExecutaProtegido([this] { btnAcessarClick(); });
    }
}

// The code is locked exactly while materials are shown, so the grid is saved under the product it
// was loaded for.
void TFormProducaoIndustrial::estadoMaterial(bool material)
{
    AcessarEnabled({edtCodigo, btnAcessar}, !material);
    pnlMaterial->setVisible(material);
}

void TFormProducaoIndustrial::limpaMaterial()
{
    edtCodItem->clear();
    edtQuantItem->SetValor(Currency(0));
    for (QLabel *l : {lblDescItem, lblUnItem}) l->clear();
    lblCustoItem->setText(CurrToStr2(Currency(0)));
    // Without this, SaiQuantItem would price the next item with the previous one's unit cost.
    custoItem_ = Currency(0);
}

void TFormProducaoIndustrial::novo()
{
    edtCodigo->clear();
    for (QLabel *l : {lblDescricao, lblUn, lblGrade, lblCor}) l->clear();
    edtRendimento->SetValor(Currency(0));
    edtCustoOp->SetValor(Currency(0));
    btnDesfazer->setVisible(false);
    limpaMaterial();
    estadoMaterial(false);
    TFormRegLancto::novo();
    // Sums whatever the grid and edtCustoOp hold at this moment, so it comes after both the reset
    // of the fields and the base class's novo().
    totais();
    edtCodigo->setFocus();
}

void TFormProducaoIndustrial::SaiCodigo()
{
    if (!edtCodigo->isEnabled() || edtCodigo->text().trimmed().isEmpty()) return;
    est_PesquisaItem(edtCodigo->text());
    const b_CheckCadEstoque &i = CheckCadEstoque();
    // The typed text gives way to the item's numeric code, which is what codigo() parses for the
    // load and the save.
    if (i.codigo > 0) edtCodigo->setText(QString::number(i.codigo));
    lblDescricao->setText(QStringLiteral(" ") + i.nome);
    lblUn->setText(i.un);
    lblGrade->setText(QStringLiteral(" ") + i.descGrade);
    lblCor->setText(QStringLiteral(" ") + i.descCor);
}

void TFormProducaoIndustrial::btnAcessarClick()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    // The field can be filled in and still yield 0 as a code, hence the second check.
    if (codigo() == 0) Aviso(QStringLiteral("Código do item é inválido."));
    if (tConfig::Est_GradeCor() && CheckCadEstoque().grade <= 0 &&
        !est_SolicitaGradeCorRefcia(0, Currency(0)))
        Aviso(QStringLiteral("Operação não confirmada."));
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, acessando..."));
    if (tConfig::Est_GradeCor()) {
        const b_CheckCadEstoque &i = CheckCadEstoque();
        lblGrade->setText(QString::number(i.grade) + QStringLiteral(" ") + i.descGrade);
        lblCor->setText(QString::number(i.cor) + QStringLiteral(" ") + i.descCor);
    }
    TQuery q;
    est_LeRendimentoComposicao(codigo(), q);
    // Without a stored row, yield and operational cost keep what they hold, which is zero after
    // novo().
    if (!q.IsEmpty()) {
        edtRendimento->SetValor(q.FieldByName(QStringLiteral("RENDPROD")).AsCurrency());
        edtCustoOp->SetValor(q.FieldByName(QStringLiteral("CUSTOPROD_OP")).AsCurrency());
    }
    est_MateriasPrimasComposicao(codigo(), q);
    grid()->Limpar();
    for (q.First(); !q.Eof(); q.Next())
        grid()->Adicionar({q.FieldByName(QStringLiteral("CODMAT")).AsString(), q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("UN")).AsString().trimmed(),
                           quantidade(q.FieldByName(QStringLiteral("QUANT")).AsCurrency()),
                           CurrToStr2(q.FieldByName(QStringLiteral("CUSTO")).AsCurrency())});
    // An empty composition is not a refusal: after the message the material panel still opens, so
    // that a first composition can be entered. Only when the product was handed over by
    // AbreComposicao is the code cleared and the screen left in its first state.
    if (q.IsEmpty()) {
        MsgStatus();
        Alo(QStringLiteral("Itens de composição não encontrado."));
        if (g_preDefinido > 0) {
            edtCodigo->clear();
            return;
        }
    }
    btnDesfazer->setVisible(true);
    estadoMaterial(true);
    totais();
    limpaMaterial();
    edtCodItem->setFocus();
}

void TFormProducaoIndustrial::SaiCodItem()
{
    if (!EmMateriais() || edtCodItem->text().trimmed().isEmpty()) return;
    // When the search finds nothing, the typed text and the panels stay as they are.
    if (!est_PesquisaItem(edtCodItem->text())) return;
    const b_CheckCadEstoque &i = CheckCadEstoque();
    edtCodItem->setText(QString::number(i.codigo));
    lblDescItem->setText(QStringLiteral(" ") + i.nome);
    lblUnItem->setText(i.un);
    if (edtCodItem->text().contains(QLatin1Char('*')) || i.quantidade != Currency(1)) edtQuantItem->SetValor(i.quantidade);
    // Unit cost, kept apart because lblCustoItem shows it already multiplied. It must be set
    // before SaiQuantItem() runs.
    custoItem_ = i.custo;
    SaiQuantItem();
}

// Cost of the whole line: a unit cost of 2.50 and a quantity of 4 give 10. btnIncluirClick copies
// this text into the grid.
void TFormProducaoIndustrial::SaiQuantItem() { lblCustoItem->setText(CurrToStr2(custoItem_ * edtQuantItem->Valor())); }

void TFormProducaoIndustrial::SaiCustoOp() { totais(); }

void TFormProducaoIndustrial::totais()
{
    Currency mat;
    // Row 0 is the header. Adding the displayed texts keeps the total equal to the sum of the
    // visible lines: 10.00 and 4.50 give 14.50, and an operational cost of 2.00 makes the total
    // 16.50.
    for (int l = 1; l < grid()->RowCount(); ++l) mat += StrToCurr2(grid()->Cells(ColCusto, l));
    lblCustoMat->setText(CurrToStr2(mat) + QStringLiteral(" "));
    lblCustoTotal->setText(CurrToStr2(mat + edtCustoOp->Valor()) + QStringLiteral(" "));
}

void TFormProducaoIndustrial::btnIncluirClick()
{
    VerificaEdits({edtCodItem, edtQuantItem}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    const int mat = StrToInt2(edtCodItem->text());
    // A product listed among its own materials would be consumed by its own production.
    if (mat == codigo()) Aviso(QStringLiteral("Código de Matéria Prima não pode ser igual a código de Produto Acabado."));
    if (grid()->Locate(ColCodigo, QString::number(mat))) Aviso(QStringLiteral("Item já informado."));
    // Recalculated here because the cost goes into the grid as the panel's text, which must match
    // the quantity now in the field.
    SaiQuantItem();
    grid()->Adicionar({QString::number(mat), lblDescItem->text().trimmed(), lblUnItem->text().trimmed(),
                       quantidade(edtQuantItem->Valor()), lblCustoItem->text()});
    totais();
    limpaMaterial();
    edtCodItem->setFocus();
}

void TFormProducaoIndustrial::btnF3Click()
{
    TFormRegLancto::btnF3Click();
    // Has to follow the base action, since it sums the lines as that action leaves them.
    totais();
}

void TFormProducaoIndustrial::btnF7Click()
{
    // a missing field is a refusal, checked before the save's transaction opens
    if (!grid()->Vazia()) VerificaEdits({edtRendimento}, {QStringLiteral("Rendimento")});
    TFormRegLancto::btnF7Click();
}

void TFormProducaoIndustrial::processaF7()
{
    MsgStatus(QStringLiteral("Aguarde, salvando os registros..."));
    QList<MateriaPrimaComposicao> materias;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        const int mat = StrToInt2(grid()->Cells(ColCodigo, l));
        // Rows whose code is not a positive number, such as a blank one, are not saved.
        if (mat <= 0) continue;
        materias.append({mat, StrToCurr2(grid()->Cells(ColQuant, l))});
    }
    // Only code and quantity leave the grid; the cost column serves the display and the totals.
    est_GravaComposicao(codigo(), edtRendimento->Valor(), edtCustoOp->Valor(), materias);
}

void TFormProducaoIndustrial::btnDesfazerClick()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Acesse a matéria prima do produto!"));
    VerificaEdits({edtRendimento}, {QStringLiteral("Rendimento")});
    // Asked before the transaction opens, so none is held while the user decides.
    if (!pergunta(QStringLiteral("Deseja realmente desfazer a produção?"))) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, salvando os registros..."));
    // yield and materials go together: a failure halfway leaves the composition as it was
    TransacaoSql transacao;
    est_DesfazComposicao(codigo());
    transacao.Confirma();
    // Cleared only after the commit: if undoing fails, the loaded composition is still on the
    // screen.
    novo();
}

// Closing takes two steps while materials are shown: the first attempt only returns to the code
// entry, discarding the grid, and the next one closes the window. The base class may refuse before
// either.
bool TFormProducaoIndustrial::FormCloseQuery()
{
    if (!TFormRegLancto::FormCloseQuery()) return false;
    btnDesfazer->setVisible(false);
    if (EmMateriais()) {
        novo();
        return false;
    }
    return true;
}

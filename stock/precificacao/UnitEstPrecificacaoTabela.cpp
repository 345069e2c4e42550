/*
 * Reprices a list of products in two stages, with ativa_ telling which one is current. In the
 * first the user gives a base and a target plan and picks products through the browser;
 * CarregaSelecao turns that query into grid rows and switches to the second. There a percentage or
 * a manual price fills the Resultado column and F6 marks rows in or out. ProcessarRelat reads the
 * rows back from the grid text, saves them to the target plan and returns to the first stage
 * through novo. The grid alone holds the work in progress, so its column order must follow the
 * Coluna enum.
 */
#include "stock/precificacao/UnitEstPrecificacaoTabela.h"

#include "stock/precificacao/ControlesPrecificacao.h"
#include "stock/posting/PrecificacaoTabela.h"
#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/dataforms/TitulosCampos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These texts are the state of a row, not just its display: btnF6Click compares with kSim exactly
// and ProcessarRelat looks for SIM after upper-casing, so a new wording has to be changed there
// too.
const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

}  // namespace

TFormEstPrecificacaoTabela::TFormEstPrecificacaoTabela(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstPrecificacaoTabela"));
    setWindowTitle(QStringLiteral("Módulo para Precificação"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *f = FormularioComTitulo(lay, pnlCampos(), QStringLiteral("Precificação do Tabelamento de Preço"));
    // cod and nome are references to pointers, so each call fills the member fields passed in.
    const auto linhaPlano = [&](const char *nomeCod, const char *nomeNome, const QString &rotulo, QLineEdit *&cod, QLabel *&nome) {
        auto *h = new QHBoxLayout;
        cod = NovoEditDigitos(pnlCampos(), QLatin1String(nomeCod), 6);
        cod->setMaximumWidth(80);
        cod->setAccessibleName(rotulo);
        nome = NovoPainel(pnlCampos(), QLatin1String(nomeNome), 240);
        h->addWidget(cod);
        h->addWidget(nome, 1);
        f->addRow(rotulo, h);
    };
    linhaPlano("edtPlano1", "edtNomePlano1", QStringLiteral("Plano de Venda Base ( 0 - Preço de Cadastro ):"), edtPlano1,
               edtNomePlano1);
    linhaPlano("edtPlano2", "edtNomePlano2", QStringLiteral("Plano de Venda p/ Aplicação (0 - Preço de Cadastro):"), edtPlano2,
               edtNomePlano2);
    auto *acoes = new QHBoxLayout;
    btnSelectItem = NovoBotaoProtegido(pnlCampos(), "btnSelectItem", QStringLiteral("Selecionar Itens"), [this] { btnSelectItemClick(); });
    acoes->addWidget(btnSelectItem);
    pnlAplic = NovoControle<QWidget>(pnlCampos(), QStringLiteral("pnlAplic"));
    auto *ap = new QHBoxLayout(pnlAplic);
    ap->setContentsMargins(0, 0, 0, 0);
    ap->addWidget(new QLabel(QStringLiteral("Aplicação:"), pnlAplic));
    edtAplic = NovoControle<TEditNum>(pnlAplic, QStringLiteral("edtAplic"));
    edtAplic->SetDecimais(2);
    edtAplic->SetNegativo(true);
    edtAplic->SetPercentual(true);
    ap->addWidget(edtAplic);
    btnAplic = NovoBotaoProtegido(pnlAplic, "btnAplic", QStringLiteral("Ir.."), [this] { btnAplicClick(); });
    ap->addWidget(btnAplic);
    acoes->addWidget(pnlAplic);
    acoes->addStretch();
    pnlNavegacao = NovoControle<QWidget>(pnlCampos(), QStringLiteral("pnlNavegacao"));
    auto *nav = new QHBoxLayout(pnlNavegacao);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->addWidget(NovoBotaoProtegido(pnlNavegacao, "btnPrimeiro", QStringLiteral("|<"), [this] { grid->Primeiro(); }));
    nav->addWidget(NovoBotaoProtegido(pnlNavegacao, "btnAnterior", QStringLiteral("<"), [this] { grid->Anterior(); }));
    nav->addWidget(NovoBotaoProtegido(pnlNavegacao, "btnProximo", QStringLiteral(">"), [this] { grid->Proximo(); }));
    nav->addWidget(NovoBotaoProtegido(pnlNavegacao, "btnUltimo", QStringLiteral(">|"), [this] { grid->Ultimo(); }));
    acoes->addWidget(pnlNavegacao);
    btnF6 = NovoBotaoProtegido(pnlCampos(), "btnF6", QStringLiteral("F6.Selecionar"), [this] { btnF6Click(); });
    acoes->addWidget(btnF6);
    lay->addLayout(acoes);
    grid = NovoControle<tGrade>(pnlCampos(), QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."),
                      RotulosDoCadastro(QStringLiteral("tEstoque")).value(QStringLiteral("CODAUX1"), QStringLiteral("Cód.Aux.(1)")),
                      QStringLiteral("Venda"), QStringLiteral("Resultado"), QStringLiteral("Selec.")});
    grid->setMinimumSize(720, 320);
    grid->ExpandirColuna(cDescricao);
    lay->addWidget(grid, 1);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    AoSairProtegido(edtPlano1, [this] { edtPlano1Exit(); });
    AoSairProtegido(edtPlano2, [this] { edtPlano2Exit(); });
}

TFormEstPrecificacaoTabela::~TFormEstPrecificacaoTabela()
{
    // the look-ups of other screens go back to the register prices
    EstadoDaPesquisa().planoVendaAtual = 0;
}

void TFormEstPrecificacaoTabela::FormShow()
{
    TFormConfRelat2::FormShow();
    grid->setColumnHidden(cCodAux, !tConfig::EstCodAux());
    novo();
}

// Shared by both plan fields. Empty text clears the name, any form of zero, such as 000, becomes 0
// with the name Cadastro and skips the look-up, and another number is searched in tPlanove.
void TFormEstPrecificacaoTabela::planoExit(QLineEdit *codigo, QLabel *nome)
{
    const QString t = codigo->text().trimmed();
    if (t.isEmpty()) {
        nome->clear();
        return;
    }
    if (StrToInt2(t) == 0) {
        codigo->setText(QStringLiteral("0"));
        nome->setText(QStringLiteral(" Cadastro"));
        return;
    }
    SQL_Browser(*Dados().Modelo(QStringLiteral("tPlanove")), t, QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {codigo, nome});
}

void TFormEstPrecificacaoTabela::edtPlano1Exit() { planoExit(edtPlano1, edtNomePlano1); }
void TFormEstPrecificacaoTabela::edtPlano2Exit() { planoExit(edtPlano2, edtNomePlano2); }

void TFormEstPrecificacaoTabela::btnSelectItemClick()
{
    VerificaEdits({edtPlano1, edtPlano2}, {QStringLiteral("Plano Base"), QStringLiteral("Plano para Aplicação")});
    // Set before the browser opens, so that its look-up works with the prices of the base plan.
    if (tConfig::AtTabPreco())
        EstadoDaPesquisa().planoVendaAtual = StrToInt2(edtPlano1->text());
    if (!SQL_Browser(*Dados().Modelo(QStringLiteral("tEstoque")), QStringLiteral("-1"), QStringList{}, {}))
        Aviso(QStringLiteral("Solicitação não confirmada."));
    // The browser fills no controls here; its statement and parameters are passed on, so the list
    // is built from the query and not from one chosen row.
    const TQuery &busca = SQL_BrowserResultado();
    CarregaSelecao(busca.SQL(), busca.Params());
}

void TFormEstPrecificacaoTabela::CarregaSelecao(const QString &sql, const ParametrosSql &params)
{
    // Loaded before the grid is cleared, so an exception here leaves the current list and stage as
    // they were.
    const QList<ItemPrecificacaoTabela> itens = CarregaItensPrecificacaoTabela(sql, params, StrToInt2(edtPlano1->text()));
    grid->Limpar();
    // Rows start selected with a result of 0.00; Venda holds the price that came with the item for
    // the base plan.
    for (const ItemPrecificacaoTabela &i : itens)
        grid->Adicionar({QString::number(i.codigo), i.nome, i.un, i.codAux1, CurrToStr2(i.venda, 2), CurrToStr2(Currency(0), 2),
                         kSim});
    grid->Primeiro();
    ativarFunc(true);
}

// Works on all rows, marked or not, and from Venda instead of the previous Resultado. Applying 10
// and then 5 therefore leaves the result of 5 alone, and manual prices typed earlier are
// overwritten.
void TFormEstPrecificacaoTabela::btnAplicClick()
{
    if (grid->Vazia())
        return;
    const Currency perc = edtAplic->Valor();
    for (int l = 1; l < grid->RowCount(); ++l)
        grid->SetCells(cResultado, l, CurrToStr2(AplicaPercentualPreco(StrToCurr2(grid->Cells(cVenda, l)), perc), 2));
}

void TFormEstPrecificacaoTabela::btnF6Click()
{
    if (grid->Vazia())
        return;
    const int l = grid->Row();
    grid->SetCells(cSelec, l, grid->Cells(cSelec, l) == kSim ? kNao : kSim);
}

// The dialog opens with the sale price, not with an earlier result, and its value goes to
// Resultado, so Venda stays available as the base for btnAplicClick. Closing it unconfirmed
// changes nothing.
void TFormEstPrecificacaoTabela::gridEnter()
{
    if (grid->Vazia() || grid->currentColumn() != cVenda)
        return;
    const int l = grid->Row();
    TFormEstPrecificacaoTabelaManu d(grid->Cells(cDescricao, l), StrToCurr2(grid->Cells(cVenda, l)), this);
    Dialogos::Executa(d);
    if (d.Confirmado())
        grid->SetCells(cResultado, l, CurrToStr2(d.edtUnitario->Valor(), 2));
}

bool TFormEstPrecificacaoTabela::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    // Enter on the grid is reported as handled even when the current column is not Venda and
    // gridEnter does nothing.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && grid->hasFocus()) {
        ExecutaProtegido([this] { gridEnter(); });
        return true;
    }
    return TFormConfRelat2::FormKeyDown(tecla, mods);
}

// Switches between choosing and pricing. The plans are locked while the list is up because Venda
// was loaded for the plan in edtPlano1; a change there would leave the rows with prices of another
// plan.
void TFormEstPrecificacaoTabela::ativarFunc(bool ativa)
{
    ativa_ = ativa;
    pnlNavegacao->setVisible(ativa);
    pnlAplic->setVisible(ativa);
    btnF6->setVisible(ativa);
    btnSelectItem->setVisible(!ativa);
    edtPlano1->setEnabled(!ativa);
    edtPlano2->setEnabled(!ativa);
    if (ativa)
        grid->setFocus();
}

void TFormEstPrecificacaoTabela::novo()
{
    for (QLineEdit *e : {edtPlano1, edtPlano2})
        e->clear();
    edtNomePlano1->clear();
    edtNomePlano2->clear();
    edtAplic->SetValor(Currency(0));
    grid->Limpar();
    // Must come before setFocus: it enables edtPlano1 again, and a disabled widget does not take
    // the focus.
    ativarFunc(false);
    edtPlano1->setFocus();
}

void TFormEstPrecificacaoTabela::ProcessarRelat()
{
    if (!ativa_ || grid->Vazia())
        Aviso(QStringLiteral("Registro não encontrado."));
    QList<LinhaPrecificacaoTabela> linhas;
    // Data rows start at 1. Unselected rows are sent too, with the flag off; a row with code 0
    // does not count as selected, whatever its Selec. text.
    for (int l = 1; l < grid->RowCount(); ++l) {
        LinhaPrecificacaoTabela x;
        x.codigo = StrToInt2(grid->Cells(cCodigo, l));
        x.resultado = StrToCurr2(grid->Cells(cResultado, l));
        x.selecionado = x.codigo > 0 && grid->Cells(cSelec, l).trimmed().toUpper() == QLatin1String("SIM");
        linhas << x;
    }
    SalvaPrecificacaoTabela(linhas, StrToInt2(edtPlano2->text()));
    // Reached only if the save did not throw, so a failed save keeps the list on screen.
    novo();
}

// In the pricing stage a close request does not close the form: a yes goes back to the first
// stage, a no changes nothing. After a yes ativa_ is false, and the next request is let through.
bool TFormEstPrecificacaoTabela::FormCloseQuery()
{
    if (!ativa_)
        return true;
    if (pergunta(QStringLiteral("Abandonar?")))
        novo();
    return false;
}

// ---- manual price ------------------------------------------------------------------

TFormEstPrecificacaoTabelaManu::TFormEstPrecificacaoTabelaManu(const QString &produto, Currency venda, QWidget *parent)
    : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstPrecificacaoTabelaManu"));
    setWindowTitle(QStringLiteral("Precificação Manual"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoRotulo(pnlCampos(), "lblTitulo", produto);
    lay->addWidget(titulo);
    auto *f = new QFormLayout;
    edtUnitario = NovoControle<TEditNum>(pnlCampos(), QStringLiteral("edtUnitario"));
    edtUnitario->SetDecimais(2);
    edtUnitario->SetNegativo(false);
    edtUnitario->SetValor(venda);
    f->addRow(QStringLiteral("Unitário:"), edtUnitario);
    lay->addLayout(f);
    lay->addWidget(new QLabel(QStringLiteral("Preço Unitário do item a ser aplicado na Tabela."), pnlCampos()));
}

// confirmado_ is set only on this path, so gridEnter can tell an accepted price from a dialog that
// was just closed.
void TFormEstPrecificacaoTabelaManu::ProcessarRelat()
{
    VerificaEdits({edtUnitario}, {QStringLiteral("Unitário")});
    confirmado_ = true;
    accept();
}

/*
 * Runs the consult screens, which alternate between a filter state and a result state over one
 * query and one grid. Comecar leads to the filter, ConsultaSQL opens the query and leads to the
 * result, and estadoResultado switches the controls for both. Each opening, first or refreshed,
 * passes through tQryAfterOpen, which sets field visibility, colours and the row count before the
 * grid is redrawn. The smaller dialogs at the end show a dataset owned by the caller: one chooses
 * the visible fields, one picks a row and one only displays.
 */
#include "frame/dataforms/FormConsultaModulos.h"

#include <algorithm>

#include "frame/dataforms/ConfCor.h"
#include "frame/dataforms/LayoutCampos.h"

#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/SessaoSql.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// One print routine for all consult screens; while it is empty, Imprime falls back to
// SQL_Totaliza.
TFormConsultaModulos::Impressao impressao;

} // namespace

TFormConsultaModulos::TFormConsultaModulos(QWidget *parent) : TFormPadrao(parent)
{
    tQry.Name = QStringLiteral("tQry");
    auto *lay = new QVBoxLayout(this);
    auto *barraBotoes = new QHBoxLayout;
    // F5 and the result buttons sit in containers of their own, so that estadoResultado can show
    // or hide each group at once.
    auto *f5 = new QWidget(this);
    f5->setObjectName(QStringLiteral("ToolBar_F5"));
    auto *layF5 = new QHBoxLayout(f5);
    layF5->setContentsMargins(0, 0, 0, 0);
    NovoBotaoDeBarra(this, layF5, QStringLiteral("btnF5"), QStringLiteral("F5 - Incluir"));
    auto *nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("toolBar_Nav"));
    auto *layNav = new QHBoxLayout(nav);
    layNav->setContentsMargins(0, 0, 0, 0);
    NovoBotaoDeBarra(this, layNav, QStringLiteral("btnF6"), QStringLiteral("F6 - Visualizar"));
    NovoBotaoDeBarra(this, layNav, QStringLiteral("btnRefresh"), QStringLiteral("Atualizar"));
    NovoBotaoDeBarra(this, layNav, QStringLiteral("btnPrint"), QStringLiteral("Imprimir"))->setToolTip(QStringLiteral("Imprime a consulta efetuada."));
    barraBotoes->addWidget(f5);
    barraBotoes->addWidget(nav);
    NovoBotaoDeBarra(this, barraBotoes, QStringLiteral("btnF11"), QStringLiteral("F11 - Opções"));
    NovoBotaoDeBarra(this, barraBotoes, QStringLiteral("btnFechar"), QStringLiteral("Esc - Fechar"));
    barraBotoes->addStretch();
    lay->addLayout(barraBotoes);

    pnlTop_ = new QFrame(this);
    pnlTop_->setObjectName(QStringLiteral("pnlTop"));
    pnlTop_->setMinimumHeight(40);
    lay->addWidget(pnlTop_);
    grid_ = new TDbGrid(this);
    grid_->setObjectName(QStringLiteral("dbGrid"));
    grid_->SetDataSet(&tQry);
    lay->addWidget(grid_, 1);
    barra_ = new QStatusBar(this);
    barra_->setObjectName(QStringLiteral("BarraStatus"));
    contagem_ = new QLabel(barra_);
    barra_->addWidget(contagem_, 1);
    lay->addWidget(barra_);

    connect(Controle<QPushButton>("btnRefresh"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRefreshClick(); }); });
    connect(Controle<QPushButton>("btnPrint"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPrintClick(); }); });
    connect(Controle<QPushButton>("btnFechar"), &QPushButton::clicked, this, &QWidget::close);
    connect(Controle<QPushButton>("btnF11"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF11Click(); }); });
    connect(grid_, &TDbGrid::tituloClicado, this, [this] {
        if (PodeEscolherCampos())
            ExecutaProtegido([this] { EscolheCampos(); });
    });
    // Comes last because it looks the controls up by name and uses them without a test.
    estadoResultado(false);
}

TFormConsultaModulos::~TFormConsultaModulos()
{
    // the grid outlives tQry (child widgets go with the base class)
    grid_->SetDataSet(nullptr);
}

void TFormConsultaModulos::SetImpressao(Impressao f) { impressao = std::move(f); }

// 0 means there is no row; unlike CodigoSelecionado, this gives no warning.
int TFormConsultaModulos::CodigoDaLinha() const
{
    if (!tQry.Active() || tQry.IsEmpty()) return 0;
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

void TFormConsultaModulos::Imprime(const QString &titulo, TDataSet &ds, const QString &totais, const QString &grupos,
                                   const QString &ocultos)
{
    if (impressao)
        impressao(titulo, ds, totais, grupos, ocultos);
    else
        SQL_Totaliza(titulo, ds, totais, grupos, ocultos);
}

namespace {

// The screen's options menu when it holds at least one entry.
QMenu *menuOpcoes(const TFormPadrao *form)
{
    auto *menu = qobject_cast<QMenu *>(form->Controle(QStringLiteral("popupOp")));
    if (!menu)
        return nullptr;
    // A menu holding only separators or hidden entries counts as no menu.
    for (const QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            return menu;
    return nullptr;
}

} // namespace

void TFormConsultaModulos::FormShow()
{
    TFormPadrao::FormShow();
    // metaObject() is virtual, so the id is the class name of the derived screen and not of this
    // base. It is set here, before Comecar or ConsultaSQL can save or load through posicao_.
    posicao_.SetId(QString::fromLatin1(metaObject()->className()));
    posicao_.SetGrid(grid_);
    posicao_.SetCodUser(UsuarioSql());
    if (restauraUltDados_)
        PegarDadosInfo();
    Comecar();
    // Looked up after Comecar, so that whatever novo() does to the menu's entries is taken into
    // account.
    QMenu *menu = menuOpcoes(this);
    // the options menu is the button's child in the accessibility tree
    if (auto *b = Controle<TBotaoMenu>(QStringLiteral("btnF11")))
        b->SetMenu(menu);
    if (!menu)
        Controle("btnF11")->setVisible(false);
}

void TFormConsultaModulos::btnF11Click()
{
    // Looked up again at each click, since entries may have been hidden or shown after FormShow.
    QMenu *menu = menuOpcoes(this);
    QWidget *botao = Controle("btnF11");
    if (!menu || !botao)
        return;
    menu->popup(botao->mapToGlobal(QPoint(0, botao->height())));
}

// The filter panel is disabled while a result is shown, so the filter on screen stays the one that
// produced the rows. btnF6 lies inside toolBar_Nav but needs its own test, because a screen may
// leave it out.
void TFormConsultaModulos::estadoResultado(bool resultado)
{
    emResultado_ = resultado;
    pnlTop_->setEnabled(!resultado);
    Controle("ToolBar_F5")->setVisible(!resultado && exibeF5_);
    Controle("toolBar_Nav")->setVisible(resultado);
    Controle("btnF6")->setVisible(resultado && exibeF6_);
}

void TFormConsultaModulos::Comecar()
{
    // Saved only when leaving a result, and before the query closes, while the grid still has its
    // columns. It runs protected so that a failure to save does not hold the user in the result.
    if (emResultado_)
        ExecutaProtegido([this] { posicao_.Salvar(); });
    tQry.Close();
    // The grid has to be told that the query closed, or it would go on showing the old rows.
    grid_->Recarrega();
    contagem_->clear();
    estadoResultado(false);
    novo();
    FocusPrin();
}

// In the result state a request to close only goes back to the filter and answers false; the next
// request, made from the filter, closes the screen.
bool TFormConsultaModulos::FormCloseQuery()
{
    if (!emResultado_)
        return true;
    Comecar();
    return false;
}

// Opens the statement and enters the result state. On an SQL error or an empty result that is not
// allowed, it leaves before estadoResultado, so a screen in the filter stays there with its filter
// usable.
void TFormConsultaModulos::ConsultaSQL(const QString &sql, bool mostraFalha, const QList<QPair<QString, QVariant>> &params)
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    // Done before the query runs, so it takes place even when the statement fails or finds
    // nothing.
    GuardarDadosInfo();
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    SQL_MostraDebug(sql, params);
    tQry.Close();
    tQry.SetSQL(sql);
    for (const auto &p : params)
        tQry.Param(p.first, p.second);
    // The higher limit is for this opening alone. It goes back to 60 after success and after an
    // ESqlErro, so the reopening in refreshInterno runs with 60.
    tQry.CommandTimeout = 600;
    try {
        tQry.Open();
    } catch (const ESqlErro &) {
        tQry.CommandTimeout = 60;
        SQL_GravaErro(sql, params);
        // The error has been recorded by now; without `mostraFalha` the step ends through Abort,
        // with no alert showing the statement.
        if (!mostraFalha)
            Abort();
        MsgAlerta(QStringLiteral("Falha na seguinte instrução SQL: \n") + sql);
        throw;
    }
    tQry.CommandTimeout = 60;
    // The query is closed and the grid emptied before Aviso stops the step, so no open but empty
    // query is left behind the filter.
    if (tQry.IsEmpty() && !permiteVazio_) {
        tQry.Close();
        grid_->Recarrega();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    tQryAfterOpen();
    // drawn once, after the screen's own step has hidden, titled or sized
    // its fields
    grid_->Recarrega();
    // posicao_ works on the grid, so it loads only after the grid has taken up the fields of the
    // new query.
    posicao_.Carregar();
    estadoResultado(true);
    grid_->setFocus();
}

void TFormConsultaModulos::tQryAfterOpen()
{
    // Every field starts visible, so the layout applied next begins from the same state at each
    // opening.
    for (int i = 0; i < tQry.FieldCount(); ++i)
        tQry.Fields(i).SetVisible(true);
    // The user's own field layout, then the table's colour conditions.
    SQL_AplicaLayoutCampos(tQry);
    // From the second opening on, the conditions come from the cache without a query.
    if (!tabelaCores_.isEmpty()) SQL_CorCondicional(*grid_, SQL_CarregaConfCor(tabelaCores_));
    QString n = QString::number(tQry.RecordCount());
    // Dots go in from the right, so the positions still to come do not shift: "1234567" becomes
    // "1234.567" and then "1.234.567". Up to three digits nothing is inserted.
    for (int i = int(n.size()) - 3; i > 0; i -= 3)
        n.insert(i, u'.');
    contagem_->setText(u' ' + n + QStringLiteral(" Registro(s)."));
}

QString TFormConsultaModulos::StatusTexto() const { return contagem_->text(); }
void TFormConsultaModulos::SetStatusTexto(const QString &texto) { contagem_->setText(texto); }

// Reopens the query and returns to a row. With `linhaSaiu` the current record may have left the
// result, so the row number is kept; otherwise the same record is searched by its key.
void TFormConsultaModulos::refreshInterno(bool linhaSaiu)
{
    if (!tQry.Active())
        return;
    // Without a CampoChave the first field serves as the key, so it should identify the row. Key
    // and row number are read before Close, while there is still a current row.
    const QString chave = tQry.CampoChave.isEmpty() ? tQry.Fields(0).FieldName() : tQry.CampoChave;
    const QVariant valor = tQry.IsEmpty() ? QVariant() : tQry.FieldByName(chave).Value();
    const int linha = tQry.RecNo();
    tQry.Close();
    tQry.Open();
    tQryAfterOpen();
    if (linhaSaiu) {
        // Limited to the new count: if row 10 of 10 is gone, the cursor goes to row 9.
        if (!tQry.IsEmpty()) tQry.SetRecNo(std::min(linha, tQry.RecordCount()));
        grid_->Recarrega();
        return;
    }
    // `valor` is invalid when the result was empty before, and then there is no record to look
    // for.
    if (valor.isValid() && !tQry.Locate(chave, valor)) {
        grid_->Recarrega();
        MsgAlerta(QStringLiteral("Falha ao aplicar o Refresh internamente.\nNão foi possível identificar o registro com valor chave da linha."));
        return;
    }
    grid_->Recarrega();
}

void TFormConsultaModulos::btnPrintClick()
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    if (!tQry.Active() || tQry.IsEmpty())
        return;
    // The report moves through the same dataset the grid shows, so the user's row is put back
    // afterwards.
    const int linha = tQry.RecNo();
    const QString titulo = tituloRelat_.isEmpty() ? windowTitle() : tituloRelat_;
    Imprime(titulo, tQry, totais_, grupos_, ocultos_);
    tQry.SetRecNo(linha);
}

// Places the search button 6 pixels to the right of the last control in the filter panel, keeping
// its height on the panel.
void TFormConsultaModulos::ajustaBtnPesq(QWidget *btn)
{
    if (!btn)
        return;
    int direita = 0;
    // Only direct children count, because geometry() is relative to the parent. isHidden() is used
    // because isVisible() is also false while the panel itself is not yet on screen. right() is
    // the last pixel inside: a control at x 10 with width 100 has right() 109, so the button goes
    // to 116.
    for (QWidget *w : pnlTop_->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != btn && !w->isHidden())
            direita = std::max(direita, w->geometry().right() + 1);
    btn->move(direita + 6, btn->y());
}

// User 1 may choose the fields without the access right; the others need it.
bool TFormConsultaModulos::PodeEscolherCampos() const
{
    return UsuarioSql() == 1 || AcessoPermitido(QStringLiteral("nOutSelectFieldCon"));
}

void TFormConsultaModulos::EscolheCampos()
{
    if (!tQry.Active())
        return;
    // The dialog has already changed the visibility in tQry when it returns true; the grid is then
    // redrawn and its state saved at once. Cancelling changes nothing.
    if (TFormConsultaDispFields::Executa(tQry)) {
        grid_->Recarrega();
        posicao_.Salvar();
    }
}

// ---- TFormConsultaDispFields ---------------------------------------------------------

TFormConsultaDispFields::TFormConsultaDispFields(TDataSet &ds, QWidget *parent) : TFormPadrao(parent), ds_(ds)
{
    setWindowTitle(QStringLiteral("Seleção de Campos"));
    auto *lay = new QVBoxLayout(this);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("lstCampos"));
    for (int i = 0; i < ds.FieldCount(); ++i) {
        // Restricted fields are not listed, and since btnOkClick goes through the list, their
        // visibility is left alone.
        if (ds.Fields(i).Restrito())
            continue;
        auto *it = new QListWidgetItem(ds.Fields(i).DisplayLabel(), lista_);
        // The item shows the label, so the field name is kept beside it for Marca and btnOkClick
        // to find the field.
        it->setData(Qt::UserRole, ds.Fields(i).FieldName());
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(ds.Fields(i).Visible() ? Qt::Checked : Qt::Unchecked);
    }
    lay->addWidget(lista_);
    auto *botoes = new QHBoxLayout;
    NovoBotaoDeBarra(this, botoes, QStringLiteral("btnOk"), QStringLiteral("OK"));
    NovoBotaoDeBarra(this, botoes, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    lay->addLayout(botoes);
    connect(Controle<QPushButton>("btnOk"), &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(Controle<QPushButton>("btnCancelar"), &QPushButton::clicked, this, &QDialog::reject);
}

// Changes only the check mark; the dataset's field follows when btnOkClick runs.
void TFormConsultaDispFields::Marca(const QString &campo, bool visivel)
{
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->data(Qt::UserRole).toString().compare(campo, Qt::CaseInsensitive) == 0)
            lista_->item(i)->setCheckState(visivel ? Qt::Checked : Qt::Unchecked);
}

bool TFormConsultaDispFields::btnOkClick()
{
    // Visibility is written only here, so closing the dialog any other way leaves the dataset as
    // it was.
    for (int i = 0; i < lista_->count(); ++i)
        if (TField *f = ds_.FindField(lista_->item(i)->data(Qt::UserRole).toString()))
            f->SetVisible(lista_->item(i)->checkState() == Qt::Checked);
    accept();
    return true;
}

bool TFormConsultaDispFields::Executa(TDataSet &ds)
{
    TFormConsultaDispFields f(ds, TFormPadrao::JanelaPrincipal());
    return Dialogos::Executa(f) == QDialog::Accepted;
}

// ---- TFormConsulta / TFormConsultaPequeno ---------------------------------------------

TFormConsulta::TFormConsulta(TDataSet &ds, const QString &titulo, QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Consulta") : titulo);
    auto *lay = new QVBoxLayout(this);
    grid_ = new TDbGrid(this);
    grid_->setObjectName(QStringLiteral("dbGrid"));
    grid_->SetDataSet(&ds);
    // A column whose field declares no width fits its title and values (up
    // to a limit), so short codes and long names both read whole.
    for (int c = 0; c < ds.FieldCount(); ++c) {
        // The same number serves as field index and grid column, so the grid's columns must follow
        // the order of the fields.
        if (!ds.Fields(c).Visible() || ds.Fields(c).Propriedades().displayWidth > 0)
            continue;
        grid_->resizeColumnToContents(c);
        // 8 pixels are added and the width stops at 320: contents of 100 give 108, contents of 400
        // give 320.
        grid_->setColumnWidth(c, std::min(grid_->columnWidth(c) + 8, 320));
    }
    lay->addWidget(grid_, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    NovoBotaoDeBarra(this, botoes, QStringLiteral("btnOk"), QStringLiteral("Confirmar"));
    NovoBotaoDeBarra(this, botoes, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    lay->addLayout(botoes);
    resize(640, 420);
    connect(Controle<QPushButton>("btnOk"), &QPushButton::clicked, this, &TFormConsulta::Escolhe);
    connect(Controle<QPushButton>("btnCancelar"), &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &TFormConsulta::Escolhe);
    connect(grid_, &QAbstractItemView::activated, this, &TFormConsulta::Escolhe);
}

void TFormConsulta::SetImpressao(const QString &titulo, const QString &totais)
{
    tituloImpressao_ = titulo;
    totaisImpressao_ = totais;
    // A second call only replaces the title and totals; the button is added once.
    if (Controle(QStringLiteral("btnPrint")))
        return;
    auto *botoes = findChild<QHBoxLayout *>();
    auto *b = new QPushButton(QStringLiteral("Imprimir"), this);
    b->setObjectName(QStringLiteral("btnPrint"));
    // Position 0 holds the stretch, so the button lands just before "Confirmar".
    botoes->insertWidget(1, b);
    connect(b, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPrintClick(); }); });
}

void TFormConsulta::btnPrintClick()
{
    // The grid gives its dataset as const, but the report needs one it can move through. The
    // constructor received it as non-const, so the cast restores what the caller passed.
    TDataSet *ds = const_cast<TDataSet *>(grid_->DataSet());
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    SQL_Totaliza(tituloImpressao_.isEmpty() ? windowTitle() : tituloImpressao_, *ds, totaisImpressao_);
}

// The choice is the dataset's current row, which the caller reads after the dialog closes. With no
// row the dialog stays open, so escolhido_ is true only when there was something to choose.
void TFormConsulta::Escolhe()
{
    const TDataSet *ds = grid_->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    escolhido_ = true;
    accept();
}

TFormConsultaPequeno::TFormConsultaPequeno(TDataSet &ds, const QString &titulo, QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(titulo);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    grid_ = new TDbGrid(this);
    grid_->setObjectName(QStringLiteral("dbGrid"));
    grid_->SetDataSet(&ds);
    lay->addWidget(grid_);
    resize(420, 220);
    // Opens at the mouse pointer, next to where the user was working.
    move(QCursor::pos());
}

// True when a row was confirmed, with `ds` as the dialog left it; false when it was cancelled or
// closed.
bool SQL_ExibeConsulta(TDataSet &ds, const QString &titulo)
{
    TFormConsulta f(ds, titulo, TFormPadrao::JanelaPrincipal());
    Dialogos::Executa(f);
    return f.Escolhido();
}

// Only shows the rows; the dialog has no confirm button and nothing is reported back.
void SQL_ExibeResultado(TDataSet &ds, const QString &titulo)
{
    TFormConsultaPequeno f(ds, titulo, TFormPadrao::JanelaPrincipal());
    Dialogos::Executa(f);
}

/*
 * Handles sales campaigns on three forms: an entry screen, its dialog for one salesperson's own
 * goal and prize, and a consult that lists campaigns and prints their results. The entry screen
 * works on campanha_ in memory, and processaF7 writes it with GravaCampanha. vendorSelecionado_
 * says whose values the product grid shows, with 0 for the default ones. AtuGridItens sets it and
 * refills the grid, so changes to products or to the selection end with that call. The grids count
 * their title row, so a RowCount() of 1 means empty.
 */
#include "sales/analises/UnitVndCampanha.h"

#include "stock/posting/Pesquisa.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the replacement for the customisation dialog. A function-local static is built on first
// use, so SetPersonalizacao does not depend on the order in which globals are initialised. While
// it is empty, mPersoMetaClick shows the real dialog.
TFormVndCampanhaReg::Personalizacao &personalizacao()
{
    static TFormVndCampanhaReg::Personalizacao f;
    return f;
}

QString Num(Currency v, int casas)
{
    return CurrToStr2(casas, v);
}

// Column numbers of the product grid, in the order of SetColunas in the constructor: cCodigo is 0
// and cPremioPers is 6. Cells are read back and columns hidden by these numbers, so both lists
// must change together.
enum ColunaItem { cCodigo, cNome, cUn, cMeta, cPremio, cMetaPers, cPremioPers };

} // namespace

// --- the customisation dialog ---------------------------------------------------

TFormVndCampanhaRegPerso::TFormVndCampanhaRegPerso(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndCampanhaRegPerso"));
    setWindowTitle(QStringLiteral("Campanha de Venda"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *f = new QFormLayout(p);
    f->addRow(new QLabel(QStringLiteral("Personalização Meta/Prêmio para Vendedor."), p));
    lblVendedor = NovoPainel(p, "lblVendedor", 200);
    f->addRow(QStringLiteral("Vendedor:"), lblVendedor);
    lblItem = NovoPainel(p, "lblItem", 120);
    f->addRow(QStringLiteral("Item:"), lblItem);
    lblNome = NovoPainel(p, "lblNome", 200);
    f->addRow(QStringLiteral("Descrição:"), lblNome);
    lblMetaPadrao = NovoPainel(p, "lblMetaPadrao", 80);
    f->addRow(QStringLiteral("Meta Default:"), lblMetaPadrao);
    lblPremioPadrao = NovoPainel(p, "lblPremioPadrao", 80);
    f->addRow(QStringLiteral("Prêmio Default:"), lblPremioPadrao);
    boxAtivo = NovaCaixa(p, "boxAtivo", QStringLiteral("Utilizar os parâmetros Default."));
    f->addRow(boxAtivo);
    edtMeta = NovoEditNum(p, "edtMeta", 3);
    f->addRow(QStringLiteral("Meta:"), edtMeta);
    edtPremio = NovoEditNum(p, "edtPremio", 2);
    f->addRow(QStringLiteral("Prêmio:"), edtPremio);
    // Reacts to toggled, not clicked, so a change made by code also updates the edits.
    connect(boxAtivo, &QCheckBox::toggled, this, [this] { boxAtivoClick(); });
}

void TFormVndCampanhaRegPerso::boxAtivoClick()
{
    // With the default box ticked both edits are locked, but they keep their values, which are
    // passed on together with the tick.
    edtMeta->setEnabled(!boxAtivo->isChecked());
    edtPremio->setEnabled(!boxAtivo->isChecked());
}

// Marks the dialog as confirmed before closing it; mPersoMetaClick asks Confirmado() once the
// dialog has ended and drops the values when it is false.
void TFormVndCampanhaRegPerso::ProcessarRelat()
{
    confirmado_ = true;
    close();
}

// --- the entry screen ---------------------------------------------------------------

void TFormVndCampanhaReg::SetPersonalizacao(Personalizacao f) { personalizacao() = std::move(f); }

TFormVndCampanhaReg::TFormVndCampanhaReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormVndCampanhaReg"));
    setWindowTitle(QStringLiteral("Campanha de Venda"));
    SetAfterNovo();
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Número:"), p), 0, 0);
    lblNumero = NovoPainel(p, "lblNumero", 60);
    g->addWidget(lblNumero, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Emissão:"), p), 0, 2);
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtEmissao->setReadOnly(true);
    g->addWidget(edtEmissao, 0, 3);
    PeriodoNaGrade(g, 0, 4, edtDt1, "edtDt1", edtDt2, "edtDt2", QStringLiteral("Período Inicial/Final:"));
    g->addWidget(new QLabel(QStringLiteral("Posição:"), p), 0, 7);
    lblPosicao = NovoPainel(p, "lblPosicao", 80);
    g->addWidget(lblPosicao, 0, 8);
    g->addWidget(new QLabel(QStringLiteral("Descrição:"), p), 1, 0);
    edtDescricao = NovoEdit(p, "edtDescricao", 60);
    g->addWidget(edtDescricao, 1, 1, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Observação:"), p), 2, 0);
    memObs = NovoControle<QPlainTextEdit>(p, "memObs");
    memObs->setMaximumHeight(50);
    g->addWidget(memObs, 2, 1, 1, 8);

    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), p), 3, 0);
    edtVendor = NovoEditDigitos(p, "edtVendor", 6);
    g->addWidget(edtVendor, 3, 1);
    lblVendorNome = NovoPainel(p, "lblVendorNome", 160);
    g->addWidget(lblVendorNome, 3, 2, 1, 2);
    btnIncluirVendor = NovoBotao(p, "btnIncluirVendor", QStringLiteral("Incluir"));
    btnTodosVnd = NovoBotao(p, "btnTodosVnd", QStringLiteral("Todos"));
    g->addWidget(btnIncluirVendor, 3, 4);
    g->addWidget(btnTodosVnd, 3, 5);
    gridVendor = new tGrade(p);
    gridVendor->setObjectName(QStringLiteral("gridVendor"));
    // Column 0 holds the code and column 1 the name; btnF3Click and mPersoVendorClick read them
    // back by these numbers.
    gridVendor->SetColunas({QStringLiteral("Código"), QStringLiteral("Nome")});
    gridVendor->setMaximumHeight(140);
    g->addWidget(gridVendor, 4, 0, 1, 4);

    auto *itens = new QVBoxLayout;
    lblItens = NovoRotulo(p, "lblItens", QStringLiteral("Itens de Campanha - Lançamento Padrão"));
    itens->addWidget(lblItens);
    auto *f = new QFormLayout;
    auto *linhaCod = new QHBoxLayout;
    edtCodItem = NovoEdit(p, "edtCodItem", 20);
    lblNomeItem = NovoPainel(p, "lblNomeItem", 200);
    linhaCod->addWidget(edtCodItem);
    linhaCod->addWidget(lblNomeItem, 1);
    f->addRow(QStringLiteral("Código:"), linhaCod);
    lblUn = NovoPainel(p, "lblUn", 40);
    f->addRow(QStringLiteral("Un.:"), lblUn);
    edtMeta = NovoEditNum(p, "edtMeta", 3);
    f->addRow(QStringLiteral("Meta:"), edtMeta);
    edtPremio = NovoEditNum(p, "edtPremio", 2);
    f->addRow(QStringLiteral("Valor Prêmio:"), edtPremio);
    btnIncluirItem = NovoBotao(p, "btnIncluirItem", QStringLiteral("Incluir"));
    f->addRow(btnIncluirItem);
    itens->addLayout(f);
    g->addLayout(itens, 4, 4, 1, 5);
    btnPersonalizar = NovoBotao(p, "btnPersonalizar", QStringLiteral("Personalizar"));
    g->addWidget(btnPersonalizar, 5, 0);
    popupPerso = new QMenu(this);
    popupPerso->setObjectName(QStringLiteral("popupPerso"));
    popupPerso->addAction(QStringLiteral("Vendedor"), this, [this] { ExecutaProtegido([this] { mPersoVendorClick(); }); })
        ->setObjectName(QStringLiteral("mPersoVendor"));
    popupPerso->addAction(QStringLiteral("Meta/Prêmio"), this, [this] { ExecutaProtegido([this] { mPersoMetaClick(); }); })
        ->setObjectName(QStringLiteral("mPersoMeta"));

    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Meta"),
                        QStringLiteral("Prêmio"), QStringLiteral("Meta Pers."), QStringLiteral("Prêmio Pers.")});

    AoClicarProtegido(btnIncluirVendor, this, &TFormVndCampanhaReg::btnIncluirVendorClick);
    AoClicarProtegido(btnTodosVnd, this, &TFormVndCampanhaReg::btnTodosVndClick);
    AoClicarProtegido(btnIncluirItem, this, &TFormVndCampanhaReg::btnIncluirItemClick);
    connect(btnPersonalizar, &QPushButton::clicked, this, [this] { popupPerso->popup(QCursor::pos()); });
    AoSairProtegido(edtVendor, [this] { edtVendorExit(); });
    AoSairProtegido(edtCodItem, [this] { edtCodItemExit(); });
    // A double click selects the salesperson, after which the product grid shows that person's
    // values.
    connect(gridVendor, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { mPersoVendorClick(); }); });
    // a double click on the products customises the row; it never saves the campaign
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { mPersoMetaClick(); }); });
}

void TFormVndCampanhaReg::FormShow()
{
    // The base class goes first, so the loaded campaign has the last word over whatever it puts in
    // the fields. A Tag above zero is taken as the code of the campaign to load.
    TFormRegLancto::FormShow();
    if (Tag() > 0) carrega(Tag());
}

void TFormVndCampanhaReg::ProcAfterNovo()
{
    // campanha_ is replaced before the redraw, because AtuGridItens(0) fills the grid from it. The
    // issue date goes into the record here as well as into the read-only edit, since saving does
    // not read that edit.
    campanha_ = CampanhaVendas();
    campanha_.emissao = QDate::currentDate();
    vendorSelecionado_ = 0;
    gridVendor->Limpar();
    grid()->Limpar();
    lblNumero->clear();
    edtEmissao->SetData(campanha_.emissao);
    edtDt1->SetData(QDate());
    edtDt2->SetData(QDate());
    lblPosicao->setText(QStringLiteral(" Inclusão"));
    edtDescricao->clear();
    memObs->clear();
    for (QLineEdit *e : {edtVendor, edtCodItem}) e->clear();
    for (QLabel *l : {lblVendorNome, lblNomeItem, lblUn}) l->clear();
    edtMeta->SetValor(Currency());
    edtPremio->SetValor(Currency());
    AtuGridItens(0);
    edtDt1->setFocus();
}

void TFormVndCampanhaReg::carrega(qint64 codigo)
{
    // Replaces the whole working copy. The view starts on the default values, so a salesperson has
    // to be chosen again before a product can be customised.
    campanha_ = CarregaCampanha(codigo);
    lblNumero->setText(lStr(4, QString::number(codigo), u'0'));
    edtEmissao->SetData(campanha_.emissao);
    edtDt1->SetData(campanha_.dt1);
    edtDt2->SetData(campanha_.dt2);
    lblPosicao->setText(campanha_.posicao);
    edtDescricao->setText(campanha_.descricao);
    memObs->setPlainText(campanha_.obs);
    gridVendor->Limpar();
    for (const VendedorCampanha &v : campanha_.vendedores) gridVendor->Adicionar({QString::number(v.codigo), v.nome});
    AtuGridItens(0);
    // a campaign not finished is only shown
    const bool aberta = campanha_.posicao == u"F";
    for (QWidget *w : std::initializer_list<QWidget *>{edtDt1, edtDt2, edtVendor, edtCodItem, btnIncluirVendor, btnIncluirItem})
        w->setEnabled(aberta);
    // These two buttons are looked up by name on the form, so each is tested for null before use.
    for (const char *b : {"btnF3", "btnF7"})
        if (QWidget *w = Controle(QString::fromLatin1(b))) w->setEnabled(aberta);
}

void TFormVndCampanhaReg::edtVendorExit()
{
    if (edtVendor->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(QStringLiteral("tFunario"));
    if (!m) return;
    // COALESCE makes a null inativo count as active: '0' <> '1' holds, whereas null <> '1' would
    // drop the row. The object is not passed to SQL_Browser, but it stays in scope while that call
    // runs.
    RestricaoConsulta r(QStringLiteral(" WHERE ( COALESCE(at_funario.inativo, '0') <> '1' ) "));
    SQL_Browser(*m, edtVendor->text(), QStringLiteral("CODIGO;NOME"), {edtVendor, lblVendorNome});
}

bool TFormVndCampanhaReg::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    // Enter on the product grid opens the customising step, but only when at least one salesperson
    // is entered; otherwise the key goes on to the base class. Returning true reports it as
    // handled.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && modificadores == Qt::NoModifier && focusWidget() == grid()
        && gridVendor->RowCount() > 1) {
        ExecutaProtegido([this] { mPersoMetaClick(); });
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, modificadores);
}

void TFormVndCampanhaReg::btnIncluirVendorClick()
{
    VerificaEdits({edtVendor}, {QStringLiteral("Vendedor")});
    // The name is normally filled when the field is left. If it is still empty, the look-up runs
    // now.
    if (lblVendorNome->text().trimmed().isEmpty()) edtVendorExit();
    // only a salesperson active for sales takes part (the look-up offers no other)
    if (lblVendorNome->text().trimmed().isEmpty()) {
        // The focus is set first because the steps after this block have no else and count on
        // Aviso ending the method.
        edtVendor->setFocus();
        Aviso(QStringLiteral("Vendedor não encontrado ou inativo para vendas."));
    }
    // incluiVendedor answers with the reason for a refusal, or with an empty text when it took the
    // person. The grid row is added after that check, which keeps the grid and campanha_ in step.
    const QString recusa = campanha_.incluiVendedor(edtVendor->text().trimmed().toLongLong(), lblVendorNome->text().trimmed());
    if (!recusa.isEmpty()) Aviso(recusa);
    gridVendor->Adicionar({edtVendor->text().trimmed(), lblVendorNome->text().trimmed()});
    edtVendor->clear();
    lblVendorNome->clear();
}

void TFormVndCampanhaReg::btnTodosVndClick()
{
    TQuery q;
    VendedoresAtivosCampanha(q);
    // Replaces the list instead of adding to it: people already entered are cleared from campanha_
    // and from the grid before the query's rows go in. Its first column is the code, its second
    // the name.
    campanha_.vendedores.clear();
    gridVendor->Limpar();
    for (q.First(); !q.Eof(); q.Next()) {
        campanha_.incluiVendedor(q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed());
        gridVendor->Adicionar({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
    }
}

void TFormVndCampanhaReg::edtCodItemExit()
{
    const QString texto = edtCodItem->text().trimmed();
    // est_PesquisaItem leaves what it found in the record that CheckCadEstoque() returns, so that
    // record is read right after the search. A code of 0 counts as no product and leaves the
    // fields as they are.
    if (texto.isEmpty() || !est_PesquisaItem(texto)) return;
    const b_CheckCadEstoque &c = CheckCadEstoque();
    if (c.codigo == 0) return;
    edtCodItem->setText(QString::number(c.codigo));
    lblNomeItem->setText(QStringLiteral(" ") + c.nome);
    lblUn->setText(c.un);
    // A unit with UN anywhere in its text, such as UN or UNID, takes whole goals; others, such as
    // KG, take three decimals. The quantity from the search becomes the first proposal for the
    // goal.
    edtMeta->SetDecimais(c.un.toUpper().contains(QStringLiteral("UN")) ? 0 : 3);
    edtMeta->SetValor(c.quantidade);
}

void TFormVndCampanhaReg::btnIncluirItemClick()
{
    VerificaEdits({edtCodItem, edtMeta}, {QStringLiteral("Item"), QStringLiteral("Meta")});
    const qint64 codigo = edtCodItem->text().trimmed().toLongLong();
    // The name is empty when the look-up on leaving the field found nothing or did not run; the
    // product is then read by its code alone. Text that is not a number arrives here as code 0.
    if (lblNomeItem->text().trimmed().isEmpty()) {
        QString nome, un;
        if (!ProdutoDaCampanha(codigo, nome, un)) Aviso(QStringLiteral("Item não encontrado."));
        lblNomeItem->setText(nome);
        lblUn->setText(un);
    }
    const QString recusa = campanha_.incluiItem(codigo, lblNomeItem->text(), lblUn->text(), edtMeta->Valor(), edtPremio->Valor());
    if (!recusa.isEmpty()) Aviso(recusa);
    // Adding a product returns the grid to the default values, whichever salesperson was selected.
    AtuGridItens(0);
    edtCodItem->clear();
    lblNomeItem->clear();
    lblUn->clear();
    edtMeta->SetValor(Currency());
    edtPremio->SetValor(Currency());
}

void TFormVndCampanhaReg::AtuGridItens(qint64 vendor)
{
    // A code that is not in the campaign falls back to 0, the default view, so callers may pass 0
    // or the code of someone already removed.
    bool achado = false;
    for (const VendedorCampanha &v : campanha_.vendedores) achado = achado || (vendor > 0 && v.codigo == vendor);
    vendorSelecionado_ = achado ? vendor : 0;
    QString nome;
    for (const VendedorCampanha &v : campanha_.vendedores)
        if (v.codigo == vendorSelecionado_) nome = v.nome;
    lblItens->setText(QStringLiteral("Itens de Campanha - ") + (achado ? nome : QStringLiteral("Lançamento Padrão")));
    lblItens->setStyleSheet(achado ? QStringLiteral("color: red") : QString());
    // The row is noted before the grid is emptied and restored only if it still exists. With three
    // products and the last one removed, row 3 is no longer below a RowCount of 3, so nothing is
    // restored.
    const int linha = grid()->Row();
    grid()->Limpar();
    for (const ItemCampanha &i : campanha_.itens) {
        // Inactive items stay in campanha_ but are not shown, so a grid row number is not a
        // position in campanha_.itens.
        if (!i.ativo) continue;
        // p is null in the default view and for a product without values of its own. Both custom
        // columns then read "Default", and in the default view they are hidden as well.
        const PersonalizacaoCampanha *p = achado ? campanha_.personalizacao(i.codprod, vendorSelecionado_) : nullptr;
        // A goal of 12 prints as 12 and one of 12.5 with three decimals: the figure itself decides
        // here, not the unit.
        const int casas = i.meta.toDecimalText(3).endsWith(QStringLiteral(".000")) ? 0 : 3;
        grid()->Adicionar({QString::number(i.codprod), i.nome, i.un, Num(i.meta, casas), Num(i.premio, 2),
                           p ? Num(p->meta, 3) : QStringLiteral("Default"), p ? Num(p->premio, 2) : QStringLiteral("Default")});
    }
    grid()->setColumnHidden(cMetaPers, !achado);
    grid()->setColumnHidden(cPremioPers, !achado);
    if (linha > 0 && linha < grid()->RowCount()) grid()->SetRow(linha);
}

void TFormVndCampanhaReg::mPersoVendorClick()
{
    if (campanha_.vendedores.isEmpty() || gridVendor->RowCount() <= 1) Aviso(QStringLiteral("Vendedor não lançado."));
    // This redraw is what stores the chosen code in vendorSelecionado_, which mPersoMetaClick
    // requires to be other than 0.
    AtuGridItens(gridVendor->Cells(0, gridVendor->Row()).toLongLong());
}

void TFormVndCampanhaReg::mPersoMetaClick()
{
    if (vendorSelecionado_ == 0) Aviso(QStringLiteral("Favor selecionar o vendedor para personalização."));
    if (grid()->RowCount() <= 1) Aviso(QStringLiteral("Item não informado."));
    const int linha = grid()->Row();
    const qint64 codprod = grid()->Cells(cCodigo, linha).toLongLong();
    // The item is found by its code, not by its row. item and atual refer to data inside
    // campanha_, so they are used only before personaliza changes it.
    const ItemCampanha &item = campanha_.itens[campanha_.SeekCodItem(codprod)];
    const PersonalizacaoCampanha *atual = campanha_.personalizacao(codprod, vendorSelecionado_);
    TFormVndCampanhaRegPerso d(this);
    QString nome;
    for (const VendedorCampanha &v : campanha_.vendedores)
        if (v.codigo == vendorSelecionado_) nome = v.nome;
    d.lblVendedor->setText(nome);
    d.lblItem->setText(lStr(4, QString::number(codprod), u'0') + QStringLiteral("  [") + item.un + QStringLiteral("]"));
    d.lblNome->setText(item.nome);
    d.lblMetaPadrao->setText(Num(item.meta, 3));
    d.lblPremioPadrao->setText(Num(item.premio, 2));
    d.edtMeta->SetValor(atual ? atual->meta : Currency());
    d.edtPremio->SetValor(atual ? atual->premio : Currency());
    d.boxAtivo->setChecked(!atual);
    // setChecked emits toggled only on a change, so a box already in the wanted state would leave
    // the edits as they were; the direct call settles them in both cases.
    d.boxAtivoClick();
    // A replacement function, when set, receives the filled dialog and gives the answer itself;
    // otherwise the dialog is shown. The comma operator runs Executa first and then takes
    // Confirmado() as the result.
    const bool ok = personalizacao() ? personalizacao()(d) : (Dialogos::Executa(d), d.Confirmado());
    if (!ok) return;
    campanha_.personaliza(codprod, vendorSelecionado_, d.boxAtivo->isChecked(), d.edtMeta->Valor(), d.edtPremio->Valor());
    AtuGridItens(vendorSelecionado_);
    grid()->SetRow(linha);
}

void TFormVndCampanhaReg::btnF3Click()
{
    // Focus decides what is removed: the product when its grid has the focus, the salesperson in
    // any other case. Both ask for confirmation, and the code is read from the row before it is
    // gone.
    if (grid()->hasFocus()) {
        if (grid()->RowCount() <= 1) return;
        const int linha = grid()->Row();
        const qint64 codprod = grid()->Cells(cCodigo, linha).toLongLong();
        if (!MsgPergunta(QStringLiteral("Confirma exclusão do item %1.\"%2\" ?").arg(codprod).arg(grid()->Cells(cNome, linha)))) return;
        campanha_.removeItem(codprod);
        AtuGridItens(vendorSelecionado_);
        return;
    }
    if (gridVendor->RowCount() <= 1) return;
    const int linha = gridVendor->Row();
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do vendedor \"%1\"?").arg(gridVendor->Cells(1, linha)))) return;
    const qint64 vendor = gridVendor->Cells(0, linha).toLongLong();
    campanha_.removeVendedor(vendor);
    // ExcluirLinha takes no row number, so the row noted before the question is made current again
    // first.
    gridVendor->SetRow(linha);
    gridVendor->ExcluirLinha();
    // Removing the selected salesperson returns the grid to the default values; removing another
    // one keeps the current selection.
    AtuGridItens(vendorSelecionado_ == vendor ? 0 : vendorSelecionado_);
}

void TFormVndCampanhaReg::processaF7()
{
    VerificaEdits({edtDt1, edtDt2, edtDescricao}, {QStringLiteral("Período Inicial"), QStringLiteral("Período Final"), QStringLiteral("Descrição")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // Salespeople, products and custom values already sit in campanha_, so only the header fields
    // are copied from the screen, and only after the date check. Equal dates pass, which allows a
    // campaign of one day.
    campanha_.dt1 = edtDt1->Data();
    campanha_.dt2 = edtDt2->Data();
    campanha_.descricao = edtDescricao->text().trimmed();
    campanha_.obs = memObs->toPlainText();
    GravaCampanha(campanha_, SessaoAtual().codUsuario);
    // A campaign opened by its code closes the screen once it is saved; a new entry does not close
    // it here.
    if (Tag() > 0) close();
}

// --- the consult ------------------------------------------------------------------------

TFormVndCampanhaCon::TFormVndCampanhaCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndCampanhaCon"));
    setWindowTitle(QStringLiteral("Campanhas de Vendas"));
    tQry.CampoChave = QStringLiteral("codigo");
    SetExibeF5(true);
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *lay = new QHBoxLayout(p);
    lay->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), p));
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    lay->addWidget(edtDt1);
    lay->addWidget(edtDt2);
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    lay->addWidget(btnPesquisar);
    lay->addStretch();
    QWidget *nav = Controle("toolBar_Nav");
    btnApuracao = NovoBotao(nav, "btnApuracao", QStringLiteral("Apuração"));
    btnApuracao->setToolTip(QStringLiteral("Listagem de Apuração"));
    btnApuracao->setFocusPolicy(Qt::NoFocus);
    nav->layout()->addWidget(btnApuracao);
    AoClicarProtegido(btnPesquisar, this, &TFormVndCampanhaCon::btnPesquisarClick);
    AoClicarProtegido(btnApuracao, this, &TFormVndCampanhaCon::btnApuracaoClick);
    AoClicarProtegido(Controle<QPushButton>("btnF5"), this, &TFormVndCampanhaCon::btnF5Click);
    AoClicarProtegido(Controle<QPushButton>("btnF6"), this, &TFormVndCampanhaCon::btnF6Click);
    edtDt1->SetData(QDate::currentDate().addMonths(-1));
    edtDt2->SetData(QDate::currentDate());
}

void TFormVndCampanhaCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    SetTituloRelatorio(QStringLiteral("Campanha de Vendas entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto());
    // The second limit is set to 23:59:59 so that the range covers the whole of the last day and
    // not just its midnight.
    ConsultaSQL(ConsultaCampanhas(), true,
                {{QStringLiteral("d1"), QDateTime(edtDt1->Data(), QTime(0, 0))},
                 {QStringLiteral("d2"), QDateTime(edtDt2->Data(), QTime(23, 59, 59))}});
    for (const auto &[campo, titulo] : {std::pair{"codigo", "Número"}, std::pair{"emissao", "Emissão"}, std::pair{"posicao", "Posição"},
                                        std::pair{"descricao", "Descrição"}, std::pair{"dt1", "Início"}, std::pair{"dt2", "Fim"},
                                        std::pair{"usuario", "Usuário"}})
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
}

void TFormVndCampanhaCon::btnF5Click() { AbrirForm<TFormVndCampanhaReg>(0); }

void TFormVndCampanhaCon::btnF6Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    AbrirForm<TFormVndCampanhaReg>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
    // Refreshed after the call because the campaign shown in the list may have been changed on the
    // entry screen.
    refreshInterno();
}

void TFormVndCampanhaCon::btnApuracaoClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    ListagemApuracao(tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
}

void TFormVndCampanhaCon::ListagemApuracao(qint64 campanha)
{
    QDate d1, d2;
    // The rows go into the query shared through Dados(), and the report is built over it, so other
    // code must not reuse tQry1 before Visualizar is done.
    TQuery &q = Dados().tQry1;
    if (AbreApuracaoCampanha(campanha, d1, d2, q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    for (const auto &[campo, titulo] : {std::pair{"item", "Item"}, std::pair{"premio", "Prêmio"}, std::pair{"meta", "Meta"},
                                        std::pair{"vendido", "Qt.Vendido"}, std::pair{"devolvido", "Devolvido"},
                                        std::pair{"resultado", "Resultado"}, std::pair{"totPremio", "Tot. Prêmio"}})
        if (TField *f = q.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"vendido", "devolvido", "resultado"})
        if (TField *f = q.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("###,###,##0"));
    for (const char *c : {"premio", "totPremio"})
        if (TField *f = q.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    std::unique_ptr<TFormRelat> rel =
        SQL_TotalizaRelatorio(TituloApuracaoCampanha(campanha, d1, d2), q, QStringLiteral("vendido;devolvido;resultado;totPremio"),
                              QStringLiteral("FUNARIO|FUNARIO + '.' + FUNARIONOME"), QStringLiteral("funario;funarioNome;codprod"));
    // quantities summed without decimals, prizes with two; "TOTALIZADORES:" over the report's sums
    std::vector<TBandaRelat *> rodapes{&rel->bndSumario};
    for (const auto &g : rel->grupos) rodapes.push_back(&g->rodape);
    // The summary and the group footers both carry sums, so the masks are applied to all of these
    // bands.
    for (TBandaRelat *b : rodapes)
        for (const auto &c : b->controles) {
            // Names are compared in upper case and by their ending, so a prefix before the field
            // name does not matter. The ending must be TOTPREMIO: the unit prize, PREMIO alone, is
            // left as it is.
            const QString n = c->Name.toUpper();
            if (n.endsWith(QLatin1String("VENDIDO")) || n.endsWith(QLatin1String("DEVOLVIDO")) || n.endsWith(QLatin1String("RESULTADO")))
                c->mascara = QStringLiteral("###,###,##0");
            else if (n.endsWith(QLatin1String("TOTPREMIO")))
                c->mascara = QStringLiteral("###,###,##0.00");
        }
    // Like the masks, this text is set before Visualizar, and it is skipped when the summary has
    // no such control.
    if (TControleRelat *r = rel->bndSumario.Controle(QStringLiteral("lblRegistros")))
        r->calculo = [](const RelContexto &) { return QStringLiteral("TOTALIZADORES:"); };
    rel->Visualizar();
}

/*
 * Edits one delivery: its header, the quantities to deliver per item and the schedule of each
 * item. d_ is the working copy, loaded in FormShow from a stored delivery or from a presale; the
 * commands change d_ through the ent_ functions and atuGrid then brings the grid in line with it.
 * The typed header enters d_ in procSubProcesso, and processaF7 hands the whole of d_ to
 * ent_Grava. itemProg_ ties the schedule panel to one item of d_.Itens. The openers at the end
 * must set the modes and codes before the form runs, because FormShow reads them.
 */
#include "logistics/entregas/UnitVndEntregaReg.h"

#include "logistics/documento/CadastrosEntrega.h"
#include "logistics/documento/ProgramacaoEntrega.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Pesquisa.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QVBoxLayout>

namespace {

// With this mask an empty field does not read as an empty string but as ":", which is what the
// constructor's handler tests for.
QLineEdit *hora(QWidget *p, const char *nome)
{
    auto *e = NovoControle<QLineEdit>(p, nome);
    e->setInputMask(QStringLiteral("99:99"));
    return e;
}

QString qt(Currency v) { return fCurrStr(3, v); }
// An invalid date gives an empty cell. SeekGridpEmProgramacao parses these texts back with the
// same format, so the two formats must change together.
QString dataHora(const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); }

} // namespace

TFormVndEntregaReg::TFormVndEntregaReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormVndEntregaReg"));
    setWindowTitle(QStringLiteral("Lançamento de Entrega"));
    SetSubProcesso(true);
    SetFecharAposInserir(true);
    if (QWidget *f3 = Controle(QStringLiteral("btnF3"))) f3->setVisible(false);

    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    auto rot = [&](const QString &t, int l, int c) { g->addWidget(new QLabel(t, p), l, c); };
    rot(QStringLiteral("Nº:"), 0, 0);
    edtCodigo = NovoControle<QLineEdit>(p, "edtCodigo");
    edtCodigo->setReadOnly(true);
    g->addWidget(edtCodigo, 0, 1);
    rot(QStringLiteral("Data:"), 0, 2);
    edtData = NovoControle<QLineEdit>(p, "edtData");
    edtData->setReadOnly(true);
    g->addWidget(edtData, 0, 3);
    rot(QStringLiteral("Posição:"), 0, 4);
    edtPosicao = NovoControle<QLineEdit>(p, "edtPosicao");
    edtPosicao->setReadOnly(true);
    g->addWidget(edtPosicao, 0, 5);
    rot(QStringLiteral("Pessoa:"), 1, 0);
    edtResp = NovoEditDigitos(p, "edtResp", 6);
    g->addWidget(edtResp, 1, 1);
    lblNomeResp = NovoControle<QLabel>(p, "lblNomeResp");
    QFont negrito = lblNomeResp->font();
    negrito.setBold(true);
    lblNomeResp->setFont(negrito);
    g->addWidget(lblNomeResp, 1, 2, 1, 4);
    rot(QStringLiteral("Telefone:"), 2, 0);
    edtFone = NovoControle<QLineEdit>(p, "edtFone");
    edtFone->setMaxLength(20);
    g->addWidget(edtFone, 2, 1);
    rot(QStringLiteral("Telefone 2 :"), 2, 2);
    edtFone2 = NovoControle<QLineEdit>(p, "edtFone2");
    edtFone2->setMaxLength(20);
    edtFone2->setReadOnly(true);
    g->addWidget(edtFone2, 2, 3);
    rot(QStringLiteral("Endereço para Entrega:"), 3, 0);
    edtEndereco = NovoControle<QLineEdit>(p, "edtEndereco");
    edtEndereco->setMaxLength(100);
    g->addWidget(edtEndereco, 3, 1, 1, 5);
    rot(QStringLiteral("Bairro:"), 4, 0);
    edtBairro = NovoControle<QLineEdit>(p, "edtBairro");
    edtBairro->setMaxLength(30);
    g->addWidget(edtBairro, 4, 1);
    rot(QStringLiteral("CEP:"), 4, 2);
    edtCep = NovoControle<QLineEdit>(p, "edtCep");
    edtCep->setInputMask(QStringLiteral("99.999-999"));
    g->addWidget(edtCep, 4, 3);
    rot(QStringLiteral("Cidade:"), 5, 0);
    edtCidade = NovoEditDigitos(p, "edtCidade", 6);
    g->addWidget(edtCidade, 5, 1);
    lblNomeCidade = NovoControle<QLabel>(p, "lblNomeCidade");
    g->addWidget(lblNomeCidade, 5, 2, 1, 2);
    rot(QStringLiteral("UF:"), 5, 4);
    lblUF = NovoControle<QLabel>(p, "lblUF");
    g->addWidget(lblUF, 5, 5);
    rot(QStringLiteral("Observação:"), 6, 0);
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(60);
    g->addWidget(edtObs, 6, 1, 1, 5);

    auto *barra = new QHBoxLayout;
    btnF6 = NovoBotao(p, "btnF6", QStringLiteral("F6 - Seleção"));
    btnF6->setToolTip(QStringLiteral("F6 - Opções para seleção."));
    btnProgramacao = NovoBotao(p, "btnProgramacao", QStringLiteral("Programação"));
    btnProgramacao->setToolTip(QStringLiteral("Programação da Entrega"));
    barra->addWidget(btnF6);
    barra->addWidget(btnProgramacao);
    barra->addStretch();
    g->addLayout(barra, 7, 0, 1, 6);

    popupProgramacao = new QMenu(this);
    popupProgramacao->setObjectName(QStringLiteral("popupProgramacao"));
    QAction *porItem = popupProgramacao->addAction(QStringLiteral("Programar entrega por Item"));
    porItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    QAction *todos = popupProgramacao->addAction(QStringLiteral("Programar entrega para todos os itens"));
    todos->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    popupProgramacao->addSeparator();
    QAction *limpar = popupProgramacao->addAction(QStringLiteral("Limpar todas as Programações"));
    connect(porItem, &QAction::triggered, this, [this] { ExecutaProtegido([this] { btnCtrlEClick(); }); });
    connect(todos, &QAction::triggered, this, [this] { ExecutaProtegido([this] { btnCtrlGClick(); }); });
    connect(limpar, &QAction::triggered, this, [this] { ExecutaProtegido([this] { LimpartodasasProgramaes1Click(); }); });
    connect(btnProgramacao, &QPushButton::clicked, this, [this] { popupProgramacao->popup(QCursor::pos()); });
    // the two shortcuts reach the commands through controls kept off the screen
    for (const char *n : {"btnCtrlE", "btnCtrlG"}) {
        auto *b = NovoBotao(this, n, QString());
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(-200, -200, 1, 1);
        // `n` is captured as a pointer, which stays good after the loop because it points to a
        // string literal.
        connect(b, &QPushButton::clicked, this, [this, n] {
            ExecutaProtegido([this, n] { qstrcmp(n, "btnCtrlE") == 0 ? btnCtrlEClick() : btnCtrlGClick(); });
        });
    }

    // The order must agree with the column constants used by atuGrid and with the 13 widths given
    // in FormShow; a new column also needs a larger list in atuGrid.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Qt. Fonte"),
                        QStringLiteral("Qt. Entregar"), QStringLiteral("Qt. Devolvida"), QStringLiteral("Programado"),
                        QStringLiteral("Qt. Entregue"), QStringLiteral("Seq."), QStringLiteral("Qt.Loja"),
                        QStringLiteral("Qt.Depósito"), QStringLiteral("Fabricante"), QStringLiteral("Encomenda")});
    grid()->SetIndexar(-1);

    // below the items: the schedule panel and the panel for all items
    QWidget *pagina = grid()->parentWidget();
    // The panels go into the same layout as the grid, so the grid's parent must have a
    // QVBoxLayout; for another kind of layout the cast gives null.
    auto *layPagina = qobject_cast<QVBoxLayout *>(pagina->layout());
    pnlProgramacao = NovoControle<QWidget>(pagina, "pnlProgramacao");
    auto *gp = new QGridLayout(pnlProgramacao);
    lblTituloProg = NovoControle<QLabel>(pnlProgramacao, "lblTituloProg");
    lblTituloProg->setText(QStringLiteral("Programação"));
    lblTituloProg->setFont(negrito);
    gp->addWidget(lblTituloProg, 0, 0, 1, 6);
    btnFechaPnlProgramacao = NovoBotao(pnlProgramacao, "btnFechaPnlProgramacao", QStringLiteral("✕"));
    btnFechaPnlProgramacao->setFlat(true);
    gp->addWidget(btnFechaPnlProgramacao, 0, 7);
    gp->addWidget(new QLabel(QStringLiteral("Data/Hora Entrega:"), pnlProgramacao), 1, 0);
    edtDtProg = NovoControle<TEditDate>(pnlProgramacao, "edtDtProg");
    gp->addWidget(edtDtProg, 1, 1);
    edtHrProg = hora(pnlProgramacao, "edtHrProg");
    gp->addWidget(edtHrProg, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlProgramacao), 1, 3);
    edtQtProg = NovoControle<TEditNum>(pnlProgramacao, "edtQtProg");
    edtQtProg->SetNegativo(false);
    gp->addWidget(edtQtProg, 1, 4);
    btnOK = NovoBotao(pnlProgramacao, "btnOK", QStringLiteral("Incluir"));
    btnCancelaProgramacao = NovoBotao(pnlProgramacao, "btnCancelaProgramacao", QStringLiteral("Cancelar"));
    btnConfirmaProgramacao = NovoBotao(pnlProgramacao, "btnConfirmaProgramacao", QStringLiteral("Confirmar Entrega"));
    gp->addWidget(btnOK, 1, 5);
    gp->addWidget(btnCancelaProgramacao, 1, 6);
    gp->addWidget(btnConfirmaProgramacao, 1, 7);
    gridP = NovoControle<tGrade>(pnlProgramacao, "gridP");
    // SeekGridpEmProgramacao reads columns 0, 1 and 3 by number to find a schedule line again, so
    // moving a column here means changing it there.
    gridP->SetColunas({QStringLiteral("Dt. Programação"), QStringLiteral("Quantidade"), QStringLiteral("Posição"),
                       QStringLiteral("Dt. Entrega"), QStringLiteral("Usuário"), QStringLiteral("Observação")});
    gridP->SetLarguras({130, 80, 80, 130, 150, 250});
    gridP->ExpandirColuna(5);
    gridP->SetIndexar(-1);
    gridP->setMinimumHeight(140);
    gp->addWidget(gridP, 2, 0, 1, 8);
    layPagina->addWidget(pnlProgramacao, 1);
    pnlProgramacao->setVisible(false);

    pnlProgAll = NovoControle<QWidget>(pagina, "pnlProgAll");
    auto *ga = new QHBoxLayout(pnlProgAll);
    auto *tituloAll = new QLabel(QStringLiteral("Programação de Entrega a todos os Itens"), pnlProgAll);
    tituloAll->setFont(negrito);
    ga->addWidget(tituloAll);
    ga->addWidget(new QLabel(QStringLiteral("Data/Hora da Entrega:"), pnlProgAll));
    edtDtAll = NovoControle<TEditDate>(pnlProgAll, "edtDtAll");
    edtHrAll = hora(pnlProgAll, "edtHrAll");
    btnConfirmaProgAll = NovoBotao(pnlProgAll, "btnConfirmaProgAll", QStringLiteral("Confirmar"));
    btnCancelarProgAll = NovoBotao(pnlProgAll, "btnCancelarProgAll", QStringLiteral("Cancelar"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtDtAll, edtHrAll, btnConfirmaProgAll, btnCancelarProgAll}) ga->addWidget(w);
    ga->addStretch();
    layPagina->addWidget(pnlProgAll);
    pnlProgAll->setVisible(false);

    using F = TFormVndEntregaReg;
    AoClicarProtegido(btnF6, this, &F::btnF6Click);
    AoClicarProtegido(btnOK, this, &F::btnOKClick);
    AoClicarProtegido(btnCancelaProgramacao, this, &F::btnCancelaProgramacaoClick);
    AoClicarProtegido(btnConfirmaProgramacao, this, &F::btnConfirmaProgramacaoClick);
    AoClicarProtegido(btnFechaPnlProgramacao, this, &F::btnFechaPnlProgramacaoClick);
    AoClicarProtegido(btnConfirmaProgAll, this, &F::btnConfirmaProgAllClick);
    AoClicarProtegido(btnCancelarProgAll, this, &F::btnCancelarProgAllClick);
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtCidade, [this] { edtCidadeExit(); });
    // an empty time takes the current one; a typed one is checked on leaving
    for (QLineEdit *h : {edtHrProg, edtHrAll}) {
        connect(h, &QLineEdit::editingFinished, this, [h] { checkHora(h); });
        connect(h, &QLineEdit::cursorPositionChanged, this, [h] {
            // Entering the empty field moves the cursor, which fills in the time: at five past
            // nine it becomes "09:05". The focus test keeps a clear() made by code, while the
            // focus is elsewhere, from filling it too.
            if (h->hasFocus() && h->text() == QLatin1String(":"))
                h->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        });
    }
}

void TFormVndEntregaReg::FormShow()
{
    TFormRegLancto::FormShow();
    // Programado and Qt. Entregue get a real width only in scheduling mode. Otherwise they receive
    // -1, as the Seq. column does in both modes; that column is still filled, since it links a row
    // to its item.
    grid()->SetLarguras({60, 350, 30, 68, 68, 75, modoProgramacao_ ? 68 : -1, modoProgramacao_ ? 68 : -1, -1, 65, 65, 180, 65});
    btnProgramacao->setVisible(modoProgramacao_);
    d_.cab.codigo = CodEntrega;
    // A stored delivery wins over a presale: with CodEntrega 0 and CodDavPre 57 the presale is
    // loaded, with CodEntrega 12 it is not looked at. With neither, nothing is drawn.
    if (CodEntrega > 0)
        GetDoBanco(CodEntrega);
    else if (CodDavPre > 0)
        GetPrevenda(CodDavPre);
    if (d_.cab.codigo > 0 || d_.cab.davpre > 0) atuInterface();
    grid()->Primeiro();
    // In definition mode the focus goes to the grid, because FormKeyDown turns Enter into item
    // selection only there.
    if (modoDefinicao_)
        grid()->setFocus();
    else
        edtResp->setFocus();
}

// The panels are closed before d_ is replaced, which also sets itemProg_ to -1; otherwise it could
// point into the item list of the previous delivery.
void TFormVndEntregaReg::novo()
{
    TFormRegLancto::novo();
    AtivaProgAllItens(false);
    AtivarProgramacao(false);
    LimparCampos();
    lblNomeResp->clear();
    lblNomeCidade->clear();
    lblUF->clear();
    d_ = ent_Nova();
}

// A request to close first closes an open schedule panel and keeps the form; only with both panels
// hidden does it reach the base form.
bool TFormVndEntregaReg::FormCloseQuery()
{
    if (pnlProgAll->isVisible()) {
        AtivaProgAllItens(false);
        return false;
    }
    if (pnlProgramacao->isVisible()) {
        AtivarProgramacao(false);
        return false;
    }
    return TFormRegLancto::FormCloseQuery();
}

bool TFormVndEntregaReg::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    // Enter selects the item only in definition mode, with the focus on a filled grid. In other
    // cases the key goes on to the base form.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier && focusWidget() == grid() &&
        modoDefinicao_ && !grid()->Vazia()) {
        ExecutaProtegido([this] { SelecionarItemParaEntrega(); });
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, mods);
}

// Replaces the whole of d_, header and items, so pointers into the old items must not be kept
// across this call.
void TFormVndEntregaReg::GetDoBanco(int codigo) { d_ = ent_DoBanco(codigo); }

void TFormVndEntregaReg::GetPrevenda(int dav) { d_ = ent_DaPrevenda(dav); }

// Redraws the whole screen from d_. The grid has to be emptied first, because atuGrid updates or
// adds rows but never removes one.
void TFormVndEntregaReg::atuInterface()
{
    grid()->Limpar();
    const tEntregaCab &c = d_.cab;
    // Positions "F" and "C" lock the delivery: selection, scheduling and F7 are switched off, and
    // the data stays on view.
    const bool aberta = c.posicao != QLatin1String("F") && c.posicao != QLatin1String("C");
    btnF6->setEnabled(aberta);
    btnProgramacao->setEnabled(aberta);
    if (QWidget *f7 = Controle(QStringLiteral("btnF7"))) f7->setEnabled(aberta);
    edtCodigo->setText(c.codigo > 0 ? QString::number(c.codigo) : QStringLiteral("INCLUSÃO "));
    edtData->setText(dataHora(c.data));
    edtPosicao->setText(ent_TextoPosicao(c.posicao));
    edtResp->setText(c.resp > 0 ? QString::number(c.resp) : QString());
    // A person already recorded cannot be exchanged here. The disabled field also makes
    // edtRespExit return at once, so the register's address does not replace the delivery's own.
    edtResp->setEnabled(c.resp <= 0);
    lblNomeResp->clear();
    edtFone2->clear();
    if (c.resp > 0) {
        const ClienteEntrega k = ent_Cliente(c.resp);
        lblNomeResp->setText(k.nome);
        edtFone2->setText(k.fone2);
        // Only a delivery not yet stored, and without a phone, takes the first one of the
        // register. It goes into d_.cab, which the next step shows.
        if (c.codigo == 0 && c.fone.isEmpty()) d_.cab.fone = k.fone1;
    }
    edtFone->setText(d_.cab.fone);
    edtEndereco->setText(ent_EnderecoCompleto(c));
    edtBairro->setText(c.bairro);
    edtCidade->setText(c.cidade > 0 ? QString::number(c.cidade) : QString());
    lblNomeCidade->setText(QStringLiteral(" ") + c.nomeCidade);
    lblUF->setText(c.uf);
    edtCep->setText(c.cep);
    edtObs->setPlainText(c.obs);
    atuGrid();
    // Asked after atuGrid, which may have changed the position; `c` refers to d_.cab and so sees
    // the new value. This step can only withdraw the permission given above, never grant it to a
    // locked delivery.
    if (btnProgramacao->isEnabled() && c.davpre > 0)
        btnProgramacao->setEnabled(ent_ProgramacaoPermitida(c.davpre, c.posicao));
}

// Matches rows to items by Seq. and keeps the existing rows, so it can run after each change
// without rebuilding the grid. Row 0 holds the headings, hence the search from 1.
void TFormVndEntregaReg::atuGrid()
{
    tGrade *g = grid();
    for (const tItem &i : std::as_const(d_.Itens)) {
        const QString seq = QString::number(i.seq);
        int linha = -1;
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cells(cSeq, r).trimmed() == seq) linha = r;
        if (linha < 0) {
            // Stock and maker are looked up only when the row is created; later refreshes rewrite
            // just the four quantities below and leave these columns as they were.
            const EstoqueItemEntrega e = ent_EstoqueItem(i.codprod, i.lote);
            QStringList v(13);
            v[cSeq] = seq;
            v[cCodigo] = QString::number(i.codprod);
            v[cDescricao] = i.nome;
            v[cUn] = i.un;
            v[cQtFonte] = qt(i.qtFonte);
            v[cEncomenda] = i.flagEncomenda ? QStringLiteral("Sim") : QStringLiteral("Não");
            v[cQtLoja] = CurrToStr2(e.qtl, 3);
            v[cQtDeposito] = CurrToStr2(e.qtd, 3);
            v[cFabricante] = e.fabricante;
            linha = g->Adicionar(v);
        }
        g->SetCells(cQtEntregar, linha, qt(i.qtEntregar));
        g->SetCells(cQtDevolvida, linha, qt(i.qtDevolvida));
        g->SetCells(cProgramado, linha, qt(i.Soma(QStringLiteral("A"))));
        g->SetCells(cEntregue, linha, qt(i.Soma(QStringLiteral("F"))));
    }
    // The position depends on the items, so it is worked out again at each refresh. Without items
    // the one in the header stays.
    if (!d_.Itens.isEmpty()) d_.cab.posicao = ent_PosicaoProvisoria(d_.Itens, d_.cab.posicao);
}

tItem *TFormVndEntregaReg::itemDaLinha(int linha)
{
    const int seq = StrToInt2(grid()->Cells(cSeq, linha));
    for (tItem &i : d_.Itens)
        if (i.seq == seq) return &i;
    return nullptr;
}

void TFormVndEntregaReg::btnF7Click()
{
    // The code in this form counts on Aviso not returning: here it keeps the base step from
    // running, elsewhere it protects the use of a pointer that was found null.
    if (grid()->Vazia()) Aviso(QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
    TFormRegLancto::btnF7Click();
}

// Takes the typed header into d_.cab, so it has to run before processaF7 for that header to be
// stored. The required fields are checked first, leaving d_ untouched when one is missing; phone
// and note may be empty.
void TFormVndEntregaReg::procSubProcesso()
{
    VerificaEdits({edtResp, edtEndereco, edtBairro, edtCidade, edtCep},
                  {QStringLiteral("Pessoa"), QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                   QStringLiteral("CEP")});
    tEntregaCab &c = d_.cab;
    c.resp = StrToInt2(edtResp->text());
    c.fone = edtFone->text().trimmed();
    c.endereco = edtEndereco->text().trimmed();
    // The address field already holds the composed address. Number and complement are emptied so
    // that ent_EnderecoCompleto does not add them a second time when the delivery is shown again.
    c.numero = 0;
    c.complem.clear();
    c.bairro = edtBairro->text().trimmed();
    c.uf = lblUF->text().trimmed();
    c.cep = edtCep->text();
    c.cidade = StrToInt2(edtCidade->text());
    // edtCidadeExit puts a space before the name for display; trimming keeps it out of d_.
    c.nomeCidade = lblNomeCidade->text().trimmed();
    c.obs = edtObs->toPlainText().trimmed();
    atuGrid();
}

void TFormVndEntregaReg::processaF7()
{
    // Closes both schedule panels and enables the fields and the grid again before recording.
    AtivaProgAllItens(false);
    ent_Grava(d_);
}

// Fills phones and address from the person register, replacing what those fields held. An unknown
// code is wiped and the method ends at Aviso, so the address is not overwritten with blanks.
void TFormVndEntregaReg::edtRespExit()
{
    if (!edtResp->isEnabled() || edtResp->text().trimmed().isEmpty()) return;
    const ClienteEntrega k = ent_Cliente(StrToInt2(edtResp->text()));
    if (!k.achou) {
        edtResp->clear();
        lblNomeResp->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    lblNomeResp->setText(k.nome);
    edtFone->setText(k.fone1);
    // A temporary header, used only so that ent_EnderecoCompleto can compose street, number and
    // complement as it does for a stored delivery.
    tEntregaCab t;
    t.endereco = k.endereco;
    t.numero = k.numero;
    t.complem = k.complem;
    edtEndereco->setText(ent_EnderecoCompleto(t));
    edtBairro->setText(k.bairro);
    edtCidade->setText(k.municipio > 0 ? QString::number(k.municipio) : QString());
    edtFone2->setText(k.fone2);
    // Setting the text by code does not leave the field, so the city name and state have to be
    // looked up by a direct call.
    edtCidadeExit();
}

void TFormVndEntregaReg::edtCidadeExit()
{
    // Cleared before the checks, so that an empty or unknown city does not keep the name and state
    // of the previous one; procSubProcesso reads both from these labels.
    lblNomeCidade->clear();
    lblUF->clear();
    if (edtCidade->text().trimmed().isEmpty()) return;
    QString nome, uf;
    if (!ent_Cidade(StrToInt2(edtCidade->text()), nome, uf)) {
        edtCidade->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    lblNomeCidade->setText(QStringLiteral(" ") + nome);
    lblUF->setText(uf);
}

// ---- selection ------------------------------------------------------------------------

void TFormVndEntregaReg::btnF6Click()
{
    if (!btnF6->isEnabled()) return;
    const int opcao = EscolheOpcao(QStringLiteral("Seleção de Item para Entrega"),
                                   {QStringLiteral("&1. Selecionar Todos"), QStringLiteral("&2. Desmarcar Todos"),
                                    QStringLiteral("&3. Selecionar Item")},
                                   0);
    // The result is the zero-based place in the list: 0 selects all, 1 clears all, 2 takes the
    // current row. Other values change nothing.
    if (opcao == 0 || opcao == 1) {
        ent_SelecionaTodos(d_.Itens, opcao == 0, SessaoAtual().codUsuario);
        atuGrid();
    } else if (opcao == 2) {
        SelecionarItemParaEntrega();
    }
}

void TFormVndEntregaReg::SelecionarItemParaEntrega()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int linha = grid()->Row();
    // Compares the text atuGrid writes for flagEncomenda, so the word must stay the same in both
    // places.
    if (grid()->Cells(cEncomenda, linha) == QLatin1String("Sim"))
        Aviso(QStringLiteral("Não é possível selecionar um ítem de encomenda."));
    tItem *i = itemDaLinha(linha);
    if (!i) Aviso(QStringLiteral("Registro não selecionado."));
    if (ent_SelecionaItem(*i, SessaoAtual().codUsuario)) grid()->SetCells(cQtEntregar, linha, qt(i->qtEntregar));
    atuGrid();
}

// ---- scheduling -------------------------------------------------------------------------

void TFormVndEntregaReg::AtivarProgramacao(bool mostra)
{
    pnlProgramacao->setVisible(mostra);
    if (!mostra) {
        // -1 means that no item is open; btnOKClick and SeekGridpEmProgramacao test for it before
        // they index d_.Itens.
        itemProg_ = -1;
        return;
    }
    edtQtProg->SetValor(Currency());
    edtDtProg->Limpa();
    edtHrProg->clear();
    edtDtProg->setFocus();
}

void TFormVndEntregaReg::AtivaProgAllItens(bool mostra)
{
    // Closes the single-item panel whether this one is being shown or hidden. While it is shown,
    // the header fields and grid are disabled, so each way out must come back here with false.
    AtivarProgramacao(false);
    pnlProgAll->setVisible(mostra);
    pnlCampos()->setEnabled(!mostra);
    grid()->setEnabled(!mostra);
    if (mostra) {
        edtDtAll->Limpa();
        edtHrAll->clear();
        edtDtAll->setFocus();
    }
}

void TFormVndEntregaReg::btnCtrlEClick()
{
    // The button is shown only in scheduling mode. The test is needed because the shortcut reaches
    // this command without going through that button.
    if (!btnProgramacao->isVisible()) return;
    AtivarProgramacao(false);
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    tItem *i = itemDaLinha(grid()->Row());
    if (!i) Aviso(QStringLiteral("Registro não selecionado."));
    abrePainel(*i);
}

// Fills and shows the schedule panel for one item, and is called again after each change to its
// lines. `i` must be an element of d_.Itens and not a copy, because its index is computed from its
// address.
void TFormVndEntregaReg::abrePainel(tItem &i)
{
    lblTituloProg->setText(QStringLiteral("Programação de %1.%2").arg(i.codprod).arg(i.nome));
    // Units containing "UN", in upper or lower case, take whole quantities: "un" and "UND" both
    // give 0 decimals. For others est_CasasDecimaisQt decides.
    edtQtProg->SetDecimais(i.un.toUpper().contains(QLatin1String("UN")) ? 0 : est_CasasDecimaisQt(i.un));
    // Stops before the panel is shown: without a quantity to deliver there is nothing to schedule.
    if (i.qtEntregar <= Currency()) Aviso(QStringLiteral("Quantidade a entregar do item não informado."));
    gridP->Limpar();
    for (const tProgramacao &p : std::as_const(i.programacoes))
        gridP->Adicionar({dataHora(p.dtProgramado), qt(p.qt), ent_TextoPosicaoProgramacao(p.posicao), dataHora(p.dtEntrega),
                          QStringLiteral("%1.%2").arg(p.codUser).arg(p.nomeUsuario), ent_ObservacaoProgramacao(p)});
    for (int r = 1; r < grid()->RowCount(); ++r)
        if (StrToInt2(grid()->Cells(cSeq, r)) == i.seq) {
            // What is scheduled but not yet delivered: if SomaViva() gives 10 and Soma("F") gives
            // 6, the cell shows 4.
            grid()->SetCells(cProgramado, r, qt(i.SomaViva() - i.Soma(QStringLiteral("F"))));
            grid()->SetCells(cEntregue, r, qt(i.Soma(QStringLiteral("F"))));
        }
    // This call resets the quantity to zero, so the proposal has to be set after it.
    AtivarProgramacao(true);
    // Distance from the start of the list: the third item gives 2. An index, unlike a pointer,
    // still holds if the list moves in memory.
    itemProg_ = int(&i - d_.Itens.data());
    edtQtProg->SetValor(ent_PropostaProgramacao(i));
}

// The time is typed without seconds, so 14:30 becomes 14:30:00 and appears that way in gridP.
QDateTime TFormVndEntregaReg::momento(TEditDate *data, QLineEdit *h) const
{
    return QDateTime(data->Data(), QTime::fromString(h->text().trimmed(), QStringLiteral("HH:mm")));
}

void TFormVndEntregaReg::btnOKClick()
{
    if (itemProg_ < 0) return;
    // A zero is turned into an empty field so that VerificaEdits reports the quantity as missing.
    if (edtQtProg->Valor().isZero()) edtQtProg->clear();
    VerificaEdits({edtDtProg, edtHrProg, edtQtProg}, {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Quantidade")});
    const QDateTime m = momento(edtDtProg, edtHrProg);
    if (!m.isValid()) Aviso(QStringLiteral("Data/Hora inválida."));
    tItem &i = d_.Itens[itemProg_];
    ent_IncluiProgramacao(i, m, edtQtProg->Valor(), SessaoAtual().codUsuario, SessaoAtual().nomeUsuario);
    // Rebuilds the panel with the new line, empties date and time, and proposes a quantity for the
    // next one, so several lines can be entered in a row.
    abrePainel(i);
    gridP->Ultimo();
    atuGrid();
}

// gridP carries no key, so the line is found by the values on display: delivery date, scheduled
// date and quantity. The result is the index that mudaProgramacao passes on.
int TFormVndEntregaReg::SeekGridpEmProgramacao()
{
    if (itemProg_ < 0 || gridP->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    const int r = gridP->Row();
    // An empty delivery date parses to an invalid QDateTime, the same state from which dataHora
    // produced the empty cell.
    const auto dt = [&](int c) { return QDateTime::fromString(gridP->Cells(c, r), QStringLiteral("dd/MM/yyyy HH:mm:ss")); };
    return ent_LocalizaProgramacao(d_.Itens[itemProg_], dt(3), dt(0), StrToCurr2(gridP->Cells(1, r)));
}

void TFormVndEntregaReg::btnCancelaProgramacaoClick() { mudaProgramacao(ent_CancelaProgramacao); }

void TFormVndEntregaReg::btnConfirmaProgramacaoClick() { mudaProgramacao(ent_ConfirmaProgramacao); }

// Cancelling and confirming differ only in the function passed in; the panel and grid are redrawn
// only when it returns true.
void TFormVndEntregaReg::mudaProgramacao(bool (*muda)(tItem &, int, int, const QString &))
{
    // Must come first: it stops when no item is open, before itemProg_ is used as an index.
    const int l = SeekGridpEmProgramacao();
    tItem &i = d_.Itens[itemProg_];
    if (muda(i, l, SessaoAtual().codUsuario, SessaoAtual().nomeUsuario)) {
        abrePainel(i);
        atuGrid();
    }
}

void TFormVndEntregaReg::btnCtrlGClick()
{
    if (!btnProgramacao->isVisible()) return;
    AtivaProgAllItens(true);
}

void TFormVndEntregaReg::btnConfirmaProgAllClick()
{
    // Closes the panel on every way out of the method, exceptions included; otherwise the fields
    // and the grid would stay disabled.
    struct Fecha
    {
        TFormVndEntregaReg *f;
        ~Fecha()
        {
            // The grid has to be enabled again before it can take the focus.
            f->AtivaProgAllItens(false);
            f->grid()->setFocus();
            f->atuGrid();
        }
    };
    VerificaEdits({edtDtAll, edtHrAll}, {QStringLiteral("Data"), QStringLiteral("Hora")});
    const QDateTime m = momento(edtDtAll, edtHrAll);
    // Created only after the required fields are checked, so a missing date or time leaves the
    // panel open for typing. From here on, success and error both close it.
    Fecha fecha{this};
    if (!m.isValid()) Aviso(QStringLiteral("Data/Hora inválida."));
    ent_ProgramaTodos(d_.Itens, m, SessaoAtual().codUsuario, SessaoAtual().nomeUsuario);
}

void TFormVndEntregaReg::LimpartodasasProgramaes1Click()
{
    // On false the panel and grid stay as they are. On true the panel is closed, since the lines
    // it lists may be gone.
    if (!ent_LimpaProgramacoes(d_.Itens, SessaoAtual().codUsuario, SessaoAtual().nomeUsuario)) return;
    AtivarProgramacao(false);
    atuGrid();
}

// ---- openers ------------------------------------------------------------------------------

void AbrirEntregaDefinicao(int entrega, int dav)
{
    TFormVndEntregaReg *f = nullptr;
    // Declared outside the protected block, so the form lives until this function ends.
    std::unique_ptr<TFormVndEntregaReg> form;
    ExecutaProtegido([&] {
        form = std::make_unique<TFormVndEntregaReg>(TFormPadrao::JanelaPrincipal());
        f = form.get();
        f->SetModoDefinicao(true);
        f->CodEntrega = entrega;
        // A given delivery excludes the presale: 12 and 57 become 12 and 0, while 0 and 57 stay as
        // they are.
        f->CodDavPre = entrega > 0 ? 0 : dav;
        Dialogos::Executa(*f);
    });
}

void AbrirEntregaProgramacao(int entrega)
{
    std::unique_ptr<TFormVndEntregaReg> form;
    ExecutaProtegido([&] {
        form = std::make_unique<TFormVndEntregaReg>(TFormPadrao::JanelaPrincipal());
        // Scheduling needs both modes: this one puts the focus on the items and lets Enter select
        // them, the next shows the scheduling button and its two columns.
        form->SetModoDefinicao(true);
        form->SetModoProgramacao(true);
        form->CodEntrega = entrega;
        Dialogos::Executa(*form);
    });
}

/*
 * Settles a person's open documents in one lot, or shows an operation already posted, depending on
 * Tag: 0 is a new settlement, a positive Tag is the operation to display. In a new one, Carrega
 * loads the documents into ctrl_ and mirrors them in the grid, selecting a line marks it in both,
 * and the totals are read back from ctrl_. processaF7 then checks the selection, spreads the
 * discount or surcharge, optionally picks the management lot and account, and passes everything to
 * QuitaLote. carregaVisualizacao fills the same grid from a query instead, with two columns
 * changing meaning. Grid rows and controller documents are tied by the document code in cCodigo.
 */
#include "finance/UnitFinancQuitacaoLtReg.h"

#include "finance/UnitFinancQuitacaoGr.h"
#include "finance/management/razao/BaixaGerencial.h"
#include "finance/rotinas/QuitacaoLote.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One opener shared by all instances of the form. The function-local static is built on first use,
// so it can be set at any point of the program's start; until then it is empty, which
// baixaAutomatizada tests for.
std::function<void()> &abridorRegistroLote()
{
    static std::function<void()> f;
    return f;
}

// An invalid date becomes an empty text, so a document without that date shows a blank cell.
QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// The trailing space keeps right-aligned amounts off the edge of their panel.
QString dinheiro(Currency v) { return CurrToStr2(v) + QStringLiteral(" "); }
// Only the exact text TRUE, apart from surrounding spaces, switches an option on; "true", "1" or
// an empty value count as off.
bool configLigada(const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed() == QLatin1String("TRUE"); }

// campo may be null for captions of display panels, which have nothing to focus.
QLabel *rotulo(QWidget *pai, const QString &texto, QWidget *campo)
{
    auto *l = new QLabel(texto, pai);
    if (campo) l->setBuddy(campo);
    return l;
}

TEditNum *novoValor(QWidget *pai, const char *nome, bool somenteLeitura)
{
    auto *e = new TEditNum(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

// Without a focus policy, a click on these buttons leaves the focus where it was, for example on
// the grid line being selected.
QPushButton *novoBotao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = NovoBotao(pai, nome, texto);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

void TFormFinancQuitacaoLtReg::SetAbridorRegistroLote(std::function<void()> f) { abridorRegistroLote() = std::move(f); }

// Builds the controls and their connections. Receber and Tag are assigned only after construction,
// so whatever depends on them waits for FormShow.
TFormFinancQuitacaoLtReg::TFormFinancQuitacaoLtReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFinancQuitacaoLtReg"));
    setWindowTitle(QStringLiteral("Quitação de Documentos"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);

    barraExtra_ = NovoControle<QWidget>(p, "pnlBarraExtra");
    auto *barra = new QHBoxLayout(barraExtra_);
    barra->setContentsMargins(0, 0, 0, 0);
    btnF6 = novoBotao(barraExtra_, "btnF6", QStringLiteral("F6 - Selecionar (Sim/Não) Documento."));
    btnSelectTodos = novoBotao(barraExtra_, "btnSelectTodos", QStringLiteral("Selecionar Todos"));
    btnPortador = novoBotao(barraExtra_, "btnPortador", QStringLiteral("Alterar portador."));
    barra->addWidget(btnF6);
    barra->addWidget(btnSelectTodos);
    barra->addWidget(btnPortador);
    barra->addStretch();
    lay->addWidget(barraExtra_);

    auto *cab = new QGridLayout;
    edtResp = NovoEdit(p, "edtResp", 6);
    edtResp->setValidator(new QIntValidator(0, 999999, edtResp));
    // The form's eventFilter watches this edit to run the person look-up when it is left.
    edtResp->installEventFilter(this);
    edtNomeResp = NovoEdit(p, "edtNomeResp");
    edtNomeResp->setReadOnly(true);
    edtNomeResp->setFocusPolicy(Qt::NoFocus);
    edtCpfResp = NovoEdit(p, "edtCpfResp");
    edtCpfResp->setReadOnly(true);
    edtCpfResp->setFocusPolicy(Qt::NoFocus);
    edtData = NovoControle<TEditDate>(p, "edtData");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    pnlValorDeb = NovoPainel(p, "pnlValorDeb");
    pnlAcres = NovoPainel(p, "pnlAcres");
    pnlValorTotal = NovoPainel(p, "pnlValorTotal");
    for (QLabel *l : {pnlValorDeb, pnlAcres, pnlValorTotal}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cab->addWidget(rotulo(p, QStringLiteral("Pessoa:"), edtResp), 0, 0);
    cab->addWidget(edtResp, 0, 1);
    cab->addWidget(edtNomeResp, 0, 2, 1, 3);
    cab->addWidget(rotulo(p, QStringLiteral("CPF/CNPJ:"), edtCpfResp), 0, 5);
    cab->addWidget(edtCpfResp, 0, 6);
    cab->addWidget(rotulo(p, QStringLiteral("Dt. Quitação:"), edtData), 1, 0);
    cab->addWidget(edtData, 1, 1);
    cab->addWidget(btnPesquisar, 1, 2);
    cab->addWidget(rotulo(p, QStringLiteral("Valor Débito:"), nullptr), 1, 3);
    cab->addWidget(pnlValorDeb, 1, 4);
    cab->addWidget(rotulo(p, QStringLiteral("Juros/Multa:"), nullptr), 1, 5);
    cab->addWidget(pnlAcres, 1, 6);
    cab->addWidget(rotulo(p, QStringLiteral("Total:"), nullptr), 1, 7);
    cab->addWidget(pnlValorTotal, 1, 8);
    cab->setColumnStretch(2, 1);
    lay->addLayout(cab);

    // the bearer look-up fills these two, never shown
    edtPortCod = NovoEdit(p, "edtPortCod");
    edtPortCod->hide();
    edtPortNome = NovoEdit(p, "edtPortNome");
    edtPortNome->hide();

    // below the grid: the transferred documents of a viewed operation, then the totals
    QWidget *pagina = pgcPrincipal()->widget(0);
    // The first page must be laid out by a QVBoxLayout: the transferred documents and the footer
    // are appended to it, below what the page already holds.
    auto *layPagina = qobject_cast<QVBoxLayout *>(pagina->layout());
    pnlTransf = NovoControle<QWidget>(pagina, "pnlTransf");
    auto *layT = new QVBoxLayout(pnlTransf);
    layT->setContentsMargins(0, 0, 0, 0);
    layT->addWidget(new QLabel(QStringLiteral("Documentos Transferidos"), pnlTransf));
    gridTransf = NovoControle<tGrade>(pnlTransf, "gridTransf");
    layT->addWidget(gridTransf);
    pnlTransf->hide();
    layPagina->addWidget(pnlTransf);

    auto *rodape = NovoControle<QWidget>(pagina, "pnlRodape");
    auto *g = new QGridLayout(rodape);
    edtVSelect = novoValor(rodape, "edtVSelect", true);
    // The rest of the form tests the text "%" and goes back to money with index 0, so "$" must
    // stay first and the texts must not change.
    boxDescAcres = NovaLista(rodape, "boxDescAcres", {QStringLiteral("$"), QStringLiteral("%")});
    edtDescAcres = novoValor(rodape, "edtDescAcres", false);
    // The adjustment is signed: a discount is entered as a negative value, a surcharge as a
    // positive one, and AtuTotal simply adds it.
    edtDescAcres->SetNegativo(true);
    edtValorTot = novoValor(rodape, "edtValorTot", true);
    edtDinheiro = novoValor(rodape, "edtDinheiro", false);
    edtCheque = novoValor(rodape, "edtCheque", false);
    edtOutros = novoValor(rodape, "edtOutros", true);
    edtOutros->setEnabled(false);
    edtObs = NovoControle<QPlainTextEdit>(rodape, "edtObs");
    edtObs->setMaximumHeight(60);
    lblDinheiro = rotulo(rodape, QStringLiteral("Dinheiro:"), edtDinheiro);
    lblCheque = rotulo(rodape, QStringLiteral("Cheque:"), edtCheque);
    lblOutros = rotulo(rodape, QStringLiteral("Outros:"), edtOutros);
    g->addWidget(rotulo(rodape, QStringLiteral("Total Selec.:"), edtVSelect), 0, 0);
    g->addWidget(edtVSelect, 0, 1);
    g->addWidget(boxDescAcres, 0, 2);
    g->addWidget(rotulo(rodape, QStringLiteral("(-)Desc./Acrés.:"), edtDescAcres), 0, 3);
    g->addWidget(edtDescAcres, 0, 4);
    g->addWidget(rotulo(rodape, QStringLiteral("Total:"), edtValorTot), 0, 5);
    g->addWidget(edtValorTot, 0, 6);
    g->addWidget(lblDinheiro, 1, 0);
    g->addWidget(edtDinheiro, 1, 1);
    g->addWidget(lblCheque, 1, 3);
    g->addWidget(edtCheque, 1, 4);
    g->addWidget(lblOutros, 1, 5);
    g->addWidget(edtOutros, 1, 6);
    g->addWidget(rotulo(rodape, QStringLiteral("Observação:"), edtObs), 2, 0);
    g->addWidget(edtObs, 2, 1, 1, 6);
    // "Outros" has a meaning only for a displayed operation; carregaVisualizacao shows it again
    // when its amount is not zero.
    lblOutros->hide();
    edtOutros->hide();
    layPagina->addWidget(rodape);

    // grid rows are the controller's documents: none is removed from the grid
    if (QWidget *f3 = Controle(QStringLiteral("btnF3"))) f3->hide();
    // the grid's double-click and Enter select a document here
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // Must come after the disconnect, which removes every connection from this signal to the form
    // and would take this one along.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    connect(gridTransf, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    grid()->installEventFilter(this);
    gridTransf->installEventFilter(this);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(btnF6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    connect(btnSelectTodos, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnSelectTodosClick(); }); });
    connect(btnPortador, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPortadorClick(); }); });
    // activated fires only on the user's choice. With currentIndexChanged, the setCurrentIndex(0)
    // calls made in code could also run boxDescAcresClick and clear the amount.
    connect(boxDescAcres, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxDescAcresClick(); }); });
    AoSairProtegido(edtDescAcres, [this] { edtDescAcresExit(); });
}

// Defined here, where tCtrlFinanc is a complete type, as the unique_ptr ctrl_ needs it to delete
// the controller.
TFormFinancQuitacaoLtReg::~TFormFinancQuitacaoLtReg() = default;

// Turns leaving edtResp into the person look-up and Enter on either grid into a selection. The
// exit event is still passed on to the base class, whereas Enter is consumed. Handlers run under
// ExecutaProtegido, as they do when a button starts them.
bool TFormFinancQuitacaoLtReg::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtResp && edtResp->isEnabled() && SaidaDoControle(e)) ExecutaProtegido([this] { edtRespExit(); });
    if ((o == grid() || o == gridTransf) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Key_Enter is the one on the numeric keypad. With an empty main grid the key goes on to
        // the base class, since there is nothing to select.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !grid()->Vazia()) {
            ExecutaProtegido([this] { btnF6Click(); });
            return true;
        }
    }
    return TFormRegLancto::eventFilter(o, e);
}

// Prepares the form for its mode. The controller is created anew and the columns are defined
// before the base FormShow runs; the display of an operation comes last, because it overwrites
// totals, title and column widths set on the way.
void TFormFinancQuitacaoLtReg::FormShow()
{
    SetAutoAjuste(true);
    ctrl_ = std::make_unique<tCtrlFinanc>();
    ctrl_->SetReceber(Receber);
    ctrl_->SetUsuario(SessaoAtual().codUsuario);
    ctrl_->SetFilial(SessaoAtual().codFilial);
    setWindowTitle((Receber ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar")) +
                   QStringLiteral(" - Quitação de Documentos"));
    // the transaction opens after the posting's dialogs, in processaF7
    SetNoTransaction();
    SetAfterNovo();

    // Both modes share this layout, and the order must match the column constants used to fill the
    // rows. Two columns change title with the mode: "Aberto" and "Juros/Multa" become "Quitado"
    // and "Transf." for a displayed operation.
    grid()->SetColunas({QStringLiteral("Documento"), QStringLiteral("Emissão"), QStringLiteral("Nome"),
                        QStringLiteral("Vencimento"), QStringLiteral("Data Quitação"), QStringLiteral("Última Quitação"),
                        QStringLiteral("Nosso Número"), QStringLiteral("Nota Fiscal"), QStringLiteral("Valor"),
                        Tag() > 0 ? QStringLiteral("Quitado") : QStringLiteral("Aberto"),
                        Tag() > 0 ? QStringLiteral("Transf.") : QStringLiteral("Juros/Multa"), QStringLiteral("Subtotal"),
                        QStringLiteral("Código"), QString(), QStringLiteral("Portador"), QStringLiteral("Observação"),
                        QStringLiteral("Pos."), QString()});
    // One width per column, in the same order as the titles. -1 is used for columns kept out of
    // view, such as the codes, and for those widened later only when a row has something to show.
    grid()->SetLarguras({80, 65, -1, 78, 80, 78, -1, -1, 90, 90, 65, Tag() > 0 ? -1 : 90, -1, -1, 150, 300,
                         Tag() > 0 ? -1 : 30, -1});
    gridTransf->SetColunas({QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Posição"),
                            QStringLiteral("Valor"), QStringLiteral("Vl. Aberto")});
    gridTransf->SetIndexar(-1);

    TFormRegLancto::FormShow();
    AtuTotal();
    // Cash and cheque amounts are asked for only when receiving; processaF7 sends zeros for
    // payables.
    for (QWidget *w : std::initializer_list<QWidget *>{edtDinheiro, edtCheque, lblDinheiro, lblCheque})
        w->setVisible(Receber);
    if (Tag() >= 1) carregaVisualizacao();
}

// Locks or frees the search fields together. They stay locked while documents are loaded, so the
// grid keeps matching the person and date it was searched with.
void TFormFinancQuitacaoLtReg::DispComando(bool ativo)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtResp, edtData, btnPesquisar}) w->setEnabled(ativo);
}

// Returns the form to an empty settlement. The fields are enabled first, because a disabled
// edtResp could not take the focus at the end.
void TFormFinancQuitacaoLtReg::ProcAfterNovo()
{
    DispComando(true);
    for (QLabel *l : {pnlValorDeb, pnlAcres, pnlValorTotal}) l->setText(dinheiro(Currency()));
    edtVSelect->SetValor(Currency());
    boxDescAcres->setCurrentIndex(0);
    edtDescAcres->SetPercentual(false);
    edtDescAcres->SetValor(Currency());
    edtValorTot->SetValor(Currency());
    AtuTotal();
    LimparCampos();
    edtObs->clear();
    edtResp->setFocus();
}

// Completes the person's code, name and CPF/CNPJ through the look-up. It does nothing while the
// edit is disabled, so a loaded person cannot be changed; callers such as carregaVisualizacao have
// to run it before DispComando(false).
void TFormFinancQuitacaoLtReg::edtRespExit()
{
    if (!edtResp->isEnabled()) return;
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"));
    if (!modelo) return;
    // Limits the look-up to persons with at least one document on the side in use, open or not.
    // The object is not passed to SQL_Browser: it has to be a named local that lives until the
    // look-up returns.
    RestricaoConsulta r(Receber ? QStringLiteral(" WHERE (EXISTS (SELECT 1 FROM receber d WHERE d.resp = cliente.codigo))")
                                : QStringLiteral(" WHERE (EXISTS (SELECT 1 FROM pagar d WHERE d.resp = cliente.codigo))"));
    SQL_Browser(*modelo, edtResp->text(), QStringLiteral("CODIGO;NOME;CPFCGC"), {edtResp, edtNomeResp, edtCpfResp});
}

void TFormFinancQuitacaoLtReg::btnPesquisarClick()
{
    grid()->Limpar();
    edtResp->setFocus();
    VerificaEdits({edtResp, edtData}, {QStringLiteral("Pessoa"), QStringLiteral("Dt. Quitação")});
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, pesquisando..."));
    Carrega(StrToInt2(edtResp->text()));
    // Reached only when Carrega found documents, so after an unsuccessful search the fields remain
    // open for another try. Disabling edtResp before the grid takes the focus also keeps its exit
    // from starting the look-up again.
    DispComando(false);
    grid()->setFocus();
}

// Loads the person's documents into the controller and copies each to a grid row. Without a valid
// settlement date the charges are asked for as of today.
void TFormFinancQuitacaoLtReg::Carrega(int pessoa)
{
    QDate dia = edtData->Data();
    if (!dia.isValid()) dia = QDate::currentDate();
    {
        // the header shows the person's whole open debt, also when the load fails
        struct Totais {
            TFormFinancQuitacaoLtReg *f;
            ~Totais()
            {
                f->pnlValorDeb->setText(dinheiro(f->ctrl_->TotalDebito()));
                f->pnlAcres->setText(dinheiro(f->ctrl_->TotalAcrescimos()));
                f->pnlValorTotal->setText(dinheiro(f->ctrl_->TotalGeral()));
            }
        } totais{this};
        // The block closes right after the load, so the header is filled before the empty result
        // is reported. It must also be read before any selection, because selecionaLinha later
        // takes the selection's sums from the same controller totals.
        ctrl_->Extrato(pessoa, QStringLiteral("AB"), QDateTime(dia, QTime(0, 0)));
    }
    if (ctrl_->Count() == 0) Aviso(QStringLiteral("Registro não encontrado."));
    bool temNota = false;
    const QDate quitacao = ctrl_->GetDataQuitacao().date();
    for (int i = 0; i < ctrl_->Count(); ++i) {
        const tFinanc &d = ctrl_->Docto(i);
        const QString portador = quitacao::NomePortador(d.Portador);
        QStringList l(cColunas);
        l[cDocumento] = d.Docto + QStringLiteral("/") + d.Parcela;
        l[cEmissao] = textoData(d.Emissao);
        l[cNome] = d.Pessoa.nome;
        l[cVencimento] = textoData(d.Vencto);
        // The last settlement is left blank when its date equals the settlement date of this load.
        l[cUltimaQuitacao] = d.DtReferencia == quitacao ? QString() : textoData(d.DtReferencia);
        l[cNotaFiscal] = d.NumeroNF > 0 ? QString::number(d.NumeroNF) : QString();
        l[cValor] = dinheiro(d.Valor);
        l[cAberto] = dinheiro(d.ValorAb);
        l[cJuros] = dinheiro(d.DescAcres);
        // An open amount of 100,00 with 3,50 of interest and fine shows 103,50.
        l[cSubtotal] = dinheiro(d.ValorAb + d.DescAcres);
        l[cCodigo] = QString::number(d.Codigo);
        l[cCodPortador] = QString::number(d.Portador);
        l[cPortador] = portador;
        l[cObs] = d.Obs;
        // A second copy of the bearer, which btnPortadorClick does not overwrite: after several
        // changes, AlteraPortador still receives the one that was loaded.
        l[cPortadorCarregado] = portador;
        grid()->Adicionar(l);
        temNota = temNota || d.NumeroNF > 0;
    }
    QList<int> larguras = grid()->LarguraColunas();
    // Decided after all rows are read: a single document with an invoice number is enough to open
    // the column.
    larguras[cNotaFiscal] = temNota ? 72 : -1;
    grid()->SetLarguras(larguras);
    // Row 0 holds the titles, so documents start at row 1, here and in the loops over the grid.
    grid()->SetRow(1);
}

// Toggles one line. The empty or starred mark tells which way to go, and it changes only after the
// controller has accepted the change, so that grid and controller stay in step. The selected total
// and the proposed surcharge are then taken from the controller, replacing an adjustment typed
// before.
void TFormFinancQuitacaoLtReg::selecionaLinha(int linha)
{
    edtDescAcres->SetValor(Currency());
    edtValorTot->SetValor(Currency());
    const bool selecionar = grid()->Cells(cSelecionado, linha).isEmpty();
    if (!ctrl_->SelecionaDocumento(grid()->Cells(cCodigo, linha).toInt(), selecionar)) return;
    grid()->SetCells(cSelecionado, linha, selecionar ? QStringLiteral("*") : QString());
    edtVSelect->SetValor(ctrl_->TotalDebito());
    // Back to money before the amount is set, since the charges are an amount: with "%" still
    // active, 3,50 would be applied as 3,5 percent.
    boxDescAcres->setCurrentIndex(0);
    edtDescAcres->SetPercentual(false);
    // the interest and fine of the selection are offered as the surcharge
    edtDescAcres->SetValor(ctrl_->TotalAcrescimos());
    edtValorTot->SetValor(Currency());
    AtuTotal();
}

// Works on the current row of the main grid, even when the double-click or Enter came from
// gridTransf. A displayed operation cannot be selected from, so the call ends silently.
void TFormFinancQuitacaoLtReg::btnF6Click()
{
    if (Tag() > 0 || grid()->Vazia()) return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    selecionaLinha(grid()->Row());
}

void TFormFinancQuitacaoLtReg::btnSelectTodosClick()
{
    if (Tag() > 0 || grid()->Vazia()) return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    const int atual = grid()->Row();
    for (int r = 1; r < grid()->RowCount(); ++r) {
        // Clearing the mark first makes selecionaLinha select the row whatever its state;
        // otherwise the rows already chosen would be toggled off. The totals are refreshed at each
        // row, and the last pass leaves those of the whole selection.
        grid()->SetCells(cSelecionado, r, QString());
        selecionaLinha(r);
    }
    grid()->SetRow(atual);
}

// Changing the unit discards the amount, so that 10 typed as money does not turn into 10 percent.
void TFormFinancQuitacaoLtReg::boxDescAcresClick()
{
    edtDescAcres->SetPercentual(boxDescAcres->currentText() == QLatin1String("%"));
    edtDescAcres->SetValor(Currency());
    AtuTotal();
}

void TFormFinancQuitacaoLtReg::edtDescAcresExit() { AtuTotal(); }

// The adjustment in money, whichever unit is chosen. A percentage refers to the selected total: 5
// with "%" on 200,00 means 10,00. The displayed total, the account selection and the posting all
// take it from here.
Currency TFormFinancQuitacaoLtReg::ajuste() const
{
    return quitacao::AjusteEmDinheiro(edtDescAcres->Valor(), boxDescAcres->currentText() == QLatin1String("%"),
                                      edtVSelect->Valor());
}

void TFormFinancQuitacaoLtReg::AtuTotal()
{
    const Currency s = edtVSelect->Valor();
    edtVSelect->SetValor(s);
    // With 200,00 selected and an adjustment of -10,00 the total is 190,00.
    edtValorTot->SetValor(s + ajuste());
}

// Replaces the bearer of the current document and, if confirmed, of the selected ones. It does not
// require the current line to be selected.
void TFormFinancQuitacaoLtReg::btnPortadorClick()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    edtPortCod->clear();
    edtPortNome->clear();
    const int atual = grid()->Row();
    bool escolhido = false;
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tPort"))) {
        // The bearer of the current row is left out of the choices. Like the person restriction,
        // it must stay alive during the look-up.
        RestricaoConsulta r(QStringLiteral(" WHERE (portador.codigo <> :portador_atual)"),
                            {{QStringLiteral("portador_atual"), grid()->Cells(cCodPortador, atual).toInt()}});
        // If the model is not found this is skipped, escolhido stays false and the operation ends
        // as "not selected".
        escolhido = SQL_Browser(*modelo, edtPortCod->text(), QStringLiteral("CODIGO;NOME"), {edtPortCod, edtPortNome});
    }
    const int novo = StrToInt2(edtPortCod->text());
    if (!escolhido || novo <= 0) Aviso(QStringLiteral("Portador não selecionado"));
    const QString nome = edtPortNome->text().trimmed();
    const bool todos = pergunta(QStringLiteral("Deseja aplicar alteração para todos os documentos SELECIONADOS?"));
    for (int r = 1; r < grid()->RowCount(); ++r) {
        // The current row is always changed; another one only when the user answered yes and it
        // bears a mark. With row 2 current and rows 3 and 5 marked, "yes" changes 2, 3 and 5, "no"
        // only 2.
        if (r != atual && !(todos && !grid()->Cells(cSelecionado, r).isEmpty())) continue;
        const int codigo = grid()->Cells(cCodigo, r).toInt();
        for (const auto &dp : ctrl_->Doctos) {
            if (dp->Codigo != codigo) continue;
            // The document held by the controller is altered first, then the grid row is brought
            // up to date. The note is copied back from the document, because AlteraPortador
            // receives it for writing and may change it.
            quitacao::AlteraPortador(*dp, grid()->Cells(cPortadorCarregado, r), novo, nome);
            grid()->SetCells(cCodPortador, r, QString::number(novo));
            grid()->SetCells(cPortador, r, QString::number(novo) + QStringLiteral(".") + nome);
            grid()->SetCells(cObs, r, dp->Obs);
        }
    }
}

// Lets the user choose among the open lots of the settlement date in the session's branch. The lot
// and its account are stored only on confirmation, so a cancelled dialog leaves both members
// untouched.
bool TFormFinancQuitacaoLtReg::selecionarMovimentoGerencial()
{
    TFormFinacQuitacaoGrBaixa d(gerencial::LotesAbertosDoDia(edtData->Data(), SessaoAtual().codFilial), this);
    Dialogos::Executa(d);
    if (!d.Confirmado()) return false;
    LoteGerencial = d.Lote();
    CodContaLote = d.CodConta();
    return true;
}

// Only the confirmation is read from the dialog, which is then discarded; it works directly on the
// controller and gets the adjustment already in money.
bool TFormFinancQuitacaoLtReg::selecionarContaReceber()
{
    TFormFinancGrSelecionaConta d(*ctrl_, ajuste(), this);
    Dialogos::Executa(d);
    return d.Confirmado();
}

// Finds the management lot and account for the posting. One open lot with a fixed account is
// merely confirmed; none at all ends the attempt; several, or one without a fixed account, go
// through the selection dialog. Each refusal ends in Aviso, which has to leave processaF7 as well,
// so that nothing is posted.
void TFormFinancQuitacaoLtReg::baixaAutomatizada()
{
    const QList<gerencial::LoteDoDia> lotes = gerencial::LotesAbertosDoDia(edtData->Data(), SessaoAtual().codFilial);
    if (lotes.size() == 1 && !lotes.first().cntFixo.isEmpty()) {
        const gerencial::LoteDoDia &l = lotes.first();
        const int e = EscolheOpcao(QStringLiteral("1 movimento encontrado, confirma baixa nessa conta?"),
                                   {QStringLiteral("&1.") + l.cntFixo + QStringLiteral(" ") + l.nomeConta,
                                    QStringLiteral("&2.Cancelar")},
                                   0);
        // The answer is the position in the list: 0 is the lot offered, anything else counts as a
        // cancellation.
        if (e != 0) Aviso(QStringLiteral("Operação Cancelada!"));
        if (l.movto.isEmpty()) Aviso(QStringLiteral("O plano de contas deve conter um movimento cadastrado!"));
        LoteGerencial = l.codigo;
        CodContaLote = l.codConta;
        if (!selecionarContaReceber()) Aviso(QStringLiteral("Operação Cancelada!"));
        return;
    }
    if (lotes.isEmpty()) {
        Alo(QStringLiteral("Não existe movimento aberto do dia!"));
        // The opener is optional. Whether or not a lot gets registered there, this attempt stops
        // below, and the next F7 queries the open lots again.
        if (abridorRegistroLote())
            abridorRegistroLote()();
        else
            MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        Aviso(QStringLiteral("Finalize o processo novamente!"));
    }
    if (!selecionarMovimentoGerencial() || !selecionarContaReceber()) Aviso(QStringLiteral("Operação Cancelada!"));
}

// Posts the selected documents. The checks that can refuse come first, while the documents are
// still as loaded; the changes to them follow, and the posting itself is the last step. The early
// return keeps a displayed operation from being posted again.
void TFormFinancQuitacaoLtReg::processaF7()
{
    if (Tag() > 0) return;
    MsgStatus();
    VerificaEdits({edtData}, {QStringLiteral("Data de Quitação")});
    bool algum = false;
    for (const auto &d : ctrl_->Doctos) algum = algum || d->Selecionado;
    if (!algum) Aviso(QStringLiteral("Registro não selecionado."));
    // Taken once and used both for the spreading and for the posting, so the two work with the
    // same amount.
    const Currency a = ajuste();

    // With the option on, each selected receivable that has an earlier instalment open needs its
    // own release. A result of 0 or less is a refusal, and MensagemAborta must then end the whole
    // settlement, including the documents already released.
    if (Receber && configLigada("BloqRecComParcAntAberta"))
        for (const auto &d : ctrl_->Doctos) {
            if (!d->Selecionado) continue;
            const QString vencto = textoData(d->Vencto);
            if (!ExisteParcelaAnteriorAberta(d->Docto, vencto, *ctrl_)) continue;
            tUtil::MensagemInfo(QStringLiteral("Existe uma parcela em aberto com vencimento anterior a ") + vencto +
                                QStringLiteral("."));
            if (LiberacaoSupervisor(QStringLiteral("Liberar recebimento de documento com vencimento anterior em aberto?")) <= 0)
                tUtil::MensagemAborta(QStringLiteral("Supervisão para recebimento de documento não confirmado."));
        }

    // The steps below give each document its share of the adjustment in
    // place of its interest and fine; a finalization that stops on the way
    // gives them back, so that the next selection offers the late charges
    // again and the next F7 starts from the documents as loaded.
    struct Restaura {
        // Raw pointers to documents owned by the controller: its list must not be reloaded or
        // reduced until this object is gone.
        QList<std::pair<tFinanc *, Currency>> acrescimos;
        bool feito = false;
        ~Restaura()
        {
            if (!feito)
                for (auto &[d, v] : acrescimos) d->DescAcres = v;
        }
    } restaura;
    // Filled before anything is altered, and for all documents rather than only the selected ones,
    // so the restore does not depend on what the spreading touches.
    for (const auto &d : ctrl_->Doctos) restaura.acrescimos.append({d.get(), d->DescAcres});

    for (const auto &d : ctrl_->Doctos)
        if (d->Selecionado) {
            d->DtQuitado = edtData->Data();
            ctrl_->SetDataQuitacao(edtData->Data());
        }
    // Called for a zero adjustment too: when the user clears the proposed surcharge, the interest
    // and fine loaded with the documents must not remain in them.
    ctrl_->RateiaDescAcres(a);

    // The question is asked only when both options are on; a "no" turns the management posting off
    // for this settlement alone.
    bool gerencial = configLigada("GrBaixaAutomatizada");
    if (gerencial && configLigada("GrBaixaAutoPergunta"))
        gerencial = pergunta(QStringLiteral("Deseja fazer baixa no Gerencial?"));
    if (gerencial) baixaAutomatizada();

    gerencial::QuitacaoLote q;
    q.receber = Receber;
    q.obs = edtObs->toPlainText();
    q.dinheiro = Receber ? edtDinheiro->Valor() : Currency();
    q.cheque = Receber ? edtCheque->Valor() : Currency();
    q.total = edtValorTot->Valor();
    q.ajuste = a;
    q.gerencial = gerencial;
    // Lot and account come from baixaAutomatizada and go along with the gerencial flag, which
    // tells whether that step took place.
    q.lote = LoteGerencial;
    q.codContaLote = CodContaLote;
    q.usuario = SessaoAtual().codUsuario;
    MsgStatus(QStringLiteral("Aguarde..."));
    gerencial::QuitaLote(*ctrl_, q);
    // Set only once QuitaLote has returned. An exception in it, or in the dialogs before, leaves
    // the flag false and the destructor puts the charges back.
    restaura.feito = true;
}

// Shows a posted operation, whose number is the Tag: first the documents transferred, then the
// header from the first row, then the rows with their sums. Everything that would change or post
// something is hidden or disabled.
void TFormFinancQuitacaoLtReg::carregaVisualizacao()
{
    const int op = Tag();
    Currency cheque, outros;
    gridTransf->Limpar();
    if (Receber)
        for (const auto &t : quitacao::TransferidosDaOperacao(op)) {
            gridTransf->Adicionar({t.docto, textoData(t.vencto), t.posicao, dinheiro(t.valor), dinheiro(t.aberto)});
            // The prefix of the document number splits the transferred values: a "CH" document of
            // 150,00 and another of 50,00 give 150,00 in cheque and 50,00 in others. For payables
            // both sums stay zero.
            if (t.docto.startsWith(QLatin1String("CH")))
                cheque += t.valor;
            else
                outros += t.valor;
        }
    pnlTransf->setVisible(!gridTransf->Vazia());
    if (!gridTransf->Vazia()) gridTransf->setMinimumHeight(grid()->height());

    TQuery q;
    quitacao::LinhasDaOperacao(Receber, op, q);
    bool semPessoa = false;
    const QString localOp = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("localop")).AsString().trimmed();
    // The number is padded to four digits: 37 appears as 0037, while 12345 is shown in full.
    setWindowTitle(QStringLiteral("Quitação de Documentos nº ") + QStringLiteral("%1").arg(op, 4, 10, QLatin1Char('0')) +
                   QStringLiteral(" :: ") + localOp);
    if (!q.IsEmpty()) {
        q.First();
        const int resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
        edtData->SetData(q.FieldByName(QStringLiteral("data")).AsDate());
        edtObs->setPlainText(q.FieldByName(QStringLiteral("obs")).AsString());
        if (resp > 0) {
            edtResp->setText(QString::number(resp));
            // Fills in name and CPF/CNPJ from the code. It has to run before DispComando(false)
            // below, as it returns at once when the edit is disabled.
            edtRespExit();
        } else {
            // an operation of several persons: each row names its own
            edtResp->clear();
            semPessoa = true;
        }
    }
    DispComando(false);
    // Enabled again but read-only, so the date shows as normal text and still cannot be changed.
    edtData->setEnabled(true);
    edtData->setReadOnly(true);
    barraExtra_->hide();
    if (QWidget *f7 = Controle(QStringLiteral("btnF7"))) f7->hide();
    grid()->Limpar();
    edtVSelect->SetValor(Currency());
    edtDescAcres->SetValor(Currency());
    edtValorTot->SetValor(Currency());
    edtDinheiro->SetValor(Currency());
    edtCheque->SetValor(cheque);
    edtOutros->SetValor(outros);

    QList<int> larguras = grid()->LarguraColunas();
    if (semPessoa) larguras[cNome] = 250;
    QString nomeAnterior, nossoAnterior;
    Currency valores, ajustes, quitado;
    // Goes back to the first row, which the header has already used. With an empty result the loop
    // does not run and the sums stay zero.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        const QString nosso = q.FieldByName(QStringLiteral("nossonum")).AsString().trimmed();
        QStringList l(cColunas);
        l[cDocumento] = q.FieldByName(QStringLiteral("docto")).AsString().trimmed() + QStringLiteral("/") +
                        q.FieldByName(QStringLiteral("parcela")).AsString().trimmed();
        l[cEmissao] = textoData(q.FieldByName(QStringLiteral("emissao")).AsDate());
        l[cNome] = nome;
        l[cVencimento] = textoData(q.FieldByName(QStringLiteral("vencto")).AsDate());
        l[cDataQuitacao] = textoData(q.FieldByName(QStringLiteral("dtquitado")).AsDate());
        l[cNossoNumero] = nosso;
        l[cValor] = dinheiro(q.FieldByName(QStringLiteral("valordoc")).AsCurrency());
        // In this mode the "Aberto" column carries the settled amount and the "Juros/Multa" column
        // the transferred one, matching the titles FormShow gives them when Tag is positive.
        l[cAberto] = dinheiro(q.FieldByName(QStringLiteral("quitado")).AsCurrency());
        l[cJuros] = dinheiro(q.FieldByName(QStringLiteral("transferido")).AsCurrency());
        grid()->Adicionar(l);
        // The previous values start empty, so the first row with a name or a bank number opens its
        // column; if every row is blank the width stays as it was.
        if (nome != nomeAnterior) larguras[cNome] = 250;
        if (nosso != nossoAnterior) larguras[cNossoNumero] = 120;
        nomeAnterior = nome;
        nossoAnterior = nosso;
        valores += q.FieldByName(QStringLiteral("valordoc")).AsCurrency();
        ajustes += q.FieldByName(QStringLiteral("descacres")).AsCurrency();
        quitado += q.FieldByName(QStringLiteral("quitado")).AsCurrency();
    }
    grid()->SetLarguras(larguras);
    edtVSelect->SetValor(valores);
    edtDescAcres->SetValor(ajustes);
    // The settled sum is presented as cash, and the transferred values are added to it: 300,00
    // settled, 150,00 in cheque and 50,00 in others make a total of 500,00.
    edtDinheiro->SetValor(quitado);
    edtValorTot->SetValor(quitado + cheque + outros);
    for (QWidget *w : std::initializer_list<QWidget *>{boxDescAcres, edtDescAcres, edtValorTot, edtDinheiro, edtCheque})
        w->setEnabled(false);
    edtOutros->setVisible(!outros.isZero());
    lblOutros->setVisible(!outros.isZero());
}

// Runs the form as a dialog. Receber and the Tag must be set before it is executed, because
// FormShow chooses mode, titles and controller side from them. The pointer is declared outside the
// protected call, so the form still exists while an error is handled; deleting it here also
// detaches it from its parent window, which therefore does not delete it again.
void AbrirQuitacaoLtReg(bool receber, int tag)
{
    std::unique_ptr<TFormFinancQuitacaoLtReg> form;
    ExecutaProtegido([&] {
        form = std::make_unique<TFormFinancQuitacaoLtReg>(TFormPadrao::JanelaPrincipal());
        form->Receber = receber;
        form->SetTag(tag);
        Dialogos::Executa(*form);
    });
}

/*
 * Lists the management batches of a period, lets the user open, close, cancel or print one, and
 * edits a batch's day, note and fixed account. The consult reads the position letter of the
 * selected row through posicaoSelecionada, asks for confirmation where the batch will change,
 * passes the batch number to the ledger functions and refreshes the list. The register works on
 * one tGr_Arq record: ProcIns fills a new one, ProcBeforePost checks and stamps it before it is
 * stored. Both forms cancel through the static cancelaLote. The report copies the lines of one
 * batch into memory and lays them out in columns.
 */
#include "finance/management/UnitGr_MovtoCon.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_ArquivoMovto.h"
#include "finance/management/UnitGr_BalDemo.h"
#include "finance/management/UnitGr_MovtoReg.h"
#include "finance/management/razao/Lotes.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "finance/management/razao/PlanoContas.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace gerencial;

namespace {

// The setting is read again on each call, so a change reaches a form that is already open. Case
// and outer blanks do not matter; a value other than TRUE, an empty one included, leaves the fixed
// account optional.
bool contaFixaObrigatoria() { return LeConfig(QStringLiteral("GrContaFixa")).trimmed().toUpper() == QLatin1String("TRUE"); }

}  // namespace

// ---- consult -----------------------------------------------------------------------------------

TFormGr_MovtoCon::TFormGr_MovtoCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormGr_MovtoCon"));
    setWindowTitle(QStringLiteral("Movimentação :: Módulo Gerencial"));
    // Done in the constructor because tQryAfterOpen later looks up the model tGr_Arq and
    // dereferences the result.
    RegistraModelosGerencial();
    SetExibeF5(true);
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxOrdem = NovaLista(p, "boxOrdem", {QStringLiteral("Número"), QStringLiteral("Dt. Diário")});
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    g->setColumnStretch(LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                                               {QStringLiteral("Ordem:"), {boxOrdem}},
                                               {{}, {btnPesquisar}}}), 1);

    // The F5 and F6 buttons come from the base form and are found by object name. They were not
    // made with NovoBotaoProtegido, so their handlers are wrapped in ExecutaProtegido here.
    Controle<QPushButton>("btnF5")->setText(QStringLiteral("F5 - Arquivos"));
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    QLayout *nav = Controle("toolBar_Nav")->layout();
    btnEmit = NovoBotaoProtegido(this, "btnEmit", QStringLiteral("Emitir"), [this] { btnEmitClick(); });
    btnEmit->setToolTip(QStringLiteral("Emissão do movimento selecionado."));
    btnDemoSaldo = NovoBotaoProtegido(this, "btnDemoSaldo", QStringLiteral("Demonstrativo de Saldos"), [this] { btnDemoSaldoClick(); });
    btnArqMov = NovoBotaoProtegido(this, "btnArqMov", QStringLiteral("Arquivo"), [this] { btnArqMovClick(); });
    btnArqMov->setToolTip(QStringLiteral("Gerar arquivo de movimentação por conta."));
    btnCancelar = NovoBotaoProtegido(this, "btnCancelar", QStringLiteral("Cancelar"), [this] { btnCancelarClick(); });
    btnCancelar->setToolTip(QStringLiteral("Cancelar"));
    // The order of this list is the order of the buttons on the navigation bar.
    for (QPushButton *b : {btnEmit, btnDemoSaldo, btnArqMov, btnCancelar}) nav->addWidget(b);

    popupOp = NovoControle<QMenu>(this, "popupOp");
    mFechto = popupOp->addAction(QStringLiteral("Fechamento"));
    mFechto->setObjectName(QStringLiteral("mFechto"));
    mFechto->setToolTip(QStringLiteral("Abertura/Fechamento de Lote."));
    connect(mFechto, &QAction::triggered, this, [this] { ExecutaProtegido([this] { mFechtoClick(); }); });
    // The caption of mFechto depends on the selected row, so it is worked out each time the menu
    // is about to show.
    connect(popupOp, &QMenu::aboutToShow, this, [this] { popupOpPopup(); });

    SetCamposOcultos(QStringLiteral("Operador"));
    // Colours by position letter: C is red and A is blue. Other letters, F among them, return an
    // invalid QColor, which stands for no colour of its own.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        const QString p = ds.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
        if (p == QLatin1String("C")) return QColor(Qt::red);
        if (p == QLatin1String("A")) return QColor(Qt::blue);
        return QColor();
    });
}

void TFormGr_MovtoCon::FormShow()
{
    TFormConsultaModulos::FormShow();
    // The button for the movement file appears only where GrArqMovFocus is TRUE; the setting is
    // read at each showing of the form.
    const bool arquivo = LeConfig(QStringLiteral("GrArqMovFocus")).trimmed().toUpper() == QLatin1String("TRUE");
    btnArqMov->setVisible(arquivo);
}

// Checks that both dates are filled and in order, then runs the batch query for the branch of the
// session. The code after each check counts on Aviso not returning.
void TFormGr_MovtoCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // The title repeats the period and the order of this search, so it is set together with the
    // query it describes.
    SetTituloRelatorio(QStringLiteral("Listagem dos Diários entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto()
                       + QStringLiteral(" Ordenado por ") + boxOrdem->currentText());
    // The second item of boxOrdem, index 1, is the order by day. The upper limit is midnight of
    // the day after the final date: a search up to 31/01 passes 01/02 00:00, so times during the
    // 31st fall below it.
    ConsultaSQL(SqlLotes(boxOrdem->currentIndex() == 1), true,
                {{QStringLiteral("d1"), QDateTime(edtDt1->Data(), QTime(0, 0))},
                 {QStringLiteral("d2"), QDateTime(edtDt2->Data().addDays(1), QTime(0, 0))},
                 {QStringLiteral("f"), SessaoAtual().codFilial}});
}

void TFormGr_MovtoCon::tQryAfterOpen()
{
    // The field settings of the model are copied first; the labels and the day format below are
    // applied afterwards and so have the last word. The grid is reloaded at the end to show them.
    SQL_CopiaCampos(*Dados().Modelo(QStringLiteral("tGr_Arq")), tQry);
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Número"}, {"diario", "Diário"},         {"posicao", "Posição"},  {"ContaFixo", "Conta Fixa"},
                        {"obs", "Observação"}, {"dtstatus", "Processamento"}, {"Operador", "Operador"}});
    FormataCampos(tQry, {"diario"}, QStringLiteral("dd/MM/yyyy"));
    dbGrid()->Recarrega();
}

// Guard and reader in one: stops with a message when no row is selected (CodigoDaLinha is 0),
// otherwise gives the trimmed position letter. Some callers use it only for the guard and drop the
// result.
QString TFormGr_MovtoCon::posicaoSelecionada() const
{
    if (CodigoDaLinha() == 0) Aviso(QStringLiteral("Registro não encontrado."));
    return tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
}

void TFormGr_MovtoCon::btnF5Click() { AbrirForm<TFormGr_MovtoArqReg>(-2); }

void TFormGr_MovtoCon::btnF6Click()
{
    // Called only for its check, so that the register is never opened with batch number 0. The
    // list is refreshed afterwards because the lines of the batch may have changed.
    posicaoSelecionada();
    AbrirForm<TFormGr_MovtoReg>(CodigoDaLinha());
    refreshInterno();
}

void TFormGr_MovtoCon::btnEmitClick()
{
    posicaoSelecionada();
    TFormRelat_Gr_Movto1 r(CodigoDaLinha());
    r.Visualizar();
}

void TFormGr_MovtoCon::btnDemoSaldoClick()
{
    // The balances are shown for the day of the batch, not for the batch itself, and only when its
    // position is F.
    if (posicaoSelecionada() != QLatin1String("F")) Aviso(QStringLiteral("Disponível somente para arquivos encerrados (Fechado)."));
    TFormGr_BalDemo::SaldosDoDia(tQry.FieldByName(QStringLiteral("diario")).AsDateTime().date());
}

void TFormGr_MovtoCon::popupOpPopup()
{
    // Tests the row directly instead of calling posicaoSelecionada, which would raise a message
    // just for opening the menu on an empty list. With no row the caption falls back to
    // Fechamento.
    const bool fechado = CodigoDaLinha() > 0 && tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == u"F";
    mFechto->setText(fechado ? QStringLiteral("Abertura") : QStringLiteral("Fechamento"));
}

// Switches a batch between A and F. Other positions are refused before the question, whose wording
// follows the current letter: A asks about closing, F about opening.
void TFormGr_MovtoCon::mFechtoClick()
{
    const QString p = posicaoSelecionada();
    if (p != QLatin1String("A") && p != QLatin1String("F"))
        Aviso(QStringLiteral("Função indisponível para arquivos em posição ") + TextoPosicaoLote(p) + QStringLiteral("."));
    if (!pergunta(QStringLiteral("O procedimento a seguir ") + (p == u"A" ? QStringLiteral("Encerrará") : QStringLiteral("Abrirá"))
                  + QStringLiteral(" o registro de lote.\nDeseja continuar?")))
        Abort();
    // A named local, so that it lives until the method ends, also when AlternaPosicaoLote throws.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    AlternaPosicaoLote(CodigoDaLinha(), SessaoAtual().codUsuario);
    refreshInterno();
}

void TFormGr_MovtoCon::btnArqMovClick() { AbrirForm<TFormGr_ArquivoMovto>(); }

// Shared by the consult and the register, hence static. It takes user and branch from the session
// but tests neither the position nor the user's consent; both callers do that first.
void TFormGr_MovtoCon::cancelaLote(int lote) { CancelaLote(lote, SessaoAtual().codUsuario, SessaoAtual().codFilial); }

void TFormGr_MovtoCon::btnCancelarClick()
{
    // Only position A may be cancelled; a closed batch has to be reopened through mFechtoClick
    // before it gets here.
    if (posicaoSelecionada() != QLatin1String("A")) Aviso(QStringLiteral("Cancelamento disponível somente para lotes em Aberto."));
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) Abort();
    cancelaLote(CodigoDaLinha());
    refreshInterno();
}

// ---- batch register ----------------------------------------------------------------------------

TFormGr_MovtoArqReg::TFormGr_MovtoArqReg(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormGr_MovtoArqReg"));
    setWindowTitle(QStringLiteral("Arquivos Gerenciais"));
    RegistraModelosGerencial();
    QWidget *p = pnlCampos();
    auto *f = new QFormLayout(p);
    edtCODIGO = NovoRotulo(p, "edtCODIGO");
    edtDIARIO = NovoControle<TEditDate>(p, "edtDIARIO");
    edtOBS = NovoEdit(p, "edtOBS", 50);
    lblPosicao = NovoRotulo(p, "lblPosicao");
    lblOperador = NovoRotulo(p, "lblOperador");
    lblProcessamento = NovoRotulo(p, "lblProcessamento");
    LinhasDeFormulario(f, {{QStringLiteral("Número:"), edtCODIGO},
                           {QStringLiteral("Diário:"), edtDIARIO},
                           {QStringLiteral("Observação:"), edtOBS},
                           {QStringLiteral("Posição:"), lblPosicao},
                           {QStringLiteral("Operador:"), lblOperador},
                           {QStringLiteral("Processamento:"), lblProcessamento}});
    // The box and the notice below are alternatives: FormShow shows the box where the fixed
    // account is optional and the notice where the setting requires it.
    boxCntFixo = NovaCaixa(p, "boxCntFixo", QStringLiteral("Desejo estabelecer uma conta fixa inicial para movimentação de todo lote."));
    f->addRow(boxCntFixo);
    lblInfoCntFixo = NovoRotulo(p, "lblInfoCntFixo", QStringLiteral("É necessário informar uma conta fixa para a movimentação de todo o lote."));
    f->addRow(lblInfoCntFixo);
    auto *h = new QHBoxLayout;
    edtCntFixo = EditConta(p, "edtCntFixo");
    lblCntFixoNome = NovoRotulo(p, "lblCntFixoNome");
    h->addWidget(edtCntFixo);
    h->addWidget(lblCntFixoNome, 1);
    lblCntFixo = NovoRotulo(p, "lblCntFixo", QStringLiteral("Código da Conta:"));
    f->addRow(lblCntFixo, h);
    // Qt emits clicked for user action only, not for setChecked. Code that ticks the box therefore
    // calls boxCntFixoClick itself, and the setChecked inside that handler does not call it again.
    connect(boxCntFixo, &QCheckBox::clicked, this, [this] { boxCntFixoClick(); });
    AoSair(edtCntFixo, [this] { edtCntFixoExit(); });
}

void TFormGr_MovtoArqReg::FormShow()
{
    // The insert mode, the hook before posting, the model with its key CODIGO and the field labels
    // are set before the base FormShow runs, so that it finds them in place.
    SetModeIns();
    SetBeforePost();
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tGr_Arq")), QStringLiteral("CODIGO"));
    cliDtSet().Propriedades(QStringLiteral("DIARIO")).displayLabel = QStringLiteral("Diário");
    cliDtSet().Propriedades(QStringLiteral("CODIGO")).displayLabel = QStringLiteral("Número");
    TFormReg::FormShow();
    const bool fixa = contaFixaObrigatoria();
    boxCntFixo->setVisible(!fixa);
    lblInfoCntFixo->setVisible(fixa);
    // Brings the account controls in line with the box and the state of the record once the base
    // form has been shown.
    boxCntFixoClick();
}

// Fills the controls outside the plain record fields from the current row, or empties them when
// there is no row to show.
void TFormGr_MovtoArqReg::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    const TTabela &ds = cliDtSet();
    // True only while browsing an existing row. During insertion or editing the position, operator
    // and processing labels stay blank, since posting will stamp new values.
    const bool ha = ds.Active() && !ds.IsEmpty() && ds.State() == EstadoDataSet::Navegando;
    lblPosicao->setText(ha ? TextoPosicaoLote(ds.FieldByName(QStringLiteral("POSICAO")).AsString()) : QString());
    lblOperador->setText(ha ? ds.FieldByName(QStringLiteral("CODUSER")).AsString() : QString());
    lblProcessamento->setText(ha && !ds.FieldByName(QStringLiteral("DTSTATUS")).IsNull()
                                  ? ds.FieldByName(QStringLiteral("DTSTATUS")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                                  : QString());
    // An empty CNTFIXO means the batch has no fixed account.
    const QString fixa = ha ? ds.FieldByName(QStringLiteral("CNTFIXO")).AsString().trimmed() : QString();
    edtCntFixo->setText(fixa);
    lblCntFixoNome->setText(fixa.isEmpty() ? QString() : NomeDaConta(fixa));
    // The account text is set before the box, because boxCntFixoClick erases it when the box is
    // unticked. Where the setting requires an account, the box is ticked even for a batch stored
    // without one.
    boxCntFixo->setChecked(!fixa.isEmpty() || contaFixaObrigatoria());
    boxCntFixoClick();
}

// Single place that decides the state of the account controls. It is run after a click, after
// scrolling, on insertion, on editing and when the form is shown.
void TFormGr_MovtoArqReg::boxCntFixoClick()
{
    // With a required account the box is forced on and hidden, so the user cannot opt out and
    // ProcBeforePost will demand an account.
    if (contaFixaObrigatoria()) {
        boxCntFixo->setChecked(true);
        boxCntFixo->setVisible(false);
        lblInfoCntFixo->setVisible(true);
    }
    const EstadoDataSet e = cliDtSet().State();
    const bool editando = e == EstadoDataSet::Inserindo || e == EstadoDataSet::Editando;
    // Two conditions are needed: a ticked box and a record being inserted or edited. A ticked box
    // while browsing shows the account but keeps it locked.
    const bool liga = boxCntFixo->isChecked() && editando;
    AcessarEnabled({lblCntFixo, edtCntFixo, lblCntFixoNome}, liga);
    // Unticking drops the typed account at once, so that ticking again starts from an empty field.
    if (!boxCntFixo->isChecked()) {
        edtCntFixo->clear();
        lblCntFixoNome->clear();
    }
}

void TFormGr_MovtoArqReg::edtCntFixoExit()
{
    // The search is limited to active accounts whose number begins with "1.": 1.02 can be chosen,
    // 2.01 and 10.1 cannot. When nothing valid is found the check below is skipped.
    if (!ProcuraConta(edtCntFixo, lblCntFixoNome, nullptr,
                      CondicaoContasAtivas() + QStringLiteral(" AND gr_placon.conta LIKE '1.%' ")))
        return;
    const QString conta = ContaDigitada(edtCntFixo);
    // Applies only when the opener has set ExigeContaAnalitica. The opening balance account is let
    // through without being analytic; another non-analytic account is erased before the message,
    // so it cannot remain in the field.
    if (ExigeContaAnalitica && conta != ContaSaldoInicial() && !ContaAnalitica(ContasAnaliticas(), conta)) {
        edtCntFixo->clear();
        lblCntFixoNome->clear();
        Aviso(QStringLiteral("O lançamento só pode ser realizado por Conta Analítica."));
    }
}

// A new batch starts in position A and belongs to the branch of the session. The box is reset to
// what the setting demands, so the choice made for the batch shown before is not carried over.
void TFormGr_MovtoArqReg::ProcIns()
{
    TTabela &ds = cliDtSet();
    ds.FieldByName(QStringLiteral("POSICAO")).SetAsString(QStringLiteral("A"));
    ds.FieldByName(QStringLiteral("CODFIL")).SetAsInteger(SessaoAtual().codFilial);
    boxCntFixo->setChecked(contaFixaObrigatoria());
    boxCntFixoClick();
}

// Last step before the record is stored: validates the day and the fixed account, then writes the
// fields the form fills by code. A message raised here must keep the post from going on.
void TFormGr_MovtoArqReg::ProcBeforePost()
{
    VerificaEdits({edtDIARIO}, {QStringLiteral("Diário")});
    TTabela &ds = cliDtSet();
    const QDate dia = edtDIARIO->Data();
    // the day of a batch edited for its note alone is not checked again
    const bool inclusao = ds.State() == EstadoDataSet::Inserindo;
    // On insertion the first test is enough and the stored day is not read. On editing, the check
    // runs only when the day has changed.
    if (inclusao || ds.FieldByName(QStringLiteral("DIARIO")).AsDateTime().date() != dia)
        VerificaDiarioLote(dia, SessaoAtual().codFilial);
    // Stored at midnight, in line with the midnight limits that the consult passes to its search.
    ds.FieldByName(QStringLiteral("DIARIO")).SetAsDateTime(QDateTime(dia, QTime(0, 0)));
    if (boxCntFixo->isChecked()) {
        const QString conta = ContaDigitada(edtCntFixo);
        if (conta.isEmpty()) {
            // Focus moves first, because nothing after Aviso would run.
            edtCntFixo->setFocus();
            Aviso(QStringLiteral("Favor selecionar a conta fixa para movimentação."));
        }
        ds.FieldByName(QStringLiteral("CNTFIXO")).SetAsString(conta);
    } else {
        // An unticked box overwrites an account stored earlier; the empty text is what
        // cliDtSetAfterScroll reads as no fixed account.
        ds.FieldByName(QStringLiteral("CNTFIXO")).SetAsString(QString());
    }
    // Each post stamps the current user and time, even when only the note was changed. These are
    // the values shown as Operador and Processamento.
    ds.FieldByName(QStringLiteral("CODUSER")).SetAsInteger(SessaoAtual().codUsuario);
    ds.FieldByName(QStringLiteral("DTSTATUS")).SetAsDateTime(QDateTime::currentDateTime());
}

// Cancels the batch through the consult's cancelaLote and does not call the base method. The same
// rule holds as there: only position A, and only after a yes. The record is then loaded again to
// show its new position.
void TFormGr_MovtoArqReg::mF3Click()
{
    const TTabela &ds = cliDtSet();
    if (!ds.Active() || ds.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (ds.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed() != QLatin1String("A"))
        Aviso(QStringLiteral("O cancelamento é permitido somente a lotes em \"Aberto\"."));
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) Abort();
    const int lote = ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    TFormGr_MovtoCon::cancelaLote(lote);
    CarregaRegistro(lote);
}

void TFormGr_MovtoArqReg::mF4Click()
{
    // The order matters: the base method comes first so that boxCntFixoClick sees the resulting
    // state, and the lock below comes last because boxCntFixoClick could enable the account again.
    // Outside position A this leaves the note, which takes the focus.
    TFormReg::mF4Click();
    boxCntFixoClick();
    if (cliDtSet().FieldByName(QStringLiteral("POSICAO")).AsString().trimmed() != QLatin1String("A")) {
        AcessarEnabled({edtDIARIO, boxCntFixo, lblCntFixo, edtCntFixo}, false);
        edtOBS->setFocus();
    }
}

// ---- movement report ---------------------------------------------------------------------------

TFormRelat_Gr_Movto1::TFormRelat_Gr_Movto1(int lote)
{
    TQuery arq;
    SQL_Consulta(QStringLiteral("SELECT diario FROM gr_arq WHERE codigo = :c"), {{QStringLiteral("c"), lote}}, &arq);
    TQuery q;
    // The lines are matched to the names below by position, not by field name. The nine columns of
    // this query must keep the order of the list, and the 9 in the loop must follow its length.
    AbreMovimentoLote(lote, q);
    const char *colunas[] = {"DOCTO", "CONTA", "DESCRICAO", "MOVTO", "HISTORICO", "VALOR", "ANALITICA", "CNT", "CNTCUSTO"};
    for (const char *c : colunas) fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    for (; !q.Eof(); q.Next()) {
        QVariantList linha;
        // Index 5 is VALOR, formatted as currency text; the other columns are taken as trimmed
        // text.
        for (int i = 0; i < 9; ++i)
            linha << (i == 5 ? QVariant(CurrToStr2(q.Fields(i).AsCurrency())) : QVariant(q.Fields(i).AsString().trimmed()));
        fonte_.adicionaLinha(linha);
    }
    // The number is padded to four digits: 37 prints as 0037, while 12345 prints in full.
    SetTitulo(QStringLiteral("Movimento Gerencial :: Arquivo nº ") + QStringLiteral("%1").arg(lote, 4, 10, QLatin1Char('0'))
              + QStringLiteral(" no Diário de ") + arq.Fields(0).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    // The report receives the address of the source, so the source is a member and lives as long
    // as the report.
    SetFonte(&fonte_);
    // Position and width share one unit, with a gap of 1 between visible columns: CONTA starts at
    // 19 and is 20 wide, so DESCRICAO starts at 40. Widening a column means moving those to its
    // right.
    struct Coluna { const char *campo, *titulo; double x, w; bool direita; };
    const Coluna cs[] = {{"DOCTO", "Documento", 0, 18, false},    {"CONTA", "Conta", 19, 20, false},
                         {"DESCRICAO", "", 40, 35, false},        {"MOVTO", "", 76, 4, false},
                         {"HISTORICO", "Histórico", 81, 45, false}, {"VALOR", "Valor", 127, 18, true},
                         {"ANALITICA", "Analítica", 146, 22, false}, {"CNT", "", 169, 0.1, false},
                         {"CNTCUSTO", "Centro de Custo", 169, 21, false}};
    for (const Coluna &c : cs) {
        const QString campo = QString::fromLatin1(c.campo);
        // Columns with an empty title get no heading. Titles are read as UTF-8 because of their
        // accents; the field names are plain ASCII.
        if (*c.titulo) {
            TControleRelat &t = Adiciona(bndCabecalho, QStringLiteral("lbl") + campo, TipoControleRelat::Rotulo,
                                         QString::fromUtf8(c.titulo), QRectF(c.x, 0.5, c.w, 4));
            t.fonte = RelFontePadrao(8, true);
            if (c.direita) t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        }
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("dbt") + campo, TipoControleRelat::Campo, campo,
                                     QRectF(c.x, 0, c.w, 4));
        if (c.direita) d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        // A width below 1 marks a field that is placed but not printed. This hits CNT, 0.1 wide,
        // which shares position 169 with CNTCUSTO.
        if (c.w < 1) d.Visible = false;
    }
    bndCabecalho.Height = 5;
    bndDetalhe.Height = 4;
}

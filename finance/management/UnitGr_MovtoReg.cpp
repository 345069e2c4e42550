/*
 * Edits the lines of one management batch, whose number is Tag(). FormShow reads the batch header
 * and loads the saved lines; btnIncClick turns the entry fields into new grid rows, and btnF3Click
 * removes or marks rows. The grid is the working store: adding and excluding lines changes only
 * its cells until processaF7 collects them and calls GravaLancamentos. The position column tells
 * the states apart: text starting with A is a new line, Fechado a saved one, Exclusão a saved one
 * to be cancelled. UltimaSeq numbers the lines, and rateio_ decides whether an entry is split over
 * cost centres.
 */
#include "finance/management/UnitGr_MovtoReg.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_MovtoDialogos.h"
#include "finance/management/UnitGr_RecibosReg.h"
#include "finance/management/razao/Lancamentos.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace gerencial;

namespace {

// Pads to three digits: 7 becomes 007, while 1234 stays whole. Code that compares numbers converts
// the cell back with StrToInt2.
QString seqTexto(int seq) { return QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0')); }

// processaF7 parses this text with the same format, so both must change together. Seconds are
// dropped.
QString agoraTexto() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }

// An invisible label that serves as storage for text the user does not see, such as the code of an
// attached document.
QLabel *oculto(QWidget *p, const char *nome, const QString &texto = QString())
{
    QLabel *l = NovoRotulo(p, nome, texto);
    l->setVisible(false);
    return l;
}

}  // namespace

// The gerencial:: prefix is needed in these three forwards: without it the name would resolve to
// the member itself and the call would recurse without end.
void TFormGr_MovtoReg::EncerrarLote(int lote, bool encerrar) { gerencial::EncerrarLote(lote, encerrar); }
void TFormGr_MovtoReg::AbrirLote(int lote) { gerencial::AbrirLote(lote); }
QString TFormGr_MovtoReg::ContasAnaliticas() { return gerencial::ContasAnaliticas(); }

// Builds the entry panel row by row with l as the current grid row, then the cancelled-lines
// panel, and connects the leave handlers last, when the fields they use exist.
TFormGr_MovtoReg::TFormGr_MovtoReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormGr_MovtoReg"));
    setWindowTitle(QStringLiteral("Movimentação :: Módulo Gerencial"));
    RegistraModelosGerencial();
    setMinimumSize(980, 640);
    QWidget *p = pnlCampos();
    auto *raiz = new QVBoxLayout(p);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblDiario = gerencial::Titulo(p, "lblDiario", QString());
    raiz->addWidget(lblDiario);
    pnlEntrada = NovoControle<QGroupBox>(p, "pnlEntrada");
    raiz->addWidget(pnlEntrada);
    auto *g = new QGridLayout(pnlEntrada);
    QWidget *e = pnlEntrada;
    int l = 0;
    // Adds one row of shortcut, account and name, stores the widgets through the given pointers
    // and advances l, which it captures by reference. The caption's address is passed only for
    // accounts 3 and 4, whose captions edtVlDescAcresExit rewrites.
    auto linhaConta = [&](const char *rotulo, QLabel **lbl, QLineEdit **atalho, const char *nAtalho, QLineEdit **conta,
                          const char *nConta, QLabel **nome, const char *nNome) {
        QLabel *r = NovoRotulo(e, (QByteArray("lbl") + nConta).constData(), QString::fromUtf8(rotulo));
        if (lbl) *lbl = r;
        *atalho = EditDigitos(e, nAtalho, 4);
        (*atalho)->setAccessibleName(QString::fromUtf8(rotulo).remove(QLatin1Char(':')).trimmed() + QStringLiteral(" (atalho)"));
        *conta = EditConta(e, nConta);
        (*conta)->setAccessibleName(QString::fromUtf8(rotulo).remove(QLatin1Char(':')).trimmed());
        *nome = NovoPainel(e, nNome);
        g->addWidget(r, l, 0);
        g->addWidget(*atalho, l, 1);
        g->addWidget(*conta, l, 2);
        g->addWidget(*nome, l, 3, 1, 3);
        ++l;
    };
    linhaConta("Conta Inicial:", nullptr, &edtAtalho1, "edtAtalho1", &edtConta1, "edtConta1", &edtNomeConta1, "edtNomeConta1");
    lblAnalitica = NovoRotulo(e, "lblAnalitica", QStringLiteral("Analítica:"));
    boxAnalitica = NovoControle<QComboBox>(e, "boxAnalitica");
    g->addWidget(lblAnalitica, l, 0);
    g->addWidget(boxAnalitica, l, 1, 1, 3);
    ++l;
    linhaConta("Conta:", nullptr, &edtAtalho2, "edtAtalho2", &edtConta2, "edtConta2", &edtNomeConta2, "edtNomeConta2");
    g->addWidget(new QLabel(QStringLiteral("Movimento:"), e), l, 0);
    // The order matters: index 0 is credit and 1 is debit throughout the form, and the first
    // letter of the text, C or D, is what goes into the line.
    boxMovto = NovaLista(e, "boxMovto", {QStringLiteral("Crédito"), QStringLiteral("Débito")});
    g->addWidget(boxMovto, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Centro de Custo:"), e), l, 2);
    edtCntCusto = EditDigitos(e, "edtCntCusto", 6);
    edtCntCustoNome = NovoPainel(e, "edtCntCustoNome");
    g->addWidget(edtCntCusto, l, 3);
    g->addWidget(edtCntCustoNome, l, 4, 1, 2);
    ++l;
    g->addWidget(new QLabel(QStringLiteral("Documento:"), e), l, 0);
    edtDoc = NovoEdit(e, "edtDoc");
    // Two letters, turned to upper case, a hyphen and six digits. The hyphen belongs to the mask
    // and stays in text() even when nothing was typed, so adicionaLinhas strips it before testing
    // for an empty document.
    edtDoc->setInputMask(QStringLiteral(">AA-999999"));
    g->addWidget(edtDoc, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Histórico:"), e), l, 2);
    // The other places that write this field cut their text to the same 80 characters.
    edtHistorico = NovoEdit(e, "edtHistorico", 80);
    g->addWidget(edtHistorico, l, 3, 1, 3);
    ++l;
    g->addWidget(new QLabel(QStringLiteral("Valor:"), e), l, 0);
    edtValor = NovoControle<TEditNum>(e, "edtValor");
    edtValor->SetNegativo(false);
    g->addWidget(edtValor, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Desc./Acrésc.:"), e), l, 2);
    edtVlDescAcres = NovoControle<TEditNum>(e, "edtVlDescAcres");
    // The sign carries the meaning: above zero is a surcharge, below zero a discount.
    edtVlDescAcres->SetNegativo(true);
    g->addWidget(edtVlDescAcres, l, 3);
    cbRecibo = NovaCaixa(e, "cbRecibo", QStringLiteral("RECIBO"));
    g->addWidget(cbRecibo, l, 4);
    ++l;
    linhaConta("Conta Juros: ", &lblConta3, &edtAtalho3, "edtAtalho3", &edtConta3, "edtConta3", &edtNomeConta3, "edtNomeConta3");
    linhaConta("Conta Multa: ", &lblConta4, &edtAtalho4, "edtAtalho4", &edtConta4, "edtConta4", &edtNomeConta4, "edtNomeConta4");
    lblJuros = NovoRotulo(e, "lblJuros", QStringLiteral("Valor Juros: "));
    edtJuros = NovoControle<TEditNum>(e, "edtJuros");
    edtJuros->setAccessibleName(QStringLiteral("Juros"));
    lblMulta = NovoRotulo(e, "lblMulta", QStringLiteral("Valor Multa: "));
    edtMulta = NovoControle<TEditNum>(e, "edtMulta");
    edtMulta->setAccessibleName(QStringLiteral("Multa"));
    g->addWidget(lblJuros, l, 0);
    g->addWidget(edtJuros, l, 1);
    g->addWidget(lblMulta, l, 2);
    g->addWidget(edtMulta, l, 3);
    ++l;
    g->addWidget(new QLabel(QStringLiteral("Parcela:"), e), l, 0);
    lblParcela = NovoPainel(e, "lblParcela");
    g->addWidget(lblParcela, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Emissão:"), e), l, 2);
    lblEmissao = NovoPainel(e, "lblEmissao");
    g->addWidget(lblEmissao, l, 3);
    g->addWidget(new QLabel(QStringLiteral("Vencimento:"), e), l, 4);
    lblVencto = NovoPainel(e, "lblVencto");
    g->addWidget(lblVencto, l, 5);
    ++l;
    auto *botoes = new QHBoxLayout;
    btnF2 = NovoBotaoProtegido(e, "btnF2", QStringLiteral("F2 - Anexo Financeiro"), [this] { btnF2Click(); });
    btnF2->setToolTip(QStringLiteral("F2 - Permite vincular documentos do Contas a Pagar/Receber."));
    btnLancamentoTotal = NovoBotaoProtegido(e, "btnLancamentoTotal", QStringLiteral("Totais"), [this] { btnLancamentoTotalClick(); });
    btnLancamentoTotal->setToolTip(QStringLiteral("Lançamento de Totais"));
    btnInc = NovoBotaoProtegido(e, "btnInc", QStringLiteral("Incluir"), [this] { btnIncClick(); });
    botoes->addWidget(btnF2);
    botoes->addWidget(btnLancamentoTotal);
    botoes->addStretch();
    botoes->addWidget(btnInc);
    g->addLayout(botoes, l, 0, 1, 6);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    // These labels hold the attached document between btnF2Click and btnIncClick. A code of 0
    // means that none is attached.
    edtCodFinanc = oculto(e, "edtCodFinanc", QStringLiteral("0"));
    edtNomeResp = oculto(e, "edtNomeResp");
    edtCodResp = oculto(e, "edtCodResp", QStringLiteral("0"));
    edtDescAcres = oculto(e, "edtDescAcres", QStringLiteral("0"));
    edtMovto = oculto(e, "edtMovto");
    edtCodigoConta = oculto(e, "edtCodigoConta");

    pnlCancelados = NovoControle<QWidget>(p, "pnlCancelados");
    auto *lc = new QVBoxLayout(pnlCancelados);
    lblCancelados = NovoRotulo(pnlCancelados, "lblCancelados");
    gridCancelados = NovoControle<tGrade>(pnlCancelados, "gridCancelados");
    lc->addWidget(lblCancelados);
    lc->addWidget(gridCancelados);
    raiz->addWidget(pnlCancelados);

    AoSair(edtAtalho1, [this] { edtAtalhoExit(1); });
    AoSair(edtAtalho2, [this] { edtAtalhoExit(2); });
    AoSair(edtAtalho3, [this] { edtAtalhoExit(3); });
    AoSair(edtAtalho4, [this] { edtAtalhoExit(4); });
    AoSair(edtConta1, [this] { edtConta1Exit(); });
    AoSair(edtConta2, [this] { edtConta2Exit(); });
    AoSair(edtConta3, [this] { edtConta34Exit(3); });
    AoSair(edtConta4, [this] { edtConta34Exit(4); });
    AoSair(edtCntCusto, [this] { edtCntCustoExit(); });
    // editingFinished comes on Enter as well as on loss of focus, so the extra account rows adapt
    // in both cases.
    connect(edtVlDescAcres, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtVlDescAcresExit(); }); });
    // activated is emitted only for a choice made by the user. edtConta2Exit can therefore preset
    // the movement through setCurrentIndex without boxMovtoClick wiping the document and value.
    connect(boxMovto, &QComboBox::activated, this, [this] { boxMovtoClick(); });
}

// Sets up both grids, puts the entry fields in their neutral state, reads the batch header and
// then loads the lines. The header's position decides whether the form accepts entries.
void TFormGr_MovtoReg::FormShow()
{
    ContaComRateio = false;
    Alterado = false;
    pnlCancelados->setVisible(false);
    TFormRegLancto::FormShow();
    // Nineteen columns, matched by position with the widths below and with the rows built in
    // atuDisp and adicionaLinhas. The columns of width -1 carry working data for saving and
    // excluding, such as the analytic account's code, the document code and the link to a main
    // line.
    grid()->SetColunas({QStringLiteral("Seq."), QStringLiteral("Doc.Nº"), QStringLiteral("Conta"), QStringLiteral("Descrição"),
                        QStringLiteral("Mov."), QStringLiteral("Cento de Custo"), QStringLiteral("Histórico"),
                        QStringLiteral("Valor"), QStringLiteral("Desc./Acrés."), QStringLiteral("Analítica"),
                        QStringLiteral("Analítica"), QStringLiteral("Cód. Financ"), QStringLiteral("Posição"),
                        QStringLiteral("Operador"), QStringLiteral("Dt.Processamento"), QStringLiteral("Cód.Quitação"),
                        QString(), QString(), QString()});
    grid()->SetLarguras({34, 80, 105, 150, 34, 150, 450, 80, -1, 200, -1, -1, 70, 140, 110, -1, -1, -1, -1});
    // Thirteen columns: cancelled lines leave out the cost centre, the discount and the working
    // columns at the end.
    gridCancelados->SetColunas({QStringLiteral("Seq."), QStringLiteral("Doc.Nº"), QStringLiteral("Conta"),
                                QStringLiteral("Descrição"), QStringLiteral("Mov."), QStringLiteral("Histórico"),
                                QStringLiteral("Valor"), QStringLiteral("Analítica"), QStringLiteral("Analítica"),
                                QStringLiteral("Cód. Financ"), QStringLiteral("Posição"), QStringLiteral("Operador"),
                                QStringLiteral("Dt.Processamento")});
    gridCancelados->SetLarguras({34, 80, 105, 150, 34, 450, 80, 100, -1, -1, 70, 140, 110});
    // Called directly to bring the document fields to their unattached state; the next call
    // likewise disables the extra account rows while the discount is zero.
    boxMovtoClick();
    edtVlDescAcresExit();
    setWindowTitle(QStringLiteral("Módulo Gerencial :: Arquivo nº ") + QStringLiteral("%1").arg(Tag(), 4, 10, QLatin1Char('0')));
    const CabecalhoLote c = LeCabecalhoLote(Tag());
    Posicao = c.posicao;
    DataDiario = c.diario;
    lblDiario->setText(QStringLiteral("Movimentação no Diário de ") + DataDiario.toString(QStringLiteral("dd/MM/yyyy")));
    novo();
    // Only a batch in position A can be edited. For others the entry panel and the F3 and F7
    // buttons are hidden, leaving the lines for viewing.
    const bool aberto = Posicao == QLatin1String("A");
    AcessarVisible({pnlEntrada, Controle("btnF3"), Controle("btnF7")}, aberto);
    // A batch may be tied to one starting account. Setting the text does not trigger the leave
    // handler, so it is called here to fill the name and the analytic list before the fields are
    // locked.
    if (aberto && !c.cntFixo.isEmpty()) {
        edtConta1->setText(c.cntFixo);
        ExecutaProtegido([this] { edtConta1Exit(); });
        AcessarEnabled({edtAtalho1, edtConta1}, false);
    }
    // With a fixed starting account its shortcut is disabled, so typing begins at the movement
    // account.
    if (aberto) (edtAtalho1->isEnabled() ? edtAtalho1 : edtAtalho2)->setFocus();
}

// Clears the main grid before atuDisp refills it. atuDisp itself empties only the cancelled grid,
// so calling it alone would append the saved lines a second time.
void TFormGr_MovtoReg::novo()
{
    TFormRegLancto::novo();
    grid()->Limpar();
    atuDisp();
}

// Spreads the saved lines over two grids: those in position C go to the lower one, the rest to the
// main one. The lower panel is shown only if it received a line.
void TFormGr_MovtoReg::atuDisp()
{
    TQuery q;
    AbreLinhasLote(Tag(), q);
    gridCancelados->Limpar();
    int cancelados = 0;
    UltimaSeq = 0;
    const QString fmt = QStringLiteral("dd/MM/yyyy hh:mm");
    for (; !q.Eof(); q.Next()) {
        auto t = [&](int i) { return q.Fields(i).AsString().trimmed(); };
        const int seq = q.Fields(0).AsInteger();
        // The last row read sets the number, which relies on AbreLinhasLote returning lines in
        // ascending sequence. Cancelled lines count too, so their numbers are not given out again.
        // An empty batch leaves 0, and the first new line becomes 1.
        UltimaSeq = seq;
        const QString posicao = t(11);
        const QString dt = q.Fields(13).AsDateTime().toString(fmt);
        const QString valor = CurrToStr2(q.Fields(7).AsCurrency());
        if (posicao == QLatin1String("C")) {
            ++cancelados;
            gridCancelados->Adicionar({seqTexto(seq), t(1), t(2), t(3), t(4), t(6), valor, t(8), t(9), t(10),
                                       QStringLiteral("Cancelado"), t(12), dt});
            continue;
        }
        // Position F is written out as Fechado, and btnF3Click recognises saved lines by that
        // first letter. Other positions appear as stored. The last cell, the discount flag, is
        // filled only for new lines.
        grid()->Adicionar({seqTexto(seq), t(1), t(2), t(3), t(4), t(5), t(6), valor, QString(), t(8), t(9), t(10),
                           posicao == QLatin1String("F") ? QStringLiteral("Fechado") : posicao, t(12), dt, t(14), t(15),
                           t(16), QString()});
    }
    // Remembers the highest saved number as the floor from which btnF3Click recomputes UltimaSeq.
    ultimaSalva_ = UltimaSeq;
    pnlCancelados->setVisible(cancelados > 0);
    lblCancelados->setText(QStringLiteral("Lançamentos Cancelados (%1)").arg(cancelados));
}

// Prepares the fields for the next line of the same batch. The starting account, its analytic
// choice, the movement and the cost centre are kept, so a run of similar lines needs less typing.
void TFormGr_MovtoReg::limparGets()
{
    boxMovtoClick();
    for (QLineEdit *e : {edtHistorico, edtConta2, edtConta3, edtConta4, edtAtalho2, edtAtalho3, edtAtalho4}) e->clear();
    for (QLabel *l : {edtNomeConta2, edtNomeConta3, edtNomeConta4}) l->clear();
    for (TEditNum *n : {edtVlDescAcres, edtJuros, edtMulta}) n->SetValor(Currency());
    edtMovto->clear();
    edtCodigoConta->clear();
    HistoricoAuto.clear();
    // Without an account there is no apportionment, so the cost centre becomes editable again
    // below.
    ContaComRateio = false;
    rateio_.clear();
    AcessarEnabled({edtCntCusto, edtCntCustoNome}, true);
    cbRecibo->setChecked(false);
    // Must follow the zeroing of the discount above, since it reads that value to disable the
    // extra accounts.
    edtVlDescAcresExit();
    edtAtalho2->setFocus();
}

// Detaches any document and clears its number and value. A document is fetched as payable or
// receivable according to the movement, so one chosen for the other direction cannot stay.
void TFormGr_MovtoReg::boxMovtoClick()
{
    edtCodFinanc->setText(QStringLiteral("0"));
    edtNomeResp->clear();
    edtCodResp->setText(QStringLiteral("0"));
    for (QLabel *l : {lblParcela, lblEmissao, lblVencto}) l->clear();
    edtDescAcres->setText(QStringLiteral("0"));
    edtDoc->clear();
    // Undoes the locks that btnF2Click places on the document number and value.
    edtDoc->setReadOnly(false);
    // a negative value comes only from an imported total (returns), never typed
    edtValor->SetNegativo(false);
    edtValor->SetValor(Currency());
    edtValor->setReadOnly(false);
    edtValor->setFocusPolicy(Qt::StrongFocus);
    edtDoc->setFocusPolicy(Qt::StrongFocus);
}

// Adapts the extra accounts to the sign of the value. With 15.00, both accounts and both amounts
// open for interest and fine; with -5.00, only the first account opens, relabelled for the
// discount; with zero, all of them are disabled.
void TFormGr_MovtoReg::edtVlDescAcresExit()
{
    const Currency v = edtVlDescAcres->Valor();
    if (v > Currency()) {
        AcessarEnabled({lblConta3, edtAtalho3, edtConta3, edtNomeConta3, lblConta4, edtAtalho4, edtConta4, edtNomeConta4, lblJuros,
                        edtJuros, lblMulta, edtMulta},
                       true);
        lblConta3->setText(QStringLiteral("Conta Juros: "));
        lblConta4->setText(QStringLiteral("Conta Multa: "));
        lblJuros->setText(QStringLiteral("Valor Juros: "));
        lblMulta->setText(QStringLiteral("Valor Multa: "));
        if (isVisible()) edtAtalho3->setFocus();
    } else if (v < Currency()) {
        AcessarEnabled({lblConta3, edtAtalho3, edtConta3, edtNomeConta3}, true);
        AcessarEnabled({lblConta4, edtAtalho4, edtConta4, edtNomeConta4, lblJuros, edtJuros, lblMulta, edtMulta}, false);
        lblConta3->setText(QStringLiteral("Conta Desconto: "));
        lblJuros->setText(QStringLiteral(" "));
        lblMulta->setText(QStringLiteral(" "));
        // btnF2Click also ends here, so a document with a discount leads the user straight to the
        // account that receives it.
        if (isVisible()) edtAtalho3->setFocus();
    } else {
        AcessarEnabled({lblConta3, edtAtalho3, edtConta3, edtNomeConta3, lblConta4, edtAtalho4, edtConta4, edtNomeConta4, lblJuros,
                        edtJuros, lblMulta, edtMulta},
                       false);
        lblJuros->setText(QStringLiteral(" "));
        lblMulta->setText(QStringLiteral(" "));
    }
}

// Resolves the shortcut of account n, from 1 to 4, into its account and name. If the lookup does
// not succeed, the rest is skipped.
void TFormGr_MovtoReg::edtAtalhoExit(int n)
{
    QLineEdit *atalho[] = {edtAtalho1, edtAtalho2, edtAtalho3, edtAtalho4};
    QLineEdit *conta[] = {edtConta1, edtConta2, edtConta3, edtConta4};
    QLabel *nome[] = {edtNomeConta1, edtNomeConta2, edtNomeConta3, edtNomeConta4};
    if (!ProcuraAtalho(atalho[n - 1], conta[n - 1], nome[n - 1])) return;
    // The leave handlers of accounts 1 and 2 clear the shortcut, because a typed account may not
    // belong to it. Here the account came from the shortcut, so the text is saved and put back.
    const QString guardado = atalho[n - 1]->text();
    if (n == 1) edtConta1Exit();
    if (n == 2) edtConta2Exit();
    atalho[n - 1]->setText(guardado);
}

// Resolves the starting account and rebuilds the list of analytic accounts under it. boxAnalitica
// holds the names and boxAnaliticaCnt the codes at the same index, so the two are cleared and
// filled together.
void TFormGr_MovtoReg::edtConta1Exit()
{
    edtAtalho1->clear();
    boxAnalitica->clear();
    boxAnaliticaCnt.clear();
    ProcuraConta(edtConta1, edtNomeConta1, nullptr, CondicaoContasAtivas());
    const QString c = ContaDigitada(edtConta1);
    // A code containing .00 is treated as a group with accounts to choose from: 1.02.00 shows the
    // list, 1.02.05 hides it. The list is filled in both cases, because btnIncClick takes the
    // analytic account from it even while hidden.
    const bool escolhe = c.contains(QLatin1String(".00"));
    AcessarVisible({boxAnalitica, lblAnalitica}, escolhe || c.isEmpty());
    // Reloaded on each call and kept, as btnIncClick and checaContaExtra test other accounts
    // against it.
    ListaAnaliticas = gerencial::ContasAnaliticas();
    if (c.isEmpty()) return;
    for (const QString &a : AnaliticasAbaixo(c, ListaAnaliticas)) {
        boxAnaliticaCnt << a;
        boxAnalitica->addItem(NomeDaConta(a));
    }
    // The first account is preselected. With none found the index is -1, which btnIncClick
    // refuses.
    boxAnalitica->setCurrentIndex(boxAnalitica->count() > 0 ? 0 : -1);
}

// Resolves the movement account and derives from it the usual movement, a default history and the
// apportionment over cost centres.
void TFormGr_MovtoReg::edtConta2Exit()
{
    edtAtalho2->clear();
    const QString c = ContaDigitada(edtConta2);
    edtMovto->clear();
    edtCodigoConta->clear();
    // The opening balance account skips the lookup, so edtCodigoConta stays empty. It therefore
    // gets no preset movement and no apportionment.
    if (c == ContaSaldoInicial()) {
        edtNomeConta2->setText(NomeDaConta(c));
    } else {
        if (!ProcuraConta(edtConta2, edtNomeConta2, edtCodigoConta, CondicaoContasAtivas())) return;
        const QString m = MovtoPadraoConta(ContaDigitada(edtConta2));
        edtMovto->setText(m == u"D" ? QStringLiteral("Débito") : m == u"C" ? QStringLiteral("Crédito") : QString());
        // Only a preset: the user may still switch the movement, and an account with neither
        // letter leaves the current choice alone.
        if (m == u"C") boxMovto->setCurrentIndex(0);
        if (m == u"D") boxMovto->setCurrentIndex(1);
    }
    const QString nome = edtNomeConta2->text().trimmed().left(80);
    // Replaces the history only if it is blank or still the text this method last put there. A
    // default Aluguel gives way to the next account's name, but Aluguel de sala typed by hand
    // stays.
    if (edtHistorico->text().trimmed().isEmpty() || edtHistorico->text() == HistoricoAuto) {
        edtHistorico->setText(nome);
        HistoricoAuto = nome;
    }
    // Emptied first, so that an account without a code or without shares ends with no
    // apportionment.
    rateio_.clear();
    if (const int codigo = StrToInt2(edtCodigoConta->text()); codigo > 0) rateio_ = RateioDaConta(codigo);
    ContaComRateio = !rateio_.isEmpty();
    if (ContaComRateio) {
        // Each part brings its own cost centre, so the single one is cleared and locked, and
        // btnIncClick stops requiring it.
        edtCntCusto->clear();
        edtCntCustoNome->clear();
    }
    AcessarEnabled({edtCntCusto, edtCntCustoNome}, !ContaComRateio);
}

// Handles account 3 for n equal to 3 and account 4 otherwise. As with the movement account, the
// opening balance account only has its name filled, without the lookup.
void TFormGr_MovtoReg::edtConta34Exit(int n)
{
    QLineEdit *conta = n == 3 ? edtConta3 : edtConta4;
    QLabel *nome = n == 3 ? edtNomeConta3 : edtNomeConta4;
    (n == 3 ? edtAtalho3 : edtAtalho4)->clear();
    if (ContaDigitada(conta) == ContaSaldoInicial()) {
        nome->setText(NomeDaConta(ContaSaldoInicial()));
        return;
    }
    ProcuraConta(conta, nome, nullptr, CondicaoContasAtivas());
}

void TFormGr_MovtoReg::edtCntCustoExit()
{
    // Cleared first so that the name of an earlier code does not remain beside a blank or unknown
    // one.
    edtCntCustoNome->clear();
    if (edtCntCusto->text().trimmed().isEmpty()) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM gr_cntcusto WHERE codigo = :c"), {{QStringLiteral("c"), StrToInt2(edtCntCusto->text())}},
                 &q);
    if (q.IsEmpty()) {
        // Cleared before the message because Aviso is expected to leave the method; the read below
        // needs a row.
        edtCntCusto->clear();
        Aviso(QStringLiteral("Centro de custo não encontrado."));
    }
    edtCntCustoNome->setText(q.Fields(0).AsString().trimmed());
}

// Attaches a payable or receivable and fills the entry from it. The line is not added yet: the
// user still confirms it with btnIncClick.
void TFormGr_MovtoReg::btnF2Click()
{
    // Runs before the dialog, so closing it without confirming leaves the entry with no document
    // and no value.
    boxMovtoClick();
    TFormGr_MovtoRegFinanc f(this);
    // Debit, index 1, asks for payables (0); credit asks for receivables (1).
    f.SetOperacao(boxMovto->currentIndex() == 1 ? 0 : 1);
    Dialogos::Executa(f);
    if (!f.Confirmado) return;
    edtCodFinanc->setText(f.edtCodFinanc->text().trimmed());
    edtNomeResp->setText(f.edtNomeResp->text().trimmed());
    edtCodResp->setText(f.edtResp->text().trimmed());
    lblParcela->setText(f.edtParc->text().trimmed());
    lblEmissao->setText(f.edtEmissao->text().trimmed());
    lblVencto->setText(f.edtVencimento->text().trimmed());
    // The discount or surcharge is kept twice. This hidden copy is recorded on the main line
    // together with the document, while edtVlDescAcres below drives the separate discount,
    // interest and fine lines.
    edtDescAcres->setText(CurrToStr2(f.edtDescAcres->Valor()));
    edtDoc->setText(f.edtDocto->text().trimmed());
    edtDoc->setReadOnly(true);
    edtDoc->setFocusPolicy(Qt::NoFocus);
    edtVlDescAcres->SetValor(f.edtDescAcres->Valor());
    edtValor->SetValor(f.edtTotal->Valor());
    // The value belongs to the document, so it is locked like the number until boxMovtoClick
    // releases it.
    edtValor->setReadOnly(true);
    edtValor->setFocusPolicy(Qt::NoFocus);
    const QString prefixo = boxMovto->currentIndex() == 1 ? QStringLiteral("PAG.") : QStringLiteral("REC.");
    edtHistorico->setText((prefixo + QLatin1Char(' ') + edtNomeResp->text() + QLatin1Char('.')).trimmed().left(80));
    // Follows the history on purpose: edtConta2Exit fills a blank history with the account name
    // but leaves the text just written alone. Setting the account by code does not fire its leave
    // handler, hence the direct call.
    edtConta2->setText(ContaDigitada(f.edtGrConta));
    edtConta2Exit();
    edtVlDescAcresExit();
}

// Proposes point-of-sale totals as history and value. A missing history or a zero total means
// there is nothing to bring in, and the fields stay untouched.
void TFormGr_MovtoReg::btnLancamentoTotalClick()
{
    TFormGr_FiltroVendaLancto f(this);
    Dialogos::Executa(f);
    if (f.Historico.isEmpty() || f.ValorTotal.isZero()) return;
    edtHistorico->setText(f.Historico.left(80));
    // The sign has to be allowed before the value is set. boxMovtoClick forbids it again for the
    // next entry.
    if (f.ValorTotal < Currency()) edtValor->SetNegativo(true);
    edtValor->SetValor(f.ValorTotal);
    edtValor->setFocus();
}

// Applies to a discount, interest or fine account the rules btnIncClick has for the movement
// account: it must be analytic or the opening balance, and differ from both the starting account
// and its selected analytic account.
void TFormGr_MovtoReg::checaContaExtra(QLineEdit *conta)
{
    const QString c = ContaDigitada(conta);
    if (c != ContaSaldoInicial() && !ContaAnalitica(ListaAnaliticas, c))
        Aviso(QStringLiteral("O lançamento só pode ser realizado em Conta Analítica."));
    if (c == ContaDigitada(edtConta1) || (!boxAnaliticaCnt.isEmpty() && c == boxAnaliticaCnt.value(boxAnalitica->currentIndex())))
        Aviso(QStringLiteral("Conta inicial e de lançamento não podem ser iguais."));
}

// Adds one entry to the grid, as a single line or as one line per cost centre. The apportionment
// is that of the movement account, so discount, interest and fine lines are split by the same
// shares. vinculo is the number of the main line they depend on, or 0, and seqs, when given,
// collects the numbers used.
void TFormGr_MovtoReg::adicionaLinhas(const QString &titulo, const QString &contaLinha, const QString &nomeLinha,
                                      const QString &movto, const QString &historico, Currency total, const QString &codFinanc,
                                      const QString &descAcres, int vinculo, bool desconto, QList<int> *seqs)
{
    const int indice = boxAnalitica->currentIndex();
    const QString analiticaNome = boxAnalitica->itemText(indice);
    const QString analiticaCnt = boxAnaliticaCnt.value(indice);
    const QString operador = QString::number(SessaoAtual().codUsuario) + QLatin1Char('.') + SessaoAtual().nomeUsuario;
    // further parts of a line that settles a document leave its discount or
    // surcharge out: the document is settled once, by the first part
    auto linha = [&](const QString &centro, Currency valor, bool seguinte = false) {
        const int seq = ++UltimaSeq;
        // The blank left in the discount cell is also a marker: processaF7 recognises a further
        // part of a document by it, so 0 would not do here.
        const bool parte = seguinte && StrToInt2(codFinanc) > 0;
        grid()->Adicionar({seqTexto(seq), edtDoc->text().remove(QLatin1Char('-')).trimmed().isEmpty() ? QString() : edtDoc->text(),
                           contaLinha, nomeLinha, movto, centro, historico, CurrToStr2(valor), parte ? QString() : descAcres, analiticaNome,
                           analiticaCnt, codFinanc, QStringLiteral("Aberto"), operador, agoraTexto(), QString(),
                           vinculo > 0 ? QString::number(vinculo) : QString(), QString(),
                           desconto ? QStringLiteral("1") : QString()});
        if (seqs) *seqs << seq;
    };
    if (!ContaComRateio) {
        // The cell joins code and name with a dot, and processaF7 takes the code back from the
        // text before the first dot.
        linha(edtCntCusto->text().trimmed() + QLatin1Char('.') + edtCntCustoNome->text().trimmed(), total);
        return;
    }
    TFormGr_ConfirmaRateio r(this);
    r.SetTitulo(titulo);
    r.ValorRateio = total;
    // Parts and shares are read with the same index, so the list needs one part per entry of
    // rateio_.
    const QList<Currency> partes = PartesDoRateio(total, rateio_);
    for (qsizetype i = 0; i < rateio_.size(); ++i)
        r.AdicionaParte(CurrToStr2(0, rateio_[i].porcentagem) + QLatin1Char('%'),
                        QString::number(rateio_[i].centro) + QLatin1Char('.') + rateio_[i].nomeCentro, partes[i]);
    Dialogos::Executa(r);
    // The answer comes before any line of this call is added, so a cancelled split adds none of
    // its parts.
    if (!r.Confirmado) Aviso(QStringLiteral("Operação Cancelada!"));
    // The amounts are read back from the dialog, whose data rows start at 1, and not from partes.
    for (qsizetype i = 0; i < rateio_.size(); ++i)
        linha(QString::number(rateio_[i].centro) + QLatin1Char('.') + rateio_[i].nomeCentro, r.Parte(int(i) + 1), i > 0);
}

// Checks the whole entry, adds the main line and then the lines that depend on it, offers a
// receipt and clears the fields. The accounts are checked before the first line is added, so an
// entry refused there leaves the grid as it was.
void TFormGr_MovtoReg::btnIncClick()
{
    ConfirmaControleAtivo();
    // Moving the focus ends the edit in progress, so that the leave handler of that field has its
    // chance to run before the values are read.
    edtAtalho2->setFocus();
    QList<QWidget *> campos{edtConta1, edtConta2, edtHistorico, edtValor};
    QStringList rotulos{QStringLiteral("Conta Inicial"), QStringLiteral("Conta"), QStringLiteral("Histórico"), QStringLiteral("Valor")};
    if (!ContaComRateio) {
        campos << edtCntCusto;
        rotulos << QStringLiteral("Centro de Custo");
    }
    VerificaEdits(campos, rotulos);
    const QString conta1 = ContaDigitada(edtConta1), conta2 = ContaDigitada(edtConta2);
    if (conta2 != ContaSaldoInicial() && !ContaAnalitica(ListaAnaliticas, conta2))
        Aviso(QStringLiteral("O lançamento só pode ser realizado em Conta Analítica."));
    if (boxAnalitica->currentIndex() < 0 || boxAnaliticaCnt.isEmpty()) Aviso(QStringLiteral("Favor selecionar a conta analítica."));
    if (conta1 == conta2 || conta2 == boxAnaliticaCnt.value(boxAnalitica->currentIndex()))
        Aviso(QStringLiteral("Conta inicial e de lançamento não podem ser iguais."));
    // The name goes into the line next to the code, so it is looked up now if it is still missing.
    if (!ContaComRateio && edtCntCustoNome->text().isEmpty()) edtCntCustoExit();

    const Currency descAcres = edtVlDescAcres->Valor();
    const Currency juros = edtJuros->Valor(), multa = edtMulta->Valor();
    const bool terceira = !ContaDigitada(edtConta3).isEmpty();
    const bool documento = StrToInt2(edtCodFinanc->text()) > 0;
    // A discount gets a line of its own only if an account was given for it; a surcharge only if
    // interest or fine holds an amount.
    const bool desconto = descAcres < Currency() && terceira;
    const bool acrescimo = descAcres > Currency() && !(juros + multa).isZero();
    if (desconto) checaContaExtra(edtConta3);
    if (acrescimo) {
        // Interest and fine must explain the surcharge exactly: 10.00 passes as 7.00 plus 3.00,
        // but not as 7.00 plus 2.00.
        if (descAcres != juros + multa) Aviso(QStringLiteral("Somatório de Juros e Multa diferete do total de acréscimo."));
        // An account is required only for the amount that is filled, so interest alone needs no
        // fine account.
        if (juros > Currency()) checaContaExtra(edtConta3);
        if (multa > Currency()) checaContaExtra(edtConta4);
    }
    // the line carries the money received: an attached document's total
    // already holds its discount or surcharge
    const Currency valor = acrescimo ? ValorLinhaPrincipal(edtValor->Valor(), documento, juros, multa) : edtValor->Valor();

    const QString movto = boxMovto->currentText().left(1);
    const QString historico = edtHistorico->text().trimmed();
    QList<int> principais;
    adicionaLinhas(QStringLiteral("Confirme valores de Rateio para Conta de Movimentação"), conta2, edtNomeConta2->text().trimmed(),
                   movto, historico, valor, edtCodFinanc->text().trimmed(), edtDescAcres->text().trimmed(), 0, false, &principais);
    // Set only after the main line is in the grid; a split cancelled before that does not make the
    // form ask on closing.
    Alterado = true;
    const int principal = principais.value(principais.size() - 1);
    // A discount runs against the main line: -5.00 on a credit becomes a debit of 5.00. Interest
    // and fine keep the movement of the main line.
    const QString oposto = movto == u"D" ? QStringLiteral("C") : QStringLiteral("D");
    if (desconto) {
        // The dependent lines carry 0 as document code, so the document stays attached to the main
        // entry alone. The 1 that the discount flag writes lets processaF7 tell this line from
        // interest and fine.
        adicionaLinhas(QStringLiteral("Confirme valores de Rateio para Conta de Desconto!"), ContaDigitada(edtConta3),
                       edtNomeConta3->text().trimmed(), oposto, (QStringLiteral("DESCONTO ") + historico).left(40), -descAcres,
                       QStringLiteral("0"), QStringLiteral("0"), principal, true, nullptr);
    } else if (acrescimo) {
        if (juros > Currency())
            adicionaLinhas(QStringLiteral("Confirme valores de Rateio para Conta de Juros!"), ContaDigitada(edtConta3),
                           edtNomeConta3->text().trimmed(), movto, (QStringLiteral("JUROS ") + historico).left(40), juros,
                           QStringLiteral("0"), QStringLiteral("0"), principal, false, nullptr);
        if (multa > Currency())
            adicionaLinhas(QStringLiteral("Confirme valores de Rateio para Conta de Multa!"), ContaDigitada(edtConta4),
                           edtNomeConta4->text().trimmed(), movto, (QStringLiteral("MULTA ") + historico).left(40), multa,
                           QStringLiteral("0"), QStringLiteral("0"), principal, false, nullptr);
    }
    // Must come before limparGets, which clears the person's code and the value. The receipt takes
    // the amount as typed, not the main line's value, from which a surcharge may have been taken.
    if (cbRecibo->isChecked()) {
        TFormGr_RecibosReg r(this);
        r.ChamadaPeloMovimento(movto == u"C" ? QStringLiteral("Receber") : QStringLiteral("Pagar"), StrToInt2(edtCodResp->text()),
                               historico, edtValor->Valor(), QDate::currentDate());
        Dialogos::Executa(r);
    }
    limparGets();
}

// Excludes the current row in one of two ways. A new line simply leaves the grid; a saved one is
// marked and is cancelled when processaF7 saves.
void TFormGr_MovtoReg::btnF3Click()
{
    tGrade *g = grid();
    if (g->Vazia()) Aviso(QStringLiteral("Registro para exclusão não encontrado."));
    Alterado = true;
    const int r = g->Row();
    const QString letra = g->Cells(cPosicao, r).trimmed().left(1).toUpper();
    if (letra == u"C") Aviso(QStringLiteral("Registro já cancelado."));
    const int seq = StrToInt2(g->Cells(cSeq, r));
    if (seq <= 0) Aviso(QStringLiteral("Seqüencia do lançamento no lote desconhecido.\nNão é possível concluir a solicitação."));
    if (!pergunta(QStringLiteral("Confirma exclusão do lançamento?"))) Abort();
    // Links between saved lines go by the main line's stored id, while new lines are linked by
    // sequence number, so the two cases search with different keys.
    if (letra != u"A") {
        const QString id = g->Cells(cId, r).trimmed();
        g->SetCells(cPosicao, r, QStringLiteral("Exclusão"));
        // Row 0 holds the headings. The test for an empty id matters: without it, a main line
        // lacking an id would match all saved lines that have no link.
        for (int i = 1; i < g->RowCount(); ++i)
            if (g->Cells(cPosicao, i).startsWith(u'F') && !id.isEmpty() && g->Cells(cVinc, i).trimmed() == id)
                g->SetCells(cPosicao, i, QStringLiteral("Exclusão"));
        return;
    }
    g->ExcluirLinha();
    // the new lines linked to it go with it
    for (bool achou = true; achou;) {
        achou = false;
        for (int i = 1; i < g->RowCount() && !achou; ++i)
            if (g->Cells(cPosicao, i).startsWith(u'A') && StrToInt2(g->Cells(cVinc, i)) == seq) {
                // ExcluirLinha works on the current row, so the row found has to be selected
                // first.
                g->SetRow(i);
                g->ExcluirLinha();
                achou = true;
            }
    }
    // numbers stay unique: the next line follows the highest one left
    UltimaSeq = ultimaSalva_;
    for (int i = 1; i < g->RowCount(); ++i) UltimaSeq = std::max(UltimaSeq, StrToInt2(g->Cells(cSeq, i)));
}

// Sorts the grid rows into lines to cancel and lines to insert and hands both lists over in one
// call. Rows that are neither, such as Fechado, are passed by.
void TFormGr_MovtoReg::processaF7()
{
    tGrade *g = grid();
    if (g->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    QList<LinhaCancelada> canceladas;
    QList<LinhaNova> novas;
    for (int r = 1; r < g->RowCount(); ++r) {
        const QString posicao = g->Cells(cPosicao, r).trimmed();
        // Compared with the exact text that btnF3Click writes; a change there must be repeated
        // here.
        if (posicao == QStringLiteral("Exclusão")) {
            canceladas << LinhaCancelada{StrToInt2(g->Cells(cSeq, r)), g->Cells(cMov, r).trimmed(), StrToInt2(g->Cells(cQuitacao, r))};
            continue;
        }
        if (!posicao.startsWith(u'A')) continue;
        LinhaNova l;
        // The number shown on screen is passed on because seqPrincipal of a dependent line refers
        // to it.
        l.seqTela = StrToInt2(g->Cells(cSeq, r));
        l.docto = g->Cells(cDoc, r).trimmed();
        l.conta = g->Cells(cConta, r).trimmed();
        l.analitica = g->Cells(cAnaliticaCnt, r).trimmed();
        // A cell such as 12.Obras yields 12.
        l.cntCusto = StrToInt2(g->Cells(cCentro, r).section(QLatin1Char('.'), 0, 0));
        l.movto = g->Cells(cMov, r).trimmed();
        l.historico = g->Cells(cHistorico, r).trimmed();
        l.valor = StrToCurr2(g->Cells(cValor, r));
        l.descAcres = StrToCurr2(g->Cells(cDescAcres, r));
        l.codFinanc = StrToInt2(g->Cells(cCodFinanc, r));
        l.seqPrincipal = StrToInt2(g->Cells(cVinc, r));
        // Three conditions mark a further part: a document, no link to a main line and a blank
        // discount cell. The first part has 0 or an amount in that cell, so it is not taken for
        // one.
        l.parte = l.codFinanc > 0 && l.seqPrincipal == 0 && g->Cells(cDescAcres, r).trimmed().isEmpty();
        l.desconto = g->Cells(cFlagDesc, r).trimmed() == u"1";
        l.entrada = QDateTime::fromString(g->Cells(cDtProc, r), QStringLiteral("dd/MM/yyyy hh:mm"));
        novas << l;
    }
    GravaLancamentos(Tag(), canceladas, novas, SessaoAtual().codUsuario, SessaoAtual().codFilial);
    // Reached only when saving returns normally; after an exception the form still counts as
    // changed and closing asks first.
    Alterado = false;
}

// Closes at once when nothing has changed since loading or saving; otherwise the user's answer
// decides.
bool TFormGr_MovtoReg::FormCloseQuery()
{
    if (!Alterado) return true;
    return pergunta(QStringLiteral("Deseja abandonar o lançamento?"));
}

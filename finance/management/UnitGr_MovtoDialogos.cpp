/*
 * Collects and checks data for ledger entries in three dialogs: the choice of an open document to
 * settle, the confirmation of an apportionment among cost centres, and the totals of the point of
 * sale. Each leaves its result in its own controls or members. The first two check the input in
 * ProcessarRelat, set Confirmado and close. The third queries the total and fills Historico only
 * when the user accepts it. The apportionment dialog needs its title, its parts and ValorRateio
 * supplied before it can be confirmed.
 */
#include "finance/management/UnitGr_MovtoDialogos.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/razao/Lancamentos.h"
#include "finance/management/razao/PlanoContas.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "frame/app/Acoes.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace gerencial;

// ---- document choice ---------------------------------------------------------------------------

TFormGr_MovtoRegFinanc::TFormGr_MovtoRegFinanc(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGr_MovtoRegFinanc"));
    setWindowTitle(QStringLiteral("Lançamento Gerencial"));
    RegistraModelosGerencial();
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(Titulo(p, "lblTitulo", QStringLiteral("Seleção de Título para Quitação.")));
    auto *f = new QFormLayout;
    auto *hb = new QHBoxLayout;
    edtNumero = EditDigitos(p, "edtNumero", 6);
    btnBuscar = NovoBotaoProtegido(p, "btnBuscar", QStringLiteral("Pesquisar"), [this] { btnBuscarClick(); });
    hb->addWidget(edtNumero);
    hb->addWidget(btnBuscar);
    hb->addStretch();
    f->addRow(QStringLiteral("Número:"), hb);
    // Pairs each label member with its object name and caption, so the loop can create the label
    // and store it through the pointer. Captions are read as UTF-8 because some have accents.
    struct R { QLabel **l; const char *nome, *rotulo; };
    for (const R &r : {R{&edtDocto, "edtDocto", "Documento:"}, R{&edtRefcia, "edtRefcia", "Referência:"},
                       R{&edtParc, "edtParc", "Par.:"}, R{&edtEmissao, "edtEmissao", "Emissão:"},
                       R{&edtVencimento, "edtVencimento", "Vencimento:"}, R{&edtNomeResp, "edtNomeResp", "Cliente/Fornecedor:"},
                       R{&edtValor, "edtValor", "Valor:"}, R{&edtValorAb, "edtValorAb", "Aberto:"}}) {
        *r.l = NovoRotulo(p, r.nome);
        (*r.l)->setFrameShape(QFrame::Panel);
        (*r.l)->setFrameShadow(QFrame::Sunken);
        f->addRow(QString::fromUtf8(r.rotulo), *r.l);
    }
    edtCodFinanc = NovoRotulo(p, "edtCodFinanc");
    edtResp = NovoRotulo(p, "edtResp");
    lblGrConta = NovoRotulo(p, "lblGrConta");
    // These three carry the code, the person and the ledger account number of the chosen document.
    // They hold data only and are never shown.
    for (QLabel *l : {edtCodFinanc, edtResp, lblGrConta}) l->setVisible(false);
    edtDescAcres = NovoControle<TEditNum>(p, "edtDescAcres");
    // Negative input is needed because the field is added to the open value: a discount is typed
    // with a minus sign, a surcharge without one.
    edtDescAcres->SetNegativo(true);
    f->addRow(QStringLiteral("(-)Desc./Acrésc.:"), edtDescAcres);
    edtTotal = NovoControle<TEditNum>(p, "edtTotal");
    edtTotal->SetNegativo(true);
    f->addRow(QStringLiteral("Total:"), edtTotal);
    auto *hc = new QHBoxLayout;
    edtAtalho2 = EditDigitos(p, "edtAtalho2", 4);
    edtAtalho2->setAccessibleName(QStringLiteral("Atalho"));
    edtGrConta = EditConta(p, "edtGrConta");
    edtGrConta->setAccessibleName(QStringLiteral("Conta Gerencial"));
    lblGrContaNome = NovoRotulo(p, "lblGrContaNome");
    CelulasEmLinha(hc, p, {{QStringLiteral("Atalho:"), {edtAtalho2, edtGrConta}}});
    hc->addWidget(lblGrContaNome, 1);
    f->addRow(QStringLiteral("Conta Gerencial:"), hc);
    lay->addLayout(f);
    // The shortcut and the account are two ways to fill the same account: leaving either field
    // updates edtGrConta or its name label.
    AoSair(edtAtalho2, [this] { edtAtalho2Exit(); });
    AoSair(edtGrConta, [this] { edtGrContaExit(); });
    connect(edtDescAcres, &QLineEdit::editingFinished, this, [this] { edtDescAcresExit(); });
}

void TFormGr_MovtoRegFinanc::FormShow()
{
    TFormConfRelat2::FormShow();
    // The labels hold data of the chosen document, so they are emptied one by one after
    // LimparCampos and a new showing does not display the previous document.
    LimparCampos();
    for (QLabel *l : {edtDocto, edtRefcia, edtParc, edtEmissao, edtVencimento, edtNomeResp, edtValor, edtValorAb, edtCodFinanc,
                      edtResp, lblGrConta, lblGrContaNome})
        l->clear();
}

// Searches the open documents by the typed number, lets the user pick one and copies it to the
// dialog. The value of operacao_ decides which kind of document is searched.
void TFormGr_MovtoRegFinanc::btnBuscarClick()
{
    TQuery q;
    AbreDocumentosAbertos(operacao_ == 1, edtNumero->text(), q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Giving up the choice leaves the fields as they were. After a choice, the code below reads
    // the row on which the query stands.
    if (!SQL_ExibeConsulta(q, QStringLiteral("Consulta"))) return;
    auto campo = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    edtDocto->setText(campo("DOCTO").AsString().trimmed());
    edtRefcia->setText(campo("REFCIA").AsString().trimmed());
    edtParc->setText(campo("PARCELA").AsString().trimmed());
    edtCodFinanc->setText(campo("CODIGO").AsString());
    edtEmissao->setText(campo("EMISSAO").AsDateTime().toString(fmt));
    edtVencimento->setText(campo("VENCTO").AsDateTime().toString(fmt));
    edtValor->setText(CurrToStr2(campo("VALOR").AsCurrency()));
    // The amount is kept as Currency next to its text, so that edtDescAcresExit calculates without
    // parsing the label.
    valorAb_ = campo("VALORAB").AsCurrency();
    edtValorAb->setText(CurrToStr2(valorAb_));
    edtNomeResp->setText(campo("NOME").AsString().trimmed());
    // the person of the document, for the receipt of the line
    edtResp->setText(campo("RESP").AsString());
    lblGrConta->setText(campo("GRCONTA").AsString());
    // The adjustment and total of an earlier document are reset. The total stays at zero, which
    // ProcessarRelat refuses, until edtDescAcresExit calculates it.
    edtDescAcres->SetValor(Currency());
    edtTotal->SetValor(Currency());
    edtGrConta->clear();
    lblGrContaNome->clear();
    // The account linked to the document is offered as a default. With no link, or when its number
    // is not found, the account stays empty and has to be typed.
    if (const int conta = campo("GRCONTA").AsInteger(); conta > 0) {
        const QString numero = NumeroDaConta(conta);
        if (!numero.isEmpty()) {
            edtGrConta->setText(numero);
            lblGrContaNome->setText(NomeDaConta(numero));
        }
    }
    edtDescAcres->setFocus();
}

// The adjustment is signed: an open value of 150.00 with -10.00 gives a total of 140.00.
void TFormGr_MovtoRegFinanc::edtDescAcresExit() { edtTotal->SetValor(valorAb_ + edtDescAcres->Valor()); }

void TFormGr_MovtoRegFinanc::edtGrContaExit()
{
    // A typed account replaces the one the shortcut stood for, so the shortcut is erased.
    edtAtalho2->clear();
    const QString c = ContaDigitada(edtGrConta);
    // The opening balance account is accepted without the search in ProcuraConta; only its name is
    // filled in.
    if (c == ContaSaldoInicial()) {
        lblGrContaNome->setText(NomeDaConta(c));
        return;
    }
    ProcuraConta(edtGrConta, lblGrContaNome);
}

void TFormGr_MovtoRegFinanc::edtAtalho2Exit() { ProcuraAtalho(edtAtalho2, edtGrConta, lblGrContaNome); }

void TFormGr_MovtoRegFinanc::ProcessarRelat()
{
    // Zero is refused too: 50.00 open with an adjustment of -50.00 leaves nothing to settle. Focus
    // goes to the total before the message, because Aviso ends the method.
    if (edtTotal->Valor() <= Currency()) {
        edtTotal->setFocus();
        Aviso(QStringLiteral("Valor inválido."));
    }
    if (ContaDigitada(edtGrConta).isEmpty()) Aviso(QStringLiteral("Informe a conta associada."));
    // Set only after both checks, so closing the dialog in another way does not count as a
    // confirmation.
    Confirmado = true;
    close();
}

// ---- apportionment confirmation ----------------------------------------------------------------

TFormGr_ConfirmaRateio::TFormGr_ConfirmaRateio(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGr_ConfirmaRateio"));
    setWindowTitle(QStringLiteral("Rateio de Plano de Conta"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lblTitulo = Titulo(p, "lblTitulo", QStringLiteral("Confirme os Valores de Rateio."));
    lay->addWidget(lblTitulo);
    lay->addWidget(NovoRotulo(p, "lblSubTitulo",
                          QStringLiteral("Para editar os valores selecione o registro e clique 'Enter' ou de clique duplo.")));
    gridConfirma = NovoControle<tGrade>(p, "gridConfirma");
    gridConfirma->SetColunas({QStringLiteral("Porcentagem"), QStringLiteral("Centro de Custo"), QStringLiteral("Valor")});
    gridConfirma->SetLarguras({90, 250, 80});
    // The filter on the grid and on the value field lets eventFilter give Enter its own meaning in
    // each.
    gridConfirma->installEventFilter(this);
    lay->addWidget(gridConfirma, 1);
    pnlValor = NovoControle<QWidget>(p, "pnlValor");
    auto *hv = new QHBoxLayout(pnlValor);
    edtValorFinal = NovoControle<TEditNum>(pnlValor, "edtValorFinal");
    // Each part is zero or more; an apportionment has no negative share.
    edtValorFinal->SetNegativo(false);
    edtValorFinal->installEventFilter(this);
    hv->addWidget(new QLabel(QStringLiteral("Valor:"), pnlValor));
    hv->addWidget(edtValorFinal);
    // The value panel stays hidden until a row is opened for editing.
    pnlValor->setVisible(false);
    lay->addWidget(pnlValor);
    connect(gridConfirma, &QTableWidget::cellDoubleClicked, this, [this] { gridConfirmaDblClick(); });
}

void TFormGr_ConfirmaRateio::SetTitulo(const QString &t) { lblTitulo->setText(t); }

// The value is stored as text in the third column, which is the only place it is kept. Parte reads
// it back from there, so edits in the grid count in the final sum.
void TFormGr_ConfirmaRateio::AdicionaParte(const QString &porcentagem, const QString &centro, Currency valor)
{
    gridConfirma->Adicionar({porcentagem, centro, CurrToStr2(valor)});
}

// Cells takes the column first, then the row. Data rows start at 1, as the loop in ProcessarRelat
// shows.
Currency TFormGr_ConfirmaRateio::Parte(int linha) const { return StrToCurr2(gridConfirma->Cells(2, linha)); }

// Enter on the grid opens the value of the row; Enter in the value field writes it back. Both the
// main key and the keypad key count. Returning true ends the event here, so the key is not handled
// further as a key of the dialog.
bool TFormGr_ConfirmaRateio::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == gridConfirma) {
                gridConfirmaDblClick();
                return true;
            }
            if (o == edtValorFinal) {
                edtValorFinalEnter();
                return true;
            }
        }
    }
    return TFormConfRelat2::eventFilter(o, e);
}

void TFormGr_ConfirmaRateio::gridConfirmaDblClick()
{
    if (gridConfirma->Vazia()) return;
    // Editing starts from the value now in the grid, and the panel is made visible before its
    // field takes the focus.
    edtValorFinal->SetValor(Parte(gridConfirma->Row()));
    pnlValor->setVisible(true);
    edtValorFinal->setFocus();
}

void TFormGr_ConfirmaRateio::edtValorFinalEnter()
{
    // Rounded to two places before it is written, so the text in the grid carries the same amount
    // that the sum will use. Focus returns to the grid, ready for the next row.
    gridConfirma->SetCells(2, gridConfirma->Row(), CurrToStr2(edtValorFinal->Valor().rounded(2)));
    pnlValor->setVisible(false);
    gridConfirma->setFocus();
}

void TFormGr_ConfirmaRateio::btnOkClick2() { ProcessarRelat(); }

// Accepts the parts only when they add up to ValorRateio exactly, with no tolerance. For 100.00,
// the parts 33.33, 33.33 and 33.34 pass; three times 33.33 gives 99.99 and is refused, and the
// dialog stays open for correction.
void TFormGr_ConfirmaRateio::ProcessarRelat()
{
    if (gridConfirma->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    Currency soma;
    // Row 0 is the heading, so the sum starts at row 1.
    for (int r = 1; r < gridConfirma->RowCount(); ++r) soma += Parte(r);
    if (soma != ValorRateio) Aviso(QStringLiteral("O Valor Total difere do informado anteriormente!"));
    Confirmado = true;
    close();
}

// ---- point-of-sale totals ----------------------------------------------------------------------

TFormGr_FiltroVendaLancto::TFormGr_FiltroVendaLancto(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGr_FiltroVendaLancto"));
    setWindowTitle(QStringLiteral("Importação"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(Titulo(p, "lblTitulo", QStringLiteral("Lançamento de Totais")));
    lay->addWidget(NovoRotulo(p, "lblSubTitulo",
                          QStringLiteral("Informe os dados dos filtros para lançamento total e pressione \"Processar\".")));
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    // The index of the chosen item goes straight into the filter, here and for boxExpecie, so the
    // order of the items in these lists must match what TotalMovimentosPdv expects.
    boxMovimento = NovaLista(p, "boxMovimento", ItensMovimentoPdv());
    f->addRow(QStringLiteral("Filtro:"), boxMovimento);
    boxExpecie = NovaLista(p, "boxExpecie", ItensEspeciePdv());
    f->addRow(QStringLiteral("Espécie:"), boxExpecie);
    edtNCaixa = EditDigitos(p, "edtNCaixa", 4);
    edtNCaixa->setText(QStringLiteral("0"));
    f->addRow(QStringLiteral("Nº caixa (0 - Geral):"), edtNCaixa);
    lay->addLayout(f);
    btnCtrlL = NovoBotaoProtegido(p, "btnCtrlL", QStringLiteral("Filiais"), [this] { btnCtrlLClick(); });
    btnCtrlL->setToolTip(QStringLiteral("Ctrl+L - Alternar entre Filiais"));
    lay->addWidget(btnCtrlL, 0, Qt::AlignLeft);
    AoSair(edtNCaixa, [this] { edtNCaixaExit(); });
}

void TFormGr_FiltroVendaLancto::edtNCaixaExit()
{
    // An empty register number becomes 0, which the caption defines as all registers.
    if (edtNCaixa->text().trimmed().isEmpty()) edtNCaixa->setText(QStringLiteral("0"));
}

void TFormGr_FiltroVendaLancto::btnCtrlLClick()
{
    // The branch choice is run by its registered action name, and the caption is updated
    // afterwards because the choice may have changed.
    RegistroAcoes::instancia().executa(QStringLiteral("nUtlFil"));
    AtuCaptionMultiAnalise();
}

void TFormGr_FiltroVendaLancto::ProcessarRelat()
{
    // Called again here because processing may start without the field having been left; an empty
    // number then becomes 0 before VerificaEdits looks at it.
    edtNCaixaExit();
    VerificaEdits({edtDt1, edtDt2, edtNCaixa},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Número do Caixa")});
    // Results of an earlier run are erased before the date check and the query, so a refused
    // period or an empty search leaves no old history text behind.
    ValorTotal = Currency();
    Historico.clear();
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    FiltroTotaisPdv filtro;
    filtro.inicio = edtDt1->Data();
    filtro.fim = edtDt2->Data();
    filtro.movimento = boxMovimento->currentIndex();
    filtro.especie = boxExpecie->currentIndex();
    filtro.caixa = StrToInt2(edtNCaixa->text());
    // Code 0 means no restriction to one branch; the branch of the session is used only while
    // FiltraFilialAtual holds.
    filtro.codfil = FiltraFilialAtual() ? SessaoAtual().codFilial : 0;
    const TotalPdv t = TotalMovimentosPdv(filtro);
    ValorTotal = t.total;
    // The number of rows is tested, not the total, because movements that exist may still add up
    // to zero. The dialog stays open for another filter.
    if (t.linhas == 0) {
        Alo(QStringLiteral("Registro não encontrado!"));
        return;
    }
    // On a no the dialog stays open with ValorTotal already filled but Historico empty, so a
    // filled Historico is the sign that the total was accepted.
    if (!pergunta(QStringLiteral("A pesquisa obteve um total de R$ ") + CurrToStr2(ValorTotal)
                  + QStringLiteral(". Deseja fazer lançamento?")))
        return;
    // The text is built from the same filter as the total, so the two describe the same movements.
    Historico = HistoricoTotaisPdv(filtro);
    close();
}

/*
 * Runs a document transfer as a short sequence of stages on one screen: choose the person, gather
 * the source documents, fix the total, then enter destination documents until nothing is left to
 * place. The working data lives in transf_, created by btnIniciarClick and dropped by Comecar; the
 * grids only mirror it. Each button handler shows, hides or disables panels so that an earlier
 * stage cannot be altered once the next has begun. Nothing is saved until the destination that
 * completes the total is included, when btnIncluirDestinoClick calls Grava and the screen returns
 * to its first stage.
 */
#include "finance/UnitFinancTransferencia.h"

#include "finance/management/ControlesGr.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using gerencial::AoSair;
using gerencial::EditDigitos;

namespace {

// An invalid date gives an empty string in Qt, so a document without a date shows a blank cell.
QString textoData(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString textoValor(Currency c) { return tUtil::FormataMilhar(2, c); }

}  // namespace

// Builds the widgets of every stage at once; which of them are seen is decided later by Comecar,
// btnIniciarClick and btnSeguinteClick. The exit handlers are connected at the end, when the
// labels they write to already exist.
TFormFinancTransferencia::TFormFinancTransferencia(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormFinancTransferencia"));
    auto *lay = new QVBoxLayout(this);
    pnlTop = new QWidget(this);
    auto *t = new QHBoxLayout(pnlTop);
    edtCodigo = EditDigitos(pnlTop, "edtCodigo", 6);
    lblNome = new QLabel(pnlTop);
    lblNome->setMinimumWidth(260);
    boxModo = NovaLista(pnlTop, "boxModo", {QStringLiteral("Manual"), QStringLiteral("Automático")});
    t->addWidget(new QLabel(QStringLiteral("Código:"), pnlTop));
    t->addWidget(edtCodigo);
    t->addWidget(lblNome, 1);
    t->addWidget(new QLabel(QStringLiteral("Modo:"), pnlTop));
    t->addWidget(boxModo);
    t->addWidget(NovoBotaoProtegido(pnlTop, "btnIniciar", QStringLiteral("Iniciar"), [this] { btnIniciarClick(); }));
    lay->addWidget(pnlTop);

    grpOrigem = new QGroupBox(QStringLiteral(" Documentos Origem "), this);
    auto *o = new QVBoxLayout(grpOrigem);
    // pnlManual and pnlAuto are two ways to fill the same source grid. Both are built here, and
    // btnIniciarClick shows the one that matches the index of boxModo, 0 for manual and 1 for
    // automatic.
    pnlManual = new QWidget(grpOrigem);
    auto *m = new QHBoxLayout(pnlManual);
    edtDocto1 = NovoEdit(pnlManual, "edtDocto1", 9);
    edtParc1 = NovoEdit(pnlManual, "edtParc1", 2);
    CelulasEmLinha(m, pnlManual, {{QStringLiteral("Documento:"), {edtDocto1}}, {QStringLiteral("Parc.:"), {edtParc1}}});
    m->addWidget(NovoBotaoProtegido(pnlManual, "btnIncluirOrigem", QStringLiteral("Incluir"), [this] { btnIncluirOrigemClick(); }));
    m->addStretch();
    o->addWidget(pnlManual);
    pnlAuto = new QWidget(grpOrigem);
    auto *a = new QHBoxLayout(pnlAuto);
    boxOpData = NovaLista(pnlAuto, "boxOpData", {QStringLiteral("Emissão"), QStringLiteral("Vencimento")});
    NovoPeriodo(pnlAuto, edtDt1, "edtDt1", edtDt2, "edtDt2");
    edtPortOrigem = EditDigitos(pnlAuto, "edtPortOrigem", 4);
    lblNomePortOrigem = new QLabel(pnlAuto);
    CelulasEmLinha(a, pnlAuto, {{QStringLiteral("Opção:"), {boxOpData}},
                                {QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                                {QStringLiteral("Portador (0 - Geral):"), {edtPortOrigem}}});
    a->addWidget(lblNomePortOrigem, 1);
    a->addWidget(NovoBotaoProtegido(pnlAuto, "btnLancar", QStringLiteral("Lançar"), [this] { btnLancarClick(); }));
    o->addWidget(pnlAuto);
    grdOrigem = NovoControle<tGrade>(grpOrigem, "grdOrigem");
    // The column order must match the row built in mostraOrigens.
    grdOrigem->SetColunas({QStringLiteral("Código"), QStringLiteral("Documento"), QStringLiteral("Parc."), QStringLiteral("Emissão"),
                           QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Aberto")});
    o->addWidget(grdOrigem, 1);
    pnlDesc = new QWidget(grpOrigem);
    auto *d = new QHBoxLayout(pnlDesc);
    btnApagar = NovoBotaoProtegido(pnlDesc, "btnApagar", QStringLiteral("Apagar"), [this] { btnApagarClick(); });
    lblSubtotal = NovoRotulo(pnlDesc, "lblSubtotal");
    edtDescAcres = NovoEditNum(pnlDesc, "edtDescAcres", 2, true);
    d->addWidget(btnApagar);
    d->addStretch();
    CelulasEmLinha(d, pnlDesc, {{QStringLiteral("Subtotal:"), {lblSubtotal}},
                                {QStringLiteral("(-) Desc./Acrésc."), {edtDescAcres}}});
    d->addWidget(NovoBotaoProtegido(pnlDesc, "btnSeguinte", QStringLiteral("Seguinte"), [this] { btnSeguinteClick(); }));
    o->addWidget(pnlDesc);
    lay->addWidget(grpOrigem, 1);

    grpDestino = new QGroupBox(QStringLiteral(" Documentos Destino "), this);
    auto *g = new QGridLayout(grpDestino);
    edtDoctoDestino = NovoEdit(grpDestino, "edtDoctoDestino", 9);
    edtVenctoDestino = NovoControle<TEditDate>(grpDestino, "edtVenctoDestino");
    edtValorDestino = NovoEditNum(grpDestino, "edtValorDestino", 2, true);
    edtPortDestino = EditDigitos(grpDestino, "edtPortDestino", 4);
    lblNomePortDestino = new QLabel(grpDestino);
    LinhaDeGrade(g, grpDestino, 0, {{QStringLiteral("Documento:"), {edtDoctoDestino}},
                                    {QStringLiteral("Vencimento:"), {edtVenctoDestino}},
                                    {QStringLiteral("Valor:"), {edtValorDestino}}});
    g->addWidget(new QLabel(QStringLiteral("Portador:"), grpDestino), 1, 0);
    g->addWidget(edtPortDestino, 1, 1);
    g->addWidget(lblNomePortDestino, 1, 2, 1, 4);
    // The bank fields sit in a panel of their own so that edtDoctoDestinoExit can show or hide
    // them together, according to the document typed.
    pnlBanco = new QWidget(grpDestino);
    auto *b = new QHBoxLayout(pnlBanco);
    edtBanco = EditDigitos(pnlBanco, "edtBanco", 3);
    edtAgencia = EditDigitos(pnlBanco, "edtAgencia", 4);
    edtConta = NovoEdit(pnlBanco, "edtConta", 9);
    edtDigito = NovoEdit(pnlBanco, "edtDigito", 1);
    edtCpfCgc = NovoControle<TEditCPFCGC>(pnlBanco, "edtCpfCgc");
    CelulasEmLinha(b, pnlBanco, {{QStringLiteral("Banco:"), {edtBanco}},
                                 {QStringLiteral("Agência:"), {edtAgencia}},
                                 {QStringLiteral("Conta:"), {edtConta, edtDigito}},
                                 {QStringLiteral("CPF/CNPJ:"), {edtCpfCgc}}});
    g->addWidget(pnlBanco, 2, 0, 1, 6);
    edtVendorCod = EditDigitos(grpDestino, "edtVendorCod", 4);
    lblNomeVendor = new QLabel(grpDestino);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), grpDestino), 3, 0);
    g->addWidget(edtVendorCod, 3, 1);
    g->addWidget(lblNomeVendor, 3, 2, 1, 4);
    edtObs = NovoEdit(grpDestino, "edtObs", 80);
    g->addWidget(new QLabel(QStringLiteral("Observação:"), grpDestino), 4, 0);
    g->addWidget(edtObs, 4, 1, 1, 4);
    g->addWidget(NovoBotaoProtegido(grpDestino, "btnIncluirDestino", QStringLiteral("Incluir"), [this] { btnIncluirDestinoClick(); }), 4, 5);
    grdDestino = NovoControle<tGrade>(grpDestino, "grdDestino");
    // Column positions matter here: btnSeguinteClick and edtDoctoDestinoExit hide and show columns
    // by number, counting from 0, so Banco is 5, CPF/CNPJ is 8, Cod Vendedor is 9 and Vendedor is
    // 10. Inserting a column means changing those numbers and the row added in
    // btnIncluirDestinoClick.
    grdDestino->SetColunas({QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Portador"),
                            QStringLiteral("Descrição"), QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
                            QStringLiteral("CPF/CNPJ"), QStringLiteral("Cod Vendedor"), QStringLiteral("Vendedor"),
                            QStringLiteral("Observação")});
    g->addWidget(grdDestino, 5, 0, 1, 6);
    lay->addWidget(grpDestino, 1);
    // keeps the person's line at the top while the areas below are hidden
    lay->addStretch(0);

    AoSair(edtCodigo, [this] { lblNome->setText(NomeCadastroFinanc(QStringLiteral("cliente"), edtCodigo->text().toInt())); });
    // Holder 0 stands for all holders and has no name to look up, so it gets a fixed text. The
    // destination holder below has no such case.
    AoSair(edtPortOrigem, [this] {
        lblNomePortOrigem->setText(edtPortOrigem->text().trimmed() == QLatin1String("0")
                                       ? QStringLiteral(" Geral")
                                       : NomeCadastroFinanc(QStringLiteral("portador"), edtPortOrigem->text().toInt()));
    });
    AoSair(edtPortDestino, [this] { lblNomePortDestino->setText(NomeCadastroFinanc(QStringLiteral("portador"), edtPortDestino->text().toInt())); });
    AoSair(edtVendorCod, [this] { lblNomeVendor->setText(NomeCadastroFinanc(QStringLiteral("vendedor"), edtVendorCod->text().toInt())); });
    AoSair(edtDoctoDestino, [this] { edtDoctoDestinoExit(); });
}

// The title depends on Tag, so it is set when the form is shown and not in the constructor.
// Comecar then puts the screen in its first stage.
void TFormFinancTransferencia::FormShow()
{
    TFormPadrao::FormShow();
    setWindowTitle((Receber() ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar")) +
                   QStringLiteral(" - Transferência de Documentos"));
    Comecar();
}

// The seller applies to receivables only, and then only if at least one of the two settings is on.
// The answer governs the seller field, its name label and the Vendedor column.
bool TFormFinancTransferencia::mostraVendedor() const
{
    return Receber() && (tConfig::Liga(QStringLiteral("ecf_Vendor")) || tConfig::Liga(QStringLiteral("MODATACADO")));
}

// Returns to the first stage, dropping whatever was gathered. It serves as the start on showing
// the form, the end after a successful save and the cancel in FormCloseQuery. ultimaRef_ is left
// alone, so the reference of the last transfer can still be read afterwards.
void TFormFinancTransferencia::Comecar()
{
    // From here the handlers that test transf_ see that no transfer is running.
    transf_.reset();
    LimparCampos();
    for (QLabel *l : {lblNome, lblSubtotal, lblNomePortOrigem, lblNomePortDestino, lblNomeVendor}) l->clear();
    grdOrigem->Limpar();
    grdDestino->Limpar();
    pnlTop->setEnabled(true);
    grpOrigem->setVisible(false);
    grpDestino->setVisible(false);
    // btnSeguinteClick disables this panel; without enabling it again the next transfer could not
    // get past its source stage.
    pnlDesc->setEnabled(true);
    edtCodigo->setFocus();
}

// Opens a transfer for the person typed. The top panel is then disabled, because transf_ keeps the
// side and the person it was created with and a later change in the fields would not reach it.
void TFormFinancTransferencia::btnIniciarClick()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    transf_ = std::make_unique<tTransferencia>(Receber(), edtCodigo->text().toInt());
    pnlTop->setEnabled(false);
    grpOrigem->setVisible(true);
    pnlManual->setVisible(boxModo->currentIndex() == 0);
    pnlAuto->setVisible(boxModo->currentIndex() == 1);
    // btnSeguinteClick hides this button in the previous transfer, so it has to be shown again
    // here.
    btnApagar->setVisible(true);
    pnlDesc->setVisible(true);
    mostraOrigens();
}

// Redraws the whole grid from transf_->origens, in list order, and refreshes the subtotal. Call it
// after each change to the list: btnApagarClick relies on grid row and list position going
// together.
void TFormFinancTransferencia::mostraOrigens()
{
    grdOrigem->Limpar();
    for (const auto &o : transf_->origens)
        grdOrigem->Adicionar({QString::number(o.codigo), o.docto, o.parcela, textoData(o.emissao), textoData(o.vencto),
                              textoValor(o.valor), textoValor(o.valorAb)});
    lblSubtotal->setText(textoValor(transf_->Subtotal()));
}

void TFormFinancTransferencia::btnIncluirOrigemClick()
{
    if (!transf_) return;
    VerificaEdits({edtDocto1, edtParc1}, {QStringLiteral("Documento"), QStringLiteral("Parcela")});
    tTransferencia::Origem o;
    // The lines below use the record found, so they count on Aviso not returning when the search
    // fails.
    if (!transf_->BuscaOrigem(edtDocto1->text(), edtParc1->text(), o)) Aviso(QStringLiteral("Registro não encontrado."));
    // The amount shown for confirmation is the open one, valorAb, and not the original value of
    // the document.
    if (!pergunta(QStringLiteral("Emissão: ") + textoData(o.emissao) + QStringLiteral("\nVencimento: ") + textoData(o.vencto) +
                  QStringLiteral("\nValor: ") + textoValor(o.valorAb) + QStringLiteral("\n\nConfirma inclusão?")))
        return;
    transf_->IncluiOrigem(o);
    mostraOrigens();
    // Both fields are emptied and the focus goes back to the first, ready for the next document of
    // the same person.
    edtDocto1->clear();
    edtParc1->clear();
    edtDocto1->setFocus();
}

void TFormFinancTransferencia::btnLancarClick()
{
    if (!transf_) return;
    VerificaEdits({edtDt1, edtDt2, edtPortOrigem}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Portador")});
    // The first argument is true for issue date (index 0) and false for due date (index 1). A
    // holder of 0 is passed on as it is, meaning all holders.
    if (!transf_->LancaOrigens(boxOpData->currentIndex() == 0, edtDt1->Data(), edtDt2->Data(), edtPortOrigem->text().toInt()))
        Aviso(QStringLiteral("Registro não encontrado."));
    mostraOrigens();
}

void TFormFinancTransferencia::btnApagarClick()
{
    if (!transf_ || transf_->origens.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) return;
    // Grid row 1 is the first document, so the list position is one less: with the third document
    // selected, Row() is 3 and position 2 is removed.
    transf_->ApagaOrigem(grdOrigem->Row() - 1);
    mostraOrigens();
}

// Closes the source stage. The discount or addition is handed to transf_ first, as the Total()
// used further down as the first destination value comes after it.
void TFormFinancTransferencia::btnSeguinteClick()
{
    if (!transf_ || transf_->origens.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    transf_->SetDescAcres(edtDescAcres->Valor());
    // With the entry panels and the delete button hidden and pnlDesc disabled, neither the sources
    // nor the adjustment can change while destinations are being counted against the total.
    pnlManual->setVisible(false);
    pnlAuto->setVisible(false);
    btnApagar->setVisible(false);
    pnlDesc->setEnabled(false);
    grpDestino->setVisible(true);
    const bool vend = mostraVendedor();
    edtVendorCod->setVisible(vend);
    lblNomeVendor->setVisible(vend);
    pnlBanco->setVisible(false);
    // The bank columns stay hidden until a cheque is entered. Column 9, the seller code, is not
    // shown again by any handler; column 10, the seller name, follows mostraVendedor.
    for (int c = 5; c <= 9; ++c) grdDestino->setColumnHidden(c, true);
    grdDestino->setColumnHidden(10, !vend);
    // The whole total is offered, so a transfer into a single document needs no typing of the
    // value.
    edtValorDestino->SetValor(transf_->Total());
    edtDoctoDestino->setFocus();
}

// Adapts the bank part to the document typed, as judged by DestinoCheque. It runs on leaving the
// field and again from btnIncluirDestinoClick.
void TFormFinancTransferencia::edtDoctoDestinoExit()
{
    if (!transf_) return;
    const bool ch = transf_->DestinoCheque(edtDoctoDestino->text());
    pnlBanco->setVisible(ch);
    // The columns are shown for a cheque but not hidden again for another kind of document, since
    // earlier rows of the grid may hold cheques. The fields, on the other hand, are emptied so
    // that the bank data of one cheque does not linger behind a hidden panel.
    if (ch)
        for (int c = 5; c <= 8; ++c) grdDestino->setColumnHidden(c, false);
    else
        for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtDigito, static_cast<QLineEdit *>(edtCpfCgc)}) e->clear();
}

// Adds one destination to transf_ and to the grid, and saves the transfer when IncluiDestino
// reports that it was the last one.
void TFormFinancTransferencia::btnIncluirDestinoClick()
{
    if (!transf_) return;
    // Run again so that the bank panel agrees with the current document text before the fields are
    // checked.
    edtDoctoDestinoExit();
    VerificaEdits({edtDoctoDestino, edtVenctoDestino, edtValorDestino, edtPortDestino, edtBanco, edtAgencia, edtConta, edtDigito,
                   edtCpfCgc, edtVendorCod},
                  {QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Portador"),
                   QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Cnt.Dígito"),
                   QStringLiteral("CPF/CNPJ"), QStringLiteral("Vendedor")});
    tTransferencia::Destino d;
    d.docto = edtDoctoDestino->text().trimmed().toUpper();
    d.vencto = edtVenctoDestino->Data();
    d.valor = edtValorDestino->Valor();
    d.portador = edtPortDestino->text().toInt();
    if (transf_->DestinoCheque(d.docto)) {
        d.banco = edtBanco->text().toInt();
        d.agencia = edtAgencia->text().trimmed();
        // Account and digit are joined with a hyphen: 12345 and 6 become 12345-6.
        d.conta = edtConta->text().trimmed() + QStringLiteral("-") + edtDigito->text().trimmed();
        d.cpfCgc = edtCpfCgc->text().trimmed();
    }
    // The seller code counts only while its field is on screen; otherwise 0 is sent, which the
    // grid shows as blank.
    d.vendor = edtVendorCod->isVisible() ? edtVendorCod->text().toInt() : 0;
    d.obs = edtObs->text().trimmed();
    const bool fim = transf_->IncluiDestino(d);
    grdDestino->Adicionar({d.docto, textoData(d.vencto), textoValor(d.valor), QString::number(d.portador), lblNomePortDestino->text(),
                           d.banco > 0 ? QString::number(d.banco) : QString(), d.agencia, d.banco > 0 ? d.conta : QString(), d.cpfCgc,
                           d.vendor > 0 ? QString::number(d.vendor) : QString(), lblNomeVendor->text(), d.obs});
    // The fields are prepared for the next destination with the amount still to place and a due
    // date 30 days on: after 10/03/2025 comes 09/04/2025. The other fields keep their contents.
    edtValorDestino->SetValor(transf_->Restante());
    edtVenctoDestino->SetData(d.vencto.addDays(30));
    if (!fim) {
        edtDoctoDestino->setFocus();
        return;
    }
    // Up to this point the transfer exists only in memory, and Grava below is the step that writes
    // it.
    Alo(QStringLiteral("Processo de lançamento concluído.\nPressione \"OK\" para finalizar."));
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    MsgStatusEscopo fimStatus;
    try {
        ultimaRef_ = transf_->Grava(SessaoAtual().codUsuario, SessaoAtual().codFilial);
    } catch (...) {
        // nothing was written: the last destination comes back to its fields,
        // so that including it again runs the final step again
        transf_->destinos.removeLast();
        grdDestino->Ultimo();
        grdDestino->ExcluirLinha();
        // Only the value and the due date need restoring, because they are the two fields
        // overwritten after the inclusion.
        edtValorDestino->SetValor(d.valor);
        edtVenctoDestino->SetData(d.vencto);
        edtDoctoDestino->setFocus();
        // Rethrowing skips Comecar, so the transfer stays open with its sources and earlier
        // destinations, while the error still reaches the caller.
        throw;
    }
    Comecar();
}

// While a transfer is running, the first attempt to close only cancels it and returns to the first
// stage; the form closes on the next attempt, when transf_ is null.
bool TFormFinancTransferencia::FormCloseQuery()
{
    if (!transf_) return true;
    Comecar();
    return false;
}

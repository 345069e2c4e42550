/*
 * Edits one open receivable or payable in two stages on the same form. The search stage takes
 * document, parcel and person code, typed or picked from the list of open documents. Processing
 * loads the document into lido_, locks the search panel and shows the edit panel. Saving hands the
 * values as read and the edited ones to SalvaEdicaoDocto and goes back to the search. carregado_
 * tells the two stages apart, and saving, searching and closing depend on it. The form's tag picks
 * receivable or payable throughout.
 */
#include "finance/UnitFinancEditarDocto.h"

#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *codigo(const char *nome, int max, QWidget *pai)
{
    // Creates an edit for a numeric code from 0 to max; with max 9999 a fifth digit such as in
    // 10000 is refused while typing. The field can still be left blank, and the handlers then read
    // it as 0 through toInt.
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QIntValidator(0, max, e));
    return e;
}

QLabel *nome(QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setMinimumWidth(220);
    return l;
}

}  // namespace

TFormFinancEditarDocto::TFormFinancEditarDocto(QWidget *parent) : TFormPadrao(parent)
{
    // Builds both panels at once. Captions that depend on receivable or payable are left to
    // FormShow, because the tag has no say in anything done here.
    setObjectName(QStringLiteral("FormFinancEditarDocto"));
    auto *lay = new QVBoxLayout(this);
    pnlTop = NovoControle<QWidget>(this, "pnlTop");
    auto *g = new QGridLayout(pnlTop);
    edtDocto = NovoEdit(pnlTop, "edtDocto", 9);
    edtParcela = NovoEdit(pnlTop, "edtParcela", 2);
    edtResp = codigo("edtResp", 999999, pnlTop);
    lblResp = new QLabel(pnlTop);
    lblNomeResp = nome(pnlTop);
    edtValorDoc = NovoEdit(pnlTop, "edtValorDoc");
    edtValorDoc->setReadOnly(true);
    edtValorDoc->setAlignment(Qt::AlignRight);
    btnPesquisar = new QPushButton(QStringLiteral("F2 - Pesquisar"), pnlTop);
    btnPesquisar->setObjectName(QStringLiteral("btnF2"));
    btnProcessa = new QPushButton(QStringLiteral("Processar"), pnlTop);
    btnProcessa->setObjectName(QStringLiteral("btnProcessa"));
    boxOutrasParc = NovaCaixa(pnlTop, "boxOutrasParc", QStringLiteral("Manter dados para outras parcelas"));
    LinhaDeGrade(g, pnlTop, 0, {{QStringLiteral("Documento:"), {edtDocto}}, {QStringLiteral("Parcela:"), {edtParcela}}});
    g->addWidget(lblResp, 1, 0);
    g->addWidget(edtResp, 1, 1);
    g->addWidget(lblNomeResp, 1, 2, 1, 3);
    LinhaDeGrade(g, pnlTop, 2, {{QStringLiteral("Valor:"), {edtValorDoc}}, {{}, {btnPesquisar}}, {{}, {btnProcessa}}});
    g->addWidget(boxOutrasParc, 3, 0, 1, 4);
    lay->addWidget(pnlTop);

    pnlEdicao = NovoControle<QWidget>(this, "pnlEdicao");
    auto *h = new QGridLayout(pnlEdicao);
    edtCodigo = NovoEdit(pnlEdicao, "edtCodigo");
    // Hidden field that btnProcessaClick fills with the code of the loaded document. Saving works
    // from lido_ and does not read it.
    edtCodigo->setVisible(false);
    edtVencto = NovoControle<TEditDate>(pnlEdicao, "edtVencto");
    edtPort = codigo("edtPort", 9999, pnlEdicao);
    lblNomePort = nome(pnlEdicao);
    edtValorNovo = NovoEditNum(pnlEdicao, "edtValorNovo", 2);
    edtObs = NovoEdit(pnlEdicao, "edtObs", 100);
    edtVendor = codigo("edtVendor", 9999, pnlEdicao);
    lblVendor = new QLabel(QStringLiteral("Vendedor:"), pnlEdicao);
    lblNomeVendor = nome(pnlEdicao);
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), pnlEdicao);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    h->addWidget(new QLabel(QStringLiteral("Vencimento:"), pnlEdicao), 0, 0);
    h->addWidget(edtVencto, 0, 1);
    LinhaDeGrade(h, pnlEdicao, 1, {{QStringLiteral("Portador:"), {edtPort, lblNomePort}}});
    h->addWidget(new QLabel(QStringLiteral("Valor:"), pnlEdicao), 2, 0);
    h->addWidget(edtValorNovo, 2, 1);
    h->addWidget(new QLabel(QStringLiteral("Observação:"), pnlEdicao), 3, 0);
    h->addWidget(edtObs, 3, 1, 1, 2);
    h->addWidget(lblVendor, 4, 0);
    h->addWidget(edtVendor, 4, 1);
    h->addWidget(lblNomeVendor, 4, 2);
    h->addWidget(btnSalvar, 5, 2, Qt::AlignRight);
    lay->addWidget(pnlEdicao);
    lay->addStretch();

    // These three fields hold codes whose names appear beside them. The filter lets eventFilter
    // look the name up again when one of them is left.
    for (QLineEdit *e : {edtResp, edtPort, edtVendor}) e->installEventFilter(this);
    // The handlers report problems by throwing, and Qt does not support exceptions that leave a
    // slot, so the three buttons run theirs through ExecutaProtegido.
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(btnProcessa, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnProcessaClick(); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnSalvarClick(); }); });
}

void TFormFinancEditarDocto::FormShow()
{
    TFormPadrao::FormShow();
    setWindowTitle((Receber() ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar")) +
                   QStringLiteral(" - Alteração do Registro"));
    lblResp->setText(Receber() ? QStringLiteral("Cliente:") : QStringLiteral("Fornecedor:"));
    AcessarVisible({lblVendor, edtVendor, lblNomeVendor}, Receber());
    // Must come before EstadoPesquisa, which keeps the document and person when the box is
    // checked. Unchecked, the form opens with the whole key blank.
    boxOutrasParc->setChecked(false);
    EstadoPesquisa();
}

void TFormFinancEditarDocto::EstadoPesquisa()
{
    // Dropping carregado_ and lido_ together keeps a later save from writing over the document
    // that was loaded before.
    carregado_ = false;
    lido_ = tEdicaoDocto();
    pnlEdicao->setVisible(false);
    // The search panel has to be enabled again before the setFocus calls below, since a disabled
    // field cannot take the focus.
    pnlTop->setEnabled(true);
    btnProcessa->setVisible(true);
    for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(edtVencto), static_cast<QWidget *>(edtPort),
                       static_cast<QWidget *>(edtValorNovo), static_cast<QWidget *>(edtObs), static_cast<QWidget *>(edtVendor)})
        LimpaControle(w);
    for (QLabel *l : {lblNomePort, lblNomeVendor}) l->clear();
    edtValorDoc->clear();
    // With the box checked, document and person stay and just the parcel is cleared. After saving
    // parcel 1 of document 1500, the user types 2 and processes the next one.
    if (boxOutrasParc->isChecked()) {
        edtParcela->clear();
        edtParcela->setFocus();
    } else {
        for (QLineEdit *e : {edtDocto, edtParcela, edtResp}) e->clear();
        lblNomeResp->clear();
        edtDocto->setFocus();
    }
}

void TFormFinancEditarDocto::btnPesquisarClick()
{
    // pnlTop is disabled while a document is loaded, which blocks the button; this test covers
    // direct calls, so the key cannot change under the loaded document.
    if (carregado_) return;
    TQuery q;
    // The table name comes from two fixed literals and the branch goes in as a parameter.
    // Documents whose posicao is not 'AB' do not reach the list.
    SQL_Consulta(QStringLiteral("SELECT docto, parcela, resp FROM ") +
                     (Receber() ? QStringLiteral("receber") : QStringLiteral("pagar")) +
                     QStringLiteral(" WHERE codfil = :f AND posicao = 'AB' ORDER BY docto, parcela"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // On false the typed key stays untouched. Otherwise the chosen row is the current one of q,
    // and its three key fields are copied to the edits; loading still waits for btnProcessaClick.
    if (!SQL_ExibeConsulta(q)) return;
    edtDocto->setText(q.FieldByName(QStringLiteral("docto")).AsString().trimmed());
    edtParcela->setText(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed());
    edtResp->setText(QString::number(q.FieldByName(QStringLiteral("resp")).AsInteger()));
    // Suppliers are looked up under "cliente" as well, so the same call serves receivables and
    // payables.
    lblNomeResp->setText(NomeCadastroFinanc(QStringLiteral("cliente"), edtResp->text().toInt()));
}

void TFormFinancEditarDocto::btnProcessaClick()
{
    VerificaEdits({edtDocto, edtParcela, edtResp}, {QStringLiteral("Documento"), QStringLiteral("Parcela"), QStringLiteral("Código")});
    MsgStatus(QStringLiteral("Aguarde..."));
    tEdicaoDocto d;
    const bool achou = CarregaEdicaoDocto(Receber(), edtDocto->text(), edtParcela->text(), edtResp->text().toInt(),
                                          SessaoAtual().codFilial, d);
    MsgStatus();
    // The lines below assume a document was found, so Aviso must not return here. lido_ and
    // carregado_ are set after it, and a failed lookup leaves the form in the search stage.
    if (!achou) Aviso(QStringLiteral("Registro não encontrado."));
    lido_ = d;
    carregado_ = true;
    edtCodigo->setText(QString::number(d.codigo));
    edtVencto->SetData(d.vencto);
    edtPort->setText(QString::number(d.portador));
    lblNomePort->setText(NomeCadastroFinanc(QStringLiteral("portador"), d.portador));
    if (Receber()) {
        // A code of 0 is shown as a blank field, and btnSalvarClick reads the blank back as 0, so
        // a receivable without salesman goes through unchanged.
        edtVendor->setText(d.vendor > 0 ? QString::number(d.vendor) : QString());
        lblNomeVendor->setText(NomeCadastroFinanc(QStringLiteral("vendedor"), d.vendor));
    }
    // The search panel shows the full value of the document, while the editable field gets the
    // open value. The two differ once part of it has been paid.
    edtValorDoc->setText(tUtil::FormataMilhar(2, d.valor) + QStringLiteral(" "));
    edtValorNovo->SetValor(d.valorAb);
    edtObs->setText(d.obs);
    // Locks document, parcel and person while editing, so the key on screen keeps matching lido_.
    // EstadoPesquisa unlocks them.
    pnlTop->setEnabled(false);
    pnlEdicao->setVisible(true);
    edtVencto->setFocus();
}

void TFormFinancEditarDocto::btnSalvarClick()
{
    if (!carregado_) return;
    VerificaEdits({edtVencto, edtPort}, {QStringLiteral("Vencimento"), QStringLiteral("Portador")});
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    const Currency novoValor = edtValorNovo->Valor();
    // A changed value needs ConfirmaOperacaoUsuario on top of the general question. Changes to due
    // date, bearer, salesman or observation alone do without it.
    const bool muda = EdicaoMudaValor(lido_, novoValor);
    if (muda && !ConfirmaOperacaoUsuario()) Aviso(QStringLiteral("Solicitação não confirmada."));
    // Starts from the values as read, so the fields this form does not edit carry over. The new
    // open value is not put into novo but travels beside it as novoValor.
    tEdicaoDocto novo = lido_;
    novo.vencto = edtVencto->Data();
    novo.portador = edtPort->text().toInt();
    novo.vendor = edtVendor->text().toInt();
    novo.obs = edtObs->text().trimmed();
    MsgStatus(QStringLiteral("Aguarde, salvando..."));
    try {
        SalvaEdicaoDocto(Receber(), lido_, novo, novoValor, muda, SessaoAtual().codUsuario);
    } catch (...) {
        // Takes the waiting message down before the error goes on to ExecutaProtegido.
        // EstadoPesquisa is skipped, so the edited values stay on screen and can be saved again.
        MsgStatus();
        throw;
    }
    MsgStatus();
    EstadoPesquisa();
}

bool TFormFinancEditarDocto::FormCloseQuery()
{
    if (!carregado_) return true;
    // With a document loaded the form refuses to close whatever the answer: yes leads back to the
    // search, no keeps the editing. A second close from the search stage goes through.
    if (pergunta(QStringLiteral("Deseja cancelar o lançamento?"))) EstadoPesquisa();
    return false;
}

bool TFormFinancEditarDocto::eventFilter(QObject *o, QEvent *e)
{
    // Leaving a code field refreshes the name beside it, a blank code being looked up as 0. The
    // event still goes on to the base class, so the focus moves as usual.
    if (SaidaDoControle(e)) {
        if (o == edtResp)
            ExecutaProtegido([this] { lblNomeResp->setText(NomeCadastroFinanc(QStringLiteral("cliente"), edtResp->text().toInt())); });
        else if (o == edtPort)
            ExecutaProtegido([this] { lblNomePort->setText(NomeCadastroFinanc(QStringLiteral("portador"), edtPort->text().toInt())); });
        else if (o == edtVendor)
            ExecutaProtegido([this] { lblNomeVendor->setText(NomeCadastroFinanc(QStringLiteral("vendedor"), edtVendor->text().toInt())); });
    }
    return TFormPadrao::eventFilter(o, e);
}

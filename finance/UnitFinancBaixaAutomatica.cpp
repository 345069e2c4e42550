/*
 * Writes off open payables, card receivables or cheque receivables due in a period. The base form
 * lays out the title and the two dates and owns the run: it checks the fields, selects and loads
 * the documents, asks for confirmation and settles them. The derived forms steer that run through
 * the virtual Filtro and Verifica, adding their own code fields; the cheque form adds none and
 * works by dates alone. Name labels are refreshed through event filters when a code field is left,
 * apart from the run itself.
 */
#include "finance/UnitFinancBaixaAutomatica.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

TFormFinancBaixaBase::TFormFinancBaixaBase(tBaixa tipo, QWidget *parent) : TFormConfRelat2(parent), tipo_(tipo)
{
    setPergunta(QStringLiteral("Dados OK?"));
    auto *g = new QGridLayout(pnlCampos());
    grade_ = pnlCampos();
    auto *titulo = NovoTitulo(pnlCampos(), "lblTitulo", QString());
    g->addWidget(titulo, 0, 0, 1, 3);
    NovoPeriodo(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    LinhaDeGrade(g, pnlCampos(), 1, {{QStringLiteral("Vencimento Inicial/Final:"), {edtDt1, edtDt2}}});
    // Row 10 takes the spare height, which keeps the rows above it together at the top. Rows 2 to
    // 9 are free for the derived constructors, which run after this one.
    g->setRowStretch(10, 1);
    switch (tipo) {
    case tBaixa::Pagar:
        setWindowTitle(QStringLiteral("Contas a Pagar"));
        titulo->setText(QStringLiteral("Baixa Automática de Documentos"));
        break;
    case tBaixa::Cartao:
        setWindowTitle(QStringLiteral("Contas a Receber"));
        titulo->setText(QStringLiteral("Baixa Automática de Cartão"));
        break;
    case tBaixa::Cheque:
        setWindowTitle(QStringLiteral("Contas a Receber"));
        titulo->setText(QStringLiteral("Baixa Automática de Cheques por Período"));
        break;
    }
}

// Needs the grid that the base constructor installs, since the layout is cast without a check. The
// label comes back through nomeLbl, so the caller can give it an object name right after the call.
// The event filter only has an effect if the derived class's eventFilter compares against the
// returned field.
QLineEdit *TFormFinancBaixaBase::campoCodigo(const char *nome, const QString &rotulo, QLabel **nomeLbl, int linha)
{
    auto *g = static_cast<QGridLayout *>(pnlCampos()->layout());
    auto *e = new QLineEdit(pnlCampos());
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QIntValidator(0, 999999, e));
    auto *l = new QLabel(pnlCampos());
    l->setMinimumWidth(200);
    g->addWidget(new QLabel(rotulo, pnlCampos()), linha, 0);
    g->addWidget(e, linha, 1);
    g->addWidget(l, linha, 2);
    e->installEventFilter(this);
    *nomeLbl = l;
    return e;
}

// An empty field clears the label, a zero shows the text for "all", and other codes are looked up
// in `tabela`. For example "0" or "000" gives `geral`, while "15" asks for the name of code 15.
void TFormFinancBaixaBase::mostraNome(QLineEdit *edt, QLabel *lbl, const QString &tabela, const QString &geral)
{
    const QString t = edt->text().trimmed();
    if (t.isEmpty()) {
        lbl->clear();
        return;
    }
    if (t.toInt() == 0) {
        lbl->setText(geral);
        return;
    }
    lbl->setText(NomeCadastroFinanc(tabela, t.toInt()));
}

void TFormFinancBaixaBase::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
    FocusPrin();
}

tFiltroBaixa TFormFinancBaixaBase::Filtro() const
{
    tFiltroBaixa f;
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    return f;
}

void TFormFinancBaixaBase::Verifica()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
}

void TFormFinancBaixaBase::ProcessarRelat()
{
    // Reset before the checks, so a run that stops early cannot leave the number of an earlier
    // operation behind.
    ultimaOp_ = 0;
    Verifica();
    // The fields are read once, before the question. The total asked about and the settlement both
    // come from the same `e`, so what is confirmed is what was loaded.
    const QList<int> codigos = SelecionaBaixa(tipo_, Filtro(), SessaoAtual().codFilial);
    tCtrlFinanc e;
    CarregaBaixa(e, tipo_, codigos, SessaoAtual().codUsuario, SessaoAtual().codFilial);
    MsgStatus();
    const int registros = tipo_ == tBaixa::Pagar ? e.Count() : int(codigos.size());
    // Answering No returns before EfetuaBaixa, with ultimaOp_ still 0.
    if (!pergunta(PerguntaBaixa(tipo_, registros, e.GetTotalAberto()), QStringLiteral("Nao"))) return;
    MsgStatus(QStringLiteral("Aguarde, efetuando a baixa..."));
    ultimaOp_ = EfetuaBaixa(e, tipo_);
    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}

// ---- payables ----

TFormFinancBaixaAutomatica::TFormFinancBaixaAutomatica(QWidget *parent) : TFormFinancBaixaBase(tBaixa::Pagar, parent)
{
    setObjectName(QStringLiteral("FormFinancBaixaAutomatica"));
    edtResp = campoCodigo("edtResp", QStringLiteral("Fornecedor (0 - Geral):"), &edtNomeResp, 2);
    edtNomeResp->setObjectName(QStringLiteral("edtNomeResp"));
    edtPort = campoCodigo("edtPort", QStringLiteral("Portador (0 - Geral):"), &edtNomePort, 3);
    edtNomePort->setObjectName(QStringLiteral("edtNomePort"));
    edtFiltroDoc = NovoEdit(pnlCampos(), "edtFiltroDoc", 9);
    auto *g = static_cast<QGridLayout *>(pnlCampos()->layout());
    g->addWidget(new QLabel(QStringLiteral("Filtro Documento:"), pnlCampos()), 4, 0);
    g->addWidget(edtFiltroDoc, 4, 1);
}

// Extends the base filter, which supplies the dates. An empty code converts to 0, the same value
// as a typed "0" for "Geral", so a blank holder means all holders. The document text is passed as
// typed, without trimming.
tFiltroBaixa TFormFinancBaixaAutomatica::Filtro() const
{
    tFiltroBaixa f = TFormFinancBaixaBase::Filtro();
    f.resp = edtResp->text().toInt();
    f.portador = edtPort->text().toInt();
    f.docto = edtFiltroDoc->text();
    return f;
}

// Replaces the base check instead of adding to it, so both dates have to be listed again. The
// holder and the document filter are left out and may stay empty.
void TFormFinancBaixaAutomatica::Verifica()
{
    VerificaEdits({edtDt1, edtDt2, edtResp}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Fornecedor")});
}

// The lookup is a side effect of leaving the field: the event still goes on to the base class, so
// normal focus handling continues.
bool TFormFinancBaixaAutomatica::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtResp && SaidaDoControle(e))
        ExecutaProtegido([this] { mostraNome(edtResp, edtNomeResp, QStringLiteral("cliente"), QStringLiteral(" Geral")); });
    if (o == edtPort && SaidaDoControle(e))
        ExecutaProtegido([this] { mostraNome(edtPort, edtNomePort, QStringLiteral("portador"), QStringLiteral(" Geral")); });
    return TFormFinancBaixaBase::eventFilter(o, e);
}

// ---- cards ----

TFormFinancBaixaAutomaticaCartao::TFormFinancBaixaAutomaticaCartao(QWidget *parent)
    : TFormFinancBaixaBase(tBaixa::Cartao, parent)
{
    setObjectName(QStringLiteral("FormFinancBaixaAutomaticaCartao"));
    edtCodigo = campoCodigo("edtCodigo", QStringLiteral("Administradora (0 - Geral):"), &edtNomeAdm, 2);
    edtNomeAdm->setObjectName(QStringLiteral("edtNomeAdm"));
}

// Code 0 stands for all card administrators, matching the "Geral" that mostraNome shows for it.
tFiltroBaixa TFormFinancBaixaAutomaticaCartao::Filtro() const
{
    tFiltroBaixa f = TFormFinancBaixaBase::Filtro();
    f.admc = edtCodigo->text().toInt();
    return f;
}

void TFormFinancBaixaAutomaticaCartao::Verifica()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Administradora")});
}

bool TFormFinancBaixaAutomaticaCartao::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtCodigo && SaidaDoControle(e))
        ExecutaProtegido([this] { mostraNome(edtCodigo, edtNomeAdm, QStringLiteral("admc"), QStringLiteral("Geral")); });
    return TFormFinancBaixaBase::eventFilter(o, e);
}

// ---- cheques ----

TFormFinancBaixaAutomaticaCheque::TFormFinancBaixaAutomaticaCheque(QWidget *parent)
    : TFormFinancBaixaBase(tBaixa::Cheque, parent)
{
    setObjectName(QStringLiteral("FormFinancBaixaAutomaticaCheque"));
}

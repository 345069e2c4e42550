/*
 * Drives the manual settlement form as a two-state screen, with carregado_ telling search from
 * loaded document. btnBuscarClick finds the record, loads it into ctrl_, fills the panels and
 * switches the fields from searching to settling. Leaving the adjustment or the bearer field then
 * refreshes the total or the bearer's name through eventFilter. ProcessarRelat passes the same
 * ctrl_ to QuitaManual, and a positive operation number sends the form back to the search through
 * Limpa. FormShow must run first, because it gives ctrl_ its side, user and branch.
 */
#include "finance/UnitFinancQuitacaoManual.h"

#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The object name matters beyond lookup: Limpa blanks the labels whose name begins with "pnl", so
// a value panel built here under another prefix would keep the previous document's text.
QLabel *painel(const char *nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    return l;
}

// The trailing space keeps right-aligned figures off the panel's frame.
QString valorPainel(Currency c) { return tUtil::FormataMilhar(2, c) + QStringLiteral(" "); }

}  // namespace


TFormFinancQuitacaoManual::TFormFinancQuitacaoManual(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancQuitacaoManual"));
    auto *g = new QGridLayout(pnlCampos());
    g->addWidget(NovoTitulo(pnlCampos(), "", QStringLiteral("Quitação de Documentos")), 0, 0, 1, 4);

    edtRefcia = NovoEdit(pnlCampos(), "edtRefcia", 6);
    // Accepts up to six digits and lets the field be empty while typing; btnBuscarClick is what
    // demands a value.
    edtRefcia->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtRefcia));
    edtDtQuitacao = NovoControle<TEditDate>(pnlCampos(), "edtDtQuitacao");
    btnBuscar = new QPushButton(QStringLiteral("Pesquisar"), pnlCampos());
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnBuscar->setAutoDefault(false);
    LinhaDeGrade(g, pnlCampos(), 1, {{QStringLiteral("Número:"), {edtRefcia}},
                                     {QStringLiteral("Dt.Quitação:"), {edtDtQuitacao}},
                                     {{}, {btnBuscar}}});

    pnlDocto = painel("pnlDocto", pnlCampos());
    pnlRefcia = painel("pnlRefcia", pnlCampos());
    pnlEmissao = painel("pnlEmissao", pnlCampos());
    pnlVencto = painel("pnlVencto", pnlCampos());
    pnlDtStatus = painel("pnlDtStatus", pnlCampos());
    lblResp = NovoRotulo(pnlCampos(), "lblResp");
    pnlResp = painel("pnlResp", pnlCampos());
    pnlValor = painel("pnlValor", pnlCampos());
    pnlTaxa = painel("pnlTaxa", pnlCampos());
    pnlAberto = painel("pnlAberto", pnlCampos());
    for (QLabel *l : {pnlValor, pnlTaxa, pnlAberto}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(new QLabel(QStringLiteral("Documento:"), pnlCampos()), 2, 0);
    g->addWidget(pnlDocto, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Referência:"), pnlCampos()), 2, 2);
    g->addWidget(pnlRefcia, 2, 3, 1, 2);
    LinhaDeGrade(g, pnlCampos(), 3, {{QStringLiteral("Emissão:"), {pnlEmissao}}, {QStringLiteral("Vencimento:"), {pnlVencto}}});
    g->addWidget(new QLabel(QStringLiteral("Data Status:"), pnlCampos()), 4, 0);
    g->addWidget(pnlDtStatus, 4, 1);
    g->addWidget(lblResp, 5, 0);
    g->addWidget(pnlResp, 5, 1, 1, 4);
    LinhaDeGrade(g, pnlCampos(), 6, {{QStringLiteral("Valor:"), {pnlValor}}, {QStringLiteral("Taxa:"), {pnlTaxa}}});
    g->addWidget(new QLabel(QStringLiteral("Aberto:"), pnlCampos()), 7, 0);
    g->addWidget(pnlAberto, 7, 1);

    edtDescAcres = NovoEditNum(pnlCampos(), "edtDescAcres", 2, true);
    edtTotal = NovoEditNum(pnlCampos(), "edtTotal", 2);
    edtPortador = NovoEdit(pnlCampos(), "edtPortador");
    edtPortador->setValidator(new QIntValidator(0, 9999, edtPortador));
    pnlPortador = painel("pnlPortador", pnlCampos());
    g->addWidget(new QLabel(QStringLiteral("Portador:"), pnlCampos()), 8, 0);
    g->addWidget(edtPortador, 8, 1);
    g->addWidget(pnlPortador, 8, 2, 1, 3);
    LinhaDeGrade(g, pnlCampos(), 9, {{QStringLiteral("(-)Desc./Acrésc.:"), {edtDescAcres}},
                                     {QStringLiteral("Total:"), {edtTotal}}});
    g->setRowStretch(10, 1);

    // Without these two filters eventFilter would not see the fields being left, and the total and
    // the bearer's name would go stale.
    edtDescAcres->installEventFilter(this);
    edtPortador->installEventFilter(this);
    connect(btnBuscar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnBuscarClick(); }); });
}

void TFormFinancQuitacaoManual::FormShow()
{
    TFormConfRelat2::FormShow();
    // Set here and not in the constructor because Receber() reads the Tag, which the constructor
    // does not receive.
    ctrl_.SetReceber(Receber());
    ctrl_.SetUsuario(SessaoAtual().codUsuario);
    ctrl_.SetFilial(SessaoAtual().codFilial);
    setWindowTitle(Receber() ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar"));
    lblResp->setText(Receber() ? QStringLiteral("Cliente:") : QStringLiteral("Fornecedor:"));
    Limpa();
}

void TFormFinancQuitacaoManual::Limpa()
{
    LimparCampos();
    // Captions created without an object name, and lblResp with its "lbl" prefix, do not match and
    // keep their text.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().toUpper().startsWith(QLatin1String("PNL"))) l->clear();
    AcessarEnabled({edtDescAcres, edtTotal}, false);
    AcessarEnabled({edtRefcia, edtDtQuitacao, btnBuscar}, true);
    // The confirm button stays hidden until btnBuscarClick has loaded a document.
    Controle<QPushButton>("btnOK")->setVisible(false);
    carregado_ = false;
    aberto_ = Currency();
    ctrl_.Limpa();
    edtRefcia->setFocus();
}

void TFormFinancQuitacaoManual::btnBuscarClick()
{
    VerificaEdits({edtRefcia, edtDtQuitacao}, {QStringLiteral("Número"), QStringLiteral("Data de Quitação")});
    MsgStatus(QStringLiteral("Aguarde, pesquisando..."));
    TQuery q;
    PesquisaQuitacaoManual(Receber(), edtRefcia->text(), &q);
    MsgStatus();
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // The person's code is hidden from the choice list but still read from the same query below.
    q.FieldByName(QStringLiteral("resp")).SetVisible(false);
    // A single match is taken without asking. With several, giving up the list aborts before ctrl_
    // or any panel is touched.
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q)) Abort();
    const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    const int pessoa = q.FieldByName(QStringLiteral("resp")).AsInteger();
    CarregaQuitacaoManual(ctrl_, pessoa, codigo, edtDtQuitacao->Data());
    // d refers into ctrl_, so nothing may clear ctrl_ while the panels are being filled from it.
    const tFinanc &d = ctrl_.Docto(ctrl_.IndiceSel);
    pnlDocto->setText(d.Docto + QStringLiteral("/") + d.Parcela);
    pnlRefcia->setText(d.Refcia);
    pnlEmissao->setText(d.Emissao.toString(QStringLiteral("dd/MM/yyyy")));
    pnlVencto->setText(d.Vencto.toString(QStringLiteral("dd/MM/yyyy")));
    pnlDtStatus->setText(d.DtStatus.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    pnlResp->setText(QStringLiteral(" ") + d.Pessoa.nome);
    pnlValor->setText(valorPainel(d.Valor));
    pnlTaxa->setText(valorPainel(d.Taxa));
    pnlAberto->setText(valorPainel(d.ValorAb));
    aberto_ = d.ValorAb;
    edtDescAcres->SetValor(d.DescAcres);
    edtPortador->setText(QString::number(d.Portador));
    // Locking the settlement date keeps the one used to load the document identical to the one
    // ProcessarRelat later passes to QuitaManual.
    AcessarEnabled({edtRefcia, edtDtQuitacao, btnBuscar}, false);
    edtTotal->setEnabled(true);
    edtDescAcres->setEnabled(AcessoPermitido(QStringLiteral("nFinancDescAcresNaQuitacao")));
    // Must come before edtDescAcresExit, which returns at once while no document is loaded and
    // would leave the total unfilled.
    carregado_ = true;
    edtDescAcresExit();
    Controle<QPushButton>("btnOK")->setVisible(true);
    // Setting the text in code is not leaving the field, so the name lookup is called directly.
    edtPortadorExit();
    edtPortador->setFocus();
}

void TFormFinancQuitacaoManual::edtDescAcresExit()
{
    if (!carregado_) return;
    // The adjustment is signed: with 100.00 open, -10.00 gives 90.00 and 5.00 gives 105.00. A
    // total typed by hand is overwritten the next time the adjustment field is left.
    edtTotal->SetValor(aberto_ + edtDescAcres->Valor());
}

void TFormFinancQuitacaoManual::edtPortadorExit()
{
    if (edtPortador->text().trimmed().isEmpty()) {
        pnlPortador->clear();
        return;
    }
    pnlPortador->setText(NomeCadastroFinanc(QStringLiteral("portador"), edtPortador->text().toInt()));
}

void TFormFinancQuitacaoManual::ProcessarRelat()
{
    if (!carregado_) Aviso(QStringLiteral("Registro não encontrado."));
    VerificaEdits({edtPortador}, {QStringLiteral("Portador")});
    // The typed total goes along with the adjustment, so it may differ from open value plus
    // adjustment. A result of zero or less leaves the document loaded for another try.
    ultimaOp_ = QuitaManual(ctrl_, edtDescAcres->Valor(), edtPortador->text().toInt(), edtDtQuitacao->Data(), edtTotal->Valor());
    if (ultimaOp_ > 0) Limpa();
}

// Closing takes two steps while a document is loaded: the first request only returns to the search
// and refuses the close, the second finds carregado_ false and lets the form go.
bool TFormFinancQuitacaoManual::FormCloseQuery()
{
    if (!carregado_) return true;
    Limpa();
    return false;
}

bool TFormFinancQuitacaoManual::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtDescAcres && SaidaDoControle(e)) ExecutaProtegido([this] { edtDescAcresExit(); });
    if (o == edtPortador && SaidaDoControle(e)) ExecutaProtegido([this] { edtPortadorExit(); });
    // The event is still handed on, so the exit handlers add to the normal focus handling and do
    // not replace it.
    return TFormConfRelat2::eventFilter(o, e);
}

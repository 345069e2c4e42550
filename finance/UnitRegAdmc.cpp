/*
 * Edits the register of card administrators over the tAdmc model, with the record handling left to
 * TFormReg. The exit handlers turn the codes typed for person, bank and branch into names beside
 * them, and while a record is being edited they can open a browser to choose one. They also run
 * when the form moves to another record, where they must only display, so emEdicao decides between
 * the two behaviours. The description has its own enter and exit steps, driven by eventFilter,
 * because the TEF operator setting decides whether it may be typed or must come from a list.
 */
#include "finance/UnitRegAdmc.h"

#include "finance/rotinas/DadosCartoes.h"

#include "finance/rotinas/CartoesFinanc.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

TFormRegAdmc::TFormRegAdmc(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegAdmc"));
    setWindowTitle(QStringLiteral("Administradora de Cartão"));
    SetModeIns(true);
    SetValueFields(true);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    int r = 0;
    // Lays out one row of label, field and optional extra widget, then moves to the next row. The
    // label is returned so that a caller can hide it with its field, as is done for the branch.
    auto linha = [&](const QString &rotulo, QWidget *w, QWidget *extra = nullptr) {
        auto *l = new QLabel(rotulo, p);
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (extra) g->addWidget(extra, r, 2);
        ++r;
        return l;
    };
    linha(QStringLiteral("Código:"), NovoPainel(p, "edtCODIGO", 80));
    edtResp = NovoEditDigitos(p, "edtResp", 6);
    lblResp = NovoPainel(p, "lblResp", 220);
    linha(QStringLiteral("Administradora (Pessoa):"), edtResp, lblResp);
    edtTefAdm = NovoEdit(p, "edtTefAdm", 40);
    edtTefAdm->setReadOnly(true);
    linha(QStringLiteral("Descrição Modalidade:"), edtTefAdm);
    edtNDias = NovoEdit(p, "edtNDias", 2);
    // Accepts 0 to 99, in line with the two characters the field allows.
    edtNDias->setValidator(new QIntValidator(0, 99, edtNDias));
    linha(QStringLiteral("Nº Dias:"), edtNDias);
    edtTaxa = NovoControle<TEditNum>(p, "edtTaxa");
    edtTaxa->SetDecimais(2);
    edtTaxa->SetPercentual(true);
    linha(QStringLiteral("Tx. Vista:"), edtTaxa);
    edtTaxaP = NovoControle<TEditNum>(p, "edtTaxaP");
    edtTaxaP->SetDecimais(2);
    edtTaxaP->SetPercentual(true);
    linha(QStringLiteral("Tx. Prazo:"), edtTaxaP);
    edtBanco = NovoEditDigitos(p, "edtBanco", 4);
    lblBanco = NovoPainel(p, "lblBanco", 200);
    linha(QStringLiteral("Cód. Bancário Vinculado:"), edtBanco, lblBanco);
    lblConta = NovoPainel(p, "lblConta", 120);
    linha(QStringLiteral("Conta:"), lblConta);
    edtCodfil = NovoEditDigitos(p, "edtCodfil", 4);
    lblFilial = NovoPainel(p, "lblFilial", 200);
    QLabel *rf = linha(QStringLiteral("Filial (0 - Geral):"), edtCodfil, lblFilial);
    filial_ = {rf, edtCodfil, lblFilial};
    edtOp = NovaLista(p, "edtOp", {QStringLiteral("Crédito"), QStringLiteral("Débito")});
    linha(QStringLiteral("Operação:"), edtOp);
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtBanco, [this] { edtBancoExit(); });
    AoSairProtegido(edtCodfil, [this] { edtCodfilExit(); });
    edtTefAdm->installEventFilter(this);
}

// True for both a changed and a new record. The handlers use it to avoid opening browsers or
// altering fields during plain navigation.
bool TFormRegAdmc::emEdicao() const
{
    const EstadoDataSet e = cliDtSet().State();
    return e == EstadoDataSet::Editando || e == EstadoDataSet::Inserindo;
}

// The model must be attached before the captions and the required flag are set, as those belong to
// its fields; the base class then shows the form with them in place.
void TFormRegAdmc::FormShow()
{
    TTabela *modelo = Dados().Modelo(QStringLiteral("tAdmc"));
    if (!modelo) Aviso(QStringLiteral("Função indisponível neste momento."));
    SetModeloDataSet(*modelo, QStringLiteral("CODIGO"));
    const std::pair<const char *, const char *> rotulos[] = {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"TAXA", "Tx.Vista"},
                                                             {"TAXAP", "Tx.Prazo"}, {"NDIAS", "Nº Dias"}, {"OP", "Operação"}};
    // The captions contain accents, so they are read as UTF-8, while the field names are plain
    // ASCII.
    for (const auto &[c, t] : rotulos) cliDtSet().Propriedades(QString::fromLatin1(c)).displayLabel = QString::fromUtf8(t);
    cliDtSet().Propriedades(QStringLiteral("NDIAS")).required = true;
    // a firm with one branch never sees the branch field
    for (QWidget *w : filial_) w->setVisible(SessaoAtual().variasFiliais);
    TFormReg::FormShow();
}

// Refreshes what is shown beside the codes after the base class has handled the new record. The
// person is looked up directly because edtRespExit does nothing outside editing. With no record,
// the description and the person's name are blanked.
void TFormRegAdmc::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    const bool tem = cliDtSet().Active() && !cliDtSet().IsEmpty();
    edtTefAdm->setText(tem ? cliDtSet().FieldByName(QStringLiteral("NOME")).AsString().trimmed() : QString());
    edtTefAdm->setReadOnly(true);
    lblResp->setText(tem ? NomeCadastroFinanc(QStringLiteral("cliente"), StrToInt2(edtResp->text())) : QString());
    edtBancoExit();
    edtCodfilExit();
}

// A new record starts with branch 0, valid for all branches, and credit as the operation. Setting
// the text from code does not count as leaving the field, so edtCodfilExit is called to show the
// matching name.
void TFormRegAdmc::ProcIns()
{
    edtCodfil->setText(QStringLiteral("0"));
    edtCodfilExit();
    edtOp->setCurrentIndex(0);
}

void TFormRegAdmc::ProcSetValueFields()
{
    // The description is checked before it is copied to the NOME field, so a refusal raised by the
    // check leaves that field as it was.
    ConfereDescricaoAdmc(edtTefAdm->text(), tConfig::EcfTefOperadora());
    cliDtSet().FieldByName(QStringLiteral("NOME")).SetAsString(edtTefAdm->text().trimmed());
    // A blank branch is taken as 0, the general one.
    if (edtCodfil->text().trimmed().isEmpty()) edtCodfil->setText(QStringLiteral("0"));
}

void TFormRegAdmc::edtRespExit()
{
    if (!emEdicao()) return;
    lblResp->clear();
    reg_Browser(*Dados().Modelo(QStringLiteral("tPessoa")), edtResp->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {edtResp, lblResp});
}

// Shows the name and account for the bank code. Both labels are cleared first, so a code of zero
// or below, or an unknown one while browsing, leaves no data from the previous record.
void TFormRegAdmc::edtBancoExit()
{
    const int c = StrToInt2(edtBanco->text());
    lblBanco->clear();
    lblConta->clear();
    if (c <= 0) return;
    TQuery q;
    fin_BancoDaAdministradora(c, q);
    if (q.IsEmpty()) {
        // An unknown code opens the browser only during editing; the choice fills the code, name
        // and account together.
        if (emEdicao())
            reg_Browser(*Dados().Modelo(QStringLiteral("tChPagB")), edtBanco->text(),
                        {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CONTA")}, {edtBanco, lblBanco, lblConta});
        return;
    }
    lblBanco->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    lblConta->setText(q.FieldByName(QStringLiteral("conta")).AsString().trimmed());
}

void TFormRegAdmc::edtCodfilExit()
{
    const int c = StrToInt2(edtCodfil->text());
    // Branch 0 means all branches, so it needs no query.
    if (c == 0) {
        lblFilial->setText(QStringLiteral(" Geral"));
        return;
    }
    TQuery q;
    fin_NomeDaFilialAdministradora(c, q);
    if (q.IsEmpty() && emEdicao()) {
        reg_Browser(*Dados().Modelo(QStringLiteral("tFiliais")), edtCodfil->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                    {edtCodfil, lblFilial});
        return;
    }
    lblFilial->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

// On entering the description during editing, offers the list of administrators if there is one
// and copies the choice. Cancelling keeps the present text. Typing is then allowed only when the
// operator setting is 1.
void TFormRegAdmc::edtTefAdmEnter()
{
    if (!emEdicao()) return;
    TQuery q;
    fin_AdministradorasTef(q);
    if (!q.IsEmpty() && SQL_ExibeConsulta(q, QStringLiteral("Administradoras")))
        edtTefAdm->setText(q.FieldByName(QStringLiteral("ADMINISTRADORA")).AsString().trimmed());
    edtTefAdm->setReadOnly(tConfig::EcfTefOperadora() != 1);
}

// Returns false when the focus must go back to the field: during editing, with an operator other
// than 1 and a blank description.
bool TFormRegAdmc::edtTefAdmExit()
{
    if (!emEdicao() || tConfig::EcfTefOperadora() == 1) return true;
    if (edtTefAdm->text().trimmed().isEmpty()) {
        MsgAlerta(QStringLiteral("Preencha o campo descrição"));
        return false;
    }
    edtTefAdm->setReadOnly(true);
    return true;
}

bool TFormRegAdmc::eventFilter(QObject *o, QEvent *e)
{
    // The list is opened from a zero timer, once the focus event has been dealt with, since
    // showing another window inside it would move the focus again midway.
    if (o == edtTefAdm && e->type() == QEvent::FocusIn && emEdicao())
        QTimer::singleShot(0, this, [this] { ExecutaProtegido([this] { edtTefAdmEnter(); }); });
    // The return of the focus is delayed in the same way, so that the change of focus under way
    // can finish first. Coming back counts as a new entry, so the list is offered again.
    if (o == edtTefAdm && SaidaDoControle(e) && !edtTefAdmExit())
        QTimer::singleShot(0, this, [this] { edtTefAdm->setFocus(); });
    return TFormReg::eventFilter(o, e);
}

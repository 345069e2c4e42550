/*
 * Two dialogs that correct a saved order, whose key the caller passes in Tag() before showing
 * them. The first loads the current customer and salesperson with the log of earlier changes,
 * remembers both codes, and on confirmation writes only if one of them differs. The second changes
 * the delivery date. Each write runs inside a transaction, and the dialog is accepted after it.
 */
#include "sales/wholesale/UnitVndAlteraCliVendor.h"

#include "sales/documento/NomesCadastro.h"

#include "sales/documento/AlteracaoPedido.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

TFormVndAlteraCliVendor::TFormVndAlteraCliVendor(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndAlteraCliVendor"));
    setWindowTitle(QStringLiteral("Atenção"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Alteração de Vendedor/Cliente."), pnlCampos()));
    auto *f = new QFormLayout;
    edtResp = NovoEditDigitos(pnlCampos(), "edtResp", 6);
    edtNomeResp = NovoRotulo(pnlCampos(), "edtNomeResp");
    edtVendor = NovoEditDigitos(pnlCampos(), "edtVendor", 6);
    edtNomeVendor = NovoRotulo(pnlCampos(), "edtNomeVendor");
    // Kept as a member, unlike the customer's label, because FormShow hides it together with the
    // salesperson's edit.
    lblVendor = new QLabel(QStringLiteral("Vendedor:"), pnlCampos());
    f->addRow(QStringLiteral("Cliente:"), edtResp);
    f->addRow(QString(), edtNomeResp);
    f->addRow(lblVendor, edtVendor);
    f->addRow(QString(), edtNomeVendor);
    lay->addLayout(f);
    pgcLog = new QTabWidget(pnlCampos());
    GradeCli = new tGrade(pgcLog);
    GradeCli->setObjectName(QStringLiteral("GradeCli"));
    GradeVendor = new tGrade(pgcLog);
    GradeVendor->setObjectName(QStringLiteral("GradeVendor"));
    pgcLog->addTab(GradeCli, QStringLiteral("Log de Clientes"));
    // Must stay the second tab: FormShow shows or hides it by index 1.
    pgcLog->addTab(GradeVendor, QStringLiteral("Log de Vendedores"));
    lay->addWidget(pgcLog);
    connect(edtResp, &QLineEdit::editingFinished, this, [this] { edtRespExit(); });
    connect(edtVendor, &QLineEdit::editingFinished, this, [this] { edtVendorExit(); });
}

void TFormVndAlteraCliVendor::FormShow()
{
    TFormConfRelat2::FormShow();
    const QStringList titulos{QStringLiteral("Data/Hora"), QStringLiteral("De"), QStringLiteral("Para"), QStringLiteral("Usuário")};
    // Emptied on each show, so that the log rows of an earlier showing do not pile up.
    for (tGrade *g : {GradeCli, GradeVendor}) {
        g->Limpar();
        g->SetColunas(titulos);
    }
    TQuery q;
    at_ClienteVendedorDoPedido(Tag(), q);
    // The stored codes are the baseline that ProcessarRelat compares with the edits; 0 stands for
    // an order not found.
    resp_ = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("resp")).AsInteger();
    vendor_ = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("funario")).AsInteger();
    TQuery l;
    at_HistoricoAlteracoesPedido(Tag(), l);
    for (l.First(); !l.Eof(); l.Next()) {
        // Records marked "V" go to the salesperson log, and any other mark falls to the customer
        // log.
        tGrade *g = l.FieldByName(QStringLiteral("registro")).AsString().trimmed() == QLatin1String("V") ? GradeVendor : GradeCli;
        g->Adicionar({l.FieldByName(QStringLiteral("dthora")).DisplayText(), l.FieldByName(QStringLiteral("anterior")).AsString(),
                      l.FieldByName(QStringLiteral("atual")).AsString(),
                      l.FieldByName(QStringLiteral("usuario")).AsString() + QStringLiteral(".") +
                          l.FieldByName(QStringLiteral("nome")).AsString().trimmed()});
    }
    // An order without a salesperson hides all the related controls, so this dialog can replace a
    // salesperson but not add a first one.
    const bool comVendedor = vendor_ > 0;
    lblVendor->setVisible(comVendedor);
    edtVendor->setVisible(comVendedor);
    edtNomeVendor->setVisible(comVendedor);
    pgcLog->setTabVisible(1, comVendedor);
    edtResp->setText(QString::number(resp_));
    edtVendor->setText(comVendedor ? QString::number(vendor_) : QString());
    // setText does not emit editingFinished, so the names are looked up by hand.
    edtRespExit();
    if (comVendedor) edtVendorExit();
    edtResp->setFocus();
}

void TFormVndAlteraCliVendor::edtRespExit()
{
    edtNomeResp->setText(ve_NomeNoCadastro(QStringLiteral("cliente"), StrToInt2(edtResp->text())));
}

void TFormVndAlteraCliVendor::edtVendorExit()
{
    // isVisibleTo tells whether the edit itself was hidden, even while the dialog is not yet on
    // screen; isVisible would be false then.
    if (!edtVendor->isVisibleTo(this) && vendor_ <= 0) return;
    edtNomeVendor->setText(ve_NomeNoCadastro(QStringLiteral("at_funario"), StrToInt2(edtVendor->text())));
}

// The salesperson is checked and compared only when the order has one, as the hidden edit is
// empty. With 5 stored and 8 typed, mudaVendedor is true and both codes go to the update; with
// nothing changed, no transaction is opened and the dialog just closes.
void TFormVndAlteraCliVendor::ProcessarRelat()
{
    const bool comVendedor = vendor_ > 0;
    QList<QWidget *> edits{edtResp};
    QStringList nomes{QStringLiteral("Cliente")};
    if (comVendedor) { edits << edtVendor; nomes << QStringLiteral("Vendedor"); }
    VerificaEdits(edits, nomes);
    const int resp = StrToInt2(edtResp->text());
    const int vendor = StrToInt2(edtVendor->text());
    const bool mudaVendedor = comVendedor && vendor != vendor_;
    const bool mudaCliente = resp != resp_;
    if (mudaVendedor || mudaCliente) {
        EmTransacao([&] { at_AlteraClienteVendedor(Tag(), resp_, resp, comVendedor, vendor_, vendor); });
        // The baseline moves only after the transaction, so confirming the same values again would
        // write nothing.
        resp_ = resp;
        if (mudaVendedor) vendor_ = vendor;
    }
    accept();
}

TFormAt_PedDataEntrega::TFormAt_PedDataEntrega(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_PedDataEntrega"));
    setWindowTitle(QStringLiteral("Pedido"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Atualização da Data de Entrega"), pnlCampos()));
    auto *f = new QFormLayout;
    edtDt = NovoControle<TEditDate>(pnlCampos(), "edtDt");
    f->addRow(QStringLiteral("Data:"), edtDt);
    lay->addLayout(f);
}

void TFormAt_PedDataEntrega::FormShow()
{
    TFormConfRelat2::FormShow();
    edtDt->setFocus();
}

void TFormAt_PedDataEntrega::ProcessarRelat()
{
    VerificaEdits({edtDt}, {QStringLiteral("Data de Entrega")});
    // Today is accepted; only an earlier date brings up the notice. The comparison uses the clock
    // of this machine, not the database's.
    if (edtDt->Data() < QDate::currentDate()) Aviso(QStringLiteral("Data de reajuste não pode ser menor que data atual."));
    EmTransacao([&] {
        at_AlteraEntregaPedido(Tag(), edtDt->Data());
    });
    accept();
}

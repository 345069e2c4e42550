/*
 * Changes the customer, and where there is one the salesperson, of the return whose code is in
 * Tag, and shows the log of earlier changes. FormShow loads the record, splits its log between two
 * grids and hides the salesperson's controls when the return has none. ProcessarRelat later reads
 * that hidden state to tell AlteraClienteVendedorDevolucao whether the salesperson counts. The
 * result stays in alterado_ for after the dialog has closed.
 */
#include "logistics/devolucoes/UnitDevolucAlteraCliVendor.h"

#include "sales/documento/NomesCadastro.h"

#include "logistics/documento/DevolucaoEstoque.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TFormDevolucAlteraCliVendor::TFormDevolucAlteraCliVendor(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormDevolucAlteraCliVendor"));
    setWindowTitle(QStringLiteral("Atenção"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *titulo = new QLabel(QStringLiteral("Alteração de Cliente Vendedor"), pnlCampos());
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lay->addWidget(titulo);
    auto *g = new QGridLayout;
    edtResp = NovoControle<TEditNum>(pnlCampos(), "edtResp");
    edtResp->SetDecimais(0);
    edtResp->setMaxLength(6);
    lblNomeResp = NovoPainel(pnlCampos(), "lblNomeResp", 220);
    edtVendor = NovoControle<TEditNum>(pnlCampos(), "edtVendor");
    edtVendor->SetDecimais(0);
    edtVendor->setMaxLength(6);
    lblNomeVendor = NovoPainel(pnlCampos(), "lblNomeVendor", 220);
    auto *lblResp = new QLabel(QStringLiteral("Cliente:"), pnlCampos());
    lblResp->setBuddy(edtResp);
    lblVendor = new QLabel(QStringLiteral("Vendedor:"), pnlCampos());
    lblVendor->setBuddy(edtVendor);
    g->addWidget(lblResp, 0, 0);
    g->addWidget(edtResp, 0, 1);
    g->addWidget(lblNomeResp, 0, 2);
    g->addWidget(lblVendor, 1, 0);
    g->addWidget(edtVendor, 1, 1);
    g->addWidget(lblNomeVendor, 1, 2);
    lay->addLayout(g);
    pgcLog = NovoControle<QTabWidget>(pnlCampos(), "pgcLog");
    // Both logs have the same columns, so one lambda builds them. The order of the two calls
    // matters: the salespeople's page gets tab index 1, which FormShow uses to hide it.
    auto grade = [&](const char *nomeGrade, const QString &aba) {
        auto *t = new tGrade(pgcLog);
        t->setObjectName(QString::fromLatin1(nomeGrade));
        t->SetColunas({QStringLiteral("Data/Hora"), QStringLiteral("De"), QStringLiteral("Para"), QStringLiteral("Usuário")});
        t->SetLarguras({130, 70, 70, 160});
        pgcLog->addTab(t, aba);
        return t;
    };
    gridCliente = grade("gridCliente", QStringLiteral("Log de Clientes"));
    gridVendedor = grade("gridVendedor", QStringLiteral("Log de Vendedores"));
    lay->addWidget(pgcLog, 1);
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtVendor, [this] { edtVendorExit(); });
}

void TFormDevolucAlteraCliVendor::FormShow()
{
    TFormConfRelat2::FormShow();
    gridCliente->Limpar();
    gridVendedor->Limpar();
    ClienteVendedorDevolucao d;
    // Everything below counts on Aviso not returning, since d would hold no record.
    if (!LeClienteVendedorDevolucao(Tag(), d)) Aviso(QStringLiteral("Registro de devolução não encontrado."));
    resp_ = d.resp;
    funario_ = d.funario;
    // Entries marked V go to the salespeople's grid and all others to the customers' one. The user
    // is shown as code, dot and name.
    for (const LogDevolucao &l : d.log)
        (l.registro == QLatin1String("V") ? gridVendedor : gridCliente)
            ->Adicionar({l.dtHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), QString::number(l.anterior),
                         QString::number(l.atual), QString::number(l.usuario) + u'.' + l.nomeUsuario});
    // the salesperson only where the return has one
    const bool vendedor = funario_ > 0;
    // The element type is spelled out because the controls are of different classes and could not
    // be deduced as one list.
    for (QWidget *w : std::initializer_list<QWidget *>{edtVendor, lblNomeVendor, lblVendor}) w->setVisible(vendedor);
    pgcLog->setTabVisible(1, vendedor);
    if (!vendedor) resize(width(), height() - edtVendor->sizeHint().height());
    edtResp->SetValor(Currency(resp_));
    edtVendor->SetValor(Currency(funario_));
    // Setting a value does not raise the focus-loss event, so the names are looked up by calling
    // the exit handlers directly.
    edtRespExit();
    edtVendorExit();
    edtResp->setFocus();
}

// Each handler shows the name for the code now in its field, with the fraction-free value turned
// into an int for the lookup.
void TFormDevolucAlteraCliVendor::edtRespExit() { lblNomeResp->setText(ve_NomeNoCadastro(QStringLiteral("cliente"), int(edtResp->Valor().toInt()))); }
void TFormDevolucAlteraCliVendor::edtVendorExit() { lblNomeVendor->setText(ve_NomeNoCadastro(QStringLiteral("at_funario"), int(edtVendor->Valor().toInt()))); }

void TFormDevolucAlteraCliVendor::ProcessarRelat()
{
    // Only the customer is required here; the salesperson's field may be hidden, so it is not
    // checked.
    VerificaEdits({edtResp}, {QStringLiteral("Cliente")});
    // isHidden reflects the choice made in FormShow, not whether the window is on screen. With the
    // field hidden the flag is false, which marks the last argument as not to be used.
    alterado_ = AlteraClienteVendedorDevolucao(Tag(), int(edtResp->Valor().toInt()), !edtVendor->isHidden(),
                                               int(edtVendor->Valor().toInt()));
    // The dialog is accepted whatever the result was, so alterado_, not the dialog's result, tells
    // whether something changed.
    accept();
}

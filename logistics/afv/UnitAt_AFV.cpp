/*
 * Lets the user pick what to exchange with the sales-force application and starts the run.
 * FormShow looks up the branch that communicates and refills the salespeople list; ProcessarRelat
 * then gathers the check boxes, the message and the ticked names into one options object and
 * passes it to SincronizacaoAfv with that branch. Progress comes back through AFV_Log into the
 * read-only box on the first page. FormShow has to run before ProcessarRelat, since the branch
 * members and the list are filled there.
 */
#include "logistics/afv/UnitAt_AFV.h"

#include "sales/documento/NomesCadastro.h"

#include "logistics/trocas/SincronizacaoAfv.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormAt_AFV::TFormAt_AFV(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_AFV"));
    setWindowTitle(QStringLiteral("Comunicação com Automação de Força de Vendas (AFV)"));
    // "Processar" runs the exchange at once
    setPergunta(QString());
    auto *raiz = new QVBoxLayout(pnlCampos());
    lblTitulo1 = NovoRotulo(pnlCampos(), "lblTitulo1", QStringLiteral("Filial para comunicação."));
    lblTitulo2 = NovoTitulo(pnlCampos(), "lblTitulo2", QString());
    raiz->addWidget(lblTitulo1);
    raiz->addWidget(lblTitulo2);

    PageControl1 = NovoControle<QTabWidget>(pnlCampos(), "PageControl1");
    auto *pedidos = NovoControle<QWidget>(PageControl1, "tabPedidos");
    auto *g = new QGridLayout(pedidos);
    // Export and import start ticked and the positive-stock option does not. FormShow leaves these
    // three boxes alone, so the user's choice lasts when the same form is shown again.
    cbxExportar = NovaCaixa(pedidos, "cbxExportar", QStringLiteral("Exportar"));
    cbxExportar->setChecked(true);
    cbxEstPositivo = NovaCaixa(pedidos, "cbxEstPositivo", QStringLiteral("Estoque positivo"));
    cbxImportar = NovaCaixa(pedidos, "cbxImportar", QStringLiteral("Importar"));
    cbxImportar->setChecked(true);
    auto *opcoes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cbxExportar, cbxEstPositivo, cbxImportar}) opcoes->addWidget(w);
    opcoes->addStretch();
    g->addLayout(opcoes, 0, 0, 1, 2);

    auto *lblVnd = new QLabel(QStringLiteral("Vendedores:"), pedidos);
    g->addWidget(lblVnd, 1, 0);
    VndCheckListBox = NovoControle<QListWidget>(pedidos, "VndCheckListBox");
    VndCheckListBox->setAccessibleName(QStringLiteral("Vendedores"));
    lblVnd->setBuddy(VndCheckListBox);
    g->addWidget(VndCheckListBox, 2, 0);
    auto *botoes = new QVBoxLayout;
    auto *todos = new QPushButton(QStringLiteral("Todos"), pedidos);
    todos->setObjectName(QStringLiteral("btnTodos"));
    auto *nenhum = new QPushButton(QStringLiteral("Nenhum"), pedidos);
    nenhum->setObjectName(QStringLiteral("btnNenhum"));
    botoes->addWidget(todos);
    botoes->addWidget(nenhum);
    botoes->addStretch();
    g->addLayout(botoes, 2, 1);

    auto *lblLog = new QLabel(QStringLiteral("Status:"), pedidos);
    g->addWidget(lblLog, 3, 0);
    mLog = NovoControle<QPlainTextEdit>(pedidos, "mLog");
    mLog->setReadOnly(true);
    mLog->setAccessibleName(QStringLiteral("Status"));
    lblLog->setBuddy(mLog);
    g->addWidget(mLog, 4, 0, 1, 2);

    pnlAviso = NovoControle<QWidget>(pedidos, "pnlAviso");
    auto *la = new QHBoxLayout(pnlAviso);
    lblAviso = NovoRotulo(pnlAviso, "lblAviso", QStringLiteral("Os preços que serão aplicados são os da filial ativa"));
    la->addWidget(lblAviso);
    pnlAviso->setVisible(false);
    g->addWidget(pnlAviso, 5, 0, 1, 2);
    PageControl1->addTab(pedidos, QStringLiteral("Pedidos"));

    auto *mensagens = NovoControle<QWidget>(PageControl1, "tabMensagens");
    auto *lm = new QVBoxLayout(mensagens);
    auto *lblMsg = new QLabel(QStringLiteral("Informar a Mensagem"), mensagens);
    lm->addWidget(lblMsg);
    edtMsgAFV = NovoControle<QPlainTextEdit>(mensagens, "edtMsgAFV");
    edtMsgAFV->setAccessibleName(QStringLiteral("Mensagem"));
    lblMsg->setBuddy(edtMsgAFV);
    lm->addWidget(edtMsgAFV);
    PageControl1->addTab(mensagens, QStringLiteral("Mensagens"));
    raiz->addWidget(PageControl1, 1);

    // These two buttons only change check marks, so they also work while the list is disabled.
    connect(todos, &QPushButton::clicked, this, [this] { btnTodosClick(); });
    connect(nenhum, &QPushButton::clicked, this, [this] { btnNenhumClick(); });
    connect(cbxExportar, &QCheckBox::toggled, this, [this] { cbxExportarClick(); });
    // "Processar" belongs to the first page
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int i) { Controle<QPushButton>(QStringLiteral("btnOK"))->setEnabled(i == 0); });
    resize(620, 560);
}

// Resets what depends on the session and the database: the log, the branch and the salespeople.
// Ticks from an earlier showing are lost because the list is rebuilt, while the typed message
// stays.
void TFormAt_AFV::FormShow()
{
    TFormConfRelat2::FormShow();
    mLog->clear();
    if (tConfig::CompraCustoPorFilial()) {
        lblAviso->setText(QStringLiteral("Os preços que serão aplicados são os da filial ativa ") + QString::number(SessaoAtual().codFilial) +
                          u'.' + ve_NomeNoCadastro(QStringLiteral("filiais"), SessaoAtual().codFilial, QStringLiteral("fantasia")));
        pnlAviso->setVisible(true);
    }
    // The result flag is kept apart from the branch data: the members are copied even when no
    // branch was found, so temFilial_ must be tested before they are used.
    FilialAfv filial;
    temFilial_ = FilialComunicacaoAfv(filial);
    codFilial_ = filial.codigo;
    fantasia_ = filial.fantasia;
    cnpj_ = filial.cnpj;
    lblTitulo2->setText(temFilial_ ? TituloFilialAfv(filial)
                                   : QStringLiteral("Nenhuma filial com o CNPJ da configuração AtCnpjAfv."));
    VndCheckListBox->clear();
    for (const QString &v : VendedoresAfv()) {
        // Building the item with the list as parent already adds it, so no addItem call is needed.
        // The check state set below is what makes Qt draw the box.
        auto *item = new QListWidgetItem(v, VndCheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The toggled signal fires only on a change, so the list's enabled state is brought in line
    // with the box by hand here.
    cbxExportarClick();
}

void TFormAt_AFV::btnTodosClick()
{
    for (int i = 0; i < VndCheckListBox->count(); ++i) VndCheckListBox->item(i)->setCheckState(Qt::Checked);
}

void TFormAt_AFV::btnNenhumClick()
{
    for (int i = 0; i < VndCheckListBox->count(); ++i) VndCheckListBox->item(i)->setCheckState(Qt::Unchecked);
}

// Disabling the list keeps its ticks, and ProcessarRelat still passes them on together with
// exportar = false.
void TFormAt_AFV::cbxExportarClick() { VndCheckListBox->setEnabled(cbxExportar->isChecked()); }

// Called from inside the running exchange. repaint draws the new line at once instead of waiting
// for control to return to the event loop, so progress is seen during the run.
void TFormAt_AFV::AFV_Log(const QString &texto)
{
    mLog->appendPlainText(texto);
    mLog->repaint();
}

// Runs the exchange synchronously. The lines after the branch test count on Aviso not returning.
void TFormAt_AFV::ProcessarRelat()
{
    mLog->clear();
    // without the branch the packages would go to the folder of no firm
    if (!temFilial_)
        Aviso(QStringLiteral("Nenhuma filial tem o CNPJ informado na configuração AtCnpjAfv.\nInforme o CNPJ da filial que se comunica com o AFV."));
    OpcoesSincronizacaoAfv o;
    o.exportar = cbxExportar->isChecked();
    o.importar = cbxImportar->isChecked();
    o.estoquePositivo = cbxEstPositivo->isChecked();
    o.mensagem = edtMsgAFV->toPlainText();
    // Every salesperson goes into the list, not just the ticked ones. With three names and the
    // second ticked, the entries carry false, true, false.
    for (int i = 0; i < VndCheckListBox->count(); ++i)
        o.vendedores << VendedorAfv{VndCheckListBox->item(i)->text(), VndCheckListBox->item(i)->checkState() == Qt::Checked};
    SincronizacaoAfv s;
    // The callback must be set before Executa, which is where the messages are produced. It holds
    // this form's pointer, and s is local, so both last for the whole call.
    s.log = [this](const QString &t) { AFV_Log(t); };
    s.Executa(o, FilialAfv{codFilial_, fantasia_, cnpj_});
}

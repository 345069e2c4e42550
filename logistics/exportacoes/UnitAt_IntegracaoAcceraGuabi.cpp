/*
 * Collects a date range, runs the export and shows its progress as text in the dialog.
 * ProcessarRelat lends the export object a callback into status(), so the messages it reports land
 * in mStatus while Executa is still running. Once the run returns, the output folder is opened,
 * followed by the summary file if the export names one.
 */
#include "logistics/exportacoes/UnitAt_IntegracaoAcceraGuabi.h"

#include "logistics/exportacoes/AbreArquivos.h"
#include "logistics/trocas/SellOutAccera.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

TFormAt_IntegracaoAcceraGuabi::TFormAt_IntegracaoAcceraGuabi(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_IntegracaoAcceraGuabi"));
    setWindowTitle(QStringLiteral("Integração Accera Guabi"));
    auto *g = new QGridLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "lblTitulo", QStringLiteral("Enviar dados para o Fornecedor Guabi"));
    g->addWidget(titulo, 0, 0, 1, 3);
    auto *lbl = new QLabel(QStringLiteral("Data Inicial/Final:"), pnlCampos());
    g->addWidget(lbl, 1, 0);
    edtData1 = NovoControle<TEditDate>(pnlCampos(), "edtData1");
    edtData2 = NovoControle<TEditDate>(pnlCampos(), "edtData2");
    edtData2->setAccessibleName(QStringLiteral("Data Final"));
    lbl->setBuddy(edtData1);
    g->addWidget(edtData1, 1, 1);
    g->addWidget(edtData2, 1, 2);
    mStatus = NovoControle<QPlainTextEdit>(pnlCampos(), "mStatus");
    mStatus->setReadOnly(true);
    mStatus->setAccessibleName(QStringLiteral("Status"));
    g->addWidget(mStatus, 2, 0, 1, 3);
    resize(560, 420);
}

void TFormAt_IntegracaoAcceraGuabi::FormShow()
{
    TFormConfRelat2::FormShow();
    // mkpath also creates missing parents and succeeds when the folder already exists, so showing
    // the dialog again does no harm.
    QDir().mkpath(ComBarra(DiretorioAplicacao()) + QStringLiteral("AcceraGuabi"));
}

void TFormAt_IntegracaoAcceraGuabi::status(const QString &texto, const QString &detalhe)
{
    mStatus->appendPlainText(detalhe.isEmpty() ? texto : texto + QStringLiteral(" . . . ") + detalhe);
    mStatus->appendPlainText(QString());
    // Draws the new text at once; the export occupies this thread, so an ordinary scheduled update
    // would wait for the event loop.
    mStatus->repaint();
}

void TFormAt_IntegracaoAcceraGuabi::ProcessarRelat()
{
    VerificaEdits({edtData1, edtData2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    mStatus->clear();
    ExportacaoAccera e;
    // Has to be set before Executa, which is the call that reports through it. The lambda captures
    // this, and e is local, so it cannot outlive the dialog's method.
    e.status = [this](const QString &t, const QString &d) { status(t, d); };
    e.Executa(edtData1->Data(), edtData2->Data());
    AbrePastaTroca(e.Pasta());
    if (!e.ArquivoResumo().isEmpty()) AbreArquivoTroca(e.ArquivoResumo());
}

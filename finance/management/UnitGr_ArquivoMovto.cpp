/*
 * Asks for a period and an account, and writes that account's movements to a file. Leaving the
 * shortcut or the number runs a look-up that also fills a hidden label with the chart code, and it
 * is this code, not the number typed, that selects the records. ProcessarRelat checks the input,
 * fetches the records, writes the file, opens its folder and closes the dialog.
 */
#include "finance/management/UnitGr_ArquivoMovto.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/razao/RelatoriosRazao.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

using namespace gerencial;

namespace {

// Returns a reference to a single static function, so a replacement set by SetAbrePasta holds for
// every dialog of this class.
std::function<void(const QString &)> &abrePasta()
{
    static std::function<void(const QString &)> f = [](const QString &pasta) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
    };
    return f;
}

}  // namespace

void TFormGr_ArquivoMovto::SetAbrePasta(std::function<void(const QString &)> f)
{
    // An empty function puts the desktop opener back, since calling an empty std::function would
    // throw.
    abrePasta() = f ? std::move(f) : [](const QString &pasta) { QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)); };
}

TFormGr_ArquivoMovto::TFormGr_ArquivoMovto(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGr_ArquivoMovto"));
    setWindowTitle(QStringLiteral("Gerar Arquivo das Movimentações"));
    setPergunta(QString());
    RegistraModelosGerencial();
    QWidget *p = pnlCampos();
    auto *f = new QFormLayout(p);
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    auto *h = new QHBoxLayout;
    edtAtalho = EditDigitos(p, "edtAtalho", 4);
    edtAtalho->setAccessibleName(QStringLiteral("Atalho"));
    edtConta = EditConta(p, "edtConta");
    edtContaNome = NovoRotulo(p, "edtContaNome");
    edtContaCod = NovoRotulo(p, "edtContaCod");
    // Never shown to the user: the label only carries the chart code from the look-ups to
    // ProcessarRelat.
    edtContaCod->setVisible(false);
    h->addWidget(edtAtalho);
    h->addWidget(edtConta);
    h->addWidget(edtContaNome, 1);
    h->addWidget(edtContaCod);
    f->addRow(QStringLiteral("Conta:"), h);
    AoSair(edtAtalho, [this] { edtAtalhoExit(); });
    AoSair(edtConta, [this] { edtContaExit(); });
}

void TFormGr_ArquivoMovto::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
    // A code left from an earlier showing would make ProcessarRelat skip its look-up and use the
    // old account.
    edtContaCod->clear();
    edtDt1->setFocus();
}

void TFormGr_ArquivoMovto::edtAtalhoExit() { ProcuraAtalho(edtAtalho, edtConta, edtContaNome, edtContaCod); }

void TFormGr_ArquivoMovto::edtContaExit() { ProcuraConta(edtConta, edtContaNome, edtContaCod); }

void TFormGr_ArquivoMovto::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtConta}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Conta")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // the chart code comes from the look-up of the number typed
    if (edtContaCod->text().trimmed().isEmpty()) edtContaExit();
    // Still empty after the second look-up means that no account was settled on, and there is no
    // code to query with.
    if (edtContaCod->text().trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Conta\"."));
    MsgStatus(QStringLiteral("Aguarde..."));
    const QStringList registros =
        RegistrosArquivoMovto(edtDt1->Data(), edtDt2->Data(), edtContaCod->text().trimmed().toInt(), SessaoAtual().codFilial);
    // Tested before anything is written, so a period without movements leaves no empty file
    // behind.
    if (registros.isEmpty()) Aviso(QStringLiteral("Registro não encontrado!"));
    const QString pasta = QDir(Pastas().programa).filePath(QStringLiteral("gerencial"));
    // The path is kept for Arquivo(), while the folder alone is handed to the opener below.
    arquivo_ = GravaArquivoMovto(registros, pasta, QDateTime::currentDateTime());
    MsgStatus();
    Alo(QStringLiteral("Concluído com Sucesso!"));
    abrePasta()(pasta);
    close();
}

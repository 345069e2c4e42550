/*
 * Keeps two top-level wait windows and a pop-up notifier, with at most one of each reachable at a
 * time through file-level pointers. The static Atualiza calls create a wait window on the first
 * text, update it on later ones and delete it on an empty one. Each wait window holds a
 * TJanelasEmEspera member, so building the window disables the other windows and destroying it by
 * whatever route enables them again. DialogoMessageSink turns the program's messages, questions
 * and progress into these windows and Qt dialogs, and its boxes drop the status window before they
 * open.
 */
#include "frame/forms/FormMsgStatus.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TFormMsgStatus *instancia = nullptr;
}

void TJanelasEmEspera::Desabilita(const QWidget *dona)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // A window found already disabled is not recorded, so the destructor leaves it disabled
        // instead of enabling something this object never turned off.
        if (w != dona && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            desabilitadas_ << w;
        }
    }
}

TJanelasEmEspera::~TJanelasEmEspera()
{
    // A window may be destroyed during the wait; its QPointer is then null and is skipped.
    for (const auto &w : std::as_const(desabilitadas_))
        if (w)
            w->setEnabled(true);
}

TFormMsgStatus::TFormMsgStatus() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormMsgStatus"));
    // Showing the window must not take activation from the form the person was working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *lay = new QVBoxLayout(this);
    texto_ = new QLabel(this);
    texto_->setObjectName(QStringLiteral("lblStatus"));
    texto_->setMinimumWidth(360);
    texto_->setAlignment(Qt::AlignCenter);
    barra_ = new QProgressBar(this);
    barra_->setObjectName(QStringLiteral("pbStatus"));
    barra_->hide();
    lay->addWidget(texto_);
    lay->addWidget(barra_);
    setStyleSheet(QStringLiteral("TFormMsgStatus { border: 1px solid #606060; background: #fffff0; }"));

    // The other windows wait while a long operation runs.
    espera_.Desabilita(this);
}

TFormMsgStatus::~TFormMsgStatus()
{
    if (instancia == this)
        instancia = nullptr;
}

TFormMsgStatus *TFormMsgStatus::Instancia()
{
    return instancia;
}

QString TFormMsgStatus::Texto() const
{
    return texto_->text();
}

void TFormMsgStatus::mostra(const QString &texto, int progresso)
{
    texto_->setText(texto);
    progresso_ = progresso;
    if (progresso < 0) {
        barra_->hide();
    } else {
        // A range of 0 to 0 is what makes Qt draw the moving busy bar. Progress 45 gives the range
        // 0 to 100 with value 45, and 130 is capped at 100.
        barra_->setRange(0, progresso == 0 ? 0 : 100);
        barra_->setValue(std::min(progresso, 100));
        barra_->show();
    }
    // The size must be settled before the centring below, which reads rect(). The position is
    // computed only while the window is hidden, so later texts resize it without centring it
    // again.
    adjustSize();
    if (!isVisible()) {
        const QWidget *ativa = QApplication::activeWindow();
        const QRect base = ativa ? ativa->frameGeometry() : QRect(0, 0, 800, 600);
        move(base.center() - rect().center());
        show();
    }
}

void TFormMsgStatus::Atualiza(const QString &texto, int progresso)
{
    // Deleting a null instancia does nothing, so ending a wait that never began, or ending it
    // twice, is harmless.
    if (texto.isEmpty() || texto == QString(QChar(0))) {
        delete instancia;
        instancia = nullptr;
        return;
    }
    if (!instancia)
        instancia = new TFormMsgStatus;
    instancia->mostra(texto, progresso);
    // Repaints at once although the caller is still busy. Clicks and keys stay queued, but timers
    // and other events do run here, so their handlers can execute inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- DialogoMessageSink ------------------------------------------------------

void DialogoMessageSink::mostra(TipoMensagem tipo, const QString &titulo, const QString &texto)
{
    // A message ends the wait: the status window would stay over the box
    // (and keep the other windows disabled) while the user reads it.
    TFormMsgStatus::Atualiza(QString());
    // Read after the status window is gone and the other windows are enabled again, so that the
    // box gets its parent from the restored state.
    QWidget *pai = QApplication::activeWindow();
    switch (tipo) {
    case TipoMensagem::Erro:
        QMessageBox::critical(pai, titulo, texto);
        break;
    case TipoMensagem::Alerta:
        QMessageBox::warning(pai, titulo, texto);
        break;
    default:
        QMessageBox::information(pai, titulo, texto);
        break;
    }
}

bool DialogoMessageSink::pergunta(const QString &titulo, const QString &texto, bool padraoSim)
{
    TFormMsgStatus::Atualiza(QString());
    QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("Nao"), QMessageBox::NoRole);
    caixa.setDefaultButton(padraoSim ? sim : nao);
    // Esc or closing the box counts as "Nao" even when "Sim" is the default button, so the result
    // is true only for an explicit "Sim".
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

void DialogoMessageSink::status(const QString &texto, int progresso)
{
    TFormMsgStatus::Atualiza(texto, progresso);
}

bool DialogoMessageSink::entrada(const QString &titulo, const QString &rotulo, QString &valor)
{
    bool ok = false;
    const QString t = QInputDialog::getText(QApplication::activeWindow(), titulo, rotulo, QLineEdit::Normal, valor, &ok);
    // On cancel, valor keeps the text the caller passed in, which is also the text the dialog
    // starts with.
    if (ok)
        valor = t;
    return ok;
}

// ---- progress log ------------------------------------------------------------------

namespace {
TFormMsgStatusCompleto *instanciaLog = nullptr;
// The pop-up deletes itself when closed, and the QPointer then turns null by itself.
QPointer<QWidget> notificadorAberto;

std::function<void(const QString &)> &notificador()
{
    static std::function<void(const QString &)> n;
    return n;
}
} // namespace

TFormMsgStatusCompleto::TFormMsgStatusCompleto() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormMsgStatusCompleto"));
    // Closing from the title bar also destroys the window, which is why the destructor, and not
    // only Atualiza, has to clear instanciaLog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aguarde..."));
    auto *lay = new QVBoxLayout(this);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("mmLog"));
    log_->setReadOnly(true);
    log_->setMinimumSize(420, 240);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
    lay->addWidget(log_);
    lay->addWidget(ok, 0, Qt::AlignRight);

    espera_.Desabilita(this);
}

TFormMsgStatusCompleto::~TFormMsgStatusCompleto()
{
    if (instanciaLog == this)
        instanciaLog = nullptr;
}

TFormMsgStatusCompleto *TFormMsgStatusCompleto::Instancia() { return instanciaLog; }

QString TFormMsgStatusCompleto::Texto() const { return log_->toPlainText(); }

void TFormMsgStatusCompleto::btnOkClick() { delete this; }

void TFormMsgStatusCompleto::Atualiza(const QString &texto, const QString &detalhe)
{
    if (texto.isEmpty() || texto == QString(QChar(0))) {
        delete instanciaLog;
        return;
    }
    if (!instanciaLog) instanciaLog = new TFormMsgStatusCompleto;
    // "Lendo" with the detail "10" is logged as "Lendo . . . 10"; without a detail it is logged as
    // "Lendo".
    instanciaLog->log_->appendPlainText(detalhe.isEmpty() ? texto : texto + QStringLiteral(" . . . ") + detalhe);
    instanciaLog->log_->appendPlainText(QString());
    if (!instanciaLog->isVisible()) instanciaLog->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- pop-up notifier ---------------------------------------------------------------

void SetNotificador(std::function<void(const QString &)> n) { notificador() = std::move(n); }

// A closed pop-up lives on until the event loop deletes it, so a non-null pointer alone does not
// mean it is on screen.
QWidget *NotificadorAberto() { return notificadorAberto && notificadorAberto->isVisible() ? notificadorAberto.data() : nullptr; }

void AloMSN(const QString &texto)
{
    // With a hook set, no window is created and a pop-up already open is left alone.
    if (notificador()) {
        notificador()(texto);
        return;
    }
    // A new text replaces the previous pop-up. Its pending timer goes with it, because the timer
    // is bound to that label, so it cannot close the new one early.
    delete notificadorAberto;
    auto *janela = new QLabel(texto, nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    janela->setObjectName(QStringLiteral("FormNotificador"));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setAttribute(Qt::WA_ShowWithoutActivating);
    janela->setWordWrap(true);
    janela->setMargin(12);
    janela->setMinimumWidth(260);
    janela->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #606060; background: #fffff0; }"));
    janela->adjustSize();
    if (const QScreen *tela = QApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // Needs the size set by adjustSize. On an area of 1920 by 1040 at the origin, a label of
        // 260 by 40 goes to x = 1919 - 260 - 16 = 1643 and y = 1039 - 40 - 16 = 983.
        janela->move(area.right() - janela->width() - 16, area.bottom() - janela->height() - 16);
    }
    janela->show();
    notificadorAberto = janela;
    QTimer::singleShot(5000, janela, &QWidget::close);
}

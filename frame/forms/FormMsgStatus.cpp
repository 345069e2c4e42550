#include "frame/forms/FormMsgStatus.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TFormMsgStatus *instancia = nullptr;
}

TFormMsgStatus::TFormMsgStatus() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormMsgStatus"));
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
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            desabilitadas_ << w;
        }
    }
}

TFormMsgStatus::~TFormMsgStatus()
{
    for (const auto &w : std::as_const(desabilitadas_))
        if (w)
            w->setEnabled(true);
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
        barra_->setRange(0, progresso == 0 ? 0 : 100);
        barra_->setValue(std::min(progresso, 100));
        barra_->show();
    }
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
    if (texto.isEmpty() || texto == QString(QChar(0))) {
        delete instancia;
        instancia = nullptr;
        return;
    }
    if (!instancia)
        instancia = new TFormMsgStatus;
    instancia->mostra(texto, progresso);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- DialogoMessageSink ------------------------------------------------------

void DialogoMessageSink::mostra(TipoMensagem tipo, const QString &titulo, const QString &texto)
{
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
    QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("Nao"), QMessageBox::NoRole);
    caixa.setDefaultButton(padraoSim ? sim : nao);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

void DialogoMessageSink::status(const QString &texto, int progresso)
{
    TFormMsgStatus::Atualiza(texto, progresso);
}

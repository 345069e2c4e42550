#include "frame/app/Aplicacao.h"

#include "frame/app/FormPrin.h"
#include "frame/app/Inicializacao.h"
#include "frame/core/Versao.h"
#include "frame/db/Dados.h"
#include "frame/db/SqlErro.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QSplashScreen>
#include <QVBoxLayout>

MessageSinkQt::~MessageSinkQt() { delete janela_; }

void MessageSinkQt::mostra(TipoMensagem tipo, const QString &titulo, const QString &texto)
{
    QWidget *pai = QApplication::activeWindow();
    switch (tipo) {
    case TipoMensagem::Erro: QMessageBox::critical(pai, titulo, texto); break;
    case TipoMensagem::Informacao: QMessageBox::information(pai, titulo, texto); break;
    default: QMessageBox::warning(pai, titulo, texto); break;
    }
}

bool MessageSinkQt::pergunta(const QString &titulo, const QString &texto)
{
    return QMessageBox::question(QApplication::activeWindow(), titulo, texto, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void MessageSinkQt::status(const QString &texto, int progresso)
{
    if (texto.isEmpty() || texto == QString(QChar(0))) {
        if (janela_) janela_->hide();
        return;
    }
    if (!janela_) {
        janela_ = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        janela_->setObjectName(QStringLiteral("TFormMsgStatus"));
        auto *v = new QVBoxLayout(janela_);
        texto_ = new QLabel(janela_);
        texto_->setMinimumWidth(320);
        barra_ = new QProgressBar(janela_);
        v->addWidget(texto_);
        v->addWidget(barra_);
        janela_->setStyleSheet(QStringLiteral("QWidget#TFormMsgStatus { border: 1px solid gray; background: #ffffe8; }"));
    }
    texto_->setText(texto);
    barra_->setVisible(progresso >= 0);
    if (progresso >= 0) barra_->setValue(progresso);
    janela_->adjustSize();
    janela_->show();
    janela_->raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Orvan"));
    setOrganizationName(QStringLiteral("Orvan"));
    setApplicationVersion(VersaoPrograma);
}

bool TAplicacao::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const EAbort &) {
        // The action was refused with its message already shown.
    } catch (const std::exception &e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    return false;
}

int ExecutaOrvan(TAplicacao &app)
{
    static MessageSinkQt sink;
    SetMessageSink(&sink);

    // The main window and the data module do no database work on creation.
    TFormPrin prin;
    QPixmap fundo(420, 160);
    fundo.fill(QColor(0x2b, 0x4a, 0x6f));
    QSplashScreen splash(fundo);
    splash.setObjectName(QStringLiteral("TFormSplash"));
    splash.show();
    splash.showMessage(QStringLiteral("Orvan %1\nIniciando...").arg(VersaoPrograma), Qt::AlignCenter, Qt::white);
    app.processEvents();

    tInicializacao inicio;
    if (!inicio.Executa()) return 1;
    auto dados = inicio.TomaDados();
    splash.finish(&prin);
    prin.AtualizaStatus();
    prin.show();
    const int r = app.exec();
    SetMessageSink(nullptr);
    return r;
}

/*
 * Carries the program from the graphical start to its end: the application object, the messages
 * shown while starting, and the run of the main window. InstalaAvisoSemTela has to come before
 * TAplicacao is constructed, since Qt opens the display in the base constructor; the constructor's
 * body then ends that watch. ExecutaOrvan installs the message sink, runs the initialisation
 * behind the splash and enters the event loop, during which notify turns exceptions into messages
 * or an exit.
 */
#include "frame/app/Aplicacao.h"

#include "frame/app/FormPrin.h"
#include "frame/app/Inicializacao.h"
#include "frame/core/Versao.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Dados.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/SqlErro.h"
#include "frame/forms/FormMsgStatus.h"

#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QSplashScreen>

namespace {

QtMessageHandler g_tratadorAnterior = nullptr;
bool g_verificandoTela = false;

void tratadorSemTela(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (g_verificandoTela) {
        const QString categoria = QString::fromLatin1(contexto.category ? contexto.category : "");
        // A fatal message during the watch counts as a failed display, whatever its category. Qt
        // aborts the process once a handler returns from a fatal message, so the exit happens
        // here, with code 1 and without running destructors.
        if (tipo == QtFatalMsg) {
            std::fputs(MensagemSemTela().toLocal8Bit().constData(), stderr);
            std::fputs("\n", stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
        // The platform plugin's own complaints come before its fatal end.
        if (categoria.startsWith(QLatin1String("qt.qpa"))) return;
    }
    if (g_tratadorAnterior) {
        g_tratadorAnterior(tipo, contexto, texto);
        return;
    }
    std::fputs(qFormatLogMessage(tipo, contexto, texto).toLocal8Bit().constData(), stderr);
    std::fputs("\n", stderr);
}

// The start-up's messages come while the splash is up, which stays in front
// of every other window: it goes away before a box or a question opens.
class SinkDaAbertura : public DialogoMessageSink
{
public:
    // Turns null by itself when the splash is destroyed, so the sink, which outlives it, holds no
    // dangling pointer.
    QPointer<QSplashScreen> splash;
    void mostra(TipoMensagem tipo, const QString &titulo, const QString &texto) override
    {
        fechaSplash();
        DialogoMessageSink::mostra(tipo, titulo, texto);
    }
    bool pergunta(const QString &titulo, const QString &texto) override { return pergunta(titulo, texto, true); }
    bool pergunta(const QString &titulo, const QString &texto, bool padraoSim) override
    {
        fechaSplash();
        return DialogoMessageSink::pergunta(titulo, texto, padraoSim);
    }
    void status(const QString &texto, int progresso) override
    {
        // A status with an empty text leaves the splash standing.
        if (!texto.isEmpty()) fechaSplash();
        DialogoMessageSink::status(texto, progresso);
    }
    bool entrada(const QString &titulo, const QString &rotulo, QString &valor) override
    {
        fechaSplash();
        return DialogoMessageSink::entrada(titulo, rotulo, valor);
    }

private:
    void fechaSplash()
    {
        if (splash && splash->isVisible()) splash->close();
    }
};

} // namespace

QString MensagemSemTela()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    return QStringLiteral("O Orvan precisa de uma sessão gráfica e não conseguiu abrir a tela (%1). "
                          "Inicie-o de dentro da sessão gráfica da estação (ou com DISPLAY apontando para ela).")
        .arg(display.isEmpty() ? QStringLiteral("a variável DISPLAY não está definida")
                               : QStringLiteral("DISPLAY=%1").arg(display));
}

void InstalaAvisoSemTela()
{
    g_verificandoTela = true;
    g_tratadorAnterior = qInstallMessageHandler(tratadorSemTela);
}

void SemTelaConcluido()
{
    g_verificandoTela = false;
}

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    // Reaching the body means the display was opened, so from here messages go to the previous
    // handler again.
    SemTelaConcluido();
    setApplicationName(QStringLiteral("Orvan"));
    setOrganizationName(QStringLiteral("Orvan"));
    setApplicationVersion(VersaoPrograma);
    // Numbers and dates of the screens are Brazilian whatever the machine says.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    InstalaTraducoesQt();
}

bool InstalaTraducoesQt()
{
    static QTranslator *traducao = nullptr;
    // The pointer is set only after a successful load: later calls then return at once, while
    // after a failure the next call tries the folders again.
    if (traducao) return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    const QStringList pastas = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                QStringLiteral("/usr/share/qt6/translations")};
    for (const QString &pasta : pastas) {
        if (t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            QCoreApplication::installTranslator(t);
            traducao = t;
            return true;
        }
    }
    delete t;
    return false;
}

bool TAplicacao::notify(QObject *receptor, QEvent *evento)
{
    // Exceptions must not travel through Qt's event loop. Events of nested dialog loops are
    // delivered through here too, so a failing handler ends only its own event and the loop goes
    // on.
    try {
        return QApplication::notify(receptor, evento);
    } catch (const EAbort &) {
        // The action was refused with its message already shown.
    } catch (const EEncerraPrograma &) {
        // A fatal message was shown: the run ends.
        QApplication::exit(1);
    } catch (const std::exception &e) {
        MsgErro(MensagemParaUsuario(e));
    }
    return false;
}

int ExecutaOrvan(TAplicacao &app)
{
    // Static because the return after a failed start leaves the sink installed.
    static SinkDaAbertura sink;
    SetMessageSink(&sink);
    InstalaAvisoVisualizador();

    // The main window and the data module do no database work on creation.
    TFormPrin prin;
    QPixmap fundo(420, 160);
    fundo.fill(QColor(0x2b, 0x4a, 0x6f));
    QSplashScreen splash(fundo);
    splash.setObjectName(QStringLiteral("TFormSplash"));
    sink.splash = &splash;
    splash.show();
    splash.showMessage(QStringLiteral("Orvan %1\nIniciando...").arg(VersaoPrograma), Qt::AlignCenter, Qt::white);
    // The event loop is not running yet, so pending events are handled here to get the splash
    // painted.
    app.processEvents();

    // Locals are destroyed in reverse order: the temporary folder goes after dados and inicio but
    // before the splash and prin, on a failed start as well as at the normal end.
    struct FimDaExecucao
    {
        ~FimDaExecucao() { RemovePastaTempDaExecucao(); }
    } fim;
    tInicializacao inicio;
    const bool iniciou = inicio.Executa();
    // From here message boxes no longer touch the splash; finish closes it.
    sink.splash = nullptr;
    if (!iniciou) return 1;
    auto dados = inicio.TomaDados();
    splash.finish(&prin);
    prin.AtualizaStatus();
    prin.showMaximized();
    const int r = app.exec();
    SetMessageSink(nullptr);
    return r;
}

// Every message box of the program goes through one replaceable sink: the
// program installs one that shows Qt dialogs, tests install a recording one
// that answers questions from a script. A user-facing refusal shows its text
// and then aborts the current action silently by throwing EAbort, which the
// event loop (and AbrirForm) swallow.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// The silent abort of the current action.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "EAbort"; }
};

// Ends the program after a fatal start-up message; the program entry catches
// it and leaves the event loop (tests catch it like any exception).
class EEncerraPrograma : public std::exception
{
public:
    const char *what() const noexcept override { return "EEncerraPrograma"; }
};

enum class TipoMensagem { Informacao, Alerta, Erro, Pergunta, Status };

class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // A message box: information, warning or error, with its caption.
    virtual void mostra(TipoMensagem tipo, const QString &titulo, const QString &texto) = 0;
    // A Yes/No question; true on Yes.
    virtual bool pergunta(const QString &titulo, const QString &texto) = 0;
    // The same with the default button chosen (No when `padraoSim` is false);
    // sinks that have no default button answer as pergunta().
    virtual bool pergunta(const QString &titulo, const QString &texto, bool padraoSim)
    {
        (void)padraoSim;
        return pergunta(titulo, texto);
    }
    // The non-modal status window: an empty text closes it; progress -1 = none.
    virtual void status(const QString &texto, int progresso) = 0;
    // A line of text asked of the person (InputQuery without a hook): true
    // when confirmed, `valor` then holds the text; sinks that ask no one
    // answer as cancelled.
    virtual bool entrada(const QString &titulo, const QString &rotulo, QString &valor)
    {
        (void)titulo, (void)rotulo, (void)valor;
        return false;
    }
    // A passing notice that asks nothing (the program's pops up in a corner
    // for a few seconds); sinks that show no windows drop it.
    virtual void notifica(const QString &texto) { (void)texto; }
};

// Installs the sink (not owned); nullptr restores the default one, which
// writes to standard error and answers No.
void SetMessageSink(MessageSink *sink);
MessageSink &CurrentMessageSink();

// Throws EAbort.
[[noreturn]] void Abort();
// Shows `texto` as an error and throws EEncerraPrograma.
[[noreturn]] void EncerraPrograma(const QString &texto);

// Warning box captioned "Atenção"; the operation goes on.
void MsgAlerta(const QString &texto);
// Warning box captioned "Atenção", then the silent abort.
[[noreturn]] void MsgAlertaAborta(const QString &texto);
// Error box captioned "Erro".
void MsgErro(const QString &texto);
// Yes/No question captioned "Atenção"; true on Yes. MsgPerguntaNao has No as
// the default button.
bool MsgPergunta(const QString &texto);
bool MsgPerguntaNao(const QString &texto);
// Information box captioned "Informação".
void MsgInformacao(const QString &texto);
// The sink's passing notice (MessageSink::notifica).
void MsgNotifica(const QString &texto);
// Shows or updates the status window; an empty text (or one made of the single
// character NUL, as some callers close it) closes it. Progress 0 shows a
// waiting animation, above 0 a bar at that percentage, -1 nothing.
void MsgStatus(const QString &texto = QString(), int progresso = -1);

// Releases keyboard and mouse input locked by the screen layer's lock before a
// message that must be read; the lock installs it when it first locks, so it
// does nothing while nothing was ever locked.
void DefineLiberaEntrada(std::function<void()> libera);
void LiberaEntrada();

// The base form's helpers, also usable outside a form.
inline void Alo(const QString &texto) { MsgInformacao(texto); }
[[noreturn]] inline void Aviso(const QString &texto) { MsgAlertaAborta(texto); }
// Yes/No question; `padrao` "Nao" makes No the default button.
inline bool pergunta(const QString &texto, const QString &padrao = QString())
{
    return padrao.compare(QLatin1String("Nao"), Qt::CaseInsensitive) == 0 ? MsgPerguntaNao(texto) : MsgPergunta(texto);
}

// A sink that records every text and answers questions from a queue
// (default answer when the queue is empty: `respostaPadrao`). For tests and
// for unattended runs.
class RecordingMessageSink : public MessageSink
{
public:
    struct Registro { TipoMensagem tipo; QString titulo; QString texto; };

    void mostra(TipoMensagem tipo, const QString &titulo, const QString &texto) override;
    bool pergunta(const QString &titulo, const QString &texto) override;
    using MessageSink::pergunta;
    void status(const QString &texto, int progresso) override;

    // Texts of every message and question, in order (status texts excluded).
    QStringList textos() const;
    QStringList statusTextos() const { return status_; }
    QString ultimo() const;
    void limpa() { registros_.clear(); status_.clear(); }

    QList<bool> respostas;       // answers to the next questions, in order
    bool respostaPadrao = true;  // when `respostas` is empty
    QList<Registro> registros_;

private:
    QStringList status_;
};

// Installs a sink for the lifetime of the object, restoring the previous one.
class ScopedMessageSink
{
public:
    explicit ScopedMessageSink(MessageSink *sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink &) = delete;
    ScopedMessageSink &operator=(const ScopedMessageSink &) = delete;

private:
    MessageSink *anterior_;
};

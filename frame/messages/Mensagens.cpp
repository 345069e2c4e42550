/*
 * Routes messages, questions and status texts to the current sink, held in a file-level pointer
 * with a standard error sink as fallback. The Msg functions add the caption and severity, then
 * look the sink up on each call, so a replacement takes effect at once. The aborting variants show
 * their text first and throw afterwards.
 */
#include "frame/messages/Mensagens.h"

#include <cstdio>

namespace {

class StderrSink : public MessageSink
{
public:
    void mostra(TipoMensagem, const QString &titulo, const QString &texto) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(titulo), qPrintable(texto));
    }
    bool pergunta(const QString &titulo, const QString &texto) override
    {
        std::fprintf(stderr, "[%s] %s -> Não\n", qPrintable(titulo), qPrintable(texto));
        // Nobody can answer here, so each question is declined instead of waiting.
        return false;
    }
    using MessageSink::pergunta;
    void status(const QString &, int) override {}
};

StderrSink g_padrao;
MessageSink *g_sink = nullptr;
std::function<void()> g_liberaEntrada;

} // namespace

void SetMessageSink(MessageSink *sink) { g_sink = sink; }
MessageSink &CurrentMessageSink() { return g_sink ? *g_sink : g_padrao; }

void DefineLiberaEntrada(std::function<void()> libera) { g_liberaEntrada = std::move(libera); }

void LiberaEntrada()
{
    if (g_liberaEntrada) g_liberaEntrada();
}

void Abort() { throw EAbort(); }

void EncerraPrograma(const QString &texto)
{
    MsgErro(texto);
    throw EEncerraPrograma();
}

void MsgAlerta(const QString &texto)
{
    CurrentMessageSink().mostra(TipoMensagem::Alerta, QStringLiteral("Atenção"), texto);
}

void MsgAlertaAborta(const QString &texto)
{
    MsgAlerta(texto);
    Abort();
}

void MsgErro(const QString &texto)
{
    CurrentMessageSink().mostra(TipoMensagem::Erro, QStringLiteral("Erro"), texto);
}

bool MsgPergunta(const QString &texto)
{
    // The last argument only preselects a button; a sink that doesn't override this overload drops
    // it and answers through the two-argument one.
    return CurrentMessageSink().pergunta(QStringLiteral("Atenção"), texto, true);
}

bool MsgPerguntaNao(const QString &texto)
{
    return CurrentMessageSink().pergunta(QStringLiteral("Atenção"), texto, false);
}

void MsgInformacao(const QString &texto)
{
    CurrentMessageSink().mostra(TipoMensagem::Informacao, QStringLiteral("Informação"), texto);
}

void MsgStatus(const QString &texto, int progresso)
{
    // A string holding one NUL has length 1 and so isn't empty; it is turned into the empty text
    // that sinks take as the closing signal.
    if (texto == QString(QChar(0))) {
        CurrentMessageSink().status(QString(), progresso);
        return;
    }
    CurrentMessageSink().status(texto, progresso);
}

void RecordingMessageSink::mostra(TipoMensagem tipo, const QString &titulo, const QString &texto)
{
    registros_.append({tipo, titulo, texto});
}

bool RecordingMessageSink::pergunta(const QString &titulo, const QString &texto)
{
    registros_.append({TipoMensagem::Pergunta, titulo, texto});
    // Each scripted answer is used up by one question; once the queue is empty, the default answer
    // repeats.
    return respostas.isEmpty() ? respostaPadrao : respostas.takeFirst();
}

void RecordingMessageSink::status(const QString &texto, int)
{
    status_.append(texto);
}

QStringList RecordingMessageSink::textos() const
{
    QStringList l;
    for (const auto &r : registros_) l.append(r.texto);
    return l;
}

QString RecordingMessageSink::ultimo() const
{
    return registros_.isEmpty() ? QString() : registros_.last().texto;
}

// The previous pointer is saved before being replaced, and may be null, which brings the default
// sink back. Nested scopes must end in reverse order to restore correctly.
ScopedMessageSink::ScopedMessageSink(MessageSink *sink) : anterior_(g_sink) { g_sink = sink; }
ScopedMessageSink::~ScopedMessageSink() { g_sink = anterior_; }

void MsgNotifica(const QString &texto) { CurrentMessageSink().notifica(texto); }

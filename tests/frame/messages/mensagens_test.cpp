/*
 * Checks the message functions through a sink that records instead of showing dialogs, and the
 * date order read from the configuration. Answers are queued in the sink before the questions are
 * asked and are used in order.
 */
#include <gtest/gtest.h>

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/messages/Mensagens.h"

#include <QTemporaryDir>

namespace {

// Remembers which default button each question asked for.
class SinkComPadrao : public RecordingMessageSink
{
public:
    using RecordingMessageSink::pergunta;
    bool pergunta(const QString &titulo, const QString &texto, bool padraoSim) override
    {
        padroes.append(padraoSim);
        // The two-argument form records the question and takes the queued answer; this class adds
        // just the default.
        return RecordingMessageSink::pergunta(titulo, texto);
    }
    QList<bool> padroes;
};

} // namespace

TEST(Mensagens, QuestionsAndStatus)
{
    SinkComPadrao sink;
    ScopedMessageSink escopo(&sink);
    sink.respostas = {false, true, true};
    EXPECT_FALSE(MsgPergunta(QStringLiteral("Confirma?")));
    EXPECT_TRUE(pergunta(QStringLiteral("Sair?"), QStringLiteral("Nao")));
    EXPECT_TRUE(pergunta(QStringLiteral("Gravar?")));
    // The second question passed "Nao", so its default is false; the others default to yes.
    EXPECT_EQ(sink.padroes, QList<bool>({true, false, true}));
    EXPECT_EQ(sink.registros_[0].titulo, QStringLiteral("Atenção"));

    MsgStatus(QStringLiteral("Aguarde..."), 0);
    MsgStatus(QString(QChar(0)));
    MsgStatus();
    EXPECT_EQ(sink.statusTextos(), QStringList({QStringLiteral("Aguarde..."), QString(), QString()}));

    // Aviso shows its message and then throws, so the code after it does not run.
    EXPECT_THROW(Aviso(QStringLiteral("Favor informar o campo \"Nome\".")), EAbort);
    EXPECT_EQ(sink.registros_.last().titulo, QStringLiteral("Atenção"));
}

TEST(Config, DateOrderOfSqlLiterals)
{
    QTemporaryDir dir;
    const QString anterior = Pastas().programa;
    Pastas().programa = dir.path();
    // Drops values already read, so the empty folder gives the default order.
    tConfig::Limpa();
    EXPECT_EQ(tConfig::OrdemDataSql(), OrdemData::AnoMesDia);
    ASSERT_TRUE(GravaConfig(QStringLiteral("DATAORDEM"), QStringLiteral("mdy")));
    EXPECT_EQ(tConfig::OrdemDataSql(), OrdemData::MesDiaAno);
    Pastas().programa = anterior;
    tConfig::Limpa();
}

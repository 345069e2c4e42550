// Choosing how much of each item is delivered, and its schedule lines, on
// the register's working data.
#include "common/Recusa.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "logistics/documento/ProgramacaoEntrega.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Works on tItem values in memory, with no database: questions and typed quantities are answered
// from the fixture's queues.
class ProgramacaoEntregaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Confirmations are answered yes unless a test queues another answer in respostas.
        mensagens.respostaPadrao = true;
        // Notes the value the prompt proposes, then overwrites it with the next queued text. An
        // empty queue returns false, which is the user cancelling.
        Dialogos::SetEntradaTexto([this](const QString &, const QString &, QString &valor) {
            propostas << valor;
            if (digitados.isEmpty()) return false;
            valor = digitados.takeFirst();
            return true;
        });
    }
    void TearDown() override { Dialogos::SetEntradaTexto({}); }

    // What can be delivered is qtFonte less qtDevolvida: item(1, 5, 0, 2) leaves 3.
    static tItem item(int seq, int fonte, int entregar, int devolvida = 0, bool encomenda = false)
    {
        tItem i;
        i.seq = seq;
        i.qtFonte = Currency(fonte);
        i.qtEntregar = Currency(entregar);
        i.qtDevolvida = Currency(devolvida);
        i.flagEncomenda = encomenda;
        return i;
    }
    // All moments fall on the same day, so two lines clash only when hour and minute are equal.
    static QDateTime as(int hora, int minuto = 0) { return QDateTime(QDate(2026, 6, 1), QTime(hora, minuto)); }

    template <typename F> QString recusa(F &&f) { return RecusaRegistrada(mensagens, f); }

    // Declared before sink, which holds its address: members are destroyed in reverse order, so
    // the sink goes first.
    RecordingMessageSink mensagens;
    ScopedMessageSink sink{&mensagens};
    QStringList digitados, propostas;
};

} // namespace

TEST_F(ProgramacaoEntregaTest, SelecionarTodosPropoeODisponivelSemEncomendas)
{
    QList<tItem> itens{item(1, 5, 0, 2), item(2, 3, 3), item(3, 4, 0, 0, true)};
    // Item 1 gets 5 - 2 = 3, item 2 already has its 3, and item 3 is an order and stays at zero.
    ent_SelecionaTodos(itens, true, 7);
    EXPECT_EQ(itens[0].qtEntregar, Currency(3));
    EXPECT_EQ(itens[0].codUser, 7);
    EXPECT_EQ(itens[1].codUser, 0);   // unchanged: keeps its user
    EXPECT_EQ(itens[2].qtEntregar, Currency(0));
    // Deselecting brings the quantities to zero. This time item 2 does change, so it takes user 8.
    ent_SelecionaTodos(itens, false, 8);
    EXPECT_EQ(itens[0].qtEntregar, Currency(0));
    EXPECT_EQ(itens[1].codUser, 8);
}

TEST_F(ProgramacaoEntregaTest, SelecaoDeUmItem)
{
    tItem i = item(1, 5, 0, 1);
    digitados = {QStringLiteral("4")};
    EXPECT_TRUE(ent_SelecionaItem(i, 7));
    EXPECT_EQ(propostas, QStringList{QStringLiteral("4")});
    EXPECT_EQ(i.qtEntregar, Currency(4));

    // one more than available asks again; a text that is not a number deselects
    propostas.clear();
    // With 5 - 1 = 4 available, 5 is refused and the prompt returns; "x" then takes the quantity
    // from the earlier 4 to zero, and the call still returns true.
    digitados = {QStringLiteral("5"), QStringLiteral("x")};
    EXPECT_TRUE(ent_SelecionaItem(i, 7));
    EXPECT_EQ(propostas.size(), 2);
    EXPECT_TRUE(mensagens.textos().first().startsWith(QStringLiteral("Quantidade informada não pode ser maior")));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Quantidade a ser entregue não informada ou inválido."));
    EXPECT_EQ(i.qtEntregar, Currency(0));

    // Both queued texts are used up, so the prompt hook reports a cancel.
    EXPECT_FALSE(ent_SelecionaItem(i, 7));   // cancelled
    // Here 2 - 2 leaves nothing. This must be a refusal with its message, not the quiet false of a
    // cancel.
    tItem nada = item(2, 2, 0, 2);
    EXPECT_EQ(recusa([&] { ent_SelecionaItem(nada, 7); }),
              QStringLiteral("Quantidade a ser entregue não está disponível para esse ítem."));
    tItem enc = item(3, 2, 0, 0, true);
    EXPECT_EQ(recusa([&] { ent_SelecionaItem(enc, 7); }), QStringLiteral("Não é possível selecionar um ítem de encomenda."));
}

TEST_F(ProgramacaoEntregaTest, IncluirLinhas)
{
    tItem i = item(1, 5, 5);
    ent_IncluiProgramacao(i, as(8), Currency(2), 7, QStringLiteral("ANA"));
    // One more would fit the quantity, 2 + 1 against 5, so it is the repeated moment that is
    // refused.
    EXPECT_EQ(recusa([&] { ent_IncluiProgramacao(i, as(8), Currency(1), 7, QString()); }),
              QStringLiteral("Já existe uma ocorrência de entrega neste horário."));
    i.programacoes[0].posicao = QStringLiteral("C");
    ent_IncluiProgramacao(i, as(8), Currency(2), 7, QString());   // the cancelled line frees its moment
    // The cancelled 2 no longer counts: only the second line's 2 is taken, leaving 3, and 4 is too
    // many.
    EXPECT_EQ(recusa([&] { ent_IncluiProgramacao(i, as(9), Currency(4), 7, QString()); }),
              QStringLiteral("A quantidade informada para entrega ultrapassa o total.\n\n   Qt. a Entregar: 5\n"
                             "   Qt. já Lançado: 2\n   Qt. Disponível: 3"));
    ent_IncluiProgramacao(i, as(9), Currency(3), 7, QString());   // exactly reaching it
    // The cancelled line stays in the list, so there are three lines and the newest has index 2.
    ASSERT_EQ(i.programacoes.size(), 3);
    EXPECT_EQ(i.programacoes[2].posicao, QStringLiteral("A"));
    EXPECT_EQ(i.programacoes[2].dtEntrega, as(9));
    EXPECT_EQ(ent_PropostaProgramacao(i), Currency(0));
    // A line is found by its delivery moment, its scheduling moment and its quantity together; a
    // miss is a refusal, not a negative index.
    EXPECT_EQ(ent_LocalizaProgramacao(i, as(9), i.programacoes[2].dtProgramado, Currency(3)), 2);
    EXPECT_EQ(recusa([&] { ent_LocalizaProgramacao(i, as(10), {}, Currency(3)); }), QStringLiteral("Registro não encontrado."));
}

TEST_F(ProgramacaoEntregaTest, ProgramarTodosDuasVezesNaoAcrescenta)
{
    QList<tItem> itens{item(1, 5, 5), item(2, 3, 0), item(3, 2, 2)};
    ent_IncluiProgramacao(itens[0], as(8), Currency(2), 7, QString());
    // Schedules what each item still lacks: 5 - 2 = 3 for the first, nothing for the second, whose
    // quantity to deliver is zero, and 2 for the third.
    EXPECT_TRUE(ent_ProgramaTodos(itens, as(10), 7, QString()));
    EXPECT_EQ(itens[0].programacoes.size(), 2);
    EXPECT_EQ(itens[0].programacoes[1].qt, Currency(3));
    EXPECT_TRUE(itens[1].programacoes.isEmpty());
    EXPECT_EQ(itens[2].programacoes.size(), 1);
    // Nothing is left to schedule, so the lines remain 2 + 1 = 3, yet the result is still true.
    EXPECT_TRUE(ent_ProgramaTodos(itens, as(11), 7, QString()));
    EXPECT_EQ(itens[0].programacoes.size() + itens[2].programacoes.size(), 3);
    // Answers no to the first clearing only; the second falls back to the default yes.
    mensagens.respostas = {false};
    EXPECT_FALSE(ent_LimpaProgramacoes(itens, 7, QString()));
    EXPECT_TRUE(ent_LimpaProgramacoes(itens, 8, QString()));
    EXPECT_EQ(itens[0].SomaViva(), Currency(0));
    // Clearing keeps the line and records who did it, while SomaViva stops counting it.
    EXPECT_EQ(itens[2].programacoes[0].codUser, 8);
}

TEST_F(ProgramacaoEntregaTest, LinhaNoRomaneioCancelaMasNaoConfirma)
{
    tItem i = item(1, 5, 5);
    ent_IncluiProgramacao(i, as(8), Currency(2), 7, QString());
    ent_IncluiProgramacao(i, as(9), Currency(3), 7, QString());
    // Ties the first line to a romaneio, which blocks confirming it by hand but not cancelling it.
    i.programacoes[0].romaneio = 12;
    EXPECT_EQ(recusa([&] { ent_ConfirmaProgramacao(i, 0, 7, QString()); }),
              QStringLiteral("Item vinculado ao Romaneio nº 12.\nA confirmação de entrega se dará por este processo."));
    EXPECT_TRUE(ent_CancelaProgramacao(i, 0, 8, QStringLiteral("RUI")));
    EXPECT_EQ(i.programacoes[0].posicao, QStringLiteral("C"));
    EXPECT_EQ(i.programacoes[0].nomeUsuario, QStringLiteral("RUI"));

    EXPECT_TRUE(ent_ConfirmaProgramacao(i, 1, 7, QString()));
    EXPECT_EQ(i.programacoes[1].posicao, QStringLiteral("F"));
    EXPECT_EQ(recusa([&] { ent_ConfirmaProgramacao(i, 1, 7, QString()); }),
              QStringLiteral("A confirmação de entrega está disponível para itens em \"Aberto\"."));
    // Empties the record so that the message checked next can only come from this cancel.
    mensagens.limpa();
    EXPECT_FALSE(ent_CancelaProgramacao(i, 1, 7, QString()));   // only informs
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível efetuar cancelamento de Programação cancelada ou fechada."));
    EXPECT_EQ(i.programacoes[1].posicao, QStringLiteral("F"));

    // Unlike an open line, which stays with position C, this one leaves the list, so the indexes
    // after it shift down by one.
    i.programacoes[0].posicao = QStringLiteral("I");
    EXPECT_TRUE(ent_CancelaProgramacao(i, 0, 7, QString()));   // an included line is removed
    EXPECT_EQ(i.programacoes.size(), 1);
}

TEST_F(ProgramacaoEntregaTest, ObservacaoDaLinha)
{
    tProgramacao p;
    EXPECT_EQ(ent_ObservacaoProgramacao(p), QString());
    p.romaneio = 4;
    p.qt = Currency(2);
    EXPECT_EQ(ent_ObservacaoProgramacao(p), QStringLiteral("Romaneio nº 4."));
    // The scheduled figure is qt plus devoluc, 2 + 1 = 3, as qt holds what remains after returns.
    p.devoluc = Currency(1);
    EXPECT_EQ(ent_ObservacaoProgramacao(p), QStringLiteral("Romaneio nº 4  ::  Qt. Programado: 3 - Devolução: 1."));
    // Two returned gives 2 + 2 = 4 and turns the word to the plural.
    p.devoluc = Currency(2);
    EXPECT_EQ(ent_ObservacaoProgramacao(p), QStringLiteral("Romaneio nº 4  ::  Qt. Programado: 4 - Devoluções: 2."));
}

/*
 * Plays the part of the person at the screen for the modal dialogs, the status windows and the
 * input hooks. A script given to Dialogos::SetRoteiro receives the open dialog, fills in its
 * fields and clicks its buttons, and the calling function's return value shows the outcome.
 * Messages go to a recording sink, so their texts can be compared afterwards. Script, hooks,
 * validators and session are shared by the whole process, so a test that sets one puts it back
 * before the next test runs.
 */
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The scope keeps a pointer to sink, so sink must stay declared first: members are destroyed in
// reverse order and the scope has to go before what it points to.
struct DialogosTest : ::testing::Test
{
    RecordingMessageSink sink;
    ScopedMessageSink escopo{&sink};
    void TearDown() override { Dialogos::SetRoteiro({}); }
};

// Gives null when the object name or the widget type does not match. The callers use the result
// directly, so renaming a control in a dialog crashes its test rather than failing it.
template <class W> W *filho(QDialog &d, const char *nome) { return d.findChild<W *>(nome); }

class TFormConfRelatTeste : public TFormConfRelat2
{
public:
    void ProcessarRelat() override
    {
        // Read here because the button is enabled again by the time btnOkClick returns; afterwards
        // the test could no longer see the disabled state.
        botoesAtivosDurante = Controle<QPushButton>("btnOK")->isEnabled();
        ++processados;
        // Aviso records its text and raises EAbort, so the abort leaves from inside the processing
        // step, after the run has been counted.
        if (aborta)
            Aviso("Informe o período.");
    }
    int processados = 0;
    bool aborta = false;
    // Starts as true, so the expected false can only come from a run of ProcessarRelat.
    bool botoesAtivosDurante = true;
};

} // namespace

TEST_F(DialogosTest, ConfRelatPerguntaProcessaEReativaOsBotoes)
{
    TFormConfRelatTeste f;
    f.btnOkClick();
    EXPECT_EQ(sink.textos(), QStringList{"Dados OK?"});
    EXPECT_EQ(f.processados, 1);
    EXPECT_FALSE(f.botoesAtivosDurante);
    EXPECT_TRUE(f.Controle("btnOK")->isEnabled());
    EXPECT_TRUE(sink.statusTextos().contains("Aguarde, processando..."));

    sink.limpa();
    // Answers the next question with no. The first click had no answer queued and went ahead, so
    // yes is what the sink gives by default.
    sink.respostas = {false};
    f.btnOkClick();
    EXPECT_EQ(f.processados, 1) << "No stops";

    sink.limpa();
    // A string holding one NUL character is not an empty string; it is the mark for "no question".
    // The processing still runs, taking the count from 1 to 2.
    f.setPergunta(QString(QChar(0)));
    f.btnOkClick();
    EXPECT_TRUE(sink.textos().isEmpty()) << "a NUL question asks nothing";
    EXPECT_EQ(f.processados, 2);

    f.aborta = true;
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_TRUE(f.Controle("btnOK")->isEnabled()) << "buttons come back after an abort";
    EXPECT_EQ(sink.ultimo(), "Informe o período.");

    TFormConfRelat antigo;
    EXPECT_EQ(antigo.Controle<QPushButton>("btnOK")->text(), "OK");
    EXPECT_EQ(antigo.Pergunta(), "Dados OK?");
}

TEST_F(DialogosTest, EscolheOpcaoPorRoteiro)
{
    // The cast is unchecked: it holds only because EscolheOpcao is the function that opens the
    // dialog here.
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormEscolheOpcao &>(d);
        EXPECT_EQ(f.Escolhida(), 1) << "the default option starts checked";
        f.Marca(2);
        f.edtTexto()->setText("3");
        f.btnOkClick();
    });
    EXPECT_EQ(EscolheOpcao("Impressão", {"Tela", "Impressora", "Arquivo", "Outra"}, 2, "1", 2, 1), 2);
    // The typed text comes back through the session and not through the return value, which
    // carries the option marked, 2.
    EXPECT_EQ(SessaoAtual().textoSessao, "3");

    Dialogos::SetRoteiro([](QDialog &) {});   // closed without a choice
    EXPECT_EQ(EscolheOpcao("Impressão", {"Tela", "Impressora"}), -1);
    LimpaSessao();
}

TEST_F(DialogosTest, LiberacaoSupervisor)
{
    // The validator returns the code of the releasing user, or 0 to refuse. That number becomes
    // the result of LiberacaoSupervisor.
    TFormLiberacaoSupervisor::SetValidador([](int cod, const QString &senha) { return cod == 3 && senha == "s3cr3t" ? 3 : 0; });
    QString titulo, detalhe;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<TFormLiberacaoSupervisor &>(d);
        titulo = f.Titulo();
        detalhe = f.Detalhe();
        filho<QLineEdit>(d, "edtUsuario")->setText("3");
        filho<QLineEdit>(d, "edtSenha")->setText("errada");
        // The wrong password leaves the dialog open, so the same script can correct the field and
        // click again.
        filho<QPushButton>(d, "btnOk")->click();
        filho<QLineEdit>(d, "edtSenha")->setText("s3cr3t");
        filho<QPushButton>(d, "btnOk")->click();
    });
    // The bar splits the title from the detail, and the carriage return in the title becomes a
    // line feed.
    EXPECT_EQ(LiberacaoSupervisor("Desconto acima do limite.\rPedido 12|Desconto de 15%"), 3);
    EXPECT_EQ(titulo, "Desconto acima do limite.\nPedido 12");
    EXPECT_EQ(detalhe, "Desconto de 15%");
    // One message for two clicks: the refused try speaks, the accepted one does not.
    EXPECT_EQ(sink.textos(), QStringList{"Usuário ou senha inválidos."});

    TFormLiberacaoSupervisor::SetValidador({});
    Dialogos::SetRoteiro([](QDialog &d) {
        filho<QLineEdit>(d, "edtUsuario")->setText("3");
        filho<QLineEdit>(d, "edtSenha")->setText("s3cr3t");
        filho<QPushButton>(d, "btnOk")->click();
    });
    EXPECT_EQ(LiberacaoSupervisor("Cancelar venda"), 0) << "without a validator nobody releases";
}

TEST_F(DialogosTest, ConfirmaOperacaoExigeOCodigoMostrado)
{
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormConfirmaOperacaoUsuario &>(d);
        EXPECT_EQ(filho<QLabel>(d, "lblMensagem")->text(), "Módulo de confirmação consciente  do processo.");
        EXPECT_TRUE(filho<QLabel>(d, "lblCodigo")->text().contains(f.Codigo()));
        // The code is read from the dialog when the script runs, so the test only counts on it not
        // being "0".
        filho<QLineEdit>(d, "edtCodigo")->setText("0");
        filho<QPushButton>(d, "btnOk")->click();
        EXPECT_TRUE(d.isVisible());
        filho<QLineEdit>(d, "edtCodigo")->setText(f.Codigo());
        filho<QPushButton>(d, "btnOk")->click();
    });
    EXPECT_TRUE(ConfirmaOperacaoUsuario());
    EXPECT_EQ(sink.ultimo(), "Código de confirmação inválido.");
    Dialogos::SetRoteiro([](QDialog &d) { filho<QPushButton>(d, "btnCancelar")->click(); });
    EXPECT_FALSE(ConfirmaOperacaoUsuario());
}

TEST_F(DialogosTest, JanelaDeStatusDesabilitaAsOutrasEFecha)
{
    StatusRecordingSink status;
    // Laid over the fixture's scope. Being a local it ends before the fixture's one, so the two
    // unwind in the right order.
    ScopedMessageSink escopo2(&status);
    QWidget outra;
    // Shown before the status window opens, to stand for the rest of the application, which is
    // disabled while the status is up.
    outra.show();
    MsgStatus("Aguarde...", 0);
    ASSERT_NE(TFormMsgStatus::Instancia(), nullptr);
    EXPECT_EQ(TFormMsgStatus::Instancia()->Texto(), "Aguarde...");
    EXPECT_FALSE(outra.isEnabled());
    auto *barra = TFormMsgStatus::Instancia()->findChild<QProgressBar *>("pbStatus");
    // Qt draws a bar with the range 0 to 0 as busy. The call with 40 must therefore restore the
    // maximum to 100 as well as set the value.
    EXPECT_EQ(barra->maximum(), 0) << "progress 0 is the waiting animation";
    MsgStatus("Processando", 40);
    EXPECT_EQ(barra->maximum(), 100);
    EXPECT_EQ(barra->value(), 40);
    // The NUL string closes the window. barra was its child, so it is not used after this call.
    MsgStatus(QString(QChar(0)));
    EXPECT_EQ(TFormMsgStatus::Instancia(), nullptr);
    EXPECT_TRUE(outra.isEnabled());
}

TEST_F(DialogosTest, CaixaDeMensagemFechaAJanelaDeStatusEPergunta)
{
    DialogoMessageSink dialogos;
    QWidget outra;
    outra.show();
    // What the box shows while it is open: the status window gone, the
    // other windows enabled again, the buttons' captions.
    bool statusAberto = true, outraHabilitada = false;
    QStringList botoes;
    auto responde = [&](const QString &botao) {
        // Queued before the box opens, because the call that opens it blocks; the timer then fires
        // inside the box's own event loop. The caption is copied since the parameter is gone by
        // that time.
        QTimer::singleShot(0, [&, botao] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            statusAberto = TFormMsgStatus::Instancia() != nullptr;
            outraHabilitada = outra.isEnabled();
            botoes.clear();
            // The captions are collected in a loop of their own, so the list is complete before a
            // click closes the box.
            for (QAbstractButton *b : caixa->buttons()) botoes << b->text();
            for (QAbstractButton *b : caixa->buttons())
                if (b->text() == botao) b->click();
        });
    };
    TFormMsgStatus::Atualiza(QStringLiteral("Aguarde, processando..."), -1);
    // Without a disabled window to begin with, finding it enabled later would prove nothing.
    ASSERT_FALSE(outra.isEnabled());
    responde(QStringLiteral("OK"));
    dialogos.mostra(TipoMensagem::Alerta, QStringLiteral("Atenção"), QStringLiteral("Registro não encontrado."));
    EXPECT_FALSE(statusAberto);
    EXPECT_TRUE(outraHabilitada);

    TFormMsgStatus::Atualiza(QStringLiteral("Aguarde..."), -1);
    // Must equal the caption letter for letter, without the accent. With no match nothing is
    // clicked and the box keeps waiting.
    responde(QStringLiteral("Nao"));
    EXPECT_FALSE(dialogos.pergunta(QStringLiteral("Atenção"), QStringLiteral("Confirma?"), true));
    EXPECT_FALSE(statusAberto);
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Nao")}));
}

TEST_F(DialogosTest, DialogoModalFechaAJanelaDeStatus)
{
    QWidget outra;
    outra.show();
    TFormMsgStatus::Atualiza(QStringLiteral("Aguarde, gerando relatório..."), -1);
    bool statusAberto = true, outraHabilitada = false;
    // The state is sampled while the dialog is being run; the initial values are the opposite of
    // the expected ones, so a script that never ran is noticed.
    Dialogos::SetRoteiro([&](QDialog &) {
        statusAberto = TFormMsgStatus::Instancia() != nullptr;
        outraHabilitada = outra.isEnabled();
    });
    QDialog visualizacao;
    Dialogos::Executa(visualizacao);
    EXPECT_FALSE(statusAberto);
    EXPECT_TRUE(outraHabilitada);
}

TEST_F(DialogosTest, EntradaDeTextoPorGancho)
{
    // The last parameter is both input and output: "x" goes in, and the label "Nome" plus "!"
    // comes out in v.
    Dialogos::SetEntradaTexto([](const QString &, const QString &rotulo, QString &valor) {
        valor = rotulo + "!";
        return true;
    });
    QString v = "x";
    EXPECT_TRUE(InputQuery("T", "Nome", v));
    EXPECT_EQ(v, "Nome!");
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &) { return false; });
    // A false from the hook means cancelled, and InputBox then hands back its default text.
    EXPECT_EQ(InputBox("T", "Nome", "padrão"), "padrão");
    // TearDown clears the dialog script only, so each of these hooks has to be removed by the test
    // itself.
    Dialogos::SetEntradaTexto({});
    Dialogos::SetSeletorPasta([](const QString &, const QString &p) { return p + "/sub"; });
    EXPECT_EQ(SelecionaPasta("Pasta", "/tmp"), "/tmp/sub");
    Dialogos::SetSeletorPasta({});
}

TEST_F(DialogosTest, JanelaDeAcompanhamentoAcumulaLinhasEFechaNoOk)
{
    QWidget outra;
    outra.show();
    MsgStatusCompleto("Importando clientes");
    MsgStatusCompleto("Importando produtos", "1200 registros");
    auto *janela = TFormMsgStatusCompleto::Instancia();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(outra.isEnabled());
    // Each entry ends in a line feed and a blank line parts it from the one before; a second
    // argument is joined to the first by " . . . ".
    EXPECT_EQ(janela->Texto(), "Importando clientes\n\nImportando produtos . . . 1200 registros\n");
    MsgStatusCompleto("");
    EXPECT_EQ(TFormMsgStatusCompleto::Instancia(), nullptr);
    EXPECT_TRUE(outra.isEnabled());

    MsgStatusCompleto("Concluído");
    ASSERT_NE(TFormMsgStatusCompleto::Instancia(), nullptr);
    // The window opened after a close starts with fresh text; the two import lines are gone.
    EXPECT_EQ(TFormMsgStatusCompleto::Instancia()->Texto(), "Concluído\n");
    TFormMsgStatusCompleto::Instancia()->findChild<QPushButton *>("btnOk")->click();
    EXPECT_EQ(TFormMsgStatusCompleto::Instancia(), nullptr);
    EXPECT_TRUE(outra.isEnabled());
}

TEST_F(DialogosTest, NotificadorMostraOTextoSemBloquear)
{
    AloMSN("Pedido 12 recebido.");
    ASSERT_NE(NotificadorAberto(), nullptr);
    EXPECT_EQ(static_cast<QLabel *>(NotificadorAberto())->text(), "Pedido 12 recebido.");
    AloMSN("Pedido 13 recebido.");   // the newer text takes the window's place
    EXPECT_EQ(static_cast<QLabel *>(NotificadorAberto())->text(), "Pedido 13 recebido.");
    NotificadorAberto()->close();
    EXPECT_EQ(NotificadorAberto(), nullptr);

    QStringList vistos;
    // With a hook set the text goes to it and no window opens. The hook refers to a local list, so
    // it is removed before the test ends.
    SetNotificador([&](const QString &t) { vistos << t; });
    AloMSN("Sem janela.");
    SetNotificador({});
    EXPECT_EQ(vistos, QStringList{"Sem janela."});
    EXPECT_EQ(NotificadorAberto(), nullptr);
    EXPECT_TRUE(sink.textos().isEmpty()) << "the notifier is no message box";
}

TEST_F(DialogosTest, DescricaoAuxiliarEditaOTextoDaSessao)
{
    SessaoAtual().textoSessao = "Entregar pela manhã";
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormObsAuxiliar &>(d);
        EXPECT_EQ(f.windowTitle(), "Descrição Auxiliar");
        EXPECT_EQ(f.Texto(), "Entregar pela manhã");
        f.edtObs()->setPlainText(QString(9000, u'x'));
        // 9000 characters come out as exactly kTamanhoMaximo, so the limit also holds for text set
        // by code, where no key is pressed.
        EXPECT_EQ(f.Texto().size(), TFormObsAuxiliar::kTamanhoMaximo);
        f.edtObs()->setPlainText("Entregar à tarde");
        f.btnOkClick();
    });
    EXPECT_EQ(InformaObsAuxiliar(), "Entregar à tarde");
    EXPECT_EQ(SessaoAtual().textoSessao, "Entregar à tarde");

    // Changes the text but never calls btnOkClick, which is what makes this a cancel.
    Dialogos::SetRoteiro([](QDialog &d) { static_cast<TFormObsAuxiliar &>(d).edtObs()->setPlainText("outro"); });
    EXPECT_EQ(InformaObsAuxiliar(), "Entregar à tarde") << "cancelled: the session text stays";
    LimpaSessao();
}

TEST_F(DialogosTest, SenhaDeSuporteFechadaSemVerificador)
{
    EXPECT_FALSE(SolicitaSenhaSuporte("REGRAFISCO1"));
    QStringList areas;
    SetVerificadorSenhaSuporte([&](const QString &area) {
        areas << area;
        return area == "REGRAFISCO1";
    });
    EXPECT_TRUE(SolicitaSenhaSuporte(" regrafisco1 "));
    EXPECT_FALSE(SolicitaSenhaSuporte("SENHAFTP"));
    EXPECT_FALSE(SolicitaSenhaSuporte("  "));
    SetVerificadorSenhaSuporte({});
    EXPECT_FALSE(SolicitaSenhaSuporte("REGRAFISCO1"));
    // Three calls were made with the verifier in place, yet it saw two: the name is trimmed and
    // put in capitals first, and a blank one is refused without asking.
    EXPECT_EQ(areas, (QStringList{"REGRAFISCO1", "SENHAFTP"}));
}

TEST_F(DialogosTest, PerguntaDoProgramaMostraSimENao)
{
    DialogoMessageSink caixa;
    QStringList botoes;
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        QPushButton *nao = nullptr;
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            botoes << b->text();
            if (b->text() == QStringLiteral("Nao"))
                nao = b;
        }
        // The button is remembered and clicked after the loop, since the click closes the box
        // whose children are being walked.
        ASSERT_TRUE(nao);
        nao->click();
    });
    EXPECT_FALSE(caixa.pergunta(QStringLiteral("Atenção"), QStringLiteral("Confirma?"), true));
    // findChildren promises no button order, so the captions are sorted before they are compared.
    botoes.sort();
    EXPECT_EQ(botoes, QStringList({QStringLiteral("Nao"), QStringLiteral("Sim")}));
}

// Cancellation reasons: the dialog, the refusal and the one reason kept per
// document.
#include "EstoqueTest.h"

#include "stock/motivos/InfoMotivo.h"

#include "frame/db/StoredProc.h"
#include "frame/forms/Dialogos.h"

#include <QLineEdit>
#include <QPushButton>

// Checks that a document, identified by its number and table name, keeps a single reason in
// motivos, whichever of the two write paths is used. On the first path SolicitaMotivo opens a
// dialog answered by a script and leaves the answer in the shared InfoMotivo(), from which
// GravaMotivo() then writes, so the two run in that order. The second path calls usp_IncluiMotivo
// directly and involves no dialog.
class MotivosTest : public EstoqueTest
{
protected:
    void TearDown() override
    {
        // The script is set through a static call, so it is not tied to this object's lifetime;
        // one of them holds a reference to a test's local variable and must not stay installed.
        Dialogos::SetRoteiro(nullptr);
        EstoqueTest::TearDown();
    }
    // The person types `texto` and clicks the button.
    void Responde(const QString &texto, const char *botao = "btnSalvar")
    {
        // Copies its captures because the script runs later, inside SolicitaMotivo, when Responde
        // has already returned. The cast is unchecked, so no other dialog may open while this
        // script is set.
        Dialogos::SetRoteiro([=](QDialog &d) {
            auto &f = static_cast<TFormInfoMotivo &>(d);
            f.edtMotivo()->setText(texto);
            // QLineEdit::setText does not emit textEdited, so the signal of real typing is raised
            // by hand.
            emit f.edtMotivo()->textEdited(texto);
            f.findChild<QPushButton *>(QLatin1String(botao))->click();
        });
    }
    QString motivo(int c, const char *t)
    {
        return Valor(QStringLiteral("SELECT motivo FROM motivos WHERE codvinculo = %1 AND tabela = '%2'").arg(c).arg(QLatin1String(t)))
            .toString()
            .trimmed();
    }
};

TEST_F(MotivosTest, SegundoCancelamentoSubstituiOMotivo)
{
    Responde(QStringLiteral("cliente desistiu"));
    // The padded lower-case table name must come out as AT_PEDIDO, the form the later lookup uses.
    EXPECT_TRUE(SolicitaMotivo(15, QStringLiteral(" at_pedido ")));
    EXPECT_EQ(InfoMotivo().Tabela, QStringLiteral("AT_PEDIDO"));
    EXPECT_EQ(InfoMotivo().CodVinculo, 15);
    EXPECT_EQ(InfoMotivo().Motivo, QStringLiteral("CLIENTE DESISTIU"));
    GravaMotivo();
    Responde(QStringLiteral("PRECO ERRADO"));
    SolicitaMotivo(15, QStringLiteral("AT_PEDIDO"));
    GravaMotivo();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM motivos")), 1);
    EXPECT_EQ(motivo(15, "AT_PEDIDO"), QStringLiteral("PRECO ERRADO"));

    // a note kept by its caller with no text only removes the earlier one
    InfoMotivo() = tInfoMotivo{QStringLiteral("AT_PEDIDO"), 15, QStringLiteral("  ")};
    // Two spaces count as no text: the count falls from 1 to 0 and no blank row takes its place.
    GravaMotivo();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM motivos")), 0);
}

TEST_F(MotivosTest, SemMotivoAbortaSemGravar)
{
    Responde(QString(), "btnCancelar");
    EXPECT_THROW(SolicitaMotivo(3, QStringLiteral("VENDA")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Solicitação abortada - Motivo não informado."));
    EXPECT_TRUE(InfoMotivo().Tabela.isEmpty());

    // "Salvar" on an empty reason keeps the dialog open with the required-field message
    mensagens.limpa();
    bool aberto = false;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<TFormInfoMotivo &>(d);
        f.edtMotivo()->setText(QStringLiteral("   "));
        f.findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
        // Read between the click and the reject, because only at this moment does it tell whether
        // the click closed the dialog.
        aberto = !f.Confirmado();
        d.reject();
    });
    EXPECT_THROW(SolicitaMotivo(3, QStringLiteral("VENDA")), EAbort);
    EXPECT_TRUE(aberto);
    // Takes the first message, since the reject that follows adds the abort message after it.
    EXPECT_EQ(mensagens.textos().value(0), QStringLiteral("Favor informar o campo \"Motivo\"."));
}

TEST_F(MotivosTest, RotinaIncluiMotivoSubstituiOMotivoDoRegistro)
{
    RegistraRotinaMotivo();
    const auto inclui = [](int codigo, const char *tabela, const char *texto) {
        tStoredProc sp;
        sp.SetProcedureName(QStringLiteral("usp_IncluiMotivo"));
        sp.SetParams({codigo, QString::fromLatin1(tabela), QString::fromLatin1(texto)});
        sp.ExecProc();
    };
    inclui(15, "ENTREGA", "PRIMEIRO");
    inclui(16, "ENTREGA", "OUTRO PEDIDO");
    inclui(15, "DEVOLUC", "OUTRA TABELA");
    inclui(15, "ENTREGA", "SEGUNDO");
    // Four calls leave three rows: only the last repeats both number and table, so it replaces
    // PRIMEIRO, while a match on just one of the two stays separate.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM motivos")), 3);
    EXPECT_EQ(motivo(15, "ENTREGA"), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(motivo(16, "ENTREGA"), QStringLiteral("OUTRO PEDIDO"));
    EXPECT_EQ(motivo(15, "DEVOLUC"), QStringLiteral("OUTRA TABELA"));
}

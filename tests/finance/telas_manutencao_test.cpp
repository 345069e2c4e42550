// The finance maintenance screens driven by control name: manual settlement,
// the automatic write-offs, the document edit and the bearer and ICMS-rate
// registers.
#include "FinanceTest.h"

#include "finance/UnitFinancBaixaAutomatica.h"
#include "finance/UnitFinancEditarDocto.h"
#include "finance/UnitFinancQuitacaoManual.h"
#include "finance/UnitRegPortador.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TelasManutencaoTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (HasFatalFailure()) return;
        cliente(10, QStringLiteral("JOAO DA SILVA"));
        hoje = QDate::currentDate();
        Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
        Config(QStringLiteral("RECJUROS"), QStringLiteral("0,1"));
        Config(QStringLiteral("RECCARENCIA"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        SessaoAtual().direitos.clear();
        SetValidadorUF({});
        FinanceTest::TearDown();
    }
    QDate hoje;
};

TEST_F(TelasManutencaoTest, QuitacaoManualComDireitoNegadoEEscDuasVezes)
{
    receber(1, QStringLiteral("NT-000123"), 10, hoje.addDays(-10), R("100"));
    SessaoAtual().direitos = QStringLiteral("nFinancDescAcresNaQuitacao");   // denied
    TFormFinancQuitacaoManual f;
    f.SetTag(1);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber"));
    EXPECT_FALSE(f.Controle<QPushButton>("btnOK")->isVisible());
    f.edtRefcia->setText(QStringLiteral("123"));
    f.edtDtQuitacao->SetData(hoje);
    f.btnBuscarClick();
    ASSERT_TRUE(f.Carregado());
    EXPECT_EQ(f.pnlDocto->text(), QStringLiteral("NT-000123/1"));
    EXPECT_EQ(f.pnlAberto->text(), QStringLiteral("100,00 "));
    EXPECT_EQ(f.edtDescAcres->Valor(), R("3"));
    EXPECT_EQ(f.edtTotal->Valor(), R("103"));
    EXPECT_FALSE(f.edtDescAcres->isEnabled());   // the right is denied: the charge stays in the total
    EXPECT_TRUE(f.edtTotal->isEnabled());
    EXPECT_TRUE(f.Controle<QPushButton>("btnOK")->isVisible());

    // Esc with a document loaded goes back to the search; a second one closes
    f.FormKeyDown(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Carregado());
    EXPECT_TRUE(f.edtRefcia->text().isEmpty());
    f.FormKeyDown(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TelasManutencaoTest, QuitacaoManualPagaEVoltaParaAPesquisa)
{
    receber(1, QStringLiteral("NT-000123"), 10, hoje.addDays(-10), R("100"));
    TFormFinancQuitacaoManual f;
    f.SetTag(1);
    f.show();
    f.edtRefcia->setText(QStringLiteral("999"));
    f.edtDtQuitacao->SetData(hoje);
    EXPECT_THROW(f.btnBuscarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    f.edtRefcia->setText(QStringLiteral("123"));
    f.btnBuscarClick();
    EXPECT_TRUE(f.edtDescAcres->isEnabled());
    f.edtDescAcres->SetValor(R("-5"));
    f.edtDescAcresExit();
    EXPECT_EQ(f.edtTotal->Valor(), R("95"));
    f.btnOkClick();
    ASSERT_GT(f.UltimaOperacao(), 0);
    EXPECT_FALSE(f.Carregado());
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 1")), R("-5"));
}

TEST_F(TelasManutencaoTest, BaixaAutomaticaRespondendoNaoNadaGrava)
{
    cliente(20, QStringLiteral("FORNECEDOR"));
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("10"));
    TFormFinancBaixaAutomatica f;
    f.show();
    f.edtDt1->SetData(hoje);
    f.edtDt2->SetData(hoje);
    f.edtResp->setText(QStringLiteral("0"));
    f.edtPort->setText(QStringLiteral("0"));
    mensagens.respostas = {true, false};   // "Dados OK?" yes, the write-off no
    f.btnOkClick();
    EXPECT_EQ(f.UltimaOperacao(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pagar WHERE codigo = 1")), QStringLiteral("AB"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagop")), 0);
    mensagens.respostas = {true, true};
    f.btnOkClick();
    EXPECT_GT(f.UltimaOperacao(), 0);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pagar WHERE codigo = 1")), QStringLiteral("PG"));
}

TEST_F(TelasManutencaoTest, EdicaoSemMudarValorEManterDados)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("100"));
    receber(2, QStringLiteral("NT-000001"), 10, hoje.addDays(30), R("100"), Currency::fromRaw(-1), QStringLiteral("AB"),
            QStringLiteral("2"));
    TFormFinancEditarDocto f;
    f.SetTag(1);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber - Alteração do Registro"));
    f.boxOutrasParc->setChecked(true);
    f.edtDocto->setText(QStringLiteral("NT-000001"));
    f.edtParcela->setText(QStringLiteral("1"));
    f.edtResp->setText(QStringLiteral("10"));
    f.btnProcessaClick();
    ASSERT_TRUE(f.Carregado());
    EXPECT_EQ(f.edtValorNovo->Valor(), R("100"));
    f.edtVencto->SetData(hoje.addDays(3));
    // unchanged value: only "Dados OK?" is asked, no user confirmation
    int janelas = 0;
    Dialogos::SetRoteiro([&](QDialog &d) { ++janelas; d.reject(); });
    f.btnSalvarClick();
    Dialogos::SetRoteiro({});
    EXPECT_EQ(janelas, 0);
    EXPECT_FALSE(f.Carregado());
    EXPECT_EQ(valor(QStringLiteral("SELECT vencto FROM receber WHERE codigo = 1")).toDate(), hoje.addDays(3));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM receber WHERE codigo = 1")), R("100"));
    // only the instalment was cleared for the next one
    EXPECT_EQ(f.edtDocto->text(), QStringLiteral("NT-000001"));
    EXPECT_EQ(f.edtResp->text(), QStringLiteral("10"));
    EXPECT_TRUE(f.edtParcela->text().isEmpty());

    // a changed value needs the confirmation: refused, nothing written
    f.edtParcela->setText(QStringLiteral("2"));
    f.btnProcessaClick();
    f.edtValorNovo->SetValor(R("80"));
    Dialogos::SetRoteiro([&](QDialog &d) { ++janelas; d.reject(); });
    EXPECT_THROW(f.btnSalvarClick(), EAbort);
    Dialogos::SetRoteiro({});
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Solicitação não confirmada."));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 2")), R("100"));
}

TEST_F(TelasManutencaoTest, PortadorSemRelancarGravaZero)
{
    RegistraModelosDoFrame(dados());
    TFormRegPortador f;
    f.show();
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F5));
    f.Controle<QLineEdit>("edtNOME")->setText(QStringLiteral("CARTEIRA"));
    f.edtRELANCPAG->setChecked(false);
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F7));
    EXPECT_EQ(texto(QStringLiteral("SELECT relancpag FROM portador WHERE nome = 'CARTEIRA'")), QStringLiteral("0"));
}

TEST_F(TelasManutencaoTest, EstadoDesconhecidoFicaNoCampo)
{
    SetValidadorUF([](const QString &uf) {
        if (uf == QLatin1String("SC")) return 42;
        MsgAlerta(QStringLiteral("Estado desconhecido na tabela interna do IBGE: '") + uf + QStringLiteral("'."));
        return 0;
    });
    RegistraModelosDoFrame(dados());
    TFormRegAliquota f;
    f.show();
    f.edtESTADO->setText(QStringLiteral("XX"));
    EXPECT_FALSE(f.edtESTADOExit());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Estado desconhecido na tabela interna do IBGE: 'XX'."));
    EXPECT_EQ(f.edtESTADO->text(), QStringLiteral("XX"));
    f.edtESTADO->setText(QStringLiteral("SC"));
    EXPECT_TRUE(f.edtESTADOExit());
    f.edtESTADO->clear();
    EXPECT_TRUE(f.edtESTADOExit());
}

}  // namespace

// The delivery screens driven offscreen by control name: the register opened
// from the DAV consult and the special orders, the consult's actions and
// timer, and a counter sale's delivery data.
#include "EntregaTest.h"
#include "TelasLogisticaTest.h"
#include "common/Povoado.h"

#include "logistics/AcoesLogistica.h"
#include "logistics/entregas/UnitVndEntregaCon.h"
#include "logistics/entregas/UnitVndEntregaEcf.h"
#include "logistics/entregas/UnitVndEntregaReg.h"

#include "frame/app/Acoes.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"
#include "sales/dav/UnitDavCon.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the delivery screens over the data of EntregaTest. Scripts in roteiros run while a dialog
// is shown, and veRegistro is the shared way to look into the delivery register, which is closed
// again by the time the opening function returns.
class TelasEntregasTest : public Povoado<TelasLogisticaTest<EntregaTest>>
{
protected:
    void Povoa() override
    {
        RegistraAcoesLogistica();
    }
    // the register as the script saw it when it was shown
    struct Visto { int codigo = -1; bool f7 = false, f6 = false, programacao = false, definicao = false; };
    // Queues a script that notes the state of the register before depois changes anything in it. v
    // is held by reference and has to outlive the dialog. Its codigo starts at -1, so a register
    // that was never shown can be told from a new delivery, whose code is 0.
    void veRegistro(Visto &v, std::function<void(TFormVndEntregaReg &)> depois = {})
    {
        roteiros << [&v, depois](QDialog &d) {
            // The cast to a reference throws if another kind of dialog was opened, so a wrong
            // screen fails the test instead of being read as a register.
            auto &f = dynamic_cast<TFormVndEntregaReg &>(d);
            v.codigo = f.Dados().cab.codigo;
            v.f7 = f.Controle(QStringLiteral("btnF7"))->isEnabled();
            v.f6 = f.btnF6->isEnabled();
            // isVisibleTo asks whether the button would be seen with the form on screen, which
            // does not depend on the window being displayed.
            v.programacao = f.btnProgramacao->isEnabled() && f.btnProgramacao->isVisibleTo(&f);
            v.definicao = f.ModoDefinicao();
            if (depois) depois(f);
        };
    }
};

} // namespace

// The opening function takes a delivery code and a DAV code. With 30 and 0 it shows that delivery;
// with 0 and 50 it starts a new delivery of DAV 50, here saved from inside the script.
TEST_F(TelasEntregasTest, DavConsultaAbreAUltimaOuDefineUma)
{
    Gravada(30, QStringLiteral("C"), {{1, "4", "4", "0", false}}, {});
    Visto v;
    veRegistro(v);
    AbrirEntregaDefinicao(30, 0);
    EXPECT_EQ(v.codigo, 30);
    EXPECT_TRUE(v.definicao);
    EXPECT_FALSE(v.f7);   // a cancelled delivery is only shown
    EXPECT_FALSE(v.f6);

    // a new delivery of the DAV: select everything and save
    Visto n;
    veRegistro(n, [this](TFormVndEntregaReg &f) {
        // F6 opens an options dialog on top of the register. Its script is queued from within the
        // running one, just before the click, because the click does not return until that dialog
        // is closed.
        roteiros << [](QDialog &d) {
            auto &e = dynamic_cast<TFormEscolheOpcao &>(d);
            e.Marca(0);
            e.btnOkClick();
        };
        f.btnF6->click();
        // Itens counts from 0 while the grid keeps row 0 for headings, so item 0 is grid row 1.
        EXPECT_EQ(f.Dados().Itens[0].qtEntregar, Currency(4));
        EXPECT_EQ(f.grid()->Cells(TFormVndEntregaReg::cQtEntregar, 1), QStringLiteral("4"));
        EXPECT_EQ(f.grid()->Cells(TFormVndEntregaReg::cEncomenda, 3), QStringLiteral("Sim"));
        f.edtCep->setText(QStringLiteral("89200000"));
        f.Controle<QPushButton>(QStringLiteral("btnF7"))->click();
    });
    SetAberturaEntregaDav(AbrirEntregaDefinicao);
    AbrirEntregaDefinicao(0, 50);
    EXPECT_EQ(n.codigo, 0);
    // The save splits the DAV into two deliveries. The cancelled delivery 30 is left out of this
    // count by its position.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega WHERE davpre = 50 AND posicao <> 'C'")), 2);
    // The two new deliveries are in 'B' and 'E'. MAX compares the letters and gives 'E', and the
    // next query finds the 'B' one, so together with the count of 2 there is one of each.
    EXPECT_EQ(Txt(QStringLiteral("SELECT MAX(posicao) FROM entrega WHERE davpre = 50 AND codigo <> 30")), QStringLiteral("E"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT endereco FROM entrega WHERE davpre = 50 AND posicao = 'B'")), QStringLiteral("RUA A Nº 12 - CASA 2"));
}

// The same steps run on two deliveries in position 'B' that differ in their DAV: the default one
// has a sale and DAV 52 has none, and scheduling is offered for the first one alone.
TEST_F(TelasEntregasTest, ProgramacaoSoParaDavVendido)
{
    Gravada(31, QStringLiteral("B"), {{1, "4", "4", "0", false}}, {});
    Visto v;
    veRegistro(v, [](TFormVndEntregaReg &f) {
        f.grid()->SetRow(1);
        // Scheduling acts on the selected row, so the row is set first. The panel opens inside the
        // register itself, not as another dialog, and comes filled with the 4 units to deliver.
        f.btnCtrlEClick();
        EXPECT_TRUE(f.pnlProgramacao->isVisibleTo(&f));
        EXPECT_EQ(f.edtQtProg->Valor(), Currency(4));
        f.edtDtProg->SetData(QDate(2026, 6, 2));
        f.edtHrProg->setText(QStringLiteral("09:30"));
        f.btnOKClick();
        // An ASSERT inside a script leaves the script and not the test: the body goes on after the
        // register closes.
        ASSERT_EQ(f.Dados().Itens[0].programacoes.size(), 1);
        EXPECT_EQ(f.gridP->Cells(2, 1), QStringLiteral("Aberto"));
        EXPECT_EQ(f.grid()->Cells(TFormVndEntregaReg::cProgramado, 1), QStringLiteral("4"));
    });
    AbrirEntregaProgramacao(31);
    EXPECT_TRUE(v.programacao);

    Dav(52, 0);
    Gravada(32, QStringLiteral("B"), {{1, "4", "4", "0", false}}, {}, 52);
    Visto semVenda;
    veRegistro(semVenda);
    AbrirEntregaProgramacao(32);
    EXPECT_FALSE(semVenda.programacao);
}

// Takes two deliveries through the consult. 40 has item 2 without a schedule, and 41 has its
// single item scheduled in full, so finishing them differs by one question.
TEST_F(TelasEntregasTest, ConsultaFinalizaEMarcaEmTransito)
{
    Gravada(40, QStringLiteral("A"), {{1, "3", "3", "0", false}, {2, "1", "1", "0", false}}, {{1, "3", "A", 0}});
    Gravada(41, QStringLiteral("A"), {{1, "3", "3", "0", false}}, {{1, "3", "A", 0}});
    // The search below does not touch the consult's dates, so the deliveries are moved to the
    // present moment to fall within the period it starts with.
    SQL_Executa(QStringLiteral("UPDATE entrega SET data = :d"), {{QStringLiteral("d"), QDateTime::currentDateTime()}});
    TFormVndEntregaCon f;
    f.show();
    // The timer may fire before the first search. It must then leave the consult without a result
    // instead of running a search of its own.
    f.tmrRefreshTimer();   // nothing open yet
    EXPECT_FALSE(f.EmResultado());
    f.btnPesquisar->click();
    ASSERT_TRUE(f.EmResultado());
    EXPECT_EQ(f.tQry.RecordCount(), 2);

    // delivery 41: every line confirmed, no second question
    f.tQry.Last();
    // One answer is enough here, for the general confirmation. The count of exactly 1 shows the
    // question is not repeated.
    mensagens.respostas = {true};
    f.btnFinalizar->click();
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 41")), QStringLiteral("F"));
    EXPECT_EQ(mensagens.textos().count(QStringLiteral("Confirma a entrega dos itens programados?")), 1);
    EXPECT_FALSE(mensagens.textos().join(u'|').contains(QStringLiteral("itens não confirmados")));

    // delivery 40: the item never scheduled asks again; Yes forces "F"
    f.tQry.First();
    // The earlier messages are dropped first, so that the text found below can come from delivery
    // 40 alone.
    mensagens.limpa();
    // The first Yes confirms the scheduled items and the second accepts the item that was never
    // scheduled.
    mensagens.respostas = {true, true};
    f.btnFinalizar->click();
    EXPECT_TRUE(mensagens.textos().join(u'|').contains(QStringLiteral("O registro contém itens não confirmados em Entrega.")));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 40")), QStringLiteral("F"));

    // The position is changed directly in the table, behind the consult's back. The timer has to
    // read the rows again for the change to be seen, and btnTransito then starts from that open
    // delivery.
    Exec(QStringLiteral("UPDATE entrega SET posicao = 'A' WHERE codigo = 41"));
    f.tmrRefreshTimer();
    f.tQry.Last();
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed(), QStringLiteral("A"));
    mensagens.respostas = {true};
    f.btnTransito->click();
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 41")), QStringLiteral("T"));

    mensagens.limpa();
    // At this point 40 is finished and 41 is in transit, so there is nothing left to send to a
    // load list and the consult says so in a message.
    f.btnExportar->click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi encontrado item com programação disponível para envio a Romaneio."));
}

TEST_F(TelasEntregasTest, ExpedicaoSemNadaParaExpedir)
{
    Gravada(42, QStringLiteral("A"), {{1, "3", "3", "0", false}}, {{1, "3", "A", 0}});
    SQL_Executa(QStringLiteral("UPDATE entrega SET data = :d"), {{QStringLiteral("d"), QDateTime::currentDateTime()}});
    TFormVndEntregaCon f;
    f.show();
    f.btnPesquisar->click();
    // The handler is called directly instead of through the button's click, so the refusal comes
    // straight back to Recusa.
    EXPECT_EQ(Recusa([&] { f.btnExpedicaoClick(); }), QStringLiteral("Registro não encontrado."));
}

TEST_F(TelasEntregasTest, MenuAbreAMovimentacao)
{
    const AcaoMenu *a = RegistroAcoes::instancia().busca(QStringLiteral("nVndEntregaMov"));
    // The search gives a null pointer when there is no such action, so the test has to stop here
    // before reading its fields.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pai, QStringLiteral("nVndEntrega"));
    QString aberta;
    // aberta stays empty if the action opens nothing, and the comparison below then fails.
    roteiros << [&aberta](QDialog &d) { aberta = d.objectName(); };
    RegistroAcoes::instancia().executa(QStringLiteral("nVndEntregaMov"));
    EXPECT_EQ(aberta, QStringLiteral("FormVndEntregaCon"));
}

// Sale 100 starts marked 'N' for delivery and with no delivery record. Opening the form says so,
// and its OK writes the record in position 'A' and turns the sale's mark to 'S'.
TEST_F(TelasEntregasTest, DadosDeEntregaDaVendaDeBalcao)
{
    Exec(QStringLiteral("UPDATE venda SET entrega = 'N' WHERE codigo = 100"));
    roteiros << [](QDialog &d) {
        auto &f = dynamic_cast<TFormVndEntregaEcf &>(d);
        EXPECT_EQ(f.edtEndereco->text(), QStringLiteral("RUA A Nº 12"));
        EXPECT_EQ(f.lblNomeEntregador->text(), QStringLiteral(" Nenhum"));
        // The deliverer is optional: with the field emptied, OK still saves.
        f.edtEntregador->clear();
        f.btnOkClick();
    };
    AbrirForm<TFormVndEntregaEcf>(100);
    EXPECT_EQ(mensagens.textos().first(), QStringLiteral("Não há registro de entrega vinculado a esta venda."));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM venda_ent WHERE nvenda = 100")), QStringLiteral("A"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT resp_ent FROM venda_ent WHERE nvenda = 100")), QStringLiteral("NULL"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT entrega FROM venda WHERE codigo = 100")), QStringLiteral("S"));
}

// the deliverer is a carrier: a known one shows its name, a code left unchosen in the lookup is emptied
TEST_F(TelasEntregasTest, EntregadorDaVendaDeBalcaoPelaPesquisaDeTransportadoras)
{
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, tpcad) VALUES (8, 'FRETES', 'A', 'T')"));
    // The '?' marks a script that never ran. The expected result is an empty string, so an empty
    // initial value would pass without testing anything.
    QString nome, aposPesquisa = QStringLiteral("?");
    roteiros << [&](QDialog &d) {
        auto &f = dynamic_cast<TFormVndEntregaEcf &>(d);
        f.edtEntregador->setText(QStringLiteral("8"));
        f.edtEntregadorExit();
        nome = f.lblNomeEntregador->text();
        // No carrier has the code 999, so leaving the field opens the lookup. No script is queued
        // for it and it closes without a choice.
        f.edtEntregador->setText(QStringLiteral("999"));
        f.edtEntregadorExit();
        // Code and name are joined so that one comparison with an empty string covers both: a name
        // left over from carrier 8 would fail it too.
        aposPesquisa = f.edtEntregador->text() + f.lblNomeEntregador->text();
        d.reject();
    };
    AbrirForm<TFormVndEntregaEcf>(100);
    EXPECT_EQ(nome, QStringLiteral("FRETES"));
    EXPECT_EQ(aposPesquisa, QString()) << "closing the lookup without a choice empties the deliverer";
}

// Special orders: settling from the store balance (partly when short),
// cancelling under a supervisor, the refusals of the purchasing buttons.
#include "../VendaTest.h"
#include "common/Povoado.h"

#include "sales/AcoesVendas.h"
#include "sales/documento/Venda.h"
#include "sales/pedidos/UnitVndEncomenda.h"
#include "stock/dialogos/DialogosLote.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>

// Drives the special-order form over one pending order of 10 pieces, sold at 950 on sale 1000, and
// checks the order row, the stock and the postings it leaves. Povoa fills the tables, makes the
// supervisor release answer with code 9 and runs the search, so a test starts with the order on
// screen. Answers to the form's questions are queued in mensagens.respostas before the click that
// asks them. Some tests change the database behind the form to see that settling and cancelling
// follow the stored state.
class EncomendaTest : public Povoado<VendaTest>
{
protected:
    void Povoa() override
    {
        Produto(1, QStringLiteral("GELADEIRA"), Currency(1000));
        Cliente(3);
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, codfil, flagvnd) "
                            "VALUES (1000, 55, '2026-03-01 10:00:00', 3, 10000, 1, 'PE')"));
        Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, codfil) "
                            "VALUES (1, '2026-03-01 10:00:00', 'VE', '1000', -10, 950, 0, 1)"));
        // The order refers to the sale's item by its key, so the key given by the database is read
        // back first.
        const int chave = Int(QStringLiteral("SELECT MAX(chavepri) FROM razaloja"));
        // issued on the day the form searches: it takes its dates when built, which may be before midnight
        Exec(QStringLiteral("INSERT INTO estencomenda (codigo, processo, razaloja, codprod, quant, status, emissao, coduser, qtbaixa) "
                            "VALUES (1, 1000, %1, 1, 10, 'P', '%2', 1, 0)")
                 .arg(chave)
                 .arg(f.edtData1->Data().toString(QStringLiteral("yyyy-MM-dd 08:00:00"))));
        SetLiberacaoSupervisorVenda([](const QString &) { return 9; });
        f.show();
        f.btnPesquisarClick();
    }
    // The supervisor hook is not part of the fixture and would outlive it, so it is reset before
    // the base class cleans up.
    void TearDown() override
    {
        if (HasFailure()) fprintf(stderr, "MSGS: %s\n", qPrintable(mensagens.textos().join(QStringLiteral(" | "))));
        SetLiberacaoSupervisorVenda({});
        VendaTest::TearDown();
    }
    QString status() { return Txt(QStringLiteral("SELECT status FROM estencomenda WHERE codigo = 1")); }
    // Settlements post negative quantities under EN-, so 4 pieces settled read as -4. With no
    // posting the sum is NULL and reads as zero.
    Currency postado() { return Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE movto = 'EN-' AND processo = '1'")); }

    // Built with the fixture, ahead of Povoa, which needs its start date.
    TFormVndEncomenda f;
};

TEST_F(EncomendaTest, BaixaParcialPeloSaldoDaLoja)
{
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("3.CLIENTE"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("unitario")).AsCurrency(), Currency(950));
    EXPECT_EQ(CorEncomenda(QStringLiteral("P"), false), QColor(Qt::blue));

    // With no balance at all there is not even a part to settle, so the form refuses outright.
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral("Saldo em estoque insuficiente para esta operação."));
    Saldo(1, Currency(4));
    // 4 in store against 10 ordered makes the form offer a partial settlement; answering no must
    // post nothing.
    mensagens.respostas = {false};
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral(" Operação cancelada!"));
    EXPECT_TRUE(mensagens.textos()[0].contains(QStringLiteral(" Quantidade saldo: 4\n Quantidade da Encomenda: 10")));
    EXPECT_TRUE(postado().isZero());

    // One yes to settle in part and one to confirm.
    mensagens.respostas = {true, true};
    f.btnFinalizarClick();
    // A partial settlement keeps the order pending and records the 4 pieces in qtbaixa, so the
    // next one knows that 6 are left.
    EXPECT_EQ(status(), QStringLiteral("P"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtbaixa FROM estencomenda WHERE codigo = 1")), Currency(4));
    EXPECT_EQ(Int(QStringLiteral("SELECT useratu FROM estencomenda WHERE codigo = 1")), 9);
    EXPECT_EQ(postado(), Currency(-4));
    // The posting takes the price of the sale, 950, not the product's 1000.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE movto = 'EN-'")), Currency(950));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 1")), Currency(0));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído com sucesso!"));

    // the rest once the goods are in: settled in full
    Exec(QStringLiteral("UPDATE estqt SET qtl = 6 WHERE codprod = 1 AND codfil = 1"));
    // The 6 in store cover the 6 still open, so there is no partial question and one yes is
    // enough.
    mensagens.respostas = {true};
    f.btnFinalizarClick();
    EXPECT_EQ(status(), QStringLiteral("F"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtbaixa FROM estencomenda WHERE codigo = 1")), Currency(10));
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral("Só é possível finalizar encomendas com situação Pendente."));
}

// A write-off whose posting fails says so and leaves the order as it was.
TEST_F(EncomendaTest, BaixaQueFalhaAoPostarNaoGravaNada)
{
    Saldo(1, Currency(10));
    // With 10 in store the balance is enough, and the missing table makes the posting itself fail.
    Exec(QStringLiteral("DROP TABLE razaloja"));
    mensagens.respostas = {true};
    mensagens.limpa();
    EXPECT_ANY_THROW(f.btnFinalizarClick());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha no processamento da transação atual."));
    // The last status text must be empty, so no progress note is left on screen. The default "-"
    // makes the check fail when no status was shown at all.
    EXPECT_EQ(mensagens.statusTextos().value(mensagens.statusTextos().size() - 1, QStringLiteral("-")), QString());
    EXPECT_EQ(status(), QStringLiteral("P"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtbaixa FROM estencomenda WHERE codigo = 1")), Currency(0));
}

TEST_F(EncomendaTest, CancelamentoNaoMexeNoEstoqueEGuardaOSupervisor)
{
    // Supervisor code 0 means the release was refused.
    SetLiberacaoSupervisorVenda([](const QString &) { return 0; });
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Acesso de supervisão não liberado."));
    SetLiberacaoSupervisorVenda([](const QString &) { return 9; });
    mensagens.respostas = {true};
    f.btnCancelarClick();
    EXPECT_EQ(status(), QStringLiteral("C"));
    EXPECT_EQ(Int(QStringLiteral("SELECT useratu FROM estencomenda WHERE codigo = 1")), 9);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'EN-'")), 0);
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Só é possível cancelar encomendas com situação Pendente."));
}

// The row on the screen may be older than the order: one cancelled or
// settled at another station after the search is neither settled nor
// cancelled again, and a part settled meanwhile is not settled twice.
TEST_F(EncomendaTest, SituacaoLidaNaHoraDaBaixaOuDoCancelamento)
{
    Saldo(1, Currency(10));
    // Six pieces are settled behind the form, whose row still says 0. Reading the stored figure
    // leaves 10 - 6 = 4 to post; trusting the row would post 10.
    Exec(QStringLiteral("UPDATE estencomenda SET qtbaixa = 6 WHERE codigo = 1"));
    mensagens.respostas = {true};
    f.btnFinalizarClick();
    EXPECT_EQ(postado(), Currency(-4));
    EXPECT_EQ(status(), QStringLiteral("F"));

    Exec(QStringLiteral("UPDATE estencomenda SET status = 'P', qtbaixa = 0 WHERE codigo = 1"));
    // The search puts the pending order back on screen, so that the next update makes the row out
    // of date.
    f.btnPesquisarClick();
    Exec(QStringLiteral("UPDATE estencomenda SET status = 'C' WHERE codigo = 1"));
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral("Só é possível finalizar encomendas com situação Pendente."));
    EXPECT_EQ(postado(), Currency(-4));

    Exec(QStringLiteral("UPDATE estencomenda SET status = 'F' WHERE codigo = 1"));
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Só é possível cancelar encomendas com situação Pendente."));
    EXPECT_EQ(status(), QStringLiteral("F"));
}

TEST_F(EncomendaTest, CompraRecusaVinculosEFiltroPorSituacao)
{
    Exec(QStringLiteral("UPDATE estencomenda SET cotacao = 12 WHERE codigo = 1"));
    f.refreshInterno();
    EXPECT_EQ(Recusa([&] { f.btnCotacaoClick(); }), QStringLiteral(" Há uma cotação aberta para este item. "));
    Exec(QStringLiteral("UPDATE estencomenda SET cotacao = NULL, pedcompra = 4 WHERE codigo = 1"));
    f.refreshInterno();
    EXPECT_EQ(Recusa([&] { f.btnPedidoCompraClick(); }), QStringLiteral(" Há um pedido vinculado a este item. "));
    Exec(QStringLiteral("UPDATE estencomenda SET pedcompra = NULL WHERE codigo = 1"));
    f.refreshInterno();
    // With both links cleared the refusal changes, which shows that the earlier one came from the
    // link.
    EXPECT_EQ(Recusa([&] { f.btnPedidoCompraClick(); }), QStringLiteral("Função indisponível neste momento."));

    f.Comecar();
    f.cbxSituacao->setCurrentIndex(2);
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Registro não encontrado."));
    f.cbxSituacao->setCurrentIndex(0);
    // Moves the start past the end date the form still holds.
    f.edtData1->SetData(QDate::currentDate().addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(EncomendaTest, SaldoAbreOSaldoDoProdutoPelasVendas)
{
    RegistraAcoesVendas();
    int produto = 0;
    // The script runs for the dialogs opened. The product code travels in the form's Tag, and the
    // cast passes over dialogs of other kinds.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *p = dynamic_cast<TFormPadrao *>(&d)) produto = p->Tag();
    });
    f.btnSaldoClick();
    // Removed before the test ends, because the script holds a reference to the local produto.
    Dialogos::SetRoteiro({});
    EXPECT_EQ(produto, 1);
    // the purchasing and delivery screens are not part of this build
    EXPECT_EQ(Recusa([&] { f.btnPedidoCompraClick(); }), QStringLiteral("Função indisponível neste momento."));
}

// With lot control the order is settled from the lot the person picks:
// a lot short of the order (negative lots allowed) is refused, one that
// holds it gives the posting its lot.
TEST_F(EncomendaTest, BaixaPorLoteUsaOLoteEscolhido)
{
    RegistraModelosDoFrame(dados());
    RegistraPesquisaEstoque();   // the lot dialog reads the product through the search
    InstalaDialogosLote();
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    // Lets the dialog accept 10 pieces on a lot that holds 4, so the refusal below comes from the
    // settlement's own check.
    Config(QStringLiteral("Est_LoteNegativo"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("UPDATE estoque SET lote = '1' WHERE codigo = 1"));
    Lote(10, 1, QDate(2026, 9, 1));
    Saldo(1, Currency(4), 10);
    // the person puts the whole order on the lot's row
    Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *l = dynamic_cast<TFormEstInformaLote *>(&d)) {
            l->grid()->SetRow(1);
            l->EnterNaLinha();
        }
    });
    mensagens.respostas = {true};   // "Dados OK?" on the lot's row
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral("Saldo em estoque deste lote é insuficiente para esta operação."));
    EXPECT_TRUE(postado().isZero());
    EXPECT_EQ(status(), QStringLiteral("P"));

    // 12 in the lot cover the 10 ordered and leave the 2 checked at the end.
    Exec(QStringLiteral("UPDATE estqt SET qtl = 12 WHERE lote = 10"));
    mensagens.respostas = {true, true};   // the lot's row, then the settlement
    f.btnFinalizarClick();
    Dialogos::SetRoteiro({});
    EXPECT_EQ(status(), QStringLiteral("F"));
    EXPECT_EQ(postado(), Currency(-10));
    // The posting must name the lot picked, or the lot's balance and the postings would not agree.
    EXPECT_EQ(Int(QStringLiteral("SELECT lote FROM razaloja WHERE movto = 'EN-'")), 10);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 1 AND lote = 10")), Currency(2));
}

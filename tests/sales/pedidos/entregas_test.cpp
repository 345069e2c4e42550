// Cash-desk deliveries (finishing one with its deliverer) and the pre-sale
// view (title, service object, items).
#include "../VendaTest.h"
#include "common/Povoado.h"

#include "sales/pedidos/UnitPreVndVendaReg.h"
#include "sales/pedidos/UnitVndEntregasCaixa.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>
#include <QLabel>

// Runs the delivery and pre-sale forms against a seeded database and checks both what they show
// and what they write. A delivery test searches first, which fills `tQry`; the finish button then
// acts on the current row, and SQL reads the stored result back. `mensagens.respostas` must hold
// the answer before a click that asks for confirmation, and `Recusa` yields the text of a refused
// action. The pre-sale test inserts its own record and hands its code to the form by tag.
class EntregasTest : public Povoado<VendaTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        Cliente(3, QStringLiteral("MARIA"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, tpcad) VALUES (8, 'ZE ENTREGADOR', 'L', 'T')"));
        // Offline numbers 77 and 78 differ from codes 500 and 501, so a search by one cannot match
        // the other by chance. The single argument fills both `%1` places with today's date.
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, codfil, flagvnd) VALUES "
                            "(500, 77, '%1', 3, 10, 1, 'VE'), (501, 78, '%1', 3, 10, 1, 'VE')")
                 .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 09:00:00"))));
        // Sale 500 has an open delivery ('A') with deliverer 8; 501 is already finished ('F') and
        // has none. User 2 on both rows makes a later change of user visible.
        Exec(QStringLiteral("INSERT INTO venda_ent (nvenda, dtstatus, resp, resp_ent, endereco, bairro, referencia, coduser, "
                            "posicao, tel1) VALUES (500, '2026-01-01', 3, 8, 'RUA C', 'CENTRO', 'PERTO DA IGREJA', 2, 'A', "
                            "'4399990000'), (501, '2026-01-01', 3, NULL, 'RUA D', 'CENTRO', '', 2, 'F', NULL)"));
    }
};

TEST_F(EntregasTest, FinalizaSoEntregaAbertaComOEntregador)
{
    TFormVndEntregasCaixa f;
    f.show();
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 2);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("3.MARIA"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("entregador")).AsString(), QStringLiteral("8.ZE ENTREGADOR"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("refcia")).DisplayLabel(), QStringLiteral("Carregamento"));

    // Answering no must stop the finish with a refusal; the same click is then repeated with yes.
    mensagens.respostas = {false};
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral("Operação cancelada!"));
    mensagens.respostas = {true};
    f.btnFinalizarClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído com Sucesso!"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM venda_ent WHERE nvenda = 500")), QStringLiteral("F"));
    EXPECT_EQ(Int(QStringLiteral("SELECT resp_ent FROM venda_ent WHERE nvenda = 500")), 8);
    // The row was seeded with user 2, so 1 proves that finishing also records who did it.
    EXPECT_EQ(Int(QStringLiteral("SELECT coduser FROM venda_ent WHERE nvenda = 500")), 1);
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral(" Só é possível finalizar entregas abertas."));

    f.Comecar();
    // Both deliveries are 'F' by now, so this situation matches none, and an empty result is a
    // refusal, not an empty grid.
    f.cbxSituacao->setCurrentIndex(1);
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Registro não encontrado."));
    f.cbxSituacao->setCurrentIndex(0);
    f.cbxFiltro->setCurrentIndex(3);
    // Here the filter compares the sale's `codoff`: 78 leads to delivery 501.
    f.edtCodigo->setText(QStringLiteral("78"));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("nvenda")).AsInteger(), 501);
}

// A delivery cancelled at another station after the search is not revived
// as finished from the stale row.
TEST_F(EntregasTest, EntregaCanceladaDepoisDaPesquisaNaoFinaliza)
{
    TFormVndEntregasCaixa f;
    f.show();
    f.btnPesquisarClick();
    Exec(QStringLiteral("UPDATE venda_ent SET posicao = 'C' WHERE nvenda = 500"));
    // With yes queued, the refusal cannot come from the unanswered confirmation; it has to come
    // from the state now stored.
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral(" Só é possível finalizar entregas abertas."));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM venda_ent WHERE nvenda = 500")), QStringLiteral("C"));
}

TEST_F(EntregasTest, PreVendaDeDevolucaoComObjetoDeServico)
{
    Produto(1, QStringLiteral("OLEO"), Currency(30));
    Exec(QStringLiteral("INSERT INTO itemse (codigo, modelo, placa, pessoa) VALUES (7, 'GOL', 'ABC1234', 3)"));
    // Operation 'DP' is what turns the window title into a return, and `itemse` 7 brings the
    // service object shown beside the customer.
    Exec(QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, posicao, operacao, condicao, itemse, "
                        "descacres, total, coduser, codfil, obs) VALUES (90, 12, 0, '2026-03-01 10:00:00', '2026-03-01 10:00:00', 3, "
                        "'A', 'DP', 'V', 7, 0, 60, 1, 1, 'TROCA')"));
    Exec(QStringLiteral("INSERT INTO davpre_i (codigo, seq, codprod, posicao, quant, unitario, descacres) VALUES "
                        "(90, 1, 1, 'A', 2, 30, 0), (90, 2, 1, 'C', 1, 30, 0)"));
    TFormPreVndVendaReg f;
    // The tag carries the pre-sale's code and is set before `show`.
    f.SetTag(90);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pré-Venda (Devolução)"));
    EXPECT_EQ(f.Painel(QStringLiteral("CLIENTE"))->text().trimmed(), QStringLiteral("3.MARIA [0007 GOL - ABC1234]"));
    EXPECT_EQ(f.Painel(QStringLiteral("NUMERO"))->text().trimmed(), QStringLiteral("12"));
    EXPECT_EQ(f.grid()->RowCount(), 3);   // cancelled item too
    // Row 1 is the first item, 2 x 30,00.
    EXPECT_EQ(f.grid()->Cells(5, 1), QStringLiteral("60,00"));
}

// The production consult (red cancelled orders, the cancellation at the
// order's branch only), the simplified production (yield strip, reset on
// close, raw materials from deposit and store, production without enough
// raw material) and the production reports.
#include "TelaEstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Producao.h"
#include "stock/posting/RelatoriosProducao.h"
#include "stock/producao/UnitProducaoCon.h"
#include "stock/producao/UnitProducaoRelatorios.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Each unit of product 1 takes 2 of product 2 and 1 of product 3. The needs and costs worked out
// in the tests come from this composition, with the flour costing 2 and the salt 1.
class ProducaoConsultaTest : public Povoado<ImpressaoEstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(1, QStringLiteral("PAO"));
        Produto(2, QStringLiteral("FARINHA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(2));
        Produto(3, QStringLiteral("SAL"), QStringLiteral("00"), QStringLiteral("KG"), Currency(1));
        Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (1, 2, 2), (1, 3, 1)"));
    }
    void TearDown() override
    {
        // The list of items to produce and the session's branch outlive a test, so both are put
        // back before the base cleans up.
        itensAProduzir().clear();
        SessaoAtual().codFilial = 1;
        ImpressaoEstoqueTest::TearDown();
    }
    // Joins what has been printed so far. It keeps growing from one report to the next until the
    // list is cleared.
    QString Texto() const { return impresso.join(QLatin1Char('\n')); }
};

TEST_F(ProducaoConsultaTest, CanceladaEmVermelhoSemNovoCancelamentoESomenteNaFilialDaOrdem)
{
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (2, 1, 50, 0), (3, 1, 50, 0)"));
    // The list is shared, so leftovers would be produced along with the new items. The next call
    // fills it for 5 units of product 1, and the posting calls further down take no items as
    // arguments.
    itensAProduzir().clear();
    est_MateriaPrimaProducao(1, 0, true, Currency(5));
    {
        // Including and processing the order are confirmed together, and the block ends the
        // transaction before the screen reads the orders.
        TransacaoSql t;
        est_IncluiProducao(7, 0, QString(), QDateTime::currentDateTime());
        est_ProcessaProducao(7, QStringLiteral("L"));
        t.Confirma();
    }
    // Order 8 is written directly as a closed order of branch 2, with no stock movement of its
    // own. Both uses of the first marker are filled by the same date.
    Exec(QStringLiteral("INSERT INTO producao (codigo, data, posicao, resp, codfil, coduser, dtstatus) VALUES (8, %1, 'F', 0, 2, 1, %1)")
             .arg(SQL_Data(QDateTime::currentDateTime(), 3)));
    TFormProducaoCon c;
    c.show();
    c.edtDt1->SetData(QDate::currentDate());
    c.edtDt2->SetData(QDate::currentDate());
    c.btnPesquisarClick();
    // orders of every branch are listed
    ASSERT_EQ(c.tQry.RecordCount(), 2);
    // the order of branch 2 is cancelled there only
    ASSERT_TRUE(c.tQry.Locate(QStringLiteral("CODIGO"), 8));
    mensagens.respostas = {true};
    // The session is at branch 1, so even a closed order is refused and stays closed.
    EXPECT_EQ(Recusa([&] { c.btnF3Click(); }), QStringLiteral("Operação disponível somente na filial 2."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM producao WHERE codigo = 8")).toString(), QStringLiteral("F"));

    ASSERT_TRUE(c.tQry.Locate(QStringLiteral("CODIGO"), 7));
    // Drops the messages of the refused attempt, so that the first text read below is the question
    // about order 7.
    mensagens.limpa();
    mensagens.respostas = {true};
    c.btnF3Click();
    EXPECT_EQ(mensagens.textos().value(0), QStringLiteral("Confirma cancelamento da Ordem de Produção nº 7 ?"));
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed(), QStringLiteral("C"));
    // After the cancellation the order's entries for the product add up to nothing, and the flour
    // is back at 50 after production had drawn 5 × 2 = 10 from it.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE codigo = 1 AND processo = '7'")), Currency(0));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 2 AND codfil = 1")), Currency(50));
    const TField *pos = c.tQry.FindField(QStringLiteral("POSICAO"));
    // The colour function wants a row counted from 0 while the record number starts at 1. The
    // order just cancelled is still the current record.
    EXPECT_EQ(c.dbGrid()->corCelula()(c.tQry, c.tQry.RecNo() - 1, *pos), QColor(Qt::red));
    // Once cancelled, an order is no longer in the closed position, so it cannot be cancelled
    // twice.
    EXPECT_EQ(Recusa([&] { c.btnF3Click(); }), QStringLiteral("O cancelamento deve ser efetuado nas Produções em posição \"Fechado\"."));
    c.tQry.Locate(QStringLiteral("CODIGO"), 8);
    // An invalid colour means that the cell keeps its usual look.
    EXPECT_FALSE(c.dbGrid()->corCelula()(c.tQry, c.tQry.RecNo() - 1, *pos).isValid());
}

TEST_F(ProducaoConsultaTest, SimplificadaRendimentoFechamentoEConsumoDoDepositoEDaLoja)
{
    // The yield of 2 halves the raw material: 10 × 2 of flour divided by 2 is the need of 10.
    Exec(QStringLiteral("INSERT INTO estout (codigo, rendprod) VALUES (1, 2)"));
    // need 10 of flour: 4 in the deposit, 3 in the store
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (2, 1, 3, 4), (3, 1, 50, 50)"));
    TFormProducaoSimplificada f;
    f.show();
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtQuant->SetValor(Currency(10));
    // without the setting the balances must cover the need
    EXPECT_TRUE(Recusa([&] { f.btnAcessarClick(); }).startsWith(QStringLiteral("Quantidade de Matéria-Prima insuficiente para atender a Produção.")));
    // The refusal leaves nothing loaded on the screen.
    EXPECT_FALSE(f.Carregada());

    // The setting is changed before the second screen is created, and the same product and
    // quantity are now accepted despite the shortage.
    Config(QStringLiteral("Est_ProducaoSemMP"), QStringLiteral("TRUE"));
    TFormProducaoSimplificada g;
    g.show();
    g.edtCodigo->setText(QStringLiteral("1"));
    g.edtQuant->SetValor(Currency(10));
    g.btnAcessarClick();
    ASSERT_TRUE(g.Carregada());
    EXPECT_TRUE(g.pnlTitleSaldo->isVisibleTo(&g));
    // The grid shows the full need for flour, 10, not just the 7 that the balances could cover.
    EXPECT_EQ(g.grid->Cells(4, 1), QStringLiteral("10,000"));
    // closing with a production loaded only resets; a second close closes
    EXPECT_FALSE(g.close());
    EXPECT_FALSE(g.Carregada());
    EXPECT_TRUE(g.grid->Vazia());
    // The reset emptied the screen, so product and quantity are entered again before producing.
    g.edtCodigo->setText(QStringLiteral("1"));
    g.edtQuant->SetValor(Currency(10));
    g.btnAcessarClick();
    g.btnOkClick();
    EXPECT_FALSE(g.Carregada());
    TQuery q;
    // Sorted by type, so the deposit's row, D, comes before the store's.
    SQL_Consulta(QStringLiteral("SELECT tipo, quant FROM razaloja WHERE codigo = 2 AND movto = 'PS' ORDER BY tipo"), &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(), QStringLiteral("D"));
    // The deposit is used up first, giving all of its 4; the store has to supply the other 6.
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(-4));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(-6));
    // The store had only 3, so its balance falls to 3 - 6 = -3. With this setting production goes
    // ahead into a negative balance.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 2 AND codfil = 1")), Currency(-3));
    EXPECT_EQ(Valor(QStringLiteral("SELECT processo FROM razaloja WHERE codigo = 1 AND movto = 'PS'")).toString().trimmed(), QStringLiteral("1"));
    // Producing leaves the screen empty, so this time the first close really closes it.
    EXPECT_TRUE(g.close());
}

TEST_F(ProducaoConsultaTest, FaixaDeRendimentoSoAcimaDeUm)
{
    Config(QStringLiteral("Est_ProducaoSemMP"), QStringLiteral("TRUE"));
    // One case at a yield of 1, where the strip stays hidden and has no text to check, and one
    // above it.
    struct Caso { const char *rend; int quant; bool faixa; const char *total; };
    for (const Caso &c : {Caso{"1", 3, false, ""}, Caso{"6", 2, true, "no total de 12,000 itens."}}) {
        // Names the yield in a failure message, since both cases run through the same lines.
        SCOPED_TRACE(c.rend);
        // Leaves one yield row for the product in each round, so the second case does not find the
        // first one's.
        Exec(QStringLiteral("DELETE FROM estout"));
        Exec(QStringLiteral("INSERT INTO estout (codigo, rendprod) VALUES (1, %1)").arg(QLatin1String(c.rend)));
        TFormProducaoSimplificada f;
        f.show();
        f.edtCodigo->setText(QStringLiteral("1"));
        f.edtQuant->SetValor(Currency(c.quant));
        f.btnAcessarClick();
        EXPECT_EQ(f.pnlTitleSaldo->isVisibleTo(&f), c.faixa);
        if (c.faixa) {
            // The total is the quantity times the yield: 2 × 6 = 12.
            EXPECT_TRUE(f.lblTitleSaldo->text().endsWith(QLatin1String(c.total))) << qPrintable(f.lblTitleSaldo->text());
        }
        // Unloads the production before the screen is destroyed at the end of the round.
        f.Novo();
    }
}

TEST_F(ProducaoConsultaTest, ComposicaoECustoComESemOsValores)
{
    Produto(5, QStringLiteral("MISTURA"));
    Produto(6, QStringLiteral("MILHO"), QStringLiteral("00"), QStringLiteral("KG"), Currency::fromDouble(1.5));
    Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (5, 6, 2)"));
    Exec(QStringLiteral("INSERT INTO estout (codigo, rendprod, custoprod_op) VALUES (5, 1, 5)"));
    TFormProducaoListComposicaoCusto f;
    f.show();
    f.edtCodigo->setText(QStringLiteral("5"));
    f.edtNomeProd->setText(QStringLiteral("MISTURA"));
    f.edtQuant->SetValor(Currency(3));
    f.btnOkClick();
    // The material is 3 × 2 = 6 units at 1,50, or 9,00. The operational cost of 5,00 is added once
    // and not multiplied by the quantity, which gives 14,00.
    EXPECT_TRUE(Texto().contains(QStringLiteral("Custo Material: 9,00 - Operacional: 5,00 - Total: 14,00"))) << qPrintable(Texto());
    EXPECT_TRUE(Texto().contains(QStringLiteral("6,000")));
    EXPECT_TRUE(Texto().contains(QStringLiteral("1,50")));
    EXPECT_TRUE(Texto().contains(QStringLiteral("9,00")));
    // Without this the first print would still be in the text and the checks for absent words
    // would fail.
    impresso.clear();
    f.boxSemCusto->setChecked(true);
    f.btnOkClick();
    EXPECT_FALSE(Texto().contains(QStringLiteral("Custo Material")));
    EXPECT_FALSE(Texto().contains(QStringLiteral("Unitário")));
    EXPECT_FALSE(Texto().contains(QStringLiteral("Custo Total")));
    // Leaving out the costs keeps the quantities, so the composition can still be read from the
    // report.
    EXPECT_TRUE(Texto().contains(QStringLiteral("6,000")));
    // a product without composition
    f.edtCodigo->setText(QStringLiteral("6"));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Composição do item não configurada."));
}

TEST_F(ProducaoConsultaTest, AcompanhamentoDeCustoUmBlocoPorProdutoEListagem)
{
    const QDateTime d(QDate(2026, 5, 10), QTime(9, 0));
    // Posts straight to the stock ledger. The entries share one process number and date, which
    // ties the consumed materials, with negative quantities, to the product made.
    const auto posta = [&](int codigo, int quant, const char *tipo) {
        est_AtuEstoque(codigo, QStringLiteral("PS"), QStringLiteral("1"), d, Currency(quant), 0, 0, 0, Currency(0), Currency(0), QLatin1String(tipo), 1,
                       QStringLiteral("1"));
    };
    // 10 of PAO from 20 of FARINHA and 5 of SAL
    posta(2, -20, "D");
    posta(3, -5, "L");
    posta(1, 10, "L");
    TFormProducaoIndustrialAcompanhaCusto f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 5, 1));
    f.edtDt2->SetData(QDate(2026, 5, 31));
    f.btnOkClick();
    const QString t = Texto();
    // The raw materials are listed inside the block of the product and get no block of their own.
    EXPECT_EQ(t.count(QStringLiteral("Quant. Produzida:")), 1) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("1.PAO"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Quant. Produzida:  10,000 | UN")));
    EXPECT_TRUE(t.contains(QStringLiteral("FARINHA")));
    EXPECT_TRUE(t.contains(QStringLiteral("SAL")));
    // The cost comes from the materials used: 20 of flour at 2 and 5 of salt at 1 make 45.
    EXPECT_TRUE(t.contains(QStringLiteral("Custo Total:  45,00"))) << qPrintable(t);

    // the listing: the produced quantities only
    impresso.clear();
    TFormRelatProducaoListagem l;
    l.show();
    l.edtDt1->SetData(QDate(2026, 5, 1));
    l.edtDt2->SetData(QDate(2026, 5, 31));
    // The products are placed in a subgroup and group before the listing is run.
    Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'G')"));
    Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'S', 1)"));
    Exec(QStringLiteral("UPDATE estoque SET subgrupo = 1"));
    l.btnOkClick();
    const QString lista = Texto();
    // The title repeats the period and the choices left at their defaults, so this also fixes what
    // those defaults are.
    EXPECT_TRUE(lista.contains(QStringLiteral("Listagem da Produção entre 01/05/2026 a 31/05/2026 | Opção: Nenhum | Estoque: Geral | Ordem: Data/Hora")))
        << qPrintable(lista);
    EXPECT_TRUE(lista.contains(QStringLiteral("PAO")));
    EXPECT_FALSE(lista.contains(QStringLiteral("FARINHA")));
    // The product made was posted to the store, so this choice of stock finds no production and
    // the report is refused instead of printed empty.
    l.boxEstoque->setCurrentIndex(2);
    EXPECT_EQ(Recusa([&] { l.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
}

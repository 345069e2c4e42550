// The wholesale saves called without a screen: each one operation in one
// transaction, a failing step undoing all of it and named in the error; the
// order with its freight, a quotation rewritten, a consignment opened, the
// batch closing on account, and the register names beside a code.
#include "AtacadoTest.h"

#include "sales/documento/Carga.h"
#include "sales/documento/DadosConsignacao.h"
#include "sales/documento/Etapas.h"
#include "sales/documento/GravacaoAtacado.h"
#include "sales/documento/NomesCadastro.h"
#include "sales/documento/Orcamento.h"

#include "frame/db/Sql.h"

// Shares the order setup and a row counter among the save tests. The stock checks rest on product
// 10 starting at 100 units in the store.
class GravacaoAtacadoTest : public AtacadoTest
{
protected:
    // Prepares the current sale in position A without saving it; at_GravaPedido does that. The
    // default of 5 units takes the stock from 100 to 95.
    void pedido(Currency quant = Currency(5))
    {
        NovoPedido(quant, [](tve_Venda &v) { v.posicao = QStringLiteral("A"); });
    }
    // The table name is joined straight into the SQL, so pass a literal table name.
    int linhas(const QString &tabela) { return Int(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }
};

// Covers the three ways out of EmEtapas: a database error, a refusal, and an error inside a nested
// operation.
TEST_F(GravacaoAtacadoTest, EtapaQueFalhaDesfazAOperacaoEDizQualFoi)
{
    try {
        EmEtapas(QStringLiteral("A gravação de teste"), [&](Etapas &etapa) {
            // Naming a step marks everything that follows, up to the next name, as belonging to
            // it. The error from the second insert is therefore reported as Segunda.
            etapa(QStringLiteral("Primeira"));
            Exec(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (901, 'PRIMEIRA')"));
            etapa(QStringLiteral("Segunda"));
            Exec(QStringLiteral("INSERT INTO tabela_que_nao_existe (codigo) VALUES (1)"));
        });
        // FAIL returns from the test and throws nothing, so the catch below can't swallow it.
        FAIL() << "the failing step was not raised";
    } catch (const EEtapaFalhou &e) {
        EXPECT_EQ(e.etapa(), QStringLiteral("Segunda"));
        // Just the start of the text is compared, since what follows the step line comes from the
        // failure itself.
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("A gravação de teste não foi concluída.\nEtapa: Segunda.\n")))
            << e.texto().toStdString();
    }
    // The first insert had succeeded, so a count of 0 shows that the whole operation was undone
    // and not just the failing step.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM obs WHERE codigo = 901")), 0);

    // a refusal passes as it is, and rolls back too
    EXPECT_EQ(Recusa([&] {
                  // Aviso raises a refusal meant for the user. It must arrive with its own text,
                  // without the step heading that a database error gets.
                  EmEtapas(QStringLiteral("A gravação de teste"), [&](Etapas &) {
                      Exec(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (902, 'RECUSADA')"));
                      Aviso(QStringLiteral("Recusado."));
                  });
              }),
              QStringLiteral("Recusado."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM obs WHERE codigo = 902")), 0);

    // an operation inside another keeps the inner step's name
    try {
        EmEtapas(QStringLiteral("A externa"), [&](Etapas &etapa) {
            etapa(QStringLiteral("Chamada"));
            // The outer operation must let the inner error through unchanged. Wrapping it again
            // would report Chamada and hide the step that really failed.
            EmEtapas(QStringLiteral("A interna"), [&](Etapas &e) {
                e(QStringLiteral("Interna"));
                Exec(QStringLiteral("INSERT INTO tabela_que_nao_existe (codigo) VALUES (1)"));
            });
        });
        FAIL() << "the failing step was not raised";
    } catch (const EEtapaFalhou &e) {
        EXPECT_EQ(e.etapa(), QStringLiteral("Interna"));
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("A interna não foi concluída."))) << e.texto().toStdString();
    }
}

// Saves one order with freight, saves it again without, then makes the freight step fail on a
// second order.
TEST_F(GravacaoAtacadoTest, PedidoComFreteEOpcaoDeFechamentoNumaSoGravacao)
{
    // The carrier is a row of the client table with tpcad T; its code goes into the freight below.
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (40, 'TRANSPORTES', 'T')"));
    pedido();
    GravacaoPedidoAtacado g;
    g.gravaFrete = true;
    g.frete.volumes = Currency(3);
    // The blanks here and the lower case state below are deliberate: the save trims the first to
    // CAIXA and turns the second into SC.
    g.frete.especie = QStringLiteral(" CAIXA ");
    g.frete.uf = QStringLiteral("sc");
    g.frete.pesoBruto = C(12.5);
    g.frete.transportador = 40;
    g.frete.modo = QStringLiteral("1");
    g.fechamentoAposLancto = true;
    const int c = at_GravaPedido(g);
    ASSERT_GT(c, 0);
    const QString w = QStringLiteral(" FROM at_pedido WHERE codigo = %1").arg(c);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT at_nfe_vol") + w), Currency(3));
    EXPECT_EQ(Txt(QStringLiteral("SELECT at_nfe_esp") + w), QStringLiteral("CAIXA"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT at_transportuf") + w), QStringLiteral("SC"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT at_pesob") + w), C(12.5));
    EXPECT_EQ(Int(QStringLiteral("SELECT at_transport") + w), 40);
    // The closing choice is remembered outside the order, so it is read back through its own
    // function.
    EXPECT_TRUE(at_FechamentoAposLanctoLembrado());

    // without the freight panel the order keeps what it had; the choice changes
    g.gravaFrete = false;
    g.fechamentoAposLancto = false;
    // The sale already has its number, so this call rewrites the same order and returns the same
    // code.
    EXPECT_EQ(at_GravaPedido(g), c);
    EXPECT_FALSE(at_FechamentoAposLanctoLembrado());

    // the freight can no longer be written: no order, no posting, the step named
    Exec(QStringLiteral("ALTER TABLE at_pedido DROP COLUMN at_transport_mode"));
    pedido(Currency(7));
    g.gravaFrete = true;
    // Counted after the two good saves and before the failing one, so the checks below see just
    // what the failed save leaves behind.
    const int vendas = linhas(QStringLiteral("venda")), lancamentos = linhas(QStringLiteral("razaloja"));
    try {
        at_GravaPedido(g);
        FAIL() << "the freight step did not fail";
    } catch (const EEtapaFalhou &e) {
        // The step name is part of what callers see; renaming the step in the save breaks this
        // check.
        EXPECT_EQ(e.etapa(), QStringLiteral("Dados do frete"));
    }
    EXPECT_EQ(linhas(QStringLiteral("venda")), vendas);
    EXPECT_EQ(linhas(QStringLiteral("razaloja")), lancamentos);
    // 100 - 5 = 95. The 7 units of the failed order were given back, and saving the first order
    // twice didn't take its 5 units out again.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 10")), Currency(95));
}

// Saves a quotation with two lines, then saves it again with one of them cancelled.
TEST_F(GravacaoAtacadoTest, OrcamentoRegravadoComItensCancelados)
{
    Orcamento o;
    o.cliente = 3;
    o.vendedor = 7;
    o.plano = 2;
    o.totalItens = Currency(30);
    // The quotation's adjustment is derived from the two totals: 27 - 30 = -3, negative for a
    // discount.
    o.total = Currency(27);
    o.filial = 1;
    // The first line is sold by the unit. The second is one package of three for 10, which the
    // save turns into units. The text on the first line is a cancellation reason, which a live
    // line doesn't store.
    o.itens = {{10, Currency(2), Currency(10), Currency(1), Currency(20), Currency(20), QStringLiteral("UN"), QString(),
                QStringLiteral("ignorado")},
               {10, Currency(1), Currency(10), Currency(3), Currency(10), Currency(10), QStringLiteral("CXA"),
                QStringLiteral("789"), QString()}};
    const int c = at_GravaOrcamento(o);
    ASSERT_GT(c, 0);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM at_orcped WHERE codigo = %1").arg(c)), Currency(-3));
    // a package of three at 10,00: 3,33 a unit, the 0,01 lost goes into the line
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM at_orcpedi WHERE seq = 2")), C(3.33));
    // One package of three becomes 3 units. At 3.33 they make 9.99, so 0.01 is kept as the line's
    // adjustment to get back to 10.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM at_orcpedi WHERE seq = 2")), Currency(3));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM at_orcpedi WHERE seq = 2")), C(0.01));
    // The unit is stored with two characters, so CXA becomes CX.
    EXPECT_EQ(Txt(QStringLiteral("SELECT unemb FROM at_orcpedi WHERE seq = 2")), QStringLiteral("CX"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT motivo FROM at_orcpedi WHERE seq = 1")).isNull());

    // saved again under its number: the lines are replaced, the cancelled one numbered on its own
    o.codigo = c;
    // takeLast moves the line from one list to the other, so it is written once, as cancelled.
    // Copying it would save it twice.
    o.cancelados = {o.itens.takeLast()};
    o.cancelados[0].motivo = QStringLiteral("SEM ESTOQUE");
    EXPECT_EQ(at_GravaOrcamento(o), c);
    EXPECT_EQ(linhas(QStringLiteral("at_orcped")), 1);
    // One live line plus one cancelled line. Had the earlier two been kept, there would be 4.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_orcpedi WHERE codigo = %1").arg(c)), 2);
    // The cancelled line was seq 2 before. It is now 1 because cancelled lines are counted apart
    // from live ones, so seq alone doesn't identify a line; posicao is needed too.
    EXPECT_EQ(Txt(QStringLiteral("SELECT motivo FROM at_orcpedi WHERE posicao = 'C' AND seq = 1")), QStringLiteral("SEM ESTOQUE"));
    // An unknown observation code gives no value at all, which differs from an observation with an
    // empty text.
    EXPECT_EQ(at_TextoDaObservacao(12345), std::nullopt);
}

TEST_F(GravacaoAtacadoTest, ConsignacaoAbertaTiraOsItensDaLoja)
{
    NovaConsignacao n;
    n.data = QDate(2026, 5, 4);
    n.cliente = 3;
    n.valor = Currency(8);
    n.obs = QStringLiteral("FEIRA");
    // Product 10, 4 units at 2 each, matching the declared value of 8.
    n.itens = {{10, Currency(4), Currency(2)}};
    const int c = at_GravaConsignacao(n);
    ASSERT_GT(c, 0);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = %1").arg(c)), QStringLiteral("A"));
    // The ledger keeps the process as text, hence the quotes around the number. The quantity is
    // negative for goods leaving the store.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'CS' AND processo = '%1'").arg(c)), Currency(-4));
    // Opening the consignment lowers the store balance at once: 100 - 4 = 96.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 10")), Currency(96));
}

// Closes an order on account and then runs the receivable generation again to show that nothing is
// doubled.
TEST_F(GravacaoAtacadoTest, FechamentoEmLoteNaCarteiraGeraOReceberUmaVez)
{
    pedido();
    // Payment on account and the instalment count belong to the sale, so they are set before it is
    // saved and reloaded for closing.
    ve_Venda().pagtoCc = true;
    ve_Venda().parcela = 2;
    const int c = at_GravaPedido({});
    ve_CarregaPedido(c);
    at_FechaPedidoEmLote(c, QStringLiteral("CC"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido WHERE codigo = %1").arg(c)), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT especie FROM at_pedpg WHERE codigo = %1").arg(c)), QStringLiteral("CC"));
    const int receber = Int(QStringLiteral("SELECT COUNT(*) FROM receber WHERE processo = '%1'").arg(c));
    // Without this check, the final comparison would also pass if no receivable had ever been
    // created.
    EXPECT_GT(receber, 0);
    // The closing already produced this order's receivables, so another run has to leave their
    // number as it was.
    at_GeraReceberCarteira();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber WHERE processo = '%1'").arg(c)), receber);
}

TEST_F(GravacaoAtacadoTest, NomeAoLadoDoCodigo)
{
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (40, ' TRANSPORTES ', 'T')"));
    // The name comes back without its surrounding blanks.
    EXPECT_EQ(ve_CampoDoCadastro(QStringLiteral("cliente"), 40), QStringLiteral("TRANSPORTES"));
    // The extra condition is appended to the query, so it has to bring its own leading space and
    // AND. A row that fails it counts as not found.
    EXPECT_EQ(ve_CampoDoCadastro(QStringLiteral("cliente"), 3, QStringLiteral("nome"), QStringLiteral(" AND tpcad = 'T'")),
              std::nullopt);
    EXPECT_EQ(ve_CampoDoCadastro(QStringLiteral("cliente"), 999), std::nullopt);
    EXPECT_EQ(ve_NomeNoCadastro(QStringLiteral("at_funario"), 7), QStringLiteral("VENDEDOR"));
    // This variant returns a plain string, so a code of 0 gives an empty text and not nullopt.
    EXPECT_EQ(ve_NomeNoCadastro(QStringLiteral("at_funario"), 0), QString());
}

// Posts two cards of one sale, checks the resulting receivables, then repeats with an unknown
// administrator.
TEST_F(GravacaoAtacadoTest, CartoesDoPedidoNoLoteDaDataBase)
{
    Cliente(50, QStringLiteral("ADMINISTRADORA"));
    // The 30 days set the due dates and client 50 is who owes the receivables, as the checks on
    // vencto and resp show.
    Exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp, ndias, codfil) VALUES (1, 'VISA', 50, 30, 0)"));
    CartoesPedido c;
    c.venda = 77;
    c.base = QDate(2026, 2, 3);
    // 10 in two instalments gives 5 + 5, and 5.50 stays whole. The first due date collects 5 +
    // 5.50 = 10.50 and the second 5.
    c.cartoes = {{Currency(10), 1, QStringLiteral(" 4455 "), 2}, {C(5.5), 1, QStringLiteral("66"), 1}};
    at_GravaCartoesPedido(c);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.parcela, r.valor, r.vencto, r.resp, i.valor AS item, i.condicao, i.lote, "
                                "i.autorizacao, i.nvenda FROM icartao i JOIN receber r ON r.codigo = i.codreceber "
                                "ORDER BY i.seq"),
                 &q);
    // Fatal on purpose: the loop below reads the rows by position and needs exactly three.
    ASSERT_EQ(q.RecordCount(), 3);
    // both cards' first instalment share the batch's open receivable
    const struct { const char *parcela; Currency receber, item; int dias; const char *condicao, *autorizacao; } esperado[] = {
        {"1", C(10.5), Currency(5), 30, "P", "4455"},
        {"2", Currency(5), Currency(5), 60, "P", "4455"},
        {"1", C(10.5), C(5.5), 30, "V", "66"},
    };
    for (const auto &l : esperado) {
        // Names the authorization in a failure message, since all the rows go through the same
        // checks.
        SCOPED_TRACE(l.autorizacao);
        // Document and batch number both come from the base date as year, month and day:
        // 2026-02-03 gives 260203.
        EXPECT_EQ(q.FieldByName(QStringLiteral("docto")).AsString().trimmed(), QStringLiteral("CT-260203"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(), QLatin1String(l.parcela));
        EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), l.receber);
        // Each instalment adds another 30 days to the base date, not to the day of the test run.
        EXPECT_EQ(q.FieldByName(QStringLiteral("vencto")).AsDateTime().date(), c.base.addDays(l.dias));
        EXPECT_EQ(q.FieldByName(QStringLiteral("resp")).AsInteger(), 50);
        EXPECT_EQ(q.FieldByName(QStringLiteral("item")).AsCurrency(), l.item);
        // P marks the card split in two and V the one with a single instalment.
        EXPECT_EQ(q.FieldByName(QStringLiteral("condicao")).AsString().trimmed(), QLatin1String(l.condicao));
        EXPECT_EQ(q.FieldByName(QStringLiteral("lote")).AsString().trimmed(), QStringLiteral("260203"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("autorizacao")).AsString().trimmed(), QLatin1String(l.autorizacao));
        EXPECT_EQ(q.FieldByName(QStringLiteral("nvenda")).AsInteger(), 77);
        q.Next();
    }

    // an unknown administrator stops the closing: none of its cards is written
    c.cartoes = {{Currency(3), 1, QStringLiteral("1"), 1}, {Currency(4), 9, QStringLiteral("2"), 1}};
    // The first card is valid and the second names administrator 9, which isn't registered. The
    // refusal must cover both cards.
    EXPECT_EQ(Recusa([&] { at_GravaCartoesPedido(c); }),
              QStringLiteral("Não foi encontrado o Administrador do Cartão correspondente ao código 9."));
    EXPECT_EQ(linhas(QStringLiteral("icartao")), 3);
    // Still 10.50 + 5 = 15.50. The valid card of 3 would have been added to the open receivable of
    // the same batch, so the row count alone wouldn't reveal it.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(valor) FROM receber")), C(15.5));
}

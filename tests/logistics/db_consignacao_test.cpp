// Settling, cancelling and repricing consignments, and the consult's search.
#include "ConsignacaoTest.h"
#include "common/LinhasConsulta.h"

#include "logistics/documento/Consignacao.h"

#include "frame/db/DataSet.h"

namespace {

// Follows consignments from the opening movements to their settlement, cancellation or repricing.
// consig_Itens turns the ledger's "CS" lines into one balance per product, consig_Lanca changes
// that list in memory, and consig_Finaliza posts the result and sets the header's position and
// value. A test therefore has to finalise before it looks at the tables. Linhas and Item are the
// short ways to read the ledger and the list.
class ConsignacaoFloorTest : public ConsignacaoTest
{
protected:
    // Returns a reference so that a change reaches the caller's list. A missing product records a
    // failure and falls back to the first row, so the list must not be empty.
    ItemConsig &Item(QList<ItemConsig> &itens, int produto)
    {
        for (ItemConsig &i : itens)
            if (i.codigo == produto) return i;
        ADD_FAILURE() << "no row for " << produto;
        return itens[0];
    }
    // (info, quantity) of the consignment's "CS" lines after the first `desde`.
    QStringList Linhas(int codigo, int produto)
    {
        TQuery q;
        // Ordered by chavepri, so the expected lists also fix the order in which the movements
        // were posted.
        SQL_Consulta(QStringLiteral("SELECT movto, info, quant, unitario FROM razaloja WHERE processo = '%1' AND codigo = %2 ORDER BY chavepri")
                         .arg(codigo)
                         .arg(produto),
                     &q);
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.Fields(0).AsString().trimmed() + u'/' + q.Fields(1).AsString().trimmed() + u'/' + QString::number(q.Fields(2).AsCurrency().toDouble()) +
                     u'/' + (q.Fields(3).IsNull() ? QStringLiteral("NULL") : QString::number(q.Fields(3).AsCurrency().toDouble()));
        return r;
    }
    ProdutoConsig Produto(int codigo) { return consig_Produto(codigo); }
};

} // namespace

TEST_F(ConsignacaoFloorTest, CarregaSaldosPorProdutoOrdenadosPeloNome)
{
    // Sets the name order against the code order: product 2 must now come before product 1.
    Exec(QStringLiteral("UPDATE estoque SET nome = 'ZINCO' WHERE codigo = 1"));
    Consignacao(70, {{1, 10, 5}, {2, 4, 8}, {1, 2, 6}});
    // A return is positive against the negative opening line: of 4 consigned, 3 remain.
    Posta(2, "CS", QStringLiteral("70"), 1, "D", 8);
    Posta(3, "CS", QStringLiteral("71"), -9);   // another consignment
    const QList<ItemConsig> itens = consig_Itens(70);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].codigo, 2);
    EXPECT_EQ(itens[0].consignado, Currency(3));
    EXPECT_EQ(itens[1].codigo, 1);
    EXPECT_EQ(itens[1].consignado, Currency(12));
    EXPECT_EQ(itens[1].unitario, Currency(6));   // the highest price
    const CabecalhoConsig c = consig_Cabecalho(70);
    EXPECT_EQ(c.resp, 3);
    EXPECT_EQ(c.nomeResp, QStringLiteral("CLIENTE"));
    EXPECT_EQ(c.obs, QStringLiteral("NOTA"));
    EXPECT_EQ(Recusa([] { consig_Cabecalho(99); }), QStringLiteral("Registro não encontrado."));
}

TEST_F(ConsignacaoFloorTest, LancamentosConferemOConsignadoESubstituem)
{
    Consignacao(70, {{1, 10, 5}});
    QList<ItemConsig> itens = consig_Itens(70);
    // Check and entry go together as on the screen side of the rule: a refused check throws before
    // consig_Lanca, so the list stays as it was. An empty text means the entry was accepted.
    const auto lanca = [&](OperacaoConsig op, int produto, int quant) {
        return Recusa([&] {
            consig_ChecaLancamento(itens, op, produto, Currency(quant));
            consig_Lanca(itens, op, Produto(produto), Currency(quant));
        });
    };
    EXPECT_EQ(lanca(OperacaoConsig::Efetivacao, 2, 1), QStringLiteral("Item não encontrado na consignação."));
    EXPECT_EQ(lanca(OperacaoConsig::Devolucao, 2, 1), QStringLiteral("Item não encontrado na consignação."));
    EXPECT_EQ(lanca(OperacaoConsig::Efetivacao, 1, 11), QStringLiteral("Quantidade informada supera o total consignado."));
    EXPECT_EQ(lanca(OperacaoConsig::Devolucao, 1, 4), QString());
    // Each quantity alone would fit, but 4 are already returned: 4 + 7 = 11 exceeds the 10
    // consigned.
    EXPECT_EQ(lanca(OperacaoConsig::Efetivacao, 1, 7), QStringLiteral("Quantidade informada supera o total consignado."));
    EXPECT_EQ(lanca(OperacaoConsig::Efetivacao, 1, 3), QString());
    EXPECT_EQ(lanca(OperacaoConsig::Efetivacao, 1, 6), QString());   // replaces the 3: 6 + 4 = 10 exactly
    EXPECT_EQ(itens[0].efetivado, Currency(6));
    EXPECT_EQ(itens[0].Restante(), Currency(0));
    EXPECT_TRUE(consig_Quitada(itens));
    // A count of units, not money, which would be 6 × 5 = 30.
    EXPECT_EQ(consig_TotalEfetivado(itens), Currency(6));
    // an inclusion of a product not consigned: a new row at the sale price
    EXPECT_EQ(lanca(OperacaoConsig::Inclusao, 3, 2), QString());
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[1].unitario, Currency(10));
    // An included quantity is still to be settled, so it reopens a list that was settled a moment
    // ago.
    EXPECT_EQ(itens[1].Restante(), Currency(2));
    EXPECT_FALSE(consig_Quitada(itens));
    // the inactive mark: only with nothing left, and then no more lines
    EXPECT_EQ(Recusa([&] { consig_AlternaInativo(itens[1]); }),
              QStringLiteral("A inativação está disponível para os itens sem quantidade consignada."));
    consig_AlternaInativo(itens[0]);
    EXPECT_EQ(itens[0].Descricao(), QStringLiteral("\"inativo\" PRODUTO 1"));
    EXPECT_EQ(lanca(OperacaoConsig::Devolucao, 1, 1), QStringLiteral("Item inativado não pode ser movimentado."));
    // The same call takes the mark off again.
    consig_AlternaInativo(itens[0]);
    EXPECT_FALSE(itens[0].inativo);
}

TEST_F(ConsignacaoFloorTest, FinalizarQuitadoFechaComValorZero)
{
    Consignacao(70, {{1, 10, 5}, {2, 4, 8}});
    QList<ItemConsig> itens = consig_Itens(70);
    // Product 1 is settled by 6 + 4 = 10 and product 2 by its 4 returned; with nothing left in
    // either, finalising closes the consignment.
    consig_Lanca(itens, OperacaoConsig::Efetivacao, Produto(1), Currency(6));
    consig_Lanca(itens, OperacaoConsig::Devolucao, Produto(1), Currency(4));
    consig_Lanca(itens, OperacaoConsig::Devolucao, Produto(2), Currency(4));
    consig_Finaliza(70, itens, QStringLiteral("NOVA NOTA"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = 70")), QStringLiteral("F"));
    EXPECT_EQ(Soma(QStringLiteral("SELECT valor FROM at_consig WHERE codigo = 70")), Currency(0));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM at_consig WHERE codigo = 70")), QStringLiteral("NOVA NOTA"));
    // Effected and returned quantities are both posted as positive, the effected one first, and
    // bring the opening -10 back to 0. A product without effected goods gets no "E" line.
    EXPECT_EQ(Linhas(70, 1), (QStringList{QStringLiteral("CS//-10/5"), QStringLiteral("CS/E/6/5"), QStringLiteral("CS/D/4/5")}));
    EXPECT_EQ(Linhas(70, 2), (QStringList{QStringLiteral("CS//-4/8"), QStringLiteral("CS/D/4/8")}));
    // the effected goods come back into stock in the ledger too
    EXPECT_EQ(Soma(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 1")), Currency(0));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT dtstatus FROM at_consig WHERE codigo = 70"), &q);
    // The time is stored to the minute, without seconds.
    EXPECT_EQ(q.Fields(0).AsDateTime().time().second(), 0);
    EXPECT_EQ(q.Fields(0).AsDateTime().date(), QDate::currentDate());
}

TEST_F(ConsignacaoFloorTest, InclusaoPostaNegativoEFicaAberta)
{
    Consignacao(70, {{1, 10, 5}});
    QList<ItemConsig> itens = consig_Itens(70);
    consig_Lanca(itens, OperacaoConsig::Inclusao, Produto(3), Currency(2));
    consig_Finaliza(70, itens, QString());
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = 70")), QStringLiteral("A"));
    // Inclusion sends more goods out, so it is posted as negative, at the sale price of 10.
    EXPECT_EQ(Linhas(70, 3), QStringList{QStringLiteral("CS/I/-2/10")});
    // What remains open is 10 × 5 + 2 × 10 = 70.
    EXPECT_EQ(Soma(QStringLiteral("SELECT valor FROM at_consig WHERE codigo = 70")), Currency(70));
}

TEST_F(ConsignacaoFloorTest, ItemInativadoSaiDoValorEDaProximaAbertura)
{
    Consignacao(70, {{1, 10, 5}, {2, 4, 8}});
    QList<ItemConsig> itens = consig_Itens(70);
    consig_Lanca(itens, OperacaoConsig::Efetivacao, Produto(1), Currency(10));
    consig_AlternaInativo(Item(itens, 1));
    consig_Finaliza(70, itens, QString());
    // Inactivating clears the price on the product's lines, the earlier one included. This NULL is
    // what makes consig_Itens leave the product out at the next opening.
    EXPECT_EQ(Linhas(70, 1), (QStringList{QStringLiteral("CS//-10/NULL"), QStringLiteral("CS/E/10/NULL")}));
    // Product 2 alone counts: 4 × 8 = 32.
    EXPECT_EQ(Soma(QStringLiteral("SELECT valor FROM at_consig WHERE codigo = 70")), Currency(32));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = 70")), QStringLiteral("A"));
    const QList<ItemConsig> depois = consig_Itens(70);
    ASSERT_EQ(depois.size(), 1);
    EXPECT_EQ(depois[0].codigo, 2);
}

TEST_F(ConsignacaoFloorTest, FinalizarRecusaCanceladaEDesfazTudoNaFalha)
{
    Consignacao(70, {{1, 10, 5}}, 3, "C");
    QList<ItemConsig> itens = consig_Itens(70);
    consig_Lanca(itens, OperacaoConsig::Devolucao, Produto(1), Currency(10));
    // The list is fully settled, so the refusal comes from the position 'C' and not from the
    // quantities. The ledger must still hold just the opening line.
    EXPECT_EQ(Recusa([&] { consig_Finaliza(70, itens, QString()); }), QStringLiteral("Consignação cancelada não pode ser fechada."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE processo = '70'")), 1);
    // Opened again so that the next failure comes from the posting and not from this refusal.
    Exec(QStringLiteral("UPDATE at_consig SET posicao = 'A' WHERE codigo = 70"));
    ItemConsig fantasma;   // a product no longer registered: its posting fails
    fantasma.codigo = 999;
    fantasma.efetivado = Currency(1);
    itens << fantasma;
    // The return of product 1 stands before the failing row in the list. One ledger line and the
    // old note afterwards show that movements and header are undone together.
    EXPECT_ANY_THROW(consig_Finaliza(70, itens, QStringLiteral("X")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE processo = '70'")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM at_consig WHERE codigo = 70")), QStringLiteral("NOTA"));
}

TEST_F(ConsignacaoFloorTest, CancelarDevolveOSaldoDeCadaProdutoPeloMaiorPreco)
{
    Consignacao(70, {{1, 10, 5}, {2, 4, 8}, {1, 2, 6}});
    // Leaves 10 + 2 - 7 = 5 of product 1 to give back.
    Posta(1, "CS", QStringLiteral("70"), 7, "E", 5);
    consig_Cancela(70);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = 70")), QStringLiteral("C"));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, quant, unitario FROM razaloja WHERE movto = 'CS-' AND processo = '70' ORDER BY codigo"), &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.Fields(1).AsCurrency(), Currency(5));
    // The highest of the prices 5 and 6, even though most of the units went out at 5.
    EXPECT_EQ(q.Fields(2).AsCurrency(), Currency(6));
    q.Next();
    EXPECT_EQ(q.Fields(1).AsCurrency(), Currency(4));
    EXPECT_EQ(q.Fields(2).AsCurrency(), Currency(8));
    EXPECT_EQ(Recusa([] { consig_Cancela(70); }), QStringLiteral("Cancelamento disponível apenas para Consignação em Aberto."));
    // Still one movement per product: the refused second call posted nothing.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'CS-'")), 2);
}

TEST_F(ConsignacaoFloorTest, AtualizarPrecosMantemLinhasInativadas)
{
    Consignacao(70, {{1, 10, 5}, {2, 4, 8}});
    Consignacao(71, {{2, 1, 8}});
    // Puts product 2 in the inactivated state directly, without going through consig_Finaliza.
    Exec(QStringLiteral("UPDATE razaloja SET unitario = NULL WHERE processo = '70' AND codigo = 2"));
    Exec(QStringLiteral("UPDATE razaloja SET descacres = 1 WHERE processo = '71'"));
    Exec(QStringLiteral("UPDATE estoque SET venda = 12 WHERE codigo IN (1, 2)"));
    // Takes several consignments in one call, and each gets its own total.
    consig_AtualizaPrecos({70, 71});
    EXPECT_EQ(Linhas(70, 1), QStringList{QStringLiteral("CS//-10/12")});
    EXPECT_EQ(Linhas(70, 2), QStringList{QStringLiteral("CS//-4/NULL")});
    // 10 × 12 = 120; the inactivated product 2 adds nothing.
    EXPECT_EQ(Soma(QStringLiteral("SELECT valor FROM at_consig WHERE codigo = 70")), Currency(120));
    // The surcharge on the line survives the new price: 1 × (12 + 1) = 13.
    EXPECT_EQ(Soma(QStringLiteral("SELECT valor FROM at_consig WHERE codigo = 71")), Currency(13));
}

TEST_F(ConsignacaoFloorTest, ConsultaFiltraPosicaoClienteRotaEFilial)
{
    Consignacao(70, {{1, 10, 5}});
    Consignacao(71, {{1, 3, 5}, {2, 1, 8}}, 5, "F");
    Consignacao(72, {{2, 2, 8}}, 3, "C", "2026-05-09");
    Consignacao(73, {{1, 1, 5}});
    Exec(QStringLiteral("UPDATE at_consig SET codfil = 2 WHERE codigo = 73"));
    const auto busca = [&](FiltroConsig f) {
        // The query builder fills the parameters as it writes the SQL, so the helper has to pass
        // its own set for each search.
        return CodigosDaPesquisa([&f](ParametrosSql &p) { return consig_SqlConsulta(f, p); });
    };
    FiltroConsig f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 8);
    f.filial = 1;
    // 72 is dated 9 May, one day past the end, and 73 belongs to branch 2.
    EXPECT_EQ(busca(f), (QList<int>{70, 71}));
    f.fim = QDate(2026, 5, 9);
    // The last day of the range is included.
    EXPECT_EQ(busca(f), (QList<int>{70, 71, 72}));
    f.posicao = FiltroConsig::Fechado;
    EXPECT_EQ(busca(f), QList<int>{71});
    f.posicao = FiltroConsig::Geral;
    f.tipo = FiltroConsig::Rota;
    f.codigo = 2;
    // Route 2 is reached through the customer: 70 and 72 are of customer 3, while 71 belongs to
    // customer 5.
    EXPECT_EQ(busca(f), (QList<int>{70, 72}));
    f.tipo = FiltroConsig::Cliente;
    f.codigo = 5;
    EXPECT_EQ(busca(f), QList<int>{71});
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(consig_SqlConsulta(f, p), p, &q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("5.OUTRO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("usuario")).AsString(), QStringLiteral("1.ADMIN"));
    // the items of what the filter finds
    f.tipo = FiltroConsig::Nenhum;
    ParametrosSql pa;
    TQuery a;
    SQL_Consulta(consig_SqlAnalitico(f, pa), pa, &a);
    ASSERT_EQ(a.RecordCount(), 2);
    EXPECT_EQ(a.FieldByName(QStringLiteral("codigo")).AsInteger(), 1);
    // Sums by product over the consignments found, whatever their position, and as positive
    // numbers: 10 + 3 = 13. Product 2 gives 1 + 2 = 3, with the 2 coming from the cancelled 72.
    EXPECT_EQ(a.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(13));
    a.Next();
    EXPECT_EQ(a.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(3));
}

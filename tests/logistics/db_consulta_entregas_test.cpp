// The deliveries consult's search and operations, and a counter sale's own
// delivery data.
#include "EntregaTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "logistics/documento/ConsultaEntregas.h"
#include "logistics/documento/EntregaVenda.h"

#include "frame/db/Transacao.h"

namespace {

// Passes the query builder on instead of finished text, so the SQL and its parameters come from
// one call. The tests compare the result with a QList, so the order of the codes counts as well as
// their presence.
QList<int> codigos(const FiltroEntregas &f)
{
    return CodigosDaPesquisa([&f](ParametrosSql &p) { return ent_SqlConsulta(f, p); });
}

} // namespace

// The added rows are chosen so that a filter which is ignored shows up as an extra code in the
// result: the three deliveries differ in position, and one of them also in origin, person, user or
// date.
class ConsultaEntregasTest : public Povoado<EntregaTest>
{
protected:
    void Povoa() override
    {
        Exec(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (2, 'BETO', '')"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao) VALUES (4, 'OUTRO', 'A')"));
        // DAV 51 is created before delivery 2, which names it in its last argument; deliveries 1
        // and 3 leave that argument out and take the helper's default origin.
        Dav(51, 0);
        Gravada(1, QStringLiteral("B"), {{1, "3", "3", "0", false}}, {{1, "1", "A", 0}});
        Gravada(2, QStringLiteral("A"), {{1, "3", "3", "0", false}}, {{1, "3", "A", 0}}, 51);
        Gravada(3, QStringLiteral("F"), {{1, "3", "3", "0", false}}, {{1, "3", "F", 0}});
        // Gives delivery 2 a person and a user of its own, so that filters by person 4 and by user
        // 2 have exactly one match to find.
        Exec(QStringLiteral("UPDATE entrega SET resp = 4, coduser = 2 WHERE codigo = 2"));
        // One minute before May begins: a May search must leave it out, while a search ending on
        // 30 April must still reach the last minute of that day.
        Exec(QStringLiteral("UPDATE entrega SET data = '2026-04-30 23:59' WHERE codigo = 3"));
    }
    // With no arguments just the period narrows the search. The code has a meaning only together
    // with the type, since the same field holds a person, DAV, coupon, user or delivery number.
    FiltroEntregas maio(FiltroEntregas::Tipo tipo = FiltroEntregas::Nenhum, int codigo = 0, const QString &posicao = {})
    {
        FiltroEntregas f;
        f.inicio = QDate(2026, 5, 1);
        f.fim = QDate(2026, 5, 31);
        f.tipo = tipo;
        f.codigo = codigo;
        f.posicao = posicao;
        return f;
    }
};

TEST_F(ConsultaEntregasTest, CadaFiltroComSuaCondicao)
{
    EXPECT_EQ(codigos(maio()), (QList<int>{1, 2}));
    // From here on one condition is added to the period at a time. Deliveries 1 and 2 both lie in
    // May, so a single code in the result proves that the added condition took effect.
    EXPECT_EQ(codigos(maio(FiltroEntregas::Pessoa, 4)), QList<int>{2});
    EXPECT_EQ(codigos(maio(FiltroEntregas::Dav, 51)), QList<int>{2});
    EXPECT_EQ(codigos(maio(FiltroEntregas::Cupom, 100)), QList<int>{1});   // DAV 50 became sale 100
    EXPECT_EQ(codigos(maio(FiltroEntregas::Usuario, 2)), QList<int>{2});
    EXPECT_EQ(codigos(maio(FiltroEntregas::Numero, 1)), QList<int>{1});
    EXPECT_EQ(codigos(maio(FiltroEntregas::Nenhum, 0, ent_LetraPosicaoLista(2))), QList<int>{2});   // "A Entregar"
    FiltroEntregas abril = maio();
    // The period is a single day with both limits equal. Delivery 3 is dated 23:59, so the end
    // date has to cover its whole day and not stop at midnight.
    abril.inicio = abril.fim = QDate(2026, 4, 30);
    EXPECT_EQ(codigos(abril), QList<int>{3});

    // The composed columns are read from delivery 2, whose DAV, person and user were all set apart
    // in the fixture; person and user come out as code, dot and name.
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(ent_SqlConsulta(maio(FiltroEntregas::Numero, 2), p), p, &q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("origem")).AsString(), QStringLiteral("DAV 51"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nomepessoa")).AsString(), QStringLiteral("4.OUTRO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("operador")).AsString(), QStringLiteral("2.BETO"));
}

TEST_F(ConsultaEntregasTest, PesoBrutoNaoDependeDasLinhas)
{
    // At 2.5 per unit, both deliveries weigh (4 + 2) x 2.5 = 15. Delivery 4 has three lines for
    // item 1, so a sum over the joined lines would give (4 x 3 + 2) x 2.5 = 35. Delivery 5 has no
    // lines and must still weigh 15.
    Exec(QStringLiteral("UPDATE estoque SET pesob = 2.5"));
    Gravada(4, QStringLiteral("B"), {{1, "4", "4", "0", false}, {2, "2", "2", "0", false}},
            {{1, "1", "A", 0}, {1, "1", "A", 0}, {1, "1", "A", 7}});
    Gravada(5, QStringLiteral("B"), {{1, "4", "4", "0", false}, {2, "2", "2", "0", false}}, {});
    // One of delivery 4's three lines carries load list 7 and the other two carry 0, so the
    // consult has to pick the list number out of mixed lines and bring its remark along.
    Exec(QStringLiteral("INSERT INTO at_rneio (codigo, posicao, valor, obs) VALUES (7, 'A', 0, 'ROTA NORTE')"));
    for (int c : {4, 5}) {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(ent_SqlConsulta(maio(FiltroEntregas::Numero, c), p), p, &q);
        EXPECT_EQ(q.FieldByName(QStringLiteral("pesobruto")).AsCurrency(), Currency(15)) << c;
        // Delivery 5 has no lines and therefore no load list to compare.
        if (c == 4) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("romaneio")).AsInteger(), 7);
            EXPECT_EQ(q.FieldByName(QStringLiteral("obsromaneiro")).AsString().trimmed(), QStringLiteral("ROTA NORTE"));
        }
    }
}

TEST_F(ConsultaEntregasTest, FinalizarProgramadas)
{
    // every item with confirmed lines: "F"
    {
        // Delivery 2 has 3 to deliver and one line of 3. The transaction has its own scope, so it
        // is confirmed and gone before the next delivery is written.
        TransacaoSql t;
        EXPECT_EQ(ent_FinalizaProgramadas(2), QStringLiteral("F"));
        t.Confirma();
    }
    // an item never scheduled keeps the delivery open until it is closed by force
    Gravada(6, QStringLiteral("B"), {{1, "3", "3", "0", false}, {2, "1", "1", "0", false}}, {{1, "3", "A", 0}});
    // A phone number is stored first so that the test can tell whether the forced closing keeps
    // the delivery's other data.
    Exec(QStringLiteral("UPDATE entrega SET fone = '4799998888' WHERE codigo = 6"));
    {
        TransacaoSql t;
        // Item 2 has 1 to deliver and no line, so the returned position stays \"B\". The closing
        // that follows must set both the delivery and its existing line to \"F\".
        EXPECT_EQ(ent_FinalizaProgramadas(6), QStringLiteral("B"));
        ent_EncerraEntrega(6);
        t.Confirma();
    }
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 6")), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p WHERE codigo = 6")), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT fone FROM entrega WHERE codigo = 6")), QStringLiteral("4799998888"));
    // Delivery 3 was written with position \"F\" by the fixture, which makes it the closed case.
    EXPECT_EQ(Recusa([] { ent_FinalizaProgramadas(3); }),
              QStringLiteral("Não é possível finalizar entrega de registro Fechado, Encomenda ou Cancelado."));
}

TEST_F(ConsultaEntregasTest, EmTransitoSoDeAEntregar)
{
    // Delivery 1 is \"B\" and delivery 2 is \"A\", so the same call is refused for one and moves
    // the other to \"T\". The leading blank belongs to the expected message.
    EXPECT_EQ(Recusa([] { ent_MarcaEmTransito(1); }), QStringLiteral(" Opção disponível apenas para entregas com status A Entregar."));
    ent_MarcaEmTransito(2);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 2")), QStringLiteral("T"));
    // Delivery 1 has one line in position \"A\" with load list 0, which is still free to be
    // loaded. Once that line carries a load list number nothing is left to put on one, and the
    // answer turns false.
    EXPECT_TRUE(ent_TemProgramacaoParaRomaneio(1));
    Exec(QStringLiteral("UPDATE entrega_p SET romaneio = 3 WHERE codigo = 1"));
    EXPECT_FALSE(ent_TemProgramacaoParaRomaneio(1));
}

TEST_F(ConsultaEntregasTest, ExpedicaoSoDoQueSaiNoBalcao)
{
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(ent_SqlExpedicao(1, p), p, &q);
    EXPECT_TRUE(q.IsEmpty());   // everything goes to the customer
    // With 1 of the 3 units left to deliver, 2 leave at the counter, which is the quantity
    // expected below.
    Exec(QStringLiteral("UPDATE entrega_i SET qtentregar = 1, lote = 5 WHERE codigo = 1"));
    // Three stock rows of the same product: the first matches in branch and lot and gives 4 + 1 =
    // 5. The second has another lot and the third another branch, so counting either would raise
    // the balance to 14 or 12.
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (1, 1, 4, 1, 5), (1, 1, 9, 0, 6), (1, 2, 7, 0, 5)"));
    // The list is reused, so it is emptied to keep the first build's parameters out of the second
    // query.
    p.clear();
    SQL_Consulta(ent_SqlExpedicao(1, p), p, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("PRODUTO 1 [Lote: L5]"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(2));
    EXPECT_EQ(q.FieldByName(QStringLiteral("atual")).AsCurrency(), Currency(5));
}

// ---- a counter sale's delivery data ----

TEST_F(EntregaTest, VendaSemEntregaAbrePreenchidaEGravaUmaLinha)
{
    // The sale starts without delivery and without a coupon, so the form data must be filled from
    // the customer's record and the number must fall back on codoff.
    Exec(QStringLiteral("UPDATE venda SET entrega = 'N', codoff = 321 WHERE codigo = 100"));
    Exec(QStringLiteral("UPDATE cliente SET fone2 = '4788887777' WHERE codigo = 3"));
    DadosEntregaVenda d = ent_DadosEntregaVenda(100);
    EXPECT_TRUE(d.semRegistro);
    EXPECT_EQ(d.numero, QStringLiteral("321"));   // no coupon: the visible number
    EXPECT_EQ(d.destinatario, QStringLiteral(" 3.CLIENTE"));
    EXPECT_EQ(d.endereco, QStringLiteral("RUA A Nº 12"));
    EXPECT_EQ(d.referencia, QStringLiteral("PERTO DA PRAÇA"));
    EXPECT_EQ(d.tel1, QStringLiteral("4733330000"));
    EXPECT_EQ(d.tel2, QStringLiteral("4788887777"));
    EXPECT_EQ(d.nomeEntregador, QStringLiteral(" Nenhum"));
    // A null deliverer has to reach the table as NULL, unlike the text \"0\" saved further down,
    // which is stored as 0.
    d.entregador = QString();
    // The same data is saved twice without being read again in between. The second save must find
    // the first one's row, or the count below would be 2.
    for (int vez = 0; vez < 2; ++vez) {
        TransacaoSql t;
        ent_GravaEntregaVenda(d);
        t.Confirma();
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM venda_ent WHERE nvenda = 100")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM venda_ent WHERE nvenda = 100")), QStringLiteral("A"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT resp_ent FROM venda_ent WHERE nvenda = 100")), QStringLiteral("NULL"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT entrega FROM venda WHERE codigo = 100")), QStringLiteral("S"));

    // Read again, the data now comes from the saved row, and semRegistro turns false.
    d = ent_DadosEntregaVenda(100);
    EXPECT_FALSE(d.semRegistro);
    EXPECT_EQ(d.endereco, QStringLiteral("RUA A Nº 12"));
    d.entregador = QStringLiteral("0");
    ent_GravaEntregaVenda(d);
    EXPECT_EQ(Txt(QStringLiteral("SELECT resp_ent FROM venda_ent WHERE nvenda = 100")), QStringLiteral("0"));
    // Once a coupon row exists for the sale, its number 4567 takes the place of 321.
    Exec(QStringLiteral("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (4567, 1, 100)"));
    EXPECT_EQ(ent_DadosEntregaVenda(100).numero, QStringLiteral("4567"));
}

TEST_F(EntregaTest, EntregadorSoTransportadora)
{
    // Customer 8 is registered with type 'T', the kind accepted as deliverer. Customer 3 exists
    // too but is refused as not found, while an empty code gives an empty name without a refusal.
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, tpcad) VALUES (8, 'FRETES', 'A', 'T')"));
    EXPECT_EQ(ent_NomeEntregador(QStringLiteral("8")), QStringLiteral("FRETES"));
    EXPECT_EQ(ent_NomeEntregador(QString()), QString());
    EXPECT_EQ(Recusa([] { ent_NomeEntregador(QStringLiteral("3")); }), QStringLiteral("Registro não encontrado."));
}

TEST_F(ConsultaEntregasTest, AnaliticoPorItemELinhaComSaldo)
{
    // Item 1 has 4 to deliver, split into lines of 1 and 3; item 2 has nothing to deliver and no
    // lines. The items argument separates the two: 0 takes both, 1 the first and 2 the second, so
    // 2 + 1 rows make up the 3.
    Gravada(7, QStringLiteral("B"), {{1, "4", "4", "0", false}, {2, "2", "0", "0", false}}, {{1, "1", "A", 0}, {1, "3", "F", 0}});
    // The balance expected below is 4 + 1 = 5 from branch 1; with the row of branch 2 it would be
    // 12.
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (1, 1, 4, 1, NULL), (1, 2, 7, 0, NULL)"));
    const auto linhas = [this](int itens) {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(ent_SqlAnalitico(maio(FiltroEntregas::Numero, 7), itens, p), p, &q);
        return q.RecordCount();
    };
    EXPECT_EQ(linhas(0), 3);   // the first item's two lines and the second item without lines
    EXPECT_EQ(linhas(1), 2);
    EXPECT_EQ(linhas(2), 1);
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(ent_SqlAnalitico(maio(FiltroEntregas::Numero, 7), 1, p), p, &q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("saldo")).AsCurrency(), Currency(5));   // this branch only
    EXPECT_EQ(q.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("PRODUTO 1"));
}

// The delivery records: the position rule, a new delivery defined from a
// DAV (with its special-order split), the round trip through the save, and
// the save refused when a load list changed the lines meanwhile.
#include "EntregaTest.h"

#include "frame/db/Transacao.h"
#include "sales/documento/Gravacao.h"

namespace {

// Runs ent_Grava in a transaction of its own and returns the delivery code it gives. When
// ent_Grava throws, Confirma is never reached and the exception goes on to the caller, which is
// what the refusal test at the end relies on.
int grava(DadosEntrega &d)
{
    TransacaoSql t;
    const int c = ent_Grava(d);
    t.Confirma();
    return c;
}

} // namespace

TEST_F(EntregaTest, PosicaoRecalculadaPelaRegra)
{
    // The delivery is stored with position inicial, then recomputed from itens and linhas and
    // compared with esperada. A linha holds item sequence, quantity, position and load list
    // number, so {1, "3", "A", 7} is 3 units of item 1 on load list 7.
    struct Caso { const char *nome; QString inicial; QList<Item> itens; QList<Linha> linhas; QString esperada; };
    // Lines count against the quantity to deliver, per item. In "entregue" the F lines give 2 + 1
    // = 3 of 3 and the C line of 5 is ignored, so the result is F. In "programado" one of those
    // lines is still A, so the result is A. In "em aberto" item 1 is covered, but item 2 has just
    // a C line, and one uncovered item is enough for B.
    const QList<Caso> casos{
        {"sem itens", QStringLiteral("A"), {}, {}, QStringLiteral("C")},
        {"tudo devolvido", QStringLiteral("A"), {{1, "2", "2", "2", false}, {2, "1", "0", "1", true}}, {}, QStringLiteral("C")},
        {"só encomendas", QStringLiteral("B"), {{1, "2", "0", "0", true}}, {}, QStringLiteral("E")},
        {"nada a entregar", QStringLiteral("A"), {{1, "2", "0", "0", false}, {2, "3", "0", "0", false}}, {}, QStringLiteral("N")},
        {"entregue", QStringLiteral("A"), {{1, "3", "3", "0", false}},
         {{1, "2", "F", 0}, {1, "1", "F", 0}, {1, "5", "C", 0}}, QStringLiteral("F")},
        {"programado", QStringLiteral("B"), {{1, "3", "3", "0", false}}, {{1, "2", "F", 0}, {1, "1", "A", 0}}, QStringLiteral("A")},
        {"em aberto", QStringLiteral("A"), {{1, "3", "3", "0", false}, {2, "1", "1", "0", false}},
         {{1, "3", "A", 0}, {2, "1", "C", 0}}, QStringLiteral("B")},
        {"cancelado fica", QStringLiteral("C"), {{1, "3", "3", "0", false}}, {{1, "3", "A", 0}}, QStringLiteral("C")},
        {"em trânsito recalculado", QStringLiteral("T"), {{1, "3", "3", "0", false}}, {{1, "3", "A", 7}}, QStringLiteral("A")},
    };
    // Each case takes a new code, from 11 on, so the rows of one case can't count in the next.
    int codigo = 10;
    for (const Caso &c : casos) {
        Gravada(++codigo, c.inicial, c.itens, c.linhas);
        {
            // The inner block ends the transaction before the position is read back.
            TransacaoSql t;
            ve_AtualizaPosicaoEntrega(codigo);
            t.Confirma();
        }
        EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = %1").arg(codigo)), c.esperada) << c.nome;
    }
}

TEST_F(EntregaTest, SalvarDeNovoTiraEmTransito)
{
    Gravada(20, QStringLiteral("T"), {{1, "3", "3", "0", false}}, {{1, "3", "A", 7}});
    DadosEntrega d = ent_DoBanco(20);
    // Confirms the starting point: had the delivery not been loaded as T, the A expected after the
    // save would prove nothing.
    ASSERT_EQ(d.cab.posicao, QStringLiteral("T"));
    grava(d);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 20")), QStringLiteral("A"));
    // The save recomputes the position but must keep the line's link to load list 7.
    EXPECT_EQ(Int(QStringLiteral("SELECT romaneio FROM entrega_p WHERE codigo = 20")), 7);
}

TEST_F(EntregaTest, NovaDoDavSeparaAsEncomendas)
{
    DadosEntrega d = ent_DaPrevenda(50);
    // Code 0 marks a delivery that is not stored yet; the code comes from the save.
    EXPECT_EQ(d.cab.codigo, 0);
    EXPECT_EQ(d.cab.davpre, 50);
    EXPECT_EQ(d.cab.cidade, 1);
    EXPECT_EQ(d.cab.obs, QStringLiteral("Referência: PERTO DA PRAÇA"));
    EXPECT_EQ(ent_EnderecoCompleto(d.cab), QStringLiteral("RUA A Nº 12 - CASA 2"));
    EXPECT_EQ(d.cab.data, QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
    ASSERT_EQ(d.Itens.size(), 3);   // the open DAV line stays out
    // A definition from the DAV words the expiry as "a vencer em", while a delivery read from the
    // database says "Vencimento:". A lot without an expiry shows just its number, as in the next
    // item.
    EXPECT_EQ(d.Itens[0].nome, QStringLiteral("PRODUTO 1 [Lote: L5 a vencer em 31/03/2027]"));
    EXPECT_EQ(d.Itens[1].nome, QStringLiteral("PRODUTO 2 [Lote: L6]"));
    EXPECT_TRUE(d.Itens[2].flagEncomenda);
    EXPECT_EQ(d.Itens[2].seq, 3);

    // The joined address goes into the header before the save, and the delivery split off for the
    // special orders must receive the same text, as checked at the end.
    d.cab.endereco = ent_EnderecoCompleto(d.cab);
    // With 4 to deliver and no schedule lines the saved delivery gets B; with nothing to deliver
    // the position rule would give N.
    d.Itens[0].qtEntregar = Currency(4);
    // The save splits the three items: the two ordinary ones stay under the returned code and the
    // special order goes to a second delivery.
    const int codigo = grava(d);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega WHERE davpre = 50")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_i WHERE codigo = %1").arg(codigo)), 2);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = %1").arg(codigo)), QStringLiteral("B"));
    // The save returns one code only, so the second delivery is found as the other one of the same
    // DAV.
    const int outra = Int(QStringLiteral("SELECT codigo FROM entrega WHERE davpre = 50 AND codigo <> %1").arg(codigo));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = %1").arg(outra)), QStringLiteral("E"));
    // The item keeps sequence 3 from the DAV; the split does not renumber it.
    EXPECT_EQ(Int(QStringLiteral("SELECT seq FROM entrega_i WHERE codigo = %1").arg(outra)), 3);
    EXPECT_EQ(Txt(QStringLiteral("SELECT endereco FROM entrega WHERE codigo = %1").arg(outra)), QStringLiteral("RUA A Nº 12 - CASA 2"));
}

TEST_F(EntregaTest, SoEncomendasFicaUmaEntrega)
{
    // With every line a special order there is nothing to separate, so the save must not leave an
    // empty ordinary delivery beside the E one.
    Exec(QStringLiteral("UPDATE davpre_i SET encomenda = 'S' WHERE codigo = 50"));
    DadosEntrega d = ent_DaPrevenda(50);
    const int codigo = grava(d);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega WHERE davpre = 50")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = %1").arg(codigo)), QStringLiteral("E"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_i WHERE codigo = %1").arg(codigo)), 3);
}

TEST_F(EntregaTest, IdaEVoltaPeloBanco)
{
    DadosEntrega d = ent_DaPrevenda(50);
    d.cab.fone = QStringLiteral("47 99999-0000 / 47 3333-0000");   // cut to 20
    // Drops the special order, so that this save writes a single delivery with two items.
    d.Itens.removeLast();
    d.Itens[0].qtEntregar = Currency(4);
    d.Itens[1].qtEntregar = Currency(2);
    tProgramacao p;
    // The 5 seconds are there on purpose: the comparison after reading back fails if the time is
    // cut to minutes.
    p.dtProgramado = QDateTime(QDate(2026, 5, 4), QTime(11, 0, 5));
    p.dtEntrega = QDateTime(QDate(2026, 5, 8), QTime(9, 30));
    p.qt = Currency(4);
    p.posicao = QStringLiteral("A");
    p.codUser = 1;
    d.Itens[0].programacoes << p;
    const int codigo = grava(d);

    const DadosEntrega l = ent_DoBanco(codigo);
    EXPECT_EQ(l.cab.codigo, codigo);
    // The text is cut at exactly 20 characters, without regard to where the second number ends.
    EXPECT_EQ(l.cab.fone, QStringLiteral("47 99999-0000 / 47 3"));
    EXPECT_EQ(l.cab.davpre, 50);
    EXPECT_EQ(l.cab.nomeCidade, QStringLiteral("JOINVILLE"));
    EXPECT_EQ(l.cab.posicao, QStringLiteral("B"));   // the second item has no lines
    ASSERT_EQ(l.Itens.size(), 2);
    EXPECT_EQ(l.Itens[0].nome, QStringLiteral("PRODUTO 1 [Lote: L5 - Vencimento: 31/03/2027]"));
    EXPECT_EQ(l.Itens[1].nome, QStringLiteral("PRODUTO 2 [Lote: L6]"));
    EXPECT_EQ(l.Itens[0].qtEntregar, Currency(4));
    ASSERT_EQ(l.Itens[0].programacoes.size(), 1);
    EXPECT_EQ(l.Itens[0].programacoes[0].dtProgramado, p.dtProgramado);
    EXPECT_EQ(l.Itens[0].programacoes[0].dtEntrega, p.dtEntrega);
    EXPECT_EQ(l.Itens[0].programacoes[0].nomeUsuario, QStringLiteral("ADMIN"));
    EXPECT_TRUE(l.Itens[1].programacoes.isEmpty());

    // defining from the DAV again finds this live delivery
    EXPECT_EQ(ent_DaPrevenda(50).cab.codigo, codigo);
    EXPECT_EQ(ent_UltimaDoDav(50), codigo);
}

TEST_F(EntregaTest, CanceladaNaoImpedeNovaDefinicao)
{
    // A cancelled delivery does not stop a new definition, which starts again at code 0, yet
    // ent_UltimaDoDav still reports it. The two functions therefore can't replace each other.
    Gravada(30, QStringLiteral("C"), {{1, "4", "4", "0", false}}, {});
    EXPECT_EQ(ent_DaPrevenda(50).cab.codigo, 0);
    EXPECT_EQ(ent_UltimaDoDav(50), 30);
}

TEST_F(EntregaTest, ProgramacaoSoComVendaValida)
{
    EXPECT_TRUE(ent_ProgramacaoPermitida(50, QStringLiteral("B")));
    EXPECT_FALSE(ent_ProgramacaoPermitida(50, QStringLiteral("E")));
    Dav(51, 0);
    EXPECT_FALSE(ent_ProgramacaoPermitida(51, QStringLiteral("B")));
    // DAV 50 passed with position B above; cancelling sale 100 alone turns the same call to false.
    Exec(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = 100"));
    EXPECT_FALSE(ent_ProgramacaoPermitida(50, QStringLiteral("B")));
}

TEST_F(EntregaTest, SalvarRecusaLinhasMudadasPorRomaneio)
{
    Gravada(40, QStringLiteral("B"), {{1, "3", "3", "0", false}}, {{1, "3", "A", 0}});
    // d now holds the lines as they were before the load list touched them; the save has to notice
    // that the stored ones differ.
    DadosEntrega d = ent_DoBanco(40);
    // a load list links the line meanwhile
    Exec(QStringLiteral("UPDATE entrega_p SET romaneio = 9 WHERE codigo = 40"));
    Exec(QStringLiteral("UPDATE entrega SET posicao = 'T' WHERE codigo = 40"));
    d.cab.obs = QStringLiteral("mudado");
    const QString msg = Recusa([&] { grava(d); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("A entrega nº 40 foi alterada por outro processo"))) << msg;
    // After the refusal the other process's link and position stand, and the new note was not
    // written: the save is refused as a whole.
    EXPECT_EQ(Int(QStringLiteral("SELECT romaneio FROM entrega_p WHERE codigo = 40")), 9);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 40")), QStringLiteral("T"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM entrega WHERE codigo = 40")), QStringLiteral("NULL"));
}

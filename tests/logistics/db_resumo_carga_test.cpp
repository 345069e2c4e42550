// The load summary: what each source puts on the truck per product, which
// manifests a search of several load lists counts, and the last purchase
// price per unit.
#include "RomaneioTest.h"

#include "logistics/documento/ResumoCarga.h"

#include "frame/db/DataSet.h"

namespace {

// Adds to the load list fixture a reader that turns the summary query into a map by product code,
// so that a test can look at one product's quantities by source.
class ResumoCargaTest : public RomaneioTest
{
protected:
    // codigo → (pedido, manifest, entrega, quant) of the summary
    struct Linha { Currency pedido, manifest, entrega, quant, unitario; QString ean; };
    // Runs the query that rom_SqlResumoCarga builds for the options, with p carrying its
    // parameters, and keys the rows by product.
    QMap<int, Linha> resumo(const OpcoesResumoCarga &o)
    {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(rom_SqlResumoCarga(o, p), p, &q);
        QMap<int, Linha> r;
        for (q.First(); !q.Eof(); q.Next()) {
            const auto c = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsCurrency(); };
            // Checked before the assignment, because a second row of the same product would
            // silently replace the first in the map.
            EXPECT_FALSE(r.contains(q.FieldByName(QStringLiteral("codigo")).AsInteger())) << "one row per product";
            r[q.FieldByName(QStringLiteral("codigo")).AsInteger()] =
                {c("pedido"), c("manifest"), c("entrega"), c("quant"), c("unitario"), q.FieldByName(QStringLiteral("ean")).AsString()};
        }
        return r;
    }
    // Options for the summary of a single load list, with the other settings left at their
    // defaults.
    static OpcoesResumoCarga um(int r)
    {
        OpcoesResumoCarga o;
        o.romaneio = r;
        return o;
    }
};

} // namespace

TEST_F(ResumoCargaTest, SoEntregasPedidoEManifestoNumaLinha)
{
    // Both delivery lines are on load list 40, but one is in state A with 4 units and the other in
    // state F with 3. Only the A line counts, so the delivery quantity is 4 and not 7.
    Gravada(60, QStringLiteral("T"), {{1, "6", "6", "0", false}}, {{1, "4", "A", 40}, {1, "3", "F", 40}});
    Romaneio(40, "A", {{60, "E"}});
    Exec(QStringLiteral("UPDATE at_rneio SET dt1_entrega = '2026-05-10 00:00:00', dt2_entrega = '2026-05-10 23:59:00'"));
    QMap<int, Linha> r = resumo(um(40));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[1].entrega, Currency(4));
    EXPECT_EQ(r[1].quant, Currency(4));
    EXPECT_EQ(r[1].pedido, Currency(0));
    EXPECT_EQ(r[1].manifest, Currency(0));

    Pedido(1000, 501, "A", "100", {{2, 3}});
    Romaneio(41, "A", {{1000, "P"}});
    Posta(2, "MF", rom_Processo(41), -5);
    Posta(2, "MF", rom_Processo(41), 1);   // a re-save took one back
    // The manifest is the net of its postings, 5 out less 1 back, which gives 4. With the 3 units
    // of the order the total is 7.
    r = resumo(um(41));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[2].pedido, Currency(3));
    EXPECT_EQ(r[2].manifest, Currency(4));
    EXPECT_EQ(r[2].quant, Currency(7));
    // a closing along the route effects and brings back under the same text
    Posta(2, "MF", rom_Processo(41), 1, "E");
    Posta(2, "MF", rom_Processo(41), 3, "ENCERRADO");
    // Counting the two rows that carry a text would bring 4 units back and reduce the manifest to
    // 0.
    EXPECT_EQ(resumo(um(41))[2].manifest, Currency(4));
}

TEST_F(ResumoCargaTest, TodosContaSoOsManifestosDosRomaneiosListados)
{
    // Each load list posts as many units as its own number, so the sum tells which ones were
    // counted. Lists 5 and 9 are open, 7 is cancelled, and 6 and 8 are closed.
    for (int r = 5; r <= 9; ++r) {
        Romaneio(r, r == 5 || r == 9 ? "A" : r == 7 ? "C" : "F", {});
        Posta(3, "MF", rom_Processo(r), -r);
    }
    // All five get the same status time, so the period accepts every one and only their state can
    // separate them.
    Exec(QStringLiteral("UPDATE at_rneio SET dtstatus = '2026-05-04 10:00:00'"));
    OpcoesResumoCarga o;
    o.todos = true;
    o.filtro.inicio = o.filtro.fim = QDate(2026, 5, 4);
    EXPECT_EQ(rom_RomaneiosDoResumo(o), (QList<int>{5, 9}));
    // 5 + 9 = 14. Taking the manifests of all five load lists would give 35.
    EXPECT_EQ(resumo(o)[3].manifest, Currency(14));
}

TEST_F(ResumoCargaTest, EmbalagemSemPedidosEUltimaCompraPorUnidade)
{
    Config(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    Romaneio(40, "A", {});
    Posta(3, "MF", rom_Processo(40), -2);
    // The first purchase costs 30 for a factor of 1 and the later one 24 for a factor of 12. The
    // later one counts, divided by its factor: 24 / 12 = 2 per unit.
    Exec(QStringLiteral("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (1, 3, 1, 30, 1), (2, 3, 1, 24, 12)"));
    QMap<int, Linha> r = resumo(um(40));
    ASSERT_EQ(r.size(), 1);
    // With the summary split by packaging, a manifest posting without a packaging must still give
    // a row, with a blank barcode.
    EXPECT_TRUE(r[3].ean.trimmed().isEmpty());
    EXPECT_EQ(r[3].unitario, Currency(2));
}

TEST_F(ResumoCargaTest, FilialCodigoAuxiliarPrecoMedioEVolume)
{
    Exec(QStringLiteral("UPDATE estoque SET codaux1 = 'AUX-1', multiplo = 4 WHERE codigo = 1"));
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'FILIAL DOIS')"));
    Pedido(1000, 501, "A", "100", {});
    Posta(1, "VE", QStringLiteral("1000"), -3, "", 10);
    const qint64 outra = Posta(1, "VE", QStringLiteral("1000"), -5, "", 12);
    // Both postings belong to order 1000, but the second is moved to branch 2, so one order feeds
    // two branches.
    Exec(QStringLiteral("UPDATE razaloja SET codfil = 2 WHERE chavepri = %1").arg(outra));
    Romaneio(40, "A", {{1000, "P"}});
    // Joins the columns of each row into one text. The amounts go through a double, so 2 prints as
    // "2" and not as "2,00".
    const auto linhas = [&](const OpcoesResumoCarga &o) {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(rom_SqlResumoCarga(o, p), p, &q);
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(q.FieldByName(QStringLiteral("codaux")).AsString().trimmed())
                     .arg(q.FieldByName(QStringLiteral("codfil")).AsInteger())
                     .arg(q.FieldByName(QStringLiteral("nomefil")).AsString().trimmed())
                     .arg(q.FieldByName(QStringLiteral("quant")).AsCurrency().toDouble())
                     .arg(q.FieldByName(QStringLiteral("valormedio")).AsCurrency().toDouble())
                     .arg(q.FieldByName(QStringLiteral("volume")).AsCurrency().toDouble());
        return r;
    };
    OpcoesResumoCarga o = um(40);
    // Without the split by branch there is one row: 3 + 5 = 8 units, an average weighted by
    // quantity of (3 × 10 + 5 × 12) / 8 = 11.25, and a volume of 8 / 4 = 2, where 4 is the
    // product's multiplo. The row shows branch 2 although it adds up both.
    EXPECT_EQ(linhas(o), QStringList{QStringLiteral("AUX-1 2 FILIAL DOIS 8 11.25 2")});
    o.porFilial = true;
    const QString filial1 = Txt(QStringLiteral("SELECT nome FROM filiais WHERE codigo = 1")).trimmed();
    // Split by branch, each row keeps its own price and volume: 3 / 4 = 0.75 and 5 / 4 = 1.25.
    EXPECT_EQ(linhas(o), (QStringList{QStringLiteral("AUX-1 1 %1 3 10 0.75").arg(filial1), QStringLiteral("AUX-1 2 FILIAL DOIS 5 12 1.25")}));
    const CabecalhoResumoCarga c = rom_CabecalhoResumoCarga(40);
    EXPECT_EQ(c.transportadora, QStringLiteral("Transportadora:  9.TRANSPORTES RAPIDO"));
    EXPECT_EQ(c.rota, QStringLiteral("Rota:  2.NORTE"));
}

// The load list records: what a save writes and refuses, the reopening, the
// transfer of orders, the manifest's stock exits and the load summary.
#include "RomaneioTest.h"

#include "frame/config/Config.h"
#include "frame/db/Transacao.h"

// Tests the life of a load list by saving a DadosRomaneio, reading the tables directly, and often
// reopening it with rom_Carrega to save it again. A save touches several tables at once: the
// header in at_rneio, the documents in at_rneioi, the delivery lines in entrega_p and the
// manifest's stock postings in razaloja. The reopened copy is the input of the next save, so these
// tests check that loading and saving agree. The last tests cover what is computed from those
// records: manifest lines, the load per product and the consigned goods of a route.
TEST_F(RomaneioTest, SalvarRecusaOQueFaltaEGravaSoDevolucoes)
{
    Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, resp, valor, recolher) VALUES (30, '2026-05-04', 3, 15, 'P')"));
    // prepara changes a fresh, otherwise valid load list, and recusa is the message expected from
    // the save. An empty recusa means that the save must go through.
    struct Caso { const char *nome; std::function<void(DadosRomaneio &)> prepara; QString recusa; };
    // The two cases with a missing field also carry a return, so that they are refused for that
    // field and not for having nothing to load.
    const QList<Caso> casos{
        {"nada a carregar", [](DadosRomaneio &) {}, QStringLiteral("Registro não lançado.")},
        {"sem transportadora", [](DadosRomaneio &d) { d.transport = 0; d.devolucoes << Doc(30); },
         QStringLiteral("Favor informar o campo \"Transportadora\".")},
        {"sem rota", [](DadosRomaneio &d) { d.rota = 0; d.devolucoes << Doc(30); }, QStringLiteral("Favor informar o campo \"Rota\".")},
        {"só devoluções", [](DadosRomaneio &d) { d.devolucoes << Doc(30); }, QString()},
    };
    for (const Caso &c : casos) {
        DadosRomaneio d = Novo();
        c.prepara(d);
        EXPECT_EQ(Recusa([&] { Salva(d); }), c.recusa) << c.nome;
    }
    // One header after four attempts: the three refused saves left nothing behind.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneio")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT tipo FROM at_rneioi WHERE pedido = 30")), QStringLiteral("D"));
}

TEST_F(RomaneioTest, EntregaFicaEmTransitoComAsLinhasDaJanela)
{
    // line 1 inside the window, line 2 of another load list, line 3 after the window
    Gravada(60, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "2", "A", 0}, {1, "1", "A", 77}, {1, "3", "A", 0}});
    // Moves the line of 3 units past the end of the window, which closes at 23:59 on the day
    // before. Only the line of 2 units is then both free and inside the window.
    Exec(QStringLiteral("UPDATE entrega_p SET dtentrega = '2026-05-12 08:00:00' WHERE codigo = 60 AND qt = 3"));
    // Sets the counter that the new load list's number comes from, so the queries below can name
    // 123 directly.
    Exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('AT_RNEIO', 123)"));
    DadosRomaneio d = Novo();
    d.obs = QStringLiteral("SAIR CEDO");
    // Only the leading code of the freight text is stored, so transmodo is read back as "0".
    d.transModo = QStringLiteral("0- Frete por conta do Remetente (CIF) ");
    d.transPlaca = QStringLiteral("ABC1D23");
    d.dt1Entrega = Momento(10, 0);
    d.dt2Entrega = Momento(11, 23, 59);
    d.entregas << Doc(60);
    d.manifesto << Item(3, 2);
    const int n = Salva(d);
    EXPECT_EQ(n, 123);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 60")), QStringLiteral("T"));
    // The save marks the free line inside the window with the load list's number. The late line
    // stays unmarked, and the line of load list 77 keeps its owner, as the next check shows.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_p WHERE romaneio = 123")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_p WHERE romaneio = 77")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT transmodo FROM at_rneio WHERE codigo = 123")), QStringLiteral("0"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM at_rneio WHERE codigo = 123")), QStringLiteral("SAIR CEDO"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_rneio WHERE codigo = 123")), Currency(20));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 123")), QStringLiteral("A"));
    EXPECT_NE(Txt(QStringLiteral("SELECT dt1_entrega FROM at_rneio WHERE codigo = 123")), QStringLiteral("NULL"));
    // The stock postings are tied to the load list by this text, the number padded to six digits
    // after "RO-".
    EXPECT_EQ(Txt(QStringLiteral("SELECT processo FROM razaloja WHERE movto = 'MF'")), QStringLiteral("RO-000123"));
    // the summary counts the line this vehicle carries, not the other load list's
    EXPECT_EQ(rom_QuantidadeNaCarga(d, 1), Currency(2));

    // reopened: the window kept; the delivery removed, its line is released
    DadosRomaneio r = rom_Carrega(123);
    EXPECT_EQ(r.dt1Entrega, Momento(10, 0));
    ASSERT_EQ(r.entregas.size(), 1);
    // Taking the delivery out of the list is enough. The next save compares with what is stored,
    // frees the line and deletes the item row.
    r.entregas.clear();
    Salva(r);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_p WHERE romaneio = 123")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneioi WHERE codigo = 123 AND tipo = 'E'")), 0);
    // The window belongs to the deliveries: once none is left, both of its ends are cleared,
    // although r still carries the dates it was loaded with.
    EXPECT_EQ(Txt(QStringLiteral("SELECT dt1_entrega FROM at_rneio WHERE codigo = 123")), QStringLiteral("NULL"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT dt2_entrega FROM at_rneio WHERE codigo = 123")), QStringLiteral("NULL"));
}

TEST_F(RomaneioTest, PedidoCanceladoSomeAoReabrirENaProximaGravacao)
{
    Pedido(1000, 501, "A", "100", {{1, 4}});
    Pedido(1001, 502, "A", "50", {{2, 3}});
    DadosRomaneio d = Novo();
    d.pedidos << Doc(1000, "100") << Doc(1001, "50");
    const int n = Salva(d);
    // The order is cancelled after the load list was saved, so the stored item still points to it
    // when the list is reopened.
    Exec(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = 1001"));
    DadosRomaneio r = rom_Carrega(n);
    ASSERT_EQ(r.pedidos.size(), 1);
    EXPECT_EQ(r.pedidos[0].numero, 501);
    EXPECT_EQ(r.pedidos[0].valor, Currency(100));
    // Saving the reopened list brings the records into line with it: one item row remains, and the
    // value falls from 150 to 100.
    Salva(r);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneioi WHERE codigo = %1").arg(n)), 1);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_rneio WHERE codigo = %1").arg(n)), Currency(100));
}

TEST_F(RomaneioTest, RomaneioFechadoOuCanceladoNoMeioNaoEGravado)
{
    Pedido(1000, 501, "A", "100", {{1, 4}});
    for (const char *posicao : {"F", "C"}) {
        DadosRomaneio d = Novo();
        d.pedidos << Doc(1000, "100");
        const int n = Salva(d);
        DadosRomaneio aberto = rom_Carrega(n);
        // Stands in for another workstation that closes or cancels the load list after this one
        // has already opened it.
        Exec(QStringLiteral("UPDATE at_rneio SET posicao = '%1' WHERE codigo = %2").arg(QLatin1String(posicao)).arg(n));
        // The save has to look at the stored state, because the copy in memory was loaded while
        // the list was still open.
        EXPECT_EQ(Recusa([&] { Salva(aberto); }),
                  QStringLiteral("O romaneio %1 foi %2 em outra estação e não pode mais ser alterado.")
                      .arg(n)
                      .arg(QLatin1String(*posicao == 'C' ? "cancelado" : "fechado")));
        // The refused save must not put the state back to A.
        EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = %1").arg(n)), QString::fromLatin1(posicao));
    }
}

TEST_F(RomaneioTest, TransferenciaMovePedidosEBaixaOValorDaOrigem)
{
    Pedido(1000, 501, "A", "100", {{1, 4}});
    Pedido(1001, 502, "A", "50", {{2, 3}});
    // The source load list holds both orders with a value of 150, the sum of 100 and 50.
    Romaneio(40, "A", {{1000, "P"}, {1001, "P"}}, "150");
    Exec(QStringLiteral("UPDATE at_rneioi SET codvnd = pedido WHERE codigo = 40"));
    // rom_Transferencia gives access to state outside DadosRomaneio. It has to be set before the
    // save, which learns from it that a transfer is under way and that list 40 is the source.
    rom_Transferencia() = {true, 40};
    DadosRomaneio d = Novo();
    d.pedidos << Doc(1000, "100");
    // transferidos remembers each order picked from the source, even one later removed from the
    // grid. What actually moves is decided by pedidos, so order 1001 must stay where it was.
    d.transferidos << qMakePair(1000, Currency(100)) << qMakePair(1001, Currency(50));   // 1001 taken off the grid again
    const int n = Salva(d);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneioi WHERE pedido = 1000")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT codigo FROM at_rneioi WHERE pedido = 1000")), n);
    EXPECT_EQ(Int(QStringLiteral("SELECT codigo FROM at_rneioi WHERE pedido = 1001")), 40);
    // Only the moved order is taken off the source: 150 - 100 = 50. Subtracting everything in
    // transferidos would leave 0.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_rneio WHERE codigo = 40")), Currency(50));
}

TEST_F(RomaneioTest, ManifestoRegravadoSaiDoEstoqueUmaVezPorItem)
{
    DadosRomaneio d = Novo();
    d.manifesto << Item(1, 5, 10) << Item(2, 3, 4);
    const int n = Salva(d);
    // Exits are stored as negative quantities, so the sign is turned to read how much of the
    // product is out on the load.
    const QString saldo = QStringLiteral("SELECT -SUM(quant) FROM razaloja WHERE movto = 'MF' AND codigo = %1");
    // the same grid saved again posts nothing
    DadosRomaneio r = rom_Carrega(n);
    ASSERT_EQ(r.manifesto.size(), 2);
    Salva(r);
    // Saving posts only the difference from what is already out. With no difference there are
    // still just the two original rows, and the stock is not taken twice.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MF'")), 2);
    // the current sale price changed: the reopened item keeps the posted value
    Exec(QStringLiteral("UPDATE estoque SET venda = 99"));
    r = rom_Carrega(n);
    EXPECT_EQ(r.manifesto[0].valor, Currency(10));
    EXPECT_EQ(r.manifesto[0].subtotal, Currency(50));
    // 5 → 7 of product 1, product 2 removed: one more exit, one return
    r.manifesto[0].quant = Currency(7);
    r.manifesto.removeAt(1);
    Salva(r);
    EXPECT_EQ(Moeda(saldo.arg(1)), Currency(7));
    EXPECT_EQ(Moeda(saldo.arg(2)), Currency(0));
    // The return of the removed product uses the price it went out at, 4, and not the current sale
    // price of 99, so exit and return cancel out in value as well as in quantity.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE movto = 'MF' AND codigo = 2 AND quant > 0")), Currency(4));
    // what the closing brought back shows as returned; rows with a text are not loading rows
    Posta(1, "MD", rom_Processo(n), 2);
    Posta(1, "MF", rom_Processo(n), -1, "D-RO");
    r = rom_Carrega(n);
    ASSERT_EQ(r.manifesto.size(), 1);
    EXPECT_EQ(r.manifesto[0].quant, Currency(7));
    EXPECT_EQ(r.manifesto[0].qtDevolvido, Currency(2));
    rom_AtualizaCarga(r);
    ASSERT_EQ(r.carga.size(), 1);
    // Loaded less returned, 7 - 2 = 5. The weight follows this figure: 5 units of 2 kg make 10,
    // where the full load would weigh 14.
    EXPECT_EQ(r.carga[0].qtFinalizada, Currency(5));
    EXPECT_EQ(r.carga[0].pesoBruto, Currency(10));
}

TEST_F(RomaneioTest, LinhaDoManifesto)
{
    // Quantities and totals are kept as decimal text and converted with fromDecimalText, so 2.5 or
    // 3.9 does not pass through a binary fraction.
    struct Caso { const char *nome; const char *un; const char *quant; const char *subtotal; bool grava; const char *esperada; const char *total; };
    // Units sold whole are cut down and not rounded: 3.9 of CXUN becomes 3, and 0.5 of UN becomes
    // 0 and is refused like a plain zero. KG keeps its fraction. A subtotal other than zero wins
    // over quantity times price, so 24 stays instead of 25.
    const QList<Caso> casos{
        {"unidade inteira", "UN", "2.5", "0", true, "2", "20"},
        {"caixa de unidades", "CXUN", "3.9", "0", true, "3", "30"},
        {"quilo fracionado", "KG", "2.5", "0", true, "2.5", "25"},
        {"subtotal dado", "KG", "2.5", "24", true, "2.5", "24"},
        {"meia unidade", "UN", "0.5", "0", false, "", ""},
        {"zero", "KG", "0", "0", false, "", ""},
    };
    for (const Caso &c : casos) {
        QList<ItemManifesto> m;
        // A subtotal of zero asks for it to be calculated from the price of 10 and the accepted
        // quantity: 2.5 UN gives 2 × 10 = 20.
        const bool gravou = rom_GravaItemManifesto(m, 1, QStringLiteral(" PRODUTO 1 "), *Currency::fromDecimalText(QString::fromLatin1(c.subtotal)),
                                                   Currency(10), *Currency::fromDecimalText(QString::fromLatin1(c.quant)), QLatin1String(c.un));
        EXPECT_EQ(gravou, c.grava) << c.nome;
        if (!c.grava) {
            // A refused item must leave the list as it was, with no empty row added.
            EXPECT_TRUE(m.isEmpty()) << c.nome;
            continue;
        }
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].descricao, QStringLiteral("PRODUTO 1"));
        EXPECT_EQ(m[0].quant, *Currency::fromDecimalText(QString::fromLatin1(c.esperada))) << c.nome;
        EXPECT_EQ(m[0].subtotal, *Currency::fromDecimalText(QString::fromLatin1(c.total))) << c.nome;
    }
    // a listed product takes the new quantity and value
    QList<ItemManifesto> m;
    rom_GravaItemManifesto(m, 1, QStringLiteral("P1"), Currency(0), Currency(10), Currency(2), QStringLiteral("UN"));
    // Adding the same product again replaces its row. The subtotal is 4 × 3 = 12, not the earlier
    // 20 plus 12, and the quantities are not added up either.
    rom_GravaItemManifesto(m, 1, QStringLiteral("P1"), Currency(0), Currency(3), Currency(4), QStringLiteral("UN"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].subtotal, Currency(12));
}

TEST_F(RomaneioTest, ResumoDaCargaJuntaDocumentosPorProduto)
{
    // The sources overlap on purpose: product 1 comes from the order and the delivery, product 2
    // from the order and the manifest, and product 3 only from the internal movement.
    Pedido(1000, 501, "A", "100", {{1, 4}, {2, 3}});
    Gravada(60, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "2", "A", 0}});
    Exec(QStringLiteral("INSERT INTO movintc (codigo, dtstatus, posicao, codfil, resp) VALUES (20, '2026-05-04', 'F', 1, 3)"));
    Posta(3, "MI", QStringLiteral("20"), -5, "TRANSF");
    Posta(3, "MI", QStringLiteral("20"), -1);
    DadosRomaneio d = Novo();
    d.pedidos << Doc(1000, "100");
    d.entregas << Doc(60);
    d.movimentos << Doc(20);
    // The window must cover the planned date of the delivery line, or its 2 units would not count
    // in the load.
    d.dt1Entrega = Momento(1, 0);
    d.dt2Entrega = Momento(30, 23, 59);
    d.manifesto << Item(2, 1, 5);
    rom_AtualizaCarga(d);
    // One row per product in code order, which the indexes below rely on.
    ASSERT_EQ(d.carga.size(), 3);
    // order 4 + delivery 2 of product 1; order 3 + manifest 1 of product 2 (KG)
    EXPECT_EQ(d.carga[0].codigo, 1);
    EXPECT_EQ(d.carga[0].quant, Currency(6));
    // 6 units at 2 kg gross make 12, and at 1.5 kg net they make 9.
    EXPECT_EQ(d.carga[0].pesoBruto, Currency(12));
    EXPECT_EQ(d.carga[0].pesoLiq, Currency(9));
    EXPECT_EQ(d.carga[1].codigo, 2);
    EXPECT_EQ(d.carga[1].un, QStringLiteral("KG"));
    EXPECT_EQ(d.carga[1].quant, Currency(4));
    EXPECT_EQ(d.carga[2].codigo, 3);
    EXPECT_EQ(d.carga[2].quant, Currency(1));   // the transfer's posting left out
    // The load list's own weights are the sums over all rows. Product 1 gives 12 of the 15 gross
    // and 9 of the 11 net, and the other two products give the rest.
    EXPECT_EQ(d.pesoBruto, Currency(15));
    EXPECT_EQ(d.pesoLiq, Currency(11));
    // The order's 100 plus the manifest's 1 × 5. The delivery and the internal movement add weight
    // here but no value.
    EXPECT_EQ(rom_Valor(d), Currency(105));
}

TEST_F(RomaneioTest, ResumoPorEmbalagemQuandoLigado)
{
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, obs, fator, un) VALUES (1, '7890000000011', 'CX 6', 6, 'CX'), "
                        "(1, '7890000000028', 'FD 12', 12, 'FD')"));
    Pedido(1000, 501, "A", "100", {});
    // est_AtuEstoque returns the key of the posting, which the updates below need to attach a
    // packaging to each of the two sales.
    const qint64 a = est_AtuEstoque(1, QStringLiteral("VE"), QStringLiteral("1000"), Momento(4, 9), Currency(-12), 0, 0, 0, Currency(1),
                                    Currency(0), QStringLiteral("L"), 1, QString());
    const qint64 b = est_AtuEstoque(1, QStringLiteral("VE"), QStringLiteral("1000"), Momento(4, 9), Currency(-24), 0, 0, 0, Currency(1),
                                    Currency(0), QStringLiteral("L"), 1, QString());
    // The posted quantity stays in single units, and fatorve says how many go into one package: 12
    // / 6 = 2 boxes, and 24 / 12 = 2 bundles.
    Exec(QStringLiteral("UPDATE razaloja SET unemb = 'CX', fatorve = 6 WHERE chavepri = %1").arg(a));
    Exec(QStringLiteral("UPDATE razaloja SET unemb = 'FD', fatorve = 12 WHERE chavepri = %1").arg(b));
    // Links each posting to the barcode of its packaging, which is how the load can show the text
    // and code from estcod.
    Exec(QStringLiteral("INSERT INTO razaloja_emb (razaloja, eanemb) VALUES (%1, '7890000000011'), (%2, '7890000000028')").arg(a).arg(b));
    DadosRomaneio d = Novo();
    d.pedidos << Doc(1000, "100");
    Config(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    rom_AtualizaCarga(d);
    // The same product takes two rows, because the rows are split by packaging while the setting
    // is on.
    ASSERT_EQ(d.carga.size(), 2);
    EXPECT_EQ(d.carga[0].descricao, QStringLiteral("PRODUTO 1  CX 6"));
    EXPECT_EQ(d.carga[0].un, QStringLiteral("CX"));
    EXPECT_EQ(d.carga[0].quant, Currency(2));
    EXPECT_EQ(d.carga[0].pesoBruto, Currency(24));   // 2 boxes of 6 × 2
    EXPECT_EQ(d.carga[1].codBarras, QStringLiteral("7890000000028"));
    EXPECT_EQ(d.carga[1].quant, Currency(2));
    // The weight goes back to single units: 2 bundles of 12 × 2 kg = 48.
    EXPECT_EQ(d.carga[1].pesoBruto, Currency(48));
    Config(QStringLiteral("EstEmbalagemPorItem"), QString());
    rom_AtualizaCarga(d);
    // With the setting off, both postings fall together into a single row of the product.
    EXPECT_EQ(d.carga.size(), 1);
}

TEST_F(RomaneioTest, AnexarTrazOsConsignadosDaRota)
{
    // Consignments 11 and 12 belong to customer 3, one open and one closed. Number 13 is
    // cancelled, and 14 is of customer 5, who is on another route.
    Exec(QStringLiteral("INSERT INTO at_consig (codigo, data, posicao, resp, valor, codfil) VALUES (11, '2026-05-04', 'A', 3, 40, 1), "
                        "(12, '2026-05-04', 'F', 3, 10, 1), (13, '2026-05-04', 'C', 3, 10, 1), (14, '2026-05-04', 'A', 5, 10, 1)"));
    Posta(1, "CS", QStringLiteral("11"), -4, "", 10);
    Posta(1, "CS", QStringLiteral("12"), -1, "", 12);
    Posta(2, "CS", QStringLiteral("11"), -2);
    Posta(2, "CS", QStringLiteral("11"), 2);   // all of it came back
    Posta(3, "CS", QStringLiteral("13"), -3);  // a cancelled consignment
    Posta(3, "CS", QStringLiteral("14"), -3);  // another route
    const QList<ItemManifesto> l = rom_ConsignadosDaRota(2);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].codigo, 1);
    // 4 units of consignment 11 and 1 of consignment 12: a closed consignment still counts.
    // Product 2 went out and came back in full, so its balance of zero gives no item.
    EXPECT_EQ(l[0].quant, Currency(5));
    // The value is that of the second posting and not an average, which would be (4 × 10 + 1 × 12)
    // / 5 = 10.4.
    EXPECT_EQ(l[0].valor, Currency(12));
}

// The office's work on stored load lists: the consult's search, the
// cancellation, the closing with what came back and the issue print's rows.
#include "RomaneioTest.h"
#include "common/LinhasConsulta.h"

#include "logistics/documento/FechamentoRomaneio.h"

#include "frame/db/DataSet.h"

namespace {

// Adds to the load list fixture what a closing needs: a customer return with goods to collect, a
// line of the closing grid, and the stock balance of a product. The tests post goods to a list,
// close or cancel it, and compare balances taken before and after.
class FechamentoRomaneioTest : public RomaneioTest
{
protected:
    // A customer return with one item to collect per (product, quantity): the
    // ledger line under the return's number and its pending-collection row.
    QList<qint64> Devolucao(int codigo, const QList<QPair<int, int>> &itens)
    {
        Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, resp, valor, recolher, posicao, funario) "
                            "VALUES (%1, '2026-05-04', 3, 15, 'P', 'F', 7)").arg(codigo));
        QList<qint64> chaves;
        for (const auto &i : itens) {
            // The ledger key ties everything together: the pending-collection row points to it,
            // and the tests pass it back as seq in the closing line of that item.
            const qint64 k = Posta(i.first, "DV", QString::number(codigo), i.second);
            Exec(QStringLiteral("INSERT INTO razaloja_idev (id_razaloja, recolher) VALUES (%1, 'S')").arg(k));
            chaves << k;
        }
        return chaves;
    }
    static LinhaEncerramento Linha(QChar op, int produto, const char *devolvido, int documento = 0, qint64 seq = 0, int lote = 0)
    {
        LinhaEncerramento l;
        l.op = op;
        l.produto = produto;
        // Returned and available get the same value, so a line built here sits exactly at its
        // limit. Text that can't be read as a number becomes 0 and does not stop the test.
        l.devolvido = l.disponivel = Currency::fromDecimalText(QString::fromLatin1(devolvido)).value_or(Currency(0));
        l.documento = documento;
        l.seq = seq;
        l.lote = lote;
        return l;
    }
    Currency Saldo(int produto)
    {
        return Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = %1").arg(produto));
    }
};

} // namespace

TEST_F(FechamentoRomaneioTest, FechadoProcuraPelaDataDoStatus)
{
    Romaneio(10, "F", {});
    Romaneio(11, "F", {});
    Romaneio(12, "A", {});
    Exec(QStringLiteral("UPDATE at_rneio SET emissao = '2026-05-01 08:00:00', dtstatus = '2026-05-20 18:30:00'"));
    // Must run after the update of all lists above: it exchanges the two dates for list 11 alone,
    // so that issue date and status date lead to different results.
    Exec(QStringLiteral("UPDATE at_rneio SET emissao = '2026-05-20 08:00:00', dtstatus = '2026-05-02 10:00:00' WHERE codigo = 11"));
    const auto busca = [&](FiltroRomaneios f) {
        return CodigosDaPesquisa([&f](ParametrosSql &p) { return rom_SqlConsulta(f, p); }, QStringLiteral("codrom"));
    };
    FiltroRomaneios f;
    f.inicio = f.fim = QDate(2026, 5, 20);
    f.posicao = QStringLiteral("Fechado");
    // Both closed lists are candidates, but only 10 has its status date on 20 May; list 11 was
    // issued that day and closed on the 2nd.
    EXPECT_EQ(busca(f), QList<int>{10});
    f.posicao = QStringLiteral("Aberto");
    // List 12 was issued on 1 May and is still found for 20 May, so the range does not test an
    // open list's issue date.
    EXPECT_EQ(busca(f), QList<int>{12});
    f.posicao = QStringLiteral("Fechado");
    // The wider range takes in the status dates of both closed lists, which leaves the choice of
    // 11 to the number filter.
    f.inicio = QDate(2026, 5, 1);
    f.tipo = FiltroRomaneios::Numero;
    f.codigo = 11;
    EXPECT_EQ(busca(f), QList<int>{11});
}

TEST_F(FechamentoRomaneioTest, CancelarDevolveCadaManifestoNoSeuLocalELiberaAsProgramacoes)
{
    // One item scheduled in two lines, 4 on list 40 and 2 on list 41, so that cancelling 40 has a
    // neighbour it must not touch.
    Gravada(60, QStringLiteral("T"), {{1, "6", "6", "0", false}}, {{1, "4", "A", 40}, {1, "2", "A", 41}});
    // Gives both lines a returned quantity, to show that the cancellation resets it just for the
    // line it releases.
    Exec(QStringLiteral("UPDATE entrega_p SET devoluc = 1 WHERE codigo = 60"));
    Romaneio(40, "A", {{60, "E"}});
    Posta(2, "MF", rom_Processo(40), -5);
    Posta(2, "MF", rom_Processo(40), -2);
    Posta(3, "MF", rom_Processo(40), -1);
    Posta(3, "MF", rom_Processo(41), -9);   // another load list's
    const Currency antes2 = Saldo(2), antes3 = Saldo(3);

    rom_Cancela(40);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("C"));
    // There is one reversal per posting, not per product: two for product 2 and one for product 3.
    // The stock gets back 5 + 2 = 7 and 1, and the 9 of list 41 stay out.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MF-' AND processo = 'RO-000040'")), 3);
    EXPECT_EQ(Saldo(2), antes2 + Currency(7));
    EXPECT_EQ(Saldo(3), antes3 + Currency(1));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_p WHERE romaneio = 40")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_p WHERE romaneio = 41 AND devoluc = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM entrega_p WHERE codigo = 60 AND devoluc = 0")), 1);
    // The list of documents carried stays with the cancelled load list; only the schedule lines
    // are released.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneioi WHERE codigo = 40")), 1);

    // cancelled (here or at another workstation): nothing more is reversed
    EXPECT_EQ(Recusa([] { rom_Cancela(40); }), QStringLiteral("Cancelamento disponível para romaneio em posição Aberto."));
    // A closed list is refused with the same message as a cancelled one, and the number of
    // reversals stays at 3.
    Romaneio(42, "F", {});
    EXPECT_EQ(Recusa([] { rom_Cancela(42); }), QStringLiteral("Cancelamento disponível para romaneio em posição Aberto."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MF-'")), 3);
}

TEST_F(FechamentoRomaneioTest, FecharComGradeVaziaSoMudaPosicoes)
{
    // Three lines for three outcomes: 4 on the list becomes F, 0 on the list becomes C, and the
    // line on no list stays A.
    Gravada(60, QStringLiteral("T"), {{1, "6", "6", "0", false}}, {{1, "4", "A", 40}, {1, "0", "A", 40}, {1, "2", "A", 0}});
    Romaneio(40, "A", {{60, "E"}});
    rom_Encerra(40, {});
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p WHERE romaneio = 40 AND qt = 4")), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p WHERE romaneio = 40 AND qt = 0")), QStringLiteral("C"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p WHERE romaneio = 0")), QStringLiteral("A"));
    // the delivery's position was recomputed from its lines: no longer in transit
    EXPECT_NE(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 60")), QStringLiteral("T"));
}

TEST_F(FechamentoRomaneioTest, EntregaDevolvidaPorInteiroEManifestoVoltamAoEstoque)
{
    Gravada(60, QStringLiteral("T"), {{1, "6", "6", "0", false}}, {{1, "4", "A", 40}});
    Romaneio(40, "A", {{60, "E"}});
    Posta(2, "MF", rom_Processo(40), -5);
    const QList<LinhaEncerramento> entrega = rom_CandidatosEncerramento(40, u'E', 60, 1);
    ASSERT_EQ(entrega.size(), 1);
    // What can be returned is the 4 scheduled on this list, not the 6 of the delivery item.
    EXPECT_EQ(entrega[0].disponivel, Currency(4));
    const QList<LinhaEncerramento> manifesto = rom_CandidatosEncerramento(40, u'M', 0, 2);
    ASSERT_EQ(manifesto.size(), 1);
    EXPECT_EQ(manifesto[0].disponivel, Currency(5));
    // saved again with the item lowered to 3 and another removed: what left is the net
    Posta(2, "MF", rom_Processo(40), 2);
    Posta(3, "MF", rom_Processo(40), -1);
    Posta(3, "MF", rom_Processo(40), 1);
    const QList<LinhaEncerramento> liquido = rom_CandidatosEncerramento(40, u'M', 0, 2);
    ASSERT_EQ(liquido.size(), 1);
    // The ledger for product 2 is -5 + 2 = -3, so 3 can be returned. Product 3 nets to zero and
    // must not be offered at all.
    EXPECT_EQ(liquido[0].disponivel, Currency(3));
    EXPECT_TRUE(rom_CandidatosEncerramento(40, u'M', 0, 3).isEmpty());
    const Currency antes = Saldo(2);
    // Starting from the candidate keeps the keys that lead the closing back to the schedule line.
    LinhaEncerramento e = entrega[0];
    e.devolvido = Currency(4);
    rom_Encerra(40, {e, Linha(u'M', 2, "1.5")});
    // All 4 came back, so the line drops to 0, the 4 move to its returned quantity, and a line
    // with nothing left gets C, not F.
    EXPECT_EQ(Txt(QStringLiteral("SELECT qt FROM entrega_p WHERE codigo = 60")), QStringLiteral("0"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT devoluc FROM entrega_p WHERE codigo = 60")), Currency(4));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p WHERE codigo = 60")), QStringLiteral("C"));
    // Only the 1.5 given back counts for product 2. The other 1.5 of the manifest does not return
    // to stock by itself, as the closing posts what the grid says.
    EXPECT_EQ(Saldo(2), antes + Currency::fromDecimalText(QStringLiteral("1.5")).value());
    EXPECT_EQ(Txt(QStringLiteral("SELECT processo FROM razaloja WHERE movto = 'MD'")), QStringLiteral("RO-000040"));
}

TEST_F(FechamentoRomaneioTest, GradeRecusaOQuePassaDoDisponivelEItemRepetido)
{
    // A repeated item is recognised with its lot: the same document, product and sequence with lot
    // 6 is a new line, with lot 5 a duplicate.
    const QList<LinhaEncerramento> grade{Linha(u'E', 1, "2", 60, 1, 5)};
    struct Caso { const char *nome; LinhaEncerramento nova; QString recusa; };
    LinhaEncerramento igual = Linha(u'E', 1, "3", 60, 1);
    igual.disponivel = Currency(3);
    // Exceeds the available 3 by the smallest step, 0.001, while exactly 3 is accepted. Both have
    // lot 0, so the duplicate rule does not catch them first.
    LinhaEncerramento acima = igual;
    acima.devolvido = Currency::fromDecimalText(QStringLiteral("3.001")).value();
    const QList<Caso> casos{
        {"outro lote", Linha(u'E', 1, "2", 60, 1, 6), QString()},
        {"mesmo lote", Linha(u'E', 1, "2", 60, 1, 5), QStringLiteral("Item já informado.")},
        {"igual ao disponível", igual, QString()},
        {"0,001 acima", acima, QStringLiteral("Quantidade devolvida está acima da processada.")},
    };
    for (const Caso &c : casos) EXPECT_EQ(Recusa([&] { rom_ChecaLinhaEncerramento(grade, c.nova); }), c.recusa) << c.nome;
}

TEST_F(FechamentoRomaneioTest, DevolucaoRecolhidaEmDoisRomaneiosFechaQuandoAsSomasAlcancam)
{
    const QList<qint64> k = Devolucao(30, {{1, 4}, {2, 1}});
    Romaneio(40, "A", {{30, "D"}});
    Romaneio(41, "A", {{30, "D"}});
    const QList<LinhaEncerramento> itens = rom_CandidatosEncerramento(40, u'D', 30, 0);
    ASSERT_EQ(itens.size(), 2);
    // Collects 3 of the 4 units of product 1 and all of product 2, so the return stays pending.
    rom_Encerra(40, {Linha(u'D', 1, "3", 30, k[0]), Linha(u'D', 2, "1", 30, k[1])});
    EXPECT_EQ(Txt(QStringLiteral("SELECT recolher FROM devoluc WHERE codigo = 30")), QStringLiteral("P"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneio_dev WHERE id_at_rneio = 40")), 2);
    // The sums run over both load lists: 3 + 1 = 4 completes product 1, and product 2 was already
    // complete, so the return becomes F.
    rom_Encerra(41, {Linha(u'D', 1, "1", 30, k[0])});
    EXPECT_EQ(Txt(QStringLiteral("SELECT recolher FROM devoluc WHERE codigo = 30")), QStringLiteral("F"));

    // a return whose goods wait in the pending list has no ledger line yet: nothing to offer
    Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, resp, valor, recolher) VALUES (31, '2026-05-04', 3, 5, 'P')"));
    Exec(QStringLiteral("INSERT INTO idevoluc_tmp (codigo, codprod, seq, quant) VALUES (31, 1, 1, 2)"));
    EXPECT_TRUE(rom_CandidatosEncerramento(40, u'D', 31, 0).isEmpty());
}

TEST_F(FechamentoRomaneioTest, FalhaDesfazTudoESoUmaEstacaoFecha)
{
    Gravada(60, QStringLiteral("T"), {{1, "6", "6", "0", false}}, {{1, "4", "A", 40}});
    Romaneio(40, "A", {{60, "E"}});
    Posta(2, "MF", rom_Processo(40), -5);
    const Currency antes = Saldo(2);
    // The valid line comes first, so there is work to undo when the unknown operation 'X' is met.
    // List, stock and schedule line must all be as before.
    EXPECT_EQ(Recusa([&] { rom_Encerra(40, {Linha(u'M', 2, "1"), Linha(u'X', 2, "1")}); }), QStringLiteral("Operação não tratada:  'X'"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("A"));
    EXPECT_EQ(Saldo(2), antes);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p WHERE codigo = 60")), QStringLiteral("A"));

    // two workstations opened the closing while it was open: the second is refused
    const QList<LinhaEncerramento> linhas{Linha(u'M', 2, "1")};
    rom_Encerra(40, linhas);
    EXPECT_EQ(Recusa([&] { rom_Encerra(40, linhas); }), QStringLiteral("Disponível somente para romaneios em posição \"Aberto\"."));
    // Exactly one return posting, and the stock raised by 1 and not 2, show that the refused
    // closing wrote nothing.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MD'")), 1);
    EXPECT_EQ(Saldo(2), antes + Currency(1));
}

TEST_F(FechamentoRomaneioTest, EmissaoDeEntregasPagamentosETituloSemLinhas)
{
    Gravada(60, QStringLiteral("T"), {{1, "6", "6", "0", false}}, {{1, "4", "A", 40}});
    Pedido(1000, 501, "A", "100", {{1, 4}});
    Exec(QStringLiteral("UPDATE at_pedido SET pagtodn = '1', pagtobo = '1', pagtoch = '0' WHERE codigo = 1000"));
    Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (7, 'VENDEDOR SETE')"));
    Romaneio(40, "A", {{60, "E"}});
    // The order is put before the delivery here, so that the sorting of the rows is really tested.
    Romaneio(41, "A", {{1000, "P"}, {60, "E"}});
    Romaneio(42, "A", {});
    // Each call builds its own parameters and query. The query is held by pointer so that it can
    // be handed out and replaced by the next list's.
    const auto linhas = [](int r) {
        ParametrosSql p;
        auto q = std::make_unique<TQuery>();
        SQL_Consulta(rom_SqlEmissao(r, true, true, p), p, q.get());
        return q;
    };
    auto q = linhas(40);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("planovenda")).AsString(), QStringLiteral("Entrega"));
    EXPECT_TRUE(q->FieldByName(QStringLiteral("vendedor")).AsString().isEmpty());
    EXPECT_EQ(q->FieldByName(QStringLiteral("endereco")).AsString().trimmed(), QStringLiteral("RUA A"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("pesobruto")).AsCurrency(), Currency(8));   // 4 × 2 kg

    q = linhas(41);
    ASSERT_EQ(q->RecordCount(), 2);
    q->First();   // in document order: the delivery, then the order
    EXPECT_EQ(q->FieldByName(QStringLiteral("tipo")).AsString().trimmed(), QStringLiteral("E"));
    q->Next();
    EXPECT_EQ(q->FieldByName(QStringLiteral("vendedor")).AsString().trimmed(), QStringLiteral("VENDEDOR SETE"));
    // The two flags set to '1' each add a name followed by a space, hence the space at the end;
    // the one set to '0' adds nothing.
    EXPECT_EQ(q->FieldByName(QStringLiteral("formapagto")).AsString(), QStringLiteral("Dinheiro Boleto "));
    // The row shows the order's number 501, not its code 1000.
    EXPECT_EQ(q->FieldByName(QStringLiteral("numero")).AsInteger(), 501);

    EXPECT_EQ(linhas(42)->RecordCount(), 0);
    // A list without documents gives no rows but still has a title: the number is padded to four
    // digits, and a null date leaves the place after the label empty.
    EXPECT_EQ(rom_TituloEmissao(42, QDateTime()), QStringLiteral("Romaneio de Entrega nº 0042 | Emissão: "));
}

// The searches of the load list's document pickers and the choice of the
// load list that receives a delivery or a transfer.
#include "RomaneioTest.h"

#include "logistics/documento/SelecaoRomaneio.h"

namespace {

// Reduces a search result to its codes and keeps their order, so the comparisons check the sorting
// along with the selection.
QList<int> Codigos(const QList<DocRomaneio> &l)
{
    QList<int> c;
    for (const DocRomaneio &d : l) c << d.codigo;
    return c;
}

// A filter over one whole month, both end days included. Called without arguments it restricts by
// period alone. Otherwise tipo says what codigo refers to.
FiltroSelecao Maio(FiltroSelecao::Tipo tipo = FiltroSelecao::Nenhum, int codigo = 0)
{
    FiltroSelecao f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    f.tipo = tipo;
    f.codigo = codigo;
    return f;
}

} // namespace

TEST_F(RomaneioTest, DocumentoDeRomaneioCanceladoVoltaASerOferecido)
{
    // The documents come in matching groups, so that each type has one on a cancelled load list
    // and one on an open list. Orders also have one on a closed list.
    Pedido(1000, 501, "A", "100", {});
    Pedido(1001, 502, "A", "50", {});
    Pedido(1002, 503, "A", "50", {});
    Exec(QStringLiteral("INSERT INTO at_consig (codigo, data, posicao, resp, valor, codfil) VALUES (11, '2026-05-04', 'A', 3, 40, 1), "
                        "(12, '2026-05-04', 'A', 3, 10, 1), (13, '2026-05-04', 'F', 3, 10, 1)"));
    Exec(QStringLiteral("INSERT INTO movintc (codigo, dtstatus, posicao, codfil, resp) VALUES (20, '2026-05-04', 'F', 1, 3), "
                        "(21, '2026-05-04', 'F', 1, 3), (22, '2026-05-04', 'A', 1, 3), (23, '2026-05-04', 'F', 2, 3)"));
    Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, resp, valor, recolher) VALUES (30, '2026-05-04', 3, 15, 'P'), "
                        "(31, '2026-05-04', 3, 15, 'P'), (32, '2026-05-04', 3, 15, 'F')"));
    // Being listed in at_rneioi is not enough to hold a document: the state of the load list
    // decides. List 40 is cancelled and frees its four documents, while 41 and 42 keep theirs.
    Romaneio(40, "C", {{1000, "P"}, {11, "C"}, {20, "M"}, {30, "D"}});
    Romaneio(41, "A", {{1001, "P"}, {12, "C"}, {21, "M"}, {31, "D"}});
    Romaneio(42, "F", {{1002, "P"}});
    EXPECT_EQ(Codigos(rom_PesquisaPedidos(Maio(), false)), QList<int>({1000}));
    // Consignment 13 is on no load list at all, but it is closed and therefore not offered either.
    EXPECT_EQ(Codigos(rom_PesquisaConsignacoes(Maio())), QList<int>({11}));
    EXPECT_EQ(Codigos(rom_PesquisaMovimentos(Maio())), QList<int>({20}));   // open or of another branch: not offered
    EXPECT_EQ(Codigos(rom_PesquisaDevolucoes(Maio())), QList<int>({30}));   // collected: not offered
}

TEST_F(RomaneioTest, PedidosPelosFiltrosEFechadosSoComACaixa)
{
    // Each order differs from the first in one respect that matters to the search, such as its
    // state, its date or its customer, so a wrong result points to the condition that failed.
    Pedido(1000, 501, "A", "100", {});
    Pedido(1001, 502, "F", "50", {});
    Pedido(1002, 503, "X", "50", {});
    Pedido(1003, 504, "C", "50", {});
    Pedido(1004, 505, "A", "50", {}, 5);
    Pedido(1005, 506, "A", "50", {}, 3, "2026-06-02");
    // This order still has state A, so only the cancelado flag can keep it out.
    Exec(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = 1004"));
    Pedido(1006, 507, "A", "70", {}, 5);
    EXPECT_EQ(Codigos(rom_PesquisaPedidos(Maio(), false)), QList<int>({1000, 1006}));
    // The second argument adds orders in state F and nothing else: states X and C, the cancelled
    // order and the one outside the period stay out.
    EXPECT_EQ(Codigos(rom_PesquisaPedidos(Maio(), true)), QList<int>({1000, 1001, 1006}));
    // The route is that of the customer, so the filter drops order 1006 of customer 5.
    EXPECT_EQ(Codigos(rom_PesquisaPedidos(Maio(FiltroSelecao::Rota, 2), true)), QList<int>({1000, 1001}));
    EXPECT_EQ(Codigos(rom_PesquisaPedidos(Maio(FiltroSelecao::Cliente, 5), true)), QList<int>({1006}));
    EXPECT_EQ(Codigos(rom_PesquisaPedidos(Maio(FiltroSelecao::Vendedor, 7), false)), QList<int>({1000, 1006}));
    const QList<DocRomaneio> l = rom_PesquisaPedidos(Maio(FiltroSelecao::Cidade, 1), false);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].numero, 501);
    // The period search joins code and name into one text for the person and the route.
    EXPECT_EQ(l[0].pessoa, QStringLiteral("3.CLIENTE"));
    EXPECT_EQ(l[0].cidade, QStringLiteral("JOINVILLE - SC"));
    EXPECT_EQ(l[0].rota, QStringLiteral("2.NORTE"));
    EXPECT_EQ(l[1].rota, QStringLiteral("4.SUL"));
    // Searching by number follows the same rule for closed orders: 502 is in state F and appears
    // only when they are asked for.
    EXPECT_EQ(Codigos(rom_PedidosPorNumero(502, false)), QList<int>());
    const QList<DocRomaneio> n = rom_PedidosPorNumero(502, true);
    ASSERT_EQ(n.size(), 1);
    // Here the route is the bare name, unlike the "2.NORTE" of the period search, so the two texts
    // cannot be compared directly.
    EXPECT_EQ(n[0].rota, QStringLiteral("NORTE"));
    FiltroSelecao invertido = Maio();
    invertido.inicio = QDate(2026, 6, 1);
    // A start date after the end date is refused with a message instead of giving an empty list.
    EXPECT_EQ(Recusa([&] { rom_PesquisaPedidos(invertido, false); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(RomaneioTest, PedidosDaTransferenciaSaoOsDaOrigem)
{
    Pedido(1000, 501, "F", "100", {});
    Pedido(1001, 502, "A", "50", {});
    Pedido(1002, 503, "A", "50", {});
    Romaneio(40, "A", {{1000, "P"}, {1001, "P"}});
    // Order 1000 is closed but still listed, because what counts for a transfer is being on the
    // source list. Order 1002 is open but not on it.
    EXPECT_EQ(Codigos(rom_PedidosDaOrigem(40)), QList<int>({1000, 1001}));
}

TEST_F(RomaneioTest, JanelaDeEntrega)
{
    const QDate d10(2026, 5, 10), d11(2026, 5, 11), d12(2026, 5, 12);
    // An unfilled time, whether empty or just the mask with its colon, takes the widest value:
    // 00:00 for the start and 23:59 for the end.
    EXPECT_EQ(rom_MomentoJanela(d10, QStringLiteral("  :  "), true), QDateTime(d10, QTime(0, 0)));
    EXPECT_EQ(rom_MomentoJanela(d10, QString(), false), QDateTime(d10, QTime(23, 59)));
    // A time that was typed but cannot exist gives an invalid moment and does not fall back to
    // 00:00, so the window check can report it.
    EXPECT_FALSE(rom_MomentoJanela(d10, QStringLiteral("25:00"), true).isValid());
    EXPECT_FALSE(rom_MomentoJanela(QDate(), QStringLiteral("08:00"), true).isValid());

    const QDateTime menor(d10, QTime(8, 0)), maior(d12, QTime(17, 0));
    // menor and maior are the earliest and latest moments already on the load, and are left null
    // when there is nothing to cover. inicioFinal and fimFinal are the ends expected after the
    // check.
    struct Caso { const char *nome; QDateTime inicio, fim, menor, maior; QString msg; QDateTime inicioFinal, fimFinal; };
    // A window that leaves out something loaded is reported and also corrected: the end at fault
    // moves to menor or maior and the other stays. An inverted or unreadable window is reported
    // but left as it was. Ends exactly equal to menor and maior are accepted.
    const QList<Caso> casos{
        {"livre", QDateTime(d11, QTime(0, 0)), QDateTime(d11, QTime(23, 59)), {}, {}, QString(),
         QDateTime(d11, QTime(0, 0)), QDateTime(d11, QTime(23, 59))},
        {"invertida", QDateTime(d12, QTime(0, 0)), QDateTime(d11, QTime(0, 0)), {}, {},
         QStringLiteral("Data/Hora inicial não pode ser maior que final."), QDateTime(d12, QTime(0, 0)), QDateTime(d11, QTime(0, 0))},
        {"ilegível", QDateTime(), QDateTime(d11, QTime(0, 0)), {}, {}, QStringLiteral("Período inicial/final não informado ou inválido."),
         QDateTime(), QDateTime(d11, QTime(0, 0))},
        {"início depois do já carregado", QDateTime(d11, QTime(0, 0)), QDateTime(d12, QTime(23, 59)), menor, maior,
         QStringLiteral("Data/Hora inicial não pode ser maior que a data do menor ítem programado ( 10/05/2026 08:00)."), menor,
         QDateTime(d12, QTime(23, 59))},
        {"fim antes do já carregado", QDateTime(d10, QTime(0, 0)), QDateTime(d12, QTime(12, 0)), menor, maior,
         QStringLiteral("Data/Hora inicial não pode ser menor que a data do maior ítem programado ( 12/05/2026 17:00)."),
         QDateTime(d10, QTime(0, 0)), maior},
        {"cobre o carregado", QDateTime(d10, QTime(8, 0)), QDateTime(d12, QTime(17, 0)), menor, maior, QString(), menor, maior},
    };
    for (const Caso &c : casos) {
        // Copies are needed because rom_ChecaJanela may change both ends, and the cases are
        // constant.
        QDateTime i = c.inicio, f = c.fim;
        EXPECT_EQ(rom_ChecaJanela(i, f, c.menor, c.maior), c.msg) << c.nome;
        EXPECT_EQ(i, c.inicioFinal) << c.nome;
        EXPECT_EQ(f, c.fimFinal) << c.nome;
    }
}

TEST_F(RomaneioTest, EntregasDaJanelaComOPesoAindaACarregar)
{
    // 60: lines of 2 (free), 1 (on load list 77), 3 (delivered); 61 of customer 5's route, 62 outside the window
    Gravada(60, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "2", "A", 0}, {1, "1", "A", 77}, {1, "3", "F", 0}});
    Gravada(61, QStringLiteral("A"), {{1, "2", "2", "0", false}}, {{1, "2", "A", 0}});
    Exec(QStringLiteral("UPDATE entrega SET resp = 5 WHERE codigo = 61"));
    Gravada(62, QStringLiteral("A"), {{1, "2", "2", "0", false}}, {{1, "2", "A", 0}});
    Exec(QStringLiteral("UPDATE entrega_p SET dtentrega = '2026-05-20 08:00:00' WHERE codigo = 62"));
    const QDateTime i(QDate(2026, 5, 10), QTime(0, 0)), f(QDate(2026, 5, 11), QTime(23, 59));
    // A route of 0 means no route filter. Delivery 62 stays out because its only line is dated
    // after the window.
    EXPECT_EQ(Codigos(rom_PesquisaEntregas(i, f, 0)), QList<int>({60, 61}));
    const QList<DocRomaneio> l = rom_PesquisaEntregas(i, f, 2);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].pesoBruto, Currency(4));   // 2 units of 2 kg
    // The weight of a single delivery follows the same rule as the search: the line on list 77 and
    // the delivered line are left out.
    EXPECT_EQ(rom_PesoEntrega(60), Currency(4));
    EXPECT_EQ(l[0].endereco, QStringLiteral("RUA A - Nº 12 - CENTRO"));
    // Asking for delivery 62 by its code does not lift the window, so the result is empty.
    EXPECT_EQ(Codigos(rom_PesquisaEntregas(i, f, 0, 62)), QList<int>());
    // Once delivery 61 is on an open load list it is no longer offered.
    Romaneio(40, "A", {{61, "E"}});
    EXPECT_EQ(Codigos(rom_PesquisaEntregas(i, f, 0)), QList<int>({60}));
}

TEST_F(RomaneioTest, RomaneioDeDestinoAbertoENuncaAOrigem)
{
    Romaneio(40, "A", {});
    Romaneio(41, "F", {});
    Romaneio(42, "A", {});   // no delivery on it: may still receive one
    RomaneioDestino d;
    // The second argument is the source load list, and 0 means that there is none to exclude.
    EXPECT_TRUE(rom_Destino(42, 0, d));
    EXPECT_EQ(d.transportadora, QStringLiteral("TRANSPORTES RAPIDO"));
    EXPECT_EQ(d.rota, QStringLiteral("NORTE"));
    // Refused for being closed, and the next one for not existing. Both give a plain false.
    EXPECT_FALSE(rom_Destino(41, 0, d));
    EXPECT_FALSE(rom_Destino(99, 0, d));
    EXPECT_TRUE(rom_Destino(40, 42, d));
    // List 42 is open and was accepted above, so it is refused here only because it is the source
    // itself.
    EXPECT_FALSE(rom_Destino(42, 42, d));
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(rom_SqlRomaneiosAbertos(42, p), p, &q);
    // Lists 40 and 42 are open. With 42 excluded as the source, one row is left.
    EXPECT_EQ(q.RecordCount(), 1);
}

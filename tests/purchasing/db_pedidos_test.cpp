// Orders against receipts and internal movements, the open quantities an
// order still waits for, the order export, and the access-key prefill and
// check (which read the settings).
#include "CompraTeste.h"

#include "purchasing/documento/PedidoCompraCo.h"
#include "purchasing/documento/PedidosCompra.h"

#include "frame/messages/Mensagens.h"

#include <QFile>

// Builds orders and what arrived against them straight in the tables, runs the purchasing
// functions over those rows and reads the outcome back. An order takes one pedido call and a linha
// call per row; recebido or movimento then adds goods that point to it by number, and posicao
// reads the letter the recalculation stored. For an order, A is open, P partial, F finished and C
// cancelled. The reference sheet is a list held outside the fixture, so the tests that fill it
// also empty it before they end.
class PedidosTeste : public CompraTeste
{
protected:
    // Writes the order's header alone. The supplier is fixed at 40, and a test passes another
    // letter to start from a position other than open.
    void pedido(int codigo, const char *posicao = "A")
    {
        exec("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (:c, '2024-03-01 00:00:00', 40, :p, 1)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), QString::fromLatin1(posicao)}});
    }
    // The quantity and the cost are per pack, and fator is the number of base units in a pack: 10
    // with a factor of 12 orders 120 units. Calling it twice for one product gives two separate
    // rows, which one test needs.
    void linha(int pedido, int produto, Currency quant, Currency fator, Currency custo = Currency(12), int grade = 0)
    {
        exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator, grade, cor) VALUES (:c, :p, :q, :k, :f, :g, 0)",
             {{QStringLiteral("c"), pedido}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), QVariant::fromValue(quant)},
              {QStringLiteral("k"), QVariant::fromValue(custo)}, {QStringLiteral("f"), QVariant::fromValue(fator)},
              {QStringLiteral("g"), grade}});
    }
    // Makes a whole receipt, header plus a single row with seq 1, so each call needs its own
    // receipt number and two products take two receipts. The order is linked through npedido on
    // the header, not on the row. The unit value is fixed at 1, so these receipts serve to compare
    // quantities.
    void recebido(int compra, int pedido, const char *posicao, int produto, Currency quant, Currency fator = Currency(1))
    {
        exec("INSERT INTO compra (codigo, npedido, posicao, fornec, codfil) VALUES (:c, :p, :s, 40, 1)",
             {{QStringLiteral("c"), compra}, {QStringLiteral("p"), pedido}, {QStringLiteral("s"), QString::fromLatin1(posicao)}});
        exec("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario) VALUES (:c, 1, :p, :q, :f, 1)",
             {{QStringLiteral("c"), compra}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), QVariant::fromValue(quant)},
              {QStringLiteral("f"), QVariant::fromValue(fator)}});
    }
    // An internal movement is split over two tables: the header knows the order and the position,
    // while the quantity lies in a ledger row of type MI. The two meet through processo, which
    // holds the header's number as text; with a different text there the quantity would belong to
    // no header.
    void movimento(int codigo, int pedido, const char *posicao, int produto, Currency quant, int grade = 0)
    {
        exec("INSERT INTO movintc (codigo, npedido, posicao, codfil) VALUES (:c, :p, :s, 1)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), pedido}, {QStringLiteral("s"), QString::fromLatin1(posicao)}});
        exec("INSERT INTO razaloja (codigo, data, movto, processo, quant, codfil, grade, cor) VALUES "
             "(:p, '2024-03-05 00:00:00', 'MI', :k, :q, 1, :g, 0)",
             {{QStringLiteral("p"), produto}, {QStringLiteral("k"), QString::number(codigo)},
              {QStringLiteral("q"), QVariant::fromValue(quant)}, {QStringLiteral("g"), grade}});
    }
    // Reads the stored letter from the table, so a check sees what the recalculation wrote and not
    // a value kept in memory.
    QString posicao(int p)
    {
        return texto(QStringLiteral("SELECT posicao FROM pedido WHERE codigo = :c"), {{QStringLiteral("c"), p}});
    }
};

// Recalculates the position from receipts, which is what the second argument 0 selects; the
// movement test passes 1.
TEST_F(PedidosTeste, PosicaoPelosRecebimentos)
{
    struct Caso
    {
        // The position the order has before the recalculation, which matters because a cancelled
        // order must keep its own.
        const char *pedidoPos;
        int recebidoBase;   // stock units on a finished receipt (0: none)
        const char *esperada;
    };
    // Each order asks for 10 packs of 12, 120 units. 120 / 12 receives all 10 packs and gives F.
    // 100 / 12 is an integer division, so 8 packs or 96 units arrive and the order is partial.
    // With nothing received a partial order goes back to open, and a cancelled one stays C
    // although all of it came.
    const Caso casos[] = {{"A", 120, "F"}, {"A", 100, "P"}, {"P", 0, "A"}, {"C", 120, "C"}};
    // Each case gets a new order number, from which its receipt numbers 101, 201 and so on are
    // derived. All cases use product 1, so a shared number would mix their quantities.
    int codigo = 0;
    for (const Caso &k : casos) {
        ++codigo;
        pedido(codigo, k.pedidoPos);
        linha(codigo, 1, Currency(10), Currency(12));
        if (k.recebidoBase > 0) recebido(100 + codigo, codigo, "F", 1, Currency(k.recebidoBase / 12), Currency(12));
        // The draft holds 99 units on purpose: added to the 96 of the second case they would pass
        // 120 and turn P into F, and in the third case they would turn A into P.
        recebido(200 + codigo, codigo, "A", 1, Currency(99));  // drafts do not count
        AtualizarPosicaoPedidoCompra(codigo, 0);
        EXPECT_EQ(posicao(codigo), QString::fromLatin1(k.esperada)) << k.recebidoBase;
    }
    // two ordered rows of one product, each against the product's whole sum
    pedido(9);
    linha(9, 2, Currency(5), Currency(1), Currency(1), 1);
    linha(9, 2, Currency(5), Currency(1), Currency(1), 2);
    // Five units arrive for two rows of five. Each row is compared with the same sum of 5, so
    // neither is short and the order finishes, although the rows together ask for 10.
    recebido(309, 9, "F", 2, Currency(5));
    AtualizarPosicaoPedidoCompra(9, 0);
    EXPECT_EQ(posicao(9), QStringLiteral("F"));
}

TEST_F(PedidosTeste, PosicaoPelosMovimentosInternos)
{
    // nothing moved: open
    pedido(1);
    linha(1, 1, Currency(10), Currency(1));
    // The argument 1 takes the position from the internal movements.
    AtualizarPosicaoPedidoCompra(1, 1);
    EXPECT_EQ(posicao(1), QStringLiteral("A"));
    // moved in full: finished
    movimento(50, 1, "F", 1, Currency(10));
    AtualizarPosicaoPedidoCompra(1, 1);
    EXPECT_EQ(posicao(1), QStringLiteral("F"));
    // a row never moved stays partial even when a receipt brought it
    pedido(2);
    linha(2, 1, Currency(5), Currency(1));
    linha(2, 2, Currency(5), Currency(1));
    movimento(51, 2, "F", 1, Currency(5));
    recebido(400, 2, "F", 2, Currency(5));
    // Product 1 was moved in full and product 2 came on a finished receipt. The receipt does not
    // count in this mode, so the second row is still waiting and the order cannot be finished.
    AtualizarPosicaoPedidoCompra(2, 1);
    EXPECT_EQ(posicao(2), QStringLiteral("P"));
    // a movement still open counts for the rows, a closed one partly
    pedido(3);
    linha(3, 1, Currency(10), Currency(1));
    movimento(52, 3, "F", 1, Currency(4));
    movimento(53, 3, "A", 1, Currency(6));
    // The 4 units of the finished movement and the 6 of the open one make up the 10 ordered, yet
    // the result is P: a full quantity is not enough while part of it lies on a movement that is
    // still open.
    AtualizarPosicaoPedidoCompra(3, 1);
    EXPECT_EQ(posicao(3), QStringLiteral("P"));
}

TEST_F(PedidosTeste, AnexarTrazOQueFaltaEmUnidadesBase)
{
    pedido(1);
    linha(1, 1, Currency(10), Currency(12), Currency(24));
    linha(1, 2, Currency(3), Currency(1), Currency(5));
    // A receipt still in draft does reduce what is open here, unlike in the position test. Without
    // it product 1 would be open with 120 units instead of 60.
    recebido(10, 1, "A", 1, Currency(5), Currency(12));
    recebido(11, 1, "C", 1, Currency(5), Currency(12));   // cancelled: not received
    recebido(12, 1, "F", 2, Currency(3));
    // Ordered 10 x 12 = 120, less 5 x 12 = 60 on the draft, leaves 60. The result is given in base
    // units, so the factor becomes 1 and the pack cost of 24 becomes 24 / 12 = 2 per unit. Product
    // 2 was received in full and drops out of the list.
    const QList<tItemRecebimento> abertos = ItensAbertosPedido(1);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].codprod, 1);
    EXPECT_EQ(abertos[0].quant, Currency(60));
    EXPECT_EQ(abertos[0].fator, Currency(1));
    EXPECT_EQ(abertos[0].unitario, Currency(2));
    // compared in base units: 60 units at 2,00 agree with 5 packs of 12 at 24,00
    tPedidoCompra p = CarregaPedidoCompra(1);
    // The note starts as a copy of the open items and gains a product the order does not have,
    // while product 2 of the order stays out of it. That gives one difference of each kind.
    QList<tItemRecebimento> nota = abertos;
    nota << tItemRecebimento{};
    nota.last().codprod = 3;
    nota.last().nome = QStringLiteral("REFRIGERANTE");
    nota.last().quant = Currency(1);
    nota.last().unitario = Currency(1);
    // The comparison is with the whole order, not with its open part, hence 120 against 60 for
    // product 1. Its price raises no difference, since 2,00 a unit equals 24,00 a pack. The items
    // of the note are reported first, in their order, and then the order's rows that the note
    // lacks.
    const QList<tDiferencaPedido> d = AnalisaPedido(p, nota);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].codprod, 1);
    EXPECT_EQ(d[0].restricao, QStringLiteral("Quantidade (Ped.120 / Rec.60). "));
    EXPECT_EQ(d[1].restricao, QStringLiteral("Item não consta em Pedido."));
    EXPECT_EQ(d[2].restricao, QStringLiteral("Item consta no pedido mas não foi encontrado referência na Nota."));
}

TEST_F(PedidosTeste, ExportaItensDoPedido)
{
    pedido(1);
    pedido(2);
    linha(1, 1, c("2.5"), Currency(1), c("10.5"));
    const QString arquivo = pasta() + QStringLiteral("/pedido.txt");
    ASSERT_TRUE(ExportarItensPedido(arquivo, 1));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line per row: product code, name, quantity and cost, split by semicolons, with a decimal
    // comma and no padding zeros, closed by CR and LF. Reading the raw bytes keeps the line ending
    // in the check.
    EXPECT_EQ(f.readAll(), QByteArray("1;CANETA;2,5;10,5\r\n"));
    f.close();
    // Order 2 has no rows. The export still succeeds and replaces the earlier file with an empty
    // one, so no lines of order 1 are left under the same name.
    ASSERT_TRUE(ExportarItensPedido(arquivo, 2));
    EXPECT_EQ(QFile(arquivo).size(), 0);
    // The reader takes both notations: a lone point is the decimal mark, but before a comma it
    // separates thousands, so 1.234,5 is 1234.5.
    EXPECT_EQ(LeValorArquivoPedido(QStringLiteral("10.5"), 1), c("10.5"));
    EXPECT_EQ(LeValorArquivoPedido(QStringLiteral("1.234,5"), 1), c("1234.5"));
}

// A reference sheet with a damaged quantity stops the order's save at that
// line: neither the order nor its rows nor its sheet are written.
TEST_F(PedidosTeste, PlanilhaComQuantidadeImpossivelNaoGravaOPedido)
{
    tPedidoForm p;
    p.fornec = kFornecedor;
    p.linhas = {tLinhaPedidoForm{1, QStringLiteral("CANETA"), Currency(4), Currency(2), Currency(1), {}, {}}};
    ListaPlanilhaReferencial() = {QStringLiteral("000001LOJA   3"), QStringLiteral("000001DEPOS  1e30")};
    mensagens.limpa();
    EXPECT_THROW(GravaPedidoForm(p), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Linha 2 da planilha referencial de quantidades com número acima do limite de %1: "
                                                 "\"1e30\".")
                                      .arg(Currency::maximoTexto()));
    // The first sheet line was good and so was the order itself, yet all three tables must be
    // empty: the save is all or nothing.
    for (const char *tabela : {"pedido", "ipedido", "estrota"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;

    // Only the bad line is mended, and the number goes back to 0 so that the second save starts as
    // a new order whatever the refused one left in the form.
    ListaPlanilhaReferencial()[1] = QStringLiteral("000001DEPOS  1");
    p.numero = 0;
    mensagens.limpa();
    const int n = GravaPedidoForm(p);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM estrota WHERE pedido = :n"), {{QStringLiteral("n"), n}}), 2);
    // the save says each step, and the order carries the server's moment
    for (const char *passo : {"Aguarde, removendo dados anteriores...", "Aguarde, salvando as informações...",
                              "Aguarde, salvando os itens...", "Finalizando a transação..."})
        EXPECT_TRUE(mensagens.statusTextos().contains(QString::fromUtf8(passo))) << passo;
    // The form was given no emission moment, so a filled emissao must come from the save itself.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE codigo = :n AND emissao IS NOT NULL"),
                    {{QStringLiteral("n"), n}}),
              1);
    // The list outlives the test, so lines left in it could be stored with the next order saved in
    // this process.
    ListaPlanilhaReferencial().clear();
}

// Covers the prefix offered for an access key and then the order in which a typed key is checked.
TEST_F(PedidosTeste, ChaveDeAcessoPreenchidaEConferida)
{
    tFornecedorCompra f = CarregaFornecedorCompra(kFornecedor);
    EXPECT_EQ(f.uf, QStringLiteral("SP"));
    // The prefix is what can be known before the number is typed: state 35 for SP, year and month
    // 2403, the supplier's CNPJ, model 55 and the series widened to 001.
    EXPECT_EQ(PrefixoChaveAcesso(QString(), f, QStringLiteral("1"), QDate(2024, 3, 15)),
              QStringLiteral("352403") + QString::fromLatin1(kCnpj) + QStringLiteral("55001"));
    // Text already in the field wins and comes back unchanged, even a single digit.
    EXPECT_EQ(PrefixoChaveAcesso(QStringLiteral("9"), f, QStringLiteral("1"), QDate(2024, 3, 15)), QStringLiteral("9"));
    tFornecedorCompra pf = f;
    // With a CPF in place of a CNPJ no prefix is offered at all.
    pf.cpfCnpj = QStringLiteral("123.456.789-09");
    EXPECT_EQ(PrefixoChaveAcesso(QString(), pf, QStringLiteral("1"), QDate(2024, 3, 15)), QString());

    const QString boa = chave(QString::fromLatin1(kCnpj), 1, 1234);
    // The accepted key passes by not throwing; this also proves that each refusal below comes from
    // the one thing its case changes.
    ChecaChaveAcesso(boa, f, QStringLiteral("1"), 1234);
    QString digitoErrado = boa;
    // Position 43 is the last of the 44 digits, the check digit. Swapping it for 0 or 1 always
    // gives a different digit, so the key is surely wrong.
    digitoErrado[43] = boa[43] == u'0' ? u'1' : u'0';
    struct Caso
    {
        QString chave;
        QString serie;
        qint64 numero;
        const char *mensagem;
    };
    // The rows follow the order of the checks: length, state, CNPJ, series, number and then the
    // check digit. The first row has both a foreign state and 2 + 41 = 43 digits, and must be
    // refused for its length.
    const Caso casos[] = {
        // the length comes first, whatever else is wrong
        {QStringLiteral("33") + boa.mid(2, 41), QStringLiteral("1"), 1234, "A Chave da NF-e é composta por 44 dígitos numérico."},
        {QStringLiteral("33") + boa.mid(2), QStringLiteral("1"), 1234,
         "A Chave da NF-e informada não é válida para o Estado (UF) do fornecedor."},
        {chave(QStringLiteral("99888777000166"), 1, 1234), QStringLiteral("1"), 1234,
         "A Chave da NF-e informada não é válida para o CPF/CNPJ nº 61.585.865/0001-51"},
        {boa, QStringLiteral("2"), 1234, "A Chave da NF-e informada não é válida para a Série informada."},
        {boa, QStringLiteral("1"), 1235, "A Chave da NF-e informada não é válida para o Número da Nota informado."},
        {digitoErrado, QStringLiteral("1"), 1234, "A Chave da NF-e informada não é válida (Módulo 11)."},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(Recusa([&] { ChecaChaveAcesso(k.chave, f, k.serie, k.numero); }), QString::fromUtf8(k.mensagem)) << k.mensagem;
    // a CNPJ of the exemption setting lifts the CPF/CNPJ and the digit checks
    Config(QStringLiteral("Compra_CnpjSemChecagemChave"), QStringLiteral("99888777000166;"));
    QString isenta = chave(QStringLiteral("99888777000166"), 1, 1234);
    isenta[43] = isenta[43] == u'0' ? u'1' : u'0';
    // Passes by not throwing, although the key carries another CNPJ than the supplier f and a
    // changed check digit. State, series and number still agree with the arguments.
    ChecaChaveAcesso(isenta, f, QStringLiteral("1"), 1234);
}

TEST_F(PedidosTeste, PlanilhaReferencialDoPedidoEDaCotacao)
{
    pedido(7);
    exec("INSERT INTO compra (codigo, refcia, posicao, fornec, codfil) VALUES (1, '01-000001234', 'F', 40, 1)");
    // Writes one sheet row for an order, a quotation or a receipt. Which of them owns the row is
    // told by the column that is filled, and a column name cannot be a bound parameter, so it is
    // put into the SQL text.
    auto rota = [&](const char *coluna, int numero, int produto, const char *refcia, Currency quant) {
        SQL_Executa(QStringLiteral("INSERT INTO estrota (%1, codprod, refcia, quant) VALUES (:n, :p, :r, :q)")
                        .arg(QString::fromLatin1(coluna)),
                    {{QStringLiteral("n"), numero},
                     {QStringLiteral("p"), produto},
                     {QStringLiteral("r"), QString::fromLatin1(refcia)},
                     {QStringLiteral("q"), QVariant::fromValue(quant)}});
    };
    // The rows go in out of order, product 3 before product 1 and LOJA before DEPOS, so that the
    // sorting seen below cannot come from the order of insertion.
    rota("pedido", 7, 3, "LOJA", Currency(3));
    rota("pedido", 7, 1, "LOJA", Currency(1));
    rota("pedido", 7, 1, "DEPOS", c("2.5"));
    rota("cotacao", 3, 2, "LOCAL", Currency(4));
    rota("compra", 1, 2, "LOJA", Currency(6));

    // nothing stored: the list is left as it was
    ListaPlanilhaReferencial() = QStringList{QStringLiteral("000009LOCAL  1")};
    CarregarPlanilhaReferencial(QStringLiteral("P"), 8);
    EXPECT_EQ(ListaPlanilhaReferencial(), QStringList{QStringLiteral("000009LOCAL  1")});

    // A document with rows replaces the list instead of adding to it: three lines, not four. They
    // are sorted by product and then reference, so index 0 is product 1 at DEPOS and index 2 is
    // product 3.
    CarregarPlanilhaReferencial(QStringLiteral("P"), 7);
    ASSERT_EQ(ListaPlanilhaReferencial().size(), 3);
    // Reading a line fills one shared current record, so its values must be used before the next
    // line is read.
    LerPlanilhaReferencial(0);
    EXPECT_EQ(PlanilhaReferencialAtual().CodProd, 1);
    EXPECT_EQ(PlanilhaReferencialAtual().Refcia, QStringLiteral("DEPOS"));
    EXPECT_EQ(PlanilhaReferencialAtual().Quant, c("2.5"));
    LerPlanilhaReferencial(2);
    EXPECT_EQ(PlanilhaReferencialAtual().CodProd, 3);
    // Adds all references of a product: 2.5 at DEPOS and 1 at LOJA. Product 9 was in the replaced
    // list, and its total of zero shows that the old line is gone.
    EXPECT_EQ(TotalPlanilhaReferencial(1), c("3.5"));
    EXPECT_EQ(TotalPlanilhaReferencial(9), Currency());

    CarregarPlanilhaReferencial(QStringLiteral("C"), 3);
    EXPECT_EQ(ListaPlanilhaReferencial(), QStringList{QStringLiteral("000002LOCAL  4")});
    // P, C and R are the letters used here for order, quotation and receipt; a letter the loader
    // does not know is refused with a message instead of giving an empty list.
    EXPECT_EQ(Recusa([] { CarregarPlanilhaReferencial(QStringLiteral("X"), 3); }),
              QStringLiteral("Parâmetro inválido no preenchimento da Planilha Referencial de Quantidades."));
    ListaPlanilhaReferencial().clear();

    // the printed sheet: by reference, then name
    EXPECT_EQ(CabecalhoPlanilhaReferencial(QStringLiteral("P"), 7), QStringLiteral("Pedido nº 7 - FORNECEDOR SP"));
    // For a receipt the heading shows the document's reference and not the internal number 1 it
    // was asked with. A document that does not exist gives an empty heading.
    EXPECT_EQ(CabecalhoPlanilhaReferencial(QStringLiteral("R"), 1),
              QStringLiteral("Nota de Recebimento de Compra nº 01-000001234 - FORNECEDOR SP"));
    EXPECT_EQ(CabecalhoPlanilhaReferencial(QStringLiteral("P"), 99), QString());
    TQuery q;
    // The function returns the number of rows and leaves the query open on the first one, so the
    // loop can start without a Next. The printed order differs from the loaded list, where the
    // product comes first.
    ASSERT_EQ(ConsultaPlanilhaReferencial(QStringLiteral("P"), 7, q), 3);
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("refcia")).AsString() + u':' + q.FieldByName(QStringLiteral("nome")).AsString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("DEPOS:CANETA"), QStringLiteral("LOJA:CANETA"), QStringLiteral("LOJA:REFRIGERANTE")}));
    ASSERT_EQ(ConsultaPlanilhaReferencial(QStringLiteral("R"), 1, q), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 2);
}

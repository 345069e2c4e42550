// Purchase orders of the entry screens: save and reload, the line being
// typed, the receipt status with its log, closing and cancelling, the
// consult's filters, the linked receipts, the item search and the send to
// the supplier through the FTP server.
#include "CompraTeste.h"

#include "purchasing/documento/PedidoCompraCo.h"

#include "common/Povoado.h"
#include "common/ServidorFtp.h"

#include "frame/config/Pastas.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>

// Drives the purchase order code against a database filled by the test base, checking both what
// the calls return and the rows they leave behind. The fixture logs in user 1 at branch 1, and its
// helpers build an item, save an order inside a transaction and hand back the new number. Later
// steps in a test often rest on state left by earlier ones, in the tables or in the global
// session, so statements cannot be reordered freely. Refusals are compared by their full
// Portuguese text, so rewording a message breaks the test that expects it.
class PedidoCoTeste : public Povoado<CompraTeste>
{
protected:
    void Povoa() override
    {
        SessaoAtual().codUsuario = 1;
        // The status log writes user code and name as "1.ADMIN", so the expected log sentences
        // depend on these two values.
        SessaoAtual().nomeUsuario = QStringLiteral("ADMIN");
        SessaoAtual().codFilial = 1;
        // Removing a possible user 1 first keeps the insert from clashing with an existing row.
        exec("DELETE FROM usuario WHERE codigo = 1");
        exec("INSERT INTO usuario (codigo, nome) VALUES (1, 'ADMIN')");
    }
    static tItemDeCesta_PedidoCo item(int produto, Currency quant, Currency custo, int grade = 0, int cor = 0)
    {
        tItemDeCesta_PedidoCo it;
        it.codprod = produto;
        it.quant = quant;
        it.custo = custo;
        it.grade = grade;
        it.cor = cor;
        return it;
    }
    // Returns the number given by Grava. If Grava throws, Confirma is not reached, and the
    // exception goes on to Recusa, which the tests use to read the message.
    int grava(tPedidoCoDao &p)
    {
        TransacaoSql t;
        const int n = p.Grava();
        t.Confirma();
        return n;
    }
    // Delivery is set ten days after issue, which the consult test relies on: an order issued on
    // 2024-05-01 is due on 2024-05-11. The default issue date falls inside that test's March
    // range.
    int novoPedido(QList<tItemDeCesta_PedidoCo> itens, const QDate &emissao = QDate(2024, 3, 4))
    {
        tPedidoCoDao p;
        p.fornec = kFornecedor;
        p.emissao = emissao;
        p.entrega = emissao.addDays(10);
        p.itens = itens;
        return grava(p);
    }
};

TEST_F(PedidoCoTeste, GravaNumeraEReescreveOPedido)
{
    tPedidoCoDao p;
    EXPECT_EQ(Recusa([&] { grava(p); }), QStringLiteral("Fornecedor para Pedido de Compra não informado."));
    p.fornec = kFornecedor;
    p.entrega = QDate(2024, 3, 20);
    // 4 x 10 gives the stored total of 40. The surcharge of 10 goes to totaldescacres and is not
    // part of that total.
    p.itens = {item(1, Currency(4), Currency(10))};
    p.itens[0].valorDescAcres = Currency(10);
    const int primeiro = grava(p);
    // Grava empties the item list and leaves the number at 0, so the same object can take new
    // items and be saved as a second order. The supplier set before still counts, as the second
    // save is not refused.
    EXPECT_TRUE(p.itens.isEmpty());
    EXPECT_EQ(p.codigo, 0);  // the object keeps no number
    p.itens = {item(2, Currency(1), Currency(5))};
    const int segundo = grava(p);
    EXPECT_EQ(segundo, primeiro + 1);
    // One row only: the first order's item was not carried into the second.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ipedido WHERE codigo = %1").arg(segundo)), 1);
    EXPECT_EQ(moeda("SELECT total FROM pedido WHERE codigo = :n", {{"n", primeiro}}), Currency(40));
    EXPECT_EQ(moeda("SELECT totaldescacres FROM pedido WHERE codigo = :n", {{"n", primeiro}}), Currency(10));
    // null size grid and colour when none
    EXPECT_EQ(linhas("ipedido", "grade IS NULL AND cor IS NULL"), 2);

    // an existing order saved again keeps its number, "N" and one sentence
    AlteraStatusRecebimento(primeiro, QStringLiteral("A"));
    tPedidoCoDao q;
    ASSERT_TRUE(q.Carrega(primeiro, false, false));
    EXPECT_EQ(q.codigo, primeiro);
    ASSERT_EQ(q.itens.size(), 1);
    EXPECT_EQ(q.itens[0].valorDescAcres, Currency(10));
    // The order was authorised just before, yet saving it puts the receipt status back to "N".
    EXPECT_EQ(grava(q), primeiro);
    EXPECT_EQ(linhas("pedido"), 2);
    EXPECT_EQ(texto("SELECT status_autoriz FROM pedido WHERE codigo = :n", {{"n", primeiro}}), QStringLiteral("N"));
    const QString log = texto("SELECT log_status FROM pedido WHERE codigo = :n", {{"n", primeiro}});
    // The first save and the change to "A" had each written a sentence. Saving again starts the
    // log over instead of adding to it, so one remains, without the two leading blanks that later
    // sentences have.
    EXPECT_EQ(log.count(QStringLiteral("Status do Recebimento")), 1);
    EXPECT_TRUE(log.startsWith(QStringLiteral("Status do Recebimento alterado para Não Autorizado por 1.ADMIN em "))) << log.toStdString();
    // a copy takes the items, not the number
    tPedidoCoDao copia;
    ASSERT_TRUE(copia.Carrega(primeiro, true, false));
    EXPECT_EQ(copia.codigo, 0);
    // A number with no order makes Carrega return false rather than throw.
    EXPECT_FALSE(copia.Carrega(9999, false, false));
}

TEST_F(PedidoCoTeste, LinhaDigitadaViraCustoAtualMaisDiferenca)
{
    // One row per typed line: the inputs of CalculaLinhaPedido first, then the three results
    // expected from it.
    struct Caso
    {
        const char *caso;
        Currency quant, digitado, atual, fator, valor;
        bool porcento, item;
        Currency custo, diferenca, subtotal;
    };
    // First row: 4 x 12.50 is 50, the current cost covers 4 x 10 = 40, and the other 10 becomes
    // the difference. In the percentage row, 10 % of 20 is 2, added once and not per unit: 3 x 20
    // + 2 = 62. The last row takes 5 off 2 x 20, giving 35.
    const Caso casos[] = {
        // a typed cost above the current one: the current cost and a surcharge
        {"12,50 sobre 10,00", Currency(4), StrToCurr2(QStringLiteral("12,50")), Currency(10), Currency(1), Currency(), false, true,
         Currency(10), Currency(10), Currency(50)},
        // a percentage of one unit's cost
        {"10 %", Currency(3), Currency(20), Currency(20), Currency(1), Currency(10), true, true, Currency(20), Currency(2),
         Currency(62)},
        {"sem valor", Currency(3), Currency(20), Currency(20), Currency(1), Currency(), true, true, Currency(20), Currency(),
         Currency(60)},
        {"desconto em $", Currency(2), Currency(20), Currency(20), Currency(1), Currency(-5), false, true, Currency(20), Currency(-5),
         Currency(35)},
    };
    for (const Caso &c : casos) {
        const tLinhaPedido l = CalculaLinhaPedido(c.quant, c.digitado, c.atual, c.fator, c.valor, c.porcento, c.item);
        EXPECT_EQ(l.custo, c.custo) << c.caso;
        EXPECT_EQ(l.diferenca, c.diferenca) << c.caso;
        EXPECT_EQ(l.subtotal, c.subtotal) << c.caso;
    }
    const tLinhaPedido l = CalculaLinhaPedido(Currency(3), Currency(20), Currency(20), Currency(1), Currency(10), true, true);
    EXPECT_EQ(l.percentual, Currency(10));

    // the same product again: one line; another discount value is refused
    tPedidoCoDao p;
    // With the last argument false the second call finds the product already there and adds the
    // quantities, 2 + 3 = 5.
    IncluiItemPedidoCo(p, item(1, Currency(2), Currency(10)), false);
    IncluiItemPedidoCo(p, item(1, Currency(3), Currency(10)), false);
    ASSERT_EQ(p.itens.size(), 1);
    EXPECT_EQ(p.itens[0].quant, Currency(5));
    tItemDeCesta_PedidoCo outro = item(1, Currency(1), Currency(10));
    outro.valorDescAcres = Currency(1);
    // The merged line can hold a single discount or surcharge, so a product arriving with a value
    // of 1 against none is refused.
    EXPECT_EQ(Recusa([&] { IncluiItemPedidoCo(p, outro, false); }),
              QStringLiteral("Valor de desconto e acréscimo diferente do produto com mesmo código!"));
    // by size and colour: another colour is another line
    IncluiItemPedidoCo(p, item(1, Currency(1), Currency(10), 0, 2), true);
    // Colour 2 differs from the colour 0 of the first line, so with the last argument true the
    // item is not merged.
    EXPECT_EQ(p.itens.size(), 2);

    // a grid line counts only the items not removed
    p.itens = {item(1, Currency(1), Currency(1)), item(2, Currency(1), Currency(1)), item(3, Currency(1), Currency(1))};
    p.itens[0].removido = true;
    EXPECT_TRUE(p.RemoveItemDaLinha(2));
    EXPECT_TRUE(p.itens[2].removido);
    EXPECT_FALSE(p.itens[1].removido);
    EXPECT_FALSE(p.RemoveItemDaLinha(2));
    // Removed items stay in the list but add nothing to the total: of three items worth 1 each,
    // one still counts.
    EXPECT_EQ(p.GetValorTotal(), Currency(1));
}

TEST_F(PedidoCoTeste, RecebidoEARecebidoDeDuasCompras)
{
    tItemDeCesta_PedidoCo a = item(1, Currency(5), Currency(10));
    // Six units per package: the order is for 5 x 6 = 30 units, and received quantities are
    // compared in units too.
    a.fator = Currency(6);
    const int pedido = novoPedido({a, item(2, Currency(2), Currency(5))});
    // Two receipts linked through npedido, each bringing 2 x 6 = 12 units of product 1.
    for (int c : {501, 502}) {
        compra(c, kFornecedor, Currency(100));
        exec("UPDATE compra SET npedido = :p WHERE codigo = :c", {{"p", pedido}, {"c", c}});
        exec("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (:c, 1, 2, 10, 6)", {{"c", c}});
    }
    // The "C" marks this receipt as cancelled. Its 9 units of product 2 must not reach the order.
    compra(503, kFornecedor, Currency(100), "55-000124", "001", "", "C");
    exec("UPDATE compra SET npedido = :p WHERE codigo = 503", {{"p", pedido}});
    exec("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (503, 2, 9, 5, 1)");
    tPedidoCoDao p;
    ASSERT_TRUE(p.Carrega(pedido, false, false));
    ASSERT_EQ(p.itens.size(), 2);
    // 12 + 12 = 24 units received out of 30, which leaves 6.
    EXPECT_EQ(p.itens[0].recebido, Currency(24));
    EXPECT_EQ(p.itens[0].AReceber(), Currency(6));
    EXPECT_EQ(p.itens[1].recebido, Currency());  // a cancelled receipt counts nothing
    // Whole quantities are shown without decimals, broken ones with three.
    EXPECT_EQ(TextoQuantidadeRecebida(Currency(24)), QStringLiteral("24"));
    EXPECT_EQ(TextoQuantidadeRecebida(StrToCurr2(QStringLiteral("2,5"))), QStringLiteral("2,500"));
    // more than ordered leaves nothing to receive, never a negative
    exec("UPDATE icompra SET quant = 4 WHERE codigo = 502");
    // Receipt 502 now brings 4 x 6 = 24, so 36 units have arrived against 30 ordered. The order is
    // loaded again because the received quantity was read by the earlier Carrega.
    ASSERT_TRUE(p.Carrega(pedido, false, false));
    EXPECT_EQ(p.itens[0].AReceber(), Currency());

    // linked receipts: the cancelled one left out; none at all gives an empty list
    const QList<tCompraVinculada> compras = ComprasDoPedido(pedido);
    ASSERT_EQ(compras.size(), 2);
    EXPECT_EQ(compras[0].fornecedor, QStringLiteral("FORNECEDOR SP"));
    // No WHERE here: all receipts become cancelled, so none is left to list.
    exec("UPDATE compra SET posicao = 'C'");
    EXPECT_TRUE(ComprasDoPedido(pedido).isEmpty());
}

TEST_F(PedidoCoTeste, StatusDoRecebimentoEncerramentoECancelamento)
{
    const int pedido = novoPedido({item(1, Currency(1), Currency(10))});
    // A saved order starts at "N", so the next two steps are "A" and "R". ProximoStatusRecebimento
    // gives the step and AlteraStatusRecebimento records it.
    for (const char *esperado : {"A", "R"}) {
        const tMudancaStatus m = ProximoStatusRecebimento(pedido);
        EXPECT_EQ(m.novo, QLatin1String(esperado));
        AlteraStatusRecebimento(pedido, m.novo);
    }
    EXPECT_EQ(Recusa([&] { ProximoStatusRecebimento(pedido); }),
              QStringLiteral("Pedidos com Status de Recebimento \"Recebido\" ou Posição \"Cancelado\" não podem ser alterados."));
    const QString log = texto("SELECT log_status FROM pedido WHERE codigo = :n", {{"n", pedido}});
    // Three sentences: "N" from the save itself, then "A" and "R" from the loop.
    EXPECT_EQ(log.count(QStringLiteral("Status do Recebimento alterado para")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("  Status do Recebimento alterado para Recebido por 1.ADMIN em ")));
    // an empty status starts again at "N"
    exec("UPDATE pedido SET status_autoriz = NULL, log_status = NULL WHERE codigo = :n", {{"n", pedido}});
    EXPECT_EQ(ProximoStatusRecebimento(pedido).novo, QStringLiteral("N"));

    // a long log drops its oldest whole sentences
    QString longo;
    // Each sentence has 84 characters, so five make 420, and the new one of 82 brings the text to
    // 502. Dropping one leaves 418, still over 400, so two have to go. The day 00 to 04 tells
    // which sentence is which.
    for (int i = 0; i < 5; ++i) longo += QStringLiteral("  Status do Recebimento alterado para Autorizado por 1.ADMIN em 0%1/01/2024 10:00:00.").arg(i);
    const QString novo = AcrescentaLogStatus(longo, QStringLiteral("  Status do Recebimento alterado para Recebido por 1.ADMIN em 10/01/2024 10:00:00."));
    EXPECT_LE(novo.size(), 400);
    EXPECT_TRUE(novo.startsWith(QStringLiteral("  Status do Recebimento")));
    EXPECT_TRUE(novo.endsWith(QStringLiteral("Recebido por 1.ADMIN em 10/01/2024 10:00:00.")));
    EXPECT_FALSE(novo.contains(QStringLiteral("00/01/2024")));

    // cancelling only from "A"; closing not from "F" or "C"
    exec("UPDATE pedido SET posicao = 'P' WHERE codigo = :n", {{"n", pedido}});
    // "P" is enough to refuse cancelling, while the same order can still be closed below.
    EXPECT_EQ(Recusa([&] { CancelaPedido(pedido); }), QStringLiteral("Função disponível para registros com posição em Aberto."));
    // Another user code, so that coduser can show who closed the order.
    SessaoAtual().codUsuario = 7;
    EncerraPedido(pedido);
    EXPECT_EQ(texto("SELECT posicao FROM pedido WHERE codigo = :n", {{"n", pedido}}), QStringLiteral("F"));
    EXPECT_EQ(conta("SELECT coduser FROM pedido WHERE codigo = :n", {{"n", pedido}}), 7);
    EXPECT_EQ(Recusa([&] { EncerraPedido(pedido); }), QStringLiteral("Indisponível para pedido em posição Fechado."));
    const int outro = novoPedido({item(1, Currency(1), Currency(10))});
    CancelaPedido(outro);
    EXPECT_EQ(Recusa([&] { EncerraPedido(outro); }), QStringLiteral("Indisponível para pedido em posição Cancelado."));
    // Here the position alone blocks the change: this order never reached status "R".
    EXPECT_EQ(Recusa([&] { ProximoStatusRecebimento(outro); }),
              QStringLiteral("Pedidos com Status de Recebimento \"Recebido\" ou Posição \"Cancelado\" não podem ser alterados."));
}

TEST_F(PedidoCoTeste, ConsultaFiltraPorPosicaoEPorMercadoria)
{
    const int a = novoPedido({item(1, Currency(1), Currency(10), 1, 0), item(1, Currency(1), Currency(10), 2, 0)});
    const int b = novoPedido({item(2, Currency(1), Currency(10))});
    novoPedido({item(3, Currency(1), Currency(10))}, QDate(2024, 5, 1));
    exec("UPDATE pedido SET posicao = 'P' WHERE codigo = :n", {{"n", b}});
    // Runs the consult and returns the order number from the first column, one entry per row, so
    // repeated orders stay visible. Inside this test it hides the fixture's own conta.
    auto conta = [&](tFiltroPedidos f) {
        QList<QPair<QString, QVariant>> p;
        const QString sql = SqlConsultaPedidos(f, p);
        TQuery q;
        SQL_Consulta(sql, p, &q);
        QList<int> codigos;
        for (; !q.Eof(); q.Next()) codigos << q.Fields(0).AsInteger();
        return codigos;
    };
    tFiltroPedidos f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    // Order a has two items but comes once, as no product filter is set. The May order falls
    // outside the range.
    EXPECT_EQ(conta(f), (QList<int>{a, b}));
    f.posicao = QStringLiteral("P");
    EXPECT_EQ(conta(f), (QList<int>{b}));
    f.posicao.clear();
    f.tipo = tFiltroPedidos::Mercadoria;
    f.valor = 1;
    EXPECT_EQ(conta(f), (QList<int>{a, a}));  // two sizes, two lines
    // The same valor field is now read as an order number instead of a product code.
    f.tipo = tFiltroPedidos::Numero;
    f.valor = b;
    EXPECT_EQ(conta(f), (QList<int>{b}));
    // by delivery date
    tFiltroPedidos e;
    e.porEntrega = true;
    e.inicio = QDate(2024, 5, 11);
    e.fim = QDate(2024, 5, 11);
    // Both ends of the range are included, so a single day finds the order due on it. The March
    // orders are due on the 14th and stay out.
    EXPECT_EQ(conta(e).size(), 1);
}

TEST_F(PedidoCoTeste, PesquisaPorDescricaoComAspas)
{
    exec("UPDATE estoque SET nome = 'CANETA D''AGUA' WHERE codigo = 1");
    // The text matches inside the description and in any letter case: "a d'ag" is found in "CANETA
    // D'AGUA". The quote must not end the SQL text.
    const QList<tItemPesquisado> l = PesquisaItensPorDescricao(QStringLiteral("a d'ag"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].codigo, 1);
    EXPECT_FALSE(l[0].temSaldo);
    EXPECT_EQ(PesquisaItensPorDescricao(QStringLiteral("e")).size(), 3);
    // Blanks alone count as no description.
    EXPECT_EQ(Recusa([&] { PesquisaItensPorDescricao(QStringLiteral("  ")); }),
              QStringLiteral("Não é possível efetuar a pesquisa.\nDescrição não informada."));
}

TEST_F(PedidoCoTeste, EnvioDoPedidoAoFornecedorPeloFtp)
{
    // The local FTP server needs the Python package pyftpdlib; without it the test is skipped, not
    // failed.
    if (!TemPyftpdlib()) GTEST_SKIP() << "pyftpdlib ausente";
    exec("UPDATE filiais SET cnpj = '11.222.333/0001-81' WHERE codigo = 1");
    // Loaded after the update, so the environment holds the branch CNPJ that goes into the file
    // name.
    tAmbiente::Instancia().CarregaFilial(1);
    exec("DELETE FROM ultreg WHERE tabela = 'PEDIDO'");
    // Sets the counter so that the next order gets 57, a number the expected file name contains.
    exec("INSERT INTO ultreg (tabela, codigo) VALUES ('PEDIDO', 57)");
    const int pedido = novoPedido({item(1, Currency(3), StrToCurr2(QStringLiteral("2,5")))});
    ASSERT_EQ(pedido, 57);
    // Must run before the setting below is written, since its absence is what causes this refusal.
    EXPECT_EQ(Recusa([&] { EnviaPedidoFornecedor(pedido); }),
              QStringLiteral("Não foi encontrada configuração do CNPJ de integrasção do FTP.\nPor favor contacte o suporte."));
    Config(QStringLiteral("SincCgcOrigem"), QStringLiteral("61.585.865/0001-51"));
    ServidorFtp servidor;
    const QString raiz = pasta() + QStringLiteral("/servidor");
    QDir().mkpath(raiz);
    ASSERT_TRUE(servidor.iniciaConfigurado(raiz, QStringLiteral("orvan"), QStringLiteral("segredo")));
    // Branch CNPJ with digits only, then the order number: 11.222.333/0001-81 becomes
    // 11222333000181.
    const QString nome = QStringLiteral("pedcompra11222333000181_57.REQ");
    EXPECT_EQ(NomeArquivoPedidoFornecedor(pedido), nome);
    EnviaPedidoFornecedor(pedido);
    servidor.para();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Itens do pedido enviado com sucesso!"));
    // The remote folder is named after the CNPJ in SincCgcOrigem, again stripped of its
    // punctuation.
    QFile f(raiz + QStringLiteral("/k7/clientes/61585865000151/") + nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line per item with code, name, quantity and cost, separated by semicolons, with a
    // decimal comma and a CR LF ending.
    EXPECT_EQ(f.readAll(), QByteArray("1;CANETA;3;2,5\r\n"));
    // the local file stays in the temporary folder
    EXPECT_TRUE(QFile::exists(QDir(DiretorioTemp()).filePath(nome)));
}

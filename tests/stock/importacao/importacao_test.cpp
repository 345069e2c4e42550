// The movement imports: the exchange package both ways, the guards of a
// branch's movement, CSV files, purchase-order pending quantities, items
// sold by a branch and the check of imported exit rows against balances.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/importacao/ImportacoesMovInterna.h"
#include "stock/posting/ImportaMovimento.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/config/Ini.h"
#include "frame/db/Sql.h"
#include "frame/config/Pastas.h"
#include "frame/net/Compactacao.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

// Checks the import functions without a form: each test prepares tables or files, calls a reader
// and inspects the tEst_Importacao it fills. The readers take the receiving movement type, kept
// here as saida and entrada, since direction and price rules depend on it. The session's branch
// matters as well, so code that posts for another branch switches it and puts it back.
class ImportacaoTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(10, QStringLiteral("PARAFUSO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(3));
        Produto(11, QStringLiteral("PORCA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(2), Currency(5));
        Produto(12, QStringLiteral("ARRUELA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(4), Currency(9));
        // Type 3 differs from type 2 in taking the price from the product register instead of the
        // imported file.
        Exec(QStringLiteral("INSERT INTO movint (codigo, nome, movto, importprecocadastro) VALUES (1, 'SAIDA', 'S', '0'), "
                            "(2, 'ENTRADA', 'E', '0'), (3, 'ENTRADA PRECO', 'E', '1')"));
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO'), (3, 'BAIRRO')"));
        // These are copies of the type's settings as they stand now. A test that changes movint
        // afterwards has to load the type again, as the balance test does.
        saida = est_TipoMovInterna(1);
        entrada = est_TipoMovInterna(2);
    }
    // A closed movement with its "MI" rows (code, quantity, unit value).
    void Movimento(int codigo, int tipo, const QString &posicao, int filial, int filop,
                   const QList<std::tuple<int, int, int>> &linhas, const QString &obs = QString())
    {
        // The position is whatever the caller passes, so movements in transit are built here too.
        // A filop of 0 addresses no branch in particular.
        SQL_Executa(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, tipo, codfil, filop, dtstatus, emissao, obs, coduser) "
                                   "VALUES (:c, :m, :p, :t, :f, :o, :d, :d2, :obs, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("m"), tipo}, {QStringLiteral("p"), posicao},
                     {QStringLiteral("t"), tipo == 1 ? QStringLiteral("S") : QStringLiteral("E")}, {QStringLiteral("f"), filial},
                     {QStringLiteral("o"), filop}, {QStringLiteral("d"), QDateTime::currentDateTime()},
                     {QStringLiteral("d2"), QDateTime::currentDateTime()}, {QStringLiteral("obs"), obs}});
        // est_AtuEstoque takes no branch argument, so the session stands in the movement's branch
        // while its rows are posted and is restored afterwards.
        const int antes = SessaoAtual().codFilial;
        SessaoAtual().codFilial = filial;
        // Callers give positive quantities and the sign follows the type: {10, 2, 3} is posted as
        // -2 at 3 for type 1 and as 2 at 3 for the others.
        for (const auto &[produto, quant, unit] : linhas)
            est_AtuEstoque(produto, QStringLiteral("MI"), QString::number(codigo), QDateTime::currentDateTime(),
                           Currency(tipo == 1 ? -quant : quant), 0, 0, 0, Currency(unit), Currency(0), QStringLiteral("L"), 1, QString());
        SessaoAtual().codFilial = antes;
    }
    // Writes the lines with CR LF endings, the last one included, and replaces a file of the same
    // name. The temporary stream flushes before the file is closed on return.
    QString Arquivo(const QString &nome, const QStringList &linhas)
    {
        const QString caminho = QDir(pasta()).filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream(&f) << linhas.join(QStringLiteral("\r\n")) << "\r\n";
        return caminho;
    }
    // Keeps the order of the items, so a comparison checks the sorting as well as the content.
    static QList<int> codigos(const tEst_Importacao &r)
    {
        QList<int> l;
        for (const auto &i : r.itens) l << i.codigo;
        return l;
    }
    tEst_TipoMovInterna saida, entrada;
};

TEST_F(ImportacaoTest, PacoteExportadoVoltaNaImportacaoEParaNoPrimeiroItemQueFalta)
{
    Movimento(5, 1, QStringLiteral("F"), 1, 0, {{10, 2, 3}, {11, 1, 5}, {12, 4, 9}}, QStringLiteral("PARA A FEIRA"));
    // A folder that does not exist aborts the export before a package is written.
    EXPECT_THROW(est_ExportaMovInterna(5, QDir(pasta()).filePath(QStringLiteral("nao-existe"))), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Pasta não informada ou inválida."));
    const QString pacote = est_ExportaMovInterna(5, pasta());
    // The movement's code is padded to ten digits in the file name.
    EXPECT_EQ(QFileInfo(pacote).fileName(), QStringLiteral("MOVIMENTO_0000000005.EXP"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Exportação concluída com êxito em \"") + pacote + QStringLiteral("\"."));

    tEst_Importacao r;
    // The exit was posted as -2, -1 and -4, but the package brings positive quantities, so an
    // entry can take them as they are. The third item is worth 4 x 9 = 36.
    ASSERT_TRUE(est_ImportaPacoteMovimento(pacote, entrada, r));
    EXPECT_EQ(codigos(r), QList<int>({10, 11, 12}));
    EXPECT_EQ(r.itens[0].quant, Currency(2));
    EXPECT_EQ(r.itens[2].unitario, Currency(9));
    EXPECT_EQ(r.itens[2].subtotal, Currency(36));
    EXPECT_EQ(r.obs, QStringLiteral("PARA A FEIRA"));
    EXPECT_EQ(r.filial, 1);
    EXPECT_FALSE(r.limpaGrade);
    EXPECT_TRUE(r.atendeOrigem && r.bloqueiaItens);

    // without ITEM_2 only the first item comes, even with ITEM_3 there
    const QString mov = QDir(DiretorioTemp()).filePath(QStringLiteral("mov.txt"));
    IniFile ini;
    ini.define(QStringLiteral("GERAL"), QStringLiteral("OBS"), QStringLiteral("X"));
    ini.define(QStringLiteral("ITEM_1"), QStringLiteral("CODIGO"), QStringLiteral("11"));
    ini.define(QStringLiteral("ITEM_1"), QStringLiteral("QUANT"), QStringLiteral("1,5"));
    ini.define(QStringLiteral("ITEM_1"), QStringLiteral("UNITARIO"), QStringLiteral("2,25"));
    ini.define(QStringLiteral("ITEM_3"), QStringLiteral("CODIGO"), QStringLiteral("12"));
    ASSERT_TRUE(ini.grava(mov));
    const QString incompleto = QDir(pasta()).filePath(QStringLiteral("MOVIMENTO_0000000006.EXP"));
    ASSERT_TRUE(CompactaArquivos({mov}, incompleto));
    // The same result object is used again, and what the first package left in it is replaced.
    // Quantity 1,5 arrives as raw 15000, while the file's 2,25 gives way to the price 5 of product
    // 11.
    ASSERT_TRUE(est_ImportaPacoteMovimento(incompleto, est_TipoMovInterna(3), r));
    EXPECT_EQ(codigos(r), QList<int>({11}));
    EXPECT_EQ(r.itens[0].quant, Currency::fromRaw(15000));
    EXPECT_EQ(r.itens[0].unitario, Currency(5)) << "the type takes the register's price";

    // a product missing here stops the whole import
    ini.define(QStringLiteral("ITEM_2"), QStringLiteral("CODIGO"), QStringLiteral("999"));
    ASSERT_TRUE(ini.grava(mov));
    ASSERT_TRUE(CompactaArquivos({mov}, incompleto));
    tEst_Importacao nada;
    EXPECT_THROW(est_ImportaPacoteMovimento(incompleto, entrada, nada), EAbort);
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("Item 2 do arquivo: produto 999 não cadastrado.")));
    EXPECT_TRUE(nada.itens.isEmpty());

    QFile lixo(QDir(pasta()).filePath(QStringLiteral("lixo.EXP")));
    lixo.open(QIODevice::WriteOnly);
    // Plain text under the package's extension cannot be unpacked, and it is refused with a
    // message of its own.
    lixo.write("nao e zip");
    lixo.close();
    EXPECT_THROW(est_ImportaPacoteMovimento(lixo.fileName(), entrada, nada), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("A importação não poderá ser efetuada.\nO arquivo informado possui conteúdo inválido."));
}

TEST_F(ImportacaoTest, MovimentoDeOutraFilialSoEmTransitoDeOutraFilialParaEstaEDeOutroSentido)
{
    // Movement 20 satisfies every guard. Movement 21 is closed, 22 belongs to the session's own
    // branch and 23 is addressed to branch 3, so each of them fails on one point.
    Movimento(20, 1, QStringLiteral("T"), 2, 0, {{10, 2, 3}});
    Movimento(21, 1, QStringLiteral("F"), 2, 0, {{10, 1, 3}});
    Movimento(22, 1, QStringLiteral("T"), 1, 0, {{10, 1, 3}});
    Movimento(23, 1, QStringLiteral("T"), 2, 3, {{10, 1, 3}});
    struct Caso { int numero; const char *msg; };
    // Number 99 has no header at all. In each case the result has to stay empty after the abort.
    const Caso casos[] = {
        {99, "Registro não encontrado."},
        {21, "A operação está disponível somente para os movimentos em \"Trânsito\".\nPosição do Momento nº 21:  \"Fechado\"."},
        {22, "Não é possível importar movimento de mesma filial."},
        {23, "O Movimento nº 23 está direcionado a \"BAIRRO\"."}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        tEst_Importacao r;
        EXPECT_THROW(est_ImportaMovimentoFilial(c.numero, entrada, r), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.msg));
        EXPECT_TRUE(r.itens.isEmpty());
    }
    tEst_Importacao r;
    // The movement is an exit, so an exit type cannot receive it. The same call with the entry
    // type goes through.
    EXPECT_THROW(est_ImportaMovimentoFilial(20, saida, r), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível efetuar a importação para movimentos cujo tipo de operação seja o mesmo."));
    // The result remembers movement 20 and branch 2 as its origin.
    ASSERT_TRUE(est_ImportaMovimentoFilial(20, entrada, r));
    ASSERT_EQ(r.itens.size(), 1);
    EXPECT_EQ(r.itens[0].quant, Currency(2));
    EXPECT_EQ(r.origem, 20);
    EXPECT_EQ(r.filial, 2);
    EXPECT_EQ(r.itens[0].codUser, 1);

    // another movement: every row, by product name
    Movimento(30, 2, QStringLiteral("F"), 1, 0, {{10, 1, 3}, {12, 2, 9}});
    ASSERT_TRUE(est_ImportaOutraMovInterna(30, saida, QStringLiteral("Loja"), QString(), r));
    EXPECT_EQ(codigos(r), QList<int>({12, 10}));
    EXPECT_EQ(r.itens[0].pontoEstoque, QStringLiteral("Loja"));
    EXPECT_FALSE(r.atendeOrigem);
}

TEST_F(ImportacaoTest, ArquivoCsv)
{
    tEst_Importacao r;
    // A file with just the heading is a valid import with no rows. It still asks for the grid to
    // be cleared, unlike the package.
    ASSERT_TRUE(est_ImportaCsv(Arquivo(QStringLiteral("so_cabecalho.csv"), {QStringLiteral("codigo;quant;valor")}), entrada, r));
    EXPECT_TRUE(r.itens.isEmpty());
    EXPECT_TRUE(r.limpaGrade);

    ASSERT_TRUE(est_ImportaCsv(Arquivo(QStringLiteral("itens.csv"), {QStringLiteral("codigo;quant;valor"), QStringLiteral("10;2;1,50"),
                                                                     QStringLiteral("999;1;1"), QStringLiteral("12;0,5;8")}),
                               entrada, r));
    // The unknown product 999 is left out and the import goes on, whereas a package with a missing
    // product is refused whole. The first row is worth 2 x 1,50 = 3.
    EXPECT_EQ(codigos(r), QList<int>({10, 12}));
    EXPECT_EQ(r.itens[1].quant, Currency::fromRaw(5000));
    EXPECT_EQ(r.itens[0].subtotal, Currency(3));
    // The rows of one import share a single time.
    EXPECT_EQ(r.itens[0].hora, r.itens[1].hora);

    // a bad line in the middle: nothing comes and the line is named
    tEst_Importacao sentinela;
    // An item placed beforehand shows whether a failed import touches the caller's result; it has
    // to be still there afterwards.
    sentinela.itens << tEst_ItemImportado{};
    EXPECT_THROW(est_ImportaCsv(Arquivo(QStringLiteral("ruim.csv"), {QStringLiteral("codigo;quant;valor"), QStringLiteral("10;2;1"),
                                                                      QStringLiteral("11;dois;1"), QStringLiteral("12;1;1")}),
                                entrada, sentinela),
                 EAbort);
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("Linha 3 do arquivo inválida: 11;dois;1")));
    EXPECT_EQ(sentinela.itens.size(), 1);

    // An empty path returns false without an exception.
    EXPECT_FALSE(est_ImportaCsv(QString(), entrada, r));
}

TEST_F(ImportacaoTest, PedidoDeCompraTrazOPendente)
{
    Exec(QStringLiteral("INSERT INTO pedido (codigo, emissao, posicao, total, codfil) VALUES (40, '2026-03-01', 'P', 70, 1), "
                        "(41, '2026-03-01', 'F', 0, 1)"));
    // The ordered quantity is multiplied by the factor: product 11 counts as 5 x 2 = 10 units.
    // Product 12 has a NULL factor and keeps its 3 units, so NULL works as 1.
    Exec(QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (40, 10, 10, 1, 1), (40, 11, 5, 2, 2), "
                        "(40, 12, 3, 4, NULL)"));
    // product 10 was fully received by a closed purchase, 3 of product 11 by a movement linked to the order
    Exec(QStringLiteral("INSERT INTO compra (codigo, posicao, refcia, npedido) VALUES (70, 'F', 'NF 1', 40), (71, 'C', 'NF 2', 40)"));
    Exec(QStringLiteral("INSERT INTO icompra (codigo, codprod, quant, unitario) VALUES (70, 10, 10, 1), (71, 12, 3, 4)"));
    Movimento(50, 2, QStringLiteral("F"), 1, 0, {{11, 3, 2}});
    // The helper has no parameter for the order, so the link is added afterwards. Without it the 3
    // units would not be taken off.
    Exec(QStringLiteral("UPDATE movintc SET npedido = 40 WHERE codigo = 50"));

    tEst_Importacao r;
    ASSERT_TRUE(est_ImportaPedidoCompra(40, r));
    // Product 10 is gone, 12 keeps 3 and 11 has 10 - 3 = 7 left, worth 7 x 2 = 14. The items are
    // in order of product name.
    EXPECT_EQ(codigos(r), QList<int>({12, 11}));
    EXPECT_EQ(r.itens[0].quant, Currency(3));
    EXPECT_EQ(r.itens[1].quant, Currency(7));
    EXPECT_EQ(r.itens[1].subtotal, Currency(14));
    EXPECT_EQ(r.itens[1].pontoEstoque, QStringLiteral("Loja"));
    EXPECT_EQ(r.pedido, 40);
    // This is the total stored with the order, not the sum of the pending rows, which would be 3 x
    // 4 + 14 = 26.
    EXPECT_EQ(r.total, Currency(70));
    EXPECT_FALSE(r.verificaSaldos);

    EXPECT_THROW(est_ImportaPedidoCompra(41, r), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Esse Pedido não ne encontra aberto ou pendente!"));
}

// What came in is counted in stock units (a receipt in boxes times its
// packing factor) and, for an order row with a size grid, of its own grid
// and colour only.
TEST_F(ImportacaoTest, PedidoDeCompraContaORecebidoEmUnidadesEPorGrade)
{
    Exec(QStringLiteral("INSERT INTO pedido (codigo, emissao, posicao, total, codfil) VALUES (42, '2026-03-01', 'P', 0, 1)"));
    // Product 10 is ordered as 2 x 12 = 24 units, and the receipt has the same factor, so nothing
    // is pending. Counting that receipt as 2 units would leave 22.
    Exec(QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, custo, fator, grade, cor) VALUES (42, 10, 2, 1, 12, 0, 0), "
                        "(42, 11, 5, 2, 1, 1, 1), (42, 11, 5, 2, 1, 2, 1)"));
    Exec(QStringLiteral("INSERT INTO compra (codigo, posicao, refcia, npedido) VALUES (72, 'F', 'NF 3', 42)"));
    Exec(QStringLiteral("INSERT INTO icompra (codigo, codprod, quant, unitario, fator, grade, cor) VALUES (72, 10, 2, 1, 12, 0, 0), "
                        "(72, 11, 5, 2, 1, 1, 1)"));
    tEst_Importacao r;
    ASSERT_TRUE(est_ImportaPedidoCompra(42, r));
    ASSERT_EQ(codigos(r), QList<int>({11}));
    // The two rows of product 11 differ in grid alone. The 5 units received belong to grid 1, so
    // grid 2 still has its full 5 pending.
    EXPECT_EQ(r.itens[0].grade, 2);
    EXPECT_EQ(r.itens[0].quant, Currency(5));
}

TEST_F(ImportacaoTest, ItensVendidosPorFilialECompra)
{
    // Sale 1 is the one that should count. Sale 2 is marked as cancelled and sale 3 is dated in
    // April.
    Exec(QStringLiteral("INSERT INTO venda (codigo, data, cancelado, codfil) VALUES (1, '2026-03-02 10:00:00', 'N', 2), "
                        "(2, '2026-03-03 10:00:00', 'S', 2), (3, '2026-04-02 10:00:00', 'N', 2)"));
    SessaoAtual().codFilial = 2;
    const QDateTime d(QDate(2026, 3, 2), QTime(10, 0));
    // Posts with the date and unit value fixed, leaving the sign to the caller: sales are negative
    // and returns positive. Since sale 3's ledger row carries the March date too, it is the date
    // in venda that has to keep it out.
    auto posta = [&](int produto, const char *movto, const char *processo, int quant, const QString &info = QString()) {
        est_AtuEstoque(produto, QString::fromLatin1(movto), QString::fromLatin1(processo), d, Currency(quant), 0, 0, 0, Currency(1),
                       Currency(0), QStringLiteral("L"), 1, info);
    };
    posta(10, "VE", "1", -4);
    posta(11, "VE", "1", -1);
    posta(11, "VE-", "1", 2);   // more returned than sold
    posta(12, "VE", "2", -9);   // cancelled sale
    posta(12, "VE", "3", -9);   // outside the period
    // A row marked RET is not counted as sold, so product 10 comes to 4 and not 9.
    posta(10, "VE", "1", -5, QStringLiteral("RET"));
    SessaoAtual().codFilial = 1;
    tEst_Importacao r;
    ASSERT_TRUE(est_ImportaItensVendidos(2, QDate(2026, 3, 1), QDate(2026, 3, 31), r));
    // Product 11 sold 1 and got 2 back, which leaves nothing to import, so it is dropped rather
    // than given a negative quantity.
    EXPECT_EQ(codigos(r), QList<int>({10}));
    EXPECT_EQ(r.itens[0].quant, Currency(4));
    EXPECT_EQ(r.itens[0].unitario, Currency(1)) << "the cost";

    Exec(QStringLiteral("INSERT INTO compra (codigo, posicao, refcia) VALUES (80, 'F', 'NF 9')"));
    Exec(QStringLiteral("INSERT INTO icompra (codigo, codprod, quant, unitario) VALUES (80, 11, 2, 3), (80, 11, 6, 2), (80, 10, 1, 1)"));
    ASSERT_TRUE(est_ImportaCompra(80, entrada, r));
    EXPECT_EQ(codigos(r), QList<int>({10, 11}));
    // The two rows of product 11 become one item with the larger quantity, 6, and the larger unit
    // value, 3, although these come from different rows. The quantities are not added up to 8.
    EXPECT_EQ(r.itens[1].quant, Currency(6));
    EXPECT_EQ(r.itens[1].unitario, Currency(3));
}

TEST_F(ImportacaoTest, ItensDeSaidaImportadosConferidosComOSaldo)
{
    Exec(QStringLiteral("UPDATE movint SET bloqsemest = '1'"));
    // The type loaded by the fixture does not know about the change, so it has to be read again
    // for the block to take effect.
    saida = est_TipoMovInterna(1);
    // The two balances are set apart on purpose: product 10 is short in qtl and plentiful in qtd,
    // product 11 the other way round. Product 12 has no balance row.
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (10, 1, 5, 20), (11, 1, 1, 0)"));
    auto linha = [](int codigo, int quant) {
        tEst_ItemVerificado l;
        l.codigo = codigo;
        l.quant = Currency(quant);
        return l;
    };
    const QList<tEst_ItemVerificado> linhas = {linha(10, 6), linha(11, 1), linha(12, 1)};
    QList<int> recusados;
    for (const auto &l : est_ValidaItemImportacao(saida, linhas, QStringLiteral("Loja"))) recusados << l.codigo;
    // For "Loja" the quantity is compared with qtl: 6 is more than 5, while 1 against 1 still
    // passes. Product 12 is refused because a missing row counts as no stock.
    EXPECT_EQ(recusados, QList<int>({10, 12}));
    recusados.clear();
    const auto dep = est_ValidaItemImportacao(saida, linhas, QStringLiteral("Depósito"));
    for (const auto &l : dep) recusados << l.codigo;
    // For "Depósito" qtd decides: product 10 passes with 6 against 20, and product 11 is refused
    // with 1 against 0.
    EXPECT_EQ(recusados, QList<int>({11, 12}));
    EXPECT_EQ(dep[0].saldo, Currency(1));
    // The update above set the block on type 2 as well, so it is the entry direction that spares
    // these rows.
    EXPECT_TRUE(est_ValidaItemImportacao(est_TipoMovInterna(2), linhas, QStringLiteral("Loja")).isEmpty());

    // a product that asks for its lot is left to the lot check only while lot control is on
    Exec(QStringLiteral("UPDATE estoque SET lote = '1' WHERE codigo = 10"));
    recusados.clear();
    for (const auto &l : est_ValidaItemImportacao(saida, linhas, QStringLiteral("Loja"))) recusados << l.codigo;
    EXPECT_EQ(recusados, QList<int>({10, 12}));
    // With the setting on, product 10 leaves the refused list although it is still short. Product
    // 12 asks for no lot and stays refused.
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    recusados.clear();
    for (const auto &l : est_ValidaItemImportacao(saida, linhas, QStringLiteral("Loja"))) recusados << l.codigo;
    EXPECT_EQ(recusados, QList<int>({12}));
}

TEST_F(ImportacaoTest, ArquivoDeItensParaOutraFilial)
{
    Movimento(60, 1, QStringLiteral("F"), 1, 0, {{10, 2, 3}, {12, 1, 9}});
    Movimento(61, 2, QStringLiteral("F"), 1, 0, {{10, 2, 3}});
    // The receiving branch gives the send name its second CNPJ, so the movement has to point to
    // branch 2.
    Exec(QStringLiteral("UPDATE movintc SET filop = 2 WHERE codigo = 60"));
    Exec(QStringLiteral("UPDATE filiais SET cnpj = '11.222.333/0001-81' WHERE codigo = 2"));
    SessaoAtual().cnpjEmpresa = QStringLiteral("99.888.777/0001-00");
    const QString arq = est_GeraArquivoMovimentoFilial(60);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A line holds the product code first, and the unit value and positive quantity last. Empty
    // parts are skipped, so a final line break does not matter.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("10|0|0|3|2"), QStringLiteral("12|0|0|9|1")}));
    f.close();
    // The name joins the sender's CNPJ, the movement number padded with zeros, the letter A and
    // the receiver's CNPJ, with the punctuation removed.
    EXPECT_EQ(est_NomeEnvioMovimentoFilial(60), QStringLiteral("99888777000100000000000060A11222333000181.txt"));
    const QList<tItens> itens = est_LeArquivoMovimentoFilial(arq);
    ASSERT_EQ(itens.size(), 2);
    // The file carries no product name, so the reader fetches it from the register. The subtotal
    // is 1 x 9.
    EXPECT_EQ(itens[1].nome, QStringLiteral("ARRUELA"));
    EXPECT_EQ(itens[1].subtotal, Currency(9));
    // Movement 61 is an entry, and the file can be produced for exits only.
    EXPECT_THROW(est_GeraArquivoMovimentoFilial(61), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Disponível somente para movimentação de Saída."));
}

TEST_F(ImportacaoTest, PedidoDoFornecedorPeloFtp)
{
    tEst_Importacao r;
    // The missing CNPJ setting is reported even though a client code is given. Once the setting
    // exists, the client code is checked, and 0 is refused as not informed.
    EXPECT_THROW(est_ImportaPedidoFornecedor(5, entrada, r), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Não foi encontrada configuração do CNPJ de integrasção do FTP.\nPor favor contacte o suporte."));
    Config(QStringLiteral("SincCgcOrigem"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_THROW(est_ImportaPedidoFornecedor(0, entrada, r), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código do cliente não informado."));

    // the list the association dialog leaves
    const QString lista = Arquivo(QStringLiteral("imptemp.txt"), {QStringLiteral("10;PARAFUSO;4;1,25"), QStringLiteral("12;ARRUELA;2;3")});
    ASSERT_TRUE(est_LeItensAssociados(lista, entrada, r));
    EXPECT_EQ(codigos(r), QList<int>({10, 12}));
    EXPECT_EQ(r.itens[0].subtotal, Currency(5));
    // The total is the sum of the rows: 4 x 1,25 + 2 x 3 = 11.
    EXPECT_EQ(r.total, Currency(11));
    EXPECT_EQ(r.itens[0].codUser, 0) << "no user columns";
    // The list is removed once it has been read, so it cannot be read a second time.
    EXPECT_FALSE(QFile::exists(lista));
}

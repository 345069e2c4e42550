// The purchase manager's computation on one fixture of products, ledger,
// sales, returns, balances, orders and receipts; the three lists, the
// "recent" variant, the tables kept per connection, and the list file.
#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"

#include "purchasing/documento/GestorCompras.h"

#include "frame/db/Sql.h"

#include <QMap>

namespace {

using P = ParametroSql;

// Builds a small purchasing database and checks what GestorCompras computes from it. Each case
// inserts its products, movements, balances and orders first, then runs Consulta, and then opens
// the lists, which give the result of the last search. abre turns a list's query into a map by
// product code, so the checks do not depend on row order. The sale and return helpers write the
// document and its ledger row together.
class GestorTeste : public BancoCompletoTest
{
protected:
    // Period 1st to 30th of March 2024, today the 31st, deadline +30 days.
    const QDate d1{2024, 3, 1}, d2{2024, 3, 30}, hoje{2024, 3, 31};

    void exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    // Products made here cost 5, which is the unit price behind the CUSTO check. The default
    // registration date lies well before the period, so it does not shorten the days of the
    // average. `tipo` is a QVariant so that a case can store NULL.
    void produto(int codigo, const QString &nome, Currency fator = Currency(1), const QString &cadastro = QStringLiteral("2023-01-01 00:00:00"),
                 const QVariant &tipo = QStringLiteral("00"), const QString &un = QStringLiteral("UN"))
    {
        exec(QStringLiteral("INSERT INTO estoque (codigo, nome, un, tipo, situacao, situacaocompra, cadastro, fatorc, custo, venda, "
                            "ultvenda) VALUES (:c, :n, :u, :t, 'A', 'A', :d, :f, 5, 10, 9)"),
             {P{"c", codigo}, P{"n", nome}, P{"u", un}, P{"t", tipo}, P{"d", cadastro}, P{"f", QVariant::fromValue(fator)}});
    }
    // Starts above the return numbers the cases use (600 to 603 and 700), so a sale code equals a
    // return number only where a case inserts that sale itself.
    int venda_ = 1000;
    // A sale of `quant` units on the date, its ledger row dated `razao`
    // (the sale's own date when empty).
    int vende(int prod, Currency quant, const QString &data, const QString &razao = QString())
    {
        const int v = ++venda_;
        exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, codfil) VALUES (:v, :d, 1, 1)"), {P{"v", v}, P{"d", data}});
        // The ledger keeps the sign of the movement: a sale of 40 is stored as -40, a return as a
        // positive quantity. The process is the sale's code, which ties the row to its document.
        razaloja(prod, QStringLiteral("VE"), v, -quant, razao.isEmpty() ? data : razao);
        return v;
    }
    // Stores the quantity with the sign it is given and writes no document, so a case can add a
    // movement that is neither sale nor return.
    void razaloja(int prod, const QString &movto, int processo, Currency quant, const QString &data)
    {
        exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, codfil) VALUES (:p, :d, :m, :k, :q, 1)"),
             {P{"p", prod}, P{"d", data}, P{"m", movto}, P{"k", QString::number(processo)}, P{"q", QVariant::fromValue(quant)}});
    }
    // The default `posicao` F is the one that counts in the net sales. With C the ledger row is
    // still written, but the computation must leave it out.
    void devolve(int numero, int prod, Currency quant, const QString &emissao, const char *posicao = "F")
    {
        exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, posicao, codfil) VALUES (:c, :e, :s, 1)"),
             {P{"c", numero}, P{"e", emissao}, P{"s", QString::fromLatin1(posicao)}});
        razaloja(prod, QStringLiteral("DV"), numero, quant, emissao);
    }
    // A product for which this is not called has no row in estqt at all, which differs from a
    // balance of zero.
    void saldo(int prod, Currency qtl, Currency qtd = Currency(), int filial = 1)
    {
        exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (:p, :f, :l, :d)"),
             {P{"p", prod}, P{"f", filial}, P{"l", QVariant::fromValue(qtl)}, P{"d", QVariant::fromValue(qtd)}});
    }
    // `quant` is in packs of `fator` units: 2 with a factor of 12 are 24 units due.
    void pedido(int codigo, const char *posicao, int prod, Currency quant, Currency fator = Currency(1))
    {
        exec(QStringLiteral("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (:c, '2024-03-01 00:00:00', 0, :s, 1)"),
             {P{"c", codigo}, P{"s", QString::fromLatin1(posicao)}});
        exec(QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (:c, :p, :q, 1, :f)"),
             {P{"c", codigo}, P{"p", prod}, P{"q", QVariant::fromValue(quant)}, P{"f", QVariant::fromValue(fator)}});
    }
    void recebido(int compra, int pedido, int prod, Currency quant)
    {
        exec(QStringLiteral("INSERT INTO compra (codigo, npedido, posicao, fornec, codfil) VALUES (:c, :p, 'F', 0, 1)"),
             {P{"c", compra}, P{"p", pedido}});
        exec(QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario) VALUES (:c, 1, :p, :q, 1, 1)"),
             {P{"c", compra}, P{"p", prod}, P{"q", QVariant::fromValue(quant)}});
    }

    // An omitted date arrives as an invalid QDate and falls back to the fixture's period. `hoje`
    // and `limite` stay fixed whatever the period, so a case with a later end moves them itself.
    ParametrosGestor parametros(QDate inicio = {}, QDate fim = {})
    {
        ParametrosGestor p;
        p.inicio = inicio.isValid() ? inicio : d1;
        p.fim = fim.isValid() ? fim : d2;
        p.hoje = hoje;
        p.limite = hoje.addDays(30);
        p.codfil = 1;
        return p;
    }

    // One list as code -> row (column name -> value).
    using Linhas = QMap<int, QMap<QString, QVariant>>;
    // Keyed by product code, so keys() comes out ascending whatever the query's order. Two rows of
    // the same product would collapse into the last one, so a doubled row does not show here.
    static Linhas abre(const ConsultaGestor &c)
    {
        Linhas l;
        for (const QVariantMap &r : LinhasDaConsulta(c.sql, c.params)) l[r.value(QStringLiteral("CODIGO")).toInt()] = r;
        return l;
    }
    static Currency n(const QVariant &v) { return Currency::fromVariant(v); }
};

}  // namespace

// Stock, order and pack rounding each change the result by a different amount, so a missing term
// shows: 84 suggested less 24 on order less 10 in stock leaves 50 to buy.
TEST_F(GestorTeste, ExemploProjetaArredondaEDescontaEstoqueEPedidos)
{
    produto(1, QStringLiteral("CAFE"), Currency(12));
    vende(1, Currency(40), QStringLiteral("2024-03-05 10:00:00"));
    vende(1, Currency(35), QStringLiteral("2024-03-20 10:00:00"));
    saldo(1, Currency(10));
    pedido(1, "A", 1, Currency(2), Currency(12));  // 24 units due

    GestorCompras g;
    g.Consulta(parametros());
    const Linhas s = abre(g.ListaSugestao());
    ASSERT_TRUE(s.contains(1));
    EXPECT_EQ(n(s[1]["VENDA"]), Currency(75));
    EXPECT_EQ(n(s[1]["MEDIA"]), Currency::fromRaw(25000));  // 75 over 30 days, both ends counted
    // 2,5 a day for the 30 days up to the deadline is 75, raised to the next multiple of the pack
    // of 12: 7 x 12 = 84.
    EXPECT_EQ(n(s[1]["SUGESTAO"]), Currency(84));
    EXPECT_EQ(n(s[1]["PEDIDO"]), Currency(24));
    EXPECT_EQ(n(s[1]["ESTOQUE"]), Currency(10));
    EXPECT_EQ(n(s[1]["REPOSICAO"]), Currency(50));
    // The 50 units to buy at the product's cost of 5, not the 84 suggested, which would give 420.
    EXPECT_EQ(n(s[1]["CUSTO"]), Currency(250));
    EXPECT_EQ(s[1]["NOME"].toString().trimmed(), QStringLiteral("CAFE"));
    EXPECT_TRUE(abre(g.ListaEstocados()).isEmpty());
    EXPECT_FALSE(abre(g.ListaNaoApurados()).contains(1));
}

TEST_F(GestorTeste, DiasDoPeriodoContamAsDuasPontas)
{
    // 31 sold from the 1st to the 31st averages 1 a day; one day of 3 averages 3.
    produto(1, QStringLiteral("A"));
    produto(2, QStringLiteral("B"));
    vende(1, Currency(31), QStringLiteral("2024-03-10 10:00:00"));
    vende(2, Currency(3), QStringLiteral("2024-03-15 09:00:00"));
    saldo(1, Currency(0));
    saldo(2, Currency(0));
    EXPECT_EQ(GestorCompras::DiasDoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31)), 31);

    GestorCompras g;
    ParametrosGestor p = parametros(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The period now ends on the 31st, so today and the deadline move a day, keeping the
    // projection at 30 days.
    p.hoje = QDate(2024, 4, 1);
    p.limite = p.hoje.addDays(30);
    g.Consulta(p);
    EXPECT_EQ(n(abre(g.ListaSugestao())[1]["MEDIA"]), Currency(1));

    // parametros() builds a whole new set, so today and the deadline are back at the fixture's.
    // The same manager searches again and must drop what the first search found.
    p = parametros(QDate(2024, 3, 15), QDate(2024, 3, 15));
    g.Consulta(p);
    const Linhas s = abre(g.ListaSugestao());
    EXPECT_EQ(n(s[2]["MEDIA"]), Currency(3));
    EXPECT_FALSE(s.contains(1));
}

TEST_F(GestorTeste, VendaLiquidaZeroSemSaldoETipoNulo)
{
    produto(1, QStringLiteral("ZERADO"));
    vende(1, Currency(4), QStringLiteral("2024-03-05 10:00:00"));
    devolve(700, 1, Currency(4), QStringLiteral("2024-03-06 10:00:00"));
    saldo(1, Currency(1));
    // Factor 0 must neither divide by zero nor bring the suggestion to zero: 15 stays 15.
    produto(2, QStringLiteral("SEM SALDO"), Currency(0));
    vende(2, Currency(15), QStringLiteral("2024-03-05 10:00:00"));  // 0,5 a day x 30 = 15
    // The NULL type keeps the product out of all three lists despite its sale.
    produto(3, QStringLiteral("SEM TIPO"), Currency(1), QStringLiteral("2023-01-01 00:00:00"), QVariant());
    vende(3, Currency(9), QStringLiteral("2024-03-05 10:00:00"));
    produto(4, QStringLiteral("PARADO"));

    GestorCompras g;
    g.Consulta(parametros());
    const Linhas s = abre(g.ListaSugestao()), e = abre(g.ListaEstocados()), na = abre(g.ListaNaoApurados());
    EXPECT_FALSE(s.contains(1));
    EXPECT_TRUE(na.contains(1));  // sales and returns cancel out
    ASSERT_TRUE(s.contains(2));   // no balance row counts as no stock
    EXPECT_EQ(n(s[2]["REPOSICAO"]), Currency(15));
    EXPECT_EQ(n(s[2]["ESTOQUE"]), Currency());
    EXPECT_FALSE(s.contains(3) || e.contains(3) || na.contains(3));
    EXPECT_TRUE(na.contains(4));
    EXPECT_FALSE(na.contains(2));
}

TEST_F(GestorTeste, DevolucaoDatadaPelaPropriaDevolucao)
{
    produto(1, QStringLiteral("A"));
    saldo(1, Currency(0));
    vende(1, Currency(10), QStringLiteral("2024-03-05 10:00:00"));
    // A return in the period of a sale made before it counts.
    vende(1, Currency(5), QStringLiteral("2024-02-01 10:00:00"));
    devolve(600, 1, Currency(2), QStringLiteral("2024-03-10 10:00:00"));
    // A sale whose code equals a return's number does not date the return.
    exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, codfil) VALUES (601, '2024-01-01 00:00:00', 1, 1)"));
    // Looking up number 601 among the sales would date this return in January and lose it.
    devolve(601, 1, Currency(1), QStringLiteral("2024-03-11 10:00:00"));
    // A return not finished does not count.
    devolve(602, 1, Currency(3), QStringLiteral("2024-03-12 10:00:00"), "C");
    // A return in the period of a sale after it does not count either.
    devolve(603, 1, Currency(4), QStringLiteral("2024-04-02 10:00:00"));

    GestorCompras g;
    g.Consulta(parametros());
    EXPECT_EQ(n(abre(g.ListaSugestao())[1]["VENDA"]), Currency(7));
}

TEST_F(GestorTeste, CadastradoDepoisDoInicioMediaDesdeOCadastroEMarca)
{
    produto(1, QStringLiteral("NOVO"), Currency(1), QStringLiteral("2024-03-06 10:00:00"));
    vende(1, Currency(50), QStringLiteral("2024-03-20 10:00:00"));
    saldo(1, Currency(0));
    // Registered on the first day but at 10 o'clock: the hour must not make it late, so the
    // average uses all 30 days and the name gets no mark.
    produto(2, QStringLiteral("NO DIA"), Currency(1), QStringLiteral("2024-03-01 10:00:00"));
    vende(2, Currency(30), QStringLiteral("2024-03-20 10:00:00"));
    saldo(2, Currency(0));

    GestorCompras g;
    g.Consulta(parametros());
    const Linhas s = abre(g.ListaSugestao());
    EXPECT_EQ(n(s[1]["MEDIA"]), Currency(2));  // 50 over the 25 days since the 6th
    // Compared without trimming, so the double blanks and the one after the bracket are part of
    // the expected name.
    EXPECT_EQ(s[1]["NOME"].toString(), QStringLiteral("NOVO  **  [ Dt.Base 06/03/2024] "));
    EXPECT_EQ(n(s[2]["MEDIA"]), Currency(1));  // 30 days since the 1st
    EXPECT_EQ(s[2]["NOME"].toString().trimmed(), QStringLiteral("NO DIA"));
}

TEST_F(GestorTeste, PedidosParcialmenteRecebidosEPisoZero)
{
    produto(1, QStringLiteral("A"));
    produto(2, QStringLiteral("B"));
    for (int p : {1, 2}) {
        saldo(p, Currency(0));
        vende(p, Currency(30), QStringLiteral("2024-03-05 10:00:00"));
    }
    pedido(10, "A", 1, Currency(10), Currency(2));  // 20
    pedido(11, "P", 1, Currency(5));                // 5, of which 3 came
    recebido(50, 11, 1, Currency(3));
    pedido(12, "F", 1, Currency(100));              // closed: nothing due
    // 5 ordered less 8 received is -3; without the floor at zero it would raise the replacement
    // from 30 to 33.
    pedido(13, "P", 2, Currency(5));                // 8 came: nothing due, not less
    recebido(51, 13, 2, Currency(8));

    GestorCompras g;
    g.Consulta(parametros());
    const Linhas s = abre(g.ListaSugestao()), e = abre(g.ListaEstocados());
    EXPECT_EQ(n(s[2]["PEDIDO"]), Currency());
    EXPECT_TRUE(e.isEmpty());
    EXPECT_EQ(n(s[1]["PEDIDO"]), Currency(22));
    EXPECT_EQ(n(s[1]["REPOSICAO"]), Currency(8));  // 30 - 22
}

TEST_F(GestorTeste, FiltroRecentesEMovimentoInterno)
{
    produto(1, QStringLiteral("ARROZ"));
    produto(2, QStringLiteral("ARROZ INTEGRAL"));
    produto(3, QStringLiteral("FEIJAO"));
    produto(4, QStringLiteral("ARROZ PARBO"));
    vende(1, Currency(30), QStringLiteral("2024-03-05 10:00:00"));
    vende(2, Currency(3), QStringLiteral("2024-02-15 10:00:00"));  // before the period, inside 30 days
    vende(3, Currency(3), QStringLiteral("2024-02-15 10:00:00"));
    razaloja(4, QStringLiteral("MI"), 1, Currency(-6), QStringLiteral("2024-03-08 10:00:00"));

    GestorCompras g;
    ParametrosGestor p = parametros();
    p.filtro = FiltroGestor::Descricao;
    p.descricao = QStringLiteral("arroz");
    g.Consulta(p);
    EXPECT_EQ(abre(g.ListaSugestao()).keys(), QList<int>{1});
    // Product 4 moved only internally, which is no sale, so it is listed here beside product 2,
    // whose sale precedes the period. FEIJAO sold just like product 2 and is absent only because
    // of the filter.
    EXPECT_EQ(abre(g.ListaNaoApurados()).keys(), (QList<int>{2, 4}));
    EXPECT_EQ(abre(g.ListaRecentesNaoApurados()).keys(), QList<int>{2});
    const Linhas mi = abre(g.ListaNaoApuradosMovInterna());
    EXPECT_EQ(mi.keys(), QList<int>{4});
    EXPECT_EQ(n(mi[4]["QUANTMOV"]), Currency(-6));
    // The variant leaves the search's own lists as they were.
    EXPECT_EQ(abre(g.ListaNaoApurados()).keys(), (QList<int>{2, 4}));
}

TEST_F(GestorTeste, FiltroDeFornecedorNasVendasENosNaoApurados)
{
    for (int c : {1, 2, 3}) produto(c, QStringLiteral("ITEM %1").arg(c));
    exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (40, 'FORNECEDOR A', 'F'), (41, 'FORNECEDOR B', 'F')"));
    exec(QStringLiteral("UPDATE estoque SET fornec = CASE WHEN codigo = 2 THEN 41 ELSE 40 END"));
    vende(1, Currency(30), QStringLiteral("2024-03-05 10:00:00"));
    vende(2, Currency(30), QStringLiteral("2024-03-05 10:00:00"));
    pedido(1, "A", 3, Currency(4));

    GestorCompras g;
    ParametrosGestor p = parametros();
    p.filtro = FiltroGestor::Fornecedor;
    p.codigo = 40;
    g.Consulta(p);
    EXPECT_EQ(abre(g.ListaSugestao()).keys(), QList<int>{1});
    // the other supplier's product is left out of the sales and of the list
    const Linhas na = abre(g.ListaNaoApurados());
    EXPECT_EQ(na.keys(), QList<int>{3});
    EXPECT_EQ(n(na[3]["PEDIDO"]), Currency(4));
}

TEST_F(GestorTeste, TabelasDeCadaConexaoEApagadasNaProximaBusca)
{
    produto(1, QStringLiteral("A"));
    vende(1, Currency(30), QStringLiteral("2024-03-05 10:00:00"));
    GestorCompras g;
    g.Consulta(parametros());
    const QString primeira = g.tabelaSugestao();
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + primeira;
    {
        TQuery q;
        EXPECT_EQ(SQL_Consulta(sql, &q), 1);
    }
    auto outra = SegundaConexao();
    // Returns the connection that was current, which has to be put back before `g` is used again,
    // as its tables are out of reach from the other one.
    TDados *minha = SetDadosAtual(outra.get());
    EXPECT_EQ(SQL_Executa(QStringLiteral("DELETE FROM ") + primeira, false), -1);
    GestorCompras g2;
    g2.Consulta(parametros());
    EXPECT_EQ(abre(g2.ListaSugestao()).keys(), QList<int>{1});
    SetDadosAtual(minha);

    g.Consulta(parametros());
    EXPECT_NE(g.tabelaSugestao(), primeira);
    // The second search dropped the first table, so deleting from it fails with -1 even on the
    // connection that made it.
    EXPECT_EQ(SQL_Executa(QStringLiteral("DELETE FROM ") + primeira, false), -1);
}

TEST_F(GestorTeste, ArquivoDaListaIdaEVolta)
{
    // The file holds no name; on reading it comes from this register row, trimmed.
    produto(1, QStringLiteral("  CAFE  "));
    QList<LinhaListaGestor> lista;
    LinhaListaGestor a;
    a.codigo = 1;
    a.nome = QStringLiteral("CAFE");
    a.quant = Currency::fromRaw(12345);  // 1,2345 keeps 1,235
    a.unitario = Currency::fromRaw(98765);
    a.pesol = Currency(3);
    LinhaListaGestor b;
    b.codigo = 999;
    b.quant = Currency(2);
    b.unitario = Currency(1);
    lista << a << b;
    // Six digits of code, ten of quantity in thousandths, ten of price in hundredths: 1,2345
    // becomes 1235 and 9,8765 becomes 988, both rounded up.
    EXPECT_EQ(LinhaArquivoLista(a), QStringLiteral("00000100000012350000000988"));
    const QString arq = pasta() + QStringLiteral("/lista.txt");
    GravaArquivoLista(arq, lista);
    const QList<LinhaListaGestor> lido = LeArquivoLista(arq);
    ASSERT_EQ(lido.size(), 2);
    EXPECT_EQ(lido[0].nome, QStringLiteral("CAFE"));
    EXPECT_EQ(lido[0].quant, Currency::fromRaw(12350));
    EXPECT_EQ(lido[0].unitario, Currency::fromRaw(98800));
    // The weight has no place in the line, so 3 comes back as zero.
    EXPECT_EQ(lido[0].pesol, Currency());
    EXPECT_EQ(lido[1].nome, QString());  // not in the register
    EXPECT_EQ(lido[1].quant, Currency(2));
}

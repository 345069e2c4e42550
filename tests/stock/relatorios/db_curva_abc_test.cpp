// The ABC curve: classes by the cumulative limits, net sales, tiny shares,
// the limits dialog and the save of product classes.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/CurvaABC.h"

#include "frame/db/Sql.h"

namespace {

// Checks the ABC curve from postings through to the classes saved on products. The fixture writes
// each sale or return twice, as a document row and as a ledger posting under the same code, since
// the curve is computed from what is stored. The helper curva then runs est_CurvaABC over today,
// and classes turns the grid query built from its result into maps by code. Postings therefore
// have to come before curva, and a result taken earlier does not stand for later ones. The other
// tests call the class function and the limits routines directly, or drive the form and read its
// footer.
class CurvaTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        // The table is emptied first, so the 'E' row with 80, 95 and 100 is the only set of limits
        // the tests start from.
        Exec(QStringLiteral("DELETE FROM curvaabc"));
        Exec(QStringLiteral("INSERT INTO curvaabc (flagtipo, valora, valorb, valorc) VALUES ('E', 80, 95, 100)"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (9, 'CLIENTE', 'C')"));
        // Midnight today opens the period that curva asks for; it is kept as a field so that every
        // call uses the same start.
        inicio = QDateTime(QDate::currentDate(), QTime(0, 0));
    }
    // one sale of `quant` at `unitario`
    void vende(int produto, Currency quant, Currency unitario, const QDateTime &quando = QDateTime::currentDateTime())
    {
        // Sales and returns draw from one counter, so no code is shared between a sale and a
        // return within a test.
        const int v = ++documento;
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, descacres) VALUES (:c, :d, 9, :v, 0)"),
                    {{QStringLiteral("c"), v}, {QStringLiteral("d"), quando}, {QStringLiteral("v"), QVariant::fromValue(quant * unitario)}});
        // The quantity is negated because a sale takes stock out. The process text is the code of
        // the venda row just inserted, which ties the ledger row to its document.
        est_AtuEstoque(produto, QStringLiteral("VE"), QString::number(v), quando, -quant, 0, 0, 0, unitario, Currency(0), QStringLiteral("L"), 1,
                       QString());
    }
    // Mirror of vende: the quantity goes in positive under 'DV', and the devoluc row is stored
    // with posicao 'F'. It takes no date, so a return is dated now.
    void devolve(int produto, Currency quant, Currency unitario)
    {
        const int d = ++documento;
        SQL_Executa(QStringLiteral("INSERT INTO devoluc (codigo, data, resp, valor, descacres, posicao) VALUES (:c, :d, 9, :v, 0, 'F')"),
                    {{QStringLiteral("c"), d}, {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("v"), QVariant::fromValue(quant * unitario)}});
        est_AtuEstoque(produto, QStringLiteral("DV"), QString::number(d), QDateTime::currentDateTime(), quant, 0, 0, 0, unitario, Currency(0),
                       QStringLiteral("L"), 1, QString());
    }
    // Runs the curve over the whole of today, by default for products and by value; tests pass
    // another type or base only when that is what they check.
    ResultadoCurva curva(TipoCurva tipo = TipoCurva::Produtos, BaseCurva base = BaseCurva::Valor)
    {
        ParametrosCurva p;
        p.tipo = tipo;
        p.base = base;
        p.inicio = inicio;
        p.fim = QDateTime(QDate::currentDate(), QTime(23, 59));
        return est_CurvaABC(p);
    }
    // code -> class, and code -> rank
    QMap<int, QString> classes(const ResultadoCurva &r, QMap<int, int> *ranking = nullptr)
    {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(est_SqlGradeCurva(r, p), p, &q);
        QMap<int, QString> m;
        for (q.First(); !q.Eof(); q.Next()) {
            // Trimming lets a class that comes back padded with blanks compare equal to "A", or to
            // "" when there is none.
            m[q.FieldByName(QStringLiteral("CODIGO")).AsInteger()] = q.FieldByName(QStringLiteral("ABC")).AsString().trimmed();
            if (ranking) (*ranking)[q.FieldByName(QStringLiteral("CODIGO")).AsInteger()] = q.FieldByName(QStringLiteral("RANKING")).AsInteger();
        }
        return m;
    }
    // Last document code handed out; it is raised before use, so the first document is 1.
    int documento = 0;
    QDateTime inicio;
};

} // namespace

TEST_F(CurvaTest, ClasseDaParticipacaoAcumulada)
{
    // Each limit belongs to its own class: 80 is still A and 80.01 is already B, while 100.01 lies
    // past the last limit and gets no class.
    const LimitesCurva l{80, 95, 100};
    struct Caso { const char *acumulado; const char *classe; } casos[] = {
        {"50", "A"}, {"80", "A"}, {"95", "B"}, {"100", "C"}, {"60", "A"}, {"80.01", "B"}, {"100.01", ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.acumulado);
        EXPECT_EQ(est_ClasseCurva(c(k.acumulado), l), QString::fromLatin1(k.classe));
    }
    // Default limits stand for none stored, and then even a share of 10 has no class.
    EXPECT_EQ(est_ClasseCurva(c("10"), LimitesCurva{}), QString());
}

TEST_F(CurvaTest, VendasLiquidasClassificadas)
{
    for (int i = 1; i <= 6; ++i) Produto(i, QStringLiteral("P%1").arg(i));
    // The net total is 50 + 30 + 15 + 5 + 0.004 = 100.004, so the running shares are about 49.998,
    // 79.997, 94.996 and 99.996, each just inside the limit of the class expected below.
    vende(1, Currency(50), Currency(1));
    vende(2, Currency(30), Currency(1));
    vende(3, Currency(15), Currency(1));
    vende(4, Currency(5), Currency(1));
    // sold 10 and returned 10: gone
    vende(5, Currency(10), Currency(1));
    devolve(5, Currency(10), Currency(1));
    // a share under 0.005 %: ranked, no class
    vende(6, Currency(1), c("0.004"));
    QMap<int, int> rank;
    const QMap<int, QString> m = classes(curva(), &rank);
    // Product 5 nets to zero and is absent altogether, not listed with a zero share.
    EXPECT_EQ(m.keys(), QList<int>({1, 2, 3, 4, 6}));
    EXPECT_EQ(m[1], "A");
    EXPECT_EQ(m[2], "A");
    EXPECT_EQ(m[3], "B");
    EXPECT_EQ(m[4], "C");
    EXPECT_EQ(m[6], "");
    // Product 6 ranks fifth, not sixth, because the returned product takes no place in the
    // ranking.
    EXPECT_EQ(rank[6], 5);

    // the classes written for products, all at once
    const ResultadoCurva r = curva();
    // Five is the number of products in the curve, so product 6 counts although its class is
    // empty.
    EXPECT_EQ(est_GravaClassesCurvaABC(r), 5);
    EXPECT_EQ(Valor(QStringLiteral("SELECT curva_abc FROM estoque WHERE codigo = 3")).toString().trimmed(), "B");
    // Classes are kept on products only; a curve by customer writes nothing and returns 0.
    EXPECT_EQ(est_GravaClassesCurvaABC(curva(TipoCurva::Clientes)), 0);

    // no limits stored: ranked, none classed
    Exec(QStringLiteral("DELETE FROM curvaabc"));
    for (const QString &k : classes(curva())) EXPECT_TRUE(k.isEmpty());
}

TEST_F(CurvaTest, CruzarOLimiteBLevaParaC)
{
    Produto(1, QStringLiteral("A"));
    Produto(2, QStringLiteral("B"));
    vende(1, Currency(60), Currency(1));
    vende(2, Currency(40), Currency(1));
    // The class follows the running share with the product itself included. Product 2 starts at 60
    // but ends at 60 + 40 = 100, past the B limit of 95, so it goes straight to C and no product
    // is B.
    const QMap<int, QString> m = classes(curva());
    EXPECT_EQ(m[1], "A");
    EXPECT_EQ(m[2], "C");
}

TEST_F(CurvaTest, InicioComoDigitadoEBaseVazia)
{
    Produto(1, QStringLiteral("A"));
    // the first minute of the day counts when the start is 00:00
    vende(1, Currency(2), Currency(1), QDateTime(QDate::currentDate(), QTime(0, 0, 30)));
    EXPECT_EQ(classes(curva()).keys(), QList<int>({1}));
    // a profit base that sums to 0: nothing to share out
    Exec(QStringLiteral("UPDATE razaloja SET custo = unitario"));
    // With the cost made equal to the price, profit is 2 × (1 − 1) = 0. There is no total to take
    // shares of, so the call is refused with the message instead of returning a curve.
    EXPECT_EQ(Recusa([this] { curva(TipoCurva::Produtos, BaseCurva::Lucro); }), QStringLiteral("Registro não encontrado."));
}

// Suppliers: each one's closed purchases less its closed purchase returns,
// each return found by its own number in the ledger.
TEST_F(CurvaTest, FornecedoresPelasComprasMenosDevolucoes)
{
    Produto(1, QStringLiteral("A"));
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (20, 'FORNEC X', 'F'), (21, 'FORNEC Y', 'F')"));
    const QDateTime agora = QDateTime::currentDateTime();
    const ParametrosSql d{{QStringLiteral("d"), agora}};
    SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, fornec, posicao, emissao, valortot, desconto) VALUES "
                               "(80, 20, 'F', :d, 20, 0), (81, 21, 'F', :d, 5, 0)"),
                d);
    // Return 90 is closed and 91 is open, both against purchase 80. Return 92 is closed too but
    // gets no posting, so it must take nothing from supplier 21.
    SQL_Executa(QStringLiteral("INSERT INTO compradv (codigo, data, codcompra, posicao, codfil, usuario) VALUES "
                               "(90, :d, 80, 'F', 1, 1), (91, :d, 80, 'A', 1, 1), (92, :d, 81, 'F', 1, 1)"),
                d);
    // Purchases carry the compra code in the last argument, under an unrelated process number;
    // returns carry their own code as the process and leave the last argument empty.
    auto posta = [&](const char *movto, const char *processo, const char *info, int quant) {
        est_AtuEstoque(1, QString::fromLatin1(movto), QString::fromLatin1(processo), agora, Currency(quant), 0, 0, 0, Currency(2),
                       Currency(0), QStringLiteral("L"), 1, QString::fromLatin1(info));
    };
    posta("CO", "500", "80", 10);
    posta("CO", "501", "81", 5);
    posta("DF", "90", "", -3);
    posta("DF", "91", "", -4); // an open return counts nothing
    posta("DF", "9", "", -1);  // a number that is only the start of another's
    const ResultadoCurva r = curva(TipoCurva::Fornecedores);
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlGradeCurva(r, p), p, &q);
    QMap<int, QPair<Currency, Currency>> porFornecedor;
    for (q.First(); !q.Eof(); q.Next())
        porFornecedor[q.FieldByName(QStringLiteral("CODIGO")).AsInteger()] = {q.FieldByName(QStringLiteral("QUANT")).AsCurrency(),
                                                                           q.FieldByName(QStringLiteral("TOTALITEM")).AsCurrency()};
    ASSERT_EQ(porFornecedor.keys(), QList<int>({20, 21}));
    // Only return 90 is deducted: 10 − 3 = 7 units, worth 7 × 2 = 14. Counting the open return
    // would leave 3.
    EXPECT_EQ(porFornecedor[20].first, Currency(7));
    EXPECT_EQ(porFornecedor[20].second, Currency(14));
    // The process "9" begins the code 92 as well as 90, yet supplier 21 keeps all 5 units, worth
    // 10.
    EXPECT_EQ(porFornecedor[21].first, Currency(5));
    EXPECT_EQ(porFornecedor[21].second, Currency(10));
}

TEST_F(CurvaTest, LimitesRecusadosEGravados)
{
    // The last case has B equal to C, which shows that the limits must rise strictly.
    struct Caso { int a, b, c; const char *mensagem; } casos[] = {
        {0, 90, 100, "Insira valores acima de 0 em todos os campos!"},
        {70, 90, 101, "O valor C não deve ultrapassar de 100%"},
        {90, 70, 100, "Os valores devem ser crescentes, do A ao C!"},
        {70, 100, 100, "Os valores devem ser crescentes, do A ao C!"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.mensagem);
        EXPECT_EQ(Recusa([&] { est_GravaLimitesCurvaABC(u'C', {k.a, k.b, k.c}); }), QString::fromUtf8(k.mensagem));
    }
    est_GravaLimitesCurvaABC(u'C', {70, 90, 100});
    // A second save for the same type replaces the first, so the values read back are 60 and 99.
    // It also shows that C may stay below 100.
    est_GravaLimitesCurvaABC(u'C', {60, 85, 99});
    const LimitesCurva l = est_LimitesCurvaABC(u'C');
    EXPECT_EQ(l.a, 60);
    EXPECT_EQ(l.c, 99);
}

#include "stock/relatorios/UnitEstRelatCurvaABC.h"

#include "frame/controls/Edits.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

TEST_F(CurvaTest, RodapeMostraOsTotaisDoResultado)
{
    RegistraModelosDoFrame(dados());
    Produto(1, QStringLiteral("A"));
    vende(1, Currency(3), Currency(10));
    TFormEstRelatCurvaABC f;
    f.show();
    f.edtDt1->SetData(QDate::currentDate());
    f.edtDt2->SetData(QDate::currentDate());
    f.btnPesquisarClick();
    ASSERT_NE(f.lblTotais, nullptr);
    // isVisibleTo asks whether the label would show whenever the form does, so the answer does not
    // rest on the state of the window itself.
    EXPECT_TRUE(f.lblTotais->isVisibleTo(&f));
    // 3 units at 10 make 30, and with a cost of 0 the whole value is profit.
    EXPECT_EQ(f.lblTotais->text(), QStringLiteral("Total Vendido: 30,00   Total Quant: 3,00   Total Lucro: 30,00   Total Custo: 0,00"));
}

} // namespace

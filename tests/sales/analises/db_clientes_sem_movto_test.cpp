// Customers without sales: who bought in the active period and not in the
// evaluated one, on the current branch or on all of them.
#include "AnaliseTest.h"
#include "common/Povoado.h"

#include "sales/analises/UnitVndRelatClienteSemMovto.h"
#include "sales/documento/ClientesSemMovimento.h"

#include "frame/controls/Edits.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QLineEdit>
#include "frame/datareports/FormRelat.h"

#include <gtest/gtest.h>

namespace {

// Jan falls in the active period and Fev in the evaluated one, as Par sets them. Moving either
// date out of its month would change which customers count as silent.
const QDate Jan(2024, 1, 10), Fev(2024, 2, 10);

struct Cli
{
    Currency valor;
    int vezes = 0;
    // Kept as a QVariant because a customer with no open receivable must give NULL, which a
    // Currency could not tell from zero.
    QVariant debito;
    QString vendedor;
};

class ClientesSemMovtoTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Cliente(3, QStringLiteral("ANA"));
        Cliente(4, QStringLiteral("BETO"));
        Cliente(5, QStringLiteral("CAIO"));
        Cliente(6, QStringLiteral("DINO"));
        Produto(10, QStringLiteral("ARROZ"));
        Produto(11, QStringLiteral("FEIJAO"));
        Funario(7, QStringLiteral("VERA"));
        // ANA: one January sale of three items, then a later one without ARROZ, in an order of VERA
        const int a = Venda(QDateTime(Jan, QTime(9, 0)), 30, 0, {}, 3);
        // Item 1 is ARROZ and items 2 and 3 are FEIJAO. With three items in one sale, a join to
        // the items that is not collapsed would count the sale three times.
        for (int i = 1; i <= 3; ++i) Item(a, i, i == 1 ? 10 : 11);
        const int a2 = Venda(QDateTime(Jan.addDays(5), QTime(9, 0)), 12, 0, {}, 3);
        Item(a2, 1, 11);
        // Only this later sale has an order, so VERA can be found only through it. With the
        // product filter that leaves this sale out, the salesperson comes back empty.
        Pedido(a2, 7);
        Receber(1, 3, 50, QStringLiteral("AB"));
        // A paid receivable that still holds an open amount of 70, so only its position keeps it
        // out of the debt. Adding it would give 120 instead of 50.
        Receber(2, 3, 70, QStringLiteral("PG"));
        // BETO bought in both periods, CAIO only in the evaluated one
        Venda(QDateTime(Jan, QTime(10, 0)), 10, 0, {}, 4);
        Venda(QDateTime(Fev, QTime(10, 0)), 10, 0, {}, 4);
        Venda(QDateTime(Fev, QTime(11, 0)), 10, 0, {}, 5);
        // DINO: January here, February at branch 2
        Venda(QDateTime(Jan, QTime(11, 0)), 20, 0, {}, 6);
        // The last argument is the branch. DINO is silent at branch 1 but not across all branches,
        // which makes him the case that separates the two scopes.
        Venda(QDateTime(Fev, QTime(11, 0)), 20, 0, {}, 6, 2);
    }
    // Each item is one unit at 10, which need not match the sale's amount. ANA's second sale is
    // worth 12 with a single item of 10, so a total built from the items would be 40, not 42.
    void Item(int venda, int seq, int produto)
    {
        SQL_Executa(QStringLiteral("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario) VALUES (:v, :s, :p, 1, 10)"),
                    {{QStringLiteral("v"), venda}, {QStringLiteral("s"), seq}, {QStringLiteral("p"), produto}});
    }
    void Receber(int codigo, int resp, double valorab, const QString &posicao)
    {
        SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, vencto, valor, valorab, codfil) "
                                   "VALUES (:c, :c, 1, :r, :p, :d, :d, :v, :v, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("r"), resp}, {QStringLiteral("p"), posicao},
                     {QStringLiteral("d"), QDateTime(Jan, QTime(0, 0))}, {QStringLiteral("v"), valorab}});
    }
    ParametrosClientesSemMovto Par()
    {
        ParametrosClientesSemMovto p;
        p.avaliaIni = QDate(2024, 2, 1);
        p.avaliaFim = QDate(2024, 2, 29);
        p.ativoIni = QDate(2024, 1, 1);
        p.ativoFim = QDate(2024, 1, 31);
        return p;
    }
    QMap<int, Cli> Lista(const ParametrosClientesSemMovto &p)
    {
        const ClausulaSql c = SqlClientesSemMovto(p);
        TQuery q;
        SQL_Consulta(c.texto, c.params, &q);
        QMap<int, Cli> res;
        // Starts without First(), so it relies on the query standing on its first row after
        // SQL_Consulta. A customer returned twice would overwrite his earlier entry.
        for (; !q.Eof(); q.Next())
            res[q.FieldByName(QStringLiteral("codigo")).AsInteger()] = {
                Currency::fromVariant(q.FieldByName(QStringLiteral("valor")).Value()), q.FieldByName(QStringLiteral("NVEZES")).AsInteger(),
                q.FieldByName(QStringLiteral("Debito")).Value(), q.FieldByName(QStringLiteral("vendedor")).AsString().trimmed()};
        return res;
    }
};

} // namespace

TEST_F(ClientesSemMovtoTest, ActiveThenSilentCustomersWithTheirSalesAndDebt)
{
    SessaoAtual().multiAnalise = false;
    auto r = Lista(Par());
    // BETO (both periods) and CAIO (only the evaluated one) are not listed;
    // DINO's February purchase at another branch does not count here
    ASSERT_EQ(r.keys(), (QList<int>{3, 6}));
    // 30 + 12 from the two sales, each added once. Repeating the first sale for each of its three
    // items would give 102.
    EXPECT_EQ(r[3].valor, Currency(42));
    EXPECT_EQ(r[3].vezes, 2);
    EXPECT_EQ(Currency::fromVariant(r[3].debito), Currency(50));
    EXPECT_EQ(r[3].vendedor, QStringLiteral("VERA"));
    EXPECT_TRUE(r[6].debito.isNull());

    // with the product: only the sale of three items that holds it, counted once
    ParametrosClientesSemMovto p = Par();
    p.produto = 10;
    r = Lista(p);
    // DINO drops out too, because his sale has no items and so cannot hold the product.
    ASSERT_EQ(r.keys(), QList<int>{3});
    EXPECT_EQ(r[3].valor, Currency(30));
    EXPECT_EQ(r[3].vezes, 1);
    EXPECT_EQ(r[3].vendedor, QString());

    // every branch: DINO bought in February after all
    SessaoAtual().multiAnalise = true;
    // Only the session flag changed, not the parameters, so the branch scope is read from the
    // session when the SQL is built.
    EXPECT_EQ(Lista(Par()).keys(), QList<int>{3});
    SessaoAtual().multiAnalise = false;

    p = Par();
    // Makes the active period start on 1 February and end on 31 January. The evaluated period
    // stays valid, so the refusal must come from the second pair of dates.
    p.ativoIni = p.ativoFim.addDays(1);
    EXPECT_EQ(ValidaClientesSemMovto(p), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ClientesSemMovtoTest, ScreenPrintsTheListOrTheDetail)
{
    RegistraModelosDoFrame(dados());
    SessaoAtual().multiAnalise = false;
    TFormVndRelatClienteSemMovto f;
    f.show();
    f.edtDt1->SetData(QDate(2024, 2, 1));
    f.edtDt2->SetData(QDate(2024, 2, 29));
    f.edtDt3->SetData(QDate(2024, 1, 1));
    f.edtDt4->SetData(QDate(2024, 1, 31));
    QStringList textos;
    // Each print overwrites textos, so it has to be copied or checked before the next click. The
    // lambda holds a reference to this local variable.
    TFormRelat::DefineSaida([&](const RelDocumento &doc, bool, const QString &) {
        textos = doc.textos(0);
    });
    f.btnOkClick();
    const QString plano = textos.join(u'\n');
    EXPECT_TRUE(plano.contains(QStringLiteral("Relação dos Clientes Inativos entre 01/02/2024 a 29/02/2024"))) << plano.toStdString();
    EXPECT_TRUE(plano.contains(QStringLiteral("ANA")));
    EXPECT_TRUE(plano.contains(QStringLiteral("DINO")));
    EXPECT_FALSE(plano.contains(QStringLiteral("BETO")));
    f.flagDetalhes->setChecked(true);
    f.btnOkClick();
    const QString det = textos.join(u'\n');
    EXPECT_TRUE(det.contains(QStringLiteral("Cliente :"))) << det.toStdString();
    EXPECT_TRUE(det.contains(QStringLiteral("N° Vezes: 2")));
    // nobody left: the refusal
    f.edtCodCidade->setText(QStringLiteral("99"));
    // The city code matches none of the customers, so the list is empty and the screen refuses
    // with a message instead of printing an empty report.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
    // Releases the output hook, which is static and would otherwise keep a reference to textos
    // after this test has ended.
    TFormRelat::DefineSaida({});
}

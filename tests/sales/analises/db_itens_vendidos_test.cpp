// The items sold search over a small day of sales and returns.
#include "AnaliseTest.h"

#include "sales/documento/ItensVendidosSaidas.h"
#include "sales/analises/UnitRelatGraficos.h"
#include "sales/analises/UnitVndItensVendidos.h"
#include "sales/documento/VendasAnalise.h"

#include "frame/db/Sql.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

const QDate Dia(2024, 3, 10);

struct Item
{
    Currency qtv, vnd, custo, lucroC;
    QVariant custoCompra;
};

class ItensVendidosTest : public AnaliseTest
{
protected:
    void SetUp() override
    {
        AnaliseTest::SetUp();
        if (HasFatalFailure()) return;
        Cliente(3);
        Produto(10, QStringLiteral("ARROZ"));
        Produto(11, QStringLiteral("FEIJAO"));
        Produto(12, QStringLiteral("MILHO"));
        // 10 % off: 100,00 of goods for 90,00; at midnight, the first minute of the day
        const int a = Venda(QDateTime(Dia, QTime(0, 0)), 90, -10);
        Razao(QStringLiteral("VE"), a, 10, -10, 10, 6);
        // no cost: left out of any margin range
        const int b = Venda(QDateTime(Dia, QTime(12, 0)), 50, 0);
        Razao(QStringLiteral("VE"), b, 11, -5, 10, 0);
        // a document whose value equals its own discount/surcharge counts its items as they are
        const int e = Venda(QDateTime(Dia, QTime(13, 0)), 5, 5);
        Razao(QStringLiteral("VE"), e, 11, -1, 5, 0);
        // not counted: a cancelled sale, a row marked "RET", a sale of the next day
        const int c = Venda(QDateTime(Dia, QTime(9, 0)), 10, 0, QStringLiteral("S"));
        Razao(QStringLiteral("VE"), c, 10, -1, 10, 6);
        const int d = Venda(QDateTime(Dia, QTime(9, 0)), 10, 0);
        Razao(QStringLiteral("VE"), d, 10, -1, 10, 6, QStringLiteral("RET"));
        const int amanha = Venda(QDateTime(Dia.addDays(1), QTime(0, 0)), 10, 0);
        Razao(QStringLiteral("VE"), amanha, 10, -1, 10, 6);
        // a finished return of two MILHO, one still open
        Devolucao(1, QStringLiteral("F"), 20);
        Razao(QStringLiteral("DV"), 1, 12, 2, 10, 4, {}, QDateTime(Dia, QTime(15, 0)));
        Devolucao(2, QStringLiteral("A"), 10);
        Razao(QStringLiteral("DV"), 2, 12, 1, 10, 4, {}, QDateTime(Dia, QTime(15, 0)));
        // purchases: ARROZ's latest finished one has two lines of it; MILHO's highest line is in an older one
        Compra(1, QStringLiteral("F"), {{10, 1, 5}, {12, 3, 3}});
        Compra(2, QStringLiteral("F"), {{10, 1, 7}, {10, 2, 8}, {12, 1, 4}});
        Compra(3, QStringLiteral("A"), {{11, 1, 9}, {10, 1, 99}});
        Saldo(10, Currency(4), 0, Currency(1));
    }

    void Devolucao(int codigo, const QString &posicao, double valor)
    {
        AnaliseTest::Devolucao(codigo, posicao, valor, QDateTime(Dia, QTime(15, 0)));
    }
    struct Linha { int produto, seq; double custo; };
    void Compra(int codigo, const QString &posicao, std::initializer_list<Linha> linhas)
    {
        SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, emissao, codfil, resp, posicao, refcia, fornec, dtentrada) "
                                   "VALUES (:c, :d, 1, 3, :p, :r, 3, :d)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(Dia.addDays(-codigo), QTime(8, 0))},
                     {QStringLiteral("p"), posicao}, {QStringLiteral("r"), QStringLiteral("NF%1").arg(codigo)}});
        for (const auto &l : linhas)
            SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, codprod, seq, quant, custo) VALUES (:c, :p, :s, 1, :u)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), l.produto}, {QStringLiteral("s"), l.seq},
                         {QStringLiteral("u"), l.custo}});
    }

    // The result by product code.
    QMap<int, Item> Pesquisa(const FiltroItensVendidos &f, Currency qtMinima = Currency(0))
    {
        ParametrosItensVendidos par;
        par.inicio = QDateTime(Dia, QTime(0, 0));
        par.fim = QDateTime(Dia, QTime(23, 59));
        par.qtMinima = qtMinima;
        par.filtro = &f;
        const ItensVendidos iv = PesquisaItensVendidos(par);
        sql_ = iv.resultado.texto;
        TQuery q;
        SQL_Consulta(iv.resultado.texto, iv.resultado.params, &q);
        QMap<int, Item> res;
        for (; !q.Eof(); q.Next())
            res[q.FieldByName(QStringLiteral("codprod")).AsInteger()] = {
                Currency::fromVariant(q.FieldByName(QStringLiteral("qtv")).Value()),
                Currency::fromVariant(q.FieldByName(QStringLiteral("vnd")).Value()),
                Currency::fromVariant(q.FieldByName(QStringLiteral("custo")).Value()),
                Currency::fromVariant(q.FieldByName(QStringLiteral("LucroC")).Value()),
                q.FieldByName(QStringLiteral("CustoCompra")).Value()};
        return res;
    }

    QString sql_;
};

Currency R2(Currency v) { return Currency::fromDouble(std::round(v.toDouble() * 100) / 100); }

} // namespace

TEST_F(ItensVendidosTest, NetsSalesAndReturnsOfThePeriod)
{
    const FiltroItensVendidos f;
    const auto r = Pesquisa(f);
    ASSERT_EQ(r.size(), 3);
    // the midnight sale counted, its 10 % spread over its item
    EXPECT_EQ(r[10].qtv, Currency(10));
    EXPECT_EQ(R2(r[10].vnd), Currency(90));
    EXPECT_EQ(R2(r[10].custo), Currency(60));
    EXPECT_EQ(R2(r[10].lucroC), Currency(50));
    // factor 1 for the document whose value equals its discount/surcharge
    EXPECT_EQ(r[11].qtv, Currency(6));
    EXPECT_EQ(R2(r[11].vnd), Currency(55));
    EXPECT_EQ(r[11].lucroC, Currency(0));
    // only returned: negative
    EXPECT_EQ(r[12].qtv, Currency(-2));
    EXPECT_EQ(R2(r[12].vnd), Currency(-20));
    EXPECT_EQ(R2(r[12].custo), Currency(-8));
    // the last purchase line: the highest of the product within its latest finished purchase
    EXPECT_EQ(R2(Currency::fromVariant(r[10].custoCompra)), Currency(8));
    EXPECT_EQ(R2(Currency::fromVariant(r[12].custoCompra)), Currency(4));
    EXPECT_TRUE(r[11].custoCompra.isNull());
    EXPECT_FALSE(sql_.contains(QStringLiteral("HAVING")));
}

TEST_F(ItensVendidosTest, FiltersOfTheResult)
{
    {
        // a load list filter deducts no returns
        SQL_Executa(QStringLiteral("INSERT INTO at_pedido (codigo, funario, posicao) VALUES (101, 1, 'F')"));
        SQL_Executa(QStringLiteral("INSERT INTO at_rneioi (codigo, tipo, pedido) VALUES (7, 'P', 101)"));
        FiltroItensVendidos f;
        LinhaFiltroItens l;
        l.posicao = FiltroRomaneio;
        l.descricao = QStringLiteral("7.ROTA");
        ASSERT_EQ(f.inclui(l), QString());
        const auto r = Pesquisa(f);
        ASSERT_EQ(r.keys(), QList<int>{10});
    }
    {
        // a margin range leaves out the products without cost
        FiltroItensVendidos f;
        LinhaFiltroItens l;
        l.posicao = f.adicionaOpcao(QStringLiteral("Mrg.Lucro"));
        l.valor1 = Currency(10);
        l.valor2 = Currency(60);
        ASSERT_EQ(f.inclui(l), QString());
        EXPECT_EQ(Pesquisa(f).keys(), QList<int>{10});
        EXPECT_TRUE(sql_.contains(QStringLiteral("HAVING  ( ")));
    }
    {
        // a minimum quantity and a typed description with a quote
        FiltroItensVendidos f;
        LinhaFiltroItens l;
        l.posicao = FiltroDescricao;
        l.descricao = QStringLiteral("O'");
        ASSERT_EQ(f.inclui(l), QString());
        EXPECT_TRUE(Pesquisa(f).isEmpty());
        EXPECT_EQ(Pesquisa(FiltroItensVendidos{}, Currency(6)).keys(), (QList<int>{10, 11}));
    }
}

TEST_F(ItensVendidosTest, ScreenDeclaresFiltersAndShowsTheResult)
{
    TFormVndItensVendidos f;
    f.show();
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    f.boxOp->setCurrentIndex(FiltroDescricao);
    f.edtDescricao->setText(QStringLiteral("ARR"));
    f.btnIncFiltroClick();
    ASSERT_EQ(f.gFiltro->rowCount(), 1);
    EXPECT_EQ(f.gFiltro->item(0, 1)->text(), QStringLiteral("ARR"));
    EXPECT_EQ(Recusa([&] { f.btnIncFiltroClick(); }), QStringLiteral("Registro de filtro já declarado."));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("codprod")).AsInteger(), 10);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("qtv")).DisplayLabel(), QStringLiteral("Qt.Vendido"));
    EXPECT_FALSE(f.tQry.FieldByName(QStringLiteral("FORNEC")).Visible());

    f.Comecar();
    f.edtD1->SetData(Dia.addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data/Hora inicial não pode ser maior que final."));
}

namespace {

struct Impresso
{
    QString titulo, totais, grupos, ocultos;
    int linhas = 0;
    QStringList campos;
};

// The generic print replaced for the test: what it was given.
struct Impressoes
{
    QList<Impresso> feitas;
    Impressoes()
    {
        TFormConsultaModulos::SetImpressao([this](const QString &t, TDataSet &ds, const QString &tot, const QString &g, const QString &o) {
            Impresso i{t, tot, g, o, ds.RecordCount(), {}};
            for (int k = 0; k < ds.FieldCount(); ++k)
                if (ds.Fields(k).Visible()) i.campos << ds.Fields(k).FieldName().toUpper();
            if (ds.RecordCount() == 1) {
                ds.First();
                i.campos << QStringLiteral("qtv=") + ds.Fields(0).AsString() << QStringLiteral("vnd=") + QString::number(ds.Fields(3).AsFloat(), 'f', 2);
            }
            feitas << i;
        });
    }
    ~Impressoes() { TFormConsultaModulos::SetImpressao({}); }
};

} // namespace

TEST_F(ItensVendidosTest, GroupedListingsCmvAndDepositFile)
{
    // ARROZ's sale by a registered salesperson, FEIJAO's by one without a register row
    Funario(7, QStringLiteral("ANA"));
    Pedido(101, 7);
    Pedido(102, 9);
    Impressoes imp;
    TFormVndItensVendidos f;
    f.show();
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 3);

    f.RelatGroup(QStringLiteral("VENDOR"));
    ASSERT_EQ(imp.feitas.size(), 1);
    EXPECT_EQ(imp.feitas[0].linhas, 1);
    EXPECT_TRUE(imp.feitas[0].titulo.endsWith(QStringLiteral("\nAgrupado por Vendedor (2)"))) << imp.feitas[0].titulo.toStdString();
    EXPECT_EQ(imp.feitas[0].grupos, QStringLiteral("VENDOR|VENDOR + '.' + VENDORNOME;"));
    EXPECT_EQ(imp.feitas[0].ocultos, QStringLiteral("VENDOR;VENDORNOME"));
    EXPECT_TRUE(imp.feitas[0].campos.contains(QStringLiteral("VENDORNOME")));
    EXPECT_FALSE(imp.feitas[0].campos.contains(QStringLiteral("FORNEC")));
    f.RelatGroup(QStringLiteral("GRUPO"));
    EXPECT_EQ(imp.feitas.last().linhas, 3);
    EXPECT_EQ(Recusa([&] { f.RelatGroup(QStringLiteral("COR")); }), QStringLiteral("Parâmetro inválido em RelatGroup: 'COR'"));

    // a minimum leaves MILHO out of the result, not out of the cost of goods sold
    f.Comecar();
    f.edtQuant->setValue(6);
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 2);
    EXPECT_TRUE(f.TituloRelatorio().contains(QStringLiteral(" - Qt. Mínima em Venda: 6")));
    f.EmitirCMV1Click();
    ASSERT_EQ(imp.feitas.last().linhas, 1);
    EXPECT_TRUE(imp.feitas.last().titulo.startsWith(QStringLiteral(" Relatório de CMV entre ")));
    EXPECT_TRUE(imp.feitas.last().campos.contains(QStringLiteral("qtv=14"))) << imp.feitas.last().campos.join(u',').toStdString();
    EXPECT_TRUE(imp.feitas.last().campos.contains(QStringLiteral("vnd=125.00"))) << imp.feitas.last().campos.join(u',').toStdString();

    // returns only: negative quantities in the deposit file
    f.Comecar();
    f.edtQuant->setValue(0);
    f.boxOp->setCurrentIndex(FiltroMercadoria);
    f.edtCod->setText(QStringLiteral("12"));
    f.btnIncFiltroClick();
    f.btnPesquisarClick();
    EXPECT_TRUE(f.TituloRelatorio().endsWith(QStringLiteral("\nFiltro Mercadoria - 12.")));
    QTemporaryDir dir;
    QFile arq(f.mCsvItensDepoClick(dir.path()));
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arq.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("CODIGO;QUANT;CUSTO"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("12;-2;"))) << linhas[1].toStdString();
}

TEST_F(ItensVendidosTest, HourlyChartCountsEachSaleOncePerHour)
{
    // at 12:30 a sale of two items; each sale has its point-of-sale movement, 13:00's of species "NN"
    const int g = Venda(QDateTime(Dia, QTime(12, 30)), 30, 0);
    Razao(QStringLiteral("VE"), g, 10, -1, 10, 6);
    Razao(QStringLiteral("VE"), g, 11, -2, 10, 0);
    for (const auto &[venda, especie] : {std::pair{101, "DI"}, std::pair{102, "DI"}, std::pair{103, "NN"}, std::pair{g, "CH"}})
        Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, especie, codfil) VALUES ('%1', 'VE', 1, '2024-03-10', '%2', 1)")
                 .arg(venda)
                 .arg(QString::fromLatin1(especie)));
    TFormVndItensVendidos f;
    f.show();
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    f.btnPesquisarClick();
    const auto w = f.GraficoHoras();
    ASSERT_EQ(w->tQry.RecordCount(), 2);
    EXPECT_EQ(w->edtTotalVendas->text(), QStringLiteral("170,00"));
    EXPECT_EQ(w->edtTotalQuantidadeVendas->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edtMaiorPico->text(), QStringLiteral("0h - 90,00 | 1 venda(s)"));
    EXPECT_EQ(w->edtMenorPico->text(), QStringLiteral("12h - 80,00 | 2 venda(s)"));
    EXPECT_EQ(w->edtMediaVendas->text(), QStringLiteral("85,00 | 1,50 vendas"));

    // a period without sales shows zeros
    EXPECT_EQ(ResumeHoras({}).media, QStringLiteral("0,00 | 0,00 vendas"));
    EXPECT_EQ(ResumeHoras({}).valor, QStringLiteral("0,00"));
}

// The sales consult's statement: each filter and situation, the sale
// lines that decide what is listed, the columns, the analytic form.
#include "ConsultaVendasTest.h"

#include <functional>

namespace {

using P = ParametrosConsultaVendas;
using F = FiltroConsultaVendas;
using N = SituacaoNFCeConsulta;

// One row of the filter table: ajusta changes a fresh March parameter set, and esperados holds the
// sale codes it must list, in order, since the lists are compared element by element.
struct Caso
{
    const char *nome;
    std::function<void(P &)> ajusta;
    QList<int> esperados;
};

// The cases only read, so they can share one set of sales. EXPECT_EQ lets the rest run after a
// failure, and the printed name tells which case it was.
TEST_F(ConsultaVendasTest, FiltrosESituacoes)
{
    // The plain March list lacks 104, 107 and 108, and each filter narrows it further. The value
    // range 9 to 20 keeps 102 at 15 and the sales of 10 but drops 101 at 30 and 103 at 8. The
    // number filter matches four different numbers: the sale code, the visible number, the coupon
    // number and the NFC-e number. Customer 3 is in segment 2 and customer 4 in none, so the
    // customer and segment cases agree.
    const QList<Caso> casos{
        {"periodo", [](P &) {}, {101, 102, 103, 105, 106, 109, 110}},
        {"evento da NFC-e no periodo", [](P &p) { p.periodo = PeriodoConsultaVendas::ProcNFCe; p.inicio = QDate(2026, 4, 1); p.fim = QDate(2026, 4, 30); }, {101}},
        {"confirmadas", [](P &p) { p.situacao = SituacaoConsultaVendas::Confirmadas; }, {101, 103, 105, 106}},
        {"canceladas", [](P &p) { p.situacao = SituacaoConsultaVendas::Canceladas; }, {102, 109, 110}},
        {"contingencia", [](P &p) { p.nfce = N::Contingencia; }, {103}},
        {"autorizada", [](P &p) { p.nfce = N::Autorizada; }, {101}},
        {"cancelada", [](P &p) { p.nfce = N::Cancelada; }, {109}},
        {"inutilizada", [](P &p) { p.nfce = N::Inutilizada; }, {110}},
        // the rejection on series 9 stays out although the box is unchecked
        {"a processar", [](P &p) { p.nfce = N::AProcessar; }, {103, 106}},
        {"sem as series desassociadas", [](P &p) { p.filtraDesassociado = true; }, {101, 102, 103, 106, 109, 110}},
        {"numero: codigo", [](P &p) { p.filtro = F::NumeroVenda; p.codigo = 103; }, {103}},
        {"numero: visivel", [](P &p) { p.filtro = F::NumeroVenda; p.codigo = 502; }, {102}},
        {"numero: COO", [](P &p) { p.filtro = F::NumeroVenda; p.codigo = 777; }, {102}},
        {"numero: NFC-e", [](P &p) { p.filtro = F::NumeroVenda; p.codigo = 9004; }, {106}},
        {"numero da venda sem linha", [](P &p) { p.filtro = F::NumeroVenda; p.codigo = 104; }, {}},
        {"cliente", [](P &p) { p.filtro = F::Cliente; p.codigo = 3; }, {101, 103}},
        {"segmento", [](P &p) { p.filtro = F::Segmento; p.codigo = 2; }, {101, 103}},
        {"faixa de valores", [](P &p) { p.filtro = F::FaixaValores; p.valor1 = Currency(9); p.valor2 = Currency(20); }, {102, 105, 106, 109, 110}},
        {"operador do ultimo movimento", [](P &p) { p.filtro = F::Operador; p.codigo = 5; }, {101, 102}},
        {"caixa do ultimo movimento", [](P &p) { p.filtro = F::Caixa; p.codigo = 3; }, {102}},
        {"caixa de um movimento anterior", [](P &p) { p.filtro = F::Caixa; p.codigo = 99; }, {}},
        {"mercadoria", [](P &p) { p.filtro = F::Mercadoria; p.codigo = 2; }, {101, 103}},
        {"ECF", [](P &p) { p.filtro = F::Ecf; p.codigo = 1; }, {102}},
        {"DAV", [](P &p) { p.filtro = F::Dav; p.codigo = 7001; }, {101}},
        {"serie", [](P &p) { p.filtro = F::Serie; p.serie = 9; }, {105}},
        {"filial", [](P &p) { p.filial = 2; }, {}},
    };
    for (const Caso &c : casos) {
        // A new copy for each case, otherwise the filters of earlier cases would pile up.
        P p = Marco();
        c.ajusta(p);
        EXPECT_EQ(Codigos(p), c.esperados) << c.nome;
    }
}

TEST_F(ConsultaVendasTest, Colunas)
{
    P p = Marco();
    p.vendedor = true;
    p.colunaFilial = true;
    TQuery q;
    SqlConsulta s = SqlConsultaVendas(p);
    SQL_Consulta(s.sql, s.params, &q);
    // The field checks read the current row, so a sale not found must end the test instead of
    // comparing another one.
    ASSERT_TRUE(q.Locate(QStringLiteral("Codigo"), 101));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Valor")).AsCurrency(), Currency(32));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DescAcres")).AsCurrency(), Currency(-3));
    // The sale's own number is 501, yet the NFC-e number is shown.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CodOff")).AsInteger(), 9001);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Modelo")).AsString(), QStringLiteral("65"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_DAV")).AsInteger(), 7001);
    // User 5 made the later of the two cash moves; the code is padded to four digits. The payment
    // kind below is likewise 'DI' from that move, not 'CH' from the older one.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Operador")).AsString(), QStringLiteral("0005.CAIXA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ESPECIE")).AsString().trimmed(), QStringLiteral("DI"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Cliente")).AsString(), QStringLiteral("3.JOAO DA SILVA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Situacao")).AsString(), QStringLiteral("Confirmado"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cStat")).AsString(), QStringLiteral("100"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Chv_Nfe")).AsString().endsWith(QStringLiteral("9001"))) << q.FieldByName(QStringLiteral("Chv_Nfe")).AsString().toStdString();
    EXPECT_TRUE(q.FindField(QStringLiteral("Filial")));
    ASSERT_TRUE(q.Locate(QStringLiteral("Codigo"), 102));
    // Without an NFC-e number the coupon number takes its place, and the model changes with it.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CodOff")).AsInteger(), 777);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Modelo")).AsString(), QStringLiteral("2D"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Situacao")).AsString(), QStringLiteral("Cancelado"));

    // the sale's own number when the setting asks for it
    p.numeroInterno = true;
    // The statement built earlier does not follow the changed setting, so it has to be built
    // again.
    s = SqlConsultaVendas(p);
    SQL_Consulta(s.sql, s.params, &q);
    ASSERT_TRUE(q.Locate(QStringLiteral("Codigo"), 102));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CodOff")).AsInteger(), 502);
}

TEST_F(ConsultaVendasTest, AnaliticoUmaLinhaPorProduto)
{
    P p = Marco();
    p.filtro = F::Cliente;
    p.codigo = 3;
    // Sale 101 has two products and 103 has one, hence the repeated code.
    EXPECT_EQ(Codigos(p, true), (QList<int>{101, 101, 103}));
    TQuery q;
    const SqlConsulta s = SqlConsultaVendas(p, true);
    SQL_Consulta(s.sql, s.params, &q);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QStringLiteral("CANETA AZUL"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(2));
    // The line gives 2 x 10 - 1 = 19: its own discount counts, while the sale's -2 is not spread
    // over the items. The quantity comes out positive although the ledger holds -2.
    EXPECT_EQ(q.FieldByName(QStringLiteral("totItem")).AsCurrency(), Currency(19));
}

TEST_F(ConsultaVendasTest, AnaliticoProdutoEmDoisPrecos)
{
    // 2 x 10,00 less 1,00 and 1 x 16,00 of the same product: 35,00 at 12,00 each
    Linha(101, 1, "-1", "16", "0");
    P p = Marco();
    p.filtro = F::Cliente;
    p.codigo = 3;
    TQuery q;
    const SqlConsulta s = SqlConsultaVendas(p, true);
    SQL_Consulta(s.sql, s.params, &q);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(3));
    // The unit price is the average before discount, (2 x 10 + 1 x 16) / 3 = 12; the total then
    // takes off the line discount, 36 - 1 = 35.
    EXPECT_EQ(q.FieldByName(QStringLiteral("unitario")).AsCurrency(), Currency(12));
    EXPECT_EQ(q.FieldByName(QStringLiteral("totItem")).AsCurrency(), Currency(35));
}

TEST_F(ConsultaVendasTest, PeriodoInvertidoRecusado)
{
    P p = Marco();
    p.inicio = QDate(2026, 4, 1);
    // The refusal comes while the statement is being built, before anything is run against the
    // database.
    EXPECT_EQ(Recusa([&] { SqlConsultaVendas(p); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ConsultaVendasTest, SeriesDosEventos)
{
    // Five events are on series 1 and one on series 9; each series is returned once, as text.
    EXPECT_EQ(SeriesNFCe(), (QStringList{QStringLiteral("1"), QStringLiteral("9")}));
}

} // namespace

// Order receivables "em Carteira", their rewrite after a return and the
// order request file.
#include "VendaTest.h"

#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"

#include <QFile>

// All cases share the VendaTest setup. They work on the sale returned by ve_Venda() and the
// instalment list returned by ParcelasPedido(), so each test sets the sale's fields before
// generating instalments.
class ReceberTest : public VendaTest
{
};

// The amount to split is the total less entrada: (120 - 20) / 3 gives 33.33 twice, and the last
// instalment takes the odd cent as 33.34, so the parts add up to exactly 100.
TEST_F(ReceberTest, ParcelasPorPlanoOuPdvNDias)
{
    tve_Venda &v = ve_Venda();
    v.valorTotal = Currency(120);
    v.entrada = Currency(20);
    v.nParcelas = 3;
    // The instalments take their portador from the session's portCC, so it has to be set before
    // they are generated.
    SessaoAtual().inicio.portCC = 4;
    // This part loads no plan, so PdvNDias gives the days to the first due date: 1 March + 15 = 16
    // March. The later ones follow 30 days apart, not 15, on 15 April and 15 May.
    Config(QStringLiteral("PdvNDias"), QStringLiteral("15"));
    GerarParcelasCarteira(QDate(2024, 3, 1));
    ASSERT_EQ(ParcelasPedido().size(), 3);
    const QList<QPair<QDate, double>> esperado = {{QDate(2024, 3, 16), 33.33}, {QDate(2024, 4, 15), 33.33}, {QDate(2024, 5, 15), 33.34}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ParcelasPedido()[k].vencto.date(), esperado[k].first) << k;
        EXPECT_EQ(ParcelasPedido()[k].valor, C(esperado[k].second)) << k;
        EXPECT_EQ(ParcelasPedido()[k].portador, 4);
    }
    Plano(2, {}, {}, {}, 2);
    // The terms must be in the table before ve_CarregaPlano reads them. With diasprazo 0 the first
    // due date is the base date itself; neither the 28 days between instalments nor the 15 of
    // PdvNDias moves it.
    Exec(QStringLiteral("UPDATE at_planove SET diasprazo = 0, ndiasparc = 28 WHERE codigo = 2"));
    ve_CarregaPlano(2);
    v.valorTotal = Currency(10);
    v.entrada = Currency(0);
    v.nParcelas = 1;
    GerarParcelasCarteira(QDate(2024, 3, 1));
    // A size of 1 also shows that generating again replaces the three earlier instalments instead
    // of adding to them.
    ASSERT_EQ(ParcelasPedido().size(), 1);
    EXPECT_EQ(ParcelasPedido()[0].vencto.date(), QDate(2024, 3, 1));
    EXPECT_EQ(ParcelasPedido()[0].valor, Currency(10));
    // Zero instalments is refused with a message, so a caller must set nParcelas before asking for
    // the split.
    v.nParcelas = 0;
    EXPECT_EQ(Recusa([] { GerarParcelasCarteira(); }), QStringLiteral("Número de parcelas para aplicação em Carteira não informado."));
}

// Follows one order from its first receivables to their rewrite after a return. The sale in memory
// supplies the new amounts, while the rows already stored are found again by process 77.
TEST_F(ReceberTest, ReceberDoPedidoUmaVezEReescritaNaDevolucao)
{
    Cliente(3);
    ve_Venda().valorTotal = Currency(100);
    ve_Venda().nParcelas = 3;
    GerarParcelasCarteira(QDate(2024, 3, 1));
    // A two-letter type is kept as the prefix of the document number; the three-letter one falls
    // back to PE. The order number is padded to six digits, 123 becoming 000123.
    EXPECT_EQ(DoctoReceberPedido(QStringLiteral("BO"), 123), QStringLiteral("BO-000123"));
    EXPECT_EQ(DoctoReceberPedido(QStringLiteral("BOL"), 123), QStringLiteral("PE-000123"));
    for (int vez = 0; vez < 2; ++vez) {   // the second closing of the same order writes nothing more
        TransacaoSql t;
        IncluirReceberPedido(77, 123, DoctoReceberPedido(QStringLiteral("BO"), 123), 1, 5, 3);
        t.Confirma();
    }
    // Three rows after two committed passes: the second call finds the receivables of process 77
    // and leaves them alone, so closing an order twice does not double the customer's debt.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber WHERE processo = 77")), 3);
    // The reference and the document are built differently: refcia is PE plus the padded number
    // with no hyphen, whatever type was asked for, while docto keeps the BO- prefix.
    EXPECT_EQ(Txt(QStringLiteral("SELECT refcia FROM receber WHERE parcela = '1'")), QStringLiteral("PE000123"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT docto FROM receber WHERE parcela = '3'")), QStringLiteral("BO-000123"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM receber WHERE parcela = '3'")), C(33.34));
    EXPECT_EQ(Int(QStringLiteral("SELECT grconta FROM receber WHERE parcela = '3'")), 0);

    // a return lowers the order: the instalments are rewritten in place
    ve_Venda().valorTotal = Currency(60);
    // The instalments in memory must be generated again from the new total before the adjustment,
    // which copies them over the stored rows: 60 / 3 = 20 for each.
    GerarParcelasCarteira(QDate(2024, 3, 1));
    // Gives the first instalment a bill in position A, linked through codrec, so that the rewrite
    // has a bill to act on. The code is selected because the receivable's key is not known in
    // advance.
    Exec(QStringLiteral("INSERT INTO recbo (codrec, posicao, banco, nossonum, digitavel, barras, coduser, dtstatus) "
                        "SELECT codigo, 'A', 1, '1', '1', '1', 1, '2026-01-01' FROM receber WHERE parcela = '1'"));
    {
        TransacaoSql t;
        AjustarReceberDevolucaoPedido(77, true);
        t.Confirma();
    }
    // Both the face value and the open value have to move to 20; checking valor on one instalment
    // and valorab on another covers the two columns.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM receber WHERE parcela = '1'")), Currency(20));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM receber WHERE parcela = '3'")), Currency(20));
    // The old and new amounts are kept in obs with the order's process, which leaves a trace of a
    // value that was overwritten in place.
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM receber WHERE parcela = '1'")),
              QStringLiteral("Valor de 33,33 para 20,00. Motivo: devolução no pedido 77"));
    // The bill was issued for 33.33, so it no longer matches the receivable and goes from position
    // A to C.
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM recbo")), QStringLiteral("C"));
}

// Writes an order file from stock movements and reads it back. The file is requested by codoff
// 123, while the movements are stored under the sale's codigo 40, so the export has to go from one
// to the other.
TEST_F(ReceberTest, ArquivoREQComSeparadorFixo)
{
    Produto(1520, QStringLiteral("PARAFUSO"));
    Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, flagvnd, codfil) VALUES (40, 123, 'PE', 1)"));
    {
        TransacaoSql t;
        const QDateTime d = QDateTime::currentDateTime();
        // Stock leaves as a negative quantity and the file shows the customer's side, so the sign
        // is turned: the sale of -3 is written as 3 and the VE- movement of +1 as -1. The two stay
        // separate lines and are not netted to 2.
        est_AtuEstoque(1520, QStringLiteral("VE"), QStringLiteral("40"), d, Currency(-3), 0, 0, 0, C(12.5), {}, QStringLiteral("L"), 1, {});
        est_AtuEstoque(1520, QStringLiteral("VE-"), QStringLiteral("40"), d, Currency(1), 0, 0, 0, C(12.5), {}, QStringLiteral("L"), 1, {});
        t.Confirma();
    }
    // The punctuation of the registration number is dropped, leaving its 14 digits, as a slash
    // could not stand in a file name.
    EXPECT_EQ(NomeArquivoPedidoREQ(QStringLiteral("12.345.678/0001-90"), 123), QStringLiteral("pedatacado12345678000190_123.REQ"));
    const QString arq = pasta() + QStringLiteral("/p.REQ");
    ASSERT_TRUE(GerarArquivoPedidoREQ(arq, 123));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as bytes, which fixes the CRLF endings, the decimal comma and the absence of
    // padding zeros: 12,5 and not 12,50.
    EXPECT_EQ(f.readAll(), QByteArray("1520;PARAFUSO;3;12,5\r\n1520;PARAFUSO;-1;12,5\r\n"));
    f.close();
    // a file written with "." reads the same
    QFile g(pasta() + QStringLiteral("/q.REQ"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("1520;PARAFUSO;3;12.5\r\n");
    g.close();
    // Both decimal marks must give the same price of 12.5; a reader tied to one mark would fail on
    // one of the two files.
    for (const QString &a : {arq, pasta() + QStringLiteral("/q.REQ")}) {
        const auto linhas = LerArquivoPedidoREQ(a);
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas[0].codProd, 1520);
        EXPECT_EQ(linhas[0].quant, Currency(3));
        EXPECT_EQ(linhas[0].unitario, C(12.5));
    }
    // The path still holds the two lines written earlier, so a size of 0 also proves that the old
    // content is truncated. An unknown order is no error: the call returns true.
    ASSERT_TRUE(GerarArquivoPedidoREQ(arq, 999));   // unknown number: empty file
    EXPECT_EQ(QFile(arq).size(), 0);
}

// A quantity may be negative (a removed item) or empty (0); what is no
// number, or past the money limit, refuses the whole file naming its line.
TEST_F(ReceberTest, ArquivoREQRecusaNumerosImpossiveisComALinha)
{
    const QString arq = pasta() + QStringLiteral("/h.REQ");
    // Puts the line under test third, after a valid line and a blank one. The QFile closes when
    // the lambda returns, so the content is on disk before the reader opens it.
    const auto grava = [&](const QByteArray &segunda) {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("1520;PARAFUSO;3;12,5\r\n\r\n" + segunda + "\r\n");
    };
    grava("1521;PORCA;-1;;");
    auto linhas = LerArquivoPedidoREQ(arq);
    // The blank line yields no item, which is why there are two entries, yet it still counts in
    // the line number reported below.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].quant, Currency(-1));
    EXPECT_EQ(linhas[1].unitario, Currency(0));

    const QString limite = Currency::maximoTexto();
    // The words for "invalid" and "above the limit" are separate outcomes. 1e30 and 1e400 are
    // well-formed numbers and so count as too large, even though 1e400 does not fit a double.
    // 18446744073709551616 is 2^64, which would wrap to 0 in 64 bits, and the -100000000000000
    // case shows that the limit holds for negative values too. 1.234,5 is refused because it mixes
    // both marks.
    const struct { const char *linha; QString mensagem; } casos[] = {
        {"1521;PORCA;nan;1", "quantidade inválida: \"nan\""},
        {"1521;PORCA;inf;1", "quantidade inválida: \"inf\""},
        {"1521;PORCA;-inf;1", "quantidade inválida: \"-inf\""},
        {"1521;PORCA;tres;1", "quantidade inválida: \"tres\""},
        {"1521;PORCA;1.234,5;1", "quantidade inválida: \"1.234,5\""},
        {"1521;PORCA;1e30;1", "quantidade acima do limite de " + limite + ": \"1e30\""},
        {"1521;PORCA;18446744073709551616;1", "quantidade acima do limite de " + limite + ": \"18446744073709551616\""},
        {"1521;PORCA;-100000000000000;1", "quantidade acima do limite de " + limite + ": \"-100000000000000\""},
        {"1521;PORCA;2;NaN", "preço unitário inválido: \"NaN\""},
        {"1521;PORCA;2;1e400", "preço unitário acima do limite de " + limite + ": \"1e400\""},
        {"X1;PORCA;2;1", "código de produto inválido: \"X1\""},
        {";PORCA;2;1", "código de produto inválido: \"\""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        grava(c.linha);
        // The first line of the file is valid, yet the call ends in the refusal, so no partial
        // list is returned. The offending text is quoted as typed, including the case of NaN.
        EXPECT_EQ(Recusa([&] { LerArquivoPedidoREQ(arq); }), QStringLiteral("Linha 3 do arquivo do pedido com ") + c.mensagem + u'.');
    }
}

// Until handlers are set, opening a sale only shows a message. Once set, the first handler
// receives the sale and whether it is an order: flagvnd PE gives true for 40 and CF gives false
// for 41.
TEST_F(ReceberTest, TelasDoAtacadoAindaIndisponiveis)
{
    Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, flagvnd, codfil) VALUES (40, 123, 'PE', 1), (41, 1, 'CF', 1)"));
    mensagens.limpa();
    AbrirVendaOuPedido(40);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    QList<QPair<int, bool>> abertos;
    // The first handler writes to the local list by reference, so it must not outlive this test.
    SetTelasAtacado([&](int v, bool pedido) { abertos << qMakePair(v, pedido); }, [](int p) { return p + 1; });
    AbrirVendaOuPedido(40);
    AbrirVendaOuPedido(41);
    EXPECT_EQ(abertos, (QList<QPair<int, bool>>{{40, true}, {41, false}}));
    EXPECT_EQ(ConsultarTabelaPrecos(7), 8);
    // Clears both handlers; otherwise a later call would write into a list that no longer exists.
    SetTelasAtacado({}, {});
}

// Two sales of the same product give two rows, newest first, with the stored -2 shown as 2. The
// last price spreads the line's discount over its quantity: (2 x 6 - 1) / 2 = 5.5, against a unit
// price of 6.
TEST_F(ReceberTest, ItensVendidosAoClienteComOUltimoPreco)
{
    Cliente(3);
    Produto(1, QStringLiteral("CANETA"));
    Exec(QStringLiteral("INSERT INTO venda (codigo, resp, codfil) VALUES (10, 3, 1), (11, 3, 1)"));
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, movto, processo, quant, unitario, descacres, data, codfil) VALUES "
                        "(1, 'VE', '10', -2, 5, 0, '2026-01-01 10:00:00', 1), (1, 'VE', '11', -2, 6, -1, '2026-02-01 10:00:00', 1)"));
    TQuery q;
    AbreItensVendidosCliente(3, q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("unitario")).AsCurrency(), Currency(6));   // newest first
    EXPECT_EQ(q.FieldByName(QStringLiteral("ultvenda")).AsCurrency(), Currency::fromDouble(5.5));
    EXPECT_EQ(q.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(2));
}

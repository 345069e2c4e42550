/*
 * Follows an order from its fiscal note to its closing. GerarNfePedido fills the shared NfeNota
 * and NfeItens, which the tests read directly and which hold the last order generated, so they
 * must be checked before the next call. TFormAt_PedFaturamento takes orders from position A to V,
 * writes the slip receivables and prints; TFormAt_PedFechtoEmLote takes them from V to F according
 * to their payment kind. Registering the note, starting programs, printing and answering dialogs
 * are replaced by hooks that record the calls, and these hooks have to be cleared afterwards.
 */
#include "PedidosAtacadoTest.h"
#include "common/Povoado.h"

#include "sales/documento/Carga.h"
#include "sales/wholesale/NotaPedido.h"
#include "sales/wholesale/PedidosExternos.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"
#include "sales/wholesale/UnitAt_PedFaturamento.h"
#include "sales/wholesale/UnitAt_PedFinal.h"
#include "sales/wholesale/UnitAt_PedLancto.h"

#include "frame/forms/Dialogos.h"
#include "frame/forms/EscolhaImpressora.h"
#include "frame/forms/Escolhas.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/ServicosNFe.h"

#include <QDir>
#include <QLineEdit>
#include <QFile>

#include "fiscal/NfeHandoff.h"
#include "frame/controls/Grade.h"
#include "frame/session/Sessao.h"

namespace {

class FaturamentoTest : public Povoado<PedidosAtacadoTest>
{
protected:
    void Povoa() override
    {
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (1, 'CIDADE', 3550308, 'SP')"));
        Cliente(10);
        // The customer needs a city for its state: without one the note is refused, as the end of
        // the reduction test shows.
        Exec(QStringLiteral("UPDATE cliente SET municipio = 1 WHERE codigo = 10"));
        Produto(100);
        // The "F" is the tax substitution situation; it gives this product CFOP 405 where product
        // 100 gets 102.
        Produto(200, Currency(10), QStringLiteral("F"));
        // Only the order code is recorded and no note gets linked. That is why invoicing the same
        // order again asks for its note again.
        SetRegistroNfePedido([this](int codigo, bool interativo, int) { registros << codigo; (void)interativo; });
    }
    void TearDown() override
    {
        SetRegistroNfePedido({});
        Dialogos::SetRoteiro({});
        PedidosAtacadoTest::TearDown();
    }
    // Discount, kind and freight are written after the order is saved: the discount goes to venda,
    // the other two to at_pedido, both under the same code. A discount is given as a negative
    // value.
    int Pedido(const QList<std::tuple<int, Currency, Currency>> &itens, const QString &tipo = QStringLiteral("F"),
               Currency desc = Currency(0), Currency frete = Currency(0))
    {
        const int c = PedidoExterno(10, itens);
        Exec(QStringLiteral("UPDATE venda SET descacres = :d WHERE codigo = :c"),
             {{QStringLiteral("d"), QVariant::fromValue(desc)}, {QStringLiteral("c"), c}});
        Exec(QStringLiteral("UPDATE at_pedido SET tipo = :t, frete = :f WHERE codigo = :c"),
             {{QStringLiteral("t"), tipo}, {QStringLiteral("f"), QVariant::fromValue(frete)}, {QStringLiteral("c"), c}});
        return c;
    }
    QList<int> registros;
};

// The raw value counts ten-thousandths: R(33300) is 3,33.
Currency R(int64_t dezMilesimos) { return Currency::fromRaw(dezMilesimos); }

} // namespace

TEST_F(FaturamentoTest, HeaderDiscountAndFreightAreSpreadWithTheRemainderOnTheLastItem)
{
    const int c = Pedido({{100, Currency(1), Currency(10)}, {200, Currency(2), Currency(10)}}, QStringLiteral("F"), Currency(-10),
                         Currency(5));
    EXPECT_EQ(GerarNfePedido(c, false, Currency(0)), 0);
    EXPECT_EQ(registros, QList<int>{c});
    ASSERT_EQ(NfeItens.size(), 2);
    EXPECT_EQ(NfeNota.Natureza, QStringLiteral("VENDA"));
    EXPECT_EQ(NfeNota.CodPessoa, 10);
    EXPECT_TRUE(NfeNota.ObsContribuinte.startsWith(QStringLiteral("Referente ao(s) pedido(s) n° 1.  Vendedor: 0.  "
                                                                  "Formas de Pagamento: Dinheiro .")));
    // -10 over 10 and 20: -3,33 and the rest -6,67; freight 5 over 6,67 and 13,33
    EXPECT_EQ(NfeItens[0].Desconto + NfeItens[1].Desconto, Currency(10));
    // 10 x 10 / 30 = 3,3333, rounded to 3,33. The order keeps the discount as -10, the note's
    // items carry it as a positive value.
    EXPECT_EQ(NfeItens[0].Desconto, R(33300));
    // Freight is shared by the value after discount: 10 - 3,33 = 6,67, and 5 x 6,67 / 20 = 1,6675,
    // rounded to 1,67. The last item takes the other 3,33, so the sum stays exact.
    EXPECT_EQ(NfeItens[0].Frete, R(16700));
    EXPECT_EQ(NfeItens[0].Frete + NfeItens[1].Frete, Currency(5));
    EXPECT_EQ(NfeItens[0].Cfop, 102);
    EXPECT_EQ(NfeItens[1].Cfop, 405);   // tax substitution situation
}

TEST_F(FaturamentoTest, NetPricesReductionAndBonusOrders)
{
    Config(QStringLiteral("AtNoDescImpressao"), QStringLiteral("TRUE"));
    const int a = Pedido({{100, Currency(3), R(333400)}});
    // 3 x 33,34 less 0,02: a line of 100,00
    Exec(QStringLiteral("UPDATE at_pedidoi SET descacres = -0.02 WHERE codigo = :c"), {{QStringLiteral("c"), a}});
    GerarNfePedido(a, false, Currency(0));
    ASSERT_EQ(NfeItens.size(), 1);
    // 100,00 / 3 = 33,3333 with four decimals. With the setting on, the discount goes into the
    // unit price and the item shows none.
    EXPECT_EQ(NfeItens[0].Unitario, R(333333));
    EXPECT_EQ(NfeItens[0].Desconto, Currency(0));

    const int zero = Pedido({{100, Currency(0), Currency(10)}});
    // A zero quantity stops the note with a message instead of going out as an empty item.
    EXPECT_TRUE(Recusa([&] { GerarNfePedido(zero, false, Currency(0)); }).contains(QStringLiteral("quantidade zerada")));

    Config(QStringLiteral("AtNoDescImpressao"), QStringLiteral("FALSE"));
    const int b = Pedido({{100, Currency(2), Currency(25)}});
    // The last argument is a reduction in percent: 25 less 10% is 22,50. It lowers the unit price
    // and leaves no trace in the discount or in the other charges.
    GerarNfePedido(b, false, Currency(10));
    EXPECT_EQ(NfeItens[0].Unitario, R(225000));
    EXPECT_EQ(NfeItens[0].Desconto, Currency(0));
    EXPECT_EQ(NfeItens[0].Outros, Currency(0));

    // Product 200 would get 405 in a sale; the bonus kind takes precedence and gives 910, with no
    // CST and no payment.
    const int bonus = Pedido({{200, Currency(1), Currency(10)}}, QStringLiteral("B"));
    GerarNfePedido(bonus, false, Currency(0));
    EXPECT_EQ(NfeItens[0].Cfop, 910);
    EXPECT_EQ(NfeNota.Natureza, QStringLiteral("BONIFICACAO"));
    EXPECT_TRUE(NfeNota.ObsContribuinte.contains(QStringLiteral("Formas de Pagamento: Sem pagamento.")));
    EXPECT_TRUE(NfeItens[0].Cst.isEmpty());

    Exec(QStringLiteral("UPDATE cliente SET cpfcgc = '', municipio = NULL WHERE codigo = 10"));
    // All the customer's faults are gathered into one message, one to a line. The same bonus order
    // passed a moment ago, so the customer is read again at each call. It is number 4 as the
    // fourth order saved in this test.
    EXPECT_EQ(Recusa([&] { GerarNfePedido(bonus, false, Currency(0)); }),
              QStringLiteral("Falha ao gerar Nota Fiscal para venda n° 4.\nCPF/CNPJ não informado.\nUF não informado ou inválido.\n"));
}

// The CFOP of an item comes from the latest earlier sale note of the product
// to a customer of the same state and of the issuer's framing; bonus and
// other-state notes do not count.
TEST_F(FaturamentoTest, CfopOfTheLatestEarlierSaleNoteOfTheProduct)
{
    tDaoFilial filial;
    ASSERT_TRUE(filial.Carrega(1));
    // The framing is read from the branch rather than fixed, so that the notes without a crt of
    // their own match the issuer.
    const QString crt = QString::number(filial.GetEnquadFisco());
    Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (2, 'RIO', 3304557, 'RJ')"));
    Cliente(20);
    Exec(QStringLiteral("UPDATE cliente SET municipio = 2 WHERE codigo = 20"));
    // notes: 901 the one to read; 902 bonus, 903 another state, 904 not a sale's, 905 another framing
    const struct { int nota, cliente; const char *cfop, *tipoRef, *crt; } notas[] = {
        {901, 10, "5405", "V", nullptr}, {902, 10, "5910", "V", nullptr}, {903, 20, "6102", "V", nullptr},
        {904, 10, "5949", "D", nullptr}, {905, 10, "5101", "V", "9"}};
    for (const auto &n : notas) {
        Exec(QStringLiteral("INSERT INTO fc_nf (codigo, numero, posicao, resp, crt) VALUES (:c, :c2, 'F', :r, :crt)"),
             {{QStringLiteral("c"), n.nota}, {QStringLiteral("c2"), n.nota}, {QStringLiteral("r"), n.cliente},
              {QStringLiteral("crt"), n.crt ? QString::fromLatin1(n.crt) : crt}});
        // 999 is no order of this test; the link is there for its type, which tells a sale's note
        // from others.
        Exec(QStringLiteral("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (:c, 999, :t)"),
             {{QStringLiteral("c"), n.nota}, {QStringLiteral("t"), QString::fromLatin1(n.tipoRef)}});
        Exec(QStringLiteral("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, cfop, cst, aicms) VALUES (:c, 1, 100, 1, 10, :f, '060', 0)"),
             {{QStringLiteral("c"), n.nota}, {QStringLiteral("f"), QString::fromLatin1(n.cfop)}});
    }
    const int c = Pedido({{100, Currency(1), Currency(10)}, {200, Currency(1), Currency(10)}});
    GerarNfePedido(c, false, Currency(0));
    ASSERT_EQ(NfeItens.size(), 2);
    // From an earlier note the CFOP comes whole, with its first digit, and brings the CST along.
    // Without one, only the three final digits are given, as for product 200 below.
    EXPECT_EQ(NfeItens[0].Cfop, 5405);
    EXPECT_EQ(NfeItens[0].Cst, QStringLiteral("060"));
    EXPECT_EQ(NfeItens[1].Cfop, 405);   // no earlier note, tax substitution situation
}

TEST_F(FaturamentoTest, InvoicingMovesToVAndWritesSlipReceivablesOnce)
{
    Plano(3, 2);
    const int c = PedidoExterno(10, {{100, Currency(1), Currency(100)}}, QStringLiteral("bo"), 3);
    const int outros = Pedido({{100, Currency(1), Currency(10)}}, QStringLiteral("O"));
    // Orders are created external; the invoicing starts from position A.
    Exec(QStringLiteral("UPDATE at_pedido SET posicao = 'A'"));
    // The second round invoices the same two orders, now in V, through a new form. It must not add
    // receivables: the plan has two instalments, and two are expected after both rounds.
    for (int vez = 0; vez < 2; ++vez) {
        TFormAt_PedFaturamento f;
        f.Pedidos = {c, outros};
        f.FormShow();
        EXPECT_EQ(f.StatusTexto(), QStringLiteral(" Total em 2 registro(s): 110,00"));
        // the list has no finishing step: a double click leaves it as it is
        emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
        EXPECT_EQ(f.StatusTexto(), QStringLiteral(" Total em 2 registro(s): 110,00"));
        f.btnFaturarClick();
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE posicao = 'V'")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber WHERE processo = :c"), {{QStringLiteral("c"), c}}), 2);
    // The document number is built from the order code, 1 here, padded to six digits.
    EXPECT_EQ(Txt(QStringLiteral("SELECT MIN(docto) FROM receber")), QStringLiteral("PE-000001"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber WHERE processo = :c"), {{QStringLiteral("c"), outros}}), 0);
    // the note only for the invoicing one, asked again while none is linked
    EXPECT_EQ(registros, (QList<int>{c, c}));
}

TEST_F(FaturamentoTest, BatchClosingByPaymentKind)
{
    Plano(3, 1);
    const int dn = PedidoExterno(10, {{100, Currency(1), Currency(10)}}, QStringLiteral("dn"), 3);
    const int bo = PedidoExterno(10, {{100, Currency(1), Currency(20)}}, QStringLiteral("bo"), 3);
    const int cc = PedidoExterno(10, {{100, Currency(1), Currency(30)}}, QStringLiteral("cc"), 3);
    // Two payment kinds in one order: the batch doesn't close it by itself but opens the counter
    // closing for it.
    const int ch = PedidoExterno(10, {{100, Currency(1), Currency(40)}}, QStringLiteral("dn ch"), 3);
    Exec(QStringLiteral("UPDATE at_pedido SET posicao = 'V'"));
    QList<int> balcao;
    // the counter closing is left without finishing
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *p = dynamic_cast<TFormAt_PedFinal *>(&d)) balcao << p->Tag();
    });
    TFormAt_PedConsulta consulta;
    TFormAt_PedFechtoEmLote f;
    f.SetConsulta(&consulta);
    for (int c : {dn, bo, cc, ch}) {
        // AdicionaPedidoCarregado is given no code: it adds the order loaded just before, so the
        // two calls must stay paired.
        ve_CarregaPedido(c);
        f.AdicionaPedidoCarregado(QString());
    }
    f.btnSelecTodosClick();
    // a double click switches the row's mark, as "Selecionar", and closes nothing
    mensagens.limpa();
    // Row 1 is the first order. The first double click clears its mark in column 10 and the second
    // sets it again, so all four orders are still selected when the closing runs.
    f.grid()->SetRow(1);
    emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
    EXPECT_EQ(f.grid()->Cells(10, 1), QString());
    emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
    EXPECT_EQ(f.grid()->Cells(10, 1), QStringLiteral("Sim"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE posicao = 'F'")), 0);
    f.processaF7();
    // Gives the order's payment as kind and whole value, "DN=10" for 10 in cash. It reads a single
    // value, so it suits orders with one payment.
    auto pg = [this](int c) {
        return Txt(QStringLiteral("SELECT especie || '=' || CAST(CAST(valor AS INT) AS VARCHAR(10)) FROM at_pedpg WHERE codigo = :c"),
                   {{QStringLiteral("c"), c}});
    };
    EXPECT_EQ(pg(dn), QStringLiteral("DN=10"));
    // A slip order is closed as CC, like the "cc" one, but without a receivable of its own. Slip
    // receivables are written at invoicing, which this test bypasses by setting V directly; the
    // "cc" order gets its one instalment here.
    EXPECT_EQ(pg(bo), QStringLiteral("CC=20"));
    EXPECT_EQ(pg(cc), QStringLiteral("CC=30"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE posicao = 'F'")), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber WHERE processo = :c"), {{QStringLiteral("c"), cc}}), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber WHERE processo = :c"), {{QStringLiteral("c"), bo}}), 0);
    EXPECT_EQ(balcao, QList<int>{ch});
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
}

// "Imprimir": the printer dialog first; an order with an authorised note
// prints its DANFE there (once even with 0 copies), one of nature "Outros"
// prints the order itself; an invoiced order without its note stops the run.
TEST_F(FaturamentoTest, PrintSendsTheDanfeToThePrinterChosenAndRefusesAnOrderWithoutItsNote)
{
    const QString chave = QStringLiteral("35260111222333000181550010000001231000001234");
    const int com = Pedido({{100, Currency(1), Currency(100)}});
    const int outros = Pedido({{100, Currency(1), Currency(10)}}, QStringLiteral("O"));
    Exec(QStringLiteral("UPDATE at_pedido SET posicao = 'V'"));
    Exec(QStringLiteral("INSERT INTO fc_nf (codigo, numero, serie, modelo, emissao, codfil, resp, posicao, nfe_key, nfe_sit) "
                        "VALUES (1, 123, '1', '55', :e, 1, 10, 'F', :k, 'A')"),
         {{QStringLiteral("e"), QDateTime(QDate(2026, 1, 5), QTime(10, 0))}, {QStringLiteral("k"), chave}});
    Exec(QStringLiteral("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (1, :c, 'V')"), {{QStringLiteral("c"), com}});
    // The last folder carries the year and month of the note's issue, January 2026, where the
    // authorised XML is looked for.
    for (const char *p : {"instal", "envio", "retorno", "backup/Autorizados/202601"}) QDir(pasta()).mkpath(QString::fromLatin1(p));
    for (const char *k : {"NfeInstal", "NfeEnvio", "NfeRetorno", "NfeBackup"})
        Config(QString::fromLatin1(k), pasta() + QLatin1Char('/') + QString::fromLatin1(k).mid(3).toLower());
    Config(QStringLiteral("nfeAmbiente"), QStringLiteral("2"));
    const QString programa = pasta() + QStringLiteral("/instal/unidanfe");
    const QString xml = pasta() + QStringLiteral("/backup/Autorizados/202601/") + chave + QStringLiteral("-procNFe.xml");
    // The program and the XML only have to exist. The starter below runs nothing, so one character
    // of content is enough.
    for (const QString &a : {programa, xml}) {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    Config(QStringLiteral("NfeUnidanfe"), programa);
    // The environment is shared, so it is made anew after the settings are written; values read
    // earlier could otherwise still be in it.
    AmbienteNFe() = tNFeAmbiente();
    AmbienteNFe().AmbienteAvisado = true;
    QList<QStringList> iniciados;
    // Returning true reports the program as started; only its arguments are kept.
    SetIniciadorProgramaNFe([&](const QString &, const QStringList &args) {
        iniciados << args;
        return true;
    });
    QList<int> impressos;   // the orders printed themselves
    SetImpressaoPedidoAtacado([&](int codigo, bool visualiza) {
        EXPECT_FALSE(visualiza);
        impressos << codigo;
    });
    // Scripts the answer to the choice dialog, by an index that counts from 0. The cast is to a
    // reference, so any other dialog raises std::bad_cast instead of being passed over.
    auto opcao = [](int indice) {
        Dialogos::SetRoteiro([indice](QDialog &d) {
            auto &f = dynamic_cast<TFormEscolheOpcao &>(d);
            f.Marca(indice);
            f.btnOkClick();
        });
    };
    QStringList impressorasOferecidas;
    QString escolha = QStringLiteral("Laser_Expedicao");
    // The argument goes both ways: it arrives with the printer offered and leaves with the one
    // chosen. An empty escolha plays the user cancelling, reported as false.
    SetEscolhaImpressora([&](QString &impressora) {
        impressorasOferecidas << impressora;
        if (escolha.isEmpty()) return false;
        impressora = escolha;
        return true;
    });

    TFormAt_PedFaturamento f;
    f.Pedidos = {com, outros};
    f.FormShow();
    f.getViasNF->setText(QStringLiteral("0"));
    opcao(1);   // "&2.Pedidos (NF)"
    f.btnImprimirClick();
    // Two orders, but only one has a note, so one DANFE is started and the other order is printed
    // by its own routine. The printer is asked for once for the whole run.
    ASSERT_EQ(iniciados.size(), 1);
    EXPECT_EQ(iniciados.at(0), (QStringList{QStringLiteral("Arquivo=") + xml, QStringLiteral("Visualizar=0"),
                                            QStringLiteral("Imprimir=1"), QStringLiteral("Impressora=Laser_Expedicao")}));
    EXPECT_EQ(impressos, QList<int>{outros});
    EXPECT_EQ(impressorasOferecidas.size(), 1);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));

    // the dialog cancelled prints nothing
    escolha.clear();
    EXPECT_THROW(f.btnImprimirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Abortado."));
    // Still the one start from the first run.
    EXPECT_EQ(iniciados.size(), 1);

    // an invoiced order whose note has no key yet: nothing printed, its number told
    Exec(QStringLiteral("UPDATE fc_nf SET nfe_key = NULL"));
    escolha = QStringLiteral("Laser_Expedicao");
    EXPECT_THROW(f.btnImprimirClick(), EAbort);
    // The order number is taken from the grid's first row and padded to six digits, so order 1
    // reads 000001.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Há registro de Pedido Faturado sem Nota Fiscal vinculada.\n\n   Pedido nº ") +
                                      QStringLiteral("%1").arg(f.grid()->Cells(0, 1).toInt(), 6, 10, QLatin1Char('0')) +
                                      QStringLiteral("\n"));
    EXPECT_EQ(iniciados.size(), 1);
    // These hooks refer to local variables of this test and must be gone before it returns.
    SetIniciadorProgramaNFe(nullptr);
    SetEscolhaImpressora(nullptr);
    SetImpressaoPedidoAtacado(nullptr);
}

// Shared sales routines: the customer-card barcode and the cash-register
// species totals.
#include "VendaTest.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/Compartilhadas.h"

#include "frame/config/Config.h"
#include "frame/core/Documentos.h"
#include "frame/session/Sessao.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"
#include "sales/especies/UnitVndEspeciesClassific.h"
#include "sales/TelasVendas.h"

#include <QLabel>

class CompartilhadasTest : public VendaTest
{
};

TEST_F(CompartilhadasTest, CodigoDeBarrasDoCartao)
{
    // The branch is part of the barcode: 5 and customer 1234 both sit zero-padded in 200050001234,
    // and the EAN-13 check digit is added at the end.
    SessaoAtual().codFilial = 5;
    const QString barras = CodBarrasCliente(QStringLiteral("1234"));
    EXPECT_EQ(barras, CompletaDigitoEan13(QStringLiteral("200050001234")));
    // The same function works both ways: a short code yields the barcode, a full barcode yields
    // the customer code.
    EXPECT_EQ(CodBarrasCliente(barras), QStringLiteral("1234"));
    EXPECT_EQ(CodBarrasCliente(barras.mid(1)), QStringLiteral("1234"));   // a reading without the leading digit
    mensagens.limpa();
    // A "0" comes back unchanged and without a message, unlike the eight-digit text below, which
    // also gives "0" but is reported. Messages are cleared first so that the silence can be
    // checked.
    EXPECT_EQ(CodBarrasCliente(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    EXPECT_EQ(CodBarrasCliente(QStringLiteral("12345678")), QStringLiteral("0"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código de Barras de cliente desconhecido."));
    SessaoAtual().codFilial = 6;
    // The barcode has not changed, only the session's branch, so the 5 inside it no longer
    // matches.
    EXPECT_EQ(CodBarrasCliente(barras), QStringLiteral("0"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código do cliente não pertencente a este estabelecimento."));
}

TEST_F(CompartilhadasTest, TotaisDeEspeciesDaSessao)
{
    // All rows but the last belong to session 120 on 5 March. The last is in session 121 a day
    // later, so the same data serves both the search by session and the one by date.
    Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, ncaixa, controle, coduser, codfil, data) VALUES "
                        "('1', 'VE', 'DN', 10, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('1', 'VE', 'TR', 5, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('2', 'V-', 'CH', 50, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('3', 'RE', 'CC', 7, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('4', 'VE', 'NN', 3, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('5', 'VE', 'XX', 1, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('6', 'VE', 'DN', 99, 1, 121, 1, 1, '2024-03-06 10:00:00')"));
    TotalizarEspeciesCaixa(1, -1, QStringLiteral("120"), true);
    const tTotaisEspeciesCaixa &t = TotaisEspeciesCaixa();
    // "TR" is added to the cash total: 10 + 5.
    EXPECT_EQ(t.dn, Currency(15));
    EXPECT_EQ(t.ch, Currency(0));     // a reversed sale counts for nothing
    EXPECT_EQ(t.cc, Currency(7));
    // 10 + 5 + 1: the 3 of "NN" and the reversed 50 stay out.
    EXPECT_EQ(t.ve, Currency(16));    // "NN" adds to no kind; the unknown species still counts as a sale
    EXPECT_EQ(t.re, Currency(7));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Espécie desconhecida: \"XX\"."));
    // The same text argument also takes a date, and here no register is given. The result is 99
    // and not 114, so each run starts its totals again from zero.
    TotalizarEspeciesCaixa(-1, -1, QStringLiteral("06/03/2024"), true);
    EXPECT_EQ(TotaisEspeciesCaixa().dn, Currency(99));
}

// With the general totals asked for: the session's sales that are not
// cancelled and the items they sold, each sale's lines found by its number.
TEST_F(CompartilhadasTest, TotaisGeraisDaSessaoContamCuponsEItens)
{
    // These settings ask for the general totals; the screen test further down leaves them unset
    // and expects the totals to be missing.
    GravaConfig(QStringLiteral("Ecf_DadosFechto"), QStringLiteral("TRUE"));
    GravaConfig(QStringLiteral("Ecf_DadosFechtoIndic"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO venda (codigo, resp, valor, codfil, cancelado) VALUES "
                        "(1, 3, 10, 1, NULL), (2, 3, 10, 1, 'S'), (3, 3, 10, 1, NULL), (11, 3, 10, 1, NULL)"));
    // sale 3 is of another session; sale 11 has no cash move
    Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, ncaixa, controle, coduser, codfil, data) VALUES "
                        "('1', 'VE', 'DN', 10, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('2', 'VE', 'DN', 10, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('3', 'VE', 'DN', 10, 1, 121, 1, 1, '2024-03-05 10:00:00')"));
    // The quantities are powers of two, so a wrong total tells which lines slipped in: 7 would
    // mean the cancelled sale 2, and 19 would mean sale 11, whose number starts with the same
    // digit as sale 1.
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, coduser, codfil) VALUES "
                        "(7, '2024-03-05 10:00:00', 'VE', '1', -2, 5, 1, 1), (8, '2024-03-05 10:00:00', 'VE', '1', -1, 5, 1, 1), "
                        "(7, '2024-03-05 10:00:00', 'VE', '2', -4, 5, 1, 1), (7, '2024-03-05 10:00:00', 'VE', '3', -8, 5, 1, 1), "
                        "(7, '2024-03-05 10:00:00', 'VE', '11', -16, 5, 1, 1)"));
    TotalizarEspeciesCaixa(1, -1, QStringLiteral("120"), true);
    EXPECT_EQ(TotaisEspeciesCaixa().cupons, 1);
    // Sale 1 alone counts, with 2 + 1. The ledger holds sales as negative quantities and the total
    // is positive.
    EXPECT_EQ(TotaisEspeciesCaixa().quantItens, Currency(3));
}

TEST_F(CompartilhadasTest, AliquotaInterestadualDoCliente)
{
    // The session's state is the reference: customer 3 lives in GO too and gets 0, while customer
    // 4 in PE gets the interstate rate.
    SessaoAtual().inicio.estado = QStringLiteral("GO");
    Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'GOIANIA', 'GO'), (2, 'RECIFE', 'PE')"));
    // two rates of the state: the highest interstate one counts, whatever its code
    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado, interuf) VALUES (1, 'PE7', 18, 'PE', 7), "
                        "(2, 'PE12', 18, 'PE', 12)"));
    Cliente(3);
    Cliente(4);
    Exec(QStringLiteral("UPDATE cliente SET municipio = 1 WHERE codigo = 3"));
    Exec(QStringLiteral("UPDATE cliente SET municipio = 2 WHERE codigo = 4"));
    EXPECT_EQ(ChecaAliqInterUF(3), Currency(0));
    EXPECT_EQ(ChecaAliqInterUF(4), Currency(12));
    // The result is also left in a global, which holds the rate of the last customer asked for.
    EXPECT_EQ(AliqInterUFCliente, Currency(12));
}

TEST_F(CompartilhadasTest, TelaDeEspeciesMostraOsTotaisEImprimeSemOsGeraisQuandoNaoPedidos)
{
    // The third row has another user and a negative value, so it shows that the screen does not
    // filter by user and that outgoing cash lowers the "DN" total.
    Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, ncaixa, controle, coduser, codfil, data) VALUES "
                        "('1', 'VE', 'DN', 1234.5, 3, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('2', 'VE', 'CT', 20, 3, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('3', 'SA', 'DN', -4, 3, 120, 2, 1, '2024-03-05 11:00:00')"));
    QStringList paineis;
    // Starts as true, the opposite of what is expected, so the test fails if the script never
    // runs.
    bool geraisVisiveis = true;
    RelatoriosCapturados saida;
    QList<RelDocumento> &docs = saida.documentos;
    // The script stands in for the user while the dialog is open. The cast relies on the species
    // screen being the only dialog shown here, and accept() is needed to let ExibirEspeciesCaixa
    // return.
    Dialogos::SetRoteiro([&](QDialog &dlg) {
        auto &f = static_cast<TFormVndEspeciesClassific &>(dlg);
        for (const char *n : {"pnlNCaixa", "pnlControle", "pnlVe", "pnlSa", "pnlDn", "pnlCt", "pnlTot"})
            paineis << f.Controle<QLabel>(QString::fromLatin1(n))->text();
        geraisVisiveis = !f.Controle(QStringLiteral("boxTotGeral"))->isHidden();
        f.ClicaBotao(QStringLiteral("btnPrint"));
        dlg.accept();
    });
    ExibirEspeciesCaixa(3, QStringLiteral("120"));
    // The script captures locals by reference, so it is removed, and the report output reset,
    // before an ASSERT can leave the test.
    Dialogos::SetRoteiro(nullptr);
    TFormRelat::DefineSaida({});
    // Sales are 1234,50 + 20 = 1.254,50; cash is 1234,50 - 4 = 1.230,50; the total is 1.230,50 +
    // 20 = 1.250,50. The trailing space is part of each panel's text.
    EXPECT_EQ(paineis, (QStringList{QStringLiteral("03"), QStringLiteral("120"), QStringLiteral("1.254,50 "),
                                    QStringLiteral("-4,00 "), QStringLiteral("1.230,50 "), QStringLiteral("20,00 "),
                                    QStringLiteral("1.250,50 ")}));
    EXPECT_FALSE(geraisVisiveis);
    ASSERT_EQ(docs.size(), 1);
    const QString impresso = docs[0].textos(0).join(QLatin1Char('|'));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Relatório de Fechamento em Caixa - Classificação de Espécie")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Suprimento:")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("1.250,50 ")));
    EXPECT_FALSE(impresso.contains(QStringLiteral("Totalizadores Gerais")));
    EXPECT_FALSE(impresso.contains(QStringLiteral("Total de Cupons Emitidos:")));
}

TEST_F(CompartilhadasTest, MaioresConsumidoresDoProdutoNoPeriodo)
{
    Produto(7, QStringLiteral("ARROZ 5KG"));
    Cliente(3, QStringLiteral("ANA"));
    Cliente(4, QStringLiteral("BRUNO"));
    Exec(QStringLiteral("INSERT INTO venda (codigo, resp, codfil) VALUES (10, 3, 1), (11, 4, 1), (12, 4, 1), (13, 3, 1)"));
    // The last day counts in full: 23:00 on 31 March is inside, midnight of 1 April is outside. If
    // the 9 were counted, ANA would have 11 and come first.
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, processo, movto, quant, data, codfil) VALUES "
                        "(7, '10', 'VE', -2, '2024-03-01 08:00:00', 1), "
                        "(7, '11', 'VE', -5, '2024-03-31 23:00:00', 1), "
                        "(7, '12', 'VE', -1, '2024-03-10 12:00:00', 1), "
                        "(7, '13', 'VE', -9, '2024-04-01 00:00:00', 1), "   // a day after the period
                        "(7, '10', 'DV', 1, '2024-03-02 08:00:00', 1)"));   // not a sale
    RelatoriosCapturados saida;
    QList<RelDocumento> &docs = saida.documentos;
    RelatMaioresConsumidores(7, QDate(2024, 3, 1), QDate(2024, 3, 31));
    TFormRelat::DefineSaida({});
    ASSERT_EQ(docs.size(), 1);
    const QStringList t = docs[0].textos(0);
    const QString todo = t.join(QLatin1Char('|'));
    EXPECT_TRUE(todo.contains(QStringLiteral("Relação dos Maiores Consumidores em Vendas - Período: 01/03/2024 a 31/03/2024")));
    EXPECT_TRUE(todo.contains(QStringLiteral("Mercadoria:  7  ARROZ 5KG")));
    // One line per customer, the largest first, and the quantity totalled.
    const int bruno = int(t.indexOf(QStringLiteral("4 - BRUNO\t6,00")));
    const int ana = int(t.indexOf(QStringLiteral("3 - ANA\t2,00")));
    ASSERT_GE(bruno, 0) << todo.toStdString();
    ASSERT_GE(ana, 0) << todo.toStdString();
    EXPECT_LT(bruno, ana);
    // The total, 6 + 2, is expected two entries after ANA's line. value() gives an empty text when
    // that position does not exist, so a shorter report fails the comparison instead of crashing.
    EXPECT_EQ(t.value(ana + 2), QStringLiteral("8,00"));
}

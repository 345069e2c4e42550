// A finished return undone, collected and its collection guide printed.
#include "DevolucaoTest.h"

#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Transacao.h"

// Undoes finished returns, posts goods that were left to be collected and prints the collection
// guide, then checks the rows each step leaves in the ledger, the credit, the delivery and the
// return itself. A test writes a sale, loads its items, requests some of them and finalises inside
// a TransacaoSql, which keeps its work only if Confirma is reached. The requested items live in
// the shared Devolucao().ItensDev, so the sale has to be loaded before an item is requested.
// Questions raised on the way are answered from mensagens.respostas.
class CancelamentoDevolucaoTest : public DevolucaoTest
{
protected:
    // A sale of 5 x 10,00 of product 10 and 2 x 10,00 of product 11, and a
    // return of 2 of product 10 (and, to collect, 1 of product 11) in credit.
    int Devolvida(bool recolher = false, int *venda = nullptr)
    {
        // The total matches the two lines below: 5 x 10 + 2 x 10 = 70.
        const int v = Venda(Currency(70));
        if (venda) *venda = v;
        Vendido(v, {.produto = 10, .quant = Currency(5), .unitario = Currency(10)});
        Vendido(v, {.produto = 11, .quant = Currency(2), .unitario = Currency(10)});
        CarregaItensVendaDevolucao(v);
        IncluiItemDevolucao(10, 0, 0, Currency(2), {}, {}, false, {}, {}, QStringLiteral("Não"));
        if (recolher) IncluiItemDevolucao(11, 0, 0, Currency(1), {}, {}, true, {}, {}, QStringLiteral("Não"));
        TransacaoSql tr;
        // The amount agreed must cover what was requested: 2 x 10 = 20, plus 1 x 10 for the item
        // to collect, which makes 30.
        const int n = FinalizaDevolucao(false, recolher ? Currency(30) : Currency(20), Currency(0), Currency(0),
                                        QDate::currentDate());
        tr.Confirma();
        // The list is shared, so it is emptied here; a second call in the same test would
        // otherwise start with the items of the first.
        Devolucao().ItensDev.clear();
        return n;
    }
    // Runs the cancellation in its own transaction. If CancelaDevolucao throws, Confirma is
    // skipped and the transaction is left unconfirmed, which the failure test below relies on.
    void Cancela(int dev)
    {
        TransacaoSql tr;
        CancelaDevolucao(dev, 3, false);
        tr.Confirma();
    }
};

TEST_F(CancelamentoDevolucaoTest, CancelamentoDesfazSoOQueFoiPostado)
{
    // With this setting an item to be collected stays out of the stock ledger until it is
    // collected, so only product 10 is posted by the return.
    Config(QStringLiteral("Dev_ItensRecolherNaoMovEst"), QStringLiteral("TRUE"));
    const int dev = Devolvida(true);
    // The credit was 30 and now has 5 open. The cancellation must bring it to 0 whatever was left,
    // not subtract the original 30.
    SQL_Executa(QStringLiteral("UPDATE credito SET valorab = 5"));   // partly used meanwhile
    Cancela(dev);
    // The reversal is -2 and not -3, because the 1 of product 11 never entered the ledger.
    EXPECT_EQ(Soma(QStringLiteral("DV-"), dev), Currency(-2));
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV-' AND codigo = 11")), 0);
    // The waiting row survives the cancellation; it is the status 'C' in recolher that marks it as
    // no longer pending.
    EXPECT_EQ(Conta(QStringLiteral("idevoluc_tmp WHERE codigo = %1 AND recolher = 'S'").arg(dev)), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM devoluc")), QStringLiteral("C"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT recolher FROM devoluc")), QStringLiteral("C"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM credito")), QStringLiteral("C"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM credito")), Currency(0));
    // cancelled once is cancelled: a second run posts no second reversal
    Cancela(dev);
    EXPECT_EQ(Soma(QStringLiteral("DV-"), dev), Currency(-2));
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV-'")), 1);
}

TEST_F(CancelamentoDevolucaoTest, CancelamentoDevolveAEntregaOuNadaMudaNoNao)
{
    // Of the 10 sold, 4 are still to be delivered. Returning 6 uses up those 4 first, so the open
    // quantity falls from 4 to 0, and the cancellation has to give back 4, not 6.
    Config(QStringLiteral("Dav_Entrega"), QStringLiteral("TRUE"));
    int venda = 0;
    const int v = Venda(Currency(100));
    venda = v;
    Vendido(v, {.produto = 10, .quant = Currency(10), .unitario = Currency(10)});
    Entrega(v, 10, Currency(10), Currency(4));
    CarregaItensVendaDevolucao(v);
    IncluiItemDevolucao(10, 0, 0, Currency(6), {}, {}, false, {}, {}, QStringLiteral("Não"));
    int dev;
    {
        TransacaoSql tr;
        dev = FinalizaDevolucao(false, Currency(0), Currency(60), Currency(0), QDate::currentDate());
        tr.Confirma();
    }
    // An ASSERT, since the later check for 4 proves nothing unless the return really brought the
    // quantity down to 0.
    ASSERT_EQ(Moeda(QStringLiteral("SELECT qtentregar FROM entrega_i")), Currency(0));
    // the delivery had been finished by the return: it is open again for the question
    SQL_Executa(QStringLiteral("UPDATE entrega SET posicao = 'A'"));
    // The answer is no. Cancela then returns without an exception and confirms its transaction, so
    // the checks below show that nothing had been written before the question.
    mensagens.respostas = {false};
    Cancela(dev);
    EXPECT_TRUE(mensagens.textos().last().startsWith(QStringLiteral(" Há itens na entrega Nº ")));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM devoluc")), QStringLiteral("F"));
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV-'")), 0);
    mensagens.respostas = {true};
    Cancela(dev);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtentregar FROM entrega_i")), Currency(4));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtdevolvida FROM entrega_i")), Currency(0));
    // The ledger reverses all 6 returned, although the delivery only regained 4.
    EXPECT_EQ(Soma(QStringLiteral("DV-"), dev), Currency(-6));
    (void)venda;
}

// Product 10 carries a grade and product 11 does not, so once grades are required the first line
// can be reversed and the second cannot.
TEST_F(CancelamentoDevolucaoTest, FalhaNoPassoDesfazATransacaoDoChamador)
{
    const int venda = Venda(Currency(30));
    const int dev = DevolucaoAnterior(venda, {{.produto = 10, .quant = Currency(2), .grade = 1},
                                              {.produto = 11, .quant = Currency(1)}});
    // the second reversal is refused after the first was posted
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    EXPECT_TRUE(Recusa([&] { Cancela(dev); }).startsWith(QStringLiteral("Grade não declarada no item cód. 11")));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM devoluc")), QStringLiteral("F"));
    // The reversal of product 10 had already been posted in this transaction; a count of 0 shows
    // that it went away with the failure and that no half-cancelled return remains.
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV-'")), 0);
}

TEST_F(CancelamentoDevolucaoTest, ColetaPostaOsPendentesEOsApaga)
{
    Config(QStringLiteral("Dev_ItensRecolherNaoMovEst"), QStringLiteral("TRUE"));
    const int dev = Devolvida(true);
    // Guards the starting point: product 11 is waiting and not yet posted, so the 1 found later
    // can only come from the collection.
    ASSERT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV' AND codigo = 11")), 0);
    {
        TransacaoSql tr;
        MovimentaRecolhidosDevolucao(dev);
        tr.Confirma();
    }
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE movto = 'DV' AND codigo = 11")), Currency(1));
    EXPECT_EQ(Conta(QStringLiteral("idevoluc_tmp")), 0);
    // Both lines now count as nothing to collect: product 10, posted when the return was finished,
    // and product 11, posted just now.
    EXPECT_EQ(Conta(QStringLiteral("razaloja_idev WHERE recolher = 'N'")), 2);
    // The collection must not leave items in the shared list, or the next return would pick them
    // up.
    EXPECT_TRUE(Devolucao().ItensDev.isEmpty());
}

TEST_F(CancelamentoDevolucaoTest, ColetaDeEncomendaPendenteAjustaECancelaAEncomenda)
{
    Config(QStringLiteral("Dev_ItensRecolherNaoMovEst"), QStringLiteral("TRUE"));
    const int enc = Encomenda(11, Currency(2), Currency(0));
    const int v = Venda(Currency(20));
    Vendido(v, {.produto = 11, .quant = Currency(2), .unitario = Currency(10), .encomenda = enc});
    CarregaItensVendaDevolucao(v);
    // The item is tied to the order and still to be collected, so finishing the return moves
    // neither the stock nor the order; both wait for the collection.
    IncluiItemDevolucao(11, 0, 0, Currency(2), {}, {}, true, {}, {}, QStringLiteral("Sim"));
    int dev;
    {
        TransacaoSql tr;
        dev = FinalizaDevolucao(false, Currency(0), Currency(20), Currency(0), QDate::currentDate());
        tr.Confirma();
    }
    EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM estencomenda")), QStringLiteral("P"));
    {
        TransacaoSql tr;
        MovimentaRecolhidosDevolucao(dev);
        tr.Confirma();
    }
    // The 2 ordered are taken back by a 'CE' movement, and the 'DV' row keeps the order's number
    // so that the return can be traced to it.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE movto = 'CE'")), Currency(-2));
    EXPECT_EQ(Int(QStringLiteral("SELECT encomenda FROM razaloja WHERE movto = 'DV'")), enc);
    EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM estencomenda")), QStringLiteral("C"));
}

TEST_F(CancelamentoDevolucaoTest, GuiaDeRecolhimento)
{
    QList<QStringList> paginas;
    // Takes the texts of each printed document in place of a printer. The lambda holds a reference
    // to the local paginas, so it has to be removed before the test ends.
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { paginas << d.textos(0); });
    SetImprimeDadosDevolucao([](const QString &t, TDataSet &ds, const QString &tot, const QString &ocultos) {
        SQL_Totaliza(t, ds, tot, QString(), ocultos);
    });
    SQL_Executa(QStringLiteral("UPDATE cliente SET fone1 = '3333-1111', endereco = 'RUA A', numero = '10', bairro = 'CENTRO'"));
    const int semColeta = Devolvida(false);
    ImprimeGuiaRecolhimento(semColeta);
    // A return with nothing to collect prints no guide at all, not an empty one.
    EXPECT_TRUE(paginas.isEmpty());
    const int dev = Devolvida(true);
    ImprimeGuiaRecolhimento(dev);
    TFormRelat::DefineSaida({});
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = paginas[0].join(u'\n');
    // The number is padded with zeros to six digits, so return 2 reads 000002.
    EXPECT_TRUE(texto.contains(QStringLiteral("Guia de Recolhimento nº %1 em ").arg(dev, 6, 10, QLatin1Char('0'))))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral(" - Posição: Fechado"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: CLIENTE - Fone: 3333-1111 /"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("FEIJAO"))) << qPrintable(texto);
    // Product 10 belongs to the same return but is not to be collected, so it must stay off the
    // guide.
    EXPECT_FALSE(texto.contains(QStringLiteral("ARROZ"))) << qPrintable(texto);
    // headings read as words, not as the statement's column names
    for (const char *rotulo : {"Código", "Descrição", "Quantidade", "Unitário", "Subtotal"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(rotulo))) << rotulo << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("descitem"))) << qPrintable(texto);
}

TEST_F(CancelamentoDevolucaoTest, GuiaContaNaUnidadeDaVenda)
{
    // a box of 12 to collect: the ledger holds 12 units at 2,00, the guide one CX at 24,00
    const int v = Venda(Currency(48));
    Vendido(v, {.produto = 10, .quant = Currency(24), .unitario = Currency(2), .fatorve = Currency(12),
                .unemb = QStringLiteral("CX")});
    CarregaItensVendaDevolucao(v);
    // The quantity is given in the unit of the sale: 1 means one box, worth 12 x 2 = 24, which is
    // the amount agreed below.
    IncluiItemDevolucao(10, 0, 0, Currency(1), {}, {}, true, {}, {}, QStringLiteral("Não"));
    int dev;
    {
        TransacaoSql tr;
        dev = FinalizaDevolucao(false, Currency(24), Currency(0), Currency(0), QDate::currentDate());
        tr.Confirma();
    }
    TQuery q;
    GuiaRecolhimento guia;
    // Builds the guide's data without printing it and leaves q on the first row, so the fields can
    // be read directly.
    ASSERT_TRUE(MontaGuiaRecolhimento(dev, q, guia));
    EXPECT_EQ(q.FieldByName(QStringLiteral("un")).AsString().trimmed(), QStringLiteral("CX"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(1));
    EXPECT_EQ(q.FieldByName(QStringLiteral("unitario")).AsCurrency(), Currency(24));
    EXPECT_EQ(q.FieldByName(QStringLiteral("subtotal")).AsCurrency(), Currency(24));
}

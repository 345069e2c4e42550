// The pre-sale, consumer-note and quotation consults: what each lists, the
// register of a paper consumer note (sale, book with the typed number, tax
// lines, stock) and the quotations' cancellation and batch print.
#include "ConsultaVendasTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "sales/consultas/UnitAt_OrcPedConsulta.h"
#include "sales/consultas/UnitVndNFConsumidor.h"
#include "sales/documento/ConsultasVarejo.h"
#include "sales/pedidos/ImpressaoAtacado.h"

#include "stock/motivos/InfoMotivo.h"

#include "frame/config/Impressoras.h"
#include "frame/config/Pastas.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/EscolhaImpressora.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Adds to the March sales what the pre-sale, consumer-note and quotation tests share: a reader
// that turns any of their statements into rows of text, builders for pre-sale documents and note
// items, and a tear-down that takes back the dialog, printer and print hooks.
class ConsultasVarejoTest : public ConsultaVendasTest
{
protected:
    void TearDown() override
    {
        // These hooks are static and outlast a test. Some tests install lambdas that capture their
        // local variables by reference, so a hook left behind would point at variables that no
        // longer exist.
        Dialogos::SetRoteiro({});
        SetEscolhaImpressora({});
        TFormAt_OrcPedConsulta::SetImpressaoOrcamento({});
        ConsultaVendasTest::TearDown();
    }
    // Values are compared as trimmed text, so neither the column type nor padding matters; the
    // rows keep the order of the statement.
    QList<QVariantList> Linhas(const SqlConsulta &s, const QStringList &colunas)
    {
        TQuery q;
        SQL_Consulta(s.sql, s.params, &q);
        QList<QVariantList> r;
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList l;
            for (const QString &c : colunas) l << q.FieldByName(c).AsString().trimmed();
            r << l;
        }
        return r;
    }
    QVariant Valor(const QString &sql) { return ValorDaConsulta(sql); }
    // The visible number is the code plus 100, and one date serves for both issue and status, so a
    // test of the period cannot mix up the two.
    void Dav(int codigo, const char *operacao, const char *posicao, const QDateTime &emissao)
    {
        SQL_Executa(QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, posicao, operacao, condicao, descacres, "
                                   "total, codsup, coduser, codfil) VALUES (:c, :o, 0, :e, :e, 3, :p, :op, 'V', 0, 10, 0, 1, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("o"), codigo + 100}, {QStringLiteral("e"), emissao},
                     {QStringLiteral("p"), QString::fromLatin1(posicao)}, {QStringLiteral("op"), QString::fromLatin1(operacao)}});
    }
    static ItemNotaConsumidor Item(int produto, int quant, int unitario, const char *cst, int aliq = 0)
    {
        ItemNotaConsumidor i;
        i.produto = produto;
        i.quant = Currency(quant);
        i.unitario = Currency(unitario);
        i.cst = QString::fromLatin1(cst);
        i.aliquota = Currency(aliq);
        return i;
    }
};

// The note's stock: every line posted in its order, a product twice, one
// without a balance row yet, one holding no stock; the last-sale dates of
// the products and of the branch rows stamped with the day.
TEST_F(ConsultasVarejoTest, NotaDeVendaAConsumidorBaixaCadaLinha)
{
    // Midnight, because the stored last-sale dates are compared below with this exact value.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    // Product 3 gets no balance row in the insert below, and product 4 is of type '07', the one
    // that holds no stock.
    Exec("INSERT INTO estoque (codigo, nome, tipo, un, venda) VALUES (3, 'BORRACHA', '00', 'UN', 2), (4, 'GARANTIA', '07', 'UN', 5)");
    Exec("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 50, 0), (2, 1, 50, 0)");
    // Product 2 already carries today's date here and in its branch row, while the branch row of
    // product 3 is four days old; both must end with today.
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultve = :d WHERE codigo = 2"), {{QStringLiteral("d"), hoje}});
    SQL_Executa(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, dtultve) VALUES (2, 1, :d), (3, 1, :d2)"),
                {{QStringLiteral("d"), hoje}, {QStringLiteral("d2"), hoje.addDays(-4)}});
    NotaConsumidor n;
    n.numero = 55;
    n.emissao = QDate::currentDate();
    n.cliente = 3;
    // Product 1 appears twice, with 2 and 3 units, so its second line has to start from the
    // balance the first one left.
    n.itens = {Item(1, 2, 10, "060"), Item(2, 1, 12, "060"), Item(3, 4, 2, "060"), Item(1, 3, 10, "060"), Item(4, 1, 5, "060")};
    const int venda = GravaNotaConsumidor(n);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, quant, saldo FROM razaloja WHERE movto = 'VE' AND processo = :p ORDER BY chavepri"),
                 {{QStringLiteral("p"), QString::number(venda)}}, &q);
    QStringList linhas;
    // Reading starts without First, relying on the freshly opened query standing on its first row.
    for (; !q.Eof(); q.Next())
        linhas << QStringLiteral("%1 %2 %3").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsCurrency().toDecimalText(0), q.Fields(2).AsCurrency().toDecimalText(0));
    // Each text is product, quantity and balance after the line: 50 - 2 = 48, 50 - 1 = 49, 0 - 4 =
    // -4, then 48 - 3 = 45. The line of product 4 is posted too, but its balance stays 0.
    EXPECT_EQ(linhas, (QStringList{"1 -2 48", "2 -1 49", "3 -4 -4", "1 -3 45", "4 -1 0"}));
    SQL_Consulta(QStringLiteral("SELECT codprod, qtl FROM estqt WHERE codfil = 1 AND codprod > 0 ORDER BY codprod"), {}, &q);
    QStringList saldos;
    for (; !q.Eof(); q.Next()) saldos << QStringLiteral("%1 %2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsCurrency().toDecimalText(0));
    // The missing balance row of product 3 has been created and may go below zero; product 4 has
    // still not been given one.
    EXPECT_EQ(saldos, (QStringList{"1 45", "2 49", "3 -4"}));
    for (int p : {1, 2, 3})
        EXPECT_EQ(Valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = %1").arg(p)).toDateTime(), hoje) << p;
    for (int p : {2, 3})
        EXPECT_EQ(Valor(QStringLiteral("SELECT dtultve FROM estoque_aux WHERE codigo = %1 AND codfil = 1").arg(p)).toDateTime(), hoje) << p;
}

TEST_F(ConsultasVarejoTest, PreVendasEDevolucoes)
{
    Dav(11, "PRE", "A", QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    // Issued in the last minute of the final day, it must still be listed, while document 14, at
    // midnight on April 1, must not. Document 13 lies inside the period but is a 'DAV', neither
    // pre-sale nor return.
    Dav(12, "DP", "F", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 30)));
    Dav(13, "DAV", "A", QDateTime(QDate(2026, 3, 6), QTime(9, 0)));
    Dav(14, "PRE", "A", QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    const QStringList c{QStringLiteral("codigo"), QStringLiteral("Operacao")};
    EXPECT_EQ(Linhas(SqlConsultaPreVendas(QDate(2026, 3, 1), QDate(2026, 3, 31), QString(), false, false), c),
              (QList<QVariantList>{{QStringLiteral("11"), QStringLiteral("Pré-Venda")}, {QStringLiteral("12"), QStringLiteral("Devolução")}}));
    // With the position 'A' only document 11 is left, since 12 is 'F'.
    EXPECT_EQ(Linhas(SqlConsultaPreVendas(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("A"), true, true), c).size(), 1);
    EXPECT_EQ(Recusa([] { SqlConsultaPreVendas(QDate(2026, 3, 2), QDate(2026, 3, 1), QString(), false, false); }),
              QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ConsultasVarejoTest, NotaDeVendaAConsumidor)
{
    // Sets the home state that the customer's state is compared with: PR against SC gives 6102,
    // and the empty state used further down gives 5102.
    Config(QStringLiteral("ESTADO"), QStringLiteral("SC"));
    Exec("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 50, 0), (2, 1, 50, 0)");
    NotaConsumidor n;
    n.numero = 4321;
    n.emissao = QDate(2026, 3, 9);
    n.cliente = 3;
    n.ufCliente = QStringLiteral("PR");
    n.itens = {Item(1, 2, 10, "060"), Item(2, 1, 12, "040")};
    const int venda = GravaNotaConsumidor(n);
    // the book shows the typed number, not the sale's code
    EXPECT_EQ(Valor(QStringLiteral("SELECT numero FROM fc_regs WHERE especie = '02'")).toInt(), 4321);
    EXPECT_EQ(Valor(QStringLiteral("SELECT codoff FROM venda WHERE codigo = %1").arg(venda)).toInt(), 4321);
    EXPECT_EQ(Valor(QStringLiteral("SELECT flagvnd FROM venda WHERE codigo = %1").arg(venda)).toString(), QStringLiteral("02"));
    // 060 and 040 only: one line with "outros", one with "isento", nothing taxed; another state gives 6102
    TQuery q;
    // Sorting by isento fixes the order: first the 060 line with 0 there and 2 x 10 = 20 in
    // outros, then the 040 line with 12.
    SQL_Consulta(QStringLiteral("SELECT codfisco, basecalc, tributado, isento, outros FROM fc_regsi ORDER BY isento"), {}, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codfisco")).AsInteger(), 6102);
    EXPECT_EQ(q.FieldByName(QStringLiteral("outros")).AsCurrency(), Currency(20));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("isento")).AsCurrency(), Currency(12));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("basecalc")).AsCurrency().isZero());
    EXPECT_EQ(Currency::fromVariant(Valor(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 1"))), Currency(48));

    // the same number again is refused while the first is not cancelled
    EXPECT_EQ(Recusa([&] { GravaNotaConsumidor(n); }), QStringLiteral("Nota de Venda a Consumidor já lançada."));
    // Cancelling the stored note frees its number, which the next note uses again.
    Exec("UPDATE venda SET cancelado = 'S' WHERE flagvnd = '02'");
    n.ufCliente.clear();
    n.itens = {Item(1, 1, 10, "000", 17)};
    GravaNotaConsumidor(n);
    // The tax lines of the first note are still in the book, but each has a value in isento or
    // outros, so this condition leaves only the new line.
    SQL_Consulta(QStringLiteral("SELECT codfisco, basecalc, aliq, tributado FROM fc_regsi WHERE isento = 0 AND outros = 0"), {}, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codfisco")).AsInteger(), 5102);
    // The raw value counts ten-thousandths: 17 % of 10,00 is 1,70, or 17000.
    EXPECT_EQ(q.FieldByName(QStringLiteral("tributado")).AsCurrency(), Currency::fromRaw(17000));

    // Number 4321 is taken again by now, yet the message is about the missing value, so that check
    // has to come before the one for a repeated number.
    EXPECT_EQ(Recusa([&] { n.itens.clear(); GravaNotaConsumidor(n); }),
              QStringLiteral("Não é possível finalizar Nota de Venda a Consumidor sem valor."));
    EXPECT_EQ(CfopNotaConsumidor(QStringLiteral("SC")), 5102);

    // the consult lists only the note not cancelled
    const QStringList c{QStringLiteral("codoff")};
    // The period is today although the note was issued on 9 March 2026, so the search does not go
    // by the typed issue date. Customer 0 means no customer filter; customer 4 has no notes.
    EXPECT_EQ(Linhas(SqlConsultaNotasConsumidor(QDate::currentDate(), QDate::currentDate(), 0), c).size(), 1);
    EXPECT_EQ(Linhas(SqlConsultaNotasConsumidor(QDate::currentDate(), QDate::currentDate(), 4), c).size(), 0);
}

TEST_F(ConsultasVarejoTest, EntradaDaNotaPelaTela)
{
    Exec("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'T17', 17)");
    // Both products point to the 17 % rate; only icms_sai differs, and it decides whether the line
    // is taxed or goes to outros.
    Exec("UPDATE estoque SET icms_sai = 'T', aliquota = 1 WHERE codigo = 1");
    Exec("UPDATE estoque SET icms_sai = 'F', aliquota = 1 WHERE codigo = 2");
    TFormVndNFConsumidor f;
    f.show();
    f.edtNumero->setText(QStringLiteral("77"));
    f.edtResp->setText(QStringLiteral("3"));
    // Setting the text does not raise the exit event, so the handler is called by hand. It fills
    // the state from the customer's city, as the next check shows.
    f.edtRespExit();
    EXPECT_EQ(f.edtEstadoResp->text().trimmed(), QStringLiteral("SC"));
    // The order is that of the screen: the code's exit handler first, then the quantity, then the
    // include button.
    const auto item = [&](const char *codigo, int quant) {
        f.edtCodigo->setText(QString::fromLatin1(codigo));
        f.edtCodigoExit();
        f.edtQuant->SetValor(Currency(quant));
        f.btnIncluirClick();
    };
    item("1", 2);
    item("2", 1);
    EXPECT_EQ(f.edtSubtotalGeral->text(), QStringLiteral("32,00"));
    // The screen refuses a repeated product, while GravaNotaConsumidor, called directly, accepts
    // one on two lines.
    EXPECT_EQ(Recusa([&] { item("1", 1); }), QStringLiteral("Item já cadastrado."));
    f.btnF7Click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM vendai v JOIN venda d ON d.codigo = v.nvenda WHERE d.codoff = 77")).toInt(), 2);
    // product 1 taxed at 17 % on 20,00; product 2 under substitution
    TQuery q;
    // The taxed line has the larger base, so descending order puts it first: 17 % of 20,00 is
    // 3,40, raw 34000.
    SQL_Consulta(QStringLiteral("SELECT basecalc, tributado, outros FROM fc_regsi ORDER BY basecalc DESC"), {}, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("basecalc")).AsCurrency(), Currency(20));
    EXPECT_EQ(q.FieldByName(QStringLiteral("tributado")).AsCurrency(), Currency::fromRaw(34000));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("outros")).AsCurrency(), Currency(12));
}

// Adds four quotations whose issue and status dates fall in different months, so that the tests
// can tell which of the two the period follows.
class OrcamentosTest : public Povoado<ConsultasVarejoTest>
{
protected:
    void Povoa() override
    {
        Exec("INSERT INTO at_funario (codigo, nome) VALUES (7, 'PEDRO')");
        Exec("INSERT INTO at_planove (codigo, nome) VALUES (1, 'A VISTA')");
        // Removing user 1 first lets the insert below work whether or not the base data already
        // has that user.
        Exec("DELETE FROM usuario WHERE codigo = 1");
        Exec("INSERT INTO usuario (codigo, nome) VALUES (1, 'ADMIN')");
        // 1 issued in February, cancelled on March 10; 2 open; 3 closed; 4 of April
        Orc(1, "C", QDate(2026, 2, 1), QDate(2026, 3, 10), 100);
        Orc(2, "A", QDate(2026, 3, 2), QDate(2026, 3, 2), 50);
        Orc(3, "F", QDate(2026, 3, 3), QDate(2026, 3, 3), 70);
        Orc(4, "A", QDate(2026, 4, 1), QDate(2026, 4, 1), 10);
    }
    // Issue is at 9:00 and status at 15:00, and the validity date repeats the issue date.
    // Customer, seller and payment plan are the same for all, so dates, position and total are
    // what set the rows apart.
    void Orc(int c, const char *pos, const QDate &emissao, const QDate &status, int total)
    {
        SQL_Executa(QStringLiteral("INSERT INTO at_orcped (codigo, emissao, dtvalid, posicao, resp, planove, descacres, total, funario, "
                                   "dtstatus, useratu, codfil) VALUES (:c, :e, :e, :p, 3, 1, 0, :t, 7, :s, 1, 1)"),
                    {{QStringLiteral("c"), c}, {QStringLiteral("e"), QDateTime(emissao, QTime(9, 0))},
                     {QStringLiteral("p"), QString::fromLatin1(pos)}, {QStringLiteral("t"), total},
                     {QStringLiteral("s"), QDateTime(status, QTime(15, 0))}});
    }
    // Hides the function of the same name in the sales fixture, which returns parameters of
    // another type.
    static ParametrosOrcamentos Marco()
    {
        ParametrosOrcamentos p;
        p.inicio = QDate(2026, 3, 1);
        p.fim = QDate(2026, 3, 31);
        return p;
    }
};

TEST_F(OrcamentosTest, PeriodoPelaDataDoStatus)
{
    const QStringList c{QStringLiteral("codigo")};
    const auto codigos = [&](const ParametrosOrcamentos &p) {
        QStringList r;
        for (const QVariantList &l : Linhas(SqlConsultaOrcamentos(p), c)) r << l.first().toString();
        return r;
    };
    // Quotation 1 was issued in February but changed status on March 10, so it is in; quotation 4
    // has both dates in April and is out.
    EXPECT_EQ(codigos(Marco()), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ParametrosOrcamentos p = Marco();
    p.posicao = QStringLiteral("A");
    EXPECT_EQ(codigos(p), QStringList{QStringLiteral("2")});
    p = Marco();
    p.filtro = FiltroOrcamentos::FaixaValores;
    p.valor1 = Currency(60);
    p.valor2 = Currency(100);
    // The upper limit is inclusive: 100 and 70 are kept, and 50 falls below 60.
    EXPECT_EQ(codigos(p), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    p.valor1 = Currency(200);
    EXPECT_EQ(Recusa([&] { SqlConsultaOrcamentos(p); }), QStringLiteral("Valor inicial não pode ser maior que final."));
}

TEST_F(OrcamentosTest, CancelamentoEImpressaoDosListados)
{
    TFormAt_OrcPedConsulta f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 3, 1));
    f.edtDt2->SetData(QDate(2026, 3, 31));
    // The three quotations found are 100 + 50 + 70 = 220, the total checked next.
    f.btnPesquisarClick();
    // the status bar's total
    EXPECT_EQ(f.TotalTexto(), QStringLiteral(" Total de 220,00 em 3 Registro(s)."));

    // only an open quotation: the first row is cancelled already
    EXPECT_EQ(Recusa([&] { f.btnF3Click(); }), QStringLiteral("Função disponível para registro em \"Aberto\"."));
    // The cancel button acts on the current row, so the second one is chosen and then asserted to
    // be quotation 2 before anything is changed.
    f.dbGrid()->setCurrentIndex(f.dbGrid()->model()->index(1, 0));
    ASSERT_EQ(f.tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), 2);
    // a reason not given leaves it as it was
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    EXPECT_EQ(Recusa([&] { f.btnF3Click(); }), QStringLiteral("Solicitação abortada - Motivo não informado."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM at_orcped WHERE codigo = 2")).toString().trimmed(), QStringLiteral("A"));
    // The script fills in the reason in place of a user. The cast to a reference throws if another
    // kind of dialog opens, so a wrong one cannot pass unnoticed.
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &m = dynamic_cast<TFormInfoMotivo &>(d);
        m.edtMotivo()->setText(QStringLiteral("PRECO ALTO"));
        m.btnSalvarClick();
    });
    f.btnF3Click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM at_orcped WHERE codigo = 2")).toString().trimmed(), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT motivo FROM motivos WHERE codvinculo = 2 AND tabela = 'AT_ORCPED'")).toString().trimmed(),
              QStringLiteral("PRECO ALTO"));
    // its status date is now today's: it has left the March list
    EXPECT_EQ(f.tQry.RecordCount(), 2);

    // every listed one straight to the printer, in list order, after one printer choice
    QList<QPair<int, bool>> impressos;
    int escolhas = 0;
    TFormAt_OrcPedConsulta::SetImpressaoOrcamento([&](int c, bool v) { impressos << qMakePair(c, v); });
    // The chooser hands back the printer name through its argument and accepts by returning true;
    // the counter shows how often it was asked.
    SetEscolhaImpressora([&](QString &i) { ++escolhas; i = QStringLiteral("Matricial Balcao"); return true; });
    QTemporaryDir programa;
    const QString pastaAnterior = Pastas().programa;
    // The program folder points to a temporary one during the batch, so the test does not depend
    // on settings kept in the real folder. The saved printer is read back before the old path
    // returns.
    Pastas().programa = programa.path();
    f.odosListados1Click();
    // the prints went to the printer just chosen, kept for the quotation print
    const QString guardada = SelecionaImpressoraRelat(ChaveImpressoraOrcamento());
    Pastas().programa = pastaAnterior;
    EXPECT_EQ(guardada, QStringLiteral("Matricial Balcao"));
    EXPECT_EQ(escolhas, 1);
    // Quotation 1 is cancelled and 3 is closed, and both are printed: the batch follows the list,
    // whatever the position.
    EXPECT_EQ(impressos, (QList<QPair<int, bool>>{{1, false}, {3, false}}));
    // A chooser that returns false stops the batch with a refusal.
    SetEscolhaImpressora([](QString &) { return false; });
    EXPECT_EQ(Recusa([&] { f.odosListados1Click(); }), QStringLiteral("Abortado."));
}

} // namespace

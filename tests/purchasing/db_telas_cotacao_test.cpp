// The quotation entry screen: typed items, a special order's "Gerar
// cotação." through the hook purchasing installs, and a computed quotation
// opened read-only.
#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "purchasing/AcoesCompras.h"
#include "purchasing/cotacao/UnitCompraCotacaoLancto.h"
#include "purchasing/pedidos/UnitCompraPedido.h"

#include "sales/pedidos/UnitVndEncomenda.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using P = ParametroSql;

// Each test starts from two active products and drives the real entry form against a database,
// while a script installed beforehand answers the dialogs the form opens. That script and the
// temporary item list are not owned by a form, so the fixture resets them.
class TelaCotacaoTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        for (int p = 1; p <= 2; ++p)
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, situacao, situacaocompra, quantm) VALUES "
                                       "(:c, :n, 'UN', 'A', 'A', 4)"),
                        {P{"c", p}, P{"n", QStringLiteral("PRODUTO %1").arg(p)}});
    }
    void TearDown() override
    {
        // A script may hold references to a test's local variables. Left installed, it would be
        // called by the next test's dialogs after those variables are gone.
        Dialogos::SetRoteiro({});
        ListaItensPedidoTemp().clear();
        BancoCompletoTest::TearDown();
    }
    int conta(const QString &sql) { return InteiroDaConsulta(sql); }
};

}  // namespace

TEST_F(TelaCotacaoTeste, ItensDigitadosEOItemRepetido)
{
    TFormCompraCotacaoLancto f;
    // The tag chooses what the form opens and has to be set before show(): -1 here for a new
    // quotation, -2 for the pending minimum-stock items, and a quotation's number for a saved one.
    f.SetTag(-1);
    f.show();
    f.edtCodigo->setText(QStringLiteral("1"));
    // Setting the text moves no focus, so the exit handler is called by hand; it looks the product
    // up and fills the description and status.
    f.edtCodigoExit();
    EXPECT_EQ(f.pnlDescricao->text(), QStringLiteral(" PRODUTO 1"));
    EXPECT_EQ(f.pnlSituacao->text(), QStringLiteral("Ativo"));
    f.edtQuantidade->SetValor(Currency(3));
    f.btnIncluirClick();
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtCodigoExit();
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }), QStringLiteral("Item já informado."));
    // RowCount includes the header, so 2 means one item: the refused repeat neither added a row
    // nor changed the 3 typed first.
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(f.grid()->Cells(TFormCompraCotacaoLancto::cQuant, 1), QStringLiteral("3,000"));
    f.edtObs->setText(QStringLiteral("SEMANAL"));
    f.btnF7Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM cotacao WHERE obs = 'SEMANAL'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM cotitens WHERE codprod = 1 AND qt = 3")), 1);
    EXPECT_TRUE(f.grid()->Vazia());  // ready for the next quotation
}

TEST_F(TelaCotacaoTeste, GerarCotacaoDaEncomenda)
{
    SQL_Executa(QStringLiteral("INSERT INTO estencomenda (codigo, processo, razaloja, codprod, quant) VALUES (77, 1, 1, 2, 5)"));
    // Installs the hook behind compra; the assertion below checks it before it is called.
    RegistraAcoesCompras();
    int linhas = 0;
    // The script runs while the hook has the entry open, so the save must happen inside it. The
    // reference cast throws if some other dialog appears.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormCompraCotacaoLancto &>(d);
        linhas = f.grid()->RowCount() - 1;
        f.btnF7Click();
    });
    ASSERT_TRUE(TelasEncomendaInstaladas().compra);
    // The first argument selects a quotation, where 1 leads to a purchase order; then come the
    // product, its quantity 5 and, last, the special order 77 that receives the quotation's
    // number.
    TelasEncomendaInstaladas().compra(2, 2, Currency(5), Currency(1), 77);
    EXPECT_EQ(linhas, 1);
    const int numero = conta(QStringLiteral("SELECT MAX(codigo) FROM cotacao"));
    EXPECT_GT(numero, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT cotacao FROM estencomenda WHERE codigo = 77")), numero);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM cotitens WHERE codprod = 2 AND qt = 5")), 1);
    EXPECT_TRUE(ListaItensPedidoTemp().isEmpty());
}

TEST_F(TelaCotacaoTeste, ApuradaSomenteLeitura)
{
    tItemCotacao it;
    it.codprod = 1;
    it.qt = Currency(2);
    // Number 0 makes a new quotation and the call returns the number it was given.
    const int n = SalvaCotacao(0, QString(), {it}, {});
    ApuraCotacao(n);
    TFormCompraCotacaoLancto f;
    f.SetTag(n);
    f.show();
    EXPECT_EQ(f.grid()->RowCount(), 2);
    EXPECT_FALSE(f.edtCodigo->isEnabled());
    EXPECT_TRUE(f.btnF6->isVisible());
    EXPECT_FALSE(f.Controle(QStringLiteral("btnF7"))->isVisible());
}

TEST_F(TelaCotacaoTeste, QuantidadeZeroAbreAsReferencias)
{
    TFormCompraCotacaoLancto f;
    f.SetTag(-1);
    f.show();
    // A zero quantity makes btnIncluirClick open the reference list. Its rows supply the quantity
    // instead: 4 for LOJA1 plus 2 for the blank reference give the 6,000 expected in the grid.
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &r = dynamic_cast<TFormCompraListaRotaEstoque &>(d);
        const struct
        {
            const char *ref;
            int quant;
        } linhas[] = {{"LOJA1", 4}, {"", 2}};  // a blank reference is "LOCAL"
        for (const auto &l : linhas) {
            r.edtReferencia->setText(QString::fromLatin1(l.ref));
            r.edtQuantidade->SetValor(Currency(l.quant));
            r.btnIncluirClick();
        }
        r.btnOkClick();
    });
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtCodigoExit();
    f.edtQuantidade->SetValor(Currency());
    f.btnIncluirClick();
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(f.grid()->Cells(TFormCompraCotacaoLancto::cQuant, 1), QStringLiteral("6,000"));
    // The two references wait in this list until F7 writes them to estrota with the quotation's
    // number.
    EXPECT_EQ(ListaPlanilhaReferencial().size(), 2);

    // the same product again is refused before any dialog
    Dialogos::SetRoteiro([](QDialog &) { ADD_FAILURE() << "no dialog expected"; });
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtCodigoExit();
    f.edtQuantidade->SetValor(Currency());
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }), QStringLiteral("Item já informado."));

    f.btnF7Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM estrota WHERE cotacao IS NOT NULL AND codprod = 1")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM estrota WHERE refcia = 'LOCAL'")), 1);
}

// The typed item must be active and go by its sale multiple where that
// control is on.
TEST_F(TelaCotacaoTeste, ItemInativoEMultiploDeVendaRecusados)
{
    Config(QStringLiteral("Est_FatorMultiplo"), QStringLiteral("TRUE"));
    // With a multiple of 6, a quantity of 4 is refused and 12, two multiples, goes in.
    SQL_Executa(QStringLiteral("UPDATE estoque SET multiplo = 6 WHERE codigo = 2"));
    SQL_Executa(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE codigo = 1"));
    TFormCompraCotacaoLancto f;
    f.SetTag(-1);
    f.show();
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtCodigoExit();
    EXPECT_TRUE(Recusa([&] { f.btnIncluirClick(); }).startsWith(QStringLiteral("Item INATIVO:")));
    f.edtCodigo->setText(QStringLiteral("2"));
    f.edtCodigoExit();
    f.edtQuantidade->SetValor(Currency(4));
    EXPECT_TRUE(Recusa([&] { f.btnIncluirClick(); })
                    .startsWith(QStringLiteral("O item só poderá ser movimentado pela quantidade múltipla")));
    EXPECT_TRUE(f.grid()->Vazia());
    // Only the quantity is corrected: after the refusal the product typed before is still in the
    // entry fields.
    f.edtQuantidade->SetValor(Currency(12));
    f.btnIncluirClick();
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(f.grid()->Cells(TFormCompraCotacaoLancto::cQuant, 1), QStringLiteral("12,000"));
}

// A minimum-stock quotation saved with the first option keeps only the items
// with a quantity, and the screen closes after the save.
TEST_F(TelaCotacaoTeste, QuantidadeMinimaSalvaEFecha)
{
    tItemCotacao a, b;
    a.codprod = 1;
    a.nome = QStringLiteral("PRODUTO 1");
    a.qt = Currency(5);
    b.codprod = 2;
    b.nome = QStringLiteral("PRODUTO 2");
    // The form takes its rows from this list when opened with tag -2, so it is filled before
    // show(). Product 2 has no quantity yet still gets a row, which makes three with the header.
    TFormCompraCotacaoLancto::ItensQtMinimoPendentes() = {a, b};
    TFormCompraCotacaoLancto f;
    f.SetTag(-2);
    f.show();
    ASSERT_EQ(f.grid()->RowCount(), 3);
    // F7 asks which items to save; option 0 drops product 2, leaving one row in cotitens.
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &e = dynamic_cast<TFormEscolheOpcao &>(d);
        e.Marca(0);
        e.btnOkClick();
    });
    f.btnF7Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM cotitens")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM cotitens WHERE codprod = 1 AND qt = 5")), 1);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// Items without a sale in a period and their inactivation.
#include "AnaliseTest.h"
#include "common/Povoado.h"

#include "sales/documento/ItensSemMovimento.h"

#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Month comes before day: Dia(3, 10) is 10 March 2024 at 10:00.
QDateTime Dia(int mes, int dia) { return QDateTime(QDate(2024, mes, dia), QTime(10, 0)); }

// The tests search March 2024 over products that mostly differ from a listed one in a single
// respect, so a wrong list points to the rule that failed.
class ItensSemMovimentoTest : public Povoado<AnaliseTest>
{
protected:
    // Runs in dependent steps: products are created first, then their dates, status and stock are
    // adjusted, and the sales come last.
    void Povoa() override
    {
        Cliente(3, QStringLiteral("ROTA 1"));
        Cliente(4, QStringLiteral("ROTA 2"), QStringLiteral("22233344455"));
        Exec(QStringLiteral("INSERT INTO at_rota (codigo, nome) VALUES (1, 'NORTE'), (2, 'SUL')"));
        // Each customer gets a route of its own, so the customer of a sale decides which route
        // filter counts it.
        Exec(QStringLiteral("UPDATE cliente SET at_rota = 1 WHERE codigo = 3"));
        Exec(QStringLiteral("UPDATE cliente SET at_rota = 2 WHERE codigo = 4"));
        Subgrupo(1, QStringLiteral("GRAOS"), 1, QStringLiteral("ALIMENTOS"));
        const QList<QPair<int, const char *>> produtos = {{20, "ALFA"}, {21, "BETA"},    {22, "GAMA"},  {23, "DELTA"},
                                                          {24, "EPSILON"}, {25, "ZETA"}, {26, "ETA"},   {27, "TETA"}};
        for (const auto &[c, n] : produtos) ProdutoDe(c, QString::fromLatin1(n), 1);
        // Every product is first dated before March. The next update then moves DELTA alone to 1
        // April, after the period ends; in the reverse order DELTA would lose its date.
        Exec(QStringLiteral("UPDATE estoque SET cadastro = '2024-01-01 00:00:00'"));
        Exec(QStringLiteral("UPDATE estoque SET cadastro = '2024-04-01 00:00:00' WHERE codigo = 23"));
        Exec(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE codigo = 24"));
        // DELTA and EPSILON get stock too, so only the registration date or the status can keep
        // them off the list. GAMA is left without a balance, and ETA gets its own by batch below.
        for (int c : {20, 21, 23, 24, 25, 27}) Saldo(c, Currency(5));
        // L1 has an expiry date and L2 has none, which covers both forms of the batch label: "[Lt.
        // L1 - 05.03.2020]" and "[Lt. L2]".
        Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt) VALUES (1, 'L1', '2020-03-05', "
                            "'2020-03-05', 1), (2, 'L2', NULL, '2020-03-05', 1)"));
        // ETA is split into an empty batch and one holding 3, so the stock rule can drop one row
        // of the product and keep the other.
        Saldo(26, Currency(0), 1);
        Saldo(26, Currency(3), 2);

        // ALFA sold in March; BETA last sold in February leaving 5; ZETA sold in
        // March at branch 2 only; TETA sold in March by salesperson 8 to the SUL route
        const int a = Venda(Dia(3, 10), 10, 0, {}, 3);
        // Ties the sale to salesperson 7. The sale of TETA below is tied to 8, and the salesperson
        // filter tells them apart by this.
        Pedido(a, 7);
        Razao(QStringLiteral("VE"), a, 20, -1, 10, 4);
        const int b = Venda(Dia(2, 10), 10, 0, {}, 3);
        Razao(QStringLiteral("VE"), b, 21, -1, 10, 4);
        Exec(QStringLiteral("UPDATE razaloja SET saldo = 5 WHERE codigo = 21"));
        const int z = Venda(Dia(3, 11), 10, 0, {}, 3, 2);
        Razao(QStringLiteral("VE"), z, 25, -1, 10, 4);
        // The ledger row is moved to branch 2 as well, to agree with the sale made there.
        Exec(QStringLiteral("UPDATE razaloja SET codfil = 2 WHERE codigo = 25"));
        const int t = Venda(Dia(3, 12), 10, 0, {}, 4);
        Pedido(t, 8);
        Razao(QStringLiteral("VE"), t, 27, -1, 10, 4);
    }

    // Builds a search over the whole of March. Fields not set here keep the defaults of the
    // structure, and the tests switch off single options from there.
    ParametrosItensSemMovto Par(const QString &filtro = QStringLiteral("Nenhum"), qint64 codigo = 0)
    {
        ParametrosItensSemMovto p;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        p.filtro = filtro;
        p.codigo = codigo;
        return p;
    }

    // name -> the row's fields
    QMap<QString, QVariantMap> Lista(const ParametrosItensSemMovto &p)
    {
        // The search returns SQL text and parameters, not rows, so the query is run here.
        const ItensSemMovto r = PesquisaItensSemMovto(p);
        TQuery q;
        SQL_Consulta(r.resultado.texto, r.resultado.params, &q);
        QMap<QString, QVariantMap> m;
        // The map sorts by name, so the tests do not see the order of the query. Rows with equal
        // names would overwrite each other; the batch label in the name keeps the two rows of ETA
        // apart.
        for (q.First(); !q.Eof(); q.Next()) m.insert(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), LinhaAtual(q));
        return m;
    }
};

// Starts from the default options and then relaxes them one step at a time on the same parameters.
TEST_F(ItensSemMovimentoTest, ListsActiveProductsWithoutASaleOfThePeriod)
{
    auto p = Par();
    const auto m = Lista(p);
    // ALFA, TETA and ZETA were sold; GAMA has no stock; DELTA is newer; EPSILON inactive; ETA's batch 1 is at 0
    EXPECT_EQ(m.keys(), (QStringList{QStringLiteral("BETA"), QStringLiteral("ETA [Lt. L2]")}))
        << m.keys().join(u',').toStdString();
    EXPECT_DOUBLE_EQ(Currency::fromVariant(m[QStringLiteral("BETA")].value(QStringLiteral("SALDOANT"))).toDouble(), 5.0);
    // The last sale shown may lie before the period; here it is the February one.
    EXPECT_EQ(m[QStringLiteral("BETA")].value(QStringLiteral("DTULTVE")).toDateTime().date(), QDate(2024, 2, 10));

    // With both options off, GAMA and the empty batch L1 return despite having no stock, and DELTA
    // returns despite its later date. EPSILON stays out because these options do not affect
    // inactive products.
    p.estoquePositivo = false;
    p.ignorarNovos = false;
    const auto todos = Lista(p);
    for (const char *n : {"GAMA", "DELTA", "ETA [Lt. L1 - 05.03.2020]", "ETA [Lt. L2]"})
        EXPECT_TRUE(todos.contains(QString::fromLatin1(n))) << n;
    EXPECT_FALSE(todos.contains(QStringLiteral("EPSILON")));
    // Without the split by batch, ETA becomes one row under its plain name, and its quantity is
    // the sum 0 + 3.
    p.distinguirLotes = false;
    EXPECT_DOUBLE_EQ(Currency::fromVariant(Lista(p)[QStringLiteral("ETA")].value(QStringLiteral("QT"))).toDouble(), 3.0);
}

// A filter chooses which sales count as movement, not which products are shown. An item sold only
// outside the filter is therefore listed as unsold.
TEST_F(ItensSemMovimentoTest, FiltersNarrowTheSalesThatCount)
{
    // sold by 8 to the SUL route: listed for salesperson 7 and for the NORTE route
    EXPECT_TRUE(Lista(Par(QStringLiteral("Vendedor"), 7)).contains(QStringLiteral("TETA")));
    // Salesperson 8 made the March sale of TETA, so under this filter the item has movement and
    // leaves the list.
    EXPECT_FALSE(Lista(Par(QStringLiteral("Vendedor"), 8)).contains(QStringLiteral("TETA")));
    EXPECT_TRUE(Lista(Par(QStringLiteral("Rota"), 1)).contains(QStringLiteral("TETA")));
    EXPECT_FALSE(Lista(Par(QStringLiteral("Rota"), 2)).contains(QStringLiteral("TETA")));
    // ZETA's only sale was at branch 2: counted unless the search keeps to branch 1
    auto &s = SessaoAtual();
    // The session is shared state, so the flag is saved and put back. The last check on ZETA runs
    // with the saved value and needs it to be false.
    const bool varias = s.variasFiliais;
    s.variasFiliais = true;
    EXPECT_TRUE(Lista(Par()).contains(QStringLiteral("ZETA")));
    s.variasFiliais = varias;
    EXPECT_FALSE(Lista(Par()).contains(QStringLiteral("ZETA")));
    // The text matches anywhere in the name. TETA and ZETA contain ET as well, but both were sold
    // in March, which leaves BETA and the batch of ETA with stock.
    auto d = Par(QStringLiteral("Descrição"));
    d.descricao = QStringLiteral("ET");
    EXPECT_EQ(Lista(d).keys(), (QStringList{QStringLiteral("BETA"), QStringLiteral("ETA [Lt. L2]")}));
}

// Each row carries code, name and stock, and the stock decides the outcome: a row with a balance
// is blocked for purchase, and a row at 0 is inactivated.
TEST_F(ItensSemMovimentoTest, InactivationChangesEveryRowOrNone)
{
    // ETA comes once per batch, so it lands in both result lists: its 3 puts it among those
    // blocked for purchase, its 0 among the inactivated. Its two status columns then read II.
    const QList<LinhaInativacao> linhas = {{21, QStringLiteral("BETA"), 5}, {26, QStringLiteral("ETA"), 0}, {26, QStringLiteral("ETA"), 3}};
    const ResultadoInativacao r = InativaItensSemMovto(linhas, 1);
    EXPECT_EQ(r.paraCompra, (QStringList{QStringLiteral("21 - BETA"), QStringLiteral("26 - ETA")}));
    EXPECT_EQ(r.inativados, (QStringList{QStringLiteral("26 - ETA")}));
    EXPECT_EQ(Txt(QStringLiteral("SELECT situacaocompra FROM estoque WHERE codigo = 21")), QStringLiteral("I"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = 21")), QStringLiteral("A"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT situacao || situacaocompra FROM estoque WHERE codigo = 26")), QStringLiteral("II"));
    // The second argument of the call is the user recorded on the changed product.
    EXPECT_EQ(Int(QStringLiteral("SELECT useratu FROM estoque WHERE codigo = 26")), 1);

    // a row that cannot be written undoes the ones before it
    Exec(QStringLiteral("UPDATE estoque SET situacao = 'A', situacaocompra = 'A'"));
    // The trigger makes any update of product 22 fail. PostgreSQL needs a separate function for
    // it, while the other branch uses SQLite's RAISE inside the trigger body.
    if (postgres()) {
        dados().ExecutaDireto("CREATE FUNCTION trava_gama() RETURNS trigger AS $$ BEGIN IF NEW.codigo = 22 THEN RAISE EXCEPTION "
                              "'travado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        dados().ExecutaDireto("CREATE TRIGGER trava_gama BEFORE UPDATE ON estoque FOR EACH ROW EXECUTE FUNCTION trava_gama()");
    } else {
        dados().ExecutaDireto("CREATE TRIGGER trava_gama BEFORE UPDATE ON estoque FOR EACH ROW WHEN NEW.codigo = 22 "
                              "BEGIN SELECT RAISE(ABORT, 'travado'); END");
    }
    // The order matters: BETA is written first and GAMA then fails, so there is an earlier change
    // to undo.
    EXPECT_ANY_THROW(InativaItensSemMovto({{21, QStringLiteral("BETA"), 5}, {22, QStringLiteral("GAMA"), 0}}, 1));
    EXPECT_EQ(Txt(QStringLiteral("SELECT situacaocompra FROM estoque WHERE codigo = 21")), QStringLiteral("A"));
}

// The file name stops at the minute, so two runs within one minute share a file and the second
// must not erase the first.
TEST_F(ItensSemMovimentoTest, SecondLogOfAMinuteIsAppended)
{
    QTemporaryDir dir;
    // The folder does not exist yet, so writing the log has to create it.
    const QString pasta = dir.filePath(QStringLiteral("logs"));
    const QDateTime quando(QDate(2024, 3, 5), QTime(14, 7, 30));
    ResultadoInativacao r;
    r.paraCompra = {QStringLiteral("21 - BETA")};
    const QString arq = GravaLogInativacao(pasta, quando, r);
    // The digits are day, month, two-digit year, hour and minute: 05 03 24 14 07. The 30 seconds
    // are left out.
    EXPECT_EQ(QFileInfo(arq).fileName(), QStringLiteral("listaItensSemMovimento0503241407.txt"));
    r.paraCompra.clear();
    r.inativados = {QStringLiteral("22 - GAMA")};
    // Twenty seconds later is 14:07:50, still the same minute, so the same path comes back.
    EXPECT_EQ(GravaLogInativacao(pasta, quando.addSecs(20), r), arq);
    QFile f(arq);
    // Text mode turns the line ends of the platform into \n, which is what the expected text uses.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString texto = QString::fromUtf8(f.readAll());
    const QString com = QStringLiteral("----Produtos com saldo de estoque que foram INATIVADOS PARA COMPRA----\n\n");
    const QString sem = QStringLiteral("\n----Produtos sem saldo de estoque que foram INATIVADOS----\n\n");
    // Each run writes both headings even when a list is empty. The first has nothing under the
    // second heading, and the second run has nothing under the first.
    EXPECT_EQ(texto, com + QStringLiteral("21 - BETA\n") + sem + com + sem + QStringLiteral("22 - GAMA\n"));
}

TEST_F(ItensSemMovimentoTest, PeriodTitleAndGroupedOrder)
{
    // The check returns its message as text, so the start date one day after the end can be tested
    // without a screen.
    EXPECT_EQ(ValidaPeriodoItensSemMovto(QDate(2024, 3, 2), QDate(2024, 3, 1)),
              QStringLiteral("Data inicial não pode ser maior que final."));
    EXPECT_EQ(TituloItensSemMovto(QDate(2024, 3, 1), QDate(2024, 3, 31)),
              QStringLiteral("Relação de Itens não vendidos entre 01/03/2024 a 31/03/2024."));
    auto p = Par();
    p.fabricante = true;
    const ItensSemMovto r = PesquisaItensSemMovto(p);
    TQuery q;
    // The grouped order is built from the finished search text and run with the same parameters,
    // so the rewrite must leave them usable. The 2 is the number of rows, the same BETA and ETA
    // batch as in the plain list.
    EXPECT_EQ(SQL_Consulta(OrdemAgrupadaItensSemMovto(r.resultado.texto, QStringLiteral("Fabricante")), r.resultado.params, &q), 2);
    EXPECT_EQ(SQL_Consulta(OrdemAgrupadaItensSemMovto(r.resultado.texto, QStringLiteral("Grupo/Subgrupo")), r.resultado.params, &q), 2);
}

} // namespace

#include "sales/analises/UnitVndItensSemMovto.h"
#include "stock/posting/Coletor.h"

#include "frame/app/FormPrin.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the path from search through confirmation to the log, with the dialog and the opening of
// the file replaced by hooks.
TEST_F(ItensSemMovimentoTest, ScreenInactivatesEveryListedRow)
{
    QString aberto;
    // Receives the path in place of opening the file, so the test can compare it with the log the
    // screen reports.
    SetAbreArquivoTexto([&](const QString &c) { aberto = c; });
    // Answers the confirmation by typing the code that the dialog itself supplies and pressing OK.
    // The static cast relies on this being the only dialog opened while the script is set.
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormConfirmaOperacaoUsuario &>(d);
        d.findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->setText(f.Codigo());
        d.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    {
        TFormVndItensSemMovto f;
        f.show();
        f.edtDt1->SetData(QDate(2024, 3, 1));
        f.edtDt2->SetData(QDate(2024, 3, 31));
        f.btnPesquisarClick();
        ASSERT_EQ(f.tQry.RecordCount(), 2);
        EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("SaldoAnt")).DisplayLabel(), QStringLiteral("Saldo no Período"));
        EXPECT_FALSE(f.tQry.FieldByName(QStringLiteral("Grupo")).Visible());
        // the last row selected: the rows above it are inactivated too
        f.tQry.SetRecNo(2);
        f.btnInativarClick();
        EXPECT_EQ(Txt(QStringLiteral("SELECT situacaocompra FROM estoque WHERE codigo = 21")), QStringLiteral("I"));
        EXPECT_EQ(Txt(QStringLiteral("SELECT situacaocompra FROM estoque WHERE codigo = 26")), QStringLiteral("I"));
        EXPECT_EQ(aberto, f.UltimoLog());
        EXPECT_TRUE(aberto.startsWith(QDir(Pastas().dados).filePath(QStringLiteral("logs")))) << aberto.toStdString();

        // Only the start date is moved, to 1 April. The end was set to 31 March, so the search is
        // refused for the order of the dates.
        f.Comecar();
        f.edtDt1->SetData(QDate(2024, 4, 1));
        EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    }
    // Both hooks are cleared before the test ends, since the one for files holds a reference to a
    // local string.
    Dialogos::SetRoteiro({});
    SetAbreArquivoTexto({});
}

// Branch 1 and branch 2 give opposite answers for ALFA and ZETA, so the list shows which branch
// the last search used.
TEST_F(ItensSemMovimentoTest, FilialSwitchesTheBranchAndSearchesAgain)
{
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
    // The session is set before the form is created, and the button is then expected to be visible
    // with the branch caption.
    SessaoAtual().variasFiliais = true;
    SessaoAtual().multiAnalise = false;
    TFormPrin prin;
    // Stands in for the choice of branch by the user and returns the code of the branch to switch
    // to.
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 2; });
    TFormVndItensSemMovto f;
    f.show();
    ASSERT_TRUE(f.btnCtrlL->isVisible());
    EXPECT_EQ(f.btnCtrlL->text(), QStringLiteral("Filial"));
    // before a search the switch searches nothing
    f.btnCtrlLClick();
    EXPECT_EQ(SessaoAtual().codFilial, 2);
    EXPECT_FALSE(f.EmResultado());
    // Returns to branch 1 before the first search, again without starting one.
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 1; });
    f.btnCtrlLClick();
    f.edtDt1->SetData(QDate(2024, 3, 1));
    f.edtDt2->SetData(QDate(2024, 3, 31));
    f.boxEst->setChecked(false);
    // Rereads the query from its first row on every call, so the same helper shows the list before
    // and after the switch.
    const auto nomes = [&] {
        QStringList r;
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next()) r << f.tQry.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        return r;
    };
    f.btnPesquisarClick();
    // ZETA was sold at branch 2 only
    EXPECT_TRUE(nomes().contains(QStringLiteral("ZETA")));
    EXPECT_FALSE(nomes().contains(QStringLiteral("ALFA")));
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 2; });
    // With results on screen, the switch itself repeats the search. No search click follows, yet
    // ZETA leaves the list, having been sold at branch 2, and ALFA enters it, having been sold
    // only at branch 1.
    f.btnCtrlLClick();
    TFormPrin::SetEscolhaFilial({});
    EXPECT_TRUE(f.EmResultado());
    EXPECT_FALSE(nomes().contains(QStringLiteral("ZETA")));
    EXPECT_TRUE(nomes().contains(QStringLiteral("ALFA")));
}

} // namespace

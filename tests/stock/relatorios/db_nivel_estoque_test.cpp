// Items without movement and their deactivation; the minimum stock, zeroed
// items and internal movement reports.
#include "EstoqueTest.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/RelatoriosNivelEstoque.h"
#include "stock/relatorios/AcoesRelatoriosEstoque.h"
#include "stock/relatorios/UnitEstRelatoriosNivel.h"

#include "common/AcoesMenuTest.h"
#include "common/Povoado.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <iostream>
#include "frame/lookup/ModelosFrame.h"

namespace {

// Checks the stock level reports on their SQL, on the screen that deactivates idle items and on
// the printed pages. The fixture creates three products, one of them inactive, and the tests add
// movements with posta or directly with est_AtuEstoque. The helper codigos runs a query and
// returns its product codes in the order they come. For the prints, a replaced output function
// keeps the lines of the latest page, so the checks on a report must come before the next one is
// printed. The last test opens each screen through its menu action.
class NivelTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'G')"));
        Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'S', 1)"));
        Produto(1, QStringLiteral("MOVIDO"));
        Produto(2, QStringLiteral("NUNCA"));
        Produto(3, QStringLiteral("INATIVO"));
        Exec(QStringLiteral("UPDATE estoque SET subgrupo = 1"));
        // Product 3 is inactive from the start, so it must stay out of the lists although it never
        // moved either.
        Exec(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE codigo = 3"));
    }
    void TearDown() override
    {
        if (HasFailure()) std::cerr << qPrintable(mensagens.textos().join(QStringLiteral(" | "))) << std::endl;
        EstoqueTest::TearDown();
    }
    // Posts to place 'L' only; tests that need stock in 'D' call est_AtuEstoque themselves.
    void posta(int codigo, Currency q, const QDateTime &quando, const QString &movto = QStringLiteral("MI"), const QString &doc = QStringLiteral("1"),
               Currency unitario = Currency(0), const QString &info = QString())
    {
        est_AtuEstoque(codigo, movto, doc, quando, q, 0, 0, 0, unitario, Currency(0), QStringLiteral("L"), 1, info);
    }
    QList<int> codigos(const QString &sql, const ParametrosSql &p)
    {
        TQuery q;
        SQL_Consulta(sql, p, &q);
        QList<int> l;
        // The order of the rows is kept, so comparing with a list also checks how the query sorts.
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        return l;
    }
};

} // namespace

TEST_F(NivelTest, SemMovimentoEInativacao)
{
    const QDate ref = QDate::currentDate().addDays(-1);
    // a movement on the reference day itself counts
    posta(1, Currency(1), QDateTime(ref, QTime(10, 0)));
    ParametrosSql p;
    // Product 1 moved on the reference day, so it counts as moved and only product 2 is listed.
    EXPECT_EQ(codigos(est_SqlItensSemMovimento(ref, 0, 0, p), p), QList<int>({2}));
    EXPECT_EQ(codigos(est_SqlItensSemMovimento(ref.addDays(-1), 0, 0, p), p), QList<int>({2}));
    // With today as the reference, yesterday's movement is too old and product 1 joins the list.
    // An item is idle when nothing was posted on or after the date.
    EXPECT_EQ(codigos(est_SqlItensSemMovimento(ref.addDays(1), 0, 0, p), p), QList<int>({1, 2}));

    TFormEstInativarItensSemMovimento f;
    f.show();
    f.edtDt->SetData(ref.addDays(1));
    f.btnOKClick();
    // Three rows are the heading and the two idle products.
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral(" Registros: 2."));
    // Cells takes the column first and then the row; column 3 holds the kind of the last movement.
    EXPECT_EQ(f.grid()->Cells(3, 1), QStringLiteral("MI"));
    EXPECT_TRUE(f.grid()->Cells(3, 2).isEmpty());   // never moved
    // nothing marked: nothing changes
    f.btnF7Click();
    // The one inactive product is number 3, set up that way by the fixture.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE situacao = 'I'")), 1);
    f.btnOKClick();
    // a double click marks the row and finishes nothing
    f.grid()->SetRow(1);
    // Model row 0 is grid row 1, because the grid counts its heading as row 0.
    emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
    EXPECT_EQ(f.grid()->Cells(5, 1), QStringLiteral("Selecionado"));
    // Marking alone writes nothing; the product stays active until btnF7Click.
    EXPECT_EQ(Valor(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = 1")).toString(), QStringLiteral("A"));
    // The row was already marked by the double click, so this call takes the mark off. Only row 2
    // is marked when btnF7Click runs, and product 1 must stay active.
    f.btnF6Click();
    f.grid()->SetRow(2);
    f.btnF6Click();
    f.btnF7Click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = 2")).toString(), QStringLiteral("I"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = 1")).toString(), QStringLiteral("A"));
}

TEST_F(NivelTest, EstoqueMinimoEZerados)
{
    Exec(QStringLiteral("UPDATE estoque SET quantm = 10 WHERE codigo = 1"));
    Exec(QStringLiteral("UPDATE estoque SET quantm = 1 WHERE codigo = 2"));
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (50, 'FORN'), (51, 'FABR')"));
    Exec(QStringLiteral("UPDATE estoque SET fornec = 50, fabric = 51 WHERE codigo = 1"));
    posta(1, Currency(4), QDateTime::currentDateTime());
    // Adds 6 in 'D' to the 4 in 'L', which brings product 1 to 10, exactly its minimum.
    est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(6), 0, 0, 0, Currency(0), Currency(0),
                   QStringLiteral("D"), 1, QString());
    ParametrosSql p;
    // Reaching the minimum does not take product 1 off the list, and product 2 is on it with no
    // stock at all.
    EXPECT_EQ(codigos(est_SqlEstoqueMinimo(0, 0, p), p), QList<int>({1, 2}));
    TQuery q;
    // Option 3 matches the code against either the supplier or the manufacturer: 51 finds product
    // 1 through fabric, and 50 below finds it through fornec.
    SQL_Consulta(est_SqlEstoqueMinimo(3, 51, p), p, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANTTOT")).AsCurrency(), Currency(10));
    EXPECT_EQ(codigos(est_SqlEstoqueMinimo(3, 50, p), p), QList<int>({1}));

    // zeroed by a movement: listed; zeroed by a count: not
    posta(1, Currency(-4), QDateTime::currentDateTime());
    // Both places have to be emptied, 4 from one and 6 from the other, for the product to be
    // zeroed.
    est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(-6), 0, 0, 0, Currency(0), Currency(0),
                   QStringLiteral("D"), 1, QString());
    posta(2, Currency(3), QDateTime::currentDateTime());
    // This posting also brings product 2 to zero, but its kind and document number mark it as a
    // count, so the product is not listed.
    posta(2, Currency(-3), QDateTime::currentDateTime(), QStringLiteral("BL"), QStringLiteral("ZE-000001"));
    EXPECT_EQ(codigos(est_SqlItensZerados(QDate::currentDate(), QDate::currentDate(), 0, 0, p), p), QList<int>({1}));
}

TEST_F(NivelTest, ListagemDeMovimentacaoInterna)
{
    Exec(QStringLiteral("INSERT INTO movint (codigo, nome) VALUES (4, 'AJUSTE')"));
    Exec(QStringLiteral("UPDATE estoque SET fatorc = 0"));
    // The ledger rows below name this movement as their process; type 4 comes from here, and the
    // filter selects by it.
    Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, codfil) VALUES (100, 4, 'F', 1)"));
    const QDateTime agora = QDateTime::currentDateTime();
    posta(1, Currency(-2), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(5));
    posta(1, Currency(-3), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(7));
    // A posting with this text is left out of the listing, which is why two rows are expected and
    // not three.
    posta(2, Currency(-1), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(1), QStringLiteral("TRANSF"));
    FiltroMovInterna f;
    f.d1 = f.d2 = QDate::currentDate();
    f.movimento = 4;
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlListagemMovInterna(f, p), p, &q);
    // Rows of one product stay apart when their unit values differ, here 5 and 7.
    ASSERT_EQ(q.RecordCount(), 2);
    // The posting was −2; the listing shows the quantity without its sign, and the value is 2 × 5
    // = 10.
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(2));
    // the purchase factor of 0 counts as 1
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANTFATOR")).AsCurrency(), Currency(2));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TOTAL")).AsCurrency(), Currency(10));
    // a cost changed twice still counts the quantities once
    Exec(QStringLiteral("INSERT INTO logcad (tabela, campo, pk, dtstatus, coduser) VALUES ('ESTOQUE', 'CUSTO', '1', CURRENT_TIMESTAMP, 1), "
                        "('ESTOQUE', 'CUSTO', '1', CURRENT_TIMESTAMP, 1)"));
    // Now only products with a logged cost change are wanted. Joining the two log rows directly
    // would double each line to 4 rows, so the count of 2 shows that the log only selects.
    f.custoAlterado = true;
    SQL_Consulta(est_SqlListagemMovInterna(f, p), p, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(2));
}

// The prints: the minimum stock and the zeroed items under their group and
// subgroup; the internal movements with each subgroup's and group's count,
// quantity and value (or each person's), the list's totals, and the cost
// and sale columns only when asked for.
TEST_F(NivelTest, ImpressoesAgrupadasComTotais)
{
    QStringList linhas;
    // The function refers to the local list linhas and replaces its content at each print; it is
    // removed at the end of the test, before the list goes.
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { linhas = d.textos(0); });
    // the pieces of the page's lines (a line's pieces come tab-separated)
    const auto pedacos = [&](const QString &t) {
        int n = 0;
        // Each piece must equal the text in full, so "G" does not match "000001.G" and "4,000"
        // does not match "14,000".
        for (const QString &l : linhas) n += int(l.split(u'\t').count(t));
        return n;
    };
    const auto tem = [&](const QString &t) { return pedacos(t) > 0; };

    Exec(QStringLiteral("UPDATE estoque SET quantm = 10 WHERE codigo = 1"));
    posta(1, Currency(4), QDateTime::currentDateTime());
    {
        TFormEstRelatEstoqueMinimo f;
        f.show();
        f.btnOkClick();
        EXPECT_TRUE(linhas.join(u'\n').contains(QStringLiteral("Relação do Estoque Mínimo - Opção:  Nenhum"))) << qPrintable(linhas.join(u'\n'));
        for (const char *t : {"000001.G", "000001.S", "Quant. Mínima", "Qnt. Depósito", "MOVIDO", "10,000", "4,000"})
            EXPECT_TRUE(tem(QString::fromUtf8(t))) << t << qPrintable(linhas.join(u'\n'));
    }
    // Takes out the 4 units posted above, so product 1 becomes zeroed today and shows in the
    // second report.
    posta(1, Currency(-4), QDateTime::currentDateTime());
    {
        TFormEstRelatEstoqueZeradoNoDia f;
        f.show();
        f.edtDt1->SetData(QDate::currentDate());
        f.edtDt2->SetData(QDate::currentDate());
        f.btnOkClick();
        for (const char *t : {"G", "S", "MOVIDO", "Qnt. Loja", "0,000"})
            EXPECT_TRUE(tem(QString::fromUtf8(t))) << t << qPrintable(linhas.join(u'\n'));
    }

    Exec(QStringLiteral("INSERT INTO movint (codigo, nome) VALUES (4, 'AJUSTE')"));
    // With a factor of 2, the 6 units moved below become 3 in purchase units; the sale price of 9
    // is for the column asked for later.
    Exec(QStringLiteral("UPDATE estoque SET fatorc = 2, venda = 9"));
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (7, 'JOSE')"));
    Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, codfil, resp) VALUES (100, 4, 'F', 1, 7)"));
    const QDateTime agora = QDateTime::currentDateTime();
    // Quantities are 2 + 3 + 1 = 6 and values 2 × 5 + 3 × 7 + 1 × 4 = 35. The totals line also
    // adds the unit values, 5 + 7 + 4 = 16, and the sale price of the three lines, 3 × 9 = 27.
    posta(1, Currency(-2), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(5));
    posta(1, Currency(-3), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(7));
    posta(2, Currency(-1), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(4));
    TFormEstRelatMovintInterna f;
    f.show();
    // the code takes the filter's name as its label
    f.boxOp->setCurrentIndex(2);
    EXPECT_EQ(f.lblCodigo->text(), QStringLiteral("Grupo:"));
    f.boxOp->setCurrentIndex(0);
    f.edtDt1->SetData(QDate::currentDate());
    f.edtDt2->SetData(QDate::currentDate());
    f.edtCodMovint->setText(QStringLiteral("4"));
    // Setting the text in code does not leave the field, so the exit handler is called by hand;
    // the name AJUSTE is then expected in the title.
    f.edtCodMovintExit();
    f.boxPrecoVenda->setChecked(true);
    f.btnOkClick();
    const QString texto = linhas.join(u'\n');
    EXPECT_TRUE(tem(QStringLiteral("Movimentação Interna - 4.AJUSTE entre %1 a %1").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))))
        << qPrintable(texto);
    // three lines (one product at two unit values), one subgroup in one group
    for (const char *t : {"Total em 3 registro(s) do subgrupo 000001.S:  6,000", "Total em 3 registro(s) do grupo 000001.G:  6,000", "35,00",
                          "Venda", "9,00", "Totais:", "6,00", "3,00", "16,00", "27,00"})
        EXPECT_TRUE(tem(QString::fromUtf8(t))) << t << qPrintable(texto);
    // Only the sale price box was ticked, so the cost column must not appear.
    EXPECT_FALSE(tem(QStringLiteral("Custo"))) << qPrintable(texto);
    // All three lines fall in one subgroup, so its footer is printed once and not after each
    // product.
    EXPECT_EQ(pedacos(QStringLiteral("Total em 3 registro(s) do subgrupo 000001.S:  6,000")), 1);

    // per person: one group, its count and quantity
    f.boxAgrup->setCurrentIndex(1);
    // Grouping by person replaces the group and subgroup footers with one for JOSE, who is resp of
    // the movement; the count and quantity stay at 3 and 6.
    f.btnOkClick();
    EXPECT_TRUE(linhas.join(u'\n').contains(QStringLiteral("JOSE"))) << qPrintable(linhas.join(u'\n'));
    EXPECT_TRUE(tem(QStringLiteral("Total em 3 Registro(s):  6,000"))) << qPrintable(linhas.join(u'\n'));
    EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("do subgrupo")));
    // The output function is static, so it is cleared here to keep later prints from writing to a
    // list that no longer exists.
    TFormRelat::DefineSaida({});
}

TEST_F(NivelTest, CadaAcaoAbreSuaTela)
{
    // The actions have to be registered first, since the check opens each screen through its
    // action and compares the form's name.
    RegistraAcoesRelatoriosEstoque();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nEstInventario", "nEst", "FormEstInventario"},
                                      {"nEstCurvaABCProd", "nEst", "FormEstRelatCurvaABC"},
                                      {"nEstInativ", "nEst", "FormEstInativarItensSemMovimento"},
                                      {"nEstMinimo", "nEstRel", "FormEstRelatEstoqueMinimo"},
                                      {"nEstZerados", "nEstRel", "FormEstRelatEstoqueZeradoNoDia"},
                                      {"nEstRelatMovInterna", "nEstRel", "FormEstRelatMovintInterna"},
                                      {"nEstRelatItensAlterados", "nEstRel", "FormEstRelatItensAlterados"},
                                      {"nEstTab", "nEstRel", "FormEstRelatTabelaPreco"},
                                  });
}

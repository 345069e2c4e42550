/*
 * Checks two price reports of the stock, the items changed in a period and the price table, from
 * the SQL they build to the text they print. The tests share three products that differ in change
 * dates, cost, tax letter and barcodes, so the list of codes that comes back tells which rule let
 * a product through. The helpers run the built SQL and return those codes in row order. The print
 * tests drive the forms themselves and catch the document through the output hook of TFormRelat,
 * which is emptied again afterwards.
 */
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/RelatoriosPreco.h"
#include "stock/relatorios/UnitEstRelatPrecos.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

class RelatoriosPrecoTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        Exec("INSERT INTO grupo (codigo, nome) VALUES (1, 'MERCEARIA')");
        Exec("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'GRAOS', 1)");
        Exec("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'T18', 18)");
        // Cost comes before price: product 1 costs 5 and sells at 10, a margin of 100 %, while
        // product 2 costs 0 and so has no margin to print.
        Produto(1, "ARROZ", "00", "UN", c("5"), c("10"));
        Produto(2, "FEIJAO", "00", "UN", c("0"), c("8"));
        Produto(3, "MILHO", "00", "UN", c("4"), c("6"));
        Exec("UPDATE estoque SET subgrupo = 1, aliquota = 1");
        Exec("UPDATE estoque SET icms_sai = 'T' WHERE codigo = 1");
        // Product 3 gets neither letter here, which is why the "-" filter later finds it alone.
        Exec("UPDATE estoque SET icms_sai = 'I' WHERE codigo = 2");
        // 1: its price changed on 05/03; 2: only its record; 3: nothing in the period
        Exec("UPDATE estoque SET alterado = '2026-03-05 10:00:00', useratu = 1, dtultvnd = '2026-03-05 10:00:00', usrultvnd = 1, "
             "ultvenda = 9 WHERE codigo = 1");
        Exec("UPDATE estoque SET alterado = '2026-03-06 10:00:00', useratu = 1 WHERE codigo = 2");
        Exec("UPDATE estoque SET alterado = '2026-01-01 10:00:00' WHERE codigo = 3");
        // Product 1 has an "F" code and a numeric one, product 2 only an "F" code, product 3 two
        // numeric ones: a skipped code, an empty barcode and a product repeated per barcode.
        Exec("INSERT INTO estcod (codigo, ean) VALUES (1, 'F1234567'), (1, '7891000100103'), (2, 'F2'), (3, '7891000300300'), "
             "(3, '7891000300301')");
    }
    // The filter is taken by value, so the March dates filled in here never reach the caller's
    // copy. The optional lists are appended to, not replaced: a test that passes the same list
    // again has to clear it first.
    QList<int> alterados(ParamItensAlterados f, QStringList *eans = nullptr, QList<Currency> *vendas = nullptr)
    {
        if (!f.d1.isValid()) f.d1 = QDate(2026, 3, 1);
        if (!f.d2.isValid()) f.d2 = QDate(2026, 3, 31);
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(est_SqlItensAlterados(f, p), p, &q);
        QList<int> r;
        for (; !q.Eof(); q.Next()) {
            r << q.FieldByName("CODIGO").AsInteger();
            if (eans) *eans << q.FieldByName("EAN").AsString().trimmed();
            if (vendas) *vendas << q.FieldByName("VENDA").AsCurrency();
        }
        return r;
    }
    QList<int> tabela(const ParamTabelaPreco &f, TQuery &q)
    {
        ParametrosSql p;
        SQL_Consulta(est_SqlTabelaPreco(f, p), p, &q);
        QList<int> r;
        for (; !q.Eof(); q.Next()) r << q.FieldByName("CODIGO").AsInteger();
        // Back to the first row, so that the caller can read the first product's fields right
        // after the codes; the loop has left the query at its end.
        q.First();
        return r;
    }
};

}  // namespace

TEST_F(RelatoriosPrecoTest, ItensAlteradosPorRegistroOuPrecoECodigoDeBarrasSemF)
{
    ParamItensAlterados f;
    EXPECT_EQ(alterados(f), QList<int>({1, 2}));
    f.precoVenda = true;
    EXPECT_EQ(alterados(f), QList<int>({1}));   // the record change alone is not a price change

    f.precoVenda = false;
    f.ean = true;
    QStringList eans;
    alterados(f, &eans);
    EXPECT_EQ(eans, QStringList({"7891000100103", ""}));   // "F…" barcodes are never shown

    f.filtro = AlteradosDescricao;
    f.descricao = "EIJ";
    EXPECT_EQ(alterados(f), QList<int>({2}));
    f.filtro = AlteradosUsuario;
    // Under this filter the code is a user's: both March changes were made by user 1, so user 2
    // finds nothing, although a product 2 was changed in the period.
    f.codigo = 2;
    EXPECT_TRUE(alterados(f).isEmpty());

    ParamItensAlterados invertido;
    invertido.d1 = QDate(2026, 3, 2);
    invertido.d2 = QDate(2026, 3, 1);
    ParametrosSql p;
    // The refusal comes while the SQL is being built; no query is run here.
    EXPECT_EQ(Recusa([&] { est_SqlItensAlterados(invertido, p); }), "Data inicial não pode ser maior que final.");
}

TEST_F(RelatoriosPrecoTest, ItensAlteradosComTabelaEPromocao)
{
    Exec("INSERT INTO at_planove (codigo, nome, modalidade, descacresi) VALUES (2, 'ATACADO', 'V', 10)");
    // Only product 1 has a row in plan 2, so product 2 must be worked out from its own price: 8
    // plus 10 % is 8.80.
    Exec("INSERT INTO at_preco (codprod, planove, venda) VALUES (1, 2, 9.50)");
    ParamItensAlterados f;
    f.tabela = 2;
    QList<Currency> vendas;
    EXPECT_EQ(alterados(f, nullptr, &vendas), QList<int>({1, 2}));
    EXPECT_EQ(vendas, QList<Currency>({c("9.50"), c("8.80")}));   // the plan's row, else the product plus 10 %
    f.somenteComTabela = true;
    EXPECT_EQ(alterados(f), QList<int>({1}));

    // the table's promotion while it runs
    const QDateTime agora = QDateTime::currentDateTime();
    // The window is set around the current time, so the promotion is running on whatever day the
    // test runs; its 7 then replaces the row's 9.50.
    SQL_Executa("UPDATE at_preco SET promocv = 7, promocdt1 = :a, promocdt2 = :b",
                {{QStringLiteral("a"), agora.addDays(-1)}, {QStringLiteral("b"), agora.addDays(1)}});
    vendas.clear();
    alterados(f, nullptr, &vendas);
    EXPECT_EQ(vendas, QList<Currency>({c("7")}));
    f.promocao = false;
    vendas.clear();
    alterados(f, nullptr, &vendas);
    EXPECT_EQ(vendas, QList<Currency>({c("9.50")}));
}

TEST_F(RelatoriosPrecoTest, ImpressaoDosAlteradosComMargens)
{
    // Price first, then cost: (10 - 5) / 5 is 100 %. A zero on either side gives dashes instead of
    // a number.
    EXPECT_EQ(est_MargemItemAlterado(10, 5), "100,00");
    EXPECT_EQ(est_MargemItemAlterado(8, 0), "--");
    EXPECT_EQ(est_MargemItemAlterado(0, 5), "--");

    SessaoAtual().direitos = QStringLiteral(";nOutDesabCustoProd;");
    TFormEstRelatItensAlterados f;
    f.show();
    EXPECT_TRUE(f.boxCusto->isEnabled());
    f.edtDt1->SetData(QDate(2026, 3, 1));
    f.edtDt2->SetData(QDate(2026, 3, 31));
    QStringList linhas;
    // Keeps only the first page's texts. The lambda refers to a local list, so the hook must be
    // emptied before this test ends.
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { linhas = d.textos(0); });
    f.btnOkClick();
    TFormRelat::DefineSaida({});
    const QString texto = linhas.join(u'\n');
    EXPECT_TRUE(texto.contains("Itens Alterados entre 01/03/2026 a 31/03/2026 - Opção:  Geral | Filtro:  Nenhum   - Ordem: Descrição"))
        << qPrintable(texto);
    // The 100,00 is product 1's margin and the dashes are product 2's, whose cost is 0.
    EXPECT_TRUE(texto.contains("100,00")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("--")) << qPrintable(texto);

    SessaoAtual().direitos.clear();
    TFormEstRelatItensAlterados semCusto;
    semCusto.show();
    EXPECT_FALSE(semCusto.boxCusto->isEnabled());
    EXPECT_FALSE(semCusto.boxCusto->isChecked());
}

TEST_F(RelatoriosPrecoTest, TabelaDePrecoPromocaoCodigosDeBarrasEstoqueETributacao)
{
    const QDateTime agora = QDateTime::currentDateTime();
    SQL_Executa("UPDATE estoque SET promocv = 9, promocdt1 = :a, promocdt2 = :b WHERE codigo = 1",
                {{QStringLiteral("a"), agora.addDays(-1)}, {QStringLiteral("b"), agora.addDays(1)}});
    // This promotion ended yesterday, so product 3 must show its normal 6 and not 5, while product
    // 1 shows 9 instead of 10.
    SQL_Executa("UPDATE estoque SET promocv = 5, promocdt1 = :a, promocdt2 = :b WHERE codigo = 3",
                {{QStringLiteral("a"), agora.addDays(-5)}, {QStringLiteral("b"), agora.addDays(-1)}});
    TQuery q;
    ParamTabelaPreco f;
    ASSERT_EQ(tabela(f, q), QList<int>({1, 2, 3}));
    EXPECT_EQ(q.FieldByName("VENDA").AsCurrency(), c("9"));
    EXPECT_EQ(q.FieldByName("TPPRECO").AsString(), "(Promoção)");
    EXPECT_EQ(q.FieldByName("EAN").AsString().trimmed(), "7891000100103");
    q.Last();
    EXPECT_EQ(q.FieldByName("VENDA").AsCurrency(), c("6"));   // after its end
    EXPECT_EQ(q.FieldByName("TPPRECO").AsString(), "");

    f.ordem = 1;   // by barcode: once per barcode
    // Product 2 has no barcode to show and its empty one sorts first; product 1 comes once because
    // its "F" code is skipped; product 3 comes once for each of its two codes.
    EXPECT_EQ(tabela(f, q), QList<int>({2, 1, 3, 3}));

    // balances: 1 positive, 2 zero, 3 without a row of the branch
    Exec("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 3, 0), (2, 1, 0, 0)");
    f.ordem = 0;
    f.estoque = 1;
    EXPECT_EQ(tabela(f, q), QList<int>({1}));
    f.estoque = 2;
    // Product 3 is in neither list: having no balance row does not count as a zero balance.
    EXPECT_EQ(tabela(f, q), QList<int>({2}));

    f.estoque = 0;
    f.tributo = "-";
    EXPECT_EQ(tabela(f, q), QList<int>({3}));
    f.tributo = "T";
    EXPECT_EQ(tabela(f, q), QList<int>({1}));
    EXPECT_EQ(q.FieldByName("ICMS").AsCurrency(), c("18"));

    // the cost only for users whose rights hold the cost entry
    {
        SessaoAtual().direitos.clear();
        TFormEstRelatTabelaPreco semCusto;
        semCusto.show();
        EXPECT_FALSE(semCusto.boxCusto->isEnabled());
        EXPECT_FALSE(semCusto.boxCusto->isChecked());
    }
    SessaoAtual().direitos = QStringLiteral(";nOutDesabCustoProd;");
    // the screen shows the ICMS column for "Tributado" only
    TFormEstRelatTabelaPreco t;
    t.show();
    EXPECT_TRUE(t.boxCusto->isEnabled());
    QStringList linhas;
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { linhas = d.textos(0); });
    t.boxTributo->setCurrentIndex(2);
    t.btnOkClick();
    EXPECT_TRUE(linhas.join(u'\n').contains("ICMS")) << qPrintable(linhas.join(u'\n'));
    EXPECT_TRUE(linhas.join(u'\n').contains("Tabela de Preço (Geral) - Opção:  Nenhum :: Tributação: Tributado"));
    // Each print overwrites the captured lines, so the check below sees only the print without the
    // tax filter.
    t.boxTributo->setCurrentIndex(0);
    t.btnOkClick();
    EXPECT_FALSE(linhas.join(u'\n').contains("ICMS")) << qPrintable(linhas.join(u'\n'));
    TFormRelat::DefineSaida({});
    SessaoAtual().direitos.clear();
}

TEST_F(RelatoriosPrecoTest, ItensAlteradosDataEVendaAnteriorSoDoPrecoDoProduto)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM estoque"), &q);
    // Only a price change without a price table uses the product's own price date and shows the
    // previous price; the other three combinations fall back to the record's date.
    const struct { bool precoVenda, tabela; const char *data; bool vendaAnterior; } casos[] = {
        {false, false, "ALTERADO", false}, {true, false, "DTULTVND", true}, {true, true, "ALTERADO", false}, {false, true, "ALTERADO", false}};
    for (const auto &c : casos) {
        auto r = RelatorioItensAlterados(q, true, false, false, c.precoVenda, c.tabela, QStringLiteral("T"));
        // Stops the test here if the control is missing, since the next line reads through the
        // pointer.
        ASSERT_NE(r->Controle(QStringLiteral("dbData")), nullptr);
        EXPECT_EQ(r->Controle(QStringLiteral("dbData"))->texto, QString::fromLatin1(c.data)) << c.precoVenda << c.tabela;
        EXPECT_EQ(r->Controle(QStringLiteral("dbUltVenda")) != nullptr, c.vendaAnterior) << c.precoVenda << c.tabela;
    }
}

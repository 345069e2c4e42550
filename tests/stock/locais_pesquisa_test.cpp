// Location texts and balances, the look-up's parsing and current item, the
// small look-up helpers.
#include "EstoqueTest.h"
#include "PesquisaPorCodigo.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"
#include "stock/dialogos/SaldoGradeCor.h"

#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QPushButton>

namespace {

// Plays the search dialog: the search is an exact code or a name prefix
// over the product table; "escolhe" tells whether the person picks the
// first row when the dialog is shown.
class PesquisaFalsa : public PesquisaDeProdutosTeste
{
public:
    // The base class receives the SQL to search with: :t is compared with the whole code as text,
    // :p is a LIKE pattern on the name. The left join keeps products that have no balance row.
    // Ordering by code makes "the first row" predictable for the tests.
    PesquisaFalsa(int &mostrado, bool escolhe)
        : PesquisaDeProdutosTeste(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.tipo, e.descitem, e.venda, e.venda AS vendapadrao, "
                                                 "e.custo, q.qtl, q.qtd FROM estoque e LEFT JOIN estqt q ON q.codprod = e.codigo "
                                                 "WHERE CAST(e.codigo AS VARCHAR(10)) = :t OR e.nome LIKE :p ORDER BY e.codigo")),
          mostrado_(mostrado), escolhe_(escolhe)
    {
    }
    // The outcome is passed on through the shared tQry1: left open on a row it is the choice,
    // closed it means the person left without one.
    void Executa() override
    {
        // Counted before the checks, so a dialog that is left without a choice counts as shown
        // too.
        ++mostrado_;
        TQuery &q = Dados().tQry1;
        // An inactive or empty result ends like a cancel even when escolhe_ is true, as there is
        // no row to pick.
        if (!escolhe_ || !q.Active() || q.IsEmpty()) {
            q.Close();
            return;
        }
        q.First();
        // Stored on a choice and not on a cancel; a later search with an empty text starts from
        // this value.
        EstadoDaPesquisa().ultimaPesquisaTexto = texto_;
    }

private:
    // A reference to the fixture's counter, because the dialog object is gone by the time the test
    // reads the count.
    int &mostrado_;
    bool escolhe_;
};

} // namespace

// Three products are seeded, two of them sharing the prefix CANETA, and PesquisaFalsa is installed
// as the search dialog. Tests then call est_PesquisaItem and its helpers and look at the current
// item (CheckCadEstoque), the search state, the messages and how often the dialog was shown. The
// location cache, the search state and the dialog factory live outside the fixture, so they are
// reset on the way in or out.
class LocaisPesquisaTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        est_LimpaCacheLocais();
        EstadoDaPesquisa() = EstadoPesquisa{};
        Produto(123, QStringLiteral("CANETA AZUL"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(3));
        Produto(124, QStringLiteral("CANETA VERMELHA"), QStringLiteral("00"), QStringLiteral("UN"));
        Produto(200, QStringLiteral("ARAME"), QStringLiteral("00"), QStringLiteral("KG"));
        // The factory captures this and reads escolhe when a dialog is created, so a test can
        // change the person's behaviour between two searches. TearDown has to remove it before the
        // fixture is destroyed.
        SetFabricaDialogoPesquisa([this] { return std::make_unique<PesquisaFalsa>(mostrado, escolhe); });
    }
    void TearDown() override
    {
        SetFabricaDialogoPesquisa(nullptr);
        EstadoDaPesquisa() = EstadoPesquisa{};
        est_LimpaCacheLocais();
        Dialogos::SetRoteiro(nullptr);
        EstoqueTest::TearDown();
    }
    int mostrado = 0;
    bool escolhe = true;
};

TEST_F(LocaisPesquisaTest, NomesDosLocais)
{
    // The trailing blank in the name checks trimming: the expected text is "07.FUNDOS".
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (7, 'FUNDOS ', 1)"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (120, 'FUNDOS', 1)"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (9, 'OUTRA FILIAL', 2)"));
    EXPECT_TRUE(est_NomeLocal(QStringLiteral("7")).isEmpty()) << "no locations without EST_QUANTLOC";
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    // Codes are padded to two digits, so 7 and 07 both give "07.", while 120 keeps its three.
    EXPECT_EQ(est_NomeLocal(QStringLiteral("7")), QStringLiteral("07.FUNDOS"));
    EXPECT_EQ(est_NomeLocal(QStringLiteral("07")), QStringLiteral("07.FUNDOS"));
    EXPECT_EQ(est_NomeLocal(QStringLiteral("120")), QStringLiteral("120.FUNDOS"));
    // Location 0 has no row in estloc; its name is built in, and it also opens the list below.
    EXPECT_EQ(est_NomeLocal(QStringLiteral("0")), QStringLiteral("00.INTERNO"));
    // Location 9 exists but belongs to branch 2, so the current branch gets an empty name and the
    // list leaves it out.
    EXPECT_TRUE(est_NomeLocal(QStringLiteral("9")).isEmpty());
    // The old entry checks that est_ListaLocais replaces the content instead of appending to it.
    QStringList lista{QStringLiteral("velho")};
    est_ListaLocais(lista);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("00.INTERNO"), QStringLiteral("07.FUNDOS"), QStringLiteral("120.FUNDOS")}));
}

TEST_F(LocaisPesquisaTest, SaldosDaFilial)
{
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (4, 'L4', '2026-01-01 00:00:00', 1)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (123, 1, 2, 5)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (123, 1, 3, 0, 4)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (123, 2, 100, 100)"));
    // The rows of the branch are added over all lots: store 2 + 3 = 5, and deposit 5 + 0 = 5 in
    // the next check. The 100 of branch 2 must not enter.
    EXPECT_EQ(est_SaldoEstoque(123, QStringLiteral("L")), Currency(5));
    EXPECT_EQ(est_SaldoEstoque(123, QStringLiteral("D")), Currency(5));
    // A number in place of L or D is a location code, refused while EST_QUANTLOC is off. Once it
    // is on, the same call returns the 4 held in estlocqt.
    EXPECT_THROW(est_SaldoEstoque(123, QStringLiteral("3")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Parâmetro inválido ao verificar saldo em estoque: '3'."));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estlocqt (codprod, codloc, quantd, codfil) VALUES (123, 3, 4, 1)"));
    EXPECT_EQ(est_SaldoEstoque(123, QStringLiteral("3")), Currency(4));

    CheckCadEstoque().qtl = Currency(-2);
    CheckCadEstoque().qtd = Currency(6);
    // Each side is floored at zero before adding: -2 counts as 0, so both sides give 6 and not 4,
    // and the store alone gives 0.
    EXPECT_EQ(est_SaldoItemCorrente(true, true), Currency(6));
    EXPECT_EQ(est_SaldoItemCorrente(true, false), Currency(0));
}

TEST_F(LocaisPesquisaTest, TelaDeSaldoPorLoteEFiliais)
{
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("UPDATE estoque SET lote = '1' WHERE codigo = 123"));
    // The grid has one column per branch, so the branches are cut down to two known ones. The
    // second has no sigla, which is why its heading falls back to "Filial 2".
    Exec(QStringLiteral("DELETE FROM filiais WHERE codigo <> 1"));
    Exec(QStringLiteral("UPDATE filiais SET nome = 'MATRIZ', sigla = 'MT', inativo = '0' WHERE codigo = 1"));
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome, inativo) VALUES (2, 'CENTRO', '0')"));
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt) VALUES (4, 'A', '2026-05-01 00:00:00', "
                        "'2026-01-01 00:00:00', 1)"));
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (5, 'B', '2026-01-01 00:00:00', 1)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (123, 1, 2, 1, 4)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (123, 2, 1.5, 0, 4)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (123, 2, 4, 0, 5)"));
    TFormRegEstoque_SaldoGradeCor f;
    // The tag carries the product code and is set before show(), since the grid is read right
    // after it.
    f.SetTag(123);
    f.show();
    tGrade *g = f.grid();
    EXPECT_TRUE(f.pnlFiliais()->isVisibleTo(&f));
    EXPECT_EQ(g->Linha(0), (QStringList{QStringLiteral("Cód."), QStringLiteral("Descrição"), QStringLiteral("Total"),
                                        QStringLiteral("MT"), QStringLiteral("Filial 2")}));
    ASSERT_EQ(g->RowCount(), 4);
    // Lot 4 has 2 + 1 = 3 in branch 1 and 1.5 in branch 2, together 4.5. Fractions print with
    // three decimals and whole quantities with none.
    EXPECT_EQ(g->Linha(1), (QStringList{QStringLiteral("4"), QStringLiteral("A (01/05/2026)"), QStringLiteral("4,500"),
                                        QStringLiteral("3"), QStringLiteral("1,500")}));
    EXPECT_EQ(g->Linha(2), (QStringList{QStringLiteral("5"), QStringLiteral("B"), QStringLiteral("4"), QStringLiteral("0"),
                                        QStringLiteral("4")}));
    // The last row adds up the columns: 4.5 + 4 = 8.5 overall, 3 in branch 1 and 1.5 + 4 = 5.5 in
    // branch 2.
    EXPECT_EQ(g->Linha(3), (QStringList{QString(), QStringLiteral("Total"), QStringLiteral("8,500"), QStringLiteral("3"),
                                        QStringLiteral("5,500")}));
    // the store/deposit split of the row, in the chosen branch's column
    g->SetRow(1);
    // Column 3 is branch MT, whose 3 for lot 4 splits into store 2 and deposit 1. Column 1, chosen
    // further down, is the description and has no branch to split.
    g->setCurrentCell(0, 3);
    f.btnF6Click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Local de Estoque\nDescrição:  A (01/05/2026)\n\n    Loja:  2\n    Depósito:  1"));
    g->setCurrentCell(0, 1);
    EXPECT_THROW(f.btnF6Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor selecionar uma coluna de filial."));
}

TEST_F(LocaisPesquisaTest, LeituraDoTextoDigitado)
{
    struct Caso { const char *entrada; bool prefixo; const char *texto; Currency qt; bool desconto, acrescimo; };
    // Text before "*" is the quantity, with a decimal comma; nothing before it gives 0, and no "*"
    // at all gives 1. D or A is taken off as discount or surcharge when prefixes are allowed and
    // digits follow, so DADO stays whole. In "2*D123" the quantity comes off first and the prefix
    // next. The raw value 25000 is 2.5, as Currency keeps four decimals.
    const Caso casos[] = {
        {"3*12", false, "12", Currency(3), false, false},
        {"2,5*ARAME", false, "ARAME", Currency::fromRaw(25000), false, false},
        {"*12", false, "12", Currency(0), false, false},
        {"D123", true, "123", Currency(1), true, false},
        {"A123", true, "123", Currency(1), false, true},
        {"D123", false, "D123", Currency(1), false, false},
        {"DADO", true, "DADO", Currency(1), false, false},
        {"2*D123", true, "123", Currency(2), true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        const TextoPesquisa t = est_LeTextoPesquisa(QString::fromUtf8(c.entrada), c.prefixo);
        EXPECT_EQ(t.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.quantidade, c.qt);
        EXPECT_EQ(t.desconto, c.desconto);
        EXPECT_EQ(t.acrescimo, c.acrescimo);
    }
    EXPECT_THROW(est_LeTextoPesquisa(QStringLiteral("x*12"), false), EAbort);
}

TEST_F(LocaisPesquisaTest, PesquisaPreencheOItemCorrente)
{
    // one hit: no dialog
    ASSERT_TRUE(est_PesquisaItem(QStringLiteral("3*123")));
    EXPECT_EQ(mostrado, 0);
    EXPECT_EQ(CheckCadEstoque().codigo, 123);
    EXPECT_EQ(CheckCadEstoque().quantidade, Currency(3));
    EXPECT_EQ(CheckCadEstoque().nome, QStringLiteral("CANETA AZUL"));
    EXPECT_EQ(CheckCadEstoque().venda, Currency(3));
    EXPECT_EQ(CheckCadEstoque().codigoExibido, QStringLiteral("123"));
    // The shared query must be closed after the look-up; the data stays available in
    // CheckCadEstoque.
    EXPECT_FALSE(Dados().tQry1.Active());

    // a fraction of a whole unit is refused, the look-up still ends true
    ASSERT_TRUE(est_PesquisaItem(QStringLiteral("2,5*123")));
    // A true result does not prove that an item was found: here the current item is empty, so a
    // caller has to check codigo as well. Product 200 is sold in KG and takes the same 2.5.
    EXPECT_EQ(CheckCadEstoque().codigo, 0);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item de unidade inteiro.\nNão é possível operar com quantidade fracionada."));
    ASSERT_TRUE(est_PesquisaItem(QStringLiteral("2,5*200")));
    EXPECT_EQ(CheckCadEstoque().codigo, 200);

    // several hits show the dialog; the person's choice is kept as the last search
    ASSERT_TRUE(est_PesquisaItem(QStringLiteral("CANETA")));
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(CheckCadEstoque().codigo, 123);
    // an empty text searches the last text again and always shows the dialog
    ASSERT_TRUE(est_PesquisaItem(QString()));
    // The text searched is CANETA, kept by the fake dialog when it chose a row in the previous
    // search.
    EXPECT_EQ(mostrado, 2);

    // leaving without a choice: false and an empty current item
    escolhe = false;
    EXPECT_FALSE(est_PesquisaItem(QStringLiteral("CANETA")));
    // The cancel also clears product 123, left as current item by the search before it.
    EXPECT_EQ(CheckCadEstoque().codigo, 0);

    // "0" aborts silently, with the one-shot texts cleared
    mensagens.limpa();
    tFiltroAuxiliarPesquisa aux;
    aux.notaFiscal = 5;
    est_DefineFiltroAuxiliarPesquisa(aux);
    EXPECT_THROW(est_PesquisaItem(QStringLiteral("0")), EAbort);
    EXPECT_TRUE(mensagens.textos().isEmpty());
    // The auxiliary filter serves one search. It has to go even when the search aborts, or it
    // would narrow the next, unrelated one.
    EXPECT_FALSE(EstadoDaPesquisa().filtroAuxiliar.Ativo());
}

TEST_F(LocaisPesquisaTest, PrefixoDeDescontoSoComDescontoNoItem)
{
    SessaoAtual().inicio.limiteDescontoPdv = true;
    ASSERT_TRUE(est_PesquisaItem(QStringLiteral("D123")));
    EXPECT_EQ(CheckCadEstoque().codigo, 123);
    // The D is read as a prefix and the product is found, but the discount is dropped because
    // descitem is not set on the product yet.
    EXPECT_FALSE(CheckCadEstoque().desconto);
    Exec(QStringLiteral("UPDATE estoque SET descitem = '1' WHERE codigo = 123"));
    ASSERT_TRUE(est_PesquisaItem(QStringLiteral("D123")));
    EXPECT_TRUE(CheckCadEstoque().desconto);
    ASSERT_TRUE(est_PesquisaItem(QStringLiteral("A123")));
    EXPECT_TRUE(CheckCadEstoque().acrescimo);
    // Discount and surcharge exclude each other, so A123 must not inherit the discount of the
    // search before.
    EXPECT_FALSE(CheckCadEstoque().desconto);

    SetFabricaDialogoPesquisa(nullptr);
    // Without a factory even an exact code, which would need no dialog, is refused with a message.
    EXPECT_FALSE(est_PesquisaItem(QStringLiteral("123")));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
}

TEST_F(LocaisPesquisaTest, AjudantesDaPesquisa)
{
    EXPECT_EQ(est_CasasDecimaisQt(QStringLiteral(" und ")), 0);
    EXPECT_EQ(est_CasasDecimaisQt(QStringLiteral("KG")), 3);
    // The status is compared after trimming and ignoring case, so " a" is active. An empty status
    // counts as inactive and aborts.
    EXPECT_TRUE(est_ChecaItemInativo(QStringLiteral(" a")));
    EXPECT_THROW(est_ChecaItemInativo(QString()), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item INATIVO:  Não é possível seguir com a movimentação.\nA ativação pode ser "
                                                 "realizada no cadastro (ficha do item), no campo \"Situação\"."));

    EXPECT_TRUE(est_ChecaMultiplo(true, Currency(10), Currency(6))) << "control off";
    Config(QStringLiteral("Est_FatorMultiplo"), QStringLiteral("TRUE"));
    EXPECT_TRUE(est_ChecaMultiplo(true, Currency(12), Currency(6)));
    // The first argument chooses how a failure is reported: false just returns false, true shows
    // the message and aborts. 12 is 2 x 6 and passes, 10 is no multiple of 6.
    EXPECT_FALSE(est_ChecaMultiplo(false, Currency(10), Currency(6)));
    EXPECT_THROW(est_ChecaMultiplo(true, Currency(10), Currency(6)), EAbort);
    const QString m = mensagens.ultimo();
    EXPECT_TRUE(m.startsWith(QStringLiteral("O item só poderá ser movimentado pela quantidade múltipla estabelecida no "
                                            "cadastro.\nExemplos:\n\n    1  x  6  =  Qtd.:  6\n")));
    EXPECT_TRUE(m.contains(QStringLiteral("    4  x  6  =  Qtd.:  24\n    --\n    5  x  6")));
    EXPECT_TRUE(m.endsWith(QStringLiteral("    10  x  6  =  Qtd.:  60\n")));

    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'T18', 18)"));
    Exec(QStringLiteral("UPDATE estoque SET aliquota = 1"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, obs) VALUES (123, '7891000100103', 'CAIXA')"));
    EXPECT_EQ(est_ObsCodBarras(QStringLiteral("7891000100103")), QStringLiteral("CAIXA"));
    EXPECT_EQ(est_LocalizaCodBarras(QStringLiteral("7891000100103")), 123);
    // An unknown barcode gives 0 and a message, not an exception.
    EXPECT_EQ(est_LocalizaCodBarras(QStringLiteral("7890000000000")), 0);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não há mercadoria registrada com o código '7890000000000'."));
    EXPECT_FALSE(est_PegaProduto(QString(), 0, true));
    ASSERT_TRUE(est_PegaProduto(QString(), 124, false));
    // est_PegaProduto leaves its row in the data set of the shared stored procedure, so it must be
    // read before another call uses that procedure.
    EXPECT_EQ(Dados().StoredProc().DataSet().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("CANETA VERMELHA"));
    ASSERT_TRUE(est_PegaProduto(QStringLiteral("7891000100103"), 123, false));
    EXPECT_EQ(Dados().StoredProc().DataSet().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 123);

    // a product without an ICMS rate is found by its barcode as by its code
    Exec(QStringLiteral("UPDATE estoque SET aliquota = NULL WHERE codigo = 124"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (124, '7891000100110')"));
    EXPECT_EQ(est_LocalizaCodBarras(QStringLiteral("7891000100110")), 124);
    ASSERT_TRUE(est_PegaProduto(QString(), 124, false));
    // The missing rate arrives as a null field; the product row must not disappear because of it.
    EXPECT_TRUE(Dados().StoredProc().DataSet().FieldByName(QStringLiteral("ICMS")).IsNull());
}

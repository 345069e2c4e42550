// The product search: its statement over a small catalogue (codes,
// barcodes, names, inactive items, prices), the dialog as the look-up drives
// it, and the filter form.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/pesquisa/FuncoesEstPesquisaFiltro.h"
#include "stock/pesquisa/MontaPesquisa.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// Runs the whole-result statement and returns the codes as a set, which drops both order and
// repeated products. A test that cares about them passes linhas, where each row is appended in
// order; the list is not cleared first, so a caller that reuses it has to empty it. The sql
// argument hands out the text, to check that a value was bound and not written in.
std::set<int> Codigos(const ParametrosPesquisaEstoque &p, QString *sql = nullptr, QList<int> *linhas = nullptr)
{
    const SqlPesquisaEstoque s = est_MontaPesquisa(p);
    if (sql) *sql = s.sql;
    TQuery q;
    SQL_Consulta(s.sql, s.params, &q);
    std::set<int> r;
    for (q.First(); !q.Eof(); q.Next()) {
        r.insert(q.FieldByName(QStringLiteral("CODIGO")).AsInteger());
        if (linhas) linhas->append(q.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    }
    return r;
}

QStringList Catalogo()
{
    TQuery c;
    // The false condition brings no row but still opens the result with its columns. The search
    // gets these names through camposCatalogo, in upper case, so the statement under test knows
    // the columns the test database really has.
    c.SetSQL(QStringLiteral("SELECT * FROM estoque WHERE 1 = 0"));
    c.Open();
    QStringList r;
    for (int i = 0; i < c.FieldCount(); ++i) r << c.Fields(i).FieldName().toUpper();
    return r;
}

// Waits for the count the dialog runs apart from its first page.
void EsperaTotal(const TFormFuncoesEstPesquisa &f)
{
    // The count arrives through the event loop, so the loop must keep running while the test
    // waits. The ten seconds keep a lost count from hanging the run. A failed ASSERT leaves this
    // helper alone; the caller goes on and fails at its own checks of the total.
    QDeadlineTimer prazo(10000);
    while (!f.TotalConhecido() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(f.TotalConhecido());
}

} // namespace

// A small catalogue whose codes, names and barcodes collide on purpose, with the global state of
// the search reset before each test. Last row, filter, price tables and the switch for inactive
// items outlive the window, so a test that skipped this could see the choices of the one before.
class PesquisaTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        // The text "12" reaches three products by three ways: the code of this one, the start of
        // the name of 125 and a barcode of 31. A search that mixes up the ways, or forgets one,
        // gives a different set.
        Produto(12, QStringLiteral("ARROZ BRANCO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(10));
        Produto(125, QStringLiteral("12 PARAFUSOS"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(5));
        Produto(30, QStringLiteral("PRETO FEIJAO TIPO 1"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(8));
        Produto(31, QStringLiteral("FEIJAO CARIOCA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(7));
        Produto(40, QStringLiteral("D'AGUA MINERAL"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(2));
        Produto(50, QStringLiteral("ARROZ INATIVO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(3));
        Exec(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE codigo = 50"));
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (31, '12', 1)"));
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (30, '7891000', 1)"));
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (30, '7891001', 6)"));
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (30, 'F0001', 1)"));
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (50, '555', 1)"));
        base.camposCatalogo = Catalogo();
        base.filial = 1;
        est_LimpaFiltroPesquisa();
        LimpaTabelasPesquisa();
        PesquisaIncluiInativos() = false;
        UltimaPesquisaRegistro() = {};
        EstadoDaPesquisa() = EstadoPesquisa{};
        RegistraPesquisaEstoque();
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        Dados().tQry1.Close();
        EstoqueTest::TearDown();
    }
    // Copies base, so a test can change its parameters freely without touching those of its next
    // search. The flag ativo tells the search inside the dialog from the one tried before it
    // opens: the first also looks at the start of the names, the second takes codes and barcodes.
    ParametrosPesquisaEstoque Com(const QString &texto, bool ativo)
    {
        ParametrosPesquisaEstoque p = base;
        p.texto = texto;
        p.dialogoAtivo = ativo;
        return p;
    }
    ParametrosPesquisaEstoque base;
};

TEST_F(PesquisaTest, TextoDaPesquisaEncontraCodigosCodigosDeBarrasENomes)
{
    struct Caso
    {
        const char *nome;
        QString texto;
        bool ativo;
        bool rapida;
        std::set<int> esperado;
    };
    // The first two cases show the difference the window makes for "12": before it opens, 12 and
    // 31; inside it, 125 as well, whose name begins with the text. "FEIJAO PRETO" finds "PRETO
    // FEIJAO TIPO 1" word by word in the quick search, but as a plain prefix it finds nothing.
    const Caso casos[] = {
        {"pre-pesquisa: codigo exato e codigo de barras", QStringLiteral("12"), false, false, {12, 31}},
        {"no dialogo: tambem nomes que comecam pelo texto", QStringLiteral("12"), true, false, {12, 31, 125}},
        {"sete digitos nao sao codigo, sao codigo de barras", QStringLiteral("7891000"), false, false, {30}},
        {"prefixo do nome", QStringLiteral("FEIJAO"), true, false, {31}},
        {"consulta rapida: palavras em qualquer ordem", QStringLiteral("FEIJAO PRETO"), true, true, {30}},
        {"sem consulta rapida o texto inteiro e prefixo", QStringLiteral("FEIJAO PRETO"), true, false, {}},
        {"%% digitado e curinga", QStringLiteral("%CARIOCA"), true, false, {31}},
        {"inativo nao aparece pelo codigo", QStringLiteral("50"), false, false, {}},
        {"inativo nao aparece pelo codigo de barras", QStringLiteral("555"), true, false, {}},
    };
    for (const Caso &c : casos) {
        ParametrosPesquisaEstoque p = Com(c.texto, c.ativo);
        p.consultaRapida = c.rapida;
        EXPECT_EQ(Codigos(p), c.esperado) << c.nome;
    }
    ParametrosPesquisaEstoque modo1 = Com(QStringLiteral("12"), false);
    // Mode 1 leaves the barcodes out, so product 31, found above by its barcode 12, disappears.
    // The exact-code option below has the same result by another way and holds inside the dialog
    // too, where the start of the name of 125 would otherwise count.
    modo1.modoCodificacao = 1;
    EXPECT_EQ(Codigos(modo1), (std::set<int>{12})) << "so codigo interno";
    ParametrosPesquisaEstoque exato = Com(QStringLiteral("12"), true);
    exato.codigoExato = true;
    EXPECT_EQ(Codigos(exato), (std::set<int>{12})) << "codigo exato ignora o codigo de barras";

    ParametrosPesquisaEstoque inativos = Com(QStringLiteral("50"), false);
    inativos.incluiInativos = true;
    EXPECT_EQ(Codigos(inativos), (std::set<int>{50}));
    ParametrosPesquisaEstoque aux = Com(QStringLiteral("555"), true);
    // the caller's restriction replaces the base condition (the inactive 50
    // is found) and comes in bound
    Exec(QStringLiteral("INSERT INTO fc_nfi (codigo, seq, codprod) VALUES (77, 1, 50)"));
    aux.filtroAuxiliar.notaFiscal = 77;
    EXPECT_EQ(Codigos(aux), (std::set<int>{50}));
    const SqlPesquisaEstoque sa = est_MontaPesquisa(aux);
    EXPECT_FALSE(sa.sql.contains(QStringLiteral("77")));
}

TEST_F(PesquisaTest, AspasNoTextoSaoValorDoParametro)
{
    QString sql;
    // The apostrophe reaches the engine as part of a bound value. That is why the text finds
    // "D'AGUA MINERAL", why no part of it shows in the statement, and why the last text, which
    // looks like a condition, is just a name that no product has.
    EXPECT_EQ(Codigos(Com(QStringLiteral("D'AGUA"), true), &sql), (std::set<int>{40}));
    EXPECT_FALSE(sql.contains(QStringLiteral("AGUA")));
    EXPECT_EQ(Codigos(Com(QStringLiteral("X' OR 1=1 --"), true)), std::set<int>{});
}

TEST_F(PesquisaTest, ColunaDeCodigoDeBarrasListaUmaLinhaPorCodigo)
{
    ParametrosPesquisaEstoque p = Com(QStringLiteral("PRETO"), true);
    p.exibeEan = true;
    QList<int> linhas;
    Codigos(p, nullptr, &linhas);
    // Two of the three barcodes of product 30 give a row each. The list from Codigos is compared
    // instead of the set, which would show a single 30 in either case.
    EXPECT_EQ(linhas, (QList<int>{30, 30})) << "duas linhas; o codigo F nao soma";
    ParametrosPesquisaEstoque pre = Com(QStringLiteral("30"), false);
    pre.exibeEan = true;
    linhas.clear();
    Codigos(pre, nullptr, &linhas);
    EXPECT_EQ(linhas, (QList<int>{30})) << "pre-pesquisa por codigo nao abre por codigo de barras";
}

TEST_F(PesquisaTest, PrecoDoPlanoDaPromocaoEDaEmbalagem)
{
    const QDate hoje = QDate::currentDate();
    // Products 12 and 30 follow the percentage of a plan; 31 gets a price of its own in plan 2;
    // 125 has neither but is on promotion from yesterday to tomorrow. Each source of a price can
    // thus be seen in a product of its own.
    Exec(QStringLiteral("UPDATE estoque SET descplano = '1' WHERE codigo IN (12, 30)"));
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi, tabpreco) VALUES (2, 'ATACADO', 10, '1')"));
    Exec(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda) VALUES (31, 2, 6.5)"));
    SQL_Executa(QStringLiteral("INSERT INTO ipromoc (codigo, codprod, promocv, data1, data2, codfil) VALUES (1, 125, 4, :a, :b, 1)"),
                {{QStringLiteral("a"), hoje.addDays(-1)}, {QStringLiteral("b"), hoje.addDays(1)}});

    auto preco = [](const ParametrosPesquisaEstoque &p, int codigo, const char *campo = "VENDA") {
        const SqlPesquisaEstoque s = est_MontaPesquisa(p);
        TQuery q;
        SQL_Consulta(s.sql, s.params, &q);
        EXPECT_TRUE(q.Locate(QStringLiteral("CODIGO"), codigo)) << codigo;
        return q.FieldByName(QLatin1String(campo)).AsCurrency();
    };
    ParametrosPesquisaEstoque sem = Com(QStringLiteral("%"), true);
    EXPECT_EQ(preco(sem, 12), Currency(10));
    EXPECT_EQ(preco(sem, 125), Currency(4)) << "promocao do item em vigor";
    EXPECT_EQ(preco(sem, 125, "FLAGPROMOCAO"), Currency(1));
    EXPECT_EQ(preco(sem, 125, "VENDAPADRAO"), Currency(5));

    ParametrosPesquisaEstoque plano = sem;
    plano.plano = 2;
    // With 10 per cent, product 12 rises from 10 to 11. Product 31 takes its plan price of 6.5,
    // written as 65000 because the raw value counts ten-thousandths. Product 125 stays at its base
    // price of 5: its promotional 4 counts without a plan, not within one.
    plano.percentualPlano = Currency(10);
    // The price tables are loaded after the plan is inserted, and the one found adds a column to
    // the search named after the plan's code: plan 2 gives PRECO_TABELA_2.
    plano.tabelas = carregaTabelas();
    ASSERT_EQ(plano.tabelas.size(), 1);
    EXPECT_EQ(preco(plano, 12), Currency(11)) << "percentual do plano";
    EXPECT_EQ(preco(plano, 31), Currency::fromRaw(65000)) << "preco do plano";
    EXPECT_EQ(preco(plano, 125), Currency(5)) << "sem descplano, preco base; a promocao do item nao vale no plano";
    EXPECT_EQ(preco(plano, 12, "PRECO_TABELA_2"), Currency(11));
    EXPECT_EQ(preco(plano, 31, "PRECO_TABELA_2"), Currency::fromRaw(65000));

    ParametrosPesquisaEstoque emb = Com(QStringLiteral("7891001"), true);
    // The text searched is the barcode of the package of 6, so the price shown is that of the
    // package: 8 x 6 = 48.
    emb.embalagemPorItem = true;
    EXPECT_EQ(preco(emb, 30), Currency(48)) << "fator 6 da embalagem";
}

TEST_F(PesquisaTest, FiltroRestringeEDescreveOBanner)
{
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (31, 1, 2, 0)"));
    ParametrosPesquisaEstoque p = Com(QStringLiteral("%"), true);
    p.filtro.Ativo = true;
    p.filtro.SaldoPositivo = true;
    EXPECT_EQ(Codigos(p), (std::set<int>{31}));
    p.filtro.SaldoPositivo = false;
    p.filtro.Tipo = QStringLiteral("F");
    // The range goes into the condition as text with decimal points, and both ends count: 125
    // costs 5, 31 costs 7 and 30 costs 8. The balance filter is turned off first, since product 31
    // alone has a balance.
    p.filtro.FaixaValor = QStringLiteral("5.00 AND 8.00");
    EXPECT_EQ(Codigos(p), (std::set<int>{30, 31, 125}));

    struct Caso { tEst_FiltroPesquisa f; QString texto; };
    // The braces fill the fields by position, so these lines depend on the order in which
    // tEst_FiltroPesquisa declares them. Without a kind, the third filter gets the general text,
    // followed by the note about the balance.
    tEst_FiltroPesquisa sub{true, QStringLiteral("S"), 3, 9, QStringLiteral("BEBIDAS"), QStringLiteral("ACME"), {}, true};
    tEst_FiltroPesquisa faixa{true, QStringLiteral("F"), 0, 0, QStringLiteral("1,00 a 2,00"), {}, {}, false};
    tEst_FiltroPesquisa saldo{true, {}, 0, 0, {}, {}, {}, true};
    const Caso casos[] = {
        {sub, QStringLiteral("Subgrupo :: BEBIDAS  Fabricante :: ACME - Somente saldo Positivo")},
        {faixa, QStringLiteral("Faixa de Valor :: 1,00 a 2,00")},
        {saldo, QStringLiteral("Filtro ativado - Atenção para as configurações! - Somente saldo Positivo")},
    };
    for (const Caso &c : casos) EXPECT_EQ(est_TextoFiltroPesquisa(c.f), c.texto);
}

TEST_F(PesquisaTest, DialogoEscEsvaziaAListaEDepoisFecha)
{
    bool ficouAberto = false;
    // The window runs inside est_PesquisaItem, so the script acts in the person's place while it
    // is open, and the checks that need it open are made there. The cast relies on this being the
    // dialog the search shows.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<TFormFuncoesEstPesquisa &>(d);
        ASSERT_TRUE(Dados().tQry1.Active());
        f.FormKeyDown(Qt::Key_Escape);
        // After the first Esc the list is closed and the window is still there; the second Esc
        // leaves it. The variable carries this out of the script, to be checked after the dialog
        // is gone.
        ficouAberto = f.isVisible() && !Dados().tQry1.Active();
        f.FormKeyDown(Qt::Key_Escape);
    });
    EXPECT_FALSE(est_PesquisaItem(QStringLiteral("%")));
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(CheckCadEstoque().codigo, 0);
}

// The switch a screen sets for one lookup (the movement history finds
// inactive products) ends with that lookup also when its pre-search gave
// one row and the window never opened: the next lookup lists no inactive item.
TEST_F(PesquisaTest, InativosSoNaPesquisaQueOsPediu)
{
    Dialogos::SetRoteiro([](QDialog &) {});
    // The code 50 is found by the pre-search, which returns without a window, so the switch cannot
    // be reset by a window closing. The second lookup of the same text must fail, which proves
    // that the first one turned the switch off.
    PesquisaIncluiInativos() = true;
    EXPECT_TRUE(est_PesquisaItem(QStringLiteral("50")));
    EXPECT_EQ(CheckCadEstoque().codigo, 50);
    EXPECT_FALSE(PesquisaIncluiInativos());
    EXPECT_FALSE(est_PesquisaItem(QStringLiteral("50")));
}

TEST_F(PesquisaTest, SelecaoVoltaAMesmaLinhaNaProximaPesquisaVazia)
{
    // one product found by the pre-search: no window
    int mostrado = 0;
    // The script counts the windows. Before the window opens, the text 125 matches the code of one
    // product and nothing else, so that product is chosen at once and the count stays at 0.
    Dialogos::SetRoteiro([&](QDialog &) { ++mostrado; });
    EXPECT_TRUE(est_PesquisaItem(QStringLiteral("125")));
    EXPECT_EQ(mostrado, 0);
    EXPECT_EQ(CheckCadEstoque().codigo, 125);

    // "12": the code and the barcode; the person picks the second row
    Dialogos::SetRoteiro([&](QDialog &d) {
        ++mostrado;
        TQuery &q = Dados().tQry1;
        ASSERT_EQ(q.RecordCount(), 2);
        q.Locate(QStringLiteral("CODIGO"), 31);
        static_cast<TFormFuncoesEstPesquisa &>(d).Selecionar();
    });
    EXPECT_TRUE(est_PesquisaItem(QStringLiteral("12")));
    EXPECT_EQ(CheckCadEstoque().codigo, 31);

    // an empty text searches "12" again, on that row; leaving chooses nothing
    int codigo = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<TFormFuncoesEstPesquisa &>(d);
        // Reading 0 when no result is open lets one script serve both calls. The first gives 31,
        // the row chosen before; the second gives 0, because the window was left without a choice
        // and no earlier text is searched again.
        codigo = Dados().tQry1.Active() ? Dados().tQry1.FieldByName(QStringLiteral("CODIGO")).AsInteger() : 0;
        f.FormKeyDown(Qt::Key_Escape);
        f.FormKeyDown(Qt::Key_Escape);
    });
    EXPECT_FALSE(est_PesquisaItem(QString()));
    EXPECT_EQ(codigo, 31);
    // the lookup after that starts empty
    EXPECT_FALSE(est_PesquisaItem(QString()));
    EXPECT_EQ(codigo, 0);
}

TEST_F(PesquisaTest, LimiteDeLinhasEOrdenacao)
{
    // A limit of 2 cuts the list although the text matches more products than that, and the status
    // line says so. The value is put back to 0, which means no limit, before the rest of the test.
    Config(QStringLiteral("DatabasePacketRecords"), QStringLiteral("2"));
    TFormFuncoesEstPesquisa f;
    f.show();
    f.SetTextoPesquisa(QStringLiteral("%"));
    f.btnPesqClick();
    EXPECT_EQ(Dados().tQry1.RecordCount(), 2);
    EXPECT_EQ(f.Status(), QStringLiteral(" Listado primeiros 2 Registro(s)."));
    Config(QStringLiteral("DatabasePacketRecords"), QStringLiteral("0"));

    // the user's column layout comes back at the next search
    f.dbGrid()->AplicaLayout({QStringLiteral("NOME"), QStringLiteral("CODIGO")});
    // The layout is saved once, by hand, with the name before the code. The loop below opens two
    // windows in turn: the second would show other columns if placing them in the first had
    // written something over the saved layout.
    f.Layout().Salvar();
    f.btnPesqClick();
    EXPECT_EQ(f.dbGrid()->CamposVisiveis().join(u';').toUpper().split(u';'), (QStringList{QStringLiteral("NOME"), QStringLiteral("CODIGO")}));
    for (int i = 0; i < 2; ++i) {
        // the dialogs opened afterwards read it too: placing the columns saves nothing
        TFormFuncoesEstPesquisa outra;
        outra.SetTextoPesquisa(QStringLiteral("ARROZ"));
        outra.btnPesqClick();
        EXPECT_EQ(outra.dbGrid()->CamposVisiveis().join(u';').toUpper().split(u';'),
                  (QStringList{QStringLiteral("NOME"), QStringLiteral("CODIGO")}))
            << i;
    }

    // A first call for a field sorts it upwards and a second call for the same field turns it
    // round: code 12 comes first, then 125, the highest active code. A new search drops this order
    // and goes back to the name.
    f.OrdenaPorCampo(QStringLiteral("CODIGO"));
    EXPECT_TRUE(f.UltimoSql().contains(QStringLiteral(" ORDER BY CODIGO")));
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 12);
    EXPECT_TRUE(Dados().tQry1.FieldByName(QStringLiteral("CODIGO")).DisplayLabel().endsWith(QStringLiteral(" «")));
    f.OrdenaPorCampo(QStringLiteral("CODIGO"));
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 125);
    f.btnPesqClick();
    EXPECT_TRUE(f.UltimoSql().contains(QRegularExpression(QStringLiteral("ORDER BY \\+?e\\.nome")))) << "a ordem vale para uma pesquisa";
    mensagens.limpa();
    EXPECT_THROW(f.OrdenaPorCampo(QStringLiteral("OBS_ITEM")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível ordenar pelo campo OBS_ITEM!"));
    f.hide();
}

// Under the row limit the row to go back to is found past the first page
// when its product moved there (a new name, as after F4).
TEST_F(PesquisaTest, ComLimiteVoltaAoProdutoQueMudouDeLugar)
{
    {
        TransacaoSql t;
        for (int i = 1; i <= 230; ++i)
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, venda, situacao) VALUES (:c, :n, '00', 'UN', 1, 'A')"),
                        {{QStringLiteral("c"), 1000 + i}, {QStringLiteral("n"), QStringLiteral("LAPIS %1").arg(i, 3, 10, QLatin1Char('0'))}});
        t.Confirma();
    }
    Config(QStringLiteral("DatabasePacketRecords"), QStringLiteral("300"));
    // Product 1010 moves from the tenth place to the last by its new name, while the mark set
    // below still says row 10. The search has to go by the product, not by the number, and look
    // beyond the first page, to land on row 230.
    Exec(QStringLiteral("UPDATE estoque SET nome = 'LAPIS 999' WHERE codigo = 1010"));
    TFormFuncoesEstPesquisa f;
    f.SetTextoPesquisa(QStringLiteral("LAPIS"));
    UltimaPesquisaRegistro() = MarcaPesquisaEstoque{10, {1010, QString()}};
    f.btnPesqClick();
    TQuery &q = Dados().tQry1;
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 1010);
    EXPECT_EQ(q.RecNo(), 230);
    // a product no longer in the result: the first row
    UltimaPesquisaRegistro() = MarcaPesquisaEstoque{10, {7, QString()}};
    f.btnPesqClick();
    EXPECT_EQ(q.RecNo(), 1);
    Config(QStringLiteral("DatabasePacketRecords"), QStringLiteral("0"));
}

TEST_F(PesquisaTest, ApagarRecusaProdutoComMovimentacao)
{
    Exec(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, codfil, movto, quant) VALUES (1, 12, 1, 'VE', 1)"));
    TFormFuncoesEstPesquisa f;
    f.SetTextoPesquisa(QStringLiteral("ARROZ"));
    f.btnPesqClick();
    mensagens.respostas = {true};
    // Whether the refusal is raised or just shown is left open here; the message and the row still
    // in the table are what counts.
    try { f.Apagar(); } catch (const EAbort &) {}
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE codigo = 12")), 1);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não é possível excluir o item.")));

    f.SetTextoPesquisa(QStringLiteral("FEIJAO"));
    f.btnPesqClick();
    // no reference: the delete is tried; the database's own rule on the
    // product table refuses it, which is reported, not raised
    mensagens.respostas = {true};
    EXPECT_THROW(f.Apagar(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível confirmar a exclusão do registro."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE codigo = 31")), 1);
    EXPECT_TRUE(Dados().tQry1.Active());
}

TEST_F(PesquisaTest, FormularioDeFiltro)
{
    {
        // The forms live in blocks of their own, so the next one is built after the last is gone
        // and has to take its fields from the stored filter. That is how the ticked box is shown
        // to come back.
        TFormFuncoesEstPesquisa_Filtro f;
        f.show();
        f.Controle<QCheckBox>(QStringLiteral("boxEstPositivo"))->setChecked(true);
        mensagens.respostas = {true};
        f.btnOkClick();
    }
    EXPECT_TRUE(est_FiltroPesquisa().Ativo) << "so saldo positivo liga o filtro";
    EXPECT_TRUE(est_FiltroPesquisa().Tipo.isEmpty());
    {
        TFormFuncoesEstPesquisa_Filtro f;
        f.show();
        EXPECT_TRUE(f.Controle<QCheckBox>(QStringLiteral("boxEstPositivo"))->isChecked()) << "filtro guardado volta";
        f.Controle<QCheckBox>(QStringLiteral("boxEstPositivo"))->setChecked(false);
        // The fourth entry of the list is the price range, kind "F". The two values stay at 0, so
        // the range says nothing and the filter is stored with its kind but switched off.
        f.Controle<QComboBox>(QStringLiteral("boxOp1"))->setCurrentIndex(3);
        mensagens.respostas = {true};
        f.btnOkClick();
    }
    EXPECT_FALSE(est_FiltroPesquisa().Ativo) << "faixa de 0 a 0 nao liga";
    EXPECT_EQ(est_FiltroPesquisa().Tipo, QStringLiteral("F"));
    {
        TFormFuncoesEstPesquisa_Filtro f;
        f.show();
        f.Controle<QComboBox>(QStringLiteral("boxOp1"))->setCurrentIndex(3);
        f.Controle<TEditNum>(QStringLiteral("edtValor1"))->SetValor(Currency(5));
        f.Controle<TEditNum>(QStringLiteral("edtValor2"))->SetValor(Currency(2));
        mensagens.respostas = {true};
        EXPECT_THROW(f.btnOkClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Faixa de valor inválida. O Valor 1 tem que ser menor que o Valor 2."));
        // With the upper value raised from 2 to 8 the same form is accepted. The stored range
        // reads "5.00 AND 8.00", with the decimal points a statement needs, and goes into the
        // search below as it stands.
        f.Controle<TEditNum>(QStringLiteral("edtValor2"))->SetValor(Currency(8));
        mensagens.respostas = {true};
        f.btnOkClick();
    }
    EXPECT_TRUE(est_FiltroPesquisa().Ativo);
    EXPECT_EQ(est_FiltroPesquisa().FaixaValor, QStringLiteral("5.00 AND 8.00"));
    ParametrosPesquisaEstoque p = Com(QStringLiteral("%"), true);
    p.filtro = est_FiltroPesquisa();
    EXPECT_EQ(Codigos(p), (std::set<int>{30, 31, 125}));
    {
        TFormFuncoesEstPesquisa_Filtro f;
        f.show();
        mensagens.respostas = {true};
        f.btnF8Click();
    }
    EXPECT_FALSE(est_FiltroPesquisa().Ativo);
}

TEST_F(PesquisaTest, ColunasDosCadastrosLigadosAoProduto)
{
    Exec(QStringLiteral("INSERT INTO artigo (codigo, nome) VALUES (1, 'ALGODAO')"));
    Exec(QStringLiteral("INSERT INTO locais (codigo, nome) VALUES (2, 'GONDOLA')"));
    Exec(QStringLiteral("INSERT INTO piscof (codigo, descricao, saida, aliqpis, aliqcofins) VALUES (3, 'TRIBUTADO', '01', 1.65, 7.6)"));
    // The name similar stands in quotes here and below because it is a reserved word of SQL.
    Exec(QStringLiteral("INSERT INTO \"similar\" (codigo, nome, dtultalt, useralt) VALUES (4, 'ARROZES', '2026-01-01 00:00:00', 1)"));
    // Product 12 is tied to four registers and, through selink, to product 31. No line is
    // assigned, and LINHANOME must still exist and be empty: a join that required the register
    // would drop the product from the result.
    Exec(QStringLiteral("UPDATE estoque SET artigo = 1, local = 2, piscof = 3, \"similar\" = 4, selink = 31 WHERE codigo = 12"));
    const SqlPesquisaEstoque s = est_MontaPesquisa(Com(QStringLiteral("12"), false));
    TQuery q;
    SQL_Consulta(s.sql, s.params, &q);
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO"), 12));
    auto col = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    EXPECT_EQ(col("ARTIGONOME"), QStringLiteral("ALGODAO"));
    EXPECT_EQ(col("LOCALNOME"), QStringLiteral("GONDOLA"));
    EXPECT_EQ(col("PISCOFDESC"), QStringLiteral("TRIBUTADO"));
    EXPECT_EQ(col("CST_PISCOFINS"), QStringLiteral("01"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ALIQ_COFINS")).AsCurrency(), Currency::fromDouble(7.6));
    EXPECT_EQ(col("SIMILARNOME"), QStringLiteral("ARROZES"));
    EXPECT_EQ(col("SELINKNOME"), QStringLiteral("FEIJAO CARIOCA"));
    EXPECT_TRUE(col("LINHANOME").isEmpty());
}

TEST_F(PesquisaTest, ColunaDaTabelaDePrecoTemOFormatoDoPreco)
{
    RegistraModelosDoFrame(dados());
    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi, tabpreco) VALUES (2, 'ATACADO', 10, '1')"));
    // The window takes the plan from the shared state and the price table from at_planove. The
    // extra column gets the plan's name as its title and the format of the sale price, so that the
    // two prices look alike side by side.
    EstadoDaPesquisa().planoVendaAtual = 2;
    TFormFuncoesEstPesquisa d;
    d.SetTextoPesquisa(QStringLiteral("ARROZ"));
    d.Pesquisar();
    TQuery &q = Dados().tQry1;
    ASSERT_TRUE(q.Active());
    const TField *tabela = q.FindField(QStringLiteral("PRECO_TABELA_2"));
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->DisplayLabel(), QStringLiteral("ATACADO"));
    EXPECT_EQ(tabela->Propriedades().displayFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VENDA")).Propriedades().displayFormat, QStringLiteral("#,##0.00"));
}

namespace {

// The rows of a result as "code/barcode", in order.
QStringList Linhas(TQuery &q)
{
    QStringList r;
    // FindField gives null when the result has no barcode column, and the row then reads "12/"
    // instead of failing. Reading moves the current row of q to the end, so a caller that needs
    // its place must keep it.
    const TField *ean = q.FindField(QStringLiteral("EAN"));
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed() + u'/' + (ean ? ean->AsString().trimmed() : QString());
    return r;
}

QStringList Linhas(const SqlPesquisaEstoque &s)
{
    TQuery q;
    SQL_Consulta(s.sql, s.params, &q);
    return Linhas(q);
}

// The keys of each page, then its wide rows, in pages of `tamanho`, each
// page after the last key of the one before; `reverso` walks from the end.
QStringList LinhasPorPaginas(const ParametrosPesquisaEstoque &p, int tamanho, bool reverso = false)
{
    QStringList r;
    std::optional<PosicaoPesquisaEstoque> depois;
    // The limit of 1000 pages ends the loop if a page ever began again at the same key. Normally
    // it ends at the first page that brings no key.
    for (int paginas = 0; paginas < 1000; ++paginas) {
        // The next page is asked for by the last key read, not by a row number. On the first turn
        // there is no such key, and a null pointer stands for the start, or for the end when
        // reverso is set.
        const SqlPesquisaEstoque k = est_MontaChavesPesquisa(p, tamanho, depois ? &*depois : nullptr, reverso);
        TQuery qk;
        SQL_Consulta(k.sql, k.params, &qk);
        QList<ChavePesquisaEstoque> chaves;
        for (qk.First(); !qk.Eof(); qk.Next())
            chaves << ChavePesquisaEstoque{qk.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                                           k.joinEan ? qk.FieldByName(QStringLiteral("EAN")).AsString() : QString()};
        // The keys are read first and the wide rows fetched for them in a second statement, which
        // must give one row per key, the empty page included.
        const QStringList linhas = Linhas(est_MontaPaginaPesquisa(p, chaves, tamanho));
        EXPECT_EQ(linhas.size(), chaves.size());
        if (chaves.isEmpty()) break;
        // Going backwards, the last key of a page is the row nearest to the start. The wide rows
        // come in the order of display in both directions, so a whole page is put in front of what
        // was read before, without turning it round.
        depois = est_PosicaoDaChave(qk, qk.RecordCount() - 1);
        if (reverso) r = linhas + r;
        else r += linhas;
    }
    // The count has a statement of its own. Checking it here ties it to the pages in every test
    // that walks them: a row counted twice, or missed by the pages, shows at once.
    const SqlPesquisaEstoque c = est_MontaContagemPesquisa(p);
    TQuery qc;
    SQL_Consulta(c.sql, c.params, &qc);
    EXPECT_EQ(qc.FieldByName(QStringLiteral("TOTAL")).AsInteger(), r.size()) << "the count of every row";
    return r;
}

} // namespace

// The rows found through the indexes, whole or by keys and pages, are those
// of the plain statement that tests every product, in the same order.
TEST_F(PesquisaTest, IndicesDaoAsMesmasLinhasNaMesmaOrdem)
{
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (9, 'ACME ALIMENTOS', 'F')"));
    Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'GRAOS')"));
    Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (3, 'FEIJOES', 1)"));
    Exec(QStringLiteral("UPDATE estoque SET fabric = 9, subgrupo = 3 WHERE codigo IN (30, 31)"));
    Exec(QStringLiteral("UPDATE estoque SET codaux1 = 'REF-77', \"similar\" = 5 WHERE codigo = 12"));
    Exec(QStringLiteral("UPDATE estoque SET \"similar\" = 5, tipo = '04' WHERE codigo = 31"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (31, 1, 2, 0)"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (12, '7890000000017', 1)"));
    // The lower-case name and the second "FEIJAO CARIOCA" test what an index could change: letter
    // case in the comparison, and the order of equal names, where 31 must come before 61.
    Produto(60, QStringLiteral("arroz integral"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(9));
    Produto(61, QStringLiteral("FEIJAO CARIOCA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(7));
    // found by its name, its manufacturer's name and its barcode at once
    Produto(62, QStringLiteral("ACME FEIJAO PRETO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(6));
    // Product 62 is reached by its own name, by its manufacturer and by a barcode that reads ACME.
    // The keys statement looks these ways up separately, so it has to take care to list the
    // product once, or once per barcode when that column is shown.
    Exec(QStringLiteral("UPDATE estoque SET fabric = 9 WHERE codigo = 62"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (62, 'ACME', 1), (62, '7890000000062', 12)"));
    // a product without a name, found by its manufacturer's (where the engine puts nulls)
    Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, venda, situacao, fabric) VALUES (63, NULL, '00', 'UN', 4, 'A', 9)"));

    struct Caso
    {
        const char *nome;
        QString texto;
        std::function<void(ParametrosPesquisaEstoque &)> ajusta;
    };
    const auto ativo = [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; };
    const auto filtro = [](ParametrosPesquisaEstoque &p) {
        p.dialogoAtivo = true;
        p.filtro.Ativo = true;
    };
    // The cases cover different ways to find a row and different conditions that cut the result.
    // Among them are texts too short for a trigram, such as "%AR" with its two letters, where
    // another way must give the same rows.
    const Caso casos[] = {
        {"codigo na pre-pesquisa", QStringLiteral("12"), nullptr},
        {"codigo exato", QStringLiteral("12"), [](ParametrosPesquisaEstoque &p) { p.codigoExato = true; }},
        {"codigo de barras de 13 digitos", QStringLiteral("7890000000017"), nullptr},
        {"digitos no dialogo", QStringLiteral("12"), ativo},
        {"prefixo do nome", QStringLiteral("FEIJAO"), ativo},
        {"prefixo em minusculas", QStringLiteral("arroz"), ativo},
        {"curinga no meio", QStringLiteral("FEI%CARIOCA"), ativo},
        {"curinga no inicio", QStringLiteral("%CARIOCA"), ativo},
        {"curinga no inicio, trecho curto", QStringLiteral("%AR"), ativo},
        {"curinga no inicio, dois trechos", QStringLiteral("%FEI%CARIOCA"), ativo},
        {"so o curinga", QStringLiteral("%"), ativo},
        {"curinga no inicio, nome do fabricante", QStringLiteral("%ALIMENTOS"), ativo},
        {"curinga no inicio, codigo auxiliar", QStringLiteral("%77"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.codAux = true; }},
        {"codigo de barras valido, coluna de codigo de barras", QStringLiteral("7890000000062"),
         [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.exibeEan = true; }},
        {"sublinhado e curinga de um caractere", QStringLiteral("ARRO_"), ativo},
        {"nome do fabricante", QStringLiteral("ACME"), ativo},
        {"coluna de codigo de barras, achado por nome, fabricante e codigo de barras", QStringLiteral("ACME"),
         [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.exibeEan = true; }},
        {"codigo auxiliar", QStringLiteral("REF"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.codAux = true; }},
        {"consulta rapida", QStringLiteral("CARIOCA FEIJAO"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.consultaRapida = true; }},
        {"consulta rapida, palavra curta", QStringLiteral("DE"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.consultaRapida = true; }},
        {"consulta rapida, palavras curta e longa", QStringLiteral("BR arroz"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.consultaRapida = true; }},
        {"consulta rapida, aspas na palavra", QStringLiteral("D'AGUA \"MIN"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.consultaRapida = true; }},
        {"consulta rapida em minusculas", QStringLiteral("integral"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.consultaRapida = true; }},
        {"coluna de codigo de barras", QStringLiteral("PRETO"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.exibeEan = true; }},
        {"coluna de codigo de barras, achado pelo codigo de barras", QStringLiteral("7891001"),
         [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.exibeEan = true; }},
        {"embalagem por item", QStringLiteral("7891001"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.embalagemPorItem = true; }},
        {"inativos incluidos", QStringLiteral("ARROZ"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.incluiInativos = true; }},
        {"similares", QStringLiteral("ARROZ"), [](ParametrosPesquisaEstoque &p) { p.similar = 5; }},
        {"filtro de grupo", QStringLiteral("%"), [&](ParametrosPesquisaEstoque &p) { filtro(p); p.filtro.Tipo = QStringLiteral("G"); p.filtro.Codigo = 1; }},
        {"filtro de subgrupo", QStringLiteral("F"), [&](ParametrosPesquisaEstoque &p) { filtro(p); p.filtro.Tipo = QStringLiteral("S"); p.filtro.Codigo = 3; }},
        {"filtro de faixa de valor", QStringLiteral("%"),
         [&](ParametrosPesquisaEstoque &p) { filtro(p); p.filtro.Tipo = QStringLiteral("F"); p.filtro.FaixaValor = QStringLiteral("5.00 AND 8.00"); }},
        {"filtro de fabricante", QStringLiteral("FEIJAO"), [&](ParametrosPesquisaEstoque &p) { filtro(p); p.filtro.Fabricante = 9; }},
        {"filtro de saldo positivo", QStringLiteral("FEIJAO"), [&](ParametrosPesquisaEstoque &p) { filtro(p); p.filtro.SaldoPositivo = true; }},
        {"itens acabados", QStringLiteral("FEIJAO"),
         [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.filtroAcabados = true; p.fabricanteAcabado = 9; }},
        {"restricao da tela", QStringLiteral("ARROZ"), [](ParametrosPesquisaEstoque &p) { p.dialogoAtivo = true; p.filtroAuxiliar.semCompraInativa = true; }},
    };
    for (const Caso &c : casos) {
        ParametrosPesquisaEstoque p = Com(c.texto, false);
        if (c.ajusta) c.ajusta(p);
        ParametrosPesquisaEstoque plano = p;
        // With porIndices off the builder gives the plain statement, which serves as the
        // reference. The expected rows are thus not written out case by case: the three other ways
        // of reading, whole, forwards and backwards, are compared with it.
        plano.porIndices = false;
        const QStringList esperado = Linhas(est_MontaPesquisa(plano));
        EXPECT_EQ(Linhas(est_MontaPesquisa(p)), esperado) << c.nome;
        EXPECT_EQ(LinhasPorPaginas(p, 2), esperado) << c.nome;
        EXPECT_EQ(LinhasPorPaginas(p, 2, true), esperado) << c.nome << ", from the end";
    }
    // the fixture is not empty where it matters
    ParametrosPesquisaEstoque p = Com(QStringLiteral("FEIJAO"), true);
    // If both ways returned nothing the comparison above would pass, so a known result is checked
    // by its codes: two products with the same name, lower code first.
    EXPECT_EQ(LinhasPorPaginas(p, 2), (QStringList{QStringLiteral("31/"), QStringLiteral("61/")}));
    // Product 63 has no name. SQLite sorts nulls before the other values and PostgreSQL after
    // them, so it is expected at the head of the list on one and at the foot on the other.
    const QStringList todos = LinhasPorPaginas(Com(QStringLiteral("%"), true), 2);
    EXPECT_EQ(Dados().motor() == Motor::SQLite ? todos.first() : todos.last(), QStringLiteral("63/")) << "sem nome, onde ficam os nulos";
}

// A text that thousands of names hold (more than the trigram table is read
// for) is read from the names' index in order, a page at a time: the same
// rows in the same order as the plain statement, from either end, ties in
// the names and barcode rows included.
TEST_F(PesquisaTest, TextoDeMuitosNomesLidoPeloIndiceEmOrdem)
{
    // Of the 2800 names three in four are AZUL. The number at the end repeats every 700 and the
    // colour every 4, so a name is shared by four products, such as i = 1, 701, 1401 and 2101. One
    // in nine is inactive. Codes fall as i grows, so the order of insertion cannot pass for the
    // order by code.
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2800) "
                        "INSERT INTO estoque (codigo, nome, tipo, un, venda, situacao) SELECT 90000 - i, "
                        "CASE WHEN i % 4 = 0 THEN 'CANETA VERDE ' ELSE 'CANETA AZUL ' END || (i % 700), '00', 'UN', 1, "
                        "CASE WHEN i % 9 = 0 THEN 'I' ELSE 'A' END FROM n"));
    // Product 89999 comes from i = 1, an active "CANETA AZUL 1" and one of four products of that
    // name. Its two barcodes give it two rows in the case with the barcode column.
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (89999, '7890000000901', 1), (89999, '7890000000918', 12)"));
    struct Caso
    {
        const char *nome;
        QString texto;
        bool rapida;
        bool ean;
    };
    const Caso casos[] = {
        {"palavra", QStringLiteral("AZUL"), true, false},
        {"curinga no inicio", QStringLiteral("%AZUL"), false, false},
        {"curinga no inicio, coluna de codigo de barras", QStringLiteral("%AZUL"), false, true},
        {"prefixo", QStringLiteral("CANETA"), false, false},
    };
    for (const Caso &c : casos) {
        ParametrosPesquisaEstoque p = Com(c.texto, true);
        p.consultaRapida = c.rapida;
        p.exibeEan = c.ean;
        ParametrosPesquisaEstoque plano = p;
        plano.porIndices = false;
        const QStringList esperado = Linhas(est_MontaPesquisa(plano));
        ASSERT_GT(esperado.size(), 300) << c.nome;
        EXPECT_EQ(LinhasPorPaginas(p, 100), esperado) << c.nome;
        EXPECT_EQ(LinhasPorPaginas(p, 100, true), esperado) << c.nome << ", from the end";
    }
}

// Pages of searches of one kind share their statement: each page still
// shows the package of its own barcode.
TEST_F(PesquisaTest, PaginaDeCadaPesquisaTemOsValoresDela)
{
    // The first barcode comes back in the third turn. With the statement shared, values left over
    // from the turn before would show: a factor of 1 where the package has 6, or the reverse.
    for (const auto &[texto, fator] : {std::pair{"7891001", 6}, std::pair{"7891000", 1}, std::pair{"7891001", 6}}) {
        ParametrosPesquisaEstoque p = Com(QString::fromLatin1(texto), true);
        p.embalagemPorItem = true;
        const SqlPesquisaEstoque k = est_MontaChavesPesquisa(p, 10);
        TQuery qk;
        SQL_Consulta(k.sql, k.params, &qk);
        ASSERT_EQ(qk.RecordCount(), 1) << texto;
        const SqlPesquisaEstoque pag = est_MontaPaginaPesquisa(p, {{qk.FieldByName(QStringLiteral("CODIGO")).AsInteger(), QString()}}, 10);
        TQuery q;
        SQL_Consulta(pag.sql, pag.params, &q);
        ASSERT_EQ(q.RecordCount(), 1) << texto;
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 30) << texto;
        EXPECT_EQ(q.FieldByName(QStringLiteral("FATOREAN")).AsInteger(), fator) << texto;
    }
}

// With a manufacturer filter, SQLite finds the rows of a name prefix by the
// manufacturer's index, not by one of the name's (fewer rows to read).
TEST_F(PesquisaTest, FiltroDeFabricanteNaoLeAsLinhasPeloIndiceDoNome)
{
    if (Dados().motor() != Motor::SQLite) GTEST_SKIP() << "the planner's choice is SQLite's";
    // Asks SQLite for its plan of the keys statement instead of running it. The description of a
    // step is the last column of that result; in upper case the index names compare without regard
    // to how they were written at creation.
    const auto plano = [this](int fabricante) {
        ParametrosPesquisaEstoque p = Com(QStringLiteral("FEIJAO"), true);
        p.filtro.Ativo = fabricante > 0;
        p.filtro.Fabricante = fabricante;
        const SqlPesquisaEstoque k = est_MontaChavesPesquisa(p, 10);
        TQuery q;
        SQL_Consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + k.sql, k.params, &q);
        QString r;
        for (q.First(); !q.Eof(); q.Next()) r += q.Fields(q.FieldCount() - 1).AsString() + u'\n';
        return r.toUpper();
    };
    // Without a manufacturer the prefix must be read from an index on the name. This also shows
    // that the check works, since the text it looks for does occur in a plan; its absence below
    // would otherwise prove little.
    EXPECT_TRUE(plano(0).contains(QLatin1String("IX_ESTOQUE_NOME_"))) << plano(0).toStdString();
    const QString comFiltro = plano(9);
    EXPECT_FALSE(comFiltro.contains(QLatin1String("IX_ESTOQUE_NOME_"))) << comFiltro.toStdString();
    EXPECT_TRUE(comFiltro.contains(QLatin1String("IX_ESTOQUE_FABRIC"))) << comFiltro.toStdString();
}

TEST_F(PesquisaTest, NomeNovoECodigoDeBarrasNovoSaoAchadosDeImediato)
{
    auto acha = [](const QString &texto, bool rapida) {
        ParametrosPesquisaEstoque p;
        p.camposCatalogo = Catalogo();
        p.filial = 1;
        p.texto = texto;
        p.dialogoAtivo = true;
        p.consultaRapida = rapida;
        return LinhasPorPaginas(p, 10);
    };
    // The update goes straight to the table, so the word index has to follow by itself: words of
    // the new name are found and BRANCO, from the old one, is not.
    Exec(QStringLiteral("UPDATE estoque SET nome = 'CAFE TORRADO MOIDO' WHERE codigo = 12"));
    EXPECT_EQ(acha(QStringLiteral("TORRADO"), true), (QStringList{QStringLiteral("12/")}));
    EXPECT_EQ(acha(QStringLiteral("CAFE"), false), (QStringList{QStringLiteral("12/")}));
    EXPECT_TRUE(acha(QStringLiteral("BRANCO"), true).isEmpty()) << "o nome antigo sai do indice";
    Produto(70, QStringLiteral("CAFE SOLUVEL"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(20));
    EXPECT_EQ(acha(QStringLiteral("SOLUVEL"), true), (QStringList{QStringLiteral("70/")}));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (70, '7896543210987', 1)"));
    EXPECT_EQ(acha(QStringLiteral("7896543210987"), false), (QStringList{QStringLiteral("70/")}));
}

TEST_F(PesquisaTest, SemLimiteODialogoLePaginasAoRolar)
{
    TransacaoSql t;
    for (int i = 1; i <= 230; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, venda, situacao) VALUES (:c, :n, '00', 'UN', 1, 'A')"),
                    {{QStringLiteral("c"), 1000 + i}, {QStringLiteral("n"), QStringLiteral("LAPIS %1").arg(i, 3, 10, QLatin1Char('0'))}});
    t.Confirma();
    TFormFuncoesEstPesquisa f;
    f.show();
    f.SetTextoPesquisa(QStringLiteral("LAPIS"));
    f.btnPesqClick();
    TQuery &q = Dados().tQry1;
    EXPECT_EQ(q.RecordCount(), TFormFuncoesEstPesquisa::kLinhasPorPagina);
    // the first page is there before the count, which follows
    EXPECT_FALSE(f.TotalConhecido());
    EXPECT_EQ(f.Status(), QString());
    EsperaTotal(f);
    EXPECT_EQ(f.TotalLinhas(), 230);
    EXPECT_EQ(f.Status(), QStringLiteral(" 230 Registro(s)."));
    // reaching the last row read brings the next page, the current row kept
    q.SetRecNo(3);
    EXPECT_TRUE(f.MaisLinhas());
    EXPECT_EQ(q.RecordCount(), 200);
    EXPECT_EQ(q.RecNo(), 3);
    // Selecting the last row of the grid is what scrolling to the end does, and it must fetch the
    // 30 rows left without a call to MaisLinhas.
    f.dbGrid()->selectRow(f.dbGrid()->model()->rowCount() - 1);
    EXPECT_EQ(q.RecordCount(), 230);
    EXPECT_FALSE(f.MaisLinhas());
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes << q.FieldByName(QStringLiteral("NOME")).AsString();
    EXPECT_EQ(nomes.size(), 230);
    EXPECT_EQ(nomes.first(), QStringLiteral("LAPIS 001"));
    EXPECT_EQ(nomes.last(), QStringLiteral("LAPIS 230"));
    EXPECT_EQ(f.dbGrid()->model()->rowCount(), 230);
    f.hide();
}

TEST_F(PesquisaTest, CodigoDeBarrasValidoPeloDigito)
{
    // A code passes with 8, 12, 13 or 14 digits and the right check digit. For 4006381333931 the
    // first twelve digits, weighted 1 and 3 in turn, add up to 89, and 1 is missing to the next
    // ten, so the last digit must be 1; ending in 2 it fails. Seven or fifteen digits, a letter
    // and an empty text fail too.
    const std::pair<const char *, bool> casos[] = {
        {"96385074", true},        {"036000291452", true},    {"4006381333931", true}, {"10012345678902", true},
        {"4006381333932", false},  {"400638133393", false},   {"7891000", false},      {"123456789012345", false},
        {"40063813339X1", false},  {"", false},
    };
    for (const auto &[texto, gtin] : casos) EXPECT_EQ(est_PareceGtin(QString::fromLatin1(texto)), gtin) << texto;
}

namespace {

// The engine's plan of a statement, upper-cased, one step a line (SQLite).
QString PlanoSqlite(const SqlPesquisaEstoque &s)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params, &q);
    QString r;
    for (q.First(); !q.Eof(); q.Next()) r += q.Fields(q.FieldCount() - 1).AsString() + u'\n';
    return r.toUpper();
}

// The first kind's statement of a keys statement.
QString PrimeiroRamo(const QString &sql) { return sql.section(QStringLiteral(" UNION ALL "), 0, 0); }

} // namespace

// A text that begins with a wildcard is found through the trigram index,
// and the manufacturer's name is a statement apart, out of the products'
// sort; a barcode with its check digit is looked up by the barcode first.
TEST_F(PesquisaTest, CuringaNoInicioECodigoDeBarrasTemCaminhoPorIndice)
{
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (9, 'ACME CARIOCA', 'F')"));
    Exec(QStringLiteral("UPDATE estoque SET fabric = 9 WHERE codigo = 12"));
    const ParametrosPesquisaEstoque curinga = Com(QStringLiteral("%CARIOCA"), true);
    const SqlPesquisaEstoque k = est_MontaChavesPesquisa(curinga, 10);
    EXPECT_FALSE(k.sql.contains(QStringLiteral("CLIENTE_FABRIC"))) << k.sql.toStdString();
    // only products with a manufacturer are read; on PostgreSQL the manufacturers found first, by their names' trigrams
    EXPECT_TRUE(k.sql.contains(Dados().motor() == Motor::SQLite ? QStringLiteral("e.fabric > 0 AND e.fabric IN")
                                                                 : QStringLiteral("e.fabric > 0 AND e.fabric = ANY (ARRAY(")))
        << k.sql.toStdString();
    EXPECT_EQ(LinhasPorPaginas(curinga, 10), (QStringList{QStringLiteral("12/"), QStringLiteral("31/")}));

    const ParametrosPesquisaEstoque gtin = Com(QStringLiteral("7890000000017"), true);
    // The last digit decides the way: 7890000000017 ends in its right check digit and is looked up
    // among the barcodes first, while the same number ending in 8 does not and starts with another
    // kind.
    EXPECT_TRUE(PrimeiroRamo(est_MontaChavesPesquisa(gtin, 10).sql).contains(QStringLiteral("estcod WHERE ean = :texto")));
    const ParametrosPesquisaEstoque nao = Com(QStringLiteral("7890000000018"), true);
    EXPECT_FALSE(PrimeiroRamo(est_MontaChavesPesquisa(nao, 10).sql).contains(QStringLiteral("estcod WHERE ean = :texto")));

    if (Dados().motor() != Motor::SQLite) {
        // the names as text, case-blind: the trigram index of the names serves it
        EXPECT_TRUE(PrimeiroRamo(k.sql).contains(QStringLiteral("CAST(e.nome AS text) ILIKE :prefixo"))) << k.sql.toStdString();
        return;
    }
    EXPECT_TRUE(k.sql.contains(QStringLiteral("ESTOQUE_NOME_TRGM MATCH :trigrama"))) << k.sql.toStdString();
    // no kind reads every product
    for (const SqlPesquisaEstoque &s : {k, est_MontaContagemPesquisa(curinga), est_MontaChavesPesquisa(gtin, 10)}) {
        const QString plano = PlanoSqlite(s);
        // The pattern lets a scan over an index pass ("USING") and catches a scan of the product
        // table itself, under its name or as e. The word TABLE is optional because SQLite versions
        // word the line differently.
        EXPECT_FALSE(QRegularExpression(QStringLiteral("SCAN (TABLE )?(E|ESTOQUE)\\b(?! USING)")).match(plano).hasMatch()) << plano.toStdString();
        EXPECT_FALSE(plano.contains(QLatin1String("SCAN F"))) << plano.toStdString();
    }
}

// Pages by the last row's key: names alike go by their codes, rows of one
// product by barcode; the same rows from the start and from the end, in any
// page size, also by a column of the user's with ties.
TEST_F(PesquisaTest, PaginasPorChaveComNomesIguais)
{
    // The codes go in out of order, so rows listed by code cannot be an accident of insertion. Odd
    // codes cost 5 and even ones 3, which gives ties for the order by price.
    for (const int c : {205, 201, 204, 202, 203})
        Produto(c, QStringLiteral("LAPIS"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(c % 2 ? 5 : 3));
    // Product 202 gets its higher barcode first, and 204 one with no factor: the barcode rows of a
    // product must be sorted, and a null in the key may not stop the walk.
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (202, '7890000000208', 1), (202, '7890000000192', 12), "
                        "(204, '7890000000215', NULL)"));
    ParametrosPesquisaEstoque p = Com(QStringLiteral("LAPIS"), true);
    const QStringList porCodigo{QStringLiteral("201/"), QStringLiteral("202/"), QStringLiteral("203/"), QStringLiteral("204/"),
                                QStringLiteral("205/")};
    // With five rows, pages of 1 put a boundary between any two neighbours, while pages of 2 and 3
    // end in a short one. A boundary between equal names works just if the key goes on to the
    // code.
    for (const int tamanho : {1, 2, 3}) {
        EXPECT_EQ(LinhasPorPaginas(p, tamanho), porCodigo) << tamanho;
        EXPECT_EQ(LinhasPorPaginas(p, tamanho, true), porCodigo) << tamanho;
    }
    ParametrosPesquisaEstoque ean = p;
    ean.exibeEan = true;
    const QStringList porEan = Linhas(est_MontaPesquisa(ean));
    ASSERT_EQ(porEan.size(), 6);
    for (const int tamanho : {1, 2, 4}) {
        EXPECT_EQ(LinhasPorPaginas(ean, tamanho), porEan) << tamanho;
        EXPECT_EQ(LinhasPorPaginas(ean, tamanho, true), porEan) << tamanho;
    }

    p.ordem = QStringLiteral(" ORDER BY VENDA");
    // At price 3 come 202 and 204, at price 5 come 201, 203 and 205. Going down, the list is the
    // exact mirror, so equal prices then go from the higher code to the lower.
    const QStringList porPreco{QStringLiteral("202/"), QStringLiteral("204/"), QStringLiteral("201/"), QStringLiteral("203/"),
                               QStringLiteral("205/")};
    p.ordem = QStringLiteral(" ORDER BY VENDA DESC ");
    QStringList inverso = porPreco;
    std::reverse(inverso.begin(), inverso.end());
    for (const int tamanho : {1, 2}) {
        p.ordem = QStringLiteral(" ORDER BY VENDA");
        EXPECT_EQ(LinhasPorPaginas(p, tamanho), porPreco) << tamanho;
        EXPECT_EQ(LinhasPorPaginas(p, tamanho, true), porPreco) << tamanho;
        p.ordem = QStringLiteral(" ORDER BY VENDA DESC ");
        EXPECT_EQ(LinhasPorPaginas(p, tamanho), inverso) << tamanho;
        EXPECT_EQ(LinhasPorPaginas(p, tamanho, true), inverso) << tamanho;
    }
    // a product without a price sits where the engine puts nulls
    Exec(QStringLiteral("UPDATE estoque SET venda = NULL WHERE codigo = 203"));
    p.ordem = QStringLiteral(" ORDER BY VENDA");
    // A comparison with a null is never true in SQL, so a walk that did not treat a null price in
    // the key apart would stop or skip rows at 203. Reading from both ends shows whether it gets
    // across.
    const QStringList comNulo = LinhasPorPaginas(p, 2);
    EXPECT_EQ(LinhasPorPaginas(p, 2, true), comNulo);
    EXPECT_EQ(Dados().motor() == Motor::SQLite ? comNulo.first() : comNulo.last(), QStringLiteral("203/"));
    ParametrosPesquisaEstoque eanPreco = ean;
    eanPreco.ordem = QStringLiteral(" ORDER BY VENDA DESC ");
    const QStringList eanPorPreco = LinhasPorPaginas(eanPreco, 2);
    EXPECT_EQ(eanPorPreco.size(), 6);
    EXPECT_EQ(LinhasPorPaginas(eanPreco, 1, true), eanPorPreco);
    // a column of the barcode's row, and one of a linked register
    eanPreco.ordem = QStringLiteral(" ORDER BY EAN DESC ");
    // Going down, SQLite puts the nulls last and PostgreSQL first. The three products without a
    // barcode are 201, 203 and 205, so the barcode rows begin at position 0 on one and at 3 on the
    // other.
    const QStringList porCodigoDeBarras = LinhasPorPaginas(eanPreco, 2);
    // products without a barcode where the engine puts nulls going down
    EXPECT_EQ(porCodigoDeBarras.mid(Dados().motor() == Motor::SQLite ? 0 : 3, 3), (QStringList{QStringLiteral("204/7890000000215"), QStringLiteral("202/7890000000208"),
                                                         QStringLiteral("202/7890000000192")}));
    EXPECT_EQ(LinhasPorPaginas(eanPreco, 4, true), porCodigoDeBarras);
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (8, 'BETA', 'F'), (9, 'ALFA', 'F')"));
    Exec(QStringLiteral("UPDATE estoque SET fabric = 8 WHERE codigo IN (201, 205)"));
    Exec(QStringLiteral("UPDATE estoque SET fabric = 9 WHERE codigo = 203"));
    p.ordem = QStringLiteral(" ORDER BY FABRICNOME DESC ");
    // BETA makes 205 and 201, ALFA makes 203; 202 and 204 have no manufacturer. Going down, the
    // named three lead on SQLite and follow the two nulls on PostgreSQL.
    const QStringList porFabricante = LinhasPorPaginas(p, 2);
    EXPECT_EQ(LinhasPorPaginas(p, 3, true), porFabricante);
    const QStringList comFabricante{QStringLiteral("205/"), QStringLiteral("201/"), QStringLiteral("203/")};
    EXPECT_EQ(Dados().motor() == Motor::SQLite ? porFabricante.mid(0, 3) : porFabricante.mid(2, 3), comFabricante);
}

// The last row is the last page read from the end; the rows before it come
// page by page going up; the first page comes back with "Primeiro".
TEST_F(PesquisaTest, UltimoLeAUltimaPaginaDeTras)
{
    TransacaoSql t;
    for (int i = 1; i <= 230; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, venda, situacao) VALUES (:c, :n, '00', 'UN', :v, 'A')"),
                    {{QStringLiteral("c"), 1000 + i}, {QStringLiteral("n"), QStringLiteral("LAPIS %1").arg(i, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("v"), 1000 - i}});
    t.Confirma();
    TFormFuncoesEstPesquisa f;
    f.SetTextoPesquisa(QStringLiteral("LAPIS"));
    f.btnPesqClick();
    TQuery &q = Dados().tQry1;
    const auto nome = [&q](int linha) {
        const int atual = q.RecNo();
        q.SetRecNo(linha);
        const QString r = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        q.SetRecNo(atual);
        return r;
    };
    // the last page before the count: its place is settled when the count comes
    f.Ultimo();
    EXPECT_EQ(q.RecordCount(), 100);
    EsperaTotal(f);
    EXPECT_EQ(f.TotalLinhas(), 230);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), QStringLiteral("LAPIS 230"));
    // The last 100 of 230 rows begin at 131. One page upwards begins at 31, and the next brings
    // the 30 rows left, after which LinhasAnteriores has no more to give.
    EXPECT_EQ(nome(1), QStringLiteral("LAPIS 131"));
    EXPECT_FALSE(f.MaisLinhas());
    EXPECT_TRUE(f.LinhasAnteriores());
    EXPECT_EQ(q.RecordCount(), 200);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), QStringLiteral("LAPIS 230")) << "the current row stays";
    EXPECT_EQ(nome(1), QStringLiteral("LAPIS 031"));
    EXPECT_TRUE(f.LinhasAnteriores());
    EXPECT_FALSE(f.LinhasAnteriores());
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes << q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    ASSERT_EQ(nomes.size(), 230);
    for (int i = 0; i < 230; ++i) EXPECT_EQ(nomes[i], QStringLiteral("LAPIS %1").arg(i + 1, 3, 10, QLatin1Char('0')));
    f.Ultimo();
    f.Primeiro();
    EXPECT_EQ(q.RecordCount(), 230) << "every row is already there";
    f.btnPesqClick();
    f.Ultimo();
    f.Primeiro();
    // Here just the last page had been read, so Primeiro replaces it with the first page; above,
    // with the 230 rows already loaded, it kept them.
    EXPECT_EQ(q.RecordCount(), 100);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), QStringLiteral("LAPIS 001"));

    // a column's order: the statement sorts it, a page at a time
    f.OrdenaPorCampo(QStringLiteral("VENDA"));
    EXPECT_EQ(q.RecordCount(), 100);
    EsperaTotal(f);
    EXPECT_EQ(f.TotalLinhas(), 230);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 1230);
    f.Ultimo();
    // Code 1001 has the highest price, 1000 - 1 = 999. The last page holds the hundred highest
    // prices going up, from LAPIS 100 at 900 to LAPIS 001.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 1001);
    EXPECT_EQ(nome(1), QStringLiteral("LAPIS 100"));
    // the sort kept the search's count; a new search counts again
    Produto(1999, QStringLiteral("LAPIS 999"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(1));
    f.btnPesqClick();
    EsperaTotal(f);
    EXPECT_EQ(f.TotalLinhas(), 231);
}

// The sort by the sale price: a promotion in force today puts the product at
// its promotional price, one out of date or without a price does not; the
// same rows from the start and from the end, either way. The key of one row
// of a result is found for a row in it and for no other.
TEST_F(PesquisaTest, OrdemPeloPrecoComPromocoesEChaveDeUmaLinha)
{
    const QDate hoje = QDate::currentDate();
    // Inserts a promotion whose validity is given in days from today, so the cases stay in force
    // or out of date on whatever day the test runs.
    const auto promocao = [&](int codigo, int produto, int preco, int de, int ate) {
        SQL_Executa(QStringLiteral("INSERT INTO ipromoc (codigo, codprod, promocv, data1, data2, codfil) VALUES (:c, :p, :v, :a, :b, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), produto}, {QStringLiteral("v"), preco},
                     {QStringLiteral("a"), hoje.addDays(de)}, {QStringLiteral("b"), hoje.addDays(ate)}});
    };
    promocao(1, 12, 4, -1, 1);   // 10, on promotion at 4
    promocao(2, 30, 1, -9, -2);  // 8, the promotion over
    promocao(3, 31, 0, -1, 1);   // 7, a promotion without a price
    ParametrosPesquisaEstoque p = Com(QStringLiteral("%"), true);
    // The order follows the price in force: 40 at 2, 12 at its promotional 4, 125 at 5, 31 at 7
    // and 30 at 8. Taken at face value, the ended promotion would sort 30 at 1, and the one
    // without a price would sort 31 at 0.
    const QStringList porPreco{QStringLiteral("40/"), QStringLiteral("12/"), QStringLiteral("125/"), QStringLiteral("31/"), QStringLiteral("30/")};
    QStringList inverso = porPreco;
    std::reverse(inverso.begin(), inverso.end());
    for (const auto &[ordem, esperado] : {std::pair{QStringLiteral(" ORDER BY VENDA"), porPreco}, std::pair{QStringLiteral(" ORDER BY VENDA DESC "), inverso}}) {
        p.ordem = ordem;
        ParametrosPesquisaEstoque plano = p;
        plano.porIndices = false;
        EXPECT_EQ(Linhas(est_MontaPesquisa(plano)), esperado) << ordem.toStdString();
        for (const int tamanho : {1, 2, 3}) {
            EXPECT_EQ(LinhasPorPaginas(p, tamanho), esperado) << ordem.toStdString() << tamanho;
            EXPECT_EQ(LinhasPorPaginas(p, tamanho, true), esperado) << ordem.toStdString() << tamanho;
        }
    }

    // Asks for the sort key of a single row and gives an empty optional when the row is not part
    // of the result, as for an inactive product or one outside the text searched.
    const auto chave = [](const ParametrosPesquisaEstoque &q, int codigo, const QString &ean = QString()) {
        const SqlPesquisaEstoque s = est_MontaChaveDaLinhaPesquisa(q, {codigo, ean});
        TQuery k;
        SQL_Consulta(s.sql, s.params, &k);
        EXPECT_LE(k.RecordCount(), 1);
        return k.IsEmpty() ? std::optional<PosicaoPesquisaEstoque>() : std::optional(est_PosicaoDaChave(k, 0));
    };
    p.ordem = QStringLiteral(" ORDER BY VENDA");
    const auto promovido = chave(p, 12);
    ASSERT_TRUE(promovido);
    EXPECT_EQ(promovido->codigo, 12);
    // The key carries the value sorted by, here the promotional 4 and not the price of 10; a page
    // that started at 10 would begin in the wrong place.
    EXPECT_EQ(promovido->ordem.toDouble(), 4.0);
    EXPECT_FALSE(chave(p, 50)) << "inativo";
    const auto feijao = chave(Com(QStringLiteral("FEIJAO"), true), 31);
    ASSERT_TRUE(feijao);
    EXPECT_EQ(feijao->nome.toString().trimmed(), QStringLiteral("FEIJAO CARIOCA"));
    EXPECT_FALSE(chave(Com(QStringLiteral("FEIJAO"), true), 12)) << "fora do resultado";
    ParametrosPesquisaEstoque ean = Com(QStringLiteral("PRETO"), true);
    ean.exibeEan = true;
    const auto caixa = chave(ean, 30, QStringLiteral("7891001"));
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->ean, QStringLiteral("7891001"));
    EXPECT_EQ(caixa->fator.toDouble(), 6.0);
    EXPECT_FALSE(chave(ean, 30, QStringLiteral("F0001"))) << "o codigo de barras F nao e linha da pesquisa";
}

// The selected row comes back by its key wherever it is: near the end the
// page that ends at it and the rest; in the middle, with a row number that
// no longer holds, the pages on either side as the grid scrolls; names
// alike go by their codes, and with the barcode column the very barcode row.
TEST_F(PesquisaTest, SelecaoVoltaALinhaPelaChaveEmQualquerPosicao)
{
    constexpr int kN = 250;
    QList<std::pair<QString, int>> ordem;
    {
        TransacaoSql t;
        for (int i = 1; i <= kN; ++i) {
            // names in threes, the codes against the names' order
            const int codigo = 3000 - i;
            // Integer division gives three products one name: i = 1, 2 and 3 make LAPIS 001 with
            // the codes 2999, 2998 and 2997. With 250 rows the last name, LAPIS 084, stands alone.
            const QString nome = QStringLiteral("LAPIS %1").arg((i + 2) / 3, 3, 10, QLatin1Char('0'));
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, venda, situacao) VALUES (:c, :n, '00', 'UN', 1, 'A')"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}});
            ordem << std::pair{nome, codigo};
        }
        t.Confirma();
    }
    // Pairs compare by name and then by code, which is the order expected of the search; the list
    // is thus computed apart from the code under test.
    std::sort(ordem.begin(), ordem.end());
    QList<int> esperado;
    for (const auto &o : std::as_const(ordem)) esperado << o.second;
    TQuery &q = Dados().tQry1;
    const auto codigos = [&q] {
        QList<int> r;
        const int linha = q.RecNo();
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        q.SetRecNo(linha);
        return r;
    };
    const auto clica = [](QWidget &d, const char *nome) {
        auto *b = d.findChild<QPushButton *>(QLatin1String(nome));
        ASSERT_NE(b, nullptr) << nome;
        b->click();
    };

    // near the end, through the look-up: chosen, then back with an empty text
    int escolhido = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        clica(d, "btnUltimo");
        // The last page holds rows 151 to 250, so row 95 in it is the 245th of the whole, index
        // 244 or kN - 6.
        q.SetRecNo(q.RecordCount() - 5);
        escolhido = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        clica(d, "btnF6");
    });
    EXPECT_TRUE(est_PesquisaItem(QStringLiteral("LAPIS")));
    ASSERT_EQ(escolhido, esperado[kN - 6]);
    ASSERT_EQ(CheckCadEstoque().codigo, escolhido);
    QList<int> lidas, todas;
    int atual = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<TFormFuncoesEstPesquisa &>(d);
        atual = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        lidas = codigos();
        while (f.LinhasAnteriores()) {
        }
        todas = codigos();
        f.FormKeyDown(Qt::Key_Escape);
        f.FormKeyDown(Qt::Key_Escape);
    });
    EXPECT_FALSE(est_PesquisaItem(QString()));
    EXPECT_EQ(atual, escolhido);
    // The window comes back with the page of 100 that ends at the chosen row, indexes 145 to 244,
    // and the 5 rows after it. The 145 rows before them are not read until the loop in the script
    // goes up.
    EXPECT_EQ(lidas, esperado.mid(kN - 6 - 99)) << "the page that ends at the row, then the rest";
    EXPECT_EQ(todas, esperado);

    // in the middle, the row number off (the rows moved since)
    TFormFuncoesEstPesquisa f;
    f.SetTextoPesquisa(QStringLiteral("LAPIS"));
    // The mark says row 5, but its product is at index 119. Found by its key, it comes with the
    // page that ends at it and the page after it, indexes 20 to 219. The 20 rows before and the 30
    // after follow in one call each way.
    UltimaPesquisaRegistro() = MarcaPesquisaEstoque{5, {esperado[119], QString()}};
    clica(f, "btnPesq");
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), esperado[119]);
    EXPECT_EQ(codigos(), esperado.mid(20, 200));
    EsperaTotal(f);
    EXPECT_EQ(f.TotalLinhas(), kN);
    EXPECT_FALSE(UltimaPesquisaRegistro().Valida()) << "used once";
    EXPECT_TRUE(f.LinhasAnteriores());
    EXPECT_FALSE(f.LinhasAnteriores());
    EXPECT_TRUE(f.MaisLinhas());
    EXPECT_FALSE(f.MaisLinhas());
    EXPECT_EQ(codigos(), esperado);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), esperado[119]) << "the current row stays";

    // a row that is not in the new result: the first page, from the first row
    UltimaPesquisaRegistro() = MarcaPesquisaEstoque{3, {12, QString()}};
    clica(f, "btnPesq");
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_EQ(codigos(), esperado.mid(0, 100));

    // the barcode column: one product's second barcode, among names alike
    Config(QStringLiteral("Est_exibeEanConAux"), QStringLiteral("TRUE"));
    const int comCaixa = esperado[kN - 3];
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES (%1, '7890000000901', 1), (%1, '7890000000918', 12)").arg(comCaixa));
    clica(f, "btnPesq");
    clica(f, "btnUltimo");
    EsperaTotal(f);
    ASSERT_EQ(f.TotalLinhas(), kN + 1);
    ASSERT_TRUE(q.Locate(QStringLiteral("EAN"), QStringLiteral("7890000000918")));
    // Choosing with F6 leaves a mark that names the barcode as well as the product. A mark with
    // the product alone could bring back the row of its other barcode, which has the same code.
    clica(f, "btnF6");
    TFormFuncoesEstPesquisa g;
    g.SetTextoPesquisa(QStringLiteral("LAPIS"));
    clica(g, "btnPesq");
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), comCaixa);
    EXPECT_EQ(q.FieldByName(QStringLiteral("EAN")).AsString().trimmed(), QStringLiteral("7890000000918"));
    // rows 150 to 249 of 251, then the last two
    EXPECT_EQ(q.RecordCount(), 102);
    EXPECT_EQ(q.RecNo(), 100);
    q.Prior();
    EXPECT_EQ(q.FieldByName(QStringLiteral("EAN")).AsString().trimmed(), QStringLiteral("7890000000901"));
    q.Prior();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), esperado[kN - 4]);
}

namespace {

// The rows of the plain statement that tests every product, sorted by the
// user's column and then by the code.
QStringList Ordenadas(ParametrosPesquisaEstoque p)
{
    // The argument is a copy, so the caller keeps its own order. The code is added as a second
    // column in the same direction because that is how the pages settle ties; without it the
    // engine could return equal values in any order.
    p.porIndices = false;
    const bool desc = p.ordem.contains(QStringLiteral(" DESC"));
    p.ordem = p.ordem.trimmed() + (desc ? QStringLiteral(", CODIGO DESC") : QStringLiteral(", CODIGO"));
    return Linhas(est_MontaPesquisa(p));
}

} // namespace

// The sort by the cost, the balance and a linked register's name (the
// manufacturer's, the supplier's, the subgroup's): ties go by the code, also between two
// registers of one name; nulls (no cost, no balance row, no manufacturer,
// one without a name, a subgroup that is not registered) where the engine
// puts them; the same rows
// from the start and from the end in pages of any size as the plain
// statement sorting every row gives them. In the window, the last page and
// the pages before it as the grid scrolls up.
TEST_F(PesquisaTest, OrdemPorCustoSaldoENomeDeCadastroLigado)
{
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (71, 'BETA', 'F'), (72, 'ALFA', 'F'), (73, 'BETA', 'F'), (75, 'GAMA', 'F')"));
    Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'GERAL')"));
    Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'TINTAS', 1), (2, 'COLAS', 1), (3, 'TINTAS', 1), (4, 'PINCEIS', 1)"));
    struct Linha
    {
        int codigo;
        // Text rather than numbers, here and below, so that NULL can be written into the statement
        // like a value.
        const char *custo;
        const char *fabric;
        const char *subgrupo;
        const char *fornec;
    };
    // subgroup 9 is registered nowhere; manufacturer 76 has no name
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (76, NULL, 'F')"));
    const Linha linhas[] = {
        {301, "5", "71", "3", "73"}, {302, "NULL", "73", "1", "NULL"}, {303, "3", "72", "2", "71"}, {304, "5", "76", "1", "72"},
        {305, "3", "NULL", "NULL", "71"}, {306, "NULL", "71", "3", "76"}, {307, "0", "73", "9", "73"}, {308, "5", "NULL", "2", "NULL"},
    };
    for (const Linha &l : linhas)
        Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, fabric, subgrupo, fornec) "
                            "VALUES (%1, 'TINTA %1', '00', 'UN', %2, 1, 'A', %3, %4, %5)")
                 .arg(l.codigo)
                 .arg(QLatin1String(l.custo), QLatin1String(l.fabric), QLatin1String(l.subgrupo), QLatin1String(l.fornec)));
    // no balance row for 303, one of another branch alone for 307, a null quantity in 306
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (301, 1, 2, 1), (302, 1, 3, NULL), (304, 1, 0, 0), "
                        "(305, 1, -1, 0), (306, 1, NULL, 3), (307, 2, 9, 0), (308, 1, 7, 0)"));
    ParametrosPesquisaEstoque p = Com(QStringLiteral("%"), true);
    // Six columns, two directions, three page sizes and both ends make the ties and nulls of these
    // rows fall on page boundaries in many ways. The 13 rows are the five active products of the
    // fixture and the eight added here.
    for (const char *coluna : {"CUSTO", "QT", "QTL", "FABRICNOME", "FORNECNOME", "NOMESUB"})
        for (const char *sentido : {"", " DESC "}) {
            p.ordem = QStringLiteral(" ORDER BY ") + QLatin1String(coluna) + QLatin1String(sentido);
            const QStringList esperado = Ordenadas(p);
            ASSERT_EQ(esperado.size(), 13) << coluna;
            for (const int tamanho : {1, 2, 3}) {
                EXPECT_EQ(LinhasPorPaginas(p, tamanho), esperado) << coluna << sentido << tamanho;
                EXPECT_EQ(LinhasPorPaginas(p, tamanho, true), esperado) << coluna << sentido << tamanho << ", from the end";
            }
        }
    // the reference itself: one name of two manufacturers goes by the code
    // across both; the products of none, or of one without a name, as nulls
    p.ordem = QStringLiteral(" ORDER BY FABRICNOME");
    // ALFA has 303. The name BETA belongs to manufacturers 71 and 73, and their products come
    // mixed by code, 301, 302, 306, 307; sorting by the manufacturer's number within the name
    // would give 301, 306, 302, 307.
    const QStringList comFabricante{QStringLiteral("303/"), QStringLiteral("301/"), QStringLiteral("302/"), QStringLiteral("306/"),
                                    QStringLiteral("307/")};
    const QStringList semFabricante{QStringLiteral("12/"),  QStringLiteral("30/"),  QStringLiteral("31/"),  QStringLiteral("40/"),
                                    QStringLiteral("125/"), QStringLiteral("304/"), QStringLiteral("305/"), QStringLiteral("308/")};
    EXPECT_EQ(LinhasPorPaginas(p, 2), Dados().motor() == Motor::SQLite ? semFabricante + comFabricante : comFabricante + semFabricante);
    p.ordem = QStringLiteral(" ORDER BY QT");
    // Product 305 has the balance -1 and comes first; products without a balance row follow as
    // zero. Were they null, SQLite would put them before 305 and PostgreSQL at the end.
    EXPECT_EQ(LinhasPorPaginas(p, 2).mid(0, 4), (QStringList{QStringLiteral("305/"), QStringLiteral("12/"), QStringLiteral("30/"),
                                                             QStringLiteral("31/")}))
        << "a product without a balance row has none";

    // the window, over more rows than a page
    {
        TransacaoSql t;
        // The rows repeat costs from 0 to 6, with none for one in nine, alternate two
        // manufacturers of the same name and leave one in three without, so that pages of 100
        // break inside long runs of equal or missing values.
        for (int i = 1; i <= 230; ++i)
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, fabric, subgrupo) "
                                       "VALUES (:c, :n, '00', 'UN', :custo, 1, 'A', :f, :s)"),
                        {{QStringLiteral("c"), 1000 + i}, {QStringLiteral("n"), QStringLiteral("LAPIS %1").arg(i)},
                         {QStringLiteral("custo"), i % 9 == 0 ? QVariant() : QVariant(i % 7)},
                         {QStringLiteral("f"), i % 3 == 0 ? QVariant() : QVariant(i % 2 ? 71 : 73)},
                         {QStringLiteral("s"), QVariant(1 + i % 4)}});
        t.Confirma();
    }
    TQuery &q = Dados().tQry1;
    for (const char *coluna : {"CUSTO", "QT", "FABRICNOME", "NOMESUB"}) {
        p.ordem = QStringLiteral(" ORDER BY ") + QLatin1String(coluna);
        const QStringList esperado = Ordenadas(p);
        // The 13 rows from before and 230 new ones. The first page is then 0 to 99, and the last
        // one starts at 243 - 100 = 143.
        ASSERT_EQ(esperado.size(), 243);
        TFormFuncoesEstPesquisa f;
        f.SetTextoPesquisa(QStringLiteral("%"));
        f.findChild<QPushButton *>(QStringLiteral("btnPesq"))->click();
        f.OrdenaPorCampo(QLatin1String(coluna));
        EXPECT_EQ(Linhas(q), esperado.mid(0, 100)) << coluna;
        f.findChild<QPushButton *>(QStringLiteral("btnUltimo"))->click();
        EXPECT_EQ(Linhas(q), esperado.mid(143)) << coluna;
        // Goes up until no rows are left before the first; the whole list must then match the
        // reference, which shows that the pages joined without a gap or a repeat.
        while (f.LinhasAnteriores()) {
        }
        EXPECT_EQ(Linhas(q), esperado) << coluna;
    }
}

/*
 * Exercises the lookup of a record by its typed code: the row found fills a list of controls, and
 * a code that finds none opens a window where the person picks a row. The fixture creates two
 * small tables, and a script set in Dialogos plays the person inside the modal window, so a test
 * sets its script before it calls the lookup. The script, the pending restriction and the last
 * result live outside the test object. The first two therefore have to be cleared between tests,
 * while the result is read back through SQL_BrowserResultado after the call.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/FormReg.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "frame/lookup/ModelosFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The controls are members so that the lookup, the window script and the checks of a test share
// the same ones. The counters are written from inside the script and read once the lookup has
// returned.
struct BrowserTest : Povoado<DatabaseTest>
{
    void Povoa() override
    {
        SQL_Executa("CREATE TABLE cidades (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(40), uf CHAR(2))");
        SQL_Executa("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'SAO PAULO', 'SP'), (2, 'CAMPINAS', 'SP'), "
                    "(3, 'NITEROI', 'RJ')");
        SQL_Executa("CREATE TABLE estcod (ean VARCHAR(14) NOT NULL PRIMARY KEY, codigo INT)");
        SQL_Executa("INSERT INTO estcod (ean, codigo) VALUES ('7891000100103', 10), ('O''BRIEN', 11)");
        // Has to come before a test asks for a model: cidades() dereferences what Modelo returns
        // without checking it.
        RegistraModelosDoFrame(dados());
        edtCod.setObjectName("edtCod");
        lblNome.setObjectName("lblNome");
        edtUf.setObjectName("edtUf");
    }
    void TearDown() override
    {
        // The scripts capture this fixture or locals of a test by reference, so one left in place
        // would run on dead objects when a later test opens a window.
        Dialogos::SetRoteiro({});
        // A restriction set by a test that stopped halfway would otherwise narrow the first lookup
        // of the next one.
        SQL_LimpaRestricaoConsulta();
        DatabaseTest::TearDown();
    }

    TTabela &cidades() { return *dados().Modelo("tCidades"); }
    bool busca(const QString &codigo, const AbreCadastro &cadastro = {})
    {
        // Fields and controls pair by position: CODIGO goes to edtCod, NOME to lblNome and UF to
        // edtUf.
        return SQL_Browser(cidades(), codigo, "CODIGO;NOME;UF", {&edtCod, &lblNome, &edtUf}, cadastro);
    }
    // The lookup window must not open.
    void semJanela()
    {
        Dialogos::SetRoteiro([](QDialog &) { ADD_FAILURE() << "the lookup window opened"; });
    }
    // Plays the person: records what the window offered, then chooses the
    // row of that name (or closes it when empty).
    void escolhe(const QString &nome)
    {
        Dialogos::SetRoteiro([this, nome](QDialog &d) {
            // The cast to a reference throws std::bad_cast when the dialog is of another type, so
            // a wrong window is not taken for the lookup's.
            auto &f = dynamic_cast<TFormBrowser &>(d);
            ++janelas;
            titulo = f.windowTitle();
            // Counted before the search below, so it is the list as the window first offered it.
            linhasOferecidas = f.dbGrid()->DataSet()->RecordCount();
            if (!nome.isEmpty()) {
                // ASSERT leaves just this lambda: the window ends without a choice and the test
                // goes on to its own checks, which then fail too.
                ASSERT_TRUE(f.Pesquisa(nome));
                f.Escolhe();
            }
        });
    }

    QLineEdit edtCod;
    QLabel lblNome;
    QLineEdit edtUf;
    int janelas = 0;
    // -1 tells "no window was opened" from a window with an empty list, which would record 0.
    int linhasOferecidas = -1;
    QString titulo;
};

} // namespace

TEST_F(BrowserTest, CodigoDigitadoPreencheOsControlesSemAbrirAJanela)
{
    semJanela();
    lblNome.setText("antigo");
    // The spaces around the code are dropped for the search, and edtCod ends with the code of the
    // row, "2", not with the text as typed.
    EXPECT_TRUE(busca(" 2 "));
    EXPECT_EQ(edtCod.text(), "2");
    EXPECT_EQ(lblNome.text(), "CAMPINAS");
    EXPECT_EQ(edtUf.text(), "SP");
    EXPECT_EQ(SQL_BrowserResultado().FieldByName("NOME").AsString(), "CAMPINAS") << "the row stays current";

    // a text key is looked up as text
    QLineEdit cod;
    // The key of tEstcod is the text column ean while the field asked for is codigo, so the 10
    // below proves that the row was found by one column and read from another.
    EXPECT_TRUE(SQL_Browser(*dados().Modelo("tEstcod"), "7891000100103", "CODIGO", {&cod}));
    EXPECT_EQ(cod.text(), "10");
}

TEST_F(BrowserTest, CodigoDesconhecidoAbreAConsultaEALinhaEscolhidaPreenche)
{
    // The rows have codes 1 to 3, so 99 finds none and the window comes up with the whole table.
    escolhe("NITEROI");
    EXPECT_TRUE(busca("99"));
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(titulo, "Consulta");
    EXPECT_EQ(linhasOferecidas, 3);
    EXPECT_EQ(edtCod.text(), "3");
    EXPECT_EQ(lblNome.text(), "NITEROI");
    EXPECT_EQ(edtUf.text(), "RJ");

    // empty and "-1" open it too; closing it without a choice leaves the controls empty
    for (const QString codigo : {"", "-1"}) {
        escolhe(QString());
        // escolhe replaces the script but keeps the count, so it is zeroed to expect one window
        // per pass.
        janelas = 0;
        EXPECT_FALSE(busca(codigo));
        // The earlier choice had left "3" and "NITEROI" in the controls; the empty texts below
        // show that a lookup without a choice clears them.
        EXPECT_EQ(janelas, 1) << codigo.toStdString();
        EXPECT_EQ(edtCod.text(), "");
        EXPECT_EQ(lblNome.text(), "");
    }
}

// "-1" is the generic search of the table: the person narrows the list by
// its columns and the statement kept is the narrowed one.
TEST_F(BrowserTest, BuscaGenericaFiltraPorColunasEGuardaAInstrucaoFiltrada)
{
    // Declared outside the script because the checks on them run after the window has closed.
    QStringList avisos;
    int linhasAoConfirmar = -1;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormBrowser &>(d);
        auto *campo = f.findChild<QComboBox *>("cboCampoFiltro");
        auto *valor = f.findChild<QLineEdit *>("edtValorFiltro");
        auto *filtrar = f.findChild<QPushButton *>("btnFiltrar");
        auto *limpar = f.findChild<QPushButton *>("btnLimparFiltro");
        // The helpers below dereference these pointers, so a renamed control ends the script here
        // instead of crashing it.
        ASSERT_TRUE(campo && valor && filtrar && limpar);
        auto escolheCampo = [&](const QString &nome) {
            for (int i = 0; i < campo->count(); ++i)
                if (campo->itemData(i).toString().compare(nome, Qt::CaseInsensitive) == 0) campo->setCurrentIndex(i);
            // The item data is lowered but nome is not, so callers have to pass the column name in
            // lower case.
            ASSERT_EQ(campo->currentData().toString().toLower(), nome);
        };
        auto linhas = [&] { return f.dbGrid()->Modelo()->rowCount(); };
        auto filtra = [&](const QString &nome, const QString &texto) {
            escolheCampo(nome);
            valor->setText(texto);
            filtrar->click();
        };
        EXPECT_EQ(linhas(), 3);
        filtra("nome", "o'b");   // a quote is a value like any other
        // No city contains that text, so an empty list is the right answer; a quote that ended the
        // literal would give a broken statement instead.
        EXPECT_EQ(linhas(), 0);
        limpar->click();
        EXPECT_EQ(linhas(), 3);
        filtra("uf", "sp");      // letter case ignored
        // SAO PAULO and CAMPINAS are in SP, NITEROI is in RJ.
        EXPECT_EQ(linhas(), 2);
        // codigo is an integer column and "dois" is no number, so the filter is refused with a
        // message and the two rows of the uf filter stay.
        filtra("codigo", "dois");
        avisos = mensagens.textos();
        EXPECT_EQ(linhas(), 2) << "a refused value leaves the list as it was";
        escolheCampo("codigo");  // conditions add to one another; Enter filters
        valor->setText("2");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the event can live on the stack and the
        // list is already filtered at the next check.
        QCoreApplication::sendEvent(valor, &enter);
        EXPECT_EQ(linhas(), 1);
        // isHidden tells whether the label itself was hidden; isVisible would also depend on its
        // parents being shown.
        EXPECT_FALSE(f.findChild<QLabel *>("lblFiltro")->isHidden());
        EXPECT_TRUE(f.findChild<QLabel *>("lblFiltro")->text().contains("(1 registro(s))"));
        linhasAoConfirmar = linhas();
        ASSERT_TRUE(f.Pesquisa("CAMPINAS"));
        f.Escolhe();
    });
    EXPECT_TRUE(busca("-1"));
    EXPECT_EQ(linhasAoConfirmar, 1);
    EXPECT_TRUE(std::any_of(avisos.cbegin(), avisos.cend(),
                            [](const QString &a) { return a.startsWith("Valor inválido para o campo \""); }));
    EXPECT_EQ(edtCod.text(), "2");

    // the caller runs the statement kept and gets the rows of the search
    const TQuery &r = SQL_BrowserResultado();
    TQuery q;
    q.SetSQL(r.SQL());
    // The statement text and its bound values are kept apart, so both are carried over before the
    // query is opened.
    for (const auto &p : r.Params()) q.Param(p.first, p.second);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 2);

    // a lookup by a typed code offers no filter
    Dialogos::SetRoteiro([](QDialog &d) { EXPECT_EQ(d.findChild<QComboBox *>("cboCampoFiltro"), nullptr); });
    // The script makes no choice here, hence the false; the missing combo box is checked inside
    // it.
    EXPECT_FALSE(busca("99"));
}

TEST_F(BrowserTest, AJanelaOfereceOCadastroEMostraORegistroNovo)
{
    int cadastros = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormBrowser &>(d);
        auto *btn = f.Controle<QPushButton>("btnF5");
        ASSERT_NE(btn, nullptr);
        // The click runs the callback given to busca below before it returns, so the fourth city
        // exists when the rows are counted.
        btn->click();
        EXPECT_EQ(f.dbGrid()->Modelo()->rowCount(), 4) << "the list is read again after the register closed";
        ASSERT_TRUE(f.Pesquisa("SANTOS"));
        f.Escolhe();
    });
    EXPECT_TRUE(busca("", [&] {
        ++cadastros;
        SQL_Executa("INSERT INTO cidades (codigo, nome, uf) VALUES (4, 'SANTOS', 'SP')");
        // the register screen's own lookup leaves the window's rows alone
        QLineEdit nome;
        // A second lookup while the first window is still open: code 1 is found directly, so no
        // window nests, and the outer list must still hold SANTOS for the search that follows.
        EXPECT_TRUE(SQL_Browser(cidades(), "1", "NOME", {&nome}));
    }));
    EXPECT_EQ(cadastros, 1);
    EXPECT_EQ(edtCod.text(), "4");

    // without a register screen there is no such button
    Dialogos::SetRoteiro([](QDialog &d) { EXPECT_EQ(dynamic_cast<TFormPadrao &>(d).Controle("btnF5"), nullptr); });
    // Without a callback the default, an empty std::function-like argument, leaves the window with
    // no register to open.
    EXPECT_FALSE(busca(""));
}

TEST_F(BrowserTest, RestricaoValeParaUmaBuscaSoEESeApagaMesmoNaFalha)
{
    // the condition with its bound value narrows both the code and the list
    SQL_SetRestricaoConsulta(" WHERE (cidades.uf = :uf) ", {{"uf", "SP"}});
    escolhe(QString());
    // Code 3 exists but is in RJ, so the restricted search misses it and the window opens with the
    // two SP rows; it closes without a choice, hence false.
    EXPECT_FALSE(busca("3")) << "NITEROI is outside the restriction";
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(linhasOferecidas, 2);
    EXPECT_EQ(SQL_RestricaoConsulta(), "") << "the call used it up";

    semJanela();
    // The same code that failed above is now found directly, without a window.
    EXPECT_TRUE(busca("3")) << "the next lookup is not restricted";
    EXPECT_EQ(lblNome.text(), "NITEROI");

    // the scope guard form, and a condition without WHERE
    {
        RestricaoConsulta r("cidades.codigo <> 1");
        escolhe("CAMPINAS");
        janelas = 0;
        // Code 1 is the row excluded, so the window opens with the other two and the choice of
        // CAMPINAS brings code 2.
        EXPECT_TRUE(busca("1"));
        EXPECT_EQ(janelas, 1);
        EXPECT_EQ(linhasOferecidas, 2);
        EXPECT_EQ(edtCod.text(), "2");
    }
    EXPECT_EQ(SQL_RestricaoConsulta(), "");

    // a failing statement: the error reaches the caller, the restriction is gone all the same
    SQL_SetRestricaoConsulta("WHERE cidades.nao_existe = 1");
    // The column does not exist, so the database refuses the statement and the exception leaves
    // busca.
    EXPECT_THROW(busca("1"), ESqlErro);
    EXPECT_EQ(SQL_RestricaoConsulta(), "");
    semJanela();
    EXPECT_TRUE(busca("1"));
    EXPECT_EQ(lblNome.text(), "SAO PAULO");
}

TEST_F(BrowserTest, AspaNoCodigoDigitadoNaoMudaAInstrucao)
{
    // achado is both the expected return and the reason no window opens: a found code answers
    // directly, the others end in a window closed without a choice.
    struct Caso { const char *modelo; QString codigo; bool achado; };
    const Caso casos[] = {
        {"tCidades", "1' OR '1'='1", false},
        {"tCidades", "1 OR 1=1", false},
        {"tEstcod", "x' OR 'x'='x", false},
        {"tEstcod", "'; DELETE FROM estcod; --", false},
        {"tEstcod", "O'BRIEN", true},
    };
    for (const Caso &c : casos) {
        janelas = 0;
        escolhe(QString());
        QLineEdit alvo;
        EXPECT_EQ(SQL_Browser(*dados().Modelo(c.modelo), c.codigo, "CODIGO", {&alvo}), c.achado) << c.codigo.toStdString();
        EXPECT_EQ(janelas, c.achado ? 0 : 1) << c.codigo.toStdString();
    }
    // No error message either: an odd code is one that finds nothing, not a statement that fails.
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join("|").toStdString();
    SQL_Consulta("SELECT COUNT(*) FROM estcod");
    // SQL_Consulta leaves its rows in the shared query tQry1. The two rows inserted by Povoa are
    // still there, so the DELETE typed as a code was looked up as text.
    EXPECT_EQ(Dados().tQry1.Fields(0).AsInteger(), 2);
}

TEST_F(BrowserTest, CodigoComCaractereDeControleEhRecusadoSemConsulta)
{
    // a NUL would read as "1" on one engine and break the statement on the other
    for (const QString &codigo : {QStringLiteral("1") + QChar(u'\0'), QStringLiteral("1\x01"), QStringLiteral("78910\x7f")}) {
        semJanela();
        // Emptied on each pass, so ultimo() below can't be the message of the code tried before.
        mensagens.limpa();
        lblNome.setText("antigo");
        EXPECT_FALSE(busca(codigo));
        EXPECT_EQ(lblNome.text(), "") << "the controls are cleared, not filled with another record";
        EXPECT_EQ(mensagens.ultimo(), "O código digitado contém um caractere de controle e não pode ser pesquisado.");
        QLineEdit cod;
        // The same refusal for a text key, where such a character could otherwise be taken as part
        // of the value.
        EXPECT_FALSE(SQL_Browser(*dados().Modelo("tEstcod"), codigo, "CODIGO", {&cod}));
    }
}

namespace {

// The smallest register form that can be put into insert state: one edit on the panel and the
// cities model keyed by CODIGO.
class TFormRegCidadeTeste : public TFormReg
{
public:
    TFormRegCidadeTeste()
    {
        auto *lay = new QVBoxLayout(pnlCampos());
        // The panel is the Qt parent and deletes the edit, so the member is a plain pointer with
        // no delete.
        edtNOME = new QLineEdit(pnlCampos());
        edtNOME->setObjectName("edtNOME");
        lay->addWidget(edtNOME);
        SetModeloDataSet(*Dados().Modelo("tCidades"), "CODIGO");
    }
    QLineEdit *edtNOME;
};

} // namespace

TEST_F(BrowserTest, RegBrowserSoBuscaDuranteInclusaoOuEdicao)
{
    TFormRegCidadeTeste f;
    f.show();
    ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Navegando);
    semJanela();
    lblNome.setText("fica");
    SQL_SetRestricaoConsulta("cidades.uf = 'RJ'");
    // The code exists, so only the browsing state can explain the false; the restriction is
    // dropped although no search was made.
    EXPECT_FALSE(f.reg_Browser(cidades(), "2", {"NOME"}, {&lblNome}));
    EXPECT_EQ(lblNome.text(), "fica") << "nothing touched outside insert or edit";
    EXPECT_EQ(SQL_RestricaoConsulta(), "") << "nor is the restriction left for the next call";
    // An empty code would open the window in a plain lookup; semJanela turns that into a failure
    // here.
    EXPECT_FALSE(f.reg_Browser(cidades(), "", {"NOME"}, {&lblNome})) << "not even the lookup window";

    f.mF5Click();
    ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo);
    // CAMPINAS is in SP, so this also shows that the RJ restriction set earlier did not survive
    // the refused calls.
    EXPECT_TRUE(f.reg_Browser(cidades(), "2", {"NOME"}, {&lblNome}));
    EXPECT_EQ(lblNome.text(), "CAMPINAS");
}

TEST_F(BrowserTest, ControlesRecebemOTextoDeExibicaoOuOValor)
{
    SQL_Executa("CREATE TABLE at_pedido (codigo INT NOT NULL PRIMARY KEY, posicao CHAR(1), entrega CHAR(1), "
                "tipo CHAR(1), total NUMERIC(18,4))");
    SQL_Executa("INSERT INTO at_pedido (codigo, posicao, entrega, tipo, total) VALUES (5, 'V', 'S', 'B', 1234.5)");
    semJanela();
    QLabel posicao;
    QLineEdit entrega, tipo, totalTexto;
    TEditNum total;
    // Starts at 1 (the raw value counts ten-thousandths), so the total checked below must have
    // come from the lookup.
    total.SetValor(Currency::fromRaw(10000));
    EXPECT_TRUE(SQL_Browser(*dados().Modelo("tAtPedido"), "5", "POSICAO;ENTREGA;TIPO;TOTAL",
                            {&posicao, &entrega, &tipo, &total}));
    EXPECT_EQ(posicao.text(), "Faturado");
    EXPECT_EQ(entrega.text(), "a Entregar");
    EXPECT_EQ(tipo.text(), "Bonificação");
    // The numeric edit receives the value and not a text: 1234.5 is 12345000 in raw units.
    EXPECT_EQ(total.Valor(), Currency::fromRaw(12345000));

    // another model's field of the same name shows its own text, not the last lookup's
    SQL_Executa("CREATE TABLE cor (codigo INT NOT NULL PRIMARY KEY, posicao CHAR(1))");
    SQL_Executa("INSERT INTO cor (codigo, posicao) VALUES (1, 'V')");
    EXPECT_TRUE(SQL_Browser(*dados().Modelo("tCor"), "1", "POSICAO", {&posicao}));
    EXPECT_EQ(posicao.text(), "V");

    // controls beyond the field list are only cleared
    totalTexto.setText("x");
    // One field for two controls: posicao is filled and totalTexto, which has no field at its
    // position, loses its "x".
    EXPECT_TRUE(SQL_Browser(*dados().Modelo("tAtPedido"), "5", "POSICAO", {&posicao, &totalTexto}));
    EXPECT_EQ(totalTexto.text(), "");
}

// The window opens typing in its search, a name is found typed with or
// without its accents, and Enter goes from the search to the list (where
// Enter chooses), never onto the register button.
TEST_F(BrowserTest, PesquisaSemAcentosEEnterVaiDaPesquisaALista)
{
    SQL_Executa("INSERT INTO cidades (codigo, nome, uf) VALUES (5, 'SÃO JOSÉ DOS CAMPOS', 'SP')");
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormBrowser &>(d);
        f.show();
        f.activateWindow();
        // The focus checks below need an active window, and the dialog is shown by the script
        // itself.
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.focusWidget(), f.edtPesquisa());
        // The grid hands out a const dataset, but the test has to move its cursor.
        auto *ds = const_cast<TDataSet *>(f.dbGrid()->DataSet());
        for (const char *digitado : {"sao jose", "SÃO JOSÉ", "Sao José"}) {
            // Goes back to the first row so that each spelling has to find the city again instead
            // of resting on the row found before.
            ds->First();
            EXPECT_TRUE(f.Pesquisa(QString::fromUtf8(digitado))) << digitado;
            EXPECT_EQ(ds->FieldByName("CODIGO").AsInteger(), 5) << digitado;
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f.edtPesquisa(), &enter);
        EXPECT_EQ(f.focusWidget(), f.dbGrid());
        EXPECT_EQ(f.Controle<QPushButton>("btnF5")->focusPolicy(), Qt::NoFocus);
        // The current row is still the one of the last search, code 5, which is what the caller
        // receives.
        f.Escolhe();
    });
    // The callback is given so that the button exists; it fails the test if Enter presses it.
    EXPECT_TRUE(busca("", [] { ADD_FAILURE() << "the register opened"; }));
    EXPECT_EQ(edtCod.text(), "5");
}

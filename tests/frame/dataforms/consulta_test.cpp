/*
 * Drives a consult screen against a table of three cities. The usual path is to show the form,
 * fill the state filter and call Pesquisa, then read the dataset, the grid and the messages kept
 * in mensagens. A search moves the form from its filters to a result, and closing or refreshing
 * acts on that state. Two tests instead open the choice window over Dados().tQry1, which
 * SQL_Consulta has to fill first.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/controls/DbGrid.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/PosicaoCamposGrid.h"
#include "frame/db/Sql.h"

#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

class TFormConsultaCidades : public TFormConsultaModulos
{
public:
    explicit TFormConsultaCidades(QWidget *parent = nullptr) : TFormConsultaModulos(parent)
    {
        edtUF = new QLineEdit(pnlTop());
        edtUF->setObjectName("edtUF");
        edtUF->setGeometry(10, 10, 60, 22);
        btnPesq = new QPushButton("Pesquisar", pnlTop());
        btnPesq->setObjectName("btnPesq");
        SetExibeF5(true);
        SetExibeF6(true);
        // A refresh finds its row again by this column's value, so the query has to select codigo.
        tQry.CampoChave = "codigo";
    }
    void Pesquisa()
    {
        // The filter goes in as a bound parameter. The ORDER BY is needed because the tests
        // address rows by position: for PR, CURITIBA is first and LONDRINA second.
        ConsultaSQL("SELECT codigo, nome, uf FROM cidades WHERE uf = :uf ORDER BY codigo", true, {{"uf", edtUF->text()}});
    }
    // Only counts. The close test compares the count before and after instead of expecting a fixed
    // total.
    void novo() override { ++novos; }

    QLineEdit *edtUF;
    QPushButton *btnPesq;
    int novos = 0;
};

// A screen that hides a field after the base step, as the consults do.
class TFormConsultaCidadesSemUF : public TFormConsultaCidades
{
public:
    void tQryAfterOpen() override
    {
        TFormConsultaModulos::tQryAfterOpen();
        // The lookup is checked before use, so a statement without a uf column passes through
        // unchanged.
        if (TField *f = tQry.FindField("uf")) f->SetVisible(false);
    }
};

struct FormConsultaTest : Povoado<DatabaseTest>
{
    // PR matches two rows, PE one and SP none; the expected counts below depend on this.
    void Povoa() override
    {
        SQL_Executa("CREATE TABLE cidades (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(40), uf CHAR(2))");
        SQL_Executa("INSERT INTO cidades VALUES (1, 'CURITIBA', 'PR'), (2, 'LONDRINA', 'PR'), (3, 'RECIFE', 'PE')");
    }
};

} // namespace

TEST_F(FormConsultaTest, ConsultaSemLinhasParaComRegistroNaoEncontrado)
{
    TFormConsultaCidades f;
    f.show();
    f.edtUF->setText("SP");
    // No city has SP, so the search aborts: the filters stay enabled and the query is left closed.
    EXPECT_THROW(f.Pesquisa(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Registro não encontrado.");
    EXPECT_FALSE(f.EmResultado());
    EXPECT_TRUE(f.pnlTop()->isEnabled());
    EXPECT_FALSE(f.tQry.Active());
    EXPECT_TRUE(mensagens.statusTextos().contains("Aguarde, processando..."));

    // With empty results allowed, the same search counts as a result with zero rows and does not
    // throw.
    f.SetPermiteResultadoVazio(true);
    EXPECT_NO_THROW(f.Pesquisa());
    EXPECT_TRUE(f.EmResultado());
    EXPECT_EQ(f.StatusTexto(), " 0 Registro(s).");
}

TEST_F(FormConsultaTest, ResultadoEVoltaAoFiltroAoFechar)
{
    TFormConsultaCidades f;
    f.show();
    EXPECT_TRUE(f.Controle("btnF5")->isVisibleTo(&f));
    f.edtUF->setText("PR");
    f.Pesquisa();
    EXPECT_TRUE(f.EmResultado());
    EXPECT_FALSE(f.pnlTop()->isEnabled());
    EXPECT_FALSE(f.Controle("btnF5")->isVisibleTo(&f));
    EXPECT_TRUE(f.Controle("btnF6")->isVisibleTo(&f));
    EXPECT_EQ(f.StatusTexto(), " 2 Registro(s).");
    EXPECT_EQ(f.dbGrid()->model()->rowCount(), 2);
    // Model indexes count from 0, so (1, 1) is the second row's nome.
    EXPECT_EQ(f.dbGrid()->model()->index(1, 1).data().toString(), "LONDRINA");

    const int novosAntes = f.novos;
    f.close();
    EXPECT_TRUE(f.isVisible()) << "closing with a result returns to the filters";
    EXPECT_FALSE(f.EmResultado());
    EXPECT_EQ(f.novos, novosAntes + 1);
    // No result is showing any more, so this second close really hides the form.
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FormConsultaTest, RefreshVoltaAMesmaLinhaEFalhaAvisa)
{
    TFormConsultaCidades f;
    f.show();
    f.edtUF->setText("PR");
    f.Pesquisa();
    // RecNo counts from 1: record 2 is LONDRINA, which the grid model calls row 1.
    f.tQry.SetRecNo(2);
    SQL_Executa("UPDATE cidades SET nome = 'LONDRINA NOVA' WHERE codigo = 2");
    f.refreshInterno();
    EXPECT_EQ(f.tQry.FieldByName("nome").AsString(), "LONDRINA NOVA");
    EXPECT_EQ(f.tQry.RecNo(), 2);

    SQL_Executa("DELETE FROM cidades WHERE codigo = 2");
    // Key 2 is gone from the table. The refresh reports this in a message and does not throw.
    f.refreshInterno();
    EXPECT_EQ(mensagens.ultimo(), "Falha ao aplicar o Refresh internamente.\nNão foi possível identificar o registro com valor chave da linha.");
}

TEST_F(FormConsultaTest, RefreshDepoisDeTirarALinhaFicaNaSeguinte)
{
    TFormConsultaCidades f;
    f.show();
    f.edtUF->setText("PR");
    f.Pesquisa();
    const int antes = f.tQry.RecordCount();
    ASSERT_GE(antes, 2);
    f.tQry.SetRecNo(1);
    // Reads the name on record 2 and goes back to record 1, so the refresh starts on the row about
    // to be deleted.
    const QString segunda = [&] {
        f.tQry.SetRecNo(2);
        const QString n = f.tQry.FieldByName("nome").AsString();
        f.tQry.SetRecNo(1);
        return n;
    }();
    SQL_Executa(QStringLiteral("DELETE FROM cidades WHERE codigo = %1").arg(f.tQry.FieldByName("codigo").AsInteger()));
    mensagens.limpa();
    // With true, a vanished row is accepted silently. Of the two PR rows one remains, and the
    // cursor stands on LONDRINA, which followed the deleted CURITIBA.
    f.refreshInterno(true);
    EXPECT_TRUE(mensagens.textos().isEmpty());
    EXPECT_EQ(f.tQry.RecordCount(), antes - 1);
    EXPECT_EQ(f.tQry.FieldByName("nome").AsString(), segunda);
}

TEST_F(FormConsultaTest, FalhaDeInstrucaoMostraOTexto)
{
    TFormConsultaCidades f;
    f.show();
    EXPECT_THROW(f.ConsultaSQL("SELECT nada FROM tabela_que_nao_existe"), ESqlErro);
    EXPECT_EQ(mensagens.ultimo(), "Falha na seguinte instrução SQL: \nSELECT nada FROM tabela_que_nao_existe");
    mensagens.limpa();
    // With false, the same failing statement ends in EAbort and records no message, where the call
    // above shows the text and throws ESqlErro.
    EXPECT_THROW(f.ConsultaSQL("SELECT nada FROM tabela_que_nao_existe", false), EAbort);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(FormConsultaTest, LayoutDeColunasPorUsuarioEEscolhaDeCampos)
{
    usuario = 4;
    {
        TFormConsultaCidades f;
        f.show();
        f.edtUF->setText("PR");
        f.Pesquisa();
        TFormConsultaDispFields escolha(f.tQry);
        escolha.Marca("uf", false);
        escolha.btnOkClick();
        // The choice changes the fields of the dataset; the grid is reloaded before its columns
        // are moved and read.
        f.dbGrid()->Recarrega();
        f.dbGrid()->horizontalHeader()->moveSection(1, 0);   // nome before codigo
        EXPECT_EQ(f.dbGrid()->CamposVisiveis(), QStringList({"nome", "codigo"}));
        f.Comecar();   // saves the layout
    }
    // A new form has no column state of its own, so the order and the hidden uf can only come from
    // the saved layout. The block above has already destroyed the first form.
    TFormConsultaCidades g;
    g.show();
    g.edtUF->setText("PR");
    g.Pesquisa();
    EXPECT_EQ(g.dbGrid()->CamposVisiveis(), QStringList({"nome", "codigo"}));

    usuario = 5;   // another user keeps the plain layout
    TFormConsultaCidades h;
    h.show();
    h.edtUF->setText("PR");
    h.Pesquisa();
    EXPECT_EQ(h.dbGrid()->CamposVisiveis(), QStringList({"codigo", "nome", "uf"}));
}

TEST_F(FormConsultaTest, OrdenaPeloTituloEEscolheNaJanelaDeConsulta)
{
    SQL_Consulta("SELECT codigo, nome FROM cidades ORDER BY codigo");
    // This is a reference to the shared query, so another SQL_Consulta would replace the rows
    // under the window.
    TQuery &q = Dados().tQry1;
    TFormConsulta c(q, "Cidades");
    c.show();
    // Column 1 is nome. The first call sorts ascending, with CURITIBA on top; the second reverses
    // it, with RECIFE on top.
    c.dbGrid()->OrdenaPor(1);
    EXPECT_EQ(c.dbGrid()->model()->index(0, 1).data().toString(), "CURITIBA");
    c.dbGrid()->OrdenaPor(1);   // again: descending
    EXPECT_EQ(c.dbGrid()->model()->index(0, 1).data().toString(), "RECIFE");
    c.dbGrid()->setCurrentIndex(c.dbGrid()->model()->index(1, 0));
    c.Escolhe();
    EXPECT_TRUE(c.Escolhido());
    // The choice is handed back through the cursor: the caller reads the chosen row from the
    // dataset it passed in.
    EXPECT_EQ(q.FieldByName("nome").AsString(), "LONDRINA");
}

TEST_F(FormConsultaTest, ListaDeEscolhaMostraOsValoresInteiros)
{
    // A 28-character name, far longer than the others, so the column has to widen to show it
    // whole.
    SQL_Executa("INSERT INTO cidades VALUES (4, 'SAO JOSE DOS CAMPOS DO NORTE', 'SP')");
    SQL_Consulta("SELECT codigo, nome, uf FROM cidades ORDER BY codigo");
    TQuery &q = Dados().tQry1;
    q.FieldByName("uf").Propriedades().displayWidth = 2;   // a declared width stays
    TFormConsulta c(q, "Cidades");
    c.show();
    QFont celula(QStringLiteral("Verdana"));   // the cells' font
    celula.setPointSize(8);
    EXPECT_GE(c.dbGrid()->columnWidth(1), QFontMetrics(celula).horizontalAdvance("SAO JOSE DOS CAMPOS DO NORTE"));
    // A declared width counts characters: two widths of the digit 0 in the grid's font plus 10
    // pixels. With a 7-pixel zero that is 24.
    EXPECT_EQ(c.dbGrid()->columnWidth(2), QFontMetrics(c.dbGrid()->font()).horizontalAdvance(QLatin1Char('0')) * 2 + 10);
}

TEST_F(FormConsultaTest, AjustaBotaoDePesquisa)
{
    TFormConsultaCidades f;
    f.show();
    f.ajustaBtnPesq(f.btnPesq);
    // QRect::right() is x + width - 1, hence the + 1. The edit at x 10 with width 60 gives 69, so
    // the button lands at 69 + 1 + 6 = 76.
    EXPECT_EQ(f.btnPesq->x(), f.edtUF->geometry().right() + 1 + 6);
}

TEST_F(FormConsultaTest, ImprimeOResultadoComTituloELista)
{
    QString tituloVisto, totaisVistos;
    int linhas = -1;
    // Stands in for the printing step and records what it is given. Last() leaves the cursor on
    // record 2, so finding record 1 afterwards shows that the form restored it.
    TFormConsultaModulos::SetImpressao([&](const QString &t, TDataSet &ds, const QString &tot, const QString &, const QString &) {
        tituloVisto = t;
        totaisVistos = tot;
        linhas = ds.RecordCount();
        ds.Last();
    });
    TFormConsultaCidades f;
    f.setWindowTitle("Cidades");
    f.SetCamposTotais("codigo");
    f.show();
    f.edtUF->setText("PR");
    f.Pesquisa();
    f.tQry.SetRecNo(1);
    f.btnPrintClick();
    EXPECT_EQ(tituloVisto, "Cidades") << "the caption when no report title is set";
    EXPECT_EQ(totaisVistos, "codigo");
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(f.tQry.RecNo(), 1) << "back on its row";
    EXPECT_TRUE(mensagens.statusTextos().contains("Aguarde, gerando relatório..."));
    // The hook is static and captures locals of this test by reference, so it has to be cleared
    // before they go out of scope.
    TFormConsultaModulos::SetImpressao({});
}

TEST_F(FormConsultaTest, F11AbreOMenuDeOpcoesOuNaoAparece)
{
    {
        TFormConsultaCidades f;
        f.show();
        EXPECT_FALSE(f.Controle("btnF11")->isVisibleTo(&f)) << "no options menu, no dead button";
    }
    TFormConsultaCidades f;
    // The menu is made a child of the form and named before show(), and the button is then
    // expected to be visible.
    auto *menu = new QMenu(&f);
    menu->setObjectName("popupOp");
    menu->addAction("Reajustar Data de Entrega");
    f.show();
    ASSERT_TRUE(f.Controle("btnF11")->isVisibleTo(&f));
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F11));
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(FormConsultaTest, UmCampoQueATelaOcultaDepoisDoPassoBaseNaoApareceNaGrade)
{
    TFormConsultaCidadesSemUF f;
    f.show();
    f.edtUF->setText("PR");
    f.Pesquisa();
    const int uf = f.tQry.FindField("uf")->Index();
    // The field's index serves as the grid column, which shows that the grid took up a visibility
    // set after the base step.
    EXPECT_TRUE(f.dbGrid()->isColumnHidden(uf));
    EXPECT_FALSE(f.dbGrid()->isColumnHidden(f.tQry.FindField("nome")->Index()));
}

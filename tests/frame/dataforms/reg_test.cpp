/*
 * Runs a register screen through insert, edit, search, delete and refusal on a small table of
 * colours, checking the row, the change log and the key counter in the database. The fixture
 * registers the table's model first, because the form's constructor binds to it. A Tag set before
 * show() opens the form for one record, -1 for a new one or a key to edit; without it the form
 * stays open and goes on to the next insert. F7 saves, and a refused or failed save leaves the
 * typed record in place. The static hooks and lists of TFormReg are shared by all tests, so
 * whoever sets one resets it.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/controls/Edits.h"
#include "frame/dataforms/FormReg.h"
#include "frame/db/Sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QCoreApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Each control's object name is edt plus the column it edits, and the constructor makes no other
// tie between the two. The key, CODIGO, has no control.
class TFormRegCor : public TFormReg
{
public:
    explicit TFormRegCor(QWidget *parent = nullptr) : TFormReg(parent)
    {
        auto *lay = new QVBoxLayout(pnlCampos());
        edtNOME = new QLineEdit(pnlCampos());
        edtNOME->setObjectName("edtNOME");
        edtVALOR = new TEditNum(pnlCampos());
        edtVALOR->setObjectName("edtVALOR");
        edtATIVO = new QCheckBox(pnlCampos());
        edtATIVO->setObjectName("edtATIVO");
        edtOBS = new QLineEdit(pnlCampos());
        edtOBS->setObjectName("edtOBS");
        edtVALIDADE = new TEditDate(pnlCampos());
        edtVALIDADE->setObjectName("edtVALIDADE");
        // The order on screen differs from the order of creation: edtOBS is on top, but edtNOME
        // was created first, and it is edtNOME that F5 is expected to focus.
        lay->addWidget(edtOBS);
        lay->addWidget(edtVALIDADE);
        lay->addWidget(edtNOME);
        lay->addWidget(edtVALOR);
        lay->addWidget(edtATIVO);
        // The model pointer is dereferenced at once, so tCorTeste has to be registered before a
        // form is built.
        SetModeloDataSet(*Dados().Modelo("tCorTeste"), "CODIGO");
        SetBeforePost();
    }
    // Counts the calls, so that a test can tell that one save runs this step exactly once.
    void ProcBeforePost() override { ++antesDeGravar; }

    QLineEdit *edtNOME;
    TEditNum *edtVALOR;
    QCheckBox *edtATIVO;
    QLineEdit *edtOBS;   // a plain edit over an integer column
    TEditDate *edtVALIDADE;
    int antesDeGravar = 0;
};

struct FormRegTest : Povoado<DatabaseTest>
{
    void Povoa() override
    {
        usuario = 7;
        SQL_Executa("CREATE TABLE cor (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(30), "
                    "valor NUMERIC(18,4), ativo CHAR(1), obs INT, validade DATE)");
        // The form takes its rules from this model: a required NOME and its label produce the
        // message that asks for the field "Nome".
        TTabela &m = dados().RegistraModelo("tCorTeste", "cor", "codigo");
        m.Propriedades("NOME").required = true;
        m.Propriedades("NOME").displayLabel = "Nome";
        // The list is static; emptied here, it cannot carry a table over from another test and
        // block inserts.
        TFormReg::SetTabelasDaMatriz({});
    }

    // Returns the first column of the first row. It runs on Dados().tQry1, so a reference a test
    // holds to that query sees the new result; read the old values before calling this.
    int conta(const QString &sql)
    {
        SQL_Consulta(sql);
        return Dados().tQry1.Fields(0).AsInteger();
    }
};

} // namespace

TEST_F(FormRegTest, InsereComOContadorGravaOLogEFechaQuandoAbertoComTag)
{
    TFormRegCor f;
    f.SetTag(-1);
    f.show();
    ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo) << "Tag -1 starts an insert";
    f.edtNOME->setText("AZUL");
    // Raw currency counts ten-thousandths: 125000 is 12.5.
    f.edtVALOR->SetValor(Currency::fromRaw(125000));
    f.mF7Click();

    EXPECT_EQ(mensagens.textos().value(0), "Confirma operação realizada neste registro?");
    EXPECT_FALSE(f.isVisible()) << "a screen opened for one record closes after saving";
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.antesDeGravar, 1);
    ASSERT_EQ(SQL_Consulta("SELECT codigo, nome, valor, ativo FROM cor"), 1);
    TQuery &q = Dados().tQry1;
    EXPECT_EQ(q.FieldByName("codigo").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "AZUL");
    EXPECT_EQ(q.FieldByName("valor").AsCurrency(), Currency::fromRaw(125000));
    // The check box was left alone, and unchecked is stored as "0", not as null.
    EXPECT_EQ(q.FieldByName("ativo").AsString(), "0");
    // An insert logs a single row under CADASTRO, however many fields were filled.
    ASSERT_EQ(SQL_Consulta("SELECT tabela, campo, pk, coduser FROM logcad"), 1);
    EXPECT_EQ(q.FieldByName("tabela").AsString().trimmed(), "COR");
    EXPECT_EQ(q.FieldByName("campo").AsString().trimmed(), "CADASTRO");
    EXPECT_EQ(q.FieldByName("pk").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("coduser").AsInteger(), 7);
    // The save used number 1, so the counter now hands out 2. This call itself spends a number.
    EXPECT_EQ(SQL_PegaNumero("COR"), 2) << "the counter named after the table gave the key";
    EXPECT_EQ(TFormReg::getUltValorChavePri().toInt(), 1) << "the caller reads the new key after the form is gone";

    TFormRegCor outro;
    outro.show();
    // The value is static and outlives the form, so showing another register has to reset it;
    // otherwise a caller could read the key of the earlier save.
    EXPECT_EQ(TFormReg::getUltValorChavePri().toInt(), 0) << "a register shown anew has saved nothing yet";
}

TEST_F(FormRegTest, SemTagUmaInclusaoPuxaOutra)
{
    TFormRegCor f;
    f.show();
    EXPECT_EQ(f.cliDtSet().State(), EstadoDataSet::Navegando);
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F5));
    EXPECT_EQ(f.focusWidget(), f.edtNOME) << "F5 puts the cursor in the first field";
    f.edtNOME->setText("ROSA");
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F7));
    EXPECT_TRUE(f.isVisible());
    // Without a Tag, a save leads straight into another insert with empty fields, ready for the
    // next record.
    EXPECT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo);
    EXPECT_EQ(f.edtNOME->text(), "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor WHERE nome = 'ROSA'"), 1);
}

// What a screen says of its columns after binding its model: a column it
// requires is refused empty under the caption it gave.
TEST_F(FormRegTest, ColunasExigidasERotuladasPelaTela)
{
    TFormRegCor f;
    f.ExigeColunasRotuladas({{"VALOR", "Valor do Item"}});
    f.RotulaColunas({{"OBS", "Observação"}});
    f.ExigeColunas({"OBS"});
    EXPECT_EQ(f.cliDtSet().Propriedades("OBS").displayLabel, "Observação");
    f.show();
    f.mF5Click();
    f.edtNOME->setText("VERDE");
    // Missing columns are reported one at a time: NOME is filled, so VALOR is named first, and OBS
    // only once VALOR has a value.
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Valor do Item\".");
    f.edtVALOR->SetValor(Currency::fromRaw(10000));
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Observação\".");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);
}

TEST_F(FormRegTest, RecusaCampoObrigatorioSemGravarNada)
{
    TFormRegCor f;
    f.show();
    f.mF5Click();
    // Blanks alone count as empty for a required field.
    f.edtNOME->setText("   ");
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Nome\".");
    EXPECT_EQ(f.focusWidget(), f.edtNOME);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);
    // The key number is drawn only once the record has passed its checks, so a refusal leaves no
    // gap in the numbering.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ultreg"), 0) << "no number spent on a refused save";

    // through the key, the refusal is silent for the caller
    mensagens.limpa();
    // The key handler absorbs the EAbort that the direct click lets through and reports the key as
    // handled.
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F7));
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Nome\".");
    EXPECT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo);

    // answering No keeps the record as it is
    f.edtNOME->setText("CINZA");
    // Queues a No for the confirmation; the save then ends in EAbort, like a refusal.
    mensagens.respostas = {false};
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);
}

TEST_F(FormRegTest, EditDeTextoVazioSobreColunaNumericaGravaNulo)
{
    SQL_Executa("CREATE TABLE dono (codigo INT NOT NULL PRIMARY KEY)");
    // The only owner has code 12, so the join at the end matches only if the edit's text was
    // stored as the number 12.
    SQL_Executa("INSERT INTO dono (codigo) VALUES (12)");
    TFormRegCor f;
    f.show();
    // Three inserts on one form. The empty and the blank text have to become NULL, not 0, which
    // gives the two null rows counted below.
    for (const char *obs : {"", "  ", "12"}) {
        f.mF5Click();
        f.edtNOME->setText("AZUL");
        f.edtOBS->setText(obs);
        mensagens.respostas = {true};
        f.mF7Click();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor WHERE obs IS NULL"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor c JOIN dono d ON d.codigo = c.obs"), 1);
}

TEST_F(FormRegTest, EdicaoGravaUmaLinhaDeLogPorCampoAlterado)
{
    SQL_Executa("INSERT INTO cor (codigo, nome, valor, ativo) VALUES (5, 'VERDE', 1, '1')");
    TFormRegCor f;
    // A positive Tag is the key of the record to open for editing.
    f.SetTag(5);
    f.show();
    ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Editando);
    EXPECT_EQ(f.edtNOME->text(), "VERDE");
    EXPECT_TRUE(f.edtATIVO->isChecked());
    f.edtNOME->setText("VERDE ESCURO");
    // This constructor takes whole units, so the value goes from 1 to 2; fromRaw(2) would be
    // 0.0002.
    f.edtVALOR->SetValor(Currency(2));
    f.mF7Click();
    EXPECT_FALSE(f.isVisible());

    // Two fields changed, so there are two rows; ativo was not touched and leaves none. The ORDER
    // BY puts NOME ahead of VALOR for the reads below.
    ASSERT_EQ(SQL_Consulta("SELECT campo, vant, vatu, pk FROM logcad ORDER BY campo"), 2);
    TQuery &q = Dados().tQry1;
    EXPECT_EQ(q.FieldByName("campo").AsString().trimmed(), "NOME");
    EXPECT_EQ(q.FieldByName("vant").AsString(), "VERDE");
    EXPECT_EQ(q.FieldByName("vatu").AsString(), "VERDE ESCURO");
    EXPECT_EQ(q.FieldByName("pk").AsInteger(), 5);
    q.Next();
    EXPECT_EQ(q.FieldByName("campo").AsString().trimmed(), "VALOR");
    // This replaces the rows q refers to, so it comes after the last read of the log.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor WHERE nome = 'VERDE ESCURO' AND ativo = '1'"), 1);
}

// A change log that cannot be written takes the whole save back; the
// screen keeps the record in edit with what was typed, not shown as saved.
TEST_F(FormRegTest, FalhaNoLogDeixaORegistroEmEdicao)
{
    SQL_Executa("INSERT INTO cor (codigo, nome, valor, ativo) VALUES (5, 'VERDE', 1, '1')");
    // With the table renamed, writing the log fails while the write to cor itself would succeed.
    SQL_Executa("ALTER TABLE logcad RENAME TO logcad_fora");
    struct Caso { int tag; EstadoDataSet estado; };
    // Both ways of saving are covered: an insert, and an edit of record 5.
    for (const Caso c : {Caso{-1, EstadoDataSet::Inserindo}, Caso{5, EstadoDataSet::Editando}}) {
        SCOPED_TRACE(c.tag);
        TFormRegCor f;
        f.SetTag(c.tag);
        f.show();
        f.edtNOME->setText("AMARELO");
        mensagens.limpa();
        EXPECT_ANY_THROW(f.mF7Click());
        EXPECT_EQ(f.cliDtSet().State(), c.estado);
        EXPECT_EQ(f.edtNOME->text(), "AMARELO");
        // The row must be gone along with the failed log entry, so both belong to the same
        // transaction.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cor WHERE nome = 'AMARELO'"), 0);
        EXPECT_TRUE(f.isVisible()) << "a screen opened for one record stays open";
        EXPECT_NE(f.StatusTexto(), "Registro incluído.");
        // once the log can be written again the same F7 saves
        SQL_Executa("ALTER TABLE logcad_fora RENAME TO logcad");
        mensagens.limpa();
        f.mF7Click();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cor WHERE nome = 'AMARELO'"), 1);
        // Removes the row the insert added but spares record 5; the next two lines restore its
        // name and take the log away again, so the second case starts like the first.
        SQL_Executa("DELETE FROM cor WHERE nome = 'AMARELO' AND codigo <> 5");
        SQL_Executa("UPDATE cor SET nome = 'VERDE' WHERE codigo = 5");
        SQL_Executa("ALTER TABLE logcad RENAME TO logcad_fora");
    }
    // The last round leaves the log renamed, so it is put back here.
    SQL_Executa("ALTER TABLE logcad_fora RENAME TO logcad");
}

TEST_F(FormRegTest, MensagensDasOperacoesSemRegistro)
{
    TFormRegCor f;
    f.show();
    // Pointers to members let one loop run each operation on a form that has no record loaded.
    struct Caso { void (TFormReg::*op)(); QString mensagem; };
    const Caso casos[] = {
        {&TFormReg::mF4Click, "Não há registro selecionado para editar."},
        {&TFormReg::mF3Click, "Não há registro selecionado para exclusão."},
    };
    for (const auto &c : casos) {
        EXPECT_THROW((f.*c.op)(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), c.mensagem);
    }
    // An insert is refused for a table on this list. The list is static, so it is emptied again
    // below.
    TFormReg::SetTabelasDaMatriz({"cor"});
    EXPECT_THROW(f.mF5Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Não é possível efetuar o cadastro.\nSolicite o registro a matriz.");
    TFormReg::SetTabelasDaMatriz({});
}

TEST_F(FormRegTest, PesquisaEApaga)
{
    SQL_Executa("INSERT INTO cor (codigo, nome, valor) VALUES (3, 'PRETO', 0)");
    TFormRegCor f;
    f.show();
    // Replaces the search window: the hook returns the key of the chosen record, and the form
    // loads that record.
    TFormReg::SetPesquisa([](TFormReg &) { return QVariant(3); });
    f.mF2Click();
    EXPECT_EQ(f.edtNOME->text(), "PRETO");
    f.mF3Click();
    EXPECT_EQ(mensagens.ultimo(), "Confirma exclusão?");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);
    EXPECT_EQ(f.edtNOME->text(), "");

    // No row has key 99, so the form reports that the record was not found and aborts.
    TFormReg::SetPesquisa([](TFormReg &) { return QVariant(99); });
    EXPECT_THROW(f.mF2Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Registro não encontrado.");
    TFormReg::SetPesquisa({});
}

TEST_F(FormRegTest, CamposAlemDaAlturaDaTelaRolamEOsDemaisFicamInteiros)
{
    TFormRegCor curto;
    curto.show();
    // Pending layout events have to run before sizes and scroll bars can be read.
    QCoreApplication::processEvents();
    auto *area = curto.findChild<QScrollArea *>("sbxCampos");
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // The short form shows its whole panel, so it needs no scroll bar.
    EXPECT_GE(area->viewport()->height(), curto.pnlCampos()->minimumSizeHint().height());

    TFormRegCor longo;
    QLineEdit *ultimo = nullptr;
    // Sixty more edits make the panel taller than a display, which forces the form to stop growing
    // and scroll.
    for (int i = 0; i < 60; ++i) {
        ultimo = new QLineEdit(longo.pnlCampos());
        longo.pnlCampos()->layout()->addWidget(ultimo);
    }
    longo.show();
    QCoreApplication::processEvents();
    const QRect tela = longo.screen()->availableGeometry();
    EXPECT_LE(longo.height(), tela.height()) << "a screen taller than the display scrolls its fields";
    area = longo.findChild<QScrollArea *>("sbxCampos");
    area->ensureWidgetVisible(ultimo);
    // Once scrolled to, the edit's position is translated into viewport coordinates; its whole
    // rectangle has to lie inside, not just a corner.
    const QPoint p = ultimo->mapTo(area->viewport(), QPoint(0, 0));
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(p, ultimo->size()))) << "the last field can be reached";
    // The panel and the scroll bar together fill the area exactly, so the bar takes its width from
    // the panel and does not cover the fields.
    EXPECT_EQ(longo.pnlCampos()->width() + area->verticalScrollBar()->width(), area->width())
        << "no field is cut at the right";
}

// A click of the mouse on the function-key bar leaves the input where it was:
// the value still being typed is what F7 saves, as with the key.
TEST_F(FormRegTest, F7PeloMouseGravaOValorAindaEmDigitacao)
{
    TFormRegCor f;
    f.SetTag(-1);
    f.show();
    f.activateWindow();
    // A widget has keyboard focus only in the active window, and the test needs the focus in
    // edtVALOR before the click.
    QApplication::setActiveWindow(&f);
    f.edtNOME->setText("AZUL");
    f.edtVALOR->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.edtVALOR->hasFocus());
    // The text is set while the edit keeps the focus, so no focus change has yet turned it into a
    // value.
    f.edtVALOR->setText("12,5");
    auto *f7 = f.findChild<QPushButton *>("btnF7");
    ASSERT_TRUE(f7);
    const QPointF meio = QRectF(f7->rect()).center();
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, f7->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A button clicks on release, and by then no button is held, hence Qt::NoButton for the state.
    // Sending both events straight to the button avoids a real pointer.
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, f7->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f7, &aperta);
    QApplication::sendEvent(f7, &solta);
    // If no row was saved, the recorded messages are printed to show what refused it.
    ASSERT_EQ(SQL_Consulta("SELECT valor FROM cor"), 1) << mensagens.textos().join(u'|').toStdString();
    // "12,5" has a decimal comma and is stored as 12.5, raw 125000.
    EXPECT_EQ(Dados().tQry1.FieldByName("valor").AsCurrency(), Currency::fromRaw(125000));
}

TEST_F(FormRegTest, DataInexistenteOuIncompletaNaoEGravadaComoNenhuma)
{
    TFormRegCor f;
    f.SetTag(-1);
    f.show();
    f.edtNOME->setText("AZUL");
    // The first date does not exist and the second has a two-digit year. Both have to be refused;
    // saving them as an empty date would lose what was typed.
    for (const char *digitada : {"31/02/2026", "12/03/20"}) {
        f.edtVALIDADE->setText(digitada);
        mensagens.limpa();
        EXPECT_THROW(f.mF7Click(), EAbort) << digitada;
        EXPECT_EQ(mensagens.ultimo(), "Data inválida.") << digitada;
        EXPECT_EQ(f.focusWidget(), f.edtVALIDADE);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0) << digitada;
        // The form is still inserting, so the next round and the final save go on with the same
        // record.
        EXPECT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo) << "the record stays to be mended";
    }
    f.edtVALIDADE->setText("28/02/2026");
    f.mF7Click();
    // Exactly one row: the refused attempts left nothing behind.
    ASSERT_EQ(SQL_Consulta("SELECT validade FROM cor"), 1);
    EXPECT_EQ(Dados().tQry1.FieldByName("validade").AsDate(), QDate(2026, 2, 28));
}

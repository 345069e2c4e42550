/*
 * Checks the helpers that build query and entry screens by creating real widgets, clicking them
 * and reading back layout, focus, steps run and messages shown. The fixture supplies the database
 * and the recorded messages. Steps append to a list or raise a counter, so a test sees which ones
 * ran and in what order. Widgets are found again by object name, which makes those names part of
 * what is tested.
 */
#include "common/DatabaseTest.h"

#include "frame/controls/Edits.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"

#include <QAction>
#include <QFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

using ConstrucaoConsultaTest = DatabaseTest;

// The object name wins over the text, so a named label answers with its name and an unnamed
// caption with its text. An empty cell has a marker of its own, distinct from a widget that has
// neither.
QString textoDaCelula(QGridLayout *g, int linha, int coluna)
{
    QLayoutItem *i = g->itemAtPosition(linha, coluna);
    if (!i || !i->widget()) return QStringLiteral("<vazia>");
    if (!i->widget()->objectName().isEmpty()) return i->widget()->objectName();
    auto *l = qobject_cast<QLabel *>(i->widget());
    return l ? l->text() : QString();
}

} // namespace

// A grid row of captioned cells: each caption a label before its controls
// (pointing at the first), the cell's last control spanning its columns.
TEST_F(ConstrucaoConsultaTest, LinhaDeGradePoeCadaCelulaNaSuaColuna)
{
    QWidget pai;
    auto *g = new QGridLayout(&pai);
    auto *codigo = NovoEdit(&pai, "edtCodigo");
    auto *nome = NovoPainel(&pai, "pnlNome");
    auto *botao = NovoBotao(&pai, "btnPesquisar", "Pesquisar");
    // The result is the next free column: caption in 0, code in 1, name across 2 and 3, button in
    // 4, hence 5. The empty caption takes no column.
    EXPECT_EQ(LinhaDeGrade(g, &pai, 1, {{QStringLiteral("Código:"), {codigo, nome}, 2}, {QString(), {botao}}}), 5);
    EXPECT_EQ(textoDaCelula(g, 1, 0), "Código:");
    EXPECT_EQ(qobject_cast<QLabel *>(g->itemAtPosition(1, 0)->widget())->buddy(), codigo);
    EXPECT_EQ(textoDaCelula(g, 1, 1), "edtCodigo");
    EXPECT_EQ(textoDaCelula(g, 1, 2), "pnlNome");
    int linha, coluna, linhas, colunas;
    g->getItemPosition(g->indexOf(nome), &linha, &coluna, &linhas, &colunas);
    EXPECT_EQ(colunas, 2);
    EXPECT_EQ(textoDaCelula(g, 1, 4), "btnPesquisar");
    // the captions take no place in the tab order
    QWidget *proximo = codigo->nextInFocusChain();
    while (proximo->focusPolicy() == Qt::NoFocus) proximo = proximo->nextInFocusChain();
    EXPECT_EQ(proximo, botao);
}

// The period row, its search button and the period's checks.
TEST_F(ConstrucaoConsultaTest, PeriodoDePesquisaVerificaAsDatas)
{
    TFormConsultaModulos f;
    int pesquisas = 0;
    auto *g = new QGridLayout(f.pnlTop());
    // The check comes before the counter, so a refused period leaves pesquisas unchanged. The
    // fields are looked up by name at click time because p does not exist yet while the lambda is
    // being written.
    const PeriodoDePesquisa p = NovoPeriodoDePesquisa(f.pnlTop(), g, 0, [&] {
        f.VerificaPeriodo(f.Controle<TEditDate>("edtDt1"), f.Controle<TEditDate>("edtDt2"));
        ++pesquisas;
    });
    EXPECT_EQ(p.coluna, 4);
    EXPECT_EQ(p.edtDt1->objectName(), "edtDt1");
    EXPECT_EQ(p.edtDt2->objectName(), "edtDt2");
    EXPECT_EQ(textoDaCelula(g, 0, 0), "Data Inicial/Final:");

    p.btnPesquisar->click();   // protected: the refusal is shown, not thrown
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Data Inicial\".");
    SugerePeriodo(p.edtDt1, p.edtDt2, 10);
    EXPECT_EQ(p.edtDt1->Data(), QDate::currentDate().addDays(-10));
    EXPECT_EQ(p.edtDt2->Data(), QDate::currentDate());
    p.edtDt1->SetData(QDate(2026, 3, 2));
    p.edtDt2->SetData(QDate(2026, 3, 1));
    SugerePeriodo(p.edtDt1, p.edtDt2);   // filled edits stay
    EXPECT_EQ(p.edtDt1->Data(), QDate(2026, 3, 2));
    mensagens.limpa();
    p.btnPesquisar->click();
    EXPECT_EQ(mensagens.ultimo(), "Data inicial não pode ser maior que final.");
    EXPECT_EQ(pesquisas, 0);
    p.edtDt2->SetData(QDate(2026, 3, 2));
    p.btnPesquisar->click();
    EXPECT_EQ(pesquisas, 1);

    const auto params = ParametrosDoPeriodo(p.edtDt1, p.edtDt2);
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0].second.toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    // The final date reaches the last second of its day, so records made during that day fall
    // inside the period.
    EXPECT_EQ(params[1].second.toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)));
}

// F5/F6, the result bar's buttons and the options menu run their steps
// protected; a step not given leaves its key off.
TEST_F(ConstrucaoConsultaTest, BotoesEMenuDaConsultaRodamSeusPassos)
{
    TFormConsultaModulos f;
    // The list outlives the clicks below, which matters because the lambdas hold it by reference.
    QStringList passos;
    LigaIncluirVisualizar(&f, {}, [&] { passos << "F6"; });
    auto *emitir = BotaoDoResultado(&f, "btnEmitir", "Emitir", "Emite o selecionado.", [&] {
        passos << "Emitir";
        Aviso("Sem registro.");
    });
    // The last argument keeps this button focusable; the result bar's button above, made without
    // it, takes no focus.
    auto *comFoco = BotaoDoResultado(&f, "btnOutro", "Outro", QString(), {}, false);
    EXPECT_EQ(emitir->parentWidget(), f.Controle("toolBar_Nav"));
    EXPECT_EQ(emitir->toolTip(), "Emite o selecionado.");
    EXPECT_EQ(emitir->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(comFoco->focusPolicy(), Qt::NoFocus);
    QMenu *menu = NovoMenuDeOpcoes(&f, {{"mUm", "Primeiro", [&] { passos << "mUm"; }}});
    NovosItensDeMenu(menu->addMenu("Mais"), {{"mDois", "Segundo", [&] { passos << "mDois"; }}});
    EXPECT_EQ(menu->objectName(), "popupOp");

    f.Controle<QPushButton>("btnF6")->click();
    f.Controle<QPushButton>("btnF5")->click();   // no step given: nothing wired
    emitir->click();
    EXPECT_EQ(mensagens.ultimo(), "Sem registro.");
    for (const char *nome : {"mUm", "mDois"}) {
        auto *a = f.findChild<QAction *>(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        a->trigger();
    }
    // F5 was clicked but left no entry, and the notice raised inside the Emitir step did not keep
    // the later steps from running.
    EXPECT_EQ(passos, QStringList({"F6", "Emitir", "mUm", "mDois"}));
}

// A code typed in a filter shows its name, or clears it and refuses.
TEST_F(ConstrucaoConsultaTest, NomeDoCodigoOuRegistroNaoEncontrado)
{
    SQL_Executa("CREATE TABLE grupos (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(30))");
    // The stored name ends in spaces, and the label must show it without them.
    SQL_Executa("INSERT INTO grupos VALUES (7, 'FERRAGENS  ')");
    QLabel nome;
    const QString sql = QStringLiteral("SELECT nome FROM grupos WHERE codigo = :c");
    MostraNomeDoCodigo(&nome, sql, 7);
    EXPECT_EQ(nome.text(), "FERRAGENS");
    // The label still holds the name found for code 7, so the empty text below proves that the
    // failed lookup cleared it before EAbort left the function.
    EXPECT_THROW(MostraNomeDoCodigo(&nome, sql, 8), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Registro não encontrado.");
    EXPECT_TRUE(nome.text().isEmpty());
}

// The entry screens' named captions, captions above their controls, the bar
// of named steps and a report dialog's code-and-name row.
TEST_F(ConstrucaoConsultaTest, RotulosNomeadosBarraDePassosELinhaCodigoNome)
{
    QWidget pai;
    auto *g = new QGridLayout(&pai);
    auto *numero = NovoPainel(&pai, "lblNumero");
    // Row 0, column 2 is the caption's place; the field goes in the column after it and spans
    // three.
    QLabel *r = CampoNaGrade(g, &pai, "lblRotNumero", "Número:", numero, 0, 2, 3);
    EXPECT_EQ(r->objectName(), "lblRotNumero");
    EXPECT_EQ(r->buddy(), numero);
    EXPECT_EQ(g->itemAtPosition(0, 2)->widget(), r);
    int linha, coluna, linhas, colunas;
    g->getItemPosition(g->indexOf(numero), &linha, &coluna, &linhas, &colunas);
    EXPECT_EQ(coluna, 3);
    EXPECT_EQ(colunas, 3);

    auto *item = NovoEdit(&pai, "edtItem");
    auto *tipo = NovaLista(&pai, "boxTipo", {"$", "%"});
    // Captions go in row 1 and their controls in row 2, one column per entry. A null caption
    // leaves its cell empty but still uses the column, so the controls stay aligned.
    EXPECT_EQ(CamposComRotuloAcima(g, &pai, 1, {{"lblRotItem", "Item:", item}, {nullptr, nullptr, tipo}}), 2);
    EXPECT_EQ(textoDaCelula(g, 1, 0), "lblRotItem");
    EXPECT_EQ(g->itemAtPosition(1, 1), nullptr) << "no caption above the unnamed entry";
    EXPECT_EQ(g->itemAtPosition(2, 0)->widget(), item);
    EXPECT_EQ(g->itemAtPosition(2, 1)->widget(), tipo);

    QStringList passos;
    auto *barra = new QHBoxLayout;
    g->addLayout(barra, 3, 0);
    NovosBotoesDaBarra(&pai, barra, {{"btnF3", "F3 - Apagar", [&] { passos << "F3"; }}, {"btnF4", "F4 - Editar", [&] {
                                          // The entry is added before the notice, so F4 is
                                          // recorded whatever the notice does to the rest of the
                                          // step.
                                          passos << "F4";
                                          Aviso("Nada a editar.");
                                      }}});
    ASSERT_EQ(barra->count(), 2);
    for (const char *nome : {"btnF3", "btnF4"}) pai.findChild<QPushButton *>(nome)->click();
    EXPECT_EQ(passos, QStringList({"F3", "F4"}));
    EXPECT_EQ(mensagens.ultimo(), "Nada a editar.");

    QWidget dialogo;
    auto *f = new QFormLayout(&dialogo);
    const TLinhaCodigoNome l = NovaLinhaCodigoNome(f, &dialogo, 4);
    EXPECT_EQ(l.rotulo->text(), "Código:");
    EXPECT_EQ(l.codigo->objectName(), "edtCodigo");
    EXPECT_EQ(l.codigo->maxLength(), 4);
    EXPECT_EQ(l.nome->objectName(), "edtNome");
    // isVisible() is true only when the parents are shown as well, so without this the final check
    // would fail even for a row that is not hidden.
    dialogo.show();
    l.codigo->setText("12");
    l.nome->setText("FERRAGENS");
    // Hiding the row also empties both fields, so a code typed earlier cannot go on filtering
    // unseen.
    l.Mostra(false);
    EXPECT_TRUE(l.codigo->text().isEmpty());
    EXPECT_TRUE(l.nome->text().isEmpty());
    EXPECT_FALSE(l.rotulo->isVisible());
    l.Mostra(true);
    EXPECT_TRUE(l.codigo->isVisible());
}

/*
 * Checks the behaviour that forms inherit from TFormPadrao: keys, capitals, focus, placement on
 * the screen, required fields, clearing, filling from a data set and keeping values between
 * openings. FormTeste offers one control of each kind, and the object names of those controls, not
 * the C++ members, decide how the base treats them. Key and focus events are mostly sent straight
 * to a widget, so no keyboard is needed. The work area, folders, session and file selector are
 * process-wide, and the tests that replace them put them back at their end.
 */
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/db/DataSet.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Two names matter most here: outro has no "edt" prefix and serves as the control the base must
// leave alone, while lblNome is a label named edtDescricao, so labels are covered by the same
// naming rule.
class FormTeste : public TFormPadrao
{
public:
    explicit FormTeste(QWidget *parent = nullptr) : TFormPadrao(parent)
    {
        auto *lay = new QVBoxLayout(this);
        // The order of these calls is also the focus order the tests rely on: edtNome first, outro
        // second. The widget comes back as a plain QWidget, hence the casts at each use.
        auto add = [&](QWidget *w, const QString &nome) { w->setObjectName(nome); lay->addWidget(w); return w; };
        edtNome = static_cast<QLineEdit *>(add(new QLineEdit, "edtNome"));
        outro = static_cast<QLineEdit *>(add(new QLineEdit, "outro"));
        edtValor = static_cast<TEditNum *>(add(new TEditNum, "edtValor"));
        edtData = static_cast<TEditDate *>(add(new TEditDate, "edtData"));
        edtTipo = static_cast<QComboBox *>(add(new QComboBox, "edtTipo"));
        edtTipo->addItems({"A - Aberto", "C - Cancelado", "F - Fechado"});
        edtAtivo = static_cast<QCheckBox *>(add(new QCheckBox, "edtAtivo"));
        lblNome = static_cast<QLabel *>(add(new QLabel, "edtDescricao"));
        for (const char *n : {"btnF2", "btnF7", "btnF8", "btnCtrlL", "btnPrint"}) {
            auto *b = static_cast<QPushButton *>(add(new QPushButton(n), n));
            // An auto-default button in Qt answers Enter, which would compete with Enter moving to
            // the next control.
            b->setAutoDefault(false);
            // The captured pointer refers to a string literal, so it stays valid after the loop
            // and for as long as the button lives.
            connect(b, &QPushButton::clicked, this, [this, n] { cliques << n; });
        }
        // Together with the absent btnF9, these two give the three ways in which a function key
        // finds no button to click.
        Controle<QPushButton>("btnF7")->hide();
        Controle<QPushButton>("btnF8")->setEnabled(false);
    }
    bool FormCloseQuery() override { ++perguntasFechar; return podeFechar; }
    // The close is queued because the form is still being shown at this point; it takes effect
    // when the event loop next runs, which also ends a modal display.
    void FormShow() override { TFormPadrao::FormShow(); ++mostras; if (fecharAoMostrar) QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection); }

    QLineEdit *edtNome, *outro;
    TEditNum *edtValor;
    TEditDate *edtData;
    QComboBox *edtTipo;
    QCheckBox *edtAtivo;
    QLabel *lblNome;
    QStringList cliques;
    int perguntasFechar = 0;
    int mostras = 0;
    bool podeFechar = true;
    bool fecharAoMostrar = false;
};

struct FormPadraoTest : ::testing::Test
{
    RecordingMessageSink sink;
    // Points at sink, so it has to be declared after it and is destroyed before it.
    ScopedMessageSink escopo{&sink};
};

// Sends one key press per character with key code 0, so the text of the event is all that tells
// what was typed. The event goes to the given widget whether or not it has the focus.
void teclas(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

// Carries a key code and no text, for keys that act rather than write.
void tecla(QWidget *w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w, &e);
}

// Qt gives the keyboard focus only within the active window, so the form is activated and the
// pending events are handled before a test looks at the focus.
void mostraAtivo(QWidget *f)
{
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
}

} // namespace

TEST_F(FormPadraoTest, TeclasDeFuncaoECtrlClicamOBotaoDoNome)
{
    FormTeste f;
    // usada is what FormKeyDown returns: whether the form took the key. Ctrl+L reaches btnCtrlL by
    // its letter, while Ctrl+P is expected to click btnPrint.
    struct Caso { int tecla; Qt::KeyboardModifiers mod; bool usada; QString clicado; };
    const Caso casos[] = {
        {Qt::Key_F2, Qt::NoModifier, true, "btnF2"},
        {Qt::Key_F7, Qt::NoModifier, false, ""},          // hidden
        {Qt::Key_F8, Qt::NoModifier, false, ""},          // disabled
        {Qt::Key_F9, Qt::NoModifier, false, ""},          // no such button
        {Qt::Key_L, Qt::ControlModifier, true, "btnCtrlL"},
        {Qt::Key_P, Qt::ControlModifier, true, "btnPrint"},
        {Qt::Key_Q, Qt::ControlModifier, false, ""},
    };
    for (const auto &c : casos) {
        // Emptied for each row, so a key that clicks nothing cannot pass on the click of the row
        // before.
        f.cliques.clear();
        EXPECT_EQ(f.FormKeyDown(c.tecla, c.mod), c.usada) << c.tecla;
        EXPECT_EQ(f.cliques, c.clicado.isEmpty() ? QStringList() : QStringList{c.clicado}) << c.tecla;
    }
}

TEST_F(FormPadraoTest, TeclasQueChegamAUmControleSaoVistasPeloForm)
{
    FormTeste f;
    mostraAtivo(&f);
    f.edtNome->setFocus();
    // Sent to the edit and not to the form: the form must see the key on its way to the control,
    // or F2 would work only with the focus on the form itself.
    tecla(f.edtNome, Qt::Key_F2);
    EXPECT_EQ(f.cliques, QStringList{"btnF2"});
    tecla(f.edtNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.outro) << "Enter moves to the next control";
    tecla(f.outro, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FormPadraoTest, EscFechaSalvoQuandoOFormRecusa)
{
    FormTeste f;
    mostraAtivo(&f);
    f.podeFechar = false;
    // The key counts as taken even though the form refuses to close, so a refused Esc is not
    // handed on to anything else.
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Escape));
    EXPECT_TRUE(f.isVisible());
    f.podeFechar = true;
    f.FormKeyDown(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // At least one question for each Esc; the test leaves open how often a single close may ask.
    EXPECT_GE(f.perguntasFechar, 2);
}

TEST_F(FormPadraoTest, EditsEdtRecebemMaiusculasEOPrimeiroControleOFoco)
{
    FormTeste f;
    mostraAtivo(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.edtNome);
    teclas(f.edtNome, "joão");
    teclas(f.outro, "joão");
    // Capitals reach accented letters too: the "ã" becomes "Ã".
    EXPECT_EQ(f.edtNome->text(), "JOÃO");
    EXPECT_EQ(f.outro->text(), "joão");
    // Showing, activating and focusing the form together run its show step once.
    EXPECT_EQ(f.mostras, 1);
}

// Folders, file names, e-mail addresses, URLs and passwords keep the case
// they are typed in; every other "edt" edit turns it into capitals.
TEST_F(FormPadraoTest, EditsDeCaminhoEmailSiteESenhaGuardamACaixa)
{
    // Senha gives the edit a password echo mode, Marcado passes it to MantemCaixa. Both are used
    // with names that would not keep the case by themselves.
    enum Marca { Nenhuma, Senha, Marcado };
    // A plain search for a word inside the name would get some rows wrong: edtAcresItem holds
    // "site" once case is ignored, edtORDEMBARQUE holds "ARQ" and edtDiretoria holds "Dir", yet
    // all three must turn text into capitals.
    struct Caso { const char *nome; Marca marca; bool maiusculas; };
    const Caso casos[] = {
        {"edtCaminho", Nenhuma, false},
        {"edtArq", Nenhuma, false},
        {"edtArquivo", Nenhuma, false},
        {"edtTefDirReq", Nenhuma, false},
        {"edtPastaXml", Nenhuma, false},
        {"edtEMAIL", Nenhuma, false},
        {"edtEmail", Nenhuma, false},
        {"edtSITE", Nenhuma, false},
        {"edtURLServidor", Nenhuma, false},
        {"edtNovaSenha", Nenhuma, false},
        {"edtCodigo", Senha, false},
        {"edtLogoPdv", Marcado, false},
        // words inside other words are no folder, site or file
        {"edtAcresItem", Nenhuma, true},
        {"edtORDEMBARQUE", Nenhuma, true},
        {"edtDiretoria", Nenhuma, true},
        {"edtNome", Nenhuma, true},
    };
    TFormPadrao f;
    auto *lay = new QVBoxLayout(&f);
    QList<QLineEdit *> edits;
    for (const Caso &c : casos) {
        auto *e = new QLineEdit(&f);
        e->setObjectName(QString::fromLatin1(c.nome));
        if (c.marca == Senha)
            e->setEchoMode(QLineEdit::Password);
        if (c.marca == Marcado)
            TFormPadrao::MantemCaixa(e);
        lay->addWidget(e);
        edits << e;
    }
    mostraAtivo(&f);
    for (qsizetype i = 0; i < edits.size(); ++i) {
        edits[i]->setFocus();
        teclas(edits[i], "/srv/sintegra");
        EXPECT_EQ(edits[i]->text(), casos[i].maiusculas ? "/SRV/SINTEGRA" : "/srv/sintegra") << casos[i].nome;
        // The rule is asked directly as well as seen in the typed text, so the two cannot drift
        // apart.
        EXPECT_EQ(TFormPadrao::EmMaiusculas(edits[i]), casos[i].maiusculas) << casos[i].nome;
    }
}

TEST_F(FormPadraoTest, AjustaNaAreaDeTrabalho)
{
    // Takes the place of the real work area, which makes the sizes below independent of the screen
    // the tests run on.
    TFormPadrao::SetAreaDeTrabalho([] { return QRect(100, 80, 500, 400); });
    {
        FormTeste f;
        f.resize(900, 300);
        f.show();
        // The 900 asked for is cut to the area's 500.
        EXPECT_LE(f.width(), 500);
        EXPECT_TRUE(QRect(100, 80, 500, 400).contains(f.frameGeometry().center()));
    }
    {
        FormTeste f;
        // Set before show, because the fitting happens while the form opens. The form then fills
        // the area exactly instead of only staying within it.
        f.SetAutoAjuste(true);
        f.show();
        EXPECT_EQ(f.geometry(), QRect(100, 80, 500, 400));
    }
    // An empty function takes the replacement away; left in place, it would shape the forms of
    // later tests.
    TFormPadrao::SetAreaDeTrabalho({});
}

// A screen whose fields sit on a tab page (they count in the layout only once
// shown) opens at its full size inside the work area, not squeezed to its
// minimum and grown past the area's right edge; one that places itself in its
// show step stays where it put itself.
class FormAbas : public TFormPadrao
{
public:
    explicit FormAbas(QPoint lugar = {}) : lugar_(lugar)
    {
        auto *lay = new QVBoxLayout(this);
        auto *abas = new QTabWidget(this);
        auto *pagina = new QWidget;
        auto *grade = new QGridLayout(pagina);
        // Eight edits in one row make the page wide enough for a wrong opening width to show.
        for (int c = 0; c < 8; ++c) {
            auto *e = new QLineEdit(pagina);
            e->setObjectName(QStringLiteral("edt%1").arg(c));
            grade->addWidget(e, 0, c);
        }
        abas->addTab(pagina, QStringLiteral("Lançamento"));
        lay->addWidget(abas);
    }
    void FormShow() override
    {
        // The base step runs first, so the form's own move comes last and is the one that counts.
        TFormPadrao::FormShow();
        // QPoint(0, 0) is a null point in Qt, so the origin cannot be asked for; it reads as "no
        // place of its own".
        if (!lugar_.isNull()) move(lugar_);
    }
    QPoint lugar_;
};

TEST_F(FormPadraoTest, FormComAbasAbreInteiroDentroDaArea)
{
    const QRect area(0, 20, 1400, 700);
    TFormPadrao::SetAreaDeTrabalho([area] { return area; });
    {
        FormAbas f;
        f.show();
        QApplication::processEvents();
        // The edit in the last column, at the right edge of the row.
        const QLineEdit *e = f.findChild<QLineEdit *>(QStringLiteral("edt7"));
        EXPECT_GE(e->width(), e->sizeHint().width());
        EXPECT_TRUE(area.contains(f.frameGeometry())) << f.frameGeometry().x() << "," << f.frameGeometry().width();
        // One pixel of slack, because centring an odd width in an even one has to round.
        EXPECT_LE(std::abs(f.frameGeometry().center().x() - area.center().x()), 1);
    }
    {
        FormAbas f(QPoint(10, 30));
        f.show();
        // Compared right after show, with no events handled in between: the place is already final
        // when show returns.
        EXPECT_EQ(f.pos(), QPoint(10, 30));
    }
    {
        // never wider than the area
        const QRect estreita(0, 0, 300, 300);
        TFormPadrao::SetAreaDeTrabalho([estreita] { return estreita; });
        FormAbas f;
        f.show();
        // The form's minimum may itself exceed 300, and it cannot shrink below that, so the larger
        // of the two is the limit.
        EXPECT_LE(f.width(), std::max(300, f.minimumSizeHint().width()));
    }
    TFormPadrao::SetAreaDeTrabalho({});
}

// A screen wider than a main window that is not maximised (the work area at
// the screen's left edge) opens on the screen, its left edge not past the
// screen's, rather than centred on the area and cut on the left.
TEST_F(FormPadraoTest, FormMaisLargoQueAJanelaPrincipalFicaNaTela)
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect area(tela.left(), tela.top() + 30, tela.width() - 100, tela.height() - 100);
    TFormPadrao::SetAreaDeTrabalho([area] { return area; });
    {
        FormAbas f;
        // Wider than the area but narrower than the screen. On a screen 1000 wide the area is 900
        // and the tabs take 940; centred on the area, the form would start 20 pixels left of the
        // screen.
        f.findChild<QTabWidget *>()->setMinimumWidth(area.width() + 40);
        f.show();
        QApplication::processEvents();
        // Confirms the case is the intended one; a form that fitted the area would pass the next
        // checks without testing anything.
        EXPECT_GT(f.frameGeometry().width(), area.width());
        EXPECT_GE(f.frameGeometry().left(), tela.left());
        EXPECT_LE(f.frameGeometry().right(), tela.right());
        EXPECT_GE(f.frameGeometry().top(), tela.top());
    }
    TFormPadrao::SetAreaDeTrabalho({});
}

// A form that filters one of its controls sees that control's events once:
// its exit runs once (it used to run a second time through the key preview)
// and a key released counts once.
class FormFiltro : public TFormPadrao
{
public:
    FormFiltro()
    {
        auto *lay = new QVBoxLayout(this);
        edtCodigo = new QLineEdit(this);
        edtCodigo->setObjectName("edtCodigo");
        lay->addWidget(edtCodigo);
        // The form now filters an edit that the base also watches, the setup in which one event
        // could be handled twice.
        edtCodigo->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // SaidaDoControle decides by the reason of the focus event as well as its type: leaving by
        // Tab is an exit, another window becoming active is not.
        if (o == edtCodigo && SaidaDoControle(e)) ++saidas;
        if (o == edtCodigo && e->type() == QEvent::KeyRelease) ++soltas;
        // Passing the event on keeps the base's own handling working for this control.
        return TFormPadrao::eventFilter(o, e);
    }
    QLineEdit *edtCodigo;
    int saidas = 0, soltas = 0;
};

TEST_F(FormPadraoTest, EventosDeUmControleFiltradoChegamUmaVez)
{
    FormFiltro f;
    mostraAtivo(&f);
    // The focus events are made by hand and no focus really moves, so each one should add at most
    // 1 to the count.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.edtCodigo, &saida);
    EXPECT_EQ(f.saidas, 1);
    QFocusEvent outraJanela(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f.edtCodigo, &outraJanela);
    EXPECT_EQ(f.saidas, 1) << "a message or look-up window taking the focus is no exit";
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier, "p");
    QApplication::sendEvent(f.edtCodigo, &solta);
    EXPECT_EQ(f.soltas, 1);
}

TEST_F(FormPadraoTest, VerificaEditsRecusaOPrimeiroVazioVisivel)
{
    FormTeste f;
    f.show();
    // The first control is filled in so that the check has to pass it and stop at the second, the
    // one each row is about.
    f.edtNome->setText("ANA");
    // A combo box counts as empty when nothing is selected, index -1; with index 0 it is filled.
    f.edtTipo->setCurrentIndex(-1);

    // The label is cleaned before it enters the message: "Data Emissão: " loses its trailing colon
    // and space and is quoted as "Data Emissão".
    struct Caso { QWidget *controle; QString rotulo; QString mensagem; };
    const QList<Caso> casos = {
        {f.outro, "Apelido:", "Favor informar o campo \"Apelido\"."},
        {f.edtValor, "Valor", "Favor informar o campo \"Valor\"."},
        {f.edtData, "Data Emissão: ", "Favor informar o campo \"Data Emissão\"."},
        {f.edtTipo, "Tipo", "Favor informar o campo \"Tipo\"."},
        {f.edtAtivo, "Ativo", "Favor informar o campo \"Ativo\"."},
        {f.lblNome, "Descrição", "Favor informar o campo \"Descrição\"."},
    };
    for (const auto &c : casos) {
        sink.limpa();
        // Controls and labels are two parallel lists: the label at a position names the control at
        // the same position.
        EXPECT_THROW(f.VerificaEdits({f.edtNome, c.controle}, {"Nome", c.rotulo}), EAbort);
        EXPECT_EQ(sink.ultimo(), c.mensagem);
        // The refused control receives the focus, so the person can type at once. A label takes no
        // focus, so for it there is nothing to compare.
        EXPECT_EQ(f.focusWidget(), c.controle->focusPolicy() == Qt::NoFocus ? f.focusWidget() : c.controle);
    }

    // filled in, or hidden: nothing to say
    f.outro->setText(" x ");
    // Raw values carry four decimals, so 100 is one cent. The smallest amount is already "filled
    // in"; only zero is empty.
    f.edtValor->SetValor(Currency::fromRaw(100));   // 0,01
    f.edtData->SetData(QDate(2024, 1, 2));
    f.edtTipo->setCurrentIndex(0);
    f.edtAtivo->setChecked(true);
    // The label still has no text; being hidden is what exempts it.
    f.lblNome->hide();
    sink.limpa();
    EXPECT_NO_THROW(f.VerificaEdits({f.edtNome, f.outro, f.edtValor, f.edtData, f.edtTipo, f.edtAtivo, f.lblNome},
                                    {"a", "b", "c", "d", "e", "f", "g"}));
    EXPECT_TRUE(sink.textos().isEmpty());

    f.edtData->setText("01/02/20");   // an incomplete date counts as empty
    EXPECT_THROW(f.VerificaEdits({f.edtData}, {"Data"}), EAbort);
    f.edtData->setText("31/02/2026");   // a whole date that does not exist is no date
    sink.limpa();
    EXPECT_THROW(f.VerificaEdits({f.edtData}, {"Data"}), EAbort);
    // The sink was emptied just before, so this message belongs to the impossible date and differs
    // from the "Favor informar" of an empty field.
    EXPECT_EQ(sink.ultimo(), "Data inválida.");
}

TEST_F(FormPadraoTest, LimparCamposSoMexeNosEdt)
{
    FormTeste f;
    f.edtNome->setText("A");
    f.outro->setText("B");
    f.edtValor->SetValor(Currency(3));
    f.edtData->SetData(QDate(2024, 1, 1));
    f.edtTipo->setCurrentIndex(2);
    f.edtAtivo->setChecked(true);
    f.lblNome->setText("X");
    f.LimparCampos();
    EXPECT_EQ(f.edtNome->text(), "");
    EXPECT_EQ(f.outro->text(), "B");
    EXPECT_TRUE(f.edtValor->Valor().isZero());
    EXPECT_TRUE(f.edtData->Vazia());
    // Clearing selects the first item, not "nothing", so a combo box just cleared still passes
    // VerificaEdits.
    EXPECT_EQ(f.edtTipo->currentIndex(), 0);
    EXPECT_FALSE(f.edtAtivo->isChecked());
    EXPECT_EQ(f.lblNome->text(), "");
}

TEST_F(FormPadraoTest, PreencheFormularioPelosNomesDosCampos)
{
    FormTeste f;
    TDataSet ds;
    // A column finds its control by the control's name without "edt", ignoring case: VALOR fills
    // edtValor. The column OUTRO matches the name of outro, which stays empty for want of the
    // prefix.
    ds.CarregaLinhas({"NOME", "VALOR", "DATA", "TIPO", "ATIVO", "DESCRICAO", "OUTRO"},
                     {TipoCampo::Texto, TipoCampo::Moeda, TipoCampo::Data, TipoCampo::Texto, TipoCampo::Texto,
                      TipoCampo::Texto, TipoCampo::Texto},
                     {{"MARIA", QVariant::fromValue(Currency::fromRaw(123400)), QDate(2023, 5, 6), "F", "S", "  caixa  ", "z"}});
    f.PreencheFormulario(ds);
    EXPECT_EQ(f.edtNome->text(), "MARIA");
    EXPECT_EQ(f.edtValor->Valor(), Currency::fromRaw(123400));
    EXPECT_EQ(f.edtData->Data(), QDate(2023, 5, 6));
    // The column holds just "F", and the item starting with it, "F - Fechado", is chosen at index
    // 2.
    EXPECT_EQ(f.edtTipo->currentIndex(), 2);
    EXPECT_TRUE(f.edtAtivo->isChecked());
    // The spaces around "  caixa  " are dropped on the way into the label.
    EXPECT_EQ(f.lblNome->text(), "caixa");
    EXPECT_EQ(f.outro->text(), "") << "only edt controls are bound";

    struct Caso { QString valor; Qt::CheckState estado; };
    // "S" above and "1" here check the box; "N", "0" and a value with no meaning such as "?"
    // uncheck it. The box never shows a third, undecided state.
    for (const Caso &c : {Caso{"1", Qt::Checked}, Caso{"N", Qt::Unchecked}, Caso{"0", Qt::Unchecked}, Caso{"?", Qt::Unchecked}}) {
        TDataSet d2;
        d2.CarregaLinhas({"ATIVO"}, {TipoCampo::Texto}, {{c.valor}});
        f.PreencheFormulario(d2);
        EXPECT_EQ(f.edtAtivo->checkState(), c.estado) << c.valor.toStdString();
        EXPECT_FALSE(f.edtAtivo->isTristate()) << c.valor.toStdString();
    }
}

TEST_F(FormPadraoTest, GuardarEPegarDadosInfo)
{
    QTemporaryDir dir;
    // The data folder is a process-wide setting, so the old value is kept and restored, and the
    // saved values go to a temporary folder meanwhile.
    const QString antes = Pastas().dados;
    Pastas().dados = dir.path();
    {
        // This form is destroyed before the second one is created, so whatever g shows must have
        // been stored and read back.
        FormTeste f;
        f.edtNome->setText("FILTRO");
        f.edtTipo->setCurrentIndex(1);
        f.edtAtivo->setChecked(true);
        f.edtValor->SetValor(Currency::fromRaw(25000));
        f.GuardarDadosInfo();
    }
    FormTeste g;
    g.PegarDadosInfo();
    EXPECT_EQ(g.edtNome->text(), "FILTRO");
    EXPECT_EQ(g.edtTipo->currentIndex(), 1);
    EXPECT_TRUE(g.edtAtivo->isChecked());
    EXPECT_EQ(g.edtValor->Valor(), Currency::fromRaw(25000));
    Pastas().dados = antes;
}

TEST_F(FormPadraoTest, AjudantesDeControles)
{
    FormTeste f;
    mostraAtivo(&f);
    // Finds "C - Cancelado" from a lower-case "c", selects it and returns its index.
    EXPECT_EQ(TFormPadrao::ComboBoxLocate(f.edtTipo, "c"), 1);
    EXPECT_EQ(f.edtTipo->currentIndex(), 1);
    EXPECT_EQ(TFormPadrao::ComboBoxLocate(f.edtTipo, "X"), -1);
    // A search without a match returns -1 but leaves the earlier selection alone, so a caller that
    // wants none selected must clear it.
    EXPECT_EQ(f.edtTipo->currentIndex(), 1);

    f.outro->setFocus();
    EXPECT_TRUE(f.VerificaFoco({f.edtNome, f.outro}));
    EXPECT_FALSE(f.VerificaFoco({f.edtNome}));
    f.edtNome->setEnabled(false);
    // edtNome is disabled and cannot take the focus, so the form's first usable field is outro.
    f.FocusPrin();
    EXPECT_EQ(f.focusWidget(), f.outro);

    TFormPadrao::AcessarEnabled({f.edtNome, f.outro}, false);
    EXPECT_FALSE(f.outro->isEnabled());
    TFormPadrao::AcessarVisible({f.outro}, false);
    // isHidden reports the widget's own state; isVisible would also depend on the form around it.
    EXPECT_TRUE(f.outro->isHidden());

    QWidget linha;
    // The labels come after their parent on the stack, so they are destroyed first and detach
    // themselves. In the reverse order the parent would delete objects it does not own.
    QLabel a("Total: 10", &linha), b("Itens: 3", &linha), c("oculto", &linha), d("Peso: 1", &linha);
    a.move(10, 5);
    c.hide();
    TFormPadrao::ajustarLabels({&a, &b, &c, &d});
    EXPECT_EQ(b.text(), "| Itens: 3");
    EXPECT_EQ(c.text(), "oculto");
    // Six pixels separate neighbours: the first label stays at 10, so b starts at 10 plus the
    // width of a plus 6. The width is read after the call because the added bar changes the text.
    EXPECT_EQ(b.x(), a.x() + a.width() + 6);
    // The hidden label takes no room, so d follows b directly.
    EXPECT_EQ(d.x(), b.x() + b.width() + 6);
}

TEST_F(FormPadraoTest, CheckHora)
{
    struct Caso { QString entrada; QString saida; bool valida; };
    // Hours and minutes are each padded to two digits, so "8:5" is five past eight and not ten to
    // nine. Four digits without a colon are split in the middle, and a lone number is the hour. 24
    // and 61 are out of range and are refused.
    const Caso casos[] = {
        {"8:5", "08:05", true}, {"0830", "08:30", true}, {"23:59", "23:59", true},
        {"7", "07:00", true}, {"24:00", "", false}, {"12:61", "", false}, {"ab:cd", "", false},
    };
    for (const auto &c : casos) {
        QLineEdit e(c.entrada);
        sink.limpa();
        if (c.valida) {
            EXPECT_NO_THROW(TFormPadrao::checkHora(&e));
            // The normalised time is written back into the same edit.
            EXPECT_EQ(e.text(), c.saida);
        } else {
            EXPECT_THROW(TFormPadrao::checkHora(&e), EAbort);
            EXPECT_EQ(sink.ultimo(), "A hora informada é inválida.");
        }
    }
}

namespace {
// Qt calls a URL handler by the name of its slot, so the class needs Q_OBJECT and abre must keep
// its name and its QUrl parameter. Declaring it in a .cpp file is why the generated moc file is
// included further down.
class CapturaUrl : public QObject
{
    Q_OBJECT
public slots:
    void abre(const QUrl &u) { urls << u; }
public:
    QList<QUrl> urls;
};
} // namespace

TEST_F(FormPadraoTest, SiteEArquivo)
{
    // A blank address ends in a message and a normal return; unlike the field checks, it raises
    // nothing.
    TFormPadrao::AcessarSite("  ");
    EXPECT_EQ(sink.ultimo(), "Site não declarado.");

    CapturaUrl cap;
    // Catches the address inside the test, so no browser opens. The handler is removed again
    // because cap lives only as long as this test.
    QDesktopServices::setUrlHandler("https", &cap, "abre");
    TFormPadrao::AcessarSite("https://example.com/x");
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(cap.urls.size(), 1);
    EXPECT_EQ(cap.urls[0].host(), "example.com");

    QString filtroVisto;
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &filtro, const QString &) {
        filtroVisto = filtro;
        return QStringLiteral("/tmp/a.xml");
    });
    EXPECT_EQ(TFormPadrao::SelectArq("Abrir", {"xml", ".txt", "*.csv"}), "/tmp/a.xml");
    // Extensions are accepted bare, with a dot or with a wildcard, and all end up in the wildcard
    // form.
    EXPECT_EQ(filtroVisto, "Arquivos (*.xml *.txt *.csv)");
    Dialogos::SetSeletorArquivo({});
}

TEST_F(FormPadraoTest, CaptionMultiAnalise)
{
    FormTeste f;
    f.setWindowTitle("Vendas");
    SessaoAtual().variasFiliais = true;
    SessaoAtual().multiAnalise = true;
    f.AtuCaptionMultiAnalise();
    EXPECT_EQ(f.windowTitle(), "Vendas [Multi-Análises]");
    SessaoAtual().multiAnalise = false;
    // Called on a title that already has the suffix, so the suffix has to be found and removed to
    // get "Vendas" back.
    f.AtuCaptionMultiAnalise();
    EXPECT_EQ(f.windowTitle(), "Vendas");
    LimpaSessao();
}

namespace {
// Lives outside the form because AbrirForm has already destroyed the form when the test looks at
// the tag.
int tagVisto = 0;
class FormQueFecha : public FormTeste
{
public:
    explicit FormQueFecha(QWidget *p) : FormTeste(p) { fecharAoMostrar = true; }
    // Reads the tag before anything else, which shows that AbrirForm sets it before the form is
    // shown.
    void FormShow() override { tagVisto = Tag(); FormTeste::FormShow(); }
};
class FormQueAborta : public TFormPadrao
{
public:
    // Aviso raises EAbort inside the constructor, so the form is never completed and never shown.
    explicit FormQueAborta(QWidget *p) : TFormPadrao(p) { Aviso("Sem acesso."); }
};
} // namespace

TEST_F(FormPadraoTest, AbrirFormMostraModalComOTagELibera)
{
    FormQueFecha *v = nullptr;
    // Blocks until the form closes, which is why FormQueFecha closes itself. On return the
    // caller's pointer is null again.
    AbrirForm(v, 7);
    EXPECT_EQ(tagVisto, 7);
    EXPECT_EQ(v, nullptr);

    // The abort ends inside AbrirForm: the person sees the message and the caller carries on
    // without an exception.
    EXPECT_NO_THROW(AbrirForm<FormQueAborta>(0));
    EXPECT_EQ(sink.ultimo(), "Sem acesso.");
}

#include "padrao_test.moc"

// A window taking the input while a field is being typed in (a message, a
// look-up) is no exit: the field's end-of-edit step waits until the person
// leaves it.
TEST_F(FormPadraoTest, OutraJanelaTomandoAEntradaNaoESaidaDoCampo)
{
    FormTeste f;
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QStringList saidas;
    // Records the text at each signal, so the test sees both how often the exit ran and with what
    // value.
    QObject::connect(f.edtNome, &QLineEdit::editingFinished, [&] { saidas << f.edtNome->text(); });
    f.edtNome->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.edtNome->hasFocus());
    teclas(f.edtNome, "ANA");

    QDialog aviso;
    aviso.show();
    QApplication::setActiveWindow(&aviso);
    EXPECT_TRUE(saidas.isEmpty()) << saidas.join(u'|').toStdString();
    aviso.hide();
    QApplication::setActiveWindow(&f);
    // The field is still the form's focus widget after the other window is gone, so typing can go
    // on where it stopped.
    EXPECT_EQ(f.focusWidget(), f.edtNome);

    f.outro->setFocus(Qt::TabFocusReason);
    // One entry in total: the Tab is the exit, and the earlier change of window added none.
    EXPECT_EQ(saidas, QStringList{"ANA"});
}

// Leaving a field is its exit whether or not its text changed (a look-up
// left empty opens its list), by Tab, Shift+Tab, Enter or a click; a function
// key takes a typed value and runs no exit of a field left as it was.
TEST_F(FormPadraoTest, SairDoCampoSemMudarOTextoESaidaDoCampo)
{
    FormTeste f;
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    int saidas = 0;
    QObject::connect(f.edtNome, &QLineEdit::editingFinished, [&] { ++saidas; });

    // Every row starts in edtNome with its text untouched; saidas is the number of exits the
    // action must cause.
    struct Caso { const char *como; std::function<void()> sai; int saidas; };
    const QList<Caso> casos = {
        {"Tab", [&] { f.outro->setFocus(Qt::TabFocusReason); }, 1},
        {"Shift+Tab", [&] { f.outro->setFocus(Qt::BacktabFocusReason); }, 1},
        {"Enter", [&] { QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier); QApplication::sendEvent(f.edtNome, &k); }, 1},
        {"clique", [&] { f.outro->setFocus(Qt::MouseFocusReason); }, 1},
        {"tecla F2", [&] { QKeyEvent k(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier); QApplication::sendEvent(f.edtNome, &k); }, 0},
    };
    for (const Caso &c : casos) {
        f.edtNome->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f.edtNome->hasFocus()) << c.como;
        // Reset only once edtNome has the focus, so signals from getting there are not counted.
        saidas = 0;
        c.sai();
        EXPECT_EQ(saidas, c.saidas) << c.como;
    }

    // a changed text is announced once, by Qt alone
    f.edtNome->setFocus(Qt::TabFocusReason);
    teclas(f.edtNome, "ANA");
    saidas = 0;
    f.outro->setFocus(Qt::TabFocusReason);
    // A 2 here would mean that the form added its own signal to the one Qt gives for a changed
    // text.
    EXPECT_EQ(saidas, 1);
    // and a function key still takes it
    f.edtNome->setFocus(Qt::TabFocusReason);
    teclas(f.edtNome, "X");
    saidas = 0;
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(f.edtNome, &f2);
    // Compare the F2 row above, which expects 0: the same key signals an exit only when something
    // was typed, so the button's action works with the new value.
    EXPECT_EQ(saidas, 1);

    // the form moving the input to its first field is no exit of the field left
    f.outro->setFocus(Qt::TabFocusReason);
    saidas = 0;
    f.FocusPrin();
    EXPECT_EQ(f.focusWidget(), f.edtNome);
    f.outro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(saidas, 1) << "only the person's Tab out of edtNome";
    // Ten for outro and one for edtNome, so a wrong total tells which field was taken as left.
    QObject::connect(f.outro, &QLineEdit::editingFinished, [&] { saidas += 10; });
    saidas = 0;
    // The focus moves from outro to edtNome here, yet neither handler may run.
    f.FocusPrin();
    EXPECT_EQ(saidas, 0);

    // a read-only field has no exit of its own
    f.edtNome->setReadOnly(true);
    f.edtNome->setFocus(Qt::TabFocusReason);
    // The handler on outro is still connected and would add 10 if that field were left, so
    // counting starts once edtNome has the focus.
    saidas = 0;
    f.outro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(saidas, 0);
}

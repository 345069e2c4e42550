// Small builders the screens share while they lay out their controls. Each
// control is named `nome`: the name the screen's code and its tests find it
// by.
#pragma once

#include "frame/controls/BotaoMenu.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Protegido.h"

#include <QAnyStringView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <functional>
#include <initializer_list>

// ---- Bold headings ----
// The heading of a dialog's panel is a label in bold type.

// Shows `w` in bold type.
inline void EmNegrito(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The heading label itself is NovoTitulo, with the other named builders below.

// A control of type T named `nome`.
template <class T> T *NovoControle(QWidget *pai, QAnyStringView nome)
{
    auto *c = new T(pai);
    c->setObjectName(nome);
    return c;
}

// A value shown read-only: a label in a sunken panel, at least
// `larguraMinima` pixels wide when given.
inline QLabel *NovoPainel(QWidget *pai, QAnyStringView nome, int larguraMinima = 0)
{
    auto *l = NovoControle<QLabel>(pai, nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (larguraMinima > 0) l->setMinimumWidth(larguraMinima);
    return l;
}

// A plain label the screen writes into.
inline QLabel *NovoRotulo(QWidget *pai, QAnyStringView nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

// A text edit; `tamanho` above 0 limits its length.
inline QLineEdit *NovoEdit(QWidget *pai, QAnyStringView nome, int tamanho = 0)
{
    auto *e = NovoControle<QLineEdit>(pai, nome);
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
}

// An edit that takes digits only, at most `digitos` of them.
inline QLineEdit *NovoEditDigitos(QWidget *pai, QAnyStringView nome, int digitos)
{
    auto *e = NovoEdit(pai, nome, digitos);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), e));
    return e;
}

// A number edit of `decimais` places; `negativo` lets it take values below
// zero.
inline TEditNum *NovoEditNum(QWidget *pai, QAnyStringView nome, int decimais, bool negativo = false)
{
    auto *e = NovoControle<TEditNum>(pai, nome);
    e->SetDecimais(decimais);
    e->SetNegativo(negativo);
    return e;
}

// A push button that Enter in the dialog's edits does not press.
inline QPushButton *NovoBotao(QWidget *pai, QAnyStringView nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// A button of a screen's button row, added to `barra`: Enter in the edits
// does not press it and it takes no focus from them. The screen may give it
// a menu to open (TBotaoMenu::SetMenu).
inline TBotaoMenu *NovoBotaoDeBarra(QWidget *pai, QLayout *barra, QAnyStringView nome, const QString &texto)
{
    auto *b = new TBotaoMenu(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}

// Runs `f` protected (ExecutaProtegido) each time the button is clicked.
inline void AoClicarProtegido(QAbstractButton *b, std::function<void()> f)
{
    QObject::connect(b, &QAbstractButton::clicked, b, [f = std::move(f)] { ExecutaProtegido(f); });
}

// A button (as NovoBotao) whose click runs `f` protected: a refusal shows
// its message.
inline QPushButton *NovoBotaoProtegido(QWidget *pai, QAnyStringView nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoBotao(pai, nome, texto);
    AoClicarProtegido(b, std::move(f));
    return b;
}

// An edit for a time of day typed as hh:mm.
inline QLineEdit *NovoEditHora(QWidget *pai, QAnyStringView nome)
{
    auto *e = NovoControle<QLineEdit>(pai, nome);
    e->setInputMask(QStringLiteral("99:99"));
    e->setMaximumWidth(60);
    return e;
}

// A drop-down list holding `itens`.
inline QComboBox *NovaLista(QWidget *pai, QAnyStringView nome, const QStringList &itens)
{
    auto *c = NovoControle<QComboBox>(pai, nome);
    c->addItems(itens);
    return c;
}

// A check box captioned `texto`.
inline QCheckBox *NovaCaixa(QWidget *pai, QAnyStringView nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    return c;
}

// A period's two date edits, named `nome1` and `nome2` and made in that
// order (the tab order), for the screen to place.
inline void NovoPeriodo(QWidget *pai, TEditDate *&d1, QAnyStringView nome1, TEditDate *&d2, QAnyStringView nome2)
{
    d1 = NovoControle<TEditDate>(pai, nome1);
    d2 = NovoControle<TEditDate>(pai, nome2);
}

// The same two edits side by side in the row returned (closed by a stretch).
inline QHBoxLayout *ParDeDatas(QWidget *pai, TEditDate *&d1, QAnyStringView nome1, TEditDate *&d2, QAnyStringView nome2)
{
    auto *h = new QHBoxLayout;
    NovoPeriodo(pai, d1, nome1, d2, nome2);
    h->addWidget(d1);
    h->addWidget(d2);
    h->addStretch();
    return h;
}

// Runs `f` protected (ExecutaProtegido) each time the edit loses the focus
// or Enter is pressed in it.
inline void AoSairProtegido(QLineEdit *e, std::function<void()> f)
{
    QObject::connect(e, &QLineEdit::editingFinished, e, [f = std::move(f)] { ExecutaProtegido(f); });
}

// A button of a screen's button row (as NovoBotaoDeBarra) with its tool tip.
inline TBotaoMenu *NovoBotaoDeBarra(QWidget *pai, QLayout *barra, QAnyStringView nome, const QString &texto, const QString &dica)
{
    TBotaoMenu *b = NovoBotaoDeBarra(pai, barra, nome, texto);
    b->setToolTip(dica);
    return b;
}

// ---- Panels laid out as a grid of captioned cells ----
// A search or filter panel is often one or two grid rows of "caption:
// controls" cells: a period, an option list, a filter, the search button.
// These place such a row; they know nothing of the screen's controls.

// One cell of a grid row: a caption (none when empty) and the controls after
// it, one column each, the last `colunas` wide.
struct TCelulaDeGrade {
    QString rotulo;
    std::initializer_list<QWidget *> controles;
    int colunas = 1;
};

// The caption of cell `c`, a new label of `pai` naming its first control
// (its buddy); none when the cell has no caption.
inline QLabel *RotuloDaCelula(const TCelulaDeGrade &c, QWidget *pai)
{
    if (c.rotulo.isEmpty()) return nullptr;
    auto *rotulo = new QLabel(c.rotulo, pai);
    if (c.controles.size() > 0) rotulo->setBuddy(*c.controles.begin());
    return rotulo;
}

// Places `celulas` in row `linha` of `g` from column `coluna` on, each
// caption a new label of `pai` that names the cell's first control (its
// buddy); returns the first column after the last control (where a screen
// puts its stretch).
inline int LinhaDeGrade(QGridLayout *g, QWidget *pai, int linha, std::initializer_list<TCelulaDeGrade> celulas, int coluna = 0)
{
    for (const TCelulaDeGrade &c : celulas) {
        if (QLabel *rotulo = RotuloDaCelula(c, pai)) g->addWidget(rotulo, linha, coluna++);
        qsizetype i = 0;
        for (QWidget *w : c.controles) {
            const int largura = ++i == qsizetype(c.controles.size()) ? c.colunas : 1;
            g->addWidget(w, linha, coluna, 1, largura);
            coluna += largura;
        }
    }
    return coluna;
}

// Rows of the consults' top panels, placed by LinhaDeGrade: a captioned
// period, a captioned list, a filter's code row.

// The period: `rotulo` at (linha, coluna), the two date edits `nome1` and
// `nome2` in the next two cells.
inline void PeriodoNaGrade(QGridLayout *g, int linha, int coluna, TEditDate *&d1, QAnyStringView nome1, TEditDate *&d2,
                           QAnyStringView nome2, const QString &rotulo = QStringLiteral("Data Inicial/Final:"))
{
    NovoPeriodo(g->parentWidget(), d1, nome1, d2, nome2);
    LinhaDeGrade(g, g->parentWidget(), linha, {{rotulo, {d1, d2}}}, coluna);
}

// A list holding `itens`: `rotulo` at (linha, coluna), the list in the next cell.
inline QComboBox *ListaNaGrade(QGridLayout *g, int linha, int coluna, const QString &rotulo, QAnyStringView nome,
                               const QStringList &itens)
{
    QComboBox *c = NovaLista(g->parentWidget(), nome, itens);
    LinhaDeGrade(g, g->parentWidget(), linha, {{rotulo, {c}}}, coluna);
    return c;
}

// A filter's code row: the caption the screen writes (`nomeRotulo`) at
// (linha, coluna), the code edit of up to `digitos` digits in the next cell
// and the panel of the name it finds over the `largura` cells after it.
struct LinhaDeCodigo
{
    QLabel *rotulo;
    QLineEdit *codigo;
    QLabel *nome;
};
inline LinhaDeCodigo CodigoNaGrade(QGridLayout *g, int linha, int coluna, QAnyStringView nomeRotulo,
                                   QAnyStringView nomeCodigo, int digitos, QAnyStringView nomeNome, int largura)
{
    QWidget *pai = g->parentWidget();
    LinhaDeCodigo l{NovoRotulo(pai, nomeRotulo), NovoEditDigitos(pai, nomeCodigo, digitos), NovoRotulo(pai, nomeNome)};
    LinhaDeGrade(g, pai, linha, {{QString(), {l.rotulo, l.codigo, l.nome}, largura}}, coluna);
    return l;
}

// A code and the name it finds: `rotulo` at (linha, coluna), the code edit of
// up to `digitos` digits and the name label in the next two cells.
inline void CodigoENomeNaGrade(QGridLayout *g, int linha, int coluna, const QString &rotulo, QLineEdit *&codigo,
                               QAnyStringView nomeCodigo, int digitos, QLabel *&nome, QAnyStringView nomeNome)
{
    QWidget *pai = g->parentWidget();
    codigo = NovoEditDigitos(pai, nomeCodigo, digitos);
    nome = NovoRotulo(pai, nomeNome);
    LinhaDeGrade(g, pai, linha, {{rotulo, {codigo, nome}}}, coluna);
}

// The same cells side by side in a box layout (a row of a panel), each
// caption naming its cell's first control; `colunas` has no use there.
inline void CelulasEmLinha(QBoxLayout *linha, QWidget *pai, std::initializer_list<TCelulaDeGrade> celulas)
{
    for (const TCelulaDeGrade &c : celulas) {
        if (QLabel *rotulo = RotuloDaCelula(c, pai)) linha->addWidget(rotulo);
        for (QWidget *w : c.controles) linha->addWidget(w);
    }
}

// One row of a form layout: a caption and its field (a control, or a row
// of them in a layout).
struct TLinhaDeFormulario {
    TLinhaDeFormulario(QString r, QWidget *c) : rotulo(std::move(r)), campo(c) {}
    TLinhaDeFormulario(QString r, QLayout *l) : rotulo(std::move(r)), linha(l) {}
    QString rotulo;
    QWidget *campo = nullptr;
    QLayout *linha = nullptr;
};

// Adds `linhas` to `f` in order, each as QFormLayout::addRow(caption, field).
inline void LinhasDeFormulario(QFormLayout *f, std::initializer_list<TLinhaDeFormulario> linhas)
{
    for (const TLinhaDeFormulario &l : linhas) {
        if (l.linha) f->addRow(l.rotulo, l.linha);
        else f->addRow(l.rotulo, l.campo);
    }
}

// A search's usual period: an empty first edit gets the day `dias` days ago,
// an empty second one today; what the user (or the saved state) filled in
// stays.
inline void SugerePeriodo(TEditDate *inicial, TEditDate *final, int dias = 30)
{
    if (inicial->Vazia()) inicial->SetData(QDate::currentDate().addDays(-dias));
    if (final->Vazia()) final->SetData(QDate::currentDate());
}

// The period of the current month up to today.
inline void PeriodoDoMes(TEditDate *inicial, TEditDate *final)
{
    const QDate hoje = QDate::currentDate();
    inicial->SetData(hoje.addDays(1 - hoje.day()));
    final->SetData(hoje);
}

// ---- Named captions, and rows of named steps --------------------------------------------------
// The entry screens name their captions (tests and the caption-to-control
// links find them by name) and run their bars of buttons from a list of
// named steps.

// A caption named `nome` in row `linha`, column `coluna` of the grid, for
// the control `alvo` (its buddy) placed after it, `colunas` wide.
inline QLabel *CampoNaGrade(QGridLayout *g, QWidget *pai, QAnyStringView nome, const QString &texto, QWidget *alvo, int linha,
                            int coluna, int colunas = 1)
{
    auto *r = NovoRotulo(pai, nome, texto);
    r->setBuddy(alvo);
    g->addWidget(r, linha, coluna);
    g->addWidget(alvo, linha, coluna + 1, 1, colunas);
    return r;
}

// A control with its named caption above it; an entry without a name has
// no caption.
struct TCampoRotulado
{
    const char *nome;
    const char *texto;   // UTF-8
    QWidget *controle;
};
// The controls side by side in row `linha` + 1 from column `coluna` on,
// each caption above its control in row `linha`; the column after the last.
inline int CamposComRotuloAcima(QGridLayout *g, QWidget *pai, int linha, std::initializer_list<TCampoRotulado> campos, int coluna = 0)
{
    for (const TCampoRotulado &c : campos) {
        if (c.nome) {
            auto *r = NovoRotulo(pai, c.nome, QString::fromUtf8(c.texto));
            r->setBuddy(c.controle);
            g->addWidget(r, linha, coluna);
        }
        g->addWidget(c.controle, linha + 1, coluna++);
    }
    return coluna;
}

// A named step of a screen: its control's name, caption (UTF-8) and what it
// runs, protected.
struct TAcaoDaTela
{
    const char *nome;
    const char *texto;
    std::function<void()> acao;
};
// Buttons (NovoBotaoProtegido) for the steps, added to `barra` in order.
inline void NovosBotoesDaBarra(QWidget *pai, QBoxLayout *barra, std::initializer_list<TAcaoDaTela> acoes)
{
    for (const TAcaoDaTela &a : acoes) barra->addWidget(NovoBotaoProtegido(pai, a.nome, QString::fromUtf8(a.texto), a.acao));
}

// ---- Headings, filter code rows ----------------------------------------------------------------
// A dialog's heading, the code row a filter list shows or hides and a code
// beside its name panel: built once here for the sales, stock and logistics
// screens (and any other).

// A heading: a bold label named `nome` (none when empty), `aumento` points
// larger than the label's font. The name is a literal, so that a text
// passed where the name goes does not build.
inline QLabel *NovoTitulo(QWidget *pai, const char *nome, const QString &texto, int aumento = 0)
{
    QLabel *l = NovoRotulo(pai, nome, texto);
    QFont f = l->font();
    f.setBold(true);
    if (aumento != 0) f.setPointSize(f.pointSize() + aumento);
    l->setFont(f);
    return l;
}

// The code row of a filter list after a choice in `filtro`: the code edit
// and the name (a label or an edit) emptied first (an edit hidden with the
// focus in it then leaves with nothing to look up), the caption reading the
// chosen filter's name and ":" and shown for any choice but the first, the
// code and the name shown as told.
template <class Nome>
inline void MostraCodigoDoFiltro(const QComboBox *filtro, QLabel *rotulo, QLineEdit *codigo, bool comCodigo, Nome *nome, bool comNome)
{
    codigo->clear();
    nome->clear();
    rotulo->setText(filtro->currentText() + u':');
    rotulo->setVisible(filtro->currentIndex() > 0);
    codigo->setVisible(comCodigo);
    nome->setVisible(comNome);
}

// A code edit and, beside it taking the rest of the row, the panel of the
// name it finds: the edit `nomeCodigo` of up to `digitos` digits, at most
// `larguraCodigo` pixels wide (no limit when 0), and the panel `nomeNome`
// at least `larguraNome` wide; the row for the screen to place.
inline QHBoxLayout *CodigoEPainel(QWidget *pai, QLineEdit *&codigo, QAnyStringView nomeCodigo, int digitos, QLabel *&nome,
                                  QAnyStringView nomeNome, int larguraNome = 220, int larguraCodigo = 80)
{
    auto *h = new QHBoxLayout;
    codigo = NovoEditDigitos(pai, nomeCodigo, digitos);
    if (larguraCodigo > 0) codigo->setMaximumWidth(larguraCodigo);
    nome = NovoPainel(pai, nomeNome, larguraNome);
    h->addWidget(codigo);
    h->addWidget(nome, 1);
    return h;
}

// A step of the screen `tela` (one of its member functions) run protected
// each time the button is clicked, or each time the edit is left (as
// AoClicarProtegido and AoSairProtegido above).
template <class T>
inline void AoClicarProtegido(QAbstractButton *b, T *tela, void (T::*passo)())
{
    AoClicarProtegido(b, [tela, passo] { (tela->*passo)(); });
}
template <class T>
inline void AoSairProtegido(QLineEdit *e, T *tela, void (T::*passo)())
{
    AoSairProtegido(e, [tela, passo] { (tela->*passo)(); });
}

// The body of a dialog's panel `pai` laid out as a column: the heading
// `titulo` when given (a bold label named `nomeTitulo`, or a plain one),
// then the form of rows; what the screen adds to the column comes below.
struct TCorpoDeFormulario
{
    QVBoxLayout *coluna;
    QFormLayout *linhas;
};
inline TCorpoDeFormulario CorpoDeFormulario(QWidget *pai, const QString &titulo = QString(), const char *nomeTitulo = "lblTitulo",
                                            bool negrito = true)
{
    auto *coluna = new QVBoxLayout(pai);
    if (!titulo.isEmpty()) coluna->addWidget(negrito ? NovoTitulo(pai, nomeTitulo, titulo) : NovoRotulo(pai, nomeTitulo, titulo));
    auto *linhas = new QFormLayout;
    coluna->addLayout(linhas);
    return {coluna, linhas};
}

// A money edit: two decimal places after "R$ ", no value below zero.
inline TEditNum *NovoEditMoeda(QWidget *pai, QAnyStringView nome)
{
    TEditNum *e = NovoEditNum(pai, nome, 2);
    e->SetPrefixo(QStringLiteral("R$ "));
    return e;
}

// ---- A report dialog's period and code-and-name rows ---------------------------------------------
// The period row of a report dialog's form layout: "Data Inicial/Final:"
// with the edits edtDt1 and edtDt2 side by side.
inline void LinhaDePeriodo(QFormLayout *f, QWidget *pai, TEditDate *&d1, TEditDate *&d2)
{
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(pai, d1, "edtDt1", d2, "edtDt2"));
}

// The code-and-name row that follows an option list ("Grupo", "Subgrupo", "Fornecedor"
// ...): the caption lblCodigo ("Código:"), the code edit edtCodigo (digits)
// and, beside it taking the rest, the panel edtNome with the name found.
struct TLinhaCodigoNome
{
    QLabel *rotulo;
    QLineEdit *codigo;
    QLabel *nome;
    // Empties the row and shows or hides it.
    void Mostra(bool visivel) const
    {
        codigo->clear();
        nome->clear();
        for (QWidget *w : std::initializer_list<QWidget *>{rotulo, codigo, nome}) w->setVisible(visivel);
    }
};
// The row added to the form layout; the code takes at most `digitos` digits.
inline TLinhaCodigoNome NovaLinhaCodigoNome(QFormLayout *f, QWidget *pai, int digitos = 6)
{
    TLinhaCodigoNome l{};
    QHBoxLayout *h = CodigoEPainel(pai, l.codigo, "edtCodigo", digitos, l.nome, "edtNome", 200, 0);
    l.rotulo = NovoRotulo(pai, "lblCodigo", QStringLiteral("Código:"));
    f->addRow(l.rotulo, h);
    return l;
}

// ---- A small register's code and description -------------------------------------------------
// The first two rows of a small register's form layout: "Código:" with the
// panel edtCODIGO the record fills, "Descrição:" with the edit edtNOME of at
// most `tamanho` characters.
inline void CodigoEDescricaoDoCadastro(QFormLayout *f, QWidget *pai, QLabel *&codigo, QLineEdit *&descricao, int tamanho)
{
    codigo = NovoPainel(pai, "edtCODIGO");
    f->addRow(QStringLiteral("Código:"), codigo);
    descricao = NovoEdit(pai, "edtNOME", tamanho);
    f->addRow(QStringLiteral("Descrição:"), descricao);
}

// ---- A button with its tip -------------------------------------------------------------------
// A button as NovoBotaoProtegido with the tip `dica` (none when empty).
inline QPushButton *NovoBotaoProtegido(QWidget *pai, QAnyStringView nome, const QString &texto, const QString &dica,
                                       std::function<void()> f)
{
    auto *b = NovoBotaoProtegido(pai, nome, texto, std::move(f));
    b->setToolTip(dica);
    return b;
}

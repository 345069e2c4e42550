/*
 * Builds a two-tab legend of Brazilian ICMS codes from static text tables. The constructor turns
 * each table entry into a label, and two small label classes answer clicks with the longer text
 * behind a caption. A CSOSN caption finds its note through its own first three characters, so the
 * caption list and the note list are tied by code and not by position. Nothing here is read from a
 * database or saved.
 */
#include "fiscal/UnitRegEstoqueCST.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// codigo is the lookup key that NotaCsosn compares, and texto is UTF-8 that must be decoded with
// fromUtf8 before display. The key has to equal the first three characters of a caption in csosns,
// because that is what a click passes on.
struct Nota { const char *codigo; const char *texto; };
const Nota notas[] = {
    {"101", "Classificam-se neste código as operações que permitem a indicação da alíquota do ICMS devido no Simples Nacional e o valor do crédito correspondente."},
    {"102", "Classificam-se neste código as operações que não permitem a indicação da alíquota do ICMS devido pelo Simples Nacional e do valor do crédito, e não estejam abrangidas nas hipóteses dos códigos 103, 203, 300, 400, 500 e 900."},
    {"103", "Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional contemplados com isenção concedida para faixa de receita bruta nos termos da Lei Complementar nº 123, de 2006."},
    {"201", "Classificam-se neste código as operações que permitem a indicação da alíquota do ICMS devido pelo Simples Nacional e do valor do crédito, e com cobrança do ICMS por substituição tributária."},
    {"202", "Classificam-se neste código as operações que não permitem a indicação da alíquota do ICMS devido pelo Simples Nacional e do valor do crédito, e não estejam abrangidas nas hipóteses dos códigos 103, 203, 300, 400, 500 e 900, e com cobrança do ICMS por substituição tributária."},
    {"203", "Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional contemplados com isenção para faixa de receita bruta nos termos da Lei Complementar nº 123, de 2006, e com cobrança do ICMS por substituição tributária."},
    {"300", "Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional contempladas com imunidade do ICMS."},
    {"400", "Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional não sujeitas à tributação pelo ICMS dentro do Simples Nacional."},
    {"500", "Classificam-se neste código as operações sujeitas exclusivamente ao regime de substituição tributária na condição de substituído tributário ou no caso de antecipações."},
    {"900", "Classificam-se neste código as demais operações que não se enquadrem nos códigos 101, 102, 103, 201, 202, 203, 300, 400 e 500."},
};

// The position of an entry is also its code: origens[4] is the text that starts with "4 -". The
// constructor and RotuloOrigem4 both rely on this, so inserting or reordering entries means
// changing the index 4 and the loop bound there as well.
const char *const origens[] = {
    "0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8.",
    "1 - Estrangeira - Importação direta, exceto a indicada no código 6.",
    "2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7.",
    "3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% e inferior ou igual a 70%.",
    "4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de que tratam as legislações citadas nos Ajustes.",
    "5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%.",
    "6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX.",
    "7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX.",
};

// These are captions only. The constructor walks the whole array in order, so an entry added here
// appears on the CST tab with no other change.
const char *const situacoes[] = {
    "00 - Tributada integralmente.",
    "10 - Tributada e com cobrança do ICMS por Substituição Tributária.",
    "20 - Com redução de base de cálculo.",
    "30 - Isenta ou não tribuada e com cobrança do ICMS por Substituição Tributária.",
    "40 - Isenta.",
    "41 - Não tributada.",
    "50 - Suspensão.",
    "51 - Diferimento.",
    "60 - ICMS cobrado anteriormente por Substituição Tributária.",
    "70 - Com redução de base de cálculo e cobrança do ICMS por Substituição Tributária.",
    "90 - Outros.",
};

// Each entry must begin with its three-digit code, which becomes part of the label's object name
// and the key of its note. A new code needs an entry in notas too, otherwise a click would show an
// empty message.
const char *const csosns[] = {
    "101 - Tributada pelo Simples Nacional com permissão de crédito.",
    "102 - Tributada pelo Simples Nacional sem permissão de crédito.",
    "103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta.",
    "201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária.",
    "202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária.",
    "203 - Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária.",
    "300 - Imune.",
    "400 - Não tributada pelo Simples Nacional.",
    "500 - ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação.",
    "900 - Outros.",
};

// Red while the mouse is over a CSOSN caption; a click shows its note.
class RotuloCsosn : public QLabel
{
public:
    // The object name comes from the code: "101 - Tributada..." gives "lblCsosn101". This lets a
    // single label be found among its siblings.
    RotuloCsosn(const QString &texto, QWidget *pai) : QLabel(texto, pai) { setObjectName(QStringLiteral("lblCsosn") + texto.left(3)); }

protected:
    // Overriding the virtual event handlers is enough here, so the class needs neither signals nor
    // Q_OBJECT.
    void enterEvent(QEnterEvent *) override { setStyleSheet(QStringLiteral("color: red")); }
    // An empty style sheet removes the red and brings back the inherited look, with no need to
    // remember the former colour.
    void leaveEvent(QEvent *) override { setStyleSheet(QString()); }
    // The code is cut from the displayed text at the moment of the click, so changing the caption
    // of a label also changes which note it opens.
    void mousePressEvent(QMouseEvent *) override { Alo(TFormRegEstoqueCST::NotaCsosn(text().left(3))); }
};

// The caption of origin 4 is shortened on the tab, and a click shows the full sentence. The text
// comes from the table and not from the label, which holds only the cut version.
class RotuloOrigem4 : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent *) override { Alo(QString::fromUtf8(origens[4])); }
};

// Creates a titled box with its own vertical layout and appends it to pai. The parent must already
// have a layout, since pai->layout() is used without a test; that is why the constructor gives
// each tab page a layout before calling this. The caller fills the box through its layout() and
// does not delete it, because the Qt parent owns it.
QGroupBox *grupo(const QString &titulo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    new QVBoxLayout(g);
    pai->layout()->addWidget(g);
    return g;
}

}  // namespace

// Searches the note table from the start and returns on the first exact match, so "101" is found
// while "101 " or "0101" is not. The codes are plain digits and can be compared as Latin-1, but
// the text has accents and is decoded as UTF-8.
QString TFormRegEstoqueCST::NotaCsosn(const QString &csosn)
{
    for (const auto &n : notas)
        if (csosn == QLatin1String(n.codigo))
            return QString::fromUtf8(n.texto);
    return QString();
}

QString TFormRegEstoqueCST::NotasExplicativas()
{
    // The adjacent literals join into one string. Only the pieces that end in \n break the line,
    // so note 2 remains one paragraph although it spans three source lines.
    return QStringLiteral(
        "NOTAS EXPLICATIVAS: \n"
        "1 - Simples Nacional: contribuinte optante pelo Simples Nacional.\n"
        "2 - Simples Nacional - excesso de sublimite da receita bruta: contribuinte optante pelo Simples Nacional que "
        "tenha ultrapassado o sublimite de receita bruta fixado pelo Estado e que por isso não pode recolher o ICMS/ISS "
        "por esse regime (artigos 19 e 20 da LC 123/06).\n"
        "3 - Regime Normal: demais contribuintes.");
}

TFormRegEstoqueCST::TFormRegEstoqueCST(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Código de Regimes Tributários"));
    auto *raiz = new QVBoxLayout(this);
    auto *abas = new QTabWidget(this);
    raiz->addWidget(abas);

    auto *cst = new QWidget(abas);
    // The layout attaches itself to the page through its parent argument. It has to exist before
    // the next line and grupo use cst->layout().
    new QVBoxLayout(cst);
    cst->layout()->addWidget(new QLabel(QStringLiteral("CST - Código de Situação Tributária ( Regime Normal )"), cst));
    QGroupBox *a = grupo(QStringLiteral(" Tabela A - Origem da Mercadoria "), cst);
    // The bound 8 equals the number of entries in origens and must follow it if the table changes.
    for (int i = 0; i < 8; ++i) {
        // The text is decoded before left(60), so the cut counts characters and not bytes and
        // cannot split an accented letter in two. Only index 4 gets the clickable class.
        QLabel *l = i == 4 ? new RotuloOrigem4(QString::fromUtf8(origens[i]).left(60) + QStringLiteral("..."), a)
                           : new QLabel(QString::fromUtf8(origens[i]), a);
        a->layout()->addWidget(l);
    }
    QGroupBox *b = grupo(QStringLiteral(" Tabela B - Tributação pelo ICMS "), cst);
    for (const char *s : situacoes)
        b->layout()->addWidget(new QLabel(QString::fromUtf8(s), b));
    abas->addTab(cst, QStringLiteral("CST"));

    auto *sn = new QWidget(abas);
    new QVBoxLayout(sn);
    sn->layout()->addWidget(new QLabel(QStringLiteral("CSOSN - Código de Situação da Operação no Simples Nacional"), sn));
    sn->layout()->addWidget(new QLabel(QStringLiteral("Para empresas constituídas no SIMPLES."), sn));
    QGroupBox *crt = grupo(QStringLiteral(" Tabela A - Código de Regime Tributário "), sn);
    for (const char *s : {"1 - Simples Nacional", "2 - Simples Nacional - excesso de sublimite da receita bruta", "3 - Regime Normal"})
        crt->layout()->addWidget(new QLabel(QString::fromUtf8(s), crt));
    auto *notasBtn = new QPushButton(QStringLiteral("Notas Explicativas"), crt);
    notasBtn->setObjectName(QStringLiteral("btnNotas"));
    // NotasExplicativas is static, so the lambda captures nothing. Passing this as context ties
    // the connection to the life of the form.
    connect(notasBtn, &QPushButton::clicked, this, [] { Alo(NotasExplicativas()); });
    crt->layout()->addWidget(notasBtn);
    QGroupBox *tb = grupo(QStringLiteral(" Tabela B - Código de Situação da Operação no Simples Nacional - CSOSN "), sn);
    // Unlike the other tables on this form, every row here is a clickable RotuloCsosn.
    for (const char *s : csosns)
        tb->layout()->addWidget(new RotuloCsosn(QString::fromUtf8(s), tb));
    abas->addTab(sn, QStringLiteral("CSOSN"));
}

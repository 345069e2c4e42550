/*
 * Lays out a dialog of captioned panels from constant row tables and builds the printed sheet from
 * the same tables. The object names in those tables tie the parts together: the screen's
 * constructor gives them to the panels, Preenche finds panels by them to write formatted totals,
 * and the print's constructor reads the texts back by them. Figures are thus formatted once and
 * the sheet repeats what the panels hold, so Preenche has to run before the dialog is shown or
 * printed. The hidden state of the general totals group decides for both screen and sheet whether
 * those totals appear.
 */
#include "sales/especies/UnitVndEspeciesClassific.h"

#include "frame/core/Conversoes.h"
#include "frame/forms/Dialogos.h"
#include "sales/documento/Compartilhadas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <iterator>

namespace {

// One row ties a caption to its two control names. The names are matched as text, so renaming a
// panel here means renaming it in Preenche too, and `campo` needs a three-letter prefix because
// the print swaps it for "lbl".
struct Linha
{
    const char *rotulo;
    const char *painel;   // screen panel
    const char *campo;    // print label
};

// The three groups, in the order they show (the print keeps the same pairs).
const Linha Cabecalho[] = {{"Nº Caixa:", "pnlNCaixa", "edtNCaixa"}, {"Nº Controle:", "pnlControle", "edtControle"}};
// The print pairs these rows by position with its own list of full names, so a row added, removed
// or moved here needs the same change there.
const Linha Movimentacao[] = {{"Vendas:", "pnlVe", "edtVe"},       {"Supto.:", "pnlSu", "edtSu"},
                              {"Sangria:", "pnlSa", "edtSa"},      {"Recebto.:", "pnlRe", "edtRe"},
                              {"Outros:", "pnlOu", "edtOutros"},   {"Devolução:", "pnlDV", "edtDv"},
                              {"Total:", "pnlTot", "edtTot"}};
const Linha Especies[] = {{"Dinheiro:", "pnlDn", "edtDn"}, {"Ticket:", "pnlTk", "edtTk"},
                          {"Crédito:", "pnlCr", "edtCr"},  {"Cheque:", "pnlCh", "edtCh"},
                          {"Cartão:", "pnlCt", "edtCt"},   {"Carteira:", "pnlCc", "edtCC"},
                          {"Vale/Troca:", "pnlVT", "edtVale"}};
// On screen "lblTotCupons" is the value's panel, while in print the same name, made from
// "edtTotCupons", belongs to the caption. They live in different objects and do not clash.
const Linha Gerais[] = {{"Total de Cupons Emitidos:", "lblTotCupons", "edtTotCupons"},
                        {"Qtde. Itens Vendidos:", "lblQtItens", "edtQtItens"}};

// The trailing blank keeps a right-aligned figure off the sunken frame, and the print carries it
// along with the text.
QString dinheiro(Currency v) { return CurrToStr2(v, 2) + QLatin1Char(' '); }

// The table arrives as a plain pointer, so `n` has to be its real row count. The panels become
// children of the group box, which is why hiding the box hides its captions and values together.
QGroupBox *grupo(QWidget *pai, const QString &titulo, const Linha *linhas, int n)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *grade = new QGridLayout(g);
    for (int i = 0; i < n; ++i) {
        grade->addWidget(new QLabel(QString::fromUtf8(linhas[i].rotulo), g), i, 0);
        auto *p = new QLabel(g);
        p->setObjectName(QString::fromLatin1(linhas[i].painel));
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setMinimumWidth(110);
        grade->addWidget(p, i, 1);
    }
    return g;
}

} // namespace

TFormVndEspeciesClassific::TFormVndEspeciesClassific(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormVndEspeciesClassific"));
    setWindowTitle(QStringLiteral("Classificação de Espécies"));
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    for (const Linha &l : Cabecalho) {
        topo->addWidget(new QLabel(QString::fromUtf8(l.rotulo), this));
        auto *p = new QLabel(this);
        p->setObjectName(QString::fromLatin1(l.painel));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        topo->addWidget(p, 1);
    }
    raiz->addLayout(topo);
    auto *meio = new QHBoxLayout;
    meio->addWidget(grupo(this, QStringLiteral(" Movimentação "), Movimentacao, int(std::size(Movimentacao))));
    meio->addWidget(grupo(this, QStringLiteral(" Espécies "), Especies, int(std::size(Especies))));
    raiz->addLayout(meio);
    boxTotGeral = grupo(this, QStringLiteral(" Totalizadores Gerais "), Gerais, int(std::size(Gerais)));
    boxTotGeral->setObjectName(QStringLiteral("boxTotGeral"));
    raiz->addWidget(boxTotGeral);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *btnPrint = new QPushButton(QStringLiteral("Imprimir"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    connect(btnPrint, &QPushButton::clicked, this, &TFormVndEspeciesClassific::btnPrintClick);
    botoes->addWidget(btnPrint);
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);
}

QLabel *TFormVndEspeciesClassific::painel(const QString &nome) { return Controle<QLabel>(nome); }

void TFormVndEspeciesClassific::Preenche(int caixa, const QString &controle, const tTotaisEspeciesCaixa &t)
{
    // Pads the number to two digits: 7 shows as "07", while 123 stays as it is.
    painel(QStringLiteral("pnlNCaixa"))->setText(QStringLiteral("%1").arg(caixa, 2, 10, QLatin1Char('0')));
    painel(QStringLiteral("pnlControle"))->setText(controle);
    painel(QStringLiteral("pnlVe"))->setText(dinheiro(t.ve));
    painel(QStringLiteral("pnlRe"))->setText(dinheiro(t.re));
    painel(QStringLiteral("pnlSa"))->setText(dinheiro(t.sa));
    painel(QStringLiteral("pnlSu"))->setText(dinheiro(t.su));
    painel(QStringLiteral("pnlOu"))->setText(dinheiro(t.outros));
    painel(QStringLiteral("pnlDn"))->setText(dinheiro(t.dn));
    painel(QStringLiteral("pnlTk"))->setText(dinheiro(t.tk));
    painel(QStringLiteral("pnlCr"))->setText(dinheiro(t.cr));
    painel(QStringLiteral("pnlCh"))->setText(dinheiro(t.ch));
    painel(QStringLiteral("pnlCt"))->setText(dinheiro(t.ct));
    painel(QStringLiteral("pnlCc"))->setText(dinheiro(t.cc));
    // The total comes from the six species amounts, not from the movement figures above it: 50 in
    // `dn` and 30 in `ct`, with the rest zero, give 80.
    painel(QStringLiteral("pnlTot"))->setText(dinheiro(t.dn + t.tk + t.cr + t.ch + t.ct + t.cc));
    painel(QStringLiteral("lblTotCupons"))->setText(QString::number(t.cupons));
    painel(QStringLiteral("lblQtItens"))->setText(CurrToStr2(t.quantItens, 3));
    boxTotGeral->setVisible(t.totaisGerais);
}

void TFormVndEspeciesClassific::showEvent(QShowEvent *e)
{
    TFormPadrao::showEvent(e);
    // Without the general totals the screen is shorter by their group.
    if (boxTotGeral->isHidden() && !encolhido_) {
        encolhido_ = true;
        adjustSize();
    }
}

void TFormVndEspeciesClassific::Exibe() { Dialogos::Executa(*this); }

void TFormVndEspeciesClassific::btnPrintClick()
{
    // A new report is built at each click, so it takes the texts the panels hold at that moment.
    TFormRelatVndEspeciesClassific relat(*this);
    relat.Visualizar();
}

TFormRelatVndEspeciesClassific::TFormRelatVndEspeciesClassific(const TFormVndEspeciesClassific &tela)
{
    SetTitulo(QStringLiteral("Relatório de Fechamento em Caixa - Classificação de Espécie"));
    // isVisible() would also be false while the dialog itself is not on screen; isHidden() follows
    // only what Preenche set on the group.
    const bool gerais = !tela.Controle(QStringLiteral("boxTotGeral"))->isHidden();
    const auto texto = [&](const char *painel) {
        auto *l = tela.Controle<QLabel>(QString::fromLatin1(painel));
        return l ? l->text() : QString();
    };
    // Running vertical position shared by the lambdas below: a line advances it by 5, a title by
    // 7, a gap between groups by 3.
    double y = 2;
    const auto linha = [&](const QString &rotulo, const Linha &l) {
        // The caption's name is the value's with its prefix swapped: "edtVe" gives "lblVe".
        Adiciona(bndSumario, QStringLiteral("lbl") + QString::fromLatin1(l.campo).mid(3), TipoControleRelat::Rotulo,
                 rotulo, QRectF(10, y, 60, 5));
        TControleRelat &v = Adiciona(bndSumario, QString::fromLatin1(l.campo), TipoControleRelat::Rotulo,
                                     texto(l.painel), QRectF(70, y, 40, 5));
        v.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        y += 5;
    };
    const auto titulo = [&](const QString &t, const QString &nome) {
        TControleRelat &c = Adiciona(bndSumario, nome, TipoControleRelat::Rotulo, t, QRectF(10, y, 100, 6));
        c.fonte.setBold(true);
        y += 7;
    };
    for (const Linha &l : Cabecalho) linha(QString::fromUtf8(l.rotulo), l);
    y += 3;
    // The print names the movements in full.
    const QString movimentos[] = {QStringLiteral("Vendas:"),    QStringLiteral("Suprimento:"), QStringLiteral("Sangria:"),
                                  QStringLiteral("Recebimento:"), QStringLiteral("Outros:"),  QStringLiteral("Devolução:"),
                                  QStringLiteral("Total:")};
    titulo(QStringLiteral("Movimentação"), QStringLiteral("lblTitMovimentacao"));
    // The loop runs to the size of Movimentacao, so `movimentos` must have at least as many
    // entries or it would be read past its end.
    for (size_t i = 0; i < std::size(Movimentacao); ++i) linha(movimentos[i], Movimentacao[i]);
    y += 3;
    titulo(QStringLiteral("Espécies"), QStringLiteral("lblTitEspecies"));
    for (const Linha &l : Especies) linha(QString::fromUtf8(l.rotulo), l);
    if (gerais) {
        y += 3;
        titulo(QStringLiteral("Totalizadores Gerais"), QStringLiteral("lblTitTotGeral"));
        for (const Linha &l : Gerais) linha(QString::fromUtf8(l.rotulo), l);
    }
    // Set last, when the position is final. Without the general totals the lines end at 102 and
    // the band is 104 high; with them it is 124.
    bndSumario.Height = y + 2;
}

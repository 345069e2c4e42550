#include "frame/forms/NomesAcessiveis.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

bool ehEntrada(const QWidget *w)
{
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return static_cast<const QAbstractButton *>(w)->text().trimmed().isEmpty();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// parts of another control (a combo box's or spin box's own edit, a grid's
// cell editor) are named by it
bool ehParte(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

QString limpaRotulo(QString t)
{
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.remove(u'&');
    t = t.simplified();
    while (t.endsWith(u':') || (t.endsWith(u'.') && !t.endsWith(QLatin1String("..."))))
        t.chop(1);
    return t.trimmed();
}

QLabel *rotulo(QLayoutItem *item)
{
    auto *l = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return l && !limpaRotulo(l->text()).isEmpty() ? l : nullptr;
}

// The layouts from the window's down to the one that holds the widget, each
// with the index of the item that leads to it.
bool caminho(QLayout *l, const QWidget *w, QList<QPair<QLayout *, int>> &passos)
{
    if (!l)
        return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        passos.append({l, i});
        if (it->widget() == w || caminho(it->layout(), w, passos))
            return true;
        passos.removeLast();
    }
    return false;
}

bool temEntrada(QLayoutItem *it)
{
    if (!it)
        return false;
    if (QWidget *w = it->widget())
        // hidden by the screen (a window not shown yet hides every child)
        return ehEntrada(w) && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
    if (QLayout *l = it->layout())
        for (int i = 0; i < l->count(); ++i)
            if (temEntrada(l->itemAt(i)))
                return true;
    return false;
}

struct Rotulo
{
    QLabel *label = nullptr;
    int antes = 0;   // inputs between the label and the widget
};

// A title over the column; an empty one (a second field under a title that
// names both) takes the title on its left.
bool rotuloAcima(QGridLayout *g, int linha, int coluna, Rotulo &r)
{
    if (linha <= 0)
        return false;
    for (int c = coluna; c >= 0; --c) {
        QLayoutItem *it = g->itemAtPosition(linha - 1, c);
        if ((r.label = rotulo(it))) {
            r.antes = coluna - c;
            return true;
        }
        if (it && !qobject_cast<QLabel *>(it->widget()))
            return false;
    }
    return false;
}

// The label laid out before the widget: on its left in a grid (or above it,
// when the column has none on the left), before it in a row, beside it in a
// form; a row without one of its own takes the label of the row it sits in,
// also when the row is a widget of its own set in a form or a grid (a list
// and an edit side by side under one label). `soLinhas`: only the labels of
// form and grid rows count.
Rotulo rotuloVizinho(QWidget *w, bool soLinhas = false)
{
    Rotulo r;
    QWidget *pai = w->parentWidget();
    QList<QPair<QLayout *, int>> passos;
    if (!pai || !caminho(pai->layout(), w, passos))
        return r;
    const auto daLinhaDoPai = [&]() {
        if (pai->isWindow() || pai->metaObject() != &QWidget::staticMetaObject)
            return Rotulo{};
        Rotulo externo = rotuloVizinho(pai, true);
        if (externo.label)
            externo.antes += r.antes;
        return externo;
    };
    for (qsizetype n = passos.size() - 1; n >= 0; --n) {
        QLayout *l = passos[n].first;
        const int i = passos[n].second;
        if (auto *f = qobject_cast<QFormLayout *>(l)) {
            QLayoutItem *it = l->itemAt(i);
            QWidget *rot = it->widget() ? f->labelForField(it->widget()) : f->labelForField(it->layout());
            r.label = qobject_cast<QLabel *>(rot);
            if (r.label)
                return r;
            continue;
        }
        if (auto *g = qobject_cast<QGridLayout *>(l)) {
            int linha = 0, coluna = 0, nl = 0, nc = 0;
            g->getItemPosition(i, &linha, &coluna, &nl, &nc);
            for (int c = coluna - 1; c >= 0; --c) {
                QLayoutItem *it = g->itemAtPosition(linha, c);
                if (!it || it == l->itemAt(i))
                    continue;
                if ((r.label = rotulo(it)))
                    return r;
                if (temEntrada(it))
                    ++r.antes;   // a second field on the row of one label
            }
            r.antes = 0;
            if (rotuloAcima(g, linha, coluna, r))
                return r;
            continue;
        }
        if (qobject_cast<QBoxLayout *>(l) && !soLinhas) {
            for (int k = i - 1; k >= 0; --k) {
                QLayoutItem *it = l->itemAt(k);
                if ((r.label = rotulo(it)))
                    return r;
                if (temEntrada(it))
                    ++r.antes;
            }
        }
    }
    return daLinhaDoPai();
}

} // namespace

QList<QWidget *> EntradasDaJanela(const QWidget *janela)
{
    QList<QWidget *> r;
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (ehEntrada(w) && !ehParte(w, janela) && w->window() == janela->window())
            r << w;
    return r;
}

QString NomeAcessivel(QWidget *entrada)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(entrada);
    // A combo box's name, on this platform, is its current item whatever
    // its accessible name says: the value, not what is chosen. What names
    // it is the label it is related to, one beside it (in the same parent)
    // whose buddy it is, or the title of the group it sits in.
    if (qobject_cast<QComboBox *>(entrada)) {
        if (i)
            for (const auto &[rotulo, tipo] : i->relations(QAccessible::Label))
                if (rotulo && !limpaRotulo(rotulo->text(QAccessible::Name)).isEmpty())
                    return limpaRotulo(rotulo->text(QAccessible::Name));
        return QString();
    }
    if (!entrada->accessibleName().trimmed().isEmpty())
        return entrada->accessibleName().trimmed();
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

void NomeiaEntradas(QWidget *janela)
{
    for (QWidget *w : EntradasDaJanela(janela)) {
        if (!NomeAcessivel(w).isEmpty())
            continue;
        if (const Rotulo r = rotuloVizinho(w); r.label) {
            // the second field of a row under one label ("Período: [ ] [ ]")
            // is named by the label and its place in the row
            if (r.antes > 0) {
                w->setAccessibleName(limpaRotulo(r.label->text()) + u' ' + QString::number(r.antes + 1));
                continue;
            }
            if (!r.label->buddy())
                r.label->setBuddy(w);
            // a combo box's own name stays its value on some platforms
            if (NomeAcessivel(w).isEmpty() || qobject_cast<QComboBox *>(w))
                w->setAccessibleName(limpaRotulo(r.label->text()));
            continue;
        }
        QString dica;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            dica = e->placeholderText();
        if (dica.trimmed().isEmpty())
            dica = w->toolTip();
        // the one input of a titled group is named by the group
        if (dica.trimmed().isEmpty())
            for (QWidget *p = w->parentWidget(); p && p != janela && dica.isEmpty(); p = p->parentWidget())
                if (auto *g = qobject_cast<QGroupBox *>(p); g && EntradasDaJanela(g).size() == 1)
                    dica = g->title();
        if (!dica.trimmed().isEmpty())
            w->setAccessibleName(limpaRotulo(dica));
    }
}

QString RotuloDoControle(QWidget *controle)
{
    if (auto *b = qobject_cast<QAbstractButton *>(controle); b && !limpaRotulo(b->text()).isEmpty())
        return limpaRotulo(b->text());
    if (QWidget *janela = controle->window())
        for (QLabel *l : janela->findChildren<QLabel *>())
            if (l->buddy() == controle && !limpaRotulo(l->text()).isEmpty())
                return limpaRotulo(l->text());
    const Rotulo r = rotuloVizinho(controle);
    return r.label && r.antes == 0 ? limpaRotulo(r.label->text()) : QString();
}

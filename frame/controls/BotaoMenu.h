// TBotaoMenu and TFerramentaMenu: a push button and a tool button that open a
// pop-up menu of options. A pop-up menu is a window of its own, which the
// accessibility tree leaves out of the window that opened it; these buttons
// give it to a screen reader as their child, as a split tool button does with
// its menu. The click stays the screen's own step (which may refuse to open
// the menu, or fill it first); a button without a menu is a plain button.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

class TBotaoMenu : public QPushButton
{
    Q_OBJECT
public:
    explicit TBotaoMenu(const QString &texto, QWidget *pai = nullptr);
    // The menu the click opens (not owned); without one, the menu set with
    // QPushButton::setMenu.
    void SetMenu(QMenu *menu) { menu_ = menu; }
    QMenu *Menu() const { return menu_ ? menu_.data() : menu(); }

private:
    QPointer<QMenu> menu_;
};

// Its menu is the one set with QToolButton::setMenu.
class TFerramentaMenu : public QToolButton
{
    Q_OBJECT
public:
    explicit TFerramentaMenu(QWidget *pai = nullptr);
};

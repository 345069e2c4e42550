// TBotaoMenu: a push button that opens a pop-up menu of options. A pop-up
// menu is a window of its own, which the accessibility tree leaves out of
// the window that opened it; this button gives it to a screen reader as its
// child, as a tool button does with its menu. The click stays the screen's
// own step (which may refuse to open the menu, or fill it first).
#pragma once

#include <QMenu>
#include <QPointer>
#include <QPushButton>

class TBotaoMenu : public QPushButton
{
    Q_OBJECT
public:
    explicit TBotaoMenu(const QString &texto, QWidget *pai = nullptr);
    // The menu the click opens (not owned).
    void SetMenu(QMenu *menu) { menu_ = menu; }
    QMenu *Menu() const { return menu_; }

private:
    QPointer<QMenu> menu_;
};

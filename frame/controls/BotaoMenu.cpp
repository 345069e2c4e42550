/*
 * Gives the two menu buttons an accessibility object whose single child is the menu they open.
 * Each button constructor makes sure the factory is registered, and Qt calls that factory when it
 * needs the object. The menu is looked up again on each query, so one set or changed later is
 * picked up without any notice.
 */
#include "frame/controls/BotaoMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>

namespace {

class BotaoMenuAcessivel : public QAccessibleWidget
{
public:
    explicit BotaoMenuAcessivel(QAbstractButton *botao) : QAccessibleWidget(botao, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly wins. Otherwise the caption is used without its mnemonic mark,
        // "&Print" giving "Print", and a button with no caption falls back to its tool tip.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QString texto = botao()->text().remove(u'&').trimmed();
            return texto.isEmpty() ? botao()->toolTip() : texto;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = menu() != nullptr;
        s.pressed = botao()->isDown();
        return s;
    }
    int childCount() const override { return menu() ? 1 : 0; }
    QAccessibleInterface *child(int indice) const override
    {
        return indice == 0 && menu() ? QAccessible::queryAccessibleInterface(menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        return filho && menu() && filho->object() == menu() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return menu() ? QStringList{pressAction(), showMenuAction()} : QStringList{pressAction()};
    }
    void doAction(const QString &acao) override
    {
        if (!botao()->isEnabled())
            return;
        // Asking a push button for its menu becomes a click, so the screen's own click step still
        // decides what opens. A tool button opens its menu directly.
        if (acao == pressAction() || (acao == showMenuAction() && !qobject_cast<QToolButton *>(botao())))
            botao()->click();
        else if (acao == showMenuAction())
            static_cast<QToolButton *>(botao())->showMenu();
    }

private:
    QAbstractButton *botao() const { return static_cast<QAbstractButton *>(widget()); }
    QMenu *menu() const
    {
        // Menu() is asked first because it also covers a menu given through SetMenu, which
        // QPushButton does not know about.
        if (auto *b = qobject_cast<TBotaoMenu *>(botao()))
            return b->Menu();
        if (auto *t = qobject_cast<QToolButton *>(botao()))
            return t->menu();
        return nullptr;
    }
};

QAccessibleInterface *fabrica(const QString &classe, QObject *objeto)
{
    // The cast relies on both names belonging to QAbstractButton classes; for other names null
    // leaves the object to Qt's other factories.
    if ((classe == QLatin1String("TBotaoMenu") || classe == QLatin1String("TFerramentaMenu")) && objeto
        && objeto->isWidgetType())
        return new BotaoMenuAcessivel(static_cast<QAbstractButton *>(objeto));
    return nullptr;
}

void instalaFabrica()
{
    // The static initialiser runs once, however many buttons are created.
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    (void)instalada;
}

} // namespace

TBotaoMenu::TBotaoMenu(const QString &texto, QWidget *pai) : QPushButton(texto, pai) { instalaFabrica(); }

TFerramentaMenu::TFerramentaMenu(QWidget *pai) : QToolButton(pai) { instalaFabrica(); }

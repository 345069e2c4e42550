#include "frame/controls/BotaoMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>

namespace {

class BotaoMenuAcessivel : public QAccessibleWidget
{
public:
    explicit BotaoMenuAcessivel(TBotaoMenu *botao) : QAccessibleWidget(botao, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return botao()->text().remove(u'&').trimmed();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.pressed = botao()->isDown();
        return s;
    }
    int childCount() const override { return botao()->Menu() ? 1 : 0; }
    QAccessibleInterface *child(int indice) const override
    {
        return indice == 0 && botao()->Menu() ? QAccessible::queryAccessibleInterface(botao()->Menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        return filho && botao()->Menu() && filho->object() == botao()->Menu() ? 0 : -1;
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString &acao) override
    {
        if (botao()->isEnabled() && (acao == pressAction() || acao == showMenuAction()))
            botao()->click();
    }

private:
    TBotaoMenu *botao() const { return static_cast<TBotaoMenu *>(widget()); }
};

QAccessibleInterface *fabrica(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String("TBotaoMenu") && objeto && objeto->isWidgetType())
        return new BotaoMenuAcessivel(static_cast<TBotaoMenu *>(objeto));
    return nullptr;
}

} // namespace

TBotaoMenu::TBotaoMenu(const QString &texto, QWidget *pai) : QPushButton(texto, pai)
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    (void)instalada;
}

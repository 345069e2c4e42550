// A label that acts as a link on the fiscal file screens: blue and
// underlined under the mouse, a click runs its action (an abort inside it
// ends the action only).
#pragma once

#include "frame/forms/Protegido.h"

#include <QLabel>
#include <functional>

class RotuloLink : public QLabel
{
public:
    RotuloLink(const QString &texto, QWidget *pai, std::function<void()> clique) : QLabel(texto, pai), clique_(std::move(clique))
    {
        setCursor(Qt::PointingHandCursor);
    }
    void Clica() { ExecutaProtegido(clique_); }

protected:
    void enterEvent(QEnterEvent *) override { marca(true); }
    void leaveEvent(QEvent *) override { marca(false); }
    void mousePressEvent(QMouseEvent *) override { Clica(); }

private:
    void marca(bool sob)
    {
        QFont f = font();
        f.setUnderline(sob);
        setFont(f);
        setStyleSheet(sob ? QStringLiteral("color: blue;") : QString());
    }
    std::function<void()> clique_;
};

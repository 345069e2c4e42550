/*
 * Swallows key, click, wheel and touch-begin events for the whole application through one event
 * filter on qApp, whose existence is itself the locked state.
 */
#include "frame/controls/TravaTeclado.h"

#include "frame/messages/Mensagens.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {

class FiltroEntrada : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Other events, such as painting and timers, pass, so windows still redraw while locked.
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
        }
    }
};

QPointer<FiltroEntrada> filtro;

} // namespace

void TravaTeclado(bool trava)
{
    // Calls do not nest: a second lock does nothing and one release undoes it, which keeps the
    // override cursor set and restored in pairs.
    if (trava == bool(filtro) || !qApp)
        return;
    if (trava) {
        DefineLiberaEntrada([] { TravaTeclado(false); });
        filtro = new FiltroEntrada;
        filtro->setParent(qApp);
        qApp->installEventFilter(filtro);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        qApp->removeEventFilter(filtro);
        // Deleting the filter also nulls the QPointer, which marks the input as released.
        delete filtro.data();
        QApplication::restoreOverrideCursor();
    }
}

bool TecladoTravado()
{
    return bool(filtro);
}

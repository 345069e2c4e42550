#include "purchasing/recebimento/EditNotaExt.h"

#include "purchasing/documento/PagarCompra.h"

#include "frame/messages/Mensagens.h"

#include <QTimer>

TEditNotaExt::TEditNotaExt(QWidget *parent) : QLineEdit(parent)
{
    setFixedWidth(75);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = cursorPosition();
        setText(t.toUpper());
        setCursorPosition(cursor);
    });
}

void TEditNotaExt::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    QString texto;
    if (NormalizaNotaExt(text(), texto)) {
        setText(texto);
        return;
    }
    MsgInformacao(QStringLiteral("Informação inválida.\nPor favor, corrija."));
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

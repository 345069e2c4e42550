/*
 * Provides line edits for numbers, CPF/CNPJ, dates and note numbers that filter typing and tidy or
 * check the text when the field is left. The number edit keeps a value beside its text, and a flag
 * says that the text is the newer of the two until it is confirmed by Enter, by leaving the field
 * or by setting a value. The others derive their results from the text each time. Where a warning
 * sends the focus back, this waits for the event loop, because the focus change is still under
 * way.
 */
#include "frame/controls/Edits.h"

#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/messages/Mensagens.h"

#include <QKeyEvent>
#include <algorithm>
#include <QTimer>

namespace {

QString formataMilhar(Currency v, int decimais)
{
    // Rounding comes before the cut at the comma, which alone would only drop the fraction: 9,60
    // has to show as 10, not 9.
    return decimais == 0 ? CurrToStr2(0, true, v.rounded(0)).section(',', 0, 0) : CurrToStr2(decimais, v);
}

QString digitos(const QString &t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

bool teclaDeControle(const QKeyEvent *e)
{
    // Editing keys, arrows and Ctrl or Alt combinations count as control keys. The empty test
    // comes first, so callers may read the first character once this returns false.
    return e->text().isEmpty() || !e->text()[0].isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// ---- TEditNum --------------------------------------------------------------

TEditNum::TEditNum(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mostra();
    // Text changed while the field has no focus, such as the formatted display, does not count as
    // typing.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (hasFocus())
            digitando_ = true;
    });
}

// While the user types, this parses the text on each call, so it can throw for a number past the
// limit just as LeTexto can.
Currency TEditNum::Valor() const { return digitando_ ? lido() : valor_; }

Currency TEditNum::lido() const
{
    Currency v = LeTexto(text());
    // When negatives are not allowed the sign is dropped, not refused: -5 is read as 5.
    if (!negativo_)
        v = v.abs();
    return v.rounded(decimais_);
}

void TEditNum::SetValor(Currency valor)
{
    const Currency novo = valor.rounded(decimais_);
    const bool mudou = novo != valor_;
    valor_ = novo;
    mostra();
    // The flag is cleared after the text is shown, because setText on a focused field raises
    // textChanged and would set it again.
    digitando_ = false;
    if (mudou)
        emit valorAlterado(valor_);
}

void TEditNum::SetDecimais(int decimais)
{
    decimais_ = std::clamp(decimais, 0, 4);
    // Setting the value again rounds it to the new precision: 1,256 at two decimals becomes 1,26
    // and is announced as a change.
    SetValor(valor_);
}

void TEditNum::SetPercentual(bool percentual)
{
    percentual_ = percentual;
    // Changing the mode also resets the value to zero, so the mode has to be set before the value.
    SetValor(Currency());
    mostra();
}

void TEditNum::SetPrefixo(const QString &prefixo)
{
    prefixo_ = prefixo.trimmed();
    mostra();
}

QString TEditNum::TextoFormatado() const
{
    QString t = formataMilhar(valor_, decimais_);
    // The percent sign takes the place of the prefix; the two are not shown together.
    if (percentual_)
        return t + " %";
    return prefixo_.isEmpty() ? t : prefixo_ + ' ' + t;
}

namespace {

// Only the number is read: a currency prefix or any other word is dropped.
QString soNumeroDigitado(const QString &texto)
{
    // "R$ 1.234,50" becomes "1.234,50".
    QString t;
    for (QChar c : texto)
        if (c.isDigit() || c == ',' || c == '.' || c == '-')
            t += c;
    return t;
}

} // namespace

Currency TEditNum::LeTexto(const QString &texto)
{
    return StrToCurr2(soNumeroDigitado(texto));
}

void TEditNum::mostra()
{
    if (hasFocus()) {
        // The focused field shows the bare number, 1234,50 in place of R$ 1.234,50, so that
        // thousands dots do not get in the way of editing.
        QString t = formataMilhar(valor_, decimais_).remove('.');
        setText(t);
    } else {
        setText(TextoFormatado());
    }
}

void TEditNum::confirmaDigitado()
{
    try {
        SetValor(lido());
    } catch (const EConversao &e) {
        // a number past the limit (pasted or set as text) is not taken:
        // the value stays what it was
        digitando_ = false;
        mostra();
        MsgAlerta(QString::fromUtf8(e.what()));
    }
}

void TEditNum::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    mostra();
    // Selecting is put off until the event is over, since the mouse press that gave the focus
    // would otherwise clear the selection.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TEditNum::focusOutEvent(QFocusEvent *event)
{
    // the typed value is taken before the base announces the end of the
    // edit (editingFinished), so that an exit step reads it
    confirmaDigitado();
    QLineEdit::focusOutEvent(event);
    mostra();
}

void TEditNum::keyPressEvent(QKeyEvent *event)
{
    // The value is taken before the base class announces Enter, so a handler of returnPressed
    // reads the new one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        confirmaDigitado();
    if (teclaDeControle(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = event->text()[0];
    if (c.isDigit()) {
        const QString antes = text();
        const int posicao = cursorPosition();
        // The base class inserts the digit first, because the result depends on the cursor and on
        // any selection it replaces. A number that is too large is then undone along with the
        // cursor position.
        QLineEdit::keyPressEvent(event);
        // a digit that would take the number past the limit is not typed
        if (ForaDoLimite(soNumeroDigitado(text()))) {
            setText(antes);
            setCursorPosition(posicao);
        }
    } else if ((c == ',' || c == '.') && decimais_ > 0 && !text().contains(',')) {
        // A typed dot also becomes a decimal comma, and a second comma is ignored.
        insert(QStringLiteral(","));
    } else if (c == '-' && negativo_ && !text().contains('-')) {
        const int pos = cursorPosition();
        // The minus goes to the front wherever the cursor is, and the cursor moves one place to
        // stay beside the same digit. Other printable characters are dropped.
        setText('-' + text());
        setCursorPosition(pos + 1);
    }
}

// ---- TEditCPFCGC -----------------------------------------------------------

TEditCPFCGC::TEditCPFCGC(QWidget *parent) : TEditCPFCGC(false, parent) {}

TEditCPFCGC::TEditCPFCGC(bool somenteCnpj, QWidget *parent) : QLineEdit(parent), somenteCnpj_(somenteCnpj)
{
    // A fully punctuated CNPJ, 00.000.000/0000-00, has 18 characters.
    setMaxLength(18);
}

QString TEditCPFCGC::Digitos() const
{
    return digitos(text());
}

bool TEditCPFCGC::ValidaCPF(const QString &d)
{
    // The leading :: picks the global function; without it the method would call itself forever.
    return ::ValidaCPF(d);
}

bool TEditCPFCGC::ValidaCNPJ(const QString &d)
{
    return ::ValidaCNPJ(d);
}

QString TEditCPFCGC::Mascara(const QString &texto)
{
    return FormataCpfCnpj(texto);
}

bool TEditCPFCGC::Valido() const
{
    const QString d = Digitos();
    return ValidaCNPJ(d) || (!somenteCnpj_ && ValidaCPF(d));
}

void TEditCPFCGC::SetDigitos(const QString &texto)
{
    setText(Mascara(texto));
}

void TEditCPFCGC::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (Vazio()) {
        clear();
        return;
    }
    // The text is put in its mask before the check, which looks only at the digits, so a wrong
    // number stays visible in the field.
    SetDigitos(text());
    if (!Valido()) {
        const int n = int(Digitos().size());
        // The digit count chooses the message: 11 digits name the CPF, 14 the CNPJ, any other
        // count both. A field for CNPJ only names the CNPJ whatever the count.
        MsgAlerta(somenteCnpj_ || n == 14 ? QStringLiteral("CNPJ inválido.")
                  : n == 11               ? QStringLiteral("CPF inválido.")
                                          : QStringLiteral("CPF/CNPJ inválido."));
    }
}

void TEditCPFCGC::keyPressEvent(QKeyEvent *event)
{
    // Pasting with Ctrl+V passes as a control key, so pasted text is not filtered here but
    // reformatted on leaving.
    if (teclaDeControle(event) || event->text()[0].isDigit() || QStringLiteral("./-").contains(event->text()[0]))
        QLineEdit::keyPressEvent(event);
}

// ---- TEditDate -------------------------------------------------------------

TEditDate::TEditDate(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999; "));
}

bool TEditDate::Completa() const
{
    // Eight digits mean that nothing is left blank, not that the date exists.
    return digitos(Texto()).size() == 8;
}

QDate TEditDate::Data() const
{
    if (!Completa())
        return {};
    // An impossible date such as 31/02/2024 gives an invalid QDate.
    return QDate::fromString(Texto(), QStringLiteral("dd/MM/yyyy"));
}

void TEditDate::SetData(const QDate &data)
{
    if (data.isValid())
        setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    else
        clear();
}

void TEditDate::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // An empty field is accepted; a half-typed or impossible date is not.
    if (!Vazia() && !Data().isValid()) {
        MsgAlerta(QStringLiteral("Data inválida."));
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
    }
}

// ---- TAlignEdit / TEditNota ------------------------------------------------

TAlignEdit::TAlignEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TEditNota::TEditNota(QWidget *parent) : QLineEdit(parent)
{
    // two letters or digits, "-" and up to six digits, upper case
    setInputMask(QStringLiteral(">nn-000000; "));
    setFixedWidth(65);
}

bool TEditNota::AjustaNumero(const QString &texto, QString *ajustado, int digitos)
{
    const QString t = texto.trimmed();
    *ajustado = t;
    // digits alone are a document number of their own, without a kind
    if (!t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return true;
    // The number starts after the two-character kind and the hyphen if there is one: position 3 in
    // "NF-123", 2 in "NF123".
    const int inicio = t.contains(QLatin1Char('-')) ? 3 : 2;
    // A kind without a number, or an empty text, is accepted as it stands.
    if (t.size() <= inicio) return true;
    bool ok = false;
    const QString parte = t.mid(inicio);
    const qint64 n = parte.toLongLong(&ok);
    // The conversion accepts signs, so both are refused here: "NF--5" parses as -5 and "NF-+5" as
    // 5. With six digits "NF-123" passes and becomes "NF-000123".
    if (!ok || n < 0 || parte.startsWith(QLatin1Char('+'))) return false;
    *ajustado = t.left(inicio) + QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
    return true;
}

bool TEditNota::Ajusta()
{
    QString ajustado;
    // the shown text: a blank left inside the number stays visible as one
    if (!AjustaNumero(displayText(), &ajustado, digitos_)) {
        MsgAlerta(QStringLiteral("Informação inválida.\nPor favor, corrija."));
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return false;
    }
    // The text is set only when it differs, as setText moves the cursor and can raise textChanged.
    if (ajustado != displayText().trimmed()) setText(ajustado);
    return true;
}

void TEditNota::focusOutEvent(QFocusEvent *event)
{
    // the number is rewritten before the screen's own exit step sees the text;
    // a message box or a pop-up taking the focus is no exit
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) Ajusta();
    QLineEdit::focusOutEvent(event);
}

QString TEditNota::Tipo() const
{
    QString r;
    for (QChar c : text())
        if (c.isLetter())
            r += c;
    // For "nf-000123" this gives "NF", while Numero gives 123.
    return r.left(2).toUpper();
}

qint64 TEditNota::Numero() const
{
    // A text with nothing after the hyphen gives 0.
    return digitos(text().section('-', 1)).toLongLong();
}

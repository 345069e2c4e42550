// The edit controls of the screens: money/percentage, CPF/CNPJ, CNPJ, date,
// right-aligned and document-number edits. The register forms read and
// write them by type (see TFormReg), so each exposes its value plainly.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QLineEdit>

// Money or percentage edit. Shows the value formatted ("1.234,56", with the
// currency prefix or a "%" sign); while it has the focus it shows the bare
// number for typing.
class TEditNum : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditNum(QWidget *parent = nullptr);

    // The value; while the person is typing in the control, the value of
    // what is typed (so that a step run as the control is left reads it,
    // before the control itself takes it).
    Currency Valor() const;
    // Sets the value (rounded to Decimais) and redisplays it.
    void SetValor(Currency valor);

    int Decimais() const { return decimais_; }
    void SetDecimais(int decimais);
    bool Negativo() const { return negativo_; }
    void SetNegativo(bool permite) { negativo_ = permite; }
    bool Percentual() const { return percentual_; }
    // Switching the kind resets the value to 0.
    void SetPercentual(bool percentual);
    QString Prefixo() const { return prefixo_; }
    void SetPrefixo(const QString &prefixo);

    // The text as shown when the control is not being typed in.
    QString TextoFormatado() const;
    // Reads a typed text ("1.234,5", "12%", "R$ 3,10"); 0 when not a number.
    static Currency LeTexto(const QString &texto);

signals:
    void valorAlterado(Currency valor);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void confirmaDigitado();
    void mostra();

    Currency lido() const;

    Currency valor_;
    bool digitando_ = false;   // typed since the value was last taken
    int decimais_ = 2;
    bool negativo_ = false;
    bool percentual_ = false;
    QString prefixo_;
};

// CPF (11 digits) or CNPJ (14 digits) edit: digits only while typing, the
// mask applied and the check digits tested on leaving the control.
class TEditCPFCGC : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditCPFCGC(QWidget *parent = nullptr);

    QString Digitos() const;
    bool Vazio() const { return Digitos().isEmpty(); }
    // True for a CPF or a CNPJ (as the control accepts) with right check digits.
    bool Valido() const;
    // Puts the digits of the text in, masked.
    void SetDigitos(const QString &texto);

    static bool ValidaCPF(const QString &digitos);
    static bool ValidaCNPJ(const QString &digitos);
    static QString Mascara(const QString &digitos);

protected:
    explicit TEditCPFCGC(bool somenteCnpj, QWidget *parent);
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool somenteCnpj_ = false;
};

// CNPJ-only edit.
class TEditCGC : public TEditCPFCGC
{
    Q_OBJECT
public:
    explicit TEditCGC(QWidget *parent = nullptr) : TEditCPFCGC(true, parent) {}
};

// Date edit with the mask "99/99/9999"; empty it reads "  /  /    ".
class TEditDate : public QLineEdit
{
    Q_OBJECT
public:
    static inline const QString TextoVazio = QStringLiteral("  /  /    ");

    explicit TEditDate(QWidget *parent = nullptr);

    // The text with its blanks, as the screens compare it.
    QString Texto() const { return displayText(); }
    bool Vazia() const { return Texto() == TextoVazio; }
    // Every position typed.
    bool Completa() const;
    // The date; a null QDate when empty, incomplete or not a date.
    QDate Data() const;
    void SetData(const QDate &data);
    void Limpa() { SetData(QDate()); }

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

// Edit with its text aligned (right by default).
class TAlignEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TAlignEdit(QWidget *parent = nullptr);
    void SetAlinhamento(Qt::Alignment alinhamento) { setAlignment(alinhamento | Qt::AlignVCenter); }
};

// Document-number edit: a two-letter kind, "-" and six digits ("CH-000123"),
// upper case, 65 pixels wide. Leaving it rewrites the number part with six
// digits ("CH-123" becomes "CH-000123"); a number part that is no number
// shows "Informação inválida.\nPor favor, corrija." and keeps the focus.
// A screen may set another mask (Qt mask, e.g. ">AA-9999999").
class TEditNota : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditNota(QWidget *parent = nullptr);
    void SetMascara(const QString &mascara) { setInputMask(mascara); }
    QString Tipo() const;
    qint64 Numero() const;
    // The exit rule on a text: with "-", its first three characters and the
    // part after them as a number of `digitos` digits (six unless the screen
    // sets another width); without, the first two and the number from the
    // third. A text too short to hold a number, or of digits alone (a plain
    // document number), is kept. False when the number part does not convert.
    static bool AjustaNumero(const QString &texto, QString *ajustado, int digitos = 6);
    void SetDigitos(int digitos) { digitos_ = digitos; }
    // Applies the rule to the edit; false (after the message, with the
    // focus kept) when the number part is invalid.
    bool Ajusta();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int digitos_ = 6;
};

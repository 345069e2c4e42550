#include "finance/management/ControlesGr.h"

#include "frame/forms/FormPadrao.h"
#include "frame/forms/Protegido.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace gerencial {

namespace {

class SaidaFiltro : public QObject
{
public:
    SaidaFiltro(QLineEdit *e, std::function<void()> f) : QObject(e), f_(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (TFormPadrao::SaidaDoControle(ev)) ExecutaProtegido(f_);
        return QObject::eventFilter(o, ev);
    }

private:
    std::function<void()> f_;
};

}  // namespace

QLineEdit *EditDigitos(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
    return e;
}

QLineEdit *EditConta(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("9.99.99.99.99"));
    return e;
}

QLineEdit *EditTexto(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, std::function<void()> f)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(f)] { ExecutaProtegido(f); });
    return b;
}

QCheckBox *Caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QString ContaDigitada(const QLineEdit *e, bool *incompleta)
{
    const QString t = e->displayText();
    const bool vazia = t.trimmed().remove(QLatin1Char('.')).isEmpty();
    const bool falta = !vazia && t.contains(QLatin1Char(' '));
    if (incompleta) *incompleta = falta;
    return vazia || falta ? QString() : t;
}

void AoSair(QLineEdit *e, std::function<void()> f) { e->installEventFilter(new SaidaFiltro(e, std::move(f))); }

}  // namespace gerencial

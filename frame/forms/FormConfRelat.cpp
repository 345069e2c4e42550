/*
 * Lays out a report window, a panel for fields above a row of buttons, and drives one run from its
 * OK button. btnOkClick checks the connection, locks the buttons, asks the optional question and
 * calls ProcessarRelat; a local guard undoes the lock on the way out. Buttons are looked up by
 * object name, so the names and the lookups must change together.
 */
#include "frame/forms/FormConfRelat.h"

#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormConfRelat2::TFormConfRelat2(QWidget *parent) : TFormPadrao(parent)
{
    tQry.Name = QStringLiteral("tQry");
    auto *lay = new QVBoxLayout(this);
    campos_ = new QWidget(this);
    campos_->setObjectName(QStringLiteral("pnlCampos"));
    lay->addWidget(campos_, 1);
    botoes_ = new QWidget(this);
    botoes_->setObjectName(QStringLiteral("pnlBotoes"));
    auto *layB = new QHBoxLayout(botoes_);
    layB->addStretch();
    for (const auto &b : {std::pair{"btnOK", "Processar"}, std::pair{"btnCancelar", "Cancelar"}}) {
        auto *btn = new QPushButton(QString::fromUtf8(b.second), botoes_);
        btn->setObjectName(QString::fromLatin1(b.first));
        btn->setAutoDefault(false);
        layB->addWidget(btn);
    }
    lay->addWidget(botoes_);
    connect(Controle<QPushButton>("btnOK"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOkClick(); }); });
    connect(Controle<QPushButton>("btnCancelar"), &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TFormConfRelat2::AtivBtns(bool ativo)
{
    for (QPushButton *b : botoes_->findChildren<QPushButton *>())
        b->setEnabled(ativo);
}

void TFormConfRelat2::btnOkClick()
{
    // Done before the buttons are locked, so a failed connection leaves nothing to restore. With
    // no current TDados the check is skipped.
    if (TDados *d = DadosAtual(); d && !d->Conectado() && !SQL_Conectar())
        Abort();
    AtivBtns(false);
    // The destructor also runs when the question is refused or the run throws and the exception is
    // caught further up.
    struct Restaura {
        TFormConfRelat2 *f;
        ~Restaura()
        {
            f->AtivBtns(true);
            MsgStatus();
            // the input goes back to the first field unless the run put it
            // on a field of its own (a new entry on its first field): moving
            // it again would run that field's exit step on an empty entry
            QWidget *w = f->focusWidget();
            if (!w || !w->hasFocus() || qobject_cast<QAbstractButton *>(w))
                f->FocusPrin();
        }
    } restaura{this};
    // A text of one NUL character counts as no question, like an empty one.
    const bool pergunta = !pergunta_.isEmpty() && pergunta_ != QString(QChar(0));
    // The class name is needed here: the local bool hides the method.
    if (pergunta && !TFormPadrao::pergunta(pergunta_))
        return;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    ProcessarRelat();
}

TFormConfRelat::TFormConfRelat(QWidget *parent) : TFormConfRelat2(parent)
{
    // The base constructor has already made the button, so only its caption changes.
    Controle<QPushButton>("btnOK")->setText(QStringLiteral("OK"));
}

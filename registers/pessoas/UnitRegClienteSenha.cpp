/*
 * Takes the current, new and repeated password, tests them in a fixed order and closes as accepted
 * once the user confirms. The outcome is then read through Confirmado and NovaSenha. No return
 * follows the Aviso calls in btnSalvarClick, so each check counts on Aviso leaving the method.
 */
#include "registers/pessoas/UnitRegClienteSenha.h"

#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "registers/dados/RotinasPessoas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormRegClienteSenha::TFormRegClienteSenha(const QString &armazenada, QWidget *parent)
    : TFormPadrao(parent), armazenada_(armazenada.trimmed())
{
    setWindowTitle(QStringLiteral("Senha de Liberação de Compra do Cliente"));
    // CustomizeWindowHint with the title hint alone leaves a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto edit = [this, form](const char *nome, const char *rotulo) {
        auto *e = NovoControle<QLineEdit>(this, nome);
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(6);
        form->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    edtSenhaAtual = edit("edtSenhaAtual", "Senha Atual:");
    edtNovaSenha = edit("edtNovaSenha", "Nova Senha:");
    edtConfirmacao = edit("edtConfirmacao", "Confirmação:");
    lay->addLayout(form);
    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnSalvarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormRegClienteSenha::NovaSenha() const { return edtNovaSenha->text().trimmed(); }

void TFormRegClienteSenha::btnSalvarClick()
{
    const QString atual = edtSenhaAtual->text();
    const QString nova = edtNovaSenha->text();
    // The leading "0" lets an empty field through as zero and refuses a sign: "" becomes "0" and
    // parses, while "-123" becomes "0-123" and fails. A missing password is therefore left to the
    // later checks.
    bool okAtual = false, okNova = false;
    (QStringLiteral("0") + atual).toLongLong(&okAtual);
    (QStringLiteral("0") + nova).toLongLong(&okNova);
    if (!okAtual || !okNova)
        Aviso(QStringLiteral("A senha de liberação deve ser numérica."));
    if (EmbaralhaSenhaCliente(atual) != armazenada_)
        Aviso(QStringLiteral("Senha atual inválida."));
    if (nova == atual)
        Aviso(QStringLiteral("A nova senha não pode ser igual a senha atual.\nPor favor, informe outra."));
    // With the limit of 6 set on the edits, a new password has 4 to 6 characters.
    if (nova.size() < 4)
        Aviso(QStringLiteral("A senha deve ter no mínimo 4 dígitos."));
    if (nova.trimmed() != edtConfirmacao->text())
        Aviso(QStringLiteral("Senha de confirmação inválida."));
    if (!pergunta(QStringLiteral("Confirma procedimento?")))
        return;
    // Set just before accept(), so leaving by "Cancelar" or refusing the question keeps
    // Confirmado() false.
    confirmado_ = true;
    accept();
}

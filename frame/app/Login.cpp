/*
 * Decides who may enter and puts the accepted user into the session. A user's rights and password
 * entry live in one scrambled text, the cod1 column of the user's row, so each check unscrambles
 * it and each password change rewrites it whole. Two forms of the text are in use: the case-kept
 * one for comparing and storing the password, the upper-cased one for testing rights. The dialogs
 * hold no rules: they pass their fields to tLogin and show the reason it returns. InstalaServicos
 * lets other parts of the program reach the same checks.
 */
#include "frame/app/Login.h"

#include "frame/app/Senha.h"
#include "frame/config/Embaralha.h"
#include "frame/core/Versao.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString SemSenhaCadastrada =
    QStringLiteral("Usuário sem senha cadastrada.\nSolicite ao supervisor a definição de uma senha.");

// The rights text as the user's row keeps it, unscrambled (case kept: the
// password entry is compared as stored).
QString guardados(const tDaoUsuario &u)
{
    return Embaralha(u.direitos.trimmed(), false, 0);
}

// The rights string as its readers see it: upper-cased.
QString planos(const tDaoUsuario &u)
{
    return guardados(u).toUpper();
}

} // namespace

// The query has no filter, so inactive users are listed too; Entra is what turns them away.
QList<QPair<int, QString>> tLogin::Usuarios()
{
    QList<QPair<int, QString>> l;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM usuario ORDER BY codigo"), &q, 60);
    for (; !q.Eof(); q.Next())
        l.append({q.FieldByName(QStringLiteral("codigo")).AsInteger(),
                  q.FieldByName(QStringLiteral("nome")).AsString().trimmed()});
    q.Close();
    return l;
}

// Reads the row again on every call, not the session. The result is upper-cased, password entry
// included, so it serves for testing rights but not for checking a password.
QString tLogin::DireitosDoUsuario(int codUsuario)
{
    tDaoUsuario u;
    return u.Carrega(codUsuario) ? planos(u) : QString();
}

// Replaces the whole text, so callers must pass all the rights and not just the changed entry.
// Pass the case-kept form from guardados: the upper-cased one would alter the stored password
// entry. The `true` here scrambles and the `false` in guardados unscrambles; the other arguments
// of the two calls must stay in step.
void tLogin::GravaDireitos(int codUsuario, const QString &direitos)
{
    SQL_Executa(QStringLiteral("UPDATE usuario SET cod1 = :cod1 WHERE codigo = :codigo"),
                {{QStringLiteral("cod1"), Embaralha(direitos, true, 0)}, {QStringLiteral("codigo"), codUsuario}});
}

bool tLogin::Entra(int codUsuario, const QString &senha, QString *motivo)
{
    // `motivo` may be null when the caller only wants the outcome.
    auto recusa = [motivo](const QString &m) { if (motivo) *motivo = m; return false; };
    if (codUsuario <= 0) return recusa(QStringLiteral("Selecione o usuário."));
    tDaoUsuario u;
    if (!u.Carrega(codUsuario)) return recusa(QStringLiteral("Usuário não cadastrado."));
    // Both forms are needed: `direitos` for the rights tests and the session, `plano` for the
    // password and for writing back.
    const QString direitos = planos(u);
    const QString plano = guardados(u);
    const QString armazenada = SenhaDosDireitos(plano);
    // A rights text without a password (a first start cut short, a row
    // written by hand) lets nobody in: the supervisor or the maintenance
    // path gives the user one.
    if (armazenada.trimmed().isEmpty()) return recusa(SemSenhaCadastrada);
    // The password is tested before the account's state, so an inactive account or a missing
    // permission is reported only to someone who typed the right password.
    if (!SenhaConfere(senha, armazenada)) return recusa(QStringLiteral("Senha inválida."));
    // User 1 skips both tests and so cannot be shut out by an entry in the rights text. For the
    // others, anything but "S" under ORVAN refuses the login.
    if (codUsuario != 1) {
        if (DireitoNegado(direitos, QStringLiteral("USERINATIVO=S")))
            return recusa(QStringLiteral("Conta de usuário inativada."));
        if (ParametroDireitos(direitos, QStringLiteral("ORVAN")).trimmed().toUpper() != QStringLiteral("S"))
            return recusa(QStringLiteral("Usuário sem permissão de acesso a este sistema."));
    }
    // A new hash needs the plain password, which is at hand only now that it has matched; stored
    // entries are therefore renewed one user at a time, as each logs in.
    if (SenhaPedeNovoHash(armazenada)) {
        // A password kept before hashing, or hashed with fewer iterations:
        // store it with a new hash from now on.
        GravaDireitos(codUsuario, DireitosComSenha(plano, senha));
    }
    // The same four values ConfirmaLogin sets, taken from the row already loaded.
    SessaoAtual().DefineUsuario(codUsuario, u.nome, direitos, u.multiAnalise);
    return true;
}

// Tests neither password nor rights: the caller must already have settled that this user may
// enter.
void tLogin::ConfirmaLogin(int codUsuario)
{
    tDaoUsuario u;
    u.Carrega(codUsuario);
    SessaoAtual().DefineUsuario(codUsuario, u.nome, planos(u), u.multiAnalise);
}

// The first test that fails gives the reason, with the current password checked before anything
// about the new one. TFormLogin_AlteraSenha::btnOKClick picks the field to return to by comparing
// these texts, so a change of wording here must be made there too.
bool tLogin::AlteraSenha(int codUsuario, const QString &atual, const QString &nova, const QString &confirmacao,
                         QString *motivo)
{
    auto recusa = [motivo](const QString &m) { if (motivo) *motivo = m; return false; };
    tDaoUsuario u;
    if (!u.Carrega(codUsuario)) return recusa(QStringLiteral("Usuário não cadastrado."));
    const QString plano = guardados(u);
    if (SenhaDosDireitos(plano).trimmed().isEmpty()) return recusa(SemSenhaCadastrada);
    if (!SenhaConfere(atual, SenhaDosDireitos(plano))) return recusa(QStringLiteral("Senha atual inválida."));
    if (nova.isEmpty()) return recusa(QStringLiteral("Informe a nova senha."));
    if (nova != confirmacao) return recusa(QStringLiteral("A confirmação não confere com a nova senha."));
    if (nova == SenhaPadrao())
        return recusa(QStringLiteral("A senha padrão não pode ser utilizada.\nInforme outra senha."));
    if (nova.contains(u';')) return recusa(QStringLiteral("A senha não pode conter o caractere \";\"."));
    // DireitosComSenha starts from the case-kept text, so the other rights are written back along
    // with the new password.
    GravaDireitos(codUsuario, DireitosComSenha(plano, nova));
    return true;
}

// Answers with the user code itself, so the caller learns who released the operation; 0 covers
// every refusal without telling which it was.
int tLogin::ValidaSupervisor(int codUsuario, const QString &senha)
{
    if (codUsuario <= 0) return 0;
    tDaoUsuario u;
    if (!u.Carrega(codUsuario)) return 0;
    const QString plano = guardados(u);
    if (!SenhaConfere(senha, SenhaDosDireitos(plano))) return 0;
    // Placed before the rights tests, so user 1 needs only the password. For the others the text
    // is upper-cased first, which makes a stored "s" count as "S".
    if (codUsuario == 1) return 1;
    const QString direitos = plano.toUpper();
    if (DireitoNegado(direitos, QStringLiteral("USERINATIVO=S"))) return 0;
    return ParametroDireitos(direitos, QStringLiteral("SUPVND")).trimmed() == QStringLiteral("S") ? codUsuario : 0;
}

void tLogin::InstalaServicos()
{
    // Both functions capture nothing and call static methods, so they stay valid for the whole
    // run.
    SetLeitorDireitos([](int codUsuario) { return DireitosDoUsuario(codUsuario); });
    TFormLiberacaoSupervisor::SetValidador([](int codUsuario, const QString &senha) {
        return ValidaSupervisor(codUsuario, senha);
    });
}

bool tLogin::VersaoConfere(QString *mensagem)
{
    const QString versao = SQL_FlagDB(QStringLiteral("VERSAO"));
    // Plain inequality, not an order: a database newer than the program is refused just like an
    // older one. The build is compared only once the version matches, so the message names the
    // first difference.
    if (versao != VersaoPrograma) {
        if (mensagem)
            *mensagem = QStringLiteral("O sistema encontra-se desatualizado.\nVersão da base de dados: %1\nVersão do sistema: %2\n"
                                       "Execute a atualização da base de dados.")
                            .arg(versao, VersaoPrograma);
        return false;
    }
    const QString build = SQL_FlagDB(QStringLiteral("MD5_Orvan")).trimmed();
    if (build != MD5Programa) {
        if (mensagem)
            *mensagem = QStringLiteral("Número da compilação é inválido.\nCompilação da base de dados: %1\nCompilação do sistema: %2")
                            .arg(build, MD5Programa);
        return false;
    }
    return true;
}

// ---- dialogs -----------------------------------------------------------------

TFormLogin::TFormLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormLogin"));
    setWindowTitle(QStringLiteral("Orvan - Login"));
    cbUsuario = new QComboBox(this);
    cbUsuario->setObjectName(QStringLiteral("cbUsuario"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK also answers Enter typed in the password field.
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAlteraSenha = new QPushButton(QStringLiteral("Alterar Senha"), this);
    btnAlteraSenha->setObjectName(QStringLiteral("btnAlteraSenha"));

    // The inner layouts start without a parent and pass to `v` through addLayout; the widgets are
    // children of the dialog. Qt deletes them all with it.
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário:"), cbUsuario);
    form->addRow(QStringLiteral("Senha:"), edtSenha);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAlteraSenha);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("<b>Orvan</b> — identificação do usuário"), this);
    v->addWidget(titulo);
    v->addLayout(form);
    v->addLayout(botoes);

    // Code 7 with the name ANA shows as "0007.ANA"; a code of more than four digits shows in full.
    // The code is also kept as the item's data, so the label is never parsed back. The number is
    // filled in before the name, so a '%' in a name is not taken for a marker.
    for (const auto &u : tLogin::Usuarios())
        cbUsuario->addItem(QStringLiteral("%1.%2").arg(u.first, 4, 10, QLatin1Char('0')).arg(u.second), u.first);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAlteraSenha, &QPushButton::clicked, this, [this] { btnAlteraSenhaClick(); });
    // The buttons sit in the layout in another order than the keyboard takes them.
    setTabOrder(cbUsuario, edtSenha);
    setTabOrder(edtSenha, btnOK);
    setTabOrder(btnOK, btnAlteraSenha);
    setTabOrder(btnAlteraSenha, btnCancelar);
    edtSenha->setFocus();
}

// The combo box selects its first item by itself, so with any user listed the lowest code starts
// out chosen; 0 comes from an empty list.
int TFormLogin::UsuarioEscolhido() const
{
    return cbUsuario->currentIndex() < 0 ? 0 : cbUsuario->currentData().toInt();
}

bool TFormLogin::btnOKClick()
{
    QString motivo;
    if (!tLogin::Entra(UsuarioEscolhido(), edtSenha->text(), &motivo)) {
        MsgAlerta(motivo);
        edtSenha->clear();
        edtSenha->setFocus();
        return false;
    }
    // Set before accept(), which ends the dialog, and only on this path: Cancelar leaves it false.
    confirmado_ = true;
    accept();
    return true;
}

// A changed password logs nobody in: the outcome of the second dialog is not used, and the user
// still has to type the password here and press OK.
void TFormLogin::btnAlteraSenhaClick()
{
    if (UsuarioEscolhido() <= 0) { MsgAlerta(QStringLiteral("Selecione o usuário.")); return; }
    TFormLogin_AlteraSenha f(UsuarioEscolhido(), this);
    f.exec();
    edtSenha->setFocus();
}

// The user is fixed when the dialog opens; it has no field for choosing another.
TFormLogin_AlteraSenha::TFormLogin_AlteraSenha(int codUsuario, QWidget *parent)
    : QDialog(parent), codUsuario_(codUsuario)
{
    setObjectName(QStringLiteral("TFormLogin_AlteraSenha"));
    setWindowTitle(QStringLiteral("Alteração de Senha"));
    auto mk = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtSenhaAtual = mk("edtSenhaAtual");
    edtNovaSenha = mk("edtNovaSenha");
    edtConfirma = mk("edtConfirma");
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Senha atual:"), edtSenhaAtual);
    form->addRow(QStringLiteral("Nova senha:"), edtNovaSenha);
    form->addRow(QStringLiteral("Confirmação:"), edtConfirma);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The refusal text selects the field: the exact "Senha atual inválida." leads to the current
// password, a text starting with "A confirmação" to the confirmation, and all others to the new
// password.
bool TFormLogin_AlteraSenha::btnOKClick()
{
    QString motivo;
    if (!tLogin::AlteraSenha(codUsuario_, edtSenhaAtual->text(), edtNovaSenha->text(), edtConfirma->text(), &motivo)) {
        MsgAlerta(motivo);
        // Back to the field the refusal is about.
        QLineEdit *campo = motivo == QStringLiteral("Senha atual inválida.") ? edtSenhaAtual
                           : motivo.startsWith(QStringLiteral("A confirmação")) ? edtConfirma
                                                                                : edtNovaSenha;
        // Unlike the login dialog, the text is kept but selected, so typing replaces it.
        campo->selectAll();
        campo->setFocus();
        return false;
    }
    MsgInformacao(QStringLiteral("Senha alterada com sucesso."));
    accept();
    return true;
}

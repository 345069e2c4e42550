#include "registers/usuarios/UnitSuporteRegistroSenha.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/net/Ftp.h"
#include "frame/config/Pastas.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <openssl/crypto.h>

namespace {

// Removes the downloaded support settings file however the check ends.
struct ApagaRegistroIni
{
    ~ApagaRegistroIni()
    {
        QFile::remove(DiretorioTemp() + QStringLiteral("/Registro.ini"));
        MsgStatus();
    }
};

// Overwrites a text's characters before it is released.
void esquece(QString &texto)
{
    texto.fill(QLatin1Char(' '));
    texto.clear();
}

bool confere(const QString &digitada, const QString &esperada)
{
    if (esperada.isEmpty()) return false;
    const QByteArray a = digitada.toUtf8(), b = esperada.toUtf8();
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

TFormSuporteRegistroSenha::TFormSuporteRegistroSenha(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormSuporteRegistroSenha"));
    setWindowTitle(QStringLiteral("Segurança"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Senha para Liberação:"), this));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    raiz->addWidget(edtSenha);
    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("Acessar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOKClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TFormSuporteRegistroSenha::btnOKClick()
{
    ApagaRegistroIni limpa;
    MsgStatus(QStringLiteral("Aguarde..."));
    QString digitada = edtSenha->text();
    edtSenha->clear();
    if (!BaixaRegistroIni()) {
        esquece(digitada);
        Aviso(QStringLiteral("Não foi possível validar a senha.\nVerifique a conexão com Internet."));
    }
    QString esperada = area_.isEmpty() ? QString() : LeRegistroIni(area_);
    const bool ok = confere(digitada, esperada);
    esquece(digitada);
    esquece(esperada);
    if (!ok) Aviso(QStringLiteral("Senha inválida."));
    LeRegistroIni(QStringLiteral("FONE1"), true);
    LeRegistroIni(QStringLiteral("FONE2"), true);
    aceito_ = true;
    accept();
}

bool SolicitaSenhaSuporteRegistro(const QString &area)
{
    TFormSuporteRegistroSenha f(TFormPadrao::JanelaPrincipal());
    f.SetLogRegistro(area);
    Dialogos::Executa(f);
    return f.Aceito();
}

void InstalaSenhaSuporte()
{
    SetVerificadorSenhaSuporte(&SolicitaSenhaSuporteRegistro);
    // The support phones of the settings file go into the database flags.
    SetGravadorFlagRegistro([](const QString &nome, const QString &valor) {
        if (valor.trimmed().isEmpty() || !DadosAtual() || !Dados().Conectado()) return;
        QString lido;
        SQL_FlagDB(nome, valor.trimmed(), lido);
    });
}

/*
 * Builds small modal windows and wraps each in a function that makes it on the stack, runs it
 * through Dialogos::Executa and turns the result into a plain value: an index, a text, a user code
 * or a yes/no. The OK button of each window runs its btnOkClick, which must reach accept() for the
 * choice to count. The option and text windows also pass text through the shared session. The
 * supervisor release and the support password depend on checks installed beforehand; with none,
 * both refuse.
 */
#include "frame/forms/Escolhas.h"

#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

TFormLiberacaoSupervisor::Validador validador;

// Adds the button row shared by the windows here. The action is copied into the click handler,
// which outlives this call, and runs inside ExecutaProtegido; Cancelar goes straight to reject().
// autoDefault is off so that QDialog does not press either button when Enter is typed in an edit
// box.
void botoesOkCancelar(TFormPadrao *f, QVBoxLayout *lay, const QString &ok, std::function<void()> acao)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    auto *b = new QPushButton(ok, f);
    b->setObjectName(QStringLiteral("btnOk"));
    b->setAutoDefault(false);
    auto *c = new QPushButton(QStringLiteral("Cancelar"), f);
    c->setObjectName(QStringLiteral("btnCancelar"));
    c->setAutoDefault(false);
    linha->addWidget(b);
    linha->addWidget(c);
    lay->addLayout(linha);
    QObject::connect(b, &QPushButton::clicked, f, [acao] { ExecutaProtegido(acao); });
    QObject::connect(c, &QPushButton::clicked, f, &QDialog::reject);
}

} // namespace

// ---- EscolheOpcao ----------------------------------------------------------------

TFormEscolheOpcao::TFormEscolheOpcao(const QString &titulo, const QStringList &opcoes, int padrao, const QString &texto,
                                     int opcaoComEdit, QWidget *parent)
    : TFormPadrao(parent), grupo_(new QButtonGroup(this))
{
    setWindowTitle(titulo);
    auto *lay = new QVBoxLayout(this);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *r = new QRadioButton(opcoes[i], this);
        r->setObjectName(QStringLiteral("rbOpcao%1").arg(i));
        // The button's id is the option's index, so checkedId() gives the choice directly, or -1
        // with none checked.
        grupo_->addButton(r, i);
        lay->addWidget(r);
        // With -1, or an index beyond the list, no edit box is made and edit_ stays null, which
        // btnOkClick tests for.
        if (i == opcaoComEdit) {
            auto *linha = new QHBoxLayout;
            linha->addSpacing(20);
            linha->addWidget(new QLabel(QStringLiteral("Nº de vias."), this));
            edit_ = new QLineEdit(texto, this);
            edit_->setObjectName(QStringLiteral("edtTexto"));
            linha->addWidget(edit_);
            lay->addLayout(linha);
        }
    }
    Marca(padrao);
    botoesOkCancelar(this, lay, QStringLiteral("OK"), [this] { btnOkClick(); });
}

void TFormEscolheOpcao::Marca(int indice)
{
    if (auto *b = grupo_->button(indice))
        b->setChecked(true);
}

int TFormEscolheOpcao::Escolhida() const { return grupo_->checkedId(); }

void TFormEscolheOpcao::btnOkClick()
{
    if (Escolhida() < 0)
        Aviso(QStringLiteral("Selecione uma opção."));
    // Kept only on OK; a cancelled window leaves the session text as it was.
    if (edit_)
        SessaoAtual().textoSessao = edit_->text();
    accept();
}

int EscolheOpcao(const QString &titulo, const QStringList &opcoes, int ultimo, const QString &texto, int opcaoComEdit,
                 int padrao)
{
    // ultimo is an index, hence the + 1: with four options and ultimo 1, mid(0, 2) keeps options 0
    // and 1. An opcaoComEdit of 3 would then get no edit box.
    const QStringList lista = ultimo >= 0 ? opcoes.mid(0, ultimo + 1) : opcoes;
    TFormEscolheOpcao f(titulo, lista, padrao, texto, opcaoComEdit, TFormPadrao::JanelaPrincipal());
    if (Dialogos::Executa(f) != QDialog::Accepted)
        return -1;
    return f.Escolhida();
}

int EscolheOpcao(const QString &titulo, const QStringList &opcoes, int padrao)
{
    return EscolheOpcao(titulo, opcoes, -1, QString(), -1, padrao);
}

// ---- InformaObsAuxiliar -------------------------------------------------------------

TFormObsAuxiliar::TFormObsAuxiliar(const QString &texto, QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Descrição Auxiliar"));
    auto *lay = new QVBoxLayout(this);
    obs_ = new QPlainTextEdit(this);
    obs_->setObjectName(QStringLiteral("mmObs"));
    obs_->setMinimumSize(420, 200);
    obs_->setPlainText(texto.left(kTamanhoMaximo));
    // The limit holds for typed and pasted text alike.
    connect(obs_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = obs_->toPlainText();
        if (t.size() <= kTamanhoMaximo) return;
        // setPlainText emits textChanged again, so the signal is blocked while the text is cut. It
        // also puts the cursor at the start, hence the move to the end. Typing one character at
        // the front of a full 8000 drops the last one.
        const QSignalBlocker bloqueio(obs_);
        obs_->setPlainText(t.left(kTamanhoMaximo));
        obs_->moveCursor(QTextCursor::End);
    });
    lay->addWidget(obs_);
    botoesOkCancelar(this, lay, QStringLiteral("OK"), [this] { btnOkClick(); });
}

QString TFormObsAuxiliar::Texto() const { return obs_->toPlainText(); }

void TFormObsAuxiliar::btnOkClick() { accept(); }

QString InformaObsAuxiliar()
{
    Sessao &s = SessaoAtual();
    TFormObsAuxiliar f(s.textoSessao, TFormPadrao::JanelaPrincipal());
    // When cancelled, the session text comes back uncut even if it is longer than the window's
    // limit.
    if (Dialogos::Executa(f) == QDialog::Accepted) s.textoSessao = f.Texto();
    return s.textoSessao;
}

// ---- LiberacaoSupervisor -----------------------------------------------------------

TFormLiberacaoSupervisor::TFormLiberacaoSupervisor(const QString &mensagem, QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Liberação do Supervisor"));
    auto *lay = new QVBoxLayout(this);
    QString texto = mensagem;
    // CR LF pairs are replaced first; replacing lone CRs before them would turn each pair into two
    // line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Only the first bar splits: "Desconto|Item 1|2" gives the title "Desconto" and the detail
    // "Item 1|2".
    const int barra = int(texto.indexOf(u'|'));
    titulo_ = new QLabel(barra < 0 ? texto : texto.left(barra), this);
    titulo_->setObjectName(QStringLiteral("lblTitulo"));
    EmNegrito(titulo_);
    detalhe_ = new QLabel(barra < 0 ? QString() : texto.mid(barra + 1), this);
    detalhe_->setObjectName(QStringLiteral("lblDetalhe"));
    detalhe_->setWordWrap(true);
    lay->addWidget(titulo_);
    lay->addWidget(detalhe_);
    lay->addWidget(new QLabel(QStringLiteral("Usuário:"), this));
    usuario_ = new QLineEdit(this);
    usuario_->setObjectName(QStringLiteral("edtUsuario"));
    lay->addWidget(usuario_);
    lay->addWidget(new QLabel(QStringLiteral("Senha:"), this));
    senha_ = new QLineEdit(this);
    senha_->setObjectName(QStringLiteral("edtSenha"));
    senha_->setEchoMode(QLineEdit::Password);
    lay->addWidget(senha_);
    botoesOkCancelar(this, lay, QStringLiteral("Liberar"), [this] { btnOkClick(); });
}

void TFormLiberacaoSupervisor::SetValidador(Validador v) { validador = std::move(v); }
QString TFormLiberacaoSupervisor::Titulo() const { return titulo_->text(); }
QString TFormLiberacaoSupervisor::Detalhe() const { return detalhe_->text(); }

void TFormLiberacaoSupervisor::btnOkClick()
{
    const int codigo = StrToInt2(usuario_->text());
    // The validator is asked only for a positive code; a code of zero or less, or no validator,
    // gives 0 and is refused like a wrong password.
    const int sup = codigo > 0 && validador ? validador(codigo, senha_->text()) : 0;
    // Cleared before the result is looked at, so the password leaves the field on success and
    // refusal alike.
    senha_->clear();
    if (sup <= 0) {
        senha_->setFocus();
        Aviso(QStringLiteral("Usuário ou senha inválidos."));
    }
    supervisor_ = sup;
    accept();
}

int LiberacaoSupervisor(const QString &mensagem)
{
    TFormLiberacaoSupervisor f(mensagem, TFormPadrao::JanelaPrincipal());
    if (Dialogos::Executa(f) != QDialog::Accepted)
        return 0;
    return f.Supervisor();
}

// ---- ConfirmaOperacaoUsuario -----------------------------------------------------------

TFormConfirmaOperacaoUsuario::TFormConfirmaOperacaoUsuario(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Atenção"));
    // The upper bound is exclusive, so the code runs from 1000 to 9999 and has four digits. It is
    // drawn once per window: a second try is compared with the same code.
    codigo_ = QString::number(QRandomGenerator::global()->bounded(1000, 10000));
    auto *lay = new QVBoxLayout(this);
    auto *msg = new QLabel(QStringLiteral("Módulo de confirmação consciente  do processo."), this);
    msg->setObjectName(QStringLiteral("lblMensagem"));
    lay->addWidget(msg);
    auto *cod = new QLabel(QStringLiteral("Digite o código %1 para confirmar:").arg(codigo_), this);
    cod->setObjectName(QStringLiteral("lblCodigo"));
    lay->addWidget(cod);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("edtCodigo"));
    lay->addWidget(edit_);
    botoesOkCancelar(this, lay, QStringLiteral("Confirmar"), [this] { btnOkClick(); });
}

void TFormConfirmaOperacaoUsuario::btnOkClick()
{
    if (edit_->text().trimmed() != codigo_) {
        edit_->selectAll();
        edit_->setFocus();
        Aviso(QStringLiteral("Código de confirmação inválido."));
    }
    accept();
}

bool ConfirmaOperacaoUsuario()
{
    TFormConfirmaOperacaoUsuario f(TFormPadrao::JanelaPrincipal());
    return Dialogos::Executa(f) == QDialog::Accepted;
}

// ---- SolicitaSenhaSuporte -------------------------------------------------------------

namespace {
VerificadorSenhaSuporte &verificadorSuporte()
{
    static VerificadorSenhaSuporte v;
    return v;
}
} // namespace

void SetVerificadorSenhaSuporte(VerificadorSenhaSuporte v) { verificadorSuporte() = std::move(v); }

bool SolicitaSenhaSuporte(const QString &area)
{
    const QString chave = area.trimmed().toUpper();
    // The verifier is tested first because calling an empty std::function throws. A blank area is
    // refused without asking; " senhaftp " reaches the check as "SENHAFTP".
    return verificadorSuporte() && !chave.isEmpty() && verificadorSuporte()(chave);
}

/*
 * Builds the main window from the action registry and carries the user from first show to login,
 * branch choice and re-login. The constructor registers the frame's actions and turns the registry
 * into menus plus a name-to-action hash; rights, shortcut bar and execution by name all work on
 * that hash. The first show defers to the event loop, which runs the start-up hooks and then the
 * login. A login applies rights before it fills the shortcut bar, because the bar takes over only
 * actions still visible. User, branch and rights come from the shared session, and file-level
 * hooks can replace the dialogs.
 */
#include "frame/app/FormPrin.h"

#include "frame/app/Acoes.h"
#include "frame/app/Inicializacao.h"
#include "frame/app/Login.h"
#include "frame/app/UnitConfig.h"
#include "frame/core/Versao.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

TFormPrin *g_instancia = nullptr;
// An empty hook is a valid state: the login and branch hooks then fall back to the built-in
// dialogs, the other two are skipped.
std::function<bool(QWidget *)> g_dialogoLogin;
std::function<int(QWidget *)> g_escolhaFilial;
std::function<void()> g_aoExibir;
std::function<void()> g_atualizaCredenciais;

// The answer comes from the form's own confirmation flag; the result code of exec() is ignored.
bool loginPadrao(QWidget *pai)
{
    TFormLogin f(pai);
    f.exec();
    return f.LoginConfirmado();
}

// Returns 0 on cancel, and also when `filiais` has no rows, since the empty combo's data converts
// to 0. Callers therefore need only test for a code above zero.
int escolhaFilialPadrao(QWidget *pai)
{
    QDialog d(pai);
    d.setWindowTitle(QStringLiteral("Filiais"));
    auto *cb = new QComboBox(&d);
    cb->setObjectName(QStringLiteral("cbFilial"));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM filiais ORDER BY codigo"), &q, 60);
    for (; !q.Eof(); q.Next()) {
        const int c = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        // Code 3 named "CENTRO " is listed as "03.CENTRO". The bare number travels as the item's
        // data, so the label is never parsed back.
        cb->addItem(QStringLiteral("%1.%2").arg(c, 2, 10, QLatin1Char('0')).arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed()), c);
        if (c == SessaoAtual().codFilial) cb->setCurrentIndex(cb->count() - 1);
    }
    q.Close();
    auto *multi = new QCheckBox(QStringLiteral("Multi-análise (consultas de todas as filiais)"), &d);
    multi->setChecked(SessaoAtual().multiAnalise);
    auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto *form = new QFormLayout(&d);
    form->addRow(QStringLiteral("Filial:"), cb);
    form->addRow(multi);
    form->addRow(bb);
    if (d.exec() != QDialog::Accepted) return 0;
    // Written only after Ok, so a cancelled dialog leaves the session's mark untouched.
    SessaoAtual().multiAnalise = multi->isChecked();
    return cb->currentData().toInt();
}

} // namespace

void TFormPrin::SetDialogoLogin(std::function<bool(QWidget *)> f) { g_dialogoLogin = std::move(f); }
void TFormPrin::SetEscolhaFilial(std::function<int(QWidget *)> f) { g_escolhaFilial = std::move(f); }
void TFormPrin::SetAoExibir(std::function<void()> f) { g_aoExibir = std::move(f); }
void TFormPrin::SetAtualizaCredenciais(std::function<void()> f) { g_atualizaCredenciais = std::move(f); }

// Null before the window is built and after it is destroyed; callers must test it.
TFormPrin *TFormPrin::Instancia() { return g_instancia; }

// The order matters at the end: the registry has to hold the frame's actions before MontaMenu
// reads it, and BvlPrin must exist before the work area can be asked for.
TFormPrin::TFormPrin(QWidget *parent) : QMainWindow(parent)
{
    g_instancia = this;
    setObjectName(QStringLiteral("TFormPrin"));
    setWindowTitle(QStringLiteral("Orvan"));
    resize(1100, 700);

    BvlPrin = new QFrame(this);
    BvlPrin->setObjectName(QStringLiteral("BvlPrin"));
    BvlPrin->setFrameShape(QFrame::StyledPanel);
    setCentralWidget(BvlPrin);

    barraAtalho_ = new QToolBar(QStringLiteral("Barra de Atalhos"), this);
    barraAtalho_->setObjectName(QStringLiteral("BarraAtalho"));
    barraAtalho_->setOrientation(Qt::Vertical);
    barraAtalho_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::LeftToolBarArea, barraAtalho_);

    lblUsuario_ = new QLabel(this);
    lblFilial_ = new QLabel(this);
    statusBar()->addWidget(lblUsuario_, 1);
    statusBar()->addWidget(lblFilial_, 2);
    pnlInContingencia = new QLabel(this);
    pnlInContingencia->setObjectName(QStringLiteral("pnlInContingencia"));
    pnlInContingencia->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    pnlInContingencia->setVisible(false);
    statusBar()->addPermanentWidget(pnlInContingencia);

    TFormPadrao::SetJanelaPrincipal(this);
    // The callback keeps a pointer to this window, which is why the destructor replaces it with an
    // empty one.
    TFormPadrao::SetAreaDeTrabalho([this] { return areaDeTrabalho(); });

    tLogin::InstalaServicos();
    RegistraAcoesDoFrame();
    MontaMenu();
}

TFormPrin::~TFormPrin()
{
    if (g_instancia == this) g_instancia = nullptr;
    TFormPadrao::SetAreaDeTrabalho({});
    TFormPadrao::SetJanelaPrincipal(nullptr);
}

// Gives the central frame's rectangle in screen coordinates: the size is kept and only the corner
// is mapped from the frame's own origin.
QRect TFormPrin::areaDeTrabalho() const
{
    const QRect r = BvlPrin->rect();
    return QRect(BvlPrin->mapToGlobal(r.topLeft()), r.size());
}

// Adds the children of `pai` and calls itself for each entry that has children of its own. A null
// `menu` stands for the menu bar, which only the top level uses.
void TFormPrin::adicionaNivel(QMenu *menu, const QString &pai, int nivel)
{
    for (const AcaoMenu *a : RegistroAcoes::instancia().filhos(pai)) {
        const QString nome = a->nome;
        const bool temFilhos = !RegistroAcoes::instancia().filhos(nome).isEmpty();
        if (a->separadorAntes && menu) menu->addSeparator();
        QAction *acao = nullptr;
        // A top-level entry that executes nothing becomes a menu even without children, so an
        // empty subsystem still has its place. Deeper down, the same entry becomes a plain action.
        if (temFilhos || (!a->executa && nivel == 0)) {
            QMenu *sub = menu ? menu->addMenu(a->caption) : menuBar()->addMenu(a->caption);
            sub->setObjectName(nome);
            menus_.insert(nome.toUpper(), sub);
            acao = sub->menuAction();
            adicionaNivel(sub, nome, nivel + 1);
        } else {
            acao = new QAction(a->caption, this);
            if (!a->atalho.isEmpty()) acao->setShortcut(a->atalho);
            // The name is captured by value and looked up again at each trigger, so no pointer
            // into the registry outlives this loop.
            connect(acao, &QAction::triggered, this,
                    [nome] { ExecutaProtegido([&nome] { RegistroAcoes::instancia().executa(nome); }); });
            if (menu) menu->addAction(acao);
            else menuBar()->addAction(acao);
        }
        // Menus and plain actions alike get name and tag here; AtuDisposicaoMenu later reads the
        // rights name from objectName and the tag from data.
        acao->setObjectName(nome);
        acao->setData(a->tag);
        acoes_.insert(nome.toUpper(), acao);
    }
}

void TFormPrin::MontaMenu()
{
    menuBar()->clear();
    // the plain actions first (a menu's own action goes with its menu), then
    // only the top-level menus: a submenu is its parent menu's child
    for (QAction *a : std::as_const(acoes_))
        if (a->parent() == this) delete a;
    acoes_.clear();
    QList<QMenu *> topo;
    // Only menus owned by the bar are collected. Deleting a parent destroys its submenus, so
    // listing those too would delete them twice.
    for (QMenu *m : std::as_const(menus_))
        if (m->parent() == menuBar()) topo << m;
    menus_.clear();
    qDeleteAll(topo);
    adicionaNivel(nullptr, QString(), 0);
    // the actions in no menu exist all the same: the shortcut bar and the
    // rights reach them by name
    for (const AcaoMenu &a : RegistroAcoes::instancia().todas()) {
        if (!a.foraDoMenu || !a.executa) continue;
        auto *acao = new QAction(a.caption, this);
        const QString nome = a.nome;
        connect(acao, &QAction::triggered, this,
                [nome] { ExecutaProtegido([&nome] { RegistroAcoes::instancia().executa(nome); }); });
        acao->setObjectName(nome);
        acao->setData(a.tag);
        acoes_.insert(nome.toUpper(), acao);
    }
}

QAction *TFormPrin::Acao(const QString &nome) const
{
    if (QAction *a = acoes_.value(nome.toUpper())) return a;
    // a further name the action answers to
    const AcaoMenu *m = RegistroAcoes::instancia().busca(nome);
    // The registry turns the further name into the main one, which is the key of the hash. The
    // result is null when neither is known.
    return m ? acoes_.value(m->nome.toUpper()) : nullptr;
}

// Rights are applied by hiding actions, so the visibility test also stops a denied action from
// being run by name. True means the action was triggered, not that its work succeeded.
bool TFormPrin::ExecutaAcao(const QString &nome)
{
    QAction *a = Acao(nome);
    if (!a || !a->isVisible() || !a->isEnabled()) return false;
    a->trigger();
    return true;
}

void TFormPrin::AtuDisposicaoMenu()
{
    const Sessao &s = SessaoAtual();
    for (auto it = acoes_.begin(); it != acoes_.end(); ++it) {
        QAction *a = it.value();
        const bool tag99 = a->data().toInt() == 99;
        // With user 7, a denied action with tag 0 is hidden while one with tag 99 stays; user 1
        // skips the rights string altogether.
        bool visivel = s.codUsuario == 1 || tag99 || !AcaoNegada(s.direitos, a->objectName());
        // Comes after the general rule and overrides it, tag 99 included. The literal is in
        // capitals because the hash keys are.
        if (it.key() == QStringLiteral("NUTLSCRIPTS")) visivel = s.codUsuario == 1;
        a->setVisible(visivel);
    }
    // A menu with nothing visible under it is hidden as well (deepest first).
    for (int passo = 0; passo < 3; ++passo) {
        // The hash has no useful order, so a parent may be examined before its submenu is hidden.
        // Each further pass carries the result one level up: three passes settle menus nested
        // three deep.
        for (auto it = menus_.begin(); it != menus_.end(); ++it) {
            QMenu *m = it.value();
            if (!m->menuAction()->isVisible()) continue;
            bool algum = false;
            for (QAction *f : m->actions())
                if (!f->isSeparator() && f->isVisible()) { algum = true; break; }
            // Menus are only hidden here. The loop above sets their own actions as well, so a
            // later login with wider rights brings them back.
            if (!algum) m->menuAction()->setVisible(false);
        }
    }
}

void TFormPrin::AjustaBarraAtalho()
{
    // Cleared before the tests below, so a missing connection, user or table leaves no shortcuts
    // of the previous user.
    barraAtalho_->clear();
    if (!DadosAtual() || !Dados().Conectado() || SessaoAtual().codUsuario <= 0) return;
    if (!Dados().ExisteTabela(QStringLiteral("atalho"))) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT comando, rotulo FROM atalho WHERE coduser = :u"),
                 {{QStringLiteral("u"), SessaoAtual().codUsuario}}, &q, 60);
    for (; !q.Eof(); q.Next()) {
        const QString comando = q.FieldByName(QStringLiteral("comando")).AsString().trimmed();
        QAction *alvo = Acao(comando);
        // Unknown commands, actions hidden by the rights and names of whole menus get no button.
        if (!alvo || !alvo->isVisible() || menus_.contains(comando.toUpper())) continue;
        QString rotulo = q.FieldByName(QStringLiteral("rotulo")).AsString().trimmed();
        // Without a label of its own, "&Filiais" appears as "Filiais"; the target's text is not
        // changed.
        if (rotulo.isEmpty()) rotulo = alvo->text().remove(QLatin1Char('&'));
        QAction *b = barraAtalho_->addAction(rotulo);
        b->setObjectName(QStringLiteral("atalho_") + comando);
        // The button only forwards to the menu action, so both run through the same protected
        // call.
        connect(b, &QAction::triggered, alvo, &QAction::trigger);
    }
    q.Close();
    barraAtalho_->setVisible(!barraAtalho_->actions().isEmpty());
}

// User 7 at branch 2 gives "Usuário: 0007.ANA  |  Filial: 02.CENTRO". AtualizaStatus cuts the text
// at that separator, so the two must change together.
QString TFormPrin::TextoStatus() const
{
    const Sessao &s = SessaoAtual();
    const tMdlFilial &f = tAmbiente::Instancia().GetFilial();
    // before the login nobody is in: no "0000." user
    QString texto = s.codUsuario > 0
                        ? QStringLiteral("Usuário: %1.%2").arg(s.codUsuario, 4, 10, QLatin1Char('0')).arg(s.nomeUsuario)
                        : QStringLiteral("Usuário:");
    texto += QStringLiteral("  |  Filial: %1.%2").arg(f.GetCodigo(), 2, 10, QLatin1Char('0')).arg(f.GetNome());
    if (s.variasFiliais && s.multiAnalise) texto += QStringLiteral("  [Multi-Análise]");
    return texto;
}

void TFormPrin::AtualizaStatus()
{
    const QString t = TextoStatus();
    const int i = t.indexOf(QStringLiteral("  |  "));
    lblUsuario_->setText(t.left(i));
    // Skips the five characters of the separator.
    lblFilial_->setText(t.mid(i + 5));
    setWindowTitle(QStringLiteral("Orvan %1 - %2").arg(VersaoPrograma, SessaoAtual().nomeEmpresa));
}

// False covers two cases, a login not confirmed and a database at another version; ReloginEncerra
// has to tell them apart. The rights are already applied when the version is tested.
bool TFormPrin::nUtlLoginExecute()
{
    const bool ok = g_dialogoLogin ? g_dialogoLogin(this) : loginPadrao(this);
    if (!ok) return false;
    AtuDisposicaoMenu();
    QString mensagem;
    if (!tLogin::VersaoConfere(&mensagem)) {
        MsgErro(mensagem);
        return false;
    }
    SessaoAtual().modoExecucao = 1;
    AjustaBarraAtalho();
    AtualizaStatus();
    return true;
}

// Wraps the login hook for one call to learn whether the dialog was confirmed. With user 7 logged
// in, a cancel yields false and the program goes on; a confirmed login that fails the version test
// yields true.
bool TFormPrin::ReloginEncerra()
{
    bool confirmado = false;
    const auto dialogo = g_dialogoLogin;
    // The wrapper refers to locals of this call, so the former hook must be back in place on every
    // way out, exceptions included.
    g_dialogoLogin = [&](QWidget *pai) {
        confirmado = dialogo ? dialogo(pai) : loginPadrao(pai);
        return confirmado;
    };
    bool ok = false;
    try {
        ok = nUtlLoginExecute();
    } catch (...) {
        g_dialogoLogin = dialogo;
        throw;
    }
    g_dialogoLogin = dialogo;
    if (ok) return false;
    return confirmado || SessaoAtual().codUsuario <= 0;
}

void TFormPrin::nUtlFilExecute()
{
    const Sessao &s = SessaoAtual();
    // a branch registered since the login is offered at once
    if (!s.variasFiliais && DadosAtual() && Dados().Conectado()) tInicializacao().DefineVariasFiliais();
    // `s` is a reference to the session, so it already shows the fresh branch count from the line
    // above.
    if (!s.variasFiliais || !ChecaAcesso(QStringLiteral("nOutFilSelect"), false)) return;
    const int codigo = g_escolhaFilial ? g_escolhaFilial(this) : escolhaFilialPadrao(this);
    // A cancel or a branch that cannot be loaded leaves the session's current branch as it was.
    if (codigo > 0 && tAmbiente::Instancia().CarregaFilial(codigo)) {
        AplicaFilialAtual();
        const QString uf = tAmbiente::Instancia().GetFilial().GetCidade().GetUF().trimmed().toUpper();
        // A branch without a state keeps the previous initial value.
        if (!uf.isEmpty()) SessaoAtual().inicio.estado = uf;
    }
    // Also runs when no branch was loaded, since the dialog may have changed the multi-analysis
    // mark.
    AtualizaStatus();
}

// The return value is the login's alone. A failed credentials update only warns, and a silent
// abort in the first-show hook does not stop the login; other exceptions from that hook do pass
// on.
bool TFormPrin::PrimeiraExibicao()
{
    if (g_atualizaCredenciais && DadosAtual() && Dados().Conectado()) {
        try {
            if (SQL_FlagDB(QStringLiteral("ASSATU")).trimmed() != QLatin1String("1")) g_atualizaCredenciais();
        } catch (...) {
            MsgAlerta(QStringLiteral("Falha ao atualizar as credenciais dos usuários cadastrados.\n"
                                     "O processo deverá ser realizado manualmente através da opção \"Scripts\" "
                                     "no menu \"Utilitários\"."));
        }
    }
    if (g_aoExibir) {
        try {
            g_aoExibir();
        } catch (const EAbort &) {
        }
    }
    return nUtlLoginExecute();
}

void TFormPrin::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Show events come again, for example after the window was hidden, but the start-up must run
    // once.
    if (exibida_) return;
    exibida_ = true;
    // The login runs once the window is on screen.
    QTimer::singleShot(0, this, [this] {
        // By now the event loop is running, which exit() needs to have an effect.
        if (!PrimeiraExibicao()) QApplication::exit(0);
    });
}

void RegistraAcoesDoFrame()
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    struct Menu { const char *nome; const char *caption; int ordem; };
    const Menu menus[] = {
        {"nCad", "&Cadastros", 10},  {"nEst", "&Estoque", 20},    {"nVnd", "&Vendas", 30},
        {"nCom", "C&ompras", 40},    {"nRec", "Contas a &Receber", 50}, {"nPag", "Contas a &Pagar", 60},
        {"nGer", "&Gerencial", 70},  {"nFis", "&Fiscal", 80},     {"nUtl", "&Utilitários", 90},
    };
    for (const Menu &m : menus) {
        // A menu already registered under this name is kept as it is.
        if (r.busca(QString::fromLatin1(m.nome))) continue;
        AcaoMenu a;
        a.nome = QString::fromLatin1(m.nome);
        a.caption = QString::fromUtf8(m.caption);
        a.ordem = m.ordem;
        r.registra(a);
    }
    auto item = [&r](const char *nome, const char *caption, int ordem, int tag, bool separador,
                     QKeySequence atalho, std::function<void(TFormPrin &)> executa) {
        AcaoMenu a;
        a.nome = QString::fromLatin1(nome);
        a.caption = QString::fromUtf8(caption);
        a.pai = QStringLiteral("nUtl");
        a.ordem = ordem;
        a.tag = tag;
        a.separadorAntes = separador;
        a.atalho = atalho;
        // The window is looked up when the action runs, so the registry entry holds no window
        // pointer and does nothing while none exists.
        a.executa = [executa] {
            if (TFormPrin *p = TFormPrin::Instancia()) executa(*p);
        };
        r.registra(a);
    };
    // Tag 99 keeps this entry and the exit visible whatever the rights say, so any user can switch
    // or leave.
    item("nUtlLogin", "&Login", 900, 99, true, {}, [](TFormPrin &p) {
        if (p.ReloginEncerra()) QApplication::exit(0);
    });
    item("nUtlFil", "&Filiais", 910, 0, false, QKeySequence(Qt::CTRL | Qt::Key_L),
         [](TFormPrin &p) { p.nUtlFilExecute(); });
    item("nUtlSair", "&Sair", 999, 99, true, {}, [](TFormPrin &p) { p.close(); });
    RegistraAcaoConfiguracoes();
}

void TFormPrin::SetContingenciaNFCe(bool ligada)
{
    pnlInContingencia->setText(ligada ? QStringLiteral("NFC-e em contingência") : QString());
    pnlInContingencia->setVisible(ligada);
}

// Tests isHidden() because isVisible() would also be false while the main window itself is not on
// screen.
QString TFormPrin::TextoContingencia() const { return pnlInContingencia->isHidden() ? QString() : pnlInContingencia->text(); }

#include "registers/usuarios/UnitConfAtalhos.h"

#include "registers/dados/Usuarios.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kMargem = 20;
constexpr int kRecuo = 10;
constexpr int kPasso = 22;

QString capt(QString caption) { return caption.remove(QLatin1Char('&')); }

// Whether the user may see the action: the main window's menu tells, else
// the rule it applies after login.
bool visivel(const AcaoMenu &a)
{
    if (TFormPrin *p = TFormPrin::Instancia()) {
        if (QAction *acao = p->Acao(a.nome)) return acao->isVisible();
    }
    const Sessao &s = SessaoAtual();
    return s.codUsuario == 1 || a.tag == 99 || !AcaoNegada(s.direitos, a.nome);
}

} // namespace

TformConfAtalhos::TformConfAtalhos(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("formConfAtalhos"));
    setWindowTitle(QStringLiteral("Configuração da Barra de Atalhos"));
    auto *raiz = new QVBoxLayout(this);
    rolagem_ = new QScrollArea(this);
    lista_ = new QWidget;
    lista_->setObjectName(QStringLiteral("pnlLista"));
    rolagem_->setWidget(lista_);
    rolagem_->setWidgetResizable(false);
    raiz->addWidget(rolagem_, 1);

    auto *barra = new QHBoxLayout;
    auto botao = [this, barra](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    btnRename = botao(QStringLiteral("btnRename"), QStringLiteral("Renomear"));
    btnExec = botao(QStringLiteral("btnExec"), QStringLiteral("Executar"));
    JvXPButton1 = botao(QStringLiteral("JvXPButton1"), QStringLiteral("Desmacar Tudo"));
    barra->addStretch();
    btnOK = botao(QStringLiteral("btnOK"), QStringLiteral("Salvar"));
    btnFechar = botao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    raiz->addLayout(barra);

    connect(btnRename, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRenameClick(); }); });
    connect(btnExec, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnExecClick(); }); });
    connect(JvXPButton1, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { JvXPButton1Click(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOKClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnFecharClick(); }); });
    resize(420, 600);
}

void TformConfAtalhos::FormShow()
{
    // The rename and execute buttons float beside the chosen box only.
    btnRename->setVisible(false);
    btnExec->setVisible(false);
    monta();
    TFormPadrao::FormShow();
    // Beside the main window's shortcut bar, down to its status bar.
    TFormPrin *p = TFormPrin::Instancia();
    if (p && p->isVisible() && p->BarraAtalho()) {
        const QRect barra = p->BarraAtalho()->geometry();
        const int topoArea = p->mapToGlobal(QPoint(0, p->menuBar()->geometry().bottom())).y();
        const int base = p->mapToGlobal(p->statusBar()->geometry().topLeft()).y();
        const int altura = qMax(200, base - topoArea - 56);
        setGeometry(p->mapToGlobal(QPoint(barra.right() + 20, 0)).x(), base - altura, width(), altura);
    }
}

QLabel *TformConfAtalhos::montaLbl(const QString &caption, int x, int y)
{
    auto *l = NovoTitulo(lista_, "", capt(caption));
    l->move(x, y);
    l->adjustSize();
    // The short line that joins the heading to its group's vertical line.
    auto *linha = new QFrame(lista_);
    linha->setFrameShape(QFrame::HLine);
    linha->setGeometry(x - 8, y + l->height() / 2, 6, 1);
    return l;
}

QCheckBox *TformConfAtalhos::montaCheck(const QString &nome, const QString &caption, int x, int y)
{
    auto *c = new QCheckBox(capt(caption), lista_);
    c->setObjectName(nome);
    c->move(x, y);
    c->adjustSize();
    c->installEventFilter(this);
    connect(c, &QCheckBox::clicked, this, [this, c] { CheckBox1MouseEnter(c); });
    caixas_ << c;
    return c;
}

void TformConfAtalhos::montaNivel(const QString &pai, int x, int &y)
{
    const int topo = y;
    for (const AcaoMenu *a : RegistroAcoes::instancia().filhos(pai)) {
        if (!visivel(*a) || a->caption == QStringLiteral("-")) continue;
        if (!RegistroAcoes::instancia().filhos(a->nome).isEmpty()) {
            montaLbl(a->caption, x, y);
            y += kPasso;
            montaNivel(a->nome, x + kRecuo, y);
        } else if (a->executa) {
            montaCheck(a->nome, a->caption, x, y);
            y += kPasso;
        }
    }
    if (!pai.isEmpty() && y > topo) {
        auto *vertical = new QFrame(lista_);
        vertical->setFrameShape(QFrame::VLine);
        vertical->setGeometry(x - 8, topo, 1, y - topo - kPasso / 2);
    }
}

void TformConfAtalhos::monta()
{
    qDeleteAll(lista_->children());
    caixas_.clear();
    int y = 10;
    montaNivel(QString(), kMargem, y);
    // the functions that stand in no menu are reached only through the bar
    bool titulo = false;
    for (const AcaoMenu &a : RegistroAcoes::instancia().todas()) {
        if (!a.foraDoMenu || !a.executa || !visivel(a)) continue;
        if (!titulo) {
            montaLbl(QStringLiteral("Outras funções"), kMargem, y);
            y += kPasso;
            titulo = true;
        }
        montaCheck(a.nome, a.caption, kMargem + kRecuo, y);
        y += kPasso;
    }
    int largura = 300;
    for (QWidget *w : lista_->findChildren<QWidget *>()) {
        // built while the form is being shown: a child made then stays hidden unless shown
        w->show();
        largura = qMax(largura, w->x() + w->width() + 20);
    }
    lista_->resize(largura, y + 10);

    for (const auto &[comando, rotulo] : Usuario_Atalhos(SessaoAtual().codUsuario)) {
        QCheckBox *c = Caixa(comando);
        if (!c) continue;   // a function the user is no longer offered
        c->setChecked(true);
        if (!rotulo.isEmpty()) {
            c->setText(rotulo);
            c->adjustSize();
        }
    }
}

QCheckBox *TformConfAtalhos::Caixa(const QString &comando) const
{
    for (QCheckBox *c : caixas_)
        if (c->objectName().compare(comando, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

bool TformConfAtalhos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (auto *c = qobject_cast<QCheckBox *>(objeto)) {
        if (evento->type() == QEvent::Enter || evento->type() == QEvent::FocusIn) CheckBox1MouseEnter(c);
    }
    return TFormPadrao::eventFilter(objeto, evento);
}

void TformConfAtalhos::CheckBox1MouseEnter(QCheckBox *caixa)
{
    if (!caixa) return;
    atual_ = caixa;
    if (!caixa->hasFocus()) caixa->setFocus();
    btnRename->setVisible(true);
    btnExec->setVisible(true);
}

void TformConfAtalhos::btnRenameClick()
{
    if (!atual_) return;
    QString texto = atual_->text();
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe a descrição do comando: "), texto)
        || texto.trimmed().isEmpty())
        Aviso(QStringLiteral("Comando não informado ou abortado."));
    atual_->setText(texto.trimmed().left(100));
    atual_->resize(atual_->fontMetrics().horizontalAdvance(atual_->text()) + 25, atual_->height());
}

void TformConfAtalhos::btnExecClick()
{
    if (!atual_) return;
    if (TFormPrin *p = TFormPrin::Instancia()) p->ExecutaAcao(atual_->objectName());
}

void TformConfAtalhos::JvXPButton1Click()
{
    for (QCheckBox *c : caixas_) c->setChecked(false);
}

void TformConfAtalhos::btnOKClick()
{
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    const int usuario = SessaoAtual().codUsuario;
    EmTransacao([&] {
        QList<QPair<QString, QString>> atalhos;
        for (QCheckBox *c : caixas_)
            if (c->isChecked()) atalhos.append({c->objectName().trimmed(), c->text().trimmed()});
        Usuario_GravaAtalhos(usuario, atalhos);
    });
    accept();
    if (TFormPrin *p = TFormPrin::Instancia()) p->AjustaBarraAtalho();
}

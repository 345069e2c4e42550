#include "frame/forms/FormPadrao.h"
#include "frame/forms/NomesAcessiveis.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QValidator>
#include <QTextEdit>
#include <QTime>
#include <QUrl>

namespace {

std::function<QRect()> areaDeTrabalho;
QPointer<QWidget> janelaPrincipal;
// The form itself is moving the input (to its first field): the field left
// is not left by the person, and only a changed text ends its edit.
bool focoDaTela = false;

bool nomeEdt(const QObject *o)
{
    return o->objectName().startsWith(QLatin1String("edt"), Qt::CaseInsensitive);
}

const char *const propEstiloAnterior = "orvanEstiloAnterior";
// the value a check box was filled from when it is neither "1"/"S" nor "0"/"N"
const char *const propValorLido = "orvanValorLido";

// A validator that accepts nothing: while an edit that loses the input to
// another window holds it, the edit does not announce the end of its edit.
class NadaAceito : public QValidator
{
public:
    State validate(QString &, int &) const override { return Intermediate; }
};

// The form's preview over every control of the window. It hands the form
// only the key presses: the other events of a control reach the form's
// filter only where the form installed itself on that control, once, as a
// control's exit or click must run once. Itself it sees to two events:
// - a press of the mouse on a button that takes no focus when clicked (the
//   function-key bars) leaves the input where it was, as a key does: the
//   control being typed in is left first, so that its typed value is taken
//   and its exit step runs before the button reads it;
// - another window taking the input (a message, a look-up, a window the
//   person clicks) is no exit: an edit is left without announcing the end
//   of its edit (editingFinished), so that the steps run on it wait until
//   the person really leaves the field;
// - the person leaving an edit (Tab, Enter, a click on another control)
//   is an exit whether or not the text changed: Qt announces the end of an
//   edit only when its text changed since the last one, so the form
//   announces it for an edit left as it was, and the exit step runs (a
//   look-up left empty opens its list). A key or click on a function-key
//   button is no such exit: its typed value is taken, nothing more; nor is
//   the form moving the input to its first field (FocusPrin).
class PreviaDeTeclas : public QObject
{
public:
    explicit PreviaDeTeclas(TFormPadrao *form) : QObject(form), form_(form) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
            return static_cast<QObject *>(form_)->eventFilter(objeto, evento);
        case QEvent::MouseButtonPress:
            if (auto *b = qobject_cast<QAbstractButton *>(objeto);
                b && b->window() == form_ && b->isEnabled() && !(b->focusPolicy() & Qt::ClickFocus)
                && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
                ExecutaProtegido([this] { form_->ConfirmaControleAtivo(); });
            return false;
        case QEvent::FocusOut:
            if (auto *e = qobject_cast<QLineEdit *>(objeto); e && !entregando && e->window() == form_
                && static_cast<QFocusEvent *>(evento)->reason() == Qt::ActiveWindowFocusReason) {
                static NadaAceito nada;
                const QValidator *proprio = e->validator();
                entregando = true;
                e->setValidator(&nada);
                QCoreApplication::sendEvent(e, evento);
                e->setValidator(proprio);
                entregando = false;
                return true;
            }
            if (auto *e = qobject_cast<QLineEdit *>(objeto); e && !entregando && !focoDaTela && e->window() == form_
                && saidaDaPessoa(static_cast<QFocusEvent *>(evento)->reason()) && editDaTela(e)) {
                acompanha(e);
                e->setProperty(propSaidaAnunciada, false);
                entregando = true;
                QCoreApplication::sendEvent(e, evento);
                entregando = false;
                if (!e->property(propSaidaAnunciada).toBool() && e->isEnabled() && !e->isReadOnly()
                    && e->hasAcceptableInput())
                    emit e->editingFinished();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    static constexpr const char *propSaidaAnunciada = "orvanSaidaAnunciada";
    static constexpr const char *propAcompanhada = "orvanSaidaAcompanhada";

    static bool saidaDaPessoa(Qt::FocusReason motivo)
    {
        return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
            || motivo == Qt::ShortcutFocusReason;
    }
    // The edits a screen declares, not the inner edit of a spin box, date
    // edit or combo box, whose owner sees to its own end of edit.
    static bool editDaTela(const QLineEdit *e)
    {
        const QObject *pai = e->parent();
        return !qobject_cast<const QAbstractSpinBox *>(pai) && !qobject_cast<const QComboBox *>(pai);
    }
    // Marks, once per edit, each end of edit Qt announces itself.
    static void acompanha(QLineEdit *e)
    {
        if (e->property(propAcompanhada).toBool())
            return;
        e->setProperty(propAcompanhada, true);
        QObject::connect(e, &QLineEdit::editingFinished, e, [e] { e->setProperty(propSaidaAnunciada, true); });
    }

    TFormPadrao *form_;
    static inline bool entregando = false;   // the edit's own delivery, inside this one
};

} // namespace

TFormPadrao::TFormPadrao(QWidget *parent) : QDialog(parent), previaDeTeclas_(new PreviaDeTeclas(this))
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
}

TFormPadrao::~TFormPadrao()
{
    if (filtroInstalado_ && qApp)
        qApp->removeEventFilter(previaDeTeclas_);
}

// ---- keys -------------------------------------------------------------------

bool TFormPadrao::ClicaBotao(const QString &nome)
{
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        if (b->objectName().compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        if (!b->isVisibleTo(this) || !b->isEnabled())
            return false;
        ConfirmaControleAtivo();
        b->click();
        return true;
    }
    for (QAction *a : findChildren<QAction *>()) {
        if (a->objectName().compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        if (!a->isVisible() || !a->isEnabled())
            return false;
        ConfirmaControleAtivo();
        a->trigger();
        return true;
    }
    return false;
}

void TFormPadrao::ConfirmaControleAtivo()
{
    // a key that clicks a button leaves the input where it was: the control
    // being typed in is left as by a click, so that its typed value is taken
    // and its exit step runs before the button reads it
    QWidget *w = focusWidget();
    if (w && w != this && isAncestorOf(w) && w->hasFocus() && !qobject_cast<QAbstractButton *>(w)) {
        w->clearFocus();
        w->setFocus(Qt::OtherFocusReason);
    }
}

bool TFormPadrao::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    mods &= ~Qt::KeypadModifier;
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F11 && mods == Qt::NoModifier) {
        const QString n = QString::number(tecla - Qt::Key_F1 + 1);
        return ClicaBotao("btnF" + n) || ClicaBotao("mF" + n);
    }
    if (mods == Qt::ControlModifier && tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
        const QChar letra = QChar(u'A' + (tecla - Qt::Key_A));
        if (ClicaBotao(QStringLiteral("btnCtrl") + letra))
            return true;
        return letra == u'P' && ClicaBotao(QStringLiteral("btnPrint"));
    }
    if (tecla == Qt::Key_F12 && mods == Qt::NoModifier) {
        AbreCalculadora();
        return true;
    }
    if (tecla == Qt::Key_Escape && mods == Qt::NoModifier) {
        close();
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier) {
        QWidget *f = focusWidget();
        if (qobject_cast<QPlainTextEdit *>(f) || qobject_cast<QTextEdit *>(f) || qobject_cast<QAbstractItemView *>(f))
            return false;
        if (auto *b = qobject_cast<QAbstractButton *>(f)) {
            b->click();
            return true;
        }
        focusNextChild();
        return true;
    }
    return false;
}

bool TFormPadrao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()
        && static_cast<QWidget *>(objeto)->window() == this && isActiveWindow()) {
        auto *k = static_cast<QKeyEvent *>(evento);
        bool usou = false;
        ExecutaProtegido([&] { usou = FormKeyDown(k->key(), k->modifiers()); });
        return usou;
    }
    return QDialog::eventFilter(objeto, evento);
}

QWidget *TFormPadrao::Controle(const QString &nome) const
{
    for (QWidget *w : findChildren<QWidget *>())
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// ---- show step ----------------------------------------------------------------

void TFormPadrao::SetAreaDeTrabalho(std::function<QRect()> area) { areaDeTrabalho = std::move(area); }
QRect TFormPadrao::AreaDeTrabalho() { return areaDeTrabalho ? areaDeTrabalho() : QRect(); }

bool TFormPadrao::SaidaDoControle(const QEvent *evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason motivo = static_cast<const QFocusEvent *>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}
void TFormPadrao::SetJanelaPrincipal(QWidget *janela) { janelaPrincipal = janela; }
QWidget *TFormPadrao::JanelaPrincipal() { return janelaPrincipal; }

void TFormPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!filtroInstalado_) {
        qApp->installEventFilter(previaDeTeclas_);
        filtroInstalado_ = true;
    }
    if (!mostrado_) {
        mostrado_ = true;
        ExecutaProtegido([this] { FormShow(); });
        ajustaAoConteudo();
        NomeiaEntradas(this);
    }
}

void TFormPadrao::hideEvent(QHideEvent *event)
{
    if (filtroInstalado_) {
        qApp->removeEventFilter(previaDeTeclas_);
        filtroInstalado_ = false;
    }
    QDialog::hideEvent(event);
}

void TFormPadrao::FormShow()
{
    aplicaMaiusculas();
    ajustaAreaDeTrabalho();
    FocusPrin();
}

namespace {

const char *const propMantemCaixa = "orvanMantemCaixa";
const char *const propMaiusculasLigadas = "orvanMaiusculasLigadas";

// The words of a control's name after its "edt": a word begins at a capital
// that follows a small letter, at the last capital of a run of capitals that a
// small letter follows ("URLServidor": URL, Servidor), and after a digit or "_".
QStringList palavrasDoNome(const QString &nome)
{
    QStringList palavras;
    QString atual;
    const QString resto = nome.mid(3);
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const QChar c = resto.at(i);
        if (!c.isLetter()) {
            if (!atual.isEmpty()) palavras << atual;
            atual.clear();
            continue;
        }
        const bool novaPalavra = !atual.isEmpty() && c.isUpper()
            && (atual.back().isLower() || (i + 1 < resto.size() && resto.at(i + 1).isLower()));
        if (novaPalavra) {
            palavras << atual;
            atual.clear();
        }
        atual += c;
    }
    if (!atual.isEmpty()) palavras << atual;
    return palavras;
}

bool nomeGuardaCaixa(const QString &nome)
{
    static const QStringList palavras = {
        QStringLiteral("arq"),  QStringLiteral("arquivo"), QStringLiteral("caminho"),  QStringLiteral("pasta"),
        QStringLiteral("path"), QStringLiteral("dir"),     QStringLiteral("diretorio"), QStringLiteral("email"),
        QStringLiteral("mail"), QStringLiteral("url"),     QStringLiteral("site"),     QStringLiteral("senha")};
    for (const QString &p : palavrasDoNome(nome))
        if (palavras.contains(p, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

void TFormPadrao::MantemCaixa(QLineEdit *edit) { edit->setProperty(propMantemCaixa, true); }

bool TFormPadrao::EmMaiusculas(const QLineEdit *edit)
{
    return nomeEdt(edit) && edit->echoMode() == QLineEdit::Normal && !edit->property(propMantemCaixa).toBool()
        && !nomeGuardaCaixa(edit->objectName());
}

void TFormPadrao::aplicaMaiusculas()
{
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (!nomeEdt(e) || e->property(propMaiusculasLigadas).toBool())
            continue;
        e->setProperty(propMaiusculasLigadas, true);
        // the rule is asked at each edit: a screen may hide the text or mark
        // the edit after it was first shown
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (!EmMaiusculas(e))
                return;
            const QString m = t.toUpper();
            if (m == t)
                return;
            const int pos = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(pos);
        });
    }
}

namespace {

// Where the frame `r`, centred on the work area, goes so that it lies on the
// screen: a form wider than a main window that is not maximised would reach
// past the screen's edge, hiding its first buttons and columns. It moves
// only as far as it must, and keeps to the work area wherever that reaches
// beyond the screen.
QPoint naTela(QRect r, const QRect &area)
{
    QScreen *tela = QGuiApplication::screenAt(area.center());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QRect limite = tela ? tela->availableGeometry().united(area) : area;
    if (r.right() > limite.right())
        r.moveRight(limite.right());
    if (r.left() < limite.left())
        r.moveLeft(limite.left());
    if (r.bottom() > limite.bottom())
        r.moveBottom(limite.bottom());
    if (r.top() < limite.top())
        r.moveTop(limite.top());
    return r.topLeft();
}

}  // namespace

void TFormPadrao::ajustaAreaDeTrabalho()
{
    if (!areaDeTrabalho)
        return;
    const QRect area = areaDeTrabalho();
    if (!area.isValid())
        return;
    if (autoAjuste_) {
        setGeometry(area);
        return;
    }
    QRect r = frameGeometry();
    r.setSize(r.size().boundedTo(area.size()));
    r.moveCenter(area.center());
    resize(size().boundedTo(area.size()));
    move(naTela(r, area));
    posicaoAjustada_ = pos();
    ajustada_ = true;
}

// Controls a screen builds or shows in its own show step (the pages of a
// tab, the panels its settings turn on) count in the layout only once the
// form is visible; a form left at the size it had before would squeeze them
// or, as its layout grows it to its minimum, reach past the work area. So
// the form takes its full size within the work area and is centred again,
// unless the screen moved itself in its show step.
void TFormPadrao::ajustaAoConteudo()
{
    if (!areaDeTrabalho || autoAjuste_ || !ajustada_ || pos() != posicaoAjustada_ || !layout())
        return;
    const QRect area = areaDeTrabalho();
    if (!area.isValid())
        return;
    layout()->activate();
    const QSize moldura = frameGeometry().size() - size();
    const QSize alvo = size().expandedTo(sizeHint()).boundedTo(area.size() - moldura);
    if (alvo != size())
        resize(alvo);
    QRect r = frameGeometry();
    r.moveCenter(area.center());
    const QPoint lugar = naTela(r, area);
    if (lugar != frameGeometry().topLeft())
        move(lugar);
}

void TFormPadrao::done(int resultado)
{
    bool pode = true;
    ExecutaProtegido([&] { pode = FormCloseQuery(); });
    if (pode)
        QDialog::done(resultado);
}

// ---- messages -------------------------------------------------------------------

bool TFormPadrao::pergunta(const QString &texto, const QString &padrao)
{
    return ::pergunta(texto, padrao);
}

// ---- controls -------------------------------------------------------------------

bool TFormPadrao::ControleVazio(const QWidget *c)
{
    if (auto *n = qobject_cast<const TEditNum *>(c))
        return n->Valor().isZero();
    if (auto *d = qobject_cast<const TEditDate *>(c))
        return !d->Completa();
    if (auto *e = qobject_cast<const QLineEdit *>(c)) {
        if (e->inputMask().isEmpty())
            return e->text().trimmed().isEmpty();
        // a mask edit is empty while only its literals are there
        for (QChar ch : e->text())
            if (ch.isLetterOrNumber())
                return false;
        return true;
    }
    if (auto *cb = qobject_cast<const QComboBox *>(c))
        return cb->isEditable() ? cb->currentText().trimmed().isEmpty() : cb->currentIndex() < 0;
    if (auto *ck = qobject_cast<const QCheckBox *>(c))
        return ck->checkState() != Qt::Checked;
    if (auto *l = qobject_cast<const QLabel *>(c))
        return l->text().trimmed().isEmpty();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(c))
        return p->toPlainText().trimmed().isEmpty();
    if (auto *t = qobject_cast<const QTextEdit *>(c))
        return t->toPlainText().trimmed().isEmpty();
    if (auto *s = qobject_cast<const QSpinBox *>(c))
        return s->value() == 0;
    return false;
}

void TFormPadrao::MarcaControle(QWidget *c)
{
    if (!c || c->property(propEstiloAnterior).isValid())
        return;
    c->setProperty(propEstiloAnterior, c->styleSheet());
    c->setStyleSheet(c->styleSheet() + QStringLiteral("\nborder: 2px solid #d00000;"));
    marcados_ << c;
}

void TFormPadrao::DesmarcaControles()
{
    for (const auto &c : std::as_const(marcados_)) {
        if (!c)
            continue;
        c->setStyleSheet(c->property(propEstiloAnterior).toString());
        c->setProperty(propEstiloAnterior, QVariant());
    }
    marcados_.clear();
}

void TFormPadrao::VerificaPeriodo(TEditDate *inicial, TEditDate *final, const QList<QWidget *> &outros,
                                  const QStringList &rotulosOutros)
{
    VerificaEdits(QList<QWidget *>{inicial, final} + outros,
                  QStringList{QStringLiteral("Data Inicial"), QStringLiteral("Data Final")} + rotulosOutros);
    if (inicial->Data() > final->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

void TFormPadrao::VerificaEdits(const QList<QWidget *> &controles, const QStringList &rotulos)
{
    DesmarcaControles();
    for (int i = 0; i < controles.size(); ++i) {
        QWidget *c = controles[i];
        if (!c || !c->isVisibleTo(c->window()))
            continue;
        // a whole date that does not exist ("31/02/2026") is no date
        if (auto *d = qobject_cast<TEditDate *>(c); d && d->Completa() && !d->Data().isValid()) {
            c->setFocus();
            MarcaControle(c);
            Aviso(QStringLiteral("Data inválida."));
        }
        if (!ControleVazio(c))
            continue;
        QString rotulo = rotulos.value(i).trimmed();
        if (rotulo.endsWith(u':'))
            rotulo.chop(1);
        if (rotulo.isEmpty())
            rotulo = c->objectName().mid(nomeEdt(c) ? 3 : 0);
        c->setFocus();
        MarcaControle(c);
        Aviso(QStringLiteral("Favor informar o campo \"%1\".").arg(rotulo.trimmed()));
    }
}

void TFormPadrao::LimparCampos()
{
    DesmarcaControles();
    for (QWidget *w : findChildren<QWidget *>())
        if (nomeEdt(w))
            LimpaControle(w);
}

void TFormPadrao::LimpaControle(QWidget *w, bool comboNoPrimeiro)
{
    if (auto *n = qobject_cast<TEditNum *>(w))
        n->SetValor(Currency());
    else if (auto *d = qobject_cast<TEditDate *>(w))
        d->Limpa();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *cb = qobject_cast<QComboBox *>(w))
        cb->setCurrentIndex(comboNoPrimeiro && cb->count() > 0 ? 0 : -1);
    else if (auto *ck = qobject_cast<QCheckBox *>(w)) {
        ck->setCheckState(Qt::Unchecked);
        ck->setProperty(propValorLido, QVariant());
    }
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->clear();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
    else if (auto *sp = qobject_cast<QSpinBox *>(w))
        sp->setValue(0);
}

void TFormPadrao::PreencheControle(QWidget *w, const TField &campo)
{
    const QString texto = campo.IsNull() ? QString() : campo.AsString();
    if (auto *n = qobject_cast<TEditNum *>(w)) {
        n->SetValor(campo.AsCurrency());
    } else if (auto *d = qobject_cast<TEditDate *>(w)) {
        d->SetData(campo.IsNull() ? QDate() : campo.AsDate());
    } else if (auto *cpf = qobject_cast<TEditCPFCGC *>(w)) {
        cpf->SetDigitos(texto);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(texto);
        e->setCursorPosition(0);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        const QString v = texto.trimmed();
        int achado = -1;
        for (int i = 0; i < cb->count() && achado < 0 && !v.isEmpty(); ++i)
            if (cb->itemText(i).startsWith(v.at(0)))
                achado = i;
        cb->setCurrentIndex(achado);
    } else if (auto *ck = qobject_cast<QCheckBox *>(w)) {
        const QString v = texto.trimmed().toUpper();
        ck->setTristate(false);
        ck->setCheckState(v == u"1" || v == u"S" ? Qt::Checked : Qt::Unchecked);
        // NULL (or a text of its own) shows unchecked and is kept as it was
        // read until the user ticks the box
        const bool conhecido = v == u"1" || v == u"S" || v == u"0" || v == u"N";
        ck->setProperty(propValorLido, conhecido ? QVariant() : QVariant(QVariantList{campo.Value()}));
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        // a framed label is the screens' panel: its text sits between blanks
        l->setText(l->frameShape() == QFrame::NoFrame ? texto.trimmed() : u' ' + texto.trimmed() + u' ');
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(texto);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(texto);
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        s->setValue(campo.AsInteger());
    }
}

bool TFormPadrao::ValorLidoDaCaixa(const QCheckBox *caixa, QVariant *valor)
{
    const QVariant lido = caixa->property(propValorLido);
    if (!lido.isValid() || caixa->checkState() != Qt::Unchecked)
        return false;
    if (valor)
        *valor = lido.toList().value(0);
    return true;
}

void TFormPadrao::PreencheFormulario(const TDataSet &dados)
{
    if (!dados.Active())
        return;
    for (int i = 0; i < dados.FieldCount(); ++i) {
        const TField &f = dados.Fields(i);
        if (QWidget *w = Controle("edt" + f.FieldName()))
            PreencheControle(w, f);
    }
}

QString TFormPadrao::ArquivoDadosInfo() const
{
    const QString pasta = DiretorioDados() + QStringLiteral("/estado");
    QDir().mkpath(pasta);
    const QString nome = objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName();
    return pasta + u'/' + nome + QStringLiteral("_") + QString::number(SessaoAtual().codUsuario) + QStringLiteral(".ini");
}

void TFormPadrao::GuardarDadosInfo()
{
    QSettings ini(ArquivoDadosInfo(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("CAMPOS"));
    // only the values that changed: a file that already holds them all is
    // not written again (each writing waits for the disk)
    const auto guarda = [&ini](const QString &n, const QVariant &v) {
        if (ini.contains(n)) {
            const QVariant antes = ini.value(n);
            if (antes.typeId() == v.typeId() ? antes == v : antes.toString() == v.toString()) return;
        }
        ini.setValue(n, v);
    };
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")))
            continue;
        if (auto *num = qobject_cast<TEditNum *>(w))
            guarda(n, num->Valor().toDecimalText());
        else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (!e->isReadOnly() && e->echoMode() == QLineEdit::Normal)
                guarda(n, e->text());
        } else if (auto *cb = qobject_cast<QComboBox *>(w))
            guarda(n, cb->isEditable() ? QVariant(cb->currentText()) : QVariant(cb->currentIndex()));
        else if (auto *ab = qobject_cast<QAbstractButton *>(w)) {
            if (ab->isCheckable())
                guarda(n, ab->isChecked());
        } else if (auto *s = qobject_cast<QSpinBox *>(w))
            guarda(n, s->value());
        else if (auto *de = qobject_cast<QDateEdit *>(w))
            guarda(n, de->date());
    }
}

void TFormPadrao::PegarDadosInfo()
{
    QSettings ini(ArquivoDadosInfo(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("CAMPOS"));
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || !ini.contains(n))
            continue;
        const QVariant v = ini.value(n);
        if (auto *num = qobject_cast<TEditNum *>(w))
            num->SetValor(Currency::fromDecimalText(v.toString()).value_or(Currency()));
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(v.toString());
        else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->isEditable())
                cb->setEditText(v.toString());
            else if (v.toInt() < cb->count())
                cb->setCurrentIndex(v.toInt());
        } else if (auto *ab = qobject_cast<QAbstractButton *>(w))
            ab->setChecked(v.toBool());
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            s->setValue(v.toInt());
        else if (auto *de = qobject_cast<QDateEdit *>(w))
            de->setDate(v.toDate());
    }
}

void TFormPadrao::AcessarVisible(const QList<QWidget *> &controles, bool visivel)
{
    for (QWidget *w : controles)
        if (w)
            w->setVisible(visivel);
}

void TFormPadrao::AcessarEnabled(const QList<QWidget *> &controles, bool habilitado)
{
    for (QWidget *w : controles)
        if (w)
            w->setEnabled(habilitado);
}

int TFormPadrao::ComboBoxLocate(QComboBox *combo, const QString &texto)
{
    if (!combo)
        return -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(texto, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

bool TFormPadrao::VerificaFoco(const QList<QWidget *> &controles) const
{
    const QWidget *f = focusWidget();
    if (!f)
        return false;
    for (QWidget *w : controles)
        if (w && (w == f || w->isAncestorOf(f)))
            return true;
    return false;
}

void TFormPadrao::FocusPrin()
{
    QWidget *w = this;
    for (int guarda = 0; guarda < 2000; ++guarda) {
        w = w->nextInFocusChain();
        if (!w || w == this)
            return;
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            const bool antes = focoDaTela;
            focoDaTela = true;
            w->setFocus(Qt::TabFocusReason);
            focoDaTela = antes;
            return;
        }
    }
}

void TFormPadrao::ajustarLabels(const QList<QLabel *> &rotulos)
{
    int x = -1;
    int visiveis = 0;
    for (QLabel *l : rotulos) {
        if (!l || l->isHidden())
            continue;
        if (visiveis++ > 0 && !l->text().startsWith(QLatin1String("| ")))
            l->setText(QStringLiteral("| ") + l->text());
        l->adjustSize();
        if (x < 0)
            x = l->x();
        l->move(x, l->y());
        x += l->width() + 6;
    }
}

void TFormPadrao::checkHora(QLineEdit *edit)
{
    if (!edit)
        return;
    const QString t = edit->text().trimmed();
    if (t.isEmpty() || t == u":")
        return;
    QString h, m;
    if (t.contains(u':')) {
        h = t.section(u':', 0, 0).trimmed();
        m = t.section(u':', 1).trimmed();
    } else {
        h = t.left(t.size() > 2 ? t.size() - 2 : t.size());
        m = t.size() > 2 ? t.right(2) : QStringLiteral("00");
    }
    if (m.isEmpty())
        m = QStringLiteral("00");
    bool okH = false, okM = false;
    const int hh = h.toInt(&okH), mm = m.toInt(&okM);
    if (!okH || !okM || h.size() > 2 || m.size() > 2 || hh < 0 || hh > 23 || mm < 0 || mm > 59) {
        edit->setFocus();
        Aviso(QStringLiteral("A hora informada é inválida."));
    }
    edit->setText(QTime(hh, mm).toString(QStringLiteral("HH:mm")));
}

QString TFormPadrao::SelectArq(const QString &titulo, const QStringList &extensoes)
{
    QStringList mascaras;
    for (QString e : extensoes) {
        e = e.trimmed();
        if (e.isEmpty())
            continue;
        if (!e.startsWith(u'*'))
            e = (e.startsWith(u'.') ? QStringLiteral("*") : QStringLiteral("*.")) + e;
        mascaras << e;
    }
    const QString filtro = mascaras.isEmpty() ? QStringLiteral("Todos os arquivos (*)")
                                              : QStringLiteral("Arquivos (%1)").arg(mascaras.join(u' '));
    return Dialogos::SelecionaArquivo(titulo, filtro);
}

void TFormPadrao::AcessarSite(const QString &endereco)
{
    const QString e = endereco.trimmed();
    if (e.isEmpty()) {
        MsgAlerta(QStringLiteral("Site não declarado."));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromUserInput(e));
}

void TFormPadrao::AbreCalculadora()
{
    QString comando = LeConfig(QStringLiteral("CALCULADORA")).trimmed();
    if (comando.isEmpty())
        comando = QStringLiteral("gnome-calculator");
    // started as a program with its arguments, never through a shell
    QStringList partes = QProcess::splitCommand(comando);
    const QString programa = partes.isEmpty() ? QString() : partes.takeFirst();
    if (programa.isEmpty() || !QProcess::startDetached(programa, partes))
        MsgAlerta(QStringLiteral("Não foi possível abrir a calculadora."));
}

void TFormPadrao::AtuCaptionMultiAnalise()
{
    if (captionOriginal_.isNull())
        captionOriginal_ = windowTitle();
    const Sessao &s = SessaoAtual();
    const bool marca = permiteMultiAnalise_ && s.variasFiliais && s.multiAnalise;
    setWindowTitle(marca ? captionOriginal_ + QStringLiteral(" [Multi-Análises]") : captionOriginal_);
}

/*
 * Builds the settings form out of the settings registry and saves what a person changed in it. The
 * constructor makes one tab per registry page through montaPagina, which asks campoDe for each
 * input, and then keeps a snapshot of the field values in carregados_. Salvar compares the fields
 * with that snapshot, checks the differences with ValidaConfig and hands them to
 * AplicaConfiguracoes as one list. Inputs are found again by object name, so the name is the link
 * between a key and its widget. The functions at the end add a check for the database address to
 * the registry and put the form on the menu.
 */
#include "frame/app/UnitConfig.h"

#include "frame/app/Acoes.h"
#include "frame/config/Config.h"
#include "frame/config/RegistroConfig.h"
#include "frame/db/Dados.h"
#include "frame/forms/AbrirForm.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// campoDe gives the input this name and ValorDoCampo, DefineCampo and mostraCampo look it up by
// the same name, so key DATABASE is found as cfgDATABASE.
QString nomeCampo(const QString &chave) { return QStringLiteral("cfg") + chave; }

// An option is written "value=caption" and is cut at the first "=": "S=Sim" gives "S" here and
// "Sim" in legendaDaOpcao. With no "=", the whole text serves as both.
QString valorDaOpcao(const QString &opcao)
{
    const qsizetype eq = opcao.indexOf(u'=');
    return eq < 0 ? opcao : opcao.left(eq);
}

QString legendaDaOpcao(const QString &opcao)
{
    const qsizetype eq = opcao.indexOf(u'=');
    return eq < 0 ? opcao : opcao.mid(eq + 1);
}

} // namespace

TFormConfig::TFormConfig(QWidget *parent) : TFormPadrao(parent)
{
    if (!UsuarioSupervisor())
        Aviso(QStringLiteral("Não é possível atender a solicitação - Área Restrita\n"
                             "Somente um supervisor pode alterar as configurações do sistema."));
    setObjectName(QStringLiteral("TFormConfig"));
    setWindowTitle(QStringLiteral("Configurações do Sistema"));
    resize(1000, 640);

    auto *layout = new QVBoxLayout(this);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("pgcPaginas"));
    layout->addWidget(paginas_);
    for (const QString &p : RegistroConfig::instancia().paginas()) montaPagina(p);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *salvar = new QPushButton(QStringLiteral("F7 - Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnF7"));
    connect(salvar, &QPushButton::clicked, this, [this] { Salvar(); });
    auto *fechar = new QPushButton(QStringLiteral("Esc - Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(salvar);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);

    // Runs after the pages exist, because the values are read back from the widgets. Comparing
    // widget with widget keeps an untouched field from counting as changed: a switch stored as
    // anything but "TRUE" shows unchecked and reads "FALSE" both now and in Salvar.
    for (const ItemConfig &i : RegistroConfig::instancia().itens()) carregados_.insert(i.chave, ValorDoCampo(i.chave));
}

void TFormConfig::montaPagina(const QString &pagina)
{
    auto *rolagem = new QScrollArea(paginas_);
    rolagem->setWidgetResizable(true);
    auto *conteudo = new QWidget(rolagem);
    auto *form = new QFormLayout(conteudo);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // Long captions go above their field rather than pushing it off the page.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const ItemConfig *i : RegistroConfig::instancia().daPagina(pagina)) {
        QWidget *campo = campoDe(*i, conteudo);
        // A check box carries its own caption, so it takes the whole row and gets no separate
        // label.
        if (i->tipo == TipoConfig::Chave) {
            form->addRow(campo);
        } else {
            auto *rotulo = new QLabel(i->legenda, conteudo);
            rotulo->setWordWrap(true);
            // One width for every caption: a wrapped caption's height is then
            // worked out for the width it really gets, and no line is cut off.
            rotulo->setFixedWidth(rotulo->fontMetrics().averageCharWidth() * 34);
            // the label names the input itself, not the row that holds it
            // with its browse button
            QWidget *entrada = campo->objectName() == nomeCampo(i->chave)
                                   ? campo
                                   : campo->findChild<QWidget *>(nomeCampo(i->chave));
            rotulo->setBuddy(entrada ? entrada : campo);
            if (entrada && entrada != campo) {
                // a label outside the row is not found by the screen reader
                QString nome = QString(i->legenda).remove(u'&').trimmed();
                while (nome.endsWith(u':')) nome.chop(1);
                entrada->setAccessibleName(nome.trimmed());
            }
            form->addRow(rotulo, campo);
        }
        if (!i->dica.isEmpty()) {
            auto *dica = new QLabel(i->dica, conteudo);
            dica->setWordWrap(true);
            QFont f = dica->font();
            f.setItalic(true);
            dica->setFont(f);
            form->addRow(QString(), dica);
        }
    }
    rolagem->setWidget(conteudo);
    paginas_->addTab(rolagem, pagina);
}

// Returns either the input itself or, when it needs a button beside it, a row widget that holds
// both. Only the input gets the "cfg" name, never the row; montaPagina relies on this to tell the
// two apart.
QWidget *TFormConfig::campoDe(const ItemConfig &item, QWidget *pai)
{
    const QString valor = ValorAtualConfig(item);
    const QString nome = nomeCampo(item.chave);
    QWidget *campo = nullptr;
    switch (item.tipo) {
    case TipoConfig::Chave: {
        auto *c = new QCheckBox(item.legenda, pai);
        c->setChecked(valor == QLatin1String("TRUE"));
        campo = c;
        break;
    }
    case TipoConfig::Escolha: {
        auto *c = new QComboBox(pai);
        for (const QString &o : item.opcoes) {
            const QString v = valorDaOpcao(o), l = legendaDaOpcao(o);
            // The entry shows "S - Sim" but keeps only "S" as its data, which is what gets saved.
            // The caption stands alone when the value is empty or equal to it.
            c->addItem(v.isEmpty() || v == l ? l : v + QStringLiteral(" - ") + l, v);
        }
        // A stored value the list does not know stays as it is.
        if (c->findData(valor) < 0) c->addItem(valor, valor);
        // The value is sure to be found here, since an unknown one was appended just above;
        // without that, opening and saving the form could replace it.
        c->setCurrentIndex(c->findData(valor));
        campo = c;
        break;
    }
    default: {
        auto *e = new QLineEdit(valor, pai);
        if (item.segredo) e->setEchoMode(QLineEdit::Password);
        campo = e;
        break;
    }
    }
    campo->setObjectName(nome);
    campo->setToolTip(item.chave + (item.dica.isEmpty() ? QString() : QStringLiteral(": ") + item.dica));
    const bool procura = item.tipo == TipoConfig::Pasta || item.tipo == TipoConfig::Arquivo;
    // Without a picker or an extra button no row is needed, and the input goes back bare.
    if (!procura && item.botao.isEmpty()) return campo;

    auto *linha = new QWidget(pai);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(campo, 1);
    // Both buttons write into a line edit, so this is null for a check box or a list and neither
    // button is added for them.
    auto *edit = qobject_cast<QLineEdit *>(campo);
    if (procura && edit) {
        auto *b = new QToolButton(linha);
        b->setObjectName(QStringLiteral("btnProcura") + item.chave);
        b->setText(QStringLiteral("..."));
        const bool pasta = item.tipo == TipoConfig::Pasta;
        b->setToolTip(pasta ? QStringLiteral("Escolher a pasta") : QStringLiteral("Escolher o arquivo"));
        // The caption is copied into the handler, as valorBotao is in the one below, so a click
        // does not depend on the registry entry still being there.
        connect(b, &QToolButton::clicked, this, [this, edit, pasta, titulo = item.legenda] {
            const QString atual = edit->text().trimmed();
            const QString escolhido = pasta ? QFileDialog::getExistingDirectory(this, titulo, atual)
                                            : QFileDialog::getOpenFileName(this, titulo, atual);
            // A cancelled dialog returns an empty string, and the path already in the field must
            // then stay.
            if (!escolhido.isEmpty()) edit->setText(escolhido);
        });
        h->addWidget(b);
    }
    if (!item.botao.isEmpty() && edit) {
        auto *b = new QPushButton(item.botao, linha);
        b->setObjectName(QStringLiteral("btn") + item.chave);
        b->setToolTip(item.dicaBotao);
        connect(b, &QPushButton::clicked, this, [edit, f = item.valorBotao] {
            if (f) edit->setText(f());
        });
        h->addWidget(b);
    }
    return linha;
}

// Tells the kind of field by the widget class, not by the registry. A list answers with the data
// of the chosen entry, not its visible text, and a key with no field gives an empty string.
QString TFormConfig::ValorDoCampo(const QString &chave) const
{
    QWidget *w = Controle(nomeCampo(chave));
    if (auto *c = qobject_cast<QCheckBox *>(w)) return c->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentData().toString();
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    return QString();
}

// The reverse of ValorDoCampo. A value the list does not hold gives index -1, which clears the
// selection, and ValorDoCampo then reads an empty string.
void TFormConfig::DefineCampo(const QString &chave, const QString &valor)
{
    QWidget *w = Controle(nomeCampo(chave));
    if (auto *c = qobject_cast<QCheckBox *>(w)) c->setChecked(valor == QLatin1String("TRUE"));
    else if (auto *c = qobject_cast<QComboBox *>(w)) c->setCurrentIndex(c->findData(valor));
    else if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(valor);
}

void TFormConfig::mostraCampo(const QString &chave)
{
    QWidget *w = Controle(nomeCampo(chave));
    if (!w) return;
    // The field's tab is brought to the front first, so that the field is visible when it takes
    // the focus and the mark.
    for (int i = 0; i < paginas_->count(); ++i)
        if (paginas_->widget(i)->isAncestorOf(w)) paginas_->setCurrentIndex(i);
    w->setFocus();
    MarcaControle(w);
}

void TFormConfig::Salvar()
{
    // Marks left by an earlier refused attempt are cleared before the fields are checked again.
    DesmarcaControles();
    QList<QPair<QString, QString>> mudancas;
    for (const ItemConfig &i : RegistroConfig::instancia().itens()) {
        const QString v = ValorDoCampo(i.chave);
        // Unchanged values are not validated, so an old value that would fail today's check does
        // not block saving another field. A key registered after the form was built has no field
        // and no snapshot; both read as empty and it is skipped too.
        if (v == carregados_.value(i.chave)) continue;
        const QString erro = ValidaConfig(i, v);
        if (!erro.isEmpty()) {
            mostraCampo(i.chave);
            Aviso(i.legenda + u'\n' + erro);
        }
        mudancas << qMakePair(i.chave, v);
    }
    if (mudancas.isEmpty()) {
        Alo(QStringLiteral("Nenhuma configuração foi alterada."));
        return;
    }
    const QString erro =
        AplicaConfiguracoes(mudancas, QStringLiteral("formulário, usuário %1").arg(SessaoAtual().codUsuario));
    if (!erro.isEmpty()) Aviso(erro);
    // The saved values become the new snapshot, so a second F7 with nothing else changed finds no
    // differences.
    for (const auto &[chave, valor] : mudancas) carregados_.insert(chave, valor);
    Alo(QStringLiteral("Configurações gravadas.\nAlgumas só valem depois que o sistema for aberto novamente."));
}

// Must run after DATABASE is registered; until then there is nothing to extend and it returns
// without effect. The entry is copied, given the new check and put back whole, which keeps its
// caption, page and other data.
void RegistraConfiguracoesDoFrame()
{
    const ItemConfig *banco = ItemDaConfig(QStringLiteral("DATABASE"));
    if (!banco) return;
    ItemConfig i = *banco;
    // Returns the message to show, or an empty string when the address is accepted.
    i.valida = [](const QString &v) {
        ConfigConexao cfg;
        QString erro;
        if (!ConfigConexao::DeTexto(v, cfg, &erro)) return erro;
        // The address parses but carries a password, which would end up in config.ini with it; the
        // message points to the command that stores it apart.
        if (cfg.motor == Motor::PostgreSQL && !QUrl(v).password().isEmpty())
            return QStringLiteral("a senha não vai no endereço: grave-a com %1.")
                .arg(ComandoDoPrograma(QStringLiteral("--database-password")));
        return QString();
    };
    RegistroConfig::instancia().substitui(i);
}

void RegistraAcaoConfiguracoes()
{
    // The submenu comes first because the action below names it, nUtlConf, as its parent.
    RegistraAcao(QStringLiteral("nUtlConf"), QStringLiteral("&Configurações"), QStringLiteral("nUtl"), 500);
    RegistraAcao(QStringLiteral("nUtlConfSistema"), QStringLiteral("Configurações do &Sistema"), QStringLiteral("nUtlConf"),
                 5, [] { AbrirForm<TFormConfig>(0, false); });
}

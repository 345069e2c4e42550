/*
 * Runs a register form: function-key buttons over a scrolling panel of edits, bound to one dataset
 * that is browsing, editing or inserting. SetModeloDataSet has to come before the form is shown,
 * since the key actions and the loading of a row need its dataset. A row reaches the edits through
 * abre and cliDtSetAfterScroll; mF7Click takes it back through gravaCamposDosControles,
 * verificaCampos, gravaLog and Post. Descendants join in through the Proc methods, each called
 * when its flag in sw_ is set. The variables at the top are shared by all register forms in the
 * process.
 */
#include "frame/dataforms/FormReg.h"

#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/SessaoSql.h"
#include "frame/db/SqlErro.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/NomesAcessiveis.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Held trimmed and in upper case; mF5Click brings the table name to the same form before looking
// it up.
QStringList tabelasDaMatriz;
// Key of the last row saved. Showing any register form puts it back to 0, so a caller has to read
// it before another one opens.
QVariant ultValorChavePri = 0;
// When set, takes the place of the code prompt of F2; an invalid QVariant from it counts as no
// choice. Setting an empty function brings the prompt back.
TFormReg::Pesquisa pesquisa;

// Decides whether a required field is missing. Zero in a numeric field counts as missing just like
// null, so a required number cannot be saved as 0; a text of blanks is missing too.
bool valorVazio(const QVariant &v, const TField &f)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (f.EhNumerico())
        return TField::Normaliza(TipoCampo::Moeda, v).value<Currency>().isZero();
    return v.toString().trimmed().isEmpty();
}

// Text of a value for the change log. The old values (mF4Click) and the new ones (gravaLog) are
// compared as text, so both have to come from here. 5 March 2024 gives "05/03/2024" on both sides;
// null and blank text both give an empty string, so going from one to the other logs nothing.
QString textoLog(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // A fixed number of decimals keeps equal amounts equal as text.
    if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().toDecimalText(4);
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return v.toString().trimmed();
}

} // namespace

namespace {

// Holds the register's fields at their full size; only where the screen is
// too short for them does it give up height and scroll, so no field ends up
// below the bottom of the screen.
class RolagemCampos : public QScrollArea
{
public:
    explicit RolagemCampos(QWidget *pai) : QScrollArea(pai)
    {
        setObjectName(QStringLiteral("sbxCampos"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // Without a horizontal bar, whatever is wider than the viewport would be cut off. The size
        // hints therefore add the vertical bar's width when they shorten the height.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // a holder, not a field: F5 and F4 put the cursor in the first field
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        return limitada(widget()->sizeHint()).expandedTo(minimumSizeHint());
    }
    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        // any window height: the fields scroll, the function keys stay
        QSize s = limitada(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
        // Where the screen has room, a panel 300 high asks for a minimum of 120 plus the bar's
        // width, while one 80 high keeps 80 and its own width.
        if (s.height() > alturaMinima) {
            s.setHeight(alturaMinima);
            s.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return s;
    }
    // QScrollArea::setWidget installs the area as event filter of its widget, so the panel's
    // events arrive here with no further setup. They are passed on because the base class needs
    // them for its own scrolling.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // fields shown, hidden or added change what the area asks for
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(o, e);
    }

private:
    // Taller than the screen allows: that height, and room for the scroll bar.
    QSize limitada(QSize s) const
    {
        const int limite = alturaDisponivel();
        if (s.height() > limite) {
            s.setHeight(limite);
            s.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return s;
    }
    // Caps the minimum height and is also the floor of the screen limit, so the minimum asked for
    // cannot exceed that limit.
    static constexpr int alturaMinima = 120;
    // The height the screens open in (the main window's work area, else the
    // screen) less the function keys, the status bar and the window frame
    // around the fields.
    int alturaDisponivel() const
    {
        int altura = TFormPadrao::AreaDeTrabalho().height();
        if (altura <= 0) {
            const QScreen *tela = screen();
            altura = tela ? tela->availableGeometry().height() : 768;
        }
        // A height of 768 leaves 608 for the fields; one of 240 would leave 80 and is raised to
        // 120.
        return qMax(alturaMinima, altura - 160);
    }
};

} // namespace

// Builds the screen and connects the buttons without touching a dataset, which does not exist yet
// at this point.
TFormReg::TFormReg(QWidget *parent) : TFormPadrao(parent)
{
    auto *lay = new QVBoxLayout(this);
    auto *barraBotoes = new QHBoxLayout;
    // The object names are keys: Controle finds the buttons by them, here and in AtualizaBotoes.
    const QList<QPair<QString, QString>> botoes = {
        {"btnF2", "F2 - Pesquisar"}, {"btnF3", "F3 - Apagar"},   {"btnF4", "F4 - Editar"},
        {"btnF5", "F5 - Inserir"},   {"btnF6", "F6 - Cancelar"}, {"btnF7", "F7 - Salvar"},
        {"btnF10", "F10 - Observações"}, {"btnFechar", "Esc - Fechar"},
    };
    for (const auto &b : botoes) {
        auto *btn = new QPushButton(b.second, this);
        btn->setObjectName(b.first);
        // Without auto-default, Enter in an edit does not press a button of the dialog; without
        // focus, a click on a button leaves the cursor in the field.
        btn->setAutoDefault(false);
        btn->setFocusPolicy(Qt::NoFocus);
        barraBotoes->addWidget(btn);
    }
    barraBotoes->addStretch();
    lay->addLayout(barraBotoes);
    // Has no parent here because setWidget hands it to the scroll area, which then owns it.
    campos_ = new QWidget;
    campos_->setObjectName(QStringLiteral("pnlCampos"));
    auto *rolagem = new RolagemCampos(this);
    rolagem->setWidget(campos_);
    lay->addWidget(rolagem, 1);
    barra_ = new QStatusBar(this);
    barra_->setObjectName(QStringLiteral("BarraStatus"));
    painelStatus_ = new QLabel(barra_);
    barra_->addWidget(painelStatus_, 1);
    lay->addWidget(barra_);

    const QList<QPair<QString, void (TFormReg::*)()>> acoes = {
        {"btnF2", &TFormReg::mF2Click}, {"btnF3", &TFormReg::mF3Click}, {"btnF4", &TFormReg::mF4Click},
        {"btnF5", &TFormReg::mF5Click}, {"btnF6", &TFormReg::mF6Click}, {"btnF7", &TFormReg::mF7Click},
        {"btnF10", &TFormReg::mF10Click},
    };
    for (const auto &a : acoes) {
        auto metodo = a.second;
        // The member pointer is copied into the lambda, as the list ends with the constructor.
        // AtualizaBotoes follows the guarded call because actions such as mF3Click and mF10Click
        // do not refresh the buttons themselves.
        connect(Controle<QPushButton>(a.first), &QPushButton::clicked, this, [this, metodo] {
            ExecutaProtegido([this, metodo] { (this->*metodo)(); });
            AtualizaBotoes();
        });
    }
    connect(Controle<QPushButton>("btnFechar"), &QPushButton::clicked, this, &QWidget::close);
}

TFormReg::~TFormReg() = default;

// Gives the form a dataset of its own built from the model, so editing here does not move or
// change the state of the model. Calling it again replaces the dataset and drops the previous one.
void TFormReg::SetModeloDataSet(TTabela &modelo, const QString &campoChave)
{
    chave_ = campoChave.trimmed();
    // Saves go through the table's whole key when the model's holds the
    // register's code among others.
    const bool chaveDoModelo = modelo.CamposChave().contains(chave_, Qt::CaseInsensitive);
    dados_ = std::make_unique<TTabela>(modelo.Tabela, chaveDoModelo ? modelo.CampoChave : chave_, DadosAtual());
    dados_->SelectBase = modelo.SelectBase;
    dados_->Name = QStringLiteral("cliDtSet");
    // the display properties (labels, required flags, handlers) follow the model
    for (const QString &n : modelo.FieldNames())
        dados_->Propriedades(n) = modelo.Propriedades(n);
    // Columns of the table that are not among the model's fields may carry properties too; those
    // without any are left alone.
    for (const QString &n : Dados().ColunasDe(modelo.Tabela))
        if (modelo.TemPropriedades(n))
            dados_->Propriedades(n) = modelo.Propriedades(n);
}

// Throws rather than dereference a null pointer. Code that may run before there is a dataset, such
// as Tabela and AtualizaBotoes, tests dados_ itself.
TTabela &TFormReg::cliDtSet() const
{
    if (!dados_)
        throw ESqlErro(QStringLiteral("Formulário de cadastro sem dataset (SetModeloDataSet)."));
    return *dados_;
}

QString TFormReg::Tabela() const
{
    return dados_ ? dados_->Tabela : QString();
}

// Replaces the whole list; an empty one lifts the insert block in mF5Click.
void TFormReg::SetTabelasDaMatriz(const QStringList &tabelas)
{
    tabelasDaMatriz.clear();
    for (const QString &t : tabelas)
        tabelasDaMatriz << t.trimmed().toUpper();
}

QStringList TFormReg::TabelasDaMatriz() { return tabelasDaMatriz; }
void TFormReg::SetPesquisa(Pesquisa p) { pesquisa = std::move(p); }
QVariant TFormReg::getUltValorChavePri() { return ultValorChavePri; }

void TFormReg::Status(const QString &texto) { painelStatus_->setText(texto); }
QString TFormReg::StatusTexto() const { return painelStatus_->text(); }

// Works from the dataset's state alone, and a missing dataset counts as not editing. Disabling
// campos_ disables the edits inside it, so code that changes the state has to call this before it
// puts the focus in a field.
void TFormReg::AtualizaBotoes()
{
    const bool editando = dados_ && (dados_->State() == EstadoDataSet::Editando || dados_->State() == EstadoDataSet::Inserindo);
    for (const char *n : {"btnF2", "btnF3", "btnF4", "btnF5", "btnF10"})
        Controle<QPushButton>(n)->setEnabled(!editando);
    for (const char *n : {"btnF6", "btnF7"})
        Controle<QPushButton>(n)->setEnabled(editando);
    campos_->setEnabled(editando);
}

// The restriction goes in as SQL text, so values belong in `params`; the callers put just table
// and column names into the text.
void TFormReg::abre(const QString &restricao, const QList<QPair<QString, QVariant>> &params)
{
    cliDtSet().OpenWhere(restricao, params);
}

// Tag picks the opening. Above 0 it is a key: 15 loads the row with key 15 and goes into edit.
// With -1 a new record starts at once; otherwise the form waits, empty, for F2 or F5. mF7Click
// reads Tag again to decide whether saving closes the form.
void TFormReg::FormShow()
{
    TFormPadrao::FormShow();
    ultValorChavePri = 0;
    LimparCampos();
    const QString k = cliDtSet().Tabela + u'.' + chave_;
    if (Tag() > 0) {
        abre(QStringLiteral("WHERE %1 = :chave").arg(k), {{QStringLiteral("chave"), Tag()}});
        if (cliDtSet().IsEmpty())
            Aviso(QStringLiteral("Registro não encontrado."));
        cliDtSetAfterScroll();
        AtualizaBotoes();
        mF4Click();
    } else {
        // A condition that no row meets still opens the dataset with its columns, which inserting
        // needs.
        abre(QStringLiteral("WHERE 1 = 0"), {});
        AtualizaBotoes();
        if (Tag() == -1)
            mF5Click();
    }
    AtualizaBotoes();
}

// Replaces the current row. When the key is not found, the dataset stays open but empty, the edits
// are blank and the result is false.
bool TFormReg::CarregaRegistro(const QVariant &chave)
{
    abre(QStringLiteral("WHERE %1.%2 = :chave").arg(cliDtSet().Tabela, chave_), {{QStringLiteral("chave"), chave}});
    cliDtSetAfterScroll();
    AtualizaBotoes();
    return !cliDtSet().IsEmpty();
}

// Clears before filling, so nothing of the previous row stays when there is no row to show. The
// methods here call it themselves after a load, a delete or a cancel; a new one that moves the
// dataset has to do the same.
void TFormReg::cliDtSetAfterScroll()
{
    LimparCampos();
    if (dados_ && dados_->Active() && !dados_->IsEmpty())
        PreencheFormulario(*dados_);
}

// ---- F2 ----------------------------------------------------------------------------

QVariant TFormReg::escolheDaLista()
{
    // A separate query, so that browsing the list leaves the register on its current row until a
    // choice is made.
    TQuery lista;
    lista.SetSQL(dados_->SelectPadrao() + QStringLiteral(" ORDER BY %1.%2").arg(dados_->Tabela, chave_));
    lista.Open();
    if (lista.IsEmpty())
        Aviso(QStringLiteral("Registro não encontrado."));
    SQL_CopiaCampos(*dados_, lista);
    TitulaCampos(lista, RotulosDosCampos(this));
    TFormConsulta f(lista, QStringLiteral("Pesquisar"), this);
    f.SetImpressao(windowTitle(), camposSomarRelat_);
    Dialogos::Executa(f);
    // The invalid value tells mF2Click that nothing was chosen. Otherwise the window leaves the
    // list on the chosen row, and the key is read from there.
    if (!f.Escolhido())
        return QVariant();
    return lista.FieldByName(chave_).Value();
}

// The key comes from the search hook, from the typed code, or from the list when the prompt is
// confirmed blank.
void TFormReg::mF2Click()
{
    QVariant chave;
    if (pesquisa) {
        chave = pesquisa(*this);
    } else {
        QString texto;
        if (!InputQuery(QStringLiteral("Pesquisar"), QStringLiteral("Código:"), texto))
            Abort();
        if (!texto.trimmed().isEmpty())
            chave = texto.trimmed();
        else
            chave = escolheDaLista();
    }
    // Nothing has been opened yet, so giving up here leaves the current row on screen. After
    // CarregaRegistro the previous row is gone, even when the new key is not found.
    if (!chave.isValid())
        Abort();
    if (!CarregaRegistro(chave))
        Aviso(QStringLiteral("Registro não encontrado."));
}

// ---- F3 ----------------------------------------------------------------------------

void TFormReg::mF3Click()
{
    TTabela &ds = cliDtSet();
    if (!ds.Active() || ds.IsEmpty() || ds.State() != EstadoDataSet::Navegando)
        Aviso(QStringLiteral("Não há registro selecionado para exclusão."));
    if (!pergunta(QStringLiteral("Confirma exclusão?")))
        Abort();
    MsgStatus(QStringLiteral("Aguarde, processando exclusão..."));
    try {
        // Declared inside the try: when Delete throws, the unconfirmed transaction is destroyed
        // before the handler runs, so it is not left open while the message is on screen.
        TransacaoSql transacao;
        ds.Delete();
        transacao.Confirma();
    } catch (const ESqlErro &) {
        // Cleared here as well because Aviso leaves the method and the call after the block is not
        // reached.
        MsgStatus();
        Aviso(QStringLiteral("Não é possível excluir o registro."));
    }
    MsgStatus();
    // Runs after the commit, outside the transaction, and while the edits still show the deleted
    // row; they are cleared or refilled afterwards.
    if (sw_.afterDelete)
        ProcAfterDelete();
    cliDtSetAfterScroll();
}

// ---- F4 ----------------------------------------------------------------------------

void TFormReg::mF4Click()
{
    TTabela &ds = cliDtSet();
    // Going on would reload the edits and lose what was typed.
    if (ds.State() == EstadoDataSet::Editando || ds.State() == EstadoDataSet::Inserindo)
        return;
    if (!ds.Active() || ds.IsEmpty())
        Aviso(QStringLiteral("Não há registro selecionado para editar."));
    // someone else may have changed it meanwhile
    ds.Refresh();
    // Tested again because the row may have been deleted by someone else before the refresh.
    if (ds.IsEmpty())
        Aviso(QStringLiteral("Não há registro selecionado para editar."));
    cliDtSetAfterScroll();
    // Comes before Edit, so an exception thrown in the hook leaves the record in browse state.
    if (sw_.beforeEdit)
        ProcBeforeEdit();
    ds.Edit();
    // Snapshot of the old values for gravaLog, taken from the refreshed row before anything is
    // typed. It holds the table's own columns, by upper-case name.
    antes_.clear();
    for (const QString &c : ds.ColunasDaTabela())
        if (const TField *f = ds.FindField(c))
            antes_.insert(c.toUpper(), textoLog(f->Value()));
    // Has to precede FocusPrin: the fields are disabled until here, and a disabled widget does not
    // take the focus.
    AtualizaBotoes();
    if (sw_.afterEdit)
        ProcAfterEdit();
    FocusPrin();
}

// ---- F5 ----------------------------------------------------------------------------

void TFormReg::mF5Click()
{
    TTabela &ds = cliDtSet();
    if (ds.State() == EstadoDataSet::Editando || ds.State() == EstadoDataSet::Inserindo)
        return;
    // Refused before the dataset changes state. F3 and F4 do not consult this list.
    if (tabelasDaMatriz.contains(ds.NomeTabela().trimmed().toUpper()))
        Aviso(QStringLiteral("Não é possível efetuar o cadastro.\nSolicite o registro a matriz."));
    if (sw_.beforeIns)
        ProcBeforeIns();
    LimparCampos();
    ds.Append();
    // Amounts start at zero, so a column with no edit on the form is saved as 0 and not as null.
    // The key is left out because mF7Click gives it its number.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField &f = ds.Fields(i);
        if ((f.Tipo() == TipoCampo::Moeda || f.Tipo() == TipoCampo::Real) && f.FieldName().compare(chave_, Qt::CaseInsensitive) != 0)
            f.SetAsCurrency(Currency());
    }
    antes_.clear();
    AtualizaBotoes();
    if (sw_.ins)
        ProcIns();
    FocusPrin();
}

// ---- F6 ----------------------------------------------------------------------------

void TFormReg::mF6Click()
{
    // Cancel goes first, since the edits are refilled from the dataset; the other way round they
    // would show the values being discarded.
    cliDtSet().Cancel();
    DesmarcaControles();
    cliDtSetAfterScroll();
    AtualizaBotoes();
}

// ---- F7 ----------------------------------------------------------------------------

QVariant TFormReg::ValorDoControle(const QWidget *w, bool *dados)
{
    // Tells an empty edit from a widget that holds no data. Both return a null value, but the
    // second also sets `dados` to false, and the caller then leaves the field alone.
    if (dados)
        *dados = true;
    // The special edits are tested before QLineEdit because qobject_cast also accepts derived
    // classes: with QLineEdit first, any of them derived from it would give its raw text.
    if (auto *c = qobject_cast<const TEditCPFCGC *>(w))
        return c->Vazio() ? QVariant() : QVariant(c->text());
    if (auto *n = qobject_cast<const TEditNum *>(w))
        return QVariant::fromValue(n->Valor());
    if (auto *d = qobject_cast<const TEditDate *>(w))
        return d->Vazia() || !d->Data().isValid() ? QVariant() : QVariant(d->Data());
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    // The first character is the stored code: "A - Ativo" gives "A". An empty combo gives an empty
    // text.
    if (auto *cb = qobject_cast<const QComboBox *>(w))
        return cb->currentText().left(1);
    if (auto *ck = qobject_cast<const QCheckBox *>(w)) {
        // ValorLidoDaCaixa has the first say; when it supplies no value, the box gives "1" or "0".
        if (QVariant lido; ValorLidoDaCaixa(ck, &lido))
            return lido;
        return ck->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (auto *s = qobject_cast<const QSpinBox *>(w))
        return s->value();
    if (dados)
        *dados = false;
    return {};
}

void TFormReg::gravaCamposDosControles()
{
    // Pairs fields and edits by name: the field NOME takes the value of edtNOME. A field without
    // such an edit keeps its value, which is how values set in ProcSetValueFields get saved; where
    // there is an edit, its content wins.
    TTabela &ds = cliDtSet();
    const QStringList proprias = ds.ColunasDaTabela();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField &f = ds.Fields(i);
        const QString nome = f.FieldName().toUpper();
        // The key is set in mF7Click, and columns that come from other tables cannot be saved
        // through this one.
        if (nome == chave_.toUpper() || !proprias.contains(nome))
            continue;
        QWidget *w = Controle("edt" + f.FieldName());
        // a date typed wrong or only in part is refused, never saved as none
        if (auto *d = qobject_cast<TEditDate *>(w); d && d->isVisibleTo(this) && !d->Vazia() && !d->Data().isValid()) {
            d->setFocus();
            MarcaControle(d);
            Aviso(QStringLiteral("Data inválida."));
        }
        bool ehDado = false;
        QVariant v = w ? ValorDoControle(w, &ehDado) : QVariant();
        if (!w || !ehDado)
            continue;
        // Null skips soNumero, so that it stays null and does not become a text.
        if (nome == u"FONE1" || nome == u"FONE2" || nome == u"FAX")
            v = v.isNull() ? v : QVariant(soNumero(v.toString()));
        // a blank text edit over a number or date column leaves it empty
        // (NULL), never an empty text the column or its references refuse
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty() && f.Tipo() != TipoCampo::Texto
            && f.Tipo() != TipoCampo::Desconhecido && f.Tipo() != TipoCampo::Binario)
            v = QVariant();
        f.SetValue(v);
    }
}

void TFormReg::verificaCampos()
{
    // Checks the dataset's values, not the edits, so it has to run after gravaCamposDosControles.
    // The first problem ends the save through Aviso, with the edit marked and the record still
    // being edited.
    TTabela &ds = cliDtSet();
    const bool inclusao = ds.State() == EstadoDataSet::Inserindo;
    const QStringList proprias = ds.ColunasDaTabela();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField &f = ds.Fields(i);
        const QString nome = f.FieldName().toUpper();
        QWidget *w = Controle("edt" + f.FieldName());
        // A register's name (its NOME column) is always required where the
        // form edits it, whether or not the form marks it.
        bool nomeEditado = false;
        if (nome == u"NOME" && w)
            ValorDoControle(w, &nomeEditado);
        // In an insert the key is still empty here, as its number is drawn after these checks; in
        // an edit it is checked like the others.
        if ((!f.Propriedades().required && !nomeEditado) || !proprias.contains(nome) ||
            (inclusao && nome == chave_.toUpper()))
            continue;
        if (!valorVazio(f.Value(), f))
            continue;
        // a name without a caption of its column is named by its control's
        QString rotulo = f.DisplayLabel().trimmed();
        if (nomeEditado && f.Propriedades().displayLabel.trimmed().isEmpty())
            if (const QString r = RotuloDoControle(w); !r.isEmpty())
                rotulo = r;
        if (w) {
            w->setFocus();
            MarcaControle(w);
        }
        Aviso(QStringLiteral("Favor informar o campo \"%1\".").arg(rotulo));
    }
    // `minimo` is the least length and `exato` the required one; 0 turns that test off. The CEP is
    // counted with its punctuation: "01.310-100" has 10 characters and passes, "01310-100" has 9
    // and is refused.
    struct Regra { const char *campo; int minimo; int exato; const char *mensagem; };
    static const Regra regras[] = {
        {"ENDERECO", 2, 0, "O campo Endereço deve ter pelo menos 2 caracteres."},
        {"BAIRRO", 2, 0, "O campo Bairro deve ter pelo menos 2 caracteres."},
        {"CEP", 0, 10, "O campo CEP deve conter 8 dígitos."},
    };
    for (const Regra &r : regras) {
        const TField *f = ds.FindField(QString::fromLatin1(r.campo));
        QWidget *w = Controle(QStringLiteral("edt") + QString::fromLatin1(r.campo));
        // The rules hold where the form shows the edit, so a register without an address is not
        // bound by them. Where it is shown, an empty field has length 0 and is refused, required
        // or not.
        if (!f || !w || !w->isVisibleTo(this))
            continue;
        const int n = int(f->AsString().trimmed().size());
        if ((r.minimo && n < r.minimo) || (r.exato && n != r.exato)) {
            w->setFocus();
            MarcaControle(w);
            Aviso(QString::fromUtf8(r.mensagem));
        }
    }
}

// Runs inside the transaction of mF7Click, so the log stands or falls with the row. An insert
// gives one line, CADASTRO. An edit gives one line for each changed column: BAIRRO going from
// "Centro" to "Norte" logs those two texts, and an unchanged column logs nothing.
void TFormReg::gravaLog(bool inclusao, const QVariant &chave)
{
    TTabela &ds = cliDtSet();
    const int usuario = UsuarioSql();
    auto registra = [&](const QString &campo, const QString &antes, const QString &depois) {
        tStoredProc sp(&Dados());
        sp.SetProcedureName(QStringLiteral("usp_IncluiLogCad"));
        sp.SetParams({ds.NomeTabela().toUpper(), campo, chave, antes, depois, usuario});
        sp.ExecProc();
    };
    if (inclusao) {
        registra(QStringLiteral("CADASTRO"), QString(), QString());
        return;
    }
    for (const QString &c : ds.ColunasDaTabela()) {
        const TField *f = ds.FindField(c);
        if (!f || c.compare(chave_, Qt::CaseInsensitive) == 0)
            continue;
        const QString depois = textoLog(f->Value());
        const QString antes = antes_.value(c.toUpper());
        if (antes != depois)
            registra(c.toUpper(), antes, depois);
    }
}

// The question comes before the edits are copied, so answering no leaves the record in edit as
// typed. Copying and checking stay outside the transaction; the key number, the log and Post share
// it.
void TFormReg::mF7Click()
{
    TTabela &ds = cliDtSet();
    if (ds.State() != EstadoDataSet::Editando && ds.State() != EstadoDataSet::Inserindo)
        return;
    if (sw_.aoIniciarF7)
        ProcAoIniciarF7();
    if (!pergunta(QStringLiteral("Confirma operação realizada neste registro?")))
        Abort();
    DesmarcaControles();
    // Declared before the message is set, so its destructor runs on all ways out, including an
    // Aviso from the checks.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, salvando o registro..."));
    if (sw_.valueFields)
        ProcSetValueFields();
    gravaCamposDosControles();
    verificaCampos();

    const bool inclusao = ds.State() == EstadoDataSet::Inserindo;
    QVariant chave;
    try {
        TransacaoSql transacao;
        // Drawn after the checks, so a save they refuse does not use up a number.
        if (inclusao)
            ds.FieldByName(chave_).SetAsInteger(SQL_PegaNumero(ds.NomeTabela()));
        chave = ds.FieldByName(chave_).Value();
        // The hook already sees the final key. It runs inside the transaction, so an exception
        // from it drops the save.
        if (sw_.beforePost)
            ProcBeforePost();
        // The log first: a failure there must leave the row in edit, not
        // posted on screen while the transaction takes it back.
        gravaLog(inclusao, chave);
        ds.Post();
        transacao.Confirma();
    } catch (const EAbort &) {
        // The next attempt draws its own number, so the key is emptied again, unless Post had
        // already ended the insert. EAbort has a handler of its own, ahead of the general one, so
        // that an abort passes on without the failure message.
        if (inclusao && ds.State() == EstadoDataSet::Inserindo)
            ds.FieldByName(chave_).Clear();
        throw;
    } catch (const std::exception &e) {
        if (inclusao && ds.State() == EstadoDataSet::Inserindo)
            ds.FieldByName(chave_).Clear();
        // a typed value refused before the database says its own reason
        if (!dynamic_cast<const EValorNaoGravavel *>(&e))
            MsgAlerta(QStringLiteral("Não foi possível processar a solicitação."));
        throw;
    }
    // Reached after the commit. Loading the row again shows it as the database now holds it and
    // puts the form back in browse state.
    ultValorChavePri = chave;
    CarregaRegistro(chave);
    Status(inclusao ? QStringLiteral("Registro incluído.") : QStringLiteral("Registro alterado."));
    if (sw_.afterPost)
        ProcAfterPost();
    // A form opened for one record, by key or with -1, closes as accepted once it is saved. With
    // Tag 0 it stays open: an insert goes on to the next blank record, an edit stays on the saved
    // row.
    if (Tag() != 0) {
        accept();
        return;
    }
    if (inclusao)
        mF5Click();
}

// ---- F10 ---------------------------------------------------------------------------

void TFormReg::mF10Click()
{
    TTabela &ds = cliDtSet();
    // The register's OBS column holds the code of a row in the table obs, where the text is kept;
    // 0 or less means there is no note yet.
    TField *campo = ds.FindField(QStringLiteral("OBS"));
    if (!ds.Active() || ds.IsEmpty() || ds.State() != EstadoDataSet::Navegando)
        Aviso(QStringLiteral("Não há registro selecionado."));
    // The code below counts on Aviso not returning, since `campo` may be null here.
    if (!campo || !campo->EhNumerico())
        Aviso(QStringLiteral("Este cadastro não possui observações."));
    int codigo = campo->AsInteger();
    QString texto;
    // The result is left in the shared query tQry1, so it is read straight after the call.
    if (codigo > 0 && SQL_Consulta(QStringLiteral("SELECT obs FROM obs WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}) > 0)
        texto = Dados().tQry1.FieldByName(QStringLiteral("obs")).AsString();
    if (!InputQuery(QStringLiteral("Observações"), QStringLiteral("Observações:"), texto))
        Abort();
    try {
        TransacaoSql transacao;
        // A first note gets its code here. The register row and the note are written in one
        // transaction, so the register does not end up pointing to a note that failed to save.
        if (codigo <= 0) {
            codigo = SQL_PegaNumero(QStringLiteral("OBS"));
            ds.Edit();
            campo->SetAsInteger(codigo);
            ds.Post();
        }
        // Delete and insert serve a new note and a changed one alike. Without the delete, saving
        // note 7 again would insert code 7 beside the old row.
        SQL_Executa(QStringLiteral("DELETE FROM obs WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
        SQL_Executa(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (:c, :t)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("t"), texto}});
        transacao.Confirma();
    } catch (const std::exception &) {
        // A failure between Edit and Post leaves the dataset editing; Cancel brings it back to
        // browse state, where F10 started.
        if (ds.State() == EstadoDataSet::Editando)
            ds.Cancel();
        throw;
    }
}

// Writes to the form's own dataset, so SetModeloDataSet has to come first. The labels are read as
// UTF-8 because they may carry accents. verificaCampos names a missing field by its label.
void TFormReg::RotulaColunas(std::initializer_list<std::pair<const char *, const char *>> rotulos)
{
    for (const auto &[coluna, rotulo] : rotulos) cliDtSet().Propriedades(QString::fromLatin1(coluna)).displayLabel = QString::fromUtf8(rotulo);
}

// Adds to the columns already required by the model; it does not release any. verificaCampos acts
// on the mark when saving.
void TFormReg::ExigeColunas(std::initializer_list<const char *> colunas)
{
    for (const char *c : colunas) cliDtSet().Propriedades(QString::fromLatin1(c)).required = true;
}

void TFormReg::ExigeColunasRotuladas(std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    RotulaColunas(colunas);
    for (const auto &c : colunas) cliDtSet().Propriedades(QString::fromLatin1(c.first)).required = true;
}

// The two lists match by position: CODIGO goes with the edit `codigo`, and `coluna` with `nome`.
// `modelo` has to name a model that Dados() knows, since the pointer is dereferenced at once.
bool TFormReg::BuscaNomeDoCodigo(const char *modelo, QLineEdit *codigo, QWidget *nome, const char *coluna)
{
    return reg_Browser(*Dados().Modelo(QString::fromLatin1(modelo)), codigo->text(), {QStringLiteral("CODIGO"), QString::fromLatin1(coluna)},
                       {codigo, nome});
}

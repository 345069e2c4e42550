#include "frame/lookup/Browser.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

struct Restricao
{
    QString condicao;
    QList<QPair<QString, QVariant>> params;
};
Restricao restricao;

bool nomeSimples(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

// " WHERE (a = 1) " → "a = 1" wrapped: the condition joins others with AND.
QString semWhere(const QString &condicao)
{
    QString c = condicao.trimmed();
    static const QRegularExpression inicio(QStringLiteral("^(WHERE|AND)\\b"), QRegularExpression::CaseInsensitiveOption);
    c.remove(inicio);
    c = c.trimmed();
    return c.isEmpty() ? QString() : u'(' + c + u')';
}

QString comCondicoes(const QString &base, const QStringList &condicoes)
{
    if (condicoes.isEmpty())
        return base;
    static const QRegularExpression temWhere(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    return base + (base.contains(temWhere) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
           condicoes.join(QStringLiteral(" AND "));
}

// The kind of the key column, read from the model's own statement (no row
// comes back; the declared types do).
// The code a lookup searches by: the model's key, the first of its columns
// when it has several ("codprod;codfil" looks up by product).
QString campoCodigo(const TTabela &modelo) { return modelo.CamposChave().value(0); }

TipoCampo tipoDaChave(TTabela &modelo)
{
    if (modelo.Active())
        if (const TField *f = modelo.FindField(campoCodigo(modelo)))
            return f->Tipo();
    TQuery q(&Dados());
    q.SetSQL(comCondicoes(modelo.SelectPadrao(), {QStringLiteral("1 = 0")}));
    q.Open();
    const TField *f = q.FindField(campoCodigo(modelo));
    return f ? f->Tipo() : TipoCampo::Desconhecido;
}

// The typed code as a value of the key's kind; invalid when it cannot be one.
QVariant codigoDoTipo(const QString &codigo, TipoCampo tipo)
{
    bool ok = false;
    switch (tipo) {
    case TipoCampo::Inteiro: {
        const qlonglong v = codigo.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case TipoCampo::Moeda:
    case TipoCampo::Real: {
        QString t = codigo;
        t.replace(u',', u'.');
        const double v = t.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    default:
        return codigo;
    }
}

// Text controls show what the grids show (a position letter reads
// "Aberto"); value controls take the value.
void preencheControle(QWidget *w, const TField &campo)
{
    const bool valor = qobject_cast<TEditNum *>(w) || qobject_cast<TEditDate *>(w) || qobject_cast<TEditCPFCGC *>(w);
    if (!valor) {
        const QString texto = campo.DisplayText();
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setText(texto);
            e->setCursorPosition(0);
            return;
        }
        if (auto *l = qobject_cast<QLabel *>(w)) {
            l->setText(l->frameShape() == QFrame::NoFrame ? texto.trimmed() : u' ' + texto.trimmed() + u' ');
            return;
        }
        if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            p->setPlainText(texto);
            return;
        }
        if (auto *t = qobject_cast<QTextEdit *>(w)) {
            t->setPlainText(texto);
            return;
        }
    }
    TFormPadrao::PreencheControle(w, campo);
}

void preencheControles(TDataSet &ds, const QStringList &campos, const QList<QWidget *> &controles)
{
    for (int i = 0; i < controles.size() && i < campos.size(); ++i) {
        if (!controles[i])
            continue;
        if (const TField *f = ds.FindField(campos[i].trimmed()))
            preencheControle(controles[i], *f);
    }
}

// The lookup list: the statement with its conditions, in key order unless
// the model orders it itself, titled with the register's captions.
void abreLista(TTabela &modelo, TQuery &res, const QString &base, const QStringList &condicoes,
               const ParametrosSql &params, const QString &chave)
{
    static const QRegularExpression temOrdem(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    QString lista = comCondicoes(base, condicoes);
    if (!lista.contains(temOrdem))
        lista += QStringLiteral(" ORDER BY ") + chave;
    SQL_Consulta(lista, params, &res);
    SQL_CopiaCampos(modelo, res);
    // the window's columns read as the register's captions, not as columns
    TitulaCampos(res, RotulosDoCadastro(modelo.Name));
}

// One condition of the generic search over a column of the table: a text
// column holds the value anywhere (letter case ignored), a number or a date
// column equals it. Empty when the value cannot be one of the column's kind.
QString condicaoFiltro(const QString &coluna, TipoCampo tipo, const QString &valor, const QString &nome,
                       ParametrosSql &params)
{
    switch (tipo) {
    case TipoCampo::Inteiro:
    case TipoCampo::Moeda:
    case TipoCampo::Real: {
        const QVariant v = codigoDoTipo(valor, tipo);
        if (!v.isValid())
            return QString();
        params.append({nome, v});
        return coluna + QStringLiteral(" = :") + nome;
    }
    case TipoCampo::Data:
    case TipoCampo::DataHora: {
        const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return QString();
        params.append({nome + QStringLiteral("a"), d.startOfDay()});
        params.append({nome + QStringLiteral("b"), d.addDays(1).startOfDay()});
        return u'(' + coluna + QStringLiteral(" >= :") + nome + QStringLiteral("a AND ") + coluna + QStringLiteral(" < :") +
               nome + QStringLiteral("b)");
    }
    default:
        params.append({nome, u'%' + valor.toUpper() + u'%'});
        return QStringLiteral("UPPER(") + coluna + QStringLiteral(") LIKE :") + nome;
    }
}

class EnterFiltra : public QObject
{
public:
    EnterFiltra(QPushButton *botao, QObject *pai) : QObject(pai), botao_(botao) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                botao_->click();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPushButton *botao_;
};

// "-1" opens the lookup as the generic search of the table: the person narrows
// the list by columns of the table ("Filtrar", conditions added one to the
// other; "Limpar Filtro" back to the whole list), and the statement of the
// search confirmed is what SQL_BrowserResultado() keeps. Column names come
// from the table itself; the values typed are bound parameters.
void instalaFiltro(TFormBrowser &janela, TTabela &modelo, TQuery &res, const QString &base, const QStringList &condicoes,
                   const ParametrosSql &params, const QString &chave)
{
    auto *lay = qobject_cast<QVBoxLayout *>(janela.layout());
    if (!lay)
        return;
    auto *linha = new QHBoxLayout;
    auto *cboCampo = new QComboBox(&janela);
    cboCampo->setObjectName(QStringLiteral("cboCampoFiltro"));
    const QStringList colunas = modelo.ColunasDaTabela();
    for (int i = 0; i < res.FieldCount(); ++i) {
        const TField &f = res.Fields(i);
        if (!f.Visible() || f.Tipo() == TipoCampo::Binario || !nomeSimples(f.FieldName()) ||
            !colunas.contains(f.FieldName(), Qt::CaseInsensitive))
            continue;
        cboCampo->addItem(f.DisplayLabel().trimmed(), f.FieldName());
    }
    if (cboCampo->count() == 0) {
        delete cboCampo;
        delete linha;
        return;
    }
    auto *edtValor = new QLineEdit(&janela);
    edtValor->setObjectName(QStringLiteral("edtValorFiltro"));
    auto *btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), &janela);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setAutoDefault(false);
    auto *btnLimpar = new QPushButton(QStringLiteral("Limpar Filtro"), &janela);
    btnLimpar->setObjectName(QStringLiteral("btnLimparFiltro"));
    btnLimpar->setAutoDefault(false);
    auto *rotulo = new QLabel(QStringLiteral("Filtrar por:"), &janela);
    rotulo->setBuddy(cboCampo);
    linha->addWidget(rotulo);
    linha->addWidget(cboCampo);
    linha->addWidget(edtValor, 1);
    linha->addWidget(btnFiltrar);
    linha->addWidget(btnLimpar);
    lay->insertLayout(1, linha);
    auto *lblFiltro = new QLabel(&janela);
    lblFiltro->setObjectName(QStringLiteral("lblFiltro"));
    lblFiltro->setVisible(false);
    lay->insertWidget(2, lblFiltro);

    struct Filtro
    {
        QStringList condicoes;
        ParametrosSql params;
        QStringList descricao;
    };
    auto filtro = std::make_shared<Filtro>();
    auto relista = [&janela, &modelo, &res, base, condicoes, params, chave, filtro, lblFiltro] {
        abreLista(modelo, res, base, condicoes + filtro->condicoes, params + filtro->params, chave);
        janela.dbGrid()->Recarrega();
        lblFiltro->setText(QStringLiteral("Filtro: ") + filtro->descricao.join(QStringLiteral(" e ")) +
                           QStringLiteral("  (%1 registro(s))").arg(res.RecordCount()));
        lblFiltro->setVisible(!filtro->descricao.isEmpty());
    };
    TQuery *lista = &res;
    const QString tabela = modelo.Tabela;
    QObject::connect(btnFiltrar, &QPushButton::clicked, &janela, [lista, tabela, cboCampo, edtValor, filtro, relista] {
        ExecutaProtegido([&] {
            const QString valor = edtValor->text().trimmed();
            if (valor.isEmpty()) {
                MsgAlerta(QStringLiteral("Informe o valor a filtrar."));
                return;
            }
            const QString campo = cboCampo->currentData().toString();
            const TField *f = lista->FindField(campo);
            if (!f)
                return;
            ParametrosSql p;
            const QString nome = QStringLiteral("filtro_browser%1").arg(filtro->condicoes.size() + 1);
            const QString c = condicaoFiltro(tabela + u'.' + campo, f->Tipo(), valor, nome, p);
            if (c.isEmpty()) {
                MsgAlerta(QStringLiteral("Valor inválido para o campo \"%1\".").arg(cboCampo->currentText()));
                return;
            }
            filtro->condicoes << c;
            filtro->params << p;
            const bool texto = f->Tipo() != TipoCampo::Inteiro && f->Tipo() != TipoCampo::Moeda &&
                               f->Tipo() != TipoCampo::Real && f->Tipo() != TipoCampo::Data &&
                               f->Tipo() != TipoCampo::DataHora;
            filtro->descricao << cboCampo->currentText() + (texto ? QStringLiteral(" contém \"") : QStringLiteral(" = \"")) +
                                     valor + u'"';
            relista();
            edtValor->clear();
        });
    });
    QObject::connect(btnLimpar, &QPushButton::clicked, &janela, [filtro, relista] {
        ExecutaProtegido([&] {
            if (filtro->condicoes.isEmpty())
                return;
            *filtro = {};
            relista();
        });
    });
    // Enter in the value filters (the forms take Enter to the next field)
    edtValor->installEventFilter(new EnterFiltra(btnFiltrar, edtValor));
    // the name is what a person filters by most
    for (int i = 0; i < cboCampo->count(); ++i)
        if (cboCampo->itemData(i).toString().compare(QLatin1String("nome"), Qt::CaseInsensitive) == 0)
            cboCampo->setCurrentIndex(i);
}

} // namespace

void SQL_SetRestricaoConsulta(const QString &condicao, const QList<QPair<QString, QVariant>> &params)
{
    restricao = {condicao, params};
}

void SQL_LimpaRestricaoConsulta() { restricao = {}; }

QString SQL_RestricaoConsulta() { return restricao.condicao; }

namespace {
// A fresh query for every lookup: display properties are kept by field
// name, so a reused one would show one model's texts in another's fields.
std::unique_ptr<TQuery> resultado = std::make_unique<TQuery>();
} // namespace

TQuery &SQL_BrowserResultado() { return *resultado; }

bool SQL_Browser(TTabela &modelo, const QString &codigo, const QString &campos, const QList<QWidget *> &controles,
                 const AbreCadastro &cadastro)
{
    return SQL_Browser(modelo, codigo, campos.split(u';', Qt::SkipEmptyParts), controles, cadastro);
}

bool SQL_Browser(TTabela &modelo, const QString &codigo, const QStringList &campos, const QList<QWidget *> &controles,
                 const AbreCadastro &cadastro)
{
    // One lookup only: taken and cleared before anything can fail, so that
    // neither a failure nor a lookup made from the register screen inherits it.
    const Restricao r = restricao;
    restricao = {};

    for (QWidget *w : controles)
        if (w)
            TFormPadrao::LimpaControle(w, false);

    if (!nomeSimples(modelo.Tabela) || !nomeSimples(campoCodigo(modelo)))
        throw ESqlErro(QStringLiteral("Falha em \"SQL_Browser\".\nTabela ou campo chave inválido no dataset %1.").arg(modelo.Name));

    // Published when the call ends: a lookup made meanwhile from the register
    // screen must not take the rows the window is showing.
    struct Publica
    {
        std::unique_ptr<TQuery> q = std::make_unique<TQuery>();
        ~Publica() { resultado = std::move(q); }
    } publica;
    TQuery &res = *publica.q;
    QStringList condicoes;
    if (const QString c = semWhere(r.condicao); !c.isEmpty())
        condicoes << c;
    const QString chave = modelo.Tabela + u'.' + campoCodigo(modelo);
    const QString base = modelo.SelectPadrao();

    const QString cod = codigo.trimmed();
    // A NUL or other control character (pasted, or sent by a reader) would
    // cut the code short on one engine and break the statement on the other.
    if (std::any_of(cod.cbegin(), cod.cend(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
        MsgAlerta(QStringLiteral("O código digitado contém um caractere de controle e não pode ser pesquisado."));
        return false;
    }
    if (!cod.isEmpty() && cod != u"-1") {
        const QVariant valor = codigoDoTipo(cod, tipoDaChave(modelo));
        if (valor.isValid()) {
            ParametrosSql params = r.params;
            params.append({QStringLiteral("codigo_browser"), valor});
            if (SQL_Consulta(comCondicoes(base, condicoes + QStringList{chave + QStringLiteral(" = :codigo_browser")}),
                             params, &res) > 0) {
                SQL_CopiaCampos(modelo, res);
                preencheControles(res, campos, controles);
                return true;
            }
        }
    }

    abreLista(modelo, res, base, condicoes, r.params, chave);

    TFormBrowser janela(res, cadastro, TFormPadrao::JanelaPrincipal());
    if (cod == u"-1")
        instalaFiltro(janela, modelo, res, base, condicoes, r.params, chave);
    if (!cod.isEmpty() && cod != u"-1")
        janela.Pesquisa(cod);
    Dialogos::Executa(janela);
    if (!janela.Escolhido() || res.IsEmpty())
        return false;
    preencheControles(res, campos, controles);
    return true;
}

// ---- TFormBrowser ------------------------------------------------------------

TFormBrowser::TFormBrowser(TQuery &ds, const AbreCadastro &cadastro, QWidget *parent)
    : TFormConsulta(ds, QStringLiteral("Consulta"), parent), ds_(ds), cadastro_(cadastro)
{
    auto *lay = qobject_cast<QVBoxLayout *>(layout());
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Pesquisar:"), this);
    pesquisa_ = new QLineEdit(this);
    pesquisa_->setObjectName(QStringLiteral("edtPesquisa"));
    rotulo->setBuddy(pesquisa_);
    linha->addWidget(rotulo);
    linha->addWidget(pesquisa_, 1);
    lay->insertLayout(0, linha);
    connect(pesquisa_, &QLineEdit::textEdited, this, [this](const QString &t) {
        ds_.First();
        Pesquisa(t);
    });

    if (cadastro_) {
        // beside the window's own buttons
        auto *botoes = qobject_cast<QHBoxLayout *>(lay->itemAt(lay->count() - 1)->layout());
        auto *btn = new QPushButton(QStringLiteral("F5 - Cadastro"), this);
        btn->setObjectName(QStringLiteral("btnF5"));
        btn->setAutoDefault(false);
        // a key button, as the window's own: Enter in the search goes on to
        // the list, never onto the register
        btn->setFocusPolicy(Qt::NoFocus);
        if (botoes)
            botoes->insertWidget(0, btn);
        else
            lay->addWidget(btn);
        connect(btn, &QPushButton::clicked, this, &TFormBrowser::btnF5Click);
    }
}

// The window opens typing in its search.
void TFormBrowser::FormShow()
{
    TFormConsulta::FormShow();
    pesquisa_->setFocus(Qt::TabFocusReason);
}

// Enter in the search goes on to the list, where Enter chooses the row.
bool TFormBrowser::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (mods & ~Qt::KeypadModifier) == Qt::NoModifier
        && focusWidget() == pesquisa_) {
        dbGrid()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return TFormConsulta::FormKeyDown(tecla, mods);
}

namespace {

// The text without its accents (SÃO PAULO reads SAO PAULO), so that a name is
// found as typed with or without them.
QString semAcentos(const QString &texto)
{
    QString r;
    const QString d = texto.normalized(QString::NormalizationForm_D);
    r.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

} // namespace

bool TFormBrowser::Pesquisa(const QString &texto)
{
    const QString t = semAcentos(texto.trimmed());
    if (t.isEmpty() || !ds_.Active() || ds_.IsEmpty())
        return false;
    const int inicio = qMax(ds_.RecNo(), 1);
    for (int n = 0; n < ds_.RecordCount(); ++n) {
        const int recNo = (inicio - 1 + n) % ds_.RecordCount() + 1;
        ds_.SetRecNo(recNo);
        for (int c = 0; c < ds_.FieldCount(); ++c) {
            const TField &f = ds_.Fields(c);
            if (f.Visible() && semAcentos(f.DisplayText()).contains(t, Qt::CaseInsensitive)) {
                const int linha = dbGrid()->Modelo()->LinhaDoModelo(recNo - 1);
                if (linha >= 0)
                    dbGrid()->selectRow(linha);
                ds_.SetRecNo(recNo);
                return true;
            }
        }
    }
    ds_.SetRecNo(inicio);
    return false;
}

void TFormBrowser::btnF5Click()
{
    if (!cadastro_)
        return;
    cadastro_();
    // the new record joins the list
    ds_.Refresh();
    dbGrid()->Recarrega();
}

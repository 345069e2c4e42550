#include "frame/lookup/Browser.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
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

    static const QRegularExpression temOrdem(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    QString lista = comCondicoes(base, condicoes);
    if (!lista.contains(temOrdem))
        lista += QStringLiteral(" ORDER BY ") + chave;
    SQL_Consulta(lista, r.params, &res);
    SQL_CopiaCampos(modelo, res);
    // the window's columns read as the register's captions, not as columns
    TitulaCampos(res, RotulosDoCadastro(modelo.Name));

    TFormBrowser janela(res, cadastro, TFormPadrao::JanelaPrincipal());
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
        if (botoes)
            botoes->insertWidget(0, btn);
        else
            lay->addWidget(btn);
        connect(btn, &QPushButton::clicked, this, &TFormBrowser::btnF5Click);
    }
}

bool TFormBrowser::Pesquisa(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !ds_.Active() || ds_.IsEmpty())
        return false;
    const int inicio = qMax(ds_.RecNo(), 1);
    for (int n = 0; n < ds_.RecordCount(); ++n) {
        const int recNo = (inicio - 1 + n) % ds_.RecordCount() + 1;
        ds_.SetRecNo(recNo);
        for (int c = 0; c < ds_.FieldCount(); ++c) {
            const TField &f = ds_.Fields(c);
            if (f.Visible() && f.DisplayText().contains(t, Qt::CaseInsensitive)) {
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

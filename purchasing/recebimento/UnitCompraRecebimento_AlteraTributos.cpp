/*
 * Edits a product's ICMS and PIS/Cofins codes and stores them in estoque. SetCodItem loads the
 * product and keeps its code, leaving a code field checks it against its register, and
 * ProcessarRelat validates, updates the row and sets the confirmed flag before closing. The chosen
 * destination is not written here: it is handed out through Destino. SetCodItem has to run before
 * the form is confirmed, because the code it keeps selects the row to update.
 */
#include "purchasing/recebimento/UnitCompraRecebimento_AlteraTributos.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Codes kept in estoque.icms_sai, in the order of the boxICMS_SAI entries: index 0 "Tributado" is
// "T", index 3 "Subst. Tributária" is "F". Reordering one list without the other would load and
// save the wrong regime.
const char *const kCodigos[] = {"T", "I", "N", "F"};

// Runs a query that takes the code as :c and returns its first column trimmed. An empty code is
// searched as 0, and a code without a row gives an empty string, which blanks the label.
QString nomeDe(const QString &sql, const QString &codigo)
{
    TQuery q;
    SQL_Consulta(sql, {{QStringLiteral("c"), codigo.toInt()}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}
}  // namespace

TFormCompraRecebimento_AlteraTributos::TFormCompraRecebimento_AlteraTributos(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebimento_AlteraTributos"));
    setWindowTitle(QStringLiteral("Recebimento de Compras - Definição de Tributos"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lblTitle1 = new QLabel(QStringLiteral("Edição da Tributação"), p);
    lblTitle1->setObjectName(QStringLiteral("lblTitle1"));
    lay->addWidget(lblTitle1);
    auto *g = new QGridLayout;
    boxICMS_SAI = new QComboBox(p);
    boxICMS_SAI->setObjectName(QStringLiteral("boxICMS_SAI"));
    boxICMS_SAI->addItems({QStringLiteral("Tributado"), QStringLiteral("Isento"), QStringLiteral("Não Tributado"),
                           QStringLiteral("Subst. Tributária")});
    auto digitos = [p](const char *nome) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(nome));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
        return e;
    };
    edtAliq = digitos("edtAliq");
    edtAliqValor = NovoPainel(p, "edtAliqValor");
    edtPisCof = digitos("edtPisCof");
    edtPisCofNome = NovoPainel(p, "edtPisCofNome");
    lblAliq = new QLabel(QStringLiteral("Alíquota:"), p);
    g->addWidget(new QLabel(QStringLiteral("ICMS Saída:"), p), 0, 0);
    g->addWidget(boxICMS_SAI, 0, 1, 1, 2);
    g->addWidget(lblAliq, 1, 0);
    g->addWidget(edtAliq, 1, 1);
    g->addWidget(edtAliqValor, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("PIS/Cofins:"), p), 2, 0);
    g->addWidget(edtPisCof, 2, 1);
    g->addWidget(edtPisCofNome, 2, 2);
    lay->addLayout(g);
    auto *grupo = new QGroupBox(QStringLiteral(" Selecione o destino para escrituração "), p);
    auto *gl = new QVBoxLayout(grupo);
    boxEscrituracao = new QButtonGroup(this);
    const char *opcoes[] = {"&1. Tributado", "&2. Isento", "&3. Outros", "&4. Sistema"};
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(opcoes[i]), grupo);
        r->setObjectName(QStringLiteral("rbEscrituracao%1").arg(i + 1));
        // The explicit id is the value Destino returns, so the order of the texts is part of the
        // contract. Left to itself, QButtonGroup would assign negative ids.
        boxEscrituracao->addButton(r, i);
        gl->addWidget(r);
    }
    boxEscrituracao->button(3)->setChecked(true);
    lay->addWidget(grupo);
    // Connected after the entries are added, so filling the box does not call the handler during
    // construction.
    connect(boxICMS_SAI, &QComboBox::currentIndexChanged, this, [this] { boxICMS_SAIClick(); });
    AoSairProtegido(edtAliq, [this] { edtAliqExit(); });
    AoSairProtegido(edtPisCof, [this] { edtPisCofExit(); });
}

void TFormCompraRecebimento_AlteraTributos::SetCodItem(int codigo)
{
    codigo_ = codigo;
    LimparCampos();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, icms_sai, aliquota, piscof FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}},
                 &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    lblTitle1->setText(q.Fields(0).AsString().trimmed());
    const QString trib = q.Fields(1).AsString().trimmed();
    // A stored code that is not in kCodigos leaves -1: the box shows no choice and ProcessarRelat
    // asks for one.
    int indice = -1;
    for (int i = 0; i < 4; ++i)
        if (trib == QLatin1String(kCodigos[i])) indice = i;
    boxICMS_SAI->setCurrentIndex(indice);
    // A NULL leaves the field empty, which keeps it apart from a stored code 0.
    edtAliq->setText(q.Fields(2).IsNull() ? QString() : QString::number(q.Fields(2).AsInteger()));
    edtPisCof->setText(q.Fields(3).IsNull() ? QString() : QString::number(q.Fields(3).AsInteger()));
    // setCurrentIndex emits no signal when the index stays the same, as with a "T" product while
    // the box is already at 0, so the rate fields are shown or hidden here explicitly.
    boxICMS_SAIClick();
    edtAliqValor->setText(nomeDe(QStringLiteral("SELECT valor FROM aliquota WHERE codigo = :c"), edtAliq->text()));
    edtPisCofNome->setText(nomeDe(QStringLiteral("SELECT descricao FROM piscof WHERE codigo = :c"), edtPisCof->text()));
}

namespace {
// A typed code looked up in its register; one not found opens the lookup
// window, and nothing chosen there leaves the field empty.
void procuraCodigo(const char *modelo, const char *tabela, const char *campos, QLineEdit *codigo, QLabel *nome)
{
    if (codigo->text().trimmed().isEmpty()) {
        nome->clear();
        return;
    }
    // The lookup model is registered under its name on first use and found by that name
    // afterwards.
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) m = &Dados().RegistraModelo(QString::fromLatin1(modelo), QString::fromLatin1(tabela), QStringLiteral("codigo"));
    if (!SQL_Browser(*m, codigo->text(), QString::fromLatin1(campos), {codigo, nome})) {
        codigo->clear();
        nome->clear();
    }
}
}  // namespace

void TFormCompraRecebimento_AlteraTributos::boxICMS_SAIClick()
{
    const bool tributado = boxICMS_SAI->currentIndex() == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{lblAliq, edtAliq, edtAliqValor}) w->setVisible(tributado);
}

void TFormCompraRecebimento_AlteraTributos::edtAliqExit()
{
    // A rate hidden by another ICMS choice is not looked up. isVisibleTo asks about the field's
    // own state within the form, so it also answers correctly while the form itself is not on
    // screen.
    if (!edtAliq->isVisibleTo(this)) return;
    procuraCodigo("tAliquota", "aliquota", "CODIGO;VALOR", edtAliq, edtAliqValor);
}

void TFormCompraRecebimento_AlteraTributos::edtPisCofExit()
{
    procuraCodigo("tPisCof", "piscof", "CODIGO;DESCRICAO", edtPisCof, edtPisCofNome);
}

int TFormCompraRecebimento_AlteraTributos::Destino() const { return boxEscrituracao->checkedId(); }

void TFormCompraRecebimento_AlteraTributos::ProcessarRelat()
{
    // The rate is required and saved only for "Tributado", the one choice that shows its field.
    const bool comAliquota = boxICMS_SAI->currentIndex() == 0;
    if (comAliquota) VerificaEdits({edtAliq, edtPisCof}, {QStringLiteral("Alíquota ICMS"), QStringLiteral("PIS/Cofins")});
    else VerificaEdits({edtPisCof}, {QStringLiteral("PIS/Cofins")});
    // The index is used on kCodigos just below, so -1 must not get past this point.
    if (boxICMS_SAI->currentIndex() < 0) Aviso(QStringLiteral("Favor informar o campo \"ICMS Saída\"."));
    const QString trib = QString::fromLatin1(kCodigos[boxICMS_SAI->currentIndex()]);
    TransacaoSql t;
    SQL_Executa(QStringLiteral("UPDATE estoque SET icms_sai = :t, piscof = :p WHERE codigo = :c"),
                {{QStringLiteral("t"), trib}, {QStringLiteral("p"), edtPisCof->text().trimmed().toInt()}, {QStringLiteral("c"), codigo_}});
    // For the other regimes the rate already in the register stays as it was. Both updates belong
    // to the same transaction, so the regime and its rate are committed together.
    if (comAliquota)
        SQL_Executa(QStringLiteral("UPDATE estoque SET aliquota = :a WHERE codigo = :c"),
                    {{QStringLiteral("a"), edtAliq->text().trimmed().toInt()}, {QStringLiteral("c"), codigo_}});
    t.Confirma();
    // Set after the commit, so a failed update leaves Confirmado false.
    confirmado_ = true;
    close();
}

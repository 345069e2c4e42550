/*
 * Edits the chart of accounts held in fisco_planocontacontabil, on top of the record handling of
 * TFormReg. FormShow registers the table model and binds it before the base form opens; moving to
 * another record copies its values into the controls this form fills by hand, and saving copies
 * them back. The lists show long texts while the table keeps only the leading code, so loading
 * searches for an item by its prefix and saving cuts that prefix off again. An account's code is
 * written only during an insert.
 */
#include "fiscal/registros/UnitRegPlanoContasContabeis.h"

#include "fiscal/escrituracao/PlanoContasContabil.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

const QString kModelo = QStringLiteral("tFisco_PlanoContaContabil");

// Starts with nothing chosen, so that the required-field check in ProcBeforePost can tell an
// untouched list from one with a choice.
QComboBox *lista(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = NovaLista(pai, nome, itens);
    c->setCurrentIndex(-1);
    return c;
}

// The item whose text begins with the stored code; none when no item does.
void selecionaPorCodigo(QComboBox *c, const QString &codigo)
{
    c->setCurrentIndex(-1);
    // Every text starts with an empty string, so without this test a blank code would choose the
    // first item.
    if (codigo.isEmpty()) return;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(codigo)) {
            // The first match wins, so the codes at the start of the items must not be prefixes of
            // one another.
            c->setCurrentIndex(i);
            return;
        }
}

}  // namespace

TFormRegPlanoContasContabeis::TFormRegPlanoContasContabeis(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegPlanoContasContabeis"));
    setWindowTitle(QStringLiteral("Cadastro de Plano de Contas Contábeis"));
    auto *f = new QFormLayout(pnlCampos());
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 9);
    edtCodigo->setMaximumWidth(110);
    f->addRow(QStringLiteral("Código:"), edtCodigo);
    getNome = NovoEdit(pnlCampos(), "getNome", 60);
    f->addRow(QStringLiteral("Nome da Conta:"), getNome);
    edtTipo = lista(pnlCampos(), "edtTipo", {QStringLiteral("Analítica (conta)"), QStringLiteral("Sintética (grupo de contas)")});
    f->addRow(QStringLiteral("Tipo:"), edtTipo);
    boxNaturezaConta = lista(pnlCampos(), "boxNaturezaConta", NaturezasContaContabil());
    f->addRow(QStringLiteral("Natureza:"), boxNaturezaConta);
    // the column holds four digits
    edtNivel = NovoEditDigitos(pnlCampos(), "edtNivel", 4);
    edtNivel->setMaximumWidth(60);
    f->addRow(QStringLiteral("Nível:"), edtNivel);
    getContaRef = NovoEdit(pnlCampos(), "getContaRef", 30);
    f->addRow(QStringLiteral("Conta relacionada no Plano de Contas Referenciado da RFB:"), getContaRef);
    edtCodfil = NovoEditDigitos(pnlCampos(), "edtCodfil", 4);
    edtCodfil->setMaximumWidth(60);
    pnlFilial = NovoPainel(pnlCampos(), "pnlFilial");
    auto *filial = new QHBoxLayout;
    filial->addWidget(edtCodfil);
    filial->addWidget(pnlFilial, 1);
    f->addRow(QStringLiteral("Filial  (0-Todos):"), filial);
    boxoperacaoref = lista(pnlCampos(), "boxoperacaoref", OperacoesReferenciaConta());
    boxoperacaoref->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    boxoperacaoref->setMinimumContentsLength(50);
    f->addRow(QStringLiteral("Operação Referente:"), boxoperacaoref);
    pnlData = NovoPainel(pnlCampos(), "pnlData");
    f->addRow(QStringLiteral("Cadastro/Alteração:"), pnlData);
    AoSairProtegido(edtCodfil, [this] { edtCodfilExit(); });
    SetModeIns();
    SetAfterEdit();
    SetBeforePost();
}

void TFormRegPlanoContasContabeis::FormShow()
{
    TDados &d = Dados();
    // A model already registered under this name, for instance by an earlier opening of the form,
    // is reused.
    if (!d.Modelo(kModelo)) d.RegistraModelo(kModelo, QStringLiteral("fisco_planocontacontabil"), QStringLiteral("codigo"));
    TTabela &m = *d.Modelo(kModelo);
    const QList<QPair<const char *, const char *>> rotulos{{"CODIGO", "Código"},    {"NOME", "Nome"},
                                                           {"DATA", "Cadastro/Alteração"}, {"TIPO", "Tipo"},
                                                           {"NIVEL", "Nível"},      {"CONTAREF", "Conta Ref."},
                                                           {"CODFIL", "Filial"},    {"NATUREZA", "Natureza"},
                                                           {"OPERACAOREF", "Operação Ref."}};
    for (const auto &[campo, rotulo] : rotulos) m.Propriedades(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(rotulo);
    // Changes only the text on display: the field keeps the stored code, which loading and saving
    // work with.
    m.Propriedades(QStringLiteral("TIPO")).onGetText = [](const TField &c) { return TextoTipoConta(c.AsString()); };
    m.Propriedades(QStringLiteral("NATUREZA")).onGetText = [](const TField &c) { return TextoNaturezaConta(c.AsString()); };
    // The binding comes before the base FormShow so that the base already has its dataset when it
    // runs.
    SetModeloDataSet(m, QStringLiteral("CODIGO"));
    TFormReg::FormShow();
    if (cliDtSet().IsEmpty()) edtTipo->setCurrentIndex(-1);
}

void TFormRegPlanoContasContabeis::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    // Blanked before the record is looked at, so that the early returns and the values not found
    // below leave nothing from the previous record on screen.
    getNome->clear();
    getContaRef->clear();
    pnlFilial->clear();
    pnlData->clear();
    boxNaturezaConta->setCurrentIndex(-1);
    boxoperacaoref->setCurrentIndex(-1);
    TTabela &ds = cliDtSet();
    if (!ds.Active() || ds.IsEmpty()) {
        edtTipo->setCurrentIndex(-1);
        return;
    }
    getNome->setText(ds.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
    getContaRef->setText(ds.FieldByName(QStringLiteral("CONTAREF")).AsString().trimmed());
    const TField &ref = ds.FieldByName(QStringLiteral("OPERACAOREF"));
    // The operation is searched for in two-digit form: a stored "3" becomes "03". Null or blank
    // gives an empty code and so no selection.
    selecionaPorCodigo(boxoperacaoref,
                       ref.IsNull() || ref.AsString().trimmed().isEmpty() ? QString()
                                                                          : QStringLiteral("%1").arg(ref.AsString().trimmed().toInt(), 2, 10, QLatin1Char('0')));
    selecionaPorCodigo(boxNaturezaConta, ds.FieldByName(QStringLiteral("NATUREZA")).AsString().trimmed());
    const QDateTime data = ds.FieldByName(QStringLiteral("DATA")).AsDateTime();
    if (data.isValid()) pnlData->setText(u' ' + data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    const int filial = ds.FieldByName(QStringLiteral("CODFIL")).AsInteger();
    // Branch 0 stands for all branches and has no name to look up.
    if (filial == 0) {
        pnlFilial->setText(QStringLiteral(" Todos"));
        return;
    }
    TQuery q;
    // A branch that is not found leaves the label blank, as cleared above.
    if (SQL_Consulta(QStringLiteral("SELECT nome FROM filiais WHERE codigo = :c"), {{QStringLiteral("c"), filial}}, &q) > 0)
        pnlFilial->setText(u' ' + q.Fields(0).AsString().trimmed());
}

// Blank clears the name, a zero such as "0" or "0000" means all branches, and another number is
// looked up in the tFiliais model, with the code going to the field and the name to the label.
void TFormRegPlanoContasContabeis::edtCodfilExit()
{
    const QString codigo = edtCodfil->text().trimmed();
    if (codigo.isEmpty()) {
        pnlFilial->clear();
        return;
    }
    if (codigo.toInt() == 0) {
        pnlFilial->setText(QStringLiteral(" Todos"));
        return;
    }
    reg_Browser(*Dados().Modelo(QStringLiteral("tFiliais")), codigo, {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {edtCodfil, pnlFilial});
}

void TFormRegPlanoContasContabeis::ProcIns()
{
    // Undoes the lock that ProcAfterEdit puts on the code while an existing account is edited.
    edtCodigo->setEnabled(true);
    getNome->clear();
    getContaRef->clear();
    pnlFilial->clear();
    edtTipo->setCurrentIndex(-1);
    boxNaturezaConta->setCurrentIndex(-1);
    boxoperacaoref->setCurrentIndex(-1);
    const QDateTime agora = QDateTime::currentDateTime();
    // A provisional stamp, shown at once; ProcBeforePost replaces it with the time of saving.
    cliDtSet().FieldByName(QStringLiteral("DATA")).SetValue(agora);
    pnlData->setText(u' ' + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

// the code is the account's key: it is typed once, when the account is created
void TFormRegPlanoContasContabeis::ProcAfterEdit() { edtCodigo->setEnabled(false); }

void TFormRegPlanoContasContabeis::ProcBeforePost()
{
    // Controls and names pair up by position, so a new entry goes into both lists at the same
    // place. The branch and the reference account are not required.
    VerificaEdits({edtCodigo, getNome, edtTipo, boxNaturezaConta, boxoperacaoref, edtNivel},
                  {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Tipo de conta"), QStringLiteral("Natureza da conta"),
                   QStringLiteral("Operação Referente"), QStringLiteral("Nível da conta")});
    TTabela &ds = cliDtSet();
    // Only an insert brings a new key. An edit skips the test, which would otherwise find the
    // account's own row, and leaves CODIGO as it is.
    if (ds.State() == EstadoDataSet::Inserindo) {
        const int codigo = edtCodigo->text().trimmed().toInt();
        TQuery q;
        if (SQL_Consulta(QStringLiteral("SELECT 1 FROM fisco_planocontacontabil WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q) > 0) {
            edtCodigo->setFocus();
            MarcaControle(edtCodigo);
            Aviso(QStringLiteral("Código já cadastrado."));
        }
        ds.FieldByName(QStringLiteral("CODIGO")).SetValue(codigo);
    }
    ds.FieldByName(QStringLiteral("NOME")).SetValue(getNome->text().trimmed());
    ds.FieldByName(QStringLiteral("CONTAREF")).SetValue(getContaRef->text().trimmed());
    // Only the code at the start of the item is stored: two characters here and for the operation,
    // one for the type, so "Analítica (conta)" becomes "A" and "Sintética (grupo de contas)"
    // becomes "S". Rewording an item must leave its opening characters alone.
    ds.FieldByName(QStringLiteral("NATUREZA")).SetValue(boxNaturezaConta->currentText().left(2));
    ds.FieldByName(QStringLiteral("OPERACAOREF")).SetValue(boxoperacaoref->currentText().left(2));
    ds.FieldByName(QStringLiteral("TIPO")).SetValue(edtTipo->currentText().left(1));
    // Set on every save, so the date tells of the last change and not just of the creation.
    ds.FieldByName(QStringLiteral("DATA")).SetValue(QDateTime::currentDateTime());
}

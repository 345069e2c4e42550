/*
 * Lists the F100 operations of a period and lets the user add, change or cancel them. The consult
 * opens the entry form with the key of the selected row, or 0 for a new operation, and the form
 * finds that key in its Tag. The entry form loads the operation when shown and writes it back in
 * ProcessarRelat; writing and cancelling both run inside ExecutaTransacaoFiscal. The checks at the
 * top of the handlers rely on Aviso and VerificaEdits not returning when they object, because the
 * lines after them use the values without testing again.
 */
#include "fiscal/registros/UnitFisco_F100.h"

#include "fiscal/EdicoesFiscais.h"
#include "fiscal/escrituracao/OperacoesF100.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// Person and item codes share this builder, so a change to the digit limit or the width reaches
// both fields.
QLineEdit *codigo(QWidget *pai, const char *nome)
{
    auto *e = NovoEditDigitos(pai, nome, 6);
    e->setMaximumWidth(80);
    return e;
}

// The code and its name beside it, looked up when the code is left.
void buscaNome(const char *modelo, QLineEdit *codigo, QLabel *nome)
{
    // Cleared before anything else, so an emptied code or a failed lookup cannot leave the
    // previous name beside the new code.
    nome->clear();
    if (codigo->text().trimmed().isEmpty()) return;
    // The columns and the target widgets pair by position: CODIGO goes with the edit, NOME with
    // the label. An unknown model leaves the name blank.
    if (TTabela *m = Dados().Modelo(QString::fromLatin1(modelo)))
        SQL_Browser(*m, codigo->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {codigo, nome});
}

}  // namespace

// ---------------------------------------------------------------- entry form

TFormFisco_F100Reg::TFormFisco_F100Reg(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_F100Reg"));
    setWindowTitle(QStringLiteral("Registro F100 - EFD Contribuições"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Demais Documentos e Operações Geradoras de Contrubuição e Créditos."), pnlCampos()));
    edtResp = codigo(pnlCampos(), "edtResp");
    pnlResp = NovoPainel(pnlCampos(), "pnlResp");
    pnlResp->setMinimumWidth(300);
    auto *resp = new QHBoxLayout;
    resp->addWidget(edtResp);
    resp->addWidget(pnlResp, 1);
    f->addRow(QStringLiteral("Pessoa:"), resp);
    edtItem = codigo(pnlCampos(), "edtItem");
    pnlItem = NovoPainel(pnlCampos(), "pnlItem");
    auto *item = new QHBoxLayout;
    item->addWidget(edtItem);
    item->addWidget(pnlItem, 1);
    f->addRow(QStringLiteral("Item:"), item);
    edtDT_OPER = NovoControle<TEditDate>(pnlCampos(), "edtDT_OPER");
    edtDT_OPER->setMaximumWidth(110);
    f->addRow(QStringLiteral("Data:"), edtDT_OPER);
    edtVL_OPER = NovoEditNum(pnlCampos(), "edtVL_OPER", 2);
    edtVL_OPER->setMaximumWidth(140);
    f->addRow(QStringLiteral("Valor Operação:"), edtVL_OPER);
    // The order and the first letters both matter: FormShow selects by position (0 Crédito, 1
    // Débito) and ProcessarRelat stores the first letter, C or D.
    edtTipoOp = NovaLista(pnlCampos(), "edtTipoOp", {QStringLiteral("Crédito"), QStringLiteral("Débito")});
    f->addRow(QStringLiteral("Tipo Operação:"), edtTipoOp);
    // The item texts carry the code: CodigoDoItemF100 reads it back from them when loading and
    // when saving, so both sides depend on this one list.
    edtNAT_BC_CRED = NovaLista(pnlCampos(), "edtNAT_BC_CRED", ItensBaseCreditoF100());
    // the longest descriptions would widen the form past the screen
    edtNAT_BC_CRED->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    edtNAT_BC_CRED->setMinimumContentsLength(50);
    f->addRow(QStringLiteral("Código da Base de Cálculo do Crédito:"), edtNAT_BC_CRED);
    edtIND_ORIG_CRED = NovaLista(pnlCampos(), "edtIND_ORIG_CRED",
                             {QStringLiteral("0 - Operação no Mercado Interno "), QStringLiteral("1 - Operação de Importação")});
    f->addRow(QStringLiteral("Indicador da origem do crédito: "), edtIND_ORIG_CRED);
    edtDESC_DOC_OPER = NovoEdit(pnlCampos(), "edtDESC_DOC_OPER", 150);
    f->addRow(QStringLiteral("Descrição do Documento/Operação:"), edtDESC_DOC_OPER);
    // The handlers are tied to leaving the field, so a code set by the program does not bring its
    // name with it; FormShow does that lookup itself.
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtItem, [this] { edtItemExit(); });
}

void TFormFisco_F100Reg::limpa()
{
    // Used when the form is shown and after each new entry. The two name labels are emptied
    // explicitly, so no name stays beside an empty code.
    LimparCampos();
    pnlResp->clear();
    pnlItem->clear();
}

void TFormFisco_F100Reg::FormShow()
{
    TFormConfRelat2::FormShow();
    limpa();
    // A new operation stops here with the fields just cleared; only a positive key is loaded.
    if (Tag() <= 0) return;
    const auto op = CarregaOperacaoF100(Tag());
    if (!op) {
        // gone since the list was read (another workstation): nothing to edit
        MsgAlerta(QStringLiteral("Registro não encontrado."));
        // The zero timer runs reject from the event loop, once FormShow has returned, instead of
        // closing the form while it is still being shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    edtResp->setText(QString::number(op->resp));
    edtItem->setText(QString::number(op->item));
    edtDT_OPER->SetData(op->data);
    edtVL_OPER->SetValor(op->valor);
    // Any stored value other than D shows as Crédito.
    edtTipoOp->setCurrentIndex(op->tipoOp == QLatin1String("D") ? 1 : 0);
    edtIND_ORIG_CRED->setCurrentIndex(op->indOrigCred == QLatin1String("1") ? 1 : 0);
    // Matched by code and not by text, so a reworded description still finds its item. With no
    // match the selection stays as limpa left it.
    for (int i = 0; i < edtNAT_BC_CRED->count(); ++i)
        if (CodigoDoItemF100(edtNAT_BC_CRED->itemText(i)) == op->natBcCred) edtNAT_BC_CRED->setCurrentIndex(i);
    edtDESC_DOC_OPER->setText(op->descricao);
    // setText leaves the cursor at the end, which would show only the tail of a long description.
    edtDESC_DOC_OPER->setCursorPosition(0);
    ExecutaProtegido([this] {
        buscaNome("tPessoa", edtResp, pnlResp);
        buscaNome("tEstoque", edtItem, pnlItem);
    });
}

void TFormFisco_F100Reg::edtRespExit() { buscaNome("tPessoa", edtResp, pnlResp); }
void TFormFisco_F100Reg::edtItemExit() { buscaNome("tEstoque", edtItem, pnlItem); }

void TFormFisco_F100Reg::ProcessarRelat()
{
    // Edits and captions pair by position, so a field added to one list needs its caption at the
    // same place in the other. The description is not checked here.
    VerificaEdits({edtResp, edtItem, edtDT_OPER, edtVL_OPER},
                  {QStringLiteral("Pessoa"), QStringLiteral("Item"), QStringLiteral("Data da Operação"), QStringLiteral("Valor da Operação")});
    tOperacaoF100 op;
    // A key of 0 marks a new operation: Tag 37 gives 37, while Tag 0 or a negative one gives 0.
    op.seq = Tag() > 0 ? Tag() : 0;
    op.resp = StrToInt2(edtResp->text());
    op.item = StrToInt2(edtItem->text());
    op.data = edtDT_OPER->Data();
    op.valor = edtVL_OPER->Valor();
    op.tipoOp = edtTipoOp->currentText().left(1);
    op.natBcCred = CodigoDoItemF100(edtNAT_BC_CRED->currentText());
    // The origin is kept as text, unlike natBcCred, so the number is converted: code 1 becomes
    // "1", the value FormShow compares with.
    op.indOrigCred = QString::number(CodigoDoItemF100(edtIND_ORIG_CRED->currentText()));
    op.descricao = edtDESC_DOC_OPER->text();
    // If the write throws, the lines below are skipped, so the form stays open with what was
    // typed.
    ExecutaTransacaoFiscal([&] { GravaOperacaoF100(op); });
    if (op.seq > 0) {
        accept();
        return;
    }
    // After a new operation the form stays open and empty with the focus on the person, ready for
    // the next entry.
    limpa();
    edtResp->setFocus();
}

// ---------------------------------------------------------------- consult

TFormFisco_F100Con::TFormFisco_F100Con(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFisco_F100Con"));
    setWindowTitle(QStringLiteral("Registro F100: Demais Documentos e Operações Geradoras de Contrubuição e Créditos"));
    SetAutoAjuste(true);
    SetExibeF5(true);
    SetExibeF6(true);
    auto *lay = new QHBoxLayout(pnlTop());
    // Creates both date edits and sets the two members, so it has to come before CelulasEmLinha
    // places them.
    NovoPeriodo(pnlTop(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    // btnPesquisarClick goes by position: index 1 searches for C, anything else for F.
    boxPosicao = NovaLista(pnlTop(), "boxPosicao", {QStringLiteral("Confirmado"), QStringLiteral("Cancelado")});
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnlTop());
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    CelulasEmLinha(lay, pnlTop(), {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                                   {QStringLiteral("Posição:"), {boxPosicao}},
                                   {{}, {btnPesquisar}}});
    lay->addStretch();
    btnF3 = new QPushButton(QStringLiteral("F3 - Cancelar lançamento."), this);
    btnF3->setObjectName(QStringLiteral("btnF3"));
    // Without auto default and focus, Enter in another field does not press this button, and
    // clicking it leaves the focus where it was.
    btnF3->setAutoDefault(false);
    btnF3->setFocusPolicy(Qt::NoFocus);
    if (QWidget *barra = Controle(QStringLiteral("toolBar_Nav")); barra && barra->layout()) barra->layout()->addWidget(btnF3);
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6"))) f6->setText(QStringLiteral("F6 - Alterar"));
    const QList<QPair<QPushButton *, std::function<void()>>> acoes{{btnPesquisar, [this] { btnPesquisarClick(); }},
                                                                   {btnF3, [this] { btnF3Click(); }},
                                                                   {Controle<QPushButton>(QStringLiteral("btnF5")), [this] { btnF5Click(); }},
                                                                   {Controle<QPushButton>(QStringLiteral("btnF6")), [this] { btnF6Click(); }}};
    // The lambda keeps its own copy of f, since the list acoes is gone once the constructor
    // returns.
    for (const auto &[b, f] : acoes)
        connect(b, &QPushButton::clicked, this, [f] { ExecutaProtegido(f); });
}

void TFormFisco_F100Con::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // Equal dates pass, so a single day can be searched.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // Title, totals and hidden columns are set before ConsultaSQL opens the query that uses them.
    SetTituloRelatorio(QStringLiteral("Listagem de Registros F100 entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto());
    SetCamposTotais(QStringLiteral("VL_OPER"));
    SetCamposOcultos(QStringLiteral("USUARIO;POSICAO;NAT_BC_CRED;IND_ORIG_CRED"));
    const tSqlLivro s = SqlOperacoesF100(edtDt1->Data(), edtDt2->Data(),
                                         boxPosicao->currentIndex() == 1 ? QStringLiteral("C") : QStringLiteral("F"));
    ConsultaSQL(s.sql, true, s.params);
}

void TFormFisco_F100Con::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // Captions are looked up by field name, and a name the query does not return is skipped.
    const QList<QPair<const char *, const char *>> rotulos{
        {"dt_oper", "Data"},         {"vl_oper", "Valor"},        {"tipoop", "Tipo"},
        {"pessoa", "Pessoa"},        {"nat_bc_cred", "Base Créd."}, {"ind_orig_cred", "Origem"},
        {"desc_doc_oper", "Descrição"}, {"posicao", "Posição"},    {"usuario", "Usuário"}};
    for (const auto &[campo, rotulo] : rotulos)
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(rotulo));
    // Hidden but still part of the query: btnF3Click and btnF6Click read the key of the current
    // row from it.
    if (TField *f = tQry.FindField(QStringLiteral("seq"))) f->SetVisible(false);
    if (TField *f = tQry.FindField(QStringLiteral("pessoa"))) f->SetDisplayWidth(35);
    if (TField *f = tQry.FindField(QStringLiteral("vl_oper"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (TField *f = tQry.FindField(QStringLiteral("dt_oper"))) f->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // the grid shows the captions, widths and hidden columns set here
    dbGrid()->Recarrega();
}

void TFormFisco_F100Con::btnF3Click()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    const int seq = tQry.FieldByName(QStringLiteral("seq")).AsInteger();
    const QString pergunta = QStringLiteral("Confirma cancelamento do registro?\n\n    Data:  ") +
                             tQry.FieldByName(QStringLiteral("dt_oper")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral("\n    Valor:  ") + CurrToStr2(tQry.FieldByName(QStringLiteral("vl_oper")).AsCurrency());
    // the list is read again whatever the answer; a cancelled row leaves it
    bool cancelado = false;
    // The destructor rereads the list on every way out from here: a refusal, a failed cancellation
    // or a successful one. It holds cancelado by reference, so it passes on the value at the time
    // of leaving, not the initial false. An exception escaping a destructor would end the program,
    // hence the ExecutaProtegido inside it.
    struct Atualiza
    {
        TFormFisco_F100Con *f;
        const bool &saiu;
        ~Atualiza() { ExecutaProtegido([this] { f->refreshInterno(saiu); }); }
    } atualiza{this, cancelado};
    // Qualified because the local text pergunta hides the method of the same name.
    if (!TFormPadrao::pergunta(pergunta)) return;
    // Declared after atualiza and so destroyed first: the status scope ends before the list is
    // read again.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    ExecutaTransacaoFiscal([&] { CancelaOperacaoF100(seq); });
    // Reached only when the transaction did not throw; after a failure the flag stays false.
    cancelado = true;
}

// Key 0 makes FormShow stop after clearing the fields.
void TFormFisco_F100Con::btnF5Click() { AbrirForm<TFormFisco_F100Reg>(0); }

void TFormFisco_F100Con::btnF6Click()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    AbrirForm<TFormFisco_F100Reg>(tQry.FieldByName(QStringLiteral("seq")).AsInteger());
    // Follows the edit so that the list shows the values just saved.
    refreshInterno();
}

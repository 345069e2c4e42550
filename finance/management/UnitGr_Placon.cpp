/*
 * Edits accounts and cost centres in two record forms, and spreads one account over cost centres
 * in two dialogs reached from the account form. The account's code travels as Tag: the account
 * form passes it to the apportionment dialog, which passes it on to the copy dialog. In both
 * dialogs the grid is the working list, holding rows as text until ProcessarRelat turns them back
 * into numbers and calls GravaRateioConta or CopiaRateioConta. The copy receives only account
 * codes, not the rows on screen, so an apportionment has to be saved before it is copied. The
 * checks have no return after Aviso and count on it to leave the running method.
 */
#include "finance/management/UnitGr_Placon.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/razao/PlanoContas.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace gerencial;

namespace {

// Adds the heading of a dialog to its layout, in bold and two points above the label's own size.
// An empty subtitle adds no second label, which is how the copy dialog uses it.
void titulos(QVBoxLayout *lay, QWidget *pai, const QString &titulo, const QString &subtitulo)
{
    auto *t = NovoRotulo(pai, "lblTitulo", titulo);
    QFont f = t->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    t->setFont(f);
    lay->addWidget(t);
    if (!subtitulo.isEmpty()) lay->addWidget(NovoRotulo(pai, "lblSubTitulo", subtitulo));
}

// The cost centre "code.name" of a code; empty when there is none.
QString centroComNome(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM gr_cntcusto WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    // The dot is a separator that ProcessarRelat relies on: it takes the text before the first one
    // as the code. Centre 12 named "Adm. Geral" gives "12.Adm. Geral", and 12 is still read back
    // although the name has a dot of its own.
    return q.IsEmpty() ? QString() : QString::number(codigo) + QLatin1Char('.') + q.Fields(0).AsString().trimmed();
}

}  // namespace

// ---- chart of accounts ---------------------------------------------------------------------

TFormGr_Placon::TFormGr_Placon(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormGr_Placon"));
    setWindowTitle(QStringLiteral("Plano de Contas"));
    QWidget *p = pnlCampos();
    auto *f = new QFormLayout(p);
    edtCODIGO = NovoRotulo(p, "edtCODIGO");
    edtCONTA = EditConta(p, "edtCONTA");
    edtNOME = NovoEdit(p, "edtNOME", 30);
    edtATALHO = EditDigitos(p, "edtATALHO", 4);
    edtINATIVAR = NovaCaixa(p, "edtINATIVAR", QStringLiteral("Inativar"));
    // The order counts: ProcIns picks index 0, so a new account starts as "Crédito".
    edtMOVTO = NovaLista(p, "edtMOVTO", {QStringLiteral("Crédito"), QStringLiteral("Débito")});
    btnRateio = NovoBotaoProtegido(p, "btnRateio", QStringLiteral("..."),
                                   QStringLiteral("Ratear valor de plano de conta para vários centro de custos."),
                                   [this] { btnRateioClick(); });
    btnRateio->setMaximumWidth(48);
    LinhasDeFormulario(f, {{QStringLiteral("Código:"), edtCODIGO},
                           {QStringLiteral("Conta:"), edtCONTA},
                           {QStringLiteral("Descrição:"), edtNOME},
                           {QStringLiteral("Atalho:"), edtATALHO},
                           {QString(), edtINATIVAR},
                           {QStringLiteral("Movimento:"), edtMOVTO},
                           {QStringLiteral("Cadastrar Rateio:"), btnRateio}});
}

void TFormGr_Placon::FormShow()
{
    // These four calls go with the four Proc hooks this class overrides. The cost centre form
    // overrides none of them and makes no such calls.
    SetModeBeforeIns();
    SetModeIns();
    SetAfterEdit();
    SetBeforePost();
    // The model has to be set first, because the captions and required flags below are put on the
    // fields of that dataset. The base FormShow comes last and so finds them in place.
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tGr_Placon")), QStringLiteral("CODIGO"));
    cliDtSet().Propriedades(QStringLiteral("CONTA")).displayLabel = QStringLiteral("Conta");
    cliDtSet().Propriedades(QStringLiteral("NOME")).displayLabel = QStringLiteral("Descrição");
    cliDtSet().Propriedades(QStringLiteral("CONTA")).required = true;
    cliDtSet().Propriedades(QStringLiteral("NOME")).required = true;
    TFormReg::FormShow();
}

// Keeps the account on screen before the insert starts, since afterwards the current record is no
// longer that one. With no open dataset or no record, mostrada_ becomes empty and does not keep
// the account of an earlier insert.
void TFormGr_Placon::ProcBeforeIns()
{
    const TTabela &ds = cliDtSet();
    mostrada_ = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("CONTA")).AsString().trimmed() : QString();
}

void TFormGr_Placon::ProcIns()
{
    // ProcAfterEdit may have left the field disabled for an account with a balance, and a new
    // account needs it open.
    edtCONTA->setEnabled(true);
    const QString proposta = ContaProposta(mostrada_);
    // An empty proposal leaves the field as it is, and the user types the account.
    if (!proposta.isEmpty()) edtCONTA->setText(proposta);
    edtMOVTO->setCurrentIndex(0);
}

void TFormGr_Placon::ProcAfterEdit()
{
    // The account number can be changed only while ContaTemSaldo finds no balance under it. The
    // test uses the number in the dataset, not the text in the edit.
    edtCONTA->setEnabled(!ContaTemSaldo(cliDtSet().FieldByName(QStringLiteral("CONTA")).AsString()));
}

// Runs the checks before a record is saved, in an order that matters: a complete account number,
// then one not in use, and only then the shortcut. A refused record therefore never gets as far as
// LiberaAtalho.
void TFormGr_Placon::ProcBeforePost()
{
    TTabela &ds = cliDtSet();
    const int codigo = ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    bool incompleta = false;
    const QString conta = ContaDigitada(edtCONTA, &incompleta);
    if (incompleta) {
        // Focus moves before the message because nothing after Aviso is expected to run.
        edtCONTA->setFocus();
        Aviso(QStringLiteral("Favor informar o campo \"Conta\"."));
    }
    if (ContaEmUso(conta, codigo)) Aviso(QStringLiteral("O código da conta informada está em uso."));
    // The shortcut is optional. A blank one is skipped here, as it would otherwise be converted to
    // a number and passed on.
    if (!edtATALHO->text().trimmed().isEmpty()) LiberaAtalho(StrToInt2(edtATALHO->text()), codigo);
}

void TFormGr_Placon::btnRateioClick()
{
    const TTabela &ds = cliDtSet();
    // The dialog finds its account by code alone, so a record whose code is still zero or less
    // cannot be apportioned yet.
    if (!ds.Active() || ds.IsEmpty() || ds.FieldByName(QStringLiteral("CODIGO")).AsInteger() <= 0)
        Aviso(QStringLiteral("Selecione uma conta!"));
    AbrirForm<TFormGrRateioPlaCon>(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

// ---- cost centres ---------------------------------------------------------------------------

TFormGr_CntCusto::TFormGr_CntCusto(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormGr_CntCusto"));
    setWindowTitle(QStringLiteral("Centro de Custos"));
    auto *f = new QFormLayout(pnlCampos());
    edtCODIGO = NovoRotulo(pnlCampos(), "edtCODIGO");
    f->addRow(QStringLiteral("Código:"), edtCODIGO);
    edtNOME = NovoEdit(pnlCampos(), "edtNOME", 30);
    f->addRow(QStringLiteral("Descrição:"), edtNOME);
}

// Same order as in the account form: model, field properties, then the base class. Only the name
// is required of the user.
void TFormGr_CntCusto::FormShow()
{
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tGrCntCusto")), QStringLiteral("CODIGO"));
    cliDtSet().Propriedades(QStringLiteral("NOME")).displayLabel = QStringLiteral("Descrição");
    cliDtSet().Propriedades(QStringLiteral("NOME")).required = true;
    TFormReg::FormShow();
}

// ---- apportionment -------------------------------------------------------------------------

TFormGrRateioPlaCon::TFormGrRateioPlaCon(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGrRateioPlaCon"));
    setWindowTitle(QStringLiteral("Rateio de Contas"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    titulos(lay, p, QStringLiteral("Rateio de Plano de Contas"),
            QStringLiteral("Inclua a porcentagem e o centro de custo que deseja ratear para essa conta."));
    auto *f = new QFormLayout;
    edtPorcentagem = EditDigitos(p, "edtPorcentagem", 3);
    f->addRow(QStringLiteral("Porcentagem de Rateio:"), edtPorcentagem);
    auto *h = new QHBoxLayout;
    edtCntCusto = EditDigitos(p, "edtCntCusto", 6);
    lblCntCustoNome = NovoRotulo(p, "lblCntCustoNome");
    h->addWidget(edtCntCusto);
    h->addWidget(lblCntCustoNome, 1);
    f->addRow(QStringLiteral("Centro de Custo:"), h);
    lay->addLayout(f);
    // The name is looked up on leaving the field. btnIncluirClick repeats the lookup if the name
    // is still missing.
    AoSair(edtCntCusto, [this] { edtCntCustoExit(); });
    auto *b = new QHBoxLayout;
    btnIncluir = NovoBotaoProtegido(p, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    btnExcluir = NovoBotaoProtegido(p, "btnExcluir", QStringLiteral("Excluir"), [this] { btnExcluirClick(); });
    btnAplicar = NovoBotaoProtegido(p, "btnAplicar", QStringLiteral("Aplicar em mais Contas"), [this] { btnAplicarClick(); });
    btnAplicar->setToolTip(QStringLiteral("Aplicar este padão em outras contas"));
    b->addWidget(btnIncluir);
    b->addWidget(btnExcluir);
    b->addStretch();
    b->addWidget(btnAplicar);
    lay->addLayout(b);
    grid = NovoControle<tGrade>(p, "grid");
    grid->SetColunas({QStringLiteral("Porcentagem"), QStringLiteral("Centro de Custo")});
    grid->SetLarguras({90, 250});
    grid->ExpandirColuna(1);
    lay->addWidget(grid, 1);
}

// Reloads the saved shares of the account in Tag. Grid and total_ are both reset first, so showing
// the form again neither doubles the rows nor adds to the old sum. Shares of 60 and 40 leave two
// rows and a total_ of 100.
void TFormGrRateioPlaCon::FormShow()
{
    TFormConfRelat2::FormShow();
    grid->Limpar();
    total_ = Currency();
    for (const ParteRateio &r : RateioDaConta(Tag())) {
        grid->Adicionar({CurrToStr2(2, r.porcentagem) + QLatin1Char('%'),
                         QString::number(r.centro) + QLatin1Char('.') + r.nomeCentro});
        total_ += r.porcentagem;
    }
}

void TFormGrRateioPlaCon::edtCntCustoExit()
{
    // Cleared before anything else so that the name of a previous centre never stays beside a new
    // code. An empty label also tells btnIncluirClick that the code has not been resolved.
    lblCntCustoNome->clear();
    if (edtCntCusto->text().trimmed().isEmpty()) return;
    const QString c = centroComNome(StrToInt2(edtCntCusto->text()));
    if (c.isEmpty()) {
        // An unknown code is removed from the field, so it cannot be taken for a valid entry
        // later.
        edtCntCusto->clear();
        Aviso(QStringLiteral("Centro de custo não encontrado."));
    }
    lblCntCustoNome->setText(c);
}

void TFormGrRateioPlaCon::btnIncluirClick()
{
    // A code without a name beside it has not been looked up yet. The row is built from the label,
    // so the lookup must come before the label is read.
    if (!edtCntCusto->text().trimmed().isEmpty() && lblCntCustoNome->text().isEmpty()) edtCntCustoExit();
    VerificaEdits({edtPorcentagem, edtCntCusto}, {QStringLiteral("Porcentagem"), QStringLiteral("Centro de Custo")});
    const int porcentagem = StrToInt2(edtPorcentagem->text());
    // The field is set up for three digits, so 150 can be typed and is stopped here. The limit
    // applies to this one share, not to the sum of the rows.
    if (porcentagem > 100) {
        edtPorcentagem->setFocus();
        Aviso(QStringLiteral("A porcentagem do rateio deve estar entre 0 e 100."));
    }
    const QString centro = lblCntCustoNome->text();
    // Row 0 holds the column titles, so data starts at 1. The whole "code.name" text is compared,
    // which works because loaded rows and added rows are built in the same form.
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(1, r).trimmed() == centro) Aviso(QStringLiteral("Conta já inserida!"));
    grid->Adicionar({CurrToStr2(2, Currency(porcentagem)) + QLatin1Char('%'), centro});
    total_ += Currency(porcentagem);
    // The new row exists only in the grid, and the copy would not include it. The button comes
    // back once ProcessarRelat has saved.
    btnAplicar->setEnabled(false);
    edtPorcentagem->clear();
    edtCntCusto->clear();
    lblCntCustoNome->clear();
    edtPorcentagem->setFocus();
}

void TFormGrRateioPlaCon::btnExcluirClick()
{
    if (grid->Vazia()) return;
    total_ -= StrToCurr2(grid->Cells(0, grid->Row()));
    grid->ExcluirLinha();
}

// Rebuilds the shares from the grid text: the percentage is what precedes "%", the centre what
// precedes the first dot. The centre's name is left empty, as the code identifies it. An empty
// grid is not refused, and an empty list is then passed to GravaRateioConta.
void TFormGrRateioPlaCon::ProcessarRelat()
{
    QList<ParteRateio> partes;
    if (!grid->Vazia())
        for (int r = 1; r < grid->RowCount(); ++r) {
            const QString centro = grid->Cells(1, r);
            partes << ParteRateio{StrToCurr2(grid->Cells(0, r).section(QLatin1Char('%'), 0, 0)),
                                  StrToInt2(centro.section(QLatin1Char('.'), 0, 0)), QString()};
        }
    GravaRateioConta(Tag(), partes);
    // Reached only after the save call, when the rows on screen are also the ones a copy would
    // use.
    btnAplicar->setEnabled(true);
    edtPorcentagem->clear();
    edtCntCusto->clear();
    lblCntCustoNome->clear();
    Alo(QStringLiteral("Rateio salvo com sucesso!"));
}

void TFormGrRateioPlaCon::btnAplicarClick() { AbrirForm<TFormGrSelecionaConta>(Tag()); }

// ---- copy onto other accounts --------------------------------------------------------------

TFormGrSelecionaConta::TFormGrSelecionaConta(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGrSelecionaConta"));
    setWindowTitle(QStringLiteral("Seleção de Contas "));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    titulos(lay, p, QStringLiteral("Aplicar em outras contas"), QString());
    auto *f = new QFormLayout;
    auto *h = new QHBoxLayout;
    edtPlaCon = EditDigitos(p, "edtPlaCon", 6);
    lblPlaConNome = NovoRotulo(p, "lblPlaConNome");
    h->addWidget(edtPlaCon);
    h->addWidget(lblPlaConNome, 1);
    f->addRow(QStringLiteral("Plano de Conta:"), h);
    lay->addLayout(f);
    AoSair(edtPlaCon, [this] { edtPlaConExit(); });
    auto *b = new QHBoxLayout;
    btnIncluir = NovoBotaoProtegido(p, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    btnExcluir = NovoBotaoProtegido(p, "btnExcluir", QStringLiteral("Excluir"), [this] { btnExcluirClick(); });
    b->addWidget(btnIncluir);
    b->addWidget(btnExcluir);
    b->addStretch();
    lay->addLayout(b);
    grid = NovoControle<tGrade>(p, "grid");
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Plano de Conta")});
    grid->SetLarguras({70, 250});
    grid->ExpandirColuna(1);
    lay->addWidget(grid, 1);
}

// Shows number and name of the account typed. As in the apportionment dialog, the label is emptied
// first and an unknown code is wiped from the field, so an empty label means an unresolved code.
void TFormGrSelecionaConta::edtPlaConExit()
{
    lblPlaConNome->clear();
    if (edtPlaCon->text().trimmed().isEmpty()) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT conta, nome FROM gr_placon WHERE codigo = :c"),
                 {{QStringLiteral("c"), StrToInt2(edtPlaCon->text())}}, &q);
    if (q.IsEmpty()) {
        edtPlaCon->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    lblPlaConNome->setText(q.Fields(0).AsString().trimmed() + QStringLiteral(" - ") + q.Fields(1).AsString().trimmed());
}

void TFormGrSelecionaConta::btnIncluirClick()
{
    if (!edtPlaCon->text().trimmed().isEmpty() && lblPlaConNome->text().isEmpty()) edtPlaConExit();
    VerificaEdits({edtPlaCon}, {QStringLiteral("Plano de Conta")});
    // Converting to a number and back drops leading zeros, so "007" becomes "7" and is recognised
    // as a duplicate of a row already added as "7".
    const QString codigo = QString::number(StrToInt2(edtPlaCon->text()));
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(0, r).trimmed() == codigo) Aviso(QStringLiteral("Conta já inserida!"));
    grid->Adicionar({codigo, lblPlaConNome->text()});
    edtPlaCon->clear();
    lblPlaConNome->clear();
    edtPlaCon->setFocus();
}

void TFormGrSelecionaConta::btnExcluirClick()
{
    if (!grid->Vazia()) grid->ExcluirLinha();
}

// Copies the apportionment of the account in Tag onto every account in the grid. Unlike the
// apportionment dialog, this one refuses an empty grid, since a copy needs at least one
// destination.
void TFormGrSelecionaConta::ProcessarRelat()
{
    QList<int> destinos;
    if (!grid->Vazia())
        for (int r = 1; r < grid->RowCount(); ++r) destinos << StrToInt2(grid->Cells(0, r));
    if (destinos.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    CopiaRateioConta(Tag(), destinos);
    // This class has no FormShow that empties the grid, so it is cleared here, before closing, to
    // leave no destinations behind.
    grid->Limpar();
    close();
}

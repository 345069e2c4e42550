/*
 * Edits the extra salespeople of one customer in the grid and writes them back as a whole.
 * FormShow takes the customer from Tag() and fills the grid, btnIncluirClick adds rows to the grid
 * alone, and ProcessarRelat replaces the customer's stored list with the grid. btnF3Click does not
 * wait for that confirmation: it calls at_RetiraVendedorAdicional at once.
 */
#include "sales/wholesale/UnitAT_VendorAdicAFV.h"

#include "sales/documento/DadosVendedoresAfv.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Shared by the whole program and not reset here, so the caller sets it again for each customer
// before a code is typed.
int VendorPrincipalAFV = 0;

TFormAT_VendorAdicAFV::TFormAT_VendorAdicAFV(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAT_VendorAdicAFV"));
    setWindowTitle(QStringLiteral("Formulário Vendedores Adicionais AFV"));
    setPergunta(QString());
    auto *caixa = new QGroupBox(QStringLiteral("Vendedores do Cliente"), pnlCampos());
    auto *lay = new QVBoxLayout(caixa);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Vendedor:"), caixa));
    edtVendor = NovoEdit(caixa, "edtVendor");
    edtVendor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtVendor));
    edtNomeVendor = NovoRotulo(caixa, "edtNomeVendor");
    auto *incluir = new QPushButton(QStringLiteral("Incluir"), caixa);
    incluir->setObjectName(QStringLiteral("btnIncluir"));
    auto *excluir = new QPushButton(QStringLiteral("F3 - Excluir"), caixa);
    excluir->setObjectName(QStringLiteral("btnF3"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtVendor, edtNomeVendor, incluir, excluir}) linha->addWidget(w);
    lay->addLayout(linha);
    grid = new tGrade(caixa);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Vendedor"), QStringLiteral("codCliente")});
    // Hidden, but btnF3Click reads the customer of the row from it.
    grid->setColumnHidden(2, true);
    lay->addWidget(grid);
    (new QVBoxLayout(pnlCampos()))->addWidget(caixa);
    AoSairProtegido(edtVendor, [this] { edtVendorExit(); });
    AoClicarProtegido(incluir, [this] { btnIncluirClick(); });
    AoClicarProtegido(excluir, [this] { btnF3Click(); });
}

void TFormAT_VendorAdicAFV::FormShow()
{
    TFormConfRelat2::FormShow();
    edtVendor->clear();
    edtNomeVendor->clear();
    cliente_ = Tag();
    grid->Limpar();
    TQuery q;
    at_VendedoresAdicionais(cliente_, q);
    for (q.First(); !q.Eof(); q.Next())
        grid->Adicionar({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed()});
}

void TFormAT_VendorAdicAFV::edtVendorExit()
{
    edtNomeVendor->clear();
    const int cod = StrToInt2(edtVendor->text());
    if (cod <= 0) return;
    TQuery q;
    at_NomeVendedorAdicional(cod, VendorPrincipalAFV, q);
    if (q.IsEmpty()) {
        // An unknown code is wiped, so btnIncluirClick finds an empty field in its VerificaEdits
        // check.
        edtVendor->clear();
        return;
    }
    edtNomeVendor->setText(q.Fields(0).AsString().trimmed());
}

void TFormAT_VendorAdicAFV::btnIncluirClick()
{
    edtVendorExit();
    VerificaEdits({edtVendor}, {QStringLiteral("Codigo Vendedor")});
    // Written back as a plain number, so that "0012" becomes "12" and Locate finds the row already
    // in the grid.
    const QString cod = QString::number(StrToInt2(edtVendor->text()));
    if (grid->Locate(0, cod))
        Alo(QStringLiteral("Registro já lançado."));
    else
        grid->Adicionar({cod, edtNomeVendor->text(), QString::number(cliente_)});
    edtVendor->clear();
    edtNomeVendor->clear();
}

void TFormAT_VendorAdicAFV::btnF3Click()
{
    if (grid->Vazia()) return;
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão."))) Abort();
    // Row 0 holds the headings; with no data row current, the first one is taken.
    const int l = std::max(1, grid->Row());
    at_RetiraVendedorAdicional(StrToInt2(grid->Cells(2, l)), StrToInt2(grid->Cells(0, l)));
    // Makes ExcluirLinha drop the same row that was just removed through
    // at_RetiraVendedorAdicional.
    grid->SetRow(l);
    grid->ExcluirLinha();
}

void TFormAT_VendorAdicAFV::ProcessarRelat()
{
    // Aviso does not return, so an empty grid never reaches the clearing below.
    if (grid->Vazia()) Aviso(QStringLiteral("Nenhum vendedor adicional informado."));
    EmTransacao([&] {
        // Clearing and inserting share one transaction; otherwise a failed insert could leave the
        // customer with a partial list.
        at_LimpaVendedoresAdicionais(cliente_);
        for (int l = 1; l < grid->RowCount(); ++l) {
            if (grid->Cells(0, l).trimmed().isEmpty()) continue;
            at_IncluiVendedorAdicional(StrToInt2(grid->Cells(0, l)), cliente_);
        }
    });
    accept();
}

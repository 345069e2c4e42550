/*
 * Enters a new consignment or shows a stored one, using the grid text as the working copy of the
 * items. A product code is resolved by edtCodProdExit, which also keeps the product's multiple;
 * btnIncluirItemClick checks the quantity against it and adds the row through gridInc. totalizar
 * then sums the rows again, and processaF7 reads header and rows back into a NovaConsignacao to be
 * stored. codigo_ holds the consignment shown or just saved, which is the one ImprimirRelatorio
 * prints.
 */
#include "sales/wholesale/UnitAt_Consig.h"

#include "sales/documento/DadosConsignacao.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Pesquisa.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Empty until SetImpressaoConsignacao is called; ImprimirRelatorio tests it before use.
std::function<void(int)> g_impressao;

} // namespace

void SetImpressaoConsignacao(std::function<void(int codigo)> f) { g_impressao = std::move(f); }

TFormAt_Consig::TFormAt_Consig(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormAt_Consig"));
    setWindowTitle(QStringLiteral("Consignação"));
    SetModePrint(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    pnlCabecalho = NovoControle<QWidget>(pnlCampos(), "pnlCabecalho");
    auto *g = new QGridLayout(pnlCabecalho);
    edtCodigo = NovoRotulo(pnlCabecalho, "edtCodigo");
    edtData = NovoControle<TEditDate>(pnlCabecalho, "edtData");
    edtResp = NovoEdit(pnlCabecalho, "edtResp");
    edtResp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtResp));
    edtNomeResp = NovoRotulo(pnlCabecalho, "edtNomeResp");
    edtValor = NovoEditNum(pnlCabecalho, "edtValor", 2);
    edtValor->setReadOnly(true);
    edtObs = NovoControle<QPlainTextEdit>(pnlCabecalho, "edtObs");
    edtCodProd = NovoEdit(pnlCabecalho, "edtCodProd");
    edtCodProd->setMaxLength(14);
    edtNome = NovoEdit(pnlCabecalho, "edtNome");
    edtNome->setReadOnly(true);
    edtUn = NovoEdit(pnlCabecalho, "edtUn");
    edtUn->setReadOnly(true);
    edtQuant = NovoEditNum(pnlCabecalho, "edtQuant", 3);
    edtUnitario = NovoEditNum(pnlCabecalho, "edtUnitario", 2);
    edtSubtotal = NovoEditNum(pnlCabecalho, "edtSubtotal", 2);
    edtSubtotal->setReadOnly(true);
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), pnlCabecalho);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    // Running column of the header layout: par uses two columns per field, label and control, and
    // c goes back to 0 for each new row.
    int c = 0;
    auto par = [&](int linha, const QString &rotulo, QWidget *w) {
        g->addWidget(new QLabel(rotulo, pnlCabecalho), linha, c++);
        g->addWidget(w, linha, c++);
    };
    par(0, QStringLiteral("Número:"), edtCodigo);
    par(0, QStringLiteral("Data:"), edtData);
    par(0, QStringLiteral("Cliente:"), edtResp);
    g->addWidget(edtNomeResp, 0, c++);
    par(0, QStringLiteral("Valor:"), edtValor);
    c = 0;
    par(1, QStringLiteral("Observações:"), edtObs);
    c = 0;
    par(2, QStringLiteral("Código:"), edtCodProd);
    par(2, QStringLiteral("Descrição:"), edtNome);
    par(2, QStringLiteral("Un.:"), edtUn);
    par(2, QStringLiteral("Quantidade:"), edtQuant);
    par(2, QStringLiteral("Unitário:"), edtUnitario);
    par(2, QStringLiteral("Subtotal:"), edtSubtotal);
    g->addWidget(btnIncluir, 2, c++);
    lay->addWidget(pnlCabecalho);
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Quantidade"),
                        QStringLiteral("Unitário"), QStringLiteral("Subtotal")});
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtCodProd, [this] { edtCodProdExit(); });
    connect(edtQuant, &QLineEdit::editingFinished, this, [this] { edtQuantExit(); });
    connect(edtUnitario, &QLineEdit::editingFinished, this, [this] { edtQuantExit(); });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirItemClick(); });
    // Drops the connections from the grid's double click to this form that the base constructor
    // may have made, so it has to stay after that constructor has run.
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
}

void TFormAt_Consig::FormShow()
{
    TFormRegLancto::FormShow();
    // A negative Tag() means a new entry: nothing is loaded and the header stays open for typing.
    if (Tag() < 0) return;
    TQuery q;
    at_AbreConsignacao(Tag(), q);
    if (!q.IsEmpty()) {
        codigo_ = Tag();
        edtCodigo->setText(QString::number(codigo_));
        edtData->SetData(q.FieldByName(QStringLiteral("data")).AsDateTime().date());
        edtResp->setText(q.FieldByName(QStringLiteral("resp")).AsString().trimmed());
        edtNomeResp->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
        edtObs->setPlainText(q.FieldByName(QStringLiteral("obs")).AsString());
    }
    TQuery i;
    at_ItensConsignacao(Tag(), i);
    // Stored items pass through gridInc as typed ones do, so both have the same columns and
    // formats and totalizar can read them alike.
    for (i.First(); !i.Eof(); i.Next())
        gridInc(i.FieldByName(QStringLiteral("codigo")).AsInteger(), i.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                i.FieldByName(QStringLiteral("unitario")).AsCurrency(), i.FieldByName(QStringLiteral("quant")).AsCurrency(),
                i.FieldByName(QStringLiteral("un")).AsString().trimmed());
    totalizar();
    // Disabling the panel blocks the fields and also makes edtCodProdExit return at once, so
    // leaving the code field starts no look-up on a stored consignment.
    pnlCabecalho->setEnabled(false);
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = Controle<QWidget>(QString::fromLatin1(b))) w->setVisible(false);
    if (!grid()->Vazia()) grid()->SetRow(1);
}

// Clears the header and item fields after the base has done its own part; codigo_ goes back to 0
// so that the number of the previous consignment is not carried into the new one.
void TFormAt_Consig::novo()
{
    TFormRegLancto::novo();
    codigo_ = 0;
    edtCodigo->clear();
    edtResp->clear();
    edtNomeResp->clear();
    edtObs->clear();
    edtValor->SetValor(Currency(0));
    for (QLineEdit *e : {edtCodProd, edtNome, edtUn}) e->clear();
    for (TEditNum *e : {edtQuant, edtUnitario, edtSubtotal}) e->SetValor(Currency(0));
    edtData->SetData(QDate::currentDate());
    edtResp->setFocus();
}

void TFormAt_Consig::edtRespExit()
{
    const int cod = StrToInt2(edtResp->text());
    edtNomeResp->clear();
    if (cod <= 0) return;
    TQuery q;
    at_NomeClienteConsignacao(cod, q);
    if (q.IsEmpty()) {
        // An unknown customer is wiped, which leaves the field empty for the check in processaF7.
        edtResp->clear();
        return;
    }
    edtNomeResp->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormAt_Consig::edtCodProdExit()
{
    if (!pnlCabecalho->isEnabled()) return;
    QString texto = edtCodProd->text().trimmed();
    if (texto.isEmpty()) return;
    // Up to 6 characters are taken as the product's own code. Longer text, say 13 digits, goes
    // through est_PegaProduto, and the code it found is read from the stored procedure's data set
    // and put in the field in its place.
    if (texto.size() > 6) {
        if (!est_PegaProduto(texto, 0, false)) {
            edtCodProd->setFocus();
            Abort();
        }
        texto = QString::number(Dados().StoredProc().DataSet().FieldByName(QStringLiteral("Codigo")).AsInteger());
        edtCodProd->setText(texto);
    }
    TQuery q;
    at_ProdutoConsignacao(StrToInt2(texto), q);
    if (q.IsEmpty()) {
        edtCodProd->setFocus();
        // Aviso does not return, so the lines below have a product row to read.
        Aviso(QStringLiteral("Produto não encontrado."));
    }
    edtNome->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    edtUn->setText(q.FieldByName(QStringLiteral("un")).AsString().trimmed());
    edtUnitario->SetValor(q.FieldByName(QStringLiteral("venda")).AsCurrency());
    // Kept for est_ChecaMultiplo in btnIncluirItemClick; it belongs to the last product looked up.
    multiplo_ = q.FieldByName(QStringLiteral("multiplo")).AsCurrency();
    // The unit decides the decimals of the quantity, so edtUn has to be filled first.
    edtQuant->SetDecimais(est_CasasDecimaisQt(edtUn->text()));
}

// Runs after the quantity or the unit price is edited: 2.5 at 4.00 shows 10.00. The field is for
// display; gridInc multiplies again for the row.
void TFormAt_Consig::edtQuantExit() { edtSubtotal->SetValor(edtQuant->Valor() * edtUnitario->Valor()); }

void TFormAt_Consig::gridInc(int codigo, const QString &nome, Currency unitario, Currency quant, const QString &un)
{
    // The column order is a contract: totalizar reads column 5, and processaF7 reads 0, 3 and 4.
    // They parse this text back, so a change of decimals here changes the values that are saved.
    grid()->Adicionar({QString::number(codigo), nome, un, CurrToStr2(3, quant), CurrToStr2(unitario), CurrToStr2(quant * unitario)});
}

void TFormAt_Consig::btnIncluirItemClick()
{
    VerificaEdits({edtCodProd, edtQuant}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    const int cod = StrToInt2(edtCodProd->text());
    // One row per product; the code is compared as a plain number, so "0012" matches a row with
    // "12".
    if (grid()->Locate(0, QString::number(cod))) Aviso(QStringLiteral("Item já informado."));
    if (!est_ChecaMultiplo(true, edtQuant->Valor(), multiplo_)) Abort();
    gridInc(cod, edtNome->text(), edtUnitario->Valor(), edtQuant->Valor(), edtUn->text());
    for (QLineEdit *e : {edtCodProd, edtNome, edtUn}) e->clear();
    for (TEditNum *e : {edtQuant, edtUnitario, edtSubtotal}) e->SetValor(Currency(0));
    totalizar();
    edtCodProd->setFocus();
}

void TFormAt_Consig::totalizar()
{
    Currency total;
    // RowCount() includes the heading row: with three items it is 4 and n is 3. An empty grid is
    // handled apart so that no blank row is read.
    const int n = grid()->Vazia() ? 0 : grid()->RowCount() - 1;
    for (int l = 1; l <= n; ++l) total += StrToCurr2(grid()->Cells(5, l));
    edtValor->SetValor(total);
}

void TFormAt_Consig::btnF3Click()
{
    // The base removes the row first; the sum is then taken over what is left.
    TFormRegLancto::btnF3Click();
    totalizar();
}

void TFormAt_Consig::processaF7()
{
    VerificaEdits({edtData, edtResp}, {QStringLiteral("Data"), QStringLiteral("Cliente")});
    NovaConsignacao c;
    c.data = edtData->Data();
    c.cliente = StrToInt2(edtResp->text());
    c.valor = edtValor->Valor();
    c.obs = edtObs->toPlainText();
    // Same count as in totalizar, so the items sent are the rows that make up edtValor.
    const int n = grid()->Vazia() ? 0 : grid()->RowCount() - 1;
    for (int l = 1; l <= n; ++l)
        c.itens.append({StrToInt2(grid()->Cells(0, l)), StrToCurr2(grid()->Cells(3, l)), StrToCurr2(grid()->Cells(4, l))});
    const int codigo = at_GravaConsignacao(c);
    // Set only after at_GravaConsignacao has returned, so a failed save leaves the earlier number;
    // printing and Codigo() use the new one.
    codigo_ = codigo;
}

void TFormAt_Consig::ImprimirRelatorio()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!g_impressao) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    g_impressao(codigo_);
}

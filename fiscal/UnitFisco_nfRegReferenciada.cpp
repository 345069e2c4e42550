/*
 * Runs two dialogs that collect input and write nothing to the database. The first gathers coupon
 * sales in a grid: a period search replaces the list, a search by coupon number adds to it, and
 * each change recomputes the total from the grid's text. CodDestinatario has to be set before
 * searching, since both searches filter on it, and after closing, Confirmado tells whether the
 * grid's rows were accepted. The second dialog takes a discount or a surcharge and leaves the
 * amount in its public edit fields.
 */
#include "fiscal/UnitFisco_nfRegReferenciada.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Creates a named button and routes its click through AoClicarProtegido. It adds the button to no
// layout, so the caller must place it.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoControle<QPushButton>(pai, nome);
    b->setText(texto);
    AoClicarProtegido(b, std::move(f));
    return b;
}

}  // namespace

TFormFisco_nfRegReferenciada::TFormFisco_nfRegReferenciada(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Lançamento"));
    setPergunta(QString());
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Nota Fiscal Referenciada."), pnlCampos()));
    lay->addWidget(new QLabel(QStringLiteral("Selecione as vendas emitidas por Cupom Fiscal e Pressione \"Processar\" para gerar a NF-e."),
                              pnlCampos()));
    boxOp1 = new QRadioButton(QStringLiteral("Efetuar a seleção por período, com base no destinatário da NF-e."), pnlCampos());
    boxOp1->setObjectName(QStringLiteral("boxOp1"));
    boxOp2 = new QRadioButton(QStringLiteral("Efetuar a seleção manualmente, informando o COO (Número do Cupom Fiscal) "), pnlCampos());
    boxOp2->setObjectName(QStringLiteral("boxOp2"));
    boxOp1->setChecked(true);
    lay->addWidget(boxOp1);
    auto *f = new QFormLayout;
    NovoPeriodo(pnlCampos(), edtDate1, "edtDate1", edtDate2, "edtDate2");
    auto *datas = new QHBoxLayout;
    datas->addWidget(edtDate1);
    datas->addWidget(edtDate2);
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    lay->addLayout(f);
    lay->addWidget(boxOp2);
    edtCOO = NovoEdit(pnlCampos(), "edtCOO");
    // Admits digits only, at most six, and also the empty text, which is why btnPesqClick still
    // tests for a blank field.
    edtCOO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtCOO));
    auto *f2 = new QFormLayout;
    f2->addRow(QStringLiteral("COO:"), edtCOO);
    lay->addLayout(f2);
    auto *b = new QHBoxLayout;
    b->addWidget(botao(pnlCampos(), "btnPesq", QStringLiteral("Pesquisar"), [this] { btnPesqClick(); }));
    b->addWidget(botao(pnlCampos(), "btnF3", QStringLiteral("F3.Apagar"), [this] { btnF3Click(); }));
    b->addWidget(botao(pnlCampos(), "btnLimpartudo", QStringLiteral("Limpar Tudo"), [this] { btnLimpartudoClick(); }));
    lay->addLayout(b);
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    lay->addWidget(grid);
    lblTotal = NovoRotulo(pnlCampos(), "lblTotal");
    lay->addWidget(lblTotal);
    // One connection covers both buttons: they exclude each other, so choosing boxOp2 also toggles
    // boxOp1. It is made after the initial setChecked, so FormShow has to call the handler for the
    // first state.
    connect(boxOp1, &QRadioButton::toggled, this, [this] { boxOp1Click(); });
}

// Clears what an earlier use left behind, but keeps CodDestinatario and the selected search mode.
void TFormFisco_nfRegReferenciada::FormShow()
{
    TFormConfRelat2::FormShow();
    edtDate1->Limpa();
    edtDate2->Limpa();
    edtCOO->clear();
    // Must be false at the start, so that closing the window without processing counts as a
    // refusal.
    Confirmado = false;
    // The column positions are used as bare numbers elsewhere: 0 is the sale code in adiciona and
    // totalizar, and 4 is the value being summed.
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("ECF"), QStringLiteral("Emissão"), QStringLiteral("COO"),
                      QStringLiteral("Valor"), QStringLiteral("Desc./Acrés.")});
    grid->Limpar();
    grid->SetLarguras({-1, 120, 80, 60, 80, -1});
    grid->SetIndexar(-1);
    boxOp1Click();
    totalizar();
}

// Enables only the inputs of the chosen search mode. The disabled ones keep their contents, and
// btnPesqClick ignores them.
void TFormFisco_nfRegReferenciada::boxOp1Click()
{
    const bool periodo = boxOp1->isChecked();
    edtDate1->setEnabled(periodo);
    edtDate2->setEnabled(periodo);
    edtCOO->setEnabled(!periodo);
}

// Sums the value column by parsing its text back into Currency, skipping rows without a code. Rows
// of 10.00 and 5.50 give 15.50 over 2 coupons; the discount or surcharge column is not counted.
Currency TFormFisco_nfRegReferenciada::totalizar()
{
    Currency total;
    int n = 0;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (!grid->Cells(0, r).trimmed().isEmpty()) {
            total += StrToCurr2(grid->Cells(4, r));
            ++n;
        }
    // Depends on the sum rather than the row count, so the label is also blank when rows exist but
    // their values add up to zero.
    lblTotal->setText(total.isZero() ? QString() : QStringLiteral("Total de %1 em %2").arg(CurrToStr2(total, 2)).arg(n));
    return total;
}

// Adds the query's current row unless its sale code is already in the grid. A sale joined to
// several fc_ecfops rows is thus listed once; avisa decides whether the user hears about the
// repeat.
void TFormFisco_nfRegReferenciada::adiciona(TQuery &q, bool avisa)
{
    const QString codigo = q.FieldByName(QStringLiteral("codigo")).AsString();
    if (grid->Locate(0, codigo)) {
        if (avisa)
            MsgAlerta(QStringLiteral("Cupom Fiscal já lançado."));
        return;
    }
    grid->Adicionar({codigo, q.FieldByName(QStringLiteral("serial")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("data")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                     q.FieldByName(QStringLiteral("coo")).AsString(), CurrToStr2(q.FieldByName(QStringLiteral("valor")).AsCurrency(), 2),
                     CurrToStr2(q.FieldByName(QStringLiteral("descacres")).AsCurrency(), 2)});
}

// Checks the inputs of the active mode, builds the query for it and puts the result in the grid.
// The code after the checks relies on Aviso not returning.
void TFormFisco_nfRegReferenciada::btnPesqClick()
{
    const bool periodo = boxOp1->isChecked();
    if (periodo) {
        VerificaEdits({edtDate1, edtDate2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        if (edtDate1->Data() > edtDate2->Data())
            Aviso(QStringLiteral("Data inicial maior que final."));
    } else if (edtCOO->text().trimmed().isEmpty()) {
        Aviso(QStringLiteral("É necessário informar pelo menos um numero de Cupom."));
    }
    // Leaves out cancelled sales, those without a coupon number and those of other branches. A
    // sale referenced with tipo 'V' is excluded only if the referencing note has posicao 'F'; a
    // reference from a note in another posicao does not block it.
    QString sql = QStringLiteral(
        "SELECT v.codigo, e.serial, v.data, o.coo, v.valor, v.descacres FROM venda v JOIN fc_ecfops o ON o.codvnd = v.codigo "
        "LEFT JOIN fc_ecf e ON e.codigo = o.ecfcod LEFT JOIN cliente c ON c.codigo = v.resp WHERE v.cancelado IS NULL AND "
        "o.coo IS NOT NULL AND v.codfil = :f AND NOT EXISTS (SELECT 1 FROM fc_nfref r JOIN fc_nf n ON n.codigo = r.codnf AND "
        "n.posicao = 'F' WHERE r.codvnd = v.codigo AND r.tipo = 'V') ");
    // Holds the parameters common to both modes; each branch adds just those its own SQL text
    // names.
    ParametrosSql p = {{QStringLiteral("f"), SessaoAtual().codFilial}, {QStringLiteral("d"), CodDestinatario}};
    if (periodo) {
        sql += QStringLiteral("AND v.data BETWEEN :i AND :t AND v.resp = :d ");
        p.append({QStringLiteral("i"), QDateTime(edtDate1->Data(), QTime(0, 0))});
        // BETWEEN includes both ends, so the end time brings in the last day: a search for 05/03
        // alone runs from 00:00:00 to 23:59:59.
        p.append({QStringLiteral("t"), QDateTime(edtDate2->Data(), QTime(23, 59, 59))});
    } else {
        // This mode also accepts sales whose resp is 999999, which the period search does not
        // return.
        sql += QStringLiteral("AND o.coo = :coo AND (v.resp = :d OR v.resp = 999999) ");
        p.append({QStringLiteral("coo"), StrToInt2(edtCOO->text())});
    }
    sql += QStringLiteral("ORDER BY v.data");
    TQuery q;
    SQL_Consulta(sql, p, &q);
    // The list is cleared even when the period yields nothing. The loop has no First() call, so it
    // relies on the query already standing on its first row.
    if (periodo) {
        grid->Limpar();
        for (; !q.Eof(); q.Next())
            adiciona(q, false);
    } else if (!q.IsEmpty()) {
        // A single match is added directly. With several sales under one number the user picks in
        // SQL_ExibeConsulta, and adiciona then reads the row the query stands on.
        if (q.RecordCount() == 1 || SQL_ExibeConsulta(q))
            adiciona(q, true);
    }
    totalizar();
}

// Removes the current row from the selection only, then recomputes the total, which is not kept in
// step by the grid itself.
void TFormFisco_nfRegReferenciada::btnF3Click()
{
    if (!grid->Vazia() && pergunta(QStringLiteral("Confirma exclusão do cupom ? "))) {
        grid->ExcluirLinha();
        totalizar();
    }
}

void TFormFisco_nfRegReferenciada::btnLimpartudoClick()
{
    if (!grid->Vazia() && pergunta(QStringLiteral("Deseja apagar todos os registros?"))) {
        grid->Limpar();
        totalizar();
    }
}

// Accepts the selection. Confirmado is set before close(), so it is already true when the window
// goes away, and the chosen sales stay in the grid to be read.
void TFormFisco_nfRegReferenciada::ProcessarRelat()
{
    if (grid->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    Confirmado = true;
    close();
}

// ---- apportionment dialog ---------------------------------------------------------------

TFormFiscoNFRateioDescAcres::TFormFiscoNFRateioDescAcres(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Rateio de Desconto/Acréscimo"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Informe o valor a ser rateado nos itens da nota."), this));
    auto *f = new QFormLayout;
    edtDesc = NovoControle<TEditNum>(this, "edtDesc");
    edtAcres = NovoControle<TEditNum>(this, "edtAcres");
    f->addRow(QStringLiteral("Desconto"), edtDesc);
    f->addRow(QStringLiteral("Acréscimo"), edtAcres);
    lay->addLayout(f);
    lay->addWidget(new QLabel(QStringLiteral("Importante: O valores refletirão somente aos itens já lançados na nota."), this));
    auto *b = new QHBoxLayout;
    b->addWidget(botao(this, "Button1", QStringLiteral("OK"), [this] { Button1Click(); }));
    b->addWidget(botao(this, "Button2", QStringLiteral("Cancelar"), [this] { Button2Click(); }));
    lay->addLayout(b);
}

// Discount and surcharge exclude each other: 10 and 5 together are refused, while 10 and 0 pass,
// as do two zeros. Only amounts above zero count as entered.
void TFormFiscoNFRateioDescAcres::Button1Click()
{
    if (edtDesc->Valor() > Currency() && edtAcres->Valor() > Currency())
        Aviso(QStringLiteral("Favor informar somente um valor para o rateio."));
    accept();
}

// Sets both amounts to zero, so that nothing typed earlier remains in the public fields to be
// apportioned.
void TFormFiscoNFRateioDescAcres::Button2Click()
{
    edtDesc->SetValor(Currency());
    edtAcres->SetValor(Currency());
}

/*
 * Looks up a product and lists the closed sales of it to the customer in `cliente`, with the net
 * price of each. The caller sets `cliente` before the form is shown and may preset the product
 * with SetProduto. edtCodProdExit turns the typed text into a product code, btnPesquisarClick runs
 * the query into `resultado`, and both the grid and btnImprimirClick work on that same open
 * result.
 */
#include "sales/wholesale/UnitAt_ConsultaUltPrecoItem.h"

#include "sales/documento/NomesCadastro.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/DbGrid.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "stock/posting/Pesquisa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormAt_ConsultaUltPrecoItem::TFormAt_ConsultaUltPrecoItem(QWidget *parent) : TFormConfRelat(parent)
{
    setWindowTitle(QStringLiteral("Últimas Negociações por Item"));
    setPergunta(QString());
    auto *lay = new QGridLayout(pnlCampos());
    lblCliente = NovoRotulo(pnlCampos(), "lblCliente");
    lay->addWidget(lblCliente, 0, 0, 1, 4);
    lay->addWidget(new QLabel(QStringLiteral("Código:"), pnlCampos()), 1, 0);
    edtCodProd = NovoEdit(pnlCampos(), "edtCodProd");
    lay->addWidget(edtCodProd, 1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlCampos()), 1, 2);
    lblNomeProd = NovoRotulo(pnlCampos(), "lblNomeProd");
    lay->addWidget(lblNomeProd, 1, 3);
    auto *pesquisar = NovoBotao(pnlCampos(), "btnPesquisar", QStringLiteral("Pesquisar"));
    lay->addWidget(pesquisar, 1, 4);
    auto *imprimir = NovoBotao(pnlCampos(), "btnImprimir", QStringLiteral("Imprimir"));
    lay->addWidget(imprimir, 1, 5);
    grid = NovoControle<TDbGrid>(pnlCampos(), "grid");
    lay->addWidget(grid, 2, 0, 1, 6);
    Controle<QPushButton>(QStringLiteral("btnOK"))->hide();
    AoClicarProtegido(pesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(imprimir, [this] { btnImprimirClick(); });
    // editingFinished comes on Enter and again when the focus leaves. isModified() is true only
    // after typing, and edtCodProdExit resets it, so the look-up does not run twice for one entry.
    connect(edtCodProd, &QLineEdit::editingFinished, this, [this] {
        if (edtCodProd->isModified()) ExecutaProtegido([this] { edtCodProdExit(); });
    });
}

void TFormAt_ConsultaUltPrecoItem::showEvent(QShowEvent *e)
{
    TFormConfRelat::showEvent(e);
    // Read at each show; a customer that is not found gives an empty label.
    lblCliente->setText(ve_CampoDoCadastro(QStringLiteral("cliente"), cliente).value_or(QString()));
}

void TFormAt_ConsultaUltPrecoItem::SetProduto(int codigo)
{
    edtCodProd->setText(QString::number(codigo));
    // Called directly because setText() leaves the field unmodified, so the editingFinished
    // handler would skip it.
    edtCodProdExit();
}

void TFormAt_ConsultaUltPrecoItem::edtCodProdExit()
{
    edtCodProd->setModified(false);
    QString texto = edtCodProd->text().trimmed();
    if (texto.size() > 6) {
        // Cleared before the search, so that a long text without a product leaves the field empty
        // instead of a code the query cannot use.
        edtCodProd->clear();
        if (est_PegaProduto(texto, 0, false)) {
            const int codigo = Dados().StoredProc().FieldByName(QStringLiteral("codigo")).AsInteger();
            edtCodProd->setText(QString::number(codigo));
            texto = edtCodProd->text();
        } else {
            return;
        }
    }
    if (texto.isEmpty()) return;
    // The fields found go to the controls in the same order: CODIGO to the edit, NOME to the
    // label.
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tEstoque")))
        SQL_Browser(*modelo, texto, QStringLiteral("CODIGO;NOME"), {edtCodProd, lblNomeProd});
}

void TFormAt_ConsultaUltPrecoItem::btnPesquisarClick()
{
    VerificaEdits({edtCodProd}, {QStringLiteral("Código")});
    resultado.Close();
    // Shows the salesperson as number, dot and name, with the number turned into text for the
    // concatenation.
    const QString vendedor = Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("v2.funario")), QStringLiteral("'.'"),
                                                 QStringLiteral("f.nome")});
    // Sales are held with a negative quantity, hence the * -1. "Total" is the net price of one
    // unit: quant -2, unitario 10 and descacres -1 give (20 - 1) / 2 = 9.50. processo is compared
    // with v.codigo as text. The IS NULL test on info is needed because NULL <> 'RET' is not true
    // in SQL and would drop those rows.
    SQL_Consulta(QStringLiteral("SELECT v.codoff AS codigo, v.data, %1 AS Vendedor, r.quant * -1 AS QUANT, "
                                "%3 AS Total, "
                                "r.descacres AS DescAcres, r.unitario AS Unitario "
                                "FROM razaloja r JOIN venda v ON r.processo = %2 "
                                "JOIN at_pedido v2 ON v2.codigo = v.codigo LEFT JOIN at_funario f ON f.codigo = v2.funario "
                                "WHERE v.resp = :c AND v.cancelado IS NULL AND v2.posicao = 'F' AND r.codigo = :p "
                                "AND r.movto = 'VE' AND (r.info IS NULL OR r.info <> 'RET') ORDER BY v.codigo DESC")
                     .arg(vendedor, Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")),
                          Dialeto::divide(QStringLiteral("r.quant * r.unitario * -1 + r.descacres"), QStringLiteral("r.quant * -1"))),
                 {{QStringLiteral("c"), cliente}, {QStringLiteral("p"), StrToInt2(edtCodProd->text())}}, &resultado);
    if (resultado.IsEmpty()) {
        resultado.Close();
        // The grid lets go of the closed result before Aviso ends the method.
        grid->SetDataSet(nullptr);
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    resultado.FieldByName(QStringLiteral("codigo")).SetDisplayLabel(QStringLiteral("Pedido"));
    resultado.FieldByName(QStringLiteral("Total")).SetDisplayLabel(QStringLiteral("Total"));
    // Hidden in the grid but kept in the result, since btnImprimirClick names both fields to
    // SQL_Totaliza.
    resultado.FieldByName(QStringLiteral("DescAcres")).SetVisible(false);
    resultado.FieldByName(QStringLiteral("Unitario")).SetVisible(false);
    grid->SetDataSet(&resultado);
    grid->setFocus();
}

void TFormAt_ConsultaUltPrecoItem::btnImprimirClick()
{
    // Without an open result that has rows there is nothing to print, and the click does nothing.
    if (!resultado.Active() || resultado.IsEmpty()) return;
    SQL_Totaliza(QStringLiteral("Últimos Preços de ") + edtCodProd->text().trimmed() + u'.' + lblNomeProd->text() +
                     u'\n' + lblCliente->text(),
                 resultado, QStringLiteral("total"), QString(), QStringLiteral("DescAcres;Unitario"));
}

/*
 * Prints the list of scale items, ordered by barcode or description and optionally limited to one
 * group or subgroup. The filter's position steers the form: it decides whether the code fields are
 * visible, in which model the code is looked up and what the query builder is asked for.
 * Processing runs the query into tQry, dresses its fields with captions and formats, and passes it
 * to SQL_Totaliza.
 */
#include "stock/precificacao/UnitEstItensBalanca.h"

#include "stock/posting/ExportaBalanca.h"

#include "stock/precificacao/ControlesPrecificacao.h"

#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormEstItensBalanca::TFormEstItensBalanca(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstItensBalanca"));
    setWindowTitle(QStringLiteral("Itens de Balança"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *f = FormularioComTitulo(lay, pnlCampos(), QStringLiteral("Listagem de Itens de Balança"));
    boxOrdem = NovaLista(pnlCampos(), "boxOrdem", {QStringLiteral("Cód.Barras"), QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Ordem:"), boxOrdem);
    // The positions are used as numbers further down: 0 for no filter, 1 for the group and 2 for
    // the subgroup. Reordering the entries would send codes to the wrong model.
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")});
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    auto *h = new QHBoxLayout;
    LblFiltro = NovoRotulo(pnlCampos(), "LblFiltro");
    edtFiltro = NovoEditDigitos(pnlCampos(), "edtFiltro", 6);
    edtFiltroNome = NovoPainel(pnlCampos(), "edtFiltroNome", 220);
    h->addWidget(LblFiltro);
    h->addWidget(edtFiltro);
    h->addWidget(edtFiltroNome, 1);
    f->addRow(h);
    boxVnd = NovaCaixa(pnlCampos(), "boxVnd", QStringLiteral("Incluir Preço de Venda."));
    f->addRow(boxVnd);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtFiltro, [this] { edtFiltroExit(); });
}

void TFormEstItensBalanca::FormShow()
{
    TFormConfRelat2::FormShow();
    boxFiltro->setCurrentIndex(0);
    // Called directly because setting index 0 on a list already at 0 emits no signal, and the code
    // fields would stay visible on first display.
    boxFiltroClick();
}

void TFormEstItensBalanca::boxFiltroClick()
{
    const bool codigo = boxFiltro->currentIndex() > 0;
    LblFiltro->setText(boxFiltro->currentText() + u':');
    AcessarVisible({LblFiltro, edtFiltro, edtFiltroNome}, codigo);
    edtFiltro->setAccessibleName(boxFiltro->currentText());
    // A group's code means nothing as a subgroup, so changing the filter discards the code and the
    // name.
    edtFiltro->clear();
    edtFiltroNome->clear();
}

void TFormEstItensBalanca::edtFiltroExit()
{
    if (boxFiltro->currentIndex() == 0)
        return;
    // Leaving the field empty is allowed here and just clears the name; ProcessarRelat is the one
    // that insists on a code.
    if (edtFiltro->text().trimmed().isEmpty()) {
        edtFiltroNome->clear();
        return;
    }
    SQL_Browser(*Dados().Modelo(boxFiltro->currentIndex() == 1 ? QStringLiteral("tGrupo") : QStringLiteral("tSubgrupo")), edtFiltro->text(),
                QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtFiltro, edtFiltroNome});
}

void TFormEstItensBalanca::ProcessarRelat()
{
    if (boxFiltro->currentIndex() > 0)
        VerificaEdits({edtFiltro}, {boxFiltro->currentText()});
    ParametrosSql p;
    const QString sql = SqlListaItensBalanca(boxOrdem->currentIndex() == 1, boxFiltro->currentIndex(), StrToInt2(edtFiltro->text()), p);
    // Closes tQry on every way out of the method, including an exception or the stop when no item
    // is found, so the query does not stay open after a failed run.
    struct Fecha
    {
        TQuery &q;
        ~Fecha() { q.Close(); }
    } fecha{tQry};
    if (SQL_Consulta(sql, p, &tQry) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    // The field settings of the product models are copied first and the captions set afterwards,
    // so that the captions below prevail. A model that is not registered is skipped.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstcod")))
        SQL_CopiaCampos(*m, tQry);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque")))
        SQL_CopiaCampos(*m, tQry);
    const auto rotulo = [&](const char *campo, const QString &texto) { tQry.Propriedades(QString::fromLatin1(campo)).displayLabel = texto; };
    rotulo("CODIGO", QStringLiteral("Código"));
    rotulo("EAN", QStringLiteral("Cód. Barras"));
    rotulo("NOME", QStringLiteral("Descrição"));
    rotulo("UN", QStringLiteral("Un."));
    rotulo("VENDA", QStringLiteral("Venda"));
    tQry.Propriedades(QStringLiteral("VENDA")).displayFormat = QStringLiteral("#,##0.00");
    // The checkbox only hides the price column; the query is built without knowing about it.
    tQry.Propriedades(QStringLiteral("VENDA")).visible = boxVnd->isChecked();
    QString titulo = QStringLiteral("Relação Itens de Balança - Ordenado por ") + boxOrdem->currentText();
    // With the group filter, code 12 and the name Bebidas, the second title line reads "Filtro:
    // Grupo 12.Bebidas".
    if (boxFiltro->currentIndex() > 0)
        titulo += QStringLiteral("\nFiltro: %1 %2.%3").arg(boxFiltro->currentText(), edtFiltro->text().trimmed(), edtFiltroNome->text().trimmed());
    SQL_Totaliza(titulo, tQry);
}

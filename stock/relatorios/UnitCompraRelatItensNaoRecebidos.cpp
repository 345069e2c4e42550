/*
 * Asks for a period, a kind of pending item and an optional order or supplier, then prints the
 * matching purchase order items. ProcessarRelat packs the choices into a FiltroItensNaoRecebidos,
 * has est_ItensNaoRecebidos fill tQry and hands that query to the report class, which only lays
 * out bands and columns over it. The report works on the form's query by reference, so tQry has to
 * stay open until Visualizar returns. The positions in boxOp and BoxFiltro travel on as plain
 * numbers, so the order of those lists matters.
 */
#include "stock/relatorios/UnitCompraRelatItensNaoRecebidos.h"

#include "stock/dialogos/ColunasRelatEstoque.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/ItensNaoRecebidos.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

TFormCompraRelatItensNaoRecebidos::TFormCompraRelatItensNaoRecebidos(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraRelatItensNaoRecebidos"));
    setWindowTitle(QStringLiteral("Relatório"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Itens não Recebidos de Pedidos."), pnlCampos()));
    LinhaDePeriodo(f, pnlCampos(), edtDt1, edtDt2);
    // The position is sent as f.opcao, and position 0 also turns on the red marking in the report,
    // so reordering these texts changes what is printed.
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Geral"), QStringLiteral("Não Recebido"), QStringLiteral("Parcialmente Recebido")});
    f->addRow(QStringLiteral("Opção:"), boxOp);
    BoxFiltro = NovaLista(pnlCampos(), "BoxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Nº Pedido"), QStringLiteral("Fornecedor")});
    f->addRow(QStringLiteral("Filtro:"), BoxFiltro);
    auto *cod = new QHBoxLayout;
    GetFiltro = NovoEditDigitos(pnlCampos(), "GetFiltro", 6);
    GetFiltroNome = NovoEdit(pnlCampos(), "GetFiltroNome");
    GetFiltroNome->setReadOnly(true);
    // The lookup fills the name, so neither Tab nor a click may stop here.
    GetFiltroNome->setFocusPolicy(Qt::NoFocus);
    GetFiltroNome->setAccessibleName(QStringLiteral("Nome"));
    GetFiltro->setAccessibleName(QStringLiteral("Código"));
    cod->addWidget(GetFiltro);
    cod->addWidget(GetFiltroNome, 1);
    lblFiltro = NovoRotulo(pnlCampos(), "lblFiltro");
    f->addRow(lblFiltro, cod);
    connect(BoxFiltro, &QComboBox::currentIndexChanged, this, [this] { BoxFiltroClick(); });
    AoSairProtegido(GetFiltro, [this] { GetFiltroExit(); });
}

void TFormCompraRelatItensNaoRecebidos::FormShow()
{
    TFormConfRelat2::FormShow();
    BoxFiltro->setCurrentIndex(0);
    // setCurrentIndex emits no signal when the list already stands at 0, so the handler is called
    // directly to set up the code and name edits.
    BoxFiltroClick();
}

void TFormCompraRelatItensNaoRecebidos::BoxFiltroClick()
{
    const int filtro = BoxFiltro->currentIndex();
    // Filters 1 and 2 both need a code, but only the supplier (2) has a name to show beside it.
    MostraCodigoDoFiltro(BoxFiltro, lblFiltro, GetFiltro, filtro > 0, GetFiltroNome, filtro == 2);
}

// Looks up the typed code according to the filter. An order is searched by CODIGO and leaves the
// name blank; a supplier is searched in tPessoa and brings its name.
void TFormCompraRelatItensNaoRecebidos::GetFiltroExit()
{
    const int filtro = BoxFiltro->currentIndex();
    // Cleared before the early return, so that emptying the code also removes the name found for
    // the previous one.
    GetFiltroNome->clear();
    if (filtro == 0 || GetFiltro->text().trimmed().isEmpty()) return;
    if (filtro == 1) {
        // If there is no such model the lookup is skipped and the typed number stays.
        if (TTabela *m = Dados().Modelo(QStringLiteral("tPedido")))
            SQL_Browser(*m, GetFiltro->text(), QStringList{QStringLiteral("CODIGO")}, {GetFiltro});
        return;
    }
    // only suppliers that have purchase orders
    ProcuraCodigo(QStringLiteral("tPessoa"), GetFiltro, GetFiltroNome, QStringLiteral(" WHERE cliente.codigo IN (SELECT fornec FROM pedido) "));
}

void TFormCompraRelatItensNaoRecebidos::ProcessarRelat()
{
    VerificaPeriodo(edtDt1, edtDt2, {GetFiltro}, {BoxFiltro->currentText()});
    FiltroItensNaoRecebidos f;
    f.d1 = edtDt1->Data();
    f.d2 = edtDt2->Data();
    f.opcao = boxOp->currentIndex();
    f.filtro = BoxFiltro->currentIndex();
    f.codigo = StrToInt2(GetFiltro->text());
    est_ItensNaoRecebidos(f, tQry);
    MsgStatus();
    if (tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // The title shows the dates in the short format of the default locale, while the order
    // headings use a fixed dd/MM/yyyy. The second argument is true only for "Geral".
    TFormRelatCompraItensNaoRecebidos r(QStringLiteral("Itens não Confirmados de Pedido entre %1 a %2")
                                            .arg(QLocale().toString(f.d1, QLocale::ShortFormat), QLocale().toString(f.d2, QLocale::ShortFormat)),
                                        f.opcao == 0, tQry);
    r.Visualizar();
}

TFormRelatCompraItensNaoRecebidos::TFormRelatCompraItensNaoRecebidos(const QString &titulo, bool geral, TDataSet &dados)
{
    SetTitulo(titulo);
    // The two numbers are left position and width, with a gap of 1 between columns: 17 + 100 = 117
    // and the next starts at 118. "Qt. Falta" follows at 168 and ends at 190, so widening one
    // column means moving those after it.
    ColunasRelatEstoque(*this, {{"Codigo", "Código", "CODPROD", 0, 16},
                                {"Descricao", "Descrição", "DESCRICAO", 17, 100},
                                {"QtPed", "Qt. Pedido", "QTPED", 118, 24, "0.000"},
                                {"QtRec", "Qt. Recebido", "QTCOM", 143, 24, "0.000"}});
    Adiciona(bndCabecalho, QStringLiteral("lblFalta"), TipoControleRelat::Rotulo, QStringLiteral("Qt. Falta"), QRectF(168, 0, 22, 4.5))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    TControleRelat &falta = Adiciona(bndDetalhe, QStringLiteral("edtFalta"), TipoControleRelat::Calculado, QString(), QRectF(168, 0.3, 22, 4));
    // The missing quantity is worked out for each row from the two columns beside it: 10 ordered
    // and 4 received print 6 with three decimals.
    falta.calculo = [](const RelContexto &ctx) {
        return FormataNumeroMascara(QStringLiteral("0.000"), ctx.valor(QStringLiteral("QTPED")).toDouble() - ctx.valor(QStringLiteral("QTCOM")).toDouble());
    };
    falta.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    // With "Geral" an item with QTCOM 4 prints red and one with QTCOM 0 stays black. If the
    // control is not found by its name, the report simply prints without colour.
    if (geral)
        if (TControleRelat *d = Controle(QStringLiteral("edtDescricao")))
            d->corTexto = [](const RelContexto &ctx) { return ctx.valor(QStringLiteral("QTCOM")).toDouble() > 0 ? QColor(Qt::red) : QColor(Qt::black); };
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("PEDIDO"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("txtPedido"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 130, 4.5));
    cab.calculo = [](const RelContexto &ctx) {
        return QStringLiteral("Pedido Nº ") + ctx.valor(QStringLiteral("PEDIDO")).toString().trimmed() + QStringLiteral("  ") +
               QLocale().toString(ctx.valor(QStringLiteral("EMISSAO")).toDateTime().date(), QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" - Fornecedor: ") + ctx.valor(QStringLiteral("FORNECEDOR")).toString().trimmed();
    };
    cab.fonte = RelFontePadrao(8, true);
    TControleRelat &prazo = Adiciona(g.cabecalho, QStringLiteral("txtEntrega"), TipoControleRelat::Calculado, QString(), QRectF(130, 0.5, 60, 4.5));
    prazo.calculo = [](const RelContexto &ctx) {
        return QStringLiteral("Prazo de Entrega: ") + QLocale().toString(ctx.valor(QStringLiteral("ENTREGA")).toDateTime().date(), QStringLiteral("dd/MM/yyyy"));
    };
    prazo.fonte = RelFontePadrao(8, true);
    TControleRelat &conta = Adiciona(g.rodape, QStringLiteral("txtRegistrosPedido"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 60, 4.5));
    // The same call counts for the group footer and for the summary; the context it is given
    // decides which rows are counted.
    conta.calculo = [](const RelContexto &ctx) { return QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s)."); };
    TControleRelat &total = Adiciona(bndSumario, QStringLiteral("txtRegistros"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 60, 4.5));
    total.calculo = [](const RelContexto &ctx) { return QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s)."); };
    total.fonte = RelFontePadrao(8, true);
    SetDataSet(dados);
}

/*
 * Collects a period and an optional filter, queries the invoiced orders and previews them as a
 * landscape report. The dialog's filter choice decides which code controls show and which register
 * the code is looked up in. ProcessarRelat gathers the input into one ParametrosPedidosFaturados,
 * from which the main query, the position of the other orders and the title are all made. The
 * report constructor lays out the bands over the dataset: columns, an optional branch group, sums
 * and the closing block.
 */
#include "sales/analises/UnitAt_VndFaturada.h"

#include "stock/dialogos/ColunasRelatEstoque.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ControlesRelat.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormRelat_At_VndFaturada::TFormRelat_At_VndFaturada(const QString &titulo, TDataSet &ds, const PosicaoPedidos &posicao, bool porFilial)
{
    ChaveImpressora = QStringLiteral("Relat_At_VndFaturada");
    SetDataSet(ds);
    SetTitulo(titulo);
    const char *m = "###,###,##0.00";
    // ten columns: the sheet lies on its side
    papel.paisagem = true;
    // Each column gives its name, title, field, left edge and width, and a number mask where it
    // holds money. The edges leave a gap of at least 2 between columns, and the last one ends at
    // 258 + 19 = 277.
    ColunasRelatEstoque(*this, {{"Numero", "Número", "numero", 0, 18},
                                {"Emissao", "Emissão", "emissao", 20, 22},
                                {"Cliente", "Cliente", "cliente", 44, 70},
                                {"DescAcres", "Desc./Acrés.", "descacres", 116, 24, m},
                                {"Total", "Total", "total", 142, 24, m},
                                {"Faturado", "Faturado em", "faturado", 169, 21},
                                {"Dinheiro", "Dinheiro", "dinheiro", 192, 20, m},
                                {"Cheque", "Cheque", "cheque", 214, 20, m},
                                {"Carteira", "Carteira", "carteira", 236, 20, m},
                                {"Cartao", "Cartão", "cartao", 258, 19, m}});
    // The two dates are found by control name, edtEmissao and edtFaturado, and made calculated so
    // that they print the date without the time of day. The field name is copied into the lambda,
    // which runs after this loop has ended.
    for (const char *c : {"Emissao", "Faturado"}) {
        TControleRelat *d = Controle(QStringLiteral("edt") + QString::fromLatin1(c));
        const QString campo = d->texto;
        d->tipo = TipoControleRelat::Calculado;
        d->calculo = [campo](const RelContexto &x) { return RelFormataData(x.valor(campo).toDateTime().date()); };
    }
    bndCabecalho.Height = 5.5;
    bndDetalhe.Height = 4.8;
    // The positions repeat those of the money columns above, so that each sum stands under its
    // column; moving a column means changing both places.
    const struct { const char *n, *campo; double x, w; } somas[] = {
        {"DescAcres", "descacres", 116, 24}, {"Total", "total", 142, 24},       {"Dinheiro", "dinheiro", 192, 20},
        {"Cheque", "cheque", 214, 20},       {"Carteira", "carteira", 236, 20}, {"Cartao", "cartao", 258, 19}};
    const auto soma = [&](TBandaRelat &b, const QString &prefixo) {
        for (const auto &s : somas)
            SomaRelatEstoque(*this, b, prefixo + QString::fromLatin1(s.n), QString::fromLatin1(s.campo), s.x, s.w,
                             QString::fromLatin1(m));
    };
    const auto rotulo = [&](TBandaRelat &b, const char *nome, const QString &texto, double x, double y, double w, bool negrito) {
        TControleRelat &c = Adiciona(b, QString::fromLatin1(nome), TipoControleRelat::Rotulo, texto, QRectF(x, y, w, 4.5));
        c.fonte = RelFontePadrao(8, negrito);
        return &c;
    };
    if (porFilial) {
        TGrupoRelat &g = AdicionaGrupo(QStringLiteral("codfil"));
        g.cabecalho.Color = QColor(0xE6, 0xE6, 0xE6);
        TControleRelat &h = Adiciona(g.cabecalho, QStringLiteral("qrFilial"), TipoControleRelat::Expressao,
                                     QStringLiteral("CODFIL + '.' + FILIAL"), QRectF(0, 0.3, 200, 4.5));
        h.fonte = RelFontePadrao(8, true);
        g.cabecalho.Height = 5;
        TControleRelat &n = Adiciona(g.rodape, QStringLiteral("qrTotalFilial"), TipoControleRelat::Expressao,
                                     QStringLiteral("'Total de ' + CODFIL + '.' + FILIAL"), QRectF(0, 0.5, 110, 4));
        n.fonte = RelFontePadrao(8, true);
        soma(g.rodape, QStringLiteral("Filial"));
        g.rodape.Height = 6;
    }
    TControleRelat &n = Adiciona(bndSumario, QStringLiteral("qrRegistros"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 110, 4));
    // A negative count is raised to 0; three rows print as 3 Registro(s).
    n.calculo = [](const RelContexto &x) { return QString::number(std::max(0, x.quantidade())) + QStringLiteral(" Registro(s)"); };
    n.fonte = RelFontePadrao(8, true);
    soma(bndSumario, QStringLiteral("Geral"));
    // The block starts below the count line, which ends at 0.5 + 4 = 4.5: heading at 7, open
    // orders at 12, cancelled ones at 17, so the band closes at 17 + 6 = 23.
    double y = 7;
    rotulo(bndSumario, "lblOutros", QStringLiteral("Posição de Outros Pedidos"), 0, y, 120, true);
    y += 5;
    rotulo(bndSumario, "lblAberto", QStringLiteral("Aberto:"), 0, y, 20, true);
    rotulo(bndSumario, "edtAberto", TextoPosicaoPedidos(posicao.abertos, posicao.totalAbertos), 20, y, 120, false);
    y += 5;
    rotulo(bndSumario, "lblCancelado", QStringLiteral("Cancelado:"), 0, y, 20, true);
    rotulo(bndSumario, "edtCancelado", TextoPosicaoPedidos(posicao.cancelados, posicao.totalCancelados), 20, y, 120, false);
    bndSumario.Height = y + 6;
}

TFormAt_VndFaturada::TFormAt_VndFaturada(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_VndFaturada"));
    setWindowTitle(QStringLiteral("Atacado"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p, QStringLiteral("Relação de Pedidos Faturados"));
    QHBoxLayout *datas = ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    boxFiltro = NovaLista(p, "boxFiltro", OpcoesFiltroPedidosFaturados());
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código:"));
    f->addRow(lblCodigo, CodigoEPainel(p, edtCodigo, "edtCodigo", 9, edtNome, "edtNome", 220, 90));
    lay->addStretch();
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
}

void TFormAt_VndFaturada::FormShow()
{
    TFormConfRelat2::FormShow();
    // The choice goes back to the first filter at each showing. Setting an index already current
    // sends no signal, so boxFiltroClick is called directly to empty the code and set the caption.
    boxFiltro->setCurrentIndex(0);
    boxFiltroClick();
}

void TFormAt_VndFaturada::boxFiltroClick()
{
    const QString f = boxFiltro->currentText();
    edtCodigo->clear();
    edtNome->clear();
    lblCodigo->setText(f + QStringLiteral(":"));
    lblCodigo->setVisible(f != u"Nenhum");
    edtCodigo->setVisible(f != u"Nenhum");
    // A Romaneio is given by its code alone, so its name panel stays hidden, in step with
    // edtCodigoExit, which skips the lookup for it.
    edtNome->setVisible(f != u"Nenhum" && f != u"Romaneio");
}

void TFormAt_VndFaturada::edtCodigoExit()
{
    const QString f = boxFiltro->currentText();
    if (!edtCodigo->isVisible() || f == u"Romaneio") return;
    // Nenhum hides the code box and Romaneio has already returned, so the last branch, tRota,
    // takes whatever other filter remains; a filter added to the list needs its own case here.
    const char *modelo = f == u"Cliente" ? "tPessoa" : f == u"Vendedor" ? "tFunario" : f == u"Plano de Venda" ? "tPlanove" : "tRota";
    if (TTabela *m = Dados().Modelo(QString::fromLatin1(modelo)))
        SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, edtNome});
}

void TFormAt_VndFaturada::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxFiltro->currentText()});
    const QString recusa = ValidaPeriodoPedidosFaturados(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    ParametrosPedidosFaturados p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.filtro = boxFiltro->currentText();
    // An empty code box gives 0.
    p.codigo = edtCodigo->text().trimmed().toLongLong();
    p.nomeFiltro = edtNome->text();
    const PosicaoPedidos posicao = PosicaoPedidosFaturados(p);
    const ClausulaSql c = ConsultaPedidosFaturados(p);
    // The query object is shared through Dados(), and the report is built over it, so nothing else
    // may use tQry1 between here and the end of Visualizar.
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(c.texto, c.params, &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    static const QList<QPair<const char *, const char *>> titulos = {
        {"numero", "Número"},     {"emissao", "Emissão"}, {"cliente", "Cliente"}, {"descacres", "Desc./Acrés."},
        {"total", "Total"},       {"faturado", "Faturado em"}, {"dinheiro", "Dinheiro"}, {"cheque", "Cheque"},
        {"carteira", "Carteira"}, {"cartao", "Cartão"},
    };
    for (const auto &[campo, titulo] : titulos)
        if (TField *f = q.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"emissao", "faturado"})
        if (TField *f = q.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    for (const char *c : {"descacres", "total", "dinheiro", "cheque", "carteira", "cartao"})
        if (TField *f = q.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    // Grouping by branch has a point when the rows can come from more than one: the session has
    // several branches and the data isn't filtered to the current one.
    const bool porFilial = SessaoAtual().variasFiliais && !FiltraFilialAtual();
    // The report is a temporary that lives until Visualizar returns, so nothing may keep a
    // reference to it afterwards.
    TFormRelat_At_VndFaturada(TituloPedidosFaturados(p), q, posicao, porFilial).Visualizar();
}

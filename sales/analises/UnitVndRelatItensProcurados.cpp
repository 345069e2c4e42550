/*
 * Two query forms on how often items appear on receipts: a list of the items sought in a period,
 * and an analysis of one item. Both check the period, count its receipts first and stop with a
 * notice when there are none, then run their SQL; tQryAfterOpen finishes the result. The list
 * opens the analysis as a dialog with the current item and the period of its last search, passed
 * through SetItem before the form is shown. Opened without an item, the analysis waits for one to
 * be typed.
 */
#include "sales/analises/UnitVndRelatItensProcurados.h"

#include "sales/TelasVendas.h"
#include "sales/documento/ProcuraItens.h"

#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// Window title and report title; the search appends the receipt count to the window title and novo
// puts this text back.
const QString kTituloProcura = QStringLiteral("Itens Procurados");

// A tool button of the result's bar.
QPushButton *BotaoResultado(TFormConsultaModulos *f, const char *nome, const QString &texto, const QString &dica, std::function<void()> acao)
{
    QWidget *nav = f->findChild<QWidget *>(QStringLiteral("toolBar_Nav"));
    auto *b = NovoBotao(nav ? nav : f, nome, texto);
    b->setToolTip(dica);
    if (nav && nav->layout()) nav->layout()->addWidget(b);
    // The form is the context of the connection, so the action, which captures the form, cannot
    // run after the form is gone.
    QObject::connect(b, &QPushButton::clicked, f, [acao = std::move(acao)] { ExecutaProtegido(acao); });
    return b;
}

// Fills row 0, columns 0 to 2, of the caller's grid and returns the two edits through the
// references to its members. Both start at today, a one-day period.
void Periodo(QGridLayout *g, QWidget *p, TEditDate *&a, TEditDate *&b)
{
    auto *rot = new QLabel(QStringLiteral("Data Inicial/Final:"), p);
    a = NovoControle<TEditDate>(p, "edtDt1");
    b = NovoControle<TEditDate>(p, "edtDt2");
    rot->setBuddy(a);
    g->addWidget(rot, 0, 0);
    g->addWidget(a, 0, 1);
    g->addWidget(b, 0, 2);
    a->SetData(QDate::currentDate());
    b->SetData(QDate::currentDate());
}

// 0 stands for no current item: query closed, at its end (an empty one too), or without a CODIGO
// field. The analysis takes 0 as nothing to process at once.
int CodigoAtual(TQuery &q)
{
    const TField *f = q.FindField(QStringLiteral("CODIGO"));
    return q.Active() && !q.Eof() && f ? f->AsInteger() : 0;
}

} // namespace

TFormVndRelatItensProcurados::TFormVndRelatItensProcurados(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndRelatItensProcurados"));
    setWindowTitle(kTituloProcura);
    SetTituloRelatorio(kTituloProcura);
    tQry.CampoChave = QStringLiteral("CODIGO");
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    Periodo(g, p, edtDt1, edtDt2);
    // btnPesquisarClick casts the position in this list to OpcaoProcura, so the order of the
    // entries has to match that enumeration.
    boxOp = ListaNaGrade(g, 1, 0, QStringLiteral("Opções:"), "boxOp",
                         {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Descrição")});
    lblCodigo = NovoRotulo(p, "lblCodigo");
    g->addWidget(lblCodigo, 1, 2);
    auto *h = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 6);
    edtCodigo->setMaximumWidth(80);
    edtNome = NovoPainel(p, "edtNome", 200);
    edtDescricao = NovoEdit(p, "edtDescricao", 40);
    h->addWidget(edtCodigo);
    h->addWidget(edtNome);
    h->addWidget(edtDescricao);
    g->addLayout(h, 1, 3);
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    g->addWidget(btnPesquisar, 1, 4);
    filtro_ = {boxOp, lblCodigo, edtCodigo, edtNome, edtDescricao};
    filtro_.Liga();
    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    btnMaiorConsumidor = BotaoResultado(this, "btnMaiorConsumidor", QStringLiteral("Consumidores"), QStringLiteral("Maiores Consumidores"),
                                        [this] { btnMaiorConsumidorClick(); });
    btnAnaliseProc = BotaoResultado(this, "btnAnaliseProc", QStringLiteral("Procura"), QStringLiteral("Análise da Procura"),
                                    [this] { btnAnaliseProcClick(); });
    filtro_.Mostra();
}

// Resets the option and the window title; the dates stay as they are, and so do `ini_` and `fim_`.
void TFormVndRelatItensProcurados::novo()
{
    setWindowTitle(kTituloProcura);
    boxOp->setCurrentIndex(0);
    filtro_.Mostra();
}

void TFormVndRelatItensProcurados::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // The code is demanded only while the chosen option shows it; hidden, it must not block the
    // search.
    if (edtCodigo->isVisible()) VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    const QString recusa = ValidaPeriodoProcura(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    // Kept apart from the edits so that the analysis opens on the period searched, even if the
    // dates are changed afterwards.
    ini_ = edtDt1->Data();
    fim_ = edtDt2->Data();
    MsgStatusEscopo fecha(QStringLiteral("Verificando número de cupons emitidos no período..."));
    const int cupons = CuponsDoPeriodo(ini_, fim_, false);
    if (cupons == 0) Aviso(QStringLiteral("Registro não encontrado."));
    setWindowTitle(QStringLiteral("Itens Procurados :: Nº Cupons do Período: %1").arg(cupons));
    MsgStatus(QStringLiteral("Verificando os itens mais procurados..."));
    const ClausulaSql c = SqlItensProcurados(ini_, fim_, OpcaoProcura(boxOp->currentIndex()), edtCodigo->text().trimmed().toInt(),
                                             edtDescricao->text());
    ConsultaSQL(c.texto, true, c.params);
}

void TFormVndRelatItensProcurados::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // The copy from the stock model comes first so that it cannot undo the caption set next.
    if (TDataSet *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"NCUPONS", "Nº Cupons"}});
}

void TFormVndRelatItensProcurados::btnAnaliseProcClick()
{
    TFormEstAnaliseProcuraPorItem f(this);
    f.SetItem(CodigoAtual(tQry), ini_, fim_);
    Dialogos::Executa(f);
}

void TFormVndRelatItensProcurados::btnMaiorConsumidorClick()
{
    // Uses the dates now in the edits, unlike the analysis, which gets those of the last search.
    RelatMaioresConsumidores(CodigoAtual(tQry), edtDt1->Data(), edtDt2->Data());
}

// --- the demand analysis ------------------------------------------------------------------

TFormEstAnaliseProcuraPorItem::TFormEstAnaliseProcuraPorItem(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormEstAnaliseProcuraPorItem"));
    setWindowTitle(QStringLiteral("Análise da Procura por Item"));
    SetTituloRelatorio(QStringLiteral("Análise da Procura por Item"));
    tQry.CampoChave = QStringLiteral("codigo");
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    Periodo(g, p, edtDt1, edtDt2);
    auto *rot = new QLabel(QStringLiteral("Código do Item:"), p);
    edtCodItem = NovoEditDigitos(p, "edtCodItem", 6);
    edtCodItem->setMaximumWidth(80);
    rot->setBuddy(edtCodItem);
    edtNomeItem = NovoPainel(p, "edtNomeItem", 220);
    g->addWidget(rot, 1, 0);
    g->addWidget(edtCodItem, 1, 1);
    g->addWidget(edtNomeItem, 1, 2, 1, 2);
    btnProcessar = NovoBotao(p, "btnProcessar", QStringLiteral("Processar"));
    g->addWidget(btnProcessar, 1, 4);
    auto *quadro = new QGroupBox(QStringLiteral(" Demonstrativo "), p);
    auto *q = new QGridLayout(quadro);
    q->addWidget(new QLabel(QStringLiteral("Nº de Cupons no Período:"), quadro), 0, 0);
    lblCuponsPeriodo = NovoRotulo(quadro, "lblCuponsPeriodo", QStringLiteral("-"));
    q->addWidget(lblCuponsPeriodo, 0, 1);
    q->addWidget(new QLabel(QStringLiteral("Demanda nos Cupons:"), quadro), 1, 0);
    lblCuponsProcura = NovoRotulo(quadro, "lblCuponsProcura", QStringLiteral("-"));
    q->addWidget(lblCuponsProcura, 1, 1);
    g->addWidget(quadro, 0, 5, 2, 1);
    AoSairProtegido(edtCodItem, [this] { edtCodItemExit(); });
    AoClicarProtegido(btnProcessar, [this] { btnProcessarClick(); });
    btnMaiorConsumidores = BotaoResultado(this, "btnMaiorConsumidores", QStringLiteral("Consumidores"), QStringLiteral("Maiores Consumidores"),
                                          [this] { btnMaiorConsumidoresClick(); });
}

// Only stores the values; FormShow applies them, so the call has to come before the form is shown.
void TFormEstAnaliseProcuraPorItem::SetItem(int produto, const QDate &inicio, const QDate &fim)
{
    item_ = produto;
    ini_ = inicio;
    fim_ = fim;
}

void TFormEstAnaliseProcuraPorItem::FormShow()
{
    TFormConsultaModulos::FormShow();
    // Setting the text does not count as leaving the edit, so the name lookup is called by hand.
    // The processing starts at once, under ExecutaProtegido because no button click wraps it here.
    if (item_ > 0) {
        edtDt1->SetData(ini_);
        edtDt2->SetData(fim_);
        edtCodItem->setText(QString::number(item_));
        edtCodItemExit();
        ExecutaProtegido([this] { btnProcessarClick(); });
    }
}

void TFormEstAnaliseProcuraPorItem::edtCodItemExit()
{
    if (edtCodItem->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque")))
        SQL_Browser(*m, edtCodItem->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtCodItem, edtNomeItem});
}

// Opened for item 120 and with 120 still in the edit, it closes the form. With 340 typed over it,
// the form stays for another query. The isVisible test keeps a call made before the window is up
// from closing it.
void TFormEstAnaliseProcuraPorItem::novo()
{
    cuponsPeriodo_ = cuponsItem_ = 0;
    lblCuponsPeriodo->setText(QStringLiteral("-"));
    lblCuponsProcura->setText(QStringLiteral("-"));
    // opened for an item of the list: leaving its result goes back to the list
    if (item_ > 0 && edtCodItem->text().trimmed().toInt() == item_ && isVisible()) close();
}

void TFormEstAnaliseProcuraPorItem::btnProcessarClick()
{
    VerificaEdits({edtDt1, edtDt2, edtCodItem}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Código do Item")});
    const QString recusa = ValidaPeriodoProcura(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    MsgStatusEscopo fecha(QStringLiteral("Verificando ocorrência de cupons no período..."));
    // Set before ConsultaSQL because tQryAfterOpen shows it beside the item's count.
    cuponsPeriodo_ = CuponsDoPeriodo(edtDt1->Data(), edtDt2->Data(), true);
    if (cuponsPeriodo_ == 0) Aviso(QStringLiteral("Não há registro de cupons de venda emitido no período informado."));
    const ClausulaSql c = SqlProcuraPorItem(edtDt1->Data(), edtDt2->Data(), edtCodItem->text().trimmed().toInt());
    // An empty list is a valid answer here: the period has receipts but none for the item, which
    // tQryAfterOpen reports.
    SetPermiteResultadoVazio(true);
    ConsultaSQL(c.texto, true, c.params);
}

void TFormEstAnaliseProcuraPorItem::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"nprocura", "Nº Cupons"}, {"QTVND", "Qt.Vendido"}, {"ESTATU", "Estoque Atual"}, {"CUSTO", "Custo Atual"},
                        {"VENDA", "Venda Atual"}});
    FormataCampos(tQry, {"QTVND", "ESTATU"}, QStringLiteral("#,##0.000"));
    const int item = edtCodItem->text().trimmed().toInt();
    cuponsItem_ = 0;
    // Looks for the row of the item analysed and leaves the cursor on it. The break comes before
    // Next, so a match on the last row does not set Eof, and Eof after the loop means the item was
    // not found. The cursor then returns to the first row and the count stays 0.
    for (tQry.First(); !tQry.Eof(); tQry.Next())
        if (tQry.FieldByName(QStringLiteral("codigo")).AsInteger() == item) {
            cuponsItem_ = tQry.FieldByName(QStringLiteral("nprocura")).AsInteger();
            break;
        }
    if (tQry.Eof()) {
        tQry.First();
        Alo(QStringLiteral("Não houve venda para o item selecionado no período."));
    }
    // Brazilian format, so 1234 receipts read as 1.234.
    lblCuponsPeriodo->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(cuponsPeriodo_));
    lblCuponsProcura->setText(TextoDemandaItem(cuponsPeriodo_, cuponsItem_));
}

void TFormEstAnaliseProcuraPorItem::btnMaiorConsumidoresClick()
{
    const TField *f = tQry.FindField(QStringLiteral("codigo"));
    // Takes the row under the cursor, which need not be the item analysed, and 0 when there is
    // none.
    RelatMaioresConsumidores(tQry.Active() && !tQry.Eof() && f ? f->AsInteger() : 0, edtDt1->Data(), edtDt2->Data());
}

/*
 * Lists the products in promotion and lets the user cancel, extend, mark for printing or print
 * what was found. The screen has two stages held in resultado_: btnProcessarClick checks the
 * filters, stores them in members and calls pesquisa, which fills tQry, locks the filters and
 * enables the actions; novo goes back to the filters. The actions work on the current row and the
 * stored search values, so they need a search first. Aviso leaves by raising EAbort, so code after
 * it can count on the check having passed. A small dialog asks for the new end date.
 */
#include "stock/precificacao/UnitEstRelatItensPromocao.h"

#include "stock/precificacao/ControlesPrecificacao.h"
#include "stock/posting/Promocao.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives vazia when the field is empty or hidden, so text left behind in a hidden field has no
// effect: with edtHr2 hidden and "18:00" still in it, the end-date search gets 23:59. Text that
// cannot be read as a time stops the caller through Aviso.
QTime hora(const QLineEdit *e, const QTime &vazia)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty() || !e->isVisible())
        return vazia;
    const QTime h = LeHoraDigitada(t);
    if (!h.isValid())
        Aviso(QStringLiteral("Hora informada está inválida: '%1'.\nVerifique e tente novamente.").arg(t));
    return h;
}

// Tells whether the print mark is in use. Case and outer spaces are ignored, so " true " turns it
// on; an empty or different setting leaves it off.
bool impressao() { return LeConfig(QStringLiteral("DAV_IMPRESSAODEPROMOCAOBOBINA")).trimmed().toUpper() == QLatin1String("TRUE"); }

}  // namespace

TFormEstRelatItensPromocao::TFormEstRelatItensPromocao(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstRelatItensPromocao"));
    setWindowTitle(QStringLiteral("Itens em Promoção"));
    setPergunta(QString());
    // The search is started by btnProcessar inside the panel, so the inherited OK button has no
    // role here.
    Controle(QStringLiteral("btnOK"))->hide();
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *g = new QGridLayout;
    lay->addLayout(g);
    lblTabela = NovoRotulo(pnlCampos(), "lblTabela", QStringLiteral("Tabela de Preço:"));
    boxTabela = NovaLista(pnlCampos(), "boxTabela", {});
    g->addWidget(lblTabela, 0, 0);
    g->addWidget(boxTabela, 0, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Opção:"), pnlCampos()), 1, 0);
    // The order of these texts matters: currentIndex() is compared directly with the Promocao...
    // constants and is also handed to the query as the option.
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Período"), QStringLiteral("Data Final"), QStringLiteral("Produto"),
                                             QStringLiteral("Geral")});
    g->addWidget(boxOp, 1, 1);
    lblDt1 = NovoRotulo(pnlCampos(), "lblDt1", QStringLiteral("Data/Hora Inicial:"));
    DataEHora(pnlCampos(), true, "edtDt1", edtDt1, "edtHr1", edtHr1);
    lblDt2 = NovoRotulo(pnlCampos(), "lblDt2", QStringLiteral("Data/Hora Final:"));
    DataEHora(pnlCampos(), false, "edtDt2", edtDt2, "edtHr2", edtHr2);
    g->addWidget(lblDt1, 2, 0);
    g->addWidget(edtDt1, 2, 1);
    g->addWidget(edtHr1, 2, 2);
    g->addWidget(lblDt2, 3, 0);
    g->addWidget(edtDt2, 3, 1);
    g->addWidget(edtHr2, 3, 2);
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo", QStringLiteral("Código:"));
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtCodigo->setAccessibleName(QStringLiteral("Código"));
    edtNome = NovoPainel(pnlCampos(), "edtNome", 240);
    edtNome->setAccessibleName(QStringLiteral("Descrição do produto"));
    g->addWidget(lblCodigo, 4, 0);
    g->addWidget(edtCodigo, 4, 1);
    g->addWidget(edtNome, 4, 2, 1, 3);
    btnProcessar = NovoBotaoProtegido(pnlCampos(), "btnProcessar", QStringLiteral("Processar"), [this] { btnProcessarClick(); });
    g->addWidget(btnProcessar, 1, 4);
    dbGrid = NovoControle<TDbGrid>(pnlCampos(), QStringLiteral("dbGrid"));
    dbGrid->setMinimumSize(760, 300);
    lay->addWidget(dbGrid, 1);
    auto *rodape = new QHBoxLayout;
    lblRegistro = NovoRotulo(pnlCampos(), "lblRegistro");
    rodape->addWidget(lblRegistro);
    rodape->addStretch();
    lblNotaF6 = NovoRotulo(pnlCampos(), "lblNotaF6", QStringLiteral("Selecionar produtos que desejam sair na impressão"));
    rodape->addWidget(lblNotaF6);
    btnF6 = NovoBotaoProtegido(pnlCampos(), "btnF6", QStringLiteral("F6 - Selecionar"), [this] { btnF6Click(); });
    btnF2 = NovoBotaoProtegido(pnlCampos(), "btnF2", QStringLiteral("F2 - Prorrogação"), [this] { btnF2Click(); });
    btnF3 = NovoBotaoProtegido(pnlCampos(), "btnF3", QStringLiteral("F3 - Cancelar Promoção"), [this] { btnF3Click(); });
    btnPrint = NovoBotaoProtegido(pnlCampos(), "btnPrint", QStringLiteral("Imprimir"), [this] { btnPrintClick(); });
    for (QPushButton *b : {btnF6, btnF2, btnF3, btnPrint})
        rodape->addWidget(b);
    lay->addLayout(rodape);
    // Connected after the list has been filled, so this signal does not set up the first display;
    // novo calls boxOpChange itself for that.
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
}

void TFormEstRelatItensPromocao::FormShow()
{
    TFormConfRelat2::FormShow();
    // Read once per showing and kept, so the queries, the cancellation, the extension and the mark
    // all agree on whether price tables are in use.
    tabelas_ = tConfig::AtTabPreco();
    lblTabela->setVisible(tabelas_);
    boxTabela->setVisible(tabelas_);
    boxTabela->clear();
    if (tabelas_) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM at_planove ORDER BY codigo"), &q, 60);
        for (; !q.Eof(); q.Next())
            boxTabela->addItem(QStringLiteral("%1.%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString().trimmed()));
        boxTabela->setCurrentIndex(0);
    }
    const bool marca = impressao();
    btnF6->setVisible(marca);
    lblNotaF6->setVisible(marca);
    novo();
}

int TFormEstRelatItensPromocao::PlanoEscolhido() const
{
    // Cuts the item text at its first dot, matching the "code.name" form built in FormShow:
    // "3.Atacado" gives 3, and a dot inside the name does no harm. The list is locked while a
    // result is shown, so the value stays that of the search.
    return tabelas_ ? StrToInt2(boxTabela->currentText().section(u'.', 0, 0)) : 0;
}

// Shows just the fields the chosen option needs. Visibility also carries meaning: hora and
// btnProcessarClick treat a hidden time field as not informed, so hiding edtHr2 for the end-date
// option is what makes that search run to 23:59.
void TFormEstRelatItensPromocao::boxOpChange()
{
    const int op = boxOp->currentIndex();
    AcessarVisible({lblDt1, edtDt1, edtHr1}, op == PromocaoPeriodo);
    AcessarVisible({lblDt2, edtDt2}, op == PromocaoPeriodo || op == PromocaoDataFinal);
    edtHr2->setVisible(op == PromocaoPeriodo);
    AcessarVisible({lblCodigo, edtCodigo, edtNome}, op == PromocaoProduto);
}

void TFormEstRelatItensPromocao::edtCodigoExit()
{
    if (edtCodigo->text().trimmed().isEmpty()) {
        edtNome->clear();
        return;
    }
    // only products whose promotion register has a row ending now or later
    RestricaoConsulta vigentes(QStringLiteral("estoque.codigo IN (SELECT ip.codprod FROM ipromoc ip WHERE ip.data2 >= :agora_promo)"),
                               {{QStringLiteral("agora_promo"), QDateTime::currentDateTime()}});
    // The restriction above is not passed as an argument; it acts by being in scope, so it has to
    // be declared before this call and outlive it.
    SQL_Browser(*Dados().Modelo(QStringLiteral("tEstoque")), edtCodigo->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {edtCodigo, edtNome});
}

// Locking the filters while a result is on screen keeps them equal to what was searched.
// PlanoEscolhido and pesquisa read boxTabela and edtCodigo again when an action runs, so a change
// there would make it work on another plan or product.
void TFormEstRelatItensPromocao::filtros(bool ativos)
{
    AcessarEnabled({boxTabela, boxOp, edtDt1, edtHr1, edtDt2, edtHr2, edtCodigo, btnProcessar}, ativos);
}

// Returns to the filter stage. Also called by FormShow, after an extension, when a cancellation
// leaves nothing to list, and when closing a result. The typed filters are not cleared, so a
// search can be repeated with small changes.
void TFormEstRelatItensPromocao::novo()
{
    resultado_ = false;
    tQry.Close();
    dbGrid->SetDataSet(nullptr);
    lblRegistro->clear();
    filtros(true);
    btnF2->setVisible(false);
    btnF3->setEnabled(false);
    btnPrint->setEnabled(false);
    boxOpChange();
    FocusPrin();
}

void TFormEstRelatItensPromocao::btnProcessarClick()
{
    const int op = boxOp->currentIndex();
    QList<QWidget *> exigidos;
    QStringList rotulos;
    if (op == PromocaoPeriodo) {
        exigidos = {edtDt1, edtHr1, edtDt2, edtHr2};
        rotulos = {QStringLiteral("Data Inicial"), QStringLiteral("Hora Inicial"), QStringLiteral("Data Final"), QStringLiteral("Hora Final")};
    } else if (op == PromocaoDataFinal) {
        exigidos = {edtDt2};
        rotulos = {QStringLiteral("Data Final")};
    } else if (op == PromocaoProduto) {
        // The description is filled by the lookup in edtCodigoExit, so requiring it too catches a
        // code for which no product was brought.
        exigidos = {edtCodigo, edtNome};
        rotulos = {QStringLiteral("Código"), QStringLiteral("Descrição do produto")};
    }
    VerificaEdits(exigidos, rotulos);
    if (op == PromocaoPeriodo || op == PromocaoDataFinal) {
        const QDateTime ini = QDateTime(op == PromocaoPeriodo ? edtDt1->Data() : edtDt2->Data(), hora(edtHr1, QTime(0, 0)));
        // Without a usable time the day is taken up to 23:59, as the start is taken from 00:00.
        // For the end-date option, 10/03 therefore becomes 10/03 23:59.
        const QDateTime fim = QDateTime(edtDt2->Data(), hora(edtHr2, QTime(23, 59)));
        // Equal start and end are accepted; just a start later than the end is refused.
        if (op == PromocaoPeriodo && ini > fim)
            Aviso(QStringLiteral("Data/Hora inicial maior que final."));
        inicio_ = op == PromocaoPeriodo ? ini : inicio_;
        fim_ = fim;
        // Kept as text for the report title, because the time field may be hidden or changed by
        // the time of printing. For the end-date option it is "23:59", in step with fim_.
        horaFinal_ = edtHr2->isVisible() ? edtHr2->text().trimmed() : QStringLiteral("23:59");
    }
    // The actions test this copy and not boxOp, so they follow the search that produced the list.
    opcaoPesquisada_ = op;
    pesquisa(0);
}

// Runs the stored search and moves the screen to the result stage. It is called with 0 for a new
// search and with a product code after a cancellation or a mark change, to put the cursor back on
// that product. The flags and buttons change at the end, so a first search that finds nothing
// leaves the filters open.
void TFormEstRelatItensPromocao::pesquisa(int produtoAposLer)
{
    FiltroConsultaPromocao f;
    f.tabelas = tabelas_;
    f.plano = PlanoEscolhido();
    f.opcao = opcaoPesquisada_;
    f.inicio = inicio_;
    f.fim = fim_;
    f.produto = StrToInt2(edtCodigo->text());
    const SqlConsultaPromocao s = MontaConsultaPromocao(f);
    // The grid is detached before tQry is reopened and attached again once the labels and the
    // cursor position are set, so it does not show a half-prepared result.
    dbGrid->SetDataSet(nullptr);
    if (SQL_Consulta(s.sql, s.params, &tQry) == 0) {
        tQry.Close();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    const auto titulo = [&](const char *campo, const QString &texto, const QString &formato = QString()) {
        PropriedadesCampo &p = tQry.Propriedades(QString::fromLatin1(campo));
        p.displayLabel = texto;
        if (!formato.isEmpty()) p.displayFormat = formato;
    };
    titulo("CODIGO", QStringLiteral("Código"));
    titulo("NOME", QStringLiteral("Descrição"));
    tQry.Propriedades(QStringLiteral("NOME")).displayWidth = 35;
    titulo("DATA1", QStringLiteral("Início"), QStringLiteral("dd/MM/yyyy hh:mm"));
    titulo("DATA2", QStringLiteral("Fim"), QStringLiteral("dd/MM/yyyy hh:mm"));
    tQry.Propriedades(QStringLiteral("DATA1")).displayWidth = 17;
    tQry.Propriedades(QStringLiteral("DATA2")).displayWidth = 17;
    titulo("CUSTO", QStringLiteral("Custo"), QStringLiteral("#,##0.00"));
    titulo("VENDA", QStringLiteral("Venda"), QStringLiteral("#,##0.00"));
    titulo("PROMOCV", QStringLiteral("Promoção"), QStringLiteral("#,##0.00"));
    titulo("QUANT", QStringLiteral("Quant.Inicial"), QStringLiteral("#,##0.000"));
    titulo("QUANTVND", QStringLiteral("Quant.Vendida"), QStringLiteral("#,##0.000"));
    if (tabelas_)
        titulo("COD_ATPRECO", QStringLiteral("Tabela de Preço"));
    PropriedadesCampo &imp = tQry.Propriedades(QStringLiteral("FLAG_PROMO"));
    imp.displayLabel = QStringLiteral("Impressão");
    imp.visible = impressao();
    // Shows "Sim" for a stored "1" and "Não" for other contents, including an empty field.
    imp.onGetText = [](const TField &c) { return c.AsString().trimmed() == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    if (produtoAposLer > 0)
        tQry.Locate(QStringLiteral("CODIGO"), produtoAposLer);
    dbGrid->SetDataSet(&tQry);
    lblRegistro->setText(QStringLiteral("%1 Registros.").arg(tQry.RecordCount()));
    resultado_ = true;
    filtros(false);
    // Extension works on promotions ending on one given day, which just the end-date search
    // provides.
    btnF2->setVisible(opcaoPesquisada_ == PromocaoDataFinal);
    btnF3->setEnabled(true);
    btnPrint->setEnabled(true);
}

// Returns 0 when there is no result or no row. Callers take zero or less as nothing selected.
int TFormEstRelatItensPromocao::produtoAtual() const
{
    return resultado_ && tQry.Active() && !tQry.IsEmpty() ? tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger() : 0;
}

void TFormEstRelatItensPromocao::btnF3Click()
{
    const int produto = produtoAtual();
    if (produto <= 0)
        return;
    if (!pergunta(QStringLiteral("Confirma cancelamento da promoção no item selecionado?")))
        return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
    // Both dates are copied out of the row before the cancellation, since pesquisa reopens tQry
    // afterwards. Together with the product and the plan they tell which promotion to cancel.
    const QDateTime d1 = tQry.FieldByName(QStringLiteral("DATA1")).AsDateTime();
    const QDateTime d2 = tQry.FieldByName(QStringLiteral("DATA2")).AsDateTime();
    try {
        CancelaPromocao(tabelas_, PlanoEscolhido(), produto, d1, d2);
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        // EAbort passes through above without this message, as it is a deliberate stop. Other
        // exceptions are announced here and then rethrown, so the list is not read again after a
        // failure.
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    }
    try {
        pesquisa(produto);
    } catch (const EAbort &) {
        // nothing left to list: back to a new search
        novo();
    }
}

void TFormEstRelatItensPromocao::btnF2Click()
{
    // The button is hidden for the other options; this check repeats the rule because fim_ is used
    // below as the single end day.
    if (!resultado_ || opcaoPesquisada_ != PromocaoDataFinal)
        return;
    TFormEstPromocao_Prorrogacao d(this);
    Dialogos::Executa(d);
    if (!d.Confirmado())
        return;
    const int escolha = EscolheOpcao(QStringLiteral("Informe a forma prorrogação desejada:"),
                                     {QStringLiteral("&1.Prorrogar somente produto selecionado."),
                                      QStringLiteral("&2.Prorrogar todos os produtos da pesquisa")});
    // A negative choice means the question was dismissed. Aviso ends the method here, so nothing
    // below runs.
    if (escolha < 0)
        Aviso(QStringLiteral("Prorrogação cancelada!"));
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando..."));
    try {
        // Choice 0 passes the code of the current row, for example 152; choice 1 passes 0, which
        // stands for the whole search. Just the date of fim_ goes along, without its time.
        ProrrogaPromocoes(tabelas_, PlanoEscolhido(), fim_.date(), d.NovoFim(), escolha == 0 ? produtoAtual() : 0);
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    }
    // The listed end dates are outdated after an extension, so the screen returns to the filters
    // instead of repeating the search.
    novo();
}

void TFormEstRelatItensPromocao::btnF6Click()
{
    const int produto = produtoAtual();
    if (produto <= 0 || !impressao())
        return;
    const QString marca = tQry.FieldByName(QStringLiteral("FLAG_PROMO")).AsString().trimmed();
    // Passes the present state of the mark: an empty field or "0" is unmarked, other contents are
    // marked. The search is then repeated so that the column shows the new state.
    AlternaImpressaoPromocao(tabelas_, PlanoEscolhido(), produto, !marca.isEmpty() && marca != QLatin1String("0"));
    pesquisa(produto);
}

void TFormEstRelatItensPromocao::btnPrintClick()
{
    if (!resultado_ || tQry.IsEmpty())
        return;
    // For the end-date option the title joins the day and horaFinal_, as in "Itens em Promoção a
    // Findar em 10/03/2024 23:59".
    const QString titulo =
        opcaoPesquisada_ == PromocaoDataFinal
            ? QStringLiteral("Itens em Promoção a Findar em %1 %2").arg(fim_.date().toString(QStringLiteral("dd/MM/yyyy")), horaFinal_)
            : QStringLiteral("Itens em Promoção entre %1 a %2")
                  .arg(inicio_.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), fim_.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    SQL_Totaliza(titulo, tQry, QString(), QString(), QStringLiteral("QUANT;QUANTVND"));
}

// With a result on screen, the first attempt to close goes back to the filters and is refused; the
// next one closes the form.
bool TFormEstRelatItensPromocao::FormCloseQuery()
{
    if (!resultado_)
        return true;
    novo();
    return false;
}

// ---- extension ---------------------------------------------------------------------

TFormEstPromocao_Prorrogacao::TFormEstPromocao_Prorrogacao(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormEstPromocao_Prorrogacao"));
    setWindowTitle(QStringLiteral("Promoção"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoTituloTela(pnlCampos(), QStringLiteral("Assistente para Prorrogação"));
    lay->addWidget(titulo);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Data/Hora Final:"), pnlCampos()));
    edtDt = NovoControle<TEditDate>(pnlCampos(), QStringLiteral("edtDt"));
    edtDt->setAccessibleName(QStringLiteral("Data"));
    edtHora = NovoEdit(pnlCampos(), "edtHora", 8);
    edtHora->setAccessibleName(QStringLiteral("Hora"));
    h->addWidget(edtDt);
    h->addWidget(edtHora);
    lay->addLayout(h);
}

// Built from the fields at each call. The opener reads it after the dialog has closed, which works
// because it still holds the dialog object.
QDateTime TFormEstPromocao_Prorrogacao::NovoFim() const
{
    return QDateTime(edtDt->Data(), LeHoraDigitada(edtHora->text()));
}

void TFormEstPromocao_Prorrogacao::ProcessarRelat()
{
    VerificaEdits({edtDt, edtHora}, {QStringLiteral("Data"), QStringLiteral("Hora")});
    if (!NovoFim().isValid())
        Aviso(QStringLiteral("Hora informada está inválida: '%1'.\nVerifique e tente novamente.").arg(edtHora->text()));
    // Set just before accepting, so the opener can tell a confirmed dialog from one that was
    // closed, for which this stays false.
    confirmado_ = true;
    accept();
}

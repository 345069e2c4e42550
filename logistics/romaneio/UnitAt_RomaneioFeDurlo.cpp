/*
 * Settles a manifest customer by customer against the open consignment. Choosing a customer loads
 * the consignment and its items into itens_; the include button records effected, returned and
 * added quantities there, and calcular refreshes balances, subtotals and the total. The grid is a
 * picture of itens_ in the same order, row n being itens_[n - 1]. F7 saves the customer and clears
 * the screen for the next one, F6 takes the effected items into a sales order, and the closing
 * button ends the whole manifest and prints its report. FormShow must run first, as it sets the
 * route that limits the customer search.
 */
#include "logistics/romaneio/UnitAt_RomaneioFeDurlo.h"

#include "logistics/documento/Romaneio.h"
#include "logistics/romaneio/UnitAt_RomaneioCon.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAt_PedLancto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Column positions of the grid. They must follow the order in SetColunas, SetLarguras and the row
// built in mostraGrade, since calcular writes cells by these indexes.
enum { cCodigo, cDescricao, cUn, cConsignado, cManifesto, cEfetivado, cUnitario, cSubtotal, cDevolvido, cInclusao, cConsigIni, cManifIni };

QString qt(Currency c) { return CurrToStr2(3, c); }

TEditNum *quantidade(QWidget *p, const char *nome)
{
    auto *e = NovoControle<TEditNum>(p, nome);
    e->SetDecimais(3);
    e->SetNegativo(false);
    e->setMaximumWidth(90);
    return e;
}

} // namespace

TFormAt_RomaneioFeDurlo::TFormAt_RomaneioFeDurlo(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_RomaneioFeDurlo"));
    setWindowTitle(QStringLiteral("Finalização do Manifesto"));
    setPergunta(QStringLiteral("Dados OK?"));
    auto *lay = new QVBoxLayout(pnlCampos());
    QWidget *p = pnlCampos();
    lay->addWidget(new QLabel(QStringLiteral("Módulo para Conclusão/Fechamento."), p));
    lblSubTitulo = NovoRotulo(p, "lblSubTitulo");
    lay->addWidget(lblSubTitulo);
    auto *cab = new QWidget(p);
    auto *g = new QGridLayout(cab);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), cab), 0, 0);
    edtResp = NovoEditDigitos(cab, "edtResp", 6);
    edtResp->setMaximumWidth(80);
    g->addWidget(edtResp, 0, 1);
    edtNomeResp = NovoPainel(cab, "edtNomeResp", 250);
    g->addWidget(edtNomeResp, 0, 2);
    g->setColumnStretch(2, 1);
    lblTot = NovoRotulo(cab, "lblTot", QStringLiteral("Efetivado:"));
    g->addWidget(lblTot, 0, 3);
    edtTot = NovoControle<TEditNum>(cab, "edtTot");
    // Filled by calcular alone, so it neither accepts typing nor takes the focus.
    edtTot->setReadOnly(true);
    edtTot->setFocusPolicy(Qt::NoFocus);
    g->addWidget(edtTot, 0, 4);
    lay->addWidget(cab);
    lay->addWidget(new QLabel(QStringLiteral("Observação (especificado no registro da Consignação):"), p));
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(50);
    lay->addWidget(edtObs);
    auto *item = new QWidget(p);
    auto *gi = new QGridLayout(item);
    gi->setContentsMargins(0, 0, 0, 0);
    edtCodprod = NovoEditDigitos(item, "edtCodprod", 6);
    edtCodprod->setMaximumWidth(80);
    edtProdNome = NovoPainel(item, "edtProdNome", 200);
    edtUnProd = NovoPainel(item, "edtUnProd", 30);
    edtEfetivado = quantidade(item, "edtEfetivado");
    edtDevolvido = quantidade(item, "edtDevolvido");
    edtIncluido = quantidade(item, "edtIncluido");
    btnIncluir = NovoBotao(item, "btnIncluir", QStringLiteral("Incluir"));
    // Label and field share a column, label above; c moves on after the field and ends at 6, where
    // the include button goes.
    int c = 0;
    for (const auto &[rotulo, w] : {std::pair{"Cód.Item:", static_cast<QWidget *>(edtCodprod)}, std::pair{"", static_cast<QWidget *>(edtProdNome)},
                                    std::pair{"Un.:", static_cast<QWidget *>(edtUnProd)}, std::pair{"Efetivado:", static_cast<QWidget *>(edtEfetivado)},
                                    std::pair{"Devolvido:", static_cast<QWidget *>(edtDevolvido)},
                                    std::pair{"Inclusão:", static_cast<QWidget *>(edtIncluido)}}) {
        gi->addWidget(new QLabel(QString::fromUtf8(rotulo), item), 0, c);
        gi->addWidget(w, 1, c++);
    }
    gi->setColumnStretch(1, 1);
    gi->addWidget(btnIncluir, 1, c);
    lay->addWidget(item);
    tgrid = NovoControle<tGrade>(p, "tgrid");
    tgrid->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Consignado"),
                       QStringLiteral("Manifesto"), QStringLiteral("Efetivado"), QStringLiteral("Unitário"), QStringLiteral("Subtotal"),
                       QStringLiteral("Devolvido"), QStringLiteral("Inclusão"), QString(), QString()});
    tgrid->SetLarguras({70, 280, 40, 85, 85, 85, 85, 85, 85, 85, -1, -1});
    tgrid->ExpandirColuna(cDescricao);
    lay->addWidget(tgrid, 1);

    // the base's confirm button saves the customer (F7); the others before it
    auto *botoes = Controle<QWidget>("pnlBotoes");
    // The cast gives null for any other kind of layout, so the base's button panel must keep a box
    // layout.
    auto *lb = qobject_cast<QBoxLayout *>(botoes->layout());
    // Must be fetched under the base's name before the next line renames it.
    btnF7 = Controle<QPushButton>("btnOK");
    btnF7->setObjectName(QStringLiteral("btnF7"));
    btnF7->setText(QStringLiteral("F7 - Salvar Lançamento"));
    btnHistoricoItem = NovoBotao(botoes, "btnHistoricoItem", QStringLiteral("Histórico de Item"));
    btnF6 = NovoBotao(botoes, "btnF6", QStringLiteral("F6 - Gerar Pedido"));
    btnEncerra = NovoBotao(botoes, "btnEncerra", QStringLiteral("Encerramento do Romaneio"));
    // Positions 1, 2 and 3, which keeps the buttons in the order of this list.
    for (int i = 0; QPushButton *b : {btnHistoricoItem, btnF6, btnEncerra}) lb->insertWidget(1 + i++, b);

    using F = TFormAt_RomaneioFeDurlo;
    AoClicarProtegido(btnIncluir, this, &F::btnIncluirClick);
    AoClicarProtegido(btnHistoricoItem, this, &F::btnHistoricoItemClick);
    AoClicarProtegido(btnF6, this, &F::btnF6Click);
    AoClicarProtegido(btnEncerra, this, &F::btnEncerraClick);
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtCodprod, [this] { edtCodprodExit(); });
}

void TFormAt_RomaneioFeDurlo::FormShow()
{
    TFormConfRelat2::FormShow();
    TQuery q;
    fman_Cabecalho(Tag(), q);
    // Kept for edtRespExit, which accepts only customers of this route.
    rota_ = q.FieldByName(QStringLiteral("rota")).AsInteger();
    lblSubTitulo->setText(QStringLiteral("Manifesto nº %1").arg(Tag(), 4, 10, QLatin1Char('0')) + QStringLiteral(" emitido em ") +
                          q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" :: Rota: ") + QString::number(rota_) + u'.' + q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    novo();
}

// Returns to the state before a customer is chosen. itens_ is emptied before the grid and the
// total are redrawn, which also hides F6 and the total. FormCloseQuery lets the window close once
// this has run.
void TFormAt_RomaneioFeDurlo::novo()
{
    consignacao_ = 0;
    itens_.clear();
    for (QLineEdit *e : {edtResp, edtCodprod}) e->clear();
    for (QLabel *l : {edtNomeResp, edtProdNome, edtUnProd}) l->clear();
    for (TEditNum *e : {edtEfetivado, edtDevolvido, edtIncluido}) e->SetValor(Currency(0));
    edtObs->clear();
    mostraGrade();
    calcular();
    // btnIncluirClick disables this field, and a disabled widget cannot take the focus, so it is
    // enabled first.
    edtResp->setEnabled(true);
    edtResp->setFocus();
}

void TFormAt_RomaneioFeDurlo::mostraGrade()
{
    // Remembers the selected row across the rebuild and limits it to the new size: row 5 becomes
    // row 3 when three items remain.
    const int atual = tgrid->Vazia() ? 1 : tgrid->Row();
    tgrid->Limpar();
    for (const ItemManifestoConsig &i : itens_)
        tgrid->Adicionar({QString::number(i.codigo), i.nome, i.un, qt(i.consignado), qt(i.manifesto), qt(i.efetivado), CurrToStr2(i.unitario),
                          CurrToStr2(i.subtotal), qt(i.devolvido), qt(i.inclusao), qt(i.consignadoInicial), qt(i.manifestoInicial)});
    if (!tgrid->Vazia()) tgrid->SetRow(qMin(atual, int(itens_.size())));
}

// Reloads everything for the typed customer, throwing away quantities entered so far. That does no
// harm to work in progress because the field is locked once an item has been included.
void TFormAt_RomaneioFeDurlo::edtRespExit()
{
    consignacao_ = 0;
    edtNomeResp->clear();
    if (!edtResp->text().trimmed().isEmpty()) {
        TTabela *m = Dados().Modelo(QStringLiteral("tPessoa"));
        // The route clause is in scope just for this block, around the customer search.
        RestricaoConsulta r(QStringLiteral(" WHERE cliente.at_rota = :rota"), {{QStringLiteral("rota"), rota_}});
        // Without a pick both fields are cleared; the code then reads as 0 and the method ends
        // below with an empty grid.
        if (!m || !SQL_Browser(*m, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, edtNomeResp})) {
            edtResp->clear();
            edtNomeResp->clear();
        }
    }
    // Emptied before the early return, so the items and note of the previous customer do not stay
    // on screen under another name.
    itens_.clear();
    edtObs->clear();
    mostraGrade();
    calcular();
    const int resp = StrToInt2(edtResp->text());
    if (resp <= 0) return;
    QString aviso;
    // A notice does not stop the loading. With no open consignment the number stays at 0 and the
    // items are still shown, but checkConsig then refuses any entry.
    consignacao_ = fman_Consignacao(resp, &aviso);
    if (!aviso.isEmpty()) Alo(aviso);
    if (consignacao_ > 0) edtObs->setPlainText(fman_ObsConsignacao(consignacao_));
    itens_ = fman_Itens(Tag(), consignacao_);
    // The rows must exist before calcular, which writes into their cells.
    mostraGrade();
    calcular();
}

// Relies on Aviso leaving the calling handler as well, so code after this call can count on an
// open consignment.
void TFormAt_RomaneioFeDurlo::checkConsig() const
{
    if (consignacao_ <= 0)
        Aviso(QStringLiteral("Não há registro de consignação em Aberto para o cliente selecionado.\nNão é possível concluir a solicitação."));
}

// Checks that the product exists in stock records; whether it belongs to this manifest is tested
// in btnIncluirClick.
void TFormAt_RomaneioFeDurlo::edtCodprodExit()
{
    edtProdNome->clear();
    edtUnProd->clear();
    if (itens_.isEmpty() || edtCodprod->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"));
    if (!m || !SQL_Browser(*m, edtCodprod->text(), QStringLiteral("CODIGO;NOME;UN"), {edtCodprod, edtProdNome, edtUnProd})) {
        edtCodprod->clear();
        edtProdNome->clear();
        edtUnProd->clear();
    }
}

void TFormAt_RomaneioFeDurlo::btnIncluirClick()
{
    VerificaEdits({edtResp, edtCodprod}, {QStringLiteral("Cliente"), QStringLiteral("Código")});
    checkConsig();
    const int produto = StrToInt2(edtCodprod->text());
    int linha = -1;
    for (int i = 0; i < itens_.size(); ++i)
        if (itens_[i].codigo == produto) linha = i;
    // Aviso has to leave the method here, as linha is used as an index from now on.
    if (linha < 0) Aviso(QStringLiteral("Registro não encontrado."));
    const Currency e = edtEfetivado->Valor(), d = edtDevolvido->Valor(), i = edtIncluido->Valor();
    // Receives the item still holding its earlier quantities; a refusal leaves itens_ unchanged.
    fman_ChecaLancamento(itens_[linha], e, d, i);
    // All three at zero is allowed after a confirmation, which makes it possible to undo an
    // earlier entry of the item.
    if ((e + d + i).isZero() && !pergunta(QStringLiteral("O lançamento atual não contém valores transacionais.\nDeseja continuar?"))) return;
    // Replaces the earlier values instead of adding to them: entering 3 and later 2 for the same
    // product leaves 2.
    itens_[linha].efetivado = e;
    itens_[linha].devolvido = d;
    itens_[linha].inclusao = i;
    // From the first entry on the customer is fixed, because leaving that field would reload the
    // items.
    edtResp->setEnabled(false);
    // The total is worked out first, so that the rebuilt grid already shows the new balances.
    // SetRow comes last because mostraGrade restores the former row.
    calcular();
    mostraGrade();
    tgrid->SetRow(linha + 1);
    edtCodprod->clear();
    edtProdNome->clear();
    edtUnProd->clear();
    for (TEditNum *x : {edtEfetivado, edtDevolvido, edtIncluido}) x->SetValor(Currency(0));
    edtCodprod->setFocus();
}

// Recomputes through fman_Calcula and rewrites three columns in place, so the grid must already
// have a row for each item. F6 and the total are visible only while the total is above zero.
Currency TFormAt_RomaneioFeDurlo::calcular()
{
    const Currency total = fman_Calcula(itens_);
    for (int l = 0; l < itens_.size(); ++l) {
        const ItemManifestoConsig &i = itens_[l];
        tgrid->SetCells(cConsignado, l + 1, qt(i.consignado));
        tgrid->SetCells(cManifesto, l + 1, qt(i.manifesto));
        tgrid->SetCells(cSubtotal, l + 1, CurrToStr2(i.subtotal));
    }
    const bool mostra = total > Currency(0);
    for (QWidget *w : std::initializer_list<QWidget *>{btnF6, lblTot, edtTot}) w->setVisible(mostra);
    edtTot->SetValor(total);
    return total;
}

void TFormAt_RomaneioFeDurlo::btnHistoricoItemClick()
{
    if (itens_.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Takes the selected row, which exists because an empty list was refused above.
    const ItemManifestoConsig &i = itens_[tgrid->Row() - 1];
    TQuery q;
    fman_HistoricoItem(Tag(), consignacao_, i.codigo, q);
    RotulaCampos(q, {{"data", "Data"}, {"quant", "Quantidade"}, {"movimento", "Movimento"}, {"usuario", "Usuário"}});
    SQL_ExibeResultado(q, QStringLiteral("Histórico de Item :: ") + QString::number(i.codigo) + u'.' + i.nome);
}

// Opens the sales order form prefilled with the customer and the effected items. It leaves the
// entered quantities as they are; saving them remains the task of F7.
void TFormAt_RomaneioFeDurlo::btnF6Click()
{
    if (calcular() <= Currency(0)) Aviso(QStringLiteral("Não foi encontrado registro de efetivação."));
    auto f = std::make_unique<TFormAt_PedLancto>(this);
    f->conduzido = true;
    f->edtResp->setText(edtResp->text());
    // Setting the text does not fire the leave handler, so it is called directly, here and for the
    // plan below.
    f->edtRespExit();
    // The sale's items live outside the form, so leftovers are removed before this customer's are
    // added.
    ve_Venda().itens.clear();
    if (const int plano = fman_PlanoDoPedido(); plano > 0) {
        f->edtPlanove->setText(QString::number(plano));
        f->edtPlanoveExit();
    }
    for (const ItemManifestoConsig &i : itens_) {
        // Items merely returned or added do not belong in the order.
        if (i.efetivado <= Currency(0)) continue;
        TQuery e;
        fman_DadosDoItemNoPedido(i.codigo, e);
        // The index returned ties the new item to the grid line drawn for it. The unit price is
        // the one held by the manifest item, while unit of measure, tax code and discount flag
        // come from the product query.
        const int k = ve_IncluiItem(i.codigo, i.nome, e.FieldByName(QStringLiteral("un")).AsString().trimmed(),
                                    e.FieldByName(QStringLiteral("icms_sai")).AsString().trimmed(), i.efetivado, Currency(1), 0, 0, i.unitario,
                                    i.unitario, QStringLiteral("$"), Currency(0),
                                    e.FieldByName(QStringLiteral("descplano")).AsString().trimmed() == QLatin1String("1"), QString(), 0);
        f->lancarNoGrid(k);
    }
    // Run once after the loop, when the items are complete.
    f->atuTot();
    f->SetTag(0);
    f->conduzido = true;
    Dialogos::Executa(*f);
}

void TFormAt_RomaneioFeDurlo::ProcessarRelat()
{
    // If saving throws, novo is not reached and the entries stay available for another try.
    fman_SalvaCliente(Tag(), consignacao_, itens_, edtObs->toPlainText());
    novo();
}

void TFormAt_RomaneioFeDurlo::btnEncerraClick()
{
    if (!pergunta(QStringLiteral("Confirma o encerramento do Romaneio?\nObs.: A operação não poderá ser desfeita."))) return;
    fman_Encerra(Tag());
    TFormAt_RomaneioCon::relatFechtoDurlo(Tag());
    // Must come before close(): with items still listed, FormCloseQuery would ask and keep the
    // window open.
    novo();
    close();
}

// With items on screen, closing never succeeds at once. A yes abandons the customer and empties
// the screen but still returns false, so the window goes back to choosing a customer; the next
// attempt finds no items and closes.
bool TFormAt_RomaneioFeDurlo::FormCloseQuery()
{
    if (itens_.isEmpty()) return true;
    if (pergunta(QStringLiteral("Deseja abandonar o lançamento?"))) novo();
    return false;
}

/*
 * Shows one sale in full: header, items, cancelled items, receivables and payments, with printing
 * and the replacement of an item. Abrir sets the sale code and runs the window modally; FormShow
 * then loads the datasets one after another and fills panels that are found by field name. What
 * the header says about cancellation and fiscal document decides whether an item may be replaced,
 * and that decision also enters the query of the cancelled items. The choice of optional item
 * columns is stored and applied again whenever the items are opened.
 */
#include "sales/consultas/UnitVndVenda.h"

#include "sales/documento/Venda.h"
#include "sales/documento/VendasVarejo.h"
#include "sales/pedidos/ImpressaoAtacado.h"

#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Pesquisa.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name under which the column choices are kept; tItensAfterOpen reads them and mFieldClick
// writes them with this same key.
const char *const kTabelaCampos = "ViewVendaItem";
// the optional columns of the items grid and their menu captions
const char *const kOpcionais[][2] = {{"SITUACAO", "Situação"}, {"UN", "Unidade"}, {"CODAUX1", "Cód.Aux.1"},
                                     {"CODAUX2", "Cód.Aux.2"}, {"CODAUX3", "Cód.Aux.3"}};

// Trimmed, so that a field holding just blanks counts as empty in the tests below.
QString txt(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
int num(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); }

// The grid belongs to its parent widget, but the dataset is a member of the window, which is why
// the destructor has to detach the two.
TDbGrid *grade(QWidget *pai, const char *nome, TQuery *ds)
{
    auto *g = new TDbGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSet(ds);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

TFormVndVenda::TFormVndVenda(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormVndVenda"));
    setWindowTitle(QStringLiteral("Venda"));
    auto *lay = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    // The panels are named "edt" plus the field name. Several have no member of their own and are
    // reached through painel(), so a renamed panel is no longer found in FormShow.
    const auto panel = [this](const QString &nome) { return NovoPainel(this, nome, 70); };
    // Puts a caption and its value in neighbouring cells; largura widens the value alone, so a
    // pair takes 1 + largura columns.
    const auto par = [&](int linha, int coluna, QLabel *rotulo, QLabel *valor, int largura = 1) {
        cab->addWidget(rotulo, linha, coluna);
        cab->addWidget(valor, linha, coluna + 1, 1, largura);
    };
    par(0, 0, new QLabel(QStringLiteral("Cód. Cliente:"), this), panel(QStringLiteral("edtRESP")));
    edtNome = panel(QStringLiteral("edtNome"));
    par(0, 2, new QLabel(QStringLiteral("Nome/Razão Social:"), this), edtNome, 3);
    par(0, 6, new QLabel(QStringLiteral("Supervisor:"), this), panel(QStringLiteral("edtSUPERVISOR")));
    par(1, 0, new QLabel(QStringLiteral("Dependente:"), this), panel(QStringLiteral("edtDEPNOME")), 3);
    par(1, 4, new QLabel(QStringLiteral("Número:"), this), panel(QStringLiteral("edtCODIGO")));
    par(1, 6, new QLabel(QStringLiteral("Emissão:"), this), panel(QStringLiteral("edtDATA")));
    par(2, 0, new QLabel(QStringLiteral("Condição:"), this), panel(QStringLiteral("edtCONDICAO")));
    lblCodOff = NovoRotulo(this, "lblCodOff", QStringLiteral("Caixa Off:"));
    edtCodOff = panel(QStringLiteral("edtCodOff"));
    par(2, 2, lblCodOff, edtCodOff);
    lblSerialECF = NovoRotulo(this, "lblSerialECF", QStringLiteral("Dados ECF:"));
    edtSerialECF = panel(QStringLiteral("edtSerialECF"));
    par(2, 4, lblSerialECF, edtSerialECF);
    lay->addLayout(cab);

    lay->addWidget(NovoTitulo(this, "", QStringLiteral("Visualização dos Itens")));
    gridItens = grade(this, "gridItens", &tItens);
    lay->addWidget(gridItens, 3);
    lblItensCa = NovoTitulo(this, "", QStringLiteral("Itens Cancelados"));
    lblItensCa->setObjectName(QStringLiteral("lblItensCa"));
    lay->addWidget(lblItensCa);
    gridItensCa = grade(this, "gridItensCa", &tItensCa);
    lay->addWidget(gridItensCa, 1);

    auto *tot = new QHBoxLayout;
    pnlTotalGeral = panel(QStringLiteral("pnlTotalGeral"));
    lblDescAcresItem = panel(QStringLiteral("lblDescAcresItem"));
    pnlTotal = panel(QStringLiteral("pnlTotal"));
    for (QLabel *p : {pnlTotalGeral, lblDescAcresItem, pnlTotal})
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tot->addWidget(new QLabel(QStringLiteral("Total Itens:"), this));
    tot->addWidget(pnlTotalGeral);
    tot->addWidget(new QLabel(QStringLiteral("Desc./Acres. Itens:"), this));
    tot->addWidget(lblDescAcresItem);
    tot->addWidget(new QLabel(QStringLiteral("Desc./Acrés.:"), this));
    tot->addWidget(panel(QStringLiteral("edtDESCACRES")));
    tot->addWidget(new QLabel(QStringLiteral("Total:"), this));
    tot->addWidget(pnlTotal);
    tot->addStretch();
    lay->addLayout(tot);

    auto *baixo = new QGridLayout;
    baixo->addWidget(NovoTitulo(this, "", QStringLiteral("Contas a Receber")), 0, 0);
    baixo->addWidget(NovoTitulo(this, "", QStringLiteral("Forma de Pagamento")), 0, 1);
    gridRec = grade(this, "gridRec", &tRec);
    gridMovto = grade(this, "gridMovto", &tMovto);
    baixo->addWidget(gridRec, 1, 0);
    baixo->addWidget(gridMovto, 1, 1);
    lay->addLayout(baixo, 1);
    lblObs = NovoTitulo(this, "", QStringLiteral("Observação"));
    lblObs->setObjectName(QStringLiteral("lblObs"));
    lay->addWidget(lblObs);
    edtObs = NovoControle<QPlainTextEdit>(this, "edtObs");
    edtObs->setReadOnly(true);
    edtObs->setMaximumHeight(60);
    lay->addWidget(edtObs);
    lblVendaCancelada1 = NovoRotulo(this, "lblVendaCancelada1");
    lblVendaCancelada2 = NovoRotulo(this, "lblVendaCancelada2");
    // Both lines start hidden, and FormShow shows them for a cancelled sale.
    for (QLabel *l : {lblVendaCancelada1, lblVendaCancelada2}) {
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        l->hide();
        lay->addWidget(l);
    }

    auto *botoes = new QHBoxLayout;
    btnF3 = new QPushButton(QStringLiteral("F3 - Substituir ítem"), this);
    btnF3->setObjectName(QStringLiteral("btnF3"));
    btnPrint = new QPushButton(QStringLiteral("Imprimir"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnF3, btnPrint, btnFechar}) {
        // Push buttons in a QDialog are auto-default, and Enter could otherwise press one of them,
        // including the item replacement.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    lay->addLayout(botoes);
    // Hidden until FormShow finds the sale eligible. The hidden state is more than looks: FormShow
    // reads it again when it opens the cancelled items.
    btnF3->hide();

    popupFields = new QMenu(this);
    popupFields->setObjectName(QStringLiteral("popupFields"));
    const auto item = [this](const QString &campo, const QString &texto, bool marcado) {
        QAction *a = popupFields->addAction(texto);
        // The object name is the link between menu and column: mFieldClick cuts the prefix off to
        // get the field, and tItensAfterOpen builds the name to find the action.
        a->setObjectName(QStringLiteral("mField") + campo);
        a->setCheckable(true);
        a->setChecked(marcado);
    };
    // Code and description start ticked, the optional columns unticked; tItensAfterOpen then ticks
    // the stored choices.
    item(QStringLiteral("CODIGO"), QStringLiteral("Código"), true);
    item(QStringLiteral("NOME"), QStringLiteral("Descrição"), true);
    for (const auto &o : kOpcionais)
        item(QString::fromLatin1(o[0]), QString::fromUtf8(o[1]), false);
    connect(popupFields, &QMenu::triggered, this, [this](QAction *a) { mFieldClick(a); });
    // A click on a heading opens the column menu at the mouse, provided there are items to show.
    connect(gridItens->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        if (tItens.Active() && !tItens.IsEmpty()) popupFields->popup(QCursor::pos());
    });
    AoClicarProtegido(btnF3, [this] { btnF3Click(); });
    AoClicarProtegido(btnPrint, [this] { btnPrintClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFormVndVenda::~TFormVndVenda()
{
    // the grids outlive the datasets (child widgets go with the base class)
    for (TDbGrid *g : {gridItens, gridItensCa, gridRec, gridMovto})
        g->SetDataSet(nullptr);
}

void TFormVndVenda::Abrir(int venda)
{
    TFormVndVenda f(TFormPadrao::JanelaPrincipal());
    // Must be set before the window runs, because FormShow loads everything by this code. The
    // window lives on the stack and is gone when Abrir returns.
    f.CodVenda = venda;
    Dialogos::Executa(f);
}

QLabel *TFormVndVenda::painel(const char *campo) const { return Controle<QLabel>(QStringLiteral("edt") + QString::fromLatin1(campo)); }

void TFormVndVenda::FormShow()
{
    SetAutoAjuste(true);
    TFormPadrao::FormShow();
    // The auxiliary codes take the caption they have in the tEstoque model; where the model, the
    // field or the action is absent, the caption given in the constructor stays.
    if (TTabela *e = Dados().Modelo(QStringLiteral("tEstoque")))
        for (int i = 1; i <= 3; ++i)
            if (const TField *f = e->FindField(QStringLiteral("CODAUX%1").arg(i)))
                if (QAction *a = findChild<QAction *>(QStringLiteral("mFieldCODAUX%1").arg(i))) a->setText(f->DisplayLabel());
    MsgStatus(QStringLiteral("Aguarde, acessando o Banco de Dados..."));
    // Lives until FormShow ends, and so spans the early return below as well as the later status
    // messages.
    MsgStatusEscopo limpa;

    AbreVendaVarejo(CodVenda, tVenda);
    // With no such sale the window stays open with its panels unfilled, and no further query is
    // made.
    if (tVenda.IsEmpty()) return;
    // The code is padded to four digits: 12 gives "Venda de 0012-" followed by the name. A sale
    // with an NFC-e replaces this title further down.
    if (num(tVenda, "funario") > 0)
        setWindowTitle(QStringLiteral("Venda de ") + QStringLiteral("%1").arg(num(tVenda, "funario"), 4, 10, QLatin1Char('0')) +
                       QStringLiteral("-") + txt(tVenda, "funario_nome"));
    QString nome = QStringLiteral(" ") + txt(tVenda, "Nome");
    // When the sale has an itemse, it is added to the name in brackets, with colour and plate if
    // filled, in the form "Name  [7 - description colour - plate]".
    if (num(tVenda, "itemse") > 0) {
        nome += QStringLiteral("  [") + txt(tVenda, "itemse") + QStringLiteral(" - ") + txt(tVenda, "itemse_nome");
        if (!txt(tVenda, "cor").isEmpty()) nome += QStringLiteral(" ") + txt(tVenda, "cor");
        if (!txt(tVenda, "placa").isEmpty()) nome += QStringLiteral(" - ") + txt(tVenda, "placa");
        nome += QStringLiteral("]");
    }
    edtNome->setText(nome);
    // The names serve twice, as field of tVenda and as suffix of the panel, so both must exist for
    // an entry added here.
    for (const char *c : {"RESP", "SUPERVISOR", "DEPNOME", "CODIGO", "DATA", "CONDICAO"})
        painel(c)->setText(tVenda.FieldByName(QString::fromLatin1(c)).DisplayText());
    const Currency descVenda = tVenda.FieldByName(QStringLiteral("DESCACRES")).AsCurrency();
    painel("DESCACRES")->setText(CurrToStr2(descVenda));
    // The stored total is shown while the items load; the sum worked out from them replaces it
    // below.
    pnlTotal->setText(CurrToStr2(tVenda.FieldByName(QStringLiteral("TOTAL")).AsCurrency()) + QStringLiteral(" "));

    const QString obs = txt(tVenda, "OBS");
    edtObs->setPlainText(obs);
    edtObs->setVisible(!obs.isEmpty());
    lblObs->setVisible(!obs.isEmpty());

    const QString cancelado = txt(tVenda, "CANCELADO");
    // A filled CANCELADO is what marks the sale as cancelled, and its text is shown as the moment
    // of cancellation.
    const bool cancelada = !cancelado.isEmpty();
    lblVendaCancelada1->setVisible(cancelada);
    lblVendaCancelada2->setVisible(cancelada);
    lblVendaCancelada1->setText(QStringLiteral("Venda Cancelada em ") + cancelado + QStringLiteral("."));
    const QString motivo = txt(tVenda, "MOTIVOCANC");
    // The sale's own reason comes first. If it is blank, the one in the payment records may still
    // replace this text at the end of the method.
    lblVendaCancelada2->setText(QStringLiteral("Motivo: ") + (motivo.isEmpty() ? QStringLiteral("NÃO INFORMADO.") : motivo));

    const int nfce = num(tVenda, "nfce_num"), coo = num(tVenda, "coo");
    // Numbers below 1 count as absent. With neither, the sale shows its CODOFF; a COO wins if both
    // are present; an NFC-e number alone leads to the last branch, so nfce 120 with coo 0 shows
    // "Número: 120" and the series.
    if (nfce < 1 && coo < 1) {
        lblCodOff->setText(QStringLiteral("Caixa Off:"));
        edtCodOff->setText(txt(tVenda, "CODOFF") + QStringLiteral(" "));
        lblSerialECF->hide();
        edtSerialECF->hide();
        // The one place where F3 can appear: a sale without COO or NFC-e, not cancelled, with the
        // setting turned on. In the other branches the button keeps the hidden state from the
        // constructor.
        btnF3->setVisible(!cancelada && LeConfig(QStringLiteral("PermitirSubstItemVnd")).trimmed().toUpper() == QLatin1String("TRUE"));
    } else if (coo >= 1) {
        lblCodOff->setText(QStringLiteral("COO:"));
        edtCodOff->setText(QString::number(coo) + QStringLiteral(" "));
        // The NCAIXA value is padded to two digits, so 3 with its serial reads " 03 | serial".
        edtSerialECF->setText(QStringLiteral(" ") + QStringLiteral("%1").arg(num(tVenda, "NCAIXA"), 2, 10, QLatin1Char('0')) +
                              QStringLiteral(" | ") + txt(tVenda, "SERIAL"));
    } else {
        lblCodOff->setText(QStringLiteral("Número:"));
        edtCodOff->setText(QString::number(nfce) + QStringLiteral(" "));
        lblSerialECF->setText(QStringLiteral("Série:"));
        edtSerialECF->setText(txt(tVenda, "nfce_ser"));
        setWindowTitle(QStringLiteral("Venda Cupom Eletrônico - Chave ") + txt(tVenda, "nfce_chv"));
    }

    MsgStatus(QStringLiteral("Acessando os itens..."));
    // If the items are already open they are kept. The field setup is called directly after
    // opening, since labels and visibility belong to the fields of the open dataset.
    if (!tItens.Active()) {
        AbreItensVendaVarejo(CodVenda, tItens);
        tItensAfterOpen();
    }
    Currency descItens;
    // The sum walks the dataset to its end; First then returns to the top, so the current row, on
    // which SubstituiItem works, is a real item again.
    for (tItens.First(); !tItens.Eof(); tItens.Next())
        descItens += tItens.FieldByName(QStringLiteral("DESCACRES")).AsCurrency();
    tItens.First();
    lblDescAcresItem->setText(CurrToStr2(descItens));
    // VALOR already contains the item adjustments, so they are taken out for the gross total and
    // added back for the final one. With VALOR 95,00, items -5,00 and sale -10,00: the items total
    // 95 + 5 = 100,00, and the sale 100 - 5 - 10 = 85,00. Discounts count as negative amounts.
    const Currency totalItens = tVenda.FieldByName(QStringLiteral("VALOR")).AsCurrency() - descItens;
    pnlTotalGeral->setText(CurrToStr2(totalItens) + QStringLiteral(" "));
    pnlTotal->setText(CurrToStr2(totalItens + descItens + descVenda) + QStringLiteral(" "));

    MsgStatus(QStringLiteral("Acessando itens cancelados..."));
    // Has to run after the document branches, which decide about btnF3. isHidden tells whether the
    // button itself was hidden, whereas isVisible would also depend on its window being on screen.
    AbreItensCanceladosVenda(CodVenda, !btnF3->isHidden(), tItensCa);
    RotulaCampos(tItensCa, {{"codigo", "Código"}, {"nome", "Descrição"}, {"quant", "Quantidade"}, {"unitario", "Unitário"},
                            {"descacres", "Desc./Acrés."}, {"dtstatus", "Data"}});
    gridItensCa->Recarrega();
    gridItensCa->setVisible(!tItensCa.IsEmpty());
    lblItensCa->setVisible(!tItensCa.IsEmpty());

    MsgStatus(QStringLiteral("Acessando Contas a Receber ..."));
    AbreReceberVenda(CodVenda, tRec);
    RotulaCampos(tRec, {{"docto", "Documento"}, {"parcela", "Parcela"}, {"vencto", "Vencimento"}, {"posicao", "Posição"},
                        {"valor", "Valor"}, {"valorab", "Valor Aberto"}});
    gridRec->Recarrega();
    MsgStatus(QStringLiteral("Acessando Formas de Pagamento ..."));
    AbreMovtoVenda(CodVenda, tMovto);
    // Used when the sale has no reason of its own: the reason comes from the first payment record.
    // The line stays invisible unless the sale is cancelled.
    if (motivo.isEmpty() && !tMovto.IsEmpty() && !txt(tMovto, "MOTIVO").isEmpty())
        lblVendaCancelada2->setText(QStringLiteral("Motivo: ") + txt(tMovto, "MOTIVO"));
    RotulaCampos(tMovto, {{"especie", "Espécie"}, {"valor", "Valor"}, {"motivo", "Motivo"}});
    gridMovto->Recarrega();
    gridItens->Recarrega();
}

// The order of the steps matters: labels first, then the fixed hidden fields, then all optional
// columns off, and last the stored choices on. A later step overrides an earlier one, and the grid
// is reloaded once at the end.
void TFormVndVenda::tItensAfterOpen()
{
    RotulaCampos(tItens, {{"Item", "Item"}, {"codigo", "Código"}, {"nome", "Descrição"}, {"situacao", "Situação"}, {"un", "Unidade"},
                          {"Quant", "Quantidade"}, {"codLote", "Lote"}, {"DescLote", "Descrição Lote"}, {"unitario", "Unitário"},
                          {"descacres", "Desc./Acrés."}, {"ValorTot", "Total"}});
    if (TTabela *e = Dados().Modelo(QStringLiteral("tEstoque")))
        for (const char *c : {"CODAUX1", "CODAUX2", "CODAUX3"})
            if (const TField *f = e->FindField(QString::fromLatin1(c)))
                if (TField *d = tItens.FindField(QString::fromLatin1(c))) d->SetDisplayLabel(f->DisplayLabel());
    // chavepri is hidden yet indispensable, since SubstituiItem identifies the item by it.
    OcultaCampos(tItens, {"chavepri", "GRADE", "COR", "CODLOTE"});
    if (!tConfig::EST_LOTE()) OcultaCampos(tItens, {"DescLote"});
    FormataCampos(tItens, {"unitario", "descacres", "ValorTot"}, QStringLiteral("#,##0.00"));
    for (const auto &o : kOpcionais) {
        // Field and menu tick are changed together, starting from everything off, so that the
        // stored choices alone decide which optional columns appear. A column that the query does
        // not bring is passed over.
        if (TField *f = tItens.FindField(QString::fromLatin1(o[0]))) f->SetVisible(false);
        if (QAction *a = findChild<QAction *>(QStringLiteral("mField") + QString::fromLatin1(o[0]))) a->setChecked(false);
    }
    for (const QString &c : CamposEscolhidos(QString::fromLatin1(kTabelaCampos))) {
        if (TField *f = tItens.FindField(c)) f->SetVisible(true);
        // Object names are matched with regard to case; this works because mFieldClick stores the
        // field in capitals, as the menu names have it.
        if (QAction *a = findChild<QAction *>(QStringLiteral("mField") + c)) a->setChecked(true);
    }
    gridItens->Recarrega();
}

void TFormVndVenda::mFieldClick(QAction *item)
{
    // Skips the six letters of "mField": "mFieldCODAUX1" gives "CODAUX1".
    const QString campo = item->objectName().mid(6).trimmed().toUpper();
    if (TField *f = tItens.FindField(campo)) f->SetVisible(item->isChecked());
    gridItens->Recarrega();
    try {
        GravaCampoEscolhido(QString::fromLatin1(kTabelaCampos), campo, item->isChecked());
    } catch (...) {
        // the column still switches on screen; only its memory failed
    }
}

void TFormVndVenda::btnF3Click()
{
    // Asks for a supervisor on every use. The code must be at least 1 before its access right is
    // looked up, and it is handed on to the replacement. Both refusals rely on Aviso to end the
    // method.
    const int supervisor = ve_LiberacaoSupervisor(QStringLiteral("Alterar ítem da venda."));
    if (supervisor < 1 || !AcessoPermitido(QStringLiteral("nSuperCancelarItem"), supervisor))
        Aviso(QStringLiteral("Sem autorização para alterar item da venda."));
    // The search leaves the chosen product in CheckCadEstoque(); code 0 there means that nothing
    // was chosen.
    if (!est_PesquisaItem(QString()) || CheckCadEstoque().codigo == 0) Aviso(QStringLiteral("Item não selecionado."));
    SubstituiItem(supervisor, CheckCadEstoque());
}

void TFormVndVenda::SubstituiItem(int supervisor, const b_CheckCadEstoque &novo)
{
    // Works on the current row of tItens, so the item selected in the grid is the one replaced.
    if (!tItens.Active() || tItens.IsEmpty()) return;
    // The replacement is made for the item's quantity, which has meaning just within one unit:
    // "un" and "UN" match, "KG" against "UN" is refused.
    if (novo.un.trimmed().toUpper() != txt(tItens, "UN").toUpper())
        Aviso(QStringLiteral("Não é possível efetuar substituição. Produtos com UNIDADE DE MEDIDA diferente."));
    ItemVendaVarejo item;
    // chavepri is the key of the item row and is read as a large integer; product, quantity, price
    // and adjustment describe the item as it was before the change.
    item.chavepri = tItens.FieldByName(QStringLiteral("chavepri")).AsLargeInt();
    item.produto = num(tItens, "codigo");
    item.quant = tItens.FieldByName(QStringLiteral("Quant")).AsCurrency();
    item.unitario = tItens.FieldByName(QStringLiteral("unitario")).AsCurrency();
    item.descAcres = tItens.FieldByName(QStringLiteral("descacres")).AsCurrency();
    item.linha = tItens.RecNo();
    // Names both products with their prices, and nothing has been written yet when the user
    // declines.
    if (!pergunta(QStringLiteral(" Confirma a substituição do ítem ") + QString::number(item.produto) + QStringLiteral(" - ") +
                  txt(tItens, "nome") + QStringLiteral(" de R$ ") + CurrToStr2(item.unitario) + QStringLiteral(" para o produto ") +
                  QString::number(novo.codigo) + QStringLiteral(" - ") + novo.nome.trimmed() + QStringLiteral(" de R$ ") +
                  CurrToStr2(novo.vendaPadrao) + QStringLiteral(" ? ")))
        return;
    SubstituirItemVenda(CodVenda, item, novo.codigo, supervisor);
    Alo(QStringLiteral("Concluído."));
    // Closes the window instead of reloading it, so the item list from before the replacement does
    // not stay on screen.
    accept();
}

// Needs nothing but the sale code: the receipt does not depend on the columns chosen in the grid.
void TFormVndVenda::btnPrintClick() { ImprimirComprovanteVenda(CodVenda); }

/*
 * Closes a wholesale order: it loads the order, splits the amount due over payment kinds, takes
 * item returns and writes the closing in one transaction. FormShow takes the order number from the
 * form's tag and preencheTela fills fields and grid. AtualizaTotalItens must then run before
 * AtuTotalizadores, because it writes lblTotal, which the totals and ProcessarRelat read back as
 * the amount due. The shared ve_Venda(), Devolucao() and ParcelasPedido() carry the order, the
 * returned items and the instalments between this form and the routines it calls.
 * AbrirFechamentoPedido is the entry point and reports whether the order was closed.
 */
#include "sales/wholesale/UnitAt_PedFinal.h"

#include "sales/documento/DadosFechamentoPedido.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Devolucao.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"
#include "sales/pagamento/UnitAtPedPagtoCC.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "sales/wholesale/UnitAt_PedPagto.h"
#include "sales/wholesale/UnitAt_ReceberPedido.h"

#include "finance/rotinas/UnitBoleto.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/Producao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pads with zeros to six digits, so 123 becomes 000123; a longer number is kept whole, not cut.
QString num6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
bool liga(const char *chave) { return tConfig::Liga(QString::fromLatin1(chave)); }

// Grid column indexes. Their order must match the titles in SetColunas, the widths in FormShow and
// the cell lists in PreencheGridItens; a column added in one place has to be added in the others.
enum { gCodigo, gEan, gDescricao, gCodLote, gLote, gLocal, gQuant, gUnitario, gDescAcres, gSubtotal, gDevolvido, gTotal };

} // namespace

TFormAt_PedFinal::TFormAt_PedFinal(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Pedido"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Fechamento de Pedido"), pnlCampos()), 0, 0, 1, 4);
    // Each entry points at the member to fill, so one loop creates the panel, stores it and places
    // it under its title. The column counter c goes on after the loop and puts the two buttons to
    // the right of the last panel.
    const struct { QLabel **l; const char *nome; const char *rotulo; } cabecalho[] = {
        {&lblNumero, "lblNumero", "Número:"},         {&lblEmissao, "lblEmissao", "Emissão:"},
        {&lblCliente, "lblCliente", "Cliente:"},      {&lblTotalItens, "lblTotalItens", "Total em Itens:"},
        {&lblDtEntrega, "lblDtEntrega", "Dt. Entrega:"}};
    int c = 0;
    for (const auto &k : cabecalho) {
        cab->addWidget(new QLabel(QString::fromUtf8(k.rotulo), pnlCampos()), 1, c);
        *k.l = NovoPainel(pnlCampos(), k.nome);
        cab->addWidget(*k.l, 2, c++);
    }
    auto *f1 = NovoBotao(pnlCampos(), "btnF1", QStringLiteral("F1-Visualizar Pedido"));
    cab->addWidget(f1, 2, c++);
    auto *f6 = NovoBotao(pnlCampos(), "btnF6", QStringLiteral("F6-Visualizar Receber"));
    cab->addWidget(f6, 2, c++);
    AoClicarProtegido(f1, [this] { btnF1Click(); });
    AoClicarProtegido(f6, [this] { btnF6Click(); });
    lay->addLayout(cab);

    grid = new tGrade(pnlCampos());
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Cód. Barras"), QStringLiteral("Descrição"),
                      QStringLiteral("CodLote"), QStringLiteral("Lote"), QStringLiteral("Loc. Baixa do Estoque"),
                      QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("Desc./Acrés."),
                      QStringLiteral("Subtotal"), QStringLiteral("Devolvido"), QStringLiteral("Total")});
    lay->addWidget(grid, 1);

    auto *pg = new QGridLayout;
    pg->addWidget(new QLabel(QStringLiteral("  Formas de Pagamento"), pnlCampos()), 0, 0, 1, 6);
    pg->addWidget(new QLabel(QStringLiteral("Disponibilidade:"), pnlCampos()), 1, 0);
    lblDisponibilidade = NovoPainel(pnlCampos(), "lblDisponibilidade");
    pg->addWidget(lblDisponibilidade, 1, 1, 1, 5);
    pg->addWidget(new QLabel(QStringLiteral("Plano de Venda:"), pnlCampos()), 2, 0);
    lblPlano = NovoPainel(pnlCampos(), "lblPlano");
    pg->addWidget(lblPlano, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("Desc./Acrés.:"), pnlCampos()), 2, 2);
    lblPlanoDesc = NovoPainel(pnlCampos(), "lblPlanoDesc");
    pg->addWidget(lblPlanoDesc, 2, 3);
    pg->addWidget(new QLabel(QStringLiteral("Entrada:"), pnlCampos()), 2, 4);
    lblEntrada = NovoPainel(pnlCampos(), "lblEntrada");
    pg->addWidget(lblEntrada, 2, 5);
    pg->addWidget(new QLabel(QStringLiteral("Parc.:"), pnlCampos()), 2, 6);
    lblParc = NovoPainel(pnlCampos(), "lblParc");
    pg->addWidget(lblParc, 2, 7);
    // Builder shared by the money fields: two decimals, and no negative values unless asked for.
    // Only edtDescAcres asks, since a discount is held there as a negative amount and a surcharge
    // as a positive one.
    auto dinheiro = [this](const char *nome, bool negativo = false) {
        auto *e = NovoControle<TEditNum>(pnlCampos(), nome);
        e->SetDecimais(2);
        e->setMaxLength(14);
        e->SetNegativo(negativo);
        return e;
    };
    edtDN = dinheiro("edtDN");
    edtCH = dinheiro("edtCH");
    edtCC = dinheiro("edtCC");
    edtCR = dinheiro("edtCR");
    edtCT = dinheiro("edtCT");
    edtDescAcres = dinheiro("edtDescAcres", true);
    // Kept as a member, unlike the other payment titles, because preencheTela rewrites it with the
    // customer's open credit.
    lblCredito = NovoRotulo(pnlCampos(), "lblCredito", QStringLiteral("Crédito:"));
    const struct { TEditNum *e; QLabel *rotulo; } pagamentos[] = {
        {edtDN, new QLabel(QStringLiteral("Dinheiro:"), pnlCampos())},
        {edtCH, new QLabel(QStringLiteral("Cheque:"), pnlCampos())},
        {edtCC, new QLabel(QStringLiteral("Carteira/Boleto:"), pnlCampos())},
        {edtCR, lblCredito},
        {edtCT, new QLabel(QStringLiteral("Cartão:"), pnlCampos())},
        {edtDescAcres, new QLabel(QStringLiteral("Desc./Acrés.:"), pnlCampos())}};
    int l = 3;
    for (const auto &p : pagamentos) {
        pg->addWidget(p.rotulo, l, 0);
        pg->addWidget(p.e, l++, 1);
    }
    pg->addWidget(new QLabel(QStringLiteral("Total:"), pnlCampos()), 3, 2);
    lblTotal = NovoPainel(pnlCampos(), "lblTotal");
    pg->addWidget(lblTotal, 3, 3);
    lblTitRecebido = new QLabel(QStringLiteral("Recebido"), pnlCampos());
    pg->addWidget(lblTitRecebido, 4, 2);
    lblRecebido = NovoPainel(pnlCampos(), "lblRecebido");
    pg->addWidget(lblRecebido, 4, 3);
    lblTitFalta = new QLabel(QStringLiteral("Falta:"), pnlCampos());
    pg->addWidget(lblTitFalta, 5, 2);
    lblFalta = NovoPainel(pnlCampos(), "lblFalta");
    pg->addWidget(lblFalta, 5, 3);
    lblBonificacao = NovoRotulo(pnlCampos(), "lblBonificacao", QStringLiteral("BONIFICAÇÃO"));
    lblBonificacao->hide();
    pg->addWidget(lblBonificacao, 6, 2, 1, 2);
    lblValorPago = NovoPainel(pnlCampos(), "lblValorPago");
    lblDevolvido = NovoPainel(pnlCampos(), "lblDevolvido");
    pg->addWidget(lblValorPago, 7, 2);
    pg->addWidget(lblDevolvido, 7, 3);
    // Both panels stay hidden until AtualizaTotalItens finds a return on an order in position F
    // that still has open receivables.
    lblValorPago->hide();
    lblDevolvido->hide();
    lay->addLayout(pg);

    auto *dv = new QGridLayout;
    dv->addWidget(new QLabel(QStringLiteral("  Devolução de Itens"), pnlCampos()), 0, 0, 1, 6);
    dv->addWidget(new QLabel(QStringLiteral("Código:"), pnlCampos()), 1, 0);
    edtCodProd = NovoEdit(pnlCampos(), "edtCodProd");
    edtCodProd->setMaxLength(14);
    dv->addWidget(edtCodProd, 2, 0);
    dv->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlCampos()), 1, 1);
    lblNomeProd = NovoPainel(pnlCampos(), "lblNomeProd", 220);
    dv->addWidget(lblNomeProd, 2, 1);
    dv->addWidget(new QLabel(QStringLiteral("Qt.Devolvida:"), pnlCampos()), 1, 2);
    edtQtDev = NovoEditNum(pnlCampos(), "edtQtDev", 3);
    dv->addWidget(edtQtDev, 2, 2);
    // Not a member: FormShow finds this label again by its object name, so the name here and the
    // one passed to Controle must stay equal.
    auto *lblLocal = NovoRotulo(pnlCampos(), "lblLocal", QStringLiteral("Local para Baixa do Estoque:"));
    dv->addWidget(lblLocal, 1, 3);
    boxLocal = NovoControle<QComboBox>(pnlCampos(), "boxLocal");
    lblLocal->setBuddy(boxLocal);
    dv->addWidget(boxLocal, 2, 3);
    btnSalvaItemDevoluc = NovoBotao(pnlCampos(), "btnSalvaItemDevoluc", QStringLiteral("Salvar"));
    dv->addWidget(btnSalvaItemDevoluc, 2, 4);
    boxCredDev = NovaCaixa(pnlCampos(), "boxCredDev", QStringLiteral("Gerar crédito do valor devolvido."));
    boxCredDev->hide();
    dv->addWidget(boxCredDev, 3, 0, 1, 4);
    lay->addLayout(dv);

    AoSairProtegido(edtDN, this, &TFormAt_PedFinal::edtDNExit);
    // A discount has no minimum to check, so it shares the cash handler, which just recomputes the
    // totals.
    AoSairProtegido(edtDescAcres, this, &TFormAt_PedFinal::edtDNExit);
    AoSairProtegido(edtCH, this, &TFormAt_PedFinal::edtCHExit);
    AoSairProtegido(edtCC, this, &TFormAt_PedFinal::edtCCExit);
    AoSairProtegido(edtCR, this, &TFormAt_PedFinal::edtCRExit);
    AoSairProtegido(edtCT, this, &TFormAt_PedFinal::edtCTExit);
    connect(btnSalvaItemDevoluc, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { btnSalvaItemDevolucClick(); }); });
    AoSairProtegido(edtCodProd, [this] { edtCodProdExit(); });
    // Connected to clicked, which Qt emits for the user's action but not for setChecked.
    // AtualizaTotalItens calls setChecked on this box, so a connection to toggled would make it
    // call itself again.
    connect(boxCredDev, &QCheckBox::clicked, this, [this] {
        ExecutaProtegido([this] {
            AtualizaTotalItens();
            AtuTotalizadores();
        });
    });
}

TFormAt_PedFinal::~TFormAt_PedFinal() = default;

void TFormAt_PedFinal::novo()
{
    // The instalment list is shared outside the form, so it is emptied here to keep those of a
    // previous order out of this one.
    ParcelasPedido().clear();
    venda_ = 0;
    LimparCampos();
    grid->Limpar();
    FocusPrin();
}

// Prepares what depends on configuration, empties the screen and then loads the order given by the
// tag. A tag of 0 leaves an empty form, on which the actions that test venda_ do nothing.
void TFormAt_PedFinal::FormShow()
{
    TFormConfRelat2::FormShow();
    const bool locais = SessaoAtual().inicio.localPorPedido;
    boxLocal->setVisible(locais);
    if (QWidget *l = Controle(QStringLiteral("lblLocal"))) l->setVisible(locais);
    if (locais) {
        QStringList lista;
        est_ListaLocais(lista);
        boxLocal->clear();
        boxLocal->addItems(lista);
    }
    // One width per grid column, in the order of the enum. Packaging, batch and location columns
    // get a real width only when the matching setting is on.
    QList<int> larguras = {70, tConfig::EstEmbalagemPorItem() ? 120 : -1, 260, -1, tConfig::EST_LOTE() ? 90 : -1,
                           locais ? 120 : -1, 80, -1, -1, 80, 80, 80};
    grid->SetLarguras(larguras);
    novo();
    // Must follow novo(), which sets venda_ back to 0.
    venda_ = Tag();
    if (venda_ == 0) return;
    preencheTela();
}

// Fills the screen from the database in a fixed order. Receivables come first, because they decide
// which fields are locked; presets and recorded payments follow, then the bonus rule, the items
// and the totals. The carteira rule comes last so that no earlier step opens edtCC again.
void TFormAt_PedFinal::preencheTela()
{
    // Loads the shared ve_Venda(), from which the plan, the items and the stock location are read
    // further on.
    ve_CarregaPedido(venda_);
    TQuery q;
    at_CabecalhoFechamento(venda_, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Pedido não encontrado."));
    auto txt = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto moeda = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    posicao_ = txt("posicao");
    tipo_ = txt("tipo");
    codOff_ = q.FieldByName(QStringLiteral("codoff")).AsInteger();
    cliente_ = q.FieldByName(QStringLiteral("resp")).AsInteger();
    filial_ = q.FieldByName(QStringLiteral("codfil")).AsInteger();
    vendedor_ = q.FieldByName(QStringLiteral("funario")).AsInteger();
    parcelas_ = q.FieldByName(QStringLiteral("parcela")).AsInteger();
    data_ = q.FieldByName(QStringLiteral("data")).AsDateTime();
    dtEntrega_ = q.FieldByName(QStringLiteral("dtentrega")).AsDateTime();
    const Currency entrada = moeda("entrada");
    const Currency descAcres = moeda("descacres");
    // The down payment is already taken off here: an order of 500.00 with 100.00 down leaves
    // 400.00 to settle on this screen.
    devido_ = moeda("valor") - entrada;
    bonificacao_ = tipo_ == QLatin1String("B");

    // 4. only open or invoiced orders are processed
    somenteLeitura_ = posicao_ != QLatin1String("A") && posicao_ != QLatin1String("V");
    // Outside positions A and V the form only displays. Hiding the button is backed by the
    // somenteLeitura_ tests in btnSalvaItemDevolucClick and ProcessarRelat.
    Controle(QStringLiteral("btnOK"))->setVisible(!somenteLeitura_);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodProd, edtQtDev, btnSalvaItemDevoluc, edtDN, edtCH, edtCC,
                                                       edtCR, edtCT, edtDescAcres})
        w->setEnabled(!somenteLeitura_);
    // 5.
    lblNumero->setText(num6(codOff_));
    lblEmissao->setText(data_.toString(QStringLiteral("dd/MM/yyyy")));
    lblCliente->setText(QString::number(cliente_) + u'.' + txt("nome"));
    lblDtEntrega->setText(dtEntrega_.isValid() ? dtEntrega_.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    lblTotal->setText(CurrToStr2(devido_));
    lblEntrada->setText(entrada.isZero() ? QString() : CurrToStr2(entrada));
    lblParc->setText(QString::number(parcelas_));
    // 6. kinds already carried by receivables stay locked
    TQuery r;
    at_ReceberDoFechamento(venda_, r);
    const bool temReceber = !r.IsEmpty();
    for (r.First(); !r.Eof(); r.Next()) {
        // The first two letters of the document number tell the payment kind: CH goes to cheque,
        // CT to card and anything else to carteira. Amounts are added to what the field holds, so
        // several instalments sum up, and the fields must start empty, as novo() leaves them.
        const QString prefixo = r.FieldByName(QStringLiteral("docto")).AsString().trimmed().left(2).toUpper();
        TEditNum *e = prefixo == QLatin1String("CH") ? edtCH : prefixo == QLatin1String("CT") ? edtCT : edtCC;
        e->SetValor(e->Valor() + r.FieldByName(QStringLiteral("valor")).AsCurrency());
    }
    // Has to run before the presets below: it locks the fields that hold a value, and at this
    // point those values come from receivables alone. Run later, it would also lock a field that
    // was merely prefilled.
    LiberaFormaPagto(false);
    // 7. the order's payment kinds, then what was recorded
    if (!temReceber || posicao_ == QLatin1String("F")) {
        // The first flag set wins and receives the whole amount due, so the order of this table is
        // a priority. Slip and carteira share edtCC.
        const struct { const char *flag; TEditNum *e; } preset[] = {
            {"pagtobo", edtCC}, {"pagtocc", edtCC}, {"pagtoch", edtCH}, {"pagtoct", edtCT}, {"pagtodn", edtDN}};
        for (const auto &p : preset)
            if (txt(p.flag) == QLatin1String("1")) {
                p.e->SetValor(devido_);
                break;
            }
        TQuery pg;
        at_PagamentosDoFechamento(venda_, pg);
        bool limpou = false;
        for (pg.First(); !pg.Eof(); pg.Next()) {
            // The first recorded payment clears the preset from all five fields. With no recorded
            // payment the loop does not run and the preset stays.
            if (!limpou) {
                for (TEditNum *e : {edtDN, edtCH, edtCC, edtCR, edtCT}) e->SetValor(Currency(0));
                limpou = true;
            }
            const QString especie = pg.FieldByName(QStringLiteral("especie")).AsString().trimmed().toUpper();
            TEditNum *e = especie == QLatin1String("DN")   ? edtDN
                          : especie == QLatin1String("CH") ? edtCH
                          : especie == QLatin1String("CC") ? edtCC
                          : especie == QLatin1String("CR") ? edtCR
                          : especie == QLatin1String("CT") ? edtCT
                                                           : nullptr;
            // An unknown kind must stop the loading here: the next line uses e without a test and
            // counts on Aviso not returning.
            if (!e) Aviso(QStringLiteral("Espécie não tratada: '%1'").arg(especie));
            e->SetValor(pg.FieldByName(QStringLiteral("valor")).AsCurrency());
        }
    }
    // 8. bonus orders pay nothing
    if (bonificacao_) {
        // A bonus order balances without any payment. With 100.00 due and no stored discount,
        // edtDescAcres becomes -100.00, so total plus discount minus received is 100 - 100 - 0 =
        // 0, which is the equality ProcessarRelat demands.
        for (TEditNum *e : {edtDN, edtCH, edtCC, edtCR, edtCT}) e->SetValor(Currency(0));
        if (!descAcres.isZero()) {
            edtDescAcres->SetValor(descAcres);
            lblTotalItens->setText(CurrToStr2(-descAcres));
        } else {
            edtDescAcres->SetValor(-devido_);
            lblTotalItens->setText(CurrToStr2(devido_));
        }
        lblPlanoDesc->setText(CurrToStr2(descAcres));
        for (TEditNum *e : {edtDN, edtCH, edtCC, edtCR, edtCT, edtDescAcres}) e->setReadOnly(true);
        lblBonificacao->show();
    }
    // 9.
    if (!edtDescAcres->isEnabled() && !temBoletos(venda_, QStringLiteral("F")) && !bonificacao_)
        edtDescAcres->SetValor(recebido() - devido_);
    // 10. the order's items as the returns see them (sold, already returned)
    PreencheGridItens();
    // 11. the plan
    const tve_Plano &p = ve_Venda().plano;
    // The plan values are copied into members because ProcessarRelat uses them later, for the
    // document number and for the carteira instalments.
    prefixoRec_ = p.prefixoRec;
    diasPrazo_ = p.diasPrazo;
    nDiasParc_ = p.nDiasParc;
    lblPlano->setText(p.codigo > 0 ? QString::number(p.codigo) + u'.' + p.nome : QString());
    QString disp = QStringLiteral("A ") + p.modalidade + QStringLiteral("  |  ") + QStringLiteral("Desc.Máx.:  ") +
                   (p.descMaxP > Currency(0) ? CurrToStr2(p.descMaxP) : QStringLiteral("--")) + u'%';
    if (p.modalidade.startsWith(u'P')) {
        disp += QStringLiteral("  |  Entrada:  ") + lblEntrada->text() + u'%';
        if (parcelas_ > 0) disp += QStringLiteral("  |  Nº Máx. Parcelas:  ") + QString::number(parcelas_);
    }
    lblDisponibilidade->setText(disp);
    // 12. open credits
    TQuery cr;
    at_CreditosAbertos(cliente_, cr);
    const Currency creditos = cr.FieldByName(QStringLiteral("v")).AsCurrency();
    if (!creditos.isZero() && posicao_ != QLatin1String("F"))
        lblCredito->setText(QStringLiteral("Crédito (") + CurrToStr2(creditos) + QStringLiteral("): "));
    // 13.
    AtualizaTotalItens();
    // For position F the recorded payments are shown as they were, without working out what is
    // missing.
    if (posicao_ != QLatin1String("F")) AtuTotalizadores();
    // 14. carteira/slip
    bool carteira = !(tipo_ == QLatin1String("O") && liga("NaoPermiteBoletoPedOutros"));
    if (temBoletos(venda_, QStringLiteral("V"))) carteira = false;
    if (!carteira) edtCC->setEnabled(false);
}

// Opens the four kinds other than cash. Without libera, a field that already holds a value is
// locked; a read-only order keeps them closed whatever libera says.
void TFormAt_PedFinal::LiberaFormaPagto(bool libera)
{
    for (TEditNum *e : {edtCH, edtCC, edtCT, edtCR})
        e->setEnabled(!somenteLeitura_ && (libera || e->Valor().isZero()));
}

// True only if the order is in the given position and also has an open receivable. Callers use the
// position to tell slips issued for an invoiced order (V) from those of an order in position F.
bool TFormAt_PedFinal::temBoletos(int venda, const QString &posicao)
{
    TQuery q;
    at_PedidoNaPosicao(venda, posicao, q);
    if (q.IsEmpty()) return false;
    at_ReceberAbertoNaFilial(venda, q);
    return !q.IsEmpty();
}

bool TFormAt_PedFinal::temBoletosQuitados(int venda)
{
    TQuery q;
    at_ReceberQuitadoDoPedido(venda, q);
    return !q.IsEmpty();
}

// Sum of the five payment kinds. The discount is left out because callers put it on the side of
// the amount due.
Currency TFormAt_PedFinal::recebido() const
{
    return edtDN->Valor() + edtCH->Valor() + edtCC->Valor() + edtCR->Valor() + edtCT->Valor();
}

// Builds the grid from the ledger lines when there are any, otherwise from the order's items. In
// the first case grid row n matches ItensDev entry n - 1, as row 0 holds the titles;
// btnSalvaItemDevolucClick relies on this, so neither list may be sorted or filtered alone.
void TFormAt_PedFinal::PreencheGridItens()
{
    grid->Limpar();
    devolucoes_ = false;
    Devolucao().ItensDev.clear();
    Currency total;
    // the returns work on the order's ledger lines; an order without them
    // (nothing posted) shows its document items and takes no return
    if (at_LinhasDoPedido(venda_) > 0) {
        CarregaItensVendaDevolucao(venda_);
        devolucoes_ = true;
        for (const t_ItensDev &l : Devolucao().ItensDev) {
            const Currency sub = (l.unitario * l.qtVendida).rounded(2);
            total += sub;
            // The discount column starts at 0 and the last column repeats the subtotal.
            // AtualizaTotalItens then works out that last column again from unit price, quantity
            // and returned quantity.
            grid->Adicionar({QString::number(l.codprod), l.eanemb.trimmed(),
                             (l.nome + u' ' + est_ObsCodBarras(l.eanemb)).trimmed(),
                             l.lote > 0 ? QString::number(l.lote) : QString(), l.descLote,
                             est_NomeLocal(l.locest.isEmpty() ? QStringLiteral("0") : l.locest),
                             est_TextoQuantidade(l.qtVendida), CurrToStr2(l.unitario), QStringLiteral("0"), CurrToStr2(sub),
                             CurrToStr2(3, l.qtDevolvida), CurrToStr2(sub)});
        }
    } else {
        for (const tve_Itens &it : ve_Venda().itens) {
            if (it.cancelado) continue;
            // The unit price is derived from the line total, so it already includes the line's
            // discount: 90.00 for 3 pieces gives 30.00. A quantity of zero would divide by zero,
            // hence the test.
            const Currency unit = it.quant.isZero() ? Currency(0) : it.total / it.quant;
            const Currency sub = (unit * it.quant).rounded(2);
            total += sub;
            grid->Adicionar({QString::number(it.codProd), it.eanEmb.trimmed(), it.nome,
                             it.lote > 0 ? QString::number(it.lote) : QString(), it.loteNome,
                             est_NomeLocal(it.localDep.isEmpty() ? QStringLiteral("0") : it.localDep),
                             est_TextoQuantidade(it.quant), CurrToStr2(unit), QStringLiteral("0"), CurrToStr2(sub),
                             CurrToStr2(3, Currency(0)), CurrToStr2(sub)});
        }
    }
    // A bonus order keeps the value preencheTela has already put in this label.
    if (!bonificacao_) lblTotalItens->setText(CurrToStr2(total));
}

void TFormAt_PedFinal::AtualizaTotalItens()
{
    Currency d, s, t;
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->Cells(gCodigo, r).trimmed().isEmpty()) continue;
        const Currency dev = StrToCurr2(grid->Cells(gDevolvido, r));
        const Currency sub = StrToCurr2(grid->Cells(gSubtotal, r));
        const Currency tot = ((StrToCurr2(grid->Cells(gUnitario, r)) + StrToCurr2(grid->Cells(gDescAcres, r))) *
                              (StrToCurr2(grid->Cells(gQuant, r)) - dev))
                                 .rounded(2);
        grid->SetCells(gTotal, r, CurrToStr2(tot));
        d += dev;
        s += sub;
        t += tot;
    }
    const bool aberto = posicao_ == QLatin1String("A") || posicao_ == QLatin1String("V");
    // The database is asked only when something is being returned. A true result leads to the
    // dialog below, which therefore opens on each recalculation while the return stands.
    const bool boletosV = d > Currency(0) && temBoletos(venda_, QStringLiteral("V"));
    // 1. how the returned value is settled
    escolhaDevolucao_ = 0;
    if (d > Currency(0) && boletosV) {
        escolhaDevolucao_ = EscolheOpcao(QStringLiteral("Informe a operação de pagamento da devolução"),
                                         {QStringLiteral("&1.Gerar crédito do valor devolvido."),
                                          QStringLiteral("&2.Acertar valor nos boletos")},
                                         0);
        boxCredDev->show();
        boxCredDev->setChecked(true);
        // Slips can't be adjusted once a receivable of the order has been paid, so the second
        // option falls back to the credit.
        if (escolhaDevolucao_ == 1 && temBoletosQuitados(venda_)) {
            MsgAlerta(QStringLiteral("Operação indisponível. Existe documentos que já foram quitados."));
            escolhaDevolucao_ = 0;
        }
        // The first character of this text matters: ProcessarRelat recognises the slip adjustment
        // by a caption starting with 2. Rewording it means changing that test too.
        if (escolhaDevolucao_ == 0) boxCredDev->setText(QStringLiteral("1 - Gerar crédito do valor devolvido."));
        else if (escolhaDevolucao_ == 1) boxCredDev->setText(QStringLiteral("2 - Acertar valor nos boletos."));
        else {
            boxCredDev->setText(QStringLiteral("Escolha a operação de pagamento do valor devolvido"));
            boxCredDev->setChecked(false);
        }
    } else if (d > Currency(0) && aberto) {
        boxCredDev->setText(QStringLiteral("Gerar crédito do valor devolvido."));
        boxCredDev->show();
    }
    // 2.
    if (!bonificacao_) lblTotalItens->setText(CurrToStr2(s));
    // 3. and 4. the amount to pay
    const bool marcado = !boxCredDev->isHidden() && boxCredDev->isChecked();
    // Without a return the loaded amount due stands. With s = 50.00 and t = 30.00 on an open order
    // without slips, a ticked box keeps 50.00 to pay, as the other 20.00 becomes credit, and an
    // unticked one leaves 30.00. With slips, the credit option gives 50.00 and the adjustment
    // gives 30.00.
    Currency total = devido_;
    if (d > Currency(0) && !boxCredDev->isHidden() && !boxCredDev->isChecked()) total = t;
    if (marcado && escolhaDevolucao_ == 0) total = s;
    if (marcado && escolhaDevolucao_ == 1) total = t;
    if (aberto && d > Currency(0) && !boletosV) total = marcado ? s : t;
    lblTotal->setText(CurrToStr2(total));
    // 5.
    verficaValorMinimoPagto(total);
    // 6. paid already: what is kept and what comes back
    const bool pagos = posicao_ != QLatin1String("V") && d > Currency(0) && temBoletos(venda_, QStringLiteral("F"));
    lblValorPago->setText(QStringLiteral("Valor Pago: ") + CurrToStr2(t));
    lblDevolvido->setText(QStringLiteral("Devolvido: ") + CurrToStr2(s - t));
    lblValorPago->setVisible(pagos);
    lblDevolvido->setVisible(pagos);
}

// Shows what is received and what is missing: a total of 100.00 with a discount of -10.00 and
// 60.00 received leaves 30.00. When nothing is missing, or too much was entered, these labels are
// hidden; ProcessarRelat is what refuses a difference.
void TFormAt_PedFinal::AtuTotalizadores()
{
    const Currency total = StrToCurr2(lblTotal->text());
    const Currency rec = recebido();
    const Currency falta = total + edtDescAcres->Valor() - rec;
    lblRecebido->setText(CurrToStr2(rec));
    lblFalta->setText(CurrToStr2(falta));
    for (QWidget *w : std::initializer_list<QWidget *>{lblRecebido, lblFalta, lblTitRecebido, lblTitFalta})
        w->setVisible(falta > Currency(0));
    if (posicao_ != QLatin1String("F")) verficaValorMinimoPagto(total);
}

// Closes and zeroes the kinds whose configured minimum is not reached. It never enables a field,
// so it can't undo a lock set by the other rules.
void TFormAt_PedFinal::verficaValorMinimoPagto(Currency total)
{
    if (somenteLeitura_ || venda_ == 0) return;
    tDaoFilial filial;
    filial.Carrega(filial_ > 0 ? filial_ : SessaoAtual().codFilial);
    // Cheque and card are compared per instalment: 300.00 in 3 instalments counts as 100.00, so a
    // minimum of 150.00 closes the field. Credit is compared with the whole total. Zero
    // instalments count as one, which avoids a division by zero.
    const Currency porParcela = total / Currency(std::max(1, parcelas_));
    auto aplica = [](TEditNum *e, bool permite) {
        if (!permite) {
            e->SetValor(Currency(0));
            e->setEnabled(false);
        }
    };
    if (liga("AtAtivarValorMinCH")) aplica(edtCH, filial.GetValorMinCH() <= porParcela);
    if (liga("AtAtivarValorMinCT")) aplica(edtCT, filial.GetValorMinCT() <= porParcela);
    if (liga("AtAtivarValorMinCR")) aplica(edtCR, total >= filial.GetValorMinCR());
}

void TFormAt_PedFinal::saiValor(TEditNum *edt, const QString &chave, const QString &especie)
{
    if (posicao_ != QLatin1String("F") && tConfig::Liga(chave)) {
        // The key of the minimum is built from the key of the switch, using the two letters after
        // the prefix: AtAtivarValorMinCH gives AtPedValorMinCH, and AtAtivarValorMinBOCC gives
        // AtPedValorMinBO.
        const QString chaveMinimo = QStringLiteral("AtPedValorMin") + chave.mid(QStringLiteral("AtAtivarValorMin").size()).left(2);
        const QString texto = LeConfig(chaveMinimo).trimmed();
        const Currency minimo = StrToCurr2(texto);
        // Zero is accepted, as it means the kind is not used. A smaller amount than the minimum is
        // cleared and the totals are refreshed before the warning, so the screen is already
        // consistent when the message appears.
        if (edt->Valor() > Currency(0) && edt->Valor() < minimo) {
            edt->SetValor(Currency(0));
            AtuTotalizadores();
            Aviso(QStringLiteral(" Valor mínimo para pagamento em ") + especie + QStringLiteral(" é de R$ ") + texto + u'.');
        }
    }
    AtuTotalizadores();
}

void TFormAt_PedFinal::edtDNExit() { AtuTotalizadores(); }
void TFormAt_PedFinal::edtCHExit() { saiValor(edtCH, QStringLiteral("AtAtivarValorMinCH"), QStringLiteral("Cheque")); }
void TFormAt_PedFinal::edtCCExit() { saiValor(edtCC, QStringLiteral("AtAtivarValorMinBOCC"), QStringLiteral("Carteira")); }
void TFormAt_PedFinal::edtCRExit() { saiValor(edtCR, QStringLiteral("AtAtivarValorMinCR"), QStringLiteral("Crédito")); }
void TFormAt_PedFinal::edtCTExit() { saiValor(edtCT, QStringLiteral("AtAtivarValorMinCT"), QStringLiteral("Cartão")); }

void TFormAt_PedFinal::btnF1Click()
{
    if (venda_ > 0) AbrirForm<TFormAt_PedLancto>(venda_);
}

void TFormAt_PedFinal::btnF6Click()
{
    if (venda_ > 0) MostrarReceberPedido(venda_, codOff_);
}

// Turns what was typed into a product code, shows the name and looks for the item in the grid. It
// also refills eanDev_, which btnSalvaItemDevolucClick needs to find the line of the right
// packaging.
void TFormAt_PedFinal::edtCodProdExit()
{
    const QString texto = edtCodProd->text().trimmed();
    if (!edtCodProd->isEnabled() || texto.isEmpty()) return;
    eanDev_.clear();
    int codigo = 0;
    if (tConfig::EstEmbalagemPorItem()) {
        if (!est_PesquisaItem(texto) || CheckCadEstoque().codigo == 0) return;
        codigo = CheckCadEstoque().codigo;
        eanDev_ = CheckCadEstoque().ean.trimmed();
        lblNomeProd->setText((CheckCadEstoque().nome + u' ' + est_ObsCodBarras(eanDev_)).trimmed());
    } else {
        // More than six characters are looked up as a barcode; shorter text is read as the code
        // itself. Text that is not a number converts to 0 and sends the focus back to the field.
        codigo = texto.size() > 6 ? est_LocalizaCodBarras(texto) : texto.toInt();
        if (codigo == 0) {
            edtCodProd->setFocus();
            return;
        }
        TQuery q;
        at_NomeDoProdutoFechamento(codigo, q);
        lblNomeProd->setText(q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed());
    }
    edtCodProd->setText(QString::number(codigo));
    grid->Locate(gCodigo, QString::number(codigo));
}

// Registers the return in the shared Devolucao() list and refreshes the totals. Nothing is written
// to the order here; ProcessarRelat finishes the return together with the closing.
void TFormAt_PedFinal::btnSalvaItemDevolucClick()
{
    if (somenteLeitura_ || venda_ == 0) return;
    // Run again so that the searches below compare the resolved product code and the current
    // eanDev_, not a barcode still standing in the field.
    edtCodProdExit();
    const QString codigo = edtCodProd->text().trimmed();
    const bool locais = SessaoAtual().inicio.localPorPedido;
    const QString naoConsta = QStringLiteral("Item não consta no pedido.");
    // 1. and 2. the item must be a line of the order
    if (codigo.isEmpty() || !grid->Locate(gCodigo, codigo)) Aviso(naoConsta);
    if (locais && !grid->Locates({gCodigo, gLocal}, {codigo, boxLocal->currentText()})) Aviso(naoConsta);
    // The searches go from code to code plus location to code plus packaging. The row where the
    // last one stops is used below to pick the ItensDev entry, so nothing may move the grid in
    // between.
    if (!grid->Locates({gCodigo, gEan}, {codigo, eanDev_})) Aviso(naoConsta);
    if (!devolucoes_) Aviso(QStringLiteral("Item não encontrado no registro de venda.\nNão é possível efetuar o registro do "
                                           "item selecionado."));
    const int cod = codigo.toInt();
    // an inactive item takes no movement, a return neither
    est_ChecaItemInativo(at_SituacaoDoProdutoFechamento(cod));
    est_PesquisaItem(codigo, false);
    const Currency quant = edtQtDev->Valor();
    // the line's own grade, colour and special-order mark
    const t_ItensDev &linha = Devolucao().ItensDev.at(std::clamp(grid->Row() - 1, 0, int(Devolucao().ItensDev.size()) - 1));
    const QString marcador = linha.codEncomenda > 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
    int indice;
    if (!locais) {
        // 3. the batch the goods come back in
        if (!est_SolicitaLote(cod, ve_Venda().estoque, 0, quant)) Aviso(QStringLiteral("Operação não confirmada."));
        indice = IncluiItemDevolucao(cod, linha.grade, linha.cor, quant, Currency(0), Currency(0), false, QString(), eanDev_,
                                     marcador);
    } else {
        indice = IncluiItemDevolucao(cod, linha.grade, linha.cor, quant, Currency(0), Currency(0), false,
                                     boxLocal->currentText(), eanDev_, marcador);
    }
    // 4. the requested quantity shows in the line's row
    grid->SetCells(gDevolvido, indice + 1, CurrToStr2(3, Devolucao().ItensDev.at(indice).quant));
    AtualizaTotalItens();
    edtQtDev->SetValor(Currency(0));
    lblNomeProd->clear();
    edtCodProd->clear();
    eanDev_.clear();
}

bool TFormAt_PedFinal::fCarteira()
{
    // A disabled or empty carteira field needs no confirmation. ProcessarRelat therefore enables
    // or disables edtCC beforehand to decide whether this step takes place.
    if (!edtCC->isEnabled() || edtCC->Valor().isZero()) return true;
    // Instalments count from the delivery date, or from the order date if there is none.
    // 30/12/1899 is day zero of the TDateTime format, so a date not later than it is treated as
    // empty.
    const QDateTime base = dtEntrega_.isValid() && dtEntrega_.date() > QDate(1899, 12, 30) ? dtEntrega_ : data_;
    ConfirmarPagamentoCarteira(cliente_, std::max(1, parcelas_), diasPrazo_, edtCC->Valor(), base, nDiasParc_);
    return true;
}

// Creates a production order for composed items whose stock balance is short. It runs inside the
// transaction of ProcessarRelat, so a failure here also undoes the closing.
void TFormAt_PedFinal::producaoAutomatica()
{
    if (!SessaoAtual().inicio.ecfProdAuto) return;
    // The list is shared, so entries from an earlier closing must go first; otherwise they would
    // be produced again under this order.
    itensAProduzir().clear();
    const int filial = filial_ > 0 ? filial_ : SessaoAtual().codFilial;
    for (const tve_Itens &it : ve_Venda().itens) {
        if (it.cancelado) continue;
        TQuery q;
        at_ComposicaoDoItem(it.codProd, q);
        if (q.IsEmpty()) continue;
        const FiltroSaldoItem f = ve_FiltroSaldoItem(it.codProd, it.grade, it.cor, it.lote, filial);
        at_SaldoFiltrado(f, q);
        if (q.FieldByName(QStringLiteral("tipo")).AsString().trimmed() == QLatin1String("09")) continue;
        const Currency saldo = q.FieldByName(QStringLiteral("qtl")).AsCurrency();
        // Both branches ask for the shortfall. For a sale of 5, a balance of -5 produces 5 and a
        // balance of -3 produces 3; a balance of 2 produces nothing.
        if (it.quant + saldo == Currency(0))
            est_MateriaPrimaProducao(it.codProd, it.embalagem, false, it.quant);
        else if (saldo < Currency(0))
            est_MateriaPrimaProducao(it.codProd, it.embalagem, false, -saldo);
    }
    if (itensAProduzir().isEmpty()) return;
    const int numero = est_PegaNumeroProducao();
    est_IncluiProducao(numero, cliente_,
                       QStringLiteral("Venda nº %1 em %2.").arg(venda_).arg(data_.toString(QStringLiteral("dd/MM/yyyy"))),
                       data_);
    est_ProcessaProducao(numero, QStringLiteral("L"));
    at_MarcaProducaoDoPedido(venda_, numero);
}

// Checks the amounts, collects the payment details in dialogs, writes everything in one
// transaction and only then issues slips. An error before the commit leaves the order open and the
// form on screen for another try.
void TFormAt_PedFinal::ProcessarRelat()
{
    if (somenteLeitura_ || venda_ == 0) Abort();
    const Currency total = StrToCurr2(lblTotal->text());
    const Currency desc = edtDescAcres->Valor();
    const Currency devido = total + desc;
    // Cleared before the dialogs, because the slip choices read from tVarTemp after them must
    // belong to this closing.
    tVarTemp::Limpa();
    // 2. returned value taken off the slips already issued
    const bool boletosV = temBoletos(venda_, QStringLiteral("V"));
    const bool acertaBoletos = boletosV && !temBoletosQuitados(venda_) && boxCredDev->isChecked() &&
                               boxCredDev->text().startsWith(u'2');
    // To adjust the slips, the remaining total goes to carteira, and the field must be enabled or
    // fCarteira would skip the confirmation. With slips present and the box unticked it is
    // disabled for the opposite effect.
    if (acertaBoletos) {
        edtCC->setEnabled(true);
        edtCC->SetValor(total);
    } else if (boletosV && !boxCredDev->isChecked()) {
        edtCC->setEnabled(false);
    }
    // Moving the focus makes the field still being edited run its exit handler, so a value below
    // the minimum is already cleared when the amounts are compared.
    edtDN->setFocus();
    // The match must be exact: a total of 100.00 with a discount of -10.00 requires 90.00 over the
    // five kinds.
    if (recebido() != devido) Aviso(QStringLiteral("Os valores de pagamento não podem ser diferentes do total."));

    // every detail is collected before anything is written: the operator
    // may take his time in the dialogs without holding the database
    ParcelasPedido().clear();
    if (!fCarteira()) Aviso(QStringLiteral("Não é possível continuar.\nPagamento em Carteira não confirmado."));
    // The three dialogs live until the end of the method because they keep what the operator
    // entered; their Grava is called later, inside the transaction. The cheque dialog opens only
    // if its setting is on, the other two whenever their amount is not zero.
    std::unique_ptr<TFormAt_PedPagtoCH> cheque;
    if (!edtCH->Valor().isZero() && liga("Ecf_DadosCheque")) {
        cheque = std::make_unique<TFormAt_PedPagtoCH>(this);
        cheque->venda = venda_;
        cheque->codOff = codOff_;
        cheque->cliente = cliente_;
        cheque->vendedor = vendedor_;
        cheque->valor = edtCH->Valor();
        Dialogos::Executa(*cheque);
        if (!cheque->confirmado) Aviso(QStringLiteral("Não é possível continuar.\nPagamento em Cheque não confirmado."));
    }
    std::unique_ptr<TFormAt_PedPagtoCR> credito;
    if (!edtCR->Valor().isZero()) {
        credito = std::make_unique<TFormAt_PedPagtoCR>(this);
        credito->cliente = cliente_;
        credito->venda = venda_;
        credito->valor = edtCR->Valor();
        Dialogos::Executa(*credito);
        if (!credito->confirmado) Aviso(QStringLiteral("Não é possível continuar.\nPagamento em Crédito não confirmado."));
    }
    std::unique_ptr<TFormAt_PedPagtoCT> cartao;
    if (!edtCT->Valor().isZero()) {
        cartao = std::make_unique<TFormAt_PedPagtoCT>(this);
        cartao->venda = venda_;
        cartao->valor = edtCT->Valor();
        cartao->data = data_.date();
        Dialogos::Executa(*cartao);
        if (!cartao->confirmado) Aviso(QStringLiteral("Não é possível continuar.\nPagamento em Cartão não confirmado."));
    }

    try {
        // Leaving this block without reaching Confirma undoes the writes, so every step that must
        // stand or fall with the closing belongs between the two.
        TransacaoSql transacao;
        // an order closed or cancelled elsewhere since this screen read it is not paid twice
        if (!at_ReservaPedidoParaFechamento(venda_))
            MsgAlertaAborta(QStringLiteral("Pedido nº ") + num6(codOff_) +
                            QStringLiteral(" não se encontra mais em aberto.\nNão é possível continuar."));
        // As received equals total plus discount, this difference is the discount or surcharge
        // itself. With a total of 100.00, a surcharge of 5.00 and 105.00 in cash, the cash line is
        // recorded as 100.00 and the 5.00 goes to at_AplicaDescontoPedido. Cash not larger than
        // the surcharge is recorded as entered.
        const Currency diferenca = recebido() - total;
        const QString docto = DoctoReceberPedido(prefixoRec_, codOff_);
        if (acertaBoletos)
            AjustarReceberDevolucaoPedido(venda_, tVarTemp::GetEmitirBoleto());
        else
            IncluirReceberPedido(venda_, codOff_, docto, filial_, vendedor_, cliente_);
        if (cheque) cheque->Grava();
        if (credito) credito->Grava();
        if (cartao) cartao->Grava();
        Currency dn = edtDN->Valor();
        if (diferenca > Currency(0) && dn - diferenca > Currency(0)) dn -= diferenca;
        const struct { const char *especie; Currency valor; } linhas[] = {
            {"DN", dn}, {"CH", edtCH->Valor()}, {"CC", edtCC->Valor()}, {"CR", edtCR->Valor()}, {"CT", edtCT->Valor()}};
        for (const auto &l : linhas)
            if (!l.valor.isZero())
                at_IncluiPagamentoPedido(venda_, QString::fromLatin1(l.especie), l.valor);
        at_FechaPedido(venda_);
        at_AplicaDescontoPedido(venda_, desc);
        // 13. the items given back
        const Currency devolvido = TotalItensDevolucao();
        if (devolvido > Currency(0)) {
            // The returned value is never split: 20.00 goes either wholly to credit or wholly to
            // dinheiro. This credito is an amount and hides the dialog pointer of the same name
            // declared above.
            Currency credito, dinheiro;
            if (!acertaBoletos && !boxCredDev->isHidden() && boxCredDev->isChecked()) credito = devolvido;
            if (credito.isZero()) dinheiro = devolvido;
            FinalizaDevolucao(true, credito, dinheiro, Currency(0), QDate::currentDate());
        }
        // the production the sale calls for goes with the closing: both or neither
        producaoAutomatica();
        transacao.Confirma();
    } catch (const EAbort &) {
        // A deliberate stop passes on without the failure message below, since it is not a
        // processing error.
        throw;
    } catch (...) {
        // the guard has rolled everything back: the order stays open
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    }
    // Set only after the commit, as AbrirFechamentoPedido returns it to the caller. The list of
    // returned items is emptied too, so that a later closing does not find them there.
    fechado_ = true;
    Devolucao().ItensDev.clear();

    if (tVarTemp::GetEmitirBoleto()) {
        // Slips are issued after the commit and under their own protection: an error in printing
        // neither undoes the closing nor keeps the form from being accepted.
        ExecutaProtegido([this] {
            TQuery r;
            at_ReceberAbertoDoPedido(venda_, r);
            BoletosPreparados() = 0;
            int ultimo = 0;
            for (r.First(); !r.Eof(); r.Next())
                ultimo = GerarBoleto(tVarTemp::GetBancoBoleto(), r.FieldByName(QStringLiteral("codigo")).AsInteger(), false);
            if (ultimo) EmitirBoletosPreparados(true);
        });
    }
    Alo(QStringLiteral("Pedido nº ") + num6(codOff_) + QStringLiteral(" fechado com sucesso."));
    accept();
}

// Opens the closing as a modal dialog and returns true only if the order was closed. The tag must
// be set before the form runs, because FormShow reads it. If an error stops the lambda, fechado
// keeps its initial false; the form is destroyed on return.
bool AbrirFechamentoPedido(int venda)
{
    TFormAt_PedFinal *f = nullptr;
    bool fechado = false;
    std::unique_ptr<TFormAt_PedFinal> form;
    ExecutaProtegido([&] {
        form = std::make_unique<TFormAt_PedFinal>(TFormPadrao::JanelaPrincipal());
        f = form.get();
        f->SetTag(venda);
        Dialogos::Executa(*f);
        fechado = f->Fechado();
    });
    return fechado;
}

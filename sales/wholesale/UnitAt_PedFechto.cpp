/*
 * Asks for the final payment terms of an order and writes them into the shared sale. The
 * constructor builds and links the controls; at the first show Prepara fills them from the sale
 * and applies the limits of plan, segment, branch and settings. Discount changes go through
 * edtDescAcresExit, which shows the total held by the sale. ProcessarRelat checks the entries,
 * copies them to the sale and accepts. The sale has to be loaded before the form is created, since
 * the constructor already reads its position.
 */
#include "sales/wholesale/UnitAt_PedFechto.h"

#include "sales/documento/DadosFechamentoPedido.h"

#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Index 0 is cheque, 1 carteira, 2 slip and 3 card, the order shared by the arrays in Prepara. The
// text also stands for an unrestricted kind: a marker shows only where the label differs from it.
const QString kBase[4] = {QStringLiteral("(1) - Restrições: "), QStringLiteral("(2) - Restrições: "),
                          QStringLiteral("(3) - Restrições: "), QStringLiteral("(4) - Restrições: ")};

} // namespace

TFormAt_PedFechto::TFormAt_PedFechto(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Finalização do Pedido"));
    auto *lay = new QGridLayout(pnlCampos());
    auto *cab = NovoRotulo(pnlCampos(), "lblTitulo", QStringLiteral("Fechamento do Pedido de Venda"));
    cab->setToolTip(QStringLiteral("Informe os dados abaixo e pressione \"Processar\" para finalizar."));
    lay->addWidget(cab, 0, 0, 1, 4);
    int l = 1;
    // Puts caption and control on grid row l and advances it. Code that places widgets without
    // this helper has to advance l itself, or the next control lands on the same row.
    auto linha = [&](const QString &rotulo, QWidget *w, QLabel **lbl = nullptr) {
        auto *r = new QLabel(rotulo, pnlCampos());
        lay->addWidget(r, l, 0);
        lay->addWidget(w, l, 1);
        if (lbl) *lbl = r;
        ++l;
    };
    edtTotalBruto = NovoEditNum(pnlCampos(), "edtTotalBruto", 2);
    edtTotalBruto->setReadOnly(true);
    linha(QStringLiteral("Valor Bruto:"), edtTotalBruto, &lblTotalBruto);
    edtTotalItens = NovoEditNum(pnlCampos(), "edtTotalItens", 2);
    edtTotalItens->setReadOnly(true);
    linha(QStringLiteral("Total Tabelado:"), edtTotalItens);
    // the kind ($ or %) and the amount side by side, both beside the caption
    // (its siblings), which names the kind; the amount says what it is
    auto *layD = new QHBoxLayout;
    boxDescAcres = NovaLista(pnlCampos(), "boxDescAcres", {QStringLiteral("$"), QStringLiteral("%")});
    edtDescAcres = NovoEditNum(pnlCampos(), "edtDescAcres", 2, true);
    edtDescAcres->setAccessibleName(QStringLiteral("Valor do desconto/acréscimo"));
    layD->addWidget(boxDescAcres);
    layD->addWidget(edtDescAcres);
    {
        auto *r = new QLabel(QStringLiteral("(-)Desc./Acrés.:"), pnlCampos());
        r->setBuddy(boxDescAcres);
        lay->addWidget(r, l, 0);
        lay->addLayout(layD, l, 1);
        ++l;
    }
    edtEntrada = NovoEditNum(pnlCampos(), "edtEntrada", 2);
    linha(QStringLiteral("Entrada:"), edtEntrada, &lblEntrada);
    edtParc = NovoEdit(pnlCampos(), "edtParc");
    edtParc->setMaxLength(3);
    linha(QStringLiteral("Parc.:"), edtParc, &lblParc);
    edtDtEntrega = NovoControle<TEditDate>(pnlCampos(), "edtDtEntrega");
    linha(QStringLiteral("Dt. Entrega:"), edtDtEntrega);
    edtFrete = NovoEditNum(pnlCampos(), "edtFrete", 2);
    linha(QStringLiteral("Frete:"), edtFrete);
    edtVTotal = NovoEditNum(pnlCampos(), "edtVTotal", 2);
    edtVTotal->setReadOnly(true);
    linha(QStringLiteral("Valor Total:"), edtVTotal);
    edtTratPagto = NovoRotulo(pnlCampos(), "edtTratPagto");
    edtTratPagto->setTextFormat(Qt::RichText);
    linha(QStringLiteral("Disponibilidade"), edtTratPagto);

    auto marca = [&](const char *nome, const QString &texto) {
        auto *m = NovoRotulo(pnlCampos(), nome, texto);
        m->setStyleSheet(QStringLiteral("color: red"));
        return m;
    };
    boxDn = NovaCaixa(pnlCampos(), "boxDn", QStringLiteral("Dinheiro"));
    boxCh = NovaCaixa(pnlCampos(), "boxCh", QStringLiteral("Cheque"));
    boxCc = NovaCaixa(pnlCampos(), "boxCc", QStringLiteral("Carteira"));
    boxBo = NovaCaixa(pnlCampos(), "boxBo", QStringLiteral("Boleto"));
    boxCt = NovaCaixa(pnlCampos(), "boxCt", QStringLiteral("Cartão"));
    boxCr = NovaCaixa(pnlCampos(), "boxCr", QStringLiteral("Crédito"));
    lblWarnCh = marca("lblWarnCh", QStringLiteral("(1)"));
    lblWarnCc = marca("lblWarnCc", QStringLiteral("(2)"));
    lblWarnBo = marca("lblWarnBo", QStringLiteral("(3)"));
    lblWarnCt = marca("lblWarnCt", QStringLiteral("(4)"));
    const QList<QPair<QCheckBox *, QLabel *>> kinds = {{boxDn, nullptr}, {boxCh, lblWarnCh}, {boxCc, lblWarnCc},
                                                       {boxBo, lblWarnBo}, {boxCt, lblWarnCt}, {boxCr, nullptr}};
    for (const auto &k : kinds) {
        lay->addWidget(k.first, l, 2);
        if (k.second) lay->addWidget(k.second, l, 3);
        ++l;
    }
    lblLogCh = marca("lblLogCh", kBase[0]);
    lblLogCc = marca("lblLogCc", kBase[1]);
    lblLogBo = marca("lblLogBo", kBase[2]);
    lblLogCt = marca("lblLogCt", kBase[3]);
    for (QLabel *m : {lblLogCh, lblLogCc, lblLogBo, lblLogCt}) lay->addWidget(m, l++, 0, 1, 4);
    boxEntrega = NovaCaixa(pnlCampos(), "boxEntrega", QStringLiteral("Clique aqui caso for efetuar a Entrega."));
    lay->addWidget(boxEntrega, l++, 0, 1, 4);
    boxFechto = NovaCaixa(pnlCampos(), "boxFechto", QStringLiteral("Efetuar o Fechamento após o Lançamento."));
    lay->addWidget(boxFechto, l++, 0, 1, 4);
    boxConfirmaPedExterno = NovaCaixa(pnlCampos(), "boxConfirmaPedExterno", QStringLiteral("Confirmar o Pedido Externo para Venda."));
    lay->addWidget(boxConfirmaPedExterno, l++, 0, 1, 4);
    lblInfoFechamento = new QLabel(
        QStringLiteral("Não é permitido efetuar fechamento  se o pedido não estiver associado a um romaneio de entrega."),
        pnlCampos());
    lblInfoFechamento->setObjectName(QStringLiteral("lblInfoFechamento"));
    lay->addWidget(lblInfoFechamento, l++, 0, 1, 4);

    // 1. creation: nothing typed yet; an external order is confirmed instead of closed
    LimparCampos();
    const bool externo = ve_Venda().posicao == QLatin1String("X");
    boxFechto->setVisible(!externo);
    boxConfirmaPedExterno->setVisible(externo);

    // carteira and slip exclude each other
    connect(boxBo, &QCheckBox::toggled, this, [this](bool on) { if (on) boxCc->setChecked(false); });
    connect(boxCc, &QCheckBox::toggled, this, [this](bool on) { if (on) boxBo->setChecked(false); });
    connect(boxDescAcres, &QComboBox::currentIndexChanged, this,
            [this] { ExecutaProtegido([this] { boxDescAcresChange(); }); });
    AoSairProtegido(edtDescAcres, [this] { edtDescAcresExit(); });
}

// Show events can come again after the form was hidden, so the flag limits the preparation to the
// first one and keeps what was typed since.
void TFormAt_PedFechto::showEvent(QShowEvent *e)
{
    TFormConfRelat2::showEvent(e);
    if (!preparado_) ExecutaProtegido([this] { Prepara(); });
}

// The order of steps matters: kinds are opened, restricted by the plan, ticked from the sale,
// adjusted by segment, then restricted further by minimum values and order type. The markers come
// last because they depend on the finished texts.
void TFormAt_PedFechto::Prepara()
{
    preparado_ = true;
    tve_Venda &v = ve_Venda();
    const tve_Plano &p = v.plano;
    // 2.1 discount only where the plan allows one; terms only on term plans
    const bool desconto = !p.descMaxP.isZero();
    // Testing isEnabled as well keeps a control that was disabled before the show disabled, even
    // if the plan allows a discount.
    boxDescAcres->setEnabled(desconto && boxDescAcres->isEnabled());
    edtDescAcres->setEnabled(desconto && edtDescAcres->isEnabled());
    const bool prazo = p.modalidade == QLatin1String("P");
    for (QWidget *w : {static_cast<QWidget *>(edtEntrada), static_cast<QWidget *>(lblEntrada),
                       static_cast<QWidget *>(edtParc), static_cast<QWidget *>(lblParc)})
        w->setVisible(prazo);
    // 2.2 markers
    QLabel *logs[4] = {lblLogCh, lblLogCc, lblLogBo, lblLogCt};
    QLabel *marcas[4] = {lblWarnCh, lblWarnCc, lblWarnBo, lblWarnCt};
    QCheckBox *caixas[4] = {boxCh, boxCc, boxBo, boxCt};
    for (int k = 0; k < 4; ++k) {
        marcas[k]->hide();
        logs[k]->setText(kBase[k]);
    }
    // Reasons pile up in the label: a cheque refused by both plan and minimum value carries both
    // texts.
    auto restringe = [&](int k, const QString &motivo) {
        caixas[k]->setChecked(false);
        caixas[k]->setEnabled(false);
        logs[k]->setText(logs[k]->text() + motivo);
    };
    // 2.3 the plan's payment kinds
    boxCh->setEnabled(true);
    boxCt->setEnabled(true);
    boxCc->setEnabled(true);
    boxBo->setEnabled(true);
    if (!p.ch) restringe(0, QStringLiteral(" PLANO DE VENDA |"));
    if (!p.cc) {
        restringe(1, QStringLiteral(" PLANO DE VENDA |"));
        restringe(2, QStringLiteral(" PLANO DE VENDA |"));
    }
    if (!p.ct) restringe(3, QStringLiteral(" PLANO DE VENDA |"));
    // 2.4 ticks
    boxBo->setChecked(boxBo->isEnabled() && v.pagtoBo);
    boxCc->setChecked(boxCc->isEnabled() && v.pagtoCc);
    boxCh->setChecked(boxCh->isEnabled() && v.pagtoCh);
    boxCt->setChecked(boxCt->isEnabled() && v.pagtoCt);
    boxCr->setChecked(boxCr->isEnabled() && v.pagtoCr);
    boxDn->setChecked(v.pagtoDn);
    // 2.5 down payment
    edtEntrada->SetValor(v.entrada > Currency(0) ? v.entrada : (v.valorItens * p.entrada / Currency(100)).rounded(2));
    // 2.6 delivery, instalments, delivery date
    boxEntrega->setChecked(v.entrega);
    // A term plan without a saved count leaves the field blank for the operator; other plans get
    // 1.
    edtParc->setText(v.parcela > 0 ? QString::number(v.parcela) : (prazo ? QString() : QStringLiteral("1")));
    if (v.dtEntrega.isValid() && v.dtEntrega.date() > QDate(1899, 12, 30)) edtDtEntrega->SetData(v.dtEntrega.date());
    edtDtEntrega->setFocus();
    // 2.7, 2.8
    if (!v.descAcres.isZero() && edtDescAcres->Valor().isZero()) {
        // The saved value is an amount, so the kind goes to $. Unblocked, the change handler would
        // zero the field and set the sale's total back to that of the items.
        boxDescAcres->blockSignals(true);
        boxDescAcres->setCurrentIndex(0);
        boxDescAcres->blockSignals(false);
        edtDescAcres->SetValor(v.descAcres);
    }
    edtTotalBruto->SetValor(v.valorBruto);
    edtTotalItens->SetValor(v.valorItens);
    if (edtVTotal->Valor().isZero()) edtVTotal->SetValor(v.valorTotal);
    // 2.9 the order's branch
    tDaoFilial filial;
    filial.Carrega(v.codFil > 0 ? v.codFil : SessaoAtual().codFilial);
    // 2.10 the customer's segment
    if (v.cliente.segto > 0) {
        TQuery q;
        at_EspeciesDoSegmento(v.cliente.segto, q);
        if (!q.IsEmpty()) {
            const struct { const char *campo; int k; } seg[] = {{"bo", 2}, {"cc", 1}, {"ch", 0}, {"ct", 3}};
            for (const auto &s : seg) {
                const QString val = q.FieldByName(QString::fromLatin1(s.campo)).AsString().trimmed();
                // Only "0" frees the kind; another value, an empty one included, blocks it.
                // Freeing resets the label, so it also lifts the plan's restriction from above,
                // but does not bring back the tick.
                if (val != QLatin1String("0")) {
                    restringe(s.k, QStringLiteral(" Bloqueio no SEGMENTO |"));
                } else {
                    caixas[s.k]->setEnabled(true);
                    logs[s.k]->setText(kBase[s.k]);
                }
            }
        }
    }
    // 2.11 minimum values of the branch, per instalment
    const Currency total = v.valorTotal;
    // The floor of 1 keeps the division valid when no count is known yet. A total of 300.00 in 3
    // instalments compares 100.00 with the minimums, and an amount equal to the minimum passes.
    const int n = std::max(1, v.parcela > 0 ? v.parcela : StrToInt2(edtParc->text()));
    const Currency porParcela = total / Currency(n);
    const QString minimo = QStringLiteral(" Valor Min. PARCELA |");
    if (tConfig::Liga(QStringLiteral("AtAtivarValorMinBOCC"))) {
        if (porParcela < filial.GetValorMinBO()) restringe(2, minimo);
        if (porParcela < filial.GetValorMinCC()) restringe(1, minimo);
    }
    if (tConfig::Liga(QStringLiteral("AtAtivarValorMinCH")) && porParcela < filial.GetValorMinCH()) restringe(0, minimo);
    if (tConfig::Liga(QStringLiteral("AtAtivarValorMinCT")) && porParcela < filial.GetValorMinCT()) restringe(3, minimo);
    // Credit is measured by the whole total, not per instalment, and has no label, so restringe
    // does not serve for it.
    if (tConfig::Liga(QStringLiteral("AtAtivarValorMinCr")) && total < filial.GetValorMinCR()) {
        boxCr->setChecked(false);
        boxCr->setEnabled(false);
    }
    // 2.12 closing tied to load lists
    lblInfoFechamento->hide();
    if (tConfig::Liga(QStringLiteral("AtTravarSemRomaneio"))) {
        boxFechto->setEnabled(false);
        TQuery q;
        at_RomaneiosDoPedido(v.codigo, q);
        if (q.IsEmpty()) lblInfoFechamento->show();
    }
    // 2.13 no slip for "other" orders
    if (tConfig::Liga(QStringLiteral("NaoPermiteBoletoPedOutros")) && v.tipo == QLatin1String("O"))
        restringe(2, QStringLiteral(" Tipo do pedido OUTROS |"));
    // 2.14
    for (int k = 0; k < 4; ++k) marcas[k]->setVisible(logs[k]->text() != kBase[k]);
}

// A figure typed for one kind does not carry over to the other. The exit step then sees zero and
// returns the total to that of the items.
void TFormAt_PedFechto::boxDescAcresChange()
{
    edtDescAcres->SetValor(Currency(0));
    edtDescAcresExit();
}

// A non-zero value goes to vnd_CheckDescTotal with its kind; if refused, focus returns and the
// sale's present total is shown. No discounted total is computed here, so an accepted one is read
// from the sale. Zero sets the total to valorItens.
void TFormAt_PedFechto::edtDescAcresExit()
{
    tve_Venda &v = ve_Venda();
    const Currency d = edtDescAcres->Valor();
    if (!d.isZero()) {
        if (!vnd_CheckDescTotal(boxDescAcres->currentText(), d)) {
            edtDescAcres->setFocus();
            edtVTotal->SetValor(v.valorTotal);
            return;
        }
    } else {
        v.valorTotal = v.valorItens;
    }
    edtVTotal->SetValor(v.valorTotal);
}

// Checks first, then writes. No return follows the Aviso calls, so the checks rely on Aviso
// leaving the method to keep the assignments from v.parcela on unreached.
void TFormAt_PedFechto::ProcessarRelat()
{
    tve_Venda &v = ve_Venda();
    const tve_Plano &p = v.plano;
    // Applies the discount as it now stands, since the total is read from edtVTotal below.
    edtDescAcresExit();
    VerificaEdits({edtParc, edtDtEntrega}, {QStringLiteral("Parcelas"), QStringLiteral("Data de Entrega")});
    if (boxCc->isChecked() && boxBo->isChecked())
        Aviso(QStringLiteral("Formas de Pagamento Boleto e Carteira não podem estar juntos."));
    const Currency total = edtVTotal->Valor();
    if (total.isZero()) Aviso(QStringLiteral("Valor total não pode ser igual a zero."));
    // Measured on the final total, unlike the suggestion in Prepara, which uses the items: 25
    // percent of 180.00 asks for 45.00, and exactly 45.00 is accepted.
    if (p.entrada > Currency(0)) {
        const Currency minimo = (total * p.entrada / Currency(100)).rounded(2);
        if (edtEntrada->Valor() < minimo)
            Aviso(QStringLiteral("Valor mínimo de entrada, para o plano, é de R$%1.").arg(CurrToStr2(minimo)));
    }
    const int parcelas = StrToInt2(edtParc->text());
    // A single instalment passes whatever the plan's limit, even 0; with a limit of 3, 3 passes
    // and 4 does not.
    if (parcelas > 1 && parcelas > p.nParcelas)
        Aviso(QStringLiteral("Número de parcelas não deve exceder a %1.").arg(p.nParcelas));
    if (!boxDn->isChecked() && !boxCh->isChecked() && !boxCc->isChecked() && !boxBo->isChecked() &&
        !boxCt->isChecked() && !boxCr->isChecked())
        Aviso(QStringLiteral("Não é possível finalizar sem selecionar uma forma de pagamento!"));
    v.parcela = parcelas;
    v.entrada = edtEntrada->Valor();
    v.pagtoDn = boxDn->isChecked();
    v.pagtoCh = boxCh->isChecked();
    v.pagtoCc = boxCc->isChecked();
    v.pagtoBo = boxBo->isChecked();
    v.pagtoCt = boxCt->isChecked();
    v.pagtoCr = boxCr->isChecked();
    // Stored at midnight; an empty or invalid date becomes a null QDateTime, which Prepara does
    // not show.
    v.dtEntrega = edtDtEntrega->Vazia() || !edtDtEntrega->Data().isValid() ? QDateTime()
                                                                           : QDateTime(edtDtEntrega->Data(), QTime(0, 0));
    v.valorTotal = total;
    // Kept as a signed amount even when % was chosen: items of 200.00 closed at 180.00 give
    // -20.00, and at 210.00 give 10.00. Prepara counts on this when it shows the value under $.
    v.descAcres = total - v.valorItens;
    v.frete = edtFrete->Valor();
    v.entrega = boxEntrega->isChecked();
    // The box is hidden unless the order is external, so only a ticked external order moves to
    // position A.
    if (boxConfirmaPedExterno->isVisibleTo(this) && boxConfirmaPedExterno->isChecked()) v.posicao = QStringLiteral("A");
    confirmado = true;
    accept();
}

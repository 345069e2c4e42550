/*
 * Edits sales plans: their discount limits, accepted payment forms and instalment terms. FormShow
 * reads the configuration and hides the controls that do not apply, and the handlers then enable
 * fields according to two choices, the payment modality and the edtCC box that governs
 * edtBOLETOPDV. These enabled states are worked out again after a row change and after several
 * base class commands. On saving, the prefix is normalised and the plan is compared with the
 * configured limits; deleting is refused for a plan that has sales.
 */
#include "sales/cadastros/UnitRegAtPlanove.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "sales/documento/RegrasCadastros.h"
#include "sales/documento/Regras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

} // namespace

TFormRegAtPlanove::TFormRegAtPlanove(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegAtPlanove"));
    setWindowTitle(QStringLiteral("Planos de Venda"));
    QWidget *c = pnlCampos();
    auto *g = new QGridLayout(c);
    int l = 0;
    // Places a caption and its control side by side on the current row. l is captured by reference
    // and not advanced here, so two calls with columns 0 and 2 share a row until the caller
    // increments it.
    auto linha = [&](const QString &rotulo, QWidget *w, int col = 0) {
        g->addWidget(new QLabel(rotulo, c), l, col);
        g->addWidget(w, l, col + 1);
    };
    edtCODIGO = NovoRotulo(c, "edtCODIGO");
    edtCODIGO->setFrameShape(QFrame::Panel);
    linha(QStringLiteral("Código:"), edtCODIGO);
    ++l;
    edtNOME = NovoEdit(c, "edtNOME");
    edtNOME->setMaxLength(30);
    linha(QStringLiteral("Descrição:"), edtNOME);
    edtMODALIDADE = NovaLista(c, "edtMODALIDADE", {QStringLiteral("Vista"), QStringLiteral("Prazo")});
    linha(QStringLiteral("Modalidade:"), edtMODALIDADE, 2);
    ++l;

    g->addWidget(new QLabel(QStringLiteral("Descontos Máximo Permitidos:"), c), l++, 0, 1, 2);
    edtDESCMAXP = NovoEditNum(c, "edtDESCMAXP", 2);
    edtDESCMAXP->setToolTip(QStringLiteral("Desconto Máximo Permitido em Venda."));
    linha(QStringLiteral("na Venda:"), edtDESCMAXP);
    edtDESCMAXSUP = NovoEditNum(c, "edtDESCMAXSUP", 2);
    linha(QStringLiteral("Desconto Máx. c/ Supervisão:"), edtDESCMAXSUP, 2);
    ++l;
    edtDESCMAXI = NovoEditNum(c, "edtDESCMAXI", 2);
    edtDESCMAXI->setToolTip(QStringLiteral("Desconto Máximo Permitido no Item."));
    // This caption and lblDescAcres are kept in members instead of being made by the helper,
    // because FormShow has to hide them together with their edits.
    lblDescItem = new QLabel(QStringLiteral("no Item:"), c);
    g->addWidget(lblDescItem, l, 0);
    g->addWidget(edtDESCMAXI, l, 1);
    edtDESCACRESI = NovoEditNum(c, "edtDESCACRESI", 2, true);
    edtDESCACRESI->setToolTip(QStringLiteral("Desconto/Acréscimo sofrido no preço final do item com base neste plano."));
    lblDescAcres = new QLabel(QStringLiteral("(-)Desconto/(+)Acréscimo:\nPercentual de variação no Preço do Item"), c);
    g->addWidget(lblDescAcres, l, 2);
    g->addWidget(edtDESCACRESI, l, 3);
    ++l;

    pnlLimites = NovoControle<QGroupBox>(c, "pnlLimites");
    auto *hl = new QHBoxLayout(pnlLimites);
    lblLimiteVenda = NovoRotulo(pnlLimites, "lblLimiteVenda");
    lblLimiteItem = NovoRotulo(pnlLimites, "lblLimiteItem");
    hl->addWidget(new QLabel(QStringLiteral("Máximo no ECF Permitido:"), pnlLimites));
    hl->addWidget(lblLimiteVenda);
    hl->addSpacing(6);
    hl->addWidget(new QLabel(QStringLiteral("Em Itens:"), pnlLimites));
    hl->addSpacing(6);
    hl->addWidget(lblLimiteItem);
    hl->addStretch();
    g->addWidget(pnlLimites, l++, 0, 1, 4);

    auto *formas = new QGroupBox(QStringLiteral("Formas de Pagamento"), c);
    auto *fl = new QHBoxLayout(formas);
    edtDN = NovaCaixa(formas, "edtDN", "Dinheiro");
    edtTK = NovaCaixa(formas, "edtTK", "Ticket");
    edtCR = NovaCaixa(formas, "edtCR", "Crédito");
    edtCH = NovaCaixa(formas, "edtCH", "Cheque");
    edtCT = NovaCaixa(formas, "edtCT", "Cartão");
    edtCC = NovaCaixa(formas, "edtCC", "Carteira");
    edtBOLETOPDV = NovaCaixa(formas, "edtBOLETOPDV", "Boleto no PDV");
    for (QCheckBox *b : {edtDN, edtTK, edtCR, edtCH, edtCT, edtCC, edtBOLETOPDV})
        fl->addWidget(b);
    g->addWidget(formas, l++, 0, 1, 4);

    auto *prazo = new QGroupBox(QStringLiteral("Configuração Modalidade Prazo "), c);
    auto *pg = new QGridLayout(prazo);
    auto *aviso = new QLabel(QStringLiteral("Os campos abaixo servirão no tratamento se o plano estiver na modalidade a Prazo. Caso os campos "
                                            "sejam preenchidos incorretamente, poderá ocasionar travamentos ou liberações indevidas no ato "
                                            "da venda."),
                             prazo);
    aviso->setWordWrap(true);
    pg->addWidget(aviso, 0, 0, 1, 4);
    lblMaxParcelas = NovoRotulo(prazo, "lblMaxParcelas");
    pg->addWidget(lblMaxParcelas, 1, 0, 1, 4);
    edtENTRADA = NovoEditNum(prazo, "edtENTRADA", 2);
    edtDIASPRAZO = NovoEditDigitos(prazo, "edtDIASPRAZO", 3);
    edtNPARCELAS = NovoEditDigitos(prazo, "edtNPARCELAS", 3);
    edtNDIASPARC = NovoEditDigitos(prazo, "edtNDIASPARC", 3);
    edtPREFIXOREC = NovoEdit(prazo, "edtPREFIXOREC");
    edtPREFIXOREC->setMaxLength(4);   // blanks around it are trimmed on save
    const std::pair<const char *, QWidget *> campos[] = {{"Entrada:", edtENTRADA},
                                                         {"Dias Prazo:", edtDIASPRAZO},
                                                         {"Nº Parcelas:", edtNPARCELAS},
                                                         {"Dias Entre Parcelas:", edtNDIASPARC},
                                                         {"Prefixo Receber:", edtPREFIXOREC}};
    int i = 0;
    for (const auto &cp : campos) {
        // Two pairs to a row, below the notice on row 0 and the instalment limit on row 1. For i =
        // 3 the caption lands on row 3, column 2 and the edit in column 3; i = 4 starts row 4 at
        // column 0.
        pg->addWidget(new QLabel(QString::fromUtf8(cp.first), prazo), 2 + i / 2, (i % 2) * 2);
        pg->addWidget(cp.second, 2 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    g->addWidget(prazo, l++, 0, 1, 4);
    edtNPARCSUP = NovoEditDigitos(c, "edtNPARCSUP", 3);
    linha(QStringLiteral("Máx. Parcelas com Supervisão:"), edtNPARCSUP);
    ++l;

    edtTABPRECO = NovaCaixa(c, "edtTABPRECO", "Incluir na Tabela de Preço");
    g->addWidget(edtTABPRECO, l, 0, 1, 2);
    edtINATIVARAFV = NovaCaixa(c, "edtINATIVARAFV", "Inativar no AFV");
    g->addWidget(edtINATIVARAFV, l++, 2, 1, 2);
    grpAfv = new QGroupBox(QStringLiteral("Valor Mín. Pedido AFV"), c);
    grpAfv->setObjectName(QStringLiteral("grpAfv"));
    edtAFVVALORMIN = NovoEditNum(grpAfv, "edtAFVVALORMIN", 2);
    (new QHBoxLayout(grpAfv))->addWidget(edtAFVVALORMIN);
    g->addWidget(grpAfv, l++, 0, 1, 2);
    g->setRowStretch(l, 1);

    // currentIndexChanged also fires when code changes the index, but not when the index stays the
    // same, and clicked on edtCC comes from the user only. That is why cliDtSetAfterScroll repeats
    // both adjustments explicitly.
    connect(edtMODALIDADE, &QComboBox::currentIndexChanged, this, [this] { edtModalidadeClick(); });
    connect(edtCC, &QCheckBox::clicked, this, [this] { edtCCClick(); });
    SetValueFields(true);
    SetBeforePost(true);
}

void TFormRegAtPlanove::FormShow()
{
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tPlanove")), QStringLiteral("CODIGO"));
    TFormReg::FormShow();
    const bool afv = tConfig::AtacadoComAFV();
    edtINATIVARAFV->setVisible(afv);
    grpAfv->setVisible(afv);
    Currency venda, item;
    LimitesPdvDaConfiguracao(venda, item);
    lblLimiteVenda->setText(TextoLimitePlano(venda) + QLatin1Char('%'));
    lblLimiteItem->setText(TextoLimitePlano(item) + QLatin1Char('%'));
    // The limits panel depends on the sale limit alone: with a sale limit of zero it is hidden
    // even if the item limit is set.
    pnlLimites->setVisible(tConfig::PlanoVendaAtivo() && !venda.isZero());
    edtTABPRECO->setVisible(tConfig::MODATACADO());
    lblMaxParcelas->setText(QStringLiteral("Máximo de Parcelas Permitido: ") + QString::number(tConfig::PdvNMaxParcela()));
    // Without this setting the item discount fields disappear. ProcBeforePost later reads that
    // visibility to tell the check whether the item discount was on offer.
    const bool tabela = tConfig::AtTabPreco();
    for (QWidget *w : std::initializer_list<QWidget *>{lblDescAcres, edtDESCACRESI, lblDescItem, edtDESCMAXI})
        w->setVisible(tabela);
    // Must be set before ajustaBoleto below, which does nothing while it is false. Blanks and
    // letter case in the setting are ignored.
    boletoPdv_ = LeConfig(QStringLiteral("PdvGerarBoleto")).trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    edtBOLETOPDV->setVisible(boletoPdv_);
    ajustaBoleto();
    edtModalidadeClick();
}

void TFormRegAtPlanove::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    // Runs after the base call, because both adjustments depend on the modality and the edtCC box
    // of the row now shown.
    edtModalidadeClick();
    ajustaBoleto();
}

void TFormRegAtPlanove::ajustaBoleto()
{
    // edtCC must be both ticked and enabled, so edtBOLETOPDV is never enabled here while edtCC is
    // locked. Its tick is left alone: moving between rows must not change a stored value.
    if (boletoPdv_) edtBOLETOPDV->setEnabled(edtCC->isChecked() && edtCC->isEnabled());
}

void TFormRegAtPlanove::edtModalidadeClick()
{
    // Index 1 is "Prazo"; "Vista" (0) and no selection (-1) both disable the five instalment
    // fields. Their contents are kept, not cleared.
    const bool prazo = edtMODALIDADE->currentIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{edtENTRADA, edtDIASPRAZO, edtNPARCELAS, edtNDIASPARC, edtPREFIXOREC})
        w->setEnabled(prazo);
}

void TFormRegAtPlanove::edtCCClick()
{
    if (!boletoPdv_) return;
    // Unlike ajustaBoleto, this needs no test of isEnabled, as a click can come only from an
    // enabled box. Unticking edtCC also clears edtBOLETOPDV, so the pair cannot be left with only
    // the latter ticked.
    edtBOLETOPDV->setEnabled(edtCC->isChecked());
    if (!edtCC->isChecked()) edtBOLETOPDV->setChecked(false);
}

void TFormRegAtPlanove::mF4Click()
{
    TFormReg::mF4Click();
    ajustaBoleto();
}

void TFormRegAtPlanove::mF5Click()
{
    TFormReg::mF5Click();
    // Follows the base call so that these rules have the last word on which fields are enabled.
    edtModalidadeClick();
    ajustaBoleto();
}

void TFormRegAtPlanove::mF7Click()
{
    TFormReg::mF7Click();
    ajustaBoleto();
}

void TFormRegAtPlanove::ProcSetValueFields()
{
    QString prefixo = edtPREFIXOREC->text();
    // The prefix is passed as a variable the check may rewrite, and it goes back to the edit
    // before the result is tested, so the user sees the adjusted text even when it is refused.
    const QString erro = VerificaPrefixoReceber(prefixo);
    edtPREFIXOREC->setText(prefixo);
    if (!erro.isEmpty()) {
        // The focus moves first because nothing after Aviso can be counted on to run.
        edtPREFIXOREC->setFocus();
        Aviso(erro);
    }
}

void TFormRegAtPlanove::ProcBeforePost()
{
    PlanoVendaEditado p;
    // Only index 0 counts as cash; any other position, including no selection, is treated as not
    // cash.
    p.vista = edtMODALIDADE->currentIndex() == 0;
    p.carteira = edtCC->isChecked();
    p.nParcelas = StrToInt2(edtNPARCELAS->text());
    p.nParcelasSup = StrToInt2(edtNPARCSUP->text());
    p.descVenda = edtDESCMAXP->Valor();
    p.descItem = edtDESCMAXI->Valor();
    // Asks whether the edit would show inside this form, so it turns false when FormShow has
    // hidden it but does not depend on the form itself being on screen.
    p.descItemVisivel = edtDESCMAXI->isVisibleTo(this);
    LimitesPlanoVenda l;
    // The limits are read from the configuration again at each save, not taken from the labels,
    // which hold the values found when the form was shown.
    LimitesPdvDaConfiguracao(l.descVenda, l.descItem);
    l.maxParcelas = tConfig::PdvNMaxParcela();
    // The check answers with a message, and an empty one means the plan is accepted. A refusal
    // depends on Aviso interrupting the save, as nothing is returned to the caller.
    const QString erro = VerificaPlanoVenda(p, l);
    if (!erro.isEmpty()) Aviso(erro);
}

void TFormRegAtPlanove::mF3Click()
{
    TTabela &ds = cliDtSet();
    // The sales check runs before the base call and only with an open dataset that has a row.
    // Aviso must not return here, or the base call below would still be made.
    if (ds.Active() && !ds.IsEmpty() && PlanoTemVendas(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger()))
        Aviso(QStringLiteral("Existem vendas associada a este plano de venda\nEste plano de venda não poderá ser apagado."));
    TFormReg::mF3Click();
}

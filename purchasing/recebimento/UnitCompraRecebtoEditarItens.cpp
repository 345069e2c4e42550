/*
 * Edits one item of a purchase receipt and recomputes its amounts as fields change. SetItem fills
 * the fields from a tItemRecebimento, the exit handlers keep subtotal, discount, ICMS and ST in
 * step, and Item builds the record back from the screen. Choosing a product brings its factor,
 * cost, sale taxes and, for a new item without tax codes, a proposed CST and CFOP. ProcessarRelat
 * runs the final checks and sets itemConfirmado before closing. Tag 1 marks a new item and 2 a
 * change, so it has to be set before SetItem, which already depends on it.
 */
#include "purchasing/recebimento/UnitCompraRecebtoEditarItens.h"

#include "fiscal/EdicoesFiscais.h"
#include "fiscal/nfe/Tributos.h"
#include "registers/produtos/DialogosEstoque.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// Creates a named line edit limited by a regular expression. An empty expression means no
// validator, as for the complementary description, which is limited by its length instead.
QLineEdit *texto(QWidget *p, const char *nome, const QString &regex)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    if (!regex.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(regex), e));
    return e;
}

}  // namespace

TFormCompraRecebtoEditarItens::TFormCompraRecebtoEditarItens(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebtoEditarItens"));
    setWindowTitle(QStringLiteral("Recebimento de Compras"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    lblTitulo = new QLabel(QStringLiteral("Manutenção nos lançamentos."), p);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    g->addWidget(lblTitulo, 0, 0, 1, 8);
    getTipoProd = NovoPainel(p, "getTipoProd");
    g->addWidget(getTipoProd, 1, 0, 1, 8);

    // The asterisk is accepted so that a quantity can be typed before the code, as in "5*123";
    // edtCodigoExit depends on it.
    edtCodigo = texto(p, "edtCodigo", QStringLiteral("[0-9*,.A-Za-z ]{0,20}"));
    edtNome = NovoPainel(p, "edtNome");
    edtUN = NovoPainel(p, "edtUN");
    edtQuant = NovoEditNum(p, "edtQuant", 4);
    edtUnitario = NovoEditNum(p, "edtUnitario", 4);
    boxTipoDescItem = new QComboBox(p);
    boxTipoDescItem->setObjectName(QStringLiteral("boxTipoDescItem"));
    boxTipoDescItem->addItems({QStringLiteral("$"), QStringLiteral("%")});
    edtDesc = NovoEditNum(p, "edtDesc", 4);
    edtSubtotal = NovoEditNum(p, "edtSubtotal", 2);
    edtFator = NovoEditNum(p, "edtFator", 3);
    lblPrecoFator2 = NovoPainel(p, "lblPrecoFator2");
    lblPrecoFator2->setToolTip(QStringLiteral("Preço Fatorizado"));
    edtCST = texto(p, "edtCST", QStringLiteral("[0-9]{0,3}"));
    edtCFOPItem = texto(p, "edtCFOPItem", QStringLiteral("[0-9]{0,4}"));
    // the tax-code list beside the CFOP; it takes no focus, so opening it
    // does not run the CFOP's exit checks
    auto *cfop = new QWidget(p);
    auto *linhaCfop = new QHBoxLayout(cfop);
    linhaCfop->setContentsMargins(0, 0, 0, 0);
    // The field was created on the panel and moves into the small container, so that it and its
    // button fill a single grid cell.
    edtCFOPItem->setParent(cfop);
    edtCFOPItem->setAccessibleName(QStringLiteral("CFOP"));
    btnCFOP = new QPushButton(QStringLiteral("?"), cfop);
    btnCFOP->setObjectName(QStringLiteral("btnCFOP"));
    btnCFOP->setToolTip(QStringLiteral("Código de Regimes Tributários"));
    btnCFOP->setAccessibleName(QStringLiteral("Código de Regimes Tributários"));
    btnCFOP->setFocusPolicy(Qt::NoFocus);
    btnCFOP->setAutoDefault(false);
    linhaCfop->addWidget(edtCFOPItem, 1);
    linhaCfop->addWidget(btnCFOP);
    connect(btnCFOP, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnCFOPClick(); }); });
    edtBaseCalc = NovoEditNum(p, "edtBaseCalc", 2);
    edtICMS = NovoEditNum(p, "edtICMS", 2);
    edtVAliqICMS = NovoPainel(p, "edtVAliqICMS");
    edtBaseST = NovoEditNum(p, "edtBaseST", 2);
    edtAliqST = NovoEditNum(p, "edtAliqST", 4);
    edtValorST = NovoPainel(p, "edtValorST");
    edtMvaST = NovoEditNum(p, "edtMvaST", 4);
    edtVIPI = NovoEditNum(p, "edtVIPI", 2);
    edtAliqIPI = NovoEditNum(p, "edtAliqIPI", 4);
    edtValorFcpStItem = NovoEditNum(p, "edtValorFcpStItem", 2);
    edtvPIS = NovoEditNum(p, "edtvPIS", 2);
    edtVCofins = NovoEditNum(p, "edtVCofins", 2);
    edtReducBcIcms = NovoEditNum(p, "edtReducBcIcms", 2);
    edtReducBcIcmsST = NovoEditNum(p, "edtReducBcIcmsST", 2);
    edtPercDiferimento = NovoEditNum(p, "edtPercDiferimento", 2);
    edtValorDiferimento = NovoEditNum(p, "edtValorDiferimento", 2);
    edtFrete = NovoEditNum(p, "edtFrete", 2);
    edtSeguro = NovoEditNum(p, "edtSeguro", 2);
    edtOutros = NovoEditNum(p, "edtOutros", 2);
    boxLocalDep = new QComboBox(p);
    boxLocalDep->setObjectName(QStringLiteral("boxLocalDep"));
    edtDescComp = texto(p, "edtDescComp", QString());
    edtDescComp->setMaxLength(60);

    struct Campo
    {
        const char *rotulo;
        QWidget *w;
    };
    // Label and control pairs, placed four to a row in this order. The tenth pair, CST, falls on
    // grid row 4, columns 2 and 3. Inserting a pair moves all those after it.
    const Campo campos[] = {{"Código:", edtCodigo},       {"", edtNome},
                            {"Quantidade:", edtQuant},    {"Unitário:", edtUnitario},
                            {"", boxTipoDescItem},        {"Desconto:", edtDesc},
                            {"Subtotal:", edtSubtotal},   {"Fator:", edtFator},
                            {"Pr.Fatorizado:", lblPrecoFator2},
                            {crt_ == 3 ? "CST:" : "CSOSN:", edtCST},
                            {"CFOP:", cfop},              {"Base ICMS:", edtBaseCalc},
                            {"Alíquota:", edtICMS},       {"Valor ICMS:", edtVAliqICMS},
                            {"Base ST:", edtBaseST},      {"Alíquota:", edtAliqST},
                            {"Valor ST:", edtValorST},    {"MVA S.T.:", edtMvaST},
                            {"Valor IPI:", edtVIPI},      {"Alíq. do IPI:", edtAliqIPI},
                            {"Valor FCP ST:", edtValorFcpStItem},
                            {"Valor PIS:", edtvPIS},      {"Valor COFINS:", edtVCofins},
                            {"Reduc. BC ICMS:", edtReducBcIcms},
                            {"Reduc. BC ICMS ST:", edtReducBcIcmsST},
                            {"Perc. Diferimento(%):", edtPercDiferimento},
                            {"Valor Diferimento:", edtValorDiferimento},
                            {"Frete:", edtFrete},         {"Seguro:", edtSeguro},
                            {"Outros:", edtOutros},       {"Ponto de Estoque:", boxLocalDep},
                            {"Descrição Complementar (Máx. 60 caracteres):", edtDescComp},
                            {"Un.:", edtUN}};
    int linha = 2, coluna = 0;
    for (const Campo &c : campos) {
        auto *l = new QLabel(QString::fromUtf8(c.rotulo), p);
        // The name lets FormShow find this label again and write "CST:" or "CSOSN:" for the tax
        // regime in force when the form opens.
        if (c.w == edtCST) l->setObjectName(QStringLiteral("lblCST"));
        if (c.w == boxLocalDep) l->setObjectName(QStringLiteral("lblLocalDep"));
        g->addWidget(l, linha, coluna);
        g->addWidget(c.w, linha, coluna + 1);
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
    }
    // The 33 pairs fill eight rows and leave one pair on the ninth, so the sale block has to start
    // a row below it to avoid overlapping.
    ++linha;
    blocoVenda_ = new QWidget(p);
    blocoVenda_->setObjectName(QStringLiteral("pnlAplicacaoVenda"));
    auto *gv = new QGridLayout(blocoVenda_);
    gv->addWidget(new QLabel(QStringLiteral("Aplicação em Venda"), blocoVenda_), 0, 0, 1, 4);
    edtTribSai = new QComboBox(blocoVenda_);
    edtTribSai->setObjectName(QStringLiteral("edtTribSai"));
    edtTribSai->addItems({QStringLiteral("Tributado"), QStringLiteral("Isento"), QStringLiteral("Não Tributado"),
                          QStringLiteral("Substituição Tributária")});
    edtIcmVnd = texto(blocoVenda_, "edtIcmVnd", QStringLiteral("[0-9]{0,4}"));
    gv->addWidget(new QLabel(QStringLiteral("Regime ICMS Saída:"), blocoVenda_), 1, 0);
    gv->addWidget(edtTribSai, 1, 1);
    auto *lblAliq = new QLabel(QStringLiteral("Alíq.ICMS (%):"), blocoVenda_);
    // edtTribSaiClick finds the label by this name to show and hide it together with the rate
    // code.
    lblAliq->setObjectName(QStringLiteral("lblIcmVnd"));
    gv->addWidget(lblAliq, 1, 2);
    // the four-digit code and its rate side by side, the rate wide enough to
    // be read; the rest of the row is left empty
    edtIcmVnd->setMaximumWidth(edtIcmVnd->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    gv->addWidget(edtIcmVnd, 1, 3);
    edtAliqIcmVnd = NovoPainel(blocoVenda_, "edtAliqIcmVnd",
                               edtIcmVnd->fontMetrics().horizontalAdvance(QStringLiteral("100,00 %  ")));
    gv->addWidget(edtAliqIcmVnd, 1, 4);
    gv->setColumnStretch(5, 1);
    pnlSugestao = new QWidget(blocoVenda_);
    pnlSugestao->setObjectName(QStringLiteral("pnlSugestao"));
    auto *linhaSugestao = new QHBoxLayout(pnlSugestao);
    linhaSugestao->setContentsMargins(0, 0, 0, 0);
    linhaSugestao->addWidget(new QLabel(QStringLiteral("Sugestão para Aplicação do ICMS na Saída:"), pnlSugestao));
    auto *lblSugestao = new QLabel(QStringLiteral("Subst. Tributária"), pnlSugestao);
    lblSugestao->setObjectName(QStringLiteral("lblSugestao"));
    linhaSugestao->addWidget(lblSugestao, 1);
    // Stays hidden until edtCSTExit accepts a tax code.
    pnlSugestao->setVisible(false);
    gv->addWidget(pnlSugestao, 2, 0, 1, 5);
    g->addWidget(blocoVenda_, linha, 0, 1, 8);

    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    // the number edits take their typed value when left: recompute then
    for (TEditNum *e : {edtQuant, edtUnitario, edtDesc, edtFator, edtOutros, edtFrete, edtSeguro})
        connect(e, &TEditNum::valorAlterado, this, [this] { ExecutaProtegido([this] { edtQuantExit(); }); });
    // the subtotal set by the recomputation is blocked; only a typed one
    // gives the unit price
    connect(edtSubtotal, &TEditNum::valorAlterado, this, [this] { ExecutaProtegido([this] { edtSubtotalExit(); }); });
    // These fields feed the ICMS amount, so it follows the typed values without waiting for the
    // confirmation.
    for (TEditNum *e : {edtBaseCalc, edtICMS, edtMvaST, edtAliqIPI, edtPercDiferimento})
        connect(e, &TEditNum::valorAlterado, this, [this] { edtBaseCalcExit(); });
    for (TEditNum *e : {edtBaseST, edtAliqST}) connect(e, &TEditNum::valorAlterado, this, [this] { edtBaseSTExit(); });
    // Widgets have no signal for receiving focus, so the event filter is what calls
    // edtBaseCalcEnter.
    edtBaseCalc->installEventFilter(this);
    AoSairProtegido(edtCST, [this] { edtCSTExit(); });
    AoSairProtegido(edtCFOPItem, [this] { edtCFOPItemExit(); });
    AoSairProtegido(edtIcmVnd, [this] { edtIcmVndExit(); });
    connect(edtVIPI, &TEditNum::valorAlterado, this, [this] { edtAliqIPI->setEnabled(edtVIPI->Valor() > Currency()); });
    // The activated signal comes from the person's choice and not from setCurrentIndex. With
    // currentIndexChanged, the switch to percentage made by edtQuantExit would reach
    // boxTipoDescItemClick and wipe the discount.
    connect(boxTipoDescItem, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxTipoDescItemClick(); }); });
    // Here changes made by code count too: when SetItem or a product sets another regime, the rate
    // code must appear or disappear with it.
    connect(edtTribSai, &QComboBox::currentIndexChanged, this, [this] { edtTribSaiClick(); });
    // Starting values of an empty form. The factor starts at 1 because it multiplies the quantity.
    edtCST->setText(QStringLiteral("000"));
    edtIcmVnd->setText(QStringLiteral("0000"));
    edtFator->SetValor(Currency(1));
}

void TFormCompraRecebtoEditarItens::SetTitulo(const QString &titulo) { setWindowTitle(titulo); }

bool TFormCompraRecebtoEditarItens::eventFilter(QObject *o, QEvent *e)
{
    // The proposal is made before the field handles the focus, and the event is then passed on so
    // that normal focus handling still happens.
    if (o == edtBaseCalc && e->type() == QEvent::FocusIn) edtBaseCalcEnter();
    return TFormConfRelat2::eventFilter(o, e);
}

// Brings the screen in line with what was set between construction and opening: the tax regime,
// the sale block and the item's values. A new item whose CST is blank gets 060. The recomputation
// at the end fills the subtotal and the factored price.
void TFormCompraRecebtoEditarItens::FormShow()
{
    TFormConfRelat2::FormShow();
    if (auto *l = Controle<QLabel>(QStringLiteral("lblCST"))) l->setText(crt_ == 3 ? QStringLiteral("CST:") : QStringLiteral("CSOSN:"));
    if (Tag() == 1 && edtCST->text().trimmed().isEmpty()) edtCST->setText(QStringLiteral("060"));
    blocoVenda_->setVisible(mostraVenda_);
    edtAliqIPI->setEnabled(edtVIPI->Valor() > Currency());
    edtTribSaiClick();
    edtQuantExit();
}

// Loads an item into the fields. Many of these assignments trigger the recomputation handlers, so
// the order matters where one field decides how another is read.
void TFormCompraRecebtoEditarItens::SetItem(const tItemRecebimento &it)
{
    edtCodigo->setText(it.codprod > 0 ? QString::number(it.codprod) : QString());
    // Remembering the item's product keeps edtCodigoExit from replacing the item's sale taxes with
    // the register's when the code is left unchanged.
    ultimoCodigo_ = it.codprod;
    edtNome->setText(it.nome);
    edtQuant->SetValor(it.quant);
    edtUnitario->SetValor(it.unitario);
    // a new item starts with a discount in money, a change in its percentage
    boxTipoDescItem->setCurrentIndex(Tag() == 2 ? 1 : 0);
    // The type box is set before the value. With the box still on "$", a discount of 5 percent
    // would be taken as 5 in money and converted.
    edtDesc->SetValor(Tag() == 2 ? it.descPerc : Currency());
    // A zero factor counts as 1 here, in Item and in edtQuantExit, so it neither cancels the
    // quantity nor causes a division by zero.
    edtFator->SetValor(it.fator.isZero() ? Currency(1) : it.fator);
    edtCST->setText(it.cst);
    edtCFOPItem->setText(it.cfop);
    // Decided from the item as received, before FormShow puts in its default CST. That default
    // therefore does not prevent the product's own tax codes from being proposed.
    tributosDoProduto_ = Tag() == 1 && it.cst.trimmed().isEmpty() && it.cfop.trimmed().isEmpty();
    edtBaseCalc->SetValor(it.baseIcms);
    edtICMS->SetValor(it.aliqIcms);
    edtBaseST->SetValor(it.baseSt);
    edtAliqST->SetValor(it.aliqSt);
    edtMvaST->SetValor(it.mvaSt);
    edtVIPI->SetValor(it.vIpi);
    edtAliqIPI->SetValor(it.ipiPerc);
    edtValorFcpStItem->SetValor(it.valorFcp);
    edtvPIS->SetValor(it.vPis);
    edtVCofins->SetValor(it.vCofins);
    edtReducBcIcms->SetValor(it.reducIcms);
    edtReducBcIcmsST->SetValor(it.reducSt);
    edtPercDiferimento->SetValor(it.percDif);
    edtValorDiferimento->SetValor(it.valorDif);
    edtFrete->SetValor(it.frete);
    edtSeguro->SetValor(it.seguro);
    edtOutros->SetValor(it.outros);
    edtDescComp->setText(it.descComp);
    // The stored location may be just the beginning of a list entry. Without a match the current
    // choice stays.
    const int local = boxLocalDep->findText(it.local, Qt::MatchStartsWith);
    if (local >= 0) boxLocalDep->setCurrentIndex(local);
    if (!it.cstVenda.isEmpty()) {
        // The item says "Subst. Tributária" while the box says "Substituição Tributária"; Item
        // translates it back. Changing either spelling has to be done on both sides.
        const int i = edtTribSai->findText(it.cstVenda.startsWith(QStringLiteral("Subst")) ? QStringLiteral("Substituição Tributária")
                                                                                            : it.cstVenda);
        if (i >= 0) edtTribSai->setCurrentIndex(i);
    }
    if (!it.icmsVenda.isEmpty()) edtIcmVnd->setText(it.icmsVenda);
    edtIcmVndExit();
    seq_ = it.seq;
    // Called explicitly so that the ICMS and ST labels are filled whatever signals the assignments
    // above produced.
    edtBaseCalcExit();
    edtBaseSTExit();
}

// Builds the record from the fields without validating it: a code that is not a whole number
// becomes 0, which ProcessarRelat rejects. The subtotal is not part of what is filled in.
tItemRecebimento TFormCompraRecebtoEditarItens::Item() const
{
    tItemRecebimento it;
    it.codprod = edtCodigo->text().trimmed().toInt();
    it.nome = edtNome->text().trimmed();
    it.quant = edtQuant->Valor();
    it.unitario = edtUnitario->Valor();
    // A discount still in money is returned as zero, so edtQuantExit has to convert it to a
    // percentage first; ProcessarRelat calls it for that reason.
    it.descPerc = boxTipoDescItem->currentIndex() == 1 ? edtDesc->Valor() : Currency();
    it.fator = edtFator->Valor().isZero() ? Currency(1) : edtFator->Valor();
    it.cst = edtCST->text().trimmed();
    it.cfop = edtCFOPItem->text().trimmed();
    it.baseIcms = edtBaseCalc->Valor();
    it.aliqIcms = edtICMS->Valor();
    it.baseSt = edtBaseST->Valor();
    it.aliqSt = edtAliqST->Valor();
    it.mvaSt = edtMvaST->Valor();
    // The ST value has no edit field and is read back from the label's text, so edtBaseSTExit must
    // keep writing a format that LeTexto understands.
    it.valorSt = TEditNum::LeTexto(edtValorST->text());
    it.vIpi = edtVIPI->Valor();
    it.ipiPerc = edtAliqIPI->Valor();
    it.valorFcp = edtValorFcpStItem->Valor();
    it.vPis = edtvPIS->Valor();
    it.vCofins = edtVCofins->Valor();
    it.reducIcms = edtReducBcIcms->Valor();
    it.reducSt = edtReducBcIcmsST->Valor();
    it.percDif = edtPercDiferimento->Valor();
    it.valorDif = edtValorDiferimento->Valor();
    it.frete = edtFrete->Valor();
    it.seguro = edtSeguro->Valor();
    it.outros = edtOutros->Valor();
    it.descComp = edtDescComp->text().trimmed();
    it.local = boxLocalDep->isVisible() || boxLocalDep->count() > 0 ? boxLocalDep->currentText() : QString();
    // With the sale block hidden, both sale fields stay empty instead of carrying the boxes'
    // defaults. The rate code goes along only with "Tributado": any other regime returns it empty
    // even if the field still holds one.
    if (mostraVenda_) {
        const QString trib = edtTribSai->currentText();
        it.cstVenda = trib.startsWith(QStringLiteral("Subst")) ? QStringLiteral("Subst. Tributária") : trib;
        it.icmsVenda = trib == QLatin1String("Tributado") ? edtIcmVnd->text().trimmed() : QString();
    }
    it.seq = seq_;
    return it;
}

// Searches for the typed code and fills the fields that depend on the product. Nothing found
// clears the code and stops, leaving the other fields as they were. For "5*123" the code becomes
// 123 and the quantity 5.
void TFormCompraRecebtoEditarItens::edtCodigoExit()
{
    if (!edtCodigo->isEnabled() || edtCodigo->text().trimmed().isEmpty()) return;
    // "5*123": the quantity typed before the asterisk
    const bool comQuantidade = edtCodigo->text().contains(u'*');
    // The filter sits in state shared with other searches, so it is set for this one and returned
    // to its defaults right after it.
    EstadoDaPesquisa().filtroAuxiliar.semCompraInativa = true;
    const bool achou = est_PesquisaItem(edtCodigo->text().trimmed(), true);
    EstadoDaPesquisa().filtroAuxiliar = tFiltroAuxiliarPesquisa();
    const b_CheckCadEstoque &item = CheckCadEstoque();
    if (!achou || item.codigo == 0) {
        edtCodigo->clear();
        return;
    }
    // The typed text, perhaps a barcode or one with a quantity, is replaced by the product's own
    // code. Item converts this field to a number, and with the asterisk gone a second exit does
    // not apply the quantity again.
    edtCodigo->setText(QString::number(item.codigo));
    const tProdutoItemEdicao produto = ProdutoDoItemEdicao(item.codigo);
    if (produto.achou) {
        getTipoProd->setText(QStringLiteral("Tipo do Item: ") + produto.tipo);
        edtFator->SetValor(produto.fatorc.isZero() ? Currency(1) : produto.fatorc);
        // The cost is only a starting price; one already filled in is kept.
        if (edtUnitario->Valor().isZero()) edtUnitario->SetValor(produto.custo);
        // Sale taxes are taken from the register only when the product changes. Passing through
        // the field again with the same code keeps what the person chose for them.
        if (item.codigo != ultimoCodigo_) {
            const QString desc = fisco_CheckDescTributo(produto.icmsSai);
            const int i = edtTribSai->findText(desc.startsWith(QStringLiteral("Subst")) ? QStringLiteral("Substituição Tributária") : desc);
            if (i >= 0) edtTribSai->setCurrentIndex(i);
            // Padded to four digits like the field's initial "0000": rate code 7 is shown as 0007.
            edtIcmVnd->setText(QStringLiteral("%1").arg(produto.aliquota, 4, 10, QLatin1Char('0')));
            edtTribSaiClick();
            edtIcmVndExit();
            // isModified is true after typing and false again after setText, so codes typed by the
            // person block the proposal, while defaults and an earlier proposal can be replaced
            // when another product is chosen.
            if (tributosDoProduto_ && !edtCST->isModified() && !edtCFOPItem->isModified()) {
                tItemRecebimento proposto;
                proposto.codprod = item.codigo;
                PropoeTributosItem(proposto, {}, -1, crt_, uf_);
                if (!proposto.cst.isEmpty()) {
                    edtCST->setText(proposto.cst);
                    edtCFOPItem->setText(proposto.cfop);
                    // setText does not run the exit check, so it is called here to enable or clear
                    // the deferral fields for the proposed CST.
                    edtCSTExit();
                }
            }
        }
    }
    // Updated after the comparison above, which needs the previous product.
    ultimoCodigo_ = item.codigo;
    // the product's price indexer, when the indexer is on: its name after
    // the product's, its value as the unit price
    const bool indexado = tConfig::Est_Indexador() && item.indexador > 0 && !item.indexadorNome.isEmpty();
    edtNome->setText(u' ' + item.nome.trimmed() + (indexado ? QStringLiteral(" [%1]").arg(item.indexadorNome) : QString()));
    if (tConfig::Est_Indexador() && item.indexadorValor > Currency()) edtUnitario->SetValor(item.indexadorValor);
    edtUN->setText(item.un);
    // a package's barcode brings its factor: it cannot be changed nor reached by Tab
    const bool fatorDaEmbalagem = item.fatorEan != Currency(1);
    // Comes after the register's factor and overrides it: a barcode with factor 12 leaves 12 in
    // the field, locked. A factor of 1 unlocks the field again for the next product.
    if (fatorDaEmbalagem) edtFator->SetValor(item.fatorEan);
    edtFator->setReadOnly(fatorDaEmbalagem);
    edtFator->setFocusPolicy(fatorDaEmbalagem ? Qt::NoFocus : Qt::StrongFocus);
    // A quantity typed with the code replaces the current one. Otherwise an existing quantity
    // stays, and an empty one becomes 1.
    if (comQuantidade && item.quantidade > Currency()) edtQuant->SetValor(item.quantidade);
    else if (edtQuant->Valor().isZero()) edtQuant->SetValor(Currency(1));
    // Kept for ProcessarRelat, which checks the factored quantity against it.
    multiplo_ = item.multiplo;
    edtQuantExit();
}

// Recomputes subtotal and factored price from quantity, unit price, discount and factor. A
// discount in money is turned into its percentage on the way, because that is the form Item
// returns.
void TFormCompraRecebtoEditarItens::edtQuantExit()
{
    const tSubtotalEdicao s =
        SubtotalEdicaoItem(edtQuant->Valor(), edtUnitario->Valor(), edtDesc->Valor(), boxTipoDescItem->currentIndex() == 1);
    if (boxTipoDescItem->currentIndex() == 0 && !edtDesc->Valor().isZero()) {
        // the type first: the new value recomputes as a percentage
        boxTipoDescItem->setCurrentIndex(1);
        // Setting the value calls this method again, now with the percentage. That inner call
        // finds the box at 1 and does not convert again; the outer one then writes the subtotal it
        // had computed from the amount in money.
        edtDesc->SetValor(s.descPerc);
    }
    {
        // Without the blocker, edtSubtotalExit would treat the computed subtotal as typed and
        // derive a new unit price from it.
        const QSignalBlocker calculado(edtSubtotal);
        edtSubtotal->SetValor(s.subtotal);
    }
    // Price of one unit after the factor: a subtotal of 120 for 10 packages of factor 12 is
    // divided by 120 and gives 1. A zero subtotal or quantity shows 0,00 and avoids the division.
    const Currency base = edtQuant->Valor() * (edtFator->Valor().isZero() ? Currency(1) : edtFator->Valor());
    lblPrecoFator2->setText(!s.subtotal.isZero() && !base.isZero() ? CurrToStr2(s.subtotal / base) + u' ' : QStringLiteral("0,00 "));
}

void TFormCompraRecebtoEditarItens::edtSubtotalExit()
{
    const Currency quant = edtQuant->Valor();
    if (quant.isZero()) return;   // no quantity to share it by
    // A typed 100 for a quantity of 3 gives a unit price of 33.3333. Setting it triggers
    // edtQuantExit, which recomputes the rest.
    edtUnitario->SetValor((edtSubtotal->Valor() / quant).rounded(4));
}

void TFormCompraRecebtoEditarItens::boxTipoDescItemClick()
{
    // The old number means something else under the new type, 5 in money against 5 percent, so it
    // is dropped.
    edtDesc->SetValor(Currency());
    edtQuantExit();
}

void TFormCompraRecebtoEditarItens::edtBaseCalcEnter()
{
    // An empty base under these three codes is proposed as subtotal plus freight: 500 and 20 give
    // 520. A base already filled in is left alone.
    if (edtBaseCalc->Valor().isZero() && QStringLiteral("000;100;200").split(u';').contains(edtCST->text().trimmed()))
        edtBaseCalc->SetValor(edtSubtotal->Valor() + edtFrete->Valor());
}

void TFormCompraRecebtoEditarItens::edtBaseCalcExit()
{
    const tIcmsEdicao i = IcmsEdicaoItem(edtCST->text(), edtBaseCalc->Valor(), edtICMS->Valor(), edtPercDiferimento->Valor());
    // Only codes ending in 51 have the deferred value computed; for the others the field is not
    // touched here.
    if (edtCST->text().trimmed().right(2) == QLatin1String("51")) edtValorDiferimento->SetValor(i.valorDif);
    valorIcms_ = i.valorIcms;
    edtVAliqICMS->setText(CurrToStr2(i.valorIcms) + u' ');
}

void TFormCompraRecebtoEditarItens::edtBaseSTExit()
{
    // A base of 1000 at 18 percent gives 180.
    edtValorST->setText(CurrToStr2((edtBaseST->Valor() * edtAliqST->Valor() / Currency(100)).rounded(4)) + u' ');
}

void TFormCompraRecebtoEditarItens::edtCSTExit()
{
    // Hidden first, so that a code refused below does not leave the suggestion on screen.
    pnlSugestao->setVisible(false);
    // a CSOSN under the Simples regimes, a CST under the normal one
    fisco_ValidaCstEdit(edtCST, crt_ == 1 || crt_ == 2 ? 1 : 2);
    const QString cst = soNumero(edtCST->text());
    if (cst.size() != 3) {
        // The focus moves before the message because the code after it counts on Aviso ending the
        // method.
        edtCST->setFocus();
        Aviso(QStringLiteral("Código tributário é inválido: '%1'.").arg(cst));
    }
    const bool diferido = cst.right(2) == QLatin1String("51");
    // Without deferral the percentage and value are zeroed, so amounts left from a previous CST do
    // not go into the item. The percentage can be edited only for codes ending in 51.
    if (!diferido) {
        edtPercDiferimento->SetValor(Currency());
        edtValorDiferimento->SetValor(Currency());
    }
    edtPercDiferimento->setEnabled(diferido);
    pnlSugestao->setVisible(mostraVenda_);
}

void TFormCompraRecebtoEditarItens::btnCFOPClick() { AbrirForm<TFormRegEstoqueCST>(0, true); }

void TFormCompraRecebtoEditarItens::edtCFOPItemExit()
{
    // An empty message means the CFOP is accepted for the state in uf_. Otherwise the person is
    // warned and sent back to the field, which keeps what was typed.
    const QString msg = MensagemCfopEstado(edtCFOPItem->text().trimmed(), uf_);
    if (!msg.isEmpty()) {
        MsgAlerta(msg);
        edtCFOPItem->setFocus();
    }
}

// The rate code, its label and its percentage are shown together, and only when the sale block is
// in use and the regime is "Tributado".
void TFormCompraRecebtoEditarItens::edtTribSaiClick()
{
    const bool tributado = edtTribSai->currentText() == QLatin1String("Tributado");
    edtIcmVnd->setVisible(mostraVenda_ && tributado);
    edtAliqIcmVnd->setVisible(mostraVenda_ && tributado);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblIcmVnd"))) l->setVisible(mostraVenda_ && tributado);
}

void TFormCompraRecebtoEditarItens::edtIcmVndExit()
{
    Currency aliquota;
    const QString codigo = edtIcmVnd->text().trimmed();
    // An empty or unknown code clears the percentage, so the rate of a previous code is not left
    // beside it.
    if (!codigo.isEmpty() && AliquotaIcmsDoCodigo(codigo.toInt(), aliquota))
        edtAliqIcmVnd->setText(CurrToStr2(aliquota) + u' ');
    else
        edtAliqIcmVnd->clear();
}

// Confirms the item. The checks run from the required fields to quantity multiple, colour grid,
// lot and taxes, and a refusal in one of them must leave itemConfirmado unset and the form open.
void TFormCompraRecebtoEditarItens::ProcessarRelat()
{
    QString cdf = LeConfig(QStringLiteral("ControleDepFechado")).trimmed().toUpper();
    if (cdf.isEmpty()) cdf = QStringLiteral("FALSE");
    // Brings the derived values up to date and converts a discount still in money before Item
    // reads the fields.
    edtQuantExit();
    QList<QWidget *> exigidos{edtQuant, edtUnitario, edtCST, edtFator, edtCFOPItem};
    QStringList rotulos{QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("CST"), QStringLiteral("Fator"),
                        QStringLiteral("CFOP")};
    if (boxLocalDep->isVisible()) {
        // The two lists are matched by position, so a field and its label are added together. The
        // stock location is required only when it is on screen.
        exigidos << boxLocalDep;
        rotulos << QStringLiteral("Local do Depósito");
    }
    VerificaEdits(exigidos, rotulos);
    const tItemRecebimento it = Item();
    if (it.codprod <= 0) {
        edtCodigo->setFocus();
        Aviso(QStringLiteral("Favor informar o campo \"Código\"."));
    }
    // The factored quantity, 10 packages of factor 12 making 120, is what the multiple, grid and
    // lot checks work with, not the quantity typed.
    const Currency base = it.quant * it.fator;
    // A multiple of zero means there is nothing to check. It is filled by edtCodigoExit, so it
    // refers to a product searched on this form.
    if (!multiplo_.isZero() && !est_ChecaMultiplo(true, base, multiplo_)) Abort();
    if (tConfig::Est_GradeCor()) {
        est_IndiceItemLanc(seq_);
        if (!est_SolicitaGradeCorRefcia(seq_, base)) Aviso(QStringLiteral("Operação não confirmada."));
    }
    // With FALSE the lot may be asked for under any CFOP. With TRUE the four listed codes are
    // exempt: 5905 skips the question and 1102 does not. Any other setting turns the question off.
    const bool pedeLote = cdf == QLatin1String("FALSE") ||
                          (cdf == QLatin1String("TRUE") && !QStringLiteral("5905;5906;5923;6923").split(u';').contains(it.cfop));
    if (tConfig::EST_LOTE() && pedeLote) {
        // The product's own lot flag is tested first, so the lot is requested only for products
        // that have it.
        if (ProdutoDoItemEdicao(it.codprod).lote && !est_SolicitaLote(it.codprod, QStringLiteral("L"), seq_, base))
            Aviso(QStringLiteral("Operação não confirmada."));
    }
    // The subtotal is passed separately because Item does not fill one in.
    ChecaTributosItem(it, crt_, edtSubtotal->Valor());
    // Set last, once the checks above have passed, so closing the form in any other way does not
    // count as a confirmation.
    itemConfirmado = true;
    close();
}

/*
 * Backs the dialog in which one fiscal note item is typed or edited. Focus filters call a handler
 * when a control is left, and the handlers feed one another: the product code loads defaults,
 * quantity and price give the subtotal, the CST decides which tax fields are usable, and ICMS,
 * IPI, ST and FCP follow from those. Computed amounts live as text in sunken labels, which later
 * steps read back, so the order of calls matters. ProcessarRelat checks and recalculates the line,
 * stores the product's defaults and sets Confirmado. CarregaLinha and LinhaConfirmada move a
 * tLinhaNf into and out of the controls.
 */
#include "fiscal/UnitFisco_NfRegItem.h"

#include "fiscal/nfe/CalculoItemNf.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/nfe/Tributos.h"
#include "registers/produtos/DialogosEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Utilitarios.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// The list ends with an eight-digit code that no nine-digit ANP code matches;
// it is kept as the fuel table gives it.
const QString ListaAnpCombustivel = QStringLiteral(
    "210203001, 320101001, 320101002, 320102002, 320102001, 320102003, 820101032, 820101027, 820101004, 820101005, "
    "820101022, 820101031, 820101030, 820101018, 820101020, 820101021, 420105001, 420101005, 420101004, 420102005, "
    "820101003, 820101012, 420106002, 830101001, 420301004, 420202001, 420301001, 510101002, 510102002, 510201001, "
    "510201003, 510301003, 510103001, 510301001, 820101026, 320102005, 320201001, 320103001, 220102001, 320301001, "
    "320103002, 820101019, 820101014, 820101006, 820101016, 820101015, 820101025, 820101017, 820101013, 420102004, "
    "420104001, 820101033, 820101034, 420106001, 820101011, 510102001, 420301002, 410103001, 410101001, 410102001, "
    "430101004, 51010100");

namespace {

// Gives a panel its text at two decimals with a trailing space. lePainel later turns that same
// text back into a number, so further calculations work on the amount shown, not on a more precise
// one.
QString painelTexto(Currency v) { return CurrToStr2(v, 2) + u' '; }

// An FCP's value: of its base at its rate; without a base, no rate and no
// value.
void valorFcp(const TEditNum *base, TEditNum *aliquota, QLabel *valor)
{
    if (base->Valor() > Currency()) {
        valor->setText(painelTexto(fisco_FcpItemNf(base->Valor(), aliquota->Valor())));
    } else {
        // The typed rate is wiped along with the value, so a line cannot carry an FCP rate without
        // a base.
        aliquota->SetValor(Currency());
        valor->setText(painelTexto(Currency()));
    }
}

// The rate an ST FCP offers on entry: the product's own, only with a base.
void aliquotaFcpCadastrada(const TEditNum *base, TEditNum *aliquota, const QLineEdit *cadastrada)
{
    aliquota->SetValor(base->Valor().isZero() ? Currency() : StrToCurr2(cadastrada->text()));
}
Currency lePainel(const QLabel *l) { return StrToCurr2(l->text()); }

// isHidden reports a control's own hidden state, whereas isVisible would be false for every child
// until the dialog is on screen. The calculations can therefore ask this about a dialog that has
// not been shown yet.
bool ativo(const QWidget *w) { return !w->isHidden() && w->isEnabled(); }

// Runs a handler when the control takes or leaves the focus.
class Foco : public QObject
{
public:
    // The filter is a child of the control it watches, so Qt deletes both together and the callers
    // need not keep the pointer.
    Foco(QWidget *w, std::function<void()> entra, std::function<void()> sai) : QObject(w), entra_(std::move(entra)), sai_(std::move(sai))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // edtCSTExit can throw EAbort, and Qt does not support exceptions that leave an event
        // handler, so the handlers are run through ExecutaProtegido instead of being called
        // directly.
        if (e->type() == QEvent::FocusIn && entra_)
            ExecutaProtegido(entra_);
        else if (e->type() == QEvent::FocusOut && sai_)
            ExecutaProtegido(sai_);
        // Returning false lets the control process the focus event itself; returning true would
        // swallow it and break the cursor and selection handling.
        return false;
    }

private:
    // Either one may be empty: most fields have only an exit handler, and the empty one is
    // skipped.
    std::function<void()> entra_, sai_;
};

}  // namespace

TFormFisco_NfRegItem::TFormFisco_NfRegItem(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Lançamento"));
    setPergunta(QString());
    QWidget *c = pnlCampos();
    auto *g = new QGridLayout(c);
    g->addWidget(new QLabel(QStringLiteral("Lançamento de Item em Nota Fiscal"), c), 0, 0, 1, 8);
    int linha = 1, coluna = 0;
    // Places label and control side by side, four pairs to a row of eight columns. The first four
    // calls fill row 1, and the fifth, for the quantity, starts row 2 at column 0. The order of
    // the calls below is thus the layout on screen.
    auto poe = [&](const QString &rotulo, QWidget *w, QLabel **guarda = nullptr) {
        auto *l = new QLabel(rotulo, c);
        if (guarda)
            *guarda = l;
        g->addWidget(l, linha, coluna);
        g->addWidget(w, linha, coluna + 1);
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
    };
    auto texto = [&](QLineEdit *&e, const char *nome, int tamanho, const QString &rotulo, bool digitos = false, QLabel **l = nullptr) {
        e = new QLineEdit(c);
        e->setObjectName(QString::fromLatin1(nome));
        // Digit fields are limited by a validator instead of a maximum length: a size of 3 gives
        // the pattern \d{0,3}, which accepts an empty field as well as up to three digits.
        if (digitos)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
        else
            e->setMaxLength(tamanho);
        poe(rotulo, e, l);
    };
    auto num = [&](TEditNum *&e, const char *nome, int dec, bool perc, const QString &rotulo, QLabel **l = nullptr) {
        e = new TEditNum(c);
        e->setObjectName(QString::fromLatin1(nome));
        if (perc)
            e->SetPercentual(true);
        e->SetDecimais(dec);
        poe(rotulo, e, l);
    };
    auto pnl = [&](QLabel *&p, const char *nome, const QString &rotulo) {
        p = new QLabel(c);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        poe(rotulo, p);
    };
    auto caixa = [&](QComboBox *&b, const char *nome, const QStringList &itens, const QString &rotulo) {
        b = new QComboBox(c);
        b->setObjectName(QString::fromLatin1(nome));
        b->addItems(itens);
        poe(rotulo, b);
    };
    texto(edtCodigo, "edtCodigo", 14, QStringLiteral("Código:"));
    texto(edtDescricao, "edtDescricao", 120, QStringLiteral("Descrição:"));
    texto(edtUn, "edtUn", 6, QStringLiteral("Un.:"));
    texto(edtDescComp, "edtDescComp", 250, QStringLiteral("Desc. Compl.:"));
    num(edtQuant, "edtQuant", 3, false, QStringLiteral("Quantidade:"));
    num(edtUnitario, "edtUnitario", 4, false, QStringLiteral("Unitário:"));
    caixa(boxTipoDescItem, "boxTipoDescItem", {QStringLiteral("$"), QStringLiteral("%")}, QStringLiteral("Tipo Desc.:"));
    num(edtDesc, "edtDesc", 2, false, QStringLiteral("Desconto:"));
    pnl(edtSubtotal, "edtSubtotal", QStringLiteral("Subtotal:"));
    num(edtSeguro, "edtSeguro", 2, false, QStringLiteral("Seguro:"));
    num(edtFrete, "edtFrete", 2, false, QStringLiteral("Frete:"));
    num(edtOutros, "edtOutros", 2, false, QStringLiteral("Outros:"));
    texto(edtNCM, "edtNCM", 8, QStringLiteral("NCM:"));
    texto(edtCFOP, "edtCFOP", 4, QStringLiteral("CFOP:"));
    texto(edtCST, "edtCST", 3, QStringLiteral("CST:"), false, &lblCST);
    texto(edtCodCest, "edtCodCest", 7, QStringLiteral("CEST:"), false, &lblCodCest);
    num(edtIcmReduc, "edtIcmReduc", 2, true, QStringLiteral("Red. Base:"));
    num(edtBaseCalc, "edtBaseCalc", 2, false, QStringLiteral("Base ICMS:"));
    num(edtIcms, "edtIcms", 2, true, QStringLiteral("Alíq. ICMS:"));
    pnl(edtVAliqICMS, "edtVAliqICMS", QStringLiteral("Valor ICMS:"));
    num(edtMvaSt, "edtMvaSt", 2, true, QStringLiteral("M.V.A. S.T.:"));
    num(edtBaseSt, "edtBaseSt", 2, false, QStringLiteral("Base S.T.:"), &lblBaseSt);
    num(edtValorSt, "edtValorSt", 2, false, QStringLiteral("Valor S.T.:"), &lblValorSt);
    num(edtPercST, "edtPercST", 2, true, QStringLiteral("Alíq. S.T. + Alíq. FCP S.T.:"), &lblPercST);
    num(edtVlICMSSTDest, "edtVlICMSSTDest", 2, false, QStringLiteral("Valor ICMS S.T. Dest.:"), &lblVlICMSSTDest);
    num(edtPercDiferimento, "edtPercDiferimento", 2, true, QStringLiteral("Diferimento:"));
    pnl(edtValorDiferimento, "edtValorDiferimento", QStringLiteral("Valor Dif.:"));
    num(edtBaseFCP, "edtBaseFCP", 2, false, QStringLiteral("Base FCP:"));
    num(edtAliqFCP, "edtAliqFCP", 2, true, QStringLiteral("Alíq. FCP:"));
    pnl(edtValorFCP, "edtValorFCP", QStringLiteral("Valor FCP:"));
    num(edtBaseFCPST, "edtBaseFCPST", 2, false, QStringLiteral("Base FCP S.T.:"));
    num(edtAliqFCPST, "edtAliqFCPST", 2, true, QStringLiteral("Alíq. FCP S.T.:"));
    pnl(edtValorFCPST, "edtValorFCPST", QStringLiteral("Valor FCP S.T.:"));
    num(edtBaseFCPSTRet, "edtBaseFCPSTRet", 2, false, QStringLiteral("Base FCP S.T. Ret.:"));
    num(edtAliqFCPSTRet, "edtAliqFCPSTRet", 2, true, QStringLiteral("Alíq. FCP S.T. Ret.:"));
    pnl(edtValorFCPSTRet, "edtValorFCPSTRet", QStringLiteral("Valor FCP S.T. Ret.:"));
    caixa(boxTipoIPI, "boxTipoIPI", {}, QStringLiteral("CST IPI:"));
    caixa(boxCalcIPI, "boxCalcIPI", {QStringLiteral("Percentual"), QStringLiteral("em Valor")}, QStringLiteral("Cálculo IPI:"));
    num(edtBaseIpiItem, "edtBaseIpiItem", 2, false, QStringLiteral("Base Cálc.:"), &lblBaseIpi);
    num(edtIpiItem, "edtIpiItem", 4, true, QStringLiteral("Alíquota:"), &lblIpiItem);
    pnl(edtValorIPI, "edtValorIPI", QStringLiteral("Valor IPI:"));
    texto(edtCodPisCof, "edtCodPisCof", 3, QStringLiteral("PIS/COFINS:"), true);
    pnl(edtNomePisCof, "edtNomePisCof", QString());
    pnl(edtCstPisCof, "edtCstPisCof", QStringLiteral("CST:"));
    pnl(edtAliqPis, "edtAliqPis", QStringLiteral("Alíq. PIS:"));
    pnl(edtAliqCof, "edtAliqCof", QStringLiteral("Alíq. Cofins:"));
    num(edtPesoB, "edtPesoB", 3, false, QStringLiteral("Peso Bruto:"));
    num(edtPesoL, "edtPesoL", 3, false, QStringLiteral("Peso Líq.:"));
    lblTotalPeso = NovoRotulo(c, "lblTotalPeso");
    // The row is counted from the last one in use, so controls added above push the weight line
    // and the button down without further changes.
    g->addWidget(lblTotalPeso, linha + 1, 0, 1, 8);
    // This hidden field and the next are storage: edtCodigoExit puts the product's FCP rate and
    // ANP code there, for the FCP rate fields and edtCSTExit to read later.
    edtAliqFCPCad = NovoEdit(c, "edtAliqFCPCad");
    edtAliqFCPCad->hide();
    edtCodANP = NovoEdit(c, "edtCodANP");
    edtCodANP->hide();
    auto *legenda = new QPushButton(QStringLiteral("?"), c);
    legenda->setObjectName(QStringLiteral("btnCFOP"));
    g->addWidget(legenda, linha + 2, 0);
    connect(legenda, &QPushButton::clicked, this, [] { AbrirForm<TFormRegEstoqueCST>(0, true); });

    // These controls depend on the CST or the CFOP and start hidden; edtCSTExit shows the ST rate
    // and the destination ST amount, and edtCFOPExit or CarregaLinha shows the CEST.
    edtPercST->hide();
    lblPercST->hide();
    edtVlICMSSTDest->hide();
    lblVlICMSSTDest->hide();
    edtCodCest->hide();
    lblCodCest->hide();
    // The FCP fields stay locked until a CST is known; tratamentoCamposFCP then unlocks those that
    // apply to it.
    for (TEditNum *e : {edtBaseFCP, edtAliqFCP, edtBaseFCPST, edtAliqFCPST, edtBaseFCPSTRet, edtAliqFCPSTRet})
        e->setEnabled(false);

    auto sai = [this](QWidget *w, void (TFormFisco_NfRegItem::*f)()) { new Foco(w, {}, [this, f] { (this->*f)(); }); };
    sai(edtCodigo, &TFormFisco_NfRegItem::edtCodigoExit);
    for (QWidget *w : {static_cast<QWidget *>(edtQuant), static_cast<QWidget *>(edtUnitario), static_cast<QWidget *>(edtDesc)})
        sai(w, &TFormFisco_NfRegItem::edtQuantExit);
    sai(edtCFOP, &TFormFisco_NfRegItem::edtCFOPExit);
    sai(edtCST, &TFormFisco_NfRegItem::edtCSTExit);
    for (QWidget *w : {static_cast<QWidget *>(edtIcmReduc), static_cast<QWidget *>(edtBaseSt), static_cast<QWidget *>(edtValorSt)})
        sai(w, &TFormFisco_NfRegItem::edtIcmReducExit);
    sai(edtBaseCalc, &TFormFisco_NfRegItem::edtBaseCalcExit);
    for (QWidget *w : {static_cast<QWidget *>(edtIcms), static_cast<QWidget *>(edtBaseFCP), static_cast<QWidget *>(edtBaseFCPST),
                       static_cast<QWidget *>(edtBaseFCPSTRet)})
        sai(w, &TFormFisco_NfRegItem::edtIcmsExit);
    sai(edtMvaSt, &TFormFisco_NfRegItem::edtMvaStExit);
    sai(edtPercST, &TFormFisco_NfRegItem::edtMvaStExit);
    sai(edtPercDiferimento, &TFormFisco_NfRegItem::edtPercDiferimentoExit);
    sai(edtIpiItem, &TFormFisco_NfRegItem::edtIpiItemExit);
    sai(edtCodPisCof, &TFormFisco_NfRegItem::edtCodPisCofExit);
    sai(edtPesoB, &TFormFisco_NfRegItem::edtPesoBExit);
    sai(edtPesoL, &TFormFisco_NfRegItem::edtPesoBExit);
    new Foco(edtAliqFCP, [this] { edtAliqFCPEnter(); }, [this] { edtAliqFCPExit(); });
    new Foco(edtAliqFCPST, [this] { edtAliqFCPSTEnter(); }, [this] { edtAliqFCPSTExit(); });
    new Foco(edtAliqFCPSTRet, [this] { edtAliqFCPSTRetEnter(); }, [this] { edtAliqFCPSTRetExit(); });
    // The activated signal comes from a choice made by the user, not from setCurrentIndex. Code
    // that changes one of these boxes, as CarregaLinha does, has to call the matching click method
    // itself.
    connect(boxTipoDescItem, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxTipoDescItemClick(); }); });
    connect(boxTipoIPI, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxTipoIPIClick(); }); });
    connect(boxCalcIPI, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxCalcIPIClick(); }); });
    // Fills the list for the TipoOperacao known at this point. FormShow fills it again, so a type
    // set between construction and showing still takes effect.
    limpaBoxTipoIpi();
}

void TFormFisco_NfRegItem::SetConfirmaVisivel(bool visivel)
{
    // Looked up by object name; when no such control exists, the call does nothing.
    if (QWidget *b = Controle(QStringLiteral("btnOK")))
        b->setVisible(visivel);
}

bool TFormFisco_NfRegItem::simples() const { return FilialDaNota().IsSimplesNacional(); }

QString TFormFisco_NfRegItem::ufFilial() const
{
    const QString uf = FilialDaNota().GetCidade().GetUF().trimmed().toUpper();
    // A branch without a state in its city falls back to the session's state, so that comparisons
    // with the recipient do not run against an empty text.
    return uf.isEmpty() ? SessaoAtual().inicio.estado : uf;
}

// Compares the recipient with the note's branch. It decides the first digit accepted for the CFOP
// and whether the interstate rates are read.
bool TFormFisco_NfRegItem::mesmoEstadoFilial() const { return UfDestinatario.trimmed().toUpper() == ufFilial(); }

// Compares with the session's state instead of the branch's. It decides between the operation's
// two CFOPs, the CFOP column stored for the product and the interstate argument of the ST
// calculation. The session value is used as it stands, so it must be upper case and without spaces
// to match.
bool TFormFisco_NfRegItem::mesmoEstadoFirma() const { return UfDestinatario.trimmed().toUpper() == SessaoAtual().inicio.estado; }

// Drops the origin digit: "060" gives "60". A CSOSN passes through the same cut, "500" giving
// "00", which is why the tests for "00" also check that the branch is outside the Simples.
QString TFormFisco_NfRegItem::situacao() const { return edtCST->text().trimmed().mid(1, 2); }

// This and the next two read the amount from its panel, so the method that computes it has to run
// before one that uses it.
Currency TFormFisco_NfRegItem::subtotal() const { return lePainel(edtSubtotal); }
Currency TFormFisco_NfRegItem::valorIcms() const { return lePainel(edtVAliqICMS); }
Currency TFormFisco_NfRegItem::valorIpi() const { return lePainel(edtValorIPI); }

void TFormFisco_NfRegItem::FormShow()
{
    TFormConfRelat2::FormShow();
    lblCST->setText(simples() ? QStringLiteral("CSOSN:") : QStringLiteral("CST:"));
    // While this flag is set, edtCSTExit accepts a CST for which no tax letter is found. Clearing
    // it on show confines that tolerance to a line loaded beforehand; codes typed by the user
    // afterwards are checked in full.
    EditandoItemDevolucao = false;
    limpaBoxTipoIpi();
    if (UsaOperacao) {
        setWindowTitle(OperacaoNf.descricao);
        // With an operation type in use, the CFOP is chosen by edtCSTExit from OperacaoNf, so the
        // user may not type one.
        edtCFOP->setEnabled(false);
    }
}

void TFormFisco_NfRegItem::limpaBoxTipoIpi()
{
    static const QStringList todos = {
        QStringLiteral("00.Entrada tributada c/ recup. crédito"), QStringLiteral("01.Entrada tributada c/ alíquota zero"),
        QStringLiteral("02.Entrada Isenta"), QStringLiteral("03.Entrada Não Tributada"), QStringLiteral("04.Entrada imune"),
        QStringLiteral("05.Entrada com Suspensão"), QStringLiteral("50.Saída Tributada"),
        QStringLiteral("51.Saída Tributada com Alíquota Zero"), QStringLiteral("52.Saída Isenta"),
        QStringLiteral("53.Saída Não Tributada"), QStringLiteral("54.Saída Imune"), QStringLiteral("55.Saída com Suspensão")};
    // The selected code is kept before the list is cleared. FormShow rebuilds the list after a
    // line may have been loaded, and the line's IPI code would otherwise be lost.
    const QString lembrado = boxTipoIPI->currentText().left(2);
    boxTipoIPI->clear();
    const bool entrada = TipoOperacao == QLatin1String("E");
    // Codes above 49 belong to exits and the others to entries. For an entry, "03" passes the test
    // and "53" does not; for an exit it is the other way round.
    for (const QString &i : todos)
        if ((i.left(2).toInt() > 49) != entrada)
            boxTipoIPI->addItem(i);
    // The first entry, 00 or 50, is the default. It remains selected when the remembered code
    // belongs to the other direction and so is not in the new list.
    boxTipoIPI->setCurrentIndex(0);
    if (!lembrado.isEmpty())
        for (int i = 0; i < boxTipoIPI->count(); ++i)
            if (boxTipoIPI->itemText(i).startsWith(lembrado))
                boxTipoIPI->setCurrentIndex(i);
}

void TFormFisco_NfRegItem::edtCodigoExit()
{
    const QString digitado = edtCodigo->text().trimmed();
    if (digitado.isEmpty())
        return;
    TQuery q;
    // The LEFT JOIN still finds a product whose rate code has no row in aliquota; an inner join
    // would report the product as missing.
    const QString sel = QStringLiteral("SELECT p.codigo, p.nome, p.un, p.venda, p.icmreduc, a.valor AS aliq, p.ipi, p.pesob, p.pesol, "
                                       "p.codncm, p.mrgsubst, p.piscof, p.aliquota, a.aliq_fcp, p.codanp, p.codcest, p.desccomp, "
                                       "p.icms_sai FROM %1 p LEFT JOIN aliquota a ON a.codigo = p.aliquota WHERE ")
                            .arg(SQL_TabelaEstoque());
    bool achou = false;
    bool inteiro = false;
    const int codigo = digitado.toInt(&inteiro);
    // Numbers of up to six digits are tried as the product's own code first and as a barcode if
    // that fails. Longer input, such as an eight-digit EAN, goes straight to the barcode search.
    if (inteiro && digitado.size() < 7)
        achou = SQL_Consulta(sel + QStringLiteral("p.codigo = :c"), {{QStringLiteral("c"), codigo}}, &q) > 0;
    // MIN keeps the subquery to a single row when a barcode is registered for several products:
    // the lowest code wins. With no match it yields NULL, which equals no code, so nothing is
    // found.
    if (!achou)
        achou = SQL_Consulta(sel + QStringLiteral("p.codigo = (SELECT MIN(e.codigo) FROM estcod e WHERE e.ean = :b)"),
                             {{QStringLiteral("b"), digitado}}, &q) > 0;
    // An unknown code takes the focus back to the field and leaves the other controls as they
    // were.
    if (!achou) {
        edtCodigo->setFocus();
        return;
    }
    auto s = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto m = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    // The deferral field is locked for a new product; edtCSTExit unlocks it when the CST turns out
    // to be a 51 one.
    edtPercDiferimento->setEnabled(false);
    // A scanned barcode is replaced by the product's code here. LinhaConfirmada and
    // gravaPadroesProduto convert this field to a number and depend on that.
    edtCodigo->setText(s("codigo"));
    edtDescricao->setText(u' ' + s("nome"));
    edtUn->setText(s("un"));
    Currency preco = m("venda");
    edtIcmReduc->SetValor(m("icmreduc"));
    edtIcms->SetValor(m("aliq"));
    edtPesoB->SetValor(m("pesob"));
    edtPesoL->SetValor(m("pesol"));
    edtNCM->setText(s("codncm"));
    edtMvaSt->SetValor(m("mrgsubst"));
    edtCodPisCof->setText(s("piscof"));
    edtAliqFCPCad->setText(CurrToStr2(m("aliq_fcp"), 2));
    edtCodANP->setText(s("codanp"));
    edtCodCest->setText(s("codcest"));
    if (tConfig::Liga(QStringLiteral("DescComplProd")))
        edtDescComp->setText(s("desccomp"));
    // The variation is a percentage on the sale price: a price of 100.00 with 10 becomes 110.00,
    // and a negative figure lowers it.
    if (!PercVariacao.isZero())
        preco = preco + preco * PercVariacao / Currency(100);
    edtUnitario->SetValor(preco);
    // For a recipient in another state, the product's row for that state replaces both the ICMS
    // rate and the FCP rate. Without such a row, the rates loaded above stay.
    if (!mesmoEstadoFilial()) {
        TQuery u;
        ParametrosSql p = {{QStringLiteral("c"), q.FieldByName(QStringLiteral("codigo")).AsInteger()},
                           {QStringLiteral("u"), UfDestinatario.trimmed().toUpper()}};
        QString filtro;
        // With costs kept per branch, the rate row must be the session branch's own; otherwise a
        // row of another branch could be picked up.
        if (tConfig::CompraCustoPorFilial()) {
            filtro = QStringLiteral(" AND codfil = :f");
            p.append({QStringLiteral("f"), SessaoAtual().codFilial});
        }
        if (SQL_Consulta(QStringLiteral("SELECT aliqicms, aliqfcp FROM esticmsinteruf WHERE codigo = :c AND uf = :u") + filtro, p, &u) > 0) {
            edtIcms->SetValor(u.Fields(0).AsCurrency());
            edtAliqFCPCad->setText(CurrToStr2(u.Fields(1).AsCurrency(), 2));
        }
    }
    // Setting the code by program triggers no focus exit, so the PIS/COFINS panels are filled by
    // this direct call.
    edtCodPisCofExit();
}

void TFormFisco_NfRegItem::edtQuantExit()
{
    const Currency sub = fisco_SubtotalItemNf(edtQuant->Valor(), edtUnitario->Valor(), edtDesc->Valor(),
                                              boxTipoDescItem->currentText() == QLatin1String("%"));
    // The ICMS base is cleared when the subtotal changes, since it was derived from the old one.
    // Going from 100.00 to 120.00 clears it; leaving the quantity again with 100.00 unchanged
    // keeps it, even if it was typed by hand.
    const Currency antes = subtotalAnterior_;
    edtSubtotal->setText(painelTexto(sub));
    subtotalAnterior_ = sub;
    if (antes.isZero() || antes != sub)
        edtBaseCalc->SetValor(Currency());
}

void TFormFisco_NfRegItem::boxTipoDescItemClick()
{
    // The same number means money under one type and a percentage under the other, so the discount
    // is cleared instead of being reinterpreted.
    edtDesc->SetValor(Currency());
    edtQuantExit();
}

void TFormFisco_NfRegItem::edtCFOPExit()
{
    // Punctuation is dropped, so "5.102" is kept as "5102" and the position tests below hold.
    const QString cfop = soNumero(edtCFOP->text());
    edtCFOP->setText(cfop);
    if (cfop.isEmpty())
        return;
    // A second digit of 4, as in 5405, brings up the CEST field; other codes hide it again.
    const bool cest = cfop.size() >= 2 && cfop[1] == u'4';
    edtCodCest->setVisible(cest);
    lblCodCest->setVisible(cest);
    if (cfop.size() != 4)
        Aviso(QStringLiteral("CFOP informado é inválido."));
    QString msg;
    // With the recipient outside the branch's state the first digit must be 2 or 6, inside it 1 or
    // 5. For example, 5102 passes for a recipient in the same state and gives a message for one
    // elsewhere.
    if (!mesmoEstadoFilial() && !QStringLiteral("26").contains(cfop[0]))
        msg = QStringLiteral("CFOP informado fora do estado deve começar com \"2\" para entrada ou \"6\" para saída.");
    else if (mesmoEstadoFilial() && !QStringLiteral("15").contains(cfop[0]))
        msg = QStringLiteral("CFOP informado dentro do estado deve começar com \"1\" para entrada ou \"5\" para saída.");
    // Any CFOP ending in 929 carries no ICMS, so 5929 and 6929 both clear the ICMS and ST fields.
    // ProcessarRelat refuses such a line if one of them is filled again.
    if (cfop.right(3) == QLatin1String("929")) {
        for (TEditNum *e : {edtIcmReduc, edtBaseCalc, edtIcms, edtMvaSt, edtBaseSt, edtValorSt})
            e->SetValor(Currency());
        edtVAliqICMS->setText(painelTexto(Currency()));
    }
    if (!msg.isEmpty()) {
        QString uf = FilialDaNota().GetCidade().GetUF().trimmed().toUpper();
        if (uf.isEmpty())
            uf = SessaoAtual().inicio.estado;
        edtCFOP->setFocus();
        Aviso(msg + QStringLiteral("\n\n    UF Pessoa:  '%1'\n    UF Estabelecimento:  '%2'\n    CFOP:  '%3'")
                        .arg(UfDestinatario.trimmed().toUpper(), uf, cfop));
    }
}

void TFormFisco_NfRegItem::edtCSTExit()
{
    const QString cst = edtCST->text().trimmed();
    if (cst.isEmpty())
        return;
    const bool sn = simples();
    // The last two digits steer the CST branches, while a CSOSN is compared as a whole in cst.
    const QString sit = cst.mid(1, 2);
    const QList<QWidget *> icms = {edtIcmReduc, edtBaseCalc, edtIcms, edtVAliqICMS, edtMvaSt};
    // 1. reset
    lblBaseSt->setText(QStringLiteral("Base S.T.:"));
    lblValorSt->setText(QStringLiteral("Valor S.T.:"));
    lblBaseSt->setToolTip(QString());
    lblValorSt->setToolTip(QString());
    // What an earlier CST hid is shown again first, so that the branches below start from the same
    // state whatever code was typed before.
    for (QWidget *w : icms)
        w->show();
    for (QWidget *w : {static_cast<QWidget *>(edtBaseSt), static_cast<QWidget *>(edtValorSt), static_cast<QWidget *>(lblBaseSt),
                       static_cast<QWidget *>(lblValorSt)})
        w->show();
    edtPercST->hide();
    lblPercST->hide();
    // The plain tab order is restored here because the branch for CSOSN 202 rearranges it.
    setTabOrder(edtCST, edtIcmReduc);
    setTabOrder(edtIcmReduc, edtBaseCalc);
    setTabOrder(edtBaseCalc, edtIcms);
    setTabOrder(edtIcms, edtMvaSt);
    setTabOrder(edtMvaSt, edtBaseSt);
    setTabOrder(edtBaseSt, edtValorSt);
    if ((sn && cst == QLatin1String("500")) || (!sn && sit == QLatin1String("60"))) {
        // 2. ICMS charged earlier by substitution
        for (TEditNum *e : {edtIcmReduc, edtBaseCalc, edtIcms, edtMvaSt, edtVlICMSSTDest}) {
            // Hiding is not enough: LinhaConfirmada reads the fields whether or not they are
            // visible, so a leftover amount would end up in the grid line.
            e->SetValor(Currency());
            e->hide();
        }
        edtVAliqICMS->setText(QStringLiteral("0"));
        edtVAliqICMS->hide();
        lblVlICMSSTDest->hide();
        edtBaseSt->show();
        edtValorSt->show();
        // The amounts withheld earlier are typed by the user, and a previous CST may have left
        // these two fields locked.
        edtBaseSt->setEnabled(true);
        edtValorSt->setEnabled(true);
        edtPercST->show();
        lblPercST->show();
        lblBaseSt->setText(QStringLiteral("BC ST Ret.Ant.:"));
        lblBaseSt->setToolTip(QStringLiteral("Base Cálculo ST Retido Anteriormente"));
        lblValorSt->setText(QStringLiteral("ICMS ST Ret.Ant.:"));
        lblValorSt->setToolTip(QStringLiteral("ICMS ST Retido Anteriormente"));
        lblPercST->setText(QStringLiteral("Alíq. S.T. + Alíq. FCP S.T.:"));
        lblPercST->setToolTip(QStringLiteral("Total da Alíquota de ICMS-S.T. e Alíquota de FCP S.T."));
        const QString anp = edtCodANP->text().trimmed();
        // The ANP code is searched for within the text of the whole list. An empty code would be
        // found in any text, hence the separate test that it is filled.
        if (!sn && sit == QLatin1String("60") && !anp.isEmpty() && ListaAnpCombustivel.contains(anp)) {
            edtVlICMSSTDest->show();
            lblVlICMSSTDest->show();
            lblVlICMSSTDest->setToolTip(QStringLiteral("Informar o Valor do ICMS ST da UF destino."));
        }
    } else if (sn && cst == QLatin1String("202")) {
        // 3.
        edtBaseCalc->hide();
        // CSOSN 202 shows no own ICMS base or value, but the rate stays open because edtMvaStExit
        // needs it for the ST. The tab order below follows that use: reduction, MVA, ST base,
        // rate, ST value.
        edtVAliqICMS->hide();
        for (QWidget *w : {static_cast<QWidget *>(edtIcms), static_cast<QWidget *>(edtMvaSt), static_cast<QWidget *>(edtBaseSt),
                           static_cast<QWidget *>(edtValorSt)}) {
            w->show();
            w->setEnabled(true);
        }
        setTabOrder(edtIcmReduc, edtMvaSt);
        setTabOrder(edtMvaSt, edtBaseSt);
        setTabOrder(edtBaseSt, edtIcms);
        setTabOrder(edtIcms, edtValorSt);
    } else {
        // 4.
        for (QWidget *w : icms)
            w->show();
        // The letter found for the code decides what can be typed: "T" opens the own ICMS fields,
        // "F" those and the ST ones, another letter closes both groups. No letter means the code
        // is refused, with the focus put back before the abort, except while a return item is
        // being loaded.
        const QString letra = fisco_CstTributacao(cst, FilialDaNota().GetEnquadFisco(), TipoOperacao, false);
        if (letra.isEmpty() && !EditandoItemDevolucao) {
            edtCST->setFocus();
            throw EAbort();
        }
        // CST x90 and CSOSN 900 skip this step, so it neither locks nor hides a field for them.
        if (!(sit == QLatin1String("90") && !sn) && !(sn && cst == QLatin1String("900"))) {
            const bool tributa = letra == QLatin1String("T") || letra == QLatin1String("F");
            for (QWidget *w : icms)
                w->setEnabled(tributa);
            const bool st = letra == QLatin1String("F");
            for (QWidget *w : {static_cast<QWidget *>(edtMvaSt), static_cast<QWidget *>(edtBaseSt), static_cast<QWidget *>(edtValorSt),
                               static_cast<QWidget *>(lblBaseSt), static_cast<QWidget *>(lblValorSt)})
                w->setVisible(st);
            // MVA is also in the icms list handled above, so its final state has to be set after
            // that loop: it is open for "F" alone.
            edtMvaSt->setEnabled(st);
            edtBaseSt->setEnabled(st);
            edtValorSt->setEnabled(st);
        }
        // With these two CSOSN the rate is the branch's credit rate from fc_paramsimples, not the
        // product's. Without a row for the branch, the present rate stays.
        if (sn && (cst == QLatin1String("101") || cst == QLatin1String("201"))) {
            TQuery q;
            if (SQL_Consulta(QStringLiteral("SELECT aliqcredicms FROM fc_paramsimples WHERE codfil = :f"),
                             {{QStringLiteral("f"), FilialDaNota().GetCodigo()}}, &q) > 0)
                edtIcms->SetValor(q.Fields(0).AsCurrency());
        }
        if (!ativo(edtIcmReduc))
            edtIcmReduc->SetValor(Currency());
        // A usable base is rebuilt from the subtotal and the reduction. A locked one is cleared
        // together with the rate, so the calculation that follows yields no ICMS.
        if (ativo(edtBaseCalc)) {
            edtBaseCalc->SetValor(fisco_BaseIcmsItemNf(subtotal(), edtIcmReduc->Valor()));
        } else {
            edtBaseCalc->SetValor(Currency());
            edtIcms->SetValor(Currency());
        }
        if (!ativo(edtMvaSt))
            edtMvaSt->SetValor(Currency());
        edtIcmsExit();
    }
    // 6. the operation type chooses the CFOP
    if (UsaOperacao) {
        // Operation rows are matched by the full CSOSN or by the last two digits of the CST. The
        // loop does not stop at a match, so the last matching row sets the CFOP.
        const QString chave = sn ? cst : sit;
        int cfop = 0;
        for (const auto &r : OperacaoNf.tributos)
            if ((sn ? r.csosn : r.cst).contains(chave))
                cfop = mesmoEstadoFirma() ? r.cfop1 : r.cfop2;
        // When no row gives a CFOP, the operation's general one is used; if that is zero too, the
        // field is left empty.
        if (cfop == 0)
            cfop = mesmoEstadoFirma() ? OperacaoNf.cfop1 : OperacaoNf.cfop2;
        edtCFOP->setText(cfop > 0 ? QString::number(cfop) : QString());
    }
    if (sit == QLatin1String("51") && !sn) {
        edtPercDiferimento->setEnabled(true);
        edtIcmsExit();
    }
    // Has to come after the ICMS steps: edtIcmsExit may have written an FCP base for the former
    // rate, and this call clears it before opening the fields of the new CST.
    tratamentoCamposFCP(cst);
    // The focus moves to the first usable field of this list, passing over those the CST has just
    // closed.
    for (QWidget *w : {static_cast<QWidget *>(edtIcmReduc), static_cast<QWidget *>(edtBaseCalc), static_cast<QWidget *>(edtIcms),
                       static_cast<QWidget *>(edtMvaSt), static_cast<QWidget *>(edtBaseSt), static_cast<QWidget *>(edtBaseFCP),
                       static_cast<QWidget *>(edtAliqFCP), static_cast<QWidget *>(edtBaseFCPST),
                       static_cast<QWidget *>(edtBaseFCPSTRet), static_cast<QWidget *>(boxTipoIPI)})
        if (ativo(w)) {
            w->setFocus();
            break;
        }
    zeraBaseCst000();
}

void TFormFisco_NfRegItem::zeraBaseCst000()
{
    // CST 000 at a zero rate keeps no base. The test is repeated from several handlers because
    // both the base and the rate can change on their own.
    if (edtIcms->Valor().isZero() && edtCST->text().trimmed() == QLatin1String("000"))
        edtBaseCalc->SetValor(Currency());
}

void TFormFisco_NfRegItem::edtIcmReducExit()
{
    // Leaving the ST base or ST value field also runs this handler, so the ICMS base is recomputed
    // from the subtotal then, replacing one typed by hand.
    edtBaseCalc->SetValor(fisco_BaseIcmsItemNf(subtotal(), edtIcmReduc->Valor()));
    zeraBaseCst000();
    edtIcmsExit();
}

void TFormFisco_NfRegItem::edtBaseCalcExit()
{
    // With CST x00 the FCP base field is locked and simply mirrors the ICMS base. The ICMS value
    // is not refreshed here; that happens when the rate field is left.
    if (!simples() && situacao() == QLatin1String("00"))
        edtBaseFCP->SetValor(edtBaseCalc->Valor());
    zeraBaseCst000();
}

void TFormFisco_NfRegItem::edtIcmsExit()
{
    // Unusable fields are cleared before the calculation, so that an amount from an earlier CST
    // cannot take part in it.
    for (TEditNum *e : {edtIcmReduc, edtBaseCalc, edtIcms, edtMvaSt, edtBaseSt, edtValorSt})
        if (!ativo(e))
            e->SetValor(Currency());
    zeraBaseCst000();
    const tIcmsItemNf icms = fisco_IcmsItemNf(edtBaseCalc->Valor(), edtIcms->Valor(), edtCST->text(), edtPercDiferimento->Valor());
    // The deferred part has a panel of its own, which is written just for the 51 codes.
    if (situacao() == QLatin1String("51"))
        edtValorDiferimento->setText(painelTexto(icms.diferido));
    edtVAliqICMS->setText(painelTexto(icms.valor));
    // The FCP base follows the ICMS base as long as there is an FCP rate; without one it goes back
    // to zero.
    edtBaseFCP->SetValor(edtAliqFCP->Valor() > Currency() ? edtBaseCalc->Valor() : Currency());
    // In the tab order of CSOSN 202 the rate comes after the MVA, so the ST has to be worked out
    // again once the rate is known.
    if (simples() && edtCST->text().trimmed() == QLatin1String("202"))
        edtMvaStExit();
}

void TFormFisco_NfRegItem::edtPercDiferimentoExit() { edtIcmsExit(); }

void TFormFisco_NfRegItem::edtMvaStExit()
{
    // the destination's internal rate, less the seller's own ICMS (a Simples
    // seller's as if outside the Simples: its line rate is its credit rate)
    const bool sn = simples();
    const Currency aliqSt = fisco_AliquotaStItemNf(sn, ufFilial(), UfDestinatario, edtIcms->Valor());
    // The seller's own ICMS is worked out on the subtotal plus freight, and valorIcms() comes from
    // its panel, so edtIcmsExit should have run before this.
    const Currency proprio = fisco_IcmsProprioStItemNf(sn, edtCST->text(), ufFilial(), UfDestinatario,
                                                       subtotal() + edtFrete->Valor(), valorIcms());
    tStItemNf st;
    // When the calculation reports false, the ST fields keep what they hold, typed amounts
    // included; otherwise both are overwritten.
    if (!fisco_StItemNf(subtotal(), edtFrete->Valor(), valorIpi(), edtMvaSt->Valor(), aliqSt, proprio, !mesmoEstadoFirma(), st))
        return;
    edtBaseSt->SetValor(st.base);
    edtValorSt->SetValor(st.valor);
}

void TFormFisco_NfRegItem::boxTipoIPIClick()
{
    const QString codigo = boxTipoIPI->currentText().left(2);
    // Codes 00 and 50 are the taxed ones, and whichever list is loaded has one of them at index 0.
    // Choosing 52, for example, locks the base and rate, and the clearing below brings both to
    // zero.
    const bool tributa = codigo == QLatin1String("00") || codigo == QLatin1String("50");
    boxCalcIPI->setEnabled(tributa);
    edtBaseIpiItem->setEnabled(tributa);
    edtIpiItem->setEnabled(tributa);
    if (boxTipoIPI->currentIndex() != 0) {
        edtBaseIpiItem->SetValor(Currency());
        edtIpiItem->SetValor(Currency());
    }
    edtIpiItemExit();
    boxCalcIPIClick();
}

void TFormFisco_NfRegItem::boxCalcIPIClick()
{
    const bool percentual = boxCalcIPI->currentIndex() == 0;
    lblBaseIpi->setText(percentual ? QStringLiteral("Base Cálc.:") : QStringLiteral("Qt.Tot.Un.:"));
    lblIpiItem->setText(percentual ? QStringLiteral("Alíquota:") : QStringLiteral("Valor Un.:"));
    // The number is saved and written back around the change of mode, so that what was typed
    // survives it.
    const Currency taxa = edtIpiItem->Valor();
    if (edtIpiItem->Percentual() != percentual) {
        edtIpiItem->SetPercentual(percentual);
        edtIpiItem->SetValor(taxa);
    }
    // The base changes meaning with the mode: for 10 units with a subtotal of 250.00 it receives
    // 250.00 under "Percentual" and 10 under "em Valor". It replaces whatever was there, which
    // matters to CarregaLinha.
    if (ativo(edtBaseIpiItem))
        edtBaseIpiItem->SetValor(percentual ? subtotal() : edtQuant->Valor());
    edtIpiItemExit();
}

void TFormFisco_NfRegItem::edtIpiItemExit()
{
    edtValorIPI->setText(painelTexto(fisco_IpiItemNf(edtBaseIpiItem->Valor(), edtIpiItem->Valor(), boxCalcIPI->currentIndex() == 0)));
    // The IPI value is an input of the ST calculation, so a change in it has to be carried on to
    // the ST fields.
    edtMvaStExit();
}

void TFormFisco_NfRegItem::tratamentoCamposFCP(const QString &cstDado)
{
    const QString cst = cstDado.trimmed();
    // Everything is locked and emptied first, values included, and the lists below then open what
    // applies. A caller that wants to keep FCP amounts has to place them after this call.
    for (TEditNum *e : {edtBaseFCP, edtAliqFCP, edtBaseFCPST, edtAliqFCPST, edtBaseFCPSTRet, edtAliqFCPSTRet}) {
        e->setEnabled(false);
        e->SetValor(Currency());
    }
    for (QLabel *l : {edtValorFCP, edtValorFCPST, edtValorFCPSTRet})
        l->clear();
    auto liga = [](std::initializer_list<TEditNum *> es) {
        for (TEditNum *e : es)
            e->setEnabled(true);
    };
    // Under the Simples, 201, 202, 203 and 900 open the ST pair and 500 the pair withheld earlier.
    // Other CSOSN codes leave the FCP closed.
    if (simples()) {
        if (NaLista(cst, QStringLiteral("201;202;203;900")))
            liga({edtBaseFCPST, edtAliqFCPST});
        else if (cst == QLatin1String("500"))
            liga({edtBaseFCPSTRet, edtAliqFCPSTRet});
        return;
    }
    const QString sit = cst.mid(1, 2);
    // Outside the Simples the last two digits decide: 10, 30, 70 and 90 take the own and ST pairs,
    // 60 the withheld pair, 20 and 51 the own pair. For 00 just the rate opens, as its base copies
    // the ICMS base. Codes such as 40 open nothing.
    if (NaLista(sit, QStringLiteral("10;30;70;90")))
        liga({edtBaseFCP, edtAliqFCP, edtBaseFCPST, edtAliqFCPST});
    else if (sit == QLatin1String("60"))
        liga({edtBaseFCPSTRet, edtAliqFCPSTRet});
    else if (sit == QLatin1String("00"))
        liga({edtAliqFCP});
    else if (sit == QLatin1String("20") || sit == QLatin1String("51"))
        liga({edtBaseFCP, edtAliqFCP});
}

void TFormFisco_NfRegItem::edtAliqFCPEnter()
{
    // The product's rate is offered for a new item; while editing, the rate already on the line is
    // left alone.
    if (!EditandoItem)
        edtAliqFCP->SetValor(StrToCurr2(edtAliqFCPCad->text()));
}

void TFormFisco_NfRegItem::edtAliqFCPExit()
{
    const Currency taxa = edtAliqFCP->Valor();
    const QString cst = edtCST->text().trimmed();
    // For CST x00 the base cannot be typed, so it is taken from the ICMS base at this point,
    // before the value is computed. Elsewhere valorFcp works from the base in the field.
    if ((!simples() && situacao() == QLatin1String("00")) || (cst == QLatin1String("500") && taxa > Currency())) {
        edtBaseFCP->SetValor(edtBaseCalc->Valor());
        edtValorFCP->setText(painelTexto(fisco_PercentualItemNf(edtBaseFCP->Valor(), taxa)));
    } else {
        valorFcp(edtBaseFCP, edtAliqFCP, edtValorFCP);
    }
}

// Entering the field sets the rate anew each time, from the product or to zero, so a rate typed
// earlier is replaced on a second visit.
void TFormFisco_NfRegItem::edtAliqFCPSTEnter() { aliquotaFcpCadastrada(edtBaseFCPST, edtAliqFCPST, edtAliqFCPCad); }

void TFormFisco_NfRegItem::edtAliqFCPSTExit() { valorFcp(edtBaseFCPST, edtAliqFCPST, edtValorFCPST); }

void TFormFisco_NfRegItem::edtAliqFCPSTRetEnter() { aliquotaFcpCadastrada(edtBaseFCPSTRet, edtAliqFCPSTRet, edtAliqFCPCad); }

void TFormFisco_NfRegItem::edtAliqFCPSTRetExit()
{
    // Unlike the other ST pair, this one keeps its rate when there is no base.
    edtValorFCPSTRet->setText(painelTexto(fisco_FcpItemNf(edtBaseFCPSTRet->Valor(), edtAliqFCPSTRet->Valor())));
}

void TFormFisco_NfRegItem::edtCodPisCofExit()
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT descricao, entrada, saida, aliqpis, aliqcofins FROM piscof WHERE codigo = :c"),
                     {{QStringLiteral("c"), StrToInt2(edtCodPisCof->text())}}, &q) == 0) {
        // An unknown code empties the four panels, so the name, CST and rates of the previous code
        // do not stay on the item.
        for (QLabel *l : {edtNomePisCof, edtCstPisCof, edtAliqPis, edtAliqCof})
            l->clear();
        return;
    }
    edtNomePisCof->setText(q.Fields(0).AsString().trimmed());
    // A PIS/COFINS code has one CST for entries and another for exits, so the result depends on
    // TipoOperacao.
    edtCstPisCof->setText(q.FieldByName(TipoOperacao == QLatin1String("E") ? QStringLiteral("entrada") : QStringLiteral("saida"))
                              .AsString()
                              .trimmed());
    // Four decimals are kept, unlike the amount panels, because LinhaConfirmada reads the rates
    // back from this text.
    edtAliqPis->setText(CurrToStr2(q.Fields(3).AsCurrency(), 4));
    edtAliqCof->setText(CurrToStr2(q.Fields(4).AsCurrency(), 4));
}

void TFormFisco_NfRegItem::edtPesoBExit()
{
    const Currency q = edtQuant->Valor();
    // Weights are per unit and the label shows the total: 2.5 gross with a quantity of 10 reads as
    // 25. Without a quantity, or with both weights zero, a reminder of the unit takes its place.
    if (q.isZero() || (edtPesoB->Valor().isZero() && edtPesoL->Valor().isZero()))
        lblTotalPeso->setText(QStringLiteral("*** Peso por Unidade ***  "));
    else
        lblTotalPeso->setText(QStringLiteral("Peso Total: ") + CurrToStr2(edtPesoB->Valor() * q, 3) + QStringLiteral("(B) :: ") +
                              CurrToStr2(edtPesoL->Valor() * q, 3) + QStringLiteral("(L)"));
}

// ---- confirmation ----------------------------------------------------------------------------

void TFormFisco_NfRegItem::ProcessarRelat()
{
    // The checks come first, then the recalculation, then the product update. The label is cut at
    // its colon so that the message names the field "CST" or "CSOSN", as the screen does.
    QString rotuloCst = lblCST->text();
    rotuloCst = rotuloCst.left(rotuloCst.indexOf(u':'));
    VerificaEdits({edtCodigo, edtQuant, edtUnitario, edtNCM, edtCFOP, edtCST, edtCodPisCof},
                  {QStringLiteral("Código"), QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("Código NCM"),
                   QStringLiteral("CFOP"), rotuloCst, QStringLiteral("PIS/COFINS")});
    const QString cfop = edtCFOP->text().trimmed();
    if (cfop.size() != 4)
        Aviso(QStringLiteral("CFOP informado é inválido."));
    if (edtNCM->text().trimmed().size() != 8)
        Aviso(QStringLiteral("Código NCM informado no item é inválido.\nDeve possuir 8 dígitos."));
    if (boxTipoIPI->currentIndex() < 0) {
        boxTipoIPI->setFocus();
        Aviso(QStringLiteral("Verificar o campo \"CST IPI\"."));
    }
    if (cfop.right(3) == QLatin1String("929")) {
        // On a CFOP ending in 929 the code must be one of these four, unless the recipient is
        // found not to be an ICMS contributor.
        if (!NaLista(edtCST->text().trimmed(), QStringLiteral("900;090;190;290")) && !fisco_ClienteNaoContribuinte(Destinatario)) {
            edtIcmReduc->setFocus();
            Aviso(QStringLiteral("CFOP com final \"929\" deve ter o CST/CSOSN como \"Outros\"."));
        }
        for (TEditNum *e : {edtIcmReduc, edtBaseCalc, edtIcms, edtMvaSt, edtBaseSt, edtValorSt})
            if (!e->Valor().isZero()) {
                edtIcmReduc->setFocus();
                Aviso(QStringLiteral("Não é possível haver tributação de ICMS quando CFOP informado termina com \"929\"."));
            }
    }
    // CSOSN 500 states that the ST was withheld earlier, so the base and the amount withheld have
    // to be given.
    if (simples() && edtCST->text().trimmed() == QLatin1String("500"))
        VerificaEdits({edtBaseSt, edtValorSt},
                      {QStringLiteral("BC ICMS ST retido anteriormente"), QStringLiteral("ICMS ST retido anteriormente")});
    // Recalculates from the final field contents, since LinhaConfirmada copies the panels as they
    // stand. ICMS goes first because edtIpiItemExit ends in the ST calculation, which uses the
    // ICMS value.
    edtIcmsExit();
    edtIpiItemExit();
    // A taxed IPI code requires base and rate; for the others base, rate and value are brought to
    // zero so that no remnant reaches the line.
    if (ativo(edtBaseIpiItem)) {
        VerificaEdits({edtBaseIpiItem, edtIpiItem}, {QStringLiteral("Base IPI"), QStringLiteral("IPI")});
    } else {
        edtBaseIpiItem->SetValor(Currency());
        edtIpiItem->SetValor(Currency());
        edtValorIPI->setText(painelTexto(Currency()));
    }
    edtCodPisCofExit();
    // Runs before Confirmado is set: if the update throws, the dialog stays open and unconfirmed.
    atualizaProduto();
    Confirmado = true;
    close();
}

void TFormFisco_NfRegItem::atualizaProduto()
{
    // the product's defaults change together or not at all
    EmTransacao([this] { gravaPadroesProduto(); });
}

void TFormFisco_NfRegItem::gravaPadroesProduto()
{
    const int produto = StrToInt2(edtCodigo->text());
    SQL_Executa(QStringLiteral("UPDATE estoque SET codncm = :n WHERE codigo = :c"),
                {{QStringLiteral("n"), edtNCM->text().trimmed()}, {QStringLiteral("c"), produto}}, true, 60);
    // The CEST is stored when its field is shown and filled, so a CFOP that does not use it leaves
    // the product's registered code untouched.
    if (!edtCodCest->isHidden() && !edtCodCest->text().trimmed().isEmpty())
        SQL_Executa(QStringLiteral("UPDATE estoque SET codcest = :n WHERE codigo = :c"),
                    {{QStringLiteral("n"), edtCodCest->text().trimmed()}, {QStringLiteral("c"), produto}}, true, 60);
    TQuery q;
    // Products are looked up through SQL_TabelaEstoque(), but these defaults belong to rows of
    // estoque; without such a row nothing more is written.
    if (SQL_Consulta(QStringLiteral("SELECT codigo FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), produto}}, &q) == 0)
        return;
    const bool percentual = boxCalcIPI->currentIndex() == 0;
    const QString cstIpi = soNumero(boxTipoIPI->currentText().left(2));
    // The two lists are paired by position, so a column added to one needs its value at the same
    // place in the other. The values are SQL text, which is why the strings carry their own
    // quotes. CFOP keeps its last three digits, 5102 becoming 102, and the column chosen tells
    // in-state from interstate.
    est_GravaEstout(produto,
                    {QStringLiteral("cstIpi"), QStringLiteral("calcIpi"), QStringLiteral("aliqIpi"), QStringLiteral("ICMREDUC"),
                     QStringLiteral("ICMALIQ"), QStringLiteral("MVAST"),
                     mesmoEstadoFirma() ? QStringLiteral("CFOP_UF") : QStringLiteral("CFOP")},
                    {u'\'' + cstIpi + u'\'', percentual ? QStringLiteral("'P'") : QStringLiteral("'V'"),
                     SQL_Valor(percentual ? edtIpiItem->Valor() : Currency()), SQL_Valor(edtIcmReduc->Valor()),
                     SQL_Valor(edtIcms->Valor()), SQL_Valor(edtMvaSt->Valor()),
                     QString::number(soNumero(edtCFOP->text()).right(3).toInt())});
}

// ---- a grid line in and out ------------------------------------------------------------------

void TFormFisco_NfRegItem::CarregaLinha(const tLinhaNf &l)
{
    edtCodigo->setText(QString::number(l.codigo));
    // Loads the product's defaults first; the line's own values then replace them. In the opposite
    // order the defaults would overwrite the line.
    edtCodigoExit();
    // The product of an existing line cannot be exchanged while it is edited.
    edtCodigo->setEnabled(false);
    edtDescricao->setText(u' ' + l.descricao.trimmed());
    edtUn->setText(l.un);
    edtQuant->SetValor(l.quant);
    edtUnitario->SetValor(l.unitario);
    edtDesc->SetValor(l.desconto);
    edtSeguro->SetValor(l.seguro);
    edtFrete->SetValor(l.frete);
    edtOutros->SetValor(l.outros);
    // The subtotal must exist before the CST is handled, because edtCSTExit derives the ICMS base
    // from it.
    edtQuantExit();
    edtCFOP->setText(l.cfop > 0 ? QString::number(l.cfop) : QString());
    edtCST->setText(l.cst);
    // Opens and locks the tax fields for the line's CST. It also rebuilds the base, clears the FCP
    // fields and, with an operation in use, chooses the CFOP again, so the line's tax amounts are
    // placed after it.
    edtCSTExit();
    edtIcmReducExit();
    edtBaseCalc->SetValor(l.baseIcms);
    edtIcms->SetValor(l.aliqIcms);
    edtMvaSt->SetValor(l.mva);
    edtBaseSt->SetValor(l.baseSt);
    edtValorSt->SetValor(l.valorSt);
    edtPesoB->SetValor(l.pesoB);
    edtPesoL->SetValor(l.pesoL);
    // The empty check is needed because every text starts with an empty one; a line without an IPI
    // code would otherwise select the last entry.
    for (int i = 0; i < boxTipoIPI->count(); ++i)
        if (boxTipoIPI->itemText(i).startsWith(l.ipiTributo.trimmed()) && !l.ipiTributo.trimmed().isEmpty())
            boxTipoIPI->setCurrentIndex(i);
    // Called before the base and rate are placed, since it clears both for a code other than the
    // first in the list.
    boxTipoIPIClick();
    boxCalcIPI->setCurrentIndex(l.calcIpi.trimmed() == QLatin1String("P") ? 0 : 1);
    edtBaseIpiItem->SetValor(l.baseIpi);
    edtIpiItem->SetValor(l.aliqIpi);
    boxCalcIPIClick();
    // Placed a second time because boxCalcIPIClick has just replaced the base with the subtotal or
    // the quantity. The call after it recomputes the IPI from the restored base.
    edtBaseIpiItem->SetValor(l.baseIpi);
    edtIpiItemExit();
    // The CEST is shown by the same second-digit rule as in edtCFOPExit, but without running that
    // handler and its messages.
    const bool cest = QString::number(l.cfop).mid(1, 1) == QLatin1String("4");
    edtCodCest->setVisible(cest);
    lblCodCest->setVisible(cest);
    edtDescComp->setText(l.descComp);
    edtCodPisCof->setText(l.codPisCof > 0 ? QString::number(l.codPisCof) : QString());
    edtCodPisCofExit();
    edtAliqFCP->SetValor(l.aliqFcp);
    edtBaseFCP->SetValor(l.baseFcp);
    // The FCP values are shown as the line holds them, not recomputed from base and rate.
    edtValorFCP->setText(painelTexto(l.valorFcp));
    edtAliqFCPST->SetValor(l.aliqFcpSt);
    edtBaseFCPST->SetValor(l.baseFcpSt);
    edtValorFCPST->setText(painelTexto(l.valorFcpSt));
    edtAliqFCPSTRet->SetValor(l.aliqFcpStRet);
    edtBaseFCPSTRet->SetValor(l.baseFcpStRet);
    edtValorFCPSTRet->setText(painelTexto(l.valorFcpStRet));
    edtPercST->SetValor(l.pSt);
    // The reduction is placed without calling its exit handler, which would recompute the base and
    // discard the line's own.
    edtIcmReduc->SetValor(l.reducao);
    edtVlICMSSTDest->SetValor(l.icmsStDest);
    // NCM and CEST were filled from the product by edtCodigoExit; the line's codes take precedence
    // here.
    edtNCM->setText(l.ncm);
    edtCodCest->setText(l.cest);
    edtPercDiferimento->SetValor(l.percDiferimento);
    edtValorDiferimento->setText(painelTexto(l.valorDiferimento));
    // For a 51 code the ICMS value and its deferred part are computed again now that the line's
    // percentage is in place.
    if (l.cst.trimmed().mid(1, 2) == QLatin1String("51"))
        edtPercDiferimentoExit();
}

tLinhaNf TFormFisco_NfRegItem::LinhaConfirmada() const
{
    tLinhaNf l;
    l.codigo = StrToInt2(edtCodigo->text());
    // Trimming also removes the leading space that the description is given on screen.
    l.descricao = edtDescricao->text().trimmed();
    l.un = edtUn->text().trimmed();
    l.quant = edtQuant->Valor();
    l.unitario = edtUnitario->Valor();
    // Nothing is calculated here: panel amounts are copied as last written, so the line is up to
    // date after ProcessarRelat has run.
    l.subtotal = subtotal();
    l.cfop = StrToInt2(edtCFOP->text());
    l.cst = edtCST->text().trimmed();
    l.ncm = edtNCM->text().trimmed();
    l.cest = edtCodCest->text().trimmed();
    l.baseIcms = edtBaseCalc->Valor();
    l.aliqIcms = edtIcms->Valor();
    l.valorIcms = valorIcms();
    l.mva = edtMvaSt->Valor();
    l.baseSt = edtBaseSt->Valor();
    l.valorSt = edtValorSt->Valor();
    // The first two characters are the code, "50" from "50.Saída Tributada". CarregaLinha finds
    // the entry again by that prefix.
    l.ipiTributo = boxTipoIPI->currentText().left(2);
    // CarregaLinha maps "P" back to the first entry and anything else to the second, so these
    // letters must match in both methods.
    l.calcIpi = boxCalcIPI->currentIndex() == 0 ? QStringLiteral("P") : QStringLiteral("V");
    l.baseIpi = edtBaseIpiItem->Valor();
    l.aliqIpi = edtIpiItem->Valor();
    l.valorIpi = valorIpi();
    // Both weights leave as weight per unit; the total exists just in the label.
    l.pesoB = edtPesoB->Valor();
    l.pesoL = edtPesoL->Valor();
    l.codPisCof = StrToInt2(edtCodPisCof->text());
    // PIS and COFINS share one CST, the one edtCodPisCofExit chose for the direction of the note.
    l.cstPis = l.cstCofins = edtCstPisCof->text().trimmed();
    l.aliqPis = StrToCurr2(edtAliqPis->text());
    l.aliqCofins = StrToCurr2(edtAliqCof->text());
    l.descComp = edtDescComp->text().trimmed();
    l.baseFcp = edtBaseFCP->Valor();
    l.aliqFcp = edtAliqFCP->Valor();
    l.valorFcp = lePainel(edtValorFCP);
    l.baseFcpSt = edtBaseFCPST->Valor();
    l.aliqFcpSt = edtAliqFCPST->Valor();
    l.valorFcpSt = lePainel(edtValorFCPST);
    l.baseFcpStRet = edtBaseFCPSTRet->Valor();
    l.aliqFcpStRet = edtAliqFCPSTRet->Valor();
    l.valorFcpStRet = lePainel(edtValorFCPSTRet);
    l.pSt = edtPercST->Valor();
    l.reducao = edtIcmReduc->Valor();
    l.icmsStDest = edtVlICMSSTDest->Valor();
    l.percDiferimento = edtPercDiferimento->Valor();
    l.valorDiferimento = lePainel(edtValorDiferimento);
    l.seguro = edtSeguro->Valor();
    l.frete = edtFrete->Valor();
    l.outros = edtOutros->Valor();
    return l;
}

/*
 * Builds the entry screen of one DAV and keeps it in step with ve_Venda(), the document that the
 * whole screen edits. Leaving a header box looks its code up and loads the result into that
 * document. The item line goes from the product search, whose result sits in CheckCadEstoque(),
 * through btnIncluirClick into the document's items, and then to a grid row that remembers the
 * item's index. After such changes totaliza recomputes the totals and sets which boxes can be
 * used. FormShow starts a blank entry and then, when Tag() is above zero, loads a saved DAV over
 * it. processaF7 copies what is left on the screen into the document and saves it.
 */
#include "sales/dav/UnitDavReg.h"

#include "sales/documento/DadosDav.h"

#include "sales/dav/ImprimirDav.h"
#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"
#include "sales/TelasVendas.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A switch counts as on only when its text is TRUE, ignoring case and outer spaces. An empty value
// or something like "1" reads as off.
bool ligado(const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("TRUE"); }

int codigo(const QLineEdit *e) { return StrToInt2(e->text()); }

// A letter outside the list comes back unchanged, so an unexpected position still shows on the
// screen instead of a blank.
QString nomePosicao(const QString &p)
{
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("E")) return QStringLiteral("Emitido");
    if (p == QLatin1String("L")) return QStringLiteral("Replicado");
    if (p == QLatin1String("V")) return QStringLiteral("Liberado");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    return p;
}

// The dereference at the end relies on Aviso not returning when the model is missing. The callers
// use the reference at once, without a test of their own.
TTabela &modelo(const char *nome)
{
    TTabela *m = Dados().Modelo(QString::fromLatin1(nome));
    if (!m) Aviso(QStringLiteral("Função indisponível neste momento."));
    return *m;
}

QString quantidade(Currency q) { return q == q.rounded(0) ? QString::number(q.toInt()) : q.toDecimalText(3).replace(u'.', u','); }

} // namespace

// Creates the controls, lays them out and connects them. Nothing here depends on the
// configuration: FormShow decides later what is visible, what can be edited and what the grid's
// titles are.
TFormDavReg::TFormDavReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormDavReg"));
    setWindowTitle(QStringLiteral("Processo Auxiliar (DAV)"));
    auto *campos = new QVBoxLayout(pnlCampos());
    campos->setContentsMargins(0, 0, 0, 0);

    pnlCabecalho = NovoControle<QGroupBox>(pnlCampos(), "pnlCabecalho");
    auto *g = new QGridLayout(pnlCabecalho);
    QWidget *c = pnlCabecalho;
    edtCodigo = NovoEdit(c, "edtCodigo");
    edtCodigo->setReadOnly(true);
    edtEmissao = NovoEdit(c, "edtEmissao");
    edtEmissao->setReadOnly(true);
    edtOp = NovoEditDigitos(c, "edtOp", 4);
    lblOpNome = NovoRotulo(c, "lblOpNome");
    lblOpLote = NovoRotulo(c, "lblOpLote");
    lblOpLote->hide();
    lblDtValid = NovoRotulo(c, "lblDtValid", QStringLiteral("Validade:"));
    edtDtValid = NovoControle<TEditDate>(c, "edtDtValid");
    edtResp = NovoEditDigitos(c, "edtResp", 6);
    lblRespNome = NovoRotulo(c, "lblRespNome");
    lblCpfCnpj = NovoRotulo(c, "lblCpfCnpj");
    lblUf = NovoRotulo(c, "lblUf");
    lblItemSe = NovoRotulo(c, "lblItemSe");
    edtItemSe = NovoEditDigitos(c, "edtItemSe", 9);
    lblItemSeModelo = NovoRotulo(c, "lblItemSeModelo");
    btnFuncionarioItem = new QPushButton(QStringLiteral("Funcionários"), c);
    btnFuncionarioItem->setObjectName(QStringLiteral("btnFuncionarioItem"));
    lblVendor = NovoRotulo(c, "lblVendor", QStringLiteral("Vendedor:"));
    edtVendor = NovoEditDigitos(c, "edtVendor", 6);
    lblVendorNome = NovoRotulo(c, "lblVendorNome");
    lblReptante = NovoRotulo(c, "lblReptante", QStringLiteral("Representante:"));
    edtReptante = NovoEditDigitos(c, "edtReptante", 6);
    lblReptanteNome = NovoRotulo(c, "lblReptanteNome");
    edtObs = NovoEdit(c, "edtObs");
    edtPosicao = NovoEdit(c, "edtPosicao");
    edtPosicao->setReadOnly(true);
    lblCondicao = NovoRotulo(c, "lblCondicao", QStringLiteral("Condição:"));
    edtCondicao = NovaLista(c, "edtCondicao", {QStringLiteral("Vista"), QStringLiteral("Prazo")});
    lblTotal = NovoRotulo(c, "lblTotal");
    int col = 0;
    // Places an optional caption, the control and an optional extra side by side, moving `col` on
    // with each one. The counter is shared with the direct addWidget calls between uses, so it has
    // to go back to 0 before each new row.
    auto par = [&](int linha, const QString &titulo, QWidget *w, QWidget *extra = nullptr) {
        if (!titulo.isEmpty()) g->addWidget(new QLabel(titulo, c), linha, col++);
        g->addWidget(w, linha, col++);
        if (extra) g->addWidget(extra, linha, col++);
    };
    par(0, QStringLiteral("Número:"), edtCodigo);
    par(0, QStringLiteral("Emissão:"), edtEmissao);
    par(0, QStringLiteral("Operação:"), edtOp, lblOpNome);
    g->addWidget(lblDtValid, 0, col++);
    g->addWidget(edtDtValid, 0, col++);
    col = 0;
    par(1, QStringLiteral("Cliente:"), edtResp, lblRespNome);
    g->addWidget(lblCpfCnpj, 1, col++);
    g->addWidget(lblUf, 1, col++);
    g->addWidget(lblItemSe, 1, col++);
    g->addWidget(edtItemSe, 1, col++);
    g->addWidget(lblItemSeModelo, 1, col++);
    g->addWidget(btnFuncionarioItem, 1, col++);
    col = 0;
    g->addWidget(lblVendor, 2, col++);
    g->addWidget(edtVendor, 2, col++);
    g->addWidget(lblVendorNome, 2, col++);
    g->addWidget(lblReptante, 2, col++);
    g->addWidget(edtReptante, 2, col++);
    g->addWidget(lblReptanteNome, 2, col++);
    col = 0;
    par(3, QStringLiteral("Obs.:"), edtObs);
    par(3, QStringLiteral("Posição:"), edtPosicao);
    g->addWidget(lblCondicao, 3, col++);
    g->addWidget(edtCondicao, 3, col++);
    g->addWidget(lblTotal, 3, col++);
    campos->addWidget(pnlCabecalho);

    pnlPlano = new QGroupBox(QStringLiteral("Plano de Venda"), pnlCampos());
    pnlPlano->setObjectName(QStringLiteral("pnlPlano"));
    auto *gp = new QGridLayout(pnlPlano);
    c = pnlPlano;
    edtPlanove = NovoEditDigitos(c, "edtPlanove", 6);
    lblPlanoveNome = NovoRotulo(c, "lblPlanoveNome");
    lblModalidade = NovoRotulo(c, "lblModalidade");
    edtDesc = NovoEditNum(c, "edtDesc", 2);
    edtAcres = NovoEditNum(c, "edtAcres", 2);
    lblTotalPlano = NovoRotulo(c, "lblTotalPlano");
    btnTrocaTabela = new QPushButton(QStringLiteral("Trocar"), c);
    btnTrocaTabela->setObjectName(QStringLiteral("btnTrocaTabela"));
    col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(QStringLiteral("Plano:"), c), edtPlanove, lblPlanoveNome,
                                                       lblModalidade, btnTrocaTabela, new QLabel(QStringLiteral("Desconto:"), c),
                                                       edtDesc, new QLabel(QStringLiteral("Acréscimo:"), c), edtAcres,
                                                       new QLabel(QStringLiteral("Total:"), c), lblTotalPlano})
        gp->addWidget(w, 0, col++);
    campos->addWidget(pnlPlano);

    pnlItem = NovoControle<QGroupBox>(pnlCampos(), "pnlItem");
    auto *gi = new QGridLayout(pnlItem);
    c = pnlItem;
    edtCodProd = NovoEdit(c, "edtCodProd");
    edtCodProd->setMaxLength(40);
    lblNomeProd = NovoRotulo(c, "lblNomeProd");
    lblUn = NovoRotulo(c, "lblUn");
    edtQuant = NovoEditNum(c, "edtQuant", 3);
    edtUnitario = NovoEditNum(c, "edtUnitario", 2);
    lblDescItem = NovoRotulo(c, "lblDescItem", QStringLiteral("Desc.:"));
    edtDescItem = NovoEditNum(c, "edtDescItem", 2);
    edtAcresItem = NovoEditNum(c, "edtAcresItem", 2);
    lblSubtotal = NovoRotulo(c, "lblSubtotal");
    edtPrecoCad = NovoEditNum(c, "edtPrecoCad", 2);
    // Holds the product's registered price while edtUnitario may be typed over. Both prices go to
    // the subtotal calculation and to ve_IncluiItem, so this box must be filled although it is
    // hidden.
    edtPrecoCad->hide();
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), c);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    lblQtLoja = NovoRotulo(c, "lblQtLoja");
    lblQtDeposito = NovoRotulo(c, "lblQtDeposito");
    lblEstMinimo = NovoRotulo(c, "lblEstMinimo");
    lblPercDescItens = NovoRotulo(c, "lblPercDescItens");
    col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(QStringLiteral("Código:"), c), edtCodProd, lblNomeProd, lblUn,
                                                       new QLabel(QStringLiteral("Quant.:"), c), edtQuant,
                                                       new QLabel(QStringLiteral("Unitário:"), c), edtUnitario, lblDescItem,
                                                       edtDescItem, new QLabel(QStringLiteral("Acrés.:"), c), edtAcresItem,
                                                       lblSubtotal, btnIncluir})
        gi->addWidget(w, 0, col++);
    col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(QStringLiteral("Qt.Loja:"), c), lblQtLoja,
                                                       new QLabel(QStringLiteral("Qt.Depósito:"), c), lblQtDeposito,
                                                       new QLabel(QStringLiteral("Est.Mínimo:"), c), lblEstMinimo, lblPercDescItens})
        gi->addWidget(w, 1, col++);
    campos->addWidget(pnlItem);

    // This panel and the status line are children of the form itself, not of pnlCampos, so they
    // are added to the form's own layout below. The cast gives null if that layout is not a
    // vertical box, and then neither is placed in it.
    pnlCancelado = NovoControle<QWidget>(this, "pnlCancelado");
    auto *lc = new QVBoxLayout(pnlCancelado);
    lblCancelado = NovoRotulo(pnlCancelado, "lblCancelado");
    lblMotivo = NovoRotulo(pnlCancelado, "lblMotivo");
    lc->addWidget(lblCancelado);
    lc->addWidget(lblMotivo);
    pnlCancelado->hide();
    lblStatus = NovoRotulo(this, "lblStatus");
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout())) {
        lay->addWidget(pnlCancelado);
        lay->addWidget(lblStatus);
    }

    // Empty titles give the grid its full number of columns at once. The real titles wait for
    // FormShow because some depend on the configuration.
    grid()->SetColunas(QStringList(cTotalColunas, QString()));

    AoSairProtegido(edtOp, this, &TFormDavReg::edtOpExit);
    AoSairProtegido(edtResp, this, &TFormDavReg::edtRespExit);
    AoSairProtegido(edtItemSe, this, &TFormDavReg::edtItemSeExit);
    AoSairProtegido(edtVendor, this, &TFormDavReg::edtVendorExit);
    AoSairProtegido(edtReptante, this, &TFormDavReg::edtReptanteExit);
    AoSairProtegido(edtPlanove, this, &TFormDavReg::edtPlanoveExit);
    AoSairProtegido(edtDesc, this, &TFormDavReg::edtDescExit);
    AoSairProtegido(edtAcres, this, &TFormDavReg::edtAcresExit);
    AoSairProtegido(edtCodProd, this, &TFormDavReg::edtCodProdExit);
    // These five boxes share one handler because each of them enters the item's subtotal, so
    // leaving one recomputes it from the current values of the others.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{edtQuant, edtUnitario, edtDescItem, edtAcresItem, edtPrecoCad})
        AoSairProtegido(e, this, &TFormDavReg::edtQuantExit);
    // These are the four boxes that can hold either an amount or a percentage. The filter is what
    // lets eventFilter see the P key in them.
    for (TEditNum *e : {edtDescItem, edtAcresItem, edtDesc, edtAcres})
        e->installEventFilter(this);
    grid()->installEventFilter(this);
    AoClicarProtegido(btnIncluir, this, &TFormDavReg::btnIncluirClick);
    AoClicarProtegido(btnTrocaTabela, this, &TFormDavReg::btnTrocaTabelaClick);
    AoClicarProtegido(btnFuncionarioItem, this, &TFormDavReg::btnFuncionarioItemClick);
}

// Adds the P key of the discount and increase boxes and the F2 key of the grid. Whatever is not
// consumed here must reach the base class, or its own key handling would stop working.
bool TFormDavReg::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && objeto == edtDescItem) edtDescItemEnter();
    // Acts on the release of P and does not consume it, so the box and the base class still get
    // the event. The loop makes sure the key came from one of the four boxes that can switch.
    if (evento->type() == QEvent::KeyRelease) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_P)
            for (TEditNum *e : {edtDescItem, edtAcresItem, edtDesc, edtAcres})
                if (objeto == e) ExecutaProtegido([this, e] { AlternaPercentual(e); });
    }
    // Returning true keeps F2 from the grid's own key handling, even when gridKeyDown decides to
    // do nothing.
    if (evento->type() == QEvent::KeyPress && objeto == grid() && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        ExecutaProtegido([this] { gridKeyDown(Qt::Key_F2); });
        return true;
    }
    return TFormRegLancto::eventFilter(objeto, evento);
}

// ---- show ----------------------------------------------------------------------

void TFormDavReg::FormShow()
{
    // Everything that a blank entry relies on is read before the base FormShow runs ProcAfterNovo.
    // opDefault_, for one, is used there to fill in the operation box.
    SetModePrint();
    SetAfterNovo();
    SetModePosFinalizacao();
    SetSubProcesso();
    opDefault_ = StrToInt2(LeConfig(QStringLiteral("OpDefaultDav")));
    const QString modo = LeConfig(QStringLiteral("OpPrintDav")).trimmed();
    // The test for an empty text is needed because contains() is true for an empty string. "2"
    // gives 2 and "3" gives 3, while "1" is not in the list and gives 0. Modes 2 and 3 make
    // ImprimirRelatorio ask before it prints.
    modoImpressao_ = !modo.isEmpty() && QStringLiteral("2;3").contains(modo) ? modo.toInt() : 0;
    const bool alteraPreco = ligado("Prevnd_AltPreco");
    edtUnitario->setReadOnly(!alteraPreco);
    // A read-only price is left out of the Tab order, so the keyboard goes straight past it, while
    // a click can still focus it.
    edtUnitario->setFocusPolicy(alteraPreco ? Qt::StrongFocus : Qt::ClickFocus);

    const bool servico = tConfig::Servico();
    for (QWidget *w : std::initializer_list<QWidget *>{lblItemSe, edtItemSe, lblItemSeModelo, btnFuncionarioItem})
        w->setVisible(servico);
    lblItemSe->setText(tConfig::RotuloServCtrl() + QStringLiteral(":"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblVendor, edtVendor, lblVendorNome})
        w->setVisible(tConfig::ecf_Vendor());
    for (QWidget *w : std::initializer_list<QWidget *>{lblReptante, edtReptante, lblReptanteNome})
        w->setVisible(tConfig::AtPedInfoRep());
    // The plan panel and the condition list replace each other. The panel has its own total label,
    // which is why lblTotal is hidden with the condition; totaliza fills both labels in either
    // case.
    const bool plano = tConfig::AtTabPreco() || tConfig::PlanoVendaAtivo();
    pnlPlano->setVisible(plano);
    for (QWidget *w : std::initializer_list<QWidget *>{lblCondicao, edtCondicao, lblTotal})
        w->setVisible(!plano);
    lblPercDescItens->setVisible(tConfig::Dav_IndicadorDescAcresItem());
    lblDtValid->hide();
    edtDtValid->hide();
    // Called with no plan before LimiteDescItemPdv is read. A zero limit hides the item discount
    // altogether. edtCodProdExit repeats the test for each product, because a plan chosen
    // meanwhile may have loaded other limits.
    CarregaLimitesPlanoPdv(0);
    lblDescItem->setVisible(!LimiteDescItemPdv.isZero());
    edtDescItem->setVisible(!LimiteDescItemPdv.isZero());

    // Titles and widths are matched to the columns by position, so both lists must follow the
    // order of the c... column constants and have sixteen entries. A new column has to be added to
    // the two lists and to gridInc.
    QStringList titulos{QStringLiteral("Código"), QString(), QStringLiteral("Descrição"), QStringLiteral("Un."),
                        QStringLiteral("Local"), QStringLiteral("Quantidade"), QStringLiteral("Cód. Lote"),
                        QStringLiteral("Lote"), QStringLiteral("Unitário"), QStringLiteral("Desconto"),
                        QStringLiteral("Acréscimo"), QStringLiteral("Subtotal"), QStringLiteral("Posição"),
                        QStringLiteral("Desc.Plano"), QStringLiteral("Seq."), QString()};
    // The auxiliary code's title comes from the field's display label in the stock model. With no
    // model, no such field or an empty label, the fixed text below is used.
    const TTabela *estoque = Dados().Modelo(QStringLiteral("tEstoque"));
    const QString codAux = estoque && estoque->TemPropriedades(QStringLiteral("CODAUX1"))
                               ? const_cast<TTabela *>(estoque)->Propriedades(QStringLiteral("CODAUX1")).displayLabel
                               : QString();
    titulos[cCodAux] = codAux.isEmpty() ? QStringLiteral("Cód.Aux.") : codAux;
    if (ligado("Dav_NotaAuxItem")) titulos[cDescricao] += QStringLiteral(" ( F2 - Observação )");
    grid()->SetColunas(titulos);
    grid()->SetLarguras({60, tConfig::EstCodAux() ? 80 : -1, 200, 40, tConfig::Est_InfoLoc() ? 90 : -1, 80, -1,
                         tConfig::EST_LOTE() ? 100 : -1, 80, 70, 70, 80, -1, -1, -1, -1});
    grid()->ExpandirColuna(cDescricao);

    TFormRegLancto::FormShow();   // the new entry (ProcAfterNovo)
    // This must follow the base call: ProcAfterNovo clears the boxes and starts a new document,
    // which would wipe out a DAV loaded earlier.
    if (Tag() > 0) mostraDav();
}

void TFormDavReg::mostraDav()
{
    // While this flag is set, totaliza neither checks the header's discount nor rewrites
    // v.descAcres, so loading cannot be refused or altered by half-filled boxes. The guard on the
    // next line clears the flag on every way out, the early return of a replica and an exception
    // included.
    preenchendo_ = true;
    struct Fim { bool &f; ~Fim() { f = false; } } fim{preenchendo_};
    ve_CarregaDavPre(Tag());
    tve_Venda &v = ve_Venda();
    // the header's adjustment stays with the document while its totals are recomputed
    v.descAcres = v.valorTotal - v.valorItens;
    novoDav_ = false;
    // The number is padded to ten digits: 123 shows as 0000000123.
    edtCodigo->setText(QStringLiteral("%1").arg(v.codOff, 10, 10, QLatin1Char('0')));
    edtPosicao->setText(nomePosicao(v.posicao));
    // The operation is looked up again instead of only shown, because edtOpExit decides whether
    // the validity date is visible. It has to run before the date test below, which depends on
    // that.
    if (v.davOp.codigo > 0) {
        edtOp->setText(QString::number(v.davOp.codigo));
        edtOpExit();
    }
    // Replaces the default that edtOpExit may just have put in the box. Years up to 2000 count as
    // no date. isVisibleTo is used because it answers correctly even while the form itself is not
    // on the screen yet.
    if (edtDtValid->isVisibleTo(this) && v.dtValid.isValid() && v.dtValid.date().year() > 2000)
        edtDtValid->SetData(v.dtValid.date());
    if (v.itemSe.codigo > 0) {
        edtItemSe->setText(QString::number(v.itemSe.codigo));
        lblItemSeModelo->setText(QStringLiteral(" ") + v.itemSe.modelo);
        // Recorded so that leaving the box without changing the object does not put its owner in
        // place of the document's customer.
        itemSeAnterior_ = v.itemSe.codigo;
    }
    const tve_Pessoa cliente = v.cliente;
    // The customer is shown straight from the loaded document. edtRespExit is not called, so no
    // look-up can replace it here.
    edtResp->setText(QString::number(cliente.codigo));
    lblRespNome->setText(cliente.nome);
    lblCpfCnpj->setText(cliente.cpfCgc);
    lblUf->setText(cliente.uf);
    if (v.vendedor.codigo > 0) {
        edtVendor->setText(QString::number(v.vendedor.codigo));
        lblVendorNome->setText(v.vendedor.nome);
    }
    if (v.reptante.codigo > 0) {
        edtReptante->setText(QString::number(v.reptante.codigo));
        lblReptanteNome->setText(QStringLiteral(" ") + v.reptante.nome);
    }
    if (v.plano.codigo > 0) {
        edtPlanove->setText(QString::number(v.plano.codigo));
        lblPlanoveNome->setText(v.plano.nome);
        lblModalidade->setText(v.plano.modalidade);
        // the loaded plan's discount limits hold for what is typed on it (a
        // replica or an alteration), as when the plan is chosen by hand
        if (tConfig::AtTabPreco()) {
            CarregaLimitesPlanoPdv(v.plano.codigo);
            pnlPlano->setTitle(QStringLiteral("Lançamento :: %1.%2").arg(v.plano.codigo, 2, 10, QLatin1Char('0')).arg(v.plano.nome.trimmed()));
        }
    }
    edtEmissao->setText(v.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edtObs->setText(v.obs);
    // "V" selects the first entry; any other value, an empty one included, shows as the second.
    edtCondicao->setCurrentIndex(v.condicao == QLatin1String("V") ? 0 : 1);
    // One signed difference feeds two boxes that hold no sign. Items of 100 and a total of 95 give
    // -5, so the discount shows 5 and the increase 0; a total of 108 gives an increase of 8 and no
    // discount.
    const Currency ajuste = v.valorTotal - v.valorItens;
    edtAcres->SetValor(ajuste >= Currency(0) ? ajuste : Currency(0));
    edtDesc->SetValor(ajuste < Currency(0) ? -ajuste : Currency(0));
    PreencheGrid();

    if (v.posicao == QLatin1String("C")) {
        lblCancelado->setText(QStringLiteral("DAV Cancelado por %1.%2 em %3.")
                                  .arg(v.codSup)
                                  .arg(v.nomeSup.trimmed(), v.dtStatus.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
        // A cancellation without a recorded reason gives an empty query. The label then shows the
        // caption alone, and no field is read.
        TQuery m;
        dav_MotivoCancelamento(Tag(), m);
        lblMotivo->setText(QStringLiteral("Motivo: ") +
                           (m.IsEmpty() ? QString() : m.FieldByName(QStringLiteral("motivo")).AsString().trimmed()));
        pnlCancelado->show();
    }

    // Turns the loaded document into a new one with the same contents. The source's code must be
    // kept in ve_DavSubstituido before SetTag(0) erases it. A zero tag makes processaF7 treat the
    // document as new, and the early return leaves the panels open for editing.
    if (replica_) {
        ve_DavSubstituido = Tag();
        SetTag(0);
        v.codigo = 0;
        v.codOff = 0;
        v.emissao = QDateTime::currentDateTime();
        v.posicao = QStringLiteral("A");
        edtCodigo->clear();
        edtPosicao->setText(QStringLiteral("Replicação"));
        novoDav_ = true;
        return;
    }
    // An existing DAV is a view. With the alter mode (and Dav_AlterarEmitido)
    // an open or emitted one can be changed and saved again.
    const bool edita = alteracao_ && ligado("Dav_AlterarEmitido") &&
                       (v.posicao == QLatin1String("A") || v.posicao == QLatin1String("E"));
    for (QWidget *w : std::initializer_list<QWidget *>{Controle("btnF3"), Controle("btnF7"), pnlItem}) {
        w->setVisible(edita);
        w->setEnabled(edita);
    }
    // Outside the alter mode the header and the plan stay visible but locked, while the item line
    // and the two buttons above disappear.
    pnlCabecalho->setEnabled(edita);
    pnlPlano->setEnabled(edita);
}

// ---- new entry -------------------------------------------------------------------

void TFormDavReg::ProcAfterNovo()
{
    // The boxes are emptied first, then ve_NovaVenda starts a fresh document. What is filled in
    // afterwards, such as the operation and the seller's name, reads from or writes to that new
    // document, so it cannot move above the call.
    LimparCampos();
    limparGets();
    ve_NovaVenda();
    tve_Venda &v = ve_Venda();
    v.operacao = QStringLiteral("DAV");
    novoDav_ = true;
    itemSeAnterior_ = 0;
    pnlCancelado->hide();
    lblDtValid->hide();
    edtDtValid->hide();
    lblOpNome->clear();
    lblRespNome->clear();
    lblCpfCnpj->clear();
    lblUf->clear();
    lblVendorNome->clear();
    lblReptanteNome->clear();
    lblPlanoveNome->clear();
    lblModalidade->clear();
    lblItemSeModelo->clear();
    edtDesc->SetValor(Currency(0));
    edtAcres->SetValor(Currency(0));
    // A user who is tied to a seller gets that code filled in and cannot change it. With zero the
    // box stays open for typing.
    const int vendedor = SessaoAtual().vendedorUsuario;
    edtVendor->setReadOnly(vendedor > 0);
    if (vendedor > 0) {
        edtVendor->setText(QString::number(vendedor));
        lblVendorNome->setText(v.vendedor.nome);
    }
    // The two adjustment boxes were set to zero above, so this call has no discount or increase to
    // check and only resets the totals, the status line and the enabled controls.
    totaliza();
    edtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtPosicao->setText(QStringLiteral("Aberto"));
    // Only the text is set; the customer is not loaded yet. If the user never visits this box,
    // sincronizaCabecalho sees that the document holds another code and does the look-up before an
    // item is included or the DAV is saved.
    edtResp->setText(QStringLiteral("999999"));
    edtOp->setFocus();
    // The default operation is likewise just typed in. It is left selected, so that typing
    // replaces it, and leaving the box looks it up.
    if (opDefault_ > 0) {
        edtOp->setText(QString::number(opDefault_));
        edtOp->selectAll();
    }
}

void TFormDavReg::limparGets()
{
    edtCodProd->clear();
    lblNomeProd->clear();
    lblUn->clear();
    edtQuant->SetValor(Currency(0));
    edtUnitario->SetValor(Currency(0));
    edtPrecoCad->SetValor(Currency(0));
    // The percentage mode is switched off along with the values; otherwise a "%" chosen for one
    // item would silently apply to the next.
    edtDescItem->SetPercentual(false);
    edtAcresItem->SetPercentual(false);
    edtDescItem->SetValor(Currency(0));
    edtAcresItem->SetValor(Currency(0));
    lblSubtotal->clear();
    lblQtLoja->clear();
    lblQtDeposito->clear();
    lblEstMinimo->clear();
}

void TFormDavReg::StatusLoc(const QString &texto)
{
    lblStatus->setText(QStringLiteral(" ") + texto);
    QFont f = lblStatus->font();
    // Bold only when there is something to read; a blank text also takes the emphasis away.
    f.setBold(!texto.trimmed().isEmpty());
    lblStatus->setFont(f);
}

QString TFormDavReg::StatusTexto() const { return lblStatus->text(); }

// ---- header lookups ----------------------------------------------------------------

void TFormDavReg::edtOpExit()
{
    tve_Venda &v = ve_Venda();
    ExigeOperacoesDav();
    // Fields and controls are paired by position, and the hidden lblOpLote is there to receive
    // LOTE. A failed look-up empties the document's operation, which btnIncluirClick notices by
    // its zero code.
    if (!SQL_Browser(modelo("tDavOp"), edtOp->text(), QStringLiteral("CODIGO;NOME;LOTE"), {edtOp, lblOpNome, lblOpLote})) {
        v.davOp = tve_DavOp();
        return;
    }
    ve_CarregaDavOp(codigo(edtOp));
    const bool validade = v.davOp.usaValidade;
    lblDtValid->setVisible(validade);
    edtDtValid->setVisible(validade);
    // Fills in a date only when the box is empty, so a typed date survives a second visit. With
    // diasValid at 10, a DAV opened on 5 March is proposed as valid until 15 March.
    if (validade && edtDtValid->Vazia()) edtDtValid->SetData(QDate::currentDate().addDays(v.davOp.diasValid));
}

void TFormDavReg::edtRespExit()
{
    tve_Venda &v = ve_Venda();
    if (!SQL_Browser(modelo("tPessoa"), edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, lblRespNome})) {
        // A failed look-up also unloads the customer, so the document does not keep the previous
        // one behind a box that shows something else.
        ve_CarregaCliente(0);
        lblCpfCnpj->clear();
        lblUf->clear();
        return;
    }
    ve_CarregaCliente(codigo(edtResp));
    lblCpfCnpj->setText(v.cliente.cpfCgc);
    lblUf->setText(v.cliente.uf);
}

void TFormDavReg::edtItemSeExit()
{
    tve_Venda &v = ve_Venda();
    // A typed 0 is the explicit way to say that there is no object, and it skips the look-up. An
    // empty box does not match and goes on to SQL_Browser.
    if (edtItemSe->text().trimmed() == QLatin1String("0")) {
        lblItemSeModelo->setText(QStringLiteral(" Não Informado."));
        ve_CarregaItemSe(0);
        itemSeAnterior_ = 0;
        return;
    }
    AbreCadastro cadastro;   // the service object register lives with the registers
    if (!SQL_Browser(modelo("tItemSe"), edtItemSe->text(), QStringLiteral("CODIGO;MODELO"), {edtItemSe, lblItemSeModelo},
                     cadastro)) {
        ve_CarregaItemSe(0);
        return;
    }
    ve_CarregaItemSe(codigo(edtItemSe));
    // a new object brings its owner as the customer
    if (v.itemSe.codigo != itemSeAnterior_ && v.itemSe.pessoa > 0) {
        edtResp->setText(QString::number(v.itemSe.pessoa));
        lblRespNome->clear();
        edtRespExit();
    }
    // Remembered so that leaving the box again with the same object keeps a customer chosen by
    // hand in the meantime; only a different object brings in its owner.
    itemSeAnterior_ = v.itemSe.codigo;
}

void TFormDavReg::edtVendorExit()
{
    tve_Venda &v = ve_Venda();
    ExigeVendedores();
    bool achou;
    {
        // Inactive sellers are left out only for a document that has no code yet, so an existing
        // DAV can keep a seller who has since become inactive. COALESCE makes a null flag count as
        // active. The braces limit the restriction's life to this one look-up.
        RestricaoConsulta r(v.codigo < 1 ? QStringLiteral(" WHERE (COALESCE(at_funario.inativo, '0') <> '1')") : QString());
        achou = SQL_Browser(modelo("tFunario"), edtVendor->text(), QStringLiteral("CODIGO;NOME"), {edtVendor, lblVendorNome});
    }
    // Reset before the result is tested: a failed look-up leaves no seller, and a good one carries
    // over no field from the seller before.
    v.vendedor = tve_Vendor();
    if (!achou) return;
    v.vendedor.codigo = codigo(edtVendor);
    v.vendedor.nome = lblVendorNome->text().trimmed();
}

void TFormDavReg::edtReptanteExit()
{
    tve_Venda &v = ve_Venda();
    if (edtReptante->text().trimmed() == QLatin1String("0")) {
        lblReptanteNome->setText(QStringLiteral(" Não Informado"));
        v.reptante = tve_Reptante();
        return;
    }
    bool achou;
    {
        // Limits the people listed to those whose tpcad is 'P'. The object ends with the braces,
        // since the customer box searches the same tPessoa model without this condition.
        RestricaoConsulta r(QStringLiteral(" WHERE (cliente.tpcad = 'P')"));
        achou = SQL_Browser(modelo("tPessoa"), edtReptante->text(), QStringLiteral("CODIGO;NOME"),
                            {edtReptante, lblReptanteNome});
    }
    v.reptante = tve_Reptante();
    if (!achou) return;
    v.reptante.codigo = codigo(edtReptante);
    v.reptante.nome = lblReptanteNome->text().trimmed();
}

void TFormDavReg::edtPlanoveExit()
{
    // The product box is emptied whatever the look-up below gives, even if the same plan is chosen
    // again.
    edtCodProd->clear();
    ExigePlanosDeVenda();
    if (!SQL_Browser(modelo("tPlanove"), edtPlanove->text(), QStringLiteral("CODIGO;NOME;MODALIDADE"),
                     {edtPlanove, lblPlanoveNome, lblModalidade})) {
        ve_CarregaPlano(0);
        return;
    }
    const int plano = codigo(edtPlanove);
    // The discount limits and the title follow the plan only when price tables are in use. The
    // code is padded to two digits, so plan 3 appears as "03." before its name.
    if (tConfig::AtTabPreco() && plano > 0) {
        CarregaLimitesPlanoPdv(plano);
        pnlPlano->setTitle(QStringLiteral("Lançamento :: %1.%2").arg(plano, 2, 10, QLatin1Char('0')).arg(lblPlanoveNome->text().trimmed()));
    }
    ve_CarregaPlano(plano);
}

void TFormDavReg::btnTrocaTabelaClick()
{
    // The destructor of this local runs totaliza on every way out: after a refused change, after a
    // normal end and after an exception. The call is wrapped in ExecutaProtegido because an
    // exception escaping from a destructor would end the program.
    struct Totaliza { TFormDavReg *f; ~Totaliza() { ExecutaProtegido([this] { f->totaliza(); }); } } sempre{this};
    if (!ve_AlteraPlano(false)) return;
    edtDesc->SetValor(Currency(0));
    edtAcres->SetValor(Currency(0));
    // Clearing the boxes alone is not enough. PreencheGrid runs totaliza with preenchendo_ set,
    // and in that state v.descAcres is not rewritten, so the old adjustment would still be in the
    // document while its totals are recomputed.
    ve_Venda().descAcres = Currency(0);
    edtPlanove->setText(QString::number(ve_Venda().plano.codigo));
    edtPlanoveExit();
    MsgStatus(QStringLiteral("Aguarde..."));
    MsgStatusEscopo fecha;
    PreencheGrid();
}

void TFormDavReg::edtDescExit()
{
    // Discount and increase exclude each other, and the one typed last wins. A zero leaves the
    // other box alone, so merely passing through an empty discount does not erase an increase.
    if (!edtDesc->Valor().isZero()) edtAcres->SetValor(Currency(0));
    totaliza();
}

void TFormDavReg::edtAcresExit()
{
    if (!edtAcres->Valor().isZero()) edtDesc->SetValor(Currency(0));
    totaliza();
}

void TFormDavReg::sincronizaCabecalho()
{
    // Brings the document up to date with boxes whose exit handler has not run for the code they
    // now show, such as prefilled ones. A box is looked up again only if its code differs from the
    // loaded one. Empty boxes are skipped, as are a hidden seller and a hidden plan.
    const tve_Venda &v = ve_Venda();
    if (!edtOp->text().trimmed().isEmpty() && v.davOp.codigo != codigo(edtOp)) edtOpExit();
    if (!edtResp->text().trimmed().isEmpty() && v.cliente.codigo != codigo(edtResp)) edtRespExit();
    if (edtVendor->isVisibleTo(this) && !edtVendor->text().trimmed().isEmpty() && v.vendedor.codigo != codigo(edtVendor))
        edtVendorExit();
    if (pnlPlano->isVisibleTo(this) && !edtPlanove->text().trimmed().isEmpty() && v.plano.codigo != codigo(edtPlanove))
        edtPlanoveExit();
}

// ---- item line -------------------------------------------------------------------

void TFormDavReg::edtCodProdExit()
{
    // leaving the product for the operation box is no look-up
    if (QApplication::focusWidget() == edtOp) return;
    const QString texto = edtCodProd->text().trimmed();
    if (texto.isEmpty()) return;
    if (!est_PesquisaItem(texto)) return;
    const b_CheckCadEstoque &c = CheckCadEstoque();
    if (c.codigo == 0) return;
    // The typed text may be something other than the code, so it is replaced by the code that was
    // found. btnIncluirClick compares this box with c.codigo to tell whether the product still has
    // to be searched.
    edtCodProd->setText(QString::number(c.codigo));
    QString nome = QStringLiteral(" ") + c.nome;
    if (tConfig::Est_GradeCor()) {
        if (c.grade > 0) nome += QStringLiteral(" - ") + c.descGrade;
        if (c.cor > 0) nome += QStringLiteral(" - ") + c.descCor;
    }
    lblNomeProd->setText(nome);
    lblUn->setText(c.un);
    // The decimals follow the unit and are set before the value, so that the quantity is put into
    // a box already prepared for it.
    edtQuant->SetDecimais(est_CasasDecimaisQt(c.un));
    edtQuant->SetValor(c.quantidade);
    lblQtLoja->setText(c.qtl.toDecimalText(3).replace(u'.', u','));
    lblQtDeposito->setText(c.qtd.toDecimalText(3).replace(u'.', u','));
    lblEstMinimo->setText(c.quantM.toDecimalText(3).replace(u'.', u','));
    edtUnitario->SetValor(c.venda);
    // Both boxes start from the same price. Only edtUnitario can be changed by the user, which
    // keeps the registered price available for comparison.
    edtPrecoCad->SetValor(c.venda);
    edtDescItem->SetValor(Currency(0));
    edtAcresItem->SetValor(Currency(0));
    // A discount needs both the product's permission and a limit other than zero. The value was
    // cleared above, so a box hidden here cannot carry a forgotten discount into the item.
    const bool desconto = c.descItem && !LimiteDescItemPdv.isZero();
    lblDescItem->setVisible(desconto);
    edtDescItem->setVisible(desconto);
    edtQuantExit();
}

void TFormDavReg::edtQuantExit()
{
    StatusLoc(QString());
    // The product's maximum discount is handed on with a minus sign, like the discounts
    // themselves: 10 becomes -10. Zero or a value already negative goes through unchanged. It is
    // set before the subtotal is calculated below.
    EstadoDaPesquisa().descMaxItemVenda = CheckCadEstoque().descMaxItem > Currency(0) ? -CheckCadEstoque().descMaxItem
                                                                                       : CheckCadEstoque().descMaxItem;
    lblSubtotal->setText(CurrToStr2(CalcularSubtotalItem(edtQuant, edtUnitario, edtPrecoCad, edtDescItem, edtAcresItem)) +
                         QStringLiteral(" "));
}

void TFormDavReg::edtDescItemEnter() { StatusLoc(QStringLiteral("Pressione \"P\" para alternar entre Percentual e Real.")); }

void TFormDavReg::AlternaPercentual(TEditNum *e)
{
    // Only the meaning of the number changes, not the number: 5 turns from an amount into 5
    // percent. The item's subtotal is recomputed at once, while the header's boxes wait until they
    // are left.
    e->SetPercentual(!e->Percentual());
    if (e == edtDescItem || e == edtAcresItem) edtQuantExit();
}

void TFormDavReg::btnIncluirClick()
{
    // Checks the item line step by step and touches the document only at ve_IncluiItem, so a
    // refusal before that point leaves the items as they were. The focus moves to the product
    // first, so that the cursor is there for a correction or for the next item.
    edtCodProd->setFocus();
    if (ve_Venda().davOp.codigo == 0) ExigeOperacoesDav();
    VerificaEdits({edtResp, edtVendor, edtPlanove, edtCodProd, edtQuant, edtUnitario},
                  {QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Plano de Venda"),
                   QStringLiteral("Código"), QStringLiteral("Quantidade"), QStringLiteral("Unitário")});
    sincronizaCabecalho();
    tve_Venda &v = ve_Venda();
    b_CheckCadEstoque &c = CheckCadEstoque();
    // Covers a code that was typed but not searched yet. Without this, the data of the product
    // found before would be included under the new code.
    if (c.codigo != codigo(edtCodProd)) edtCodProdExit();
    if (c.codigo == 0) Aviso(QStringLiteral("Favor informar o campo \"Código\"."));
    edtQuantExit();
    const Currency quant = edtQuant->Valor();
    if (!est_SolicitaGradeCorRefcia(c.codigo, quant)) Aviso(QStringLiteral("Operação não confirmada."));
    // Cleared before the lot is chosen, and again at the end, so that an item without a lot cannot
    // inherit the one of the item before.
    ve_LoteCorrente() = tve_LoteCorrente();
    bool comLote = false;
    if (v.davOp.usaLote) {
        const QString local = tConfig::DavAtuEstDeposito() ? QStringLiteral("D") : QStringLiteral("L");
        // The quantity goes in with a minus sign: 5 units are requested as -5. The letter before
        // it tells the warehouse, "D" or "L", according to the configuration.
        if (!est_SolicitaLote(c.codigo, local, 0, -quant)) Aviso(QStringLiteral("Operação não confirmada."));
        const b_LoteItem &l = loteAtual();
        // Confirming with no lot chosen is accepted. comLote then stays false, and the stock test
        // below uses the product's balance instead of a lot's.
        if (l.codigo > 0) {
            comLote = true;
            ve_LoteCorrente().codigo = l.codigo;
            ve_LoteCorrente().nome = l.nome;
            ve_LoteCorrente().validade = l.dtValid;
        }
    }
    if (SessaoAtual().inicio.fatorMultiploVenda) est_ChecaMultiplo(true, quant, c.multiplo);
    // The header's adjustment boxes start again from zero with each item, so totaliza at the end
    // has no header discount or increase to check against the new sum.
    edtDesc->SetValor(Currency(0));
    edtAcres->SetValor(Currency(0));
    if (!edtDescItem->Valor().isZero() && !edtAcresItem->Valor().isZero())
        Aviso(QStringLiteral("Não é possível haver desconto e acréscimo simultâneo no lançamento do item."));
    const bool acrescimo = !edtAcresItem->Valor().isZero();
    TEditNum *ajuste = acrescimo ? edtAcresItem : edtDescItem;
    // One signed value and a type describe the adjustment. A 5 percent discount goes as "%" and
    // -5, an increase of 3 in money as "$" and 3. gridInc uses the same sign to choose the column.
    const Currency valorAjuste = acrescimo ? edtAcresItem->Valor() : -edtDescItem->Valor();
    const QString tipoAjuste = ajuste->Percentual() ? QStringLiteral("%") : QStringLiteral("$");

    // the stock test of treatments 2, 3 and 4 (services are never tested)
    int supervisor = 0;
    bool semSaldo = false;
    const int trat = v.davOp.tratEstoque;
    if ((trat == 2 || trat == 3 || trat == 4) && c.tipo.trimmed() != QLatin1String("09")) {
        // A chosen lot is judged by its own balance. Otherwise it is the deposit alone or shop
        // plus deposit: with 3 in the shop and 4 in the deposit, a quantity of 5 is short in the
        // first case and fits in the second. A quantity equal to the balance passes.
        const Currency disponivel = comLote                     ? loteAtual().saldo
                                    : tConfig::DavAtuEstDeposito() ? c.qtd
                                                                   : c.qtl + c.qtd;
        if (quant > disponivel) {
            // Treatment 2 refuses the item. Treatment 3 needs a supervisor, whose code is stored
            // with the item, and treatment 4 accepts it but marks it as lacking stock.
            if (trat == 2) Aviso(QStringLiteral("Saldo em estoque indisponível."));
            if (trat == 3) {
                supervisor = LiberacaoSupervisor(QStringLiteral("Saldo em estoque indisponível."));
                if (supervisor < 1) Aviso(QStringLiteral("Operação não confirmada por Supervisor."));
            }
            if (trat == 4) semSaldo = true;
        }
    }

    QString nome = c.nome;
    if (tConfig::Est_GradeCor()) nome += QStringLiteral(" [") + c.descGrade + QStringLiteral("/") + c.descCor + QStringLiteral("]");
    const int indice = ve_IncluiItem(c.codigo, nome, c.un, c.icmsSai, quant, c.fatorEan, c.grade, c.cor, edtPrecoCad->Valor(),
                                     edtUnitario->Valor(), tipoAjuste, valorAjuste, c.descPlano, QString(), 0);
    // The marks from the stock test are written after the inclusion, through the index that
    // ve_IncluiItem returned, because they are not among its arguments.
    tve_Itens &it = v.itens[indice];
    it.codSup = supervisor;
    it.semEstoque = semSaldo;
    it.tipo = c.tipo.trimmed();
    ve_InformaFuncionariosItem(indice);
    // The row must exist before totaliza runs, since that method counts the grid's rows and locks
    // the plan box as soon as the grid is not empty.
    gridInc(indice);
    totaliza();
    limparGets();
    ve_LoteCorrente() = tve_LoteCorrente();
}

// Finds the grid row of a document item, starting below the title row, and gives -1 when there is
// none. The test for an empty cell matters because an empty text converts to 0 and would pass for
// the first item.
int TFormDavReg::linhaDoIndice(int indice) const
{
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (!grid()->Cells(cIndice, l).isEmpty() && grid()->Cells(cIndice, l).toInt() == indice) return l;
    return -1;
}

// Appends one row built wholly from the document's item. Other methods read the position, sequence
// and index cells back, so their contents are more than display text.
void TFormDavReg::gridInc(int indice, bool comNotaAuxiliar)
{
    const tve_Itens &it = ve_Venda().itens[indice];
    QString nome = it.nome.trimmed();
    if (comNotaAuxiliar && !it.descricaoAux.trimmed().isEmpty()) {
        const QString nota = it.descricaoAux.trimmed().toUpper();
        // The note is cut so that it does not swamp the name: one of 60 characters shows its first
        // 50 and "...", while one of exactly 50 is shown whole.
        nome += QStringLiteral(" - ") + nota.left(50) + (nota.size() > 50 ? QStringLiteral("...") : QString());
    }
    if (it.cancelado) nome = QStringLiteral("Item Cancelado :: ") + nome;
    QString codAux;
    // The auxiliary code costs one query per row, so it is fetched only when its column is in use.
    if (tConfig::EstCodAux()) {
        TQuery q;
        dav_CodigoAuxiliar(it.codProd, q);
        codAux = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("codaux1")).AsString().trimmed();
    }
    const QString tipo = it.tipoDescAcres == QLatin1String("%") ? QStringLiteral("%") : QString();
    QStringList linha(cTotalColunas, QString());
    linha[cCodigo] = QString::number(it.codProd);
    linha[cCodAux] = codAux;
    linha[cDescricao] = nome;
    linha[cUn] = it.un;
    linha[cLocal] = it.localDep;
    linha[cQuant] = quantidade(it.quant);
    linha[cCodLote] = it.lote > 0 ? QString::number(it.lote) : QString();
    linha[cLote] = it.loteNome;
    linha[cUnitario] = CurrToStr2(it.unitario);
    // The sign decides the column: -5 with type "%" shows as a discount without the minus and with
    // "%", and the increase column gets "0". Amounts in money carry no mark.
    linha[cDesconto] = it.descAcres < Currency(0) ? CurrToStr2(it.descAcres.abs()) + tipo : QStringLiteral("0");
    linha[cAcrescimo] = it.descAcres > Currency(0) ? CurrToStr2(it.descAcres) + tipo : QStringLiteral("0");
    linha[cSubtotal] = CurrToStr2(it.total);
    linha[cPosicao] = it.cancelado ? QStringLiteral("C") : QStringLiteral("F");
    linha[cDescPlano] = it.descPlano ? QStringLiteral("T") : QStringLiteral("F");
    linha[cSeq] = QString::number(it.seq);
    // Ties the row to its place in ve_Venda().itens. Items may be added at the end, but taking one
    // out or reordering them would leave existing rows pointing at the wrong item until
    // PreencheGrid rebuilds the grid.
    linha[cIndice] = QString::number(indice);
    grid()->Adicionar(linha);
}

void TFormDavReg::PreencheGrid()
{
    // The former state is restored instead of simply cleared, because mostraDav calls this with
    // the flag already set and still needs it afterwards.
    const bool antes = preenchendo_;
    preenchendo_ = true;
    struct Volta { bool &f; bool v; ~Volta() { f = v; } } volta{preenchendo_, antes};
    grid()->Limpar();
    for (int k = 0; k < ve_Venda().itens.size(); ++k)
        gridInc(k, true);
    totaliza();
}

void TFormDavReg::totaliza()
{
    tve_Venda &v = ve_Venda();
    // Comes first, since the percentage, the adjustment and the labels below are all read from the
    // totals it refreshes.
    ve_AtualizaTotais();
    lblPercDescItens->setText(QStringLiteral("Desc./Acrés. Atribuído: ") + CurrToStr2(v.percDescItens) + QStringLiteral("%"));
    if (!preenchendo_) {
        if (!edtDesc->Valor().isZero()) {
            // The discount is passed as a negative value and the increase, further down, as a
            // positive one. A refused adjustment sends the cursor back to its box and leaves at
            // once, so v.descAcres, the labels and the enabled states stay as they were.
            if (!vnd_CheckDescTotal(edtDesc->Percentual() ? QStringLiteral("%") : QStringLiteral("$"), -edtDesc->Valor())) {
                edtDesc->setFocus();
                return;
            }
        } else if (!edtAcres->Valor().isZero()) {
            if (!vnd_CheckDescTotal(edtAcres->Percentual() ? QStringLiteral("%") : QStringLiteral("$"), edtAcres->Valor())) {
                edtAcres->setFocus();
                return;
            }
        }
        // the document's adjustment stays when the totals are recomputed later
        v.descAcres = v.valorTotal - v.valorItens;
    }
    int confirmados = 0;
    Currency quant;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        quant += StrToCurr2(grid()->Cells(cQuant, l));
        if (grid()->Cells(cPosicao, l) != QLatin1String("C") && quant > Currency(0)) ++confirmados;
    }
    StatusLoc(QStringLiteral(" %1 Registros confirmados. ").arg(confirmados));
    lblTotal->setText(CurrToStr2(v.valorTotal) + QStringLiteral(" "));
    lblTotalPlano->setText(CurrToStr2(v.valorTotal) + QStringLiteral(" "));
    // With a total of zero there is nothing to adjust, so both boxes are locked until an item
    // brings in a value.
    const bool comValor = !v.valorTotal.isZero();
    edtDesc->setEnabled(comValor);
    edtAcres->setEnabled(comValor);
    // The plan can be typed only while the grid is empty, since later items would otherwise mix
    // plans. From then on the button for changing it takes over, which is why its visibility is
    // read from the box's state just set.
    edtPlanove->setEnabled(grid()->Vazia());
    btnTrocaTabela->setVisible(!edtPlanove->isEnabled());
}

void TFormDavReg::btnF3Click()
{
    if (grid()->Vazia()) return;
    const int linha = grid()->Row();
    const int seq = StrToInt2(grid()->Cells(cSeq, linha));
    // A refusal changes nothing on the screen. A cancelled item keeps its row and its place in the
    // document, so the index cells of the other rows stay valid.
    if (!ve_CancelaItem(seq, true)) return;
    grid()->SetCells(cPosicao, linha, QStringLiteral("C"));
    const int indice = StrToInt2(grid()->Cells(cIndice, linha));
    grid()->SetCells(cDescricao, linha, QStringLiteral("Item Cancelado :: ") + ve_Venda().itens[indice].nome.trimmed());
    // The header's adjustment was given for the former sum, so its boxes are cleared before the
    // totals are made again without the item.
    edtDesc->SetValor(Currency(0));
    edtAcres->SetValor(Currency(0));
    totaliza();
}

void TFormDavReg::btnFuncionarioItemClick()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro de item não lançado."));
    ve_InformaFuncionariosItem(StrToInt2(grid()->Cells(cIndice, grid()->Row())));
}

void TFormDavReg::gridKeyDown(int tecla)
{
    // Does nothing unless the item note is switched on and there is a row to work on. Cancelled
    // rows are left out as well, by the "C" in their position cell.
    if (tecla != Qt::Key_F2 || !ligado("Dav_NotaAuxItem") || grid()->Vazia()) return;
    const int linha = grid()->Row();
    if (grid()->Cells(cPosicao, linha) == QLatin1String("C")) return;
    const int seq = StrToInt2(grid()->Cells(cSeq, linha));
    for (tve_Itens &it : ve_Venda().itens) {
        if (it.seq != seq) continue;
        // The present note is handed to the dialog through the session's text, so it has to be set
        // before the call. The text that comes back replaces the item's note.
        SessaoAtual().textoSessao = it.descricaoAux;
        it.descricaoAux = InformaObsAuxiliar();
        return;
    }
}

// ---- F7 ------------------------------------------------------------------------------

void TFormDavReg::procSubProcesso()
{
    // A refused release stops here through Aviso, with the document's items left as they are.
    if (!ve_ChecaLiberacaoItensFinal(true, false))
        Aviso(QStringLiteral("Supervisão para movimentação dos itens não confirmada."));
}

void TFormDavReg::processaF7()
{
    // The required boxes are checked before anything is copied. sincronizaCabecalho then looks up
    // codes still pending, so the document is saved with what the screen shows.
    VerificaEdits({edtOp, edtResp, edtVendor, edtPlanove},
                  {QStringLiteral("Operação"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Plano de Venda")});
    sincronizaCabecalho();
    tve_Venda &v = ve_Venda();
    // With the plan panel in use the condition list is hidden, and the condition already in the
    // document is kept.
    if (edtCondicao->isVisibleTo(this))
        v.condicao = edtCondicao->currentIndex() == 0 ? QStringLiteral("V") : QStringLiteral("P");
    // A zero tag means a new DAV or a replica. Both codes are cleared, so that the save does not
    // take it for a document that already exists; an altered DAV keeps its codes.
    if (Tag() == 0) {
        v.codigo = 0;
        v.codOff = 0;
    }
    // A hidden or empty box gives an invalid date, which also clears a validity that was set under
    // another operation. A given date is stored as midnight of that day.
    v.dtValid = edtDtValid->isVisibleTo(this) && !edtDtValid->Vazia() ? QDateTime(edtDtValid->Data(), QTime(0, 0)) : QDateTime();
    // The representative is taken over from the box only when a code above zero is shown. In the
    // other cases the document keeps what edtReptanteExit or the loading put there.
    if (edtReptante->isVisibleTo(this) && codigo(edtReptante) > 0) {
        v.reptante.codigo = codigo(edtReptante);
        v.reptante.nome = lblReptanteNome->text().trimmed();
    }
    v.obs = edtObs->text();
    ve_GravaDavPre();
}

void TFormDavReg::ImprimirRelatorio()
{
    const tve_Venda &v = ve_Venda();
    // Modes 2 and 3 show the number, the date and the value and let the user decline. Declining
    // skips only the printing; mode 0 prints without a question.
    if (modoImpressao_ == 2 || modoImpressao_ == 3) {
        MsgStatus();
        if (!pergunta(QStringLiteral("Confirma emissão do DAV?\n\n  Número:  %1\n  Emissão:  %2\n  Valor:  %3")
                          .arg(QStringLiteral("%1").arg(v.codOff, 10, 10, QLatin1Char('0')),
                               v.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm")), CurrToStr2(v.valorTotal))))
            return;
    }
    ImprimirDav(v.codigo, false);
}

void TFormDavReg::procPosFinalizacao()
{
    // novoDav_ is true for new entries and replicas but false for a DAV opened by its tag, so
    // altering one does not announce its number again. The number is read from the document, not
    // from the box, which is empty for a new DAV.
    if (novoDav_ && ligado("Dav_ComandaAuto"))
        Alo(QStringLiteral("Número DAV decorrente:  %1.").arg(ve_Venda().codOff));
}

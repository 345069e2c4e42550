/*
 * Runs the entry screen for internal stock movements, for new and for saved ones. Tag() decides
 * the path: 0 gives a blank entry prepared by novo(), a positive code makes FormShow load that
 * movement. The type in tipo_ steers fields, price, stock checks and note panel, so it must be
 * known before an item is searched. Items live as text in the grid: btnIncluirClick writes the
 * rows and processaF7 turns them back into numbers for est_GravaMovInterna. Item search and lot
 * choice answer through shared state, read right after the call.
 */
#include "stock/movimento/FormEstMovInterna.h"
#include "stock/movimento/DialogosMovInterna.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/UnitEstMovInterna.h"

#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A type with one of these CFOPs opens the referenced-note panel. The text begins and ends with a
// comma so that painelNFeVisivel can search for a code between commas: ",1201," is found, while
// ",120," is not. A code added here needs its comma on both sides.
const QString kCfopsDevolucao = QStringLiteral(
    ",1201,1202,1203,1204,1208,1209,1410,1411,1503,1504,1505,1506,1553,1660,1661,1662,1903,1918,1919,2201,2202,2203,2204,"
    "2208,2209,2410,2411,2503,2504,2505,2506,2553,2660,2661,2662,2903,2918,2919,3201,3202,3211,3503,3553,5201,5202,5208,"
    "5209,5210,5410,5411,5412,5413,5503,5553,5555,5556,5660,5661,5662,5918,5919,5921,6201,6202,6208,6209,6210,6410,6411,"
    "6412,6413,6503,6553,6555,6556,6660,6661,6662,6918,6919,6921,7201,7202,7210,7211,7553,7556,");

// Import buttons registered from outside the form. The constructor reads the list once, so a
// registration made while a form is open shows only in the next one.
QList<tImportacaoMovInterna> &importacoes()
{
    static QList<tImportacaoMovInterna> lista;
    return lista;
}

// The chooser that edtMovtoExit calls for types with movEntPreReq. It is empty until
// SetOrigemMovInterna is called, and the caller tests for that.
OrigemMovInterna &origem()
{
    static OrigemMovInterna f;
    return f;
}

// Units without decimal places are written as a whole number, the others with three decimals. The
// text is more than display: it is read back from the grid with StrToCurr2 when saving.
QString qtTexto(Currency q, const QString &un)
{
    return est_CasasDecimaisQt(un) == 0 ? QString::number(q.toInt()) : CurrToStr2(3, q);
}

} // namespace

// Appends without looking for duplicates: registering the same import twice gives two buttons.
void est_RegistraImportacaoMovInterna(const tImportacaoMovInterna &importacao) { importacoes() << importacao; }
void est_LimpaImportacoesMovInterna() { importacoes().clear(); }
void SetOrigemMovInterna(OrigemMovInterna chooser) { origem() = std::move(chooser); }

namespace {
// Routines for movements that come from a purchase order. Either may be empty: processaF7 refuses
// to save an order's movement without confere, but goes on without atualizaPosicao.
tPedidoCompraMovInterna &pedidoCompra()
{
    static tPedidoCompraMovInterna r;
    return r;
}
} // namespace

void SetPedidoCompraMovInterna(tPedidoCompraMovInterna rotinas) { pedidoCompra() = std::move(rotinas); }

// Builds the widgets and wires them. Column titles, widths and stock points wait for FormShow, and
// which optional fields appear depends on the type, through aplicaTipo.
TFormEstMovInterna::TFormEstMovInterna(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Movimentação Interna"));
    SetModePrint();
    SetAfterNovo();
    SetModePosFinalizacao();
    // Tells the item search that this screen is open; the destructor takes it back.
    EstadoDaPesquisa().movInternaAberta = true;

    QWidget *c = pnlCampos();
    auto *lay = new QVBoxLayout(c);
    barraImportacao_ = NovoControle<QWidget>(c, "pnlImportacao");
    auto *barra = new QHBoxLayout(barraImportacao_);
    barra->setContentsMargins(0, 0, 0, 0);
    int n = 0;
    // The number grows for hidden buttons too, so the name btnImportacao3 stays with the third
    // registration whatever the others show.
    for (const tImportacaoMovInterna &imp : importacoes()) {
        auto *b = new QPushButton(QStringLiteral("Importar %1").arg(++n), barraImportacao_);
        b->setObjectName(QStringLiteral("btnImportacao%1").arg(n));
        b->setToolTip(imp.dica);
        b->setAutoDefault(false);
        // An import without a visivel function is always shown. The function is asked once, here,
        // not each time the form is displayed.
        b->setVisible(!imp.visivel || imp.visivel());
        // Copied into the button's handler, which therefore does not depend on the registered
        // list: est_LimpaImportacoesMovInterna may empty it while the form is open.
        const auto executa = imp.executa;
        connect(b, &QPushButton::clicked, this, [this, executa] { ExecutaProtegido([this, executa] { executa(*this); }); });
        barra->addWidget(b);
    }
    barra->addStretch();
    lay->addWidget(barraImportacao_);
    if (auto *f3 = Controle<QPushButton>(QStringLiteral("btnF3"))) {
        auto *f2 = new QPushButton(QStringLiteral("F2 - Estoque"), f3->parentWidget());
        f2->setObjectName(QStringLiteral("btnF2"));
        f2->setAutoDefault(false);
        // The button must not take the focus: btnF2Click looks at which stock point box has it to
        // decide where the choice goes.
        f2->setFocusPolicy(Qt::NoFocus);
        // beside F3 in the base's row of function keys
        if (auto *principal = qobject_cast<QBoxLayout *>(layout()))
            if (auto *linhaBotoes = qobject_cast<QBoxLayout *>(principal->itemAt(0)->layout()))
                linhaBotoes->insertWidget(0, f2);
        AoClicarProtegido(f2, [this] { btnF2Click(); });
    }
    auto *cab = new QGridLayout;
    int col = 0;
    // Places a label and its field side by side and moves two columns on. The label is named after
    // the field, with its three-letter prefix replaced: edtVendor gets lblVendor and boxEstoque
    // gets lblEstoque. novo() and aplicaTipo find labels by these names, so renaming a field
    // breaks that link.
    auto par = [&](const QString &rotulo, QWidget *w, int linha) {
        auto *l = new QLabel(rotulo, c);
        l->setObjectName(QStringLiteral("lbl") + w->objectName().mid(3));
        cab->addWidget(l, linha, col);
        cab->addWidget(w, linha, col + 1);
        col += 2;
    };
    edtNumero_ = NovoEdit(c, "edtNumero");
    edtNumero_->setReadOnly(true);
    edtEmissao_ = NovoEdit(c, "edtEmissao");
    edtEmissao_->setReadOnly(true);
    edtMovto_ = NovoEdit(c, "edtMovto", 3);
    edtMovtoNome_ = NovoPainel(c, "edtMovtoNome");
    edtTipo_ = NovoPainel(c, "edtTipo");
    edtResp_ = NovoEdit(c, "edtResp", 6);
    edtRespNome_ = NovoPainel(c, "edtRespNome");
    boxEstoque_ = NovoControle<QComboBox>(c, "boxEstoque");
    // The order matters: the code reads index 1 as the warehouse ("D") and index 0 as the shop
    // ("L").
    boxEstoque_->addItems({QStringLiteral("Loja"), QStringLiteral("Depósito")});
    par(QStringLiteral("Número:"), edtNumero_, 0);
    par(QStringLiteral("Emissão:"), edtEmissao_, 0);
    par(QStringLiteral("Movimento:"), edtMovto_, 0);
    cab->addWidget(edtMovtoNome_, 0, col++);
    cab->addWidget(edtTipo_, 0, col++);
    col = 0;
    par(QStringLiteral("Pessoa:"), edtResp_, 1);
    cab->addWidget(edtRespNome_, 1, col++);
    par(QStringLiteral("Estoque:"), boxEstoque_, 1);
    col = 0;
    edtVendor_ = NovoEdit(c, "edtVendor", 6);
    edtFilOp_ = NovoEdit(c, "edtFilOp", 4);
    edtReptante_ = NovoEdit(c, "edtReptante", 6);
    edtObs_ = NovoEdit(c, "edtObs");
    par(QStringLiteral("Vendedor/Funcionário:"), edtVendor_, 2);
    par(QStringLiteral("Filial:"), edtFilOp_, 2);
    par(QStringLiteral("Representante:"), edtReptante_, 2);
    par(QStringLiteral("Obs.:"), edtObs_, 2);
    lay->addLayout(cab);

    pgcNFeRef_ = NovoControle<QTabWidget>(c, "PageCtrlNFeRef");
    auto *t1 = new QWidget;
    auto *f1 = new QFormLayout(t1);
    edtNumVinculado_ = NovoEdit(t1, "edtNumVinculado", 10);
    f1->addRow(QStringLiteral("NF.Vinculado:"), edtNumVinculado_);
    pnlNFVinculado_ = NovoPainel(t1, "pnlNFVinculado");
    f1->addRow(QString(), pnlNFVinculado_);
    auto *t2 = new QWidget;
    auto *f2 = new QFormLayout(t2);
    edtNFeRefAvulsas_ = NovoEdit(t2, "edtNFeRefAvulsas", 256);
    f2->addRow(QStringLiteral("Informar as Chave das notas referenciadas separados por ponto e vírgula (;)"), edtNFeRefAvulsas_);
    auto *t3 = new QWidget;
    auto *f3 = new QFormLayout(t3);
    edtUF_ = NovoEdit(t3, "edtUF", 2);
    edtAnoE_ = NovoEdit(t3, "edtAnoE", 2);
    edtMesE_ = NovoEdit(t3, "edtMesE", 2);
    edtCPFCGC_ = NovoEdit(t3, "edtCPFCGC", 14);
    edtNSerie_ = NovoEdit(t3, "edtNSerie", 3);
    edtRef_ = NovoEdit(t3, "edtRef", 9);
    f3->addRow(QStringLiteral("Estado:"), edtUF_);
    f3->addRow(QStringLiteral("Ano de Emissão:"), edtAnoE_);
    f3->addRow(QStringLiteral("Mês de Emissão:"), edtMesE_);
    f3->addRow(QStringLiteral("CPF:"), edtCPFCGC_);
    f3->addRow(QStringLiteral("Número de Série:"), edtNSerie_);
    f3->addRow(QStringLiteral("Número de Referência:"), edtRef_);
    // checaReferencia brings a tab to the front by its index, 0 for the registered note and 2 for
    // the model 01 fields, so the order of these tabs is relied on.
    pgcNFeRef_->addTab(t1, QStringLiteral("Notas Cadastradas"));
    pgcNFeRef_->addTab(t2, QStringLiteral("Notas Avulsas"));
    pgcNFeRef_->addTab(t3, QStringLiteral("Notas modelo 01"));
    lay->addWidget(pgcNFeRef_);

    auto *linha = new QHBoxLayout;
    edtCodigo_ = NovoEdit(c, "edtCodigo", 14);
    edtNomeProd_ = NovoEdit(c, "edtNomeProd");
    edtNomeProd_->setReadOnly(true);
    edtUn_ = NovoEdit(c, "edtUn");
    edtUn_->setReadOnly(true);
    edtQuant_ = NovoEdit(c, "edtQuant");
    edtUnitario_ = NovoEdit(c, "edtUnitario");
    edtSubtotal_ = NovoEdit(c, "edtSubtotal");
    edtSubtotal_->setReadOnly(true);
    boxEstLocal_ = NovoControle<QComboBox>(c, "boxEstLocal");
    boxEstLocalDest_ = NovoControle<QComboBox>(c, "boxEstLocalDest");
    btnIncluir_ = NovoBotao(c, "btnIncluir", QStringLiteral("Incluir"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo_, edtNomeProd_, edtUn_, edtQuant_, edtUnitario_, edtSubtotal_,
                                                       boxEstLocal_, boxEstLocalDest_, btnIncluir_})
        linha->addWidget(w);
    // the item line has no labels on screen: its fields are named for screen readers
    for (const auto &[w, nome] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {edtCodigo_, "Código do produto"}, {edtNomeProd_, "Descrição"}, {edtUn_, "Unidade"}, {edtQuant_, "Quantidade"},
             {edtUnitario_, "Unitário"}, {edtSubtotal_, "Subtotal"}, {boxEstLocal_, "Local de estoque"},
             {boxEstLocalDest_, "Local de destino"}})
        w->setAccessibleName(QString::fromUtf8(nome));
    lay->addLayout(linha);
    lblSaldos_ = NovoRotulo(c, "lblSaldos");
    lay->addWidget(lblSaldos_);
    pnlCancelado_ = NovoRotulo(c, "pnlCancelado", QStringLiteral("Registro Cancelado!"));
    pnlCancelado_->setStyleSheet(QStringLiteral("color: white; background: red; font-weight: bold"));
    lay->addWidget(pnlCancelado_);

    // below the item grid: the total, the status line and the reversed items
    auto *rodape = new QWidget(this);
    auto *layR = new QVBoxLayout(rodape);
    auto *tot = new QHBoxLayout;
    lblStatus_ = NovoRotulo(rodape, "lblStatus");
    edtTotal_ = NovoEdit(rodape, "edtTotal");
    edtTotal_->setReadOnly(true);
    tot->addWidget(lblStatus_, 1);
    tot->addWidget(new QLabel(QStringLiteral("Total:"), rodape));
    tot->addWidget(edtTotal_);
    layR->addLayout(tot);
    lblEstornados_ = NovoRotulo(rodape, "lblItensEstornados", QStringLiteral("Itens Estornados"));
    gridEstornados_ = NovoControle<QTableWidget>(rodape, "gridEstornados");
    gridEstornados_->setColumnCount(8);
    gridEstornados_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Est."),
                                                QStringLiteral("UN"), QStringLiteral("Quantidade"), QStringLiteral("Usuário"),
                                                QStringLiteral("Data"), QString()});
    gridEstornados_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layR->addWidget(lblEstornados_);
    layR->addWidget(gridEstornados_);
    // Added after what the base already placed, so the footer comes last in the form's layout.
    if (auto *principal = qobject_cast<QVBoxLayout *>(layout()))
        principal->addWidget(rodape);

    AoSairProtegido(edtMovto_, [this] { edtMovtoExit(); });
    AoSairProtegido(edtResp_, [this] { edtRespExit(); });
    AoSairProtegido(edtCodigo_, [this] { edtCodigoExit(); });
    AoSairProtegido(edtQuant_, [this] { edtQuantExit(); });
    AoSairProtegido(edtNumVinculado_, [this] { edtNumVinculadoExit(); });
    AoSairProtegido(edtVendor_, [this] { edtVendorExit(); });
    AoSairProtegido(edtReptante_, [this] { edtReptanteExit(); });
    AoSairProtegido(edtFilOp_, [this] { edtFilOpExit(); });
    AoSairProtegido(edtCPFCGC_, [this] { edtCPFCGCExit(); });
    // AoSairProtegido covers leaving the field; entering it is caught in eventFilter, which
    // suggests the person's number.
    edtCPFCGC_->installEventFilter(this);
    // The price shares the quantity's handler because both feed the same subtotal.
    AoSairProtegido(edtUnitario_, [this] { edtQuantExit(); });
    AoClicarProtegido(btnIncluir_, [this] { btnIncluirClick(); });
}

TFormEstMovInterna::~TFormEstMovInterna() { EstadoDaPesquisa().movInternaAberta = false; }

// Prepares the grid and the stock point lists before the base's FormShow, since loading a movement
// afterwards adds rows and sets widths for the columns defined here.
void TFormEstMovInterna::FormShow()
{
    tGrade *g = grid();
    // The titles follow the order of the c... column constants used to read the cells. Adding or
    // moving a column means changing the titles, the widths, both loads in carregaMovimento and
    // the row built in btnIncluirClick together.
    g->SetColunas({QStringLiteral("Código"), QStringLiteral("Cód. Barras"), QStringLiteral("Descrição"), QStringLiteral("UN"),
                   QStringLiteral("Quantidade"), QStringLiteral("Cód.Grade"), QStringLiteral("Grade"), QStringLiteral("Cód.Cor"),
                   QStringLiteral("Cor"), QStringLiteral("Cód.Lote"), QStringLiteral("Lote"), QStringLiteral("Unitário"),
                   QStringLiteral("Subtotal"), QStringLiteral("Ponto de Estoque"), QStringLiteral("Transf.Recursivo"),
                   QStringLiteral("Cod.Usuário"), QStringLiteral("Usuário"), QStringLiteral("Dt./Hora Lançamento"),
                   QStringLiteral("Chave Primária"), QString()});
    const bool gc = tConfig::Est_GradeCor(), lote = tConfig::EST_LOTE(), locais = tConfig::EST_QUANTLOC();
    // A width of -1 goes to columns that only carry codes for saving, and to those whose feature
    // is off in the configuration.
    g->SetLarguras({55, tConfig::EstEmbalagemPorItem() ? 100 : -1, 200, 30, 70, -1, gc ? 45 : -1, -1, gc ? 80 : -1, -1,
                    lote ? 90 : -1, 70, 70, locais ? 155 : -1, -1, -1, -1, 110, -1, -1});
    g->ExpandirColuna(cDescricao);

    // With stock points each item has its own, so the header's shop or warehouse box gives way to
    // boxEstLocal_ on the item line.
    boxEstoque_->setVisible(!locais);
    boxEstoque_->setEnabled(tConfig::EST_ESTOQUEDEPOSITO());
    QStringList pontos;
    if (locais)
        est_ListaLocais(pontos);
    else
        pontos << QStringLiteral("Loja") << QStringLiteral("Depósito");
    boxEstLocal_->clear();
    boxEstLocal_->addItems(pontos);
    boxEstLocalDest_->clear();
    boxEstLocalDest_->addItems(pontos);
    boxEstLocal_->setVisible(locais);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblEstoque")))
        l->setText(locais ? QStringLiteral("Ponto de Estoque:") : QStringLiteral("Estoque:"));
    TFormRegLancto::FormShow();
    // Loading comes last, when grid, lists and base are ready. A Tag() of 0 leaves the blank
    // entry.
    if (Tag() > 0)
        carregaMovimento();
}

// Brings the form back to a blank entry. For a form opened on a saved movement it stops after the
// base's part, because carregaMovimento fills these same fields.
void TFormEstMovInterna::novo()
{
    TFormRegLancto::novo();
    if (Tag() > 0)
        return;
    numero_ = 0;
    codOrigem_ = 0;
    posicao_.clear();
    tipo_ = tMovIntTipo{};
    flagImportacao_ = false;
    notaVinculada_ = 0;
    pedido_ = 0;
    pnlNFVinculado_->clear();
    barraImportacao_->setVisible(true);
    // The lot quantities counted for the former entry are forgotten, otherwise they would reduce
    // what the lot dialog offers for this one.
    est_LimpaItensLancados();
    for (QLineEdit *e : {edtNumero_, edtMovto_, edtResp_, edtVendor_, edtFilOp_, edtReptante_, edtObs_, edtTotal_, edtNumVinculado_,
                         edtNFeRefAvulsas_, edtUF_, edtAnoE_, edtMesE_, edtCPFCGC_, edtNSerie_, edtRef_})
        e->clear();
    for (QLabel *l : {edtMovtoNome_, edtTipo_, edtRespNome_, lblStatus_})
        l->clear();
    edtEmissao_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    boxEstoque_->setCurrentIndex(0);
    // Hidden until a type is chosen; aplicaTipo then shows those the type asks for.
    AcessarVisible({edtVendor_, edtFilOp_, edtReptante_, pgcNFeRef_, pnlCancelado_, lblEstornados_, gridEstornados_}, false);
    for (const char *n : {"lblVendor", "lblFilOp", "lblReptante"})
        if (QWidget *w = Controle(QString::fromLatin1(n)))
            w->setVisible(false);
    if (QWidget *f2 = Controle(QStringLiteral("btnF2")))
        f2->setVisible(tConfig::EST_QUANTLOC());
    boxEstLocalDest_->setVisible(false);
    // Runs after tipo_ was reset above, because it looks at tipo_.vinculoSaida to decide whether
    // the code field may be used.
    AtivarEdicaoDeItens(true);
    LimparLancto();
    edtResp_->setFocus();
}

// Fills the form from the database in a fixed order: header, type, linked note, editing rights,
// then items. Later steps depend on earlier ones: aplicaTipo clears optional fields, so their
// saved values are written after it, and the item rows are read once the rights are known.
void TFormEstMovInterna::carregaMovimento()
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT m.*, u.nome AS nomeusuario, mo.motivo FROM movintc m LEFT JOIN usuario u ON u.codigo = m.coduser "
                            "LEFT JOIN motivos mo ON mo.codvinculo = m.codigo AND mo.tabela = 'MOVINTC' WHERE m.codigo = :c"));
    q.Param(QStringLiteral("c"), Tag());
    q.Open();
    // Aviso does not return here; the lines below read fields of a row that has to exist.
    if (q.IsEmpty())
        Aviso(QStringLiteral("Movimentação Interna nº %1 não encontrada.").arg(Tag()));
    numero_ = Tag();
    barraImportacao_->setVisible(false);
    posicao_ = q.FieldByName(QStringLiteral("posicao")).AsString().trimmed().toUpper();
    codOrigem_ = 0;
    edtNumero_->setText(QString::number(numero_));
    edtEmissao_->setText(q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    edtMovto_->setText(q.FieldByName(QStringLiteral("movint")).AsString().trimmed());
    // The type is read again by its code, so the form follows the type's present settings and not
    // those at the time of the entry.
    tipo_ = est_LeTipoMovInt(q.FieldByName(QStringLiteral("movint")).AsInteger());
    edtMovtoNome_->setText(tipo_.nome);
    edtTipo_->setText(tipo_.movto == QLatin1String("E") ? QStringLiteral("Entrada") : QStringLiteral("Saída"));
    // Must come before the header values below: it clears the branch, seller and representative
    // fields the type does not use, and the linked note when the panel is hidden.
    aplicaTipo(false);
    auto campo = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    // A code of 0 in the database means none and is shown as an empty field, which is also how the
    // entry side expresses it.
    auto zeroVazio = [](const QString &t) { return t == QLatin1String("0") ? QString() : t; };
    edtResp_->setText(zeroVazio(campo("resp")));
    edtVendor_->setText(zeroVazio(campo("vendor")));
    edtFilOp_->setText(zeroVazio(campo("filop")));
    edtReptante_->setText(zeroVazio(campo("reptante")));
    edtObs_->setText(q.FieldByName(QStringLiteral("obs")).AsString());
    if (!edtResp_->text().isEmpty()) {
        TQuery p;
        p.SetSQL(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"));
        p.Param(QStringLiteral("c"), edtResp_->text().toInt());
        p.Open();
        edtRespNome_->setText(p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed());
    }
    boxEstoque_->setCurrentIndex(campo("est").toUpper() == QLatin1String("D") ? 1 : 0);
    edtNFeRefAvulsas_->setText(campo("nferefavulsas"));
    // Shows the stored code at first. For a purchase that is also its number; for another note the
    // query below replaces it with the note's number, while notaVinculada_ keeps the code.
    edtNumVinculado_->setText(zeroVazio(campo("nfvinculado")));
    notaVinculada_ = q.FieldByName(QStringLiteral("nfvinculado")).AsInteger();
    if (notaVinculada_ > 0 && !notaEhCompra()) {
        // the registered note shows by its number
        TQuery nf;
        nf.SetSQL(QStringLiteral("SELECT n.numero, n.emissao, p.nome, n.totnf FROM fc_nf n LEFT JOIN cliente p ON p.codigo = n.resp "
                                 "WHERE n.codigo = :c"));
        nf.Param(QStringLiteral("c"), notaVinculada_);
        nf.Open();
        if (!nf.IsEmpty()) {
            edtNumVinculado_->setText(nf.Fields(0).AsString().trimmed());
            pnlNFVinculado_->setText(QStringLiteral("Nº %1  Cód. %2  %3  %4  %5")
                                         .arg(nf.Fields(0).AsString().trimmed())
                                         .arg(notaVinculada_)
                                         .arg(nf.Fields(1).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                                              nf.Fields(2).AsString().trimmed(), CurrToStr2(2, nf.Fields(3).AsCurrency())));
        }
    }
    edtUF_->setText(campo("ufrefnf"));
    // Pads year and month to two digits, 3 becoming 03, and blanks a 0. checaReferencia demands
    // exactly two digits, so an unpadded month would be refused when the movement is saved again.
    auto doisDigitos = [](const QString &t) { return t.isEmpty() || t == QLatin1String("0") ? QString() : t.rightJustified(2, u'0'); };
    edtAnoE_->setText(doisDigitos(campo("emissaoanonf")));
    edtMesE_->setText(doisDigitos(campo("emissaomesnf")));
    edtCPFCGC_->setText(campo("cpfcgcnf"));
    edtNSerie_->setText(campo("serienf"));
    edtRef_->setText(zeroVazio(campo("numerorefnf")));

    // Positions A and P can still be edited. In the others the header is locked, and reversing
    // items is left to users with that right.
    const bool editavel = posicao_ == QLatin1String("A") || posicao_ == QLatin1String("P");
    TQuery u;
    u.SetSQL(QStringLiteral("SELECT estorno FROM movintu WHERE codigo = :t AND coduser = :u"));
    u.Param(QStringLiteral("t"), tipo_.codigo).Param(QStringLiteral("u"), SessaoAtual().codUsuario);
    u.Open();
    const bool direitoEstorno = !u.IsEmpty() && u.Fields(0).AsString().trimmed() == QLatin1String("1");
    // A cancelled movement allows no reversal. Otherwise it is allowed while editable, or when
    // movintu gives this user estorno '1' for the type; a user without a row there has no right.
    podeEstornar_ = posicao_ != QLatin1String("C") && (editavel || direitoEstorno);
    if (auto *f3 = Controle<QPushButton>(QStringLiteral("btnF3"))) {
        f3->setVisible(podeEstornar_);
        f3->setText(QStringLiteral("F3 - Estorno"));
    }
    if (auto *f7 = Controle<QPushButton>(QStringLiteral("btnF7")))
        f7->setVisible(editavel);
    if (QWidget *f2 = Controle(QStringLiteral("btnF2")))
        f2->setVisible(editavel && tConfig::EST_QUANTLOC());
    AcessarEnabled({edtMovto_, edtResp_, boxEstoque_, edtVendor_, edtFilOp_, edtReptante_, edtObs_, pgcNFeRef_}, editavel);
    AtivarEdicaoDeItens(editavel);
    // Combined with the present state so that a field aplicaTipo has hidden is not shown again.
    // isVisibleTo(this) is used because isVisible() is false for every child until the form itself
    // is on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo_, edtQuant_, edtUnitario_, boxEstLocal_, boxEstLocalDest_, btnIncluir_})
        w->setVisible(editavel && w->isVisibleTo(this));
    pnlCancelado_->setVisible(posicao_ == QLatin1String("C"));
    if (posicao_ == QLatin1String("C") && !campo("motivo").isEmpty())
        pnlCancelado_->setText(QStringLiteral("Registro Cancelado! ") + campo("motivo"));

    // the items: posted rows from the ledger, else the working items
    tGrade *g = grid();
    g->Limpar();
    TQuery r;
    // Posted items are found by the movement's number as text in processo together with movto
    // 'MI'. Reversed ones carry 'MIX' and are listed apart by listaItensEstornados. If this
    // returns no row, the items are taken from movint_tmp.
    r.SetSQL(QStringLiteral("SELECT r.chavepri, r.codigo, r.quant, r.unitario, r.fatorve, r.unemb, r.grade, r.cor, r.lote, r.tipo, "
                            "r.info, r.data, r.coduser, e.nome, e.un, g.nome AS nomegrade, co.nome AS nomecor, l.nome AS nomelote, "
                            "l.dtvalid, c.locdep, re.eanemb, ec.obs AS obsean, u.nome AS nomeusuario "
                            "FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                            "LEFT JOIN grade g ON g.codigo = r.grade LEFT JOIN cor co ON co.codigo = r.cor "
                            "LEFT JOIN estlote l ON l.codigo = r.lote LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                            "LEFT JOIN razaloja_emb re ON re.razaloja = r.chavepri LEFT JOIN estcod ec ON ec.ean = re.eanemb "
                            "LEFT JOIN usuario u ON u.codigo = r.coduser "
                            "WHERE r.processo = :p AND r.movto = 'MI' ORDER BY e.nome, g.nome, co.nome, r.chavepri"));
    r.Param(QStringLiteral("p"), QString::number(numero_));
    r.Open();
    auto nomeUsuario = [](const TQuery &x) {
        return x.FieldByName(QStringLiteral("coduser")).AsString().trimmed() + QStringLiteral(".") +
               x.FieldByName(QStringLiteral("nomeusuario")).AsString().trimmed();
    };
    // With stock points a missing point counts as 0. Without them the letter decides: "D" is the
    // warehouse and anything else the shop.
    auto pontoDe = [this](const QVariant &local, const QString &letraEst) {
        if (tConfig::EST_QUANTLOC())
            return est_NomeLocal(QString::number(local.isNull() ? 0 : local.toInt()));
        return letraEst == QLatin1String("D") ? QStringLiteral("Depósito") : QStringLiteral("Loja");
    };
    if (!r.IsEmpty()) {
        // a destination half only names the destination of its origin row
        QHash<qint64, int> linhaDaOrigem;
        TQuery par;
        par.SetSQL(QStringLiteral("SELECT chavepri, chavedest FROM movint_transf WHERE codigo = :c"));
        par.Param(QStringLiteral("c"), numero_);
        par.Open();
        // Maps destination key to origin key, the reverse of how the pair is stored, because the
        // loop meets the destination row and needs its origin.
        QHash<qint64, qint64> origemDe;
        for (par.First(); !par.Eof(); par.Next())
            origemDe.insert(par.Fields(1).Value().toLongLong(), par.Fields(0).Value().toLongLong());
        QList<std::pair<qint64, QString>> destinos;
        for (r.First(); !r.Eof(); r.Next()) {
            const qint64 chave = r.FieldByName(QStringLiteral("chavepri")).Value().toLongLong();
            const QString ponto = pontoDe(r.FieldByName(QStringLiteral("locdep")).Value(),
                                          r.FieldByName(QStringLiteral("tipo")).AsString().trimmed());
            if (r.FieldByName(QStringLiteral("info")).AsString().trimmed() == QLatin1String("TRANSF")) {
                // Without a recorded pair the origin is taken to be the key just before:
                // destination row 101 points to 100. The names are only collected here, since the
                // order by product name may bring a destination before its origin.
                destinos << std::make_pair(origemDe.value(chave, chave - 1), ponto);
                continue;
            }
            Currency fator = r.FieldByName(QStringLiteral("fatorve")).AsCurrency();
            // A factor of 0 counts as 1, which also avoids dividing by zero below.
            if (fator.isZero())
                fator = Currency(1);
            const QString un = r.FieldByName(QStringLiteral("unemb")).AsString().trimmed().isEmpty()
                                   ? r.FieldByName(QStringLiteral("un")).AsString().trimmed()
                                   : r.FieldByName(QStringLiteral("unemb")).AsString().trimmed();
            // The ledger keeps base units, negative for what leaves; the grid shows packages. With
            // factor 12, a quantity of -24 at 0.50 becomes 2 at 6.00, and the subtotal of 12.00 is
            // the same either way.
            const Currency quant = r.FieldByName(QStringLiteral("quant")).AsCurrency().abs() / fator;
            const Currency unit = r.FieldByName(QStringLiteral("unitario")).AsCurrency() * fator;
            QString nome = r.FieldByName(QStringLiteral("nome")).AsString().trimmed();
            if (!r.FieldByName(QStringLiteral("obsean")).AsString().trimmed().isEmpty())
                nome += QStringLiteral(" ") + r.FieldByName(QStringLiteral("obsean")).AsString().trimmed();
            const int linhaGrid = g->Adicionar(
                {r.FieldByName(QStringLiteral("codigo")).AsString(), r.FieldByName(QStringLiteral("eanemb")).AsString().trimmed(), nome,
                 un, qtTexto(quant, un), r.FieldByName(QStringLiteral("grade")).AsString(),
                 r.FieldByName(QStringLiteral("nomegrade")).AsString().trimmed(), r.FieldByName(QStringLiteral("cor")).AsString(),
                 r.FieldByName(QStringLiteral("nomecor")).AsString().trimmed(), r.FieldByName(QStringLiteral("lote")).AsString(),
                 r.FieldByName(QStringLiteral("nomelote")).AsString().trimmed(), CurrToStr2(2, unit),
                 CurrToStr2(2, (quant * unit).rounded(2)), ponto, QString(), r.FieldByName(QStringLiteral("coduser")).AsString(),
                 nomeUsuario(r), r.FieldByName(QStringLiteral("data")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                 QString::number(chave), fator.toDecimalText(3)});
            // Remembers the grid row by ledger key so that the destinations can be written once
            // the rows exist.
            linhaDaOrigem.insert(chave, linhaGrid);
        }
        // A destination whose origin is not in the grid is left out.
        for (const auto &d : destinos)
            if (linhaDaOrigem.contains(d.first))
                g->SetCells(cDestino, linhaDaOrigem.value(d.first), d.second);
    } else {
        // Working rows already hold the quantity and price as entered, so the factor is not
        // applied here, only carried along. The key column stays empty, which is how btnF3Click
        // and btnIncluirClick tell these rows from posted ones.
        TQuery t;
        t.SetSQL(QStringLiteral("SELECT t.*, e.nome, e.un, g.nome AS nomegrade, co.nome AS nomecor, l.nome AS nomelote, "
                                "ec.obs AS obsean, u.nome AS nomeusuario FROM movint_tmp t INNER JOIN estoque e ON e.codigo = t.codprod "
                                "LEFT JOIN grade g ON g.codigo = t.grade LEFT JOIN cor co ON co.codigo = t.cor "
                                "LEFT JOIN estlote l ON l.codigo = t.lote LEFT JOIN estcod ec ON ec.ean = t.eanemb "
                                "LEFT JOIN usuario u ON u.codigo = t.coduser WHERE t.codigo = :c ORDER BY e.nome"));
        t.Param(QStringLiteral("c"), numero_);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QString un = t.FieldByName(QStringLiteral("unemb")).AsString().trimmed().isEmpty()
                                   ? t.FieldByName(QStringLiteral("un")).AsString().trimmed()
                                   : t.FieldByName(QStringLiteral("unemb")).AsString().trimmed();
            const Currency quant = t.FieldByName(QStringLiteral("quant")).AsCurrency();
            const Currency unit = t.FieldByName(QStringLiteral("unitario")).AsCurrency();
            QString nome = t.FieldByName(QStringLiteral("nome")).AsString().trimmed();
            if (!t.FieldByName(QStringLiteral("obsean")).AsString().trimmed().isEmpty())
                nome += QStringLiteral(" ") + t.FieldByName(QStringLiteral("obsean")).AsString().trimmed();
            // Tested for null because an absent destination must show as empty, while pontoDe
            // would turn it into point 0.
            const QVariant l2 = t.FieldByName(QStringLiteral("locdep2")).Value();
            g->Adicionar({t.FieldByName(QStringLiteral("codprod")).AsString(), t.FieldByName(QStringLiteral("eanemb")).AsString().trimmed(),
                          nome, un, qtTexto(quant, un), t.FieldByName(QStringLiteral("grade")).AsString(),
                          t.FieldByName(QStringLiteral("nomegrade")).AsString().trimmed(), t.FieldByName(QStringLiteral("cor")).AsString(),
                          t.FieldByName(QStringLiteral("nomecor")).AsString().trimmed(), t.FieldByName(QStringLiteral("lote")).AsString(),
                          t.FieldByName(QStringLiteral("nomelote")).AsString().trimmed(), CurrToStr2(2, unit),
                          CurrToStr2(2, (quant * unit).rounded(2)),
                          pontoDe(t.FieldByName(QStringLiteral("locdep")).Value(), campo("est").toUpper()),
                          tConfig::EST_QUANTLOC() && !l2.isNull() ? est_NomeLocal(QString::number(l2.toInt())) : QString(),
                          t.FieldByName(QStringLiteral("coduser")).AsString(), nomeUsuario(t),
                          t.FieldByName(QStringLiteral("data")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), QString(),
                          t.FieldByName(QStringLiteral("fatorve")).AsCurrency().toDecimalText(3)});
        }
    }
    // the lots of the rows count as launched again: the lot dialog offers
    // what is left of each lot, and F3 gives a row's lot quantity back
    est_LimpaItensLancados();
    for (int l = 1; !g->Vazia() && l < g->RowCount(); ++l)
        if (const int lote = g->Cells(cCodLote, l).toInt(); lote > 0)
            est_LoteItemLanc(g->Cells(cCodigo, l).toInt(), lote, StrToCurr2(g->Cells(cQuant, l)));
    // Totals come after the rows. With numero_ set, this also locks the type and the linked note,
    // whatever was enabled above.
    checkTot();
    listaItensEstornados();
}

// True when at least one of the type's CFOPs is in the list at the top. Empty slots and "0" are
// skipped as unused.
bool TFormEstMovInterna::painelNFeVisivel() const
{
    for (const QString &c : tipo_.cfops)
        if (!c.trimmed().isEmpty() && c.trimmed() != QLatin1String("0") &&
            kCfopsDevolucao.contains(QLatin1Char(',') + c.trimmed() + QLatin1Char(',')))
            return true;
    return false;
}

// Adapts the screen to the type in tipo_: note panel, optional fields, branch label, item fields
// and destination point. It is called after a type is chosen or loaded and clears what it hides,
// so that no value of a former type is saved.
void TFormEstMovInterna::aplicaTipo(bool novoMovimento)
{
    edtUnitario_->setReadOnly(tipo_.alterarValor);
    const bool nfe = painelNFeVisivel();
    pgcNFeRef_->setVisible(nfe);
    if (!nfe)
        edtNumVinculado_->clear();
    // Field and label are shown or hidden together; the label is found by the name the constructor
    // gave it.
    const QList<std::pair<QLineEdit *, bool>> opcionais = {{edtFilOp_, tipo_.fil}, {edtVendor_, tipo_.vendor}, {edtReptante_, tipo_.reptante}};
    for (const auto &o : opcionais) {
        o.first->setVisible(o.second);
        if (QWidget *l = Controle(QStringLiteral("lbl") + o.first->objectName().mid(3)))
            l->setVisible(o.second);
        if (!o.second)
            o.first->clear();
    }
    // The other branch is where goods come from on an entry and where they go on an exit.
    if (auto *l = Controle<QLabel>(QStringLiteral("lblFilOp")))
        l->setText(QStringLiteral("Filial ") + (tipo_.movto == QLatin1String("E") ? QStringLiteral("Origem") : QStringLiteral("Destino")) +
                   QStringLiteral(":"));
    // Types with lancRotativo add the item as soon as its code is read, so quantity, price and
    // subtotal are not offered for typing.
    for (QWidget *w : std::initializer_list<QWidget *>{edtQuant_, edtUnitario_, edtSubtotal_})
        w->setVisible(!tipo_.lancRotativo);
    // A destination point needs all three: stock points in use, a transfer type and a warehouse in
    // the configuration. The grid's destination column follows the same condition.
    const bool destino = tConfig::EST_QUANTLOC() && tipo_.transf && tConfig::EST_ESTOQUEDEPOSITO();
    boxEstLocalDest_->setVisible(destino);
    QList<int> larguras = grid()->LarguraColunas();
    // The widths may not have been set yet; then there is no destination entry to change.
    if (larguras.size() > cDestino) {
        larguras[cDestino] = destino ? 155 : -1;
        grid()->SetLarguras(larguras);
    }
    if (tipo_.vinculoSaida) {
        edtCodigo_->setEnabled(false);
        btnIncluir_->setEnabled(false);
    }
    Q_UNUSED(novoMovimento);
}

// Chooses the type and sets up the form for it. It does nothing for a saved movement, whose type
// is fixed, or for an empty field.
void TFormEstMovInterna::edtMovtoExit()
{
    if (numero_ > 0 || edtMovto_->text().trimmed().isEmpty())
        return;
    TTabela *modelo = Dados().Modelo(QStringLiteral("tMovint"));
    if (!modelo)
        Aviso(QStringLiteral("Função indisponível neste momento."));
    bool achou = false;
    {
        // a type under user restriction only for the users allowed to insert it
        RestricaoConsulta r(QStringLiteral("(movint.userchk = '0' OR movint.userchk IS NULL OR movint.codigo IN "
                                           "(SELECT codigo FROM movintu WHERE coduser = :usr AND inserir = '1'))"),
                            {{QStringLiteral("usr"), SessaoAtual().codUsuario}});
        // The block ends the user restriction with this lookup, so it does not reach the lookups
        // of the origin chooser called further down.
        achou = SQL_Browser(*modelo, edtMovto_->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtMovto_, edtMovtoNome_});
    }
    if (!achou) {
        // Back to an empty type, which makes edtCodigoExit refuse items until a type is found.
        tipo_ = tMovIntTipo{};
        edtTipo_->clear();
        return;
    }
    tipo_ = est_LeTipoMovInt(edtMovto_->text().toInt());
    edtTipo_->setText(tipo_.movto == QLatin1String("E") ? QStringLiteral("Entrada") : QStringLiteral("Saída"));
    aplicaTipo(true);
    if (tipo_.movEntPreReq && numero_ == 0) {
        if (!origem()) {
            // The type is taken back before the warning, because Aviso does not return and the
            // entry would otherwise go on with a type whose origin was never chosen.
            LimpaTipo();
            Aviso(QStringLiteral("Função indisponível neste momento."));
        }
        // Asks again until the chooser reports true. A false answer does not leave the loop; an
        // exception raised by the chooser does, and it can call for a reset of the type before
        // that.
        while (!origem()(*this)) {
        }
    }
}

void TFormEstMovInterna::edtVendorExit()
{
    ProcuraCodigo(QStringLiteral("tFunario"), edtVendor_, nullptr);
}

void TFormEstMovInterna::edtReptanteExit()
{
    // representatives only
    ProcuraCodigo(QStringLiteral("tPessoa"), edtReptante_, nullptr, QStringLiteral("(cliente.tpcad = 'P')"));
}

void TFormEstMovInterna::edtFilOpExit()
{
    // the other branches
    ProcuraCodigo(QStringLiteral("tFiliais"), edtFilOp_, nullptr, QStringLiteral("(filiais.codigo <> :atual)"),
                  {{QStringLiteral("atual"), SessaoAtual().codFilial}});
}

// Suggests the person's number, through soNumero, when the field is still empty and a person is
// given. A number already typed is not overwritten.
void TFormEstMovInterna::edtCPFCGCEnter()
{
    if (!edtCPFCGC_->text().trimmed().isEmpty() || edtResp_->text().trimmed().isEmpty())
        return;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT cpfcgc FROM cliente WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), edtResp_->text().toInt());
    q.Open();
    if (!q.IsEmpty())
        edtCPFCGC_->setText(soNumero(q.Fields(0).AsString()));
}

void TFormEstMovInterna::edtCPFCGCExit()
{
    const QString t = edtCPFCGC_->text().trimmed();
    // Length is counted on the digits alone, so 14 digits with or without punctuation pass. The
    // check digits are not verified, and an empty field is accepted here.
    if (!t.isEmpty() && soNumero(t).size() != 14)
        Aviso(QStringLiteral("CNPJ inválido! Deve conter 14 dígitos."));
}

bool TFormEstMovInterna::eventFilter(QObject *o, QEvent *e)
{
    // The event is only observed and still goes to the base, so focus works as usual.
    // ExecutaProtegido is needed because this runs inside Qt's event handling, where an exception
    // must not pass through.
    if (o == edtCPFCGC_ && e->type() == QEvent::FocusIn)
        ExecutaProtegido([this] { edtCPFCGCEnter(); });
    return TFormRegLancto::eventFilter(o, e);
}

// Undoes the choice of a type and opens the field again, so that another can be typed even if it
// had been locked in the meantime.
void TFormEstMovInterna::LimpaTipo()
{
    tipo_ = tMovIntTipo{};
    edtMovto_->clear();
    edtMovtoNome_->clear();
    edtTipo_->clear();
    edtMovto_->setEnabled(true);
}

void TFormEstMovInterna::btnF2Click()
{
    if (!tConfig::EST_QUANTLOC())
        return;
    const int codigo = edtCodigo_->text().toInt();
    // The point is chosen for a product, so its code has to be typed first. Aviso ends the handler
    // here.
    if (codigo <= 0)
        Aviso(QStringLiteral("Favor informar o campo \"Código\"."));
    const QString escolhido = est_SelecionaLocal(codigo);
    if (escolhido.isEmpty())
        return;
    // The choice goes to the destination box if the cursor is there, otherwise to the origin. This
    // works from the button too, as F2 never takes the focus.
    QComboBox *box = boxEstLocalDest_->hasFocus() ? boxEstLocalDest_ : boxEstLocal_;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(escolhido)) {
            box->setCurrentIndex(i);
            break;
        }
}

bool TFormEstMovInterna::notaEhCompra() const
{
    // a type whose four CFOPs are all purchase returns links a purchase
    static const QStringList compras = {QStringLiteral("5411"), QStringLiteral("6411"), QStringLiteral("5202"), QStringLiteral("6202")};
    // One different or empty slot is enough for false: 5202, 6202, 5411 and an empty one link to
    // fc_nf, not to a purchase. The answer decides which table the linked note is read from, both
    // here and when loading.
    for (const QString &c : tipo_.cfops)
        if (!compras.contains(c.trimmed()))
            return false;
    return true;
}

// Forgets the former link first, then looks for the typed number. An empty field or text that is
// not a number reads as 0 and simply leaves no link.
void TFormEstMovInterna::edtNumVinculadoExit()
{
    pnlNFVinculado_->clear();
    notaVinculada_ = 0;
    const int numero = edtNumVinculado_->text().toInt();
    if (numero <= 0)
        return;
    TQuery q;
    // Both queries return the same five columns in the same order, so the code below serves
    // either. Purchases are found by their code. Other notes are found by number, which may
    // repeat, and the descending order makes the first row the one with the highest code.
    if (notaEhCompra())
        q.SetSQL(QStringLiteral("SELECT c.codigo, c.codigo AS numero, c.emissao, p.nome, c.total FROM compra c "
                                "LEFT JOIN cliente p ON p.codigo = c.resp WHERE c.codigo = :n AND c.posicao <> 'C'"));
    else
        q.SetSQL(QStringLiteral("SELECT n.codigo, n.numero, n.emissao, p.nome, n.totnf FROM fc_nf n "
                                "LEFT JOIN cliente p ON p.codigo = n.resp WHERE n.numero = :n AND n.posicao <> 'C' ORDER BY n.codigo DESC"));
    q.Param(QStringLiteral("n"), numero);
    q.Open();
    if (q.IsEmpty()) {
        // The focus is set before the warning because nothing after Aviso runs.
        edtNumVinculado_->setFocus();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    notaVinculada_ = q.Fields(0).AsInteger();
    pnlNFVinculado_->setText(QStringLiteral("Nº %1  Cód. %2  %3  %4  %5")
                                 .arg(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed(),
                                      q.Fields(2).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")), q.Fields(3).AsString().trimmed(),
                                      CurrToStr2(2, q.Fields(4).AsCurrency())));
}

void TFormEstMovInterna::edtRespExit()
{
    if (edtResp_->text().trimmed().isEmpty()) {
        edtRespNome_->clear();
        return;
    }
    // The browser writes both the code and the name, so a person picked from its list replaces
    // what was typed.
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa")))
        SQL_Browser(*modelo, edtResp_->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtResp_, edtRespNome_});
}

// Finds the product, fills the item line and, for rotating types, adds the item at once. The type
// has to be known first, because it decides the price, whether package codes count and whether
// inactive products pass.
void TFormEstMovInterna::edtCodigoExit()
{
    const QString texto = edtCodigo_->text().trimmed();
    if (texto.isEmpty())
        return;
    if (!tipo_.valido()) {
        edtMovto_->setFocus();
        Aviso(QStringLiteral("Favor informar o campo \"Movimento\"."));
    }
    // Package barcodes count only when the type uses the sale price and the configuration allows
    // packages per item. Otherwise eanLido_ stays empty.
    const bool embalagem = tConfig::EstEmbalagemPorItem() && tipo_.preco == QLatin1String("V");
    // With a registered note linked, the search is narrowed to that note. A purchase link does not
    // narrow it, since notaVinculada_ is then a purchase code and not a note's.
    if (notaVinculada_ > 0 && pgcNFeRef_->isVisible() && !notaEhCompra()) {
        tFiltroAuxiliarPesquisa soDaNota;
        soDaNota.notaFiscal = notaVinculada_;
        est_DefineFiltroAuxiliarPesquisa(soDaNota);
    }
    const bool achou = est_PesquisaItem(texto, true, embalagem);
    // The search leaves its answer in this shared record. A failed search does not stop the
    // method: the line is still refilled from the record, and a code of 0 empties the code field.
    const b_CheckCadEstoque &it = CheckCadEstoque();
    if (achou && !tipo_.inativos) {
        TQuery s;
        s.SetSQL(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = :c"));
        s.Param(QStringLiteral("c"), it.codigo);
        s.Open();
        // Checked before the line is filled; when the product is refused, Abort leaves without
        // touching the fields below.
        if (!s.IsEmpty() && !est_ChecaItemInativo(s.Fields(0).AsString()))
            Abort();
    }
    TQuery t;
    t.SetSQL(QStringLiteral("SELECT tipo FROM estoque WHERE codigo = :c"));
    t.Param(QStringLiteral("c"), it.codigo);
    t.Open();
    tipoProduto_ = t.IsEmpty() ? QString() : t.Fields(0).AsString().trimmed();
    // A factor of 0 becomes 1, so it can be multiplied into the quantity without erasing it.
    fatorEan_ = it.fatorEan.isZero() ? Currency(1) : it.fatorEan;
    eanLido_ = embalagem ? it.ean : QString();
    edtCodigo_->setText(it.codigo > 0 ? QString::number(it.codigo) : QString());
    // The leading space is for display; btnIncluirClick trims it before the name reaches the grid.
    edtNomeProd_->setText(QStringLiteral(" ") + it.nome);
    edtUn_->setText(it.un);
    edtQuant_->setText(qtTexto(it.quantidade, it.un));
    // "V" takes the sale price, "C" the cost, and any other setting starts at 0.
    const Currency unit = tipo_.preco == QLatin1String("V") ? it.venda : tipo_.preco == QLatin1String("C") ? it.custo : Currency(0);
    edtUnitario_->setText(CurrToStr2(2, unit));
    QString saldos = (it.controlaLote ? QStringLiteral("(Em Lote) ") : QString()) + QStringLiteral("Qt.Loja: ") + est_TextoQuantidade(it.qtl) +
                     QStringLiteral("   Qt.Depósito: ") + est_TextoQuantidade(it.qtd) + QStringLiteral("   Est.Mínimo: ") +
                     est_TextoQuantidade(it.quantM);
    if (it.multiplo > Currency(0))
        saldos += QStringLiteral("   Múltiplo: ") + est_TextoQuantidade(it.multiplo);
    if (tConfig::Est_GradeCor())
        saldos += QStringLiteral("   Grade: ") + it.descGrade + QStringLiteral("   Cor: ") + it.descCor;
    lblSaldos_->setText(saldos);
    // Called directly to refresh the subtotal. The sender is then not the quantity field, so the
    // factor for type 01 is not applied to the quantity just proposed.
    edtQuantExit();
    if (achou && tipo_.lancRotativo && it.codigo > 0)
        btnIncluirClick();
}

// Recalculates the subtotal after quantity or price changes, and expands a quantity of 1 for
// products of type 01.
void TFormEstMovInterna::edtQuantExit()
{
    Currency q = StrToCurr2(edtQuant_->text());
    const b_CheckCadEstoque &it = CheckCadEstoque();
    // A typed 1 means one purchase package: with fatorC 12 it becomes 12. Other quantities are
    // taken as they are. The sender test limits this to leaving the quantity field; leaving the
    // price must not multiply again.
    if (!tConfig::NaoCalcQuantTipo01() && tipoProduto_ == QLatin1String("01") && it.fatorC > Currency(0) &&
        q == Currency(1) && sender() == edtQuant_) {
        q = q * it.fatorC;
        edtQuant_->setText(qtTexto(q, edtUn_->text()));
    }
    edtSubtotal_->setText(CurrToStr2(2, (q * StrToCurr2(edtUnitario_->text())).rounded(2)));
}

// Gives the point's text for the grid. A hidden destination box counts as no destination. The
// origin box is exempt from that test because, without stock points, it is hidden and the header's
// shop or warehouse box answers for it.
QString TFormEstMovInterna::pontoTexto(QComboBox *box) const
{
    if (!box->isVisible() && box != boxEstLocal_)
        return QString();
    if (tConfig::EST_QUANTLOC())
        return box->currentText();
    return box == boxEstLocal_ ? boxEstoque_->currentText() : QString();
}

// Reads the number in front of the first dot, or the first two characters when there is no dot:
// "12.Name" gives 12, "05" gives 5, and "Loja" or an empty text gives -1. Point 0 is valid, so
// callers test for a negative value.
int TFormEstMovInterna::codigoPonto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return -1;
    const int ponto = t.indexOf(u'.');
    bool ok = false;
    const int n = (ponto >= 0 ? t.left(ponto) : t.left(2)).toInt(&ok);
    return ok ? n : -1;
}

// Demands one form of note reference when the type needs it, trying them in order: the free keys,
// then the model 01 fields, then the linked note. The first form that is filled in settles it and
// the rest are not examined. It runs when an item is added and again before saving.
void TFormEstMovInterna::checaReferencia()
{
    if (!pgcNFeRef_->isVisible() && !painelNFeVisivel())
        return;
    if (!edtNFeRefAvulsas_->text().trimmed().isEmpty())
        return;
    // Same order as rotulos below, which names the missing field by index.
    const QList<QLineEdit *> mod1 = {edtUF_, edtAnoE_, edtMesE_, edtCPFCGC_, edtNSerie_, edtRef_};
    bool algum = false;
    for (QLineEdit *e : mod1)
        algum = algum || !e->text().trimmed().isEmpty();
    if (algum) {
        const QStringList rotulos = {QStringLiteral("Estado"), QStringLiteral("Ano de Emissão"), QStringLiteral("Mês de Emissão"),
                                     QStringLiteral("CPF"), QStringLiteral("Número de Série"), QStringLiteral("Número de Referência")};
        // One filled field makes all six required; the first empty one brings its tab forward and
        // is named in the warning.
        for (int i = 0; i < mod1.size(); ++i)
            if (mod1[i]->text().trimmed().isEmpty()) {
                pgcNFeRef_->setCurrentIndex(2);
                Aviso(QStringLiteral("Favor informar o campo \"%1\".").arg(rotulos[i]));
            }
        TQuery uf;
        // A state is accepted if at least one city in cidades belongs to it.
        uf.SetSQL(QStringLiteral("SELECT uf FROM cidades WHERE uf = :u"));
        uf.Param(QStringLiteral("u"), edtUF_->text().trimmed().toUpper());
        uf.Open();
        if (uf.IsEmpty())
            Aviso(QStringLiteral("Estado inválido!"));
        // Exactly two digits are needed, which is why loading pads these fields: a month typed as
        // 3 is refused, 03 passes.
        if (soNumero(edtAnoE_->text()).size() != 2)
            Aviso(QStringLiteral("Insira dois dígitos para o Ano!"));
        if (soNumero(edtMesE_->text()).size() != 2)
            Aviso(QStringLiteral("Insira dois dígitos para o Mês!"));
        const int mes = edtMesE_->text().toInt();
        if (mes < 1 || mes > 12)
            Aviso(QStringLiteral("Mês inválido, preencha entre 01 e 12!"));
        return;
    }
    if (edtNumVinculado_->text().trimmed().isEmpty()) {
        // The tab is shown before the warning, since Aviso does not return.
        pgcNFeRef_->setCurrentIndex(0);
        Aviso(QStringLiteral("Favor informar o campo \"NF.Vinculado\"."));
    }
}

// Checks the item line, asks for grade, color and lot where needed, then writes one grid row per
// grade and color. Nothing is added until the checks and dialogs have passed, because a refusal
// leaves through Aviso or Abort. The stock itself is not changed here; that happens when the
// movement is saved.
void TFormEstMovInterna::btnIncluirClick()
{
    VerificaEdits({edtMovto_, edtCodigo_, edtQuant_}, {QStringLiteral("Movimento"), QStringLiteral("Código"), QStringLiteral("Quantidade")});
    if (tConfig::EST_QUANTLOC() && boxEstLocal_->currentIndex() < 0)
        Aviso(QStringLiteral("Favor informar o campo \"Ponto de Estoque\"."));
    if (boxEstLocalDest_->isVisible() && boxEstLocalDest_->currentIndex() < 0)
        Aviso(QStringLiteral("Favor informar o campo \"Transf.Recursivo\"."));
    checaReferencia();
    if (boxEstLocalDest_->isVisible() && boxEstLocalDest_->currentText() == boxEstLocal_->currentText())
        Aviso(QStringLiteral("A transferência recursiva não pode ser igual a Ponto de Estoque."));
    const b_CheckCadEstoque &it = CheckCadEstoque();
    const int codigo = edtCodigo_->text().toInt();
    // The shared record must still describe the code on screen. If another search has replaced it,
    // its balances, multiple and lot setting would belong to a different product.
    if (codigo <= 0 || it.codigo != codigo)
        Aviso(QStringLiteral("Produto não encontrado."));
    const Currency qtd = StrToCurr2(edtQuant_->text());
    if (qtd <= Currency(0))
        Aviso(QStringLiteral("Quantidade inválida."));
    if (tipo_.multiplo && !est_ChecaMultiplo(true, qtd, it.multiplo))
        Abort();

    const bool saida = tipo_.movto == QLatin1String("S");
    const QString letraEst = boxEstoque_->currentIndex() == 1 ? QStringLiteral("D") : QStringLiteral("L");
    if (tConfig::Est_GradeCor() && !est_SolicitaGradeCorComposto(codigo, qtd))
        Aviso(QStringLiteral("Operação não confirmada."));
    int lote = 0;
    QString nomeLote;
    if (tConfig::EST_LOTE() && it.controlaLote) {
        // The quantity is passed with a sign, negative for an exit and positive for an entry. The
        // chosen lot is read from loteAtual() right after.
        if (!est_SolicitaLote(codigo, letraEst, 0, saida ? -qtd : qtd))
            Aviso(QStringLiteral("Operação não confirmada."));
        lote = loteAtual().codigo;
        nomeLote = loteAtual().nome + QStringLiteral(" ") + loteAtual().dtValid;
    }
    // Blocks an exit beyond the balance, for types that ask for it. Products with lots are left
    // out, as their quantity was settled in the lot dialog.
    if (saida && tipo_.bloqSemEst && !it.controlaLote) {
        Currency saldo;
        if (tConfig::EST_QUANTLOC())
            saldo = est_SaldoEstoque(codigo, boxEstLocal_->currentIndex() <= 0
                                                 ? QStringLiteral("L")
                                                 : QString::number(codigoPonto(boxEstLocal_->currentText())));
        else
            saldo = letraEst == QLatin1String("D") ? it.qtd : it.qtl;
        // Compared in base units: 2 packages of 12 ask for 24, so a balance of 20 refuses them.
        if (qtd * fatorEan_ > saldo)
            Aviso(QStringLiteral("Quantidade solicitada está indisponível no estoque."));
    }

    const QString ponto = pontoTexto(boxEstLocal_);
    const QString destino = boxEstLocalDest_->isVisible() ? boxEstLocalDest_->currentText() : QString();
    // The grade and color dialog may split the quantity into several parts. With none, the product
    // itself becomes a single part with the full quantity, and the "--" shown for no grade or
    // color is stored as empty.
    QList<b_GradesCorItem> partes = gradesCorLancadas();
    if (partes.isEmpty())
        partes << b_GradesCorItem{it.grade, it.cor, it.descGrade == QLatin1String("--") ? QString() : it.descGrade,
                                  it.descCor == QLatin1String("--") ? QString() : it.descCor, qtd};
    tGrade *g = grid();
    const QString usuario = QString::number(SessaoAtual().codUsuario);
    for (const b_GradesCorItem &p : partes) {
        const Currency digitada = gradesCorLancadas().isEmpty() ? qtd : p.quantidade;
        // Turns the typed quantity, the package factor and the price into what the row keeps:
        // quantity, unit price and factor.
        tMovIntLancado l = est_QuantidadeLancadaMovInt(tipoProduto_, digitada, fatorEan_, StrToCurr2(edtUnitario_->text()));
        const QStringList chave = {QString::number(codigo), ponto, destino, QString::number(p.grade), QString::number(p.cor),
                                   QString::number(lote), eanLido_};
        for (int r = 1; r < g->RowCount(); ++r) {
            // Two entries are the same item when product, point, destination, grade, color, lot
            // and package code agree. A row with a ledger key is already posted and is not merged,
            // so new quantities stay in a row of their own.
            const bool igual = g->Cells(cCodigo, r).trimmed() == chave[0] && g->Cells(cPonto, r).trimmed() == chave[1] &&
                               g->Cells(cDestino, r).trimmed() == chave[2] &&
                               g->Cells(cCodGrade, r).toInt() == p.grade && g->Cells(cCodCor, r).toInt() == p.cor &&
                               g->Cells(cCodLote, r).toInt() == lote && g->Cells(cCodBarras, r).trimmed() == eanLido_ &&
                               g->Cells(cChave, r).trimmed().isEmpty();
            if (!igual)
                continue;
            // Typing the same item again adds up, 2 and then 3 giving 5, unless the type has
            // substItem, where the new quantity replaces the old one.
            if (!tipo_.substItem)
                l.quant += StrToCurr2(g->Cells(cQuant, r));
            // The old row is removed and a new one added below, so the merged item moves and takes
            // the present user and time.
            g->SetRow(r);
            g->ExcluirLinha();
            break;
        }
        const QString unit = CurrToStr2(2, l.unitario);
        // The subtotal uses the price as shown with two decimals, so the columns agree with each
        // other: 3 at 1.33 gives 3.99. The key stays empty because the row is not posted yet.
        g->Adicionar({QString::number(codigo), eanLido_, edtNomeProd_->text().trimmed(), edtUn_->text(), qtTexto(l.quant, edtUn_->text()),
                      QString::number(p.grade), p.nomeGrade, QString::number(p.cor), p.nomeCor, QString::number(lote), nomeLote, unit,
                      CurrToStr2(2, (l.quant * StrToCurr2(unit)).rounded(2)), ponto, destino, usuario,
                      usuario + QStringLiteral(".") + SessaoAtual().nomeUsuario,
                      QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), QString(), l.fator.toDecimalText(3)});
    }
    checkTot();
    LimparLancto();
    edtCodigo_->setFocus();
}

// Adds everything up from the grid's texts, so it has to be called after each change to the rows.
// It also decides whether the type and the linked note can still be changed.
void TFormEstMovInterna::checkTot()
{
    tGrade *g = grid();
    Currency total, quant;
    int linhas = 0;
    for (int r = 1; r < g->RowCount(); ++r) {
        // An empty grid can still have a blank row; it must not count as an item.
        if (g->Cells(cCodigo, r).trimmed().isEmpty())
            continue;
        ++linhas;
        total += StrToCurr2(g->Cells(cSubtotal, r));
        quant += StrToCurr2(g->Cells(cQuant, r));
    }
    edtTotal_->setText(CurrToStr2(2, total));
    lblStatus_->setText(QStringLiteral("Registros: %1, Quantidade de Produtos: %2").arg(linhas).arg(est_TextoQuantidade(quant)));
    // the type and the linked note stay editable only while nothing is
    // launched: the launched items were searched among the note's own
    const bool vazia = linhas == 0 && numero_ == 0;
    edtMovto_->setEnabled(vazia);
    edtNumVinculado_->setEnabled(vazia);
}

void TFormEstMovInterna::LimparLancto()
{
    for (QLineEdit *e : {edtCodigo_, edtNomeProd_, edtUn_, edtQuant_, edtUnitario_, edtSubtotal_})
        e->clear();
    lblSaldos_->clear();
    tipoProduto_.clear();
    // The neutral factor is 1 and not 0, since the quantity is multiplied by it.
    fatorEan_ = Currency(1);
    eanLido_.clear();
}

// Turns item entry on or off. A type with vinculoSaida keeps the code and the button off even when
// editing is allowed. F3 stays usable for a user who may reverse items of a movement that can no
// longer be edited.
void TFormEstMovInterna::AtivarEdicaoDeItens(bool ativo)
{
    btnIncluir_->setEnabled(ativo && !tipo_.vinculoSaida);
    edtCodigo_->setEnabled(ativo && !tipo_.vinculoSaida);
    if (QWidget *f3 = Controle(QStringLiteral("btnF3")))
        f3->setEnabled(ativo || podeEstornar_);
}

// Lists the items taken back from this movement and hides the list when there are none. Called
// after loading and after each reversal.
void TFormEstMovInterna::listaItensEstornados()
{
    gridEstornados_->setRowCount(0);
    if (numero_ <= 0)
        return;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT r.codigo, e.nome, r.tipo, e.un, r.quant, r.fatorve, r.coduser, u.nome AS nomeusuario, r.data, "
                            "g.nome AS nomegrade, co.nome AS nomecor FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                            "LEFT JOIN usuario u ON u.codigo = r.coduser LEFT JOIN grade g ON g.codigo = r.grade "
                            "LEFT JOIN cor co ON co.codigo = r.cor WHERE r.processo = :p AND r.movto = 'MIX' AND r.info = :i "
                            "ORDER BY r.chavepri"));
    // A reversed row is recognised by movto 'MIX' and by the movement's mark in info: movement 45
    // looks for "MI-45".
    q.Param(QStringLiteral("p"), QString::number(numero_)).Param(QStringLiteral("i"), QStringLiteral("MI-%1").arg(numero_));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int r = gridEstornados_->rowCount();
        gridEstornados_->insertRow(r);
        Currency fator = q.FieldByName(QStringLiteral("fatorve")).AsCurrency();
        // As in the item grid, 0 counts as 1 and the quantity is shown in packages, without its
        // sign.
        if (fator.isZero())
            fator = Currency(1);
        QString nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        if (tConfig::Est_GradeCor())
            nome += QStringLiteral(" [") + q.FieldByName(QStringLiteral("nomegrade")).AsString().trimmed() + QStringLiteral("/") +
                    q.FieldByName(QStringLiteral("nomecor")).AsString().trimmed() + QStringLiteral("]");
        const QStringList v = {q.FieldByName(QStringLiteral("codigo")).AsString(), nome, q.FieldByName(QStringLiteral("tipo")).AsString(),
                               q.FieldByName(QStringLiteral("un")).AsString(),
                               est_TextoQuantidade(q.FieldByName(QStringLiteral("quant")).AsCurrency().abs() / fator),
                               q.FieldByName(QStringLiteral("coduser")).AsString().trimmed() + QStringLiteral(".") +
                                   q.FieldByName(QStringLiteral("nomeusuario")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("data")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))};
        for (int c = 0; c < v.size(); ++c)
            gridEstornados_->setItem(r, c, new QTableWidgetItem(v[c]));
    }
    const bool tem = gridEstornados_->rowCount() > 0;
    lblEstornados_->setVisible(tem);
    gridEstornados_->setVisible(tem);
}

// Takes an item out in one of two ways. A posted row, known by its ledger key, is reversed in the
// database at once. A row not yet posted just goes through the base's deletion and takes effect
// with the next save.
void TFormEstMovInterna::btnF3Click()
{
    tGrade *g = grid();
    const int r = g->Row();
    const QString chave = r >= 1 ? g->Cells(cChave, r).trimmed() : QString();
    if (numero_ > 0 && !chave.isEmpty() && podeEstornar_) {
        if (!pergunta(QStringLiteral("Confirma estorno de item?\nObs.:  A operação não poderá ser desfeita.")))
            return;
        // The reversal comes before the grid changes: if it fails with an exception, the row stays
        // on screen, matching what is still posted.
        est_EstornaItemMovInt(numero_, chave.toLongLong(), g->Cells(cCodBarras, r), g->Cells(cUn, r));
        Alo(QStringLiteral("Concluído."));
        // Read before ExcluirLinha, after which row r is gone or holds another item.
        const int codigo = g->Cells(cCodigo, r).toInt(), lote = g->Cells(cCodLote, r).toInt();
        const Currency q = StrToCurr2(g->Cells(cQuant, r));
        g->ExcluirLinha();
        est_BaixaLoteItemLanc(codigo, lote, q);
        listaItensEstornados();
        // With the last row gone, the working items are deleted as well; otherwise the next load
        // would find no posted row and show them in their place.
        if (g->Vazia())
            SQL_Executa(QStringLiteral("DELETE FROM movint_tmp WHERE codigo = :c"), {{QStringLiteral("c"), numero_}});
        checkTot();
        return;
    }
    // Rows can be dropped only in positions A and P, or in an entry that has no position yet.
    if (numero_ > 0 && posicao_ != QLatin1String("A") && posicao_ != QLatin1String("P") && posicao_ != QString())
        Aviso(QStringLiteral("Registro para exclusão não encontrado."));
    // A row with a key gets here only when the reversal branch was not taken, so it must not fall
    // through to the plain deletion, which would leave it posted.
    if (r >= 1 && !chave.isEmpty())
        Aviso(QStringLiteral("Estorno não permitido para este usuário."));
    // Kept before the base handler runs, since the row may no longer be there afterwards. Without
    // a selected row these are 0.
    const int codigo = r >= 1 ? g->Cells(cCodigo, r).toInt() : 0;
    const int lote = r >= 1 ? g->Cells(cCodLote, r).toInt() : 0;
    const Currency q = r >= 1 ? StrToCurr2(g->Cells(cQuant, r)) : Currency(0);
    TFormRegLancto::btnF3Click();
    est_BaixaLoteItemLanc(codigo, lote, q);
    checkTot();
}

// Checks the balance of imported items, which did not pass through btnIncluirClick. Returns true
// when saving may go on; on false the review dialog has already been shown.
bool TFormEstMovInterna::validaItemImportacao()
{
    if (!flagImportacao_)
        return true;
    flagImportacao_ = false;
    tGrade *g = grid();
    QList<tEst_ItemVerificado> linhas;
    for (int r = 1; r < g->RowCount(); ++r) {
        tEst_ItemVerificado l;
        // The grid row travels with the item, so the refused ones can be shown with the texts of
        // their own rows.
        l.linha = r;
        l.codigo = g->Cells(cCodigo, r).toInt();
        l.grade = g->Cells(cCodGrade, r).toInt();
        l.cor = g->Cells(cCodCor, r).toInt();
        const int ponto = codigoPonto(g->Cells(cPonto, r));
        // Both point 0 and no point are passed as empty; the box index in the call below tells
        // shop from warehouse.
        l.pontoEstoque = ponto > 0 ? QString::number(ponto) : QString();
        Currency fator = StrToCurr2(g->Cells(cFator, r));
        if (fator.isZero())
            fator = Currency(1);
        l.quant = StrToCurr2(g->Cells(cQuant, r)) * fator;
        linhas << l;
    }
    // The first argument is true for exits whose type blocks missing stock, the same condition
    // btnIncluirClick uses.
    const QList<tEst_ItemVerificado> recusados =
        est_ValidaItemImportacao(tipo_.movto == QLatin1String("S") && tipo_.bloqSemEst, linhas, boxEstoque_->currentIndex() == 1);
    if (recusados.isEmpty())
        return true;
    {
        TFormEstMovInternaChecaItem revisao(this);
        const bool semLocal = !tConfig::EST_QUANTLOC();
        for (const tEst_ItemVerificado &l : recusados) {
            const int r = l.linha;
            revisao.Adiciona({g->Cells(cCodigo, r), g->Cells(cDescricao, r), g->Cells(cUn, r), g->Cells(cGrade, r), g->Cells(cCor, r),
                              g->Cells(cLote, r), g->Cells(cPonto, r), g->Cells(cQuant, r),
                              semLocal ? est_TextoQuantidade(l.qtLoja) : QString(),
                              semLocal ? est_TextoQuantidade(l.qtDeposito) : QString(), est_TextoQuantidade(l.saldo)});
        }
        // Switched on again so that the next save repeats the check: the user may have closed the
        // review without removing the short items.
        flagImportacao_ = true;
        Dialogos::Executa(revisao);
    }
    // The rows are removed now, but the result is false all the same: the user sees the remaining
    // items and has to ask for the save again.
    aplicaItensApagados();
    return false;
}

// Carries out the removals recorded by the review dialog. It can be called at any time: without
// the flag it returns at once, and after the work it empties the list and lowers the flag, so a
// second call does nothing.
void TFormEstMovInterna::aplicaItensApagados()
{
    if (!flagItensApagados())
        return;
    tGrade *g = grid();
    for (const tItemApagado &a : tItensApagados()) {
        for (int r = 1; r < g->RowCount(); ++r) {
            // The review shows names and not codes for grade, color and lot, so the comparison
            // uses the same displayed columns. Each recorded removal takes out at most one row.
            if (g->Cells(cCodigo, r).trimmed() == a.codigo.trimmed() && g->Cells(cGrade, r).trimmed() == a.grade.trimmed() &&
                g->Cells(cCor, r).trimmed() == a.cor.trimmed() && g->Cells(cLote, r).trimmed() == a.lote.trimmed() &&
                g->Cells(cPonto, r).trimmed() == a.ponto.trimmed()) {
                g->SetRow(r);
                g->ExcluirLinha();
                break;
            }
        }
    }
    tItensApagados().clear();
    flagItensApagados() = false;
    checkTot();
}

void TFormEstMovInterna::changeEvent(QEvent *e)
{
    TFormRegLancto::changeEvent(e);
    // A second way to the pending removals, for when the window becomes active again. It and
    // validaItemImportacao may both get here; whichever comes first does the work.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ExecutaProtegido([this] { aplicaItensApagados(); });
}

void TFormEstMovInterna::btnF7Click()
{
    // the checks that stop the save before its transaction: a short
    // imported item stops it silently, with the review dialog shown
    if (!grid()->Vazia()) {
        // With an empty grid these checks are skipped and the base handler decides what to do.
        VerificaEdits({edtResp_, edtMovto_, edtReptante_, edtVendor_, edtFilOp_},
                      {QStringLiteral("Pessoa"), QStringLiteral("Movimento"), QStringLiteral("Representante"),
                       QStringLiteral("Vendedor/Funcionário"), QStringLiteral("Filial")});
        if (!tipo_.valido())
            Aviso(QStringLiteral("Favor informar o campo \"Movimento\"."));
        // Comes before checaReferencia, so short items are dealt with before the user is asked for
        // a note reference.
        if (!validaItemImportacao())
            Abort();
        checaReferencia();
    }
    TFormRegLancto::btnF7Click();
}

// Collects the header and the rows into plain records and has them saved. A problem found here
// leaves by exception before est_GravaMovInterna is called. The checks that need no transaction
// were already made in btnF7Click.
void TFormEstMovInterna::processaF7()
{

    tMovIntCab cab;
    // 0 for a new movement; a positive code saves over the one that was loaded.
    cab.codigo = numero_;
    cab.movint = tipo_.codigo;
    // With stock points the header has no single place, so it stays empty and each item carries
    // its own point.
    cab.est = tConfig::EST_QUANTLOC() ? QString() : (boxEstoque_->currentIndex() == 1 ? QStringLiteral("D") : QStringLiteral("L"));
    cab.obs = edtObs_->text();
    cab.resp = edtResp_->text().toInt();
    cab.vendor = edtVendor_->text().toInt();
    cab.filop = edtFilOp_->text().toInt();
    cab.reptante = edtReptante_->text().toInt();
    cab.codOrigem = codOrigem_;
    cab.nfVinculado = notaVinculada_ > 0 ? notaVinculada_ : edtNumVinculado_->text().toInt();
    cab.nfeRefAvulsas = edtNFeRefAvulsas_->text();
    cab.ufRefNf = edtUF_->text().toUpper();
    cab.anoNf = edtAnoE_->text();
    cab.mesNf = edtMesE_->text();
    cab.cpfcgcNf = edtCPFCGC_->text();
    cab.serieNf = edtNSerie_->text();
    cab.numeroRefNf = edtRef_->text();

    QList<tMovIntItem> itens;
    tGrade *g = grid();
    const bool locais = tConfig::EST_QUANTLOC();
    for (int r = 1; r < g->RowCount(); ++r) {
        if (g->Cells(cCodigo, r).trimmed().isEmpty())
            continue;
        tMovIntItem it;
        it.codprod = g->Cells(cCodigo, r).toInt();
        it.quant = StrToCurr2(g->Cells(cQuant, r));
        it.unitario = StrToCurr2(g->Cells(cUnitario, r));
        it.grade = g->Cells(cCodGrade, r).toInt();
        it.cor = g->Cells(cCodCor, r).toInt();
        it.lote = g->Cells(cCodLote, r).toInt();
        if (locais) {
            // Point 0 is accepted; -1 means the text had no number and stops the save, naming the
            // product.
            it.locdep = codigoPonto(g->Cells(cPonto, r));
            if (it.locdep < 0)
                Aviso(QStringLiteral("Ponto de Estoque não informado no item %1.").arg(g->Cells(cCodigo, r).trimmed()));
            // Stays -1 when the row has no destination.
            it.locdep2 = codigoPonto(g->Cells(cDestino, r));
        }
        // User and time come from the row, not from the session, so items entered earlier by
        // someone else keep their author when the movement is saved again.
        it.codUser = g->Cells(cCodUsuario, r).toInt();
        it.data = QDateTime::fromString(g->Cells(cDataHora, r), QStringLiteral("dd/MM/yyyy hh:mm"));
        // The factor was written as decimal text, so a point in it becomes a comma before
        // StrToCurr2 reads it.
        it.fatorve = StrToCurr2(g->Cells(cFator, r).replace(u'.', u','));
        it.eanemb = g->Cells(cCodBarras, r).trimmed();
        // The package unit is passed only with a package barcode; otherwise the unit shown is the
        // product's own.
        it.unemb = it.eanemb.isEmpty() ? QString() : g->Cells(cUn, r).trimmed();
        itens << it;
    }
    cab.nPedido = pedido_;
    if (pedido_ > 0) {
        // An order's movement is not saved without this check: with no routine registered it stops
        // with a warning, and a negative answer stops it silently.
        if (!pedidoCompra().confere)
            Aviso(QStringLiteral("Função indisponível neste momento."));
        if (!pedidoCompra().confere(pedido_, itens))
            Abort();
    }
    // The number comes back from the save. From here on the form stands for a saved movement, and
    // the printing and the steps after saving rely on it.
    numero_ = est_GravaMovInterna(cab, itens);
    // Runs after the save, so that the order's status can take the new movement into account. The
    // routine is optional.
    if (pedido_ > 0 && pedidoCompra().atualizaPosicao) {
        MsgStatus(QStringLiteral("Atualizando status do Pedido..."));
        pedidoCompra().atualizaPosicao(pedido_);
    }
}

void TFormEstMovInterna::ImprimirRelatorio()
{
    // Nothing is printed for an entry that was never saved.
    if (numero_ > 0)
        est_ImprimeMovInterna(numero_);
}

// Steps after a successful save: labels if the type asks for them, then the offer to issue an
// invoice. Setting gravou_ here is what makes est_AbreMovInterna report that something was saved.
void TFormEstMovInterna::procPosFinalizacao()
{
    gravou_ = true;
    const int n = numero_;
    if (tipo_.etiqItens)
        est_EtiquetasMovInterna(n);
    TQuery q;
    // The position is read back because the save does not update posicao_. The invoice is offered
    // only for "F" and a type with nfeLancto, and the question comes last so it appears only when
    // the other two hold.
    q.SetSQL(QStringLiteral("SELECT posicao FROM movintc WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), n);
    q.Open();
    if (!q.IsEmpty() && q.Fields(0).AsString().trimmed().toUpper() == QLatin1String("F") && tipo_.nfeLancto &&
        pergunta(QStringLiteral("Deseja gerar Nota Fiscal para o lançamento efetuado?")))
        est_GeraNfeMovInterna(n);
}

// Opens the screen and waits until it closes. Code 0 starts a new movement, a positive one loads
// it. The result tells whether a save took place, so a caller can refresh its list.
bool est_AbreMovInterna(int codigo, QWidget *parent)
{
    TFormEstMovInterna f(parent ? parent : TFormPadrao::JanelaPrincipal());
    // Set before the form is shown, because FormShow and novo() look at it to choose between
    // loading and a blank entry.
    f.SetTag(codigo);
    Dialogos::Executa(f);
    return f.Gravou();
}

/*
 * Runs the goods receipt screen: note header, note totals, a strip of totals computed from the
 * items, and the item grid. The cells are the working store of the items. Recebimento reads the
 * whole screen into one record, calculations and saving work on that record, and EscreveLinha or
 * aplicaRecebimento write results back. FormShow resets through Novo and then loads a record
 * through carrega when Tag is above 0; habilita locks the controls by the record's position. F6
 * and F7 both end in salvar, which closes a loaded record or clears the screen for the next one.
 */
#include "purchasing/recebimento/UnitCompraRecebimento.h"

#include "purchasing/documento/XmlCompra.h"
#include "purchasing/recebimento/TelasRecebimento.h"
#include "purchasing/recebimento/UnitCompraRecebimento_AlteraTributos.h"
#include "purchasing/recebimento/UnitCompraRecebtoEditarItens.h"
#include "purchasing/recebimento/UnitCompraRecebtoPagar.h"
#include "purchasing/recebimento/UnitCompraRecebtoPedido.h"

#include "fiscal/nfe/Tributos.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "registers/produtos/DialogosEstoque.h"
#include "registers/produtos/UnitRegEstoque.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The first two characters are the model code that is stored: Recebimento cuts them off,
// aplicaRecebimento finds the entry by them and edtTipoNotaClick compares them. The captions may
// change, the prefixes may not.
const QStringList kModelos = {QStringLiteral("01 - Nota Fiscal"),        QStringLiteral("1B - Nota Fiscal Avulsa"),
                              QStringLiteral("04 - Nota Fiscal Produtor"), QStringLiteral("06 - Energia Elétrica"),
                              QStringLiteral("22 - Telecomunicação"),    QStringLiteral("55 - NF-e"),
                              QStringLiteral("65 - NFC-e"),              QStringLiteral("99 - Outros")};

// While this is empty RegistroItem opens its own dialog. An installed function takes the dialog's
// place in every receipt window, since the holder is shared by the whole program.
std::function<bool(TFormCompraRecebimento &, int, tItemRecebimento &)> &editorItem()
{
    static std::function<bool(TFormCompraRecebimento &, int, tItemRecebimento &)> e;
    return e;
}

QString texto2(Currency v) { return CurrToStr2(v, 2); }
Currency valor(const QString &t) { return StrToCurr2(t); }

TEditNum *dinheiro(QWidget *p, const char *nome)
{
    auto *e = NovoEditNum(p, nome, 2);
    e->SetPrefixo(QStringLiteral("R$ "));
    e->setMaxLength(14);
    return e;
}

}  // namespace

void TFormCompraRecebimento::SetEditorItem(std::function<bool(TFormCompraRecebimento &, int, tItemRecebimento &)> editor)
{
    editorItem() = std::move(editor);
}

// The constructor builds and connects the controls; which record to show is not known before
// FormShow reads Tag. The signals are connected after all the controls their handlers touch exist.
TFormCompraRecebimento::TFormCompraRecebimento(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebimento"));
    setWindowTitle(QStringLiteral("Recebimento de Compras"));
    SetAutoAjuste(true);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("  Módulo de Compras - Lançamento de Itens"), this));
    lblPosicao = new QLabel(this);
    lblPosicao->setObjectName(QStringLiteral("lblPosicao"));
    titulo->addStretch();
    titulo->addWidget(lblPosicao);
    raiz->addLayout(titulo);

    // header
    pnlCabecalho_ = new QWidget(this);
    pnlCabecalho_->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(pnlCabecalho_);
    QWidget *p = pnlCabecalho_;
    // An empty pattern means no validator and a maximum of 0 means no limit, as for the notes
    // field. The validator is a child of its edit and is deleted with it.
    auto novoEdit = [p](const char *nome, const QString &regex, int max) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(nome));
        if (!regex.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(regex), e));
        if (max > 0) e->setMaxLength(max);
        return e;
    };
    edtPedido = novoEdit("edtPedido", QStringLiteral("[0-9]{0,9}"), 9);
    edtFornec = novoEdit("edtFornec", QStringLiteral("[0-9]{0,6}"), 6);
    edtNome = NovoPainel(p, "edtNome");
    edtTipoNota = NovaLista(p, "edtTipoNota", kModelos);
    edtNumero = novoEdit("edtNumero", QStringLiteral("[0-9]{0,9}"), 9);
    edtSerie = novoEdit("edtSerie", QString(), 3);
    edtEmissao = new TEditDate(p);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    edtDtEntrada = new TEditDate(p);
    edtDtEntrada->setObjectName(QStringLiteral("edtDtEntrada"));
    boxFormaPagto = NovaLista(p, "boxFormaPagto", {QStringLiteral("Vista"), QStringLiteral("Prazo"), QStringLiteral("Bonificado")});
    boxEstoque = NovaLista(p, "boxEstoque", {QStringLiteral("Loja"), QStringLiteral("Depósito")});
    edtCRT = NovaLista(p, "edtCRT",
                   {QStringLiteral("1.Simples Nacional"), QStringLiteral("2.Simples Nacional - excesso limite receita bruta"),
                    QStringLiteral("3.Regime Normal")});
    // Index 2 is "3.Regime Normal"; the regime number is the index plus one throughout this
    // screen.
    edtCRT->setCurrentIndex(2);
    edtCRT->setToolTip(QStringLiteral("Código do Regime Tributário"));
    edtUfFornec = NovoPainel(p, "edtUfFornec");
    edtCNPJ = NovoPainel(p, "edtCNPJ");
    edtEndereco = NovoPainel(p, "edtEndereco");
    edtCidade = NovoPainel(p, "edtCidade");
    edtChaveNfe = novoEdit("edtChaveNfe", QString(), 44);
    edtObs = novoEdit("edtObs", QString(), 0);
    auto *lblChave = new QLabel(QStringLiteral("Chave de Acesso da Nota Fiscal Eletrônica:"), p);
    lblChave->setObjectName(QStringLiteral("lblChaveNfe"));
    auto *btnPesqPedido = NovoBotao(p, "btnFuncoesPedido", QStringLiteral("..."));
    btnPesqPedido->setToolTip(QStringLiteral("Pesquisar Pedidos"));
    LinhaDeGrade(g, p, 0,
                 {{QStringLiteral("Pedido:"), {edtPedido, btnPesqPedido}}, {QStringLiteral("Fornecedor:"), {edtFornec, edtNome}, 3}});
    LinhaDeGrade(g, p, 1,
                 {{QStringLiteral("Modelo:"), {edtTipoNota}, 2}, {QStringLiteral("Número:"), {edtNumero}}, {QStringLiteral("Série:"), {edtSerie}}});
    LinhaDeGrade(g, p, 2,
                 {{QStringLiteral("Emissão:"), {edtEmissao}, 2}, {QStringLiteral("Dt. Entrada:"), {edtDtEntrada}},
                  {QStringLiteral("Pagamento:"), {boxFormaPagto}}});
    auto *lblEstoque = new QLabel(QStringLiteral("Estoque:"), p);
    lblEstoque->setObjectName(QStringLiteral("lblEstoque"));
    g->addWidget(lblEstoque, 3, 0);
    g->addWidget(boxEstoque, 3, 1, 1, 2);
    // the caption opens the legend of the tax regimes
    auto *lblCrt = new QLabel(QStringLiteral("<a href=\"crt\" style=\"color: palette(window-text); text-decoration: none\">CRT:</a>"), p);
    lblCrt->setObjectName(QStringLiteral("Label19"));
    lblCrt->setToolTip(QStringLiteral("Código do Regime Tributário"));
    lblCrt->setCursor(Qt::PointingHandCursor);
    connect(lblCrt, &QLabel::linkActivated, this, [this] { ExecutaProtegido([this] { Label19Click(); }); });
    g->addWidget(lblCrt, 3, 3);
    g->addWidget(edtCRT, 3, 4, 1, 3);
    g->addWidget(lblChave, 4, 0, 1, 3);
    g->addWidget(edtChaveNfe, 4, 3, 1, 4);
    LinhaDeGrade(g, p, 5, {{QStringLiteral("UF.:"), {edtUfFornec}, 2}, {QStringLiteral("CPF/CNPJ:"), {edtCNPJ}, 3}});
    LinhaDeGrade(g, p, 6, {{QStringLiteral("Endereço:"), {edtEndereco}, 3}, {QStringLiteral("Cidade:"), {edtCidade}, 2}});
    LinhaDeGrade(g, p, 7, {{QStringLiteral("Observação:"), {edtObs}, 6}});
    raiz->addWidget(pnlCabecalho_);

    // totals "Impostos e Outros"
    pnlTotais_ = new QWidget(this);
    pnlTotais_->setObjectName(QStringLiteral("pnlTotais"));
    auto *gt = new QGridLayout(pnlTotais_);
    QWidget *t = pnlTotais_;
    edtBaseIcms = dinheiro(t, "edtBaseIcms");
    edtValorIcms = dinheiro(t, "edtValorIcms");
    edtBaseSubst = dinheiro(t, "edtBaseSubst");
    edtValorSubst = dinheiro(t, "edtValorSubst");
    edtValorItens = dinheiro(t, "edtValorItens");
    edtFreteN = dinheiro(t, "edtFreteN");
    edtSeguro = dinheiro(t, "edtSeguro");
    edtOutros = dinheiro(t, "edtOutros");
    edtIPI = dinheiro(t, "edtIPI");
    edtTotalNota = dinheiro(t, "edtTotalNota");
    edtFreteC = dinheiro(t, "edtFreteC");
    edtDesconto = dinheiro(t, "edtDesconto");
    edtIcmsRet = dinheiro(t, "edtIcmsRet");
    edtOutrosCustos = dinheiro(t, "edtOutrosCustos");
    edtValorFcp = dinheiro(t, "edtValorFcp");
    edtPIS = dinheiro(t, "edtPIS");
    edtCOFINS = dinheiro(t, "edtCOFINS");
    BoxRateioFreteC = NovaLista(t, "BoxRateioFreteC", {QStringLiteral("Valor"), QStringLiteral("Peso"), QStringLiteral("Quantidade")});
    BoxAtuCustoItens = new QCheckBox(QStringLiteral("Não atualizar o custo dos Itens."), t);
    BoxAtuCustoItens->setObjectName(QStringLiteral("BoxAtuCustoItens"));
    boxAtuEstoque = new QCheckBox(QStringLiteral("Não atualizar Estoque."), t);
    boxAtuEstoque->setObjectName(QStringLiteral("boxAtuEstoque"));
    auto *bDesc = NovoBotao(t, "btnRateiaDesc", QStringLiteral("Ratear"));
    auto *bFrete = NovoBotao(t, "btnRateiaFrete", QStringLiteral("Ratear"));
    auto *bSeguro = NovoBotao(t, "btnRateiaSeguro", QStringLiteral("Ratear"));
    auto *bOutros = NovoBotao(t, "SpeedButton1", QStringLiteral("Ratear"));
    struct Campo
    {
        const char *rotulo;
        QWidget *w;
        QWidget *extra;
    };
    const Campo campos[] = {{"Base ICMS:", edtBaseIcms, nullptr},     {"Valor ICMS:", edtValorIcms, nullptr},
                            {"Base Subst.:", edtBaseSubst, nullptr},  {"Valor Subst.:", edtValorSubst, nullptr},
                            {"Valor Itens:", edtValorItens, nullptr}, {"Frete Nota:", edtFreteN, bFrete},
                            {"Seguro:", edtSeguro, bSeguro},          {"Outros:", edtOutros, bOutros},
                            {"IPI:", edtIPI, nullptr},                {"Total Nota:", edtTotalNota, nullptr},
                            {"Frete Con.:", edtFreteC, nullptr},      {"Desconto:", edtDesconto, bDesc},
                            {"ICMS Retido:", edtIcmsRet, nullptr},    {"Outros Custos:", edtOutrosCustos, nullptr},
                            {"Valor FCP ST:", edtValorFcp, nullptr},  {"PIS:", edtPIS, nullptr},
                            {"COFINS:", edtCOFINS, nullptr},          {"Rateio Frete:", BoxRateioFreteC, nullptr}};
    int i = 0;
    for (const Campo &c : campos) {
        // Each field takes three grid columns: caption, control and an optional "Ratear" button.
        // "Desconto" is entry 11, so it goes to row 2, column 9, with its button in column 11. The
        // 18 entries fill rows 0 to 4, which leaves row 5 for the check boxes.
        const int linha = i / 4, coluna = (i % 4) * 3;
        gt->addWidget(new QLabel(QString::fromUtf8(c.rotulo), t), linha, coluna);
        gt->addWidget(c.w, linha, coluna + 1);
        if (c.extra) gt->addWidget(c.extra, linha, coluna + 2);
        ++i;
    }
    gt->addWidget(BoxAtuCustoItens, 5, 0, 1, 4);
    gt->addWidget(boxAtuEstoque, 5, 4, 1, 4);
    auto *bTotais = NovoBotao(t, "btnTotaisItens", QStringLiteral("Usar Totais dos Itens"));
    bTotais->setToolTip(QStringLiteral("Preenche os totais da nota com os valores calculados dos itens."));
    gt->addWidget(bTotais, 5, 8, 1, 4);
    connect(bTotais, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnTotaisItensClick(); }); });
    raiz->addWidget(pnlTotais_);

    // strip of fiscal totals, in two lines
    auto *grpTotalizadores = new QGroupBox(QStringLiteral("Totalizadores Fiscais"), this);
    grpTotalizadores->setObjectName(QStringLiteral("grpTotalizadores"));
    auto *faixas = new QVBoxLayout(grpTotalizadores);
    auto *faixa = new QHBoxLayout;
    auto *faixa2 = new QHBoxLayout;
    // These 14 names must stay in the order of the rotulos table in AtualizaCalculo, which reaches
    // the labels by index. The first seven go to the upper line and the rest to the lower one, a
    // split that AtualizaCalculo repeats with its % 7.
    for (const char *nome : {"lblTotBaseIcms", "lblTotValorIcms", "lblTotIPI", "lblTotItens", "lblTotTotal", "lblTotBaseST",
                             "lblTotValorST", "lblTotDesconto", "lblTotOutros", "lblTotFrete", "lblTotSeguro", "lblTotFcp",
                             "lblTotPIS", "lblTotCOFINS"}) {
        auto *l = new QLabel(grpTotalizadores);
        l->setObjectName(QString::fromLatin1(nome));
        (totalizadores.size() < 7 ? faixa : faixa2)->addWidget(l);
        totalizadores << l;
    }
    lblItens = new QLabel(grpTotalizadores);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    faixa->addStretch();
    faixa2->addStretch();
    faixa2->addWidget(lblItens);
    faixas->addLayout(faixa);
    faixas->addLayout(faixa2);
    raiz->addWidget(grpTotalizadores);

    gridItens = new tGrade(this);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    raiz->addWidget(gridItens, 1);

    lblCancelado = new QLabel(QStringLiteral("Registro Cancelado!"), this);
    lblCancelado->setObjectName(QStringLiteral("lblCancelado"));
    lblCancelado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblCancelado->hide();
    raiz->addWidget(lblCancelado);

    auto *barra = new QHBoxLayout;
    struct Botao
    {
        const char *nome;
        const char *texto;
        void (TFormCompraRecebimento::*acao)();
    };
    const Botao botoes[] = {{"btnF3", "F3 - Apagar", &TFormCompraRecebimento::cF3Click},
                            {"btnF4", "F4 - Editar", &TFormCompraRecebimento::cF4Click},
                            {"btnF5", "F5 - Incluir Itens", &TFormCompraRecebimento::cF5Click},
                            {"btnF6", "F6 - Arquivar", &TFormCompraRecebimento::cF6Click},
                            {"btnF7", "F7 - Finalizar", &TFormCompraRecebimento::cF7Click}};
    for (const Botao &b : botoes) {
        auto *w = NovoBotao(this, b.nome, QString::fromUtf8(b.texto));
        // Copied out of the local table, which no longer exists when the button is clicked.
        const auto acao = b.acao;
        connect(w, &QPushButton::clicked, this, [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); });
        barra->addWidget(w);
    }
    auto *f2 = NovoBotao(this, "btnF2", QStringLiteral("F2 - Pesquisar Cód.Barras"));
    connect(f2, &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            const int codigo = est_LocalizaCodBarras();
            // A code of 0 leaves the current row where it is.
            if (codigo > 0) gridItens->Locate(cCodigo, QString::number(codigo));
        });
    });
    barra->insertWidget(0, f2);
    auto *f9 = NovoBotao(this, "btnF9", QStringLiteral("F9 - Editar Item"));
    connect(f9, &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            // All three permissions are needed, and they are tested before the grid, so a user
            // without them gets the message even when there are no items.
            if (!AcessoPermitido(QStringLiteral("nCad")) || !AcessoPermitido(QStringLiteral("nCadEst")) ||
                !AcessoPermitido(QStringLiteral("nCadEstCad")))
                Aviso(QStringLiteral("Função indisponível neste momento.\nFavor contactar o Administrador do Sistema para liberação."));
            if (gridItens->Vazia()) return;
            AbrirForm<TFormRegEstoque>(gridItens->Cells(cCodigo, gridItens->Row()).toInt());
        });
    });
    barra->addWidget(f9);
    btnContasPagar = NovoBotao(this, "btnContasPagar", QStringLiteral("Contas a Pagar"));
    connect(btnContasPagar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnContasPagarClick(); }); });
    barra->addWidget(btnContasPagar);
    auto *f11 = NovoBotao(this, "btnF11", QStringLiteral("F11.Opções"));
    barra->addWidget(f11);
    auto *esc = NovoBotao(this, "btnEsc", QStringLiteral("Fechar"));
    connect(esc, &QPushButton::clicked, this, &QDialog::close);
    barra->addStretch();
    barra->addWidget(esc);
    raiz->addLayout(barra);

    popupOp = new QMenu(this);
    popupOp->setObjectName(QStringLiteral("popupOp"));
    popupOp->setTitle(QStringLiteral("Opções"));
    popupOp->setAccessibleName(QStringLiteral("Opções do recebimento"));
    popupOp->addAction(QStringLiteral("Importar do XML (NF-e)"), this,
                       [this] { ExecutaProtegido([this] { ImportardoXMLNFe1Click(); }); });
    QMenu *mPedido = popupOp->addMenu(QStringLiteral("Pedido"));
    mPedido->setObjectName(QStringLiteral("mPedido"));
    mPedido->setAccessibleName(QStringLiteral("Pedido"));
    mPedido->addAction(QStringLiteral("Consulta"), this, [this] { ExecutaProtegido([this] { Consulta1Click(); }); });
    mPedido->addAction(QStringLiteral("Anexar Pedido"), this, [this] { ExecutaProtegido([this] { mProcessaPedClick(); }); });
    connect(f11, &QPushButton::clicked, this, [this] { popupOp->popup(QCursor::pos()); });

    AoSairProtegido(edtFornec, [this] { edtFornecExit(); });
    AoSairProtegido(edtPedido, [this] { pedidoDigitado(); });
    // The signal comes just when the index really changes. Novo and aplicaRecebimento therefore
    // call edtTipoNotaClick themselves after setting the list.
    connect(edtTipoNota, &QComboBox::currentIndexChanged, this, [this] { edtTipoNotaClick(); });
    connect(btnPesqPedido, &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            const tPedidoCompra p = EscolhePedidoAberto();
            if (p.codigo > 0) {
                // A picked order goes through the same routine as a typed one, so the supplier and
                // the open items follow in both cases.
                edtPedido->setText(QString::number(p.codigo));
                pedidoDigitado();
            }
        });
    });
    connect(bDesc, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRateiaDescClick(); }); });
    connect(bFrete, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRateiaFreteClick(); }); });
    connect(bSeguro, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRateiaSeguroClick(); }); });
    connect(bOutros, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRateiaOutrosClick(); }); });
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this] { ExecutaProtegido([this] { gridItensDblClick(); }); });
    // QLineEdit has no signal for gaining the focus, so the key, notes and total fields are
    // watched through eventFilter; the grid is watched for Enter.
    edtChaveNfe->installEventFilter(this);
    edtObs->installEventFilter(this);
    edtTotalNota->installEventFilter(this);
    gridItens->installEventFilter(this);
    connect(edtTotalNota, &QLineEdit::editingFinished, this, [this] { edtTotalNotaEnter(); });
    // A change in one of these fields recolours the strip of totals. The argument is false because
    // true would write the computed IPI and item value over what the user is typing, and those
    // writes would touch watched fields again.
    for (TEditNum *e : {edtBaseIcms, edtValorIcms, edtBaseSubst, edtValorSubst, edtValorItens, edtFreteN, edtSeguro, edtOutros, edtIPI,
                        edtFreteC, edtDesconto, edtIcmsRet, edtValorFcp, edtPIS, edtCOFINS})
        connect(e, &TEditNum::valorAlterado, this, [this] { AtualizaCalculo(false); });

    BoxAtuCustoItens->setChecked(tConfig::Liga(QStringLiteral("Compra_OpAtuCusto")));
    // The captions follow the column constants by position, 37 in all; the fourth has no title.
    // FormShow gives the widths in the same order.
    gridItens->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QString(),
                           QStringLiteral("Unitário"), QStringLiteral("Desc.(%)"), QStringLiteral("Outros"), QStringLiteral("Subtotal"),
                           QStringLiteral("Frete"), QStringLiteral("Seguro"), QStringLiteral("Fator"), QStringLiteral("CFOP"),
                           QStringLiteral("CST"), QStringLiteral("Tributação"), QStringLiteral("Reduc. BC ICMS"),
                           QStringLiteral("Base ICMS"), QStringLiteral("Aliq.ICMS"), QStringLiteral("Valor ICMS"),
                           QStringLiteral("Valor FCP ST"), QStringLiteral("IPI(%)"), QStringLiteral("Valor IPI"),
                           QStringLiteral("Op.Fiscal"), QStringLiteral("Op.Fiscal Auto?"), QStringLiteral("CST Venda"),
                           QStringLiteral("ICMS(%) Venda"), QStringLiteral("Ponto de Estoque"), QStringLiteral("Reduc. BC ICMS ST"),
                           QStringLiteral("Base ST"), QStringLiteral("Alíq. ST(%)"), QStringLiteral("MVA S.T.(%)"),
                           QStringLiteral("Valor ICMS ST"), QStringLiteral("Valor PIS"), QStringLiteral("Valor Cofins"),
                           QStringLiteral("Descrição Complementar"), QStringLiteral("Seq."), QStringLiteral("Perc. Diferimento(%)"),
                           QStringLiteral("Valor Diferimento")});
}

bool TFormCompraRecebimento::eventFilter(QObject *o, QEvent *e)
{
    // Entering the notes field completes the access key as well, which covers a user who goes past
    // the key field. Focus events still reach the base class below.
    if (e->type() == QEvent::FocusIn && (o == edtChaveNfe || o == edtObs)) ExecutaProtegido([this] { edtChaveNfeEnter(); });
    if (e->type() == QEvent::FocusIn && o == edtTotalNota) edtTotalNotaEnter();
    if (o == gridItens && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ExecutaProtegido([this] { gridItensKeyPress(); });
            // Enter is consumed here, so the grid does not act on it a second time.
            return true;
        }
    }
    return TFormPadrao::eventFilter(o, e);
}

void TFormCompraRecebimento::FormShow()
{
    TFormPadrao::FormShow();
    BoxAtuCustoItens->setVisible(tConfig::Liga(QStringLiteral("Compra_OpAtuCusto")));
    boxAtuEstoque->setChecked(false);
    // The permission works in reverse: a user who has it does not see the box. It was unticked
    // just above, so a hidden box cannot keep the stock from being updated.
    boxAtuEstoque->setVisible(!AcessoPermitido(QStringLiteral("nComprasBloqNaoAtuEst")));
    const bool porLocal = tConfig::EST_QUANTLOC();
    // One width for each of the 37 captions set in the constructor, in the same order.
    // "Tributação" gets a real width in ajusteFiscal and "Ponto de Estoque" when EST_QUANTLOC is
    // on.
    QList<int> larguras{50, 257, 70, -1, 60, 60, 60, 60, 60, 60, 45, 35, 25, ajusteFiscal ? 60 : -1, 85, 60, 45, 60, 65, 65, 60,
                        -1, -1, -1, -1, porLocal ? 150 : -1, 95, 60, 60, 65, 75, 65, 65, -1, -1, 75, 75};
    gridItens->SetLarguras(larguras);
    // the line's CFOP and CST are read whole, in whatever font
    for (const auto &[coluna, modelo] : {std::pair{int(cCfop), "00000"}, std::pair{int(cCst), "0000"}})
        gridItens->setColumnWidth(coluna, std::max(gridItens->columnWidth(coluna),
                                                   gridItens->fontMetrics().horizontalAdvance(QLatin1String(modelo)) + 12));
    // Novo sets codCompra_ to 0, so the code from Tag has to be stored after it.
    Novo();
    codCompra_ = Tag();
    btnContasPagar->setVisible(Tag() > 0);
    boxEstoque->setVisible(!porLocal);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblEstoque"))) l->setVisible(!porLocal);
    if (Tag() > 0) carrega(Tag());
    // This runs after carrega because habilita may have disabled both panels. A child of a
    // disabled panel cannot be used, so the panels are opened first and the fields that must not
    // change in this mode are closed one by one.
    if (ajusteFiscal) {
        pnlCabecalho_->setEnabled(true);
        pnlTotais_->setEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{edtNumero, edtFornec, edtCRT, boxFormaPagto, boxEstoque})
            w->setEnabled(false);
        if (auto *b = Controle<QPushButton>(QStringLiteral("btnF4"))) b->setEnabled(true);
        if (auto *b = Controle<QPushButton>(QStringLiteral("btnF7"))) b->setEnabled(true);
    }
}

// Brings the screen back to an unsaved, empty receipt. Besides the visible fields it drops the
// linked order, the original position, the item counter and the supervisor's release, all of which
// would otherwise pass into the next record through Recebimento or salvar.
void TFormCompraRecebimento::Novo()
{
    pedido_ = tPedidoCompra();
    est_LimpaItensLancados();
    posicaoOriginal_.clear();
    seqItem_ = 0;
    supervisorFornecedor_ = 0;
    codCompra_ = 0;
    arquivoXml.clear();
    lblPosicao->clear();
    lblCancelado->hide();
    // An earlier habilita may have disabled some of these buttons, so each is shown and enabled
    // again.
    for (const char *b : {"btnF2", "btnF3", "btnF4", "btnF5", "btnF6", "btnF7"})
        if (auto *w = Controle<QPushButton>(QString::fromLatin1(b))) {
            w->setVisible(true);
            w->setEnabled(true);
        }
    gridItens->Limpar();
    LimparCampos();
    edtCRT->setCurrentIndex(2);
    pnlCabecalho_->setEnabled(true);
    pnlTotais_->setEnabled(true);
    edtPedido->setReadOnly(false);
    edtFornec->setReadOnly(false);
    for (QLabel *l : {edtNome, edtUfFornec, edtCNPJ, edtEndereco, edtCidade}) l->clear();
    inscricao_.clear();
    // With EST_ESTOQUEDEPOSITO the receipt starts at "Depósito" and the user may switch; without
    // it "Loja" is fixed.
    if (tConfig::EST_ESTOQUEDEPOSITO()) {
        boxEstoque->setCurrentIndex(1);
        boxEstoque->setEnabled(true);
    } else {
        boxEstoque->setCurrentIndex(0);
        boxEstoque->setEnabled(false);
    }
    // Everything is empty by now, so this brings the strip to zero; the next call sets the key
    // field's visibility for the model in the list.
    AtualizaCalculo(false);
    edtTipoNotaClick();
    edtPedido->setFocus();
}

// An empty record clears the whole block, which is how edtFornecExit uses it. The state
// registration has no field on the screen and is kept for the check in cF5Click.
void TFormCompraRecebimento::mostraFornecedor(const tFornecedorCompra &f)
{
    edtNome->setText(f.nome);
    edtUfFornec->setText(f.uf);
    edtCNPJ->setText(f.cpfCnpj);
    edtEndereco->setText(f.endereco);
    edtCidade->setText(f.cidade);
    inscricao_ = f.inscricao;
}

void TFormCompraRecebimento::edtFornecExit()
{
    if (edtFornec->text().trimmed().isEmpty()) {
        mostraFornecedor(tFornecedorCompra());
        return;
    }
    // a code not registered opens the register's lookup window
    TTabela *pessoas = Dados().Modelo(QStringLiteral("tPessoa"));
    // The lookup receives the code field itself and may put another code there. That is why the
    // supplier is loaded below from the field's text and not from a value read earlier. Without a
    // result the block is cleared and the cursor stays on the supplier.
    if (!pessoas || !SQL_Browser(*pessoas, edtFornec->text(), QStringLiteral("CODIGO;NOME"), {edtFornec, edtNome},
                                 CadastroDe<TFormRegCliente>())) {
        mostraFornecedor(tFornecedorCompra());
        edtFornec->clear();
        edtFornec->setFocus();
        return;
    }
    mostraFornecedor(CarregaFornecedorCompra(edtFornec->text().trimmed().toInt()));
}

void TFormCompraRecebimento::Label19Click() { AbrirForm<TFormRegEstoqueCST>(0, true); }

// Keeps pedido_ in step with the number typed. Blank or 0 drops the link, the number already
// loaded is not read again, and an unknown one leaves pedido_ as it was because the assignment
// comes after the check. The supplier is then taken from the order, in place of any code typed
// before.
void TFormCompraRecebimento::edtPedidoExit()
{
    const int numero = edtPedido->text().trimmed().toInt();
    if (numero == 0) {
        pedido_ = tPedidoCompra();
        return;
    }
    if (numero != pedido_.codigo) {
        const tPedidoCompra p = CarregaPedidoCompra(numero);
        if (p.codigo == 0) {
            edtPedido->setFocus();
            Aviso(QStringLiteral("Pedido nº %1 não encontrado.").arg(numero));
        }
        pedido_ = p;
    }
    edtFornec->setText(QString::number(pedido_.fornec));
    edtFornecExit();
}

void TFormCompraRecebimento::pedidoDigitado()
{
    // The previous code is kept because this runs each time the field is left. Typing 120 on an
    // empty receipt goes from 0 to 120 and brings the items; leaving the field again compares 120
    // with 120 and stops below.
    const int antes = pedido_.codigo;
    edtPedidoExit();
    // an order newly linked to a receipt without items brings its open items
    if (pedido_.codigo == 0 || pedido_.codigo == antes || !gridItens->Vazia() || ajusteFiscal || !edtPedido->isEnabled() ||
        edtPedido->isReadOnly())
        return;
    // An order without open items stays linked; the user is told and the grid remains empty.
    if (anexaItensPedido(pedido_.codigo) == 0) {
        Alo(QStringLiteral("Não há itens em aberto no Pedido nº %1.").arg(pedido_.codigo));
        return;
    }
    gridItens->SetRow(1);
    // The items have just come in, so the header's IPI, item value and total are filled from them.
    AtualizaCalculo(true);
}

// Appends the order's open items below the rows already there and returns how many were added, 0
// meaning that none is open. The caller refreshes the totals.
int TFormCompraRecebimento::anexaItensPedido(int numero)
{
    int n = 0;
    // each item starts as one typed after the items already there
    const tRecebimento antes = Recebimento();
    // The grid row counts from 1 and the item list from 0: row 3 is item 2, and -1 says there is
    // no item to follow. The list was read once before the loop, so the tax proposal looks at the
    // earlier rows and not at those being added.
    const int atual = gridItens->Vazia() ? -1 : gridItens->Row() - 1;
    for (tItemRecebimento it : ItensAbertosPedido(numero)) {
        it.seq = ++seqItem_;
        // The loop works on a copy of the item, which lets the sequence and the proposed taxes be
        // set before the row is written.
        PropoeTributosItem(it, antes.itens, atual, antes.crt, edtUfFornec->text());
        EscreveLinha(gridItens->Adicionar(QStringList()), it);
        ++n;
    }
    return n;
}

void TFormCompraRecebimento::btnTotaisItensClick()
{
    tRecebimento r = Recebimento();
    // The message must end the handler, or the totals of an empty list would replace those typed.
    if (r.itens.isEmpty()) Aviso(QStringLiteral("Registro de itens vazio."));
    AplicaTotaisDosItens(r);
    // AplicaTotaisDosItens changes the record in memory; these pairs carry the results to the
    // screen. The two freight fields, the retained ICMS and the other costs are not among them and
    // keep what was typed.
    const std::pair<TEditNum *, Currency> campos[] = {
        {edtValorItens, r.valorItens}, {edtBaseIcms, r.baseIcms}, {edtValorIcms, r.valorIcms}, {edtBaseSubst, r.baseSubst},
        {edtValorSubst, r.valorSubst}, {edtIPI, r.ipi},           {edtValorFcp, r.valorFcp},   {edtPIS, r.pis},
        {edtCOFINS, r.cofins},         {edtDesconto, r.desconto},  {edtOutros, r.outros},       {edtSeguro, r.seguro},
        {edtTotalNota, r.valorTot}};
    for (const auto &[e, v] : campos) e->SetValor(v);
    AtualizaCalculo(false);
}

void TFormCompraRecebimento::edtTipoNotaClick()
{
    const QString modelo = edtTipoNota->currentText().left(2);
    // Models 55 and 65, NF-e and NFC-e, are the ones with an access key, so the field and its
    // caption appear for them.
    const bool chave = modelo == QLatin1String("55") || modelo == QLatin1String("65");
    edtChaveNfe->setVisible(chave);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblChaveNfe"))) l->setVisible(chave);
}

// Proposes the start of the access key from the supplier's state and document, the series and the
// issue date. The text already in the field is passed along, and the result replaces it. Nothing
// happens for models whose key field is hidden.
void TFormCompraRecebimento::edtChaveNfeEnter()
{
    if (!edtChaveNfe->isVisible()) return;
    tFornecedorCompra f;
    f.uf = edtUfFornec->text().trimmed();
    f.cpfCnpj = edtCNPJ->text();
    edtChaveNfe->setText(PrefixoChaveAcesso(edtChaveNfe->text(), f, edtSerie->text(), edtEmissao->Data()));
}

void TFormCompraRecebimento::edtTotalNotaEnter()
{
    // A total is proposed while the field is zero, on entering and on leaving it; a typed total
    // stays.
    if (edtTotalNota->Valor().isZero()) edtTotalNota->SetValor(TotalNotaProposto(Recebimento()));
}

namespace {

// Where an item's fields stand in the grid, and how each is written and
// read: a whole number, a text (trimmed when read, but the description), or
// an amount written with its places.
struct ColunaDoItem
{
    // Each entry sets one of the three member pointers below. The readers test inteiro, then
    // texto, and take valor without a test, so an entry with none of them would use a null
    // pointer.
    int coluna;
    int tItemRecebimento::*inteiro = nullptr;
    QString tItemRecebimento::*texto = nullptr;
    Currency tItemRecebimento::*valor = nullptr;
    // It limits what survives, too: the item is read back from its cell, so an "outros" of 1,2345
    // written with two places has lost its last digits at the next read.
    int decimais = 2;
    bool apara = true;
};

using R = TFormCompraRecebimento;
using I = tItemRecebimento;

// This table drives both reading and writing, so an item field without an entry is lost on its way
// through the grid. Subtotal, ICMS value and "Tributação" are left out because
// AtualizaCalculoLinha derives them from the others.
const ColunaDoItem colunasDoItem[] = {
    {R::cCodigo, &I::codprod},
    {R::cDescricao, nullptr, &I::nome, nullptr, 0, false},
    {R::cQuant, nullptr, nullptr, &I::quant, 4},
    {R::cUnitario, nullptr, nullptr, &I::unitario, 4},
    {R::cDesc, nullptr, nullptr, &I::descPerc, 4},
    {R::cOutros, nullptr, nullptr, &I::outros},
    {R::cFrete, nullptr, nullptr, &I::frete},
    {R::cSeguro, nullptr, nullptr, &I::seguro},
    {R::cFator, nullptr, nullptr, &I::fator, 3},
    {R::cCfop, nullptr, &I::cfop},
    {R::cCst, nullptr, &I::cst},
    {R::cReducIcms, nullptr, nullptr, &I::reducIcms, 4},
    {R::cBaseIcms, nullptr, nullptr, &I::baseIcms},
    {R::cAliqIcms, nullptr, nullptr, &I::aliqIcms},
    {R::cFcp, nullptr, nullptr, &I::valorFcp},
    {R::cIpiPerc, nullptr, nullptr, &I::ipiPerc, 4},
    {R::cVIpi, nullptr, nullptr, &I::vIpi},
    {R::cOpFiscal, nullptr, &I::codre},
    {R::cOpFiscalAuto, nullptr, &I::codreAuto},
    {R::cCstVenda, nullptr, &I::cstVenda},
    {R::cIcmsVenda, nullptr, &I::icmsVenda},
    {R::cLocal, nullptr, &I::local},
    {R::cReducSt, nullptr, nullptr, &I::reducSt, 4},
    {R::cBaseSt, nullptr, nullptr, &I::baseSt},
    {R::cAliqSt, nullptr, nullptr, &I::aliqSt, 4},
    {R::cMvaSt, nullptr, nullptr, &I::mvaSt, 4},
    {R::cValorSt, nullptr, nullptr, &I::valorSt},
    {R::cPis, nullptr, nullptr, &I::vPis},
    {R::cCofins, nullptr, nullptr, &I::vCofins},
    {R::cDescComp, nullptr, &I::descComp},
    {R::cSeq, &I::seq},
    {R::cPercDif, nullptr, nullptr, &I::percDif},
    {R::cValorDif, nullptr, nullptr, &I::valorDif},
};

} // namespace

// Builds the item anew from the cells on every call. Text that is not a whole number reads as 0 in
// a number column, and fields outside the table keep their defaults.
tItemRecebimento TFormCompraRecebimento::ItemDaLinha(int linha) const
{
    tItemRecebimento it;
    for (const ColunaDoItem &c : colunasDoItem) {
        const QString t = gridItens->Cells(c.coluna, linha);
        if (c.inteiro)
            it.*c.inteiro = t.trimmed().toInt();
        else if (c.texto)
            it.*c.texto = c.apara ? t.trimmed() : t;
        else
            it.*c.valor = valor(t);
    }
    return it;
}

// Writes the stored columns first and then has the derived ones computed, since that calculation
// reads the cells again. The totals are left to the caller, who may be writing many rows.
void TFormCompraRecebimento::EscreveLinha(int linha, const tItemRecebimento &it)
{
    for (const ColunaDoItem &c : colunasDoItem)
        gridItens->SetCells(c.coluna, linha,
                            c.inteiro ? QString::number(it.*c.inteiro) : c.texto ? it.*c.texto : CurrToStr2(it.*c.valor, c.decimais));
    AtualizaCalculoLinha(linha);
}

void TFormCompraRecebimento::AtualizaCalculoLinha(int linha)
{
    if (gridItens->Vazia()) return;
    // A row of 0 or less stands for the current one.
    if (linha <= 0) linha = gridItens->Row();
    const tItemRecebimento it = ItemDaLinha(linha);
    // The three results come from the cell values as rounded for display, so they agree with what
    // the user sees.
    gridItens->SetCells(cSubtotal, linha, texto2(SubtotalItem(it)));
    gridItens->SetCells(cValorIcms, linha, texto2(ValorIcmsItem(it)));
    gridItens->SetCells(cTributacao, linha, TributacaoItem(it));
}

// Takes a snapshot of the screen; changing the returned record does not change the screen. Rows
// are read in grid order, which rateiaNosItens relies on when it writes them back.
tRecebimento TFormCompraRecebimento::Recebimento() const
{
    tRecebimento r;
    r.codigo = codCompra_;
    r.posicaoOriginal = posicaoOriginal_;
    r.ajusteFiscal = ajusteFiscal;
    r.modelo = edtTipoNota->currentText().left(2);
    r.numero = edtNumero->text().trimmed().toLongLong();
    r.serie = edtSerie->text().trimmed();
    r.fornec = edtFornec->text().trimmed().toInt();
    r.emissao = edtEmissao->Data();
    r.dtEntrada = edtDtEntrada->Data();
    // The first letter is the stored code: V, P or B. The comparisons in salvar and
    // aplicaRecebimento use the same letters, so the captions must keep their initials.
    r.pagto = boxFormaPagto->currentText().left(1);
    // With EST_QUANTLOC the record carries no store or depot letter; otherwise index 0 gives L and
    // index 1 gives D.
    r.estoque = tConfig::EST_QUANTLOC() ? QString() : (boxEstoque->currentIndex() == 0 ? QStringLiteral("L") : QStringLiteral("D"));
    // The list index 0 to 2 becomes regime 1 to 3; aplicaRecebimento subtracts the one again.
    r.crt = edtCRT->currentIndex() + 1;
    r.chave = edtChaveNfe->text().trimmed();
    r.obs = edtObs->text().trimmed();
    r.valorItens = edtValorItens->Valor();
    r.freteC = edtFreteC->Valor();
    r.freteN = edtFreteN->Valor();
    r.seguro = edtSeguro->Valor();
    r.ipi = edtIPI->Valor();
    r.baseIcms = edtBaseIcms->Valor();
    r.valorIcms = edtValorIcms->Valor();
    r.baseSubst = edtBaseSubst->Valor();
    r.valorSubst = edtValorSubst->Valor();
    r.outros = edtOutros->Valor();
    r.desconto = edtDesconto->Valor();
    r.icmsRet = edtIcmsRet->Valor();
    r.valorTot = edtTotalNota->Valor();
    r.valorFcp = edtValorFcp->Valor();
    r.pis = edtPIS->Valor();
    r.cofins = edtCOFINS->Valor();
    r.outrosCustos = edtOutrosCustos->Valor();
    r.ratFrete = BoxRateioFreteC->currentText().left(1);
    r.naoAtuCusto = BoxAtuCustoItens->isChecked();
    r.naoAtuEstoque = boxAtuEstoque->isChecked();
    // The order number comes from the field and not from pedido_, which is why salvar runs
    // edtPedidoExit before it reads the screen.
    r.pedido = edtPedido->text().trimmed().toInt();
    r.supervisorFornecedor = supervisorFornecedor_;
    // Row 0 is the heading, so the items begin at row 1.
    if (!gridItens->Vazia())
        for (int l = 1; l < gridItens->RowCount(); ++l) r.itens << ItemDaLinha(l);
    return r;
}

// Totals the items and compares them with the header. With true it first writes IPI, item value
// and note total into the header; with false the header stays as typed and just the strip changes.
void TFormCompraRecebimento::AtualizaCalculo(bool atualizaCabecalho)
{
    const tRecebimento r = Recebimento();
    const tTotaisRecebimento t = TotalizaRecebimento(r);
    if (atualizaCabecalho) {
        edtIPI->SetValor(t.ipi);
        edtValorItens->SetValor(t.itens);
        edtTotalNota->SetValor(t.total);
    }
    // Read again because the block above may have changed the header; comparing with the first
    // snapshot would colour labels by old values.
    const tRecebimento h = Recebimento();
    struct Rotulo
    {
        const char *nome;
        Currency valor;
        Currency cabecalho;
    };
    const Rotulo rotulos[] = {{"Base ICMS", t.baseIcms, h.baseIcms}, {"Valor ICMS", t.valorIcms, h.valorIcms},
                              {"IPI", t.ipi, h.ipi},                  {"Itens", t.itens, h.valorItens},
                              {"Total", t.total, h.valorTot},         {"Base ST", t.baseSt, h.baseSubst},
                              {"Valor ST", t.valorSt, h.valorSubst},  {"Desconto", t.desconto, h.desconto},
                              {"Outros", t.outros, h.outros},         {"Frete", t.frete, h.freteN},
                              {"Seguro", t.seguro, h.seguro},         {"FCP ST", t.fcp, h.valorFcp},
                              {"PIS", t.pis, h.pis},                  {"COFINS", t.cofins, h.cofins}};
    // side by side in their layout lines, "| " between them
    for (int i = 0; i < totalizadores.size(); ++i) {
        // Index 0 and index 7 begin a line and get no separator; the others start with "| ".
        totalizadores[i]->setText(QStringLiteral("%1%2: %3")
                                      .arg(i % 7 == 0 ? QString() : QStringLiteral("| "), QString::fromUtf8(rotulos[i].nome),
                                           CurrToStr2(rotulos[i].valor)));
        // Blue marks a total of the items that differs from the value in the header, so the user
        // sees where the note and its lines disagree.
        totalizadores[i]->setStyleSheet(rotulos[i].valor != rotulos[i].cabecalho ? QStringLiteral("color: blue") : QString());
    }
    lblItens->setText(QStringLiteral("%1 Itens Lançados.").arg(t.quantidadeItens));
    lblItens->setVisible(t.itens > Currency(1));
}

// Adds an item (mode 1) or edits the current row (mode 2) and returns true once the row has been
// written. The supplier and its state are required first, because the tax proposal and the item
// dialog work with the state.
bool TFormCompraRecebimento::RegistroItem(int modo)
{
    if (edtFornec->text().trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Fornecedor\"."));
    if (edtUfFornec->text().trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Estado do Fornecedor\"."));
    if (modo == 2 && gridItens->Vazia()) Aviso(QStringLiteral("Registro não encontrado."));
    tItemRecebimento it;
    if (modo == 2) {
        it = ItemDaLinha(gridItens->Row());
    } else {
        // The next number is shown but not yet taken; seqItem_ goes up after the confirmation, so
        // a cancelled item uses none.
        it.seq = seqItem_ + 1;
        // the CFOP and CST of the items typed before it; the item screen
        // proposes those of the product for the first
        const tRecebimento r = Recebimento();
        PropoeTributosItem(it, r.itens, gridItens->Vazia() ? -1 : gridItens->Row() - 1, r.crt, edtUfFornec->text());
    }
    bool confirmado = false;
    if (editorItem()) {
        // The installed editor receives the item by reference and leaves its changes there; the
        // dialog branch copies them back with f.Item().
        confirmado = editorItem()(*this, modo, it);
    } else {
        TFormCompraRecebtoEditarItens f(this);
        f.SetTag(modo);
        f.SetCrt(edtCRT->currentIndex() + 1);
        f.SetUfFornecedor(edtUfFornec->text().trimmed());
        // The sale part is shown unless the setting is TRUE, so a blank setting shows it.
        f.SetMostraVenda(LeConfig(QStringLiteral("Compra_InativarAplicVnd")).trimmed().toUpper() != QLatin1String("TRUE"));
        f.SetTitulo(modo == 1 ? QStringLiteral("Lançamento de Item Avulso") : QStringLiteral("Alteração no Lançamento de Item"));
        // The storage place is asked for when stock is kept by EST_QUANTLOC and the receipt stands
        // on "Depósito", index 1.
        const bool local = tConfig::EST_QUANTLOC() && boxEstoque->currentIndex() == 1;
        if (local) {
            QStringList locais;
            est_ListaLocais(locais);
            f.boxLocalDep->addItems(locais);
        }
        f.boxLocalDep->setVisible(local);
        if (auto *l = f.Controle<QLabel>(QStringLiteral("lblLocalDep"))) l->setVisible(local);
        f.SetItem(it);
        if (modo == 2) {
            // The product of an existing row is fixed. The loop below lifts that for ajusteFiscal
            // when the same product stands in another row.
            f.edtCodigo->setEnabled(false);
            if (ajusteFiscal) {
                // These fields stay closed in ajusteFiscal, which leaves the other fields of the
                // item open to change.
                for (QWidget *w : std::initializer_list<QWidget *>{f.edtQuant, f.edtFator, f.boxLocalDep, f.edtTribSai, f.edtIcmVnd})
                    w->setEnabled(false);
                // a product that comes in another row too may be corrected here
                for (int l = 1; l < gridItens->RowCount(); ++l)
                    if (l != gridItens->Row() && ItemDaLinha(l).codprod == it.codprod) {
                        f.edtCodigo->setEnabled(true);
                        break;
                    }
            }
        }
        Dialogos::Executa(f);
        confirmado = f.itemConfirmado;
        if (confirmado) it = f.Item();
    }
    if (!confirmado) return false;
    // Taken as the row to rewrite; in mode 1 it is replaced by the row just added.
    int linha = gridItens->Row();
    if (modo == 1) {
        ++seqItem_;
        it.seq = seqItem_;
        linha = gridItens->Adicionar(QStringList());
    }
    // A tax operation chosen earlier through gridItensDblClick does not survive an edit: both
    // marks are emptied before the row is written and its "Tributação" derived again.
    it.codre.clear();
    it.codreAuto.clear();
    EscreveLinha(linha, it);
    gridItens->SetRow(linha);
    AtualizaCalculo(false);
    gridItens->setFocus();
    return true;
}

// The callers continue with their work right after this, so they depend on Aviso not returning.
void TFormCompraRecebimento::checaReparo()
{
    if (ajusteFiscal) Aviso(QStringLiteral("Indisponível na modalidade."));
}

void TFormCompraRecebimento::cF3Click()
{
    checaReparo();
    if (gridItens->Vazia()) return;
    if (!pergunta(QStringLiteral("Confirma exclusão do item \"%1\" ?").arg(gridItens->Cells(cDescricao, gridItens->Row())))) return;
    // seqItem_ is not lowered, so a deleted item's number is not given to the next one.
    gridItens->ExcluirLinha();
    AtualizaCalculo(false);
}

void TFormCompraRecebimento::cF4Click() { RegistroItem(2); }

void TFormCompraRecebimento::cF5Click()
{
    checaReparo();
    if (edtUfFornec->text().trimmed().isEmpty())
        Aviso(QStringLiteral("Estado informado no cadastro do fornecedor é desconhecido.\nVerifique o cadastro e tente novamente."));
    // A CNPJ with its punctuation has 18 characters, as in 00.000.000/0000-00, and a CPF has 14.
    // The state registration is thus checked for companies and skipped for individuals.
    if (edtCNPJ->text().trimmed().size() == 18 && !fisco_InscEstadualValida(inscricao_, edtUfFornec->text().trimmed()))
        Aviso(QStringLiteral("Inscrição Estadual informada é inválida."));
    // The dialog comes back for the next item until the user cancels. With an installed editor a
    // single item is asked for, because the second condition ends the loop after the first pass.
    while (RegistroItem(1) && !editorItem()) {
    }
}

// F6 calls this with arquivar true and F7 with false. The fields are checked and the record read,
// SalvarRecebimento does the saving, and then come the payables, the pricing, the yield report and
// the XML, each under its own condition. What the later steps need is kept in local variables,
// since closing or clearing the screen comes before them.
void TFormCompraRecebimento::salvar(bool arquivar)
{
    if (arquivar) checaReparo();
    ConfirmaControleAtivo();
    VerificaEdits({edtNumero, edtFornec, edtEmissao, edtSerie, edtDtEntrada},
                  {QStringLiteral("Número"), QStringLiteral("Fornecedor"), QStringLiteral("Emissão"), QStringLiteral("Série"),
                   QStringLiteral("Dt. Entrada")});
    // Both exit routines run once more in case the focus did not leave their fields. They may
    // change the supplier or the order, so the screen is read after them.
    edtFornecExit();
    edtPedidoExit();
    tRecebimento r = Recebimento();
    // the note file and the entry month as they stand before the save
    const QString xml = arquivoXml;
    const int mesEntrada = edtDtEntrada->Data().month();
    // Works on the copies because Novo clears arquivoXml and the date field before this is called.
    // Archiving with F6 leaves the XML alone.
    const auto arquivaXml = [&] {
        if (!arquivar) ArquivaEEnviaXmlCompra(xml, mesEntrada);
    };
    // SalvarRecebimento puts its questions to the user through these two functions: a supervisor's
    // release, and whether to go on when the goods differ from the order.
    tInteracaoRecebimento interacao;
    interacao.liberaSupervisor = [](const QString &texto) { return LiberacaoSupervisor(texto); };
    interacao.confirmaPedido = [this](int, const QList<tDiferencaPedido> &diferencas) {
        MostraDiferencasPedido(pedido_, diferencas, this);
        return pergunta(QStringLiteral("Deseja continuar?"));
    };
    // The guard's destructor copies the supervisor's code back to the screen even if saving
    // throws, so the next Recebimento carries the release already given. The lambda, called at
    // once, ends the guard's life together with the save.
    const int codigo = [&] {
        struct Guarda
        {
            TFormCompraRecebimento *f;
            tRecebimento *r;
            ~Guarda() { f->supervisorFornecedor_ = r->supervisorFornecedor; }
        } guarda{this, &r};
        return SalvarRecebimento(r, arquivar, interacao);
    }();
    // The question is the last condition, so it appears when it applies: a finalised receipt
    // outside ajusteFiscal, paid in instalments or with freight. A cash purchase with 50,00 of
    // contracted freight is asked about as well.
    if (!arquivar && !ajusteFiscal && (r.pagto == QLatin1String("P") || r.freteN + r.freteC > Currency()) &&
        pergunta(QStringLiteral("Lançar faturas de Contas a Pagar?")))
        AbreContasPagarCompra(codigo);
    // the slaughter yield the finalisation generated, printed once the screen is done
    const auto rendimentoAbate = [codigo] {
        if (LeConfig(QStringLiteral("EstRendimentoBovino")).trimmed().toUpper() != QLatin1String("TRUE")) return;
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT MIN(codigo) FROM est_mov_abate WHERE processo = :c"),
                     {{QStringLiteral("c"), codigo}}, &q);
        // MIN over no rows still returns one row, holding NULL. Testing for an empty result alone
        // would let a purchase without slaughter records through.
        if (!q.IsEmpty() && !q.Fields(0).IsNull()) est_RelatRendimentoAbate(q.Fields(0).AsInteger());
    };
    // Opened for one record, the screen closes after saving; the steps that follow use local
    // copies.
    if (Tag() > 0) {
        close();
        rendimentoAbate();
        arquivaXml();
        return;
    }
    // Runs before Novo, while the saved receipt is still on the screen.
    if (!arquivar && LeConfig(QStringLiteral("Compra_PrecificLancto")).trimmed().toUpper() == QLatin1String("TRUE"))
        AbrePrecificacaoCompra(codigo);
    Novo();
    rendimentoAbate();
    arquivaXml();
}

// Shows a stored receipt. The order of steps matters: aplicaRecebimento fills the fields, the
// original position is set after it, and habilita reads that position to lock the controls.
// FormShow has already run Novo, so the item numbers start at 1.
void TFormCompraRecebimento::carrega(int codigo)
{
    const tRecebimento r = CarregaRecebimento(codigo);
    if (r.codigo == 0) Aviso(QStringLiteral("Registro não encontrado."));
    aplicaRecebimento(r);
    codCompra_ = codigo;
    posicaoOriginal_ = r.posicaoOriginal;
    supervisorFornecedor_ = r.supervisorFornecedor;
    // A text here means the purchase was cancelled; the red label then shows the reason.
    const QString motivo = MotivoCancelamentoCompra(codigo);
    if (!motivo.isEmpty()) {
        lblCancelado->setText(QStringLiteral("Registro Cancelado:  ") + motivo);
        lblCancelado->show();
    }
    lblPosicao->setText(QStringLiteral("Posição: ") + TextoPosicaoCompra(posicaoOriginal_));
    // The order of a stored receipt can no longer be changed. Loading pedido_ lets edtPedidoExit
    // find the same number during salvar and skip another read.
    if (r.pedido > 0) {
        edtPedido->setText(QString::number(r.pedido));
        edtPedido->setReadOnly(true);
        pedido_ = CarregaPedidoCompra(r.pedido);
    }
    habilita();
    // True replaces the loaded IPI, item value and note total with those computed from the items.
    AtualizaCalculo(true);
    if (!gridItens->Vazia()) gridItens->SetRow(1);
}

// Fills the screen from a record, the reverse of Recebimento. It does not handle the order number,
// the position or the supervisor; carrega sets those.
void TFormCompraRecebimento::aplicaRecebimento(const tRecebimento &r)
{
    gridItens->Limpar();
    for (const auto &it : r.itens) {
        tItemRecebimento i = it;
        // Items are numbered afresh from the counter, whatever number they arrived with, which
        // keeps new items following on without a repeat.
        i.seq = ++seqItem_;
        EscreveLinha(gridItens->Adicionar(QStringList()), i);
    }
    edtFornec->setText(QString::number(r.fornec));
    mostraFornecedor(CarregaFornecedorCompra(r.fornec));
    // Looks for the entry that begins with the model code: "55" leads to "55 - NF-e". A code that
    // is not listed falls back to the first entry, model 01.
    const int modelo = [&] {
        for (int i = 0; i < kModelos.size(); ++i)
            if (kModelos[i].startsWith(r.modelo)) return i;
        return 0;
    }();
    edtTipoNota->setCurrentIndex(modelo);
    edtNumero->setText(QString::number(r.numero));
    edtSerie->setText(r.serie);
    edtEmissao->SetData(r.emissao);
    edtDtEntrada->SetData(r.dtEntrada);
    // A code other than P or B shows as "Vista"; the freight list further down falls back to
    // "Valor" in the same way.
    boxFormaPagto->setCurrentIndex(r.pagto == QLatin1String("P") ? 1 : r.pagto == QLatin1String("B") ? 2 : 0);
    // Anything but L, an empty letter included, selects "Depósito".
    boxEstoque->setCurrentIndex(r.estoque == QLatin1String("L") ? 0 : 1);
    edtCRT->setCurrentIndex(r.crt - 1);
    edtChaveNfe->setText(r.chave);
    edtObs->setText(r.obs);
    edtValorItens->SetValor(r.valorItens);
    edtFreteC->SetValor(r.freteC);
    edtFreteN->SetValor(r.freteN);
    edtSeguro->SetValor(r.seguro);
    edtIPI->SetValor(r.ipi);
    edtBaseIcms->SetValor(r.baseIcms);
    edtValorIcms->SetValor(r.valorIcms);
    edtBaseSubst->SetValor(r.baseSubst);
    edtValorSubst->SetValor(r.valorSubst);
    edtOutros->SetValor(r.outros);
    edtDesconto->SetValor(r.desconto);
    edtIcmsRet->SetValor(r.icmsRet);
    edtTotalNota->SetValor(r.valorTot);
    edtValorFcp->SetValor(r.valorFcp);
    edtPIS->SetValor(r.pis);
    edtCOFINS->SetValor(r.cofins);
    edtOutrosCustos->SetValor(r.outrosCustos);
    BoxRateioFreteC->setCurrentIndex(r.ratFrete == QLatin1String("P") ? 1 : r.ratFrete == QLatin1String("Q") ? 2 : 0);
    BoxAtuCustoItens->setChecked(r.naoAtuCusto);
    // A record saved with the option on shows the box even if the setting now hides it, so the
    // user can see why costs are not updated.
    BoxAtuCustoItens->setVisible(r.naoAtuCusto || tConfig::Liga(QStringLiteral("Compra_OpAtuCusto")));
    edtTipoNotaClick();
}

void TFormCompraRecebimento::habilita()
{
    const bool editavel = posicaoOriginal_ == QLatin1String("I") || posicaoOriginal_ == QLatin1String("A");
    pnlCabecalho_->setEnabled(editavel);
    pnlTotais_->setEnabled(editavel);
    for (const char *b : {"btnF3", "btnF5", "btnF6"})
        if (auto *w = Controle<QPushButton>(QString::fromLatin1(b))) w->setEnabled(editavel);
    for (const char *b : {"btnF4", "btnF7"})
        if (auto *w = Controle<QPushButton>(QString::fromLatin1(b))) w->setEnabled(editavel || ajusteFiscal);
    if (posicaoOriginal_ == QLatin1String("I"))
        for (QWidget *w : std::initializer_list<QWidget *>{edtFornec, edtCRT, edtEmissao, boxFormaPagto, boxEstoque}) w->setEnabled(false);
}

namespace {

// Spreads one of the note's values over its items once the user agrees, and
// rewrites the grid's lines and totals from the result; the value `campo`
// (when given) must have been typed, else `faltando` says so.
void rateiaNosItens(TFormCompraRecebimento &f, Currency tRecebimento::*campo, const char *faltando, const QString &aviso,
                    void (*rateio)(tRecebimento &))
{
    // The spread is done on a copy, so the grid stays untouched if a check fails or the user
    // declines.
    tRecebimento r = f.Recebimento();
    // A null campo skips the test, which is how a caller says that no value is required. Both
    // messages must end the routine before the question is asked.
    if (campo && (r.*campo).isZero()) Aviso(QString::fromUtf8(faltando));
    if (r.itens.isEmpty()) Aviso(QStringLiteral("Registro de itens vazio."));
    if (!TFormPadrao::pergunta(aviso)) return;
    rateio(r);
    // Item i came from grid row i + 1, and no row has been added or removed since, so each result
    // returns to its own line.
    for (int i = 0; i < r.itens.size(); ++i) f.EscreveLinha(i + 1, r.itens[i]);
    f.AtualizaCalculo(true);
}

} // namespace

void TFormCompraRecebimento::btnRateiaDescClick()
{
    rateiaNosItens(*this, &tRecebimento::desconto, "Desconto não informado.",
                   QStringLiteral("Este procedimento rateará o desconto informado nos itens.\nDeseja continuar?\n\nO uso indevido deste "
                                  "procedimento poderá implicar na dedução exata do valor do custo dos itens."),
                   RateiaDesconto);
}

void TFormCompraRecebimento::btnRateiaFreteClick()
{
    // Spreads the freight of the note, freteN; the contracted freight, freteC, is not touched
    // here.
    rateiaNosItens(*this, &tRecebimento::freteN, "Frete não informado.",
                   QStringLiteral("Este procedimento rateará o frete informado nos itens.\nDeseja continuar?"), RateiaFrete);
}

void TFormCompraRecebimento::btnRateiaSeguroClick()
{
    // No field is named, so the insurance is spread without asking for a typed value; a zero goes
    // to RateiaSeguro as well.
    rateiaNosItens(*this, nullptr, nullptr, QStringLiteral("Este procedimento rateará o seguro informado nos itens.\nDeseja continuar?"),
                   RateiaSeguro);
}

void TFormCompraRecebimento::btnRateiaOutrosClick()
{
    rateiaNosItens(*this, &tRecebimento::outros, "Valor em Outros não informado.",
                   QStringLiteral("Este procedimento rateará o valor em Outros informado nos itens.\nDeseja continuar?"), RateiaOutros);
}

void TFormCompraRecebimento::btnContasPagarClick()
{
    TQuery q;
    // Finds the payables through the purchase code in processo. FormShow hides the button while
    // there is no stored purchase.
    SQL_Consulta(QStringLiteral("SELECT docto, posicao, vencto, valor, valorab FROM pagar WHERE processo = :c ORDER BY vencto"),
                 {{QStringLiteral("c"), codCompra_}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    SQL_ExibeConsulta(q, QStringLiteral("Contas a Pagar"));
}

void TFormCompraRecebimento::Consulta1Click()
{
    const tPedidoCompra p = EscolhePedidoAberto();
    // A number above 0 makes mProcessaPedClick skip its own question; cancelling the pick gives 0
    // and nothing is attached.
    pedidoEscolhido_ = p.codigo;
    if (pedidoEscolhido_ > 0) mProcessaPedClick();
}

void TFormCompraRecebimento::mProcessaPedClick()
{
    edtFornec->setReadOnly(false);
    int numero = pedidoEscolhido_;
    if (numero < 1) {
        QString texto;
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Número do Pedido:"), texto) || texto.trimmed().isEmpty()) return;
        bool ok = false;
        // The conversion flag tells text that is not a number apart from a typed 0; both are
        // refused.
        numero = texto.trimmed().toInt(&ok);
        if (!ok || numero <= 0) Aviso(QStringLiteral("Número de Pedido não informado ou inválido."));
    }
    bool recompoe = true;
    // An empty grid needs no question. With items present, a "no" leaves items and supplier as
    // they are and just refreshes the totals.
    if (!gridItens->Vazia()) recompoe = pergunta(QStringLiteral("Deseja recompor o lançamento com base no Pedido?"));
    if (recompoe) {
        anexaItensPedido(numero);
        // The grid is tested and not the number of items added, so the message appears when there
        // is no item at all.
        if (gridItens->Vazia()) Aviso(QStringLiteral("Item não encontrado."));
        const tPedidoCompra p = CarregaPedidoCompra(numero);
        // The supplier is that of the order and becomes read-only, so it cannot drift from the
        // items. The field is unlocked at the top of this routine for the next order.
        edtFornec->setText(QString::number(p.fornec));
        edtFornecExit();
        edtFornec->setReadOnly(true);
    }
    if (!gridItens->Vazia()) gridItens->SetRow(1);
    AtualizaCalculo(true);
    edtTipoNota->setFocus();
}

// Acts in ajusteFiscal and on the "Tributação" column; a double click anywhere else is ignored.
void TFormCompraRecebimento::gridItensDblClick()
{
    if (!ajusteFiscal || gridItens->Vazia() || gridItens->currentColumn() != cTributacao) return;
    const int linha = gridItens->Row();
    int destino = -1;
    if (!AlteraTributosItem(gridItens->Cells(cCodigo, linha).toInt(), destino)) return;
    // Destination 3 hands the choice back to the system, marked "0". The others are marked "1" and
    // stored one higher: destination 0 is written as 1 and destination 2 as 3.
    if (destino == 3) {
        gridItens->SetCells(cOpFiscalAuto, linha, QStringLiteral("0"));
    } else {
        gridItens->SetCells(cOpFiscalAuto, linha, QStringLiteral("1"));
        gridItens->SetCells(cOpFiscal, linha, QString::number(destino + 1));
    }
    // "Tributação" is a derived cell, so it shows the new choice after this call.
    AtualizaCalculoLinha(linha);
}

// Enter on the factor column asks for a new factor; on any other column it does what a double
// click does.
void TFormCompraRecebimento::gridItensKeyPress()
{
    if (gridItens->Vazia()) return;
    if (gridItens->currentColumn() != cFator) {
        gridItensDblClick();
        return;
    }
    // An empty position is a receipt not yet saved. That and position A allow the change.
    if (!posicaoOriginal_.isEmpty() && posicaoOriginal_ != QLatin1String("A"))
        Aviso(QStringLiteral("Alteração do fator disponível somente para registros em Aberto."));
    const int linha = gridItens->Row();
    QString texto = gridItens->Cells(cFator, linha);
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o fator desejado:"), texto)) return;
    bool ok = false;
    Currency fator = ::StrToCurr2(texto, &ok);
    // Blank text is tested separately, so it is refused whatever the conversion reports for it.
    if (!ok || texto.trimmed().isEmpty()) Aviso(QStringLiteral("Fator não informado ou inválido."));
    // A typed 0 is taken as 1, so a zero factor is not written from here.
    if (fator.isZero()) fator = Currency(1);
    gridItens->SetCells(cFator, linha, CurrToStr2(fator, 3));
    AtualizaCalculoLinha(linha);
    // The row is computed first and the strip after it, because the strip is totalled from the
    // cells.
    AtualizaCalculo(false);
}

// Asks just for a new receipt that has items. Opened for a stored record, the screen closes
// without a question, which also lets salvar close it after saving.
bool TFormCompraRecebimento::FormCloseQuery()
{
    if (Tag() == 0 && !gridItens->Vazia()) return pergunta(QStringLiteral("Deseja abandonar o lançamento?"));
    return true;
}

/*
 * Keeps a wholesale order on screen in step with one shared document, the tve_Venda that
 * ve_Venda() returns, from a blank entry or a saved order through to saving and closing. The
 * header handlers look up what was typed, load it into that document and write the document's
 * values back to the screen. An item travels from the search result in CheckCadEstoque() through
 * incluiLinha, checaItem and lancaItemCorrente into the document, and the grid only mirrors it,
 * row by sequence number. procSubProcesso confirms the order, and processaF7 saves it and leaves
 * its code in codigoSalvo for printing and closing. The customer has to be known before an item
 * can be searched, and a user must also give the sales plan before including one.
 */
#include "sales/wholesale/UnitAt_PedLancto.h"

#include "sales/documento/DadosPedidoAtacado.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Regras.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAt_PedConfirmaOrc.h"
#include "sales/wholesale/UnitAt_ConsultaUltPrecoItem.h"
#include "sales/wholesale/UnitAt_PedFechto.h"
#include "sales/wholesale/UnitAt_PedFinal.h"
#include "sales/wholesale/UnitAt_PedLancto_AlteraItem.h"
#include "sales/TelasVendas.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "fiscal/nfe/FormatosNFe.h"
#include "frame/forms/Construcao.h"
#include "frame/app/Acoes.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringConverter>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Both hooks stay empty until their Set function installs them, so the callers here test them
// first and answer with a message when there is nothing to call.
ImpressaoPedido impressao;
AssociacaoProdutosImportados associacao;

bool liga(const char *chave) { return tConfig::Liga(QString::fromLatin1(chave)); }
Currency r2(Currency v) { return v.rounded(2); }
// Pads with zeros on the left to six digits, so 42 becomes 000042; a longer number is not cut.
QString num6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
QString dinheiro(Currency v) { return CurrToStr2(v); }
// Several amounts of the item line live only in label text, so reading one back gives the value as
// it was formatted for display.
Currency valorLabel(const QLabel *l) { return StrToCurr2(l->text()); }
// Turns the decimal point into a comma, so the text 12.50 is shown as 12,50.
QString percentual(Currency v)
{
    QString s = v.toDecimalText(2);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A building aid for montaTela: it pairs a grid layout with the widget that parents the cells. The
// widgets belong to that parent through Qt, so the Campo itself can be a local value that
// disappears when the screen is built.
struct Campo
{
    // A panel of the screen, named `nome` (unnamed when null), laid out as a
    // grid by the cells built on it.
    static Campo Painel(QWidget *tela, const char *nome)
    {
        auto *p = nome ? NovoControle<QWidget>(tela, nome) : new QWidget(tela);
        return {new QGridLayout(p), p};
    }
    // Painel fills the struct by position, so the layout has to stay declared before its parent
    // widget.
    QGridLayout *lay;
    QWidget *pai;
    QLabel *rotulo(const QString &t, int l, int c, int span = 1)
    {
        auto *r = new QLabel(t, pai);
        lay->addWidget(r, l, c, 1, span);
        return r;
    }
    QLabel *painel(const char *nome, int l, int c, int span = 1)
    {
        auto *r = new QLabel(pai);
        r->setObjectName(QString::fromLatin1(nome));
        r->setFrameShape(QFrame::StyledPanel);
        lay->addWidget(r, l, c, 1, span);
        return r;
    }
    QLineEdit *edit(const char *nome, int l, int c, int tamanho = 0, int span = 1)
    {
        QLineEdit *e = NovoEdit(pai, nome, tamanho);
        lay->addWidget(e, l, c, 1, span);
        return e;
    }
    // a caption at (l, c) and, beside it, its edit of up to `tamanho`
    // characters or its number edit of `decimais` places
    QLineEdit *rotuloEdit(const QString &t, const char *nome, int l, int c, int tamanho)
    {
        rotulo(t, l, c);
        return edit(nome, l, c + 1, tamanho);
    }
    TEditNum *rotuloNumero(const QString &t, const char *nome, int decimais, int l, int c)
    {
        rotulo(t, l, c);
        return numero(nome, decimais, l, c + 1);
    }
    // a caption at (l, c) and its panel beside it
    QLabel *rotuloPainel(const QString &t, const char *nome, int l, int c, int span = 1)
    {
        rotulo(t, l, c);
        return painel(nome, l, c + 1, span);
    }
    TEditNum *numero(const char *nome, int decimais, int l, int c, bool negativo = false)
    {
        TEditNum *e = NovoEditNum(pai, nome, decimais, negativo);
        lay->addWidget(e, l, c);
        return e;
    }
};

} // namespace

void SetImpressaoPedidoAtacado(ImpressaoPedido f) { impressao = std::move(f); }
// With no print hook installed it warns the user and returns without printing.
void ImprimirPedidoAtacado(int codigo, bool visualiza)
{
    if (!impressao) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    impressao(codigo, visualiza);
}
void SetAssociacaoProdutosImportados(AssociacaoProdutosImportados f) { associacao = std::move(f); }

// ---- construction ----------------------------------------------------------------

TFormAt_PedLancto::TFormAt_PedLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Pedido"));
    SetAfterNovo(true);
    SetModeDelete(true);
    SetSubProcesso(true);
    SetModePrint(true);
    SetModePosFinalizacao(true);
    montaTela();
}

// The object names given here matter beyond the layout: later code finds btnF4, btnCtrlO,
// btnImportaGrid, btnIncluir, btnAlteraPlanoVe, lblTitVolume, lblTitReptante and lblTransportRNTC
// by name through Controle(), so renaming one here means renaming it there.
void TFormAt_PedLancto::montaTela()
{
    auto *principal = new QVBoxLayout(pnlCampos());
    principal->setContentsMargins(0, 0, 0, 0);

    // toolbar of the extra actions
    auto *barra = new QHBoxLayout;
    // The click handler captures the member pointer by value, because the click comes long after
    // this function and its locals are gone.
    auto botao = [&](const char *nome, const QString &texto, const QString &dica, void (TFormAt_PedLancto::*acao)()) {
        TBotaoMenu *b = NovoBotaoDeBarra(pnlCampos(), barra, nome, texto, dica);
        AoClicarProtegido(b, [this, acao] { (this->*acao)(); });
        return b;
    };
    botao("btnF4", QStringLiteral("F4"), QStringLiteral("F4 - Editar lançamento do item."), &TFormAt_PedLancto::btnF4Click);
    botao("btnCtrlO", QStringLiteral("Orçamento"), QStringLiteral("Ctrl + O - Orçamento"), &TFormAt_PedLancto::btnCtrlOClick);
    botao("btnCtrlE", QStringLiteral("Últimos Preços"), QStringLiteral("Ctrl + E - Preço de Item em Últimos Pedidos"),
          &TFormAt_PedLancto::btnCtrlEClick);
    botao("btnCtrlT", QStringLiteral("Tabela de Preços"), QStringLiteral("Ctrl + T - Tabela de Preços"),
          &TFormAt_PedLancto::btnCtrlTClick);
    botao("btnCtrlV", QStringLiteral("Itens Vendidos"), QStringLiteral("Ctrl + V - Visualizar Itens Vendidos"),
          &TFormAt_PedLancto::btnCtrlVClick);
    botao("btnExtratoCli", QStringLiteral("Extrato"), QStringLiteral("Extrato de Cliente"),
          &TFormAt_PedLancto::btnExtratoCliClick);
    botao("btnImportaGrid", QStringLiteral("Importar"), QStringLiteral("Importa itens de Pedido de Compra"),
          &TFormAt_PedLancto::btnImportaGridClick);
    tbFechamento = botao("btnF2", QStringLiteral("F2 - Fechamento"), QStringLiteral("F2 - Fechamento"),
                         &TFormAt_PedLancto::btnF2Click);
    barra->addStretch();
    principal->addLayout(barra);

    // header
    Campo c = Campo::Painel(pnlCampos(), "pnlCabecalho");
    QWidget *cab = c.pai;
    QGridLayout *layC = c.lay;
    lblNumero = c.rotuloPainel(QStringLiteral("Número:"), "lblNumero", 0, 0);
    lblData = c.rotuloPainel(QStringLiteral("Data:"), "lblData", 0, 2);
    c.rotulo(QStringLiteral("Natureza:"), 0, 4);
    boxTipo = NovaLista(cab, "boxTipo", {QStringLiteral("F - Faturamento"), QStringLiteral("B - Bonificação"), QStringLiteral("O - Outros")});
    layC->addWidget(boxTipo, 0, 5);
    edtResp = c.rotuloEdit(QStringLiteral("Cliente:"), "edtResp", 1, 0, 6);
    lblNomeResp = c.painel("lblNomeResp", 1, 2, 3);
    // A framed label in spite of its prefix, as edtTrat is too; its click comes from the event
    // filter installed further down.
    edtNPedAb = c.painel("edtNPedAb", 1, 5);
    edtNPedAb->setToolTip(QStringLiteral("Pedidos em aberto"));
    edtFunario = c.rotuloEdit(QStringLiteral("Vendedor:"), "edtFunario", 2, 0, 6);
    lblNomeFunario = c.painel("lblNomeFunario", 2, 2, 3);
    // Named so that FormShow can hide the caption together with the field and its name panel.
    c.rotulo(QStringLiteral("Representante:"), 3, 0)->setObjectName(QStringLiteral("lblTitReptante"));
    edtReptante = c.edit("edtReptante", 3, 1, 6);
    lblNomeReptante = c.painel("lblNomeReptante", 3, 2, 3);
    edtPlanove = c.rotuloEdit(QStringLiteral("Plano de Venda:"), "edtPlanove", 4, 0, 6);
    lblNomePlano = c.painel("lblNomePlano", 4, 2, 2);
    edtTrat = c.painel("edtTrat", 4, 4, 2);
    auto *alteraPlano = NovoBotao(cab, "btnAlteraPlanoVe", QStringLiteral("Alterar o Plano de Venda"));
    layC->addWidget(alteraPlano, 4, 6);
    AoClicarProtegido(alteraPlano, [this] { btnAlteraPlanoVeClick(); });
    lblLocal = c.rotulo(QStringLiteral("Local para Baixa de Estoque:"), 5, 0);
    boxLocal = NovoControle<QComboBox>(cab, "boxLocal");
    layC->addWidget(boxLocal, 5, 1, 1, 2);
    lblCancelado = c.painel("lblCancelado", 5, 3, 2);
    lblMotivo = c.painel("lblMotivo", 5, 5, 2);
    // credit panel
    lblPosicao = c.rotuloPainel(QStringLiteral("Posição:"), "lblPosicao", 0, 7);
    lblCredito = c.rotuloPainel(QStringLiteral("Crédito:"), "lblCredito", 1, 7);
    lblLimite = c.rotuloPainel(QStringLiteral("Limite:"), "lblLimite", 2, 7);
    lblDisponivel = c.rotuloPainel(QStringLiteral("Disponível:"), "lblDisponivel", 3, 7);
    lblVencido = c.rotuloPainel(QStringLiteral("Vencido:"), "lblVencido", 4, 7);
    lblAVencer = c.rotuloPainel(QStringLiteral("A Vencer:"), "lblAVencer", 5, 7);
    lblDebitoTot = c.rotuloPainel(QStringLiteral("Débito Tot.:"), "lblDebitoTot", 6, 7);
    lblCpfCgc = c.rotuloPainel(QStringLiteral("CPF/CNPJ:"), "lblCpfCgc", 6, 0, 2);
    lblSegto = c.painel("lblSegto", 6, 3, 2);
    // the value panels keep room for what they will show once a customer or
    // a product is read
    for (QLabel *l : {lblPosicao, lblCredito, lblLimite, lblDisponivel, lblVencido, lblAVencer, lblDebitoTot})
        l->setMinimumWidth(90);
    principal->addWidget(cab);

    pnlObsCliente = NovoControle<QWidget>(pnlCampos(), "pnlObsCliente");
    auto *layO = new QHBoxLayout(pnlObsCliente);
    lblObsCliente = NovoRotulo(pnlObsCliente, "lblObsCliente");
    lblObsCliente->setWordWrap(true);
    layO->addWidget(lblObsCliente, 1);
    auto *fechaObs = NovoBotao(pnlObsCliente, "btnFechaObsCliente", QStringLiteral("X"));
    // Only hides the panel; edtRespExit shows it again when a customer with a note is read.
    connect(fechaObs, &QPushButton::clicked, pnlObsCliente, &QWidget::hide);
    layO->addWidget(fechaObs);
    principal->addWidget(pnlObsCliente);

    // item line
    Campo i = Campo::Painel(pnlCampos(), "pnlItem");
    pnlItem = i.pai;
    QGridLayout *layI = i.lay;
    i.rotulo(QStringLiteral("Código:"), 0, 0);
    edtCodProd = i.edit("edtCodProd", 1, 0, 40);
    i.rotulo(QStringLiteral("Descrição:"), 0, 1);
    lblNomeProd = i.painel("lblNomeProd", 1, 1);
    i.rotulo(QStringLiteral("Un.:"), 0, 2);
    lblUn = i.painel("lblUn", 1, 2);
    i.rotulo(QStringLiteral("Volume:"), 0, 3)->setObjectName(QStringLiteral("lblTitVolume"));
    edtVolume = i.edit("edtVolume", 1, 3, 20);
    i.rotulo(QStringLiteral("Quantidade:"), 0, 4);
    edtQuantProd = i.numero("edtQuantProd", 3, 1, 4);
    i.rotulo(QStringLiteral("Unitário:"), 0, 5);
    edtUnitario = i.numero("edtUnitario", 2, 1, 5);
    i.rotulo(QStringLiteral("Desc./Acrés.:"), 0, 6);
    // The "$" entry has to stay first: edtCodProdExit and edtQuantProdExit select it by index 0,
    // and the subtotal compares the current text with "%".
    boxTpDescAcres = NovaLista(pnlItem, "boxTpDescAcres", {QStringLiteral("$"), QStringLiteral("%")});
    layI->addWidget(boxTpDescAcres, 1, 6);
    // The one number edit of the item line created with the negative flag, since a discount is
    // held as a negative amount and a surcharge as a positive one.
    edtDescAcres = i.numero("edtDescAcres", 2, 1, 7, true);
    i.rotulo(QStringLiteral("Subtotal:"), 0, 8);
    lblSubtotal = i.painel("lblSubtotal", 1, 8);
    auto *incluir = NovoBotao(pnlItem, "btnIncluir", QStringLiteral("Incluir"));
    layI->addWidget(incluir, 1, 9);
    AoClicarProtegido(incluir, [this] { btnIncluirClick(); });
    lblQtLoja = i.rotuloPainel(QStringLiteral("Qt.Loja:"), "lblQtLoja", 2, 0);
    lblQtDep = i.rotuloPainel(QStringLiteral("Qt.Depósito:"), "lblQtDep", 2, 2);
    lblEstMin = i.rotuloPainel(QStringLiteral("Est.Mínimo:"), "lblEstMin", 2, 4);
    lblVariacao = i.rotuloPainel(QStringLiteral("Variação:"), "lblVariacao", 2, 6);
    lblPrecoBruto = i.painel("lblPrecoBruto", 2, 8);
    lblMultiplo = i.painel("lblMultiplo", 2, 9);
    lblPesoItemB = i.painel("lblPesoItemB", 3, 8);
    lblPesoItemL = i.painel("lblPesoItemL", 3, 9);
    // Hidden but still in use: lblPrecoBruto stores the table price from which edtQuantProdExit
    // works out the variation.
    for (QLabel *oculto : {lblPrecoBruto, lblMultiplo, lblPesoItemB, lblPesoItemL}) oculto->hide();
    lblNomeProd->setMinimumWidth(220);
    lblUn->setMinimumWidth(30);
    lblSubtotal->setMinimumWidth(80);
    principal->addWidget(pnlItem);

    // freight
    Campo f = Campo::Painel(pnlCampos(), "pnlFrete");
    pnlFrete = f.pai;
    QGridLayout *layF = f.lay;
    f.rotulo(QStringLiteral("Frete:"), 0, 0);
    // The first character of each entry is what fretePedido stores as the mode: "S" for no
    // freight, then the digits 0 to 4. mostraPedidoSalvo turns the digit back into an index by
    // adding one, so the order and the leading characters must stay as they are.
    boxFreteModo = NovaLista(pnlFrete, "boxFreteModo", {QStringLiteral("Sem Frete"), QStringLiteral("0- Frete por conta do Remetente (CIF) "),
                            QStringLiteral("1- Frete por conta do Destinatário (FOB) "),
                            QStringLiteral("2- Frete por conta de Terceiros "),
                            QStringLiteral("3- Próprio por conta do Remetente "),
                            QStringLiteral("4- Próprio por conta do Destinatário ")});
    layF->addWidget(boxFreteModo, 0, 1, 1, 3);
    edtTransport = f.rotuloEdit(QStringLiteral("Transportador:"), "edtTransport", 1, 0, 6);
    lblNomeTransport = f.painel("lblNomeTransport", 1, 2, 2);
    edtPlaca = f.rotuloEdit(QStringLiteral("Placa:"), "edtPlaca", 2, 0, 8);
    edtUF = f.rotuloEdit(QStringLiteral("UF:"), "edtUF", 2, 2, 2);
    auto *rntc = f.rotulo(QStringLiteral("RNTC:"), 3, 0);
    rntc->setObjectName(QStringLiteral("lblTransportRNTC"));
    edtRNTC = f.edit("edtRNTC", 3, 1, 20);
    edtVolQtd = f.rotuloNumero(QStringLiteral("Qt.Volumes:"), "edtVolQtd", 0, 4, 0);
    edtEspecie = f.rotuloEdit(QStringLiteral("Espécie:"), "edtEspecie", 4, 2, 25);
    edtMarca = f.rotuloEdit(QStringLiteral("Marca:"), "edtMarca", 5, 0, 30);
    edtNumeracao = f.rotuloEdit(QStringLiteral("Numeração:"), "edtNumeracao", 5, 2, 30);
    edtPesoB = f.rotuloNumero(QStringLiteral("Peso Bruto:"), "edtPesoB", 3, 6, 0);
    edtPesoL = f.rotuloNumero(QStringLiteral("Peso Líquido:"), "edtPesoL", 3, 6, 2);
    principal->addWidget(pnlFrete);

    // totals, release and memos
    Campo r = Campo::Painel(pnlCampos(), nullptr);
    QWidget *rod = r.pai;
    QGridLayout *layR = r.lay;
    lblTotItens = r.rotuloPainel(QStringLiteral("Total de Itens:"), "lblTotItens", 0, 0);
    lblDAItens = r.rotuloPainel(QStringLiteral("D./A. Itens:"), "lblDAItens", 0, 2);
    lblPercDAItens = r.painel("lblPercDAItens", 0, 4);
    lblDescAcres = r.rotuloPainel(QStringLiteral("Desc./Acrés.:"), "lblDescAcres", 0, 5);
    lblTotal = r.rotuloPainel(QStringLiteral("Total:"), "lblTotal", 0, 7);
    r.rotulo(QStringLiteral("Observações:"), 1, 0);
    edtObs = NovoControle<QPlainTextEdit>(rod, "edtObs");
    edtObs->setMaximumHeight(50);
    layR->addWidget(edtObs, 1, 1, 1, 4);
    r.rotulo(QStringLiteral("Obs. Nota Fiscal:"), 1, 5);
    edtObsNf = NovoControle<QPlainTextEdit>(rod, "edtObsNf");
    edtObsNf->setMaximumHeight(50);
    layR->addWidget(edtObsNf, 1, 6, 1, 3);
    pnlLiberado = NovoControle<QWidget>(rod, "pnlLiberado");
    auto *layL = new QHBoxLayout(pnlLiberado);
    layL->addWidget(new QLabel(QStringLiteral("Pedido liberado por:"), pnlLiberado));
    lblLiberado = NovoRotulo(pnlLiberado, "lblLiberado");
    layL->addWidget(lblLiberado, 1);
    layR->addWidget(pnlLiberado, 2, 0, 1, 9);
    principal->addWidget(rod);
    lblStatus = NovoRotulo(pnlCampos(), "lblStatus");
    principal->addWidget(lblStatus);
    // the open-orders amount and the RNTC title answer a click
    edtNPedAb->installEventFilter(this);
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter instead.
    rntc->installEventFilter(this);

    // The order of these nineteen headings must match the column constants (cCodigo, cEan and so
    // on) and the list of values that lancarNoGrid writes by position.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Cód. Barras"), QStringLiteral("Descrição"),
                        QStringLiteral("Un."), QStringLiteral("Volume"), QStringLiteral("Quantidade"),
                        QStringLiteral("Cód. Lote"), QStringLiteral("Lote"), QStringLiteral("Saldo"),
                        QStringLiteral("Unitário"), QStringLiteral("Desc./Acrés."), QStringLiteral("Unitário Líq."),
                        QStringLiteral("Subtotal"), QStringLiteral("Devolvido"), QStringLiteral("Total (R$)"),
                        QStringLiteral("Preço Bruto"), QStringLiteral("FlagOp"), QStringLiteral("Seq."),
                        QStringLiteral("Local para Baixa de Estoque")});

    // editingFinished also fires when focus leaves an unchanged edit, so the lookups run only
    // after real typing. The three number edits always run, to keep the subtotal current. The
    // modified mark is cleared before the action, so Enter followed by loss of focus does not
    // repeat a lookup.
    auto saida = [this](QLineEdit *e, void (TFormAt_PedLancto::*acao)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, acao] {
            if (e->isModified() || e == edtQuantProd || e == edtUnitario || e == edtDescAcres) {
                e->setModified(false);
                ExecutaProtegido([this, acao] { (this->*acao)(); });
            }
        });
    };
    saida(edtResp, &TFormAt_PedLancto::edtRespExit);
    saida(edtFunario, &TFormAt_PedLancto::edtFunarioExit);
    saida(edtReptante, &TFormAt_PedLancto::edtReptanteExit);
    saida(edtPlanove, &TFormAt_PedLancto::edtPlanoveExit);
    saida(edtCodProd, &TFormAt_PedLancto::edtCodProdExit);
    saida(edtQuantProd, &TFormAt_PedLancto::edtQuantProdExit);
    // Quantity, unit price and discount share one handler because each of them changes the same
    // subtotal.
    saida(edtUnitario, &TFormAt_PedLancto::edtQuantProdExit);
    saida(edtDescAcres, &TFormAt_PedLancto::edtQuantProdExit);
    connect(boxTpDescAcres, &QComboBox::currentIndexChanged, this,
            [this] { ExecutaProtegido([this] { boxTpDescAcresChange(); }); });
    connect(boxFreteModo, &QComboBox::currentIndexChanged, this,
            [this] { ExecutaProtegido([this] { boxFreteModoChange(); }); });
    connect(edtUF, &QLineEdit::editingFinished, this, [this] {
        // a state typed must be one the note can carry
        const QString uf = edtUF->text().trimmed().toUpper();
        edtUF->setText(uf);
        // An unknown state brings the focus back but leaves the text for correction; an empty one
        // is accepted.
        if (!uf.isEmpty() && CodigoIBGEdaUF(uf) == 0) edtUF->setFocus();
    });
    connect(edtTransport, &QLineEdit::editingFinished, this, [this] {
        ExecutaProtegido([this] {
            const int t = StrToInt2(edtTransport->text());
            lblNomeTransport->clear();
            if (t <= 0) return;
            TQuery q;
            at_TransportadorDoPedido(t, q);
            if (q.IsEmpty()) return;
            lblNomeTransport->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
            const struct { QLineEdit *e; const char *campo; } copia[] = {
                {edtPlaca, "trans_placa"}, {edtUF, "trans_uf"}, {edtRNTC, "trans_rntc"}};
            // Fills only the fields that are still blank, so a plate, state or RNTC typed by the
            // user or saved with the order wins over the carrier's register.
            for (const auto &k : copia)
                if (k.e->text().trimmed().isEmpty())
                    k.e->setText(q.FieldByName(QString::fromLatin1(k.campo)).AsString().trimmed());
        });
    });
}

bool TFormAt_PedLancto::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true ends the event here; whatever is not a release on one of these two labels
    // goes on to the base form.
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == edtNPedAb) {
            ExecutaProtegido([this] { edtNPedAbClick(); });
            return true;
        }
        if (objeto == Controle(QStringLiteral("lblTransportRNTC"))) {
            Alo(QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)\nCampo Opcional."));
            return true;
        }
    }
    return TFormRegLancto::eventFilter(objeto, evento);
}

// ---- show, new and saved orders -------------------------------------------------

int TFormAt_PedLancto::localIndex() const { return boxLocal->currentIndex() < 0 ? 0 : boxLocal->currentIndex(); }

// Adapts the controls to the configuration first, then takes one of three routes: an order already
// filled by a generator, a new order, or the saved order whose code is in Tag.
void TFormAt_PedLancto::FormShow()
{
    const ValoresIniciais &ini = SessaoAtual().inicio;
    const bool localPorPedido = ini.localPorPedido;
    lblLocal->setVisible(true);
    boxLocal->setVisible(true);
    boxLocal->clear();
    if (localPorPedido) {
        QStringList locais;
        est_ListaLocais(locais);
        boxLocal->addItems(locais);
        // An index below zero would leave no place chosen, and both the balance check and the save
        // read the place from this box.
        if (boxLocal->currentIndex() < 0 && boxLocal->count() > 0) boxLocal->setCurrentIndex(0);
    } else {
        boxLocal->addItems({QStringLiteral("Loja"), QStringLiteral("Depósito")});
        lblLocal->setVisible(false);
        boxLocal->setVisible(false);
    }
    pnlFrete->setVisible(liga("AtFreteNoPedido"));
    boxFreteModo->setCurrentIndex(0);
    habilitaFrete();
    const bool rep = tConfig::AtPedInfoRep();
    for (QWidget *w : {static_cast<QWidget *>(edtReptante), static_cast<QWidget *>(lblNomeReptante),
                       Controle(QStringLiteral("lblTitReptante"))})
        w->setVisible(rep);
    const bool volume = !liga("AtVolInativoPed");
    edtVolume->setVisible(volume);
    Controle(QStringLiteral("lblTitVolume"))->setVisible(volume);
    // Columns given -1 are still filled: btnF3Click and btnF4Click read cSeq to find the item of a
    // row, so such a column cannot simply be dropped from the grid.
    QList<int> larguras;
    for (int k = 0; k < cColunas; ++k) larguras << 80;
    larguras[cEan] = 110;
    larguras[cDescricao] = 260;
    larguras[cVolume] = volume ? 60 : -1;
    larguras[cCodLote] = -1;
    larguras[cLote] = tConfig::EST_LOTE() ? 100 : -1;
    larguras[cSaldo] = -1;
    larguras[cDevolvido] = larguras[cTotal] = larguras[cFlagOp] = larguras[cSeq] = -1;
    larguras[cLocal] = localPorPedido ? 160 : -1;
    grid()->SetLarguras(larguras);
    // Without the right to change prices the edit is read-only and also leaves the tab order, so
    // the user goes straight from quantity to discount.
    const bool alteraPreco = liga("AtAlterPrecoVnd");
    edtUnitario->setReadOnly(!alteraPreco);
    edtUnitario->setFocusPolicy(alteraPreco ? Qt::StrongFocus : Qt::NoFocus);
    edtFunario->setEnabled(!liga("AtAlterPedFunario"));
    Controle(QStringLiteral("btnF4"))->hide();
    // Zero for a new order. A value below one later tells the handlers that the order has not been
    // saved yet, which limits the seller search and opens the discount checks.
    codigoSalvo = Tag();
    tbFechamento->setVisible(Tag() > 0);

    // The flag is copied and cleared before anything is shown, so from here on the form behaves as
    // one driven by a user: incluiLinha asks for the plan again and limpaLinhaItem moves the
    // focus. The route below calls TFormPadrao directly, bypassing the start made by the nearer
    // base.
    const bool conduzindo = conduzido;
    conduzido = false;
    if (conduzindo) {
        // the generator already filled the order: show it as it stands
        TFormPadrao::FormShow();
        atuTot();
        return;
    }
    TFormRegLancto::FormShow();
    // Comes after the base form's own show, so the saved order is the last thing written to the
    // fields.
    if (Tag() > 0) mostraPedidoSalvo();
}

// Resets the shared document first and the screen afterwards, because atuTot and the fields below
// take their values from the new document.
void TFormAt_PedLancto::ProcAfterNovo()
{
    // Tells edtRespExit that the order has been started, so a generator's next push of a customer
    // does not start it over.
    iniciado_ = true;
    ve_NovaVenda();
    est_LimpaItensLancados();
    tve_Venda &v = ve_Venda();
    v.operacao = QStringLiteral("PE");
    v.entrega = at_FechamentoAposLanctoLembrado();
    v.codUser = SessaoAtual().codUsuario;
    v.posicao = QStringLiteral("A");
    v.frete = Currency(0);
    if (v.tipo.isEmpty()) v.tipo = QStringLiteral("F");
    editavel = true;
    respLembrado_ = 0;
    tabelasSegmento_ = 0;
    pnlObsCliente->hide();
    pnlLiberado->hide();
    LimparCampos();
    for (QLabel *l : {lblNomeResp, lblNomeFunario, lblNomeReptante, lblNomePlano, lblNomeProd, lblUn, lblCredito,
                      lblLimite, lblCpfCgc, lblSegto, lblDisponivel, lblVencido, lblAVencer, lblDebitoTot, lblPosicao,
                      lblQtLoja, lblQtDep, lblEstMin, lblVariacao, lblSubtotal, lblPrecoBruto, lblMultiplo,
                      lblNumero, lblCancelado, lblMotivo, lblNomeTransport})
        l->clear();
    edtObs->clear();
    edtObsNf->clear();
    // ComboBoxLocate can answer with a negative index; the first entry, "F", is then selected.
    boxTipo->setCurrentIndex(std::max(0, ComboBoxLocate(boxTipo, v.tipo)));
    atuTot();
    // A user tied to a seller always sells under that name: the code is filled in and the edit is
    // read-only. The name is read from the document, so ve_NovaVenda has to run before this.
    const int vendedor = SessaoAtual().vendedorUsuario;
    if (vendedor > 0) {
        edtFunario->setText(QString::number(vendedor));
        lblNomeFunario->setText(v.vendedor.nome);
    }
    edtFunario->setReadOnly(vendedor > 0);
    // Loading a quotation or a saved order hides some of these buttons, so each new order has to
    // bring them back.
    for (const char *nome : {"btnF3", "btnCtrlO", "btnImportaGrid"}) Controle(QString::fromLatin1(nome))->show();
    edtResp->setEnabled(true);
    lblData->setText(v.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edtReptante->setEnabled(true);
    pnlItem->show();
    // With the two fixed places, index 0 is Loja and 1 is Depósito. Under AtPedDep the box must
    // start on Depósito, since processaF7 refuses to save with "L".
    if (!SessaoAtual().inicio.localPorPedido && boxLocal->count() > 1)
        boxLocal->setCurrentIndex(tConfig::AtPedDep() ? 1 : 0);
    // A generator can fill the form before it is on screen, and then there is no field to focus.
    if (edtResp->isVisible()) edtResp->setFocus();
}

// The order of the steps matters: load the document, decide whether it can be edited, fill the
// codes, run the exits that bring names and credit, then freight and grid, and only at the end
// enable the controls, since some of the earlier steps change them.
void TFormAt_PedLancto::mostraPedidoSalvo()
{
    Controle(QStringLiteral("btnCtrlO"))->hide();
    Controle(QStringLiteral("btnImportaGrid"))->hide();
    const int codigo = Tag();
    ve_CarregaPedido(codigo);
    tve_Venda &v = ve_Venda();
    if (v.codigo != codigo) Aviso(QStringLiteral("Pedido não encontrado."));
    QString titulo = QStringLiteral("Pedido nº ") + num6(v.codOff);
    if (SessaoAtual().variasFiliais) {
        tDaoFilial f;
        if (f.Carrega(v.codFil)) titulo += QStringLiteral(" - Filial: ") + f.GetNome() + QStringLiteral("  [") + f.GetCNPJ() + u']';
    }
    setWindowTitle(titulo);
    // Position "X" gets its own treatment throughout: its stock place is locked, F4 is offered,
    // its customer may be changed, and procSubProcesso skips the credit and stock checks.
    const bool externo = v.posicao == QLatin1String("X");
    boxLocal->setEnabled(!externo);
    Controle(QStringLiteral("btnF4"))->setVisible(externo);
    lblNumero->setText(num6(v.codOff));
    lblData->setText(v.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    boxTipo->setCurrentIndex(std::max(0, ComboBoxLocate(boxTipo, v.tipo)));
    edtResp->setText(QString::number(v.cliente.codigo));
    // Remembered before edtRespExit runs below, so the exit sees the same customer and neither
    // drops the supervisor's release nor asks for a new one just for opening the order.
    respLembrado_ = v.cliente.codigo;
    edtFunario->setText(v.vendedor.codigo > 0 ? QString::number(v.vendedor.codigo) : QString());
    edtReptante->setText(v.reptante.codigo > 0 ? QString::number(v.reptante.codigo) : QString());
    lblNomeReptante->setText(v.reptante.nome);
    edtPlanove->setText(v.plano.codigo > 0 ? QString::number(v.plano.codigo) : QString());
    if (!v.cancelado.trimmed().isEmpty()) {
        lblCancelado->setText(QStringLiteral("Venda Cancelada em ") + v.cancelado.trimmed() + u'.');
        lblMotivo->setText(QStringLiteral("Motivo: ") +
                           (v.motivo.trimmed().isEmpty() ? QStringLiteral("NÃO INFORMADO.") : v.motivo.trimmed()));
    }
    mostraLiberacao();
    // may it be changed?
    editavel = externo || (liga("AtAlterPed") && v.posicao == QLatin1String("A"));
    // Orders in position "A" need the AtAlterPed setting, and a linked invoice locks them when
    // AtAlterPedNFeVinculada is on. Orders in "X" pass over this test.
    if (editavel && !externo && liga("AtAlterPedNFeVinculada") && NumeroNotaDaVenda(codigo) > 0) editavel = false;
    // Receivables found by this query lock the order whatever its position, "X" included.
    if (editavel) {
        TQuery q;
        at_ReceberQueTravaPedido(codigo, q);
        if (!q.IsEmpty()) editavel = false;
    }
    // A release given for the order as saved does not cover changes made now, so the supervisor is
    // forgotten and the checks at the end may ask again.
    if (editavel) v.codSup = 0;
    pnlItem->setVisible(editavel);
    edtObs->setPlainText(v.obs);
    edtObsNf->setPlainText(v.obsNf);
    // FormShow had shown the button because the order has a code; here it stays only for position
    // "F".
    tbFechamento->setVisible(v.posicao == QLatin1String("F"));
    // the names, the credit panel and the plan text, as the exits show them
    const QString posicao = v.posicao;
    const QList<tve_Itens> itens = v.itens;
    // Each exit is protected on its own, so a message or error in one still lets the next fill its
    // names.
    ExecutaProtegido([this] { edtRespExit(); });
    ExecutaProtegido([this] { edtFunarioExit(); });
    ExecutaProtegido([this] { edtPlanoveExit(); });
    if (liga("AtFreteNoPedido")) {
        carregaTransportadorPedido(codigo);
        // The freight row loaded just above is read from the shared query tQry2, so nothing that
        // reuses that query may come between the load and the reads below.
        TQuery &q = Dados().tQry2;
        const QString modo = q.FieldByName(QStringLiteral("AT_TRANSPORT_MODE")).AsString().trimmed();
        // Empty or "S" means no freight, index 0; otherwise the stored digit plus one, so "0"
        // gives index 1 and "3" gives index 4.
        const int indice = modo.isEmpty() || modo == QLatin1String("S") ? 0 : StrToInt2(modo) + 1;
        // Changing the index fires boxFreteModoChange, which writes "VOLUMES" as the kind and may
        // recalculate the weights. The saved values must therefore be written after it, or they
        // would be lost.
        boxFreteModo->setCurrentIndex(indice);
        if (indice > 0) {
            const int t = q.FieldByName(QStringLiteral("AT_TRANSPORT")).AsInteger();
            edtTransport->setText(t > 0 ? QString::number(t) : QString());
            edtPlaca->setText(q.FieldByName(QStringLiteral("AT_TRANSPORTPLACA")).AsString().trimmed());
            edtUF->setText(q.FieldByName(QStringLiteral("AT_TRANSPORTUF")).AsString().trimmed());
            edtRNTC->setText(q.FieldByName(QStringLiteral("AT_TRANSPORTRNTC")).AsString().trimmed());
            edtVolQtd->SetValor(q.FieldByName(QStringLiteral("AT_NFE_VOL")).AsCurrency());
            edtEspecie->setText(q.FieldByName(QStringLiteral("AT_NFE_ESP")).AsString().trimmed());
            edtMarca->setText(q.FieldByName(QStringLiteral("AT_NFE_MARCA")).AsString().trimmed());
            edtNumeracao->setText(q.FieldByName(QStringLiteral("AT_NFE_NUMERACAO")).AsString().trimmed());
            edtPesoB->SetValor(q.FieldByName(QStringLiteral("AT_PESOB")).AsCurrency());
            edtPesoL->SetValor(q.FieldByName(QStringLiteral("AT_PESOL")).AsCurrency());
            // Runs the carrier's exit to show its name. As that exit fills only blank fields, the
            // values saved with the order, set just above, are kept.
            emit edtTransport->editingFinished();
        }
    }
    refazLanctoGrade();
    // Goes from the last row up, since removing a row moves up those below it. Rows without
    // quantity leave the grid only; the document keeps its item. The test on the code passes over
    // a blank row.
    for (int l = grid()->RowCount() - 1; l >= 1; --l)
        if (StrToCurr2(grid()->Cells(cQuant, l)) <= Currency(0) && !grid()->Cells(cCodigo, l).isEmpty()) {
            grid()->SetRow(l);
            grid()->ExcluirLinha();
        }
    const bool xa = posicao == QLatin1String("X") || posicao == QLatin1String("A");
    // Only position "X" may change the customer; the other fields listed below are open in "X" and
    // in "A".
    edtResp->setEnabled(posicao == QLatin1String("X"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtFunario, edtPlanove, edtCodProd, edtVolume, edtQuantProd,
                                                       edtUnitario, boxTpDescAcres, edtDescAcres,
                                                       Controle(QStringLiteral("btnIncluir")), boxFreteModo})
        w->setEnabled(xa);
    habilitaFrete();
    // The loop above enabled the seller by position alone, so the setting that locks it has to be
    // applied again after it.
    if (editavel && liga("AtAlterPedFunario")) edtFunario->setEnabled(false);
}

void TFormAt_PedLancto::carregaTransportadorPedido(int codigo)
{
    at_CarregaFretePedido(codigo);
}

// The values are given by position and must follow the order of the fields in FretePedido. The
// mode is the first character of the entry chosen, for instance "S" or "1".
FretePedido TFormAt_PedLancto::fretePedido() const
{
    return {edtVolQtd->Valor(),   edtEspecie->text(), edtMarca->text(), edtNumeracao->text(),
            edtPlaca->text(),     edtUF->text(),      edtRNTC->text(),  edtPesoB->Valor(),
            edtPesoL->Valor(),    StrToInt2(edtTransport->text()),      boxFreteModo->currentText().left(1)};
}

// ---- header exits -------------------------------------------------------------------

Currency TFormAt_PedLancto::debitoTotal() const
{
    // Overdue plus still to fall due. Both figures come from the shared credit lookup, which
    // edtRespExit reads after loading the customer.
    const tConsultaCreditoCliente &c = ConsultaCreditoCliente();
    return c.VencidoCliente + c.AVencerCliente;
}

Currency TFormAt_PedLancto::disponivel() const
{
    const tve_Pessoa &p = ve_Venda().cliente;
    // A limit of zero means that no limit is set, so the result is zero and not the debt as a
    // negative figure. With a limit of 1000, open credit of 200 and a debt of 1500 the result is
    // -300, which checkSupervisorDeb reports as exceeded.
    if (p.limite.isZero()) return p.limite;
    return p.limite + p.creditoAberto - debitoTotal();
}

// True when cash is allowed and each of the other five forms is off; with no form marked at all it
// is false. The supervisor checks use it to let cash sales pass the limit rules.
bool TFormAt_PedLancto::somenteDinheiro() const
{
    const tve_Venda &v = ve_Venda();
    return v.pagtoDn && !v.pagtoCh && !v.pagtoCc && !v.pagtoBo && !v.pagtoCt && !v.pagtoCr;
}

void TFormAt_PedLancto::edtRespExit()
{
    if (conduzido && !iniciado_) {
        // a generator's first push starts the new order: the start clears the fields, not the customer it typed
        const QString cliente = edtResp->text();
        ProcAfterNovo();
        edtResp->setText(cliente);
    }
    // Cleared before the lookup, so a failed or empty search does not leave the previous
    // customer's price table filter in force for edtPlanoveExit.
    tabelasSegmento_ = 0;
    lblDebitoTot->setText(dinheiro(Currency(0)));
    const QString texto = edtResp->text().trimmed();
    if (texto.isEmpty()) {
        lblNomeResp->clear();
        return;
    }
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"));
    // The search writes the code and name found into the two controls passed to it, so the text
    // may be more than a code and the edit is read again below to get the number.
    if (!modelo || !SQL_Browser(*modelo, texto, QStringLiteral("CODIGO;NOME"), {edtResp, lblNomeResp})) {
        edtResp->clear();
        lblNomeResp->clear();
        return;
    }
    pnlObsCliente->hide();
    const int codigo = StrToInt2(edtResp->text());
    if (codigo <= 0) return;
    tve_Venda &v = ve_Venda();
    ve_CarregaCliente(codigo);
    const tve_Pessoa &p = v.cliente;
    lblNomeResp->setText(p.nome);
    lblCredito->setText(dinheiro(p.creditoAberto));
    lblLimite->setText(dinheiro(p.limite));
    lblCpfCgc->setText(p.cpfCgc);
    lblSegto->setText(QStringLiteral(" ") + p.segtoNome);
    lblPosicao->setText(p.bloqueado ? QStringLiteral("Bloqueado") : QStringLiteral("Liberado"));
    if (edtFunario->text().trimmed().isEmpty() && p.funario > 0) edtFunario->setText(QString::number(p.funario));
    // With this setting the seller edit is disabled and the user never leaves it, so its exit is
    // run here to load the seller proposed by the customer.
    if (liga("AtAlterPedFunario") && !edtFunario->text().trimmed().isEmpty()) edtFunarioExit();
    // The customer's usual plan is only proposed when none was typed, and the document then takes
    // its payment forms from the last row of the earlier payments under that plan.
    if (edtPlanove->text().trimmed().isEmpty() && p.planove > 0) {
        edtPlanove->setText(QString::number(p.planove));
        TQuery q;
        at_PagamentosAnterioresDoPlano(codigo, p.planove, q);
        if (!q.IsEmpty()) {
            q.Last();
            // The payment flags are stored as text, and only "1" counts as set.
            auto um = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed() == QLatin1String("1"); };
            v.pagtoDn = um("pagtodn");
            v.pagtoCh = um("pagtoch");
            v.pagtoCc = um("pagtocc");
            v.pagtoBo = um("pagtobo");
        }
    }
    const tConsultaCreditoCliente &c = ConsultaCreditoCliente();
    lblDisponivel->setText(dinheiro(disponivel()));
    lblVencido->setText(dinheiro(c.VencidoCliente));
    lblAVencer->setText(dinheiro(c.AVencerCliente));
    lblDebitoTot->setText(dinheiro(debitoTotal()));
    tabelasSegmento_ = ContarTabelasSegmento(p.segto);
    {
        TQuery q;
        at_ObservacaoDoCliente(codigo, q);
        if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("obs")).AsString().trimmed().isEmpty()) {
            lblObsCliente->setText(q.FieldByName(QStringLiteral("obs")).AsString().trimmed());
            pnlObsCliente->show();
        }
    }
    {
        // The procedure may come back with no open result, and the panel then shows a zero amount
        // and count. With two open orders worth 350,00 it reads "350,00 em 2", in red.
        tStoredProc &sp = Dados().StoredProc();
        AbrirPedidosAbertosCliente(codigo, sp);
        const Currency valor = sp.Active() ? sp.FieldByName(QStringLiteral("NVALOR")).AsCurrency() : Currency(0);
        const int reg = sp.Active() ? sp.FieldByName(QStringLiteral("NREG")).AsInteger() : 0;
        edtNPedAb->setText(dinheiro(valor) + QStringLiteral(" em ") + QString::number(reg));
        edtNPedAb->setStyleSheet(reg != 0 ? QStringLiteral("color: red") : QString());
    }
    // The credit check runs only when the customer changes, so leaving the field again for the
    // same one does not call for the supervisor twice. A release given for another customer is
    // dropped first.
    if (codigo != respLembrado_) {
        v.codSup = 0;
        mostraLiberacao();
        if (ve_DocumentoNaoImportado() && !checkSupervisorDeb()) {
            edtResp->setFocus();
            Aviso(QStringLiteral("Não é possível continuar sem a Liberação de um Supervisor."));
        }
    }
    // Set last on purpose: when the release is refused the message above ends the exit, the
    // customer is not remembered, and the next exit asks again.
    respLembrado_ = codigo;
}

void TFormAt_PedLancto::edtFunarioExit()
{
    const QString texto = edtFunario->text().trimmed();
    tve_Venda &v = ve_Venda();
    if (!texto.isEmpty()) {
        ExigeVendedores();
        TTabela *modelo = Dados().Modelo(QStringLiteral("tFunario"));
        std::unique_ptr<RestricaoConsulta> restricao;
        // Only a new order leaves inactive sellers out of the search, so an older order can still
        // show a seller who has since become inactive. The restriction object is held outside the
        // if so that it lives until the search has run.
        if (codigoSalvo < 1)
            restricao = std::make_unique<RestricaoConsulta>(QStringLiteral(" WHERE (inativo IS NULL OR inativo <> '1') "));
        if (modelo && SQL_Browser(*modelo, texto, QStringLiteral("CODIGO;NOME"), {edtFunario, lblNomeFunario}))
            ve_CarregaVendedor(StrToInt2(edtFunario->text()));
    }
    // The edit is rewritten from the document, so an empty text or a failed search puts the
    // previous seller back instead of leaving none.
    edtFunario->setText(v.vendedor.codigo > 0 ? QString::number(v.vendedor.codigo) : QString());
    lblNomeFunario->setText(v.vendedor.nome);
}

void TFormAt_PedLancto::edtReptanteExit()
{
    // isVisibleTo looks at the field's own state and not at whether the form is on screen yet, so
    // this leaves only when the configuration hides the representative.
    if (!edtReptante->isVisibleTo(this)) return;
    const QString texto = edtReptante->text().trimmed();
    tve_Venda &v = ve_Venda();
    // Unlike the seller, the representative is optional, and clearing the field removes it from
    // the document.
    if (texto.isEmpty()) {
        ve_CarregaReptante(0);
    } else if (TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"))) {
        RestricaoConsulta restricao(QStringLiteral(" WHERE (tpcad = 'P') "));
        if (SQL_Browser(*modelo, texto, QStringLiteral("CODIGO;NOME"), {edtReptante, lblNomeReptante}))
            ve_CarregaReptante(StrToInt2(edtReptante->text()));
    }
    edtReptante->setText(v.reptante.codigo > 0 ? QString::number(v.reptante.codigo) : QString());
    lblNomeReptante->setText(v.reptante.nome);
}

// Builds one line of conditions, for example "A Prazo  |  Desc.Máx.: 5,00%  |  Entrada: 20,00%  |
// Parcelas: 3"; the down payment and instalments appear only for plans on terms. procSubProcesso
// copies this text into the closing dialog.
void TFormAt_PedLancto::mostraPlano()
{
    const tve_Plano &p = ve_Venda().plano;
    lblNomePlano->setText(p.nome);
    if (p.codigo == 0) {
        edtTrat->setText(QStringLiteral("--"));
        return;
    }
    QString t = QStringLiteral("A ") + (p.modalidade == QLatin1String("P") ? QStringLiteral("Prazo") : QStringLiteral("Vista"));
    t += QStringLiteral("  |  ");
    t += p.descMaxP > Currency(0) ? QStringLiteral("Desc.Máx.: ") + percentual(p.descMaxP) + u'%'
                                  : QStringLiteral("Não Permite Desconto");
    if (p.modalidade == QLatin1String("P")) {
        if (p.entrada > Currency(0)) t += QStringLiteral("  |  Entrada: ") + percentual(p.entrada) + u'%';
        if (p.nParcelas > 0) t += QStringLiteral("  |  Parcelas: ") + QString::number(p.nParcelas);
    }
    edtTrat->setText(t);
}

void TFormAt_PedLancto::edtPlanoveExit()
{
    // The item line is emptied before the plan changes, so a price fetched under the old plan
    // cannot be included under the new one.
    limpaLinhaItem();
    tve_Venda &v = ve_Venda();
    const QString texto = edtPlanove->text().trimmed();
    bool achou = false;
    if (!texto.isEmpty()) {
        ExigePlanosDeVenda();
        TTabela *modelo = Dados().Modelo(QStringLiteral("tPlanove"));
        std::unique_ptr<RestricaoConsulta> restricao;
        // The customer's segment restricts the choice only when edtRespExit counted price tables
        // for it; without them the plans are searched without this filter.
        if (tabelasSegmento_ > 0)
            restricao = std::make_unique<RestricaoConsulta>(FiltroTabelasSegmento(v.cliente.segto));
        achou = modelo && SQL_Browser(*modelo, texto, QStringLiteral("CODIGO;NOME"), {edtPlanove, lblNomePlano});
    }
    if (achou) {
        const int codigo = StrToInt2(edtPlanove->text());
        // The item search keeps its own note of the current plan, so it must be told here as well
        // as the document.
        EstadoDaPesquisa().planoVendaAtual = codigo;
        ve_CarregaPlano(codigo);
        mostraPlano();
        return;
    }
    // Nothing chosen: the code and name go back to the plan the document still holds.
    edtPlanove->setText(v.plano.codigo > 0 ? QString::number(v.plano.codigo) : QString());
    lblNomePlano->setText(v.plano.nome);
    edtTrat->setText(QStringLiteral("--"));
}

// ---- item line -------------------------------------------------------------------

void TFormAt_PedLancto::limpaLinhaItem()
{
    // Only the screen is cleared. The last item found stays in CheckCadEstoque(), which is why
    // incluiLinha compares its code with the edit before using it.
    for (QLabel *l : {lblQtLoja, lblQtDep, lblEstMin, lblSubtotal, lblNomeProd, lblUn, lblPrecoBruto, lblMultiplo,
                      lblVariacao, lblPesoItemB, lblPesoItemL})
        l->clear();
    edtDescAcres->SetValor(Currency(0));
    edtUnitario->SetValor(Currency(0));
    edtQuantProd->SetValor(Currency(0));
    edtVolume->clear();
    edtCodProd->clear();
    quantLembrada_ = Currency(0);
    // While a generator drives the form, or when the edit is hidden or disabled, the focus is left
    // where it is.
    if (!conduzido && edtCodProd->isVisible() && edtCodProd->isEnabled()) edtCodProd->setFocus();
}

// Fills the item line from the shared search result. Without a customer it does nothing.
void TFormAt_PedLancto::edtCodProdExit()
{
    if (StrToInt2(edtResp->text()) <= 0) return;
    const QString texto = edtCodProd->text().trimmed();
    if (texto.isEmpty()) return;
    const bool achou = est_PesquisaItem(texto, true, tConfig::Est_GradeCor());
    const b_CheckCadEstoque &item = CheckCadEstoque();
    if (!achou || item.codigo == 0) {
        edtCodProd->setFocus();
        Alo(QStringLiteral("Item não encontrado."));
        return;
    }
    // A barcode or other search text is replaced by the product's code, the form in which
    // incluiLinha later compares it.
    edtCodProd->setText(QString::number(item.codigo));
    lblNomeProd->setText(QStringLiteral(" ") + item.nome);
    lblUn->setText(item.un);
    lblPesoItemB->setText(CurrToStr2(3, item.pesoB));
    lblPesoItemL->setText(CurrToStr2(3, item.pesoL));
    // The number of decimals is set before the value, so a quantity in a unit that allows no
    // fractions is written with none and the others with three.
    edtQuantProd->SetDecimais(est_CasasDecimaisQt(item.un) == 0 ? 0 : 3);
    edtQuantProd->SetValor(item.quantidade);
    quantLembrada_ = item.quantidade;
    // Changing the index would fire boxTpDescAcresChange and calculate a subtotal from a
    // half-filled line, so the signals are held back meanwhile.
    boxTpDescAcres->blockSignals(true);
    boxTpDescAcres->setCurrentIndex(0);
    boxTpDescAcres->blockSignals(false);
    edtDescAcres->SetValor(Currency(0));
    edtUnitario->SetValor(item.venda);
    // Starts out equal to the unit price; the two part only when the price is typed over or a
    // quantity price applies.
    lblPrecoBruto->setText(dinheiro(item.venda));
    lblSubtotal->setText(dinheiro(r2(item.venda * item.quantidade)));
    lblQtLoja->setText(CurrToStr2(3, item.qtl));
    lblQtDep->setText(CurrToStr2(3, item.qtd));
    lblEstMin->setText(CurrToStr2(3, item.quantM));
    lblMultiplo->setText(CurrToStr2(3, item.multiplo));
    lblVariacao->setText(QStringLiteral("0,00"));
}

void TFormAt_PedLancto::boxTpDescAcresChange()
{
    // The same number means different things as an amount and as a percentage, so the value is
    // zeroed instead of being carried from one to the other.
    edtDescAcres->SetValor(Currency(0));
    edtQuantProdExit();
}

void TFormAt_PedLancto::edtQuantProdExit()
{
    const b_CheckCadEstoque &item = CheckCadEstoque();
    const Currency bruto = valorLabel(lblPrecoBruto);
    const Currency quant = edtQuantProd->Valor();
    // The price for this quantity is settled before the variation and subtotal, which both depend
    // on it. When it differs from the register price, any discount typed is dropped.
    if (liga("ECFPRECODIFERENCIADO") && item.codigo > 0) {
        Currency preco;
        if (ve_PrecoPorQuantidade(item.codigo, grid(), cQuant, quant, item.venda, cCodigo, preco, false) &&
            preco != item.venda) {
            edtDescAcres->SetValor(Currency(0));
            edtUnitario->SetValor(preco);
        }
    }
    // Measured while the new price is still in the edit, before it is turned into a discount
    // below: a table price of 10,00 and a price of 9,00 give -10,00, in red. A table price of zero
    // is skipped, as it is the divisor.
    if (!bruto.isZero()) {
        const Currency var = ((edtUnitario->Valor() - bruto) * Currency(100) / bruto).rounded(2);
        if (CurrToStr2(var) != lblVariacao->text()) {
            lblVariacao->setText(CurrToStr2(var));
            lblVariacao->setStyleSheet(var < Currency(0)   ? QStringLiteral("color: red")
                                       : var > Currency(0) ? QStringLiteral("color: blue")
                                                           : QString());
        }
    }
    // a typed price travels as a "$" discount or surcharge on the table price
    if (item.codigo > 0 && edtUnitario->Valor() != item.venda) {
        // With a table price of 10,00, a typed price of 9,00 and a quantity of 5, the discount
        // becomes (9 - 10) x 5 = -5,00 and the unit price returns to 10,00, so the subtotal is
        // 45,00. The type goes to "$" with signals held, or the change would zero the discount.
        boxTpDescAcres->blockSignals(true);
        boxTpDescAcres->setCurrentIndex(0);
        boxTpDescAcres->blockSignals(false);
        edtDescAcres->SetValor((edtUnitario->Valor() - item.venda) * quant);
        edtUnitario->SetValor(item.venda);
    }
    const Currency unit = edtUnitario->Valor();
    // A percentage is turned into an amount rounded to two places: 5 x 10,00 at -10 gives -5,00.
    // An amount in "$" already refers to the whole line and is added as it stands.
    const Currency desc = boxTpDescAcres->currentText() == QLatin1String("%")
                              ? r2(quant * unit * edtDescAcres->Valor() / Currency(100))
                              : edtDescAcres->Valor();
    lblSubtotal->setText(dinheiro(unit * quant + desc));
}

// Runs the checks on the current item before it enters the order; a refusal leaves through Aviso
// or Abort, so code after those calls counts on the check having passed. With perguntas false
// nobody is asked, and what would be a question becomes a refusal.
void TFormAt_PedLancto::checaItem(Currency quant, Currency subtotal, bool perguntas)
{
    const b_CheckCadEstoque &item = CheckCadEstoque();
    const Currency liquido = quant.isZero() ? Currency(0) : subtotal / quant;
    if (!tConfig::At_permiteItemCustoMaiorVenda() && item.custo > liquido)
        Aviso(QStringLiteral("Produto com valor de custo maior que o valor venda."));
    // Twice the standard price is the threshold: with a standard of 10,00 a net unit price of
    // 20,00 passes and 20,01 asks. Items without a standard price are not compared.
    if (item.vendaPadrao > Currency(0) && liquido > item.vendaPadrao * Currency(2)) {
        const QString texto =
            QStringLiteral("Valor unitário do ítem ultrapassa 100% do valor de venda. \r Deseja continuar operação?");
        if (!perguntas) Aviso(texto);
        if (!pergunta(texto)) Abort();
    }
    const QString flag = localIndex() == 0 ? QStringLiteral("L") : QStringLiteral("D");
    // The quantity goes in negative because the goods leave the stock. Index 0 of the place box
    // counts as "L" and each other place as "D".
    if (!est_SolicitaLote(item.codigo, flag, 0, -quant)) Aviso(QStringLiteral("Operação não confirmada."));
    const b_LoteItem &lote = loteAtual();
    // The lot chosen is handed on through ve_LoteCorrente(), and an item without one resets it, so
    // the lot of an earlier item is not carried into this one.
    if (lote.codigo > 0) ve_LoteCorrente() = tve_LoteCorrente{lote.codigo, lote.nome, lote.dtValid};
    else ve_LoteCorrente() = tve_LoteCorrente();
    // The balance is tested only when the place is chosen per order or the document was not
    // imported; in the remaining case saldo is left unread.
    bool medeSaldo = false;
    Currency saldo;
    if (SessaoAtual().inicio.localPorPedido) {
        saldo = est_SaldoEstoque(item.codigo, localIndex() == 0 ? QStringLiteral("L") : boxLocal->currentText().left(2));
        medeSaldo = true;
    } else if (ve_DocumentoNaoImportado()) {
        saldo = est_SaldoItemCorrente(!tConfig::AtPedDep(), true);
        medeSaldo = true;
    }
    if (medeSaldo && saldo < quant) {
        const QString texto = QStringLiteral("Saldo em estoque insuficiente para a operação.");
        // Selling below the balance is refused outright when the configuration forbids it or
        // nobody can be asked; otherwise the user decides.
        if (tConfig::AtImpedirVndEstNeg() || !perguntas) Aviso(texto);
        if (!pergunta(texto + QStringLiteral("\n") + QStringLiteral("Deseja continuar?"))) Abort();
    }
    if (tConfig::EST_LOTE() && lote.nome.trimmed().isEmpty() && item.controlaLote && quant > lote.quantidade)
        Aviso(QStringLiteral("Saldo do lote insuficiente para a operação."));
    // duplicates
    const QString codigo = QString::number(item.codigo);
    // What makes a line a repeat depends on the configuration, tested in this order: the barcode
    // with Est_GradeCor, the lot when one was chosen, the place when it is set per order, and
    // otherwise the product code alone.
    bool repetido = false;
    if (!grid()->Vazia()) {
        for (int l = 1; l < grid()->RowCount() && !repetido; ++l) {
            if (grid()->Cells(cCodigo, l).trimmed() != codigo) continue;
            if (tConfig::Est_GradeCor()) {
                repetido = grid()->Cells(cEan, l).trimmed() == item.ean.trimmed();
            } else if (tConfig::EST_LOTE() && !lote.nome.trimmed().isEmpty()) {
                for (int k = 1; k < grid()->RowCount(); ++k)
                    if (grid()->Cells(cLote, k).contains(lote.nome.trimmed())) repetido = true;
            } else if (SessaoAtual().inicio.localPorPedido) {
                // Only the first two characters are compared, the same part of the place text that
                // lancaItemCorrente stores with the item.
                repetido = grid()->Cells(cLocal, l).trimmed().left(2) == boxLocal->currentText().trimmed().left(2);
            } else {
                repetido = true;
            }
        }
    }
    if (repetido) Aviso(QStringLiteral("Item já lançado."));
}

void TFormAt_PedLancto::incluiLinha(bool perguntas)
{
    // Brings the subtotal up to date with the edits first, since checaItem judges the net price
    // from the figure in that label.
    edtQuantProdExit();
    // A generator may include items without a plan; a user has to name one, because the prices
    // depend on it.
    if (conduzido)
        VerificaEdits({edtCodProd, edtQuantProd, edtUnitario},
                      {QStringLiteral("Código"), QStringLiteral("Quantidade"), QStringLiteral("Unitário")});
    else
        VerificaEdits({edtPlanove, edtCodProd, edtQuantProd, edtUnitario},
                      {QStringLiteral("Plano de Venda"), QStringLiteral("Código"), QStringLiteral("Quantidade"),
                       QStringLiteral("Unitário")});
    if (!conduzido && edtCodProd->isVisible()) edtCodProd->setFocus();
    const b_CheckCadEstoque &item = CheckCadEstoque();
    // The search result is shared and may belong to another product, or the code may have been set
    // without its exit running. The item is then searched again, which refills the line, and the
    // subtotal is recalculated.
    if (item.codigo == 0 || QString::number(item.codigo) != edtCodProd->text().trimmed()) {
        edtCodProdExit();
        if (CheckCadEstoque().codigo == 0) Abort();
        edtQuantProdExit();
    }
    const Currency quant = edtQuantProd->Valor();
    // With this setting on, the quantity is checked against the multiple in which the product is
    // sold.
    if (SessaoAtual().inicio.fatorMultiploVenda) est_ChecaMultiplo(true, quant, item.multiplo);
    const Currency subtotal = valorLabel(lblSubtotal);
    checaItem(quant, subtotal, perguntas);
    lancaItemCorrente();
}

// The current item of the line goes into the order as it stands, and the line is cleared.
void TFormAt_PedLancto::lancaItemCorrente()
{
    // Makes no checks of its own: incluiLinha calls it after checaItem, while the import calls it
    // directly to take the lines as they came.
    const b_CheckCadEstoque &item = CheckCadEstoque();
    const Currency quant = edtQuantProd->Valor();
    const bool percentual = boxTpDescAcres->currentText() == QLatin1String("%");
    // Returns the item's position in the document's list; the reference taken from it just below
    // is good only until the list changes again.
    const int k = ve_IncluiItem(item.codigo, item.nome, item.un, item.icmsSai, quant, item.fatorEan, item.grade,
                                item.cor, item.venda, edtUnitario->Valor(), percentual ? QStringLiteral("%") : QStringLiteral("$"),
                                edtDescAcres->Valor(), item.descPlano, edtVolume->text().trimmed(), 0);
    tve_Itens &it = ve_Venda().itens[k];
    it.tipo = item.tipo;
    if (tConfig::Est_GradeCor() || tConfig::EstEmbalagemPorItem()) it.eanEmb = item.ean;
    if (tConfig::EST_ESTOQUEDEPOSITO() && liga("AtPedirEstoqueDeBaixa")) it.localDep = boxLocal->currentText().trimmed();
    // Overrides the line above when the place is set per order: then only the two leading
    // characters of the text are stored.
    if (SessaoAtual().inicio.localPorPedido) it.localDep = boxLocal->currentText().trimmed().left(2);
    lancarNoGrid(it);
    if (liga("AtFreteNoPedido")) {
        // The weights are added to what the freight edits already hold, so a figure typed by the
        // user is increased and not replaced.
        edtPesoB->SetValor(edtPesoB->Valor() + quant * item.pesoB);
        edtPesoL->SetValor(edtPesoL->Valor() + quant * item.pesoL);
    }
    // The lot has gone into the item, so it is cleared and cannot stick to the next one.
    ve_LoteCorrente() = tve_LoteCorrente();
    atuTot();
    limpaLinhaItem();
}

void TFormAt_PedLancto::btnIncluirClick() { incluiLinha(true); }

// ---- grid and totals ----------------------------------------------------------------

void TFormAt_PedLancto::lancarNoGrid(int indice) { lancarNoGrid(ve_Venda().itens[indice]); }

// Updates the row that already carries the item's sequence number, or adds one when there is none,
// so it serves for new items and for changed ones. The sequence number tells apart two rows of the
// same product.
void TFormAt_PedLancto::lancarNoGrid(const tve_Itens &it)
{
    tGrade *g = grid();
    const QString seq = QString::number(it.seq);
    int linha = 0;
    if (!g->Vazia())
        for (int l = 1; l < g->RowCount(); ++l)
            if (g->Cells(cSeq, l).trimmed() == seq) linha = l;
    if (linha == 0) linha = g->Adicionar({QString::number(it.codProd)});
    const Currency bruto = it.precoTabela * it.quant;
    // The percentage is taken against the table price: 5 at 10,00 sold for 45,00 gives (50 - 45) x
    // 100 / 50 = 10,00. It is shown without a sign, so the amount before it tells a discount from
    // a surcharge, as in "-5,00 [10,00%]".
    const Currency p = bruto.isZero() ? Currency(0) : ((bruto - it.total) * Currency(100) / bruto).abs().rounded(2);
    // When the unit price itself differs from the table price the amount reads 0,00, and the
    // difference shows only in the percentage added below.
    QString desc = it.unitario == it.precoTabela ? dinheiro(it.descAcres) : QStringLiteral("0,00");
    if (!p.isZero()) desc += QStringLiteral(" [") + percentual(p) + QStringLiteral("%]");
    QString saldo;
    // Only an imported document gets a balance, read anew for each row: the deposit alone under
    // AtPedDep, else store plus deposit.
    if (!ve_DocumentoNaoImportado()) {
        TQuery q;
        at_SaldoDoItem(it.codProd, ve_Venda().codFil, q);
        const Currency qtl = q.FieldByName(QStringLiteral("qtl")).AsCurrency();
        const Currency qtd = q.FieldByName(QStringLiteral("qtd")).AsCurrency();
        saldo = est_TextoQuantidade(tConfig::AtPedDep() ? qtd : qtl + qtd);
    }
    QString lote;
    if (!it.loteNome.trimmed().isEmpty()) lote = it.loteNome.trimmed() + u' ';
    // Written by position, so this list has to keep the order of the headings set in montaTela;
    // the empty strings hold the places of columns that have no value here.
    const QStringList valores = {QString::number(it.codProd), it.eanEmb, it.nome, it.un, it.info,
                                 est_TextoQuantidade(it.quant), it.lote > 0 ? QString::number(it.lote) : QString(),
                                 lote, saldo, dinheiro(it.unitario), desc,
                                 dinheiro(it.quant.isZero() ? Currency(0) : it.total / it.quant), dinheiro(it.total),
                                 QString(), dinheiro(it.total), dinheiro(it.precoTabela), QString(), seq,
                                 est_NomeLocal(it.localDep.trimmed().isEmpty() ? QStringLiteral("0") : it.localDep.left(2))};
    for (int c = 0; c < valores.size(); ++c) g->SetCells(c, linha, valores[c]);
    g->AjustarLarguraColuna(cDescAcres);
}

void TFormAt_PedLancto::refazLanctoGrade()
{
    // Throws the rows away and builds them again from the document, leaving out cancelled items.
    // Used after changes that may touch several items at once.
    grid()->Limpar();
    for (const tve_Itens &it : ve_Venda().itens)
        if (!it.cancelado) lancarNoGrid(it);
    atuTot();
    if (!grid()->Vazia()) grid()->SetRow(1);
}

void TFormAt_PedLancto::atuTot()
{
    // Has to follow each change to the items: besides the totals it decides whether the plan may
    // still be typed.
    const tve_Venda &v = ve_Venda();
    const Currency total = ve_AtualizaTotais();
    lblTotItens->setText(dinheiro(v.valorBruto));
    const Currency da = v.valorItens - v.valorBruto;
    lblDAItens->setText(dinheiro(da));
    // Negative for a discount, like the amount beside it: a gross value of 200,00 and items at
    // 190,00 give -5,0000%. A gross value of zero is not divided by, and a result of zero hides
    // the label.
    const Currency perc = v.valorBruto.isZero() ? Currency(0)
                                                : ((v.valorBruto - v.valorItens) / v.valorBruto * Currency(-100)).rounded(4);
    lblPercDAItens->setText(CurrToStr2(4, perc) + u'%');
    lblPercDAItens->setVisible(!perc.isZero());
    lblDescAcres->setText(dinheiro(v.descAcres));
    lblTotal->setText(dinheiro(total));
    // Items in the grid were priced under the plan, so it can be typed only while the grid is
    // empty. After that the button takes its place, and btnAlteraPlanoVeClick handles the items.
    edtPlanove->setEnabled(grid()->Vazia() && edtCodProd->isEnabled());
    Controle(QStringLiteral("btnAlteraPlanoVe"))->setVisible(!edtPlanove->isEnabled());
    lblStatus->setText(QStringLiteral("Registros: %1, Quantidade de Produtos: %2")
                   .arg(ve_QtdItens)
                   .arg(est_TextoQuantidade(ve_QuantTotal)));
}

void TFormAt_PedLancto::btnF3Click()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro para exclusão não encontrado."));
    const int seq = StrToInt2(grid()->Cells(cSeq, grid()->Row()));
    // The document goes first and the row follows only when the item was really cancelled;
    // otherwise grid and order would disagree.
    if (!ve_CancelaItem(seq, true)) return;
    grid()->ExcluirLinha();
    atuTot();
}

void TFormAt_PedLancto::btnF4Click()
{
    if (grid()->Vazia() || ve_DocumentoNaoImportado()) return;
    const int linha = grid()->Row();
    const int seq = StrToInt2(grid()->Cells(cSeq, linha));
    tve_Venda &v = ve_Venda();
    // Points straight into the document's list, so nothing may add or remove items between the
    // search and the last assignment below.
    tve_Itens *it = nullptr;
    for (auto &i : v.itens)
        if (i.seq == seq) it = &i;
    if (!it) return;
    TFormAt_PedLancto_AlteraItem f(this);
    f.setWindowTitle(QStringLiteral("Pedido nº %1").arg(v.codOff, 4, 10, QLatin1Char('0')));
    f.SetItem(it->nome, it->quant, it->unitario, it->total - it->quant * it->unitario);
    Dialogos::Executa(f);
    if (!f.isOk) return;
    it->quant = f.edtQuant->Valor();
    it->unitario = f.edtUnitario->Valor();
    it->total = f.edtTotal->Valor();
    // The discount is derived from the other three values, so they always agree: 5 at 10,00 with a
    // total of 45,00 gives -5,00.
    it->descAcres = it->total - it->quant * it->unitario;
    refazLanctoGrade();
    // Rebuilding the grid selects its first row, so the row the user was on is selected again if
    // it still exists.
    if (linha < grid()->RowCount()) grid()->SetRow(linha);
}

void TFormAt_PedLancto::btnAlteraPlanoVeClick()
{
    if (!ve_AlteraPlano(true)) return;
    edtPlanove->setText(QString::number(ve_Venda().plano.codigo));
    const bool habilitado = edtPlanove->isEnabled();
    // With items in the grid the edit is disabled, so it is opened just while its exit loads the
    // new plan and is then put back as it was.
    edtPlanove->setEnabled(true);
    edtPlanoveExit();
    edtPlanove->setEnabled(habilitado);
    // When the change gave the items new prices each row is out of date and the grid is rebuilt;
    // otherwise the totals are enough.
    if (ve_ReprecoPlano) refazLanctoGrade();
    else atuTot();
}

// ---- supervisor releases ---------------------------------------------------------------

void TFormAt_PedLancto::mostraLiberacao()
{
    // Follows codSup in the document: above zero the panel shows the supervisor's code and name,
    // otherwise it is hidden.
    const tve_Venda &v = ve_Venda();
    pnlLiberado->setVisible(v.codSup > 0);
    if (v.codSup <= 0) return;
    TQuery q;
    at_NomeDoUsuario(v.codSup, q);
    lblLiberado->setText(QString::number(v.codSup) + u'.' +
                         (q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed()));
}

bool TFormAt_PedLancto::liberacao(const QString &ocorrencias)
{
    tve_Venda &v = ve_Venda();
    // Anything below zero is stored as zero, which means no release; so a refusal also wipes out a
    // release given earlier.
    v.codSup = std::max(0, ve_LiberacaoSupervisor(QStringLiteral("Ocorrência(s):  ") + ocorrencias));
    mostraLiberacao();
    return v.codSup > 0;
}

// Collects all the reasons first, so the supervisor is asked once for the whole list. With no
// reason it passes without asking.
bool TFormAt_PedLancto::checkSupervisorDeb()
{
    const tve_Venda &v = ve_Venda();
    QString t;
    if (v.cliente.bloqueado) t += QStringLiteral("Bloqueado, ");
    if (ConsultaCreditoCliente().VencidoCliente > Currency(0)) t += QStringLiteral("Débito Vencido, ");
    if (disponivel() < Currency(0)) t += QStringLiteral("Limite Ultrapassado, ");
    // The limit test before this one looks at the debt alone; this one adds the order. With a
    // limit of 1000, a debt of 900 and an order of 200 the sum of 1100 exceeds it. Customers with
    // no limit, and sales payable only in cash, are left out.
    if (v.cliente.limite > Currency(0) && !somenteDinheiro() && v.cliente.limite < debitoTotal() + v.valorTotal)
        t += QStringLiteral("Limite Excedido, ");
    if (t.isEmpty()) return true;
    // Each reason ends in a comma and a space; trimming and cutting one character turns
    // "Bloqueado, Débito Vencido, " into "Bloqueado, Débito Vencido" before the full stop is
    // added.
    t = t.trimmed();
    t.chop(1);
    return liberacao(t + u'.');
}

bool TFormAt_PedLancto::checkSupervisorSomenteDinheiro()
{
    const tve_Venda &v = ve_Venda();
    // A limit of zero passes the limit tests of checkSupervisorDeb, so where the configuration
    // makes the limit compulsory its absence is caught here, except for cash-only sales.
    if (v.cliente.limite.isZero() && !somenteDinheiro() && liga("CliLimiteObrigatorio"))
        return liberacao(QStringLiteral("Cliente sem limite."));
    return true;
}

bool TFormAt_PedLancto::checkEstoque()
{
    if (!tConfig::AtImpedirVndEstNeg()) return true;
    // Checks the whole order against the stock, the deposit only under AtPedDep. The grid is
    // rebuilt whatever the answer, so it shows the items as the check left them.
    ve_CheckEstoqueDoDavPre(tConfig::AtPedDep() ? QStringLiteral("D") : QStringLiteral("A"), false);
    const bool ok = ve_ChecaLiberacaoItensFinal(false, true);
    refazLanctoGrade();
    return ok;
}

// ---- finalize --------------------------------------------------------------------------

void TFormAt_PedLancto::procSubProcesso()
{
    // Works in stages, each of which may stop the order: required fields, discount limits, the
    // closing dialog, then credit and stock.
    tve_Venda &v = ve_Venda();
    VerificaEdits({edtResp, edtFunario, edtPlanove},
                  {QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Plano de Venda")});
    if (v.vendedor.codigo == 0) {
        edtFunario->setFocus();
        Aviso(QStringLiteral("Favor informar o Vendedor."));
    }
    const QString natureza = boxTipo->currentText().left(1);
    if (natureza.isEmpty() || !QStringLiteral("F;B;O").split(u';').contains(natureza))
        Aviso(QStringLiteral("Natureza da operação desconhecida: ") + boxTipo->currentText());
    v.tipo = natureza;
    // A new order counts as changeable whatever editavel holds; a saved one only when
    // mostraPedidoSalvo found it open.
    const bool alteravel = codigoSalvo < 1 || editavel;
    if (alteravel) {
        const Currency t = ve_AtualizaTotais();
        Currency g;
        for (const auto &it : v.itens)
            if (!it.cancelado) g += it.precoTabela * it.quant;
        const Currency p = v.plano.descMaxP, i = v.plano.descMaxI;
        // The plan's limit on the whole order comes first: at table prices of 100,00 and a limit
        // of 5, a total of 95,00 passes and 94,99 is refused. Without such a limit the one for
        // items is applied to the same sum, and when both are zero any total below the table value
        // is refused.
        if (!p.isZero()) {
            if (g * (Currency(1) - p / Currency(100)) > t)
                Aviso(QStringLiteral("Não é possível finalizar o pedido:  Desconto acima do permitido."));
        } else if (g * (Currency(1) - i / Currency(100)) > t) {
            Aviso(QStringLiteral("Descontos em item acima do permitido."));
        }
    }
    // Kept before the recalculation, which works the total out anew. For a locked order it is put
    // back below, so the dialog shows the amount that was saved.
    const Currency totalGravado = v.valorTotal;
    const Currency t = ve_AtualizaTotais();
    TFormAt_PedFechto f(this);
    f.boxFechto->setChecked(fechamentoAposLancto);
    if (alteravel) {
        f.edtVTotal->SetValor(t);
    } else {
        v.valorTotal = totalGravado;
        if (!totalGravado.isZero()) f.edtDescAcres->SetValor(totalGravado - v.valorItens);
        f.edtVTotal->SetValor(totalGravado);
        f.edtTotalBruto->hide();
        f.lblTotalBruto->hide();
    }
    QString pagamento = QStringLiteral(" ") + edtTrat->text();
    if (v.cliente.banco > 0) pagamento += QStringLiteral(" <font color=\"red\">&lt;&lt;BOLETO BANCÁRIO&gt;&gt;</font>");
    f.edtTratPagto->setText(pagamento);
    f.edtFrete->SetValor(v.frete);
    // A locked order can be looked at in the dialog, but with no OK button and with its amounts
    // disabled.
    f.Controle<QPushButton>(QStringLiteral("btnOK"))->setVisible(alteravel);
    if (!alteravel) {
        for (QWidget *w : std::initializer_list<QWidget *>{f.boxDescAcres, f.edtDescAcres, f.edtEntrada, f.edtParc})
            w->setEnabled(false);
    }
    Dialogos::Executa(f);
    // Leaving the dialog without confirming stops here, before the notes and the closing choice
    // reach the document.
    if (!f.confirmado) Abort();
    fechamentoAposLancto = f.boxFechto->isChecked();
    v.obs = edtObs->toPlainText();
    v.obsNf = edtObsNf->toPlainText();
    if (v.posicao != QLatin1String("X")) {
        // An earlier release is enough only while the debt plus this order fits in the available
        // amount; otherwise both credit checks run again and either can refuse the order.
        const bool liberado = v.codSup > 0 && debitoTotal() + v.valorTotal <= disponivel();
        if (!liberado && (!checkSupervisorDeb() || !checkSupervisorSomenteDinheiro()))
            Aviso(QStringLiteral("Operação não confirmada por supervisão.\nNão é possível finalizar a solicitação."));
        if (tConfig::AtImpedirVndEstNeg() && !checkEstoque()) Abort();
    }
}

void TFormAt_PedLancto::verificaCustoVendaExterno()
{
    QString lista = QStringLiteral("Produtos com preço de custo maior que o preço de venda");
    bool algum = false;
    for (const tve_Itens &it : ve_Venda().itens) {
        // Cancelled items do not count, and a quantity of zero would be the divisor of the net
        // unit price below.
        if (it.cancelado || it.quant.isZero()) continue;
        TQuery q;
        at_NomeECustoDoItem(it.codProd, q);
        if (q.IsEmpty()) continue;
        const Currency custo = q.FieldByName(QStringLiteral("custo")).AsCurrency();
        const Currency liquido = it.total / it.quant;
        if (liquido < custo) {
            algum = true;
            lista += QStringLiteral("\r\nCodigo: %1 - Nome: %2 - Custo: %3 -  Venda: %4")
                         .arg(it.codProd)
                         .arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), dinheiro(custo), dinheiro(liquido));
        }
    }
    // The loop goes through the whole order before stopping, so the user gets a full list of the
    // items sold below cost instead of one at a time.
    if (!algum) return;
    const QString arquivo = QDir(DiretorioAplicacao()).filePath(QStringLiteral("listacusto_maior_venda.txt"));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(lista.toUtf8());
        f.close();
    }
    MsgAlerta(QStringLiteral("Há produtos com preço de custo maior que o preço de venda."));
    // Qt's offscreen platform has no desktop to open the file on, so there the list is only
    // written.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    Abort();
}

void TFormAt_PedLancto::processaF7()
{
    tve_Venda &v = ve_Venda();
    VerificaEdits({edtResp, edtFunario, edtPlanove},
                  {QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Plano de Venda")});
    if (!tConfig::At_permiteItemCustoMaiorVenda()) verificaCustoVendaExterno();
    // The seller has to be active only when the order is new. A saved order depends on editavel
    // instead, and a locked one stops here without being written.
    if (Tag() < 1) ve_ChecaVendedorAtivo(v.vendedor.codigo);
    else if (!editavel) Abort();
    // A new order is dated when it is first saved, not when the screen was opened; a saved one
    // keeps its date.
    if (v.codigo == 0) v.emissao = QDateTime::currentDateTime();
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    // A hidden box with nothing selected would give an empty place, and the user could not correct
    // it.
    if (boxLocal->isHidden() && boxLocal->currentIndex() < 0 && boxLocal->count() > 0) boxLocal->setCurrentIndex(0);
    const QString local = boxLocal->currentText().trimmed();
    // With a place per order the code is the first two characters; otherwise "Loja" gives "L" and
    // "Depósito" gives "D".
    v.estoque = SessaoAtual().inicio.localPorPedido ? local.left(2) : local.left(1);
    if (tConfig::AtPedDep() && v.estoque == QLatin1String("L"))
        Aviso(QStringLiteral("O Sistema está configurado para aplicar a baixa automática no estoque de Depósito.\n"
                             "A configuração aplicada para baixa informada está inválida (Loja)."));
    // Carries only what the document lacks: the freight fields and the choice to close after
    // entry. The freight is filled in only when the screen offers it.
    GravacaoPedidoAtacado g;
    g.gravaFrete = liga("AtFreteNoPedido");
    if (g.gravaFrete) g.frete = fretePedido();
    g.fechamentoAposLancto = fechamentoAposLancto;
    const int codigo = at_GravaPedido(g);
    codigoSalvo = codigo;
    // The number shown to the user is not the internal code returned by the save, so it is read
    // back from the saved order.
    TQuery q;
    at_NumeroDoPedido(codigo, q);
    lblNumero->setText(num6(q.FieldByName(QStringLiteral("codoff")).AsInteger()));
}

void TFormAt_PedLancto::ImprimirRelatorio() { ImprimirPedidoAtacado(codigoSalvo, true); }

void TFormAt_PedLancto::procPosFinalizacao()
{
    // Needs all three: the choice made in the dialog, an order that was really saved, and the
    // user's right to the closing screen.
    if (fechamentoAposLancto && codigoSalvo > 0 && ChecaAcesso(QStringLiteral("nOutAtFechtoPed")))
        AbrirFechamentoPedido(codigoSalvo);
}

// ---- other actions ---------------------------------------------------------------------

void TFormAt_PedLancto::btnF2Click()
{
    if (codigoSalvo > 0) AbrirFechamentoPedido(codigoSalvo);
}

void TFormAt_PedLancto::btnCtrlOClick()
{
    // A quotation can only start a new order, and only while the grid is empty, since loading it
    // replaces the document.
    if (Tag() > 0) return;
    if (!grid()->Vazia())
        Aviso(QStringLiteral("Não é possível solicitar processamento de orçamento com itens já informado."));
    TFormAt_PedConfirmaOrc f(this);
    Dialogos::Executa(f);
    const int orcamento = f.confirmado ? StrToInt2(f.edtCodigo->text()) : 0;
    if (orcamento <= 0) Aviso(QStringLiteral("Orçamento não selecionado."));
    const int filial = SessaoAtual().variasFiliais && StrToInt2(f.edtCodfil->text()) > 0 ? StrToInt2(f.edtCodfil->text())
                                                                                         : SessaoAtual().codFilial;
    MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
    ve_CarregaOrcamento(orcamento);
    tve_Venda &v = ve_Venda();
    // From here the loaded quotation is turned into a new order, with its own operation, user and
    // position.
    v.operacao = QStringLiteral("PE");
    v.codUser = SessaoAtual().codUsuario;
    v.posicao = QStringLiteral("A");
    if (v.tipo.isEmpty()) v.tipo = QStringLiteral("F");
    v.vinculado = orcamento;
    // The zero code makes processaF7 treat the order as not yet saved; the link to the quotation
    // is kept in vinculado.
    v.codigo = 0;
    v.codOff = 0;
    v.codFil = filial;
    // If the stock does not cover it, a new blank order is started before stopping, so the
    // quotation does not stay in the document.
    if (!checkEstoque()) {
        novo();
        Abort();
    }
    // Forgetting the customer makes edtRespExit treat this one as new and check the credit, which
    // would be skipped if the same customer had been typed before.
    respLembrado_ = 0;
    edtResp->setText(QString::number(v.cliente.codigo));
    edtRespExit();
    if (v.vendedor.codigo > 0) {
        edtFunario->setText(QString::number(v.vendedor.codigo));
        edtFunarioExit();
    }
    if (v.plano.codigo > 0) {
        edtPlanove->setText(QString::number(v.plano.codigo));
        edtPlanoveExit();
    }
    if (tConfig::AtPedInfoRep() && v.reptante.codigo > 0) {
        edtReptante->setText(QString::number(v.reptante.codigo));
        edtReptanteExit();
        edtReptante->setEnabled(false);
    }
    refazLanctoGrade();
    // The order now has a source, so neither a second quotation nor an import is offered;
    // ProcAfterNovo brings the buttons back.
    Controle(QStringLiteral("btnCtrlO"))->hide();
    Controle(QStringLiteral("btnImportaGrid"))->hide();
}

void TFormAt_PedLancto::btnCtrlEClick()
{
    const int cliente = StrToInt2(edtResp->text());
    if (cliente <= 0) Aviso(QStringLiteral("Favor informar o campo \"Cliente\"."));
    TFormAt_ConsultaUltPrecoItem f(this);
    f.cliente = cliente;
    // The product on the item line, if there is one, is proposed to the price consultation.
    if (StrToInt2(edtCodProd->text()) > 0) f.SetProduto(StrToInt2(edtCodProd->text()));
    Dialogos::Executa(f);
}

void TFormAt_PedLancto::btnCtrlTClick()
{
    const int produto = ConsultarTabelaPrecos(StrToInt2(edtCodProd->text()));
    if (produto <= 0) return;
    edtCodProd->setText(QString::number(produto));
    // Setting the text does not mark the edit as modified, so the search is run here directly
    // instead of waiting for the edit's exit.
    edtCodProdExit();
}

void TFormAt_PedLancto::btnCtrlVClick()
{
    const int cliente = StrToInt2(edtResp->text());
    if (cliente <= 0) Aviso(QStringLiteral("Favor informar o campo \"Cliente\"."));
    const int produto = ConsultarItensVendidosCliente(cliente);
    if (produto <= 0) return;
    edtCodProd->setText(QString::number(produto));
    edtCodProd->setFocus();
}

void TFormAt_PedLancto::btnExtratoCliClick() { AbrirExtratoCliente(false, edtResp->text().trimmed()); }

void TFormAt_PedLancto::edtNPedAbClick()
{
    const int cliente = StrToInt2(edtResp->text());
    if (cliente <= 0) Aviso(QStringLiteral("Favor informar o campo \"Cliente\"."));
    MsgStatusEscopo status(QStringLiteral("Aguarde..."));
    // Uses the shared query tQry1, which has to stay untouched until the listing at the end has
    // shown it.
    TQuery &q = Dados().tQry1;
    at_PedidosEmAbertoDoCliente(cliente, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    q.FieldByName(QStringLiteral("codoff")).SetDisplayLabel(QStringLiteral("Nº Pedido"));
    q.FieldByName(QStringLiteral("PlanoVnd")).SetDisplayLabel(QStringLiteral("Plano de Venda"));
    // The waiting message is replaced before the listing opens.
    MsgStatus();
    SQL_Totaliza(QStringLiteral("Relação de Pedidos em Aberto de ") + lblNomeResp->text(), q,
                 QStringLiteral("DESCACRES;VALOR"));
}

// ---- freight -----------------------------------------------------------------------------

void TFormAt_PedLancto::habilitaFrete()
{
    // Two conditions at once: the order can be edited and a freight mode other than the first is
    // chosen. It has to be called again whenever either changes.
    const bool on = editavel && boxFreteModo->currentIndex() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{edtTransport, edtPlaca, edtUF, edtRNTC, edtPesoB, edtPesoL,
                                                       edtVolQtd, edtEspecie, edtMarca, edtNumeracao})
        w->setEnabled(on);
}

// Replaces the weights with the sum over the items not cancelled, so 5 units of 1,200 count as
// 6,000.
void TFormAt_PedLancto::calculaPeso()
{
    Currency pb, pl;
    for (const tve_Itens &it : ve_Venda().itens) {
        if (it.cancelado) continue;
        TQuery q;
        at_PesosDoItem(it.codProd, q);
        pb += it.quant * q.FieldByName(QStringLiteral("pesob")).AsCurrency();
        pl += it.quant * q.FieldByName(QStringLiteral("pesol")).AsCurrency();
    }
    edtPesoB->SetValor(pb);
    edtPesoL->SetValor(pl);
}

void TFormAt_PedLancto::boxFreteModoChange()
{
    if (boxFreteModo->currentIndex() > 0) {
        habilitaFrete();
        edtEspecie->setText(QStringLiteral("VOLUMES"));
        // Weights that are already there, typed or added up as items came in, are kept; a
        // recalculation needs both to be zero.
        if (grid()->RowCount() > 2 && edtPesoB->Valor().isZero() && edtPesoL->Valor().isZero()) calculaPeso();
        return;
    }
    // With no freight, nothing of an earlier choice may stay behind, since fretePedido reads these
    // fields even when they are disabled.
    for (QLineEdit *e : {edtTransport, edtPlaca, edtUF, edtRNTC, edtEspecie, edtMarca, edtNumeracao}) e->clear();
    for (TEditNum *e : {edtPesoB, edtPesoL, edtVolQtd}) e->SetValor(Currency(0));
    lblNomeTransport->clear();
    habilitaFrete();
}

// ---- purchase-request import ----------------------------------------------------------------

void TFormAt_PedLancto::btnImportaGridClick()
{
    // Without the digits of this setting there is no folder to look in, so it is tested before
    // anything on the screen is touched.
    const QString origem = soNumero(LeConfig(QStringLiteral("SincCgcOrigem")));
    if (origem.isEmpty())
        Aviso(QStringLiteral("Não foi encontrada configuração do CNPJ de integrasção do FTP.\nPor favor contacte o suporte."));
    // the request replaces what was typed: the document drops its items with the grid,
    // so that nothing unseen is saved with the order
    for (const tve_Itens &it : QList<tve_Itens>(ve_Venda().itens))
        if (!it.cancelado) ve_CancelaItem(it.seq, false);
    // The cancelling loop above runs over a copy because it works on the document's own items; the
    // grid is emptied to match.
    grid()->Limpar();
    atuTot();
    if (StrToInt2(edtResp->text()) <= 0) Aviso(QStringLiteral("Código do cliente não informado."));
    QString numero;
    // Cancelling the question counts as an empty number and ends in the same message below.
    if (!InputQuery(QStringLiteral("Busca de Pedido."), QStringLiteral("Informe o número do pedido."), numero))
        numero.clear();
    numero = soNumero(numero);
    if (numero.isEmpty()) Aviso(QStringLiteral("Número do pedido não informado!"));
    // A guard that closes the FTP connection on each way out of the function, including the
    // messages and errors that leave it early.
    struct Desconecta { ~Desconecta() { FtpDesconecta(); } } desconecta;
    if (!FtpConectado()) Aviso(QStringLiteral("Sem comunicação.\nVerifique a conexão com a internet e tente novamente"));
    // The name is built from the digits of the customer's tax number and of the order: order 45
    // ends in "_45.REQ". The search in the folder ignores upper and lower case.
    const QString nome = QStringLiteral("pedcompra") + soNumero(ve_Venda().cliente.cpfCgc) + u'_' + numero +
                         QStringLiteral(".REQ");
    const QString pasta = PastaFtpCliente(origem);
    QStringList lista;
    FtpListaArquivos(lista, pasta);
    if (!lista.contains(nome, Qt::CaseInsensitive)) Aviso(QStringLiteral("Itens referentes ao pedido não encontrados."));
    const QString local = QDir(DiretorioTemp()).filePath(nome);
    // A copy left by an earlier try is removed first, so the file found after the transfer can
    // only be the one just received.
    QFile::remove(local);
    FtpRecebe({nome}, pasta);
    if (!QFile::exists(local)) Aviso(QStringLiteral("Houve um erro no recebimento.\nTente novamente."));
    QStringList linhas;
    {
        QFile f(local);
        if (f.open(QIODevice::ReadOnly)) {
            QTextStream in(&f);
            // The request is read as Latin-1, the encoding lancaItensImportados uses for its file
            // too; another one would garble accented letters.
            in.setEncoding(QStringConverter::Latin1);
            while (!in.atEnd()) {
                const QString l = in.readLine();
                if (!l.trimmed().isEmpty()) linhas << l;
            }
        }
    }
    if (!associacao) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    // The hook gets the customer and the raw lines, and the result is picked up afterwards from
    // imptemp.txt in the temporary folder. An error in the hook is shown but does not skip that
    // step.
    ExecutaProtegido([&] { associacao(ve_Venda().cliente.codigo, linhas); });
    lancaItensImportados(QDir(DiretorioTemp()).filePath(QStringLiteral("imptemp.txt")), numero);
}

// Enters the lines of the file and returns how many went in; a file that cannot be opened counts
// as zero.
int TFormAt_PedLancto::lancaItensImportados(const QString &arquivo, const QString &numero)
{
    QStringList linhas;
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Latin1);
        while (!in.atEnd()) {
            const QString l = in.readLine();
            if (!l.trimmed().isEmpty()) linhas << l;
        }
    }
    // Removed as soon as it is read, so a later import cannot enter the same lines again.
    QFile::remove(arquivo);
    int lancados = 0;
    for (const QString &linha : linhas) {
        const QStringList campos = linha.split(u';');
        // Product code first and quantity third, so "123;x;5" enters 5 units of product 123; a
        // line with fewer than three fields is passed over.
        if (campos.size() < 3) continue;
        // the buyer's request is taken as it came: no line checks and no duplicate test
        // (the save still lists items sold below cost); a product not found is left out
        const bool ok = ExecutaProtegido([&] {
            edtCodProd->setText(campos[0].trimmed());
            edtCodProdExit();
            if (CheckCadEstoque().codigo == 0) Abort();
            edtQuantProd->SetValor(StrToCurr2(campos[2].trimmed()));
            // The price comes from our own register and not from the request, so the line starts
            // with no discount.
            edtUnitario->SetValor(CheckCadEstoque().venda);
            edtQuantProdExit();
            lancaItemCorrente();
        });
        // Each line is protected by itself: one that fails is not counted, its remains are cleared
        // from the item line, and the next one goes on.
        if (ok) ++lancados;
        else limpaLinhaItem();
    }
    // The source is noted only when at least one line was entered; it is added to the notes, which
    // procSubProcesso later copies into the document.
    if (lancados > 0) edtObs->appendPlainText(QStringLiteral("Doc. de Origem: ") + numero + u'.');
    atuTot();
    return lancados;
}

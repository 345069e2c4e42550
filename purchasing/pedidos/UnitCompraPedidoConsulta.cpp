/*
 * Lets the user search purchase orders, act on the selected one, and list the purchases linked to
 * it. A search turns the filter controls into a tFiltroPedidos, obtains the SQL with its
 * parameters and hands both to the inherited query form, after which tQryAfterOpen dresses the
 * columns. Toolbar and menu actions start from PedidoSelecionado, where 0 means there is nothing
 * to act on. The entry form and the linked-purchases dialog are opened through replaceable
 * functions held in static storage, and so is the function that opens a single receipt. The dialog
 * must be given its order through SetPkPedido before it is run.
 */
#include "purchasing/pedidos/UnitCompraPedidoConsulta.h"

#include "purchasing/documento/PedidoCompraCo.h"
#include "purchasing/pedidos/UnitCompraPedidoLancto.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "registers/labels/Etiq.h"
#include "registers/labels/UnitEtiq_Avulso.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Literals here carry accented Portuguese text, so they are decoded explicitly as UTF-8.
QString S(const char *t) { return QString::fromUtf8(t); }

void lancamentoPadrao(int pedido) { AbrirForm<TFormCompraPedidoLancto>(pedido); }
void vinculadasPadrao(int pedido)
{
    // The dialog lives on the stack, so it is filled before Executa runs it and is gone when this
    // function returns.
    TFormCompraPedidoConsultaNfVinculado f(TFormPadrao::JanelaPrincipal());
    f.SetPkPedido(pedido);
    Dialogos::Executa(f);
}

// Starts empty, unlike telas(), which has defaults; btnF6Click of the linked-purchases dialog
// therefore tests it before calling. Being a function-local static, it is built on first use,
// whatever the initialisation order of other globals.
std::function<void(int)> &abreRecebimento()
{
    static std::function<void(int)> f;
    return f;
}

}  // namespace

// Returns one mutable set shared by all instances of the form, so a replacement made through
// SetTelas affects forms that are already open.
TFormCompraPedidoConsulta::Telas &TFormCompraPedidoConsulta::telas()
{
    static Telas t{lancamentoPadrao, vinculadasPadrao};
    return t;
}

// An empty member falls back to its default, so neither function is ever left uncallable, and
// passing an empty Telas restores both defaults.
void TFormCompraPedidoConsulta::SetTelas(Telas t)
{
    telas() = {t.lancamento ? t.lancamento : lancamentoPadrao, t.vinculadas ? t.vinculadas : vinculadasPadrao};
}

TFormCompraPedidoConsulta::TFormCompraPedidoConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormCompraPedidoConsulta"));
    setWindowTitle(S("Pedido de Compra"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    boxPosicao = NovaLista(p, "boxPosicao", {S("Geral"), S("Aberto"), S("Pendente"), S("Fechado"), S("Cancelado")});
    boxOpData = NovaLista(p, "boxOpData", {S("Emissão"), S("Entrega")});
    // The order of these entries matters: boxFiltroClick and edtFiltroExit test the index, and
    // btnPesquisarClick casts it straight to tFiltroPedidos::Tipo. A new or moved entry has to be
    // matched in all of them.
    boxFiltro = NovaLista(p, "boxFiltro", {S("Nenhum"), S("Nº Pedido"), S("Fornecedor"), S("Mercadoria")});
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    edtFiltro = NovoEditDigitos(p, "edtFiltro", 9);
    lblFiltro = NovoRotulo(p, "lblFiltro");
    lblFiltro->setBuddy(edtFiltro);
    lblNomeFiltro = NovoPainel(p, "lblNomeFiltro");
    auto rotulo = [&](const char *nome, const char *texto, QWidget *w) {
        auto *r = NovoRotulo(p, nome, S(texto));
        r->setBuddy(w);
        return r;
    };
    // the captions are named (and point at their controls)
    LinhaDeGrade(g, p, 0,
                 {{QString(), {rotulo("lblPosicao", "Posição:", boxPosicao), boxPosicao, rotulo("lblOpData", "Opção:", boxOpData), boxOpData,
                               rotulo("lblDatas", "Data Inicial/Final:", edtDt1), edtDt1, edtDt2}}});
    LinhaDeGrade(g, p, 1,
                 {{QString(), {rotulo("lblBoxFiltro", "Filtro:", boxFiltro), boxFiltro, lblFiltro, edtFiltro, lblNomeFiltro}, 2},
                  {QString(), {NovoBotaoProtegido(p, "btnPesquisar", S("Pesquisar"), [this] { btnPesquisarClick(); })}}});
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtFiltro, [this] { edtFiltroExit(); });
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });

    NovoMenuDeOpcoes(this, {{"mEmit", "Emite o pedido selecionado.", [this] { mEmitClick(); }},
                            {"mReferencial", "Referencial de Quantidade", [this] { mReferencialClick(); }},
                            {"mConferencia", "Listagem para Conferência", [this] { mConferenciaClick(); }},
                            {"mEtiquetas", "Etiquetas", [this] { mEtiquetasClick(); }},
                            {"mStatus", "Alterar Status do Recebimento.", [this] { mStatusClick(); }},
                            {"mEncerrar", "Encerra o pedido modificando seu Status.", [this] { mEncerrarClick(); }},
                            {"mCancelar", "Cancelar", [this] { mCancelarClick(); }},
                            {"mVinculadas", "Registros de Nota Fiscal vinculado ao Pedido.", [this] { mVinculadasClick(); }},
                            {"mExportar", "Exportar itens de Pedido de Compra", [this] { mExportarClick(); }}});
    // Run once by hand so that the caption and the visibility of the filter fields agree with the
    // initial choice before the user changes anything.
    boxFiltroClick();
    PeriodoDoMes(edtDt1, edtDt2);
}

// Index 0 hides the value field, 1 (order number) shows it alone, and 2 and 3 (supplier, product)
// also show the name panel. The old value and name are cleared first, since a supplier code means
// nothing as a product code.
void TFormCompraPedidoConsulta::boxFiltroClick()
{
    const int f = boxFiltro->currentIndex();
    edtFiltro->clear();
    lblNomeFiltro->clear();
    lblFiltro->setText(boxFiltro->currentText() + u':');
    edtFiltro->setVisible(f > 0);
    lblFiltro->setVisible(f > 0);
    lblNomeFiltro->setVisible(f >= 2);
}

// Looks up a name only for supplier or product and only for a positive code; otherwise the panel
// keeps its text. Suppliers are searched among the clients that appear as fornec in some order, so
// a client without orders is not found here.
void TFormCompraPedidoConsulta::edtFiltroExit()
{
    const int f = boxFiltro->currentIndex();
    const int codigo = edtFiltro->text().trimmed().toInt();
    if (f < 2 || codigo <= 0) return;
    MostraNomeDoCodigo(lblNomeFiltro,
                       f == 2 ? QStringLiteral("SELECT c.nome FROM cliente c WHERE c.codigo = :c AND c.codigo IN (SELECT fornec FROM pedido)")
                              : QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"),
                       codigo);
}

void TFormCompraPedidoConsulta::btnPesquisarClick()
{
    // The value is demanded only when its field is showing; with no filter chosen the field is
    // hidden and may stay blank.
    if (edtFiltro->isVisible()) VerificaEdits({edtFiltro}, {boxFiltro->currentText()});
    VerificaPeriodo(edtDt1, edtDt2);
    tFiltroPedidos f;
    // The position travels as the first letter of its caption, for example "Pendente" becomes "P",
    // while "Geral" at index 0 becomes an empty string. The captions must therefore keep distinct
    // initials that match the stored codes.
    f.posicao = boxPosicao->currentIndex() > 0 ? boxPosicao->currentText().left(1) : QString();
    f.porEntrega = boxOpData->currentIndex() == 1;
    f.inicio = edtDt1->Data();
    f.fim = edtDt2->Data();
    f.tipo = static_cast<tFiltroPedidos::Tipo>(boxFiltro->currentIndex());
    f.valor = edtFiltro->text().trimmed().toInt();
    QList<QPair<QString, QVariant>> p;
    // SqlConsultaPedidos also fills p, so the text and the parameters belong together and go to
    // ConsultaSQL as a pair.
    const QString sql = SqlConsultaPedidos(f, p);
    QString titulo = S("Pedidos de Compra entre ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + S(" e ") +
                     f.fim.toString(QStringLiteral("dd/MM/yyyy")) + S(" - Posição: ") + boxPosicao->currentText() +
                     S("\nFiltro: ") + boxFiltro->currentText();
    if (boxFiltro->currentIndex() > 0) {
        titulo += S(" - ") + edtFiltro->text().trimmed();
        // The name is added only if one was looked up: supplier 57 gives "Fornecedor - 57.NAME",
        // whereas an order number stands alone because its name panel was cleared when the filter
        // changed.
        if (!lblNomeFiltro->text().isEmpty()) titulo += u'.' + lblNomeFiltro->text();
    }
    SetTituloRelatorio(titulo);
    // the column captioned "Total": with the discounts per item, the order's value with them
    SetCamposTotais(LeConfig(QStringLiteral("Compra_DescontoItem")).trimmed().toUpper() == QLatin1String("TRUE")
                        ? QStringLiteral("totalgeral")
                        : QStringLiteral("total"));
    SetCamposOcultos(QStringLiteral("usuario"));
    ConsultaSQL(sql, true, p);
}

// Runs after the base class has handled the opened query. Each column is fetched with FindField
// and tested, so a result lacking one of them is still accepted.
void TFormCompraPedidoConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // Same reading of the setting as in btnPesquisarClick, ignoring case and outer blanks. The two
    // must agree: when it is TRUE, "total" is captioned SubTotal and "totalgeral" takes the
    // caption Total and is the one summed.
    const bool desconto = LeConfig(QStringLiteral("Compra_DescontoItem")).trimmed().toUpper() == QLatin1String("TRUE");
    const struct
    {
        const char *campo, *rotulo;
    } rotulos[] = {{"codigo", "Código"},      {"emissao", "Emissão"},           {"posicao", "Posição"},
                   {"fornecedor", "Fornecedor"}, {"uf", "UF"},                  {"entrega", "Entrega"},
                   {"total", desconto ? "SubTotal" : "Total"}, {"totaldescacres", "Desc/Acrés"}, {"totalgeral", "Total"},
                   {"usuario", "Usuário"},    {"status_autoriz", "Status Recebimento"}};
    for (const auto &r : rotulos)
        if (TField *c = tQry.FindField(QLatin1String(r.campo))) c->SetDisplayLabel(S(r.rotulo));
    for (const char *campo : {"totaldescacres", "totalgeral"})
        if (TField *c = tQry.FindField(QLatin1String(campo))) c->SetVisible(desconto);
    // Only the displayed text changes; the colour callback below still compares the stored letter.
    if (TField *c = tQry.FindField(QStringLiteral("posicao")))
        c->SetOnGetText([](const TField &f) { return TextoPosicaoPedido(f.AsString().trimmed()); });
    if (TField *c = tQry.FindField(QStringLiteral("status_autoriz")))
        c->SetOnGetText([](const TField &f) { return TextoStatusRecebimento(f.AsString().trimmed()); });
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        const QString p = ds.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
        if (p == QLatin1String("C")) return QColor(Qt::red);
        if (p == QLatin1String("A")) return QColor(Qt::blue);
        if (p == QLatin1String("P")) return QColor(128, 0, 128);
        // An invalid QColor means no special colour, which is what a closed order ("F") gets.
        return QColor();
    });
    dbGrid()->Recarrega();
}

// Returns 0 when no result is showing or it is empty, so callers can test the number alone before
// touching the current row.
int TFormCompraPedidoConsulta::PedidoSelecionado() const
{
    if (!EmResultado() || tQry.IsEmpty()) return 0;
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

// Passes 0, the value that stands for no existing order.
void TFormCompraPedidoConsulta::btnF5Click() { telas().lancamento(0); }

void TFormCompraPedidoConsulta::btnF6Click()
{
    const int p = PedidoSelecionado();
    if (p == 0) return;
    telas().lancamento(p);
    refreshInterno();
}

void TFormCompraPedidoConsulta::mEmitClick()
{
    if (const int p = PedidoSelecionado()) ImprimirPedidoCompra(p);
}

void TFormCompraPedidoConsulta::mReferencialClick()
{
    if (const int p = PedidoSelecionado()) ImprimirPlanilhaReferencial(QStringLiteral("P"), p);
}

void TFormCompraPedidoConsulta::mConferenciaClick()
{
    const int p = PedidoSelecionado();
    if (p == 0) return;
    // The supplier comes from the row under the cursor, the same row that supplied the order
    // number.
    ImprimirConferenciaPedido(p, tQry.FieldByName(QStringLiteral("fornecedor")).AsString().trimmed());
}

void TFormCompraPedidoConsulta::mEtiquetasClick()
{
    const int p = PedidoSelecionado();
    if (p == 0) return;
    TQuery q;
    // A null grade or colour is read as 0. The inner join leaves out items whose product is not in
    // estoque.
    SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, i.quant, COALESCE(i.grade, 0), COALESCE(i.cor, 0) FROM ipedido i "
                                "INNER JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :p ORDER BY i.codprod"),
                 {{QStringLiteral("p"), p}}, &q);
    // Queues one label record per order item, with the quantity as a whole number, before the
    // label form is opened.
    for (; !q.Eof(); q.Next())
        Etiq_AdicionaRegistroPre(q.Fields(0).AsInteger(), int(q.Fields(2).AsCurrency().toInt()), q.Fields(1).AsString(),
                                 q.Fields(3).AsInteger(), q.Fields(4).AsInteger());
    AbrirForm<TFormEtiq_Avulso>(3);
}

void TFormCompraPedidoConsulta::mStatusClick()
{
    const int p = PedidoSelecionado();
    if (p == 0) return;
    // The question and the new status come from the same result, so what the user confirms is what
    // gets written.
    const tMudancaStatus m = ProximoStatusRecebimento(p);
    if (!pergunta(m.pergunta)) return;
    AlteraStatusRecebimento(p, m.novo);
    refreshInterno();
}

void TFormCompraPedidoConsulta::mEncerrarClick()
{
    const int p = PedidoSelecionado();
    if (p == 0) return;
    // The check comes before the question and its result is not tested here, so a refusal has to
    // interrupt the method by itself. mCancelarClick follows the same pattern.
    ChecaEncerramentoPedido(p);
    // The number is padded to at least four digits: 57 shows as 0057, and 12345 stays whole.
    if (!pergunta(S("Confirma encerramento do pedido nº %1 ?").arg(p, 4, 10, QLatin1Char('0')))) return;
    EncerraPedido(p);
    refreshInterno();
}

void TFormCompraPedidoConsulta::mCancelarClick()
{
    const int p = PedidoSelecionado();
    if (p == 0) return;
    ChecaCancelamentoPedido(p);
    if (!pergunta(S("Confirma cancelamento?"))) return;
    CancelaPedido(p);
    MsgInformacao(S("Cancelamento concluido com êxito."));
    refreshInterno();
}

void TFormCompraPedidoConsulta::mExportarClick()
{
    const int p = PedidoSelecionado();
    if (p == 0) return;
    EnviaPedidoFornecedor(p);
}

void TFormCompraPedidoConsulta::mVinculadasClick()
{
    if (const int p = PedidoSelecionado()) telas().vinculadas(p);
}

// --- linked receipts ---------------------------------------------------------------

void TFormCompraPedidoConsultaNfVinculado::SetAbreRecebimento(std::function<void(int)> abre) { abreRecebimento() = std::move(abre); }

TFormCompraPedidoConsultaNfVinculado::TFormCompraPedidoConsultaNfVinculado(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormCompraPedidoConsultaNfVinculado"));
    setWindowTitle(S("Nota Fiscal vinculado a Pedido"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    // alvo points at the form's own label pointer, so the loop below both creates each panel and
    // stores it in its member.
    struct Campo
    {
        const char *nome, *rotulo;
        QLabel **alvo;
    };
    const Campo campos[] = {{"lblNumero", "Nº Pedido:", &lblNumero},   {"lblEmissao", "Emissão:", &lblEmissao},
                            {"lblFornecedor", "Fornecedor:", &lblFornecedor}, {"lblValor", "Valor:", &lblValor},
                            {"lblPosicao", "Posição:", &lblPosicao}};
    int i = 0;
    for (const Campo &c : campos) {
        *c.alvo = NovoPainel(p, c.nome);
        // Skipping the three characters of "lbl" turns lblNumero into lblRotNumero, so each name
        // in the table must begin with that prefix.
        auto *r = NovoRotulo(p, QByteArray("lblRot") + QByteArray(c.nome + 3), S(c.rotulo));
        r->setBuddy(*c.alvo);
        // Three caption and value pairs fit on a row. The fifth field has i = 4, so it lands on
        // row 1 with its caption in column 2 and its panel in column 3.
        g->addWidget(r, i / 3, (i % 3) * 2);
        g->addWidget(*c.alvo, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    lblStatus = NovoPainel(this, "lblStatus");
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->addWidget(lblStatus);
    // The fifth column carries the purchase code that btnF6Click reads back as column 4, so the
    // column order must stay in step with SetPkPedido.
    grid()->SetColunas({S("Número"), S("Dt.Entrada"), S("Fornecedor"), S("Valor"), S("PrimaryKey")});
    grid()->SetLarguras({90, 80, 380, 72, -1});
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = Controle<QPushButton>(QLatin1String(b))) w->hide();
    // Placed on row 2, below the two rows that the five fields occupy.
    auto *f6 = NovoBotao(p, "btnF6", S("F6 - Visualizar registro vinculado."));
    g->addWidget(f6, 2, 0, 1, 2);
    connect(f6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
}

void TFormCompraPedidoConsultaNfVinculado::FormShow()
{
    TFormRegLancto::FormShow();
    grid()->setFocus();
}

// Clears the grid before filling it, so a second call replaces the previous order's purchases
// instead of adding to them.
void TFormCompraPedidoConsultaNfVinculado::SetPkPedido(int pedido)
{
    grid()->Limpar();
    SetTag(pedido);
    tPedidoCoDao p;
    p.Carrega(pedido, false, false);
    TQuery t;
    SQL_Consulta(QStringLiteral("SELECT total FROM pedido WHERE codigo = :n"), {{QStringLiteral("n"), pedido}}, &t);
    lblNumero->setText(QStringLiteral("%1").arg(pedido, 6, 10, QLatin1Char('0')));
    lblEmissao->setText(p.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    lblFornecedor->setText(p.nomeFornec);
    // Zero is shown when the query finds no order with this number.
    lblValor->setText(CurrToStr2(t.IsEmpty() ? Currency() : t.Fields(0).AsCurrency(), 2));
    lblPosicao->setText(TextoPosicaoPedido(p.posicao));
    // Accumulates while the rows are added, so the status line sums exactly the purchases listed.
    Currency total;
    const QList<tCompraVinculada> compras = ComprasDoPedido(pedido);
    for (const tCompraVinculada &c : compras) {
        grid()->Adicionar({c.refcia, c.entrada.toString(QStringLiteral("dd/MM/yyyy")), c.fornecedor, CurrToStr2(c.valor, 2),
                           QString::number(c.codigo)});
        total += c.valor;
    }
    lblStatus->setText(S(" Total de ") + CurrToStr2(total, 2) + S(" em ") + QString::number(compras.size()) + S(" Registro(s)."));
    // Selecting a row at once gives F6 a purchase to open without a click first; an empty grid is
    // left alone.
    if (!grid()->Vazia()) grid()->SetRow(1);
}

// Column 4 holds the purchase code, and an empty grid or unreadable text counts as 0. Neither test
// returns on its own, so the method relies on Aviso to end it; the button runs it inside
// ExecutaProtegido.
void TFormCompraPedidoConsultaNfVinculado::btnF6Click()
{
    const int compra = grid()->Vazia() ? 0 : grid()->Cells(4, grid()->Row()).toInt();
    if (compra <= 0) Aviso(S("Registro não selecionado."));
    if (!abreRecebimento()) Aviso(S("Função indisponível neste momento."));
    abreRecebimento()(compra);
}

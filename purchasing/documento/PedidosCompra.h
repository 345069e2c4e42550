// Purchase orders seen from the receipt and the internal movement: the
// order's position recomputed from what came in, the comparison of a
// receipt with its order, the open quantities an order still waits for,
// the hand-over lists other screens fill for the order form, and the
// export of an order's items to a text file.
#pragma once

#include "purchasing/documento/Recebimento.h"

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <tuple>

// Recomputes pedido.posicao ("A" nothing in, "P" partly, "F" all) from the
// finished receipts (modo 0) or the finished internal movements (modo 1); a
// cancelled order stays "C". Runs inside the caller's transaction.
void AtualizarPosicaoPedidoCompra(int pedido, int modo);

// What came in for an order, by product, size grid and colour (0 when
// none), in stock units: quantity x factor of its finished receipts; the
// 'MI' ledger quantities of its internal movements (the finished ones only
// with `fechados`).
using tGrupoItemPedido = std::tuple<int, int, int>;
QMap<tGrupoItemPedido, Currency> RecebidoPorGrupoPedido(int pedido);
QMap<tGrupoItemPedido, Currency> MovidoPorGrupoPedido(int pedido, bool fechados);

// The order as the receipt sees it.
struct tItemPedidoCompra
{
    int codprod = 0;
    QString nome;
    Currency quant;   // as ordered (packing units)
    Currency custo;   // per packing unit
    Currency fator = Currency(1);
    int grade = 0, cor = 0;
};
struct tPedidoCompra
{
    int codigo = 0;
    QDate emissao;
    int fornec = 0;
    QString nomeFornec;
    QString posicao;
    Currency total;
    QList<tItemPedidoCompra> itens;
};
// The order with its items; codigo 0 when it does not exist.
tPedidoCompra CarregaPedidoCompra(int pedido);

// The receipt's items against the order (quantities and prices in base
// units); empty when they agree.
QList<tDiferencaPedido> AnalisaPedido(const tPedidoCompra &pedido, const QList<tItemRecebimento> &itens);

// The items still to come of an order, in base units with factor 1, one per
// product ordered by name: the largest quantity ordered less what receipts
// not cancelled brought in; the largest cost brought to a base unit.
QList<tItemRecebimento> ItensAbertosPedido(int pedido);

// Orders in position "A" of a period (supplier 0 for all), by emission and
// supplier name: code, emission, supplier, total.
QList<tPedidoCompra> PedidosEmAberto(int fornec, const QDate &inicio, const QDate &fim);

// --- hand-over lists ------------------------------------------------------------

struct tRegistro_CompraItemPedido
{
    int CodProd = 0, Grade = 0, Cor = 0;
    Currency Quant, Fator, Custo;
};
QList<tRegistro_CompraItemPedido> &ItensPedidoPendentes();
// Adds the quantity to the element of the same product, size grid and
// colour (a new one starts at 0); factor (1 when 0 or less) and cost replace.
void IncluirItemPedido(int codprod, int grade, int cor, Currency custo, Currency fator, Currency quant);

struct tRegistro_CompraPedido
{
    int Codigo = 0;
    Currency Quant, Unitario;
    QString Opcao;
};
QStringList &ListaItensPedidoTemp();
tRegistro_CompraPedido &ItemPedidoTempAtual();
// One line of 33 characters (code, quantity, unit value) plus the option.
void IncluirItemPedidoTemp(int codprod, const QString &opcao, Currency unitario, Currency quant);
void LerItemPedidoTemp(int indice);

struct tRegistro_CompraListRota
{
    int CodProd = 0;
    QString Refcia;
    Currency Quant;
};
QStringList &ListaPlanilhaReferencial();
tRegistro_CompraListRota &PlanilhaReferencialAtual();
void IncluirPlanilhaReferencial(int codprod, const QString &refcia, Currency quant);
void LerPlanilhaReferencial(int indice);
void ExcluirPlanilhaReferencial(int codprod);
Currency TotalPlanilhaReferencial(int codprod);
// Fills the list from the estrota rows of an order ("P") or a quotation
// ("C"), by product and reference; an order or quotation without rows leaves
// the list as it is. Another kind aborts with a message.
void CarregarPlanilhaReferencial(const QString &tipo, int numero);

// The printed sheet of an order ("P") or of a receipt (any other kind): the
// header text ("Pedido nº 57 - SUPPLIER", "Nota de Recebimento de Compra
// nº 01-000001234 - SUPPLIER"; empty when the document is not there) and the
// rows (codigo, nome, refcia, quant) by reference and name.
QString CabecalhoPlanilhaReferencial(const QString &tipo, int numero);
int ConsultaPlanilhaReferencial(const QString &tipo, int numero, TQuery &q);

// The order's items as "code;name;quantity;cost" lines (decimal comma,
// CR LF); an order without items gives an empty file. False when the file
// cannot be written.
bool ExportarItensPedido(const QString &arquivo, int pedido);
// A number of such a line or of the lists above, written with "," (points
// before it group thousands) or "."; an empty field is 0. What is no number
// ("nan", "inf", text) or lies beyond the money limit refuses the reading
// with "Linha `linha` " + `origem` and the text.
Currency LeValorArquivoPedido(const QString &texto, int linha,
                              const QString &origem = QStringLiteral("do arquivo do pedido"));

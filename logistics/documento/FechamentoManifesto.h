// The load list closed along a route of consignment customers: at each
// customer what was bought from the truck (effected), given back onto it
// (returned) or left with the customer from it (included), saved customer
// by customer; then the load list closed with what remains of its manifest
// back into stock, and the closing report per product.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QList>
#include <QString>

// One product of a customer's settlement on the truck.
struct ItemManifestoConsig
{
    int codigo = 0;
    QString nome, un;
    Currency consignadoInicial, manifestoInicial;   // as loaded for the customer
    Currency consignado, manifesto;                 // recomputed from the quantities typed
    Currency efetivado, devolvido, inclusao;
    Currency unitario, subtotal;
};

// The customer's consignment: the highest open one of the branch, else the
// highest closed one (`aviso` then names it), else 0 (`aviso` says none).
int fman_Consignacao(int resp, QString *aviso);
// The customer's consigned products (balance above 0), then every product
// of the truck: the load list's manifest net of what was effected, returned
// and included along the route.
QList<ItemManifestoConsig> fman_Itens(int romaneio, int consignacao);
// The checks of one product's quantities against what was loaded for the
// customer.
void fman_ChecaLancamento(const ItemManifestoConsig &item, Currency efetivado, Currency devolvido, Currency inclusao);
// Consignado, Manifesto and Subtotal of every row; the effected total.
Currency fman_Calcula(QList<ItemManifestoConsig> &itens);

// Saves one customer in one transaction: the returned ("D-" + the load
// list's text) and included ("I-" + it) goods on the consignment, the
// effected ones off the manifest ("MF", "E"); the consignment's note, and
// the consignment reopened. Refuses a load list no longer open.
void fman_SalvaCliente(int romaneio, int consignacao, const QList<ItemManifestoConsig> &itens, const QString &obs);

// Closes the open load list in one transaction: what its manifest still
// holds goes back into stock ("MF", "ENCERRADO"), position "F". The goods
// returned and included along the route already moved the stock when each
// customer was saved. Refuses a load list no longer open.
void fman_Encerra(int romaneio);

// The closing report's rows: codprod, nome, consig, manifesto, efetivado,
// vefetiv, devoluc, incluso, retorno (what comes back on the truck), by
// name.
QString fman_SqlRelatorio(int romaneio, ParametrosSql &params);
// Its rows into `q`; how many.
int fman_AbreRelatorio(int romaneio, TQuery &q);
// "Fechamento do Manifesto nº 0040 - Emissão: dd/mm/yyyy" with the carrier
// and route lines.
QString fman_TituloRelatorio(int romaneio);

// The load list's route (rota, nome) and emission date.
void fman_Cabecalho(int romaneio, TQuery &q);
// The consignment's note (trimmed).
QString fman_ObsConsignacao(int consignacao);
// What moved the product on the customer's consignment and on the load
// list's manifest: data, quant, movimento (Devolução, Inclusão, Efetivado,
// Lançamento) and usuario ("code.name"), in posting order.
void fman_HistoricoItem(int romaneio, int consignacao, int produto, TQuery &q);
// The lowest sales plan (0 when none): the order made of what was effected takes it.
int fman_PlanoDoPedido();
// The product's unit, ICMS code and plan-discount flag (un, icms_sai, descplano).
void fman_DadosDoItemNoPedido(int produto, TQuery &q);

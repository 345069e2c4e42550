// The printed wholesale documents: the order with its delivery receipt, the
// sale voucher, the consignment, the load list's delivery map and the
// quotation. Order, consignment and quotation may go to a layout of the
// label designer instead (settings AtImpressaoConfigurada...). Output mode
// 1 previews (print or PDF from the preview), 0 prints straight away; the
// voucher and the map always preview, the consignment unless the batch
// print's switch is on.
#pragma once

#include <QStringList>

void ImprimirPedido(int venda, int modo);
void ImprimirComprovanteVenda(int venda);
// The current branch's address in three lines: street, number, complement
// " - " district; city " - " UF " - CEP: " CEP; "CNPJ: " CNPJ
// " - Insc.Estadual: " registration " - Tel.: " phone (empty parts left out).
QStringList LinhasEnderecoFilial();
void ImprimirConsignacao(int codigo);
// The batch print's switch: while on, a consignment goes straight to the
// printer (the custom layout as the standard report).
void SetConsignacaoDireta(bool direta);
void ImprimirMapaEntrega(int romaneio);
void ImprimirOrcamento(int codigo, int modo);
// Key under which the quotation print keeps its printer (prints.ini).
QString ChaveImpressoraOrcamento();

#include "frame/core/Currency.h"

#include <QString>

// The delivery map's "Operação:" of a document: "Pedido Vista"/"Pedido
// Prazo" by the condition, "Mov.Int. - " + the movement, "Consignação", the
// return to collect, "Entrega" with its coupon or else its DAV number.
QString OperacaoMapaEntrega(const QString &tipo, const QString &condicao, const QString &movimento, int cupom, int dav);
// The map's volume column: the quantity in sale multiples when the product
// has one.
QString VolumeMapaEntrega(Currency quant, Currency multiplo);

// The printed wholesale documents: the order with its delivery receipt, the
// sale voucher, the consignment, the load list's delivery map and the
// quotation. Order, consignment and quotation may go to a layout of the
// label designer instead (settings AtImpressaoConfigurada...). Output mode
// 1 previews (print or PDF from the preview), 0 prints straight away; the
// voucher, the consignment and the map always preview.
#pragma once

void ImprimirPedido(int venda, int modo);
void ImprimirComprovanteVenda(int venda);
void ImprimirConsignacao(int codigo);
void ImprimirMapaEntrega(int romaneio);
void ImprimirOrcamento(int codigo, int modo);

// Display texts of the code columns of the data module's model datasets: a
// letter or digit stored in a column shows as its word in grids, reports and
// lookups ("A" → "Aberto"). Codes without a word show as stored.
#pragma once

#include "frame/db/DataSet.h"

#include <QList>
#include <QPair>

// A display handler from a table of codes and texts; a code that is not in
// the table shows `outros` when given, else the stored text (trimmed).
TextoCampo TextoDeCodigos(const QList<QPair<QString, QString>> &textos, const QString &outros = QString(),
                          bool usaOutros = false);

// The shared position texts of most documents (orders, load lists,
// consignments, returns, internal movements, receipts).
TextoCampo TextoPosicao();
TextoCampo TextoOperacao();          // "E" Entrada, "S" Saída
TextoCampo TextoLadoEstoque();       // "L" Loja, "D" Depósito
TextoCampo TextoSimNao();            // "S" / "1" Sim, "N" / "0" Não
TextoCampo TextoEntregaPedido();     // at_pedido.entrega
TextoCampo TextoNaturezaPedido();    // at_pedido.tipo
TextoCampo TextoRelacaoPessoa();     // cliente.tpcad
TextoCampo TextoPosicaoCredito();    // cliente.posicao
TextoCampo TextoTipoReferencia();    // cliref.tipo
TextoCampo TextoOperacaoSenha();     // cliSenha.op
TextoCampo TextoSituacaoNFe();       // fc_nf.nfe_sit
TextoCampo TextoPosicaoMDFe();       // fc_mdfe.posicao
TextoCampo TextoStatusMDFe();        // fc_mdfe.status
TextoCampo TextoCreditoDebito();     // admc.op: "C" Crédito, "D" Débito
TextoCampo TextoPagarReceber();      // recibos.op
TextoCampo TextoDebitoCredito();     // gr_placon.movto: "D" Débito, "C" Crédito
TextoCampo TextoPosicaoCotacao();    // cotacao.posicao: "A" Apurado, "C" Cancelado, else Aberto
TextoCampo TextoRecolherDevolucao(); // devoluc.recolher
TextoCampo TextoPosicaoEntrega();    // entrega.posicao
TextoCampo TextoProcessoQuitacao();  // recebido/pago.processo: -1 Manual, -2 Bx Auto Ch, -3 Bx Auto, else the number
TextoCampo TextoTipoOperacaoQuitacao(); // recebido/pago.flagprocess: "GE" Gerencial, "BC" Borderô Ch.
// Quantities: whole values plainly, others with four decimals.
TextoCampo TextoQuantidade();

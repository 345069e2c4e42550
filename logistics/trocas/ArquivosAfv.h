// The files exchanged with the sales-force application ("AFV"): the registers,
// prices, stock, open receivables, visits and message written for it, and the
// customers and visit results it sends back.
//
// Every routine writes one file into `pasta` (the temporary folder), named
// as the application expects, replacing it. The package's files come back
// unpacked into "SyncAFV/" of the temporary folder.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>

// Files the same for every salesperson.
void AFV_GeraCidade(const QString &pasta);
void AFV_GeraEmpresa(const QString &pasta);
void AFV_GeraTabela(const QString &pasta);
void AFV_GeraProdutoTabela(const QString &pasta);
void AFV_GeraPagamento(const QString &pasta);
void AFV_GeraSegmento(const QString &pasta);
void AFV_GeraSegmentoPagamento(const QString &pasta);
void AFV_GeraPagamentoParcela(const QString &pasta);
void AFV_GeraTipoPedido(const QString &pasta);
void AFV_GeraEquipeSupervisor(const QString &pasta);
void AFV_GeraVendedorFiliais(const QString &pasta);
void AFV_GeraEmbalagem(const QString &pasta);
void AFV_GeraProdutoQuantidade(const QString &pasta);

// Files of one salesperson (a supervisor, SUPAFV "1", gets every customer
// and every open receivable).
void AFV_GeraCliente(const QString &pasta, const QString &vendedor);
void AFV_GeraClienteSegmento(const QString &pasta, const QString &vendedor);
void AFV_GeraExtrato(const QString &pasta, const QString &vendedor);
void AFV_GeraRota(const QString &pasta, const QString &vendedor);
// The salesperson's products with their balance per exporting branch; with
// `unificaEstoque` every line of a product carries the sum over those
// branches; with `somentePositivo` lines whose balance is not above 0 are
// left out.
void AFV_GeraProduto(const QString &pasta, bool unificaEstoque, bool somentePositivo, int vendedor);

// The message typed for the salespeople as HTML: "<br>" before every line
// break.
QString AFV_MemoParaHtml(const QString &memo);
// mensagem.txt (UTF-8): the HTML page around the message.
void AFV_GeraMensagem(const QString &pasta, const QString &html);

// Reads "SyncAFV/cliente.txt" of the temporary folder into the customer
// register, all lines in one transaction: a customer known by his CPF/CNPJ
// is updated (his salesperson, limit, CPF/CNPJ and application code kept),
// another is registered. `resultado` is the message of the last line. A
// failing line stops the import with its message and nothing of the file is
// kept.
void AFV_ImportaClientes(QString &resultado);
// Reads "SyncAFV/rota.txt" of the temporary folder into the salesperson's
// visit lines (one transaction), then recomputes the position of each visit
// touched. An invalid visited date stops the import with its message.
void AFV_ImportaVisitas(const QString &vendedor, QString &resultado);

// Helpers of the imports.
int AFV_ClientePorCpfCnpj(const QString &digitos);
int AFV_VisitaAberta(int visita);
QString AFV_PedidoImportado(const QString &vendedor, const QString &pedidoAfv, const QString &total);
void AFV_AtualizaPosicaoVisita(int visita);

// The charges of an open receivable on `hoje` as the statement shows them:
// open value × (interest % × days late + fine %) / 100 in the money format,
// or "0.0" while `hoje` less the grace days is not after the due date.
QString AFV_EncargosReceber(const QDate &vencto, Currency valorAberto, const QDate &hoje);

// Pricing after purchase: the products of one finished purchase with their
// costs, sale price, margins and the price suggested from this purchase's
// cost; the price chosen per product is applied (or stored as a price-change
// request) on finishing, which marks the purchase as priced.
#pragma once

#include "frame/core/Currency.h"
#include "registers/dados/Precificacao.h"

#include <QList>
#include <QString>

struct tLinhaPrecificacao
{
    int codprod = 0;
    QString nome;
    Currency qtEntrada;   // base units: quantity x factor of the purchase's lines
    Currency custoAnt, custo, venda, lucro;
    Currency mrgCusto, mrgVenda;  // at the current sale price, %
    Currency sugestao;
    Currency seuPreco;    // 0: left as it is
    bool similar = false; // the price goes to the similar products too
    bool ativo = true;
};

struct tCompraPrecificacao
{
    int codigo = 0;
    QString refcia;
    Currency valor;
    int fornec = 0;
    QString nomeFornec;
    QList<tLinhaPrecificacao> linhas;
};

// The purchase in position "F" whose note number is `nota` (its digits), not
// yet priced. Aborts with "Registro de compra não encontrado." or "Nota já
// precificada.".
int LocalizaCompraParaPrecificar(const QString &nota);

// The purchase and one line per product (ordered by name, then code), each
// computed by AtualizaLinhaPrecificacao. Aborts with "Registro não
// encontrado." when the purchase has no items.
tCompraPrecificacao CarregaCompraPrecificacao(int compra, tPrecificacao &calculo);

// Recomputes the line from the product and this purchase's cost: name,
// costs, sale price, profit, suggested price and the two margins at the
// current sale price. "Seu Preço" and the similar mark are kept.
void AtualizaLinhaPrecificacao(tPrecificacao &calculo, int compra, tLinhaPrecificacao &linha);

// "Aplicar Sugestão": every line's price becomes its suggestion.
void AplicaSugestoes(QList<tLinhaPrecificacao> &linhas);

// Finishes in one transaction: the purchase marked as priced by the current
// user now, then each line with a price other than 0: the product's sale
// price for this purchase (and the similar products' when marked), or with
// `solicitacao` a price-change request (and one per similar product).
void FinalizaPrecificacao(int compra, const QList<tLinhaPrecificacao> &linhas, bool solicitacao);

// The pricing print's rows: the lines written to a connection-local table
// and read back with the products' register values; the statement for the
// shared query (its columns CODIGO, NOME, QTENTRADA, CUSTOANT, CUSTO, VENDA,
// LUCRO, LUCROATUAL, SUGESTAO, SEUPRECO). The table is dropped by the next
// call.
QString PreparaImpressaoPrecificacao(const QList<tLinhaPrecificacao> &linhas);

// "Precificação de Itens - " + note + " | Valor:  " + value + " - " + supplier.
QString TituloImpressaoPrecificacao(const tCompraPrecificacao &c);

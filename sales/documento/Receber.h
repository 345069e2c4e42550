// The receivables of an order paid "em Carteira" (collected by the firm
// itself), their rewrite after a return, the order request file ".REQ"
// sent to another branch, and small wholesale look-ups.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

struct t_ParcelaPedido
{
    QDateTime vencto;
    Currency valor;
    int portador = 0;
};

// The instalments of the order being closed (instalment 1 first).
QList<t_ParcelaPedido> &ParcelasPedido();

void GerarParcelasCarteira(const QDate &hoje = QDate::currentDate());
// One receivable per instalment; an instalment the sale already holds (a
// retry of the same closing) is not written again.
void IncluirReceberPedido(int venda, int codOff, const QString &docto, int filial, int vendedor, int cliente);
void AjustarReceberDevolucaoPedido(int venda, bool cancelaBoletos);
// "PE-000123" or the plan's two-letter receivable prefix in place of "PE".
QString DoctoReceberPedido(const QString &prefixoPlano, int codOff);
int NumeroNotaDaVenda(int venda);

// The order's ledger lines as "product;name;quantity;unit price" lines
// ("," as the decimal separator, no grouping, whole numbers without
// decimals), CR LF, Latin-1; false when the file cannot be written.
bool GerarArquivoPedidoREQ(const QString &arquivo, int codOff);
QString NomeArquivoPedidoREQ(const QString &cnpjFilial, int codOff);
struct LinhaPedidoREQ
{
    int codProd = 0;
    QString nome;
    Currency quant;
    Currency unitario;
};
// Reads a ".REQ" file written with either decimal separator (an empty
// number is 0, a negative quantity is kept). A product code that is not a
// positive whole number, or a quantity or price that is no number or lies
// beyond the money limit, refuses the whole file naming its line.
QList<LinhaPedidoREQ> LerArquivoPedidoREQ(const QString &arquivo);

QString FiltroTabelasSegmento(int segmento);
int ContarTabelasSegmento(int segmento);

// Opening a sale or order by its code and the price-table consult are
// screens of the order side, installed with them; until then they show
// "Função indisponível neste momento.".
using AbridorVendaOuPedido = std::function<void(int venda, bool pedido)>;
using ConsultaTabelaPrecos = std::function<int(int produto)>;
void SetTelasAtacado(AbridorVendaOuPedido abridor, ConsultaTabelaPrecos consulta);
void AbrirVendaOuPedido(int venda);
int ConsultarTabelaPrecos(int produto);
class TQuery;
void AbreItensVendidosCliente(int cliente, TQuery &q);

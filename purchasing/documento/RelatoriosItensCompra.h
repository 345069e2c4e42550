// The purchase reports over received items and quotations: a product's
// cost history, the items received in a period (with the deposit file), the
// pricing list, the comparison of two quotations and a quotation's winners
// (with the order they turn into).
#pragma once

#include "purchasing/documento/GestorCompras.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// --- cost history ---------------------------------------------------------------------

struct tLinhaHistoricoCusto
{
    int codigo = 0;
    QString refcia;
    QDateTime emissao, dtEntrada;
    QString fornecedor;  // code + "." + name + " - " + state
    QString filial;      // code + "." + name
    Currency quantF;     // units: quantity x factor
    Currency precoi, outros, desconto, seguro, frete, ipi, st, custo, valor;
};

// Every finished receipt holding the product, newest first (with `porFilial`
// only each branch's latest, by branch); with a valid `mes` only those
// issued in that month. Amounts are per unit (undivided when the units are 0).
QList<tLinhaHistoricoCusto> HistoricoCusto(int produto, const QDate &mes, bool porFilial);
// The quantity sold ("VE") in the month, positive.
Currency QuantidadeVendidaNoMes(int produto, const QDate &mes);
// The date of the product's last sale (empty when none).
QDateTime UltimaVenda(int produto);

// --- items received -------------------------------------------------------------------------

enum class FiltroItensRecebidos { Nenhum, Fornecedor, Grupo, Subgrupo, Mercadoria, SegmentoFornecedor, LocalDeposito, Fabricante };
enum class OrigemItensRecebidos { Todos, Filial, Fornecedor };
enum class AgrupamentoItensRecebidos { Nenhum, Fornecedor, GrupoSubgrupo, Fabricante };

struct ParametrosItensRecebidos
{
    QDate inicio, fim;
    FiltroItensRecebidos filtro = FiltroItensRecebidos::Nenhum;
    qint64 codigo = 0;
    QString descricao;
    OrigemItensRecebidos origem = OrigemItensRecebidos::Todos;
    AgrupamentoItensRecebidos grupo = AgrupamentoItensRecebidos::Nenhum;
};
// One row per product received in finished receipts entered in the period
// (CFOP 5923 and 6923 left out).
ConsultaGestor SqlItensRecebidos(const ParametrosItensRecebidos &p);
// The deposit file "itenscompradosdeposito.csv" in `pasta`: the header
// "CODIGO;QUANT;CUSTO" and one line per row (code, quantity, current cost,
// decimal comma). An empty folder writes nothing and gives an empty path.
struct tLinhaDeposito
{
    int codigo = 0;
    Currency quant, custo;
};
QString GravaArquivoDeposito(const QString &pasta, const QList<tLinhaDeposito> &linhas);

// --- pricing list ---------------------------------------------------------------------

struct ParametrosRelatPrecific
{
    QDate inicio, fim;
    bool precificados = false;   // else "A Precificar"
    bool somenteCustoDiferente = false;
    int fornec = 0;              // 0: every supplier
    int compra = 0;              // 0: every receipt
    int codfil = 0;
};
ConsultaGestor SqlRelatPrecific(const ParametrosRelatPrecific &p);
// A finished receipt by its invoice number (only the digits compared), the
// newest first; "Registro não encontrado." when there is none. `fornecedor`
// gets the supplier's name.
int LocalizaCompraPorNumero(const QString &numero, QString *fornecedor);


// --- quotations ---------------------------------------------------------------------------

// The winning prices of two quotations per product (PRECO1, PRECO2; 0 where
// a quotation does not hold the product), by name.
ConsultaGestor SqlComparativoCotacoes(int cotacao1, int cotacao2);

struct ParametrosGanhadores
{
    int cotacao = 0;
    int fornec = 0;           // 0: every item with a winner
    QDate inicio, fim;        // the sold quantity's period; invalid: not shown
    bool filialAtual = false;
    int codfil = 0;
};
// One row per item and winner (codprod, NOME, FGANHADOR, PGANHADOR,
// NOMEFORNEC, CUSTOATU, FORNECEDOR, QUANT, ESTOQUE and, with a period,
// QTVENDA), by supplier and product name. Each balance and each ledger row
// counts once, whatever reference rows the item has.
ConsultaGestor SqlGanhadores(const ParametrosGanhadores &p);
// The supplier's won items as the pending order items (ItensPedidoPendentes):
// winning price as cost, factor 1, quoted quantity. Returns how many.
int ItensPedidoDosGanhadores(int cotacao, int fornec);

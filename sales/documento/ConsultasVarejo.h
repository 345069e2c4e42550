// The smaller consults of the counter and the wholesale desk: pre-sales
// and their returns, paper consumer notes (with the register of a new one:
// its sale, stock exits and exit-ledger record), and wholesale quotations
// (with their cancellation).
#pragma once

#include "sales/documento/ConsultaVendas.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// ---- pre-sales ------------------------------------------------------------------------------

// Pre-sales ("PRE") and pre-sale returns ("DP") issued in the period, by
// position ("" all, "A", "F", "C"); `Operacao` "Pré-Venda" or "Devolução".
SqlConsulta SqlConsultaPreVendas(const QDate &inicio, const QDate &fim, const QString &posicao, bool servico, bool representante);

// ---- consumer notes ---------------------------------------------------------------------------

// The registered notes (sales of flag "02" not cancelled) of the period,
// of one customer unless `cliente` is 0.
SqlConsulta SqlConsultaNotasConsumidor(const QDate &inicio, const QDate &fim, int cliente);

struct ItemNotaConsumidor
{
    int produto = 0;
    Currency quant, unitario;
    QString cst;
    Currency aliquota;
};

struct NotaConsumidor
{
    int numero = 0;         // the note's printed number
    QDate emissao;
    int cliente = 0;
    QString ufCliente;
    QList<ItemNotaConsumidor> itens;
};

// The product's ICMS situation as a CST (from its exit ICMS code: "T" 000,
// "I" 040, "N" 041, "F" 060) and its ICMS rate (its rate register row).
struct TributoProduto
{
    QString cst;
    Currency aliquota;
};
TributoProduto TributoNotaConsumidor(int produto);
// The customer's state (of the city of its register).
QString UFCliente(int cliente);
// The note's total: the items' quantity × unit value, each to cents.
Currency TotalNotaConsumidor(const NotaConsumidor &n);
// "6102" for a customer of another state than the setting ESTADO, else "5102".
int CfopNotaConsumidor(const QString &ufCliente);

// Registers the note in one transaction: the sale (flag "02", its number
// the note's), the exit-ledger record with the note's number, a stock exit
// and a sale item row per item, and the tax lines by CST and rate. Refuses
// a note without value ("Não é possível finalizar Nota de Venda a
// Consumidor sem valor.") and a number already registered and not cancelled
// ("Nota de Venda a Consumidor já lançada."). The sale code.
int GravaNotaConsumidor(const NotaConsumidor &n);

// ---- wholesale quotations ---------------------------------------------------------------------

enum class FiltroOrcamentos { Nenhum, Cliente, Vendedor, FaixaValores };

struct ParametrosOrcamentos
{
    QDate inicio, fim;       // of the last status change
    FiltroOrcamentos filtro = FiltroOrcamentos::Nenhum;
    int codigo = 0;
    Currency valor1, valor2;
    QString posicao;         // "" all, "A", "F", "C"
    int filial = 0;          // restricts to this branch when above 0
    bool colunaFilial = false;
    bool representante = false;
};
// "Data inicial não pode ser maior que final.", "Valor inicial não pode ser
// maior que final." when reversed.
SqlConsulta SqlConsultaOrcamentos(const ParametrosOrcamentos &p);

// The quotation's position letter (empty when it does not exist).
QString PosicaoOrcamento(int codigo);
// Marks it cancelled by the current user now, inside the caller's
// transaction; only an open one ("Função disponível para registro em
// "Aberto".").
void CancelaOrcamento(int codigo);

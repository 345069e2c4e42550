// The returns consult's rules: the search over the returns of a period, the
// close of a pending pickup, the cancellation of a closed return and the
// items of the entry note that documents a return. Each write is one
// transaction of its own that reads the return again under its lock, so that
// a row another workstation changed meanwhile is refused, not done twice.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

enum class FiltroDevolucao { Nenhum, Numero, Cliente, Mercadoria, Vendedor };
enum class FiltroRecolhimento { Geral, SemRecolhimento, Pendente, Fechado };

struct ParametrosConsultaDevolucao
{
    QDate inicio, fim;                              // emission days
    FiltroDevolucao filtro = FiltroDevolucao::Nenhum;
    int valor = 0;                                  // of the filter
    FiltroRecolhimento recolher = FiltroRecolhimento::Geral;
    bool filtraFilial = false;
    int codfil = 0;
};

// The consult's statement, one row per return (codigo, emissao, posicao,
// refcia, recolher, resp, Cliente, DESCACRES, valor, NF, data_devoluc,
// Usuario, NVENDA, Vendedor, Mercadoria, COD_PRODUTO), every value bound.
QString SqlConsultaDevolucoes(const ParametrosConsultaDevolucao &p, QList<QPair<QString, QVariant>> &params);

// Closes the pickup of a pending return: "F" with the server's time and the
// user; with the collected goods kept out of stock until now, they are
// posted. A return no longer pending is refused with
// "Atualização disponível apenas para posição \"Pendente\".".
void FinalizaRecolhimentoDevolucao(int devolucao);

// Cancels a closed return (its stock, credit and deliveries undone); one no
// longer closed is refused with
// "Cancelamento disponível para devolução em posição \"Fechado\".".
void CancelaDevolucaoFechada(int devolucao);

// Whether the sale of a return is a wholesale order ("PE").
bool VendaDevolucaoEhPedido(int venda);

// An item of a return's entry note: operation 411 for a product under tax
// substitution, 202 otherwise (the note adds the CFOP's first digit).
struct ItemNfeDevolucao
{
    int codprod = 0;
    int operacao = 0;
    Currency quant, unitario;
};
// The goods still waiting for pickup when the return is pending, its sale no
// wholesale order and such goods stay out of stock, else its ledger lines;
// quantities positive, lines of quantity 0 left out.
QList<ItemNfeDevolucao> ItensNfeDevolucao(int devolucao, const QString &recolher);

// The execution of service items: a service order is a DAV whose items are
// service products (estoque.tipo "09"); each item is executed in up to two
// fractions (davpre_if), each with its executor, start and end, against the
// product's standard duration (estoque.TEMPOSERV / TEMPOSERV2, a time of day
// read as hours and minutes). Widget-free: the service reports read their
// rows here.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// The standard duration held in TEMPOSERV / TEMPOSERV2, in minutes; 0 when
// the product has none (NULL or 00:00).
int MinutosTempoServico(const QVariant &tempo);
// The forecast end of a fraction: its start plus the standard duration, as
// a date-time (a fraction started at 23:30 with an hour's duration is due at
// 00:30 of the next day). Null without a start or a duration.
QDateTime PrevisaoFracao(const QDateTime &inicio, int minutosPadrao);

// Where a fraction's end falls against its forecast; Indefinido when the
// fraction has no forecast or has not ended.
enum class FimFracao { Indefinido, Antes, NoPrevisto, Depois };
FimFracao ComparaComPrevisto(const QDateTime &previsto, const QDateTime &fim);

// One executed fraction of a service item of a sale.
struct FracaoServico
{
    int fracao = 1;                   // 1 or 2
    qint64 codOs = 0;                 // davpre.codigo
    qint64 comanda = 0;               // davpre.comanda; 0 = none
    QString placa, modelo;            // the serviced object (ITEMSE)
    qint64 nvenda = 0;
    QDateTime dataVenda;
    int seq = 0;                      // the item's sequence in the order
    int codProd = 0;
    QString servico;                  // the product's name
    double quant = 0;                 // the sale item's quantity
    int funario = 0;                  // the fraction's executor
    QString nomeFunario;
    int meta = 0;                     // METASERV / METASERV2; 0 = none
    int minutosPadrao = 0;            // the fraction's standard duration
    QDateTime inicio, fim, previsto;  // null when not recorded

    FimFracao situacao() const { return ComparaComPrevisto(previsto, fim); }
};

struct FiltroFracoesServico
{
    QDate inicio, fim;                // whole days of the sale date
    int funario = 0;                  // 0: every executor (applied per fraction)
    bool todasFiliais = false;        // multi-analysis: orders of every branch
    int codFilial = 0;                // otherwise the orders of this branch
    bool somenteComMeta = false;      // only fractions whose product has a goal for it
    bool somenteComTempo2 = false;    // only products with a standard duration for fraction 2
};

// Every executed fraction (one with an executor registered in at_funario) of
// the service items of the sales of the period that are not cancelled,
// linked to their order through davpre.nvenda; fraction 1 before fraction 2
// of each execution, in no further order.
QList<FracaoServico> FracoesServicoVendidas(const FiltroFracoesServico &filtro);

// Finished service orders (posicao "F") issued in the period that lost
// their sale link get the sale of their branch whose codoff is the order's
// ECFCOO (the latest such sale). Returns the orders mended; throws ESqlErro
// when the statement fails.
int ReparaVinculoVendaServicos(const QDate &inicio, const QDate &fim);

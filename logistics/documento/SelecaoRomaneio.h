// The searches of the dialogs that pick a load list's documents (orders,
// deliveries, internal movements, consignments, customer returns) and the
// choice of the load list that receives a delivery or a transfer. Each
// search offers only documents that are on no load list (a line of the same
// kind on a load list not cancelled), except the orders of a transfer.
#pragma once

#include "logistics/documento/Romaneio.h"

#include "frame/db/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct FiltroSelecao
{
    enum Tipo { Nenhum, Rota, Cliente, Vendedor, Cidade };
    QDate inicio, fim;
    Tipo tipo = Nenhum;
    int codigo = 0;
};

// "Data inicial não pode ser maior que final." for an inverted period.
void rom_ChecaPeriodo(const FiltroSelecao &f);

// Open wholesale orders ("PE", not cancelled, not "X" or "C", "F" only with
// `fechados`) of the period and filter; customer and city must exist.
QList<DocRomaneio> rom_PesquisaPedidos(const FiltroSelecao &f, bool fechados);
// The orders of the source load list of a transfer (route shown by name).
QList<DocRomaneio> rom_PedidosDaOrigem(int origem);
// The orders whose visible number is `codoff`, by customer name.
QList<DocRomaneio> rom_PedidosPorNumero(int codoff, bool fechados);

// The delivery window typed in the deliveries picker: a blank hour
// ("  :  " or empty) is 00:00 at the start and 23:59 at the end; an
// unreadable date or hour gives an invalid moment.
QDateTime rom_MomentoJanela(const QDate &data, const QString &hora, bool inicio);
// Checks a window; with a restricted one (`menor`/`maior` valid: what the
// load list already carries) it must cover it, and the offending end is put
// back to it. The refusal's text, empty when the window is good.
QString rom_ChecaJanela(QDateTime &inicio, QDateTime &fim, const QDateTime &menor, const QDateTime &maior);
// Deliveries with an open schedule line inside the window (of the route's
// customers when `rota` > 0; only delivery `codigo` when > 0), each once,
// with the gross weight still to load.
QList<DocRomaneio> rom_PesquisaEntregas(const QDateTime &inicio, const QDateTime &fim, int rota, int codigo = 0);
// Gross weight of a delivery's open schedule lines that no load list carries.
Currency rom_PesoEntrega(int codigo);

// Closed internal movements of the current branch.
QList<DocRomaneio> rom_PesquisaMovimentos(const FiltroSelecao &f);
// Open consignments.
QList<DocRomaneio> rom_PesquisaConsignacoes(const FiltroSelecao &f);
// Customer returns whose goods are still to be collected.
QList<DocRomaneio> rom_PesquisaDevolucoes(const FiltroSelecao &f);

// The load list chosen to receive documents: open, and not the source of a
// transfer (`origem` > 0). False when it cannot be chosen.
struct RomaneioDestino
{
    int codigo = 0;
    QDateTime emissao;
    QString transportadora, rota;
};
bool rom_Destino(int codigo, int origem, RomaneioDestino &destino);
// The open load lists that may be chosen (for the look-up window).
QString rom_SqlRomaneiosAbertos(int origem, ParametrosSql &params);

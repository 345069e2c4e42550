// The office's desk for deliveries: the search of a period with its filters,
// closing a delivery as delivered, marking it in transit, and the rows of
// the expedition note.
#pragma once

#include "frame/db/Sql.h"

#include <QDate>
#include <QString>

struct FiltroEntregas
{
    enum Tipo { Nenhum, Pessoa, Dav, Cupom, Usuario, Numero };
    QDate inicio, fim;
    QString posicao;   // letter; empty for all
    Tipo tipo = Nenhum;
    int codigo = 0;    // customer, DAV (internal), sale (internal), user or delivery number
};

// The letter of the position list's entry ("Geral" none, "Aberto" "B", ...).
QString ent_LetraPosicaoLista(int indice);

// The search: one row per delivery, in number order.
QString ent_SqlConsulta(const FiltroEntregas &f, ParametrosSql &params);

// Every open schedule line becomes delivered with the current user, and the
// delivery is saved again (caller's transaction). Refuses a delivery in
// "F", "C" or "E". Returns the position after the save.
QString ent_FinalizaProgramadas(int codigo);
// Closes the delivery as delivered whatever its items say (caller's transaction).
void ent_EncerraEntrega(int codigo);
// "A" becomes "T"; any other position is refused.
void ent_MarcaEmTransito(int codigo);
// Whether the delivery has an open schedule line on no load list.
bool ent_TemProgramacaoParaRomaneio(int codigo);

// The analytic list: one row per item and schedule line of the search's
// deliveries, with the branch's stock of the item; `itens` 0 all items, 1
// those to deliver, 2 those leaving over the counter.
QString ent_SqlAnalitico(const FiltroEntregas &f, int itens, ParametrosSql &params);
// Its rows into `q`; how many.
int ent_AbreAnalitico(const FiltroEntregas &f, int itens, TQuery &q);

// The expedition note's rows: what of each item leaves over the counter.
QString ent_SqlExpedicao(int codigo, ParametrosSql &params);
// Its rows into `q`; how many.
int ent_AbreExpedicao(int codigo, TQuery &q);

// What the filter's code typed names (codigo: the internal code the filter
// takes; nome): the customer with deliveries, the DAV or sale by its number
// (the latest first), the user, the delivery. Nothing for the other filters.
void ent_CodigoDoFiltro(FiltroEntregas::Tipo tipo, int codigo, TQuery &q);

// The point-of-sale audit listings of a date range: items cancelled during a
// sale, coupons left unfinished or cancelled, and sales a supervisor
// released (all, or only those whose discount passed the allowed limit).
// Codes left at 0 (or empty) select every code; every value is bound.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct ParametrosListagemPdv
{
    QDate inicio, fim;
    int supervisor = 0, operador = 0, cliente = 0;
    int ordem = 0;                  // the listing's order option
    bool descontosAcima = false;    // releases: only discounts above the limit
    bool filtraFilial = true;       // the releases keep to the branch only when asked
    int codfil = 0;
};

// nvenda, data, quant, unitario, Supervisor, Operador, Cliente, Item; each
// cancelled item once however many cash movements its sale has. Order 0 by
// item then date, 1 by date then item.
QString SqlItensCanceladosPdv(const ParametrosListagemPdv &p, QList<QPair<QString, QVariant>> &params);

// data, valor, Operador, Supervisor, Observacao ("Não Finalizado" for a
// coupon whose movement is "NN", else "Cancelado"), motivo (the registered
// reason before the movement's). Order 0 by date, 1 by supervisor, 2 by
// operator.
QString SqlCuponsNaoFinalizados(const ParametrosListagemPdv &p, QList<QPair<QString, QVariant>> &params);

// codigo, data, resp, nomec, valor (before discount), descacres, total,
// Operador, nomeu (supervisor), posicao, motivo of the standing sales with a
// supervisor; with `descontosAcima` only a discount above the plan's maximum
// or above the setting's (`limite`, percent).
QString SqlVendasLiberadasSupervisor(const ParametrosListagemPdv &p, const QVariant &limite,
                                     QList<QPair<QString, QVariant>> &params);

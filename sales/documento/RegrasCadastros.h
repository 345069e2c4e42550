// The rules and the SQL of the sales registers (sales plans, salespeople
// with their links and the portfolio transfer, carriers), without widgets:
// the register screens call these.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The name and state of a city code (both empty when unknown).
void NomeUfCidade(int codigo, QString &nome, QString &uf);

// ---- sales plans ---------------------------------------------------------------

// The receivables prefix of a plan, trimmed in place; the refusal's text, or
// empty when it may be saved (empty, or two characters outside "BO;CH;CT;").
QString VerificaPrefixoReceber(QString &prefixo);

struct PlanoVendaEditado
{
    bool vista = false;        // modality "V"
    bool carteira = false;     // "Carteira" ticked
    int nParcelas = 0;
    int nParcelasSup = 0;
    Currency descVenda;        // percent
    Currency descItem;         // percent
    bool descItemVisivel = true;
};

// The limits a plan is checked against: the point-of-sale discount limits
// and the most instalments allowed (at least 1).
struct LimitesPlanoVenda
{
    Currency descVenda;
    Currency descItem;
    int maxParcelas = 1;
};

// The first refusal of a plan's save, or empty.
QString VerificaPlanoVenda(const PlanoVendaEditado &plano, const LimitesPlanoVenda &limites);

// A limit as the indicator shows it: without decimals when whole, else two.
QString TextoLimitePlano(Currency limite);

// True when a wholesale order names the plan (it may not be deleted then).
bool PlanoTemVendas(int plano);

// ---- salespeople ---------------------------------------------------------------

// The code of a check-list entry "code.name" (the text before the first
// full stop); 0 when it is not a number.
int CodigoDaEntrada(const QString &entrada);

// The entries of the three lists, in display order.
QStringList EntradasSubgrupos();
// Each branch as "code.name - Loja", and "... - Depósito" after it with stock
// by deposit.
QStringList EntradasFiliais(bool porDeposito);
QStringList EntradasEquipe();

// The linked entries of a salesperson, matching the texts above.
QStringList SubgruposDoVendedor(int vendedor);
QStringList FiliaisDoVendedor(int vendedor, bool porDeposito);
QStringList EquipeDoSupervisor(int supervisor);

// What the register rewrites on a salesperson's save: ticked subgroup
// codes, team codes (ignored unless a supervisor), branch code with place
// "L" or "D". Must run inside the save's transaction.
struct VinculosVendedor
{
    QList<int> subgrupos;
    bool supervisor = false;
    QList<int> equipe;
    QList<QPair<int, QChar>> filiais;
};
void GravaVinculosVendedor(int vendedor, const VinculosVendedor &v);

// The branch entries "code.name - Loja"/"code.name - Depósito" turned into
// (code, place); a branch ticked twice keeps the last place.
QList<QPair<int, QChar>> FiliaisDasEntradas(const QStringList &marcadas);

// True when an order or any receivable names the salesperson.
bool VendedorTemMovimentos(int vendedor);

// The open amount ("AB") of a salesperson's receivables.
Currency ValorAbertoVendedor(int vendedor);

// Moves every customer of `origem` to `destino` (and, with `financeiro`,
// its open receivables), with one change-log row and one observation note
// per customer, all in one transaction. Throws EAbort with the message when
// no source was chosen; rethrows the failure after rolling back.
void TransfereCarteiraVendedor(int origem, int destino, bool financeiro);

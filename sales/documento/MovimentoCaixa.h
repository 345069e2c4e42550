// What the point-of-sale registers took: per operator and payment species
// over the chosen registers and days, with the withdrawals and supplies
// beside it; and the movement of one register over days or one control
// number, summed into the grid of kinds and species with the sale
// indicators, and listed in detail for the kinds asked.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;

// The register numbers that wrote movements (usp_ExibirNCaixa), in order.
QList<int> ExibirNCaixa();

// ---- transactions by operator -------------------------------------------------------------------

struct ParametrosTransacoesPdv
{
    QDate inicio, fim;
    int codfil = 0;
    QList<int> excluidos;    // registers left out; empty: every register
};

struct LinhaTransacaoPdv
{
    int coduser = 0;
    QString nome, especie;
    Currency valor, sa, su;
};

// The six species the reports total: cash ("DN", "TR", "CS"), ticket,
// credit, cheque, card, customer account; -1 for any other.
int EspecieDasTransacoes(const QString &especie);

struct TransacoesPdv
{
    QList<LinhaTransacaoPdv> linhas;    // by operator's name, then species
    Currency especies[6];               // in the order of EspecieDasTransacoes
    QStringList desconhecidas;          // told, not totalled
};

// The sums run in a work table of the connection inside a transaction that
// is always rolled back before this returns; an unknown species shows
// "Espécie não identificada:  '<species>'.".
TransacoesPdv TransacoesNoPdv(const ParametrosTransacoesPdv &p);

// ---- cash movement of one register --------------------------------------------------------------

struct ParametrosMovimentoCaixa
{
    int caixa = 0;
    bool porControle = false;
    qint64 controle = 0;
    QDate inicio, fim;
    int codfil = 0;
    bool coo = false;            // the coupon number beside the process
};

// "Processado entre <first> a <last>" for a control number; "Controle Nº
// <n>" or "Controles Processados: <first> a <last>" for days.
QString TextoPeriodoMovimentoCaixa(const ParametrosMovimentoCaixa &p);

// The movements (reversals and unfinished coupons left out): movto ("ZZ" for
// a closing), processo, data, coo, especie, valor, motivo, Vendedor,
// Operador, totve, descve, cancelado, planov; with `tipos` only those kinds,
// in the order the list gives them.
QString SqlMovimentoCaixa(const ParametrosMovimentoCaixa &p, const QStringList &tipos, QList<QPair<QString, QVariant>> &params);

// The grid of kinds and species and the sale indicators of the movements.
struct TotaisMovimentoCaixa
{
    QHash<QString, Currency> celulas;   // by the cell's name in lower case ("edtvedn")
    Currency vendas, descontos;         // each standing sale once
    Currency celula(const QString &nome) const { return celulas.value(nome.toLower()); }
    // "Venda Bruta: … | Desc./Acr.: … | Venda Líquida: … | Vendas em
    // Espécie: …"; empty without sales.
    QString indicador() const;
};
// The names of the grid's cells, as the report lays them out.
const QStringList &CelulasMovimentoCaixa();
TotaisMovimentoCaixa TotalizaMovimentoCaixa(TDataSet &movimentos);

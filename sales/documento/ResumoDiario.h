// The daily sales summary of a period and its two other views: per day the
// sales without and with a fiscal document, cash and term; the totals per
// payment species, the returns, the cancelled and unfinished sales, and the
// optional totals per card administrator and per sale plan; the one-page
// synthetic analysis; and the day-by-day list per salesperson or branch.
//
// Each is read whole inside one transaction that ends before anything is
// shown, so that no preview holds the database while the person reads it.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;

struct ParametrosResumoDiario
{
    QDate inicio, fim;
    bool filtraFilial = false;   // only the current branch's sales and movements
    int codfil = 0;
    // synthetic analysis: a salesperson other than 0 keeps to that
    // salesperson's orders and returns
    int vendedor = 0;
};

// The species of a payment as the summary totals it: "DN" and "TR" cash,
// "TK", "CR", "CH", "CT", "CC"; -1 for any other.
enum EspecieResumo { Dinheiro, Ticket, Credito, Cheque, Cartao, Carteira, NumEspecies };
int EspecieDoResumo(const QString &especie);

struct DiaResumoDiario
{
    QDate dia;
    // V1 cash and V2 term sales without a fiscal document, V3 and V4 with one
    Currency v1, v2, v3, v4, devolucao;
    Currency total() const { return v1 + v2 + v3 + v4; }
};

struct TotalNomeado
{
    QString nome;
    Currency valor;
};

struct ResumoDiario
{
    QList<DiaResumoDiario> dias;            // in date order
    Currency especies[NumEspecies];
    QStringList especiesDesconhecidas;      // told, left out
    int nCanceladas = 0, nNaoFinalizadas = 0;
    Currency canceladas, naoFinalizadas;
    Currency devolucoes;
    QList<TotalNomeado> administradoras;    // only when asked
    QList<TotalNomeado> planos;             // only when asked

    Currency total() const;
    Currency liquido() const { return total() - devolucoes; }
    // The species' share of the six, in percent; 0 when it took nothing.
    Currency percentual(int especie) const;
};

// The summary; an unknown payment species shows
// "Espécie desconhecida:  '<species>'." and the run goes on.
ResumoDiario CalculaResumoDiario(const ParametrosResumoDiario &p, bool administradoras, bool planos);

struct LinhaSintetica
{
    int registros = 0;
    Currency valor;
};
struct AnaliseSintetica
{
    LinhaSintetica confirmadas, comDesconto, comAcrescimo, devolucoes, liquido, canceladas, naoFinalizadas;
};
AnaliseSintetica CalculaAnaliseSintetica(const ParametrosResumoDiario &p);

// The day-by-day list: DATA, VENDEDOR or FILIAL ("<code>.<name>"), VALOR,
// VENDAS, VLMEDIO, DEVOLUC, VLDEVOLUC, VLLIQUIDO. Per salesperson a day with
// returns and no sales is listed with 0 sales; per branch it is not.
enum class AgrupamentoResumo { Vendedor, Filial };
void ResumoDiarioAgrupado(const ParametrosResumoDiario &p, AgrupamentoResumo grupo, TDataSet &destino);

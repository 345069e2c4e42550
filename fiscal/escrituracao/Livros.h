// The statements and rules of the fiscal books' screens: the exit book and
// its NFC-e reports, the entry book with its totalizers and the P1/A book,
// the prior-period credits and the ICMS apuration. Every value a person
// typed goes in as a bound parameter.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

struct tSqlLivro
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// A period earlier than the current month, else "Período informado não pode
// ser igual ou superior ao período vigente.".
void ValidaPeriodoFiscal(int mes, int ano, const QDate &hoje = QDate::currentDate());

// --- exit book --------------------------------------------------------------------

struct tFiltroSaida
{
    QDate inicio, fim;
    QString posicao = QStringLiteral("F");   // "F" or "C"
    QString especie;                          // empty: every species
};

// The exit records of the period (never series "ECF"), of the current branch
// unless the user's multi-analysis is on.
tSqlLivro SqlRegistrosSaida(const tFiltroSaida &f);
// The distinct species of the exit book, in order.
QStringList EspeciesRegistroSaida();

enum class FormatoNfce { Sintetico, Analitico, Resumo };
// The NFC-e (model 65) report rows of the period in one of the three formats.
tSqlLivro SqlRelatorioNfce(FormatoNfce formato, const tFiltroSaida &f);
QString TituloRelatorioNfce(FormatoNfce formato, const QString &inicio, const QString &fim);

// --- entry book ---------------------------------------------------------------------

struct tFiltroEntrada
{
    QDate inicio, fim;
    QString posicao = QStringLiteral("F");
    bool porNumero = false;
    qlonglong numero = 0;
};

tSqlLivro SqlRegistrosEntrada(const tFiltroEntrada &f);
// The P1/A book: finished records only, whatever the consult shows.
tSqlLivro SqlLivroP1A(const tFiltroEntrada &f);
// The tax code of an entry line from its amounts ("1" with ICMS, "2" exempt,
// "3" neither), as an expression over the alias `i` of fc_regei.
QString ExpressaoTipoOpEntrada();

// Stops with the message when the record cannot be cancelled here; else sets
// it cancelled ("C", server time, current user) in one transaction.
void ChecaCancelamentoEntrada(int codigo);
void CancelaRegistroEntrada(int codigo);

// The totalizer lines of the period (current branch) by code, CFOP and rate.
tSqlLivro SqlTotalizadoresEntrada(const QDate &inicio, const QDate &fim);
// "1.Tributado", "2.Isento" or "3.Subst.Tr.".
QString TextoCodigoTotalizador(const QString &codigo);
// The purchases behind a totalizer line (no rate condition for rate 0).
tSqlLivro SqlComprasDoTotalizador(const QDate &inicio, const QDate &fim, const QString &codigo, int cfop, Currency aliq);
// The finished entry record linked to a purchase; 0 when none.
int RegistroEntradaDaCompra(int compra);

// --- prior-period credits -------------------------------------------------------------

struct tCreditoPisCofins
{
    Currency pis, cofins;
    QString cod;
};

struct tCreditosMes
{
    Currency icms;
    QList<tCreditoPisCofins> pisCofins;
};

tCreditosMes CarregaCreditosAnteriores(int mes, int ano);
// Replaces the month's rows of the current branch in both tables (one
// transaction); lines without values and code are not stored.
void GravaCreditosAnteriores(int mes, int ano, const tCreditosMes &creditos, const QDate &hoje = QDate::currentDate());

// --- ICMS apuration ---------------------------------------------------------------------

struct tApuracaoIcms
{
    QString tabela;   // the run's work table
    Currency debitos, creditos, creditoAnterior, estornoCredito, estornoDebito, fecp;
    Currency saldo() const { return debitos - creditos - creditoAnterior + estornoCredito + estornoDebito; }
    Currency aRecolher() const { return saldo() - fecp; }
};

// Rewrites the period's old-layout records, fills a new work table with the
// entry and exit lines of the period and works out the figures.
tApuracaoIcms ApuraIcms(const QDate &inicio, const QDate &fim);
// The report rows of a run: by CFOP, or by state.
tSqlLivro SqlApuracaoIcms(const tApuracaoIcms &a, bool porEstado);

// The ECF summary map: one Z reduction of a fiscal printer, kept as an
// exit-ledger head of series "ECF" (fc_regs) with its ECF data (fc_regsecf)
// and its totalizer lines (fc_regsi). The entry screen, its validator, the
// consult and its analytic report read and write it through here; SINTEGRA
// records 60M and 60A read it.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

struct tMapaResumoLinha
{
    QChar operacao = u'1';   // 1 taxed, 2 exempt, 3 other, 4 not levied, 5 tax substitution
    bool iss = false;        // ISS instead of ICMS
    Currency base;           // taxed lines only
    Currency aliquota;
    Currency valor;          // the tax of a taxed line, else the line's amount
    int indice = 0;          // the ECF's rate index, kept from stored lines
};

struct tMapaResumo
{
    int codigo = 0;          // 0: a new map
    QDate emissao;
    int codEcf = 0;
    qint64 numero = 0;       // the reduction number
    qint64 cont1 = 0, cont2 = 0, crz = 0, cro = 0;
    QDate dtMovto;
    Currency gt, vndBruta, cancIcm, cancIss, descIcm, descIss, acresIcm, acresIss, opnf;
    QString versaoSb, mfAdicional, nUsuario;
    QDate versaoSbDt;
    QString posicao;         // as stored ("F", "C"); empty for a new map
    QList<tMapaResumoLinha> linhas;
};

// Gross sales less the ICMS and ISS cancellations and discounts, plus the
// surcharges (the non-fiscal operations do not enter).
Currency ValorContabilMapa(const tMapaResumo &m);

// Adds a tax line: a second line of an operation other than 1 is refused
// with "Operação já cadastrada.", a second taxed line at the same rate with
// "Tributo já informado.". A taxed line's tax is its base × rate / 100.
void IncluiLinhaMapa(QList<tMapaResumoLinha> &linhas, tMapaResumoLinha linha);

// The checks and the write of F7, inside the caller's transaction (one of
// its own otherwise); a new map takes the next number of counter "FC_REGS".
// Returns the map's code.
int SalvarMapaResumo(const tMapaResumo &m);
// An existing map; false when the code names none.
bool CarregaMapaResumo(int codigo, tMapaResumo &m);
// Position "C" with the user and the server's time.
void CancelaMapaResumo(int codigo);

// The validator: the point-of-sale sales of an ECF on a day per rate
// against the lines of that day's maps.
struct tValidacaoMapaLinha
{
    QString rotulo;          // "18,00%", "I", "N", "F", "CANC" …
    Currency sistema, reducaoZ, diferenca;
    bool temReducao = false;
};
struct tValidacaoMapa
{
    QList<tValidacaoMapaLinha> linhas;
    Currency totalSistema, totalEcf;
};
tValidacaoMapa ValidaMapaResumo(int codEcf, const QDate &emissao);

// The consult's filter: 0 none, 1 ECF code, 2 reduction number ("COO").
struct tFiltroMapas
{
    QDate inicio, fim;
    int filtro = 0;
    qint64 valor = 0;
};
// The list of maps of every branch and position, by movement date.
QString SqlConsultaMapas(const tFiltroMapas &f);
// The analytic report over the finished maps of the period: its totals and
// its detail lines (each map with its totalizers), both by movement date so
// that the summary adds up the lines it lists.
QString SqlTotaisMapas(const tFiltroMapas &f);
QString SqlAnaliticoMapas(const tFiltroMapas &f);
// The parameters of the three statements.
QList<std::pair<QString, QVariant>> ParametrosMapas(const tFiltroMapas &f);

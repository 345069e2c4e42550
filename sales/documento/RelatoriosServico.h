// The service goals (METASSERVICO) and the two reports over the executed
// fractions of FracoesServico.h: the prizes earned by reaching goals and the
// executed services against their forecast. Widget-free: the screens fill
// the parameters and print what comes back.
#pragma once

#include "sales/documento/FracoesServico.h"

#include "frame/core/Currency.h"

#include <QStringList>

class TDataSet;

// --- goals -------------------------------------------------------------------

// The type combo of the register: "U" single prize, "A" cumulative.
QStringList TiposMetaServico();
// "Unico" for "U", "Acumulativo" for "A", empty otherwise.
QString TextoTipoMetaServico(const QString &tipo);
// A goal needs at least one service: refuses a quantity of 0 or less.
void ValidaQuantidadeMetaServico(qint64 quant);

struct MetaServico
{
    int codigo = 0;
    QString nome;
    QString tipo;           // "U" or "A"
    int quant = 0;          // services needed to reach it
    Currency valor;         // prize per goal reached
};

// The prize for `realizado` services: 0 below the goal's quantity; the
// value once for "U"; the value for each whole multiple of the quantity for
// "A".
Currency PremioMetaServico(const MetaServico &meta, double realizado);

struct ParametrosRelatServicos
{
    QDate inicio, fim;
    int funario = 0;              // 0: every executor
    bool todasFiliais = false;    // multi-analysis
    int codFilial = 0;
};

// --- goal commission ---------------------------------------------------------

struct ComissaoMetaServico
{
    int funario = 0;
    QString nomeFunario;
    MetaServico meta;
    double realizado = 0;         // the sale items' quantities, both fractions
    Currency premio;
};

// Per executor and goal, over both fractions of the period's sales, the
// fractions finished before their forecast; ordered by executor name.
QList<ComissaoMetaServico> ComissaoMetasServicos(const ParametrosRelatServicos &par);
QString TituloComissaoMetasServicos(const QDate &inicio, const QDate &fim);
// The rows of the print: NOMEFUNARIO, FUNARIO, NOMEMETA, QUANT, REALIZADO,
// PREMIO, TIPO ("Unico" / "Acumulativo") and VALOR.
void CarregaComissaoMetasServicos(TDataSet &destino, const QList<ComissaoMetaServico> &linhas);

// --- executed services -------------------------------------------------------

enum class FiltroPrevisto { Todos, Dentro, Fora };
// "Todos", "Dentro do Previsto", "Fora do Previsto" (in FiltroPrevisto order).
QStringList OpcoesFiltroPrevisto();
// Within the forecast: fraction 1 ended at or before it, fraction 2 before
// it; outside: ended after it.
bool AtendeFiltroPrevisto(const FracaoServico &f, FiltroPrevisto filtro);
// The executed fractions kept by the filter, ordered by executor name and
// sale date. With `servCtrl` other than 2 (animals) only products with a
// standard duration for fraction 2.
QList<FracaoServico> ServicosExecutados(const ParametrosRelatServicos &par, FiltroPrevisto filtro, int servCtrl);
QString TituloServicosExecutados(const QDate &inicio, const QDate &fim, const QString &filtro);
// The rows of the print: NOMEFUNARIO, FUNARIO, CODOS, COMANDA, PLACA, MODELO,
// DATA, SERVICO and INICIO, PREVISTO, FIM as "hh:mm".
void CarregaServicosExecutados(TDataSet &destino, const QList<FracaoServico> &fracoes);

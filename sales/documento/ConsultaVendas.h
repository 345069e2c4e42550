// The retail sales consult's statement: the counter sales ("CF") of a
// period with their coupon, NFC-e and cash data, one row per sale, under
// the consult's sale and NFC-e situations and one extra filter.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>

enum class PeriodoConsultaVendas { Emissao, ProcNFCe };
enum class SituacaoConsultaVendas { Geral, Confirmadas, Canceladas };
enum class SituacaoNFCeConsulta { Geral, Contingencia, Autorizada, Cancelada, Inutilizada, AProcessar };
enum class FiltroConsultaVendas
{
    Nenhum,
    Cliente,
    Dependente,
    NumeroVenda,
    FaixaValores,
    Operador,
    Mercadoria,
    Ecf,
    Caixa,
    Dav,
    Vendedor,
    PlanoVenda,
    Representante,
    Servico,
    Serie,
    Segmento,
    SegmentoRepresentante,
};

struct ParametrosConsultaVendas
{
    QDate inicio, fim;
    PeriodoConsultaVendas periodo = PeriodoConsultaVendas::Emissao;
    SituacaoConsultaVendas situacao = SituacaoConsultaVendas::Geral;
    SituacaoNFCeConsulta nfce = SituacaoNFCeConsulta::Geral;
    FiltroConsultaVendas filtro = FiltroConsultaVendas::Nenhum;
    qint64 codigo = 0;             // code or number of the extra filter
    Currency valor1, valor2;       // "Faixa de Valores"
    int serie = 0;                 // "Série"
    bool filtraDesassociado = false;
    // what the settings and the session add
    bool numeroInterno = false;    // the visible number is always the sale's own
    bool entrega = false;          // the delivery column
    bool vendedor = false;         // the salesperson column
    bool representante = false;    // the representative's columns
    bool colunaFilial = false;     // the branch column
    int filial = 0;                // restricts to this branch when above 0
    QString seriesForaNFCe;        // "1,9": the series kept apart from NFC-e
};

// The settings and session part of the parameters, as they stand now.
ParametrosConsultaVendas ParametrosConsultaVendasAtuais();

// The statement and its bound values; `analitico` gives one row per product
// of each sale (`codprod`, `nome`, `quant`, `unitario`, `descAcresItem`,
// `totItem`). Stops with "Data inicial não pode ser maior que final." when
// the period is reversed.
struct SqlConsulta
{
    QString sql;
    ParametrosSql params;
};
SqlConsulta SqlConsultaVendas(const ParametrosConsultaVendas &p, bool analitico = false);

// The NFC-e series that have events.
QStringList SeriesNFCe();

// "Comissão": the commission earned in a period on the wholesale sales
// ("Faturamento"), or on the money received for them ("Recebimento"), less
// the returns, per salesperson; or on the service items each executor
// carried out ("Serviços"). Widget-free: the screen fills the
// parameters, and the result goes into the work table "_COM" it prints.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

enum class ModeloComissao { Faturamento = 0, Recebimento = 1, Servicos = 2 };

struct ParametrosComissao
{
    QDate inicio, fim;
    ModeloComissao modelo = ModeloComissao::Faturamento;
    qint64 vendedor = 0;        // 0: every salesperson
    // The settings: the product's own rate, and the rate by discount table.
    bool comissaoItem = false, comissaoPorDesconto = false;
};

struct VendaComissao
{
    qint64 codigo = 0;
    QString numero;
    QDateTime data;
    qint64 cliente = 0, funario = 0;
    Currency descAcres, valor, recebido, cancelado, base, comissao;
};

struct ReceberComissao
{
    qint64 codigo = 0;
    QString docto;
    QDateTime emissao, quitado;
    qint64 cliente = 0, funario = 0;
    Currency descAcres, valor, base, taxa, comissao;
};

struct RecebtoComissao
{
    qint64 codigo = 0;
    Currency total;
    QList<ReceberComissao> itens;
};

struct DevolucaoComissao
{
    qint64 codigo = 0;
    QDateTime data;
    qint64 cliente = 0, funario = 0;
    Currency descAcres, valor, base, comissao;
};

struct ResultadoComissao
{
    QList<VendaComissao> vendas;
    QList<RecebtoComissao> recebtos;
    QList<DevolucaoComissao> devolucoes;
};

// The refusal of the period, empty when it is valid.
QString ValidaPeriodoComissao(const QDate &inicio, const QDate &fim);
// Computes the sales, receipts (receipts mode) and returns of the period.
// `progresso` gets the status texts. Throws the SQL layer's errors; a
// failing receipt operation throws "Falha ao calcular Operação de
// Recebimento nº " + code + ".".
ResultadoComissao CalculaComissao(const ParametrosComissao &par, const std::function<void(const QString &)> &progresso = {});
// Writes the result into a fresh "_COM" and returns its name: sales with a
// base above 0, the filtered salesperson's receivables, every return.
QString GravaComissao(const ResultadoComissao &r, qint64 vendedor);
// The rows to print, with the customer's and salesperson's names.
QString ConsultaComissao(const QString &tabela);
QString TituloComissao(const ParametrosComissao &par);
// The rows as printed: absolute values and the rate actually earned ("%");
// "Sintético" gives one row per salesperson and kind with their sums.
QString ImpressaoComissao(const QString &tabela, bool sintetico);
// The print's groups (salesperson, then kind) and the columns left out.
QString GruposComissao();
QString OcultosComissao();

// "Serviços". The refusal of the setting SERVTIPOCOMISSAO, empty when it
// holds a way of commissioning services (a number above 0).
QString ValidaServicosComissao(const QString &tipo);
// A cancelled item ("VE-") of the period without an executor takes the
// executor of its sale's "VE" row of the same product; one transaction,
// kept whatever the print does. Returns the links written.
int CompletaExecutoresCancelados(const ParametrosComissao &par);
// One row per executed service item ("VE", op "V") or cancelled one ("VE-",
// op "D") of the sales of the period, by executor, movement and ledger row:
// its value with the sale's discount or surcharge spread over it, the rate
// (the product's, else the executor's "Com.Vista") and the commission. Kind
// 1 takes the products of unit "SE"; any other also the linked ones
// (SELINK). The salesperson filter keeps one executor.
ClausulaSql ConsultaComissaoServicos(const ParametrosComissao &par, int tipo);

// "Comissão": the commission earned in a period on the wholesale sales
// ("Faturamento"), or on the money received for them ("Recebimento"), less
// the returns, per salesperson. Widget-free: the screen fills the
// parameters, and the result goes into the work table "_COM" it prints.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

enum class ModeloComissao { Faturamento = 0, Recebimento = 1 };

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

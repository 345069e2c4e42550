// Sales, returns, orders and ledger rows written as the analyses read them.
#pragma once

#include "../VendaTest.h"
#include "common/LinhasConsulta.h"

#include "frame/db/Sql.h"

#include <QDateTime>

// Writes the rows the analyses read straight into the tables. A sale is put together from Venda,
// Pedido, Razao and Credito, tied by the code Venda returns, so Venda comes first.
class AnaliseTest : public VendaTest
{
protected:
    // A null that still has the string type, bound where a column must be NULL and not an empty
    // text.
    static QVariant Nulo() { return QVariant(QMetaType(QMetaType::QString)); }
    // Lets callers leave out an optional code with {}: an invalid value becomes the typed null.
    static QVariant OuNulo(const QVariant &v) { return v.isValid() ? v : Nulo(); }

    // Numbers the sale itself and returns the code for the rows that belong to it. The date is
    // kept in quando_ for later Razao and Credito calls. An empty cancelado is stored as NULL,
    // which marks the sale as not cancelled.
    int Venda(const QDateTime &quando, double valor, double descAcres, const QString &cancelado = {}, int resp = 3,
              int codfil = 1)
    {
        const int codigo = ++venda_;
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd, cancelado) "
                                   "VALUES (:c, :c, :d, :r, :v, :da, :f, 'CF', :x)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), quando}, {QStringLiteral("r"), resp},
                     {QStringLiteral("v"), valor}, {QStringLiteral("da"), descAcres}, {QStringLiteral("f"), codfil},
                     {QStringLiteral("x"), cancelado.isEmpty() ? Nulo() : QVariant(cancelado)}});
        quando_ = quando;
        return codigo;
    }
    // The order of sale `codigo` (its salesperson, representative, position and type).
    void Pedido(int codigo, const QVariant &funario, const QVariant &reptante = {}, const QString &posicao = QStringLiteral("F"),
                const QString &tipo = QStringLiteral("F"))
    {
        // Shares the sale's code, so one sale can have one order. Salesperson and representative
        // are NULL when not given.
        SQL_Executa(QStringLiteral("INSERT INTO at_pedido (codigo, funario, reptante, posicao, tipo) VALUES (:c, :f, :r, :p, :t)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), OuNulo(funario)}, {QStringLiteral("r"), OuNulo(reptante)},
                     {QStringLiteral("p"), posicao}, {QStringLiteral("t"), tipo}});
    }
    // The caller gives the sign of quant: the campaign tests pass -12 for twelve units sold and 2
    // for two returned. Without a date the row takes that of the last Venda, so a row written
    // before any sale needs its own.
    void Razao(const QString &movto, int doc, int produto, double quant, double unit, double custo, const QString &info = {},
               const QDateTime &data = {}, double descAcres = 0)
    {
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, custo, "
                                   "coduser, codfil, info) VALUES (:p, :d, :m, :doc, :q, :u, :da, :c, 1, 1, :i)"),
                    {{QStringLiteral("p"), produto}, {QStringLiteral("d"), data.isValid() ? data : quando_},
                     {QStringLiteral("m"), movto}, {QStringLiteral("doc"), QString::number(doc)},
                     {QStringLiteral("q"), quant}, {QStringLiteral("u"), unit}, {QStringLiteral("da"), descAcres},
                     {QStringLiteral("c"), custo}, {QStringLiteral("i"), info.isEmpty() ? Nulo() : QVariant(info)}});
    }
    // A customer return issued on `emissao`.
    void Devolucao(int codigo, const QString &posicao, double valor, const QDateTime &emissao, int resp = 3,
                   const QVariant &funario = {}, const QVariant &nvenda = {}, double descAcres = 0)
    {
        // The return's code comes from the caller and not from venda_. The one date fills both
        // data and emissao.
        SQL_Executa(QStringLiteral("INSERT INTO devoluc (codigo, data, emissao, resp, valor, descacres, coduser, posicao, codfil, "
                                   "funario, nvenda) VALUES (:c, :d, :d, :r, :v, :da, 1, :p, 1, :f, :n)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), emissao}, {QStringLiteral("r"), resp},
                     {QStringLiteral("v"), valor}, {QStringLiteral("da"), descAcres}, {QStringLiteral("p"), posicao},
                     {QStringLiteral("f"), OuNulo(funario)}, {QStringLiteral("n"), OuNulo(nvenda)}});
    }
    void Subgrupo(int codigo, const QString &nome, int grupo, const QString &nomeGrupo = {})
    {
        // The group is inserted only when its name is given. Name it with its first subgroup and
        // leave it out for the next ones, or the same group would be inserted twice.
        if (!nomeGrupo.isEmpty())
            SQL_Executa(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (:c, :n)"),
                        {{QStringLiteral("c"), grupo}, {QStringLiteral("n"), nomeGrupo}});
        SQL_Executa(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (:c, :n, :g)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("g"), grupo}});
    }
    void ProdutoDe(int codigo, const QString &nome, int subgrupo, const QString &tipo = QStringLiteral("00"))
    {
        // Produto knows no subgroup, so the row is inserted first and then updated.
        Produto(codigo, nome, Currency(10), tipo);
        SQL_Executa(QStringLiteral("UPDATE estoque SET subgrupo = :s WHERE codigo = :c"),
                    {{QStringLiteral("s"), subgrupo}, {QStringLiteral("c"), codigo}});
    }
    void Funario(int codigo, const QString &nome)
    {
        SQL_Executa(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (:c, :n)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}});
    }
    // Takes its date from the last Venda, not from the sale passed in, so call it right after that
    // sale.
    void Credito(int venda, double valor)
    {
        SQL_Executa(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, especie, codfil) "
                                   "VALUES (:p, 'VE', :v, :d, 'CR', 1)"),
                    {{QStringLiteral("p"), QString::number(venda)}, {QStringLiteral("v"), valor}, {QStringLiteral("d"), quando_}});
    }

    // Raised before use: the first sale of a test is 101.
    int venda_ = 100;
    QDateTime quando_;
};

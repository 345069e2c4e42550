// What the benchmarks over the whole schema share: a throwaway database
// (BancoBench.h) with the frame's tables and every table of a new database,
// installed in the frame, and plain products when asked. For benchmarks
// that link maintenance.
#pragma once

#include "bench/common/BancoBench.h"

#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/session/Sessao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"

#include <QStringList>

#include <functional>
#include <memory>

// Products 1 to `n`: "PRODUTO", type "00", unit "UN", cost 2, price 5, active.
inline void InsereProdutosBench(int n)
{
    for (int i = 1; i <= n; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) "
                                   "VALUES (:c, 'PRODUTO', '00', 'UN', 2, 5, 'A')"),
                    {{QStringLiteral("c"), i}});
}

// Rows `de` to `ate` of computed values, inserted `lote` at a time in
// multi-row VALUES after `cabecalho` ("INSERT INTO t (a, b) VALUES "); a row
// given as empty is left out.
inline void InsereEmLotesBench(int de, int ate, const QString &cabecalho, const std::function<QString(int)> &linha, int lote = 500)
{
    for (int ini = de; ini <= ate; ini += lote) {
        QStringList v;
        for (int i = ini; i < ini + lote && i <= ate; ++i)
            if (QString l = linha(i); !l.isEmpty()) v << l;
        if (!v.isEmpty()) SQL_Executa(cabecalho + v.join(QLatin1Char(',')));
    }
}

// Rows 1 to `n`.
inline void InsereEmLotesBench(int n, const QString &cabecalho, const std::function<QString(int)> &linha, int lote = 500)
{
    InsereEmLotesBench(1, n, cabecalho, linha, lote);
}

// A valid EAN-13 barcode for product `i`: "789", nine digits of `i`, the check digit.
inline QString EanBench(int i)
{
    const QString base = QStringLiteral("789%1").arg(i, 9, 10, QLatin1Char('0'));
    int soma = 0;
    for (int k = 0; k < 12; ++k) soma += (base.at(k).unicode() - '0') * (k % 2 ? 3 : 1);
    return base + QString::number((10 - soma % 10) % 10);
}

// The registers of a firm: products 1 to `produtos` ("PRODUTO <n>", type
// "00", unit "UN", cost 2, price 5, active), nine in ten with a barcode and
// one in ten with a maker (customers 1 to 50), and customers 1 to
// `clientes` ("CLIENTE <n>", active). In the current transaction, if any.
inline void InsereCadastrosDeFirmaBench(int produtos, int clientes)
{
    InsereEmLotesBench(clientes, QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao, tpcad) VALUES "),
                       [](int i) { return QStringLiteral("(%1, 'CLIENTE %1', '%1', 'A', 'C')").arg(i); });
    InsereEmLotesBench(produtos, QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, fabric) VALUES "),
                       [](int i) {
                           return QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, 5, 'A', %2)")
                               .arg(i)
                               .arg(i % 10 == 0 ? QString::number(1 + i / 10 % 50) : QStringLiteral("NULL"));
                       });
    InsereEmLotesBench(produtos, QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES "), [](int i) {
        return i % 10 == 5 ? QString() : QStringLiteral("(%1, '%2')").arg(i).arg(EanBench(i));
    });
}

// A throwaway database (AbreBancoBench) with the frame's tables and a new
// database's schema; null when it could not be opened.
inline std::unique_ptr<TDados> AbreBancoNovoBench(bool postgres, const QString &tag, QString &criado)
{
    auto d = AbreBancoBench(postgres, tag, criado);
    if (!d) return nullptr;
    CriaTabelasDoFrame(*d);
    CriaBancoNovo(*d);
    return d;
}

// A fresh database with the schema, made current; dropped when it goes.
struct BancoComEsquema
{
    std::unique_ptr<TDados> dados;
    QString criado;

    // `nome` tells the run's databases apart ("estoque" gives "estoque1", "estoque2"...).
    bool abre(bool postgres, const QString &nome)
    {
        static int seq = 0;
        dados = AbreBancoBench(postgres, nome + QString::number(++seq), criado);
        if (!dados) return false;
        CriaTabelasDoFrame(*dados);
        {
            esquema::BancoDados b(*dados);
            esquema::tAtuBancoDados run(b);
            run.criaBancoNovo();
        }
        InstalaEsquemaNoFrame(*dados);
        return true;
    }
    // Makes it the current database again, with branch 1 and user 1 logged in.
    void ativa()
    {
        SetDadosAtual(dados.get());
        LimpaSessao();
        SessaoAtual().codFilial = 1;
        SessaoAtual().codUsuario = 1;
    }
    BancoComEsquema() = default;
    BancoComEsquema(const BancoComEsquema &) = delete;
    BancoComEsquema &operator=(const BancoComEsquema &) = delete;
    ~BancoComEsquema() { LargaBancoBench(std::move(dados), criado); }
};

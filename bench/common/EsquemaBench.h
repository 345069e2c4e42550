// What the benchmarks over the whole schema share: a throwaway database
// (BancoBench.h) with the frame's tables and every table of a new database,
// installed in the frame, and plain products when asked. For benchmarks
// that link maintenance.
#pragma once

#include "bench/common/BancoBench.h"

#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"

#include <memory>

// Products 1 to `n`: "PRODUTO", type "00", unit "UN", cost 2, price 5, active.
inline void InsereProdutosBench(int n)
{
    for (int i = 1; i <= n; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) "
                                   "VALUES (:c, 'PRODUTO', '00', 'UN', 2, 5, 'A')"),
                    {{QStringLiteral("c"), i}});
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
    BancoComEsquema() = default;
    BancoComEsquema(const BancoComEsquema &) = delete;
    BancoComEsquema &operator=(const BancoComEsquema &) = delete;
    ~BancoComEsquema() { LargaBancoBench(std::move(dados), criado); }
};

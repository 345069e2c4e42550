// The logistics benchmarks' data, rows inserted `n` at a time in one
// statement, and their timed search.
#pragma once

#include "frame/db/Sql.h"

#include <QStringList>
#include <benchmark/benchmark.h>

// `linha(i)` gives the values of row i (1..total).
template <class F>
void InsereEmLotes(const QString &inicio, int total, F linha)
{
    QStringList lote;
    for (int i = 1; i <= total; ++i) {
        lote << linha(i);
        if (lote.size() == 500 || i == total) {
            SQL_Executa(inicio + lote.join(u','));
            lote.clear();
        }
    }
}

// City 1 (CURITIBA, PR) and route 1 (NORTE), where the load lists go.
inline void InsereCidadeERotaBench()
{
    SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'CURITIBA', 'PR')"));
    SQL_Executa(QStringLiteral("INSERT INTO at_rota (codigo, nome) VALUES (1, 'NORTE')"));
}

// Products 1..n: cost 2, price 5.5, 1.2 kg net and 1.5 kg gross.
inline void InsereProdutosComPeso(int n)
{
    InsereEmLotes(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, pesol, pesob) VALUES "), n,
                  [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, 5.5, 'A', 1.2, 1.5)").arg(i); });
}

// The exits ("VE" of 2 at 5.5 on 04/05/2026) of orders 1..pedidos, `itens`
// lines each, over products 1..produtos.
inline void InsereSaidasDosPedidos(int pedidos, int itens, int produtos)
{
    InsereEmLotes(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, coduser, codfil) VALUES "),
                  pedidos * itens, [itens, produtos](int k) {
                      const int p = (k - 1) / itens + 1;
                      return QStringLiteral("(%1, '2026-05-04', 'VE', '%2', -2, 5.5, 1, 1)").arg(1 + k % produtos).arg(p);
                  });
}

// Three items of 4 for each of deliveries 1..entregas, over products
// 1..produtos, and two schedule lines of 2 for each item: programmed at 11:00
// of `programado(e)`, delivered at 09:00 and at 14:00 of `entregue(e)` (days
// as yyyy-MM-dd).
template <class F, class G>
void InsereItensDasEntregas(int entregas, int produtos, F programado, G entregue)
{
    InsereEmLotes(QStringLiteral("INSERT INTO entrega_i (codigo, seq, codprod, grade, cor, lote, qtfonte, qtentregar, coduser, "
                                 "qtdevolvida, flagencomenda, codencomenda) VALUES "),
                  entregas * 3, [produtos](int k) {
                      const int e = (k - 1) / 3 + 1, s = (k - 1) % 3 + 1;
                      return QStringLiteral("(%1, %2, %3, 0, 0, 0, 4, 4, 1, 0, 'N', 0)").arg(e).arg(s).arg(1 + k % produtos);
                  });
    InsereEmLotes(QStringLiteral("INSERT INTO entrega_p (codigo, seq, dtprogramado, qt, posicao, dtentrega, coduser, devoluc, "
                                 "romaneio) VALUES "),
                  entregas * 6, [&](int k) {
                      const int e = (k - 1) / 6 + 1, s = (k - 1) % 6 / 2 + 1, h = (k - 1) % 2;
                      return QStringLiteral("(%1, %2, '%3 11:00', 2, 'A', '%4 %5:00', 1, 0, 0)")
                          .arg(e)
                          .arg(s)
                          .arg(programado(e), entregue(e), h ? QStringLiteral("14") : QStringLiteral("09"));
                  });
}

// Times the search `sql(params)` builds: each iteration builds it and reads
// all it finds.
template <class F>
void ConsultaNoBench(benchmark::State &state, F sql)
{
    for (auto _ : state) {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(sql(p), p, &q);
        benchmark::DoNotOptimize(q.RecordCount());
    }
}

// The fiscal benchmarks' database: a throwaway one with the schema, the
// frame's models and the fiscal routines, holding the one city the notes
// use (São Paulo, code 1) and no branch (each benchmark writes its own).
#pragma once

#include "bench/common/BancoBench.h"
#include "fiscal/escrituracao/RegrasTabelas.h"
#include "fiscal/nfe/RotinasFiscais.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"
#include "frame/lookup/ModelosFrame.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

#include <memory>

inline std::unique_ptr<TDados> AbreBancoFiscalBench(bool postgres, const QString &tag, QString &criado)
{
    auto d = AbreBancoBench(postgres, tag, criado);
    if (!d) return nullptr;
    CriaTabelasDoFrame(*d);
    CriaBancoNovo(*d);
    d->EsqueceColunas();
    RegistraModelosDoFrame(*d);
    RegistraRotinasFiscais();
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM cidades"));
    SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (1, 'SAO PAULO', 3550308, 'SP')"));
    SQL_Executa(QStringLiteral("DELETE FROM filiais"));
    t.Confirma();
    return d;
}

// The goods' taxation of the ledger benchmarks, inside the caller's
// transaction: PIS/COFINS group 1 (CST "50" in, "01" out), ICMS rate 1 of
// 18 % in SP and, in place of the new database's package, one line of
// fiscal rules.
inline void GravaTributacaoBench()
{
    SQL_Executa(QStringLiteral("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (1, 'T', '50', '01', "
                               "1.65, 7.6)"));
    SQL_Executa(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (1, 'T18', 18, 'SP')"));
    SQL_Executa(QStringLiteral("DELETE FROM fc_regraw1"));
    SQL_Executa(QStringLiteral("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)"),
                {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(tFisco_RegraTipo::TextoPlano({QStringLiteral("00"), 1, 102, 403}))}});
}

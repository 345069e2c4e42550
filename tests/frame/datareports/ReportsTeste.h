// Shared by the report service tests: a small sales table on the test
// database, the session's firm and user, and the reports captured instead of
// previewed or printed.
#pragma once

#include "common/DatabaseTest.h"
#include "common/Povoado.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QStringList>
#include <ostream>
#include <vector>

// Lets GoogleTest print a QString as readable text in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    for (const QString &s : l)
        *os << "\n  \"" << s.toStdString() << "\"";
}

class RelatoriosTeste : public Povoado<DatabaseTest>
{
protected:
    struct Saida {
        RelDocumento doc;
        bool imprimir = false;
        QString impressora;
    };

    void Povoa() override
    {
        LimpaSessao();
        SessaoAtual().nomeEmpresa = QStringLiteral("LOJA MODELO");
        SessaoAtual().codUsuario = 7;
        SessaoAtual().nomeUsuario = QStringLiteral("MARIA");
        // The handler is static and holds this fixture's address, so it must not outlive the test;
        // TearDown() takes it out again.
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool imprimir, const QString &impressora) {
            saidas.push_back({d, imprimir, impressora});
        });
        SQL_Executa(QStringLiteral("CREATE TABLE vendas (codigo INT NOT NULL PRIMARY KEY, cliente VARCHAR(40), "
                                   "qtd INT, valor NUMERIC(18,4), obs VARCHAR(40), emissao DATE)"));
        // Code order and client order agree, so both sorts give 1 to 5. Row 5 has no date, for the
        // tests of empty values.
        SQL_Executa(QStringLiteral(
            "INSERT INTO vendas (codigo, cliente, qtd, valor, obs, emissao) VALUES "
            "(1, 'ANA', 1, 1000.5, 'OBS-UM', '2026-01-05'), (2, 'ANA', 2, 234.06, 'OBS-DOIS', '2026-01-06'), "
            "(3, 'BRUNO', 3, 10, 'OBS-TRES', '2026-01-07'), (4, 'BRUNO', 4, 0.25, 'OBS-QUATRO', '2026-01-08'), "
            "(5, 'BRUNO', 5, 5.19, 'OBS-CINCO', NULL)"));
    }
    void TearDown() override
    {
        // Removed before the base class tears down, or a report shown by a later test would write
        // into a destroyed fixture.
        TFormRelat::DefineSaida({});
        LimpaSessao();
        DatabaseTest::TearDown();
    }

    // The sales in client order, left on row `linha`.
    void abre(TQuery &q, int linha = 1,
              const QString &sql = QStringLiteral("SELECT codigo, cliente, qtd, valor, obs, emissao FROM vendas "
                                                  "ORDER BY cliente, codigo"))
    {
        q.SetSQL(sql);
        q.Open();
        q.SetRecNo(linha);
    }

    // Every text line of every page.
    static QStringList linhas(const RelDocumento &doc)
    {
        QStringList r;
        for (int p = 0; p < doc.quantidadePaginas(); ++p)
            r << doc.textos(p);
        return r;
    }

    std::vector<Saida> saidas;
};

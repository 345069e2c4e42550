// Shared by the load lists' tests: the deliveries' database with route 2
// (customer 3 on it), carrier 9 with its vehicle, weights on the products,
// and helpers that write orders, consignments and movements with their
// stock postings.
#pragma once

#include "EntregaTest.h"

#include "logistics/documento/Romaneio.h"
#include "stock/posting/AtuEstoque.h"

#include <QDateTime>

// Extends the deliveries' database in SetUp and gives the load lists' tests short writers for the
// rows they need. An order goes from Pedido through Posta into est_AtuEstoque, so its exits reach
// stock by the program's own posting routine, while Romaneio writes the list and its lines
// straight into their tables. Novo, Doc and Item build values in memory and touch no table. The
// object behind rom_Transferencia() outlives a test, so it is reset at both ends.
class RomaneioTest : public EntregaTest
{
protected:
    void SetUp() override
    {
        EntregaTest::SetUp();
        // A fatal failure in the base leaves that function but not this one, so without the check
        // the inserts would run on a half-built database.
        if (HasFatalFailure()) return;
        Exec(QStringLiteral("INSERT INTO at_rota (codigo, nome) VALUES (2, 'NORTE'), (4, 'SUL')"));
        Exec(QStringLiteral("UPDATE cliente SET at_rota = 2 WHERE codigo = 3"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, tpcad, trans_placa, trans_uf, trans_rntc, municipio) "
                            "VALUES (9, 'TRANSPORTES RAPIDO', 'A', 'T', 'ABC1D23', 'SC', '00012345', 1)"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, municipio, at_rota) VALUES (5, 'OUTRO', 'A', 1, 4)"));
        // pesol and pesob differ, so a total that reads the wrong column shows: 10 units of
        // product 1 give 15 against 20.
        Exec(QStringLiteral("UPDATE estoque SET pesol = 1.5, pesob = 2 WHERE codigo = 1"));
        Exec(QStringLiteral("UPDATE estoque SET pesol = 0.5, pesob = 0.75, un = 'KG' WHERE codigo = 2"));
        rom_Transferencia() = TransferenciaRomaneio();
    }
    void TearDown() override
    {
        rom_Transferencia() = TransferenciaRomaneio();
        EntregaTest::TearDown();
    }

    static QDateTime Momento(int dia, int hora, int minuto = 0) { return QDateTime(QDate(2026, 5, dia), QTime(hora, minuto)); }

    // A wholesale order with its sale and one exit ("VE") per (product, quantity).
    void Pedido(int codigo, int codoff, const char *posicao, const char *valor, const QList<QPair<int, int>> &itens,
                int resp = 3, const char *data = "2026-05-04")
    {
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, resp, valor, codfil, flagvnd, data) VALUES (%1, %2, %3, %4, 1, 'PE', '%5')")
                 .arg(codigo)
                 .arg(codoff)
                 .arg(resp)
                 .arg(QLatin1String(valor), QLatin1String(data)));
        Exec(QStringLiteral("INSERT INTO at_pedido (codigo, posicao, dtstatus, funario) VALUES (%1, '%2', '%3', 7)")
                 .arg(codigo)
                 .arg(QLatin1String(posicao), QLatin1String(data)));
        // Callers pass positive quantities and the sign turns here: {1, 5} posts -5 under the
        // order's number as text. The unit price stays at 10 whatever valor says.
        for (const auto &i : itens) Posta(i.first, "VE", QString::number(codigo), -i.second);
    }
    qint64 Posta(int produto, const char *movto, const QString &processo, int quant, const char *info = "", int unitario = 10)
    {
        // Every posting carries the same moment, 4 May 2026 at 09:00, the day Pedido takes by
        // default, so results do not depend on the clock.
        return est_AtuEstoque(produto, QString::fromLatin1(movto), processo, Momento(4, 9), Currency(quant), 0, 0, 0,
                              Currency(unitario), Currency(0), QStringLiteral("L"), 1, QString::fromLatin1(info));
    }
    void Romaneio(int codigo, const char *posicao, QList<QPair<int, const char *>> linhas, const char *valor = "0")
    {
        Exec(QStringLiteral("INSERT INTO at_rneio (codigo, posicao, valor, rota, transport) VALUES (%1, '%2', %3, 2, 9)")
                 .arg(codigo)
                 .arg(QLatin1String(posicao), QLatin1String(valor)));
        for (const auto &l : linhas)
            Exec(QStringLiteral("INSERT INTO at_rneioi (codigo, codvnd, pedido, tipo) VALUES (%1, 0, %2, '%3')")
                     .arg(codigo)
                     .arg(l.first)
                     .arg(QLatin1String(l.second)));
    }
    static DadosRomaneio Novo()
    {
        DadosRomaneio d;
        d.rota = 2;
        d.transport = 9;
        return d;
    }
    static DocRomaneio Doc(int codigo, const char *valor = "0")
    {
        DocRomaneio d;
        d.codigo = d.numero = codigo;
        // Text that does not parse as a decimal becomes 0, without an error.
        d.valor = Currency::fromDecimalText(QString::fromLatin1(valor)).value_or(Currency(0));
        return d;
    }
    static ItemManifesto Item(int codigo, int quant, int valor = 10)
    {
        ItemManifesto m;
        m.codigo = codigo;
        m.descricao = QStringLiteral("PRODUTO %1").arg(codigo);
        m.un = QStringLiteral("UN");
        m.quant = Currency(quant);
        m.valor = Currency(valor);
        m.subtotal = Currency(quant * valor);
        return m;
    }
    int Salva(DadosRomaneio &d) { return rom_Salva(d); }
    Currency Moeda(const QString &sql)
    {
        TQuery q;
        SQL_Consulta(sql, &q);
        // No row reads as 0, the same as a stored zero.
        return q.RecordCount() > 0 ? q.Fields(0).AsCurrency() : Currency(0);
    }
};

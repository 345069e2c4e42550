// Shared by the consignments' tests: the load lists' database with helpers
// that write a consignment with its "CS" stock postings.
#pragma once

#include "RomaneioTest.h"

class ConsignacaoTest : public RomaneioTest
{
protected:
    // A consignment of customer `resp` handing out each (product, quantity,
    // unit price) as the consignment entry does.
    void Consignacao(int codigo, const QList<std::tuple<int, int, int>> &itens, int resp = 3, const char *posicao = "A",
                     const char *data = "2026-05-04")
    {
        Exec(QStringLiteral("INSERT INTO at_consig (codigo, data, resp, valor, posicao, useratu, codfil, dtstatus, obs) "
                            "VALUES (%1, '%2', %3, 0, '%4', 1, 1, '%2', 'NOTA')")
                 .arg(codigo)
                 .arg(QLatin1String(data))
                 .arg(resp)
                 .arg(QLatin1String(posicao)));
        for (const auto &[produto, quant, unitario] : itens) Posta(produto, "CS", QString::number(codigo), -quant, "", unitario);
    }
    Currency Soma(const QString &sql) { return Moeda(sql); }
};

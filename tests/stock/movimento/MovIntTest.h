// The stock fixture with movement types and a few helpers for internal
// movements: a type row, an item, the ledger rows of a movement.
#pragma once

#include "EstoqueTest.h"

#include "stock/posting/MovInterna.h"

#include <QStringList>

// Gives movement tests two stored products and short helpers for the steps around a posting. Tipo
// writes the type row, while Cab and Item only build structures in memory, which reach the
// database when the test posts them. Razao, Loja, Deposito and Posicao then read the outcome back
// with plain SQL. A derived SetUp has to run this one, or products 1 and 2 do not exist.
class MovIntTest : public EstoqueTest
{
protected:
    void SetUp() override
    {
        EstoqueTest::SetUp();
        Produto(1, QStringLiteral("CANETA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(2), Currency(5));
        Produto(2, QStringLiteral("LAPIS"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(3));
    }

    // A movement type: direction, initial position and the listed columns set to "1".
    void Tipo(int codigo, const QString &movto, const QString &status, const QStringList &ligados = {},
              const QString &preco = QStringLiteral("N"))
    {
        // Needed only for the two columns that are always in the INSERT; they must get an explicit
        // "0" when not listed.
        auto flag = [&](const char *c) { return ligados.contains(QLatin1String(c)) ? QStringLiteral("1") : QStringLiteral("0"); };
        QString cols = QStringLiteral("codigo, nome, movto, status, preco, transf, userchk, relat, ordemitens");
        // The single code fills both %1 places, so type 3 is named 'TIPO 3', the text that titles
        // and printed documents are compared with.
        QString vals = QStringLiteral("%1, 'TIPO %1', '%2', '%3', '%4', '%5', '%6', 0, 'C'")
                           .arg(codigo)
                           .arg(movto, status, preco, flag("transf"), flag("userchk"));
        for (const QString &c : ligados) {
            // These two are already in the column list, and naming a column twice would make the
            // INSERT fail.
            if (c == QLatin1String("transf") || c == QLatin1String("userchk"))
                continue;
            cols += QStringLiteral(", ") + c;
            vals += QStringLiteral(", '1'");
        }
        Exec(QStringLiteral("INSERT INTO movint (%1) VALUES (%2)").arg(cols, vals));
    }

    static tMovIntItem Item(int produto, Currency quant, Currency unitario = Currency(4), Currency fator = Currency(1))
    {
        // The fixed date and user keep results independent of the day the test runs. With the
        // defaults, Item(1, 3) is worth 3 x 4 = 12.
        tMovIntItem i;
        i.codprod = produto;
        i.quant = quant;
        i.unitario = unitario;
        i.fatorve = fator;
        i.codUser = 1;
        i.data = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
        return i;
    }

    // Code 0 is what a test passes for a new movement, taking the number from the posting's return
    // value.
    static tMovIntCab Cab(int tipo, int codigo = 0, const QString &est = QStringLiteral("L"))
    {
        tMovIntCab c;
        c.codigo = codigo;
        c.movint = tipo;
        c.est = est;
        return c;
    }

    // "movto quant tipo info" of the movement's ledger rows in key order.
    QStringList Razao(int mov)
    {
        QStringList r;
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT movto, codigo, quant, tipo, info FROM razaloja WHERE processo = :p ORDER BY chavepri"));
        // The movement number is bound as text, as processo is compared with a string.
        q.Param(QStringLiteral("p"), QString::number(mov));
        q.Open();
        // Each entry also carries the product code as its second word. The outer trim drops the
        // space left at the end when info is empty, so expected lines need none.
        for (q.First(); !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString(), q.Fields(2).AsCurrency().toDecimalText(0),
                          q.Fields(3).AsString().trimmed(), q.Fields(4).AsString().trimmed())
                     .trimmed();
        return r;
    }
    // Sums whatever rows the product has, so a quantity split over several still gives one figure.
    Currency Loja(int p = 1) { return Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = %1").arg(p)); }
    Currency Deposito(int p = 1) { return Moeda(QStringLiteral("SELECT SUM(qtd) FROM estqt WHERE codprod = %1").arg(p)); }
    QString Posicao(int mov)
    {
        return Valor(QStringLiteral("SELECT posicao FROM movintc WHERE codigo = %1").arg(mov)).toString().trimmed();
    }
};

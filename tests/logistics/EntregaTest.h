// Shared by the deliveries' tests: a whole new database with a customer and
// its city, three products, a batch with expiry and one without, and DAV 50
// (two normal closed lines and one special-order line) turned into sale 100.
#pragma once

#include "common/BancoCompletoTest.h"

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"
#include "logistics/documento/Entrega.h"

#include <QVariant>
#include <ostream>

// Lets a QString be streamed into a test's failure message. It is inline because several test
// files may include this header.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

// Test base that fills a fresh database in SetUp and offers helpers to write further DAVs and
// deliveries and to read single values back. The helpers use fixed keys such as customer 3,
// product 1 and city 1, so they rely on the rows SetUp has written.
class EntregaTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the inserts below would run with no usable database.
        if (HasFatalFailure()) return;
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'JOINVILLE', 'SC')"));
        Exec(QStringLiteral("UPDATE usuario SET nome = 'ADMIN' WHERE codigo = 1"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, endereco, numero, complem, bairro, cep, municipio, "
                            "refcia, fone1) VALUES (3, 'CLIENTE', 'A', 'RUA A', 12, 'CASA 2', 'CENTRO', '89.200-000', 1, "
                            "'PERTO DA PRAÇA', '4733330000')"));
        for (int p = 1; p <= 3; ++p)
            Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, icms_sai) "
                                "VALUES (%1, 'PRODUTO %1', '00', 'UN', 1, 10, 'A', 'T')")
                     .arg(p));
        Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt) VALUES "
                            "(5, 'L5', '2027-03-31', '2026-01-01', 1)"));
        // dtvalid is left out here, so this batch has no expiry date, unlike batch 5 above.
        Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (6, 'L6', '2026-01-01', 1)"));
        // The value 60 is that of the two normal closed lines of DAV 50: 4 * 10 + 2 * 10. The
        // special-order line (10) is not part of it.
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, resp, valor, codfil, flagvnd) VALUES (100, 123, 3, 60, 1, 'CF')"));
        Dav(50, 100);
        Exec(QStringLiteral("INSERT INTO davpre_i (codigo, seq, codprod, posicao, quant, unitario, descacres, encomenda, lote) "
                            "VALUES (50, 1, 1, 'F', 4, 10, 0, 'N', 5), (50, 2, 2, 'F', 2, 10, 0, 'N', 6), "
                            "(50, 3, 3, 'F', 1, 10, 0, 'S', 0), (50, 4, 1, 'A', 9, 10, 0, 'N', 0)"));
    }

    // Writes the header of a DAV without lines; the caller adds those. A venda of zero or less is
    // stored as NULL, meaning no sale, not as sale number 0.
    void Dav(int codigo, int venda)
    {
        Exec(QStringLiteral("INSERT INTO davpre (codigo, codoff, emissao, dtstatus, resp, posicao, operacao, condicao, "
                            "descacres, total, coduser, codfil, nvenda) VALUES (%1, %1, '2026-05-04 10:30:00', "
                            "'2026-05-04', 3, 'F', 'DAV', 'V', 0, 0, 1, 1, %2)")
                 .arg(codigo)
                 .arg(venda > 0 ? QString::number(venda) : QStringLiteral("NULL")));
    }

    // A stored delivery with one item per (qtfonte, qtentregar, qtdevolvida, special) and
    // its lines (seq, qt, position, load list).
    struct Item { int seq; const char *fonte, *entregar, *devolvida; bool encomenda; };
    // Quantities are texts here and in Item, so a decimal such as "1.5" enters the SQL exactly as
    // written, with a point.
    struct Linha { int seq; const char *qt; const char *posicao; int romaneio; };
    // Writes the rows directly, without the program's own delivery code, so a test can start from
    // any state, even one the program would not produce. The items all use product 1 without grid,
    // colour or batch; tests tell them apart by seq.
    void Gravada(int codigo, const QString &posicao, const QList<Item> &itens, const QList<Linha> &linhas, int dav = 50)
    {
        Exec(QStringLiteral("INSERT INTO entrega (codigo, davpre, posicao, data, resp, fone, endereco, bairro, cidade, cep, "
                            "dtstatus, coduser, codfil) VALUES (%1, %2, '%3', '2026-05-04 10:30', 3, '4733330000', 'RUA A', "
                            "'CENTRO', 1, '89.200-000', '2026-05-04', 1, 1)")
                 .arg(codigo)
                 .arg(dav)
                 .arg(posicao));
        for (const Item &i : itens)
            Exec(QStringLiteral("INSERT INTO entrega_i (codigo, seq, codprod, grade, cor, lote, qtfonte, qtentregar, coduser, "
                                "qtdevolvida, flagencomenda, codencomenda) VALUES (%1, %2, 1, 0, 0, 0, %3, %4, 1, %5, '%6', 0)")
                     .arg(codigo)
                     .arg(i.seq)
                     .arg(QLatin1String(i.fonte), QLatin1String(i.entregar), QLatin1String(i.devolvida),
                          i.encomenda ? QStringLiteral("S") : QStringLiteral("N")));
        // Gives the lines of one call different delivery times in list order: the first gets
        // 08:00, the second 08:01. The number is padded to two digits and must stay below 60, so
        // one call can take up to 60 lines.
        int minuto = 0;
        for (const Linha &l : linhas)
            Exec(QStringLiteral("INSERT INTO entrega_p (codigo, seq, dtprogramado, qt, posicao, dtentrega, coduser, devoluc, "
                                "romaneio) VALUES (%1, %2, '2026-05-04 11:00:00', %3, '%4', '2026-05-10 08:%5:00', 1, 0, %6)")
                     .arg(codigo)
                     .arg(l.seq)
                     .arg(QLatin1String(l.qt), QLatin1String(l.posicao))
                     .arg(minuto++, 2, 10, QLatin1Char('0'))
                     .arg(l.romaneio));
    }

    void Exec(const QString &sql) { SQL_Executa(sql); }
    // Returns the first field of the first row as text. "<nenhum>" means no row and "NULL" an
    // empty field, so an expected value can tell a missing record from a blank one. Spaces around
    // the text are removed.
    QString Txt(const QString &sql)
    {
        TQuery q;
        SQL_Consulta(sql, &q);
        if (q.RecordCount() == 0) return QStringLiteral("<nenhum>");
        return q.Fields(0).IsNull() ? QStringLiteral("NULL") : q.Fields(0).AsString().trimmed();
    }
    // Gives 0 when no row is found, the same as a stored zero; use Txt where the difference
    // matters.
    int Int(const QString &sql)
    {
        TQuery q;
        SQL_Consulta(sql, &q);
        return q.RecordCount() > 0 ? q.Fields(0).AsInteger() : 0;
    }
};

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand in
// Qt's own. These macros open and close that namespace if Qt was built with one and are empty
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

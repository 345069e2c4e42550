// Counter sales of March 2026 with their ledger lines, cash moves, coupons
// and NFC-e events, for the sales consult.
#pragma once

#include "common/BancoCompletoTest.h"

#include "sales/documento/ConsultaVendas.h"

#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"

#include <QDateTime>

// Fills a complete test database with sales 101 to 110, which differ in the traits the sales
// statement filters by, and offers the builders for further rows. SetUp writes customers, users
// and products first, then for each sale its header, its ledger lines and, where it has them, cash
// moves and fiscal events, all tied together by the sale code. Marco gives the March parameters
// that a test then alters, and Codigos runs the statement built from them. Derived fixtures start
// from these same rows, so a changed sale shifts expected lists and totals in their tests too.
class ConsultaVendasTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the inserts would go on after a failed start.
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        Exec("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'JOINVILLE', 'SC')");
        Exec("INSERT INTO clisegto (codigo, nome) VALUES (2, 'VAREJO')");
        Exec("INSERT INTO cliente (codigo, nome, fone1, municipio, segto) VALUES (3, 'JOAO DA SILVA', '3422-1111', 1, 2), "
             "(4, 'MARIA SOUZA', '3422-2222', 1, 0)");
        Exec("INSERT INTO usuario (codigo, nome) VALUES (5, 'CAIXA')");
        Exec("INSERT INTO estoque (codigo, nome, tipo, un, venda) VALUES (1, 'CANETA AZUL', '00', 'UN', 10), "
             "(2, 'LAPIS', '00', 'UN', 12)");
        // 101: NFC-e 9001 authorised, two products, DAV 7001, box 2
        Venda(101, 501, "2026-03-10 09:00:00", 3, "30", "-2", "", 9001, 1);
        // Goods going out have negative quantities. The gross value is 2 x 10 + 1 x 12 = 32, and
        // the discounts are -2 on the sale and -1 on this line, -3 in all; the column test expects
        // both figures.
        Linha(101, 1, "-2", "10", "-1");
        Linha(101, 2, "-1", "12", "0");
        Caixa(101, 2);
        // The event falls on April 2 although the sale is of March 10, so a search over April by
        // event date finds this sale alone.
        Evento(101, 9001, 1, "V", "100", "2026-04-02 10:00:00");
        Exec("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, posicao, operacao, condicao, descacres, total, codsup, coduser, codfil, nvenda) "
             "VALUES (1, 7001, 0, '2026-03-10', '2026-03-10', 3, 'F', 'DAV', 'V', 0, 30, 0, 1, 1, 101)");
        // 102: ECF coupon 777, cancelled, box 3
        Venda(102, 502, "2026-03-11 09:00:00", 4, "15", "0", "S", 0, 0);
        Linha(102, 1, "-1", "15", "0");
        Caixa(102, 3);
        Exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (777, 1, 102)");
        // 103: NFC-e in contingency
        Venda(103, 503, "2026-03-12 09:00:00", 3, "8", "0", "", 9002, 1);
        Linha(103, 2, "-1", "8", "0");
        Evento(103, 9002, 1, "V", "000", "2026-03-12 09:00:00");
        // 104: every item taken out (its lines reversed)
        Venda(104, 504, "2026-03-13 09:00:00", 3, "0", "0", "", 0, 0);
        // Written directly because Linha stores the movement 'VE'. With only a 'VE-' line the sale
        // is expected in no list, even when asked for by its own number.
        Exec("INSERT INTO razaloja (codigo, movto, processo, quant, unitario, descacres) VALUES (1, 'VE-', '104', -1, 5, 0)");
        // 105 rejected on a series kept apart from NFC-e, 106 rejected on series 1
        Venda(105, 505, "2026-03-14 09:00:00", 4, "10", "0", "", 9003, 9);
        Linha(105, 1, "-1", "10", "0");
        Evento(105, 9003, 9, "V", "539", "2026-03-14 09:00:00");
        Venda(106, 506, "2026-03-15 09:00:00", 4, "10", "0", "", 9004, 1);
        Linha(106, 1, "-1", "10", "0");
        Evento(106, 9004, 1, "V", "539", "2026-03-15 09:00:00");
        // 107 an order, 108 out of the period
        Exec("INSERT INTO venda (codigo, codoff, data, resp, valor, flagvnd, codfil) VALUES (107, 507, '2026-03-16', 3, 10, 'PE', 1)");
        // The order has a March date and a sale line like the listed sales, so neither explains
        // its absence; its flagvnd is 'PE' where Venda writes 'CF'.
        Linha(107, 1, "-1", "10", "0");
        Venda(108, 508, "2026-04-01 09:00:00", 3, "10", "0", "", 0, 0);
        Linha(108, 1, "-1", "10", "0");
        // 109 NFC-e cancelled, 110 number voided
        Venda(109, 509, "2026-03-17 09:00:00", 4, "10", "0", "S", 9005, 1);
        Linha(109, 1, "-1", "10", "0");
        // Sales 109 and 110 are both flagged cancelled; the event, 'C' with 135 here and 'I' with
        // 102 below, tells the cancelled note from the voided number.
        Evento(109, 9005, 1, "C", "135", "2026-03-17 09:00:00");
        Venda(110, 510, "2026-03-18 09:00:00", 4, "10", "0", "S", 9006, 1);
        Linha(110, 1, "-1", "10", "0");
        Evento(110, 9006, 1, "I", "102", "2026-03-18 09:00:00");
    }

    static ParametrosConsultaVendas Marco()
    {
        ParametrosConsultaVendas p;
        p.inicio = QDate(2026, 3, 1);
        p.fim = QDate(2026, 3, 31);
        // Sale 105, on series 9, is the one this list affects: it drops out when
        // filtraDesassociado is set.
        p.seriesForaNFCe = QStringLiteral("0,9,0");
        return p;
    }

    // The sale codes the statement lists, in its order.
    QList<int> Codigos(const ParametrosConsultaVendas &p, bool analitico = false)
    {
        TQuery q;
        // One code is returned per row, so the analytic form repeats a sale for each of its
        // products.
        const SqlConsulta s = SqlConsultaVendas(p, analitico);
        SQL_Consulta(s.sql, s.params, &q);
        QList<int> r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("Codigo")).AsInteger();
        return r;
    }

    void Exec(const char *sql) { SQL_Executa(QString::fromUtf8(sql)); }
    // An empty cancelado and a zero nfce or serie are stored as NULL, not as blank or 0. The date
    // must follow the exact pattern below, since any other text gives an invalid QDateTime.
    void Venda(int codigo, int codoff, const char *data, int resp, const char *valor, const char *desc, const char *cancelado,
               int nfce, int serie)
    {
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, cancelado, flagvnd, "
                                   "codfil, nfce_num, nfce_ser, condicao) VALUES (:c, :o, :d, :r, :v, :da, :x, 'CF', 1, :n, :s, 'V')"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("o"), codoff},
                     {QStringLiteral("d"), QDateTime::fromString(QString::fromLatin1(data), QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                     {QStringLiteral("r"), resp}, {QStringLiteral("v"), QString::fromLatin1(valor).toDouble()},
                     {QStringLiteral("da"), QString::fromLatin1(desc).toDouble()},
                     {QStringLiteral("x"), *cancelado ? QVariant(QString::fromLatin1(cancelado)) : QVariant()},
                     {QStringLiteral("n"), nfce > 0 ? QVariant(nfce) : QVariant()},
                     {QStringLiteral("s"), serie > 0 ? QVariant(serie) : QVariant()}});
    }
    // The quantity is stored with the sign given, so a sale line needs a minus. The ledger refers
    // to its sale by text, hence the code turned into a string.
    void Linha(int venda, int produto, const char *quant, const char *unitario, const char *desc)
    {
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, movto, processo, quant, unitario, descacres, codfil, tipo) "
                                   "VALUES (:p, 'VE', :v, :q, :u, :d, 1, 'L')"),
                    {{QStringLiteral("p"), produto}, {QStringLiteral("v"), QString::number(venda)},
                     {QStringLiteral("q"), QString::fromLatin1(quant).toDouble()},
                     {QStringLiteral("u"), QString::fromLatin1(unitario).toDouble()},
                     {QStringLiteral("d"), QString::fromLatin1(desc).toDouble()}});
    }
    // The keys come from the sale code, 1010 and 1011 for sale 101, so the second row is the later
    // one. A second call for the same sale would reuse both keys.
    void Caixa(int venda, int caixa)
    {
        // an older move of another box first: the last move counts
        SQL_Executa(QStringLiteral("INSERT INTO movpdv (chavepri, processo, movto, valor, ncaixa, coduser, especie, codfil) VALUES "
                                   "(:k1, :v, 'VE', 1, 99, 1, 'CH', 1), (:k2, :v2, 'VE', 1, :n, 5, 'DI', 1)"),
                    {{QStringLiteral("k1"), venda * 10}, {QStringLiteral("v"), QString::number(venda)},
                     {QStringLiteral("k2"), venda * 10 + 1}, {QStringLiteral("v2"), QString::number(venda)},
                     {QStringLiteral("n"), caixa}});
    }
    // The key is a fixed prefix of 25 digits and the number padded to 19, 44 in all, so it ends in
    // the note number whatever the series.
    void Evento(int venda, int numero, int serie, const char *registro, const char *cstat, const char *datahora)
    {
        SQL_Executa(QStringLiteral("INSERT INTO eventos_nfce (ambiente, chave, datahora, nprot, cstat, xmotivo, numero, serie, "
                                   "registro, coduser, codvnd) VALUES ('1', :k, :dh, '1', :cs, 'MOTIVO', :n, :s, :r, 1, :v)"),
                    {{QStringLiteral("k"), QStringLiteral("4226031234567800019565001%1").arg(numero, 19, 10, QLatin1Char('0'))},
                     {QStringLiteral("dh"),
                      QDateTime::fromString(QString::fromLatin1(datahora), QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                     {QStringLiteral("cs"), QString::fromLatin1(cstat)}, {QStringLiteral("n"), numero},
                     {QStringLiteral("s"), serie}, {QStringLiteral("r"), QString::fromLatin1(registro)},
                     {QStringLiteral("v"), venda}});
    }
};

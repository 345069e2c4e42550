// The point-of-sale tables as the registers leave them: sales, their cash
// movements, orders with salesperson and plan, returns, fiscal documents and
// card transactions, written straight into a whole new database; the
// reports' pages caught as text.
#pragma once

#include "../VendaTest.h"

#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"

#include <QDateTime>

// Tests fill the tables through small helpers that write rows directly, without the rules of the
// sale screens, so each helper writes its own table and nothing else. A sale with its payment,
// order and return has to be put together by the test. Printed reports are diverted into paginas
// instead of reaching an output.
class PdvTest : public VendaTest
{
protected:
    void SetUp() override
    {
        VendaTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // inserts below would run on a fixture that is not ready.
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        // Each report adds one entry to paginas, with its pages joined by line breaks. The
        // callback holds this fixture, so TearDown has to remove it before the object goes away.
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) {
            QStringList t;
            for (int i = 0; i < d.paginas.size(); ++i) t << d.textos(i);
            paginas << t.join(u'\n');
        });
        // User 2 is the default operator of the movements and returns written below.
        Exec(QStringLiteral("INSERT INTO usuario (codigo, nome) VALUES (2, 'ANA'), (3, 'BETO'), (9, 'SUPER')"));
    }
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        VendaTest::TearDown();
    }

    // The parameters `P` of a listing over December 2026 at branch 1.
    template <class P> static P Dezembro()
    {
        P p;
        p.inicio = QDate(2026, 12, 1);
        p.fim = QDate(2026, 12, 31);
        p.codfil = 1;
        return p;
    }

    // The date is built in December and then shifted by m - 12 months, so m = 11 gives November
    // and m = 13 January 2027. Qt shortens a day the target month lacks: Dia(31, 10, 11) is 30
    // November.
    QDateTime Dia(int d, int h = 10, int m = 12) { return QDateTime(QDate(2026, 12, d), QTime(h, 0)).addMonths(m - 12); }

    // Tests fill this with designated initializers, which must follow the order of declaration, so
    // moving a field breaks them. codigo has no usable default, and a sale without a date falls on
    // 10 December at 10:00.
    struct Sale
    {
        int codigo = 0;
        Currency valor = Currency(100);
        QDateTime data;
        QString condicao = QStringLiteral("1");
        QString cancelado;          // empty: valid
        int codfil = 1;
        Currency descAcres;
        int resp = 0;
        int codsup = 0;
        int codoff = 0;
    };
    int Venda(const Sale &s)
    {
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, condicao, cancelado, codfil, "
                                   "codsup, flagvnd) VALUES (:c, :o, :d, :r, :v, :da, :cd, :ca, :f, :s, 'CF')"),
                    {{QStringLiteral("c"), s.codigo}, {QStringLiteral("o"), s.codoff}, {QStringLiteral("d"), s.data.isValid() ? s.data : Dia(10)},
                     {QStringLiteral("r"), s.resp}, {QStringLiteral("v"), QVariant::fromValue(s.valor)},
                     {QStringLiteral("da"), QVariant::fromValue(s.descAcres)},
                     {QStringLiteral("cd"), s.condicao.isNull() ? QVariant() : QVariant(s.condicao)},
                     {QStringLiteral("ca"), s.cancelado.isEmpty() ? QVariant() : QVariant(s.cancelado)},
                     {QStringLiteral("f"), s.codfil}, {QStringLiteral("s"), s.codsup}});
        return s.codigo;
    }
    struct Mov
    {
        // Text, since it holds the key of whatever document the movement belongs to. Tests use "0"
        // for a movement without one.
        QString processo;
        QString movto = QStringLiteral("VE");
        QString especie = QStringLiteral("DN");
        Currency valor;
        QDateTime data;
        int ncaixa = 1, coduser = 2, codfil = 1, codsup = 0;
        qint64 controle = 1;
        QString motivo;
    };
    void Movimento(const Mov &m)
    {
        SQL_Executa(QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, data, ncaixa, coduser, codfil, codsup, "
                                   "controle, motivo) VALUES (:p, :m, :e, :v, :d, :n, :u, :f, :s, :c, :mo)"),
                    {{QStringLiteral("p"), m.processo}, {QStringLiteral("m"), m.movto}, {QStringLiteral("e"), m.especie},
                     {QStringLiteral("v"), QVariant::fromValue(m.valor)}, {QStringLiteral("d"), m.data.isValid() ? m.data : Dia(10)},
                     {QStringLiteral("n"), m.ncaixa}, {QStringLiteral("u"), m.coduser}, {QStringLiteral("f"), m.codfil},
                     {QStringLiteral("s"), m.codsup}, {QStringLiteral("c"), m.controle},
                     {QStringLiteral("mo"), m.motivo.isEmpty() ? QVariant() : QVariant(m.motivo)}});
    }
    // A sale's payment in a species.
    void Paga(int venda, const QString &especie, Currency valor, const QString &movto = QStringLiteral("VE"))
    {
        Movimento({.processo = QString::number(venda), .movto = movto, .especie = especie, .valor = valor});
    }
    // codigo is the key of the sale the order belongs to. A plan of 0 is stored as NULL, meaning
    // no plan.
    void Pedido(int codigo, int funario, int planove = 0, const QString &posicao = QStringLiteral("F"), int coduser = 0)
    {
        SQL_Executa(QStringLiteral("INSERT INTO at_pedido (codigo, funario, planove, posicao, coduser) VALUES (:c, :f, :p, :s, :u)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), funario},
                     {QStringLiteral("p"), planove > 0 ? QVariant(planove) : QVariant()}, {QStringLiteral("s"), posicao},
                     {QStringLiteral("u"), coduser}});
    }
    void Vendedor(int codigo, const QString &nome)
    {
        SQL_Executa(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (:c, :n)"), {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}});
    }
    // Writes the return's header alone, with no client, item lines or cash movement. Numbers
    // follow the highest one in the table, starting at 1, and the same moment serves as issue and
    // status date.
    int Devolucao(Currency valor, const QDateTime &quando, int funario = 0, const QString &posicao = QStringLiteral("F"), int codfil = 1)
    {
        const int c = Int(QStringLiteral("SELECT COALESCE(MAX(codigo), 0) + 1 FROM devoluc"));
        SQL_Executa(QStringLiteral("INSERT INTO devoluc (codigo, emissao, dtstatus, posicao, valor, descacres, funario, codfil, resp, "
                                   "recolher, coduser) VALUES (:c, :d, :d, :p, :v, 0, :f, :fil, 0, 'N', 2)"),
                    {{QStringLiteral("c"), c}, {QStringLiteral("d"), quando}, {QStringLiteral("p"), posicao},
                     {QStringLiteral("v"), QVariant::fromValue(valor)}, {QStringLiteral("f"), funario}, {QStringLiteral("fil"), codfil}});
        return c;
    }
    // The text of the last report, empty without one.
    QString Ultima() const { return paginas.isEmpty() ? QString() : paginas.last(); }

    QStringList paginas;
};

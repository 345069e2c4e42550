// A fresh database with the whole schema, branch 1 and user 1 logged in, a
// clean current sale document; helpers for products, customers, plans and
// external orders, and for reading rows back.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"

#include "sales/documento/Venda.h"

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Banco.h"

#include <QVariant>

// Derived fixtures use the helpers below to write rows straight into the tables, past the
// application's own checks, so a test can start from any state it needs. Nothing here creates a
// product, customer or plan by itself: each test inserts what it reads.
class PedidosAtacadoTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check keeps
        // the lines below from running on a database that was not prepared.
        if (HasFatalFailure()) return;
        // The supervisor callback and the current sale are reached through free functions and
        // outlive a test object, so both start empty here.
        SetLiberacaoSupervisorVenda({});
        ve_NovaVenda();
        // Messages raised while setting up are dropped, so a test that expects none, or looks at
        // the last one, sees only its own.
        mensagens.limpa();
    }
    void TearDown() override
    {
        // A callback may hold the fixture's pointer, so it goes before the fixture does.
        SetLiberacaoSupervisorVenda({});
        BancoCompletoTest::TearDown();
    }

    void Exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    QVariant Valor(const QString &sql, const ParametrosSql &p = {}) { return ValorDaConsulta(sql, p); }
    // A null or non-numeric value reads as 0, so an expected 0 does not prove that a row was
    // found.
    int Int(const QString &sql, const ParametrosSql &p = {}) { return Valor(sql, p).toInt(); }
    // Trimming makes the comparison independent of the padding a fixed-width column may add.
    QString Txt(const QString &sql, const ParametrosSql &p = {}) { return Valor(sql, p).toString().trimmed(); }
    Currency Moeda(const QString &sql, const ParametrosSql &p = {}) { return Currency::fromVariant(Valor(sql, p)); }

    // Inserts the product alone, at cost 1; a test that moves stock also calls Saldo for its
    // balance.
    void Produto(int codigo, Currency venda = Currency(10), const QString &icms = QStringLiteral("T"))
    {
        Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, icms_sai) "
                            "VALUES (:c, :n, '00', 'UN', 1, :v, 'A', :i)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), QStringLiteral("PRODUTO %1").arg(codigo)},
              {QStringLiteral("v"), QVariant::fromValue(venda)}, {QStringLiteral("i"), icms}});
    }
    // Inserts the balance of branch 1 for grade 0 and colour 0. It does not update, so a second
    // call for the same product tries to add another row.
    void Saldo(int codigo, Currency qtl)
    {
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES (:c, 1, 0, 0, :q, 0)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("q"), QVariant::fromValue(qtl)}});
    }
    // The limit is stored as a whole number, so a fraction is not kept. The customers all share
    // one document number and can be told apart only by code and name.
    void Cliente(int codigo, Currency limite = Currency(100000))
    {
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao, limite) "
                            "VALUES (:c, :n, '11122233344', 'L', :l)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), QStringLiteral("CLIENTE %1").arg(codigo)},
              {QStringLiteral("l"), int(limite.toInt())}});
    }
    void Vendedor(int codigo)
    {
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (:c, :n)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), QStringLiteral("VENDEDOR %1").arg(codigo)}});
    }
    // Discount limits are all 0. Of the payment kinds only ch and cc are written; a test that
    // needs dn or ct on the plan updates the row afterwards.
    void Plano(int codigo, int parcelas = 1, bool cheque = true, bool carteira = true, const QString &prefixo = QString())
    {
        Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, modalidade, nparcelas, ndiasparc, descmaxi, descmaxp, "
                            "descmaxsup, descacresi, ch, cc, prefixorec) VALUES (:c, 'PLANO', 'P', :n, 30, 0, 0, 0, 0, "
                            ":ch, :cc, :pre)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), parcelas},
              {QStringLiteral("ch"), cheque ? QStringLiteral("1") : QStringLiteral("0")},
              {QStringLiteral("cc"), carteira ? QStringLiteral("1") : QStringLiteral("0")}, {QStringLiteral("pre"), prefixo}});
    }
    // An external order with one at_pedidoi line per (product, quantity, unit price).
    int PedidoExterno(int cliente, const QList<std::tuple<int, Currency, Currency>> &itens, const QString &pagto = QStringLiteral("dn"),
                      int plano = 0, const QString &posicao = QStringLiteral("X"))
    {
        // One number serves as the key of venda, at_pedido and at_pedidoi, which is how the three
        // are joined; codoff comes from a counter of its own.
        const int codigo = SQL_PegaNumero(QStringLiteral("VENDA"));
        const int codOff = SQL_PegaNumero(QStringLiteral("ATPED"));
        Currency total;
        // Lines carry no discount here, so the total is the plain sum of quantity times price: 3
        // units at 10 give 30.
        for (const auto &[p, q, u] : itens) total += q * u;
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, condicao, codfil, flagvnd) "
                            "VALUES (:c, :o, :d, :r, :v, 0, 'P', 1, 'PE')"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("o"), codOff}, {QStringLiteral("d"), QDateTime::currentDateTime()},
              {QStringLiteral("r"), cliente}, {QStringLiteral("v"), QVariant::fromValue(total)}});
        // Looks for the kind's name inside `pagto`, so one string can turn on several: "dn ch"
        // sets pagtodn and pagtoch to '1' and leaves the other four at '0'.
        auto f = [&](const char *k) { return pagto.contains(QLatin1String(k)) ? QStringLiteral("1") : QStringLiteral("0"); };
        // Plan 0 means no plan and is stored as a null integer, not as 0. The position is written
        // as given, without the stock postings that confirming an order makes.
        Exec(QStringLiteral("INSERT INTO at_pedido (codigo, planove, dtstatus, posicao, coduser, estoque, tipo, entrega, "
                            "pagtodn, pagtoch, pagtocc, pagtobo, pagtoct, pagtocr) VALUES (:c, :pl, :d, :pos, 1, 'L', 'F', 'N', "
                            ":dn, :ch, :cc, :bo, :ct, :cr)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("pl"), plano > 0 ? QVariant(plano) : QVariant(QMetaType(QMetaType::Int))},
              {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("pos"), posicao},
              {QStringLiteral("dn"), f("dn")}, {QStringLiteral("ch"), f("ch")}, {QStringLiteral("cc"), f("cc")},
              {QStringLiteral("bo"), f("bo")}, {QStringLiteral("ct"), f("ct")}, {QStringLiteral("cr"), f("cr")}});
        // Discount 0 and factor 1 keep each line in step with the total stored in venda.
        for (const auto &[p, q, u] : itens)
            Exec(QStringLiteral("INSERT INTO at_pedidoi (codigo, codprod, quant, unitario, descacres, fatorve) "
                                "VALUES (:c, :p, :q, :u, 0, 1)"),
                 {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), p}, {QStringLiteral("q"), QVariant::fromValue(q)},
                  {QStringLiteral("u"), QVariant::fromValue(u)}});
        // The caller gets the key of the three tables, not codoff.
        return codigo;
    }

};

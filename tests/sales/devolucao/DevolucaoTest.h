// Customer returns over a whole new database: sales written straight into
// the ledger as the point of sale leaves them (venda and its "VE" lines),
// earlier returns, deliveries and special orders, and the return's state
// emptied around each test.
#pragma once

#include "../VendaTest.h"

#include "sales/documento/Devolucao.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Lotes.h"

#include <QDateTime>

// Builds the records a customer return starts from and offers look-ups to check what the return
// wrote. Sales, earlier returns, deliveries and special orders go in by direct SQL, so a test can
// set up a history without running the screens that would create it. Venda comes first and its
// code ties the rest together: Vendido adds the sold lines, while DevolucaoAnterior and Entrega
// refer back to it. Sold and returned lines share the razaloja table, told apart by movto and
// processo, with the sign of the quantity giving the direction. The return itself works on global
// state, which is replaced by empty values before and after each test.
class DevolucaoTest : public VendaTest
{
protected:
    void SetUp() override
    {
        VendaTest::SetUp();
        // A fatal failure inside the base SetUp only leaves that function. Without this check the
        // inserts below would go on over a database that may not be ready.
        if (HasFatalFailure()) return;
        Devolucao() = EstadoDevolucao{};
        loteAtual() = b_LoteItem{};
        // Customer 3 is the one that Venda, DevolucaoAnterior and Entrega write into resp, so it
        // has to exist before any of them is used.
        Cliente(3);
        Produto(10, QStringLiteral("ARROZ"));
        Produto(11, QStringLiteral("FEIJAO"));
        Produto(12, QStringLiteral("MILHO"));
    }
    void TearDown() override
    {
        // The globals and the session outlive the fixture object, so whatever a test left in them
        // would reach the next one. They are reset before the base class takes down its own part.
        Devolucao() = EstadoDevolucao{};
        loteAtual() = b_LoteItem{};
        SessaoAtual().inicio.localPorPedido = false;
        // Drops any print callback the test installed, which could otherwise refer to variables
        // that have gone out of scope.
        SetImprimeDadosDevolucao({});
        VendaTest::TearDown();
    }

    // A valid sale of the customer: value after its own discount/surcharge.
    int Venda(Currency valor, Currency descAcres = Currency(0), const QString &flag = QStringLiteral("CF"), int codoff = 0)
    {
        // The number comes from the "VENDA" sequence. Left at 0, codoff repeats this code; a test
        // passes another value when it needs the two to differ.
        const int codigo = SQL_PegaNumero(QStringLiteral("VENDA"));
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd) "
                                   "VALUES (:c, :o, :d, 3, :v, :da, 1, :f)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("o"), codoff > 0 ? codoff : codigo},
                     {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("v"), QVariant::fromValue(valor)},
                     {QStringLiteral("da"), QVariant::fromValue(descAcres)}, {QStringLiteral("f"), flag}});
        return codigo;
    }

    struct Linha
    {
        // The defaults describe a plain line of product 10 with no lot, grade, colour or special
        // order, so a test sets just the fields it is about.
        int produto = 10;
        Currency quant;               // signed, base units
        Currency unitario;            // per base unit
        Currency descAcres;
        int lote = 0, grade = 0, cor = 0, encomenda = 0;
        Currency fatorve;             // 0: none
        QString unemb;
        QString tipo = QStringLiteral("L");
        // -1 means no row, because 0 is itself a deposit number that can be written.
        int locdep = -1;              // razalocdep row when >= 0
        // When filled, the line is also tied to this packaging code through razaloja_emb.
        QString eanemb;
    };
    // One ledger line written as a posting leaves it; its key.
    qint64 Ledger(const QString &movto, const QString &processo, const Linha &l)
    {
        // The quantity is stored with the sign it came with; turning it round is the caller's job.
        // The user and the branch are fixed at 1.
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, "
                                   "coduser, codfil, tipo, lote, grade, cor, encomenda, fatorve, unemb) VALUES (:p, :d, :m, "
                                   ":doc, :q, :u, :da, 1, 1, :t, :l, :g, :c, :e, :f, :un)"),
                    {{QStringLiteral("p"), l.produto}, {QStringLiteral("d"), QDateTime::currentDateTime()},
                     {QStringLiteral("m"), movto}, {QStringLiteral("doc"), processo},
                     {QStringLiteral("q"), QVariant::fromValue(l.quant)}, {QStringLiteral("u"), QVariant::fromValue(l.unitario)},
                     {QStringLiteral("da"), QVariant::fromValue(l.descAcres)}, {QStringLiteral("t"), l.tipo},
                     {QStringLiteral("l"), l.lote}, {QStringLiteral("g"), l.grade}, {QStringLiteral("c"), l.cor},
                     {QStringLiteral("e"), l.encomenda},
                     {QStringLiteral("f"), l.fatorve.isZero() ? QVariant() : QVariant::fromValue(l.fatorve)},
                     {QStringLiteral("un"), l.unemb}});
        // The key is read back as the highest one, which is this line's as long as nothing else is
        // inserted in between. The razalocdep and razaloja_emb rows below depend on it.
        const qint64 chave = Valor(QStringLiteral("SELECT MAX(chavepri) FROM razaloja")).toLongLong();
        if (l.locdep >= 0)
            SQL_Executa(QStringLiteral("INSERT INTO razalocdep (chavepri, locdep) VALUES (:k, :l)"),
                        {{QStringLiteral("k"), chave}, {QStringLiteral("l"), l.locdep}});
        if (!l.eanemb.isEmpty()) {
            // Several lines may carry the same packaging code, so it is registered on first use
            // only, with a factor of 1.
            if (Int(QStringLiteral("SELECT COUNT(*) FROM estcod WHERE ean = '%1'").arg(l.eanemb)) == 0)
                SQL_Executa(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un) VALUES (:c, :e, 1, 'UN')"),
                            {{QStringLiteral("c"), l.produto}, {QStringLiteral("e"), l.eanemb}});
            SQL_Executa(QStringLiteral("INSERT INTO razaloja_emb (razaloja, eanemb) VALUES (:k, :e)"),
                        {{QStringLiteral("k"), chave}, {QStringLiteral("e"), l.eanemb}});
        }
        return chave;
    }
    // A sold line: `quant` units sold (positive) at `unitario`.
    qint64 Vendido(int venda, Linha l)
    {
        // The line is a copy, so the caller's own Linha keeps its positive quantity and can be
        // used again. Goods leaving are negative in the ledger: 3 sold is stored as -3.
        l.quant = -l.quant;
        return Ledger(QStringLiteral("VE"), QString::number(venda), l);
    }
    // An earlier closed (or cancelled) return of the sale with these lines.
    int DevolucaoAnterior(int venda, const QList<Linha> &linhas, const QString &posicao = QStringLiteral("F"))
    {
        const int codigo = SQL_PegaNumero(QStringLiteral("DEVOLUC"));
        // The sale is linked through nvenda. The header value stays 0 whatever the lines add up
        // to, so a test that needs an amount must not read it from here.
        SQL_Executa(QStringLiteral("INSERT INTO devoluc (codigo, emissao, dtstatus, posicao, codfil, nvenda, resp, valor, "
                                   "recolher) VALUES (:c, :d, :d, :p, 1, :v, 3, 0, 'N')"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime::currentDateTime()},
                     {QStringLiteral("p"), posicao}, {QStringLiteral("v"), venda}});
        // Unlike Vendido, this does not turn the sign round: goods coming back are passed as
        // positive quantities, against the negative ones of the sale.
        for (const Linha &l : linhas) Ledger(QStringLiteral("DV"), QString::number(codigo), l);
        return codigo;
    }
    // A delivery of the sale (through its DAV) with one line of the product
    // and one open schedule row of what is still to deliver.
    int Entrega(int venda, int produto, Currency fonte, Currency entregar)
    {
        // The delivery has no sale code of its own. It points to a DAV whose nvenda holds the
        // sale, so the DAV has to be written first.
        const int dav = SQL_PegaNumero(QStringLiteral("DAVPRE"));
        SQL_Executa(QStringLiteral("INSERT INTO davpre (codigo, codoff, emissao, dtstatus, resp, nvenda, posicao, operacao, "
                                   "condicao, descacres, total, coduser, codfil) VALUES (:c, :c, :d, :d, 3, :v, 'F', 'DAV', "
                                   "'1', 0, 0, 1, 1)"),
                    {{QStringLiteral("c"), dav}, {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("v"), venda}});
        const int codigo = SQL_PegaNumero(QStringLiteral("ENTREGA"));
        SQL_Executa(QStringLiteral("INSERT INTO entrega (codigo, data, resp, endereco, bairro, cidade, cep, dtstatus, posicao, "
                                   "coduser, codfil, davpre) VALUES (:c, :d, 3, 'RUA', 'CENTRO', 1, '00000000', :d, 'A', 1, "
                                   "1, :dav)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("dav"), dav}});
        // fonte is the line's source quantity and entregar the part still to go out. qtdevolvida
        // starts at 0, so whatever a return adds there can be read directly.
        SQL_Executa(QStringLiteral("INSERT INTO entrega_i (codigo, seq, codprod, grade, cor, lote, qtfonte, qtentregar, "
                                   "qtdevolvida, coduser) VALUES (:c, 1, :p, 0, 0, 0, :f, :e, 0, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), produto}, {QStringLiteral("f"), QVariant::fromValue(fonte)},
                     {QStringLiteral("e"), QVariant::fromValue(entregar)}});
        // A single open schedule row, today at 10:00, covers the whole quantity to deliver, so the
        // schedule and the delivery line agree at the start.
        SQL_Executa(QStringLiteral("INSERT INTO entrega_p (codigo, seq, dtprogramado, qt, posicao, dtentrega, coduser) "
                                   "VALUES (:c, 1, :d, :q, 'A', :d, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(10, 0))},
                     {QStringLiteral("q"), QVariant::fromValue(entregar)}});
        return codigo;
    }
    int Encomenda(int produto, Currency quant, Currency qtbaixa, const QString &status = QStringLiteral("P"))
    {
        // One above the highest code; COALESCE makes it 1 when the table is still empty.
        const int codigo = Int(QStringLiteral("SELECT COALESCE(MAX(codigo), 0) + 1 FROM estencomenda"));
        // The order starts with razaloja 0, that is, not tied to a ledger line. quant is what was
        // ordered and qtbaixa the part already written off.
        SQL_Executa(QStringLiteral("INSERT INTO estencomenda (codigo, processo, razaloja, codprod, quant, qtbaixa, lote, "
                                   "status) VALUES (:c, 1, 0, :p, :q, :b, 0, :s)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), QVariant::fromValue(quant)},
                     {QStringLiteral("b"), QVariant::fromValue(qtbaixa)}, {QStringLiteral("s"), status}});
        return codigo;
    }

    // The work line of a product (the first).
    t_ItensDev &Item(int produto)
    {
        // Returns a reference into the working list, so a test can change the line in place. It
        // stays valid only until the list is changed or replaced.
        for (t_ItensDev &l : Devolucao().ItensDev)
            if (l.codprod == produto) return l;
        // Marks the test as failed but lets it run on, so something still has to be returned. The
        // static line keeps that reference valid after the function ends.
        ADD_FAILURE() << "no line of product " << produto;
        static t_ItensDev vazio;
        return vazio;
    }
    Currency Soma(const QString &movto, int devolucao)
    {
        // Adds signed quantities, so entries of opposite sign cancel out: 3 and -3 give 0.
        // COALESCE also gives 0 when there are no lines, so a zero alone does not prove that
        // nothing was written.
        return Moeda(QStringLiteral("SELECT COALESCE(SUM(quant), 0) FROM razaloja WHERE movto = '%1' AND processo = '%2'")
                         .arg(movto)
                         .arg(devolucao));
    }
    // The argument is whatever follows FROM: a table name, with a WHERE clause if needed.
    int Conta(const QString &sql) { return Int(QStringLiteral("SELECT COUNT(*) FROM ") + sql); }
};

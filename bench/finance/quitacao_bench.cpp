// Settling 10 000 receivables of one customer in one operation and
// reversing it, beside the same statements run bare ("raw"), on SQLite and,
// when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too.
#include "finance/rotinas/RotinasFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

// Number of receivables in the database and of items counted per iteration. The benchmark names,
// the goal name and the 20000 in banco() are written out apart from it, so a new value means
// changing those too.
constexpr int kDocumentos = 10000;

// A database with the schema and one customer owing kDocumentos receivables.
std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoNovoBench(postgres, QStringLiteral("fin"), criado);
    if (!d) return nullptr;
    RegistraRotinasFinanceiro();
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (10, 'CLIENTE')"));
    // One transaction holds the whole load, so the 10 000 inserts are not committed one by one.
    TransacaoSql t;
    // Codes run from 1 to kDocumentos and every amount is 10. Due dates spread over 60 days
    // starting today: i = 1 falls due tomorrow, i = 59 in 59 days, i = 60 today again.
    for (int i = 1; i <= kDocumentos; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                                   "dtstatus, portador, codfil) VALUES (:c, :d, 10, 'AB', '1', :e, :v, 10, 10, :e, 1, 1)"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("d"), QStringLiteral("NT-%1").arg(i, 6, 10, QLatin1Char('0'))},
                     {QStringLiteral("e"), QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))},
                     {QStringLiteral("v"), QDateTime(QDate::currentDate().addDays(i % 60), QTime(0, 0))}});
    // The rows above took codes 1 to 10000 directly, without going through ultreg, so the counter
    // is set beyond them. It has to stay above kDocumentos, or a number drawn from it could repeat
    // an existing code.
    SQL_Executa(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('RECEBER', 20000)"));
    t.Confirma();
    return d;
}

void BM_QuitaEEstorna10000(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        // Loading the statement, settling and reversing are all inside the timed loop; only the
        // filling of the database is outside it.
        for (auto _ : state) {
            tCtrlFinanc e;
            e.SetUsuario(1);
            e.SetFilial(1);
            e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
            // Every document loaded for customer 10 is marked and dated today, so the operation
            // below covers the whole set.
            for (auto &doc : e.Doctos) {
                doc->Selecionado = true;
                doc->DtQuitado = QDate::currentDate();
            }
            e.Seleciona(1, true);
            // Declared outside both blocks because the operation number is all that the reversal
            // takes from the settlement.
            int op = 0;
            {
                TransacaoSql t;
                op = e.Quita(QStringLiteral("P"), QString(), e.GetTotalGeral(), Currency(), Currency());
                t.Confirma();
            }
            {
                // The reversal uses a new control object and its own transaction, opened after the
                // settlement's was confirmed, so it relies on nothing loaded in `e`.
                tCtrlFinanc r;
                r.SetUsuario(1);
                TransacaoSql t;
                benchmark::DoNotOptimize(r.Estorna(op, true));
                t.Confirma();
            }
        }
        // One receivable settled and then reversed counts as one item: an iteration of 2 s would
        // give 5000 items per second.
        state.SetItemsProcessed(state.iterations() * kDocumentos);
    });
}

// The statements of the same work run bare through QSqlQuery, each
// prepared once ("raw"): the person's documents read; in one transaction
// their rows read again under lock, the server's time, the operation's
// number, the operation and, for each document, its row and its settlement
// line; in another the reversal of the operation.
void BM_QuitaEEstornaBruto10000(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        // A QSqlDatabase copy shares its connection, so the bare statements run on the very
        // connection the program uses.
        QSqlDatabase db = Dados().dbConnect();
        const Dialeto &dl = Dados().dialeto();
        const bool sqlite = dl.sqlite();
        // values as the program binds them: dates as text, money as a number
        // on SQLite and as exact text on PostgreSQL
        const auto data = [](const QDateTime &d) { return QVariant(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); };
        // raw() is the amount times Currency::Scale. On SQLite 10 leaves no remainder and is bound
        // as the integer 10, while 10.50 leaves half of Scale and is bound as the double 10.5. On
        // PostgreSQL the text avoids a passage through binary floating point.
        const auto moeda = [sqlite](Currency c) {
            if (!sqlite) return QVariant(c.toDecimalText(4));
            return c.raw() % Currency::Scale == 0 ? QVariant(qlonglong(c.raw() / Currency::Scale)) : QVariant(c.toDouble());
        };
        // SkipWithError marks the run as failed with the driver's message but does not leave the
        // loop body: the statements that follow in the iteration are still issued.
        const auto executa = [&state](QSqlQuery &q) {
            if (!q.exec()) state.SkipWithError(q.lastError().text().toStdString().c_str());
        };
        // Parameter names come without the colon, which is added here. The query is returned
        // already executed and placed before its first row, so callers need next() before value().
        // It prepares at each call; statements repeated per document use `u` and `r` below
        // instead.
        const auto consulta = [&](const QString &sql, const QList<QPair<QString, QVariant>> &params = {}) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const auto &[nome, valor] : params) q.bindValue(u':' + nome, valor);
            executa(q);
            return q;
        };
        const QString pessoa = QStringLiteral("SELECT c.codigo, c.nome, c.cpfcgc, c.inscestrg, c.endereco, c.numero, c.bairro, c.cep, "
                                              "c.posicao, c.segto, c.diasvnd, c.at_banco, c.limite, m.nome AS cidade, m.uf "
                                              "FROM cliente c LEFT JOIN cidades m ON m.codigo = c.municipio WHERE c.codigo = :c");
        const QString agora = QStringLiteral("SELECT ") + dl.agora() + QStringLiteral(" AS agora");
        for (auto _ : state) {
            struct Doc { int codigo; Currency valorab; int portador; QString obs; };
            std::vector<Doc> docs;
            {
                QSqlQuery p = consulta(pessoa, {{QStringLiteral("c"), 10}});
                // Rows nobody uses are still walked, here and below, so that the cost of fetching
                // them is part of the time.
                while (p.next()) {}
                QSqlQuery q = consulta(tFinanc::SqlCarga(true) +
                                           QStringLiteral(" WHERE d.resp = :r AND d.posicao = :p ORDER BY d.vencto, d.emissao, d.docto"),
                                       {{QStringLiteral("r"), 10}, {QStringLiteral("p"), QStringLiteral("AB")}});
                // Columns are read by position, so 0, 8, 10 and 16 depend on the order of the
                // select list in tFinanc::SqlCarga; a column inserted there shifts them.
                while (q.next())
                    docs.push_back({q.value(0).toInt(), Currency::fromVariant(q.value(8)), q.value(10).toInt(), q.value(16).toString().trimmed()});
            }
            int op = 0;
            db.transaction();
            {
                // Locks are taken in groups of at most 1000 codes, which bounds the length of the
                // IN list: 10 000 documents make ten statements, and 2500 would make groups of
                // 1000, 1000 and 500.
                for (size_t i = 0; i < docs.size(); i += 1000) {
                    QStringList codigos;
                    for (size_t k = i; k < std::min(docs.size(), i + 1000); ++k) codigos << QString::number(docs[k].codigo);
                    QSqlQuery l = consulta(QStringLiteral("SELECT codigo, valorab, posicao FROM receber WHERE codigo IN (") +
                                           codigos.join(u',') + u')' + dl.bloqueiaLinhas());
                    while (l.next()) {}
                }
                // Run for its round trip only; the time stored below comes from the local clock.
                QSqlQuery t = consulta(agora);
                t.next();
                const QDateTime s = QDateTime::currentDateTime();
                // The counter stores the next free number and the statement returns the one just
                // taken. With no RECOP row it inserts 2 and gives 1; the next call updates 2 to 3
                // and gives 2. A null counter is treated as 1. Drawing and advancing in a single
                // statement leaves no gap between reading and writing.
                QSqlQuery n = consulta(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES (:tabela, 2) ON CONFLICT (tabela) DO UPDATE SET "
                                                      "codigo = COALESCE(ultreg.codigo, 1) + 1 RETURNING codigo - 1"),
                                       {{QStringLiteral("tabela"), QStringLiteral("RECOP")}});
                if (n.next()) op = n.value(0).toInt();
                consulta(QStringLiteral("INSERT INTO recop (codigo, data, localop, resp, coduser, dtstatus, codfil, posicao, obs) "
                                        "VALUES (:c, :d, :l, :r, :u, :s, :f, 'F', :o)"),
                         {{QStringLiteral("c"), op}, {QStringLiteral("d"), data(QDateTime(QDate::currentDate(), QTime(0, 0)))},
                          {QStringLiteral("l"), QStringLiteral("P")}, {QStringLiteral("r"), 10}, {QStringLiteral("u"), 1},
                          {QStringLiteral("s"), data(s)}, {QStringLiteral("f"), 1}, {QStringLiteral("o"), QStringLiteral("")}});
                // Both are prepared once, before the loop, and only rebound for each document.
                QSqlQuery u(db), r(db);
                u.prepare(QStringLiteral("UPDATE receber SET dtstatus = :s, posicao = :p, valorab = :v, portador = :port, obs = :o, "
                                         "valordesc = 0 WHERE codigo = :c"));
                r.prepare(QStringLiteral("INSERT INTO recebido (codigo, codop, dtstatus, descacres, valor, transferido, useratu, codfil, "
                                         "dtquitado) VALUES (:c, :op, :s, :da, :v, :t, :u, :f, :q)"));
                const QVariant hoje = data(QDateTime(QDate::currentDate(), QTime(0, 0)));
                for (const Doc &d : docs) {
                    u.bindValue(QStringLiteral(":s"), data(s));
                    u.bindValue(QStringLiteral(":p"), QStringLiteral("PG"));
                    u.bindValue(QStringLiteral(":v"), moeda(Currency()));
                    u.bindValue(QStringLiteral(":port"), d.portador);
                    u.bindValue(QStringLiteral(":o"), d.obs);
                    u.bindValue(QStringLiteral(":c"), d.codigo);
                    executa(u);
                    r.bindValue(QStringLiteral(":c"), d.codigo);
                    r.bindValue(QStringLiteral(":op"), op);
                    r.bindValue(QStringLiteral(":s"), data(s));
                    r.bindValue(QStringLiteral(":da"), moeda(Currency()));
                    // The whole open balance moves to the settlement line while receber.valorab
                    // goes to zero; the reversal rebuilds valorab from this value.
                    r.bindValue(QStringLiteral(":v"), moeda(d.valorab));
                    r.bindValue(QStringLiteral(":t"), moeda(Currency()));
                    r.bindValue(QStringLiteral(":u"), 1);
                    r.bindValue(QStringLiteral(":f"), 1);
                    r.bindValue(QStringLiteral(":q"), hoje);
                    executa(r);
                }
            }
            // The block above has ended, so its queries are already destroyed and no statement is
            // open at the commit.
            db.commit();
            db.transaction();
            {
                const QList<QPair<QString, QVariant>> po{{QStringLiteral("p"), op}};
                QSqlQuery o = consulta(QStringLiteral("SELECT resp, posicao FROM recop WHERE codigo = :p") + dl.bloqueiaLinhas(), po);
                while (o.next()) {}
                QSqlQuery l = consulta(QStringLiteral("SELECT l.codigo, l.valor, l.transferido, d.docto FROM recebido l JOIN receber d ON "
                                                      "d.codigo = l.codigo WHERE l.codop = :p ORDER BY l.codigo"),
                                       po);
                while (l.next()) {}
                QSqlQuery t = consulta(agora);
                t.next();
                QSqlQuery p = consulta(pessoa, {{QStringLiteral("c"), 10}});
                while (p.next()) {}
                const QVariant s = data(QDateTime::currentDateTime());
                // Lines are summed per receivable first, because UPDATE ... FROM applies only one
                // matching row to each target. Here valor 10 and transferido 0 give volta 10, and
                // valorab goes from 0 back to 10. It must precede the next update, which folds
                // descacres into transferido: with valor 10 and descacres 2, volta would then be
                // 12 instead of 10.
                consulta(QStringLiteral("UPDATE receber SET valorab = COALESCE(valorab, 0) + x.volta, posicao = 'AB' FROM (SELECT codigo, "
                                        "ROUND(SUM(COALESCE(transferido, 0) + CASE WHEN valor > 0 THEN valor ELSE 0 END), 4) AS volta "
                                        "FROM recebido WHERE codop = :p GROUP BY codigo) x WHERE receber.codigo = x.codigo"),
                         po);
                // The right-hand sides read the row as it was before the update, so transferido
                // receives the old valor (0 + 10 + 0 = 10) although the same statement zeroes it.
                // The line is kept, not deleted.
                consulta(QStringLiteral("UPDATE recebido SET transferido = ROUND(COALESCE(transferido, 0) + COALESCE(valor, 0) + "
                                        "COALESCE(descacres, 0), 4), valor = 0, descacres = 0, dtquitado = NULL, codfil = 0 WHERE codop = :p"),
                         po);
                consulta(QStringLiteral("UPDATE recop SET posicao = 'C', dtstatus = :s, coduser = :u WHERE codigo = :p"),
                         {{QStringLiteral("s"), s}, {QStringLiteral("u"), 1}, {QStringLiteral("p"), op}});
                // Comes after the update to 'AB', so a receivable matched by both ends as 'CA'.
                consulta(QStringLiteral("UPDATE receber SET posicao = 'CA', useratu = :u, dtstatus = :s WHERE processo = :p AND fprocesso = 'F'"),
                         {{QStringLiteral("u"), 1}, {QStringLiteral("s"), s}, {QStringLiteral("p"), op}});
            }
            db.commit();
        }
        state.SetItemsProcessed(state.iterations() * kDocumentos);
    });
}

}  // namespace

// Arg 0 is SQLite and 1 is PostgreSQL. The argument becomes part of the name the goals look up,
// "BM_QuitaEEstorna10000/0"; the fixed iteration count does not, since NomeDe joins only function
// name and arguments.
BENCHMARK(BM_QuitaEEstorna10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QuitaEEstornaBruto10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// within 5 s on each engine, shown beside the same statements run bare
[[maybe_unused]] const bool kMetas = [] {
    // Only the 5000 ms limit decides the goal; the bare run supplies the printed ratio. It still
    // has to run: if the filter leaves it out the goal is not judged, and if it fails the goal is
    // printed as not run and missed.
    MetaTempo(QStringLiteral("quitacao10000"), QStringLiteral("sqlite"), "BM_QuitaEEstorna10000/0", 5000, "BM_QuitaEEstornaBruto10000/0");
    // Dropped by declara() unless ORVAN_BENCH_DATABASE starts with "postgres". The variable is
    // read while globals are initialised, so it must be set before the program starts.
    MetaTempo(QStringLiteral("quitacao10000"), QStringLiteral("postgresql"), "BM_QuitaEEstorna10000/1", 5000,
              "BM_QuitaEEstornaBruto10000/1");
    return true;
}();

int main(int argc, char **argv) { return ExecutaBenchmarks<QApplication>(argc, argv); }

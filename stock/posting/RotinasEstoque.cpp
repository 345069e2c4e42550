#include "stock/posting/RotinasEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/db/SqlErro.h"
#include "frame/db/StoredProc.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>
#include <mutex>

namespace {

using P = QList<QPair<QString, QVariant>>;

ParametroRotina texto(const char *nome, int tamanho) { return {QString::fromLatin1(nome), TipoParametro::Texto, tamanho, false}; }
ParametroRotina inteiro(const char *nome, bool saida = false) { return {QString::fromLatin1(nome), TipoParametro::Inteiro, 0, saida}; }
ParametroRotina numerico(const char *nome) { return {QString::fromLatin1(nome), TipoParametro::Numerico, 0, false}; }
ParametroRotina dataHora(const char *nome) { return {QString::fromLatin1(nome), TipoParametro::DataHora, 0, false}; }

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

// The product table as the routine sees it for branch :codfil.
QString tabelaProdutos()
{
    return tConfig::CompraCustoPorFilial() ? SQL_TabelaEstoqueParam() : QStringLiteral(" estoque ");
}

// Now, in whole seconds (local time); the conversion made once a second.
QDateTime agoraSegundos()
{
    thread_local qint64 segundo = -1;
    thread_local QDateTime agora;
    const qint64 s = QDateTime::currentSecsSinceEpoch();
    if (s != segundo) {
        agora = QDateTime::fromSecsSinceEpoch(s);
        segundo = s;
    }
    return agora;
}

// ---------------------------------------------------------------- usp_AtuEstoque

thread_local ProdutoPostado g_ultimoProduto;

QString semTiposSemEstoque(const QString &alias)
{
    // the types one by one: SQLite would build a table for the list on every run
    return QStringLiteral("(%1.tipo IS NULL OR (%1.tipo <> '07' AND %1.tipo <> '08' AND %1.tipo <> '09'))").arg(alias);
}

// The columns of a new balance row (estqt) and their values, its seal
// included: the quantities :qtl and :qtd (:qtl2, :qtd2 and :codigo2 in the
// seal), the product, branch, moment, batch, date parts, size and colour
// named with `prefixo` before them (":ncodigo" in the one statement of
// PostgreSQL, ":codigo" in SQLite's own insert).
struct NovoSaldo
{
    QString colunas, valores;
};
NovoSaldo colunasDoNovoSaldo(const QString &prefixo, bool gradeCor)
{
    const auto p = [&prefixo](const char *nome) { return QStringLiteral(":") + prefixo + QLatin1String(nome); };
    NovoSaldo n{QStringLiteral("codprod, codfil, qtl, qtd, dt, ativo, lote, assinatura"),
                p("codigo") + QStringLiteral(", ") + p("codfil") + QStringLiteral(", :qtl, :qtd, ") + p("agora") +
                    QStringLiteral(", :ativo, ") + p("lote") + QStringLiteral(", ") +
                    SQL_SeloSaldo(QStringLiteral(":codigo2"), p("dia"), p("mes"), p("ano"), QStringLiteral("CAST(:qtl2 AS NUMERIC(18,4))"),
                                  QStringLiteral("CAST(:qtd2 AS NUMERIC(18,4))"))};
    if (gradeCor) {
        n.colunas += QStringLiteral(", grade, cor");
        n.valores += QStringLiteral(", ") + p("grade") + QStringLiteral(", ") + p("cor");
    }
    return n;
}

// The product table of the routine's branch, its parameter renamed so that
// it does not meet the statement's own :codfil.
QString tabelaProdutosComo(const QString &parametro)
{
    QString t = tabelaProdutos();
    return t.replace(QStringLiteral(":codfil"), QLatin1Char(':') + parametro);
}

// On PostgreSQL, the lock of the product in the branch: postings that must
// create a balance row queue up behind each other until the first one's
// transaction ends. (An existing row is locked by its own UPDATE; SQLite
// takes the database's write lock when the transaction begins.) The
// posting's own statement takes the same lock, under the keys :k1 and :k2,
// when it finds no balance row.
constexpr qlonglong kTravaProduto = 31010000;   // plus the branch: the lock's first key
void travaProduto(ChamadaRotina &c, qlonglong codigo, qlonglong codfil)
{
    if (c.dados.motor() != Motor::PostgreSQL) return;
    c.ValorUnico(QStringLiteral("SELECT CAST(pg_advisory_xact_lock(:k1, :k2) AS TEXT)"),
                 {{QStringLiteral("k1"), kTravaProduto + codfil}, {QStringLiteral("k2"), codigo}});
}

// The parameters of usp_AtuEstoque by position (the order it is registered with).
enum ParamAtu { pCodigo, pData, pMovto, pDocto, pQuant, pUnitario, pDescAcres, pTipo, pCodUser, pCodfil, pInfo,
                pEstloc, pPkRaza, pLote, pGrade, pCor };

// Whether a product's last sale (purchase) date and that of its branch
// row are a given day.
struct DatasDoDia
{
    qint64 dia = 0;         // Julian
    bool produto = false;   // the product's own date is that day
    bool temAux = false;    // it has a branch row
    bool aux = false;       // the branch row's date is that day
    bool emDia() const { return produto && (!temAux || aux); }
};

// What the postings of one connection learnt inside the open transaction:
// the products whose last sale (purchase) date and that of their branch row
// they left at a day, and (SQLite, whose transaction holds the database's
// write lock, so no other workstation changes a product meanwhile) those
// dates as a document's announcement read them, and the products found to
// hold stock. Another transaction, or a rollback in this one, forgets them
// all.
struct LidosNaTransacao
{
    const TDados *dados = nullptr;
    quint64 transacao = 0;
    quint64 desfeitas = 0;
    std::map<std::tuple<qlonglong, qlonglong, bool>, DatasDoDia> datas;   // product, branch, sale
    std::set<qlonglong> comEstoque;
    // PostgreSQL: the products (and branch) an announcement found with no
    // balance row, whose lock this transaction holds since
    std::set<std::pair<qlonglong, qlonglong>> travados;
    std::optional<std::set<qlonglong>> kits;   // products with parts (itp), read once

    bool vale(const TDados &d) const
    {
        return dados == &d && transacao != 0 && transacao == d.Transacao() && desfeitas == d.Desfeitas();
    }
};
thread_local LidosNaTransacao g_lidos;

LidosNaTransacao &lidos(const TDados &d)
{
    if (!g_lidos.vale(d)) g_lidos = LidosNaTransacao{&d, d.Transacao(), d.Desfeitas(), {}, {}, {}, std::nullopt};
    return g_lidos;
}

// The statement texts of one shape of posting (store or deposit, lot or
// none, sizes and colours, cost per branch, the date the kind stamps),
// built once: they are long, and the prepared statements are found by them.
struct TextosPostagem
{
    QString filtro;        // the balance row, "WHERE ..."
    QString custo;         // the product's cost, a subquery
    QString move;          // the balance row's update, the product checked
    QString moveSemChecar; // the same for a product known to hold stock
    QString colunas;       // of the ledger line
    QString postaPg;       // PostgreSQL: move and the ledger line at once, else the product's lock
    QString postaPgEmDia;  // the same without the flags
    QString abrePg;        // PostgreSQL, the lock held: move or open the row, and the ledger line
    QString leProduto;     // the product's type, cost and flags, in one row
    QString leProdutoSemDatas;
    QString abreSqlite;    // SQLite: a new balance row
    QString insereSqlite;  // SQLite: the ledger line, balance and cost read
    QString insereSqliteCusto; // the same with the cost bound
    QString insere;        // the ledger line with its balance and cost bound
};

const TextosPostagem &textos(bool deposito, bool semLote, bool gradeCor, bool custoFilial, const QString &colData)
{
    // one slot per shape; with cost per branch the product table's text
    // (from the settings) is part of the shape
    const int forma = int(deposito) + 2 * int(semLote) + 4 * int(gradeCor) +
                      8 * (colData.isEmpty() ? 0 : colData == QLatin1String("dtultve") ? 1 : 2);
    thread_local std::array<std::optional<TextosPostagem>, 24> simples;
    thread_local QHash<QString, TextosPostagem> porFilial;
    const QString tabela = custoFilial ? tabelaProdutos() : QString();
    if (!custoFilial && simples[forma]) return *simples[forma];
    const QString chave = QString::number(forma) + tabela;
    if (custoFilial)
        if (auto it = porFilial.constFind(chave); it != porFilial.constEnd()) return *it;

    TextosPostagem t;
    const QString col = deposito ? QStringLiteral("qtd") : QStringLiteral("qtl");
    t.filtro = QStringLiteral(" WHERE codprod = :codigo AND codfil = :codfil AND ") +
               (semLote ? QStringLiteral("lote IS NULL") : QStringLiteral("lote = :lote"));
    if (gradeCor) t.filtro += QStringLiteral(" AND grade = :grade AND cor = :cor");
    const QString qtlNovo = deposito ? QStringLiteral("COALESCE(qtl, 0)") : QStringLiteral("COALESCE(qtl, 0) + :q2");
    const QString qtdNovo = deposito ? QStringLiteral("COALESCE(qtd, 0) + :q2") : QStringLiteral("COALESCE(qtd, 0)");
    t.custo = QStringLiteral("(SELECT e.custo FROM %1 e WHERE e.codigo = :p1)").arg(tabelaProdutosComo(QStringLiteral("codfiltab")));
    QString datasPg;   // the two "already at that day" flags, subqueries, as f1 and f2
    if (!colData.isEmpty()) {
        const QString produto = QStringLiteral("(SELECT CASE WHEN t.%1 = :d2 THEN 1 ELSE 0 END FROM estoque t WHERE t.codigo = :p2)")
                                    .arg(colData);
        const QString aux = QStringLiteral("(SELECT CASE WHEN a.%1 = :d3 THEN 1 ELSE 0 END FROM estoque_aux a WHERE a.codigo = :p3 "
                                           "AND a.codfil = :f3)")
                                .arg(colData);
        datasPg = QStringLiteral(", %1 AS f1, %2 AS f2").arg(produto, aux);
    }
    t.moveSemChecar = QStringLiteral("UPDATE estqt SET %1 = COALESCE(%1, 0) + :q, dt = :agora, assinatura = %2%3")
                          .arg(col,
                               SQL_SeloSaldo(QStringLiteral("codprod"), QStringLiteral(":dia"), QStringLiteral(":mes"),
                                             QStringLiteral(":ano"), qtlNovo, qtdNovo, QStringLiteral(":dia2"),
                                             QStringLiteral(":mes2")),
                               t.filtro);
    t.move = t.moveSemChecar + QStringLiteral(" AND EXISTS (SELECT 1 FROM estoque t WHERE t.codigo = :pt AND %1)")
                                   .arg(semTiposSemEstoque(QStringLiteral("t")));
    t.colunas = QStringLiteral("codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, custo, "
                               "codfil, info, tipo, lote");
    if (gradeCor) t.colunas += QStringLiteral(", grade, cor");
    const auto valoresCom = [&](const QString &saldo, const QString &custo) {
        return QStringLiteral(":lcodigo, :data, :movto, :processo, :quant, %1, :unitario, :descacres, :coduser, %2, :lcodfil, "
                              ":info, :tipo, :llote%3")
            .arg(saldo, custo, gradeCor ? QStringLiteral(", :lgrade, :lcor") : QString());
    };
    const auto valores = [&](const QString &saldo) {
        return valoresCom(saldo, saldo == QLatin1String(":saldo") ? QStringLiteral(":custo") : t.custo);
    };
    // One ledger line even where rows left from another setting match twice.
    // Without a row to move, no line: the statement takes the product's lock
    // instead (the key comes back NULL), so that abrePg, run next, sees any
    // row another workstation opened meanwhile and none can open one until
    // this transaction ends.
    const QString flagsPg = colData.isEmpty() ? QString() : QStringLiteral(", (SELECT f1 FROM i), (SELECT f2 FROM i)");
    const QString postaPg = QStringLiteral("WITH u AS (%1 RETURNING %2), i AS (INSERT INTO razaloja (%3) SELECT %4 FROM u LIMIT 1 "
                                           "RETURNING chavepri%5) SELECT (SELECT chavepri FROM i)%6, CASE WHEN NOT EXISTS "
                                           "(SELECT 1 FROM i) THEN CAST(pg_advisory_xact_lock(:k1, :k2) AS TEXT) END");
    t.postaPgEmDia = postaPg.arg(t.move, col, t.colunas, valores(QStringLiteral("u.") + col), QString(), QString());
    t.postaPg = postaPg.arg(t.move, col, t.colunas, valores(QStringLiteral("u.") + col), datasPg, flagsPg);
    // the product row read once: its own cost unless the cost is the branch's
    t.leProdutoSemDatas = QStringLiteral("SELECT t.tipo, %1 AS custo FROM estoque t WHERE t.codigo = :pt")
                              .arg(custoFilial ? t.custo : QStringLiteral("t.custo"));
    t.leProduto = colData.isEmpty() ? t.leProdutoSemDatas
                                    : QStringLiteral("SELECT t.tipo, %1 AS custo, CASE WHEN t.%2 = :d2 THEN 1 ELSE 0 END AS f1, "
                                                     "(SELECT CASE WHEN a.%2 = :d3 THEN 1 ELSE 0 END FROM estoque_aux a "
                                                     "WHERE a.codigo = :p3 AND a.codfil = :f3) AS f2 FROM estoque t WHERE t.codigo = :pt")
                                          .arg(custoFilial ? t.custo : QStringLiteral("t.custo"), colData);
    // The product read (p); the row moved where it holds stock (u); opened
    // with the posting's quantity where there was none (n); the ledger line
    // with the balance left and the product's cost; for a sale or a receipt,
    // the product's date and that of its branch row stamped where they are
    // not the day (sp, sa: the caller finds them stamped); the product's
    // type, cost and flags back with the line's key. No row when the
    // product is missing.
    const QString temEstoque = semTiposSemEstoque(QStringLiteral("p"));
    const NovoSaldo novo = colunasDoNovoSaldo(QStringLiteral("n"), gradeCor);
    t.abrePg = QStringLiteral("WITH p AS (%1), u AS (%2 AND EXISTS (SELECT 1 FROM p WHERE %3) RETURNING %4), "
                              "n AS (INSERT INTO estqt (%5) SELECT %6 FROM p WHERE %3 AND NOT EXISTS (SELECT 1 FROM u)), "
                              "r AS (INSERT INTO razaloja (%7) SELECT %8 FROM p RETURNING chavepri)%9 "
                              "SELECT r.chavepri, p.* FROM r CROSS JOIN p")
                   .arg(colData.isEmpty() ? t.leProdutoSemDatas : t.leProduto, t.moveSemChecar, temEstoque, col, novo.colunas,
                        novo.valores, t.colunas,
                        valoresCom(QStringLiteral("CASE WHEN %1 THEN COALESCE((SELECT %2 FROM u LIMIT 1), "
                                                  "CAST(:qnova AS NUMERIC(18,4))) ELSE 0 END")
                                       .arg(temEstoque, col),
                                   QStringLiteral("p.custo")),
                        colData.isEmpty()
                            ? QString()
                            : QStringLiteral(", sp AS (UPDATE estoque SET %1 = :sd FROM p WHERE estoque.codigo = :sc AND p.f1 = 0), "
                                             "sa AS (UPDATE estoque_aux SET %1 = :sd2 FROM p WHERE estoque_aux.codigo = :sc2 AND "
                                             "estoque_aux.codfil = :sf AND p.f2 = 0)")
                                  .arg(colData));
    QString saldo = QStringLiteral("ROUND((SELECT %1 FROM estqt%2), 4)").arg(col, t.filtro);
    for (const char *n : {"codigo", "codfil", "lote", "grade", "cor"})
        saldo.replace(QStringLiteral(":%1").arg(QLatin1String(n)), QStringLiteral(":s%1").arg(QLatin1String(n)));
    // a new balance row, with this posting's quantity (SQLite)
    const NovoSaldo sqlite = colunasDoNovoSaldo(QString(), gradeCor);
    t.abreSqlite = QStringLiteral("INSERT INTO estqt (%1) VALUES (%2)").arg(sqlite.colunas, sqlite.valores);
    t.insereSqlite = QStringLiteral("INSERT INTO razaloja (%1) VALUES (%2)").arg(t.colunas, valores(saldo));
    t.insereSqliteCusto = t.insereSqlite;
    t.insereSqliteCusto.replace(t.custo, QStringLiteral(":custo"));
    // this call's own key, never the table's latest
    t.insere = QStringLiteral("INSERT INTO razaloja (%1) VALUES (%2) RETURNING chavepri").arg(t.colunas, valores(QStringLiteral(":saldo")));
    if (!custoFilial) return *(simples[forma] = std::move(t));
    return *porFilial.insert(chave, std::move(t));
}

// The parameters of the usual statements of one shape of posting (lot or
// none, sizes and colours, cost per branch), named once: each posting only
// sets their values.
struct ListasPostagem
{
    int forma = -1;
    P move;       // the balance row's update: its key, then the new values
    int nChave = 0;
    P insere;     // the ledger line, then the cost's subquery, then the balance row's key ("s…")
    int nLinha = 0;
    int nCusto = 0;
};

ListasPostagem &listasPostagem(bool comLote, bool gradeCor, bool custoFilial)
{
    thread_local ListasPostagem l;
    const int forma = int(comLote) + 2 * int(gradeCor) + 4 * int(custoFilial);
    if (l.forma == forma) return l;
    l = ListasPostagem{};
    l.forma = forma;
    const auto nomes = [](P &lista, std::initializer_list<const char *> n) {
        for (const char *x : n) lista << qMakePair(QString::fromLatin1(x), QVariant());
    };
    P chave;
    nomes(chave, {"codigo", "codfil"});
    if (comLote) nomes(chave, {"lote"});
    if (gradeCor) nomes(chave, {"grade", "cor"});
    l.move = chave;
    l.nChave = int(chave.size());
    nomes(l.move, {"dia", "mes", "ano", "q", "q2", "agora", "dia2", "mes2"});
    nomes(l.insere, {"lcodigo", "data", "movto", "processo", "quant", "unitario", "descacres", "coduser", "lcodfil", "info",
                     "tipo", "llote"});
    if (gradeCor) nomes(l.insere, {"lgrade", "lcor"});
    l.nLinha = int(l.insere.size());
    nomes(l.insere, {"p1"});
    if (custoFilial) nomes(l.insere, {"codfiltab"});
    l.nCusto = int(l.insere.size()) - l.nLinha;
    for (const auto &k : chave) l.insere << qMakePair(QLatin1Char('s') + k.first, QVariant());
    return l;
}

void atuEstoque(ChamadaRotina &c)
{
    const bool gradeCor = tConfig::Est_GradeCor();
    const bool custoFilial = tConfig::CompraCustoPorFilial();
    const bool postgres = c.dados.motor() == Motor::PostgreSQL;
    const qlonglong codigo = c.Param(pCodigo).toLongLong();
    const qlonglong codfil = c.Param(pCodfil).toLongLong();
    const Currency quant = Currency::fromVariant(c.Param(pQuant));
    // the server's parameters hold two decimals
    const Currency unitario = Currency::fromVariant(c.Param(pUnitario)).rounded(2);
    const Currency descAcres = Currency::fromVariant(c.Param(pDescAcres)).rounded(2);
    const bool deposito = c.Param(pTipo).toString().trimmed().toUpper() == QLatin1String("D");
    const qlonglong lote = c.Param(pLote).toLongLong();
    const qlonglong grade = c.Param(pGrade).toLongLong();
    const qlonglong cor = c.Param(pCor).toLongLong();
    const qlonglong estloc = c.Param(pEstloc).toLongLong();
    g_ultimoProduto = ProdutoPostado{};

    const QDateTime agora = agoraSegundos();
    // What the posting needs of the product, read along: its cost and, for a
    // sale or a receipt, whether its last sale (purchase) date and that of
    // its branch row are already the movement's day (NULL: no branch row).
    const QString movto = c.Param(pMovto).toString().trimmed();
    const QString colData = movto == QLatin1String("VE")   ? QStringLiteral("dtultve")
                            : movto == QLatin1String("CO") ? QStringLiteral("dtultco")
                                                           : QString();
    const QDateTime dia = InicioDoDia(c.Param(pData).toDateTime().date());
    const TextosPostagem &t = textos(deposito, lote == 0, gradeCor, custoFilial, colData);
    LidosNaTransacao &lido = lidos(c.dados);
    // already right in this transaction, or read with the document's
    // announcement: not read again
    const DatasDoDia *conhecidas = nullptr;
    if (!colData.isEmpty() && lido.transacao != 0) {
        const auto it = lido.datas.find({codigo, codfil, movto == QLatin1String("VE")});
        if (it != lido.datas.end() && it->second.dia == dia.date().toJulianDay()) conhecidas = &it->second;
    }
    const bool emDia = conhecidas && conhecidas->emDia();

    ListasPostagem &listas = listasPostagem(lote != 0, gradeCor, custoFilial);
    P &move = listas.move;
    {
        int i = 0;
        move[i++].second = codigo;
        move[i++].second = codfil;
        if (lote != 0) move[i++].second = lote;
        if (gradeCor) {
            move[i++].second = grade;
            move[i++].second = cor;
        }
        const QDate hoje = agora.date();
        move[i++].second = hoje.day();
        move[i++].second = hoje.month();
        move[i++].second = hoje.year();
        move[i++].second = moeda(quant);
        move[i++].second = moeda(quant);
        move[i++].second = agora;
        move[i++].second = hoje.day();
        move[i++].second = hoje.month();
    }
    // the ledger line, with the balance this posting produced
    P &ins = listas.insere;
    {
        int i = 0;
        ins[i++].second = codigo;
        ins[i++].second = c.Param(pData);
        ins[i++].second = c.Param(pMovto);
        ins[i++].second = c.Param(pDocto);
        ins[i++].second = moeda(quant);
        ins[i++].second = moeda(unitario);
        ins[i++].second = moeda(descAcres);
        ins[i++].second = c.Param(pCodUser);
        ins[i++].second = codfil;
        ins[i++].second = c.Param(pInfo);
        ins[i++].second = c.Param(pTipo);
        ins[i++].second = lote == 0 ? QVariant() : QVariant(lote);
        if (gradeCor) {
            ins[i++].second = grade;
            ins[i++].second = cor;
        }
        ins[i++].second = codigo;
        if (custoFilial) ins[i++].second = codfil;
        for (int k = 0; k < listas.nChave; ++k) ins[i++].second = move[k].second;
    }
    const auto lin = [&] { return ins.mid(0, listas.nLinha); };
    const P pcusto = ins.mid(listas.nLinha, listas.nCusto);
    P pdatas;
    if (!colData.isEmpty())
        pdatas << qMakePair(QStringLiteral("d2"), QVariant(dia)) << qMakePair(QStringLiteral("p2"), QVariant(codigo))
               << qMakePair(QStringLiteral("d3"), QVariant(dia)) << qMakePair(QStringLiteral("p3"), QVariant(codigo))
               << qMakePair(QStringLiteral("f3"), QVariant(codfil));
    const QPair<QString, QVariant> pt = qMakePair(QStringLiteral("pt"), QVariant(codigo));
    // those of leProduto
    P pproduto{pt};
    if (custoFilial) pproduto += pcusto;
    const auto leProduto = [&](bool comDatas) {
        P par = pproduto;
        if (comDatas)
            par << qMakePair(QStringLiteral("d2"), QVariant(dia)) << qMakePair(QStringLiteral("d3"), QVariant(dia))
                << qMakePair(QStringLiteral("p3"), QVariant(codigo)) << qMakePair(QStringLiteral("f3"), QVariant(codfil));
        return c.LinhaUnica(comDatas ? t.leProduto : t.leProdutoSemDatas, par);
    };

    // a new balance row starting with this posting's quantity (SQLite)
    const auto saldoNovo = [&] {
        const Currency qtl = deposito ? Currency(0) : quant;
        const Currency qtd = deposito ? quant : Currency(0);
        P n{{QStringLiteral("dia"), agora.date().day()}, {QStringLiteral("mes"), agora.date().month()},
            {QStringLiteral("ano"), agora.date().year()}};
        n << qMakePair(QStringLiteral("codigo"), QVariant(codigo)) << qMakePair(QStringLiteral("codfil"), QVariant(codfil))
          << qMakePair(QStringLiteral("qtl"), moeda(qtl)) << qMakePair(QStringLiteral("qtd"), moeda(qtd))
          << qMakePair(QStringLiteral("qtl2"), moeda(qtl)) << qMakePair(QStringLiteral("qtd2"), moeda(qtd))
          << qMakePair(QStringLiteral("codigo2"), QVariant(codigo)) << qMakePair(QStringLiteral("agora"), QVariant(agora))
          << qMakePair(QStringLiteral("ativo"), deposito ? QVariant(QStringLiteral("S")) : QVariant())
          << qMakePair(QStringLiteral("lote"), lote == 0 ? QVariant() : QVariant(lote));
        if (gradeCor) n << qMakePair(QStringLiteral("grade"), QVariant(grade)) << qMakePair(QStringLiteral("cor"), QVariant(cor));
        return n;
    };

    // The usual case, the balance row there and the product holding stock:
    // the row moves and the ledger line takes the balance and the cost from
    // the database, in one statement on PostgreSQL (which, finding no row,
    // takes the product's lock instead) and in two on SQLite.
    bool moveEstoque = true;
    qlonglong chaveRazao = -1;
    QVector<QVariant> linha;
    QVector<QVariant> prod;   // leProduto's row
    bool produtoLido = false;
    // a product whose lock the document's announcement took, finding no
    // balance row: the row opens at once (below)
    const bool travado = postgres && lido.travados.erase({codigo, codfil}) > 0;
    if (postgres && !travado) {
        P todos = move + lin() + pcusto;
        todos << pt;
        if (!emDia) todos += pdatas;
        todos << qMakePair(QStringLiteral("k1"), QVariant(kTravaProduto + codfil))
              << qMakePair(QStringLiteral("k2"), QVariant(codigo));
        const QVector<QVariant> r = c.LinhaUnica(emDia ? t.postaPgEmDia : t.postaPg, todos);
        if (!r.isEmpty() && !r[0].isNull()) {
            chaveRazao = r[0].toLongLong();
            linha = {QVariant(), QVariant()};
            linha += r.mid(1, r.size() - 2);
        }
    } else if (!postgres) {
        // the product read first where its flags are wanted and this
        // transaction has not yet seen it hold stock; otherwise the row's
        // update checks the product itself and the ledger line reads the
        // cost. Then the row moves and the ledger line takes the balance
        // from it.
        const bool conhecido = lido.comEstoque.count(codigo) > 0;
        const bool leDatas = !colData.isEmpty() && !conhecidas;
        if (!conhecido && leDatas) {
            prod = leProduto(true);
            produtoLido = true;
        }
        // the types that hold no stock as the statements' own test reads them
        const auto temEstoque = [](const QVariant &tipo) {
            if (tipo.isNull()) return true;
            const QString s = tipo.toString();
            return s != QLatin1String("07") && s != QLatin1String("08") && s != QLatin1String("09");
        };
        const bool checaNaBase = !conhecido && !produtoLido;
        const bool moveu = (conhecido || checaNaBase || (!prod.isEmpty() && temEstoque(prod[0]))) &&
                           c.Executa(checaNaBase ? t.move : t.moveSemChecar, checaNaBase ? move + P{pt} : move) > 0;
        // A product this transaction knows to hold stock, its dates known,
        // with no balance row yet (the write lock held, none appears): the
        // row opens with this quantity and the ledger line takes the balance
        // and the cost from the database, the product not read again.
        const bool abre = !moveu && conhecido && !leDatas;
        if (abre) c.Executa(t.abreSqlite, saldoNovo());
        if (moveu || abre) {
            if (lido.transacao != 0) lido.comEstoque.insert(codigo);
            if (produtoLido) {
                P comCusto = lin();
                comCusto << qMakePair(QStringLiteral("custo"), prod[1]);
                comCusto += ins.mid(listas.nLinha + listas.nCusto);
                chaveRazao = c.InsereNoSqlite(t.insereSqliteCusto, comCusto);
            } else {
                chaveRazao = c.InsereNoSqlite(t.insereSqlite, ins);
            }
            linha = {QVariant(), QVariant()};
            if (leDatas) {
                if (prod.isEmpty()) prod = leProduto(true);
                linha += prod.mid(2);
            } else if (conhecidas && !emDia) {
                // the flags as the product's read gives them: NULL without a branch row
                linha << QVariant(conhecidas->produto ? 1 : 0)
                      << (conhecidas->temAux ? QVariant(conhecidas->aux ? 1 : 0) : QVariant());
            }
        }
    }

    const auto semProduto = [codigo] {
        return ESqlErro(QStringLiteral("Produto não cadastrado: código %1.\nO lançamento em estoque não foi efetuado.").arg(codigo));
    };
    if (chaveRazao < 0 && postgres) {
        // No balance row yet, or a product that holds none (or unknown),
        // the product's lock taken above: the row another workstation may
        // have opened meanwhile moves, else this posting opens it, with the
        // ledger line, in one statement.
        const Currency qtl = deposito ? Currency(0) : quant;
        const Currency qtd = deposito ? quant : Currency(0);
        const QDate hoje = agora.date();
        P par = pproduto;
        if (!colData.isEmpty())
            par << qMakePair(QStringLiteral("d2"), QVariant(dia)) << qMakePair(QStringLiteral("d3"), QVariant(dia))
                << qMakePair(QStringLiteral("p3"), QVariant(codigo)) << qMakePair(QStringLiteral("f3"), QVariant(codfil));
        par += move;
        par << qMakePair(QStringLiteral("ncodigo"), QVariant(codigo)) << qMakePair(QStringLiteral("ncodfil"), QVariant(codfil))
            << qMakePair(QStringLiteral("qtl"), moeda(qtl)) << qMakePair(QStringLiteral("qtd"), moeda(qtd))
            << qMakePair(QStringLiteral("nagora"), QVariant(agora))
            << qMakePair(QStringLiteral("ativo"), deposito ? QVariant(QStringLiteral("S")) : QVariant())
            << qMakePair(QStringLiteral("nlote"), lote == 0 ? QVariant() : QVariant(lote))
            << qMakePair(QStringLiteral("codigo2"), QVariant(codigo)) << qMakePair(QStringLiteral("ndia"), hoje.day())
            << qMakePair(QStringLiteral("nmes"), hoje.month()) << qMakePair(QStringLiteral("nano"), hoje.year())
            << qMakePair(QStringLiteral("qtl2"), moeda(qtl)) << qMakePair(QStringLiteral("qtd2"), moeda(qtd));
        if (gradeCor) par << qMakePair(QStringLiteral("ngrade"), QVariant(grade)) << qMakePair(QStringLiteral("ncor"), QVariant(cor));
        par += lin();
        par << qMakePair(QStringLiteral("qnova"), moeda(quant));
        if (!colData.isEmpty())
            par << qMakePair(QStringLiteral("sd"), QVariant(dia)) << qMakePair(QStringLiteral("sc"), QVariant(codigo))
                << qMakePair(QStringLiteral("sd2"), QVariant(dia)) << qMakePair(QStringLiteral("sc2"), QVariant(codigo))
                << qMakePair(QStringLiteral("sf"), QVariant(codfil));
        const QVector<QVariant> r = c.LinhaUnica(t.abrePg, par);
        if (r.isEmpty()) throw semProduto();
        chaveRazao = r[0].toLongLong();
        moveEstoque = !TipoSemEstoque(r[1].toString());
        // the balance is not read again; the cost as read; the dates stamped
        linha = {QVariant(), r.value(2)};
        if (!colData.isEmpty()) linha << QVariant(1) << (r.value(4).isNull() ? QVariant() : QVariant(1));
    }
    if (chaveRazao < 0) {
        // No balance row yet, or a product that holds none (or unknown); on
        // SQLite the transaction holds the write lock: what was just read stands.
        if (!produtoLido) prod = leProduto(!colData.isEmpty());
        if (prod.isEmpty()) throw semProduto();
        moveEstoque = !TipoSemEstoque(prod[0].toString());
        if (linha.isEmpty()) {
            linha = prod.mid(1);
            linha.prepend(QVariant());
        }
        if (moveEstoque && !linha[0].isValid()) {
            // no balance row yet: it starts with this quantity
            c.Executa(t.abreSqlite, saldoNovo());
            linha[0] = moeda(quant);
        }
        Currency saldo;
        if (moveEstoque) saldo = Currency::fromVariant(linha[0]);
        P l = lin();
        l << qMakePair(QStringLiteral("saldo"), moeda(saldo)) << qMakePair(QStringLiteral("custo"), linha.value(1));
        chaveRazao = c.ValorUnico(t.insere, l).toLongLong();
    }
    g_ultimoProduto.codigo = codigo;
    g_ultimoProduto.movto = movto;
    g_ultimoProduto.dia = dia;
    g_ultimoProduto.produtoEmDia = emDia || linha.value(2).toLongLong() == 1;
    g_ultimoProduto.temAux = !emDia && linha.value(3).isValid() && !linha.value(3).isNull();
    g_ultimoProduto.auxEmDia = emDia || linha.value(3).toLongLong() == 1;
    g_ultimoProduto.valido = !colData.isEmpty();

    if (moveEstoque && gradeCor) {
        // every size and colour of the product's lot carries its seal
        const Dialeto &d = c.dados.dialeto();
        c.Executa(QStringLiteral("UPDATE estqt SET assinatura = %1%2")
                      .arg(SQL_SeloSaldo(QStringLiteral("codprod"), d.dia(QStringLiteral("dt")), d.mes(QStringLiteral("dt")),
                                         d.ano(QStringLiteral("dt")), QStringLiteral("COALESCE(qtl, 0)"),
                                         QStringLiteral("COALESCE(qtd, 0)")),
                           t.filtro.section(QStringLiteral(" AND grade"), 0, 0)),
                  move.mid(0, lote != 0 ? 3 : 2));
    }
    c.SetSaida(pPkRaza, chaveRazao);

    if (moveEstoque && estloc > 0) {
        const P k{{QStringLiteral("codigo"), codigo}, {QStringLiteral("codfil"), codfil},
                  {QStringLiteral("loc"), estloc}, {QStringLiteral("q"), moeda(quant)}};
        const QString soma = QStringLiteral("UPDATE estlocqt SET quantd = COALESCE(quantd, 0) + :q WHERE codprod = :codigo "
                                            "AND codfil = :codfil AND codloc = :loc RETURNING quantd");
        QVariant novo = c.ValorUnico(soma, k);
        if (!novo.isValid()) {
            travaProduto(c, codigo, codfil);
            novo = c.ValorUnico(soma, k);
        }
        Currency saldoLocal = quant;
        if (novo.isValid())
            saldoLocal = Currency::fromVariant(novo);
        else
            c.Executa(QStringLiteral("INSERT INTO estlocqt (codprod, codloc, quantd, codfil) VALUES (:codigo, :loc, :q, :codfil)"), k);
        c.Executa(QStringLiteral("INSERT INTO razalocdep (chavepri, locdep, slocdep) VALUES (:chave, :loc, :saldo)"),
                  {{QStringLiteral("chave"), chaveRazao}, {QStringLiteral("loc"), estloc}, {QStringLiteral("saldo"), moeda(saldoLocal)}});
    }
}

// ---------------------------------------------------------------- cost and price

void atuCustoEstoque(ChamadaRotina &c)
{
    c.Executa(QStringLiteral("UPDATE estoque SET custoant = custo, custo = :custo, alterado = :agora, useratu = :u "
                             "WHERE codigo = :codigo"),
              {{QStringLiteral("custo"), moeda(Currency::fromVariant(c.Param(1)).rounded(2))},
               {QStringLiteral("agora"), agoraSegundos()},
               {QStringLiteral("u"), c.Param(2)},
               {QStringLiteral("codigo"), c.Param(0)}});
}

void atuVendaEstoque(ChamadaRotina &c)
{
    const QVariant venda = moeda(Currency::fromVariant(c.Param(1)).rounded(2));
    // the old price moves to ultVenda only when the price really changes
    c.Executa(QStringLiteral("UPDATE estoque SET ultvenda = venda, usrultvnd = :u, dtultvnd = :agora, venda = :venda, "
                             "alterado = :agora2, useratu = :u2 WHERE codigo = :codigo AND (venda IS NULL OR venda <> :venda2)"),
              {{QStringLiteral("u"), c.Param(3)},
               {QStringLiteral("agora"), agoraSegundos()},
               {QStringLiteral("venda"), venda},
               {QStringLiteral("agora2"), agoraSegundos()},
               {QStringLiteral("u2"), c.Param(3)},
               {QStringLiteral("codigo"), c.Param(0)},
               {QStringLiteral("venda2"), venda}});
    c.Executa(QStringLiteral("UPDATE icompra SET precific = :venda WHERE codigo = :compra AND codprod = :codigo"),
              {{QStringLiteral("venda"), venda}, {QStringLiteral("compra"), c.Param(2)}, {QStringLiteral("codigo"), c.Param(0)}});
}

// ---------------------------------------------------------------- usp_PegaProduto

// Columns shared by the three cases, after the first ones of each case.
QString colunasComuns()
{
    return QStringLiteral("e.lote, e.origem, pc.aliqpis AS aliqPis, pc.aliqcofins AS aliqCofins, pc.saida AS cstSaida, "
                          "a.aliq_fcp, a.reducaobasecalculo, e.curva_abc, e.cesta_basica, e.codfil_aux, e.descanp, "
                          "e.pglp, e.pgnn, e.pgni, e.vlpart, e.flag_comparapeso AS flag_comparaPeso, "
                          "CASE WHEN e.origem IN ('1', '2', '6', '7') THEN n.aliqimp ELSE n.aliqnac END AS ibpt_apox");
}

// The joins of every case but the barcode ones.
QString juncoes()
{
    return QStringLiteral(" LEFT JOIN aliquota a ON a.codigo = e.aliquota"
                          " LEFT JOIN subgrupo s ON s.codigo = e.subgrupo"
                          " LEFT JOIN grupo g ON g.codigo = s.grupo"
                          " LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :codfil2"
                          " LEFT JOIN ibpt_ncm n ON n.ncm = e.codncm"
                          " LEFT JOIN piscof pc ON pc.codigo = e.piscof"
                          " LEFT JOIN ipromoc ip ON ip.codprod = e.codigo AND ip.data1 <= :agora1 AND ip.data2 >= :agora2%1")
        .arg(tConfig::CompraCustoPorFilial() ? QStringLiteral(" AND ip.codfil = :codfil3") : QString());
}

// Name and price of a barcode row (with packaging per item, the packaging's).
QString nomeEmbalagem()
{
    if (!tConfig::EstEmbalagemPorItem()) return QStringLiteral("e.nome");
    return QStringLiteral("CASE WHEN c.fator IS NULL OR c.fator = 0 OR c.fator = 1 THEN e.nome ELSE e.nome || ' (' || "
                          "COALESCE(c.un, '') || '/' || CASE WHEN c.fator = CAST(c.fator AS INTEGER) THEN "
                          "CAST(CAST(c.fator AS INTEGER) AS VARCHAR(12)) ELSE CAST(c.fator AS VARCHAR(12)) END || ')' END");
}

QString vendaEmbalagem()
{
    if (!tConfig::EstEmbalagemPorItem()) return QStringLiteral("e.venda");
    return QStringLiteral("(CASE WHEN c.difvenda IS NULL THEN COALESCE(emb.venda, e.venda) ELSE COALESCE(emb.venda, e.venda) + "
                          "%1 END) * CASE WHEN c.fator IS NULL OR c.fator = 0 THEN 1 ELSE c.fator END")
        .arg(Dialeto::divide(QStringLiteral("COALESCE(emb.venda, e.venda) * COALESCE(emb.difvenda, c.difvenda)"),
                             QStringLiteral("100")));
}

void pegaProduto(ChamadaRotina &c)
{
    const qlonglong codigo = c.Inteiro(QStringLiteral("@codigo"));
    const QString codbar = c.Texto(QStringLiteral("@codbar"));
    const QVariant codfil = c.Param(QStringLiteral("@codfil"));
    const QDateTime agora = agoraSegundos();
    P p{{QStringLiteral("codfil2"), codfil}, {QStringLiteral("agora1"), agora}, {QStringLiteral("agora2"), agora}};
    if (tConfig::CompraCustoPorFilial()) {
        p << qMakePair(QStringLiteral("codfil"), codfil) << qMakePair(QStringLiteral("codfil3"), codfil);
    }
    const QString tab = tabelaProdutos();
    const QString emb = QStringLiteral(" LEFT JOIN estcodemb emb ON emb.ean = c.ean AND emb.codfil = :codfil4");
    QString sql;
    if (codigo > 0 && !codbar.isEmpty()) {
        sql = QStringLiteral("SELECT e.codigo AS Codigo, %1 AS nome, %2 AS Venda, e.codncm, e.codcest, "
                             "COALESCE(c.un, e.un) AS Un, e.icms_sai, e.tipo, a.valor AS ICMS, e.custo, g.codigo AS GRUPO, "
                             "e.chkfunariovnd AS CHKFUNARIOVND, q.qtl AS quantl, q.qtd AS quantd, ip.data1, ip.data2, ip.promocv, "
                             "e.balanca, s.qntint, e.descitem AS descItem, e.descplano AS descPlano, e.iat, e.multiplo, "
                             "s.descmaxitem AS descMaxItem, c.difvenda AS difVenda, c.fator AS FatorEan, %3 "
                             "FROM %4 e LEFT JOIN estcod c ON c.codigo = e.codigo%5%6 "
                             "WHERE e.codigo = :codigo OR c.ean = :codbar ORDER BY e.codigo, c.fator")
                  .arg(nomeEmbalagem(), vendaEmbalagem(), colunasComuns(), tab, emb, juncoes());
        p << qMakePair(QStringLiteral("codigo"), QVariant(codigo)) << qMakePair(QStringLiteral("codbar"), QVariant(codbar))
          << qMakePair(QStringLiteral("codfil4"), codfil);
    } else if (codigo > 0) {
        sql = QStringLiteral("SELECT e.codigo, e.nome AS Nome, e.un AS Un, e.tipo AS Tipo, e.icms_sai, a.valor AS ICMS, e.custo, "
                             "g.codigo AS GRUPO, e.venda AS Venda, q.qtl AS quantl, q.qtd AS quantd, ip.data1, ip.data2, "
                             "ip.promocv, e.balanca, s.qntint, e.descitem AS descItem, e.descplano AS descPlano, e.iat, "
                             "e.multiplo, s.descmaxitem AS descMaxItem, '' AS EAN, 1 AS FatorEan, 0 AS difVenda, "
                             "e.chkfunariovnd AS CHKFUNARIOVND, e.codncm, e.codcest, %1 FROM %2 e%3 WHERE e.codigo = :codigo")
                  .arg(colunasComuns(), tab, juncoes());
        p << qMakePair(QStringLiteral("codigo"), QVariant(codigo));
    } else {
        sql = QStringLiteral("SELECT e.codigo AS Codigo, %1 AS nome, %2 AS Venda, COALESCE(c.un, e.un) AS Un, e.icms_sai, "
                             "e.tipo AS Tipo, a.valor AS ICMS, e.custo, e.venda AS Venda2, g.codigo AS GRUPO, "
                             "e.chkfunariovnd AS CHKFUNARIOVND, e.codncm, e.codcest, q.qtl AS quantl, q.qtd AS quantd, "
                             "ip.data1, ip.data2, ip.promocv, e.balanca, s.qntint, e.descitem AS descItem, "
                             "e.descplano AS descPlano, e.iat, e.multiplo, s.descmaxitem AS descMaxItem, "
                             "c.difvenda AS difVenda, c.fator AS FatorEan, %3 "
                             "FROM %4 e INNER JOIN estcod c ON c.codigo = e.codigo AND c.ean = :codbar%5%6 "
                             "ORDER BY e.codigo, c.fator")
                  .arg(nomeEmbalagem(), vendaEmbalagem(), colunasComuns(), tab, emb, juncoes());
        p << qMakePair(QStringLiteral("codbar"), QVariant(codbar)) << qMakePair(QStringLiteral("codfil4"), codfil);
    }
    c.AbreResultado(sql, p);
}

// ---------------------------------------------------------------- usp_Inventario

void inventario(ChamadaRotina &c)
{
    const QVariant dt = c.Param(0);
    const qlonglong codfil = c.Inteiro(QStringLiteral("@codfil"));
    const bool agrupaTipo = c.Inteiro(QStringLiteral("@agrupTipo")) == 1;
    const bool gradeCor = tConfig::Est_GradeCor();
    const QString filial = codfil != 0 ? QStringLiteral(" AND codfil = :codfil") : QString();
    const QString gc = gradeCor ? QStringLiteral(", grade, cor") : QString();
    P p{{QStringLiteral("dt"), dt}, {QStringLiteral("dt2"), dt}};
    if (codfil != 0) p << qMakePair(QStringLiteral("codfil"), QVariant(codfil)) << qMakePair(QStringLiteral("codfil2"), QVariant(codfil));

    // The latest line of each balance (product, branch, kind, lot, and size
    // and colour under that control) up to the date. Store and deposit are
    // separate balances, so they stay apart here even when the caller asks
    // for them added together: the latest line of one kind does not carry
    // the other kind's balance.
    const QString ultimas =
        QStringLiteral("WITH u AS (SELECT r.codigo, r.codfil, r.tipo, r.lote, r.grade, r.cor, r.data, r.saldo "
                       "FROM razaloja r WHERE r.chavepri IN (SELECT MAX(chavepri) FROM razaloja WHERE data <= :dt%1 "
                       "GROUP BY codigo, codfil, tipo, lote%2)) ")
            .arg(filial, gc);
    const QString custo = QStringLiteral("(SELECT x.custo FROM razaloja x WHERE x.chavepri = (SELECT MAX(y.chavepri) FROM "
                                         "razaloja y WHERE y.codigo = e.codigo AND y.data <= :dt2%1))")
                              .arg(codfil != 0 ? QStringLiteral(" AND y.codfil = :codfil2") : QString());
    const QString ativos = QStringLiteral(" INNER JOIN estoque e ON e.codigo = u.codigo WHERE e.situacao = 'A' AND "
                                          "(e.tipo IS NULL OR e.tipo NOT IN ('07', '08', '09')) ");
    QString sql;
    if (codfil != 0 && !agrupaTipo) {
        sql = ultimas + QStringLiteral("SELECT e.codigo, e.situacao, e.un, u.data, u.saldo AS qt, %1 AS ct, u.grade, u.cor, "
                                       "u.tipo, u.lote FROM u%2 ORDER BY 1, 7, 8, 10, 9")
                            .arg(custo, ativos);
    } else {
        // rows summed per product (and lot, size and colour for one branch;
        // and kind unless added together)
        QStringList grupo{QStringLiteral("e.codigo"), QStringLiteral("e.situacao"), QStringLiteral("e.un")};
        if (codfil != 0) {
            grupo << QStringLiteral("u.lote");
            if (gradeCor) grupo << QStringLiteral("u.grade") << QStringLiteral("u.cor");
        }
        if (!agrupaTipo) grupo << QStringLiteral("u.tipo");
        const auto col = [&](const char *n) {
            const QString s = QStringLiteral("u.") + QLatin1String(n);
            return grupo.contains(s) ? s : QStringLiteral("MAX(%1) AS %2").arg(s, QLatin1String(n));
        };
        sql = ultimas + QStringLiteral("SELECT e.codigo, e.situacao, e.un, MAX(u.data) AS data, SUM(u.saldo) AS qt, %1 AS ct, "
                                       "%2, %3, %4, %5 FROM u%6 GROUP BY %7 ORDER BY 1, 7, 8, 10, 9")
                            .arg(custo, col("grade"), col("cor"), col("tipo"), col("lote"), ativos, grupo.join(QStringLiteral(", ")));
    }
    c.AbreResultado(sql, p);
}

// ---------------------------------------------------------------- usp_PegaPrecoTabProd, usp_EstLiberaCodbar

void pegaPrecoTabProd(ChamadaRotina &c)
{
    const QVariant produto = c.Param(0), plano = c.Param(1), filial = c.Param(2);
    Currency preco;
    TQuery p(&c.dados);
    p.SetSQL(QStringLiteral("SELECT descplano FROM estoque WHERE codigo = :c"));
    p.Param(QStringLiteral("c"), produto);
    p.Open();
    if (!p.IsEmpty() && p.Fields(0).AsString().trimmed() == QLatin1String("1")) {
        TQuery t(&c.dados);
        t.SetSQL(QStringLiteral("SELECT venda, promocv, promocdt1, promocdt2 FROM at_preco WHERE codprod = :c AND planove = :p"));
        t.Param(QStringLiteral("c"), produto).Param(QStringLiteral("p"), plano);
        t.Open();
        if (!t.IsEmpty()) {
            const QDateTime agora = QDateTime::currentDateTime();
            const Currency promocao = t.Fields(1).AsCurrency();
            const bool vigente = (t.Fields(2).IsNull() || agora >= t.Fields(2).AsDateTime()) &&
                                 (t.Fields(3).IsNull() || agora <= t.Fields(3).AsDateTime());
            preco = promocao > Currency(0) && vigente ? promocao : t.Fields(0).AsCurrency();
        }
    }
    if (preco.isZero()) {
        TQuery v(&c.dados);
        v.SetSQL(QStringLiteral("SELECT e.venda, (SELECT pl.descacresi FROM at_planove pl WHERE pl.codigo = :p) FROM %1 e "
                                "WHERE e.codigo = :c")
                     .arg(tConfig::CompraCustoPorFilial() ? SQL_TabelaEstoqueParam() : QStringLiteral(" estoque ")));
        v.Param(QStringLiteral("p"), plano).Param(QStringLiteral("c"), produto);
        if (tConfig::CompraCustoPorFilial()) v.Param(QStringLiteral("codfil"), filial);
        v.Open();
        if (!v.IsEmpty()) {
            const Currency venda = v.Fields(0).AsCurrency();
            // rounded once, to the cent: in hundredths of a cent first, the
            // raise of a price such as 24,99 by 0,5 % would round up twice
            const Currency centesimos = venda * Currency(100) + venda * v.Fields(1).AsCurrency();
            preco = centesimos.rounded(0) / Currency(100);
        }
    }
    c.SetSaida(QStringLiteral("@venda"), QVariant::fromValue(preco.rounded(2)));
    c.SetRetorno(QVariant::fromValue(preco.rounded(2)));
}

void estLiberaCodbar(ChamadaRotina &c)
{
    c.Executa(QStringLiteral("DELETE FROM estcod WHERE codigo NOT IN (SELECT codigo FROM estoque)"));
}

} // namespace

QString SQL_SeloSaldo(const QString &codigo, const QString &dia, const QString &mes, const QString &ano, const QString &qtl,
                      const QString &qtd, const QString &dia2, const QString &mes2)
{
    // three integers: the code and the day, the store balance, the deposit
    // balance (balances in ten-thousandths), each mixed with the date
    const auto i = [](const QString &e) { return QStringLiteral("CAST(%1 AS INTEGER)").arg(e); };
    // the code is widened first: the generic product 999999 times 3100 does
    // not fit a 32-bit integer on the server
    const QString n1 = QStringLiteral("((CAST(%1 AS BIGINT) * 31 + %2) * 100 + %3)").arg(codigo, i(dia), i(mes));
    const QString n2 = QStringLiteral("CAST(ROUND((%1) * 10000, 0) AS BIGINT) + %2").arg(qtl, i(ano));
    const QString n3 = QStringLiteral("CAST(ROUND((%1) * 10000, 0) AS BIGINT) + %2 * %3")
                           .arg(qtd, i(dia2.isEmpty() ? dia : dia2), i(mes2.isEmpty() ? mes : mes2));
    return QStringLiteral("(CAST(%1 AS VARCHAR(24)) || '.' || CAST(%2 AS VARCHAR(24)) || '.' || CAST(%3 AS VARCHAR(24)))")
        .arg(n1, n2, n3);
}

QDateTime InicioDoDia(const QDate &dia)
{
    thread_local QDate ultimo;
    thread_local QDateTime inicio;
    if (dia != ultimo || !inicio.isValid()) {
        inicio = QDateTime(dia, QTime(0, 0));
        ultimo = dia;
    }
    return inicio;
}

bool TipoSemEstoque(const QString &tipo)
{
    const QString t = tipo.trimmed();
    return t == QLatin1String("07") || t == QLatin1String("08") || t == QLatin1String("09");
}

void RegistraRotinasEstoque()
{
    RegistraRotina(QStringLiteral("usp_AtuEstoque"),
                   {inteiro("@codigo"), dataHora("@data"), texto("@movto", 3), texto("@docto", 12), numerico("@quant"),
                    numerico("@unitario"), numerico("@descAcres"), texto("@tipo", 1), inteiro("@codUser"),
                    inteiro("@codfil"), texto("@info", 12), inteiro("@estloc"), inteiro("@PK_RAZA", true),
                    inteiro("@lote"), inteiro("@grade"), inteiro("@cor")},
                   atuEstoque);
    RegistraRotina(QStringLiteral("usp_AtuCustoEstoque"), {inteiro("@codigo"), numerico("@custo"), inteiro("@userAtu")},
                   atuCustoEstoque);
    RegistraRotina(QStringLiteral("usp_AtuVendaEstoque"),
                   {inteiro("@codigo"), numerico("@venda"), inteiro("@precific"), inteiro("@userAtu")}, atuVendaEstoque);
    RegistraRotina(QStringLiteral("usp_PegaProduto"), {inteiro("@codigo"), texto("@codbar", 14), inteiro("@codfil")},
                   pegaProduto);
    RegistraRotina(QStringLiteral("usp_PegaPrecoTabProd"),
                   {inteiro("@codprod"), inteiro("@planove"), inteiro("@codfil"), {QStringLiteral("@venda"), TipoParametro::Numerico, 0, true}},
                   pegaPrecoTabProd);
    RegistraRotina(QStringLiteral("usp_EstLiberaCodbar"), {}, estLiberaCodbar);
    RegistraRotina(QStringLiteral("usp_Inventario"), {dataHora("@dt"), inteiro("@codfil"), inteiro("@agrupTipo")},
                   inventario);}

const ProdutoPostado &UltimoProdutoPostado() { return g_ultimoProduto; }

void ProdutoFicaEmDia(const TDados &dados, qlonglong codigo, qlonglong codfil, bool venda, const QDateTime &dia)
{
    LidosNaTransacao &l = lidos(dados);
    if (l.transacao != 0) l.datas[{codigo, codfil, venda}] = DatasDoDia{dia.date().toJulianDay(), true, false, true};
}

namespace {

// PostgreSQL: the lock of each product named that has no balance row in the
// branch (the one a posting takes before opening the row), taken in the
// order of the codes, so that two documents naming the same new products
// queue up instead of each waiting for the other.
void travaProdutosSemSaldo(TDados &dados, LidosNaTransacao &l, const QList<qlonglong> &produtos, qlonglong codfil)
{
    std::vector<qlonglong> faltam;
    for (qlonglong c : produtos)
        if (!l.travados.count({c, codfil})) faltam.push_back(c);
    std::sort(faltam.begin(), faltam.end());
    faltam.erase(std::unique(faltam.begin(), faltam.end()), faltam.end());
    if (faltam.empty()) return;
    // a fixed number of codes per statement (the last one repeated), as the
    // SQLite read does
    constexpr int kLote = 100;
    thread_local QString sql;
    if (sql.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < kLote; ++i) marcas << QStringLiteral(":k%1").arg(i);
        sql = QStringLiteral("SELECT s.codigo, CAST(pg_advisory_xact_lock(CAST(:t AS INTEGER), CAST(s.codigo AS INTEGER)) AS TEXT) FROM (SELECT t.codigo FROM estoque t "
                             "WHERE t.codigo IN (%1) AND NOT EXISTS (SELECT 1 FROM estqt q WHERE q.codprod = t.codigo AND "
                             "q.codfil = :f) ORDER BY t.codigo OFFSET 0) s")
                  .arg(marcas.join(QStringLiteral(", ")));
    }
    P par{{QStringLiteral("t"), kTravaProduto + codfil}, {QStringLiteral("f"), codfil}};
    for (int i = 0; i < kLote; ++i) par << qMakePair(QStringLiteral("k%1").arg(i), QVariant());
    for (size_t ini = 0; ini < faltam.size(); ini += kLote) {
        for (size_t i = 0; i < size_t(kLote); ++i) par[qsizetype(2 + i)].second = faltam[std::min(ini + i, faltam.size() - 1)];
        tLeitorSql q(sql, par, &dados);
        while (q.Proxima()) l.travados.insert({q.Inteiro(0), codfil});
    }
}

} // namespace

void AntecipaProdutosPostados(TDados &dados, const QList<qlonglong> &produtos, qlonglong codfil, bool venda,
                              const QDateTime &dia)
{
    LidosNaTransacao &l = lidos(dados);
    if (l.transacao == 0) return;
    if (dados.motor() == Motor::PostgreSQL) return travaProdutosSemSaldo(dados, l, produtos, codfil);
    if (dados.motor() != Motor::SQLite) return;
    const QDateTime meiaNoite = InicioDoDia(dia.date());
    const qint64 juliano = dia.date().toJulianDay();
    std::vector<qlonglong> faltam;
    std::set<qlonglong> vistos;
    for (qlonglong c : produtos) {
        const auto it = l.datas.find({c, codfil, venda});
        if ((it == l.datas.end() || it->second.dia != juliano) && vistos.insert(c).second) faltam.push_back(c);
    }
    if (faltam.empty()) return;
    // a fixed number of codes per statement (the last one repeated), so
    // that one prepared statement serves every stretch; each product comes
    // with whether it holds stock, whether its date is the day and whether
    // its branch row's date is the day (NULL without a branch row)
    constexpr int kLote = 100;
    thread_local std::array<QString, 2> textos;
    QString &sql = textos[venda ? 1 : 0];
    if (sql.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < kLote; ++i) marcas << QStringLiteral(":k%1").arg(i);
        sql = QStringLiteral("SELECT t.codigo, CASE WHEN %2 THEN 1 ELSE 0 END, CASE WHEN t.%1 = :d THEN 1 ELSE 0 END, "
                             "(SELECT CASE WHEN a.%1 = :d2 THEN 1 ELSE 0 END FROM estoque_aux a WHERE a.codigo = t.codigo "
                             "AND a.codfil = :f) FROM estoque t WHERE t.codigo IN (%3)")
                  .arg(venda ? QStringLiteral("dtultve") : QStringLiteral("dtultco"), semTiposSemEstoque(QStringLiteral("t")),
                       marcas.join(QStringLiteral(", ")));
    }
    thread_local P par;
    if (par.isEmpty()) {
        par << qMakePair(QStringLiteral("d"), QVariant()) << qMakePair(QStringLiteral("d2"), QVariant())
            << qMakePair(QStringLiteral("f"), QVariant());
        for (int i = 0; i < kLote; ++i) par << qMakePair(QStringLiteral("k%1").arg(i), QVariant());
    }
    par[0].second = meiaNoite;
    par[1].second = meiaNoite;
    par[2].second = codfil;
    for (size_t ini = 0; ini < faltam.size(); ini += kLote) {
        for (size_t i = 0; i < size_t(kLote); ++i) par[qsizetype(3 + i)].second = faltam[std::min(ini + i, faltam.size() - 1)];
        tLeitorSql q(sql, par, &dados);
        while (q.Proxima()) {
            const qlonglong c = q.Inteiro(0);
            if (q.Inteiro(1) != 0) l.comEstoque.insert(c);
            l.datas[{c, codfil, venda}] = DatasDoDia{juliano, q.Inteiro(2) != 0, !q.Nulo(3), q.Inteiro(3) != 0};
        }
    }
}

bool ProdutoTemPartes(TDados &dados, qlonglong codigo)
{
    LidosNaTransacao &l = lidos(dados);
    if (l.transacao == 0) {
        TQuery q(&dados);
        q.SetSQL(QStringLiteral("SELECT 1 FROM itp WHERE codigo = :c"));
        q.Param(QStringLiteral("c"), codigo);
        q.Open();
        return !q.IsEmpty();
    }
    if (!l.kits) {
        l.kits.emplace();
        TQuery q(&dados);
        q.SetSQL(QStringLiteral("SELECT DISTINCT codigo FROM itp"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) l.kits->insert(q.Fields(0).AsInteger());
    }
    return l.kits->count(codigo) > 0;
}

void GaranteRotinasEstoque()
{
    static std::once_flag once;
    std::call_once(once, [] { RegistraRotinasEstoque(); });
}

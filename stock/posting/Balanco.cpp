/*
 * Keeps a branch's stock count sheet (ibalanco) and turns it into ledger movements.
 * est_BalancoInsere and est_BalancoPreencheFiltro put in lines holding a counted amount and its
 * difference from the balance; est_BalancoPosta posts the differences under one "BL-" document and
 * empties the sheet. It first tries a few joint statements and falls back to est_AtuEstoque line
 * by line. Filling, inserting and posting take the same branch lock, inside their transaction and
 * before reading the sheet. The remaining functions mostly build SQL text for lists and reports,
 * which the caller runs with the parameters named in it.
 */
#include "stock/posting/Balanco.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/RotinasEstoque.h"
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

// One lock per branch for its sheet.
constexpr qint64 kTravaBalanco = qint64(0x42414C41) << 16; // "BALA"

void travaPlanilha(int codfil)
{
    // The branch number sits below the 16 bits the base is shifted by, so branches up to 65535 get
    // keys of their own. An empty text means the database in use needs no such statement.
    const QString trava = Dados().dialeto().travaExclusiva(kTravaBalanco + codfil);
    if (!trava.isEmpty()) SQL_Consulta(trava);
}

// WHERE clause of one line (codfil :f, codigo :c, estoque :e, lote :l, and
// under size/colour control grade :g and cor :k).
QString filtroLinha(bool gradeCor)
{
    // Null and 0 count as the same lot, size or colour, so a line is found whichever of the two it
    // was stored with.
    QString w = QStringLiteral("codfil = :f AND codigo = :c AND estoque = :e AND COALESCE(lote, 0) = :l");
    if (gradeCor) w += QStringLiteral(" AND COALESCE(grade, 0) = :g AND COALESCE(cor, 0) = :k");
    return w;
}

ParametrosSql parametrosLinha(const LinhaBalanco &l, bool gradeCor)
{
    // The names have to match those in filtroLinha; size and colour are added under the same
    // condition that puts them in the filter.
    ParametrosSql p{{QStringLiteral("f"), SessaoAtual().codFilial},
                    {QStringLiteral("c"), l.codigo},
                    {QStringLiteral("e"), l.estoque.trimmed()},
                    {QStringLiteral("l"), l.lote}};
    if (gradeCor) {
        p << ParametroSql{QStringLiteral("g"), l.grade};
        p << ParametroSql{QStringLiteral("k"), l.cor};
    }
    return p;
}

} // namespace

Currency est_BalancoQuantidade(Currency digitada, const QString &tipoItem, Currency fatorCompra)
{
    if (tConfig::NaoCalcQuantTipo01()) return digitada;
    // Only a product of type 01 with a positive purchase factor is converted: 3 counted at a
    // factor of 12 become 36. Otherwise the typed quantity stands.
    if (tipoItem.trimmed() != QLatin1String("01") || fatorCompra <= Currency(0)) return digitada;
    return digitada * fatorCompra;
}

Currency est_BalancoQuantidadeProduto(int codigo, Currency digitada)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT tipo, fatorc FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    // An unknown product has no factor to apply, so the typed quantity is returned.
    if (q.IsEmpty()) return digitada;
    return est_BalancoQuantidade(digitada, q.Fields(0).AsString(), q.Fields(1).AsCurrency());
}

QString est_DocumentoBalanco(int numero)
{
    // Number 42 gives "BL-000042". The width is a minimum, so a longer number is not cut, and the
    // zeros make the documents sort by number up to six digits.
    return QStringLiteral("BL-%1").arg(numero, 6, 10, QLatin1Char('0'));
}

// Counts add up: with a balance of 10, a first count of 4 stores 4 and -6, and a further 5 stores
// 9 and -1. The balance is the caller's, normally from est_BalancoSaldo, and the new total is
// returned.
Currency est_BalancoInsere(const LinhaBalanco &linha, Currency quant, Currency saldo)
{
    const bool gradeCor = tConfig::Est_GradeCor();
    const ParametrosSql p = parametrosLinha(linha, gradeCor);
    TransacaoSql t;
    // Taken before the read, because two users counting the same new line could otherwise both
    // find it missing and both insert it. It also keeps a line from slipping in while the sheet is
    // being posted.
    travaPlanilha(SessaoAtual().codFilial);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT apurado FROM ibalanco WHERE ") + filtroLinha(gradeCor) +
                     Dados().dialeto().bloqueiaLinhas(),
                 p, &q);
    const bool existe = !q.IsEmpty();
    // A line not yet on the sheet starts from 0, so the same sum serves insert and update.
    const Currency apurado = (existe ? q.Fields(0).AsCurrency() : Currency(0)) + quant;
    const Currency diferenca = apurado - saldo;
    ParametrosSql w = p;
    w << ParametroSql{QStringLiteral("a"), QVariant::fromValue(apurado)};
    w << ParametroSql{QStringLiteral("d"), QVariant::fromValue(diferenca)};
    w << ParametroSql{QStringLiteral("u"), SessaoAtual().codUsuario};
    w << ParametroSql{QStringLiteral("t"), SQL_AcertaRelogio()};
    if (existe) {
        SQL_Executa(QStringLiteral("UPDATE ibalanco SET apurado = :a, diferenca = :d, coduser = :u, dtstatus = :t WHERE ") +
                        filtroLinha(gradeCor),
                    w);
    } else {
        // Under size/colour control both values are already in the list, so they are added only in
        // the other case. The INSERT names both columns either way.
        if (!gradeCor) {
            w << ParametroSql{QStringLiteral("g"), linha.grade};
            w << ParametroSql{QStringLiteral("k"), linha.cor};
        }
        SQL_Executa(QStringLiteral("INSERT INTO ibalanco (codigo, apurado, diferenca, estoque, codfil, coduser, dtstatus, "
                                   "grade, cor, lote) VALUES (:c, :a, :d, :e, :f, :u, :t, :g, :k, :l)"),
                    w);
    }
    t.Confirma();
    return apurado;
}

void est_BalancoApagaLinha(const LinhaBalanco &linha)
{
    const bool gradeCor = tConfig::Est_GradeCor();
    TransacaoSql t;
    // Without size/colour control the filter names neither, so this removes the product's lines of
    // that place and lot whatever size they hold.
    SQL_Executa(QStringLiteral("DELETE FROM ibalanco WHERE ") + filtroLinha(gradeCor), parametrosLinha(linha, gradeCor));
    t.Confirma();
}

void est_BalancoApagaTudo()
{
    TransacaoSql t;
    // Clears the whole branch, including lines other users counted.
    SQL_Executa(QStringLiteral("DELETE FROM ibalanco WHERE codfil = :f"), {{QStringLiteral("f"), SessaoAtual().codFilial}});
    t.Confirma();
}

int est_BalancoLinhas()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM ibalanco WHERE codfil = :f"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

namespace {

// A sheet line as the posting reads it, with its product's type (`existe`
// false: no product of that code).
struct LinhaPostagem
{
    // Size, colour, lot and user arrive as 0 where the sheet holds null.
    int codigo, grade, cor, lote, coduser;
    QString estoque;
    Currency diferenca;
    bool existe;
    QString tipoProduto;
};

// The balance row a line moves (size and colour only under that control).
using ChaveSaldo = std::tuple<int, int, int, int>;   // product, lot, size, colour

// The store or deposit kind est_AtuEstoque posts a place as, without
// locations: the first letter, "0" the store. Empty when it refuses it.
QString tipoDoLugar(const QString &estoque)
{
    // Repeats what est_AtuEstoque does without locations: "00" gives "L", "D" stays "D", and "12"
    // gives an empty text. If the two differed, the joint posting would accept places that the
    // line posting refuses.
    QString tipo = estoque.left(1);
    if (tipo == QLatin1String("0")) tipo = QStringLiteral("L");
    return tipo == QLatin1String("L") || tipo == QLatin1String("D") ? tipo : QString();
}

// The balance rows of the branch's sheet products, counted per key as a
// line's posting would find them: a lot 0 line finds the rows without lot;
// under size/colour control only rows of that size and colour.
std::map<ChaveSaldo, int> contaSaldos(int codfil, bool gradeCor)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, lote, grade, cor FROM estqt WHERE codfil = :f AND codprod IN "
                                "(SELECT codigo FROM ibalanco WHERE codfil = :f2)"),
                 {{QStringLiteral("f"), codfil}, {QStringLiteral("f2"), codfil}}, &q);
    std::map<ChaveSaldo, int> r;
    for (; !q.Eof(); q.Next()) {
        int lote = 0;
        if (!q.Fields(1).IsNull()) {
            lote = q.Fields(1).AsInteger();
            if (lote == 0) continue;   // found by no line: lot 0 means none
        }
        int grade = 0, cor = 0;
        if (gradeCor) {
            // A row with a null size or colour is left out because mesmoSaldo compares both with
            // plain equality and would not find it either.
            if (q.Fields(2).IsNull() || q.Fields(3).IsNull()) continue;
            grade = q.Fields(2).AsInteger();
            cor = q.Fields(3).AsInteger();
        }
        // A count above 1 tells the caller that a line's key does not lead to a single row.
        ++r[ChaveSaldo{q.Fields(0).AsInteger(), lote, grade, cor}];
    }
    return r;
}

// Conditions on a sheet line `b` and a balance row `alvo`: the same row, and
// a product that holds stock.
QString mesmoSaldo(const QString &alvo, bool gradeCor)
{
    // This is the SQL side of the key that contaSaldos counts by, so the two have to change
    // together. b.grade needs no COALESCE, because lines without a size have sent the posting to
    // the other path by then.
    QString w = QStringLiteral("%1.codprod = b.codigo AND %1.codfil = b.codfil AND ((COALESCE(b.lote, 0) = 0 AND %1.lote IS NULL) "
                               "OR (COALESCE(b.lote, 0) <> 0 AND %1.lote = b.lote))")
                    .arg(alvo);
    if (gradeCor) w += QStringLiteral(" AND %1.grade = b.grade AND %1.cor = COALESCE(b.cor, 0)").arg(alvo);
    return w;
}
// A null type counts as holding stock. The C++ side makes the same choice with TipoSemEstoque, and
// the two must agree, or a row would be created and not moved, or the reverse.
const QString kComEstoque = QStringLiteral("EXISTS (SELECT 1 FROM estoque t WHERE t.codigo = b.codigo AND (t.tipo IS NULL OR "
                                           "(t.tipo <> '07' AND t.tipo <> '08' AND t.tipo <> '09')))");
// Anything but "D" falls to the store, which is right only because postaEmConjunto has already
// turned away places that are neither.
const QString kTipoDaLinha = QStringLiteral("CASE WHEN SUBSTR(TRIM(b.estoque), 1, 1) = 'D' THEN 'D' ELSE 'L' END");

// Posts the branch's sheet as est_AtuEstoque line after line would leave
// the ledger and the balances, in a handful of statements: the balance rows
// still missing are created, each kind's rows move in one statement, and
// the ledger lines are written in the sheet's order with the balance each
// line left and the product's cost. False (nothing written) where a line
// needs what only the line-by-line posting does: quantities by location,
// a place or size it refuses, an unknown product, two lines on one balance,
// a line whose key finds more than one balance row.
bool postaEmConjunto(const QList<LinhaPostagem> &linhas, int codfil, const QString &docto, const QDateTime &data)
{
    // Balances by location live in further tables that the statements below do not touch.
    if (tConfig::EST_QUANTLOC()) return false;
    const bool gradeCor = tConfig::Est_GradeCor();
    // Without size/colour control both are set to 0 in the key, so two lines differing only in
    // size count as the same balance.
    const auto chave = [&](const LinhaPostagem &l) {
        return ChaveSaldo{l.codigo, l.lote, gradeCor ? l.grade : 0, gradeCor ? l.cor : 0};
    };
    // Remembers which column of which balance row is taken. A store line and a deposit line may
    // share a row, as they move different columns.
    std::set<std::pair<ChaveSaldo, QString>> colunas;
    bool deposito = false, loja = false;
    for (const LinhaPostagem &l : linhas) {
        const QString tipo = tipoDoLugar(l.estoque);
        // These lines are not refused here: returning false hands the sheet to est_AtuEstoque,
        // which gives its own message or error.
        if (tipo.isEmpty() || (gradeCor && l.grade == 0) || !l.existe) return false;
        // An UPDATE with FROM applies just one matching source row to each target, so of two lines
        // on the same column one difference would be lost.
        if (!colunas.insert({chave(l), tipo}).second) return false;
        // A product without stock still gets its ledger line further down, with balance 0, but no
        // balance row is looked for or moved.
        if (TipoSemEstoque(l.tipoProduto)) continue;
        (tipo == QLatin1String("D") ? deposito : loja) = true;
    }

    // the rows to create, each with the kind of its first line
    const bool postgres = Dados().dialeto().postgres();
    std::map<ChaveSaldo, int> saldos = contaSaldos(codfil, gradeCor);
    // Gives the keys without a balance row, or no list at all when a key finds several rows. It
    // reads saldos by reference, so calling it again after a recount gives the new answer.
    const auto faltantes = [&] {
        QList<std::pair<ChaveSaldo, bool>> r;
        std::set<ChaveSaldo> vistos;
        for (const LinhaPostagem &l : linhas) {
            if (TipoSemEstoque(l.tipoProduto)) continue;
            const ChaveSaldo k = chave(l);
            const auto achado = saldos.find(k);
            const int n = achado == saldos.end() ? 0 : achado->second;
            if (n > 1) return std::optional<QList<std::pair<ChaveSaldo, bool>>>();
            // Store and deposit lines of one product share a key, so vistos keeps the row from
            // being created twice; the first line decides its deposit flag.
            if (n == 0 && vistos.insert(k).second) {
                r.append({k, tipoDoLugar(l.estoque) == QLatin1String("D")});
            }
        }
        return std::optional(r);
    };
    auto novos = faltantes();
    if (!novos) return false;
    if (postgres && !novos->isEmpty()) {
        // whoever creates a product's balance row holds its lock (as the
        // line posting does): take them, then look again
        QList<int> produtos;
        for (const auto &n : *novos) produtos << std::get<0>(n.first);
        // Locks are taken in ascending product order and once per product, so that two sessions
        // needing the same products wait for each other instead of deadlocking.
        std::sort(produtos.begin(), produtos.end());
        produtos.erase(std::unique(produtos.begin(), produtos.end()), produtos.end());
        constexpr int kLote = 500;
        for (qsizetype i = 0; i < produtos.size(); i += kLote) {
            QStringList marcas;
            // The lock pair is a number for the branch and the product code. It has to be the pair
            // the line posting uses, or the two would not exclude each other.
            ParametrosSql p{{QStringLiteral("k"), qlonglong(31010000) + codfil}};
            for (qsizetype j = i; j < qMin(i + kLote, produtos.size()); ++j) {
                marcas << QStringLiteral(":p%1").arg(j - i);
                p << ParametroSql{QStringLiteral("p%1").arg(j - i), produtos[j]};
            }
            TQuery q;
            // COUNT makes the database call the lock function for each product and send back a
            // single row. These locks are held until the transaction ends.
            SQL_Consulta(QStringLiteral("SELECT COUNT(pg_advisory_xact_lock(CAST(:k AS INTEGER), CAST(codigo AS INTEGER))) FROM "
                                        "(SELECT codigo FROM estoque WHERE codigo IN (%1) ORDER BY codigo) x")
                             .arg(marcas.join(u',')),
                         p, &q);
        }
        // Another session may have created some of the rows between the first count and the locks,
        // so the list of missing rows is worked out again.
        saldos = contaSaldos(codfil, gradeCor);
        novos = faltantes();
        if (!novos) return false;
    }

    // The same instant goes into dt and, split into day, month and year, into the seal, so the two
    // agree.
    const QDateTime agora = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    // the rows start at 0 and move with the others below
    constexpr int kLinhasInsert = 200;
    // With size and colour a row binds five values, so a batch has at most 1002 with the two
    // shared ones.
    for (qsizetype i = 0; i < novos->size(); i += kLinhasInsert) {
        QStringList valores;
        ParametrosSql p{{QStringLiteral("f"), codfil}, {QStringLiteral("t"), agora}};
        for (qsizetype j = i; j < qMin(i + kLinhasInsert, novos->size()); ++j) {
            const auto &[k, dep] = (*novos)[j];
            const QString n = QString::number(j - i);
            valores << (gradeCor ? QStringLiteral("(:c%1, :f, 0, 0, :t, :a%1, :l%1, :g%1, :k%1)")
                                 : QStringLiteral("(:c%1, :f, 0, 0, :t, :a%1, :l%1)"))
                           .arg(n);
            // Lot 0 is stored as null, because that is how mesmoSaldo finds the row of a line
            // without lot; a stored 0 would be found by no line.
            p << ParametroSql{QStringLiteral("c") + n, std::get<0>(k)}
              << ParametroSql{QStringLiteral("a") + n, dep ? QVariant(QStringLiteral("S")) : QVariant()}
              << ParametroSql{QStringLiteral("l") + n, std::get<1>(k) == 0 ? QVariant() : QVariant(std::get<1>(k))};
            if (gradeCor) p << ParametroSql{QStringLiteral("g") + n, std::get<2>(k)} << ParametroSql{QStringLiteral("k") + n, std::get<3>(k)};
        }
        SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, dt, ativo, lote%1) VALUES ")
                            .arg(gradeCor ? QStringLiteral(", grade, cor") : QString()) +
                        valores.join(u','),
                    p);
    }

    // each kind's balance rows move by their lines' differences
    const ParametrosSql base{{QStringLiteral("f"), codfil}};
    // Store first, deposit second, in separate statements, since one row may have a line of each.
    // The second seal then includes the store quantity the first statement left.
    for (const bool dep : {false, true}) {
        if (!(dep ? deposito : loja)) continue;
        const QString col = dep ? QStringLiteral("qtd") : QStringLiteral("qtl");
        // The difference is added instead of writing the counted amount, so movements made after
        // the count are kept: counted 9 against 10 gives -1, and if one was sold meanwhile the
        // balance goes from 9 to 8.
        const QString novo = QStringLiteral("COALESCE(estqt.%1, 0) + b.diferenca").arg(col);
        ParametrosSql p = base;
        p << ParametroSql{QStringLiteral("t"), agora} << ParametroSql{QStringLiteral("dia"), agora.date().day()}
          << ParametroSql{QStringLiteral("mes"), agora.date().month()} << ParametroSql{QStringLiteral("ano"), agora.date().year()};
        // The seal is computed from the new quantity's expression, because inside the statement
        // the column still has its old value. The product test leaves out types that hold no
        // stock.
        SQL_Executa(QStringLiteral("UPDATE estqt SET %1 = %2, dt = :t, assinatura = %3 FROM ibalanco b WHERE b.codfil = :f AND "
                                   "%4 = '%5' AND %6 AND %7")
                        .arg(col, novo,
                             SQL_SeloSaldo(QStringLiteral("estqt.codprod"), QStringLiteral(":dia"), QStringLiteral(":mes"),
                                           QStringLiteral(":ano"), dep ? QStringLiteral("COALESCE(estqt.qtl, 0)") : novo,
                                           dep ? novo : QStringLiteral("COALESCE(estqt.qtd, 0)")),
                             kTipoDaLinha, dep ? QStringLiteral("D") : QStringLiteral("L"), mesmoSaldo(QStringLiteral("estqt"), gradeCor),
                             kComEstoque),
                    p);
    }

    // the ledger lines, in the sheet's order, with the balance left and the cost
    QString tabela = tConfig::CompraCustoPorFilial() ? SQL_TabelaEstoqueParam() : QStringLiteral(" estoque ");
    // The branch parameter in the table text gets a name of its own, bound separately below. With
    // the plain product table there is nothing to replace.
    tabela.replace(QStringLiteral(":codfil"), QStringLiteral(":codfiltab"));
    ParametrosSql p = base;
    p << ParametroSql{QStringLiteral("data"), data} << ParametroSql{QStringLiteral("movto"), QStringLiteral("BL")}
      << ParametroSql{QStringLiteral("processo"), docto} << ParametroSql{QStringLiteral("unitario"), QVariant::fromValue(Currency(0))}
      << ParametroSql{QStringLiteral("descacres"), QVariant::fromValue(Currency(0))}
      << ParametroSql{QStringLiteral("info"), QVariant(QString())};
    if (tConfig::CompraCustoPorFilial()) p << ParametroSql{QStringLiteral("codfiltab"), codfil};
    // Runs after the updates, so it reads the balance the line left. That holds because no two
    // lines share a column; otherwise both would show the final balance.
    const QString saldo = QStringLiteral("ROUND((SELECT CASE WHEN %1 = 'D' THEN q.qtd ELSE q.qtl END FROM estqt q WHERE %2), 4)")
                              .arg(kTipoDaLinha, mesmoSaldo(QStringLiteral("q"), gradeCor));
    // The ORDER BY matches the one est_BalancoPosta reads with, so lines enter the ledger in the
    // same order as in the line-by-line path. The join to estoque is there for sorting by name and
    // the type test does its own lookup. Lines with difference 0 are written too, which lets
    // reports tell a counted product from an uncounted one.
    SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, custo, "
                               "codfil, info, tipo, lote%1) "
                               "SELECT b.codigo, :data, :movto, :processo, b.diferenca, CASE WHEN %2 THEN %3 ELSE 0 END, :unitario, "
                               ":descacres, COALESCE(b.coduser, 0), (SELECT c.custo FROM %4 c WHERE c.codigo = b.codigo), b.codfil, "
                               ":info, %5, CASE WHEN COALESCE(b.lote, 0) = 0 THEN NULL ELSE b.lote END%6 "
                               "FROM ibalanco b LEFT JOIN estoque e ON e.codigo = b.codigo WHERE b.codfil = :f "
                               "ORDER BY e.nome, b.codigo, b.estoque, b.lote, b.grade, b.cor")
                    .arg(gradeCor ? QStringLiteral(", grade, cor") : QString(), kComEstoque, saldo, tabela, kTipoDaLinha,
                         gradeCor ? QStringLiteral(", COALESCE(b.grade, 0), COALESCE(b.cor, 0)") : QString()),
                p);

    if (gradeCor) {
        // every size and colour of a counted product's lot carries its seal
        const Dialeto &d = Dados().dialeto();
        // This seal uses the day, month and year of each row's own dt, since sizes that were not
        // counted keep their earlier date.
        SQL_Executa(QStringLiteral("UPDATE estqt SET assinatura = %1 WHERE codfil = :f AND EXISTS (SELECT 1 FROM ibalanco b WHERE "
                                   "b.codfil = estqt.codfil AND b.codigo = estqt.codprod AND ((COALESCE(b.lote, 0) = 0 AND "
                                   "estqt.lote IS NULL) OR (COALESCE(b.lote, 0) <> 0 AND estqt.lote = b.lote)) AND %2)")
                        .arg(SQL_SeloSaldo(QStringLiteral("codprod"), d.dia(QStringLiteral("dt")), d.mes(QStringLiteral("dt")),
                                           d.ano(QStringLiteral("dt")), QStringLiteral("COALESCE(qtl, 0)"),
                                           QStringLiteral("COALESCE(qtd, 0)")),
                             kComEstoque),
                    base);
    }
    return true;
}

} // namespace

int est_BalancoPosta(int numero)
{
    const int codfil = SessaoAtual().codFilial;
    TransacaoSql t;
    // Taken before the sheet is read, because the DELETE at the end clears the whole branch: a
    // line inserted in between would vanish without being posted.
    travaPlanilha(codfil);
    QList<LinhaPostagem> linhas;
    {
        TQuery q;
        // The joined product code is null when the product does not exist, which later becomes
        // existe = false. Such a line stays in the list so that the line posting can raise its
        // error.
        SQL_Consulta(QStringLiteral("SELECT b.codigo, COALESCE(b.grade, 0), COALESCE(b.cor, 0), COALESCE(b.lote, 0), "
                                    "COALESCE(b.coduser, 0), b.estoque, b.diferenca, e.codigo, e.tipo FROM ibalanco b "
                                    "LEFT JOIN estoque e ON e.codigo = b.codigo WHERE b.codfil = :f "
                                    "ORDER BY e.nome, b.codigo, b.estoque, b.lote, b.grade, b.cor"),
                     {{QStringLiteral("f"), codfil}}, &q);
        for (; !q.Eof(); q.Next())
            linhas << LinhaPostagem{q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger(),
                                    q.Fields(3).AsInteger(), q.Fields(4).AsInteger(), q.Fields(5).AsString().trimmed(),
                                    q.Fields(6).AsCurrency(), !q.Fields(7).IsNull(), q.Fields(8).AsString()};
    }
    // Stops before a document number is drawn, so an empty sheet uses none up.
    if (linhas.isEmpty()) Aviso(QStringLiteral("Registro de lançamento de item não encontrado."));

    // A number of 1 or more is the caller's choice and is used as given; otherwise the next one is
    // drawn from the BALANCO sequence.
    if (numero < 1) numero = SQL_PegaNumero(QStringLiteral("BALANCO"));
    const QString docto = est_DocumentoBalanco(numero);
    // One time for the whole document. est_SqlListaBalancos groups by document and time, so
    // differing times would split a count over several rows.
    const QDateTime agora = QDateTime::currentDateTime();
    if (!postaEmConjunto(linhas, codfil, docto, agora)) {
        for (const LinhaPostagem &l : linhas) {
            // The difference is posted, not the counted amount, at price 0 and in the name of the
            // user who counted the line.
            est_AtuEstoque(l.codigo, QStringLiteral("BL"), docto, agora, l.diferenca, l.grade, l.cor, l.lote, Currency(0),
                           Currency(0), l.estoque, l.coduser, QString());
        }
    }
    // every counted product's last count date, in one statement
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultbalanco = :d WHERE codigo IN (SELECT codigo FROM ibalanco WHERE codfil = :f)"),
                {{QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))}, {QStringLiteral("f"), codfil}});
    MsgStatusEscopo fechaStatus(QStringLiteral("Limpando a planilha."));
    // Has to come after the posting and the last count date, since both read the sheet.
    SQL_Executa(QStringLiteral("DELETE FROM ibalanco WHERE codfil = :f"), {{QStringLiteral("f"), codfil}});
    // Ledger, balances, count dates and the emptied sheet take effect together here.
    t.Confirma();
    return numero;
}

namespace {

bool ehLocal(const QString &estoque)
{
    const QString e = estoque.trimmed();
    // "05" is a location; "00", the store, and "D" are not.
    return e.size() == 2 && e != QLatin1String("00") && e.at(0).isDigit();
}

bool ehDeposito(const QString &estoque) { return estoque.trimmed() == QLatin1String("D"); }

// " [grade/cor]" (and the lot) of a line or ledger row: g, c, l aliases.
QString nomeComGradeLote(const QString &nome, const QString &grade, const QString &lote)
{
    QStringList partes{nome};
    if (tConfig::Est_GradeCor()) partes << grade;
    if (tConfig::EST_LOTE()) partes << lote;
    // With neither control in use the name goes back as it is, without a concatenation.
    return partes.size() == 1 ? nome : Dialeto::concatena(partes);
}

// The size/colour of the row `t`, closed by `fecho`.
QString gradeCor(const char *t, const char *fecho)
{
    // Expects the query to join the size table as g and the colour table as c. Nothing is added
    // when the row has no size.
    return QStringLiteral("CASE WHEN COALESCE(%1.grade, 0) > 0 THEN ' [' || COALESCE(g.nome, '') || '/' || COALESCE(c.nome, '') || '%2' "
                          "ELSE '' END")
        .arg(QLatin1String(t), QLatin1String(fecho));
}

// The product's name of the count line or ledger row `t` with its size/colour
// and its lot (" - Lote: ").
QString nomeDaLinha(const char *t)
{
    // Besides g and c the query needs the product as e and the lot as l.
    return nomeComGradeLote(QStringLiteral("e.nome"), gradeCor(t, " ]"),
                            QStringLiteral("CASE WHEN COALESCE(%1.lote, 0) > 0 THEN ' - Lote: ' || COALESCE(l.nome, '') ELSE '' END")
                                .arg(QLatin1String(t)));
}

// "code.name" of the user who wrote the row `t` (u the user).
QString usuarioDaLinha(const char *t)
{
    return Dialeto::concatena(
        {QStringLiteral("CAST(%1.coduser AS VARCHAR(6))").arg(QLatin1String(t)), QStringLiteral("'.'"), QStringLiteral("u.nome")});
}

} // namespace

Currency est_BalancoSaldo(int codigo, const QString &estoque, int grade, int cor)
{
    const int codfil = SessaoAtual().codFilial;
    TQuery q;
    // A numbered location has its quantities in a table of its own, by product and location only,
    // so size and colour play no part here.
    if (ehLocal(estoque)) {
        SQL_Consulta(QStringLiteral("SELECT SUM(quantd) FROM estlocqt WHERE codprod = :c AND codfil = :f AND codloc = :l"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), codfil}, {QStringLiteral("l"), estoque.trimmed().toInt()}},
                     &q);
        return q.IsEmpty() ? Currency(0) : q.Fields(0).AsCurrency();
    }
    const QString coluna = ehDeposito(estoque) ? QStringLiteral("qtd") : QStringLiteral("qtl");
    ParametrosSql p{{QStringLiteral("c"), codigo}, {QStringLiteral("f"), codfil}};
    QString sql = QStringLiteral("SELECT SUM(COALESCE(%1, 0)) FROM estqt WHERE codprod = :c AND codfil = :f").arg(coluna);
    // With size 0 the sum covers all sizes and colours of the product. Lots are added up in either
    // case.
    if (grade > 0) {
        sql += QStringLiteral(" AND grade = :g AND cor = :k");
        p << ParametroSql{QStringLiteral("g"), grade} << ParametroSql{QStringLiteral("k"), cor};
    }
    SQL_Consulta(sql, p, &q);
    return q.IsEmpty() ? Currency(0) : q.Fields(0).AsCurrency();
}

// Puts in lines counted as 0 with the whole balance as a negative difference: a balance of 7 gives
// -7. A product nobody counts afterwards is therefore posted down to zero, while counting 7 brings
// the difference back to 0.
int est_BalancoPreencheFiltro(FiltroBalanco filtro, int codigo, const QString &estoque)
{
    const int codfil = SessaoAtual().codFilial;
    const QString est = estoque.trimmed();
    const bool gradeCor = tConfig::Est_GradeCor();
    const bool lotes = tConfig::EST_LOTE();
    ParametrosSql p{{QStringLiteral("f"), codfil}, {QStringLiteral("e"), est}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                    {QStringLiteral("t"), SQL_AcertaRelogio()}};
    QString filtroSql;
    switch (filtro) {
    case FiltroBalanco::Geral: break;
    // Products carry only their subgroup, so the group is reached through it.
    case FiltroBalanco::Grupo: filtroSql = QStringLiteral(" AND e.subgrupo IN (SELECT codigo FROM subgrupo WHERE grupo = :x)"); break;
    case FiltroBalanco::Subgrupo: filtroSql = QStringLiteral(" AND e.subgrupo = :x"); break;
    case FiltroBalanco::Fabricante: filtroSql = QStringLiteral(" AND e.fabric = :x"); break;
    }
    // The general filter has no :x in its text, so the parameter is bound only for the others.
    if (filtro != FiltroBalanco::Geral) p << ParametroSql{QStringLiteral("x"), codigo};
    // the balance of each line: the location's quantity, else store or deposit
    QString saldo;
    if (ehLocal(est)) {
        saldo = QStringLiteral("(SELECT SUM(l.quantd) FROM estlocqt l WHERE l.codprod = e.codigo AND l.codfil = :f AND l.codloc = :n)");
        // The location number has its own parameter, because :e carries the place as text for the
        // sheet's column.
        p << ParametroSql{QStringLiteral("n"), est.toInt()};
    } else {
        // Summed because one group can take in several balance rows; null quantities count as 0.
        saldo = ehDeposito(est) ? QStringLiteral("SUM(COALESCE(q.qtd, 0))") : QStringLiteral("SUM(COALESCE(q.qtl, 0))");
    }
    // one line per product, lot and size/colour: balance rows of one key are
    // added (the sheet holds one line per key)
    const QString lote = lotes ? QStringLiteral("COALESCE(q.lote, 0)") : QStringLiteral("0");
    const QString grade = gradeCor ? QStringLiteral("q.grade") : QStringLiteral("0");
    const QString cor = gradeCor ? QStringLiteral("q.cor") : QStringLiteral("0");
    // Must name the same lot, size and colour expressions as the SELECT. Where a control is off,
    // the constant 0 is selected and the rows fall together.
    QString grupo = QStringLiteral("e.codigo");
    if (lotes) grupo += QStringLiteral(", COALESCE(q.lote, 0)");
    if (gradeCor) grupo += QStringLiteral(", q.grade, q.cor");
    // Under size/colour control a line needs a real size, since the posting refuses size 0, so
    // products without such a row are left out. Otherwise the outer join also brings in products
    // that have no balance row, with difference 0.
    const QString juncao = gradeCor ? QStringLiteral(" INNER JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :f AND COALESCE(q.grade, 0) > 0")
                                    : QStringLiteral(" LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :f");
    // Takes active products that are not yet on the branch's sheet. One existing line, in whatever
    // place or lot, is enough to skip the product, so filling again does not disturb what was
    // counted.
    const QString sql =
        QStringLiteral("INSERT INTO ibalanco (codigo, apurado, diferenca, estoque, codfil, coduser, dtstatus, grade, cor, lote) "
                       "SELECT e.codigo, 0, -COALESCE(%1, 0), :e, :f, :u, :t, %2, %3, %4 FROM estoque e%5 "
                       "WHERE e.situacao = 'A'%6 AND NOT EXISTS (SELECT 1 FROM ibalanco b WHERE b.codfil = :f AND b.codigo = e.codigo) "
                       "GROUP BY %7")
            .arg(saldo, grade, cor, lote, juncao, filtroSql, grupo);
    MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
    TransacaoSql t;
    // Keeps another user from adding a line between the NOT EXISTS test and the insert.
    travaPlanilha(codfil);
    // The number of lines added, 0 when the filter finds nothing new.
    const int n = SQL_Executa(sql, p);
    t.Confirma();
    return n;
}

QString est_SqlPlanilhaBalanco(const QString &ordem)
{
    // The balance at the time of counting is not stored but worked back: counted 9 with difference
    // -1 gives 10. The location is joined by number, and the CASE casts just places between '00'
    // and '99', so that "D" is never cast. ordem goes into the text as it stands and must be a
    // valid ORDER BY list over these aliases. The caller binds :f.
    return QStringLiteral("SELECT b.codigo AS codigo, b.lote AS lote, %1 AS nome, e.un AS un, b.apurado - b.diferenca AS estoqueatual, "
                          "b.apurado AS apurado, b.diferenca AS diferenca, b.estoque AS local, "
                          "CASE WHEN b.estoque = '00' THEN '00.INTERNO' ELSE b.estoque || '.' || COALESCE(lc.nome, '') END AS pontoestoque, "
                          "%2 AS usuario, b.dtstatus AS dtstatus, b.coduser AS coduser, b.grade AS grade, b.cor AS cor "
                          "FROM ibalanco b INNER JOIN estoque e ON e.codigo = b.codigo "
                          "LEFT JOIN grade g ON g.codigo = b.grade LEFT JOIN cor c ON c.codigo = b.cor "
                          "LEFT JOIN estlote l ON l.codigo = b.lote LEFT JOIN usuario u ON u.codigo = b.coduser "
                          "LEFT JOIN estloc lc ON lc.codigo = %3 "
                          "WHERE b.codfil = :f ORDER BY %4")
        .arg(nomeDaLinha("b"), usuarioDaLinha("b"),
             QStringLiteral("CASE WHEN b.estoque BETWEEN '00' AND '99' THEN CAST(b.estoque AS INTEGER) END"),
             ordem.isEmpty() ? QStringLiteral("e.nome, b.codigo, b.estoque") : ordem);
}

QString est_SqlBalancoPostado()
{
    // Built here and not through nomeDaLinha because this list closes the size bracket without a
    // space and puts the lot in brackets too.
    QStringList nome{QStringLiteral("e.nome")};
    if (tConfig::Est_GradeCor()) nome << gradeCor("r", "]");
    if (tConfig::EST_LOTE()) nome << QStringLiteral("CASE WHEN COALESCE(r.lote, 0) > 0 THEN ' [Lote: ' || COALESCE(l.nome, '') || '] ' ELSE '' END");
    // The earlier quantity is the balance after the line minus its movement: 9 less -1 gives 10.
    // The location comes from razalocdep by the ledger key; the outer join keeps lines posted
    // without one. The caller binds the document as :p and the branch as :f.
    return QStringLiteral("SELECT r.codigo AS codigo, %1 AS nome, r.saldo - r.quant AS qtanterior, r.saldo AS apurado, r.quant AS diferenca, "
                          "CASE WHEN r.tipo = 'L' THEN 'INTERNO' ELSE COALESCE(lc.nome, '') END AS pontoestoque, r.tipo AS tipo, "
                          "%2 AS usuario FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                          "LEFT JOIN grade g ON g.codigo = r.grade LEFT JOIN cor c ON c.codigo = r.cor "
                          "LEFT JOIN estlote l ON l.codigo = r.lote LEFT JOIN usuario u ON u.codigo = r.coduser "
                          "LEFT JOIN razalocdep rd ON rd.chavepri = r.chavepri LEFT JOIN estloc lc ON lc.codigo = rd.locdep "
                          "WHERE r.movto = 'BL' AND r.processo = :p AND r.codfil = :f ORDER BY e.nome, r.codigo")
        .arg(nome.size() == 1 ? nome[0] : Dialeto::concatena(nome),
             usuarioDaLinha("r"));
}

QString est_SqlBalancoGeral()
{
    // Same arithmetic and parameters as est_SqlBalancoPostado, with the unit in place of the stock
    // place.
    return QStringLiteral("SELECT r.codigo AS codigo, %1 AS nome, e.un AS un, r.saldo - r.quant AS qtanterior, "
                          "r.saldo AS apurado, r.quant AS diferenca, %2 AS usuario "
                          "FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                          "LEFT JOIN grade g ON g.codigo = r.grade LEFT JOIN cor c ON c.codigo = r.cor "
                          "LEFT JOIN estlote l ON l.codigo = r.lote LEFT JOIN usuario u ON u.codigo = r.coduser "
                          "WHERE r.movto = 'BL' AND r.processo = :p AND r.codfil = :f ORDER BY e.nome, r.codigo")
        .arg(nomeDaLinha("r"), usuarioDaLinha("r"));
}

QString est_SqlListaBalancos()
{
    // One row per document and posting time with its number of lines. Both ends of the period are
    // included, so :d2 needs the end of the day to cover its postings.
    return QStringLiteral("SELECT r.processo AS processo, r.data AS data, COUNT(*) AS \"Nº Itens\" FROM razaloja r "
                          "WHERE r.movto = 'BL' AND r.processo LIKE 'BL-%' AND r.data BETWEEN :d1 AND :d2 AND r.codfil = :f "
                          "GROUP BY r.processo, r.data ORDER BY r.processo");
}

namespace {

// Returns a condition on the product alias e and adds its :x to the caller's list in the same
// step, so the text and the parameters stay matched. An option outside 1 to 3 adds neither.
QString filtroRelat(const FiltroRelatBalanco &f, ParametrosSql &p)
{
    switch (f.opcao) {
    case 1:
        p << ParametroSql{QStringLiteral("x"), f.codigo};
        return QStringLiteral(" AND e.subgrupo IN (SELECT codigo FROM subgrupo WHERE grupo = :x)");
    case 2:
        p << ParametroSql{QStringLiteral("x"), f.codigo};
        return QStringLiteral(" AND e.subgrupo = :x");
    case 3:
        // Matches names that begin with the text; an empty description matches any name.
        p << ParametroSql{QStringLiteral("x"), f.descricao + QLatin1Char('%')};
        return QStringLiteral(" AND e.nome LIKE :x");
    default: return QString();
    }
}

} // namespace

QString est_SqlBalancoDiferenca(const QString &documento, const FiltroRelatBalanco &f, ParametrosSql &p)
{
    // Replaces whatever the caller had in the list, and has to run before filtroRelat adds its
    // parameter.
    p = {{QStringLiteral("p"), documento}, {QStringLiteral("f"), SessaoAtual().codFilial}};
    QString nome = QStringLiteral("e.nome");
    if (tConfig::Est_GradeCor()) nome = Dialeto::concatena({nome, gradeCor("r", "]")});
    // Lists only lines whose count differed, for products still active. Cost and sale value use
    // the product's present prices, not those of the posting day: a difference of -2 at cost 5
    // shows -10. The cost also comes from the product table when costs are kept per branch.
    return QStringLiteral("SELECT r.codigo AS codigo, %1 AS nome, e.un AS un, (r.quant - r.saldo) * -1 AS qtanterior, "
                          "r.saldo AS apurado, r.quant AS dif, e.custo * r.quant AS custofinal, e.venda * r.quant AS venda "
                          "FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                          "LEFT JOIN grade g ON g.codigo = r.grade LEFT JOIN cor c ON c.codigo = r.cor "
                          "WHERE r.movto = 'BL' AND r.processo = :p AND r.codfil = :f AND r.quant <> 0 AND e.situacao = 'A'%2 "
                          "ORDER BY e.nome, r.codigo")
        .arg(nome, filtroRelat(f, p));
}

QString est_SqlBalancoNaoLancados(const QString &documento, const FiltroRelatBalanco &f, ParametrosSql &p)
{
    p = {{QStringLiteral("p"), documento}, {QStringLiteral("f"), SessaoAtual().codFilial}};
    const bool gc = tConfig::Est_GradeCor();
    QString nome = QStringLiteral("e.nome");
    if (gc) nome = Dialeto::concatena({nome, gradeCor("q", "]")});
    // a size/colour is counted when the document holds its product, size and colour
    const QString fora = gc ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM razaloja r WHERE r.movto = 'BL' AND r.processo = :p "
                                             "AND r.codfil = :f AND r.codigo = e.codigo AND COALESCE(r.grade, 0) = COALESCE(q.grade, 0) "
                                             "AND COALESCE(r.cor, 0) = COALESCE(q.cor, 0))")
                            : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM razaloja r WHERE r.movto = 'BL' AND r.processo = :p "
                                             "AND r.codfil = :f AND r.codigo = e.codigo)");
    // Looks at store and deposit together. A product without a balance row counts as 0 and drops
    // out as well.
    const QString zerados = f.semZerados ? QStringLiteral(" AND COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) <> 0") : QString();
    // Gives one row per balance row of the branch, so a product with several lots appears several
    // times. The outer join keeps products that have no balance row at all.
    return QStringLiteral("SELECT e.codigo AS codigo, %1 AS nome, e.un AS un, q.qtl AS qtl, q.qtd AS qtd "
                          "FROM estoque e LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :f "
                          "LEFT JOIN grade g ON g.codigo = q.grade LEFT JOIN cor c ON c.codigo = q.cor "
                          "WHERE e.situacao = 'A'%2%3%4 ORDER BY e.nome, e.codigo")
        .arg(nome, filtroRelat(f, p), fora, zerados);
}

QString est_SqlListagemParaBalanco(const FiltroParaBalanco &f, ParametrosSql &p)
{
    p = {{QStringLiteral("f"), SessaoAtual().codFilial}};
    QString where;
    // Group is tested on the joined subgroup s, the others on the product itself. They share the
    // name :x because just one of them applies.
    switch (f.filtro) {
    case 1: where += QStringLiteral(" AND s.grupo = :x"); break;
    case 2: where += QStringLiteral(" AND e.subgrupo = :x"); break;
    case 3: where += QStringLiteral(" AND e.fornec = :x"); break;
    case 4: where += QStringLiteral(" AND e.fabric = :x"); break;
    default: break;
    }
    if (f.filtro > 0) p << ParametroSql{QStringLiteral("x"), f.codigo};
    // Any other value leaves active and inactive products in the list.
    if (f.situacao == 1) where += QStringLiteral(" AND e.situacao = 'A'");
    if (f.situacao == 2) where += QStringLiteral(" AND e.situacao = 'I'");
    QString lote = QStringLiteral("LEFT JOIN estlote l ON l.codigo = q.lote");
    if (f.lotes == 1) where += QStringLiteral(" AND COALESCE(l.flagbloqvenda, '') = ''");
    // Placed in the join and not in the WHERE, so that a balance row whose lot fails the test
    // stays with an empty l instead of disappearing; the next condition then tells it from a row
    // without lot.
    if (f.lotes == 2) lote += QStringLiteral(" AND l.flagbloqvenda = '1'");
    // rows of a lot that is not a show lot drop out; rows without lot stay
    if (f.lotes == 2) where += QStringLiteral(" AND (COALESCE(q.lote, 0) = 0 OR l.codigo IS NOT NULL)");
    // MAX only satisfies the grouping: each group has a single lot, size and colour, so the text
    // is the same in all its rows.
    const QString loteGrade =
        QStringLiteral("MAX(CASE WHEN COALESCE(q.lote, 0) > 0 THEN ' [Lote: ' || COALESCE(l.nome, '') || ']' ELSE '' END || "
                       "CASE WHEN COALESCE(q.grade, 0) > 0 THEN ' [' || COALESCE(g.nome, '') || '/' || COALESCE(c.nome, '') || ']' ELSE '' END)");
    // Shows one barcode per product, the highest that does not begin with F. Products without a
    // valid subgroup and group drop out through the inner joins, and so do rows of a lot marked
    // inactive. Quantities are summed per size, colour and lot, and are null for a product without
    // a balance row.
    return QStringLiteral("SELECT e.codigo AS codigo, (SELECT MAX(x.ean) FROM estcod x WHERE x.codigo = e.codigo AND x.ean NOT LIKE 'F%') AS ean, "
                          "MAX(e.nome) AS nome, %1 AS lotegrade, SUM(q.qtl) AS qtl, SUM(q.qtd) AS qtd, MAX(e.un) AS un "
                          "FROM estoque e INNER JOIN subgrupo s ON s.codigo = e.subgrupo INNER JOIN grupo gr ON gr.codigo = s.grupo "
                          "LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :f %2 "
                          "LEFT JOIN grade g ON g.codigo = q.grade LEFT JOIN cor c ON c.codigo = q.cor "
                          "WHERE e.codigo > 0 AND (COALESCE(q.lote, 0) = 0 OR COALESCE(l.inativar, '0') = '0')%3 "
                          "GROUP BY e.codigo, q.grade, q.cor, q.lote ORDER BY %4")
        .arg(loteGrade, lote, where, f.porNome ? QStringLiteral("MAX(e.nome), e.codigo") : QStringLiteral("e.codigo"));
}

/*
 * Brings stock to a wanted balance by posting the difference through est_AtuEstoque, never by
 * writing a balance itself. For a single count, est_ItemBalancoAvulso finds the product and its
 * balance at a location, and est_PostaBalancoAvulso posts counted minus balance. For a mass
 * zeroing, est_ZeraEstoque reads the matching balances into a list and posts the opposite of each
 * one. Each posting routine does its work in one transaction that ends with Confirma.
 */
#include "stock/posting/Zeragem.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QDateTime>
#include <QList>

// Reduces a location text to the key used for balances: "00.INTERNO" counts as the store and gives
// "L", "03.FUNDOS" gives "03". The comparison is case-sensitive.
QString est_LocalBalancoAvulso(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t.startsWith(QLatin1Char('L')) || t.startsWith(QLatin1String("00"))) return QStringLiteral("L");
    if (t.startsWith(QLatin1Char('D'))) return QStringLiteral("D");
    return t.left(2);
}

// Texts of seven or more characters are tried as a barcode first, then as a product code; shorter
// ones only as a code. "1234567" gets both tries, "123456" just the second. A 13-digit barcode
// that is not found also fails as a code, because it does not fit an int. On failure `item` is
// left untouched.
bool est_ItemBalancoAvulso(const QString &texto, const QString &tipo, ItemBalancoAvulso &item)
{
    const QString t = texto.trimmed();
    bool achou = t.size() >= 7 && est_PegaProduto(t, 0, true);
    if (!achou) {
        bool ok = false;
        const int c = t.toInt(&ok);
        achou = ok && c > 0 && est_PegaProduto(QString(), c, false);
        if (!achou) MsgAlerta(QStringLiteral("Não há mercadoria registrada com o código '%1'.").arg(t));
    }
    if (!achou) return false;
    // The lookup leaves its row in the shared StoredProc data set, so it must be read before
    // another product lookup replaces it.
    TDataSet &r = Dados().StoredProc().DataSet();
    r.First();
    item.codigo = r.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    item.nome = r.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    item.un = r.FieldByName(QStringLiteral("UN")).AsString().trimmed();
    const QString local = est_LocalBalancoAvulso(tipo);
    if (local == QLatin1String("L")) item.saldo = r.FieldByName(QStringLiteral("QUANTL")).AsCurrency();
    else if (local == QLatin1String("D")) item.saldo = r.FieldByName(QStringLiteral("QUANTD")).AsCurrency();
    else {
        // A numbered location has its balance in estlocqt: "03" becomes codloc 3, summed for the
        // session's branch.
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT SUM(quantd) FROM estlocqt WHERE codprod = :c AND codfil = :f AND codloc = :l"),
                     {{QStringLiteral("c"), item.codigo}, {QStringLiteral("f"), SessaoAtual().codFilial},
                      {QStringLiteral("l"), local.toInt()}},
                     &q);
        item.saldo = q.IsEmpty() ? Currency(0) : q.Fields(0).AsCurrency();
    }
    return true;
}

// `saldo` is the balance the caller worked with and is not read again. Counted 8 against 10 posts
// -2; if one unit was sold in between, the -2 still applies on top of that sale. A zero difference
// is posted too, and the count date is updated all the same.
Currency est_PostaBalancoAvulso(int codigo, const QString &tipo, Currency apurado, Currency saldo)
{
    if (codigo <= 0 || !est_PegaProduto(QString(), codigo, false))
        MsgAlertaAborta(QStringLiteral("Não há mercadoria registrada com o código '%1'.").arg(codigo));
    const Currency diferenca = apurado - saldo;
    TransacaoSql t;
    est_AtuEstoque(codigo, QStringLiteral("BL"), QString(), QDateTime::currentDateTime(), diferenca, 0, 0, 0, Currency(0),
                   Currency(0), tipo.trimmed(), SessaoAtual().codUsuario, QString());
    est_AtuDataBalanco(codigo);
    t.Confirma();
    return diferenca;
}

namespace {

// Each clause starts with AND and uses the alias e, so the caller's query needs a WHERE before it
// and the product table under that name. :x is added to `p` only when the clause uses it. Negativo
// gives no clause here because its test is on the quantity, which est_ZeraEstoque writes.
QString filtroZeragem(OpcaoZeragem opcao, int codigo, ParametrosSql &p)
{
    QString w;
    switch (opcao) {
    case OpcaoZeragem::Geral:
    case OpcaoZeragem::Negativo: return w;
    case OpcaoZeragem::Inativo: return QStringLiteral(" AND e.situacao = 'I'");
    case OpcaoZeragem::Grupo: w = QStringLiteral(" AND e.subgrupo IN (SELECT codigo FROM subgrupo WHERE grupo = :x)"); break;
    case OpcaoZeragem::Subgrupo: w = QStringLiteral(" AND e.subgrupo = :x"); break;
    case OpcaoZeragem::Colecao: w = QStringLiteral(" AND e.colecao = :x"); break;
    case OpcaoZeragem::Fornecedor: w = QStringLiteral(" AND e.fornec = :x"); break;
    case OpcaoZeragem::Fabricante: w = QStringLiteral(" AND e.fabric = :x"); break;
    }
    p << ParametroSql{QStringLiteral("x"), codigo};
    return w;
}

// One balance to be zeroed. Location reads fill `local` and leave grade, cor and lote at 0; the
// other reads do the reverse. le() fills it by position, so the order of the fields matters.
struct LinhaZera
{
    int codigo, grade, cor, lote, local;
    Currency quant, custo;
};

// Columns are read by position: product, location, quantity, cost with `porLocal`; otherwise
// product, quantity, cost, grade, cor, lote. A change to either SELECT must be matched here. The
// full list is built before returning, so posting does not run over an open cursor.
QList<LinhaZera> le(const QString &sql, const ParametrosSql &p, bool porLocal)
{
    TQuery q;
    SQL_Consulta(sql, p, &q);
    QList<LinhaZera> l;
    for (q.First(); !q.Eof(); q.Next()) {
        if (porLocal)
            l << LinhaZera{q.Fields(0).AsInteger(), 0, 0, 0, q.Fields(1).AsInteger(), q.Fields(2).AsCurrency(), q.Fields(3).AsCurrency()};
        else
            l << LinhaZera{q.Fields(0).AsInteger(), q.Fields(3).AsInteger(), q.Fields(4).AsInteger(), q.Fields(5).AsInteger(), 0,
                           q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency()};
    }
    return l;
}

} // namespace

// The location path serves only the deposit when EST_QUANTLOC is on; the store always goes through
// estqt. One number and one time mark all postings of a run.
int est_ZeraEstoque(bool deposito, OpcaoZeragem opcao, int codigo)
{
    const int codfil = SessaoAtual().codFilial;
    const int usuario = SessaoAtual().codUsuario;
    MsgStatusEscopo fecha;
    TransacaoSql t;
    const int numero = SQL_PegaNumero(QStringLiteral("BALZERA"));
    const QDateTime agora = QDateTime::currentDateTime();
    ParametrosSql p{{QStringLiteral("f"), codfil}};
    const QString filtro = filtroZeragem(opcao, codigo, p);
    if (tConfig::EST_QUANTLOC() && deposito) {
        // supplier and maker take every location row of their products, zero ones too
        QString quant = QStringLiteral(" AND l.quantd <> 0");
        if (opcao == OpcaoZeragem::Negativo) quant = QStringLiteral(" AND l.quantd < 0");
        if (opcao == OpcaoZeragem::Fornecedor || opcao == OpcaoZeragem::Fabricante) quant.clear();
        const QList<LinhaZera> linhas =
            le(QStringLiteral("SELECT l.codprod, l.codloc, l.quantd, e.custo FROM estlocqt l INNER JOIN %1 e ON e.codigo = l.codprod "
                              "WHERE l.codfil = :f%2%3 ORDER BY l.codprod, l.codloc")
                   .arg(SQL_TabelaEstoque().trimmed(), quant, filtro),
               p, true);
        // Number 42 gives "ZE-000042" here, posted as kind "BL"; the other path posts kind "ZE"
        // with plain "42".
        const QString docto = QStringLiteral("ZE-%1").arg(numero, 6, 10, QLatin1Char('0'));
        int i = 0;
        for (const LinhaZera &l : linhas) {
            MsgStatus(QStringLiteral("Aguarde, processando..."), linhas.isEmpty() ? 0 : int(100 * ++i / linhas.size()));
            // The negated balance cancels the row: 5 posts -5, and -4 posts +4. Location 3 is sent
            // as "03", the two-digit form est_LocalBalancoAvulso also yields.
            est_AtuEstoque(l.codigo, QStringLiteral("BL"), docto, agora, -l.quant, 0, 0, 0, l.custo, Currency(0),
                           QStringLiteral("%1").arg(l.local, 2, 10, QLatin1Char('0')), usuario, QString());
        }
    } else {
        const QString coluna = deposito ? QStringLiteral("q.qtd") : QStringLiteral("q.qtl");
        const QString quant = opcao == OpcaoZeragem::Negativo ? QStringLiteral(" AND %1 < 0").arg(coluna)
                                                              : QStringLiteral(" AND %1 <> 0").arg(coluna);
        // Each grade, cor and lote combination has its own balance and gets its own posting;
        // COALESCE turns a missing one into 0.
        const QList<LinhaZera> linhas =
            le(QStringLiteral("SELECT q.codprod, %1, e.custo, COALESCE(q.grade, 0), COALESCE(q.cor, 0), COALESCE(q.lote, 0) "
                              "FROM estqt q INNER JOIN %2 e ON e.codigo = q.codprod WHERE q.codfil = :f%3%4 "
                              "ORDER BY q.codprod, q.lote, q.grade, q.cor")
                   .arg(coluna, SQL_TabelaEstoque().trimmed(), quant, filtro),
               p, false);
        if (linhas.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
        const QString local = deposito ? QStringLiteral("D") : QStringLiteral("L");
        int i = 0;
        for (const LinhaZera &l : linhas) {
            MsgStatus(QStringLiteral("Aguarde, processando..."), int(100 * ++i / linhas.size()));
            est_AtuEstoque(l.codigo, QStringLiteral("ZE"), QString::number(numero), agora, -l.quant, l.grade, l.cor, l.lote, l.custo,
                           Currency(0), local, usuario, QString());
        }
    }
    // Confirmed only after the last row, so a failure halfway does not leave part of the products
    // zeroed.
    t.Confirma();
    return numero;
}

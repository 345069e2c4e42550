/*
 * Reads the management ledger for account statements and for the cash bulletin. An account is
 * reduced to a prefix, and sqlLinhas selects the closed lines in which either side begins with it;
 * each report supplies its own columns and works out which side of the line is the one being
 * reported. Balances do not come from those lines but from gr_saldo, as a period's movement in the
 * statement and as the latest stored balance in the bulletin.
 */
#include "finance/management/razao/ExtratoBoletim.h"

#include "finance/management/razao/PlanoContas.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"

#include <QHash>
#include <QMap>

namespace gerencial {

namespace {

QDateTime meiaNoite(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// "SUBSTR(expr, 1, n) = :p": the number begins with the prefix bound as :p (or another name:
// a name is bound once per statement)
QString comecaCom(const QString &expr, int n, const char *param = "p")
{
    return QStringLiteral("SUBSTR(%1, 1, %2) = :%3").arg(expr).arg(n).arg(QLatin1String(param));
}

// The lines of closed batches of the branch in the period whose first or
// second account begins with the prefix; `colunas` selected.
QString sqlLinhas(const QString &colunas, const QString &prefixo, const QDate &inicio, const QDate &fim, int centro,
                  int codfil, QList<QPair<QString, QVariant>> &params)
{
    const int n = int(prefixo.size());
    params = {{QStringLiteral("f"), codfil}, {QStringLiteral("d1"), meiaNoite(inicio)}, {QStringLiteral("d2"), meiaNoite(fim)},
              {QStringLiteral("p"), prefixo}, {QStringLiteral("p2"), prefixo}};
    QString sql = QStringLiteral("SELECT ") + colunas +
                  QStringLiteral(" FROM gr_arqi i JOIN gr_arq r ON r.codigo = i.codigo AND r.posicao = 'F' AND r.codfil = :f "
                                 "AND r.diario >= :d1 AND r.diario <= :d2 "
                                 "LEFT JOIN gr_placon p1 ON p1.codigo = i.conta1 LEFT JOIN gr_placon p2 ON p2.codigo = i.conta2 "
                                 "LEFT JOIN usuario u ON u.codigo = i.coduser WHERE i.posicao = 'F' AND (") +
                  comecaCom(QStringLiteral("p1.conta"), n) + QStringLiteral(" OR ") + comecaCom(QStringLiteral("p2.conta"), n, "p2") +
                  QStringLiteral(")");
    FiltroCodigo(sql, params, u"i.cntcusto", u"k", centro);
    return sql;
}

}  // namespace

// Cuts the number at its first empty level, so a group stands for everything beneath it:
// 1.02.00.00.00 gives 1.02, while 1.02.03.04.05 has no empty level and is used whole.
QString PrefixoExtrato(const QString &conta)
{
    const QString c = conta.trimmed();
    const int p = c.indexOf(QLatin1String(".00"));
    return p < 0 ? c : c.left(p);
}

QString SqlExtratoConta(const ParametrosExtrato &p, QList<QPair<QString, QVariant>> &params)
{
    const QString usuario = Dialeto::concatena({QStringLiteral("i.coduser"), QStringLiteral("'.'"), QStringLiteral("u.nome")});
    return sqlLinhas(QStringLiteral("i.codigo AS LOTE, r.diario, i.docto, i.historico, i.valor, ") + usuario +
                         QStringLiteral(" AS Usuario, i.dtstatus"),
                     PrefixoExtrato(p.conta), p.inicio, p.fim, p.centro, p.codfil, params) +
           QStringLiteral(" ORDER BY r.diario, i.codigo, i.seq");
}

// Gives the account one level below the prefix to which contaOrig belongs. With prefix 1.02, n is
// 4 + 3 = 7, so 1.02.03.04.05 keeps 1.02.03 and takes .00.00 from the mask, giving 1.02.03.00.00.
// A prefix that is already a full number, or an account of another length, returns the account
// unchanged.
QString SubContaExtrato(const QString &prefixo, const QString &contaOrig)
{
    static const QString zeros = QStringLiteral("0.00.00.00.00");
    const QString c = contaOrig.trimmed();
    const int n = int(prefixo.size()) + 3;
    if (n > zeros.size() || c.size() != zeros.size()) return c;
    return c.left(n) + zeros.mid(n);
}

QList<LinhaExtratoAnalitico> ExtratoAnalitico(const ParametrosExtrato &p)
{
    const QString prefixo = PrefixoExtrato(p.conta);
    // each account's movement in the period, over every branch
    QHash<QString, Currency> saldos;
    {
        ParametrosSql ps{{QStringLiteral("d1"), meiaNoite(p.inicio)}, {QStringLiteral("d2"), meiaNoite(p.fim)},
                         {QStringLiteral("p"), prefixo}};
        // This sum has no branch condition while the lines below are limited to p.codfil, so
        // saldoConta need not equal the total of the lines listed for the account.
        QString sql = QStringLiteral("SELECT conta, SUM(credito - debito) FROM gr_saldo WHERE dia >= :d1 AND dia <= :d2 AND ") +
                      comecaCom(QStringLiteral("conta"), int(prefixo.size()));
        FiltroCodigo(sql, ps, u"cntcusto", u"k", p.centro);
        TQuery q;
        SQL_Consulta(sql + QStringLiteral(" GROUP BY conta"), ps, &q);
        for (; !q.Eof(); q.Next()) saldos.insert(q.Fields(0).AsString().trimmed(), q.Fields(1).AsCurrency());
    }
    ParametrosSql ps;
    // The columns are read by position in the loop below, so the two must change together. There
    // is no ORDER BY, because the sort key contaOrig is only known after the side has been chosen.
    const QString sql = sqlLinhas(QStringLiteral("i.codigo, r.diario, i.docto, i.historico, i.valor, p1.conta, p1.nome, "
                                                 "p2.conta, p2.nome, i.seq"),
                                  prefixo, p.inicio, p.fim, p.centro, p.codfil, ps);
    TQuery q;
    SQL_Consulta(sql, ps, &q);
    QList<LinhaExtratoAnalitico> linhas;
    QHash<QString, QString> nomes;
    struct Chave { QString contaOrig; QDate dia; int lote, seq; };
    QList<Chave> chaves;
    for (; !q.Eof(); q.Next()) {
        LinhaExtratoAnalitico l;
        l.lote = q.Fields(0).AsInteger();
        l.diario = q.Fields(1).AsDate();
        l.docto = q.Fields(2).AsString().trimmed();
        l.historico = q.Fields(3).AsString().trimmed();
        l.valor = q.Fields(4).AsCurrency();
        const QString c1 = q.Fields(5).AsString().trimmed(), n1 = q.Fields(6).AsString().trimmed();
        const QString c2 = q.Fields(7).AsString().trimmed(), n2 = q.Fields(8).AsString().trimmed();
        // Decides which side is reported and which is the counterpart. When both accounts are
        // under the prefix the first one wins, so the line appears once and not under both.
        const bool primeiro = c1.left(prefixo.size()) == prefixo;
        l.contaOrig = primeiro ? c1 : c2;
        l.descContaOrig = primeiro ? n1 : n2;
        l.conta = primeiro ? c2 : c1;
        l.descConta = primeiro ? n2 : n1;
        l.subConta = SubContaExtrato(prefixo, l.contaOrig);
        // Names are kept by sub-account, so NomeDaConta is asked once for each and not for every
        // line.
        if (!nomes.contains(l.subConta)) nomes.insert(l.subConta, NomeDaConta(l.subConta));
        l.descSubConta = nomes.value(l.subConta);
        // An account without rows in gr_saldo for the period gets a zero movement.
        l.saldoConta = saldos.value(l.contaOrig);
        linhas << l;
        // chaves[i] belongs to linhas[i]; it also holds seq, which is needed for the sort. Both
        // lists must grow together, since the sort below works on indexes that are valid for
        // either.
        chaves << Chave{l.contaOrig, l.diario, l.lote, q.Fields(9).AsInteger()};
    }
    // by contaOrig (which keeps every group above it together), date, batch, line
    QList<int> ordem;
    for (int i = 0; i < linhas.size(); ++i) ordem << i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const Chave &x = chaves[a], &y = chaves[b];
        return std::tie(x.contaOrig, x.dia, x.lote, x.seq) < std::tie(y.contaOrig, y.dia, y.lote, y.seq);
    });
    QList<LinhaExtratoAnalitico> ordenadas;
    for (int i : ordem) ordenadas << linhas[i];
    return ordenadas;
}

// ---- cash bulletin ---------------------------------------------------------------------------

Currency SaldoContaBoletim(const QString &conta, const QDate &dia, bool antes, int centro, int codfil)
{
    const QString cmp = antes ? QStringLiteral("<") : QStringLiteral("<=");
    ParametrosSql ps{{QStringLiteral("c"), conta.trimmed()}, {QStringLiteral("f"), codfil}, {QStringLiteral("d"), meiaNoite(dia)}};
    // The inner query is tied to the centre of the outer row, so each centre finds its own last
    // day; one common last day would lose the centres without movement on it.
    QString sql = QStringLiteral("SELECT SUM(s.saldo) FROM gr_saldo s WHERE s.conta = :c AND s.codfil = :f AND s.dia = "
                                 "(SELECT MAX(x.dia) FROM gr_saldo x WHERE x.conta = s.conta AND x.codfil = s.codfil "
                                 "AND x.cntcusto = s.cntcusto AND x.dia %1 :d)")
                      .arg(cmp);
    FiltroCodigo(sql, ps, u"s.cntcusto", u"k", centro);
    TQuery q;
    SQL_Consulta(sql, ps, &q);
    return q.IsEmpty() ? Currency() : q.Fields(0).AsCurrency();
}

// A transfer between two accounts under the prefix carries its value in both columns, so it raises
// entradas and saidas alike and leaves their difference unchanged.
Currency Boletim::entradas() const
{
    Currency s;
    for (const LinhaBoletim &l : linhas) s += l.entrada;
    return s;
}

Currency Boletim::saidas() const
{
    Currency s;
    for (const LinhaBoletim &l : linhas) s += l.saida;
    return s;
}

// Builds the bulletin in three steps: the balances of the requested account, the lines of the
// period, then a table of accounts with opening and closing balances.
Boletim BoletimCaixa(const ParametrosBoletim &p)
{
    Boletim b;
    const QString conta = p.conta.trimmed();
    const QString prefixo = PrefixoConta(conta);
    // The opening balance stops before the first day and the closing one includes the last, so
    // their difference covers the whole period.
    b.saldoAnterior = SaldoContaBoletim(conta, p.inicio, true, p.centro, p.codfil);
    b.saldoFinal = SaldoContaBoletim(conta, p.fim, false, p.centro, p.codfil);

    ParametrosSql ps;
    const QString sql = sqlLinhas(QStringLiteral("i.docto, i.dtstatus, i.historico, p1.conta, p1.nome, p2.conta, p2.nome, "
                                                 "i.movto, i.valor"),
                                  prefixo, p.inicio, p.fim, p.centro, p.codfil, ps) +
                        QStringLiteral(" ORDER BY i.dtstatus, i.codigo, i.seq");
    TQuery q;
    SQL_Consulta(sql, ps, &q);
    QMap<QString, QString> contas;    // number -> name, in number order
    for (; !q.Eof(); q.Next()) {
        LinhaBoletim l;
        l.docto = q.Fields(0).AsString().trimmed();
        l.dtStatus = q.Fields(1).AsDateTime();
        l.historico = q.Fields(2).AsString().trimmed();
        l.conta1 = q.Fields(3).AsString().trimmed();
        l.descConta1 = q.Fields(4).AsString().trimmed();
        l.conta2 = q.Fields(5).AsString().trimmed();
        l.descConta2 = q.Fields(6).AsString().trimmed();
        l.movto = q.Fields(7).AsString().trimmed().toUpper();
        const Currency v = q.Fields(8).AsCurrency();
        // The blank test matters for lines whose account was not found in the chart: they must not
        // count as being under the prefix.
        const bool sob1 = !l.conta1.isEmpty() && l.conta1.startsWith(prefixo);
        const bool sob2 = !l.conta2.isEmpty() && l.conta2.startsWith(prefixo);
        const bool c = l.movto == u"C", d = l.movto == u"D";
        // movto is seen from the first account: C enters conta1 and leaves conta2, D does the
        // reverse. A C line of 100 whose second account alone is under the prefix is therefore a
        // saida of 100; with both under it, it is an entrada and a saida of 100.
        if ((sob1 && c) || (sob2 && d)) l.entrada = v;
        if ((sob1 && d) || (sob2 && c)) l.saida = v;
        if (sob1) contas.insert(l.conta1, l.descConta1);
        if (sob2) contas.insert(l.conta2, l.descConta2);
        b.linhas << l;
    }
    TQuery pl;
    // Adds the accounts of the chart that had no line in the period. The map is keyed by number,
    // so an account already met is not listed twice.
    SQL_Consulta(QStringLiteral("SELECT conta, nome FROM gr_placon WHERE ") + comecaCom(QStringLiteral("conta"), int(prefixo.size())),
                 {{QStringLiteral("p"), prefixo}}, &pl);
    for (; !pl.Eof(); pl.Next()) contas.insert(pl.Fields(0).AsString().trimmed(), pl.Fields(1).AsString().trimmed());
    for (auto it = contas.cbegin(); it != contas.cend(); ++it) {
        ContaBoletim c;
        c.conta = it.key();
        c.nome = it.value();
        // Two balance queries run for every account in the map, so the cost grows with the number
        // of accounts under the prefix.
        c.saldoAnt = SaldoContaBoletim(c.conta, p.inicio, true, p.centro, p.codfil);
        c.saldoAtual = SaldoContaBoletim(c.conta, p.fim, false, p.centro, p.codfil);
        c.movimento = c.saldoAtual - c.saldoAnt;
        // Tested before the account is appended, so the first of the list is bold, as is any group
        // account, recognised by an empty level.
        c.negrito = b.contas.isEmpty() || c.conta.contains(QLatin1String(".00"));
        b.contas << c;
    }
    return b;
}

QString ContaDoAtalho(int atalho)
{
    // Zero and negative shortcuts mean no account and are answered without a query.
    if (atalho <= 0) return QString();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT conta FROM gr_placon WHERE atalho = :a"), {{QStringLiteral("a"), atalho}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

}  // namespace gerencial

/*
 * Answers questions about the chart of accounts in gr_placon and keeps the apportionment of an
 * account among cost centres. The lookups trim the number they are given and report a missing row
 * as an empty text, 0 or false. The apportionment is read by RateioDaConta, replaced as a whole by
 * insereRateio inside the transaction of its two callers, and turned into amounts by
 * PartesDoRateio.
 */
#include "finance/management/razao/PlanoContas.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QSet>

namespace gerencial {

// Proposes the first free number one level below the account shown, or beside it when it is at the
// last level.
QString ContaProposta(const QString &mostrada)
{
    const QString c = mostrada.trimmed();
    if (c.isEmpty()) return QString();
    const int p = c.indexOf(QLatin1String(".00"));
    // "1.01.00.00.00" gives the prefix "1.01.", and "1.01.01.01.01", having no ".00", gives
    // "1.01.01.01.".
    const QString prefixo = p < 0 ? c.left(11) : c.left(p + 1);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT conta FROM gr_placon WHERE conta LIKE :p"),
                 {{QStringLiteral("p"), prefixo + QLatin1Char('%')}}, &q);
    QSet<QString> usadas;
    for (; !q.Eof(); q.Next()) usadas.insert(q.Fields(0).AsString().trimmed());
    // Fills gaps: with 01 and 03 taken it proposes 02. The zeros are cut at 13 characters, so
    // "1.01." and 1 make "1.01.01.00.00". When all 99 are taken the result is empty.
    for (int n = 1; n <= 99; ++n) {
        const QString candidata =
            (prefixo + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral(".00.00.00.00")).left(13);
        if (!usadas.contains(candidata)) return candidata;
    }
    return QString();
}

bool ContaTemSaldo(const QString &conta)
{
    TQuery q;
    // One row is enough, whatever its amount.
    SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT 1 FROM gr_saldo WHERE conta = :c"), 1),
                 {{QStringLiteral("c"), conta.trimmed()}}, &q);
    return !q.IsEmpty();
}

bool ContaEmUso(const QString &conta, int codigo)
{
    TQuery q;
    // The account's own code is excluded, so keeping its number is not a clash.
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM gr_placon WHERE conta = :c AND codigo <> :k"),
                 {{QStringLiteral("c"), conta.trimmed()}, {QStringLiteral("k"), codigo}}, &q);
    return q.Fields(0).AsInteger() > 0;
}

void LiberaAtalho(int atalho, int codigo)
{
    // Takes the shortcut away from every other account, so that it leads to one account at most.
    SQL_Executa(QStringLiteral("UPDATE gr_placon SET atalho = NULL WHERE atalho = :a AND codigo <> :k"),
                {{QStringLiteral("a"), atalho}, {QStringLiteral("k"), codigo}});
}

int CodigoDaConta(const QString &conta)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM gr_placon WHERE conta = :c"), {{QStringLiteral("c"), conta.trimmed()}},
                 &q);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

QString NumeroDaConta(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT conta FROM gr_placon WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QString MovtoPadraoConta(const QString &conta)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT movto FROM gr_placon WHERE conta = :c"), {{QStringLiteral("c"), conta.trimmed()}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed().toUpper();
}

QStringList AnaliticasAbaixo(const QString &conta, const QString &analiticas)
{
    const QString c = conta.trimmed();
    // A last-level account has nothing below it and stands for itself, even if absent from the
    // list.
    if (!c.contains(QLatin1String(".00"))) return {c};
    const QString prefixo = PrefixoConta(c);
    QStringList r;
    // Entries are compared as they stand, so the list must have no blanks around its semicolons.
    for (const QString &a : analiticas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (a.startsWith(prefixo)) r << a;
    return r;
}

QString NomeDaConta(const QString &conta)
{
    // Answered from the constant, without looking in gr_placon.
    if (conta.trimmed() == ContaSaldoInicial()) return QStringLiteral(" Saldo para aplicação inicial.");
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM gr_placon WHERE conta = :c"), {{QStringLiteral("c"), conta.trimmed()}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QString NomeDoCentro(int codigo, bool *achado)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM gr_cntcusto WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    // Tells a missing centre from one with an empty name; the pointer may be null.
    if (achado) *achado = !q.IsEmpty();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QList<ParteRateio> RateioDaConta(int codPlacon)
{
    TQuery q;
    // A part whose centre is gone stays, with an empty name, so the percentages still add up. The
    // order matters because PartesDoRateio puts the rounding difference on the last part.
    SQL_Consulta(QStringLiteral("SELECT r.porcentagemrateio, r.codcentrocusto, c.nome FROM gr_rateioplacon r "
                                "LEFT JOIN gr_cntcusto c ON c.codigo = r.codcentrocusto "
                                "WHERE r.codplacon = :c ORDER BY r.codigo"),
                 {{QStringLiteral("c"), codPlacon}}, &q);
    QList<ParteRateio> partes;
    for (; !q.Eof(); q.Next())
        partes << ParteRateio{q.Fields(0).AsCurrency(), q.Fields(1).AsInteger(), q.Fields(2).AsString().trimmed()};
    return partes;
}

namespace {

void insereRateio(int codPlacon, const QList<ParteRateio> &partes)
{
    // Replaces the old parts instead of merging. It opens no transaction, so a caller needs one to
    // avoid being left with the delete alone.
    SQL_Executa(QStringLiteral("DELETE FROM gr_rateioplacon WHERE codplacon = :c"), {{QStringLiteral("c"), codPlacon}});
    for (const ParteRateio &p : partes)
        SQL_Executa(QStringLiteral("INSERT INTO gr_rateioplacon (codplacon, porcentagemrateio, codcentrocusto) "
                                   "VALUES (:c, :p, :k)"),
                    {{QStringLiteral("c"), codPlacon}, {QStringLiteral("p"), QVariant::fromValue(p.porcentagem)},
                     {QStringLiteral("k"), p.centro}});
}

}  // namespace

void GravaRateioConta(int codPlacon, const QList<ParteRateio> &partes)
{
    if (partes.isEmpty()) MsgAlertaAborta(QStringLiteral("Sem Centro de Custo Incluído!"));
    Currency total;
    for (const ParteRateio &p : partes) total += p.porcentagem;
    // The comparison is exact: three parts of 33.33 make 99.99 and are refused, while 33.33, 33.33
    // and 33.34 pass.
    if (total != Currency(100)) MsgAlertaAborta(QStringLiteral("A porcentagem do rateio deve conter o total de 100%!"));
    TransacaoSql t;
    insereRateio(codPlacon, partes);
    t.Confirma();
}

void CopiaRateioConta(int origem, const QList<int> &destinos)
{
    TransacaoSql t;
    // Read once, before any writing. An origin without parts leaves the destinations without any.
    const QList<ParteRateio> partes = RateioDaConta(origem);
    // The origin may be among the destinations and is passed over.
    for (int d : destinos)
        if (d != origem) insereRateio(d, partes);
    t.Confirma();
}

QList<Currency> PartesDoRateio(Currency total, const QList<ParteRateio> &partes)
{
    // in cents, so that the parts shown add up to the total
    QList<Currency> valores;
    Currency soma;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        Currency parte = (total * partes[i].porcentagem / Currency(100)).rounded(2);
        soma += parte;
        // The sum already includes this part, so the difference is what rounding lost or gained.
        // For 10.00 by 33.33, 33.33 and 33.34, each part rounds to 3.33, the sum is 9.99 and the
        // last becomes 3.34.
        if (i + 1 == partes.size()) parte += total - soma;
        valores << parte;
    }
    return valores;
}

}  // namespace gerencial

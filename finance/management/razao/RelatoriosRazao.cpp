/*
 * Builds the balance statement of the ledger and the text file of its movements.
 * DemonstrativoSaldos gathers movements and balances in a temporary table, one kind of figure per
 * inserted row, and a final grouping folds them into one line per cost centre and account; the
 * small functions beside it give the title, columns, indentation and account filter.
 * RegistrosArquivoMovto turns the lines of closed batches into quoted records, which
 * GravaArquivoMovto then writes to disk.
 */
#include "finance/management/razao/RelatoriosRazao.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QSaveFile>
#include <QStringEncoder>

namespace gerencial {

namespace {

// The days of batches and balances are compared with date-times, so period bounds are midnights.
QDateTime meiaNoite(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

// The first zero group tells the level. "1.00.00.00.00" gets no mark, "1.01.00.00.00" gets "..",
// "1.01.01.00.00" gets "....."; levels 4 and 5 share the longest one.
QString MarcaNivel(const QString &conta)
{
    const QString c = conta.trimmed();
    if (c.mid(2, 2) == QLatin1String("00")) return QString();
    if (c.mid(5, 2) == QLatin1String("00")) return QStringLiteral(".. ");
    if (c.mid(8, 2) == QLatin1String("00")) return QStringLiteral("..... ");
    return QStringLiteral("......... ");
}

QString NomeImpresso(const QString &conta, const QString &nome, const QString &analiticas, bool *negrito)
{
    // Accounts that sum others are bold; analytic ones and the opening-balance counterpart are
    // not. The caller may pass null when the weight is of no interest.
    if (negrito) *negrito = !ContaAnalitica(analiticas, conta);
    return MarcaNivel(conta) + nome.trimmed();
}

// "1.01.00.00.00" becomes "1.01.%", which matches the account itself and all below it. A level-5
// account has no zero group and stays without wildcard, so LIKE finds just that one. Blank means
// no filter.
QString FiltroContaBalanco(const QString &conta)
{
    const QString c = conta.trimmed();
    if (c.isEmpty()) return QString();
    const int p = c.indexOf(QLatin1String(".00"));
    return p < 0 ? c : c.left(p + 1) + QLatin1Char('%');
}

// Each inserted row fills some of the figures and leaves the rest null; the last query sums them
// with nulls as zero. An account that did not move in the period still appears if it has an
// earlier balance.
QList<LinhaBalanco> DemonstrativoSaldos(const ParametrosBalanco &p)
{
    const QString t = SQL_NomeTabelaTemp();
    {
        // The table is created and confirmed in a transaction of its own, before the inserts.
        TransacaoSql tr;
        SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("CNTCUSTO NUMERIC(4,0), CNTCUSTONOME VARCHAR(40), CONTA CHAR(13), "
                                                              "DIA %1, SALDOANT NUMERIC(15,2), CREDITO NUMERIC(15,2), "
                                                              "DEBITO NUMERIC(15,2), SALDO NUMERIC(15,2)")
                                                   .arg(Dialeto::tipoDataHora())));
        tr.Confirma();
    }
    // Drops the table on each way out, exceptions included. It is declared after the creation, so
    // a failed creation drops nothing.
    struct Descarta {
        QString t;
        ~Descarta()
        {
            // An exception leaving a destructor would end the program, so a failed drop is
            // swallowed.
            try {
                SQL_Executa(QStringLiteral("DROP TABLE ") + t, false);
            } catch (...) {
            }
        }
    } descarta{t};

    // the general figures, then (grouped) one set per cost centre
    QList<int> centros{p.centro};
    // Grouping applies when no centre was chosen: with centres 1 and 2 the list is 0, 1, 2, where
    // 0 stands for the general figures.
    if (p.centro == 0 && p.agrupar) {
        TQuery k;
        SQL_Consulta(QStringLiteral("SELECT codigo FROM gr_cntcusto ORDER BY codigo"), &k);
        for (; !k.Eof(); k.Next()) centros << k.Fields(0).AsInteger();
    }
    for (int centro : centros) {
        // The general set writes the constants 0 and 'Geral' in place of the centre, so the final
        // grouping adds up all centres under one heading without mixing them with the sets per
        // centre.
        const QString cc = centro > 0 ? QStringLiteral("s.cntcusto, k.nome") : QStringLiteral("0, 'Geral'");
        const QString base = QStringLiteral(" FROM gr_saldo s LEFT JOIN gr_cntcusto k ON k.codigo = s.cntcusto "
                                            "WHERE s.codfil = :f")
            + (centro > 0 ? QStringLiteral(" AND s.cntcusto = :k") : QString());
        ParametrosSql par{{QStringLiteral("f"), p.codfil}};
        if (centro > 0) par.append({QStringLiteral("k"), centro});
        ParametrosSql mov = par;
        mov.append({QStringLiteral("d1"), meiaNoite(p.inicio)});
        mov.append({QStringLiteral("d2"), meiaNoite(p.fim)});
        SQL_Executa(QStringLiteral("INSERT INTO %1 (CNTCUSTO, CNTCUSTONOME, CONTA, DIA, CREDITO, DEBITO) SELECT %2, s.conta, "
                                   "s.dia, s.credito, s.debito")
                            .arg(t, cc)
                        + base + QStringLiteral(" AND s.dia >= :d1 AND s.dia <= :d2"),
                    mov);
        // the balance of the latest row of each account and cost centre up to a day
        auto saldoAte = [&](const QString &coluna, const QString &comparacao, const QDate &dia) {
            // The same day is bound under two names, one for each place it has in the statement.
            ParametrosSql q = par;
            q.append({QStringLiteral("da"), meiaNoite(dia)});
            q.append({QStringLiteral("db"), meiaNoite(dia)});
            // The latest day is sought per account and cost centre. If centre 1 last moved on day
            // 3 and centre 2 on day 9, both rows enter the general figure; a maximum over the
            // account alone would lose day 3. The last arg fills just the text it is attached to,
            // putting the comparison in both places.
            SQL_Executa(QStringLiteral("INSERT INTO %1 (CNTCUSTO, CNTCUSTONOME, CONTA, DIA, %2) SELECT %3, s.conta, s.dia, s.saldo")
                                .arg(t, coluna, cc)
                            + base + QStringLiteral(" AND s.dia %1 :da AND s.dia = (SELECT MAX(x.dia) FROM gr_saldo x "
                                                    "WHERE x.conta = s.conta AND x.cntcusto = s.cntcusto "
                                                    "AND x.codfil = s.codfil AND x.dia %1 :db)")
                                         .arg(comparacao),
                        q);
        };
        // The previous balance stops before the first day and the final one includes the last. For
        // days 5 to 20 with rows on days 2 and 10, SALDOANT comes from day 2 and SALDO from day
        // 10; with day 2 alone, both come from it.
        saldoAte(QStringLiteral("SALDOANT"), QStringLiteral("<"), p.inicio);
        saldoAte(QStringLiteral("SALDO"), QStringLiteral("<="), p.fim);
    }

    const QString filtro = FiltroContaBalanco(p.conta);
    ParametrosSql par;
    if (!filtro.isEmpty()) par.append({QStringLiteral("c"), filtro});
    TQuery q;
    // The inner join keeps accounts that are both in the chart and in the table. MAX over the
    // names just satisfies the grouping, while MAX over DIA gives the latest day among the rows
    // used. Centre 0 sorts first, so the general figures lead.
    SQL_Consulta(QStringLiteral("SELECT t.CNTCUSTO, MAX(t.CNTCUSTONOME), t.CONTA, MAX(p.nome), MAX(t.DIA), "
                                "SUM(COALESCE(t.SALDOANT, 0)), SUM(COALESCE(t.CREDITO, 0)), SUM(COALESCE(t.DEBITO, 0)), "
                                "SUM(COALESCE(t.SALDO, 0)) FROM gr_placon p JOIN %1 t ON t.CONTA = p.conta ")
                         .arg(t)
                     + (filtro.isEmpty() ? QString() : QStringLiteral("WHERE p.conta LIKE :c "))
                     + QStringLiteral("GROUP BY t.CNTCUSTO, t.CONTA ORDER BY t.CNTCUSTO, t.CONTA"),
                 par, &q);
    QList<LinhaBalanco> linhas;
    for (; !q.Eof(); q.Next()) {
        LinhaBalanco l;
        l.centro = q.Fields(0).AsInteger();
        l.nomeCentro = q.Fields(1).AsString().trimmed();
        l.conta = q.Fields(2).AsString().trimmed();
        l.nome = q.Fields(3).AsString().trimmed();
        l.dia = q.Fields(4).AsDateTime().date();
        l.saldoAnt = q.Fields(5).AsCurrency();
        l.credito = q.Fields(6).AsCurrency();
        l.debito = q.Fields(7).AsCurrency();
        // Net movement of the period, negative when debits exceed credits.
        l.valor = l.credito - l.debito;
        l.saldo = q.Fields(8).AsCurrency();
        linhas << l;
    }
    return linhas;
}

QString TituloDemonstrativo(const QDate &inicio, const QDate &fim, const QString &conta, const QString &nome)
{
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    QString t = QStringLiteral("Listagem do Demonstrativo de Saldos");
    // Qt counts Monday as 1 and Sunday as 7; the formula turns that into Sunday 1, Monday 2, up to
    // Saturday 7.
    if (inicio == fim)
        t += QStringLiteral(" de ") + inicio.toString(fmt) + QStringLiteral(" (") + RetornarSemana(inicio.dayOfWeek() % 7 + 1)
            + QStringLiteral(") ");
    else
        t += QStringLiteral(" entre ") + inicio.toString(fmt) + QStringLiteral(" e ") + fim.toString(fmt);
    if (!conta.trimmed().isEmpty()) t += QStringLiteral(" :: Conta: ") + conta + QStringLiteral(" - ") + nome;
    return t;
}

// Either flag alone leaves its own column, both together leave the two, and none shows value and
// balance beside the columns the struct has on by default.
ColunasBalanco ColunasDemonstrativo(bool somenteSaldo, bool somenteValor)
{
    ColunasBalanco c;
    if (somenteSaldo || somenteValor) c.saldoAnt = c.credito = c.debito = false;
    c.valor = somenteValor || !somenteSaldo;
    c.saldo = somenteSaldo || !somenteValor;
    return c;
}

// ---- movement file -----------------------------------------------------------------------------

QString CampoArquivoMovto(const QString &valor)
{
    // Inner quotes are doubled, so a comma or quote in the text cannot end the field: a "b" is
    // written as "a ""b""".
    return QLatin1Char('"') + QString(valor).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

namespace {

// An account without shortcut gives an empty field, not a zero.
QString atalho(const TField &f) { return f.IsNull() || f.AsInteger() == 0 ? QString() : QString::number(f.AsInteger()); }

}  // namespace

// Takes the main lines of one account; those tied to a main line by id_vinc are written with it. A
// line without ties gives one record holding both accounts. One with ties gives a record per
// counterpart and a closing record for the account itself, all carrying the main line's id.
QStringList RegistrosArquivoMovto(const QDate &inicio, const QDate &fim, int conta, int codfil)
{
    TQuery q;
    // The period goes by the batch's day and ends before the day after `fim`, so the last day
    // counts whole. The date written in the record is the line's own dtstatus.
    SQL_Consulta(QStringLiteral("SELECT i.id, p1.atalho, p2.atalho, i.movto, i.dtstatus, i.valor, i.historico, p1.nome "
                                "FROM gr_arqi i JOIN gr_arq a ON a.codigo = i.codigo "
                                "JOIN gr_placon p1 ON p1.codigo = i.conta1 JOIN gr_placon p2 ON p2.codigo = i.conta2 "
                                "WHERE a.codfil = :f AND a.posicao = 'F' AND a.diario >= :d1 AND a.diario < :d2 "
                                "AND i.posicao = 'F' AND i.conta1 = :c AND COALESCE(i.id_vinc, 0) <= 0 ORDER BY i.id"),
                 {{QStringLiteral("f"), codfil}, {QStringLiteral("d1"), meiaNoite(inicio)},
                  {QStringLiteral("d2"), meiaNoite(fim.addDays(1))}, {QStringLiteral("c"), conta}},
                 &q);
    auto linha = [](const QStringList &campos) {
        QStringList s;
        for (const QString &c : campos) s << CampoArquivoMovto(c);
        return s.join(QLatin1Char(','));
    };
    // Fields in order: empty, credit shortcut, debit shortcut, date, value, empty, history, id.
    auto reg = [&](const QString &cr, const QString &db, const QDateTime &d, Currency v, const QString &h, int id) {
        return linha({QString(), cr, db, d.date().toString(QStringLiteral("dd/MM/yyyy")), CurrToStr2(v), QString(), h,
                      QString::number(id)});
    };
    QStringList registros;
    for (; !q.Eof(); q.Next()) {
        const int id = q.Fields(0).AsInteger();
        const QString a1 = atalho(q.Fields(1)), a2 = atalho(q.Fields(2));
        const QString m = q.Fields(3).AsString().trimmed().toUpper();
        const QDateTime data = q.Fields(4).AsDateTime();
        const Currency valor = q.Fields(5).AsCurrency();
        const QString historico = q.Fields(6).AsString().trimmed();
        TQuery v;
        SQL_Consulta(QStringLiteral("SELECT p2.atalho, i.movto, i.dtstatus, i.valor, i.historico, i.flagdesc FROM gr_arqi i "
                                    "LEFT JOIN gr_placon p2 ON p2.codigo = i.conta2 "
                                    "WHERE i.posicao = 'F' AND i.id_vinc = :id ORDER BY i.id"),
                     {{QStringLiteral("id"), id}}, &v);
        if (v.IsEmpty()) {
            // The second account takes the side opposite to the movement, as in the posting of
            // balances: on "D" the first account goes to the debit field and the second to the
            // credit one.
            registros << (m == QLatin1String("D") ? reg(a2, a1, data, valor, historico, id) : reg(a1, a2, data, valor, historico, id));
            continue;
        }
        // With tied lines each counterpart stands alone on its side, and the other field is left
        // empty until the closing record.
        registros << reg(m == QLatin1String("D") ? a2 : QString(), m == QLatin1String("C") ? a2 : QString(), data, valor,
                         historico, id);
        Currency total = valor;
        QDateTime ultima = data;
        for (; !v.Eof(); v.Next()) {
            const QString b2 = atalho(v.Fields(0));
            const QString mk = v.Fields(1).AsString().trimmed().toUpper();
            ultima = v.Fields(2).AsDateTime();
            const Currency vk = v.Fields(3).AsCurrency();
            registros << reg(mk == QLatin1String("D") ? b2 : QString(), mk == QLatin1String("C") ? b2 : QString(), ultima, vk,
                             v.Fields(4).AsString().trimmed(), id);
            // Tied lines flagged as discount reduce the total: a main line of 100, a tied one of
            // 20 and a discount of 5 close at 115.
            total += v.Fields(5).AsString().trimmed() == QLatin1String("1") ? -vk : vk;
        }
        // Balances the group: the main account on its own side with the total, dated as the last
        // tied line and with the account's name as history.
        registros << reg(m != QLatin1String("D") ? a1 : QString(), m == QLatin1String("D") ? a1 : QString(), ultima, total,
                         q.Fields(7).AsString().trimmed(), id);
    }
    return registros;
}

QString GravaArquivoMovto(const QStringList &registros, const QString &pasta, const QDateTime &quando)
{
    // The result is not tested; a folder that could not be made shows as a failed open below.
    QDir().mkpath(pasta);
    // The name goes down to the second; a second file with the same time in the same folder
    // replaces the first.
    const QString caminho = QDir(pasta).filePath(QStringLiteral("MovtoGerencial-") + quando.toString(QStringLiteral("dd-MM-yyyy-HHmmss"))
                                                 + QStringLiteral(".txt"));
    // built whole under a temporary name: a failed save leaves no half file
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo %1.\n%2").arg(caminho, f.errorString()));
    QStringEncoder latin1(QStringConverter::Latin1);
    // One record per line in Latin-1 with CR LF. Writes are not checked one by one, since commit
    // fails if an earlier write did.
    for (const QString &r : registros) f.write(latin1(r + QStringLiteral("\r\n")));
    if (!f.commit()) MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo %1.\n%2").arg(caminho, f.errorString()));
    return caminho;
}

}  // namespace gerencial

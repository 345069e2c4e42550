/*
 * Keeps the daily balances in gr_saldo in step with the closed batches and writes the lines of
 * open ones. An account number is five groups in 13 characters, and its parent, prefix and place
 * in the analytic list are worked out from that text. AlternaPosicaoLote drives the posting: it
 * locks the branch, flips the batch's position, deletes the balances from the batch's day on and
 * reposts the closed batches through EncerrarLote, which calls AtualizaSaldoConta for both
 * accounts of a line. GravaLinhaLote touches no balance; its lines count once the batch is closed.
 */
#include "finance/management/razao/RazaoGerencial.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDateTime>

namespace gerencial {

namespace {

// Advisory-lock keys of the ledger: "GR" and the branch in the low half.
constexpr qint64 kTravaRazao = qint64(0x4752) << 32;

// gr_saldo.dia is matched by equality, so the reads and writes here must agree on one time of day:
// midnight.
QVariant Dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Numbers are compared, searched and joined as text, so padding blanks would break the prefix and
// list matches.
QString Aparada(const QString &conta) { return conta.trimmed(); }

}  // namespace

// Cuts the zero groups, drops the last group left and pads back to 13 characters: "1.01.01.00.00"
// becomes "1.01.01", then "1.01", then "1.01.00.00.00".
QString ContaPai(const QString &conta)
{
    QString c = Aparada(conta);
    const int p = c.indexOf(QLatin1String(".00"));
    if (p >= 0) c.truncate(p);
    // A level-1 account is a single character by now, so nothing is dropped and the padding gives
    // the same number back. AtualizaSaldoConta ends its climb on that.
    if (c.size() > 1) c.chop(3);
    return (c + QStringLiteral(".00.00.00.00")).left(13);
}

QString PrefixoConta(const QString &conta)
{
    const QString c = Aparada(conta);
    const int p = c.indexOf(QLatin1String(".00"));
    // The dot is kept so that the prefix ends on a group boundary: "1." cannot match a number
    // starting with "10.".
    return p < 0 ? c : c.left(p + 1);
}

// An account is analytic when the number that follows it in order is not below it, so one look
// ahead is enough, but only if the input is sorted. From "1.00.00.00.00", "1.01.00.00.00",
// "1.01.01.00.00" the list is "1.01.01.00.00;".
QString ContasAnaliticas(const QStringList &contasEmOrdem)
{
    QString lista;
    for (qsizetype i = 0; i < contasEmOrdem.size(); ++i) {
        const QString c = Aparada(contasEmOrdem[i]);
        if (i + 1 < contasEmOrdem.size()) {
            const QString seguinte = Aparada(contasEmOrdem[i + 1]);
            // A level-5 account is its own prefix; without the inequality test a repeated number
            // would pass for its own child and drop out.
            if (seguinte != c && seguinte.startsWith(PrefixoConta(c)))
                continue;
        }
        lista += c + QLatin1Char(';');
    }
    return lista;
}

QString ContasAnaliticas()
{
    TQuery q;
    // The binary order makes the database sort as the look-ahead expects, with children right
    // after their parent whatever the collation. Inactive accounts are left out, so an account
    // whose children are all inactive counts as analytic.
    SQL_Consulta(QStringLiteral("SELECT conta FROM gr_placon WHERE COALESCE(inativar, '0') <> '1' ORDER BY ")
                     + Dados().dialeto().binario(QStringLiteral("conta")),
                 &q);
    QStringList contas;
    for (; !q.Eof(); q.Next()) contas << q.Fields(0).AsString();
    return ContasAnaliticas(contas);
}

bool ContaAnalitica(const QString &lista, const QString &conta)
{
    const QString c = Aparada(conta);
    if (c.isEmpty()) return false;
    if (c == ContaSaldoInicial()) return true;
    // The semicolons on both sides make the match whole: a part of a number is not found, and the
    // one added in front lets the first entry match too.
    return (QLatin1Char(';') + lista).contains(QLatin1Char(';') + c + QLatin1Char(';'));
}

// Credit raises the balance and debit lowers it. A debit of 100 on "1.01.01.00.00" adds 100 to
// debito and takes 100 from saldo there, in "1.01.00.00.00" and in "1.00.00.00.00". A negative
// value undoes an earlier posting. Rows of later days are not touched, so postings must come in
// day order.
void AtualizaSaldoConta(const QString &conta, const QString &movto, int cntCusto, Currency valor, const QDate &dia,
                        int codfil)
{
    QString a = Aparada(conta);
    if (a.isEmpty()) return;
    const bool debito = movto.trimmed().toUpper() == QLatin1String("D");
    const Currency deb = debito ? valor : Currency();
    const Currency cred = debito ? Currency() : valor;
    const Currency variacao = debito ? -valor : valor;
    const QVariant d = Dia(dia);
    const QString atualiza = debito
        ? QStringLiteral("UPDATE gr_saldo SET saldo = saldo + :v, debito = debito + :m "
                         "WHERE conta = :a AND dia = :d AND cntcusto = :k AND codfil = :b")
        : QStringLiteral("UPDATE gr_saldo SET saldo = saldo + :v, credito = credito + :m "
                         "WHERE conta = :a AND dia = :d AND cntcusto = :k AND codfil = :b");
    // Numbers already posted, between semicolons. The climb stops when the parent is among them,
    // as happens at level 1.
    QString visitadas = QStringLiteral(";");
    for (;;) {
        visitadas += a + QLatin1Char(';');
        const int n = SQL_Executa(atualiza, {{QStringLiteral("v"), QVariant::fromValue(variacao)},
                                             {QStringLiteral("m"), QVariant::fromValue(valor)},
                                             {QStringLiteral("a"), a}, {QStringLiteral("d"), d},
                                             {QStringLiteral("k"), cntCusto}, {QStringLiteral("b"), codfil}});
        // No row yet for this account, day, cost centre and branch: one is created that starts
        // from the balance of the latest earlier day, or from zero. With 300 on day 3, a credit of
        // 50 on day 5 opens day 5 at 350.
        if (n == 0) {
            TQuery q;
            SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT saldo FROM gr_saldo WHERE conta = :a AND cntcusto = :k "
                                                        "AND codfil = :b AND dia < :d ORDER BY dia DESC"), 1),
                         {{QStringLiteral("a"), a}, {QStringLiteral("k"), cntCusto}, {QStringLiteral("b"), codfil},
                          {QStringLiteral("d"), d}},
                         &q);
            const Currency anterior = q.IsEmpty() ? Currency() : q.Fields(0).AsCurrency();
            SQL_Executa(QStringLiteral("INSERT INTO gr_saldo (seq, conta, dia, debito, credito, saldo, codfil, cntcusto) "
                                       "VALUES (:s, :a, :d, :db, :cr, :sd, :b, :k)"),
                        {{QStringLiteral("s"), SQL_PegaNumero(QStringLiteral("GR_SALDO"))}, {QStringLiteral("a"), a},
                         {QStringLiteral("d"), d}, {QStringLiteral("db"), QVariant::fromValue(deb)},
                         {QStringLiteral("cr"), QVariant::fromValue(cred)},
                         {QStringLiteral("sd"), QVariant::fromValue(anterior + variacao)},
                         {QStringLiteral("b"), codfil}, {QStringLiteral("k"), cntCusto}});
        }
        a = ContaPai(a);
        if (visitadas.contains(QLatin1Char(';') + a + QLatin1Char(';'))) break;
    }
}

// Posts each line twice, with its movement on conta1 and the opposite one on conta2, so the two
// sides cancel out. Undoing keeps the movements and negates the value. An unknown batch is
// ignored. It opens no transaction and takes no lock; AlternaPosicaoLote does both before calling
// it.
void EncerrarLote(int lote, bool encerrar)
{
    TQuery arq;
    SQL_Consulta(QStringLiteral("SELECT codfil, diario FROM gr_arq WHERE codigo = :c"), {{QStringLiteral("c"), lote}}, &arq);
    if (arq.IsEmpty()) return;
    const int codfil = arq.Fields(0).AsInteger();
    const QDate dia = arq.Fields(1).AsDateTime().date();

    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT p1.conta AS conta1, p2.conta AS conta2, i.movto, i.valor, i.cntcusto "
                                "FROM gr_arqi i LEFT JOIN gr_placon p1 ON p1.codigo = i.conta1 "
                                "LEFT JOIN gr_placon p2 ON p2.codigo = i.conta2 "
                                "WHERE i.codigo = :c AND i.posicao = 'F' ORDER BY i.seq"),
                 {{QStringLiteral("c"), lote}}, &q);
    for (; !q.Eof(); q.Next()) {
        // The check comes line by line, so an abort here can follow lines already posted; undoing
        // those is up to the surrounding transaction.
        const QString m = q.Fields(2).AsString().trimmed().toUpper();
        if (m != QLatin1String("C") && m != QLatin1String("D"))
            MsgAlertaAborta(QStringLiteral("Movimento inválido ao processar o resultado na conta: '%1'.\n"
                                           "Não é possível concluir a solicitação").arg(m));
        const Currency v = encerrar ? q.Fields(3).AsCurrency() : -q.Fields(3).AsCurrency();
        // A line without cost centre goes to centre 1, the default of LinhaLote.
        const int k = q.Fields(4).IsNull() ? 1 : q.Fields(4).AsInteger();
        AtualizaSaldoConta(q.Fields(0).AsString(), m, k, v, dia, codfil);
        AtualizaSaldoConta(q.Fields(1).AsString(), m == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"), k,
                           v, dia, codfil);
    }
}

void TravaRazaoFilial(int codfil)
{
    const QString sql = Dados().dialeto().travaExclusiva(kTravaRazao + codfil);
    // A dialect that returns no SQL for the lock gets no query.
    if (!sql.isEmpty()) SQL_Consulta(sql);
}

QString AlternaPosicaoLote(int lote, int codUser)
{
    TransacaoSql t;
    TQuery arq;
    // This read only tells which branch to lock. The position is not taken from it, since another
    // workstation may change it while this one waits.
    SQL_Consulta(QStringLiteral("SELECT codfil FROM gr_arq WHERE codigo = :c"), {{QStringLiteral("c"), lote}}, &arq);
    if (arq.IsEmpty()) MsgAlertaAborta(QStringLiteral("Lote %1 não encontrado.").arg(lote));
    const int codfil = arq.Fields(0).AsInteger();
    // the branch's lock first, then the batch as it stands under it
    TravaRazaoFilial(codfil);
    SQL_Consulta(QStringLiteral("SELECT posicao, diario FROM gr_arq WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), lote}}, &arq);
    const QString posicao = arq.Fields(0).AsString().trimmed();
    const QDate dia = arq.Fields(1).AsDateTime().date();
    QString nova;
    if (posicao == QLatin1String("A"))
        nova = QStringLiteral("F");
    else if (posicao == QLatin1String("F"))
        nova = QStringLiteral("A");
    else
        MsgAlertaAborta(QStringLiteral("O lote %1 está cancelado e não pode ser encerrado nem reaberto.").arg(lote));

    // The new position must be stored before the rebuild, which picks batches by 'F': a batch just
    // closed is then included and one just reopened left out.
    SQL_Executa(QStringLiteral("UPDATE gr_arq SET posicao = :p, dtstatus = ") + Dados().dialeto().agora()
                    + QStringLiteral(", coduser = :u WHERE codigo = :c"),
                {{QStringLiteral("p"), nova}, {QStringLiteral("u"), codUser}, {QStringLiteral("c"), lote}});
    // Balances carry forward, so a change on one day alters the later ones as well. With batches
    // on days 3, 5 and 8, toggling that of day 5 deletes from day 5 on and reposts 5 (if closed)
    // and 8; day 3 stays as the starting balance.
    SQL_Executa(QStringLiteral("DELETE FROM gr_saldo WHERE codfil = :b AND dia >= :d"),
                {{QStringLiteral("b"), codfil}, {QStringLiteral("d"), Dia(dia)}});
    TQuery lotes;
    // Day order matters: each new row takes its opening balance from the days before it.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM gr_arq WHERE codfil = :b AND diario >= :d AND posicao = 'F' "
                                "ORDER BY diario, codigo"),
                 {{QStringLiteral("b"), codfil}, {QStringLiteral("d"), Dia(dia)}}, &lotes);
    for (; !lotes.Eof(); lotes.Next()) EncerrarLote(lotes.Fields(0).AsInteger(), true);
    t.Confirma();
    return nova;
}

int GravaLinhaLote(const LinhaLote &l)
{
    TransacaoSql t;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM gr_arq WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), l.lote}}, &q);
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("O lote %1 não está mais aberto: a linha não foi gravada.").arg(l.lote));
    // The row lock taken above keeps two writers from reading the same maximum. The first line
    // gets 1; after 1, 2 and 4 comes 5.
    SQL_Consulta(QStringLiteral("SELECT COALESCE(MAX(seq), 0) + 1 FROM gr_arqi WHERE codigo = :c"),
                 {{QStringLiteral("c"), l.lote}}, &q);
    const int seq = q.Fields(0).AsInteger();
    QDateTime agora = l.dtStatus.isValid() ? l.dtStatus : AgoraServidor();
    // Seconds are dropped: 14:37:52 is stored as 14:37:00.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute()));
    // Run as a query because RETURNING gives back a row with the new id. The line is born 'F', the
    // position EncerrarLote looks for.
    SQL_Consulta(QStringLiteral("INSERT INTO gr_arqi (codigo, seq, docto, cntcusto, conta1, conta2, movto, historico, "
                                "valor, codfinanc, coduser, posicao, dtstatus, codquitacao, id_vinc, flagdesc) "
                                "VALUES (:c, :s, :doc, :k, :c1, :c2, :m, :h, :v, :f, :u, 'F', :dt, :q, :iv, :fd) "
                                "RETURNING id"),
                 {{QStringLiteral("c"), l.lote}, {QStringLiteral("s"), seq}, {QStringLiteral("doc"), l.docto},
                  {QStringLiteral("k"), l.cntCusto}, {QStringLiteral("c1"), l.conta1}, {QStringLiteral("c2"), l.conta2},
                  {QStringLiteral("m"), l.movto.trimmed().toUpper()}, {QStringLiteral("h"), l.historico},
                  {QStringLiteral("v"), QVariant::fromValue(l.valor)}, {QStringLiteral("f"), l.codFinanc},
                  {QStringLiteral("u"), l.codUser}, {QStringLiteral("dt"), agora},
                  {QStringLiteral("q"), l.codQuitacao}, {QStringLiteral("iv"), l.idVinc},
                  {QStringLiteral("fd"), l.desconto ? QStringLiteral("1") : QStringLiteral("0")}},
                 &q);
    const int id = q.Fields(0).AsInteger();
    t.Confirma();
    return id;
}

}  // namespace gerencial

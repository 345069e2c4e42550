/*
 * Lists, annotates, closes and cancels the transest transfers, and builds the report of the
 * quantities moved. Each change first judges the row's one-letter position: the note and the
 * confirmation demand "A", the cancellation takes "A" or "F". Confirmation and cancellation read
 * that position under a row lock, in the same transaction that changes it, while the tre_Checa
 * functions make the same tests without a lock. The SQL builders run nothing: they return a
 * statement and fill the parameters it has to be run with.
 */
#include "stock/posting/TransferenciaEstoque.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/EmTransacao.h"

#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

namespace {

constexpr int kTamanhoObs = 60;

// The transfer's position; inside a transaction the row stays locked until
// its end, so a second workstation reads the new position.
QString posicao(int numero, bool trava = false)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM transest WHERE codigo = :n") + (trava ? Dados().dialeto().bloqueiaLinhas() : QString()),
                 {{QStringLiteral("n"), numero}}, &q);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    // Trimmed because the callers compare with a single letter, which a blank-padded value would
    // not equal. Reading the field relies on the refusal above not returning when there is no row.
    return q.Fields(0).AsString().trimmed();
}

QString textoPosicao(const QString &p)
{
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    return p;
}

void checaConfirmacao(int numero, bool trava)
{
    if (posicao(numero, trava) != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("A confirmação só pode ser efetuada em posição \"Aberto\"."));
}

// A closed transfer can still be cancelled, as closing it moved no stock. A cancelled one is
// refused, otherwise a second call would post the reversals twice.
void checaCancelamento(int numero, bool trava)
{
    const QString p = posicao(numero, trava);
    if (p != QLatin1String("A") && p != QLatin1String("F"))
        MsgAlertaAborta(QStringLiteral("Indisponível para transferências em \"%1\".").arg(textoPosicao(p)));
}


} // namespace

QString tr_FiltroPosicaoNumero(const QString &posicao, int numero, ParametrosSql &p)
{
    // The text starts with AND, so the caller's statement must already have a condition. Text and
    // parameters grow together: position "A" with number 0 gives only the :pos condition and one
    // parameter, "" with number 12 only the :n one.
    QString w;
    if (!posicao.isEmpty()) {
        w += QStringLiteral(" AND t.posicao = :pos");
        p << ParametroSql{QStringLiteral("pos"), posicao};
    }
    if (numero > 0) {
        w += QStringLiteral(" AND t.codigo = :n");
        p << ParametroSql{QStringLiteral("n"), numero};
    }
    return w;
}

QString tr_ColunaUsuario()
{
    // The caller's statement must also join usuario under the alias u.
    return Dialeto::concatena({QStringLiteral("CAST(t.coduser AS VARCHAR(4))"), QStringLiteral("'.'"), QStringLiteral("u.nome")});
}

QString tre_SqlConsulta(const QDate &d1, const QDate &d2, const QString &pos, int numero, ParametrosSql &p)
{
    // Assigned before the filter appends its own parameters, which the other order would lose. The
    // last day counts whole: with d1 equal to d2 the period runs from 00:00:00 to 23:59:59 of that
    // day.
    p = {{QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))},
         {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))},
         {QStringLiteral("f"), SessaoAtual().codFilial}};
    const QString w = tr_FiltroPosicaoNumero(pos, numero, p);
    return QStringLiteral("SELECT t.codigo, t.emissao, t.posicao, t.requerente, %1 AS \"Usuário\", t.dtstatus, t.obs "
                          "FROM transest t LEFT JOIN usuario u ON u.codigo = t.coduser "
                          "WHERE t.dtstatus BETWEEN :d1 AND :d2 AND t.codfil = :f%2 ORDER BY t.codigo")
        .arg(tr_ColunaUsuario(), w);
}

void tre_GravaObservacao(int numero, const QString &obs)
{
    if (posicao(numero) != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("Disponível somente para transferências com posição em \"Aberto\"."));
    // Trimmed before the cut, so leading blanks do not use up the 60 characters.
    const QString texto = obs.trimmed().left(kTamanhoObs);
    if (texto.isEmpty()) MsgAlertaAborta(QStringLiteral("Nota de Observação não confirmada ou não informada."));
    est_EmTransacao([&] {
        SQL_Executa(QStringLiteral("UPDATE transest SET obs = :o WHERE codigo = :n"), {{QStringLiteral("o"), texto}, {QStringLiteral("n"), numero}});
    });
}

// These two answer without a lock, so the position may change right after; tre_Confirma and
// tre_Cancela therefore test it again.
void tre_ChecaConfirmacao(int numero) { checaConfirmacao(numero, false); }
void tre_ChecaCancelamento(int numero) { checaCancelamento(numero, false); }

void tre_Confirma(int numero, const QString &obs)
{
    est_EmTransacao([&] {
        // Locked and tested before the update: of two workstations confirming at once, the second
        // waits, reads "F" and is refused.
        checaConfirmacao(numero, true);
        SQL_Executa(QStringLiteral("UPDATE transest SET posicao = 'F', dtstatus = %1, coduser = :u, obs = :o WHERE codigo = :n")
                        .arg(Dados().dialeto().agora()),
                    {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("o"), obs.trimmed().left(kTamanhoObs)}, {QStringLiteral("n"), numero}});
    });
}

void tre_Cancela(int numero)
{
    MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
    est_EmTransacao([&] {
        checaCancelamento(numero, true);
        // the server's clock dates the reversals; the workstation's is left alone
        const QDateTime agora = SQL_AcertaRelogio();
        TQuery q;
        // Only "TR" rows are read, so the "TR-" rows posted below never count as something to
        // reverse. The LEFT JOIN keeps rows without a location entry; their LOCDEP comes blank.
        SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.info, ") + SQL_ColunaLocDep() +
                         QStringLiteral(" FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                        "WHERE r.movto = 'TR' AND r.processo = :p ORDER BY r.info, r.chavepri"),
                     {{QStringLiteral("p"), QString::number(numero)}}, &q, 60);
        MsgStatus(QStringLiteral("Atualizando o estoque..."));
        const int usuario = SessaoAtual().codUsuario;
        const QString docto = QString::number(numero);
        // Each row goes back with its sign turned: an origin row of -5 posts +5 and its
        // counterpart of +5 posts -5, at the unit value of the original row.
        for (q.First(); !q.Eof(); q.Next())
            est_AtuEstoque(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), QStringLiteral("TR-"), docto, agora,
                           -q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), 0, 0, 0, q.FieldByName(QStringLiteral("UNITARIO")).AsCurrency(),
                           Currency(0), q.FieldByName(QStringLiteral("LOCDEP")).AsString().trimmed(), usuario, QString());
        MsgStatus(QStringLiteral("Atualizando a posição..."));
        // The header gets the same server time as the reversals but without seconds: 14:35:42 is
        // stored as 14:35:00.
        SQL_Executa(QStringLiteral("UPDATE transest SET posicao = 'C', dtstatus = :d, coduser = :u WHERE codigo = :n"),
                    {{QStringLiteral("d"), QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute()))},
                     {QStringLiteral("u"), usuario},
                     {QStringLiteral("n"), numero}});
    });
}

QString tre_SqlRelatorio(const QDate &d1, const QDate &d2, int opcao, int filtro, int codigo, ParametrosSql &p)
{
    // Any opcao other than 0 selects the "D" rows. The statement keeps only negative rows, because
    // the two sides of a transfer would cancel out in the sum; a row of -3 is reported as 3.
    p = {{QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))},
         {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))},
         {QStringLiteral("f"), SessaoAtual().codFilial},
         {QStringLiteral("t"), opcao == 0 ? QStringLiteral("L") : QStringLiteral("D")}};
    QString w;
    // The chosen condition is the only one to use :x, so the parameter is bound only when there is
    // a filter.
    if (filtro == 1) w = QStringLiteral(" AND g.codigo = :x");
    if (filtro == 2) w = QStringLiteral(" AND e.subgrupo = :x");
    if (filtro == 3) w = QStringLiteral(" AND e.codigo = :x");
    if (filtro > 0) p << ParametroSql{QStringLiteral("x"), codigo};
    // the origin rows (negative) of the chosen place, as positive quantities
    return QStringLiteral("SELECT e.codigo AS codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, g.codigo AS codgrupo, MAX(g.nome) AS grupo, "
                          "s.codigo AS codsub, MAX(s.nome) AS subgrupo, SUM(r.quant * -1) AS quant "
                          "FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo LEFT JOIN subgrupo s ON s.codigo = e.subgrupo "
                          "LEFT JOIN grupo g ON g.codigo = s.grupo "
                          "WHERE r.movto = 'TR' AND r.codfil = :f AND r.data BETWEEN :d1 AND :d2 AND r.quant < 0 AND r.tipo = :t%1 "
                          "GROUP BY g.codigo, s.codigo, e.codigo ORDER BY MAX(g.nome), g.codigo, MAX(s.nome), s.codigo, MAX(e.nome)")
        .arg(w);
}

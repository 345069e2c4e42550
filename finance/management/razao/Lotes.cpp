/*
 * Lists the batches of gr_arq, checks the day of a new one, cancels an open one and fetches its
 * lines for printing. CancelaLote is the part that writes: under the batch's lock it undoes what
 * each recorded line did to its document, and only then marks the batch as cancelled. A line is
 * undone either through tCtrlFinanc, when it carries a settlement number, or by hand on the
 * settlement and document tables. The remaining functions only read or build text.
 */
#include "finance/management/razao/Lotes.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

namespace gerencial {

QString PosicaoLote(int lote)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM gr_arq WHERE codigo = :c"), {{QStringLiteral("c"), lote}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// A letter outside the three comes back trimmed and in upper case, so an unexpected position still
// shows.
QString TextoPosicaoLote(const QString &posicao)
{
    const QString p = posicao.trimmed().toUpper();
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    return p;
}

// Only builds the text: the caller binds :d1, :d2 and :f. The upper limit is exclusive, so :d2 has
// to be the day after the last one wanted. The fixed account is joined by its number, not by its
// code.
QString SqlLotes(bool porDiario)
{
    // a batch without a fixed account shows none
    return QStringLiteral("SELECT a.codigo, a.diario, a.posicao, CASE WHEN TRIM(COALESCE(a.cntfixo, '')) = '' THEN '' ELSE ")
        + Dialeto::concatena({QStringLiteral("TRIM(a.cntfixo)"), QStringLiteral("' :: '"), QStringLiteral("COALESCE(p.nome, '')")})
        + QStringLiteral(" END AS ContaFixo, a.obs, a.dtstatus, ")
        + Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("a.coduser")), QStringLiteral("'.'"),
                              QStringLiteral("COALESCE(u.nome, '')")})
        + QStringLiteral(" AS Operador FROM gr_arq a LEFT JOIN gr_placon p ON p.conta = a.cntfixo "
                         "LEFT JOIN usuario u ON u.codigo = a.coduser "
                         "WHERE a.diario >= :d1 AND a.diario < :d2 AND a.codfil = :f ORDER BY ")
        + (porDiario ? QStringLiteral("a.diario, a.codigo") : QStringLiteral("a.codigo"));
}

void VerificaDiarioLote(const QDate &dia, int codfil)
{
    TQuery q;
    // Counts from midnight of the following day: for day 10, a closed batch of day 10 does not
    // hinder, one of day 11 does. COUNT gives a row even without batches, so the field can be read
    // directly.
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM gr_arq WHERE codfil = :f AND posicao = 'F' AND diario >= :d"),
                 {{QStringLiteral("f"), codfil}, {QStringLiteral("d"), QDateTime(dia.addDays(1), QTime(0, 0))}}, &q);
    if (q.Fields(0).AsInteger() > 0)
        MsgAlertaAborta(QStringLiteral("Não é possível iniciar um novo arquivo com a data informada por haver registros "
                                       "de período posterior já encerrado."));
}

void CancelaLote(int lote, int codUser, int codfil)
{
    TransacaoSql t;
    TQuery q;
    // the batch as it stands under its lock: no line can reach it meanwhile
    SQL_Consulta(QStringLiteral("SELECT posicao FROM gr_arq WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), lote}}, &q);
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("Cancelamento disponível somente para lotes em Aberto."));
    // Takes only recorded lines that touched a document. Those at 'C' are left out because
    // GravaLancamentos reversed their settlements when it cancelled them.
    SQL_Consulta(QStringLiteral("SELECT movto, codfinanc, codquitacao FROM gr_arqi WHERE codigo = :c AND posicao = 'F' "
                                "AND (codfinanc > 0 OR codquitacao > 0) ORDER BY seq"),
                 {{QStringLiteral("c"), lote}}, &q);
    for (; !q.Eof(); q.Next()) {
        // Whatever is not "D" is handled as receivable.
        const bool receber = q.Fields(0).AsString().trimmed().toUpper() != QLatin1String("D");
        const int quitacao = q.Fields(2).AsInteger();
        // The settlement number takes precedence over the document: the engine's reversal covers
        // the line, and going on to the manual path could give the amount back twice.
        if (quitacao > 0) {
            tCtrlFinanc c;
            c.Limpa();
            c.SetReceber(receber);
            c.SetUsuario(codUser);
            c.SetFilial(codfil);
            c.EstornarQuitacao(quitacao, receber);
            continue;
        }
        const int doc = q.Fields(1).AsInteger();
        const QString linhas = receber ? QStringLiteral("recebido") : QStringLiteral("pago");
        // settlement rows that name their batch ('GE', processo) exist only
        // where the table has that column
        if (!Dados().ColunasDe(linhas.toUpper()).contains(QStringLiteral("PROCESSO"))) continue;
        // The pairs must match: recebido holds the settlements of receber, and pago those of
        // pagar.
        const QString docs = receber ? QStringLiteral("receber") : QStringLiteral("pagar");
        const ParametrosSql p = {{QStringLiteral("d"), doc}, {QStringLiteral("l"), lote}};
        // One condition serves both the sum and the delete, so the amount given back is that of
        // the rows removed.
        const QString onde = QStringLiteral(" WHERE codigo = :d AND flagprocess = 'GE' AND processo = :l");
        TQuery s;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(valor), 0) FROM ") + linhas + onde, p, &s);
        // Without rows from this batch the document is left as it is, not reopened. This also
        // covers two lines on one document: with rows of 30 and 20, the first line gives back 50
        // and deletes them, and the second finds none.
        if (s.Fields(0).AsInteger() == 0) continue;
        // Uses the sum read before the delete below, and counts a null open value as 0.
        SQL_Executa(QStringLiteral("UPDATE ") + docs + QStringLiteral(" SET valorab = COALESCE(valorab, 0) + :v, posicao = 'AB' "
                                                                       "WHERE codigo = :d"),
                    {{QStringLiteral("v"), QVariant::fromValue(s.Fields(1).AsCurrency())}, {QStringLiteral("d"), doc}});
        SQL_Executa(QStringLiteral("DELETE FROM ") + linhas + onde, p);
    }
    // Comes after the reversals and changes only the batch's own row; this statement leaves the
    // position of its lines alone.
    SQL_Executa(QStringLiteral("UPDATE gr_arq SET posicao = 'C', coduser = :u, dtstatus = ") + Dados().dialeto().agora()
                    + QStringLiteral(" WHERE codigo = :c"),
                {{QStringLiteral("u"), codUser}, {QStringLiteral("c"), lote}});
    t.Confirma();
}

void AbreMovimentoLote(int lote, TQuery &q)
{
    // Prints only lines at 'F', by time of recording and then seq, whereas AbreLinhasLote brings
    // the cancelled ones too and goes by seq first.
    SQL_Consulta(QStringLiteral("SELECT i.docto, p2.conta AS conta, p2.nome AS descricao, i.movto, i.historico, i.valor, "
                                "p1.nome AS analitica, p1.conta AS cnt, ")
                     + Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("i.cntcusto")), QStringLiteral("'.'"),
                                           QStringLiteral("COALESCE(k.nome, '')")})
                     + QStringLiteral(" AS cntCusto FROM gr_arqi i LEFT JOIN gr_placon p1 ON p1.codigo = i.conta1 "
                                      "LEFT JOIN gr_placon p2 ON p2.codigo = i.conta2 "
                                      "LEFT JOIN gr_cntcusto k ON k.codigo = i.cntcusto "
                                      "WHERE i.codigo = :c AND i.posicao = 'F' ORDER BY i.dtstatus, i.seq"),
                 {{QStringLiteral("c"), lote}}, &q);
}

}  // namespace gerencial

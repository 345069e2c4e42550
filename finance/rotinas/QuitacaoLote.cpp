/*
 * Turns a typed adjustment into money, rewrites a document's bearer note and reads back what a
 * settled operation left in the database. AlteraPortador takes the old bearer as ready text, in
 * the form NomePortador builds, and sets two fields of the tFinanc it is given. The readers bind
 * the operation's code as a parameter and join fixed table names into their SQL, so receivables
 * and payables share one column layout.
 */
#include "finance/rotinas/QuitacaoLote.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"

namespace quitacao {

Currency AjusteEmDinheiro(Currency digitado, bool percentual, Currency selecionado)
{
    // The sign survives the percentage: -5 per cent of a selected 200.00 gives 200.00 * -5 / 100 =
    // -10.00. An amount typed in money comes back as it is, without rounding.
    if (digitado.isZero() || !percentual) return digitado;
    return RoundTo(2, selecionado * digitado / Currency(100));
}

void AlteraPortador(tFinanc &d, const QString &anterior, int novo, const QString &nomeNovo)
{
    static const QString marca = QStringLiteral(" - Portador alterado de");
    QString obs = d.Obs;
    // The cut runs from the first mark to the end of the note, so repeated changes leave one
    // sentence. The text appended below must begin with this same mark, or the next change would
    // not find it.
    const int i = obs.indexOf(marca);
    if (i >= 0) obs.truncate(i);
    obs += QStringLiteral(" - Portador alterado de ") + anterior + QStringLiteral(" para ") + QString::number(novo) +
           QStringLiteral(".") + nomeNovo;
    d.Obs = obs;
    d.Portador = novo;
}

QString NomePortador(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM portador WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    QString s = QString::number(codigo);
    if (!q.IsEmpty()) s += QStringLiteral(".") + q.Fields(0).AsString().trimmed();
    return s;
}

QList<DocumentoTransferido> TransferidosDaOperacao(int operacao)
{
    TQuery q;
    // A card item counts as wholly open while its receivable is 'AB', otherwise as 0. Both halves
    // must keep the same column order, since the loop reads by position and ORDER BY 1 sorts the
    // joined result.
    SQL_Consulta(QStringLiteral("SELECT docto, vencto, posicao, valor, valorab FROM receber "
                                "WHERE fprocesso = 'F' AND processo = :op "
                                "UNION ALL "
                                "SELECT 'CT-' || TRIM(i.autorizacao) || '/' || TRIM(r.parcela), r.vencto, r.posicao, i.valor, "
                                "CASE WHEN r.posicao = 'AB' THEN i.valor ELSE 0 END "
                                "FROM icartao i JOIN receber r ON r.codigo = i.codreceber WHERE i.codop_dopaf = :op "
                                "ORDER BY 1"),
                 {{QStringLiteral("op"), operacao}}, &q);
    QList<DocumentoTransferido> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsDate(), q.Fields(2).AsString().trimmed(),
                  q.Fields(3).AsCurrency(), q.Fields(4).AsCurrency()});
    return r;
}

void LinhasDaOperacao(bool receber, int operacao, TQuery &q)
{
    const QString doc = receber ? QStringLiteral("receber") : QStringLiteral("pagar");
    const QString lin = receber ? QStringLiteral("recebido") : QStringLiteral("pago");
    const QString op = receber ? QStringLiteral("recop") : QStringLiteral("pagop");
    // MAX in a subquery yields one slip number per line; a plain join would repeat the line for a
    // document with several slips. The payables' constant keeps the column present for both kinds.
    const QString nosso = receber ? QStringLiteral("(SELECT MAX(b.nossonum) FROM recbo b WHERE b.codrec = d.codigo AND b.posicao = 'F')")
                                  : QStringLiteral("''");
    SQL_Consulta(QStringLiteral("SELECT o.codigo AS numero, o.localop, o.data, SUBSTR(COALESCE(o.obs, ''), 1, 2000) AS obs, "
                                "d.resp, c.nome, d.docto, d.parcela, d.emissao, d.vencto, d.valor AS valordoc, "
                                "l.descacres, COALESCE(l.valor, 0) + COALESCE(l.descacres, 0) AS quitado, l.transferido, l.dtquitado, ") +
                     nosso + QStringLiteral(" AS nossonum FROM ") + lin + QStringLiteral(" l JOIN ") + doc +
                     QStringLiteral(" d ON d.codigo = l.codigo JOIN ") + op +
                     QStringLiteral(" o ON o.codigo = l.codop LEFT JOIN cliente c ON c.codigo = d.resp "
                                    "WHERE l.codop = :op ORDER BY d.vencto, d.docto, d.parcela"),
                 {{QStringLiteral("op"), operacao}}, &q);
}

}  // namespace quitacao

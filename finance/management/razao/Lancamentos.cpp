/*
 * Turns the entry form's lines into gr_arqi rows and document settlements, and supplies the lists,
 * totals and texts the form proposes beforehand. GravaLancamentos is the writing part: it locks
 * the batch, cancels the marked lines, then settles and writes the new ones in grid order within
 * one transaction. ValorLinhaPrincipal takes interest and fine out of a main line, and
 * GravaLancamentos adds the linked lines back when it works out the cash of a settlement. Account
 * numbers become codes through CodigoDaConta, and refusals leave through MsgAlertaAborta.
 */
#include "finance/management/razao/Lancamentos.h"

#include "finance/management/razao/PlanoContas.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QHash>

namespace gerencial {

namespace {

// Indexed by FiltroTotaisPdv::movimento, so the order has to stay that of ItensMovimentoPdv.
const char *const kMovimentos[] = {"RE", "VE", "DV"};
// Same order as ItensEspeciePdv. Entry 0 only holds the place of "Geral", which adds no condition
// to the query.
const char *const kEspecies[] = {"", "CC", "DN", "CH", "CT", "CR", "TK"};

}  // namespace

QStringList ItensMovimentoPdv() { return {QStringLiteral("Recebimentos"), QStringLiteral("Vendas"), QStringLiteral("Devoluções")}; }

QStringList ItensEspeciePdv()
{
    return {QStringLiteral("Geral"),  QStringLiteral("Carteira"), QStringLiteral("Dinheiro"), QStringLiteral("Cheque"),
            QStringLiteral("Cartão"), QStringLiteral("Crédito"),  QStringLiteral("Ticket")};
}

TotalPdv TotalMovimentosPdv(const FiltroTotaisPdv &f)
{
    const bool devolucao = f.movimento == 2;
    // Rows sharing kind, register and processo count once, with their highest value. Rows of 50
    // and 80 in one group and a row of 20 in another give a total of 100 and linhas 2.
    QString sql = QStringLiteral("SELECT MAX(valor) FROM movpdv WHERE data >= :d1 AND data <= :d2 AND movto = :m "
                                 "AND especie NOT IN ('NN', 'FE')");
    ParametrosSql p{{QStringLiteral("d1"), QDateTime(f.inicio, QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(f.fim, QTime(23, 59, 59))},
                    {QStringLiteral("m"), QString::fromLatin1(kMovimentos[qBound(0, f.movimento, 2)])}};
    // Kind 0 and anything past the table go unfiltered, which also keeps the index inside
    // kEspecies.
    if (f.especie > 0 && f.especie < 7) CondicaoIgual(sql, p, u"especie", u"e", QString::fromLatin1(kEspecies[f.especie]));
    FiltroCodigo(sql, p, u"ncaixa", u"x", f.caixa);
    FiltroCodigo(sql, p, u"codfil", u"f", f.codfil);
    sql += QStringLiteral(" GROUP BY especie, ncaixa, processo");
    TQuery q;
    SQL_Consulta(sql, p, &q);
    TotalPdv t;
    for (; !q.Eof(); q.Next()) {
        const Currency v = q.Fields(0).AsCurrency();
        // Returns are subtracted here, so a caller gets a total that already has its sign.
        t.total += devolucao ? -v : v;
        ++t.linhas;
    }
    return t;
}

QString HistoricoTotaisPdv(const FiltroTotaisPdv &f)
{
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    // Movement 1 with kind 2 and register 3 reads "Vendas no período de ... a ..., espécie
    // Dinheiro, caixa 3." A kind or register of 0 is left out of the text.
    QString h = ItensMovimentoPdv().value(f.movimento) + QStringLiteral(" no período de ") + f.inicio.toString(fmt)
        + QStringLiteral(" a ") + f.fim.toString(fmt);
    if (f.especie > 0) h += QStringLiteral(", espécie ") + ItensEspeciePdv().value(f.especie);
    if (f.caixa != 0) h += QStringLiteral(", caixa ") + QString::number(f.caixa);
    return h + QLatin1Char('.');
}

void AbreDocumentosAbertos(bool receber, const QString &numero, TQuery &q)
{
    // The table name is one of two literals, since a name cannot be a bound parameter; the typed
    // number is bound.
    const QString t = receber ? QStringLiteral("receber") : QStringLiteral("pagar");
    QString sql = QStringLiteral("SELECT d.docto AS DOCTO, d.refcia AS REFCIA, d.parcela AS PARCELA, d.codigo AS CODIGO, "
                                 "d.emissao AS EMISSAO, d.vencto AS VENCTO, d.valor AS VALOR, d.valorab AS VALORAB, "
                                 "c.nome AS NOME, d.grconta AS GRCONTA, d.resp AS RESP FROM ")
        + t + QStringLiteral(" d LEFT JOIN cliente c ON c.codigo = d.resp WHERE d.posicao = 'AB'");
    ParametrosSql p;
    const QString n = numero.trimmed();
    if (!n.isEmpty()) {
        sql += QStringLiteral(" AND d.docto LIKE :n");
        // The wildcard stands only in front, so docto has to end in the padded digits: "123"
        // searches "%000123", while "1234567" is already longer than six and stays whole.
        p.append({QStringLiteral("n"), QStringLiteral("%") + QStringLiteral("%1").arg(n.toLongLong(), 6, 10, QLatin1Char('0'))});
    }
    sql += QStringLiteral(" ORDER BY d.vencto, d.docto");
    SQL_Consulta(sql, p, &q);
}

CabecalhoLote LeCabecalhoLote(int lote)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao, diario, cntfixo FROM gr_arq WHERE codigo = :c"), {{QStringLiteral("c"), lote}}, &q);
    // MsgAlertaAborta does not come back, so the fields below are read from an existing row. Their
    // order is that of the members of CabecalhoLote.
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Lote %1 não encontrado.").arg(lote));
    return {q.Fields(0).AsString().trimmed(), q.Fields(1).AsDateTime().date(), q.Fields(2).AsString().trimmed()};
}

void AbreLinhasLote(int lote, TQuery &q)
{
    // The left joins keep a line whose account, centre or user is gone. COALESCE keeps the code
    // visible then, as "3." for a centre 3 without a name, where a null name could blank the whole
    // text.
    SQL_Consulta(QStringLiteral("SELECT i.seq, i.docto, p2.conta AS conta, p2.nome AS descricao, i.movto, ")
                     + Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("i.cntcusto")), QStringLiteral("'.'"),
                                           QStringLiteral("COALESCE(k.nome, '')")})
                     + QStringLiteral(" AS centro, i.historico, i.valor, p1.nome AS analitica, p1.conta AS cnt, i.codfinanc, "
                                      "i.posicao, ")
                     + Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("i.coduser")), QStringLiteral("'.'"),
                                           QStringLiteral("COALESCE(u.nome, '')")})
                     + QStringLiteral(" AS operador, i.dtstatus, i.codquitacao, i.id_vinc, i.id FROM gr_arqi i "
                                      "LEFT JOIN gr_placon p1 ON p1.codigo = i.conta1 "
                                      "LEFT JOIN gr_placon p2 ON p2.codigo = i.conta2 "
                                      "LEFT JOIN gr_cntcusto k ON k.codigo = i.cntcusto "
                                      "LEFT JOIN usuario u ON u.codigo = i.coduser "
                                      "WHERE i.codigo = :c ORDER BY i.seq, i.dtstatus"),
                 {{QStringLiteral("c"), lote}}, &q);
}

// A document total of 100 with interest 8 and fine 2 leaves 90 on the main line, so the three
// lines together still make 100.
Currency ValorLinhaPrincipal(Currency valor, bool documento, Currency juros, Currency multa)
{
    if (!documento) return valor;
    // the interest and the fine go on lines of their own, beside the main one
    return valor - juros - multa;
}

// Any refusal throws before Confirma, so a failure at a late line also keeps the earlier ones from
// being confirmed. In `novas` a main line must come before the lines linked to it, and the parts
// of a document must follow one another directly.
void GravaLancamentos(int lote, const QList<LinhaCancelada> &canceladas, const QList<LinhaNova> &novas, int codUser,
                      int codfil)
{
    TransacaoSql t;
    TQuery q;
    // Reads the position with the dialect's locking clause, as CancelaLote does, so that the batch
    // tested as open is not closed or cancelled while its lines are written.
    SQL_Consulta(QStringLiteral("SELECT posicao, diario FROM gr_arq WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), lote}}, &q);
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("O lote %1 não está mais aberto: nada foi gravado.").arg(lote));
    const QDate diario = q.Fields(1).AsDateTime().date();

    for (const LinhaCancelada &c : canceladas) {
        // The line stays in the table with position 'C'. The number of rows changed shows whether
        // it existed, and a missing one stops the whole saving.
        const int n = SQL_Executa(QStringLiteral("UPDATE gr_arqi SET posicao = 'C', coduser = :u, dtstatus = ")
                                      + Dados().dialeto().agora() + QStringLiteral(" WHERE codigo = :c AND seq = :s"),
                                  {{QStringLiteral("u"), codUser}, {QStringLiteral("c"), lote}, {QStringLiteral("s"), c.seq}});
        if (n <= 0)
            MsgAlertaAborta(QStringLiteral("Registro não encontrado!\n   Código: %1\n   Seq.: %2").arg(lote).arg(c.seq));
        // Only a line that made a settlement has one to reverse; movto "C" marks the receivable
        // side.
        if (c.codQuitacao > 0) {
            const bool receber = c.movto.trimmed().toUpper() == QLatin1String("C");
            tCtrlFinanc e;
            e.SetReceber(receber);
            e.SetUsuario(codUser);
            e.SetFilial(codfil);
            e.EstornarQuitacao(c.codQuitacao, receber);
        }
    }

    // a main line settles its document with the money of its interest and
    // fine lines too
    QHash<int, Currency> acrescimos;
    for (const LinhaNova &l : novas)
        if (l.seqPrincipal > 0 && !l.desconto) acrescimos[l.seqPrincipal] += l.valor;

    QHash<int, int> ids;   // seqTela -> id of the line written
    for (qsizetype i0 = 0; i0 < novas.size(); ++i0) {
        const LinhaNova &l = novas[i0];
        const QString m = l.movto.trimmed().toUpper();
        if (m != QLatin1String("C") && m != QLatin1String("D"))
            MsgAlertaAborta(QStringLiteral("Movimento de débito/crédito desconhecido no registro."));
        LinhaLote g;
        g.lote = lote;
        g.docto = l.docto;
        g.cntCusto = l.cntCusto;
        // The grid holds account numbers but gr_arqi keeps codes, which AbreLinhasLote joins back
        // to gr_placon.
        g.conta1 = CodigoDaConta(l.analitica);
        g.conta2 = CodigoDaConta(l.conta);
        g.movto = m;
        g.historico = l.historico;
        g.valor = l.valor;
        g.codFinanc = l.codFinanc;
        g.codUser = codUser;
        g.desconto = l.desconto;
        g.dtStatus = l.entrada;
        // Finds the id only if the main line was written earlier in this same loop.
        if (l.seqPrincipal > 0) g.idVinc = ids.value(l.seqPrincipal);
        // a part whose first part was removed from the grid settles the document itself
        const bool segue = l.parte && i0 > 0 && novas[i0 - 1].codFinanc == l.codFinanc && novas[i0 - 1].seqPrincipal == 0;
        // A part skips the settlement when the line just before it is a main line or part of the
        // same document, because the first part has settled for them all.
        if (l.codFinanc > 0 && !segue) {
            const QDateTime agora = QDateTime::currentDateTime();
            tCtrlFinanc e;
            e.SetReceber(m == QLatin1String("C"));
            e.SetUsuario(codUser);
            e.SetFilial(codfil);
            // The settlement takes the batch's day and the present time of day.
            e.SetDataQuitacao(QDateTime(diario, agora.time()));
            const int i = e.AdicionaDocumento();
            tFinanc &d = e.Docto(i);
            if (!d.Carrega(l.codFinanc)) MsgAlertaAborta(QStringLiteral("Documento %1 não encontrado.").arg(l.codFinanc));
            // Set before Totaliza, so that the totals are worked out with the discount or
            // surcharge in place.
            d.DescAcres = l.descAcres;
            e.SelecionaDocumento(l.codFinanc, true);
            e.Totaliza();
            d.DtQuitado = QDateTime(diario, agora.time()).date();
            // the parts apportioned after it carry the rest of the money
            Currency dinheiro = l.valor + acrescimos.value(l.seqTela);
            // Parts of 60 and 40 with interest of 5 linked to the first settle 60 + 5 + 40 = 105.
            // The walk ends at the first line that is not a part of this document.
            for (qsizetype j = i0 + 1; j < novas.size() && novas[j].parte && novas[j].codFinanc == l.codFinanc; ++j)
                dinheiro += novas[j].valor + acrescimos.value(novas[j].seqTela);
            // Settled before the line is written, because the line stores the settlement's number
            // and a later cancellation reverses by it.
            g.codQuitacao = e.Quitar(QStringLiteral("F"), QString(), Currency(), Currency(), dinheiro);
        }
        ids.insert(l.seqTela, GravaLinhaLote(g));
    }
    t.Confirma();
}

}  // namespace gerencial

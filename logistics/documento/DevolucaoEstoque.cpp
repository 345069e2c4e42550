/*
 * Records stock returns in devoluc, reads them back with their lines, lists those of a period and
 * changes a return's customer or salesperson. A return has a header in devoluc and its lines in
 * the stock ledger razaloja, tied by the movement "DV" and the return's number as text.
 * GravaDevolucaoEstoque leaves the transaction to its caller, while AlteraClienteVendedorDevolucao
 * opens and confirms its own. The period list comes as a statement and a separate parameter list,
 * which the caller must use as a pair.
 */
#include "logistics/documento/DevolucaoEstoque.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"

namespace {

// Pads to six digits: 123 gives "000123". A longer number keeps all its digits.
QString num6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

} // namespace

int GravaDevolucaoEstoque(const QString &op, const QDate &emissao, int resp, const QList<LinhaDevolucaoEstoque> &linhas,
                          int numero)
{
    // Any operation other than "F" puts the goods into stock. The sign goes only into the posted
    // quantity, so the header's value stays positive both ways.
    const int sinal = op == QLatin1String("F") ? -1 : 1;
    // A number above 0 is used as it stands and the counter is not touched.
    if (numero <= 0) numero = SQL_PegaNumero(QStringLiteral("DEVOLUC"));
    const QDateTime agora = SQL_AcertaRelogio();
    Currency total;
    for (const LinhaDevolucaoEstoque &l : linhas) {
        // The number goes in as plain text, without padding, because LeDevolucaoEstoque looks the
        // lines up by exactly this text. All lines and the header share the one time read above.
        est_AtuEstoque(l.codprod, QStringLiteral("DV"), QString::number(numero), agora, l.quant * Currency(sinal), 0, 0, 0,
                       l.unitario, Currency(0), QStringLiteral("L"), SessaoAtual().codUsuario, QString());
        // Rounded line by line, so the header matches the sum of the line totals shown: two lines
        // of 1.333 at 1.25 give 1.67 + 1.67 = 3.34, where rounding only the sum would give 3.33.
        total += (l.quant * l.unitario).rounded(2);
    }
    SQL_Executa(QStringLiteral("INSERT INTO devoluc (codigo, op, emissao, resp, posicao, valor, coduser, dtstatus, codfil) "
                               "VALUES (:c, :op, :e, :r, 'F', :v, :u, :t, :f)"),
                {{QStringLiteral("c"), numero}, {QStringLiteral("op"), op}, {QStringLiteral("e"), QDateTime(emissao, QTime(0, 0))},
                 {QStringLiteral("r"), resp}, {QStringLiteral("v"), QVariant::fromValue(total)},
                 {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("t"), agora},
                 {QStringLiteral("f"), SessaoAtual().codFilial}},
                true, 60);
    return numero;
}

// On an unknown number d is left untouched. Lines are appended to d.linhas without clearing it, so
// pass a fresh object.
bool LeDevolucaoEstoque(int numero, DevolucaoEstoque &d)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT d.codigo, d.op, d.emissao, d.resp, d.valor, c.nome FROM devoluc d "
                                "LEFT JOIN cliente c ON c.codigo = d.resp WHERE d.codigo = :c"),
                 {{QStringLiteral("c"), numero}}, &q, 60);
    if (q.IsEmpty()) return false;
    d.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    d.op = q.FieldByName(QStringLiteral("op")).AsString().trimmed();
    d.emissao = q.FieldByName(QStringLiteral("emissao")).AsDate();
    d.resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
    d.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    d.nomeResp = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    TQuery l;
    // Ordered by the ledger's key and not by product. The left join keeps a line whose product is
    // no longer registered, with name and unit empty.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, e.un, r.quant, r.unitario FROM razaloja r "
                                "LEFT JOIN estoque e ON e.codigo = r.codigo WHERE r.movto = 'DV' AND r.processo = :p "
                                "ORDER BY r.chavepri"),
                 {{QStringLiteral("p"), QString::number(numero)}}, &l, 60);
    for (l.First(); !l.Eof(); l.Next()) {
        LinhaDevolucaoEstoque x;
        x.codprod = l.FieldByName(QStringLiteral("codigo")).AsInteger();
        x.nome = l.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        x.un = l.FieldByName(QStringLiteral("un")).AsString().trimmed();
        // A return to the supplier is posted with a negative quantity; the sign is dropped here
        // and d.op tells the direction.
        x.quant = l.FieldByName(QStringLiteral("quant")).AsCurrency().abs();
        x.unitario = l.FieldByName(QStringLiteral("unitario")).AsCurrency();
        d.linhas << x;
    }
    return true;
}

// Adds :fil under the same condition as ParametrosDevolucoesPeriodo, so both must be called with
// the branch restriction in the same state, or text and parameters no longer match.
QString SqlDevolucoesPeriodo()
{
    const QString pessoa =
        Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("d.resp")), QStringLiteral("'.'"), QStringLiteral("c.nome")});
    QString sql = QStringLiteral("SELECT d.codigo, d.emissao, d.op, ") + pessoa +
                  QStringLiteral(" AS pessoa, d.valor, d.posicao, d.recolher, d.nvenda, d.codfil FROM devoluc d "
                                 "LEFT JOIN cliente c ON c.codigo = d.resp WHERE d.emissao >= :d1 AND d.emissao < :d2");
    if (FiltraFilialAtual()) sql += QStringLiteral(" AND d.codfil = :fil");
    return sql + QStringLiteral(" ORDER BY d.codigo");
}

QList<QPair<QString, QVariant>> ParametrosDevolucoesPeriodo(const QDate &inicio, const QDate &fim)
{
    QList<QPair<QString, QVariant>> p{{QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))},
                                      {QStringLiteral("d2"), QDateTime(fim.addDays(1), QTime(0, 0))}};
    if (FiltraFilialAtual()) p << qMakePair(QStringLiteral("fil"), QVariant(SessaoAtual().codFilial));
    return p;
}

// Gives the current pair and the changes made to it, oldest first. It appends to d.log without
// clearing it, and a user no longer registered leaves just the name empty.
bool LeClienteVendedorDevolucao(int numero, ClienteVendedorDevolucao &d)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT resp, funario FROM devoluc WHERE codigo = :c"), {{QStringLiteral("c"), numero}}, &q, 60);
    if (q.IsEmpty()) return false;
    d.resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
    d.funario = q.FieldByName(QStringLiteral("funario")).AsInteger();
    TQuery l;
    SQL_Consulta(QStringLiteral("SELECT g.registro, g.dthora, g.anterior, g.atual, g.usuario, u.nome FROM logdevoluc g "
                                "LEFT JOIN usuario u ON u.codigo = g.usuario WHERE g.ndevoluc = :c ORDER BY g.dthora"),
                 {{QStringLiteral("c"), numero}}, &l, 60);
    for (l.First(); !l.Eof(); l.Next()) {
        LogDevolucao x;
        x.registro = l.FieldByName(QStringLiteral("registro")).AsString().trimmed();
        x.dtHora = l.FieldByName(QStringLiteral("dthora")).AsDateTime();
        x.anterior = l.FieldByName(QStringLiteral("anterior")).AsInteger();
        x.atual = l.FieldByName(QStringLiteral("atual")).AsInteger();
        x.usuario = l.FieldByName(QStringLiteral("usuario")).AsInteger();
        x.nomeUsuario = l.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        d.log << x;
    }
    return true;
}

// Compares the wanted values with those stored, read inside the same transaction, and writes only
// the differences. Calling it again with the same values therefore adds no log rows and returns
// false.
bool AlteraClienteVendedorDevolucao(int numero, int resp, bool comVendedor, int funario)
{
    TransacaoSql tr;
    ClienteVendedorDevolucao atual;
    // Comes before any write, so an unknown return leaves nothing to confirm.
    if (!LeClienteVendedorDevolucao(numero, atual)) return false;
    const QDateTime agora = SQL_AcertaRelogio();
    // Writes one log row with the old and the new code. Both changes of one call carry the same
    // time and user.
    auto registra = [&](const char *registro, int anterior, int novo) {
        SQL_Executa(QStringLiteral("INSERT INTO logdevoluc (ndevoluc, registro, dthora, anterior, atual, usuario) "
                                   "VALUES (:n, :r, :t, :a, :b, :u)"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("r"), QString::fromLatin1(registro)},
                     {QStringLiteral("t"), agora}, {QStringLiteral("a"), anterior}, {QStringLiteral("b"), novo},
                     {QStringLiteral("u"), SessaoAtual().codUsuario}},
                    true, 60);
    };
    bool mudou = false;
    // With comVendedor false the funario argument is ignored, so a caller that handles just the
    // customer may leave it at 0.
    if (comVendedor && funario != atual.funario) {
        SQL_Executa(QStringLiteral("UPDATE devoluc SET funario = :f WHERE codigo = :c"),
                    {{QStringLiteral("f"), funario}, {QStringLiteral("c"), numero}}, true, 60);
        registra("V", atual.funario, funario);
        mudou = true;
    }
    if (resp != atual.resp) {
        SQL_Executa(QStringLiteral("UPDATE devoluc SET resp = :r WHERE codigo = :c"),
                    {{QStringLiteral("r"), resp}, {QStringLiteral("c"), numero}}, true, 60);
        registra("C", atual.resp, resp);
        mudou = true;
    }
    // The credit is found by a text key with the padded number, "DV-000123" for return 123, unlike
    // the plain number in the ledger. When just the salesperson changed, resp equals the return's
    // customer, so the credit is set to that same customer.
    if (mudou)
        SQL_Executa(QStringLiteral("UPDATE credito SET resp = :r WHERE processo = :p"),
                    {{QStringLiteral("r"), resp}, {QStringLiteral("p"), QStringLiteral("DV-") + num6(numero)}}, true, 60);
    // Header, log and credit take effect together here, so the log cannot show a change the return
    // does not have.
    tr.Confirma();
    return mudou;
}

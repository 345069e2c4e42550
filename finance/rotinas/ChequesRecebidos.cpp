/*
 * Handles received cheques in two flows: recording returned cheques, and grouping cheques into
 * bordereaux that are saved, closed, cancelled and printed. A cheque is a row of receber joined to
 * its chrec row, whose bordero column names its bordereau, with 0 for none. A bordereau in bordch
 * starts as 'A' and moves to 'F' or 'C'; saving again, closing and cancelling require 'A', checked
 * under a row lock inside the transaction. The edited lists live in memory until Grava writes
 * them, and the checks count on MsgAlertaAborta not returning.
 */
#include "finance/rotinas/ChequesRecebidos.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/messages/Mensagens.h"

namespace {

// Pads with zeros but does not cut: 37 becomes "0037" and 12345 stays as it is. seis does the same
// with six digits, the form used in document numbers.
QString quatro(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
QString seis(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// Drops seconds and milliseconds: 14:35:48 becomes 14:35:00.
QDateTime minuto(const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }

QString textoPosicaoBordero(const QString &p)
{
    const QString t = p.trimmed();
    if (t == QLatin1String("A")) return QStringLiteral("Aberto");
    if (t == QLatin1String("F")) return QStringLiteral("Fechado");
    if (t == QLatin1String("C")) return QStringLiteral("Cancelado");
    // An unknown code is shown as it is stored.
    return t;
}

// "Disponível somente para borderôs em Aberto." unless bordereau n is open;
// with `trava`, its row stays locked to the end of the transaction.
void exigeAberto(int n, bool trava)
{
    // With the lock, another session cannot change this bordereau's position between this check
    // and the caller's own update.
    TQuery b;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM bordch WHERE codigo = :n") + (trava ? Dados().dialeto().bloqueiaLinhas() : QString()),
                 {{QStringLiteral("n"), n}}, &b);
    // A bordereau that does not exist is refused with the same message as one that is not open.
    if (b.IsEmpty() || b.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("Disponível somente para borderôs em Aberto."));
}

}  // namespace

// ---- returned cheques ---------------------------------------------------------

void PesquisaChequeDevolvido(int numero, int filial, TQuery *q)
{
    // The document is matched in full: 123 looks for "CH-000123". Bordereau, bank, holder and
    // client are left joins, so a cheque lacking any of them is still found. Several cheques may
    // share the number, so the result can have more than one row.
    SQL_Consulta(QStringLiteral(
                     "SELECT r.codigo, r.docto, r.emissao, r.vencto, r.valor, p.nome, c.cpfcgc, c.banco, c.agencia, c.conta, r.posicao, "
                     "r.portador, t.nome AS PortadorNome, c.devdt1, c.devdt2, COALESCE(c.bordero, 0) AS bordero, k.nome AS NomeBanco "
                     "FROM receber r JOIN chrec c ON c.codreceber = r.codigo LEFT JOIN cliente p ON p.codigo = r.resp "
                     "LEFT JOIN portador t ON t.codigo = r.portador LEFT JOIN bordch b ON b.codigo = c.bordero "
                     "LEFT JOIN chpagb k ON k.codigo = b.banco "
                     "WHERE r.codfil = :f AND r.docto = :d AND r.posicao <> 'CA' ORDER BY r.vencto, r.codigo"),
                 {{QStringLiteral("f"), filial}, {QStringLiteral("d"), QStringLiteral("CH-") + seis(numero)}}, q);
    RotulaCampos(*q, {{"PortadorNome", "Portador"}, {"bordero", "Borderô"}, {"NomeBanco", "Banco do Borderô"}});
}

QString TextoBorderoCheque(int bordero, const QString &nomeBanco)
{
    // Bordereau 37 gives " 0037 :: " and the bank's name. The leading space is there for text
    // placed before it, and 0, meaning no bordereau, gives nothing.
    if (bordero <= 0) return QString();
    return QStringLiteral(" ") + quatro(bordero) + QStringLiteral(" :: ") + nomeBanco.trimmed();
}

void tLancamentoChDev::Inclui(const tChequeDevolvido &c)
{
    // The receivable's code identifies the cheque, not its number, which can repeat.
    for (const tChequeDevolvido &x : cheques)
        if (x.codigo == c.codigo) MsgAlertaAborta(QStringLiteral("Registro de cheque já lançado."));
    cheques.append(c);
}

// Checks the whole list before the transaction opens, so one bad date keeps every cheque from
// being written.
void tLancamentoChDev::Grava(const QDate &hoje) const
{
    if (cheques.isEmpty()) MsgAlertaAborta(QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
    for (const tChequeDevolvido &c : cheques) {
        // A date in 1900 or earlier counts as not informed, so a placeholder from 1899 is neither
        // compared nor saved.
        const bool tem1 = c.devDt1.isValid() && c.devDt1.year() > 1900;
        const bool tem2 = c.devDt2.isValid() && c.devDt2.year() > 1900;
        if (tem1 && c.devDt1 > hoje) MsgAlertaAborta(QStringLiteral("Data da 1ª devolução não pode ser maior que atual."));
        if (tem2 && c.devDt2 > hoje) MsgAlertaAborta(QStringLiteral("Data da 2ª devolução não pode ser maior que atual."));
        // Both returns on the same day are accepted.
        if (tem1 && tem2 && c.devDt1 > c.devDt2)
            MsgAlertaAborta(QStringLiteral("Data da 1ª devolução não pode ser maior que a 2ª devolução."));
    }
    // One transaction covers the list: if a cheque fails with an exception, Confirma is not
    // reached.
    TransacaoSql t;
    for (const tChequeDevolvido &c : cheques) {
        // The same year rule as in the checks, now turning placeholder dates into null ones for
        // SetarChequeDevolvido.
        const QDate d1 = c.devDt1.isValid() && c.devDt1.year() > 1900 ? c.devDt1 : QDate();
        const QDate d2 = c.devDt2.isValid() && c.devDt2.year() > 1900 ? c.devDt2 : QDate();
        SetarChequeDevolvido(c.codigo, c.portador, c.taxa, d1, d2);
    }
    t.Confirma();
}

QString SqlRelatChequeDevolvido(const tFiltroChDev &f, QList<QPair<QString, QVariant>> &p)
{
    if (!f.dt1.isValid() || !f.dt2.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o período."));
    if (f.dt1 > f.dt2) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));
    // A column name cannot be a bound parameter; it is chosen here between two fixed texts.
    const QString data = f.porVencto ? QStringLiteral("r.vencto") : QStringLiteral("r.emissao");
    QString sql = QStringLiteral(
                      "SELECT c.banco, c.agencia, r.docto, c.conta, r.emissao, r.vencto, r.valor, c.cpfcgc, "
                      "CAST(r.resp AS VARCHAR(6)) || '.' || COALESCE(p.nome, '') AS Cliente FROM receber r "
                      "JOIN chrec c ON c.codreceber = r.codigo LEFT JOIN cliente p ON p.codigo = r.resp "
                      "WHERE r.codfil = :f AND r.docto LIKE 'CH-%' AND c.devoluc = 'S' AND %1 BETWEEN :d1 AND :d2 AND r.posicao = :pos")
                      .arg(data);
    p.append({QStringLiteral("f"), f.filial});
    p.append({QStringLiteral("d1"), QDateTime(f.dt1, QTime(0, 0))});
    p.append({QStringLiteral("d2"), QDateTime(f.dt2, QTime(23, 59, 59))});
    p.append({QStringLiteral("pos"), f.posicao});
    // Compares the date parts, since the columns may hold times: issued at 09:15 and due at 00:00
    // of that day is the same day.
    const QString mesmoDia = Dados().dialeto().soData(QStringLiteral("r.emissao")) + QStringLiteral(" = ") +
                             Dados().dialeto().soData(QStringLiteral("r.vencto"));
    // Type 1 keeps cheques due on the day of issue, type 2 the others; any other value keeps both.
    if (f.tipo == 1) sql += QStringLiteral(" AND ") + mesmoDia;
    if (f.tipo == 2) sql += QStringLiteral(" AND NOT (") + mesmoDia + QStringLiteral(")");
    FiltroCodigo(sql, p, u"r.resp", u"c", f.cliente);
    return sql + QStringLiteral(" ORDER BY r.vencto, r.docto");
}

// ---- cheque bordereaux ----------------------------------------------------------

void PesquisaChequeBordero(int numero, int filial, TQuery *q)
{
    // The number is matched at the end of the document, so 123 finds whatever ends in "000123",
    // whatever its prefix. Cheques already in a bordereau are returned too; tBorderoCheque::Inclui
    // decides whether they can be added.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.docto, r.vencto, r.valor, c.cpfcgc, c.banco, c.agencia, c.conta, "
                                "COALESCE(c.bordero, 0) AS bordero, p.nome AS Cliente FROM receber r "
                                "JOIN chrec c ON c.codreceber = r.codigo LEFT JOIN cliente p ON p.codigo = r.resp "
                                "WHERE r.codfil = :f AND r.posicao IN ('AB', 'PG') AND r.docto LIKE :d ORDER BY r.vencto, r.valor"),
                 {{QStringLiteral("f"), filial}, {QStringLiteral("d"), QStringLiteral("%") + seis(numero)}}, q);
}

// Reads the columns that PesquisaChequeBordero and tBorderoCheque::Carrega both select; a field
// added here has to be added to both queries.
tChequeBordero ChequeBorderoDaLinha(const TQuery &q)
{
    tChequeBordero c;
    c.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    c.banco = q.FieldByName(QStringLiteral("banco")).AsInteger();
    c.agencia = q.FieldByName(QStringLiteral("agencia")).AsString().trimmed();
    c.conta = q.FieldByName(QStringLiteral("conta")).AsString().trimmed();
    // Skips the three characters of the prefix: "CH-000123" gives "000123".
    c.numero = q.FieldByName(QStringLiteral("docto")).AsString().trimmed().mid(3, 6);
    c.cpfCgc = q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed();
    c.cliente = q.FieldByName(QStringLiteral("Cliente")).AsString().trimmed();
    c.vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
    c.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    c.bordero = q.FieldByName(QStringLiteral("bordero")).AsInteger();
    return c;
}

bool tBorderoCheque::Carrega(int n)
{
    TQuery b;
    SQL_Consulta(QStringLiteral("SELECT emissao, banco FROM bordch WHERE codigo = :n"), {{QStringLiteral("n"), n}}, &b);
    // Leaves before any member is changed, so an unknown number keeps the bordereau already
    // loaded. The position is not checked here: closed and cancelled ones load too, and Grava is
    // what refuses them.
    if (b.IsEmpty()) return false;
    numero = n;
    emissao = b.FieldByName(QStringLiteral("emissao")).AsDate();
    banco = b.FieldByName(QStringLiteral("banco")).AsInteger();
    cheques.clear();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.docto, r.vencto, r.valor, c.cpfcgc, c.banco, c.agencia, c.conta, "
                                "COALESCE(c.bordero, 0) AS bordero, p.nome AS Cliente FROM receber r "
                                "JOIN chrec c ON c.codreceber = r.codigo LEFT JOIN cliente p ON p.codigo = r.resp "
                                "WHERE c.bordero = :n ORDER BY r.vencto, r.docto"),
                 {{QStringLiteral("n"), n}}, &q);
    // Added directly, without Inclui, as these cheques already belong to this bordereau.
    for (q.First(); !q.Eof(); q.Next()) cheques.append(ChequeBorderoDaLinha(q));
    return true;
}

void tBorderoCheque::Inclui(const tChequeBordero &c)
{
    for (const tChequeBordero &x : cheques)
        if (x.codigo == c.codigo) MsgAlertaAborta(QStringLiteral("Cheque já informado."));
    // A cheque marked with this same bordereau is accepted, so one taken off the list can be put
    // back before saving. While editing 12, a cheque of 12 passes and one of 15 is refused, naming
    // "0015".
    if (c.bordero > 0 && c.bordero != numero)
        MsgAlertaAborta(QStringLiteral("Cheque já lançado no borderô nº ") + quatro(c.bordero) + QStringLiteral("."));
    cheques.append(c);
}

Currency tBorderoCheque::Total() const
{
    Currency t;
    for (const tChequeBordero &c : cheques) t += c.valor;
    return t;
}

// Saves a new bordereau or rewrites an open one, and returns its number. The checks come before
// any write, and the writes share one transaction.
int tBorderoCheque::Grava(int usuario, int filial)
{
    if (cheques.isEmpty()) MsgAlertaAborta(QStringLiteral("Registro de cheque não lançado não pode ser finalizado."));
    if (!emissao.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Emissão\"."));
    TransacaoSql t;
    const QString trava = Dados().dialeto().bloqueiaLinhas();
    // Taken before the cheques are read, so the bordereau cannot be closed elsewhere while it is
    // being rewritten.
    if (numero > 0) exigeAberto(numero, true);
    // what another workstation did since the cheques were added counts
    QStringList tomados;
    for (const tChequeBordero &c : cheques) {
        TQuery q;
        // Reads the current bordereau with a row lock, because the value in the list dates from
        // when the cheque was added.
        SQL_Consulta(QStringLiteral("SELECT COALESCE(c.bordero, 0) AS bordero, r.docto FROM chrec c JOIN receber r ON r.codigo = c.codreceber "
                                    "WHERE c.codreceber = :c") +
                         trava,
                     {{QStringLiteral("c"), c.codigo}}, &q);
        const int b = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("bordero")).AsInteger();
        // Conflicts are gathered first, so one message names them all with the bordereau that
        // holds each.
        if (b > 0 && b != numero)
            tomados << q.FieldByName(QStringLiteral("docto")).AsString().trimmed() + QStringLiteral(" (borderô nº ") + quatro(b) +
                           QStringLiteral(")");
    }
    if (!tomados.isEmpty())
        MsgAlertaAborta(QStringLiteral("Cheque(s) lançado(s) em outro borderô enquanto este era editado: ") + tomados.join(QStringLiteral(", ")) +
                        QStringLiteral("."));
    if (numero > 0) {
        // The header is deleted and inserted again under the same number, and its cheques are
        // released before the current list is marked. If 12 held A and B and is saved with B and
        // C, A ends at 0 and B and C at 12.
        SQL_Executa(QStringLiteral("DELETE FROM bordch WHERE codigo = :n"), {{QStringLiteral("n"), numero}});
        SQL_Executa(QStringLiteral("UPDATE chrec SET bordero = 0 WHERE bordero = :n"), {{QStringLiteral("n"), numero}});
    }
    // A new number is drawn after the checks, so a refused save does not use one up.
    const int n = numero > 0 ? numero : SQL_PegaNumero(QStringLiteral("BORDCH"));
    // The total is computed from the list at this moment and stored; later changes to a cheque's
    // value do not alter it.
    SQL_Executa(QStringLiteral("INSERT INTO bordch (codigo, emissao, posicao, banco, total, coduser, dtstatus, codfil) "
                               "VALUES (:n, :e, 'A', :b, :t, :u, :s, :f)"),
                {{QStringLiteral("n"), n}, {QStringLiteral("e"), QDateTime(emissao, QTime(0, 0))}, {QStringLiteral("b"), banco},
                 {QStringLiteral("t"), QVariant::fromValue(Total())}, {QStringLiteral("u"), usuario},
                 {QStringLiteral("s"), QDateTime::currentDateTime()}, {QStringLiteral("f"), filial}});
    for (const tChequeBordero &c : cheques)
        SQL_Executa(QStringLiteral("UPDATE chrec SET bordero = :n WHERE codreceber = :c"), {{QStringLiteral("n"), n}, {QStringLiteral("c"), c.codigo}});
    t.Confirma();
    // Set after the commit, so a new bordereau whose save failed is still treated as new on the
    // next try.
    numero = n;
    return n;
}

// Checks without a lock, so the answer may be out of date a moment later. Closing, cancelling and
// saving repeat the check with the lock.
void ExigeBorderoAberto(int n) { exigeAberto(n, false); }

// Closes an open bordereau and settles its cheques that are still open, in one transaction.
void FechaBorderoCheques(int n, int usuario, int filial)
{
    TransacaoSql t;
    exigeAberto(n, true);
    // One time for the header and the settlement lines, so they carry the same stamp.
    const QDateTime agora = minuto(QDateTime::currentDateTime());
    SQL_Executa(QStringLiteral("UPDATE bordch SET posicao = 'F', coduser = :u, dtstatus = :s WHERE codigo = :n"),
                {{QStringLiteral("u"), usuario}, {QStringLiteral("s"), agora}, {QStringLiteral("n"), n}});
    TQuery q;
    // Cheques already at 'PG' can be in a bordereau too; taking just 'AB' avoids settling them
    // twice. The rows stay locked until the commit.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.valorab FROM receber r JOIN chrec c ON c.codreceber = r.codigo "
                                "WHERE c.bordero = :n AND r.posicao = 'AB'") +
                     Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("n"), n}}, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const int c = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        // the line names its bordereau: no settlement operation stands behind it
        SQL_Executa(QStringLiteral("INSERT INTO recebido (codigo, dtstatus, descacres, valor, useratu, processo, codfil, dtquitado, "
                                   "flagprocess) VALUES (:c, :s, 0, :v, :u, :n, :f, :q, 'BC')"),
                    {{QStringLiteral("c"), c}, {QStringLiteral("s"), agora}, {QStringLiteral("n"), n},
                     {QStringLiteral("v"), QVariant::fromValue(q.FieldByName(QStringLiteral("valorab")).AsCurrency())},
                     {QStringLiteral("u"), usuario}, {QStringLiteral("f"), filial}, {QStringLiteral("q"), QDateTime(agora.date(), QTime(0, 0))}});
        // The amount settled is the open value read before this zeroes it: a cheque with 150.00
        // open gets a line of 150.00 in recebido and then stands at 'PG' with 0.
        SQL_Executa(QStringLiteral("UPDATE receber SET posicao = 'PG', valorab = 0 WHERE codigo = :c AND posicao = 'AB'"),
                    {{QStringLiteral("c"), c}});
    }
    t.Confirma();
}

// Frees the cheques for other bordereaux but keeps the header as 'C', total included. As a closed
// bordereau is refused, there are no settlement lines to reverse.
void CancelaBorderoCheques(int n, int usuario)
{
    TransacaoSql t;
    exigeAberto(n, true);
    SQL_Executa(QStringLiteral("UPDATE chrec SET bordero = 0 WHERE bordero = :n"), {{QStringLiteral("n"), n}});
    SQL_Executa(QStringLiteral("UPDATE bordch SET posicao = 'C', coduser = :u, dtstatus = :s WHERE codigo = :n"),
                {{QStringLiteral("u"), usuario}, {QStringLiteral("s"), QDateTime::currentDateTime()}, {QStringLiteral("n"), n}});
    t.Confirma();
}

QString SqlConsultaBorderoCheques(const QDate &d1, const QDate &d2, int posicao, int filial, QList<QPair<QString, QVariant>> &p)
{
    if (!d1.isValid() || !d2.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o período."));
    if (d1 > d2) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));
    QString sql = QStringLiteral(
        "SELECT b.codigo, b.emissao, b.posicao, CAST(b.banco AS VARCHAR(6)) || '.' || COALESCE(k.nome, '') AS Destino, b.total, "
        "CAST(b.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS \"Usuário\", b.dtstatus AS \"dtStatus\" FROM bordch b "
        "LEFT JOIN chpagb k ON k.codigo = b.banco LEFT JOIN usuario u ON u.codigo = b.coduser "
        "WHERE b.emissao BETWEEN :d1 AND :d2 AND b.codfil = :f");
    p.append({QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))});
    p.append({QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))});
    p.append({QStringLiteral("f"), filial});
    static const char *const posicoes[] = {"", "A", "F", "C"};
    // Position 0, or one outside the table, lists every position.
    if (posicao > 0 && posicao < 4) CondicaoIgual(sql, p, u"b.posicao", u"p", QString::fromLatin1(posicoes[posicao]));
    return sql + QStringLiteral(" ORDER BY b.codigo");
}

// Rows are found through the cheques' bordero column, so a cancelled bordereau gives none:
// CancelaBorderoCheques has released its cheques.
void ImpressaoBorderoCheques(int n, TQuery *q)
{
    SQL_Consulta(QStringLiteral("SELECT c.banco, c.agencia, c.conta, c.cpfcgc, r.docto, r.vencto, r.valor, p.nome, b.posicao, "
                                "b.emissao, k.nbanco, k.nome AS nomebanco FROM chrec c JOIN receber r ON r.codigo = c.codreceber "
                                "JOIN bordch b ON b.codigo = c.bordero LEFT JOIN chpagb k ON k.codigo = b.banco "
                                "LEFT JOIN cliente p ON p.codigo = r.resp WHERE c.bordero = :n ORDER BY r.vencto, r.docto"),
                 {{QStringLiteral("n"), n}}, q);
}

// Reads the header itself and not the cheques, so it also works for a cancelled bordereau.
QString TituloBorderoCheques(int n)
{
    TQuery b;
    SQL_Consulta(QStringLiteral("SELECT b.emissao, b.posicao, k.nbanco, k.nome FROM bordch b LEFT JOIN chpagb k ON k.codigo = b.banco "
                                "WHERE b.codigo = :n"),
                 {{QStringLiteral("n"), n}}, &b);
    return QStringLiteral("Borderô de Cheques nº ") + quatro(n) + QStringLiteral(" emitido em ") +
           b.FieldByName(QStringLiteral("emissao")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :: Posição: ") +
           textoPosicaoBordero(b.FieldByName(QStringLiteral("posicao")).AsString()) + QStringLiteral("\n") + QStringLiteral("Banco: ") +
           QStringLiteral("%1").arg(b.FieldByName(QStringLiteral("nbanco")).AsString().trimmed().toInt(), 3, 10, QLatin1Char('0')) +
           QStringLiteral(" - ") + b.FieldByName(QStringLiteral("nome")).AsString().trimmed();
}

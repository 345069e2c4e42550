// The database routines of the finance side of sales: customer credit, the
// credit check, cheque look-ups and the returned-cheque mark, the small
// look-ups on receivables and payables. Registered in the frame's routine
// registry, they run inside the caller's transaction on both engines.
#include "finance/rotinas/RotinasFinanc.h"

#include "frame/core/Currency.h"
#include "frame/db/Dados.h"
#include "frame/db/SqlErro.h"
#include "frame/db/StoredProc.h"
#include "frame/db/DataSet.h"

#include <QDateTime>
#include <mutex>

namespace {

// These shorthands build the parameter lists below. Order in a list matters as much as the name:
// the routines read most inputs by position, so Param(0) is the first entry, and output parameters
// hold a position too. Inserting one in the middle shifts every index after it. Only text carries
// a size; the other kinds pass 0.
ParametroRotina txt(const char *n, int tam) { return {QString::fromLatin1(n), TipoParametro::Texto, tam, false}; }
ParametroRotina num(const char *n, bool saida = false) { return {QString::fromLatin1(n), TipoParametro::Numerico, 0, saida}; }
ParametroRotina inteiro(const char *n) { return {QString::fromLatin1(n), TipoParametro::Inteiro, 0, false}; }
ParametroRotina dataHora(const char *n) { return {QString::fromLatin1(n), TipoParametro::DataHora, 0, false}; }
ParametroRotina txtSaida(const char *n, int tam) { return {QString::fromLatin1(n), TipoParametro::Texto, tam, true}; }

// Wraps the amount as a Currency inside the QVariant, so it is bound or returned without passing
// through a floating-point number.
QVariant moeda(Currency c) { return QVariant::fromValue(c); }
// Codes declared with num() are numeric rather than integer, so they are read through Currency
// before being narrowed to int.
int inteiroDe(const QVariant &v) { return int(Currency::fromVariant(v).toInt()); }
// Amounts are brought to two decimals on the way in, so comparisons and subtractions work on whole
// cents: 10.004 is handled as 10.00.
Currency moedaDe(const QVariant &v) { return Currency::fromVariant(v).rounded(2); }

// The current time with the milliseconds dropped: 14:05:09.731 becomes 14:05:09. Routines that
// stamp several columns or rows call it once and reuse the value, so the stamps match exactly.
QDateTime agora()
{
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

// An empty date (year before 1900) is no date.
QVariant dataOuNulo(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    // A value that does not convert to a date gives null as well. 30/12/1899 becomes null, while
    // 01/01/1900 is kept.
    if (!d.isValid() || d.date().year() < 1900) return QVariant();
    return d;
}

// The engine's own row-locking text. It is glued directly after the last bind name of a SELECT, so
// any separating space has to come from the dialect.
QString lock(ChamadaRotina &c) { return c.dados.dialeto().bloqueiaLinhas(); }

// Ties each routine name to its parameter list and its body. The bodies capture nothing: inputs,
// outputs and the connection all come through the ChamadaRotina, so no state survives from one
// call to the next.
void registra()
{
    RegistraRotina(QStringLiteral("usp_CheckTotalCredito"), {num("@pessoa"), num("@total", true)}, [](ChamadaRotina &c) {
        const QVariant t = c.ValorUnico(QStringLiteral("SELECT SUM(valorab) FROM credito WHERE resp = :r AND posicao = 'AB'"),
                                        {{QStringLiteral("r"), c.Param(0)}});
        // SUM over no rows is null, and that null is passed on, both as @total and as the return
        // value. A customer without open credit therefore gives null, not 0.00.
        const QVariant total = t.isNull() ? QVariant() : moeda(moedaDe(t));
        c.SetSaida(QStringLiteral("@total"), total);
        c.SetRetorno(total);
    });

    RegistraRotina(QStringLiteral("usp_NovoCreditoCliente"),
                   {num("@codigo"), txt("@processo", 9), txt("@refcia", 20), num("@resp"), num("@valor"), num("@coduser"),
                    num("@codfil")},
                   [](ChamadaRotina &c) {
                       const QDateTime t = agora();
                       // A new credit starts wholly open: the same :v fills valor and valorab, and
                       // the same instant fills data and dtstatus. The code is supplied by the
                       // caller, not generated here.
                       c.Executa(QStringLiteral("INSERT INTO credito (codigo, processo, refcia, data, posicao, resp, valor, "
                                                "valorab, coduser, dtstatus, codfil) VALUES (:c, :p, :ref, :d, 'AB', :r, :v, "
                                                ":v, :u, :d, :f)"),
                                 {{QStringLiteral("c"), inteiroDe(c.Param(0))},
                                  {QStringLiteral("p"), c.Param(1)}, {QStringLiteral("ref"), c.Param(2)},
                                  {QStringLiteral("d"), t}, {QStringLiteral("r"), inteiroDe(c.Param(3))},
                                  {QStringLiteral("v"), moeda(moedaDe(c.Param(4)))},
                                  {QStringLiteral("u"), inteiroDe(c.Param(5))},
                                  {QStringLiteral("f"), inteiroDe(c.Param(6))}});
                   });

    // The credit row stays locked from the read to the end of the caller's
    // transaction, so two uses never start from the same open value; a use
    // above what is open is refused instead of leaving the credit negative.
    RegistraRotina(QStringLiteral("usp_QuitaCreditoCliente"),
                   {inteiro("@codigo"), txt("@nVenda", 9), num("@valor"), num("@coduser")}, [](ChamadaRotina &c) {
                       const int codigo = int(c.Inteiro(QStringLiteral("@codigo")));
                       const Currency valor = moedaDe(c.Param(2));
                       const QVariant ab = c.ValorUnico(QStringLiteral("SELECT valorab FROM credito WHERE codigo = :c") + lock(c),
                                                        {{QStringLiteral("c"), codigo}});
                       const Currency aberto = moedaDe(ab);
                       // The check comes before both writes, so a refused use leaves no row in
                       // creditopg. With 50.00 open, using 50.00 passes and 50.01 is refused.
                       if (!ab.isNull() && valor > aberto)
                           throw ESqlErro(QStringLiteral("Valor utilizado (%1) maior que o disponível no crédito nº %2 (%3).")
                                              .arg(valor.toDecimalText(2).replace(QLatin1Char('.'), QLatin1Char(',')))
                                              .arg(codigo)
                                              .arg(aberto.toDecimalText(2).replace(QLatin1Char('.'), QLatin1Char(','))));
                       // Works from the value read under the lock: 100.00 open less 30.00 used
                       // leaves 70.00 and the credit stays 'AB'; using the whole 100.00 leaves
                       // zero and the update below turns it to 'PG'.
                       const Currency resto = aberto - valor;
                       // Each use adds its own row, with the sale number in operacao, so a credit
                       // spent in parts keeps one line per sale while credito holds only the
                       // remaining balance.
                       c.Executa(QStringLiteral("INSERT INTO creditopg (codigo, dtstatus, valor, coduser, operacao, posicao) "
                                                "VALUES (:c, :d, :v, :u, :o, 'F')"),
                                 {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), agora()},
                                  {QStringLiteral("v"), moeda(valor)},
                                  {QStringLiteral("u"), inteiroDe(c.Param(3))},
                                  {QStringLiteral("o"), c.Param(1)}});
                       c.Executa(QStringLiteral("UPDATE credito SET valorab = :v, posicao = :p WHERE codigo = :c"),
                                 {{QStringLiteral("v"), moeda(resto)},
                                  {QStringLiteral("p"), resto <= Currency() ? QStringLiteral("PG") : QStringLiteral("AB")},
                                  {QStringLiteral("c"), codigo}});
                   });

    RegistraRotina(QStringLiteral("usp_ChecaCreditoCliente"),
                   {num("@resp"), num("@carenciaDiasBloq"), num("@vencido", true), num("@aberto", true),
                    num("@limite", true), num("@chDevoluc", true), txtSaida("@posicao", 1)},
                   [](ChamadaRotina &c) {
                       const int resp = inteiroDe(c.Param(0));
                       const QList<QPair<QString, QVariant>> p{{QStringLiteral("r"), resp}};
                       // The grace days of the customer's segment come first. A zero there means
                       // "not set" and gives way to @carenciaDiasBloq, so a segment cannot ask for
                       // no grace while the caller passes a number of days.
                       int carencia = inteiroDe(c.ValorUnico(
                                          QStringLiteral("SELECT s.carenciadt FROM cliente c JOIN clisegto s ON s.codigo = c.segto "
                                                         "WHERE c.codigo = :r"), p));
                       if (carencia == 0) carencia = inteiroDe(c.Param(1));
                       // The cut-off for @vencido, compared with a strict "less than" at midnight.
                       // With 5 days of grace on the 20th it is the 15th: a document due on the
                       // 14th counts as overdue, one due on the 15th does not yet.
                       const QDate limiteVencido = QDate::currentDate().addDays(-carencia);
                       c.SetSaida(QStringLiteral("@limite"),
                                  moeda(moedaDe(c.ValorUnico(QStringLiteral("SELECT limite FROM cliente WHERE codigo = :r"), p))));
                       c.SetSaida(QStringLiteral("@posicao"),
                                  c.ValorUnico(QStringLiteral("SELECT posicao FROM cliente WHERE codigo = :r"), p).toString());
                       c.SetSaida(QStringLiteral("@vencido"),
                                  moeda(moedaDe(c.ValorUnico(QStringLiteral("SELECT SUM(valorab) FROM receber WHERE resp = :r "
                                                                            "AND posicao = 'AB' AND vencto < :d"),
                                                             {{QStringLiteral("r"), resp},
                                                              {QStringLiteral("d"), QDateTime(limiteVencido, QTime(0, 0))}}))));
                       // Every open receivable, whatever its due date, so the amount in @vencido
                       // is contained in this one and the two must not be added.
                       c.SetSaida(QStringLiteral("@aberto"),
                                  moeda(moedaDe(c.ValorUnico(
                                      QStringLiteral("SELECT SUM(valorab) FROM receber WHERE resp = :r AND posicao = 'AB'"), p))));
                       // Sums the face value, not the open value. A returned cheque of 200.00
                       // reopened with a 15.00 charge weighs 215.00 in @aberto but 200.00 here.
                       c.SetSaida(QStringLiteral("@chDevoluc"),
                                  moeda(moedaDe(c.ValorUnico(
                                      QStringLiteral("SELECT SUM(r.valor) FROM receber r JOIN chrec h ON h.codreceber = r.codigo "
                                                     "WHERE r.resp = :r AND r.posicao = 'AB' AND h.devoluc = 'S'"), p))));
                   });

    RegistraRotina(QStringLiteral("usp_ListaCheque"), {txt("@docto", 9), num("@banco"), num("@agencia"), txt("@conta", 11)},
                   [](ChamadaRotina &c) {
                       // The four keys must all match; only the account is trimmed before
                       // comparing. The inner joins leave out a receivable that has no chrec row
                       // or whose customer is not in cliente.
                       c.AbreResultado(QStringLiteral("SELECT r.codigo AS CODIGO, r.docto AS DOCTO, r.resp AS RESP, "
                                                      "r.posicao AS POSICAO, r.emissao AS EMISSAO, r.vencto AS VENCTO, "
                                                      "r.valor AS VALOR, h.cpfcgc AS CPFCGC, h.devoluc AS DEVOLUC, "
                                                      "p.nome AS NOME FROM receber r JOIN chrec h ON h.codreceber = r.codigo "
                                                      "JOIN cliente p ON p.codigo = r.resp WHERE r.docto = :d AND h.banco = :b "
                                                      "AND h.agencia = :a AND h.conta = :c ORDER BY r.codigo"),
                                       {{QStringLiteral("d"), c.Param(0)},
                                        {QStringLiteral("b"), inteiroDe(c.Param(1))},
                                        {QStringLiteral("a"), inteiroDe(c.Param(2))},
                                        {QStringLiteral("c"), c.Param(3).toString().trimmed()}});
                   });

    RegistraRotina(QStringLiteral("usp_ListaChequeDevolvidoCpfCgc"), {txt("@CpfCgc", 18)}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT cpfcgc AS CpfCgc, devoluc AS Devoluc FROM chrec WHERE cpfcgc = :c AND devoluc = 'S'"),
                        {{QStringLiteral("c"), c.Param(0)}});
    });

    // The settlement history of a returned cheque is kept: one line undoes
    // what its settlements took, instead of zeroing them.
    RegistraRotina(QStringLiteral("usp_SetarChequeDevolvido"),
                   {inteiro("@codigo"), num("@taxa"), num("@port"), dataHora("@devdt1"), dataHora("@devdt2")},
                   [](ChamadaRotina &c) {
                       const int cod = int(c.Inteiro(QStringLiteral("@codigo")));
                       const QDateTime t = agora();
                       const Currency taxa = moedaDe(c.Param(1));
                       // Reopens the receivable from its face value, not from what was still open:
                       // 200.00 with a charge of 15.00 opens at 215.00. The charge replaces the
                       // earlier one, so repeating the call with 15.00 gives 215.00 again, not
                       // 230.00.
                       c.Executa(QStringLiteral("UPDATE receber SET posicao = 'AB', dtstatus = :s, taxa = :t, "
                                                "valorab = COALESCE(valor, 0) + :t, portador = :p WHERE codigo = :c"),
                                 {{QStringLiteral("s"), t}, {QStringLiteral("t"), moeda(taxa)},
                                  {QStringLiteral("p"), inteiroDe(c.Param(2))}, {QStringLiteral("c"), cod}});
                       // COALESCE keeps the first devlancto when the cheque is marked again, while
                       // the two return dates are overwritten by each call, with null when they
                       // come empty.
                       c.Executa(QStringLiteral("UPDATE chrec SET devoluc = 'S', devdt1 = :d1, devdt2 = :d2, "
                                                "devlancto = COALESCE(devlancto, :s) WHERE codreceber = :c"),
                                 {{QStringLiteral("d1"), dataOuNulo(c.Param(3))}, {QStringLiteral("d2"), dataOuNulo(c.Param(4))},
                                  {QStringLiteral("s"), t}, {QStringLiteral("c"), cod}});
                       TQuery q(&c.dados);
                       q.SetSQL(QStringLiteral("SELECT SUM(valor) AS valor, SUM(descacres) AS descacres FROM recebido "
                                               "WHERE codigo = :c"));
                       q.Param(QStringLiteral("c"), cod);
                       q.Open();
                       const Currency valor = moedaDe(q.FieldByName(QStringLiteral("valor")).Value());
                       const Currency desc = moedaDe(q.FieldByName(QStringLiteral("descacres")).Value());
                       // The reversing row below enters these same sums. After settlements of
                       // 60.00 and 40.00 the first call writes -100.00; a second call then finds
                       // zero and stops here, so nothing is undone twice.
                       if (valor.isZero() && desc.isZero()) return;
                       // The negated totals bring the document's settlements to zero in both valor
                       // and descacres. The row belongs to no operation, hence the null codop, and
                       // its dtquitado is today at midnight while dtstatus keeps the time.
                       c.Executa(QStringLiteral("INSERT INTO recebido (codigo, codop, dtstatus, dtquitado, valor, descacres, "
                                                "transferido, useratu, codfil, obs) VALUES (:c, NULL, :s, :q, :v, :d, 0, 0, 0, "
                                                "'CHEQUE DEVOLVIDO')"),
                                 {{QStringLiteral("c"), cod}, {QStringLiteral("s"), t},
                                  {QStringLiteral("q"), QDateTime(t.date(), QTime(0, 0))}, {QStringLiteral("v"), moeda(-valor)},
                                  {QStringLiteral("d"), moeda(-desc)}});
                   });

    RegistraRotina(QStringLiteral("usp_FinancAchaDocto"),
                   {txt("@tabela", 10), txt("@docto", 9), num("@parcela"), num("@resp"), txt("@posicao", 2)},
                   [](ChamadaRotina &c) {
                       // A table name cannot be bound, so the parameter only chooses between two
                       // fixed names: "r" or " R " reads receber, anything else reads pagar.
                       const bool rec = c.Texto(QStringLiteral("@tabela")).trimmed().toUpper() == QLatin1String("R");
                       // An aggregate without GROUP BY always returns one row, so a document that
                       // is not found shows as a null VALOR, not as an empty result. The
                       // instalment is compared as text without padding: 3 matches "3" but not
                       // "03".
                       c.AbreResultado(QStringLiteral("SELECT SUM(valor) AS VALOR FROM ") +
                                           (rec ? QStringLiteral("receber") : QStringLiteral("pagar")) +
                                           QStringLiteral(" WHERE docto = :d AND parcela = :p AND resp = :r AND posicao = :s"),
                                       {{QStringLiteral("d"), c.Param(1)},
                                        {QStringLiteral("p"), QString::number(inteiroDe(c.Param(2)))},
                                        {QStringLiteral("r"), inteiroDe(c.Param(3))},
                                        {QStringLiteral("s"), c.Param(4)}});
                   });

    RegistraRotina(QStringLiteral("usp_FinancClassificaDoctoPagto"), {txt("@tabela", 1), num("@codigo")}, [](ChamadaRotina &c) {
        const bool rec = c.Texto(QStringLiteral("@tabela")).trimmed().toUpper() == QLatin1String("R");
        // Unlike usp_FinancAchaDocto, this reads the row itself, so an unknown code gives an empty
        // result.
        c.AbreResultado(QStringLiteral("SELECT valor, taxa, valorab AS valorAb, vencto, dtstatus AS dtStatus, posicao FROM ") +
                            (rec ? QStringLiteral("receber") : QStringLiteral("pagar")) + QStringLiteral(" WHERE codigo = :c"),
                        {{QStringLiteral("c"), inteiroDe(c.Param(1))}});
    });

    // The highest instalment as a number: "10" comes after "9".
    RegistraRotina(QStringLiteral("usp_MaiorParcelaRec"), {num("@resp"), txt("@docto", 9)}, [](ChamadaRotina &c) {
        TQuery q(&c.dados);
        q.SetSQL(QStringLiteral("SELECT parcela FROM receber WHERE resp = :r AND docto = :d"));
        q.Param(QStringLiteral("r"), inteiroDe(c.Param(0)));
        q.Param(QStringLiteral("d"), c.Param(1));
        q.Open();
        QVariant maior;
        // Starts below any real instalment number, so that "0" is also accepted; while it stays
        // negative no number has been found.
        qlonglong n = -1;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString p = q.FieldByName(QStringLiteral("parcela")).AsString().trimmed();
            bool ok = false;
            const qlonglong v = p.toLongLong(&ok);
            // Compares numbers but keeps the text: from "9", "10" and "2" the result is "10". A
            // text that is not a number, such as "A", is held only until the first number appears.
            if (ok && v > n) { n = v; maior = p; }
            else if (!ok && n < 0 && maior.isNull()) maior = p;
        }
        // Hands the value back as a one-row result set, null when the document has no instalments.
        // The CAST gives the bound value a column type, which a bare parameter in a select list
        // lacks.
        c.AbreResultado(QStringLiteral("SELECT CAST(:p AS VARCHAR(3)) AS parcela"), {{QStringLiteral("p"), maior}});
    });
}

}  // namespace

void RegistraRotinasFinanceiro()
{
    // Repeated calls, even from several threads, register the routines a single time; a concurrent
    // caller waits until the registration has finished.
    static std::once_flag once;
    std::call_once(once, registra);
}

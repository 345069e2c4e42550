/*
 * Reverses a sale with a fixed run of UPDATE and DELETE statements over the tables it touched,
 * plus stock movements of the opposite sign. CancelarVendaPedido first claims the sale row and
 * stops when there was nothing to claim; from there on the steps name their stage in a local text,
 * write to the log and often add the number of rows changed. Several steps find their rows by a
 * status that a later statement overwrites, so their order matters. The log and its viewer are
 * file-level variables shared by the functions here, and ChecarCancelamentoVenda, run afterwards,
 * adds its findings to the same log.
 */
#include "sales/documento/Cancelamento.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Locais.h"

#include <QVariant>

namespace {

// Emptied at the start of a cancellation but not by the check, so after both have run it holds the
// lines of the two. One list serves the whole process without a lock, so cancellations belong on
// one thread.
QStringList registro;
// Stays installed from one run to the next until it is replaced; while it is empty, lines are only
// kept in the list.
std::function<void(const QString &, const QString &)> acompanhamento;

// The list gets one joined line, so "Registros afetados" with detail "3" is stored as "Registros
// afetados . . . 3", while the viewer receives the two parts apart. The line is stored before the
// viewer is called, so a viewer that reads the log already finds it. An exception thrown by the
// viewer inside the cancellation's steps counts as a failure of that step.
void log(const QString &texto, const QString &detalhe = QString())
{
    registro << (detalhe.isEmpty() ? texto : texto + QStringLiteral(" . . . ") + detalhe);
    if (acompanhamento) acompanhamento(texto, detalhe);
}

// Passes on the row count of SQL_Executa, which the steps log. Zero is no error here: a sale
// without credits or cards simply matches no row.
int exec(const QString &sql, const ParametrosSql &p) { return SQL_Executa(sql, p, true, 60); }

// Keeps the amount as a Currency inside the QVariant, so it enters the parameter list with its own
// type instead of as a double.
QVariant moeda(Currency c) { return QVariant::fromValue(c); }

} // namespace

// A copy, so the caller's list stays as it was when the next cancellation empties the log.
QStringList LogCancelamentoVenda() { return registro; }

// An empty function switches the display off, since log() tests it before calling. Whatever the
// function captures must live until it is replaced, because no run clears it.
void SetAcompanhamentoCancelamento(std::function<void(const QString &texto, const QString &detalhe)> mostra)
{
    acompanhamento = std::move(mostra);
}

// Ends with a plain return, not an exception, when there is nothing to claim. `supervisor` is
// written as it comes to the sale and to the special orders; the quotation step alone treats 0 or
// less as "no supervisor".
void CancelarVendaPedido(int venda, int supervisor, const QString &motivo)
{
    registro.clear();
    log(QStringLiteral("Processando cancelamento >>>"));
    log(QStringLiteral("Verificando se a venda está cancelada."));
    // the mark is claimed at once, inside the caller's transaction: a second
    // cancellation running at the same time finds it set and reverses nothing
    if (SQL_Executa(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = :c AND COALESCE(TRIM(cancelado), '') = ''"),
                    {{QStringLiteral("c"), venda}}, true, 60) == 0) {
        // Also reached for a number that has no row in venda, since the claim changes nothing then
        // either.
        log(QStringLiteral("A venda se encontra cancelada"), QStringLiteral("abortado"));
        return;
    }
    const int usuario = SessaoAtual().codUsuario;
    // The sale number is bound as text for the cash, credit and stock rows and as an integer for
    // the other tables.
    const QString processo = QString::number(venda);
    const ParametrosSql pv{{QStringLiteral("v"), venda}};
    // Declared outside the try so that the handler can read it. A step has to set it before its
    // first statement, or a failure would be reported under the stage before it.
    QString etapa;
    try {
        // Read once, so the status dates written by this run are equal across the tables.
        const QDateTime agora = SQL_AcertaRelogio();
        etapa = QStringLiteral("Registro da Venda");
        log(QStringLiteral("Cancelando registro de venda."));
        // the column holds one letter: the mark of a cancelled sale
        exec(QStringLiteral("UPDATE venda SET cancelado = 'S', codsup = :s WHERE codigo = :v"),
             {{QStringLiteral("s"), supervisor}, {QStringLiteral("v"), venda}});
        log(QStringLiteral("Venda cancelada"), QStringLiteral("OK"));
        exec(QStringLiteral("UPDATE at_pedido SET posicao = 'C', coduser = :u, dtstatus = :t WHERE codigo = :v"),
             {{QStringLiteral("u"), usuario}, {QStringLiteral("t"), agora}, {QStringLiteral("v"), venda}});
        log(QStringLiteral("Pedido Cancelado"), QStringLiteral("OK"));

        log(QStringLiteral("Verificando registros de orcamento"));
        etapa = QStringLiteral("Registro de Orçamento (Atacado)");
        // Only quotations in position 'F' that point at this order are cancelled. The user column
        // is written just when there is a supervisor; without one the row keeps the user it had.
        int n = supervisor > 0
                    ? exec(QStringLiteral("UPDATE at_orcped SET posicao = 'C', dtstatus = :t, useratu = :s "
                                          "WHERE npedido = :v AND posicao = 'F'"),
                           {{QStringLiteral("t"), agora}, {QStringLiteral("s"), supervisor}, {QStringLiteral("v"), venda}})
                    : exec(QStringLiteral("UPDATE at_orcped SET posicao = 'C', dtstatus = :t WHERE npedido = :v AND "
                                          "posicao = 'F'"),
                           {{QStringLiteral("t"), agora}, {QStringLiteral("v"), venda}});
        log(QStringLiteral("Registros afetados"), QString::number(n));

        log(QStringLiteral("Cancelando registro de caixa."));
        // A blank reason leaves the motivo column as it is, and a longer one is cut to its first
        // 60 characters.
        etapa = QStringLiteral("Registro do Caixa");
        // movpdv.movto holds two letters: a reversed sale is "V-"
        n = motivo.trimmed().isEmpty()
                ? exec(QStringLiteral("UPDATE movpdv SET movto = 'V-' WHERE processo = :p AND movto = 'VE'"),
                       {{QStringLiteral("p"), processo}})
                : exec(QStringLiteral("UPDATE movpdv SET movto = 'V-', motivo = :m WHERE processo = :p AND movto = 'VE'"),
                       {{QStringLiteral("m"), motivo.left(60)}, {QStringLiteral("p"), processo}});
        log(QStringLiteral("Registros afetados"), QString::number(n));

        log(QStringLiteral("Cancelando registros de crédito."));
        etapa = QStringLiteral("Registro de Crédito");
        // Gives back to each credit what this sale used of it: with 10 open and two uses of 30 and
        // 20 in position 'F', valorab becomes 60 and the credit is open again. The outer WHERE is
        // needed because a credit this sale did not use would get a NULL sum, and so a NULL open
        // amount.
        n = exec(QStringLiteral("UPDATE credito SET posicao = 'AB', valorab = COALESCE(valorab, 0) + (SELECT SUM(g.valor) "
                                "FROM creditopg g WHERE g.codigo = credito.codigo AND g.operacao = :p AND g.posicao = 'F') "
                                "WHERE codigo IN (SELECT g.codigo FROM creditopg g WHERE g.operacao = :p AND g.posicao = 'F')"),
                 {{QStringLiteral("p"), processo}});
        log(QStringLiteral("Registros afetados"), QString::number(n));
        log(QStringLiteral("Estornando créditos pagos."));
        // Must come after the statement above, which finds the uses by position 'F'; once they are
        // 'C' there would be nothing to add back.
        n = exec(QStringLiteral("UPDATE creditopg SET posicao = 'C' WHERE operacao = :p AND posicao = 'F'"),
                 {{QStringLiteral("p"), processo}});
        log(QStringLiteral("Registros afetados"), QString::number(n));

        // With number 0 the updates would hit the receivables whose processo is 0, so the block
        // needs a positive number.
        if (venda > 0) {
            log(QStringLiteral("Cancelando registros de contas a receber"));
            etapa = QStringLiteral("Registro de Contas a Receber");
            n = exec(QStringLiteral("UPDATE receber SET posicao = 'CA', dtstatus = :t WHERE processo = :v"),
                     {{QStringLiteral("t"), agora}, {QStringLiteral("v"), venda}});
            log(QStringLiteral("Registros de contas a receber afetados"), QString::number(n));
            log(QStringLiteral("Verificando e cancelando boletos associados ao receber"));
            // The slips are found through the receivable's processo, not its position, so the
            // change to 'CA' just made does not hide them.
            n = exec(QStringLiteral("UPDATE recbo SET posicao = 'C' WHERE codrec IN (SELECT codigo FROM receber WHERE processo = :v)"), pv);
            log(QStringLiteral("Registors de Boletos cancelados afetados"), QString::number(n));
            TQuery c;
            // Read before the card rows are marked 'C' below this block; afterwards the query
            // would find nothing to take off the receivables.
            SQL_Consulta(QStringLiteral("SELECT codreceber, valor FROM icartao WHERE nvenda = :v AND "
                                        "(posicao IS NULL OR posicao <> 'C')"),
                         pv, &c, 60);
            QList<int> receberes;
            for (c.First(); !c.Eof(); c.Next()) {
                log(QStringLiteral("Estornando contas a receber."));
                const int rec = c.FieldByName(QStringLiteral("codreceber")).AsInteger();
                // The receivable is reduced rather than cancelled outright, so what other card
                // rows put into it remains: 500 less a card row of 120 leaves 380, in both the
                // value and the open amount.
                exec(QStringLiteral("UPDATE receber SET valor = valor - :x, valorab = valorab - :x WHERE codigo = :r"),
                     {{QStringLiteral("x"), moeda(c.FieldByName(QStringLiteral("valor")).AsCurrency())},
                      {QStringLiteral("r"), rec}});
                // Two card rows of the sale may point at the same receivable: both amounts are
                // subtracted, but the number is listed once.
                if (!receberes.contains(rec)) receberes << rec;
            }
            // An empty list would produce "IN ()", which is not valid SQL in common databases.
            if (!receberes.isEmpty()) {
                QStringList lista;
                for (int r : receberes) lista << QString::number(r);
                const QString em = lista.join(QLatin1Char(','));   // integer codes only
                // Runs before the cancelling statement so that a receivable is not left with a
                // negative open amount: 100 open less 120 gives -20, which is raised to 0.
                exec(QStringLiteral("UPDATE receber SET valorab = 0 WHERE valorab < 0 AND codigo IN (%1)").arg(em), {});
                // A receivable with 300 open less 120 still has 180 and keeps its position; one
                // with 120 open less 120 reaches 0 and becomes 'CA'.
                n = exec(QStringLiteral("UPDATE receber SET posicao = 'CA' WHERE valorab <= 0 AND codigo IN (%1)").arg(em), {});
                log(QStringLiteral("Registros afetados"), QString::number(n));
            }
        }
        log(QStringLiteral("Estornando registros de cartão de crédito."));
        n = exec(QStringLiteral("UPDATE icartao SET posicao = 'C', coduser = :u WHERE nvenda = :v"),
                 {{QStringLiteral("u"), usuario}, {QStringLiteral("v"), venda}});
        log(QStringLiteral("Registros afetados"), QString::number(n));

        etapa = QStringLiteral("Seleção de Itens da Venda");
        const bool locais = tConfig::EST_QUANTLOC();
        TQuery itens;
        // The NULL test is needed because in SQL NULL <> 'RET' is not true and would drop the
        // ordinary lines. The locdep column and its join exist only with stock by location on, so
        // the loop may read that field only under the same flag.
        SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.grade, r.cor, r.lote, r.tipo%1 FROM razaloja r%2 "
                                    "WHERE r.processo = :p AND r.movto = 'VE' AND (r.info IS NULL OR r.info <> 'RET') "
                                    "ORDER BY r.chavepri")
                         .arg(locais ? QStringLiteral(", c.locdep") : QString(),
                              locais ? QStringLiteral(" LEFT JOIN razalocdep c ON c.chavepri = r.chavepri") : QString()),
                     {{QStringLiteral("p"), processo}}, &itens, 60);
        log(QStringLiteral("Estornando estoque de %1 itens.").arg(itens.RecordCount()));
        // One moment for the stock movements of this run, those of the special orders included.
        const QDateTime momento = QDateTime::currentDateTime();
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const int prod = itens.FieldByName(QStringLiteral("codigo")).AsInteger();
            etapa = QStringLiteral("Estorno do Estoque (%1)").arg(prod);
            // The line's own tipo is the starting location. With stock by location on, the first
            // two characters of the deposit's name replace it, unless they are empty or "00"; a
            // missing or negative deposit is looked up as 0.
            QString local = itens.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
            if (locais) {
                const int dep = itens.FieldByName(QStringLiteral("locdep")).AsInteger();
                const QString nn = est_NomeLocal(QString::number(dep > 0 ? dep : 0)).left(2);
                if (nn != QLatin1String("00") && !nn.isEmpty()) local = nn;
            }
            // Sale lines are kept with a negative quantity, so the sign is turned to put the goods
            // back: a line of -3 becomes a movement of +3.
            est_AtuEstoque(prod, QStringLiteral("VE-"), processo, momento,
                           -itens.FieldByName(QStringLiteral("quant")).AsCurrency(),
                           itens.FieldByName(QStringLiteral("grade")).AsInteger(),
                           itens.FieldByName(QStringLiteral("cor")).AsInteger(),
                           itens.FieldByName(QStringLiteral("lote")).AsInteger(),
                           itens.FieldByName(QStringLiteral("unitario")).AsCurrency(), Currency(0), local, usuario, QString());
            log(QStringLiteral("Estornado produto"), QString::number(prod));
        }

        etapa = QStringLiteral("Cancelamento de Crédito - Gerando Consulta");
        TQuery tc;
        // Looks the moves up by especie and not by movto, since the cash step has already turned
        // 'VE' into 'V-'.
        SQL_Consulta(QStringLiteral("SELECT v.resp, v.codoff, m.ncaixa, m.valor FROM movpdv m, venda v "
                                    "WHERE m.processo = :p AND v.codigo = :v AND m.especie = 'TC'"),
                     {{QStringLiteral("p"), processo}, {QStringLiteral("v"), venda}}, &tc, 60);
        if (!tc.IsEmpty()) {
            etapa = QStringLiteral("Cancelamento de Crédito - Efetivação");
            log(etapa);
            // The credit's number is the till in two digits, a dash and codoff in six: till 3 with
            // codoff 1234 gives "03-001234".
            const QString proc = QStringLiteral("%1-%2")
                                     .arg(tc.FieldByName(QStringLiteral("ncaixa")).AsInteger(), 2, 10, QLatin1Char('0'))
                                     .arg(tc.FieldByName(QStringLiteral("codoff")).AsInteger(), 6, 10, QLatin1Char('0'));
            // Number, customer and amount must all match. The sign is turned for the comparison,
            // so a cash move of -20.00 finds a credit of 20.00.
            n = exec(QStringLiteral("UPDATE credito SET posicao = 'CA', dtstatus = :t, coduser = :u WHERE processo = :p "
                                    "AND resp = :r AND valor = :x"),
                     {{QStringLiteral("t"), agora}, {QStringLiteral("u"), usuario}, {QStringLiteral("p"), proc},
                      {QStringLiteral("r"), tc.FieldByName(QStringLiteral("resp")).AsInteger()},
                      {QStringLiteral("x"), moeda(-tc.FieldByName(QStringLiteral("valor")).AsCurrency())}});
            log(QStringLiteral("Registros afetados"), QString::number(n));
        }

        etapa = QStringLiteral("Cancelamento de Entregas do Caixa - Efetivação");
        log(etapa);
        n = exec(QStringLiteral("UPDATE venda_ent SET posicao = 'C', dtstatus = :t, coduser = :u WHERE nvenda = :v"),
                 {{QStringLiteral("t"), agora}, {QStringLiteral("u"), usuario}, {QStringLiteral("v"), venda}});
        log(QStringLiteral("Registros afetados"), QString::number(n));

        etapa = QStringLiteral("Cancelamento de Entrega - Gerando Consulta");
        log(etapa);
        // The same text runs as a query and is nested in the statements below, each binding :v
        // again. Deliveries in position 'F' stay out of it. Moving a delivery to 'C' does not take
        // it out of the selection.
        const QString entregas = QStringLiteral("SELECT e.codigo FROM entrega e JOIN davpre d ON d.codigo = e.davpre "
                                                "WHERE d.nvenda = :v AND (e.posicao IS NULL OR e.posicao <> 'F')");
        TQuery en;
        SQL_Consulta(entregas, pv, &en, 60);
        if (!en.IsEmpty()) {
            etapa = QStringLiteral("Cancelamento de Entrega - Cancelando itens em romaneio");
            log(QStringLiteral("Cancelamento Entrega - Cancelando itens em romaneio"));
            n = exec(QStringLiteral("UPDATE entrega_p SET romaneio = 0, posicao = 'C' WHERE codigo IN (%1)").arg(entregas), pv);
            log(QStringLiteral("Registros afetados"), QString::number(n));
            etapa = QStringLiteral("Cancelamento de Entrega - Efetivação ");
            log(QStringLiteral("Cancelamento Entrega - Efetivação"));
            // In the load lists a line of type 'E' carries the delivery number in pedido, while a
            // line of type 'P', handled further down, carries the sale number.
            exec(QStringLiteral("DELETE FROM at_rneioi WHERE tipo = 'E' AND pedido IN (%1)").arg(entregas), pv);
            // The extra level x makes the selection a derived table, because databases such as
            // MySQL refuse a subquery that reads the table being updated.
            n = exec(QStringLiteral("UPDATE entrega SET posicao = 'C' WHERE codigo IN (SELECT x.codigo FROM (%1) x)").arg(entregas), pv);
            log(QStringLiteral("Registros afetados"), QString::number(n));
        }

        etapa = QStringLiteral("Cancelamento de Encomenda - Gerando Consulta");
        log(etapa);
        TQuery enc;
        // Selected before the update below, which moves these rows out of status 'P'; the loop
        // after it still needs their products and quantities.
        SQL_Consulta(QStringLiteral("SELECT n.codigo, n.codprod, n.quant, r.unitario FROM estencomenda n LEFT JOIN razaloja r "
                                    "ON r.chavepri = n.razaloja WHERE n.processo = :v AND n.status = 'P' ORDER BY n.codigo"),
                     pv, &enc, 60);
        if (!enc.IsEmpty()) {
            etapa = QStringLiteral("Cancelamento de Encomenda - Efetivação ");
            log(etapa);
            n = exec(QStringLiteral("UPDATE estencomenda SET status = 'C', dtstatus = :t, useratu = :s WHERE processo = :v "
                                    "AND status = 'P'"),
                     {{QStringLiteral("t"), agora}, {QStringLiteral("s"), supervisor}, {QStringLiteral("v"), venda}});
            log(QStringLiteral("Registros afetados"), QString::number(n));
            // These movements are filed under the special order's own number, not the sale's, with
            // the sign turned: an order of 5 gives -5.
            for (enc.First(); !enc.Eof(); enc.Next())
                est_AtuEstoque(enc.FieldByName(QStringLiteral("codprod")).AsInteger(), QStringLiteral("EN-"),
                               enc.FieldByName(QStringLiteral("codigo")).AsString(), momento,
                               -enc.FieldByName(QStringLiteral("quant")).AsCurrency(), 0, 0, 0,
                               enc.FieldByName(QStringLiteral("unitario")).AsCurrency(), Currency(0), QStringLiteral("L"),
                               supervisor, QString());
        }

        etapa = QStringLiteral("Excluindo itens em romaneio - Consulta");
        log(etapa);
        TQuery rn;
        // Load lists already cancelled are passed over, so their lines and value stay as they are.
        SQL_Consulta(QStringLiteral("SELECT i.codigo FROM at_rneioi i JOIN at_rneio r ON r.codigo = i.codigo WHERE "
                                    "i.pedido = :v AND i.tipo = 'P' AND (r.posicao IS NULL OR r.posicao <> 'C')"),
                     pv, &rn, 60);
        if (!rn.IsEmpty()) {
            const int lista = rn.FieldByName(QStringLiteral("codigo")).AsInteger();
            etapa = QStringLiteral("Excluindo itens em romaneio - Efetivação ");
            log(etapa);
            n = exec(QStringLiteral("DELETE FROM at_rneioi WHERE pedido = :v AND codigo = :l AND tipo = 'P'"),
                     {{QStringLiteral("v"), venda}, {QStringLiteral("l"), lista}});
            log(QStringLiteral("Registros afetados"), QString::number(n));
            TQuery vv;
            // No test for an empty result: the claim at the start updated this very row, so it
            // exists.
            SQL_Consulta(QStringLiteral("SELECT valor FROM venda WHERE codigo = :v"), pv, &vv, 60);
            etapa = QStringLiteral("Atualizando valor do romaneio - Efetivação ");
            log(etapa);
            // Takes the sale out of the list's value, for example 1000 less 250 gives 750. The
            // claim at the start keeps a repeated cancellation from subtracting twice.
            n = exec(QStringLiteral("UPDATE at_rneio SET valor = valor - :x WHERE codigo = :l"),
                     {{QStringLiteral("x"), moeda(vv.FieldByName(QStringLiteral("valor")).AsCurrency())},
                      {QStringLiteral("l"), lista}});
            log(QStringLiteral("Registros afetados"), QString::number(n));
        }
        etapa = QStringLiteral("Aplicando Commit na Finalização do Cancelamento da Venda");
        // No commit is issued here; these lines only close the log, and the transaction still ends
        // with the caller.
        log(QStringLiteral("Confirmando transação no banco de dados"));
        log(QStringLiteral("Transação confirmada"));
    } catch (...) {
        // Shows the last stage set, then throws the same exception on, so the caller knows it must
        // not commit.
        MsgAlerta(QStringLiteral("Não foi possível processar a transação do cancelamento da venda.\nProcesso:  ") + etapa +
                  QStringLiteral("."));
        throw;
    }
}

bool ChecarCancelamentoVenda(int venda)
{
    // A failure on the sale is remembered rather than returned at once, so the order is examined
    // too and the log can show both findings.
    bool resultado = true;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = :v"), {{QStringLiteral("v"), venda}}, &q, 60);
    if (q.IsEmpty()) {
        log(QStringLiteral("Venda cancelada não encontrada."));
        resultado = false;
    } else if (q.FieldByName(QStringLiteral("cancelado")).AsString().trimmed().isEmpty()) {
        log(QStringLiteral("Venda não foi devidamente cancelada"), QStringLiteral("Desafetivando operação."));
        resultado = false;
    }
    TQuery p;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM at_pedido WHERE codigo = :v"), {{QStringLiteral("v"), venda}}, &p, 60);
    if (p.IsEmpty()) {
        log(QStringLiteral("Venda cancelada não encontrada."));
        return false;
    }
    const QString pos = p.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
    // A blank position passes as well as 'C'; any other letter means the order was not cancelled
    // along with the sale.
    if (!pos.isEmpty() && pos != QLatin1String("C")) {
        log(QStringLiteral("Pedido de Venda não foi devidamente cancelada"), QStringLiteral("Desafetivando operação."));
        return false;
    }
    return resultado;
}

/*
 * Finds open batches and chart accounts, and settles documents together with their ledger lines.
 * QuitaLote is the entry point for a settlement: it opens the transaction, lets the engine settle,
 * calls QuitarGerencial when the ledger is wanted and confirms at the end. QuitarGerencial depends
 * on that order, as it reads the selected documents and their amounts from the same ctrl. The
 * account searches share one reader and one column list and differ in their WHERE clause.
 */
#include "finance/management/razao/BaixaGerencial.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDateTime>

namespace gerencial {

namespace {

// Reads the first row into *c. A null c turns the call into a test of existence, and when there is
// no row *c is left as it was.
bool leConta(const QString &sql, const ParametrosSql &p, ContaPlano *c)
{
    TQuery q;
    SQL_Consulta(sql, p, &q);
    if (q.IsEmpty()) return false;
    if (c) {
        c->codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        c->conta = q.FieldByName(QStringLiteral("conta")).AsString().trimmed();
        c->nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        c->movto = q.FieldByName(QStringLiteral("movto")).AsString().trimmed();
        c->atalho = q.FieldByName(QStringLiteral("atalho")).AsInteger();
    }
    return true;
}

// Ends in a blank so that callers can append their WHERE directly. The columns must include the
// ones leConta reads by name.
const QString &colunasConta()
{
    static const QString s = QStringLiteral("SELECT codigo, conta, nome, movto, atalho FROM gr_placon ");
    return s;
}

// Gives an empty name for a code that is not in the chart, so a ledger line is still written, with
// a blank or prefix-only history.
QString nomeConta(int codigo)
{
    ContaPlano c;
    return ContaPorCodigo(codigo, &c) ? c.nome : QString();
}

}  // namespace

QList<LoteDoDia> LotesAbertosDoDia(const QDate &dia, int codfil)
{
    TQuery q;
    // Both bounds are midnight of the same day, so diario is matched as a date without a time. The
    // LEFT JOIN keeps batches whose fixed account is blank or not in the chart.
    SQL_Consulta(QStringLiteral("SELECT a.codigo, a.cntfixo, a.diario, a.obs, p.codigo AS codconta, p.nome, p.movto "
                                "FROM gr_arq a LEFT JOIN gr_placon p ON p.conta = a.cntfixo "
                                "WHERE a.diario >= :d1 AND a.diario <= :d2 AND a.codfil = :f AND a.posicao = 'A' "
                                "ORDER BY a.codigo"),
                 {{QStringLiteral("d1"), QDateTime(dia, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(dia, QTime(0, 0))},
                  {QStringLiteral("f"), codfil}},
                 &q);
    QList<LoteDoDia> r;
    for (q.First(); !q.Eof(); q.Next()) {
        LoteDoDia l;
        l.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        l.cntFixo = q.FieldByName(QStringLiteral("cntfixo")).AsString().trimmed();
        l.codConta = q.FieldByName(QStringLiteral("codconta")).AsInteger();
        l.nomeConta = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        l.movto = q.FieldByName(QStringLiteral("movto")).AsString().trimmed();
        l.diario = q.FieldByName(QStringLiteral("diario")).AsDate();
        l.obs = q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
        r.append(l);
    }
    return r;
}

bool ContaAtivaPorNumero(const QString &conta, ContaPlano *c)
{
    // A null inativar counts as active.
    return leConta(colunasConta() + QStringLiteral("WHERE conta = :c AND COALESCE(inativar, '0') <> '1'"),
                   {{QStringLiteral("c"), conta.trimmed()}}, c);
}

bool ContaAtivaPorAtalho(int atalho, ContaPlano *c)
{
    // When several active accounts share a shortcut, the ordering makes the lowest account number
    // the one returned.
    return leConta(colunasConta() + QStringLiteral("WHERE atalho = :a AND COALESCE(inativar, '0') <> '1' ORDER BY conta"),
                   {{QStringLiteral("a"), atalho}}, c);
}

bool ContaPorCodigo(int codigo, ContaPlano *c)
{
    // Without a test of inativar, so an inactivated account is found too and nomeConta can still
    // name it.
    return leConta(colunasConta() + QStringLiteral("WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, c);
}

void QuitarGerencial(const tCtrlFinanc &ctrl, const QuitacaoLote &b)
{
    const Currency zero;
    const bool acrescimo = b.ajuste > zero;
    const bool desconto = b.ajuste < zero;
    Currency q;
    if (b.receber)
        q = desconto ? b.dinheiro + b.cheque : b.dinheiro + b.cheque - b.ajuste;
    else
        q = b.total;
    const QString principal = b.receber ? QStringLiteral("C") : QStringLiteral("D");
    const QString oposto = b.receber ? QStringLiteral("D") : QStringLiteral("C");

    for (const auto &dp : ctrl.Doctos) {
        const tFinanc &d = *dp;
        if (!d.Selecionado) continue;
        Currency v;
        // When the money left is less than the document's open value, the line takes what remains:
        // with 50 left and 80 open it gets 50, and later documents with an open value get lines of
        // 0.
        if (q - d.ValorAb < zero) {
            v = q;
            q = zero;
        } else if (acrescimo) {
            v = d.ValorAb;
            q -= d.ValorAb;
        } else {
            v = d.ValorAb - (d.ValorJuros + d.ValorMulta);
            q -= d.ValorAb + d.ValorJuros + d.ValorMulta;
        }
        LinhaLote l;
        l.lote = b.lote;
        l.docto = d.Docto;
        l.cntCusto = d.CntCusto;
        l.conta1 = b.codContaLote;
        l.conta2 = d.GrConta;
        l.movto = principal;
        l.historico = nomeConta(d.GrConta).left(80);
        l.valor = v;
        l.codFinanc = d.Codigo;
        l.codUser = b.usuario;
        // The main line is written first because its id is what the linked lines store in idVinc.
        const int principalId = GravaLinhaLote(l);

        const auto vinculada = [&](int conta, const QString &movto, const QString &prefixo, Currency valor, bool flag) {
            // Copying the main line keeps its batch, document, cost centre, batch account and
            // user. codFinanc is cleared, so the main line alone carries the code of the financial
            // document.
            LinhaLote x = l;
            x.conta2 = conta;
            x.movto = movto;
            x.historico = (prefixo + nomeConta(conta)).left(40);
            x.valor = valor;
            x.codFinanc = 0;
            x.idVinc = principalId;
            x.desconto = flag;
            GravaLinhaLote(x);
        };
        // A discount is posted with the opposite movement to the main line, while interest and
        // fine follow it: on a receivable the discount is D and the other two are C. Amounts of
        // zero produce no line.
        if (d.ValorDesconto > zero) vinculada(d.ContaDesconto, oposto, QStringLiteral("DESCONTO "), d.ValorDesconto, true);
        if (d.ValorJuros > zero) vinculada(d.ContaJuros, principal, QStringLiteral("JUROS "), d.ValorJuros, false);
        if (d.ValorMulta > zero) vinculada(d.ContaMulta, principal, QStringLiteral("MULTA "), d.ValorMulta, false);
    }
}

int QuitaLote(tCtrlFinanc &ctrl, const QuitacaoLote &b)
{
    // Opened before the engine settles, so that the settlement and the ledger lines are confirmed
    // together.
    TransacaoSql t;
    const QString localOp = b.gerencial ? QStringLiteral("L") : QStringLiteral("P");
    int op = 0;
    if (b.receber) {
        const Currency pago = b.dinheiro + b.cheque;
        // Paying less than the total is accepted; paying more is not. Cash of 60 and a cheque of
        // 50 against a total of 100 make 110 and are refused before the engine has settled
        // anything.
        if (pago > b.total)
            Aviso(QStringLiteral("Valor informado é maior que o valor total.\n\n  Total:          R$ ") + CurrToStr2(b.total) +
                  QStringLiteral("\n  Informado: R$ ") + CurrToStr2(pago));
        op = ctrl.Quitar(localOp, b.obs, Currency(), b.cheque, b.dinheiro);
    } else {
        // A payable is settled wholly by its total, passed in the place that cash takes for a
        // receivable; dinheiro and cheque are not looked at.
        op = ctrl.Quitar(localOp, b.obs, Currency(), Currency(), b.total);
    }
    if (b.gerencial) QuitarGerencial(ctrl, b);
    t.Confirma();
    return op;
}

}  // namespace gerencial

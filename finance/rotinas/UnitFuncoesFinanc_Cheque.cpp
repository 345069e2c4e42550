/*
 * Holds one program-wide list of cheques typed by hand and turns each of them into a receivable
 * plus a row of bank details. A caller adds a cheque, fills it in through the returned reference
 * and, when all are entered, saves the list inside its own transaction. Saving does not empty the
 * list, so it must be cleared afterwards, or a later save would meet the same cheques and refuse
 * them as registered.
 */
#include "finance/rotinas/UnitFuncoesFinanc_Cheque.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

namespace UnitFuncoesFinanc_Cheque {

namespace {
// The number is padded to six digits, so 123 gives "CH-000123"; a longer one is kept whole. Saving
// and the duplicate test must share this format, since the test compares docto as text.
QString docto(int numero) { return QStringLiteral("CH-") + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')); }
}

QList<tCheque> &ListaCheques()
{
    static QList<tCheque> l;
    return l;
}

// The reference points into the list, so fill in the cheque before adding another or clearing:
// either may leave it dangling.
tCheque &AdicionarCheque()
{
    tCheque c;
    c.Emissao = c.Vencto = QDate::currentDate();
    c.Portador = tConfig::Inteiro(QStringLiteral("PORTCH"));
    ListaCheques().append(c);
    return ListaCheques().last();
}

void LimparCheques() { ListaCheques().clear(); }

bool ChequeCadastrado(const QString &banco, const QString &agencia, const QString &conta, int numero)
{
    // Bank and agency are compared as integers, converted as in the insert, so "001" and "1"
    // match; the account is compared as trimmed text, where punctuation counts.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM receber r JOIN chrec c ON c.codreceber = r.codigo "
                                "WHERE r.docto = :d AND c.banco = :b AND c.agencia = :a AND c.conta = :c"),
                 {{QStringLiteral("d"), docto(numero)}, {QStringLiteral("b"), tUtil::SoNumeros(banco).toInt()},
                  {QStringLiteral("a"), tUtil::SoNumeros(agencia).toInt()}, {QStringLiteral("c"), conta.trimmed()}},
                 &q);
    return q.FieldByName(QStringLiteral("n")).AsInteger() > 0;
}

void GravarCheques()
{
    const QDateTime agora = AgoraServidor();
    // Each cheque is tested after the ones before it were inserted, so a repeat within the list is
    // caught too. The stop then leaves earlier inserts behind, and the caller must roll back.
    for (const tCheque &c : ListaCheques()) {
        // the same cheque typed twice would be collected twice
        if (ChequeCadastrado(c.Banco, c.Agencia, c.Conta, c.Numero))
            MsgAlertaAborta(QStringLiteral("Cheque já cadastrado: banco ") + c.Banco.trimmed() + QStringLiteral(", agência ") +
                            c.Agencia.trimmed() + QStringLiteral(", conta ") + c.Conta.trimmed() + QStringLiteral(", número ") +
                            QString::number(c.Numero) + QStringLiteral("."));
        const int cod = SQL_PegaNumero(QStringLiteral("RECEBER"));
        SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                                   "dtstatus, portador, processo, useratu, taxa, refcia, obs, codfil, vendor) VALUES (:c, :d, :r, "
                                   "'AB', '1', :e, :v, :val, :val, :s, :p, :proc, :u, 0, :ref, :o, :f, :vend)"),
                    {{QStringLiteral("c"), cod}, {QStringLiteral("d"), docto(c.Numero)}, {QStringLiteral("r"), c.Resp},
                     {QStringLiteral("e"), QDateTime(c.Emissao, QTime(0, 0))}, {QStringLiteral("v"), QDateTime(c.Vencto, QTime(0, 0))},
                     {QStringLiteral("val"), QVariant::fromValue(c.Valor)}, {QStringLiteral("s"), agora},
                     {QStringLiteral("p"), c.Portador}, {QStringLiteral("proc"), c.Processo},
                     {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("ref"), c.Refcia.trimmed()},
                     {QStringLiteral("o"), c.Obs.trimmed()}, {QStringLiteral("f"), SessaoAtual().codFilial},
                     {QStringLiteral("vend"), c.Vendor}});
        SQL_Executa(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) "
                                   "VALUES (:c, :b, :a, :ct, :cpf, 'N')"),
                    {{QStringLiteral("c"), cod}, {QStringLiteral("b"), tUtil::SoNumeros(c.Banco).toInt()},
                     {QStringLiteral("a"), tUtil::SoNumeros(c.Agencia).toInt()}, {QStringLiteral("ct"), c.Conta.trimmed()},
                     {QStringLiteral("cpf"), c.CpfCgc.trimmed()}});
    }
}

}  // namespace UnitFuncoesFinanc_Cheque

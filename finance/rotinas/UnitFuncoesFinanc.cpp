/*
 * Carries out the finance operations on customer credit, card sales, cheques and late charges,
 * partly through stored procedures and partly through direct SQL. The procedure-based functions
 * first register the routines and then use one shared procedure object, so its parameters and
 * results last until the next use. A card sale runs from RegistrarVendaCartao, instalment by
 * instalment, into a receivable and an item row. The last credit check and the last cheque line
 * stay in static records for callers to read, and two callbacks, set from outside, open the
 * customer statement and the batch settlement.
 */
#include "finance/rotinas/UnitFuncoesFinanc.h"

#include "finance/rotinas/RotinasFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/core/Parcelas.h"
#include "frame/session/Util.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"


namespace {

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

// Empty until SetAbridorQuitacaoLote fills it. As a function-local static it is built on first
// use, so a setter that runs during start-up finds it ready.
AbridorQuitacaoLote &abridorQuitacao()
{
    static AbridorQuitacaoLote f;
    return f;
}

AbridorExtrato &abridorExtrato()
{
    static AbridorExtrato f;
    return f;
}

// Pads to at least six digits, 123 to "000123"; a longer number is not cut.
QString seisDigitos(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

}  // namespace

// Holds the parts of the last line SeparaCMC7 accepted; the next accepted line overwrites them.
tFinanc_CMC7 &Financ_CMC7()
{
    static tFinanc_CMC7 c;
    return c;
}

tConsultaCreditoCliente &ConsultaCreditoCliente()
{
    static tConsultaCreditoCliente c;
    return c;
}

// ---- customer credit ----------------------------------------------------------

int IncluirCreditoCliente(int cliente, int usuario, const QString &processo, Currency valor, const QString &refcia)
{
    RegistraRotinasFinanceiro();
    // Drawn before the call because the procedure takes the code as its first value, and returned
    // so that the caller can refer to the new credit.
    const int codigo = SQL_PegaNumero(QStringLiteral("CREDITO"));
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_NovoCreditoCliente"));
    // Values are passed by position, here and in the calls below, so their order has to match the
    // procedure's parameters.
    sp.SetParams({codigo, processo, refcia, cliente, moeda(valor), usuario, SessaoAtual().codFilial});
    sp.ExecProc();
    return codigo;
}

// The result is true whenever the procedure call returns, so a failure can reach the caller just
// as an exception.
bool QuitarCreditoCliente(int credito, const QString &operacao, Currency valor)
{
    RegistraRotinasFinanceiro();
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_QuitaCreditoCliente"));
    sp.SetParams({credito, operacao, moeda(valor), SessaoAtual().codUsuario});
    sp.ExecProc();
    return true;
}

Currency ChecarCreditoCliente(int cliente)
{
    RegistraRotinasFinanceiro();
    tConsultaCreditoCliente &r = ConsultaCreditoCliente();
    // Cleared before the call, so that the previous customer's figures cannot be taken for this
    // one's if the procedure fails.
    r = tConsultaCreditoCliente();
    r.RespCliente = cliente;
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_ChecaCreditoCliente"));
    // The five empty values hold the places of the outputs that are read back by name below.
    sp.SetParams({cliente, tConfig::RecCarenciaParaBloqueio(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    sp.ExecProc();
    const Currency vencido = Currency::fromVariant(sp.ParamByName(QStringLiteral("@vencido")));
    const Currency aberto = Currency::fromVariant(sp.ParamByName(QStringLiteral("@aberto")));
    r.VencidoCliente = vencido;
    r.AVencerCliente = aberto - vencido;
    r.LimiteCliente = Currency::fromVariant(sp.ParamByName(QStringLiteral("@limite")));
    r.ChDevolucCliente = Currency::fromVariant(sp.ParamByName(QStringLiteral("@chDevoluc")));
    r.PosicaoCliente = sp.ParamByName(QStringLiteral("@posicao")).toString().trimmed();
    return r.VencidoCliente + r.AVencerCliente;
}

// ---- card sales -------------------------------------------------------------------

int LancarReceberCartao(const QString &lote, int admc, int parcela, Currency valor, const QDate &vencto)
{
    // The issue date is read from the first six characters of the lot as yymmdd: "240315" is 15
    // March 2024. A shorter lot, letters or an impossible date such as "241345" leave it invalid;
    // the user is then told and today's date is used.
    QDate emissao;
    if (lote.size() >= 6) {
        bool a = false, m = false, d = false;
        const int ano = lote.mid(0, 2).toInt(&a), mes = lote.mid(2, 2).toInt(&m), dia = lote.mid(4, 2).toInt(&d);
        if (a && m && d) emissao = QDate(2000 + ano, mes, dia);
    }
    if (!emissao.isValid()) {
        MsgAlerta(QStringLiteral("Data de emissão do lote ") + lote + QStringLiteral(" não foi reconhecida.") +
                  QStringLiteral("\n") + QStringLiteral("Será utilizado a data atual para preenchimento da emissão."));
        emissao = QDate::currentDate();
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT resp FROM admc WHERE codigo = :c"), {{QStringLiteral("c"), admc}}, &q);
    const int resp = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("resp")).AsInteger();
    // Code 42 gives "ADM00042", part of the key by which the search below finds the receivable
    // again.
    const QString refcia = QStringLiteral("ADM") + QStringLiteral("%1").arg(admc, 5, 10, QLatin1Char('0'));
    const QString docto = QStringLiteral("CT-") + lote;
    const int filial = SessaoAtual().codFilial;
    // Looks for a receivable in posicao 'AB' with the same lot, instalment, administrator and
    // branch, so that the sales of one lot add up in one receivable. If it has left that posicao,
    // a new row is made.
    SQL_Consulta(QStringLiteral("SELECT SUM(valor) AS valor, MAX(codigo) AS codigo FROM receber WHERE docto = :d AND "
                                "posicao = 'AB' AND parcela = :p AND resp = :r AND codfil = :f AND refcia = :ref"),
                 {{QStringLiteral("d"), docto}, {QStringLiteral("p"), QString::number(parcela)}, {QStringLiteral("r"), resp},
                  {QStringLiteral("f"), filial}, {QStringLiteral("ref"), refcia}},
                 &q);
    // An aggregate query returns one row even when nothing matches, so IsEmpty would tell nothing;
    // a code above 0 is the sign of a match.
    const int existente = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    if (existente > 0) {
        // The sale is added to full and open value alike, and the due date becomes that of this
        // sale: 100.00 plus a sale of 50.00 leaves 150.00 in valor.
        SQL_Executa(QStringLiteral("UPDATE receber SET valor = valor + :v, valorab = valorab + :v, vencto = :venc WHERE codigo = :c"),
                    {{QStringLiteral("v"), moeda(valor)}, {QStringLiteral("venc"), QDateTime(vencto, QTime(0, 0))},
                     {QStringLiteral("c"), existente}});
        return existente;
    }
    const int codigo = SQL_PegaNumero(QStringLiteral("RECEBER"));
    SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, parcela, vencto, posicao, emissao, dtstatus, taxa, "
                               "valor, valorab, portador, useratu, codfil, refcia, grconta) VALUES (:c, :d, :r, :p, :venc, "
                               "'AB', :e, :s, 0, :v, :v, :port, :u, :f, :ref, :g)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), docto}, {QStringLiteral("r"), resp},
                 {QStringLiteral("p"), QString::number(parcela)}, {QStringLiteral("venc"), QDateTime(vencto, QTime(0, 0))},
                 {QStringLiteral("e"), QDateTime(emissao, QTime(0, 0))}, {QStringLiteral("s"), AgoraServidor()},
                 {QStringLiteral("v"), moeda(valor)}, {QStringLiteral("port"), tConfig::Inteiro(QStringLiteral("PORTCT"))},
                 {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("f"), filial},
                 {QStringLiteral("ref"), refcia}, {QStringLiteral("g"), tConfig::GrCodigoContaEcf().trimmed().toInt()}});
    return codigo;
}

// Ties one instalment of a sale to the receivable it went into, so the single sales can still be
// told apart after several were added up in one receivable.
void IncluirItemCartao(const ItemCartao &i)
{
    SQL_Executa(QStringLiteral("INSERT INTO icartao (seq, codreceber, nvenda, condicao, lote, autorizacao, admc, valor, "
                               "coduser, posicao, vendor, codop_dopaf, codop_rec) VALUES (:s, :r, :n, :c, :l, :a, :adm, "
                               ":v, :u, 'F', :vend, :paf, 0)"),
                {{QStringLiteral("s"), SQL_PegaNumero(QStringLiteral("SEQCT"))}, {QStringLiteral("r"), i.receber},
                 {QStringLiteral("n"), i.nvenda}, {QStringLiteral("c"), i.condicao}, {QStringLiteral("l"), i.lote},
                 {QStringLiteral("a"), i.autorizacao}, {QStringLiteral("adm"), i.admc}, {QStringLiteral("v"), moeda(i.valor)},
                 {QStringLiteral("u"), i.usuario}, {QStringLiteral("vend"), i.vendedor},
                 {QStringLiteral("paf"), i.codopDopaf}});
}

// The administrator is looked up before the first write, so an unknown code aborts with nothing
// recorded. No transaction is opened here; a caller that wants all instalments or none must hold
// one.
bool RegistrarVendaCartao(int nvenda, int lote, const QString &autorizacao, const QDate &data, int admc, Currency total,
                          const QString &tipo, int parcelas, int vendedor, int usuario)
{
    // A count of 0 or less is booked as a single instalment.
    const int n = std::max(parcelas, 1);
    const QList<Currency> valores = DivideEmParcelas(total, n);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT ndias FROM admc WHERE codigo = :c"), {{QStringLiteral("c"), admc}}, &q);
    if (q.IsEmpty())
        MsgAlertaAborta(QStringLiteral("Não foi encontrado o Administrador do Cartão correspondente ao código ") +
                        QString::number(admc) + QStringLiteral("."));
    const int ndias = q.FieldByName(QStringLiteral("ndias")).AsInteger();
    // Lot 0 takes the sale date as yymmdd: 15 March 2024 gives 240315, the form from which
    // LancarReceberCartao reads the issue date.
    if (lote == 0)
        lote = (data.year() - 2000) * 10000 + data.month() * 100 + data.day();
    // The leading zero matters for that reading: 7 January 2005 gives 50107, which is too short
    // for a date until it is padded to "050107".
    const QString textoLote = QStringLiteral("%1").arg(lote, 6, 10, QLatin1Char('0'));
    const QString t = tipo.trimmed();
    QString condicao = t;
    // The condition follows the number of instalments but keeps its own coding: "1" with three
    // instalments becomes "2", "P" with one becomes "V". Other types pass unchanged.
    if (t == QLatin1String("1") || t == QLatin1String("2"))
        condicao = n > 1 ? QStringLiteral("2") : QStringLiteral("1");
    else if (t == QLatin1String("P") || t == QLatin1String("V"))
        condicao = n > 1 ? QStringLiteral("P") : QStringLiteral("V");
    // Type "R" puts the sale number in codop_dopaf and 0 in nvenda; other types do the reverse.
    const bool pdv = t == QLatin1String("R");
    for (int i = 1; i <= n; ++i) {
        const Currency valor = valores[i - 1];
        // Due dates step by ndias from the sale date: with 30, three instalments fall due after
        // 30, 60 and 90 days. The product is taken in 64 bits, the type addDays expects.
        const int rec = LancarReceberCartao(textoLote, admc, i, valor, data.addDays(qint64(ndias) * i));
        IncluirItemCartao({.receber = rec, .nvenda = pdv ? 0 : nvenda, .condicao = condicao, .lote = textoLote,
                           .autorizacao = autorizacao, .admc = admc, .valor = valor, .usuario = usuario,
                           .vendedor = vendedor, .codopDopaf = pdv ? nvenda : 0});
    }
    return true;
}

// ---- cheques -------------------------------------------------------------------------

void ConsultarChequeCadastrado(const QString &numero, const QString &banco, const QString &agencia, const QString &conta)
{
    RegistraRotinasFinanceiro();
    // A blank number counts as 0 and searches for "CH-000000"; 123 searches for "CH-000123".
    const int n = numero.trimmed().isEmpty() ? 0 : tUtil::SoNumeros(numero).toInt();
    tStoredProc &sp = Dados().StoredProc();
    // The shared object may still hold an open result, so it is closed before the name changes.
    // The new result stays open for the caller to read.
    sp.Close();
    sp.SetProcedureName(QStringLiteral("usp_ListaCheque"));
    sp.SetParams({QStringLiteral("CH-") + seisDigitos(n), banco.trimmed(), agencia.trimmed(), conta.trimmed()});
    sp.Open();
}

void SetarChequeDevolvido(int receber, int portador, Currency taxa, const QDate &devolucao1, const QDate &devolucao2)
{
    RegistraRotinasFinanceiro();
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_SetarChequeDevolvido"));
    // An invalid date becomes a null parameter, so a cheque returned once can leave the second
    // date out.
    auto d = [](const QDate &x) { return x.isValid() ? QVariant(QDateTime(x, QTime(0, 0))) : QVariant(); };
    // taxa goes before portador here, the reverse of the function's own arguments.
    sp.SetParams({receber, moeda(taxa), portador, d(devolucao1), d(devolucao2)});
    sp.ExecProc();
}

// A document counts as found when its VALOR is above zero; a row with zero gives false. The result
// set is closed again before returning, unlike in ConsultarChequeCadastrado.
bool AchaDocto(const QString &docto, const QString &parcela, const QString &pessoa, const QString &posicao,
               const QString &tabela)
{
    RegistraRotinasFinanceiro();
    tStoredProc &sp = Dados().StoredProc();
    sp.Close();
    sp.SetProcedureName(QStringLiteral("usp_FinancAchaDocto"));
    sp.SetParams({tabela.trimmed().toUpper(), docto, tUtil::SoNumeros(parcela).toInt(), tUtil::SoNumeros(pessoa).toInt(),
                  posicao});
    sp.Open();
    // Evaluated from left to right, so VALOR is read just when there is an open result with a row.
    const bool achou = sp.Active() && !sp.DataSet().IsEmpty() &&
                       sp.FieldByName(QStringLiteral("VALOR")).AsCurrency() > Currency();
    sp.Close();
    return achou;
}

// Repeats until the reference is written or the user declines. A cancelled or blank entry leads to
// the same question as a failed write.
void InformarRefciaReceber(int receber)
{
    if (!MsgPergunta(QStringLiteral("Deseja informar o Código de Referência?"))) return;
    for (;;) {
        QString texto;
        bool gravou = false;
        if (InputQuery(QStringLiteral("Atenção"), QStringLiteral("Código de Referência:"), texto) && !texto.trimmed().isEmpty()) {
            QString ref = texto.trimmed();
            // Keeps the last eight characters: "ABC1234567" is stored as "C1234567".
            if (ref.size() > 8) ref = ref.right(8);
            try {
                TransacaoSql tr;
                SQL_Executa(QStringLiteral("UPDATE receber SET refcia = :r WHERE codigo = :c"),
                            {{QStringLiteral("r"), ref}, {QStringLiteral("c"), receber}});
                tr.Confirma();
                // Set after the commit, so a failure in the update or in the commit leads back to
                // the question.
                gravou = true;
            } catch (const EAbort &) {
                SQL_CancelaTransacao(true);
            } catch (const std::exception &) {
                SQL_CancelaTransacao(true);
            }
        }
        if (gravou) return;
        if (!MsgPergunta(QStringLiteral("Ocorreu uma falha ao registrar o Código de Referência na Base de Dados.\n"
                                        "Deseja tentar informar novamente?")))
            return;
    }
}

// Cuts the line at fixed positions counted from 0: bank 1 to 3, branch 4 to 7, compensation 10 to
// 12, number 13 to 18, account 22 to 31, digit 32. The other characters are passed over. Length is
// the one test; another length returns false and leaves the previous parts in place.
bool SeparaCMC7(const QString &linha)
{
    const QString s = linha.trimmed();
    if (s.size() != 34) return false;
    tFinanc_CMC7 &c = Financ_CMC7();
    c.Banco = s.mid(1, 3);
    c.Agencia = s.mid(4, 4);
    c.Compensacao = s.mid(10, 3);
    c.Numero = s.mid(13, 6);
    c.Conta = s.mid(22, 10);
    c.Digito = s.mid(32, 1);
    return true;
}

// Returns false when the user cancels. For a rejected line MsgAlertaAborta has to leave the
// function, as the next statement reports success.
bool LerCMC7Cheque()
{
    QString texto;
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o CMC7 abaixo:"), texto)) return false;
    const QString s = texto.trimmed();
    if (!SeparaCMC7(s)) MsgAlertaAborta(QStringLiteral("Código CMC7 inválido.\n'") + s + QStringLiteral("'"));
    return true;
}

void SetAbridorExtratoCliente(AbridorExtrato f) { abridorExtrato() = std::move(f); }

void AbrirExtratoCliente(bool modo, const QString &cliente)
{
    if (!abridorExtrato()) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    // The callback receives 0 when modo is true and 1 when it is false.
    abridorExtrato()(modo ? 0 : 1, cliente);
}

void SetAbridorQuitacaoLote(AbridorQuitacaoLote f) { abridorQuitacao() = std::move(f); }

void AbrirQuitacaoLote(bool receber, int operacao)
{
    if (!abridorQuitacao()) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    abridorQuitacao()(receber, operacao);
}

// Charges nothing up to and including the last grace day, but after it counts the days from the
// due date. For 1000.00 at 0.1 a day and a fine of 2, due on 1 March with 5 grace days, 6 March
// gives 0 and 11 March gives 10 days of 1.00 plus 20.00, that is 30.00.
Currency CalculaAcrescimo(int carencia, Currency valor, Currency juros, Currency multa, const QDate &vencto, const QDate &hoje)
{
    if (valor <= Currency() || !vencto.isValid() || hoje <= vencto.addDays(carencia)) return Currency();
    const qint64 d = vencto.daysTo(hoje);
    // Interest is simple and the fine enters once, whatever the delay. Rounding is applied to the
    // sum, not to the two parts.
    return (Currency(int(d)) * valor * juros / Currency(100) + valor * multa / Currency(100)).rounded(2);
}

// Looks for an unselected document due before the moment given in data; the unnamed first argument
// plays no part. A text in neither accepted form returns false, the same answer as when nothing is
// earlier.
bool ExisteParcelaAnteriorAberta(const QString &, const QString &data, const tCtrlFinanc &ctrl)
{
    QDateTime limite = QDateTime::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!limite.isValid()) limite = QDateTime(QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    if (!limite.isValid()) return false;
    // Due dates count as midnight and the comparison is strict: a document due on 10 March is not
    // earlier than "10/03/2024", but it is earlier than "10/03/2024 08:00:00".
    for (const auto &d : ctrl.Doctos)
        if (!d->Selecionado && QDateTime(d->Vencto, QTime(0, 0)) < limite) return true;
    return false;
}

/*
 * Checks and stores the data of these registers through SQL, keeping no state between calls. Check
 * lists travel as text: the list functions build "code.name" entries, the linked-entry functions
 * build the same texts for a salesperson so that they can be matched, and CodigoDaEntrada and
 * FiliaisDasEntradas turn ticked texts back into the codes that GravaVinculosVendedor takes. The
 * plan checks hand back the refusal itself, an empty text meaning accepted. The two functions that
 * write rows open a transaction first and confirm it as their last step, so an exception on the
 * way skips the confirmation.
 */
#include "sales/documento/RegrasCadastros.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

// Takes the first column of the first row, so the statement should yield a single number such as
// COUNT(*); no row counts as 0.
int conta(const QString &sql, const ParametrosSql &p)
{
    TQuery q;
    SQL_Consulta(sql, p, &q);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Uses only the first two columns, in the order code, name, and keeps the statement's row order.
// Both are trimmed so that the same record gives the same text whichever statement read it.
QStringList entradas(const QString &sql, const ParametrosSql &p = {})
{
    QStringList r;
    TQuery q;
    SQL_Consulta(sql, p, &q);
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString().trimmed() + QLatin1Char('.') + q.Fields(1).AsString().trimmed();
    return r;
}

// These endings are both written and read: EntradasFiliais and FiliaisDoVendedor append them, and
// FiliaisDasEntradas tells a deposit by kDeposito. Build entries from these constants, or a ticked
// deposit would be stored as "L".
const QString kLoja = QStringLiteral(" - Loja");
const QString kDeposito = QStringLiteral(" - Depósito");

} // namespace

void NomeUfCidade(int codigo, QString &nome, QString &uf)
{
    nome.clear();
    uf.clear();
    // The outputs are cleared before this return, so a caller reusing its strings never keeps the
    // previous city's name.
    if (codigo <= 0) return;
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT nome, uf FROM cidades WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q) > 0) {
        nome = q.Fields(0).AsString().trimmed();
        uf = q.Fields(1).AsString().trimmed();
    }
}

// ---- sales plans ---------------------------------------------------------------

QString VerificaPrefixoReceber(QString &prefixo)
{
    // The caller's own string is trimmed, so what it saves afterwards is the text that was
    // checked.
    prefixo = prefixo.trimmed();
    if (prefixo.isEmpty()) return QString();
    if (prefixo.size() != 2) return QStringLiteral("O prefixo para registros em Contas a Receber deve ser formado de 2 caracteres.");
    // A substring test on the two characters: "CH" is refused, and so is a pair that straddles a
    // separator, such as "O;". The length check must come first, since a single "B" would also be
    // found here.
    if (QStringLiteral("BO;CH;CT;").contains(prefixo))
        return QStringLiteral("O prefixo de Contas a Receber do plano é inválido: \"%1\".").arg(prefixo);
    return QString();
}

QString TextoLimitePlano(Currency limite)
{
    return fCurrStr(2, limite);
}

// Stops at the first rule broken, so the order of the tests decides which message the user sees. A
// value equal to its limit passes.
QString VerificaPlanoVenda(const PlanoVendaEditado &p, const LimitesPlanoVenda &l)
{
    // A limit of 0 or less still allows one instalment, so a plan with 1 is not refused for want
    // of a setting.
    const int maximo = std::max(1, l.maxParcelas);
    if (p.nParcelas > 0 && p.nParcelas > maximo) return QStringLiteral("Número de Parcelas definido está acima do permitido.");
    if (p.nParcelasSup > 0 && p.nParcelasSup > maximo)
        return QStringLiteral("Número Máximo de Parcelas com Supervisão está acima do permitido.");
    // Zero in either field means not filled in and skips the comparison. With 6 normal
    // instalments, 4 under supervision are refused, while 0 or 6 are accepted.
    if (p.nParcelas > 0 && p.nParcelasSup > 0 && p.nParcelasSup < p.nParcelas)
        return QStringLiteral("Número de Parcelas com Supervisão não pode ser inferior ao Número de Parcelas permitido no plano.");
    if (p.descVenda > l.descVenda)
        return QStringLiteral("O desconto máximo informado ultrapassa o limite ( %1% ).").arg(TextoLimitePlano(l.descVenda));
    // The item discount is checked only while its field is visible, so the user is not refused
    // over a value that cannot be seen or corrected.
    if (p.descItemVisivel && p.descItem > l.descItem)
        return QStringLiteral("O desconto máximo permitido no item ultrapassao o limite ( %1% ).").arg(TextoLimitePlano(l.descItem));
    if (p.vista && p.carteira) return QStringLiteral("Não é possível efetuar pagamento em Carteira para Planos a Vista.");
    return QString();
}

bool PlanoTemVendas(int plano)
{
    return conta(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE planove = :p"), {{QStringLiteral("p"), plano}}) > 0;
}

// ---- salespeople ---------------------------------------------------------------

int CodigoDaEntrada(const QString &entrada)
{
    // "12.Centro - Loja" gives 12. A text without a full stop is taken whole, so "12" also gives
    // 12, and "abc" gives 0, which FiliaisDasEntradas skips.
    bool ok = false;
    const int c = entrada.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    return ok ? c : 0;
}

QStringList EntradasSubgrupos()
{
    return entradas(QStringLiteral("SELECT s.codigo, s.nome FROM subgrupo s LEFT JOIN grupo g ON g.codigo = s.grupo ORDER BY s.nome, s.codigo"));
}

QStringList EntradasFiliais(bool porDeposito)
{
    QStringList r;
    for (const QString &e : entradas(QStringLiteral("SELECT codigo, nome FROM filiais ORDER BY codigo"))) {
        // The shop entry always comes first, and the deposit entry of the same branch follows it
        // directly. FiliaisDoVendedor has to produce exactly these texts.
        r << e + kLoja;
        if (porDeposito) r << e + kDeposito;
    }
    return r;
}

QStringList EntradasEquipe()
{
    // COALESCE keeps people whose supafv is null in the list; a bare <> '1' would drop them,
    // because a comparison with NULL is not true.
    return entradas(QStringLiteral("SELECT codigo, nome FROM at_funario WHERE COALESCE(supafv, '0') <> '1' ORDER BY codigo"));
}

QStringList SubgruposDoVendedor(int vendedor)
{
    // The inner join leaves out links whose subgroup no longer exists, which would have no name to
    // show or match.
    return entradas(QStringLiteral("SELECT s.codigo, s.nome FROM at_funario_sgrupoafv v JOIN subgrupo s ON s.codigo = v.subgrupo "
                                   "WHERE v.codvendor = :v ORDER BY s.codigo"),
                    {{QStringLiteral("v"), vendedor}});
}

QStringList FiliaisDoVendedor(int vendedor, bool porDeposito)
{
    QStringList r;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT f.codigo, f.nome, v.localestoque FROM at_funario_filial v JOIN filiais f ON f.codigo = v.codfil "
                                "WHERE v.codvendor = :v ORDER BY f.codigo"),
                 {{QStringLiteral("v"), vendedor}}, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        // Without stock by deposit, a stored "D" is shown as the shop entry, the only one
        // EntradasFiliais offers in that case. Any place other than "D" also reads as the shop.
        const bool deposito = porDeposito && q.Fields(2).AsString().trimmed() == QLatin1String("D");
        r << q.Fields(0).AsString().trimmed() + QLatin1Char('.') + q.Fields(1).AsString().trimmed() + (deposito ? kDeposito : kLoja);
    }
    return r;
}

QStringList EquipeDoSupervisor(int supervisor)
{
    return entradas(QStringLiteral("SELECT f.codigo, f.nome FROM at_funario_equipesupervisor e JOIN at_funario f ON f.codigo = e.codvendor "
                                   "WHERE e.codsupervisor = :s ORDER BY f.codigo"),
                    {{QStringLiteral("s"), supervisor}});
}

QList<QPair<int, QChar>> FiliaisDasEntradas(const QStringList &marcadas)
{
    QList<QPair<int, QChar>> r;
    for (const QString &e : marcadas) {
        const int codigo = CodigoDaEntrada(e);
        if (codigo <= 0) continue;
        const QChar local = e.endsWith(kDeposito) ? QLatin1Char('D') : QLatin1Char('L');
        // Each branch has one place, so a repeated code overwrites the place already held: "3.Sul
        // - Loja" followed by "3.Sul - Depósito" gives one pair, (3, 'D'), at the position of the
        // first.
        auto it = std::find_if(r.begin(), r.end(), [codigo](const auto &p) { return p.first == codigo; });
        if (it != r.end())
            it->second = local;
        else
            r.append({codigo, local});
    }
    return r;
}

// Replaces the links instead of comparing them: each table is emptied for this salesperson and
// refilled from `v`. An empty list therefore removes all links of its kind, so the caller must
// pass the complete lists, not just the changes.
void GravaVinculosVendedor(int vendedor, const VinculosVendedor &v)
{
    TransacaoSql t;
    const ParametrosSql pv{{QStringLiteral("v"), vendedor}};
    SQL_Executa(QStringLiteral("DELETE FROM at_funario_sgrupoafv WHERE codvendor = :v"), pv);
    for (int s : v.subgrupos)
        SQL_Executa(QStringLiteral("INSERT INTO at_funario_sgrupoafv (codvendor, subgrupo) VALUES (:v, :s)"),
                    {{QStringLiteral("v"), vendedor}, {QStringLiteral("s"), s}});
    // The team is deleted even when `supervisor` is false, so someone who stops being a supervisor
    // keeps no old team.
    SQL_Executa(QStringLiteral("DELETE FROM at_funario_equipesupervisor WHERE codsupervisor = :v"), pv);
    if (v.supervisor)
        for (int m : v.equipe)
            SQL_Executa(QStringLiteral("INSERT INTO at_funario_equipesupervisor (codsupervisor, codvendor) VALUES (:v, :m)"),
                        {{QStringLiteral("v"), vendedor}, {QStringLiteral("m"), m}});
    SQL_Executa(QStringLiteral("DELETE FROM at_funario_filial WHERE codvendor = :v"), pv);
    for (const auto &f : v.filiais)
        SQL_Executa(QStringLiteral("INSERT INTO at_funario_filial (codvendor, codfil, localestoque) VALUES (:v, :f, :l)"),
                    {{QStringLiteral("v"), vendedor}, {QStringLiteral("f"), f.first}, {QStringLiteral("l"), QString(f.second)}});
    t.Confirma();
}

bool VendedorTemMovimentos(int vendedor)
{
    const ParametrosSql p{{QStringLiteral("v"), vendedor}};
    // The receivables are counted only when no order was found, as the first positive count
    // settles the answer.
    return conta(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE funario = :v"), p) > 0
           || conta(QStringLiteral("SELECT COUNT(*) FROM receber WHERE vendor = :v"), p) > 0;
}

Currency ValorAbertoVendedor(int vendedor)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COALESCE(SUM(valorab), 0) FROM receber WHERE vendor = :v AND posicao = 'AB'"),
                 {{QStringLiteral("v"), vendedor}}, &q);
    // Only receivables in position 'AB' are summed; COALESCE turns the sum over no rows, which is
    // NULL, into 0.
    return q.IsEmpty() ? Currency() : q.Fields(0).AsCurrency();
}

void TransfereCarteiraVendedor(int origem, int destino, bool financeiro)
{
    // Aviso ends the function here by throwing, before the transaction is opened.
    if (origem <= 0) Aviso(QStringLiteral("Informe o vendedor de origem dos clientes."));
    const QString agora = Dados().dialeto().agora();
    const QString nota = QStringLiteral(" Vendedor alterado de %1 para %2.").arg(origem).arg(destino);
    TransacaoSql t;
    // The customers are listed before the UPDATE below, because afterwards none is found under
    // `origem`. Both the change log and the notes work from this list.
    QList<QPair<int, int>> clientes;   // code, observation (0: none)
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, COALESCE(obs, 0) FROM cliente WHERE at_funario = :o ORDER BY codigo"),
                     {{QStringLiteral("o"), origem}}, &q);
        for (q.First(); !q.Eof(); q.Next())
            clientes.append({q.Fields(0).AsInteger(), q.Fields(1).AsInteger()});
    }
    for (const auto &c : clientes)
        SQL_Executa(QStringLiteral("INSERT INTO logcad (tabela, campo, pk, vant, vatu, dtstatus, coduser) "
                                   "VALUES ('CLIENTE', 'AT_FUNARIO', :pk, :va, :vn, %1, :u)")
                        .arg(agora),
                    {{QStringLiteral("pk"), c.first},
                     {QStringLiteral("va"), QString::number(origem)},
                     {QStringLiteral("vn"), QString::number(destino)},
                     {QStringLiteral("u"), SessaoAtual().codUsuario}});
    // Moves in one statement the customers logged just above and stamps their change time. Placed
    // before the listing, it would leave nothing to log or annotate.
    SQL_Executa(QStringLiteral("UPDATE cliente SET at_funario = :d, ultaltera = %1 WHERE at_funario = :o").arg(agora),
                {{QStringLiteral("d"), destino}, {QStringLiteral("o"), origem}});
    // Only open receivables follow the customers; settled ones stay with the salesperson they were
    // made under.
    if (financeiro)
        SQL_Executa(QStringLiteral("UPDATE receber SET vendor = :d WHERE vendor = :o AND posicao = 'AB'"),
                    {{QStringLiteral("d"), destino}, {QStringLiteral("o"), origem}});
    for (const auto &c : clientes) {
        TQuery q;
        // The note is appended on a new line when the customer's observation code leads to an
        // existing row. With code 0, or a code whose row is missing, control falls through to a
        // new observation, which is then linked to the customer.
        if (c.second > 0 && SQL_Consulta(QStringLiteral("SELECT obs FROM obs WHERE codigo = :c"), {{QStringLiteral("c"), c.second}}, &q) > 0) {
            SQL_Executa(QStringLiteral("UPDATE obs SET obs = :t WHERE codigo = :c"),
                        {{QStringLiteral("t"), q.Fields(0).AsString() + QLatin1Char('\n') + nota}, {QStringLiteral("c"), c.second}});
            continue;
        }
        const int numero = SQL_PegaNumero(QStringLiteral("OBS"));
        SQL_Executa(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (:c, :t)"), {{QStringLiteral("c"), numero}, {QStringLiteral("t"), nota}});
        SQL_Executa(QStringLiteral("UPDATE cliente SET obs = :n WHERE codigo = :c"), {{QStringLiteral("n"), numero}, {QStringLiteral("c"), c.first}});
    }
    t.Confirma();
}

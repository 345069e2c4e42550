/*
 * Reads, cancels, deletes and rewrites visit plans, and selects customers by a combined filter. A
 * plan is one header row in at_visita plus its rows in at_visitai, tied by codvisita.
 * at_GravaVisita runs both delete functions before it inserts the plan again. The filter works in
 * two steps: FiltroVisita::Condicao yields the WHERE text with its parameters, and
 * at_ClientesDoFiltroVisita puts them behind a SELECT on cliente.
 */
#include "sales/documento/DadosVisitas.h"

#include "sales/documento/Etapas.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

void at_AbreVisita(int codigo, TQuery &h)
{
    SQL_Consulta(QStringLiteral("SELECT * FROM at_visita WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &h);
}

void at_ClientesDaVisita(int codigo, TQuery &i)
{
    SQL_Consulta(QStringLiteral("SELECT i.resp, c.nome, i.dtprogramado, i.dtvisitado, i.status, i.obs, i.codpedido "
                                "FROM at_visitai i LEFT JOIN cliente c ON c.codigo = i.resp WHERE i.codvisita = :c ORDER BY c.nome"),
                 {{QStringLiteral("c"), codigo}}, &i);
}

void at_ExcluiClientesDaVisita(int codigo)
{
    SQL_Executa(QStringLiteral("DELETE FROM at_visitai WHERE codvisita = :c"), {{QStringLiteral("c"), codigo}});
}

void at_ExcluiCabecalhoVisita(int codigo)
{
    SQL_Executa(QStringLiteral("DELETE FROM at_visita WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
}

void at_NomeDoCadastroVisita(const QString &tabela, int codigo, TQuery &q)
{
    // SQL cannot bind a table name as a parameter, so it goes into the text and only the code is
    // bound.
    SQL_Consulta(QStringLiteral("SELECT nome FROM %1 WHERE codigo = :c").arg(tabela),
                 {{QStringLiteral("c"), codigo}}, &q);
}

void at_CancelaVisita(int codigo)
{
    // Only the header changes; the rows in at_visitai keep their own status.
    SQL_Executa(QStringLiteral("UPDATE at_visita SET posicao = 'C' WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
}

int at_RetiraClienteDaVisita(int visita, int cliente)
{
    return SQL_Executa(QStringLiteral("DELETE FROM at_visitai WHERE codvisita = :v AND resp = :c"),
                             {{QStringLiteral("v"), visita},
                              {QStringLiteral("c"), cliente}});
}

void at_StatusDaVisita(int codigo, TQuery &c)
{
    // A status that no customer has yields no row, so the reader must take a missing status as
    // zero.
    SQL_Consulta(QStringLiteral("SELECT status, COUNT(*) AS n FROM at_visitai WHERE codvisita = :c GROUP BY status"),
                 {{QStringLiteral("c"), codigo}}, &c);
}

void at_DetalheDaVisita(int codigo, TQuery &q)
{
    // A null operand makes a whole || expression null, hence the COALESCE around the names: route
    // 7 without a name gives "7.", while a plan without a route gives a null rota. In cidade both
    // parts are covered, so a missing city gives "/".
    SQL_Consulta(QStringLiteral(
                     "SELECT v.nome AS descricao, v.dtinicio, v.dtfim, CAST(r.codigo AS VARCHAR(10)) || '.' || COALESCE(r.nome, '') AS rota, "
                     "CAST(f.codigo AS VARCHAR(10)) || '.' || COALESCE(f.nome, '') AS vendedor, "
                     "CAST(c.codigo AS VARCHAR(10)) || '.' || COALESCE(c.nome, '') AS cliente, c.bairro, "
                     "COALESCE(d.nome, '') || '/' || COALESCE(d.uf, '') AS cidade, "
                     "CASE i.status WHEN 'A' THEN 'Aberto' WHEN 'V' THEN 'Visitado' WHEN 'E' THEN 'Efetivado' ELSE '' END AS status, "
                     "i.dtprogramado, i.dtvisitado, i.obs FROM at_visitai i JOIN at_visita v ON v.codigo = i.codvisita "
                     "LEFT JOIN at_rota r ON r.codigo = v.codrota LEFT JOIN at_funario f ON f.codigo = v.vendor "
                     "LEFT JOIN cliente c ON c.codigo = i.resp LEFT JOIN cidades d ON d.codigo = c.municipio "
                     "WHERE i.codvisita = :c ORDER BY i.status, c.nome"),
                 {{QStringLiteral("c"), codigo}}, &q);
}

namespace {

// An unset date is bound as a null value; a valid one is stored at midnight.
QVariant dataOuNulo(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

} // namespace

QString FiltroVisita::Condicao(QList<QPair<QString, QVariant>> &params) const
{
    // The neutral 1=1 lets each later piece start with " and", whichever selections are set. A
    // selection left at 0 adds neither text nor parameter.
    QString w = QStringLiteral(" WHERE 1=1 ");
    // Read once, so that the branch conditions in the text and the branch parameters appended
    // later follow the same answer.
    const bool porFilial = FiltraFilialAtual();
    if (vendedor > 0) {
        w += QStringLiteral(" and at_funario = :fv_vendedor");
        params.append({QStringLiteral("fv_vendedor"), vendedor});
    }
    if (rota > 0) {
        w += QStringLiteral(" and at_rota = :fv_rota");
        params.append({QStringLiteral("fv_rota"), rota});
    }
    if (segmento > 0) {
        w += QStringLiteral(" and segto = :fv_segto");
        params.append({QStringLiteral("fv_segto"), segmento});
    }
    if (cidade > 0) {
        w += QStringLiteral(" and cliente.municipio = :fv_cidade");
        params.append({QStringLiteral("fv_cidade"), cidade});
    }
    if (produto > 0) {
        // Customers with at least one sale of the product in the analysis period. The sale's code
        // is turned into text to match r.processo, and the end bound of 23:59:59 takes in the
        // whole last day.
        w += QStringLiteral(" and cliente.codigo IN (SELECT v.resp FROM venda v JOIN razaloja r ON r.processo = ") +
             Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
             QStringLiteral(" WHERE r.codigo = :fv_produto AND r.movto = 'VE' AND v.data BETWEEN :fv_ini AND :fv_fim") +
             (porFilial ? QStringLiteral(" AND v.codfil = :fv_fil)") : QStringLiteral(")"));
        params.append({QStringLiteral("fv_produto"), produto});
        params.append({QStringLiteral("fv_ini"), QDateTime(analiseIni, QTime(0, 0))});
        params.append({QStringLiteral("fv_fim"), QDateTime(analiseFim, QTime(23, 59, 59))});
    }
    if (receber == 1 || receber == 2) {
        // In arrears, the grace days move the limit back: on the 20th with carencia 5 the limit is
        // the 15th at 00:00, so an open entry due on the 14th selects the customer and one due on
        // the 15th does not.
        const QDate hoje = QDate::currentDate();
        w += receber == 1 ? QStringLiteral(" and cliente.codigo IN (SELECT x.resp FROM receber x WHERE x.vencto > :fv_limite")
                          : QStringLiteral(" and cliente.codigo IN (SELECT x.resp FROM receber x WHERE x.posicao = 'AB' AND "
                                           "x.vencto < :fv_limite");
        w += porFilial ? QStringLiteral(" AND x.codfil = :fv_fil2)") : QStringLiteral(")");
        params.append({QStringLiteral("fv_limite"),
                       QDateTime(receber == 1 ? hoje.addDays(-1 + carencia) : hoje.addDays(-carencia), QTime(0, 0))});
        if (porFilial) params.append({QStringLiteral("fv_fil2"), SessaoAtual().codFilial});
    }
    if (produto > 0 && porFilial) params.append({QStringLiteral("fv_fil"), SessaoAtual().codFilial});
    // These two conditions apply even when no selection is made.
    w += QStringLiteral(" and tpcad = 'C' and cliente.posicao = 'L'");
    return w;
}

void at_ClientesDoFiltroVisita(const FiltroVisita &f, TQuery &q, int cliente)
{
    QList<QPair<QString, QVariant>> p;
    QString sql = QStringLiteral("SELECT codigo, nome FROM cliente") + f.Condicao(p);
    // With a customer given, the query tells whether that one passes the filter: an empty result
    // means it does not.
    if (cliente > 0) {
        sql += QStringLiteral(" and cliente.codigo = :cli");
        p.append({QStringLiteral("cli"), cliente});
    } else {
        sql += QStringLiteral(" ORDER BY nome");
    }
    SQL_Consulta(sql, p, &q);
}

int at_GravaVisita(const Visita &v)
{
    return EmEtapas(QStringLiteral("A gravação da visita"), [&](Etapas &etapa) {
        etapa(QStringLiteral("Registros anteriores"));
        // Only a new plan draws a number; an existing one keeps its code, and the deletes below
        // clear its old rows so that the inserts do not meet them.
        const int codigo = v.codigo > 0 ? v.codigo : SQL_PegaNumero(QStringLiteral("At_Visita"));
        at_ExcluiClientesDaVisita(codigo);
        at_ExcluiCabecalhoVisita(codigo);
        etapa(QStringLiteral("Visita"));
        // The date comes from the plan but the hour and minute from the clock at saving, so
        // rewriting a plan also renews its time of issue.
        const QDateTime emissao(v.emissao.isValid() ? v.emissao : QDate::currentDate(),
                                QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
        SQL_Executa(QStringLiteral("INSERT INTO at_visita (codigo, nome, dtemissao, posicao, codrota, vendor, codfil, coduser, "
                                   "dtinicio, dtfim) VALUES (:c, :n, :e, :p, :r, :v, :f, :u, :i, :fim)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), v.nome.trimmed()}, {QStringLiteral("e"), emissao},
                     {QStringLiteral("p"), v.posicao}, {QStringLiteral("r"), v.rota}, {QStringLiteral("v"), v.vendedor},
                     {QStringLiteral("f"), SessaoAtual().codFilial}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                     {QStringLiteral("i"), dataOuNulo(v.inicio)}, {QStringLiteral("fim"), dataOuNulo(v.fim)}});
        for (const ClienteVisita &c : v.clientes) {
            etapa(QStringLiteral("Cliente %1").arg(c.cliente));
            // Only the first letter is stored, so "Visitado" becomes "V" and a blank status
            // becomes "A", the letters that at_DetalheDaVisita turns back into words.
            const QString status = c.status.trimmed();
            SQL_Executa(QStringLiteral("INSERT INTO at_visitai (codvisita, resp, dtprogramado, dtvisitado, status, obs) "
                                       "VALUES (:c, :r, :p, :v, :s, :o)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("r"), c.cliente},
                         {QStringLiteral("p"), dataOuNulo(c.prevista)}, {QStringLiteral("v"), dataOuNulo(c.visitada)},
                         {QStringLiteral("s"), status.isEmpty() ? QStringLiteral("A") : status.left(1)},
                         {QStringLiteral("o"), c.obs}});
        }
        return codigo;
    });
}

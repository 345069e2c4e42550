/*
 * Serves three period listings, of pre-sales, consumer notes and budgets, and the writes behind
 * the last two. The listing functions only build SQL with its bound values and leave running it to
 * the caller; the others query or write at once. For a consumer note, small lookups supply product
 * tax and client state, and GravaNotaConsumidor then records sale, fiscal book, stock, items and
 * tax lines in one transaction, taking total and CFOP from the helpers here. Cancelling a budget
 * also has its own transaction, which checks the position again under a row lock.
 */
#include "sales/documento/ConsultasVarejo.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QDateTime>
#include <QMap>

namespace {

// Gives "7.Ana", or "0007.Ana" with quatroDigitos; codes from 1000 up get no zeros. A missing name
// leaves "7." because of the COALESCE, where a NULL could otherwise blank the whole text.
QString codigoPonto(const QString &codigo, const QString &nome, bool quatroDigitos = false)
{
    QString c = Dialeto::comoTexto(codigo);
    if (quatroDigitos)
        c = Dialeto::concatena({QStringLiteral("CASE WHEN ") + codigo + QStringLiteral(" < 10 THEN '000' WHEN ") + codigo +
                                    QStringLiteral(" < 100 THEN '00' WHEN ") + codigo + QStringLiteral(" < 1000 THEN '0' ELSE '' END"),
                                c});
    return Dialeto::concatena({c, QStringLiteral("'.'"), QStringLiteral("COALESCE(") + nome + QStringLiteral(", '')")});
}

// Supplies :d1 and :d2, which the WHERE of each listing that calls it must name. A reversed period
// is refused before any SQL is built.
ParametrosSql periodo(const QDate &inicio, const QDate &fim)
{
    if (inicio > fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // The last day runs to 23:59:59, so equal dates still cover one full day.
    return {{QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))}};
}

} // namespace

SqlConsulta SqlConsultaPreVendas(const QDate &inicio, const QDate &fim, const QString &posicao, bool servico, bool representante)
{
    ParametrosSql p = periodo(inicio, fim);
    // The ELSE can only meet 'DP', since the WHERE lets through no operation but 'PRE' and 'DP'.
    QString s = QStringLiteral("SELECT d.codigo, d.codoff, d.posicao, CASE WHEN d.operacao = 'PRE' THEN 'Pré-Venda' ELSE 'Devolução' END AS Operacao, "
                               "d.comanda, d.emissao, c.nome, ");
    // The flags servico and representante choose columns only; both joins are there in either
    // case, so dropping a column never breaks the FROM.
    if (servico) s += QStringLiteral("d.itemse AS CodSe, se.modelo AS Servico, ");
    s += QStringLiteral("d.total, d.ecfcoo, d.ecfccf, e.serial, ");
    if (representante) s += codigoPonto(QStringLiteral("d.reptante"), QStringLiteral("rep.nome")) + QStringLiteral(" AS Representante, ");
    s += codigoPonto(QStringLiteral("d.coduser"), QStringLiteral("u.nome"), true) +
         QStringLiteral(" AS Usuario FROM davpre d LEFT JOIN usuario u ON u.codigo = d.coduser LEFT JOIN fc_ecf e ON e.codigo = d.ecfcod "
                        "LEFT JOIN cliente c ON c.codigo = d.resp LEFT JOIN cliente rep ON rep.codigo = d.reptante "
                        "LEFT JOIN itemse se ON se.codigo = d.itemse "
                        "WHERE d.emissao BETWEEN :d1 AND :d2 AND d.operacao IN ('PRE', 'DP')");
    // An empty position lists all of them. Condition and value are added together so that the text
    // and the list match.
    if (!posicao.isEmpty()) {
        s += QStringLiteral(" AND d.posicao = :pos");
        p << ParametroSql{QStringLiteral("pos"), posicao};
    }
    return {s + QStringLiteral(" ORDER BY d.codigo"), p};
}

SqlConsulta SqlConsultaNotasConsumidor(const QDate &inicio, const QDate &fim, int cliente)
{
    ParametrosSql p = periodo(inicio, fim);
    // The period goes by v.data, which GravaNotaConsumidor fills with the time of saving. A note
    // typed in later than its emission day is therefore found under the day it was saved.
    QString s = QStringLiteral("SELECT v.codigo, v.codoff, v.data, ") + codigoPonto(QStringLiteral("v.resp"), QStringLiteral("c.nome")) +
                QStringLiteral(" AS Cliente, v.valor AS Valor, ") + codigoPonto(QStringLiteral("v.codsup"), QStringLiteral("u.nome")) +
                QStringLiteral(" AS Usuario FROM venda v LEFT JOIN cliente c ON c.codigo = v.resp LEFT JOIN usuario u ON u.codigo = v.codsup "
                               "WHERE v.data BETWEEN :d1 AND :d2 AND v.flagvnd = '02' AND v.cancelado IS NULL");
    // Client 0 stands for no restriction.
    if (cliente != 0) {
        s += QStringLiteral(" AND v.resp = :c");
        p << ParametroSql{QStringLiteral("c"), cliente};
    }
    return {s + QStringLiteral(" ORDER BY v.codoff"), p};
}

TributoProduto TributoNotaConsumidor(int produto)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.icms_sai, a.valor FROM estoque e LEFT JOIN aliquota a ON a.codigo = e.aliquota WHERE e.codigo = :p"),
                 {{QStringLiteral("p"), produto}}, &q);
    TributoProduto t;
    // An unknown product returns the structure with its defaults, no CST worked out.
    if (q.IsEmpty()) return t;
    const QString icms = q.Fields(0).AsString().trimmed().toUpper();
    // The letter is trimmed and upper-cased first, so " f " gives "060". Whatever is not I, N or
    // F, a blank included, falls to "000".
    t.cst = icms == QLatin1String("I") ? QStringLiteral("040")
          : icms == QLatin1String("N") ? QStringLiteral("041")
          : icms == QLatin1String("F") ? QStringLiteral("060")
                                       : QStringLiteral("000");
    t.aliquota = q.Fields(1).AsCurrency();
    return t;
}

// An unknown client gives an empty text, which CfopNotaConsumidor treats as a client of the same
// state.
QString UFCliente(int cliente)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT ci.uf FROM cliente c LEFT JOIN cidades ci ON ci.codigo = c.municipio WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), cliente}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

Currency TotalNotaConsumidor(const NotaConsumidor &n)
{
    Currency t;
    // Each line is rounded before adding, just as its subtotal is stored in vendai, so the total
    // matches the printed lines: three lines of 0.333 at 1.00 make 0.99, where rounding only at
    // the end would make 1.00.
    for (const ItemNotaConsumidor &i : n.itens)
        t += (i.quant * i.unitario).rounded(2);
    return t;
}

int CfopNotaConsumidor(const QString &ufCliente)
{
    const QString uf = ufCliente.trimmed().toUpper();
    // With ESTADO "SP", "RJ" gives 6102 while " sp " and an empty state give 5102.
    return !uf.isEmpty() && uf != LeConfig(QStringLiteral("ESTADO")).trimmed().toUpper() ? 6102 : 5102;
}

// Returns the internal sale code, not the number printed on the note. All the inserts and stock
// postings lie between the start of the transaction and Confirma, so sale, book and stock stand or
// fall together.
int GravaNotaConsumidor(const NotaConsumidor &n)
{
    const Currency total = TotalNotaConsumidor(n);
    // Checked before the transaction opens and before numbers are drawn. A note without items also
    // totals zero and is refused here.
    if (total.isZero()) Aviso(QStringLiteral("Não é possível finalizar Nota de Venda a Consumidor sem valor."));
    TransacaoSql t;
    TQuery q;
    // Only notes not cancelled count as duplicates, so the number of a cancelled one can be
    // entered again.
    if (SQL_Consulta(QStringLiteral("SELECT codigo FROM venda WHERE flagvnd = '02' AND codoff = :n AND cancelado IS NULL"),
                     {{QStringLiteral("n"), n.numero}}, &q) > 0)
        Aviso(QStringLiteral("Nota de Venda a Consumidor já lançada."));
    const int venda = SQL_PegaNumero(QStringLiteral("VENDA"));
    // The book entry has its own code, which the tax lines in fc_regsi repeat to hang from it.
    const int registro = SQL_PegaNumero(QStringLiteral("FC_REGS"));
    const int usuario = SessaoAtual().codUsuario;
    // Read once, so that the sale's date and the book's dtstatus are the same instant. The
    // emission day typed in goes only to dtemissao.
    const QDateTime agora = SQL_AcertaRelogio();
    MsgStatus(QStringLiteral("Aguarde, salvando os dados da venda..."));
    MsgStatusEscopo limpa;
    SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, condicao, codsup, flagvnd, codfil) "
                               "VALUES (:c, :n, :d, :r, :v, 0, '1', :u, '02', :f)"),
                {{QStringLiteral("c"), venda}, {QStringLiteral("n"), n.numero}, {QStringLiteral("d"), agora},
                 {QStringLiteral("r"), n.cliente}, {QStringLiteral("v"), QVariant::fromValue(total)}, {QStringLiteral("u"), usuario},
                 {QStringLiteral("f"), SessaoAtual().codFilial}});
    MsgStatus(QStringLiteral("Aguarde, gerando livro de saída..."));
    // the book shows the number printed on the note, not the internal sale code
    SQL_Executa(QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, useratu, posicao, "
                               "dtstatus, codfil) VALUES (:c, '02', 'NF', :n, :e, :r, :v, :u, 'F', :agora, :f)"),
                {{QStringLiteral("c"), registro}, {QStringLiteral("n"), n.numero}, {QStringLiteral("e"), QDateTime(n.emissao, QTime(0, 0))},
                 {QStringLiteral("r"), n.cliente}, {QStringLiteral("v"), QVariant::fromValue(total)}, {QStringLiteral("u"), usuario},
                 {QStringLiteral("agora"), agora}, {QStringLiteral("f"), SessaoAtual().codFilial}});
    MsgStatus(QStringLiteral("Aguarde, atualizando o estoque..."));
    QList<int> produtos;
    for (const ItemNotaConsumidor &i : n.itens) produtos << i.produto;
    // All products of the note are announced in one call before the loop posts the first, under
    // the same movement 'VE' the postings use.
    est_AnunciaPostagens(produtos, QStringLiteral("VE"), QDateTime::currentDateTime());
    int seq = 0;
    for (const ItemNotaConsumidor &i : n.itens) {
        ++seq;
        // The quantity is negated because goods leave the stock: 3 sold are posted as -3, while
        // vendai keeps 3. The sale code goes along as text to identify the movement.
        est_AtuEstoque(i.produto, QStringLiteral("VE"), QString::number(venda), QDateTime::currentDateTime(), -i.quant, 0, 0, 0,
                       i.unitario, Currency(0), QStringLiteral("L"), usuario, QString());
        SQL_Executa(QStringLiteral("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, subtotal, cst, aliqicm) "
                                   "VALUES (:v, :s, :p, :q, :u, :t, :cst, :a)"),
                    {{QStringLiteral("v"), venda}, {QStringLiteral("s"), seq}, {QStringLiteral("p"), i.produto},
                     {QStringLiteral("q"), QVariant::fromValue(i.quant)}, {QStringLiteral("u"), QVariant::fromValue(i.unitario)},
                     {QStringLiteral("t"), QVariant::fromValue((i.quant * i.unitario).rounded(2))}, {QStringLiteral("cst"), i.cst.trimmed()},
                     {QStringLiteral("a"), QVariant::fromValue(i.aliquota)}});
    }
    MsgStatus(QStringLiteral("Aguarde, calculando impostos..."));
    const int cfop = CfopNotaConsumidor(n.ufCliente);
    // by CST and rate, in the order they first come
    struct Grupo { QString cst; Currency aliq, valor; };
    // A list searched in sequence keeps first-come order, which a sorted map would lose. Items of
    // 000 at 18, 060 at 0 and again 000 at 18 make two groups.
    QList<Grupo> grupos;
    for (const ItemNotaConsumidor &i : n.itens) {
        auto g = std::find_if(grupos.begin(), grupos.end(), [&i](const Grupo &x) { return x.cst == i.cst.trimmed() && x.aliq == i.aliquota; });
        if (g == grupos.end()) {
            grupos << Grupo{i.cst.trimmed(), i.aliquota, {}};
            // Appending may move the list's storage, so the old iterator is no longer valid and
            // the new last element is taken afresh.
            g = grupos.end() - 1;
        }
        g->valor += i.quant * i.unitario;
    }
    Currency substituicao, isento;
    const QString insere = QStringLiteral("INSERT INTO fc_regsi (codigo, codfisco, basecalc, aliq, tipoop, tipoaliq, tributado, isento, outros) "
                                          "VALUES (:c, :cf, :b, :a, '1', 'I', :t, :i, :o)");
    // Every tax line shares the book entry's code and the note's single CFOP; only the amounts and
    // the rate differ.
    const auto linha = [&](Currency base, Currency aliq, Currency tributado, Currency is, Currency outros) {
        SQL_Executa(insere, {{QStringLiteral("c"), registro}, {QStringLiteral("cf"), cfop}, {QStringLiteral("b"), QVariant::fromValue(base)},
                             {QStringLiteral("a"), QVariant::fromValue(aliq)}, {QStringLiteral("t"), QVariant::fromValue(tributado)},
                             {QStringLiteral("i"), QVariant::fromValue(is)}, {QStringLiteral("o"), QVariant::fromValue(outros)}});
    };
    // Substitution and exempt groups are only summed here, whatever their rates. The others get a
    // line each: 200.00 at 18 gives base 200.00 and tributado 36.00. The isEmpty tests matter
    // because contains is true for an empty text, which would send an item without CST to
    // substitution.
    for (const Grupo &g : grupos) {
        if (!g.cst.isEmpty() && QStringLiteral("010;060").contains(g.cst))
            substituicao += g.valor;
        else if (!g.cst.isEmpty() && QStringLiteral("030;040;050").contains(g.cst))
            isento += g.valor;
        else
            linha(g.valor, g.aliq, g.aliq * g.valor / Currency(100), Currency(0), Currency(0));
    }
    // Exempt groups of 30.00 and 20.00 become one line with 50.00 in isento and no base or rate.
    // Substitution does the same in outros, and a kind with no value writes no line.
    if (isento > Currency(0)) linha(Currency(0), Currency(0), Currency(0), isento, Currency(0));
    if (substituicao > Currency(0)) linha(Currency(0), Currency(0), Currency(0), Currency(0), substituicao);
    t.Confirma();
    return venda;
}

SqlConsulta SqlConsultaOrcamentos(const ParametrosOrcamentos &p)
{
    ParametrosSql par = periodo(p.inicio, p.fim);
    // The two values matter only to this filter, so their order is not checked under the others.
    if (p.filtro == FiltroOrcamentos::FaixaValores && p.valor1 > p.valor2) Aviso(QStringLiteral("Valor inicial não pode ser maior que final."));
    QString s = QStringLiteral("SELECT o.codigo, o.emissao, o.dtvalid, o.posicao, ") + codigoPonto(QStringLiteral("o.resp"), QStringLiteral("c.nome")) +
                QStringLiteral(" AS Cliente, ") + codigoPonto(QStringLiteral("o.planove"), QStringLiteral("pl.nome")) +
                QStringLiteral(" AS PLANOVND, o.descacres, o.total, ") + codigoPonto(QStringLiteral("o.funario"), QStringLiteral("fu.nome")) +
                QStringLiteral(" AS Vendedor, o.npedido, o.dtstatus, ") + codigoPonto(QStringLiteral("o.useratu"), QStringLiteral("u.nome")) +
                QStringLiteral(" AS Usuario");
    if (p.colunaFilial) s += QStringLiteral(", ") + codigoPonto(QStringLiteral("o.codfil"), QStringLiteral("fi.nome")) + QStringLiteral(" AS Filial");
    if (p.representante) s += QStringLiteral(", ") + codigoPonto(QStringLiteral("o.reptante_orc"), QStringLiteral("rep.nome")) + QStringLiteral(" AS Representante");
    // Client, user, salesperson and sales plan are inner joins, so a budget lacking one of them is
    // not listed; a missing branch does not hide it.
    s += QStringLiteral(" FROM at_orcped o JOIN cliente c ON c.codigo = o.resp JOIN usuario u ON u.codigo = o.useratu "
                        "JOIN at_funario fu ON fu.codigo = o.funario JOIN at_planove pl ON pl.codigo = o.planove "
                        "LEFT JOIN filiais fi ON fi.codigo = o.codfil");
    if (p.representante) s += QStringLiteral(" LEFT JOIN cliente rep ON rep.codigo = o.reptante_orc");
    // The period looks at the last change of status, not at emission: a budget issued in May and
    // cancelled in June is listed under June.
    s += QStringLiteral(" WHERE o.dtstatus BETWEEN :d1 AND :d2");
    // Placeholder and value are added in one step. Cases may share "cod" since a single filter
    // applies at a time.
    const auto bind = [&par](const char *nome, const QVariant &v) {
        par << ParametroSql{QString::fromLatin1(nome), v};
        return QStringLiteral(":") + QString::fromLatin1(nome);
    };
    if (p.filial > 0) s += QStringLiteral(" AND o.codfil = ") + bind("fil", p.filial);
    if (!p.posicao.isEmpty()) s += QStringLiteral(" AND o.posicao = ") + bind("pos", p.posicao);
    switch (p.filtro) {
    case FiltroOrcamentos::Cliente: s += QStringLiteral(" AND o.resp = ") + bind("cod", p.codigo); break;
    case FiltroOrcamentos::Vendedor: s += QStringLiteral(" AND o.funario = ") + bind("cod", p.codigo); break;
    case FiltroOrcamentos::FaixaValores:
        s += QStringLiteral(" AND o.total BETWEEN ") + bind("v1", QVariant::fromValue(p.valor1)) + QStringLiteral(" AND ") +
             bind("v2", QVariant::fromValue(p.valor2));
        break;
    case FiltroOrcamentos::Nenhum: break;
    }
    return {s + QStringLiteral(" ORDER BY o.codigo"), par};
}

// Reads without a lock, so the position may change right after. It suits display or an early
// check, and CancelaOrcamento reads it again for itself. An unknown code gives an empty text.
QString PosicaoOrcamento(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM at_orcped WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void CancelaOrcamento(int codigo)
{
    TransacaoSql t;
    TQuery q;
    // The dialect's locking clause holds the row until the transaction ends, so two workstations
    // cannot both find the budget open and cancel it.
    SQL_Consulta(QStringLiteral("SELECT posicao FROM at_orcped WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), codigo}}, &q);
    // A budget that does not exist is refused with the same message as one no longer in 'A'.
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("A"))
        Aviso(QStringLiteral("Função disponível para registro em \"Aberto\"."));
    // The new dtstatus also moves the budget to the day of cancellation in SqlConsultaOrcamentos.
    SQL_Executa(QStringLiteral("UPDATE at_orcped SET posicao = 'C', useratu = :u, dtstatus = :d WHERE codigo = :c"),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("d"), SQL_AcertaRelogio()}, {QStringLiteral("c"), codigo}});
    t.Confirma();
}

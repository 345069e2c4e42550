/*
 * Keeps a sales campaign in memory while it is edited, stores and reloads it, and measures its
 * result. Removing an item or a personal target switches it off in place, and GravaCampanha then
 * writes just the active ones. ApuracaoCampanha works from the stored rows, not from the object,
 * so a campaign must be saved before it can be measured. It sums sales and returns into two
 * temporary tables and returns a SELECT that compares them with the targets.
 */
#include "sales/documento/CampanhasVendas.h"

#include "sales/documento/VendasAnalise.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

// Finds the product even when its entry is inactive, and appends one when there is none, so the
// index returned is always valid. The append may move the list's contents, so references to items
// taken before the call must not be used after it.
int CampanhaVendas::SeekCodItem(qint64 codprod)
{
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].codprod == codprod) return i;
    ItemCampanha novo;
    novo.codprod = codprod;
    itens << novo;
    return int(itens.size() - 1);
}

// Returns -1 both for an item index out of range and for a salesperson without an entry. Inactive
// entries are found too, which lets personaliza reuse them.
int CampanhaVendas::SeekCodVendorDoItem(int item, qint64 vendor) const
{
    if (item < 0 || item >= itens.size()) return -1;
    const auto &p = itens[item].personalizacoes;
    for (int i = 0; i < p.size(); ++i)
        if (p[i].vendor == vendor) return i;
    return -1;
}

// A product that was removed counts as absent here, so it can be included again.
bool CampanhaVendas::temItem(qint64 codprod) const
{
    for (const ItemCampanha &i : itens)
        if (i.codprod == codprod && i.ativo) return true;
    return false;
}

// The return value is the message to show; an empty one means the salesperson was added.
QString CampanhaVendas::incluiVendedor(qint64 codigo, const QString &nome)
{
    for (const VendedorCampanha &v : vendedores)
        if (v.codigo == codigo) return QStringLiteral("Vendedor já incluído.");
    vendedores.append({codigo, nome});
    return {};
}

QString CampanhaVendas::incluiItem(qint64 codprod, const QString &nome, const QString &un, Currency meta, Currency premio)
{
    if (temItem(codprod)) return QStringLiteral("Item já incluído.");
    // A product removed earlier gets its old entry back instead of a second one.
    ItemCampanha &i = itens[SeekCodItem(codprod)];
    i.nome = nome.trimmed();
    i.un = un.trimmed();
    i.meta = meta;
    i.premio = premio;
    i.ativo = true;
    // Personal targets of an earlier inclusion must not come back with the product.
    i.personalizacoes.clear();
    return {};
}

void CampanhaVendas::removeItem(qint64 codprod)
{
    for (ItemCampanha &i : itens)
        if (i.codprod == codprod) {
            // The entry stays in the list, so the indexes of the other items do not shift.
            i.ativo = false;
            i.meta = i.premio = Currency();
            i.personalizacoes.clear();
        }
}

void CampanhaVendas::removeVendedor(qint64 vendor)
{
    // Goes backwards because removeAt shifts the later positions, which have already been visited.
    for (int i = int(vendedores.size()) - 1; i >= 0; --i)
        if (vendedores[i].codigo == vendor) vendedores.removeAt(i);
    // The personal targets are switched off as well; otherwise GravaCampanha would still write
    // them, and they would apply again if the salesperson were included once more.
    for (ItemCampanha &i : itens)
        for (PersonalizacaoCampanha &p : i.personalizacoes)
            if (p.vendor == vendor) {
                p.ativo = false;
                p.meta = p.premio = Currency();
            }
}

void CampanhaVendas::personaliza(qint64 codprod, qint64 vendor, bool padrao, Currency meta, Currency premio)
{
    const int i = SeekCodItem(codprod);
    // The entry is handled by index because the append below may move the list; the reference is
    // taken only after it.
    int p = SeekCodVendorDoItem(i, vendor);
    if (p < 0) {
        itens[i].personalizacoes.append({vendor, false, {}, {}});
        p = int(itens[i].personalizacoes.size() - 1);
    }
    PersonalizacaoCampanha &e = itens[i].personalizacoes[p];
    // Going back to the standard keeps the entry but makes it inactive, so personalizacao ignores
    // it and no vndcamp_p row is written.
    e.ativo = !padrao;
    e.meta = meta;
    e.premio = premio;
}

// Returns null when the item's standard target applies. The pointer leads into the campaign's own
// list and holds only until that list changes.
const PersonalizacaoCampanha *CampanhaVendas::personalizacao(qint64 codprod, qint64 vendor) const
{
    for (const ItemCampanha &i : itens)
        if (i.codprod == codprod && i.ativo)
            for (const PersonalizacaoCampanha &p : i.personalizacoes)
                if (p.vendor == vendor && p.ativo) return &p;
    return nullptr;
}

qint64 GravaCampanha(CampanhaVendas &c, int usuario)
{
    if (c.vendedores.isEmpty()) Aviso(QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
    TransacaoSql t;
    // A campaign with a code is replaced whole: its rows leave the four tables and are inserted
    // again under the same number, so whatever was removed in memory disappears without being
    // tracked. Deletes and inserts share the transaction, so the old rows are not lost if an
    // insert fails before Confirma.
    if (c.codigo > 0) {
        for (const char *tabela : {"vndcamp", "vndcamp_i", "vndcamp_p", "vndcamp_v"})
            SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo = :c").arg(QString::fromLatin1(tabela)), {{QStringLiteral("c"), c.codigo}});
    } else {
        c.codigo = SQL_PegaNumero(QStringLiteral("VNDCAMP"));
    }
    const QVariant semData(QMetaType(QMetaType::QDateTime));
    // Dates are stored at midnight, the description is cut to 60 characters and the position is
    // written as "F".
    SQL_Executa(QStringLiteral("INSERT INTO vndcamp (codigo, emissao, dt1, dt2, descricao, obs, posicao, coduser) VALUES (:c, :e, :d1, "
                               ":d2, :d, :o, 'F', :u)"),
                {{QStringLiteral("c"), c.codigo},
                 {QStringLiteral("e"), c.emissao.isValid() ? QVariant(QDateTime(c.emissao, QTime(0, 0))) : semData},
                 {QStringLiteral("d1"), QDateTime(c.dt1, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(c.dt2, QTime(0, 0))}, {QStringLiteral("d"), c.descricao.left(60)},
                 {QStringLiteral("o"), c.obs}, {QStringLiteral("u"), usuario}});
    for (const VendedorCampanha &v : c.vendedores)
        SQL_Executa(QStringLiteral("INSERT INTO vndcamp_v (codigo, vendor) VALUES (:c, :v)"),
                    {{QStringLiteral("c"), c.codigo}, {QStringLiteral("v"), v.codigo}});
    for (const ItemCampanha &i : c.itens) {
        // Skipping an inactive item also skips its personal targets.
        if (!i.ativo) continue;
        SQL_Executa(QStringLiteral("INSERT INTO vndcamp_i (codigo, codprod, meta, premio) VALUES (:c, :p, :m, :pr)"),
                    {{QStringLiteral("c"), c.codigo}, {QStringLiteral("p"), i.codprod}, {QStringLiteral("m"), QVariant::fromValue(i.meta)},
                     {QStringLiteral("pr"), QVariant::fromValue(i.premio)}});
        for (const PersonalizacaoCampanha &p : i.personalizacoes)
            if (p.ativo)
                SQL_Executa(QStringLiteral("INSERT INTO vndcamp_p (codigo, codprod, vendor, meta, premio) VALUES (:c, :p, :v, :m, :pr)"),
                            {{QStringLiteral("c"), c.codigo}, {QStringLiteral("p"), i.codprod}, {QStringLiteral("v"), p.vendor},
                             {QStringLiteral("m"), QVariant::fromValue(p.meta)}, {QStringLiteral("pr"), QVariant::fromValue(p.premio)}});
    }
    t.Confirma();
    // The object takes the new position only after the commit.
    c.posicao = QStringLiteral("F");
    return c.codigo;
}

CampanhaVendas CarregaCampanha(qint64 codigo)
{
    CampanhaVendas c;
    TQuery q;
    const ParametrosSql p = {{QStringLiteral("c"), codigo}};
    if (SQL_Consulta(QStringLiteral("SELECT codigo, emissao, dt1, dt2, descricao, obs, posicao FROM vndcamp WHERE codigo = :c"), p, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    c.codigo = codigo;
    // The header must be read out now, because the same query object is reused for the lists
    // below.
    c.emissao = q.Fields(1).AsDateTime().date();
    c.dt1 = q.Fields(2).AsDateTime().date();
    c.dt2 = q.Fields(3).AsDateTime().date();
    c.descricao = q.Fields(4).AsString().trimmed();
    c.obs = q.Fields(5).AsString();
    c.posicao = q.Fields(6).AsString().trimmed();
    SQL_Consulta(QStringLiteral("SELECT v.vendor, f.nome FROM vndcamp_v v LEFT JOIN at_funario f ON f.codigo = v.vendor WHERE v.codigo = "
                                ":c ORDER BY f.nome, v.vendor"),
                 p, &q);
    for (q.First(); !q.Eof(); q.Next()) c.vendedores.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed()});
    SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, e.un, i.meta, i.premio FROM vndcamp_i i LEFT JOIN estoque e ON e.codigo = "
                                "i.codprod WHERE i.codigo = :c ORDER BY e.nome, i.codprod"),
                 p, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        ItemCampanha i;
        i.codprod = q.Fields(0).AsInteger();
        i.nome = q.Fields(1).AsString().trimmed();
        i.un = q.Fields(2).AsString().trimmed();
        i.meta = Currency::fromVariant(q.Fields(3).Value());
        i.premio = Currency::fromVariant(q.Fields(4).Value());
        c.itens << i;
    }
    // The personal targets come last, when the items are already in the list, so SeekCodItem finds
    // the product. A target whose product has no item row would make it append an entry without a
    // name.
    SQL_Consulta(QStringLiteral("SELECT codprod, vendor, meta, premio FROM vndcamp_p WHERE codigo = :c"), p, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const int i = c.SeekCodItem(q.Fields(0).AsInteger());
        c.itens[i].personalizacoes.append({q.Fields(1).AsInteger(), true, Currency::fromVariant(q.Fields(2).Value()),
                                           Currency::fromVariant(q.Fields(3).Value())});
    }
    return c;
}

QString ConsultaCampanhas()
{
    // The caller binds :d1 and :d2. GravaCampanha stores emissao at midnight, so a plain date is
    // enough as the upper limit; campaigns without an issue date do not appear.
    return QStringLiteral("SELECT c.codigo AS codigo, c.emissao AS emissao, c.posicao AS posicao, c.descricao AS descricao, c.dt1 AS dt1, "
                          "c.dt2 AS dt2, %1 AS usuario FROM vndcamp c LEFT JOIN usuario u ON u.codigo = c.coduser WHERE c.emissao "
                          "BETWEEN :d1 AND :d2 ORDER BY c.codigo")
        .arg(Dialeto::concatena({QStringLiteral("c.coduser"), QStringLiteral("'.'"), QStringLiteral("u.nome")}));
}

// Hands back the campaign's period in dt1 and dt2 and returns a statement with :c still unbound.
// The two temporary tables are filled here, so the figures are those of the moment of this call,
// not of the moment the statement is run.
QString ApuracaoCampanha(qint64 codigo, QDate &dt1, QDate &dt2)
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT dt1, dt2 FROM vndcamp WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    dt1 = q.Fields(0).AsDateTime().date();
    dt2 = q.Fields(1).AsDateTime().date();
    const QString base = SQL_NomeTabelaTemp();
    const QString ve = base + QStringLiteral("ve"), dv = base + QStringLiteral("dv");
    // The last day counts to 23:59:59, although the campaign stores its dates at midnight.
    ParametrosSql p = {{QStringLiteral("d1"), QDateTime(dt1, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(dt2, QTime(23, 59, 59))}};
    QString filialV, filialD;
    // The two conditions differ only in the table alias and share :f, which is bound only when
    // they are in the text.
    if (FiltraFilialAtual()) {
        filialV = QStringLiteral(" AND v.codfil = :f");
        filialD = QStringLiteral(" AND p.codfil = :f");
        p.append({QStringLiteral("f"), SessaoAtual().codFilial});
    }
    for (const QString &t : {ve, dv})
        SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("funario NUMERIC(6), codprod NUMERIC(10), quant NUMERIC(14,3)")));
    // The sign of the ledger quantity is turned: a movement of -3 counts as 3 sold. The
    // salesperson is the one on the order, at_pedido.funario.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (funario, codprod, quant) SELECT pd.funario, r.codigo, SUM(r.quant * -1) FROM %2 JOIN "
                               "at_pedido pd ON pd.codigo = v.codigo WHERE %3 AND v.data BETWEEN :d1 AND :d2%4 GROUP BY pd.funario, "
                               "r.codigo")
                    .arg(ve, OrigemVendasAnalise(), CondicaoVendasAnalise(), filialV),
                p, true, 60);
    // Returned quantities are summed with the sign they have. They count by the return's own issue
    // date and salesperson, so goods sold before the campaign but returned during it are deducted
    // too.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (funario, codprod, quant) SELECT p.funario, r.codigo, SUM(r.quant) FROM %2 WHERE %3 AND "
                               "p.emissao BETWEEN :d1 AND :d2%4 GROUP BY p.funario, r.codigo")
                    .arg(dv, OrigemDevolucoesAnalise(), CondicaoDevolucoesAnalise(), filialD),
                p, true, 60);
    const QString liquido = QStringLiteral("(COALESCE(s.quant, 0) - COALESCE(d.quant, 0))");
    // Target and prize fall back separately. With an item target of 10 and a personal entry of
    // target 0 and prize 2.00, the target stays 10 and the prize is 2.00.
    const QString meta = QStringLiteral("CASE WHEN COALESCE(cp.meta, 0) = 0 THEN ci.meta ELSE cp.meta END");
    const QString premio = QStringLiteral("CASE WHEN COALESCE(cp.premio, 0) = 0 THEN ci.premio ELSE cp.premio END");
    // Each salesperson of the campaign is crossed with each of its items, so pairs without sales
    // also show. The prize is paid on the whole net quantity once the target is reached: 12 sold
    // and 2 returned give 10, which at a target of 10 and a prize of 1.50 pays 15.00, while a net
    // of 9 pays 0. With both sales and returns present, a negative net shows as 0 in resultado.
    return QStringLiteral("SELECT cv.vendor AS funario, f.nome AS funarioNome, ci.codprod AS codprod, e.nome AS item, %1 AS premio, %2 AS "
                          "meta, COALESCE(s.quant, 0) AS vendido, COALESCE(d.quant, 0) AS devolvido, CASE WHEN s.quant IS NULL OR d.quant "
                          "IS NULL OR %3 > 0 THEN %3 ELSE 0 END AS resultado, CASE WHEN %3 >= %2 THEN %3 * %1 ELSE 0 END AS totPremio "
                          "FROM vndcamp_v cv JOIN at_funario f ON f.codigo = cv.vendor JOIN vndcamp_i ci ON ci.codigo = cv.codigo LEFT "
                          "JOIN vndcamp_p cp ON cp.codigo = ci.codigo AND cp.codprod = ci.codprod AND cp.vendor = cv.vendor LEFT JOIN "
                          "estoque e ON e.codigo = ci.codprod LEFT JOIN %4 s ON s.funario = cv.vendor AND s.codprod = ci.codprod LEFT "
                          "JOIN %5 d ON d.funario = cv.vendor AND d.codprod = ci.codprod WHERE cv.codigo = :c ORDER BY f.nome, "
                          "cv.vendor, e.nome, ci.codprod")
        .arg(premio, meta, liquido, ve, dv);
}

QString TituloApuracaoCampanha(qint64 codigo, const QDate &dt1, const QDate &dt2)
{
    return QStringLiteral("Apuração da Campanha de Vendas nº ") + lStr(4, QString::number(codigo), u'0') + QStringLiteral(" - Período: ") +
           dt1.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + dt2.toString(QStringLiteral("dd/MM/yyyy"));
}

int AbreApuracaoCampanha(qint64 codigo, QDate &dt1, QDate &dt2, TQuery &q)
{
    // The statement must be built first, since that call fills the tables it reads and sets the
    // period; only the campaign code remains to be bound.
    const QString sql = ApuracaoCampanha(codigo, dt1, dt2);
    return SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q);
}

void VendedoresAtivosCampanha(TQuery &q)
{
    // A null inativo counts as active.
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM at_funario WHERE COALESCE(inativo, '0') <> '1' ORDER BY nome"), &q);
}

bool ProdutoDaCampanha(qint64 codigo, QString &nome, QString &un)
{
    TQuery q;
    // When the product is not found, nome and un keep what the caller had in them.
    if (SQL_Consulta(QStringLiteral("SELECT nome, un FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q) == 0)
        return false;
    nome = q.Fields(0).AsString().trimmed();
    un = q.Fields(1).AsString().trimmed();
    return true;
}

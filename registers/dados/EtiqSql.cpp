// The statements of the label sources. Their column names are the vocabulary
// of the layouts' expressions and templates, so they are kept exactly; a
// column or table the schema of this installation lacks yields NULL under
// the same name, so that a layout never fails on it.
#include "registers/dados/EtiqSql.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

#include <QRegularExpression>
#include <initializer_list>
#include <utility>
#include <stdexcept>

namespace {

bool temTabela(const QString &t) { return Dados().ExisteTabela(t); }
// The name sought is put in upper case, so the match relies on ColunasDe listing upper-case names;
// callers may pass either case.
bool temColuna(const QString &t, const QString &c) { return Dados().ColunasDe(t).contains(c.toUpper()); }

// alias.coluna when the table has it, else NULL.
QString cn(const QString &alias, const QString &tabela, const QString &coluna)
{
    // Returns a bare expression that the caller still has to name through Montagem::c. The table
    // given is the one checked, even when the alias stands for the work table, so a work table
    // must carry the same columns as its source.
    return temColuna(tabela, coluna) ? alias + u'.' + coluna : QStringLiteral("NULL");
}

// Gives long text columns a bounded plain type, so that they can go through MAX or a
// concatenation, and turns numbers into text: texto("x.obs", 2000) is CAST(x.obs AS
// VARCHAR(2000)).
QString texto(const QString &expr, int n) { return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(expr).arg(n); }
QString concat(const QStringList &p) { return Dialeto::concatena(p); }

// The parts of one SELECT, gathered separately so that helpers can add columns and joins in their
// own order. A column may name an alias whose join is added later, but a join may name only
// aliases that stand before it in the final text.
struct Montagem
{
    QStringList colunas;
    QStringList juncoes;
    // Joins of tables that may be missing come after every other join: their
    // conditions name aliases that the main joins bring in.
    QStringList juncoesOpcionais;
    void c(const QString &expr, const QString &nome) { colunas << expr + QStringLiteral(" AS ") + nome; }
    // Plain columns, each expression under its name, in this order.
    void cs(std::initializer_list<std::pair<const char *, const char *>> lista)
    {
        for (const auto &[expr, nome] : lista) c(QLatin1String(expr), QLatin1String(nome));
    }
    // The text must begin with a blank, because sql() glues the joins together without a
    // separator.
    void j(const QString &juncao) { juncoes << juncao; }
    // A LEFT JOIN of a table that may be missing here; false when missing.
    bool jt(const QString &tabela, const QString &alias, const QString &condicao)
    {
        // Nothing is added for a missing table, so the caller must not name its alias and has to
        // supply NULL for its columns.
        if (!temTabela(tabela)) return false;
        juncoesOpcionais << QStringLiteral(" LEFT JOIN %1 %2 ON %3").arg(tabela, alias, condicao);
        return true;
    }
    // `de` brings its own alias, and `onde` and `resto` bring their leading blank and keyword;
    // left empty they simply vanish.
    QString sql(const QString &de, const QString &onde = QString(), const QString &resto = QString()) const
    {
        return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + de
            + juncoes.join(QString()) + juncoesOpcionais.join(QString()) + onde + resto;
    }
};

// The branch that issued the document: filiais fil and its city cfil.
void estabelecimento(Montagem &m, bool agregado = false)
{
    // A grouped statement may select only grouped or aggregated expressions, so there fil.nome
    // becomes MAX(fil.nome). A document has one branch, so the maximum is just that branch's
    // value.
    auto c = [&m, agregado](const QString &expr, const QString &nome) {
        m.c(agregado ? QStringLiteral("MAX(") + expr + u')' : expr, nome);
    };
    c(QStringLiteral("fil.nome"), QStringLiteral("estab"));
    c(QStringLiteral("fil.cnpj"), QStringLiteral("cnpjEstab"));
    // The number is cast because the concatenation works on text.
    c(concat({QStringLiteral("fil.endereco"), texto(QStringLiteral("fil.numero"), 6)}), QStringLiteral("enderecoEstab"));
    c(QStringLiteral("fil.complem"), QStringLiteral("comptoEstab"));
    c(QStringLiteral("fil.bairro"), QStringLiteral("bairroEstab"));
    c(QStringLiteral("cfil.nome"), QStringLiteral("cidadeEstab"));
    c(QStringLiteral("cfil.uf"), QStringLiteral("ufEstab"));
    c(QStringLiteral("fil.cep"), QStringLiteral("cepEstab"));
    c(QStringLiteral("fil.fone"), QStringLiteral("foneEstab"));
    c(QStringLiteral("fil.email"), QStringLiteral("emailEstab"));
    c(QStringLiteral("fil.inscest"), QStringLiteral("inscestEstab"));
    c(QStringLiteral("fil.fantasia"), QStringLiteral("fantasiaEstab"));
    c(QStringLiteral("fil.inscm"), QStringLiteral("inscmEstab"));
    // Needs a codfil column in x. Both joins are LEFT, so a document without a known branch keeps
    // its rows, with these columns null.
    m.j(QStringLiteral(" LEFT JOIN filiais fil ON fil.codigo = x.codfil LEFT JOIN cidades cfil ON cfil.codigo = fil.cidade"));
}

// Customer columns of a document from cliente c and its city ci.
void pessoa(Montagem &m, const QString &campo)
{
    // `campo` is the column of x that holds the customer code. The aliases c and ci it brings
    // serve responsavel and enderecoEContatos, which add columns only; a statement using those
    // must also call this.
    m.j(QStringLiteral(" LEFT JOIN cliente c ON c.codigo = x.") + campo
        + QStringLiteral(" LEFT JOIN cidades ci ON ci.codigo = c.municipio"));
}

// The customer's district, reference, city, state, CEP and contacts
// (cliente c, cidades ci) under the names the document layouts use.
void enderecoEContatos(Montagem &m)
{
    m.cs({{"c.bairro", "bairro"}, {"c.refcia", "Referencia"}, {"ci.nome", "cidade"}, {"ci.uf", "uf"}});
    for (const char *k : {"cep", "fone1", "fone2", "email", "cpfcgc", "inscestrg"})
        m.c(QStringLiteral("c.") + QLatin1String(k), QLatin1String(k));
}

// The item product's auxiliary codes and purchase variation (estoque e).
void codigosAuxiliares(Montagem &m)
{
    // Relies on the caller joining the item's product as e.
    m.cs({{"e.codaux1", "codaux1"}, {"e.codaux2", "codaux2"}, {"e.codaux3", "codaux3"}, {"e.varcompra", "varCompra"}});
}

// The name of the location of product `produto` (locais lc) as `nome`;
// NULL when this installation has no location table.
void nomeDoLocal(Montagem &m, const QString &produto, const QString &nome)
{
    // `produto` is an alias, not a code: "e" gives lc.codigo = e.local. As an optional join it
    // lands after the main ones, so this may be called before that alias is joined. The fixed
    // alias lc allows one call per statement.
    const bool temLocais = m.jt(QStringLiteral("locais"), QStringLiteral("lc"), QStringLiteral("lc.codigo = %1.local").arg(produto));
    m.c(temLocais ? QStringLiteral("lc.nome") : QStringLiteral("NULL"), nome);
}

// The document's customer (x.resp, cliente c): code, name, street and number.
void responsavel(Montagem &m)
{
    m.cs({{"x.resp", "resp"}, {"c.nome", "respNome"}, {"c.endereco", "endereco"}, {"c.numero", "EnderecoNum"}});
}

// dd.mm.yyyy of a date column (its text is yyyy-mm-dd on both engines).
QString dataComPontos(const QString &expr)
{
    // SUBSTR counts from 1, so 2024-03-09 yields 09 from position 9, 03 from position 6 and 2024
    // from position 1: 09.03.2024.
    const QString t = Dialeto::comoTexto(expr);
    return concat({QStringLiteral("SUBSTR(%1, 9, 2)").arg(t), QStringLiteral("'.'"), QStringLiteral("SUBSTR(%1, 6, 2)").arg(t),
                   QStringLiteral("'.'"), QStringLiteral("SUBSTR(%1, 1, 4)").arg(t)});
}

// A code of zero or less means no restriction and gives an empty text. The :codigo placeholder
// appears under the same condition, codigo > 0, that fills the parameter list in Etiq_MontaSQL;
// the two must stay in step.
QString filtro(bool comWhere, int codigo)
{
    if (codigo <= 0) return QString();
    return (comWhere ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QStringLiteral("x.codigo = :codigo");
}

// The active promotion of a product from ipromoc.
QString promocao(const QString &funcao, const QString &coluna)
{
    // The aggregate guarantees one value per product even when promotions overlap, and NULL when
    // none is running. With two running at 8 and 9, PROMOCV is 9, and the dates go from the
    // earliest start to the latest end. Comparing dates without their time keeps the last day
    // inside the promotion.
    const Dialeto &d = Dados().dialeto();
    return QStringLiteral("(SELECT %1(ip.%2) FROM ipromoc ip WHERE ip.codprod = x.codigo AND ip.flag_promo = '1' "
                          "AND ip.promocv > 0 AND %3 BETWEEN %4 AND %5)")
        .arg(funcao, coluna, d.hoje(), d.soData(QStringLiteral("ip.data1")), d.soData(QStringLiteral("ip.data2")));
}

// Builds the product columns for both product sources, with x as the product or work table.
// `temporaria` allows the colour and size columns that the work table carries; `tabelasPreco`
// allows one extra price column per payment plan.
void colunasProduto(Montagem &m, bool temporaria, bool tabelasPreco)
{
    const Dialeto &d = Dados().dialeto();
    m.colunas << QStringLiteral("x.*");
    // Tells the two schemas apart: where estoque has promocv, x.* already brings the promotion
    // columns and only VENDAPROMO has to be worked out.
    if (!temColuna(QStringLiteral("estoque"), QStringLiteral("promocv"))) {
        // Promotions kept apart from the product: the running one, under the
        // names the layouts read.
        m.c(promocao(QStringLiteral("MAX"), QStringLiteral("promocv")), QStringLiteral("PROMOCV"));
        m.c(promocao(QStringLiteral("MIN"), QStringLiteral("data1")), QStringLiteral("PROMOCDT1"));
        m.c(promocao(QStringLiteral("MAX"), QStringLiteral("data2")), QStringLiteral("PROMOCDT2"));
        m.c(QStringLiteral("COALESCE(%1, x.venda)").arg(promocao(QStringLiteral("MAX"), QStringLiteral("promocv"))),
            QStringLiteral("VENDAPROMO"));
    } else {
        // With venda 10 and promocv 8 the result is 8 between the two dates and 10 outside them. A
        // null promocv or date makes the condition unknown, which also falls to ELSE and the
        // normal price.
        m.c(QStringLiteral("CASE WHEN x.promocv > 0 AND %1 BETWEEN %2 AND %3 THEN x.promocv ELSE x.venda END")
                .arg(d.hoje(), d.soData(QStringLiteral("x.promocdt1")), d.soData(QStringLiteral("x.promocdt2"))),
            QStringLiteral("VENDAPROMO"));
    }
    // Runs a query while the statement is being put together, because the number of columns
    // depends on the plans that have tabpreco '1'.
    if (tabelasPreco && tConfig::AtTabPreco()) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, nome, descacresi FROM at_planove WHERE tabpreco = :t ORDER BY codigo"),
                     {{QStringLiteral("t"), QStringLiteral("1")}}, &q);
        for (; !q.Eof(); q.Next()) {
            const QString plano = QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger());
            const QString acres = SQL_Valor(q.FieldByName(QStringLiteral("descacresi")).AsCurrency());
            // A price stored for the plan wins; otherwise the plan's percentage is applied to the
            // sale price. For plan 3 with descacresi 5 and venda 100, VENDATAB_3 is 100 * (1 + 5 /
            // 100.0) = 105. The 100.0 keeps the division from being done in whole numbers.
            m.c(QStringLiteral("COALESCE((SELECT MAX(pr.venda) FROM at_preco pr WHERE pr.codprod = x.codigo AND pr.planove = %1), "
                               "x.venda * (1 + %2 / 100.0))")
                    .arg(plano, acres),
                QStringLiteral("VENDATAB_") + plano);
        }
    }
    m.cs({{"fab.nome", "Fabric_Nome"}, {"frn.nome", "Fornec_Nome"}, {"sg.nome", "Subgrupo_Nome"}, {"sg.grupo", "Grupo"},
          {"gp.nome", "Grupo_Nome"}});
    // A subquery rather than a join, since a product with several codes would otherwise give
    // several labels. Codes that begin with F are passed over, and MAX settles on one of the rest.
    m.c(QStringLiteral("(SELECT MAX(ec.ean) FROM estcod ec WHERE ec.codigo = x.codigo AND ec.ean NOT LIKE 'F%')"),
        QStringLiteral("EAN"));
    // Makers and suppliers both live in cliente, so it is joined twice. The group is reached
    // through the subgroup, hence sg before gp.
    m.j(QStringLiteral(" LEFT JOIN cliente fab ON fab.codigo = x.fabric LEFT JOIN cliente frn ON frn.codigo = x.fornec"
                       " LEFT JOIN subgrupo sg ON sg.codigo = x.subgrupo LEFT JOIN grupo gp ON gp.codigo = sg.grupo"));
    nomeDoLocal(m, QStringLiteral("x"), QStringLiteral("DESC_LOCAL"));
    m.cs({{"art.nome", "descArtigo"}, {"lin.nome", "descLinha"}, {"col.nome", "descColecao"}});
    m.j(QStringLiteral(" LEFT JOIN artigo art ON art.codigo = x.artigo LEFT JOIN linha lin ON lin.codigo = x.linha"
                       " LEFT JOIN colecao col ON col.codigo = x.colecao LEFT JOIN indexador idx ON idx.codigo = x.indexador"));
    m.c(d.agora(), QStringLiteral("DataAtual"));
    m.cs({{"idx.nome", "IndexadorNome"}, {"idx.valor", "IndexadorValor"}, {"idx.pesol", "IndexadorPesoL"}});
    // cor and grade are read from x, so this holds for the work table only, and only when colour
    // and size control is on.
    if (temporaria && tConfig::Est_GradeCor()) {
        m.c(QStringLiteral("co.nome"), QStringLiteral("descCor"));
        m.c(QStringLiteral("gr.nome"), QStringLiteral("descGrade"));
        m.j(QStringLiteral(" LEFT JOIN cor co ON co.codigo = x.cor LEFT JOIN grade gr ON gr.codigo = x.grade"));
    }
}

} // namespace

// The price-by-quantity steps of a product as six groups of columns.
QString Etiq_ColunasPrecoPorQuant(int codigo)
{
    // Returns an empty text for a product without steps, otherwise a text that begins with " , "
    // and holds the values as constants, not as columns of a table.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, quant, valor, percdesc FROM est_precoporquant WHERE codprod = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return QString();
    QString s;
    int n = 0;
    // Layouts have room for six steps, so a seventh row is not read.
    for (; !q.Eof() && n < 6; q.Next()) {
        ++n;
        // The first arg call fills the three values and leaves %4, which the second replaces in
        // all three places: the second step is named quant2, valorPorQt2 and percDesc2.
        s += QStringLiteral(" , %1 as quant%4 , %2 as valorPorQt%4 , %3 as percDesc%4")
                 .arg(SQL_Valor(q.FieldByName(QStringLiteral("quant")).AsCurrency()),
                      SQL_Valor(q.FieldByName(QStringLiteral("valor")).AsCurrency()),
                      SQL_Valor(q.FieldByName(QStringLiteral("percdesc")).AsCurrency()))
                 .arg(n);
    }
    // Goes on after the last step found, filling the rest with zeros so that the layout meets the
    // same columns for each product that has steps. Two steps leave n at 2, and the loop fills 3
    // to 6; with six it does not run.
    for (++n; n <= 6; ++n) s += QStringLiteral(" , 0 as quant%1 , 0 as valorPorQt%1 , 0 as percDesc%1").arg(n);
    return s;
}

// Picks one branch by source name, fills a Montagem and returns the statement with its parameters
// and, for deliveries, the statements to run beforehand. The main table is aliased x, except in
// "receber", which uses n; with `temporaria` the work table takes its place and must offer the
// columns the branch reads.
SqlEtiqueta Etiq_MontaSQL(const QString &fonteInformada, bool temporaria, int codigo, const QString &tabelaInformada)
{
    // The designer shows the statement over the work table by its layout name.
    const QString tabelaTemp = tabelaInformada.isEmpty() ? QStringLiteral("#netiq") : tabelaInformada;
    const QString fonte = fonteInformada.trimmed().toLower();
    SqlEtiqueta r;
    // Set before the source is known. Branches whose statement has no :codigo clear it again, so
    // that no value is bound to a name the text lacks; a new branch must either use filtro or do
    // the same.
    if (codigo > 0) r.params << qMakePair(QStringLiteral("codigo"), QVariant(codigo));
    auto de = [&](const QString &propria) { return (temporaria ? tabelaTemp : propria) + QStringLiteral(" x"); };
    const Dialeto &d = Dados().dialeto();
    Montagem m;

    // Customers and suppliers share the table cliente, so one statement serves both. `codigo` is
    // ignored here, and the order column etiq_ordem is used for the work table only.
    if (fonte == QLatin1String("cliente") || fonte == QLatin1String("fornec")) {
        m.c(QStringLiteral("ci.nome"), QStringLiteral("Cidade"));
        m.c(QStringLiteral("ci.uf"), QStringLiteral("Estado"));
        m.colunas << QStringLiteral("x.*");
        m.j(QStringLiteral(" LEFT JOIN cidades ci ON ci.codigo = x.municipio"));
        r.sql = m.sql(de(QStringLiteral("cliente")), QString(), temporaria ? QStringLiteral(" ORDER BY x.etiq_ordem") : QString());
        r.params.clear();
        return r;
    }
    if (fonte == QLatin1String("receber")) {
        // The INNER JOIN drops a receivable whose customer does not exist, while a missing city or
        // seller only leaves its columns null.
        r.sql = QStringLiteral("SELECT n.*, c.*, ci.nome AS cidade, ci.uf AS estado, vf.nome AS VendorNome FROM %1 n "
                               "INNER JOIN cliente c ON c.codigo = n.resp LEFT JOIN cidades ci ON ci.codigo = c.municipio "
                               "LEFT JOIN at_funario vf ON vf.codigo = n.vendor%2")
                    .arg(temporaria ? tabelaTemp : QStringLiteral("receber"),
                         temporaria ? QStringLiteral(" ORDER BY n.etiq_ordem") : QString());
        r.params.clear();
        return r;
    }
    if (fonte == QLatin1String("estoque") || fonte == QLatin1String("est_precoporquant")) {
        // The quantity-step source does without the price columns per payment plan.
        const bool degraus = fonte == QLatin1String("est_precoporquant");
        colunasProduto(m, temporaria, !degraus);
        // The steps are constants that would repeat on each row, so they fit only a statement
        // limited to one product.
        if (degraus && !temporaria && codigo > 0) {
            const QString passos = Etiq_ColunasPrecoPorQuant(codigo);
            // Columns are later joined with ", ", so the leading comma has to go: " , 5 as quant1
            // , ..." becomes "5 as quant1 , ...". The whole remainder stays a single entry of the
            // list.
            if (!passos.isEmpty()) m.colunas << passos.mid(passos.indexOf(u',') + 1).trimmed();
        }
        const QString sql = m.sql(temporaria ? tabelaTemp + QStringLiteral(" x") : SQL_TabelaEstoque() + QStringLiteral(" x"));
        const QString ordem = temporaria ? QStringLiteral(" ORDER BY x.etiq_ordem") : QString();
        // Only the step source honours `codigo`; the plain product source returns its whole table
        // and drops the parameter.
        if (degraus) {
            r.sql = sql + filtro(true, codigo) + ordem;
        } else {
            r.sql = sql + ordem;
            r.params.clear();
        }
        return r;
    }
    if (fonte == QLatin1String("pedido")) {
        m.cs({{"x.codigo", "codigo"}, {"x.emissao", "emissao"}, {"x.fornec", "fornec"}, {"f.nome", "fornecNome"},
              {"x.entrega", "entrega"}, {"x.total", "total"}, {"x.observ", "obs"}, {"i.codprod", "codprod"},
              {"e.nome", "descricaoItem"}, {"e.descresumo", "descResumo"}, {"e.un", "un"}, {"e.codaux1", "codaux1"},
              {"e.codaux2", "codaux2"}, {"e.codaux3", "codaux3"}, {"i.quant", "quant"}, {"i.custo", "custo"},
              {"i.fator", "fator"}, {"e.fabric", "CodFabric"}, {"fab.nome", "Fabricante"}});
        // One row per item; an order without items still yields one row with the item columns
        // null. cliente serves twice, as f for the order's supplier and fab for the product's
        // maker.
        m.j(QStringLiteral(" LEFT JOIN ipedido i ON i.codigo = x.codigo LEFT JOIN cliente f ON f.codigo = x.fornec"
                           " LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN cliente fab ON fab.codigo = e.fabric"));
        estabelecimento(m);
        r.sql = m.sql(de(QStringLiteral("pedido")), filtro(true, codigo), QStringLiteral(" ORDER BY e.nome"));
        return r;
    }
    if (fonte == QLatin1String("at_orcped")) {
        m.cs({{"x.codigo", "codigo"}, {"x.emissao", "emissao"}, {"x.dtvalid", "dtValid"}, {"x.planove", "planove"},
              {"pl.nome", "descPlano"}});
        responsavel(m);
        enderecoEContatos(m);
        m.cs({{"c.complem", "compto"}, {"x.funario", "funario"}, {"vf.nome", "vendorNome"}});
        m.c(texto(QStringLiteral("x.obs"), 2000), QStringLiteral("obs"));
        m.cs({{"x.npedido", "nPedido"}, {"x.descacres", "descAcres"}, {"x.total", "Total"}});
        m.c(concat({QStringLiteral("e.nome"), QStringLiteral("' '"), QStringLiteral("ec.obs")}), QStringLiteral("descItem"));
        // The unit of the packaging on the item goes before the product's own unit.
        m.cs({{"i.codprod", "codprod"}, {"i.eanemb", "ean"}, {"e.descresumo", "descResumo"},
              {"COALESCE(i.unemb, e.un)", "un"}, {"e.local", "local"}});
        codigosAuxiliares(m);
        nomeDoLocal(m, QStringLiteral("e"), QStringLiteral("descLocal"));
        m.c(QStringLiteral("i.quant"), QStringLiteral("quant"));
        m.c(QStringLiteral("i.unitario"), QStringLiteral("unitario"));
        m.c(cn(QStringLiteral("i"), QStringLiteral("at_orcpedi"), QStringLiteral("descacres")), QStringLiteral("descAcres_Item"));
        m.c(QStringLiteral("x.useratu"), QStringLiteral("userAtu"));
        m.c(QStringLiteral("u.nome"), QStringLiteral("NomeUser"));
        // The item join is INNER, so a document whose items all have posicao 'C' returns no rows.
        // COALESCE is needed because a null posicao compared with 'C' is unknown, and the item
        // would be lost. The helpers called next append their joins after these.
        m.juncoes.prepend(QStringLiteral(" INNER JOIN at_orcpedi i ON i.codigo = x.codigo AND COALESCE(i.posicao, '') <> 'C'"
                                         " LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN estcod ec ON ec.ean = i.eanemb"
                                         " LEFT JOIN at_planove pl ON pl.codigo = x.planove"
                                         " LEFT JOIN at_funario vf ON vf.codigo = x.funario"
                                         " LEFT JOIN usuario u ON u.codigo = x.useratu"));
        pessoa(m, QStringLiteral("resp"));
        estabelecimento(m);
        // The setting has to read exactly TRUE for the items to follow their sequence; other
        // values sort them by product name, then code.
        const QString ordem = LeConfig(QStringLiteral("AtOdernarItensOrcamento")) == QStringLiteral("TRUE")
                                  ? QStringLiteral(" ORDER BY i.seq, e.nome")
                                  : QStringLiteral(" ORDER BY e.nome, e.codigo");
        r.sql = m.sql(de(QStringLiteral("at_orcped")), filtro(true, codigo), ordem);
        return r;
    }
    if (fonte == QLatin1String("davpre")) {
        const QStringList proprias = {"emissao", "previsto", "planove", "operacao"};
        // The code shown is codoff, while filtro compares x.codigo: the caller passes the internal
        // code, not the one on the label.
        m.c(QStringLiteral("x.codoff"), QStringLiteral("codigo"));
        for (const QString &k : proprias) m.c(QStringLiteral("x.") + k, k);
        // posicao is selected twice, here as pos_op and further down under its own name, since
        // layouts may use either.
        m.cs({{"x.posicao", "pos_op"}, {"pl.nome", "descPlano"}, {"x.comanda", "comanda"},
              {"x.dtpreventrega", "dtPrevEntrega"}, {"x.dtvalid", "dtValid"}});
        responsavel(m);
        m.c(QStringLiteral("c.complem"), QStringLiteral("compto"));
        enderecoEContatos(m);
        m.cs({{"x.vendor", "vendor"}, {"vf.nome", "vendorNome"}, {"x.posicao", "posicao"}, {"x.davop", "davOp"},
              {"op.nome", "DavOpDesc"}});
        m.c(texto(QStringLiteral("x.obs"), 2000), QStringLiteral("obs"));
        m.c(QStringLiteral("x.condicao"), QStringLiteral("condicao"));
        // The list holds the names as layouts spell them; the column itself is written in lower
        // case, so pagtoDn reads x.pagtodn.
        for (const char *k : {"pagtoDn", "pagtoTk", "pagtoCh", "pagtoCt", "pagtoCc", "nParcelas", "ecfCoo", "ecfCcf", "descAcres"})
            m.c(QStringLiteral("x.") + QString::fromLatin1(k).toLower(), QLatin1String(k));
        m.cs({{"x.total", "Total"}, {"i.seq", "seq"}, {"i.codprod", "codprod"}});
        // A product "Parafuso" in packaging "CX12" with encomenda 'S' reads "Parafuso - CX12 (
        // ENCOMENDA ) ". The ELSE '' branches add nothing to the name when there is no packaging
        // or order mark.
        m.c(concat({QStringLiteral("e.nome"),
                    QStringLiteral("CASE WHEN i.embalagem > 0 THEN ") + concat({QStringLiteral("' - '"), QStringLiteral("emb.nome")})
                        + QStringLiteral(" ELSE '' END"),
                    QStringLiteral("CASE WHEN i.encomenda = 'S' THEN ' ( ENCOMENDA ) ' ELSE '' END")}),
            QStringLiteral("descItem"));
        m.cs({{"i.descricao_aux", "descricaoAux"}, {"e.descresumo", "descResumo"}, {"e.un", "un"}, {"e.local", "local"}});
        codigosAuxiliares(m);
        m.c(QStringLiteral("fi.nome"), QStringLiteral("funario_Item"));
        nomeDoLocal(m, QStringLiteral("e"), QStringLiteral("descLocal"));
        m.cs({{"i.posicao", "posicItem"}, {"i.quant", "quant"}, {"i.unitario", "unitario"},
              {"i.descacres", "descAcres_Item"}, {"i.grade", "grade"}, {"gr.nome", "descGrade"}, {"i.cor", "cor"},
              {"co.nome", "descCor"}, {"i.lote", "lote"}, {"lt.nome", "descLote"}, {"lt.dtvalid", "ValidLote"},
              {"x.coduser", "codUser"}, {"u.nome", "NomeUser"}, {"en.endereco", "endereco_entrega"},
              {"en.bairro", "bairro_entrega"}, {"cen.nome", "cidade_entrega"}, {"cen.uf", "uf_entrega"},
              {"en.cep", "cep_entrega"}});
        m.c(texto(QStringLiteral("en.obs"), 2000), QStringLiteral("obs_entrega"));
        m.cs({{"x.reptante", "CodRepresentante"}, {"rp.nome", "Representante"}, {"it.modelo", "ItemServico"},
              {"it.fabricante", "fabricServico"}, {"it.cor", "CorServico"}, {"it.placa", "PlacaServico"},
              {"it.chassi", "ChassiServico"}, {"it.ano", "AnoServico"}, {"it.nascimento", "NascimentoAnimal"}});
        const QString nasc = QStringLiteral("it.nascimento");
        // The difference of the years, less one while this year's birthday is still ahead. Month *
        // 100 + day makes the two days comparable: born 2020-08-20 (820), on 2024-05-10 (510),
        // gives 2024 - 2020 - 1 = 3. Without a birth date the result is null.
        m.c(QStringLiteral("(%1 - %2 - CASE WHEN %3 * 100 + %4 < %5 * 100 + %6 THEN 1 ELSE 0 END)")
                .arg(d.ano(d.hoje()), d.ano(nasc), d.mes(d.hoje()), d.dia(d.hoje()), d.mes(nasc), d.dia(nasc)),
            QStringLiteral("IdadeAnimal"));
        m.c(texto(QStringLiteral("it.obs"), 3000), QStringLiteral("obsServico"));
        // A document may have several deliveries; joining only the one with the lowest code keeps
        // the items from being repeated. The item join is LEFT, so a document without items still
        // gives a row. davpre_if is matched on code and sequence, and so has to follow i.
        m.j(QStringLiteral(" LEFT JOIN davpre_i i ON i.codigo = x.codigo AND COALESCE(i.posicao, '') <> 'C'"
                           " LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN embalagem emb ON emb.codigo = i.embalagem"
                           " LEFT JOIN davpre_if dif ON dif.codigo = x.codigo AND dif.seq = i.seq"
                           " LEFT JOIN at_funario fi ON fi.codigo = dif.funario"
                           " LEFT JOIN grade gr ON gr.codigo = i.grade LEFT JOIN cor co ON co.codigo = i.cor"
                           " LEFT JOIN estlote lt ON lt.codigo = i.lote LEFT JOIN at_planove pl ON pl.codigo = x.planove"
                           " LEFT JOIN at_funario vf ON vf.codigo = x.vendor LEFT JOIN davop op ON op.codigo = x.davop"
                           " LEFT JOIN usuario u ON u.codigo = x.coduser"
                           " LEFT JOIN entrega en ON en.codigo = (SELECT MIN(e2.codigo) FROM entrega e2 WHERE e2.davpre = x.codigo)"
                           " LEFT JOIN cidades cen ON cen.codigo = en.cidade LEFT JOIN cliente rp ON rp.codigo = x.reptante"
                           " LEFT JOIN itemse it ON it.codigo = x.itemse"));
        pessoa(m, QStringLiteral("resp"));
        estabelecimento(m);
        r.sql = m.sql(de(QStringLiteral("davpre")), filtro(true, codigo), QStringLiteral(" ORDER BY i.seq"));
        return r;
    }
    if (fonte == QLatin1String("movintc")) {
        // The items: the ledger lines of the movement, and its pending lines
        // while it is not posted yet; for one movement, its ledger lines are
        // read by the process index alone.
        const QString doMovimento =
            codigo > 0 ? QStringLiteral(" AND ") + SQL_ProcessoRazao(Dialeto::comoTexto(QStringLiteral(":codigo")))
                       : QString();
        // Rows are marked 'R' for the ledger and 'T' for the pending lines. Quantity is divided
        // and price multiplied by fatorve, so the total holds: 24 at 1.50 with factor 12 becomes 2
        // at 18.00. A null or zero factor counts as 1. The process is compared as text, hence the
        // conversion of t.codigo, and UNION ALL keeps equal lines apart. Pending lines have no
        // chavepri, so they find no stock location.
        const QString itens =
            QStringLiteral("(SELECT 'R' AS origem, TRIM(r.processo) AS proc, r.codigo AS codprod, r.chavepri, r.lote, "
                           "%2 AS quant, r.unitario * COALESCE(NULLIF(r.fatorve, 0), 1) AS unitario, "
                           "re.eanemb FROM razaloja r LEFT JOIN razaloja_emb re ON re.razaloja = r.chavepri WHERE r.movto = 'MI'%3 "
                           "UNION ALL SELECT 'T', %1, t.codprod, NULL, t.lote, t.quant, t.unitario, t.eanemb FROM movint_tmp t)")
                .arg(Dialeto::comoTexto(QStringLiteral("t.codigo")),
                     Dialeto::divide(QStringLiteral("r.quant"), QStringLiteral("COALESCE(NULLIF(r.fatorve, 0), 1)")), doMovimento);
        m.c(QStringLiteral("x.codigo"), QStringLiteral("codigo"));
        m.c(cn(QStringLiteral("x"), QStringLiteral("movintc"), QStringLiteral("movint")), QStringLiteral("movint"));
        // Alias m exists only if movintc has the column movint, so this test must match the one
        // that adds the join below; otherwise the statement would name an unknown alias.
        m.c(temColuna(QStringLiteral("movintc"), QStringLiteral("movint")) ? QStringLiteral("m.nome") : QStringLiteral("NULL"),
            QStringLiteral("descMovint"));
        m.cs({{"x.dtstatus", "dtStatus"}, {"x.posicao", "posicao"}, {"x.tipo", "tipo"}});
        m.c(texto(QStringLiteral("x.obs"), 2000), QStringLiteral("obs"));
        m.cs({{"x.resp", "resp"}, {"c.nome", "respNome"}, {"c.endereco", "respEndereco"}, {"c.numero", "respNumero"},
              {"c.complem", "respComplem"}, {"c.cep", "respCep"}, {"c.bairro", "respBairro"}, {"c.refcia", "Referencia"},
              {"ci.nome", "respCidade"}, {"ci.uf", "respUf"}, {"c.fone1", "respFone1"}, {"c.cpfcgc", "respCpfcgc"},
              {"c.inscestrg", "respIE_RG"}, {"x.vendor", "vendor"}, {"vf.nome", "vendorNome"}, {"x.reptante", "reptante"},
              {"rp.nome", "ReptanteNome"}, {"e.custo", "custo"}, {"e.venda", "venda"}});
        // User 7 named ANA shows as "7.ANA".
        m.c(concat({Dialeto::comoTexto(QStringLiteral("x.coduser")), QStringLiteral("'.'"), QStringLiteral("u.nome")}),
            QStringLiteral("usuario"));
        m.cs({{"x.filop", "filOp"}, {"fop.nome", "filOpNome"}, {"it.codprod", "codprod"}});
        m.c(concat({QStringLiteral("e.nome"), QStringLiteral("' '"), QStringLiteral("ec.obs")}), QStringLiteral("descProd"));
        m.c(QStringLiteral("e.descresumo"), QStringLiteral("descResumo"));
        m.c(QStringLiteral("e.un"), QStringLiteral("unProd"));
        codigosAuxiliares(m);
        m.cs({{"e.fatorcusto", "fatorcusto"}, {"it.quant", "quant"}, {"it.unitario", "unitario"}, {"rl.locdep", "CodLocal"},
              {"el.nome", "LocalEstoque"}, {"it.lote", "Lote"}, {"lt.nome", "DescricaoLote"}, {"lt.dtvalid", "venctoLote"}});
        // The code recorded on the line goes first; without it, one of the product's codes that do
        // not begin with F is used.
        m.c(QStringLiteral("COALESCE(it.eanemb, (SELECT MAX(e3.ean) FROM estcod e3 WHERE e3.codigo = it.codprod AND e3.ean NOT LIKE 'F%'))"),
            QStringLiteral("ean"));
        // For a movement in posicao 'P' only ledger lines are taken, so leftover pending lines
        // cannot show the same items twice. Otherwise, a null posicao included, both kinds are
        // accepted. The condition sits in the ON clause, so a movement without items keeps its
        // row.
        QString juncoes = QStringLiteral(" LEFT JOIN %1 it ON it.proc = %2 AND (it.origem = 'R' OR COALESCE(x.posicao, '') <> 'P')"
                                         " LEFT JOIN %3 e ON e.codigo = it.codprod LEFT JOIN estcod ec ON ec.ean = it.eanemb"
                                         " LEFT JOIN razalocdep rl ON rl.chavepri = it.chavepri LEFT JOIN estloc el ON el.codigo = rl.locdep"
                                         " LEFT JOIN estlote lt ON lt.codigo = it.lote LEFT JOIN at_funario vf ON vf.codigo = x.vendor"
                                         " LEFT JOIN cliente rp ON rp.codigo = x.reptante LEFT JOIN usuario u ON u.codigo = x.coduser"
                                         " LEFT JOIN filiais fop ON fop.codigo = x.filop")
                              .arg(itens, Dialeto::comoTexto(QStringLiteral("x.codigo")), SQL_TabelaEstoque().trimmed());
        if (temColuna(QStringLiteral("movintc"), QStringLiteral("movint")))
            juncoes += QStringLiteral(" LEFT JOIN movint m ON m.codigo = x.movint");
        m.j(juncoes);
        pessoa(m, QStringLiteral("resp"));
        estabelecimento(m);
        r.sql = m.sql(de(QStringLiteral("movintc")), filtro(true, codigo), QStringLiteral(" ORDER BY x.codigo"));
        return r;
    }
    if (fonte == QLatin1String("at_consig")) {
        // The statement groups by consignment and product, so each other column has to be wrapped
        // in an aggregate. Within a group the customer and product data are the same on each row,
        // and MAX just hands them through.
        auto mx = [&m](const QString &e, const QString &n) { m.c(QStringLiteral("MAX(") + e + u')', n); };
        m.c(QStringLiteral("x.codigo"), QStringLiteral("CODIGO"));
        mx(QStringLiteral("x.data"), QStringLiteral("DATA"));
        mx(QStringLiteral("x.valor"), QStringLiteral("VALOR"));
        mx(QStringLiteral("x.posicao"), QStringLiteral("POSICAO"));
        mx(QStringLiteral("x.resp"), QStringLiteral("cliente"));
        for (const char *k : {"NOME", "FANTASIA", "CPFCGC", "INSCESTRG"}) mx(QStringLiteral("c.") + QLatin1String(k), QLatin1String(k));
        // Without a number the street stands alone, with no trailing blank and no null joined to
        // it.
        mx(QStringLiteral("CASE WHEN c.numero IS NULL THEN c.endereco ELSE ") + concat({QStringLiteral("c.endereco"), QStringLiteral("' '"), QStringLiteral("c.numero")})
               + QStringLiteral(" END"),
           QStringLiteral("endereco"));
        for (const char *k : {"BAIRRO", "CEP", "COMPLEM"}) mx(QStringLiteral("c.") + QLatin1String(k), QLatin1String(k));
        mx(QStringLiteral("ci.nome"), QStringLiteral("cidade"));
        mx(QStringLiteral("ci.uf"), QStringLiteral("uf"));
        for (const char *k : {"DTULTVND", "FONE1", "FONE2", "FAX", "EMAIL"}) mx(QStringLiteral("c.") + QLatin1String(k), QLatin1String(k));
        mx(concat({Dialeto::comoTexto(QStringLiteral("rt.codigo")), QStringLiteral("'.'"), QStringLiteral("rt.nome")}), QStringLiteral("ROTA"));
        mx(texto(QStringLiteral("rt.obs"), 8000), QStringLiteral("OBS_ROTA"));
        // Where at_consig has no obs column this becomes a cast of NULL, so OBS_CONSIG exists in
        // either case.
        mx(texto(cn(QStringLiteral("x"), QStringLiteral("at_consig"), QStringLiteral("obs")), 8000), QStringLiteral("OBS_CONSIG"));
        mx(concat({Dialeto::comoTexto(QStringLiteral("vf.codigo")), QStringLiteral("'.'"), QStringLiteral("vf.nome")}), QStringLiteral("VENDEDOR"));
        m.c(QStringLiteral("r.codigo"), QStringLiteral("codprod"));
        mx(QStringLiteral("e.nome"), QStringLiteral("descricao"));
        mx(QStringLiteral("e.descresumo"), QStringLiteral("descResumo"));
        mx(QStringLiteral("e.un"), QStringLiteral("UN"));
        mx(QStringLiteral("r.unitario"), QStringLiteral("UNITARIO"));
        // The sign is turned before adding up: ledger lines of -5 and 2 give 5 - 2 = 3.
        m.c(QStringLiteral("SUM(-r.quant)"), QStringLiteral("quant"));
        // An INNER JOIN, so a consignment without priced 'CS' lines returns nothing. The text also
        // names c.at_rota and c.at_funario, although c is not joined yet at this point.
        m.j(QStringLiteral(" INNER JOIN razaloja r ON %1 AND r.movto = 'CS' AND r.unitario IS NOT NULL"
                           " LEFT JOIN estoque e ON e.codigo = r.codigo LEFT JOIN at_rota rt ON rt.codigo = c.at_rota"
                           " LEFT JOIN at_funario vf ON vf.codigo = c.at_funario")
                .arg(SQL_ProcessoRazao(Dialeto::comoTexto(QStringLiteral("x.codigo")))));
        // Put at the front because the joins above refer to c; appended, it would come too late in
        // the statement. For the same reason pessoa, which appends, is not used here.
        m.juncoes.prepend(QStringLiteral(" LEFT JOIN cliente c ON c.codigo = x.resp LEFT JOIN cidades ci ON ci.codigo = c.municipio"));
        estabelecimento(m, true);
        // One row per product of each consignment. The product name is not a grouping column, so
        // the sort needs MAX as well.
        r.sql = m.sql(de(QStringLiteral("at_consig")), filtro(true, codigo),
                      QStringLiteral(" GROUP BY x.codigo, r.codigo ORDER BY MAX(e.nome)"));
        return r;
    }
    if (fonte == QLatin1String("venda")) {
        // As with davpre, the label shows codoff while the filter works on x.codigo.
        m.cs({{"x.codoff", "codigo"}, {"p.dtentrega", "dtEntrega"}, {"p.tipo", "natureza"}, {"c.at_rota", "codRota"},
              {"rt.nome", "NomeRota"}, {"x.resp", "cliente"}, {"c.nome", "nome"}, {"c.fantasia", "fantasia"}});
        // The note is reached through the fiscal receipts of the sale, matched on both coo and
        // ecfcod. MAX returns one text even when several receipts belong to the sale, so the item
        // rows are not multiplied.
        m.c(QStringLiteral("(SELECT MAX(") + texto(cn(QStringLiteral("dv"), QStringLiteral("dav"), QStringLiteral("obs")), 2000)
                + QStringLiteral(") FROM fc_ecfops fo INNER JOIN dav dv ON dv.ecfcoo = fo.coo AND dv.ecfcod = fo.ecfcod WHERE fo.codvnd = x.codigo)"),
            QStringLiteral("davObs"));
        m.c(concat({QStringLiteral("c.endereco"), QStringLiteral("' - '"), QStringLiteral("c.numero")}), QStringLiteral("endereco"));
        m.cs({{"c.complem", "Complemento"}, {"c.refcia", "Referencia"}, {"c.bairro", "bairro"}, {"ci.nome", "cidade"},
              {"ci.uf", "estado"}});
        for (const char *k : {"cep", "inscestRg", "cpfcgc", "fone1", "fone2", "fax", "email"})
            m.c(QStringLiteral("c.") + QString::fromLatin1(k).toLower(), QLatin1String(k));
        m.cs({{"c.ordembarque", "ordEmbarque"}, {"p.reptante", "reptante"}, {"rp.nome", "reptante_nome"},
              {"p.funario", "vendedor"}, {"vf.nome", "VendedorNome"}});
        // The item's lot, its validity as dd.mm.yyyy; both blank without a lot.
        m.c(QStringLiteral("COALESCE(lt.nome, '')"), QStringLiteral("loteNome"));
        m.c(QStringLiteral("CASE WHEN lt.dtvalid IS NULL THEN '' ELSE ") + dataComPontos(QStringLiteral("lt.dtvalid"))
                + QStringLiteral(" END"),
            QStringLiteral("loteDtValid"));
        m.cs({{"x.data", "data"}, {"x.valor", "valor"}, {"x.descacres", "descAcres"}, {"pl.nome", "PlanoVenda"}});
        m.c(cn(QStringLiteral("p"), QStringLiteral("at_pedido"), QStringLiteral("parcela")), QStringLiteral("parcela"));
        m.cs({{"pl.diasprazo", "diasPrazo"}, {"pl.nparcelas", "nParcelas"}, {"pl.ndiasparc", "nDiasParc"}});
        m.c(cn(QStringLiteral("p"), QStringLiteral("at_pedido"), QStringLiteral("entrada")), QStringLiteral("entrada"));
        m.c(QStringLiteral("r.codigo"), QStringLiteral("codprod"));
        codigosAuxiliares(m);
        // The packaging text is added to the name only where packaging is kept per item; the
        // eanEmb column further down depends on the same setting.
        m.c(tConfig::EstEmbalagemPorItem() ? concat({QStringLiteral("e.nome"), QStringLiteral("' '"), QStringLiteral("ec.obs")})
                                           : QStringLiteral("e.nome"),
            QStringLiteral("DescricaoItem"));
        m.cs({{"e.un", "un"}, {"e.pesol", "pesol"}, {"e.pesob", "pesob"}});
        // ABS drops the ledger's sign. Quantity and price are converted in opposite directions:
        // -24 at 1.50 with factor 12 shows 2 at 18.00. A null or zero factor counts as 1.
        m.c(Dialeto::divide(QStringLiteral("ABS(r.quant)"), QStringLiteral("COALESCE(NULLIF(r.fatorve, 0), 1)")), QStringLiteral("quant"));
        m.cs({{"r.custo", "CustoMov"}, {"e.custo", "custo"}, {"r.unitario * COALESCE(NULLIF(r.fatorve, 0), 1)", "unitario"},
              {"r.descacres", "descAcresItem"}, {"r.info", "VOLUME"}});
        m.c(texto(QStringLiteral("x.obs"), 5000), QStringLiteral("Obs"));
        m.c(texto(QStringLiteral("p.obsnf"), 5000), QStringLiteral("obsNf"));
        for (const char *k : {"pagtoDn", "pagtoCh", "pagtoCc", "pagtoBo", "pagtoCt", "pagtoCr"})
            m.c(QStringLiteral("p.") + QString::fromLatin1(k).toLower(), QLatin1String(k));
        m.c(QStringLiteral("r.tipo"), QStringLiteral("Local"));
        // These payment totals are read from x only when it is the work table, which has to carry
        // them.
        if (temporaria)
            for (const char *k : {"valorDN", "valorCH", "valorCC", "valorBO", "valorCT", "valorCR"})
                m.c(QStringLiteral("x.") + QLatin1String(k), QLatin1String(k));
        if (tConfig::EstEmbalagemPorItem()) m.c(QStringLiteral("re.eanemb"), QStringLiteral("eanEmb"));
        // The customer is required, the ledger lines are not: their tests on movto and info stand
        // in the ON clause, so a sale without matching lines keeps one row. COALESCE lets lines
        // with a null info through, which a plain comparison with 'RET' would drop.
        m.j(QStringLiteral(" INNER JOIN cliente c ON c.codigo = x.resp LEFT JOIN cidades ci ON ci.codigo = c.municipio"
                           " LEFT JOIN at_pedido p ON p.codigo = x.codigo LEFT JOIN at_planove pl ON pl.codigo = p.planove"
                           " LEFT JOIN at_rota rt ON rt.codigo = c.at_rota LEFT JOIN cliente rp ON rp.codigo = p.reptante"
                           " LEFT JOIN at_funario vf ON vf.codigo = p.funario"
                           " LEFT JOIN razaloja r ON %1 AND r.movto = 'VE' AND COALESCE(r.info, '') <> 'RET'"
                           " LEFT JOIN estoque e ON e.codigo = r.codigo LEFT JOIN estlote lt ON lt.codigo = r.lote"
                           " LEFT JOIN razaloja_emb re ON re.razaloja = r.chavepri LEFT JOIN estcod ec ON ec.ean = re.eanemb")
                .arg(SQL_ProcessoRazao(Dialeto::comoTexto(QStringLiteral("x.codigo")))));
        estabelecimento(m);
        // Receivable and plan instalment columns added to the work table.
        if (temporaria && !tabelaInformada.isEmpty()) {
            // The number of instalment columns varies, so they are read from the table itself.
            // That needs the real table name, which is why the placeholder name does not get here.
            for (const QString &c : Dados().ColunasDe(tabelaTemp)) {
                // Takes PARCELA1, VALOR2 or VENCTO_PLANO3, but not VALORDN, which has no digits
                // and was added above.
                static const QRegularExpression re(QStringLiteral("^(PARCELA|VALOR|VENCTO)(_PLANO)?\\d+$"));
                if (re.match(c).hasMatch()) m.c(QStringLiteral("x.") + c, c);
            }
        }
        r.sql = m.sql(de(QStringLiteral("venda")), filtro(true, codigo), QStringLiteral(" ORDER BY e.nome"));
        return r;
    }
    if (fonte == QLatin1String("entrega") || fonte == QLatin1String("expedicao")) {
        const bool expedicao = fonte == QLatin1String("expedicao");
        const QString x = temporaria ? tabelaTemp : QStringLiteral("entrega");
        // Base of the helper table names; the suffixes keep the two apart.
        const QString base = SQL_NomeTabelaTemp();
        const QString entregue = base + QStringLiteral("_qtentregue");
        const QString programada = base + QStringLiteral("_qtprog");
        // Adds up the entrega_p quantities per item in a temporary table, since joining those rows
        // directly would repeat the item for each partial delivery. The code is written in as a
        // number because these statements are returned without parameters.
        auto soma = [&](const QString &destino, const QString &posicao) {
            return Dialeto::criaTemporariaComo(
                destino, QStringLiteral("SELECT i.codigo, i.seq, SUM(i.qt) AS qt FROM entrega_p i INNER JOIN %1 x ON x.codigo = i.codigo "
                                        "WHERE i.posicao = '%2'%3 GROUP BY i.codigo, i.seq")
                             .arg(x, posicao, codigo > 0 ? QStringLiteral(" AND x.codigo = %1").arg(codigo) : QString()));
        };
        // Statements in `antes` must run before r.sql, which joins the tables they create, and
        // where those temporary tables are visible to it.
        r.antes << soma(entregue, QStringLiteral("F"));
        if (expedicao) r.antes << soma(programada, QStringLiteral("A"));
        // An item with no partial deliveries has no row in the helper table; without the zero,
        // sums and comparisons with it would turn null.
        const QString qtEntregue = QStringLiteral("COALESCE(qe.qt, 0)");
        const QString qtDev = QStringLiteral("COALESCE(i.qtdevolvida, 0)");
        m.cs({{"x.codigo", "codigo"}, {"x.data", "data"}, {"x.resp", "resp"}});
        // The two sources share the joins but differ in column names, order and selection, so the
        // branches below follow what the layouts of each one read.
        if (!expedicao) m.c(QStringLiteral("c.nome"), QStringLiteral("nome"));
        m.c(QStringLiteral("x.fone"), QStringLiteral("fone"));
        m.c(QStringLiteral("x.endereco"), QStringLiteral("endereco"));
        m.c(QStringLiteral("c.complem"), expedicao ? QStringLiteral("complemento") : QStringLiteral("Complemento"));
        m.c(QStringLiteral("c.refcia"), expedicao ? QStringLiteral("referencia") : QStringLiteral("Referencia"));
        m.cs({{"x.bairro", "bairro"}, {"cx.nome", "cidade"}, {"cx.uf", "uf"}});
        m.c(QStringLiteral("x.cep"), expedicao ? QStringLiteral("CEP") : QStringLiteral("cep"));
        if (expedicao) {
            m.c(texto(QStringLiteral("x.obs"), 2000), QStringLiteral("obs"));
            m.cs({{"c.nome", "Cliente"}, {"c.cpfcgc", "cpfcgc"}, {"c.fone1", "fone1"}, {"c.fone2", "FONE2"},
                  {"rt.nome", "Rota"}});
        }
        for (const char *k : {"pagtoDn", "pagtoTk", "pagtoCh", "pagtoCt", "pagtoCc"})
            m.c(QStringLiteral("dp.") + QString::fromLatin1(k).toLower(), QLatin1String(k));
        if (expedicao) {
            m.cs({{"pv.funario", "CodVendor"}, {"fpv.nome", "NomeVendor"}, {"pl.nome", "PlanoVenda"},
                  {"i.codprod", "CodItem"}, {"e.nome", "DescricaoItem"}, {"e.un", "UnItem"}});
        } else {
            m.c(QStringLiteral("dp.operacao"), QStringLiteral("Operacao"));
            m.c(QStringLiteral("dp.codoff"), QStringLiteral("davpre"));
        }
        m.c(QStringLiteral("e.multiplo"), QStringLiteral("multiplo"));
        if (!expedicao) {
            m.c(QStringLiteral("lt.nome"), QStringLiteral("LoteItem"));
            m.c(texto(QStringLiteral("x.obs"), 2000), QStringLiteral("obs"));
            m.cs({{"x.dtstatus", "dtStatus"}, {"x.posicao", "posicao"}, {"dp.vendor", "CodVendedor"},
                  {"vd.nome", "Vendedor"}, {"i.codprod", "codprod"}});
            // With size M, colour Azul and lot A1, "Camisa" reads "Camisa [M/Azul]  [Lote: A1]";
            // an item without size or lot gets an empty piece instead.
            m.c(concat({QStringLiteral("e.nome"),
                        QStringLiteral("CASE WHEN i.grade > 0 THEN ") + concat({QStringLiteral("' ['"), QStringLiteral("gr.nome"), QStringLiteral("'/'"), QStringLiteral("co.nome"), QStringLiteral("'] '")}) + QStringLiteral(" ELSE '' END"),
                        QStringLiteral("CASE WHEN i.lote > 0 THEN ") + concat({QStringLiteral("' [Lote: '"), QStringLiteral("lt.nome"), QStringLiteral("']'")}) + QStringLiteral(" ELSE '' END")}),
                QStringLiteral("Item"));
            m.c(QStringLiteral("e.un"), QStringLiteral("un"));
            // What remains after this delivery: of 10 sold, with 3 to deliver now, 2 delivered and
            // 1 returned, 10 - 3 - 2 - 1 = 4. The WHERE clause below tests the same quantities, so
            // the rows listed have a remainder above zero.
            m.c(QStringLiteral("i.qtfonte - i.qtentregar - %1 - %2").arg(qtEntregue, qtDev), QStringLiteral("Quant"));
        }
        m.c(QStringLiteral("e.local"), QStringLiteral("Local"));
        m.c(QStringLiteral("e.pesob"), QStringLiteral("PesoBruto"));
        if (expedicao) m.c(QStringLiteral("i.qtfonte"), QStringLiteral("qtFonte"));
        m.c(QStringLiteral("i.qtentregar"), QStringLiteral("qtEntregar"));
        if (!expedicao) m.c(qtDev, QStringLiteral("qtDevolvida"));
        m.c(qtEntregue, QStringLiteral("qtEntregue"));
        if (expedicao) {
            m.c(QStringLiteral("COALESCE(qp.qt, 0)"), QStringLiteral("qtProgramada"));
            m.c(qtDev, QStringLiteral("qtDevolvida"));
        }
        m.c(QStringLiteral("fab.nome"), QStringLiteral("Fabricante"));
        if (!expedicao) {
            m.c(QStringLiteral("frn.nome"), QStringLiteral("Fornecedor"));
            m.c(QStringLiteral("pl.nome"), QStringLiteral("planovenda"));
        } else {
            m.c(QStringLiteral("lt.nome"), QStringLiteral("LoteItem"));
            // The receipt number on the pre-sale goes first, then the code of the linked sale.
            m.c(QStringLiteral("COALESCE(dp.ecfcoo, vv.codoff)"), QStringLiteral("CodVenda"));
        }
        // Matched on both code and sequence, the key the helper tables are grouped by, so each
        // item meets at most one row.
        QString j = QStringLiteral(" INNER JOIN entrega_i i ON i.codigo = x.codigo LEFT JOIN %1 qe ON qe.codigo = i.codigo AND qe.seq = i.seq")
                        .arg(entregue);
        if (expedicao) j += QStringLiteral(" LEFT JOIN %1 qp ON qp.codigo = i.codigo AND qp.seq = i.seq").arg(programada);
        // The order matters: the pre-sale dp leads to the sale vv, vv to the order pv with the
        // same code, and pv to its seller fpv. These are LEFT joins, so a delivery without a
        // pre-sale is still listed.
        j += QStringLiteral(" LEFT JOIN cliente c ON c.codigo = x.resp LEFT JOIN cidades cx ON cx.codigo = x.cidade"
                            " LEFT JOIN davpre dp ON dp.codigo = x.davpre LEFT JOIN at_planove pl ON pl.codigo = dp.planove"
                            " LEFT JOIN at_funario vd ON vd.codigo = dp.vendor LEFT JOIN estoque e ON e.codigo = i.codprod"
                            " LEFT JOIN grade gr ON gr.codigo = i.grade LEFT JOIN cor co ON co.codigo = i.cor"
                            " LEFT JOIN estlote lt ON lt.codigo = i.lote LEFT JOIN cliente fab ON fab.codigo = e.fabric"
                            " LEFT JOIN cliente frn ON frn.codigo = e.fornec LEFT JOIN at_rota rt ON rt.codigo = c.at_rota"
                            " LEFT JOIN venda vv ON vv.codigo = dp.nvenda LEFT JOIN at_pedido pv ON pv.codigo = vv.codigo"
                            " LEFT JOIN at_funario fpv ON fpv.codigo = pv.funario");
        m.j(j);
        estabelecimento(m);
        // A delivery slip lists what is still open of each item; an expedition
        // lists every item it ships.
        const QString onde = expedicao ? filtro(true, codigo)
                                       : QStringLiteral(" WHERE i.qtentregar + %1 + %2 < i.qtfonte").arg(qtEntregue, qtDev)
                                             + filtro(false, codigo);
        // An expedition can cover several deliveries, so the delivery code comes before the
        // product name in its order.
        const QString ordem = expedicao ? QStringLiteral(" ORDER BY i.qtentregar DESC, x.codigo, e.nome, e.codigo")
                                        : QStringLiteral(" ORDER BY i.qtentregar DESC, e.nome, e.codigo");
        r.sql = m.sql(x + QStringLiteral(" x"), onde, ordem);
        return r;
    }
    // Reached when no branch knew the source; the message carries the name as it was given, before
    // trimming and lower-casing.
    throw std::runtime_error(QStringLiteral("Tipo desconhecido: '%1'").arg(fonteInformada).toStdString());
}

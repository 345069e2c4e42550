/*
 * Builds the report of purchases whose consumption period ends on a reference date: the filter
 * choices, the SQL with its parameters, the title, the print bands and the columns hidden from the
 * print. One parameter record feeds both the statement and the title, so the heading describes the
 * rows that were asked for. The filter's word itself is the key that links the choice list, the
 * column map and the title. The bands and hidden columns refer to the statement's column aliases,
 * so an alias renamed there must be renamed here too.
 */
#include "sales/documento/ConsumoVencido.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

QStringList OpcoesFiltroConsumoVencido()
{
    // These words double as keys of the column map in ConsultaConsumoVencido. A word changed here
    // alone finds no column there, and the report would then run unfiltered.
    return {QStringLiteral("Nenhum"),     QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Fornecedor"),
            QStringLiteral("Fabricante"), QStringLiteral("Item"),  QStringLiteral("Cliente")};
}

ClausulaSql ConsultaConsumoVencido(const ParametrosConsumoVencido &par)
{
    // The aliases e, sg and v belong to the statement assembled further down. "Nenhum" has no
    // entry, so its lookup gives an empty column and no condition is added.
    static const QMap<QString, QString> colunas = {
        {QStringLiteral("Grupo"), QStringLiteral("sg.grupo")},      {QStringLiteral("Subgrupo"), QStringLiteral("e.subgrupo")},
        {QStringLiteral("Fornecedor"), QStringLiteral("e.fornec")}, {QStringLiteral("Fabricante"), QStringLiteral("e.fabric")},
        {QStringLiteral("Item"), QStringLiteral("e.codigo")},       {QStringLiteral("Cliente"), QStringLiteral("v.resp")},
    };
    // The day arithmetic goes through the dialect because engines write it differently. A sale on
    // the 1st of a product with a period of 30 days matches a reference date on the 31st; a
    // product without a period counts as 0 days.
    const Dialeto &d = Dados().dialeto();
    ClausulaSql c;
    // the sale made the product's period before the reference date (a
    // computed date, written as a literal both engines compare as a date)
    QString onde = CondicaoVendasAnalise() + QStringLiteral(" AND %1 = %2")
                                                 .arg(d.somaDias(QStringLiteral("v.data"), QStringLiteral("COALESCE(e.tpconsumo, 0)")),
                                                      SQL_Data(0, par.referencia));
    const QString coluna = colunas.value(par.filtro);
    if (!coluna.isEmpty()) {
        // The column name comes from the fixed map and can go into the text; the code travels as a
        // bound value.
        onde += QStringLiteral(" AND %1 = :fc").arg(coluna);
        c.params.append({QStringLiteral("fc"), par.codigo});
    }
    // These three pieces stay empty for a single branch. With all branches, the two columns added
    // to the SELECT must also enter the GROUP BY, as they are not aggregated.
    QString filial, campos, grupo;
    if (par.todasFiliais) {
        filial = QStringLiteral(" LEFT JOIN filiais fl ON fl.codigo = r.codfil");
        campos = QStringLiteral("fl.fantasia AS filial, r.codfil AS codfil, ");
        grupo = QStringLiteral("fl.fantasia, r.codfil, ");
    } else {
        onde += QStringLiteral(" AND r.codfil = :codfil");
        c.params.append({QStringLiteral("codfil"), SessaoAtual().codFilial});
    }
    // The left joins keep sales without an order or salesperson and products without a subgroup.
    // Grouping includes the customer's code, so two customers of the same name stay apart.
    c.texto = QStringLiteral("SELECT %1c.codigo AS CodCli, c.nome AS NomeCli, c.fone1 AS Fone1, c.fone2 AS Fone2, c.fax AS Fax, "
                             "MAX(v.codoff) AS codoff, MAX(v.data) AS data, e.codigo AS codigo, e.nome AS nome, e.un AS un, "
                             "-MAX(r.quant) AS quant, MAX(fu.codigo) AS codVendedor, MAX(fu.nome) AS vendedor FROM %2 JOIN %3 e "
                             "ON e.codigo = r.codigo LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo JOIN cliente c ON c.codigo "
                             "= v.resp LEFT JOIN at_pedido p ON p.codigo = v.codigo LEFT JOIN at_funario fu ON fu.codigo = "
                             "p.funario%4 WHERE %5 GROUP BY %6e.codigo, c.codigo, e.nome, c.nome, c.fone1, c.fone2, c.fax, e.un "
                             "ORDER BY c.nome, c.codigo, e.nome")
                  .arg(campos, OrigemVendasAnalise(), SQL_TabelaEstoque(), filial, onde, grupo);
    return c;
}

QString TituloConsumoVencido(const ParametrosConsumoVencido &par)
{
    QString t = QStringLiteral("Relação de Itens com Consumo Vencido - Data Referência: ") +
                par.referencia.toString(QStringLiteral("dd/MM/yyyy"));
    // A filter adds a second line, such as "Filtro Grupo:  7 - Tintas".
    if (par.filtro != u"Nenhum")
        t += QStringLiteral("\nFiltro ") + par.filtro.trimmed() + QStringLiteral(":  ") + QString::number(par.codigo) +
             QStringLiteral(" - ") + par.nomeFiltro.trimmed();
    return t;
}

QString GruposConsumoVencido(bool todasFiliais, bool comVendedor)
{
    // A band is written as the field that breaks the group, a bar, and the heading's expression; a
    // semicolon separates bands. With all branches, the branch band comes first and encloses the
    // customers.
    QString cliente = QStringLiteral("CODCLI|'____' + CODCLI + '.' + NOMECLI + ' - Contato: ' + FONE1 + '   ' + FONE2 + '   ' + FAX");
    if (comVendedor) cliente += QStringLiteral(" + '  Vendedor: ' + CODVENDEDOR + '.' + VENDEDOR");
    return todasFiliais ? QStringLiteral("CODFIL|CODFIL + '.' + FILIAL;") + cliente : cliente;
}

// These columns feed the band headings, so they must stay in the statement although the detail
// lines leave them out.
QString OcultosConsumoVencido() { return QStringLiteral("codcli;nomecli;fone1;fone2;fax;vendedor;codVendedor;codfil;filial"); }

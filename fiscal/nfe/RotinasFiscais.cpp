/*
 * Builds the SELECTs that feed the fiscal books and registers the named routines that run them or
 * write transmission data. RegistraRotinasFiscais is the entry point: each routine gets a name, an
 * ordered parameter list and a lambda that reads its arguments by position, so the order of a list
 * and the Param indexes must change together. The SqlEscrit functions return SQL text and touch no
 * database. They come in two families, one whose rows carry participant and product columns by
 * joins, and a Lote one that leaves those to separate statements keyed by chave_lote. Column
 * aliases are the contract between the families and their readers.
 */
#include "fiscal/nfe/RotinasFiscais.h"

#include "finance/rotinas/ManutencaoFinanc.h"
#include "fiscal/nfe/FormatosNFe.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"

namespace {

// These four helpers describe one parameter each for the lists below. A size is given for text
// alone, the other types carry 0, and numerico is the one helper that can mark an output
// parameter.
ParametroRotina texto(const char *nome, int tamanho) { return {QString::fromLatin1(nome), TipoParametro::Texto, tamanho, false}; }
ParametroRotina inteiro(const char *nome) { return {QString::fromLatin1(nome), TipoParametro::Inteiro, 0, false}; }
ParametroRotina numerico(const char *nome, bool saida = false) { return {QString::fromLatin1(nome), TipoParametro::Numerico, 0, saida}; }
ParametroRotina data(const char *nome) { return {QString::fromLatin1(nome), TipoParametro::DataHora, 0, false}; }

// One UPDATE of one column of a document row, in a transaction of its own
// (joined to the caller's when one is open).
void atualizaColuna(const char *rotina, const char *tabela, const char *coluna, ParametroRotina valor)
{
    // Table and column names cannot be bound as values, so they are written into the text; the
    // callers below pass literals. The new value and the row's code stay bound as :v and :c.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = :v WHERE codigo = :c").arg(QLatin1String(tabela), QLatin1String(coluna));
    // The lambda captures the finished SQL by value because it runs long after this function has
    // returned. Parameter 0 is the code and parameter 1 the new value, following the order of the
    // list given here.
    RegistraRotina(QString::fromLatin1(rotina), {inteiro("@codigo"), valor}, [sql](ChamadaRotina &c) {
        TransacaoSql t(c.dados);
        c.Executa(sql, {{QStringLiteral("v"), c.Param(1)}, {QStringLiteral("c"), c.Param(0)}});
        t.Confirma();
    });
}

}  // namespace

// The participant comes by INNER JOIN, so a purchase whose fornec has no cliente row yields no row
// at all, while a missing city merely leaves cidade and uf null. `onde` is pasted in as SQL, so
// its values should arrive as named placeholders that the caller binds.
QString SqlEscritCompra(const QString &onde)
{
    // posicao is selected twice, the second time as posicao_1, so that both names exist in the
    // result.
    return QStringLiteral("SELECT o.codigo AS documento, o.posicao, o.refcia, o.serie, o.posicao AS posicao_1, o.fornec AS resp, o.emissao, "
                          "o.dtentrada, o.valortot, o.chavenfe, o.codfil, c.nome, c.endereco, c.numero, c.complem, c.bairro, "
                          "m.nome AS cidade, m.uf, c.cep, c.cpfcgc, c.inscestrg, o.crt FROM compra o INNER JOIN cliente c ON "
                          "c.codigo = o.fornec LEFT JOIN cidades m ON m.codigo = c.municipio WHERE ") +
           onde;
}

// Product, rate and PIS/COFINS data are those of the product's present registration, not copies
// stored with the item. An item whose product is absent from the branch's table drops out through
// the INNER JOIN; the other registers are optional and leave nulls.
QString SqlEscritCompraItens(const QString &onde)
{
    // The ST value is not read from a column but computed as basest * aliqst / 100: a base of 200
    // with a rate of 18 gives a vst of 36. The three texts are filled in by a single arg call, so
    // a percent mark inside one of them is not taken for another placeholder.
    return QStringLiteral("SELECT i.codigo AS documento, i.codprod, p.nome, p.un, p.tipo, p.icms_sai, p.codncm, a.valor AS aliqicms_cad, "
                          "i.quant, i.unitario, i.codre, i.codre_auto, i.desconto, i.frete, i.seguro, i.outros, i.cfop, i.cst, "
                          "i.basecalc AS bicms, i.icms AS aicms, i.basest, %2 AS vst, i.vipi, "
                          "s.aliqpis, s.aliqcofins, p.natrecpiscof AS naturezapis, s.entrada AS cstpis, ce.codigo AS "
                          "codplanoconta, i.valorfcp FROM icompra i INNER JOIN %1 p ON p.codigo = i.codprod "
                          "LEFT JOIN aliquota a ON a.codigo = p.aliquota LEFT JOIN piscof s ON s.codigo = p.piscof "
                          "LEFT JOIN fisco_planocontacontabil ce ON ce.codigo = p.planocontaent WHERE %3 ORDER BY i.codigo, i.seq")
        .arg(SQL_TabelaEstoqueParam(), Dialeto::divide(QStringLiteral("i.basest * i.aliqst"), QStringLiteral("100")), onde);
}

// The participant's house number is returned as numero_1 because numero is already the note's own
// number. As with purchases, a note without its cliente row is left out.
QString SqlEscritNfe(const QString &onde)
{
    return QStringLiteral("SELECT n.codigo AS documento, n.operacao, n.numero, n.modelo, n.serie, n.emissao, n.dtsaida, n.resp, n.totnf, "
                          "n.nfe_key, n.codfil, n.crt, n.nfe_sit, n.posicao, c.nome, c.endereco, c.numero AS numero_1, c.complem, "
                          "c.bairro, m.nome AS cidade, m.uf, c.cep, c.cpfcgc, c.inscestrg FROM fc_nf n INNER JOIN cliente c ON "
                          "c.codigo = n.resp LEFT JOIN cidades m ON m.codigo = c.municipio WHERE ") +
           onde;
}

// The operation decides which side of the registers applies: 'EN' takes the entry CST and the
// entry ledger account, and another value takes the exit ones. That is why the note itself is
// joined to its items. Here piscof is found through the item's own codpiscof, unlike the purchase
// items, which go through the product.
QString SqlEscritNfeItens(const QString &onde)
{
    return QStringLiteral("SELECT i.codigo AS documento, i.codprod, p.nome, p.un, p.tipo, p.icms_sai, p.codncm, a.valor AS aliqicms_cad, "
                          "i.quant, i.unitario, i.descto, i.seguro, i.frete, i.outros, i.cfop, i.cst, i.bicms, i.aicms, i.mvast, "
                          "i.bst AS basest, i.vst, i.vipi, s.aliqpis, s.aliqcofins, p.natrecpiscof AS naturezapis, "
                          "CASE WHEN n.operacao = 'EN' THEN s.entrada ELSE s.saida END AS cstpis, "
                          "CASE WHEN n.operacao = 'EN' THEN ce.codigo ELSE cs.codigo END AS codplanoconta, i.vl_fcp, i.vl_fcpst, "
                          "i.vl_fcpstret, i.aliq_fcp, i.aliq_fcpst, i.aliq_fcpstret, a.reducaobasecalculo FROM fc_nfi i "
                          "INNER JOIN fc_nf n ON n.codigo = i.codigo INNER JOIN %1 p ON p.codigo = i.codprod "
                          "LEFT JOIN aliquota a ON a.codigo = p.aliquota LEFT JOIN piscof s ON s.codigo = i.codpiscof "
                          "LEFT JOIN fisco_planocontacontabil ce ON ce.codigo = p.planocontaent "
                          "LEFT JOIN fisco_planocontacontabil cs ON cs.codigo = p.planocontasaida WHERE %2 ORDER BY i.codigo, i.seq")
        .arg(SQL_TabelaEstoqueParam(), onde);
}

// Without the join to cliente, a purchase whose participant is not registered still comes back,
// unlike in SqlEscritCompra. The reader must cope with a resp for which the participants'
// statement returns no row.
QString SqlEscritCompraLote(const QString &onde)
{
    return QStringLiteral("SELECT o.codigo AS documento, o.posicao, o.refcia, o.serie, o.posicao AS posicao_1, o.fornec AS resp, "
                          "o.emissao, o.dtentrada, o.valortot, o.chavenfe, o.codfil, o.crt, o.fc_regfrete FROM compra o WHERE ") +
           onde;
}

QString SqlEscritNfeLote(const QString &onde)
{
    return QStringLiteral("SELECT n.codigo AS documento, n.operacao, n.numero, n.modelo, n.serie, n.emissao, n.dtsaida, n.resp, n.totnf, "
                          "n.nfe_key, n.codfil, n.crt, n.nfe_sit, n.posicao FROM fc_nf n WHERE ") +
           onde;
}

// colunaNumero names the house number as the reader of the matching document expects it: numero
// for purchases, numero_1 for notes, as in the joined statements. It becomes part of the SQL, so
// it has to be a valid column alias. `codigos` stands inside IN ( ) and must not be blank, or the
// statement is malformed.
QString SqlEscritParticipantesLote(const QString &codigos, const char *colunaNumero)
{
    return QStringLiteral("SELECT c.codigo AS chave_lote, c.nome, c.endereco, c.numero AS %1, c.complem, c.bairro, m.nome AS cidade, m.uf, "
                          "c.cep, c.cpfcgc, c.inscestrg FROM cliente c LEFT JOIN cidades m ON m.codigo = c.municipio "
                          "WHERE c.codigo IN (%2)")
        .arg(QLatin1String(colunaNumero), codigos);
}

// No product table is read here, so this statement has no need of :codfil; the products' statement
// has. vst is computed by the same formula as in SqlEscritCompraItens and the two must stay equal.
QString SqlEscritCompraItensLote(const QString &onde)
{
    return QStringLiteral("SELECT i.codigo AS documento, i.codprod, i.quant, i.unitario, i.codre, i.codre_auto, i.desconto, i.frete, "
                          "i.seguro, i.outros, i.cfop, i.cst, i.basecalc AS bicms, i.icms AS aicms, i.basest, %1 AS vst, i.vipi, "
                          "i.valorfcp, i.cfop_dest FROM icompra i WHERE %2 ORDER BY i.codigo, i.seq")
        .arg(Dialeto::divide(QStringLiteral("i.basest * i.aliqst"), QStringLiteral("100")), onde);
}

// The CST is always the entry one, since these products belong to purchases. Codes without a
// product return no row, so the item remains in the lot with nothing to match.
QString SqlEscritCompraProdutosLote(const QString &codigos)
{
    return QStringLiteral("SELECT p.codigo AS chave_lote, p.nome, p.un, p.tipo, p.icms_sai, p.codncm, a.valor AS aliqicms_cad, s.aliqpis, s.aliqcofins, "
                          "p.natrecpiscof AS naturezapis, s.entrada AS cstpis FROM %1 p LEFT JOIN aliquota a ON a.codigo = p.aliquota "
                          "LEFT JOIN piscof s ON s.codigo = p.piscof WHERE p.codigo IN (%2)")
        .arg(SQL_TabelaEstoqueParam(), codigos);
}

// The PIS/COFINS columns stay with the item instead of moving to the products' statement, because
// they depend on the item's codpiscof and on the note's operation. Two items of one product may
// therefore carry different CSTs.
QString SqlEscritNfeItensLote(const QString &onde)
{
    return QStringLiteral("SELECT i.codigo AS documento, i.codprod, i.quant, i.unitario, i.descto, i.seguro, i.frete, i.outros, i.cfop, "
                          "i.cst, i.bicms, i.aicms, i.mvast, i.bst AS basest, i.vst, i.vipi, s.aliqpis, s.aliqcofins, "
                          "CASE WHEN n.operacao = 'EN' THEN s.entrada ELSE s.saida END AS cstpis, i.vl_fcpst, i.aliq_fcp FROM fc_nfi i "
                          "INNER JOIN fc_nf n ON n.codigo = i.codigo LEFT JOIN piscof s ON s.codigo = i.codpiscof WHERE %1 "
                          "ORDER BY i.codigo, i.seq")
        .arg(onde);
}

// Unlike the purchase counterpart, this one brings no PIS/COFINS rates or CST; those already come
// with the note's items.
QString SqlEscritNfeProdutosLote(const QString &codigos)
{
    return QStringLiteral("SELECT p.codigo AS chave_lote, p.nome, p.un, p.tipo, p.icms_sai, p.codncm, a.valor AS aliqicms_cad, "
                          "p.natrecpiscof AS naturezapis FROM %1 p LEFT JOIN aliquota a ON a.codigo = p.aliquota WHERE p.codigo IN (%2)")
        .arg(SQL_TabelaEstoqueParam(), codigos);
}

// Has to run before a routine is called by name.
void RegistraRotinasFiscais()
{
    // the ICMS-rate register checks its state against the IBGE table
    SetValidadorUF(CodigoIBGEdaUF);
    RegistraRotina(QStringLiteral("usp_IncEvento_Nfce"),
                   {texto("@ambiente", 1), texto("@chave", 44), data("@datahora"), texto("@nProt", 18), texto("@cStat", 3),
                    texto("@xMotivo", 160), inteiro("@numero"), inteiro("@serie"), texto("@registro", 1),
                    inteiro("@codUser"), inteiro("@codvenda")},
                   [](ChamadaRotina &c) {
                       // The list serves both lookups: the key is used by the first, the sale's
                       // code by the second.
                       const ParametrosSql p = {{QStringLiteral("n"), c.Param(6)}, {QStringLiteral("s"), c.Param(7)},
                                                {QStringLiteral("k"), c.Param(1)}, {QStringLiteral("v"), c.Param(10)}};
                       // The sale is looked for by number, series and access key. MIN makes the
                       // query return one row even when nothing matches, with a null that the next
                       // test recognises, and picks the lowest code if several sales match.
                       QVariant venda = c.ValorUnico(QStringLiteral("SELECT MIN(codigo) FROM venda WHERE nfce_num = :n AND "
                                                                    "nfce_ser = :s AND nfce_chv = :k"), p);
                       // A sale that does not carry this key is accepted by its code, provided
                       // number and series agree as well.
                       if (venda.isNull())
                           venda = c.ValorUnico(QStringLiteral("SELECT MIN(codigo) FROM venda WHERE nfce_num = :n AND "
                                                               "nfce_ser = :s AND codigo = :v"), p);
                       // Earlier events of the sale are removed first because usp_Escrit_Nfce
                       // joins on codvnd and returns one row per event, so leftovers would repeat
                       // the sale. When neither lookup finds a sale, nothing is deleted and the
                       // event is inserted all the same.
                       if (!venda.isNull())
                           c.Executa(QStringLiteral("DELETE FROM eventos_nfce WHERE codvnd = :v"), {{QStringLiteral("v"), venda}});
                       c.Executa(QStringLiteral("INSERT INTO eventos_nfce (ambiente, chave, datahora, nprot, cstat, xmotivo, numero, "
                                                "serie, registro, coduser, codvnd) VALUES (:a, :k, :d, :p, :cs, :x, :n, :s, :r, :u, :v)"),
                                 {{QStringLiteral("a"), c.Param(0)}, {QStringLiteral("k"), c.Param(1)}, {QStringLiteral("d"), c.Param(2)},
                                  {QStringLiteral("p"), c.Param(3)}, {QStringLiteral("cs"), c.Param(4)}, {QStringLiteral("x"), c.Param(5)},
                                  {QStringLiteral("n"), c.Param(6)}, {QStringLiteral("s"), c.Param(7)}, {QStringLiteral("r"), c.Param(8)},
                                  {QStringLiteral("u"), c.Param(9)}, {QStringLiteral("v"), c.Param(10)}});
                   });

    RegistraRotina(QStringLiteral("usp_Sped_RegC100Nfce"),
                   {inteiro("@codfil"), data("@datahoraini"), data("@datahorafim"), inteiro("@serie")}, [](ChamadaRotina &c) {
                       // Both ends of the BETWEEN are included, so the final date must carry its
                       // time for the last day to count in full. Events with a null cstat are left
                       // out too, since a comparison with null is not true.
                       c.AbreResultado(QStringLiteral("SELECT e.numero, e.serie, e.registro, e.codvnd, e.cstat FROM eventos_nfce e "
                                                      "JOIN venda v ON v.codigo = e.codvnd WHERE v.codfil = :f AND e.cstat <> '000' "
                                                      "AND e.datahora BETWEEN :i AND :t AND e.serie = :s"),
                                       {{QStringLiteral("f"), c.Param(0)}, {QStringLiteral("i"), c.Param(1)},
                                        {QStringLiteral("t"), c.Param(2)}, {QStringLiteral("s"), c.Param(3)}});
                   });

    // These four share the signature (@codigo, value) that atualizaColuna builds. The size given
    // with a text parameter describes the parameter, so it should follow the width of the column
    // it fills.
    atualizaColuna("usp_AtuNf_Chave", "fc_nf", "nfe_key", texto("@key", 60));
    atualizaColuna("usp_AtuNf_Lote", "fc_nf", "nfe_lot", inteiro("@lote"));
    atualizaColuna("usp_AtuNf_Recibo", "fc_nf", "nfe_rec", texto("@recibo", 15));
    atualizaColuna("usp_AtuNf_ProtID", "fc_nf", "nfe_protid", texto("@protID", 25));

    // The inner join to eventos_nfce means that a sale without an event gives no row. The branch
    // is part of the condition, so a code of another branch gives none either. The customer is
    // optional: a sale without one returns with null participant columns.
    RegistraRotina(QStringLiteral("usp_Escrit_Nfce"), {inteiro("@pk"), inteiro("@codfil")}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral(
                            "SELECT v.nfce_num, v.nfce_ser, v.nfce_chv, v.valor, v.descacres, v.cancelado, v.resp, c.nome, c.cpfcgc, "
                            "c.inscestrg, c.endereco, c.numero, c.complem, c.bairro, m.nome AS cidade, m.uf, c.cep, e.datahora, "
                            "e.registro AS nfe_sit, v.codfil FROM venda v INNER JOIN eventos_nfce e ON e.codvnd = v.codigo "
                            "LEFT JOIN cliente c ON c.codigo = v.resp LEFT JOIN cidades m ON m.codigo = c.municipio "
                            "WHERE v.codigo = :pk AND v.codfil = :f"),
                        {{QStringLiteral("pk"), c.Param(0)}, {QStringLiteral("f"), c.Param(1)}});
    });

    RegistraRotina(QStringLiteral("usp_Escrit_NfceItens"), {inteiro("@chavepri")}, [](ChamadaRotina &c) {
        // Here icms_sai carries the item's own CST, while the note statements take it from the
        // product. COALESCE keeps products whose unit is null, which a bare comparison with 'SE'
        // would drop. The products come straight from estoque, so no branch is bound.
        c.AbreResultado(QStringLiteral(
                            "SELECT i.codprod, p.nome, p.un, p.tipo, p.codncm, i.cst AS icms_sai, i.aliqicm, i.quant, i.subtotal, "
                            "i.basenfce, i.aliqfcp, i.reducaobasecalculo, p.curva_abc, p.cesta_basica, s.aliqpis, s.aliqcofins, "
                            "p.natrecpiscof AS naturezapis, s.saida AS cstpis, a.codigo AS codplanoconta FROM vendai i "
                            "INNER JOIN estoque p ON p.codigo = i.codprod LEFT JOIN piscof s ON s.codigo = p.piscof "
                            "LEFT JOIN fisco_planocontacontabil a ON a.codigo = p.planocontasaida "
                            "WHERE i.nvenda = :pk AND COALESCE(p.un, '') <> 'SE' ORDER BY i.seq"),
                        {{QStringLiteral("pk"), c.Param(0)}});
    });

    RegistraRotina(QStringLiteral("usp_Escrit_Nfe"), {inteiro("@pk")}, [](ChamadaRotina &c) {
        c.AbreResultado(SqlEscritNfe(QStringLiteral("n.codigo = :pk")), {{QStringLiteral("pk"), c.Param(0)}});
    });

    RegistraRotina(QStringLiteral("usp_Escrit_NfeItens"), {inteiro("@chavepri"), inteiro("@codfil")}, [](ChamadaRotina &c) {
        // :codfil does not appear in the condition passed here; it belongs to the product table's
        // expression inside the statement, and must be bound together with :pk.
        c.AbreResultado(SqlEscritNfeItens(QStringLiteral("i.codigo = :pk")),
                        {{QStringLiteral("pk"), c.Param(0)}, {QStringLiteral("codfil"), c.Param(1)}});
    });

    RegistraRotina(QStringLiteral("usp_Escrit_Compra"), {inteiro("@pk")}, [](ChamadaRotina &c) {
        c.AbreResultado(SqlEscritCompra(QStringLiteral("o.codigo = :pk")), {{QStringLiteral("pk"), c.Param(0)}});
    });

    RegistraRotina(QStringLiteral("usp_Escrit_CompraItens"), {inteiro("@chavepri"), inteiro("@codfil")}, [](ChamadaRotina &c) {
        c.AbreResultado(SqlEscritCompraItens(QStringLiteral("i.codigo = :pk")),
                        {{QStringLiteral("pk"), c.Param(0)}, {QStringLiteral("codfil"), c.Param(1)}});
    });

    RegistraRotina(QStringLiteral("usp_r460"), {inteiro("@nvenda")}, [](ChamadaRotina &c) {
        // The sale's discount or surcharge is spread over the items in proportion: subtotal *
        // valor / (valor - descacres). With valor 95 and descacres -5 the items summed 100, so a
        // subtotal of 40 becomes 38. The CASE keeps the plain subtotal when the divisor is zero.
        // Rows are summed by product and rate, and MAX satisfies the grouping for columns that are
        // the same throughout a product. COALESCE keeps items with a null rate while 'CANC' ones
        // are left out.
        c.AbreResultado(QStringLiteral(
                            "SELECT i.codprod, SUM(i.quant) AS quant, MAX(p.nome) AS nome, MAX(p.codncm) AS codncm, "
                            "MAX(p.codcest) AS codcest, MAX(p.un) AS un, i.aliquota, MAX(s.saida) AS cst_piscof, "
                            "MAX(p.natrecpiscof) AS naturezapis, MAX(s.aliqpis) AS aliqpis, MAX(s.aliqcofins) AS aliqcof, "
                            "SUM(CASE WHEN v.valor - v.descacres = 0 THEN i.subtotal ELSE %1 END) AS vl_item "
                            "FROM vendai i INNER JOIN venda v ON v.codigo = i.nvenda "
                            "INNER JOIN estoque p ON p.codigo = i.codprod LEFT JOIN piscof s ON s.codigo = p.piscof "
                            "WHERE i.nvenda = :v AND COALESCE(i.aliquota, '') <> 'CANC' AND i.seq > 0 "
                            "GROUP BY i.codprod, i.aliquota ORDER BY i.codprod")
                            .arg(Dialeto::divide(QStringLiteral("i.subtotal * v.valor"), QStringLiteral("v.valor - v.descacres"))),
                        {{QStringLiteral("v"), c.Param(0)}});
    });

    RegistraRotina(QStringLiteral("usp_ChecaAliqInterUF"), {inteiro("@resp"), texto("@uf_Origem", 2), numerico("@valor", true)},
                   [](ChamadaRotina &c) {
                       // The customer's state comes through the city, so a customer without a
                       // registered city gives null here, just as an unknown customer does.
                       const QVariant uf = c.ValorUnico(QStringLiteral("SELECT m.uf FROM cliente c JOIN cidades m ON m.codigo = "
                                                                       "c.municipio WHERE c.codigo = :r"),
                                                        {{QStringLiteral("r"), c.Param(0)}});
                       // taxa stays null when the state is unknown, which the caller can tell
                       // apart from the zero of a sale within the same state.
                       QVariant taxa;
                       // Both sides are trimmed because a padded column would make equal states
                       // look different. Equal states give zero; for another state the highest
                       // interuf registered for it is taken, or null when it has no rate.
                       if (!uf.isNull() && uf.toString().trimmed() == c.Param(1).toString().trimmed())
                           taxa = QVariant::fromValue(Currency());
                       else if (!uf.isNull())
                           taxa = c.ValorUnico(QStringLiteral("SELECT MAX(interuf) FROM aliquota WHERE estado = :u"),
                                               {{QStringLiteral("u"), uf.toString().trimmed()}});
                       // The rate goes out twice, as the output parameter and as the return value,
                       // so callers may read either one.
                       c.SetSaida(QStringLiteral("@valor"), taxa);
                       c.SetRetorno(taxa);
                   });
}

/*
 * Registers named routines, each a parameter list plus a lambda that opens one SELECT through the
 * call object. The lambdas read their arguments by position with c.Param, so the order of the
 * declared list is a contract with the callers. AbrirPedidosAbertosCliente shows the calling side:
 * it makes sure of the registration, then names the routine, sets its parameter and opens it. The
 * SELECTs lean on LEFT JOIN so that a missing look-up row blanks a column instead of dropping the
 * record.
 */
#include "sales/documento/RotinasVendas.h"

#include "frame/config/Config.h"
#include "frame/db/Dialeto.h"
#include "frame/db/StoredProc.h"

#include <QDateTime>

namespace {

// These four helpers keep the parameter lists below readable. The name goes through QLatin1String,
// so it must stay plain Latin-1 text.
ParametroRotina inteiro(const char *nome) { return {QLatin1String(nome), TipoParametro::Inteiro}; }
ParametroRotina numerico(const char *nome) { return {QLatin1String(nome), TipoParametro::Numerico}; }
ParametroRotina data(const char *nome) { return {QLatin1String(nome), TipoParametro::DataHora}; }
// Text is the one kind that also carries a length, given by tam.
ParametroRotina texto(const char *nome, int tam) { return {QLatin1String(nome), TipoParametro::Texto, tam}; }

using P = QList<QPair<QString, QVariant>>;

} // namespace

void RegistraRotinasVendas()
{
    // Lives for the whole program run, so a repeated call returns at once and callers can invoke
    // this function before each use.
    static bool feito = false;
    if (feito) return;
    feito = true;

    // Returns one row per delivery item and scheduled part, with the header columns repeated. An
    // item with two rows in entrega_p comes out twice, under the same seq and with different
    // seq_p. A delivery without items still gives one row, its item columns NULL. The columns
    // nomecidade and uf come from the municipality of the customer in e.resp, while cidade is the
    // text stored on the delivery itself.
    RegistraRotina(QStringLiteral("usp_EntregaDoBanco"), {inteiro("@cod")}, [](ChamadaRotina &c) {
        c.AbreResultado(
            QStringLiteral(
                "SELECT e.data, e.resp, e.fone, e.endereco, e.bairro, e.cidade, e.cep, e.obs, e.dtstatus, e.posicao, "
                "e.coduser, e.codfil, e.davpre, i.seq, i.codprod, i.grade, i.cor, i.lote, i.qtfonte, i.qtentregar, "
                "i.qtdevolvida, i.coduser AS useritem, p.nome AS nomeitem, p.un AS unitem, g.nome AS nomegrade, "
                "o.nome AS nomecor, l.nome AS nomelote, l.dtvalid AS venctolote, x.seq AS seq_p, x.dtprogramado, "
                "x.qt AS qtprog, x.posicao AS posicaoprog, x.dtentrega, x.coduser AS userprog, x.romaneio, x.devoluc, "
                "u.nome AS nomeuserprog, d.nome AS nomecidade, d.uf, i.flagencomenda, i.codencomenda "
                "FROM entrega e LEFT JOIN entrega_i i ON i.codigo = e.codigo LEFT JOIN estoque p ON p.codigo = i.codprod "
                "LEFT JOIN grade g ON g.codigo = i.grade LEFT JOIN cor o ON o.codigo = i.cor "
                "LEFT JOIN estlote l ON l.codigo = i.lote LEFT JOIN entrega_p x ON x.codigo = i.codigo AND x.seq = i.seq "
                "LEFT JOIN usuario u ON u.codigo = x.coduser LEFT JOIN cliente k ON k.codigo = e.resp "
                "LEFT JOIN cidades d ON d.codigo = k.municipio WHERE e.codigo = :c ORDER BY i.seq, x.seq"),
            P{{QStringLiteral("c"), c.Param(0)}});
    });

    // The test i.posicao = 'F' sits in the join and not in the WHERE: a document whose items are
    // all in another state still returns its header, with NULL item columns. Moved to the WHERE,
    // it would make such a document look nonexistent.
    RegistraRotina(QStringLiteral("usp_EntregaDavPre"), {inteiro("@cod")}, [](ChamadaRotina &c) {
        c.AbreResultado(
            QStringLiteral(
                "SELECT d.emissao, d.resp, k.nome, k.endereco, k.numero, k.complem, k.bairro, m.nome AS cidade, m.uf, "
                "k.cep, k.municipio, k.refcia, i.codprod, p.nome AS nomeprod, p.un AS unprod, i.grade, i.cor, i.lote, "
                "i.quant, g.nome AS nomegrade, o.nome AS nomecor, l.nome AS nomelote, l.dtvalid AS venctolote, "
                "i.encomenda FROM davpre d LEFT JOIN davpre_i i ON i.codigo = d.codigo AND i.posicao = 'F' "
                "LEFT JOIN cliente k ON k.codigo = d.resp LEFT JOIN cidades m ON m.codigo = k.municipio "
                "LEFT JOIN estoque p ON p.codigo = i.codprod LEFT JOIN grade g ON g.codigo = i.grade "
                "LEFT JOIN cor o ON o.codigo = i.cor LEFT JOIN estlote l ON l.codigo = i.lote WHERE d.codigo = :c "
                "ORDER BY i.seq"),
            P{{QStringLiteral("c"), c.Param(0)}});
    });

    // The product name carries "[size/colour]" with the size/colour switch on.
    RegistraRotina(QStringLiteral("usp_CarregaItensDavPre"), {inteiro("@cod"), inteiro("@codfil")}, [](ChamadaRotina &c) {
        // With the switch on, size P and colour Azul turn "Camisa" into "Camisa[P/Azul]". The
        // COALESCE calls matter because || with a NULL operand gives NULL, which would wipe out
        // the whole name; an item with neither reads "Camisa[/]".
        const QString nome = tConfig::Est_GradeCor()
                                 ? QStringLiteral("e.nome || '[' || COALESCE(g.nome, '') || '/' || COALESCE(o.nome, '') || ']'")
                                 : QStringLiteral("e.nome");
        // One row per item and employee record in davpre_if, so an item with two such records
        // appears twice in a row under the same seq; a reader that adds quantities has to allow
        // for that. The item's own descplano wins, and the product's is used only when the item
        // has NULL.
        c.AbreResultado(
            QStringLiteral(
                "SELECT i.seq, i.codprod, i.posicao, i.quant, i.unitario, i.encomenda, i.descacres, i.grade, i.cor, "
                "i.lote, i.embalagem, i.codsup, %1 AS nome, e.un, e.icms_sai, e.tipo, COALESCE(i.descplano, e.descplano) "
                "AS descplano, g.nome AS nomegrade, o.nome AS nomecor, a.valor AS aliq, f.funario, f1.nome AS nfun, "
                "f.fracao, e.chkfunariovnd, i.recolher, f.funario2, f2.nome AS nfun2, f.fracao2, f.dtinifracao, "
                "f.dtfimfracao, f.dtinifracao2, f.dtfimfracao2, i.descricao_aux, l.nome AS lotenome, "
                "l.dtvalid AS lotevalid FROM davpre_i i LEFT JOIN estoque e ON e.codigo = i.codprod "
                "LEFT JOIN grade g ON g.codigo = i.grade LEFT JOIN cor o ON o.codigo = i.cor "
                "LEFT JOIN aliquota a ON a.codigo = e.aliquota LEFT JOIN davpre_if f ON f.codigo = i.codigo AND "
                "f.seq = i.seq LEFT JOIN at_funario f1 ON f1.codigo = f.funario LEFT JOIN at_funario f2 ON "
                "f2.codigo = f.funario2 LEFT JOIN estlote l ON l.codigo = i.lote WHERE i.codigo = :c "
                "ORDER BY i.seq, f.funario")
                .arg(nome),
            P{{QStringLiteral("c"), c.Param(0)}});
    });

    // Lists the sales dated within the period, both ends included. A sale needs a row in
    // at_pedido, must not be cancelled, and counts when flagged 'CF' or when its order is in
    // position 'F'. The explicit IS NULL tests keep rows whose cancelado or tipo is NULL, which a
    // plain comparison would drop.
    RegistraRotina(QStringLiteral("usp_ComissVendas"), {data("@d1"), data("@d2"), inteiro("@vendor")}, [](ChamadaRotina &c) {
        // A vendor of 0 means every vendor; a value that does not convert to a number also reads
        // as 0. The :f value is bound only when the filter holding it is added to the text, so
        // both conditional expressions below must change together.
        const bool todos = c.Param(2).toLongLong() == 0;
        c.AbreResultado(QStringLiteral("SELECT v.codigo AS pk, v.codfil FROM venda v JOIN at_pedido p ON p.codigo = v.codigo "
                                       "WHERE v.data >= :d1 AND v.data <= :d2 AND (v.cancelado IS NULL OR v.cancelado = '') "
                                       "AND (v.flagvnd = 'CF' OR p.posicao = 'F') AND (p.tipo IS NULL OR p.tipo <> 'B')%1")
                            .arg(todos ? QString() : QStringLiteral(" AND p.funario = :f")),
                        todos ? P{{QStringLiteral("d1"), c.Param(0)}, {QStringLiteral("d2"), c.Param(1)}}
                              : P{{QStringLiteral("d1"), c.Param(0)}, {QStringLiteral("d2"), c.Param(1)},
                                  {QStringLiteral("f"), c.Param(2)}});
    });

    // Complements usp_ComissVendas: it finds sales dated outside the period that had a receipt
    // settled inside it. For a period covering March, a February sale paid in March is listed,
    // while a March sale paid in March is left to the other routine. Without that exclusion a sale
    // could come up in both lists.
    RegistraRotina(QStringLiteral("usp_ComissVendasRec"), {data("@d1"), data("@d2"), inteiro("@vendor")}, [](ChamadaRotina &c) {
        const bool todos = c.Param(2).toLongLong() == 0;
        // DISTINCT is needed because a sale with three instalments settled in the period would
        // otherwise appear three times.
        c.AbreResultado(QStringLiteral("SELECT DISTINCT r.processo FROM receber r JOIN recebido q ON q.codigo = r.codigo "
                                       "JOIN venda v ON v.codigo = r.processo JOIN at_pedido p ON p.codigo = v.codigo "
                                       "WHERE q.dtquitado >= :d1 AND q.dtquitado <= :d2 AND (v.cancelado IS NULL OR "
                                       "v.cancelado = '') AND (v.data < :d1 OR v.data > :d2)%1")
                            .arg(todos ? QString() : QStringLiteral(" AND p.funario = :f")),
                        todos ? P{{QStringLiteral("d1"), c.Param(0)}, {QStringLiteral("d2"), c.Param(1)}}
                              : P{{QStringLiteral("d1"), c.Param(0)}, {QStringLiteral("d2"), c.Param(1)},
                                  {QStringLiteral("f"), c.Param(2)}});
    });

    // Returns one row per commissionable product line of the sale. The rate txdef is the
    // employee's fator1 when the sale's condition is '1' and fator2 otherwise, a NULL condition
    // included. Lines marked 'RET' are left out.
    RegistraRotina(QStringLiteral("usp_ComissCarregaVnd"), {inteiro("@nvenda")}, [](ChamadaRotina &c) {
        // The value vlitem spreads the document's own discount or surcharge over its lines. For a
        // sale of 90 with descacres -10 the base is 100; a line with quant -2 at 25 is worth 50
        // and becomes 50 * 90 / 100 = 45. The minus sign before quant turns the ledger's negative
        // outgoing quantity positive, and the CASE avoids dividing by a zero base.
        c.AbreResultado(
            QStringLiteral(
                "SELECT COALESCE(x.coo, v.codoff) AS coo, v.data, v.resp, p.funario, v.descacres, v.valor, "
                "CASE WHEN v.condicao = '1' THEN f.fator1 ELSE f.fator2 END AS txdef, r.codigo AS codprod, "
                "e.comissao AS txitem, r.descacres AS descacresitem, "
                "CASE WHEN v.valor - v.descacres = 0 THEN 0 ELSE %1 END AS vlitem "
                "FROM razaloja r JOIN estoque e ON e.codigo = r.codigo JOIN venda v ON v.codigo = :v "
                "LEFT JOIN fc_ecfops x ON x.codvnd = v.codigo LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                "LEFT JOIN at_funario f ON f.codigo = p.funario WHERE r.processo = :p AND r.movto = 'VE' AND "
                "(r.info IS NULL OR r.info <> 'RET') AND e.comissionado = '1' ORDER BY r.chavepri")
                .arg(Dialeto::divide(QStringLiteral("((-r.quant) * r.unitario + COALESCE(r.descacres, 0)) * v.valor"),
                                     QStringLiteral("v.valor - v.descacres"))),
            P{{QStringLiteral("v"), c.Param(0)}, {QStringLiteral("p"), c.Param(0).toString()}});
    });

    // Always gives one row, because the query aggregates without GROUP BY. For a customer with no
    // matching order nreg is 0 but nvalor is NULL, so readers should test nreg first.
    RegistraRotina(QStringLiteral("usp_At_NPedidoAbResp"), {inteiro("@resp")}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT COUNT(*) AS nreg, SUM(v.valor) AS nvalor FROM venda v JOIN at_pedido p ON "
                                       "p.codigo = v.codigo WHERE v.resp = :r AND v.flagvnd = 'PE' AND p.posicao = 'A'"),
                        P{{QStringLiteral("r"), c.Param(0)}});
    });

    // The argument named @codigo is compared with codprod, so the caller passes a product code.
    // The result has a row for each quotation line holding the product and is empty when there is
    // none.
    RegistraRotina(QStringLiteral("usp_CotChecaProdutoDisponivel"), {inteiro("@codigo")}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT codigo FROM cotitens WHERE codprod = :p"), P{{QStringLiteral("p"), c.Param(0)}});
    });

    // The lowest price comes first and equal prices are ordered by supplier code, so the first row
    // is stable between calls: suppliers 7 and 3 both at 10.00 list 3 first.
    RegistraRotina(QStringLiteral("usp_CotChecaPrecoGanhador"), {inteiro("@codigo"), inteiro("@codprod")},
                   [](ChamadaRotina &c) {
                       c.AbreResultado(QStringLiteral("SELECT fornec, preco FROM cotpreco WHERE codigo = :c AND codprod = :p "
                                                      "ORDER BY preco, fornec"),
                                       P{{QStringLiteral("c"), c.Param(0)}, {QStringLiteral("p"), c.Param(1)}});
                   });

    // Used as an existence test: an empty result means that no such coupon is recorded for that
    // ecfcod. Both numbers are needed, as the search does not treat coo alone as the key.
    RegistraRotina(QStringLiteral("usp_ExpCheckCupom"), {inteiro("@coo"), inteiro("@ecfcod")}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT coo FROM fc_ecfops WHERE coo = :c AND ecfcod = :e"),
                        P{{QStringLiteral("c"), c.Param(0)}, {QStringLiteral("e"), c.Param(1)}});
    });

    // Looks for a movement that matches on control, value, date, till, user and kind. The bindings
    // do not follow the declared order: @movto is position 2 and @data position 3.
    RegistraRotina(QStringLiteral("usp_SincCheckMovto"),
                   {inteiro("@controle"), numerico("@valor"), texto("@movto", 5), data("@data"), inteiro("@nCaixa"),
                    inteiro("@codUser"), texto("@ass", 50)},
                   [](ChamadaRotina &c) {
                       // The kind is compared with LIKE, so the caller may pass a pattern. The
                       // signature is trimmed before the comparison, and a row with no signature,
                       // NULL or empty, is accepted as well; a row carrying a different signature
                       // is not.
                       c.AbreResultado(QStringLiteral("SELECT chavepri, processo, movto FROM movpdv WHERE controle = :c AND "
                                                      "valor = :v AND data = :d AND ncaixa = :n AND coduser = :u AND movto "
                                                      "LIKE :m AND (assinatura_off = :a OR assinatura_off IS NULL OR "
                                                      "assinatura_off = '')"),
                                       P{{QStringLiteral("c"), c.Param(0)}, {QStringLiteral("v"), c.Param(1)},
                                         {QStringLiteral("d"), c.Param(3)}, {QStringLiteral("n"), c.Param(4)},
                                         {QStringLiteral("u"), c.Param(5)}, {QStringLiteral("m"), c.Param(2)},
                                         {QStringLiteral("a"), c.Param(6).toString().trimmed()}});
                   });

    // All three values must match. The date is tested for equality, so a time part in the argument
    // has to agree with the stored one.
    RegistraRotina(QStringLiteral("usp_OffAchaVenda"), {inteiro("@codoff"), inteiro("@resp"), data("@data")},
                   [](ChamadaRotina &c) {
                       c.AbreResultado(QStringLiteral("SELECT codigo, valor, condicao FROM venda WHERE codoff = :o AND "
                                                      "resp = :r AND data = :d"),
                                       P{{QStringLiteral("o"), c.Param(0)}, {QStringLiteral("r"), c.Param(1)},
                                         {QStringLiteral("d"), c.Param(2)}});
                   });

    RegistraRotina(QStringLiteral("usp_ExibirNCaixa"), {}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT DISTINCT ncaixa FROM movpdv ORDER BY ncaixa"));
    });
}

// Runs in a fixed order: registration before the routine is opened, and Close before the dataset
// is given another procedure name.
void AbrirPedidosAbertosCliente(int cliente, tStoredProc &sp)
{
    // Returns before touching sp, so a result opened earlier is still there; callers must not take
    // it for this customer's.
    if (cliente <= 0) return;
    RegistraRotinasVendas();
    sp.Close();
    sp.SetProcedureName(QStringLiteral("usp_At_NPedidoAbResp"));
    // Position 0 is @resp, the routine's only parameter.
    sp.SetParam(0, cliente);
    sp.Open();
}

/*
 * Turns a product's cost, taxes and profit into sale prices and works out what a unit cost in a
 * purchase. Loading a product fills estoque_, clears compra_ and runs Calcula on the product's own
 * cost; the purchase paths load the product the same way and then run Calcula again on the
 * purchase's unit cost. The queries share Dados().tQry4, so values must be copied out of it before
 * any call that may query again, Arredonda included.
 */
#include "registers/dados/Precificacao.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

namespace {

// Raw units in 1.0000, so 100 * S is one hundred percent in raw form.
constexpr int64_t S = Currency::Scale;

// a / b in ten-thousandths, rounded to cents, halves away from zero
Currency divideEmCentavos(__int128 numerador, __int128 divisor)
{
    // the quotient in cents: numerador / (divisor × 100)
    __int128 d = divisor * 100;
    // The sign is moved to the numerator so that the rounding below can assume a positive divisor.
    if (d < 0) {
        d = -d;
        numerador = -numerador;
    }
    const bool negativo = numerador < 0;
    __int128 n = negativo ? -numerador : numerador;
    // Adding half a divisor before the truncating division rounds to the nearest cent. It works on
    // the absolute value because C++ division truncates towards zero; the sign is put back
    // afterwards.
    __int128 q = (2 * n + d) / (2 * d);
    return Currency::fromRaw(int64_t(negativo ? -q : q) * 100);
}

Currency percentual(Currency base, Currency perc) { return (base * perc / Currency(100)).rounded(2); }

}  // namespace

const QString tPrecificacao::MensagemDivisor = QStringLiteral(
    "Não é possível calcular o preço: a soma dos percentuais sobre o preço (ICMS, PIS, COFINS e lucro) "
    "deve ser menor que 100%.");

bool tPrecificacao::PrecoPorDivisor(Currency custo, Currency custoFixo, Currency sobrePreco, Currency &preco)
{
    // What is left of the price after the percentages taken from it. At zero or below no price can
    // cover them, so 0 and false are returned.
    const int64_t divisor = 100 * S - sobrePreco.raw();
    if (divisor <= 0) {
        preco = Currency();
        return false;
    }
    // The 128-bit product keeps large costs from overflowing. Example: cost 10.00, fixed cost 10%,
    // 45% on the price: 100000 × 1100000 ÷ 550000 = 200000 raw, which is 20.00.
    preco = divideEmCentavos(__int128(custo.raw()) * (100 * S + custoFixo.raw()), divisor);
    return true;
}

tComposicaoPreco tPrecificacao::Compoe(Currency venda, Currency custo, Currency custoFixo, Currency icms, Currency pis,
                                       Currency cofins)
{
    tComposicaoPreco c;
    c.venda = venda;
    c.custo = custo;
    c.custoFixo = percentual(custo, custoFixo);
    c.icms = percentual(venda, icms);
    c.pis = percentual(venda, pis);
    c.cofins = percentual(venda, cofins);
    // Profit is the remainder, not a percentage, so it absorbs the cent rounding and the parts add
    // up to the price exactly. Example: 20.00 with cost 10.00, fixed cost 1.00 and taxes 3.60,
    // 0.33 and 1.52 leaves 3.55, or 17.75%.
    c.lucro = venda - custo - c.custoFixo - c.icms - c.pis - c.cofins;
    c.percLucro = venda.isZero() ? Currency() : (c.lucro * Currency(100) / venda).rounded(2);
    c.margemCusto = PercLucroSobreCusto(custo, venda).rounded(2);
    c.valido = true;
    return c;
}

bool tPrecificacao::Calcula(Currency venda, Currency lucro, Currency cofins, Currency pis, Currency icms,
                            Currency custoFixo, Currency custo)
{
    erro_.clear();
    // Composed before the divisor is checked, so the breakdown of the current price is available
    // even when the function returns false.
    venda_ = Compoe(venda, custo, custoFixo, icms, pis, cofins);
    sugerido_ = tComposicaoPreco();
    minimo_ = tComposicaoPreco();
    Currency preco;
    if (!PrecoPorDivisor(custo, custoFixo, icms + pis + cofins + lucro, preco)) {
        erro_ = MensagemDivisor;
        return false;
    }
    // Rounding comes before the breakdown, so the suggested profit is that of the adjusted price
    // and may differ from the percentage asked for. The least price is not adjusted.
    if (tConfig::Liga(QStringLiteral("Compra_PrecificArredondamento")))
        preco = Arredonda(preco);
    sugerido_ = Compoe(preco, custo, custoFixo, icms, pis, cofins);
    // After the first check passed, this one can fail only with a negative profit; minimo_ then
    // stays invalid although the function returns true.
    if (PrecoPorDivisor(custo, custoFixo, icms + pis + cofins, preco))
        minimo_ = Compoe(preco, custo, custoFixo, icms, pis, cofins);
    return true;
}

Currency tPrecificacao::Arredonda(Currency sugerido)
{
    const int64_t centavos = sugerido.rounded(2).raw() / 100;
    // Last digit of the cents, 7 for 12.37. A price ending in 0 is left as it is, as is one whose
    // digit has no row or no numeric replacement.
    const int d = int((centavos < 0 ? -centavos : centavos) % 10);
    if (d == 0)
        return sugerido;
    if (SQL_Consulta(QStringLiteral("SELECT valor_arredondado FROM sys_arredondapreco WHERE valor = :d"),
                     {{QStringLiteral("d"), QString::number(d)}}, &Dados().tQry4) == 0)
        return sugerido;
    bool ok = false;
    const int r = Dados().tQry4.Fields(0).AsString().trimmed().toInt(&ok);
    if (!ok)
        return sugerido;
    // Below 9 the last digit is replaced: 12.37 with 5 becomes 12.35. A 9 moves on into the next
    // ten cents instead: 12.39 with 0 becomes 12.40, with 5 it becomes 12.45; 9 with 9 stays.
    int soma = 0;
    if (d < 9)
        soma = r - d;
    else if (r != 9)
        soma = r + 1;
    // from the price as written: a suggestion with more decimals would
    // otherwise end between the digits chosen
    return sugerido.rounded(2) + Currency::fromRaw(int64_t(soma) * 100);
}

// ---- product and purchases ---------------------------------------------------------

void tPrecificacao::CarregaProduto(int produto)
{
    estoque_ = tEstoquePreco();
    // The left joins keep a product that has no matching rate row. The table name is spliced in
    // because SQL cannot bind identifiers.
    const QString sql = QStringLiteral(
        "SELECT e.codigo, e.nome, e.un, e.icms_sai, e.aliquota, e.piscof, e.venda, e.lucro, e.custo, e.custoant, "
        "e.custofixo, e.situacao, a.valor AS aliqicms, p.aliqpis, p.aliqcofins "
        "FROM %1 e LEFT JOIN aliquota a ON a.codigo = e.aliquota LEFT JOIN piscof p ON p.codigo = e.piscof "
        "WHERE e.codigo = :c").arg(SQL_TabelaEstoque());
    TQuery &q = Dados().tQry4;
    if (SQL_Consulta(sql, {{QStringLiteral("c"), produto}}, &q) == 0)
        throw EPrecificacao(QStringLiteral("Registro de item código %1 não encontrado.\nNão é possível efetuar o cálculo da precificação.")
                                .arg(produto).toStdString());
    auto m = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    estoque_.codigo = produto;
    estoque_.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    estoque_.un = q.FieldByName(QStringLiteral("un")).AsString().trimmed();
    estoque_.icmsSai = q.FieldByName(QStringLiteral("icms_sai")).AsString().trimmed();
    estoque_.situacao = q.FieldByName(QStringLiteral("situacao")).AsString().trimmed();
    estoque_.aliquota = q.FieldByName(QStringLiteral("aliquota")).AsInteger();
    estoque_.piscof = q.FieldByName(QStringLiteral("piscof")).AsInteger();
    estoque_.venda = m("venda");
    estoque_.lucro = m("lucro");
    estoque_.custo = m("custo");
    estoque_.custoAnt = m("custoant");
    estoque_.custoFixo = m("custofixo");
    estoque_.aliqIcms = m("aliqicms");
    estoque_.aliqPis = m("aliqpis");
    estoque_.aliqCofins = m("aliqcofins");
    // Drops the purchase of the former calculation, and recalcula comes last because Arredonda may
    // reopen the query read above.
    compra_ = tCompra();
    recalcula(estoque_.custo);
}

void tPrecificacao::recalcula(Currency custo)
{
    Calcula(estoque_.venda, estoque_.lucro, estoque_.aliqCofins, estoque_.aliqPis, estoque_.icmsPreco(),
            estoque_.custoFixo, custo);
}

void tPrecificacao::CalculaUltimaCompra(int produto)
{
    CarregaProduto(produto);
    QString sql = QStringLiteral(
        "SELECT MAX(c.codigo) FROM compra c INNER JOIN icompra i ON i.codigo = c.codigo "
        "WHERE i.codprod = :p AND c.posicao = 'F' AND COALESCE(c.pagto, '') <> 'B'");
    ParametrosSql params{{QStringLiteral("p"), produto}};
    if (tConfig::CompraCustoPorFilial()) {
        sql += QStringLiteral(" AND c.codfil = :f");
        params << qMakePair(QStringLiteral("f"), QVariant(SessaoAtual().codFilial));
    }
    // MAX yields a row even when no purchase matches, with a null value, so the code itself must
    // also be tested. Without a purchase the result of CarregaProduto stands.
    const int compra = SQL_Consulta(sql, params, &Dados().tQry4) > 0 ? Dados().tQry4.Fields(0).AsInteger() : 0;
    if (compra > 0)
        CalculaPorCompra(produto, compra);
}

QHash<int, tCustoCompra> CustosDaCompra(const tCustosDaNota &nota, const QList<tLinhaCustoCompra> &linhas)
{
    // Quantity in base units: 10 boxes with factor 12 give 120. A zero factor counts as 1.
    auto base = [](const tLinhaCustoCompra &l) { return l.quant * (l.fator.isZero() ? Currency(1) : l.fator); };
    Currency baseTotal;
    for (const auto &l : linhas) baseTotal += base(l);
    QHash<int, tCustoCompra> custos;
    for (const auto &l : linhas) {
        const Currency qt = base(l);
        // A line without base quantity has no unit cost and would divide by zero; a product with
        // only such lines is absent from the result.
        if (qt.isZero()) continue;
        const Currency bruto = l.quant * l.unitario;
        // icompra.desconto is the percentage of quantity x unit
        const Currency desconto = (bruto * l.descPerc / Currency(100)).rounded(2);
        const Currency st = (l.baseSt * l.aliqSt / Currency(100)).rounded(2);
        Currency total = bruto - desconto + l.outros + l.seguro + l.frete + l.vipi + st + l.valorFcp;
        // the note's own costs, shared by value (freight also by quantity)
        if (!nota.valorNota.isZero()) total += (nota.outrosCustos * bruto / nota.valorNota).rounded(2);
        // Example: gross 600.00 of a 1200.00 note, 120 of 400 base units, freight 60.00. By
        // quantity the line bears 18.00, by value 30.00.
        if (nota.rateio == u"Q") {
            if (!baseTotal.isZero()) total += (nota.freteC * qt / baseTotal).rounded(2);
        } else if (!nota.valorNota.isZero()) {
            total += (nota.freteC * bruto / nota.valorNota).rounded(2);
        }
        const Currency unitario = (total / qt).rounded(2);
        auto i = custos.find(l.codprod);
        // The strict comparison keeps the first of equal lines. The quantity stored is that of the
        // winning line, not the product's sum.
        if (i == custos.end() || unitario > i->unitario) custos.insert(l.codprod, tCustoCompra{unitario, qt});
    }
    return custos;
}

void tPrecificacao::CalculaPorCompra(int produto, int compra)
{
    CarregaProduto(produto);
    TQuery &q = Dados().tQry4;
    // If the purchase is not found, the prices already composed from the product's own cost
    // remain.
    if (SQL_Consulta(QStringLiteral("SELECT codigo, emissao, fornec, valor, outroscustos, fretec, ratfretec "
                                    "FROM compra WHERE codigo = :c"),
                     {{QStringLiteral("c"), compra}}, &q) == 0)
        return;
    const QDateTime emissao = q.FieldByName(QStringLiteral("emissao")).AsDateTime();
    const int fornec = q.FieldByName(QStringLiteral("fornec")).AsInteger();
    tCustosDaNota nota;
    nota.valorNota = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    nota.outrosCustos = q.FieldByName(QStringLiteral("outroscustos")).AsCurrency();
    nota.freteC = q.FieldByName(QStringLiteral("fretec")).AsCurrency();
    nota.rateio = q.FieldByName(QStringLiteral("ratfretec")).AsString().trimmed().toUpper();

    // Reads every line of the purchase, not just this product's, since freight by quantity needs
    // the total. This reopens q, so the header values had to be copied first.
    SQL_Consulta(QStringLiteral("SELECT codprod, quant, unitario, desconto, fator, outros, seguro, frete, vipi, "
                                "basest, aliqst, valorfcp FROM icompra WHERE codigo = :c"),
                 {{QStringLiteral("c"), compra}}, &q);
    QList<tLinhaCustoCompra> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        auto m = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
        linhas << tLinhaCustoCompra{q.FieldByName(QStringLiteral("codprod")).AsInteger(), m("quant"), m("unitario"), m("desconto"),
                                    m("fator"), m("outros"), m("seguro"), m("frete"), m("vipi"), m("basest"), m("aliqst"),
                                    m("valorfcp")};
    }
    const QHash<int, tCustoCompra> custos = CustosDaCompra(nota, linhas);
    if (!custos.contains(produto))
        return;
    compra_.unitario = custos.value(produto).unitario;
    compra_.quant = custos.value(produto).quant;
    compra_.codigo = compra;
    compra_.data = emissao.date();
    compra_.fornec = fornec;
    // Recomposes with the purchase cost while estoque_.custo keeps the registered one.
    recalcula(compra_.unitario);
}

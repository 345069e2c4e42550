// tPrecificacao: the price calculator. From a product's cost, fixed cost
// (percent of the cost), taxes on the sale (ICMS, PIS, COFINS, percent of the
// price) and profit (percent of the price) it composes the sale price by the
// mark-up divisor:
//   price = cost × (1 + fixed% / 100) ÷ (1 − (ICMS% + PIS% + COFINS% + profit%) / 100)
// computed exactly in ten-thousandths and rounded to cents. It also breaks a
// given sale price down into the same parts, and composes the unit cost of a
// product from one of its purchases.
#pragma once

#include "frame/core/Currency.h"
#include "frame/session/Util.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <stdexcept>

// A price broken down into its parts (values in money, shares in percent).
struct tComposicaoPreco
{
    Currency venda;
    Currency custo;
    Currency custoFixo;          // value
    Currency icms, pis, cofins;  // values
    Currency lucro;              // value left after cost, fixed cost and taxes
    Currency percLucro;          // profit share of the price, %
    Currency margemCusto;        // margin over cost, %: (price / cost − 1) × 100
    bool valido = false;         // false when the divisor was zero or below
};

// The product as the calculator sees it.
struct tEstoquePreco
{
    int codigo = 0;
    QString nome;
    QString un;
    QString icmsSai;             // "T" taxed, "F", "I", "N"
    int aliquota = 0;            // code of the ALIQUOTA row
    int piscof = 0;              // code of the PISCOF row
    Currency venda, lucro, custo, custoAnt, custoFixo;
    Currency aliqIcms;           // the ALIQUOTA row's rate
    Currency aliqPis, aliqCofins;
    QString situacao;
    // The ICMS rate the price carries: the rate only for a taxed product.
    Currency icmsPreco() const { return icmsSai.trimmed().toUpper() == u"T" ? aliqIcms : Currency(); }
};

// The purchase cost record of the last calculation.
struct tCompra
{
    int codigo = 0;              // purchase (compra.codigo); 0 when none
    QDate data;
    int fornec = 0;
    Currency quant;              // base quantity of the line that counted
    Currency unitario;           // composed unit cost, two decimals
};

// One purchase line and the purchase's own costs, as the unit cost of a
// product in a purchase is composed from them.
struct tLinhaCustoCompra
{
    int codprod = 0;
    Currency quant, unitario, descPerc, fator, outros, seguro, frete, vipi, baseSt, aliqSt, valorFcp;
};
struct tCustosDaNota
{
    Currency valorNota, outrosCustos, freteC;
    QString rateio;   // "Q" freight by base quantity; otherwise by value
};
// The unit cost (two decimals) and base quantity of each product of the
// lines: its line's value less discount plus charges, taxes and its share of
// the note's own costs, per base unit; the highest line of a product counts.
struct tCustoCompra
{
    Currency unitario;
    Currency quant;
};
QHash<int, tCustoCompra> CustosDaCompra(const tCustosDaNota &nota, const QList<tLinhaCustoCompra> &linhas);

// A product the calculator cannot load.
class EPrecificacao : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString texto() const { return QString::fromUtf8(what()); }
};

class tPrecificacao : public tUtil
{
public:
    tPrecificacao() = default;

    // Loads the product (raises EPrecificacao for an unknown one) and composes
    // the prices from its own cost.
    void CarregaProduto(int produto);
    // The product's last finished purchase (highest code, position "F",
    // payment other than "B"; of the current branch with CompraCustoPorFilial):
    // its cost composes the prices. Without one the purchase record is empty
    // and the product's own cost is used.
    void CalculaUltimaCompra(int produto);
    // The unit cost of the product in that purchase (the highest when it has
    // several lines), then the compositions.
    void CalculaPorCompra(int produto, int compra);
    void GetCompra(tCompra &compra) const { compra = compra_; }
    const tCompra &Compra() const { return compra_; }

    const tEstoquePreco &GetEstoque() const { return estoque_; }

    // Composes the three prices: the given sale price broken down (GetVenda),
    // the suggested price with the profit (GetSugerido) and the least price,
    // without profit (GetMinimo). False when the percentages on the price
    // reach 100 or more: the suggested and least prices are then left invalid
    // and ErroCalculo() says why.
    bool Calcula(Currency venda, Currency lucro, Currency cofins, Currency pis, Currency icms, Currency custoFixo,
                 Currency custo);
    const tComposicaoPreco &GetVenda() const { return venda_; }
    const tComposicaoPreco &GetSugerido() const { return sugerido_; }
    const tComposicaoPreco &GetMinimo() const { return minimo_; }
    QString ErroCalculo() const { return erro_; }

    // The price from the mark-up divisor, rounded to cents; invalid (0 and
    // false) when the divisor is zero or below.
    static bool PrecoPorDivisor(Currency custo, Currency custoFixo, Currency percentuaisSobrePreco, Currency &preco);
    // A price broken down into its parts.
    static tComposicaoPreco Compoe(Currency venda, Currency custo, Currency custoFixo, Currency icms, Currency pis,
                                   Currency cofins);
    // The suggested price with the cents rule of SYS_ARREDONDAPRECO (only
    // when Compra_PrecificArredondamento is on).
    static Currency Arredonda(Currency sugerido);

    static const QString MensagemDivisor;

private:
    void recalcula(Currency custo);

    tEstoquePreco estoque_;
    tCompra compra_;
    tComposicaoPreco venda_, sugerido_, minimo_;
    QString erro_;
};

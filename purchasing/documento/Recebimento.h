// The goods receipt: one supplier document (`compra`) with its items
// (`icompra`), the line and total arithmetic the receipt screen shows, the
// access-key prefill and check, the tax consistency check, and the save: a
// draft (rows only) or the finalisation, which in the same transaction posts
// the stock entries ("CO"), the products' costs and sale taxes, the linked
// order's position and the entry-book record.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// One item as the receipt grid holds it.
struct tItemRecebimento
{
    int codprod = 0;
    QString nome;
    Currency quant;            // in the supplier's packing unit
    Currency unitario;
    Currency descPerc;         // "Desc.(%)" of quantity x unit
    Currency outros, frete, seguro;
    Currency fator = Currency(1);
    QString cfop;              // the supplier's CFOP
    QString cst;               // origin + CST, or the CSOSN
    Currency reducIcms, baseIcms, aliqIcms;
    Currency valorFcp;         // FCP of the ST
    Currency ipiPerc, vIpi;
    QString codre;             // entry-book destination "1", "2", "3" or empty
    QString codreAuto;         // "1" when chosen by hand
    QString cstVenda;          // the product's sale tribute, as its description
    QString icmsVenda;         // the product's sale ICMS rate code
    QString local;             // "NN.NAME" with stock by location
    Currency reducSt, baseSt, aliqSt, mvaSt, valorSt;
    Currency vPis, vCofins;
    QString descComp;
    int seq = 0;               // key of the item's lots and size/colour lines
    Currency percDif, valorDif;
};

// The receipt as the screen hands it to the save.
struct tRecebimento
{
    int codigo = 0;            // 0 for a new receipt
    QString posicaoOriginal;   // position of the loaded receipt, empty for a new one
    bool ajusteFiscal = false;
    QString modelo = QStringLiteral("01");  // two-character model code
    qint64 numero = 0;
    QString serie;
    int fornec = 0;
    QDate emissao, dtEntrada;
    QString pagto = QStringLiteral("V");    // "V", "P", "B"
    QString estoque = QStringLiteral("L");  // "L", "D", empty with stock by location
    int crt = 3;
    QString chave;
    QString obs;
    Currency valorItens, freteC, freteN, seguro, ipi, baseIcms, valorIcms, baseSubst, valorSubst, outros, desconto,
        icmsRet, valorTot, valorFcp, pis, cofins, outrosCustos;
    QString ratFrete = QStringLiteral("V");  // "V", "P", "Q"
    bool naoAtuCusto = false;   // "Não atualizar o custo dos Itens."
    bool naoAtuEstoque = false; // "Não atualizar Estoque."
    int pedido = 0;
    int supervisorFornecedor = 0;
    QList<tItemRecebimento> itens;
};

// --- arithmetic of the grid ---------------------------------------------------

// Quantity x unit, less its discount percentage, cut to two decimals.
Currency SubtotalItem(const tItemRecebimento &item);
// ICMS base x rate / 100; for a CST "x51" less the deferral value.
Currency ValorIcmsItem(const tItemRecebimento &item);
// "Tributado" / "Isento" / "Outros" by the destination, "+" when chosen by hand.
QString TributacaoItem(const tItemRecebimento &item);
// ST value of the item: ST base x ST rate / 100, two decimals.
Currency ValorStItem(const tItemRecebimento &item);

struct tTotaisRecebimento
{
    Currency baseIcms, valorIcms, ipi, itens, total, baseSt, valorSt, desconto, outros, frete, seguro, fcp, pis,
        cofins;
    int quantidadeItens = 0;
};
// The strip of fiscal totals from the items; `total` takes the header's
// freight, insurance, others, ST value, retained ICMS and discount.
tTotaisRecebimento TotalizaRecebimento(const tRecebimento &r);
// "Total Nota" proposed when empty: items + IPI + insurance + others + ST +
// note freight + retained ICMS - discount (no FCP).
Currency TotalNotaProposto(const tRecebimento &r);

// The header's totals as the items give them, as F7 compares them: items
// value, ICMS base and value, ST base and value, IPI, FCP, PIS and COFINS
// from the items; discount, others and insurance too unless the header
// already holds an amount (typed to be apportioned); "Total Nota" as F7
// adds them up. Freight, retained ICMS and other costs stay as typed.
void AplicaTotaisDosItens(tRecebimento &r);

// The stock posting of an item: base quantity (quantity x factor, 0 counting
// as 1) and unit value ((subtotal + ST + IPI + others + insurance + freight +
// FCP) / base quantity, four decimals).
struct tCustoUnitarioItem
{
    int codprod = 0;
    Currency quantidade;
    Currency unitario;
};
tCustoUnitarioItem CustoUnitarioItem(const tItemRecebimento &item);

// --- the item dialog ----------------------------------------------------------------

// The subtotal of quantity x unit less the discount (four decimals); a
// discount in money ("$") comes back as its percentage. A negative
// subtotal refuses with "Desconto informado é inválido.".
struct tSubtotalEdicao
{
    Currency subtotal;
    Currency descPerc;
};
tSubtotalEdicao SubtotalEdicaoItem(Currency quant, Currency unitario, Currency desconto, bool emPercentual);
// ICMS value and deferral value of an item being typed: for a CST "x51"
// the deferral (ICMS x percentage / 100) comes off the ICMS value.
struct tIcmsEdicao
{
    Currency valorIcms;
    Currency valorDif;
};
tIcmsEdicao IcmsEdicaoItem(const QString &cst, Currency base, Currency aliq, Currency percDif);
// The tax code of an item against its base and rate (CST under regime 3,
// CSOSN under 1 and 2) and the IPI rate of an IPI value; refuses with the
// first fault.
void ChecaTributosItem(const tItemRecebimento &item, int crt, Currency subtotal);
// The CFOP against the supplier's state ("5..." same state, "6..." other):
// the message, empty when it agrees.
QString MensagemCfopEstado(const QString &cfop, const QString &ufFornecedor);
// What the item dialog takes from the product register: cost, sale ICMS
// regime and rate code, type, purchase factor and whether it is kept by
// batch; `achou` false when there is no such product.
struct tProdutoItemEdicao
{
    bool achou = false;
    Currency custo;
    QString icmsSai;
    int aliquota = 0;
    QString tipo;
    Currency fatorc;
    bool lote = false;
};
tProdutoItemEdicao ProdutoDoItemEdicao(int codprod);
// The rate of an ICMS rate code of the rate table; false (and 0) when the
// code is not registered.
bool AliquotaIcmsDoCodigo(int codigo, Currency &aliquota);

// The CFOP and CST a new item starts with, the same for an item typed in the
// item screen and for one brought from a purchase order; an item that has
// either already keeps both. With items in the receipt (`itens`), those of
// the items typed before it: the last item's CFOP, the CST and ICMS rate of
// the current one (`atual`, -1 for none). Without, once the product is
// known, from the product: its origin and the CST of its sale regime
// ("00" taxed, "40" exempt, "41" not taxed, "60" under tax substitution;
// under CRT 1 and 2 the CSOSN 102, 300, 400 or 500), and the supplier's CFOP
// of a purchase for resale from the firm's state or another ("5102" /
// "6102"; "5405" / "6404" under tax substitution, as the finalisation
// requires a CFOP x4xx with such a code). A product with no regime is taken
// as under tax substitution, as the item screen's default "060" has it.
void PropoeTributosItem(tItemRecebimento &it, const QList<tItemRecebimento> &itens, int atual, int crt,
                        const QString &ufFornecedor);

// --- apportionments of the header values over the items ----------------------
// Each refuses with its message; the screen asks the confirmation first.

// One percentage (discount / sum of line values x 100, four decimals) for
// every item.
void RateiaDesconto(tRecebimento &r);
// By quantity or by value (Rateio Frete), the last item taking the rest.
void RateiaFrete(tRecebimento &r);
void RateiaSeguro(tRecebimento &r);
void RateiaOutros(tRecebimento &r);

// --- document reference and access key ----------------------------------------

// Model code, "-" and the number with nine digits ("55-000001234").
QString RefciaCompra(const QString &modelo, qint64 numero);
// The model code of a stored reference: the old prefixes "NT" and "NF" are
// "99" and "01".
QString ModeloDaRefcia(const QString &refcia);

struct tFornecedorCompra
{
    int codigo = 0;
    QString nome, uf, cpfCnpj, inscricao, endereco, cidade;
    QString digitos() const;
};
// The supplier as the receipt reads it (UF and city from its municipality);
// codigo 0 when none.
tFornecedorCompra CarregaFornecedorCompra(int codigo);

// The first 25 digits of the key (UF, year, month, CNPJ, "55", series) when
// the key is empty, the UF known, the CNPJ of 14 digits and series and
// emission filled; else the key as it stands.
QString PrefixoChaveAcesso(const QString &chave, const tFornecedorCompra &fornecedor, const QString &serie,
                           const QDate &emissao);
// The key against the supplier, the series and the number, then its check
// digit; refuses with the first fault.
void ChecaChaveAcesso(const QString &chave, const tFornecedorCompra &fornecedor, const QString &serie, qint64 numero);

// "item 2 (15 - PARAFUSO)": an item of the receipt as a refusal names it,
// by its place in the grid, product code and name.
QString DescricaoItemRecebimento(const tRecebimento &r, qsizetype indice);

// CFOP/CST consistency and the header totals against the items; refuses
// with the first fault, naming the item and its values (skipped for model
// "99"). `usuario` 1 skips the discount total.
void ChecaTributos(const tRecebimento &r, int usuario);

// Destination CFOP of an item from the entry-CFOP rules (a three-digit
// core takes 1 or 2 in front by the supplier's state against the firm's).
int GetCfopDestino(const tItemRecebimento &item, const QString &ufFornecedor);

// --- the save -------------------------------------------------------------------

// A difference between the receipt and its linked order: product,
// description, restriction text.
struct tDiferencaPedido
{
    int codprod = 0;
    QString descricao;
    QString restricao;
};

// What the save asks of the person; the screen fills it, the defaults
// refuse a supplier change and ask "Deseja continuar?" after any order
// difference.
struct tInteracaoRecebimento
{
    // The supervisor release of a supplier other than the order's; the
    // supervisor's code, 0 when refused.
    std::function<int(const QString &texto)> liberaSupervisor;
    // The order differences listed; false stops the save.
    std::function<bool(int pedido, const QList<tDiferencaPedido> &diferencas)> confirmaPedido;
};

// Saves the receipt: `arquivar` true is the draft (F6), false the
// finalisation (F7, also in fiscal-adjustment mode). Returns the receipt
// number; refusals show their message and abort, a question answered "no"
// aborts silently. `r.supervisorFornecedor` keeps a release obtained.
int SalvarRecebimento(tRecebimento &r, bool arquivar, const tInteracaoRecebimento &interacao = {});

// The receipt as stored (grid and header), for the screen's reload.
tRecebimento CarregaRecebimento(int codigo);
// The cancellation reason of a receipt (empty when none).
QString MotivoCancelamentoCompra(int codigo);
// Display text of a position ("Aberto", "Fechado", "Pré-Lançada", "Cancelada").
QString TextoPosicaoCompra(const QString &posicao);

#include "fiscal/nfe/CalculoItemNf.h"

#include "frame/config/Config.h"

Currency fisco_PercentualItemNf(Currency base, Currency taxa) { return (base * taxa / Currency(100)).rounded(2); }

Currency fisco_SubtotalItemNf(Currency quant, Currency unitario, Currency desconto, bool descontoPercentual)
{
    const Currency bruto = quant * unitario;
    const Currency sub = bruto - (descontoPercentual ? fisco_PercentualItemNf(bruto, desconto) : desconto);
    return sub < Currency() ? Currency() : sub;
}

Currency fisco_BaseIcmsItemNf(Currency subtotal, Currency reducao)
{
    return reducao > Currency() ? subtotal - fisco_PercentualItemNf(subtotal, reducao) : subtotal;
}

tIcmsItemNf fisco_IcmsItemNf(Currency base, Currency aliquota, const QString &cst, Currency percDiferimento)
{
    tIcmsItemNf r;
    r.valor = fisco_PercentualItemNf(base, aliquota);
    if (cst.trimmed().mid(1, 2) == QLatin1String("51")) {
        r.diferido = fisco_PercentualItemNf(r.valor, percDiferimento);
        r.valor -= r.diferido;
    }
    return r;
}

Currency fisco_IpiItemNf(Currency base, Currency taxa, bool percentual)
{
    return percentual ? fisco_PercentualItemNf(base, taxa) : (base * taxa).rounded(2);
}

bool fisco_StItemNf(Currency subtotal, Currency frete, Currency ipi, Currency mva, Currency aliquota, Currency icmsProprio,
                    bool interestadual, const QString &cst, tStItemNf &st)
{
    if (mva <= Currency()) return false;
    const Currency proprio = subtotal + frete + ipi;
    st.base = proprio + fisco_PercentualItemNf(proprio, mva);
    // NFBelcor: that firm's interstate ST is always 17 % of the base, whatever the item's rate
    const Currency taxa = tConfig::Liga(QStringLiteral("NFBelcor")) && interestadual ? Currency(17) : aliquota;
    st.valor = fisco_PercentualItemNf(st.base, taxa) - icmsProprio;
    if (tConfig::Inteiro(QStringLiteral("fiscoEnquadrado")) == 1 && cst.trimmed() == QLatin1String("202"))
        st.valor -= fisco_PercentualItemNf(proprio, aliquota);
    return true;
}

Currency fisco_FcpItemNf(Currency base, Currency taxa) { return base > Currency() ? fisco_PercentualItemNf(base, taxa) : Currency(); }

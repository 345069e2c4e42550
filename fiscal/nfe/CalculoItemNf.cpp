#include "fiscal/nfe/CalculoItemNf.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"

#include <optional>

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
                    bool interestadual, tStItemNf &st)
{
    if (mva <= Currency()) return false;
    const Currency proprio = subtotal + frete + ipi;
    st.base = proprio + fisco_PercentualItemNf(proprio, mva);
    // NFBelcor: that firm's interstate ST is always 17 % of the base, whatever the item's rate
    st.aliquota = tConfig::Liga(QStringLiteral("NFBelcor")) && interestadual ? Currency(17) : aliquota;
    st.valor = fisco_PercentualItemNf(st.base, st.aliquota) - icmsProprio;
    return true;
}

namespace {

// The ICMS table's rate from one state to another (a state to itself: its internal rate).
std::optional<Currency> aliquotaDaTabela(const QString &origem, const QString &destino)
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT aliquota FROM sys_icmsinteruf WHERE uforigem = :o AND ufdestino = :d"),
                     {{QStringLiteral("o"), origem.trimmed().toUpper()}, {QStringLiteral("d"), destino.trimmed().toUpper()}}, &q) == 0 ||
        q.Fields(0).IsNull())
        return std::nullopt;
    return q.Fields(0).AsCurrency();
}

} // namespace

Currency fisco_AliquotaStItemNf(bool simples, const QString &ufOrigem, const QString &ufDestino, Currency aliqItem)
{
    const bool mesmoEstado = ufOrigem.trimmed().toUpper() == ufDestino.trimmed().toUpper();
    if (!simples && mesmoEstado) return aliqItem;
    return aliquotaDaTabela(ufDestino, ufDestino).value_or(aliqItem);
}

Currency fisco_IcmsProprioStItemNf(bool simples, const QString &cst, const QString &ufOrigem, const QString &ufDestino,
                                   Currency baseOperacao, Currency icmsDaLinha)
{
    if (!simples) return cst.trimmed().mid(1, 2) == QLatin1String("30") ? Currency() : icmsDaLinha;
    const bool mesmoEstado = ufOrigem.trimmed().toUpper() == ufDestino.trimmed().toUpper();
    const std::optional<Currency> taxa = aliquotaDaTabela(mesmoEstado ? ufDestino : ufOrigem, ufDestino);
    return taxa ? fisco_PercentualItemNf(baseOperacao, *taxa) : Currency();
}

Currency fisco_FcpItemNf(Currency base, Currency taxa) { return base > Currency() ? fisco_PercentualItemNf(base, taxa) : Currency(); }

/*
 * Builds the calculated texts of a sales report band and reads trimmed fields and column sums from
 * the report context for them.
 */
#include "sales/analises/ControlesRelatVendas.h"

#include <algorithm>

namespace {

constexpr double kLinha = 4.5;

} // namespace

TControleRelat &TextoRelatVendas(TFormRelat &r, TBandaRelat &banda, const QString &nome, double x, double w,
                                 std::function<QString(const RelContexto &)> texto, bool negrito, Qt::Alignment alinhamento, double y)
{
    TControleRelat &c = r.Adiciona(banda, nome, TipoControleRelat::Calculado, QString(), QRectF(x, y, w, kLinha));
    c.calculo = std::move(texto);
    c.fonte = RelFontePadrao(8, negrito);
    c.alinhamento = alinhamento | Qt::AlignVCenter;
    // A band already taller is left alone; with the default y of 0.3 the line needs 0.3 + 4.5 +
    // 0.7 = 5.5.
    banda.Height = std::max(banda.Height, y + kLinha + 0.7);
    return c;
}

QString CampoRelatVendas(const RelContexto &ctx, const char *campo) { return ctx.valor(QString::fromLatin1(campo)).toString().trimmed(); }

double SomaRelatVendas(const RelContexto &ctx, const char *campo)
{
    const int i = ctx.fonte ? ctx.fonte->indiceColuna(QString::fromLatin1(campo)) : -1;
    // A missing data source or column sums to 0.
    return i < 0 ? 0 : ctx.soma(i);
}

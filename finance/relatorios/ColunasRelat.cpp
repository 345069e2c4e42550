/*
 * Lays report columns out from left to right, adds totals under them and closes the gaps left by
 * hidden ones. SomasRelat finds each detail control by the name ColunasRelat gave it and copies
 * its left edge and width, so it has to run after the columns exist and before FechaColunas shifts
 * them.
 */
#include "finance/relatorios/ColunasRelat.h"

#include <algorithm>

QList<TControleRelat *> ColunasRelat(TFormRelat &r, double x, const QList<ColunaRelat> &cs, double altura)
{
    QList<TControleRelat *> detalhes;
    for (const ColunaRelat &c : cs) {
        const QString campo = QString::fromLatin1(c.campo);
        TControleRelat &t = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + campo, TipoControleRelat::Rotulo,
                                       QString::fromUtf8(c.titulo), QRectF(x, 0.5, c.largura, 4));
        t.fonte = RelFontePadrao(8, true);
        TControleRelat &d = r.Adiciona(r.bndDetalhe, QStringLiteral("dbt") + campo, TipoControleRelat::Campo, campo,
                                       QRectF(x, 0, c.largura, altura));
        // `t` is still used after the second Adiciona and `&d` goes to the caller, so both rely on
        // controls staying at their address while others are added.
        if (c.direita) t.alinhamento = d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        if (c.mascara) d.mascara = QString::fromLatin1(c.mascara);
        detalhes << &d;
        x += c.largura + 1;
    }
    r.bndCabecalho.Height = 5;
    if (r.bndDetalhe.Height < altura) r.bndDetalhe.Height = altura;
    return detalhes;
}

void SomasRelat(TFormRelat &r, TBandaRelat &banda, const QString &prefixo, const QStringList &campos, const QString &mascara)
{
    for (const QString &campo : campos) {
        const TControleRelat *d = r.Controle(QStringLiteral("dbt") + campo);
        if (!d) continue;
        TControleRelat &s = r.Adiciona(banda, prefixo + campo, TipoControleRelat::Expressao,
                                       QStringLiteral("SUM(") + campo + QLatin1Char(')'), QRectF(d->Left(), 0.5, d->Width(), 4));
        s.mascara = mascara;
        s.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        s.fonte = RelFontePadrao(8, true);
    }
    if (banda.Height < 5) banda.Height = 5;
}

// Repeats until the list holds no hidden control, so it ends only because AlinhaLeft deals with
// one per call. Null entries are passed over.
void FechaColunas(TFormRelat &r, QList<TControleRelat *> &colunas)
{
    while (std::any_of(colunas.cbegin(), colunas.cend(), [](const TControleRelat *c) { return c && !c->Visible; })) r.AlinhaLeft(colunas);
}

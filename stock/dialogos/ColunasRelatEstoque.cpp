/*
 * Lays out report columns from a list of descriptions, adding a title and a data field per column
 * at the same x and width so that they line up, and builds SUM expressions for the bands that
 * carry totals.
 */
#include "stock/dialogos/ColunasRelatEstoque.h"

void ColunasRelatEstoque(TFormRelat &r, std::initializer_list<ColunaRelatEstoque> colunas)
{
    for (const ColunaRelatEstoque &c : colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        // The title is still changed after the detail field has been added, so this reference must
        // stay valid across the second Adiciona.
        TControleRelat &t = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + nome, TipoControleRelat::Rotulo, QString::fromUtf8(c.titulo),
                                       QRectF(c.x, 0, c.largura, 4.5));
        t.fonte = RelFontePadrao(8, true);
        TControleRelat &d = r.Adiciona(r.bndDetalhe, QStringLiteral("edt") + nome, TipoControleRelat::Campo, QString::fromLatin1(c.campo),
                                       QRectF(c.x, 0.3, c.largura, 4));
        if (c.mascara) {
            d.mascara = QString::fromLatin1(c.mascara);
            d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
}

// A campo of "total" gives the expression "SUM(total)". The control is returned by reference so
// the caller can adjust it further.
TControleRelat &SomaRelatEstoque(TFormRelat &r, TBandaRelat &banda, const QString &nome, const QString &campo, double x,
                                 double largura, const QString &mascara)
{
    TControleRelat &s = r.Adiciona(banda, QStringLiteral("exp") + nome, TipoControleRelat::Expressao, QStringLiteral("SUM(%1)").arg(campo),
                                   QRectF(x, 0.5, largura, 4));
    s.mascara = mascara;
    s.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    s.fonte = RelFontePadrao(8, true);
    return s;
}

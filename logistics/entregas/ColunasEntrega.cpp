/*
 * Adds a heading label and a calculated detail control for each column of a delivery listing, then
 * fixes the height of both bands.
 */
#include "logistics/entregas/ColunasEntrega.h"

void ColunasEntrega(TFormRelat &r, std::initializer_list<ColunaEntrega> colunas,
                    const std::function<QString(const RelContexto &, const QByteArray &campo)> &valor, bool tituloADireita)
{
    for (const ColunaEntrega &k : colunas) {
        TControleRelat &t = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(k.campo),
                                       TipoControleRelat::Rotulo, QString::fromUtf8(k.titulo), QRectF(k.x, 0.5, k.largura, 4.5));
        t.fonte = RelFontePadrao(8, true);
        TControleRelat &d = r.Adiciona(r.bndDetalhe, QStringLiteral("qr") + QString::fromLatin1(k.campo),
                                       TipoControleRelat::Calculado, QString(), QRectF(k.x, 0.3, k.largura, 4));
        // The calculation outlives this call, so it captures its own copies of the field name and
        // of `valor` rather than references to the parameters.
        const QByteArray campo(k.campo);
        d.calculo = [campo, valor](const RelContexto &c) { return valor(c, campo); };
        if (k.direita) {
            d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            if (tituloADireita) t.alinhamento = d.alinhamento;
        }
    }
    r.bndCabecalho.Height = 5.5;
    r.bndDetalhe.Height = 4.6;
}

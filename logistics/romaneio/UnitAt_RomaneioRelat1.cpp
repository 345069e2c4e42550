/*
 * Lays out the printed load list in the constructor and leaves its variable parts to the caller.
 * Fixed labels and row fields are placed by name on the header, detail and summary bands, while
 * the address, the salesperson line and the totals are lambdas that read the row context when they
 * are calculated. The setters and the Mostra methods find their controls again by those same
 * names, so a name changed in the constructor has to change there too. They work on controls the
 * constructor already made, and the caller uses them before it prints.
 */
#include "logistics/romaneio/UnitAt_RomaneioRelat1.h"

#include "frame/core/Conversoes.h"

namespace {

constexpr double kLargura = 190;
const QString kMascara = QStringLiteral("###,###,##0.00");

// The text is printed as given, unlike campo, whose string is a column name. Vertical centring is
// always added to `al`, so callers pass just the horizontal side.
TControleRelat &texto(TFormRelat &f, TBandaRelat &b, const char *nome, const QString &t, double x, double y, double w,
                      bool negrito = false, Qt::Alignment al = Qt::AlignLeft)
{
    TControleRelat &c = f.Adiciona(b, QString::fromLatin1(nome), TipoControleRelat::Rotulo, t, QRectF(x, y, w, 4.5));
    c.fonte = RelFontePadrao(8, negrito);
    c.alinhamento = al | Qt::AlignVCenter;
    return c;
}

// Returns the control by reference so that a caller can go on setting it, as the value and weight
// columns do with their mask.
TControleRelat &campo(TFormRelat &f, TBandaRelat &b, const char *nome, const char *coluna, double x, double y, double w,
                      Qt::Alignment al = Qt::AlignLeft)
{
    TControleRelat &c = f.Adiciona(b, QString::fromLatin1(nome), TipoControleRelat::Campo, QString::fromLatin1(coluna), QRectF(x, y, w, 4.5));
    c.alinhamento = al | Qt::AlignVCenter;
    return c;
}

// A null value turns into an empty string here, so the calculated lines can join the parts without
// testing each one.
QString valorDe(const RelContexto &ctx, const char *coluna) { return ctx.valor(QString::fromLatin1(coluna)).toString().trimmed(); }

} // namespace

TFormAt_RomaneioRelat1::TFormAt_RomaneioRelat1()
{
    ChaveImpressora = QStringLiteral("RelatAtRomaneio");
    SetTitulo(QStringLiteral("Romaneio de Entrega"));

    TBandaRelat &c = bndCabecalho;
    texto(*this, c, "lblTransport", QStringLiteral("Transportadora:"), 0, 0.5, 24, true);
    texto(*this, c, "getTransport", QString(), 25, 0.5, 70);
    texto(*this, c, "lblRota", QStringLiteral("Rota:"), 100, 0.5, 10, true);
    texto(*this, c, "getRota", QString(), 111, 0.5, 79);
    texto(*this, c, "lblObs", QStringLiteral("Observação:"), 0, 5, 20, true);
    texto(*this, c, "getObs", QString(), 21, 5, 169);
    // Spans the three receipt columns below it: it starts at 136 like Dinheiro and its width of 54
    // ends at 190, where Carteira (172 + 18) ends too.
    texto(*this, c, "lblRecebimento", QStringLiteral("R e c e b i m e n t o"), 136, 9.5, 54, true, Qt::AlignHCenter);
    texto(*this, c, "lblNumero", QStringLiteral("Número"), 0, 14, 16, true);
    texto(*this, c, "lblCliente", QStringLiteral("Cliente"), 17, 14, 60, true);
    texto(*this, c, "lblValor", QStringLiteral("Valor"), 78, 14, 20, true, Qt::AlignRight);
    texto(*this, c, "lblPeso", QStringLiteral("Peso"), 99, 14, 16, true, Qt::AlignRight);
    texto(*this, c, "lblTipo", QStringLiteral("Tipo"), 117, 14, 18, true);
    texto(*this, c, "lblDinheiro", QStringLiteral("Dinheiro"), 136, 14, 17, true);
    texto(*this, c, "lblCheque", QStringLiteral("Cheque"), 154, 14, 17, true);
    texto(*this, c, "lblCarteira", QStringLiteral("Carteira"), 172, 14, 18, true);

    TBandaRelat &d = bndDetalhe;
    // Each column repeats the x and width of its heading in the header band; move both together.
    // Valor, for example, takes 78 to 98 in both bands and Peso starts at 99.
    campo(*this, d, "getNumero", "NUMERO", 0, 0.5, 16);
    campo(*this, d, "getNome", "NOME", 17, 0.5, 60);
    campo(*this, d, "getValor", "VALOR", 78, 0.5, 20, Qt::AlignRight).mascara = kMascara;
    campo(*this, d, "getPeso", "PESOBRUTO", 99, 0.5, 16, Qt::AlignRight).mascara = kMascara;
    campo(*this, d, "getTipo", "PLANOVENDA", 117, 0.5, 18);
    // the receipt boxes, left empty for the driver
    for (auto [nome, x] : {std::pair{"boxDinheiro", 136.0}, std::pair{"boxCheque", 154.0}, std::pair{"boxCarteira", 172.0}})
        texto(*this, d, nome, QStringLiteral("[            ]"), x, 0.5, 17);
    TControleRelat &end = Adiciona(d, QStringLiteral("getEndereco"), TipoControleRelat::Calculado, QString(), QRectF(17, 5, 173, 4.5));
    // The separators are fixed, so a row without a district prints two dashes in a row between
    // address and city.
    end.calculo = [](const RelContexto &ctx) {
        return valorDe(ctx, "ENDERECO") + QStringLiteral(" - ") + valorDe(ctx, "BAIRRO") + QStringLiteral(" - ") + valorDe(ctx, "CIDADE");
    };
    TControleRelat &ven = Adiciona(d, QStringLiteral("getVendedor"), TipoControleRelat::Calculado, QString(), QRectF(17, 9.5, 173, 4.5));
    ven.calculo = [](const RelContexto &ctx) {
        // Payment is the one optional part: when it is blank its label goes as well, while the
        // phone label and its slash stay.
        const QString pagto = valorDe(ctx, "FormaPagto");
        return QStringLiteral("Vendedor: ") + valorDe(ctx, "VENDEDOR") + QStringLiteral("  |  Telefone: ") + valorDe(ctx, "Fone1") +
               QStringLiteral(" / ") + valorDe(ctx, "Fone2") + (pagto.isEmpty() ? QString() : QStringLiteral(" | Pagamento: ") + pagto);
    };
    // Room for the three lines of a document: the last one starts at 9.5 and is 4.5 high, so it
    // ends at 14.
    d.Height = 15;

    TBandaRelat &s = bndSumario;
    TControleRelat &total = Adiciona(s, QStringLiteral("getTotal"), TipoControleRelat::Calculado, QString(), QRectF(0, 2, 77, 4.5));
    total.fonte = RelFontePadrao(8, true);
    // Counts rows, not distinct documents: 12 rows give "Total em 12 Registro(s): ".
    total.calculo = [](const RelContexto &ctx) { return QStringLiteral("Total em ") + QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s): "); };
    // Makes the calculation of one column's total. The inner lambda owns its copy of the column
    // name because it runs long after the constructor has returned. Without a data source, or when
    // the column is not in it, the index is -1 and the total prints blank instead of a zero.
    auto soma = [](const char *coluna) {
        return [c = QString::fromLatin1(coluna)](const RelContexto &ctx) {
            const int i = ctx.fonte ? ctx.fonte->indiceColuna(c) : -1;
            return i < 0 ? QString() : FormataNumeroMascara(kMascara, ctx.soma(i));
        };
    };
    // Sits under the value column (78, width 20), as the weight total sits under its own (99,
    // width 16), with the same right alignment so the digits line up.
    TControleRelat &sv = Adiciona(s, QStringLiteral("getTotalValor"), TipoControleRelat::Calculado, QString(), QRectF(78, 2, 20, 4.5));
    sv.fonte = RelFontePadrao(8, true);
    sv.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    sv.calculo = soma("VALOR");
    TControleRelat &sp = Adiciona(s, QStringLiteral("getTotalPeso"), TipoControleRelat::Calculado, QString(), QRectF(99, 2, 16, 4.5));
    sp.fonte = RelFontePadrao(8, true);
    sp.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    sp.calculo = soma("PESOBRUTO");
    texto(*this, s, "lblLinhaAssinatura", QString(50, QLatin1Char('_')), 60, 16, 80, false, Qt::AlignHCenter);
    texto(*this, s, "lblAssinatura", QStringLiteral("Assinatura do Motorista"), 60, 20.5, 80, false, Qt::AlignHCenter);
}

void TFormAt_RomaneioRelat1::SetTransportadora(const QString &t) { Controle(QStringLiteral("getTransport"))->texto = t; }
void TFormAt_RomaneioRelat1::SetRota(const QString &t) { Controle(QStringLiteral("getRota"))->texto = t; }
void TFormAt_RomaneioRelat1::SetObs(const QString &t) { Controle(QStringLiteral("getObs"))->texto = t; }

// Heading, row field and total are switched together, or a total would stand without its column.
// Only Visible changes here, so the other columns keep their positions and the space stays empty.
void TFormAt_RomaneioRelat1::MostraValor(bool mostra)
{
    for (const char *n : {"lblValor", "getValor", "getTotalValor"}) Controle(QString::fromLatin1(n))->Visible = mostra;
}

// Takes the spaced heading, the three column labels and the three boxes as one block; one left out
// of this list would stay on the paper alone.
void TFormAt_RomaneioRelat1::MostraRecebimento(bool mostra)
{
    for (const char *n : {"lblRecebimento", "lblDinheiro", "lblCheque", "lblCarteira", "boxDinheiro", "boxCheque", "boxCarteira"})
        Controle(QString::fromLatin1(n))->Visible = mostra;
}

void TFormAt_RomaneioRelat1::MostraPeso(bool mostra)
{
    for (const char *n : {"lblPeso", "getPeso", "getTotalPeso"}) Controle(QString::fromLatin1(n))->Visible = mostra;
}

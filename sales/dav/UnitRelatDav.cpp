/*
 * Lays out a sale's auxiliary document on A4 or A5 from a query that repeats the header data on
 * each item row. The constructor copies the rows into fonte_, adds up the subtotal and reads the
 * issuer block from the first row. The caller then fills in the public labels, and Gera builds the
 * page header, detail and summary bands from them. Both paper sizes share the same band code and
 * differ in the column table, the font size and a few a5_ branches. Labels have to be set before
 * Gera is called, because it copies the title at once and the bands read the rest.
 */
#include "sales/dav/UnitRelatDav.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"

namespace {

// Money of the bands ("###,###,##0.00").
QString valor(Currency v) { return RelFormataMoeda(v.toDouble(), 2); }

// "0.000": three decimals, no grouping.
QString quant3(Currency v) { return v.toDecimalText(3).replace(u'.', u','); }

// The quantity as stored: the decimals it has, none when whole.
QString quantComoGuardada(Currency v)
{
    // Starts from three decimals and cuts from the right while a decimal point is present: "2.500"
    // becomes "2,5" and "3.000" becomes "3". The test for the point ends the loop there, so the
    // zero of "10" survives.
    QString t = v.toDecimalText(3);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', u',');
}

// A cell that already holds a Currency is taken as it is; another type goes through the general
// conversion.
Currency moeda(const QVariant &v)
{
    return v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>() : Currency::fromVariant(v);
}

// Left edges of the columns in millimetres. A column's width is the next edge minus its own, so
// the fields must stay in ascending order, and fim closes the last column.
struct Colunas
{
    double item, codigo, descricao, posicao, un, quant, unitario, desconto, acrescimo, subtotal, fim;
};

// A4: 190 mm of usable width; A5: 128 mm.
const Colunas kA4{0, 10, 25, 95, 110, 118, 134, 150, 163, 176, 190};
// A5 gives the position mark no room: posicao equals un (62), so the description runs from 17 to
// 62, which is 45 mm. The detail band treats the mark as empty on this paper to match.
const Colunas kA5{0, 7, 17, 62, 62, 68, 78, 90, 102, 114, 128};

// Collects the texts of one band in a normal and a bold font of the same size. It does not track
// height: whoever fills the block must set b.alturaMm before returning it.
class Bloco
{
public:
    explicit Bloco(double pontos) : fonte_(RelFontePadrao(pontos)), negrito_(RelFontePadrao(pontos, true)) {}
    void texto(double x, double y, double w, const QString &t, bool negrito = false,
               Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, double h = 4)
    {
        b << RelTexto(QRectF(x, y, w, h), t, negrito ? negrito_ : fonte_, a);
    }
    RelBloco b;

private:
    QFont fonte_, negrito_;
};

} // namespace

TFormRelatDav::TFormRelatDav(TDataSet &dados, bool a5) : a5_(a5)
{
    // Columns are declared first, in field order, because each row below is added as a plain list
    // of values matched by position.
    for (int c = 0; c < dados.FieldCount(); ++c)
        fonte_.adicionaColuna(RelColuna{dados.Fields(c).FieldName()});
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QVariantList linha;
        for (int c = 0; c < dados.FieldCount(); ++c)
            linha << dados.Fields(c).Value();
        fonte_.adicionaLinha(linha);
        // FATORTOT weights each row in the printed subtotal: 100,00 with factor 1 adds 100,00, and
        // with factor 0 adds nothing, although the row still appears in the detail.
        subtotal_ += dados.FieldByName(QStringLiteral("SUBTOTAL")).AsCurrency() *
                     dados.FieldByName(QStringLiteral("FATORTOT")).AsCurrency();
    }
    // An empty query leaves the issuer labels blank, since there is no row to read them from.
    if (dados.IsEmpty()) return;
    // The copy loop stopped past the last row, so the cursor goes back before campo reads the
    // branch columns from the current row.
    dados.First();

    auto campo = [&](const char *nome) { return dados.FieldByName(QLatin1String(nome)).AsString().trimmed(); };
    lblNomeFil = campo("NOMEFIL");
    lblFantasiaFil = campo("FANTASIAFIL");
    lblEnderecoFil = campo("ENDERECOFIL") + QStringLiteral(" Nº ") + campo("NUMEROFIL") + campo("COMPTOFIL") +
                     QStringLiteral(" - ") + campo("BAIRROFIL");
    lblCepFil = QStringLiteral("CEP: ") + campo("CEPFIL") + QStringLiteral(" - ") + campo("CIDADEFIL") + QStringLiteral("/") +
                campo("UFFIL");
    lblFoneFil = QStringLiteral("TEL.: ") + campo("FONEFIL");
    lblFaxFil = QStringLiteral("FAX: ") + campo("FAXFIL");
    lblEmailFil = QStringLiteral("E-MAIL: ") + campo("EMAILFIL").toLower();
    lblCnpjFil = QStringLiteral("CNPJ: ") + campo("CNPJFIL") + QStringLiteral("      INSC.EST.: ") + campo("INSCESTFIL");
}

// The bands capture this, so the labels, fonte_ and subtotal_ are read from the form itself. The
// column table and the measures are captured by value. The form must therefore exist while the
// bands run.
RelDocumento TFormRelatDav::Gera() const
{
    const Colunas &k = a5_ ? kA5 : kA4;
    const double pontos = a5_ ? 6.5 : 8;
    const double largura = k.fim;
    const double meio = a5_ ? 70 : 110;

    RelBandas r;
    r.titulo = lblTitulo;
    r.papel = a5_ ? RelPapel::A5() : RelPapel::A4();
    r.fonte = &fonte_;

    // y is a running position in millimetres, usually advanced 4 per line. The right half starts
    // at meio, with 35 mm for the caption and the remainder for the value: 45 mm on A4 (190 - 110
    // - 35) and 23 mm on A5 (128 - 70 - 35).
    r.cabecalhoPagina = [this, k, pontos, largura, meio](const RelContexto &) {
        Bloco b(pontos);
        b.b << RelTexto(QRectF(0, 0, largura, 6), lblTitulo, RelFontePadrao(pontos + 3, true), Qt::AlignCenter);
        b.b << RelTexto(QRectF(0, 6, largura, 4),
                        QStringLiteral("NÃO É DOCUMENTO FISCAL - NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA - "
                                       "NÃO COMPROVA PAGAMENTO"),
                        RelFontePadrao(pontos - 1.5, true), Qt::AlignCenter, true);
        b.b << RelLinha(0, 10.5, largura, 10.5);
        double y = 11;
        b.texto(0, y, meio, QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE:"), true);
        b.texto(meio, y, largura - meio, lblNumero, true);
        y += 4;
        b.texto(0, y, meio, lblNomeFil);
        b.texto(meio, y, 35, QStringLiteral("CONDIÇÃO PAGAMENTO:"), true);
        b.texto(meio + 35, y, largura - meio - 35, getCondicao);
        y += 4;
        b.texto(0, y, meio, lblFantasiaFil);
        b.texto(meio, y, 35, QStringLiteral("DATA EMISSÃO:"), true);
        b.texto(meio + 35, y, largura - meio - 35, getEmissao);
        y += 4;
        b.texto(0, y, meio, lblEnderecoFil);
        if (vendedorVisivel) {
            b.texto(meio, y, 35, QStringLiteral("VENDEDOR:"), true);
            b.texto(meio + 35, y, largura - meio - 35, getVendedor);
        }
        // Advances even with the salesperson hidden, because the issuer's address sits on the same
        // line at the left.
        y += 4;
        for (const QString &l : {lblCepFil, lblFoneFil, lblFaxFil, lblEmailFil, lblCnpjFil}) {
            b.texto(0, y, meio, l);
            y += 4;
        }
        b.b << RelLinha(0, y + 0.5, largura, y + 0.5);
        y += 1;
        b.texto(0, y, largura, QStringLiteral("IDENTIFICAÇÃO DO DESTINATÁRIO:"), true);
        y += 4;
        b.texto(0, y, 14, QStringLiteral("NOME:"), true);
        b.texto(14, y, largura - 14, getNome);
        y += 4;
        // A5 prints the address across the full width without a caption and leaves out the CEP,
        // phone and e-mail lines, so the header is 12 mm shorter there.
        if (a5_) {
            b.texto(0, y, largura, getEndereco);
            y += 4;
        } else {
            b.texto(0, y, 14, QStringLiteral("END.:"), true);
            b.texto(14, y, largura - 14, getEndereco);
            y += 4;
            b.texto(0, y, 14, QStringLiteral("CEP:"), true);
            b.texto(14, y, largura - 14, getCep);
            y += 4;
            b.texto(0, y, 14, QStringLiteral("FONE:"), true);
            b.texto(14, y, largura - 14, getFone);
            y += 4;
            b.texto(0, y, 14, QStringLiteral("E-MAIL:"), true);
            b.texto(14, y, largura - 14, getEmail);
            y += 4;
        }
        b.texto(0, y, 14, lblDocumento.trimmed(), true);
        b.texto(14, y, largura - 14, getDocumento);
        y += 4;
        b.texto(0, y, largura, QStringLiteral("OBSERVAÇÕES:"), true);
        y += 4;
        // The box height follows the line breaks in the note, between one and four lines: two
        // breaks make three lines and 12 mm, an empty note still takes 4 mm, and six lines are
        // held to 16 mm.
        const int linhasObs = std::max(1, int(memObs.count(u'\n')) + 1);
        b.b << RelTexto(QRectF(0, y, largura, 4.0 * std::min(linhasObs, 4)), memObs, RelFontePadrao(pontos),
                        Qt::AlignLeft | Qt::AlignTop, true);
        y += 4.0 * std::min(linhasObs, 4);
        b.texto(0, y, largura, QStringLiteral("NÚMERO DO DOCUMENTO FISCAL: 000000"), true);
        y += 4;
        b.b << RelLinha(0, y + 0.5, largura, y + 0.5);
        y += 1;
        const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
        // The headings use the same column edges as the detail band, which keeps them above their
        // values. A change to the widths belongs in the tables, not here.
        b.texto(k.item, y, k.codigo - k.item, QStringLiteral("ITEM"), true);
        b.texto(k.codigo, y, k.descricao - k.codigo, QStringLiteral("CÓDIGO"), true);
        b.texto(k.descricao, y, k.un - k.descricao, QStringLiteral("DESCRIÇÃO"), true);
        b.texto(k.un, y, k.quant - k.un, QStringLiteral("UN."), true);
        b.texto(k.quant, y, k.unitario - k.quant, a5_ ? QStringLiteral("QTDE.") : QStringLiteral("QUANTIDADE"), true, dir);
        b.texto(k.unitario, y, k.desconto - k.unitario, a5_ ? QStringLiteral("UNITÁRIO") : QStringLiteral("VL.UNITÁRIO"),
                true, dir);
        b.texto(k.desconto, y, k.acrescimo - k.desconto, QStringLiteral("DESCTO."), true, dir);
        b.texto(k.acrescimo, y, k.subtotal - k.acrescimo, QStringLiteral("ACRÉS."), true, dir);
        b.texto(k.subtotal, y, k.fim - k.subtotal, QStringLiteral("SUBTOTAL"), true, dir);
        y += 4;
        b.b << RelLinha(0, y + 0.3, largura, y + 0.3);
        // Only known at this point, since the paper size and the note's length both move y.
        b.b.alturaMm = y + 1;
        return b.b;
    };

    r.detalhe = [this, k, pontos](const RelContexto &c) {
        Bloco b(pontos);
        const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
        b.texto(k.item, 0, k.codigo - k.item, QStringLiteral("%1").arg(c.valor(QStringLiteral("SEQ")).toInt(), 3, 10, QLatin1Char('0')));
        b.texto(k.codigo, 0, k.descricao - k.codigo, c.valor(QStringLiteral("CODPROD")).toString().trimmed());
        // the name ends where a position mark begins, else it takes the mark's room too
        const QString marca = a5_ ? QString() : c.valor(QStringLiteral("POSICITEM")).toString().trimmed();
        // On A4 the name gets 70 mm (25 to 95) beside a mark and 85 mm (25 to 110) without one.
        const double fimNome = marca.isEmpty() ? k.un : k.posicao;
        b.texto(k.descricao, 0, fimNome - k.descricao, c.valor(QStringLiteral("NOMEITEM")).toString().trimmed());
        if (!marca.isEmpty()) b.texto(k.posicao, 0, k.un - k.posicao, marca);
        b.texto(k.un, 0, k.quant - k.un, c.valor(QStringLiteral("UN")).toString().trimmed());
        const Currency q = moeda(c.valor(QStringLiteral("QUANT")));
        // The A5 quantity column is 10 mm wide against 16 mm on A4, so 2.5 prints as "2,5" there
        // and as "2,500" on A4.
        b.texto(k.quant, 0, k.unitario - k.quant, a5_ ? quantComoGuardada(q) : quant3(q), false, dir);
        b.texto(k.unitario, 0, k.desconto - k.unitario, valor(moeda(c.valor(QStringLiteral("UNITARIO")))), false, dir);
        b.texto(k.desconto, 0, k.acrescimo - k.desconto, valor(moeda(c.valor(QStringLiteral("DESCITEM")))), false, dir);
        b.texto(k.acrescimo, 0, k.subtotal - k.acrescimo, valor(moeda(c.valor(QStringLiteral("ACRESITEM")))), false, dir);
        b.texto(k.subtotal, 0, k.fim - k.subtotal, valor(moeda(c.valor(QStringLiteral("SUBTOTAL")))), false, dir);
        b.b.alturaMm = 4;
        return b.b;
    };

    r.resumo = [this, pontos, largura](const RelContexto &) {
        Bloco b(pontos);
        b.b << RelLinha(0, 0.5, largura, 0.5);
        const double x = largura - 60;
        const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
        double y = 1;
        // Only the subtotal is calculated by this class. Discount, surcharge and total are printed
        // as the texts the caller supplied, so nothing here checks that the four figures agree.
        const QList<QPair<QString, QString>> linhas{{QStringLiteral("SUBTOTAL:"), valor(subtotal_)},
                                                    {QStringLiteral("DESCONTO:"), getDesconto},
                                                    {QStringLiteral("ACRÉSCIMO:"), getAcrescimo},
                                                    {QStringLiteral("TOTAL:"), getTotal}};
        for (const auto &l : linhas) {
            b.texto(x, y, 30, l.first, true);
            b.texto(x + 30, y, 30, l.second, l.first == QLatin1String("TOTAL:"), dir);
            y += 4;
        }
        b.texto(0, y + 1, largura, QStringLiteral("É vedada a autenticação deste documento."), false, Qt::AlignCenter);
        b.b.alturaMm = y + 6;
        return b.b;
    };
    return r.gera();
}

/*
 * Lays out the prepared slips and shows, prints or saves them. The title's print operations call
 * documentoDoLote, which has Montar turn each record into one block, drawn through Formulario as a
 * standard slip or a carnê slip, and RelDistribui places the blocks on A4 pages. Positions are in
 * millimetres from the block's top left corner, with `y` moving down section by section. The
 * document has to be built before the records are emptied, because the blocks are made from them.
 */
#include "bank_slips/BolLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "bank_slips/BolErro.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/BolTitulo.h"
#include "frame/reportengine/RelVisualizador.h"

namespace {

// The form is drawn in units of 1/96 inch.
constexpr double kMmPorUnidade = 25.4 / 96.0;
// 96 units make 25.4 mm, so mm(764), the width of the standard slip, is about 202.1 mm.
constexpr double mm(double unidades) { return unidades * kMmPorUnidade; }

// Marks the cut lines, in corte and at the foot of the carnê stub.
const QString kTesoura = QStringLiteral("\u2702");

// `texto` cut with "…" to fit `larguraMm` in the slip's font, so a long
// name stays inside its box instead of running over the next label.
// Measured at a fixed high resolution, as the report engine lays out text.
QString CaberNaLargura(const QString &texto, double larguraMm, double pt, bool negrito)
{
    // A one-pixel image that serves only as a measuring device of 1200 dots per inch (47244 per
    // metre). It is built on the first call and kept.
    static const QImage referencia = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(1200.0 / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    // Size and weight must be those the text is later drawn with, or the cut would be made for
    // another width.
    QFont fonte = RelFontePadrao(pt, negrito);
    fonte.setStyleStrategy(QFont::StyleStrategy(fonte.styleStrategy() | QFont::PreferNoShaping));
    const QFontMetricsF fm(fonte, &referencia);
    // The width goes from millimetres to dots of the measuring device: 93.4 mm, the inside of a 95
    // mm box, is about 4412.6 dots.
    return fm.elidedText(texto, Qt::ElideRight, larguraMm * 1200.0 / 25.4);
}

// One slip or strip under construction: boxes with a small caption on top
// and the field's value under it.
class Formulario
{
public:
    // Height comes before width here. `dados` is kept by reference and must outlive the form. The
    // width set here is what cabecalho and corte draw up to.
    Formulario(const TBolDadosImpressao &dados, int registro, double altura, double largura)
        : m_dados(dados), m_registro(registro)
    {
        m_bloco.alturaMm = altura;
        m_bloco.larguraMm = largura;
    }

    // The name must be spelled as in TBolDadosImpressao::Campos(); an unknown one gives an empty
    // text, so a typing error shows up as a blank box and not as a failure.
    QString campo(const char *nome) const { return m_dados.Texto(m_registro, QString::fromLatin1(nome)); }

    // Draws the text as given, without shortening it. Where a value must not pass its box, the
    // caller runs it through CaberNaLargura first, as caixa does.
    void texto(const QRectF &r, const QString &t, double pt = 8, bool negrito = false,
               Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter, bool quebra = false)
    {
        m_bloco << RelTexto(r, t, RelFontePadrao(pt, negrito), al, quebra);
    }

    // A ruled box with its caption and value.
    void caixa(double x, double y, double w, double h, const QString &rotulo, const QString &valor,
               Qt::Alignment al = Qt::AlignLeft, bool negrito = false, double pt = 7.5)
    {
        // The caption takes the top 3 mm and the value the rest: in a box 8 mm high the value gets
        // 4.9 mm, starting 2.9 mm down. The 0.8 mm on each side keeps both clear of the rules.
        m_bloco << RelRetangulo(QRectF(x, y, w, h), 0.15);
        texto(QRectF(x + 0.8, y + 0.2, w - 1.6, 2.8), rotulo, 5);
        // `al` gives the horizontal side only; the vertical centring is added here. The value is
        // measured with the same width, size and weight it is drawn with.
        texto(QRectF(x + 0.8, y + 2.9, w - 1.6, h - 3.1), CaberNaLargura(valor, w - 1.6, pt, negrito), pt, negrito, al | Qt::AlignVCenter);
    }

    void logo(const QRectF &r)
    {
        // ImagemBanco holds an index into ImageList() as text. When it is not a number, is out of
        // range or points to an empty slot, the space stays blank and the slip is still made.
        bool ok = false;
        const int indice = campo("ImagemBanco").toInt(&ok);
        const QList<QImage> &logos = TFrmBolLayout::ImageList();
        if (ok && indice >= 0 && indice < logos.size() && !logos.at(indice).isNull())
            m_bloco << RelImagem(r, logos.at(indice), RelAjusteImagem::Proporcional);
    }

    // The bank number between two thick rules, as slips show it.
    void cabecalho(double y, double larguraLogo, const QString &direita, double ptDireita, const QString &titulo = {})
    {
        // The positions follow from the logo's width. With 44 mm the number sits between 45 and
        // 65, the rules at 44.5 and 65.5, and the text on the right runs from 67 to the edge.
        const double largura = m_bloco.larguraMm;
        logo(QRectF(0, y, larguraLogo, 9));
        texto(QRectF(larguraLogo + 1, y, 20, 9), campo("NumeroBanco"), 13, true, Qt::AlignCenter);
        m_bloco << RelLinha(larguraLogo + 0.5, y + 1, larguraLogo + 0.5, y + 9, 0.5);
        m_bloco << RelLinha(larguraLogo + 21.5, y + 1, larguraLogo + 21.5, y + 9, 0.5);
        const double x = larguraLogo + 23;
        // With a title the 9 mm are shared, 4 for the title and 5 for the text under it; without
        // one the text has the full height.
        if (!titulo.isEmpty()) {
            texto(QRectF(x, y, largura - x, 4), titulo, 7, true, Qt::AlignRight | Qt::AlignVCenter);
            texto(QRectF(x, y + 4, largura - x, 5), direita, ptDireita, true, Qt::AlignRight | Qt::AlignVCenter);
        } else {
            texto(QRectF(x, y, largura - x, 9), direita, ptDireita, true, Qt::AlignRight | Qt::AlignVCenter);
        }
    }

    void corte(double y)
    {
        // The dashes start at 6 mm, leaving the first 5 mm for the scissors, which are centred on
        // the line.
        m_bloco << RelLinha(6, y, m_bloco.larguraMm, y, 0.2, Qt::DashLine);
        texto(QRectF(0, y - 2.5, 5, 5), kTesoura, 9, false, Qt::AlignCenter);
    }

    void instrucoes(const QRectF &r, double pt)
    {
        m_bloco << RelRetangulo(r, 0.15);
        texto(QRectF(r.x() + 0.8, r.y() + 0.2, r.width() - 1.6, 2.8),
              QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"), 5);
        // Line ends are made uniform first, so that one test finds the final break whether it came
        // as CR LF or as LF. One final break is removed; further blank lines stay.
        QString t = campo("Instrucoes");
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (t.endsWith(u'\n'))
            t.chop(1);
        texto(QRectF(r.x() + 0.8, r.y() + 3.2, r.width() - 1.6, r.height() - 3.4), t, pt, false, Qt::AlignLeft | Qt::AlignTop, true);
    }

    // Payer block: name, address, city, inscription, write-off code, guarantor.
    void pagador(double x, double y, double w, const QString &rotuloCpf, const char *campoBaixa)
    {
        // The height is fixed at 17 mm. The callers move `y` down by the same 17, and the receipt
        // sets two boxes of 8.5 beside the block, so a change here has to be made there too.
        const double h = 17;
        m_bloco << RelRetangulo(QRectF(x, y, w, h), 0.15);
        texto(QRectF(x + 0.8, y + 0.3, 14, 3.5), QStringLiteral("Pagador:"), 6);
        // The left column ends at 62% of the width, where the inscription begins. In a block 150
        // mm wide that is 93 mm, which leaves the name 78 mm after its label.
        texto(QRectF(x + 15, y + 0.3, w * 0.62 - 15, 3.5), CaberNaLargura(campo("NomeSacado"), w * 0.62 - 15, 7.5, true), 7.5, true);
        texto(QRectF(x + w * 0.62, y + 0.3, w * 0.38 - 1, 3.5), rotuloCpf + QStringLiteral("  ") + campo("CpfCnpjSacado"), 6.5);
        texto(QRectF(x + 15, y + 4, w - 16, 3.5), campo("EnderecoSacado"), 7);
        texto(QRectF(x + 15, y + 7.5, w * 0.62 - 15, 3.5), campo("CidadeSacado"), 7);
        // The caller chooses the field shown as the write-off code: CodigoBaixa on the
        // compensation slip, NossoNumero on the payer's receipt and the carnê.
        texto(QRectF(x + w * 0.62, y + 7.5, w * 0.38 - 1, 3.5), QStringLiteral("Código de Baixa  ") + campo(campoBaixa), 6.5);
        texto(QRectF(x + 0.8, y + 12, 22, 3.5), QStringLiteral("Sacador Avalista:"), 6);
        texto(QRectF(x + 23, y + 12, w - 24, 3.5), campo("SacadorAvalista"), 7);
    }

    // The barcode picture at its own size (one pixel per 1/96 inch), drawn
    // as solid bars so that print and PDF keep its edges sharp.
    void codigoBarra(double x, double y, double w, double h)
    {
        const QImage img = m_dados.CodigoBarra(m_registro);
        if (img.isNull())
            return;
        // The picture is captured by value, so the drawing does not depend on the records, which
        // Visualizar and Imprimir empty before the document is shown or printed. QImage shares its
        // pixels, so the copy is cheap.
        m_bloco << RelDesenho(QRectF(x, y, w, h), [img](QPainter &p, const QRectF &r) {
            const double px = kMmPorUnidade;
            // A picture 50 pixels high gives bars of about 13.2 mm. The box can lower them but
            // does not stretch them.
            const double altura = std::min(r.height(), img.height() * px);
            for (int xi = 0; xi < img.width();) {
                // Only the top row is read, since GerarImagem draws its bars over the full height.
                // A grey value under 128 counts as bar.
                if (qGray(img.pixel(xi, 0)) >= 128) {
                    ++xi;
                    continue;
                }
                int fim = xi;
                // Neighbouring dark columns become one rectangle, so a wide bar of 3 pixels is a
                // single piece of about 0.79 mm without seams inside.
                while (fim < img.width() && qGray(img.pixel(fim, 0)) < 128)
                    ++fim;
                p.fillRect(QRectF(r.x() + xi * px, r.y(), (fim - xi) * px, altura), Qt::black);
                xi = fim;
            }
        });
    }

    RelBloco &bloco() { return m_bloco; }

private:
    const TBolDadosImpressao &m_dados;
    int m_registro;
    RelBloco m_bloco;
};

// Five parts stacked on a block of about 202.1 by 278.1 mm: delivery receipt, cut, payer's
// receipt, cut and compensation slip. The heights are fixed, so making one row taller pushes down
// what follows it; the barcode starts at 252 mm and its bars end near 265.
RelBloco boletoPadrao(const TBolDadosImpressao &d, int registro)
{
    const double W = mm(764);
    Formulario f(d, registro, mm(1051), W);
    const double direita = 150;   // column of the right-hand boxes
    // What is left beside the 150 mm column, about 52.1 mm. The rows on the left have to add up to
    // 150 to meet it.
    const double wd = W - direita;

    // 1. Delivery receipt.
    double y = 0;
    f.cabecalho(y, 44, QStringLiteral("Comprovante de Entrega"), 10);
    y = 10;
    f.caixa(0, y, 95, 8, QStringLiteral("Beneficiário"), f.campo("NomeCedente"));
    f.caixa(95, y, 45, 8, QStringLiteral("Agência/Código Beneficiário"), f.campo("CodigoCedente"), Qt::AlignRight);
    f.caixa(0, y + 8, 95, 8, QStringLiteral("Pagador"), f.campo("NomeSacado"));
    f.caixa(95, y + 8, 45, 8, QStringLiteral("Nosso Número"), f.campo("NossoNumero"), Qt::AlignRight);
    f.caixa(0, y + 16, 30, 8, QStringLiteral("Vencimento"), f.campo("DataVencimento"));
    f.caixa(30, y + 16, 45, 8, QStringLiteral("Número do Documento"), f.campo("NumeroDocumento"));
    f.caixa(75, y + 16, 20, 8, QStringLiteral("Espécie"), QStringLiteral("R$"));
    f.caixa(95, y + 16, 45, 8, QStringLiteral("Valor do Documento"), f.campo("ValorDocumento"), Qt::AlignRight);
    // The boxes of this row carry a caption and no value; they are left blank on the paper.
    f.caixa(0, y + 24, 55, 8, QStringLiteral("Recebi(emos) o bloqueto"), QString());
    f.caixa(55, y + 24, 20, 8, QStringLiteral("Data"), QString());
    f.caixa(75, y + 24, 35, 8, QStringLiteral("Assinatura"), QString());
    f.caixa(110, y + 24, 12, 8, QStringLiteral("Data"), QString());
    f.caixa(122, y + 24, 18, 8, QStringLiteral("Entregador"), QString());
    f.bloco() << RelRetangulo(QRectF(140, y, W - 140, 32), 0.15);
    f.texto(QRectF(141, y + 0.3, W - 142, 3), QStringLiteral("Motivos de não entrega"), 6, true);
    const QStringList motivos = {QStringLiteral("(   ) Mudou-se"), QStringLiteral("(   ) Endereço insuficiente"),
                                 QStringLiteral("(   ) Recusado"), QStringLiteral("(   ) Não existe n.º indicado"),
                                 QStringLiteral("(   ) Desconhecido"), QStringLiteral("(   ) Falecido"),
                                 QStringLiteral("(   ) Ausente"), QStringLiteral("(   ) Outros (especificar)"),
                                 QStringLiteral("(   ) Não procurado")};
    // Two columns, filled row by row: reason 7, "Outros", falls in the right column of the fourth
    // row, and reason 8 in the left column of the fifth.
    for (int i = 0; i < motivos.size(); ++i)
        f.texto(QRectF(141 + (i % 2) * 30.5, y + 3.6 + (i / 2) * 4.6, 30.5, 4.2), motivos[i], 5.5);
    // Sits in the free right-hand place of the fifth row, just under "Outros", as the space to
    // specify it. A tenth reason would land on top of it.
    f.texto(QRectF(171.5, y + 22, 30, 4), QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"), 5.5);
    f.caixa(0, y + 32, direita, 8, QStringLiteral("Local de Pagamento"), f.campo("LocalPagamento"));
    f.caixa(direita, y + 32, wd, 8, QStringLiteral("Data do Processamento"), f.campo("DataProcessamento"), Qt::AlignRight);

    // 2. Cut.
    f.corte(y + 44);

    // 3. Payer's receipt.
    y = 58;
    f.cabecalho(y, 44, f.campo("LinhaDigitavel"), 9, QStringLiteral("Recibo do Pagador"));
    y += 10;
    f.caixa(0, y, 110, 8, QStringLiteral("Beneficiário"), f.campo("NomeCedente"));
    f.caixa(110, y, 40, 8, QStringLiteral("CPF / CNPJ"), f.campo("CpfCnpjCedente"));
    f.caixa(direita, y, wd, 8, QStringLiteral("Vencimento"), f.campo("DataVencimento"), Qt::AlignRight, true);
    y += 8;
    f.caixa(0, y, direita, 8, QStringLiteral("Endereço Beneficiário/Sacador Avalista"), f.campo("EnderecoCedente"));
    f.caixa(direita, y, wd, 8, QStringLiteral("Agência / Código Beneficiário"), f.campo("CodigoCedente"), Qt::AlignRight);
    y += 8;
    f.caixa(0, y, direita, 8, QStringLiteral("Local de Pagamento"), f.campo("LocalPagamento"));
    f.caixa(direita, y, wd, 8, QStringLiteral("Nosso Número"), f.campo("NossoNumero"), Qt::AlignRight);
    y += 8;
    // This row and linhaBanco appear in both the payer's receipt and the compensation slip, so a
    // change to either shows in both. The widths 28, 42, 20, 14 and 46 add up to 150.
    auto linhaDocumento = [&](double yy) {
        f.caixa(0, yy, 28, 8, QStringLiteral("Data do Documento"), f.campo("DataDocumento"));
        f.caixa(28, yy, 42, 8, QStringLiteral("Número do Documento"), f.campo("NumeroDocumento"));
        f.caixa(70, yy, 20, 8, QStringLiteral("Espécie Doc."), f.campo("EspecieDoc"));
        f.caixa(90, yy, 14, 8, QStringLiteral("Aceite"), f.campo("Aceite"));
        f.caixa(104, yy, 46, 8, QStringLiteral("Data do Processamento"), f.campo("DataProcessamento"));
    };
    // The widths 28, 20, 16, 36 and 50 also add up to 150.
    auto linhaBanco = [&](double yy, bool usoDoBanco) {
        f.caixa(0, yy, 28, 8, QStringLiteral("Uso do Banco"), usoDoBanco ? f.campo("UsoDoBanco") : QString());
        f.caixa(28, yy, 20, 8, QStringLiteral("Carteira"), f.campo("Carteira"));
        f.caixa(48, yy, 16, 8, QStringLiteral("Espécie"), QStringLiteral("R$"));
        f.caixa(64, yy, 36, 8, QStringLiteral("Quantidade"), f.campo("Quantidade"));
        // The multiplication sign goes over the last 4 mm of the quantity box, right before the
        // value box.
        f.texto(QRectF(96, yy + 3, 4, 5), QStringLiteral("x"), 7, false, Qt::AlignCenter);
        f.caixa(100, yy, 50, 8, QStringLiteral("Valor"), f.campo("ValorMoeda"));
    };
    linhaDocumento(y);
    f.caixa(direita, y, wd, 8, QStringLiteral("( = ) Valor do Documento"), f.campo("ValorDocumento"), Qt::AlignRight, true);
    y += 8;
    linhaBanco(y, true);
    f.caixa(direita, y, wd, 8, QStringLiteral("( - ) Desconto / Abatimento"), QString());
    y += 8;
    f.pagador(0, y, direita, QStringLiteral("CPF / CNPJ"), "NossoNumero");
    // Two boxes of 8.5 mm match the 17 mm of the payer block on their left.
    f.caixa(direita, y, wd, 8.5, QStringLiteral("( + ) Mora / Multa"), QString());
    f.caixa(direita, y + 8.5, wd, 8.5, QStringLiteral("( = ) Valor Cobrado"), QString());
    y += 17;
    f.instrucoes(QRectF(0, y, W, 24), 7);
    y += 24;
    f.texto(QRectF(W - 60, y, 60, 4), QStringLiteral("Autenticação Mecânica"), 6, false, Qt::AlignRight | Qt::AlignVCenter);

    // 4. Cut.
    f.corte(y + 10);

    // 5. Compensation slip.
    y += 16;
    f.cabecalho(y, 44, f.campo("LinhaDigitavel"), 9.5);
    y += 10;
    f.caixa(0, y, direita, 8, QStringLiteral("Local de Pagamento"), f.campo("LocalPagamento"));
    f.caixa(direita, y, wd, 8, QStringLiteral("Vencimento"), f.campo("DataVencimento"), Qt::AlignRight, true);
    y += 8;
    f.caixa(0, y, 110, 8, QStringLiteral("Beneficiário"), f.campo("NomeCedente"));
    f.caixa(110, y, 40, 8, QStringLiteral("CPF / CNPJ"), f.campo("CpfCnpjCedente"));
    f.caixa(direita, y, wd, 8, QStringLiteral("Agência / Código Beneficiário"), f.campo("CodigoCedente"), Qt::AlignRight);
    y += 8;
    linhaDocumento(y);
    f.caixa(direita, y, wd, 8, QStringLiteral("Nosso Número"), f.campo("NossoNumero"), Qt::AlignRight);
    y += 8;
    linhaBanco(y, true);
    f.caixa(direita, y, wd, 8, QStringLiteral("( = ) Valor do Documento"), f.campo("ValorDocumento"), Qt::AlignRight, true);
    y += 8;
    // The 27 mm of instructions equal the three boxes of 9 mm beside them.
    f.instrucoes(QRectF(0, y, direita, 27), 7);
    // Desconto and MoraMulta are filled in on this part only; the payer's receipt and the carnê
    // show the same captions with empty boxes.
    f.caixa(direita, y, wd, 9, QStringLiteral("( - ) Desconto / Abatimento"), f.campo("Desconto"), Qt::AlignRight);
    f.caixa(direita, y + 9, wd, 9, QStringLiteral("( + ) Mora / Multa"), f.campo("MoraMulta"), Qt::AlignRight);
    f.caixa(direita, y + 18, wd, 9, QStringLiteral("( = ) Valor Cobrado"), QString());
    y += 27;
    // Here the payer block takes the full width, as there are no boxes at its side.
    f.pagador(0, y, W, QStringLiteral("CPF / CNPJ"), "CodigoBaixa");
    y += 17;
    f.texto(QRectF(W - 90, y, 90, 4), QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), 6, false,
            Qt::AlignRight | Qt::AlignVCenter);
    // The bars keep their own size inside this area of about 123.6 by 17.5 mm: a code of 44 digits
    // takes 405 pixels, or about 107.2 mm.
    f.codigoBarra(0, y + 1, mm(467), mm(66));
    return f.bloco();
}

// A slip of about 197.1 by 95.3 mm in two parts: a stub of 36 mm for the payer and, after the
// dashed line, the main part from 38.5 mm on. Each part has its own run of `y` from the top.
// `quantidade` is the number of slips in the batch and is used for the instalment text.
RelBloco boletoCarne(const TBolDadosImpressao &d, int registro, int quantidade)
{
    const double W = mm(745), H = mm(360);
    Formulario f(d, registro, H, W);
    const double wc = 36;          // the stub
    const double x0 = wc + 2.5;    // the main part
    const double wm = W - x0;
    // The right-hand column is 44 mm wide and ends at the edge of the slip.
    const double direita = x0 + wm - 44;
    const double wd = W - direita;

    // Stub.
    f.logo(QRectF(0, 0, wc, 9));
    double y = 10;
    // The instalment is the record's place in the batch, so the records must be added in
    // instalment order: record 0 of 12 prints "1/ 12".
    f.caixa(0, y, wc, 6.5, QStringLiteral("Parcela"), QStringLiteral("%1/ %2").arg(registro + 1).arg(quantidade));
    // The stub's rows from top to bottom. The captions are plain UTF-8 bytes with accents, which
    // is why they are read back with fromUtf8.
    const struct { const char *rotulo; QString valor; bool negrito; } linhas[] = {
        {"Vencimento", f.campo("DataVencimento"), true},
        {"Agência / Código Beneficiário", f.campo("CodigoCedente"), false},
        {"Espécie", QStringLiteral("R$"), false},
        {"( = ) Valor do Documento", f.campo("ValorDocumento"), true},
        {"( - ) Desconto / Abatimento", QString(), false},
        {"( + ) Mora / Multa", QString(), false},
        {"( = ) Valor Cobrado", QString(), false},
        {"Nosso Número", f.campo("NossoNumero"), false},
    };
    // `y` moves before each row is drawn, so the first one falls under the instalment box at 16.5
    // mm and the eighth at 62. One more step after the loop clears that last row.
    for (const auto &l : linhas) {
        y += 6.5;
        f.caixa(0, y, wc, 6.5, QString::fromUtf8(l.rotulo), l.valor, Qt::AlignRight, l.negrito, 7);
    }
    y += 6.5;
    f.bloco() << RelRetangulo(QRectF(0, y, wc, 9), 0.15);
    f.texto(QRectF(0.8, y + 0.2, wc - 1.6, 2.6), QStringLiteral("Pagador"), 5);
    // The name is cut to one line so that the inscription stays on the second; with wrapping on, a
    // long name would push it down.
    f.texto(QRectF(0.8, y + 2.8, wc - 1.6, 6), CaberNaLargura(f.campo("NomeSacado"), wc - 1.6, 5.5, false) + u'\n' + f.campo("CpfCnpjSacado"), 5.5, false,
            Qt::AlignLeft | Qt::AlignTop, true);
    y += 9.5;
    f.texto(QRectF(0, y, wc, 3.5), QStringLiteral("Recibo do Pagador"), 6.5, true, Qt::AlignCenter);
    f.texto(QRectF(0, y + 3.5, wc, 3.5), QStringLiteral("Autenticar no Verso"), 5.5, false, Qt::AlignCenter);
    f.texto(QRectF(0, H - 5, 5, 5), kTesoura, 9, false, Qt::AlignCenter);
    // Runs at 37.2 mm, in the gap between the stub and the main part.
    f.bloco() << RelLinha(wc + 1.2, 0, wc + 1.2, H, 0.2, Qt::DashLine);

    // Main part.
    y = 0;
    // The header is drawn piece by piece because cabecalho counts from the left edge of the block,
    // where the stub is.
    f.logo(QRectF(x0, 0, 22, 9));
    f.texto(QRectF(x0 + 23, 0, 18, 9), f.campo("NumeroBanco"), 12, true, Qt::AlignCenter);
    f.bloco() << RelLinha(x0 + 22.5, 1, x0 + 22.5, 9, 0.5) << RelLinha(x0 + 41.5, 1, x0 + 41.5, 9, 0.5);
    f.texto(QRectF(x0 + 43, 0, wm - 43, 9), f.campo("LinhaDigitavel"), 8, true, Qt::AlignRight | Qt::AlignVCenter);
    y = 10;
    f.caixa(x0, y, direita - x0, 7.5, QStringLiteral("Local de Pagamento"), f.campo("LocalPagamento"), Qt::AlignLeft, false, 7);
    f.caixa(direita, y, wd, 7.5, QStringLiteral("Vencimento"), f.campo("DataVencimento"), Qt::AlignRight, true, 7);
    y += 7.5;
    f.caixa(x0, y, direita - x0, 7.5, QStringLiteral("Beneficiário"), f.campo("NomeCedente"), Qt::AlignLeft, false, 7);
    f.caixa(direita, y, wd, 7.5, QStringLiteral("Agência / Código Beneficiário"), f.campo("CodigoCedente"), Qt::AlignRight, false, 7);
    y += 7.5;
    // One sixth of the space left of the right-hand column, about 19.1 mm. The factors of each of
    // the two rows below add up to 6 (1, 1.5, 1, 0.8, 1.7 and 1, 1, 0.8, 1.4, 1.8), so both end
    // exactly at that column.
    const double c = (direita - x0) / 6.0;
    f.caixa(x0, y, c, 7.5, QStringLiteral("Data do Documento"), f.campo("DataDocumento"), Qt::AlignLeft, false, 7);
    f.caixa(x0 + c, y, 1.5 * c, 7.5, QStringLiteral("Número do Documento"), f.campo("NumeroDocumento"), Qt::AlignLeft, false, 7);
    f.caixa(x0 + 2.5 * c, y, c, 7.5, QStringLiteral("Espécie Doc."), f.campo("EspecieDoc"), Qt::AlignLeft, false, 7);
    f.caixa(x0 + 3.5 * c, y, 0.8 * c, 7.5, QStringLiteral("Aceite"), f.campo("Aceite"), Qt::AlignLeft, false, 7);
    f.caixa(x0 + 4.3 * c, y, 1.7 * c, 7.5, QStringLiteral("Data do Processamento"), f.campo("DataProcessamento"), Qt::AlignLeft, false, 7);
    f.caixa(direita, y, wd, 7.5, QStringLiteral("Nosso Número"), f.campo("NossoNumero"), Qt::AlignRight, false, 7);
    y += 7.5;
    f.caixa(x0, y, c, 7.5, QStringLiteral("Uso do Banco"), QString());
    f.caixa(x0 + c, y, c, 7.5, QStringLiteral("Carteira"), f.campo("Carteira"), Qt::AlignLeft, false, 7);
    f.caixa(x0 + 2 * c, y, 0.8 * c, 7.5, QStringLiteral("Espécie"), QStringLiteral("R$"), Qt::AlignLeft, false, 7);
    f.caixa(x0 + 2.8 * c, y, 1.4 * c, 7.5, QStringLiteral("Quantidade"), QString());
    f.texto(QRectF(x0 + 4.2 * c - 3, y + 3, 3, 4.5), QStringLiteral("x"), 7, false, Qt::AlignCenter);
    f.caixa(x0 + 4.2 * c, y, 1.8 * c, 7.5, QStringLiteral("Valor"), QString());
    f.caixa(direita, y, wd, 7.5, QStringLiteral("( = ) Valor do Documento"), f.campo("ValorDocumento"), Qt::AlignRight, true, 7);
    y += 7.5;
    // 21 mm, the same as the three boxes of 7 mm at the right.
    f.instrucoes(QRectF(x0, y, direita - x0, 21), 5.5);
    f.caixa(direita, y, wd, 7, QStringLiteral("( - ) Desconto / Abatimento"), QString());
    f.caixa(direita, y + 7, wd, 7, QStringLiteral("( + ) Mora / Multa"), QString());
    f.caixa(direita, y + 14, wd, 7, QStringLiteral("( = ) Valor Cobrado"), QString());
    y += 21;
    f.pagador(x0, y, wm, QStringLiteral("CPF / CNPJ do Pagador"), "NossoNumero");
    y += 17;
    // Starts at 79 mm; bars of 13.2 mm end near 92.2, inside the 95.25 mm of the slip.
    f.codigoBarra(x0, y + 1, mm(467), mm(54));
    f.texto(QRectF(W - 55, y + 0.5, 55, 3.5), QStringLiteral("Autenticação Mecânica"), 6, false, Qt::AlignRight | Qt::AlignVCenter);
    f.texto(QRectF(W - 55, y + 4, 55, 3.5), QStringLiteral("Ficha de Compensação"), 7, true, Qt::AlignRight | Qt::AlignVCenter);
    return f.bloco();
}

// Only the left margin differs between the layouts. The 5 mm at top and bottom leave 287 mm of an
// A4 page, enough for one standard slip of 278.1 mm or for three carnê slips, which take 285.75 mm
// without gaps.
RelPapel papel(double esquerda)
{
    RelPapel p = RelPapel::A4();
    p.margensMm = QMarginsF(esquerda, 5, 5, 5);
    return p;
}

} // namespace

QList<QImage> &TFrmBolLayout::ImageList()
{
    // Slots 0 to 20, created as null images, which Formulario::logo passes over. The list is
    // returned by reference, so a logo put in here is used by the slips laid out afterwards.
    static QList<QImage> logos(21);
    return logos;
}

RelDocumento TFrmBolLayout::BoletoPadrao(const TBolDadosImpressao &dados)
{
    QList<RelBloco> blocos;
    // One block per record, in the order the records were added.
    for (int i = 0; i < dados.Quantidade(); ++i)
        blocos << boletoPadrao(dados, i);
    return RelDistribui(papel(3), blocos, {}, QStringLiteral("Boletos"));
}

RelDocumento TFrmBolLayout::BoletoCarne(const TBolDadosImpressao &dados)
{
    QList<RelBloco> blocos;
    for (int i = 0; i < dados.Quantidade(); ++i)
        blocos << boletoCarne(dados, i, dados.Quantidade());
    return RelDistribui(papel(8), blocos, {}, QStringLiteral("Carnê"));
}

RelDocumento TFrmBolLayout::Montar(const TBolDadosImpressao &dados, TBoletoLayout layout)
{
    // Any layout other than blCarne gives the standard slip.
    return layout == blCarne ? BoletoCarne(dados) : BoletoPadrao(dados);
}

// ---- the title's print operations -------------------------------------------

namespace {

RelDocumento documentoDoLote(const TBolTitulo &t)
{
    // Stands in when the title has no print data, so that Montar still receives a valid, empty
    // set.
    static const TBolDadosImpressao vazio;
    return TFrmBolLayout::Montar(t.DadosImpressao() ? *t.DadosImpressao() : vazio, t.BoletoLayout);
}

} // namespace

void TBolTitulo::Visualizar()
{
    // Built before the records are emptied, which would otherwise leave nothing to show. Clearing
    // them before the viewer opens means a second call needs the slips prepared again.
    const RelDocumento doc = documentoDoLote(*this);
    if (m_impressao)
        m_impressao->Esvaziar();
    RelVisualiza(doc);
}

void TBolTitulo::Imprimir()
{
    const RelDocumento doc = documentoDoLote(*this);
    if (m_impressao)
        m_impressao->Esvaziar();
    // Without pages there is nothing to send, so the printer is not called. The records have been
    // emptied by then all the same.
    if (doc.quantidadePaginas() == 0)
        return;
    QString erro;
    // Only a failure that brings a message is raised; one without text ends quietly. In both cases
    // the batch is already empty and has to be prepared again before another attempt.
    if (!RelImprime(doc, QString(), PrintDialog, 1, &erro) && !erro.isEmpty())
        throw EBolErro(erro);
}

void TBolTitulo::GerarPDF(const QString &arquivo)
{
    const RelDocumento doc = documentoDoLote(*this);
    QString erro;
    // Unlike the other two operations, this one empties the records after it succeeds. When the
    // file cannot be written the error leaves first, and the batch is kept for a new try under
    // another name.
    if (!RelSalvaPdf(doc, arquivo, &erro))
        throw EBolErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, erro));
    if (m_impressao)
        m_impressao->Esvaziar();
}

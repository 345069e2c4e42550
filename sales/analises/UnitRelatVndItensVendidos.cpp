/*
 * Lays out and computes a sales report whose columns, groups and paper orientation depend on the
 * options and on the fields found in the result. The constructor chooses the columns, then
 * AjustaComponentes places them and creates the controls of each band. Widths and positions are
 * reckoned in report units and converted by mm() when a control is created. Values are not stored:
 * the controls keep functions that sum the source rows of their band while the report prints. Rows
 * must arrive sorted by the grouping fields and then by product, because groups and product lines
 * are runs of adjacent equal values.
 */
#include "sales/analises/UnitRelatVndItensVendidos.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"

#include <cmath>

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kQuant = QStringLiteral("###,###,##0.000");
const QString kMedia = QStringLiteral("0.0000");
const QString kMargem = QStringLiteral("0.00");

constexpr double kVao = 6;              // units between columns
constexpr double kLinha = 17;           // a line, in units
constexpr double kLinhaCompra = 30;     // the product line with its purchase line
constexpr double kDireitaCodigo = 175;
constexpr double kEsquerdaDescricao = 180;
// the description's right edge for the width test: room for a readable
// description, the quantity and the average beside the other columns
constexpr double kDireitaDescricao = 480;
constexpr double kDireitaDescricaoGradeCor = 255;   // in the size/colour mode, before "Quantidade"
constexpr double kDireitaGradeCor = 394;    // where "(size/colour)   qtv" ends

// A value column as the layout knows it. `chave` is the name used in colunas_ and in the control
// names, not always the field's name; `direitaProjeto` counts only in the size/colour mode, while
// the other mode works from `largura`.
struct Coluna
{
    const char *chave;
    const char *titulo;
    double largura;
    double direitaProjeto;  // right edge in the design
};

// The order here does not decide the printed order, which is that of colunas_. In the size/colour
// mode the right edges must still grow in the order of colunas_, because widths there are taken
// from the gaps between them.
const Coluna kColunas[] = {
    {"qtv", "Quantidade", 85, 336},  {"media", "Méd.Diária", 80, 394}, {"custo", "Custo ", 65, 451},
    {"vnd", "Vendas", 70, 514},      {"lucro", "Lucro Br.", 65, 573},  {"mrgCusto", "Custo", 55, 622},
    {"mrgVenda", "Venda", 55, 671},  {"custoAtu", "Custo ", 60, 720},  {"vndAtu", "Venda", 60, 769},
    {"qtCot", "Qt. Cotar", 65, 825}, {"estoque", "Estoque", 70, 883},
};

// The layout dereferences the result without a test, so a key added to colunas_ needs its entry in
// kColunas.
const Coluna *ColunaDe(const QString &chave)
{
    for (const Coluna &c : kColunas)
        if (chave == QLatin1String(c.chave)) return &c;
    return nullptr;
}

// A missing source or column counts as 0, so an optional field that the query did not bring prints
// as zero and adds nothing to a sum.
double Num(const RelContexto &ctx, int linha, const QString &campo)
{
    const int i = ctx.fonte ? ctx.fonte->indiceColuna(campo) : -1;
    return i < 0 ? 0 : ctx.fonte->valor(linha, i).toDouble();
}

QString Margem(double vnd, double custo, bool sobreCusto)
{
    // Without a cost or a sale there is no meaningful margin, and the test also keeps the division
    // below away from zero. For a sale of 150 with a cost of 100, the margin is 50% over the cost
    // and 33.33% over the sale.
    if (std::fabs(custo) < 1e-9 || std::fabs(vnd) < 1e-9) return QStringLiteral("--");
    return FormataNumeroMascara(kMargem, (vnd - custo) / (sobreCusto ? custo : vnd) * 100);
}

// The sums of rows inicio..fim.
struct Somas
{
    double qtv = 0, custo = 0, vnd = 0, estoque = 0;
};

// Both ends are included, so the same row given twice sums just that row; an end before the start
// gives zeros. The stock comes from the field QUANT, although its column is called "estoque".
Somas SomaLinhas(const RelContexto &ctx, int inicio, int fim)
{
    Somas s;
    for (int l = inicio; l <= fim; ++l) {
        s.qtv += Num(ctx, l, QStringLiteral("qtv"));
        s.custo += Num(ctx, l, QStringLiteral("custo"));
        s.vnd += Num(ctx, l, QStringLiteral("vnd"));
        s.estoque += Num(ctx, l, QStringLiteral("QUANT"));
    }
    return s;
}

} // namespace

TFormRelatVndItensVendidos::TFormRelatVndItensVendidos(TDataSet &dados, const LayoutRelatItens &layout)
    : dados_(dados), layout_(layout)
{
    ChaveImpressora = QStringLiteral("RelatVndItensVendidos");
    SetDataSet(dados);
    // The purchase and quotation columns have no option in the layout: the presence of their
    // fields in the result turns them on.
    temCompra_ = dados.FindField(QStringLiteral("DOCTOCOMPRA")) != nullptr;
    temCotacao_ = dados.FindField(QStringLiteral("QTCOT")) != nullptr;
    SetTitulo(layout.titulo);
    // the filter lines, each below the previous one at the left margin, in the title's font
    const TControleRelat *titulo = Controle(QStringLiteral("lblTitleRelat"));
    // Each filter line starts where the previous one ends, the first at the bottom of the title,
    // so the title must be set and placed before this loop.
    double y = titulo->ret.bottom();
    for (int i = 0; i < layout.filtros.size(); ++i) {
        TControleRelat &l = Adiciona(bndTitulo, QStringLiteral("lblFiltro%1").arg(i + 1), TipoControleRelat::Rotulo,
                                     layout.filtros[i], QRectF(0, y, 0, titulo->ret.height()));
        l.fonte = titulo->fonte;
        l.acompanhaFolha = false;
        y += titulo->ret.height();
    }

    // The summarised mode wins over the size/colour option: with both set, neither the product
    // line nor the detail lines print, and just the group footers and the summary remain.
    detalhe_ = !layout.sintetico && layout.discriminaGradeCor;
    linhaProduto_ = !layout.sintetico;

    // The order of these insertions is the order on paper. The quantity is always first, which
    // AjustaComponentes relies on to find where the description must stop, and the stock is always
    // last.
    colunas_ << QStringLiteral("qtv");
    if (layout.media) colunas_ << QStringLiteral("media");
    if (layout.totalizador)
        colunas_ << QStringLiteral("custo") << QStringLiteral("vnd") << QStringLiteral("lucro") << QStringLiteral("mrgCusto")
                 << QStringLiteral("mrgVenda");
    if (layout.precoAtual) colunas_ << QStringLiteral("custoAtu") << QStringLiteral("vndAtu");
    if (temCotacao_) colunas_ << QStringLiteral("qtCot");
    colunas_ << QStringLiteral("estoque");
    // Must come last: it reads the column list and the flags set above.
    AjustaComponentes();
}

// The scale is fixed by the portrait width, 980 units to the usable width of an A4 sheet, also
// when the report is landscape. A unit thus keeps its size, and landscape gives more units instead
// of wider ones.
double TFormRelatVndItensVendidos::mm(double unidades) const
{
    return unidades * RelPapel::A4().areaUtilMm().width() / kLarguraRetrato;
}

// Gives -1 for a column that is not in this report. direitas_ runs parallel to colunas_, so the
// edges are known only after AjustaComponentes has filled it.
double TFormRelatVndItensVendidos::DireitaColuna(const QString &coluna) const
{
    const qsizetype i = colunas_.indexOf(coluna);
    return i < 0 ? -1 : direitas_.value(i);
}

// The taller line is for rows whose purchase document is filled in; a blank one or a result
// without that field gets the 17-unit line, leaving no empty space under the product.
int TFormRelatVndItensVendidos::AlturaLinhaProduto(int linha) const
{
    if (!temCompra_) return int(kLinha);
    const int i = Fonte() ? Fonte()->indiceColuna(QStringLiteral("DOCTOCOMPRA")) : -1;
    return i >= 0 && !Fonte()->valor(linha, i).toString().trimmed().isEmpty() ? int(kLinhaCompra) : int(kLinha);
}

void TFormRelatVndItensVendidos::AjustaComponentes()
{
    // the places: in the size/colour mode the design's; otherwise from the
    // right edge leftwards, and landscape when the columns do not fit
    direitas_.clear();
    double larguraBanda = kLarguraRetrato;
    if (detalhe_) {
        for (const QString &c : colunas_) direitas_ << ColunaDe(c)->direitaProjeto;
        // The last column is the stock, whose place ends at 883, so with the present table this
        // mode stays portrait.
        papel.paisagem = !direitas_.isEmpty() && direitas_.last() > kLarguraRetrato;
    } else {
        // The quantity and the average are already inside the 480 units reserved for the
        // description, so the loop skips them. With the totals and the stock the sum is 486 + 340
        // + 76 = 902, which fits in portrait; the current prices add 132, and 1034 turns the
        // sheet.
        double total = kDireitaDescricao + kVao;
        for (const QString &c : colunas_)
            if (c != QLatin1String("qtv") && c != QLatin1String("media")) total += ColunaDe(c)->largura + kVao;
        papel.paisagem = total >= kLarguraRetrato;
        // The band's width in units grows in proportion to the landscape sheet, since mm() keeps
        // the portrait scale. papel.paisagem must be set before this, because areaUtilMm() is read
        // for the chosen orientation.
        if (papel.paisagem) larguraBanda = kLarguraRetrato * papel.areaUtilMm().width() / RelPapel::A4().areaUtilMm().width();
        double direita = larguraBanda;
        // In portrait the stock ends at 980 and takes 70 plus a gap of 6, so the column before it
        // ends at 904. Prepending keeps direitas_ in the order of colunas_ although the loop runs
        // backwards.
        for (qsizetype i = colunas_.size() - 1; i >= 0; --i) {
            direitas_.prepend(direita);
            direita -= ColunaDe(colunas_[i])->largura + kVao;
        }
    }
    // a column's width: its own, or in the design's places what the column before it leaves
    QList<double> larguras;
    for (qsizetype i = 0; i < colunas_.size(); ++i) {
        double w = ColunaDe(colunas_[i])->largura;
        // The design's places can be closer than the full widths. The average ends at 394 after
        // the quantity's 336, so it gets 394 - 336 - 6 = 52 instead of 80. The first column is
        // measured from the end of the description.
        if (detalhe_) w = std::min(w, direitas_[i] - (i == 0 ? kDireitaDescricaoGradeCor : direitas_[i - 1]) - kVao);
        larguras << w;
    }
    const auto esquerda = [this, larguras](const QString &c) { return DireitaColuna(c) - larguras.value(colunas_.indexOf(c)); };
    // With the totals in portrait and no other option, the quantity runs from 479 to 564, so the
    // description may go up to 473.
    const double fimDescricao = detalhe_ ? kDireitaDescricaoGradeCor : esquerda(colunas_.first()) - kVao;

    const auto ret = [this](double x1, double x2, double y, double h = kLinha) { return QRectF(mm(x1), mm(y), mm(x2 - x1), mm(h)); };
    const auto rotulo = [&](TBandaRelat &b, const QString &nome, const QString &texto, double x1, double x2, double y,
                            Qt::Alignment a = Qt::AlignLeft, bool negrito = true) -> TControleRelat & {
        TControleRelat &c = Adiciona(b, nome, TipoControleRelat::Rotulo, texto, ret(x1, x2, y));
        c.fonte = RelFontePadrao(7, negrito);
        c.alinhamento = a | Qt::AlignVCenter;
        return c;
    };
    const auto calculado = [&](TBandaRelat &b, const QString &nome, double x1, double x2, double y,
                               std::function<QString(const RelContexto &)> f, bool negrito = false,
                               Qt::Alignment a = Qt::AlignRight) -> TControleRelat & {
        TControleRelat &c = Adiciona(b, nome, TipoControleRelat::Calculado, QString(), ret(x1, x2, y));
        c.fonte = RelFontePadrao(7, negrito);
        c.alinhamento = a | Qt::AlignVCenter;
        // The function outlives this method, as it runs when the band prints. The lambdas passed
        // here must therefore capture local values by copy, never by reference.
        c.calculo = std::move(f);
        return c;
    };

    // column heads: the headings over the money columns, then the titles
    TBandaRelat &cab = bndCabecalho;
    // Titles sit on the second line of the band; the first is kept for the headings that span
    // several columns.
    rotulo(cab, QStringLiteral("lblCodigo"), QStringLiteral("Código/EAN"), 0, kDireitaCodigo, kLinha);
    rotulo(cab, QStringLiteral("lblDescricao"), QStringLiteral("Descrição"), kEsquerdaDescricao, fimDescricao, kLinha);
    const auto titulo = [&](const char *nome, const QString &de, const QString &ate, const char *texto) {
        // The first and last columns of a heading enter colunas_ together in the constructor, so
        // testing the first is enough.
        if (colunas_.contains(de))
            rotulo(cab, QString::fromLatin1(nome), QString::fromUtf8(texto), esquerda(de), DireitaColuna(ate), 0, Qt::AlignHCenter, false)
                .fonte = RelFontePadrao(6);
    };
    titulo("lblTotalizadores", QStringLiteral("custo"), QStringLiteral("lucro"), "T O T A L I Z A D O R E S - R$");
    titulo("lblMargens", QStringLiteral("mrgCusto"), QStringLiteral("mrgVenda"), "M A R G E N S - %");
    titulo("lblAtual", QStringLiteral("custoAtu"), QStringLiteral("vndAtu"), "A T U A L");
    for (const QString &c : colunas_)
        rotulo(cab, QStringLiteral("lbl_") + c, QString::fromUtf8(ColunaDe(c)->titulo), esquerda(c), DireitaColuna(c), kLinha,
               Qt::AlignRight);
    double alturaCab = 2 * kLinha;
    // These edges are repeated by the purchase fields of the product line further down; both must
    // change together to stay aligned.
    if (temCompra_) {
        const double y = 2 * kLinha;
        rotulo(cab, QStringLiteral("lblDoctoCompra"), QStringLiteral("Doc. Compra"), kEsquerdaDescricao, 270, y);
        rotulo(cab, QStringLiteral("lblEmissaoCompra"), QStringLiteral("Emissão"), 276, 336, y);
        rotulo(cab, QStringLiteral("lblDtEntradaCompra"), QStringLiteral("Dt. Entrada"), 342, 402, y);
        rotulo(cab, QStringLiteral("lblNomeFornec"), QStringLiteral("Fornecedor"), 408, 608, y);
        rotulo(cab, QStringLiteral("lblCustoCompra"), QStringLiteral("Custo"), 614, 674, y, Qt::AlignRight);
        alturaCab += kLinha;
    }
    cab.Height = mm(alturaCab);

    // A period of zero or negative days divides by 1, so the average then equals the quantity.
    const double dias = std::max(1, layout_.dias);
    // the value of a column over a set of sums; `linha` reads the row's own fields
    const auto valor = [dias](const QString &c, const Somas &s, const RelContexto &ctx, int linha) -> QString {
        if (c == QLatin1String("qtv")) return FormataNumeroMascara(kQuant, s.qtv);
        if (c == QLatin1String("media")) return FormataNumeroMascara(kMedia, s.qtv / dias);
        if (c == QLatin1String("custo")) return FormataNumeroMascara(kValor, s.custo);
        if (c == QLatin1String("vnd")) return FormataNumeroMascara(kValor, s.vnd);
        if (c == QLatin1String("lucro")) return FormataNumeroMascara(kValor, s.vnd - s.custo);
        // Margins are worked out from the summed sale and cost, so a footer shows the margin of
        // the whole group and not an average of its lines' margins.
        if (c == QLatin1String("mrgCusto")) return Margem(s.vnd, s.custo, true);
        if (c == QLatin1String("mrgVenda")) return Margem(s.vnd, s.custo, false);
        if (c == QLatin1String("estoque")) return FormataNumeroMascara(kQuant, s.estoque);
        // The columns below belong to one row and cannot be summed. Footers pass -1 and get an
        // empty text for them.
        if (linha < 0) return {};
        if (c == QLatin1String("custoAtu")) return FormataNumeroMascara(kValor, Num(ctx, linha, QStringLiteral("custoAtu")));
        if (c == QLatin1String("vndAtu")) return FormataNumeroMascara(kValor, Num(ctx, linha, QStringLiteral("vndAtu")));
        if (c == QLatin1String("qtCot")) return FormataNumeroMascara(kQuant, Num(ctx, linha, QStringLiteral("QtCot")));
        return {};
    };
    // the rows of the product whose line starts at ctx.linha
    const auto fimProduto = [](const RelContexto &ctx) {
        // Looks ahead while the next row has the same code and stops at the last row of the
        // result. Rows of one product that are not adjacent would count as separate products.
        const int col = ctx.fonte->indiceColuna(QStringLiteral("codigo"));
        int fim = ctx.linha;
        while (fim + 1 < ctx.fonte->linhas() && ctx.fonte->valor(fim + 1, col) == ctx.fonte->valor(ctx.linha, col)) ++fim;
        return fim;
    };

    // groups: the grouping key, the subgroup (grouping "Grupo" only), the product
    QString chave, mostra;
    // `chave` is the field that breaks the group and `mostra` the one printed in its header; they
    // differ where the key is a code and the reader needs a name. Without a grouping both stay
    // empty and no group is created.
    switch (layout_.agrupamento) {
    case AgrupamentoRelatItens::Grupo: chave = mostra = QStringLiteral("GRUPO"); break;
    case AgrupamentoRelatItens::Cliente: chave = mostra = QStringLiteral("CLIENTE"); break;
    case AgrupamentoRelatItens::Fornecedor: chave = mostra = QStringLiteral("FORNEC"); break;
    case AgrupamentoRelatItens::Fabricante: chave = mostra = QStringLiteral("FABRIC"); break;
    case AgrupamentoRelatItens::Vendedor: chave = QStringLiteral("VENDOR"), mostra = QStringLiteral("VendorNome"); break;
    case AgrupamentoRelatItens::GradeCor: chave = QStringLiteral("CODGRADE"), mostra = QStringLiteral("GRADE"); break;
    case AgrupamentoRelatItens::Nenhum: break;
    }
    // the sums of a footer under the value columns
    const auto somas = [&](TBandaRelat &b, const QString &prefixo, bool estoque) {
        for (const QString &c : colunas_) {
            // These are per-product values without a meaningful total, so no control is created
            // for them.
            if (c == QLatin1String("custoAtu") || c == QLatin1String("vndAtu") || c == QLatin1String("qtCot")) continue;
            // The calls in this method pass false, so groups and the summary carry no stock total;
            // the product's footer in the size/colour mode has its own.
            if (c == QLatin1String("estoque") && !estoque) continue;
            calculado(b, prefixo + c, esquerda(c), DireitaColuna(c), 0,
                      [c, valor](const RelContexto &ctx) { return valor(c, SomaLinhas(ctx, ctx.inicio, ctx.fim), ctx, -1); }, true);
        }
        b.Height = mm(kLinha);
    };
    if (!chave.isEmpty()) {
        // Groups are added from the outermost inwards: the chosen grouping, then the subgroup,
        // then the product.
        TGrupoRelat &g = AdicionaGrupo(chave);
        g.cabecalho.Name = QStringLiteral("QRGroup1");
        g.cabecalho.Color = QColor(0xD6, 0xD6, 0xD6);
        TControleRelat &h = Adiciona(g.cabecalho, QStringLiteral("qrGrupo1"), TipoControleRelat::Campo, mostra, ret(0, kLarguraRetrato, 0));
        h.fonte = RelFontePadrao(8, true);
        h.acompanhaFolha = false;
        g.cabecalho.Height = mm(kLinha);
        g.rodape.Name = QStringLiteral("QRBand5");
        somas(g.rodape, QStringLiteral("qrGrupoSoma_"), false);
        if (layout_.agrupamento == AgrupamentoRelatItens::Grupo) {
            TGrupoRelat &s = AdicionaGrupo(QStringLiteral("SUBGRUPO"));
            s.cabecalho.Name = QStringLiteral("QRGroup2");
            TControleRelat &sh = Adiciona(s.cabecalho, QStringLiteral("qrSubgrupo"), TipoControleRelat::Campo, QStringLiteral("SUBGRUPO"),
                                          ret(0, kLarguraRetrato, 0));
            sh.fonte = RelFontePadrao(8, true);
            sh.fonte.setItalic(true);
            s.cabecalho.Height = mm(kLinha);
            s.rodape.Name = QStringLiteral("QRBand4");
            TControleRelat &n = calculado(s.rodape, QStringLiteral("qrSubgrupoRegistros"), 0, fimDescricao, 0, [](const RelContexto &ctx) {
                return QStringLiteral("%1 Registro(s) em %2").arg(ctx.quantidade()).arg(ctx.valor(QStringLiteral("SUBGRUPO")).toString().trimmed());
            }, false, Qt::AlignLeft);
            n.fonte.setItalic(true);
            somas(s.rodape, QStringLiteral("qrSubgrupoSoma_"), false);
        }
    }

    // the product line
    TGrupoRelat &item = AdicionaGrupo(QStringLiteral("CODIGO"));
    TBandaRelat &linha = item.cabecalho;
    linha.Name = QStringLiteral("QRGroupItem");
    linha.Enabled = linhaProduto_;
    calculado(linha, QStringLiteral("qrCodigo"), 0, kDireitaCodigo, 0, [](const RelContexto &ctx) {
        const QString cod = ctx.valor(QStringLiteral("codigo")).toString().trimmed();
        const QString ean = ctx.valor(QStringLiteral("codbar")).toString().trimmed();
        // A product "15" with the bar code "789" prints as "15 / 789"; without a bar code the code
        // stands alone.
        return ean.isEmpty() ? cod : cod + QStringLiteral(" / ") + ean;
    }, false, Qt::AlignLeft);
    TControleRelat &desc = Adiciona(linha, QStringLiteral("qrNome"), TipoControleRelat::Campo, QStringLiteral("nome"),
                                    ret(kEsquerdaDescricao, fimDescricao, 0));
    desc.fonte = RelFontePadrao(7);
    // The header prints at the product's first row, so its values are summed ahead to the
    // product's last row. In the size/colour mode the line carries just code and name, as the
    // figures go to the detail lines and the footer.
    if (!detalhe_)
        for (const QString &c : colunas_)
            calculado(linha, QStringLiteral("qrItem_") + c, esquerda(c), DireitaColuna(c), 0,
                      [c, valor, fimProduto](const RelContexto &ctx) {
                          return valor(c, SomaLinhas(ctx, ctx.linha, fimProduto(ctx)), ctx, ctx.linha);
                      });
    if (temCompra_) {
        const double y = kLinha - 2;
        const auto campo = [&](const char *nome, const char *origem, double x1, double x2, Qt::Alignment a = Qt::AlignLeft) {
            TControleRelat &c = Adiciona(linha, QString::fromLatin1(nome), TipoControleRelat::Campo, QString::fromLatin1(origem), ret(x1, x2, y));
            c.fonte = RelFontePadrao(7);
            c.alinhamento = a | Qt::AlignVCenter;
            return &c;
        };
        campo("qrDoctoCompra", "DoctoCompra", kEsquerdaDescricao, 270);
        campo("qrEmissaoCompra", "EmissaoCompra", 276, 336);
        campo("qrDtEntradaCompra", "dtEntradaCompra", 342, 402);
        campo("qrNomeFornec", "NomeFornec", 408, 608);
        campo("qrCustoCompra", "CustoCompra", 614, 674, Qt::AlignRight)->mascara = kValor;
    }
    const QColor zebra = CorDaConfiguracao(tConfig::CORZEBRARELAT());
    // The counter is shared because the stored function must keep it after this method returns. It
    // counts printed product lines rather than rows, since a product with several rows would
    // otherwise break the alternation.
    auto impressas = std::make_shared<int>(0);
    linha.BeforePrint = [this, zebra, impressas](TBandaRelat &b, const RelContexto &ctx) {
        // Starting again at the first row gives the same colours each time the report is rendered.
        if (ctx.linha == 0) *impressas = 0;
        // The first, third and fifth lines take the configured colour; an invalid one leaves all
        // lines white.
        b.Color = (*impressas)++ % 2 == 0 && zebra.isValid() ? zebra : QColor(Qt::white);
        b.Height = mm(AlturaLinhaProduto(ctx.linha));
        return true;
    };
    TBandaRelat &rodapeItem = item.rodape;
    rodapeItem.Name = QStringLiteral("qrFooterItem");
    rodapeItem.Enabled = detalhe_;
    rodapeItem.Color = bndSumario.Color;
    if (detalhe_) {
        // The total's text covers the description and the quantity column, which is why the loop
        // below leaves the quantity out.
        calculado(rodapeItem, QStringLiteral("qrFooterItemTotal"), kEsquerdaDescricao, DireitaColuna(QStringLiteral("qtv")), 0,
                  [](const RelContexto &ctx) {
                      return QStringLiteral("Total:  ") + FormataNumeroMascara(kQuant, SomaLinhas(ctx, ctx.inicio, ctx.fim).qtv);
                  }, true);
        for (const QString &c : colunas_) {
            if (c == QLatin1String("qtv") || c == QLatin1String("custoAtu") || c == QLatin1String("vndAtu") || c == QLatin1String("qtCot"))
                continue;
            calculado(rodapeItem, QStringLiteral("qrFooterItem_") + c, esquerda(c), DireitaColuna(c), 0,
                      [c, valor](const RelContexto &ctx) { return valor(c, SomaLinhas(ctx, ctx.inicio, ctx.fim), ctx, -1); }, true);
        }
        rodapeItem.Height = mm(kLinha);
    }

    // the size and colour lines
    bndDetalhe.Name = QStringLiteral("QRBand2");
    bndDetalhe.Enabled = detalhe_;
    if (detalhe_) {
        // This text ends at 394, covering the places of both the quantity and the daily average;
        // the loop below therefore skips those two.
        calculado(bndDetalhe, QStringLiteral("qrGradeCor"), kEsquerdaDescricao, kDireitaGradeCor, 0, [](const RelContexto &ctx) {
            return QStringLiteral("(%1/%2)   %3")
                .arg(ctx.valor(QStringLiteral("grade")).toString().trimmed(), ctx.valor(QStringLiteral("cor")).toString().trimmed(),
                     FormataNumeroMascara(kQuant, ctx.valor(QStringLiteral("qtv")).toDouble()));
        });
        for (const QString &c : colunas_) {
            if (c == QLatin1String("qtv") || c == QLatin1String("media")) continue;
            // The range is the single current row, so the same `valor` serves one size and colour
            // here and whole groups in the footers. The row is passed too, which lets the current
            // prices and the quotation print.
            calculado(bndDetalhe, QStringLiteral("qrDet_") + c, esquerda(c), DireitaColuna(c), 0,
                      [c, valor](const RelContexto &ctx) { return valor(c, SomaLinhas(ctx, ctx.linha, ctx.linha), ctx, ctx.linha); });
        }
        bndDetalhe.Height = mm(kLinha);
    }

    // the summary
    bndSumario.Name = QStringLiteral("QRBand3");
    TControleRelat &total = calculado(bndSumario, QStringLiteral("qrTotalItens"), 0, fimDescricao, 0, [](const RelContexto &ctx) {
        return QStringLiteral("Total de Itens: %1").arg(ctx.quantidade());
    }, false, Qt::AlignLeft);
    total.fonte.setItalic(true);
    // In the summary, the range from ctx.inicio to ctx.fim gives the totals of the report.
    somas(bndSumario, QStringLiteral("qrGeral_"), false);
}

/*
 * Lays out the purchasing reports and runs their printing. The form constructors only place
 * controls on the bands; the rows arrive later through SetDataSet, so whatever depends on a row is
 * given as a field name, an expression or a function run while printing. The Imprimir functions
 * query the data, warn when nothing is found, build the form, attach the rows, set the title and
 * call Visualizar. Controls are found again by name, "lbl" or "edt" plus the column's name, and
 * used without a null check, so a column renamed in a constructor must be renamed in each lookup
 * too.
 */
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "purchasing/documento/ConsultaCompras.h"
#include "purchasing/documento/ImpressoesCompra.h"
#include "purchasing/documento/PedidoCompraCo.h"
#include "purchasing/documento/PedidosCompra.h"

#include "registers/labels/Etiq.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/Mensagens.h"

#include <functional>

namespace {

// One report column: nome is the suffix shared by its heading and its data control, campo the
// dataset field, x and w the left edge and width in millimetres. A null mascara marks a column
// that is not formatted as a number.
struct Coluna
{
    const char *nome;
    const char *titulo;
    const char *campo;
    double x, w;
    const char *mascara;
};

// Puts the heading and the data control of each column at the same left edge and width, which
// keeps them in line. Titles are read as UTF-8 because they carry accents; names and fields are
// plain Latin-1. It can be called several times for one report, as the order print does.
void colunas(TFormRelat &r, std::initializer_list<Coluna> lista)
{
    for (const Coluna &c : lista) {
        const QString nome = QString::fromLatin1(c.nome);
        TControleRelat &l = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + nome, TipoControleRelat::Rotulo,
                                       QString::fromUtf8(c.titulo), QRectF(c.x, 0, c.w, 4));
        l.fonte = RelFontePadrao(7, true);
        TControleRelat &d = r.Adiciona(r.bndDetalhe, QStringLiteral("edt") + nome, TipoControleRelat::Campo,
                                       QString::fromLatin1(c.campo), QRectF(c.x, 0, c.w, 4));
        // A mask also means right alignment, for the value and its heading alike. A column turned
        // into a calculated one without a mask has to set its alignment itself.
        if (c.mascara) {
            d.mascara = QString::fromLatin1(c.mascara);
            d.alinhamento = l.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
}

// The discount/surcharge of an order line as a percentage of one stock
// unit's cost: value x 100 / (unit cost / factor), the unit cost as ordered
// (the managerial print's cost column is already divided by the factor).
Currency PercentualDescAcresPedido(const RelContexto &c)
{
    const Currency valor = Currency::fromVariant(c.valor(QStringLiteral("descacres")));
    const Currency custo = Currency::fromVariant(c.valor(QStringLiteral("custoun")));
    Currency fator = Currency::fromVariant(c.valor(QStringLiteral("fator")));
    // A factor of zero counts as 1, which keeps the division below defined and takes the cost as
    // that of one stock unit.
    if (fator.isZero()) fator = Currency(1);
    // Example: a cost of 60 with a factor of 12 gives 5 per stock unit, so a descacres of -2
    // becomes -2 x 100 / 5 = -40 percent.
    const Currency unidade = custo / fator;
    // With no unit cost there is no percentage to work out; the zero returned makes the caller
    // print the line in black and without bold.
    return unidade.isZero() ? Currency() : (valor * Currency(100) / unidade).rounded(2);
}

}  // namespace

// Checking list used for purchases and for orders. The description ends at 142 and the cost starts
// at 165; the space between is kept for the handwritten unit, so widening either column runs into
// that box.
TFormRelatCompraPedidoConferencia::TFormRelatCompraPedidoConferencia()
{
    colunas(*this, {{"Codigo", "Código", "codigo", 0, 15, nullptr},
                    {"CodBarras", "Cód. Barras", "codbarras", 16, 30, nullptr},
                    {"Nome", "Descrição", "nome", 47, 95, nullptr},
                    {"Custo", "Unitário", "custo", 165, 25, "###,###,##0.00"}});
    // the unit is written by hand while the goods are checked
    Adiciona(bndCabecalho, QStringLiteral("lblUnidade"), TipoControleRelat::Rotulo, QStringLiteral("Unidade"),
             QRectF(143, 0, 20, 4))
        .fonte = RelFontePadrao(7, true);
    Adiciona(bndDetalhe, QStringLiteral("boxUnidade"), TipoControleRelat::Rotulo, QString(), QRectF(143, 0, 20, 4)).moldura = true;
    Adiciona(bndSumario, QStringLiteral("lblLinhaAssinatura"), TipoControleRelat::Rotulo,
             QStringLiteral("________________________________________"), QRectF(110, 8, 80, 4))
        .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    Adiciona(bndSumario, QStringLiteral("lblAssinatura"), TipoControleRelat::Rotulo, QStringLiteral("Assinatura Responsável"),
             QRectF(110, 12, 80, 4))
        .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    // The count is a function and not a text because no dataset is attached yet when the
    // constructor runs.
    Adiciona(bndSumario, QStringLiteral("expRegistros"), TipoControleRelat::Calculado, QString(), QRectF(0, 1, 80, 4)).calculo =
        [](const RelContexto &c) { return QString::number(c.quantidade()) + QStringLiteral(" Registro(s)."); };
}

// Receiving note: the constructor lays the item columns and reserves the instalment labels; the
// supplier, dates and totals come from another query and are added by Monta.
TFormCompraRecebimentoNota::TFormCompraRecebimentoNota()
{
    colunas(*this, {{"Codigo", "Código", "codigo", 0, 14, nullptr},
                    {"Nome", "Descrição", "nome", 15, 70, nullptr},
                    {"Un", "Un.", "un", 86, 8, nullptr},
                    {"Cfop", "CFOP", "cfop", 95, 10, nullptr},
                    {"Cst", "CST", "cst", 106, 8, nullptr},
                    {"Quant", "Quantidade", "quant", 115, 18, "###,###,##0.000"},
                    {"Unitario", "Unitário", "unitario", 134, 18, "###,###,##0.0000"},
                    {"Desconto", "Desconto", "desconto", 153, 16, "###,###,##0.00"},
                    {"Subtotal", "Subtotal", "subtotal", 170, 20, "###,###,##0.00"}});
    // Eight empty labels in two columns of four: 1 to 4 at the left edge, 5 to 8 from 95. Number 5
    // gives (5 - 1) % 4 = 0 and so returns to the top row at 34, just below the four header lines,
    // which end at 32.
    for (int i = 1; i <= 8; ++i)
        Adiciona(bndTitulo, QStringLiteral("lblParcela%1").arg(i), TipoControleRelat::Rotulo, QString(),
                 QRectF(i <= 4 ? 0 : 95, 34 + ((i - 1) % 4) * 4, 94, 4));
}

// Fills the note from the current record of c. Call it once for each form and before Visualizar:
// it adds new controls under fixed names, so a second call would add them again.
void TFormCompraRecebimentoNota::Monta(const TDataSet &c, const QStringList &parcelas)
{
    auto t = [&](const char *campo) { return c.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); };
    auto v = [&](const char *campo) { return CurrToStr2(c.FieldByName(QString::fromLatin1(campo)).AsCurrency()); };
    // An invalid date prints as blank, since QDate::toString gives an empty text for it.
    auto d = [&](const char *campo) {
        return c.FieldByName(QString::fromLatin1(campo)).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // The values go into one arg call with several arguments, which replaces all the markers in a
    // single pass. A "%1" inside a supplier's name or address is then printed as it is and not
    // taken for a marker.
    const QString linhas[] = {
        QStringLiteral("Número: %1   Emissão: %2   Entrada: %3").arg(t("refcia"), d("emissao"), d("dtentrada")),
        QStringLiteral("Fornecedor: %1   CPF/CNPJ: %2   IE: %3").arg(t("nome"), t("cpfcgc"), t("inscestrg")),
        QStringLiteral("Endereço: %1   Bairro: %2   CEP: %3").arg(t("endereco"), t("bairro"), t("cep")),
        QStringLiteral("Cidade: %1 - %2   Fone: %3").arg(t("cidade"), t("uf"), t("fone1"))};
    for (int i = 0; i < 4; ++i)
        Adiciona(bndTitulo, QStringLiteral("lblCabecalho%1").arg(i + 1), TipoControleRelat::Rotulo, linhas[i],
                 QRectF(0, 16 + i * 4, 190, 4));
    // value() gives an empty text past the end of the list, so fewer than eight instalments leave
    // blank labels. From the ninth on they are not printed.
    for (int i = 1; i <= 8; ++i) Controle(QStringLiteral("lblParcela%1").arg(i))->texto = parcelas.value(i - 1);
    const QString totais[] = {
        QStringLiteral("Base ICMS: %1   Valor ICMS: %2   Base ST: %3   Valor ST: %4")
            .arg(v("baseicms"), v("valoricms"), v("basesubst"), v("valorsubst")),
        QStringLiteral("Valor Itens: %1   Frete: %2   Seguro: %3   Outras Despesas: %4")
            .arg(v("valor"), v("freten"), v("seguro"), v("outros")),
        QStringLiteral("Desconto: %1   IPI: %2   Total Nota: %3").arg(v("desconto"), v("ipi"), v("valortot")),
        QStringLiteral("Observação: %1").arg(t("obs"))};
    for (int i = 0; i < 4; ++i)
        Adiciona(bndSumario, QStringLiteral("lblTotais%1").arg(i + 1), TipoControleRelat::Rotulo, totais[i],
                 QRectF(0, 2 + i * 4, 190, 4));
}

// Supplier's order in two models. The simplified one carries a notice to the supplier, the
// managerial one adds the current cost column; the discount column depends on the configuration
// and not on the model.
TFormRelatCompraPedido::TFormRelatCompraPedido(bool gerencial)
{
    const bool descAcres = LeConfig(QStringLiteral("Compra_DescontoItem")).trimmed().toUpper() == QLatin1String("TRUE");
    // the columns after the description, laid from the right edge so that
    // the optional ones narrow the description rather than leave the sheet
    struct Direita
    {
        const char *nome, *titulo, *campo;
        double w;
        const char *mascara;
        bool mostra;
    };
    // In printing order from left to right. Total has to stay last, because the grand total in the
    // summary is placed under the sheet's last 20 millimetres.
    const Direita direita[] = {{"Un", "Un.", "un", 7, nullptr, true},
                               {"Quant", "Quantidade", "quant", 16, "###,###,##0.000", true},
                               {"Fator", "Fator", "fator", 11, "###,##0.000", true},
                               {"Preco", "Preço", "custo", 15, "###,###,##0.00", true},
                               {"CustoAtu", "Custo Atu.", "custoatu", 15, "###,###,##0.00", gerencial},
                               {"DescAcres", "Desc./Acrés", "descacres", 28, nullptr, descAcres},
                               {"Total", "Total", "total", 20, "###,###,##0.00", true}};
    // Each shown column takes its width plus a gap of 1. With no optional column that is 69 + 5 =
    // 74, so the description's limit is 116 and its width 80; with both optional columns it is
    // 119, which leaves a limit of 71 and a width of 35. Another column must leave the description
    // a usable width.
    double largura = 0;
    for (const Direita &c : direita)
        if (c.mostra) largura += c.w + 1;
    const double fimNome = 190 - largura;
    colunas(*this, {{"Codigo", "Código", "codigo", 0, 14, nullptr},
                    {"CodAux", "Cod. Aux.", "codaux1", 15, 20, nullptr},
                    {"Nome", "Descrição", "nome", 36, fimNome - 36, nullptr}});
    double x = fimNome + 1;
    for (const Direita &c : direita) {
        if (!c.mostra) continue;
        // Added one at a time because the left edge is only known as the widths before it add up.
        // Hidden columns are not created at all, so Controle must not be asked for them.
        colunas(*this, {{c.nome, c.titulo, c.campo, x, c.w, c.mascara}});
        x += c.w + 1;
    }
    if (descAcres) {
        // the line's value and its share of one stock unit's cost, red when a
        // discount and blue when a surcharge
        TControleRelat &d = *Controle(QStringLiteral("edtDescAcres"));
        // The column was created as a plain field; from here on its text comes from calculo, which
        // joins two figures. For the line worked out above, with a descacres of -2, it shows that
        // value followed by -40 percent in brackets.
        d.tipo = TipoControleRelat::Calculado;
        d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        d.calculo = [](const RelContexto &c) {
            const Currency valor = Currency::fromVariant(c.valor(QStringLiteral("descacres")));
            return CurrToStr2(valor, 2) + QStringLiteral(" [") + CurrToStr2(PercentualDescAcresPedido(c), 2) +
                   QStringLiteral("%]");
        };
        d.corTexto = [](const RelContexto &c) {
            const Currency p = PercentualDescAcresPedido(c);
            return p < Currency() ? QColor(Qt::red) : p > Currency() ? QColor(Qt::blue) : QColor(Qt::black);
        };
        // The same control prints each line, so the bold is set both ways: a line without a
        // percentage has to undo what the line before it left.
        bndDetalhe.BeforePrint = [](TBandaRelat &b, const RelContexto &c) {
            for (auto &ctl : b.controles)
                if (ctl->Name == QLatin1String("edtDescAcres")) ctl->fonte.setBold(PercentualDescAcresPedido(c) != Currency());
            return true;
        };
    }
    const QString aux = LeConfig(QStringLiteral("EstDescCodAux")).trimmed();
    // The configured name replaces the default heading "Cod. Aux."; an empty setting keeps the
    // default.
    if (!aux.isEmpty()) Controle(QStringLiteral("lblCodAux"))->texto = aux;
    if (!gerencial)
        Adiciona(bndTitulo, QStringLiteral("lblAtencao"), TipoControleRelat::Rotulo,
                 QStringLiteral("ATENÇÃO FORNECEDOR!!  Favor introduzir o número do pedido na Nota Fiscal."), QRectF(0, 20, 190, 5))
            .fonte = RelFontePadrao(9, true);
    // The Total column is 20 wide and ends at 190, whichever optional columns are shown, so its
    // sum can stand at a fixed place.
    const double xTotal = 190 - 20;
    TControleRelat &soma = Adiciona(bndSumario, QStringLiteral("expTotal"), TipoControleRelat::Expressao,
                                    QStringLiteral("SUM(total)"), QRectF(xTotal, 1, 20, 4));
    soma.mascara = QStringLiteral("###,###,##0.00");
    soma.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    // Left empty here: ImprimirPedidoCompra fills it once it has counted the lines and added up
    // the quantities.
    Adiciona(bndSumario, QStringLiteral("lblQuantidade"), TipoControleRelat::Rotulo, QString(), QRectF(0, 1, 100, 4));
}

// Quantities listed under their refcia, which is printed in the group's header instead of on each
// line. ImprimirPlanilhaReferencial uses it.
TFormRelatCompraEstoqueRota::TFormRelatCompraEstoqueRota()
{
    colunas(*this, {{"Codigo", "Código", "codigo", 0, 18, nullptr},
                    {"Nome", "Descrição", "nome", 20, 130, nullptr},
                    {"Quant", "Quantidade", "quant", 152, 25, "###,###,##0.000"}});
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("refcia"));
    TControleRelat &ref = Adiciona(g.cabecalho, QStringLiteral("edtRefcia"), TipoControleRelat::Campo, QStringLiteral("refcia"),
                                   QRectF(0, 0.5, 100, 4.5));
    ref.fonte = RelFontePadrao(8, true);
    // Holds the control that starts at 0.5 and is 4.5 high, with 0.5 to spare. A taller control
    // needs a taller band.
    g.cabecalho.Height = 5.5;
}

// One group for each product, with the suppliers and their prices as its lines. The product and
// the quoted quantity belong to the group, so they stand in its header, and the lines start at 10
// to sit indented below it.
TFormRelatCompraCotacaoPreco::TFormRelatCompraCotacaoPreco()
{
    colunas(*this, {{"Fornecedor", "Fornecedor", "FORNECEDOR", 10, 110, nullptr},
                    {"Estado", "Estado", "ESTADO", 122, 15, nullptr},
                    {"Preco", "Preço", "PRECO", 140, 25, "###,###,##0.00"}});
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("CODPROD"));
    TControleRelat &prod = Adiciona(g.cabecalho, QStringLiteral("expProduto"), TipoControleRelat::Calculado, QString(),
                                    QRectF(0, 0.5, 130, 4.5));
    // Code and name joined by a point: code 15 with the name ARROZ prints "15.ARROZ".
    prod.calculo = [](const RelContexto &c) {
        return c.valor(QStringLiteral("CODPROD")).toString() + u'.' + c.valor(QStringLiteral("NOME")).toString().trimmed();
    };
    prod.fonte = RelFontePadrao(8, true);
    Adiciona(g.cabecalho, QStringLiteral("lblQtCotada"), TipoControleRelat::Rotulo, QStringLiteral("Qt. Cotada"),
             QRectF(135, 0.5, 20, 4.5));
    TControleRelat &q = Adiciona(g.cabecalho, QStringLiteral("edtQuant"), TipoControleRelat::Campo, QStringLiteral("QUANT"),
                                 QRectF(155, 0.5, 25, 4.5));
    q.mascara = QStringLiteral("###,###,##0.000");
    q.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    g.cabecalho.Height = 5.5;
}

// Price request that goes to the supplier to be filled in by hand: the boxes at the top and three
// of the columns carry no data of their own.
TFormRelatCompraCotacaoListagem::TFormRelatCompraCotacaoListagem()
{
    SetTitulo(QStringLiteral("Listagem de Preço"));
    const char *caixa[] = {"Fornecedor:", "Estado (UF):", "Vendedor/Telefone:",
                           "Forma de Pagamento:  (  ) Boleto   (  ) Cheque", "Prazo:", "Observação:"};
    // The six lines are 5 high and start at 16, so they fill the title band down to 46.
    for (int i = 0; i < 6; ++i)
        Adiciona(bndTitulo, QStringLiteral("lblCaixa%1").arg(i + 1), TipoControleRelat::Rotulo, QString::fromUtf8(caixa[i]),
                 QRectF(0, 16 + i * 5, 190, 5));
    // The columns with an empty field name get their content just below. Venda has an empty
    // heading because AjustaVenda decides whether it is shown.
    colunas(*this, {{"Codigo", "Código", "CODIGO", 0, 14, nullptr},
                    {"Nome", "Descrição", "NOME", 15, 62, nullptr},
                    {"CaixaCom", "Caixa Com", "", 78, 15, nullptr},
                    {"Unidade", "Unidade", "", 94, 14, nullptr},
                    {"Preco", "Preço", "", 109, 16, nullptr},
                    {"Quant", "Quant.", "QUANT", 126, 14, "###,###,##0.000"},
                    {"Ean", "Cód. Barras", "EAN", 142, 24, nullptr},
                    {"Un", "Un.", "UN", 167, 7, nullptr},
                    {"Venda", "", "VENDA", 175, 15, "###,###,##0.00"}});
    // the boxes the supplier fills are empty frames
    for (const char *c : {"edtCaixaCom", "edtUnidade", "edtPreco"}) {
        TControleRelat *x = Controle(QString::fromLatin1(c));
        // Created as a field with no field name, the control becomes a fixed label, so the same
        // brackets are printed on each line.
        x->tipo = TipoControleRelat::Rotulo;
        x->texto = QStringLiteral("[            ]");
    }
    Adiciona(bndSumario, QStringLiteral("lblImpostos"), TipoControleRelat::Rotulo,
             QStringLiteral("SR. VENDEDOR, FAVOR AGREGAR OS IMPOSTOS NO SEU PREÇO (IPI, SUBST. TRIBUTÁRIA, FRETE, ETC.)."),
             QRectF(0, 2, 190, 4))
        .fonte = RelFontePadrao(8, true);
    Adiciona(bndSumario, QStringLiteral("lblPromocao"), TipoControleRelat::Rotulo,
             QStringLiteral("* Informe abaixo os itens em promoção, com seus respectivos preços."), QRectF(0, 7, 190, 4));
}

// Call it with the report's dataset before printing. It sets the heading only; the values keep
// coming from the VENDA field.
void TFormRelatCompraCotacaoListagem::AjustaVenda(const TDataSet &ds)
{
    const TField *v = ds.FindField(QStringLiteral("VENDA"));
    // Only the first row decides, and only a null there leaves the heading blank: a price of zero
    // still counts as a price. The emptiness test comes first so that row 0 is not read from a
    // dataset without rows, and a dataset without the VENDA field is accepted.
    const bool comVenda = !ds.IsEmpty() && v && !ds.Bruto(0, v->Index()).isNull();
    Controle(QStringLiteral("lblVenda"))->texto = comVenda ? QStringLiteral("Ult. Venda") : QString();
}

// Winning quotations grouped by supplier. All the columns are created first and the three flags
// then hide some of them; the order of these adjustments matters, since the later ones use the
// positions the earlier ones left.
TFormRelatCompraCotacaoGanhadores::TFormRelatCompraCotacaoGanhadores(bool estoque, bool vendido, bool custo)
{
    colunas(*this, {{"Codigo", "Código", "CODPROD", 0, 14, nullptr},
                    {"Nome", "Descrição", "NOME", 15, 62, nullptr},
                    {"Custo", "Custo Atual", "CUSTOATU", 78, 18, "###,###,##0.00"},
                    {"Quant", "Quantidade", "QUANT", 97, 18, "###,###,##0.000"},
                    {"Preco", "Pr. Cotado", "PGANHADOR", 116, 18, "###,###,##0.00"},
                    {"Subtotal", "Subtotal", "SUBTOTAL", 135, 20, "###,###,##0.00"},
                    {"QtVenda", "Qt. Vendida", "QTVENDA", 156, 17, "###,###,##0.000"},
                    {"Estoque", "Est. Atual", "ESTOQUE", 174, 16, "###,###,##0.000"}});
    // The subtotal is worked out from price and quantity while printing. The grand total repeats
    // the same product inside its SUM, so a change to one formula must be made in the other.
    Controle(QStringLiteral("edtSubtotal"))->tipo = TipoControleRelat::Expressao;
    Controle(QStringLiteral("edtSubtotal"))->texto = QStringLiteral("PGANHADOR * QUANT");
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("FORNECEDOR"));
    TControleRelat &f = Adiciona(g.cabecalho, QStringLiteral("edtFornecedor"), TipoControleRelat::Campo, QStringLiteral("FORNECEDOR"),
                                 QRectF(0, 0.5, 150, 4.5));
    f.fonte = RelFontePadrao(8, true);
    g.cabecalho.Height = 5.5;
    TControleRelat &soma = Adiciona(bndSumario, QStringLiteral("expGeralSubtotal"), TipoControleRelat::Expressao,
                                    QStringLiteral("SUM(PGANHADOR * QUANT)"), QRectF(135, 1, 20, 4));
    soma.mascara = QStringLiteral("###,###,##0.00");
    soma.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    // Hiding the stock leaves its space at the right edge empty; the other columns do not move for
    // it.
    for (const char *c : {"edtEstoque", "lblEstoque"}) Controle(QString::fromLatin1(c))->Visible = estoque;
    if (!vendido) {
        // the columns before the sold quantity move right, each 6 mm short of the next
        for (const char *c : {"edtQtVenda", "lblQtVenda"}) Controle(QString::fromLatin1(c))->Visible = false;
        // 174 is the left edge of the stock column, so the first column moved ends at 168.
        double direita = 174 - 6;
        // Goes from right to left because each place depends on the column just moved. The
        // subtotal, 20 wide, goes from 135 to 168 - 20 = 148; the price, 18 wide, then ends at 142
        // and goes from 116 to 124.
        for (const char *n : {"Subtotal", "Preco", "Quant", "Custo"}) {
            TControleRelat *e = Controle(QStringLiteral("edt") + QLatin1String(n));
            TControleRelat *l = Controle(QStringLiteral("lbl") + QLatin1String(n));
            const double x = direita - e->Width();
            e->SetLeft(x);
            l->SetLeft(x);
            // The grand total has to follow its column, or it would stay at 135 under another one.
            if (QLatin1String(n) == QLatin1String("Subtotal")) soma.SetLeft(x);
            direita = x - 6;
        }
    }
    if (!custo) {
        for (const char *c : {"edtCusto", "lblCusto"}) Controle(QString::fromLatin1(c))->Visible = false;
        // Read after the move above, so the description grows to where the cost column really
        // ends: 96 when nothing was moved. Only the right edge changes; the left one stays at 15.
        const double fim = Controle(QStringLiteral("edtCusto"))->ret.right();
        for (const char *c : {"edtNome", "lblNome"}) {
            TControleRelat *x = Controle(QString::fromLatin1(c));
            x->ret.setRight(fim);
        }
    }
}

// List of received items for deciding their new prices: costs, margins and the suggested price
// from the data, and an empty box at the right for the price chosen.
TFormRelatCompraItensParaPrecific::TFormRelatCompraItensParaPrecific()
{
    colunas(*this, {{"Codigo", "Código", "CODIGO", 0, 13, nullptr},
                    {"Nome", "Descrição", "NOME", 14, 58, nullptr},
                    {"QtEntrada", "Quant. Entrada", "QTENTRADA", 73, 17, "###,###,##0.000"},
                    {"CustoAnt", "Custo Ant.", "CUSTOANT", 91, 14, "###,###,##0.00"},
                    {"Custo", "Custo Atual", "CUSTO", 106, 14, "###,###,##0.00"},
                    {"Venda", "Venda", "VENDA", 121, 14, "###,###,##0.00"},
                    {"Lucro", "Mrg.Lucro", "LUCRO", 136, 12, "###,##0.00"},
                    {"LucroAtual", "Lucro Atual", "LUCROATUAL", 149, 13, nullptr},
                    {"Sugestao", "Sugestão", "SUGESTAO", 163, 13, "###,###,##0.00"}});
    // Calculated only to put the percent sign after the number. The column has no mask, so the
    // number format and the right alignment are given here.
    TControleRelat &lucro = *Controle(QStringLiteral("edtLucroAtual"));
    lucro.tipo = TipoControleRelat::Calculado;
    lucro.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    lucro.calculo = [](const RelContexto &c) {
        return FormataNumeroMascara(QStringLiteral("###,###,##0.00"), c.valor(QStringLiteral("LUCROATUAL")).toDouble()) +
               u'%';
    };
    // the price is written by hand into the box
    Adiciona(bndCabecalho, QStringLiteral("lblSeuPreco"), TipoControleRelat::Rotulo, QStringLiteral("Seu Preço"),
             QRectF(177, 0, 13, 4))
        .fonte = RelFontePadrao(7, true);
    // The suggested price ends at 176 and the box fills 177 to 190, the rest of the sheet's width.
    Adiciona(bndDetalhe, QStringLiteral("boxSeuPreco"), TipoControleRelat::Rotulo, QString(), QRectF(177, 0, 13, 4)).moldura = true;
    Adiciona(bndSumario, QStringLiteral("expRegistros"), TipoControleRelat::Calculado, QString(), QRectF(0, 1, 80, 4)).calculo =
        [](const RelContexto &c) { return QString::number(c.quantidade()) + QStringLiteral(" Registro(s)."); };
}

// Serves two lists: with precificados the prices already set, with their date and user in the
// supplier's header; without it a sheet with brackets where the price is written.
// ImprimirItensCustoDiferente uses the second form as the base of a third list.
TFormRelatCompraPrecific::TFormRelatCompraPrecific(bool precificados)
{
    colunas(*this, {{"Codigo", "Código", "CODPROD", 0, 13, nullptr},
                    {"Nome", "Descrição", "NOME", 14, 56, nullptr},
                    {"CustoAnt", "Custo Ant.", "CUSTOANT", 71, 14, "###,###,##0.00"},
                    {"Custo", "Custo Atual", "CUSTO", 86, 14, "###,###,##0.00"},
                    {"Lucro", "Lucro (%)", "LUCRO", 101, 12, "###,##0.00"},
                    {"Venda", "Venda", "VENDA", 114, 14, "###,###,##0.00"},
                    {"LucroAtu", "Lucro Atu.", "LUCROATU", 129, 13, "###,##0.00"},
                    {"Sujestao", "Sugestão", "SUJESTAO", 143, 14, "###,###,##0.00"},
                    {"Precific", "Precificação", "PRECIFIC", 158, 17, "###,###,##0.00"},
                    {"Quant", "Quant.", "QUANT", 176, 14, "###,###,##0.000"}});
    if (!precificados) {
        // the price is written by hand into the box
        TControleRelat *p = Controle(QStringLiteral("edtPrecific"));
        // As a fixed label the control no longer takes its text from PRECIFIC, so the dataset need
        // not have that field. The left alignment undoes the right one that came with the column's
        // mask.
        p->tipo = TipoControleRelat::Rotulo;
        p->texto = QStringLiteral("[                ]");
        p->alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    }
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("FORNECEDOR"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("expFornecedor"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 0.5, 190, 4.5));
    cab.fonte = RelFontePadrao(8, true);
    // The flag is captured by value because this function runs while printing, after the
    // constructor and its parameter are gone.
    cab.calculo = [precificados](const RelContexto &c) {
        const QString f = c.valor(QStringLiteral("FORNECEDOR")).toString().trimmed();
        // Returning here keeps PRECIFICDT and USUARIO from being read. The rows built by
        // ImprimirItensCustoDiferente do not have those fields and depend on this.
        if (!precificados) return f;
        return f + QStringLiteral(" - Precificado em ") +
               c.valor(QStringLiteral("PRECIFICDT")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
               QStringLiteral(" por ") + c.valor(QStringLiteral("USUARIO")).toString().trimmed();
    };
    g.cabecalho.Height = 5.5;
    TControleRelat &rod = Adiciona(g.rodape, QStringLiteral("expRegistros"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 0.5, 80, 4));
    rod.calculo = [](const RelContexto &c) { return QString::number(c.quantidade()) + QStringLiteral(" Registro(s)"); };
    TControleRelat &tot = Adiciona(bndSumario, QStringLiteral("expTotal"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 1, 80, 4));
    tot.calculo = [](const RelContexto &c) {
        return QStringLiteral("Total de ") + QString::number(c.quantidade()) + QStringLiteral(" Registro(s)");
    };
}

// Turns the pricing sheet into the list of differing costs. Call it once, after construction and
// before Visualizar. CUSTOANT then carries the registered cost and CUSTO the cost on the note, as
// ImprimirItensCustoDiferente loads them, hence the new headings.
void TFormRelatCompraPrecific::ParaCustoDiferente()
{
    Controle(QStringLiteral("lblCustoAnt"))->texto = QStringLiteral("Custo Cad. ");
    Controle(QStringLiteral("lblCusto"))->texto = QStringLiteral("Custo Nota");
    // The data controls of the line from left to right, as AlinhaLeft receives them after each
    // column is hidden. The columns that remain get their final places from the table at the end
    // of the method.
    QList<TControleRelat *> linha;
    for (const char *c : {"edtCodigo", "edtNome", "edtCustoAnt", "edtCusto", "edtLucro", "edtVenda", "edtLucroAtu", "edtSujestao",
                          "edtPrecific", "edtQuant"})
        linha << Controle(QString::fromLatin1(c));
    for (const char *c : {"edtLucro", "edtLucroAtu", "edtSujestao", "edtPrecific"}) {
        Controle(QString::fromLatin1(c))->Visible = false;
        AlinhaLeft(linha);
    }
    // the date of the cost's last change goes between the price and the
    // quantity; the columns left take the width of those removed
    TControleRelat &rot = Adiciona(bndCabecalho, QStringLiteral("lblDtUltAlteracao"), TipoControleRelat::Rotulo,
                                   QStringLiteral("Data Ult. Alteração de Custo"), QRectF());
    rot.fonte = RelFontePadrao(7, true);
    TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edtDtUltAlteracao"), TipoControleRelat::Calculado, QString(), QRectF());
    // A row without a date prints blank, since an invalid QDateTime gives an empty text.
    d.calculo = [](const RelContexto &c) {
        return c.valor(QStringLiteral("DTULTALTERACAO")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    };
    // Final left edges and widths, with the last column ending at 177 + 13 = 190. Inside this
    // method the name colunas means this table and hides the function of the same name. A column
    // added here needs both an "lbl" and an "edt" control.
    const struct
    {
        const char *nome;
        double x, w;
    } colunas[] = {{"Codigo", 0, 13},  {"Nome", 14, 62},   {"CustoAnt", 77, 18},        {"Custo", 96, 18},
                   {"Venda", 115, 16}, {"DtUltAlteracao", 134, 42}, {"Quant", 177, 13}};
    for (const auto &c : colunas)
        for (const char *prefixo : {"lbl", "edt"}) {
            TControleRelat *x = Controle(QString::fromLatin1(prefixo) + QString::fromLatin1(c.nome));
            x->ret = QRectF(c.x, 0, c.w, 4);
        }
}

// The items come as a list in memory and not from a query, so they are loaded as rows into a
// TQuery, the kind of dataset the report reads.
void ImprimirItensCustoDiferente(const QList<int> &compras)
{
    const QList<tItemCustoDiferente> itens = ItensCustoDiferente(compras);
    if (itens.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    QList<QVector<QVariant>> linhas;
    // The values must keep the order of the field names and of the types passed to CarregaLinhas
    // below: eight in each. An invalid date is stored as an empty variant, so the date column
    // stays blank.
    for (const tItemCustoDiferente &i : itens)
        linhas << QVector<QVariant>{i.codprod, i.nome, QVariant::fromValue(i.custoCadastro), QVariant::fromValue(i.custoNota),
                                    QVariant::fromValue(i.venda), QVariant::fromValue(i.quant), i.fornecedor,
                                    i.ultimaAlteracao.isValid() ? QVariant(i.ultimaAlteracao) : QVariant()};
    TQuery q;
    q.CarregaLinhas({QStringLiteral("CODPROD"), QStringLiteral("NOME"), QStringLiteral("CUSTOANT"), QStringLiteral("CUSTO"),
                     QStringLiteral("VENDA"), QStringLiteral("QUANT"), QStringLiteral("FORNECEDOR"), QStringLiteral("DTULTALTERACAO")},
                    {TipoCampo::Inteiro, TipoCampo::Texto, TipoCampo::Moeda, TipoCampo::Moeda, TipoCampo::Moeda, TipoCampo::Moeda,
                     TipoCampo::Texto, TipoCampo::DataHora},
                    linhas);
    // false is required: the other form reads the pricing date and user, which these rows do not
    // have. The margin, suggestion and price fields are not loaded either, which is why
    // ParaCustoDiferente hides their columns before the report is shown.
    TFormRelatCompraPrecific r(false);
    r.ParaCustoDiferente();
    r.SetDataSet(q);
    r.SetTitulo(QStringLiteral("Listagem de itens com custo diferente. "));
    r.Visualizar();
}

void ImprimirPlanilhaReferencial(const QString &tipo, int numero)
{
    // The heading doubles as the test for existence: an empty one means there is nothing to print,
    // and it is checked before the rows are read.
    const QString cabecalho = CabecalhoPlanilhaReferencial(tipo, numero);
    if (cabecalho.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    ConsultaPlanilhaReferencial(tipo, numero, q);
    TFormRelatCompraEstoqueRota r;
    r.SetDataSet(q);
    r.SetTitulo(QStringLiteral("Referencial de Quantidades - ") + cabecalho);
    r.Visualizar();
}

namespace {

// The conference list of what `consulta` reads of `numero`, under `titulo`
// ("%1" the number, "%2" the supplier).
void visualizaConferencia(int (*consulta)(int, TQuery &), int numero, const QString &titulo,
                          const std::function<QString()> &fornecedor)
{
    // Declared before the report, so it is destroyed after it: the form keeps reading these rows
    // until it is gone.
    TQuery q;
    // The query function returns the number of rows, and zero stops the printing before a form is
    // built.
    if (consulta(numero, q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatCompraPedidoConferencia r;
    r.SetDataSet(q);
    // The supplier is asked for only now, when rows are known to exist. It goes in with the last
    // arg, so a percent sign in the name cannot be taken for a marker of this title.
    r.SetTitulo(titulo.arg(numero).arg(fornecedor()));
    r.Visualizar();
}

}  // namespace

void ImprimirConferenciaCompra(int compra)
{
    visualizaConferencia(ConsultaConferenciaCompra, compra,
                         QStringLiteral("Listagem para Conferência do Movimento de Compra nº %1\nFornecedor:  %2"),
                         [compra] { return FornecedorDaCompra(compra); });
}

void ImprimirConferenciaPedido(int pedido, const QString &fornecedor)
{
    // Capturing by reference is enough, because the function is called before visualizaConferencia
    // returns.
    visualizaConferencia(ConsultaConferenciaPedido, pedido,
                         QStringLiteral("Listagem para Conferência do Pedido nº %1\nFornecedor:  %2"),
                         [&fornecedor] { return fornecedor; });
}

// Works with two datasets: the items feed the report's lines, while the header record is written
// into fixed labels by Monta. Only the header is tested, so a purchase without items does not
// raise the warning.
void ImprimirNotaRecebimento(int compra)
{
    TQuery cabecalho;
    if (ConsultaCabecalhoNotaRecebimento(compra, cabecalho) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery itens;
    ConsultaItensNotaRecebimento(compra, itens);
    TFormCompraRecebimentoNota r;
    r.SetDataSet(itens);
    r.SetTitulo(QStringLiteral("Nota de Recebimento de Compra"));
    r.Monta(cabecalho, ParcelasNotaRecebimento(compra));
    r.Visualizar();
}

// Prints the order in one of two ways: through a layout of the label module when the configuration
// asks for it, or through TFormRelatCompraPedido in the model chosen by the person. The first way
// returns before any of the second is run.
void ImprimirPedidoCompra(int pedido)
{
    if (LeConfig(QStringLiteral("Compra_PedidoPersonalizado")).trimmed().toUpper() == QLatin1String("TRUE")) {
        TQuery layouts;
        const int n = ConsultaLayoutsPedido(layouts);
        if (n == 0)
            Aviso(QStringLiteral("Está configurado a opção para emissão personalizada do Pedido.\nNo entanto não foi encontrato registro "
                                 "no Banco de Dados.\n\nPara resolver o problema: \n   - Desative a opção de personalização no "
                                 "Config, ou \n   - Contate suporte técnico e solicite a manutenção."));
        // A single layout is used without asking. With several, the person picks one from the
        // list, and giving up there ends the printing without a message.
        if (n > 1 && !SQL_ExibeConsulta(layouts, QStringLiteral("Layouts do Pedido"))) return;
        // Taken from the first column of the current row, so ConsultaLayoutsPedido must keep the
        // layout's number in that place and the choice must leave its row current.
        const int layout = layouts.Fields(0).AsInteger();
        // The list is shared with the label module and not local to this function; without the
        // clearing, numbers left from an earlier printing would go out with this order.
        Etiq_ListaRegistros.clear();
        Etiq_ListaRegistros << QString::number(pedido);
        Etiq_Emite(layout, QStringLiteral("S"), 0, 0);
        return;
    }
    // At least four digits: 7 becomes "0007", while 12345 stays whole.
    const QString numero = QStringLiteral("%1").arg(pedido, 4, 10, QLatin1Char('0'));
    const int modelo = EscolheOpcao(QStringLiteral("Pedido de Compra nº ") + numero,
                                    {QStringLiteral("Modelo &Simplificado"), QStringLiteral("Modo &Gerencial")}, 0);
    // The answer is the position in the list above, 0 for simplified and 1 for managerial; a
    // negative one means no choice. Changing the order of the options changes what modelo means.
    if (modelo < 0) return;
    const bool gerencial = modelo == 1;
    TQuery cabecalho;
    if (ConsultaCabecalhoPedido(pedido, cabecalho) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery itens;
    // The query and the form get the same flag, because the managerial form has a column for
    // custoatu that the simplified one does not create.
    ConsultaItensPedidoCompra(pedido, gerencial, itens);
    TFormRelatCompraPedido r(gerencial);
    r.SetDataSet(itens);
    Currency quantidade;
    int linhas = 0;
    // One pass gives both the number of lines and the total quantity for the summary label.
    for (itens.First(); !itens.Eof(); itens.Next(), ++linhas) quantidade += itens.FieldByName(QStringLiteral("quant")).AsCurrency();
    // The loop leaves the dataset past its last row; it goes back to the first before the report
    // uses it.
    itens.First();
    // The number of items is shown only from two lines on: three lines start with "3 Itens.", a
    // single one shows just the total quantity, with three decimals.
    r.Controle(QStringLiteral("lblQuantidade"))->texto =
        (linhas > 1 ? QStringLiteral("%1 Itens.   ").arg(linhas) : QString()) + QStringLiteral("Qt.Total: ") + CurrToStr2(quantidade, 3);
    auto data = [&](const char *c) {
        return cabecalho.FieldByName(QString::fromLatin1(c)).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // All six values go in with one arg call, so a percent sign in the supplier's name or in the
    // remarks is not read as a marker. The remarks take the title's last line, which stays empty
    // when there are none.
    r.SetTitulo(QStringLiteral("Pedido de Compra nº %1 (%2) Emitido em %3 | Prazo de Entrega: %4\nFornecedor:  %5\n%6")
                    .arg(numero, gerencial ? QStringLiteral("Gerencial") : QStringLiteral("Simplificado"), data("emissao"),
                         data("entrega"), cabecalho.FieldByName(QStringLiteral("fornec")).AsString().trimmed(),
                         cabecalho.FieldByName(QStringLiteral("observ")).AsString().trimmed()));
    r.Visualizar();
}

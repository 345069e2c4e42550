/*
 * Builds the wholesale prints: order, sale voucher, consignment, quotation and the delivery map of
 * a load list. The first four follow one path: a setting may hand the document to a layout of the
 * label designer; otherwise header and items are queried, labels are placed on the bands, the
 * items go as formatted text into a memory source, and `saida` previews or prints the result. The
 * delivery map gathers its lines from several document kinds into one list, sorts and groups them,
 * and is previewed. Quantities read from the stock ledger are negative for goods going out, so the
 * prints turn the sign. The mode of the consignment comes from a global flag set beforehand, not
 * from a parameter.
 */
#include "sales/pedidos/ImpressaoAtacado.h"

#include "sales/documento/DadosImpressaoAtacado.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Parcelas.h"
#include "frame/core/Currency.h"
#include "frame/core/Extenso.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "registers/labels/Etiq.h"

#include <QDate>
#include <QImage>
#include <QMap>
#include <algorithm>
#include <functional>

namespace {

// ---- small helpers -----------------------------------------------------------

QString txt(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
int inteiro(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); }
Currency moeda(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); }
// A null field gives an invalid date, which `dataCurta` prints as nothing, so a missing date
// leaves its place blank.
QDate data(const TDataSet &q, const char *c)
{
    const TField &f = q.FieldByName(QString::fromLatin1(c));
    return f.IsNull() ? QDate() : f.AsDateTime().date();
}
QString dataCurta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Pads on the left and does not cut: 57 with 8 digits gives "00000057", while a longer number
// keeps its full length.
QString zeros(int n, int digitos) { return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0')); }
// "5", "2,5", "1,125": stock quantities without trailing zeros
QString quantidade(Currency q)
{
    QString t = fCurrStr(3, q);
    // The comma test protects whole numbers: "2,500" becomes "2,5", but a text such as "100"
    // without decimals must not lose its zeros. "5,000" is left as "5," by the loop, and the next
    // step removes the comma.
    if (t.contains(QLatin1Char(',')))
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}
// Code 12 with the name "ANA" gives "12.ANA". Only when both are missing is the text empty; a name
// without a code still prints, with "0." before it.
QString codigoNome(int codigo, const QString &nome)
{
    return codigo == 0 && nome.isEmpty() ? QString() : QString::number(codigo) + QStringLiteral(".") + nome;
}

const tMdlFilial &filial() { return tAmbiente::Instancia().GetFilial(); }

// The logo of the wholesale prints; a picture that cannot be read is told and
// the print goes on without it.
QImage logoPedido()
{
    // Without a configured file the image is null. The layouts test for that to move the firm's
    // lines to the left edge, and `saida` then draws nothing.
    const QString arquivo = LeConfig(QStringLiteral("AtLogoPedido")).trimmed();
    if (arquivo.isEmpty()) return {};
    QImage img(arquivo);
    if (img.isNull()) MsgAlerta(QStringLiteral("Não foi possível carregar o logotipo do pedido: ") + arquivo);
    return img;
}

// ---- report form building ----------------------------------------------------

constexpr double kLargura = 190;   // usable width of an A4 portrait sheet
constexpr double kLarguraLogo = 30, kAlturaLogo = 26;   // at (0, 5) of the title band

// Puts a fixed text on a band. The box is at least 4.5 mm high and grows with the line height of
// the font, so larger texts are not cut. The control is returned so that the caller can still
// change it, as the order number does with its height.
TControleRelat &rotulo(TFormRelat &f, TBandaRelat &b, const QString &nome, const QString &texto, double x, double y,
                       double w, double pt = 8, bool negrito = false, Qt::Alignment al = Qt::AlignLeft)
{
    const QFont fonte = RelFontePadrao(pt, negrito);
    TControleRelat &c = f.Adiciona(b, nome, TipoControleRelat::Rotulo, texto,
                                   QRectF(x, y, w, std::max(4.5, RelAlturaLinhaMm(fonte))));
    c.fonte = fonte;
    c.alinhamento = al | Qt::AlignVCenter;
    return c;
}

// Width of a text in the report font, in mm, as the engine draws it.
double larguraTexto(const QString &texto, double pt, bool negrito = false)
{
    return RelLarguraTextoMm(RelFontePadrao(pt, negrito), texto);
}

// A caption (bold, 7 points) and its value (8 points) side by side, or a
// lone text when there is no caption.
struct Campo
{
    const char *rotulo;     // "Plano de Venda"; nullptr = the value alone
    QString nome;           // the value's control ("getPlano"); the caption's is "lbl" + the name after "get"
    QString valor;
    bool estica = false;    // takes (a share of) the room the fixed fields leave
    double minimo = 0;      // room kept for the value of a fixed field (mm)
    bool negrito = false;   // the value
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

constexpr double kPtRotulo = 7;
constexpr double kPtValor = 8;
constexpr double kFolgaRotulo = 1.5; // caption to value
constexpr double kFolgaCampos = 4;   // field to field

// Lays one row of fields between x0 and x1 so that no caption or value runs
// into the next: captions take their measured width, fixed values theirs
// (at least `minimo`), the stretching ones share what is left. A value still
// too long for its box is set smaller, down to 6 points.
void linhaCampos(TFormRelat &f, TBandaRelat &b, double y, const QList<Campo> &campos, double x0 = 0,
                 double x1 = kLargura)
{
    // Caption width plus its gap, or 0 without a caption. Both passes below use it, so the room
    // reserved and the room taken agree.
    auto larguraRotulo = [](const Campo &c) {
        return c.rotulo ? larguraTexto(QString::fromUtf8(c.rotulo), kPtRotulo, true) + kFolgaRotulo : 0.0;
    };
    // A row of n fields has n - 1 gaps; the lower limit keeps an empty list from giving a negative
    // width.
    double fixo = kFolgaCampos * std::max<qsizetype>(0, campos.size() - 1);
    int esticam = 0;
    for (const Campo &c : campos) {
        fixo += larguraRotulo(c);
        if (c.estica) ++esticam;
        else fixo += std::max(c.minimo, larguraTexto(c.valor, kPtValor, c.negrito) + 0.5);
    }
    // What the fixed parts leave is split evenly: on 190 mm with 70 taken, one stretching field
    // gets 120 and two get 60 each. If the fixed parts already fill the row the share is 0 and not
    // negative.
    const double parte = esticam > 0 ? std::max(0.0, (x1 - x0 - fixo) / esticam) : 0;
    double x = x0;
    for (const Campo &c : campos) {
        const double wr = larguraRotulo(c);
        if (c.rotulo) {
            // "getPlano" gets the caption "lblPlano"; a name without "get" is kept whole after
            // "lbl".
            const QString nomeRotulo = QStringLiteral("lbl") +
                                       (c.nome.startsWith(QLatin1String("get")) ? c.nome.mid(3) : c.nome);
            rotulo(f, b, nomeRotulo, QString::fromUtf8(c.rotulo), x, y, wr - kFolgaRotulo, kPtRotulo, true);
        }
        // The width must follow the same formula as in the first pass, or the fields would drift
        // past `x1`.
        const double wv = c.estica ? parte : std::max(c.minimo, larguraTexto(c.valor, kPtValor, c.negrito) + 0.5);
        // Fixed values were measured at this size and fit already, so the reduction acts on
        // stretching values: 8, 7.5 and so on to 6 points. At 6 the loop stops even if the text is
        // still too wide.
        double pt = kPtValor;
        while (pt > 6 && larguraTexto(c.valor, pt, c.negrito) > wv) pt -= 0.5;
        rotulo(f, b, c.nome, c.valor, x + wr, y, wv, pt, c.negrito, c.alinhamento);
        x += wr + wv + kFolgaCampos;
    }
}

// One column of an item list: its heading and the field of the row source
// (already formatted text) of the same name. A column is never narrower than
// its heading.
struct Coluna
{
    // Serves three purposes: the field read from the row source, and, after "lbl" and "qr", the
    // names of the heading and the detail control.
    QString nome;
    QString titulo;
    double largura = 0;   // 0: takes what the others leave
    bool direita = false;
};

// Takes the list by value because it widens columns to fit their headings, which must not reach
// the caller's list. It also sets the height of the heading and detail bands, overriding what was
// there.
void montaColunas(TFormRelat &f, QList<Coluna> colunas, double yCabecalho = 0.5)
{
    constexpr double folga = 2;   // between columns
    for (Coluna &c : colunas)
        if (c.largura > 0) c.largura = std::max(c.largura, larguraTexto(c.titulo, 8, true) + 0.5);
    double fixo = 0;
    // The flexible column adds 0 here but still counts its gap. Widths of 16, 8, 20, 22 and 24
    // with one flexible column give 90 + 6 * 2 = 102, which leaves it 88 mm.
    for (const Coluna &c : colunas) fixo += c.largura + folga;
    double x = 0;
    for (const Coluna &c : colunas) {
        // The whole remainder goes to a column of width 0, so a list may hold just one of them;
        // two would each take it and run off the sheet. It gets at least 20 mm even when the
        // others leave less.
        const double w = c.largura > 0 ? c.largura : std::max(20.0, kLargura - fixo);
        const Qt::Alignment al = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        rotulo(f, f.bndCabecalho, QStringLiteral("lbl") + c.nome, c.titulo, x, yCabecalho, w, 8, true, al);
        TControleRelat &d = f.Adiciona(f.bndDetalhe, QStringLiteral("qr") + c.nome, TipoControleRelat::Calculado,
                                       QString(), QRectF(x, 0.5, w, 4));
        d.alinhamento = al | Qt::AlignVCenter;
        // The lambda runs when the report is generated, long after this loop, so it holds its own
        // copy of the field name.
        const QString campo = c.nome;
        d.calculo = [campo](const RelContexto &ctx) { return ctx.valor(campo).toString(); };
        x += w + folga;
    }
    f.bndCabecalho.Height = yCabecalho + 5;
    f.bndDetalhe.Height = 5;
}

// Creates text columns without rows. Rows are added by position, so their values must follow the
// order of `nomes`, while the printed columns look theirs up by name and may be fewer.
RelFonteMemoria fonteTexto(const QStringList &nomes)
{
    RelFonteMemoria fonte;
    for (const QString &n : nomes) fonte.adicionaColuna(RelColuna{n, n, 0, {}, RelFormato::Texto});
    return fonte;
}

// Preview (mode 1) or the printer (mode 0) under the document's own title
// (the title label carries the firm's address here); the logo goes on every
// page at the top left of the title band.
void saida(TFormRelat &f, int modo, const QString &titulo, const QImage &logo = QImage())
{
    // The pages are generated once, before the mode is looked at, so the preview and the printer
    // get the same document with the same logo.
    RelDocumento doc = f.Gera();
    doc.titulo = titulo;
    if (!logo.isNull())
        for (RelPagina &p : doc.paginas) {
            // Items of a finished page are placed from the edge of the paper, so the margins are
            // added here; labels on the bands do not need that.
            const QMarginsF m = doc.papel.margensMm;
            p.itens << RelImagem(QRectF(m.left(), m.top() + 5, kLarguraLogo, kAlturaLogo), logo);
        }
    if (modo == 0)
        ImprimeRelatorio(doc, f.ChaveImpressora);
    else
        VisualizaRelatorio(doc, f.ChaveImpressora);
}

// ---- layouts of the label designer -------------------------------------------

struct SemVisualizacaoEtiq
{
    // Sets the global flag of the label module while one document is issued. The destructor sets
    // it back to false on every way out, so a direct print does not silence the preview of the
    // next job.
    explicit SemVisualizacaoEtiq(bool direto) { Etiq_SemVisualizacao = direto; }
    ~SemVisualizacaoEtiq() { Etiq_SemVisualizacao = false; }
};

// `doDocumento`: "do Pedido.", "da Consignação.", "do Orçamento.".
void ImpressaoPersonalizada(const QString &tipo, int codigo, bool direto, const QString &doDocumento)
{
    TQuery q;
    at_LayoutsPersonalizados(tipo, q);
    // Without a layout the user is told and nothing is printed: the callers return after this
    // function and do not fall back on the built-in form.
    if (q.IsEmpty()) {
        MsgAlerta(QStringLiteral("Está configurado a opção para emissão personalizada ") + doDocumento +
                  QStringLiteral("\nNo entanto não foi encontrato registro no Banco de Dados.\n\nPara resolver o problema: "
                                 "\n   - Desative a opção de personalização no Config, ou \n   - Contate suporte técnico e "
                                 "solicite a manutenção."));
        return;
    }
    // With several layouts the user picks one, and giving up ends the print. The layout number is
    // then read from the row `q` stands on; a single layout is used without asking.
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q)) return;
    const int layout = inteiro(q, "codigo");
    // The label module takes the document number from this global list, so it must be filled
    // before the layout is issued.
    Etiq_ListaRegistros = QStringList{QString::number(codigo)};
    SemVisualizacaoEtiq flag(direto);
    Etiq_Emite(layout, tipo, 0, 0);
}

// ---- order ---------------------------------------------------------------------

struct Parcela
{
    int numero = 0;
    Currency valor;
    QDate vencto;
};

// The index ties several lists together: these codes, the names, the marks, the payment flags and
// the paid amounts of the order. Index 2 is Carteira and 3 Boleto, which ImprimirPedido uses as
// plain numbers, so a new species belongs at the end and in every list.
const char *const kEspecies[] = {"DN", "CH", "CC", "BO", "CT", "CR"};
const char *const kNomesEspecies[] = {"Dinheiro", "Cheque", "Carteira", "Boleto", "Cartão", "Crédito"};
// the marks of an open order, each with its own trailing blanks
const char *const kMarcasEspecies[] = {")Dinheiro      ", ")Cheque        ", ")Carteira        ",
                                        ")Boleto          ", ")Cartão           ", ")Crédito        "};

// The blank order form: it removes the standard footer labels, puts the issuer's name and CNPJ at
// the very top and loads the logo. ImprimirPedido fills in the rest.
class TFormRelat_At_Pedido : public TFormRelat
{
public:
    TFormRelat_At_Pedido()
    {
        const tMdlFilial &fil = filial();
        ChaveImpressora = QStringLiteral("RelatAtPedido");
        // the order has no page footer of its own
        Remove(QStringLiteral("lblUsuario"));
        Remove(QStringLiteral("lblPagina"));
        Remove(QStringLiteral("lblDataHora"));
        rotulo(*this, bndTitulo, QStringLiteral("qrLabelEmpresa"),
               fil.GetFantasia().trimmed().isEmpty() ? QString() : QStringLiteral("Emissor: ") + fil.GetFantasia().trimmed(),
               0, 0, 90, 7);
        rotulo(*this, bndTitulo, QStringLiteral("qrLabelEmpresaCNPJ"),
               fil.GetCNPJ().trimmed().isEmpty() ? QString() : QStringLiteral("CNPJ: ") + fil.GetCNPJ().trimmed(), 100,
               0, 90, 7, false, Qt::AlignRight);
        logo = logoPedido();
    }
    QImage logo;
};

// The extra label beside the order number of the title band.
TControleRelat &CriarRotuloNumeroPedido(TFormRelat &f, const QString &texto, double x, double y, double w)
{
    TControleRelat &c = rotulo(f, f.bndTitulo, QStringLiteral("lblNumeroPedido"), texto, x, y, w, 12, true);
    // The "Número" caption beside it also gets 10 mm; with both centred vertically, the small
    // caption and the large number stand on the same middle line.
    c.ret.setHeight(10);
    return c;
}

// One printed item, possibly gathered from several ledger rows. Quantity and unit price are per
// package when packaging is in use, `descAcres` is the signed sum for the whole line, and `volume`
// stays as the text that was typed.
struct GrupoItem
{
    int codigo = 0;
    QString nome, un, volume;
    Currency quant, unitario, descAcres;
};

// Gathers the ledger rows of the order into printed items, one per product, batch and packaging.
// Rows of the same key are added up, items with nothing left are dropped and the rest is sorted by
// name.
QList<GrupoItem> itensPedido(int venda)
{
    const bool porLote = tConfig::EST_LOTE();
    const bool embalagem = tConfig::EstEmbalagemPorItem();
    TQuery q;
    at_ItensPedidoImpressao(venda, q);
    QList<GrupoItem> grupos;
    QMap<QString, int> indice;
    for (q.First(); !q.Eof(); q.Next()) {
        // Batch and packaging enter the key just when their option is on. With both off, product
        // 15 has the key "15|0|" and its rows of different batches print as one item.
        const int lote = porLote ? inteiro(q, "lote") : 0;
        const QString ean = embalagem ? txt(q, "eanemb") : QString();
        const QString chave = QStringLiteral("%1|%2|%3").arg(inteiro(q, "codigo")).arg(lote).arg(ean);
        Currency fator = moeda(q, "fatorve");
        // Factor 1 leaves the figures per unit; it also keeps a missing or zero factor from
        // becoming a divisor below.
        if (!embalagem || fator <= Currency(0)) fator = Currency(1);
        // Name, unit and price come from the first row of the key. Later rows add to the quantity
        // and the adjustment, and a later volume that is filled in replaces the earlier one.
        if (!indice.contains(chave)) {
            GrupoItem g;
            g.codigo = inteiro(q, "codigo");
            g.nome = txt(q, "nome");
            if (lote > 0)
                g.nome += QStringLiteral(" [ ") + txt(q, "lotenome") + QStringLiteral(" - ") +
                          data(q, "dtvalid").toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" ]");
            else if (embalagem && !txt(q, "obsemb").isEmpty())
                g.nome += QStringLiteral(" ") + txt(q, "obsemb");
            g.un = embalagem && !txt(q, "unemb").isEmpty() ? txt(q, "unemb") : txt(q, "un");
            // Turns the price per unit into one per package: 2,00 with factor 12 gives 24,00. The
            // quantity is divided by the same factor, so the product of the two stays the same.
            g.unitario = moeda(q, "unitario") * fator;
            indice.insert(chave, int(grupos.size()));
            grupos << g;
        }
        GrupoItem &g = grupos[indice.value(chave)];
        // Sold goods stand negative in the ledger: -24 with factor 12 adds 2 packages, and a row
        // of +12 would take one off again.
        g.quant += -moeda(q, "quant") / fator;
        g.descAcres += moeda(q, "descacres");
        if (!txt(q, "info").isEmpty()) g.volume = txt(q, "info");
    }
    // Done after the loop, since removing items shifts the positions held in `indice`. Dropping
    // quantities of zero or less also lets ImprimirPedido divide the adjustment by the quantity.
    grupos.erase(std::remove_if(grupos.begin(), grupos.end(), [](const GrupoItem &g) { return g.quant <= Currency(0); }),
                 grupos.end());
    // Stable, so items of the same name keep the order in which the query brought them.
    std::stable_sort(grupos.begin(), grupos.end(), [](const GrupoItem &a, const GrupoItem &b) { return a.nome < b.nome; });
    return grupos;
}

// The instalments of an order: its receivables once closed, otherwise those
// the plan makes of the amount due from the delivery date on.
QList<Parcela> parcelasPedido(int venda, bool fechado, int n, Currency valor, const QDate &base, int diasPrazo,
                              int intervalo)
{
    QList<Parcela> lista;
    // A closed order has real receivables, so their number, amounts and dates are taken as they
    // are and the plan's parameters are not used.
    if (fechado) {
        TQuery r;
        at_ParcelasPedidoImpressao(venda, r);
        for (r.First(); !r.Eof(); r.Next())
            lista << Parcela{StrToInt2(txt(r, "parcela")), moeda(r, "valorab"), data(r, "vencto")};
        return lista;
    }
    // Expects `n` of at least 1, which the caller ensures, and one part for each instalment.
    const QList<Currency> partes = DivideEmParcelas(valor, n);
    for (int k = 1; k <= n; ++k) {
        Parcela p;
        p.numero = k;
        p.valor = partes[k - 1];
        // The first falls due after the plan's initial term and the others follow at the interval:
        // with 30 and 30 days they come 30, 60 and 90 days after the base date.
        p.vencto = base.addDays(diasPrazo + (k - 1) * intervalo);
        lista << p;
    }
    return lista;
}

} // namespace

void ImprimirPedido(int venda, int modo)
{
    MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
    // A configured layout replaces the whole built-in form, so this is decided before the order is
    // read. Mode 0 prints directly, other modes preview.
    if (tConfig::Liga(QStringLiteral("AtImpressaoConfiguradaPedido"))) {
        ImpressaoPersonalizada(QStringLiteral("V"), venda, modo == 0, QStringLiteral("do Pedido."));
        return;
    }
    TQuery h;
    at_CabecalhoPedidoImpressao(venda, h);
    if (h.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));

    const QList<GrupoItem> itens = itensPedido(venda);

    // Amounts paid per species, in the order of `kEspecies`; species without a payment stay at
    // zero and codes outside the list are ignored.
    Currency pagos[6];
    {
        TQuery pg;
        at_PagamentosPedido(venda, pg);
        for (pg.First(); !pg.Eof(); pg.Next())
            for (int i = 0; i < 6; ++i)
                if (txt(pg, "especie") == QLatin1String(kEspecies[i])) pagos[i] = moeda(pg, "valor");
    }

    const QDate emissao = data(h, "data");
    // Without a delivery date the issue date stands in. The planned instalments are counted from
    // this date, so it moves their due dates as well.
    const QDate entrega = data(h, "dtentrega").isValid() ? data(h, "dtentrega") : emissao;
    // An order without a number of instalments counts as one, so the amount due is never divided
    // into zero parts.
    const int n = std::max(1, inteiro(h, "parcela"));
    const Currency total = moeda(h, "valor");
    const Currency entrada = moeda(h, "entrada");
    const bool fechado = txt(h, "posicao") == QLatin1String("F");
    const bool aPrazo = txt(h, "modalidade") == QLatin1String("P");

    TFormRelat_At_Pedido f;
    const tMdlFilial &fil = filial();
    f.empresa = fil.GetNome().trimmed();
    f.SetTitulo(QString());

    // payment means
    const QString flags[6] = {txt(h, "pagtodn"), txt(h, "pagtoch"), txt(h, "pagtocc"),
                              txt(h, "pagtobo"), txt(h, "pagtoct"), txt(h, "pagtocr")};
    QString meios;
    // An open order shows the means agreed, as six marks "(x)" or "( )" from the header flags. A
    // closed one shows what was paid, for instance " |  Dinheiro - 50,00 |", and leaves out
    // species without an amount.
    if (!fechado) {
        for (int i = 0; i < 6; ++i)
            meios += QStringLiteral("(") + (flags[i] == QLatin1String("1") ? QStringLiteral("x") : QStringLiteral(" ")) +
                     QString::fromUtf8(kMarcasEspecies[i]);
    } else {
        meios = QStringLiteral(" | ");
        for (int i = 0; i < 6; ++i)
            if (pagos[i] > Currency(0))
                meios += QStringLiteral(" ") + QString::fromUtf8(kNomesEspecies[i]) + QStringLiteral(" - ") +
                         CurrToStr2(pagos[i]) + QStringLiteral(" |");
    }
    QString textoPagto;
    // The amount in words appears on credit sales. An open order spells out its total; a closed
    // one the part in Carteira or, when that is zero, the part in Boleto, and with neither the
    // text stays empty.
    if (aPrazo) {
        if (!fechado)
            textoPagto = QStringLiteral("Parcelamento de: ") + ValorPorExtenso(total) + QStringLiteral(".");
        else if (pagos[2] > Currency(0) || pagos[3] > Currency(0))
            textoPagto = QStringLiteral("Parcelamento de: ") +
                         ValorPorExtenso(pagos[2] > Currency(0) ? pagos[2] : pagos[3]) + QStringLiteral(".");
    }

    // title band: the firm beside the logo, the title and number at the right
    TBandaRelat &t = f.bndTitulo;
    // With a logo the firm's lines start at 32 and have 96 mm up to the title block; without one
    // they start at 0 and have 128.
    const double xFirma = f.logo.isNull() ? 0 : kLarguraLogo + 2;
    const double xDireita = 130;                  // the title block
    const double wFirma = xDireita - 2 - xFirma;
    if (TControleRelat *e = f.Controle(QStringLiteral("lblEmpresa"))) {
        e->acompanhaFolha = false;
        e->fonte = RelFontePadrao(11, true);
        e->ret = QRectF(xFirma, 4.5, wFirma, std::max(5.0, RelAlturaLinhaMm(e->fonte)));
    }
    // Despite its name this label holds the firm's trade name; the customer is in "getCliente"
    // further down.
    rotulo(f, t, QStringLiteral("lblCliente"), fil.GetFantasia().trimmed(), xFirma, 9.5, wFirma);
    if (TControleRelat *e = f.Controle(QStringLiteral("lblTitleRelat"))) {
        e->acompanhaFolha = false;
        e->texto = fil.GetEndereco().trimmed() + QStringLiteral(", Nº ") + QString::number(fil.GetNumero()) +
                   QStringLiteral(" ") + fil.GetComplemento().trimmed() + QStringLiteral(" - ") + fil.GetBairro().trimmed();
        e->ret = QRectF(xFirma, 14, wFirma, 4.5);
        e->fonte = RelFontePadrao(8);
        e->alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    }
    rotulo(f, t, QStringLiteral("lblLinha3"),
           fil.GetCidade().GetNome().trimmed() + QStringLiteral(" - ") + fil.GetCidade().GetUF().trimmed() +
               QStringLiteral(" - CEP: ") + fil.GetCEP().trimmed(),
           xFirma, 18.5, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha4"),
           QStringLiteral("CNPJ: ") + fil.GetCNPJ().trimmed() + QStringLiteral(" - Insc. Estadual: ") + fil.GetInscEst().trimmed(),
           xFirma, 23, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha5"),
           QStringLiteral("Tel.: ") + fil.GetFone().trimmed() +
               (fil.GetEmail().trimmed().isEmpty() ? QString() : QStringLiteral(" - E-Mail: ") + fil.GetEmail().trimmed()),
           xFirma, 27.5, wFirma);
    rotulo(f, t, QStringLiteral("lblTitulo"), QStringLiteral("PEDIDO DE VENDA"), xDireita, 4.5, kLargura - xDireita, 12, true,
           Qt::AlignRight);
    {
        // Laid out from the right edge inwards: the measured number ends at 190 mm, the caption
        // stands 2 mm to its left, so a longer number pushes the caption and does not cover it.
        const QString numero = zeros(inteiro(h, "codoff"), 8);
        const double wNumero = larguraTexto(numero, 12, true) + 1;
        const double wRotulo = larguraTexto(QStringLiteral("Número"), 8, true) + 0.5;
        const double xNumero = kLargura - wNumero;
        rotulo(f, t, QStringLiteral("lblNumero"), QStringLiteral("Número"), xNumero - 2 - wRotulo, 11, wRotulo, 8, true)
            .ret.setHeight(10);
        CriarRotuloNumeroPedido(f, numero, xNumero, 11, wNumero);
    }
    const QString endereco = txt(h, "endereco") + QStringLiteral(" Nº ") + txt(h, "numero") + QStringLiteral(" - ") +
                             txt(h, "bairro") + QStringLiteral(" - ") + txt(h, "cidade") + QStringLiteral(" - ") +
                             txt(h, "uf") + QStringLiteral(" - CEP: ") + txt(h, "cep");
    // the phone and the CPF/CNPJ share one column at the right
    const double wDoc = std::max({32.0, larguraTexto(txt(h, "fone1"), kPtValor) + 0.5,
                                  larguraTexto(txt(h, "cpfcgc"), kPtValor) + 0.5});
    // The field rows stand 5 mm apart from 33 to 68, which leaves the instalments at 73. A further
    // row means moving those and both possible band heights, 73 and 83.
    linhaCampos(f, t, 33, {{"Emissão", QStringLiteral("getEmissao"), dataCurta(emissao)},
                           {"Dt. Entrega", QStringLiteral("getDtEntrega"), dataCurta(entrega)}});
    linhaCampos(f, t, 38, {{"Cliente", QStringLiteral("getCliente"), codigoNome(inteiro(h, "codcli"), txt(h, "nomecli")), true},
                           {"Telefone:", QStringLiteral("getFone"), txt(h, "fone1"), false, wDoc}});
    linhaCampos(f, t, 43, {{"Fantasia", QStringLiteral("getFantasia"), txt(h, "fantasia"), true},
                           {"CPF/CNPJ", QStringLiteral("getCpfCnpj"), txt(h, "cpfcgc"), false, wDoc}});
    linhaCampos(f, t, 48, {{"Endereço", QStringLiteral("getEndereco"), endereco, true}});
    linhaCampos(f, t, 53, {{"Rota", QStringLiteral("getRota"), txt(h, "nomerota"), true},
                           {"Plano de Venda", QStringLiteral("getPlano"),
                            codigoNome(inteiro(h, "codplano"), txt(h, "nomeplano")), true},
                           {"Parc.", QStringLiteral("getParcelas"), QString::number(n), false, 8},
                           {"Entrada", QStringLiteral("getEntrada"), CurrToStr2(entrada), false, 20}});
    linhaCampos(f, t, 58, {{"Vendedor", QStringLiteral("getVendedor"), codigoNome(inteiro(h, "codvend"), txt(h, "nomevend")), true}});
    linhaCampos(f, t, 63, {{"Observação", QStringLiteral("getObs"), txt(h, "obs"), true}});
    linhaCampos(f, t, 68, {{"Meios de Pagamento", QStringLiteral("getMeiosPagto"), meios, true}});
    double alturaTitulo = 73;

    // instalments: the first seven, each as wide as its texts
    QList<Parcela> parcelas;
    // What is split into instalments is the total less the down payment. A cash sale keeps the
    // list empty, which drops the instalment lines here and on the receipt.
    if (aPrazo)
        parcelas = parcelasPedido(venda, fechado, n, total - entrada, entrega, inteiro(h, "diasprazo"), inteiro(h, "ndiasparc"));
    if (!parcelas.isEmpty()) {
        const double wCab = std::max(larguraTexto(QStringLiteral("Parcela"), kPtRotulo, true),
                                     larguraTexto(QStringLiteral("Vencimento"), kPtRotulo, true)) + 0.5;
        rotulo(f, t, QStringLiteral("lblParcela"), QStringLiteral("Parcela"), 0, 73, wCab, kPtRotulo, true);
        rotulo(f, t, QStringLiteral("lblVencimento"), QStringLiteral("Vencimento"), 0, 77.5, wCab, kPtRotulo, true);
        double x = wCab + 2;
        // Ends after the seventh instalment, or earlier when the next would pass the 190 mm.
        // Nothing is lost by that, since the receipt at the end prints the full list.
        for (int k = 0; k < parcelas.size() && k < 7; ++k) {
            const QString mais = k == 6 ? QStringLiteral(" ...") : QString();
            const Parcela &p = parcelas[k];
            const QString valor = QString::number(p.numero) + QStringLiteral(") ") + CurrToStr2(p.valor) + mais;
            const QString vencto = dataCurta(p.vencto) + mais;
            const double w = std::max(larguraTexto(valor, kPtRotulo), larguraTexto(vencto, kPtRotulo)) + 0.5;
            if (x + w > kLargura) break;
            rotulo(f, t, QStringLiteral("lblParc%1").arg(k + 1), valor, x, 73, w, kPtRotulo);
            rotulo(f, t, QStringLiteral("lblVenc%1").arg(k + 1), vencto, x, 77.5, w, kPtRotulo);
            x += w + 1.5;
        }
        alturaTitulo = 83;
    }
    t.Height = alturaTitulo;

    // items
    const bool semDesconto = SessaoAtual().inicio.atNoDescImpressao;
    const bool semVolume = LeConfig(QStringLiteral("AtVolInativoPed")).trimmed() == QLatin1String("TRUE");
    QList<Coluna> colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 14},
                             {QStringLiteral("NOME"), QStringLiteral("Descrição"), 0},
                             {QStringLiteral("UN"), QStringLiteral("Un."), 8},
                             {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), 18, true},
                             {QStringLiteral("UNITARIO"), QStringLiteral("Unitário"), 18, true},
                             {QStringLiteral("DESCACRES"), QStringLiteral("Desc./Acrés."), 20, true},
                             {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 20, true},
                             {QStringLiteral("VOLUME"), QStringLiteral("Volume"), 14, true}};
    // Index 5 is DESCACRES in the list above and has to follow if a column is put before it. The
    // room set free goes to the description, the one flexible column.
    if (semDesconto) colunas.removeAt(5);
    if (semVolume) colunas.removeLast();
    montaColunas(f, colunas);
    // Keeps the eight fields even when a column is not printed: the printed columns find their
    // values by name, so the rows can be filled the same way in each case.
    RelFonteMemoria fonte = fonteTexto({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UN"),
                                        QStringLiteral("QUANT"), QStringLiteral("UNITARIO"), QStringLiteral("DESCACRES"),
                                        QStringLiteral("SUBTOTAL"), QStringLiteral("VOLUME")});
    Currency somaItens, somaVolumes;
    for (const GrupoItem &g : itens) {
        // Two packages at 24,00 with an adjustment of -3,00 give 45,00. When the adjustment column
        // is left out, the unit price becomes 24,00 - 3,00 / 2 = 22,50, so quantity times price
        // still gives the subtotal.
        const Currency subtotal = g.quant * g.unitario + g.descAcres;
        // the net unit price carries the adjustment when the column is left out
        const Currency unitario = semDesconto ? g.unitario + g.descAcres / g.quant : g.unitario;
        somaItens += subtotal;
        // The volume prints as the typed text and is turned into a number just for this sum.
        somaVolumes += StrToCurr2(g.volume);
        fonte.adicionaLinha({QString::number(g.codigo), g.nome, g.un, quantidade(g.quant), CurrToStr2(unitario),
                             CurrToStr2(g.descAcres), CurrToStr2(subtotal), g.volume});
    }
    // The form is given the address of this local, so it must stay in scope until `saida` has
    // generated the pages.
    f.SetFonte(&fonte);

    // totals and the delivery receipt
    TBandaRelat &s = f.bndSumario;
    // This sum comes from the printed lines, while the adjustment and the total beside it come
    // from the order's header.
    rotulo(f, s, QStringLiteral("lblTotalItens"), QStringLiteral("Total de Itens:  ") + CurrToStr2(somaItens), 0, 1, 80, 8, true);
    if (!semVolume)
        rotulo(f, s, QStringLiteral("lblTotalVolumes"), QStringLiteral("Total de Volume(s):  ") + fCurrStr(3, somaVolumes), 0, 5.5,
               80, 8, true);
    rotulo(f, s, QStringLiteral("lblDescAcres"), QStringLiteral("Desc./Acrésc.:  ") + CurrToStr2(moeda(h, "descacres")), 110, 1,
           80, 8, true, Qt::AlignRight);
    rotulo(f, s, QStringLiteral("lblTotal"), QStringLiteral("Total: ") + CurrToStr2(total), 110, 5.5, 80, 10, true, Qt::AlignRight);
    // From here on positions are relative to `y`, so a line added to the receipt moves the
    // instalments, the signature and the end of the band along with it.
    double y = 13;
    rotulo(f, s, QStringLiteral("lblRecibo"), QStringLiteral("RECIBO DE ENTREGA"), 0, y, kLargura, 10, true, Qt::AlignHCenter);
    y += 5.5;
    // These fields have no separate caption: the caption is part of the value, so it prints in the
    // same type and is measured with it. One field in the row stretches and takes what the others
    // leave.
    linhaCampos(f, s, y, {{nullptr, QStringLiteral("lblReciboNumero"), QStringLiteral("Número: ") + zeros(inteiro(h, "codoff"), 8)},
                          {nullptr, QStringLiteral("lblReciboEmissao"), QStringLiteral("Emissão: ") + dataCurta(emissao)},
                          {nullptr, QStringLiteral("lblReciboCliente"),
                           QStringLiteral("Cliente: ") + codigoNome(inteiro(h, "codcli"), txt(h, "nomecli")), true}});
    y += 4.5;
    linhaCampos(f, s, y, {{nullptr, QStringLiteral("lblReciboCpf"), QStringLiteral("CPF/CNPJ: ") + txt(h, "cpfcgc")},
                          {nullptr, QStringLiteral("lblReciboPlano"),
                           QStringLiteral("Plano de Venda: ") + codigoNome(inteiro(h, "codplano"), txt(h, "nomeplano")), true},
                          {nullptr, QStringLiteral("lblReciboParcelas"), QStringLiteral("Parc.: ") + QString::number(n)},
                          {nullptr, QStringLiteral("lblReciboEntrada"), QStringLiteral("Entrada: ") + CurrToStr2(entrada)}});
    y += 4.5;
    linhaCampos(f, s, y, {{nullptr, QStringLiteral("lblReciboVendedor"),
                           QStringLiteral("Vendedor: ") + codigoNome(inteiro(h, "codvend"), txt(h, "nomevend")), true},
                          {nullptr, QStringLiteral("lblReciboTotal"), QStringLiteral("Total: ") + CurrToStr2(total), false, 0,
                           true, Qt::AlignRight}});
    y += 4.5;
    linhaCampos(f, s, y, {{nullptr, QStringLiteral("lblReciboObs"), QStringLiteral("Observação: ") + txt(h, "obs"), true}});
    y += 4.5;
    linhaCampos(f, s, y, {{nullptr, QStringLiteral("lblReciboMeios"), QStringLiteral("Meios de Pagamento:  ") + meios, true}});
    y += 4.5;
    linhaCampos(f, s, y, {{nullptr, QStringLiteral("lblReciboTextoPagto"), textoPagto, true}});
    if (!parcelas.isEmpty()) {
        // every instalment, the due date under each value: ten to a row, as
        // wide as the widest text, fewer when ten would not fit the sheet
        constexpr double pt = 6.5;
        double w = 0;
        QStringList valores, venctos;
        for (const Parcela &p : parcelas) {
            valores << QString::number(p.numero) + QStringLiteral(") ") + CurrToStr2(p.valor);
            venctos << dataCurta(p.vencto);
            w = std::max({w, larguraTexto(valores.last(), pt), larguraTexto(venctos.last(), pt)});
        }
        w += 0.5;
        const double xInicio = 1.4, passo = w + 1.4;
        // The last column needs no gap after it, hence the 1.4 added back. Texts of 17 mm make a
        // step of 18.4 and ten columns; texts of 20 mm make a step of 21.4 and eight. The lower
        // limit of 1 keeps the division and remainder below from using zero.
        const int porLinha = std::clamp(int((kLargura - xInicio + 1.4) / passo), 1, 10);
        y += 5.3;
        for (int k = 0; k < parcelas.size(); ++k) {
            // Instalments fill the row from left to right: with ten to a row the thirteenth, index
            // 12, goes to column 2 of the second row.
            const double x = xInicio + (k % porLinha) * passo;
            const double yy = y + (k / porLinha) * 8.8;
            rotulo(f, s, QStringLiteral("lblReciboParc%1").arg(k + 1), valores[k], x, yy, w, pt);
            rotulo(f, s, QStringLiteral("lblReciboVenc%1").arg(k + 1), venctos[k], x, yy + 3.5, w, pt);
        }
        // Rounds the number of rows up: twelve instalments at ten to a row take (12 + 9) / 10 = 2
        // rows, which is 17.6 mm.
        y += ((int(parcelas.size()) + porLinha - 1) / porLinha) * 8.8;
    }
    // Leaves free paper above the captions for the signature and the date to be written.
    y += 9;
    rotulo(f, s, QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura do Cliente"), 0, y, 90, 8, false, Qt::AlignHCenter);
    rotulo(f, s, QStringLiteral("lblData"), QStringLiteral("Data"), 110, y, 60, 8, false, Qt::AlignHCenter);
    s.Height = y + 6;
    saida(f, modo, QStringLiteral("PEDIDO DE VENDA"), f.logo);
}

// ---- sale voucher -------------------------------------------------------------

QStringList LinhasEnderecoFilial()
{
    // Returns three lines in a fixed order, street, city and registrations, which the voucher
    // reads by position. House number, complement and state registration are skipped together with
    // their separators when there are none.
    const tMdlFilial &f = tAmbiente::Instancia().GetFilial();
    QString l1 = f.GetEndereco().trimmed();
    if (f.GetNumero() != 0) l1 += QStringLiteral(" ") + QString::number(f.GetNumero());
    if (!f.GetComplemento().trimmed().isEmpty()) l1 += QStringLiteral(" ") + f.GetComplemento().trimmed();
    l1 += QStringLiteral(" - ") + f.GetBairro().trimmed();
    const QString l2 = f.GetCidade().GetNome().trimmed() + QStringLiteral(" - ") + f.GetCidade().GetUF().trimmed() +
                       QStringLiteral(" - CEP: ") + f.GetCEP().trimmed();
    QString l3 = QStringLiteral("CNPJ: ") + f.GetCNPJ().trimmed();
    if (!f.GetInscEst().trimmed().isEmpty()) l3 += QStringLiteral(" - Insc.Estadual: ") + f.GetInscEst().trimmed();
    l3 += QStringLiteral(" - Tel.: ") + f.GetFone().trimmed();
    return {l1, l2, l3};
}

namespace {

// The blank voucher form, with its own printer key; its title is replaced by the firm's address
// once the voucher is filled in.
class TFormRelatVndImagemCupom : public TFormRelat
{
public:
    TFormRelatVndImagemCupom()
    {
        ChaveImpressora = QStringLiteral("RelatVndImagemCupom");
        SetTitulo(QStringLiteral("Comprovante de Venda"));
    }
};

} // namespace

void ImprimirComprovanteVenda(int venda)
{
    // When the order uses a configured layout the voucher goes the same way: ImprimirPedido looks
    // at the same setting and issues that layout. Mode 1 asks for the preview, as the built-in
    // voucher does at its end.
    if (LeConfig(QStringLiteral("AtImpressaoConfiguradaPedido")).trimmed() == QLatin1String("TRUE")) {
        ImprimirPedido(venda, 1);
        return;
    }
    MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
    TQuery h;
    at_CabecalhoComprovanteVenda(venda, h);
    if (h.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    at_ItensComprovanteVenda(venda, q);

    TFormRelatVndImagemCupom f;
    // With this option on, surcharges are worked into the unit price of the items below, so the
    // customer does not see them as a separate amount.
    const bool ocultaAcrescimo = tConfig::Liga(QStringLiteral("PdvOcultarAcresReimprimirVenda"));
    const int coo = inteiro(h, "coo");
    TBandaRelat &t = f.bndTitulo;
    // the firm's address under its name: the first line takes the title's place
    const QStringList empresa = LinhasEnderecoFilial();
    f.SetTitulo(empresa.value(0));
    if (TControleRelat *c = f.Controle(QStringLiteral("lblTitleRelat"))) c->fonte = RelFontePadrao(9);
    rotulo(f, t, QStringLiteral("lblEndereco2"), empresa.value(1), 0, 10.5, kLargura, 9, false, Qt::AlignHCenter);
    rotulo(f, t, QStringLiteral("lblEndereco3"), empresa.value(2), 0, 15, kLargura, 9, false, Qt::AlignHCenter);
    rotulo(f, t, QStringLiteral("lblNumero"), QStringLiteral("Número:"), 0, 21, 20, 8, true);
    // The coupon number is shown when the sale has one, otherwise the code of the sale.
    rotulo(f, t, QStringLiteral("getNumero"), zeros(coo != 0 ? coo : venda, 6), 21, 21, 30);
    rotulo(f, t, QStringLiteral("lblData"), QStringLiteral("Emissão:"), 58, 21, 14, 8, true);
    rotulo(f, t, QStringLiteral("getData"), dataCurta(data(h, "data")), 73, 21, 30);
    rotulo(f, t, QStringLiteral("lblCondicao"), QStringLiteral("Condição:"), 110, 21, 18, 8, true);
    rotulo(f, t, QStringLiteral("getCondicao"), txt(h, "planove").isEmpty() ? txt(h, "condicao") : txt(h, "planove"), 129, 21, 61);
    rotulo(f, t, QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, 25.5, 20, 8, true);
    const bool comVendedor = !txt(h, "vendor").isEmpty();
    // Without a seller the customer's name may use the full row, 21 + 169 = 190; with one it ends
    // at 106, before the seller's caption at 110.
    rotulo(f, t, QStringLiteral("getNomeCli"), codigoNome(inteiro(h, "resp"), txt(h, "nomecli")), 21, 25.5, comVendedor ? 85 : 169);
    if (comVendedor) {
        rotulo(f, t, QStringLiteral("lblVendor"), QStringLiteral("Vendedor:"), 110, 25.5, 18, 8, true);
        rotulo(f, t, QStringLiteral("getVendor"), txt(h, "vendor"), 129, 25.5, 61);
    }
    // A cancelled sale shows a large red CANCELADO in place of the firm's name, and the lines
    // under it move down to make room; "lblEndereco2", for instance, goes from 10.5 to 16.5. This
    // has to follow the creation of the labels, since it finds them by name; the seller's labels
    // may be missing and are then skipped.
    if (!txt(h, "cancelado").isEmpty()) {
        if (TControleRelat *e = f.Controle(QStringLiteral("lblEmpresa"))) {
            e->Name = QStringLiteral("lblEmpresa");
            e->calculo = [](const RelContexto &) { return QStringLiteral("CANCELADO"); };
            e->corTexto = [](const RelContexto &) { return QColor(Qt::red); };
            e->fonte = RelFontePadrao(22, true);
            e->ret = QRectF(0, 0, 0, 10);
            e->Tag = 99;
            e->alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
        }
        if (TControleRelat *e = f.Controle(QStringLiteral("lblTitleRelat"))) e->ret.moveTop(10.5);
        for (const char *nome : {"lblEndereco2", "lblEndereco3", "lblNumero", "getNumero", "lblData", "getData",
                                 "lblCondicao", "getCondicao", "lblCliente", "getNomeCli", "lblVendor", "getVendor"})
            if (TControleRelat *e = f.Controle(QString::fromLatin1(nome))) e->ret.moveTop(e->ret.top() + 6);
    }
    t.Height = 0;

    montaColunas(f, {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 16},
                     {QStringLiteral("NOME"), QStringLiteral("Descrição"), 0},
                     {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), 20, true},
                     {QStringLiteral("UNITARIO"), QStringLiteral("Unitário"), 22, true},
                     {QStringLiteral("DESCITEM"), QStringLiteral("Desc.Acrés.:"), 22, true},
                     {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 24, true}});
    RelFonteMemoria fonte = fonteTexto({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
                                        QStringLiteral("UNITARIO"), QStringLiteral("DESCITEM"), QStringLiteral("SUBTOTAL")});
    Currency soma;
    for (q.First(); !q.Eof(); q.Next()) {
        // Goods sold stand negative in the ledger, so the sign is turned for the print.
        const Currency quant = -moeda(q, "quant");
        Currency unitario = moeda(q, "unitario");
        Currency desc = moeda(q, "descacres");
        // Only surcharges are hidden; discounts stay visible. Four items at 10,00 with a surcharge
        // of 2,00 print as 10,50 each with no adjustment, and the subtotal is 42,00 either way. A
        // quantity of zero is left alone because it cannot be divided by.
        if (ocultaAcrescimo && desc > Currency(0) && !quant.isZero()) {
            unitario = unitario + desc / quant;
            desc = Currency(0);
        }
        const Currency subtotal = quant * unitario + desc;
        soma += subtotal;
        fonte.adicionaLinha({QString::number(inteiro(q, "codigo")), txt(q, "nome"), quantidade(quant), CurrToStr2(unitario),
                             CurrToStr2(desc), CurrToStr2(subtotal)});
    }
    f.SetFonte(&fonte);
    TBandaRelat &s = f.bndSumario;
    // Added up from the lines above; the adjustment and the total under it are read from the
    // sale's header.
    rotulo(f, s, QStringLiteral("lblSubtotal"), QStringLiteral("Subtotal:  ") + CurrToStr2(soma), 110, 1, 80, 8, true, Qt::AlignRight);
    rotulo(f, s, QStringLiteral("lblDesconto"), QStringLiteral("Desc./Acrés.:  ") + CurrToStr2(moeda(h, "descacres")), 110, 5.5, 80, 8,
           true, Qt::AlignRight);
    rotulo(f, s, QStringLiteral("lblTotal"), QStringLiteral("Total:  ") + CurrToStr2(moeda(h, "valor")), 110, 10, 80, 10, true,
           Qt::AlignRight);
    saida(f, 1, QStringLiteral("Comprovante de Venda"));
}

// ---- consignment -----------------------------------------------------------------

namespace {

// The blank consignment form with its printer key and logo; the standard name label and footer of
// the base form are kept, unlike in the order.
class TFormRelat_At_Consig : public TFormRelat
{
public:
    TFormRelat_At_Consig()
    {
        ChaveImpressora = QStringLiteral("RelatAtConsig");
        logo = logoPedido();
    }
    QImage logo;
};

// Closes the three shared queries when ImprimirConsignacao ends. Being a destructor, it also
// covers the early return for a configured layout.
struct FechaConsultas
{
    ~FechaConsultas()
    {
        for (TQuery *q : {&Dados().tQry1, &Dados().tQry2, &Dados().tQry3}) q->Close();
    }
};

} // namespace

namespace {
// True sends the consignment straight to the printer, false previews it. The value stays until
// SetConsignacaoDireta is called again; printing does not reset it, so a caller that wants a given
// mode has to set it first.
bool g_consignacaoDireta = false;
} // namespace

void SetConsignacaoDireta(bool direta) { g_consignacaoDireta = direta; }

// Prints the consignment in the mode chosen beforehand through SetConsignacaoDireta. The firm's
// address comes from the settings here, not from the branch record that the order and the
// quotation use.
void ImprimirConsignacao(int codigo)
{
    MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
    FechaConsultas fecha;
    if (LeConfig(QStringLiteral("AtImpressaoConfiguradaConsig")).trimmed() == QLatin1String("TRUE")) {
        ImpressaoPersonalizada(QStringLiteral("E"), codigo, g_consignacaoDireta, QStringLiteral("da Consignação."));
        return;
    }
    TQuery h;
    at_CabecalhoConsignacaoImpressao(codigo, h);
    if (h.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    at_ItensConsignacaoImpressao(codigo, q);

    TFormRelat_At_Consig f;
    auto cfg = [](const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed(); };
    // The CNPJ of the session takes precedence; the one of the branch fills in when the session
    // has none.
    const QString cnpj = SessaoAtual().cnpjEmpresa.trimmed().isEmpty() ? filial().GetCNPJ().trimmed()
                                                                        : SessaoAtual().cnpjEmpresa.trimmed();
    TBandaRelat &t = f.bndTitulo;
    const double xf = f.logo.isNull() ? 0 : kLarguraLogo + 2;
    const double xDireita = 120;                  // the title block
    const double wFirma = xDireita - 2 - xf;
    if (TControleRelat *e = f.Controle(QStringLiteral("lblTitleRelat"))) {
        e->acompanhaFolha = false;
        e->texto = cfg("ENDERECO") + QStringLiteral(" nº ") + cfg("NUMERO") + QStringLiteral(" ") + cfg("COMPLEM") +
                   QStringLiteral(" - ") + cfg("BAIRRO");
        e->ret = QRectF(xf, 5, wFirma, 4.5);
        e->fonte = RelFontePadrao(8);
        e->alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    }
    rotulo(f, t, QStringLiteral("lblLinha2"), cfg("CIDADE") + QStringLiteral(" - ") + cfg("ESTADO") + QStringLiteral(" - CEP: ") + cfg("CEP"),
           xf, 9.5, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha3"), QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(" - Insc. Estadual: ") + cfg("INSCEST"),
           xf, 14, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha4"),
           QStringLiteral("Tel.: ") + cfg("FONE") + QStringLiteral(" - E-Mail: ") + cfg("EMAIL"), xf, 18.5, wFirma);
    const double wDireita = kLargura - xDireita;
    rotulo(f, t, QStringLiteral("lblTitulo"), QStringLiteral("PEDIDO DE CONSIGNAÇÃO"), xDireita, 5, wDireita, 11, true,
           Qt::AlignRight);
    rotulo(f, t, QStringLiteral("lblNumero"), QStringLiteral("Número: ") + zeros(codigo, 6), xDireita, 11, wDireita, 9, true,
           Qt::AlignRight);
    rotulo(f, t, QStringLiteral("lblEmissao"), QStringLiteral("Emissão: ") + dataCurta(data(h, "data")), xDireita, 16, wDireita,
           8, false, Qt::AlignRight);
    // the customer under the logo, when there is one
    const double yCliente = f.logo.isNull() ? 24 : 5 + kAlturaLogo + 2;
    linhaCampos(f, t, yCliente, {{nullptr, QStringLiteral("lblCliente"), QStringLiteral("Cliente: ") + txt(h, "nome"), true},
                                 {nullptr, QStringLiteral("lblCpf"), QStringLiteral("CPF/CNPJ: ") + txt(h, "cpfcgc"), false, 45}});
    linhaCampos(f, t, yCliente + 4.5,
                {{nullptr, QStringLiteral("lblEndereco"),
                  QStringLiteral("Endereço: ") + txt(h, "endereco") + QStringLiteral(", ") + txt(h, "numero") +
                      QStringLiteral(" - ") + txt(h, "bairro"),
                  true}});
    t.Height = yCliente + 10;
    montaColunas(f, {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 16},
                     {QStringLiteral("NOME"), QStringLiteral("Descrição"), 0},
                     {QStringLiteral("UN"), QStringLiteral("Un."), 8},
                     {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), 20, true},
                     {QStringLiteral("UNITARIO"), QStringLiteral("Unitário"), 22, true},
                     {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 24, true}});
    RelFonteMemoria fonte = fonteTexto({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UN"),
                                        QStringLiteral("QUANT"), QStringLiteral("UNITARIO"), QStringLiteral("SUBTOTAL")});
    Currency soma;
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency quant = -moeda(q, "quant");
        // Quantity times price, with no adjustment: this print has no such column, and its total
        // is the sum of these lines, not a value from the header.
        const Currency subtotal = quant * moeda(q, "unitario");
        soma += subtotal;
        fonte.adicionaLinha({QString::number(inteiro(q, "codigo")), txt(q, "nome"), txt(q, "un"), quantidade(quant),
                             CurrToStr2(moeda(q, "unitario")), CurrToStr2(subtotal)});
    }
    f.SetFonte(&fonte);
    rotulo(f, f.bndSumario, QStringLiteral("lblTotal"), QStringLiteral("Total:  ") + CurrToStr2(soma), 110, 1, 80, 10, true,
           Qt::AlignRight);
    // The flag reads the other way round from the mode: direct printing is mode 0, the preview
    // mode 1.
    saida(f, g_consignacaoDireta ? 0 : 1, QStringLiteral("PEDIDO DE CONSIGNAÇÃO"), f.logo);
}

// ---- quotation -------------------------------------------------------------------

namespace {

// The blank quotation form. Its printer key comes from the function below, so that code outside
// this namespace can name the same key.
class TFormRelat_At_OrcPed : public TFormRelat
{
public:
    TFormRelat_At_OrcPed()
    {
        ChaveImpressora = ChaveImpressoraOrcamento();
        logo = logoPedido();
    }
    QImage logo;
};

} // namespace

QString ChaveImpressoraOrcamento() { return QStringLiteral("RelatAtOrcPed"); }

// Prints a quotation, mode 0 straight to the printer and other modes as a preview. The two
// standard title labels are hidden and the firm's block is built from labels of its own beside the
// logo.
void ImprimirOrcamento(int codigo, int modo)
{
    MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
    if (tConfig::Liga(QStringLiteral("AtImpressaoConfiguradaOrcamento"))) {
        ImpressaoPersonalizada(QStringLiteral("O"), codigo, modo == 0, QStringLiteral("do Orçamento."));
        return;
    }
    // With TRUE the item query is asked for the order of the sequence; other values leave its
    // other order.
    const bool porSeq = LeConfig(QStringLiteral("AtOdernarItensOrcamento")).trimmed() == QLatin1String("TRUE");
    TQuery q;
    at_ItensOrcamentoImpressao(codigo, porSeq, q);
    TQuery h;
    at_CabecalhoOrcamentoImpressao(codigo, h);
    if (h.IsEmpty()) Aviso(QStringLiteral("Orçamento não encontrado."));
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));

    TFormRelat_At_OrcPed f;
    const tMdlFilial &fil = filial();
    f.empresa = fil.GetNome().trimmed();
    TBandaRelat &t = f.bndTitulo;
    f.Remove(QStringLiteral("lblDataHora"));
    if (TControleRelat *e = f.Controle(QStringLiteral("lblEmpresa"))) e->Visible = false;
    if (TControleRelat *e = f.Controle(QStringLiteral("lblTitleRelat"))) e->Visible = false;
    const double xf = f.logo.isNull() ? 0 : kLarguraLogo + 2;
    const double wFirma = 118 - xf;   // the title block starts at 120
    // This label carries the firm's trade name in spite of its name; the customer of the quotation
    // is in "getNomeCli".
    rotulo(f, t, QStringLiteral("getCliente"), fil.GetFantasia().trimmed(), xf, 0, wFirma, 10, true);
    rotulo(f, t, QStringLiteral("lblLinha1"), fil.GetNome().trimmed(), xf, 5, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha2"),
           fil.GetEndereco().trimmed() + QStringLiteral(" ") + QString::number(fil.GetNumero()) + QStringLiteral(" ") +
               fil.GetComplemento().trimmed() + QStringLiteral(" - ") + fil.GetBairro().trimmed(),
           xf, 9.5, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha3"),
           fil.GetCidade().GetNome().trimmed() + QStringLiteral(" - ") + fil.GetCidade().GetUF().trimmed() +
               QStringLiteral(" - CEP: ") + fil.GetCEP().trimmed(),
           xf, 14, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha4"),
           QStringLiteral("CNPJ: ") + fil.GetCNPJ().trimmed() + QStringLiteral(" - Insc.Estadual: ") + fil.GetInscEst().trimmed(),
           xf, 18.5, wFirma);
    rotulo(f, t, QStringLiteral("lblLinha5"),
           QStringLiteral("Tel.: ") + fil.GetFone().trimmed() +
               (fil.GetEmail().trimmed().isEmpty() ? QString() : QStringLiteral(" - E-mail: ") + fil.GetEmail().trimmed()),
           xf, 23, wFirma);
    rotulo(f, t, QStringLiteral("lblTitulo"), QStringLiteral("ORÇAMENTO DE VENDA"), 120, 0, 70, 11, true, Qt::AlignRight);
    rotulo(f, t, QStringLiteral("getNumero"), QStringLiteral("Número: ") + zeros(codigo, 6), 140, 6, 50, 9, true, Qt::AlignRight);
    rotulo(f, t, QStringLiteral("getEmissao"), QStringLiteral("Emissão: ") + dataCurta(data(h, "emissao")), 140, 11, 50, 8, false,
           Qt::AlignRight);
    rotulo(f, t, QStringLiteral("getValidade"), QStringLiteral("Validade: ") + dataCurta(data(h, "dtvalid")), 140, 15.5, 50, 8, false,
           Qt::AlignRight);
    const QString endereco = txt(h, "endereco") + QStringLiteral(" Nº ") + txt(h, "numero") + QStringLiteral(" - ") +
                             txt(h, "bairro") + QStringLiteral(" - ") + txt(h, "cidade") + QStringLiteral(" - CEP: ") +
                             txt(h, "cep");
    // the fields under the logo, when there is one
    const double y0 = f.logo.isNull() ? 29 : 5 + kAlturaLogo + 2;
    linhaCampos(f, t, y0, {{"Cliente", QStringLiteral("getNomeCli"), codigoNome(inteiro(h, "resp"), txt(h, "nome")), true},
                           {"Fantasia", QStringLiteral("getFantasia"), txt(h, "fantasia"), true}});
    linhaCampos(f, t, y0 + 4.5, {{"CPF/CNPJ", QStringLiteral("getCpfCnpj"), txt(h, "cpfcgc"), false, 30},
                                 {"Telefone", QStringLiteral("getFone"), txt(h, "fone1"), false, 28},
                                 {"Rota", QStringLiteral("getRota"), txt(h, "nomerota"), true}});
    linhaCampos(f, t, y0 + 9, {{"Endereço", QStringLiteral("getEndereco"), endereco, true}});
    linhaCampos(f, t, y0 + 13.5, {{"Vendedor", QStringLiteral("getVendedor"), codigoNome(inteiro(h, "codvend"), txt(h, "nomevend")), true},
                                  {"Plano de Venda", QStringLiteral("getPlano"), txt(h, "nomeplano"), true}});
    // The note has a single row that shrinks to 6 points at the smallest, so it is cut to 200
    // characters beforehand.
    linhaCampos(f, t, y0 + 18, {{"Observação", QStringLiteral("getObs"), h.FieldByName(QStringLiteral("obs")).AsString().left(200), true}});
    t.Height = y0 + 23;
    montaColunas(f, {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 16},
                     {QStringLiteral("NOME"), QStringLiteral("Descrição"), 0},
                     {QStringLiteral("UN"), QStringLiteral("Un."), 8},
                     {QStringLiteral("QUANT"), QStringLiteral("Quant."), 18, true},
                     {QStringLiteral("UNITARIO"), QStringLiteral("Unitário"), 20, true},
                     {QStringLiteral("DESCACRES"), QStringLiteral("Desc./Acrés."), 20, true},
                     {QStringLiteral("TOTAL"), QStringLiteral("Total"), 22, true}});
    RelFonteMemoria fonte = fonteTexto({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UN"),
                                        QStringLiteral("QUANT"), QStringLiteral("UNITARIO"), QStringLiteral("DESCACRES"),
                                        QStringLiteral("TOTAL")});
    Currency soma;
    for (q.First(); !q.Eof(); q.Next()) {
        // A quotation has not moved any stock, so its quantities are positive and the sign is not
        // turned as in the ledger prints. The adjustment is signed and therefore added: 3 at 10,00
        // with -2,00 gives 28,00.
        const Currency linha = moeda(q, "quant") * moeda(q, "unitario") + moeda(q, "descacres");
        soma += linha;
        const QString nome = txt(q, "obsemb").isEmpty() ? txt(q, "nome") : txt(q, "nome") + QStringLiteral(" ") + txt(q, "obsemb");
        // The unit of the packaging replaces the product's own when it is filled in, and the
        // packaging note was joined to the name in the same way; no setting is consulted here.
        fonte.adicionaLinha({QString::number(inteiro(q, "codprod")), nome, txt(q, "unemb").isEmpty() ? txt(q, "un") : txt(q, "unemb"),
                             quantidade(moeda(q, "quant")), CurrToStr2(moeda(q, "unitario")), CurrToStr2(moeda(q, "descacres")),
                             CurrToStr2(linha)});
    }
    f.SetFonte(&fonte);
    TBandaRelat &s = f.bndSumario;
    rotulo(f, s, QStringLiteral("lblSubtotal"), QStringLiteral("Subtotal:  ") + CurrToStr2(soma), 110, 1, 80, 8, true, Qt::AlignRight);
    rotulo(f, s, QStringLiteral("getDescAcres"), QStringLiteral("Desc./Acrésc.:  ") + CurrToStr2(moeda(h, "descacres")), 110, 5.5,
           80, 8, true, Qt::AlignRight);
    rotulo(f, s, QStringLiteral("getTotal"), QStringLiteral("Total:  ") + CurrToStr2(moeda(h, "total")), 110, 10, 80, 10, true,
           Qt::AlignRight);
    saida(f, modo, QStringLiteral("ORÇAMENTO DE VENDA"), f.logo);
}

// ---- delivery map of a load list ---------------------------------------------------

namespace {

// The blank delivery map; it just sets the printer key, and ImprimirMapaEntrega adds the columns,
// the group and the totals.
class TFormRelat_At_MapaEntrega : public TFormRelat
{
public:
    TFormRelat_At_MapaEntrega() { ChaveImpressora = QStringLiteral("RelatAtMapaEntrega"); }
};

// One product line of the map, in a form shared by the five kinds: P order, C consignment, M
// internal movement, D return and E delivery. Fields that a kind does not have keep their defaults
// and mostly print as blanks. `documento` identifies the document for grouping, `numero` is what
// the reader sees.
struct LinhaMapa
{
    QString tipo;
    int documento = 0;
    int numero = 0;       // the number shown
    QString condicao;
    Currency valorDoc;
    QString movimento;
    int cliente = 0;
    QString nomeCli, cpf, fone, fone2, endereco, obs;
    int codprod = 0;
    QString descricao, un;
    Currency pesob, quant, unitario, multiplo;
    int dav = 0, cupom = 0;
};

// The product part shared by every kind: name, batch, packaging note,
// manufacturer, storage place and third auxiliary code.
QString colunasProduto()
{
    // Goes with `juntasProduto`, which supplies the aliases lt, fab and lc; the query itself must
    // name the stock table e. The column names are those `descricaoProduto` reads.
    return QStringLiteral("e.nome AS nomeprod, e.un, e.pesob, e.multiplo, e.codaux3, e.local, lt.nome AS lotenome, "
                          "fab.nome AS nomefab, lc.nome AS nomelocal ");
}
// The batch column is a parameter because the ledger and the delivery schedule keep it in
// different tables. Left joins keep products without batch, maker or place. The blank at the end
// is needed: the schedule query puts its WHERE directly behind.
QString juntasProduto(const QString &colLote)
{
    return QStringLiteral(" LEFT JOIN estlote lt ON lt.codigo = ") + colLote +
           QStringLiteral(" LEFT JOIN cliente fab ON fab.codigo = e.fabric LEFT JOIN locais lc ON lc.codigo = e.local ");
}

QString descricaoProduto(const TQuery &q, const QString &rotuloAux3)
{
    QString d = txt(q, "nomeprod");
    if (!txt(q, "lotenome").isEmpty()) d += QStringLiteral("  [Lote: ") + txt(q, "lotenome") + QStringLiteral("] ");
    // The packaging note is looked for first, because the query of the delivery schedules does not
    // select it.
    if (tConfig::EstEmbalagemPorItem() && q.FindField(QStringLiteral("obsemb")) && !txt(q, "obsemb").isEmpty())
        d += QStringLiteral(" ") + txt(q, "obsemb");
    if (!txt(q, "nomefab").isEmpty()) d += QStringLiteral(" - Fab.: ") + txt(q, "nomefab");
    if (!txt(q, "nomelocal").isEmpty()) d += QStringLiteral(" - Local: ") + txt(q, "nomelocal");
    if (!txt(q, "codaux3").isEmpty()) d += QStringLiteral(" - ") + rotuloAux3 + QStringLiteral(": ") + txt(q, "codaux3");
    return d;
}

// "RUA A, 12 CASA 2 - CENTRO - JOINVILLE/SC - CEP: 89200-000", the number
// and the complement only when there are.
QString enderecoMapa(const QString &rua, const QString &numero, const QString &complem, const QString &bairro,
                     const QString &cidade, const QString &uf, const QString &cep)
{
    QString e = rua;
    // A house number of "0" counts as none, just like an empty one.
    if (!numero.isEmpty() && numero != QLatin1String("0")) e += QStringLiteral(", ") + numero;
    if (!complem.isEmpty()) e += QStringLiteral(" ") + complem;
    return e + QStringLiteral(" - ") + bairro + QStringLiteral(" - ") + cidade + QStringLiteral("/") + uf + QStringLiteral(" - CEP: ") + cep;
}

// Zero prints as a blank, so deliveries and returns, which are listed without a price, do not show
// 0,00 in the price and subtotal columns.
QString valorMapa(Currency v) { return v.isZero() ? QString() : CurrToStr2(v); }

} // namespace

// Names the document in the group heading. For a delivery the coupon goes before the DAV: with
// coupon 0 and DAV 31 the text is "Entrega - DAV/Pré-Venda: 31", and with neither just "Entrega".
// A kind that is not known here is shown by its own letter.
QString OperacaoMapaEntrega(const QString &tipo, const QString &condicao, const QString &movimento, int cupom, int dav)
{
    if (tipo == QLatin1String("P"))
        return QStringLiteral("Pedido ") + (condicao == QLatin1String("V") ? QStringLiteral("Vista") : QStringLiteral("Prazo"));
    if (tipo == QLatin1String("M")) return QStringLiteral("Mov.Int. - ") + movimento;
    if (tipo == QLatin1String("C")) return QStringLiteral("Consignação");
    if (tipo == QLatin1String("D")) return QStringLiteral("Devolução  * * * R E C O L H I M E N T O * * *");
    if (tipo == QLatin1String("E")) {
        if (cupom > 0) return QStringLiteral("Entrega - Cupom Fiscal: ") + QString::number(cupom);
        if (dav > 0) return QStringLiteral("Entrega - DAV/Pré-Venda: ") + QString::number(dav);
        return QStringLiteral("Entrega");
    }
    return tipo;
}

// Number of volumes: 30 units with a multiple of 12 give 2,50. Without a multiple the quantity
// itself is shown, which also avoids a division by zero.
QString VolumeMapaEntrega(Currency quant, Currency multiplo)
{
    return CurrToStr2(multiplo > Currency(0) ? quant / multiplo : quant);
}

void ImprimirMapaEntrega(int romaneio)
{
    const int opcao = EscolheOpcao(QStringLiteral("Escolha o tipo de relatório :"),
                                   {QStringLiteral("&1.Loja e depósito."), QStringLiteral("&2.Somente depósito")});
    // A negative answer means the choice was abandoned, and nothing is queried.
    if (opcao < 0) return;
    const bool soDeposito = opcao == 1;
    MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
    TQuery h;
    // the carrier is a person of register type "T"; older load lists named a row of the old carriers' table
    at_CabecalhoMapaEntrega(romaneio, h);
    if (h.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    const QString rotuloAux3 = LeConfig(QStringLiteral("EstDescCodAux3")).trimmed();
    // A table name cannot be bound as a parameter, so it is joined into the text of the queries
    // below.
    const QString tab = SQL_TabelaEstoque();
    // The second choice keeps just products that have a storage place. The condition is added to
    // both the ledger query and the schedule query, so the choice covers all kinds.
    const QString filtroDep = soDeposito ? QStringLiteral(" AND e.local IS NOT NULL") : QString();
    const QString cli = QStringLiteral("c.codigo AS codcli, c.nome AS nomecli, c.cpfcgc, c.fone1, c.fone2, c.endereco, "
                                       "c.numero, c.complem, c.bairro, c.cep, d.nome AS cidade, d.uf, ");
    const QString juntaCli = QStringLiteral(" LEFT JOIN cidades d ON d.codigo = c.municipio ");

    QList<LinhaMapa> linhas;
    // Reads the customer columns under the names that `cli` selects. The schedules fill these
    // fields themselves, since their address and phone belong to the delivery and not to the
    // customer.
    auto leCliente = [](const TQuery &q, LinhaMapa &l) {
        l.cliente = inteiro(q, "codcli");
        l.nomeCli = txt(q, "nomecli");
        l.cpf = txt(q, "cpfcgc");
        l.fone = txt(q, "fone1");
        l.fone2 = txt(q, "fone2");
        l.endereco = enderecoMapa(txt(q, "endereco"), txt(q, "numero"), txt(q, "complem"), txt(q, "bairro"), txt(q, "cidade"),
                                  txt(q, "uf"), txt(q, "cep"));
    };
    // ledger lines of one document kind, with the document's customer
    auto razao = [&](const QString &tipo, const QString &movto, const QString &cabecalho, const QString &juntaDoc,
                     const QString &extra, int modoPreco) {
        TQuery q;
        // One query text serves four kinds. `cabecalho` adds columns of the document and must end
        // in a comma, `juntaDoc` has to bring in the customer as alias c, because the column list
        // and the city join use it, and `extra` adds conditions that start with AND. The ledger
        // keeps the document number as text, so the load list's number is converted before the
        // comparison, and `movto` picks the right kind of ledger row.
        SQL_Consulta(QStringLiteral("SELECT i.pedido, ") + cabecalho + cli + QStringLiteral("r.chavepri, r.codigo AS codprod, r.quant, "
                     "r.unitario, r.descacres, r.fatorve, r.unemb, k.obs AS obsemb, ") + colunasProduto() +
                     QStringLiteral("FROM at_rneioi i ") + juntaDoc +
                     QStringLiteral(" JOIN razaloja r ON r.processo = ") +
                     Dados().dialeto().comoTextoDeColuna(QStringLiteral("i.pedido")) +
                     QStringLiteral(" AND r.movto = :m JOIN ") + tab + QStringLiteral(" e ON e.codigo = r.codigo") + juntaCli +
                     juntasProduto(QStringLiteral("r.lote")) +
                     QStringLiteral(" LEFT JOIN razaloja_emb b ON b.razaloja = r.chavepri LEFT JOIN estcod k ON k.ean = b.eanemb "
                                    "WHERE i.codigo = :c AND i.tipo = :t") + extra + filtroDep,
                     {{QStringLiteral("c"), romaneio}, {QStringLiteral("t"), tipo}, {QStringLiteral("m"), movto},
                      {QStringLiteral("r"), romaneio}},
                     &q);
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaMapa l;
            l.tipo = tipo;
            l.documento = inteiro(q, "pedido");
            // The document columns are optional: a sale brings its official number, condition and
            // value, an internal movement its name. For kinds without an official number the
            // document's code is shown.
            l.numero = q.FindField(QStringLiteral("codoff")) ? inteiro(q, "codoff") : l.documento;
            if (q.FindField(QStringLiteral("condicao"))) l.condicao = txt(q, "condicao");
            if (q.FindField(QStringLiteral("valordoc"))) l.valorDoc = moeda(q, "valordoc");
            if (q.FindField(QStringLiteral("nomemov"))) l.movimento = txt(q, "nomemov");
            leCliente(q, l);
            l.codprod = inteiro(q, "codprod");
            l.descricao = descricaoProduto(q, rotuloAux3);
            l.un = txt(q, "unemb").isEmpty() ? txt(q, "un") : txt(q, "unemb");
            l.pesob = moeda(q, "pesob");
            l.multiplo = moeda(q, "multiplo");
            Currency fator = moeda(q, "fatorve");
            if (fator <= Currency(0)) fator = Currency(1);
            // The sign in the ledger tells the direction of the movement; the map shows how much
            // is carried, so it is dropped.
            const Currency q0 = moeda(q, "quant").abs();
            if (modoPreco == 0) {   // order: packages, net price per package
                // descacres is signed (a discount negative, a surcharge positive), so it is added.
                l.quant = q0 / fator;
                l.unitario = moeda(q, "unitario") * fator + (q0.isZero() ? Currency(0) : moeda(q, "descacres") / l.quant);
                l.pesob = l.pesob * fator;
            } else if (modoPreco == 1) {
                l.quant = q0;
                l.unitario = moeda(q, "unitario");
            } else if (modoPreco == 2) {
                l.quant = q0;
                l.unitario = moeda(q, "unitario") * fator;
            } else {   // returns: what other load lists did not collect yet
                // Of 10 returned units with 4 already on other load lists, 6 remain to be
                // collected. A line with nothing left is skipped altogether and so does not count
                // its document either. The price stays at zero.
                l.quant = q0 - moeda(q, "recolhido");
                if (l.quant <= Currency(0)) continue;
            }
            linhas << l;
        }
    };
    // Each call pairs the letter of the kind on the load list with its ledger code, P with VE
    // here. The aliases chosen in the column text are those looked up by name when the rows are
    // read.
    razao(QStringLiteral("P"), QStringLiteral("VE"), QStringLiteral("v.codoff, v.condicao, v.valor AS valordoc, "),
          QStringLiteral(" JOIN venda v ON v.codigo = i.pedido LEFT JOIN cliente c ON c.codigo = v.resp"), QString(), 0);
    razao(QStringLiteral("C"), QStringLiteral("CS"), QString(),
          QStringLiteral(" JOIN at_consig s ON s.codigo = i.pedido LEFT JOIN cliente c ON c.codigo = s.resp"), QString(), 1);
    // Movements marked TRANSF are left out. The test for NULL is needed because in SQL a
    // comparison with NULL is not true, so rows without a mark would vanish as well.
    razao(QStringLiteral("M"), QStringLiteral("MI"), QStringLiteral("mt.nome AS nomemov, "),
          QStringLiteral(" JOIN movintc m ON m.codigo = i.pedido LEFT JOIN movint mt ON mt.codigo = m.movint "
                         "LEFT JOIN cliente c ON c.codigo = m.resp"),
          QStringLiteral(" AND (r.info IS NULL OR r.info <> 'TRANSF')"), 2);
    // The subquery adds up what other load lists collect of the same ledger row; `:r`, this load
    // list, is bound for all kinds but used just here. EXISTS keeps rows marked for collection
    // without repeating a row that has several marks.
    razao(QStringLiteral("D"), QStringLiteral("DV"),
          QStringLiteral("(SELECT SUM(x.qtde) FROM at_rneio_dev x WHERE x.id_razaloja = r.chavepri AND x.id_at_rneio <> :r) "
                         "AS recolhido, "),
          QStringLiteral(" JOIN devoluc dv ON dv.codigo = i.pedido LEFT JOIN cliente c ON c.codigo = dv.resp"),
          QStringLiteral(" AND EXISTS (SELECT 1 FROM razaloja_idev x WHERE x.id_razaloja = r.chavepri AND x.recolher = 'S')"), 3);
    {
        // delivery schedules of this load list
        TQuery q;
        // Phone, address and city are taken from the schedule and renamed to the names used for
        // customers. The coupon is fetched through MAX in a subquery, so a sale with several
        // coupons does not multiply the lines. No price is selected.
        SQL_Consulta(QStringLiteral("SELECT en.codigo AS pedido, en.davpre, dp.codoff AS numdav, en.fone AS fone1, en.obs, "
                                    "en.endereco, en.bairro, en.cep, ed.nome AS cidade, ed.uf, c.codigo AS codcli, "
                                    "c.nome AS nomecli, c.cpfcgc, (SELECT MAX(o.coo) FROM fc_ecfops o WHERE o.codvnd = dp.nvenda) AS coo, "
                                    "p.qt, ei.codprod, ") + colunasProduto() +
                         QStringLiteral("FROM entrega_p p JOIN entrega_i ei ON ei.codigo = p.codigo AND ei.seq = p.seq "
                                        "JOIN entrega en ON en.codigo = p.codigo LEFT JOIN davpre dp ON dp.codigo = en.davpre "
                                        "LEFT JOIN cidades ed ON ed.codigo = en.cidade "
                                        "LEFT JOIN cliente c ON c.codigo = en.resp JOIN ") + tab +
                         QStringLiteral(" e ON e.codigo = ei.codprod") + juntasProduto(QStringLiteral("ei.lote")) +
                         QStringLiteral("WHERE p.romaneio = :c") + filtroDep,
                     {{QStringLiteral("c"), romaneio}}, &q);
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaMapa l;
            l.tipo = QStringLiteral("E");
            l.documento = l.numero = inteiro(q, "pedido");
            l.dav = inteiro(q, "numdav");
            l.cupom = inteiro(q, "coo");
            l.cliente = inteiro(q, "codcli");
            l.nomeCli = txt(q, "nomecli");
            l.cpf = txt(q, "cpfcgc");
            l.fone = txt(q, "fone1");
            l.obs = q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
            l.endereco = enderecoMapa(txt(q, "endereco"), QString(), QString(), txt(q, "bairro"), txt(q, "cidade"), txt(q, "uf"),
                                      txt(q, "cep"));
            l.codprod = inteiro(q, "codprod");
            l.descricao = descricaoProduto(q, rotuloAux3);
            l.un = txt(q, "un");
            l.pesob = moeda(q, "pesob");
            l.multiplo = moeda(q, "multiplo");
            l.quant = moeda(q, "qt");
            linhas << l;
        }
    }
    // The sort does more than order the print: the lines of one document have to stand together,
    // both for the report group and for the count below, which notices a new document by the
    // change from the line before.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaMapa &a, const LinhaMapa &b) {
        if (a.nomeCli != b.nomeCli) return a.nomeCli < b.nomeCli;
        if (a.tipo != b.tipo) return a.tipo < b.tipo;
        if (a.documento != b.documento) return a.documento < b.documento;
        return a.descricao < b.descricao;
    });

    // one count per document
    int pedidos = 0, consignacoes = 0, movimentos = 0, entregas = 0, devolucoes = 0;
    Currency aVista, aPrazo;
    QString ultimo;
    for (const LinhaMapa &l : linhas) {
        // Kind and number together, since an order and a consignment may share a number. The value
        // of a sale is repeated on each of its lines, so it may be added just once, at the first
        // line of the document.
        const QString chave = l.tipo + QString::number(l.documento);
        if (chave == ultimo) continue;
        ultimo = chave;
        if (l.tipo == QLatin1String("P")) {
            ++pedidos;
            (l.condicao == QLatin1String("P") ? aPrazo : aVista) += l.valorDoc;
        } else if (l.tipo == QLatin1String("C")) ++consignacoes;
        else if (l.tipo == QLatin1String("M")) ++movimentos;
        else if (l.tipo == QLatin1String("E")) ++entregas;
        else ++devolucoes;
    }

    TFormRelat_At_MapaEntrega f;
    const QString rota = codigoNome(inteiro(h, "rota"), txt(h, "nomerota"));
    // The title has two lines: load list, route and carrier first, and the note, when there is
    // one, after the line break.
    f.SetTitulo(QStringLiteral("Mapa de Entrega - Romaneio nº ") + zeros(romaneio, 6) + QStringLiteral(" | Rota:  ") + rota +
                (txt(h, "nometransp").isEmpty() ? QStringLiteral(" ") : QStringLiteral(" | Transportadora: ") + txt(h, "nometransp")) +
                QStringLiteral("\n") + (txt(h, "obs").isEmpty() ? QString() : QStringLiteral("Observação: ") + txt(h, "obs")));
    montaColunas(f, {{QStringLiteral("CODPROD"), QStringLiteral("Código"), 14},
                     {QStringLiteral("DESCPROD"), QStringLiteral("Descrição"), 0},
                     {QStringLiteral("UN"), QStringLiteral("Un."), 8},
                     {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), 18, true},
                     {QStringLiteral("UNITARIO"), QStringLiteral("Unitário"), 18, true},
                     {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 20, true},
                     {QStringLiteral("VOLUME"), QStringLiteral("Volume"), 16, true}});
    // The description joins name, batch, note, maker, place and code, so it is allowed to break
    // into more lines.
    if (TControleRelat *d = f.Controle(QStringLiteral("qrDESCPROD"))) d->quebra = true;
    // Holds more than the printed columns: the group heading reads document and customer fields
    // from here, and VALOR and PESO exist for the sums.
    RelFonteMemoria fonte = fonteTexto({QStringLiteral("PEDIDO"), QStringLiteral("TIPO"), QStringLiteral("CODOFF"),
                                        QStringLiteral("OPERACAO"), QStringLiteral("CLIENTE"), QStringLiteral("CPFCGC"),
                                        QStringLiteral("ENDERECO"), QStringLiteral("FONE"), QStringLiteral("FONE2"),
                                        QStringLiteral("OBS"), QStringLiteral("CODPROD"), QStringLiteral("DESCPROD"),
                                        QStringLiteral("UN"), QStringLiteral("QUANT"), QStringLiteral("UNITARIO"),
                                        QStringLiteral("SUBTOTAL"), QStringLiteral("VOLUME"), QStringLiteral("VALOR"),
                                        QStringLiteral("PESO")});
    for (const LinhaMapa &l : linhas) {
        // The subtotal goes in twice: formatted for the column, blank when zero, and as plain
        // decimal text with four places in VALOR, from which the bands add up. The weight is
        // quantity times gross weight, with the order lines already converted to packages.
        const Currency subtotal = l.quant * l.unitario;
        fonte.adicionaLinha({l.tipo + QString::number(l.documento), l.tipo, QString::number(l.numero),
                             OperacaoMapaEntrega(l.tipo, l.condicao, l.movimento, l.cupom, l.dav), codigoNome(l.cliente, l.nomeCli),
                             l.cpf, l.endereco, l.fone, l.fone2, l.obs, QString::number(l.codprod), l.descricao, l.un,
                             quantidade(l.quant), valorMapa(l.unitario), valorMapa(subtotal), VolumeMapaEntrega(l.quant, l.multiplo),
                             subtotal.toDecimalText(4), (l.quant * l.pesob).toDecimalText(4)});
    }
    f.SetFonte(&fonte);
    const int colValor = fonte.indiceColuna(QStringLiteral("VALOR")), colPeso = fonte.indiceColuna(QStringLiteral("PESO"));
    auto soma = [](const RelContexto &ctx, int coluna) {
        // The report adds in doubles; going back to Currency before formatting brings the sum to
        // the money type used elsewhere.
        return CurrToStr2(Currency::fromDouble(ctx.soma(coluna)));
    };

    // The group field is kind and number, such as "P120", so documents of different kinds with the
    // same number do not fall into one group. Both colours must be set before the labels are made,
    // because those copy the band's colour when they are created.
    TGrupoRelat &g = f.AdicionaGrupo(QStringLiteral("PEDIDO"));
    g.cabecalho.Color = QColor(0xC0, 0xC0, 0xC0);
    g.rodape.Color = QColor(0xF0, 0xF0, 0xF0);
    // Adds a field of the group heading that reads its column from the row source when the band is
    // printed. The column name is captured by value, as the lambda outlives this call.
    auto campo = [&f](TBandaRelat &b, const QString &nome, const QString &coluna, double x, double y, double w, bool negrito = false) {
        TControleRelat &c = f.Adiciona(b, nome, TipoControleRelat::Calculado, QString(), QRectF(x, y, w, 4));
        c.fonte = RelFontePadrao(8, negrito);
        c.Tag = 99;
        c.fundo = b.Color;
        c.calculo = [coluna](const RelContexto &ctx) { return ctx.valor(coluna).toString(); };
        return &c;
    };
    auto rot = [&f](TBandaRelat &b, const QString &nome, const QString &texto, double x, double y) {
        // The caption box is measured on its text, so the fixed positions of the fields below have
        // to leave room for the captions they follow.
        TControleRelat &c = rotulo(f, b, nome, texto, x, y, larguraTexto(texto, 7, true) + 1, 7, true);
        c.Tag = 99;
        c.fundo = b.Color;
        return &c;
    };
    TBandaRelat &gc = g.cabecalho;
    rot(gc, QStringLiteral("lblNumero"), QStringLiteral("Número:"), 0, 0.5);
    campo(gc, QStringLiteral("getNumero"), QStringLiteral("CODOFF"), 14, 0.5, 24, true);
    rot(gc, QStringLiteral("lblOperacao"), QStringLiteral("Operação:"), 42, 0.5);
    campo(gc, QStringLiteral("getOperacao"), QStringLiteral("OPERACAO"), 58, 0.5, kLargura - 58, true);
    rot(gc, QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, 5);
    campo(gc, QStringLiteral("getCliente"), QStringLiteral("CLIENTE"), 14, 5, 116);
    rot(gc, QStringLiteral("lblCpfCgc"), QStringLiteral("CPF/CNPJ:"), 132, 5);
    campo(gc, QStringLiteral("getCpfCgc"), QStringLiteral("CPFCGC"), 148, 5, kLargura - 148);
    rot(gc, QStringLiteral("lblEndereco"), QStringLiteral("Endereço:"), 0, 9.5);
    campo(gc, QStringLiteral("getEndereco"), QStringLiteral("ENDERECO"), 16, 9.5, kLargura - 16);
    rot(gc, QStringLiteral("lblFone"), QStringLiteral("Fone:"), 0, 14);
    campo(gc, QStringLiteral("getFone"), QStringLiteral("FONE"), 14, 14, 50);
    rot(gc, QStringLiteral("lblFone2"), QStringLiteral("Fone 2:"), 70, 14);
    campo(gc, QStringLiteral("getFone2"), QStringLiteral("FONE2"), 84, 14, 50);
    TControleRelat *lblObs = rot(gc, QStringLiteral("lblObs"), QStringLiteral("Obs.:"), 0, 18.5);
    TControleRelat *getObs = campo(gc, QStringLiteral("getObs"), QStringLiteral("OBS"), 14, 18.5, kLargura - 14);
    getObs->quebra = true;
    // Runs before each group heading, so the note of one document does not affect the next. The
    // captured pointers belong to controls of this form, which exists until the preview returns.
    gc.BeforePrint = [lblObs, getObs](TBandaRelat &b, const RelContexto &ctx) {
        // the note is a delivery's only, and only when there is one
        const bool comObs = ctx.valor(QStringLiteral("TIPO")).toString() == QLatin1String("E") &&
                            !ctx.valor(QStringLiteral("OBS")).toString().trimmed().isEmpty();
        lblObs->Visible = getObs->Visible = comObs;
        // The note's row stands at 18.5, so the heading is 22.5 mm high without a note and taller
        // by the height of the note field with one.
        b.Height = getObs->ret.top() + 4 + (comObs ? getObs->ret.height() : 0);
        return true;
    };

    TBandaRelat &gr = g.rodape;
    TControleRelat &sub = f.Adiciona(gr, QStringLiteral("getSubtotalGrupo"), TipoControleRelat::Calculado, QString(),
                                     QRectF(0, 0.5, 110, 4));
    sub.fonte = RelFontePadrao(8, true);
    sub.Tag = 99;
    sub.fundo = gr.Color;
    sub.calculo = [soma, colValor](const RelContexto &ctx) {
        // The count is of product lines in the group, not of documents; those are counted
        // separately for the summary.
        return QStringLiteral("Subtotal em ") + QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s):  ") + soma(ctx, colValor);
    };
    TControleRelat &peso = f.Adiciona(gr, QStringLiteral("getPesoGrupo"), TipoControleRelat::Calculado, QString(), QRectF(120, 0.5, 70, 4));
    peso.fonte = RelFontePadrao(8, true);
    peso.Tag = 99;
    peso.fundo = gr.Color;
    peso.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    peso.calculo = [soma, colPeso](const RelContexto &ctx) { return QStringLiteral("Peso Bruto:  ") + soma(ctx, colPeso); };
    rot(gr, QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura:"), 0, 7);
    // A row of 40 underscores serves as the line to sign on, set slightly higher than its caption.
    TControleRelat &linhaAss = rotulo(f, gr, QStringLiteral("lblLinhaAssinatura"), QString(40, QLatin1Char('_')), 18, 6.5, 90);
    linhaAss.Tag = 99;
    linhaAss.fundo = gr.Color;
    gr.Height = 12;

    // A kind without documents shows two dashes instead of a zero.
    auto conta = [](int n) { return n > 0 ? QString::number(n) : QStringLiteral("--"); };
    TBandaRelat &s = f.bndSumario;
    TControleRelat &total = f.Adiciona(s, QStringLiteral("getTotalGeral"), TipoControleRelat::Calculado, QString(), QRectF(0, 2, 110, 4.5));
    total.fonte = RelFontePadrao(8, true);
    // The same sum as in the group footer, but evaluated on the summary band, so it covers the
    // whole map.
    total.calculo = [soma, colValor](const RelContexto &ctx) {
        return QStringLiteral("Total em ") + QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s):  ") + soma(ctx, colValor);
    };
    TControleRelat &pesoTotal = f.Adiciona(s, QStringLiteral("getPesoTotal"), TipoControleRelat::Calculado, QString(), QRectF(120, 2, 70, 4.5));
    pesoTotal.fonte = RelFontePadrao(8, true);
    pesoTotal.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    pesoTotal.calculo = [soma, colPeso](const RelContexto &ctx) { return QStringLiteral("Peso Bruto Total:  ") + soma(ctx, colPeso); };
    // Orders also show their value split by payment condition, for instance "3  -  Obs.: 100,00 a
    // Vista / 50,00 a Prazo = 150,00". The amounts are the document values, which may differ from
    // the sum of the lines when the map lists just the storage products.
    rotulo(f, s, QStringLiteral("lblPedidos"),
           QStringLiteral("Nº Pedidos:  ") +
               (pedidos > 0 ? QString::number(pedidos) + QStringLiteral("  -  Obs.: ") + CurrToStr2(aVista) +
                                  QStringLiteral(" a Vista / ") + CurrToStr2(aPrazo) + QStringLiteral(" a Prazo = ") +
                                  CurrToStr2(aVista + aPrazo)
                            : QStringLiteral("--")),
           0, 7, kLargura, 8, true);
    rotulo(f, s, QStringLiteral("lblConsignacoes"), QStringLiteral("Nº Consignações:  ") + conta(consignacoes), 0, 11.5, 90, 8, true);
    rotulo(f, s, QStringLiteral("lblMovInternas"), QStringLiteral("Nº Mov.Internas:  ") + conta(movimentos), 0, 16, 90, 8, true);
    rotulo(f, s, QStringLiteral("lblEntregas"), QStringLiteral("Nº Entregas:  ") + conta(entregas), 100, 11.5, 90, 8, true);
    rotulo(f, s, QStringLiteral("lblDevolucoes"), QStringLiteral("Nª Devoluções:  ") + conta(devolucoes), 100, 16, 90, 8, true);
    // The form holds the address of the local `fonte`, so the preview has to be opened here, while
    // that source still exists.
    f.Visualizar();
}

// Band report engine: pages laid out in millimetres from bands over a row
// source (grid reports) or from fixed-layout forms (slips, labels), then drawn
// to the preview, a printer or a PDF. Qt only: no database, no session.
//
// How to use it
//  - Grid report: RelMontaGrade(title lines, source, totals, groups, hidden)
//    gives a finished RelDocumento (lists are ";"-separated column names).
//  - Own bands: fill a RelBandas (callbacks that return a RelBloco for the
//    title, page header/footer, group header/footer, detail and summary) and
//    call gera(). Blocks hold items placed in mm from the block's top left.
//  - Fixed layouts: build one RelBloco per form (RelTexto, RelLinha,
//    RelRetangulo, RelImagem, RelDesenho) and RelDistribui them over pages:
//    one per page, several stacked, or a grid of labels.
//  - Output: RelSalvaPdf, RelImprime (printer name given by the caller; empty
//    = system default), RelVisualizador (frame/reportengine/RelVisualizador.h).
//    A long report to print or save goes through RelBandas::geraSobDemanda():
//    its pages are laid out as they are drawn, one held at a time.
//  - Tests read RelPagina::textos(): the page's text lines in reading order,
//    the pieces of one line joined by a tab; RelAreaTextoMm tells where a
//    text is actually drawn.
//  - Money and dates are shown as "1.234,56" and "dd/MM/yyyy" whatever the
//    machine's locale (RelFormataValor and friends).
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// ---- values shown ----------------------------------------------------------

enum class RelFormato { Automatico, Texto, Inteiro, Moeda, Decimal, Data, DataHora };

// "1.234,56": rounded half away from zero to `casas` decimals.
QString RelFormataMoeda(double valor, int casas = 2);
QString RelFormataData(const QDate &data);           // "dd/MM/yyyy"; empty when invalid
QString RelFormataDataHora(const QDateTime &dh);     // "dd/MM/yyyy hh:mm:ss"
// A value as a report shows it. Automatico: dates and date-times as above,
// floating numbers as money, integers bare, everything else as text.
QString RelFormataValor(const QVariant &valor, RelFormato formato = RelFormato::Automatico, int casas = 2);
// True when the value holds a number (integer or floating kinds).
bool RelEhNumero(const QVariant &valor);

// ---- row source --------------------------------------------------------------

struct RelColuna {
    QString nome;                 // key used by totals, groups and hidden lists
    QString titulo;               // caption; the name when empty
    double larguraMm = 0;         // 0 = from the caption and the values
    Qt::Alignment alinhamento {}; // 0 = numbers right, the rest left
    RelFormato formato = RelFormato::Automatico;
    int casas = 2;                // decimals of Moeda and Decimal
    bool visivel = true;
};

// What a report reads: columns and rows of values. The frame's datasets and
// the slip titles each give one; RelFonteMemoria is the plain in-memory one.
// Money comes as double (sums are kept exact in ten-thousandths) or as
// numeric text in a column marked Moeda.
class RelFonte {
public:
    virtual ~RelFonte() = default;
    virtual QList<RelColuna> colunas() const = 0;
    virtual int linhas() const = 0;
    virtual QVariant valor(int linha, int coluna) const = 0;
    int indiceColuna(const QString &nome) const; // case-insensitive; -1 when absent

private:
    // Names already looked up (reports ask for each on every row), kept
    // while the source has as many columns as when they were found: a
    // source's columns are only ever added.
    mutable QHash<QString, int> m_indices;
    mutable qsizetype m_colunasIndexadas = -1;
};

class RelFonteMemoria : public RelFonte {
public:
    explicit RelFonteMemoria(QList<RelColuna> colunas = {}) : m_colunas(std::move(colunas)) {}
    void adicionaColuna(const RelColuna &c) { m_colunas << c; }
    void adicionaLinha(const QVariantList &valores) { m_linhas << valores; }
    QList<RelColuna> colunas() const override { return m_colunas; }
    int linhas() const override { return int(m_linhas.size()); }
    QVariant valor(int linha, int coluna) const override;

private:
    QList<RelColuna> m_colunas;
    QList<QVariantList> m_linhas;
};

// ---- page, items, blocks -------------------------------------------------------

struct RelPapel {
    QSizeF tamanhoMm {210, 297};  // portrait size of the sheet
    QMarginsF margensMm {10, 10, 10, 10};
    bool paisagem = false;

    static RelPapel A4() { return {}; }
    static RelPapel A5() { return {{148, 210}}; }
    static RelPapel Carta() { return {{215.9, 279.4}}; }
    static RelPapel Personalizado(double larguraMm, double alturaMm) { return {{larguraMm, alturaMm}}; }
    QSizeF folhaMm() const;       // the sheet as placed (landscape swaps the sides)
    QRectF areaUtilMm() const;    // the sheet inside the margins
};

enum class RelAjusteImagem { Esticar, Proporcional, TamanhoNatural };

// Painter scaled so that one unit is one millimetre, clipped to the rectangle.
// Called at every drawing (preview, PDF, printer): capture by value.
using RelFuncaoDesenho = std::function<void(QPainter &, const QRectF &retMm)>;

struct RelItem {
    enum Tipo { Texto, Linha, Retangulo, Imagem, Desenho };
    Tipo tipo = Texto;
    QRectF ret;                   // mm; a line runs from topLeft() to bottomRight()
    QString texto;
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebra = false;          // word-wrap inside the rectangle
    QColor cor = Qt::black;
    double espessuraMm = 0.2;
    Qt::PenStyle estilo = Qt::SolidLine;
    QColor preenchimento;         // rectangles: invalid = not filled
    QImage imagem;
    RelAjusteImagem ajuste = RelAjusteImagem::Proporcional;
    RelFuncaoDesenho desenho;

    QStringList linhasTexto() const; // the text as drawn: one entry per line
};

QFont RelFontePadrao(double pontos = 8, bool negrito = false);
RelItem RelTexto(const QRectF &retMm, const QString &texto, const QFont &fonte = RelFontePadrao(),
                 Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter, bool quebra = false);
RelItem RelLinha(double x1, double y1, double x2, double y2, double espessuraMm = 0.2,
                 Qt::PenStyle estilo = Qt::SolidLine);
RelItem RelRetangulo(const QRectF &retMm, double espessuraMm = 0.2, const QColor &preenchimento = {});
RelItem RelImagem(const QRectF &retMm, const QImage &imagem, RelAjusteImagem ajuste = RelAjusteImagem::Proporcional);
RelItem RelDesenho(const QRectF &retMm, RelFuncaoDesenho desenho);

// Text geometry with the metrics the drawing uses (a fixed reference device,
// not the screen), so a form can size its boxes to their texts.
double RelLarguraTextoMm(const QFont &fonte, const QString &texto);
double RelAlturaLinhaMm(const QFont &fonte);
// The rectangle a text item's lines cover as laid out in its box, before the
// clipping that keeps a too long text inside it; empty for other items.
QRectF RelAreaTextoMm(const RelItem &item);

// A band as printed once, or one form: items relative to its top left.
struct RelBloco {
    double alturaMm = 0;
    double larguraMm = 0;         // 0 = the width of the page's usable area
    QList<RelItem> itens;
    RelBloco &operator<<(const RelItem &item) { itens << item; return *this; }
};

struct RelPagina {
    QList<RelItem> itens;         // mm from the sheet's top left
    QStringList textos() const;   // text lines in reading order; pieces joined by '\t'
};

struct RelBandas;

// The pages of a report. Forms, labels and RelBandas::gera() hold every page
// in `paginas`. A document laid out on demand (RelBandas::geraSobDemanda)
// holds only its bands and their page count: each page is built again when
// it is drawn or asked for, so printing or saving it as PDF keeps one page
// in memory whatever the number of rows; its source and the objects its
// band callbacks use must outlive it. `paginas` is empty in such a
// document: read pages through quantidadePaginas(), pagina(), textos() and
// paraCadaPagina(), or take comPaginas().
struct RelDocumento {
    QString titulo;
    RelPapel papel;
    QList<RelPagina> paginas;
    int quantidadePaginas() const { return m_bandas ? m_totalSobDemanda : int(paginas.size()); }
    // Page `i` (0-based); an empty page when there is none. On demand, the
    // bands are laid out again up to that page.
    RelPagina pagina(int i) const;
    QStringList textos(int i) const { return pagina(i).textos(); }
    // Every page in order, one at a time (on demand, in one layout pass);
    // false when `f` returned false and stopped it.
    bool paraCadaPagina(const std::function<bool(int indice, const RelPagina &)> &f) const;
    bool sobDemanda() const { return bool(m_bandas); }
    // The same document with every page held.
    RelDocumento comPaginas() const;

private:
    friend struct RelBandas;
    std::shared_ptr<const RelBandas> m_bandas;
    int m_totalSobDemanda = 0;
};

// ---- band reports --------------------------------------------------------------

// What a band callback sees. For a group footer and the summary, inicio..fim
// are the rows the band closes; for a detail band they are the current row.
struct RelContexto {
    const RelFonte *fonte = nullptr;
    int linha = -1;
    int inicio = 0, fim = -1;
    int nivel = -1;               // group level of a group band
    int pagina = 0, paginas = 0;  // 1-based; known in page header and footer only
    QVariant valor(int coluna) const;
    QVariant valor(const QString &coluna) const;
    double soma(int coluna) const; // exact to four decimals
    int quantidade() const { return fim - inicio + 1; }
};

using RelFuncaoBanda = std::function<RelBloco(const RelContexto &)>;

struct RelGrupo {
    std::function<QVariant(const RelContexto &)> chave; // a change of key opens a new group
    RelFuncaoBanda cabecalho, rodape;
};

// Rows are taken in the source's order; groups (outermost first) break where
// their key changes. The title band comes once, under the first page header.
// The page header and footer are called after the layout, so they know
// "page N of M"; their height is taken from their first call. A group header
// moves to the next page with its first detail line.
struct RelBandas {
    QString titulo;
    RelPapel papel;
    const RelFonte *fonte = nullptr;
    RelFuncaoBanda tituloBanda, cabecalhoPagina, detalhe, resumo, rodapePagina;
    QList<RelGrupo> grupos;
    // Every page laid out and held.
    RelDocumento gera() const;
    // A document that lays its pages out when drawn (see RelDocumento); the
    // pages are counted here, in one pass that keeps none of them.
    RelDocumento geraSobDemanda() const;
    // The number of pages, keeping none.
    int contaPaginas() const;
    // Lays the pages out one at a time, each handed to `saida` framed (page
    // N of `total`; counted first when `total` < 0) and dropped after it;
    // `saida` returns false to stop. Returns the number of pages handed.
    int geraPaginas(const std::function<bool(const RelPagina &, int pagina, int total)> &saida, int total = -1) const;
};

// ---- the generic grid report ---------------------------------------------------

struct RelOpcoesGrade {
    QString empresa;              // first heading line (the firm), when given
    QString rodape;               // left of the page footer (user code and name)
    RelPapel papel = RelPapel::A4(); // turned to landscape when the columns do not fit
};

// One column per visible column of the source minus `ocultos`; sums of `totais`
// per group and overall; one group level per name of `grupos`; "N Registro(s).";
// "Pág. N de M" in the footer. Title lines are separated by '\n'.
RelDocumento RelMontaGrade(const QString &titulo, const RelFonte &fonte, const QString &totais,
                           const QString &grupos = {}, const QString &ocultos = {},
                           const RelOpcoesGrade &opcoes = {});
// The bands of that report, for a document laid out on demand
// (RelBandasGrade(...).geraSobDemanda()); `fonte` must outlive them.
RelBandas RelBandasGrade(const QString &titulo, const RelFonte &fonte, const QString &totais,
                         const QString &grupos = {}, const QString &ocultos = {},
                         const RelOpcoesGrade &opcoes = {});

// ---- fixed-layout forms --------------------------------------------------------

// Forms placed on a grid of cells, left to right then down. `linhas` 0 = as
// many as fit; `inicio` skips the first cells of the first page (labels
// already used on a sheet).
struct RelDisposicao {
    int colunas = 1;
    int linhas = 0;
    double espacoHMm = 0, espacoVMm = 0;
    int inicio = 0;
};
RelDocumento RelDistribui(const RelPapel &papel, const QList<RelBloco> &formularios,
                          const RelDisposicao &disposicao = {}, const QString &titulo = {});

// ---- output ----------------------------------------------------------------------

void RelDesenhaPagina(QPainter &painter, const RelPagina &pagina, double pixelsPorMm);
QImage RelRenderizaPagina(const RelDocumento &doc, int pagina, double dpi = 96);
bool RelSalvaPdf(const RelDocumento &doc, const QString &caminho, QString *erro = nullptr);
// Prints on the named printer (empty = default); with `dialogo` asks first.
// The names of the installed printers.
QStringList RelImpressorasInstaladas();
bool RelImprime(const RelDocumento &doc, const QString &impressora = {}, bool dialogo = false,
                int copias = 1, QString *erro = nullptr);
bool RelImprime(const RelDocumento &doc, QPrinter &printer, QString *erro = nullptr);

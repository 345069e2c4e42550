// TFormRelat: the base of the printed reports. A report is a set of bands
// (title, column heads, group headers and footers, detail, summary, page
// footer) holding named controls placed in millimetres: fixed labels, fields
// of the row source and expressions (frame/datareports/ExpressaoRelat.h). The
// base puts the firm's name, the print date and the title label
// `lblTitleRelat` in the title band and the user and page in the page footer,
// and stripes the detail lines with the colour of CORZEBRARELAT and white.
// Report forms derive from it (or configure one) and call Visualizar or
// Imprimir; Gera() gives the laid-out pages, which tests read.
#pragma once

#include "frame/datareports/ExpressaoRelat.h"
#include "frame/reportengine/Relatorio.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class RelVisualizador;
class TDataSet;
class QWidget;

enum class TipoControleRelat { Rotulo, Campo, Expressao, Calculado };

// One control of a band. Rotulo prints `texto`; Campo the field `texto` of
// the current row; Expressao evaluates `texto`; Calculado calls `calculo`.
struct TControleRelat {
    QString Name;
    TipoControleRelat tipo = TipoControleRelat::Rotulo;
    QString texto;
    QRectF ret;                   // mm inside the band
    QFont fonte = RelFontePadrao(8);
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebra = false;          // word-wrap inside the rectangle
    bool Visible = true;
    // Labels are transparent so the stripes show through them; a control
    // with Tag 99 (or every control of a report with Tag 99) keeps its own
    // background (`fundo`).
    int Tag = 0;
    QColor fundo = Qt::white;
    QString mascara;              // numbers: a display mask ("###,###,##0.00")
    bool moldura = false;         // framed: a box to write in by hand
    std::function<QString(const RelContexto &)> calculo;
    // The text colour of the row being printed; black when not set.
    std::function<QColor(const RelContexto &)> corTexto;
    // The base's own lines (firm, date, title, user, page) are spread over
    // the sheet at layout time; a form that places one itself turns it off.
    bool acompanhaFolha = false;

    double Left() const { return ret.left(); }
    double Width() const { return ret.width(); }
    void SetLeft(double x) { ret.moveLeft(x); }
};

struct TBandaRelat {
    QString Name;
    double Height = 0;            // mm; 0 = from the controls
    bool Enabled = true;
    QColor Color;                 // background; invalid = none
    std::vector<std::unique_ptr<TControleRelat>> controles;
    // Called before the band prints; may change the controls or return false
    // to skip the band this time.
    std::function<bool(TBandaRelat &, const RelContexto &)> BeforePrint;

    TControleRelat *Controle(const QString &nome) const;
    double altura() const;
};

// A group: a new group starts where the expression's value changes.
struct TGrupoRelat {
    QString expressao;
    TBandaRelat cabecalho, rodape;
};

class TFormRelat
{
public:
    TFormRelat();
    virtual ~TFormRelat();
    TFormRelat(const TFormRelat &) = delete;
    TFormRelat &operator=(const TFormRelat &) = delete;

    int Tag = 0;                  // 99: every control keeps its background
    // Key of the printer saved for this report in prints.ini.
    QString ChaveImpressora;
    RelPapel papel = RelPapel::A4();

    // The rows printed (not owned). SetDataSet copies a dataset's rows; the
    // preview then also offers the dataset's spreadsheet export, so the
    // dataset must outlive Visualizar.
    void SetFonte(const RelFonte *fonte) { fonte_ = fonte; }
    void SetDataSet(TDataSet &ds);
    const RelFonte *Fonte() const { return fonte_; }

    // Title label text; further lines of `titulo` (after line breaks) become
    // the sub-title lines under it.
    void SetTitulo(const QString &titulo);
    QString Titulo() const;

    TBandaRelat bndTitulo;        // firm, title and sub-titles: heads every page
    TBandaRelat bndCabecalho;     // column heads, under the title on every page
    TBandaRelat bndDetalhe;
    TBandaRelat bndSumario;
    TBandaRelat bndRodape;        // page footer
    std::vector<std::unique_ptr<TGrupoRelat>> grupos;

    TGrupoRelat &AdicionaGrupo(const QString &expressao);
    TControleRelat &Adiciona(TBandaRelat &banda, const QString &nome, TipoControleRelat tipo, const QString &texto,
                             const QRectF &ret);
    // The control of that name in any band (case-insensitive), or nullptr.
    TControleRelat *Controle(const QString &nome) const;
    // Frees the named control; false when there is none.
    bool Remove(const QString &nome);

    // Takes an ordered list of detail columns. The first invisible one is
    // removed: every column after it moves left by its width, with its
    // heading ("lbl" + the name without its three-letter prefix), group total
    // ("exp" + that name) and report total ("expGeral" + that name); the
    // invisible column and its companions are freed. A list without an
    // invisible column is left as it is.
    void AlinhaLeft(QList<TControleRelat *> &colunas);

    // Lays the report out, every page held (the preview).
    RelDocumento Gera();
    // The report laid out as it is drawn (printing, PDF): one page held at a
    // time. The form and its dataset must outlive the document.
    RelDocumento GeraSobDemanda();
    // Preview, or straight to the printer saved for ChaveImpressora.
    void Visualizar();
    bool Imprimir(bool dialogo = false, int copias = 1);

    // The preview window of a laid-out report, not shown; with a dataset it
    // has the button "Salvar XLS" (`btnExcel`) next to the PDF one.
    std::unique_ptr<RelVisualizador> MontaVisualizador(const RelDocumento &doc, QWidget *parent = nullptr);

    // Firm and user lines (filled from the session when created).
    QString empresa;
    QString usuario;              // "code - name"

    // Where laid-out reports go instead of the preview window and the
    // printer (tests, unattended runs); empty restores the real ones.
    using Saida = std::function<void(const RelDocumento &, bool imprimir, const QString &impressora)>;
    static void DefineSaida(Saida saida);
    // The output set above (empty when none); the other prints of the
    // program (labels, layouts) honour it too.
    static const Saida &SaidaDefinida();

protected:
    // Before the layout: the place for a descendant to fill its bands.
    virtual void Prepara() {}

private:
    RelBandas Bandas();
    RelBloco monta(const TBandaRelat &banda, const RelContexto &ctx, int linha, double largura) const;
    std::vector<TBandaRelat *> bandas();
    std::vector<const TBandaRelat *> bandas() const;

    const RelFonte *fonte_ = nullptr;
    std::unique_ptr<RelFonte> fonteDataSet_;
    TDataSet *dataSet_ = nullptr;
    mutable QHash<QString, ExpressaoRelat> expressoes_;   // parsed once per text
    QColor zebra_;
    bool preparado_ = false;
};

// The stripe colour of a setting: a colour name ("clSilver", "silver",
// "#C0C0C0"), a "$BBGGRR" hex number or a decimal number as the old settings
// kept them; invalid (no stripes) when empty or unknown.
QColor CorDaConfiguracao(const QString &valor);

// A laid-out document to the preview (or, with the session's preview off, to
// the printer), or to the printer saved in prints.ini for the key (empty:
// the default printer). With `dialogo` the printer dialog opens on it and the
// printer chosen is saved for the key. Both go to TFormRelat::DefineSaida's
// output when one is set. A failed print is told through MsgAlerta.
void VisualizaRelatorio(const RelDocumento &doc, const QString &chaveImpressora = QString());
bool ImprimeRelatorio(const RelDocumento &doc, const QString &chaveImpressora = QString(), bool dialogo = false,
                      int copias = 1);

// Routes the preview window's failures to the frame's message sink; the
// first report shown installs it, the program may call it at start-up.
void InstalaAvisoVisualizador();

/*
 * Turns a stored label layout and a dataset of records into a RelDocumento. Gera hands both to a
 * Montador, which copies the rows into memory and loads the layout's components before anything is
 * placed. From there a layout takes one of two paths: a grid of labels positioned here page by
 * page, or band functions that the report engine calls while it paginates. Both paths get their
 * items from the same routine, which works in millimetres relative to the corner of the label or
 * band. The customer barcode conversion is shared by the whole program and must be installed
 * before a document is built.
 */
#include "registers/labels/EtiqRelat.h"

#include "frame/controls/Ean13.h"
#include "frame/core/Extenso.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "registers/labels/Etiq.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Holds the one installed conversion. It is created on first use and stays empty until
// SetCodBarrasCliente fills it, so callers test it before calling.
std::function<QString(const QString &)> &conversaoCliente()
{
    static std::function<QString(const QString &)> f;
    return f;
}

// Label height used by the grid when the layout gives none. Document bands measure their content
// instead.
constexpr double kAlturaPadraoMm = 25.0;

// One row of etiq_comp. The kind in comp decides how comando is read: "1" an expression, "3" a
// picture path, "4" the name of the column holding the barcode; "2" is a rectangle and ignores it.
// Positions and sizes are pixels at 96 per inch, except that the height of a text counts lines.
struct Componente
{
    QString comp, fonte, alinhamento, estilo, comando, posicao, cor;
    int top = 0, left = 0, width = 0, height = 0, tamanho = 0;
    bool autoStretch = false;
};

QList<Componente> componentes(int layout)
{
    QList<Componente> l;
    // Barcodes first, then pictures, shapes and expressions: later ones lie on top.
    for (const char *tipo : {"4", "3", "2", "1"}) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT * FROM etiq_comp WHERE codigo = :c AND comp = :t ORDER BY etiq"),
                     {{QStringLiteral("c"), layout}, {QStringLiteral("t"), QString::fromLatin1(tipo)}}, &q);
        for (; !q.Eof(); q.Next()) {
            // A column that the table does not have reads as empty text, or as 0 in the integer
            // twin below, so loading goes on without it.
            auto s = [&q](const char *n) {
                const TField *f = q.FindField(QString::fromLatin1(n));
                return f ? f->AsString().trimmed() : QString();
            };
            auto i = [&q](const char *n) {
                const TField *f = q.FindField(QString::fromLatin1(n));
                return f ? f->AsInteger() : 0;
            };
            Componente c;
            c.comp = s("COMP");
            c.top = i("CTOP");
            c.left = i("CLEFT");
            c.width = i("CWIDTH");
            c.height = i("CHEIGHT");
            c.fonte = s("FONTE");
            c.tamanho = i("TAMANHO");
            c.alinhamento = s("ALINHAMENTO").toUpper();
            c.estilo = s("ESTILO");
            c.comando = s("COMANDO");
            c.posicao = s("POSICAO");
            c.cor = s("COR");
            c.autoStretch = s("AUTOSTRETCH") == QStringLiteral("1");
            l << c;
        }
    }
    return l;
}

// A colour as the layouts keep it: a name ("clRed") or "$00BBGGRR".
QColor cor(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.startsWith(u'$')) {
        bool ok = false;
        // The lowest byte is red, the reverse of the usual RRGGBB order: "$00FF8000" gives red 0,
        // green 128, blue 255. Digits that are not hexadecimal give black.
        const uint v = t.mid(1).toUInt(&ok, 16);
        if (ok) return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
        return Qt::black;
    }
    static const QList<QPair<QString, QColor>> nomes = {
        {"CLBLACK", Qt::black},       {"CLWHITE", Qt::white},        {"CLRED", Qt::red},
        {"CLLIME", Qt::green},        {"CLGREEN", QColor(0, 128, 0)}, {"CLBLUE", Qt::blue},
        {"CLNAVY", QColor(0, 0, 128)}, {"CLMAROON", QColor(128, 0, 0)}, {"CLGRAY", Qt::gray},
        {"CLSILVER", QColor(192, 192, 192)}, {"CLYELLOW", Qt::yellow}, {"CLOLIVE", QColor(128, 128, 0)},
        {"CLPURPLE", QColor(128, 0, 128)}, {"CLTEAL", QColor(0, 128, 128)}, {"CLFUCHSIA", Qt::magenta},
        {"CLAQUA", Qt::cyan},
    };
    for (const auto &n : nomes)
        if (n.first == t.toUpper()) return n.second;
    // Names outside the list are tried as Qt colour names or "#RRGGBB"; what Qt does not recognise
    // is drawn in black.
    const QColor c(t);
    return c.isValid() ? c : QColor(Qt::black);
}

// The rows of the dataset as the expressions read them.
RelFonteMemoria fonteDe(TDataSet &ds)
{
    QList<RelColuna> cols;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        RelColuna c;
        c.nome = ds.Fields(i).FieldName();
        cols << c;
    }
    RelFonteMemoria f(cols);
    // The copy loop moves the dataset's cursor to the end, so the current row is noted here and
    // restored afterwards.
    const int atual = ds.RecNo();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QVariantList v;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField &campo = ds.Fields(i);
            QVariant x = campo.Value();
            // Typed nulls become a plain invalid QVariant, and money and real fields become
            // doubles, so expressions meet one numeric type for both.
            if (x.isNull()) x = QVariant();
            else if (campo.Tipo() == TipoCampo::Moeda || campo.Tipo() == TipoCampo::Real) x = campo.AsFloat();
            else if (campo.Tipo() == TipoCampo::Texto) {
                // Only trailing blanks go, as in padded character columns; leading ones are kept
                // because they may be part of the text.
                QString s = x.toString();
                while (s.endsWith(u' ')) s.chop(1);
                x = s;
            }
            v << x;
        }
        f.adicionaLinha(v);
    }
    if (atual > 0) ds.SetRecNo(atual);
    return f;
}

// Builds one document and is then discarded. The dataset is used only during construction, but the
// layout is held by reference and must outlive the object. The band functions capture this, so the
// object must also stay alive until the report engine has finished generating.
class Montador
{
public:
    Montador(const EtiqLayoutPagina &p, TDataSet &ds) : p_(p), fonte_(fonteDe(ds)), comps_(componentes(p.codigo))
    {
        iCodigo_ = fonte_.indiceColuna(QStringLiteral("codigo"));
        if (p_.documento) {
            // An unknown band is refused before any drawing starts, since itens would otherwise
            // drop the component silently. Barcodes are exempt because they go to the body
            // whatever their band says. Label mode ignores bands and skips the check.
            for (const Componente &c : comps_) {
                if (c.comp == QStringLiteral("4")) continue;
                if (c.posicao != QStringLiteral("1") && c.posicao != QStringLiteral("2") && c.posicao != QStringLiteral("3"))
                    throw std::runtime_error(QStringLiteral("Banda desconhecida para o componente.").toStdString());
            }
        }
    }

    RelDocumento monta() { return p_.documento ? documento() : etiquetas(); }

private:
    RelPapel papel() const
    {
        // A custom size needs both width and height above 0; otherwise the sheet is Letter.
        // Margins and orientation apply in either case.
        RelPapel papel = p_.tamanho.width() > 0 && p_.tamanho.height() > 0
                             ? RelPapel::Personalizado(p_.tamanho.width(), p_.tamanho.height())
                             : RelPapel::Carta();
        papel.margensMm = p_.margens;
        papel.paisagem = p_.paisagem;
        return papel;
    }

    // Rows with a code of 0 or less are fillers: they take up a label position but print no text
    // or barcode. Rectangles and pictures do not depend on the row and are still drawn. Without a
    // codigo column no row counts as a filler.
    bool preenchimento(int linha) const
    {
        return iCodigo_ >= 0 && fonte_.valor(linha, iCodigo_).toLongLong() <= 0;
    }

    QString textoExpressao(const Componente &c, int linha) const
    {
        // The row can be out of range: a footer over an empty source asks for row -1, and a header
        // for row 0.
        if (linha < 0 || linha >= fonte_.linhas() || preenchimento(linha)) return QString();
        QString texto;
        static const QRegularExpression extenso(QStringLiteral("EXTENSO\\(([^)]*)\\)"), QRegularExpression::CaseInsensitiveOption);
        auto it = extenso.globalMatch(c.comando);
        if (it.hasNext()) {
            // A command with EXTENSO(column) is replaced as a whole by that column's amount in
            // words. If it occurs several times the last one counts, and an unknown column is
            // taken as 0.
            QString coluna;
            while (it.hasNext()) coluna = it.next().captured(1).trimmed();
            const int i = fonte_.indiceColuna(coluna);
            const double v = i >= 0 ? fonte_.valor(linha, i).toDouble() : 0.0;
            texto = ValorPorExtenso(Currency::fromDouble(v)).trimmed();
        } else {
            // The command is wrapped in a test on codigo, so "nome" is evaluated as "if( codigo >
            // 0 , nome , '')". The context starts and ends at this row, which keeps other labels
            // out of its range.
            const ExpressaoRelat e(QStringLiteral("if( codigo > 0 , ") + c.comando + QStringLiteral(" , '')"));
            RelContexto ctx;
            ctx.fonte = &fonte_;
            ctx.linha = ctx.inicio = ctx.fim = linha;
            texto = e.avaliaTexto(ctx, linha);
        }
        // A result containing "UNKNOW" in any letter case is blanked for every user except code 1.
        if (SessaoAtual().codUsuario != 1 && texto.contains(QStringLiteral("UNKNOW"), Qt::CaseInsensitive)) texto.clear();
        return texto;
    }

    QFont fonte(const Componente &c) const
    {
        QFont f(c.fonte.isEmpty() ? QStringLiteral("Arial") : c.fonte);
        // Size falls back to 8 points. Style "2" is bold, "3" italic and "4" both; other values
        // print plain.
        f.setPointSizeF(c.tamanho > 0 ? c.tamanho : 8);
        f.setBold(c.estilo == QStringLiteral("2") || c.estilo == QStringLiteral("4"));
        f.setItalic(c.estilo == QStringLiteral("3") || c.estilo == QStringLiteral("4"));
        return f;
    }

    // The items of one band (`posicao`: "2" body, "1" header, "3" footer) for a row.
    QList<RelItem> itens(const QString &posicao, int linha) const
    {
        QList<RelItem> l;
        for (const Componente &c : comps_) {
            // In label mode everything belongs to the body, so a text marked "1" still prints
            // there. In a document only barcodes are forced into it.
            const bool corpo = !p_.documento || c.comp == QStringLiteral("4") || c.posicao == QStringLiteral("2");
            const QString banda = corpo ? QStringLiteral("2") : c.posicao;
            if (banda != posicao) continue;
            const double x = EtiqPxParaMm(c.left), y = EtiqPxParaMm(c.top);
            if (c.comp == QStringLiteral("1")) {
                const QString texto = textoExpressao(c, linha);
                const QFont f = fonte(c);
                // Points to millimetres plus a quarter for line spacing: 8 pt gives about 3.53 mm
                // per line.
                const double linhaMm = f.pointSizeF() * 25.4 / 72.0 * 1.25;
                // Without a stored width the text is measured and given 1 mm of slack. The stored
                // height is a number of lines, so 3 at 8 pt gives about 10.6 mm.
                double largura = c.width > 0 ? EtiqPxParaMm(c.width) : EtiqPxParaMm(QFontMetricsF(f).horizontalAdvance(texto)) + 1;
                double altura = linhaMm * (c.height > 1 ? c.height : 1);
                Qt::Alignment a = Qt::AlignLeft;
                if (c.alinhamento == QStringLiteral("D")) a = Qt::AlignRight;
                else if (c.alinhamento == QStringLiteral("C")) a = Qt::AlignHCenter;
                RelItem item = RelTexto(QRectF(x, y, largura, altura), texto, f, a | Qt::AlignTop, true);
                item.cor = cor(c.cor);
                // The item must exist first, because it counts its own lines. Stretching only
                // enlarges: the height never falls below the stored one.
                if (c.autoStretch) {
                    const int n = qMax(1, int(item.linhasTexto().size()));
                    item.ret.setHeight(qMax(altura, linhaMm * n));
                }
                l << item;
            } else if (c.comp == QStringLiteral("2")) {
                RelItem item = RelRetangulo(QRectF(x, y, EtiqPxParaMm(c.width), EtiqPxParaMm(c.height)));
                item.cor = cor(c.cor);
                l << item;
            } else if (c.comp == QStringLiteral("3")) {
                // A picture whose path is not permitted, does not exist or cannot be read is left
                // out, and the rest of the label still prints.
                const QString caminho = Etiq_CaminhoPermitido(c.comando, false);
                if (caminho.isEmpty() || !QFileInfo::exists(caminho)) continue;
                const QImage img(caminho);
                if (img.isNull()) continue;
                l << RelImagem(QRectF(x, y, EtiqPxParaMm(c.width), EtiqPxParaMm(c.height)), img, RelAjusteImagem::Esticar);
            } else if (c.comp == QStringLiteral("4")) {
                if (linha < 0 || linha >= fonte_.linhas() || preenchimento(linha)) continue;
                const int i = fonte_.indiceColuna(c.comando);
                QString valor = i >= 0 ? fonte_.valor(linha, i).toString().trimmed() : QString();
                if (valor.isEmpty()) continue;
                // Conversion comes before the numeric test, so what it returns must be all digits
                // to be drawn.
                if (p_.tabela == QStringLiteral("C") && conversaoCliente()) valor = conversaoCliente()(valor);
                bool ok = false;
                const qlonglong n = valor.toLongLong(&ok);
                if (!ok) continue;
                // Zeros are added on the left up to 13 digits, so 789 becomes 0000000000789; a
                // longer number keeps its last 13.
                const QString codigo = QStringLiteral("%1").arg(n, 13, 10, QLatin1Char('0')).right(13);
                // Heights outside 10 to 67 pixels become 67, about 17.7 mm; an unset width becomes
                // 190 pixels, about 50.3 mm.
                const double altura = EtiqPxParaMm(c.height >= 10 && c.height <= 67 ? c.height : 67);
                const double largura = EtiqPxParaMm(c.width > 0 ? c.width : 190);
                // The code is captured by value because the painting may happen after this
                // Montador is gone.
                l << RelDesenho(QRectF(x, y, largura, altura), [codigo](QPainter &pt, const QRectF &r) {
                    DesenhaEan13(codigo, pt, r, true);
                });
            }
        }
        return l;
    }

    RelDocumento etiquetas() const
    {
        RelDocumento doc;
        doc.titulo = QStringLiteral("Etiquetas");
        doc.papel = papel();
        const QRectF area = doc.papel.areaUtilMm();
        const double h = p_.alturaEtiqueta > 0 ? p_.alturaEtiqueta : kAlturaPadraoMm;
        // The layout's own row count wins; otherwise as many whole labels as fit the usable
        // height, and at least one so that the page division below never divides by zero.
        const int porColuna = p_.linhasPorColuna > 0 ? p_.linhasPorColuna : qMax(1, int(std::floor(area.height() / h)));
        const int colunas = qMax(1, p_.colunas);
        // The gaps are taken off before dividing: 190 mm with 3 columns and gaps of 2 mm leaves 62
        // mm for each.
        const double largura = (area.width() - (colunas - 1) * p_.espacoColunas) / colunas;
        const int porPagina = porColuna * colunas;
        for (int k = 0; k < fonte_.linhas(); ++k) {
            const int pagina = k / porPagina;
            while (doc.paginas.size() <= pagina) doc.paginas << RelPagina();
            // Labels run down a column before moving to the next. With 10 rows and 3 columns,
            // record 47 falls on page index 1 with i = 17, so column 1, row 7, both counted from
            // 0.
            const int i = k % porPagina;
            const QPointF origem(area.left() + (i / porColuna) * (largura + p_.espacoColunas), area.top() + (i % porColuna) * h);
            for (RelItem item : itens(QStringLiteral("2"), k)) {
                item.ret.translate(origem);
                doc.paginas[pagina].itens << item;
            }
        }
        // An empty source still yields one blank page.
        if (doc.paginas.isEmpty()) doc.paginas << RelPagina();
        return doc;
    }

    // A height of 0 or less means measure: the block reaches down to its lowest item. Either way
    // it is at least 1 mm high.
    RelBloco bloco(const QString &posicao, int linha, double alturaMm) const
    {
        RelBloco b;
        b.itens = itens(posicao, linha);
        double altura = alturaMm;
        if (altura <= 0)
            for (const RelItem &i : b.itens) altura = qMax(altura, i.ret.bottom());
        b.alturaMm = qMax(altura, 1.0);
        return b;
    }

    // DAV prints on receipt rolls may close with the running promotions.
    RelBloco promocoes() const
    {
        RelBloco b;
        if (p_.tabela != QStringLiteral("D") || LeConfig(QStringLiteral("Dav_ImpressaoDePromocaoBobina")) != QStringLiteral("TRUE"))
            return b;
        const Dialeto &d = Dados().dialeto();
        TQuery q;
        // With price tables on, price and validity come from at_preco for the plan in the first
        // row, or plan 0 when there is none. Otherwise both come from ipromoc. The two queries
        // return the same column names, so the drawing below serves both.
        if (tConfig::AtTabPreco()) {
            const int iPlano = fonte_.indiceColuna(QStringLiteral("planove"));
            const int plano = iPlano >= 0 && fonte_.linhas() > 0 ? fonte_.valor(0, iPlano).toInt() : 0;
            SQL_Consulta(QStringLiteral("SELECT e.nome, e.venda, p.promocv, p.promocdt2 FROM at_preco p "
                                        "LEFT JOIN %1 e ON e.codigo = p.codprod LEFT JOIN ipromoc ip ON ip.codprod = e.codigo "
                                        "WHERE p.promocv IS NOT NULL AND p.promocv > 0 AND %2 >= p.promocdt1 AND %2 <= p.promocdt2 "
                                        "AND p.planove = :plano AND ip.flag_promo = '1' ORDER BY p.promocdt2, e.nome")
                             .arg(SQL_TabelaEstoque().trimmed(), d.agora()),
                         {{QStringLiteral("plano"), plano}}, &q);
        } else {
            SQL_Consulta(QStringLiteral("SELECT e.nome, ip.data2 AS promocdt2, e.venda, ip.promocv FROM %1 e "
                                        "LEFT JOIN ipromoc ip ON ip.codprod = e.codigo WHERE ip.promocv > 0 AND %2 >= ip.data1 "
                                        "AND %2 <= ip.data2 AND ip.flag_promo = '1'")
                             .arg(SQL_TabelaEstoque().trimmed(), d.agora()),
                         &q);
        }
        // A block without items tells documento to leave the summary and the margin alone.
        if (q.IsEmpty()) return b;
        auto fontePx = [](double px, bool negrito) {
            QFont f(QStringLiteral("Arial"));
            // Pixels at 96 per inch to points at 72: 33 px is 24.75 pt.
            f.setPointSizeF(px * 0.75);
            f.setBold(negrito);
            return f;
        };
        auto mm = [](double px) { return EtiqPxParaMm(px); };
        b << RelTexto(QRectF(mm(10), mm(5), mm(270), mm(100)), QStringLiteral("APROVEITE\nNOSSAS\nPROMOÇÕES!"), fontePx(33, true),
                      Qt::AlignHCenter | Qt::AlignVCenter, true);
        // Running top in pixels, just below the heading. Each promotion takes 85, so two of them
        // end at 285 and the block is 290 pixels high, about 76.7 mm.
        double topo = 115;
        for (; !q.Eof(); q.Next()) {
            b << RelRetangulo(QRectF(mm(0), mm(topo), mm(300), mm(85)));
            b << RelTexto(QRectF(mm(5), mm(topo + 2), mm(240), mm(30)), q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                          fontePx(13, false), Qt::AlignLeft | Qt::AlignTop, true);
            b << RelTexto(QRectF(mm(5), mm(topo + 32), mm(280), mm(18)),
                          QStringLiteral("DE R$ ") + FormataNumeroMascara(QStringLiteral("###,##0.00"), q.FieldByName(QStringLiteral("venda")).AsFloat()),
                          fontePx(15, false));
            b << RelTexto(QRectF(mm(5), mm(topo + 50), mm(280), mm(22)),
                          QStringLiteral("POR R$ ") + FormataNumeroMascara(QStringLiteral("###,##0.00"), q.FieldByName(QStringLiteral("promocv")).AsFloat()),
                          fontePx(20, true));
            b << RelTexto(QRectF(mm(5), mm(topo + 72), mm(280), mm(12)),
                          QStringLiteral("PREÇO VÁLIDO ATÉ ") + q.FieldByName(QStringLiteral("promocdt2")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                          fontePx(10, false));
            topo += 85;
        }
        b.alturaMm = mm(topo + 5);
        return b;
    }

    RelDocumento documento() const
    {
        RelBandas bandas;
        bandas.titulo = QStringLiteral("Etiquetas");
        bandas.papel = papel();
        bandas.fonte = &fonte_;
        const double corpo = p_.alturaEtiqueta;
        // A layout without a label height passes 0 here, and bloco then measures every row
        // separately.
        bandas.detalhe = [this, corpo](const RelContexto &c) { return bloco(QStringLiteral("2"), c.linha, corpo); };
        if (p_.cabecalhoPx > 0) {
            const double h = EtiqPxParaMm(p_.cabecalhoPx);
            // The header reads the first row and the footer the last, whichever page they are
            // printed on.
            auto cab = [this, h](const RelContexto &) { return bloco(QStringLiteral("1"), 0, h); };
            if (p_.cabecalhoSoPrimeira) bandas.tituloBanda = cab;
            else bandas.cabecalhoPagina = cab;
        }
        if (p_.rodapePx > 0) {
            const double h = EtiqPxParaMm(p_.rodapePx);
            auto rod = [this, h](const RelContexto &) { return bloco(QStringLiteral("3"), fonte_.linhas() - 1, h); };
            if (p_.rodapeSumario) bandas.resumo = rod;
            else bandas.rodapePagina = rod;
        }
        const RelBloco promo = promocoes();
        if (!promo.itens.isEmpty()) {
            bandas.papel.margensMm.setBottom(bandas.papel.margensMm.bottom() + 30);
            // The existing summary is copied before being replaced; the new function calls that
            // copy, as reading bandas.resumo inside it would call itself.
            const RelFuncaoBanda resumo = bandas.resumo;
            bandas.resumo = [resumo, promo](const RelContexto &c) {
                if (!resumo) return promo;
                RelBloco b = resumo(c);
                for (RelItem i : promo.itens) {
                    // Promotions are moved below the summary: after one of 20 mm, an item at 5 mm
                    // lands at 25 mm, and the heights are added.
                    i.ret.translate(0, b.alturaMm);
                    b.itens << i;
                }
                b.alturaMm += promo.alturaMm;
                return b;
            };
        }
        return bandas.gera();
    }

    const EtiqLayoutPagina &p_;
    RelFonteMemoria fonte_;
    QList<Componente> comps_;
    // Column index of codigo, or negative when the source has no such column.
    int iCodigo_ = -1;
};

} // namespace

void SetCodBarrasCliente(std::function<QString(const QString &)> conversao) { conversaoCliente() = std::move(conversao); }

// Layout pixels are 96 to the inch, so 96 gives 25.4 mm.
double EtiqPxParaMm(double px) { return px * 25.4 / 96.0; }

RelDocumento TFormEtiq_Relat::Gera(TDataSet &ds) const
{
    // Building the Montador walks the whole dataset, so ds must be open and free to move.
    Montador m(pagina_, ds);
    return m.monta();
}

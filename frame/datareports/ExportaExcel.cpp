/*
 * Writes a dataset to a workbook through libxlsxwriter in one of two layouts, a titled report or a
 * plain table. Both public exports fill a Leiaute and pass it to escreve, which creates the
 * workbook, writes titles and rows and closes it; the file is produced by that close, so its
 * result decides success. The title and bold columns set beforehand live in two file-level
 * variables that SQL_ExportaExcel consumes, while the plain export neither reads nor clears them.
 * Those variables are shared by all callers, so the setter calls and their export must follow each
 * other on one thread.
 */
#include "frame/datareports/ExportaExcel.h"

#include "frame/db/DataSet.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <xlsxwriter.h>
#include <algorithm>

namespace {

QString tituloUnico;
QString destaqueUnico;

// The money mask as Excel stores it; a Brazilian Excel shows it as
// "#.###.###.##0,00;-#.###.###.##0,00".
const char *const kMascaraMoeda = "#,###,###,##0.00;-#,###,###,##0.00";
// The same with a "%" sign: a literal, since the values already are
// percentages (a bare % would multiply them by 100).
const char *const kMascaraPercentual = "#,###,###,##0.00\\%;-#,###,###,##0.00\\%";
const char *const kMascaraData = "dd/mm/yyyy";
const char *const kMascaraDataHora = "dd/mm/yyyy hh:mm:ss";

QString cabecalhoEmpresa()
{
    const Sessao &s = SessaoAtual();
    const tContribuinte::Dados &d = s.contribuinte.dados();
    QStringList linhas;
    const QString nome = s.nomeEmpresa.trimmed().isEmpty() ? d.fantasia : s.nomeEmpresa.trimmed();
    if (!nome.isEmpty())
        linhas << nome;
    QString endereco = d.endereco;
    if (!d.numero.isEmpty())
        endereco += QStringLiteral(", ") + d.numero;
    if (!d.complemento.isEmpty())
        endereco += QStringLiteral(" ") + d.complemento;
    QStringList partes;
    // Blank parts are left out so that the join makes no empty " - "; the test for "/" catches an
    // empty city with a UF made of spaces.
    for (const QString &p : {endereco.trimmed(), d.bairro,
                             d.cidade + (d.uf.isEmpty() ? QString() : QStringLiteral("/") + d.uf)})
        if (!p.trimmed().isEmpty() && p.trimmed() != QLatin1String("/"))
            partes << p.trimmed();
    if (!d.cep.isEmpty())
        partes << QStringLiteral("CEP: ") + d.cep;
    if (!d.fone.isEmpty())
        partes << QStringLiteral("Fone: ") + d.fone;
    if (!d.email.isEmpty())
        partes << QStringLiteral("E-mail: ") + d.email;
    if (!partes.isEmpty())
        linhas << partes.join(QStringLiteral(" - "));
    return linhas.join(QLatin1Char('\n'));
}

// Hands out one workbook format per combination of mask, bold and wrap. Without the cache each
// formatted cell would add a format of its own to the workbook. The formats belong to the
// workbook, so the pointers are dead once it is closed.
class Formatos {
public:
    explicit Formatos(lxw_workbook *wb) : wb_(wb) {}
    lxw_format *obtem(const char *mascara, bool negrito, bool quebra = false)
    {
        const QString chave = QString::fromLatin1(mascara ? mascara : "") + QLatin1Char('|') + QString::number(negrito) +
                              QString::number(quebra);
        if (lxw_format *f = cache_.value(chave))
            return f;
        lxw_format *f = workbook_add_format(wb_);
        if (mascara)
            format_set_num_format(f, mascara);
        if (negrito)
            format_set_bold(f);
        if (quebra) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        cache_.insert(chave, f);
        return f;
    }

private:
    lxw_workbook *wb_;
    QHash<QString, lxw_format *> cache_;
};

// "vendas.xls" and "vendas" both become "vendas.xlsx"; any other extension is kept, so
// "vendas.jan" stays as it is.
QString nomeXlsx(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    if (fi.suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return arquivo + QLatin1Char('x');
    if (fi.suffix().isEmpty())
        return arquivo + QStringLiteral(".xlsx");
    return arquivo;
}

lxw_datetime dataExcel(const QDateTime &dh)
{
    lxw_datetime d{};
    d.year = dh.date().year();
    d.month = dh.date().month();
    d.day = dh.date().day();
    d.hour = dh.time().hour();
    d.min = dh.time().minute();
    d.sec = dh.time().second();
    return d;
}

} // namespace

void SQL_ExportaExcelDefineTitulo(const QString &titulo) { tituloUnico = titulo; }
void SQL_ExportaExcelDefineDestaque(const QString &colunas) { destaqueUnico = colunas; }
QString SQL_ExportaExcelTitulo() { return tituloUnico; }

namespace {

// What tells the two layouts apart.
struct Leiaute
{
    bool simples = false;      // titles on row 1, every field, numbers unmasked
    QString titulo;            // A1 of the report layout; the document title of the plain one
    QString planilha;          // sheet name; empty = the library's default
    QSet<QString> destaque;    // fields (upper case) written in bold
};

bool escreve(TDataSet &ds, const QString &arquivo, QString *gravado, const Leiaute &lt)
{
    const QString caminho = nomeXlsx(arquivo);
    // Set before anything can fail, so the caller has the name even when the result is false.
    if (gravado)
        *gravado = caminho;
    MsgStatus(QStringLiteral("Aguarde, salvando..."));

    lxw_workbook *wb = workbook_new(QFile::encodeName(caminho).constData());
    if (!wb) {
        MsgStatus();
        MsgAlerta(QStringLiteral("Não foi possível criar o arquivo ") + caminho + QLatin1Char('.'));
        return false;
    }
    const QByteArray nomePlanilha = lt.planilha.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, nomePlanilha.isEmpty() ? nullptr : nomePlanilha.constData());
    Formatos fmt(wb);

    QByteArray tituloDoc = lt.titulo.toUtf8();
    // Rows count from 0 in the library: 2 is row 3 on the sheet, which leaves row 2 blank under
    // the title block.
    lxw_row_t linhaTitulos = 2;
    if (lt.simples) {
        linhaTitulos = 0;
        lxw_doc_properties props{};
        props.title = tituloDoc.data();
        workbook_set_properties(wb, &props);
    } else {
        QString a1 = lt.titulo.trimmed();
        // The pair is replaced first; the other order would turn each "\r\n" into two line breaks,
        // and the breaks are counted below for the row height.
        a1.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QString empresa = cabecalhoEmpresa();
        if (!empresa.isEmpty())
            a1 += QLatin1Char('\n') + empresa;
        worksheet_write_string(ws, 0, 0, a1.toUtf8().constData(), fmt.obtem(nullptr, true, true));
        // 15 points per line of text: a one-line title, the firm's name and its address hold two
        // breaks, so the row gets 45.
        worksheet_set_row(ws, 0, 15.0 * double(a1.count(QLatin1Char('\n')) + 1), nullptr);
    }

    // Positions of the fields to write, in dataset order; the sheet column is the place in this
    // list, so skipped fields leave no gap. The plain layout adds the hidden fields except those
    // marked Restrito.
    QList<int> campos;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i).Visible() || (lt.simples && !ds.Fields(i).Restrito()))
            campos << i;
    for (int c = 0; c < campos.size(); ++c) {
        const TField &f = ds.Fields(campos[c]);
        worksheet_write_string(ws, linhaTitulos, lxw_col_t(c), f.DisplayLabel().toUtf8().constData(),
                               lt.simples ? nullptr : fmt.obtem(nullptr, true));
        // A label of 5 letters over a displayWidth of 3 gives 5, is raised to 6 and ends as 8 with
        // the margin; no column goes past 62.
        const int largura = std::clamp(std::max(f.Propriedades().displayWidth, int(f.DisplayLabel().size())), 6, 60);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), largura + 2, nullptr);
    }

    if (ds.Active() && !ds.IsEmpty()) {
        // The loop moves the dataset's own cursor, so its row is kept here and restored after the
        // last record.
        const int volta = ds.RecNo();
        lxw_row_t linha = linhaTitulos + 1;
        for (ds.First(); !ds.Eof(); ds.Next(), ++linha) {
            for (int c = 0; c < campos.size(); ++c) {
                const TField &f = ds.Fields(campos[c]);
                // A null leaves its cell empty, and as this test comes first that holds for fields
                // with onGetText too.
                if (f.IsNull())
                    continue;
                const bool negrito = lt.destaque.contains(f.FieldName().toUpper());
                const lxw_col_t col = lxw_col_t(c);
                // A field with its own text handler goes out as text in both layouts, even when
                // its type is numeric.
                if (f.Propriedades().onGetText) {
                    worksheet_write_string(ws, linha, col, f.DisplayText().toUtf8().constData(), fmt.obtem(nullptr, negrito));
                    continue;
                }
                switch (f.Tipo()) {
                case TipoCampo::Inteiro:
                    worksheet_write_number(ws, linha, col, double(f.AsLargeInt()), fmt.obtem(nullptr, negrito));
                    break;
                case TipoCampo::Moeda:
                case TipoCampo::Real: {
                    const double v = f.Tipo() == TipoCampo::Moeda ? f.AsCurrency().toDouble() : f.AsFloat();
                    if (lt.simples) {
                        worksheet_write_number(ws, linha, col, v, nullptr);
                        break;
                    }
                    // Decided for each cell from its text: 12.5 shown with a percent sign gets the
                    // mask with the literal sign and stays 12.5 in the cell.
                    const bool percentual = f.DisplayText().contains(QLatin1Char('%'));
                    worksheet_write_number(ws, linha, col, v,
                                           fmt.obtem(percentual ? kMascaraPercentual : kMascaraMoeda, negrito));
                    break;
                }
                case TipoCampo::Data: {
                    lxw_datetime d = dataExcel(QDateTime(f.AsDate(), QTime(0, 0)));
                    // The mask is needed in the plain layout as well: Excel stores dates as
                    // numbers and would show the bare serial.
                    worksheet_write_datetime(ws, linha, col, &d, fmt.obtem(kMascaraData, negrito));
                    break;
                }
                case TipoCampo::DataHora: {
                    lxw_datetime d = dataExcel(f.AsDateTime());
                    worksheet_write_datetime(ws, linha, col, &d, fmt.obtem(kMascaraDataHora, negrito));
                    break;
                }
                default:
                    worksheet_write_string(ws, linha, col, (lt.simples ? f.AsString() : f.DisplayText()).toUtf8().constData(),
                                           fmt.obtem(nullptr, negrito));
                    break;
                }
            }
        }
        ds.SetRecNo(volta);
    }

    // Writes the file and frees the workbook with its sheet and formats, so ws and fmt must not be
    // used after it.
    const lxw_error erro = workbook_close(wb);
    MsgStatus();
    if (erro != LXW_NO_ERROR) {
        MsgAlerta(QStringLiteral("Não foi possível salvar o arquivo ") + caminho + QStringLiteral(".\n") +
                  QString::fromUtf8(lxw_strerror(erro)));
        return false;
    }
    return true;
}

} // namespace

bool SQL_ExportaExcel(TDataSet &ds, const QString &tituloChamador, const QString &arquivo, QString *gravado)
{
    Leiaute lt;
    lt.titulo = tituloUnico.isEmpty() ? tituloChamador : tituloUnico;
    // Cleared before the export runs, so a failed one uses the value up too.
    tituloUnico.clear();
    // " valor ;Total" yields VALOR and TOTAL, the upper-case form in which escreve looks field
    // names up.
    for (const QString &c : destaqueUnico.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        lt.destaque << c.trimmed().toUpper();
    destaqueUnico.clear();
    return escreve(ds, arquivo, gravado, lt);
}

bool SQL_ExportaExcelSimples(TDataSet &ds, const QString &arquivo, const QString &planilha, const QString &tituloDocumento,
                             QString *gravado)
{
    Leiaute lt;
    lt.simples = true;
    lt.titulo = tituloDocumento;
    lt.planilha = planilha;
    return escreve(ds, arquivo, gravado, lt);
}

// SQL_ExportaExcel: the workbook is opened as the zip of XML parts it is.
#include "ReportsTeste.h"

#include "frame/datareports/ExportaExcel.h"

#include "common/ParteDoZip.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QHash>

namespace {

// The cells of the first sheet with their number formats and boldness.
struct Planilha {
    struct Celula {
        QString texto;            // shared string or number as stored
        bool numero = false;
        QString formato;          // format code ("" = General)
        bool negrito = false;
    };
    QHash<QString, Celula> celulas;

    // The parts are read in the order in which they refer to each other. A cell's s attribute is
    // an index into cellXfs, whose entry names a number format by id and a font by position, so
    // both tables must be filled before the cells are resolved.
    explicit Planilha(const QString &arquivo)
    {
        QDomDocument ss, st, sh;
        ss.setContent(parteDoZip(arquivo, "xl/sharedStrings.xml"));
        st.setContent(parteDoZip(arquivo, "xl/styles.xml"));
        sh.setContent(parteDoZip(arquivo, "xl/worksheets/sheet1.xml"));
        // Text cells store only a position in this list, so the order of the si elements must be
        // kept.
        QStringList textos;
        const QDomNodeList sis = ss.elementsByTagName(QStringLiteral("si"));
        for (int i = 0; i < sis.size(); ++i)
            textos << sis.at(i).toElement().text();
        QHash<int, QString> formatos;
        const QDomNodeList nfs = st.elementsByTagName(QStringLiteral("numFmt"));
        for (int i = 0; i < nfs.size(); ++i)
            formatos.insert(nfs.at(i).toElement().attribute(QStringLiteral("numFmtId")).toInt(),
                            nfs.at(i).toElement().attribute(QStringLiteral("formatCode")));
        // Built-in formats are not listed among the numFmt elements, so this one is added by hand.
        // An id that is in neither place gives an empty format, which the tests read as General.
        formatos.insert(14, QStringLiteral("dd/mm/yyyy"));   // built-in date
        QList<bool> fontesNegrito;
        // A fontId is a position among the direct children of fonts, so each font gets an entry,
        // bold or not.
        const QDomNodeList fontes = st.elementsByTagName(QStringLiteral("fonts")).at(0).childNodes();
        for (int i = 0; i < fontes.size(); ++i)
            fontesNegrito << !fontes.at(i).toElement().elementsByTagName(QStringLiteral("b")).isEmpty();
        QList<QPair<QString, bool>> xfs;
        // Cells index cellXfs; the similar cellStyleXfs list in the same part must not be mixed
        // in.
        const QDomNodeList cx = st.elementsByTagName(QStringLiteral("cellXfs")).at(0).childNodes();
        for (int i = 0; i < cx.size(); ++i) {
            const QDomElement e = cx.at(i).toElement();
            xfs << qMakePair(formatos.value(e.attribute(QStringLiteral("numFmtId")).toInt()),
                             fontesNegrito.value(e.attribute(QStringLiteral("fontId")).toInt()));
        }
        const QDomNodeList cs = sh.elementsByTagName(QStringLiteral("c"));
        for (int i = 0; i < cs.size(); ++i) {
            const QDomElement e = cs.at(i).toElement();
            Celula c;
            const QString v = e.firstChildElement(QStringLiteral("v")).text();
            // Only t="s" marks a shared string. A cell without the attribute is a number, and its
            // v is the value itself rather than an index.
            c.numero = e.attribute(QStringLiteral("t")) != QLatin1String("s");
            c.texto = c.numero ? v : textos.value(v.toInt());
            // A cell without s uses style 0.
            const auto xf = xfs.value(e.attribute(QStringLiteral("s"), QStringLiteral("0")).toInt());
            c.formato = xf.first;
            c.negrito = xf.second;
            celulas.insert(e.attribute(QStringLiteral("r")), c);
        }
    }
    // A cell missing from the sheet comes back as a default one, with empty text and not a number.
    // Tests for an empty cell therefore ask celulas.contains() instead.
    Celula operator[](const char *ref) const { return celulas.value(QString::fromLatin1(ref)); }
};

using ExportaExcel = RelatoriosTeste;

TEST_F(ExportaExcel, TitleInA1HeadsInRow3AndTypedRowsFromRow4)
{
    tContribuinte::Dados emp;
    emp.fantasia = QStringLiteral("LOJA MODELO");
    emp.endereco = QStringLiteral("RUA DAS FLORES");
    emp.numero = QStringLiteral("10");
    emp.bairro = QStringLiteral("CENTRO");
    emp.cidade = QStringLiteral("CURITIBA");
    emp.uf = QStringLiteral("PR");
    emp.cep = QStringLiteral("80.000-000");
    emp.fone = QStringLiteral("(41) 3333-4444");
    emp.email = QStringLiteral("loja@exemplo.com.br");
    SessaoAtual().contribuinte.Preenche(emp);

    TQuery q;
    // The query is left on row 4 to show that the export goes through all rows and then returns to
    // it. Valor is selected twice so that the copy can have a percent mask. With obs hidden the
    // columns are A codigo, B cliente, C qtd, D valor, E margem and F emissao.
    abre(q, 4, QStringLiteral("SELECT codigo, cliente, qtd, valor, valor AS margem, obs, emissao FROM vendas ORDER BY codigo"));
    q.FieldByName(QStringLiteral("obs")).SetVisible(false);
    q.FieldByName(QStringLiteral("valor")).SetDisplayLabel(QStringLiteral("Valor R$"));
    q.FieldByName(QStringLiteral("margem")).SetDisplayFormat(QStringLiteral("0.00%"));
    // The column is named in capitals although the query has it in lower case, so the match must
    // ignore case.
    SQL_ExportaExcelDefineDestaque(QStringLiteral("CLIENTE"));
    QString gravado;
    // The .xls ending is replaced by .xlsx, and the name really written comes back through the
    // last argument.
    ASSERT_TRUE(SQL_ExportaExcel(q, QStringLiteral("Vendas\nJaneiro"), pasta() + QStringLiteral("/vendas.xls"), &gravado));
    EXPECT_EQ(gravado, pasta() + QStringLiteral("/vendas.xlsx"));
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("Aguarde, salvando...")));

    const Planilha p(gravado);
    EXPECT_EQ(p["A1"].texto, QStringLiteral("Vendas\nJaneiro\nLOJA MODELO\nRUA DAS FLORES, 10 - CENTRO - CURITIBA/PR - "
                                            "CEP: 80.000-000 - Fone: (41) 3333-4444 - E-mail: loja@exemplo.com.br"));
    // Row 2 stays empty between the title and the headings.
    EXPECT_FALSE(p.celulas.contains(QStringLiteral("A2")));
    EXPECT_EQ(p["A3"].texto, QStringLiteral("codigo"));
    EXPECT_EQ(p["D3"].texto, QStringLiteral("Valor R$"));
    EXPECT_EQ(p["F3"].texto, QStringLiteral("emissao"));   // the invisible obs left out
    EXPECT_TRUE(p["A4"].numero);
    EXPECT_EQ(p["A4"].texto, QStringLiteral("1"));
    EXPECT_EQ(p["A4"].formato, QString());
    EXPECT_EQ(p["B4"].texto, QStringLiteral("ANA"));
    EXPECT_TRUE(p["B4"].negrito);
    EXPECT_FALSE(p["A4"].negrito);
    EXPECT_TRUE(p["D4"].numero);
    EXPECT_EQ(p["D4"].texto.toDouble(), 1000.5);
    // No mask was set for this column, so this is the format a money column gets by itself, with a
    // second section for negative values.
    EXPECT_EQ(p["D4"].formato, QStringLiteral("#,###,###,##0.00;-#,###,###,##0.00"));
    EXPECT_EQ(p["E5"].texto.toDouble(), 234.06);
    // The backslash makes the percent sign plain text. Unescaped, a spreadsheet would multiply the
    // value by 100 and show 234.06 as 23406%.
    EXPECT_EQ(p["E5"].formato, QStringLiteral("#,###,###,##0.00\\%;-#,###,###,##0.00\\%"));
    EXPECT_TRUE(p["F4"].numero);                            // a date serial
    EXPECT_EQ(p["F4"].texto.toDouble(), 46027.0);           // 05/01/2026
    EXPECT_EQ(p["F4"].formato, QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(p.celulas.contains(QStringLiteral("F8"))); // NULL date: empty cell
    EXPECT_EQ(p["A8"].texto, QStringLiteral("5"));
    // Five records starting at row 4 end at row 8.
    EXPECT_FALSE(p.celulas.contains(QStringLiteral("A9")));
}

TEST_F(ExportaExcel, OneShotTitleAndEmphasisAreUsedOnceAndAFailureIsTold)
{
    TQuery q;
    abre(q, 1, QStringLiteral("SELECT codigo, cliente FROM vendas ORDER BY codigo"));
    // Title and emphasis are set once and two exports follow: the first takes them in place of the
    // caller's title, and the second must find them gone.
    SQL_ExportaExcelDefineTitulo(QStringLiteral("Título da prévia"));
    SQL_ExportaExcelDefineDestaque(QStringLiteral("codigo"));
    // The second name has no extension, and gets .xlsx added.
    const QString a = pasta() + QStringLiteral("/a.xlsx"), b = pasta() + QStringLiteral("/b");
    ASSERT_TRUE(SQL_ExportaExcel(q, QStringLiteral("Do chamador"), a));
    QString gravadoB;
    ASSERT_TRUE(SQL_ExportaExcel(q, QStringLiteral("Do chamador"), b, &gravadoB));
    EXPECT_EQ(gravadoB, b + QStringLiteral(".xlsx"));
    EXPECT_EQ(SQL_ExportaExcelTitulo(), QString());
    const Planilha pa(a), pb(gravadoB);
    EXPECT_TRUE(pa["A1"].texto.startsWith(QStringLiteral("Título da prévia\nLOJA MODELO")));
    EXPECT_TRUE(pa["A4"].negrito);
    EXPECT_TRUE(pb["A1"].texto.startsWith(QStringLiteral("Do chamador\n")));
    EXPECT_FALSE(pb["A4"].negrito);

    mensagens.limpa();
    // The folder does not exist, so the file cannot be created. The call returns false and shows
    // exactly one message, which names the full path.
    EXPECT_FALSE(SQL_ExportaExcel(q, QStringLiteral("X"), pasta() + QStringLiteral("/nao/existe/c.xlsx")));
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos()[0].startsWith(QStringLiteral("Não foi possível salvar o arquivo ") + pasta() +
                                                 QStringLiteral("/nao/existe/c.xlsx.")));
    EXPECT_EQ(mensagens.statusTextos().last(), QString());   // the status window closed
}

} // namespace

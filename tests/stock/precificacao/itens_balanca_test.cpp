/*
 * Tests the printed list of scale items, first as a query and then as a report. The fixture sets
 * up two groups with one subgroup each and flags all products for the scale, so that status,
 * barcode and filter decide what is listed. The screen test catches the report in memory and
 * searches its text for titles and prices.
 */
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/ExportaBalanca.h"
#include "stock/precificacao/UnitEstItensBalanca.h"

#include "frame/datareports/FormRelat.h"
#include "frame/lookup/ModelosFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class ItensBalancaTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        Exec("INSERT INTO grupo (codigo, nome) VALUES (1, 'PADARIA'), (2, 'FRIOS')");
        Exec("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'PAES', 1), (2, 'QUEIJOS', 2)");
        Produto(1, "PAO FRANCES", "00", "KG", c("5"), c("12.90"));
        Produto(2, "QUEIJO MINAS", "00", "KG", c("20"), c("39.90"));
        Produto(3, "BOLO", "00", "UN", c("5"), c("15"));
        Produto(4, "PRESUNTO", "00", "KG", c("20"), c("29.90"));
        Exec("UPDATE estoque SET balanca = '1'");
        Exec("UPDATE estoque SET subgrupo = 1 WHERE codigo IN (1, 3)");
        Exec("UPDATE estoque SET subgrupo = 2 WHERE codigo IN (2, 4)");
        // PRESUNTO keeps a valid barcode, 300, and the same subgroup as QUEIJO MINAS, so its
        // absence from the lists is due to its status alone.
        Exec("UPDATE estoque SET situacao = 'I' WHERE codigo = 4");
        // a long barcode is listed here (no length limit); "F…" never
        Exec("INSERT INTO estcod (codigo, ean) VALUES (1, '200'), (1, 'F100'), (2, '7891000100103'), (3, '100'), (4, '300')");
    }
    // The text nome asks for name order and any other text for barcode order. With filtro 0 the
    // code is left at 0 as well. The barcodes are trimmed because a column may come back padded.
    QStringList linhas(const char *ordemFiltro, int filtro = 0, int codigo = 0)
    {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(SqlListaItensBalanca(QString::fromLatin1(ordemFiltro) == QLatin1String("nome"), filtro, codigo, p), p, &q);
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.FieldByName("EAN").AsString().trimmed();
        return r;
    }
};

}  // namespace

TEST_F(ItensBalancaTest, AtivosComCodigoDeBarrasPorOrdemEFiltro)
{
    EXPECT_EQ(linhas("ean"), QStringList({"100", "200", "7891000100103"}));
    EXPECT_EQ(linhas("nome"), QStringList({"100", "200", "7891000100103"}));   // BOLO, PAO FRANCES, QUEIJO MINAS
    EXPECT_EQ(linhas("ean", 1, 1), QStringList({"100", "200"}));
    EXPECT_EQ(linhas("ean", 2, 2), QStringList({"7891000100103"}));
}

TEST_F(ItensBalancaTest, TelaImprimeComOuSemPrecoEExigeOFiltro)
{
    TFormEstItensBalanca f;
    f.show();
    // isVisibleTo asks whether the field would show along with the form, so the answer does not
    // hang on the form's own state.
    EXPECT_FALSE(f.edtFiltro->isVisibleTo(&f));
    QStringList impresso;
    // The replacement output copies the texts of page 0 into a local variable held by reference.
    // It is shared by all reports, so it must be reset before the test ends, or a later report
    // would write into a variable that no longer exists.
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { impresso = d.textos(0); });
    f.boxVnd->setChecked(true);
    f.btnOkClick();
    QString t = impresso.join(u'\n');
    EXPECT_TRUE(t.contains("Relação Itens de Balança - Ordenado por Cód.Barras")) << qPrintable(t);
    EXPECT_TRUE(t.contains("12,90")) << qPrintable(t);

    f.boxFiltro->setCurrentIndex(1);
    EXPECT_EQ(f.LblFiltro->text(), "Grupo:");
    // The choice of a filter makes its code mandatory, and the message uses the name of the chosen
    // filter.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), "Favor informar o campo \"Grupo\".");
    f.edtFiltro->setText("2");
    f.edtFiltroExit();
    EXPECT_EQ(f.edtFiltroNome->text().trimmed(), "FRIOS");
    // Group 2 contains QUEIJO MINAS at 39.90, so with the box cleared that price must be missing
    // from the page, although the product belongs to the filter.
    f.boxVnd->setChecked(false);
    f.btnOkClick();
    t = impresso.join(u'\n');
    EXPECT_TRUE(t.contains("Filtro: Grupo 2.FRIOS")) << qPrintable(t);
    EXPECT_FALSE(t.contains("39,90")) << qPrintable(t);
    TFormRelat::DefineSaida({});
}

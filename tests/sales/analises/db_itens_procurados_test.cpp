// Sought items and the demand analysis per item over one day of sales.
#include "AnaliseTest.h"
#include "common/Povoado.h"

#include "sales/analises/UnitVndRelatItensProcurados.h"
#include "sales/documento/ProcuraItens.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One fixed day holds the four sales, which leaves the following day free to stand for a period
// without any.
const QDate Dia(2024, 6, 3);

// Povoa supplies the same four sales to both tests, and Linhas reduces a query to short strings,
// so an expected list shows codes, counts and row order together.
class ProcuraTest : public Povoado<AnaliseTest>
{
protected:
    // Each product isolates one case: ARROZ repeats within a sale, MILHO is sold both with and
    // without ARROZ, AVULSO is sold but has no subgroup, and SAGU has a subgroup but no ledger
    // row.
    void Povoa() override
    {
        Cliente(3);
        Subgrupo(1, QStringLiteral("GRAOS"), 1, QStringLiteral("ALIMENTOS"));
        ProdutoDe(10, QStringLiteral("ARROZ"), 1);
        ProdutoDe(11, QStringLiteral("FEIJAO"), 1);
        ProdutoDe(12, QStringLiteral("MILHO"), 1);
        ProdutoDe(14, QStringLiteral("SAGU"), 1);
        Produto(13, QStringLiteral("AVULSO"));   // no subgroup
        // ARROZ twice on the first sale
        const int a = Venda(QDateTime(Dia, QTime(9, 0)), 30, 0);
        // The sale total of 30 is made of three rows at 10. The repeated ARROZ row is what
        // separates a count of rows from a count of documents.
        Razao(QStringLiteral("VE"), a, 10, -1, 10, 6);
        Razao(QStringLiteral("VE"), a, 10, -1, 10, 6);
        Razao(QStringLiteral("VE"), a, 11, -1, 10, 6);
        const int b = Venda(QDateTime(Dia, QTime(10, 0)), 20, 0);
        Razao(QStringLiteral("VE"), b, 10, -1, 10, 6);
        Razao(QStringLiteral("VE"), b, 12, -1, 10, 6);
        // cancelled after its stock moved
        const int c = Venda(QDateTime(Dia, QTime(11, 0)), 20, 0, QStringLiteral("S"));
        // The cancelled sale keeps its ledger rows, so it can still add to counts taken per item.
        Razao(QStringLiteral("VE"), c, 10, -1, 10, 6);
        Razao(QStringLiteral("VE"), c, 11, -1, 10, 6);
        // without ARROZ
        const int d = Venda(QDateTime(Dia, QTime(12, 0)), 20, 0);
        Razao(QStringLiteral("VE"), d, 12, -1, 10, 6);
        Razao(QStringLiteral("VE"), d, 13, -1, 10, 6);
    }
    // Returns "code:count" for each row in query order. The code comes from the first column and
    // the count from the column named by the caller, because the two queries name theirs
    // differently.
    QStringList Linhas(const ClausulaSql &c, const char *cupons)
    {
        TQuery q;
        SQL_Consulta(c.texto, c.params, &q);
        QStringList res;
        for (; !q.Eof(); q.Next())
            res << q.Fields(0).AsString().trimmed() + u':' + q.FieldByName(QString::fromLatin1(cupons)).AsString().trimmed();
        return res;
    }
};

} // namespace

TEST_F(ProcuraTest, SoughtItemsCountRowsAndTheDemandCountsDocuments)
{
    // the caption counts the cancelled sale; the analysis does not
    EXPECT_EQ(CuponsDoPeriodo(Dia, Dia, false), 4);
    // True leaves out the sale at 11:00 marked S, taking the count from 4 to 3.
    EXPECT_EQ(CuponsDoPeriodo(Dia, Dia, true), 3);
    // ARROZ twice on one sale counts 2 there; AVULSO has no subgroup
    EXPECT_EQ(Linhas(SqlItensProcurados(Dia, Dia, OpcaoProcura::Nenhum, 0, {}), "NCUPONS"),
              (QStringList{QStringLiteral("10:4"), QStringLiteral("11:2"), QStringLiteral("12:2")}));
    // MI occurs in MILHO but not in ARROZ or FEIJAO.
    EXPECT_EQ(Linhas(SqlItensProcurados(Dia, Dia, OpcaoProcura::Descricao, 0, QStringLiteral("MI")), "NCUPONS"),
              QStringList{QStringLiteral("12:2")});
    // The apostrophe must reach the query as plain data: the search runs and finds nothing instead
    // of failing on broken SQL.
    EXPECT_TRUE(Linhas(SqlItensProcurados(Dia, Dia, OpcaoProcura::Descricao, 0, QStringLiteral("O'")), "NCUPONS").isEmpty());
    // bought with ARROZ: it once per document; MILHO of the sale without it is left out
    EXPECT_EQ(Linhas(SqlProcuraPorItem(Dia, Dia, 10), "nprocura"),
              (QStringList{QStringLiteral("10:3"), QStringLiteral("11:2"), QStringLiteral("12:1")}));
    // The first argument is the number of sales in the period and the second the number with the
    // item: 2 of 3 gives 66,67, with a decimal comma.
    EXPECT_EQ(TextoDemandaItem(3, 2), QStringLiteral("2  -  66,67 %"));
    EXPECT_EQ(TextoDemandaItem(3, 0), QStringLiteral("0  -  0,00 %"));
}

TEST_F(ProcuraTest, ScreensFromTheListToTheDemandOfItsProduct)
{
    RegistraModelosDoFrame(dados());
    TFormVndRelatItensProcurados f;
    f.show();
    f.edtDt1->SetData(Dia);
    f.edtDt2->SetData(Dia);
    f.btnPesquisarClick();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Itens Procurados :: Nº Cupons do Período: 4"));
    ASSERT_EQ(f.tQry.RecordCount(), 3);
    QString demanda, periodo;
    // The script acts on the dialog opened by the analysis button. It copies the label texts into
    // locals, which outlive the dialog, and then rejects it. The cast to a reference throws if
    // another kind of dialog appears.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &a = dynamic_cast<TFormEstAnaliseProcuraPorItem &>(d);
        demanda = a.lblCuponsProcura->text();
        periodo = a.lblCuponsPeriodo->text();
        d.reject();
    });
    f.btnAnaliseProcClick();
    // The script captures locals by reference, so it is removed once the click has returned.
    Dialogos::SetRoteiro({});
    EXPECT_EQ(periodo, QStringLiteral("3"));
    // The list stands on ARROZ after the search. Its 3 documents over the 3 sales of the period
    // give 100,00 %.
    EXPECT_EQ(demanda, QStringLiteral("3  -  100,00 %"));

    // an item without sales: 0 after the message
    TFormEstAnaliseProcuraPorItem a;
    a.show();
    a.edtDt1->SetData(Dia);
    a.edtDt2->SetData(Dia);
    a.edtCodItem->setText(QStringLiteral("14"));
    // Emptied first, so that the last message can only come from the click that follows.
    mensagens.limpa();
    a.btnProcessarClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não houve venda para o item selecionado no período."));
    EXPECT_EQ(a.lblCuponsProcura->text(), QStringLiteral("0  -  0,00 %"));
    a.Comecar();
    a.edtDt1->SetData(Dia.addDays(1));
    a.edtDt2->SetData(Dia.addDays(1));
    // A day without sales is refused, unlike the unsold item above, which gives a message and
    // still fills the label with 0.
    EXPECT_EQ(Recusa([&] { a.btnProcessarClick(); }), QStringLiteral("Não há registro de cupons de venda emitido no período informado."));
    f.Comecar();
    f.edtDt1->SetData(Dia.addDays(1));
    f.edtDt2->SetData(Dia.addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Registro não encontrado."));
}

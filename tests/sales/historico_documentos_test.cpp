// The stock's item history opens the sale behind a sale line through the
// opener the sales library installs.
#include "VendaTest.h"

#include "sales/DocumentosHistorico.h"
#include "sales/documento/Receber.h"
#include "stock/consulta/UnitEstHistorico.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/controls/Edits.h"
#include "frame/session/Sessao.h"

#include <QLineEdit>

class HistoricoDocumentosVendaTest : public VendaTest
{
protected:
    void TearDown() override
    {
        // The opener installed by the test captures a local variable by reference and would
        // outlive it, so it is removed here, which also happens when an assertion ends the test
        // early.
        SetTelasAtacado({}, {});
        VendaTest::TearDown();
    }
};

TEST_F(HistoricoDocumentosVendaTest, LinhaDeVendaAbreAVenda)
{
    Produto(10, QStringLiteral("PARAFUSO"));
    // The process text "321" is the only link from this stock line to its sale. The history has to
    // turn it into the number given to the opener.
    est_AtuEstoque(10, QStringLiteral("VE"), QStringLiteral("321"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), Currency(-1), 0, 0, 0,
                   Currency(10), Currency(0), QStringLiteral("L"), 1, QString());
    InstalaDocumentosHistoricoVendas();
    int venda = 0;
    SetTelasAtacado([&](int v, bool) { venda = v; }, {});
    SessaoAtual().variasFiliais = false;
    TFormEstHistorico f;
    f.show();
    f.edtCodigo->setText(QStringLiteral("10"));
    // The range covers the posting of 2 March, so the search finds exactly one line and F6 acts on
    // it.
    f.edtDt1->SetData(QDate(2026, 3, 1));
    f.edtDt2->SetData(QDate(2026, 3, 31));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    f.btnF6Click();
    EXPECT_EQ(venda, 321);
}

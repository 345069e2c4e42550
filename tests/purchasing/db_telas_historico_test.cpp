// The cost history screen: opened for a month from the statistics screen,
// typed from the menu, and its close that first clears a typed search.
#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "purchasing/historico/UnitCompraHistoricoCusto.h"

#include "registers/produtos/DialogosEstoque.h"

#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

// One product with a February purchase of 10 at 5,00, a March purchase of 4 at 6,00 and a March
// sale of 3, all in branch 1. The tests tell a month's view from the full history by which
// purchases appear.
class TelaHistoricoTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, situacao) VALUES (1, 'CAFE', 'UN', 'A')"));
        SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, refcia, emissao, dtentrada, posicao, fornec, codfil, valor) VALUES "
                                   "(1, '11', '2024-02-10 00:00:00', '2024-02-10 00:00:00', 'F', 0, 1, 100), "
                                   "(2, '22', '2024-03-10 00:00:00', '2024-03-10 00:00:00', 'F', 0, 1, 100)"));
        SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario, custo) VALUES "
                                   "(1, 1, 1, 10, 1, 5, 5), (2, 1, 1, 4, 1, 6, 6)"));
        // The sale is a negative stock move; the screen shows it as 3,000.
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, codfil) VALUES "
                                   "(1, '2024-03-12 10:00:00', 'VE', '1', -3, 1)"));
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        // This hook is static, so it is cleared for the tests that follow.
        TFormEstEstatist::SetAbreHistoricoCusto({});
        BancoCompletoTest::TearDown();
    }
};

TEST_F(TelaHistoricoTeste, AbertoParaUmMes)
{
    // As the statistics screen opens it: the product, March, its caption.
    const QDate marco(2024, 3, 1);
    TFormCompraHistoricoCusto f;
    // Product and month are given before show(), which then searches by itself; any purchase
    // outside March must stay out.
    f.SetProduto(1, marco);
    f.setWindowTitle(TFormEstEstatist::CaptionHistorico(marco));
    f.show();
    ASSERT_EQ(f.grid->RowCount() - 1, 1);
    EXPECT_EQ(f.grid->Cells(TFormCompraHistoricoCusto::cRefcia, 1), QStringLiteral("22"));
    EXPECT_EQ(f.pnlQtVenda->text(), QStringLiteral("3,000 "));
    EXPECT_EQ(f.pnlUltVenda->text(), QStringLiteral("12/03/2024"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Histórico de Custos - Março de 2024"));
    EXPECT_TRUE(f.close());  // opened for a product: closes at once
}

TEST_F(TelaHistoricoTeste, DigitadoNoMenuNovaPesquisaAoFechar)
{
    TFormCompraHistoricoCusto f;
    f.show();
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtCodigoExit();
    EXPECT_EQ(f.pnlNome->text(), QStringLiteral("CAFE"));
    f.btnPesquisarClick();
    ASSERT_EQ(f.grid->RowCount() - 1, 2);
    EXPECT_EQ(f.grid->Cells(TFormCompraHistoricoCusto::cRefcia, 1), QStringLiteral("22"));  // newest first
    // The first close is refused: it clears the result and frees the code field for another
    // search. With nothing left to clear, the next one closes.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.grid->Vazia());
    EXPECT_TRUE(f.edtCodigo->isEnabled());
    EXPECT_TRUE(f.close());
}

TEST_F(TelaHistoricoTeste, ImpressaoSomaQuantidadeESubtotalEModoPorFilial)
{
    {
        // The inner block ends the capture and the first form before the second form opens.
        TFormCompraHistoricoCusto f;
        // With this date the history is not limited to a month, so both purchases are listed.
        f.SetProduto(1, QDate(1900, 1, 1));
        f.show();
        // The capture has to exist before the print, whose document it collects.
        RelatoriosCapturados saida;
        f.btnImprimirClick();
        ASSERT_EQ(saida.documentos.size(), 1);
        const QString t = saida.documentos[0].textos(0).join(u'\n');
        EXPECT_TRUE(t.contains(QStringLiteral("Histórico de Custos | 0001.CAFE"))) << t.toStdString();
        // 10 + 4 units; 10 x 5,00 + 4 x 6,00
        EXPECT_TRUE(t.contains(QStringLiteral("2 Registro(s).\t14,00\t74,00"))) << t.toStdString();
    }
    // the latest cost per branch: the branch first, the per-unit details hidden
    TFormCompraHistoricoCusto f;
    // The third argument switches to the latest cost per branch; both purchases are of branch 1,
    // so one row is left.
    f.SetProduto(1, QDate(1900, 1, 1), true);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Último Custo por Filial"));
    ASSERT_EQ(f.grid->RowCount() - 1, 1);
    for (int c : {TFormCompraHistoricoCusto::cFornecedor, TFormCompraHistoricoCusto::cPrecoi, TFormCompraHistoricoCusto::cValor,
                  TFormCompraHistoricoCusto::cDesconto, TFormCompraHistoricoCusto::cSeguro})
        EXPECT_TRUE(f.grid->isColumnHidden(c)) << c;
    // Columns are moved in the header only. The constants still address the same cells, and
    // visualIndex gives the place where each is shown.
    const QHeaderView *h = f.grid->horizontalHeader();
    EXPECT_LT(h->visualIndex(TFormCompraHistoricoCusto::cFilial), h->visualIndex(TFormCompraHistoricoCusto::cRefcia));
    EXPECT_LT(h->visualIndex(TFormCompraHistoricoCusto::cCusto), h->visualIndex(TFormCompraHistoricoCusto::cOutros));
    EXPECT_EQ(h->visualIndex(TFormCompraHistoricoCusto::cCusto), h->visualIndex(TFormCompraHistoricoCusto::cQuant) + 1);
}

// The stock's prints (captured instead of previewed) and the picture viewer.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/Abate.h"
#include "stock/dialogos/ImagemItem.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Utilitarios.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/datareports/FormRelat.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <vector>

// Each test prints through the stock's own functions and then looks for texts in what the hook has
// collected.
class RelatoriosEstoqueTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        // One entry is added per printed document, with the texts of all its pages joined, so the
        // size of the list counts prints, not pages.
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) {
            QStringList l;
            for (int p = 0; p < d.quantidadePaginas(); ++p) l << d.textos(p);
            paginas.push_back(l);
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and would outlive it, so it is removed before
        // the base class cleans up.
        TFormRelat::DefineSaida({});
        EstoqueTest::TearDown();
    }
    std::vector<QStringList> paginas;
};

TEST_F(RelatoriosEstoqueTest, InventarioPorFilialItensSemCodigoERendimento)
{
    Produto(1, QStringLiteral("CANETA"));
    Produto(2, QStringLiteral("BORRACHA"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103')"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 2, 3)"));
    est_MostraInventarioItem(1);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Inventário do Estoque por Item (1)")));
    EXPECT_FALSE(paginas[0].filter(QStringLiteral("Qt. Total")).isEmpty());

    est_RelatItensSemEAN();
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Relação de Itens sem Cód. Barras - Ordem Alfabética")));
    // BORRACHA has no barcode row and is listed; CANETA got one above and must be left out.
    EXPECT_FALSE(paginas[1].filter(QStringLiteral("BORRACHA")).isEmpty());
    EXPECT_TRUE(paginas[1].filter(QStringLiteral("CANETA")).isEmpty());

    Produto(100, QStringLiteral("CARCACA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(15));
    // A loss of 5 % on the 200 kg moved below is 10 kg, which leaves 190 kg net and a yield of 95
    // %.
    Exec(QStringLiteral("INSERT INTO est_rendimento_abate (codigo, codparte, perc_rendimento, percent_perda, flagatucusto, "
                        "peso_total_estimado, quant) VALUES (100, 2, 100, 5, '0', 0, 0)"));
    Exec(QStringLiteral("INSERT INTO compra (codigo, posicao, refcia) VALUES (70, 'F', 'NF 123')"));
    est_GeraMovAbate(100, QStringLiteral("L"), Currency(200), 70, Currency(15), 0);
    // The movement's number is read back from the table, which works because this test creates
    // just one.
    est_RelatRendimentoAbate(Int(QStringLiteral("SELECT codigo FROM est_mov_abate")));
    ASSERT_EQ(paginas.size(), 3u);
    const QStringList &l = paginas[2];
    EXPECT_FALSE(l.filter(QStringLiteral("Movimentação de Abate Bovino Nº 0000")).isEmpty());
    EXPECT_TRUE(l.contains(QStringLiteral("Peso Bruto: 200,00KG - Perda: 10,00KG -  Peso Líquido: 190,00KG")));
    EXPECT_TRUE(l.contains(QStringLiteral("Percentual de Perda: 5,00% - Percentual de Rendimento: 95,00%")));
    EXPECT_TRUE(l.contains(QStringLiteral("NF de Referência: NF 123")));
}

TEST_F(RelatoriosEstoqueTest, ImagemDoItem)
{
    Pastas().online = pasta();
    const QString img = tConfig::PastaImagens();
    // The folder has to exist first, since saving a QImage does not create it.
    QDir().mkpath(img);
    QImage i(30, 20, QImage::Format_RGB32);
    i.fill(Qt::red);
    ASSERT_TRUE(i.save(img + QStringLiteral("ITEM_5.jpg")));
    TFormRegEstoque_Imagem f;
    f.SetTag(5);
    EXPECT_TRUE(f.Carrega());
    // The 30 x 20 picture gives a 70 x 60 window: 40 more each way.
    EXPECT_EQ(f.size(), QSize(70, 60));
    // There is no ITEM_6.jpg, so loading reports failure.
    f.SetTag(6);
    EXPECT_FALSE(f.Carrega());
}

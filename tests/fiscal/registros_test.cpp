/*
 * Covers several fiscal registers through their functions: PIS/COFINS codes, the NCM table and its
 * text file, monthly reversals and interstate ICMS rates. Most tests put rows in by SQL, call one
 * function and read the tables back, while refusals are caught as messages by Recusa. The last
 * test opens a real form instead and uses titulosDaListaF2 to read the list it shows.
 */
#include "FiscalTeste.h"

#include "fiscal/RegistrosFiscais.h"
#include "frame/controls/DbGrid.h"
#include "frame/forms/Dialogos.h"

#include <QDialog>

namespace {

// The column titles of the list that F2 with no code typed opens.
QStringList titulosDaListaF2(TFormReg &f)
{
    QStringList titulos;
    // Answers the code prompt with an empty text and OK, which makes F2 open the list instead of
    // loading one record.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &valor) {
        valor.clear();
        return true;
    });
    // Runs on the dialog that opens and collects the titles of its visible columns in model order.
    // A dialog without a "dbGrid" child adds nothing, so the result would be an empty list.
    Dialogos::SetRoteiro([&titulos](QDialog &d) {
        if (auto *g = d.findChild<TDbGrid *>(QStringLiteral("dbGrid")))
            for (int c = 0; c < g->model()->columnCount(); ++c)
                if (!g->isColumnHidden(c))
                    titulos << g->model()->headerData(c, Qt::Horizontal).toString();
    });
    // Leaving the list without a choice may end F2 with EAbort, which is expected here. Catching
    // it lets the hooks below be removed.
    try {
        f.mF2Click();
    } catch (const EAbort &) {
    }
    // Both hooks are global to Dialogos, and the script refers to the local titulos, so they must
    // be gone before returning.
    Dialogos::SetRoteiro({});
    Dialogos::SetEntradaTexto({});
    return titulos;
}
}  // namespace

class RegistrosTeste : public FiscalTeste {};

TEST_F(RegistrosTeste, CstsDoPisCofins)
{
    // The entry code comes first and the exit code second. Each refused call breaks one limit by
    // one, and the accepted pairs sit on the limits: 50 and 99 for entry, 1 and 49 for exit.
    EXPECT_EQ(Recusa([] { ValidaCstsPisCofins(49, 1); }), QStringLiteral("O CST de Entrada deve variar entre 50 a 99."));
    EXPECT_EQ(Recusa([] { ValidaCstsPisCofins(50, 50); }), QStringLiteral("O CST de Saída deve variar entre 1 a 49."));
    EXPECT_NO_THROW(ValidaCstsPisCofins(50, 1));
    EXPECT_NO_THROW(ValidaCstsPisCofins(99, 49));
}

TEST_F(RegistrosTeste, NcmMaisEspecificoVence)
{
    exec("INSERT INTO piscof (codigo, descricao, entrada, saida) VALUES (2, 'MONOFASICO', '70', '04')");
    exec("INSERT INTO ncm (codncm, descricao, piscof) VALUES ('2106', 'PREPARACOES', 1)");
    exec("INSERT INTO ncm (codncm, descricao, piscof) VALUES ('21069090', 'OUTRAS', 2)");
    // piscof is cleared first, so the values checked later must come from the update.
    exec("UPDATE estoque SET codncm = '21061000', piscof = NULL WHERE codigo = 1");
    exec("UPDATE estoque SET codncm = '21069090', piscof = NULL WHERE codigo = 3");
    AtualizaPisCofinsPorNcm();
    // Product 1 has 21061000, which matches only the prefix 2106 and gets 1. Product 3 has
    // 21069090, which matches both rows, and the longer code wins with 2.
    EXPECT_EQ(conta(QStringLiteral("SELECT piscof FROM estoque WHERE codigo = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT piscof FROM estoque WHERE codigo = 3")), 2);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    // With no NCM rows there is nothing to apply, and the update is refused instead of reporting
    // success.
    exec("DELETE FROM ncm");
    EXPECT_EQ(Recusa([] { AtualizaPisCofinsPorNcm(); }), QStringLiteral("Registro para atualização não encontrado."));
}

TEST_F(RegistrosTeste, ArquivoNcmIdaEVolta)
{
    exec("INSERT INTO ncm (codncm, descricao, piscof) VALUES ('2106', 'PREPARACOES', 1)");
    exec("INSERT INTO ncm (codncm, descricao, piscof) VALUES ('3004', 'MEDICAMENTOS', 0)");
    const QString arquivo = pasta() + QStringLiteral("/codncm.txt");
    EXPECT_EQ(GeraArquivoNcm(arquivo), 2);
    // Empties the table, so the two rows counted after the import can only come from the file.
    exec("DELETE FROM ncm");
    ImportaArquivoNcm(arquivo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ncm")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT piscof FROM ncm WHERE codncm = '3004'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT piscof FROM ncm WHERE codncm = '2106'")), 1);
}

TEST_F(RegistrosTeste, EstornoSoParaMesesAnteriores)
{
    // The current date is passed in, so the result does not depend on the day the test runs.
    const QDate hoje(2025, 1, 15);
    EXPECT_EQ(Recusa([&] { ValidaPeriodoEstorno(1, 2025, hoje); }),
              QStringLiteral("Período informado não pode ser igual ou superior ao período vigente."));
    EXPECT_THROW(ValidaPeriodoEstorno(2, 2025, hoje), EAbort);
    // December of last year is earlier than January, and a month of a later year is not
    EXPECT_NO_THROW(ValidaPeriodoEstorno(12, 2024, hoje));
    EXPECT_THROW(ValidaPeriodoEstorno(1, 2026, QDate(2025, 12, 1)), EAbort);

    GravaEstornos(12, 2024, {{QStringLiteral("C"), Currency(100)}, {QStringLiteral("D"), Currency(40)}});
    // Saving a month again replaces all its rows: the D entry of 40 disappears and C goes from 100
    // to 150.
    GravaEstornos(12, 2024, {{QStringLiteral("C"), Currency(150)}});
    const auto linhas = CarregaEstornos(12, 2024);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].valor, Currency(150));
    EXPECT_EQ(conta(QStringLiteral("SELECT coduser FROM fc_estornocreditodebito")), 1);
}

TEST_F(RegistrosTeste, IcmsInterestadualPorFilial)
{
    exec("INSERT INTO esticmsinteruf (codigo, uf, aliqicms, aliqfcp, mvast, codfil) VALUES (1, 'RJ', 12, 2, 40, NULL)");
    // Turns on rates per branch; the load, save and delete that follow depend on this setting.
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("TRUE"));
    // no rows of the branch: the rows without a branch are shown
    auto linhas = CarregaIcmsInterUF(1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].uf, QStringLiteral("RJ"));
    GravaIcmsInterUF(1, {{QStringLiteral("RJ"), Currency(7), Currency(), Currency()}, {QStringLiteral("MG"), Currency(12), Currency(), Currency()}});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM esticmsinteruf WHERE codfil = 1")), 2);
    // Now that branch 1 has rows of its own, the row without a branch is no longer shown: two
    // rows, not three.
    EXPECT_EQ(CarregaIcmsInterUF(1).size(), 2);
    // another branch's row and the row without branch stay
    exec("INSERT INTO esticmsinteruf (codigo, uf, aliqicms, aliqfcp, mvast, codfil) VALUES (1, 'RJ', 12, 0, 0, 2)");
    // With the setting on, the delete takes just branch 1's RJ. MG stays for that branch, and the
    // two RJ rows left are the one of branch 2 and the one without a branch.
    ExcluiIcmsInterUF(1, QStringLiteral("RJ"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM esticmsinteruf WHERE codfil = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM esticmsinteruf WHERE uf = 'RJ'")), 2);
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("FALSE"));
    // With the setting off, the same call removes the RJ row without a branch, and branch 2's row
    // remains.
    ExcluiIcmsInterUF(1, QStringLiteral("RJ"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM esticmsinteruf WHERE uf = 'RJ' AND codfil IS NULL")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM esticmsinteruf WHERE uf = 'RJ'")), 1);
}

TEST_F(RegistrosTeste, ListaDoF2DoNcmTemTitulosDaTela)
{
    exec("INSERT INTO ncm (codncm, descricao, piscof) VALUES ('22021000', 'AGUAS MINERAIS', 1)");
    TFormRegNCM ncm;
    ncm.show();
    // The list must use the titles of the screen, not the column names such as codncm, and in this
    // order.
    EXPECT_EQ(titulosDaListaF2(ncm), (QStringList{"Cód. NCM", "Descrição", "Pis/Cofins"}));
}

/*
 * Runs the stock registers for groups, lots, locations and packaging against a seeded database,
 * and checks above all when a record may be deleted. Each test creates its record through the form
 * or by SQL, then changes the rows that refer to it and tries the deletion again. The shared
 * helper opens the record in a fresh form, queues the answer to the confirmation and turns a
 * refusal into false. Since a "no" from the user also gives false, the tests look at the last
 * message or at the tables to tell the cases apart.
 */
#include "EstoqueTest.h"

#include "stock/posting/Locais.h"
#include "stock/registros/AcoesRegistrosEstoque.h"
#include "stock/registros/UnitRegEstoquePequenos.h"

#include "common/AcoesMenuTest.h"
#include "common/Povoado.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

class RegistrosEstoqueTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        // The lookup models are registered before the tests open their forms.
        RegistraModelosDoFrame(dados());
        RegistraModelosRegistrosEstoque();
        Produto(1, "ARROZ");
    }
    // Opens the record and tries F3 with the answer given to the question.
    template <class F> bool exclui(int codigo, bool resposta = true)
    {
        // A new form for each attempt keeps the state of an earlier refusal out of the next one.
        // Calls must name the form type, as F cannot be deduced from the arguments.
        F f;
        f.show();
        EXPECT_TRUE(f.CarregaRegistro(codigo));
        // Loading the record may leave messages behind; clearing them here ties the last message
        // to the deletion.
        mensagens.limpa();
        mensagens.respostas = {resposta};
        // EAbort covers both a broken rule and a "no". Other exceptions pass through and fail the
        // test.
        try {
            f.mF3Click();
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(RegistrosEstoqueTest, GrupoComProdutoNaoSaiAteOProdutoDeixaLo)
{
    {
        TFormRegEstoqueSimilar f;
        // A tag of -1 opens the form on a new record.
        f.SetTag(-1);
        f.show();
        f.edtNOME->setText("ARROZES");
        f.mF7Click();
    }
    // The key of the last saved record is static, so it can be read after the form is gone, but it
    // must be read before another save replaces it.
    const int grupo = TFormReg::getUltValorChavePri().toInt();
    EXPECT_EQ(Int(QStringLiteral("SELECT useralt FROM \"similar\" WHERE codigo = %1").arg(grupo)), 1);
    // The column name is quoted because SIMILAR is a word of the SQL language.
    Exec(QStringLiteral("UPDATE estoque SET \"similar\" = %1 WHERE codigo = 1").arg(grupo));

    // The queued answer is yes, so it is the linked product that stops the deletion.
    EXPECT_FALSE(exclui<TFormRegEstoqueSimilar>(grupo));
    EXPECT_EQ(mensagens.ultimo(), "Registro com itens associados.");
    Exec("UPDATE estoque SET \"similar\" = NULL WHERE codigo = 1");
    EXPECT_FALSE(exclui<TFormRegEstoqueSimilar>(grupo, false));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM \"similar\""), 1);
    EXPECT_TRUE(exclui<TFormRegEstoqueSimilar>(grupo));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM \"similar\""), 0);
}

TEST_F(RegistrosEstoqueTest, LoteMovimentadoFicaENaoApagaSaldosAoRecusar)
{
    Exec("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (5, 'L5', CURRENT_TIMESTAMP, 1)");
    Exec("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (6, 'L6', CURRENT_TIMESTAMP, 1)");
    // lot 5 moved once and is back at zero; lot 6 has balances but no movement
    Exec("INSERT INTO razaloja (codigo, movto, processo, quant, lote, codfil) VALUES (1, 'MI', '1', 0, 5, 1)");
    Exec("INSERT INTO estqt (codprod, codfil, lote, qtl, qtd) VALUES (1, 1, 5, 0, 0)");
    Exec("INSERT INTO estqt (codprod, codfil, lote, qtl, qtd) VALUES (1, 1, 6, 0, 0)");
    Exec("INSERT INTO estqt (codprod, codfil, lote, qtl, qtd) VALUES (1, 2, 6, 0, 0)");

    // A single ledger line is enough to hold lot 5, even with quantity 0 and a balance of 0: what
    // counts is that the lot has moved.
    EXPECT_FALSE(exclui<TFormRegEstoqueLote>(5));
    EXPECT_EQ(mensagens.ultimo(), "Registro em movimento.");
    EXPECT_FALSE(exclui<TFormRegEstoqueLote>(6, false));
    // The balances go together with the lot, so a "no" must come before either is touched. Both
    // rows of lot 6, in branches 1 and 2, have to be there still.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estqt WHERE lote = 6"), 2);
    EXPECT_TRUE(exclui<TFormRegEstoqueLote>(6));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estqt WHERE lote = 6"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estlote WHERE codigo = 6"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estlote WHERE codigo = 5"), 1);
}

TEST_F(RegistrosEstoqueTest, ItensDoLoteSomamOSaldoComColunaVazia)
{
    // a balance row with no deposit quantity still shows its store quantity as the balance
    Exec("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (6, 'L6', CURRENT_TIMESTAMP, 1)");
    Exec("INSERT INTO estqt (codprod, codfil, lote, qtl, qtd) VALUES (1, 1, 6, 3, NULL)");
    QStringList saldos;
    // The script runs while the dialog is open and reads SALDO from the grids that have a data
    // set. In SQL, 3 + NULL is NULL, so a sum without protection would be collected here as
    // "vazio" instead of "3,000".
    Dialogos::SetRoteiro([&](QDialog &d) {
        for (TDbGrid *g : d.findChildren<TDbGrid *>())
            if (TDataSet *ds = g->DataSet())
                for (ds->First(); !ds->Eof(); ds->Next())
                    saldos << (ds->FieldByName(QStringLiteral("SALDO")).IsNull() ? QStringLiteral("vazio")
                                                                                 : CurrToStr2(ds->FieldByName(QStringLiteral("SALDO")).AsCurrency(), 3));
    });
    // The script refers to saldos, so it must be removed before that list dies. A destructor does
    // it on every way out, including the early return of ASSERT_TRUE.
    struct Remove { ~Remove() { Dialogos::SetRoteiro(nullptr); } } remove;
    TFormRegEstoqueLote f;
    f.show();
    ASSERT_TRUE(f.CarregaRegistro(6));
    f.btnItemVinculadoClick();
    EXPECT_EQ(saldos, QStringList{QStringLiteral("3,000")});
}

TEST_F(RegistrosEstoqueTest, LocalComSaldoOuMovimentoNaoSaiENovoTomaAFilial)
{
    // The form and the location list are tried with quantities per location and the deposit stock
    // switched on.
    Config("EST_QUANTLOC", "TRUE");
    Config("EST_ESTOQUEDEPOSITO", "TRUE");
    {
        TFormRegEstLocais f;
        f.SetTag(-1);
        f.show();
        EXPECT_FALSE(f.edtCODFIL->isVisible());   // one branch only
        // The branch field is hidden but must still be filled, since its value is saved with the
        // location.
        EXPECT_EQ(f.edtCODFIL->text(), "1");
        f.edtNOME->setText("PRATELEIRA");
        // Fills the cache before the save. Without this call the check below could pass just by
        // loading the list for the first time, and would not show that saving refreshes it.
        est_LocaisCache();
        f.mF7Click();
    }
    const int local = TFormReg::getUltValorChavePri().toInt();
    EXPECT_EQ(Int(QStringLiteral("SELECT codfil FROM estloc WHERE codigo = %1").arg(local)), 1);
    EXPECT_TRUE(est_LocaisCache().join('|').contains("PRATELEIRA")) << est_LocaisCache().join('|').toStdString();

    Exec(QStringLiteral("INSERT INTO estlocqt (codprod, codloc, quantd, codfil) VALUES (1, %1, 5, 1)").arg(local));
    EXPECT_FALSE(exclui<TFormRegEstLocais>(local));
    EXPECT_EQ(mensagens.ultimo(), "Registro em movimento.");
    // With the balance at zero, the deposit movement inserted next is the sole thing left to block
    // the deletion. Once it is gone, the remaining zero balance row does not hold the location.
    Exec("UPDATE estlocqt SET quantd = 0");
    Exec(QStringLiteral("INSERT INTO razalocdep (chavepri, locdep, slocdep) VALUES (77, %1, 0)").arg(local));
    EXPECT_FALSE(exclui<TFormRegEstLocais>(local));
    Exec("DELETE FROM razalocdep");
    EXPECT_TRUE(exclui<TFormRegEstLocais>(local));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estloc"), 0);
}

TEST_F(RegistrosEstoqueTest, EmbalagemMostraOProdutoDaEmbalagem)
{
    Produto(2, "CAIXA 12", "02");
    TFormRegEstoque_Embalagem f;
    f.SetTag(-1);
    f.show();
    f.edtNOME->setText("CX12");
    f.edtCODPROD->setText("2");
    // Setting the code by program does not run the exit handler, and that is what looks up the
    // product and puts its name on the panel.
    f.edtCodprodExit();
    EXPECT_EQ(f.pnlProduto->text().trimmed(), "CAIXA 12");
    f.edtQUANT->SetValor(Currency(12));
    f.mF7Click();
    const int codigo = TFormReg::getUltValorChavePri().toInt();
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM embalagem WHERE codigo = %1").arg(codigo)), Currency(12));
    EXPECT_EQ(Int(QStringLiteral("SELECT codprod FROM embalagem WHERE codigo = %1").arg(codigo)), 2);
}

TEST_F(RegistrosEstoqueTest, CadaAcaoAbreSuaTela)
{
    // The actions must be registered before the check can trigger them. Each row starts with an
    // action and ends with the form it has to open, so a new register action needs a row here.
    RegistraAcoesRegistrosEstoque();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nEstSimilares", "nEst", "FormRegEstoqueSimilar"},
                                      {"nCadEstEmbalagem", "nCadEst", "FormRegEstoque_Embalagem"},
                                      {"nCadEstLote", "nCadEst", "FormRegEstoqueLote"},
                                      {"nCadEstLocDep", "nCadEst", "FormRegEstLocais"},
                                  });
}

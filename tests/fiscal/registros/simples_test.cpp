/*
 * Checks the rate kept for a branch in fc_paramsimples, through its form and through the functions
 * that save and load it. The rule under test is one row per branch: a new save replaces the old
 * one, and a failed save leaves the old one as it was.
 */
#include "common/BancoCompletoTest.h"

#include "fiscal/registros/AcoesRegistrosFiscais.h"
#include "fiscal/escrituracao/ParametrosSimples.h"
#include "fiscal/registros/UnitFisco_RegParametrosSN.h"

#include "common/AcoesMenuTest.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"

#include <QLineEdit>

namespace {

class SimplesTest : public BancoCompletoTest
{
protected:
    // Counts the rows of branch 1, the branch the form works on in these tests.
    int linhas()
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_paramsimples WHERE codfil = 1"), &q);
        return q.Fields(0).AsInteger();
    }
};

}  // namespace

TEST_F(SimplesTest, ConfirmarDuasVezesDeixaUmaLinhaEExcluirEsvazia)
{
    // A fresh form is opened for each rate, so the second save meets a row already stored. One row
    // with 4 must remain, not two rows.
    for (int aliq : {3, 4}) {
        TFormFisco_RegParametrosSN f;
        f.show();
        f.edtAliqCredIcms->SetValor(Currency(aliq));
        f.btnOkClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(CarregaAliqCredSimples(1), std::optional<Currency>(Currency(4)));
    {
        TFormFisco_RegParametrosSN f;
        f.show();
        EXPECT_EQ(f.edtAliqCredIcms->Valor(), Currency(4));
        f.btnExcluirClick();
    }
    EXPECT_EQ(linhas(), 0);
    TFormFisco_RegParametrosSN f;
    f.show();
    EXPECT_EQ(f.edtCodfil->text(), " 1");
    // After the deletion a blank field and a zero are both accepted; the value is read only when
    // the text is not blank.
    EXPECT_TRUE(f.edtAliqCredIcms->text().trimmed().isEmpty() || f.edtAliqCredIcms->Valor().isZero());
}

TEST_F(SimplesTest, FalhaAoGravarMantemAAliquotaAnterior)
{
    // Stored before the trigger is created, since the trigger refuses any insert on this table.
    GravaAliqCredSimples(1, Currency(3));
    if (postgres()) {
        dados().ExecutaDireto("CREATE FUNCTION recusa_sn() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ "
                              "LANGUAGE plpgsql");
        dados().ExecutaDireto("CREATE TRIGGER tr_recusa_sn BEFORE INSERT ON fc_paramsimples FOR EACH ROW EXECUTE FUNCTION recusa_sn()");
    } else {
        dados().ExecutaDireto("CREATE TRIGGER tr_recusa_sn BEFORE INSERT ON fc_paramsimples BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    }
    // The rate of 5 is refused at the insert, and the earlier 3 must survive, so a save that
    // removes the old row has to undo that as well.
    EXPECT_ANY_THROW(GravaAliqCredSimples(1, Currency(5)));
    EXPECT_EQ(CarregaAliqCredSimples(1), std::optional<Currency>(Currency(3)));
}

TEST_F(SimplesTest, AcaoAbreATela)
{
    // The frame's models are registered on the test database before the actions are run and the
    // form opens.
    RegistraModelosDoFrame(dados());
    RegistraAcoesRegistrosFiscais();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {{"nFisParametrosSN", "nFis", "FormFisco_RegParametrosSN"}});
}

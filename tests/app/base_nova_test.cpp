// A register that a new database already holds a row of (the cost centre
// "GERAL") numbers the first record a person saves after it.
#include "ProgramaTest.h"

#include "finance/management/UnitGr_Placon.h"
#include "frame/db/Sql.h"

#include <QLineEdit>

TEST_F(ProgramaTest, OPrimeiroCentroDeCustoDeUmaBaseNovaEGravado)
{
    ASSERT_EQ(SQL_Consulta("SELECT nome FROM gr_cntcusto WHERE codigo = 1"), 1) << "the new database's own cost centre";
    TFormGr_CntCusto f;
    f.show();
    f.mF5Click();
    f.Controle<QLineEdit>("edtNOME")->setText("LOJA");
    f.mF7Click();
    EXPECT_TRUE(mensagens.textos().filter("Não foi possível").isEmpty()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(SQL_Consulta("SELECT nome FROM gr_cntcusto WHERE codigo = 2 AND nome = 'LOJA'"), 1);
}

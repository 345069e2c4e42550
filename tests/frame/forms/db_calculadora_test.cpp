#include "common/DatabaseTest.h"

#include "frame/forms/FormPadrao.h"

namespace {
struct CalculadoraTest : DatabaseTest {};
}

TEST_F(CalculadoraTest, F12AbreOProgramaConfiguradoSemShell)
{
    TFormPadrao f;
    Config("CALCULADORA", "true --x");
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F12));
    EXPECT_TRUE(mensagens.textos().isEmpty());

    Config("CALCULADORA", "programa-que-nao-existe; rm -rf /tmp/x");
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F12));
    EXPECT_EQ(mensagens.ultimo(), "Não foi possível abrir a calculadora.");
}

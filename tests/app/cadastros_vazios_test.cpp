// A screen that needs a register the shop has not filled yet says which one
// and where the menu keeps it.
#include "ProgramaTest.h"

#include "frame/app/Acoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "sales/wholesale/UnitAt_PedLancto.h"

#include <QLineEdit>

namespace {

template <class F> QString recusa(RecordingMessageSink &m, F &&f)
{
    m.limpa();
    try {
        f();
    } catch (const EAbort &) {
        return m.ultimo();
    }
    return QString();
}

} // namespace

TEST_F(ProgramaTest, CadastroVazioDizQualEOndeSeCadastra)
{
    EXPECT_EQ(CaminhoDoMenu("nUtlConfFil"), "Utilitários > Configurações > Filiais");
    EXPECT_EQ(CaminhoDoMenu("naoExiste"), "");

    // the salesperson register is not on the menu yet; the plan likewise
    SQL_Executa("INSERT INTO cliente (codigo, nome, posicao, limite) VALUES (3, 'CLIENTE', 'L', 1000)");
    TFormAt_PedLancto f;
    f.show();
    f.edtFunario->setText("1");
    EXPECT_EQ(recusa(mensagens, [&] { f.edtFunarioExit(); }),
              "Nenhum vendedor cadastrado.\nO cadastro ainda não está disponível no menu.");
    f.edtPlanove->setText("1");
    EXPECT_EQ(recusa(mensagens, [&] { f.edtPlanoveExit(); }),
              "Nenhum plano de venda cadastrado.\nO cadastro ainda não está disponível no menu.");

    // a register on the menu: its path
    const QString caminho = CaminhoDoMenu("nFisPisCofins");
    ASSERT_TRUE(caminho.endsWith("PIS/Cofins")) << caminho.toStdString();
    EXPECT_EQ(recusa(mensagens, [] { ExigeCadastro("piscof", "Nenhuma tabela de PIS/COFINS cadastrada.", "nFisPisCofins"); }),
              "Nenhuma tabela de PIS/COFINS cadastrada.\nCadastre em " + caminho + " e tente novamente.");
    SQL_Executa("INSERT INTO piscof (codigo, descricao, entrada, saida) VALUES (1, 'TRIBUTADO', '50', '01')");
    EXPECT_EQ(recusa(mensagens, [] { ExigeCadastro("piscof", "Nenhuma tabela de PIS/COFINS cadastrada.", "nFisPisCofins"); }), "")
        << "a register with rows lets the screen go on";
}

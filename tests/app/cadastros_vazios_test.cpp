// A screen that needs a register the shop has not filled yet says which one
// and where the menu keeps it.
#include "ProgramaTest.h"

#include "frame/app/Acoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "sales/dav/UnitDavReg.h"
#include "sales/documento/Venda.h"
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

    // the salesperson and sales plan registers: where the menu keeps them
    SQL_Executa("INSERT INTO cliente (codigo, nome, posicao, limite) VALUES (3, 'CLIENTE', 'L', 1000)");
    TFormAt_PedLancto f;
    f.show();
    f.edtFunario->setText("1");
    EXPECT_EQ(recusa(mensagens, [&] { f.edtFunarioExit(); }),
              "Nenhum vendedor cadastrado.\nCadastre em Cadastros > Vendedores e tente novamente.");
    f.edtPlanove->setText("1");
    EXPECT_EQ(recusa(mensagens, [&] { f.edtPlanoveExit(); }),
              "Nenhum plano de venda cadastrado.\nCadastre em Cadastros > Planos de Venda e tente novamente.");

    // a register on the menu: its path
    const QString caminho = CaminhoDoMenu("nFisPisCofins");
    ASSERT_TRUE(caminho.endsWith("PIS/Cofins")) << caminho.toStdString();
    EXPECT_EQ(recusa(mensagens, [] { ExigeCadastro("piscof", "Nenhuma tabela de PIS/COFINS cadastrada.", "nFisPisCofins"); }),
              "Nenhuma tabela de PIS/COFINS cadastrada.\nCadastre em " + caminho + " e tente novamente.");
    SQL_Executa("INSERT INTO piscof (codigo, descricao, entrada, saida) VALUES (1, 'TRIBUTADO', '50', '01')");
    EXPECT_EQ(recusa(mensagens, [] { ExigeCadastro("piscof", "Nenhuma tabela de PIS/COFINS cadastrada.", "nFisPisCofins"); }), "")
        << "a register with rows lets the screen go on";
}

TEST_F(ProgramaTest, UmDavSemOperacoesVendedoresOuPlanosDizOndeCadastrar)
{
    Config("Ecf_PlanoVeAtivo", "TRUE");
    TFormDavReg f;
    f.show();
    const QString op = "Nenhuma operação de DAV cadastrada.\nCadastre em Utilitários > Configurações > "
                       "Tabela de Operações em DAV e tente novamente.";
    struct Caso { QLineEdit *campo; std::function<void()> sai; QString texto; };
    const Caso casos[] = {
        {f.edtOp, [&] { f.edtOpExit(); }, op},
        // leaving the box empty would open an empty look-up: the same message
        {nullptr, [&] { f.edtOp->clear(); f.edtOpExit(); }, op},
        {f.edtVendor, [&] { f.edtVendorExit(); },
         "Nenhum vendedor cadastrado.\nCadastre em Cadastros > Vendedores e tente novamente."},
        {f.edtPlanove, [&] { f.edtPlanoveExit(); },
         "Nenhum plano de venda cadastrado.\nCadastre em Cadastros > Planos de Venda e tente novamente."},
    };
    for (const Caso &c : casos) {
        if (c.campo) c.campo->setText("1");
        EXPECT_EQ(recusa(mensagens, c.sai), c.texto);
    }
    // an item typed with no operation chosen says the same, not only that none is chosen
    f.edtOp->clear();
    ve_Venda().davOp = tve_DavOp();
    EXPECT_EQ(recusa(mensagens, [&] { f.btnIncluirClick(); }), op);

    SQL_Executa("INSERT INTO davop (codigo, nome, tratestoque) VALUES (1, 'VENDA', '1')");
    f.edtOp->setText("1");
    EXPECT_EQ(recusa(mensagens, [&] { f.edtOpExit(); }), "");
    EXPECT_EQ(ve_Venda().davOp.codigo, 1);
}

// The working branch form, the service log listing and the about box,
// driven offscreen, and the menu actions that open them.
#include "ReplicacaoTeste.h"

#include "common/AcoesMenuTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Ambiente.h"
#include "maintenance/AcoesManutencao.h"
#include "maintenance/UnitEstLogServico.h"
#include "maintenance/UnitFiliaisOp.h"
#include "maintenance/UnitSobre.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class TelasManutencaoTeste : public Povoado<ReplicacaoTeste>
{
protected:
    void Povoa() override
    {
        SQL_Executa("UPDATE filiais SET nome = 'MATRIZ LTDA', fantasia = 'MATRIZ' WHERE codigo = 1");
        SQL_Executa("INSERT INTO filiais (codigo, nome, fantasia, enquadfisco) VALUES (2, 'LOJA DOIS LTDA', '  ', '1'), "
                    "(4, 'QUATRO LTDA', 'QUATRO', '7'), (5, 'CINCO LTDA', 'CINCO', '0')");
        SessaoAtual().variasFiliais = true;
        tAmbiente::Instancia().CarregaFilial(1);
        TFormFiliaisOp::ClassificarFilial();
    }
    // Chooses the branch of `codigo` with F7, answering the question.
    void escolhe(int codigo, bool sim = true)
    {
        TFormFiliaisOp f;
        f.show();
        ASSERT_TRUE(f.grid()->Locate(0, QString::number(codigo)));
        mensagens.respostas = {sim};
        f.FormKeyDown(Qt::Key_F7);
        EXPECT_EQ(f.isVisible(), !sim);
    }
    QString multianalise() { return texto("SELECT multianalise FROM usuario WHERE codigo = 1").trimmed(); }
};

TEST_F(TelasManutencaoTeste, FiliaisListaEEscolhe)
{
    SessaoAtual().multiAnalise = true;
    {
        TFormFiliaisOp f;
        f.show();
        EXPECT_EQ(f.windowTitle(), "Filiais");
        EXPECT_EQ(f.lblFilSelect->text(), "1.MATRIZ");
        EXPECT_EQ(f.grid()->Linha(2), (QStringList{"2", "LOJA DOIS LTDA"})) << "a blank trade name: the legal name";
        EXPECT_EQ(f.grid()->Cells(1, 3), "QUATRO");
        EXPECT_EQ(f.BarraStatus->text(), " 4 Registro(s).");
        EXPECT_EQ(f.grid()->Row(), 1);
        EXPECT_EQ(f.btnF5->text(), "F5-Multi-Análises [ Ok ]");
        // "Nao" keeps the form open and the branch
        f.grid()->Locate(0, "4");
        mensagens.respostas = {false};
        f.FormKeyDown(Qt::Key_Return);
        EXPECT_TRUE(mensagens.textos().contains("Confirma seleção da Filial nº 4 - QUATRO?"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(SessaoAtual().codFilial, 1);
    }
    escolhe(4);
    EXPECT_EQ(SessaoAtual().codFilial, 4);
    EXPECT_EQ(tAmbiente::Instancia().GetFilial().GetCodigo(), 4);
    EXPECT_TRUE(JoinEstoqueCodigo().section(u';', 0, 0).endsWith("estqt.codfil = 4"));
    EXPECT_FALSE(SessaoAtual().multiAnalise) << "choosing a branch turns multi-analysis off";
    EXPECT_EQ(multianalise(), "0");
    EXPECT_EQ(TFormFiliaisOp::Escolhida(), 4);
    // the tax regime: 7 without the setting is 3; 0 with the setting "1" is 1
    EXPECT_EQ(SessaoAtual().contribuinte.GetEnquadFisco(), 3);
    Config("fiscoEnquadrado", "1");
    escolhe(5);
    EXPECT_EQ(SessaoAtual().contribuinte.GetEnquadFisco(), 1);
    escolhe(2);
    EXPECT_EQ(SessaoAtual().contribuinte.GetEnquadFisco(), 1);
    EXPECT_EQ(SessaoAtual().contribuinte.GetCodFilial(), 2);
    TFormFiliaisOp f;
    f.show();
    EXPECT_EQ(f.lblFilSelect->text(), "2.Fantasia não configurado.");
}

TEST_F(TelasManutencaoTeste, MultiAnaliseNoF5)
{
    TFormFiliaisOp f;
    f.show();
    EXPECT_EQ(f.btnF5->text(), "F5-Multi-Análises [ No ]");
    mensagens.respostas = {false};
    f.FormKeyDown(Qt::Key_F5);
    EXPECT_EQ(mensagens.ultimo(), "Deseja ativar o Multi-Análises?");
    EXPECT_FALSE(SessaoAtual().multiAnalise);
    EXPECT_TRUE(f.isVisible());
    f.FormKeyDown(Qt::Key_F5);
    EXPECT_TRUE(SessaoAtual().multiAnalise);
    EXPECT_EQ(multianalise(), "1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(SessaoAtual().codFilial, 1);
}

TEST_F(TelasManutencaoTeste, MenusAbremAsTelas)
{
    TFormPrin prin;
    RegistraAcoesManutencao();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {{"nUtlSincBase", "nUtl", "FormIntegraCad"},
                                   {"nEstRegimeLog", "nEst", "FormEstLogServico"},
                                   {"nUtlDev", "nUtl", "FormSobre"},
                                   {"nUtlFil", "nUtl", "FormFiliaisOp"}});
    // a firm of one branch never sees the branch form
    SQL_Executa("DELETE FROM filiais WHERE codigo <> 1");
    SessaoAtual().variasFiliais = false;
    telas.abertas.clear();
    RegistroAcoes::instancia().executa("nUtlFil");
    EXPECT_TRUE(telas.abertas.isEmpty());
}

TEST_F(TelasManutencaoTeste, LogDoServicoFiscal)
{
    SQL_Executa("INSERT INTO SYS_LOGSERVICE (servico, descricao, datahora) VALUES "
                "('Alerta Fiscal', 'perfil atualizado', '2024-03-05 10:00:00'), "
                "('ComoTributar', 'outro serviço', '2024-03-05 11:00:00')");
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    struct Caso
    {
        const char *tipo;
        QStringList itens;
    };
    for (const Caso &c : {Caso{"1", {"Alerta Fiscal"}}, Caso{"3", {"ComoTributar"}}, Caso{"2", {}}, Caso{"", {}}}) {
        SCOPED_TRACE(c.tipo);
        Config("TipoIntegracaoFiscal", c.tipo);
        TFormEstLogServico f;
        f.show();
        EXPECT_EQ(f.windowTitle(), "Relatório");
        QStringList itens;
        for (int i = 0; i < f.boxFiltro->count(); ++i) itens << f.boxFiltro->itemText(i);
        EXPECT_EQ(itens, c.itens);
        impressos.clear();
        const QString r = Recusa([&] { f.btnOkClick(); });
        if (c.itens.isEmpty()) {
            EXPECT_EQ(r, "Sem registros encontrados!");
            continue;
        }
        ASSERT_EQ(impressos.size(), 1);
        const QString pagina = impressos.first().textos(0).join('\n');
        EXPECT_TRUE(pagina.contains("Registros de Log do Serviço Fiscal"));
        EXPECT_TRUE(pagina.contains("Data do Registro"));
        EXPECT_EQ(pagina.contains("perfil atualizado"), c.itens.first() == "Alerta Fiscal");
        EXPECT_EQ(pagina.contains("outro serviço"), c.itens.first() == "ComoTributar") << "another service is not listed";
    }
}

TEST_F(TelasManutencaoTeste, Sobre)
{
    TFormSobre f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Versão 9.5 - Compilação nº 2");
    for (QLabel *l : {f.lblFone, f.lblMail, f.lblSite, f.lblEndereco}) EXPECT_FALSE(l->text().isEmpty());
}

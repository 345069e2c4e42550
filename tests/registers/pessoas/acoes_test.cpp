/*
 * Checks the menu actions through the shared action registry: the listed actions hang under the
 * expected parents and open a screen, recognised by the dialog title the fixture recorded, and the
 * shortcut letters under "nCad" do not repeat. The actions must be registered before they are
 * looked up.
 */
#include "PessoasTeste.h"

#include "frame/app/Acoes.h"
#include "registers/pessoas/AcoesPessoas.h"
#include "registers/produtos/AcoesProdutos.h"

// Every menu action of the persons registers opens its screen.
TEST_F(PessoasTeste, AcoesDoMenuAbremAsTelas)
{
    RegistraAcoesPessoas();
    const RegistroAcoes &r = RegistroAcoes::instancia();
    ASSERT_NE(r.busca("nCadCli"), nullptr);
    EXPECT_EQ(r.busca("nCadCli")->pai, "nCad");
    EXPECT_EQ(r.busca("nCadCliList")->pai, "nCadCli");
    EXPECT_EQ(r.busca("nUtlConfFil")->pai, "nUtlConf");
    EXPECT_EQ(r.busca("nUtlSupConfCorCon")->pai, "nUtlSup");
    const QList<QPair<QString, QString>> telas = {
        {"nCadCliCad", "Cliente"},
        {"nCadCliList", "Listagem"},
        {"nCadServico", "Serviço"},
        {"nUtlConfFil", "Filial"},
        {"nUtlSupConfCorCon", "Configuração de Cores nos Registros de Consulta"},
    };
    for (const auto &t : telas) {
        // Emptied for each action, so value(0) is this screen's title, or an empty string if none
        // opened.
        dialogos.clear();
        EXPECT_TRUE(r.executa(t.first)) << t.first;
        EXPECT_EQ(dialogos.value(0), t.second) << t.first;
    }
}

// Each item of the "Cadastros" menu answers to its own letter.
TEST_F(PessoasTeste, CadastrosComUmaLetraDeAtalhoPorItem)
{
    RegistraAcoesPessoas();
    RegistraAcoesProdutos();
    QStringList letras;
    for (const AcaoMenu *a : RegistroAcoes::instancia().filhos("nCad")) {
        const int i = a->caption.indexOf(u'&');
        if (i >= 0 && i + 1 < a->caption.size())
            letras << a->caption.mid(i + 1, 1).toLower();
    }
    EXPECT_GE(letras.size(), 3);
    // Joined first, because removeDuplicates changes the list in place; the failure message can
    // then still show the repeated letter.
    const QString todas = letras.join(u',');
    EXPECT_EQ(letras.removeDuplicates(), 0) << todas.toStdString();
}

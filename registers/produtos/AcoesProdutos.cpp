#include "registers/produtos/AcoesProdutos.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "registers/produtos/RegSimples.h"
#include "registers/produtos/UnitRegEstoque.h"

namespace {

template <class F>
void acao(const char *nome, const QString &caption, const char *pai, int ordem)
{
    AcaoMenu a;
    a.nome = QString::fromLatin1(nome);
    a.caption = caption;
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    a.executa = [] { AbrirForm<F>(0, true); };
    RegistroAcoes::instancia().registra(a);
}

void menu(const char *nome, const QString &caption, const char *pai, int ordem)
{
    AcaoMenu a;
    a.nome = QString::fromLatin1(nome);
    a.caption = caption;
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    RegistroAcoes::instancia().registra(a);
}

}  // namespace

void RegistraAcoesProdutos()
{
    menu("nCadEst", QStringLiteral("&Produtos"), "nCad", 20);
    acao<TFormRegEstoque>("nCadEstCad", QStringLiteral("Cadastro de &Produtos"), "nCadEst", 10);
    acao<TFormRegGrupo>("nCadEstGrupo", QStringLiteral("&Grupos"), "nCadEst", 20);
    acao<TFormRegSubGrupo>("nCadEstSubgrupo", QStringLiteral("&Subgrupos"), "nCadEst", 30);
    acao<TFormRegLinha>("nCadEstLinha", QStringLiteral("&Linhas"), "nCadEst", 40);
    acao<TFormRegArtigo>("nCadEstArtigo", QStringLiteral("&Artigos"), "nCadEst", 50);
    acao<TFormRegColecao>("nCadEstColecao", QStringLiteral("C&oleções"), "nCadEst", 60);
    acao<TFormRegCor>("nCadEstCor", QStringLiteral("Co&res"), "nCadEst", 70);
    acao<TFormRegGrade>("nCadEstGrade", QStringLiteral("Gra&de"), "nCadEst", 80);
    acao<TFormRegLocais>("nCadEstLoc", QStringLiteral("Lo&cais"), "nCadEst", 90);

    menu("nUtlConf", QStringLiteral("&Configurações"), "nUtl", 500);
    acao<TFormRegCidade>("nUtlConfCit", QStringLiteral("&Cidades"), "nUtlConf", 10);
    acao<TFormDavOp>("nUtlConfDavOp", QStringLiteral("Tabela de &Operações em DAV"), "nUtlConf", 20);
}

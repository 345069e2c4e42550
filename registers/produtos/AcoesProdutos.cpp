#include "registers/produtos/AcoesProdutos.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "registers/produtos/RegSimples.h"
#include "registers/produtos/UnitRegEstoque.h"

namespace {

template <class F>
void acao(const char *nome, const QString &caption, const char *pai, int ordem)
{
    RegistraAcao(QString::fromLatin1(nome), caption, QString::fromLatin1(pai), ordem, [] { AbrirForm<F>(0, true); });
}

}  // namespace

void RegistraAcoesProdutos()
{
    RegistraAcao(QStringLiteral("nCadEst"), QStringLiteral("&Produtos"), QStringLiteral("nCad"), 20);
    acao<TFormRegEstoque>("nCadEstCad", QStringLiteral("Cadastro de &Produtos"), "nCadEst", 10);
    acao<TFormRegGrupo>("nCadEstGrupo", QStringLiteral("&Grupos"), "nCadEst", 20);
    acao<TFormRegSubGrupo>("nCadEstSubgrupo", QStringLiteral("&Subgrupos"), "nCadEst", 30);
    acao<TFormRegLinha>("nCadEstLinha", QStringLiteral("&Linhas"), "nCadEst", 40);
    acao<TFormRegArtigo>("nCadEstArtigo", QStringLiteral("&Artigos"), "nCadEst", 50);
    acao<TFormRegColecao>("nCadEstColecao", QStringLiteral("C&oleções"), "nCadEst", 60);
    acao<TFormRegCor>("nCadEstCor", QStringLiteral("Co&res"), "nCadEst", 70);
    acao<TFormRegGrade>("nCadEstGrade", QStringLiteral("Gra&de"), "nCadEst", 80);
    acao<TFormRegLocais>("nCadEstLoc", QStringLiteral("Lo&cais"), "nCadEst", 90);

    RegistraAcao(QStringLiteral("nUtlConf"), QStringLiteral("&Configurações"), QStringLiteral("nUtl"), 500);
    acao<TFormRegCidade>("nUtlConfCit", QStringLiteral("&Cidades"), "nUtlConf", 10);
    acao<TFormDavOp>("nUtlConfDavOp", QStringLiteral("Tabela de &Operações em DAV"), "nUtlConf", 20);
}

/*
 * Registers the menu entries for products, their small registers and two configuration tables. The
 * helper acao ties a menu entry to a form class and the same class to a model name, so one line
 * per register sets up both. Each submenu is registered just before the entries that name it as
 * parent.
 */
#include "registers/produtos/AcoesProdutos.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"
#include "registers/produtos/RegSimples.h"
#include "registers/produtos/UnitRegEstoque.h"

namespace {

// The register's menu action; the lists over its model title their columns with its labels.
template <class F>
void acao(const char *nome, const QString &caption, const char *pai, int ordem, const char *modelo)
{
    // The lambda captures nothing: the form to open is fixed by the template argument F, so the
    // strings passed in need not outlive the call.
    RegistraAcao(QString::fromLatin1(nome), caption, QString::fromLatin1(pai), ordem, [] { AbrirForm<F>(0, true); });
    RegistraCadastroDoModelo<F>(QString::fromLatin1(modelo));
}

}  // namespace

// The order numbers go up in tens, which leaves room to insert an entry without renumbering its
// neighbours.
void RegistraAcoesProdutos()
{
    RegistraAcao(QStringLiteral("nCadEst"), QStringLiteral("&Produtos"), QStringLiteral("nCad"), 20);
    acao<TFormRegEstoque>("nCadEstCad", QStringLiteral("Cadastro de &Produtos"), "nCadEst", 10, "tEstoque");
    acao<TFormRegGrupo>("nCadEstGrupo", QStringLiteral("&Grupos"), "nCadEst", 20, "tGrupo");
    acao<TFormRegSubGrupo>("nCadEstSubgrupo", QStringLiteral("&Subgrupos"), "nCadEst", 30, "tSubgrupo");
    acao<TFormRegLinha>("nCadEstLinha", QStringLiteral("&Linhas"), "nCadEst", 40, "tLinha");
    acao<TFormRegArtigo>("nCadEstArtigo", QStringLiteral("&Artigos"), "nCadEst", 50, "tArtigo");
    acao<TFormRegColecao>("nCadEstColecao", QStringLiteral("C&oleções"), "nCadEst", 60, "tColecao");
    acao<TFormRegCor>("nCadEstCor", QStringLiteral("Co&res"), "nCadEst", 70, "tCor");
    acao<TFormRegGrade>("nCadEstGrade", QStringLiteral("Gra&de"), "nCadEst", 80, "tGrade");
    acao<TFormRegLocais>("nCadEstLoc", QStringLiteral("Lo&cais"), "nCadEst", 90, "tLocais");

    // This overload has no action: the entry is a submenu heading, and the two entries below hang
    // from it by its name.
    RegistraAcao(QStringLiteral("nUtlConf"), QStringLiteral("&Configurações"), QStringLiteral("nUtl"), 500);
    acao<TFormRegCidade>("nUtlConfCit", QStringLiteral("&Cidades"), "nUtlConf", 10, "tCidades");
    acao<TFormDavOp>("nUtlConfDavOp", QStringLiteral("Tabela de &Operações em DAV"), "nUtlConf", 20, "tDavOp");
}

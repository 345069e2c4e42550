#include "fiscal/escrituracao/TiposCreditoPisCofins.h"

namespace {

// The kinds of credit, by their last two digits; each group holds those that
// apply to its revenue (no real-estate credit on exports), and "99" others.
struct Tipo
{
    int final;
    const char *descricao;
};
const Tipo kTipos[] = {
    {1, "Alíquota Básica"},
    {2, "Alíquotas Diferenciadas"},
    {3, "Alíquota por Unidade de Produto"},
    {4, "Estoque de Abertura"},
    {5, "Aquisição Embalagens para revenda"},
    {6, "Presumido da Agroindústria"},
    {7, "Outros Créditos Presumidos"},
    {8, "Importação"},
    {9, "Atividade Imobiliária"},
    {99, "Outros"},
};

tGrupoTipoCredito grupo(int centena, const char *titulo, int ultimoFinal)
{
    tGrupoTipoCredito g{QString::fromUtf8(titulo), {}};
    for (const Tipo &t : kTipos)
        if (t.final <= ultimoFinal || t.final == 99)
            g.tipos << tTipoCreditoPisCofins{QString::number(centena + t.final), QString::fromUtf8(t.descricao)};
    return g;
}

}  // namespace

const QList<tGrupoTipoCredito> &TiposCreditoPisCofins()
{
    static const QList<tGrupoTipoCredito> grupos{
        grupo(100, "Código Vinculado à Receita Tributada no Mercado Interno - Grupo 100", 9),
        grupo(200, "Código Vinculado à Receita Não Tributada no Mercado Interno - Grupo 200", 9),
        grupo(300, "Código Vinculado à Receita de Exportação - Grupo 300", 8),
    };
    return grupos;
}

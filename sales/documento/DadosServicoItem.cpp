/*
 * Checks the service side of a sale item: who may perform it, its times and whether a fraction has
 * begun.
 */
#include "sales/documento/DadosServicoItem.h"

#include "frame/db/Sql.h"

void ve_NomeFuncionarioServico(int cod, TQuery &q)
{
    // A NULL inativaservico counts as active; an inactive employee gives the same empty result as
    // an unknown one.
    SQL_Consulta(QStringLiteral("SELECT nome FROM at_funario WHERE codigo = :c AND COALESCE(inativaservico, '0') = '0'"),
                 {{QStringLiteral("c"), cod}}, &q);
}

void ve_TemposDoServico(int produto, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT temposerv, temposerv2 FROM estoque WHERE codigo = :c"),
                 {{QStringLiteral("c"), produto}}, &q);
}

void ve_FracaoIniciada(int dav, int seq, TQuery &q)
{
    // Either start date is enough.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM davpre_if WHERE codigo = :c AND seq = :s AND "
                                "(dtinifracao IS NOT NULL OR dtinifracao2 IS NOT NULL)"),
                 {{QStringLiteral("c"), dav}, {QStringLiteral("s"), seq}}, &q);
}

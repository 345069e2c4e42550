#include "sales/documento/DadosEntregasCaixa.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

bool ve_FinalizaEntregaCaixa(int venda, int entregador)
{
    // only a delivery still open is finished: one cancelled or finished
    // meanwhile keeps its position
    return SQL_Executa(QStringLiteral("UPDATE venda_ent SET posicao = 'F', dtstatus = :t, coduser = :u, resp_ent = :e "
                                      "WHERE nvenda = :v AND posicao = 'A'"),
                       {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                        {QStringLiteral("e"), entregador}, {QStringLiteral("v"), venda}}) > 0;
}

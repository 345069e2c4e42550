#include "sales/documento/DadosEntregasCaixa.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

void ve_FinalizaEntregaCaixa(int venda, int entregador)
{
    SQL_Executa(QStringLiteral("UPDATE venda_ent SET posicao = 'F', dtstatus = :t, coduser = :u, resp_ent = :e WHERE nvenda = :v"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("e"), entregador}, {QStringLiteral("v"), venda}});
}

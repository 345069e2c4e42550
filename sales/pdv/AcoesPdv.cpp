/*
 * Registers the point-of-sale reports as actions under "nVnd", each with a key, a caption and a
 * lambda that opens its form. Registration builds no form: AbrirForm sits inside the lambda and
 * runs when the action is called. The keys are plain strings, so a key changed here must also
 * change wherever it is used by name.
 */
#include "sales/pdv/AcoesPdv.h"

#include "sales/analises/UnitVndRelatResumoDiario.h"
#include "sales/pdv/UnitVndAuditoriaDeCaixa.h"
#include "sales/pdv/UnitVndRelatListagensPdv.h"
#include "sales/pdv/UnitVndRelatMovimentacaoCaixa.h"
#include "sales/pdv/UnitVndRelatTransacoesNoPDV.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesPdv()
{
    RegistraAcao(QStringLiteral("nVndResDia"), QStringLiteral("Resumo Diário"), QStringLiteral("nVnd"), 310,
                 [] { AbrirForm<TFormVndRelatResumoDiario>(0, true); });
    RegistraAcao(QStringLiteral("nVndAud"), QStringLiteral("Auditoria de Caixa"), QStringLiteral("nVnd"), 320,
                 [] { AbrirForm<TFormVndAuditoriaDeCaixa>(0, true); });
    // The audit answers to a second key as well, nVndAuditoriaCaixa. It refers to nVndAud, so it
    // follows that registration and must change with it.
    RegistraOutroNome(QStringLiteral("nVndAud"), QStringLiteral("nVndAuditoriaCaixa"));
    RegistraAcao(QStringLiteral("nVndItensCanceladosPdv"), QStringLiteral("Itens Cancelados em PDV"), QStringLiteral("nVnd"), 330,
                 [] { AbrirForm<TFormVndRelatItensCanceladosPDV>(0, true); });
    RegistraAcao(QStringLiteral("nVndCupomNaoFinalizado"), QStringLiteral("Relação de Cupons Não Finalizados"), QStringLiteral("nVnd"),
                 340, [] { AbrirForm<TFormVndRelatCupomNaoFinalizado>(0, true); });
    RegistraAcao(QStringLiteral("nVndVendaLiberadaSupervisor"), QStringLiteral("Vendas Liberadas por Supervisão"), QStringLiteral("nVnd"),
                 350, [] { AbrirForm<TFormVndRelatVendaLiberadaPorSupervisor>(0, true); });
    RegistraAcao(QStringLiteral("nVndTransacoesPdv"), QStringLiteral("Transações no PDV"), QStringLiteral("nVnd"), 360,
                 [] { AbrirForm<TFormVndRelatTransacoesNoPDV>(0, true); });
    RegistraAcao(QStringLiteral("nVndMovimentacaoCaixa"), QStringLiteral("Movimentação do Caixa"), QStringLiteral("nVnd"), 370,
                 [] { AbrirForm<TFormVndRelatMovimentacaoCaixa>(0, true); });
}

/*
 * Decides whether a typed cost and sale price change the product at once or are filed as requests,
 * and does the writing in one transaction. An empty entry is refused first, then it is settled
 * whether a price is due, and only then do the writes start.
 */
#include "stock/precificacao/PrecificacaoAvulsa.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Utilitarios.h"

#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDateTime>

void GravaPrecoAvulso(const PrecoAvulso &p, const ConfirmaSimilares &confirma)
{
    if (p.custo.isZero() && p.venda.isZero())
        Aviso(QStringLiteral("Favor informar um dos parâmetros solicitados (Custo ou Venda)."));
    // A request takes a positive price even when it equals the current one; a direct change needs
    // a different price. With 10,00 on the register, typing 10,00 files a request but alters
    // nothing when applied directly.
    const bool precoDevido = p.solicitacao ? p.venda > Currency(0) : (!p.venda.isZero() && p.venda != p.vendaAtual);
    bool similares = false;
    if (precoDevido) {
        // asked before the transaction opens: nothing is held while the person reads
        if (const int n = est_QtSimilares(p.codigo); n > 0 && confirma)
            similares = confirma(QStringLiteral("O item selecionado possui %1 produtos similares. \n %2")
                                     .arg(n)
                                     .arg(p.solicitacao ? QStringLiteral("Gostaria de arquivar a alteração dos seus preços também?!")
                                                        : QStringLiteral("Gostaria de alterar seus preços também?!")));
    }
    TransacaoSql t;
    if (p.solicitacao) {
        // Read once, so a cost request and a price request filed together carry the same moment.
        const QDateTime agora = QDateTime::currentDateTime();
        if (p.custo > Currency(0))
            est_ArquivaSolicitacao(p.codigo, QStringLiteral("C"), p.custo, agora, agora);
        if (p.venda > Currency(0)) {
            est_ArquivaSolicitacao(p.codigo, QStringLiteral("V"), p.venda, agora, agora);
            if (similares)
                est_AtuVendaSimilares(QStringLiteral("A"), p.codigo, 0, p.venda);
        }
    } else {
        if (precoDevido) {
            est_AtuVendaEstoque(p.codigo, 0, p.venda);
            if (similares)
                est_AtuVendaSimilares(QStringLiteral("V"), p.codigo, 0, p.venda);
        }
        if (!p.custo.isZero() && p.custo != p.custoAtual)
            est_AtuCustoEstoque(p.codigo, p.custo);
    }
    t.Confirma();
}

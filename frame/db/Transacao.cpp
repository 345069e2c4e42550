/*
 * Wraps the data module's begin, commit and rollback in a guard, where aberta_ lets each guard
 * send at most one commit or rollback.
 */
#include "frame/db/Transacao.h"

#include "frame/messages/Mensagens.h"

TransacaoSql::TransacaoSql(Aninhamento aninhamento) : TransacaoSql(Dados(), aninhamento) {}

TransacaoSql::TransacaoSql(TDados &dados, Aninhamento aninhamento) : dados_(&dados)
{
    dados_->IniciaTransacao(aninhamento);
    aberta_ = true;
}

TransacaoSql::~TransacaoSql() { Cancela(); }

void TransacaoSql::Confirma()
{
    if (!aberta_) return;
    // A failed commit has already rolled back: nothing is left to cancel.
    aberta_ = false;
    dados_->ConfirmaTransacao();
}

void TransacaoSql::Cancela(bool mostra)
{
    if (aberta_) {
        aberta_ = false;
        // The destructor also comes through here, and an exception leaving it would end the
        // program.
        try {
            dados_->CancelaTransacao();
        } catch (...) {
        }
    }
    if (mostra) MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
}

#include "frame/db/Transacao.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"

tTransacao::tTransacao(TDados *dados) : dados_(dados ? dados : &Dados())
{
    dados_->IniciaTransacao();
    ativa_ = true;
}

tTransacao::~tTransacao()
{
    if (ativa_) {
        try {
            dados_->CancelaTransacao();
        } catch (...) {
        }
    }
}

void tTransacao::Confirma()
{
    if (!ativa_) return;
    ativa_ = false;
    dados_->ConfirmaTransacao();
}

void tTransacao::Cancela(bool mostra)
{
    if (!ativa_) return;
    ativa_ = false;
    if (mostra && dados_ == DadosAtual())
        SQL_CancelaTransacao(true);
    else
        dados_->CancelaTransacao();
}

#include "fiscal/EdicoesFiscais.h"

#include "fiscal/nfe/Tributos.h"

#include "frame/db/ErroBanco.h"
#include "frame/forms/AbrirForm.h"
#include "frame/messages/Mensagens.h"
#include "registers/produtos/DialogosEstoque.h"

#include <QLineEdit>

bool fisco_ValidaCstEdit(QLineEdit *edit, int regime)
{
    if (fisco_CstValido(edit->text(), regime))
        return true;
    MsgAlerta(QStringLiteral("Código tributário informado é inválido."));
    AbrirForm<TFormRegEstoqueCST>(0, true);
    edit->clear();
    edit->setFocus();
    return false;
}

void ExecutaTransacaoFiscal(const std::function<void()> &operacao)
{
    try {
        operacao();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MsgAlertaAborta(QStringLiteral("Falha no processamento da transação atual.\n") + MensagemParaUsuario(e));
    }
}

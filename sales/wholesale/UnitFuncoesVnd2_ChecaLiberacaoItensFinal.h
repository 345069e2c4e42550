// "Itens com saldo em Estoque Insuficiente": the items of the current sale
// document whose quantity exceeds the balance; a supervisor releases them,
// or the operator applies the balance or drops items, then finishes.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

#include <QList>

// Set by "Finalizar": items of the document were changed.
extern bool ItensAlteradosLiberacao;

class TFormFuncoesVnd2_ChecaLiberacaoItensFinal : public TFormRegLancto
{
    Q_OBJECT
public:
    TFormFuncoesVnd2_ChecaLiberacaoItensFinal(bool supervisao, bool edicao, QWidget *parent = nullptr);
    // Rows listed (0: nothing is short).
    int Linhas() const;
    int Liberacao() const { return liberacao_; }
    void FormShow() override;
    void processaF7() override;
    void btnAplicarSaldoClick();
    void btnApagarTudoClick();
    void btnFinalizarClick();
    void incItensAlterados(int seq, Currency saldo, bool remover);

    QLabel *lblEmissao, *lblCliente;
    QPushButton *btnAplicarSaldo, *btnApagarTudo, *btnFinalizar;

protected:
    void procDelete() override;

private:
    void FormCreate();
    struct Alterado { int seq; Currency saldo; bool remover; };
    QList<Alterado> alterados_;
    QList<QStringList> linhas_;
    int liberacao_ = 0;
};

// The dialog as the sale-document check opens it; true when the document
// may go on (nothing short, released, or changed).
bool ChecaLiberacaoItensFinal(bool supervisao, bool edicao);

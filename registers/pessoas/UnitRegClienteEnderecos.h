// TFormRegClienteEnderecos ("Endereços"): a customer's extra addresses
// (cliend), the active ones in the entry grid and the cancelled ones below.
// Tag carries the customer's code. F7 stores the rows added, F3 cancels the
// chosen active address, "Re-Ativar" brings a cancelled one back.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormRegClienteEnderecos : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormRegClienteEnderecos(QWidget *parent = nullptr);

    void Listar();
    void btnIncluirClick();
    void btnF3Click() override;
    void btnReAtivarClick();
    void edtMunicipioExit();

    // Type letter and text of an address ("R" "Residencial"…); another
    // letter stops with "Tipo de endereçamento não tratado: '<x>'".
    static QString TextoDoTipo(const QString &letra);
    static QString LetraDoTipo(const QString &texto);

    // The grid that had the input last (the active or the cancelled one).
    tGrade *GradeComFoco() const { return gradeFoco_; }
    void SetGradeComFoco(tGrade *g) { gradeFoco_ = g; }

    QLabel *pnlCodigo, *pnlCpf, *pnlNome, *lblCidade, *lblUF;
    QComboBox *boxTipo;
    QLineEdit *edtEndereco, *edtNumero, *edtCompto, *edtBairro, *edtMunicipio, *edtCep;
    QPushButton *btnIncluir, *btnReAtivar;
    QWidget *pnlCancelados;
    tGrade *gridCancelados;

protected:
    void FormShow() override;
    void processaF7() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mudaPosicao(tGrade *grade, const QString &posicao, const QString &semSelecao, const QString &pergunta);
    tGrade *gradeFoco_ = nullptr;
};

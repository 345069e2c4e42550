// "Transferência de Estoque": moves quantities inside the branch, between
// store and deposit or between deposit locations. Each finalised transfer is
// a transest header and, per line, two "TR" postings (out of the origin,
// into the destination); its report prints afterwards. Opened with a
// transfer number it shows that transfer read-only.
#pragma once

#include "frame/dataforms/FormRegLancto.h"

#include "frame/core/Currency.h"
#include "frame/forms/ControlesDaTela.h"

#include <QList>

class TFormEstTransferenciaReg : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColOrigem, ColDestino, ColCodigo, ColDescricao, ColUn, ColQuant, ColControle };

    explicit TFormEstTransferenciaReg(QWidget *parent = nullptr);

    void SaiCodigo();
    void btnIncluirClick();
    void btnF2Click();
    void btnColetorClick();
    void novo() override;

    // Prints one transfer.
    static void RelatSimples(int numero);
    bool ModoLocal() const { return local_; }
    // The transfers the last finalisation created.
    const QList<int> &Criadas() const { return criadas_; }

    QLineEdit *edtCodigo, *edtRequerente;
    TEditNum *edtQuant;
    QComboBox *cbOrigem, *cbDestino;
    QLabel *lblDescricao, *lblUn, *lblQtLoja, *lblQtDeposito, *lblEstMinimo, *lblMultiplo, *lblNumero, *lblEmissao, *lblPosicao;
    QPlainTextEdit *edtObs;
    QPushButton *btnIncluir, *btnF2, *btnColetor;

protected:
    void FormShow() override;
    void processaF7() override;
    void ImprimirRelatorio() override;

private:
    int novoCabecalho(const QDate &hoje);
    void carrega(int numero);
    void limpaItem();
    void mostraMultiplo(bool sim);

    bool local_ = false, agrupado_ = false, aberto_ = false;
    int procSaldo_ = 0;
    Currency qtLoja_, qtDeposito_, multiplo_;
    QList<int> criadas_;
};

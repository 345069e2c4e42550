// "Devolução a Fornecedor": a return typed against one closed receipt (F6
// asks the quantity of the current item, F7 saves it with its stock moves),
// or a stored return shown read-only; and "Devoluções a Fornecedor", their
// consult, which cancels them and turns them into an exit note.
#pragma once

#include "purchasing/documento/DevolucaoCompra.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

// The note hand-off of returns (NfeNota: exit, "DEVOLUÇÃO", the supplier;
// NfeItens: the items); returns the supplier.
int PreparaNotaDevolucao(const QList<int> &devolucoes);

class TFormCompraDevolucReg : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { cSeq, cCodigo, cDescricao, cQuantidade, cDevolvido, cTotalDevolvido, cCusto, cLote, cCor, cGrade, cTotalColunas };

    explicit TFormCompraDevolucReg(QWidget *parent = nullptr);
    void edtNumeroExit();
    void btnF6Click();
    // The return as the grid holds it.
    tDevolucaoCompra Devolucao() const;

    QLabel *edtCodigo, *lblPosicao, *lblDtEntrada, *lblFornecedor, *lblValor, *getRefcia, *getPk;
    TEditDate *edtData;
    QLineEdit *edtNumero, *edtObs;

protected:
    void FormShow() override;
    void procSubProcesso() override;
    void processaF7() override;
    void ProcAfterNovo() override;

private:
    void mostra(const tDevolucaoCompra &d);
    tDevolucaoCompra atual_;
};

class TFormCompraDevolucCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormCompraDevolucCon(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void btnF3Click();
    void btnF5Click();
    void btnF6Click();
    void btnNFeClick();
    // The returns selected, in the order they were selected (the current
    // one when fewer than two).
    QList<int> Selecionadas() const;
    int DevolucaoAtual() const;

    // The entry and the note register; tests replace them.
    struct Telas
    {
        std::function<void(int devolucao)> lancamento;
        std::function<void(const QList<int> &devolucoes)> nota;
    };
    static void SetTelas(Telas t);

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao;

protected:
    void tQryAfterOpen() override;

private:
    static Telas &telas();
    QList<int> ordemSelecao_;
};

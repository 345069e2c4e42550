// The automatic write-offs: every open payable ("Baixa Automática de
// Documentos"), card receivable ("Baixa Automática de Cartão") or cheque
// receivable ("Baixa Automática de Cheques por Período") due in a period,
// paid in full in one settlement operation.
#pragma once

#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFinancBaixaBase : public TFormConfRelat2
{
    Q_OBJECT
public:
    TFormFinancBaixaBase(tBaixa tipo, QWidget *parent);
    // The operation of the last write-off (0 before any or when answered No).
    int UltimaOperacao() const { return ultimaOp_; }

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
    virtual tFiltroBaixa Filtro() const;
    virtual void Verifica();
    // A code field with its name label, looked up on exit.
    QLineEdit *campoCodigo(const char *nome, const QString &rotulo, QLabel **nomeLbl, int linha);
    void mostraNome(QLineEdit *edt, QLabel *lbl, const QString &tabela, const QString &geral);
    QWidget *grade_ = nullptr;

private:
    tBaixa tipo_;
    int ultimaOp_ = 0;
};

class TFormFinancBaixaAutomatica : public TFormFinancBaixaBase
{
    Q_OBJECT
public:
    explicit TFormFinancBaixaAutomatica(QWidget *parent = nullptr);
    QLineEdit *edtResp = nullptr, *edtPort = nullptr, *edtFiltroDoc = nullptr;
    QLabel *edtNomeResp = nullptr, *edtNomePort = nullptr;

protected:
    tFiltroBaixa Filtro() const override;
    void Verifica() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFormFinancBaixaAutomaticaCartao : public TFormFinancBaixaBase
{
    Q_OBJECT
public:
    explicit TFormFinancBaixaAutomaticaCartao(QWidget *parent = nullptr);
    QLineEdit *edtCodigo = nullptr;
    QLabel *edtNomeAdm = nullptr;

protected:
    tFiltroBaixa Filtro() const override;
    void Verifica() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFormFinancBaixaAutomaticaCheque : public TFormFinancBaixaBase
{
    Q_OBJECT
public:
    explicit TFormFinancBaixaAutomaticaCheque(QWidget *parent = nullptr);
};

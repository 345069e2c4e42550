// Note operation types: the type's entry form and consult (the types, their
// cache and their exchange file are in fiscal/nfe/OperacoesNfeDados.h).
#pragma once

#include "fiscal/nfe/OperacoesNfeDados.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"

#include <QList>
#include <QString>

#include "frame/forms/ControlesTela.h"

// "Tabela de Operações em Nota Fiscal": one operation type (Tag = code, 0 new).
class TFormFisco_NfRegOp : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFisco_NfRegOp(QWidget *parent = nullptr);
    void btnOKClick();

    QLabel *edtCodigo;
    QLineEdit *edtDescricao, *edtCfop1, *edtCfop2, *edtCST, *edtCSOSN, *edtCod1, *edtCod2;

protected:
    void FormShow() override;
    void processaF7() override;
};

// "Tabelas de Operações em Nota Fiscal": the consult with the exchange file.
class TFormFisco_nfRegOpCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFisco_nfRegOpCon(QWidget *parent = nullptr);
    void btnOKClick();
    void btnF5Click();
    void btnF6Click();
    void Exportar1Click();
    void Importar1Click();

    QLineEdit *edtDesc;
};

// TFormConfRelat2 / TFormConfRelat: the parameter-dialog bases of reports
// and one-shot operations. "Processar" connects when needed, disables the
// buttons, asks the dialog's question, shows "Aguarde, processando..." and
// runs the descendant's ProcessarRelat; "Cancelar" closes.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/forms/FormPadrao.h"

class QPushButton;

class TFormConfRelat2 : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConfRelat2(QWidget *parent = nullptr);

    // The dialog's own query.
    TQuery tQry;
    QWidget *pnlCampos() const { return campos_; }

    // The question asked before processing; empty or a single NUL asks nothing.
    void setPergunta(const QString &pergunta) { pergunta_ = pergunta; }
    const QString &Pergunta() const { return pergunta_; }

    // "Processar"; may be called directly. An abort inside ProcessarRelat
    // ends the run with the parameters kept.
    void btnOkClick();
    void btnCancelarClick() { close(); }
    // Enables or disables the buttons of the button band.
    void AtivBtns(bool ativo);

protected:
    virtual void ProcessarRelat() {}

private:
    QWidget *campos_;
    QWidget *botoes_;
    QString pergunta_ = QStringLiteral("Dados OK?");
};

class TFormConfRelat : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormConfRelat(QWidget *parent = nullptr);
};

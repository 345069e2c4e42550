// The service reports over the executed fractions of service orders: the
// commission earned by reaching goals and the executed services against
// their forecast. Both ask for a period and an executor ("0" every one);
// the rules are in sales/documento/RelatoriosServico.h.
#pragma once

#include "sales/documento/RelatoriosServico.h"

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class QFormLayout;

// The period and the executor the two reports share.
class TFormVndRelatServicosPeriodo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatServicosPeriodo(QWidget *parent = nullptr);

    // A code other than "0" is looked up in the salespeople register; "0"
    // shows " Geral"; an empty code becomes "0".
    void edtCodFunarioExit();

    TEditDate *edtDataIni, *edtDataFim;
    QLineEdit *edtCodFunario;
    QLabel *lblNomeFunario;

protected:
    void FormShow() override;
    // The period checked, and the executor and branch of the run.
    ParametrosRelatServicos Parametros();
    QFormLayout *layoutParametros() const { return form_; }

private:
    QFormLayout *form_;
};

class TFormVndRelatComissaoMetaServicos : public TFormVndRelatServicosPeriodo
{
    Q_OBJECT
public:
    explicit TFormVndRelatComissaoMetaServicos(QWidget *parent = nullptr);

protected:
    void ProcessarRelat() override;
};

class TFormVndRelatPerdaTempoServicos : public TFormVndRelatServicosPeriodo
{
    Q_OBJECT
public:
    explicit TFormVndRelatPerdaTempoServicos(QWidget *parent = nullptr);

    QComboBox *BoxFiltro;

protected:
    void ProcessarRelat() override;
};
